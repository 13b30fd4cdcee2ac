// The time checks of a route: the 2 NM spacing walk and the count of time
// checks, with their warnings once per clearing.
#include "routes/TimeChecks.h"
#include "routes/RouteGlobals.h"
#include "support/CompetitionFixture.h"

#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

// At this scale a map millimetre is a nautical mile.
constexpr double kMmIsNm = 1852000;

// mm is the map length of the leg that ends at this point, so the first point passes an empty
// value. The last member, the stored LegDist, starts empty and is set only where a test needs it.
SpacingPoint pt(int key, const char* name, QVariant mm, bool timed = true)
{
    return {key, name, mm, timed, QVariant()};
}

// leg is the key of the point where the leg starts, and mm runs from there: cp(1, 1, 8.01) before
// a TP1 at 10 leaves 1.99. nm serves when mm is empty.
SpacingCheckpoint cp(int leg, int nr, QVariant mm, QVariant nm = QVariant())
{
    return {leg, nr, mm, nm};
}

} // namespace

// Distances become NM as mm * scale / 1852000: at 50000 the 370.4 mm leg is 10 NM, and 203.72 and
// 222.24 mm are 5.5 and 6.0, a gap of 0.5. Only gaps below 2.00 are listed. The 2.01 - 0.01 case
// guards that limit against rounding, since a bare double subtraction lands just under 2.
TEST(SpacingWalk, FindingsTable)
{
    struct Case {
        const char* what;
        QList<SpacingPoint> points;
        QList<SpacingCheckpoint> cps;
        double scale;
        // Compared letter for letter and in order: a pair ending at a route point writes "SC 1/1"
        // with a space, other pairs "SC1/1" without.
        QStringList expected;
    };
    const Case cases[] = {
        {"3.0, 5.5 and 6.0 NM on a 10 NM leg: one pair",
         {pt(1, "SP", {}), pt(2, "TP1", 370.4)}, {cp(1, 1, 111.12), cp(1, 2, 203.72), cp(1, 3, 222.24)}, 50000,
         {"SC1/2 to SC1/3"}},
        {"1.99 NM after a timed start point", {pt(1, "SP", {}), pt(2, "TP1", 10)}, {cp(1, 1, 1.99)}, kMmIsNm,
         {"SP to SC1/1"}},
        {"2.00 NM passes", {pt(1, "SP", {}), pt(2, "TP1", 10)}, {cp(1, 1, 2.0)}, kMmIsNm, {}},
        {"2.01 - 0.01 is exactly 2.00 and passes", {pt(1, "SP", {}, false), pt(2, "TP1", 10)},
         {cp(1, 1, 0.01), cp(1, 2, 2.01)}, kMmIsNm, {}},
        {"carried checkpoint 1.99 before a timed point", {pt(1, "SP", {}), pt(2, "TP1", 10), pt(3, "TP2", 10)},
         {cp(1, 1, 8.01), cp(2, 1, 5)}, kMmIsNm, {"SC 1/1 to TP1"}},
        {"an untimed point is never listed; its checkpoints are still compared",
         {pt(1, "SP", {}, false), pt(2, "TP1", 10, false)}, {cp(1, 1, 0.5), cp(1, 2, 1), cp(1, 3, 9.5)}, kMmIsNm,
         {"SC1/1 to SC1/2"}},
        {"places in the leg name the pair, not SCNr", {pt(1, "SP", {}, false), pt(2, "TP1", 10, false)},
         {cp(1, 4, 3), cp(1, 7, 4)}, kMmIsNm, {"SC1/1 to SC1/2"}},
        {"a leg without checkpoints ends the walk", {pt(1, "SP", {}), pt(2, "TP1", 10), pt(3, "TP2", 10)},
         {cp(1, 1, 5), cp(3, 1, 0.5), cp(3, 2, 0.6)}, kMmIsNm, {}},
        {"the walk ends at the first leg without checkpoints (TP1 still gets check A)",
         {pt(1, "SP", {}), pt(2, "TP1", 6), pt(3, "TP2", 10)}, {cp(1, 1, 5), cp(3, 1, 0.5)}, kMmIsNm,
         {"SC 1/1 to TP1"}},
        {"a random checkpoint has only its NM distance", {pt(1, "SP", {}), pt(2, "TP1", 10)},
         {cp(1, 1, {}, 1.994)}, kMmIsNm, {"SP to SC1/1"}},
        {"a checkpoint without any distance is not placed yet", {pt(1, "SP", {}), pt(2, "TP1", 10)},
         {cp(1, 1, {}, {}), cp(1, 2, 5)}, kMmIsNm, {}},
        {"scale 0: every distance is 0", {pt(1, "SP", {}), pt(2, "TP1", 100)}, {cp(1, 1, 30), cp(1, 2, 60)}, 0,
         {"SP to SC1/1", "SC1/1 to SC1/2", "SC 1/2 to TP1"}},
        {"no checkpoint at all", {pt(1, "SP", {}), pt(2, "TP1", 0.5)}, {}, kMmIsNm, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spacingFindings(c.points, c.cps, c.scale), c.expected) << c.what;
}

// A leg stored without its map length (an import, an older file) is
// measured by its LegDist; with neither, its end point is not compared with
// the checkpoint before it, and the walk never fails with error 94.
TEST(SpacingWalk, EmptyMapLegIsMeasuredByItsLegDist)
{
    // Without any length the gap is unknown and nothing is listed. A LegDist of 6 leaves 1 after
    // the checkpoint at 5 and is listed; 7 leaves exactly 2 and passes.
    SpacingPoint tp1 = pt(2, "TP1", {});
    EXPECT_EQ(spacingFindings({pt(1, "SP", {}), tp1}, {cp(1, 1, 5)}, kMmIsNm), QStringList());
    tp1.legDist = 6.0;
    EXPECT_EQ(spacingFindings({pt(1, "SP", {}), tp1}, {cp(1, 1, 5)}, kMmIsNm), QStringList({"SC 1/1 to TP1"}));
    tp1.legDist = 7.0;
    EXPECT_EQ(spacingFindings({pt(1, "SP", {}), tp1}, {cp(1, 1, 5)}, kMmIsNm), QStringList());
}

namespace {

RouteWindowValues window()
{
    RouteWindowValues w;
    w.routeNr = 1;
    w.mapScaleText = "1 852 000";
    w.useStartGate = true;
    return w;
}

// A blank Canvas does not count as a canvas. TP1 lies at 100 mm, far beyond the last checkpoint
// for the counts used here, so the gap into TP1 stays long and is not listed.
void closeRoute(CompetitionFixture& fx, int checkpoints)
{
    fx.addCompetition();
    fx.addRouteRow(1, "North", 1852000);
    fx.addWaypoint(1, 1, "SP", 59.0, -18.0, {{"Timed", 1}, {"Canvas", " "}});
    fx.addWaypoint(1, 2, "TP1", 59.5, -18.0, {{"Timed", 1}, {"MapLegDist", 100.0}, {"Canvas", " "}});
    for (int i = 1; i <= checkpoints; ++i)
        fx.addSecretCp(1, 1, i, 59.1, -18.0, 0, 1.0 * i); // 1 NM apart
}

QStringList titles(const Diagnostics& d)
{
    QStringList t;
    for (const Diagnostic& x : d)
        t << x.title;
    return t;
}

} // namespace

TEST(TimeCheckCount, SpacingWarningComesOnceUntilCleared)
{
    CompetitionFixture fx;
    closeRoute(fx, 3);
    // The flag is global and outlives a test, so a warning shown earlier would silence this one.
    // Calc_SCNns sets it when it warns, which is why the second call adds nothing.
    gbolTimeDistWarned = false;
    Diagnostics d;
    RouteFigures f = Calc_SCNns(window(), d);
    EXPECT_EQ(f.checkpoints, 3);
    EXPECT_EQ(f.timedGates, 3); // SP, TP1 and the start gate option
    ASSERT_EQ(titles(d), QStringList{"Distanse between time check is to short"});
    EXPECT_EQ(d.front().text, "The folow distance is to short\r\nSP to SC1/1\r\nSC1/1 to SC1/2\r\nSC1/2 to SC1/3");
    d.clear();
    Calc_SCNns(window(), d); // redrawn: not again
    EXPECT_TRUE(d.empty());
    gbolTimeDistWarned = false;
    Calc_SCNns(window(), d);
    EXPECT_EQ(d.size(), 1u);
}

// The spacing warning takes the place of the count warning in the same call. The flag must
// therefore be set before the count can show, and clearing it hides the count again although it is
// still 26.
TEST(TimeCheckCount, MoreThan25TimeChecksWarnUnlessTheSpacingWarned)
{
    CompetitionFixture fx;
    closeRoute(fx, 22); // 22 + 3 = 25: no warning
    RouteWindowValues w = window();
    w.mapScaleText = "";
    gbolTimeDistWarned = true; // the spacing warning was already shown
    Diagnostics d;
    Calc_SCNns(w, d);
    EXPECT_TRUE(d.empty()) << titles(d).join(",").toStdString();
    w.useLandingGate = true; // 26
    Calc_SCNns(w, d);
    ASSERT_EQ(titles(d), QStringList{"Too many timechecks"});
    EXPECT_EQ(d.front().text, "There are more than 25 timechecks");
    d.clear();
    gbolTimeDistWarned = false; // this drawing shows the spacing warning instead
    Calc_SCNns(w, d);
    EXPECT_EQ(titles(d), QStringList{"Distanse between time check is to short"});
}

// Photos are counted apart from canvases, so 15 canvases and a photo give no warning. With no
// checkpoints there is no spacing finding either, whatever the flag holds.
TEST(TimeCheckCount, CanvasAboveFifteenWarns)
{
    CompetitionFixture fx;
    closeRoute(fx, 0);
    for (int i = 0; i < 15; ++i)
        fx.addCanvas(1, 1, 10.0 + i, "A", i + 1);
    fx.addPhoto(1, 1, 1, 20.0, 1);
    Diagnostics d;
    RouteFigures f = Calc_SCNns(window(), d);
    EXPECT_EQ(f.canvas, 15);
    EXPECT_EQ(f.photos, 1);
    EXPECT_TRUE(d.empty());
    // Sort key 2 is TP1. Its blank Canvas becomes a letter, so the sum is 15 + 1 = 16, and the
    // next call reads the changed row.
    fx.db().execute("UPDATE Waypoint SET Canvas = 'A' WHERE WpSortKey = 2");
    f = Calc_SCNns(window(), d);
    EXPECT_EQ(f.canvasWps, 1);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d.front().text, "Canvases on the legs and at the turning points together: 16 (more than 15)");
}
