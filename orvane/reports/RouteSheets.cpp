/*
 * Builds two printed sheets of a route, one of its turnpoints with optional secret checkpoints and
 * one of its observation targets. Each runs in three steps: a read function collects the database
 * rows into an input struct, a build function turns that into sorted text rows or a message, and a
 * report function lays the rows out. Between reading and layout no database is needed. The rows of
 * a build count only when its ok flag is set, since a refusal can come after some rows were added.
 * Distances come either from the map, in millimetres times the map scale, or from the calculated
 * leg distance, as the route's option decides.
 */
#include "reports/RouteSheets.h"

#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "database/ZentGlobal.h"
#include "navigation/modCollect.h"
#include "platform/Fonts.h"
#include "platform/ReportPattern.h"
#include "reports/Handouts.h"

#include <algorithm>
#include <map>

namespace orvane {

namespace {

// "##0.00 NM" of a distance rounded to 2 decimals.
QString nmText(double nm) { return vbFormat(roundHalfEven(nm, 2), QStringLiteral("##0.00")) + QStringLiteral(" NM"); }
// "000.0°" of a track rounded to 1 decimal.
QString trackText(double degrees) { return vbFormat(roundHalfEven(degrees, 1), QStringLiteral("000.0")) + QStringLiteral("°"); }

// One nautical mile is 1852 m or 1 852 000 mm, so map millimetres times the scale, divided by
// this, give NM: 100 mm at 1:200000 is 20 000 000 / 1 852 000, about 10.80 NM.
const double kMmPerNmAtScaleOne = 1852000.0;

Diagnostic sheetMessage(const QString& text)
{
    Diagnostic d;
    d.text = text;
    d.icon = MsgIcon::Exclamation;
    return d;
}

const QString kNoLeg = QStringLiteral("This route has no leg!");
const QString kMeasurement = QStringLiteral("Route distance is calculated based on measurment in the map.\n"
                                            "Legdistance measured in the map must be set in form Waypoints!");

// Reads by position, so the indexes must follow the first ten columns of kPointColumns. The
// remaining three belong to the route and are read in readPoints.
RoutePointRow pointRow(Statement& st)
{
    RoutePointRow p;
    p.sortKey = int(st.columnInt64(0));
    p.name = st.value(1).toString();
    p.latitude = st.value(2);
    p.longitude = st.value(3);
    p.legDist = st.value(4);
    p.legTT = st.value(5);
    p.mapLegDist = st.value(6);
    p.mapTT = st.value(7);
    p.canvas = st.value(8);
    p.description = st.value(9).toString();
    return p;
}

// Both point queries share this list, and their joins must use the aliases w for Waypoint and r
// for Route. A column put in anywhere but at the end shifts the indexes in pointRow and
// readPoints.
const QString kPointColumns = QStringLiteral("w.WpSortKey, w.Waypoint, w.Latitude, w.Longitude, w.LegDist, w.LegTT, "
                                             "w.MapLegDist, w.MapTT, w.Canvas, w.Description, r.RouteName, "
                                             "r.MapScale, r.OptLegDist");

// A sheet's rows within one leg: by their distance, a row without one
// (the leg's point) first.
bool distanceBefore(const QVariant& a, const QVariant& c)
{
    // Two rows without a distance count as equal, neither before the other, which the sort needs
    // for a consistent order.
    const bool an = isNull(a), cn = isNull(c);
    if (an || cn)
        return an && !cn;
    return a.toDouble() < c.toDouble();
}

// Whether a sheet can be built from the route's points: fewer than three
// have no leg, said in the message.
bool hasLegs(const std::vector<RoutePointRow>& points, Diagnostic& message)
{
    if (points.size() >= 3)
        return true;
    message = sheetMessage(kNoLeg);
    return false;
}

// Serves both input structs, which share the member names used here. The route's name, scale and
// distance option repeat on each joined row and are taken from the first; a route without points
// leaves them at their defaults.
template <class Input>
void readPoints(Input& in, Statement& st)
{
    while (st.step()) {
        if (in.points.empty()) {
            in.routeName = st.value(10).toString();
            in.mapScale = st.value(11);
            in.legsFromMap = legsFromMap(st.value(12));
        }
        in.points.push_back(pointRow(st));
    }
}

// A sheet's labels and fields in the header and the detail band.
struct SheetColumn {
    const char* label;
    const char* caption;
    int labelLeft, labelTop, labelWidth, labelHeight;
    const char* box;
    const char* field;
    int boxLeft, boxWidth;
    Qt::Alignment align;
};

// Makes a heading in the page header and a bound field in the detail band for each column. The
// control names given here are the ones the report functions look up afterwards, so those lookups
// must follow this call.
void addSheetColumns(Report& rpt, const std::vector<SheetColumn>& columns, int boxHeight)
{
    const QFont heading = reportFont(QStringLiteral("Arial"), 9.75, true);
    const QFont field = reportFont(QStringLiteral("Arial"), 9.75);
    for (const SheetColumn& c : columns) {
        ReportControl& label = rpt.pageHeader().addLabel(QString::fromLatin1(c.label), c.labelLeft, c.labelTop,
                                                         c.labelWidth, c.labelHeight, QString::fromLatin1(c.caption),
                                                         heading);
        label.wordWrap = true;
        // Over right-aligned numbers a heading as narrow as its column ends
        // where they end.
        if ((c.align & Qt::AlignRight) && c.labelWidth <= c.boxWidth) {
            // The heading's own left is replaced here: a box at 620, 1000 wide, under a heading
            // 900 wide moves the heading to 720. A heading wider than its box, such as "Photo nr"
            // over 300 twips, keeps its place and alignment.
            label.alignment = Qt::AlignRight;
            label.left = c.boxLeft + c.boxWidth - c.labelWidth;
        }
        rpt.detail()
            .addField(QString::fromLatin1(c.box), c.boxLeft, 0, c.boxWidth, boxHeight, QString::fromLatin1(c.field),
                      QString(), field)
            .alignment = c.align;
    }
}

} // namespace

// ---- The route sheet.

RouteSheetInput readRouteSheetInput(int routeNr)
{
    RouteSheetInput in;
    Statement pts(gcnnDatabase, QStringLiteral("SELECT ") + kPointColumns +
                                    QStringLiteral(" FROM Route r INNER JOIN Waypoint w ON w.RouteNr = r.RouteNr "
                                                   "WHERE r.RouteNr = ? ORDER BY w.WpSortKey"));
    pts.bind({routeNr});
    readPoints(in, pts);
    // Ordered by leg only; buildRouteSheet puts the checkpoints of a leg in order of distance.
    Statement scs(gcnnDatabase, QStringLiteral("SELECT LegNr, SCNr, Latitude, Longitude, LegDist, LegDistMap "
                                               "FROM SecretCp WHERE RouteNr = ? ORDER BY LegNr"));
    scs.bind({routeNr});
    while (scs.step()) {
        RouteSheetCheckpoint c;
        c.legNr = int(scs.columnInt64(0));
        c.scNr = int(scs.columnInt64(1));
        c.latitude = scs.value(2);
        c.longitude = scs.value(3);
        c.legDist = scs.value(4);
        c.legDistMap = scs.value(5);
        in.checkpoints.push_back(c);
    }
    return in;
}

// Points are handled first because they fill the leg table from which the checkpoints' times are
// then derived.
RouteSheetBuild buildRouteSheet(const RouteSheetInput& in, bool withCheckpoints)
{
    RouteSheetBuild b;
    if (!hasLegs(in.points, b.message))
        return b;
    // The leg table: distance (NM) and zero-wind seconds by leg number.
    struct Leg {
        double dist = 0;
        qint64 seconds = 0;
    };
    std::map<int, Leg> legs;
    // The sort key of the previous timed point, which is the number of the leg now ending. With
    // keys 2, 3 and 4 after the start point, the legs are 1, 2 and 3; the first is 1 because no
    // timed point precedes it.
    int previousKey = 0;
    for (const RoutePointRow& p : in.points) {
        RouteSheetRow r;
        r.legNr = p.sortKey;
        r.wp = p.name;
        // The landing gate shows its measured distance in metres and its track but gets no time.
        // It enters neither the leg table nor previousKey, so the numbering of the legs is
        // unaffected by it.
        if (p.name.left(2) == QLatin1String("LG")) {
            r.distLeg = isNull(p.mapLegDist) ? QString() : CStr(p.mapLegDist.toDouble()) + QStringLiteral(" m");
            r.legTT = isNull(p.mapTT) ? QString() : trackText(p.mapTT.toDouble());
        } else if (p.name.left(2) == QLatin1String("SP")) {
            // The clock starts at the start point, and each later point shows the time of its own
            // leg, not a running total.
            r.timeCalc = QStringLiteral("00:00");
        } else if (p.sortKey > 1) {
            double dist = 0;
            // One unmeasured leg refuses the whole sheet, as its time and those of its checkpoints
            // could not be worked out.
            if (in.legsFromMap) {
                if (isNull(p.mapLegDist)) {
                    b.message = sheetMessage(kMeasurement);
                    return b;
                }
                // The printed distance is rounded to 2 decimals straight from the quotient, while
                // the time uses 6 decimals. In the calculated branch both use the value rounded to
                // 2.
                const double quotient = number(p.mapLegDist) * number(in.mapScale) / kMmPerNmAtScaleOne;
                dist = roundHalfEven(quotient, 6);
                r.legDist = nmText(quotient);
                r.legTT = trackText(number(p.mapTT));
                r.distLeg = CStr(p.mapLegDist.toDouble()) + QStringLiteral(" mm");
            } else {
                dist = roundHalfEven(number(p.legDist), 2);
                r.legDist = nmText(dist);
                r.legTT = trackText(number(p.legTT));
            }
            const int legNr = previousKey > 0 ? previousKey : 1;
            previousKey = p.sortKey;
            // Zero wind at 70 knots, the speed printed in the page header: 10.5 NM / 70 * 3600 is
            // 540 seconds, shown as 09:00.
            const qint64 seconds = qint64(roundHalfEven(dist / 70.0 * 3600.0));
            legs[legNr] = {dist, seconds};
            r.timeCalc = secondsToMmSs(seconds);
        }
        r.latitude = LatStr(p.latitude.toDouble());
        r.longitude = LonStr(p.longitude.toDouble());
        r.description = p.description;
        b.rows.push_back(r);
    }
    if (withCheckpoints) {
        for (const RouteSheetCheckpoint& c : in.checkpoints) {
            RouteSheetRow r;
            r.legNr = c.legNr;
            // The distance column and the order follow the calculated distance even where a map
            // distance exists; the map distance then decides the time.
            r.legDistSort = c.legDist;
            r.wp = QStringLiteral(" SC%1/%2").arg(c.legNr).arg(c.scNr);
            r.legDist = isNull(c.legDist) ? QString() : nmText(c.legDist.toDouble());
            double d = 0;
            if (!isNull(c.legDistMap)) {
                r.distLeg = vbFormat(roundHalfEven(c.legDistMap.toDouble(), 1), QStringLiteral("000.0")) + QStringLiteral(" mm");
                d = roundHalfEven(c.legDistMap.toDouble() * number(in.mapScale) / kMmPerNmAtScaleOne, 6);
            } else {
                d = isNull(c.legDist) ? 0 : c.legDist.toDouble();   // the calculated distance, as the timing does
            }
            const auto leg = legs.find(c.legNr);
            // A checkpoint on a leg that is not in the table, or on one of zero length, keeps an
            // empty time, which also avoids dividing by zero.
            if (leg != legs.end() && leg->second.dist != 0) {
                // The time is the checkpoint's share of the leg's seconds: 3.5 NM of a 10.5 NM leg
                // of 540 seconds is 0.333333, giving 179.99982, rounded to 180 or 03:00.
                const double fraction = roundHalfEven(d / leg->second.dist, 6);
                r.timeCalc = secondsToMmSs(qint64(roundHalfEven(double(leg->second.seconds) * fraction)));
            }
            r.latitude = LatStr(c.latitude.toDouble());
            r.longitude = LonStr(c.longitude.toDouble());
            b.rows.push_back(r);
        }
    }
    // By leg, a point before the checkpoints of its leg, these by their distance.
    std::stable_sort(b.rows.begin(), b.rows.end(), [](const RouteSheetRow& a, const RouteSheetRow& c) {
        if (a.legNr != c.legNr)
            return a.legNr < c.legNr;
        return distanceBefore(a.legDistSort, c.legDistSort);
    });
    b.ok = true;
    return b;
}

// The flag changes only the subtitle here, so it should be the one the rows were built with.
Report rptRoute(const RouteSheetInput& in, const std::vector<RouteSheetRow>& rows, bool withCheckpoints)
{
    Report rpt = handoutReport(QStringLiteral("rptRoute"), QStringLiteral("Route Turnpoints and Secret Checkpoints"), 2895,
                               405, 915, {8550, 9000, 9350, 9600});
    ReportSection& head = rpt.pageHeader();
    head.addLabel(QStringLiteral("lblHeading"), 0, 567, 8505, 450, QStringLiteral("Route ") + in.routeName,
                  reportFont(QStringLiteral("Arial"), 15.75, true))
        .alignment = Qt::AlignHCenter;
    head.addLabel(QStringLiteral("LblRoute"), 1134, 1134, 6225, 345,
                  withCheckpoints ? QStringLiteral("Turnpoints and Secret Checkpoints") : QStringLiteral("Turnpoints"),
                  reportFont(QStringLiteral("Arial"), 11.25, true))
        .alignment = Qt::AlignHCenter;
    const QFont bold = reportFont(QStringLiteral("Arial"), 9.75, true);
    head.addLabel(QStringLiteral("lblGs"), 6400, 1701, 970, 240, QStringLiteral("GS: 70 kn"), bold);
    head.addLabel(QStringLiteral("lblMap"), 7653, 1701, 2347, 240,
                  QStringLiteral("Map scale: 1:") + (isNull(in.mapScale) ? QString() : CStr(in.mapScale.toDouble())), bold);
    addSheetColumns(rpt,
                    {{"Label0", "Way-  point           ", 0, 2275, 570, 525, "Text0", "WP", 0, 700, Qt::AlignLeft},
                     {"Label1", "Distance           ", 720, 2540, 900, 260, "Text1", "LegDist", 620, 1000, Qt::AlignRight},
                     {"Label2", "Distance on map        ", 1750, 2268, 900, 525, "Text2", "DistLeg", 1701, 950, Qt::AlignRight},
                     {"Label8", "True Track", 2750, 2268, 570, 525, "Text7", "LegTT", 2750, 600, Qt::AlignRight},
                     {"Label4", "Latitude", 3600, 2540, 1133, 260, "Text4", "Latitude", 3600, 1400, Qt::AlignLeft},
                     {"Label5", "Longitude", 5000, 2540, 1134, 260, "Text5", "Longitude", 5000, 1400, Qt::AlignLeft},
                     {"lblLegTime", "0 wind time [mm:ss]", 6400, 2103, 800, 725, "Text3", "TimeCalc", 6500, 700, Qt::AlignLeft},
                     {"Label6", "Description", 7300, 2540, 1140, 270, "Text6", "Description", 7300, 2700, Qt::AlignLeft}},
                    350);
    // A description of up to 100 characters wraps over the line's height,
    // in a smaller size where it needs it.
    ReportControl& description = rpt.control(QStringLiteral("Section1"), QStringLiteral("Text6"));
    // Only this column wraps within its box; the others hold short values on one line.
    description.wordWrap = true;
    description.minPointSize = 6;
    head.addLine(QStringLiteral("Line5"), 0, 2835, 10050, 2835);
    ReportSection& foot = rpt.pageFooter();
    foot.addLine(QStringLiteral("Line1"), 0, 0, 10050, 0);
    foot.addLabel(QStringLiteral("Label7"), 0, 0, 9638, 270,
                  QStringLiteral("Legend:  SG=Start Gate,    SP=StartPoint,    TPn=Turn Point n,     FP=Finish Point,     "
                                 "LG=Landing Gate"),
                  reportFont(QStringLiteral("Arial"), 9.75));
    addHandoutPrintedAtLine(foot, 617);

    // Each row's values must follow the order of these names, which the detail fields are bound
    // by. LegNr and LegDistSort are carried along without a field on the page.
    ReportData data;
    data.columns = {QStringLiteral("LegNr"),    QStringLiteral("LegDistSort"), QStringLiteral("WP"),
                    QStringLiteral("LegDist"),  QStringLiteral("DistLeg"),     QStringLiteral("LegTT"),
                    QStringLiteral("Latitude"), QStringLiteral("Longitude"),   QStringLiteral("TimeCalc"),
                    QStringLiteral("Description")};
    for (const RouteSheetRow& r : rows)
        data.rows.append(QVariantList{r.legNr, r.legDistSort, fieldText(r.wp, 10), r.legDist, r.distLeg, r.legTT,
                                      r.latitude, r.longitude, r.timeCalc, fieldText(r.description, 100)});
    rpt.setData(std::move(data));
    return rpt;
}

// ---- The route-observation sheet.

RouteObsInput readRouteObsInput(int navTestNr)
{
    RouteObsInput in;
    // Only keys 1 to 9 are taken, so points with key 0 or from 10 on, which the route sheet does
    // list, are left out here.
    Statement pts(gcnnDatabase, QStringLiteral("SELECT ") + kPointColumns +
                                    QStringLiteral(" FROM NavTest t INNER JOIN Route r ON r.RouteNr = t.RouteNr "
                                                   "INNER JOIN Waypoint w ON w.RouteNr = r.RouteNr "
                                                   "WHERE t.NavTestNr = ? AND w.WpSortKey > 0 AND w.WpSortKey < 10 "
                                                   "ORDER BY w.WpSortKey"));
    pts.bind({navTestNr});
    readPoints(in, pts);
    // Photos and canvas targets belong to the route, so tests that share a route get the same
    // targets.
    Statement photos(gcnnDatabase, QStringLiteral("SELECT p.LegNr, p.LegDistMap, p.PhotoNr FROM Photo p "
                                                  "INNER JOIN NavTest t ON t.RouteNr = p.RouteNr "
                                                  "WHERE t.NavTestNr = ? ORDER BY p.LegNr, p.LegDistMap"));
    photos.bind({navTestNr});
    while (photos.step()) {
        RouteObsTarget t;
        t.legNr = int(photos.columnInt64(0));
        t.legDistMap = photos.value(1);
        t.number = photos.value(2);
        in.photos.push_back(t);
    }
    Statement canvases(gcnnDatabase, QStringLiteral("SELECT c.LegNr, c.LegDistMap, c.Canvas, c.Latitude, c.Longitude "
                                                    "FROM Canvas c INNER JOIN NavTest t ON t.RouteNr = c.RouteNr "
                                                    "WHERE t.NavTestNr = ? ORDER BY c.LegNr, c.LegDistMap"));
    canvases.bind({navTestNr});
    while (canvases.step()) {
        RouteObsTarget t;
        t.legNr = int(canvases.columnInt64(0));
        t.legDistMap = canvases.value(1);
        t.canvas = canvases.value(2).toString();
        t.latitude = canvases.value(3);
        t.longitude = canvases.value(4);
        in.canvases.push_back(t);
    }
    return in;
}

// Unlike on the route sheet, a point is numbered here by the leg that ends in it. Targets on the
// way therefore sort before it by their smaller map distance: a photo at 30 mm of leg 1 stands
// above a turn point at 85 mm.
RouteObsBuild buildRouteObsSheet(const RouteObsInput& in, bool newerLayout)
{
    RouteObsBuild b;
    if (!hasLegs(in.points, b.message))
        return b;
    // The map track of each leg (newer layout), legs 1 .. points - 1.
    std::vector<double> tracks(in.points.size(), 0.0);
    // For SP, TP1 and FP the newer layout numbers an empty text, 1 and 2, the older one 0, 1 and
    // 2. From the first leg on the numbers agree, and the start sorts first either way.
    int counter = newerLayout ? 1 : 0;
    for (std::size_t i = 0; i < in.points.size(); ++i) {
        const RoutePointRow& p = in.points[i];
        RouteObsRow r;
        const bool start = p.sortKey <= 1;
        if (newerLayout && start) {
            r.legNr = QString();
        } else {
            r.legNr = QString::number(counter);
            // Slot 0 stays unused so that the leg number is the index. The bound matters when the
            // list has no start point, for then the last number equals the size of the vector.
            if (newerLayout && counter < int(tracks.size()))
                tracks[std::size_t(counter)] = isNull(p.mapTT) ? 0.0 : p.mapTT.toDouble();
            ++counter;
        }
        r.wp = p.name;
        if (!start) {
            if (in.legsFromMap) {
                if (isNull(p.mapLegDist)) {
                    b.message = sheetMessage(kMeasurement);
                    return b;
                }
                r.legDist = nmText(number(in.mapScale) * number(p.mapLegDist) / kMmPerNmAtScaleOne);
                // The sort value is in map millimetres, the same unit as the targets' LegDistMap,
                // which the final sort compares it with.
                r.legDistSort = p.mapLegDist.toDouble();
            } else {
                const double scale = number(in.mapScale);
                // Dividing doubles by zero raises nothing by itself and would put an infinite or
                // undefined value into the sort, so the error is thrown here.
                if (scale == 0)
                    throw Error(err::DivisionByZero);
                r.legDist = nmText(number(p.legDist));
                // Brings the calculated distance back to map millimetres to be comparable with the
                // targets: 10 NM at 1:200000 is 10 / 200000 * 1852000, about 92.6 mm before
                // rounding.
                r.legDistSort = roundHalfEven(p.legDist.toDouble() / scale * kMmPerNmAtScaleOne);
            }
        }
        if (newerLayout) {
            // No leg ends in the start point, so it shows the track of the first leg, taken from
            // the point after it.
            const QVariant& track = start && i + 1 < in.points.size() ? in.points[i + 1].mapTT : p.mapTT;
            r.legTT = isNull(track) ? QString() : trackText(track.toDouble());
            r.latitude = LatStr(p.latitude.toDouble());
            r.longitude = LonStr(p.longitude.toDouble());
        }
        if (!isNull(p.canvas) && !p.canvas.toString().isEmpty())
            r.canvas = p.canvas.toString();
        b.rows.push_back(r);
    }
    // A photo row has no distance in NM, track or position in either layout, only its distance on
    // the map and its number.
    for (const RouteObsTarget& t : in.photos) {
        RouteObsRow r;
        r.legNr = QString::number(t.legNr);
        r.legDistSort = t.legDistMap;
        r.distLeg = CStr(t.legDistMap.toDouble()) + QStringLiteral(" mm");
        r.photoNr = isNull(t.number) ? QString() : CStr(t.number.toDouble());
        b.rows.push_back(r);
    }
    for (const RouteObsTarget& t : in.canvases) {
        RouteObsRow r;
        r.legNr = QString::number(t.legNr);
        r.legDistSort = t.legDistMap;
        r.distLeg = CStr(t.legDistMap.toDouble()) + QStringLiteral(" mm");
        r.canvas = t.canvas;
        if (newerLayout) {
            r.latitude = LatStr(t.latitude.toDouble());
            r.longitude = LonStr(t.longitude.toDouble());
            r.legDist = nmText(t.legDistMap.toDouble() * number(in.mapScale) / kMmPerNmAtScaleOne);
            // Four points make legs 1 to 3, and a target on any other leg raises the error before
            // the vector is indexed. Only the newer layout looks up a track, so the older one
            // accepts the row.
            if (t.legNr < 1 || t.legNr >= int(in.points.size()))
                throw Error(err::SubscriptOutOfRange);
            r.legTT = trackText(tracks[std::size_t(t.legNr)]);
        }
        b.rows.push_back(r);
    }
    // By leg (as text), then by the distance from the leg start; equal keys
    // keep the order they were added in: points, photos, canvas targets.
    std::stable_sort(b.rows.begin(), b.rows.end(), [](const RouteObsRow& a, const RouteObsRow& c) {
        // Leg numbers compare as text, where "10" would come before "2"; the points read for this
        // sheet have keys below 10. The empty number of the start in the newer layout comes before
        // every digit.
        const int byLeg = QString::compare(a.legNr, c.legNr, Qt::CaseInsensitive);
        if (byLeg != 0)
            return byLeg < 0;
        return distanceBefore(a.legDistSort, c.legDistSort);
    });
    b.ok = true;
    return b;
}

// Both layouts share the first four columns and the data set, and differ in the remaining columns,
// some measures and the footer line. The flag must match the one given to buildRouteObsSheet, or
// the track and position columns have nothing to show.
Report rptRouteObs(const QString& routeName, const std::vector<RouteObsRow>& rows, bool newerLayout)
{
    Report rpt = handoutReport(newerLayout ? QStringLiteral("rptRouteObs_New") : QStringLiteral("rptRouteObs"),
                               QStringLiteral("Route Observation Targets"), newerLayout ? 2910 : 2955,
                               newerLayout ? 405 : 435, newerLayout ? 945 : 925, {8504, 9000, 9350, 9638},
                               {450, 300, newerLayout ? 195 : 200, 405});
    ReportSection& head = rpt.pageHeader();
    if (newerLayout)
        head.control(QStringLiteral("lblCompetition")).width = 8505;
    head.addLabel(QStringLiteral("lblHeading"), 0, 567, 9075, 450, QStringLiteral("Route ") + routeName,
                  reportFont(QStringLiteral("Arial"), 18, true))
        .alignment = Qt::AlignHCenter;
    head.addLabel(QStringLiteral("LblNavigationtest"), 0, 1134, newerLayout ? 8505 : 8504, 345,
                  QStringLiteral("Special Observation Targets"), reportFont(QStringLiteral("Arial"), 11.25, true))
        .alignment = Qt::AlignHCenter;
    std::vector<SheetColumn> columns = {
        {"lblLegNr", "Leg No", 0, 2540, 900, 225, "txtLegNr", "LegNr", 0, 600, Qt::AlignLeft},
        {"lblWP", "Way-  point", 1134, 2268, 570, 525, "txtWP", "WP", 1134, 600, Qt::AlignLeft},
        {"lblLegDist", "Leg Distance", 2050, 2268, 900, 525, "txtLegDist", "LegDist", 2050, 1000, Qt::AlignRight},
        {"lblDistLeg", "Distance on map", 3402, 2268, 900, 525, "txtDistLeg", "DistLeg", 3402, 900, Qt::AlignRight},
    };
    // Canvas and photo number stand further right in the newer layout to make room for track,
    // latitude and longitude.
    if (newerLayout) {
        columns.push_back({"lblLegTT", "True Track", 4400, 2268, 570, 525, "txtLegTT", "LegTT", 4400, 600, Qt::AlignRight});
        columns.push_back({"lblLatitude", "Latitude", 5250, 2540, 1125, 255, "txtLatitude", "Latitude", 5250, 1400, Qt::AlignLeft});
        columns.push_back({"lblLongitude", "Longitude", 6650, 2540, 1140, 255, "txtLongitude", "Longitude", 6650, 1400, Qt::AlignLeft});
        columns.push_back({"lblCanvas", "Canvas", 8077, 2540, 855, 255, "txtCanvas", "Canvas", 8077, 855, Qt::AlignLeft});
        columns.push_back({"lblPhotoNr", "Photo nr", 9071, 2540, 969, 255, "txtPhotoNr", "PhotoNr", 9071, 300, Qt::AlignRight});
    } else {
        columns.push_back({"lblCanvas", "Canvas", 4700, 2540, 1000, 255, "txtCanvas", "Canvas", 4700, 1000, Qt::AlignLeft});
        columns.push_back({"lblPhotoNr", "Photo nr", 5900, 2540, 1140, 255, "txtPhotoNr", "PhotoNr", 5900, 300, Qt::AlignRight});
    }
    addSheetColumns(rpt, columns, 350);
    rpt.detail().control(QStringLiteral("txtWP")).font.setBold(true);
    head.addLine(QStringLiteral("Line5"), 0, 2835, 10050, 2835);
    ReportSection& foot = rpt.pageFooter();
    foot.addLabel(QStringLiteral("lblLegend"), 0, 0, 8505, 270,
                  QStringLiteral("Legend:  SP=StartPoint,    TPn=Turn Point n,     FP=Finish Point"),
                  reportFont(QStringLiteral("Arial"), 9.75));
    if (!newerLayout)
        foot.addLine(QStringLiteral("Line1"), 0, 0, 10050, 0);
    addHandoutPrintedAtLine(foot, 617);

    ReportData data;
    // The same ten columns are supplied in both layouts. In the older one LegTT, Latitude and
    // Longitude are empty and no field is bound to them.
    data.columns = {QStringLiteral("LegNr"),    QStringLiteral("LegDistSort"), QStringLiteral("WP"),
                    QStringLiteral("LegDist"),  QStringLiteral("DistLeg"),     QStringLiteral("LegTT"),
                    QStringLiteral("Latitude"), QStringLiteral("Longitude"),   QStringLiteral("Canvas"),
                    QStringLiteral("PhotoNr")};
    for (const RouteObsRow& r : rows)
        data.rows.append(QVariantList{r.legNr, r.legDistSort, fieldText(r.wp, 10), r.legDist, r.distLeg, r.legTT,
                                      r.latitude, r.longitude, fieldText(r.canvas, 7), r.photoNr});
    rpt.setData(std::move(data));
    return rpt;
}

// Compares the version as text, character by character: "2.7.5" itself and "2.8.0" give the newer
// layout, "2.7.4" the older.
bool routeObsNewerLayout(const QString& dbVersion)
{
    return QString::compare(dbVersion, QStringLiteral("2.7.5")) >= 0;
}

} // namespace orvane
