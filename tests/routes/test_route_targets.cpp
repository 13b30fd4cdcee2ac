/*
 * Checks the calculations behind a route's targets without a database: checkpoint position against
 * a leg, times and map lengths, numbering, random generation, canvas numbers and the departure and
 * arrival table. Routes are vectors of LegRow in which a leg's length and track sit on the row of
 * its end point, so leg n is described by rows[n]. Stored longitudes are west positive, while the
 * spherical helpers here work east positive, and the sign is turned where the two meet. Those
 * helpers give the geometry tests positions that do not come from the code under test.
 */
#include "support/LocaleText.h"
#include "routes/RouteTargets.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <map>

using namespace orvane;

namespace {

constexpr double kPi = 3.14159265358979323846;
double toRad(double d) { return d * kPi / 180; }
double toDeg(double r) { return r * 180 / kPi; }

// Great-circle helpers with longitudes east positive.
struct EastPoint {
    double lat, lonEast;
};
// Solves the spherical triangle for the point reached from p. One nautical mile counts as one
// minute of arc, so nm / 60 is the distance in degrees.
EastPoint travel(EastPoint p, double bearing, double nm)
{
    const double d = toRad(nm / 60), t = toRad(bearing), f = toRad(p.lat);
    const double f2 = std::asin(std::sin(f) * std::cos(d) + std::cos(f) * std::sin(d) * std::cos(t));
    const double l2 = toRad(p.lonEast) +
                      std::atan2(std::sin(t) * std::sin(d) * std::cos(f), std::cos(d) - std::sin(f) * std::sin(f2));
    return {toDeg(f2), toDeg(l2)};
}
// Initial great-circle course from a to b, in degrees from -180 to 180. It is not brought into 0
// to 360, which does no harm as the result only goes into sines and cosines.
double bearing(EastPoint a, EastPoint b)
{
    const double f1 = toRad(a.lat), f2 = toRad(b.lat), dl = toRad(b.lonEast - a.lonEast);
    return toDeg(std::atan2(std::sin(dl) * std::cos(f2), std::cos(f1) * std::sin(f2) - std::sin(f1) * std::cos(f2) * std::cos(dl)));
}
// The point abeam `along` NM down the great circle that leaves start on
// course tt, `right` NM to the right of it (negative: to the left).
EastPoint abeam(EastPoint start, double tt, double along, double right)
{
    const EastPoint onTrack = travel(start, tt, along);
    // The course of a great circle changes along the way, so it is taken at the abeam point, by
    // looking back to the start and turning round. This needs a positive along: behind the start
    // the look back would give the opposite course, and at the start there is no course at all.
    // The cases with along 0 or -1 therefore have right 0.
    const double course = bearing(onTrack, start) + 180;
    return right >= 0 ? travel(onTrack, course + 90, right) : travel(onTrack, course - 90, -right);
}

// Leaving out dist and tt gives a row with empty leg values, as the first point of a route has.
LegRow row(int key, double lat, double lonWest, std::optional<double> dist = {}, std::optional<double> tt = {})
{
    LegRow r;
    r.wpSortKey = key;
    r.latitude = lat;
    r.longitude = lonWest;
    r.legDist = dist;
    r.legTT = tt;
    return r;
}

// Leg 1 from 59 N, 18 E (stored -18) due east, 20 NM.
std::vector<LegRow> eastLeg()
{
    const EastPoint end = travel({59, 18}, 90, 20);
    return {row(1, 59, -18), row(2, end.lat, -end.lonEast, 20.0, 90.0)};
}

// A route of three legs built along its own courses: 20 NM east, 2 NM south, 5 NM north-east.
std::vector<LegRow> threeLegs()
{
    std::vector<LegRow> rows{row(1, 59, -18)};
    const double lens[] = {20, 2, 5}, tts[] = {90, 180, 45};
    // Each point is reached from the one before with the leg's own length and track, so the stored
    // values and the positions agree. A point placed down a leg by its LegTT must then lie on the
    // track.
    for (int i = 0; i < 3; ++i) {
        const GeoPoint p = destinationPoint(rows.back().latitude, rows.back().longitude, tts[i], lens[i]);
        rows.push_back(row(i + 2, p.latitude, p.longitude, lens[i], tts[i]));
    }
    return rows;
}

} // namespace

TEST(SecretCheckpointGeometry, PositionsAgainstTheLeg)
{
    struct Case {
        const char* what;
        double along, right;
        double wantCross, wantAlong;
    };
    const Case cases[] = {
        {"right of track", 3, 0.6, 0.6, 3},
        {"left of track", 3, -0.6, -0.6, 3},
        {"on track", 12.25, 0, 0, 12.25},
        {"behind the start", -1, 0, 0, -1},
        {"at the start", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EastPoint p = abeam({59, 18}, 90, c.along, c.right);
        Diagnostics diag;
        // The stored sign is west positive, hence the minus on the longitude.
        const auto g = Calc_SCs(eastLeg(), 1, p.lat, -p.lonEast, &diag);
        ASSERT_TRUE(g);
        EXPECT_TRUE(diag.empty());
        EXPECT_NEAR(g->crossTrack, c.wantCross, 1e-4);
        EXPECT_NEAR(g->alongTrack, c.wantAlong, 1e-4);
        EXPECT_EQ(g->legDist, 20.0);
        EXPECT_EQ(g->legTT, 90.0);
    }
    // 6 NM due north of the start: the course is 360, all of it is left of track.
    const auto north = Calc_SCs(eastLeg(), 1, 59.1, -18);
    // The leg runs east, so a point due north is abeam its start: 0.1 degree of latitude is 6 NM,
    // negative because it lies to the left.
    ASSERT_TRUE(north);
    EXPECT_NEAR(north->crossTrack, -6, 1e-4);
    EXPECT_NEAR(north->alongTrack, 0, 1e-4);
    EXPECT_NEAR(north->distOnLeg, 0, 1e-4);
}

TEST(SecretCheckpointGeometry, MissingLegOrEmptyValuesFailWithTheBox)
{
    std::vector<LegRow> noTrack = eastLeg();
    noTrack[1].legTT.reset();
    // Two ways to fail: leg 2 would need a third row, which a two-row route does not have, and leg
    // 1 has its end row but no true track on it.
    for (const auto& [rows, leg] : {std::pair{eastLeg(), 2}, std::pair{noTrack, 1}}) {
        Diagnostics diag;
        EXPECT_FALSE(Calc_SCs(rows, leg, 59, -18.1, &diag));
        ASSERT_EQ(diag.size(), 1u);
        EXPECT_EQ(diag[0].title, "Error on Calculating SCs");
        EXPECT_FALSE(diag[0].logged);
    }
}

TEST(SecretCheckpointGeometry, LegChecksInOrderWithLimitsPassing)
{
    struct Case {
        double cross, along;
        const char* message; // "" passes
        bool longitudeBox;
    };
    // The order of the checks shows where two limits are broken at once: -0.51 / 25 reports the
    // left side and not the next waypoint, and 0.51 / 0.4 reports the short distance and not the
    // right side. The limits themselves, 0.5 NM to either side, 0.5 NM from the start and the full
    // 20 NM, still pass. Only the message for the right side sets longitudeBox.
    const Case cases[] = {
        {-0.5, 3, "", false},
        {0.5, 0.5, "", false},
        {0, 20, "", false},
        {-0.51, 3, "Secret Checkpoint is more than\n0.5 NM left of Track!", false},
        {-0.51, 25, "Secret Checkpoint is more than\n0.5 NM left of Track!", false},
        {0, 20.01, "Secret Checkpoint beyond next Waypoint!", false},
        {0, 0.49, "Secret Checkpoint < 0.5 NM from Waypoint!", false},
        {0, -1, "Secret Checkpoint < 0.5 NM from Waypoint!", false},
        {0.51, 0.4, "Secret Checkpoint < 0.5 NM from Waypoint!", false},
        {0.51, 3, "Secret Checkpoint is more than\n0.5 NM right of Track!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cross << " / " << c.along);
        ScGeometry g;
        g.legDist = 20;
        g.crossTrack = c.cross;
        g.alongTrack = c.along;
        const auto check = checkScOnLeg(g);
        if (*c.message == 0) {
            EXPECT_FALSE(check);
        } else {
            ASSERT_TRUE(check);
            EXPECT_EQ(check->message, c.message);
            EXPECT_EQ(check->longitudeBox, c.longitudeBox);
        }
    }
}

TEST(SecretCheckpointTimes, CountScTimeFromMapDistances)
{
    struct Case {
        double scale;
        std::optional<double> legMm, scMm;
        const char* want;
    };
    // The texts fit a speed of 70 knots with the leg time rounded to whole seconds before the
    // checkpoint's share is taken. 200 mm at 1:50 000 is 10 km or 5.40 NM, 277.7 s, rounded to
    // 278; a quarter of it is 69.5 s, which goes to the even 70, "01:10". Without the first
    // rounding it would be 69.4 s and "01:09".
    const Case cases[] = {
        {50000, 200, 50, "01:10"},
        {50000, 199.5, 99.75, "02:18"}, // 138.5 s rounds to even
        {50000, 740.8, 111.12, "02:34"},
        {0, 200, 50, "00:00"},
        {1852000, 72.430556, 72.430556, "02:05"}, // 3725 s: hours dropped
    };
    for (const Case& c : cases) {
        Diagnostics diag;
        EXPECT_EQ(CountScTime(c.scale, c.legMm, c.scMm, &diag), c.want);
        EXPECT_TRUE(diag.empty());
    }
    // A leg of zero length cannot be divided by, and a missing length on either side leaves
    // nothing to calculate. These give an empty text and one logged entry, unlike the scale of 0
    // above, which gives "00:00" and no entry.
    for (const auto& [legMm, scMm] : {std::pair<std::optional<double>, std::optional<double>>{0.0, 50.0},
                                      {std::nullopt, 50.0}, {200.0, std::nullopt}}) {
        Diagnostics diag;
        EXPECT_EQ(CountScTime(50000, legMm, scMm, &diag), "");
        ASSERT_EQ(diag.size(), 1u);
        EXPECT_EQ(diag[0].title, "frmSecretCp/CountScTime");
        EXPECT_TRUE(diag[0].logged);
    }
}

// A leg or checkpoint stored without its map length (an import, an older
// file) is read at the map scale from its length in NM, as the route's
// reload would fill it; only a length that cannot be had is missing, and
// the sentence then names the leg.
TEST(SecretCheckpointTimes, MapLengthsStoredOrComputed)
{
    struct Case {
        std::optional<double> stored, nm;
        double scale;
        std::optional<double> want;
    };
    // 20 NM is 37 040 m, and divided by 50 000 that is 740.8 mm. The results are compared exactly,
    // so the rounding to 0.1 mm is part of what is checked. A scale of 0 gives no length.
    const Case cases[] = {
        {740.8, 3.0, 50000, 740.8},          // stored wins
        {std::nullopt, 20.0, 50000, 740.8},   // 20 NM at 1:50 000
        {std::nullopt, 5.0, 200000, 46.3},    // to 0.1 mm
        {std::nullopt, std::nullopt, 50000, std::nullopt},
        {std::nullopt, 20.0, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapLengthMm(c.stored, c.nm, c.scale), c.want) << c.scale;
    // The time of the window's checkpoint on a leg of 20 NM without MapLegDist.
    EXPECT_EQ(CountScTime(50000, mapLengthMm(std::nullopt, 20.0, 50000), 111.12), "02:34");
    EXPECT_TRUE(legWithoutMapLengthText(3).startsWith("Leg 3 has no length on the map"));

    std::vector<LegRow> legs = eastLeg();
    EXPECT_EQ(legWithoutTrackText(legs, 1), "");
    legs[1].legTT.reset();
    EXPECT_TRUE(legWithoutTrackText(legs, 1).startsWith("Leg 1 has no calculated length and true track."));
}

TEST(SecretCheckpointTimes, TimeTextToDistanceAndDeviation)
{
    // 10:30 is 10.5 minutes, at 70 knots 10.5 * 70 / 60 = 12.25 NM. Blanks around the numbers are
    // accepted, and 2:34 shows the result cut to six decimals.
    EXPECT_EQ(scTimeToNm("10:30"), 12.25);
    EXPECT_EQ(scTimeToNm(" 2 : 34 "), 2.994444);
    EXPECT_FALSE(scTimeToNm("1030"));
    EXPECT_FALSE(scTimeToNm("a:30"));
    EXPECT_FALSE(scTimeToNm("10:"));
    // A difference of exactly 0.5 NM does not count as a deviation; anything above it does, in
    // both directions.
    EXPECT_FALSE(scDeviates(3.5, 3));
    EXPECT_TRUE(scDeviates(3.51, 3));
    EXPECT_TRUE(scDeviates(2.49, 3));
}

namespace {

// Applies the number changes of a leg's checkpoints one by one, failing when
// two rows would share a number on the way; returns number -> distance.
std::map<int, double> applyNumbering(std::vector<ScNumberRow> rows, const std::vector<ScRenumber>& changes)
{
    std::map<int, double> byNr;
    for (const auto& r : rows)
        byNr[r.scNr] = r.legDist;
    for (const auto& c : changes) {
        // These are EXPECT and not ASSERT because a fatal assertion can only stand in a function
        // returning void. After a failure the loop goes on, so later messages may follow from the
        // first.
        EXPECT_TRUE(byNr.count(c.from)) << c.from;
        EXPECT_FALSE(byNr.count(c.to)) << "duplicate " << c.to;
        const double d = byNr[c.from];
        byNr.erase(c.from);
        byNr[c.to] = d;
    }
    return byNr;
}

// Numbers the distances from 1 in the order given, so a list has to be written in ascending order
// to be a valid leg.
std::vector<ScNumberRow> leg(std::initializer_list<double> dists)
{
    std::vector<ScNumberRow> rows;
    int nr = 0;
    for (double d : dists)
        rows.push_back({++nr, d});
    return rows;
}

} // namespace

TEST(SecretCheckpointNumbering, AddGoesInFrontOfEqualDistances)
{
    struct Case {
        std::vector<ScNumberRow> rows;
        double along;
        int want;
        std::vector<double> order; // distances by number afterwards (the new one marked 99)
    };
    // Adding 2 to {1, 2, 3} gives the new checkpoint number 2. The changes have to run from the
    // top, 3 to 4 and then 2 to 3, or two rows would share a number on the way.
    const Case cases[] = {
        {leg({}), 3, 1, {99}},
        {leg({1, 2}), 3, 3, {1, 2, 99}},
        {leg({1, 2, 3}), 2, 2, {1, 99, 2, 3}},
        {leg({1, 2, 3}), 0.6, 1, {99, 1, 2, 3}},
        {leg({3}), 1.5, 1, {99, 3}},
    };
    for (const Case& c : cases) {
        const ScNumbering n = numberOnAdd(c.rows, c.along);
        EXPECT_EQ(n.scNr, c.want);
        auto after = applyNumbering(c.rows, n.changes);
        // The number must have been vacated by the changes; otherwise the assignment below would
        // overwrite a row and hide the mistake.
        EXPECT_FALSE(after.count(n.scNr));
        after[n.scNr] = 99;
        std::vector<double> order;
        // Walking from 1 to the size also proves there are no gaps, since at() throws on a missing
        // number.
        for (int nr = 1; nr <= int(after.size()); ++nr)
            order.push_back(after.at(nr));
        EXPECT_EQ(order, c.order);
    }
}

TEST(SecretCheckpointNumbering, EditGoesBehindEqualDistancesAndDeleteCloses)
{
    struct Case {
        std::vector<ScNumberRow> rows;
        int edited;
        double along;
        int want;
        std::vector<double> order;
    };
    // Editing number 1 of {1, 2, 3} to distance 2 puts it behind the equal one: row 2 becomes 1,
    // the edited row gets 2 and row 3 stays. Moving number 2 of four out to 9 pulls 3 and 4 down
    // by one and gives it 4.
    const Case cases[] = {
        {leg({1, 2, 3}), 1, 2, 2, {2, 99, 3}},
        {leg({1, 2, 3}), 3, 0.7, 1, {99, 1, 2}},
        {leg({1, 2, 3}), 2, 2.5, 2, {1, 99, 3}},
        {leg({1, 2, 3, 4}), 2, 9, 4, {1, 3, 4, 99}},
        {leg({5}), 1, 1, 1, {99}},
    };
    for (const Case& c : cases) {
        const ScNumbering n = numberOnEdit(c.rows, c.edited, c.along);
        EXPECT_EQ(n.scNr, c.want);
        std::vector<ScNumberRow> moved = c.rows;
        for (auto& r : moved)
            if (r.scNr == c.edited)
                r.scNr = 0; // the edited row waits at 0 while the others move
        auto after = applyNumbering(moved, n.changes);
        // The parked row is taken out before the count; left in, it would make the map one larger
        // than the highest number.
        after.erase(0);
        EXPECT_FALSE(after.count(n.scNr));
        after[n.scNr] = 99;
        std::vector<double> order;
        for (int nr = 1; nr <= int(after.size()); ++nr)
            order.push_back(after.at(nr));
        EXPECT_EQ(order, c.order);
    }

    auto rows = leg({1, 2, 3, 4});
    // Row 2 is left out of the start list because the changes are meant for a table from which it
    // has already been deleted; with it still there, 3 to 2 would collide.
    auto afterDelete = applyNumbering({rows[0], rows[2], rows[3]}, numberOnDelete(rows, 2));
    EXPECT_EQ(afterDelete, (std::map<int, double>{{1, 1}, {2, 3}, {3, 4}}));
    EXPECT_TRUE(numberOnDelete(rows, 4).empty());
}

TEST(RandomCheckpoints, MaximaCountCheckAndDestination)
{
    // The expected maxima fit 7 * (length - 0.5) rounded down: 2.0 NM gives 10.5, so 10. At 0.6 NM
    // there is no room for one, and below 0.5 NM the result is negative, so a caller must test for
    // less than 1 and not for 0 alone. The route of 30 NM in 6 legs allows 186, six times the 31
    // of a 5 NM leg.
    EXPECT_EQ(maxRandomCountForLeg(0.7), 1);
    EXPECT_EQ(maxRandomCountForLeg(1.0), 3);
    EXPECT_EQ(maxRandomCountForLeg(2.0), 10);
    EXPECT_EQ(maxRandomCountForLeg(5.0), 31);
    EXPECT_EQ(maxRandomCountForLeg(0.6), 0);
    EXPECT_EQ(maxRandomCountForLeg(0.4), -1);
    EXPECT_EQ(maxRandomCountForRoute(30, 6), 186);
    EXPECT_EQ(randomRouteLength(threeLegs()), 27.0);

    const char* box = "Enter number of secret checkpoints!\nMaximum 10!";
    struct Case {
        const char* text;
        int count;
        bool boxShown;
    };
    // A refused entry, too high, zero or empty, comes back as the maximum together with the
    // message. "10 pcs" passes because its leading number is what counts.
    for (const Case& c : {Case{"11", 10, true}, Case{"0", 10, true}, Case{"", 10, true}, Case{"5", 5, false},
                          Case{"10 pcs", 10, false}}) {
        const RandomCount r = randomCountCheck(c.text, 10);
        EXPECT_EQ(r.count, c.count) << c.text;
        EXPECT_EQ(bool(r.message), c.boxShown) << c.text;
        if (r.message) {
            EXPECT_EQ(*r.message, box);
        }
    }

    const GeoPoint north = destinationPoint(60, 10, 0, 1);
    EXPECT_NEAR(north.latitude, 60.0166667, 1e-7);
    EXPECT_NEAR(north.longitude, 10, 1e-7);
    // At 60 N a minute of arc covers 1 / (60 * 0.5) = 0.0333333 degrees of longitude, and going
    // east lowers a west positive longitude to 9.9666667. The latitude drops a little because a
    // great circle starting due east bends towards the equator.
    const GeoPoint east = destinationPoint(60, 10, 90, 1);
    EXPECT_NEAR(east.latitude, 59.9999958, 1e-7);
    EXPECT_NEAR(east.longitude, 9.9666667, 1e-7);
}

namespace {

// What must hold for any generation: numbering per leg, limits, spacing of the
// drawn values and every checkpoint on its leg's track.
void expectSoundGeneration(const std::vector<LegRow>& rows, bool byLeg, const RandomScResult& r)
{
    std::vector<double> drawn; // the distance along the route the draw stood for
    int lastLeg = 0, lastNr = 0;
    double lastDist = -1;
    for (const RandomSc& sc : r.rows) {
        // These two stop the check at once, as legNr is used as an index right below.
        ASSERT_GE(sc.legNr, 1);
        ASSERT_LE(sc.legNr, legCount(rows));
        const double len = *rows[size_t(sc.legNr)].legDist;
        EXPECT_GE(sc.legDist, 0.5);
        EXPECT_LE(sc.legDist, len);
        if (sc.legNr == lastLeg) {
            EXPECT_EQ(sc.scNr, lastNr + 1);
            EXPECT_GT(sc.legDist, lastDist);
        } else {
            // Legs come in ascending order, but one may be skipped when no draw fell on it.
            EXPECT_GT(sc.legNr, lastLeg);
            EXPECT_EQ(sc.scNr, 1);
        }
        lastLeg = sc.legNr;
        lastNr = sc.scNr;
        lastDist = sc.legDist;
        const auto g = Calc_SCs(rows, sc.legNr, sc.latitude, sc.longitude);
        ASSERT_TRUE(g);
        EXPECT_NEAR(g->crossTrack, 0, 1e-5);
        EXPECT_NEAR(g->alongTrack, sc.legDist, 1e-5);
        double before = 0;
        for (int k = 1; k < sc.legNr; ++k)
            before += *rows[size_t(k)].legDist;
        // A whole-route draw runs over the legs with 0.501 NM taken off for every leg before the
        // one it hits. Undoing that for 1.0 NM on leg 2 behind a 20 NM leg gives 1.0 + 20 - 0.501
        // = 20.499. Distances drawn for a single leg need no change.
        drawn.push_back(byLeg ? sc.legDist : sc.legDist + before - (sc.legNr - 1) * 0.501);
    }
    // Neighbours must be at least 0.1 NM apart. Comparing whole hundredths keeps binary fractions
    // and the odd thousandth of 0.501 from failing a spacing that is exactly 0.1.
    for (size_t i = 1; i < drawn.size(); ++i)
        EXPECT_GE(std::llround(drawn[i] * 100) - std::llround(drawn[i - 1] * 100), 10);
}

} // namespace

TEST(RandomCheckpoints, ByLegWithFixedSeed)
{
    const auto rows = threeLegs();
    // Ten is the maximum for this 2 NM leg, so the draw has to succeed at the tightest count the
    // window allows.
    const RandomScResult r = generateRandomSCs(rows, true, 2, 10, seededSource(7));
    EXPECT_TRUE(r.complete);
    ASSERT_EQ(r.rows.size(), 10u);
    for (const RandomSc& sc : r.rows) {
        EXPECT_EQ(sc.legNr, 2);
        EXPECT_NEAR(sc.legDist * 100, std::round(sc.legDist * 100), 1e-9); // on the 0.01 NM grid
    }
    expectSoundGeneration(rows, true, r);
    // The same seed gives the same checkpoints.
    const RandomScResult again = generateRandomSCs(rows, true, 2, 10, seededSource(7));
    ASSERT_EQ(again.rows.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(again.rows[i].legDist, r.rows[i].legDist);
}

TEST(RandomCheckpoints, PropertiesHoldForAnySeed)
{
    const auto rows = threeLegs();
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // A leg number of 0 goes with byLeg false, where the whole route is drawn from. The high
        // counts may jam for some seeds, so an incomplete result is accepted as long as it says so
        // and what was placed still obeys the rules.
        for (const auto& [byLeg, legNr, count] : {std::tuple{true, 1, 20}, std::tuple{true, 2, 10},
                                                  std::tuple{false, 0, 50}, std::tuple{false, 0, 3}}) {
            const RandomScResult r = generateRandomSCs(rows, byLeg, legNr, count, seededSource(seed));
            if (r.complete)
                EXPECT_EQ(int(r.rows.size()), count);
            else
                EXPECT_LT(int(r.rows.size()), count);
            expectSoundGeneration(rows, byLeg, r);
        }
    }
}

TEST(RandomCheckpoints, JammedDrawsStopAndSayHowManyWerePlaced)
{
    const auto rows = threeLegs();
    // Every draw the same: the first is kept, the rest are too close.
    const RandomScResult stuck = generateRandomSCs(rows, true, 2, 5, [] { return 0.25f; }, 1000);
    // With a constant source the second checkpoint can never be placed, so the generator has to
    // give up by itself and keep what it has.
    EXPECT_FALSE(stuck.complete);
    EXPECT_EQ(stuck.rows.size(), 1u);
    EXPECT_EQ(randomShortfallText(int(stuck.rows.size()), stuck.requested),
              "Only 1 of 5 secret checkpoints could be placed!");
    // A whole-route draw that rounds onto the route's end finds no leg.
    const RandomScResult pastEnd = generateRandomSCs(rows, false, 0, 1, [] { return 0.99999994f; }, 1000);
    EXPECT_FALSE(pastEnd.complete);
    EXPECT_TRUE(pastEnd.rows.empty());
    // The smallest draw is stored as 0.5 NM.
    const RandomScResult first = generateRandomSCs(rows, false, 0, 1, [] { return 0.0f; });
    ASSERT_EQ(first.rows.size(), 1u);
    EXPECT_EQ(first.rows[0].legDist, 0.5);
}

TEST(RandomCheckpoints, EmptyLegValuesAreAnError)
{
    auto rows = threeLegs();
    rows[3].legTT.reset();
    // The empty track is on leg 3. A draw over the whole route needs it and throws, a draw on leg
    // 1 alone does not; leg 4 does not exist in a route of four points.
    EXPECT_THROW(generateRandomSCs(rows, false, 0, 3, seededSource(1)), Error);
    EXPECT_NO_THROW(generateRandomSCs(rows, true, 1, 3, seededSource(1)));
    EXPECT_THROW(generateRandomSCs(rows, true, 4, 3, seededSource(1)), Error);
}

TEST(CanvasNumbers, NewHighestPlusOneAndNewNumberKeepsWithdrawn)
{
    EXPECT_EQ(nextCanvasNr({}), 1);
    EXPECT_EQ(nextCanvasNr({{1, 10, 1}, {1, 20, 2}, {2, 5, 3}}), 4);
    // A withdrawn canvas counts by its number without the sign: 5 is the highest here, so the next
    // is 6 and the -5 is not given out again.
    EXPECT_EQ(nextCanvasNr({{1, 10, 1}, {1, 20, -5}, {2, 5, 2}}), 6);

    // A on leg 1 (#1), B on leg 2 (#2); C added on leg 1 gets #3 and an edit
    // of B keeps #2: no number twice.
    std::vector<CanvasNumberRow> rows{{1, 10, 1}, {2, 10, 2}};
    rows.push_back({1, 50, nextCanvasNr(rows)});
    EXPECT_EQ(rows.back().canvasNr, 3);

    const std::vector<CanvasNumberRow> mixed{{1, 50, 1}, {2, 10, -2}, {1, 20, 3}, {2, 30, 4}, {1, 5, 0}};
    // The result is in the order of the input, while the counting follows leg and distance. Leg 1
    // at 20 gets 1, leg 1 at 50 gets 2 and leg 2 at 30 gets 3; the withdrawn -2 and the unnumbered
    // 0 stay as they are and use up no number.
    EXPECT_EQ(canvasNewNumbers(mixed), (std::vector<int>{2, -2, 1, 3, 0}));
    EXPECT_EQ(canvasNewNumbers(rows), (std::vector<int>{1, 3, 2}));
}

TEST(CanvasNumbers, NextFreeSymbol)
{
    // The lowest free number from 1 to 14 wins, whatever the case or blanks of the symbols shown.
    // "C0" is the answer when all fourteen are taken.
    const struct {
        std::vector<QString> shown;
        const char* want;
    } cases[] = {
        {{}, "C1"},
        {{"C1", "C2", "C4"}, "C3"},
        {{" c1", "C0", "C15"}, "C2"},
        {{"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "C11", "C12", "C13", "C14"}, "C0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextFreeCanvasSymbol(c.shown), c.want) << c.want;
}

// A target placed by its distance down a leg: along the leg's true track,
// or, on a landing-gate leg (LegTT holds the runway) or a leg without
// LegTT, along the course between its two points.
TEST(CanvasNumbers, PositionDownALeg)
{
    const std::vector<LegRow> legs = eastLeg();
    const GeoPoint east = pointOnLeg(legs, 1, 10);
    const GeoPoint want = destinationPoint(59, -18, 90, 10);
    EXPECT_NEAR(east.latitude, want.latitude, 1e-9);
    EXPECT_NEAR(east.longitude, want.longitude, 1e-9);
    EXPECT_LT(east.longitude, -18.3); // west positive: east of the start

    // FP at 59 N, then a landing gate 1 NM north stored with runway 09.
    const std::vector<LegRow> gate{row(9, 59, -18), row(10, 59 + 1.0 / 60, -18, 1.0, 9.0)};
    std::vector<LegRow> noTrack = gate;
    // Another sort key makes this an ordinary leg, so the missing track is the only reason left to
    // use the course between the points.
    noTrack[1].wpSortKey = 3;
    noTrack[1].legTT.reset();
    for (const auto& rows : {gate, noTrack}) {
        const GeoPoint p = pointOnLeg(rows, 1, 0.5);
        EXPECT_NEAR(p.latitude, 59 + 0.5 / 60, 1e-6);
        EXPECT_NEAR(p.longitude, -18, 1e-6);
    }
}

TEST(CanvasNumbers, DistanceBeyondTheLeg)
{
    const char* first = "Distance to canvas along the leg is beyond next Waypoint!\nMax distance is ";
    // 5 NM is 9260 m, at 1:50 000 exactly 185.2 mm, and the limit itself passes. Without a leg
    // length there is nothing to compare with, and a negative distance is not this function's
    // concern.
    EXPECT_FALSE(beyondLegMessage(185.2, 50000, 5.0));
    EXPECT_EQ(beyondLegMessage(185.3, 50000, 5.0), QString(first) + orvane::testsupport::localDecimal("185.2") + " mm.");
    EXPECT_FALSE(beyondLegMessage(46, 200000, 5.0));
    EXPECT_EQ(beyondLegMessage(50, 200000, 5.0), QString(first) + orvane::testsupport::localDecimal("46.3") + " mm.");
    EXPECT_FALSE(beyondLegMessage(9999, 50000, std::nullopt));
    EXPECT_FALSE(beyondLegMessage(-3, 50000, 5.0));
    // A secret checkpoint's distance: a negative one is refused as one beyond
    // the leg is, "-0" too; the others as beyondLegMessage has them.
    const char* negative = "Distance to Check Point along the leg cannot be negative!";
    EXPECT_EQ(checkpointDistanceMessage(-5, 50000, 5.0),
              QString(negative) + "\nEnter a distance from 0 to " + orvane::testsupport::localDecimal("185.2") + " mm.");
    // Minus zero compares equal to zero, so a plain "less than 0" would let it through; the sign
    // itself has to be looked at. Without a leg length the sentence about the range is left out.
    EXPECT_EQ(checkpointDistanceMessage(-0.0, 50000, std::nullopt), QString(negative));
    EXPECT_FALSE(checkpointDistanceMessage(0, 50000, 5.0));
    EXPECT_FALSE(checkpointDistanceMessage(185.2, 50000, 5.0));
    EXPECT_EQ(checkpointDistanceMessage(185.3, 50000, 5.0),
              QString("Distance to Check Point along the leg is beyond next Waypoint!\nMax distance is ")
                  + orvane::testsupport::localDecimal("185.2") + " mm.");
}

TEST(DepArrPoints, TableAndChooser)
{
    const auto table = depArrTable(9);
    ASSERT_EQ(table.size(), 16u);
    QStringList texts;
    std::vector<int> keys;
    for (const auto& e : table) {
        texts << e.text();
        keys.push_back(e.sortKey);
    }
    EXPECT_EQ(texts.join(' '), "DP1/9 DP2/9 DP3/9 DP4/9 AP1/9 AP2/9 AP3/9 AP4/9 "
                               "DP1/27 DP2/27 DP3/27 DP4/27 AP1/27 AP2/27 AP3/27 AP4/27");
    // The given runway takes 21 to 24 and 31 to 34, the opposite one 25 to 28 and 35 to 38. The
    // key therefore depends on which runway the table is built for: AP2/27 is 36 here but 32 in
    // the table for 27.
    EXPECT_EQ(keys, (std::vector<int>{21, 22, 23, 24, 31, 32, 33, 34, 25, 26, 27, 28, 35, 36, 37, 38}));

    for (const auto& e : depArrTable(27)) {
        if (e.text() == "AP2/27") {
            EXPECT_EQ(e.sortKey, 32);
        }
    }
    EXPECT_EQ(depArrTable(27).back().text(), "AP4/45");

    EXPECT_EQ(depArrChoices(9, {"DP1/9"}).size(), 15u);
    // A point of another runway is passed over; the row's own entry comes back for an edit.
    const auto edit = depArrChoices(9, {"DP1/9", "AP2/27", "DP1/18"}, "AP2/27");
    // Of the 16 entries only DP1/9 is gone, since DP1/18 is not in this table and AP2/27 is the
    // row being edited. That moves AP2/27 from index 13 to 12.
    ASSERT_EQ(edit.size(), 15u);
    EXPECT_EQ(edit[0].text(), "DP2/9");
    EXPECT_EQ(edit[12].text(), "AP2/27");
    EXPECT_EQ(edit[12].sortKey, 36);
}
