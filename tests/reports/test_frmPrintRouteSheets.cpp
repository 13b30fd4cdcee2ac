// The route sheet and route-observation windows driven as the organiser
// drives them: opened from the menu and from the Print keys of the route,
// waypoint, checkpoint, canvas and photo windows (the checkpoint window's
// key ticking "include Secret Check Points", which a later opening from the
// menu keeps), the sheet of the chosen route with and without checkpoints,
// the layout by the file's schema version, and the boxes of a missing
// competition, a map scale of 0 and an empty list.
#include "database/Globals.h"
#include "reports/frmPrintRoute.h"
#include "reports/frmPrintRouteObs.h"
#include "routes/frmCanvas.h"
#include "routes/frmDepArr.h"
#include "routes/frmPhoto.h"
#include "routes/frmRoute.h"
#include "routes/frmSecretCp.h"
#include "routes/frmWaypoint.h"
#include "shell/MainCommands.h"
#include "support/LocaleText.h"
#include "support/CompetitionFixture.h"
#include "support/HandoutFixture.h"
#include "support/CountingMainWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"
#include "ui/LegSelector.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

// Each test slot gets its own competition file, built by init and dropped by cleanup, and then
// drives the real windows with mouse clicks and menu actions. A window is reached through its
// class's loaded(), which is null while none is open, and a printed sheet is judged by the name,
// caption and first-page text of the window's preview(). Expected message boxes are scripted
// before the click that raises them. Within a slot the steps build on each other: later prints
// rely on the route, tick or schema version left by earlier ones.
void runMenu(const char* action)
{
    for (const MainCommand& c : mainCommands())
        if (std::strcmp(c.action, action) == 0)
            return c.run();
    // Reached only when no command matched. QFAIL returns from this helper alone, so the calling
    // slot runs on to its own check of the window.
    QFAIL(action);
}

} // namespace

class TestFrmPrintRouteSheets : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    // A plain member, so one object serves the whole run, while scope and fx are made anew for
    // every slot. Its count is compared in the first slot that runs.
    CountingMainWindow main;

private slots:
    void initTestCase() { registerWindowOpeners(); }
    void init()
    {
        scope = std::make_unique<WindowTestScope>(QSize(1600, 1000));
        fx = std::make_unique<CompetitionFixture>();
        fx->addCompetition("Handout Cup", 9, {{"UseDap", -1}});
        // Route Alpha at 1:250 000, legs calculated; a checkpoint half-way on
        // leg 2 and a departure point.
        addRouteAlpha(*fx);
        fx->insertRow("DepArr", {{"RouteNr", 1}, {"SortKey", 21}, {"Point", "DP1"}, {"Runway", 9},
                                 {"Latitude", 58.99}, {"Longitude", -18.0}, {"MapTT", 90.0}, {"Gate", 400.0}});
        // The two lengths agree: 4.5 NM is 8334 m, which at 1:250 000 is 33.336 mm on the map. Leg
        // 2, number 1 is what the sheet prints as SC2/1.
        fx->addSecretCp(1, 2, 1, 58.925, -18.39, 4.5, 33.336);
        fx->addCanvas(1, 1, 30, "T", 1);
        fx->addPhoto(1, 2, -2, 10, 1);
        // Bravo gets a route row but no waypoints, which makes it the route without a leg.
        fx->addRouteRow(2, "Bravo", 100000);
        // Only route 1 is flown in a test. Bravo still shows in the route sheet's list, whereas
        // the observation window's list is empty once this row is gone.
        fx->addNavTest(1, 1);
        fx->reconnect();
        setUpHandoutWindows(*scope, main);
    }
    void cleanup()
    {
        // The reverse of init: the fixture goes while the scope still stands.
        fx.reset();
        scope.reset();
    }

    void routeSheetFromTheMenu()
    {
        runMenu("mnuPrintRoutesTpCp");
        frmPrintRoute* w = frmPrintRoute::loaded();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->caption(), QString("Print Route Tp and Cp"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(w->cboPrint[0]->count(), 2);   // every route, a test or not
        QCOMPARE(w->cboPrint[0]->currentText(), QString("Route Alpha"));
        QVERIFY(!w->chkRoute->isChecked());

        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(w->preview());
        QString page = w->preview()->layout().pageText(0);
        // The heading must end its line or the page. A bare search for "Turnpoints" would also
        // accept the longer heading printed with checkpoints.
        QVERIFY2(page.contains("Turnpoints\n") || page.endsWith("Turnpoints"), qPrintable(page));
        QVERIFY(!page.contains("SC2/1"));
        QVERIFY(page.contains("Handout Cup"));
        QVERIFY(page.contains("Velmarka, Orvane, ver. 2.8.6"));
        // The report's caption names the checkpoints even when they are left out; only the heading
        // on the page follows the tick.
        QCOMPARE(w->preview()->report().caption, QString("Route Turnpoints and Secret Checkpoints"));

        QTest::mouseClick(w->chkRoute, Qt::LeftButton);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        // The page text is a copy taken from the earlier preview, so it has to be fetched again
        // after each print.
        page = w->preview()->layout().pageText(0);
        QVERIFY2(page.contains("Turnpoints and Secret Checkpoints"), qPrintable(page));
        QVERIFY(page.contains("SC2/1"));
        QVERIFY(page.contains("03:52"));
        QVERIFY(page.contains("Map scale: 1:250000"));
        QVERIFY(frmPrintRoute::loaded());   // previews stay beside the window

        // A route of fewer than three rows.
        chooseEntry(w->cboPrint[0], "Route Bravo");
        ScriptedPrompts prompts;
        // Set up before the click, because the box appears while the click is being handled;
        // done() afterwards tells whether it came.
        prompts.expectBox("This route has no leg!").title("Orvane").icon(vbExclamation);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        // Without a competition row: the sheet's own warning.
        fx->db().execute("DELETE FROM Competition");
        // Bravo is still selected here, so getting this box and not the one about the leg shows
        // that the competition is checked first.
        prompts.expectBox("You must enter competition data before printing reports!").title("Orvane varning").icon(vbExclamation);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(main.opened, 1);
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);   // Exit
        QVERIFY(!frmPrintRoute::loaded());
    }

    void printKeysOfTheRouteWindows()
    {
        frmRoute* route = frmRoute::open();
        QVERIFY(QTest::qWaitForWindowExposed(route));
        clickKey(route, "Print");
        QVERIFY(frmPrintRoute::loaded());
        // Closed so that the next check of loaded() can only be met by a window the next Print key
        // opened.
        frmPrintRoute::loaded()->unloadForm();

        clickKey(route, "WayPoint");
        frmWaypoint* wp = frmWaypoint::loaded();
        QVERIFY(wp);
        QVERIFY(QTest::qWaitForWindowExposed(wp));
        clickKey(wp, "Print");
        QVERIFY(frmPrintRoute::loaded());
        QVERIFY(!frmPrintRoute::loaded()->chkRoute->isChecked());
        frmPrintRoute::loaded()->unloadForm();

        clickKey(route, "DepArr");
        frmDepArr* dep = frmDepArr::loaded();
        QVERIFY(dep);
        QVERIFY(QTest::qWaitForWindowExposed(dep));
        clickKey(dep, "Print");
        QVERIFY(frmPrintRoute::loaded());
        frmPrintRoute::loaded()->unloadForm();

        // The checkpoint window's key ticks the checkpoints; the menu keeps the tick.
        clickKey(route, "SecChPoints");
        frmSecretCp* sc = frmSecretCp::loaded();
        QVERIFY(sc);
        QVERIFY(QTest::qWaitForWindowExposed(sc));
        clickKey(sc, "Print");
        frmPrintRoute* w = frmPrintRoute::loaded();
        QVERIFY(w);
        QVERIFY(w->chkRoute->isChecked());
        runMenu("mnuPrintRoutesTpCp");
        // The window was left open on purpose: the menu must come back to the same object, not
        // make a second one, and the tick survives with it.
        QCOMPARE(frmPrintRoute::loaded(), w);
        QVERIFY(w->chkRoute->isChecked());

        clickKey(route, "Canvas");
        frmCanvas* canvas = frmCanvas::loaded();
        QVERIFY(canvas);
        QVERIFY(QTest::qWaitForWindowExposed(canvas));
        clickKey(canvas, "Print");
        QVERIFY(frmPrintRouteObs::loaded());
        frmPrintRouteObs::loaded()->unloadForm();
        clickKey(route, "Photos");
        frmPhoto* photo = frmPhoto::loaded();
        QVERIFY(photo);
        QVERIFY(QTest::qWaitForWindowExposed(photo));
        clickKey(photo, "Print");
        QVERIFY(frmPrintRouteObs::loaded());
    }

    void routeObservationSheetByTheSchema()
    {
        runMenu("mnuPrintRoutesSpecObs");
        frmPrintRouteObs* w = frmPrintRouteObs::loaded();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->caption(), QString("Print Route Observ. Targets"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(w->lblPrint[0]->text(), QString("Select Route:"));
        QCOMPARE(w->cboPrint[0]->currentText(), QString("Route Alpha"));

        // The version is read at each print, so changing it between clicks switches the layout of
        // a window already open.
        scope->set(gstrDbVersion, QStringLiteral("2.7.6"));
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(w->preview());
        QCOMPARE(w->preview()->report().name, QString("rptRouteObs_New"));
        QCOMPARE(w->preview()->report().caption, QString("Route Observation Targets"));
        const QString page = w->preview()->layout().pageText(0);
        QVERIFY2(page.contains("Special Observation Targets"), qPrintable(page));
        // The canvas was placed at 30 mm: at 1:250 000 that is 7500 m, and 7500 / 1852 gives 4.05
        // NM.
        QVERIFY(page.contains(orvane::testsupport::localDecimal("4.05 NM")));
        QVERIFY(page.contains(orvane::testsupport::localDecimal(QString::fromUtf8("090.0°"))));

        gstrDbVersion = QStringLiteral("2.7.4");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(w->preview()->report().name, QString("rptRouteObs"));
        // The older layout has no such course figure, so its absence confirms more than the
        // report's name.
        QVERIFY(!w->preview()->layout().pageText(0).contains(orvane::testsupport::localDecimal(QString::fromUtf8("090.0°"))));

        // Calculated legs at map scale 0: the fixed title, no sheet.
        fx->db().execute("UPDATE Route SET MapScale = 0 WHERE RouteNr = 1");
        // Back to the newer layout after the 2.7.4 print, so the failure below is that of
        // rptRouteObs_New.
        gstrDbVersion = QStringLiteral("2.7.6");
        const ReportPreview* before = w->preview();
        ScriptedPrompts prompts;
        prompts.expectBox("11  Division by zero").title("Report View").icon(0);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // Compares pointers: a print that fails leaves the previous preview in place and does not
        // clear or replace it.
        QCOMPARE(w->preview(), before);
    }

    void routeObservationSheetWithoutTests()
    {
        // Removes the only test, which empties the route list although both routes are still
        // stored.
        fx->db().execute("DELETE FROM NavTest");
        runMenu("mnuPrintRoutesSpecObs");   // nothing said at load
        frmPrintRouteObs* w = frmPrintRouteObs::loaded();
        QVERIFY(w);
        QCOMPARE(w->cboPrint[0]->count(), 0);
        ScriptedPrompts prompts;
        // An empty combo box has no current entry, so the print fails on the missing index and the
        // error's number and text are shown in the box.
        prompts.expectBox("381  Invalid property array index").title("Report View");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }
};

// Supplies main() with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFrmPrintRouteSheets)
#include "test_frmPrintRouteSheets.moc"
