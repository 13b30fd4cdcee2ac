#include "tolvex/TrkRow.h"

#include "common/VbFormat.h"

#include <cmath>

namespace tolvex {

QString pointFormat(double value, const char* pattern)
{
    QString text = orvane::vbFormat(value, QLatin1String(pattern));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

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

QString paddedNumber(long long value, int width)
{
    const QString digits = QString::number(value < 0 ? -value : value).rightJustified(width, u'0');
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

namespace {
long long roundAway(double x) { return static_cast<long long>(std::llround(x)); }
} // namespace

QString garminAltitude(float metres)
{
    const float feet = metres * 3.28f;
    return paddedNumber(roundAway(double(feet)), 4);
}

QString feetAltitude(double metres) { return paddedNumber(roundAway(metres / 0.3048), 5); }

QString buildTrkRow(const TrkFields& f)
{
    const QString sep = QStringLiteral(", ");
    return QStringLiteral("T") + sep + f.latitude + sep + f.longitude + sep + f.date + sep + f.time + sep
           + f.altitude + sep + f.speed + sep + f.course + sep + f.ninth;
}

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
