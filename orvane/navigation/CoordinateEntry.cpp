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
// The boxes take either mark as the decimal sign; a text of two readings
// has none here, and the check names both.
std::optional<double> boxNumber(const QString& text)
{
    return eitherMarkNumber(text).value;
}

// The name of a position box (1-3 latitude, 5-7 longitude) in a sentence.
QString positionBoxName(int box)
{
    static const char* const parts[] = {"degrees", "minutes", "seconds"};
    return QStringLiteral("%1 %2").arg(box < 4 ? QStringLiteral("Latitude") : QStringLiteral("Longitude"),
                                       QLatin1String(parts[(box - 1) % 4]));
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
    // A longitude of 0 has no hemisphere: it shows "E", the letter a new
    // point starts with (and what "E 0" typed reads back as), as a latitude
    // of 0 shows "N".
    p.letter = latitude ? (value >= 0 ? QStringLiteral("N") : QStringLiteral("S"))
                        : (value > 0 ? QStringLiteral("W") : QStringLiteral("E"));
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
        if (const EitherMarkNumber r = eitherMarkNumber(c.text); r.twoReadings())
            return EntryRefusal{twoReadingsRefusal(positionBoxName(c.box), c.text, r), StyleExclamation, c.box};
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
    const auto [lat, lon] = positionFromBoxes(b, QStringLiteral("N"), QStringLiteral("W"));
    if (const auto refusal = positionRefusal(lat, lon, limits))
        return refusal->entry;
    return std::nullopt;
}

CoordinateLimits CoordinateLimits::ofTable(const QString& table)
{
    if (table.compare(QLatin1String("SecretCp"), Qt::CaseInsensitive) == 0
        || table.compare(QLatin1String("DepArr"), Qt::CaseInsensitive) == 0)
        return target();
    return waypoint();
}

Error PositionRefusal::error(const QString& point) const
{
    const QString text =
        point.isEmpty() ? sentence.left(1).toUpper() + sentence.mid(1) : point + QStringLiteral(": ") + sentence;
    return Error(err::DatabaseError, text + QLatin1Char('.'), ErrorKind::OtherConstraint);
}

void checkStoredPosition(double lat, double lonWest, const QString& table, const QString& point)
{
    if (const auto refusal = positionRefusal(lat, lonWest, CoordinateLimits::ofTable(table)))
        throw refusal->error(point);
}

std::optional<PositionRefusal> positionRefusal(double lat, double lon, const CoordinateLimits& limits)
{
    struct Coordinate {
        double value;
        double limit;
        const QString& message;
        int box;
        const char* name;
        QLatin1String positive, negative;
    };
    const Coordinate coordinates[] = {
        {lat, limits.maxLatDegrees, limits.latDegreesText, 1, "latitude", QLatin1String("N"), QLatin1String("S")},
        {lon, limits.maxLonDegrees, limits.lonDegreesText, 5, "longitude", QLatin1String("W"), QLatin1String("E")},
    };
    for (const Coordinate& c : coordinates) {
        const QString name = QLatin1String(c.name);
        const EntryRefusal entry{c.message, StyleExclamation, c.box};
        if (!std::isfinite(c.value))
            return PositionRefusal{entry, QStringLiteral("the %1 is no number").arg(name)};
        // The degree box's rule on the value's whole degrees.
        const double degrees = Fix(std::fabs(c.value));
        if (limits.degreesLimitRefused ? degrees < c.limit : degrees <= c.limit)
            continue;
        const QString shown = CStr(std::fabs(c.value)) + QChar(0x00B0) + QLatin1Char(' ')
                              + (c.value < 0 ? c.negative : c.positive);
        return PositionRefusal{entry, QStringLiteral("the %1 %2 is %3 %4%5")
                                          .arg(name, shown,
                                               limits.degreesLimitRefused ? QStringLiteral("not below")
                                                                          : QStringLiteral("beyond"),
                                               CStr(c.limit), QChar(0x00B0))};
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
