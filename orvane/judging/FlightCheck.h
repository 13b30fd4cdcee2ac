#pragma once
// The automatic flight check of the other observations window: one
// competitor's logged track walked along the route of the test, with the
// checks of the start gate, start point, turning points, procedure turns,
// circling and backtracking, altitudes, arrival, landing gate and departure.
//
//   FlightCheckInput in = ...;              // route, track, competitor, settings, fields
//   FlightCheckResult r = ObservationsFind(in);
//   showDiagnostics(r.messages);            // in the order the run met them
//   copy r.sheet back into txtSpecObs(0..12), then the closing steps:
//   if (r.longNote >= 0) ask notesLengthQuestion(size) about r.sheet[r.longNote] ...
//
// Nothing here opens a window, a record set or a setting: the values come in
// and the fields, markers and messages go out. Each check is a function over
// one run state (FlightCheckRun), so a check can also be run on its own.
// The run first finds where the track passes each route point, the start
// point too, once, from the whole track (routePassages, the search the
// navigation results score). Then each leg's checks read only the rows
// between its passages: from where the turn at the leg's start was left to
// the passage of its end. A crew who never crossed the start line starts
// leg 1 where he came nearest to it. A point not passed ends its leg where
// the crew left it (the farthest row along it up to the last row he flew
// along it); the turn there gets the allowance a passed point gets, and one
// message at the end names every point not passed. After the finish point,
// passed or not, the arrival and landing checks begin where the crew left
// its leg. A crew who comes back over a passed point's line and crosses it
// once more on the leg's course has one backtrack there, at the time of
// his return, and his turn is judged from the second crossing.
//
// The checks judge the motion between the rows, not the rows alone, so a
// flight logged every 1, 5, 10 or 15 s gets one verdict: the procedure turn
// from the courses swept from the course into the passage row, a backtrack
// from when the crew turned back to when he turned forward again, circling
// also from the course swept through a full turn on the leg.
//
// Conventions of the values:
// - Route and DepArr positions are decimal degrees, longitude WEST positive;
//   track positions EAST positive, as the Track table holds them.
// - Track rows are numbered 1..n, as the checks count them; a row number of
//   n + 1 means "past the last row". Altitude 99999 means no altitude.
// - Times of track rows are seconds from 1989-12-31 00:00; the checks compare
//   seconds of the day (time modulo 86400).

#include "navigation/NavDiagnostic.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

constexpr int32_t NoAltitude = 99999;

// A point of the test's route, in WpSortKey order (-1, 0 start gates; 1 SP;
// 2..8 TP1..TP7; 9 FP; 10, 11 landing gates). A gate holds its runway number
// in legTT and, for a landing gate, its width in metres in mapLegDist.
struct CheckRoutePoint {
    int16_t wpSortKey = 0;
    QString name;                       // Waypoint: "SP", "TP1", "FP", "SG09"
    double latitude = 0;
    double longitude = 0;               // west positive
    std::optional<double> legTT;        // degrees, or a gate's runway number
    int16_t altitude = 0;               // minimum altitude, feet
    int16_t maxAlt = 0;                 // maximum of the leg ending here; 0 none
    std::optional<double> mapTT;
    std::optional<double> mapLegDist;
};

struct CheckRouteOptions {
    bool optSG = false;
    bool optLG = false;
    bool optAlt = false;
    bool optWpOnly = false;             // altitudes at the points only
    bool optMaxAlt = false;
};

// A departure (sortKey below 30) or arrival (above 30) point of the route.
struct CheckDepArrPoint {
    int sortKey = 0;
    int16_t runway = 0;
    double latitude = 0;
    double longitude = 0;               // west positive
    std::optional<double> mapTT;
    std::optional<double> gate;         // total gate width, metres
    int16_t altitude = 0;               // feet
};

struct CheckTrackRow {
    double latitude = 0;
    double longitude = 0;               // east positive
    double time = 0;                    // seconds from 1989-12-31 00:00
    int32_t altitude = NoAltitude;      // feet; NoAltitude where none was logged
};

struct CheckCompetitor {
    QString name;                       // surname, a blank, first name
    QString startRW;                    // "09"
    QString landingRW;
    int32_t toSecond = 0;               // take-off time, second of the day
    int32_t lgLimitSecond = 0;          // FPTime + TimeToLG minutes, in seconds
                                        // (86400 or more: after midnight)
    std::optional<int16_t> takeOffAllowance; // allowance 9 at the competitor's class
};

struct CheckSettings {
    int16_t circling = 1;               // decimals of metres
    int16_t altFt = 100;
    int16_t altSec = 5;
    int16_t timeNewPen = 60;
    int notesSize = 60;
    QString dbVersion = QStringLiteral("2.7.6");
    bool depPoints = false;             // the competition has departure points
    bool arrPoints = false;             // ... arrival points
};

// The fields txtSpecObs(0) to txtSpecObs(12) as texts: 0 take-off in time,
// 1/2 procedure turns count/note, 3/4 altitude count/note, 5/6 circling
// count/note, 7 arrival/departure, 8 landing gate, 9 map, 10 take-off runway,
// 11 the note counter, 12 landing runway. A yes/no field's colour follows its
// text ("Yes" light green, "No" light red).
using ObservationSheet = std::array<QString, 13>;

struct FlightCheckInput {
    std::vector<CheckRoutePoint> route;
    CheckRouteOptions options;
    std::vector<CheckDepArrPoint> depArr;
    std::vector<CheckTrackRow> track;
    CheckCompetitor competitor;
    CheckSettings settings;
    ObservationSheet sheet;
};

struct FlightCheckResult {
    ObservationSheet sheet;
    bool takeOffManualCheck = false;    // runway box away, "Manual check in View flights" shown
    bool landingManualCheck = false;
    bool noAltitude = false;
    // The note the length question names (2, 4 or 6), -1 when none is too long.
    int longNote = -1;
    // The run itself failed: its box is the last message, no closing steps.
    bool failed = false;
    Diagnostics messages;
};

// The state one run keeps; the checks read and move it.
class FlightCheckRun {
public:
    explicit FlightCheckRun(const FlightCheckInput& in);

    const FlightCheckInput& in;
    ObservationSheet sheet;
    int32_t trackRow = 1;
    int32_t tpSkipped = 0;
    QString tpSkippedNames;             // each name preceded by ", "
    bool noAltitude = false;
    bool takeOffManualCheck = false;
    bool landingManualCheck = false;
    int16_t legStartKey = 1;            // WpSortKey of the leg's start, for the notes
    Diagnostics messages;

    int32_t rowCount() const { return int32_t(in.track.size()); }
    const CheckTrackRow& row(int32_t i) const { return in.track[size_t(i - 1)]; }
};

// The checks, each trapping its own errors (a logged box titled
// "frmOtherObservations/<check>" is added to the run's messages).
void CheckSG(FlightCheckRun& run, float lat, float lon);
// The start point's passage from the current row up to lastRow (0: the last
// row); a first crossing stays the passage when no later one replaces it.
void CheckSP(FlightCheckRun& run, float lat, float lon, float legTT, int32_t lastRow = 0);
void CheckDep(FlightCheckRun& run, int32_t fromRow, int32_t toRow);
// The verdict of a point at its passage row (-1: not passed): false when it
// was not passed, or crossed farther abeam than its procedure gate. A passage
// more than 926 m abeam adds the point to the points passed outside in a row,
// one within 926 m or a point not passed starts that count again.
bool NextTP(FlightCheckRun& run, int32_t passRow, float tpLat, float tpLon, float legTT, const QString& tpName);
// The procedure turn after the passage at the current row, judged on the
// rows up to lastRow (0: the last row) from the course swept between
// consecutive rows, from the course flown into the passage row on.
void CheckProceTurn(FlightCheckRun& run, float legTT, float nextTT, const QString& tpName, int32_t lastRow = 0);
void FreeZone(FlightCheckRun& run, bool procTurn, float tpLat, float tpLon, float legTT, const QString& tpName);
// Backtracks on the leg from the current row to the row before toRow: the
// along-track distance falling for more than 5 s as a logger recording every
// second measures it (judged from the course swept between the rows), or
// the course swept through a full turn; each counted once, noted with when
// the crew turned back.
void CheckBackTrack(FlightCheckRun& run, float lat, float lon, float legTT, int32_t toRow);
void CheckMinAlt(FlightCheckRun& run, int16_t legAlt, int32_t passRow);
void CheckMaxAlt(FlightCheckRun& run, int16_t maxAlt, int32_t passRow);
void CheckWpAlt(FlightCheckRun& run, int16_t tpAlt, const QString& tpName, int32_t passRow);
void CheckArr(FlightCheckRun& run);
void CheckLG(FlightCheckRun& run, float lat, float lon, float rwyHdg, int16_t alt, double gateWidth);
bool GetLgTime(FlightCheckRun& run, double time);

// The whole run.
FlightCheckResult ObservationsFind(const FlightCheckInput& in);

// The Yes/No question about a note longer than the notes' size.
struct NoteLengthQuestion {
    QString title;
    QString text;
};
NoteLengthQuestion notesLengthQuestion(int size);
// The note longer than notesSize characters that the question names (the last
// of 2, 4 and 6), -1 when none is.
int longNoteField(const ObservationSheet& sheet, int notesSize);

// Colour of a yes/no field's text: "Yes" light green, "No" light red, else none.
enum class YesNoShade { None, Yes, No };
YesNoShade yesNoShade(const QString& text);

} // namespace orvane
