// The gate import window opened by the turning-point window's "Import" key:
// the copy from the lowest-numbered other route, the KML import of gates by
// runway, a file whose two gates take one key failing whole, and the window
// closing with the turning-point window.
#include "exchange/frmImpSgLg.h"
#include "ImportWindowFixture.h"
#include "routes/frmWaypoint.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"

#include <QLabel>
#include <QPushButton>

using namespace orvane;
using namespace orvane::testsupport;

// QtTest runs init() before and cleanup() after each test slot, so the slots share the fixture
// member f but none of each other's rows or windows.
class TestFrmImpSgLg : public QObject {
    Q_OBJECT
    ImportWindowFixture f;

    // Opens route window, turning-point window and import window in turn. The middle one goes back
    // through the reference because a test needs it to close the chain. The result is null if
    // either later window did not open, so callers check it before use.
    frmImpSgLg* openImport(frmWaypoint*& points)
    {
        frmRoute* route = f.openRoutes();
        points = f.openFrom<frmWaypoint>(route, "WayPoint");
        return points ? f.openFrom<frmImpSgLg>(points, "Import") : nullptr;
    }
    // Keys 1 to 9 are the route's own points, so the filter leaves only start gates (-1 or 0) and
    // landing gates (10 or 11), start gates first. An empty column reads as "-".
    QStringList gates(int route)
    {
        return f.rows(QString("SELECT WpSortKey, Waypoint, Latitude, Longitude, LegTT, MapLegDist, Timed, Altitude, "
                              "Description FROM Waypoint WHERE RouteNr = %1 AND (WpSortKey < 1 OR WpSortKey > 9) "
                              "ORDER BY WpSortKey")
                          .arg(route));
    }

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void copyThenImport()
    {
        // Route 3 is added before route 2, so taking the first route inserted would pick Charlie
        // and fail the check for Bravo.
        f.addRoute(3, "Charlie");
        f.addRoute(2, "Bravo");
        f.fx->addWaypoint(3, -1, "SG", 3, 3);
        f.fx->addWaypoint(2, -1, "SG", 2, 2, {{"LegTT", 9.0}, {"Description", "Tower"}});
        f.fx->addWaypoint(2, 11, "LG", 2.5, 2, {{"LegTT", 27.0}, {"MapLegDist", 150.0}});
        frmWaypoint* points = nullptr;
        frmImpSgLg* w = openImport(points);
        QVERIFY(w);
        QCOMPARE(w->caption(), QString("Import Start/Landing gate"));
        QCOMPARE(w->cmdImpSgLg[2]->text(), QString("Copy from route Bravo"));
        QVERIFY(w->cmdImpSgLg[2]->isEnabled());
        // Importing stays disabled until a file with gates has been chosen.
        QVERIFY(!w->cmdImpSgLg[1]->isEnabled());
        QVERIFY(closeAtRightEnd(w->toolbar));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        // No gates yet: no question.
        ScriptedPrompts prompts;
        // Expectations are queued before the click, because the click returns only after the boxes
        // it raises have been answered.
        prompts.expectBox("2 Gates are copied to route Alpha").title("Copy Satart/Landing gates").icon(vbInformation);
        QTest::mouseClick(w->cmdImpSgLg[2], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // Course 9, course 27 and width 150 come from route 2, while its description "Tower" is
        // left behind.
        QCOMPARE(gates(1), QStringList({"-1|SG|2|2|9|-|1|500|-", "11|LG|2.5|2|27|150|1|500|-"}));

        // A route file: SG09 and LG27 on runway 09, route points passed over.
        prompts.expectOpenFile(f.writeKml("gates.kml", {{"SP", 0, 0}, {"sg 09", 58.25, 16.5, "Main"}, {"LG27", 1, 2}},
                                          "\r\n"))
            .title("Select ImpSgLgs");
        QTest::mouseClick(w->cmdImpSgLg[0], Qt::LeftButton);
        QVERIFY(w->cmdImpSgLg[1]->isEnabled());
        QVERIFY(w->lblImpSgLg->text().endsWith("gates.kml"));
        // Cancelling ends the import before anything is deleted: no result box follows and both
        // gates remain.
        prompts.expectBox("All existing Start/Landing gate on route Alpha have to be deleted", vbCancel)
            .title("Delete gates");
        QTest::mouseClick(w->cmdImpSgLg[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(gates(1).size(), 2);

        prompts.expectBox("All existing Start/Landing gate on route Alpha have to be deleted", vbOK);
        prompts.expectBox("2 Gates are imported to route Alpha").title("Copy Satart/Landing gates");
        QTest::mouseClick(w->cmdImpSgLg[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // The file's east longitude 16.5 is stored as -16.5, since the column counts west as
        // positive. The copied width 150 and altitude 500 are gone, so rows are replaced, not
        // updated.
        QCOMPARE(gates(1), QStringList({"-1|SG|58.25|-16.5|9|-|1|0|Main", "11|LG|1|-2|27|-|1|0|-"}));
        // Two gates plus the four route points, which the replacement must not touch.
        QCOMPARE(f.rows("SELECT count(*) FROM Waypoint WHERE RouteNr = 1"), QStringList({"6"}));

        // SG18 and SG36 both take key 0: the import fails and the gates stay.
        prompts.expectOpenFile(f.writeKml("twice.kml", {{"SG18", 0, 0}, {"SG36", 0, 0}}));
        QTest::mouseClick(w->cmdImpSgLg[0], Qt::LeftButton);
        prompts.expectBox("All existing Start/Landing gate on route Alpha have to be deleted", vbOK);
        prompts.expectBox("-2147467259  ").containing().title("frmImpSgLg/SgLg_Imp");
        // The result box still follows the error box, with a count of 0.
        prompts.expectBox("0 Gates are imported to route Alpha");
        QTest::mouseClick(w->cmdImpSgLg[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(gates(1), QStringList({"-1|SG|58.25|-16.5|9|-|1|0|Main", "11|LG|1|-2|27|-|1|0|-"}));

        // A file without gates after one with gates: no warning, key stays.
        prompts.expectOpenFile(f.writeKml("none.kml", {{"TP1", 0, 0}}));
        QTest::mouseClick(w->cmdImpSgLg[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(w->cmdImpSgLg[1]->isEnabled());

        // Closing the parent takes the import window with it, so w must not be used afterwards;
        // the check goes through the static loaded() instead.
        points->unloadForm();
        QVERIFY(!frmImpSgLg::loaded());
    }

    // With route 1 alone there is no source, so the copy key carries no route name and is
    // disabled.
    void noOtherRouteNoCopy()
    {
        frmWaypoint* points = nullptr;
        frmImpSgLg* w = openImport(points);
        QVERIFY(w);
        QCOMPARE(w->cmdImpSgLg[2]->text(), QString("Copy from route"));
        QVERIFY(!w->cmdImpSgLg[2]->isEnabled());
        ScriptedPrompts prompts;
        prompts.expectOpenFile(f.writeKml("none.kml", {{"Start", 0, 0}}, "\r\n"));
        // "Start" does not begin with SG or LG. As no earlier file supplied gates, the warning
        // appears and the import key stays disabled.
        prompts.expectBox("There is no Start/Landing gates in the file").title("No Start/Landing").icon(vbExclamation);
        QTest::mouseClick(w->cmdImpSgLg[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!w->cmdImpSgLg[1]->isEnabled());
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestFrmImpSgLg)
#include "test_frmImpSgLg.moc"
