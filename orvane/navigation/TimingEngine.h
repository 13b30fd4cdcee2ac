#pragma once
// The timing evaluation of one competitor's flight in one navigation test:
// the planned passage time of every route point and secret checkpoint, the
// search of the logged track for each gate passage, the time error and the
// timing penalty of each row and their total.
//
// The engine works on plain values, so it runs without a database or a
// window. `CountTimePen_New` (the summary) and the detailed flight report
// both call it; they differ only in the options of `TimingOptions`.
#include "navigation/NavDiagnostic.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

// A route point (WpSortKey 1..9), in WpSortKey order. Longitude WEST positive.
struct TimingRoutePoint {
    int wpSortKey = 0;
    double latitude = 0;
    double longitude = 0;
    std::optional<double> legDist;     // NM, calculated from the coordinates
    std::optional<double> legTT;       // degrees
    std::optional<double> mapLegDist;  // mm on the map
    std::optional<double> mapTT;       // degrees measured on the map
    std::optional<int> timed;          // Waypoint.Timed; only 1 means timed
};

// A secret checkpoint. Longitude WEST positive.
struct TimingSecretCp {
    int legNr = 0;
    int scNr = 0;
    double latitude = 0;
    double longitude = 0;
    std::optional<double> legDist;     // NM from the leg start
    std::optional<double> legDistMap;  // mm on the map from the leg start
};

// A logged position: time in whole seconds from 1989-12-31 00:00, longitude
// EAST positive (as the Track table holds it).
struct TimingTrackPoint {
    qint64 time = 0;
    double latitude = 0;
    double longitude = 0;
};

// Penalty allowances the timing reads.
struct TimingAllowances {
    int tolerance = 2;     // index 12 at the competitor's class: seconds free
    int penPerSec = 3;     // index 13 at the competitor's class
    int maxPerPoint = 100; // index 14 at class 0: cap per point, charge for "not seen"
    int outsideGate = 100; // index 15 at class 0: passed outside the gate
};

enum class TimingVariant {
    Summary,  // CountTimePen_New: caller's half width everywhere; unapproved
              // and empty tracks charged as a whole; the procedure-turn scan
              // charges index 15 at once
    Detailed, // the detailed flight report: start point judged with 1.0 NM;
              // the track is scored whatever its approval; the procedure-turn
              // scan marks the gate for the next step
    Pentathlon, // the air pentathlon's navigation: one forward pass over the
                // track without pre-scan or procedure-turn scan, a point given
                // up once it is too late to earn less than index 14, a gate of
                // 926 m either side of the course line, checkpoints planned by
                // their share of the leg after its turn (5 decimals of a day),
                // untimed points never charged, the approval not read; every
                // leg the wind cannot be flown shows its box, and a missing
                // value or a checkpoint on a leg the route lacks is a run-time
                // error
};

struct TimingOptions {
    TimingVariant variant = TimingVariant::Summary;
    float gateHalfWidth = 0.5f;      // NM, every gate (Summary) or every gate but the start point (Detailed)
    float startGateHalfWidth = 1.0f; // NM, start point in the Detailed variant
    bool singlePrecisionGate = false; // Pentathlon: the 926 m compared in single precision
    // Summary, Detailed: a crossing of a gate line farther abeam than this
    // (metres) is no passage of the point and the search goes on; 0: any is.
    double farthestPassageM = 0;
    // Summary, Detailed: a track that follows the leg after a procedure-turn
    // point for ten points before that point's line is looked ahead for its
    // passage (off for a search that must not give a point up on a heading).
    bool procTurnLookAhead = true;
};

struct TimingInput {
    std::vector<TimingRoutePoint> route;
    std::vector<TimingSecretCp> secretCps;
    std::vector<TimingTrackPoint> track;
    double toTime = 0;                 // Order.ToTime, a time of day (day fraction)
    std::optional<double> timeToRoute = 0; // NavTest.TimeToRoute, minutes
    double tas = 0;                    // Competitor.TAS, knots
    std::optional<double> windDir;     // Order.WindDir
    std::optional<double> windSpeed;   // Order.WindSpeed
    std::optional<double> mapScale = 0; // Route.MapScale; needed only for map distances
    bool legsFromMap = false;          // leg distance and course measured on the map
    bool scsFromMap = false;           // checkpoint distances measured on the map
    bool unapprovedTrack = false;      // Order.UnvalidTrack
    bool optSG = false;                // Route.OptSG
    bool optLG = false;                // Route.OptLG
    QString firstName, surname, routeName; // for the unapproved-track message
    int navTestNr = 0;                 // names the test in that message (two tests may fly one route)
    TimingAllowances allowances;
    TimingOptions options;
};

enum class TimingStatus {
    Ok,
    Unapproved,      // unapproved track: charged as a whole (Summary)
    NoTrack,         // no track rows: charged as a whole (Summary), rows "Not seen" (Detailed)
    NoWind,          // failure: the start-list row has no wind
    MissingMapLeg,   // failure: a map leg without its measured distance
    WindTooStrong,   // failure: no ground speed on a leg (Pentathlon: the rows stay, planned
                     // times unfinished, for the legs they hold)
    BadCheckpoint,   // failure: a checkpoint on a leg the route lacks
    Error,           // failure: a run-time error
};

// True for the statuses after which no total exists.
bool isFailure(TimingStatus s);

enum class TimingRowKind { StartPoint, TurnPoint, FinishPoint, SecretCp };

struct TimingRow {
    TimingRowKind kind = TimingRowKind::TurnPoint;
    int leg = 0;            // route point order (0 = start point) or the checkpoint's leg
    int scNr = 0;           // checkpoints only
    QString wp;             // "Start point", "Turn point n", "Finish point", "    Leg n, secret m"
    bool timed = true;      // false: shown "Not timed", never charged
    double legDist = 0;     // NM (leg length; checkpoints: distance from the leg start)
    double legTC = 0;       // degrees
    double latitude = 0;    // west-positive longitude, as the route tables hold it
    double longitude = 0;
    double dblTimeCalc = 0; // planned passage, day fraction (6 decimals)
    qint32 plannedSeconds = 0;
    QString timeCalc;       // "hh:mm:ss"
    std::optional<double> dblTimeObs;  // observed passage, day fraction
    int trackIndex = -1;    // the first track point on or beyond the gate line at the
                            // passage (from 0); -1 when not passed (Summary, Detailed)
    QString timeObs;        // "Not seen" or "hh:mm:ss"
    std::optional<qint32> timeError;   // seconds, late positive (inside the gate)
    std::optional<double> crossTrack;  // metres at the passage, right positive
    QString timeErr;        // text of timeError or "Xtrk>…NM"
    QString pen;            // penalty text, " " for an untimed point
    int penValue = 0;
};

struct TimingResult {
    TimingStatus status = TimingStatus::Ok;
    qint32 total = 0;               // meaningful unless isFailure(status)
    std::vector<TimingRow> rows;    // sorted by leg and distance
    Diagnostics diagnostics;        // boxes the caller shows, in order
};

// The penalty of a time error (seconds) at a gate passed inside: nothing up
// to the tolerance, then points per second beyond it, capped at index 14.
int timePenalty(qint32 timeError, const TimingAllowances& a);
// A passage lies inside the gate when its cross-track distance (metres) is
// at most the half width (NM); both compared in single precision, so a
// distance equal to the half width is inside.
bool insideGate(double crossTrackM, float halfWidthNM);

// The pentathlon gate: a passage whose cross-track distance is above 926 m
// lies outside (926 m itself inside), compared in double or single precision.
bool insidePentathlonGate(double crossTrackM, bool singlePrecision);

// The whole evaluation.
TimingResult evaluateTiming(const TimingInput& in);
// The evaluation before the track is searched: the rows with their planned
// times, every gate "Not seen" and charged as such, and the total of those
// charges; failures, unapproved and empty tracks as evaluateTiming gives them.
TimingResult plannedTiming(const TimingInput& in);

// Where the track passes each point of the route (SP, TPs, FP in
// WpSortKey order, legTT of every point but the first set): the index (from
// 0) of the first track point on or beyond each gate line at the passage the
// gate search of the detailed report finds, -1 for a point not passed. The
// search needs no planned times: a start is never late. A line crossed
// farther abeam than farthestPassageM (metres, 0: any) is no passage, and no
// point is given up for the heading flown before its line (after a point
// not passed, the search goes on from the last passage, where a heading may
// match a later leg by chance). One call per flight; the flight check reads
// its passages here.
std::vector<int> routePassages(const std::vector<TimingRoutePoint>& route, const std::vector<TimingTrackPoint>& track,
                               double farthestPassageM = 0);

// The charge of an unapproved or empty track: index 14 × (timed route points
// + 1 for a start gate + 1 for a landing gate + the secret checkpoints).
qint32 unapprovedTrackCharge(const TimingInput& in);

// What every list says of a crew without a track in a test: "did not fly
// this test and is charged as not flown (every gate and checkpoint missed)."
QString notFlownWords();
// The box of a window that shows a crew's flight when the crew has no track
// in the test: "No Track data is saved for <crew>: " + notFlownWords(), and
// where a track is loaded if the crew flew (from the master in a shared
// competition).
QString noTrackSavedText(const QString& crew, bool sharedCompetition);

// The two-line message about a missing map leg distance ("...entered in form
// Waypoints!").
Diagnostic missingMapLegDiagnostic();
// The missing-wind message.
Diagnostic noWindDiagnostic();

} // namespace orvane
