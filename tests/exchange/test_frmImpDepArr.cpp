// The departure/arrival import window opened by the departure/arrival
// window's "Import" key: the point boxes labelled by the other routes, the
// copy of the ticked points (with and without "Update existing point", the
// source route stepped with the arrows), "Select all", and the KML import
// with its runway question, its failure and Cancel.
#include "exchange/frmImpDepArr.h"
#include "ImportWindowFixture.h"
#include "routes/frmDepArr.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

using namespace orvane;
using namespace orvane::testsupport;

// Drives the departure/arrival import window through mouse clicks and checks the result in the
// DepArr table. The fixture is set up before a test and torn down after it, so the two tests share
// no rows. Both go through openImport, which opens the route window, then the departure/arrival
// window, then the import window. One test copies ticked points from other routes into route 1,
// Alpha; the other imports placemarks from a KML file. Expected boxes are queued in
// ScriptedPrompts before the click that raises them, and done() is checked afterwards.
class TestFrmImpDepArr : public QObject {
    Q_OBJECT
    ImportWindowFixture f;

    // Gate 500 and altitude 700 differ from the 1852 and 0 that a KML import stores, so a row
    // shows which way it came in.
    void point(int route, int key, const char* name, double lat, int runway = 9)
    {
        f.fx->insertRow("DepArr", {{"RouteNr", route}, {"SortKey", key}, {"Point", name}, {"Latitude", lat},
                                   {"Longitude", 1.0}, {"Runway", runway}, {"Gate", 500}, {"Altitude", 700}});
    }
    // Clicks half a height in from the left edge. A check box reacts only over its indicator and
    // text, so the centre of a wide one could miss.
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->height() / 2, b->height() / 2)); }
    // Hands the departure/arrival window back through the reference, because a test needs it to
    // close the opener. The result is null if either window did not open, so callers check it
    // before use.
    frmImpDepArr* openImport(frmDepArr*& deparr)
    {
        frmRoute* route = f.openRoutes();
        deparr = f.openFrom<frmDepArr>(route, "DepArr");
        return deparr ? f.openFrom<frmImpDepArr>(deparr, "Import") : nullptr;
    }

private slots:
    void init()
    {
        f.setUp();
        f.addRoute(2, "Bravo");
        f.addRoute(3, "Charlie");
        // The latitude equals the route number, so a latitude read back later tells which route a
        // point was copied from. Alpha starts with DP1 alone.
        point(1, 21, "DP1", 1.0);
        point(2, 21, "DP1", 2.0);
        point(2, 22, "DP2", 2.0);
        point(3, 21, "DP1", 3.0, 27);
        point(3, 31, "AP1", 3.0);
    }
    void cleanup() { f.tearDown(); }

    void copyTakesTheTickedPointsOfTheSourceRoute()
    {
        frmDepArr* deparr = nullptr;
        frmImpDepArr* w = openImport(deparr);
        QVERIFY(w);
        QCOMPARE(w->caption(), QString("Import Depature/Arrival points"));
        QVERIFY(closeAtRightEnd(w->toolbar));
        QCOMPARE(w->chkImpDepArr[0]->text(), QString("Copy from route Bravo"));
        // Boxes follow the sort keys: 21 is box 1, 22 is box 2 and 31 is box 9. Box 3 has no
        // stored point and keeps its bare name.
        QCOMPARE(w->chkImpDepArr[1]->text(), QString("DP1/27")); // the later row's label
        QCOMPARE(w->chkImpDepArr[2]->text(), QString("DP2/9"));
        QCOMPARE(w->chkImpDepArr[9]->text(), QString("AP1/9"));
        QCOMPARE(w->chkImpDepArr[3]->text(), QString("DP3"));
        for (int i = 1; i <= 18; ++i)
            QVERIFY(!w->chkImpDepArr[std::size_t(i)]->isEnabled());
        QVERIFY(!w->cmdImpDepArr[1]->isEnabled());
        QVERIFY(!w->cmdNext->isEnabled());
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        click(w->chkImpDepArr[0]);
        QVERIFY(!w->cmdImpDepArr[0]->isEnabled());
        QCOMPARE(w->cmdImpDepArr[1]->text(), QString("Copy Dep/Arr"));
        QVERIFY(!w->cmdImpDepArr[1]->isEnabled());
        // Box 9 is enabled although Bravo, the source shown, has no AP1: Charlie's row is enough.
        // Box 3 stays disabled because none of the routes has a DP3.
        for (int i : {1, 2, 9, 17, 18})
            QVERIFY(w->chkImpDepArr[std::size_t(i)]->isEnabled());
        QVERIFY(!w->chkImpDepArr[3]->isEnabled());
        QVERIFY(w->cmdNext->isEnabled());

        // DP1 and DP2 of Bravo without "Update existing point": DP2 added.
        click(w->chkImpDepArr[1]);
        QVERIFY(w->cmdImpDepArr[1]->isEnabled());
        click(w->chkImpDepArr[2]);
        ScriptedPrompts prompts;
        // Two points are ticked but the count is 1: Alpha already has key 21, so its DP1 is
        // skipped and keeps latitude 1.
        prompts.expectBox("1 Depature/Arrival poins are copied to route Alpha").title("Copy Dep/Arr").icon(vbInformation);
        QTest::mouseClick(w->cmdImpDepArr[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(f.rows("SELECT SortKey, Latitude, Gate, Altitude FROM DepArr WHERE RouteNr = 1 ORDER BY SortKey"),
                 QStringList({"21|1|500|700", "22|2|500|700"}));

        // With box 18 ticked, the same two points are copied again, as the ticks outlive a copy.
        // DP1 now takes Bravo's latitude 2, and the overwritten rows count too.
        click(w->chkImpDepArr[18]);
        prompts.expectBox("2 Depature/Arrival poins are copied to route Alpha");
        QTest::mouseClick(w->cmdImpDepArr[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(f.rows("SELECT SortKey, Latitude FROM DepArr WHERE RouteNr = 1 ORDER BY SortKey"),
                 QStringList({"21|2", "22|2"}));

        // The arrow steps to Charlie; only its ticked AP1 travels.
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(w->chkImpDepArr[0]->text(), QString("Copy from route Charlie"));
        // The ticks also survive the step to another route, so these clicks clear boxes 1 and 2.
        // Box 18 is still ticked, but it does not count as a point for the Copy button.
        click(w->chkImpDepArr[1]);
        click(w->chkImpDepArr[2]);
        QVERIFY(!w->cmdImpDepArr[1]->isEnabled()); // none ticked
        click(w->chkImpDepArr[9]);
        prompts.expectBox("1 Depature/Arrival poins are copied to route Alpha");
        QTest::mouseClick(w->cmdImpDepArr[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(f.rows("SELECT SortKey, Latitude FROM DepArr WHERE RouteNr = 1 ORDER BY SortKey"),
                 QStringList({"21|2", "22|2", "31|3"}));

        // "Select all" ticks the enabled boxes; clearing it clears them.
        click(w->chkImpDepArr[17]);
        for (int i : {1, 2, 9})
            QVERIFY(w->chkImpDepArr[std::size_t(i)]->isChecked());
        QVERIFY(!w->chkImpDepArr[3]->isChecked());
        click(w->chkImpDepArr[17]);
        QVERIFY(!w->chkImpDepArr[1]->isChecked());
        QVERIFY(!w->cmdImpDepArr[1]->isEnabled());

        // Back to the file: boxes cleared and disabled.
        click(w->chkImpDepArr[9]);
        click(w->chkImpDepArr[0]);
        QVERIFY(!w->chkImpDepArr[9]->isChecked() && !w->chkImpDepArr[9]->isEnabled());
        QCOMPARE(w->cmdImpDepArr[1]->text(), QString("Import Dep/Arr"));
        QVERIFY(w->cmdImpDepArr[0]->isEnabled());

        // Closing the opener has to take the import window with it.
        deparr->unloadForm();
        QVERIFY(!frmImpDepArr::loaded());
    }

    void kmlImportAsksForAMissingRunway()
    {
        frmDepArr* deparr = nullptr;
        frmImpDepArr* w = openImport(deparr);
        QVERIFY(w);
        ScriptedPrompts prompts;
        prompts.expectOpenFile(f.writeKml("none.kml", {{"SG09", 0, 0}}, "\r\n")).title("Select DepArrs");
        prompts.expectBox("There is no Depature/Arrival points in the file").title("No Depature/Arrival");
        QTest::mouseClick(w->cmdImpDepArr[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        // The names cover three spellings: lower case with blanks around a slash, no runway at
        // all, and a hyphen as separator. The numbers are latitude and longitude.
        const QString file = f.writeKml("points.kml", {{"dp 2 / 27", 0.5, 15.25}, {"DP1", 0.25, 1}, {"AP3-9", 0.75, 1}},
                                        "\r\n", "DP1.kml");
        prompts.expectOpenFile(file);
        QTest::mouseClick(w->cmdImpDepArr[0], Qt::LeftButton);
        QVERIFY(w->cmdImpDepArr[1]->isEnabled());

        // Cancel on the delete question: nothing happens.
        prompts.expectBox("All existing Depature/Arrival points on route Alpha have to be deleted", vbCancel)
            .title("Delete gates");
        QTest::mouseClick(w->cmdImpDepArr[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        // No runway typed: the import fails whole and the route keeps DP1.
        prompts.expectBox("All existing Depature/Arrival points on route Alpha have to be deleted", vbOK);
        // DP2 stands before DP1 in the file and has its runway, so a partly kept import would
        // leave a DP2 row here. The check below finds only the old DP1, which also shows that its
        // deletion did not last.
        prompts.expectInputCancel("Runway is missing on DP1 enter runway No.").title("Runway missing").defaultText("9");
        prompts.expectBox("13  Type mismatch (placemark DP1)").title("frmImpDepArr/DepArr_Imp");
        prompts.expectBox("0 Depature/Arrival poins are imprted to route Alpha\r\n"
                          "Check Gate width, TC and Altitude for imported points")
            .title("Import Dep/Arr")
            .icon(vbExclamation);
        QTest::mouseClick(w->cmdImpDepArr[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(f.rows("SELECT SortKey, Point FROM DepArr WHERE RouteNr = 1"), QStringList({"21|DP1"}));

        // Runway 27 typed for DP1: the reciprocal runway's key.
        prompts.expectBox("All existing Depature/Arrival points on route Alpha have to be deleted", vbOK);
        // The file need not be chosen again after the failed run; the same button starts a new
        // import.
        prompts.expectInput("Runway is missing on DP1 enter runway No.", "27");
        prompts.expectBox("3 Depature/Arrival poins are imprted to route Alpha").containing();
        QTest::mouseClick(w->cmdImpDepArr[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // For runway 27 the key lies 4 above the one used for runway 9: DP1 gets 25 instead of 21,
        // and DP2 gets 26 instead of 22. AP3 on runway 9 gets 33. Longitudes are stored with the
        // sign reversed, so 15.25 becomes -15.25. The old row with key 21 is gone.
        QCOMPARE(f.rows("SELECT SortKey, Point, Runway, Latitude, Longitude, Gate, Altitude FROM DepArr "
                        "WHERE RouteNr = 1 ORDER BY SortKey"),
                 QStringList({"25|DP1|27|0.25|-1|1852|0", "26|DP2|27|0.5|-15.25|1852|0", "33|AP3|9|0.75|-1|1852|0"}));
        // Two rows of Bravo and two of Charlie remain, so the deletion is limited to Alpha.
        QCOMPARE(f.rows("SELECT count(*) FROM DepArr WHERE RouteNr <> 1"), QStringList({"4"}));
    }
};

QTEST_MAIN(TestFrmImpDepArr)
#include "test_frmImpDepArr.moc"
