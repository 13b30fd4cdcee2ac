#pragma once
// What the target windows of a route compute: where a secret checkpoint lies
// against its leg and when it is reached, the numbering of checkpoints and
// canvas targets, random checkpoints, and the departure and arrival points a
// route may still take. Values in, results out; the database readers and
// writers at the end work on gcnnDatabase.
#include "navigation/NavDiagnostic.h"
#include "navigation/RouteMeasures.h"
#include "navigation/RouteValues.h"
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace orvane {

// A secret checkpoint placed against its leg.
struct ScGeometry {
    double legDist = 0;    // the leg's LegDist (NM)
    double legTT = 0;      // the leg's LegTT (degrees)
    double crossTrack = 0; // NM, right of the track positive
    double alongTrack = 0; // NM from the leg start, negative behind it
    double distOnLeg = 0;  // straight distance projected on the track (NM)
};

// Places the position (lat, lon west positive) against leg legNr of rows (the
// route's WpSortKey 1..9 rows in order). A missing leg or an empty leg value
// gives nothing, with the box "Error on Calculating SCs" in diag.
std::optional<ScGeometry> Calc_SCs(const std::vector<LegRow>& rows, int legNr, double lat, double lon,
                                   Diagnostics* diag = nullptr);

// The time at 70 kt from the leg start to a checkpoint, "mm:ss", from the map
// distances: the leg's MapLegDist and the checkpoint's LegDistMap (mm) at the
// given scale. A leg without map length or a checkpoint without map distance
// gives an empty text and the box "frmSecretCp/CountScTime" (logged) in diag.
QString CountScTime(double scale, std::optional<double> mapLegDist, std::optional<double> legDistMap,
                    Diagnostics* diag = nullptr);

// The sentence for a leg whose map length is neither stored nor computable.
QString legWithoutMapLengthText(int legNr);
// The sentence for a leg whose length or true track is empty, so that a
// checkpoint cannot be placed against it; empty when the leg has both.
QString legWithoutTrackText(const std::vector<LegRow>& rows, int legNr);

// The checks of a stored checkpoint against its leg, in the order they are
// made. Empty when the position passes; otherwise the message and whether the
// longitude box (rather than the latitude box) is the one to correct.
struct ScLegCheck {
    QString message;
    bool longitudeBox = false;
};
std::optional<ScLegCheck> checkScOnLeg(const ScGeometry& g);

// A "mm:ss" time to SC at 70 kt as a distance in NM (6 decimals); nothing
// when the text holds no ":" or no whole numbers around it.
std::optional<double> scTimeToNm(const QString& text);

// True when a measured map distance (NM) deviates by more than 0.5 NM from
// the calculated along-track distance.
bool scDeviates(double measuredNm, double alongTrack);

// Checkpoint numbers on one leg: the rows as stored, in SCNr order.
struct ScNumberRow {
    int scNr = 0;
    double legDist = 0;
};
// A number change of a stored row, to be written in the order given (no two
// rows ever share a number on the way).
struct ScRenumber {
    int from = 0;
    int to = 0;
};
struct ScNumbering {
    int scNr = 0;                    // the number of the checkpoint stored
    std::vector<ScRenumber> changes; // the other rows' number changes
};
// A new checkpoint at alongTrack goes in front of rows at an equal distance.
ScNumbering numberOnAdd(const std::vector<ScNumberRow>& rows, double alongTrack);
// The row numbered editedNr moves to alongTrack, behind rows at an equal
// distance. Its own change is from editedNr to the result's scNr (via 0).
ScNumbering numberOnEdit(const std::vector<ScNumberRow>& rows, int editedNr, double alongTrack);
// After the row deletedNr is deleted the numbers behind it move down by one.
std::vector<ScRenumber> numberOnDelete(const std::vector<ScNumberRow>& rows, int deletedNr);

// Random checkpoints -------------------------------------------------------

// Uniform values in [0, 1); the window's is seeded from the clock.
using RandomSource = std::function<float()>;
RandomSource clockSeededSource();
RandomSource seededSource(unsigned seed);

// The most checkpoints a leg of length L, or a route of length R with N legs,
// can take.
int maxRandomCountForLeg(double legLength);
int maxRandomCountForRoute(double routeLength, int legs);
// The route length of the random window: LegDist summed over the rows after
// the first.
double randomRouteLength(const std::vector<LegRow>& rows);

// The destination from (lat0, lon0 west positive) along track tt (degrees) at
// distance nm on a sphere: latitude and longitude (west positive, not folded).
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
};
GeoPoint destinationPoint(double lat0, double lon0, double tt, double nm);
// The position nm NM down leg legNr of rows from its start point (west
// positive longitudes): along the leg's LegTT, or along the course between
// its two points where the end row holds none or is a landing gate (whose
// LegTT is a runway). Random checkpoints and canvas targets are placed so.
GeoPoint pointOnLeg(const std::vector<LegRow>& rows, int legNr, double nm);

struct RandomSc {
    int legNr = 0;
    int scNr = 0;
    double legDist = 0;
    double latitude = 0;
    double longitude = 0;
};
struct RandomScResult {
    std::vector<RandomSc> rows; // in leg, then distance order
    int requested = 0;          // n
    bool complete = true;       // false when the draws jammed before n were kept
};
// The legs a generation uses (leg legNr, or every leg of the route) have
// their LegDist and LegTT: else orvane::Error 94 (Invalid use of Null), and 3021
// for a leg number outside the route.
void requireRandomLegs(const std::vector<LegRow>& rows, bool byLeg, int legNr);

// Draws count distances (hundredths of a NM, at least 0.1 NM apart) and places
// them on leg legNr (byLeg) or along the whole route. After maxDiscards
// discarded draws in a row the drawing stops with what it has kept. Throws
// orvane::Error for a leg or row whose LegDist or LegTT is empty.
RandomScResult generateRandomSCs(const std::vector<LegRow>& rows, bool byLeg, int legNr, int count,
                                 const RandomSource& random, int maxDiscards = 100000);
// The count the random window generates for its count text and maximum, and
// the box it shows first when the count is out of range.
struct RandomCount {
    int count = 0;
    std::optional<QString> message; // "Enter number of secret checkpoints!" ...
};
RandomCount randomCountCheck(const QString& countText, int maximum);
// "Only k of n secret checkpoints could be placed!"
QString randomShortfallText(int placed, int requested);

// Canvas targets -----------------------------------------------------------

struct CanvasNumberRow {
    int legNr = 0;
    double legDistMap = 0;
    int canvasNr = 0;
};
// The number of a new canvas: the highest number without sign, plus 1.
int nextCanvasNr(const std::vector<CanvasNumberRow>& rows);
// The symbol a new canvas is offered: the first of C1 .. C14 that none of
// the route's active canvases shows (keys read trimmed, in any case), else
// C0 (no symbol).
QString nextFreeCanvasSymbol(const std::vector<QString>& shown);
// NewNumber: the rows above 0 numbered 1..n by leg, then distance; 0 and
// negative numbers stay. Returns the numbers in the order of rows.
std::vector<int> canvasNewNumbers(const std::vector<CanvasNumberRow>& rows);
// The distance tests of canvas, photo and checkpoint targets along their leg
// (beyondLegMessage, checkpointDistanceMessage): navigation/RouteMeasures.h.

// Departure and arrival points ----------------------------------------------

struct DepArrEntry {
    QString point; // "DP1"
    int runway = 0;
    int sortKey = 0;
    QString text() const { return point + QLatin1Char('/') + QString::number(runway); }
};
// The sixteen points of a competition runway: DP1..AP4 of the runway, then of
// the runway + 18, with their SortKeys.
std::vector<DepArrEntry> depArrTable(int runway);
// The entries the chooser offers: those whose "Point/Runway" the route does
// not hold yet, plus (for an edit) the row's own entry.
std::vector<DepArrEntry> depArrChoices(int runway, const std::vector<QString>& stored,
                                       const QString& own = QString());

} // namespace orvane
