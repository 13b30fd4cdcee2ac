#include "pentathlon/PentTiming.h"

#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "pentathlon/PentNav.h"
#include "pentathlon/PentathlonRow.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvane {

int startClock(const QString& text)
{
    if (text == kNoStartClock)
        return -1;
    static const QRegularExpression clock(QStringLiteral("^([01][0-9]|2[0-3]):([0-5][0-9]):([0-5][0-9])$"));
    const QRegularExpressionMatch m = clock.match(text);
    if (!m.hasMatch())
        throw Error(err::TypeMismatch);
    return m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt();
}

QString clockText(int seconds)
{
    const int s = ((seconds % 86400) + 86400) % 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QStringList sequenceStarts(const QString& firstStart, double intervalSeconds, int count)
{
    const int first = startClock(firstStart);
    QStringList starts;
    for (int i = 0; i < count; ++i)
        starts << (first < 0 ? kNoStartClock : clockText(first + int(CLng(i * intervalSeconds))));
    return starts;
}

int pursuitDelay(int leaderPoints, int ownPoints, bool female)
{
    int delay = CLng((leaderPoints - ownPoints) / 2.0);
    if (female)
        delay -= 30;
    return std::min(delay, 300);
}

void pursuitOrder(std::vector<PursuitEntry>& entries, const QString& firstStart)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PursuitEntry& a, const PursuitEntry& b) { return a.points > b.points; });
    const int first = startClock(firstStart);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (first < 0)
            entries[i].start = kNoStartClock;
        else if (i == 0)
            entries[i].start = clockText(first);
        else
            entries[i].start = clockText(first + pursuitDelay(entries[0].points, entries[i].points, entries[i].female));
    }
}

bool startTimesChange(Database& db, const QString& field, const std::vector<StartTime>& starts)
{
    const bool punkt = field == QLatin1String("PunktStart");
    for (const StartTime& s : starts) {
        const auto row = readPentathlonRow(db, s.compNr);
        if (!row)
            continue;
        const QVariant stored = punkt ? row->punktStart : row->runStart;
        if (!IsNull(stored) && stored.toString() == s.start)
            continue;
        const bool finished = punkt ? (isEnteredTime(row->punktMal) || isEnteredTime(row->punktTid))
                                    : (isEnteredTime(row->runMal) || isEnteredTime(row->runTid));
        if (finished)
            return true;
    }
    return false;
}

void storeStartTimes(Database& db, const QString& field, const std::vector<StartTime>& starts)
{
    const QString column = field == QLatin1String("PunktStart") ? QStringLiteral("PunktStart") : QStringLiteral("RunStart");
    db.transaction([&] {
        for (const StartTime& s : starts) {
            const QVariant rowid = db.scalar(
                QStringLiteral("SELECT rowid FROM Pentathlon WHERE CompNr = ? ORDER BY rowid LIMIT 1"), {int(s.compNr)});
            if (!IsNull(rowid))
                db.execute(QStringLiteral("UPDATE Pentathlon SET %1 = ? WHERE rowid = ?").arg(column), {s.start, rowid});
            else
                db.execute(QStringLiteral("INSERT INTO Pentathlon (CompNr, %1) VALUES (?, ?)").arg(column),
                           {int(s.compNr), s.start});
        }
    });
}

bool CheckPursuit(int16_t navTestNr, Diagnostics* boxes)
{
    const QVariant first = gcnnDatabase.scalar(
        QStringLiteral("SELECT Pentathlon.CompNr FROM Pentathlon INNER JOIN \"Order\" ON Pentathlon.CompNr = "
                       "\"Order\".CompNr WHERE \"Order\".NavTestNr = ? ORDER BY \"Order\".StartNr, Pentathlon.rowid LIMIT 1"),
        {int(navTestNr)});
    if (IsNull(first))
        return false;
    const int16_t compNr = int16_t(first.toInt());
    const auto row = readPentathlonRow(gcnnDatabase, compNr);
    const auto above300 = [&](const PentPoints& p) {
        if (boxes)
            boxes->insert(boxes->end(), p.boxes.begin(), p.boxes.end());
        return !p.failed() && p.points.toInt() > 300;
    };
    if (!above300(CountNav(compNr, navTestNr)) || !above300(CountLand(compNr)))
        return false;
    return row && isEnteredTime(row->simTid) && punktEntered(*row);
}

} // namespace orvane
