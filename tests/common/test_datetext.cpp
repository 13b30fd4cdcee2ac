// Dates as people of a locale type them, and the one form dates and times
// are shown in.
#include "LocaleGuard.h"

#include "common/DateText.h"
#include "common/VbFormat.h"

#include <gtest/gtest.h>

using namespace orvane;

namespace {

const QDate kExpiry(2031, 6, 30);

QLocale egypt() { return QLocale(QLocale::Arabic, QLocale::Egypt); }
QLocale iran() { return QLocale(QLocale::Persian, QLocale::Iran); }
QLocale germany() { return QLocale(QLocale::German, QLocale::Germany); }
QLocale japan() { return QLocale(QLocale::Japanese, QLocale::Japan); }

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
    };
    for (const auto& c : cases) {
        LocaleGuard guard(c.locale);
        EXPECT_EQ(readDateText(QString::fromUtf8(c.typed)), std::optional<QDate>(kExpiry))
            << c.locale.name().toStdString() << " " << c.typed;
    }
    // Two-digit years read as 1930-2029.
    const struct {
        QLocale locale;
        const char* typed;
        QDate date;
    } shortYears[] = {
        {egypt(), "٣٠/٠٦/٢٩", QDate(2029, 6, 30)}, {egypt(), "30.6.31", QDate(1931, 6, 30)},
        {germany(), "30/06/29", QDate(2029, 6, 30)}, {pointLocale(), "12.31.99", QDate(1999, 12, 31)},
        {japan(), "29/6/30", QDate(2029, 6, 30)},
    };
    for (const auto& c : shortYears) {
        LocaleGuard guard(c.locale);
        EXPECT_EQ(readDateText(QString::fromUtf8(c.typed)), std::optional<QDate>(c.date))
            << c.locale.name().toStdString() << " " << c.typed;
    }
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
