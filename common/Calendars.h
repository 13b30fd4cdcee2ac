#pragma once
// The calendars people count their years in besides the Gregorian one, by
// territory, as the Unicode CLDR data tells them (read through ICU, the
// library Qt's own locale support is built on): the Solar Hijri calendar in
// Iran and Afghanistan, the Buddhist era in Thailand, the Ethiopian
// calendar in Ethiopia, the Hebrew one in Israel, the Japanese eras in
// Japan, and so on. A date box asks for four digits where two may name a
// year of either calendar.
//
//   if (const auto c = yearCalendarOf(QLocale::Ethiopia))
//       QDate day = fromYearCalendar(*c, 2031, 9, 15, clockToday()); // 2039-05-23
#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace orvane {

struct YearCalendar {
    QString key;  // the CLDR name: "persian", "buddhist", "ethiopic"
    QString name; // as a sentence names it: "Solar Hijri", "Buddhist", "Ethiopian"
};

// The first calendar in the territory's CLDR preference that is not the
// Gregorian one and numbers its years (the Chinese and Korean cycles of
// sixty do not); nothing where the territory has none.
std::optional<YearCalendar> yearCalendarOf(QLocale::Territory territory);

// The year of the calendar in which `day` lies (in its era, for the
// Japanese one).
int yearInCalendar(const YearCalendar& calendar, const QDate& day);

// The Gregorian day of a year, month (1 for the calendar's first) and day of
// the calendar, the year counted in the era `today` lies in; an invalid date
// where the calendar has no such day.
QDate fromYearCalendar(const YearCalendar& calendar, int year, int month, int day, const QDate& today);

} // namespace orvane
