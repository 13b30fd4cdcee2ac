#pragma once
// The competition the track-import benchmarks import into: competitor 1 in
// test 1 on the day (the generated files' day unless given), take-off 00:00:00, finish 23:59:59, no corrections, so
// every point of the day is kept. Built with the tests' fixture builder (the
// program links testsupport).
#include "BenchTrackFiles.h"

#include "support/CompetitionFixture.h"

#include "database/Globals.h"

#include <QDate>
#include <QTime>

namespace benchtracks {

struct DayCompetition {
    explicit DayCompetition(const QDate& day = kDay)
    {
        orvane::gstrDateFormat = QStringLiteral("yyyy-mm-dd");
        fx.addCompetitor(1, QStringLiteral("Bench"), QStringLiteral("Pilot"));
        fx.addRoute(1);
        fx.addNavTest(1, 1, day, QTime(0, 0),
                      {{QStringLiteral("UTCLocalDiff"), 0.0}, {QStringLiteral("LeapSec"), 0}});
        fx.addStartListEntry(1, 1, 1, QTime(0, 0), QTime(23, 59, 59));
    }
    orvane::testsupport::CompetitionFixture fx;
};

} // namespace benchtracks
