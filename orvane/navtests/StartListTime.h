#pragma once
// Start-list times as whole milliseconds of a day. The database holds
// Automation date-time values (days); every stored value is rounded to a
// millisecond when it is read, so the spacing the scheduling gives (a take-off
// exactly TimeDiffStart after the previous one) compares equal afterwards.
#include <QString>
#include <QVariant>
#include <optional>

namespace orvane {

constexpr qint64 MsPerDay = 86400000;
constexpr qint64 MsPerMinute = 60000;

// Days to whole milliseconds and back.
qint64 daysToMs(double days);
double msToDays(qint64 ms);
// A stored date-time field: empty for Null (or a text that is no number).
std::optional<qint64> storedMs(const QVariant& v);
// A stored time counts as set when it is neither Null nor the 0 that a
// clearing of times writes.
bool isSetTime(const std::optional<qint64>& ms);

// "hh:mm:ss": the time of day to the nearest second (half a second rounds up).
QString hhmmss(qint64 ms);
// The time of day to the nearest second as the milliseconds of that text
// ("hh:mm:ss" read back): what FPTime stores.
qint64 timeOfDayToSecond(qint64 ms);

// A start-list time as the grid shows it after every command (the filling,
// the scheduling, the minute shifts, the take-off time editor, a move): the
// time of day as shownTime writes it (common/DateText.h), a time past
// midnight its time of day alone, no date.
QString defaultTimeText(qint64 ms);

// A start-list time cell read back: the time as defaultTimeText writes it,
// with or without its direction marks and isolates, or "hh:mm:ss" as earlier
// versions wrote it (an earlier text with a date in front reads as its time
// of day). Empty for any other text.
std::optional<qint64> readGridTime(const QString& text);

// Reads a masked time text "hh:mm:ss" (or with "." between the parts):
// hours 00-23, minutes and seconds 00-59, exactly two digits each, in Latin
// digits or any script's ("٠٩.٣٠.٠٠", "۰۹:۳۰:۰۰", as a mask's digit place
// takes them). Empty when it does not read that way.
std::optional<qint64> parseMaskedTime(const QString& text, QChar separator);

} // namespace orvane
