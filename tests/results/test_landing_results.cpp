/*
 * Checks landing results from stored landings to the printed page: the ranking list, the team
 * ranking made from it, the detail sheet of one competitor and their reports. A CompetitionFixture
 * supplies the data, buildLandingList and buildLandingSheet turn landings into recordsets using
 * the allowances in the global gintPenalty, and the rpt functions lay these out as pages. Small
 * helpers flatten a row into one line joined by bars, so an expected row can be written as plain
 * text. They move the recordset's cursor, so a test that reads fields afterwards has to position
 * it again.
 */
#include "support/LocaleText.h"
#include "results/LandingResults.h"
#include "common/Locale.h"
#include "database/Globals.h"
#include "support/CompetitionFixture.h"
#include "support/ReportFixture.h"
#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

// Null becomes a dash while an empty text stays empty, so expected lines can tell a field without
// a value from a blank one.
QString cell(RowSet& rs, const QString& field)
{
    const QVariant v = rs.value(field);
    return IsNull(v) ? QStringLiteral("-") : v.toString();
}

// "Pos|Competitor|Country|PenL1..PenL4|PenTot" of every row.
std::vector<std::string> listLines(MemRecordset& rs)
{
    std::vector<std::string> out;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        QStringList parts;
        for (const char* f : {"Pos", "Competitor", "Country", "PenL1", "PenL2", "PenL3", "PenL4", "PenTot"})
            parts << cell(rs, f);
        out.push_back(parts.join('|').toStdString());
    }
    return out;
}

// One sheet row: "Group|SubCat|Box|Dist|L1|L2|L3|L4|PenLanding".
std::string sheetRow(MemRecordset& rs, int row)
{
    // Rows count from 1: row 1 takes no step and row 27 takes 26. The end is not checked, so row
    // must not exceed RecordCount.
    rs.MoveFirst();
    for (int i = 1; i < row; ++i)
        rs.MoveNext();
    QStringList parts;
    for (const char* f : {"Group", "SubCat", "Box", "Dist", "PenLanding 1", "PenLanding 2", "PenLanding 3",
                          "PenLanding 4", "PenLanding"})
        parts << cell(rs, f);
    return parts.join('|').toStdString();
}

// Makes a landing in memory, without the database. An empty box means that none was recorded, and
// the distance is empty unless given.
LandingRow landing(int k, std::optional<int> box, std::optional<int16_t> dist = {}, std::vector<int> flags = {})
{
    LandingRow r;
    r.landing = int16_t(k);
    r.box = box;
    r.landingDist = dist;
    // Every flag gets a definite 0 before the listed ones are set to 1. The numbers in flags are
    // indexes into r.flags, for example NoseWheel.
    for (auto& f : r.flags)
        f = 0;
    for (int f : flags)
        r.flags[size_t(f)] = 1;
    return r;
}

using L = std::vector<std::string>;

} // namespace

TEST(LandingResults, FactorTexts)
{
    // Point and comma both work as decimal sign and leading blanks are skipped. A text that begins
    // with a number gives that number, as "2 x" gives 2, and one without a number gives 0.
    struct Case {
        const char* text;
        float factor;
    } cases[] = {{"1", 1}, {"0.5", 0.5f}, {"0,5", 0.5f}, {" 0.3", 0.3f}, {"x", 0}, {"", 0}, {"2 x", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(landingFactor(c.text), c.factor);
    }
}

TEST(LandingResults, AcceptanceList)
{
    CompetitionFixture fx;
    fx.buildResultsScenario();
    MemRecordset list;
    ASSERT_TRUE(buildLandingList(fx.db(), {1.0f, {}}, gintPenalty, list));
    // Lowest total first: 125 + 120 + 0 + 55 = 300 for Dahl Dag, up to 625 for Adams Anna. Berg Bo
    // did not start and gets the maximum for each landing, 400 + 200 + 200 + 400 = 1200. The extra
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(listLines(list), (L{"1|Dahl Dag|NOR/1|125|120|0|55|300", "2|Carlsson Carl|SWE/1|0|150|135|125|410",
                                  "3|Ek Eva|NOR/1|250|150|90|10|500", "4|Adams Anna|SWE/1|120|200|90|215|625",
                                  "DNS|Berg Bo|SWE/1|400|200|200|400|1200"}));
    ASSERT_TRUE(buildLandingList(fx.db(), {0.5f, {}}, gintPenalty, list));
    // The factor applies to the total alone. The landing columns keep their full penalties, so 120
    // + 200 + 90 + 215 = 625 becomes 312.5.
    EXPECT_EQ(listLines(list), (L{"1|Dahl Dag|NOR/1|125|120|0|55|150", "2|Carlsson Carl|SWE/1|0|150|135|125|205",
                                  "3|Ek Eva|NOR/1|250|150|90|10|250", "4|Adams Anna|SWE/1|120|200|90|215|312.5",
                                  "DNS|Berg Bo|SWE/1|400|200|200|400|600"}));
    // A typed 0.3 gives the rounded product, not float noise.
    ASSERT_TRUE(buildLandingList(fx.db(), {landingFactor("0.3"), {}}, gintPenalty, list));
    ASSERT_TRUE(list.Find("Competitor", "Adams Anna", true));
    // 625 times 0.3 is 187.5, but the nearest float to 0.3 lies slightly above it, so an unrounded
    // product in double would not compare equal.
    EXPECT_EQ(list.value("PenTot").toDouble(), 187.5);

    // Teams of 2 and 3 from the list at factor 1.
    ASSERT_TRUE(buildLandingList(fx.db(), {1.0f, {}}, gintPenalty, list));
    MemRecordset teams;
    // The list was rebuilt just before because it still held the totals at factor 0.3, and the
    // team sums are made from these totals.
    ASSERT_TRUE(RankTeams(list, 2, landingTeamRule(), teams));
    LandingListCaptions caps;
    caps.competition = "Results Cup";
    caps.trophy = "Landing Cup";
    const Report textReport = rptResLandingTeam(teams, caps);
    EXPECT_EQ(cutTexts(textReport), "");   // every text whole
    const QString text = textReport.layout().pageText(0);
    EXPECT_TRUE(text.contains("Landing Team Results")) << text.toStdString();
    // The captions were given no factor, and the text then shows 1. That agrees with the factor
    // the list was built with.
    EXPECT_TRUE(text.contains("Landing factor 1 has been applied on 'Competitor total penalty' and 'Team penalty'."));
    EXPECT_TRUE(text.contains("1\nDahl Dag\nNOR/1\n125\n120\n0\n55\n300\n")) << text.toStdString();
    // The team sum stands on the row of the last member: 300 + 500 = 800 here and 410 + 625 = 1035
    // for SWE/1. Berg Bo, third of that club, is left out of a team of two.
    EXPECT_TRUE(text.contains("Ek Eva\nNOR/1\n250\n150\n90\n10\n500\n800\n"));
    EXPECT_TRUE(text.contains("2\nCarlsson Carl\nSWE/1"));
    EXPECT_TRUE(text.contains("Adams Anna\nSWE/1\n120\n200\n90\n215\n625\n1035\n"));
    EXPECT_FALSE(text.contains("Berg Bo"));
    ASSERT_TRUE(RankTeams(list, 3, landingTeamRule(), teams));
    const Report threeReport = rptResLandingTeam(teams, caps);
    EXPECT_EQ(cutTexts(threeReport), "");   // every text whole
    const QString three = threeReport.layout().pageText(0);
    // With three to a team, Berg Bo counts with the full 1200: 410 + 625 + 1200 = 2235. NOR/1 has
    // only two competitors and so forms no team.
    EXPECT_TRUE(three.contains("Berg Bo\nSWE/1\n400\n200\n200\n400\n1200\n2235\n")) << three.toStdString();
    EXPECT_FALSE(three.contains("NOR/1"));
}

TEST(LandingResults, ListRankingWithDidNotStart)
{
    // Totals 300, 1200 (did not start) and 1200: places 1, "DNS", 2.
    CompetitionFixture fx;
    fx.addCompetitor(1, "Ann", "Able");
    fx.addCompetitor(2, "Bob", "Bell");
    fx.addCompetitor(3, "Cid", "Cole");
    fx.addLanding(1, 1, 4);
    fx.addLanding(1, 2, 7);
    fx.addLanding(1, 4, 3, 11);
    // Box 99 marks a landing as not started, here on all four landings.
    for (int k = 1; k <= 4; ++k)
        fx.addLanding(2, k, 99);
    // Cole: same 1200 without did-not-start: 400 (outside) + 200 + 200 + 400.
    fx.addLanding(3, 1, 2, QVariant(), {"OutsideStrip", "NoseWheel"});
    fx.addLanding(3, 2, 2, QVariant(), {"OutsideStrip"});
    fx.addLanding(3, 3, 2, QVariant(), {"OutsideStrip"});
    fx.addLanding(3, 4, 2, QVariant(), {"OutsideStrip", "NoseWheel"});
    MemRecordset list;
    ASSERT_TRUE(buildLandingList(fx.db(), {1.0f, {}}, gintPenalty, list));
    // Able's missing landing 3 shows a dash and adds nothing: 125 + 120 + 55 = 300. Cole's first
    // landing reaches the limit, as 300 for OutsideStrip and 200 for NoseWheel make 500, cut to
    // 400. Bell's row uses up no place number, so Cole is 2 and not 3.
    EXPECT_EQ(listLines(list), (L{"1|Able Ann|SWE|125|120|-|55|300", "DNS|Bell Bob|SWE|400|200|200|400|1200",
                                  "2|Cole Cid|SWE|400|200|200|400|1200"}));
}

TEST(LandingResults, ListMends)
{
    CompetitionFixture fx;
    // Without landing 1: named, not did-not-start, placed.
    fx.addCompetitor(1, "Ann", "Able", "DEN");
    fx.addLanding(1, 2, 0);
    // Box 99 on this one landing costs its maximum of 200 without marking the whole competitor as
    // did not start. With 150 for landing 2 the total is 350.
    fx.addLanding(1, 3, 99);
    // Not in competition: not listed.
    fx.addCompetitor(2, "Bob", "Bell", "DEN", QString(), 90, {{"InComp", false}});
    // This landing is valid in itself, so only the InComp value keeps Bell off the list.
    fx.addLanding(2, 1, 0);
    MemRecordset list;
    ASSERT_TRUE(buildLandingList(fx.db(), {1.0f, {}}, gintPenalty, list));
    EXPECT_EQ(listLines(list), (L{"1|Able Ann|DEN|-|150|200|-|350"}));
    // listLines has run past the last row, so there is no current row to read until the cursor
    // goes back.
    list.MoveFirst();
    EXPECT_FALSE(isTrue(list.value("DNS")));

    // Box B without a distance ends the list with 94.
    fx.addCompetitor(3, "Cid", "Cole");
    fx.addLanding(3, 1, 1);
    try {
        buildLandingList(fx.db(), {1.0f, {}}, gintPenalty, list);
        // Reached only if the build returns normally, so a list that accepts the missing distance
        // fails the test.
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 94);
    }
}

TEST(LandingResults, ListWithoutLandings)
{
    CompetitionFixture fx;
    fx.addCompetitor(1, "Ann", "Able");
    MemRecordset list;
    Diagnostics diag;
    EXPECT_FALSE(buildLandingList(fx.db(), {1.0f, {}}, gintPenalty, list, &diag));
    // An assert and not an expect, because the lines below index diag[0].
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_EQ(diag[0].text, "No landing records in database.");
    EXPECT_EQ(diag[0].title, "Missing Data");
    EXPECT_EQ(diag[0].icon, MsgIcon::Critical);
}

TEST(LandingResults, AcceptanceSheet)
{
    CompetitionFixture fx;
    fx.buildResultsScenario();
    // Competitor 1 is Adams Anna, so the sheet has to agree with the ranking list: 120, 200, 90
    // and 215, and a total of 312.5 at factor 0.5.
    LandingSheet sheet = buildLandingSheet(readLandings(fx.db(), 1), 0.5f, gintPenalty);
    // A reference into the sheet, not a copy, so sheetRow moves the cursor of the very recordset
    // that the report is made from later.
    MemRecordset& rs = sheet.rows;
    EXPECT_EQ(rs.RecordCount(), 27);
    EXPECT_EQ(sheetRow(rs, 2), "|Landing 1|Box: B|-12 m|120|-|-|-|-");
    // On the zero line the distance is an empty text, for box E in the next row it is a single
    // blank, and the columns of the other landings are null.
    EXPECT_EQ(sheetRow(rs, 3), "|Landing 2|Zero line ||-|0|-|-|-");
    EXPECT_EQ(sheetRow(rs, 4), "|Landing 3|Box: E| |-|-|90|-|-");
    EXPECT_EQ(sheetRow(rs, 5), "|Landing 4|Box: C|+3 m|-|-|-|15|-");
    EXPECT_EQ(sheetRow(rs, 7), "|Nosewheel not off the ground|-|-|0|200|0|0|-");
    EXPECT_EQ(sheetRow(rs, 13), "|Landing with locked wheels|-|-|0|0|0|200|-");
    // A 0 means that the item applies to the landing but was not charged, a dash that it does not
    // apply. Power counts for landings 2 and 3, flaps for 3 alone, and the touching item for 4
    // alone.
    EXPECT_EQ(sheetRow(rs, 19), "|Non permitted use of power (in the air)|-|-|-|0|0|-|-");
    EXPECT_EQ(sheetRow(rs, 20), "|Non permitted use of flaps or spoilers|-|-|-|-|0|-|-");
    EXPECT_EQ(sheetRow(rs, 21), "|Touching, destroying  or 'creeping'|-|-|-|-|-|0|-");
    EXPECT_EQ(sheetRow(rs, 23), "Sub total:||-|-|120|400|90|215|-");
    // The limit comes before the factor: landing 2 goes from 400 to 200 and then to 100. With the
    // factor first, 400 would become 200 and the limit would change nothing.
    EXPECT_EQ(sheetRow(rs, 24), "Max penalty applied :||-|-|120|200|90|215|-");
    EXPECT_EQ(sheetRow(rs, 25), "Landing factor:||-|-|0.5|0.5|0.5|0.5|-");
    EXPECT_EQ(sheetRow(rs, 26), "Penalty each landing:||-|-|60|100|45|107.5|-");
    // The total adds up the landings after the factor: 60 + 100 + 45 + 107.5 = 312.5.
    EXPECT_EQ(sheetRow(rs, 27), "Total Penalty:||-|-|-|-|-|-|312.5");
    EXPECT_EQ(sheet.total, 312.5);

    // The report's page, and the same page through its PDF.
    const Report rpt = rptResLandingDetails(sheet, {"Results Cup", "Adams Anna", "SE-T01"});
    EXPECT_EQ(cutTexts(rpt), "");   // every text whole
    const QString page = rpt.layout().pageText(0);
    // The expected texts are written with a decimal point and pass through localNumbers, because
    // the page shows numbers in the user's locale.
    for (const char* text : {"Detailed Landing Penalties", "Results Cup", "Name:  Adams Anna", "Aircraft Reg:  SE-T01",
                             "Landing 1\nLanding 2\nLanding 3\nLanding 4", "Box: B\n-12 m\n120",
                             "Total Penalty:\n312.5", "Penalty each landing:\n60\n100\n45\n107.5"})
        EXPECT_TRUE(page.contains(orvane::testsupport::localNumbers(QString::fromUtf8(text)))) << text << "\n" << page.toStdString();
    // The folder and the PDF in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    ASSERT_TRUE(writeReportPdf(rpt, pdf));
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains("Detailed Landing Penalties"));
    EXPECT_TRUE(printed.contains(orvane::testsupport::localDecimal("312.5")));
    EXPECT_TRUE(printed.contains("-12 m"));
}

TEST(LandingResults, SheetCases)
{
    // Nothing here reads fx by name. It is present for the allowances that buildLandingSheet
    // receives through gintPenalty.
    CompetitionFixture fx; // the default allowances
    struct Case {
        const char* what;
        std::vector<LandingRow> rows;
        float factor;
        // Only the rows that matter to a case are listed. Landing k stands in row k + 1, so row 2
        // stays blank when landing 1 is absent.
        std::vector<std::pair<int, std::string>> expected; // row, line
        double total;
    };
    // In the first case the box costs 400 and NoseWheel 200, so the sub total is 600 and the limit
    // brings it back to 400. In the last, landing type 5 adds nothing and only the 125 of landing
    // 1 remains.
    const Case cases[] = {
        {"did not start: box penalty the maximum, flags added to the sub total, penalty the maximum",
         {landing(1, 99, {}, {NoseWheel})},
         1,
         {{2, "|Landing 1|DNS| |400|-|-|-|-"}, {23, "Sub total:||-|-|600|-|-|-|-"}, {24, "Max penalty applied :||-|-|400|-|-|-|-"}},
         400},
        {"only landings 2 and 3",
         {landing(2, 0), landing(3, 4)},
         1,
         {{2, "||-|-|-|-|-|-|-"}, {3, "|Landing 2|Box: A| |-|150|-|-|-"}, {4, "|Landing 3|Box: D| |-|-|75|-|-"},
          {26, "Penalty each landing:||-|-|-|150|75|-|-"}},
         225},
        {"an empty box: the caption alone, the sum of the items",
         {landing(1, std::nullopt, {}, {OutsideStrip})},
         1,
         {{2, "|Landing 1|||-|-|-|-|-"}, {23, "Sub total:||-|-|300|-|-|-|-"}},
         300},
        {"a sum equal to the maximum",
         {landing(2, 2, {}, {NoseWheel})},
         1,
         {{24, "Max penalty applied :||-|-|-|200|-|-|-"}},
         200},
        {"factor 0 from a text without a number", {landing(1, 0)}, 0, {{26, "Penalty each landing:||-|-|0|-|-|-|-"}}, 0},
        {"a landing type outside 1 to 4 is passed over", {landing(5, 0), landing(1, 4)}, 1, {}, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LandingSheet sheet = buildLandingSheet(c.rows, c.factor, gintPenalty);
        for (const auto& [row, line] : c.expected)
            EXPECT_EQ(sheetRow(sheet.rows, row), line) << "row " << row;
        EXPECT_EQ(sheet.total, c.total);
    }
}

TEST(LandingResults, SummaryReportCaptions)
{
    CompetitionFixture fx;
    fx.buildResultsScenario();
    MemRecordset list;
    ASSERT_TRUE(buildLandingList(fx.db(), {0.5f, {}}, gintPenalty, list));
    LandingListCaptions caps;
    caps.competition = "Results Cup";
    caps.trophy = "Landing Cup";
    // This value feeds only the caption. The totals already carry the factor given to
    // buildLandingList, so the two must be set alike.
    caps.factor = 0.5f;
    caps.preliminary = true;
    const Report pageReport = rptResLandingSummary(list, caps);
    EXPECT_EQ(cutTexts(pageReport), "");   // every text whole
    const QString page = pageReport.layout().pageText(0);
    for (const char* text : {"Results Cup", "Preliminary and subject to protest", "Landing Results", "Landing Cup",
                             "Landing factor 0.5 has been applied on 'Total penalty'", "Place\n Name\nCountry/Club",
                             "1\nDahl Dag\nNOR/1\n125\n120\n0\n55\n150", "DNS\nBerg Bo\nSWE/1\n400\n200\n200\n400\n600"})
        EXPECT_TRUE(page.contains(orvane::testsupport::localNumbers(QString::fromUtf8(text)))) << text << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains("Results with *"));

    // The locale is shared by the whole program, so it is set just for this page. The report is
    // built and its text read before the reset, and later tests get their usual number format
    // back.
    setUserLocale(QLocale(QLocale::German, QLocale::Germany));
    const Report germanReport = rptResLandingSummary(list, caps);
    EXPECT_EQ(cutTexts(germanReport), "");   // every text whole
    const QString german = germanReport.layout().pageText(0);
    resetUserLocale();
    EXPECT_TRUE(german.contains("Landing factor 0,5 has been applied")) << german.toStdString();
}
