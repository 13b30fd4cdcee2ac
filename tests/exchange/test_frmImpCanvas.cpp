// The canvas import window opened by the canvas window's "Import" key: the
// file test, the import that replaces the route's canvas targets (a target
// in a turn on both legs, one beyond the band listed), Cancel, a failure
// that keeps the earlier targets, and the window closing with its opener.
// The window stands on the shared import windows (PointImportWindow in
// frmImpPoints, TargetImportWindow in frmImpTargets): their load, file test,
// import run and closing are driven here through the canvas window.
#include "exchange/frmImpCanvas.h"
#include "ImportWindowFixture.h"
#include "routes/frmCanvas.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "ui/LegSelector.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>

using namespace orvane;
using namespace orvane::testsupport;

class TestFrmImpCanvas : public QObject {
    Q_OBJECT
    ImportWindowFixture f;

    frmImpCanvas* openImport(frmCanvas*& canvas)
    {
        frmRoute* route = f.openRoutes();
        canvas = f.openFrom<frmCanvas>(route, "Canvas");
        if (!canvas)
            return nullptr;
        return f.openFrom<frmImpCanvas>(canvas, "Import");
    }

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void testThenImportReplacesTheTargets()
    {
        f.fx->addCanvas(1, 2, 30.0, "C4", 9);
        f.fx->addCanvas(1, 3, 10.0, "C5", 8);
        frmCanvas* canvas = nullptr;
        frmImpCanvas* w = openImport(canvas);
        QVERIFY(w);
        QCOMPARE(w->caption(), QString("Import Canvas from Google Earth"));
        QCOMPARE(w->cmdImp[0]->text(), QString("Select File"));
        QCOMPARE(w->cmdImp[1]->text(), QString("Import Canvas"));
        QVERIFY(!w->cmdImp[1]->isEnabled());
        QCOMPARE(w->formSlot(), NoSlot);
        QVERIFY(closeAtRightEnd(w->toolbar));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        // A file without canvas names (CR LF line ends): the warning.
        ScriptedPrompts prompts;
        const QString none = f.writeKml("points.kml", {{"TP1", 0, 0}, {"P3", 0, 0}}, "\r\n");
        prompts.expectOpenFile(none).title("Select Canvass");
        prompts.expectBox("There is no Canvas in the file").title("No Canvas").icon(vbExclamation);
        QTest::mouseClick(w->cmdImp[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!w->cmdImp[1]->isEnabled());
        QCOMPARE(w->lblImp->text().remove(QChar(0x200B)), none);

        // C3/7 5 km along leg 1, C2 inside the turn at TP1, C9 far off the route.
        const QString file = f.writeKml("canvas.kml",
                                        {{"C3/7 bridge", metresAsDegrees(5000), 0},
                                         {"C2", 10 * NM - metresAsDegrees(20), metresAsDegrees(20)},
                                         {"C9", metresAsDegrees(5000), metresAsDegrees(3000)},
                                         {"C16", metresAsDegrees(6000), 0}},
                                        "\r\n");
        prompts.expectOpenFile(file);
        QTest::mouseClick(w->cmdImp[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(w->cmdImp[1]->isEnabled());
        QCOMPARE(QSettings().value("FilePath/RouteIn").toString(), f.fx->folder());

        // Cancel keeps everything.
        prompts.expectBox("All Canvas on route Alpha in the databas will be deleted", vbCancel).title("Delete Canvas");
        QTest::mouseClick(w->cmdImp[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(f.rows("SELECT count(*) FROM Canvas"), QStringList({"2"}));

        prompts.expectBox("All Canvas on route Alpha in the databas will be deleted", vbOK);
        prompts.expectBox("The following Canvas were not imported\r\nsince they appere to be outside the X-track "
                          "limits\r\n;\r\nC9\r\nIf considered correct they can be entered manually\r\nin form Canvas.")
            .title("Import Canvas")
            .icon(vbCritical);
        prompts.expectBox("3 Canvas are imported to route Alpha").title("Import Canvas").icon(vbInformation);
        QTest::mouseClick(w->cmdImp[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(f.rows("SELECT LegNr, CanvasNr, Canvas, LegDistMap FROM Canvas ORDER BY LegNr, LegDistMap"),
                 QStringList({"1|3|C7|20", "1|2|C0|74", "2|2|C0|0.1"}));
        QCOMPARE(canvas->list->topLevelItemCount(), 3);
        QVERIFY(frmImpCanvas::loaded());

        // A second press of the canvas window's key brings the same window forward.
        clickKey(canvas, "Import");
        QCOMPARE(frmImpCanvas::loaded(), w);

        // Closing the canvas window closes the import window.
        canvas->unloadForm();
        QVERIFY(!frmImpCanvas::loaded());
    }

    // Over a route a test has flown, the plan's question names what the
    // import deletes: Yes imports at once, with no second box; No keeps
    // every canvas.
    void aFlownRouteIsAskedOnce()
    {
        f.fx->addCanvas(1, 2, 30.0, "C4", 1);
        f.fx->addNavTest(1, 1);
        f.fx->addCompetitor(1, "Anna", "Berg");
        f.fx->addStartListEntry(1, 1, 1, QTime(10, 0));
        f.fx->addObservation(1, 1, "c", 1, "c");
        f.fx->reconnect();
        frmCanvas* canvas = nullptr;
        frmImpCanvas* w = openImport(canvas);
        QVERIFY(w);
        ScriptedPrompts prompts;
        const QString file = f.writeKml("canvas.kml", {{"C3/7 bridge", metresAsDegrees(5000), 0}});
        prompts.expectOpenFile(file);
        QTest::mouseClick(w->cmdImp[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        const QString question = "Replacing the canvas changes the results of the tests flown on this route:\n"
                                 "Test 1: 0 tracks, 0 planning answers, 1 target answer, 1 take-off time\n"
                                 "Deleted from test 1: 1 answer to canvas 1\n"
                                 "Scored again in test 1: 1 crew (1 Anna Berg)\n";
        prompts.expectBox(question, vbNo).containing().title("Import Canvas").defaultButton(2);
        QTest::mouseClick(w->cmdImp[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(f.rows("SELECT Canvas FROM Canvas"), QStringList({"C4"}));

        prompts.expectBox(question, vbYes).containing().title("Import Canvas").defaultButton(2);
        prompts.expectBox("1 Canvas are imported to route Alpha").title("Import Canvas").icon(vbInformation);
        QTest::mouseClick(w->cmdImp[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(f.rows("SELECT Canvas FROM Canvas"), QStringList({"C7"}));
        QCOMPARE(f.rows("SELECT count(*) FROM Observations"), QStringList({"0"}));
        canvas->unloadForm();
    }

    void failureKeepsTheEarlierTargets()
    {
        f.fx->addCanvas(1, 2, 30.0, "C4", 9);
        frmCanvas* canvas = nullptr;
        frmImpCanvas* w = openImport(canvas);
        QVERIFY(w);
        ScriptedPrompts prompts;

        // A file of no bytes: the standard box; the key keeps its state.
        prompts.expectOpenFile(f.writeBytes("empty.kml", {}));
        prompts.expectBox("62  Input past end of file").title("frmImpCanvas/Test_File");
        QTest::mouseClick(w->cmdImp[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!w->cmdImp[1]->isEnabled());

        // The route's stored map scale is 0 when the import runs: nothing changes.
        prompts.expectOpenFile(f.writeKml("canvas.kml", {{"C1", metresAsDegrees(5000), 0}}));
        QTest::mouseClick(w->cmdImp[0], Qt::LeftButton);
        f.fx->db().execute("UPDATE Route SET MapScale = 0 WHERE RouteNr = 1");
        prompts.expectBox("All Canvas on route Alpha in the databas will be deleted", vbOK);
        prompts.expectBox("11  Division by zero").title("frmImpCanvas/Canvas_Imp");
        prompts.expectBox("0 Canvas are imported to route Alpha").title("Import Canvas");
        QTest::mouseClick(w->cmdImp[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(f.rows("SELECT LegNr, CanvasNr, Canvas, LegDistMap FROM Canvas"), QStringList({"2|9|C4|30"}));
        QCOMPARE(canvas->list->topLevelItemCount(), 1);
    }

    // A route window that shows no stored route gives the import no route.
    void routeWindowWithoutARouteFailsTheLoad()
    {
        frmRoute* route = f.openRoutes();
        frmCanvas* canvas = f.openFrom<frmCanvas>(route, "Canvas");
        QVERIFY(canvas);
        route->txtRoute[0]->clear();
        ScriptedPrompts prompts;
        prompts.expectBox("13  Type mismatch").title("frmImpCanvas/Form_Load");
        frmImpCanvas* w = f.openFrom<frmImpCanvas>(canvas, "Import");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(w);
        QCOMPARE(f.rows("SELECT count(*) FROM Canvas"), QStringList({"0"}));
    }
};

QTEST_MAIN(TestFrmImpCanvas)
#include "test_frmImpCanvas.moc"
