/*
 * Builds routes and flights on a spherical earth and writes them into a test competition. A route
 * comes first: each point is offset from the one before, then measured legs, air speed and
 * procedure turns give the planned seconds. A flight turns the gates into timed stops, and the
 * stops are interpolated to one position per whole second. Longitudes stay west positive until
 * that sampling, which flips their sign. A route's points, courses, legs and planned times share
 * one index, so their lengths must stay equal.
 */
#include "SyntheticTrack.h"
#include "navigation/modAvFormulas.h"
#include "common/OleDate.h"
#include "common/VbNumber.h"
#include "CompetitionFixture.h"
#include "database/Database.h"
#include <cmath>
#include <stdexcept>

namespace orvane::test {

namespace {

// Destination on the sphere from lat/lon (radians, west positive) along a
// course (radians) over an angular distance d.
void destination(double lat, double lonW, double crs, double d, double& outLat, double& outLonW)
{
    // The latitude must come first, as the longitude step reads it. The outputs must not be the
    // input variables themselves: lat is read again after outLat is written.
    outLat = std::asin(std::sin(lat) * std::cos(d) + std::cos(lat) * std::sin(d) * std::cos(crs));
    const double dlon = std::atan2(std::sin(crs) * std::sin(d) * std::cos(lat),
                                   std::cos(d) - std::sin(lat) * std::sin(outLat));
    // The formula gives an eastward step, which makes a west-positive longitude smaller.
    outLonW = lonW - dlon;
}

} // namespace

GeoPoint offsetPoint(const GeoPoint& from, double courseDeg, double alongM, double crossM)
{
    double lat = DegToRad(from.lat), lon = DegToRad(from.lonWest);
    double crs = DegToRad(courseDeg);
    if (alongM != 0) {
        const double d = std::fabs(alongM) / EarthRadiusM;
        const double c = alongM < 0 ? crs + Pi : crs;
        double la, lo;
        destination(lat, lon, c, d, la, lo);
        // Course at the new place, so the sideways step is square to the line.
        const double back = TrueCourse(la, lo, lat, lon);
        // back points from the new place to the old one, so flying on is its opposite; after a
        // step backwards it already points along the flight. On course 90, an alongM of -3000
        // steps out on 270 and back is about 90.
        crs = alongM < 0 ? back : back + Pi;
        lat = la;
        lon = lo;
    }
    if (crossM != 0) {
        const double d = std::fabs(crossM) / EarthRadiusM;
        const double c = crossM > 0 ? crs + Pi / 2 : crs - Pi / 2;
        double la, lo;
        destination(lat, lon, c, d, la, lo);
        lat = la;
        lon = lo;
    }
    return {RadToDeg(lat), RadToDeg(lon)};
}

double legDistNM(const GeoPoint& a, const GeoPoint& b)
{
    return GcDistance(DegToRad(a.lat), DegToRad(a.lonWest), DegToRad(b.lat), DegToRad(b.lonWest))
        * EarthRadiusNM;
}

double legCourseDeg(const GeoPoint& a, const GeoPoint& b)
{
    return RadToDeg(TrueCourse(DegToRad(a.lat), DegToRad(a.lonWest), DegToRad(b.lat), DegToRad(b.lonWest)));
}

SyntheticTrack& SyntheticTrack::via(const GeoPoint& p, double time)
{
    // Equal times are refused too, since points() divides by the time between two stops.
    if (!m_stops.empty() && time <= m_stops.back().t)
        throw std::invalid_argument("SyntheticTrack: times must increase");
    m_stops.push_back({p, time});
    return *this;
}

std::vector<TimingTrackPoint> SyntheticTrack::points() const
{
    std::vector<TimingTrackPoint> out;
    if (m_stops.empty())
        return out;
    // Only whole seconds within the stops are logged: from 10.25 to 12.75 come 11 and 12.
    const qint64 first = qint64(std::ceil(m_stops.front().t));
    const qint64 last = qint64(std::floor(m_stops.back().t));
    size_t seg = 1;
    for (qint64 t = first; t <= last; ++t) {
        GeoPoint p = m_stops.front().p;
        // The index only moves forward as t grows. A second equal to a later stop's time stays in
        // the segment ending there, with f = 1.
        while (seg < m_stops.size() && m_stops[seg].t < double(t))
            ++seg;
        if (seg < m_stops.size()) {
            const Stop& a = m_stops[seg - 1];
            const Stop& b = m_stops[seg];
            const double f = (double(t) - a.t) / (b.t - a.t);
            p.lat = a.p.lat + (b.p.lat - a.p.lat) * f;
            p.lonWest = a.p.lonWest + (b.p.lonWest - a.p.lonWest) * f;
        } else {
            // Reached only with a single stop, since t never passes the last one.
            p = m_stops.back().p;
        }
        out.push_back({t, p.lat, -p.lonWest});
    }
    return out;
}

SyntheticRoute SyntheticRoute::make(const GeoPoint& start, const std::vector<std::pair<double, double>>& legs,
                                    double tas, qint32 startSecond)
{
    SyntheticRoute r;
    r.points.push_back(start);
    r.legNM.push_back(0);
    for (const auto& [course, nm] : legs) {
        r.points.push_back(offsetPoint(r.points.back(), course, nm * 1852.0));
        r.legNM.push_back(legDistNM(r.points[r.points.size() - 2], r.points.back()));
        r.courses.push_back(roundHalfEven(legCourseDeg(r.points[r.points.size() - 2], r.points.back()), 4));
    }
    // Until here there is one course per leg; the copy in front shifts them, so that courses[i]
    // belongs to the leg ending at point i.
    r.courses.insert(r.courses.begin(), r.courses.empty() ? 0.0 : r.courses.front());
    qint32 t = startSecond;
    r.planned.push_back(t);
    for (size_t i = 1; i < r.points.size(); ++i) {
        t += CLng(roundHalfEven(r.legNM[i], 6) / tas * 3600.0);
        // The turn is made at point i - 1, between the leg that ends there and leg i. Leg 1 has
        // none before it.
        if (i >= 2)
            t += ProcTurnSeconds(float(r.courses[i - 1]), r.courses[i]);
        r.planned.push_back(t);
    }
    return r;
}

GeoPoint SyntheticRoute::gateAim(size_t i, double crossM) const
{
    return offsetPoint(points[i], courses[i], 0, crossM);
}

void SyntheticRoute::throughGate(SyntheticTrack& t, size_t i, int late, double crossM) const
{
    t.via(gateAim(i, crossM), planned[i] + late + 0.25);
    // 400 m in 8 s is 50 m/s. The next stop must be later than this one, so gates less than about
    // 8 s apart make via() throw.
    t.via(offsetPoint(points[i], courses[i], 400, crossM), planned[i] + late + 8.25);
}

std::vector<TimingTrackPoint> SyntheticRoute::flight(std::vector<int> late, std::vector<double> cross) const
{
    // Fills short lists with 0 and also drops entries beyond the last point.
    late.resize(points.size(), 0);
    cross.resize(points.size(), 0);
    SyntheticTrack t;
    t.via(offsetPoint(points[0], courses[0], -3000), planned[0] + late[0] - 60);
    for (size_t i = 0; i < points.size(); ++i)
        throughGate(t, i, late[i], cross[i]);
    t.via(offsetPoint(points.back(), courses.back(), 3000), planned.back() + late.back() + 60);
    return t.points();
}

std::vector<TimingRoutePoint> SyntheticRoute::timingPoints() const
{
    std::vector<TimingRoutePoint> out;
    for (size_t i = 0; i < points.size(); ++i) {
        TimingRoutePoint p;
        // The last point takes 9 whatever the count, so keys stay distinct only up to nine points.
        p.wpSortKey = i + 1 == points.size() ? 9 : int(i) + 1;
        p.latitude = points[i].lat;
        p.longitude = points[i].lonWest;
        p.legDist = legNM[i];
        p.legTT = i == 0 ? 0.0 : courses[i];
        p.timed = 1;
        out.push_back(p);
    }
    return out;
}

void writeRoute(testsupport::CompetitionFixture& fx, int routeNr, const SyntheticRoute& route, const QString& name,
                int mapScale)
{
    fx.db().transaction([&] {
        fx.addRouteRow(routeNr, name, mapScale);
        for (size_t i = 0; i < route.points.size(); ++i) {
            const int key = i + 1 == route.points.size() ? 9 : int(i) + 1;
            // The map leg below is in millimetres: 5 NM at 1:200000 is 5 * 1852000 / 200000 =
            // 46.3.
            const double nm = roundHalfEven(route.legNM[i], 8);
            const double tt = i == 0 ? 0.0 : route.courses[i];
            fx.addWaypoint(routeNr, key, key == 1 ? QStringLiteral("SP") : key == 9 ? QStringLiteral("FP")
                                                                      : QStringLiteral("TP%1").arg(i),
                           route.points[i].lat, route.points[i].lonWest,
                           {{QStringLiteral("LegDist"), nm},
                            {QStringLiteral("LegTT"), tt},
                            {QStringLiteral("MapLegDist"), roundHalfEven(nm * 1852000.0 / mapScale, 1)},
                            {QStringLiteral("MapTT"), roundHalfEven(tt)}});
        }
    });
}

void writeTrack(testsupport::CompetitionFixture& fx, int navTestNr, int compNr,
                const std::vector<TimingTrackPoint>& points, const QDate& date)
{
    const qint64 day = dateTimeToTrackTime(QDateTime(date, QTime(0, 0), Qt::UTC));
    fx.db().transaction([&] {
        Statement insert(fx.db(), QStringLiteral("INSERT INTO Track (NavTestNr, CompNr, Time, Latitude, Longitude, "
                                                 "Altitude) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const auto& p : points)
            insert.execute({navTestNr, compNr, double(day + p.time), p.latitude, p.longitude, 1500});
    });
}

} // namespace orvane::test
