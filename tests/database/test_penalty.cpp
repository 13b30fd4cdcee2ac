// Penalty defaults, Load_Penalty, the handicap lookups and Connect's
// all-or-nothing change of the program's state.
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Penalty.h"
#include "support/CompetitionFixture.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

// Connecting the fixture is what fills and loads the penalties, so the test only reads the result.
// Its last part changes a stored row, to show that the defaults go into an empty table only.
TEST(Penalty, DefaultsFillAnEmptyTableOnConnect)
{
    CompetitionFixture fx;
    EXPECT_EQ(gbytPenaltyLoaded, 255);
    ASSERT_TRUE(gintPenalty.hasCells());
    // Highest class 0 means that class 0 alone is loaded, which is why each read below passes 0 as
    // the class.
    EXPECT_EQ(gintPenalty.highestClass(), 0);
    struct Case {
        int index;
        int value;
    };
    // Given values, and the maximums without a default of their own.
    const Case cases[] = {{0, 2},   {4, 200},  {9, 60},   {10, 200}, {11, 200}, {12, 2},  {13, 3},
                          {17, 200}, {18, 500}, {19, 500}, {27, 100}, {28, 0},   {29, 20}, {30, 20},
                          {36, 100}, {37, 400}, {62, 135}, {75, 250}, {77, 30},  {79, 15}, {80, 5}, {81, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(gintPenalty(c.index, 0), c.value) << "index " << c.index;
    EXPECT_EQ(GetPrepMapTime(1), 20);
    EXPECT_EQ(GetTimeTolerance(0), 2);
    // The allowance at index 81 is 1 in class 0, and half of it is 0.5.
    EXPECT_FLOAT_EQ(GetGateHalfWidth(5), 0.5f);
    // A table with rows is left as it is.
    fx.db().execute(QStringLiteral("UPDATE Penalty SET Penalty = 7 WHERE \"Index\" = 12"));
    EXPECT_FALSE(Add_Def_Penalty(fx.db()));
    // The UPDATE reached only the file; gintPenalty holds the old 2 at index 12 until this reload.
    Load_Penalty();
    EXPECT_EQ(gintPenalty(12, 0), 7);
}

// All 82 standard allowances as the file gets them, group by group.
TEST(Penalty, EveryStandardAllowanceStoredInTheFile)
{
    CompetitionFixture fx;
    // A group gives its first index and the values that follow on from it: {41, {300, 200, 200,
    // 300}} covers indexes 41 to 44.
    struct Group {
        int first;
        std::vector<int> values;
    };
    const Group groups[] = {
        {0, {2, 2, 5, 1, 200, 50, 50, 100, 100}},                     // planning
        {9, {60, 200, 200}},                                          // take-off, outside the slot, its cap
        {12, {2, 3, 100, 100}},                                       // timed points, corridor
        {16, {200, 200, 500, 500, 200, 200, 200, 200, 200, 200, 100, 100}}, // 16-27, each with its cap
        {28, {0, 20, 20, 30, 30}},                                    // photos, en-route canvas
        {33, {50, 50, 100, 100}},                                     // turning-point canvas
        {37, {400, 200, 200, 400}},                                   // landing cap per type
        {41, {300, 200, 200, 300}},                                   // outside the strip
        {45, {200, 200, 200, 200}},                                   // abnormal landing
        {49, {200, 150, 150, 200}},                                   // side of the strip
        {53, {50, 50, 50, 50}},                                       // power inside the strip
        {57, {200, 200, 200, 400}},                                   // power in air, flaps, obstacle
        {61, {225, 135, 200, 120, 175, 105, 150, 90, 125, 75}},       // boxes H to D
        {71, {5, 3, 10, 6, 250, 150}},                                // boxes C, B, A
        {77, {30, 60, 15, 5, 1}},                                     // minute limits, gate width
    };
    std::map<int, int> stored;
    // Index is a keyword in SQL, so the column name has to stand in quotes here and in the other
    // statements.
    Statement st(fx.db(), QStringLiteral("SELECT \"Index\", Penalty FROM Penalty WHERE HandiClass = 0"));
    while (st.step())
        stored[st.value(0).toInt()] = st.value(1).toInt();
    int expected = 0;
    for (const Group& g : groups)
        for (std::size_t i = 0; i < g.values.size(); ++i) {
            const int index = g.first + int(i);
            // The count has to come before the next check: reading stored[index] adds a zero entry
            // for a missing row, after which the row would seem to be there.
            EXPECT_EQ(stored.count(index), 1u) << "index " << index;
            EXPECT_EQ(stored[index], g.values[i]) << "index " << index;
            EXPECT_EQ(gintPenalty(index, 0), g.values[i]) << "index " << index;
            ++expected;
        }
    // This guards the list above: a value dropped from a group or added to it changes the total,
    // though every single comparison may still pass.
    EXPECT_EQ(expected, 82);
    // More than 82 entries would mean that the file holds class 0 rows at indexes outside the
    // groups.
    EXPECT_EQ(stored.size(), 82u);
}

TEST(Penalty, ReadsOutsideTheBoundsThrowError9)
{
    PenaltyTable empty;
    EXPECT_FALSE(empty.hasCells());
    EXPECT_EQ(empty.highestClass(), -1);
    // EXPECT_THROW checks only the type of the error; catching it by hand lets the number and the
    // text be compared too.
    try {
        (void)empty(0, 0);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
        EXPECT_EQ(e.description(), QStringLiteral("Subscript out of range"));
    }
    CompetitionFixture fx;
    // Indexes run from 0 to 81, so 82 and -1 are the nearest ones outside on either side.
    EXPECT_THROW((void)gintPenalty(82, 0), Error);
    EXPECT_THROW((void)gintPenalty(-1, 0), Error);
    EXPECT_THROW((void)gintPenalty(0, 1), Error); // a stale class above the loaded bound
    EXPECT_THROW(gintPenalty.set(0, 1, 5), Error);
    // A class that is not loaded is an error here as well, not an answer of "no difference".
    EXPECT_THROW(PenaltyDiffers(12, 3), Error);
}

// Class 1 gets its own value at index 12 and class 2 at index 81; all else must come from the
// standard values. The row values are index, class and penalty, in that order.
TEST(Penalty, HandicapClassesTakeStandardValuesWhereTheyHaveNoRow)
{
    CompetitionFixture fx;
    fx.addCompetition(QStringLiteral("Cup"), 9, {{QStringLiteral("OptHandicap"), true}, {QStringLiteral("HandiClasses"), 2}});
    fx.db().execute(QStringLiteral("INSERT INTO Penalty VALUES (81, 2, 2)"));
    fx.db().execute(QStringLiteral("INSERT INTO Penalty VALUES (12, 1, 4)"));
    fx.db().execute(QStringLiteral("INSERT INTO Penalty VALUES (12, 7, 9)")); // beyond the classes in use: ignored
    // The number of classes and their rows were written after the fixture had connected, so the
    // globals know of them only from here on.
    fx.reconnect();
    EXPECT_TRUE(gbolOptHandicap);
    EXPECT_EQ(gintHandiClasses, 2);
    // The competition offers handicap classes, yet the switch that makes lookups use them stays
    // off after connecting.
    EXPECT_FALSE(gbolHandicap);
    EXPECT_EQ(gintPenalty.highestClass(), 2);
    EXPECT_EQ(gintPenalty(12, 1), 4);
    // Class 1 has no row at index 13, so it takes the standard 3; PenaltyDiffers is therefore
    // false for it below.
    EXPECT_EQ(gintPenalty(13, 1), 3);
    EXPECT_EQ(gintPenalty(81, 2), 2);
    EXPECT_TRUE(gbolGateWidthClasses);
    EXPECT_TRUE(PenaltyDiffers(12, 1));
    EXPECT_FALSE(PenaltyDiffers(13, 1));
    EXPECT_TRUE(DiffersFlight(1, false));
    // Class 2 differs only at index 81, which DiffersFlight looks at only when its second argument
    // asks for the limits.
    EXPECT_FALSE(DiffersFlight(2, false));
    EXPECT_TRUE(DiffersFlight(2, true));
    EXPECT_FALSE(DiffersPlanning(1, true));
    EXPECT_FALSE(DiffersFlight(0, true));
    // Index 62 is 135 by default. It is an even box index, so Landing2 and Landing3 see the change
    // while Landing1 and Landing4 do not.
    fx.db().execute(QStringLiteral("INSERT INTO Penalty VALUES (62, 1, 1)"));
    Load_Penalty();
    EXPECT_FALSE(DiffersLanding1(1));
    EXPECT_TRUE(DiffersLanding2(1));
    EXPECT_TRUE(DiffersLanding3(1));
    EXPECT_FALSE(DiffersLanding4(1));
    EXPECT_TRUE(DiffersLanding(1));
    EXPECT_FALSE(DiffersTargets(1));
}

// Which group checks see a class that differs from class 0 at one index
// only, for every index.
TEST(Handicap, EachDiffersCheckCoversItsIndexes)
{
    // Both ends are included: range(61, 75, 2) gives 61, 63 and so on up to 75.
    const auto range = [](int first, int last, int step = 1) {
        std::set<int> r;
        for (int i = first; i <= last; i += step)
            r.insert(i);
        return r;
    };
    const auto join = [](std::set<int> a, const std::set<int>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    struct Check {
        const char* name;
        std::function<bool()> differs;
        std::set<int> indexes;
    };
    // The sets are exact, so a check that reads one index too many fails just like one that misses
    // an index. From 61 to 76 the odd indexes belong to Landing1 and Landing4, the even ones to
    // Landing2 and Landing3.
    const Check checks[] = {
        {"Planning", [] { return DiffersPlanning(1, false); }, range(0, 8)},
        {"Planning with limits", [] { return DiffersPlanning(1, true); }, join(range(0, 8), {77, 78})},
        {"Flight", [] { return DiffersFlight(1, false); }, range(9, 27)},
        {"Flight with limits", [] { return DiffersFlight(1, true); }, join(range(9, 27), {79, 80, 81})},
        {"Targets", [] { return DiffersTargets(1); }, range(28, 36)},
        {"Enroute", [] { return DiffersEnroute(1); }, range(28, 32)},
        {"TpCanvas", [] { return DiffersTpCanvas(1); }, range(33, 36)},
        {"Landing", [] { return DiffersLanding(1); }, range(37, 76)},
        {"Landing1", [] { return DiffersLanding1(1); }, join({37, 41, 45, 49, 53}, range(61, 75, 2))},
        {"Landing2", [] { return DiffersLanding2(1); }, join({38, 42, 46, 50, 54, 57}, range(62, 76, 2))},
        {"Landing3", [] { return DiffersLanding3(1); }, join({39, 43, 47, 51, 55, 58, 59}, range(62, 76, 2))},
        {"Landing4", [] { return DiffersLanding4(1); }, join({40, 44, 48, 52, 56, 60}, range(61, 75, 2))},
    };
    // The loop overwrites the global table and no fixture restores it, so a copy is kept and put
    // back at the end.
    const PenaltyTable kept = gintPenalty;
    for (int index = 0; index < PenaltyTable::IndexCount; ++index) {
        // Each round needs both classes equal again before one cell is changed; a difference left
        // from an earlier index would set off checks that do not cover the current one.
        gintPenalty.resize(1);
        gintPenalty.set(index, 1, 1);
        for (const Check& c : checks)
            EXPECT_EQ(c.differs(), c.indexes.count(index) == 1) << c.name << " at index " << index;
    }
    // Class 0 never differs from itself.
    gintPenalty.resize(1);
    // Class 0 now holds 1 throughout and class 1 was not given those values, so a check that
    // compared the wrong classes would show up.
    for (int index = 0; index < PenaltyTable::IndexCount; ++index)
        gintPenalty.set(index, 0, 1);
    EXPECT_FALSE(DiffersPlanning(0, true) || DiffersFlight(0, true) || DiffersTargets(0) || DiffersEnroute(0) ||
                 DiffersTpCanvas(0) || DiffersLanding(0) || DiffersLanding1(0) || DiffersLanding2(0) ||
                 DiffersLanding3(0) || DiffersLanding4(0));
    gintPenalty = kept;
}

TEST(Handicap, LookupsAnswerClass0WhileOffAndThrowForUnknownCompetitor)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    fx.db().execute(QStringLiteral("UPDATE Competitor SET HandiClass = 2 WHERE CompNr = 3"));
    // With the switch off the competitor is not looked up, so even the unknown number 99 gets
    // class 0.
    EXPECT_EQ(HandicapClassOf(3), 0);
    EXPECT_EQ(HandicapClassOf(99), 0);
    gbolHandicap = true;
    EXPECT_EQ(HandicapClassOf(3), 2);
    // The lookup has a side effect: it leaves the competitor asked for in gintCompNr.
    EXPECT_EQ(gintCompNr, 3);
    // Number 0 gives class 0 even with the switch on, whereas an unknown number throws.
    EXPECT_EQ(HandicapClassOf(0), 0);
    EXPECT_THROW(HandicapClassOf(99), Error);
    EXPECT_THROW(GetTimePenPerSec(3), Error) << "class 2 is not loaded";
    // The photo checks below go by the stored observations and the competitor's class, and give
    // their answers with the switch off.
    gbolHandicap = false;
    EXPECT_FALSE(ClassHasPhotoW(2));
    fx.db().execute(QStringLiteral("INSERT INTO Observations VALUES (1, 3, 'p', 1, 'w')"));
    EXPECT_TRUE(ClassHasPhotoW(2));
    EXPECT_FALSE(ClassHasPhotoW(1));
    EXPECT_FALSE(ClassHasPhotoW(0));
}

TEST(Connect, SetsTheCompetitionFlags)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    EXPECT_TRUE(gbolCompetitors);
    EXPECT_EQ(gintRunway, 9);
    EXPECT_TRUE(gbolJudge);
    EXPECT_FALSE(gbolJury);
    EXPECT_FALSE(gbolSM2024);
    // The yes/no columns hold -1 for true. The changes reach the flags only through the reconnect
    // below.
    fx.db().execute(QStringLiteral("UPDATE Competition SET CompName = 'SM DI 2024', Pent = -1, PentTestNr = 1, "
                                   "UseDap = -1, Trophy = 2, Sub = -1, MasterFile = '/data/master.mdb'"));
    fx.db().execute(QStringLiteral("INSERT INTO DepArr (RouteNr, SortKey, Point) VALUES (1, 21, 'DP1')"));
    fx.reconnect();
    EXPECT_TRUE(gbolSM2024);
    EXPECT_TRUE(gbolPent);
    EXPECT_EQ(gintPentTestNr, 1);
    EXPECT_TRUE(gbolUseDap);
    EXPECT_TRUE(gbolDepPoints);
    EXPECT_FALSE(gbolArrPoints);
    EXPECT_EQ(gintTrophy, 2);
    EXPECT_TRUE(gbolSharedComp);
    // A shared competition that names a master file is not the master itself.
    EXPECT_FALSE(gbolMaster);
    EXPECT_EQ(gstrMasterFile, QStringLiteral("/data/master.mdb"));
    EXPECT_EQ(gstrMasterName, QString()); // no master registered here, but a master file
}

TEST(Connect, FailureLeavesTheOpenDatabaseAndItsStateAsTheyWere)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    // 9 differs from the standard 2, so a failed Connect that reset the penalties to their
    // defaults would be noticed.
    fx.db().execute(QStringLiteral("UPDATE Penalty SET Penalty = 9 WHERE \"Index\" = 12"));
    Load_Penalty();
    const QString path = gstrDbPath;
    const QString broken = fx.folder() + QStringLiteral("broken.mdb");
    QFile::copy(path, broken);
    {
        // ReadWrite keeps the rest of the file, so only its first 32 bytes are spoilt. The block
        // closes the file, which writes out the buffered bytes before Connect reads them.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(0);
        f.write("garbage garbage garbage garbage ");
    }
    EXPECT_THROW(Connect(broken), Error);
    EXPECT_EQ(gstrDbPath, path);
    EXPECT_EQ(gstrDbVersion, QStringLiteral("2.7.6"));
    EXPECT_TRUE(gbolCompetitors);
    EXPECT_EQ(gintPenalty(12, 0), 9);
    EXPECT_TRUE(gcnnDatabase.isOpen());
    EXPECT_EQ(gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Competitor")).toInt(), 3);
}

TEST(Connect, SharedCompetitionFlags)
{
    CompetitionFixture fx;
    fx.addCompetition(QStringLiteral("Nordic Open"), 9,
                      {{QStringLiteral("Sub"), true}, {QStringLiteral("MasterFile"), QString()}});
    struct Case {
        const char* registered; // setting Share/Master
        const char* version;
        bool shared, master, recal;
        const char* masterName;
    };
    // The file and its row stay the same; only the registered name and the version vary. With no
    // name registered the competition takes its own and asks for a recalculation. At 2.6.4 it is
    // still shared but no master is worked out, and at 2.6.3 it is not even shared.
    const Case cases[] = {
        {"Nordic Open", "2.7.6", true, true, false, "Nordic Open"},
        {"Other Cup", "2.7.6", true, false, false, "Other Cup"},
        {"", "2.7.6", true, false, true, "Nordic Open"},
        {"Nordic Open", "2.6.4", true, false, false, "kept"},
        {"Nordic Open", "2.6.3", false, false, false, "kept"},
    };
    for (const Case& c : cases) {
        QSettings().setValue(QStringLiteral("Share/Master"), QLatin1String(c.registered));
        // The marker is set anew for each case, so that a master name SetGlobal did not touch can
        // be told from one it wrote.
        gstrMasterName = QStringLiteral("kept");
        SetGlobal(QLatin1String(c.version));
        EXPECT_EQ(gbolSharedComp, c.shared) << c.registered << " " << c.version;
        EXPECT_EQ(gbolMaster, c.master) << c.registered << " " << c.version;
        EXPECT_EQ(gbolRecalShared, c.recal) << c.registered << " " << c.version;
        EXPECT_EQ(gstrMasterName, QLatin1String(c.masterName)) << c.registered << " " << c.version;
        // The master's file is the open competition itself, so the path is compared only where
        // this competition is the master.
        if (c.master) {
            EXPECT_EQ(gstrMasterFile, fx.path());
        }
    }
    // Settings outlive the loop; without this the last registered name would stay behind.
    QSettings().remove(QStringLiteral("Share"));
}
