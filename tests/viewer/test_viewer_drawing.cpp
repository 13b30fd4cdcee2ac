// The route map's drawing, read back from the pixels of a QImage.
#include "navigation/modAvFormulas.h"
#include "viewer/ViewerDraw.h"
#include "viewer/ViewerGeometry.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::viewer;

namespace {

const QSizeF Twips(9000, 9000);   // 600 × 600 pixels at 96 dpi
constexpr double Scale = 18000;   // twips per degree: 300 twips (20 px) per NM

// SP, TP1 10 NM east, FP 10 NM south-west of TP1 (a procedure turn at TP1),
// one checkpoint half way along leg 1, two departure points (runways 9, 27).
ViewerData mapData(double centreLat = 45)
{
    // Longitudes are stored positive to the west, so adding to one moves a point left on the map.
    // The tests depend on this sign wherever they shift a longitude.
    ViewerData d;
    d.mvarRoute = makeTable(3, rc::Columns);
    const double lon0 = -10;  // 10° E
    // Ten nautical miles as degrees of longitude: 10 / 60 / cos 45° = 0.236°. The cosine keeps the
    // leg 10 NM long at whatever latitude the caller centres the map.
    const double dLon = 10.0 / 60 / std::cos(centreLat * Pi / 180);
    const auto row = [&](int r, int key, const char* name, double lat, double lon, double track, double turn,
                         double course) {
        d.mvarRoute[r][rc::SortKey] = key;
        d.mvarRoute[r][rc::Name] = QLatin1String(name);
        d.mvarRoute[r][rc::Lat] = lat;
        d.mvarRoute[r][rc::Lon] = lon;
        d.mvarRoute[r][rc::Track] = track;
        d.mvarRoute[r][rc::ProcTurn] = turn;
        d.mvarRoute[r][rc::LegTT] = track;
        d.mvarRoute[r][rc::Course] = course;
    };
    // West is positive, so SP at lon0 + dLon / 2 is the western end and the leg to TP1 runs east
    // on 90.
    row(0, 1, "SP", centreLat, lon0 + dLon / 2, 90, 0, 0);
    row(1, 2, "TP1", centreLat, lon0 - dLon / 2, 90, 60, 90);
    // 7.07 is 10 / √2: equal steps south and west make a 10 NM leg on 225.
    row(2, 9, "FP", centreLat - 7.07 / 60, lon0 - dLon / 2 + 7.07 / 10 * dLon, 225, 0, 225);
    d.mbolScLoaded = true;
    d.mvarSC = makeTable(1, sc::Columns);
    d.mvarSC[0] = {1, 1, centreLat, lon0, 270.0, 5.0, 5.0, 0.0};
    d.mintScCount = 1;
    d.mbolDapLoaded = true;
    d.mvarDap = makeTable(3, dap::Columns);
    // D1 lies 3 NM north of the centre for runway 9 and D5 3 NM south for runway 27, so a test can
    // tell which runway's points were drawn.
    d.mvarDap[0] = {21, QStringLiteral("D1"), centreLat + 3.0 / 60, lon0, 0, 0, 0, 9, QVariant()};
    d.mvarDap[1] = {25, QStringLiteral("D5"), centreLat - 3.0 / 60, lon0, 0, 0, 0, 27, QVariant()};
    d.mdblCenterLat = centreLat;
    d.mdblCenterLon = lon0;
    d.mdblScale = Scale;
    return d;
}

// Keeps the painted image with the projection that places its points, so a test can ask for a
// colour at a latitude and longitude, optionally moved nm miles along a bearing.
struct Drawn {
    QImage img;
    MapProjection proj;
    QPointF at(double lat, double lon, double bearing = 0, double nm = 0) const
    {
        // The offset is applied in the projection's plane before the conversion to twips; 15 twips
        // make one pixel at 96 dpi.
        const QPointF p = proj.toPicture(MapProjection::offset(proj.plane(lat, lon), bearing, nm));
        return {p.x() / 15, p.y() / 15};
    }
    // The colour is within a pixel of the point.
    bool near(QPointF px, const QColor& c) const
    {
        // The tolerance is in position only: one of nine pixels must match the colour exactly.
        // There is no bounds check, so the point has to lie at least a pixel inside the image.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (img.pixelColor(int(px.x()) + dx, int(px.y()) + dy) == c)
                    return true;
        return false;
    }
    int count(const QColor& c) const
    {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == c;
        return n;
    }
};

// Paints the map at 600 × 600 pixels and expects success with an empty replacement plot, since
// mapData holds no track.
Drawn draw(const ViewerData& d, const ViewState& s)
{
    Drawn r;
    r.img = QImage(600, 600, QImage::Format_RGB32);
    QPainter p(&r.img);
    DrawOutcome out;
    EXPECT_TRUE(DrawRoute(p, d, s, Twips, out));
    EXPECT_TRUE(out.plotReplaced);
    EXPECT_TRUE(out.plot.empty());
    // Built from the same centre, scale and view size as the drawing; with any of them different,
    // the sampled points would miss the painted lines.
    r.proj = routeProjection(d.mdblCenterLat, d.mdblCenterLon, d.mdblScale, Twips.width(), Twips.height());
    return r;
}

ViewState competitorState(double gateHalfWidth = 0.5)
{
    ViewState s;
    s.routeOpen = true;
    s.compShown = true;
    s.gateHalfWidth = gateHalfWidth;
    return s;
}

const QColor Red(255, 0, 0), Green(0, 255, 0), Blue(0, 0, 255), Black(0, 0, 0), Magenta(255, 0, 255);

} // namespace

TEST(ViewerRouteMap, LegsCorridorsAndGateLines)
{
    const ViewerData d = mapData();
    const double lat = 45;
    const double mid = num(d.mvarSC[0][sc::Lon]);
    for (double half : {0.5, 1.0}) {
        SCOPED_TRACE(half);
        const Drawn m = draw(d, competitorState(half));
        EXPECT_TRUE(m.near(m.at(lat, mid), Red));                      // the leg
        // The extra 0.02° moves the sample about 0.85 NM (17 px) west of the checkpoint, clear of
        // its blue gate line. On this eastbound leg, bearing 0 is left.
        EXPECT_TRUE(m.near(m.at(lat, mid + 0.02, 0, half), Green));    // left corridor
        EXPECT_TRUE(m.near(m.at(lat, mid + 0.02, 180, half), Green));  // right corridor
        EXPECT_FALSE(m.near(m.at(lat, mid + 0.02, 0, half + 0.3), Green));
        // The checkpoint's gate line is as long as the total gate width.
        EXPECT_TRUE(m.near(m.at(lat, mid, 0, half - 0.1), Blue));
        // 0.15 NM is 3 px past the line's end, more than the one pixel near() forgives.
        EXPECT_FALSE(m.near(m.at(lat, mid, 0, half + 0.15), Blue));
    }
    const Drawn m = draw(d, competitorState());
    const double spLon = num(d.mvarRoute[0][rc::Lon]), tpLon = num(d.mvarRoute[1][rc::Lon]);
    // SP: 2 NM; TP1 with its procedure turn: 6 NM.
    EXPECT_TRUE(m.near(m.at(lat, spLon, 0, 0.9), Black));
    // Samples go along the line from its middle, so a 2 NM line ends at 1 NM: 0.9 must hit and
    // 1.2, 4 px beyond, must miss.
    EXPECT_FALSE(m.near(m.at(lat, spLon, 0, 1.2), Black));
    EXPECT_TRUE(m.near(m.at(lat, tpLon, 0, 2.8), Black));
    EXPECT_FALSE(m.near(m.at(lat, tpLon, 0, 3.3), Black));
    // FP without a turn: 1 NM.
    const double fpLat = num(d.mvarRoute[2][rc::Lat]), fpLon = num(d.mvarRoute[2][rc::Lon]);
    // 315 is square to the final course of 225, so the samples run along the gate line, whose half
    // length is 0.5 NM.
    EXPECT_TRUE(m.near(m.at(fpLat, fpLon, 315, 0.4), Black));
    EXPECT_FALSE(m.near(m.at(fpLat, fpLon, 315, 0.7), Black));
    EXPECT_GT(m.count(Magenta), 0);
}

TEST(ViewerRouteMap, LabelsOffDrawNoText)
{
    ViewState s = competitorState();
    s.showLabels = false;
    const Drawn m = draw(mapData(), s);
    EXPECT_EQ(m.count(Magenta), 0);
    s.showLabels = true;
    EXPECT_GT(draw(mapData(), s).count(Magenta), 0);
}

TEST(ViewerRouteMap, DepartureAndArrivalPointsOfOverviewAndCompetitor)
{
    ViewerData d = mapData();
    // These hold latitude in x and longitude in y, not picture coordinates.
    const QPointF d1(45 + 3.0 / 60, -10), d5(45 - 3.0 / 60, -10);
    ViewState overview;
    overview.routeOpen = true;
    overview.runway = 9;
    Drawn m = draw(d, overview);
    // 20 twips expressed in miles: 20 / 18000 × 60 = 0.067 NM, a little over one pixel north of
    // the point.
    EXPECT_TRUE(m.near(m.at(d1.x(), d1.y(), 0, 20.0 / Scale * 60), Black));
    EXPECT_FALSE(m.near(m.at(d5.x(), d5.y(), 0, 20.0 / Scale * 60), Black));

    ViewState comp = competitorState();
    // The competitor's map picks points by this start runway, whereas the overview above picks
    // them by the view state's runway.
    d.mstrStartRw = QStringLiteral("27");
    m = draw(d, comp);  // no show flag: none
    EXPECT_FALSE(m.near(m.at(d5.x(), d5.y(), 0, 20.0 / Scale * 60), Black));
    comp.showDP = true;
    m = draw(d, comp);
    EXPECT_TRUE(m.near(m.at(d5.x(), d5.y(), 0, 20.0 / Scale * 60), Black));
    EXPECT_FALSE(m.near(m.at(d1.x(), d1.y(), 0, 20.0 / Scale * 60), Black));
}

TEST(ViewerRouteMap, CentreParallelCurvesByHemisphere)
{
    const QColor centre(200, 100, 200);
    for (double lat : {45.0, -45.0}) {
        SCOPED_TRACE(lat);
        ViewerData d = mapData(lat);
        d.mdblScale = 1800;  // a wide view: the parallel's bend shows
        const Drawn m = draw(d, competitorState());
        // Through the centre, bending away from the pole.
        EXPECT_TRUE(m.near(QPointF(300, 100), centre));
        // At the left edge the parallel must lie above the middle row in the north (row < 300) and
        // below it in the south; the sign lets one comparison serve both.
        const double bend = lat > 0 ? -1 : 1;
        // Stays -1 if column 20 has no pixel of the colour, which the assertion below catches
        // before the row is compared.
        int row = -1;
        for (int y = 0; y < 600; ++y)
            if (m.img.pixelColor(20, y) == centre)
                row = y;
        ASSERT_GE(row, 0);
        EXPECT_EQ((row - 300) * bend > 0, true) << row;
    }
}

TEST(ViewerRouteMap, TheOverviewAfterATestClickHasNoPoints)
{
    ViewerData d = mapData();
    ViewState s = competitorState();
    // Only the route rows go; the centre, checkpoints and departure points stay loaded. The
    // failure comes back as a false result and one message box, so draw(), which expects success,
    // can't be used here.
    d.mvarRoute.clear();
    QImage img(100, 100, QImage::Format_RGB32);
    QPainter p(&img);
    DrawOutcome out;
    EXPECT_FALSE(DrawRoute(p, d, s, QSizeF(1500, 1500), out));
    ASSERT_EQ(out.boxes.size(), 1u);
    EXPECT_EQ(out.boxes[0].title, QStringLiteral("frmResult/DrawRoute"));
    EXPECT_EQ(out.boxes[0].number, 9);
}
