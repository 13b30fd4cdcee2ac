// One rule for every stored position: a position its table does not take
// (a route point at 81° N, a checkpoint or a departure point at 80° N, a
// canvas at 95° N) is refused by every door that writes the table — the KML
// route import, the gate, departure and target imports and their stores, the
// copies between routes, the GPS Utility route file and a route taken from
// another competition file — in words naming the point, and nothing is
// stored.
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "exchange/KmlPointImports.h"
#include "exchange/KmlRouteImport.h"
#include "exchange/KmlText.h"
#include "exchange/RouteDbImport.h"
#include "navigation/CoordinateEntry.h"
#include "routes/GpsuFile.h"
#include "KmlFixture.h"
#include "support/CompetitionFixture.h"
#include "support/QueryText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

QString routeTables(Database& db)
{
    QString out;
    for (const char* t : {"Route", "Waypoint", "SecretCp", "Canvas", "Photo", "DepArr"})
        out += QLatin1String(t) + QLatin1Char('\n')
               + queryText(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(t)));
    return out;
}

const QString kDegree(QChar(0x00B0));

// The reasons, as every door words them.
QString beyond80(double lat) { return "the latitude " + CStr(lat) + kDegree + " N is beyond 80" + kDegree; }
QString notBelow80(double lat) { return "the latitude " + CStr(lat) + kDegree + " N is not below 80" + kDegree; }

// What a door answers: the text of its refusal, empty when it stored.
using Door = std::function<QString()>;

QString refusalOf(const std::function<void()>& write)
{
    try {
        write();
    } catch (const Error& e) {
        return e.description();
    }
    return QString();
}

struct PositionDoors : ::testing::Test {
    CompetitionFixture fx;
    CompetitionFixture other{false};

    void SetUp() override
    {
        fx.addCompetition(QStringLiteral("Cup"), 27);
        fx.addRoute(1, QStringLiteral("Alpha"), 200000);
        fx.addRouteRow(2, QStringLiteral("Bravo"), 200000);
        fx.reconnect();
        gbolUseDap = true;
        other.addCompetition(QStringLiteral("Master"), 27);
        other.addRoute(1, QStringLiteral("Far north"), 200000);
    }
    KmlImportRoute bravo() const
    {
        KmlImportRoute r;
        r.routeNr = 2;
        r.mapScaleText = QStringLiteral("200 000");
        return r;
    }
    // The KML route import of the acceptance file with one placemark moved.
    QString kmlRun(const char* name, double lat, const KmlImportKinds& kinds)
    {
        QList<KmlMark> marks = acceptanceMarks();
        for (KmlMark& m : marks)
            if (m.name == QLatin1String(name))
                m.lat = lat;
        const KmlImportRun run = runKmlImport(kml::decodeFile(kmlDocument(marks).toUtf8()), kinds, bravo());
        EXPECT_EQ(run.status, KmlImportRun::Status::Refused) << name;
        return run.refusal;
    }
    QString gpsu(const QString& name, const QString& lat)
    {
        const QStringList lines{"U  LAT LON DM", "F ID        Lat          Lon           Comment",
                                "W SP        N59 10.0000  E018 00.0000",
                                "W " + name.leftJustified(10, ' ') + lat + " 00.0000  E018 10.0000"};
        const GpsuContent file = parseGpsuFile(lines.join("\r\n").toLatin1());
        return file.refusal ? file.refusal->text : QString();
    }
};

} // namespace

TEST_F(PositionDoors, EveryDoorRefusesAPositionItsTableDoesNotTake)
{
    // Rows of this file written by an older version, which the copies read.
    fx.insertRow("DepArr", {{"RouteNr", 1}, {"SortKey", 21}, {"Point", "DP1"}, {"Latitude", 80.0}, {"Longitude", -18.0}});
    fx.addWaypoint(1, 0, QStringLiteral("SG"), 81.5, -18.0, {{"Altitude", 0}});
    // A route of another competition file with a point far north.
    other.db().execute("UPDATE Waypoint SET Latitude = 81.5 WHERE RouteNr = 1 AND WpSortKey = 2");

    KmlImportKinds points, checkpoints, targets, departures;
    points.routePoints = true;
    checkpoints.checkpoints = true;
    targets.canvas = targets.photo = true;
    departures.departures = departures.arrivals = true;
    // The KML route import refuses its file in words, never a numbered box.
    const auto placemark = [](const QString& reason, const char* name) {
        return reason.left(1).toUpper() + reason.mid(1) + ". (placemark " + name + ")";
    };
    const auto gpsuLine = [](const QString& reason, const QString& line) {
        return "Line 4 cannot be imported: " + reason + "; the route is not changed.\n" + line;
    };

    struct Case {
        const char* door;
        Door write;
        QString refusal; // the text the door answers with
    };
    const Case cases[] = {
        {"KML route import, a route point", [&] { return kmlRun("TP1", 81.2, points); }, placemark(beyond80(81.2), "TP1")},
        {"KML route import, a start gate", [&] { return kmlRun("SG27", 81, points); }, placemark(beyond80(81), "SG27")},
        {"KML route import, a checkpoint", [&] { return kmlRun("SC2/1", 80, checkpoints); },
         placemark(notBelow80(80), "SC2/1")},
        {"KML route import, a canvas", [&] { return kmlRun("C3/12", 95, targets); }, placemark(beyond80(95), "C3/12")},
        {"KML route import, a photo", [&] { return kmlRun("P1/05", 95, targets); }, placemark(beyond80(95), "P1/05")},
        {"KML route import, an arrival point", [&] { return kmlRun("AP1/27", 80.5, departures); },
         placemark(notBelow80(80.5), "AP1/27")},
        {"KML gate import", [&] { return refusalOf([&] { readGateRows(kmlDocument({{"LG09", 81.2, 18.0}}), 27); }); },
         beyond80(81.2).left(1).toUpper() + beyond80(81.2).mid(1) + ". (placemark LG09)"},
        {"KML departure import",
         [&] { return refusalOf([&] { readKmlDepArrPoints(kmlDocument({{"DP2/27", 80.0, 18.0}}), 27, {}); }); },
         notBelow80(80).left(1).toUpper() + notBelow80(80).mid(1) + ". (placemark DP2/27)"},
        {"KML canvas import",
         [&] {
             return refusalOf(
                 [&] { readTargetRows(kmlDocument({{"C4", 95.0, 18.0}}), PointKind::Canvas, routeLegRows(2), 200000); });
         },
         beyond80(95).left(1).toUpper() + beyond80(95).mid(1) + ". (placemark C4)"},
        {"gate store",
         [&] {
             GateRow gate;
             gate.sortKey = 10;
             gate.waypoint = "LG";
             gate.lat = 81.2;
             gate.lonWest = -18.0;
             return refusalOf([&] { storeGates(2, {gate}); });
         },
         "LG: " + beyond80(81.2) + "."},
        {"gate copy from another route",
         [&] { return refusalOf([&] { storeGates(2, {*gateSource(gateList(), 2)}, false); }); },
         "SG: " + beyond80(81.5) + "."},
        {"departure store",
         [&] { return refusalOf([&] { storeDepArr(2, {KmlDepArr{"DP1/27", "DP1", 21, 27, 80.0, -18.0}}); }); },
         "DP1: " + notBelow80(80) + "."},
        {"departure copy from another route", [&] { return refusalOf([&] { copyDepArr(2, 1, {21}, true); }); },
         "DP1: " + notBelow80(80) + "."},
        {"canvas store",
         [&] {
             return refusalOf([&] { storeTargets(2, PointKind::Canvas, {TargetRow{1, 4, "C0", 10, 95.0, -18.0}}, true); });
         },
         "C4: " + beyond80(95) + "."},
        {"GPS Utility route file, a route point", [&] { return gpsu("TP1", "N81"); },
         gpsuLine(beyond80(81), "W TP1       N81 00.0000  E018 10.0000")},
        {"GPS Utility route file, a checkpoint", [&] { return gpsu("SC1/1", "N80"); },
         gpsuLine(notBelow80(80), "W SC1/1     N80 00.0000  E018 10.0000")},
        {"route from another competition file",
         [&] {
             Database db;
             db.open(other.path(), Database::ReadOnly);
             const RouteSource source = readRouteSource(db);
             return refusalOf([&] { RouteImportKinds points;
                 points.points = true;
                 importRoute(source, 1, points, false, 2); });
         },
         "A row of the file " + other.path() + " cannot be stored: Waypoint TP1: " + beyond80(81.5) + "."},
    };
    const QString before = routeTables(gcnnDatabase);
    for (const Case& c : cases) {
        EXPECT_EQ(c.write(), c.refusal) << c.door;
        EXPECT_EQ(routeTables(gcnnDatabase), before) << c.door;
    }
}

// The rule on values, as the position boxes and every door apply it: the
// whole degrees as the degree box allows them, the sign the hemisphere's.
TEST(PositionRule, WholeDegreesWithinTheLimitsOfTheTable)
{
    struct Case {
        const char* table;
        double lat, lon;
        int box;           // 0: taken
        QString sentence;
    };
    const Case cases[] = {
        {"Waypoint", 80.99, 179.99, 0, {}},
        {"Waypoint", -80.5, -179.5, 0, {}},
        {"Waypoint", 81, 18, 1, "the latitude " + CStr(81) + kDegree + " N is beyond 80" + kDegree},
        {"Waypoint", -59, 180, 5, "the longitude " + CStr(180) + kDegree + " W is beyond 179" + kDegree},
        {"Canvas", 59, -180.25, 5, "the longitude " + CStr(180.25) + kDegree + " E is beyond 179" + kDegree},
        {"SecretCp", 79.999, -179.999, 0, {}},
        {"SecretCp", -80, 18, 1, "the latitude " + CStr(80) + kDegree + " S is not below 80" + kDegree},
        {"DepArr", 59, -180, 5, "the longitude " + CStr(180) + kDegree + " E is not below 180" + kDegree},
        {"DepArr", std::nan(""), 18, 1, "the latitude is no number"},
        {"Waypoint", 59, HUGE_VAL, 5, "the longitude is no number"},
    };
    for (const Case& c : cases) {
        const CoordinateLimits limits = CoordinateLimits::ofTable(QLatin1String(c.table));
        const auto refusal = positionRefusal(c.lat, c.lon, limits);
        EXPECT_EQ(refusal ? refusal->entry.box : 0, c.box) << c.table << " " << c.lat << " " << c.lon;
        if (!refusal || !c.box)
            continue;
        EXPECT_EQ(refusal->sentence, c.sentence) << c.table;
        EXPECT_EQ(refusal->entry.text, c.box == 1 ? limits.latDegreesText : limits.lonDegreesText) << c.table;
    }
}
