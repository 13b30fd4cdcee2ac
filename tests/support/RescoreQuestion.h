#pragma once
// The question before a change to a route that test 1 flies with tracks
// only, whose sole effect is that its crews are scored again (a checkpoint
// moved, added or removed): "<words> changes the results …" then `ask`.
#include <QString>

namespace orvane::testsupport {

// `times`: the crews of its start list with a take-off time; `crews`: the
// crews scored again (one a track) as the question names them, "1 Anna Berg,
// 2 Bo Lund".
inline QString rescoreQuestion(const QString& words, int tracks, const QString& ask, int times, const QString& crews)
{
    const QString n = QString::number(tracks);
    return words + QStringLiteral(" changes the results of the tests flown on this route:\nTest 1: ") + n
        + (tracks == 1 ? QStringLiteral(" track") : QStringLiteral(" tracks"))
        + QStringLiteral(", 0 planning answers, 0 target answers, ") + QString::number(times)
        + (times == 1 ? QStringLiteral(" take-off time") : QStringLiteral(" take-off times"))
        + QStringLiteral("\nScored again in test 1: ") + n
        + (tracks == 1 ? QStringLiteral(" crew (") : QStringLiteral(" crews (")) + crews
        + QStringLiteral(")\nEverything else they hold is then counted on the changed route.\n") + ask;
}

} // namespace orvane::testsupport
