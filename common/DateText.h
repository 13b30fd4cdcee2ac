#pragma once
// Dates and times as users type them and read them: the one reader that
// decides what a date text is, the one way every window, grid, caption and
// page shows a date or a time of day, and the program's clock for "today"
// (which tests fix).
//
//   if (auto d = readDateText(txt->text())) store(*d);   // what a person of the locale types
//   else MsgBox(dateRefusal("Medical expiry date", txt->text()));  // names the box and the forms it reads
//   box->setText(shownDate(d));                          // "30/6/2031", "6/30/2031", "٣٠/٦/٢٠٣١"
//   cell->setText(shownTime(t));                         // "09:30:00", "9:30:00 AM", "٩:٣٠:٠٠ ص"
//   int days = clockToday().daysTo(d);

#include <QDate>
#include <QString>

#include <optional>

namespace orvane {

// A date text as a person of the user's locale types it, naming a real
// calendar day:
// - yyyy-mm-dd, or any three numbers with a four-digit year first (y m d);
// - else day, month and year in the order of the user's short date form,
//   the year in two or four digits, day and month in one or two; two digits
//   are the year ending so that lies nearest to the present, from 50 years
//   back to 49 ahead ("31" is 2031 and "76" 1976 in 2026), none where the
//   user's country counts its years in another calendar as well
//   (yearCalendarOf: two digits may be a year of either);
// parted by "/", "." or "-" or the locale's own separator, in Latin digits
// or any script's (the locale's own "٣٠/٠٦/٢٠٣١"), with or without the
// direction marks some locales put in (U+200E, U+200F, U+061C) and blanks
// around the parts. The user's short date form itself reads too (month
// names). The year lies from 1900 to 100 years ahead of the present: a
// date of another calendar ("۱۴۱۰/۴/۹", Solar Hijri) is no date of these
// boxes. Anything else gives no date.
std::optional<QDate> readDateText(const QString& text);
// Whether a day lies in the years the date boxes take: 1900 to 100 years
// ahead of the present. The rule of a stored date that came in by another door.
bool inDateBoxYears(const QDate& date);
inline bool isDateText(const QString& text) { return readDateText(text).has_value(); }
// Whether a year is one the date boxes take (1900 to 100 years ahead): a
// date stored or copied from another file is held to it too.
bool dateBoxYear(int year);

// The message a date box gives for a text readDateText does not read: it
// names the box and shows the forms it reads, 30 June 2031 in the user's
// own order and year first ("Medical expiry date: enter the date as
// 30/6/2031 or 2031-06-30.").
QString dateEntryHint(const QString& boxName);
// The message for a text readDateText does not read: dateEntryHint, or
// where its numbers name no day, why ("2027 has no 29 February"); where a
// two-digit year may be one of the country's own calendar, both readings
// in the Gregorian calendar; where the text names a day of a year outside the years it takes, a
// sentence that says so and shows the forms in the Gregorian calendar; where
// the user's country counts its years in another calendar as well
// (common/Calendars.h: the Solar Hijri one of Iran and Afghanistan, the
// Buddhist era of Thailand, the Ethiopian calendar of Ethiopia...) and the text
// names a day of it, the sentence shows that day in the Gregorian calendar.
QString dateRefusal(const QString& boxName, const QString& text);

// How a date and a time of day are shown, in every window, grid, caption and
// page: the user's locale writes them (its digits, order, separators and
// clock), a date always with a four-digit year ("dd.MM.yy" gives
// "dd.MM.yyyy"), a time without its time zone. The direction marks of the
// locale's forms are left out (every text sits in a left-to-right line); a
// text that holds right-to-left letters ("٩:٣٠:٠٠ ص") is set off as one
// unit by the Unicode isolates U+2068 ... U+2069, so the text around it keeps
// its place. Every form shown reads back through readDateText and the
// start list's readGridTime.
QString shownDateFormat();
QString shownDate(const QDate& date);
QString shownTime(const QTime& time);                 // with seconds
QString shownTimeWithoutSeconds(const QTime& time);   // hours and minutes (page footers)
QString shownDateTime(const QDateTime& when);         // the date, a blank, the time with seconds

// The order of the day, month and year in a Qt date pattern, quoted text
// and weekday names left out: "dMy", "Mdy" or "yMd"; empty when one of them
// is missing.
QString dateFieldOrder(const QString& qtPattern);

// A text without the direction marks and isolates (U+061C, U+200E, U+200F,
// U+202A-U+202E, U+2066-U+2069), so that it reads as it was typed.
QString withoutDirectionMarks(const QString& text);

// Today's date as the program reads it: the system date, unless a test has
// fixed it with setClockToday (an invalid date returns to the system date).
QDate clockToday();
void setClockToday(const QDate& today);

} // namespace orvane
