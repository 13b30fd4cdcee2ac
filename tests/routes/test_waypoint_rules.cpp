// The rules of a route's points: names and keys, free names, the 70-kt leg
// time and back, the map-measurement check and the position entry.
#include "navigation/CoordinateEntry.h"
#include "routes/WaypointRules.h"
#include "common/Error.h"
#include "common/LocaleGuard.h"

#include <gtest/gtest.h>

using namespace orvane;

// Sort keys follow the order of flight: the SG points come before SP at 1, TP1 to TP7 take 2 to 8,
// FP 9 and the LG points 10 and 11. Each of SG and LG has two keys, the route's own runway first
// and then that runway plus 18. The sum is not wrapped, so on runway 27 the second name is SG45
// and not SG9, while oppositeRunway(27) does give 9.
TEST(WaypointRules, NamesAndKeys)
{
    struct Case {
        const char* name;
        int runway;
        std::optional<int> key;
    };
    const Case cases[] = {
        {"SG9", 9, -1}, {"SG09", 9, -1}, {"SG27", 9, 0}, {"SP", 9, 1}, {"TP1", 9, 2}, {"TP7", 9, 8},
        {"FP", 9, 9},   {"LG9", 9, 10},  {"LG27", 9, 11}, {"SG45", 27, 0}, {"SG", 9, std::nullopt},
        {"TP8", 9, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto k = pointKeyOf(c.name, c.runway);
        EXPECT_EQ(k ? std::optional<int>(k->sortKey) : std::nullopt, c.key) << c.name;
    }
    // The key carries the runway read from the name, not the competition runway passed in.
    EXPECT_EQ(pointKeyOf("LG27", 9)->runway, 27);
    EXPECT_EQ(pointName("SG", 9), "SG9");
    EXPECT_EQ(pointName("LG", QVariant()), "LG");
    // A runway value is ignored for names other than SG and LG, even one that is no whole number.
    EXPECT_EQ(pointName("TP2", 45.5), "TP2");
    EXPECT_EQ(oppositeRunway(9), 27);
    EXPECT_EQ(oppositeRunway(27), 9);
    EXPECT_EQ(oppositeRunway(45), 27);
    EXPECT_EQ(oppositeRunway(18), 36);
}

TEST(WaypointRules, FreeNames)
{
    // With the second flag false no LG name is offered.
    EXPECT_EQ(freePointNames(true, false, 9, {}),
              (QStringList{"SG9", "SG27", "SP", "TP1", "TP2", "TP3", "TP4", "TP5", "TP6", "TP7", "FP"}));
    // An SG or LG point blocks only the name of its own runway: SG 27 leaves SG45 free, and LG 9
    // blocks neither LG27 nor LG45.
    EXPECT_EQ(freePointNames(true, true, 27, {{"SG", 27}, {"SP", {}}, {"TP1", {}}, {"LG", 9}}),
              (QStringList{"SG45", "TP2", "TP3", "TP4", "TP5", "TP6", "TP7", "FP", "LG27", "LG45"}));
    QList<StoredPoint> all{{"SG", 9}, {"SG", 27}, {"SP", {}}, {"FP", {}}, {"LG", 9}, {"LG", 27}};
    for (int i = 1; i <= 7; ++i)
        all << StoredPoint{QStringLiteral("TP%1").arg(i), {}};
    EXPECT_TRUE(freePointNames(true, true, 9, all).isEmpty());
}

TEST(WaypointRules, LegTimeAt70Knots)
{
    // 81.67 mm at 50000 is 2.205 NM, which takes 113 s at 70 knots, hence 01:53. The text has
    // minutes and seconds only, so the 70 NM leg of exactly one hour reads 00:00. Scale 0 gives a
    // zero time here, whereas the way back throws.
    const std::tuple<double, double, const char*> times[] = {
        {0, 50000, "00:00"}, {81.67, 50000, "01:53"}, {70 * 1852000.0 / 50000, 50000, "00:00"}, {100, 0, "00:00"},
    };
    for (const auto& [mm, scale, text] : times)
        EXPECT_EQ(CountLegTime(mm, scale), text) << mm;
    LocaleGuard locale(pointLocale());
    // 113 s at 70 knots is 2.197 NM, or 81.39 mm. The trip from length to time and back is not
    // exact: 81.67 mm returns as 81.39, because the time holds whole seconds. A text without a
    // colon yields no value, while letters before the colon are an error.
    EXPECT_EQ(mapLengthOfLegTime("01:53", 50000), "81.39");
    EXPECT_EQ(mapLengthOfLegTime("1:53", 50000), "81.39");
    EXPECT_EQ(mapLengthOfLegTime("113", 50000), std::nullopt);
    EXPECT_THROW(mapLengthOfLegTime("01:53", 0), Error);
    EXPECT_THROW(mapLengthOfLegTime("a:53", 50000), Error);
    EXPECT_EQ(mapNmText(81.67, 50000), "2.20  NM");
    EXPECT_EQ(mapNmText(120, 25000), "1.62  NM");
}

TEST(WaypointRules, MapMeasurementCheck)
{
    struct Case {
        const char* what;
        QVariant legDist, legTT, mapTT;
        double mapNm;
        bool warn;
    };
    const Case cases[] = {
        {"3 % short", 10.0, 90.0, 90.0, 9.7, true},
        {"exactly 2.5 %", 10.0, 90.0, 90.0, 9.75, false},
        {"track 1.5 off passes", 10.0, 90.0, 91.5, 10.0, false},
        {"track 2 off", 10.0, 90.0, 92.0, 10.0, true},
        {"across north", 10.0, 0.4, 360.0, 10.0, false},
        {"across north, 3 off", 10.0, 358.0, 1.0, 10.0, true},
        {"LegDist 0 gives no length warning", 0.0, 90.0, 90.0, 5.0, false},
        {"missing LegDist", QVariant(), 90.0, 90.0, 5.0, false},
        {"missing MapTT", 10.0, 90.0, QVariant(), 10.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(legMeasurementDiffers(c.legDist, c.legTT, c.mapTT, c.mapNm), c.warn) << c.what;
}

// What an entry changes of a point the results follow, as the question words it.
TEST(WaypointRules, ScoredPointChange)
{
    // The boxes round what they show, so reading them back unchanged must not count as a change.
    // Four decimals of a minute are steps of 1.67e-6 degrees, and the 0.8e-6 used below is just
    // under half a step. Likewise 81.387 comes back as 81.39, and a trailing space in the letter
    // is ignored.
    const ScoredPointValues stored{59.2, -18.0, true, "K", 81.387, 90.0};
    struct Case {
        ScoredPointValues entry;
        const char* words;
    };
    const Case cases[] = {
        {stored, ""},
        // What the boxes show of it, read back: 4 decimals of minutes, 1/100 mm.
        {{59.2 + 0.8e-6, -18.0, true, "K ", 81.39, 90.0}, ""},
        {{59.1, -18.0, true, "K", 81.387, 90.0}, "Moving TP1"},
        {{59.2, -18.001, true, "K", 81.387, 90.0}, "Moving TP1"},
        {{59.2, -18.0, false, "K", 81.387, 90.0}, "Changing TP1"},
        {{59.2, -18.0, true, "A", 81.387, 90.0}, "Changing TP1"},
        {{59.2, -18.0, true, "K", 80.0, 90.0}, "Changing TP1"},
        {{59.2, -18.0, true, "K", QVariant(), 90.0}, "Changing TP1"},
        {{59.2, -18.0, true, "K", 81.387, 91.0}, "Changing TP1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scoredPointChange("TP1", stored, c.entry), QString(c.words));
    // Without a stored point there is nothing to compare, so the entry counts as an addition.
    EXPECT_EQ(scoredPointChange("TP3", std::nullopt, stored), QString("Adding TP3"));
}

TEST(CoordinateEntry, SplitAndCombine)
{
    LocaleGuard locale(pointLocale());
    struct Case {
        double value;
        bool latitude;
        CoordFormat format;
        PositionParts parts;
    };
    // Longitude is stored positive to the west, so -151.25 is E, and zero reads as N or W.
    // Rounding must carry upwards: 12.9999999 has 59.999994 minutes, which round to 60 and have to
    // appear as 13 degrees 0 minutes, since 60 would be refused on entry. Degrees keep six
    // decimals, and trailing zeros are dropped.
    const Case cases[] = {
        {-33.5, true, CoordFormat::DegMin, {"S", "33", "30", ""}},
        {-151.25, false, CoordFormat::DegMin, {"E", "151", "15", ""}},
        {12.9999999, true, CoordFormat::DegMin, {"N", "13", "0", ""}},
        {12.99999999, true, CoordFormat::DegMinSec, {"N", "13", "0", "0"}},
        {0, true, CoordFormat::DegMin, {"N", "0", "0", ""}},
        {0, false, CoordFormat::DegMin, {"W", "0", "0", ""}},
        {12.1234567, true, CoordFormat::Degrees, {"N", "12.123457", "", ""}},
        {59.31085, true, CoordFormat::DegMin, {"N", "59", "18.651", ""}},
    };
    for (const Case& c : cases) {
        const PositionParts p = splitPosition(c.value, c.format, c.latitude);
        EXPECT_EQ(p.letter, c.parts.letter) << c.value;
        EXPECT_EQ(p.degrees, c.parts.degrees) << c.value;
        EXPECT_EQ(p.minutes, c.parts.minutes) << c.value;
        EXPECT_EQ(p.seconds, c.parts.seconds) << c.value;
    }
    // The parts add up as 33 + 30 / 60 = 33.5 and the letter then sets the sign: S and E negate.
    EXPECT_DOUBLE_EQ(combinePosition(33, 30, 0, "S", true), -33.5);
    EXPECT_DOUBLE_EQ(combinePosition(151, 15, 0, "E", false), -151.25);
    EXPECT_DOUBLE_EQ(combinePosition(10, 0, 0, "W", false), 10);
    // A letter is read trimmed and in capitals; any other text leaves the value positive.
    EXPECT_DOUBLE_EQ(combinePosition(10, 0, 0, "s", true), -10);
    EXPECT_DOUBLE_EQ(combinePosition(10, 0, 0, " e", false), -10);
    EXPECT_DOUBLE_EQ(combinePosition(10, 0, 0, "x", true), 10);
    EXPECT_DOUBLE_EQ(combinePosition(10, 0, 0, "", false), 10);
    LocaleGuard comma(commaLocale());
    EXPECT_EQ(splitPosition(12.5, CoordFormat::Degrees, true).degrees, "12,5");
}

namespace {

// Position boxes in "dd mm,mm" as typed.
PositionBoxes dm(const QString& latDeg, const QString& latMin, const QString& lonDeg, const QString& lonMin)
{
    // The seconds boxes stay empty, which the checks accept in this format.
    return PositionBoxes{CoordFormat::DegMin, latDeg, latMin, {}, lonDeg, lonMin, {}};
}

} // namespace

TEST(CoordinateEntry, ChecksBeforeStoring)
{
    LocaleGuard locale(pointLocale());
    struct Case {
        PositionBoxes boxes;
        const char* refusal;
        int box;
    };
    PositionBoxes degOnly = dm("59.5", "", "18.5", "");
    degOnly.format = CoordFormat::Degrees;
    // Boxes are numbered 1 to 3 for latitude and from 5 for longitude. For a waypoint 80 degrees
    // itself passes but 80.5 does not. An empty minutes box is refused, except in the plain
    // degrees format, which does not use it.
    const Case cases[] = {
        {dm("80", "0", "179", "59.99"), nullptr, 0},
        {dm("81", "0", "18", "0"), "Enter a value <80 degrees.", 1},
        {dm("80.5", "0", "18", "0"), "Enter a value <80 degrees.", 1},
        {dm("59", "60", "18", "0"), "Enter a value <60 minutes.", 2},
        {dm("59", "", "18", "0"), "Enter a value <60 minutes.", 2},
        {dm("59", "0", "180", "0"), "Enter a value <180 degrees.", 5},
        {dm("59", "0", "179.5", "0"), "Enter a value <180 degrees.", 5},
        {dm("-5", "0", "18", "0"), "Enter a value <80 degrees.", 1},
        {dm("59", "0", "18", "-1"), "Enter a value <60 minutes.", 6},
        {degOnly, nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto r = checkPositionBoxes(c.boxes, CoordinateLimits::waypoint());
        if (!c.refusal) {
            // The streamed text is evaluated only when the expectation fails, that is when r holds
            // a refusal, so reading r->text is valid here.
            EXPECT_FALSE(r) << c.boxes.latDeg.toStdString() << " " << r->text.toStdString();
            continue;
        }
        ASSERT_TRUE(r) << c.refusal;
        EXPECT_EQ(r->text, c.refusal);
        EXPECT_EQ(r->box, c.box);
    }
    // Leading and trailing zeros do not matter: 18.651 / 60 gives 0.31085, and 3.456 / 60 gives
    // 0.0576, negated for E.
    const auto [lat, lon] = positionFromBoxes(dm("59", "18.6510", "018", "03.4560"), "N", "E");
    EXPECT_NEAR(lat, 59.31085, 1e-9);
    EXPECT_NEAR(lon, -18.0576, 1e-9);
    // The target windows refuse the limits themselves: latitude below 80,
    // longitude below 180.
    const CoordinateLimits target = CoordinateLimits::target();
    EXPECT_FALSE(checkPositionBoxes(dm("79.99", "0", "179.5", "0"), target));
    EXPECT_EQ(checkPositionBoxes(dm("80", "0", "18", "0"), target)->text, "Enter a value <80 degrees.");
    EXPECT_EQ(checkPositionBoxes(dm("59", "0", "180", "0"), target)->box, 5);
    // Letters are no number, in every box: not a size.
    for (const PositionBoxes& letters : {dm("abc", "0", "18", "0"), dm("59", "x", "18", "0"), dm("59", "0", "18", "1a")}) {
        const auto r = checkPositionBoxes(letters, CoordinateLimits::waypoint());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, "Input a numeric value!");
        // Text that is no number has a different style from a value out of range, which gives 48.
        EXPECT_EQ(r->style, 16);
    }
    EXPECT_EQ(checkPositionBoxes(dm("59", "x", "18", "0"), target)->box, 2);
    // With a comma locale the checks read the value stored: 80,5 is 80.5,
    // refused by both windows, while 79,9 passes.
    LocaleGuard comma(commaLocale());
    EXPECT_TRUE(checkPositionBoxes(dm("80,5", "0", "18", "0"), CoordinateLimits::waypoint()));
    EXPECT_TRUE(checkPositionBoxes(dm("80,5", "0", "18", "0"), target));
    EXPECT_FALSE(checkPositionBoxes(dm("79,9", "0", "18", "0"), target));
    EXPECT_NEAR(positionFromBoxes(dm("79,9", "0", "18", "0"), "N", "W").first, 79.9, 1e-12);
}

// A negative value is refused with the box's own message whatever made it:
// "-", the minus sign U+2212, the locale's own sign with its marks, "-0";
// never stored with its sign turned by the letter.
TEST(CoordinateEntry, AMinusOfAnyFormIsRefusedWithTheBoxMessage)
{
    for (const char* name : {"C", "en_US", "de_DE", "fa_IR", "ar_EG", "sv_SE", "nb_NO", "fi_FI", "he_IL"}) {
        const QLocale locale{QLatin1String(name)};
        LocaleGuard guard(locale);
        const QString own30 = locale.toString(-30);
        // "-0" is the hard case: its value is not below zero, so a range check on the number alone
        // would accept it. The sign has to be found in the text.
        for (const QString& minus30 : {QStringLiteral("-30"), QStringLiteral("\u221230"), own30,
                                       locale.negativeSign() + locale.toString(30), QStringLiteral("-0")}) {
            // Each form goes into four different boxes, and must get that box's range message
            // rather than the one for non-numeric text. The seconds box needs the DegMinSec format
            // to be checked.
            const struct {
                PositionBoxes boxes;
                const char* refusal;
                int box;
            } cases[] = {
                {dm("59", minus30, "18", "0"), "Enter a value <60 minutes.", 2},
                {dm(minus30, "0", "18", "0"), "Enter a value <80 degrees.", 1},
                {dm("59", "0", "18", minus30), "Enter a value <60 minutes.", 6},
                {PositionBoxes{CoordFormat::DegMinSec, "59", "0", minus30, "18", "0", "0"}, "Enter a value <60 seconds.", 3},
            };
            for (const auto& c : cases) {
                const auto r = checkPositionBoxes(c.boxes, CoordinateLimits::waypoint());
                ASSERT_TRUE(r) << name << " " << minus30.toStdString() << " box " << c.box;
                EXPECT_EQ(r->text, c.refusal) << name << " " << minus30.toStdString();
                EXPECT_EQ(r->box, c.box) << name << " " << minus30.toStdString();
                EXPECT_EQ(r->style, 48) << name << " " << minus30.toStdString();
            }
        }
    }
}

// A position typed in the locale's own digits is checked as the value it is
// stored as: 95 degrees, 75 minutes, 200 degrees of longitude are refused
// however typed; 45 degrees 30 minutes pass and are stored as such.
TEST(CoordinateEntry, LocaleDigitsAreCheckedAsStored)
{
    for (const char* name : {"ar_EG", "fa_IR", "ps_AF", "my_MM", "bn_BD", "en_US"}) {
        const QLocale locale{QLatin1String(name)};
        LocaleGuard guard(locale);
        // Writes a number in the digits of the locale under test. The values stay below 1000, so
        // no group separator gets into the text.
        const auto own = [&](int v) { return locale.toString(v); };
        struct Case {
            PositionBoxes boxes;
            const char* refusal;
            int box;
        };
        const Case cases[] = {
            {dm(own(95), own(0), own(18), own(0)), "Enter a value <80 degrees.", 1},
            {dm(own(45), own(75), own(18), own(0)), "Enter a value <60 minutes.", 2},
            {dm(own(45), own(0), own(200), own(0)), "Enter a value <180 degrees.", 5},
            {dm(own(45), own(0), own(18), own(60)), "Enter a value <60 minutes.", 6},
            // Arabic digits typed under any locale read as their values too.
            {dm(QString::fromUtf8("٩٥"), "0", "18", "0"), "Enter a value <80 degrees.", 1},
        };
        for (const Case& c : cases) {
            const auto r = checkPositionBoxes(c.boxes, CoordinateLimits::waypoint());
            ASSERT_TRUE(r) << name << " " << c.boxes.latDeg.toStdString();
            EXPECT_EQ(r->text, c.refusal) << name;
            EXPECT_EQ(r->box, c.box) << name;
        }
        // The accepted case shows that the refusals above come from the values and not from the
        // digits: 45 degrees 30 minutes is 45.5, and 18 degrees 15 minutes W is 18.25.
        const PositionBoxes ok = dm(own(45), own(30), own(18), own(15));
        EXPECT_FALSE(checkPositionBoxes(ok, CoordinateLimits::waypoint())) << name;
        const auto [lat, lon] = positionFromBoxes(ok, "N", "W");
        EXPECT_NEAR(lat, 45.5, 1e-12) << name;
        EXPECT_NEAR(lon, 18.25, 1e-12) << name;
    }
}
