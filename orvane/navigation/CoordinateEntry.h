#pragma once
// The position of a point as typed in three formats: decimal degrees
// ("dd,dd"), degrees and decimal minutes ("dd mm,mm"), degrees, minutes and
// decimal seconds ("dd mm ss,ss"), with a hemisphere letter per coordinate.
// The boxes hold magnitudes; the letter gives the sign: latitudes are north
// positive, longitudes west positive, as the route tables hold them.
//
//   PositionParts lat = splitPosition(59.31085, CoordFormat::DegMin, true);   // "N", "59", "18.651"
//   double v = combinePosition(CDbl(deg), CDbl(min), 0, "S", true);           // south negative
//   if (auto refusal = checkPositionBoxes(boxes, CoordinateLimits::waypoint())) ...
//
// A window configures the limits and messages; the split carries a last box
// that rounds up to 60 into the box before it.

#include "common/Error.h"
#include "navigation/RouteValues.h"

#include <QString>

#include <optional>

namespace orvane {

enum class CoordFormat { Degrees = 0, DegMin = 1, DegMinSec = 2 };

struct PositionParts {
    QString letter;   // "N"/"S" or "W"/"E"
    QString degrees;
    QString minutes;  // empty in "dd,dd"
    QString seconds;  // only in "dd mm ss,ss"
};

// The boxes of a stored position: the last box rounded (6 decimals for
// degrees, 4 for minutes or seconds), written with the user's decimal sign.
PositionParts splitPosition(double value, CoordFormat format, bool latitude);
// degrees + minutes / 60 + seconds / 3600, negated for "S" (latitude) or
// "E" (longitude), read trimmed and in capitals.
double combinePosition(double degrees, double minutes, double seconds, const QString& letter, bool latitude);

// What a window allows in its degree boxes and what it says otherwise.
struct CoordinateLimits {
    double maxLatDegrees = 80;
    double maxLonDegrees = 179;
    QString latDegreesText = QStringLiteral("Enter a value <80 degrees.");
    QString lonDegreesText = QStringLiteral("Enter a value <180 degrees.");
    QString minutesText = QStringLiteral("Enter a value <60 minutes.");
    QString secondsText = QStringLiteral("Enter a value <60 seconds.");
    // The degree limits themselves are refused too (the target windows:
    // latitude below 80, longitude below 180).
    bool degreesLimitRefused = false;
    static CoordinateLimits waypoint() { return {}; }
    static CoordinateLimits target()
    {
        CoordinateLimits l;
        l.maxLonDegrees = 180;
        l.degreesLimitRefused = true;
        return l;
    }
    // The limits of a table's stored positions: Waypoint rows as the
    // waypoint window takes them, SecretCp and DepArr rows as the target
    // windows, Canvas rows (placed on a leg between route points) as the
    // route's points.
    static CoordinateLimits ofTable(const QString& table);
};

// A position refused by its value: the window's message and degree box (1
// the latitude, 5 the longitude), and the reason in words for a file's line
// or a copied row ("the latitude 85.5° N is beyond 80°").
struct PositionRefusal {
    EntryRefusal entry;
    QString sentence;
    // The error of a door that writes rows (a value its column refuses, as
    // the database's own refusals are): "TP1: the latitude ... ." naming the
    // point, or the sentence alone when point is empty.
    Error error(const QString& point = QString()) const;
};

// The rule of a stored position, whatever door writes it (the position
// boxes after their own checks, the KML and GPS Utility route files, a route
// copied from another competition file): each coordinate a finite number
// whose whole degrees keep within the limits as the degree box does (the
// limit itself refused where degreesLimitRefused). lat north positive, lon
// west positive: the sign is the hemisphere, never refused.
std::optional<PositionRefusal> positionRefusal(double lat, double lon, const CoordinateLimits& limits);
// The same rule at a door that writes a row of `table`: throws the
// refusal's error naming the point (the sentence alone for no point).
void checkStoredPosition(double lat, double lonWest, const QString& table, const QString& point = QString());

// The six number boxes as typed (indexes 1-3 latitude, 5-7 longitude in the
// refusal's box number).
struct PositionBoxes {
    CoordFormat format = CoordFormat::DegMin;
    QString latDeg, latMin, latSec;
    QString lonDeg, lonMin, lonSec;
};

// The checks of a position before it is stored, in box order: a number
// ("Input a numeric value!" for letters; an empty box gets the box's limit
// message, which asks for a value), not negative
// (the letter gives the sign; a minus of any form, "-0" too, is refused with
// the box's limit message), degrees within the limits and minutes and
// seconds below 60 where the format shows them. The limits read the value
// positionFromBoxes stores (localeNumber: the locale's digits and sign). The
// first failing box is refused; then the position they make is held to
// positionRefusal.
std::optional<EntryRefusal> checkPositionBoxes(const PositionBoxes& boxes, const CoordinateLimits& limits);

// The signed latitude and longitude of checked boxes (locale values).
std::pair<double, double> positionFromBoxes(const PositionBoxes& boxes, const QString& latLetter,
                                            const QString& lonLetter);

} // namespace orvane
