#include "SyntheticTrack.h"
#include "navigation/modAvFormulas.h"
#include <cmath>
#include <stdexcept>

namespace orvane::test {

namespace {

// Destination on the sphere from lat/lon (radians, west positive) along a
// course (radians) over an angular distance d.
void destination(double lat, double lonW, double crs, double d, double& outLat, double& outLonW)
{
    outLat = std::asin(std::sin(lat) * std::cos(d) + std::cos(lat) * std::sin(d) * std::cos(crs));
    const double dlon = std::atan2(std::sin(crs) * std::sin(d) * std::cos(lat),
                                   std::cos(d) - std::sin(lat) * std::sin(outLat));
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
    const qint64 first = qint64(std::ceil(m_stops.front().t));
    const qint64 last = qint64(std::floor(m_stops.back().t));
    size_t seg = 1;
    for (qint64 t = first; t <= last; ++t) {
        GeoPoint p = m_stops.front().p;
        while (seg < m_stops.size() && m_stops[seg].t < double(t))
            ++seg;
        if (seg < m_stops.size()) {
            const Stop& a = m_stops[seg - 1];
            const Stop& b = m_stops[seg];
            const double f = (double(t) - a.t) / (b.t - a.t);
            p.lat = a.p.lat + (b.p.lat - a.p.lat) * f;
            p.lonWest = a.p.lonWest + (b.p.lonWest - a.p.lonWest) * f;
        } else {
            p = m_stops.back().p;
        }
        out.push_back({t, p.lat, -p.lonWest});
    }
    return out;
}

} // namespace orvane::test
