#include "support/LocaleText.h"
#include "navigation/modAvFormulas.h"
#include "common/Locale.h"
#include <gtest/gtest.h>
#include <QLocale>
#include <cmath>

using namespace orvane;

namespace {
// Los Angeles (33°57'N 118°24'W) and New York JFK (40°38'N 73°47'W), west positive.
const double LaxLat = DegToRad(33.0 + 57.0 / 60.0), LaxLon = DegToRad(118.0 + 24.0 / 60.0);
const double JfkLat = DegToRad(40.0 + 38.0 / 60.0), JfkLon = DegToRad(73.0 + 47.0 / 60.0);
}

TEST(NavFormulas, ConversionsUseTheProgramsPi)
{
    EXPECT_DOUBLE_EQ(DegToRad(180.0), 3.14159265358979);
    EXPECT_DOUBLE_EQ(RadToDeg(3.14159265358979), 180.0);
    EXPECT_EQ(DegToRad(QVariant()), 0.0);
    EXPECT_EQ(DegToRad(QVariant(QString())), 0.0);
    EXPECT_DOUBLE_EQ(DegToRad(QVariant(90)), 3.14159265358979 / 2);
    EXPECT_NEAR(EarthRadiusM, 6366707.02, 0.01);
    EXPECT_NEAR(MapDistToNM(100, 250000.0f), 13.49892, 1e-5);
}

TEST(NavFormulas, NormAngle2PiRange)
{
    EXPECT_DOUBLE_EQ(NormAngle2Pi(0.0), TwoPi);
    EXPECT_DOUBLE_EQ(NormAngle2Pi(TwoPi), TwoPi);
    EXPECT_NEAR(NormAngle2Pi(-Pi / 2), 1.5 * Pi, 1e-12);
    EXPECT_NEAR(NormAngle2Pi(TwoPi + 1.0), 1.0, 1e-12);
    EXPECT_NEAR(NormAngle2Pi(1.0), 1.0, 1e-12);
}

TEST(NavFormulas, GreatCircleDistanceAndCourseBetweenAirports)
{
    // Computed independently (haversine and atan2 bearing).
    const double d = GcDistance(LaxLat, LaxLon, JfkLat, JfkLon);
    EXPECT_NEAR(d, 0.6235846454638792, 1e-12);
    EXPECT_NEAR(d * EarthRadiusNM, 2143.7261, 1e-3);
    EXPECT_NEAR(RadToDeg(TrueCourse(LaxLat, LaxLon, JfkLat, JfkLon)), 65.892166553, 1e-6);
}

TEST(NavFormulas, TrueCourseSpecialCases)
{
    const double lat = DegToRad(50), lon = DegToRad(-8);
    EXPECT_EQ(TrueCourse(lat, lon, lat, lon), 0.0);                          // same point
    EXPECT_DOUBLE_EQ(TrueCourse(lat, lon, DegToRad(51), lon), TwoPi);       // due north is 2π
    EXPECT_NEAR(TrueCourse(lat, lon, DegToRad(49), lon), Pi, 1e-12);        // due south
    EXPECT_NEAR(RadToDeg(TrueCourse(0, 0, 0, DegToRad(-1))), 90.0, 1e-9);   // east: west-positive lon decreases
    EXPECT_NEAR(RadToDeg(TrueCourse(0, 0, 0, DegToRad(1))), 270.0, 1e-9);
    EXPECT_NEAR(TrueCourse(Pi / 2, 0, 0, 0), Pi, 1e-12);                     // from the north pole
    EXPECT_NEAR(TrueCourse(-Pi / 2, 0, 0, 0), TwoPi, 1e-12);                 // from the south pole
}

TEST(NavFormulas, CrossAlongTrackSignsAndValues)
{
    // Point D (34°30'N 116°30'W) against the LAX–JFK course: right of it and ahead.
    const double crs = TrueCourse(LaxLat, LaxLon, JfkLat, JfkLon);
    double along = 0, cross = 0;
    const double at = CrossAlongTrack(LaxLat, LaxLon, crs, DegToRad(34.5), DegToRad(116.5), along, cross);
    EXPECT_NEAR(cross, 13801.61, 0.05);
    EXPECT_NEAR(along, 184437.80, 0.05);
    EXPECT_NEAR(at * EarthRadiusM, along, 0.01);
    EXPECT_EQ(cross, std::round(cross * 100) / 100);

    // A gate heading east at the equator: a point behind is negative, a point
    // to the south (right) positive.
    const double east = DegToRad(90);
    CrossAlongTrack(0, 0, east, DegToRad(0.01), DegToRad(0.01), along, cross);
    EXPECT_LT(along, 0);
    EXPECT_LT(cross, 0); // north of an eastbound course is left
    CrossAlongTrack(0, 0, east, DegToRad(-0.01), DegToRad(-0.01), along, cross);
    EXPECT_GT(along, 0);
    EXPECT_GT(cross, 0);
    EXPECT_NEAR(cross, 0.01 * 60 * 1852, 0.05);
    // The reference point itself gives zeros, never NaN.
    CrossAlongTrack(DegToRad(47.3), DegToRad(-8.5), DegToRad(33), DegToRad(47.3), DegToRad(-8.5), along, cross);
    EXPECT_EQ(along, 0.0);
    EXPECT_EQ(cross, 0.0);
}

TEST(NavFormulas, CourseDistanceTakesEastPositiveTextsInTheLocale)
{
    double dist = -1;
    // Due north, due south, same point.
    EXPECT_EQ(CourseDistance("47", "8", "48", "8", dist), 360.0);
    EXPECT_NEAR(dist, DegToRad(1.0), 1e-12);
    EXPECT_EQ(CourseDistance("47", "8", "46", "8", dist), 180.0);
    EXPECT_EQ(CourseDistance("47", "8", "47", "8", dist), 0.0);
    EXPECT_EQ(dist, 0.0);
    // Eastwards (east positive) lies below 180, westwards above.
    const double e = CourseDistance("0", "0", "0", "1", dist);
    EXPECT_NEAR(e, 90.0, 1e-8);
    EXPECT_NEAR(CourseDistance("0", "0", "0", "-1", dist), 270.0, 1e-8);
    // LAX to JFK with east-positive longitudes.
    EXPECT_NEAR(CourseDistance(orvane::testsupport::localDecimal("33.95"), orvane::testsupport::localDecimal("-118.4"), orvane::testsupport::localDecimal("40.6333333333"), orvane::testsupport::localDecimal("-73.7833333333"), dist), 65.8921, 1e-3);
    EXPECT_NEAR(dist, 0.62358, 1e-4);

    const QLocale saved = userLocale();
    setUserLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_NEAR(CourseDistance("0", "0", "0,5", "0,5", dist), 44.9989092, 1e-6);
    setUserLocale(saved);
}

TEST(NavFormulas, WindTriangle)
{
    double h = -1, gs = -1;
    // No wind: heading = course, GS = TAS; north comes out as 360.
    auto r = WndHdgGS(90, 100, 0, 0, h, gs);
    ASSERT_TRUE(r);
    EXPECT_NEAR(h, 90, 1e-9);
    EXPECT_NEAR(gs, 100, 1e-9);
    WndHdgGS(0, 100, 0, 0, h, gs);
    EXPECT_DOUBLE_EQ(h, 360.0);
    // Crosswind from the north on an eastbound leg.
    r = WndHdgGS(90, 100, 360, 20, h, gs);
    ASSERT_TRUE(r);
    EXPECT_NEAR(h, 78.463, 5e-4);
    EXPECT_NEAR(gs, 97.98, 5e-3);
    EXPECT_DOUBLE_EQ((*r)[0], h);
    EXPECT_DOUBLE_EQ((*r)[1], gs);
    // Tailwind and headwind.
    WndHdgGS(90, 90, 270, 20, h, gs);
    EXPECT_NEAR(h, 90.0, 1e-9);
    EXPECT_NEAR(gs, 110.0, 1e-9);
    WndHdgGS(90, 90, 90, 20, h, gs);
    EXPECT_NEAR(gs, 70.0, 1e-9);
}

TEST(NavFormulas, WindTriangleRefusesTooMuchCrosswind)
{
    double h = 11, gs = 22;
    Diagnostics diags;
    // Crosswind 120 kt at TAS 100: no solution, outputs untouched.
    EXPECT_FALSE(WndHdgGS(90, 100, 0, 120, h, gs, &diags));
    EXPECT_EQ(h, 11);
    EXPECT_EQ(gs, 22);
    ASSERT_EQ(diags.size(), 1u);
    EXPECT_EQ(diags[0].text, "Wind speed is too high!");
    EXPECT_EQ(diags[0].title, "Orvane WndHdgGS");
    EXPECT_EQ(diags[0].icon, MsgIcon::Exclamation);
    // Exactly equal is accepted (|s| = 1 is not above 1); a pure headwind
    // stronger than TAS is accepted too and gives a negative ground speed.
    EXPECT_TRUE(WndHdgGS(90, 100, 0, 100, h, gs));
    EXPECT_TRUE(WndHdgGS(90, 100, 90, 120, h, gs));
    EXPECT_NEAR(gs, -20, 1e-9);
    EXPECT_THROW(WndHdgGS(90, 0, 0, 10, h, gs), Error);
}

TEST(NavFormulas, HeadingDiffCases)
{
    struct Case { double a, b; int expected; };
    const Case cases[] = {
        {80, 78.463, 2}, {81, 78.463, 2}, {82, 78.463, 4}, {75, 78.463, -4},
        {5, 355.04, 10}, {355, 5.0, -10}, {360, 0.5, 0}, {90, 90, 0}, {270, 90, 180},
    };
    for (const auto& c : cases) {
        int16_t out = 99;
        EXPECT_EQ(HeadingDiff(c.a, c.b, out), c.expected) << c.a << " " << c.b;
        EXPECT_EQ(out, c.expected);
    }
}

TEST(NavFormulas, ProcTurnSecondsBoundaries)
{
    struct Case { double prev, next; int expected; };
    const Case cases[] = {
        {0, 90, 0}, {0, 90.5, 0}, {0, 91, 60}, {0, 91.5, 60}, {0, 269, 60}, {0, 269.5, 0},
        {0, 270, 0}, {350, 10, 0}, {10, 200, 60}, {200, 10, 60}, {90, 180, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcTurnSeconds(c.prev, c.next), c.expected) << c.prev << " " << c.next;
}

TEST(NavFormulas, ConeRadiusClampsTheCallersLatitude)
{
    double lat = 0.01;
    EXPECT_NEAR(ConeRadius(lat), (180 / Pi) / std::tan(0.05 * Pi / 180), 1e-9);
    EXPECT_EQ(lat, 0.05);
    lat = -0.03;
    ConeRadius(lat);
    EXPECT_EQ(lat, 0.05);
    lat = 45;
    EXPECT_NEAR(ConeRadius(lat), 180 / Pi, 1e-9);
    EXPECT_EQ(lat, 45);
}
