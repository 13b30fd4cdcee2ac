#pragma once
// The entry checks of the time-constants and wind windows, and the route
// guard of the navigation-test window's route menu: texts in, the box to
// refuse (with its message) out.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvane {

struct TimeConstantRefusal {
    int box = 0;     // index of the refused box
    QString message; // the warning box's text
};

// The boxes txtTimeConst(0) .. (6) in index order, each read as the window
// stores it (the user's decimal sign and the locale's digits, CDbl); box 6
// (the UTC offset) takes -12 to 14 hours.
std::optional<TimeConstantRefusal> checkTimeConstants(const QStringList& boxes);
// The UTC offset box as a number (the user's decimal sign).
double utcOffsetOfBox(const QString& text);

// A wind direction (above 360 or below 0 refused) and speed (0 to 30), read
// as the wind window stores them (CDbl).
std::optional<QString> checkWindDirection(const QString& text);
std::optional<QString> checkWindSpeed(const QString& text);
// The same rules on a value as stored (a copy from another file checks them).
std::optional<QString> windDirectionRefusal(double degrees);
std::optional<QString> windSpeedRefusal(double knots);
// A take-off or finish-point time as stored (an Automation date-time, days
// since 1899-12-30): a time of day alone (day 0, the 0 a clearing of times
// writes, a time shifted past midnight into day 1 or back before 0) or a
// time on a date of the years the date boxes take. Anything else (not
// finite, -1e9) is no time the start list can use: refused naming `what`.
std::optional<QString> storedStartTimeRefusal(const QString& what, double days);
namespace starttimetext {
inline const QString TakeOff = QStringLiteral("Take-off time");
inline const QString FinishPoint = QStringLiteral("FP time");
inline const QString FirstTakeOff = QStringLiteral("First Takeoff Time");
} // namespace starttimetext
// The range of time-constant box `box` (0 .. 6, as checkTimeConstants) on a
// value as stored; boxes without a range (the leap seconds) pass.
std::optional<QString> timeConstantRefusal(int box, double value);

namespace routetext {
inline const QString AfterFirstTakeOff = QStringLiteral("Route can not be changed after first takeoff time");
inline const QString LessThanTwoHours = QStringLiteral(
    "It's less than 2 hours to first takeoff time!\nSome pilots may be preparing the flight plane.\nDo you want to continue?");
inline const QString NoRouteSelected = QStringLiteral("No route selected!");
inline const QString SelectRoute = QStringLiteral("Select route!");
} // namespace routetext

enum class RouteGuard { Allowed, Ask, Refused };
// Whether the route of a test may change now: refused at or after the first
// take-off (date + time as typed), asked when it is less than two hours ahead.
RouteGuard routeChangeGuard(const QDateTime& now, const QDate& date, const QTime& firstToT);

} // namespace orvane
