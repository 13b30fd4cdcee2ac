#pragma once
// The benchmarks' navigation test: SP, TP1..TP7, FP, eight legs of 12 NM
// with 45-degree turns flown at 90 kt from 10:05, six secret checkpoints
// (one on each of legs 1 to 6), and a flight of 7 200 points at 1 Hz that
// holds before the start and then passes every gate on time.
#include "tests/support/CompetitionFixture.h"
#include "tests/support/SyntheticTrack.h"

#include <vector>

namespace benchroute {

constexpr int TrackPoints = 7200;
// The planned true track of each leg.
constexpr double LegCourses[8] = {90, 45, 90, 135, 90, 45, 90, 135};

inline orvane::test::SyntheticRoute route()
{
    std::vector<std::pair<double, double>> legs;
    for (double c : LegCourses)
        legs.push_back({c, 12});
    return orvane::test::SyntheticRoute::make({59.0, -18.0}, legs, 90, 10 * 3600 + 5 * 60);
}

inline std::vector<orvane::TimingTrackPoint> onTimeFlight(const orvane::test::SyntheticRoute& route)
{
    namespace t = orvane::test;
    t::SyntheticTrack track;
    const double flown = route.planned.back() + 60 - (route.planned.front() - 60);
    const double before = TrackPoints - 1 - flown;
    track.via(t::offsetPoint(route.points[0], route.courses[0], -3000, 2000), route.planned[0] - 60 - before);
    track.via(t::offsetPoint(route.points[0], route.courses[0], -3000), route.planned[0] - 60);
    for (size_t i = 0; i < route.points.size(); ++i)
        route.throughGate(track, i, 0);
    track.via(t::offsetPoint(route.points.back(), route.courses.back(), 3000), route.planned.back() + 60);
    return track.points();
}

// The route (route 1 "Bench" unless told) with its points and the six secret
// checkpoints.
inline void writeRoute(orvane::testsupport::CompetitionFixture& fx, const orvane::test::SyntheticRoute& route,
                       int routeNr = 1, const QString& name = QStringLiteral("Bench"))
{
    orvane::test::writeRoute(fx, routeNr, route, name);
    for (int leg = 1; leg <= 6; ++leg) {
        const double nm = 3.0 + leg;
        const orvane::test::GeoPoint p =
            orvane::test::offsetPoint(route.points[size_t(leg - 1)], route.courses[size_t(leg)], nm * 1852);
        fx.addSecretCp(routeNr, leg, 1, p.lat, p.lonWest, nm, nm * 1852000.0 / 200000);
    }
}

} // namespace benchroute
