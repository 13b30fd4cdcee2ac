#pragma once
// The rules of a route's lengths, widths, courses, distances and map scale:
// one function per rule, on the stored value, for every writer of the column
// (the route, point, checkpoint, canvas, photo and departure/arrival windows,
// the KML and GPS Utility imports, the route taken from another file). A
// window reads its box with readRouteMeasure, which refuses a text that is no
// number and then asks the same rule; a file or a copy asks the rule of the
// value it is about to write and names the row it refuses.
//
//   if (const auto refusal = routeMeasureRefusal(RouteMeasure::MapTT, row.mapTT)) ... // refused
//   if (const auto refusal = checkpointDistanceMessage(mm, scale, leg.legDist, "canvas")) ...

#include "common/ImportFile.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace orvane {

enum class RouteMeasure {
    MapLegDist,       // Waypoint.MapLegDist of a leg: mm on the map, 0 or more
    MapTT,            // Waypoint.MapTT: true course measured on the map, 0 to 360 degrees
    LandingGateWidth, // Waypoint.MapLegDist of a landing gate: metres, 0 or more
    DepArrGateWidth,  // DepArr.Gate: metres, 0 or more
    DepArrTT,         // DepArr.MapTT: 0 to 360 degrees
    MapScale,         // Route.MapScale: above 0, at most 300 000
};

// The sentence refusing a stored value (a NaN or infinity, a minus of any
// form, "-0" too, a course above 360, a scale of 0 or above 300 000);
// nothing when the value holds.
std::optional<QString> routeMeasureRefusal(RouteMeasure kind, double value);

// A box's text read once as the user typed it (eitherMarkNumber: the
// locale's digits, "-", U+2212 or the locale's own minus, "." or "," as the
// decimal sign): its value, or the sentence refusing it, naming the box. A
// text that is no number ("abc", an en dash "–200", "200-", an empty box)
// gets the box's own sentence; one the locale and the decimal-sign rewrite
// read differently ("1.200" under de_DE) names both readings.
struct TypedMeasure {
    double value = 0;
    std::optional<QString> refusal;
};
TypedMeasure readRouteMeasure(RouteMeasure kind, const QString& text);

// An altitude box (a point's minimum or maximum altitude, a departure or
// arrival point's "Min altitude": feet above mean sea level, 0 = no altitude
// test) read once as readRouteMeasure reads, the whole text: a whole number
// of feet (rounded half to even) from 0 to 32767. A text that is no number
// (an empty box too), a minus of any form and a value beyond are refused in
// a sentence naming the box (`box`, its caption); never read as 0.
TypedMeasure readAltitude(const QString& box, const QString& text);
// The rule of a stored altitude (Waypoint.Altitude and MaxAlt, DepArr.Altitude)
// for every writer: the words after the value ("is below 0", "is above
// 32767 ft", "is no altitude"); nothing when it holds.
std::optional<QString> altitudeRefusal(double feet);

// The rules of a photo target's numbers (Photo.PhotoNr: a whole number
// from 1 to 20; Photo.ImgNr: a whole number from 0 to 32767), for every
// writer: the sentence naming the box ("Photo No", "Image No") and its
// range; nothing when the number holds. `shown` is the number as its source
// writes it (a file's "2.5"); empty: as the user's locale writes it.
std::optional<QString> photoNumberRefusal(double nr);
std::optional<QString> imageNumberRefusal(double nr, const QString& shown = QString());
// The photo window's "Photo No" and "Image No" boxes read once as
// readRouteMeasure reads (either mark as the decimal sign): a text that is
// no number, a fraction, a minus and a number beyond the range are refused
// naming the box and its range, never rounded nor answered "Overflow".
TypedMeasure readPhotoNumber(const QString& text);
TypedMeasure readImageNumber(const QString& text);

// The distance test of a target measured along a leg on the map: the message
// when mm at the scale lies beyond the leg length (NM); an empty leg length
// passes. `target` names it in the message ("canvas" for canvas and photo
// targets, "Check Point" for a secret checkpoint).
std::optional<QString> beyondLegMessage(double mm, double scale, std::optional<double> legLength,
                                        const QString& target = QStringLiteral("canvas"));

// The one rule of a distance along a leg (LegDistMap of a secret checkpoint,
// a canvas or a photo): a negative distance (a minus of any form, "-0" too)
// is refused as one beyond the leg is, naming the distances the leg takes;
// then beyondLegMessage. Every writer of those columns asks it.
std::optional<QString> checkpointDistanceMessage(double mm, double scale, std::optional<double> legLength,
                                                 const QString& target = QStringLiteral("Check Point"));

// The "Dist. on leg" box of the checkpoint, canvas and photo windows read
// once (an empty box is the caller's: the checkpoint's distance is calculated
// then), as readRouteMeasure reads: a text that is no number is refused
// naming the box, a minus of any form (an en dash too) by the rule.
// `target` names it as checkpointDistanceMessage does ("canvas" for the
// canvas and photo windows, whose box is never left empty).
TypedMeasure readLegDistance(const QString& text, double scale, std::optional<double> legLength,
                             const QString& target = QStringLiteral("Check Point"));

// The target marks a point of the legs may carry (Waypoint.Canvas): the
// waypoint window's list. A blank (empty, or blanks alone) is no mark.
const QStringList& turningPointMarks();
// The one rule of a point's mark for every writer (the waypoint window, the
// KML route import, the route taken from another file): blank, or one of
// turningPointMarks() as it stands there (capital letters). The sentence
// naming the mark when it is neither; nothing when it holds.
std::optional<QString> turningPointMarkRefusal(const QString& mark);
// A mark as it is stored: the letter without the blanks the rule passes
// over (" A" is "A"); a blank mark as it stands (the window's " ").
QString storedTurningPointMark(const QString& mark);

// The refusal of a row stored or copied by the rules above (table Route,
// Waypoint, DepArr, SecretCp, Canvas or Photo; the row's columns by name, in
// any case), naming the table, the row and the column: MapScale, MapLegDist
// (a landing gate's: its width), MapTT, Gate, the altitudes (Altitude,
// MaxAlt: altitudeRefusal), a point's mark (Canvas: turningPointMarkRefusal),
// and LegDistMap not negative.
// A Null or missing column is not checked; nothing when every rule holds.
// Whether a LegDistMap lies within its leg needs the route's legs:
// targetsOffTheirLegs (routes/RouteTargetStore.h).
std::optional<QString> routeRowRefusal(const QString& table, const QStringList& columns, const QVariantList& values);

// A value a rule refuses on its way into the file (an import, a copy): the
// sentence alone, shown without a number (error 75, as a refused file is).
class RouteValueRefused : public ImportFileRefused {
public:
    using ImportFileRefused::ImportFileRefused;
};

} // namespace orvane
