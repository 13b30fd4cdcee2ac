// The flight viewer driven as a judge drives it: the tree of today's tests,
// a competitor's map with the track, a point's info frame, zooming, the
// runway popup, the checkpoint and altitude views and the turning-point
// views through stand-in drawings, every box scripted.
#include "AlphaFixture.h"

#include "common/DateText.h"
#include "database/CallTrace.h"
#include "database/Globals.h"
#include "support/LocaleText.h"
#include "support/ScriptedPrompts.h"
#include "support/SyntheticTrack.h"
#include "support/WindowTestScope.h"
#include "ui/MainWindow.h"
#include "ui/PictureBox.h"
#include "viewer/ViewerGeometry.h"
#include "viewer/frmResult.h"
#include "ui/ReportPreview.h"
#include "platform/Report.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTabBar>
#include <QTest>
#include <QTime>
#include <QToolBar>
#include <QTreeWidget>

#include <cmath>
#include <memory>

using namespace orvane;
using namespace orvane::viewer;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::WindowTestScope;

namespace {

// The main window's parts the viewer reaches: the Settings menu, its two
// check groups and status panel 2.
struct ViewerMain : MainWindow {
    ViewerHooks hooks;
    QMainWindow window;
    QLabel panel;
    QMenu settings{QStringLiteral("    &Settings")};
    QMenu gate{QStringLiteral("Set total gate width")};
    QAction yes{QStringLiteral("Yes")}, no{QStringLiteral("No")}, gate10{QStringLiteral("1.0 NM")},
        gate20{QStringLiteral("2.0 NM")};
    int competitionWindow = 0;
    // The start state is the opposite of what the viewer sets on opening: labels No, gate 2.0 NM,
    // Settings hidden. A test that later finds Yes and 1.0 NM checked and the menu visible
    // therefore knows that the viewer did it. The constructor puts the four actions in no action
    // group, so checking one does not by itself uncheck its partner.
    ViewerMain()
    {
        for (QAction* a : {&yes, &no, &gate10, &gate20})
            a->setCheckable(true);
        no.setChecked(true);
        gate20.setChecked(true);
        settings.menuAction()->setVisible(false);
    }
    QMainWindow* mainWidget() override { return &window; }
    void SetButtons(bool) override {}
    void Properties() override {}
    int ScaleHeight() const override { return 12000; }
    QMenu* menu(const QString& name) const override
    {
        return name == QLatin1String("mnuSettingsGateW") ? const_cast<QMenu*>(&gate) : nullptr;
    }
    // Answers the three names listed and gives null for others, the No and 2.0 NM items included.
    // The const_cast is needed because the method is const but hands out actions that the viewer
    // changes.
    QAction* action(const QString& name) const override
    {
        if (name == QLatin1String("mnuSettings"))
            return settings.menuAction();
        if (name == QLatin1String("mnuSettingsShowLabelsYes"))
            return const_cast<QAction*>(&yes);
        if (name == QLatin1String("mnuSettingsGateW10"))
            return const_cast<QAction*>(&gate10);
        return nullptr;
    }
    QLabel* sbMainPanel(int i) const override { return i == 2 ? const_cast<QLabel*>(&panel) : nullptr; }
    void openCompetitionWindow() override { ++competitionWindow; }
    void openPenaltyWindow() override {}
    ViewerHooks& viewerHooks() override { return hooks; }
};

// Searches all levels, as competitors are children of their test. The start of the text is enough,
// and of several matches the first is returned. No match gives null, while clickNode needs a real
// item.
QTreeWidgetItem* node(frmResult* w, const QString& text)
{
    const auto found = w->trwResult->findItems(text, Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// Scrolls first, because the rectangle of an item outside the visible part would put the click
// beside the viewport. The click goes to the viewport, the widget in which the tree receives its
// mouse events.
void clickNode(frmResult* w, QTreeWidgetItem* item)
{
    w->trwResult->scrollToItem(item);
    const QRect r = w->trwResult->visualItemRect(item);
    QTest::mouseClick(w->trwResult->viewport(), Qt::LeftButton, {}, r.center());
}

// Clicks the tool button belonging to the action, as a user would, instead of triggering the
// action. A failed check in here leaves only this helper: the test is marked failed, but its
// caller goes on.
void clickKey(frmResult* w, QAction* key)
{
    QVERIFY2(key->isEnabled(), qPrintable(key->objectName()));
    QTest::mouseClick(w->tbrResult->widgetForAction(key), Qt::LeftButton);
}

// Finds the tab by caption because positions shift: Dep/Arr, when present, comes before Time
// deviation and Altitude. An unknown caption fails the test.
void clickTab(frmResult* w, const QString& caption)
{
    for (int i = 0; i < w->tabResult->count(); ++i)
        if (w->tabResult->tabText(i) == caption) {
            QTest::mouseClick(w->tabResult, Qt::LeftButton, {}, w->tabResult->tabRect(i).center());
            return;
        }
    QFAIL(qPrintable(caption));
}

// Plot coordinates are in twips, 15 to the pixel, and the fraction is cut off: 610 twips give
// pixel 40. Since that can land up to a pixel away from the point, tests that need the exact point
// ask hitTest which one lies there.
QPoint pixelOf(const PlotPoint& p)
{
    return QPoint(int(p.CorX / 15.0), int(p.CorY / 15.0));
}

// Pixels of the route map in the route's red (its legs and points).
int redPixels(frmResult* w)
{
    const QImage map = w->picRoute->grab().toImage();
    int n = 0;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            const QColor c = map.pixelColor(x, y);
            n += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    return n;
}

// Black pixels of the route map within `reach` pixels of a place.
int blackPixelsNear(frmResult* w, const test::GeoPoint& at, int reach = 25)
{
    // Rebuilds the projection from the viewer's present centre, scale and picture size, so the
    // place is found on the map as it is drawn now, also after a recentring or zoom. The
    // projection works in twips, hence the division by 15.
    const ViewerData& d = w->data();
    const QSizeF t = frmResult::twipsOf(w->picRoute);
    const MapProjection proj = routeProjection(d.mdblCenterLat, d.mdblCenterLon, d.mdblScale, t.width(), t.height());
    const QPointF p = proj.project(at.lat, at.lonWest) / 15.0;
    const QImage map = w->picRoute->grab().toImage();
    int n = 0;
    // With the default reach this is a square of 51 by 51 pixels. Places outside the picture are
    // skipped, so a gate off the map counts as 0.
    for (int y = int(p.y()) - reach; y <= int(p.y()) + reach; ++y)
        for (int x = int(p.x()) - reach; x <= int(p.x()) + reach; ++x) {
            if (!map.valid(x, y))
                continue;
            const QColor c = map.pixelColor(x, y);
            n += c.red() < 60 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

// A click on the last plotted point of the enlarged checkpoint view that
// lies clear of its edges.
void clickPointInsideTheCheckpointView(frmResult* w)
{
    // The plot must not be empty. Its first point is the fallback; a point more than 300 twips,
    // that is 20 pixels, from all four edges replaces the one before, so the last such point wins.
    PlotPoint p = w->mrstPlot().front();
    for (const PlotPoint& q : w->mrstPlot())
        if (q.CorX > 300 && q.CorY > 300 && q.CorX < w->picScExp->width() * 15 - 300
            && q.CorY < w->picScExp->height() * 15 - 300)
            p = q;
    // The pointer moves first, as a real one does, so that the hover handling has seen the place
    // before the click arrives.
    QTest::mouseMove(w->picScExp, pixelOf(p));
    QTest::mouseClick(w->picScExp, Qt::LeftButton, {}, pixelOf(p));
}

QStringList tabCaptions(frmResult* w)
{
    QStringList out;
    for (int i = 0; i < w->tabResult->count(); ++i)
        out << w->tabResult->tabText(i);
    return out;
}

// A stand-in for the turning-point and dep/arr drawings: a thumbnail per
// route point, and an enlarged view with three plotted points.
PointViewDrawings standIn()
{
    PointViewDrawings s;
    // Returning false marks the thumbnail as not in use: Alpha's last route row is 3, so pictures
    // 0 to 3 are drawn and 4 is not. pointRow is offset by 5, which tells it from the picture
    // index: clicking Dep/Arr picture 1 must yield 6.
    const auto thumb = [](QPainter& p, const ViewerData& d, const ViewState&, QSizeF t, int i, DrawOutcome& out) {
        if (i > d.lastRouteRow())
            return false;
        p.fillRect(QRectF(QPointF(0, 0), t / 15.0), Qt::yellow);
        out.pointRow = i + 5;
        return true;
    };
    const auto expand = [](QPainter& p, const ViewerData&, const ViewState&, QSizeF t, int index, DrawOutcome& out) {
        p.fillRect(QRectF(QPointF(0, 0), t / 15.0), Qt::cyan);
        out.pointName = QStringLiteral("TP%1").arg(index);
        // The points lie on the diagonal at 600, 1200 and 1800 twips, which is pixel 40, 80 and
        // 120, and carry the numbers 1 to 3. Tests aim at these pixels and read the number in the
        // info frame.
        for (int k = 1; k <= 3; ++k)
            out.plot.push_back({float(600 * k), float(600 * k), 36000 + k, 57.7, 12.0, 1000, k});
        return true;
    };
    // The track pass paints a red square in the middle of every thumbnail in use.
    const auto track = [](const ViewerData&, QSizeF, DrawOutcome&) -> ThumbnailDots {
        return [](QPainter& p, QSizeF t, int) {
            // The size is in twips: dividing by 30 is the step to pixels and the halving in one.
            // The square of 4 by 4 pixels then covers the centre, while the corners keep the
            // yellow of the route part.
            const QPointF centre(t.width() / 30.0, t.height() / 30.0);
            p.fillRect(QRectF(centre - QPointF(2, 2), QSizeF(4, 4)), Qt::red);
        };
    };
    s.wpRoute = thumb;
    s.wpTrack = track;
    s.dapRoute = thumb;
    s.dapTrack = track;
    s.wpExpand = expand;
    s.dapExpand = expand;
    return s;
}

} // namespace

// Every test starts from a new window scope, fixture and main window, opens the viewer and works
// it by mouse events; the checks read the viewer's fields, the plotted points and the grabbed
// pictures. mrstPlot holds the points plotted in the view on show, in twips, and is what the tests
// aim their clicks by. data() holds what is loaded, with the map's centre and scale.
class TestFrmResult : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<ViewerMain> main;

    // The order matters: database first, then today's date, then before, then the window. The hook
    // can thus change rows, settings, globals or the clock ahead of the loading, and even override
    // the date just set. The fixed frame size gives the tests that use it a map of the same size,
    // and the events are processed so that the resize has arrived before the caller looks.
    frmResult* openAlpha(bool track = true, const std::function<void()>& before = {},
                         const test::AlphaScenario& scenario = {})
    {
        test::writeAlpha(*fx, track ? test::alphaTrack(5) : std::vector<test::FlownPoint>{}, scenario);
        setClockToday(QDate(2024, 6, 1));
        if (before)
            before();
        frmResult* w = frmResult::open();
        w->frame()->showNormal();
        w->frame()->setGeometry(0, 0, 1100, 850);
        QApplication::processEvents();
        return w;
    }

    // Selects competitor 2, the one for whom the scenario writes a track. The tree shows the
    // family name first, the printed page the other way round.
    frmResult* openCompetitor(const std::function<void()>& before = {})
    {
        frmResult* w = openAlpha(true, before);
        clickNode(w, node(w, QStringLiteral("Berg Bo")));
        return w;
    }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(QSize(1200, 900));
        fx = std::make_unique<CompetitionFixture>();
        main = std::make_unique<ViewerMain>();
        setMainWindow(main.get());
        // Kept by the scope, so that a test which replaces the drawings does not pass them on to
        // the next one.
        scope->keep(pointViewDrawings());
    }
    void cleanup()
    {
        // The forms are unloaded while main window and database still exist, as closing writes to
        // the status panel and hides the Settings menu. The global pointer is cleared before its
        // object is destroyed, and the scope, created first, goes last.
        WindowTestScope::unloadForms();
        setMainWindow(nullptr);
        main.reset();
        fx.reset();
        scope.reset();
    }

    void emptyTreeLeavesEverythingClosed()
    {
        // A competition without a navigation test. The window object exists, yet it must not count
        // as open: slot 0, Settings hidden, nothing of it left in the call trace.
        fx->addCompetition();
        fx->reconnect();
        frmResult* w = frmResult::open();
        QCOMPARE(w->trwResult->topLevelItemCount(), 0);
        QCOMPARE(int(gbytFormOpen[frmResult::Slot]), 0);
        QVERIFY(!main->settings.menuAction()->isVisible());
        QVERIFY(!gstrCallTrace.contains(QStringLiteral("frmResult")));
        for (QAction* key : {w->keyPrint, w->keyZoomIn, w->keyZoomOut})
            QVERIFY2(!key->isEnabled(), qPrintable(key->objectName()));
    }

    void todaysTestOpensWithItsRoute()
    {
        frmResult* w = openAlpha();
        QCOMPARE(w->caption(), QStringLiteral("View flight tests"));
        QTreeWidgetItem* test = w->trwResult->topLevelItem(0);
        QCOMPARE(test->text(0), QStringLiteral("Route Alpha, test 1, ") + shownDate(QDate(2024, 6, 1)));
        QVERIFY(test->isExpanded());
        QCOMPARE(test->child(0)->text(0), QStringLiteral("Alm Anna"));
        QCOMPARE(test->child(1)->text(0), QStringLiteral("Berg Bo"));
        QCOMPARE(tabCaptions(w), (QStringList{"Track", "Waypoints", "Secret checkpoints", "Time deviation", "Altitude"}));
        QVERIFY(w->tabResult->isTabEnabled(1));
        // The two checks differ: tab 1 has its own enabled flag, while the bar as a whole stays
        // disabled right after loading.
        QVERIFY(!w->tabResult->isEnabled());
        QCOMPARE(w->tabResult->tabToolTip(1), QStringLiteral("View passage of waypoints ..."));
        QCOMPARE(int(gbytFormOpen[frmResult::Slot]), 1);
        QVERIFY(main->settings.menuAction()->isVisible());
        // The viewer sets labels on and the gate width 1.0 NM, and the menu says so.
        QVERIFY(main->yes.isChecked());
        QVERIFY(main->gate10.isChecked());
        // The global holds half the gate, so the 1.0 NM of the menu is 0.5 here.
        QCOMPARE(gdblGateHalfWidth, 0.5);
        QVERIFY(w->mbolRouteOpen);
        QVERIFY(w->mrstPlot().empty());
        // A second expansion of a route with altitudes adds no second tab.
        w->trwResult_Expand(w->trwResult->topLevelItem(0));
        QCOMPARE(tabCaptions(w).count(QStringLiteral("Altitude")), 1);
    }

    // Two tests on one route and day differ in the tree by their numbers; a
    // right-to-left route name is set off as one unit, so the date stays
    // after it.
    void twoTestsOnOneRouteDifferInTheTree()
    {
        test::AlphaScenario hebrew;
        hebrew.routeName = QStringLiteral("\u05DE\u05E1\u05DC\u05D5\u05DC 1 \u05DB\u05D7\u05D5\u05DC");
        // The second test lies on the same route and day, three hours later, and needs no track to
        // appear. The hook reconnects after its own insert because the reconnect in writeAlpha has
        // already happened.
        frmResult* w = openAlpha(true, [&] {
            fx->addNavTest(2, 1, QDate(2024, 6, 1), QTime(13, 0));
            fx->reconnect();
        }, hebrew);
        QCOMPARE(w->trwResult->topLevelItemCount(), 2);
        const QString date = shownDate(QDate(2024, 6, 1));
        QStringList texts;
        for (int i = 0; i < 2; ++i)
            texts << w->trwResult->topLevelItem(i)->text(0);
        // Sorted, as the order of the two tests in the tree is not what is checked.
        texts.sort();
        // U+2068 opens an isolate whose direction follows its first strong character, and U+2069
        // closes it. The Hebrew name thereby cannot pull the number and date behind it into its
        // own direction. A name such as Alpha is shown without these marks.
        QCOMPARE(texts, (QStringList{QStringLiteral("Route \u2068") + hebrew.routeName + QStringLiteral("\u2069, test 1, ") + date,
                                     QStringLiteral("Route \u2068") + hebrew.routeName + QStringLiteral("\u2069, test 2, ") + date}));
    }

    void todaysRouteIsDrawnOnceTheWindowSettles()
    {
        frmResult* w = openAlpha();
        QTest::qWait(200); // the window's own resizing and redrawing
        QVERIFY(w->mbolRouteOpen);
        // The map is drawn around the route's own centre (57.6 N), not around 0/0.
        QVERIFY2(main->panel.text().startsWith(QStringLiteral("  Center of screen =  Lat  N57")),
                 qPrintable(main->panel.text()));
        // With no recentring click so far, the map's centre has to equal the centre computed for
        // the route.
        QVERIFY(std::abs(w->data().mdblCenterLat - w->data().mdblRouteCenterLat) < 1e-9);
        QVERIFY(w->data().mdblRouteCenterLat > 57);
        QVERIFY2(redPixels(w) > 200, qPrintable(QString::number(redPixels(w))));
        // A resize draws it again, still whole.
        w->frame()->setGeometry(0, 0, 900, 700);
        QTest::qWait(200);
        QVERIFY2(main->panel.text().startsWith(QStringLiteral("  Center of screen =  Lat  N57")),
                 qPrintable(main->panel.text()));
        QVERIFY2(redPixels(w) > 200, qPrintable(QString::number(redPixels(w))));
    }

    void printAndZoomWaitForAMap()
    {
        // No test flown today: nothing is loaded, nothing can be printed or zoomed.
        frmResult* w = openAlpha(true, [] { setClockToday(QDate(2024, 6, 2)); });
        QTest::qWait(200);
        // The test is dated 1 June and the clock says 2 June. A resize without a loaded route must
        // neither open one nor enable the keys.
        w->frame()->setGeometry(0, 0, 900, 700);
        QTest::qWait(200);
        QVERIFY(!w->mbolRouteOpen);
        for (QAction* key : {w->keyPrint, w->keyZoomIn, w->keyZoomOut})
            QVERIFY2(!key->isEnabled(), qPrintable(key->objectName()));
        // A test's route drawn: zoom works.
        clickNode(w, w->trwResult->topLevelItem(0));
        // A click on the test loads its route even though it is not today's.
        QVERIFY(w->mbolRouteOpen);
        QVERIFY(redPixels(w) > 200);
        QVERIFY(w->keyZoomIn->isEnabled() && w->keyZoomOut->isEnabled());
        clickKey(w, w->keyZoomIn);
        QCOMPARE(w->mintZoomStep, 1);
        // Collapsed, the map is gone and so are the keys.
        w->trwResult->topLevelItem(0)->setExpanded(false);
        for (QAction* key : {w->keyPrint, w->keyZoomIn, w->keyZoomOut})
            QVERIFY2(!key->isEnabled(), qPrintable(key->objectName()));
    }

    void competitorTrackInfoFrameAndZoom()
    {
        frmResult* w = openCompetitor();
        QVERIFY(w->mbolCompShown);
        QCOMPARE(w->lblCompetitor->text(), QStringLiteral("Route Alpha, test 1, ") + shownDate(QDate(2024, 6, 1))
                                               + QStringLiteral("   Berg Bo"));
        QVERIFY(!w->mrstPlot().empty());
        QVERIFY(w->keyPrint->isEnabled());
        QVERIFY(main->panel.text().startsWith(QStringLiteral("  Center of screen =  Lat  N57") + orvane::decimalSeparator()));
        // The pointer on a drawn point names its time; a click opens its info frame.
        const QPoint at = pixelOf(w->mrstPlot()[w->mrstPlot().size() / 2]);
        // hitTest gives a position counted from 1, and 0 for no hit. Neighbouring points can
        // overlap within the hit square, so the expected point is taken from the hit and not from
        // the index that was aimed at.
        const int hit = hitTest(w->mrstPlot(), at.x() * 15.0, at.y() * 15.0, MapHitHalf);
        QVERIFY(hit > 0);
        const PlotPoint target = w->mrstPlot()[size_t(hit) - 1];
        QTest::mouseMove(w->picRoute, at);
        QCOMPARE(w->picRoute->toolTip(), timeText(target.Time));
        QTest::mouseClick(w->picRoute, Qt::LeftButton, {}, at);
        QVERIFY(w->fraRoute->isVisible());
        QCOMPARE(w->lblRoute[0]->text(), QStringLiteral("Point nr %1").arg(target.Pos));
        QVERIFY(w->lblRoute[0]->text().startsWith(QStringLiteral("Point nr ")));
        QVERIFY(w->lblRoute[3]->text().startsWith(QStringLiteral("Latitide 57° ")));
        // A click on the frame hides it.
        QTest::mouseClick(w->fraRoute, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!w->fraRoute->isVisible());

        // Zoom within -4..7: the scale doubles per step and stops.
        const double fitted = w->data().mdblScale;
        // Nine clicks exceed the limit of 7, where the scale is 2 to the 7th, or 128 times the
        // fitted one. The key must stay enabled at the limit, since clickKey checks that on each
        // click.
        for (int i = 0; i < 9; ++i)
            clickKey(w, w->keyZoomIn);
        QCOMPARE(w->mintZoomStep, 7);
        QCOMPARE(w->data().mdblScale, fitted * 128);
        // Recentre beside the track, then the route tab brings the fitted map back.
        QTest::mouseMove(w->picRoute, QPoint(3, 3));
        // No point lies at this corner, so the click recentres there instead of opening an info
        // frame.
        QTest::mouseClick(w->picRoute, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(w->data().mdblCenterLat != w->data().mdblRouteCenterLat);
        clickTab(w, QStringLiteral("Time deviation"));
        clickTab(w, QStringLiteral("Track"));
        // Returning to the tab resets zoom step, centre and scale together; the zooming out below
        // then starts from the fitted map.
        QCOMPARE(w->mintZoomStep, 0);
        QCOMPARE(w->data().mdblCenterLat, w->data().mdblRouteCenterLat);
        QCOMPARE(w->data().mdblScale, fitted);
        // Six clicks stop at step -4, which is one sixteenth of the fitted scale.
        for (int i = 0; i < 6; ++i)
            clickKey(w, w->keyZoomOut);
        QCOMPARE(w->mintZoomStep, -4);
        QCOMPARE(w->data().mdblScale, fitted / 16);
    }

    // Near the equator the map is drawn around the centre the status bar
    // names, and every click recentres where it was clicked, also south
    // across the equator when zoomed in.
    void equatorMapCentreIsWhereItIsDrawnAndClicked()
    {
        test::AlphaScenario equator;
        equator.routeName = QStringLiteral("Equator");
        // The route then runs from 0.07 degrees north to 0.08 south, 9 NM being 0.15 degrees. The
        // middle is about 0.005 south, so the centre is negative and close to 0, where a wrong
        // sign would show at once.
        equator.sp = {0.07, -12.0};
        frmResult* w = openAlpha(false, {}, equator);
        QTest::qWait(200);
        QVERIFY(w->mbolRouteOpen);
        // Builds the text from the centre in the data, so comparing it with the panel shows that
        // the status bar names the centre the map is drawn around.
        const auto shownCentre = [&] {
            return statusBarText(w->data().mdblCenterLat, w->data().mdblCenterLon, gintLatLonFormat, 1);
        };
        // The southernmost red: the bottom of the second turning point's
        // circle (0.08° S), on a map whose picture centre is the centre named.
        const double southernmost = 0.07 - 9.0 / 60;
        const auto bottomOfTurningPoint = [&] {
            const ViewerData& d = w->data();
            // The scale is in twips per degree of latitude and the circle's radius is 0.5 NM, or
            // 0.5 / 60 degrees.
            const double r = 0.5 / 60 * d.mdblScale;
            // Latitude grows upwards and y downwards, hence the minus. With the centre at -0.005
            // the point at -0.08 lies 0.075 degrees times the scale below the middle of the
            // picture, and r more for the circle's lower edge.
            const double y =
                frmResult::twipsOf(w->picRoute).height() / 2 - (southernmost - d.mdblCenterLat) * d.mdblScale + r;
            return y / 15.0;
        };
        const auto bottomRed = [&] {
            const QImage map = w->picRoute->grab().toImage();
            // Runs from the bottom row upwards, so the first red pixel found is the lowest.
            // Without any red the result is -1, a row that no picture has.
            for (int y = map.height() - 1; y >= 0; --y)
                for (int x = 0; x < map.width(); ++x) {
                    const QColor c = map.pixelColor(x, y);
                    if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                        return y;
                }
            return -1;
        };
        QVERIFY(w->data().mdblCenterLat < 0 && w->data().mdblCenterLat > -0.05);
        QCOMPARE(main->panel.text(), shownCentre());
        QVERIFY2(main->panel.text().startsWith(QStringLiteral("  Center of screen =  Lat  S00")),
                 qPrintable(main->panel.text()));
        QVERIFY2(std::abs(bottomRed() - bottomOfTurningPoint()) <= 3,
                 qPrintable(QStringLiteral("%1 %2").arg(bottomRed()).arg(bottomOfTurningPoint())));

        // A click below the centre moves the centre south by as much.
        const QPoint below(w->picRoute->width() / 2, w->picRoute->height() * 3 / 4);
        double before = w->data().mdblCenterLat;
        QTest::mouseMove(w->picRoute, below);
        QTest::mouseClick(w->picRoute, Qt::LeftButton, {}, below);
        // The click is a quarter of the picture's height below the middle, so the centre goes
        // south by that much. The lowest red then moves up, and bottomOfTurningPoint follows
        // because it reads the centre anew.
        QVERIFY(w->data().mdblCenterLat < before);
        QCOMPARE(main->panel.text(), shownCentre());
        QVERIFY2(std::abs(bottomRed() - bottomOfTurningPoint()) <= 3,
                 qPrintable(QStringLiteral("%1 %2").arg(bottomRed()).arg(bottomOfTurningPoint())));

        // Zoomed in three steps: two clicks on the bottom edge each move it
        // further south.
        for (int i = 0; i < 3; ++i)
            clickKey(w, w->keyZoomIn);
        QCOMPARE(w->mintZoomStep, 3);
        // Three pixels above the edge, so that the click still falls on the picture.
        const QPoint bottom(w->picRoute->width() / 2, w->picRoute->height() - 3);
        for (int click = 0; click < 2; ++click) {
            // Renewed for each click: the second must move on from where the first ended. The
            // margin of 0.001 degrees, about 111 metres, excludes a centre that merely shifts by
            // rounding.
            before = w->data().mdblCenterLat;
            QTest::mouseMove(w->picRoute, bottom);
            QTest::mouseClick(w->picRoute, Qt::LeftButton, {}, bottom);
            QVERIFY2(w->data().mdblCenterLat < before - 0.001,
                     qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(w->data().mdblCenterLat)));
            QCOMPARE(main->panel.text(), shownCentre());
        }
        QVERIFY2(main->panel.text().startsWith(QStringLiteral("  Center of screen =  Lat  S00")),
                 qPrintable(main->panel.text()));
    }

    void competitorWithoutTrack()
    {
        frmResult* w = openAlpha();
        // Bo's flight is loaded first, so the empty track and plot below show that choosing Anna
        // clears what was there.
        clickNode(w, node(w, QStringLiteral("Berg Bo")));
        ScriptedPrompts prompts;
        prompts.expectBox("No Track data is saved for Alm Anna: did not fly this test and is charged as not flown "
                          "(every gate and checkpoint missed).\nIf the crew flew, go to Navigation Test and import "
                          "data from Logger or File.",
                          vbOK)
            .title(QStringLiteral("Track data missing"));
        clickNode(w, node(w, QStringLiteral("Alm Anna")));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->data().mlngTrackCount, 0);
        QVERIFY(w->mrstPlot().empty());
        // The label keeps the test's text and ends in two spaces without a name, as no flight is
        // shown.
        QCOMPARE(w->lblCompetitor->text(), QStringLiteral("Route Alpha, test 1, ") + shownDate(QDate(2024, 6, 1))
                                               + QStringLiteral("  "));
    }

    void testClickWhileTimeDeviationShowsReloadsNothing()
    {
        frmResult* w = openCompetitor();
        clickTab(w, QStringLiteral("Time deviation"));
        QVERIFY(w->picTimeDiff->isVisible());
        const int routeNr = w->data().mintRouteNr;
        w->data().mintRouteNr = 99;  // a reload would set it back
        clickNode(w, w->trwResult->topLevelItem(0));
        QCOMPARE(w->data().mintRouteNr, 99);
        w->data().mintRouteNr = routeNr;
        QVERIFY(w->picTimeDiff->isVisible());
    }

    void runwayPopupStoresTheRunway()
    {
        // The stored choice 2 stands for runway 27 and 1 for runway 9, as the checks below show.
        // The menu offers the runway that is not in force.
        QSettings().setValue(QStringLiteral("Properties/ResultSRW"), QStringLiteral("2"));
        frmResult* w = openCompetitor();
        QCOMPARE(w->data().mstrStartRw, QStringLiteral("27"));
        QCOMPARE(w->mnuResultSub[0]->text(), QStringLiteral("Take-off RW 9"));
        QTest::mouseMove(w->picRoute, QPoint(3, 3));
        QTest::mouseClick(w->picRoute, Qt::RightButton, {}, QPoint(3, 3));
        // The popup may appear only through the event loop, so the check is repeated until it is
        // visible. After that actionGeometry gives a usable place for the click.
        QTRY_VERIFY(w->mnuResult->isVisible());
        QTest::mouseClick(w->mnuResult, Qt::LeftButton, {}, w->mnuResult->actionGeometry(w->mnuResultSub[0]).center());
        // Order is a reserved word in SQL, so the table name is quoted. The choice goes to two
        // places, the competitor's row and the stored setting.
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT StartRw FROM \"Order\" WHERE CompNr = 2")).toInt(), 9);
        QCOMPARE(QSettings().value(QStringLiteral("Properties/ResultSRW")).toString(), QStringLiteral("1"));
        QCOMPARE(w->mnuResultSub[0]->text(), QStringLiteral("Take-off RW 27"));
        // Without a choice stored, item 1 offers no runway and is disabled.
        QCOMPARE(w->mnuResultSub[1]->text(), QStringLiteral("Landing RW "));
        QVERIFY(!w->mnuResultSub[1]->isEnabled());
    }

    void theOtherTakeOffRunwayMovesTheStartGate()
    {
        // A start gate for each runway, west of the start point: runway 9's
        // to the south-west, runway 27's to the north-west.
        const test::AlphaScenario a;
        // Bearings 250 and 330 at 4 NM from the start point put the gates about 5 NM from each
        // other, which keeps the squares searched around them apart.
        const test::GeoPoint gate9 = test::offsetPoint(a.sp, 250, 4 * 1852.0);
        const test::GeoPoint gate27 = test::offsetPoint(a.sp, 330, 4 * 1852.0);
        QSettings().setValue(QStringLiteral("Properties/ResultSRW"), QStringLiteral("2"));
        QSettings().setValue(QStringLiteral("Properties/ResultSG"), QStringLiteral("True"));
        frmResult* w = openAlpha(true, [&] {
            fx->db().execute(QStringLiteral("UPDATE Route SET OptSG = -1"));
            // Row key -1 is the gate for runway 9 and 0 the one for runway 27; LegTT carries the
            // runway's number here.
            fx->addWaypoint(1, -1, QStringLiteral("SG"), gate9.lat, gate9.lonWest, {{QStringLiteral("LegTT"), 9}});
            fx->addWaypoint(1, 0, QStringLiteral("SG"), gate27.lat, gate27.lonWest, {{QStringLiteral("LegTT"), 27}});
            fx->db().execute(QStringLiteral("UPDATE \"Order\" SET StartRw = 27 WHERE CompNr = 2"));
        });
        clickNode(w, node(w, QStringLiteral("Berg Bo")));
        QCOMPARE(w->data().mstrStartRw, QStringLiteral("27"));
        QVERIFY(std::abs(w->data().mdblSgLat - gate27.lat) < 1e-9);
        // Checks the picture as well as the data: the gate in force is drawn and the other is not.
        QVERIFY(blackPixelsNear(w, gate27) > 0);
        QCOMPARE(blackPixelsNear(w, gate9), 0);

        QTest::mouseMove(w->picRoute, QPoint(3, 3));
        QTest::mouseClick(w->picRoute, Qt::RightButton, {}, QPoint(3, 3));
        QTRY_VERIFY(w->mnuResult->isVisible());
        QCOMPARE(w->mnuResultSub[0]->text(), QStringLiteral("Take-off RW 9"));
        QTest::mouseClick(w->mnuResult, Qt::LeftButton, {}, w->mnuResult->actionGeometry(w->mnuResultSub[0]).center());
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT StartRw FROM \"Order\" WHERE CompNr = 2")).toInt(), 9);
        // The map shows runway 9's gate at once, without another click on the competitor.
        QCOMPARE(w->data().mstrStartRw, QStringLiteral("9"));
        QVERIFY(std::abs(w->data().mdblSgLat - gate9.lat) < 1e-9);
        QCOMPARE(w->mnuResultSub[2]->text(), QStringLiteral("Show SG9"));
        QVERIFY(blackPixelsNear(w, gate9) > 0);
        QCOMPARE(blackPixelsNear(w, gate27), 0);
        // The flight is still drawn.
        QVERIFY(!w->mrstPlot().empty());
    }

    void runwayQuestionInTheOverview()
    {
        frmResult* w = openAlpha();
        clickNode(w, w->trwResult->topLevelItem(0));
        ScriptedPrompts prompts;
        // With no competitor chosen a right click asks a question instead of opening the popup.
        // The question names the runway not in force: first 27, answered Yes, then 9, answered No,
        // so 27 stays both times.
        prompts.expectBox("Do you want to show, SG, LG, DP and AP for runway 27 instead", vbYes)
            .title(QStringLiteral("Change runway"))
            .style(vbYesNo | vbQuestion);
        prompts.expectBox("Do you want to show, SG, LG, DP and AP for runway 9 instead", vbNo)
            .title(QStringLiteral("Change runway"))
            .style(vbYesNo | vbQuestion);
        QTest::mouseMove(w->picRoute, QPoint(3, 3));
        QTest::mouseClick(w->picRoute, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(w->mintRunway, 27);
        QTest::mouseClick(w->picRoute, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(w->mintRunway, 27);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void checkpointViewOpensAndCloses()
    {
        frmResult* w = openCompetitor();
        clickTab(w, QStringLiteral("Secret checkpoints"));
        QVERIFY(w->picSC[0]->isVisible());
        // The scenario has a single checkpoint, so the second picture stays hidden.
        QVERIFY(!w->picSC[1]->isVisible());
        QTest::mouseClick(w->picSC[0], Qt::LeftButton);
        QVERIFY(w->picScExp->isVisible());
        QCOMPARE(w->mintScIndex, 0);
        QCOMPARE(w->mstrPointName, QStringLiteral("SC 2/1"));
        QVERIFY(w->keyPrint->isEnabled());
        QVERIFY(!w->mrstPlot().empty());
        // On a point: its info; beside every point: back to the thumbnails.
        clickPointInsideTheCheckpointView(w);
        QVERIFY(w->fraScExp->isVisible());
        QTest::mouseMove(w->picScExp, QPoint(2, w->picScExp->height() - 2));
        QTest::mouseClick(w->picScExp, Qt::LeftButton, {}, QPoint(2, w->picScExp->height() - 2));
        QVERIFY(!w->picScExp->isVisible());
        QVERIFY(w->picSC[0]->isVisible());
        // 99 stands for no enlarged point. Print stays enabled on the checkpoint thumbnails,
        // whereas the waypoint tab greys it there.
        QCOMPARE(w->mintScIndex, 99);
        QVERIFY(w->keyPrint->isEnabled());
    }

    // A point south and west of Greenwich: the info frame on the map and
    // in the enlarged checkpoint view holds its whole latitude and longitude.
    void infoFrameHoldsASouthernAndWesternPosition()
    {
        test::AlphaScenario west;
        // Longitudes count positive to the west, so 59.5 is 59 degrees 30 minutes West.
        west.sp = {-34.55, 59.5};
        // alphaTrack would fly from the default start point, far from this route, so the track
        // comes from the scenario itself. For the same reason the window is not opened through
        // openAlpha, which uses alphaTrack.
        test::writeAlpha(*fx, west.flight().fly(west.spSecond, 10 * 3600 + 29 * 60, 11 * 3600 + 5 * 60, 5, {}, {}),
                         west);
        setClockToday(QDate(2024, 6, 1));
        frmResult* w = frmResult::open();
        w->frame()->showNormal();
        w->frame()->setGeometry(0, 0, 1100, 850);
        QApplication::processEvents();
        clickNode(w, node(w, QStringLiteral("Berg Bo")));
        QVERIFY(!w->mrstPlot().empty());
        // Returns the texts of the labels that are cut off, joined by line breaks, and an empty
        // string when all fit; a failing comparison thus names the labels concerned.
        const auto wholeIn = [](QGroupBox* frame, const std::array<QLabel*, 5>& labels) {
            QStringList cut;
            for (QLabel* l : labels) {
                const int needed = l->fontMetrics().horizontalAdvance(l->text());
                // A text is cut in two ways: it runs past the inside of the frame, or its own
                // label is narrower than it.
                if (l->geometry().left() + needed > frame->contentsRect().right() || l->width() < needed)
                    cut << l->text();
            }
            return cut.join(QLatin1Char('\n'));
        };
        const QPoint at = pixelOf(w->mrstPlot()[w->mrstPlot().size() / 2]);
        QTest::mouseMove(w->picRoute, at);
        QTest::mouseClick(w->picRoute, Qt::LeftButton, {}, at);
        QVERIFY(w->fraRoute->isVisible());
        QVERIFY2(w->lblRoute[4]->text().startsWith(QStringLiteral("Longitude -59° -")), qPrintable(w->lblRoute[4]->text()));
        QVERIFY2(w->lblRoute[3]->text().startsWith(QStringLiteral("Latitide -34° -")), qPrintable(w->lblRoute[3]->text()));
        QCOMPARE(wholeIn(w->fraRoute, w->lblRoute), QString());

        clickTab(w, QStringLiteral("Secret checkpoints"));
        QTest::mouseClick(w->picSC[0], Qt::LeftButton);
        QVERIFY(w->picScExp->isVisible());
        clickPointInsideTheCheckpointView(w);
        QVERIFY(w->fraScExp->isVisible());
        QCOMPARE(wholeIn(w->fraScExp, w->lblScExp), QString());
    }

    void altitudeZoomWindow()
    {
        frmResult* w = openCompetitor();
        clickTab(w, QStringLiteral("Altitude"));
        QVERIFY(w->picAltitude->isVisible());
        QVERIFY(!w->keyZoomIn->isEnabled());
        const int top = w->picAltitude->height() / 4;
        // Drags a rectangle: pressing at x 40 and releasing at 120 must leave a shape 80 pixels
        // wide and open the zoom window. The altitude picture is hidden then, and only now is the
        // zoom key enabled.
        QTest::mousePress(w->picAltitude, Qt::LeftButton, {}, QPoint(40, top));
        QTest::mouseMove(w->picAltitude, QPoint(120, top + 20));
        QTest::mouseRelease(w->picAltitude, Qt::LeftButton, {}, QPoint(120, top + 20));
        QVERIFY(w->picAltExp->isVisible());
        QVERIFY(!w->picAltitude->isVisible());
        QVERIFY(w->keyZoomIn->isEnabled());
        QCOMPARE(w->shpAlt->width(), 80);
        clickKey(w, w->keyZoomIn);
        QVERIFY(w->picAltExp->isVisible());
        // A click beside every point closes the zoom window.
        QTest::mouseMove(w->picAltExp, QPoint(1, 1));
        QTest::mouseClick(w->picAltExp, Qt::LeftButton, {}, QPoint(1, 1));
        if (w->picAltExp->isVisible()) {  // a point lay there: its info, then once more
            QVERIFY(w->fraAltExp->isVisible());
            QTest::mouseClick(w->picAltExp, Qt::LeftButton, {}, QPoint(w->picAltExp->width() - 2, 1));
        }
        QVERIFY(!w->picAltExp->isVisible());
        QVERIFY(w->picAltitude->isVisible());
        QVERIFY(!w->keyZoomIn->isEnabled());
    }

    void turningPointTabWithItsOwnDrawings()
    {
        // The flag is global, so it is kept before being changed. It is set before the window
        // opens, as the tabs depend on it: with it on, Dep/Arr is tab 3.
        scope->keep(gbolDepPoints);
        frmResult* w = openCompetitor([] { gbolDepPoints = true; });
        QVERIFY(w->tabResult->isTabEnabled(1));
        QVERIFY(w->tabResult->isTabEnabled(3));
        clickTab(w, QStringLiteral("Waypoints"));
        for (int i = 0; i < 11; ++i)
            QCOMPARE(w->picWP[size_t(i)]->isVisible(), i < 4);  // SP, TP1, TP2, FP
        QTest::mouseClick(w->picWP[2], Qt::LeftButton);
        QVERIFY(w->picWpExp->isVisible());
        QCOMPARE(w->mintWpIndex, 2);
        QCOMPARE(w->mstrPointName, QStringLiteral("TP2"));
        QVERIFY(w->keyPrint->isEnabled());
        // B flies 5 s late: the dots of (10:43:51, 10:50:51], the first one pointed at.
        const PlotList plot = w->mrstPlot();
        QVERIFY(!plot.empty());
        // The dots start one second after the lower bound and include the upper one. 10:35:00 plus
        // 441 and 270 seconds is 10:46:51, three minutes after the lower bound; with the 60
        // seconds of the turn it is 10:47:51, three minutes before the upper.
        QCOMPARE(plot.front().Time, 10 * 3600 + 43 * 60 + 52);
        QCOMPARE(plot.back().Time, 10 * 3600 + 50 * 60 + 51);
        const QImage shown = w->picWpExp->grab().toImage();
        // One pixel in exactly this green is enough, so both loops end at the first find.
        bool darkGreen = false;
        for (int y = 0; y < shown.height() && !darkGreen; ++y)
            for (int x = 0; x < shown.width() && !darkGreen; ++x)
                darkGreen = shown.pixelColor(x, y) == QColor(0, 192, 0);
        QVERIFY(darkGreen);  // the procedure turn's minute at TP2
        // A click on a dot shows its track point's information.
        const PlotPoint dot = plot[plot.size() / 2];
        const QPoint at(qRound(dot.CorX / 15), qRound(dot.CorY / 15));
        const int hit = hitTest(plot, at.x() * 15.0, at.y() * 15.0, ViewHitHalf);
        QVERIFY(hit > 0);
        QTest::mouseMove(w->picWpExp, at);
        QTest::mouseClick(w->picWpExp, Qt::LeftButton, {}, at);
        QVERIFY(w->fraWpExp->isVisible());
        QCOMPARE(w->lblWpExp[0]->text(), infoCaptions(plot[size_t(hit - 1)])[0]);
        QCOMPARE(w->lblWpExp[1]->text(), infoCaptions(plot[size_t(hit - 1)])[1]);
        QTest::mouseMove(w->picWpExp, QPoint(2, w->picWpExp->height() - 2));
        QTest::mouseClick(w->picWpExp, Qt::LeftButton, {}, QPoint(2, w->picWpExp->height() - 2));
        QVERIFY(!w->picWpExp->isVisible());
        QVERIFY(w->picWP[3]->isVisible());

        // Route Alpha has no departure or arrival points: no thumbnail.
        clickTab(w, QStringLiteral("Dep/Arr"));
        for (auto* pic : w->picDap)
            QVERIFY(!pic->isVisible());
    }

    void turningPointViewsThroughTheirDrawings()
    {
        // Replaced before the window opens, so that thumbnails and enlarged views come from
        // standIn from the start.
        pointViewDrawings() = standIn();
        scope->keep(gbolDepPoints);
        frmResult* w = openCompetitor([] { gbolDepPoints = true; });
        QCOMPARE(tabCaptions(w), (QStringList{"Track", "Waypoints", "Secret checkpoints", "Dep/Arr", "Time deviation",
                                              "Altitude"}));
        QVERIFY(w->tabResult->isTabEnabled(1));
        clickTab(w, QStringLiteral("Waypoints"));
        QVERIFY(w->picWP[3]->isVisible());
        QVERIFY(!w->picWP[4]->isVisible());
        // The route part, then the track's dots on top of it.
        const QImage thumb = w->picWP[1]->image();
        QCOMPARE(thumb.pixelColor(1, 1), QColor(Qt::yellow));
        QCOMPARE(thumb.pixelColor(thumb.width() / 2, thumb.height() / 2), QColor(Qt::red));
        QTest::mouseClick(w->picWP[2], Qt::LeftButton);
        QVERIFY(w->picWpExp->isVisible());
        QCOMPARE(w->mintWpIndex, 2);
        QCOMPARE(w->mstrPointName, QStringLiteral("TP2"));
        QCOMPARE(int(w->mrstPlot().size()), 3);
        // Pixel 80 is 1200 twips, the place of the second point.
        QTest::mouseMove(w->picWpExp, QPoint(80, 80));
        QTest::mouseClick(w->picWpExp, Qt::LeftButton, {}, QPoint(80, 80));
        QVERIFY(w->fraWpExp->isVisible());
        QCOMPARE(w->lblWpExp[0]->text(), QStringLiteral("Point nr 2"));
        // Pixels 300 and 5 are 4500 and 75 twips, far from the three points, so the click closes
        // the view.
        QTest::mouseMove(w->picWpExp, QPoint(300, 5));
        QTest::mouseClick(w->picWpExp, Qt::LeftButton, {}, QPoint(300, 5));
        QVERIFY(!w->picWpExp->isVisible());
        QCOMPARE(w->mintWpIndex, 99);
        QVERIFY(!w->keyPrint->isEnabled());

        // Dep/arr: the thumbnail's point, and the sticky selection.
        clickTab(w, QStringLiteral("Dep/Arr"));
        QTest::mouseClick(w->picDap[1], Qt::LeftButton);
        // Picture 1 plus 5: the Dep/Arr view takes its index from the pointRow of the drawing,
        // whereas the waypoint view above used the picture's own number 2.
        QCOMPARE(w->mintDapIndex, 6);
        // Passing over point 1 at pixel 40 selects it, and moving on to an empty place does not
        // undo that: the click there still opens its frame. A second click at that place closes
        // the view.
        QTest::mouseMove(w->picDapExp, QPoint(40, 40));
        QTest::mouseMove(w->picDapExp, QPoint(300, 5));
        QTest::mouseClick(w->picDapExp, Qt::LeftButton, {}, QPoint(300, 5));
        QVERIFY(w->fraDapExp->isVisible());
        QCOMPARE(w->lblDapExp[0]->text(), QStringLiteral("Point nr 1"));
        QTest::mouseClick(w->picDapExp, Qt::LeftButton, {}, QPoint(300, 5));
        QVERIFY(!w->picDapExp->isVisible());
    }

    void printFromAMaximisedViewerShowsThePreviewInFront()
    {
        frmResult* w = openCompetitor();
        // A maximised viewer fills the whole MDI area, so a preview behind it would not be seen.
        // The preview must become active and topmost while the viewer stays maximised, both before
        // and after the preview is closed.
        w->frame()->showMaximized();
        QApplication::processEvents();
        clickKey(w, w->keyPrint);
        ReportPreview* preview = w->preview();
        QVERIFY(preview && preview->subWindow());
        QVERIFY(w->frame()->windowState() & Qt::WindowMaximized);
        QCOMPARE(mdiArea()->activeSubWindow(), preview->subWindow());
        QCOMPARE(mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), preview->subWindow());
        preview->subWindow()->close();
        QApplication::processEvents();
        QVERIFY(w->frame()->windowState() & Qt::WindowMaximized);
    }

    void printTheRouteMapAndACheckpointLeavesTheViewerAsItWas()
    {
        frmResult* w = openCompetitor();
        const QRect geometry = w->frame()->geometry();
        // The active flag is masked out, because the focus moves to the preview and is not part of
        // the state to be kept.
        const Qt::WindowStates windowState = w->frame()->windowState() & ~Qt::WindowActive;
        const PlotList plot = w->mrstPlot();
        clickKey(w, w->keyPrint);
        ReportPreview* preview = w->preview();
        QVERIFY(preview);
        QCOMPARE(preview->report().caption, QStringLiteral("View Flight"));
        const QString text = preview->layout().pageText(0);
        for (const char* s : {"Test Cup", "View Flight, Route Alpha", "Start No: 2", "Competitor: Bo Berg",
                              "Aircraft reg.: SE-BBB"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        QCOMPARE(int(gbytFormOpen[frmResult::Slot]), 1);
        QCOMPARE(w->frame()->geometry(), geometry);
        QCOMPARE(w->frame()->windowState() & ~Qt::WindowActive, windowState);
        QVERIFY(w->isVisible());
        // Printing must not leave other points in the viewer's list, otherwise later clicks would
        // no longer match the map on show.
        QCOMPARE(w->mrstPlot().size(), plot.size());
        QCOMPARE(w->mrstPlot().front().Pos, plot.front().Pos);
        // The page as printed: a track point, white around it.
        QImage page(int(8.27 * 96), int(11.69 * 96), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        renderReportPage(p, preview->layout().pages[0], 96);
        p.end();
        bool track = false;
        for (int y = 0; y < page.height() && !track; ++y)
            for (int x = 0; x < page.width() && !track; ++x) {
                const QColor c = page.pixelColor(x, y);
                // Looks for a colour without green whose red and blue are both present and add up
                // to 255, which excludes pure red and pure blue. The white pixel three steps right
                // and down shows that the hit is not part of a filled area.
                track = c.green() == 0 && c.red() > 0 && c.blue() > 0 && c.red() + c.blue() == 255
                        && page.pixelColor(x + 3, y + 3) == QColor(Qt::white);
            }
        QVERIFY(track);
        preview->subWindow() ? preview->subWindow()->close() : preview->close();
        QApplication::processEvents();
        QCOMPARE(int(gbytFormOpen[frmResult::Slot]), 1);
        QCOMPARE(w->frame()->geometry(), geometry);

        clickTab(w, QStringLiteral("Secret checkpoints"));
        QTest::mouseClick(w->picSC[0], Qt::LeftButton);
        clickKey(w, w->keyPrint);
        QVERIFY(w->preview());
        QVERIFY(w->preview()->layout().pageText(0).contains(QStringLiteral("View Flight SC 2/1, Route Alpha")));
        // With the enlarged checkpoint the slot holds 3, with the route map 1. Printing must leave
        // that as it was.
        QCOMPARE(int(gbytFormOpen[frmResult::Slot]), 3);
        QVERIFY(w->picScExp->isVisible());
    }

    void printFindsTheCompetitorAndTheRouteByNumber()
    {
        // A namesake of Bo Berg, later in the start list with his own start
        // number and aircraft, on a route whose name holds a comma.
        test::AlphaScenario lake;
        lake.routeName = QStringLiteral("Lake, North");
        frmResult* w = openAlpha(
            true,
            [&] {
                fx->addCompetitor(3, QStringLiteral("Bo"), QStringLiteral("Berg"), QStringLiteral("SWE"),
                                  QStringLiteral("SE-CCC"), 100);
                fx->addStartListEntry(1, 3, 7, QTime(10, 30), QTime(10, 58, 1), 360, 20);
                test::writeFlown(*fx, 1, 3, test::alphaTrack(5));
                fx->reconnect();
            },
            lake);
        // Both items have the same text, so node() would find just the first. They are expected in
        // start list order, matching the table below.
        const auto namesakes = w->trwResult->findItems(QStringLiteral("Berg Bo"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(namesakes.size(), 2);
        const struct {
            const char* startNo;
            const char* aircraft;
            const char* otherAircraft;
        } expected[] = {{"Start No: 2", "Aircraft reg.: SE-BBB", "SE-CCC"}, {"Start No: 7", "Aircraft reg.: SE-CCC", "SE-BBB"}};
        for (int i = 0; i < 2; ++i) {
            clickNode(w, namesakes[i]);
            QVERIFY(w->mbolCompShown);
            clickKey(w, w->keyPrint);
            ReportPreview* preview = w->preview();
            QVERIFY(preview);
            const QString text = preview->layout().pageText(0);
            for (const char* s : {"View Flight, Route Lake, North", expected[i].startNo, "Competitor: Bo Berg",
                                  expected[i].aircraft})
                QVERIFY2(text.contains(QLatin1String(s)), qPrintable(QLatin1String(s) + QStringLiteral("\n") + text));
            // The other aircraft must be absent: looking the competitor up by name would give the
            // same one for both clicks. The comma in the route's name likewise catches code that
            // cuts the label at the first comma.
            QVERIFY(!text.contains(QLatin1String(expected[i].otherAircraft)));
            preview->subWindow() ? preview->subWindow()->close() : preview->close();
            QApplication::processEvents();
        }
    }

    // Print shows a competitor's flight. On a test's overview it stays grey,
    // at load on the test's day and after a round trip over the tabs; a
    // competitor chosen enables it, the test chosen again greys it.
    void printWaitsForACompetitor()
    {
        ScriptedPrompts prompts; // no box at all
        frmResult* w = openAlpha();
        QTest::qWait(200); // the window's own resizing and redrawing
        QVERIFY(w->mbolRouteOpen);
        QVERIFY(!w->keyPrint->isEnabled());
        clickNode(w, w->trwResult->topLevelItem(0));
        QVERIFY(w->keyZoomIn->isEnabled()); // the overview's map is drawn
        for (const char* tab : {"Time deviation", "Altitude", "Track"}) {
            clickTab(w, QLatin1String(tab));
            QVERIFY2(!w->keyPrint->isEnabled(), tab);
        }
        clickNode(w, node(w, QStringLiteral("Berg Bo")));
        QVERIFY(w->mbolCompShown);
        for (const char* tab : {"Time deviation", "Altitude", "Track"}) {
            clickTab(w, QLatin1String(tab));
            QVERIFY2(w->keyPrint->isEnabled(), tab);
        }
        clickNode(w, w->trwResult->topLevelItem(0));
        QVERIFY(!w->keyPrint->isEnabled());
        // Not clickKey, which demands an enabled key. The click on the grey button must do
        // nothing: no preview and no box.
        QTest::mouseClick(w->tbrResult->widgetForAction(w->keyPrint), Qt::LeftButton);
        QVERIFY(!w->preview());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void collapseAndClose()
    {
        frmResult* w = openCompetitor();
        QTreeWidgetItem* test = w->trwResult->topLevelItem(0);
        // Collapsing the test unloads it: route, competitor, label and tabs are all reset, while
        // the window itself stays open and its Close key still works.
        test->setExpanded(false);
        QVERIFY(!w->mbolRouteOpen);
        QVERIFY(!w->mbolCompShown);
        QVERIFY(!w->tabResult->isEnabled());
        QCOMPARE(w->lblCompetitor->text(), QString());
        clickKey(w, w->keyClose);
        QVERIFY(!frmResult::loaded());
        // Closing leaves the main window neutral: a blank panel, Settings hidden and the form's
        // slot back at 0.
        QCOMPARE(main->panel.text(), QStringLiteral(" "));
        QVERIFY(!main->settings.menuAction()->isVisible());
        QCOMPARE(int(gbytFormOpen[frmResult::Slot]), 0);
    }
};

QTEST_MAIN(TestFrmResult)
#include "test_frmResult.moc"
