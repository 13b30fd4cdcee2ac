#pragma once
// Dates as users type them and read them: the one reader that decides what a
// date text is, the short form dates are shown in, and the program's clock
// for "today" (which tests fix).
//
//   if (auto d = readDateText(txt->text())) store(*d);   // yyyy-mm-dd or the short date form
//   txt->setText(shortDateText(d));                      // the user's short date form
//   box->setText(editDateText(d));                       // the same with a four-digit year
//   int days = clockToday().daysTo(d);

#include <QDate>
#include <QString>

#include <optional>

namespace orvane {

// A date text is yyyy-mm-dd or the user's short date form (common/Locale.h),
// with its year in two or four digits, blanks around it allowed, and names a
// real calendar day. A two-digit year reads as 1930-2029. Anything else gives
// no date.
std::optional<QDate> readDateText(const QString& text);
inline bool isDateText(const QString& text) { return readDateText(text).has_value(); }

// A date in the user's short date form.
QString shortDateText(const QDate& date);

// The short date form with the year in four digits, the locale's order and
// separators kept ("dd.MM.yy" gives "dd.MM.yyyy"): the form a date is shown
// in for editing, so that reading the box back gives the same date in every
// century.
QString editDateFormat();
QString editDateText(const QDate& date);

// Today's date as the program reads it: the system date, unless a test has
// fixed it with setClockToday (an invalid date returns to the system date).
QDate clockToday();
void setClockToday(const QDate& today);

} // namespace orvane
