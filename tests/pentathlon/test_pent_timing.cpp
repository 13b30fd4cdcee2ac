#include "pentathlon/PentTiming.h"

#include "PentFixture.h"

#include "database/Globals.h"
#include "pentathlon/PentathlonRow.h"

#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

TEST(PentTimingSheets, SequenceStarts)
{
    EXPECT_EQ(sequenceStarts(QStringLiteral("09:00:00"), 90, 3),
              QStringList({QStringLiteral("09:00:00"), QStringLiteral("09:01:30"), QStringLiteral("09:03:00")}));
    EXPECT_EQ(sequenceStarts(QStringLiteral("09:00:00"), 0, 2),
              QStringList({QStringLiteral("09:00:00"), QStringLiteral("09:00:00")}));
    EXPECT_EQ(sequenceStarts(kNoStartClock, 90, 2), QStringList({kNoStartClock, kNoStartClock}));
    EXPECT_EQ(sequenceStarts(QStringLiteral("23:59:00"), 90, 2).last(), QStringLiteral("00:00:30"));
    for (const char* bad : {"25:61:00", "12:3_:00", "", "9:00:00"}) {
        try {
            startClock(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 13) << bad;
        }
    }
}

TEST(PentTimingSheets, PursuitDelays)
{
    const std::tuple<int, bool, int> cases[] = {{2999, false, 0},  {2997, false, 2},  {2995, false, 2},
                                                {2993, false, 4},  {3000, true, -30}, {2950, true, -5},
                                                {2399, false, 300}, {2300, false, 300}, {2340, true, 300}};
    for (const auto& [own, female, delay] : cases)
        EXPECT_EQ(pursuitDelay(3000, own, female), delay) << own << " " << female;

    std::vector<PursuitEntry> e = {{1, false, 2990, {}}, {2, true, 3000, {}}, {3, true, 2990, {}}, {4, false, 3000, {}}};
    pursuitOrder(e, QStringLiteral("10:00:00"));
    // The leader (a woman) at the first start; equal points in start-list order.
    EXPECT_EQ(e[0].compNr, 2);
    EXPECT_EQ(e[0].start, QStringLiteral("10:00:00"));
    EXPECT_EQ(e[1].compNr, 4);
    EXPECT_EQ(e[1].start, QStringLiteral("10:00:00"));
    EXPECT_EQ(e[2].compNr, 1);
    EXPECT_EQ(e[2].start, QStringLiteral("10:00:05"));
    EXPECT_EQ(e[3].start, QStringLiteral("09:59:35")); // a woman 10 behind: 5 - 30
}

TEST(PentTimingSheets, StoreAndTheReplaceQuestion)
{
    CompetitionFixture fx;
    buildPentathlon(fx, 1);
    // 123 has an orientation finish; 1234 has no row.
    std::vector<StartTime> starts = {{7, QStringLiteral("09:00:00")}, {123, QStringLiteral("10:02:00")},
                                     {1234, QStringLiteral("09:03:00")}};
    EXPECT_FALSE(startTimesChange(gcnnDatabase, QStringLiteral("PunktStart"), starts)); // 123's start unchanged
    storeStartTimes(gcnnDatabase, QStringLiteral("PunktStart"), starts);
    EXPECT_EQ(readPentathlonRow(gcnnDatabase, 1234)->punktStart.toString(), QStringLiteral("09:03:00"));
    EXPECT_EQ(readPentathlonRow(gcnnDatabase, 7)->punktStart.toString(), QStringLiteral("09:00:00"));
    EXPECT_EQ(gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Pentathlon")).toInt(), 3);
    starts[1].start = QStringLiteral("10:04:00");
    EXPECT_TRUE(startTimesChange(gcnnDatabase, QStringLiteral("PunktStart"), starts));
    EXPECT_FALSE(startTimesChange(gcnnDatabase, QStringLiteral("RunStart"), starts));
}

TEST(PentTimingSheets, CheckPursuit)
{
    CompetitionFixture fx;
    buildPentathlon(fx, 1);
    // The first row (7): navigation 995 and landing 1050, a swimming time, but no orientation time.
    EXPECT_FALSE(CheckPursuit(1));
    fx.db().execute(QStringLiteral("UPDATE Pentathlon SET PunktTid = '40:20,00' WHERE CompNr = 7"));
    EXPECT_TRUE(CheckPursuit(1));
    // Landings gone: 300.
    fx.db().execute(QStringLiteral("DELETE FROM Landing WHERE CompNr = 7"));
    Diagnostics boxes;
    EXPECT_FALSE(CheckPursuit(1, &boxes));
    EXPECT_EQ(boxes.size(), 1u);
    // No row at all.
    fx.db().execute(QStringLiteral("DELETE FROM Pentathlon"));
    EXPECT_FALSE(CheckPursuit(1));
}
