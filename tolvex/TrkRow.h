#pragma once
// The text of one track point as every logger family hands it to the host:
// nine fields joined by ", ".

#include "tolvex/Export.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tolvex {

// A number in a VB Format pattern, always with "." as decimal point.
TOLVEX_EXPORT QString pointFormat(double value, const char* pattern);
// Hemisphere letter, whole degrees in degreePattern, minutes "00.000", "00".
TOLVEX_EXPORT QString positionText(double value, QChar positive, QChar negative, const char* degreePattern,
                                   bool zeroIsPositive);
// "N5912.34500": hemisphere letter ("S" for zero or south), two-digit degrees,
// minutes with three decimals rounded half away from zero, then "00".
TOLVEX_EXPORT QString latitudeText(double degrees);
// "E01523.45600": as latitudeText with "W"/"E" and three-digit degrees.
TOLVEX_EXPORT QString longitudeText(double degrees);
// A whole number zero-padded to at least width digits, minus sign in front.
TOLVEX_EXPORT QString paddedNumber(long long value, int width);

// The fillers of a row's fields when the logger gave no usable value.
inline const QString AltitudeFiller = QStringLiteral("99999");
inline const QString SpeedFiller = QStringLiteral("9999");
inline const QString CourseFiller = QStringLiteral("999");
inline const QString NinthFiller = QStringLiteral("9999");

// How a half is rounded when a measured value becomes a whole number.
enum class Halves { AwayFromZero, ToEven };
// The whole number nearest to value, or nothing for a value that is not a
// number, infinite, or beyond a 64-bit whole number.
TOLVEX_EXPORT std::optional<long long> wholeNumber(double value, Halves halves);
// value rounded to a whole number and zero-padded as paddedNumber does; the
// filler instead when wholeNumber refuses the value.
TOLVEX_EXPORT QString paddedWhole(double value, int width, Halves halves, const QString& filler);

// Garmin altitude: metres (single) times 3.28 to whole feet, at least 4
// digits; "99999" for the protocol's "not valid" (1.0e25) and for any value
// that is not finite.
TOLVEX_EXPORT QString garminAltitude(float metres);
// Altitude in feet from metres divided by 0.3048, at least 5 digits, or "99999".
TOLVEX_EXPORT QString feetAltitude(double metres);

struct TrkFields {
    QString latitude;
    QString longitude;
    QString date;  // yyyy-MM-dd
    QString time;  // HH:mm:ss
    QString altitude = AltitudeFiller;
    QString speed = SpeedFiller;
    QString course = CourseFiller;
    QString ninth = NinthFiller;
};

TOLVEX_EXPORT QString buildTrkRow(const TrkFields& f);
// Row of a point at a UTC instant (date and time fields from it).
TOLVEX_EXPORT QString buildTrkRow(double lat, double lon, const QDateTime& when, const QString& altitude,
                                  const QString& speed = QStringLiteral("9999"),
                                  const QString& course = QStringLiteral("999"),
                                  const QString& ninth = QStringLiteral("9999"));

} // namespace tolvex
