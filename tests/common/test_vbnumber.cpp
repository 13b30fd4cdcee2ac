/*
 * Checks how typed or stored text becomes a number and how numbers are rounded and converted.
 * plainValue reads as much of the front of a text as it can and ignores the locale, while
 * localeNumber wants the whole text to be a number under the guarded locale and reports through
 * its flag. Between them stand the rules for texts with two possible readings, for digits and
 * signs of other scripts, and for full-width forms. The last tests cover half-to-even rounding,
 * the range checks of the whole number conversions and the error texts they raise.
 */
#include "LocaleGuard.h"
#include "common/Error.h"
#include "common/VbNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace orvane;

TEST(PlainValue, TableOfCases)
{
    struct Case { const char* text; double expected; };
    // Blanks, tabs and line ends are skipped even between digits, so "1 2 3" is 123 and "- 4" is
    // -4. Reading stops at the first character that cannot continue the number: "3.5.6" gives 3.5,
    // "1,5" gives 1, and "1e" gives 1 because its exponent has no digits. D works as an exponent
    // letter like E, and &H and &O start hexadecimal and octal numbers. A text with no number at
    // its front gives 0, not an error.
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"12", 12}, {"  12", 12}, {" 50 000", 50000},
        {"1 2 3", 123}, {"\t4\n5", 45}, {"-3.5", -3.5}, {"+7", 7}, {"3.5.6", 3.5},
        {"12abc", 12}, {"1,5", 1}, {".5", 0.5}, {"-.25x", -0.25}, {"1e3", 1000},
        {"2D2", 200}, {"1e", 1}, {"1E-2", 0.01}, {"&H1F", 31}, {"&O17", 15},
        {"- 4", -4}, {"--4", 0}, {"25 000", 25000},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(plainValue(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(LocaleNumber, PointAndCommaLocales)
{
    {
        LocaleGuard g(pointLocale());
        bool ok = false;
        EXPECT_DOUBLE_EQ(localeNumber(" 12.5 ", &ok), 12.5);
        EXPECT_TRUE(ok);
        // The flag is still true from the call before, so this also shows that a failure clears
        // it.
        localeNumber("", &ok);
        EXPECT_FALSE(ok);
        // Text left over after the number refuses the whole, where plainValue would return 12.5.
        localeNumber("12.5x", &ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(isNumeric("-3"));
        // Blanks alone are no number, although blanks around one are accepted.
        EXPECT_FALSE(isNumeric("   "));
    }
    {
        LocaleGuard g(commaLocale());
        bool ok = false;
        EXPECT_DOUBLE_EQ(localeNumber("12,5", &ok), 12.5);
        EXPECT_TRUE(ok);
        // Val still reads only the point.
        EXPECT_DOUBLE_EQ(plainValue("12,5"), 12);
    }
}

// Where the locale's decimal sign is neither "." nor "," (the Arabic "٫"),
// the keyboard's "." reads as well; the comma stays no decimal sign there.
TEST(LocaleNumber, PointReadsWhereTheSignIsAnother)
{
    struct Case { QLocale locale; const char* text; bool numeric; double value; };
    // The extra point is granted only where the locale's own sign is neither mark: the comma
    // locale still refuses "18.6510". A second point is refused, and a refused text gives 0.
    const Case cases[] = {
        {otherSignLocale(), "18.6510", true, 18.651},
        {otherSignLocale(), "18٫6510", true, 18.651},
        {otherSignLocale(), " -0.5 ", true, -0.5},
        {otherSignLocale(), "18,6510", false, 0},
        {otherSignLocale(), "18.65.10", false, 0},
        {commaLocale(), "18.6510", false, 0},
        {pointLocale(), "18.6510", true, 18.651},
    };
    for (const Case& c : cases) {
        LocaleGuard g(c.locale);
        // The flag starts as the opposite of what is expected, so a call that never sets it fails
        // the check.
        bool ok = !c.numeric;
        EXPECT_DOUBLE_EQ(localeNumber(QString::fromUtf8(c.text), &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.numeric) << c.text;
    }
}

// There, a text the keyboard's "." makes a fraction of and that reads as
// groups of three as well ("5.000": 5 or 5000) is no number; the refusal
// names both readings in the words of the boxes that take either mark. A
// fraction of other digits, the locale's own sign and its own group mark
// read as before; other locales read as their own marks say.
TEST(LocaleNumber, GroupsOfThreeAfterAPointAreTwoReadings)
{
    const QLocale faIR(QLocale::Persian, QLocale::Iran);
    // An empty value means the text has two readings, given in groups and decimal. With a value
    // set, those two columns are not looked at.
    struct Case { QLocale locale; const char* text; std::optional<double> value; double groups, decimal; };
    // "5.000" has exactly three digits after the point, so it may be 5000 or 5. "5.0000" has four
    // and "0.500" starts with a zero group, so each has one reading. The same rule holds for other
    // digits: "٥.٠٠٠" is refused like "5.000".
    const Case cases[] = {
        {otherSignLocale(), "5.000", {}, 5000, 5},
        {otherSignLocale(), "1.000", {}, 1000, 1},
        {otherSignLocale(), "200.000", {}, 200000, 200},
        {otherSignLocale(), "12.750", {}, 12750, 12.75},
        {otherSignLocale(), "-5.000", {}, -5000, -5},
        {otherSignLocale(), "٥.٠٠٠", {}, 5000, 5},
        {otherSignLocale(), "５．０００", {}, 5000, 5},
        {faIR, "5.000", {}, 5000, 5},
        {faIR, "۲۰۰.۰۰۰", {}, 200000, 200},
        {otherSignLocale(), "5.5", 5.5, 0, 0},
        {otherSignLocale(), "12.75", 12.75, 0, 0},
        {otherSignLocale(), "0.500", 0.5, 0, 0},
        {otherSignLocale(), "5.0000", 5, 0, 0},
        {otherSignLocale(), "5٫000", 5, 0, 0},
        {otherSignLocale(), "200٬000", 200000, 0, 0},
        {faIR, "5٫000", 5, 0, 0},
        {pointLocale(), "5.000", 5, 0, 0},
        {commaLocale(), "5,000", 5, 0, 0},
    };
    for (const Case& c : cases) {
        LocaleGuard g(c.locale);
        const QString text = QString::fromUtf8(c.text);
        const EitherMarkNumber r = localeReading(text);
        bool ok = false;
        const double v = localeNumber(text, &ok);
        // localeNumber and localeReading must agree: the flag is true exactly when the reading
        // holds a value.
        EXPECT_EQ(ok, c.value.has_value()) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
        const QString refusal = localeNumberRefusal(QStringLiteral("Map scale"), text, QStringLiteral("Input a numeric value!"));
        if (c.value) {
            EXPECT_DOUBLE_EQ(v, *c.value) << c.text;
            EXPECT_FALSE(r.twoReadings()) << c.text;
            continue;
        }
        EXPECT_EQ(v, 0) << c.text;
        // An ASSERT, because the next lines dereference both optionals. It ends the test, so later
        // rows are not tried after a failure here.
        ASSERT_TRUE(r.twoReadings()) << c.text;
        EXPECT_DOUBLE_EQ(*r.asGroups, c.groups) << c.text;
        EXPECT_DOUBLE_EQ(*r.asDecimal, c.decimal) << c.text;
        // localeNumberRefusal must pass such a text on to the wording that names both readings,
        // and not use the general message it was given.
        EXPECT_EQ(refusal, twoReadingsRefusal(QStringLiteral("Map scale"), text, r)) << c.text;
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("Map scale: \"%1\" can be read as %2 or as %3.")
                                           .arg(text.trimmed(), CStr(c.groups), CStr(c.decimal))))
            << refusal.toStdString();
    }
    LocaleGuard g(otherSignLocale());
    // A text with no reading at all gets the caller's own message unchanged.
    EXPECT_EQ(localeNumberRefusal(QStringLiteral("Map scale"), QStringLiteral("abc"), QStringLiteral("Input a numeric value!")),
              QStringLiteral("Input a numeric value!"));
}

// Digits typed in any script read as their values: the locale's own, the
// Arabic ones under fa_IR (whose own are the Persian "۹"), and digits outside
// the Basic Multilingual Plane (Chakma, Adlam) whole.
TEST(LocaleNumber, DigitsOfEveryScript)
{
    // Only digits are changed. The Arabic decimal sign, the blanks and the letter stay as they
    // are.
    EXPECT_EQ(latinDigits(QString::fromUtf8("٩٥٫٥ ۹۵ ၉၅ ৯৫ x")), QString::fromUtf8("95٫5 95 95 95 x"));
    // These digits take two UTF-16 units each, so the result is shorter than the input: five units
    // for the first number become three.
    EXPECT_EQ(latinDigits(QString::fromUtf8("𑄶.𑄻 𞥐𞥕")), QStringLiteral("0.5 05"));
    // A character of two units that is no digit comes through whole.
    EXPECT_EQ(latinDigits(QString::fromUcs4(U"\U00020BB7")), QString::fromUcs4(U"\U00020BB7"));
    struct Case { const char* locale; const char* text; double value; };
    // One number may mix scripts, as "٩5٫٥" does, and the digits need not belong to the locale:
    // Arabic ones read under en_US and de_DE too. The decimal sign still follows the locale, a
    // comma under de_DE.
    const Case cases[] = {
        {"ar_EG", "٩٥", 95},   {"ar_EG", "95", 95},    {"ar_EG", "٩5٫٥", 95.5}, {"fa_IR", "٩٥", 95},
        {"fa_IR", "۹۵٫۵", 95.5}, {"my_MM", "၉၅.၅", 95.5}, {"bn_BD", "৯৫", 95},     {"en_US", "٩٥", 95},
        {"de_DE", "٩٥,٥", 95.5}, {"ccp_BD", "𑄶.𑄻", 0.5},
    };
    for (const Case& c : cases) {
        LocaleGuard g{QLocale(QLatin1String(c.locale))};
        bool ok = false;
        EXPECT_DOUBLE_EQ(localeNumber(QString::fromUtf8(c.text), &ok), c.value) << c.locale << " " << c.text;
        EXPECT_TRUE(ok) << c.locale << " " << c.text;
    }
    // typedLeadingValue takes digits of other scripts and stops at the unit, so "٣٠٠ ft" is 300.
    EXPECT_DOUBLE_EQ(typedLeadingValue(QString::fromUtf8("٣٠٠ ft")), 300);
    EXPECT_DOUBLE_EQ(plainValue(QString::fromUtf8("٣٠٠")), 0); // files keep Latin digits
}

// A minus reads as a minus however it is typed: "-", the minus sign U+2212,
// and the locale's own sign with the direction marks it carries ("\u200E−"
// under fa_IR, "\u061C-" under ar_EG), left out as the date reader leaves
// them out; so does every negative number the locale writes.
TEST(LocaleNumber, MinusSignsOfEveryForm)
{
    struct Case { const char* locale; const char* text; double value; };
    const Case cases[] = {
        {"C", "\u221230", -30},           {"en_US", "\u221230", -30},     {"de_DE", "\u22122,5", -2.5},
        {"sv_SE", "\u221230", -30},       {"fi_FI", "-30", -30},          {"fa_IR", "\u200e\u2212۳۰", -30},
        {"fa_IR", "\u2212۳۰", -30},       {"ar_EG", "\u061c-٣٠", -30},    {"ar_EG", "\u061c-30", -30},
        {"ps_AF", "\u200e-\u200e۳۰", -30}, {"he_IL", "\u200e-30", -30},    {"he_IL", "\u200f-30", -30},
    };
    for (const Case& c : cases) {
        const QLocale locale{QLatin1String(c.locale)};
        LocaleGuard g{locale};
        bool ok = false;
        EXPECT_DOUBLE_EQ(localeNumber(QString::fromUtf8(c.text), &ok), c.value) << c.locale << " " << c.text;
        EXPECT_TRUE(ok) << c.locale << " " << c.text;
        // Reset, since the call above has left the flag true.
        ok = false;
        // A round trip: what the locale itself writes for -30.5, with its own sign, marks and
        // digits, must read back as the same value.
        EXPECT_DOUBLE_EQ(localeNumber(locale.toString(-30.5), &ok), -30.5) << c.locale << " " << locale.toString(-30.5).toStdString();
        EXPECT_TRUE(ok) << c.locale;
    }
}

// The full-width forms an input method gives ("．", "－", "，" and the
// digits "０" ... "９") read as the characters they stand for; a full-width
// letter stays no number.
TEST(LocaleNumber, FullWidthFormsReadAsTheirCharacters)
{
    // The conversion is wider than numbers need. Slashes, the ideographic space and letters change
    // as well, which lets typed dates go through it.
    EXPECT_EQ(typedAscii(QString::fromUtf8("２０３１／０６／３０　－１２．５ ＡＢ")), QStringLiteral("2031/06/30 -12.5 AB"));
    struct Case { const char* locale; const char* text; double value; bool numeric; };
    // "１２ａ" fails not because of its width but because "12a" is no number either.
    const Case cases[] = {
        {"ja_JP", "１２．５", 12.5, true},   {"ja_JP", "－３０", -30, true},      {"en_US", "４５．５", 45.5, true},
        {"C", "－１２０", -120, true},       {"de_DE", "１２，５", 12.5, true},   {"de_DE", "－２，５", -2.5, true},
        {"zh_CN", "　９５．２５　", 95.25, true}, {"ar_EG", "１２．５", 12.5, true}, {"ja_JP", "１２ａ", 0, false},
    };
    for (const Case& c : cases) {
        LocaleGuard g{QLocale(QLatin1String(c.locale))};
        bool ok = !c.numeric;
        EXPECT_DOUBLE_EQ(localeNumber(QString::fromUtf8(c.text), &ok), c.value) << c.locale << " " << c.text;
        EXPECT_EQ(ok, c.numeric) << c.locale << " " << c.text;
    }
}

// A box that takes either mark as the decimal sign reads "12.5" and "12,5"
// alike; a text the locale and the decimal-sign rewrite read as two
// different numbers (the locale's group separator) is refused naming both,
// however typed (Latin, full-width, the locale's digits).
TEST(EitherMarkNumber, OneReadingOrBothNamed)
{
    struct Case {
        const char* locale;
        const char* typed;
        double value;              // NaN: two readings
        double asGroups, asDecimal; // the two readings
        const char* rewritten;     // what DecimalSign leaves in the box
    };
    // Marks every row without one single value, whether it has two readings or none.
    const double two = std::nan("");
    // Under de_DE "1.200" is 1200 by the locale's groups and 1.2 once the point is rewritten to a
    // comma, so neither is chosen. "12.5" is no valid grouping, which leaves 12.5, and the box
    // then shows "12,5". "1.200,5" uses both marks and has one meaning. A text with two readings
    // stays in the box as it was typed.
    const Case cases[] = {
        {"de_DE", "1.200", two, 1200, 1.2, "1.200"},
        {"de_DE", "\uFF11\uFF0E\uFF12\uFF10\uFF10", two, 1200, 1.2, "\uFF11\uFF0E\uFF12\uFF10\uFF10"},
        {"de_DE", "12,5", 12.5, 0, 0, "12,5"},
        {"de_DE", "12.5", 12.5, 0, 0, "12,5"},
        {"de_DE", "1.200,5", 1200.5, 0, 0, "1.200,5"},
        {"de_DE", "1200", 1200, 0, 0, "1200"},
        {"de_DE", "-1.500", two, -1500, -1.5, "-1.500"},
        {"th_TH", "1,200", two, 1200, 1.2, "1,200"},
        {"th_TH", "\uFF11\uFF0C\uFF12\uFF10\uFF10", two, 1200, 1.2, "\uFF11\uFF0C\uFF12\uFF10\uFF10"},
        {"th_TH", "12.5", 12.5, 0, 0, "12.5"},
        {"th_TH", "12,5", 12.5, 0, 0, "12.5"},
        {"ja_JP", "1,200", two, 1200, 1.2, "1,200"},
        {"ja_JP", "\uFF11\uFF0C\uFF12\uFF10\uFF10", two, 1200, 1.2, "\uFF11\uFF0C\uFF12\uFF10\uFF10"},
        {"ja_JP", "12.5", 12.5, 0, 0, "12.5"},
        {"ja_JP", "1,200.5", 1200.5, 0, 0, "1,200.5"},
        {"fa_IR", "1,200", two, 1200, 1.2, "1,200"},
        {"fa_IR", "\uFF11\uFF0C\uFF12\uFF10\uFF10", two, 1200, 1.2, "\uFF11\uFF0C\uFF12\uFF10\uFF10"},
        {"fa_IR", "\u06F1\u066C\u06F2\u06F0\u06F0", 1200, 0, 0, "\u06F1\u066C\u06F2\u06F0\u06F0"},
        {"fa_IR", "12\u066B5", 12.5, 0, 0, "12\u066B5"},
        {"fa_IR", "12.5", 12.5, 0, 0, "12\u066B5"},
        {"fa_IR", "12,5", 12.5, 0, 0, "12\u066B5"},
        {"en_US", "1,200", two, 1200, 1.2, "1,200"},
        {"en_US", "abc", two, 0, 0, "abc"},
    };
    for (const Case& c : cases) {
        LocaleGuard g{QLocale(QString::fromLatin1(c.locale))};
        const QString typed = QString::fromUtf8(c.typed);
        const EitherMarkNumber r = eitherMarkNumber(typed);
        const std::string where = std::string(c.locale) + " " + c.typed;
        // The rewritten text is checked for every row, refused ones included.
        EXPECT_EQ(eitherMarkText(typed), QString::fromUtf8(c.rewritten)) << where;
        // NaN is unequal even to itself, so the test has to be isnan and not a comparison.
        if (!std::isnan(c.value)) {
            ASSERT_TRUE(r.value) << where;
            EXPECT_DOUBLE_EQ(*r.value, c.value) << where;
            EXPECT_FALSE(r.twoReadings()) << where;
            continue;
        }
        EXPECT_FALSE(r.value) << where;
        // A group reading of 0 marks the row whose text is no number at all ("abc"): no value, but
        // no pair of readings either.
        if (c.asGroups == 0) {
            EXPECT_FALSE(r.twoReadings()) << where;
            continue;
        }
        ASSERT_TRUE(r.twoReadings()) << where;
        EXPECT_DOUBLE_EQ(*r.asGroups, c.asGroups) << where;
        EXPECT_DOUBLE_EQ(*r.asDecimal, c.asDecimal) << where;
        // The message quotes the text as typed, in its own digits, while the two readings are
        // written by CStr. Only its beginning is compared.
        const QString text = twoReadingsRefusal(QStringLiteral("Gate width"), typed, r);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Gate width: \"") + typed + QStringLiteral("\" can be read as ")
                                    + CStr(c.asGroups) + QStringLiteral(" or as ") + CStr(c.asDecimal)))
            << text.toStdString();
    }
}

TEST(RoundHalfEven, ExactHalvesAndNeighbours)
{
    struct Case { double x; int n; double expected; };
    // An exact half goes to the even neighbour: 97.25 is exact on the double and gives 97.2, where
    // vbFormat gives 97.3. The smallest step off the half decides by nearness again, so 97.2500001
    // gives 97.3. The sign of -0.0 is not tested, because EXPECT_DOUBLE_EQ takes both zeros as
    // equal.
    const Case cases[] = {
        {0.5, 0, 0}, {1.5, 0, 2}, {2.5, 0, 2}, {-2.5, 0, -2}, {3.5, 0, 4}, {-0.5, 0, -0.0},
        {0.5000001, 0, 1}, {2.4999999, 0, 2}, {2.5000001, 0, 3},
        {97.25, 1, 97.2}, {97.35, 1, 97.4}, {97.2500001, 1, 97.3}, {97.2499999, 1, 97.2},
        {1.005, 2, 1.0}, // 1.005 is 1.00499999... on the double
        {123.456, 2, 123.46}, {-1.25, 1, -1.2},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(roundHalfEven(c.x, c.n), c.expected) << c.x << " to " << c.n;
}

TEST(WholeNumberConversions, CIntCLngIntFix)
{
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-2.5), -2);
    // The range is checked after rounding: 32767.4 becomes 32767 and fits.
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(CInt(-32768.0), -32768);
    EXPECT_EQ(CLng(2147483647.0), 2147483647);
    // Int goes down to the next whole number and Fix cuts towards zero. They differ only for
    // negative fractions: -3 against -2.
    EXPECT_DOUBLE_EQ(Int(-2.5), -3);
    EXPECT_DOUBLE_EQ(Fix(-2.5), -2);
    EXPECT_DOUBLE_EQ(Int(2.7), 2);

    // Gives the number of the Error that f throws, or 0 if it throws none. Both returns must have
    // the same type for the lambda's type to be deduced, hence 0L.
    auto errorNumber = [](auto f) {
        try {
            f();
        } catch (const Error& e) {
            return e.number();
        }
        return 0L;
    };
    EXPECT_EQ(errorNumber([] { CInt(32767.5); }), err::Overflow); // rounds to 32768
    EXPECT_EQ(errorNumber([] { CInt(-32768.6); }), err::Overflow);
    EXPECT_EQ(errorNumber([] { CLng(3e9); }), err::Overflow);
    // From here the conversions take text, which is read by the user's locale, so that locale has
    // to be fixed.
    LocaleGuard g(pointLocale());
    EXPECT_EQ(CInt(QStringLiteral("12.5")), 12);
    // Text that is no number is a type mismatch, while "40000" on the next line is a number
    // outside the range and so an overflow.
    EXPECT_EQ(errorNumber([] { CInt(QStringLiteral("x12")); }), err::TypeMismatch);
    EXPECT_EQ(errorNumber([] { CInt(QStringLiteral("40000")); }), err::Overflow);
    EXPECT_EQ(errorNumber([] { CDbl(QString()); }), err::TypeMismatch);
}

TEST(ErrorType, StandardDescriptions)
{
    EXPECT_EQ(Error(5).description(), "Invalid procedure call or argument");
    EXPECT_EQ(Error(6).description(), "Overflow");
    EXPECT_EQ(Error(9).description(), "Subscript out of range");
    EXPECT_EQ(Error(13).description(), "Type mismatch");
    EXPECT_EQ(Error(53).description(), "File not found");
    EXPECT_EQ(Error(75).description(), "Path/File access error");
    EXPECT_EQ(Error(76).description(), "Path not found");
    // what() joins the number and the description with two blanks.
    EXPECT_STREQ(Error(53).what(), "53  File not found");
}
