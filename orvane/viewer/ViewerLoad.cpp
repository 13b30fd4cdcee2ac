/*
 * Fills a ViewerData from the database: a route with its map frame and secret checkpoints, the
 * departure and arrival points, a competitor's track, and planned times computed from his wind and
 * true airspeed. The loaders share state through that struct and the program's globals, so order
 * matters. Load_TrackData supplies the runways by which Load_RouteData picks the gates when a
 * competitor is shown, and the airspeed Load_TestPar needs; Load_TestPar then walks the route and
 * checkpoint tables left by Load_RouteData. Exceptions end inside the loader that met them, as a
 * diagnostic and a false or 0 result, with fields already written left in place.
 */
#include "viewer/ViewerLoad.h"

#include "common/Error.h"
#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navigation/TimingEngine.h"
#include "navigation/modAvFormulas.h"
#include "viewer/ViewerGeometry.h"

#include <QSettings>

#include <cmath>
#include <limits>

namespace orvane::viewer {

namespace {

const QString Object = QStringLiteral("frmResult");

// Cuts the fraction off, so "12.9" gives 12. Empty text does not parse as a number either and
// raises the type mismatch, which the calling loader turns into its error box.
int numberArg(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        throw Error(err::TypeMismatch);
    return int(v);
}

// The versions are compared as text, character by character: "2.7.5" passes for "2.7.0" because
// the first difference is 5 against 0.
bool atLeast(const char* version) { return gstrDbVersion >= QLatin1String(version); }

// A runway text compared with a runway number; empty counts as the
// competition runway.
bool sameRunway(const QVariant& gateRunway, const QString& runwayText)
{
    // The text is compared by its numeric value, so "08" matches a gate stored as 8. Text that is
    // no number counts as 0.
    const double r = runwayText.trimmed().isEmpty() ? double(gintRunway) : runwayText.toDouble();
    return num(gateRunway) == r;
}

// An empty cell stays empty instead of becoming 0, so a later reader can still tell a missing
// value from a real zero.
QVariant rounded(const QVariant& v, int decimals)
{
    if (isEmptyCell(v))
        return QVariant();
    return roundHalfEven(v.toDouble(), decimals);
}

// One Waypoint record, its members in the order of the SELECT list because the rows are built by
// position. The two altitudes stay empty when the database version has no such columns.
struct WaypointRow {
    QVariant sortKey, name, lat, lon, legDist, legTT, mapLegDist, mapTT, alt, maxAlt;
};

// The reverse of the true course from point 1 to point 2, in degrees above 0
// and up to 360. The course π from the atan2 of the formulas plus the
// program's π lies a hair above its 2π: that is a due-north course, 360.
double reverseCourse(double lat1, double lon1, double lat2, double lon2)
{
    // Adding half a turn reverses the course: 270 degrees becomes 450 and wraps to 90.
    const double deg =
        RadToDeg(NormAngle2Pi(TrueCourse(DegToRad(lat1), DegToRad(lon1), DegToRad(lat2), DegToRad(lon2)) + Pi));
    // A due-south course reversed is a full turn, which wraps to about 0. Values under 1e-9 become
    // 360, so the result is never 0.
    return deg < 1e-9 ? 360.0 : deg;
}

// The whole part of the value is the day and is dropped; 0.5 gives 43200, noon. Rounding can reach
// 86400 for a time less than half a second before midnight.
int secondOfDay(double oleTime)
{
    return int(roundHalfEven((oleTime - std::floor(oleTime)) * 86400.0));
}

} // namespace

Diagnostic viewerErrorBox(const QString& procedure, const std::exception& e)
{
    return loggedErrorDiagnostic(Object, procedure, e);
}

// The sort key decides the role of a waypoint row: 0 or less is a start gate, kept out of
// mvarRoute; 1 is the first table row; 2 to 9 end a leg; 10 or more is a landing gate, which
// closes the table. The map extent is gathered on the same pass, and the checkpoints come last
// because they refer to finished route rows.
bool Load_RouteData(ViewerData& d, const RouteLoadArgs& args, Diagnostics* diag)
{
    try {
        // Cleared before the first query, so an early return leaves a scale of 0. The map centre,
        // the spans and the options are not cleared here; they change only once waypoints have
        // been found.
        d.mdblScale = 0;
        d.mdblRouteCenterLat = 0;
        d.mdblRouteCenterLon = 0;
        d.mbolScLoaded = false;
        // Nothing of the route loaded before carries over.
        d.mvarRoute.clear();
        d.mvarSC.clear();
        d.mintScCount = 0;
        d.hasStartGate = false;

        // The join also demands a route distance above 0. A test number of 0 or a route without
        // length therefore finds no row and ends as an error, whereas a route without waypoints
        // returns true further down.
        Statement test(gcnnDatabase, QStringLiteral("SELECT NavTest.RouteNr FROM Route INNER JOIN NavTest ON "
                                                    "Route.RouteNr = NavTest.RouteNr WHERE NavTest.NavTestNr = ? "
                                                    "AND NavTest.NavTestNr > 0 AND Route.RouteDist > 0"));
        test.bind({args.navTestNr});
        if (!test.step())
            throw noCurrentRecordError();
        d.mintRouteNr = test.value(0).toInt();

        Statement route(gcnnDatabase, QStringLiteral("SELECT * FROM Route WHERE RouteNr = ?"));
        route.bind({d.mintRouteNr});
        if (!route.step())
            return true;  // a route without rows is no error
        // The whole record is kept by column name, so an option column the database lacks reads as
        // an invalid value instead of making the query fail. The declared type of OptSG is noted
        // because it tells how the options are coded.
        QVariantMap opt;
        QString optSGType;
        for (int i = 0; i < route.columnCount(); ++i) {
            opt.insert(route.columnName(i), route.value(i));
            if (route.columnName(i).compare(QLatin1String("OptSG"), Qt::CaseInsensitive) == 0)
                optSGType = route.columnDeclType(i).toUpper();
        }
        d.routeName = opt.value(QStringLiteral("RouteName")).toString();

        // The altitude columns are asked for only where the version has them, since naming an
        // unknown column would fail the query. MaxAlt is read only together with Altitude, which
        // keeps their positions fixed at 9 and 8.
        QString columns = QStringLiteral("WpSortKey, Waypoint, Latitude, Longitude, LegDist, LegTT, MapLegDist, MapTT");
        const bool readAlt = !gbolOldDb && atLeast("2.7.0");
        const bool readMaxAlt = readAlt && atLeast("2.7.5");
        if (readAlt)
            columns += QStringLiteral(", Altitude");
        if (readMaxAlt)
            columns += QStringLiteral(", MaxAlt");
        Statement wp(gcnnDatabase,
                     QStringLiteral("SELECT %1 FROM Waypoint WHERE RouteNr = ? ORDER BY WpSortKey").arg(columns));
        wp.bind({d.mintRouteNr});
        std::vector<WaypointRow> rows;
        while (wp.step()) {
            WaypointRow w{wp.value(0), wp.value(1), wp.value(2), wp.value(3), wp.value(4),
                          wp.value(5), wp.value(6), wp.value(7), QVariant(), QVariant()};
            if (readAlt)
                w.alt = wp.value(8);
            if (readMaxAlt)
                w.maxAlt = wp.value(9);
            rows.push_back(w);
        }
        // Leaves before the options, their global mirrors and the map frame are touched; the route
        // number and name are already set.
        if (rows.empty())
            return true;

        // Route options (step 5); the viewer keeps its own copy.
        RouteOptions o;
        const bool boolColumns = optSGType.startsWith(QLatin1String("BIT")) || optSGType.startsWith(QLatin1String("BOOL"));
        const auto flag = [&](const char* name) { return isTrue(opt.value(QLatin1String(name))); };
        if (boolColumns) {
            o.OptSG = flag("OptSG");
            o.OptLG = flag("OptLG");
            // With a lower version these three options keep the defaults of RouteOptions.
            if (atLeast("2.7.5")) {
                o.OptAlt = flag("OptAlt");
                o.OptWpOnly = flag("OptWpOnly");
                o.OptMaxAlt = flag("OptMaxAlt");
                gbolOptWpOnly = o.OptWpOnly;
                gbolOptMaxAlt = o.OptMaxAlt;
            }
            gbolOptAlt = o.OptAlt;
        } else {
            // In this coding the column holds a number where 1 means off: 1 - 1 = 0 gives false, 2
            // - 1 = 1 gives true.
            o.OptSG = num(opt.value(QStringLiteral("OptSG"))) - 1 != 0;
            o.OptLG = false;
        }
        gbolOptSG = o.OptSG;
        gbolOptLG = o.OptLG;
        d.options = o;
        d.mbolNoLegTT = isEmptyCell(rows.front().legTT);

        d.mdblRouteDist = 0;
        d.mintWpCount = int(rows.size());
        const QVariant optLegDist = opt.value(QStringLiteral("OptLegDist"));
        // Chooses whether leg lengths come from distances measured on the map or from the stored
        // ones. The numeric coding again has 1 for off, and an empty cell is off too.
        const bool legsOnMap = gbolLegDistBool ? isTrue(optLegDist)
                                               : (!isEmptyCell(optLegDist) && optLegDist.toDouble() - 1 != 0);
        const float mapScale = float(num(opt.value(QStringLiteral("MapScale"))));

        // q counts database rows and r, further down, counts table rows; they differ by the start
        // gates skipped. mintWpOffset is the position, counted from 1, of the first database row
        // that goes into the table.
        size_t q = 0;
        double latMin = 0, latMax = 0, lonMin = 0, lonMax = 0;
        const auto widen = [&](const WaypointRow& w) {
            const double la = num(w.lat), lo = num(w.lon);
            latMin = std::min(latMin, la);
            latMax = std::max(latMax, la);
            lonMin = std::min(lonMin, lo);
            lonMax = std::max(lonMax, lo);
        };
        // The limits start at 0, so the first point must set them outright. Widening from there
        // would stretch the extent to the equator and the zero meridian.
        bool extentStarted = false;
        if (num(rows[0].sortKey) <= 0) {
            d.mintWpOffset = 2;
            const QString r = args.compShown ? d.mstrStartRw : QString::number(args.runway);
            // In a gate row LegTT holds the runway the gate belongs to. If the first gate is for
            // another runway, a second row with key 0 is taken without comparing its own runway;
            // an empty LegTT accepts the first gate.
            if (!isEmptyCell(rows[0].legTT) && !sameRunway(rows[0].legTT, r)) {
                if (rows.size() > 1 && num(rows[1].sortKey) == 0) {
                    q = 1;
                    d.mintWpOffset = 3;
                }
            }
            d.hasStartGate = true;
            d.mdblSgLat = num(rows[q].lat);
            d.mdblSgLon = num(rows[q].lon);
            latMin = latMax = d.mdblSgLat;
            lonMin = lonMax = d.mdblSgLon;
            extentStarted = true;
            ++q;
            // When the first gate was chosen, the second one still has to be stepped over, or it
            // would become row 0 of the route.
            if (q < rows.size() && num(rows[q].sortKey) == 0) {
                d.mintWpOffset = 3;
                ++q;
            }
        } else {
            d.mintWpOffset = 1;
        }

        // Eight waypoints with two start gates give 8 - 3 + 1 = 6 rows. If two landing gates are
        // among them, the loop stops at the first and the last row stays empty.
        d.mvarRoute = makeTable(d.mintWpCount - d.mintWpOffset + 1, rc::Columns);
        d.mintRouteMaxAlt = 0;
        d.mintRouteMinAlt = 0;
        // The lowest altitude starts from the first route row, because a start at 0 could never be
        // undercut. In the loop only altitudes above 0 can lower it, so missing ones do not count.
        if (!gbolOldDb && q < rows.size())
            d.mintRouteMinAlt = int(num(rows[q].alt));

        for (int r = 0; q < rows.size(); ++q, ++r) {
            const WaypointRow& w = rows[q];
            if (r >= int(d.mvarRoute.size()))
                break;
            TableRow& row = d.mvarRoute[r];
            row[rc::SortKey] = w.sortKey;
            row[rc::Name] = w.name;
            row[rc::Lat] = rounded(w.lat, 6);
            row[rc::Lon] = rounded(w.lon, 6);
            // The course of the leg that leaves this point. It remains for the row with key 1,
            // which no leg reaches; keys 2 to 9 replace it below with the course of their own
            // incoming leg.
            if (q + 1 < rows.size())
                row[rc::Track] = rounded(rows[q + 1].legTT, 6);
            if (!gbolOldDb) {
                row[rc::MinAlt] = w.alt;
                if (readMaxAlt) {
                    row[rc::MaxAlt] = w.maxAlt;
                    if (num(w.maxAlt) > 0 && num(w.maxAlt) > d.mintRouteMaxAlt)
                        d.mintRouteMaxAlt = int(num(w.maxAlt));
                }
                if (num(w.alt) > 0 && num(w.alt) < d.mintRouteMinAlt)
                    d.mintRouteMinAlt = int(num(w.alt));
            }
            const double key = num(w.sortKey);
            if (key == 1) {
                // The zeros are the base of the running sums: the next row adds to this row's
                // Profile here and to its Planned in Load_TestPar.
                for (int c : {rc::LegLen, rc::LegDist, rc::ProcTurn, rc::GroundSpeed, rc::LegTime, rc::Profile,
                              rc::Planned, rc::LegTT, rc::Course})
                    row[c] = 0;
            } else if (key >= 2 && key <= 9 && r > 0) {
                TableRow& prev = d.mvarRoute[r - 1];
                // LegLen is the length used for the profile and the leg times, and may come from
                // the map. LegDist keeps the stored distance whichever source was chosen.
                row[rc::LegLen] = legsOnMap ? roundHalfEven(MapDistToNM(num(w.mapLegDist), mapScale), 6)
                                            : roundHalfEven(num(w.legDist), 6);
                row[rc::LegDist] = roundHalfEven(num(w.legDist), 6);
                row[rc::Track] = rounded(w.legTT, 6);
                // Taken from this point back to the previous one and then reversed, which gives
                // the direction of flight on arrival here rather than at the start of the leg.
                row[rc::Course] = reverseCourse(num(row[rc::Lat]), num(row[rc::Lon]), num(prev[rc::Lat]), num(prev[rc::Lon]));
                // The turn is flown at the previous point, between its incoming leg and this one,
                // so it is stored there. The first point has no incoming leg, hence key above 2.
                // This must precede the Profile line, which reads it.
                if (key > 2)
                    prev[rc::ProcTurn] = int(ProcTurnSeconds(num(prev[rc::Track]), num(row[rc::Track])));
                row[rc::GroundSpeed] = 0;
                row[rc::LegTime] = 0;
                row[rc::Planned] = 0;
                // A position along the profile in which a minute of turning counts as much as one
                // unit of distance: previous 10, leg 5 and a turn of 60 seconds give 16.
                row[rc::Profile] = num(prev[rc::Profile]) + num(row[rc::LegLen]) + num(prev[rc::ProcTurn]) / 60.0;
                row[rc::LegTT] = w.legTT;
                d.mdblRouteDist += num(w.legDist);
            }
            if (!extentStarted) {
                latMin = latMax = num(w.lat);
                lonMin = lonMax = num(w.lon);
                extentStarted = true;
            } else {
                widen(w);
            }
            // The landing gate is chosen like the start gate: if its runway differs, the row after
            // it is taken without a further check. The table row keeps the name and sort key of
            // the first gate but gets the coordinates of the chosen one.
            if (key >= 10) {
                const QString lr = args.compShown ? d.mstrLandingRw : QString::number(args.runway);
                size_t g = q;
                if (!sameRunway(w.legTT, lr) && q + 1 < rows.size())
                    g = q + 1;
                d.mdblLgLat = num(rows[g].lat);
                d.mdblLgLon = num(rows[g].lon);
                row[rc::Lat] = d.mdblLgLat;
                row[rc::Lon] = d.mdblLgLon;
                row[rc::LegLen] = num(rows[g].mapLegDist) / 2.0;
                // Stops here so that a second landing gate does not become a route point of its
                // own.
                break;
            }
        }

        d.mdblCenterLat = (latMin + latMax) / 2;
        d.mdblCenterLon = (lonMin + lonMax) / 2;
        d.mdblRouteCenterLat = d.mdblCenterLat;
        d.mdblRouteCenterLon = d.mdblCenterLon;
        d.mdblLatSpan = latMax - latMin;
        d.mdblLonSpan = lonMax - lonMin;
        // If all points coincide, both spans are 0 and the fit raises its error. The route table
        // is then already filled, while the scale is still 0 and no checkpoints are read.
        const MapFit fit =
            fitMap(args.picture.width(), args.picture.height(), d.mdblLatSpan, d.mdblLonSpan, d.mdblCenterLat);
        d.mdblScaleHeight = fit.scaleHeight;
        d.mdblScaleWidth = fit.scaleWidth;
        d.mdblScale = fit.scale;

        Statement scs(gcnnDatabase, QStringLiteral("SELECT LegNr, SCNr, Latitude, Longitude, LegDist, LegDistMap "
                                                   "FROM SecretCp WHERE RouteNr = ? ORDER BY LegNr, SCNr"));
        scs.bind({d.mintRouteNr});
        // Collected apart and moved into d after the last row, so a bad checkpoint leaves mvarSC
        // empty and mbolScLoaded false rather than half a table.
        Table scTable;
        while (scs.step()) {
            TableRow row(sc::Columns);
            const int leg = scs.value(0).toInt();
            if (scs.columnIsNull(2) || scs.columnIsNull(3))
                throw Error(err::InvalidUseOfNull);
            // The leg number is used as a row index into mvarRoute, naming the row where the leg
            // ends.
            if (leg < 0 || leg >= int(d.mvarRoute.size()))
                throw Error(err::SubscriptOutOfRange);
            row[sc::LegNr] = leg;
            row[sc::SCNr] = scs.value(1);
            row[sc::Lat] = scs.value(2);
            row[sc::Lon] = scs.value(3);
            // The course from the checkpoint to the end of its leg, reversed: with the end point
            // due east, at 90 degrees, the result is 270.
            row[sc::BackCourse] = reverseCourse(scs.columnDouble(2), scs.columnDouble(3), num(d.mvarRoute, leg, rc::Lat),
                                                num(d.mvarRoute, leg, rc::Lon));
            // A map distance in millimetres times the map scale, divided by the 1852000 mm of a
            // nautical mile: 100 mm at 1:250000 gives 13.49892 NM. It follows the same choice as
            // LegLen, so the two can be divided by each other in Load_TestPar.
            row[sc::Dist] = legsOnMap ? roundHalfEven(num(scs.value(5)) * mapScale / 1852000.0, 6)
                                      : roundHalfEven(num(scs.value(4)), 8);
            row[sc::LegDist] = roundHalfEven(num(scs.value(4)), 8);
            row[sc::Planned] = 0;
            scTable.push_back(row);
        }
        if (!scTable.empty()) {
            d.mvarSC = std::move(scTable);
            d.mintScCount = int(d.mvarSC.size());
            d.mbolScLoaded = true;
        }
        return true;
    } catch (const std::exception& e) {
        addDiagnostic(diag, viewerErrorBox(QStringLiteral("Load_RouteData"), e));
        return false;
    }
}

bool Load_DepArrData(ViewerData& d, int routeNr, Diagnostics* diag)
{
    if (!gbolUseDap)
        return true;
    try {
        Statement q(gcnnDatabase, QStringLiteral("SELECT SortKey, Point, Latitude, Longitude, MapTT, Gate, Altitude, "
                                                 "Runway FROM DepArr WHERE RouteNr = ? ORDER BY SortKey"));
        q.bind({routeNr});
        Table t;
        while (q.step()) {
            TableRow row(dap::Columns);
            // Cells are filled by position, so the order of the SELECT list must match the column
            // numbers in dap.
            for (int c = 0; c < 8; ++c)
                row[c] = q.value(c);
            t.push_back(row);
        }
        // The old points go only after the query has been read to its end; an error before that
        // leaves them in place. A route without points does clear them.
        d.mvarDap.clear();
        d.mbolDapLoaded = !t.empty();
        if (d.mbolDapLoaded) {
            t.push_back(TableRow(dap::Columns));  // the row after the last stays empty
            d.mvarDap = std::move(t);
        }
        return true;
    } catch (const std::exception& e) {
        addDiagnostic(diag, viewerErrorBox(QStringLiteral("Load_DepArrData"), e));
        return false;
    }
}

qint32 Load_TrackData(ViewerData& d, const QString& navTestNr, const QString& compNr, Diagnostics* diag,
                      bool writeSettings)
{
    try {
        // Both numbers are stored before the track is looked for, so they name the new competitor
        // even when the function returns 0.
        if (!navTestNr.isEmpty())
            d.mstrNavTestNr = navTestNr;
        if (!compNr.isEmpty())
            d.mstrCompNr = compNr;
        const int testNr = numberArg(d.mstrNavTestNr);
        const int comp = numberArg(d.mstrCompNr);

        Statement order(gcnnDatabase,
                        QStringLiteral("SELECT Competitor.TAS, NavTest.TimeToRoute, NavTest.TimeToLG, \"Order\".ToTime, "
                                       "\"Order\".FPTime, \"Order\".StartRw, \"Order\".LandingRw "
                                       "FROM (NavTest INNER JOIN \"Order\" ON NavTest.NavTestNr = \"Order\".NavTestNr) "
                                       "INNER JOIN Competitor ON Competitor.CompNr = \"Order\".CompNr "
                                       "WHERE \"Order\".NavTestNr = ? AND \"Order\".CompNr = ?"));
        order.bind({testNr, comp});
        // Without a start-list row the track is not queried at all, and the case is handled as a
        // missing track.
        const bool hasOrder = order.step();

        std::vector<TrackRow> track;
        if (hasOrder) {
            Statement rows(gcnnDatabase, QStringLiteral("SELECT Time, Latitude, Longitude, Altitude FROM Track "
                                                        "WHERE NavTestNr = ? AND CompNr = ? ORDER BY Time"));
            rows.bind({testNr, comp});
            track.reserve(8000);
            // Element 0 is a placeholder that keeps its empty mark. Real rows count from 1, which
            // lets row number 0 mean "none" below, and a size of 1 means that nothing was read.
            track.push_back(TrackRow{});
            const bool withAlt = atLeast("2.7.0");
            while (rows.step()) {
                TrackRow t;
                t.empty = false;
                // Drops whole days: 90000 seconds become 3600, one o'clock.
                t.second = int(qint64(rows.columnDouble(0)) % 86400);
                t.lat = rows.columnDouble(1);
                t.lon = rows.columnDouble(2);
                if (withAlt)
                    t.altitude = qint32(rows.columnInt64(3));
                track.push_back(t);
            }
        }
        if (track.size() <= 1) {
            // On the master of a shared competition a missing track returns 0 without a box.
            if (!(gbolSharedComp && gbolMaster)) {
                Diagnostic box;
                box.title = QStringLiteral("Track data missing");
                box.icon = MsgIcon::Exclamation;
                box.text = noTrackSavedText(d.mstrCompName, gbolSharedComp);
                addDiagnostic(diag, box);
            }
            return 0;
        }

        // The start-list values are written only from here on, once a track is certain, so a
        // competitor without one leaves the previous values standing.
        d.mintTAS = order.value(0).toInt();
        d.toSecond = order.columnIsNull(3) ? std::nullopt : std::optional<int>(secondOfDay(order.columnDouble(3)));
        d.fpSecond = order.columnIsNull(4) ? std::nullopt : std::optional<int>(secondOfDay(order.columnDouble(4)));
        d.mlngTrackCount = qint32(track.size() - 1);
        const int timeToRoute = order.value(1).toInt();
        const int timeToLG = order.value(2).toInt();
        const bool newDb = atLeast("2.7.0");
        if (newDb) {
            QSettings settings;
            // A missing runway leaves the earlier text in place. The setting stores a choice, not
            // the runway: "1" for the competition runway and "2" for another one, so "08" with
            // competition runway 8 stores "1".
            if (!order.columnIsNull(5)) {
                d.mstrStartRw = order.value(5).toString();
                if (writeSettings)
                    settings.setValue(QStringLiteral("Properties/ResultSRW"),
                                      d.mstrStartRw.toInt() == gintRunway ? QStringLiteral("1") : QStringLiteral("2"));
            }
            if (!order.columnIsNull(6)) {
                d.mstrLandingRw = order.value(6).toString();
                if (writeSettings)
                    settings.setValue(QStringLiteral("Properties/ResultLRW"),
                                      d.mstrLandingRw.toInt() == gintRunway ? QStringLiteral("1") : QStringLiteral("2"));
            }
            // Finish time plus the minutes to the landing gate: 36000 with 5 minutes gives 36300.
            d.lgSecond = d.fpSecond ? std::optional<int>(*d.fpSecond + timeToLG * 60) : std::nullopt;
        }
        d.mvarTrack = std::move(track);
        d.mintDepFirstRow = d.mintDepLastRow = d.mintArrFirstRow = d.mintArrLastRow = 0;
        if (newDb) {
            // A bound whose time is missing is never reached.
            constexpr int never = std::numeric_limits<int>::max();
            const int to = d.toSecond.value_or(never);
            const int sp = d.toSecond ? *d.toSecond + timeToRoute * 60 : never;
            const int fp = d.fpSecond.value_or(never);
            const int lg = d.lgSecond.value_or(never);
            // Finds the first track row at or after each of four times: take-off, start of the
            // route, finish and landing gate. The test for 0 keeps the first hit. If the track
            // ends before a time is reached, its row stays 0, except that the departure then
            // begins at row 1.
            for (qint32 k = 1; k <= d.mlngTrackCount; ++k) {
                const int t = d.mvarTrack[size_t(k)].second;
                if (d.mintDepFirstRow == 0 && t >= to)
                    d.mintDepFirstRow = k;
                if (d.mintDepLastRow == 0 && t >= sp)
                    d.mintDepLastRow = k;
                if (d.mintArrFirstRow == 0 && t >= fp)
                    d.mintArrFirstRow = k;
                // With 0 minutes to the landing gate this time equals the finish time and the
                // arrival would end where it begins, so it runs to the last track row instead.
                if (d.mintArrLastRow == 0 && t >= lg)
                    d.mintArrLastRow = timeToLG != 0 ? k : d.mlngTrackCount;
            }
            if (d.mintDepFirstRow == 0)
                d.mintDepFirstRow = 1;
        }
        return d.mlngTrackCount;
    } catch (const std::exception& e) {
        addDiagnostic(diag, viewerErrorBox(QStringLiteral("Load_TrackData"), e));
        return 0;
    }
}

bool Load_TestPar(ViewerData& d, const QString& firstTestText, Diagnostics* diag)
{
    try {
        Statement q(gcnnDatabase,
                    QStringLiteral("SELECT \"Order\".WindDir, \"Order\".WindSpeed, \"Order\".StartNr, NavTest.TimeToRoute, "
                                   "NavTest.TimeToLG FROM NavTest INNER JOIN \"Order\" ON NavTest.NavTestNr = "
                                   "\"Order\".NavTestNr WHERE \"Order\".NavTestNr = ? AND \"Order\".CompNr = ?"));
        q.bind({numberArg(d.mstrNavTestNr), numberArg(d.mstrCompNr)});
        if (!q.step())
            return true;
        d.mintTimeToRoute = q.value(3).toInt();
        // A fixed start-time rule of one competition, kept as it stands.
        if (firstTestText.contains(QStringLiteral("Röd, 2020-08-14")) && q.value(2).toInt() < 6)
            d.mintTimeToRoute = 5;
        const bool noWind = q.columnIsNull(0) || q.columnIsNull(1);
        const double windDir = q.columnDouble(0);
        const double windSpeed = q.columnDouble(1);
        const int timeToLG = q.value(4).toInt();
        // Starts at row 1 because a leg needs the point before it; row 0 holds the zeros from
        // which the sum starts. The rows must be taken in order, since each planned time builds on
        // the one before.
        for (int r = 1; r <= d.lastRouteRow(); ++r) {
            TableRow& row = d.mvarRoute[r];
            TableRow& prev = d.mvarRoute[r - 1];
            // Raised inside the loop, so missing wind is an error only when there is a leg to
            // compute.
            if (noWind)
                throw Error(err::InvalidUseOfNull);
            const LegTime leg = plannedLegTime(num(row[rc::LegLen]), num(row[rc::Track]), d.mintTAS, windDir, windSpeed);
            // Has its own box rather than the general error box. The legs computed before this one
            // keep their new values.
            if (leg.status == LegTimeStatus::WindTooStrong) {
                addDiagnostic(diag, windTooHighDiagnostic());
                return false;
            }
            if (leg.status == LegTimeStatus::ZeroGroundSpeed)
                throw Error(err::DivisionByZero);
            row[rc::GroundSpeed] = leg.groundSpeed;
            row[rc::LegTime] = leg.seconds;
            // The time to the landing gate is fixed by the test in minutes and replaces the one
            // computed from wind and distance.
            if (row[rc::Name].toString() == QLatin1String("LG"))
                row[rc::LegTime] = timeToLG * 60;
            // Seconds from the first point, counting the turn made at the previous point: 300 + 60
            // + 240 gives 600.
            row[rc::Planned] = num(prev[rc::Planned]) + num(prev[rc::ProcTurn]) + num(row[rc::LegTime]);
        }
        if (d.mbolScLoaded) {
            for (TableRow& s : d.mvarSC) {
                const int leg = int(num(s[sc::LegNr]));
                // Load_RouteData accepts leg 0, but here the row before the leg is needed as well,
                // so the lowest usable leg is 1.
                if (leg < 1 || leg > d.lastRouteRow())
                    throw Error(err::SubscriptOutOfRange);
                const double len = num(d.mvarRoute[leg][rc::LegLen]);
                if (len == 0)
                    throw Error(err::DivisionByZero);
                // The leg starts after the turn at its first point, and the checkpoint takes a
                // share of the leg time by distance. With 300 planned, a turn of 60 and 4 NM into
                // a leg of 10 NM and 240 seconds: 300 + 60 + 4 * 240 / 10 = 456, kept to a tenth.
                s[sc::Planned] = roundHalfEven(num(d.mvarRoute[leg - 1][rc::Planned]) + num(d.mvarRoute[leg - 1][rc::ProcTurn])
                                                   + num(s[sc::Dist]) * num(d.mvarRoute[leg][rc::LegTime]) / len,
                                               1);
            }
        }
        return true;
    } catch (const std::exception& e) {
        addDiagnostic(diag, viewerErrorBox(QStringLiteral("Load_TestPar"), e));
        return false;
    }
}

} // namespace orvane::viewer
