#pragma once
// The text of one track point as every logger family hands it to the host:
// nine fields joined by ", ".

#include "tolvex/Export.h"

#include <QDateTime>
#include <QString>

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
// Garmin altitude: metres (single) times 3.28 to whole feet, at least 4 digits.
TOLVEX_EXPORT QString garminAltitude(float metres);
// Altitude in feet from metres divided by 0.3048, at least 5 digits.
TOLVEX_EXPORT QString feetAltitude(double metres);

struct TrkFields {
    QString latitude;
    QString longitude;
    QString date;  // yyyy-MM-dd
    QString time;  // HH:mm:ss
    QString altitude = QStringLiteral("99999");
    QString speed = QStringLiteral("9999");
    QString course = QStringLiteral("999");
    QString ninth = QStringLiteral("9999");
};

TOLVEX_EXPORT QString buildTrkRow(const TrkFields& f);
// Row of a point at a UTC instant (date and time fields from it).
TOLVEX_EXPORT QString buildTrkRow(double lat, double lon, const QDateTime& when, const QString& altitude,
                                  const QString& speed = QStringLiteral("9999"),
                                  const QString& course = QStringLiteral("999"),
                                  const QString& ninth = QStringLiteral("9999"));

} // namespace tolvex
