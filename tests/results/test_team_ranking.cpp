/*
 * Checks how a ranked individual list is turned into a team list. A test lists its members,
 * individual ranks them with RankByPenalty, RankTeams groups them by Country and writes separator
 * and member rows into a second set, and lines prints that set as text to compare. Most tests go
 * through rank, which runs these steps in that order; the last one calls RankTeams itself because
 * it needs a rule of its own.
 */
#include "results/TeamRanking.h"
#include "results/ResultRows.h"
#include <gtest/gtest.h>

using namespace orvane;

namespace {

// The texts are plain pointers, so whatever they point to has to live until individual has copied
// it into the set.
struct Ind {
    const char* name;
    const char* country;
    QVariant total;
};

// A landing results list: ranked by RankByPenalty as the list leaves it.
MemRecordset individual(const std::vector<Ind>& rows, bool highestFirst = false)
{
    using T = MemRecordset::FieldType;
    MemRecordset rs;
    rs.AppendField("Pos", T::Text, 3);
    rs.AppendField("Competitor", T::Text, 42);
    rs.AppendField("Country", T::Text, 10);
    // PenL1 to PenL4 get the same 1, 2, 3, 4 in each row and do not add up to PenTot, so a team
    // sum taken from them would show at once.
    for (const char* f : {"PenL1", "PenL2", "PenL3", "PenL4", "PenTot"})
        rs.AppendField(f, T::Double);
    for (const Ind& r : rows)
        rs.AddRow({QVariant(), QString::fromUtf8(r.name), QString::fromUtf8(r.country), 1, 2, 3, 4, r.total});
    RankByPenalty(rs, "PenTot", highestFirst);
    return rs;
}

// Leaves the other settings at their defaults, which the tests show to be lowest total first, a
// slash needed in Country, and case telling two teams apart.
TeamRule landingRule()
{
    TeamRule rule;
    rule.memberColumns = {"Competitor", "PenL1", "PenL2", "PenL3", "PenL4", "PenTot"};
    return rule;
}

QString cell(const QVariant& v) { return IsNull(v) ? QStringLiteral("-") : v.toString(); }

// One line per team row: "Pos|Country|Competitor|PenTot|PenTeamSort|PenTeamTot";
// a separator row prints as "--- sort".
std::vector<std::string> lines(MemRecordset& teams)
{
    std::vector<std::string> out;
    for (teams.MoveFirst(); !teams.isEOF(); teams.MoveNext()) {
        // A separator row has a null Competitor, and that is how it is told from a member row.
        if (IsNull(teams.value("Competitor"))) {
            out.push_back("--- " + cell(teams.value("PenTeamSort")).toStdString());
            continue;
        }
        out.push_back(QStringList{cell(teams.value("Pos")), teams.text("Country"), teams.text("Competitor"),
                                  cell(teams.value("PenTot")), cell(teams.value("PenTeamSort")),
                                  cell(teams.value("PenTeamTot"))}
                          .join('|')
                          .toStdString());
    }
    return out;
}

std::vector<std::string> rank(const std::vector<Ind>& rows, double size, Diagnostics* diag = nullptr,
                              bool* formed = nullptr)
{
    MemRecordset in = individual(rows);
    MemRecordset teams;
    const bool ok = RankTeams(in, size, landingRule(), teams, diag);
    if (formed)
        *formed = ok;
    // Read even when no team was formed: the test for the warning expects an empty list then.
    return lines(teams);
}

using L = std::vector<std::string>;

} // namespace

// SWE/1 counts 10, 20 and 30 and drops 40, which gives 60; SWE/2 gives 18 and goes first. NOR/1
// has too few members and DEN has no slash. PenTeamSort stands on all rows of a team, PenTeamTot
// on its last member alone.
TEST(RankTeams, FormsTeamsOfTheirBestMembers)
{
    // Team size 3: SWE/1 with 4 members, SWE/2 with 3, NOR/1 with 2, DEN with 5.
    const L got = rank({{"S1a", "SWE/1", 40},
                        {"S1b", "SWE/1", 10},
                        {"S1c", "SWE/1", 30},
                        {"S1d", "SWE/1", 20},
                        {"S2a", "SWE/2", 5},
                        {"S2b", "SWE/2", 6},
                        {"S2c", "SWE/2", 7},
                        {"N1", "NOR/1", 1},
                        {"N2", "NOR/1", 2},
                        {"D1", "DEN", 1},
                        {"D2", "DEN", 1},
                        {"D3", "DEN", 1},
                        {"D4", "DEN", 1},
                        {"D5", "DEN", 1}},
                       3);
    EXPECT_EQ(got, (L{"--- 18", "1|SWE/2|S2a|5|18|-", "-|SWE/2|S2b|6|18|-", "-|SWE/2|S2c|7|18|18", "--- 60",
                      "2|SWE/1|S1b|10|60|-", "-|SWE/1|S1d|20|60|-", "-|SWE/1|S1c|30|60|60"}));
}

TEST(RankTeams, AcceptanceLandingTeams)
{
    const std::vector<Ind> list = {{"A", "SWE/1", 625}, {"B", "SWE/1", 1200}, {"C", "SWE/1", 410},
                                   {"D", "NOR/1", 300}, {"E", "NOR/1", 500}};
    // SWE/1 counts 410 and 625 and drops 1200, so 1035 loses to the 800 of NOR/1. With size 3
    // below, NOR/1 has too few members and SWE/1 counts all three: 2235.
    EXPECT_EQ(rank(list, 2), (L{"--- 800", "1|NOR/1|D|300|800|-", "-|NOR/1|E|500|800|800", "--- 1035",
                                "2|SWE/1|C|410|1035|-", "-|SWE/1|A|625|1035|1035"}));
    EXPECT_EQ(rank(list, 3), (L{"--- 2235", "1|SWE/1|C|410|2235|-", "-|SWE/1|A|625|2235|-",
                                "-|SWE/1|B|1200|2235|2235"}));
}

TEST(RankTeams, EdgeCases)
{
    struct Case {
        const char* what;
        std::vector<Ind> rows;
        double size;
        L expected;
    };
    // Two teams of 300 get places 1 and 2, not a shared one as two competitors would. A team with
    // enough rows but too few totals keeps its rows, with null sort, place and sum.
    const Case cases[] = {
        {"equal member totals: the name first in the list counts and carries the team total",
         {{"Bo", "SWE/1", 100}, {"Al", "SWE/1", 100}, {"Cy", "SWE/1", 100}},
         2,
         {"--- 200", "1|SWE/1|Al|100|200|-", "-|SWE/1|Bo|100|200|200"}},
        {"tied team sums: Country order, each its own separator and number",
         {{"S1", "SWE/1", 100}, {"S2", "SWE/1", 200}, {"N1", "NOR/1", 150}, {"N2", "NOR/1", 150}},
         2,
         {"--- 300", "1|NOR/1|N1|150|300|-", "-|NOR/1|N2|150|300|300", "--- 300", "2|SWE/1|S1|100|300|-",
          "-|SWE/1|S2|200|300|300"}},
        {"a trailing blank does not split a team",
         {{"A", "SWE/1 ", 10}, {"B", "SWE/1", 20}},
         2,
         {"--- 30", "1|SWE/1 |A|10|30|-", "-|SWE/1|B|20|30|30"}},
        {"texts differing in case are two teams",
         {{"A", "SWE/1", 10}, {"B", "swe/1", 20}, {"C", "SWE/1", 30}, {"D", "swe/1", 40}},
         2,
         {"--- 40", "1|SWE/1|A|10|40|-", "-|SWE/1|C|30|40|40", "--- 60", "2|swe/1|B|20|60|-",
          "-|swe/1|D|40|60|60"}},
        {"size 1: every text with a slash is a team of its best member",
         {{"A", "SWE/1", 10}, {"B", "SWE/1", 5}, {"C", "DEN", 1}, {"D", "NOR/1", 7}},
         1,
         {"--- 5", "1|SWE/1|B|5|5|5", "--- 7", "2|NOR/1|D|7|7|7"}},
        {"a row without a total counts for no team; such a team is listed last without a place",
         {{"A", "SWE/1", 10}, {"B", "SWE/1", QVariant()}, {"C", "NOR/1", 50}, {"D", "NOR/1", 60}},
         2,
         {"--- 110", "1|NOR/1|C|50|110|-", "-|NOR/1|D|60|110|110", "---", "-|SWE/1|A|10|-|-",
          "-|SWE/1|B|-|-|-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        L expected = c.expected;
        // The table writes the separator of a team without a sum as "---"; lines prints its null
        // sort value as "--- -".
        for (std::string& s : expected)
            if (s == "---")
                s = "--- -";
        EXPECT_EQ(rank(c.rows, c.size), expected);
    }
}

TEST(RankTeams, SumsAreRoundedAndLongNamesKeptWhole)
{
    const QString longName = QString(61, QChar('x'));
    // Ind keeps only the pointer from c_str, so this string has to outlive the rows.
    const std::string name = longName.toStdString();
    std::vector<Ind> rows = {{name.c_str(), "SWE/1", 0.1}, {"B", "SWE/1", 0.2}, {"C", "SWE/1", 187.500007450581}};
    // 0.1 + 0.2 + 187.500007450581 is rounded to 187.8 for the team, while the member's own total
    // keeps its digits. The name has 61 characters, more than the 42 its field is declared with.
    EXPECT_EQ(rank(rows, 3), (L{"--- 187.8", "1|SWE/1|" + name + "|0.1|187.8|-", "-|SWE/1|B|0.2|187.8|-",
                                "-|SWE/1|C|187.500007450581|187.8|187.8"}));
}

TEST(RankTeams, NoTeamGivesTheWarningAndNoRows)
{
    const std::vector<Ind> rows = {{"A", "SWE/1", 10}, {"B", "SWE/1", 20}, {"C", "DEN", 30}};
    // SWE/1 has two members, too few for 3 and for 2.5; sizes of zero and below are refused with
    // the same warning.
    for (double size : {3.0, 2.5, 0.0, -2.0}) {
        SCOPED_TRACE(size);
        Diagnostics diag;
        // Starts as true so that the check below proves RankTeams returned false.
        bool formed = true;
        EXPECT_TRUE(rank(rows, size, &diag, &formed).empty());
        EXPECT_FALSE(formed);
        ASSERT_EQ(diag.size(), 1u);
        EXPECT_EQ(diag[0].title, "Orvane Landing team report.");
        EXPECT_EQ(diag[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(diag[0].text, "There is no team with " + numberText(size) +
                                    " competitors.\nThe request for a team report will be aborted.");
    }
    EXPECT_EQ(teamSizeText("3"), 3);
    EXPECT_EQ(teamSizeText("2.5"), 2.5);
    // Text that is no number gives size 0, which the loop above shows to end in the warning.
    EXPECT_EQ(teamSizeText("x"), 0);
}

TEST(RankTeams, HighestFirstAndCaseInsensitiveByRule)
{
    // The list is ranked highest first to match the rule set below; 90 + 80 then puts Team/x
    // before the 150 of Other/1. Both spellings of the team stay as written in their rows.
    MemRecordset in =
        individual({{"A", "Team/x", 90}, {"B", "team/X", 80}, {"C", "Other/1", 100}, {"D", "Other/1", 50}}, true);
    TeamRule rule = landingRule();
    rule.lowestFirst = false;
    rule.countryCase = Qt::CaseInsensitive;
    rule.needsSlash = false;
    MemRecordset teams;
    ASSERT_TRUE(RankTeams(in, 2, rule, teams));
    EXPECT_EQ(lines(teams), (L{"--- 170", "1|Team/x|A|90|170|-", "-|team/X|B|80|170|170", "--- 150",
                               "2|Other/1|C|100|150|-", "-|Other/1|D|50|150|150"}));
}
