/*
 * Reads a navigation test's route points, secret checkpoints and track from the database, and
 * merges the first two into an in-memory leg table. The query functions hold the SQL and let
 * errors through; the Collect functions wrap them and turn an exception into a diagnostic and a
 * null result. Whether a distance comes from the map or from the calculated column is decided by
 * legsFromMap and scsFromMap, which depend on the globals gbolOldDb and gbolLegDistBool. Those
 * globals must therefore describe the open database before anything here is called.
 */
#include "navigation/modCollect.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "navigation/TimingEngine.h"

namespace orvane {

namespace {

// Runs a query and returns its record set unchanged. An exception derived from std::exception ends
// here as a diagnostic filed under the given procedure name, so callers must test the result for
// null.
template <typename F>
auto collect(const char* procedure, Diagnostics* diag, F&& work) -> decltype(work())
{
    try {
        return work();
    } catch (const std::exception& e) {
        addDiagnostic(diag, loggedErrorDiagnostic(QStringLiteral("modCollect"), QLatin1String(procedure), e));
        return nullptr;
    }
}

// Map millimetres to NM at the route's scale; a route without a scale has no
// map distances, and the arithmetic fails.
double mapMmToNm(const QVariant& mm, const QVariant& scale)
{
    // A null QVariant converts to 0 without complaint, so a missing scale would otherwise enter
    // the conversion as a number.
    if (IsNull(scale))
        throw Error(err::InvalidUseOfNull);
    return mmToNm(mm.toDouble(), scale.toDouble());
}

} // namespace

bool legsFromMap(const QVariant& optLegDist)
{
    return !gbolOldDb && legsFromMapIn(optLegDist, gbolLegDistBool);
}

bool legsFromMapIn(const QVariant& optLegDist, bool yesNo)
{
    if (yesNo)
        return isTrue(optLegDist);
    // In the numeric layout a null means map here, the opposite of scsFromMapIn: null, 0 and 2 all
    // choose the map, and only 1 chooses the calculated distance.
    return IsNull(optLegDist) || optLegDist.toInt() != 1;
}

bool legsFromMap(int16_t routeNr)
{
    // This must come before the query, because the SELECT names a column that an old database does
    // not have.
    if (gbolOldDb)
        return false;
    return legsFromMap(gcnnDatabase.scalar(QStringLiteral("SELECT OptLegDist FROM Route WHERE RouteNr = ?"),
                                           {int(routeNr)}));
}

bool scsFromMap(const QVariant& optSCsDist) { return scsFromMapIn(optSCsDist, gbolLegDistBool); }

bool scsFromMapIn(const QVariant& optSCsDist, bool yesNo)
{
    if (yesNo)
        return isTrue(optSCsDist);
    // Only a stored 0 selects the map; null, 1 and other numbers keep the calculated distance. The
    // null test is needed because toInt would turn a null into 0.
    return !IsNull(optSCsDist) && optSCsDist.toInt() == 0;
}

QVariant mapOptionValue(bool fromMap)
{
    // The numeric pair 0 and 1 suits both readers, although they disagree on null and on other
    // numbers.
    if (gbolLegDistBool)
        return fromMap ? -1 : 0;
    return fromMap ? 0 : 1;
}

std::unique_ptr<Recordset> queryRouteData(int16_t navTestNr)
{
    // The fragments carry their own trailing comma, so an empty one leaves the SELECT list valid.
    // With an old database the two fields are absent from the record set, and code reading them by
    // name must check gbolOldDb first.
    const QString newColumns = gbolOldDb
        ? QString()
        : QStringLiteral("NavTest.TimeToLG, ");
    const QString optLegDist = gbolOldDb ? QString() : QStringLiteral("Route.OptLegDist, ");
    const QString sql = QStringLiteral(
        "SELECT NavTest.NavTestNr, NavTest.Date, NavTest.TimeToRoute, %1Route.RouteNr, Route.MapScale, %2"
        "Route.RouteName, Route.OptSG, Route.OptLG, Waypoint.WpSortKey, Waypoint.Waypoint, "
        "Waypoint.Latitude, Waypoint.Longitude, Waypoint.LegDist, Waypoint.LegTT, Waypoint.MapLegDist, "
        "Waypoint.MapTT, Waypoint.Timed "
        "FROM (NavTest INNER JOIN Route ON NavTest.RouteNr = Route.RouteNr) "
        "INNER JOIN Waypoint ON Route.RouteNr = Waypoint.RouteNr "
        "WHERE NavTest.NavTestNr = ? AND Waypoint.WpSortKey > 0 AND Waypoint.WpSortKey < 10 "
        "ORDER BY Waypoint.WpSortKey").arg(newColumns, optLegDist);
    return std::make_unique<Recordset>(gcnnDatabase, sql, QVariantList{int(navTestNr)});
}

std::unique_ptr<Recordset> querySecretCpData(int16_t navTestNr)
{
    const QString sql = QStringLiteral(
        "SELECT NavTest.NavTestNr, Route.MapScale, Route.OptSCsDist, SecretCp.LegNr, SecretCp.SCNr, "
        "SecretCp.Latitude, SecretCp.Longitude, SecretCp.LegDist, SecretCp.LegDistMap "
        "FROM (Route INNER JOIN NavTest ON Route.RouteNr = NavTest.RouteNr) "
        "INNER JOIN SecretCp ON Route.RouteNr = SecretCp.RouteNr "
        "WHERE NavTest.NavTestNr = ? ORDER BY SecretCp.LegNr, SecretCp.SCNr");
    return std::make_unique<Recordset>(gcnnDatabase, sql, QVariantList{int(navTestNr)});
}

std::unique_ptr<Recordset> queryTrackData(int16_t compNr, int16_t navTestNr)
{
    // The left join keeps track rows that have no matching start-list row; their StartNr and
    // CompNr are then null. Order is quoted because it is an SQL keyword.
    const QString sql = QStringLiteral(
        "SELECT \"Order\".StartNr, \"Order\".CompNr, Track.NavTestNr, Track.Time, Track.Latitude, "
        "Track.Longitude "
        "FROM Track LEFT JOIN \"Order\" ON Track.CompNr = \"Order\".CompNr "
        "AND Track.NavTestNr = \"Order\".NavTestNr "
        "WHERE Track.CompNr = ? AND Track.NavTestNr = ? ORDER BY Track.Time");
    return std::make_unique<Recordset>(gcnnDatabase, sql, QVariantList{int(compNr), int(navTestNr)});
}

std::unique_ptr<Recordset> CollectRouteData(int16_t navTestNr, Diagnostics* diag)
{
    return collect("CollectRouteData", diag, [&] { return queryRouteData(navTestNr); });
}

std::unique_ptr<Recordset> CollectSecretCpData(int16_t navTestNr, Diagnostics* diag)
{
    return collect("CollectSecretCpData", diag, [&] { return querySecretCpData(navTestNr); });
}

std::unique_ptr<Recordset> CollectTrackData(int16_t compNr, int16_t navTestNr, Diagnostics* diag)
{
    return collect("CollectTrackData", diag, [&] { return queryTrackData(compNr, navTestNr); });
}

std::unique_ptr<MemRecordset> CollectRouteTempData(int16_t navTestNr, float gateHalfWidth, int16_t& count,
                                                   Diagnostics* diag)
{
    try {
        // The throwing queries are used rather than the Collect wrappers, so a failure lands in
        // the catch below, is reported once under this function's name, and leaves no null record
        // set to check for.
        auto route = queryRouteData(navTestNr);
        auto scs = querySecretCpData(navTestNr);

        auto rs = std::make_unique<MemRecordset>();
        using T = MemRecordset::FieldType;
        // The calculated and observed times and PenCp are only declared here; no row receives a
        // value for them in this function.
        rs->AppendField(QStringLiteral("Leg"), T::Integer);
        rs->AppendField(QStringLiteral("Timed"), T::Integer);
        rs->AppendField(QStringLiteral("CpType"), T::Text, 2);
        rs->AppendField(QStringLiteral("LegDist"), T::Double);
        rs->AppendField(QStringLiteral("LegTC"), T::Double);
        rs->AppendField(QStringLiteral("Latitude"), T::Double);
        rs->AppendField(QStringLiteral("Longitude"), T::Double);
        rs->AppendField(QStringLiteral("dblTimeCalc"), T::Double);
        rs->AppendField(QStringLiteral("TimeCalc"), T::Text, 8);
        rs->AppendField(QStringLiteral("dblTimeObs"), T::Double);
        rs->AppendField(QStringLiteral("TimeObs"), T::Text, 8);
        rs->AppendField(QStringLiteral("PenCp"), T::Integer);
        rs->AppendField(QStringLiteral("GateWidth"), T::Single);

        int timed = 0;
        int leg = 0;
        QVariant firstCourse;
        route->MoveFirst();
        // The option is the same on every row of the route, so it is read once, and only when a
        // row exists. An old database passes an empty value that legsFromMap never looks at, and
        // gbolSM2024 rules out map legs whatever the option says.
        const bool fromMapLegs = !route->isEOF() && !gbolSM2024
            && legsFromMap(gbolOldDb ? QVariant() : route->value(QStringLiteral("OptLegDist")));
        for (; !route->isEOF(); route->MoveNext(), ++leg) {
            rs->AddNew();
            rs->setValue(QStringLiteral("Leg"), leg);
            const bool isTimed = route->value(QStringLiteral("Timed")).toInt() == 1
                && !route->value(QStringLiteral("Timed")).isNull();
            rs->setValue(QStringLiteral("Timed"), isTimed ? 1 : 0);
            if (isTimed)
                ++timed;
            rs->setValue(QStringLiteral("CpType"), QStringLiteral("WP"));
            rs->setValue(QStringLiteral("Latitude"), roundHalfEven(route->value(QStringLiteral("Latitude")).toDouble(), 8));
            rs->setValue(QStringLiteral("Longitude"), roundHalfEven(route->value(QStringLiteral("Longitude")).toDouble(), 8));
            rs->setValue(QStringLiteral("GateWidth"), gateHalfWidth);
            // A leg's distance and course are stored with the point it leads to, so row 0 has no
            // distance. Leg counts rows rather than WpSortKey: keys 1, 2 and 4 become legs 0, 1
            // and 2.
            if (leg > 0) {
                double dist, course;
                if (fromMapLegs) {
                    const QVariant mm = route->value(QStringLiteral("MapLegDist"));
                    // One unmeasured leg abandons the whole table. The count of −1 sets this case
                    // apart from an exception, since the catch below also returns null but does
                    // not touch count.
                    if (IsNull(mm)) {
                        rs->CancelUpdate();
                        addDiagnostic(diag, missingMapLegDiagnostic());
                        count = -1;
                        return nullptr;
                    }
                    dist = roundHalfEven(mapMmToNm(mm, route->value(QStringLiteral("MapScale"))), 6);
                    course = roundHalfEven(route->value(QStringLiteral("MapTT")).toDouble(), 3);
                } else {
                    dist = roundHalfEven(route->value(QStringLiteral("LegDist")).toDouble(), 6);
                    course = roundHalfEven(route->value(QStringLiteral("LegTT")).toDouble(), 4);
                }
                rs->setValue(QStringLiteral("LegDist"), dist);
                rs->setValue(QStringLiteral("LegTC"), course);
                if (leg == 1)
                    firstCourse = course;
            }
            rs->Update();
        }
        // The first point takes the first leg's course.
        if (rs->RecordCount() > 0 && firstCourse.isValid()) {
            // Row 0 can be completed only now, because its course was unknown when it was added.
            // Without AddNew, setValue and Update change the current row. A route with a single
            // point never sets firstCourse, so its LegTC stays unset.
            rs->MoveFirst();
            rs->setValue(QStringLiteral("LegTC"), firstCourse);
            rs->Update();
        }
        int cps = 0;
        for (scs->MoveFirst(); !scs->isEOF(); scs->MoveNext(), ++cps) {
            rs->AddNew();
            rs->setValue(QStringLiteral("Leg"), scs->value(QStringLiteral("LegNr")).toInt());
            rs->setValue(QStringLiteral("Timed"), 1);
            rs->setValue(QStringLiteral("CpType"), QStringLiteral("SC"));
            rs->setValue(QStringLiteral("Latitude"), scs->value(QStringLiteral("Latitude")));
            rs->setValue(QStringLiteral("Longitude"), scs->value(QStringLiteral("Longitude")));
            rs->setValue(QStringLiteral("GateWidth"), gateHalfWidth);
            // Unlike a route leg, a checkpoint without a measured distance does not stop the
            // build. LegTC is left unset on checkpoint rows.
            const QVariant mm = scs->value(QStringLiteral("LegDistMap"));
            // A checkpoint placed without a map distance keeps its calculated one.
            if (scsFromMap(scs->value(QStringLiteral("OptSCsDist"))) && !IsNull(mm))
                rs->setValue(QStringLiteral("LegDist"),
                             roundHalfEven(mapMmToNm(mm, scs->value(QStringLiteral("MapScale"))), 6));
            else
                rs->setValue(QStringLiteral("LegDist"), scs->value(QStringLiteral("LegDist")));
            rs->Update();
        }
        // This is not the number of rows: five route points, three of them timed, and four
        // checkpoints give a count of 7 in a table of 9 rows.
        count = CInt(double(timed + cps));
        // The cursor stands on the last checkpoint or the first point at this stage, so it is
        // rewound for the caller.
        rs->MoveFirst();
        return rs;
    } catch (const std::exception& e) {
        addDiagnostic(diag, loggedErrorDiagnostic(QStringLiteral("modCollect"), QStringLiteral("CollectRouteTempData"), e));
        return nullptr;
    }
}

} // namespace orvane
