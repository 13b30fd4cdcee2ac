// The debriefing sheets' box step and sketch square in tables: greyed points
// without canvas, the turning-point pairs hidden after the last one with the
// finish pair following, canvas boxes by number (a withdrawn last target
// included), photo boxes by position with their captions, the footer's
// limits as errors; the square's side and place from the MDI area's height,
// kept on one page and never below 0; and both sheets read and laid out.
#include "database/Globals.h"
#include "reports/Debriefing.h"
#include "support/CompetitionFixture.h"
#include "support/ThrownError.h"
#include "support/ReportFixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

using States = std::string;   // one letter a box: W white, G grey, H hidden

template <std::size_t N>
States states(const std::array<BoxState, N>& boxes)
{
    States s;
    for (BoxState b : boxes)
        s += b == BoxState::White ? 'W' : b == BoxState::Grey ? 'G' : 'H';
    return s;
}

// Start point, n turning points and the finish point, every one with a canvas.
std::vector<DebriefingPoint> route(int turningPoints)
{
    std::vector<DebriefingPoint> points{{1, "A"}};
    for (int k = 0; k < turningPoints; ++k)
        points.push_back({2 + k, "B"});
    points.push_back({9, "C"});
    return points;
}

} // namespace

TEST(DebriefingBoxes, AcceptanceTest)
{
    const std::vector<DebriefingPoint> points{{1, "A"}, {2, " "}, {3, "B"}, {9, QVariant()}};
    const DebriefingBoxes b = debriefingBoxes(points, {1, 2, 4}, {-2, 1, 3});
    EXPECT_EQ(states(b.turningPoints), "WGWHHHHHHG");
    EXPECT_EQ(b.finishLeft, 4018);
    EXPECT_EQ(states(b.canvas), "WWGWHHHHHHHHHHH");
    EXPECT_EQ(states(b.photos), "GWWHHHHHHH");
    EXPECT_EQ(b.photoCaptions[0], QString("P2"));
    EXPECT_EQ(b.photoCaptions[1], QString("P1"));
    EXPECT_EQ(b.photoCaptions[2], QString("P3"));
    // By location the boxes follow the flying order.
    const DebriefingBoxes byPlace = debriefingBoxes(points, {1, 2, 4}, {1, -2, 3});
    EXPECT_EQ(states(byPlace.photos), "WGWHHHHHHH");
    EXPECT_EQ(byPlace.photoCaptions[1], QString("P2"));
}

TEST(DebriefingBoxes, TurningPointPairsAndTheFinishPair)
{
    struct Case {
        int turningPoints;
        int finishLeft;
        States boxes;
    };
    const Case cases[] = {{5, 5968, "WWWWWWHHHW"}, {7, 7268, "WWWWWWWWHW"}, {0, 2718, "WHHHHHHHHW"}};
    for (const Case& c : cases) {
        const DebriefingBoxes b = debriefingBoxes(route(c.turningPoints), {}, {});
        EXPECT_EQ(b.finishLeft, c.finishLeft) << c.turningPoints;
        EXPECT_EQ(states(b.turningPoints), c.boxes) << c.turningPoints;
    }
}

TEST(DebriefingBoxes, CanvasAndPhotoRows)
{
    struct Case {
        std::vector<int> canvas;
        States boxes;
    };
    const Case cases[] = {{{1, 2, 3}, "WWWHHHHHHHHHHHH"},
                          {{1, 2, 4}, "WWGWHHHHHHHHHHH"},
                          {{}, "HHHHHHHHHHHHHHH"},
                          {{1, 2, -3}, "WWGHHHHHHHHHHHH"}};   // the last target withdrawn
    for (const Case& c : cases)
        EXPECT_EQ(states(debriefingBoxes(route(2), c.canvas, {}).canvas), c.boxes);
    EXPECT_EQ(states(debriefingBoxes(route(2), {}, {}).photos), "HHHHHHHHHH");

    // Sixteen targets numbered by position: the sixteenth has no box, no error.
    std::vector<int> sixteen;
    for (int i = 1; i <= 16; ++i)
        sixteen.push_back(i);
    EXPECT_EQ(states(debriefingBoxes(route(2), sixteen, {}).canvas), "WWWWWWWWWWWWWWW");
}

TEST(DebriefingBoxes, BeyondTheFooterEndsInError9)
{
    std::vector<int> eleven(11, 1);
    EXPECT_EQ(thrownErrorNumber([&] { debriefingBoxes(route(2), {}, eleven); }), err::SubscriptOutOfRange);
    EXPECT_EQ(thrownErrorNumber([&] { debriefingBoxes({{9, "A"}}, {}, {}); }), err::SubscriptOutOfRange);
    std::vector<int> sixteen;
    for (int i = 1; i <= 15; ++i)
        sixteen.push_back(i);
    sixteen.push_back(17);
    EXPECT_EQ(thrownErrorNumber([&] { debriefingBoxes(route(2), sixteen, {}); }), err::SubscriptOutOfRange);
    EXPECT_EQ(thrownErrorNumber([&] { debriefingBoxes(route(2), {}, std::vector<int>(10, 1)); }), 0);
}

TEST(DebriefingSketch, SquareFromTheAreaHeight)
{
    struct Case {
        double scaleHeight;
        int header;
        double side, left;
    };
    const Case cases[] = {
        {12000, kDebriefingEmptyHeader, 4125, 3312.5},
        {12000, kDebriefingCompHeader, 3990, 3380},
        {30000, kDebriefingEmptyHeader, 16838 - 1500 - 7875, 5375 - (16838 - 1500 - 7875) / 2.0},   // one page at most
        {7000, kDebriefingEmptyHeader, 0, 5375},                                               // never below 0
    };
    for (const Case& c : cases) {
        const SketchSquare s = sketchSquare(c.scaleHeight, c.header);
        EXPECT_DOUBLE_EQ(s.side, c.side) << c.scaleHeight;
        EXPECT_DOUBLE_EQ(s.left, c.left) << c.scaleHeight;
    }
}

TEST(DebriefingSheets, ReadDrawnAndLaidOut)
{
    CompetitionFixture fx;
    fx.addCompetition("Handout Cup");
    fx.addRouteRow(1, "Alpha", 250000, {{"OptLegDist", false}, {"RouteDist", 36.0}});
    fx.addWaypoint(1, 1, "SP", 59.0, -18.0, {{"Canvas", "A"}});
    fx.addWaypoint(1, 2, "TP1", 59.0, -18.39, {{"LegTT", 90.0}, {"LegDist", 12.0}, {"Canvas", " "}});
    fx.addWaypoint(1, 3, "TP2", 58.85, -18.39, {{"LegTT", 180.0}, {"LegDist", 9.0}, {"Canvas", "B"}});
    fx.addWaypoint(1, 9, "FP", 58.975, -18.0, {{"LegTT", 300.0}, {"LegDist", 15.0}});
    fx.addCanvas(1, 1, 30, "T", 1);
    fx.addCanvas(1, 2, 40, "L", 2);
    fx.addCanvas(1, 3, 50, "X", 4);
    fx.addPhoto(1, 1, 1, 60, 1);
    fx.addPhoto(1, 2, -2, 10, 2);
    fx.addPhoto(1, 3, 3, 100, 3);
    fx.addNavTest(1, 1);
    fx.addCompetitor(2, QString(25, QChar('A')), QString(30, QChar('B')), "SWE", "SE-BBB", 100);
    fx.addStartListEntry(1, 2, 2, QTime(10, 30));

    const DebriefingInput in = readDebriefingInput(1, false);
    EXPECT_EQ(in.photoNumbers, (std::vector<int>{-2, 1, 3}));
    EXPECT_EQ(readDebriefingInput(1, true).photoNumbers, (std::vector<int>{1, -2, 3}));
    EXPECT_EQ(in.canvasNumbers, (std::vector<int>{1, 2, 4}));
    const DebriefingBoxes boxes = debriefingBoxes(in.points, in.canvasNumbers, in.photoNumbers);
    EXPECT_EQ(states(boxes.turningPoints), "WGWHHHHHHG");

    // The sketch: the route drawn on white into the square.
    const SketchSquare square = sketchSquare(12000, kDebriefingCompHeader);
    const QPicture sketch = sketchPicture(in.routeNr, square.side);
    QImage img(400, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.scale(400.0 / (square.side * img.logicalDpiX() / 1440.0), 400.0 / (square.side * img.logicalDpiY() / 1440.0));
        p.drawPicture(0, 0, sketch);
    }
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ink += img.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(ink, 50);

    const DebriefingCompetitor comp = readDebriefingCompetitor(1, 2);
    EXPECT_EQ(comp.name.size(), 40);   // 56 characters cut to the field's 40
    const Report rpt = rptDebriefingComp(in.routeName, comp, boxes, square, sketch);
    EXPECT_EQ(cutTexts(rpt), "");   // every text whole
    EXPECT_EQ(rpt.section("Section3").control("shpTP9").left, 4018);
    EXPECT_EQ(rpt.section("Section3").control("shpTP1").fillColor, QColor(224, 224, 224));
    EXPECT_FALSE(rpt.section("Section3").control("lblTP3").visible);
    EXPECT_EQ(rpt.section("Section1").control("imgRoute").left, 3380);
    EXPECT_EQ(rpt.section("Section1").control("imgRoute").width, 3990);
    const QString page = rpt.layout().pageText(0);
    EXPECT_TRUE(page.contains("Debriefing sheet, Route Alpha")) << page.toStdString();
    EXPECT_TRUE(page.contains("SE-BBB"));
    EXPECT_TRUE(page.contains("Wayppoints"));
    EXPECT_TRUE(page.contains("P2"));
    EXPECT_FALSE(page.contains("C5"));
    EXPECT_EQ(rpt.layout().pageCount(), 1);

    const QString blank = rptDebriefingEmpty(in.routeName, boxes, sketchSquare(12000, kDebriefingEmptyHeader), QPicture())
                              .layout()
                              .pageText(0);
    EXPECT_TRUE(blank.contains("Strat No:")) << blank.toStdString();
    EXPECT_FALSE(blank.contains("SE-BBB"));

    EXPECT_EQ(thrownErrorNumber([] { readDebriefingCompetitor(1, 9); }), 3021);
    fx.addRouteRow(2, "Empty");
    fx.addNavTest(2, 2);
    EXPECT_EQ(thrownErrorNumber([] { readDebriefingInput(2, false); }), 3021);
}

TEST(DebriefingSheets, TheSketchFillsThePagesRoomAndEveryLabelStandsWhole)
{
    // A route whose points reach the edges of its extent, the finish at the
    // east: each name stands right of and below its point.
    CompetitionFixture fx;
    fx.addCompetition("Handout Cup");
    fx.addRouteRow(1, "Alpha", 250000, {{"OptLegDist", false}, {"RouteDist", 36.0}});
    fx.addWaypoint(1, 1, "SP", 59.0, -18.0);
    fx.addWaypoint(1, 2, "TP1", 59.3, -18.39, {{"LegTT", 90.0}, {"LegDist", 12.0}});
    fx.addWaypoint(1, 3, "TP2", 58.85, -18.6, {{"LegTT", 180.0}, {"LegDist", 9.0}});
    fx.addWaypoint(1, 9, "FP", 58.9, -17.4, {{"LegTT", 300.0}, {"LegDist", 15.0}});
    fx.addNavTest(1, 1);
    const DebriefingInput in = readDebriefingInput(1, false);
    const DebriefingBoxes boxes = debriefingBoxes(in.points, in.canvasNumbers, in.photoNumbers);
    // The square the print window takes: all the room of the page.
    const SketchSquare square = sketchSquare(kA4HeightTwips, kDebriefingEmptyHeader, kA4HeightTwips);
    EXPECT_EQ(square.side, kA4HeightTwips - 1000 - 500 - kDebriefingEmptyHeader - kDebriefingFooter);
    const QPicture sketch = sketchPicture(in.routeNr, square.side);

    // The page as a printer at 300 dpi draws it: the route's larger extent
    // fills most of the square, and no point's name runs into the square's
    // edge, where the picture would cut it.
    const ReportLayout layout = rptDebriefingEmpty(in.routeName, boxes, square, sketch).layout();
    const double dpi = 300;
    const double k = dpi / 1440;
    QImage page(int(layout.paperTwips.width() * k), int(layout.paperTwips.height() * k), QImage::Format_RGB32);
    page.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    page.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    page.fill(Qt::white);
    {
        QPainter p(&page);
        renderReportPage(p, layout.pages[0], dpi);
    }
    QRectF frame;
    for (const PlacedControl& pc : layout.pages[0].items)
        if (pc.control.name == "imgRoute")
            frame = QRectF(pc.rect.x() * k, pc.rect.y() * k, pc.rect.width() * k, pc.rect.height() * k);
    ASSERT_FALSE(frame.isEmpty());
    QRect ink;
    for (int y = int(frame.top()); y < int(frame.bottom()); ++y)
        for (int x = int(frame.left()); x < int(frame.right()); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    EXPECT_GT(std::max(ink.width(), ink.height()), frame.height() * 0.75)
        << "ink " << ink.width() << " x " << ink.height() << " in a frame of " << frame.height();
    const QRectF edgeFree = frame.adjusted(2, 2, -2, -2);
    EXPECT_TRUE(edgeFree.contains(QRectF(ink))) << "ink " << ink.left() << "-" << ink.right() << ", " << ink.top()
                                                << "-" << ink.bottom() << " in the frame " << frame.left() << "-"
                                                << frame.right() << ", " << frame.top() << "-" << frame.bottom();
}
