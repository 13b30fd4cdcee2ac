#pragma once
// The rules of a route's points: names and keys (start gates -1 and 0, SP 1,
// TP1..TP7 2..8, FP 9, landing gates 10 and 11, a gate named by "SG"/"LG" and
// its runway), the names still free for a new point, the leg time at 70 kt,
// the check of a map measurement against the calculated leg and the map
// length of a leg typed as a time.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace orvane {

// The name a stored row is shown under: a gate's "SG"/"LG" followed by its
// runway (LegTT), any other point as stored.
QString pointName(const QString& waypoint, const QVariant& legTT);

// The key of a point name: SG/LG with the competition runway -1/10, with any
// other runway 0/11 (the runway compared as a number); TPn n + 1.
struct PointKey {
    int sortKey = 0;
    bool gate = false;
    int runway = 0;   // gates only
};
std::optional<PointKey> pointKeyOf(const QString& name, int competitionRunway);

// The gate of the other direction: R + 18 up to 18, else R - 18.
int oppositeRunway(int runway);

// A stored point for the list of free names.
struct StoredPoint {
    QString waypoint;
    QVariant legTT;
};
// The names a new point may take: the start gates of both directions (when
// the route uses them), SP, TP1..TP7, FP, the landing gates of both
// directions (when used), less the names already stored.
QStringList freePointNames(bool useStartGate, bool useLandingGate, int runway, const QList<StoredPoint>& stored);

// The leg time at 70 kt of a map length, "mm:ss" (whole hours dropped).
QString CountLegTime(double mapLegDistMm, double mapScale);

// The map length (mm, "#.00") of a leg flown at 70 kt in "mm:ss"; nothing
// when the text has no ":". Parts that are not numbers throw error 13, a
// scale of 0 error 11.
std::optional<QString> mapLengthOfLegTime(const QString& time, double mapScale);

// A measured leg against the calculated one: more than 2.5 % off in length,
// or more than 1.5 degrees off in track (across north too). A missing value
// skips its comparison; a calculated length of 0 gives no length warning.
bool legMeasurementDiffers(const QVariant& legDist, const QVariant& legTT, const QVariant& mapTT, double mapNm);

// The NM figure of a map length: "##0.00 " followed by the unit.
QString mapNmText(double mm, double mapScale, const QString& unit = QStringLiteral(" NM"));

// What the results of a flown test follow of a point of the legs: its
// position, whether it is timed, its target mark and its map leg.
struct ScoredPointValues {
    double latitude = 0;
    double longitude = 0;
    bool timed = false;
    QString mark;        // blank for none
    QVariant mapLegDist; // null while not measured
    QVariant mapTT;
};
// The words of an entry of point `name` that changes them ("Adding TP3",
// "Moving TP2", "Changing TP2"), empty when it changes none. A position
// within a millionth of a degree of the stored one, and a map leg within
// 1/200 mm (what the boxes show of them, read back), are the stored ones.
QString scoredPointChange(const QString& name, const std::optional<ScoredPointValues>& stored,
                          const ScoredPointValues& entry);

} // namespace orvane
