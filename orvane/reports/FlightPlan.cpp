/*
 * Turns one start-list row and the route of its test into a printable timetable. Reading keeps the
 * raw values, Nulls included; building decides whether a gap stops the plan with a message or
 * throws; the report step only places finished texts. Building makes two passes over the route.
 * The first turns points into entries with distance, course and turn time, and learns whether gate
 * altitudes exist. The second needs that answer, and runs a clock in seconds from take-off through
 * the entries, writing rows as it goes.
 */
#include "reports/FlightPlan.h"

#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Recordset.h"
#include "navigation/modAvFormulas.h"
#include "navigation/modCollect.h"
#include "platform/Fonts.h"
#include "platform/ReportPattern.h"
#include "reports/Handouts.h"

#include <algorithm>

namespace orvane {

namespace {

// A Null becomes an empty text here, where number() would throw, so an altitude that was left out
// prints as a blank and does not end the plan.
QString numberOrEmpty(const QVariant& v) { return isNull(v) ? QString() : CStr(v.toDouble()); }

// "00#": whole degrees with three digits.
QString threeDigits(double degrees) { return QStringLiteral("%1").arg(qint64(degrees), 3, 10, QLatin1Char('0')); }

Diagnostic planMessage(const QString& text)
{
    Diagnostic d;
    d.text = text;
    d.icon = MsgIcon::Exclamation;
    return d;
}

// Leaves the plan unset, which is how a caller tells a stopped build from a finished one.
FlightPlanBuild stopped(Diagnostic d)
{
    FlightPlanBuild b;
    b.message = std::move(d);
    return b;
}

// One entry of the leg table: a leg (number, distance, course, turn
// seconds before it) or a landing gate (name and altitude only).
struct LegEntry {
    // A gate keeps its leg number, distance and course at 0, so this flag must be tested before
    // those are used.
    bool gate = false;
    int legNr = 0;
    double dist = 0;
    double course = 0;
    // Stays 0 for the first leg, which has no course to turn from, and for gates.
    int turnSeconds = 0;
    QString name;
    QVariant altitude;
};

const QString kMeasurement = QStringLiteral("Route distance is calculated based on measurment in the map.\n"
                                            "Legdistance measured in the map must be set in form Waypoints!");

} // namespace

FlightPlanInput readFlightPlanInput(int navTestNr, int startNr)
{
    FlightPlanInput in;
    // The values are fetched by position, so the SELECT list and the column indexes below must
    // change together.
    Statement comp(gcnnDatabase,
                   QStringLiteral("SELECT o.StartNr, o.CompNr, o.WindDir, o.WindSpeed, o.ToTime, c.FirstName, "
                                  "c.Surname, c.AircraftReg, c.TAS FROM \"Order\" o INNER JOIN Competitor c "
                                  "ON c.CompNr = o.CompNr WHERE o.NavTestNr = ? AND o.StartNr = ?"));
    comp.bind({navTestNr, startNr});
    if (!comp.step())
        throw noCurrentRecordError();
    in.startNr = int(comp.columnInt64(0));
    in.compNr = int(comp.columnInt64(1));
    in.windDir = comp.value(2);
    in.windSpeed = comp.value(3);
    in.toTime = comp.value(4);
    in.firstName = comp.value(5).toString();
    in.surname = comp.value(6).toString();
    in.aircraftReg = comp.value(7).toString();
    in.tas = comp.value(8);

    Statement route(gcnnDatabase,
                    QStringLiteral("SELECT t.TimeToRoute, t.TimeToLG, r.RouteName, r.MapScale, r.OptLegDist, r.OptLG, "
                                   "r.OptAlt, w.WpSortKey, w.Waypoint, w.LegDist, w.LegTT, w.MapLegDist, w.MapTT, "
                                   "w.Altitude, w.Description FROM NavTest t INNER JOIN Route r ON r.RouteNr = t.RouteNr "
                                   "INNER JOIN Waypoint w ON w.RouteNr = r.RouteNr "
                                   "WHERE t.NavTestNr = ? AND w.WpSortKey > 0 ORDER BY w.WpSortKey"));
    route.bind({navTestNr});
    while (route.step()) {
        // The join repeats the test and route values on each waypoint row, so the first row is
        // enough. With no route row they keep their defaults and points stays empty, which
        // buildFlightPlan answers with a message instead of an error.
        if (in.points.empty()) {
            in.timeToRoute = route.value(0);
            in.timeToLG = route.value(1);
            in.routeName = route.value(2).toString();
            in.mapScale = route.value(3);
            in.legsFromMap = legsFromMap(route.value(4));
            in.optLG = route.value(5).toBool();
            in.optAlt = route.value(6).toBool();
        }
        FlightPlanPoint p;
        p.sortKey = int(route.columnInt64(7));
        p.name = route.value(8).toString();
        p.legDist = route.value(9);
        p.legTT = route.value(10);
        p.mapLegDist = route.value(11);
        p.mapTT = route.value(12);
        p.altitude = route.value(13);
        p.description = route.value(14).toString();
        in.points.push_back(p);
    }
    // Needs compNr, so it has to follow the reading of the start-list row.
    in.prepMinutes = GetPrepTime(in.compNr);
    return in;
}

// Stops at the first problem it meets and then returns no rows at all, even if some legs were
// already worked out.
FlightPlanBuild buildFlightPlan(const FlightPlanInput& in)
{
    if (isNull(in.windDir) || isNull(in.windSpeed))
        return stopped(planMessage(QStringLiteral("Wind speed and wind direction \nmust be set for all competitors!")));
    if (in.points.size() < 2)
        return stopped(planMessage(QStringLiteral("This route has no leg!")));

    // The leg table.
    LegEntry start;
    std::vector<LegEntry> entries;
    bool gateAltitudes = false;
    int legNr = 0;
    for (const FlightPlanPoint& p : in.points) {
        LegEntry e;
        e.name = p.name;
        e.altitude = p.altitude;
        // The start point opens the first leg but is no leg itself, so it is kept aside. Only its
        // altitude is used later, on the Start row.
        if (p.sortKey == 1) {
            start = e;
            continue;
        }
        if (p.sortKey >= 10) {
            e.gate = true;
            // A gate is named after its LegTT value: 27 gives LG27, and a Null gives plain LG.
            e.name = QStringLiteral("LG") + numberOrEmpty(p.legTT);
            // One gate with an altitude above 0 is enough to have the gates listed one by one in
            // the second pass.
            gateAltitudes = gateAltitudes || (!isNull(p.altitude) && p.altitude.toDouble() > 0);
            entries.push_back(e);
            continue;
        }
        if (in.legsFromMap) {
            // Only a missing map distance gets this message; a Null map scale, map course or
            // stored leg value throws in number() instead.
            if (isNull(p.mapLegDist))
                return stopped(planMessage(kMeasurement));
            // The map distance is in millimetres, and a nautical mile has 1852000 of them. 100 mm
            // at a scale of 1:250000 is 25000000 mm on the ground, or about 13.5 NM.
            e.dist = number(p.mapLegDist) * number(in.mapScale) / 1852000.0;
            e.course = number(p.mapTT);
        } else {
            e.dist = number(p.legDist);
            e.course = number(p.legTT);
        }
        if (legNr > 0) {
            // Looks backwards past any gates for the last real leg. A legNr above 0 guarantees
            // that one exists, so prev can be dereferenced.
            const auto prev = std::find_if(entries.rbegin(), entries.rend(), [](const LegEntry& x) { return !x.gate; });
            e.turnSeconds = ProcTurnSeconds(prev->course, e.course);
        }
        // Counts legs only, so gates leave no hole in the printed numbers.
        e.legNr = ++legNr;
        entries.push_back(e);
    }

    const double tas = number(in.tas);
    const double windDir = in.windDir.toDouble();
    const double windSpeed = in.windSpeed.toDouble();
    // The take-off time is a fraction of a day: 0.5 becomes 43200 seconds, which is noon. The time
    // to the route is in minutes.
    const double takeOff = number(in.toTime) * 86400.0;
    const double toRoute = number(in.timeToRoute) * 60.0;

    FlightPlan plan;
    plan.msl = in.optAlt;
    double acc = 0;
    bool first = true;
    bool landingAdded = false;
    for (const LegEntry& e : entries) {
        double heading = 0, gs = 0;
        qint32 seconds = 0;
        if (!e.gate) {
            // Heading and ground speed for the printed row come from this call, the leg's seconds
            // from plannedLegTime. Either of them can report a wind that is too strong, so both
            // results are checked before the row is made.
            const auto triangle = WndHdgGS(e.course, tas, windDir, windSpeed, heading, gs);
            const LegTime t = plannedLegTime(e.dist, e.course, tas, windDir, windSpeed);
            if (!triangle || t.status == LegTimeStatus::WindTooStrong)
                return stopped(windTooHighDiagnostic());
            if (t.status == LegTimeStatus::ZeroGroundSpeed)
                throw Error(err::DivisionByZero);
            seconds = t.seconds;
        }
        if (first) {
            // Starts the clock at the end of the first entry. Take-off at 10:00:00 is 36000; with
            // 5 minutes to the route and a leg of 6:30, acc is 36000 + 300 + 390 = 36690, or
            // 10:11:30.
            acc = takeOff + toRoute + seconds;
            FlightPlanRow to;
            to.accTime = timeOfDayFromSeconds(takeOff);
            to.wp = QStringLiteral("T/O time");
            plan.rows.push_back(to);
            FlightPlanRow sp;
            sp.accTime = timeOfDayFromSeconds(takeOff + toRoute);
            sp.wp = QStringLiteral("Start");
            if (in.optAlt)
                sp.msl = numberOrEmpty(start.altitude);
            plan.rows.push_back(sp);
            first = false;
        } else {
            // The turn is flown before the leg, so its seconds belong to the arrival time at the
            // leg's end. After 10:11:30, a turn of 60 and a leg of 300 seconds give 10:17:30.
            acc += e.turnSeconds + seconds;
        }
        // The note comes before the row of the leg it delays. Only a turn of exactly 60 seconds
        // gets one; another value would still count in acc.
        if (e.turnSeconds == 60) {
            FlightPlanRow turn;
            turn.procTurn = QStringLiteral("1 minute procedure turn.");
            plan.rows.push_back(turn);
        }
        if (!e.gate) {
            FlightPlanRow r;
            r.leg = QString::number(e.legNr);
            // Rounding is for print only; the clock runs on the whole seconds of the leg time.
            // Courses must be rounded before threeDigits, which cuts off decimals: 87.6 prints as
            // 088, not 087.
            r.legDist = CStr(roundHalfEven(e.dist, 2));
            r.legTT = threeDigits(roundHalfEven(e.course));
            r.legHeading = threeDigits(roundHalfEven(heading));
            r.legGS = CStr(roundHalfEven(gs, 1));
            r.legTime = secondsToMmSs(seconds);
            if (in.optAlt)
                r.msl = numberOrEmpty(e.altitude);
            r.accTime = timeOfDayFromSeconds(acc);
            r.wp = e.name == QLatin1String("FP") ? QStringLiteral("Finish") : e.name;
            plan.rows.push_back(r);
            continue;
        }
        // A landing gate counts only on a route that uses one.
        if (!in.optLG)
            continue;
        // The time to the landing gate is added once, before the first gate, so all gates listed
        // show the same time. A Null there throws only when a gate is reached on a route that uses
        // one.
        if (!landingAdded) {
            acc += number(in.timeToLG) * 60.0;
            landingAdded = true;
        }
        FlightPlanRow g;
        g.accTime = timeOfDayFromSeconds(acc);
        if (gateAltitudes) {
            g.wp = e.name;
            g.msl = numberOrEmpty(e.altitude);
            plan.rows.push_back(g);
        } else {
            // Without altitudes the gates would print identical rows, so a single LG row stands
            // for them and the loop ends.
            g.wp = QStringLiteral("LG");
            plan.rows.push_back(g);
            break;
        }
    }
    // An empty row sets the timetable apart from the point list below it.
    plan.rows.push_back(FlightPlanRow());

    // The point list in two halves: row i beside row i + 6.
    const std::size_t n = in.points.size();
    // With 9 points this makes six rows: points 0 to 5 on the left, and 6 to 8 beside the first
    // three. With 4 points it makes four rows and the right half stays empty.
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 6); ++i) {
        FlightPlanRow r;
        r.wp1 = in.points[i].name;
        r.description1 = in.points[i].description;
        if (i + 6 < n) {
            r.wp2 = in.points[i + 6].name;
            r.description2 = in.points[i + 6].description;
        }
        plan.rows.push_back(r);
    }

    plan.heading = QStringLiteral("Competitors flight plan Route ") + in.routeName;
    plan.startNo = QStringLiteral("Start No:  ") + QString::number(in.startNr);
    plan.name = QStringLiteral("Competitor:  ") + in.firstName + QLatin1Char(' ') + in.surname;
    plan.acReg = QStringLiteral("Aircraft reg.:  ") + in.aircraftReg;
    plan.wind = QStringLiteral("Wind:  ") + CStr(windDir) + QStringLiteral("°/") + CStr(windSpeed) + QStringLiteral(" kt");
    plan.tas = QStringLiteral("TAS:  ") + CStr(tas) + QStringLiteral(" kt");
    // The preparation time is counted back from take-off: 45 minutes before 10:00 is 36000 - 2700
    // = 33300 seconds, or 9:15.
    plan.endPlanning = QStringLiteral("End of Planning:  ") + timeOfDayFromSeconds(takeOff - in.prepMinutes * 60.0);
    FlightPlanBuild b;
    b.plan = std::move(plan);
    return b;
}

// Both layouts come from this one function. The MSL layout moves the columns to the left to make
// room for the altitude column at 7820.
Report rptComputerFlightPlan(const FlightPlan& plan)
{
    const bool msl = plan.msl;
    Report rpt = handoutReport(msl ? QStringLiteral("rptComputerFlightPlanMSL") : QStringLiteral("rptComputerFlightPlan"),
                               QStringLiteral("Computer Flightplan"), msl ? 4035 : 4095, msl ? 405 : 450, 270);
    const QFont font = reportFont(QStringLiteral("Arial"), 9.75, true);
    const QFont big = reportFont(QStringLiteral("Arial"), 11.25, true);
    ReportSection& head = rpt.pageHeader();
    head.addLabel(QStringLiteral("lblHeading"), 0, 567, 8504, 450, plan.heading, reportFont(QStringLiteral("Arial"), 15.75, true))
        .alignment = Qt::AlignHCenter;
    head.addLabel(QStringLiteral("lblStartNo"), 0, 1701, 1500, 270, plan.startNo, big);
    // A long name takes a second line, above the wind line and apart from it.
    ReportControl& name = head.addLabel(QStringLiteral("lblName"), 1900, 1701, 4200, 495, plan.name, big);
    name.wordWrap = true;
    name.minPointSize = 9;
    head.addLabel(QStringLiteral("lblACReg"), 6300, 1701, 3495, 270, plan.acReg, big);
    head.addLabel(QStringLiteral("lblWind"), 0, 2268, 1905, 270, plan.wind, big);
    head.addLabel(QStringLiteral("lblTAS"), 1900, 2268, 2200, 270, plan.tas, big);
    head.addLabel(QStringLiteral("lblEndPlanning"), 6300, 2268, 3500, 270, plan.endPlanning, big);

    // The columns: heading label, its left, top, width and height; the field's box, its left and width.
    struct Column {
        const char* label;
        const char* caption;
        int left, mslLeft, top, width, height;
        const char* box;
        const char* field;
        int boxWidth;
        Qt::Alignment align;
    };
    const Column columns[] = {
        {"Label2", "Leg Distance [NM]             ", 734, 570, 3172, 900, 750, "Text2", "LegDist", 620, Qt::AlignRight},
        {"Label3", "True Course [deg.]", 1900, 1640, 3172, 750, 750, "Text3", "LegTT", 350, Qt::AlignRight},
        {"Label4", "True Heading   [deg.]", 3000, 2560, 3172, 900, 750, "Text4", "LegHeading", 350, Qt::AlignRight},
        {"Label9", "Ground Speed      [kt]", 4100, 3630, 3172, 900, 750, "Text5", "LegGS", 500, Qt::AlignRight},
        {"Label5", "Time on Leg  [mm:ss]", 5370, 4700, 3172, 800, 750, "Text6", "LegTime", 650, Qt::AlignLeft},
        {"Label6", "Way- point", 6600, 5670, 3402, 705, 495, "Text7", "WP", 800, Qt::AlignLeft},
        {"Label7", "Time at TP  [hh:mm:ss]", 7600, 6545, 3402, 1104, 495, "Text8", "AccTime", 800, Qt::AlignRight},
    };
    ReportSection& det = rpt.detail();
    for (const Column& c : columns) {
        const int left = msl ? c.mslLeft : c.left;
        head.addLabel(QString::fromLatin1(c.label), left, c.top, c.width, c.height, QString::fromUtf8(c.caption), font)
            .wordWrap = true;
        // The field takes the same left as its heading, so a column moves as a whole when its
        // entry in the table changes.
        det.addField(QString::fromLatin1(c.box), left, 0, c.boxWidth, 270, QString::fromLatin1(c.field), QString(), font)
            .alignment = c.align;
    }
    head.addLabel(QStringLiteral("Label1"), 0, 3650, 400, 250, QStringLiteral("Leg"), font);
    head.addLine(QStringLiteral("Line5"), 0, 3969, 10005, 3969);
    det.addField(QStringLiteral("Text1"), 0, 0, 300, 270, QStringLiteral("Leg"), QString(), font);
    // This field and the point-list fields below share the detail band with the leg columns and
    // overlap them. That works because a plan row fills the leg fields, the turn note or the point
    // texts, never two of these groups at once.
    det.addField(QStringLiteral("Text9"), 4535, 0, 2280, 270, QStringLiteral("ProcTurn"), QString(), font).minPointSize = 7;
    det.addField(QStringLiteral("Text10"), 567, 0, 795, 270, QStringLiteral("WP1"), QString(), font);
    det.addField(QStringLiteral("Text11"), 1134, 0, 2835, 270, QStringLiteral("Description1"), QString(), font);
    det.addField(QStringLiteral("Text12"), 4535, 0, 795, 240, QStringLiteral("WP2"), QString(), font);
    det.addField(QStringLiteral("Text13"), 5102, 0, 2835, 240, QStringLiteral("Description2"), QString(), font);
    // A point's description has one line: printed smaller where it needs
    // it, and cut where even that does not hold its up to 100 characters.
    for (const char* name : {"Text11", "Text13"}) {
        ReportControl& d = det.control(QLatin1String(name));
        d.minPointSize = 6.5;
        d.cutsText = true;
    }
    if (msl) {
        head.addLabel(QStringLiteral("Label8"), 7820, 3172, 800, 750, QStringLiteral("Min Altitude [ft]"), font).wordWrap = true;
        det.addField(QStringLiteral("Text14"), 7820, 0, 650, 240, QStringLiteral("MSL"), QString(), font).alignment =
            Qt::AlignRight;
    }

    ReportSection& foot = rpt.pageFooter();
    foot.addLine(QStringLiteral("Line1"), 0, 0, 10005, 0);
    addHandoutPrintedAtLine(foot, 0);

    ReportData data;
    // These names must match the field names bound above, and the values of each row below must
    // follow the same order. MSL is supplied in both layouts, though only one has a field for it.
    data.columns = {QStringLiteral("Leg"), QStringLiteral("LegDist"), QStringLiteral("LegTT"), QStringLiteral("LegHeading"),
                    QStringLiteral("LegGS"), QStringLiteral("LegTime"), QStringLiteral("AccTime"), QStringLiteral("WP"),
                    QStringLiteral("MSL"), QStringLiteral("ProcTurn"), QStringLiteral("WP1"), QStringLiteral("Description1"),
                    QStringLiteral("WP2"), QStringLiteral("Description2")};
    // Texts are cut to fixed lengths here: the leg number to 2 characters, point names to 10 and
    // descriptions to 100.
    for (const FlightPlanRow& r : plan.rows)
        data.rows.append(QVariantList{fieldText(r.leg, 2), r.legDist, r.legTT, r.legHeading, r.legGS, r.legTime, r.accTime,
                                      fieldText(r.wp, 10), r.msl, r.procTurn, fieldText(r.wp1, 10),
                                      fieldText(r.description1, 100), fieldText(r.wp2, 10), fieldText(r.description2, 100)});
    rpt.setData(std::move(data));
    return rpt;
}

} // namespace orvane
