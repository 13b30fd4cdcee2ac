/*
 * Turns the values of one track point into the fixed-width text fields of a row and joins them.
 * Positions go through positionText; altitudes are rounded by wholeNumber and padded by
 * paddedNumber, with a filler for values that do not fit. The functions share no state.
 */
#include "tolvex/TrkRow.h"

#include "common/VbFormat.h"

#include <cmath>

namespace tolvex {

QString pointFormat(double value, const char* pattern)
{
    return orvane::vbFormatPoint(value, QLatin1String(pattern));
}

// For 59.20575 north the whole degrees are 59 and the rest times 60 is 12.345, giving
// "N5912.34500". The last two zeros are fixed text, not measured digits.
QString positionText(double value, QChar positive, QChar negative, const char* degreePattern, bool zeroIsPositive)
{
    const double magnitude = std::fabs(value);
    const double degrees = std::floor(magnitude);
    const double minutes = (magnitude - degrees) * 60.0;
    const bool isPositive = value > 0 || (zeroIsPositive && value == 0);
    return QString(isPositive ? positive : negative) + pointFormat(degrees, degreePattern) + pointFormat(minutes, "00.000")
           + QStringLiteral("00");
}

QString latitudeText(double degrees) { return positionText(degrees, u'N', u'S', "00", false); }

QString longitudeText(double degrees) { return positionText(degrees, u'E', u'W', "000", false); }

// The sign is not counted in the width: -5 with width 4 gives "-0005". Longer numbers are not cut.
QString paddedNumber(long long value, int width)
{
    // The magnitude as unsigned, so the most negative number has one too.
    const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    const QString digits = QString::number(magnitude).rightJustified(width, u'0');
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

std::optional<long long> wholeNumber(double value, Halves halves)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // 2.5 becomes 2 with ToEven and 3 with AwayFromZero. nearbyint follows the thread's rounding
    // mode, which is to even by default.
    const double rounded = halves == Halves::ToEven ? std::nearbyint(value) : std::round(value);
    // Every double in [-2^63, 2^63) converts to a long long.
    const double limit = std::ldexp(1.0, 63);
    // Checked before the cast, which is undefined outside the range. 2^63 itself is already too
    // large.
    if (rounded < -limit || rounded >= limit)
        return std::nullopt;
    return static_cast<long long>(rounded);
}

QString paddedWhole(double value, int width, Halves halves, const QString& filler)
{
    const std::optional<long long> whole = wholeNumber(value, halves);
    return whole ? paddedNumber(*whole, width) : filler;
}

QString garminAltitude(float metres)
{
    // The "not valid" value needs no test of its own: multiplied it is still far beyond 2^63, so
    // paddedWhole returns the filler. 100 metres gives "0328".
    const float feet = metres * 3.28f;
    return paddedWhole(double(feet), 4, Halves::AwayFromZero, AltitudeFiller);
}

QString feetAltitude(double metres) { return paddedWhole(metres / 0.3048, 5, Halves::AwayFromZero, AltitudeFiller); }

QString buildTrkRow(const TrkFields& f)
{
    const QString sep = QStringLiteral(", ");
    return QStringLiteral("T") + sep + f.latitude + sep + f.longitude + sep + f.date + sep + f.time + sep
           + f.altitude + sep + f.speed + sep + f.course + sep + f.ninth;
}

// Date and time are taken from when as it stands, without conversion, so it must already be UTC.
QString buildTrkRow(double lat, double lon, const QDateTime& when, const QString& altitude,
                    const QString& speed, const QString& course, const QString& ninth)
{
    TrkFields f;
    f.latitude = latitudeText(lat);
    f.longitude = longitudeText(lon);
    f.date = when.toString(QStringLiteral("yyyy-MM-dd"));
    f.time = when.toString(QStringLiteral("HH:mm:ss"));
    f.altitude = altitude;
    f.speed = speed;
    f.course = course;
    f.ninth = ninth;
    return buildTrkRow(f);
}

} // namespace tolvex
