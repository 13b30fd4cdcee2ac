#pragma once
// Take-off scheduling of a navigation test's start list: every competitor's
// take-off time and finish-point time from the route's legs, the competitor's
// true air speed and own wind, the test's time constants and the aircraft
// re-use interval.
//
//   ScheduleInput in = readScheduleInput(gcnnDatabase, testNr);
//   ScheduleResult r = computeSchedule(in, ScheduleMode::Optimise);
//   if (r.status == ScheduleStatus::Ok) writeSchedule(gcnnDatabase, in, r);
//   else if (clearsTimes(r.status)) clearStartListTimes(gcnnDatabase, testNr);
//
// The computation works on values only and shows nothing: each outcome the
// user must hear of is a status; `scheduleDiagnostic` gives its box. Times are
// whole milliseconds of a day (StartListTime.h).
#include "navigation/NavDiagnostic.h"
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace orvane {

class Database;

namespace scheduletext {
inline const QString NoRoute = QStringLiteral("A Route must be selected before Takeoff Times are calculatd!");
inline const QString NoLeg = QStringLiteral("This route has no leg!");
inline const QString MissingMapLeg = QStringLiteral(
    "Route distance is calculated based on measurment in the map.\nLegdistance measured in the map must be set in form Waypoints!");
inline const QString NoWind = QStringLiteral("Wind speed and wind direction \nmust be set for all competitors!");
inline const QString NoTimeConstants = QStringLiteral("Time constants must be set before Takeoff Times are calculatd!");
} // namespace scheduletext

// The test's first take-off time and time constants (whole minutes).
struct ScheduleConstants {
    std::optional<qint64> firstToT; // ms of the day
    std::optional<int> timeToRoute;
    std::optional<int> timeDiffStart;
    std::optional<int> timeDiffGoal;
    std::optional<int> timeForHomerun;
    std::optional<int> timeForAircraftReUse;
};

// A route point WpSortKey 1..9; its leg values describe the leg ending there.
struct ScheduleRoutePoint {
    int wpSortKey = 0;
    std::optional<double> legDist;    // NM
    std::optional<double> legTT;      // degrees
    std::optional<double> mapLegDist; // mm on the map
    std::optional<double> mapTT;      // degrees
};

struct ScheduleRoute {
    bool legsFromMap = false;
    std::optional<double> mapScale;
    std::vector<ScheduleRoutePoint> points; // in WpSortKey order
};

// One start-list row, in start order.
struct ScheduleEntry {
    int compNr = 0;
    int startNr = 0;
    QString firstName, surname;
    std::optional<int> windDir, windSpeed;
    std::optional<qint64> toTime, fpTime; // stored, ms
    std::optional<QString> aircraftReg;
    std::optional<int> tas;
    bool locked = false;
    int prepMinutes = 20; // aircraft preparation + map minutes at the competitor's class
};

struct ScheduleInput {
    int navTestNr = 0;
    ScheduleConstants constants;
    ScheduleRoute route;
    std::vector<ScheduleEntry> rows;
};

enum class ScheduleMode {
    Optimise, // new take-off times for unlocked rows
    Keep,     // every row keeps its stored take-off time
};

enum class ScheduleStatus {
    Ok,
    EmptyList,        // silent: nothing changes
    NoRoute,          // message, times unchanged
    NoLeg,            // message, every time of the list cleared
    MissingMapLeg,    // message, every time of the list cleared
    NoWind,           // message, nothing stored
    WindTooStrong,    // "Wind speed is too high!", nothing stored
    NoTimeDiffStart,  // a take-off interval below 1 minute: message, nothing stored
    Error,            // run-time error `errorNumber`, nothing stored
};

// The clearing of all times follows these statuses.
bool clearsTimes(ScheduleStatus s);

struct ScheduledRow {
    bool computed = false; // false: not visited (before the start position, or no time to keep)
    bool store = false;    // the row is written (visited and not locked)
    int useNr = 1;
    qint64 routeTime = 0;  // ms
    qint64 toTime = 0;     // ms
    qint64 atSp = 0;       // take-off + TimeToRoute
    qint64 fpTime = 0;     // exact finish-point time; stored to the second
};

struct ScheduleResult {
    ScheduleStatus status = ScheduleStatus::Ok;
    long errorNumber = 0;
    std::vector<ScheduledRow> rows; // one per input row when Ok
    // Keep mode: the rows (indexes) without a take-off time to keep, left
    // alone (not computed, not stored).
    std::vector<size_t> withoutTakeOff;
};

// A route's legs as the scheduling uses them.
struct ScheduleLeg {
    double dist = 0;    // NM
    double track = 0;   // degrees
    int turnSeconds = 0;
};

// The leg table of a route with at least two points. MissingMapLeg for a map
// leg without its measured distance; throws Error 94 for another Null and 9
// when the points have no start point.
ScheduleStatus buildLegTable(const ScheduleRoute& route, std::vector<ScheduleLeg>& legs);

// Whether a run on this route can end without clearing the times: at least
// one leg, with the distances the route's option asks for.
bool routeGivesLegs(const ScheduleRoute& route);

// Route seconds × 125 / 108 rounded half to even: the route time rounded to
// 5 decimals of a day, in steps of 864 ms, returned in ms.
qint64 routeTimeMs(qint64 routeSeconds);

// The schedule. fromPosition 0: the whole list in the mode given. A position
// c from 1: the pass after one take-off time changed; rows before c keep
// their times (they count for use numbers and aircraft re-use), row c keeps
// its take-off time and the rows after it are optimised.
ScheduleResult computeSchedule(const ScheduleInput& in, ScheduleMode mode, int fromPosition = 0);

// Steps before the rows are scheduled: the empty list, the route and its
// legs. Ok when the schedule can go on to the rows.
ScheduleResult checkScheduleRoute(const ScheduleInput& in);

// The box of a status (none for Ok and EmptyList). `object` names the
// window in the title of a run-time error ("frmNavTest_Dll").
// An error is reported under object + "/" + procedure ("CalcStartTime", or
// the procedure a window runs the recalculation from a start number under).
std::optional<Diagnostic> scheduleDiagnostic(const ScheduleResult& r, const QString& object,
                                             const QString& procedure = QStringLiteral("CalcStartTime"));

// The box after a Keep run that left rows without a take-off time alone,
// naming each crew; "" when there is none.
QString withoutTakeOffText(const ScheduleInput& in, const ScheduleResult& r);
// Keeps only the row at index `row` to be stored: a change of one crew's
// take-off time writes his row alone.
void storeOnlyRow(ScheduleResult& r, size_t row);

// The question of the pass from one position on.
QString fromPositionQuestion(const ScheduleEntry& row);

// The crews whose stored finish-point time is not the one their take-off
// time, TAS, wind and the route give now, what "Recalculate Time on Track"
// would write (a route point moved, a map leg was measured again, the wind
// changed): their competitor numbers in start order. Locked rows and rows
// without both times are left out, and so is a row whose time cannot be
// computed (no wind, no TAS); a route that gives no legs gives none.
std::vector<int> finishTimesOffTheRoute(const ScheduleInput& in);
// What "Recalculate Time on Track" would write as the finish-point time (in
// seconds of the day) of every row holding both stored times and not
// locked, by competitor number; none for a row whose time cannot be
// computed now (no route, no wind, no TAS).
std::map<int, std::optional<qint64>> finishTimesByTheRoute(const ScheduleInput& in);

// ---- Database

// The test, its route and its start list (ordered by StartNr, then CompNr).
// Throws Error 3021 when the test does not exist.
ScheduleInput readScheduleInput(Database& db, int navTestNr);
// Stores ToTime and FPTime of the rows marked `store`, in one transaction.
void writeSchedule(Database& db, const ScheduleInput& in, const ScheduleResult& r);
// Sets ToTime and FPTime of every start-list row of the test to 0 (locked
// rows too); returns the row count.
int clearStartListTimes(Database& db, int navTestNr);

} // namespace orvane
