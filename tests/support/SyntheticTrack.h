#pragma once
// Builds logged tracks for tests: straight flights at one position per
// second through chosen places at chosen seconds.
//
//   SyntheticTrack t;
//   t.via(startLat, startLonWest, t0);            // first position
//   t.via(gateAim.lat, gateAim.lonWest, t0 + 600); // reached at that second
//   auto points = t.points();                       // 1 Hz, east-positive longitudes
//
// Positions are given WEST positive, as the route tables hold them; the
// points come out EAST positive, as the Track table holds them.
#include "navigation/TimingEngine.h"
#include <vector>

namespace orvane::test {

struct GeoPoint {
    double lat = 0;
    double lonWest = 0;
};

// The point reached from (lat, lonWest) by going `alongM` metres on the
// course `courseDeg` and then `crossM` metres to its right (negative: left),
// on the spherical earth of the formulas.
GeoPoint offsetPoint(const GeoPoint& from, double courseDeg, double alongM, double crossM = 0);

// Leg distance (NM) and initial true course (degrees) from a to b.
double legDistNM(const GeoPoint& a, const GeoPoint& b);
double legCourseDeg(const GeoPoint& a, const GeoPoint& b);

class SyntheticTrack {
public:
    // The flight passes (lat, lonWest) at `time` (track time: seconds from
    // 1989-12-31 00:00; a fraction places the passage between two logged
    // points). Times must increase.
    SyntheticTrack& via(const GeoPoint& p, double time);
    // One point per second from the first place to the last, moving in a
    // straight line (linear in latitude and longitude) between places.
    std::vector<TimingTrackPoint> points() const;

private:
    struct Stop {
        GeoPoint p;
        double t;
    };
    std::vector<Stop> m_stops;
};

// The track time of a time of day on the track's day 0 (1989-12-31).
inline qint64 trackSeconds(int h, int m, int s)
{
    return qint64(h) * 3600 + m * 60 + s;
}

} // namespace orvane::test
