// Dates as people of a locale type them, and the one form dates and times
// are shown in.
#include "LocaleGuard.h"

#include "common/DateText.h"
#include "common/Calendars.h"
#include "common/VbFormat.h"

#include <gtest/gtest.h>

using namespace orvane;

namespace {

const QDate kExpiry(2031, 6, 30);

QLocale egypt() { return QLocale(QLocale::Arabic, QLocale::Egypt); }
QLocale iran() { return QLocale(QLocale::Persian, QLocale::Iran); }
QLocale germany() { return QLocale(QLocale::German, QLocale::Germany); }
QLocale japan() { return QLocale(QLocale::Japanese, QLocale::Japan); }

QString shownDateIn(const QLocale& l, const QDate& d)
{
    LocaleGuard guard(l);
    return shownDate(d);
}

} // namespace

TEST(DateText, ReadsWhatAPersonOfTheLocaleTypes)
{
    const struct {
        QLocale locale;
        const char* typed;
    } cases[] = {
        // Day first, the locale's own digits and marks, or Latin digits and any separator.
        {egypt(), "30/06/2031"},
        {egypt(), "٣٠/٠٦/٢٠٣١"},
        {egypt(), "٣٠\u200f/٦\u200f/٢٠٣١"},
        {egypt(), "\u200f30\u200f/6\u200f/2031\u061c"},
        {egypt(), "30.6.2031"},
        {egypt(), "30-06-2031"},
        {egypt(), " 2031/6/30 "},
        {egypt(), "2031-06-30"},
        // Year first in the locale's digits; its own form too.
        {iran(), "۲۰۳۱/۶/۳۰"},
        {iran(), "2031/06/30"},
        {iran(), "2031.6.30"},
        {germany(), "30.6.2031"},
        {germany(), "30. 06. 2031"},
        {germany(), "30/06/2031"},
        {germany(), "30-6-2031"},
        {pointLocale(), "6/30/2031"},
        {pointLocale(), "06.30.2031"},
        {pointLocale(), "2031/06/30"},
        {japan(), "2031/06/30"},
        {japan(), "2031/6/30"},
        {japan(), "2031.6.30"},
        {commaLocale(), "2031-06-30"},
        {commaLocale(), "2031/6/30"},
        // What an input method gives in full-width mode.
        {japan(), "２０３１／０６／３０"},
        {japan(), "２０３１－０６－３０"},
        {japan(), "２０３１．６．３０"},
        {germany(), "３０．０６．２０３１"},
        {pointLocale(), "６／３０／２０３１"},
    };
    for (const auto& c : cases) {
        LocaleGuard guard(c.locale);
        EXPECT_EQ(readDateText(QString::fromUtf8(c.typed)), std::optional<QDate>(kExpiry))
            << c.locale.name().toStdString() << " " << c.typed;
    }
}

namespace {
// Fixes the program's today for one test.
struct TodayGuard {
    explicit TodayGuard(const QDate& d) { setClockToday(d); }
    ~TodayGuard() { setClockToday(QDate()); }
};
} // namespace

// A two-digit year is the year ending so that lies nearest to the present,
// from 50 years back to 49 ahead: in December 2026 an expiry "30.6.31" is
// 2031, never 1931; "75" is 2075 and "76" 1976. The window moves with the
// present.
TEST(DateText, TwoDigitYearsAreReadAroundThePresent)
{
    const struct {
        QDate today;
        QLocale locale;
        const char* typed;
        QDate date;
    } cases[] = {
        // Arabic of no one country: the Arabic-Indic digits, and no calendar
        // besides the Gregorian one (Egypt's Coptic and Islamic ones ask).
        {QDate(2026, 12, 17), QLocale(QLocale::Arabic, QLocale::World), "٣٠/٠٦/٢٩", QDate(2029, 6, 30)},
        {QDate(2026, 12, 17), QLocale(QLocale::Arabic, QLocale::World), "30.6.31", QDate(2031, 6, 30)},
        {QDate(2026, 12, 17), QLocale(QLocale::English, QLocale::UnitedKingdom), "30/06/31", QDate(2031, 6, 30)},
        {QDate(2026, 12, 17), germany(), "30.06.75", QDate(2075, 6, 30)},
        {QDate(2026, 12, 17), germany(), "30.06.76", QDate(1976, 6, 30)},
        {QDate(2026, 12, 17), pointLocale(), "12.31.99", QDate(1999, 12, 31)},
        {QDate(2026, 12, 17), pointLocale(), "6/30/00", QDate(2000, 6, 30)},
        // Year first (Japan's eras ask).
        {QDate(2026, 12, 17), QLocale(QLocale::Chinese, QLocale::China), "31/6/30", QDate(2031, 6, 30)},
        {QDate(2060, 1, 1), germany(), "30.06.99", QDate(2099, 6, 30)},
        {QDate(2060, 1, 1), germany(), "30.06.09", QDate(2109, 6, 30)},
        {QDate(2060, 1, 1), germany(), "30.06.10", QDate(2010, 6, 30)},
    };
    for (const auto& c : cases) {
        TodayGuard today(c.today);
        LocaleGuard guard(c.locale);
        EXPECT_EQ(readDateText(QString::fromUtf8(c.typed)), std::optional<QDate>(c.date))
            << c.locale.name().toStdString() << " " << c.typed;
    }
}

// A date of another calendar, or any year before 1900 or more than 100
// years ahead, is no date of a box: it is refused in a sentence that names
// the box, says why and shows the Gregorian form; where the user's country
// counts its years in the Solar Hijri calendar or the Buddhist era, the
// sentence shows the day typed in the Gregorian calendar.
TEST(DateText, YearsOfAnotherCalendarAreRefusedShowingTheGregorianForm)
{
    TodayGuard today(QDate(2026, 12, 17));
    const QLocale thailand(QLocale::Thai, QLocale::Thailand);
    const QLocale afghanistan(QLocale::Pashto, QLocale::Afghanistan);
    const struct {
        QLocale locale;
        const char* typed;
        QString refusal;
    } cases[] = {
        {iran(), "۱۴۱۰/۴/۹",
         "Medical expiry date: \"۱۴۱۰/۴/۹\" lies before 1900 in the Gregorian calendar, the calendar dates are entered "
         "in; as a date of the Solar Hijri calendar it is " + shownDateIn(iran(), QDate(2031, 6, 30))
             + " in the Gregorian one: enter the date as " + shownDateIn(iran(), QDate(2031, 6, 30)) + " or 2031-06-30."},
        {afghanistan, "1410/4/9",
         "Medical expiry date: \"1410/4/9\" lies before 1900 in the Gregorian calendar, the calendar dates are entered "
         "in; as a date of the Solar Hijri calendar it is " + shownDateIn(afghanistan, QDate(2031, 6, 30))
             + " in the Gregorian one: enter the date as " + shownDateIn(afghanistan, QDate(2031, 6, 30)) + " or 2031-06-30."},
        {thailand, "30/6/2574",
         "Medical expiry date: \"30/6/2574\" lies more than 100 years ahead in the Gregorian calendar, the calendar "
         "dates are entered in; as a date of the Buddhist calendar it is " + shownDateIn(thailand, QDate(2031, 6, 30))
             + " in the Gregorian one: enter the date as " + shownDateIn(thailand, QDate(2031, 6, 30)) + " or 2031-06-30."},
        {germany(), "9.4.1410",
         "Medical expiry date: \"9.4.1410\" lies before 1900 in the Gregorian calendar, the calendar dates are entered "
         "in: enter the date as 30.06.2031 or 2031-06-30."},
        {egypt(), "1410/4/9",
         "Medical expiry date: \"1410/4/9\" lies before 1900 in the Gregorian calendar, the calendar dates are entered "
         "in: enter the date as " + shownDateIn(egypt(), QDate(2031, 6, 30)) + " or 2031-06-30."},
        {pointLocale(), "1899-12-31",
         "Medical expiry date: \"1899-12-31\" lies before 1900 in the Gregorian calendar, the calendar dates are "
         "entered in: enter the date as 6/30/2031 or 2031-06-30."},
        {pointLocale(), "2127-01-01",
         "Medical expiry date: \"2127-01-01\" lies more than 100 years ahead in the Gregorian calendar, the calendar "
         "dates are entered in: enter the date as 6/30/2031 or 2031-06-30."},
        // A text that names no day says why.
        {germany(), "31.6.2031",
         "Medical expiry date: \"31.6.2031\" names no day, as June has 30 days: enter the date as 30.06.2031 or "
         "2031-06-30."},
    };
    for (const auto& c : cases) {
        LocaleGuard guard(c.locale);
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_FALSE(readDateText(typed)) << c.locale.name().toStdString() << " " << c.typed;
        EXPECT_EQ(dateRefusal(QStringLiteral("Medical expiry date"), typed), c.refusal)
            << c.locale.name().toStdString() << " " << c.typed;
    }
    // The years around them read.
    LocaleGuard guard(pointLocale());
    EXPECT_EQ(readDateText(QStringLiteral("1900-01-01")), std::optional<QDate>(QDate(1900, 1, 1)));
    EXPECT_EQ(readDateText(QStringLiteral("2126-12-31")), std::optional<QDate>(QDate(2126, 12, 31)));
    EXPECT_EQ(dateRefusal(QStringLiteral("Medical expiry date"), QStringLiteral("x")),
              dateEntryHint(QStringLiteral("Medical expiry date")));
}

// Where the user's country counts its years in another calendar, two
// digits may be a year of either: such a date is refused in a sentence that
// shows both readings in the Gregorian calendar, and the four-digit forms
// still read. Elsewhere two digits stay a Gregorian year.
TEST(DateText, TwoDigitYearsWhereTheCountryCountsAnotherCalendarAreRefusedNamingBothReadings)
{
    TodayGuard today(QDate(2026, 12, 17));
    const QLocale thailand(QLocale::Thai, QLocale::Thailand);
    const QLocale afghanistan(QLocale::Pashto, QLocale::Afghanistan);
    const struct {
        QLocale locale;
        const char* typed;
        QDate gregorian;  // the two digits read as a Gregorian year
        QDate own;        // read as a year of the country's calendar
        const char* calendar;
    } cases[] = {
        {thailand, "30/06/74", QDate(2074, 6, 30), QDate(2031, 6, 30), "Buddhist"},
        {thailand, "30/6/69", QDate(2069, 6, 30), QDate(2026, 6, 30), "Buddhist"},
        {iran(), "۰۵/۹/۲۶", QDate(2005, 9, 26), QDate(2026, 12, 17), "Solar Hijri"},
        {afghanistan, "05/9/26", QDate(2005, 9, 26), QDate(2026, 12, 17), "Solar Hijri"},
        // 15 Ginbot 2031 of the Ethiopian calendar.
        {QLocale(QLocale::Amharic, QLocale::Ethiopia), "15/09/31", QDate(2031, 9, 15), QDate(2039, 5, 23), "Ethiopian"},
        // 30 Amshir 1731 of the Coptic calendar; Reiwa 31.
        {egypt(), "30.6.31", QDate(2031, 6, 30), QDate(2015, 3, 9), "Coptic"},
        {japan(), "31/6/30", QDate(2031, 6, 30), QDate(2049, 6, 30), "Japanese"},
    };
    for (const auto& c : cases) {
        LocaleGuard guard(c.locale);
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_FALSE(readDateText(typed)) << c.locale.name().toStdString() << " " << c.typed;
        EXPECT_EQ(dateRefusal(QStringLiteral("Medical expiry date"), typed),
                  QStringLiteral("Medical expiry date: \"%1\" has a two-digit year: as a year of the Gregorian calendar "
                                 "it is %2, as a year of the %3 calendar it is %4. Enter the year in four digits of the "
                                 "Gregorian calendar: %2 or %5, or %4 or %6.")
                      .arg(typed, shownDate(c.gregorian), QLatin1String(c.calendar), shownDate(c.own),
                           c.gregorian.toString(Qt::ISODate), c.own.toString(Qt::ISODate)))
            << c.locale.name().toStdString() << " " << c.typed;
        EXPECT_EQ(readDateText(shownDate(c.own)), std::optional<QDate>(c.own)) << c.locale.name().toStdString();
    }
    LocaleGuard guard(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(readDateText(QStringLiteral("30/06/74")), std::optional<QDate>(QDate(2074, 6, 30)));
}

// The countries whose people count their years in another calendar as well
// are those the CLDR data names one for, not a list of our own: Ethiopia
// with Iran, Afghanistan and Thailand, and none where it names the
// Gregorian calendar alone.
TEST(DateText, TheCountriesOfAnotherCalendarAreTheCldrOnes)
{
    const struct {
        QLocale::Territory territory;
        const char* calendar; // nullptr: the Gregorian one alone
    } cases[] = {
        {QLocale::Ethiopia, "Ethiopian"},      {QLocale::Iran, "Solar Hijri"},   {QLocale::Afghanistan, "Solar Hijri"},
        {QLocale::Thailand, "Buddhist"},       {QLocale::Israel, "Hebrew"},      {QLocale::Japan, "Japanese"},
        {QLocale::SaudiArabia, "Islamic"},     {QLocale::Germany, nullptr},      {QLocale::UnitedStates, nullptr},
        {QLocale::China, nullptr},             {QLocale::AnyTerritory, nullptr},
    };
    for (const auto& c : cases) {
        const auto calendar = yearCalendarOf(c.territory);
        EXPECT_EQ(calendar ? calendar->name.toStdString() : std::string("none"),
                  c.calendar ? std::string(c.calendar) : std::string("none"))
            << QLocale::territoryToString(c.territory).toStdString();
    }
    // The Ethiopian year 2019 began on 11 September 2026; its last month has
    // five days, six before a Gregorian leap year (2028).
    const YearCalendar ethiopian = *yearCalendarOf(QLocale::Ethiopia);
    const QDate today(2026, 12, 17);
    EXPECT_EQ(yearInCalendar(ethiopian, today), 2019);
    EXPECT_EQ(fromYearCalendar(ethiopian, 2019, 1, 1, today), QDate(2026, 9, 11));
    EXPECT_EQ(fromYearCalendar(ethiopian, 2016, 1, 1, today), QDate(2023, 9, 12));
    EXPECT_EQ(fromYearCalendar(ethiopian, 2018, 13, 5, today), QDate(2026, 9, 10));
    EXPECT_FALSE(fromYearCalendar(ethiopian, 2018, 13, 6, today).isValid());
    EXPECT_EQ(fromYearCalendar(ethiopian, 2019, 13, 6, today), QDate(2027, 9, 11));
}

// Numbers that name no day are refused saying why, whatever the form.
TEST(DateText, ADayThatDoesNotExistIsRefusedSayingWhy)
{
    const struct {
        QLocale locale;
        const char* typed;
        const char* why;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "29/2/2027", "2027 has no 29 February"},
        {pointLocale(), "2/29/2027", "2027 has no 29 February"},
        {germany(), "2027-02-29", "2027 has no 29 February"},
        {germany(), "30.2.2028", "February has 29 days"},
        {germany(), "31.04.2031", "April has 30 days"},
        {germany(), "12.13.2031", "there is no month 13"},
        {pointLocale(), "30/6/2031", "there is no month 30"},
        {germany(), "0.6.2031", "there is no day 0 in a month"},
    };
    for (const auto& c : cases) {
        LocaleGuard guard(c.locale);
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_FALSE(readDateText(typed)) << c.typed;
        EXPECT_EQ(dateRefusal(QStringLiteral("Medical expiry date"), typed),
                  QStringLiteral("Medical expiry date: \"%1\" names no day, as %2: enter the date as %3 or 2031-06-30.")
                      .arg(typed, QLatin1String(c.why), shownDate(kExpiry)))
            << c.typed;
    }
    LocaleGuard guard(germany());
    EXPECT_EQ(readDateText(QStringLiteral("29.2.2028")), std::optional<QDate>(QDate(2028, 2, 29)));
}

TEST(DateText, RefusesWhatNamesNoDay)
{
    const struct {
        QLocale locale;
        const char* typed;
    } cases[] = {
        {egypt(), "31/06/2031"},   // no 31 June
        {egypt(), "30/06/203"},    // a three-digit year
        {egypt(), "30//06/2031"},  // two separators
        {egypt(), "30/06/2031x"},  // a letter after it
        {egypt(), "30/06"},        // no year
        {egypt(), "6/30/2031"},    // month first where the day comes first
        {pointLocale(), "30/6/2031"},
        {pointLocale(), "6:30:2031"},
        {germany(), "2031/30/06"},
        {japan(), "30/06/2031"},   // day first where the year comes first
        {germany(), ""},
        {germany(), "\u200f"},
    };
    for (const auto& c : cases) {
        LocaleGuard guard(c.locale);
        EXPECT_FALSE(isDateText(QString::fromUtf8(c.typed))) << c.locale.name().toStdString() << " " << c.typed;
    }
}

// A date shown inside a left-to-right line keeps its order: no direction
// marks, the locale's digits, the year in four digits; a time with
// right-to-left letters is set off as one unit.
TEST(DateText, ShownFormsKeepTheirPlaceInALine)
{
    {
        LocaleGuard guard(egypt());
        EXPECT_EQ(shownDate(QDate(2015, 1, 1)), QStringLiteral("١/١/٢٠١٥"));
        EXPECT_EQ(shownTime(QTime(9, 30)), QStringLiteral("\u2068٩:٣٠:٠٠ ص\u2069"));
        EXPECT_EQ(defaultDateTimeText(1.0 + 9.5 / 24), QStringLiteral("٣١/١٢/١٨٩٩ \u2068٩:٣٠:٠٠ ص\u2069"));
        EXPECT_EQ(readDateText(shownDate(kExpiry)), std::optional<QDate>(kExpiry));
    }
    {
        LocaleGuard guard(pointLocale());
        EXPECT_EQ(shownDate(QDate(2015, 1, 1)), QStringLiteral("1/1/2015"));
        EXPECT_EQ(shownTime(QTime(9, 30)), QStringLiteral("9:30:00 AM"));
        EXPECT_EQ(shownTimeWithoutSeconds(QTime(17, 43)), QStringLiteral("5:43 PM"));
    }
    LocaleGuard guard(germany());
    EXPECT_EQ(shownDate(QDate(2015, 1, 1)), QStringLiteral("01.01.2015"));
    EXPECT_EQ(shownDateTime(QDateTime(QDate(2015, 1, 1), QTime(9, 30, 5))), QStringLiteral("01.01.2015 09:30:05"));
}

TEST(DateText, MarksAndIsolatesAreTakenOut)
{
    EXPECT_EQ(withoutDirectionMarks(QStringLiteral("\u2068٣٠\u200f/٦\u200e/٢٠٣١\u061c\u202b\u2069")),
              QStringLiteral("٣٠/٦/٢٠٣١"));
}

TEST(DateText, TheRefusalNamesTheBoxAndTheFormsItReads)
{
    {
        LocaleGuard guard(germany());
        EXPECT_EQ(dateEntryHint(QStringLiteral("Medical expiry date")),
                  QStringLiteral("Medical expiry date: enter the date as 30.06.2031 or 2031-06-30."));
    }
    LocaleGuard guard(pointLocale());
    EXPECT_EQ(dateEntryHint(QStringLiteral("Date of the test")),
              QStringLiteral("Date of the test: enter the date as 6/30/2031 or 2031-06-30."));
}
