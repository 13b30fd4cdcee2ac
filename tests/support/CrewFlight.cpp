/*
 * Simulates a flight on a flat plane in metres and turns it into track rows and GPX text.
 * CrewRoute lays out the points and converts them to latitude and longitude; flyCrew then moves an
 * Aircraft in quarter-second steps from point to point as the CrewPlan says, logging a row each
 * whole second. The flying lambdas share one aircraft, one clock and one row list, so every
 * movement must be followed by a call to log, or the clock falls behind the position. The loops
 * also watch the logger's time limit, so the flight ends when the log does.
 */
#include "CrewFlight.h"
#include "EquatorFlight.h"

#include "common/VbNumber.h"
#include "navigation/modAvFormulas.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace orvane::test {

namespace {

constexpr double NmM = 1852.0;
constexpr double KtMs = 1852.0 / 3600.0;
constexpr double Deg = M_PI / 180.0;
// Metres of one degree of latitude on the formulas' earth (1' = 1 NM).
constexpr double DegreeM = 60 * NmM;

// fmod keeps the sign of its input, so a negative remainder is lifted by a full circle: -30
// becomes 330.
double norm360(double c)
{
    c = std::fmod(c, 360.0);
    return c < 0 ? c + 360 : c;
}

// From a to b, -180..180, right positive.
double turnFrom(double a, double b)
{
    // Shifting by 180 before wrapping picks the shorter way: from 350 to 10 gives 20, not -340. An
    // exact reversal gives -180, a left turn.
    return norm360(b - a + 180.0) - 180.0;
}

double bearing(const PlanePoint& from, const PlanePoint& to)
{
    // East comes first in atan2, so the angle runs clockwise from north: a point due east gives
    // 90.
    return norm360(std::atan2(to.east - from.east, to.north - from.north) / Deg);
}

// Along-track distance of p from the line through `at` square to `course`.
double along(const PlanePoint& p, const PlanePoint& at, double course)
{
    // Negative before the line and positive past it, however far to the side p lies.
    return (p.east - at.east) * std::sin(course * Deg) + (p.north - at.north) * std::cos(course * Deg);
}

PlanePoint ahead(const PlanePoint& p, double course, double m)
{
    return {p.east + std::sin(course * Deg) * m, p.north + std::cos(course * Deg) * m};
}

} // namespace

// Needs at least one leg, since the first course is copied to the front at the end. The stored
// courses are computed from the converted positions and can differ slightly from those passed in.
CrewRoute CrewRoute::make(double originLat, double originLonEast, const std::vector<std::pair<double, double>>& legs)
{
    CrewRoute r;
    r.originLat = originLat;
    r.originLonEast = originLonEast;
    r.points.push_back({0, 0});
    for (const auto& [course, nm] : legs)
        r.points.push_back(ahead(r.points.back(), course, nm * NmM));
    // The courses the route tables hold: great-circle courses between the
    // points' positions.
    for (size_t i = 1; i < r.points.size(); ++i) {
        double dist = 0;
        const double c = CourseDistance(float(r.latitude(r.points[i - 1])), float(r.longitudeEast(r.points[i - 1])),
                                        r.latitude(r.points[i]), r.longitudeEast(r.points[i]), dist);
        r.courses.push_back(roundHalfEven(c, 4));
    }
    // The copy shifts the list so that courses[i] belongs to the leg ending at point i, and the
    // start point shares leg 1's course.
    r.courses.insert(r.courses.begin(), r.courses.front());
    return r;
}

double CrewRoute::latitude(const PlanePoint& p) const
{
    return originLat + p.north / DegreeM;
}

double CrewRoute::longitudeEast(const PlanePoint& p) const
{
    // The scale is fixed at the origin's latitude, which keeps the plane's grid square but suits
    // only routes near the origin.
    return originLonEast + p.east / (DegreeM * std::cos(originLat * Deg));
}

bool CrewRoute::procedureTurnAt(size_t i) const
{
    // The start and finish points have no turn between two legs; the bounds also keep courses[i +
    // 1] inside the list.
    return i >= 1 && i + 1 < points.size() && ProcTurnSeconds(courses[i], courses[i + 1]) == 60;
}

QString CrewRoute::pointName(size_t i) const
{
    if (i == 0)
        return QStringLiteral("SP");
    if (i + 1 == points.size())
        return QStringLiteral("FP");
    return QStringLiteral("TP%1").arg(i);
}

std::vector<CheckRoutePoint> CrewRoute::checkRoute() const
{
    std::vector<CheckRoutePoint> r;
    for (size_t i = 0; i < points.size(); ++i) {
        CheckRoutePoint p;
        // The finish point has key 9 whatever the route's length: four points give 1, 2, 3, 9.
        // Keys stay distinct up to nine points.
        p.wpSortKey = int16_t(i == 0 ? 1 : (i + 1 == points.size() ? 9 : int(i) + 1));
        p.name = pointName(i);
        p.latitude = latitude(points[i]);
        // Route longitudes are west positive here, while the track rows of flyCrew hold them east
        // positive.
        p.longitude = -longitudeEast(points[i]);
        if (i > 0)
            p.legTT = courses[i];
        p.altitude = 500;
        r.push_back(p);
    }
    return r;
}

namespace {

// The aircraft: its place, heading and the wind, steered by ground track.
class Aircraft {
public:
    // Keeps a reference to the plan, which must outlive the aircraft. The wind is given by where
    // it comes from, so it is reversed first: from 250 it blows toward 070.
    Aircraft(const CrewPlan& plan, PlanePoint at, double heading)
        : m_plan(plan), m_at(at), m_heading(heading)
    {
        const double to = norm360(plan.windFromDeg + 180) * Deg;
        m_windE = std::sin(to) * plan.windKt * KtMs;
        m_windN = std::cos(to) * plan.windKt * KtMs;
        m_tas = plan.tasKt * KtMs;
    }

    // The heading that makes good a ground track.
    double headingFor(double track) const
    {
        // The wind's part across the track, positive to the right, is cancelled by heading to the
        // left. At 90 kt with 15 kt from the left on track 360, the heading is about 350.4. The
        // clamp keeps asin valid when the crosswind exceeds the air speed.
        const double right = m_windE * std::cos(track * Deg) - m_windN * std::sin(track * Deg);
        return norm360(track - std::asin(std::clamp(right / m_tas, -1.0, 1.0)) / Deg);
    }
    double groundTrack() const
    {
        return norm360(std::atan2(m_tas * std::sin(m_heading * Deg) + m_windE,
                                  m_tas * std::cos(m_heading * Deg) + m_windN)
                       / Deg);
    }
    // One step of dt seconds turning toward a ground track, the shorter way
    // or (side -1 left, +1 right) the way given.
    void step(double track, double dt, int side = 0)
    {
        // If the shorter way is against the side asked for, the long way round is taken: 90 left
        // with side 1 becomes 270 right. The clamp limits the turn to the plan's rate, 0.75
        // degrees a step at 3 degrees a second, and stops it at the wanted heading.
        double turn = turnFrom(m_heading, headingFor(track));
        if (side != 0 && turn * side < 0)
            turn += side * 360.0;
        const double most = m_plan.turnRate * dt;
        m_heading = norm360(m_heading + std::clamp(turn, -most, most));
        m_at.east += (m_tas * std::sin(m_heading * Deg) + m_windE) * dt;
        m_at.north += (m_tas * std::cos(m_heading * Deg) + m_windN) * dt;
    }
    // One step of dt seconds turning the heading by a number of degrees.
    void turnBy(double degrees, double dt)
    {
        // Turns the heading itself, not the ground track, so an orbit is a full circle of heading
        // while the wind carries the aircraft along.
        m_heading = norm360(m_heading + degrees);
        m_at.east += (m_tas * std::sin(m_heading * Deg) + m_windE) * dt;
        m_at.north += (m_tas * std::cos(m_heading * Deg) + m_windN) * dt;
    }
    const PlanePoint& at() const { return m_at; }

private:
    const CrewPlan& m_plan;
    PlanePoint m_at;
    double m_heading;
    double m_windE = 0, m_windN = 0, m_tas = 0;
};

} // namespace

std::vector<CheckTrackRow> flyCrew(const CrewRoute& route, const CrewPlan& plan)
{
    constexpr int Sub = 4; // steps a second
    constexpr double Dt = 1.0 / Sub;
    const size_t last = route.points.size() - 1;
    const size_t homeAfter = plan.homeAfter == 0 ? last : plan.homeAfter;
    const PlanePoint home = plan.airfield ? *plan.airfield : ahead(route.points[0], route.courses[0] + 180, 4 * NmM);
    Aircraft plane(plan, home, plan.takeOffCourse >= 0 ? plan.takeOffCourse : route.courses[0]);

    // Where the crew aims for point i: the point, or abeam of it.
    const auto aim = [&](size_t i) {
        const auto abeam = plan.passAbeam.find(i);
        // The steady offset and the abeam distance add up: -100 and 3704 put the aim 3604 m to the
        // right of the incoming course.
        const double right = plan.offsetM + (abeam != plan.passAbeam.end() ? abeam->second : 0.0);
        return ahead(route.points[i], route.courses[i] + 90, right);
    };

    std::vector<CheckTrackRow> rows;
    int second = plan.firstSecond;
    int sub = 0;
    const auto logRow = [&] {
        CheckTrackRow r;
        r.latitude = route.latitude(plane.at());
        r.longitude = route.longitudeEast(plane.at());
        r.time = EquatorFlightDay + second;
        r.altitude = plan.altitude;
        rows.push_back(r);
    };
    const auto log = [&] {
        // Four steps make one row, and steps left over from one part of the flight count toward
        // the next row.
        if (++sub < Sub)
            return;
        sub = 0;
        ++second;
        logRow();
    };
    // The row at the limit is still logged: a limit of 4200 seconds gives up to 4201 rows,
    // counting the one before the first step.
    const auto logging = [&] { return plan.logSeconds == 0 || second - plan.firstSecond < plan.logSeconds; };
    logRow();

    // Flies toward point i until it is passed (its line crossed) or, with a
    // cut or a stop before it, until it lies that far ahead.
    const auto flyTo = [&](size_t i, std::optional<double> stopBefore = std::nullopt) {
        const PlanePoint target = aim(i);
        const auto cut = plan.cutBefore.find(i);
        // A stop given by the caller wins over the plan's cut. With a cut of 1500 the leg ends
        // once the aircraft is at most 1500 m before the line; if it is already there, no step is
        // flown.
        const double turnAt = stopBefore ? -*stopBefore : cut != plan.cutBefore.end() ? -cut->second : 0.0;
        for (int guard = 0; guard < 4 * 3600 * Sub && logging(); ++guard) {
            if (along(plane.at(), target, route.courses[i]) >= turnAt)
                return;
            plane.step(bearing(plane.at(), target), Dt);
            log();
        }
    };
    // A turn of a side onto a ground track, then that track held.
    const auto turnOnto = [&](double track, int side, int holdSeconds) {
        for (int guard = 0; guard < 600 * Sub && logging(); ++guard) {
            // The tolerance also ends a turn with a fixed side before rounding could put the
            // heading just past its target, which would ask step for almost another full circle.
            if (std::fabs(turnFrom(plane.groundTrack(), track)) < 1)
                break;
            plane.step(track, Dt, side);
            log();
        }
        for (int k = 0; k < holdSeconds * Sub && logging(); ++k) {
            plane.step(track, Dt);
            log();
        }
    };

    // A manoeuvre: the turn, then the course it ends on held.
    const auto perform = [&](const CrewManoeuvre& m) {
        const double rate = m.rate > 0 ? m.rate : plan.turnRate;
        // The last step is trimmed to end on the exact angle, and the small margin stops rounding
        // from adding another. An orbit at 8 degrees a second takes 180 steps of 2 degrees, 45
        // seconds. The rate must be positive for the turn to finish.
        for (double turned = 0; turned < m.degrees - 1e-9 && logging();) {
            const double step = std::min(rate * Dt, m.degrees - turned);
            plane.turnBy(m.side * step, Dt);
            turned += step;
            log();
        }
        const double track = plane.groundTrack();
        for (int k = 0; k < m.holdSeconds * Sub && logging(); ++k) {
            plane.step(track, Dt);
            log();
        }
    };
    // The first entry for a point wins; later ones for the same point are not flown.
    const auto manoeuvreAt = [&](size_t i) -> const CrewManoeuvre* {
        for (const CrewManoeuvre& m : plan.manoeuvres)
            if (m.point == i)
                return &m;
        return nullptr;
    };

    // From the airfield: the climb-out, then onto the first leg and the route.
    if (plan.takeOffCourse >= 0)
        for (int k = 0; k < plan.climbSeconds * Sub && logging(); ++k) {
            plane.step(plan.takeOffCourse, Dt);
            log();
        }
    flyTo(0);
    for (size_t i = 1; i <= homeAfter && logging(); ++i) {
        // A missed point is left out whole, with its manoeuvre and procedure turn, so the aircraft
        // steers from where it is toward the next one.
        if (plan.missed.count(i))
            continue;
        const CrewManoeuvre* m = manoeuvreAt(i);
        if (m && m->beforeM >= 0) {
            flyTo(i, m->beforeM);
            perform(*m);
            if (m->skipPoint)
                continue;
        }
        flyTo(i);
        if (m && m->beforeM < 0) {
            // On past the line, the manoeuvre, and over the line again.
            const double track = plane.groundTrack();
            for (int guard = 0; guard < 600 * Sub && logging(); ++guard) {
                if (along(plane.at(), route.points[i], route.courses[i]) >= -m->beforeM)
                    break;
                plane.step(track, Dt);
                log();
            }
            perform(*m);
            if (m->skipPoint)
                continue;
            // Returns at once if the manoeuvre ended beyond the line.
            flyTo(i);
        }
        const bool cut = plan.cutBefore.count(i) > 0;
        // A crew that cut the corner never reached the point, so it goes straight for the next
        // leg.
        if (!cut && route.procedureTurnAt(i) && !plan.noProcedureTurn.count(i)) {
            // Out on the reciprocal of the next leg, then round through the
            // reciprocal of this one onto the next leg.
            const double next = route.courses[i + 1];
            const double out = norm360(next + 180);
            const double back = norm360(route.courses[i] + 180);
            turnOnto(out, 0, plan.outboundSeconds);
            // The last turn is a reversal, where the shorter way is ambiguous, so the side is
            // worked out. From 110 to 215, out is 035 and back is 290; back lies 255 clockwise
            // from out, so the turn goes left. From 215 to 100 it goes right.
            const int side = norm360(back - out) < 180 ? 1 : -1;
            turnOnto(next, side, 0);
        }
    }
    // Home, through the places on the way: to within `near` metres of each.
    const auto flyNear = [&](const PlanePoint& place, double near) {
        // An aircraft steering at a place inside its turning circle may keep circling it, so the
        // time is limited to four hours.
        for (int guard = 0; guard < 4 * 3600 * Sub && logging(); ++guard) {
            const double dx = plane.at().east - place.east, dy = plane.at().north - place.north;
            if (std::sqrt(dx * dx + dy * dy) < near)
                break;
            plane.step(bearing(plane.at(), place), Dt);
            log();
        }
    };
    for (const PlanePoint& via : plan.homeVia)
        flyNear(via, 150);
    flyNear(plan.landAt ? *plan.landAt : home, 500);
    return rows;
}

// An n below 1 counts as 1 and a negative phase as 0; a phase past the end gives an empty track.
// With 25 rows, n 10 and phase 3, rows 3, 13 and 23 are kept.
std::vector<CheckTrackRow> everyNth(const std::vector<CheckTrackRow>& track, int n, int phase)
{
    std::vector<CheckTrackRow> out;
    out.reserve(track.size() / size_t(std::max(n, 1)) + 1);
    for (size_t i = size_t(std::max(phase, 0)); i < track.size(); i += size_t(std::max(n, 1)))
        out.push_back(track[i]);
    return out;
}

QByteArray crewGpx(const std::vector<CheckTrackRow>& track, const QString& crewName)
{
    QByteArray out;
    out.reserve(int(track.size()) * 120 + 400);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"Crew logger\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
           "  <trk>\n    <name>";
    // Escaping keeps a name with an ampersand or angle bracket from breaking the XML.
    out += crewName.toHtmlEscaped().toUtf8();
    out += "</name>\n    <trkseg>\n";
    // Row times are seconds counted from this day, so it must agree with the day offset flyCrew
    // adds.
    const QDateTime day0(QDate(1989, 12, 31), QTime(0, 0), Qt::UTC);
    for (const CheckTrackRow& r : track) {
        const QDateTime t = day0.addSecs(qint64(std::llround(r.time)));
        out += "      <trkpt lat=\"" + QByteArray::number(r.latitude, 'f', 7) + "\" lon=\""
            + QByteArray::number(r.longitude, 'f', 7) + "\">\n        <ele>"
            + QByteArray::number(r.altitude * 0.3048, 'f', 1) + "</ele>\n        <time>"
            + t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toLatin1() + "</time>\n      </trkpt>\n";
    }
    out += "    </trkseg>\n  </trk>\n</gpx>\n";
    return out;
}

} // namespace orvane::test
