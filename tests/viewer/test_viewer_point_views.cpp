// The turning-point and departure/arrival views: thumbnails and enlarged
// views painted into QImages, read back at their pixels and by the dots they
// return, on route Alpha and on small synthetic 1 Hz tracks.
#include "support/LocaleText.h"
#include "AlphaFixture.h"

#include "database/Globals.h"
#include "navigation/modAvFormulas.h"
#include "viewer/ViewerGeometry.h"
#include "viewer/ViewerLoad.h"
#include "viewer/ViewerPointViews.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::viewer;
using namespace orvane::test;

namespace {

const QSizeF ViewTwips(7200, 7200);   // 480 px: s = 3600 twips (240 px) per NM
const QSizeF ThumbTwips(1335, 1335);
const QColor Black(0, 0, 0), Red(255, 0, 0), Blue(0, 0, 255), Green(0, 255, 0), DarkGreen(0, 192, 0);
constexpr double MPerDegLat = 1852.0 * 60;

struct Painted {
    QImage img;
    DrawOutcome out;
    bool ok = false;
    QColor at(QPointF twips) const { return img.pixelColor(int(twips.x() / 15), int(twips.y() / 15)); }
    // Whether colour is painted within 3 px of a point in twips.
    bool near(QPointF twips, const QColor& colour) const
    {
        const int x0 = int(twips.x() / 15), y0 = int(twips.y() / 15);
        for (int y = y0 - 3; y <= y0 + 3; ++y)
            for (int x = x0 - 3; x <= x0 + 3; ++x)
                if (img.valid(x, y) && img.pixelColor(x, y) == colour)
                    return true;
        return false;
    }
};

template <typename F>
Painted paint(QSizeF twips, F&& draw)
{
    Painted r;
    r.img = QImage(int(twips.width() / 15), int(twips.height() / 15), QImage::Format_RGB32);
    r.img.setDotsPerMeterX(3780);  // 96 dpi
    r.img.setDotsPerMeterY(3780);
    r.img.fill(Qt::white);
    QPainter p(&r.img);
    r.ok = draw(p, r.out);
    return r;
}

// A position in twips d metres from the view's centre in direction deg.
QPointF polar(double deg, double m, double s = 3600)
{
    return {3600 + std::sin(deg * Pi / 180) * s * m / 1852, 3600 - std::cos(deg * Pi / 180) * s * m / 1852};
}

const CompetitionRunwayReader Runway90 = [] { return CompetitionRunway{QVariant(), 9}; };

int hms(int h, int m, int s) { return h * 3600 + m * 60 + s; }

// A route of SP, TP1 (a procedure turn) and FP around 45° N 10° E, and a
// landing gate, with a take-off at 10:00:00 and five minutes to the route.
ViewerData syntheticRoute()
{
    ViewerData d;
    d.mvarRoute = makeTable(4, rc::Columns);
    const auto row = [&](int r, int key, const char* name, double lat, double lonWest, double track, QVariant turn,
                         double planned) {
        d.mvarRoute[r][rc::SortKey] = key;
        d.mvarRoute[r][rc::Name] = QLatin1String(name);
        d.mvarRoute[r][rc::Lat] = lat;
        d.mvarRoute[r][rc::Lon] = lonWest;
        d.mvarRoute[r][rc::Track] = track;
        d.mvarRoute[r][rc::ProcTurn] = turn;
        d.mvarRoute[r][rc::Planned] = planned;
    };
    row(0, 1, "SP", 45, -10, 90, 0, 0);
    row(1, 2, "TP1", 45, -10.2, 90, 60, 600);
    row(2, 9, "FP", 44.8, -10.2, 180, QVariant(), 1260);
    row(3, 10, "LG", 44.7, -10.2, 180, QVariant(), 1560);
    d.mvarRoute[3][rc::LegLen] = 150;      // a 300 m gate
    d.mvarRoute[3][rc::LegTime] = 300;     // five minutes from the finish point
    d.toSecond = hms(10, 0, 0);
    d.fpSecond = hms(10, 26, 0);
    d.mintTimeToRoute = 5;
    d.mstrStartRw = QStringLiteral("9");
    d.mstrLandingRw = QStringLiteral("9");
    d.mdblSgLat = 44.9;
    d.mdblSgLon = -10;
    return d;
}

// A 1 Hz track at one position (lat, lon east) for the seconds given.
void setTrack(ViewerData& d, const std::vector<std::pair<int, QPointF>>& rows, int altitude = 1000)
{
    d.mvarTrack.assign(1, TrackRow());
    for (const auto& [t, pos] : rows) {
        TrackRow r;
        r.lat = pos.y();
        r.lon = pos.x();
        r.second = t;
        r.altitude = altitude;
        r.empty = false;
        d.mvarTrack.push_back(r);
    }
    d.mlngTrackCount = qint32(d.mvarTrack.size() - 1);
}

std::vector<int> times(const PlotList& plot)
{
    std::vector<int> t;
    for (const PlotPoint& p : plot)
        t.push_back(p.Time);
    return t;
}

class AlphaViews : public ::testing::Test {
protected:
    testsupport::CompetitionFixture fx;
    ViewerData d;

    void SetUp() override
    {
        writeAlpha(fx, alphaTrack(0));
        Diagnostics diag;
        ASSERT_GT(Load_TrackData(d, QStringLiteral("1"), QStringLiteral("2"), &diag), 0);
        ASSERT_TRUE(Load_RouteData(d, {1, ViewTwips, true, 9}, &diag));
        ASSERT_TRUE(Load_TestPar(d, QStringLiteral("Route Alpha, 2024-06-01"), &diag));
        ASSERT_TRUE(diag.empty()) << diag.front().text.toStdString();
    }
};

} // namespace

TEST_F(AlphaViews, TurningPointTwoEnlarged)
{
    const Painted v = paint(ViewTwips, [&](QPainter& p, DrawOutcome& out) {
        return WP_Expand(p, d, ViewState(), ViewTwips, 2, out, Runway90);
    });
    ASSERT_TRUE(v.ok);
    EXPECT_EQ(v.out.pointName, QStringLiteral("TP2"));
    // The gate line is 2 NM long (procedure turn), across the inbound leg (180°).
    EXPECT_TRUE(v.near(polar(270, 1800), Black));
    EXPECT_TRUE(v.near(polar(90, 1800), Black));
    // The outbound leg toward 300° in red, the inbound one back toward 360° in blue.
    EXPECT_TRUE(v.near(polar(300, 1700), Red));
    EXPECT_TRUE(v.near(polar(0, 1800), Blue));
    // Dots in (10:43:51, 10:50:51]: blue to 10:46:51, dark green to 10:47:51, red after.
    const std::vector<int> t = times(v.out.plot);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.front(), hms(10, 43, 52));
    EXPECT_EQ(t.back(), hms(10, 50, 51));
    const struct {
        int second;
        QColor colour;
    } dots[] = {{hms(10, 46, 30), Blue},      {hms(10, 46, 51), Blue},      {hms(10, 46, 52), DarkGreen},
                {hms(10, 47, 51), DarkGreen}, {hms(10, 47, 52), Red},       {hms(10, 48, 10), Red}};
    for (const auto& dot : dots) {
        SCOPED_TRACE(dot.second);
        const auto it = std::find_if(v.out.plot.begin(), v.out.plot.end(),
                                     [&](const PlotPoint& p) { return p.Time == dot.second; });
        ASSERT_NE(it, v.out.plot.end());
        EXPECT_TRUE(v.near(QPointF(it->CorX, it->CorY), dot.colour));
    }
    EXPECT_TRUE(v.out.texts.contains(QStringLiteral("Plot (green), calculated time for procedure turn.")));
}

TEST_F(AlphaViews, TurningPointOneThumbnailWindow)
{
    ASSERT_EQ(wpThumbnailsShown(d), (std::vector<int>{0, 1, 2, 3}));
    const WpTrackDots dots = wpTrackDots(d, ThumbTwips);
    // (10:41:21, 10:43:21] at 1 Hz: 59 blue before 10:42:21, red from it.
    ASSERT_EQ(dots[1].size(), 120u);
    EXPECT_EQ(std::count_if(dots[1].begin(), dots[1].end(), [](const ThumbDot& t) { return t.colour == Blue; }), 59);
    EXPECT_EQ(dots[1][58].colour, Blue);
    EXPECT_EQ(dots[1][59].colour, Red);
    // The thumbnail shows its circle, its name and its leg lines.
    const Painted v = paint(ThumbTwips, [&](QPainter& p, DrawOutcome& out) {
        const bool used = DrawWpRoute(p, d, ThumbTwips, 1, out);
        DrawWpTrack(p, ThumbTwips, dots, 1);
        return used;
    });
    EXPECT_TRUE(v.ok);
    const double scale = 1335 * 0.8 / 2;
    EXPECT_TRUE(v.near(QPointF(667.5, 667.5 + scale * 0.9), Red));    // leaving toward 180°
    EXPECT_TRUE(v.near(QPointF(667.5 - scale * 0.9, 667.5), Blue));   // arriving from 270°
    DrawOutcome none;
    QImage img(89, 89, QImage::Format_RGB32);
    QPainter p(&img);
    EXPECT_FALSE(DrawWpRoute(p, d, ThumbTwips, 4, none));
}

TEST(PointViews, MinimumDistanceText)
{
    EXPECT_EQ(minDistanceText(QStringLiteral("WP "), 0.1), QStringLiteral("Min distance to WP ") + orvane::testsupport::localDecimal("0.1") + QStringLiteral(" NM,  (") + orvane::testsupport::localDecimal("185.2") + QStringLiteral(" m)."));
    EXPECT_EQ(minDistanceText(QStringLiteral("LG "), 1000), QStringLiteral("Min distance to LG 1000 NM,  (1851850 m)."));
    // A dot 0.1 NM north of TP1 at its planned time.
    ViewerData d = syntheticRoute();
    setTrack(d, {{hms(10, 15, 0), QPointF(10.2, 45 + 0.1 / 60)}});
    const Painted v = paint(ViewTwips, [&](QPainter& p, DrawOutcome& out) {
        return WP_Expand(p, d, ViewState(), ViewTwips, 1, out, Runway90);
    });
    EXPECT_TRUE(v.out.texts.contains(QStringLiteral("Min distance to WP ") + orvane::testsupport::localDecimal("0.1") + QStringLiteral(" NM,  (") + orvane::testsupport::localDecimal("185.2") + QStringLiteral(" m).")));
    EXPECT_TRUE(v.near(QPointF(v.out.plot.at(0).CorX, v.out.plot.at(0).CorY), Blue));
    EXPECT_NEAR(v.out.plot.at(0).CorY, 3600 - 0.1 * 3600, 0.5);
}

TEST(PointViews, TurningPointWindowEdges)
{
    ViewerData d = syntheticRoute();
    const int P = hms(10, 15, 0);  // TP1: planned, then 60 s of procedure turn
    const QPointF at(10.2, 45);
    setTrack(d, {{P - 180, at}, {P - 179, at}, {P, at}, {P + 1, at}, {P + 60, at}, {P + 61, at}, {P + 240, at},
                 {P + 241, at}});
    const Painted v = paint(ViewTwips, [&](QPainter& p, DrawOutcome& out) {
        return WP_Expand(p, d, ViewState(), ViewTwips, 1, out, Runway90);
    });
    EXPECT_EQ(times(v.out.plot), (std::vector<int>{P - 179, P, P + 1, P + 60, P + 61, P + 240}));
    EXPECT_EQ(v.out.pointName, QStringLiteral("TP1"));
    // The last dot drawn (red) covers the centre.
    EXPECT_TRUE(v.near(QPointF(3600, 3600), Red));
    // Without a track: geometry only, no distance text.
    d.mlngTrackCount = 0;
    const Painted g = paint(ViewTwips, [&](QPainter& p, DrawOutcome& out) {
        return WP_Expand(p, d, ViewState(), ViewTwips, 0, out, Runway90);
    });
    EXPECT_TRUE(g.out.plot.empty());
    EXPECT_EQ(g.out.texts.filter(QStringLiteral("Min distance")).size(), 0);
    EXPECT_EQ(g.at(polar(0, 1800)), Black);  // the start point's 2 NM gate line across 090
    EXPECT_TRUE(g.near(polar(90, 1500), Red));
    // A thumbnail number without a row ends in the box with error 9.
    const Painted bad = paint(ViewTwips, [&](QPainter& p, DrawOutcome& out) {
        return WP_Expand(p, d, ViewState(), ViewTwips, 7, out, Runway90);
    });
    EXPECT_FALSE(bad.ok);
    ASSERT_EQ(bad.out.boxes.size(), 1u);
    EXPECT_TRUE(bad.out.boxes.front().text.startsWith(QStringLiteral("9  ")));
}

TEST(PointViews, LandingAndStartGateRunways)
{
    struct Case {
        const char* name;
        bool startGate;
        QString runway;
        bool noRunway;
        double behind, ahead;  // metres of drawn runway along 090
    } cases[] = {{"landing on the competition runway", false, "9", false, 1, 1000},
                 {"landing on the reciprocal", false, "27", false, 1000, 1},
                 {"no runway on the route", false, "9", true, 500, 500},
                 {"take-off on the competition runway", true, "9", false, 1000, 1},
                 {"take-off on the reciprocal", true, "27", false, 1, 1000}};
    const int saved = gintRunway;
    gintRunway = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerData d = syntheticRoute();
        d.options.OptSG = c.startGate;
        d.mbolNoLegTT = c.noRunway;
        d.mstrStartRw = d.mstrLandingRw = c.runway;
        const Painted v = paint(ViewTwips, [&](QPainter& p, DrawOutcome& out) {
            return WP_Expand(p, d, ViewState(), ViewTwips, c.startGate ? 0 : 3, out, Runway90);
        });
        ASSERT_TRUE(v.ok);
        // Edges 40 m right (south) of the axis along 090.
        const auto edge = [&](double along) { return QPointF(3600 + along * 3600 / 1852, 3600 + 40 * 3600 / 1852.0); };
        if (c.ahead > 1) {
            EXPECT_TRUE(v.near(edge(c.ahead - 20), Black));
        }
        EXPECT_FALSE(v.near(edge(c.ahead + 40), Black));
        if (c.behind > 1) {
            EXPECT_TRUE(v.near(edge(-c.behind + 20), Black));
        }
        EXPECT_FALSE(v.near(edge(-c.behind - 40), Black));
        // The gate line stays 200 m whatever the stored width.
        EXPECT_EQ(v.at(QPointF(3600, 3600 - 95 * 3600 / 1852.0)), Black);
        EXPECT_NE(v.at(QPointF(3600, 3600 - 110 * 3600 / 1852.0)), Black);
        const QString width = c.startGate ? QStringLiteral("200 m") : QStringLiteral("300 m");
        EXPECT_TRUE(v.out.texts.contains(QStringLiteral("Gate width                           =   ") + width));
        EXPECT_EQ(v.out.pointName, c.startGate ? QStringLiteral("SG") + c.runway : QStringLiteral("LG"));
    }
    gintRunway = saved;
}

TEST(PointViews, StartGateWindow)
{
    ViewerData d = syntheticRoute();
    d.options.OptSG = true;
    const int T = hms(10, 0, 0);
    const QPointF at(10, 44.9);
    setTrack(d, {{T - 30, at}, {T - 29, at}, {T, at}, {T + 60, at}, {T + 61, at}, {T + 90, at}, {T + 121, at},
                 {T + 122, at}});
    const Painted v = paint(ViewTwips, [&](QPainter& p, DrawOutcome& out) {
        return WP_Expand(p, d, ViewState(), ViewTwips, 0, out, Runway90);
    });
    EXPECT_EQ(times(v.out.plot), (std::vector<int>{T - 29, T, T + 60, T + 61}));
    EXPECT_EQ(v.out.pointName, QStringLiteral("SG9"));
    // Thumbnail 0: red before take-off, green to T + 60, red after; the route rows follow.
    const WpTrackDots dots = wpTrackDots(d, ThumbTwips);
    ASSERT_EQ(dots[0].size(), 4u);
    EXPECT_EQ(dots[0][0].colour, Red);
    EXPECT_EQ(dots[0][1].colour, Green);
    EXPECT_EQ(dots[0][2].colour, Green);
    EXPECT_EQ(dots[0][3].colour, Red);
    EXPECT_EQ(wpThumbnailRow(d, 0), -1);
    EXPECT_EQ(wpThumbnailRow(d, 1), 0);
}

TEST(PointViews, ThumbnailsShareOnePass)
{
    ViewerData d = syntheticRoute();
    const int P1 = hms(10, 15, 0), Q1 = P1 + 60;  // TP1 with its allowance
    const int PF = hms(10, 26, 0);
    const QPointF at(10.2, 45);
    // A row at exactly Q + 60 s ends TP1's thumbnail and is the first examined
    // for the finish point; the track ends before the finish point's window closes.
    setTrack(d, {{P1 - 1, at}, {P1, at}, {Q1 + 60, at}, {PF - 30, at}, {PF + 10, at}});
    const WpTrackDots dots = wpTrackDots(d, ThumbTwips);
    ASSERT_EQ(dots[1].size(), 3u);
    EXPECT_EQ(dots[1][0].colour, Blue);
    EXPECT_EQ(dots[1][1].colour, Green);
    EXPECT_EQ(dots[1][2].colour, Red);
    ASSERT_EQ(dots[2].size(), 2u);  // finish point: Q1 + 60 lies before its window
    EXPECT_EQ(dots[2][0].colour, Blue);
    EXPECT_EQ(dots[2][1].colour, Red);
    EXPECT_TRUE(dots[3].empty());   // the track ended: the landing gate shows none
    // A route table's empty last row gets no thumbnail.
    d.mvarRoute.push_back(TableRow(rc::Columns));
    EXPECT_EQ(wpThumbnailsShown(d), (std::vector<int>{0, 1, 2, 3}));
}

namespace {

// Departure points DP1 (row 0, 2° east) and DP2 (row 1) of runway 9 at
// 45° N 10° E, course 090, gate 400 m, minimum 1000 ft; an arrival point of
// runway 27 that the competitor does not use.
ViewerData departureData(double gate = 400)
{
    ViewerData d;
    d.mbolDapLoaded = true;
    d.mvarDap = makeTable(4, dap::Columns);
    d.mvarDap[0] = {21, QStringLiteral("DP1"), 45.0, -12.0, 90, 400, 0, 9, QVariant()};
    d.mvarDap[1] = {22, QStringLiteral("DP2"), 45.0, -10.0, 90, gate, 1000, 9, QVariant()};
    d.mvarDap[2] = {35, QStringLiteral("AP1"), 44.0, -10.0, 270, 400, 0, 27, QVariant()};
    d.mstrStartRw = QStringLiteral("9");
    d.mstrLandingRw = QStringLiteral("9");
    d.toSecond = hms(10, 0, 0);
    d.fpSecond = hms(11, 0, 0);
    return d;
}

// East at 20 m/s, `cross` metres right (south) of DP2 from 600 m before its
// line; from 100 m beyond it, `after` metres right. 950 ft.
void crossingTrack(ViewerData& d, double cross, double after)
{
    std::vector<std::pair<int, QPointF>> rows;
    for (int k = 0; k <= 170; ++k) {
        const double along = -600 + 20.0 * k;
        const double c = along > 100 ? after : cross;
        rows.push_back({hms(10, 1, 0) + k, QPointF(10 + along / (MPerDegLat * std::cos(45 * Pi / 180)),
                                                   45 - c / MPerDegLat)});
    }
    setTrack(d, rows, 950);
    d.mintDepFirstRow = 1;
    d.mintDepLastRow = d.mlngTrackCount;
}

} // namespace

TEST(DepArrViews, CrossingRightOfThePointWithinTheGate)
{
    ViewerData d = departureData();
    crossingTrack(d, 300, 600);
    const Painted v = paint(ViewTwips, [&](QPainter& p, DrawOutcome& out) {
        return Dap_Expand(p, d, ViewState(), ViewTwips, 1, out);
    });
    ASSERT_TRUE(v.ok);
    EXPECT_EQ(v.out.pointName, QStringLiteral("DP2/9"));
    const int crossing = hms(10, 1, 31);  // the first row beyond the line (along +20 m)
    const int veer = hms(10, 1, 36);      // the first row 600 m right: a passage outside the gate
    const auto dot = [&](int t) {
        const auto it = std::find_if(v.out.plot.begin(), v.out.plot.end(), [&](const PlotPoint& p) { return p.Time == t; });
        EXPECT_NE(it, v.out.plot.end());
        return QPointF(it->CorX, it->CorY);
    };
    EXPECT_TRUE(v.near(dot(crossing - 1), Blue));
    EXPECT_TRUE(v.near(dot(crossing), Red));      // under 1000 ft
    EXPECT_TRUE(v.near(dot(crossing + 1), Red));  // still armed: a passage row again
    EXPECT_TRUE(v.near(dot(veer + 1), Blue));     // disarmed after the passage outside
    EXPECT_EQ(v.out.plot.back().Time, veer + 61); // the drawing ends 60 s after the last passage
    EXPECT_TRUE(v.out.texts.contains(QStringLiteral("Gate width 400 m")));
    EXPECT_TRUE(v.out.texts.contains(QStringLiteral("Min Altitude 1000 ft")));
    EXPECT_FALSE(v.out.texts.contains(QStringLiteral("Plot (green), no altitude check.")));
}

TEST(DepArrViews, GateWidthEdgeDecidesTheEnd)
{
    // |XTD| within the gate width keeps the search armed (the rows beyond the
    // line stay passage rows, to 2500 m); 1 m outside disarms it and the
    // drawing goes on to the end of the window.
    for (const double gate : {301.0, 299.0}) {
        SCOPED_TRACE(gate);
        ViewerData d = departureData(gate);
        crossingTrack(d, 300, 300);
        const Painted v = paint(ViewTwips, [&](QPainter& p, DrawOutcome& out) {
            return Dap_Expand(p, d, ViewState(), ViewTwips, 1, out);
        });
        const PlotPoint& after = v.out.plot.at(40);  // 200 m beyond the line
        EXPECT_TRUE(v.near(QPointF(after.CorX, after.CorY), gate > 300 ? Red : Blue));
        EXPECT_EQ(v.out.plot.size() < 171u, gate > 300);  // within: ended past 2500 m
    }
}

TEST(DepArrViews, GateLineAndLegend)
{
    // MapTT 90 and 270 give the same line, as long as the gate is wide.
    for (const double mapTT : {90.0, 270.0}) {
        SCOPED_TRACE(mapTT);
        ViewerData d = departureData(1852);
        d.mvarDap[0][dap::MapTT] = mapTT;
        d.mvarDap[0][dap::Gate] = 1852;
        const Painted v = paint(ViewTwips, [&](QPainter& p, DrawOutcome& out) {
            return Dap_Expand(p, d, ViewState(), ViewTwips, 0, out);
        });
        ASSERT_TRUE(v.ok);
        EXPECT_EQ(v.at(polar(0, 900)), Black);
        EXPECT_EQ(v.at(polar(180, 900)), Black);
        EXPECT_NE(v.at(polar(0, 960)), Black);
        EXPECT_EQ(v.out.texts, (QStringList{"DP1/9"}));  // no track: no legend
    }
    EXPECT_EQ(dapGateHalfLength(5), 2);
    EXPECT_EQ(dapGateHalfLength(7), 4);
    // The legend, with the green line for the point in row 0 only.
    ViewerData d = departureData();
    crossingTrack(d, 0, 0);
    DrawOutcome out;
    QImage img(480, 480, QImage::Format_RGB32);
    QPainter p(&img);
    ASSERT_TRUE(Dap_Expand(p, d, ViewState(), ViewTwips, 0, out));
    EXPECT_EQ(out.texts, (QStringList{"DP1/9", "Gate width 400 m", "No altitude check",
                                      "Plot (blue),  at or above the correct altitude.",
                                      "Plot (red),   under the correct altitude.", "Plot (green), no altitude check."}));
}

TEST(DepArrViews, ThumbnailsByRunway)
{
    ViewerData d = departureData();
    EXPECT_EQ(dapThumbnailRow(d, 0), 0);
    EXPECT_EQ(dapThumbnailRow(d, 1), 1);
    EXPECT_EQ(dapThumbnailRow(d, 4), -1);  // AP1 of runway 27: not the landing runway
    d.mstrLandingRw = QStringLiteral("27");
    EXPECT_EQ(dapThumbnailRow(d, 4), 2);
    d.mstrStartRw = QStringLiteral("27");
    EXPECT_EQ(dapThumbnailRow(d, 0), -1);
    d.mbolDapLoaded = false;  // an earlier route's rows are never drawn
    EXPECT_EQ(dapThumbnailRow(d, 4), -1);

    // DP1 is visited first under the green rule; DP2's crossing is then judged by altitude.
    ViewerData t = departureData();
    crossingTrack(t, 300, 600);
    const DapTrackDots dots = dapTrackDots(t, ThumbTwips);
    EXPECT_TRUE(dots[0].empty());  // DP1 lies 157 km away
    ASSERT_FALSE(dots[1].empty());
    EXPECT_EQ(std::count_if(dots[1].begin(), dots[1].end(), [](const ThumbDot& x) { return x.colour == Green; }), 0);
    // 600 m to the line, then 5 passage rows within the gate, then the one outside.
    EXPECT_EQ(std::count_if(dots[1].begin(), dots[1].end(), [](const ThumbDot& x) { return x.colour == Red; }), 6);
    EXPECT_EQ(dots[1].size(), size_t(31 + 6 + 61));
    const Painted v = paint(ThumbTwips, [&](QPainter& p, DrawOutcome& out) {
        const bool used = DrawDapRoute(p, t, ThumbTwips, 1, out);
        DrawDapTrack(p, ThumbTwips, dots, 1);
        return used;
    });
    EXPECT_TRUE(v.ok);
    EXPECT_EQ(v.out.pointRow, 1);
}

// Taking off on the reciprocal runway, the first departure point of that
// runway is the one flown first: its dots up to the crossing are green, and
// the runway-9 points are not looked at.
TEST(DepArrViews, ReciprocalRunwayFirstPointTakesTheGreenRule)
{
    ViewerData d = departureData();
    d.mvarDap.insert(d.mvarDap.begin() + 2, TableRow{25, QStringLiteral("DP1"), 45.0, -10.0, 90, 400, 1000, 27, QVariant()});
    d.mstrStartRw = QStringLiteral("27");
    crossingTrack(d, 300, 600);
    EXPECT_EQ(dapThumbnailRow(d, 0), 2);
    const DapTrackDots dots = dapTrackDots(d, ThumbTwips);
    const auto count = [&](QColor c) {
        return std::count_if(dots[0].begin(), dots[0].end(), [&](const ThumbDot& x) { return x.colour == c; });
    };
    EXPECT_EQ(count(Green), 31);  // the 600 m to the line
    EXPECT_EQ(count(Red), 0);
    EXPECT_TRUE(dots[1].empty());
}
