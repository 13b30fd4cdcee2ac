#pragma once
// The readers of a KML route file, one per kind of placemark, each from the
// whole text to rows ready to store (nothing is stored here). A reader
// passes over the names in front of the file's first placemark (the
// document's and its folders' own names) and throws orvane::Error at the
// first placemark it cannot read, the placemark named in the description
// (kml::atPlacemark). Limits of the tables are checked here too, positions
// by the rule of their table (positionRefusal), so a file that breaks one
// fails before anything changes.
//
//   std::vector<KmlWaypoint> wp = readKmlWaypoints(text, competitionRunway);   // Imp_Wp
//   std::vector<KmlCheckpoint> sc = readKmlCheckpoints(text);                  // Imp_Sc
//   std::vector<KmlTarget> targets = readKmlTargets(text, canvas, photo);      // Imp_ObsTarget
//   std::vector<KmlDepArr> dep = readKmlDepArr(text, false, gintRunway);       // Imp_Dep (true: Imp_Arr)

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace orvane {

// A route point: SP, TPn, FP, or a start or landing gate.
struct KmlWaypoint {
    QString placemark;            // the name as it stands in the file
    int sortKey = 0;              // -1/0 start gates, 1 SP, 1 + n TPn, 9 FP, 10/11 landing gates
    QString waypoint;             // "SP", "TP3", "SG", ...
    QString canvas;               // the mark behind a "/" (empty: none)
    std::optional<QString> description;
    std::optional<double> legTT;  // a four-character gate name's runway
    bool gate = false;            // Altitude 0
    double lat = 0;
    double lonWest = 0;
};

struct KmlCheckpoint {
    QString placemark;
    QString name;     // normalised ("SC2/5"), named by the duplicate question
    int legNr = 0;
    int scNr = 0;
    double lat = 0;
    double lonWest = 0;
};

struct KmlTarget {
    QString placemark;
    QString name;      // the target name: up to the first blank, upper-cased
    bool photo = false;
    int number = 0;    // CanvasNr or PhotoNr
    QString symbol;    // canvas: "C" + the text behind "/", or "C0"
    int imgNr = 0;     // photo
    double lat = 0;
    double lonWest = 0;
};

struct KmlDepArr {
    QString placemark;
    QString point;     // "DP1"
    int sortKey = 0;   // n + 20 / n + 24 (arrivals n + 30 / n + 34)
    int runway = 0;
    double lat = 0;
    double lonWest = 0;
};

// Route points, by placemark blocks. runway: the competition's (a gate fails
// with 3021 when it is invalid, the competition having no row, 94 when Null).
// gatesOnly: the start and landing gates alone, other points passed over.
std::vector<KmlWaypoint> readKmlWaypoints(const QString& text, const QVariant& runway, bool gatesOnly = false);
// Secret checkpoints ("SC", leg digit, any character, number).
std::vector<KmlCheckpoint> readKmlCheckpoints(const QString& text);
// Canvas targets C1..C15 when canvas, photo targets P1..P10 when photo.
// photoNamesWhole: a photo name loses every blank instead of being cut at
// its first ("P3 bridge" reads P3BRIDGE, code P3B, passed over), and its
// ImgNr stays 0.
std::vector<KmlTarget> readKmlTargets(const QString& text, bool canvas, bool photo, bool photoNamesWhole = false);
// Departure points (DP1..DP4) or, with arrivals, arrival points (AP1..AP4).
std::vector<KmlDepArr> readKmlDepArr(const QString& text, bool arrivals, int runway);
// Asked for a point whose name holds no runway ("DP1"): the runway typed,
// none when the question was cancelled.
using KmlRunwayQuestion = std::function<std::optional<QString>(const QString& point)>;
// Departure and arrival points together, in file order. A name without a
// runway asks for one; the answer decides the sort key as a runway in the
// name does. No answer, or an empty one, fails with 13.
std::vector<KmlDepArr> readKmlDepArrPoints(const QString& text, int runway, const KmlRunwayQuestion& ask);

// The first two checkpoints with one leg and number: the second, or none.
const KmlCheckpoint* duplicateCheckpoint(const std::vector<KmlCheckpoint>& rows);

} // namespace orvane
