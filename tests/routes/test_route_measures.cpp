// The rules of a route's lengths, widths, courses, distances and map scale,
// as typed (every minus sign, a dash that is no minus, a text that is no
// number) and as stored rows read from a file; the route's targets checked
// against their legs; the tests a route change touches and a point deleted
// with the answers given for it.
#include "common/LocaleGuard.h"
#include "common/VbNumber.h"
#include "navigation/RouteMeasures.h"
#include "routes/GpsuFile.h"
#include "routes/RouteRecords.h"
#include "routes/RouteTargetStore.h"
#include "routes/RouteTargets.h"
#include "support/CompetitionFixture.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <optional>
#include <tuple>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

// The locale's own minus with the marks it writes around it.
QString localeMinus() { return QLocale().negativeSign(); }

} // namespace

// The refusal comes back as an optional text beside the value. A negative number and a text that
// cannot be read get different words, and each kind of measure has its own, so every kind is run
// through the same typed texts.
TEST(RouteMeasures, EveryMinusAndEveryNonNumberIsRefusedNamingTheBox)
{
    struct Box {
        RouteMeasure kind;
        // Compared as the start of the refusal, so further lines may follow it in the message.
        const char* negativeFirstLine;
        // Compared with the whole refusal, so the blank at the end of "Enter TC " counts.
        const char* notNumber;
    };
    const Box boxes[] = {
        {RouteMeasure::MapLegDist, "Leg distance measured in the map cannot be negative.",
         "Enter leg distance to waypoint, in mm."},
        {RouteMeasure::MapTT, "True course measured in the map cannot be negative.", "Enter true track to waypoint."},
        {RouteMeasure::LandingGateWidth, "Gate width cannot be negative.",
         "Enter the gate width in meters."},
        {RouteMeasure::DepArrGateWidth, "Gate width cannot be negative.", "Enter a value in meter."},
        {RouteMeasure::DepArrTT, "True course cannot be negative.", "Enter TC "},
    };
    // The signs are the hyphen, U+2212, the locale's own minus, the en dash U+2013 and U+2212
    // behind an invisible left-to-right mark. "-0" shows that the typed sign decides and not the
    // value: minus zero is not less than zero, so a test of the number alone would accept it.
    const QString negatives[] = {"-200", QStringLiteral("\u2212200"), localeMinus() + "200",
                                 QStringLiteral("\u2013200"), QStringLiteral("\u200E\u2212200"), "-0"};
    // A dash counts as a minus only in front of digits. Behind them, as in "200-", or standing
    // alone, it makes the text no number, and the box then asks for its value instead of speaking
    // of a negative one.
    const QString nonNumbers[] = {"200-", "abc", "", "2 0x", QStringLiteral("\u2013")};
    for (const Box& b : boxes) {
        for (const QString& typed : negatives) {
            const TypedMeasure m = readRouteMeasure(b.kind, typed);
            // The assertion ends the test when no refusal came, because the next line reads
            // through the optional.
            ASSERT_TRUE(m.refusal) << typed.toStdString();
            EXPECT_TRUE(m.refusal->startsWith(QString::fromUtf8(b.negativeFirstLine))) << m.refusal->toStdString();
        }
        for (const QString& typed : nonNumbers) {
            const TypedMeasure m = readRouteMeasure(b.kind, typed);
            ASSERT_TRUE(m.refusal) << typed.toStdString();
            EXPECT_EQ(*m.refusal, QString::fromUtf8(b.notNumber)) << typed.toStdString();
        }
        // Zero without a sign is accepted for each of these kinds, so the lower bound is
        // inclusive.
        const TypedMeasure zero = readRouteMeasure(b.kind, "0");
        EXPECT_FALSE(zero.refusal);
        // The number is written by the current locale, for example "120,5" where the comma is the
        // decimal sign, so the check holds whatever locale the suite runs under.
        const TypedMeasure typed = readRouteMeasure(b.kind, QLocale().toString(120.5));
        EXPECT_FALSE(typed.refusal);
        EXPECT_EQ(typed.value, 120.5);
    }
    // Courses end at 360; lengths and widths have no upper bound of their own.
    EXPECT_FALSE(routeMeasureRefusal(RouteMeasure::MapTT, 360));
    // routeMeasureRefusal judges a number that has already been read, the value a stored row would
    // supply. 360 itself passes and half a degree more does not.
    EXPECT_TRUE(routeMeasureRefusal(RouteMeasure::MapTT, 360.5));
    EXPECT_TRUE(routeMeasureRefusal(RouteMeasure::DepArrTT, 361));
    EXPECT_FALSE(routeMeasureRefusal(RouteMeasure::MapLegDist, 1e5));
    // Every ordered comparison with NaN is false, so a bare "less than 0" check would let it pass
    // as a length. It has to be refused on its own account.
    EXPECT_TRUE(routeMeasureRefusal(RouteMeasure::MapLegDist, std::nan("")));
    // The map scale: above 0, at most 300 000.
    const QString above0 = "Map scale should be above 0 (1:50 000 is entered as 50000).";
    // The optional is compared directly with the text, so a missing refusal fails here too. Zero
    // and a negative scale share the same words, unlike the lengths and courses, where zero is
    // allowed.
    EXPECT_EQ(routeMeasureRefusal(RouteMeasure::MapScale, 0), above0);
    EXPECT_EQ(routeMeasureRefusal(RouteMeasure::MapScale, -50000), above0);
    // 300001 is the first whole scale refused; the next line holds the bound itself as allowed.
    EXPECT_EQ(routeMeasureRefusal(RouteMeasure::MapScale, 300001), QString("Map scale should be maximum 1:300 000"));
    EXPECT_FALSE(routeMeasureRefusal(RouteMeasure::MapScale, 300000));
}

// The upper limit is the leg's length on the map: 5 NM is 9260 m, or 9 260 000 mm, and divided by
// the scale 50 000 that gives 185.2 mm. The message writes it through CStr, so its decimal sign
// follows the locale.
TEST(RouteMeasures, CheckpointDistanceBoxAndTheOneLegRule)
{
    // Leg 5 NM at 1:50 000: 0 … 185.2 mm.
    const QString negative = "Distance to Check Point along the leg cannot be negative!\nEnter a distance from 0 to "
                             + CStr(185.2) + " mm.";
    // All four signs must lead to the identical message, with the allowed range worked out from
    // this leg and scale.
    for (const QString& typed : {QString("-37"), QStringLiteral("\u221237"), QStringLiteral("\u201337"), localeMinus() + "37"})
        EXPECT_EQ(readLegDistance(typed, 50000, 5.0).refusal, negative) << typed.toStdString();
    // The refused text is quoted back as typed. "37-" belongs here and not among the negatives,
    // since its dash follows the digits.
    for (const char* typed : {"abc", "37-", "3 7x"}) {
        const auto r = readLegDistance(typed, 50000, 5.0).refusal;
        ASSERT_TRUE(r) << typed;
        EXPECT_TRUE(r->startsWith(QString("Dist. on leg: \"") + typed + "\" is not a number.")) << r->toStdString();
    }
    // The end of the leg still belongs to it: 185.2 mm is accepted and 185.3 mm, a tenth beyond,
    // is refused. Rounding in the calculated limit must not shut out the end point.
    EXPECT_FALSE(readLegDistance(QLocale().toString(185.2), 50000, 5.0).refusal);
    EXPECT_TRUE(readLegDistance(QLocale().toString(185.3), 50000, 5.0).refusal);
    // Canvas and photo targets under the same rule, named as the canvas window names them.
    EXPECT_EQ(checkpointDistanceMessage(-50, 50000, 5.0, "canvas"),
              "Distance to canvas along the leg cannot be negative!\nEnter a distance from 0 to "
                  + CStr(185.2) + " mm.");
}

// routeRowRefusal checks a row by its table name, its column names and its values. The refusal
// gives the table, the row's key and the column before the reason, so that a user can find the row
// in the file it came from.
TEST(RouteMeasures, StoredRowsFromAnotherFileAreNamed)
{
    struct Case {
        const char* table;
        QStringList columns;
        // Matched to the columns by position; the key that the message names comes first.
        QVariantList values;
        const char* refusedStart; // nullptr: the row holds
    };
    // The rule for a waypoint's MapLegDist depends on its sort key: with key 3 it is a leg
    // distance, with key 10 a gate width. Column names match in any case, yet the message uses the
    // usual spelling, as the "maplegdist" row shows. Null values hold, since a measure may be
    // missing. The LegDistMap rows carry neither scale nor leg length, so they test the sign and
    // not the far end.
    const Case cases[] = {
        {"Route", {"RouteNr", "MapScale"}, {3, 0}, "Route route 3, column MapScale: Map scale should be above 0"},
        {"Route", {"RouteNr", "MapScale"}, {3, -50000}, "Route route 3, column MapScale:"},
        {"Route", {"RouteNr", "MapScale"}, {3, 400000}, "Route route 3, column MapScale: Map scale should be maximum"},
        {"Route", {"RouteNr", "MapScale"}, {3, 50000}, nullptr},
        {"Waypoint", {"WpSortKey", "MapLegDist", "MapTT"}, {3, -50.0, 90}, "Waypoint point 3, column MapLegDist: Leg distance"},
        {"Waypoint", {"WpSortKey", "MapLegDist", "MapTT"}, {3, 50.0, -90}, "Waypoint point 3, column MapTT: True course"},
        {"Waypoint", {"WpSortKey", "MapLegDist", "MapTT"}, {3, 50.0, 400}, "Waypoint point 3, column MapTT:"},
        {"Waypoint", {"WpSortKey", "MapLegDist", "MapTT"}, {3, QVariant(), QVariant()}, nullptr},
        {"Waypoint", {"WpSortKey", "MapLegDist"}, {10, -200.0}, "Waypoint point 10, column MapLegDist: Gate width"},
        {"Waypoint", {"wpsortkey", "maplegdist"}, {10, "abc"}, "Waypoint point 10, column MapLegDist: Enter the gate width"},
        {"DepArr", {"SortKey", "Gate", "MapTT"}, {21, -1852.0, 90}, "DepArr point 21, column Gate: Gate width"},
        {"DepArr", {"SortKey", "Gate", "MapTT"}, {21, 1852.0, 370}, "DepArr point 21, column MapTT:"},
        {"SecretCp", {"LegNr", "LegDistMap"}, {2, -5.0}, "SecretCp leg 2, column LegDistMap: Distance to Check Point"},
        {"Canvas", {"LegNr", "LegDistMap"}, {2, -50.0}, "Canvas leg 2, column LegDistMap: Distance to canvas"},
        {"Photo", {"LegNr", "LegDistMap"}, {1, -40.0}, "Photo leg 1, column LegDistMap:"},
        {"Photo", {"LegNr", "LegDistMap"}, {1, 40.0}, nullptr},
        // The altitudes the windows refuse are refused on the way in too.
        {"Waypoint", {"WpSortKey", "Altitude", "MaxAlt"}, {3, -500, 0}, "Waypoint point 3, column Altitude: -500 ft is below 0"},
        {"Waypoint", {"WpSortKey", "Altitude", "MaxAlt"}, {3, 500, 40000}, "Waypoint point 3, column MaxAlt: 40000 ft is above"},
        {"Waypoint", {"WpSortKey", "Altitude", "MaxAlt"}, {3, 1500, 3000}, nullptr},
        {"DepArr", {"SortKey", "Gate", "Altitude"}, {21, 1852.0, -1}, "DepArr point 21, column Altitude: -1 ft is below 0"},
        {"DepArr", {"SortKey", "Gate", "Altitude"}, {21, 1852.0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        const auto r = routeRowRefusal(c.table, c.columns, c.values);
        // A null start means that the row must pass, and the loop goes on before anything reads
        // the refusal.
        if (!c.refusedStart) {
            EXPECT_FALSE(r) << c.table << " " << r.value_or(QString()).toStdString();
            continue;
        }
        // Index 1 is the first value after the key, printed to tell apart cases of the same table.
        ASSERT_TRUE(r) << c.table << " " << c.values.value(1).toString().toStdString();
        EXPECT_TRUE(r->startsWith(QString::fromUtf8(c.refusedStart))) << r->toStdString();
    }
}

// An altitude box reads the whole text once, in any script and with either
// mark, or refuses it in words naming the box: never its leading number,
// never 0 for a text that is no number, never a minus without a word.
TEST(RouteMeasures, AltitudesAreReadWholeOrRefusedInWords)
{
    // One typed text under one locale, with either the feet it must give or the start of its
    // refusal.
    struct Case {
        const char* locale; // "": the locale the suite runs under
        const char* typed;
        double stored;      // NaN: refused
        const char* refusal; // the words after "Min altitude: "
    };
    // NaN equals nothing, not even itself, so the loop has to ask std::isnan and cannot compare
    // with this value.
    const double refused = std::nan("");
    // Fetched before the loop puts other locales in place, so it is the minus of the suite's own
    // locale that is tried again after the loop.
    const QString minus = localeMinus();
    // "1.500" under de_DE could be 1500 or 1.5, but 1.5 is no whole foot, so the refusal offers
    // 1500 alone. "1.000" could be 1000 or 1, both whole, so both are named. "1,500" under de_DE
    // has just one reading, 1.5, and is called no whole number. A mark that can only separate
    // groups, such as U+066C under fa_IR, is accepted.
    const Case cases[] = {
        // Of two readings only the whole one is offered; no fraction of a
        // foot is ever stored, rounded or offered.
        {"ja_JP", "1,500", refused, "\"1,500\" is 1500 feet only with its marks between groups of digits; the box takes no fraction of feet."},
        {"de_DE", "1.500", refused, "\"1.500\" is 1500 feet only with its marks between groups of digits"},
        {"vi_VN", "1.500", refused, "\"1.500\" is 1500 feet only with its marks between groups of digits"},
        {"es_ES", "1.500", refused, "\"1.500\" is 1500 feet only with its marks between groups of digits"},
        {"fa_IR", "1,500", refused, "\"1,500\" is 1500 feet only with its marks between groups of digits"},
        {"fa_IR", "\uFF11\uFF0C\uFF15\uFF10\uFF10", refused, "\"\uFF11\uFF0C\uFF15\uFF10\uFF10\" is 1500 feet only"},
        {"de_DE", "1.000", refused, "\"1.000\" can be read as 1000 or as 1."},
        {"fa_IR", "\u06F1\u066C\u06F5\u06F0\u06F0", 1500, nullptr},
        {"ja_JP", "1500", 1500, nullptr},
        {"de_DE", "1500,5", refused, "\"1500,5\" is no whole number of feet."},
        {"de_DE", "1,500", refused, "\"1,500\" is no whole number of feet."},
        {"fr_FR", "1,500", refused, "\"1,500\" is no whole number of feet."},
        // "," is no decimal sign under de_CH: "1,500" is 1500 with its groups
        // marked, or 1.5, never 1 or 2 ft.
        {"de_CH", "1,500", refused, "\"1,500\" is 1500 feet only with its marks between groups of digits; the box "
                                    "takes no fraction of feet."},
        {"ja_JP", "1.500", refused, "\"1.500\" is no whole number of feet."},
        {"th_TH", "1.500", refused, "\"1.500\" is no whole number of feet."},
        {"de_DE", ",5", refused, "\",5\" is no whole number of feet."},
        {"en_US", ".5", refused, "\".5\" is no whole number of feet."},
        {"de_DE", "0,4", refused, "\"0,4\" is no whole number of feet."},
        {"en_US", "12.5", refused, "\"12.5\" is no whole number of feet."},
        {"de_CH", "1'200", refused, "\"1'200\" is no altitude. Between groups of digits write \"\u2019\" (\"1\u2019200\"), or no mark (\"1200\")."},
        {"de_CH", "1\u2019200", 1200, nullptr},
        {"", "abc", refused, "\"abc\" is no altitude. Enter the altitude in feet above mean sea level"},
        {"", "1500 ft", refused, "\"1500 ft\" is no altitude."},
        {"", "", refused, "the box is empty. Enter the altitude"},
        {"", "-500", refused, "\"-500\" is below 0."},
        {"", "\u2212500", refused, "\"\u2212500\" is below 0."},
        {"", "\u2013500", refused, "\"\u2013500\" is below 0."},
        {"", "\u200E\u2212\u06F5\u06F0\u06F0", refused, "\"\u200E\u2212\u06F5\u06F0\u06F0\" is below 0."},
        {"", "-0", refused, "\"-0\" is below 0."},
        {"", "40000", refused, "\"40000\" is above 32767 ft."},
        {"", "0", 0, nullptr},
        {"", "32767", 32767, nullptr},
    };
    for (const Case& c : cases) {
        // The guard lives for one pass of the loop. A case without a locale leaves it empty and so
        // runs under the suite's locale, not under that of the case before it.
        std::optional<LocaleGuard> g;
        if (*c.locale)
            g.emplace(QLocale(QString::fromLatin1(c.locale)));
        // The table holds full-width and Persian digits and special signs as UTF-8, so the text
        // must be decoded as such.
        const QString typed = QString::fromUtf8(c.typed);
        // The caller supplies the box's name, and it becomes the start of the refusal checked
        // below.
        const TypedMeasure m = readAltitude(QStringLiteral("Min altitude"), typed);
        const std::string where = std::string(c.locale) + " " + c.typed;
        if (!std::isnan(c.stored)) {
            EXPECT_FALSE(m.refusal) << where << ": " << m.refusal.value_or(QString()).toStdString();
            EXPECT_EQ(m.value, c.stored) << where;
            continue;
        }
        ASSERT_TRUE(m.refusal) << where;
        EXPECT_TRUE(m.refusal->startsWith(QStringLiteral("Min altitude: ") + QString::fromUtf8(c.refusal)))
            << where << ": " << m.refusal->toStdString();
    }
    // The locale's own minus, whatever locale the suite runs under.
    EXPECT_TRUE(readAltitude(QStringLiteral("Min WP alt"), minus + "500").refusal);
    // The keyboard's apostrophe where the locale writes "’" between groups
    // is named so, in the boxes of lengths too.
    LocaleGuard swiss(QLocale(QStringLiteral("de_CH")));
    // The hint about the mark is added to the box's usual request, and its examples are built from
    // the typed digits. With the locale's own mark the same number reads as 1200, and "abc" below
    // gets the request without a hint.
    EXPECT_EQ(readRouteMeasure(RouteMeasure::DepArrGateWidth, "1'200").refusal,
              QStringLiteral("Enter a value in meter. Between groups of digits write \"\u2019\" (\"1\u2019200\"), or "
                             "no mark (\"1200\")."));
    EXPECT_EQ(readRouteMeasure(RouteMeasure::DepArrGateWidth, QStringLiteral("1\u2019200")).value, 1200);
    EXPECT_EQ(readRouteMeasure(RouteMeasure::DepArrGateWidth, "abc").refusal, QStringLiteral("Enter a value in meter."));
}

// A photo's numbers at every door: the window's boxes and a row copied from
// another file name the box and its range; a fraction is never rounded.
TEST(RouteMeasures, PhotoAndImageNumbersHoldTheirRanges)
{
    // The flag chooses between the photo number, 1 to 20, and the image number, 0 to 32767. An
    // empty stored value means refused. Both ends of each range are tried with a neighbour
    // outside, so 0 is refused for a photo and accepted for an image.
    const struct {
        bool photo;
        const char* typed;
        std::optional<double> stored;
    } cases[] = {{true, "1", 1},      {true, "20", 20},       {true, "0", {}},     {true, "21", {}},
                 {true, "-3", {}},    {true, "20.5", {}},     {true, "x", {}},     {false, "0", 0},
                 {false, "32767", 32767}, {false, "-40000", {}}, {false, "32768", {}}, {false, "2.5", {}}};
    for (const auto& c : cases) {
        const TypedMeasure m = c.photo ? readPhotoNumber(c.typed) : readImageNumber(c.typed);
        // Adds the typed text to each failure in this pass, as the checks below do not all print
        // it.
        SCOPED_TRACE(c.typed);
        if (c.stored) {
            EXPECT_FALSE(m.refusal) << m.refusal.value_or(QString()).toStdString();
            EXPECT_EQ(m.value, *c.stored);
        } else {
            ASSERT_TRUE(m.refusal);
            // The start names the box and the end gives the range; the words between may differ
            // with what was wrong.
            EXPECT_TRUE(m.refusal->startsWith(c.photo ? "Photo No: " : "Image No: ")) << m.refusal->toStdString();
            EXPECT_TRUE(m.refusal->endsWith(c.photo ? "from 1 to 20." : "from 0 to 32767.")) << m.refusal->toStdString();
        }
    }
    const QStringList columns{"RouteNr", "LegNr", "LegDistMap", "PhotoNr", "ImgNr"};
    // Both numbers sit on a bound, the highest photo number and the lowest image number, and the
    // row must pass.
    EXPECT_FALSE(routeRowRefusal("Photo", columns, {1, 1, 10.0, 20, 0}));
    // The same rule answers for a stored row: the place in the file comes first, then the words
    // the window's box would use, with the stored 0 quoted like typed text.
    EXPECT_EQ(routeRowRefusal("Photo", columns, {1, 1, 10.0, 0, 3}),
              QString("Photo leg 1, column PhotoNr: Photo No: \"0\" is outside 1 to 20. Enter a whole number from 1 to 20."));
    // An absent refusal turns into an empty text, so the check fails plainly instead of reading an
    // empty optional.
    EXPECT_TRUE(routeRowRefusal("Photo", columns, {1, 1, 10.0, 5, -1}).value_or(QString()).contains("column ImgNr"));
}

// Every box that takes either mark (lengths, widths, courses, the distance
// along a leg) refuses a text the two readings split, naming both.
TEST(RouteMeasures, BoxesNameBothReadingsOfAGroupSeparator)
{
    // German writes "." between groups and "," before decimals, yet these boxes also take "." as a
    // decimal sign. "1.200" therefore has two readings, and the second is shown the German way as
    // "1,2".
    LocaleGuard g(QLocale(QLocale::German, QLocale::Germany));
    const QString both = "\"1.200\" can be read as 1200 or as 1,2.";
    for (const auto& [kind, box] : {std::pair{RouteMeasure::MapLegDist, "Leg distance"}, {RouteMeasure::MapTT, "True course"},
                                    {RouteMeasure::LandingGateWidth, "Gate width"},
                                    {RouteMeasure::DepArrGateWidth, "Gate width"}, {RouteMeasure::DepArrTT, "True course"}}) {
        const TypedMeasure m = readRouteMeasure(kind, "1.200");
        ASSERT_TRUE(m.refusal) << box;
        EXPECT_TRUE(m.refusal->startsWith(QString::fromLatin1(box) + ": " + both)) << m.refusal->toStdString();
        // One digit after the point cannot be a group of three, so "12.5" has a single reading and
        // is accepted, just like "12,5".
        EXPECT_EQ(readRouteMeasure(kind, "12.5").value, 12.5) << box;
        EXPECT_EQ(readRouteMeasure(kind, "12,5").value, 12.5) << box;
    }
    // The name of the target does not enter this message; it opens with the box's name for both.
    for (const char* target : {"Check Point", "canvas"}) {
        const auto r = readLegDistance("1.200", 50000, 5.0, QString::fromLatin1(target)).refusal;
        ASSERT_TRUE(r) << target;
        EXPECT_TRUE(r->startsWith("Dist. on leg: " + both)) << r->toStdString();
    }
    // The canvas's box is never calculated: its words ask for the distance alone.
    EXPECT_EQ(readLegDistance("abc", 50000, 5.0, "canvas").refusal,
              QString("Dist. on leg: \"abc\" is not a number.\nEnter the distance along the leg in mm."));
    // The figure dash U+2012 is read as a minus too. Here the target's name does appear, and the
    // limit has the German decimal comma.
    EXPECT_EQ(readLegDistance(QStringLiteral("\u201250"), 50000, 5.0, "canvas").refusal,
              "Distance to canvas along the leg cannot be negative!\nEnter a distance from 0 to 185,2 mm.");
}

// Stored targets are measured against the leg they belong to, not against the route as a whole, so
// the two legs are given different lengths.
TEST(RouteMeasures, TargetsOffTheirLegsAreNamed)
{
    CompetitionFixture fx;
    fx.addCompetition("Cup", 9);
    // Leg 1 of 5 NM, leg 2 of 2 NM, at 1:50 000 (185.2 and 74.08 mm).
    fx.addRouteRow(1, "North", 50000);
    fx.addWaypoint(1, 1, "SP", 59, -18);
    // The distance is stored with the point that ends the leg. 0.0833 degrees of latitude is 5
    // minutes, about 5 NM, so the position agrees with LegDist.
    fx.addWaypoint(1, 2, "TP1", 59.0833, -18, {{"LegDist", 5.0}, {"LegTT", 0}});
    fx.addWaypoint(1, 9, "FP", 59.1167, -18, {{"LegDist", 2.0}, {"LegTT", 0}});
    fx.reconnect();
    // 40 mm fits leg 1 and 70 mm fits leg 2, which ends at 74.08 mm: 2 NM is 3704 m, divided by 50
    // 000. Neither may be reported.
    fx.addCanvas(1, 1, 40, "C2", 1);
    fx.addCanvas(1, 2, 70, "C3", 2);
    EXPECT_TRUE(targetsOffTheirLegs(1).isEmpty());
    // 80 mm would fit leg 1 but lies beyond the 74.08 mm of leg 2.
    fx.addCanvas(1, 2, 80, "C4", 3);
    fx.insertRow("Photo", {{"RouteNr", 1}, {"LegNr", 1}, {"PhotoNr", 4}, {"LegDistMap", -40.0}});
    // A checkpoint in its place must not appear in the list, which therefore stays at two entries.
    fx.insertRow("SecretCp", {{"RouteNr", 1}, {"LegNr", 1}, {"SCNr", 1}, {"LegDistMap", 10.0}});
    const QStringList off = targetsOffTheirLegs(1);
    // The size is asserted first because the checks below index the list. Canvases come before
    // photos, and a photo's reason also speaks of the canvas.
    ASSERT_EQ(off.size(), 2) << off.join('\n').toStdString();
    EXPECT_TRUE(off[0].startsWith("Canvas 3 on leg 2: Distance to canvas along the leg is beyond next Waypoint!"));
    EXPECT_TRUE(off[1].startsWith("Photo 4 on leg 1: Distance to canvas along the leg cannot be negative!"));
    // The refusal puts the list under one heading, so a caller can show it as it is.
    EXPECT_TRUE(targetsOffTheirLegsRefusal(1)->startsWith("These targets lie off their legs:\n"));
}

// The distance along the leg is worked out from positions here, with one minute of latitude taken
// as about 1 NM. At 1:50 000 the leg of 5 NM ends near 185.2 mm.
TEST(RouteMeasures, GpsUtilityCheckpointsBeyondTheirLegsRefuseTheFile)
{
    // SP at 59 N, TP1 5 NM north; SC1/1 on the leg, SC1/2 6 NM from SP.
    QList<GpsuRow> rows;
    GpsuRow sp;
    sp.sortKey = 1;
    sp.name = "SP";
    sp.lat = 59;
    sp.lon = -18;
    // The rows are copied from SP so that they share its longitude: all points lie on one
    // meridian, and the difference in latitude alone sets the distance.
    GpsuRow tp = sp;
    tp.sortKey = 2;
    tp.name = "TP1";
    tp.lat = 59 + 5.0 / 60;
    GpsuRow on = sp;
    // The flag makes the row a checkpoint, and legNr ties it to the leg from SP to TP1. It lies 2
    // NM along, about 74 mm on the map.
    on.checkpoint = true;
    on.legNr = 1;
    on.scNr = 1;
    on.name = "SC1/1";
    on.lat = 59 + 2.0 / 60;
    rows << sp << tp << on;
    // The list is checked once while all is in order, so the refusal below can come only from the
    // row added after it.
    EXPECT_FALSE(checkpointsOffTheirLegs(rows, 50000, "/tmp/r.txt"));
    GpsuRow beyond = on;
    beyond.scNr = 2;
    beyond.name = "SC1/2";
    // 6 NM from SP is about 222 mm, past the end of the leg.
    beyond.lat = 59 + 6.0 / 60;
    rows << beyond;
    const auto refusal = checkpointsOffTheirLegs(rows, 50000, "/tmp/r.txt");
    ASSERT_TRUE(refusal);
    // One checkpoint off its leg refuses the whole file. The message gives the file's name without
    // its folder and lists SC1/2 but not SC1/1.
    EXPECT_TRUE(refusal->startsWith("The file r.txt was not imported: these checkpoints lie off their legs.\nSC1/2: "
                                    "Distance to Check Point along the leg is beyond next Waypoint!"))
        << refusal->toStdString();
}

// A take-off time alone does not make a test flown, though it is counted once the test holds a
// track or answers.
TEST(RouteMeasures, FlownTestsAreNamed)
{
    CompetitionFixture fx;
    fx.addCompetition("Cup", 9);
    fx.addRouteRow(1, "North", 50000);
    fx.addWaypoint(1, 1, "SP", 59, -18);
    fx.addWaypoint(1, 2, "TP1", 59.1, -18, {{"Canvas", "K"}});
    fx.addWaypoint(1, 3, "TP2", 59.2, -18, {{"Canvas", "A"}});
    fx.addWaypoint(1, 9, "FP", 59.3, -18);
    fx.reconnect();
    fx.addCompetitor(1, "Anna", "Berg");
    fx.addCompetitor(2, "Per", "Dahl");
    fx.addNavTest(1, 1);
    fx.addNavTest(2, 1);
    // Test 1 has a start list only; test 2 was flown.
    fx.insertRow("Order", {{"NavTestNr", 1}, {"CompNr", 1}, {"StartNr", 1}, {"ToTime", 0.4}});
    fx.insertRow("Order", {{"NavTestNr", 2}, {"CompNr", 1}, {"StartNr", 1}, {"ToTime", 0.4}});
    fx.insertRow("Track", {{"NavTestNr", 2}, {"CompNr", 1}, {"Time", 1000.0}});
    fx.insertRow("GroundRes", {{"NavTestNr", 2}, {"CompNr", 1}, {"LegNr", 1}});
    // Two competitors with two targets each make the four target answers expected below; "c" and
    // "n" both count as answers.
    for (int comp : {1, 2}) {
        fx.insertRow("Observations", {{"NavTestNr", 2}, {"CompNr", comp}, {"Target", "w"}, {"TargetNr", 2}, {"Observation", "c"}});
        fx.insertRow("Observations", {{"NavTestNr", 2}, {"CompNr", comp}, {"Target", "w"}, {"TargetNr", 3}, {"Observation", "n"}});
    }
    const std::vector<FlownTest> flown = flownTestsOfRoute(1);
    // Both tests fly route 1, but only test 2 may be returned.
    ASSERT_EQ(flown.size(), 1u);
    // The counts take the singular for one and the plural for more, and the caller's own question
    // closes the text.
    EXPECT_EQ(flownRouteQuestion("Deleting TP1", flown, "Delete TP1?"),
              QString("Deleting TP1 changes the results of the tests flown on this route:\n"
                      "Test 2: 1 track, 1 planning answer, 4 target answers, 1 take-off time\n"
                      "Their flights, planning and target answers are then counted on the changed route.\n"
                      "Delete TP1?"));
    // With no flown test there is nothing to warn of, so the text is empty even though a question
    // was passed in.
    EXPECT_TRUE(flownRouteQuestion("x", {}, "y").isEmpty());
}
