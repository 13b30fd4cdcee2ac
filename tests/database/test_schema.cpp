// The competition file's layout: tables, column order, keys, relations,
// value rules, defaults, and the recognition of older layouts.
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "database/Schema.h"
#include "support/CompetitionFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::IsolatedSettings;

namespace {

QStringList columnsOf(Database& db, const QString& table)
{
    QStringList names;
    Statement st(db, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    st.bind({table});
    while (st.step())
        names << st.value(0).toString();
    return names;
}

ErrorKind kindOf(Database& db, const QString& sql, const QVariantList& params = {})
{
    try {
        db.execute(sql, params);
    } catch (const Error& e) {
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
    EXPECT_EQ(route.mid(0, 2).join(','), QStringLiteral("RouteNr,RouteName"));
    EXPECT_EQ(columnsOf(fx.db(), QStringLiteral("Landing")).size(), 18);
}

TEST(Schema, RelationsRefuseDeletesAndCascadeUpdates)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    Database& db = fx.db();
    // A competitor on the start list, a route with a test, an aircraft flown.
    EXPECT_EQ(kindOf(db, QStringLiteral("DELETE FROM Competitor WHERE CompNr = 1")), ErrorKind::RelatedRows);
    EXPECT_EQ(kindOf(db, QStringLiteral("DELETE FROM Route WHERE RouteNr = 1")), ErrorKind::RelatedRows);
    EXPECT_EQ(kindOf(db, QStringLiteral("DELETE FROM Aircraft WHERE AircraftReg = 'SE-T01'")), ErrorKind::RelatedRows);
    EXPECT_EQ(kindOf(db, QStringLiteral("DELETE FROM NavTest WHERE NavTestNr = 1")), ErrorKind::RelatedRows);
    // A row naming a parent that does not exist.
    EXPECT_EQ(kindOf(db, QStringLiteral("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr) VALUES (1, 99, 4)")),
              ErrorKind::OtherConstraint);
    // Renumbering carries over to the related rows.
    db.execute(QStringLiteral("UPDATE Competitor SET CompNr = 11 WHERE CompNr = 1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Track WHERE CompNr = 11")).toInt(), 300);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM \"Order\" WHERE CompNr = 11")).toInt(), 1);
    db.execute(QStringLiteral("UPDATE Route SET RouteNr = 7 WHERE RouteNr = 1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Waypoint WHERE RouteNr = 7")).toInt(), 5);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RouteNr FROM NavTest WHERE NavTestNr = 1")).toInt(), 7);
    // A registration changed in another letter case still names its aircraft.
    db.execute(QStringLiteral("UPDATE Aircraft SET AircraftReg = 'SE-X02' WHERE AircraftReg = 'se-t02'"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AircraftReg FROM Competitor WHERE CompNr = 2")).toString(),
              QStringLiteral("SE-X02"));
    // The landing start list row -1 has only its number.
    EXPECT_EQ(kindOf(db, QStringLiteral("INSERT INTO NavTest (NavTestNr) VALUES (-1)")), ErrorKind::None);
}

TEST(Schema, ValueRulesRefuseWhatTheOldEngineRefused)
{
    CompetitionFixture fx;
    fx.addAircraft(QStringLiteral("SE-ABC"));
    Database& db = fx.db();
    struct Case {
        const char* what;
        QString sql;
        QVariantList params;
        ErrorKind kind;
    };
    const QString addComp = QStringLiteral("INSERT INTO Competitor (CompNr, FirstName, Surname, Country, AircraftReg) "
                                           "VALUES (?, ?, ?, ?, ?)");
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
        {"landing group of 12", QStringLiteral("UPDATE Competition SET LandGroup = '12'"), {}, ErrorKind::None},
        {"duplicate penalty", QStringLiteral("INSERT INTO Penalty VALUES (0, 0, 5)"), {}, ErrorKind::DuplicateKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kindOf(db, c.sql, c.params), c.kind) << c.what;
}

TEST(Schema, DefaultsAndBooleans)
{
    CompetitionFixture fx;
    Database& db = fx.db();
    db.execute(QStringLiteral("INSERT INTO Competition (CompName) VALUES ('C')"));
    db.execute(QStringLiteral("INSERT INTO Route (RouteNr, RouteName, OptSG) VALUES (1, 'R', ?)"), {true});
    db.execute(QStringLiteral("INSERT INTO Waypoint (RouteNr, WpSortKey, Canvas, Description) VALUES (1, 1, ' ', '-')"));
    Recordset wp(db, QStringLiteral("SELECT * FROM Waypoint"));
    EXPECT_EQ(wp.value(QStringLiteral("Altitude")).toInt(), 500);
    EXPECT_EQ(wp.value(QStringLiteral("MaxAlt")).toInt(), 0);
    EXPECT_EQ(wp.value(QStringLiteral("Latitude")).toDouble(), 0.0);
    Recordset route(db, QStringLiteral("SELECT * FROM Route"));
    EXPECT_EQ(route.value(QStringLiteral("OptSG")).toInt(), -1);
    EXPECT_EQ(route.value(QStringLiteral("OptLG")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Route WHERE OptSG = -1")).toInt(), 1);
    Recordset comp(db, QStringLiteral("SELECT * FROM Competition"));
    EXPECT_EQ(comp.value(QStringLiteral("PentTestNr")).toInt(), 0);
    EXPECT_EQ(comp.value(QStringLiteral("Sub")).toInt(), 0);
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
    QFile::remove(path);
    {
        Database db;
        db.openUnchecked(path, true);
        db.executeScript(QStringLiteral("CREATE TABLE Competition (CompName TEXT(55)%1);").arg(competitionColumns));
        db.executeScript(QStringLiteral("CREATE TABLE Route (RouteNr SMALLINT, RouteName TEXT(30)%1);").arg(routeColumns));
        db.executeScript(QStringLiteral("CREATE TABLE Waypoint (RouteNr SMALLINT, WpSortKey %1);").arg(sortKeyType));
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
    struct Case {
        const char* competition;
        const char* route;
        const char* sortKey;
        const char* version;
        bool oldDb;
        bool legDistBool;
    };
    const Case cases[] = {
        {"", ", OptLegDist BYTE", "BYTE", "2.4.8", true, false},
        {", Pent BIT", "", "BYTE", "2.6.2", true, false},
        {", Jury TEXT(50), Pent BIT", "", "BYTE", "2.6.2", true, false},
        {", Pent BIT, PentTestNr SMALLINT", ", OptLegDist BYTE", "BYTE", "2.6.3", true, false},
        {", Pent BIT, PentTestNr SMALLINT, Sub BIT, MasterFile TEXT(255)", ", OptLegDist BYTE", "SMALLINT", "2.6.4",
         false, false},
        {", Pent BIT, Sub BIT, MasterFile TEXT(255), UseDap BIT", ", OptLegDist BYTE", "BYTE", "2.7.0", true, false},
        {", UseDap BIT", ", OptLegDist BIT, OptWpOnly BIT", "SMALLINT", "2.7.5", false, true},
        {", UseDap BIT, LandGroup TEXT(2)", ", OptLegDist BIT, OptWpOnly BIT", "SMALLINT", "2.7.6", false, true},
    };
    for (const Case& c : cases) {
        const QString path = buildOldLayout(dir.path(), QLatin1String(c.competition), QLatin1String(c.route),
                                            QLatin1String(c.sortKey));
        Connect(path);
        EXPECT_EQ(gstrDbVersion, QLatin1String(c.version)) << c.competition;
        EXPECT_EQ(gbolOldDb, c.oldDb) << c.competition;
        EXPECT_EQ(gbolLegDistBool, c.legDistBool) << c.competition;
        EXPECT_EQ(gbytPenaltyLoaded, 255) << "an empty Penalty table is filled";
        Connect(0);
    }
}

TEST(Schema, FieldExistsAnyCaseAndMissingTable)
{
    CompetitionFixture fx;
    EXPECT_TRUE(FieldExists(QStringLiteral("Competition"), QStringLiteral("landgroup")));
    EXPECT_TRUE(FieldExists(QStringLiteral("Order"), QStringLiteral("UnvalidTrack")));
    EXPECT_FALSE(FieldExists(QStringLiteral("Competition"), QStringLiteral("Deppoint")));
    EXPECT_THROW(FieldExists(QStringLiteral("Deppoint"), QStringLiteral("Point")), Error);
    // A table name is a value here, never SQL text.
    EXPECT_THROW(FieldExists(QStringLiteral("Competition; DROP TABLE Track"), QStringLiteral("x")), Error);
    EXPECT_TRUE(tableExists(fx.db(), QStringLiteral("Track")));
    EXPECT_EQ(CheckMasterVer(fx.db()), QStringLiteral("2.7.0"));
}
