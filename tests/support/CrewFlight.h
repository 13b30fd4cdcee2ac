#pragma once
// Flights as crews fly them, for the flight-check tests and benchmark: an
// aircraft at its air speed in a steady wind, steered by ground track, that
// turns at a chosen rate (3°/s a rate-one turn, 6 to 10°/s a steep one),
// flies a procedure turn where the route asks for one, and logs one point a
// second. A crew may also miss a point, cut a corner, pass a point abeam,
// skip a procedure turn or stop logging early.
//
//   CrewRoute route = CrewRoute::make(47.0, 8.0, {{90, 15}, {0, 12}, {225, 14}});
//   CrewPlan plan;  plan.turnRate = 8;  plan.cutBefore[2] = 6 * 1852;
//   std::vector<CheckTrackRow> track = flyCrew(route, plan);   // 1 Hz
//   in.track = everyNth(track, 10);                             // a 10 s logger
//
// Routes lie on a local plane around an origin (metres east and north),
// small enough for the plane to stand for the sphere within a metre or two.
#include "judging/FlightCheck.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace orvane::test {

struct PlanePoint {
    double east = 0;
    double north = 0;
};

struct CrewRoute {
    double originLat = 0;
    double originLonEast = 0;
    std::vector<PlanePoint> points;  // SP, TP1.., FP
    std::vector<double> courses;     // course of the leg ending at each point; [0] leg 1's

    // legs: (course in degrees, length in NM) from the start point at the origin.
    static CrewRoute make(double originLat, double originLonEast, const std::vector<std::pair<double, double>>& legs);

    double latitude(const PlanePoint& p) const;
    double longitudeEast(const PlanePoint& p) const;
    // Whether the turn at point i (a turning point) asks for a procedure turn.
    bool procedureTurnAt(size_t i) const;
    // The route as the flight check reads it: SP, TP1.., FP with their
    // courses rounded to 4 decimals, minimum altitude 500 ft.
    std::vector<CheckRoutePoint> checkRoute() const;
    QString pointName(size_t i) const;
};

// A turn a crew flies on the way to a point: from this far before its line
// (negative: past it), `degrees` to a side at a rate, then the course it
// ends on held for some seconds. Then on to the point (over its line again
// when the turn took him back behind it) and its procedure turn, or, with
// skipPoint, on to the next point without this one. An orbit is 360 degrees
// flown on the leg; a turn-back 180 degrees and a hold.
struct CrewManoeuvre {
    size_t point = 1;
    double beforeM = 0;
    double degrees = 360;
    int side = 1;                  // 1 right, -1 left
    double rate = 0;               // degrees a second; 0: the plan's turn rate
    int holdSeconds = 0;
    bool skipPoint = false;
};

struct CrewPlan {
    double tasKt = 90;
    double windFromDeg = 250;
    double windKt = 15;
    double turnRate = 3;           // degrees a second
    int firstSecond = 10 * 3600;   // second of the day of the first logged point
    double offsetM = 0;            // every point passed this far right of it (left negative)
    int outboundSeconds = 20;      // held on the outbound course of a procedure turn
    std::set<size_t> missed;       // points never flown to: the crew heads for the next one
    std::map<size_t, double> cutBefore;     // turns for the next point this far before the point
    std::map<size_t, double> passAbeam;     // passes the point this far right of it
    std::set<size_t> noProcedureTurn;       // turns straight onto the next leg
    size_t homeAfter = 0;          // flies home after this point (0: after FP)
    int logSeconds = 0;            // the logger stops after this many seconds (0: at home)
    int32_t altitude = 1500;       // feet
    std::vector<CrewManoeuvre> manoeuvres;
    // Where the flight starts and ends; none: 4 NM before the start point on
    // the first leg's reciprocal.
    std::optional<PlanePoint> airfield;
    double takeOffCourse = -1;     // climb-out ground track from the airfield (-1: none)
    int climbSeconds = 0;          // ... held this long before heading for the route
    std::vector<PlanePoint> homeVia; // flown through, in order, on the way home
    std::optional<PlanePoint> landAt; // where the flight ends; none: where it started
};

// The logged flight: from 4 NM before the start point on the first leg's
// reciprocal, along the route as planned, home to the place it started,
// one point a second.
std::vector<CheckTrackRow> flyCrew(const CrewRoute& route, const CrewPlan& plan);

// Every n-th point from the point `phase` (0 to n - 1): the same flight
// logged every n seconds, the logger's clock at that phase.
std::vector<CheckTrackRow> everyNth(const std::vector<CheckTrackRow>& track, int n, int phase = 0);

// The track as a GPX 1.1 file (times in UTC on the flight day, elevation in
// metres), as a logger's software writes it.
QByteArray crewGpx(const std::vector<CheckTrackRow>& track, const QString& crewName);

} // namespace orvane::test
