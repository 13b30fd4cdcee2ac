/*
 * Checks the scoring of flight planning answers, from the database to the printed page.
 * buildPlanningSheet scores one competitor leg by leg and buildPlanningList ranks the start list
 * of a test; two report functions print the results. Both read the route, the wind, the answers
 * and the start list from the database, and the cap on points from the global gintPenalty. The
 * tests therefore change those after the scenario is built and before the sheet or list is.
 * Missing or unusable data is reported through a Diagnostics list that keeps its earlier messages,
 * so it is cleared between calls.
 */
#include "support/LocaleText.h"
#include "results/PlanningResults.h"
#include "navigation/PlanningPenalty.h"
#include "database/Globals.h"
#include "support/CompetitionFixture.h"
#include "support/ReportFixture.h"
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

// Empty text prints as "-" just like Null, so an unset mark and a missing number look the same in
// the expected lines.
QString cell(RowSet& rs, const QString& field)
{
    const QVariant v = rs.value(field);
    return IsNull(v) || v.toString().isEmpty() ? QStringLiteral("-") : v.toString();
}

// "Pos|Competitor|PenTH|PenTime|PenDelCalc|PenLeaveRoom|PenTot|MaxPoint" per row.
std::vector<std::string> listLines(MemRecordset& rs)
{
    std::vector<std::string> out;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        QStringList parts;
        // Heading and time penalties are read from their text fields, because a competitor who
        // cannot be scored shows "?" there instead of a number.
        for (const char* f : {"Pos", "Competitor", "PenTHText", "PenTimeText", "PenDelCalc", "PenLeaveRoom", "PenTot",
                              "MaxPoint"})
            parts << cell(rs, f);
        out.push_back(parts.join('|').toStdString());
    }
    return out;
}

// "Label|PenaltyLegCH|PenaltyLegTime" of the summary rows (trimmed label).
std::vector<std::string> summaryLines(MemRecordset& rs)
{
    std::vector<std::string> out;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        if (!IsNull(rs.value("PenaltyLabel")))
            out.push_back((rs.text("PenaltyLabel").trimmed() + "|" + cell(rs, "PenaltyLegCH") + "|" +
                           cell(rs, "PenaltyLegTime"))
                              .toStdString());
    return out;
}

// Counts forward from the first row, which relies on the leg rows standing first and in leg order.
// It does not check for the end of the set, so leg must exist.
std::string legLine(MemRecordset& rs, int leg)
{
    rs.MoveFirst();
    for (int i = 1; i < leg; ++i)
        rs.MoveNext();
    QStringList parts;
    for (const char* f : {"Leg", "OfficialLegTH", "OfficialLegTime", "OfficialGroundSpeed", "CompetitorLegTH",
                          "CompetitorLegTime", "ErrLegTH", "ErrLegTime", "PenaltyLegCH", "PenaltyLegTime"})
        parts << cell(rs, f);
    return parts.join('|').toStdString();
}

using L = std::vector<std::string>;

} // namespace

TEST(PlanningResults, AcceptanceSheetsAndList)
{
    CompetitionFixture fx;
    fx.buildResultsScenario();
    std::optional<PlanningSheet> a = buildPlanningSheet(fx.db(), 1, 1);
    ASSERT_TRUE(a);
    // The heading error is 2 although 81 - 78 is 3: it is taken from the official heading before
    // that is rounded to a whole degree for display.
    EXPECT_EQ(legLine(a->rows, 1), "1|78|00:07:21|98|81|00:07:20|2|-1|0|0");
    EXPECT_EQ(legLine(a->rows, 2), "2|180|00:04:30|120|185|00:04:30|5|0|6|0");
    // These figures fit 2 points per degree beyond 2 and 1 point per second beyond 5: 8 degrees
    // give 12 and 30 seconds give 25. Leg 1, with errors of 2 and -1, costs nothing.
    EXPECT_EQ(legLine(a->rows, 3), "3|310|00:10:10|88.5|318|00:10:40|8|30|12|25");
    // 18 + 25 = 43 for the legs, then 50 for late delivery makes 93.
    EXPECT_EQ(summaryLines(a->rows),
              (L{"Sub Totals:|18|25", "Total:|-|43", "Penalty for late delivery of flight plan:|-|50",
                 "Penalty for late leaving planning room:|-|0", "Total penalty flight planning:|-|93"}));
    const Report rpt = rptResFlightPlanning(*a, "Results Cup");
    EXPECT_EQ(cutTexts(rpt), "");   // every text whole
    const QString page = rpt.layout().pageText(0);
    for (const char* text : {"Result competitors flight planning, Route Alpha, test 1", "Competitor:    Anna Adams",
                             "Start No:  1", "Aircraft reg.:  SE-T01", "TAS:  100 kt", "Wind:  360\u00B0/20 kt",
                             "1\n78\n00:07:21\n98.0\n81\n00:07:20\n2\n-1\n0\n0", "Competitors signature:"})
        EXPECT_TRUE(page.contains(orvane::testsupport::localNumbers(QString::fromUtf8(text)))) << text << "\n" << page.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(writeReportPdf(rpt, dir.filePath("a.pdf")));
    EXPECT_TRUE(pdfText(dir.filePath("a.pdf")).contains("Total penalty flight planning:"));

    std::optional<PlanningSheet> c = buildPlanningSheet(fx.db(), 1, 3);
    ASSERT_TRUE(c);
    // The cap applies to the legs alone: 80 + 154 = 234 is cut to 200, and the 100 for leaving
    // late is added afterwards. The final total can thus exceed the cap.
    EXPECT_EQ(summaryLines(c->rows),
              (L{"Sub Totals:|80|154", "Total: (max. penalty applied)|-|200",
                 "Penalty for late delivery of flight plan:|-|0", "Penalty for late leaving planning room:|-|100",
                 "Total penalty flight planning:|-|300"}));

    std::optional<PlanningList> list = buildPlanningList(fx.db(), 1, {});
    ASSERT_TRUE(list);
    // The sign in the last column marks a competitor whose leg points reached the cap.
    EXPECT_EQ(listLines(list->rows), (L{"1|Berg Bo|0|0|0|0|0|-", "2|Adams Anna|18|25|50|0|93|-",
                                        "3|Carlsson Carl|80|154|0|100|300|\u00A4"}));
    PlanningListCaptions caps;
    caps.competition = "Results Cup";
    caps.trophy = "Planning Cup";
    const QString listPage = rptResFlightPlanSummary(*list, caps).layout().pageText(0);
    for (const char* text : {"Planning Cup", "Result competitors flight planning, Route Alpha, test 1",
                             "3\nCarlsson Carl\nSWE/1\n80\n154\n0\n100\n300\n\u00A4",
                             "(\u00A4) =  Max. penalty applied on total penalty."})
        EXPECT_TRUE(listPage.contains(QString::fromUtf8(text))) << text << "\n" << listPage.toStdString();

    // Without A's leg-2 answer neither pairs his leg-3 answer with leg 2:
    // the list leaves him unranked with "?", the sheet prints leg 2 as "no
    // answer" and no total, and each names the leg in one box.
    fx.db().execute("DELETE FROM GroundRes WHERE CompNr = 1 AND LegNr = 2");
    Diagnostics boxes;
    list = buildPlanningList(fx.db(), 1, {}, &boxes);
    ASSERT_TRUE(list);
    // Adams keeps his 50 for late delivery but gets no total, and Carlsson moves up from place 3
    // to 2.
    EXPECT_EQ(listLines(list->rows), (L{"1|Berg Bo|0|0|0|0|0|-", "2|Carlsson Carl|80|154|0|100|300|\u00A4",
                                        "-|Adams Anna|?|?|50|0|-|-"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Missing Data");
    EXPECT_EQ(boxes[0].text, planningLegsLackingText(1, {2}));
    boxes.clear();
    a = buildPlanningSheet(fx.db(), 1, 1, &boxes);
    ASSERT_TRUE(a);
    EXPECT_EQ(legLine(a->rows, 2), "2|-|-|-|-|-|-|-|-|-");
    EXPECT_EQ(summaryLines(a->rows), (std::vector<std::string>{"no answer|-|-", "Not evaluated: a leg has no answer.|-|-"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, planningLegsLackingText(1, {2}));

    // Answers to legs 4 and 5 of a route of three (a file of an older
    // version): named once in words, never scored on another leg, never "3021".
    for (int leg : {4, 5})
        fx.db().execute("INSERT INTO GroundRes SELECT NavTestNr, CompNr, ?, CalcLegTH, CalcTimeOnLeg, OptLeaveRoom, "
                        "OptFlightPlan FROM GroundRes WHERE CompNr = 2 AND LegNr = 3",
                        {leg});
    const QString beyond = "Competitor 2 has a planning answer to leg 4, but the route of the test has 3 legs. Edit "
                           "and Update his answers in Flight Planning to keep those of the route's legs.";
    boxes.clear();
    // The sheet is refused outright, whereas the list below is still built and shows Berg with
    // "?".
    EXPECT_FALSE(buildPlanningSheet(fx.db(), 1, 2, &boxes));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, beyond);
    boxes.clear();
    list = buildPlanningList(fx.db(), 1, {}, &boxes);
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->rows.Find("Competitor", "Berg Bo", true));
    EXPECT_EQ(cell(list->rows, "PenTHText"), "?");
    // Adams's answer to leg 2 is still deleted from the step above, which accounts for the second
    // message.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, beyond);
    EXPECT_EQ(boxes[1].text, planningLegsLackingText(1, {2}));
}

TEST(PlanningResults, SheetAndListEdges)
{
    // The cap is held in the global penalty table, not in the database, so it would outlast a
    // case. The later case that expects 200 again depends on a new fixture having restored it.
    const auto cap = [](int16_t points) {
        return [points](CompetitionFixture&) { gintPenalty.set(4, 0, points); };
    };
    struct Case {
        const char* name;
        std::function<void(CompetitionFixture&)> setup;
        int compNr;
        int leg;          // the sheet's leg row checked, 0 for its summary row
        size_t summary;   // else this summary row
        const char* sheet;
        int listTotal;    // -1: the list is not checked
        const char* mark;
    };
    // A sum exactly at the cap is treated differently in the two places: at 43 the sheet keeps the
    // plain "Total:" label, while the list already shows the mark. List totals include Adams's 50
    // for late delivery, so a cap of 42 gives 92.
    const Case cases[] = {
        // A's heading and time penalties sum to 43.
        {"below the cap", cap(44), 1, 0, 1, "Total:|-|43", 93, "-"},
        {"at the cap", cap(43), 1, 0, 1, "Total:|-|43", 93, "\u00A4"},
        {"above the cap", cap(42), 1, 0, 1, "Total: (max. penalty applied)|-|42", 92, "\u00A4"},
        // C's 234 capped at 200, then late with both.
        {"200 + 50 + 100",
         [](CompetitionFixture& fx) { fx.db().execute("UPDATE GroundRes SET OptFlightPlan = 1 WHERE CompNr = 3"); }, 3,
         0, 4, "Total penalty flight planning:|-|350", 350, "\u00A4"},
        // Leg 1 on 359.4 with the wind 360/20: heading 359.52, shown 360; the
        // answer 357 is 2.5 off the heading at one decimal, so 2 (to even),
        // where the shown 360 would make it 3.
        {"an official heading of 359.5 shown as 360",
         [](CompetitionFixture& fx) {
             // The new track also points the leg into the wind. Ground speed drops from 98 to 80
             // and the official time grows from 7:21 to 9:00, so the unchanged answer of 7:20 is
             // 100 seconds short and costs 95.
             fx.db().execute("UPDATE Waypoint SET LegTT = 359.4 WHERE RouteNr = 1 AND WpSortKey = 2");
             fx.db().execute("UPDATE GroundRes SET CalcLegTH = 357 WHERE CompNr = 1 AND LegNr = 1");
         },
         1, 1, 0, "1|360|00:09:00|80|357|00:07:20|-2|-100|0|95", -1, ""},
        // Leg 2 of 8.75 NM at 120 kt: 262.5 s, to the even 262; A's 4:30 is
        // then 8 s long.
        {"a leg time at a half second",
         [](CompetitionFixture& fx) {
             // The 3 extra points raise Adams's list total from 93 to 96.
             fx.db().execute("UPDATE Waypoint SET LegDist = 8.75 WHERE RouteNr = 1 AND WpSortKey = 3");
         },
         1, 2, 0, "2|180|00:04:22|120|185|00:04:30|5|8|6|3", 96, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompetitionFixture fx;
        fx.buildResultsScenario();
        // The change has to follow the scenario, since it updates rows that the scenario creates.
        c.setup(fx);
        std::optional<PlanningSheet> sheet = buildPlanningSheet(fx.db(), 1, int16_t(c.compNr));
        ASSERT_TRUE(sheet);
        // Leg 0 selects a summary row instead of a leg row; at() throws if the sheet has fewer
        // summary rows than expected.
        EXPECT_EQ(c.leg ? legLine(sheet->rows, c.leg) : summaryLines(sheet->rows).at(c.summary), c.sheet);
        if (c.listTotal < 0)
            continue;
        std::optional<PlanningList> list = buildPlanningList(fx.db(), 1, {});
        ASSERT_TRUE(list);
        // The list is searched by the name as it prints it, surname first, so the same text is put
        // together here.
        const QVariant name = fx.db().scalar("SELECT Surname || ' ' || FirstName FROM Competitor WHERE CompNr = ?",
                                             {c.compNr});
        ASSERT_TRUE(list->rows.Find("Competitor", name, true));
        EXPECT_EQ(list->rows.value("PenTot").toInt(), c.listTotal);
        EXPECT_EQ(cell(list->rows, "MaxPoint").toStdString(), c.mark);
    }
}

TEST(PlanningResults, WindTooStrongAndRefusals)
{
    CompetitionFixture fx;
    fx.buildResultsScenario();
    // The wind comes from 360 and is now stronger than Adams's airspeed of 100 kt. Leg 2, with its
    // heading of 180, runs straight downwind and can still be solved; on legs 1 and 3 no heading
    // makes up for the drift.
    fx.db().execute("UPDATE NavTest SET CalcWindSpeed = 150 WHERE NavTestNr = 1");
    Diagnostics boxes;
    EXPECT_FALSE(buildPlanningSheet(fx.db(), 1, 1, &boxes));
    ASSERT_EQ(boxes.size(), 2u); // legs 1 and 3
    for (const Diagnostic& d : boxes)
        EXPECT_EQ(d.text, "Wind speed is too high!");
    boxes.clear();
    std::optional<PlanningList> list = buildPlanningList(fx.db(), 1, {}, &boxes);
    ASSERT_TRUE(list);
    // Three competitors with two unsolvable legs each give six messages. Unlike the sheet, the
    // list is still built, with nobody ranked and the late penalties kept.
    EXPECT_EQ(boxes.size(), 6u);
    EXPECT_EQ(listLines(list->rows), (L{"-|Adams Anna|?|?|50|0|-|-", "-|Berg Bo|?|?|0|0|-|-",
                                        "-|Carlsson Carl|?|?|0|100|-|-"}));

    // Two legs only: refused.
    fx.db().execute("UPDATE NavTest SET CalcWindSpeed = 20 WHERE NavTestNr = 1");
    fx.db().execute("DELETE FROM Waypoint WHERE RouteNr = 1 AND WpSortKey = 9");
    boxes.clear();
    EXPECT_FALSE(buildPlanningSheet(fx.db(), 1, 1, &boxes));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "This route has no leg!");
    boxes.clear();
    EXPECT_FALSE(buildPlanningList(fx.db(), 1, {}, &boxes));
    // The route is refused once for the whole list, not once per competitor.
    ASSERT_EQ(boxes.size(), 1u);

    // A competitor without a start-list row: 3021.
    try {
        // The route is still too short here, so getting 3021 also shows that the start-list row is
        // looked up before the route is refused. The missing row raises an error rather than
        // giving an empty result.
        buildPlanningSheet(fx.db(), 1, 4);
        FAIL() << "a sheet without an Order row";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3021);
    }
}

TEST(PlanningResults, NamesakesAreSummedApart)
{
    CompetitionFixture fx;
    fx.buildResultsScenario();
    // Two "Berg Bo": the second answers like A.
    fx.addCompetitor(6, "Bo", "Berg", "SWE/2", QString(), 100);
    // The last two arguments give Berg's namesake the 50 points for late delivery and nothing for
    // leaving the room, as Adams has.
    fx.addPlanningAnswer(1, 6, 1, 81, QTime(0, 7, 20), 1, 0);
    fx.addPlanningAnswer(1, 6, 2, 185, QTime(0, 4, 30), 1, 0);
    fx.addPlanningAnswer(1, 6, 3, 318, QTime(0, 10, 40), 1, 0);
    // Without a start-list entry he would be left out of the list, whatever he answered.
    fx.addStartListEntry(1, 6, 6, QTime(10, 30));
    std::optional<PlanningList> list = buildPlanningList(fx.db(), 1, {});
    ASSERT_TRUE(list);
    // Adding up by name would merge the two Bergs into one row. Kept apart, the second ties with
    // Adams at 93, they share place 2, and Carlsson follows at 4.
    EXPECT_EQ(listLines(list->rows), (L{"1|Berg Bo|0|0|0|0|0|-", "2|Adams Anna|18|25|50|0|93|-",
                                        "2|Berg Bo|18|25|50|0|93|-", "4|Carlsson Carl|80|154|0|100|300|\u00A4"}));
}

TEST(PlanningResults, ListRanksOnlyTheStartList)
{
    // A competitor taken off the start list whose answers were kept is left
    // out of the list, as the planning window and the sheet leave him out;
    // those behind him keep their places.
    struct Case {
        const char* name;
        // The text goes straight into an IN list. "0" matches no competitor and so deletes
        // nothing.
        const char* removed; // the start-list rows deleted
        L lines;
    };
    const Case cases[] = {
        {"all three on the list", "0",
         {"1|Berg Bo|0|0|0|0|0|-", "2|Adams Anna|18|25|50|0|93|-", "3|Carlsson Carl|80|154|0|100|300|\u00A4"}},
        {"Berg removed", "2", {"1|Adams Anna|18|25|50|0|93|-", "2|Carlsson Carl|80|154|0|100|300|\u00A4"}},
        {"Adams removed", "1", {"1|Berg Bo|0|0|0|0|0|-", "2|Carlsson Carl|80|154|0|100|300|\u00A4"}},
        {"Adams and Carlsson removed", "1, 3", {"1|Berg Bo|0|0|0|0|0|-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompetitionFixture fx;
        fx.buildResultsScenario();
        // The numbers are put into the statement as text because one bound parameter could not
        // stand for a list such as "1, 3". The brackets are needed because ORDER is an SQL
        // keyword.
        fx.db().execute(QStringLiteral("DELETE FROM [Order] WHERE NavTestNr = 1 AND CompNr IN (%1)")
                            .arg(QLatin1String(c.removed)));
        // Makes sure the answers of all three are still stored, so that a shorter list can only
        // come from the start list.
        ASSERT_EQ(fx.db().scalar("SELECT COUNT(DISTINCT CompNr) FROM GroundRes WHERE NavTestNr = 1").toInt(), 3);
        std::optional<PlanningList> list = buildPlanningList(fx.db(), 1, {});
        ASSERT_TRUE(list);
        EXPECT_EQ(listLines(list->rows), c.lines);
    }
}
