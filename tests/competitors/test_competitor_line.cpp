// The competitor line pasted from an e-mail and the date reader it ends in.
#include "common/LocaleGuard.h"

#include "common/DateText.h"
#include "competitors/CompetitorLine.h"

#include <gtest/gtest.h>

using namespace orvane;

TEST(CompetitorLine, SplitsAtSemicolonsOrCommasAndNeedsSevenFields)
{
    // Two or more semicolons make the semicolon the separator, otherwise the comma is used. The
    // choice comes before the count, so "a;b;c;d,e,f,g" is split into four fields and refused
    // although its commas would add more. Empty fields count towards the seven, and a longer line
    // keeps its first 13 fields.
    const struct {
        const char* line;
        int fields;  // 0: nothing happens
        const char* second;
    } cases[] = {
        {"a;b;c;d;e;f", 0, ""},
        {"a;b;c;d;e;f;g", 7, "b"},
        {"a,b,c,d,e,f,g", 7, "b"},
        {"a;b,c,d,e,f,g,h", 7, "c"},          // one ";": split at the commas, the ";" stays
        {"a;b;c;d,e,f,g", 0, ""},             // two ";": split at them, only 4 fields
        {"a;b;c,x;d;e;f;g", 7, "b"},          // commas stay inside semicolon fields
        {"", 0, ""},
        {"1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20", 13, "2"},
        {"Anna;;SWE;SE-ABC;C172;90;Gata", 7, ""},
    };
    for (const auto& c : cases) {
        const auto fields = splitCompetitorLine(QString::fromUtf8(c.line));
        if (c.fields == 0) {
            EXPECT_FALSE(fields.has_value()) << c.line;
            continue;
        }
        // An ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(fields.has_value()) << c.line;
        EXPECT_EQ(fields->size(), c.fields) << c.line;
        EXPECT_EQ(fields->at(1), QString::fromUtf8(c.second)) << c.line;
    }
    EXPECT_EQ(splitCompetitorLine(QStringLiteral("a;b,c,d,e,f,g,h"))->at(0), QStringLiteral("a;b"));
}

TEST(CompetitorLine, CountryAndZipRules)
{
    EXPECT_EQ(cutCountry(QStringLiteral("SWE/")), QStringLiteral("SWE"));
    // Only one slash is taken off the end.
    EXPECT_EQ(cutCountry(QStringLiteral("SWE//")), QStringLiteral("SWE/"));
    EXPECT_EQ(cutCountry(QStringLiteral("SWE")), QStringLiteral("SWE"));
    // The leading digits are the zip code, including a second group after a blank as in "123 45".
    // What follows is the city, trimmed. Without leading digits the whole field is the city.
    const struct {
        const char* field;
        const char* zip;
        const char* city;
    } zips[] = {{"123 45 Uppsala", "123 45", "Uppsala"},
                {"12345 Berlin", "12345", "Berlin"},
                {"1234 Oslo", "1234", "Oslo"},
                {"100000 Hà Nội", "100000", "Hà Nội"},
                {" 75001  Paris ", "75001", "Paris"},
                {"123 Storgatan", "123", "Storgatan"},
                {"Uppsala", "", "Uppsala"},
                {"", "", ""},
                {"123", "123", ""}};
    for (const auto& z : zips) {
        const auto [zip, city] = splitZipCity(QString::fromUtf8(z.field));
        EXPECT_EQ(zip, QString::fromUtf8(z.zip)) << z.field;
        EXPECT_EQ(city, QString::fromUtf8(z.city)) << z.field;
    }
}

TEST(CompetitorLine, FieldsGoToTheirBoxes)
{
    // All 13 fields are filled so that each position is tried. The country loses its slash, and
    // the eighth field is divided between boxes 9 and 10.
    const auto fields = splitCompetitorLine(QStringLiteral(
        "Karl;Svensson;NOR/;LN-ABC;C152;90;Gata 1;123 45 Uppsala;+4670;k@x.se;2027-05-01;270501;20270501"));
    ASSERT_TRUE(fields);
    // Numbers on the left are boxes, not field positions, and they have gaps: the sixth field goes
    // to box 7. The three dates at the end of the line give no pair here.
    const QList<QPair<int, QString>> expected = {
        {1, "Karl"},    {2, "Svensson"}, {3, "NOR"},      {4, "LN-ABC"},  {5, "C152"},   {7, "90"},
        {8, "Gata 1"},  {9, "123 45"},  {10, "Uppsala"}, {13, "+4670"},  {14, "k@x.se"}};
    EXPECT_EQ(competitorLineBoxes(*fields), expected);
    // Seven fields fill the first seven positions only.
    EXPECT_EQ(competitorLineBoxes(*splitCompetitorLine(QStringLiteral("a;b;c;d;e;f;g"))).size(), 7);
}

TEST(CompetitorLine, DateNormalisation)
{
    // Three pairs of digits are read as year, month, day, so "31.12.25" becomes 2031-12-25 and not
    // the last day of 2025. Eight digits are cut 4-2-2 and six 2-2-2 with "20" in front. Other
    // texts are not checked for being dates: "31-12-2025" stays as it is, and "1.2.3" only has its
    // points replaced.
    const struct {
        const char* field;
        const char* normalised;
    } cases[] = {{"31.12.25", "2031-12-25"}, {"31/12/25", "2031-12-25"}, {"31:12:25", "2031-12-25"},
                 {"20251231", "2025-12-31"}, {"251231", "2025-12-31"},   {"2025.12.31", "2025-12-31"},
                 {"2025-12-31", "2025-12-31"}, {"31-12-2025", "31-12-2025"}, {"", ""}, {"1.2.3", "1-2-3"}};
    for (const auto& c : cases)
        EXPECT_EQ(normaliseDateText(QString::fromUtf8(c.field)), QString::fromUtf8(c.normalised)) << c.field;
}

TEST(DateText, IsoOrTheShortDateFormOfARealDay)
{
    {
        LocaleGuard us(pointLocale());  // short form M/d/yy
        // From 2026, "45" is 19 years ahead as 2045 and 81 back as 1945, so 2045 is taken. "80" is
        // 46 years back as 1980 and 54 ahead as 2080, so 1980 is taken.
        setClockToday(QDate(2026, 12, 17)); // two digits: the year nearest to it
        EXPECT_EQ(readDateText(QStringLiteral("2027-05-01")), QDate(2027, 5, 1));
        EXPECT_EQ(readDateText(QStringLiteral(" 5/1/27 ")), QDate(2027, 5, 1));
        EXPECT_EQ(readDateText(QStringLiteral("5/1/45")), QDate(2045, 5, 1));
        EXPECT_EQ(readDateText(QStringLiteral("5/1/80")), QDate(1980, 5, 1));
        // Gives the real day back, so that the fixed one does not reach later tests.
        setClockToday(QDate());
        // The year is shown with four digits although the locale's short form has two.
        EXPECT_EQ(shownDate(QDate(2027, 5, 1)), QStringLiteral("5/1/2027"));
        for (const char* bad : {"", "2025-02-30", "2031-13-25", "31-12-2025", "13.5.2027", "abc", "2027-05-01x"})
            EXPECT_FALSE(isDateText(QString::fromUtf8(bad))) << bad;
    }
    LocaleGuard se(commaLocale());  // short form yyyy-MM-dd
    EXPECT_EQ(shownDate(QDate(2027, 5, 1)), QStringLiteral("2027-05-01"));
    // The same text was a date under the other locale. The slashed form is read only where the
    // short date form has it.
    EXPECT_FALSE(isDateText(QStringLiteral("5/1/27")));
}

TEST(DateText, ClockTodayIsFixedByTests)
{
    setClockToday(QDate(2026, 3, 4));
    EXPECT_EQ(clockToday(), QDate(2026, 3, 4));
    // An invalid date ends the fixing, and clockToday follows the system again.
    setClockToday(QDate());
    EXPECT_EQ(clockToday(), QDate::currentDate());
}
