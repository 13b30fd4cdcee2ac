/*
 * Checks how stored observations become penalty lists, printed reports and summaries. A fixture
 * fills a database, readObservationRows and buildTargetRows turn its rows into one record set per
 * kind of target, DataSort gives the places, and rptTargetReport lays the set out. The summary
 * goes a parallel way through summaryTests, buildObservationSummary and rptResObsSummary. The
 * penalties come from the global gintPenalty on both ways. Places exist only after DataSort has
 * run, so the helper that builds the rows sorts them before a test reads them.
 */
#include "results/ObservationResults.h"
#include "database/Globals.h"
#include "judging/ObservationRecords.h"
#include "support/CompetitionFixture.h"
#include "support/ReportFixture.h"
#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

// A Null becomes "-", so a target without a penalty stays distinct from one that costs 0 in the
// expected strings.
QString cell(RowSet& rs, const QString& field)
{
    const QVariant v = rs.value(field);
    return IsNull(v) ? QStringLiteral("-") : v.toString();
}

// "Pos|Competitor|columns 1..n|PenTot" of every row in the set's order.
std::vector<std::string> lines(MemRecordset& rs, const QString& prefix, int columns)
{
    std::vector<std::string> out;
    // The walk moves the set's own cursor and leaves it at the end, so a caller that wants a
    // certain row afterwards has to position the set again.
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        QStringList parts{cell(rs, "Pos"), cell(rs, "Competitor")};
        // With columns 0 nothing is added here, the prefix goes unused and a row is just place,
        // name and total.
        for (int i = 1; i <= columns; ++i)
            parts << cell(rs, prefix + QString::number(i));
        parts << cell(rs, "PenTot");
        out.push_back(parts.join('|').toStdString());
    }
    return out;
}

// Builds the rows of one kind of target for one test and ranks them. DataSort raises an error on
// an empty set, so this helper suits only tests that have rows; the check of an empty report calls
// buildTargetRows directly.
TargetRows rowsOf(const TargetReportKind& kind, Database& db, int test = 1, const QString& sort = "Place")
{
    TargetReportRequest req;
    req.navTestNr = test;
    TargetRows rows = buildTargetRows(kind, readObservationRows(db, gintPenalty), req, gintPenalty);
    DataSort(rows.rows, sort);
    return rows;
}

// The test number is left unset, so the report heading ends at the route name. A test that expects
// ", test 1" in the heading sets navTestNr on its copy.
ObservationCaptions captions()
{
    ObservationCaptions c;
    c.competition = "Results Cup";
    c.routeName = "Alpha";
    return c;
}

using L = std::vector<std::string>;

} // namespace

// The turning-point headings name the route's points by place, whichever
// places were answered: answers at TP1 and TP2 alone of SP, TP1, TP2, FP
// are headed TP1 and TP2, never FP.
TEST(ObservationResults, TurningPointHeadingsFollowTheRoutesPoints)
{
    CompetitionFixture fx;
    fx.buildResultsScenario();
    fx.flyResultsScenario();
    // Targets 1 and 4 are SP and FP, so answers remain at numbers 2 and 3.
    fx.db().execute("DELETE FROM Observations WHERE Target = 'w' AND TargetNr IN (1, 4)");
    TargetRows wp = rowsOf(waypointTargets(), fx.db());
    // This is the highest number answered, not the count: two different targets are left, yet the
    // value is 3.
    EXPECT_EQ(wp.highestTarget, 3);
    const QString page = rptTargetReport(waypointTargets(), wp, captions()).layout().pageText(0);
    EXPECT_TRUE(page.contains("SP\nTP1\nTP2\nFP")) << page.toStdString();
}

TEST(ObservationResults, AcceptanceTargetReports)
{
    CompetitionFixture fx;
    fx.buildResultsScenario();
    fx.flyResultsScenario();
    TargetRows wp = rowsOf(waypointTargets(), fx.db());
    // The total adds up the columns, for Adams 0 + 50 + 100 + 0 = 150, and the lowest total takes
    // place 1.
    EXPECT_EQ(lines(wp.rows, "PenWP", 4), (L{"1|Berg Bo|0|0|0|0|0", "2|Carlsson Carl|0|50|0|0|50",
                                              "3|Adams Anna|0|50|100|0|150"}));
    const Report wpPageReport = rptTargetReport(waypointTargets(), wp, captions());
    EXPECT_EQ(cutTexts(wpPageReport), "");   // every text whole
    const QString wpPage = wpPageReport.layout().pageText(0);
    for (const char* text : {"Penalties waypoint target observation, Route Alpha", "Results Cup", "Waypoint target",
                             "SP\nTP1\nTP2\nFP", "Total Penalty", "1\nBerg Bo\nSWE/1\n0\n0\n0\n0\n0"})
        EXPECT_TRUE(wpPage.contains(text)) << text << "\n" << wpPage.toStdString();
    // The route has two turning points between SP and FP, so a third heading would mean that
    // columns are named by counting instead of from the route.
    EXPECT_FALSE(wpPage.contains("TP3"));

    TargetRows canvas = rowsOf(canvasTargets(), fx.db());
    // Berg and Carlsson tie at 0 and share place 1; the next place is then 3, not 2.
    EXPECT_EQ(lines(canvas.rows, "PenCanv", 2),
              (L{"1|Berg Bo|0|0|0", "1|Carlsson Carl|0|0|0", "3|Adams Anna|0|30|30"}));
    TargetRows photos = rowsOf(photoTargets(), fx.db());
    EXPECT_EQ(lines(photos.rows, "PenPh", 3),
              (L{"1|Berg Bo|0|0|0|0", "1|Carlsson Carl|0|0|0|0", "3|Adams Anna|20|30|0|50"}));

    // Sorted by competitor: the same places in name order.
    TargetRows byName = rowsOf(waypointTargets(), fx.db(), 1, "Competitor");
    EXPECT_EQ(lines(byName.rows, "PenWP", 0), (L{"3|Adams Anna|150", "1|Berg Bo|0", "2|Carlsson Carl|50"}));
}

// Equal totals share a place, the place after them skips, and ties stand in name order. Totals of
// 10, 10, 12, 15, 15 thus give places 1, 1, 3, 4, 4. The sort word is matched with its case:
// "competitor" is not taken as "Competitor" and gives the order by place.
TEST(ObservationResults, DataSortTable)
{
    MemRecordset rs;
    rs.AppendField("Pos", MemRecordset::FieldType::Integer);
    rs.AppendField("Competitor", MemRecordset::FieldType::Text, 40);
    rs.AppendField("PenTot", MemRecordset::FieldType::Integer);
    const std::pair<const char*, int> rows[] = {{"Eve", 15}, {"Dan", 10}, {"Cid", 12}, {"Bob", 15}, {"Ann", 10}};
    struct Case {
        const char* sort;
        L expected;
    } cases[] = {
        {"Place", {"1|Ann|10", "1|Dan|10", "3|Cid|12", "4|Bob|15", "4|Eve|15"}},
        {"Competitor", {"1|Ann|10", "4|Bob|15", "3|Cid|12", "1|Dan|10", "4|Eve|15"}},
        {"competitor", {"1|Ann|10", "1|Dan|10", "3|Cid|12", "4|Bob|15", "4|Eve|15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        // Each case fills its own copy, which keeps rs without rows for the check of an empty set
        // at the end.
        MemRecordset set = rs;
        // The place goes in as Null, so whatever the expected lines show there was written by
        // DataSort.
        for (const auto& [name, total] : rows)
            set.AddRow({QVariant(), name, total});
        DataSort(set, c.sort);
        EXPECT_EQ(lines(set, "", 0), c.expected);
    }
    // Ranking a set without rows raises error 3021 instead of returning quietly, so callers must
    // have rows before they sort.
    try {
        DataSort(rs, "Place");
        FAIL() << "an empty set was ranked";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3021);
    }
}

TEST(ObservationResults, ColumnsFollowTheTargetsMet)
{
    CompetitionFixture fx;
    fx.buildResultsScenario();
    fx.flyResultsScenario();
    // A last competitor with fewer canvases than another, one without canvas
    // answers, photos 1 and 10 and a photo row -3 without an answer.
    fx.addCompetitor(6, "Finn", "Fors");
    fx.addObservation(1, 6, "c", 1, "n");
    // Carlsson's answer to canvas 3 raises the highest canvas to 3. Berg and Adams have no answer
    // there and show "-" in that column, which adds nothing to their totals.
    fx.addObservation(1, 3, "c", 3, "c");
    fx.addObservation(1, 6, "w", 1, "c");
    // A negative number without an answer must not disturb the columns: the highest photo is still
    // expected to be 10.
    fx.addObservation(1, 6, "p", -3, QVariant());
    fx.addObservation(1, 6, "p", 10, "i");
    fx.addObservation(1, 6, "p", 2, "w");

    TargetRows canvas = rowsOf(canvasTargets(), fx.db());
    EXPECT_EQ(canvas.highestTarget, 3);
    EXPECT_EQ(lines(canvas.rows, "PenCanv", 3), (L{"1|Berg Bo|0|0|-|0", "1|Carlsson Carl|0|0|0|0",
                                                   "3|Fors Finn|20|-|-|20", "4|Adams Anna|0|30|-|30"}));
    const Report canvasReport = rptTargetReport(canvasTargets(), canvas, captions());
    const ReportLayout layout = canvasReport.layout();
    // Columns 1 to 3 at 3650 + (i - 1) * 5550 / 4 from the canvas report's left margin 800.
    QList<double> lefts;
    // The items may come in any order and include labels that are not shown, so the visible ones
    // are collected and sorted. The second column falls at 3650 + 1387.5 = 5037.5 and is placed at
    // 5038.
    for (const PlacedControl& p : layout.pages[0].items)
        if (p.control.name.startsWith("Label") && p.control.visible)
            lefts << p.rect.left() - 800;
    std::sort(lefts.begin(), lefts.end());
    EXPECT_EQ(lefts, (QList<double>{3650, 5038, 6425})) << layout.pageText(0).toStdString();

    TargetRows photos = rowsOf(photoTargets(), fx.db());
    EXPECT_EQ(photos.highestTarget, 10);
    // With ten photos the width of 5550 is shared by ten columns, which makes the step 555.
    EXPECT_EQ(targetColumnLeft(10, photos) - targetColumnLeft(1, photos), 9 * 555.0);
    // Fors flew photo 2 without photos: it leaves its column empty.
    ASSERT_TRUE(photos.rows.Find("Competitor", "Fors Finn", true));
    EXPECT_TRUE(IsNull(photos.rows.value("PenPh2")));
    EXPECT_EQ(photos.rows.value("PenPh10").toInt(), 30);

    // Photos 1, 2 and 4 only: four columns 1387.5 apart.
    TargetRows spaced;
    spaced.highestTarget = 4;
    spaced.differentTargets = 3;
    EXPECT_EQ(targetColumnLeft(2, spaced) - targetColumnLeft(1, spaced), 1387.5);
    spaced.highestTarget = 15;
    spaced.differentTargets = 15;
    EXPECT_EQ(targetColumnLeft(2, spaced) - targetColumnLeft(1, spaced), 346.875);
}

TEST(ObservationResults, UnansweredKindsAndBadTargets)
{
    CompetitionFixture fx;
    fx.buildResultsScenario();
    fx.flyResultsScenario();
    fx.addCompetitor(6, "Abe", "Aal");
    // This waypoint answer puts Aal into the test, so the canvas list has to show him although he
    // has nothing to score there.
    fx.addObservation(1, 6, "w", 1, "n"); // no canvas answers
    TargetRows canvas = rowsOf(canvasTargets(), fx.db());
    // Without a canvas answer: last, without a place.
    EXPECT_EQ(lines(canvas.rows, "PenCanv", 0),
              (L{"1|Berg Bo|0", "1|Carlsson Carl|0", "3|Adams Anna|30", "-|Aal Abe|-"}));

    // Photo 10 is accepted in the test above; 11 is the first number refused, with error 9.
    fx.addObservation(1, 6, "p", 11, "n");
    TargetReportRequest req;
    req.navTestNr = 1;
    try {
        buildTargetRows(photoTargets(), readObservationRows(fx.db(), gintPenalty), req, gintPenalty);
        FAIL() << "photo 11 was taken";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 9);
    }
    // A turning-point report without rows fails when it sets its headings.
    TargetReportRequest none;
    none.navTestNr = 2;
    // Test 2 has no observations. Building the empty set succeeds, and sorting is left out because
    // DataSort would raise its own error before the report is reached.
    TargetRows empty = buildTargetRows(waypointTargets(), readObservationRows(fx.db(), gintPenalty), none, gintPenalty);
    EXPECT_THROW(rptTargetReport(waypointTargets(), empty, captions()), Error);
}

TEST(ObservationResults, AcceptanceSummary)
{
    CompetitionFixture fx;
    fx.buildResultsScenario();
    fx.flyResultsScenario();
    const QList<PreparedTest> prepared = preparedNavTests();
    // A second test number of 0 means that there is no second test.
    std::vector<SummaryTest> tests = summaryTests(prepared, 1, 0);
    ASSERT_EQ(tests.size(), 1u);
    MemRecordset rows;
    ASSERT_TRUE(buildObservationSummary(tests, readObservationRows(fx.db(), gintPenalty), gintPenalty, rows));
    DataSort(rows, "Place");
    // PenWpT1 holds the waypoint penalty of the first test, while the total covers all three
    // kinds: for Adams 150 + 30 + 50 = 230.
    EXPECT_EQ(lines(rows, "PenWpT", 1), (L{"1|Berg Bo|0|0", "2|Carlsson Carl|50|50", "3|Adams Anna|150|230"}));
    ObservationCaptions c = captions();
    c.trophy = "Observation Cup";
    const Report pageReport = rptResObsSummary(rows, tests, c);
    EXPECT_EQ(cutTexts(pageReport), "");   // every text whole
    const QString page = pageReport.layout().pageText(0);
    for (const char* text : {"Observation results, Route Alpha, test 1", "Observation Cup", "Waypoints\nEn route canvas\nPhotos",
                             "3\nAdams Anna\nSWE/1\n150\n30\n50\n230"})
        EXPECT_TRUE(page.contains(text)) << text << "\n" << page.toStdString();
    // The route name must not be printed twice in a row.
    EXPECT_FALSE(page.contains("Alpha\nAlpha")) << page.toStdString();

    // A second test without C's rows: refused, naming that test's route.
    fx.addRouteRow(2, "Beta", 250000, {{"RouteDist", 20.0}});
    fx.addNavTest(2, 2, QDate(2024, 6, 2));
    for (int comp : {1, 2})
        fx.addObservation(2, comp, "w", 1, "c");
    // The prepared tests are fetched again, because the list taken at the start was made before
    // test 2 existed.
    tests = summaryTests(preparedNavTests(), 1, 2);
    ASSERT_EQ(tests.size(), 2u);
    Diagnostics diag;
    // Test 1 has competitors 1, 2 and 3, test 2 only 1 and 2. The summary is refused as a whole,
    // since a total over one test could not be compared with totals over two.
    EXPECT_FALSE(buildObservationSummary(tests, readObservationRows(fx.db(), gintPenalty), gintPenalty, rows, &diag));
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].title, "Results missing");
    EXPECT_EQ(diag[0].text, "There is at least one competitor without observations results in navigation Beta, test 2");
    EXPECT_EQ(diag[0].icon, MsgIcon::Exclamation);

    // More competitors in the second test.
    fx.addObservation(2, 3, "w", 1, "c");
    fx.addCompetitor(6, "Finn", "Fors");
    fx.addObservation(2, 6, "w", 1, "c");
    // Messages are added to what diag already holds, so it is emptied before the next call is
    // counted.
    diag.clear();
    EXPECT_FALSE(buildObservationSummary(tests, readObservationRows(fx.db(), gintPenalty), gintPenalty, rows, &diag));
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].title, "Number of competitors mismatch");
    EXPECT_EQ(diag[0].text, "There are more competitors in navigation Beta, test 2 than in other navigations.\nCheck the In "
                            "competition box in Competitors window");
}

TEST(ObservationResults, SummaryTestChoice)
{
    QList<PreparedTest> prepared;
    for (int i = 1; i <= 5; ++i) {
        PreparedTest t;
        // Numbers of 10 to 50 cannot be mistaken for list positions, so a choice by position would
        // fail here.
        t.navTestNr = i * 10;
        t.routeName = QStringLiteral("R%1").arg(i);
        prepared << t;
    }
    auto names = [](const std::vector<SummaryTest>& tests) {
        std::string s;
        for (const SummaryTest& t : tests)
            s += t.routeName.toStdString() + " ";
        return s;
    };
    // The two numbers name two tests and not a range: 20 and 50 give R2 and R5 without R3 and R4.
    // A second number of 0 leaves the first test alone, and a first number of -1 takes the whole
    // list passed in.
    EXPECT_EQ(names(summaryTests(prepared, 20, 50)), "R2 R5 ");
    EXPECT_EQ(names(summaryTests(prepared, 20, 0)), "R2 ");
    EXPECT_EQ(names(summaryTests(prepared.mid(0, 3), -1, 0)), "R1 R2 R3 ");
}

// A crew of the start list without a track did not fly the test: each list
// of its observations names him, marked, with every target "not seen" (his
// stored answer where it costs more), as the final list charges him, and
// ranks him after every crew who flew. Over two tests the mark names the
// test.
TEST(ObservationResults, ACrewWhoDidNotFlyIsListedMarkedAndCharged)
{
    CompetitionFixture fx;
    fx.buildResultsScenario();
    fx.flyResultsScenario();
    fx.db().execute("UPDATE Waypoint SET Canvas = 'C1' WHERE RouteNr = 1 AND WpSortKey IN (2, 3)");
    fx.addCanvas(1, 1, 3.0, "C2", 1);
    fx.addPhoto(1, 1, 1, 4.0, 1);
    // Competitor 4 gets a start-list entry but no track line, which is what makes him count as not
    // flown.
    fx.addStartListEntry(1, 4, 4, QTime(10, 15));
    // A stored answer of his that costs more than "not seen" is kept.
    fx.addObservation(1, 4, "c", 1, "i");
    // The expected penalties come from the same charge that scores a competitor, so the lists are
    // compared with it and not just with fixed numbers. The sum below pins it: 100 for turning
    // points, 30 for the stored canvas answer and 20 for the photo.
    const TargetPenalty charged =
        TargetObsPenalty(chargedObservations(fx.db(), 1, 4, false, gintPenalty).targets, gintPenalty, 0);
    EXPECT_EQ(charged.total, 100 + 30 + 20);

    struct Case {
        const TargetReportKind* kind;
        int penalty;
    } cases[] = {{&waypointTargets(), charged.turningPoints},
                 {&canvasTargets(), charged.canvas},
                 {&photoTargets(), charged.photos}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->target.toStdString());
        TargetRows rows = rowsOf(*c.kind, fx.db());
        rows.rows.MoveLast();
        EXPECT_EQ(rows.rows.text("Competitor"), QString("Dahl Dag (not flown)"));
        EXPECT_EQ(rows.rows.value("PenTot").toInt(), c.penalty);
        // Points alone would not put him here: his 100 at the waypoints is less than Adams's 150,
        // yet he is placed fourth, behind all who flew.
        EXPECT_EQ(rows.rows.value("Pos").toInt(), 4);
        ObservationCaptions cap = captions();
        cap.navTestNr = 1;
        const Report rpt = rptTargetReport(*c.kind, rows, cap);
        // The mark makes the name longer, so this checks that it still fits its column.
        EXPECT_EQ(cutTexts(rpt), "");
        EXPECT_TRUE(rpt.layout().pageText(0).contains("Route Alpha, test 1"));
    }

    std::vector<SummaryTest> tests = summaryTests(preparedNavTests(), 1, 0);
    MemRecordset rows;
    ASSERT_TRUE(buildObservationSummary(tests, readObservationRows(fx.db(), gintPenalty), gintPenalty, rows));
    DataSort(rows, "Place");
    // His total of 150 is below Adams's 230, but the summary too ranks him behind those who flew.
    EXPECT_EQ(lines(rows, "PenWpT", 1),
              (L{"1|Berg Bo|0|0", "2|Carlsson Carl|50|50", "3|Adams Anna|150|230",
                 "4|Dahl Dag (not flown)|100|150"}));
    ObservationCaptions cap = captions();
    const Report summary = rptResObsSummary(rows, tests, cap);
    EXPECT_EQ(cutTexts(summary), "");

    // Test 2 on the same route, flown by all four: the mark names test 1.
    fx.addNavTest(2, 1, QDate(2024, 6, 2));
    for (int comp = 1; comp <= 4; ++comp) {
        fx.addStartListEntry(2, comp, comp, QTime(10, 0));
        // The track line makes test 2 count as flown for all four, which leaves test 1 as the one
        // the mark has to name.
        fx.addTrackLine(2, comp, QDateTime(QDate(2024, 6, 2), QTime(10, 0), Qt::UTC), 5);
        fx.addObservation(2, comp, "w", 2, "c");
    }
    tests = summaryTests(preparedNavTests(), 1, 2);
    ASSERT_EQ(tests.size(), 2u);
    ASSERT_TRUE(buildObservationSummary(tests, readObservationRows(fx.db(), gintPenalty), gintPenalty, rows));
    DataSort(rows, "Place");
    rows.MoveLast();
    EXPECT_EQ(rows.text("Competitor"), QString("Dahl Dag (test 1 not flown)"));
    const Report two = rptResObsSummary(rows, tests, cap);
    EXPECT_EQ(cutTexts(two), "");
    const QString page = two.layout().pageText(0);
    // Both tests use route Alpha, so the headings can be told apart by test number alone.
    EXPECT_TRUE(page.contains("Route Alpha, test 1     Route Alpha, test 2")) << page.toStdString();
    EXPECT_TRUE(page.contains("Test 1\nTest 2")) << page.toStdString();
}
