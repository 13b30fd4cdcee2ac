// The route sketch: the frame and mapping, checkpoint ticks, and the drawing
// itself painted into a QImage and checked at the pixels where legs, labels,
// gates, checkpoints and procedure points must be.
#include "routes/RouteSketch.h"
#include "support/CompetitionFixture.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

constexpr double kDpi = 144; // 10 twips per pixel
constexpr int kSide = 400;   // 4000 twips

struct Painted {
    QImage image;
    SketchResult result;
    SketchFrame frame;
};

Painted paint(const SketchInput& in, SketchFrame frame = {})
{
    Painted out{QImage(kSide, kSide, QImage::Format_RGB32), {}, frame};
    QPainter p(&out.image);
    TwipCanvas c(p, out.image.size(), kDpi);
    c.BackColor = Qt::white;
    out.result = drawRouteSketch(c, in, out.frame);
    return out;
}

// Whether a colour is found within radius pixels of a point given in twips.
bool colourNear(const QImage& img, QPointF twips, const QColor& colour, int radius = 2)
{
    const int cx = int(std::lround(twips.x() / 10)), cy = int(std::lround(twips.y() / 10));
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if (img.rect().contains(x, y) && img.pixelColor(x, y) == colour)
                return true;
    return false;
}

// A label's pixels: text is smoothed, so its colour is matched loosely.
bool labelNear(const QImage& img, QPointF twips, const QColor& colour, int radius = 8)
{
    const int cx = int(std::lround(twips.x() / 10)), cy = int(std::lround(twips.y() / 10));
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (!img.rect().contains(x, y))
                continue;
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 60 && std::abs(c.green() - colour.green()) < 60
                && std::abs(c.blue() - colour.blue()) < 60)
                return true;
        }
    return false;
}

int countColour(const QImage& img, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == colour;
    return n;
}

const QColor kRed(255, 0, 0), kMagenta(255, 0, 255), kBlue(0, 0, 255), kBlack(0, 0, 0);

// SP, TP1 and FP due north of each other at 0.2 degree steps on the prime
// meridian, a start gate south of SP and a checkpoint halfway along leg 1.
void northRoute(CompetitionFixture& fx)
{
    fx.addCompetition("Cup", 9);
    fx.addRouteRow(1, "North", 50000);
    fx.addWaypoint(1, -1, "SG", 58.9, 0.0, {{"LegTT", 9}});
    fx.addWaypoint(1, 1, "SP", 59.0, 0.0, {{"MapLegDist", QVariant()}});
    fx.addWaypoint(1, 2, "TP1", 59.2, 0.0, {{"LegTT", 0.0}, {"LegDist", 12.0}, {"MapLegDist", 444.48}});
    fx.addWaypoint(1, 9, "FP", 59.4, 0.0, {{"LegTT", 0.0}, {"LegDist", 12.0}, {"MapLegDist", 444.48}});
    fx.addSecretCp(1, 1, 1, 59.1, 0.0, 6.0, 222.24);
}

} // namespace

TEST(RouteSketch, FrameFitsTheExtent)
{
    const double h = 4000;
    struct Case {
        const char* what;
        QList<SketchPosition> positions;
        double expectedScale;
    };
    const double k60 = std::cos(60 * 3.14159265358979 / 180);
    const Case cases[] = {
        {"0.5 by 0.2 degrees at 60 N", {{59.75, 0.1}, {60.25, -0.1}}, h / (1.15 * 0.5)},
        {"one parallel: the longitude span", {{60, 0}, {60, 1}}, h / (1.15 * 1 * k60)},
        {"one meridian: the latitude span", {{59, 5}, {61, 5}}, h / (1.15 * 2)},
        {"one position keeps the scale", {{60, 5}, {60, 5}}, 123.0},
    };
    for (const Case& c : cases) {
        SketchFrame f;
        f.scale = 123.0;
        fitSketchFrame(c.positions, h, f);
        EXPECT_NEAR(f.scale, c.expectedScale, 1e-9) << c.what;
    }
    SketchFrame f;
    fitSketchFrame({{59.75, 0.1}, {60.25, -0.1}}, h, f);
    EXPECT_DOUBLE_EQ(f.midLat, 60.0);
    EXPECT_DOUBLE_EQ(f.midLon, 0.0);
    // 0.87 H high, 0.17 H wide, centred; east (a negative stored longitude) to the right.
    const QPointF north = sketchPoint(f, h, 60.25, 0.1), south = sketchPoint(f, h, 59.75, -0.1);
    EXPECT_NEAR(south.y() - north.y(), h / 1.15, 1e-6);
    EXPECT_NEAR(south.x() - north.x(), 0.2 * k60 * f.scale, 1e-6);
    EXPECT_NEAR((north.x() + south.x()) / 2, h / 2, 1e-9);
}

TEST(RouteSketch, CheckpointTicksCrossTheTrack)
{
    SketchFrame f;
    f.scale = 1000; // d = 5
    const auto [w, e] = checkpointTick(f, {100, 100}, 0);
    EXPECT_NEAR(w.x(), 95, 1e-9);
    EXPECT_NEAR(w.y(), 100, 1e-9);
    EXPECT_NEAR(e.x(), 105, 1e-9);
    const auto [n, s] = checkpointTick(f, {100, 100}, 90);
    EXPECT_NEAR(n.x(), 100, 1e-9);
    EXPECT_NEAR(std::fabs(n.y() - s.y()), 10, 1e-9);
    f.scale = 0; // a new window's first single-point route: the tick is a point
    const auto [a, b] = checkpointTick(f, {100, 100}, 45);
    EXPECT_EQ(a, b);
}

TEST(RouteSketch, DrawsLegsLabelsCheckpointsAndChosenGates)
{
    CompetitionFixture fx;
    northRoute(fx);
    SketchInput in;
    in.routeNr = 1;
    in.mapScaleText = "50 000";
    Painted plain = paint(in);
    ASSERT_TRUE(plain.result.hasPoints);
    EXPECT_FALSE(plain.result.checkpointsFailed);
    // Two map legs of 444.48 mm at 1:50 000 = 12 NM each.
    EXPECT_NEAR(plain.result.routeDistance, 24.0, 1e-9);
    EXPECT_EQ(routeDistanceText(plain.result.routeDistance), "24 NM");

    const double h = 4000;
    const SketchFrame& f = plain.frame;
    const QPointF sp = sketchPoint(f, h, 59.0, 0), tp1 = sketchPoint(f, h, 59.2, 0), fp = sketchPoint(f, h, 59.4, 0);
    const QPointF sg = sketchPoint(f, h, 58.9, 0), sc = sketchPoint(f, h, 59.1, 0);
    // The gate widens the extent although it is not shown.
    EXPECT_NEAR(f.midLat, 59.15, 1e-9);
    // Red legs SP-TP1 and TP1-FP; none below SP towards the gate.
    EXPECT_TRUE(colourNear(plain.image, (sp + tp1) / 2 + QPointF(0, 200), kRed));
    EXPECT_TRUE(colourNear(plain.image, (tp1 + fp) / 2, kRed));
    EXPECT_FALSE(colourNear(plain.image, (sg + sp) / 2, kRed, 3));
    // Magenta labels 50 twips right of and below the points.
    EXPECT_TRUE(labelNear(plain.image, tp1 + QPointF(150, 150), kMagenta));
    // The checkpoint: a blue horizontal tick across the northbound leg.
    EXPECT_TRUE(colourNear(plain.image, sc + QPointF(-0.005 * f.scale + 10, 0), kBlue, 1));
    EXPECT_TRUE(colourNear(plain.image, sc + QPointF(0.005 * f.scale - 10, 0), kBlue, 1));
    // No gate drawn while its choice is off.
    EXPECT_EQ(countColour(plain.image, kBlack), 0);

    in.show[ShowSG1] = true;
    Painted gate = paint(in);
    EXPECT_TRUE(colourNear(gate.image, sg + QPointF(30, 0), kBlack, 1));
    EXPECT_TRUE(labelNear(gate.image, sg + QPointF(150, 150), kMagenta));

    // From the calculated legs instead of the map.
    in.legsFromMap = false;
    EXPECT_NEAR(paint(in).result.routeDistance, 24.0, 1e-9);
}

TEST(RouteSketch, DepartureAndArrivalPointsFollowTheirChoices)
{
    CompetitionFixture fx;
    northRoute(fx);
    fx.insertRow("DepArr", {{"RouteNr", 1}, {"SortKey", 21}, {"Point", "DP1"}, {"Runway", 9},
                            {"Latitude", 59.0}, {"Longitude", -0.1}});
    fx.insertRow("DepArr", {{"RouteNr", 1}, {"SortKey", 31}, {"Point", "AP1"}, {"Runway", 9},
                            {"Latitude", 59.4}, {"Longitude", 0.1}});
    SketchInput in;
    in.routeNr = 1;
    in.mapScaleText = "50000";
    in.useDap = in.depPoints = in.arrPoints = true;
    in.show[ShowDP1] = true;
    Painted dep = paint(in);
    const QPointF dp = sketchPoint(dep.frame, 4000, 59.0, -0.1), ap = sketchPoint(dep.frame, 4000, 59.4, 0.1);
    EXPECT_TRUE(colourNear(dep.image, dp + QPointF(30, 0), kBlack, 1));
    EXPECT_FALSE(colourNear(dep.image, ap + QPointF(30, 0), kBlack, 1));

    in.show[ShowDP1] = false;
    in.show[ShowAP1] = true;
    Painted arr = paint(in);
    EXPECT_FALSE(colourNear(arr.image, dp + QPointF(30, 0), kBlack, 1));
    EXPECT_TRUE(colourNear(arr.image, ap + QPointF(30, 0), kBlack, 1));

    in.useDap = false; // the competition does not use them: nothing, whatever the choices
    EXPECT_EQ(countColour(paint(in).image, kBlack), 0);
}

TEST(RouteSketch, CheckpointOnAMissingLegStopsTheLayer)
{
    CompetitionFixture fx;
    northRoute(fx);
    fx.insertRow("DepArr", {{"RouteNr", 1}, {"SortKey", 21}, {"Point", "DP1"}, {"Runway", 9},
                            {"Latitude", 59.0}, {"Longitude", -0.1}});
    fx.addSecretCp(1, 5, 1, 59.3, 0.0, 1.0, 10.0); // leg 5 has no end point
    SketchInput in;
    in.routeNr = 1;
    in.mapScaleText = "50000";
    in.useDap = in.depPoints = true;
    in.show[ShowDP1] = true;
    Painted p = paint(in);
    EXPECT_TRUE(p.result.checkpointsFailed);
    EXPECT_FALSE(p.result.checkpointError.isEmpty());
    // The checkpoint drawn before it stays; no procedure point after the failure.
    EXPECT_TRUE(colourNear(p.image, sketchPoint(p.frame, 4000, 59.1, 0) + QPointF(-30, 0), kBlue, 1));
    EXPECT_EQ(countColour(p.image, kBlack), 0);
}

TEST(RouteSketch, RouteWithoutPointsDrawsOnlyTheBackground)
{
    CompetitionFixture fx;
    fx.addCompetition();
    fx.addRouteRow(2, "Empty");
    SketchInput in = sketchInputForRoute(2);
    Painted p = paint(in);
    EXPECT_FALSE(p.result.hasPoints);
    EXPECT_EQ(countColour(p.image, QColor(Qt::white)), kSide * kSide);
}

TEST(RouteSketch, DebriefingInputTakesTheRouteRow)
{
    CompetitionFixture fx;
    northRoute(fx);
    const SketchInput in = sketchInputForRoute(1);
    EXPECT_EQ(in.mapScaleText, "50000");
    for (bool shown : in.show)
        EXPECT_FALSE(shown);
    EXPECT_FALSE(in.useDap);
}
