/*
 * Runs tables of numbers, dates and durations through the formatting and unit functions and
 * compares the exact text or value that comes back. A LocaleGuard in each block or test sets the
 * locale whose signs the expected text shows, so one pattern can have different answers for
 * different locales. The last two number tests turn this round: the point form must ignore the
 * user's locale, and the digits must ignore the C library's.
 */
#include "LocaleGuard.h"
#include "common/VbFormat.h"
#include "common/OleDate.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace orvane;

namespace {
// The same value and pattern with the text expected under each locale. The texts are read as
// UTF-8, since the comma locale groups thousands with U+00A0.
struct FormatCase { double x; const char* pattern; const char* point; const char* comma; };
}

TEST(VbFormatNumber, PatternsUnderPointAndCommaLocales)
{
    // A blank in a pattern is literal and surplus digits go in front of the first placeholder:
    // 1234567 under "##0 000" gives "1234 567", while 500 is filled up to "0 500". A value that
    // rounds to zero loses its minus, and a negative section such as "(0)" brings its own sign.
    const FormatCase cases[] = {
        {5, "00", "05", "05"},
        {123, "00", "123", "123"},
        {7, "000", "007", "007"},
        {0, "#0.0", "0.0", "0,0"},
        {12.345, "##0.00", "12.35", "12,35"},
        {12.345, "##0.00 ", "12.35 ", "12,35 "},
        {0.5, "#.00", ".50", ",50"},
        {97.25, "#0.0", "97.3", "97,3"},        // half away from zero, unlike Round
        {-97.25, "#0.0", "-97.3", "-97,3"},
        {2.5, "0", "3", "3"},
        {-0.001, "0.00", "0.00", "0,00"},
        {30.5, "00.000", "30.500", "30,500"},
        {50000, "##0 000", "50 000", "50 000"},
        {250000, "##0 000", "250 000", "250 000"},
        {1234567, "##0 000", "1234 567", "1234 567"},
        {500, "##0 000", "0 500", "0 500"},
        {1234567.891, "#,##0.00", "1,234,567.89", "1\u00a0234\u00a0567,89"},
        {0.256, "0.0%", "25.6%", "25,6%"},
        {3.1, "0.0#", "3.1", "3,1"},
        {3.14159, "0.0#", "3.14", "3,14"},
        {1.5, "0.00 \"NM\"", "1.50 NM", "1,50 NM"},
        {-3, "0;(0)", "(3)", "(3)"},
        {0, "0.0;-0.0;\"zero\"", "zero", "zero"},
        {1e20, "0", "100000000000000000000", "100000000000000000000"},
        {0.1 + 0.2, "0.0000000000000000", "0.3000000000000000", "0,3000000000000000"},
        {2.675, "0.00", "2.68", "2,68"},        // 15 digits see 2.67500000000000
        {59.99999, "00.0", "60.0", "60,0"},
    };
    // The inner braces end the first guard before the second is made, so the two locales are never
    // nested.
    for (const FormatCase& c : cases) {
        {
            LocaleGuard g(pointLocale());
            EXPECT_EQ(vbFormat(c.x, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.point)) << c.x << " " << c.pattern;
        }
        {
            LocaleGuard g(commaLocale());
            EXPECT_EQ(vbFormat(c.x, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.comma)) << c.x << " " << c.pattern;
        }
    }
}

TEST(VbFormatNumber, NamedAndGeneral)
{
    // An empty pattern gives the shortest general form: 0.1 + 0.2 is 0.30000000000000004 on the
    // double and must still show as "0.3".
    LocaleGuard g(pointLocale());
    EXPECT_EQ(vbFormat(2.5, QString()), "2.5");
    EXPECT_EQ(vbFormat(-12, QString()), "-12");
    EXPECT_EQ(vbFormat(0.1 + 0.2, QString()), "0.3");
    EXPECT_EQ(vbFormat(2.5, "Fixed"), "2.50");
    EXPECT_EQ(vbFormat(1234.5, "Standard"), "1,234.50");
    EXPECT_EQ(vbFormat(0.5, "Percent"), "50.00%");
}

TEST(VbFormatDate, PatternsAndMinuteRule)
{
    LocaleGuard g(pointLocale());
    const QDateTime dt(QDate(2024, 7, 5), QTime(9, 7, 3), Qt::UTC);
    struct Case { const char* pattern; const char* expected; };
    // Doubled letters pad to two digits and single ones do not: day 5 is "05" under dd and "5"
    // under d. AM/PM adds the half of the day.
    const Case cases[] = {
        {"hh:mm:ss", "09:07:03"}, {"hh:mm", "09:07"}, {"yyyy-mm-dd", "2024-07-05"},
        {"mm:ss", "07:03"}, {"nn:ss", "07:03"}, {"yyyyMMdd", "20240705"},
        {"yyyy-mm-dd hh:mm:ss", "2024-07-05 09:07:03"}, {"d/m/yy", "5/7/24"},
        {"h:nn AM/PM", "9:07 AM"}, {"dd mmm yyyy", "05 Jul 2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vbFormat(dt, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.pattern;
    EXPECT_EQ(vbFormat(QTime(13, 0, 0), "hh:mm:ss"), "13:00:00");
    // This day fraction is 46799.999994 seconds, just short of 13:00:00. The time must be rounded
    // to the nearest second, as cutting would show 12:59:59.
    EXPECT_EQ(vbFormatOleDate(0.5416666666, "hh:mm:ss"), "13:00:00");
}

TEST(Conversions, MinutesSecondsAndMapUnits)
{
    EXPECT_EQ(secondsToMmSs(0), "00:00");
    EXPECT_EQ(secondsToMmSs(75), "01:15");
    EXPECT_EQ(secondsToMmSs(3600 + 125), "02:05"); // hours dropped
    // A negative time wraps within the hour: 3600 - 5 seconds is 59:55.
    EXPECT_EQ(secondsToMmSs(-5), "59:55");
    EXPECT_DOUBLE_EQ(mapScaleFromText("250 000"), 250000);
    // 74.08 mm at 1:250000 is 18520 m, which is 10 NM of 1852 m.
    EXPECT_DOUBLE_EQ(mmToNm(74.08, 250000), 10.0);
    EXPECT_DOUBLE_EQ(nmToMm(10, 250000), 74.08);
    // A scale of zero gives 0.
    EXPECT_DOUBLE_EQ(nmToMm(10, 0), 0);
}

TEST(DecimalSign, FollowsLocale)
{
    // A point or a comma typed becomes the locale's sign; where the sign is
    // neither, both become it.
    struct Case { QLocale locale; QChar sign; const char* typed; const char* shown; };
    const Case cases[] = {
        {commaLocale(), u',', "12.5", "12,5"},
        {commaLocale(), u',', "12,5", "12,5"},
        {pointLocale(), u'.', "12,5", "12.5"},
        {pointLocale(), u'.', "12.5", "12.5"},
        {otherSignLocale(), u'\u066B', "12.5", "12\u066B5"},
        {otherSignLocale(), u'\u066B', "12,5", "12\u066B5"},
        {otherSignLocale(), u'\u066B', "12\u066B5", "12\u066B5"},
    };
    for (const Case& c : cases) {
        LocaleGuard g(c.locale);
        EXPECT_EQ(decimalSeparator(), c.sign);
        // True just for the locale whose sign is neither point nor comma.
        EXPECT_EQ(otherDecimalSign(), c.sign == u'\u066B');
        EXPECT_EQ(decimalSign(QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_FALSE(shortDateFormat().isEmpty());
    }
}

// The numbers of files and rows: "." and "," whatever the user's locale.
TEST(VbFormatNumber, PointFormIgnoresTheUserLocale)
{
    struct Case { double x; const char* pattern; const char* text; };
    const Case cases[] = {
        {12.345, "##0.00", "12.35"},
        {0.5, "#.00", ".50"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {12.20575, "00.000", "12.206"},
        {2.5, "", "2.5"},
    };
    for (const QLocale& locale : {pointLocale(), commaLocale(), otherSignLocale()}) {
        LocaleGuard g(locale);
        for (const Case& c : cases)
            EXPECT_EQ(vbFormatPoint(c.x, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text))
                << locale.name().toStdString() << " " << c.pattern;
        // The user's form keeps ASCII digits and takes the locale's sign.
        EXPECT_EQ(vbFormat(12.345, QStringLiteral("##0.00")), QStringLiteral("12") + decimalSeparator() + QStringLiteral("35"));
    }
}

// The digits never come from the C library: under a C library locale whose
// decimal sign is two bytes (ps_AF) or a comma (de_DE), a number is written
// as under C.
TEST(VbFormatNumber, DigitsIgnoreTheCLibraryLocale)
{
    LocaleGuard g(pointLocale());
    // A null name only asks for the current locale. The answer is copied because later setlocale
    // calls may overwrite the C library's buffer.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    int tried = 0;
    // A locale that is not installed is skipped. "C" always exists, so at least one round runs.
    for (const char* name : {"ps_AF.UTF-8", "de_DE.UTF-8", "C"}) {
        if (!std::setlocale(LC_NUMERIC, name))
            continue;
        ++tried;
        EXPECT_EQ(vbFormat(1234.5678, QStringLiteral("0.00")), QStringLiteral("1234.57")) << name;
        EXPECT_EQ(vbFormat(59.2, QStringLiteral("00.000")), QStringLiteral("59.200")) << name;
        EXPECT_EQ(vbFormat(0.000123456, QStringLiteral("0.0000000")), QStringLiteral("0.0001235")) << name;
        EXPECT_EQ(vbFormatPoint(1e20, QStringLiteral("0")), QStringLiteral("100000000000000000000")) << name;
    }
    // The C locale belongs to the whole process, so it is put back for the tests that follow.
    // EXPECT checks go on after a failure, so this line is still reached.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_GE(tried, 1);
}
