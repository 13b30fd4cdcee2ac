#include "navigation/CoordinateEntry.h"
#include "common/Locale.h"
#include "common/Error.h"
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
constexpr int StyleCritical = 16;

// A box's number: its check and the position read it through this alone.
std::optional<double> boxNumber(const QString& text)
{
    bool ok = false;
    const double v = localeNumber(text, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

double usedBox(const QString& text, bool used)
{
    if (!used)
        return 0.0;
    const auto v = boxNumber(text);
    if (!v)
        throw Error(err::TypeMismatch);
    return *v;
}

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
        const auto v = boxNumber(c.text);
        // An empty box asks for its value; letters are no number, in the
        // route windows' own words for one.
        if (!v && !c.text.trimmed().isEmpty())
            return EntryRefusal{QStringLiteral("Input a numeric value!"), StyleCritical, c.box};
        if (!v)
            return EntryRefusal{c.message, StyleExclamation, c.box};
        // The sign is the value's, whatever character made it ("-", "−" or
        // the locale's own with its marks); "-0" is refused as typed too.
        const bool tooBig = c.inclusive ? *v >= c.limit : *v > c.limit;
        if (std::signbit(*v) || tooBig)
            return EntryRefusal{c.message, StyleExclamation, c.box};
    }
    return std::nullopt;
}

std::pair<double, double> positionFromBoxes(const PositionBoxes& b, const QString& latLetter, const QString& lonLetter)
{
    const bool min = b.format != CoordFormat::Degrees;
    const bool sec = b.format == CoordFormat::DegMinSec;
    return {combinePosition(usedBox(b.latDeg, true), usedBox(b.latMin, min), usedBox(b.latSec, sec), latLetter, true),
            combinePosition(usedBox(b.lonDeg, true), usedBox(b.lonMin, min), usedBox(b.lonSec, sec), lonLetter, false)};
}

} // namespace orvane
