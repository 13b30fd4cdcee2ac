#include "support/CompetitionFixture.h"

#include "common/Error.h"
#include "database/Globals.h"
#include "database/ZentGlobal.h"
#include "shell/TrophyTable.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace orvane;

namespace {

void store(const QList<QPair<QString, QString>>& values)
{
    QSettings s;
    s.remove(QStringLiteral("Trophy"));
    for (const auto& v : values)
        s.setValue(QStringLiteral("Trophy/") + v.first, v.second);
    s.sync();
}

QStringList rowOf(const TrophyGrid& g, int r)
{
    QStringList out;
    for (int c = 0; c < g.cols(); ++c)
        out << g.cell(r, c);
    return out;
}

} // namespace

TEST(TrophyTable, EmptyOrHeaderOnlySectionLoadsNothing)
{
    orvane::testsupport::IsolatedSettings sandbox;
    TrophyGrid g;
    TrophyLoad(g);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 7);
    store({{"0", "Caption: Final: Team"}});
    TrophyGrid h;
    TrophyLoad(h);
    EXPECT_EQ(h.rows(), 2);
    EXPECT_EQ(h.cols(), 7);
    EXPECT_TRUE(h.cell(0, 0).isEmpty());
}

TEST(TrophyTable, RoundTripOfTwelveSetsKeepsTheirKeys)
{
    orvane::testsupport::IsolatedSettings sandbox;
    TrophyGrid g;
    g.setCols(3);
    g.setRows(13);
    g.setCell(0, 0, "Competition");
    g.setCell(0, 1, "Final");
    g.setCell(0, 2, "Landing");
    for (int r = 1; r <= 12; ++r) {
        g.setCell(r, 0, QStringLiteral("Set %1").arg(r));
        g.setCell(r, 1, QStringLiteral("Cup %1").arg(r));
        // the last cell of set 5 stays empty
        g.setCell(r, 2, r == 5 ? QString() : QStringLiteral("Plate %1").arg(r));
    }
    TrophySave(g);
    EXPECT_EQ(QSettings().value("Trophy/5").toString(), QStringLiteral("Set 5: Cup 5: "));
    EXPECT_EQ(QSettings().value("Trophy/10").toString(), QStringLiteral("Set 10: Cup 10: Plate 10"));

    TrophyGrid back;
    TrophyLoad(back);
    // rows 0..12 and one spare row, in key order although "10" < "2" as text
    ASSERT_EQ(back.rows(), 14);
    ASSERT_EQ(back.cols(), 3);
    for (int r = 0; r < 13; ++r)
        EXPECT_EQ(rowOf(back, r), rowOf(g, r)) << r;
    EXPECT_EQ(rowOf(back, 13), QStringList({"", "", ""}));

    // the competition window's list names each set by its own key
    const QList<TrophySet> sets = trophySets();
    ASSERT_EQ(sets.size(), 12);
    EXPECT_EQ(sets[1].key, 2);
    EXPECT_EQ(sets[9].key, 10);
    EXPECT_EQ(sets[9].name, QStringLiteral("Set 10"));
}

TEST(TrophyTable, AGapKeepsTheKeysOfTheRowsBelow)
{
    orvane::testsupport::IsolatedSettings sandbox;
    TrophyGrid g;
    g.setCols(2);
    g.setRows(5);
    g.setCell(0, 0, "Header");
    g.setCell(1, 0, "A");
    g.setCell(3, 0, "C");
    g.setCell(4, 0, "D");
    TrophySave(g);
    const QList<TrophySet> sets = trophySets();
    ASSERT_EQ(sets.size(), 3);
    EXPECT_EQ(sets[1].key, 3);
    EXPECT_EQ(sets[1].name, "C");

    // keys far apart: no row is lost on loading
    store({{"0", "H: Final"}, {"7", "Far: Cup"}, {"8", "Farther: Bowl"}});
    TrophyGrid far;
    TrophyLoad(far);
    ASSERT_GE(far.rows(), 9);
    EXPECT_EQ(far.cell(7, 0), "Far");
    EXPECT_EQ(far.cell(8, 1), "Bowl");
}

TEST(TrophyTable, BadKeyStopsTheLoadAfterTheRowsBefore)
{
    orvane::testsupport::IsolatedSettings sandbox;
    store({{"0", "H: Final"}, {"1", "A: Cup"}, {"x", "bad"}});
    TrophyGrid g;
    EXPECT_THROW(TrophyLoad(g), Error);
    EXPECT_EQ(g.cell(1, 0), "A");
}

// A ": " typed in a caption or a title is kept as typed: the cell never
// splits at the next load, the competition window lists the set under its
// whole name and the final list prints the title as typed. Rows stored
// before read as they were.
TEST(TrophyTable, AColonAndBlankTypedInACellAreKept)
{
    orvane::testsupport::IsolatedSettings sandbox;
    TrophyGrid g;
    g.setCols(3);
    g.setCell(0, 0, "Caption: 2026");
    g.setCell(0, 1, "Final");
    g.setCell(0, 2, "Landing");
    g.setCell(1, 0, "Nationals: Cup");
    g.setCell(1, 1, "Cup: Gold");
    g.setCell(1, 2, "a:  b");
    TrophySave(g);
    TrophyGrid back;
    TrophyLoad(back);
    EXPECT_EQ(rowOf(back, 0), QStringList({"Caption: 2026", "Final", "Landing"}));
    EXPECT_EQ(rowOf(back, 1), QStringList({"Nationals: Cup", "Cup: Gold", "a:  b"}));
    ASSERT_EQ(trophySets().size(), 1);
    EXPECT_EQ(trophySets().at(0).name, "Nationals: Cup");
    const QString version = gstrDbVersion;
    gstrDbVersion = QStringLiteral("2.7.6");
    gintTrophy = 1;
    EXPECT_EQ(GetTrophy("Final"), "Cup: Gold");
    EXPECT_EQ(GetTrophy("Landing"), "a:  b");
    gintTrophy = 0;
    gstrDbVersion = version;
    // A row stored before: its ": " are the cells' borders.
    store({{"0", "H: Final"}, {"1", "Old: Cup:Gold"}});
    TrophyGrid old;
    TrophyLoad(old);
    EXPECT_EQ(rowOf(old, 1).mid(0, 2), QStringList({"Old", "Cup:Gold"}));
}

TEST(TrophyTable, DeleteCommands)
{
    TrophyGrid g; // 2 rows
    EXPECT_FALSE(trophyDeleteCompetition(g, 1)); // row 1 empty: nothing
    g.setCell(1, 0, "A");
    EXPECT_TRUE(trophyDeleteCompetition(g, 0));  // acts on row 1, keeps a spare row
    EXPECT_EQ(g.rows(), 2);
    EXPECT_TRUE(g.cell(1, 0).isEmpty());

    g.setRows(4);
    g.setCell(2, 0, "B");
    EXPECT_FALSE(trophyDeleteCompetition(g, 0)); // the header stays
    EXPECT_TRUE(trophyDeleteCompetition(g, 2));
    EXPECT_EQ(g.rows(), 3);

    g.setCols(2);
    g.setCell(0, 0, "H");
    g.setCell(0, 1, "Final");
    EXPECT_FALSE(trophyDeleteResultList(g, 1, 0)); // not on the header row
    EXPECT_TRUE(trophyDeleteResultList(g, 0, 0));  // names go, Final moves left
    EXPECT_EQ(g.cell(0, 0), "Final");
    EXPECT_FALSE(trophyDeleteResultList(g, 0, 0)); // the last column stays
}
