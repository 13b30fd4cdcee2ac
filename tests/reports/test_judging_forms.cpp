// The judges' forms on their page text: start order, competitors without a
// registered aircraft left out, the blanks, the times (folded into a day,
// the estimated landing), the handicap column and stars, the fixed-length
// texts and the failures of a missing time.
#include "database/Globals.h"
#include "reports/JudgingForms.h"
#include "support/CompetitionFixture.h"
#include "support/ThrownError.h"
#include "support/ReportFixture.h"

#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

QVariant ole(int h, int m, int s)
{
    return (h * 3600 + m * 60 + s) / 86400.0;
}

JudgingFormRow row(int startNr, const QString& surname, QVariant to, QVariant fp, int handiClass = 0)
{
    JudgingFormRow r;
    r.startNr = startNr;
    r.firstName = "Anna";
    r.surname = surname;
    r.country = "SWE";
    r.aircraftReg = "SE-ABC";
    r.aircraftType = "C172";
    r.handiClass = handiClass;
    r.toTime = to;
    r.fpTime = fp;
    return r;
}

} // namespace

TEST(JudgingForms, Times)
{
    struct { QVariant fp; std::optional<int> minutes; const char* text; } rows[] = {
        {ole(10, 47, 30), 15, "11:02"}, {ole(23, 50, 0), 15, "00:05"}, {ole(10, 0, 0), std::nullopt, ""},
        {45000.0 + ole(9, 59, 59).toDouble(), 1, "10:00"},
        // 08:10:59.5 rounds up to the whole second first, as in the start-list grid.
        {(8 * 3600 + 59.5) / 86400.0, 10, "08:11"}};
    for (const auto& r : rows)
        EXPECT_EQ(estimatedLandingText(r.fp, r.minutes), r.text);
    EXPECT_EQ(timeOfDayText(ole(0, 30, 0).toDouble() - 75 / 1440.0), "23:15:00");
    EXPECT_EQ(timeOfDayText(45001.5), "12:00:00");
    EXPECT_EQ(thrownErrorNumber([] { timeOfDayText(QVariant()); }), 94);
    EXPECT_EQ(thrownErrorNumber([] { estimatedLandingText(QVariant(), 15); }), 94);
}

TEST(JudgingForms, TakeOffForm)
{
    CompetitionFixture fx;
    fx.addCompetition("Cup");
    fx.addCompetitor(1, "Anna", "Berg", "SWE", "SE-AAA");
    fx.addCompetitor(2, "Bo", "Dahl", "NOR", "SE-BBB");
    fx.addCompetitor(3, "Cia", "Ek", "DEN", "SE-CCC");
    fx.db().execute("PRAGMA foreign_keys = OFF");
    fx.db().execute("UPDATE Competitor SET AircraftReg = 'SE-XXX' WHERE CompNr = 3");
    fx.db().execute("PRAGMA foreign_keys = ON");
    fx.addRoute(1, "Alpha");
    fx.addNavTest(1, 1);
    fx.addStartListEntry(1, 2, 1, QTime(10, 6), QTime(10, 50));
    fx.addStartListEntry(1, 1, 2, QTime(10, 0), QTime(10, 45));
    fx.addStartListEntry(1, 3, 3, QTime(10, 12), QTime(10, 55));
    const std::vector<JudgingFormRow> rows = readJudgingFormRows(1);
    ASSERT_EQ(rows.size(), 2u); // Ek's aircraft is not registered
    EXPECT_EQ(rows[0].surname, "Dahl");
    EXPECT_EQ(routeNameOfTest(1), "Alpha");

    const Report rpt = rptJudgingTo(rows, "Alpha");
    EXPECT_EQ(cutTexts(rpt), "");   // every text whole
    const QString page = rpt.layout().pageText(0);
    EXPECT_TRUE(page.contains("Judging form for T/O times, navigation Rote Alpha")) << page.toStdString();
    EXPECT_LT(page.indexOf("Bo Dahl"), page.indexOf("Anna Berg"));
    EXPECT_TRUE(page.contains("10:06:00"));
    EXPECT_EQ(page.count("____:____:____"), 2);
    EXPECT_FALSE(page.contains("Handicap sec to SG"));
    EXPECT_EQ(rpt.caption, "Judging Form for T/O Times");
    EXPECT_TRUE(page.contains("Page\n1\nof\n1")) << page.toStdString();

    // A start-list row without a take-off time fails the form.
    std::vector<JudgingFormRow> broken = rows;
    broken[1].toTime = QVariant();
    EXPECT_EQ(thrownErrorNumber([&] { rptJudgingTo(broken, "Alpha"); }), 94);
}

TEST(JudgingForms, HandicapColumnAndStars)
{
    CompetitionFixture fx;
    gintPenalty.resize(2);
    gintPenalty.set(9, 0, 60);
    gintPenalty.set(9, 1, 60);
    gintPenalty.set(9, 2, 90);
    gintPenalty.set(80, 1, 7);
    const std::vector<JudgingFormRow> rows{row(1, "Berg", ole(10, 0, 0), ole(10, 47, 30), 0),
                                           row(2, "Dahl", ole(10, 6, 0), ole(10, 50, 0), 1),
                                           row(3, "Ek", ole(10, 12, 0), ole(23, 50, 0), 2)};
    const QString off = rptJudgingTo(rows, "Alpha", false).layout().pageText(0);
    EXPECT_FALSE(off.contains("90"));
    const QString on = rptJudgingTo(rows, "Alpha", true).layout().pageText(0);
    EXPECT_TRUE(on.contains("Handicap sec to SG"));
    EXPECT_TRUE(on.contains("90"));
    EXPECT_EQ(gintHandiClass, 2);

    const Report chart = rptJudgingChartMarkUp(rows, "Alpha", 15, true);
    EXPECT_EQ(cutTexts(chart), "");   // every text whole
    const QString page = chart.layout().pageText(0);
    EXPECT_TRUE(page.contains("Judging form for chart mark up times, Route Alpha"));
    EXPECT_TRUE(page.contains("Competitor with * has 7 min chart mark up time"));
    EXPECT_EQ(page.count('*'), 3); // two stars and the note's
    EXPECT_TRUE(page.contains("11:02"));
    EXPECT_TRUE(page.contains("00:05"));
    EXPECT_EQ(chart.caption, "Judging Forn for Chart Mark Up");
    // The footer prints when the page was made: a fixed time, so the clock
    // never reads as a homerun time.
    Report noHomerunForm = rptJudgingChartMarkUp(rows, "Alpha", std::nullopt, false);
    noHomerunForm.setPrintTime(QDateTime(QDate(2025, 6, 14), QTime(9, 30)));
    const QString noHomerun = noHomerunForm.layout().pageText(0);
    EXPECT_FALSE(noHomerun.contains("11:02"));
    EXPECT_FALSE(noHomerun.contains('*'));
    std::vector<JudgingFormRow> broken = rows;
    broken[0].fpTime = QVariant();
    EXPECT_EQ(thrownErrorNumber([&] { rptJudgingChartMarkUp(broken, "Alpha", 15); }), 94);

    // Fixed-length texts keep their first characters; numbers are whole.
    std::vector<JudgingFormRow> longName{row(1234, QString(50, 'x'), ole(10, 0, 0), ole(11, 0, 0))};
    const QString cut = rptJudgingTo(longName, "Alpha").layout().pageText(0);
    EXPECT_TRUE(cut.contains("1234"));
    EXPECT_TRUE(cut.contains("Anna " + QString(35, 'x')));
    EXPECT_FALSE(cut.contains("Anna " + QString(36, 'x')));
    gintPenalty.clear();
}
