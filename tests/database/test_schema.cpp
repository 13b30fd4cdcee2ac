// The competition file's layout: tables, column order, keys, relations,
// value rules, defaults, and the recognition of older layouts.
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "database/Schema.h"
#include "support/CompetitionFixture.h"

#include <QTemporaryDir>

#include <iterator>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::IsolatedSettings;

namespace {

// The first column of a query on one table's metadata, row by row.
QStringList listOf(Database& db, const QString& sql, const QString& table)
{
    QStringList items;
    Statement st(db, sql);
    st.bind({table});
    // A query without rows gives an empty list and no error; keyOf relies on this for tables that
    // have no key.
    while (st.step())
        items << st.value(0).toString();
    return items;
}

// cid is the column's position in the table, so sorting by it gives the declared order.
QStringList columnsOf(Database& db, const QString& table)
{
    return listOf(db, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), table);
}

// Runs one statement and turns the outcome into an ErrorKind, with None for success. An accepted
// statement really changes the database, so later calls in the same test can build on it.
ErrorKind kindOf(Database& db, const QString& sql, const QVariantList& params = {})
{
    try {
        db.execute(sql, params);
    } catch (const Error& e) {
        // Each refusal has to carry the common DatabaseError number, and the kind tells the
        // reasons apart. A wrong number is reported here, but the kind is still returned for the
        // caller's own check.
        EXPECT_EQ(e.number(), err::DatabaseError) << e.description().toStdString();
        return e.kind();
    }
    return ErrorKind::None;
}

} // namespace

TEST(Schema, NewFileHasThe18Tables)
{
    CompetitionFixture fx;
    QStringList tables;
    // Sorting by the rowid of sqlite_master lists the tables in the order they were created, so
    // the comparison below covers order as well as names. OrvaneAccess is left out because
    // competitionTables() does not list it.
    Statement st(fx.db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'OrvaneAccess' "
                                         "ORDER BY rowid"));
    while (st.step())
        tables << st.value(0).toString();
    EXPECT_EQ(tables, competitionTables());
    EXPECT_EQ(tables.size(), 18);
    // CreateDB adds no rows; Connect fills the penalty defaults.
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT count(*) FROM Competition")).toInt(), 0);
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT count(*) FROM NavTest")).toInt(), 0);
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT count(*) FROM Penalty")).toInt(), 82);
}

// Column order matters wherever a row is inserted without naming columns, as some cases further
// down do with Aircraft and Penalty. The lists are compared as joined text, so a missing, extra or
// moved column fails.
TEST(Schema, ColumnOrderOfTheCopiedTables)
{
    CompetitionFixture fx;
    EXPECT_EQ(columnsOf(fx.db(), QStringLiteral("NavTest")).join(','),
              QStringLiteral("NavTestNr,RouteNr,Date,FirstToT,TimeToRoute,TimeToLG,TimeForHomerun,TimeForAircraftReUse,"
                             "TimeDiffStart,TimeDiffGoal,LeapSec,UTCLocalDiff,CalcWindDir,CalcWindSpeed"));
    EXPECT_EQ(columnsOf(fx.db(), QStringLiteral("Order")).join(','),
              QStringLiteral("NavTestNr,CompNr,StartNr,WindDir,WindSpeed,ToTime,FPTime,LeapSec,StartRw,LandingRw,"
                             "UnvalidTrack,Locked"));
    EXPECT_EQ(columnsOf(fx.db(), QStringLiteral("Pentathlon")).join(','),
              QStringLiteral("CompNr,SimTid,PunktStart,PunktMal,PunktFel,PunktTid,RunStart,RunMal,RunTid"));
    const QStringList route = columnsOf(fx.db(), QStringLiteral("Route"));
    // For Route the first two columns are compared here, and for Landing the number of columns.
    EXPECT_EQ(route.mid(0, 2).join(','), QStringLiteral("RouteNr,RouteName"));
    EXPECT_EQ(columnsOf(fx.db(), QStringLiteral("Landing")).size(), 18);
}

TEST(Schema, RelationsRefuseDeletesAndCascadeUpdates)
{
    CompetitionFixture fx;
    // Supplies the related rows that the refusals need: start list entries, tracks, waypoints, a
    // navigation test and aircraft in use. Without them the deletes below would succeed.
    fx.buildSmallCompetition();
    Database& db = fx.db();
    // A competitor on the start list, a route with a test, an aircraft flown.
    EXPECT_EQ(kindOf(db, QStringLiteral("DELETE FROM Competitor WHERE CompNr = 1")), ErrorKind::RelatedRows);
    // Route 1 is held by its waypoints as well as by navigation test 1.
    EXPECT_EQ(kindOf(db, QStringLiteral("DELETE FROM Route WHERE RouteNr = 1")), ErrorKind::RelatedRows);
    EXPECT_EQ(kindOf(db, QStringLiteral("DELETE FROM Aircraft WHERE AircraftReg = 'SE-T01'")), ErrorKind::RelatedRows);
    EXPECT_EQ(kindOf(db, QStringLiteral("DELETE FROM NavTest WHERE NavTestNr = 1")), ErrorKind::RelatedRows);
    // A row naming a parent that does not exist.
    EXPECT_EQ(kindOf(db, QStringLiteral("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr) VALUES (1, 99, 4)")),
              ErrorKind::OtherConstraint);
    // Renumbering carries over to the related rows.
    db.execute(QStringLiteral("UPDATE Competitor SET CompNr = 11 WHERE CompNr = 1"));
    // All 300 track points of competitor 1 follow the new number, as does the start list entry
    // checked next.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Track WHERE CompNr = 11")).toInt(), 300);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM \"Order\" WHERE CompNr = 11")).toInt(), 1);
    // One update of the parent has to reach two child tables: the five waypoints and navigation
    // test 1 both move from route 1 to route 7.
    db.execute(QStringLiteral("UPDATE Route SET RouteNr = 7 WHERE RouteNr = 1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Waypoint WHERE RouteNr = 7")).toInt(), 5);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RouteNr FROM NavTest WHERE NavTestNr = 1")).toInt(), 7);
    // A registration changed in another letter case still names its aircraft.
    db.execute(QStringLiteral("UPDATE Aircraft SET AircraftReg = 'SE-X02' WHERE AircraftReg = 'se-t02'"));
    // The WHERE clause matched although it spells the registration in lower case, and the cascade
    // then wrote the new spelling into the competitor's row.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AircraftReg FROM Competitor WHERE CompNr = 2")).toString(),
              QStringLiteral("SE-X02"));
    // The landing start list row -1 has only its number.
    EXPECT_EQ(kindOf(db, QStringLiteral("INSERT INTO NavTest (NavTestNr) VALUES (-1)")), ErrorKind::None);
}

TEST(Schema, ValueRulesRefuseWhatTheOldEngineRefused)
{
    CompetitionFixture fx;
    // The competitor cases name this aircraft, so they are refused for the value under test and
    // not for a missing parent.
    fx.addAircraft(QStringLiteral("SE-ABC"));
    Database& db = fx.db();
    // One statement with its parameters and the expected outcome; ErrorKind::None marks a
    // statement that must be accepted.
    struct Case {
        // Shown when the case fails, since the loop below runs them all from a single line.
        const char* what;
        QString sql;
        QVariantList params;
        ErrorKind kind;
    };
    const QString addComp = QStringLiteral("INSERT INTO Competitor (CompNr, FirstName, Surname, Country, AircraftReg) "
                                           "VALUES (?, ?, ?, ?, ?)");
    // The order of the cases matters, because they share one database. The accepted Route insert
    // gives the DepArr, OptSG and duplicate route cases a row to work on. The two LandGroup
    // updates need the Competition row inserted just before them: on an empty table an UPDATE
    // changes nothing and succeeds, so '12' would not be refused. The refused values lie just
    // outside a limit where there is one: 256 for a byte, 9 characters for TEXT(8) and 13 for
    // TEXT(12).
    const Case cases[] = {
        {"empty first name", addComp, {1, QString(""), QStringLiteral("B"), QStringLiteral("S"), QStringLiteral("SE-ABC")},
         ErrorKind::OtherConstraint},
        {"too long country", addComp, {1, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("123456789"),
                                       QStringLiteral("SE-ABC")},
         ErrorKind::OtherConstraint},
        {"number beyond 16 bits", addComp, {40000, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("S"),
                                            QStringLiteral("SE-ABC")},
         ErrorKind::OtherConstraint},
        {"text as a number", addComp, {QStringLiteral("abc"), QStringLiteral("A"), QStringLiteral("B"),
                                       QStringLiteral("S"), QStringLiteral("SE-ABC")},
         ErrorKind::OtherConstraint},
        {"registration too long", QStringLiteral("INSERT INTO Aircraft VALUES (?, 'C172', 'Red')"),
         {QStringLiteral("SE-ABCDEFGHIJ")}, ErrorKind::OtherConstraint},
        {"registration differing in case only", QStringLiteral("INSERT INTO Aircraft VALUES (?, 'C172', 'Red')"),
         {QStringLiteral("se-abc")}, ErrorKind::DuplicateKey},
        {"a route for the next cases", QStringLiteral("INSERT INTO Route (RouteNr, RouteName) VALUES (1, 'R')"),
         {}, ErrorKind::None},
        {"byte out of range", QStringLiteral("INSERT INTO DepArr (RouteNr, SortKey) VALUES (1, 256)"), {},
         ErrorKind::OtherConstraint},
        {"Boolean other than -1/0", QStringLiteral("UPDATE Route SET OptSG = 1"), {}, ErrorKind::OtherConstraint},
        {"empty route name", QStringLiteral("INSERT INTO Route (RouteNr, RouteName) VALUES (2, '')"), {},
         ErrorKind::OtherConstraint},
        {"duplicate route", QStringLiteral("INSERT INTO Route (RouteNr, RouteName) VALUES (1, 'Again')"), {},
         ErrorKind::DuplicateKey},
        {"empty master file is fine",
         QStringLiteral("INSERT INTO Competition (CompName, MasterFile, LandGroup) VALUES ('C', '', '')"), {},
         ErrorKind::None},
        {"landing group of 9", QStringLiteral("UPDATE Competition SET LandGroup = '9'"), {}, ErrorKind::None},
        {"landing group of 12", QStringLiteral("UPDATE Competition SET LandGroup = '12'"), {},
         ErrorKind::OtherConstraint},
        {"duplicate penalty", QStringLiteral("INSERT INTO Penalty VALUES (0, 0, 5)"), {}, ErrorKind::DuplicateKey},
    };
    // Keeps going after a failed case. If an accepted insert fails, the cases that build on it are
    // likely to fail too, so look at the first message.
    for (const Case& c : cases)
        EXPECT_EQ(kindOf(db, c.sql, c.params), c.kind) << c.what;
}

TEST(Schema, DefaultsAndBooleans)
{
    CompetitionFixture fx;
    Database& db = fx.db();
    db.execute(QStringLiteral("INSERT INTO Competition (CompName) VALUES ('C')"));
    // A bound true has to end up as -1. The column takes -1 or 0, so storing it as 1 would break
    // the column's own rule.
    db.execute(QStringLiteral("INSERT INTO Route (RouteNr, RouteName, OptSG) VALUES (1, 'R', ?)"), {true});
    // Canvas and Description refuse an empty text, hence the single space and the dash. The
    // columns left out show their defaults below.
    db.execute(QStringLiteral("INSERT INTO Waypoint (RouteNr, WpSortKey, Canvas, Description) VALUES (1, 1, ' ', '-')"));
    Recordset wp(db, QStringLiteral("SELECT * FROM Waypoint"));
    EXPECT_EQ(wp.value(QStringLiteral("Altitude")).toInt(), 500);
    EXPECT_EQ(wp.value(QStringLiteral("MaxAlt")).toInt(), 0);
    EXPECT_EQ(wp.value(QStringLiteral("Latitude")).toDouble(), 0.0);
    Recordset route(db, QStringLiteral("SELECT * FROM Route"));
    EXPECT_EQ(route.value(QStringLiteral("OptSG")).toInt(), -1);
    EXPECT_EQ(route.value(QStringLiteral("OptLG")).toInt(), 0);
    // Repeats the check inside SQL, which shows that -1 is the stored value and not a conversion
    // made by Recordset when reading.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Route WHERE OptSG = -1")).toInt(), 1);
    Recordset comp(db, QStringLiteral("SELECT * FROM Competition"));
    EXPECT_EQ(comp.value(QStringLiteral("PentTestNr")).toInt(), 0);
    EXPECT_EQ(comp.value(QStringLiteral("Sub")).toInt(), 0);
    // Type and size come from the declaration, so they are known for Runway and MasterFile
    // although the inserted row gave neither a value.
    EXPECT_EQ(comp.field(QStringLiteral("Runway")).type, QStringLiteral("SMALLINT"));
    EXPECT_EQ(comp.field(QStringLiteral("MasterFile")).definedSize, 255);
}

namespace {

// Builds a file of an older layout by hand: the competition columns of the
// version, a Waypoint table with a byte or 16-bit sort key and a Route table
// whose OptLegDist is a number or a Boolean.
QString buildOldLayout(const QString& folder, const QString& competitionColumns, const QString& routeColumns,
                       const QString& sortKeyType)
{
    const QString path = folder + QStringLiteral("/old.mdb");
    // Each call uses the same file name, and the CREATE TABLE statements would fail on tables left
    // from the previous layout. If there is no such file, remove simply returns false.
    QFile::remove(path);
    {
        // The inner block closes this connection before the path is returned, so the caller opens
        // a file that nobody else holds.
        Database db;
        // The file was just removed and has no tables yet, so it goes through the unchecked open.
        db.openUnchecked(path, true);
        // The column text goes inside the parentheses straight after CompName, so it has to start
        // with a comma. An empty text leaves CompName as the one column.
        db.executeScript(QStringLiteral("CREATE TABLE Competition (CompName TEXT(55)%1);").arg(competitionColumns));
        db.executeScript(QStringLiteral("CREATE TABLE Route (RouteNr SMALLINT, RouteName TEXT(30)%1);").arg(routeColumns));
        db.executeScript(QStringLiteral("CREATE TABLE Waypoint (RouteNr SMALLINT, WpSortKey %1);").arg(sortKeyType));
        // Index is an SQL keyword and has to be quoted to serve as a column name.
        db.executeScript(QStringLiteral("CREATE TABLE Penalty (\"Index\" SMALLINT, HandiClass SMALLINT, Penalty SMALLINT);"));
        db.executeScript(QStringLiteral("CREATE TABLE Competitor (CompNr SMALLINT, HandiClass SMALLINT);"));
        db.executeScript(QStringLiteral("INSERT INTO Competition (CompName) VALUES ('Old');"));
        db.writeAccessCheck();
    }
    return path;
}

} // namespace

TEST(Schema, VersionDetectionOnOlderLayouts)
{
    IsolatedSettings settings;
    QTemporaryDir dir;
    // The first two texts are column lists that start with a comma, or are empty, as
    // buildOldLayout pastes them in; sortKey is the declared type of WpSortKey.
    struct Case {
        const char* competition;
        const char* route;
        const char* sortKey;
        const char* version;
    };
    // The cases are chosen to separate neighbouring versions. The second and third differ in Jury
    // alone and both give 2.6.2, so that column must not influence the result. The last two differ
    // in LandGroup alone, which turns 2.7.5 into 2.7.6. The 2.7.0 case has UseDap but no
    // PentTestNr, so a later version must be recognized even when a column of an earlier one is
    // absent.
    const Case cases[] = {
        {"", ", OptLegDist BYTE", "BYTE", "2.4.8"},
        {", Pent BIT", "", "BYTE", "2.6.2"},
        {", Jury TEXT(50), Pent BIT", "", "BYTE", "2.6.2"},
        {", Pent BIT, PentTestNr SMALLINT", ", OptLegDist BYTE", "BYTE", "2.6.3"},
        {", Pent BIT, PentTestNr SMALLINT, Sub BIT, MasterFile TEXT(255)", ", OptLegDist BYTE", "SMALLINT", "2.6.4"},
        {", Pent BIT, Sub BIT, MasterFile TEXT(255), UseDap BIT", ", OptLegDist BYTE", "BYTE", "2.7.0"},
        {", UseDap BIT", ", OptLegDist BIT, OptWpOnly BIT", "SMALLINT", "2.7.5"},
        {", UseDap BIT, LandGroup TEXT(2)", ", OptLegDist BIT, OptWpOnly BIT", "SMALLINT", "2.7.6"},
    };
    for (const Case& c : cases) {
        // The path is the same for every case; the call replaces the file of the case before.
        const QString path = buildOldLayout(dir.path(), QLatin1String(c.competition), QLatin1String(c.route),
                                            QLatin1String(c.sortKey));
        {
            // Closed at the end of this block, before Connect opens the same file.
            Database db;
            // Read only is enough for detection, and it keeps the file unchanged for the Connect
            // below.
            db.open(path, Database::ReadOnly);
            EXPECT_EQ(DetectDbVersion(db), QLatin1String(c.version)) << c.competition;
        }
        // These files hold only the tables that tell the versions apart, so
        // opening them refuses them as damaged.
        try {
            Connect(path);
            ADD_FAILURE() << "a file without most of its tables opened: " << c.competition;
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Damaged) << c.competition;
        }
        // A refused file must not remain as the current path, or the program would go on as if it
        // were open. Checked after each case, so a leftover also shows up with the case that
        // caused it.
        EXPECT_TRUE(gstrDbPath.isEmpty());
    }
}

// The old column types of a whole file: a byte-sized waypoint key makes an
// old database, a yes/no OptLegDist a Boolean leg-distance option.
TEST(Schema, OldColumnTypesOfAWholeFile)
{
    IsolatedSettings settings;
    QTemporaryDir dir;
    // The first two are the column types to write into the file, the last two the flags that
    // Connect has to derive from them.
    struct Case { const char* sortKey; const char* legDist; bool oldDb; bool legDistBool; };
    // All four combinations of the two types, so that a flag following the wrong column is
    // noticed: oldDb depends on the waypoint key alone and legDistBool on OptLegDist alone.
    const Case cases[] = {{"BYTE", "BYTE", true, false}, {"SMALLINT", "BIT", false, true},
                          {"BYTE", "BIT", true, true}, {"SMALLINT", "BYTE", false, false}};
    for (const Case& c : cases) {
        // The name is built from both types, for example BYTE-BIT.mdb, so each case gets a file of
        // its own.
        const QString path = dir.filePath(QStringLiteral("%1-%2.mdb").arg(QLatin1String(c.sortKey), QLatin1String(c.legDist)));
        // Starts from a complete new file, because Connect refuses one that lacks most of its
        // tables.
        CreateDB(path);
        {
            // The declared types as older files have them.
            Database db;
            // This connection is closed at the end of the block, so Connect reads the changed
            // table definitions from the file afresh.
            db.open(path);
            // SQLite has no ALTER TABLE form that changes a column's declared type, so the stored
            // CREATE TABLE text is edited instead. replace() needs the exact spelling, quotes
            // included: if the definition were written differently, nothing would change and no
            // error would appear. For SMALLINT or BIT the replacement puts back the same text and
            // the type stays as it was.
            db.executeScript(QStringLiteral(
                "PRAGMA writable_schema = ON;"
                "UPDATE sqlite_master SET sql = replace(sql, '\"WpSortKey\" SMALLINT', '\"WpSortKey\" %1') WHERE name = 'Waypoint';"
                "UPDATE sqlite_master SET sql = replace(sql, '\"OptLegDist\" BIT', '\"OptLegDist\" %2') WHERE name = 'Route';"
                "PRAGMA writable_schema = OFF;").arg(QLatin1String(c.sortKey), QLatin1String(c.legDist)));
        }
        Connect(path);
        // The version stays the same in all four cases, so the two flags below must come from the
        // column types and not from the version.
        EXPECT_EQ(gstrDbVersion, QStringLiteral("2.7.6"));
        EXPECT_EQ(gbolOldDb, c.oldDb) << c.sortKey << c.legDist;
        EXPECT_EQ(gbolLegDistBool, c.legDistBool) << c.sortKey << c.legDist;
        // CreateDB leaves Penalty without rows, so this value belongs to a Connect that had to
        // fill the table.
        EXPECT_EQ(gbytPenaltyLoaded, 255) << "an empty Penalty table is filled";
        Connect(0);
    }
}

TEST(Schema, FieldExistsAnyCaseAndMissingTable)
{
    CompetitionFixture fx;
    // FieldExists takes no database argument; it looks in the program's current connection, which
    // the fixture has opened.
    EXPECT_TRUE(FieldExists(QStringLiteral("Competition"), QStringLiteral("landgroup")));
    EXPECT_TRUE(FieldExists(QStringLiteral("Order"), QStringLiteral("UnvalidTrack")));
    // A missing column in an existing table is an ordinary false, while a missing table throws. A
    // misspelled table name therefore cannot pass for an absent column.
    EXPECT_FALSE(FieldExists(QStringLiteral("Competition"), QStringLiteral("Deppoint")));
    EXPECT_THROW(FieldExists(QStringLiteral("Deppoint"), QStringLiteral("Point")), Error);
    // A table name is a value here, never SQL text.
    EXPECT_THROW(FieldExists(QStringLiteral("Competition; DROP TABLE Track"), QStringLiteral("x")), Error);
    EXPECT_TRUE(tableExists(fx.db(), QStringLiteral("Track")));
    // For a new file this gives 2.7.0, whereas Connect sets gstrDbVersion to 2.7.6 for that
    // layout, so the two results are not interchangeable.
    EXPECT_EQ(CheckMasterVer(fx.db()), QStringLiteral("2.7.0"));
}

namespace {

// Name and declared type of every column, and the key columns in key order.
QStringList typedColumnsOf(Database& db, const QString& table)
{
    // Gives entries such as "CompNr SMALLINT", the same form as the expected lists below, so both
    // can be compared as joined text.
    return listOf(db, QStringLiteral("SELECT name || ' ' || type FROM pragma_table_info(?) ORDER BY cid"), table);
}

// pk is 0 for a column outside the key and otherwise its place in the key, counted from 1. The
// result therefore follows the key and not the columns, and is empty for a table without a primary
// key.
QStringList keyOf(Database& db, const QString& table)
{
    return listOf(db, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), table);
}

} // namespace

// Every table of a new file, column by column: names as the program spells
// them, declared types and text sizes, and keys.
TEST(Schema, EveryTableHasItsColumnsTypesAndKey)
{
    CompetitionFixture fx;
    Database& db = fx.db();
    struct Case {
        const char* table;
        const char* columns; // "Name TYPE" joined by ", "
        // Column names in key order, joined the same way; empty where the table has no primary
        // key, as for Competition and Pentathlon.
        const char* key;
    };
    // The keys need as much care as the columns. Canvas is keyed by LegDistMap and not by
    // CanvasNr, while Photo is keyed by PhotoNr together with LegDistMap and leaves out LegNr.
    // Changing a key changes which rows count as duplicates.
    const Case cases[] = {
        {"Competition",
         "CompName TEXT(55), CompDate TEXT(30), ArrangedBy TEXT(40), Airport TEXT(30), Runway SMALLINT, "
         "OptHandicap BIT, HandiClasses SMALLINT, Judge TEXT(50), Jury TEXT(50), Director TEXT(50), Pent BIT, "
         "PentTestNr SMALLINT, Sub BIT, MasterFile TEXT(255), UseDap BIT, Trophy SMALLINT, TrueBrg SMALLINT, "
         "LandGroup TEXT(1), LandRest SMALLINT, LandMode TEXT(1)",
         ""},
        {"Competitor",
         "CompNr SMALLINT, FirstName TEXT(30), Surname TEXT(30), Country TEXT(8), AircraftReg TEXT(12), TAS SMALLINT, "
         "InComp BIT, Deb BIT, Female BIT, Pent BIT, HandiClass SMALLINT, Street TEXT(30), ZipCode TEXT(8), "
         "City TEXT(20), FAI DATETIME, Medical DATETIME, SEP DATETIME, PhoneCell TEXT(16), Email TEXT(50)",
         "CompNr"},
        {"Aircraft", "AircraftReg TEXT(12), AircraftType TEXT(30), AircraftColor TEXT(30)", "AircraftReg"},
        {"Route",
         "RouteNr SMALLINT, RouteName TEXT(30), MapScale INTEGER, OptSG BIT, OptLG BIT, OptLegDist BIT, "
         "OptSCsDist BIT, OptAlt BIT, OptWpOnly BIT, OptMaxAlt BIT, RouteDist DOUBLE",
         "RouteNr"},
        {"Waypoint",
         "RouteNr SMALLINT, WpSortKey SMALLINT, Waypoint TEXT(3), Latitude DOUBLE, Longitude DOUBLE, LegDist DOUBLE, "
         "LegTT DOUBLE, MapLegDist DOUBLE, MapTT DOUBLE, Timed BYTE, Canvas TEXT(2), Altitude SMALLINT, "
         "MaxAlt SMALLINT, Description TEXT(100)",
         "RouteNr, WpSortKey"},
        {"SecretCp",
         "RouteNr SMALLINT, LegNr SMALLINT, SCNr SMALLINT, Latitude DOUBLE, Longitude DOUBLE, LegDist DOUBLE, "
         "LegDistMap DOUBLE",
         "RouteNr, LegNr, SCNr"},
        {"Canvas",
         "RouteNr SMALLINT, LegNr SMALLINT, LegDistMap DOUBLE, Latitude DOUBLE, Longitude DOUBLE, Canvas TEXT(3), "
         "CanvasNr SMALLINT",
         "RouteNr, LegNr, LegDistMap"},
        {"Photo", "RouteNr SMALLINT, LegNr SMALLINT, ImgNr SMALLINT, PhotoNr SMALLINT, LegDistMap DOUBLE",
         "RouteNr, PhotoNr, LegDistMap"},
        {"DepArr",
         "RouteNr SMALLINT, SortKey BYTE, Point TEXT(3), Latitude DOUBLE, Longitude DOUBLE, MapTT DOUBLE, "
         "Runway SMALLINT, Gate DOUBLE, Altitude SMALLINT",
         "RouteNr, SortKey"},
        {"NavTest",
         "NavTestNr SMALLINT, RouteNr SMALLINT, Date DATETIME, FirstToT DATETIME, TimeToRoute SMALLINT, "
         "TimeToLG SMALLINT, TimeForHomerun SMALLINT, TimeForAircraftReUse SMALLINT, TimeDiffStart SMALLINT, "
         "TimeDiffGoal SMALLINT, LeapSec SMALLINT, UTCLocalDiff SINGLE, CalcWindDir SMALLINT, CalcWindSpeed SMALLINT",
         "NavTestNr"},
        {"Order",
         "NavTestNr SMALLINT, CompNr SMALLINT, StartNr SMALLINT, WindDir SMALLINT, WindSpeed SMALLINT, "
         "ToTime DATETIME, FPTime DATETIME, LeapSec SMALLINT, StartRw SMALLINT, LandingRw SMALLINT, "
         "UnvalidTrack BIT, Locked BIT",
         "NavTestNr, CompNr"},
        {"Track",
         "NavTestNr SMALLINT, CompNr SMALLINT, Time DOUBLE, Latitude DOUBLE, Longitude DOUBLE, Altitude INTEGER",
         "NavTestNr, CompNr, Time"},
        {"GroundRes",
         "NavTestNr SMALLINT, CompNr SMALLINT, LegNr SMALLINT, CalcLegTH SINGLE, CalcTimeOnLeg DATETIME, "
         "OptLeaveRoom BYTE, OptFlightPlan BYTE",
         "NavTestNr, CompNr, LegNr"},
        {"Observations",
         "NavTestNr SMALLINT, CompNr SMALLINT, Target TEXT(1), TargetNr SMALLINT, Observation TEXT(1)",
         "NavTestNr, CompNr, Target, TargetNr"},
        {"NavTestOther", "NavTestNr SMALLINT, CompNr SMALLINT, ObsIndex SMALLINT, Nos SMALLINT, Notes TEXT(60)",
         "NavTestNr, CompNr, ObsIndex"},
        {"Landing",
         "CompNr SMALLINT, Landing SMALLINT, Box BYTE, LandingDist SMALLINT, NoseWheel BYTE, TailWheel BYTE, "
         "MainWheel BYTE, DownWind BYTE, Fuselage BYTE, Flaps BYTE, BreaksOn BYTE, OnlyNoseWheel BYTE, "
         "OutsideStrip BYTE, SideOfStrip BYTE, PowerInsideStrip BYTE, PowerInAir BYTE, FlapsOut BYTE, Obstacle BYTE",
         "CompNr, Landing"},
        {"Pentathlon",
         "CompNr SMALLINT, SimTid TEXT(7), PunktStart TEXT(8), PunktMal TEXT(11), PunktFel SMALLINT, "
         "PunktTid TEXT(8), RunStart TEXT(8), RunMal TEXT(11), RunTid TEXT(8)",
         ""},
        {"Penalty", "Index SMALLINT, HandiClass SMALLINT, Penalty SMALLINT", "Index, HandiClass"},
    };
    // Ties the list to the program's own table list: a table added there without a case here would
    // otherwise go unchecked. It stops the test before the loop.
    ASSERT_EQ(std::size(cases), std::size_t(competitionTables().size()));
    for (const Case& c : cases) {
        const QString table = QLatin1String(c.table);
        EXPECT_EQ(typedColumnsOf(db, table).join(QLatin1String(", ")), QLatin1String(c.columns)) << c.table;
        EXPECT_EQ(keyOf(db, table).join(QLatin1String(", ")), QLatin1String(c.key)) << c.table;
    }
}

// The relations: each child column names its parent, updates cascade and a
// parent with related rows cannot be deleted.
TEST(Schema, EveryRelationCascadesUpdatesAndRefusesDeletes)
{
    CompetitionFixture fx;
    QStringList found;
    for (const QString& table : competitionTables()) {
        Statement st(fx.db(), QStringLiteral("SELECT \"table\", \"from\", \"to\", on_update, on_delete "
                                             "FROM pragma_foreign_key_list(?) ORDER BY id"));
        st.bind({table});
        while (st.step())
            found << QStringLiteral("%1.%2 -> %3.%4 %5/%6")
                         .arg(table, st.value(1).toString(), st.value(0).toString(), st.value(2).toString(),
                              st.value(3).toString(), st.value(4).toString());
    }
    QStringList expected;
    expected << QStringLiteral("Competitor.AircraftReg -> Aircraft.AircraftReg");
    // The six tables that hang directly on a route.
    for (const char* child : {"Waypoint", "SecretCp", "Canvas", "Photo", "DepArr", "NavTest"})
        expected << QStringLiteral("%1.RouteNr -> Route.RouteNr").arg(QLatin1String(child));
    // These five tables belong to a navigation test and to a competitor, so they appear in the
    // next list as well.
    for (const char* child : {"Order", "Track", "GroundRes", "Observations", "NavTestOther"})
        expected << QStringLiteral("%1.NavTestNr -> NavTest.NavTestNr").arg(QLatin1String(child));
    // Landing is added here because it has a competitor but no navigation test. Pentathlon appears
    // in no list: it has a CompNr, but no relation guards it.
    for (const char* child : {"Order", "Track", "GroundRes", "Observations", "NavTestOther", "Landing"})
        expected << QStringLiteral("%1.CompNr -> Competitor.CompNr").arg(QLatin1String(child));
    // The update and delete rules are the same for all 18 relations, so they are appended in one
    // place.
    for (QString& e : expected)
        e += QStringLiteral(" CASCADE/RESTRICT");
    // The order in which relations are declared is of no interest, so both lists are sorted before
    // comparing. The comparison is still exact: an extra relation fails just like a missing one.
    found.sort();
    expected.sort();
    EXPECT_EQ(found.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}

// Text sizes and the columns that refuse an empty text, tried one column at
// a time with the relations set aside.
TEST(Schema, TextColumnsKeepTheirSizeAndEmptyTextRules)
{
    CompetitionFixture fx;
    Database& db = fx.db();
    db.executeScript(QStringLiteral("PRAGMA foreign_keys = OFF;"));
    // Open means that the test makes no statement about empty text in that column and does not try
    // it.
    enum Empty { Refused, Accepted, Open };
    struct Case {
        const char* table;
        const char* column;
        int size;
        Empty empty;
    };
    // size is the longest text accepted, in characters. MasterFile and LandGroup are the two
    // columns that must accept an empty text.
    const Case cases[] = {
        {"Competition", "CompName", 55, Open},     {"Competition", "CompDate", 30, Open},
        {"Competition", "ArrangedBy", 40, Open},   {"Competition", "Airport", 30, Open},
        {"Competition", "Judge", 50, Open},        {"Competition", "Jury", 50, Open},
        {"Competition", "Director", 50, Open},     {"Competition", "MasterFile", 255, Accepted},
        {"Competition", "LandGroup", 1, Accepted}, {"Competition", "LandMode", 1, Open},
        {"Competitor", "FirstName", 30, Refused},  {"Competitor", "Surname", 30, Refused},
        {"Competitor", "Country", 8, Refused},     {"Competitor", "AircraftReg", 12, Refused},
        {"Competitor", "Street", 30, Refused},     {"Competitor", "ZipCode", 8, Refused},
        {"Competitor", "City", 20, Refused},       {"Competitor", "PhoneCell", 16, Refused},
        {"Competitor", "Email", 50, Refused},      {"Aircraft", "AircraftReg", 12, Refused},
        {"Aircraft", "AircraftType", 30, Refused}, {"Aircraft", "AircraftColor", 30, Refused},
        {"Route", "RouteName", 30, Refused},       {"Waypoint", "Waypoint", 3, Open},
        {"Waypoint", "Canvas", 2, Refused},        {"Waypoint", "Description", 100, Refused},
        {"Canvas", "Canvas", 3, Refused},          {"DepArr", "Point", 3, Open},
        {"Observations", "Target", 1, Refused},    {"Observations", "Observation", 1, Open},
        {"NavTestOther", "Notes", 60, Open},       {"Pentathlon", "SimTid", 7, Open},
        {"Pentathlon", "PunktStart", 8, Open},     {"Pentathlon", "PunktMal", 11, Open},
        {"Pentathlon", "PunktTid", 8, Open},       {"Pentathlon", "RunStart", 8, Open},
        {"Pentathlon", "RunMal", 11, Open},        {"Pentathlon", "RunTid", 8, Open},
    };
    for (const Case& c : cases) {
        const QString table = QLatin1String(c.table);
        const QString column = QLatin1String(c.column);
        // The other columns that need a value get a valid one.
        QStringList names{column};
        QVariantList others;
        // Selects the other NOT NULL columns that have no default, since an insert without them
        // would be refused for a reason that has nothing to do with the text under test.
        Statement st(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE \"notnull\" AND "
                                        "dflt_value IS NULL AND name <> ? COLLATE NOCASE ORDER BY cid"));
        st.bind({table, column});
        while (st.step()) {
            names << st.value(0).toString();
            // One character fits every text size and 1 fits the number types. A Boolean column
            // that needed a value here would want -1 or 0 instead, because 1 is refused.
            others << (st.value(1).toString().startsWith(QLatin1String("TEXT")) ? QVariant(QStringLiteral("x"))
                                                                                 : QVariant(1));
        }
        QStringList quoted;
        // Quoting every name keeps keywords such as Index usable as column names.
        for (const QString& n : names)
            quoted << QLatin1Char('"') + n + QLatin1Char('"');
        // With two filler columns the statement ends in VALUES (?,?,?): one mark for the tested
        // column and one for each filler.
        const QString insert = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (?%3)")
                                   .arg(table, quoted.join(QLatin1Char(',')), QStringLiteral(",?").repeated(others.size()));
        const QString clear = QStringLiteral("DELETE FROM \"%1\"").arg(table);
        // Clears the table before each try. The fillers are the same every time, so a row left
        // from the last try could turn the expected outcome into a duplicate key.
        const auto tryValue = [&](const QString& value) {
            db.execute(clear);
            return kindOf(db, insert, QVariantList{value} + others);
        };
        const std::string what = std::string(c.table) + '.' + c.column;
        // Tries both sides of the limit: for Country, eight letters must be accepted and nine
        // refused.
        EXPECT_EQ(tryValue(QString(c.size, QLatin1Char('A'))), ErrorKind::None) << what;
        EXPECT_EQ(tryValue(QString(c.size + 1, QLatin1Char('A'))), ErrorKind::OtherConstraint) << what;
        if (c.empty != Open) {
            // The text is empty but not null. A null value would test whether the column may be
            // left out, which is a different rule.
            EXPECT_EQ(tryValue(QString(QLatin1String(""))),
                      c.empty == Refused ? ErrorKind::OtherConstraint : ErrorKind::None)
                << what << " empty";
        }
        // Leaves the table empty before the relations are switched on again, since the row
        // inserted last may name a parent that does not exist.
        db.execute(clear);
    }
    // The setting belongs to the connection, so it is put back on the same one.
    db.executeScript(QStringLiteral("PRAGMA foreign_keys = ON;"));
}

// The defaults a new row takes where the program gives one.
TEST(Schema, ColumnDefaults)
{
    CompetitionFixture fx;
    struct Case {
        const char* table;
        const char* column;
        // The default as SQLite reports it, as the text written in the table definition; "0"
        // therefore also stands for the coordinates, which are DOUBLE columns.
        const char* value;
    };
    const Case cases[] = {
        {"Waypoint", "Altitude", "500"},  {"Waypoint", "Latitude", "0"},    {"Waypoint", "Longitude", "0"},
        {"Waypoint", "MaxAlt", "0"},      {"Canvas", "Latitude", "0"},      {"Canvas", "Longitude", "0"},
        {"DepArr", "Latitude", "0"},      {"DepArr", "Longitude", "0"},     {"DepArr", "Altitude", "0"},
        {"Track", "Altitude", "0"},       {"Competition", "PentTestNr", "0"}, {"Competition", "Sub", "0"},
        {"Competitor", "HandiClass", "0"}, {"Competitor", "InComp", "0"},   {"Route", "OptMaxAlt", "0"},
        {"Order", "Locked", "0"},
    };
    // Reads the defaults from the table definitions instead of inserting rows, so no parent rows
    // or required values are needed.
    for (const Case& c : cases)
        EXPECT_EQ(fx.db()
                      .scalar(QStringLiteral("SELECT dflt_value FROM pragma_table_info(?) WHERE name = ?"),
                              {QLatin1String(c.table), QLatin1String(c.column)})
                      .toString(),
                  QLatin1String(c.value))
            << c.table << '.' << c.column;
}
