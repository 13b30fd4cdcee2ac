/*
 * Checks typed time constants and wind values, checks stored take-off and finish-point times, and
 * decides whether a route may still change. The wind and time-constant text checks parse with
 * localeNumber and pass the number to a value check that can also be called directly, so typed and
 * stored values meet the same limits. For the checks, an empty optional means accepted. No state
 * is kept between calls.
 */
#include "navtests/NavTestEntries.h"
#include "common/DateText.h"
#include "common/OleDate.h"
#include "common/VbNumber.h"
#include <QTimeZone>

#include <cmath>

namespace orvane {

namespace {

struct Range {
    double low, high;
    const char* text;
};

} // namespace

// Unreadable text gives 0.0, which the caller can't tell from a typed zero offset.
double utcOffsetOfBox(const QString& text)
{
    bool ok = false;
    const double v = localeNumber(text, &ok);
    return ok ? v : 0.0;
}

std::optional<QString> timeConstantRefusal(int box, double v)
{
    const struct {
        int box;
        Range r;
    } checks[] = {
        {0, {1, 40, "1 and 40 minutes!"}}, {1, {1, 40, "1 and 40 minutes!"}}, {2, {5, 45, "5 and 45 minutes!"}},
        {3, {1, 20, "1 and 20 minutes!"}}, {4, {2, 10, "2 and 10 minutes!"}}, {6, {-12, 14, "-12 and 12 hours!"}},
    };
    // The negated comparisons also refuse NaN, which v < low || v > high would let through. Bounds
    // are inclusive: box 0 takes 40 and refuses 40.5. Box 5 has no entry and passes.
    for (const auto& c : checks)
        if (c.box == box && (!(v >= c.r.low) || !(v <= c.r.high)))
            return QStringLiteral("Select a value between\n") + QLatin1String(c.r.text);
    return std::nullopt;
}

std::optional<TimeConstantRefusal> checkTimeConstants(const QStringList& boxes)
{
    // The boxes' captions, by box index.
    static const char* const names[] = {"Time to SP",       "Time for Homerun",          "Time For Aircraft Reuse",
                                        "Time Diff Between Starts", "Min Calc. Time Diff at FP", "Leap Seconds",
                                        "Local Time Offset", "Time to LG"};
    // Time to LG as well: the window shows it (0 where none is stored) and
    // stores it where the route has a landing gate.
    for (int i = 0; i <= 7 && i < boxes.size(); ++i)
        if (!isNumeric(boxes[i]))
            return TimeConstantRefusal{
                i, localeNumberRefusal(QLatin1String(names[i]), boxes[i], QStringLiteral("Enter a Numeric Value!"))};
    // Runs only once the boxes are known to be numeric, so text in box 7 is reported before a
    // range error in box 0.
    for (int box = 0; box <= 6 && box < boxes.size(); ++box)
        // The value the window stores (CDbl): the check reads that one.
        if (const auto refusal = timeConstantRefusal(box, localeNumber(boxes[box], nullptr)))
            return TimeConstantRefusal{box, *refusal};
    return std::nullopt;
}

std::optional<QString> windDirectionRefusal(double v)
{
    if (!(v >= 0) || !(v <= 360))
        return QStringLiteral("Set Wind Direction\nbetween 5 and 360 degrees!");
    return std::nullopt;
}

std::optional<QString> storedStartTimeRefusal(const QString& what, double days)
{
    // Beyond ten million days (27 000 years) no date is read at all.
    const QDate d = std::isfinite(days) && std::fabs(days) < 1e7 ? oleToDate(days) : QDate();
    const qint64 day = d.isValid() ? oleBaseDate().daysTo(d) : -1;
    // Days 0 and 1 are 1899-12-30 and 1899-12-31, before the years dateBoxYear is meant for, so
    // they are accepted separately.
    if (d.isValid() && ((day >= 0 && day <= 1) || dateBoxYear(d.year())))
        return std::nullopt;
    return what + QStringLiteral(": no time of day and no date of the years from 1900 to 100 years ahead.");
}

std::optional<QString> windSpeedRefusal(double v)
{
    if (!(v >= 0) || !(v <= 30))
        return QStringLiteral("Set Wind Speed\nbetween 0 and 30 kt!");
    return std::nullopt;
}

std::optional<QString> checkWindDirection(const QString& text)
{
    bool ok = false;
    const double v = localeNumber(text, &ok);
    // -1 is out of range, so the dereferenced optional holds the range message.
    return ok ? windDirectionRefusal(v)
              : localeNumberRefusal(QStringLiteral("Wind Direction"), text, *windDirectionRefusal(-1));
}

std::optional<QString> checkWindSpeed(const QString& text)
{
    bool ok = false;
    const double v = localeNumber(text, &ok);
    return ok ? windSpeedRefusal(v) : localeNumberRefusal(QStringLiteral("Wind Speed"), text, *windSpeedRefusal(-1));
}

RouteGuard routeChangeGuard(const QDateTime& now, const QDate& date, const QTime& firstToT)
{
    // Wall clocks, as the user reads them.
    const QDateTime first(date, firstToT, QTimeZone::utc());
    // Both clocks are labelled UTC so that no daylight-saving change distorts the difference. For
    // a 12:00 take-off, 10:00 gives Allowed, 10:01 Ask and 12:00 Refused.
    const QDateTime clock(now.date(), now.time(), QTimeZone::utc());
    const qint64 ahead = clock.msecsTo(first);
    if (ahead <= 0)
        return RouteGuard::Refused;
    if (ahead < qint64(2) * 3600 * 1000)
        return RouteGuard::Ask;
    return RouteGuard::Allowed;
}

} // namespace orvane
