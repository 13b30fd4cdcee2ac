// The landing start list and its forms: building, renumbering and removing
// (each in one transaction, a failure leaving the stored list), the drop
// row, the protocol's groups of the worked table with the stored group
// settings, and the video numbering of the worked table with the rule that
// every number of the layout's range is given exactly once.
#include "common/Error.h"
#include "database/Globals.h"
#include "reports/LandingOrder.h"
#include "support/CompetitionFixture.h"
#include "support/ThrownError.h"
#include "support/ReportFixture.h"

#include <QSet>

#include <functional>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

std::vector<LandingListRow> field(int n)
{
    std::vector<LandingListRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({i, i, QStringLiteral("Pilot"), QString::number(i), "SWE", "SE-ABC", 90});
    return rows;
}

// "1-3,4-6,7" for the groups of the protocol's lines.
QString groups(const std::vector<LandingLine>& lines)
{
    QStringList out;
    int first = 0, last = 0;
    for (const LandingLine& l : lines) {
        if (l.separator) {
            out << (first == last ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last));
            first = 0;
            continue;
        }
        if (!first)
            first = l.row.startNr.toInt();
        last = l.row.startNr.toInt();
    }
    if (first)
        out << (first == last ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last)) + "|";
    return out.join(',');
}

QString numbers(const VideoLine& l)
{
    QStringList out;
    for (const QVariant& v : l.landing)
        out << (v.isNull() ? QString() : v.toString());
    return out.join(' ');
}

QList<int> storedOrder(CompetitionFixture& fx)
{
    QList<int> out;
    Statement st(fx.db(), "SELECT CompNr FROM \"Order\" WHERE NavTestNr = -1 ORDER BY StartNr");
    while (st.step())
        out << int(st.columnInt64(0));
    return out;
}

} // namespace

TEST(LandingOrder, ProtocolGroups)
{
    // N, group size, mode; "|" marks a last group that closes without a separator.
    struct Case { int n; const char* g; const char* mode; const char* groups; };
    const Case cases[] = {{9, "3", "a", "1-3,4-6,7-9"},   {10, "3", "a", "1-3,4-6,7-9,10|"}, {10, "3", "b", "1-3,4-6,7-10"},
                          {11, "3", "c", "1-3,4-7,8-11"}, {8, "3", "c", "1-4,5-8"},           {11, "4", "a", "1-4,5-8,9-11|"},
                          {6, "4", "a", "1-4,5-6|"},      {7, "5", "c", "1-5,6-7|"},          {5, "", "a", "1-5|"}};
    for (const Case& c : cases)
        EXPECT_EQ(groups(landingProtocolLines(field(c.n), c.g, c.mode)), c.groups) << c.n << " " << c.g << c.mode;
    EXPECT_EQ(thrownErrorNumber([] { landingProtocolLines(field(3), "abc", "a"); }), 13);

    Report rpt = rptJudgingLanding(landingProtocolLines(field(4), "2", "a"));
    EXPECT_EQ(cutTexts(rpt), "");   // every text whole
    EXPECT_EQ(rpt.caption, "Landing protocol");
    EXPECT_EQ(rpt.orientation, QPageLayout::Landscape);
    EXPECT_EQ(rpt.reportWidth, 15638);
    const QString page = rpt.layout().pageText(0);
    EXPECT_TRUE(page.contains("Pilot 4")) << page.toStdString();
    EXPECT_TRUE(page.contains("Forced landing no flaps"));
    EXPECT_TRUE(page.contains("Abnor./Other"));
}

// A crew of the longest name and registration the competitor table holds:
// the protocol prints the name whole on its two lines and the registration
// in the size of its column, a quarter inch and more before the boxes.
TEST(LandingOrder, ProtocolPrintsTheLongestNameAndRegistrationWhole)
{
    const QString first = QStringLiteral("Maximiliano Alejandro Wolfgang");  // 30 characters
    const QString surname = QStringLiteral("Echeverria-Oberhuber Lindqvist"); // 30 characters
    const QString reg = QStringLiteral("OK-WWM 12345");                       // 12 characters
    std::vector<LandingListRow> rows = field(2);
    rows[0].firstName = first;
    rows[0].surname = surname;
    rows[0].aircraftReg = reg;
    Report rpt = rptJudgingLanding(landingProtocolLines(rows, "", "a"));
    applyLandingProtocolLayout(rpt);
    EXPECT_EQ(cutTexts(rpt), "");
    const QString page = rpt.layout().pageText(0).simplified();
    EXPECT_TRUE(page.contains(first + ' ' + surname)) << page.toStdString();
    EXPECT_TRUE(page.contains(reg)) << page.toStdString();
    const ReportControl& field = rpt.detail().control(QStringLiteral("Text4"));
    const ReportControl& box = rpt.detail().control(QStringLiteral("Text5"));
    EXPECT_EQ(field.minPointSize, 0.0);   // never printed smaller
    const QRectF drawn = reportTextRect(field, QRectF(field.left, field.top, field.width, field.height), reg);
    EXPECT_LE(drawn.right() + 360, box.left) << drawn.right() << " " << box.left;
}

TEST(LandingOrder, VideoNumbering)
{
    struct Case { const char* layout; int n, g; const char* mode; std::vector<const char*> lines; };
    const Case cases[] = {
        {"1", 5, 0, "", {"1 6 11 16", "2 7 12 17", "5 10 15 20"}},
        {"4", 7, 3, "a", {"1 4 7 10", "3 6 9 12", "13 16 19 22", "15 18 21 24", "25 26 27 28"}},
        {"4", 7, 3, "b", {"1 4 7 10", "3 6 9 12", "13 17 21 25", "16 20 24 28"}},
        {"4", 8, 3, "c", {"1 5 9 13", "4 8 12 16", "17 21 25 29", "20 24 28 32"}},
        {"4", 8, 5, "a", {"1 6 11 16", "5 10 15 20", "21 24 27 30", "23 26 29 32"}},
        {"3", 7, 3, "a", {"1 4 7 ", "3 6 9 ", "10 13 16 ", "12 15 18 ", "19 20 21 "}},
        {"2", 7, 3, "a", {"1 4  ", "3 6  ", "7 10  ", "9 12  ", "13 14  "}},
        {"2+2", 6, 3, "a", {"1 4 13 16", "3 6 15 18", "7 10 19 22", "9 12 21 24"}},
        {"2+2", 7, 3, "a", {"1 4 15 18", "3 6 17 20", "7 10 21 24", "9 12 23 26", "13 14 27 28"}}};
    for (const Case& c : cases) {
        const std::vector<VideoLine> lines = QLatin1String(c.layout) == QLatin1String("1")
            ? videoOneByOne(field(c.n))
            : videoTouchAndGo(field(c.n), c.g, c.n % c.g, c.mode, c.layout);
        ASSERT_EQ(int(lines.size()), c.n);
        // The rows quoted: first and last of each group.
        QStringList got;
        for (const VideoLine& l : lines)
            got << numbers(l);
        for (const char* expected : c.lines)
            EXPECT_TRUE(got.contains(expected)) << c.layout << " " << c.n << c.mode << ": " << expected << " in "
                                                << got.join(" | ").toStdString();
    }
    EXPECT_EQ(thrownErrorNumber([] { videoTouchAndGo(field(3), 3, 0, "a", "5"); }), 5);
}

TEST(LandingOrder, VideoUsesEveryNumberOnce)
{
    // Every mode, every landings text, fields of 1 to 13 with groups of 2 to 5:
    // the range 1..4N (3N, 2N) is covered exactly once, short groups included
    // (one competitor in mode "b", seven in groups of five in mode "c").
    for (const char* landings : {"4", "3", "2", "2+2"})
        for (const char* mode : {"a", "b", "c"})
            for (int n = 1; n <= 13; ++n)
                for (int g = 2; g <= 5; ++g) {
                    const std::vector<VideoLine> lines = videoTouchAndGo(field(n), g, n % g, mode, landings);
                    const int per = QLatin1String(landings) == QLatin1String("3") ? 3 : QLatin1String(landings) == QLatin1String("2") ? 2 : 4;
                    QSet<int> seen;
                    int count = 0;
                    for (const VideoLine& l : lines)
                        for (const QVariant& v : l.landing)
                            if (!v.isNull()) {
                                seen.insert(v.toInt());
                                ++count;
                            }
                    EXPECT_EQ(count, per * n) << landings << mode << n << "/" << g;
                    EXPECT_EQ(seen.size(), per * n) << landings << mode << n << "/" << g;
                    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), per * n) << landings << mode << n << "/" << g;
                }
    Report rpt = rptJudgingVideo(videoTouchAndGo(field(3), 2, 1, "b", "4"), true);
    EXPECT_EQ(cutTexts(rpt), "");   // every text whole
    EXPECT_EQ(rpt.caption, "Video recording order");
    const QString page = rpt.layout().pageText(0);
    EXPECT_TRUE(page.contains("Landing 4")) << page.toStdString();
    EXPECT_TRUE(page.contains("12"));
}

TEST(LandingOrder, StoredList)
{
    CompetitionFixture fx;
    fx.addCompetition("Spring Cup");
    for (int i = 1; i <= 5; ++i)
        fx.addCompetitor(i, "Pilot", QString::number(i));
    fx.addRouteRow(1, "Alpha");
    fx.addNavTest(1, 1);
    fx.addNavTest(2, 1);
    for (int i = 1; i <= 5; ++i)
        fx.addStartListEntry(1, i, 6 - i, QTime(10, i));

    EXPECT_FALSE(landingListExists());
    EXPECT_TRUE(rebuildLandingList(2).empty()); // no start list: nothing made
    EXPECT_FALSE(landingListExists());
    const std::vector<LandingListRow> rows = rebuildLandingList(1);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(landingListExists());
    EXPECT_EQ(storedOrder(fx), QList<int>({5, 4, 3, 2, 1}));

    renumberLandingList({4, 3, 2, 5, 1});
    EXPECT_EQ(storedOrder(fx), QList<int>({4, 3, 2, 5, 1}));
    removeFromLandingList(3);
    EXPECT_EQ(fx.db().scalar("SELECT group_concat(StartNr) FROM (SELECT StartNr FROM \"Order\" WHERE NavTestNr = -1 ORDER BY StartNr)").toString(),
              "1,3,4,5");
    EXPECT_EQ(thrownErrorNumber([] { removeFromLandingList(3); }), 3021);
    // "Landing order" closes the gaps in stored order.
    rebuildLandingList(-1);
    EXPECT_EQ(fx.db().scalar("SELECT group_concat(StartNr) FROM (SELECT StartNr FROM \"Order\" WHERE NavTestNr = -1 ORDER BY StartNr)").toString(),
              "1,2,3,4");

    // A refusal half way through a rebuild leaves the stored list as it was.
    fx.db().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON \"Order\" WHEN NEW.NavTestNr = -1 AND NEW.CompNr = 3 "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_NE(thrownErrorNumber([] { rebuildLandingList(1); }), 0);
    EXPECT_EQ(storedOrder(fx), QList<int>({4, 2, 5, 1}));

    // Every start list: test 1's in its order, then a crew who joined on
    // day 2, after the list was built; a stored list that lacks only him is
    // no order made by hand.
    fx.db().execute("DROP TRIGGER refuse");
    rebuildLandingList(1);
    fx.addCompetitor(6, "Pilot", "6");
    for (int i : {2, 6, 1})
        fx.addStartListEntry(2, i, i, QTime(11, i));
    EXPECT_FALSE(landingListDiffersFrom(kEveryStartList));
    EXPECT_EQ(rebuildLandingList(kEveryStartList).size(), 6u);
    EXPECT_EQ(storedOrder(fx), QList<int>({5, 4, 3, 2, 1, 6}));
    renumberLandingList({4, 5, 3, 2, 1, 6});
    EXPECT_TRUE(landingListDiffersFrom(kEveryStartList));
    QStringList choices;
    for (const auto& [nr, text] : landingTestChoices())
        choices << text;
    EXPECT_EQ(choices, QStringList({"Route Alpha, test 1", "Route Alpha, test 2"}));

    EXPECT_EQ(landingItemName(landingItemText(rows[0])), "Pilot 5");
    EXPECT_EQ(landingItemText(rows[0]), QString("Pilot 5").leftJustified(30) + "\tSWE\tSE-T05\t90");
}

// Whether Update asks before it builds the list again from every start
// list: whenever the stored list would lose something, a crew removed by
// hand from its end as from its middle; never for crews who joined a start
// list after the build. The list is built from test 1's crews 1 to 4.
TEST(LandingOrder, UpdateAsksWheneverTheStoredListWouldLoseACrew)
{
    struct Case {
        const char* change;
        std::function<void(CompetitionFixture&)> apply;
        bool asks;
    };
    const Case cases[] = {
        {"nothing", [](CompetitionFixture&) {}, false},
        {"the last crew removed", [](CompetitionFixture&) { removeFromLandingList(4); }, true},
        {"a crew of the middle removed", [](CompetitionFixture&) { removeFromLandingList(2); }, true},
        {"every crew removed",
         [](CompetitionFixture&) {
             for (int c : {1, 2, 3, 4})
                 removeFromLandingList(c);
         },
         true},
        {"the last crew removed, the list renumbered",
         [](CompetitionFixture&) {
             removeFromLandingList(4);
             rebuildLandingList(-1);
         },
         true},
        {"the last crew removed, the file compacted",
         [](CompetitionFixture& fx) {
             removeFromLandingList(4);
             fx.db().compact();
         },
         true},
        {"dragged", [](CompetitionFixture&) { renumberLandingList({2, 1, 3, 4}); }, true},
        {"a crew taken off every start list",
         [](CompetitionFixture& fx) { fx.db().execute("DELETE FROM \"Order\" WHERE NavTestNr = 1 AND CompNr = 3"); }, true},
        {"a latecomer on day 2",
         [](CompetitionFixture& fx) {
             fx.addCompetitor(5, "Pilot", "5");
             fx.addNavTest(2, 1, QDate(2024, 6, 2));
             for (int c : {5, 2, 1})
                 fx.addStartListEntry(2, c, c, QTime(11, c));
         },
         false},
        {"a latecomer put between the crews of test 1",
         [](CompetitionFixture& fx) {
             fx.addCompetitor(5, "Pilot", "5");
             fx.db().execute("UPDATE \"Order\" SET StartNr = StartNr + 1 WHERE NavTestNr = 1 AND StartNr >= 3");
             fx.addStartListEntry(1, 5, 3, QTime(10, 7));
         },
         false},
        {"a latecomer, the list renumbered and the file compacted",
         [](CompetitionFixture& fx) {
             fx.addCompetitor(5, "Pilot", "5");
             fx.addStartListEntry(1, 5, 5, QTime(10, 9));
             rebuildLandingList(-1);
             fx.db().compact();
         },
         false},
        {"the last crew removed and a latecomer",
         [](CompetitionFixture& fx) {
             removeFromLandingList(4);
             fx.addCompetitor(5, "Pilot", "5");
             fx.addStartListEntry(1, 5, 5, QTime(10, 9));
         },
         true},
    };
    for (const Case& c : cases) {
        CompetitionFixture fx;
        fx.addCompetition("Spring Cup");
        fx.addRouteRow(1, "Alpha");
        fx.addNavTest(1, 1);
        for (int i = 1; i <= 4; ++i) {
            fx.addCompetitor(i, "Pilot", QString::number(i));
            fx.addStartListEntry(1, i, i, QTime(10, i));
        }
        EXPECT_FALSE(landingListDiffersFrom(kEveryStartList)) << "no list stored: " << c.change;
        ASSERT_EQ(rebuildLandingList(kEveryStartList).size(), 4u);
        c.apply(fx);
        EXPECT_EQ(landingListDiffersFrom(kEveryStartList), c.asks) << c.change;
    }
}

TEST(LandingOrder, DropRowAndGroupSettings)
{
    // Rows 20 px high, five rows: the upper half of row r gives r - 1.
    const std::pair<int, int> drops[] = {{5, 0}, {25, 0}, {35, 1}, {75, 3}, {85, 3}, {95, 4}, {300, 4}};
    for (const auto& [y, row] : drops)
        EXPECT_EQ(landingDropRow(y, 20, 5), row) << y;

    CompetitionFixture fx;
    fx.addCompetition("Spring Cup");
    gstrDbVersion = "2.7.6";
    auto stored = [&] {
        return fx.db().scalar("SELECT LandGroup || '/' || LandRest || '/' || LandMode FROM Competition").toString();
    };
    storeLandingGroups("3", 10, "b");
    EXPECT_EQ(stored(), "3/1/b");
    LandingGroups g = readLandingGroups();
    EXPECT_EQ(g.group, "3");
    EXPECT_EQ(g.rest, 1);
    EXPECT_EQ(g.mode, "b");
    storeLandingGroups("", 10, "c");
    EXPECT_EQ(stored(), "/0/a");
    storeLandingGroups("4", 7, "a");
    EXPECT_EQ(thrownErrorNumber([] { storeLandingGroups("0", 7, "a"); }), 11);
    EXPECT_EQ(thrownErrorNumber([] { storeLandingGroups("abc", 7, "a"); }), 13);
    EXPECT_EQ(stored(), "4/3/a");
    // The column holds one character: 10 is refused, also by a file whose
    // column was made wider.
    EXPECT_EQ(thrownErrorNumber([] { storeLandingGroups("10", 7, "a"); }), err::DatabaseError);
    EXPECT_EQ(stored(), "4/3/a");
    fx.db().execute("DROP TABLE Competition");
    fx.db().execute("CREATE TABLE Competition (CompName TEXT(55), LandGroup TEXT(2), LandRest SMALLINT, "
                    "LandMode TEXT(1))");
    fx.db().execute("INSERT INTO Competition VALUES ('Spring Cup', '4', 3, 'a')");
    EXPECT_EQ(thrownErrorNumber([] { storeLandingGroups("10", 7, "a"); }), err::DatabaseError);
    EXPECT_EQ(stored(), "4/3/a");
    gstrDbVersion = "2.7.5";
    storeLandingGroups("2", 7, "b");
    EXPECT_EQ(stored(), "4/3/a");
    EXPECT_TRUE(readLandingGroups().group.isEmpty());
    gstrDbVersion = "2.7.6";
}
