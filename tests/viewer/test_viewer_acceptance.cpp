// The flight viewer's acceptance scenario on route Alpha: the loaded route
// table and planned times, the projection, the colour ramp, the status bar,
// the time deviation, the altitude profile and its zoom, the runway question.
#include "support/LocaleText.h"
#include "AlphaFixture.h"

#include "common/Locale.h"
#include "database/Globals.h"
#include "navigation/modAvFormulas.h"
#include "viewer/ViewerCanvas.h"
#include "viewer/ViewerDraw.h"
#include "viewer/ViewerGeometry.h"
#include "viewer/ViewerLoad.h"
#include "viewer/ViewerPassages.h"

#include <QImage>
#include <cmath>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::viewer;
using namespace orvane::test;

namespace {

const QSizeF ViewTwips(7145, 7280);

class Alpha : public ::testing::Test {
protected:
    testsupport::CompetitionFixture fx;
    ViewerData d;

    void load(const std::vector<FlownPoint>& track)
    {
        writeAlpha(fx, track);
        Diagnostics diag;
        d.mstrCompName = QStringLiteral("Berg Bo");
        ASSERT_GT(Load_TrackData(d, QStringLiteral("1"), QStringLiteral("2"), &diag), 0);
        ASSERT_TRUE(Load_RouteData(d, {1, ViewTwips, true, 9}, &diag));
        ASSERT_TRUE(Load_TestPar(d, QStringLiteral("Route Alpha, 2024-06-01"), &diag));
        ASSERT_TRUE(diag.empty()) << diag.front().text.toStdString();
    }
};

QString clock(double secondOfDay)
{
    const int s = int(secondOfDay);
    return QStringLiteral("%1:%2:%3").arg(s / 3600, 2, 10, QLatin1Char('0')).arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// The flight 5 s late with the passage of sample 100 of leg 3 (at
// 10:35:00 + 771 + 610 × s/15 + 5 s) 1200 m left of the course.
std::vector<FlownPoint> onePassageOutside()
{
    const double s100 = 15 - (277 - 100) * 100.0 / 1852.0;
    const double pass = 10 * 3600 + 35 * 60 + 771 + 610 * s100 / 15 + 5;
    return alphaTrack(5, [=](int t) { return std::abs(t - pass) < 1 ? -1200.0 : 0.0; });
}

} // namespace

TEST_F(Alpha, RouteTableAndPlannedTimes)
{
    load(alphaTrack(5));
    ASSERT_EQ(d.mvarRoute.size(), 4u);
    struct Row {
        const char* name;
        double legLen, track;
        std::optional<double> turn;
        double gs, legTime, profile, planned;
        const char* time;
    };
    const Row expected[] = {{"SP", 0, 90, 0.0, 0, 0, 0, 0, "10:35:00"},
                            {"TP1", 12, 90, 0.0, 98.0, 441, 12, 441, "10:42:21"},
                            {"TP2", 9, 180, 60.0, 120.0, 270, 21, 711, "10:46:51"},
                            {"FP", 15, 300, std::nullopt, 88.5, 610, 37, 1381, "10:58:01"}};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(expected[r].name);
        const TableRow& row = d.mvarRoute[size_t(r)];
        EXPECT_EQ(row[rc::Name].toString(), QLatin1String(expected[r].name));
        EXPECT_NEAR(num(row[rc::LegLen]), expected[r].legLen, 1e-6);
        EXPECT_NEAR(num(row[rc::Track]), expected[r].track, 1e-6);
        if (expected[r].turn)
            EXPECT_EQ(num(row[rc::ProcTurn]), *expected[r].turn);
        else
            EXPECT_TRUE(isEmptyCell(row[rc::ProcTurn]));
        EXPECT_DOUBLE_EQ(num(row[rc::GroundSpeed]), expected[r].gs);
        EXPECT_EQ(num(row[rc::LegTime]), expected[r].legTime);
        EXPECT_NEAR(num(row[rc::Profile]), expected[r].profile, 1e-6);
        EXPECT_EQ(num(row[rc::Planned]), expected[r].planned);
        EXPECT_EQ(clock(d.takeOffSecond() + 60 * d.mintTimeToRoute + num(row[rc::Planned])),
                  QLatin1String(expected[r].time));
    }
    // SC2/1, 4.5 NM along leg 2: its windows in the thumbnail and the enlarged view.
    ASSERT_EQ(d.mintScCount, 1);
    EXPECT_DOUBLE_EQ(num(d.mvarSC[0][sc::Planned]), 576.0);
    const ScTimes thumb = scPassingTime(d, 0, 1);
    EXPECT_EQ(clock(thumb.t), QStringLiteral("10:44:36"));
    EXPECT_EQ(clock(thumb.end), QStringLiteral("10:46:36"));
    EXPECT_EQ(clock(scPassingTime(d, 0, 3).end), QStringLiteral("10:48:36"));
    EXPECT_DOUBLE_EQ(d.mdblRouteDist, 36);
    EXPECT_TRUE(d.options.OptAlt);
}

TEST(ViewerProjection, ConeAndOneMileSteps)
{
    double lat0 = 60;
    const double rho0 = ConeRadius(lat0);
    EXPECT_NEAR(rho0, 33.0797, 5e-5);
    const MapProjection proj{lat0, -18, rho0, 60000, 9000, 9000, std::nullopt};
    const QPointF centre = proj.project(60, -18);
    EXPECT_NEAR(centre.x(), 4500, 1e-9);
    EXPECT_NEAR(centre.y(), 4500, 1e-9);
    const QPointF north = proj.project(60 + 1.0 / 60, -18);
    EXPECT_NEAR(north.x(), 4500, 1e-6);
    EXPECT_NEAR(north.y(), 3500, 1e-6);
    const QPointF east = proj.project(60, -18 - (1.0 / 60) / std::cos(60 * Pi / 180));
    EXPECT_NEAR(east.x(), 5500, 0.01);
    EXPECT_NEAR(4500 - east.y(), 0.25, 0.01);
}

TEST(ViewerTrackColour, PointTwentyOneOfAHundredAtItsPixel)
{
    ViewerData d;
    d.mvarRoute = makeTable(2, rc::Columns);
    d.mdblCenterLat = 60;
    d.mdblCenterLon = -18;
    d.mdblScale = 60000;
    d.mdblConeRadius = 33.0797;
    d.toSecond = 10 * 3600;
    d.fpSecond = 11 * 3600;
    d.mvarTrack.push_back(TrackRow{});
    for (int i = 1; i <= 100; ++i) {
        TrackRow t;
        t.empty = false;
        t.lat = 60 + (i - 50) * 0.001;
        t.lon = 18;
        t.second = i <= 20 ? 10 * 3600 - 120 + i - 20 : 10 * 3600 + i;
        t.altitude = 1000;
        d.mvarTrack.push_back(t);
    }
    d.mlngTrackCount = 100;
    QImage img(600, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    DrawOutcome out;
    ViewState s;
    ASSERT_TRUE(DrawRouteTrack(p, d, s, QSizeF(9000, 9000), out));
    p.end();
    ASSERT_EQ(out.plot.size(), 80u);
    EXPECT_EQ(out.plot.front().Pos, 21);
    EXPECT_EQ(trackColour(21, 100), QColor(54, 0, 201));
    const int px = int(out.plot.front().CorX / 15), py = int(out.plot.front().CorY / 15);
    bool found = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            found = found || img.pixelColor(px + dx, py + dy) == QColor(54, 0, 201);
    EXPECT_TRUE(found);
}

TEST(ViewerStatusBar, ThreeFormatsAndTheEquator)
{
    setUserLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const double lat = 57.708333, lon = -11.966667;
    EXPECT_EQ(statusBarText(lat, lon, 0, 1), QStringLiteral("  Center of screen =  Lat  N57.708333    Lon  E011.966667"));
    EXPECT_EQ(statusBarText(lat, lon, 1, 1), QStringLiteral("Center of screen =  Lat  N57:42.5000    Lon  E011:58.0000"));
    EXPECT_EQ(statusBarText(lat, lon, 2, 1), QStringLiteral("Center of screen =  Lat  N57:42:30.00    Lon  E011:58:00.00"));
    EXPECT_TRUE(statusBarText(0, 0, 0, 1).startsWith(QStringLiteral("  Center of screen =  Lat  Equator 00.000000    Lon  000")));
    EXPECT_EQ(statusBarText(lat, lon, 0, 2), QString());
    // A second that rounds to 60 carries into the minutes, and they into the degrees.
    EXPECT_EQ(statusBarText(-(59 + 59.0 / 60 + 59.999 / 3600), 10, 2, 1),
              QStringLiteral("Center of screen =  Lat  S60:00:00.00    Lon  W010:00:00.00"));
    resetUserLocale();
}

// The time-deviation view drawn into img as the viewer draws it: the
// guidelines (their scale applied to d), then the bars and text lines.
static DrawOutcome drawTimeDeviation(ViewerData& d, QImage& img)
{
    QPainter p(&img);
    DrawOutcome out;
    ViewState s;
    EXPECT_TRUE(TimeDiff_DrawGuidelines(p, d, s, ViewTwips, out));
    out.applyTo(d);
    EXPECT_TRUE(TimeDiff_DrawTrack(p, d, s, ViewTwips, out));
    return out;
}

TEST_F(Alpha, TimeDeviationFiveSecondsLate)
{
    load(alphaTrack(5));
    const TimeDiffResult res = timeDiffPassages(d, TimeDiffItems{3, 100, 100});
    EXPECT_EQ(res.counted, 641);
    EXPECT_EQ(res.penaltyLine(),
              QStringLiteral("Penalty for time error based on 641 check points reduced to 16 timed check points 144."));
    EXPECT_EQ(res.maxLine(), QString());
    int counted = 0;
    for (const TimeDiffBar& b : res.bars) {
        if (b.kind == BarKind::Near)
            continue;
        ++counted;
        EXPECT_NEAR(-double(b.deviation) / 60 * ViewTwips.height() / 4, 151.7, 0.1);
        EXPECT_EQ(b.colour(), QColor(0, 0, 0));
    }
    EXPECT_EQ(counted, 641);

    // The view draws the same texts, the penalty table being loaded.
    ASSERT_EQ(gbytPenaltyLoaded, 255);
    QImage img(476, 485, QImage::Format_RGB32);
    const DrawOutcome out = drawTimeDeviation(d, img);
    EXPECT_EQ(out.texts, QStringList{res.penaltyLine()});
}

// A flight far off its times: every bar ends within the page's band and
// none runs through the checkpoint marks and text lines below it.
TEST_F(Alpha, TimeDeviationBarsStayAboveTheTextLines)
{
    load(alphaTrack(400));
    const TimeDiffResult res = timeDiffPassages(d, TimeDiffItems{3, 100, 100});
    ASSERT_GT(res.counted, 0);
    QList<QColor> barColours;
    for (const TimeDiffBar& b : res.bars)
        if (!barColours.contains(b.colour()) && b.colour() != QColor(255, 0, 0) && b.colour() != QColor(0, 0, 255))
            barColours << b.colour();
    ASSERT_FALSE(barColours.isEmpty());
    QImage img(476, 485, QImage::Format_RGB32);
    img.fill(Qt::white);
    drawTimeDeviation(d, img);
    // Below the band (0.8 H + 150 twips) stand only the "SC" marks and the
    // text lines, in blue and red.
    const int below = int((0.8 * ViewTwips.height() + 150) / 15) + 2;
    int crossing = 0;
    for (int y = below; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            crossing += barColours.contains(img.pixelColor(x, y));
    EXPECT_EQ(crossing, 0);
}

TEST_F(Alpha, TimeDeviationOnePassageOutsideTheCorridor)
{
    load(onePassageOutside());
    const TimeDiffResult res = timeDiffPassages(d, TimeDiffItems{3, 100, 100});
    int red = 0;
    for (const TimeDiffBar& b : res.bars)
        red += b.kind == BarKind::Outside;
    EXPECT_EQ(red, 1);
    EXPECT_EQ(res.maxLine(), orvane::testsupport::localDecimal(QStringLiteral("Max X-track error -0.648 NM")));
    EXPECT_NEAR(res.penaltySum, 640 * 9 + 100, 0.5);
    setUserLocale(QLocale(QLocale::Swedish, QLocale::Sweden));
    EXPECT_EQ(res.maxLine(), QStringLiteral("Max X-track error -0,648 NM"));
    resetUserLocale();
}

TEST_F(Alpha, TimeDeviationWithoutPenaltyPoints)
{
    // The corridor variant while no penalty table is loaded: the cells, set
    // or not, are neither read nor written, and the view says so.
    load(onePassageOutside());
    const struct Restore {
        PenaltyTable table = gintPenalty;
        uint8_t loaded = gbytPenaltyLoaded;
        ~Restore()
        {
            gintPenalty = table;
            gbytPenaltyLoaded = loaded;
        }
    } restore;
    ASSERT_EQ(gintPenalty(13, 0), 3);
    ASSERT_EQ(gintPenalty(14, 0), 100);
    gbytPenaltyLoaded = 0;
    for (const bool cells : {true, false}) {
        SCOPED_TRACE(cells ? "cells kept" : "no cells");
        if (!cells)
            gintPenalty.clear();
        EXPECT_FALSE(timeDiffItems());
        const TimeDiffResult res = timeDiffPassages(d, timeDiffItems());
        EXPECT_EQ(res.counted, 641);
        EXPECT_EQ(res.penaltySum, 0);
        EXPECT_EQ(res.penaltyLine(), QStringLiteral("No penalty points are set"));

        QImage img(476, 485, QImage::Format_RGB32);
        ViewerData shown = d;
        const DrawOutcome out = drawTimeDeviation(shown, img);
        EXPECT_TRUE(out.boxes.empty());
        EXPECT_EQ(out.texts, (QStringList{orvane::testsupport::localDecimal(QStringLiteral("Max X-track error -0.648 NM")),
                                          QStringLiteral("No penalty points are set")}));
        // The one passage outside the corridor still stands in red, 5 s late below
        // the zero line.
        int red = 0;
        for (const TimeDiffBar& b : res.bars) {
            if (b.kind != BarKind::Outside)
                continue;
            ++red;
            const int x = int(profileX(shown.mdblProfileScale, b.position) / 15);
            const int y = int((ViewTwips.height() / 2 + 75) / 15);
            bool drawn = false;
            for (int dx = -1; dx <= 1; ++dx)
                drawn = drawn || img.pixelColor(x + dx, y) == QColor(255, 0, 0);
            EXPECT_TRUE(drawn);
        }
        EXPECT_EQ(red, 1);
        // Nothing was written into the shared table.
        if (cells) {
            EXPECT_EQ(gintPenalty(13, 0), 3);
            EXPECT_EQ(gintPenalty(14, 0), 100);
        }
    }
}

TEST_F(Alpha, AltitudeProfileAndZoom)
{
    // A flight that passes TP1 (10 s on along leg 1 before it turns back) as
    // it passes TP2, so the passage search finds every point.
    const int first = 10 * 3600 + 29 * 60;
    AlphaScenario a;
    a.legs[0].turnSeconds = 20;
    const auto altitude = [&](int t) { return t == first ? 120 : t == first + 900 ? 2350 : t < 10 * 3600 + 39 * 60 ? 1500 : 1800; };
    load(a.flight().fly(a.spSecond, first, 11 * 3600 + 5 * 60, 5, {}, altitude));
    const double scale = profileScale(d, ViewTwips.width());
    const double xs[] = {560, 2603.0, 4135.2, 6859.2};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(profileX(scale, num(d.mvarRoute[size_t(k)][rc::Profile])), xs[k], 0.05);
    const AltitudeRange range = altitudeRange(d);
    EXPECT_EQ(altitudeHeading(range), QStringLiteral("Whole Logger log between: 120 and 2350 Ft"));
    const AltitudeGeometry g = altitudeGeometry(ViewTwips.height(), range.lo, range.hi);
    EXPECT_NEAR(g.scale, 1.3797, 5e-5);
    EXPECT_NEAR(g.y(500), 5032.8, 0.05);
    EXPECT_NEAR(g.y(2350), 2480.3, 0.05);

    // The profile drawn keeps its scales and x positions for the zoom.
    QImage img(476, 485, QImage::Format_RGB32);
    QPainter p(&img);
    DrawOutcome out;
    ViewState s;
    ASSERT_TRUE(Altitude_DrawGuidelines(p, d, s, ViewTwips, out));
    out.applyTo(d);
    ASSERT_TRUE(Altitude_DrawTrack(p, d, s, ViewTwips, out));
    out.applyTo(d);
    EXPECT_EQ(out.texts, QStringList{altitudeHeading(range)});
    EXPECT_TRUE(out.boxes.empty());
    EXPECT_FALSE(d.mvarAltX.empty());

    // Leg 1's dots: one a track row from the passage of SP (10:35:05, found
    // a second later) to that of TP1 (10:42:26, found a second later), spread
    // from SP's x to TP1's, each drawn in blue at its altitude.
    const std::vector<qint32> rows = altitudePassages(d, nullptr);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(d.mvarTrack[size_t(rows[0])].second, 10 * 3600 + 35 * 60 + 6);
    EXPECT_EQ(d.mvarTrack[size_t(rows[1])].second, 10 * 3600 + 42 * 60 + 27);
    ASSERT_LT(size_t(rows[1]), d.mvarAltX.size());
    const double x0 = xs[0], x1 = xs[1];
    const double step = (x1 - x0) / (rows[1] - rows[0]);
    AltitudeGeometry drawn;
    drawn.height = ViewTwips.height();
    drawn.scale = d.msngAltScale;
    int heights = 0;
    double last = x0;
    for (qint32 i = rows[0]; i <= rows[1]; ++i) {
        SCOPED_TRACE(i);
        const double x = d.mvarAltX[size_t(i)];
        ASSERT_TRUE(std::isfinite(x));
        EXPECT_GT(x, last);
        last = x;
        const double feet = *d.mvarTrack[size_t(i)].altitude;
        heights |= feet == 1500 ? 1 : feet == 1800 ? 2 : 4;
        const QPoint at(int(x / 15), int(drawn.y(feet) / 15));
        bool blue = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                blue = blue || img.pixelColor(at + QPoint(dx, dy)) == QColor(0, 0, 255);
        EXPECT_TRUE(blue);
    }
    EXPECT_NEAR(d.mvarAltX[size_t(rows[0])], x0 + step, 0.01);
    EXPECT_NEAR(last, x1 + step, 1.0);  // the drawing adds its steps in single precision
    EXPECT_EQ(heights, 3);  // the climb from 1500 to 1800 ft lies within leg 1

    // The zoom of a drag (1000, 800) -> (1600, 900) in a zoom picture of 3000 twips.
    const auto square = selectionSquare(1000, 800, 1600, 900);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->width(), 600);
    EXPECT_EQ(square->height(), 600);
    EXPECT_EQ(zoomLevelForSelection(3000, 600), 5);
    EXPECT_EQ(zoomOutLevel(3000, 600), 4);
    EXPECT_EQ(zoomInLevel(3000, 600), 7);
    EXPECT_EQ(zoomLevelForSelection(7145, 600), 12);
    s.selLeft = 1000;
    s.selTop = 800;
    s.selWidth = s.selHeight = 600;
    s.altitudeSize = ViewTwips;
    QImage zoom(200, 200, QImage::Format_RGB32);
    QPainter pz(&zoom);
    DrawOutcome zout;
    ASSERT_TRUE(Alt_Expand(pz, d, s, QSizeF(3000, 3000), 5, zout));
    pz.end();
    EXPECT_TRUE(zout.plotReplaced);
    // Its caption "5X", 12 pt bold at the top right, is the text drawn there.
    EXPECT_EQ(zout.texts, QStringList{QStringLiteral("5X")});
    QImage caption(zoom.size(), QImage::Format_RGB32);
    caption.fill(Qt::white);
    QPainter pc(&caption);
    Canvas cv(pc, QSizeF(3000, 3000));
    cv.c.setFont(pictureFont(12, true));
    cv.c.CurrentX = 3000 - 700;
    cv.c.CurrentY = 120;
    cv.c.Print(QStringLiteral("5X"));
    pc.end();
    const QRect corner(zoom.width() - 700 / 15 - 2, 0, 700 / 15 + 2, 600 / 15);
    int ink = 0;
    for (int y = corner.top(); y <= corner.bottom(); ++y)
        for (int x = corner.left(); x <= corner.right(); ++x)
            ink += caption.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_GT(ink, 20);
    EXPECT_EQ(zoom.copy(corner), caption.copy(corner));
    for (const PlotPoint& pt : zout.plot) {
        EXPECT_GE(pt.CorX, 0);
        EXPECT_LE(pt.CorX, 3000);
    }
}

TEST(ViewerRunway, TheQuestionOffersTheOtherEnd)
{
    EXPECT_EQ(otherRunway(9, 9), 27);
    EXPECT_EQ(otherRunway(27, 9), 9);
}
