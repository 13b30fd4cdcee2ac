#include "navigation/CoordinateEntry.h"
#include "common/Locale.h"
#include "common/VbNumber.h"

#include <cmath>

namespace orvane {

namespace {

QString plain(double x)
{
    QString s = QString::number(x, 'g', 15);
    s.replace(QLatin1Char('.'), decimalSeparator());
    return s;
}

constexpr int StyleExclamation = 48;

} // namespace

PositionParts splitPosition(double value, CoordFormat format, bool latitude)
{
    PositionParts p;
    p.letter = latitude ? (value >= 0 ? QStringLiteral("N") : QStringLiteral("S"))
                        : (value >= 0 ? QStringLiteral("W") : QStringLiteral("E"));
    const double v = std::fabs(value);
    double deg = Fix(v);
    const double minutes = (v - deg) * 60.0;
    double wholeMin = Fix(minutes);
    const double seconds = (minutes - wholeMin) * 60.0;
    switch (format) {
    case CoordFormat::Degrees:
        p.degrees = plain(roundHalfEven(v, 6));
        break;
    case CoordFormat::DegMin: {
        double min = roundHalfEven(minutes, 4);
        if (min >= 60) {
            min -= 60;
            deg += 1;
        }
        p.degrees = plain(deg);
        p.minutes = plain(min);
        break;
    }
    case CoordFormat::DegMinSec: {
        double sec = roundHalfEven(seconds, 4);
        if (sec >= 60) {
            sec -= 60;
            wholeMin += 1;
        }
        if (wholeMin >= 60) {
            wholeMin -= 60;
            deg += 1;
        }
        p.degrees = plain(deg);
        p.minutes = plain(wholeMin);
        p.seconds = plain(sec);
        break;
    }
    }
    return p;
}

double combinePosition(double degrees, double minutes, double seconds, const QString& letter, bool latitude)
{
    const double v = degrees + minutes / 60.0 + seconds / 3600.0;
    // A letter left in lower case, or with blanks around it, reads as typed in capitals.
    const bool negate = letter.trimmed().toUpper() == (latitude ? QLatin1String("S") : QLatin1String("E"));
    return negate ? -v : v;
}

std::optional<EntryRefusal> checkPositionBoxes(const PositionBoxes& b, const CoordinateLimits& limits)
{
    const bool showMin = b.format != CoordFormat::Degrees;
    const bool showSec = b.format == CoordFormat::DegMinSec;
    struct Check {
        const QString& text;
        bool checked;
        double limit;
        bool inclusive; // the limit itself is refused
        const QString& message;
        int box;
    };
    const Check checks[] = {
        {b.latDeg, true, limits.maxLatDegrees, limits.degreesLimitRefused, limits.latDegreesText, 1},
        {b.latMin, showMin, 60, true, limits.minutesText, 2},
        {b.latSec, showSec, 60, true, limits.secondsText, 3},
        {b.lonDeg, true, limits.maxLonDegrees, limits.degreesLimitRefused, limits.lonDegreesText, 5},
        {b.lonMin, showMin, 60, true, limits.minutesText, 6},
        {b.lonSec, showSec, 60, true, limits.secondsText, 7},
    };
    for (const Check& c : checks) {
        if (!c.checked)
            continue;
        const double v = plainValue(c.text);
        const bool tooBig = c.inclusive ? v >= c.limit : v > c.limit;
        if (!isNumeric(c.text) || c.text.contains(QLatin1Char('-')) || tooBig)
            return EntryRefusal{c.message, StyleExclamation, c.box};
    }
    return std::nullopt;
}

std::pair<double, double> positionFromBoxes(const PositionBoxes& b, const QString& latLetter, const QString& lonLetter)
{
    auto value = [](const QString& t, bool used) { return used ? CDbl(t) : 0.0; };
    const bool min = b.format != CoordFormat::Degrees;
    const bool sec = b.format == CoordFormat::DegMinSec;
    return {combinePosition(CDbl(b.latDeg), value(b.latMin, min), value(b.latSec, sec), latLetter, true),
            combinePosition(CDbl(b.lonDeg), value(b.lonMin, min), value(b.lonSec, sec), lonLetter, false)};
}

} // namespace orvane
