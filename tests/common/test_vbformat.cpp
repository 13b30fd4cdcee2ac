#include "LocaleGuard.h"
#include "common/VbFormat.h"
#include "common/OleDate.h"

#include <gtest/gtest.h>

using namespace orvane;

namespace {
struct FormatCase { double x; const char* pattern; const char* point; const char* comma; };
}

TEST(VbFormatNumber, PatternsUnderPointAndCommaLocales)
{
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
    const Case cases[] = {
        {"hh:mm:ss", "09:07:03"}, {"hh:mm", "09:07"}, {"yyyy-mm-dd", "2024-07-05"},
        {"mm:ss", "07:03"}, {"nn:ss", "07:03"}, {"yyyyMMdd", "20240705"},
        {"yyyy-mm-dd hh:mm:ss", "2024-07-05 09:07:03"}, {"d/m/yy", "5/7/24"},
        {"h:nn AM/PM", "9:07 AM"}, {"dd mmm yyyy", "05 Jul 2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vbFormat(dt, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.pattern;
    EXPECT_EQ(vbFormat(QTime(13, 0, 0), "hh:mm:ss"), "13:00:00");
    EXPECT_EQ(vbFormatOleDate(0.5416666666, "hh:mm:ss"), "13:00:00");
}

TEST(Conversions, MinutesSecondsAndMapUnits)
{
    EXPECT_EQ(secondsToMmSs(0), "00:00");
    EXPECT_EQ(secondsToMmSs(75), "01:15");
    EXPECT_EQ(secondsToMmSs(3600 + 125), "02:05"); // hours dropped
    EXPECT_EQ(secondsToMmSs(-5), "59:55");
    EXPECT_DOUBLE_EQ(mapScaleFromText("250 000"), 250000);
    EXPECT_DOUBLE_EQ(mmToNm(74.08, 250000), 10.0);
    EXPECT_DOUBLE_EQ(nmToMm(10, 250000), 74.08);
    EXPECT_DOUBLE_EQ(nmToMm(10, 0), 0);
}

TEST(DecimalSign, FollowsLocale)
{
    {
        LocaleGuard g(commaLocale());
        EXPECT_EQ(decimalSign("12.5"), "12,5");
        EXPECT_EQ(decimalSeparator(), QChar(','));
    }
    {
        LocaleGuard g(pointLocale());
        EXPECT_EQ(decimalSign("12,5"), "12.5");
        EXPECT_EQ(decimalSeparator(), QChar('.'));
        EXPECT_FALSE(shortDateFormat().isEmpty());
    }
}
