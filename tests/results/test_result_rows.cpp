/*
 * Checks how a results list gets its places, and the helpers that filter, total and mark such
 * lists. The ranking tests build a list in memory, let RankByPenalty sort it and fill Pos in
 * place, and read it back as strings that show order and place together. The other tests call
 * their helper directly with small tables of cases. Each test builds its own data, so none needs
 * another to have run first.
 */
#include "results/ResultRows.h"
#include "database/Penalty.h"
#include "platform/Report.h"
#include <gtest/gtest.h>

using namespace orvane;

namespace {

using Row = std::pair<const char*, QVariant>; // Competitor, PenTot

// CompNr runs from 1 in the order the rows are given, so a test can tell two rows of the same name
// apart after sorting. Pos starts null and is left for RankByPenalty to fill.
MemRecordset resultRows(const std::vector<Row>& rows, MemRecordset::FieldType posType = MemRecordset::FieldType::Integer)
{
    MemRecordset rs;
    rs.AppendField("Pos", posType, posType == MemRecordset::FieldType::Text ? 3 : 0);
    rs.AppendField("CompNr", MemRecordset::FieldType::Integer);
    rs.AppendField("Competitor", MemRecordset::FieldType::Text, 60);
    rs.AppendField("PenTot", MemRecordset::FieldType::Integer);
    int nr = 0;
    for (const Row& r : rows)
        rs.AddRow({QVariant(), ++nr, QString::fromUtf8(r.first), r.second});
    return rs;
}

// "Competitor:Pos" of every row in the set's order; an empty place as "-".
std::vector<std::string> listed(MemRecordset& rs)
{
    std::vector<std::string> out;
    // The walk ends past the last row, so a caller that wants a current row afterwards has to move
    // the set first.
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        const QVariant pos = rs.value("Pos");
        out.push_back(rs.text("Competitor").toStdString() + ":" + (IsNull(pos) ? "-" : pos.toString().toStdString()));
    }
    return out;
}

const QVariant none; // not evaluated

} // namespace

// A place is one more than the number of rows with a better total: 90, 150, 150, 200 gives 1, 2,
// 2, 4. A null total gets no place, while 0 is a total like any other and ranks first here.
TEST(RankByPenalty, Places)
{
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a tie takes one place and the next skips",
         {{"A", 150}, {"B", 150}, {"C", 200}, {"D", 90}},
         {"D:1", "A:2", "B:2", "C:4"}},
        {"10, 10, 20, 20", {{"W", 20}, {"X", 10}, {"Y", 20}, {"Z", 10}}, {"X:1", "Z:1", "W:3", "Y:3"}},
        {"equal totals in name order, without regard to case",
         {{"berg Ola", 100}, {"Adams Eva", 100}, {"Berg Anna", 100}},
         {"Adams Eva:1", "Berg Anna:1", "berg Ola:1"}},
        {"one row", {{"Solo", 700}}, {"Solo:1"}},
        {"the ranking trap: an untracked competitor with less",
         {{"X", 1047}, {"Y", 500}, {"Third", 1047}},
         {"Y:1", "Third:2", "X:2"}},
        {"not evaluated rows last, by name, equal names in the order added, no place",
         {{"Zed", none}, {"Berg", 300}, {"Adam", none}, {"Zed", none}, {"Cole", 100}},
         {"Cole:1", "Berg:2", "Adam:-", "Zed:-", "Zed:-"}},
        {"no total at all", {{"B", none}, {"A", none}}, {"A:-", "B:-"}},
        {"0 is a total", {{"B", 0}, {"A", none}, {"C", 0}}, {"B:1", "C:1", "A:-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemRecordset rs = resultRows(c.rows);
        RankByPenalty(rs);
        // Read before listed, which moves the set to its end: ranking has to leave it on the first
        // row.
        EXPECT_EQ(rs.AbsolutePosition(), 1);
        EXPECT_EQ(listed(rs), c.expected);
    }

    // The not-evaluated rows keep their added order among equal names.
    MemRecordset rs = resultRows({{"Zed", none}, {"Zed", none}});
    // Both rows print as "Zed:-", so listed can not tell them apart; the CompNr of the first row
    // can.
    RankByPenalty(rs);
    rs.MoveFirst();
    EXPECT_EQ(rs.value("CompNr").toInt(), 1);
}

TEST(RankByPenalty, EmptySetTextPlacesAndHighestFirst)
{
    MemRecordset empty = resultRows({});
    RankByPenalty(empty);
    EXPECT_EQ(empty.RecordCount(), 0);

    // A three-character place text, as the landing and pentathlon lists have.
    MemRecordset text = resultRows({{"A", 5}, {"B", 5}}, MemRecordset::FieldType::Text);
    RankByPenalty(text);
    EXPECT_EQ(listed(text), (std::vector<std::string>{"A:1", "B:1"}));

    // Points lists rank the highest first; rows without points still come last.
    MemRecordset points = resultRows({{"A", 700}, {"B", none}, {"C", 900}, {"D", 700}});
    // Only the order of the totals turns round: 900, 700, 700 gives 1, 2, 2, and the null total
    // still comes last.
    RankByPenalty(points, "PenTot", true);
    EXPECT_EQ(listed(points), (std::vector<std::string>{"C:1", "A:2", "D:2", "B:-"}));

    // The observation results' second sort by name keeps the places.
    MemRecordset byName = resultRows({{"B", 10}, {"A", 20}});
    RankByPenalty(byName);
    // Sort moves the rows and leaves Pos alone: A with 20 comes first by name and still shows
    // place 2.
    byName.Sort("Competitor, PenTot");
    EXPECT_EQ(listed(byName), (std::vector<std::string>{"A:2", "B:1"}));
}

// Crews who did not fly tests of a list rank after every crew who flew more
// of them, whatever the totals; places run on across the groups, equal
// totals of two groups never share a place, rows without a total last.
TEST(RankByPenalty, ByTheTestsNotFlownFirst)
{
    MemRecordset rs;
    rs.AppendField("Pos", MemRecordset::FieldType::Integer);
    rs.AppendField("CompNr", MemRecordset::FieldType::Integer);
    rs.AppendField("Competitor", MemRecordset::FieldType::Text, 60);
    rs.AppendField("PenTot", MemRecordset::FieldType::Integer);
    rs.AppendField(kNotFlownField, MemRecordset::FieldType::Integer);
    const std::vector<Row> rows = {{"Low", 100}, {"High", 900}, {"Mid", 500}, {"Open", none}, {"Same", 500}};
    int nr = 0;
    for (const Row& r : rows)
        rs.AddRow({QVariant(), ++nr, QString::fromUtf8(r.first), r.second, QVariant()});
    // The keys are CompNr values, so Low is 1, Open is 4 and Same is 5. The marks end up in the
    // Competitor text, as the expected names show.
    markNotFlown(rs, {{1, {1}}, {4, {2}}, {5, {1, 3}}}, false);
    // Mid and Same both have 500, but Same has two tests not flown and gets 4 where Mid gets 1.
    // High with 900 comes before Low with 100 for the same reason.
    RankByPenalty(rs, "PenTot", false, kNotFlownField);
    EXPECT_EQ(listed(rs), (std::vector<std::string>{"Mid:1", "High:2", "Low (test 1 not flown):3",
                                                    "Same (tests 1 and 3 not flown):4", "Open (test 2 not flown):-"}));
    EXPECT_EQ(notFlownMark({2}, true), " (not flown)");
    EXPECT_EQ(notFlownMark({}, false), "");
}

TEST(ResultRows, ColumnTotal)
{
    struct Case {
        QStringList texts;
        double total;
    };
    // Text that is no number adds 0, and a number is read as far as it goes: "1,5" adds 1, so the
    // third case gives 14.5.
    const Case cases[] = {
        {{"127", "700", "150", "20", "50"}, 1047},
        {{"?", "Without", "", "200"}, 200},
        {{" 12", "3.5", "1,5", "-2"}, 12 + 3.5 + 1 - 2},
        {{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(columnTotal(c.texts), c.total) << c.texts.join('|').toStdString();
}

TEST(ResultRows, InCompetitionFilter)
{
    auto classOf = [](int compNr) { return compNr % 10; }; // competitor 12 in class 2
    // Competitor 12 is in class 2 and is listed under this choice all the same, so the class
    // number 1 has no effect here.
    const ClassChoice off{false, false, 1};
    const ClassChoice all{true, true, 0};
    const ClassChoice class2{true, false, 2};
    struct Case {
        QVariant inComp;
        int compNr;
        ClassChoice choice;
        bool listed;
    };
    const Case cases[] = {
        {QVariant(), 12, off, false},   {QVariant(), 12, all, false}, {false, 12, off, false},
        {0, 12, class2, false},         {-1, 12, off, true},          {true, 11, off, true},
        {true, 11, all, true},          {true, 12, class2, true},     {true, 11, class2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isListed(c.inComp, c.compNr, c.choice, classOf), c.listed)
            << c.inComp.toString().toStdString() << " " << c.compNr;

    // The class is read only when it decides.
    bool asked = false;
    // The first call needs no class because the choice is off, the second because the competitor
    // is already out of the competition.
    isListed(true, 5, off, [&](int) { asked = true; return 0; });
    isListed(false, 5, class2, [&](int) { asked = true; return 0; });
    EXPECT_FALSE(asked);
}

TEST(ResultRows, HandicapMarks)
{
    PenaltyTable t;
    t.resize(2);
    for (int c = 0; c <= 2; ++c)
        for (int i = 0; i < PenaltyTable::IndexCount; ++i)
            t.set(i, c, defaultPenalties()[size_t(i)]);
    // The one value that differs from the defaults: index 2 in column 2. A mark needs both that
    // column and a list of indexes holding 2.
    t.set(2, 2, 10);
    EXPECT_EQ(handicapMark(true, true, t, 2, {2, 3}), "*");
    EXPECT_EQ(handicapMark(true, true, t, 2, {0, 1}), "");
    EXPECT_EQ(handicapMark(true, true, t, 1, {2, 3}), "");
    EXPECT_EQ(handicapMark(false, true, t, 2, {2, 3}), ""); // scoring off: never a mark
    EXPECT_EQ(handicapMark(true, false, t, 2, {2, 3}), ""); // the report's own condition
}

TEST(ResultRows, PreliminaryAndHandicapLabels)
{
    Report rpt("rptTest");
    rpt.pageHeader().height = 1200;
    rpt.pageHeader().addLabel("lblTitle", 0, 0, 6000, 300, "Results");
    addResultLabels(rpt.pageHeader(), QRect(0, 400, 6000, 250), QRect(0, 700, 6000, 250));
    // The labels are added hidden; showResultLabels alone brings them into the page text, one flag
    // for each label.
    EXPECT_FALSE(rpt.layout().pageText(0).contains("Preliminary"));
    showResultLabels(rpt, true, false);
    const QString text = rpt.layout().pageText(0);
    EXPECT_TRUE(text.contains("Preliminary and subject to protest")) << text.toStdString();
    EXPECT_FALSE(text.contains("handicap"));
    showResultLabels(rpt, false, true);
    EXPECT_TRUE(rpt.layout().pageText(0).contains("Results with * have handicap limits / penalties"));
}
