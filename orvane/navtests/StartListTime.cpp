#include "navtests/StartListTime.h"
#include "common/VbFormat.h"
#include <cmath>

namespace orvane {

namespace {
bool isAsciiDigit(QChar c)
{
    return c >= QChar('0') && c <= QChar('9');
}
} // namespace

qint64 daysToMs(double days)
{
    return std::llround(days * double(MsPerDay));
}

double msToDays(qint64 ms)
{
    return double(ms) / double(MsPerDay);
}

std::optional<qint64> storedMs(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return daysToMs(d);
}

bool isSetTime(const std::optional<qint64>& ms)
{
    return ms.has_value() && *ms != 0;
}

qint64 timeOfDayToSecond(qint64 ms)
{
    // Half a second rounds up, below 0 (a cleared time shifted back) too.
    const qint64 shifted = ms + 500;
    const qint64 seconds = shifted / 1000 - (shifted % 1000 < 0 ? 1 : 0);
    return (((seconds % 86400) + 86400) % 86400) * 1000;
}

QString hhmmss(qint64 ms)
{
    const qint64 s = timeOfDayToSecond(ms) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QChar('0'))
        .arg(s / 60 % 60, 2, 10, QChar('0'))
        .arg(s % 60, 2, 10, QChar('0'));
}

QString defaultTimeText(qint64 ms)
{
    return defaultDateTimeText(msToDays(ms));
}

std::optional<qint64> parseMaskedTime(const QString& text, QChar separator)
{
    const QStringList parts = text.split(separator);
    if (parts.size() != 3)
        return std::nullopt;
    int v[3] = {0, 0, 0};
    const int limit[3] = {23, 59, 59};
    for (int i = 0; i < 3; ++i) {
        const QString& p = parts[i];
        if (p.size() != 2 || !isAsciiDigit(p[0]) || !isAsciiDigit(p[1]))
            return std::nullopt;
        v[i] = p.toInt();
        if (v[i] > limit[i])
            return std::nullopt;
    }
    return (qint64(v[0]) * 3600 + v[1] * 60 + v[2]) * 1000;
}

} // namespace orvane
