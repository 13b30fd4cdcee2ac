/*
 * Turns the stored coordinates of route points and secret checkpoints into leg lengths, courses
 * and map distances, and writes them back to the database. The typed map scale is parsed once per
 * run and used for every conversion between NM and millimetres. The route reload walks the points
 * in order and carries the previous position and course along, since a leg needs two points and a
 * turn needs three. The turn question comes from one shared helper, so an importer that asks
 * beforehand applies the same test as the reload. Both routines that write work inside one
 * transaction on the global connection and turn errors into diagnostics.
 */
#include "navigation/RouteServices.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navigation/modAvFormulas.h"
#include "database/AppInfo.h"
#include <cmath>

namespace orvane {

namespace {

Diagnostic appErrorDiagnostic(const std::exception& e)
{
    return errorDiagnostic(appTitle(), e, false);
}

struct LegGeometry {
    double distNM;
    double courseDeg;
};

// Distance (NM, 8 decimals) and initial course (degrees, 8 decimals) from
// one stored position to another (west-positive longitudes).
LegGeometry legBetween(double lat1, double lon1, double lat2, double lon2)
{
    // The great-circle formulas take radians, so GcDistance gives an angle that the earth's radius
    // turns into NM. Both points must use the same west-positive longitude sign.
    const double la1 = DegToRad(lat1), lo1 = DegToRad(lon1), la2 = DegToRad(lat2), lo2 = DegToRad(lon2);
    return {roundHalfEven(GcDistance(la1, lo1, la2, lo2) * EarthRadiusNM, 8),
            roundHalfEven(RadToDeg(TrueCourse(la1, lo1, la2, lo2)), 8)};
}

double scaleOf(const RouteWindowValues& route)
{
    // Works on a copy, so "200 000" is parsed as "200000" while the window's own text stays as
    // typed.
    QString t = route.mapScaleText;
    t.remove(QLatin1Char(' '));
    return mapScaleFromText(t);
}

// NM to map millimetres at a scale, one decimal; a scale of 0 cannot convert.
double toMapMm(double nm, double scale)
{
    if (scale == 0.0)
        throw Error(err::DivisionByZero);
    // One NM is 1 852 000 mm: 5 NM at 1:200 000 gives 5 * 1852000 / 200000 = 46.3 mm.
    return roundHalfEven(nm * 1852000.0 / scale, 1);
}

// The procedure-turn question at turning point tp (turn in degrees), asked
// only above 135° and at the turning point chosen in the waypoint window.
QString turnQuestionText(int tp, double angle, const QString& selectedWaypoint, int16_t callerCode)
{
    // The angle arrives already rounded to one decimal, so 135.04 counts as 135.0 and asks
    // nothing, while 135.06 becomes 135.1 and asks. The name must match exactly, for example "TP2"
    // for tp 2.
    if (!(angle > 135.0) || QStringLiteral("TP") + QString::number(tp) != selectedWaypoint)
        return QString();
    QString text = QStringLiteral("Procedure turn in TP ") + QString::number(tp) + QStringLiteral(" is ")
        + numberText(angle) + QStringLiteral("°. Max allowed angle is 135°\n");
    text += callerCode == 6 ? QStringLiteral("Do you want keep TP ") + QString::number(tp) + QStringLiteral("?")
                            : QStringLiteral("Do you want continue loading the route?");
    return text;
}

} // namespace

QString procedureTurnQuestion(const std::vector<std::array<double, 2>>& points, const QString& selectedWaypoint,
                              int16_t callerCode)
{
    double prevCourse = 0;
    for (std::size_t n = 1; n < points.size(); ++n) {
        const double course = legBetween(points[n - 1][0], points[n - 1][1], points[n][0], points[n][1]).courseDeg;
        // Point 0 is the start, so the first turn, TP 1, can be judged only once the leg ending at
        // point 2 is known.
        if (n >= 2) {
            const QString text = turnQuestionText(int(n) - 1, turnAngle(prevCourse, course), selectedWaypoint,
                                                  callerCode);
            if (!text.isEmpty())
                return text;
        }
        prevCourse = course;
    }
    return QString();
}

double turnAngle(double inCourse, double outCourse)
{
    // Takes the shorter way round: 350 to 10 differs by 340, which becomes 20. This holds for
    // courses within 0 to 360; a larger difference would come out negative.
    double d = std::fabs(outCourse - inCourse);
    if (d > 180.0)
        d = 360.0 - d;
    return roundHalfEven(d, 1);
}

bool RouteReload(bool& useMap, int16_t& callerCode, const RouteWindowValues& route, const YesNoQuestion& ask,
                 Diagnostics* diag)
{
    try {
        bool completed = true;
        gcnnDatabase.transaction([&] {
            // A scale of 0 does not fail here but in toMapMm, and so only when some row has no
            // MapLegDist.
            const double scale = scaleOf(route);
            Recordset wp(gcnnDatabase,
                         QStringLiteral("SELECT * FROM Waypoint WHERE RouteNr = ? AND WpSortKey > 0 "
                                        "AND WpSortKey < 10 ORDER BY WpSortKey"),
                         {int(route.routeNr)});
            double prevLat = 0, prevLon = 0, prevCourse = 0;
            double sumCalc = 0, sumMap = 0;
            int n = 0;
            for (wp.MoveFirst(); !wp.isEOF(); wp.MoveNext(), ++n) {
                const double lat = wp.value(QStringLiteral("Latitude")).toDouble();
                const double lon = wp.value(QStringLiteral("Longitude")).toDouble();
                LegGeometry leg{0, 0};
                if (n > 0)
                    leg = legBetween(prevLat, prevLon, lat, lon);
                wp.setValue(QStringLiteral("LegDist"), leg.distNM);
                wp.setValue(QStringLiteral("LegTT"), leg.courseDeg);
                QVariant mapLeg = wp.value(QStringLiteral("MapLegDist"));
                // Only Null is filled; a length already measured on the map stays, even if it is 0
                // or the coordinates have since changed. The first point has no leg and gets 0.
                if (IsNull(mapLeg)) {
                    mapLeg = toMapMm(leg.distNM, scale);
                    wp.setValue(QStringLiteral("MapLegDist"), mapLeg);
                }
                // Rounding may give 360 (from 359.6), which is not turned back to 0.
                if (IsNull(wp.value(QStringLiteral("MapTT"))))
                    wp.setValue(QStringLiteral("MapTT"), roundHalfEven(leg.courseDeg));
                // The row is written before the question, so the leg leading out of the questioned
                // turning point is already stored when the user answers No.
                wp.Update();
                if (n >= 2) {
                    const QString text = turnQuestionText(n - 1, turnAngle(prevCourse, leg.courseDeg),
                                                          route.selectedWaypoint, callerCode);
                    if (!text.isEmpty() && !askYesNo(ask, text, appTitle())) {
                        completed = false;
                        // An ordinary return from the lambda, not an exception: it skips the
                        // RouteDist update without undoing the rows written so far.
                        return;
                    }
                }
                sumCalc += leg.distNM;
                // Uses the value just filled in when the column was Null. That value is rounded to
                // 0.1 mm, about 0.011 NM at 1:200 000, so the two sums can differ slightly even
                // without any measured leg.
                sumMap += mmToNm(mapLeg.toDouble(), scale);
                prevLat = lat;
                prevLon = lon;
                prevCourse = leg.courseDeg;
            }
            gcnnDatabase.execute(QStringLiteral("UPDATE Route SET RouteDist = ? WHERE RouteNr = ?"),
                                 {roundHalfEven(useMap ? sumMap : sumCalc, 4), int(route.routeNr)});
        });
        return completed;
    } catch (const std::exception& e) {
        // The importers delete the route's points on False: an error still
        // answers True, after its box.
        addDiagnostic(diag, appErrorDiagnostic(e));
        return true;
    }
}

bool PrelimDistances(const RouteWindowValues& route, Diagnostics* diag)
{
    try {
        gcnnDatabase.transaction([&] {
            const double scale = scaleOf(route);
            Recordset legs(gcnnDatabase,
                           QStringLiteral("SELECT Latitude, Longitude FROM Waypoint WHERE RouteNr = ? "
                                          "AND WpSortKey > 0 ORDER BY WpSortKey"),
                           {int(route.routeNr)});
            Recordset sc(gcnnDatabase,
                         QStringLiteral("SELECT * FROM SecretCp WHERE RouteNr = ? ORDER BY LegNr, SCNr"),
                         {int(route.routeNr)});
            for (sc.MoveFirst(); !sc.isEOF(); sc.MoveNext()) {
                const int legNr = sc.value(QStringLiteral("LegNr")).toInt();
                // Leg k starts at the k-th point in sort order, so LegNr serves directly as a
                // position counted from 1. The throw leaves the transaction, so checkpoints
                // handled earlier in the loop are not kept either.
                if (legNr < 1 || legNr > legs.RecordCount())
                    throw Error(err::NoCurrentRecord,
                                QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                               "Requested operation requires a current record."));
                legs.setAbsolutePosition(legNr);
                const LegGeometry g = legBetween(legs.value(QStringLiteral("Latitude")).toDouble(),
                                                 legs.value(QStringLiteral("Longitude")).toDouble(),
                                                 sc.value(QStringLiteral("Latitude")).toDouble(),
                                                 sc.value(QStringLiteral("Longitude")).toDouble());
                sc.setValue(QStringLiteral("LegDist"), g.distNM);
                // Unlike the reload, this overwrites a LegDistMap that is already there, so
                // running it again replaces distances measured and corrected by hand.
                sc.setValue(QStringLiteral("LegDistMap"), toMapMm(g.distNM, scale));
                sc.Update();
            }
        });
    } catch (const std::exception& e) {
        addDiagnostic(diag, appErrorDiagnostic(e));
        return false;
    }
    Diagnostic d;
    // A notice after the distances are stored: OK alone, as no answer could
    // undo them.
    d.title = QStringLiteral("Route Info");
    d.icon = MsgIcon::Exclamation;
    d.text = QStringLiteral("Preliminary distances for Legs and distances to Secret Checkpoints have been calculated.\n"
                            "These should be maesured in the map and corrected in form 'Waypoints' and form 'Secret Checkpoints'!");
    addDiagnostic(diag, d);
    return true;
}

int16_t CountTimedGates(int16_t routeNr, bool useStartGate, bool useLandingGate)
{
    // Timed = 1 also leaves out rows where Timed is Null.
    const int timed = gcnnDatabase
                          .scalar(QStringLiteral("SELECT count(*) FROM Waypoint WHERE RouteNr = ? AND Timed = 1 "
                                                 "AND WpSortKey >= 1 AND WpSortKey <= 9"),
                                  {int(routeNr)})
                          .toInt();
    return CInt(double(timed + (useStartGate ? 1 : 0) + (useLandingGate ? 1 : 0)));
}

int16_t Calc_CanvasWPs(int16_t routeNr, Diagnostics* diag)
{
    try {
        // The trim matters because a point without a mark may hold a blank such as " " instead of
        // Null; neither is counted.
        return CInt(gcnnDatabase
                        .scalar(QStringLiteral("SELECT count(*) FROM Waypoint WHERE RouteNr = ? AND WpSortKey >= 1 "
                                               "AND WpSortKey <= 9 AND Canvas IS NOT NULL AND trim(Canvas) <> ''"),
                                {int(routeNr)})
                        .toDouble());
    } catch (const std::exception& e) {
        addDiagnostic(diag, loggedErrorDiagnostic(QStringLiteral("modAvFormulas"), QStringLiteral("Calc_CanvasWPs"), e));
        // A caller that passes no diag cannot tell this 0 from a route without canvases.
        return 0;
    }
}

} // namespace orvane
