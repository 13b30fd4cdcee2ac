/*
 * Drives the window that prints observation results as a user would, with clicks and typed keys,
 * and checks the report text, the visible boxes and the message boxes that come out. Around each
 * test, init builds a fresh test scope and competition data and registers the main window, and
 * cleanup takes them down in reverse order. A test prepares its data first and then calls
 * openWindow, because the window fills its route list and report boxes as it opens. After that
 * tick, click and chooseEntry act on the widgets, and page reads a finished report back as text.
 */
#include "results/frmPrintResObs.h"
#include "common/DateText.h"
#include "database/Globals.h"
#include "support/CountingMainWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace orvane;
using namespace orvane::testsupport;

class TestFrmPrintResObs : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    // Created after scope and released before it, so the fixture lives wholly inside the test
    // scope.
    std::unique_ptr<CompetitionFixture> fx;
    // One object serves the whole run, unlike scope and fx, so whatever state it holds carries
    // over from one test to the next.
    CountingMainWindow main;

    // A window that does not become active only logs a warning and the test goes on, so a later
    // failure in typing or focus may have its cause here.
    frmPrintResObs* openWindow()
    {
        auto* w = frmPrintResObs::open();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("window not active");
        return w;
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Clicks near the left edge at half height, where the check mark sits. Qt takes a click only
    // inside the style's click area, and the centre of a box much wider than its caption can lie
    // outside it.
    void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
    // Text of the first page only. A box without a report gives an empty string, so a contains
    // check fails cleanly instead of following a null pointer.
    QString page(frmPrintResObs* w, int box) const
    {
        return w->lastReport(box) ? w->lastReport(box)->layout().pageText(0) : QString();
    }
    // Two more tests on routes "Beta" and "Gamma" with answers of all three
    // competitors.
    void addTests(int count)
    {
        // These three names limit count to 3, as i indexes them directly.
        const char* names[] = {"Beta", "Gamma", "Delta"};
        for (int i = 0; i < count; ++i) {
            // Route 1 and test 1 come from the scenario, so the added ones start at 2. For i = 0
            // this gives route 2 and test 2 on 3 June 2024, for i = 1 route 3 and test 3 on 4
            // June.
            const int nr = i + 2;
            fx->addRouteRow(nr, names[i], 250000, {{"RouteDist", 20.0}});
            fx->addNavTest(nr, nr, QDate(2024, 6, 1 + nr));
            for (int comp = 1; comp <= 3; ++comp)
                fx->addObservation(nr, comp, "c", 1, comp == 1 ? "n" : "c");
        }
    }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>();
        fx = std::make_unique<CompetitionFixture>();
        setMainWindow(&main);
    }
    void cleanup()
    {
        // Unregistered first, so that code running while the fixture and the scope go down finds
        // no main window.
        setMainWindow(nullptr);
        fx.reset();
        scope.reset();
    }

    void loadsAndViewsTheThreeTargetLists()
    {
        fx->buildResultsScenario();
        fx->flyResultsScenario();
        auto* w = openWindow();
        QCOMPARE(w->caption(), QString("Print Results from Observation Test"));
        QCOMPARE(w->cboPrint[0]->count(), 1);
        QCOMPARE(w->cboPrint[0]->currentText(), QString("Route Alpha, test 1"));
        // The second route's box stays hidden until the summary, report box 3, is ticked.
        QVERIFY(!w->cboPrint[3]->isVisible());
        QVERIFY(!w->cboPrint[2]->isVisible());
        QVERIFY(!w->cmdPrint[1]->isVisible());
        // View Report comes with the first click on a report box.
        QVERIFY(!w->cmdPrint[0]->isEnabled());
        for (int box = 0; box < 3; ++box)
            QVERIFY(w->chkPrint[size_t(box)]->isEnabled());
        tick(w->chkPrint[0]);
        tick(w->chkPrint[1]);
        tick(w->chkPrint[2]);
        QVERIFY(w->cmdPrint[0]->isEnabled());
        // One click runs all the ticked reports. Box 3 was not ticked, so lastReport(3) is still
        // null below.
        click(w->cmdPrint[0]);
        QVERIFY2(page(w, 0).contains("Penalties waypoint target observation, Route Alpha"), qPrintable(page(w, 0)));
        // A row reads place, name, country and club, the single penalties and their sum: 0 + 50 +
        // 100 + 0 = 150 here, and 20 + 30 + 0 = 50 for box 2.
        QVERIFY(page(w, 0).contains("3\nAdams Anna\nSWE/1\n0\n50\n100\n0\n150"));
        QVERIFY2(page(w, 1).contains("1\nCarlsson Carl"), qPrintable(page(w, 1)));
        QVERIFY(page(w, 2).contains("3\nAdams Anna\nSWE/1\n20\n30\n0\n50"));
        QVERIFY(!w->lastReport(3));
        QVERIFY(w->cmdPrint[0]->isEnabled());

        // Sorted by competitor, typed in the sort box.
        w->cboPrint[1]->setFocus();
        // With the old entry selected, the typed word replaces it instead of being added to it.
        w->cboPrint[1]->lineEdit()->selectAll();
        QTest::keyClicks(w->cboPrint[1], "Competitor");
        click(w->cmdPrint[0]);
        // Sorting moves rows but leaves places alone: Adams Anna now comes first and still has
        // place 3, ahead of Berg Bo with place 1.
        QVERIFY2(page(w, 0).contains("3\nAdams Anna\nSWE/1\n0\n50\n100\n0\n150\n1\nBerg Bo"), qPrintable(page(w, 0)));
    }

    void summaryOverATestAndASecondOne()
    {
        fx->buildResultsScenario();
        fx->flyResultsScenario();
        addTests(1);
        auto* w = openWindow();
        QCOMPARE(w->cboPrint[0]->count(), 2);
        tick(w->chkPrint[3]);
        QVERIFY(w->cboPrint[3]->isVisible());
        // Two items: the one test that is not chosen in the first box, and an empty item after it
        // that stands for no second route.
        QCOMPARE(w->cboPrint[3]->count(), 2);
        QCOMPARE(clippedCaptions(w), QStringList());
        QCOMPARE(frameOutsideArea(w), QStringList());
        QCOMPARE(w->cboPrint[3]->itemText(0), QString("Route Beta, test 2"));
        QCOMPARE(w->cboPrint[3]->itemText(1), QString());
        click(w->cmdPrint[0]);
        QVERIFY2(page(w, 3).contains("Observation results, Route Alpha"), qPrintable(page(w, 3)));
        // The summary takes one total for each kind of target: 150 for waypoints and 50 for
        // photos, as in the separate lists, and 30 for canvases, together 230.
        QVERIFY(page(w, 3).contains("3\nAdams Anna\nSWE/1\n150\n30\n50\n230"));

        // A ticked report box stays ticked while route 2 hides it, and runs.
        tick(w->chkPrint[0]);
        chooseEntry(w->cboPrint[3], "Route Beta, test 2");
        QVERIFY(!w->chkPrint[0]->isVisible());
        QVERIFY(w->chkPrint[3]->isChecked());
        click(w->cmdPrint[0]);
        QVERIFY(w->lastReport(0));
        QVERIFY2(page(w, 3).contains("Observation results\n"), qPrintable(page(w, 3)));
        // Each kind now has a column for each test: 150 and 0, 30 and 20, 50 and 0. Test 1 brings
        // the same 230 as before and test 2 adds 20, which gives 250.
        QVERIFY2(page(w, 3).contains("Adams Anna\nSWE/1\n150\n0\n30\n20\n50\n0\n250"), qPrintable(page(w, 3)));

        // The empty route 2 item resets the boxes.
        chooseEntry(w->cboPrint[3], "");
        QVERIFY(w->chkPrint[0]->isVisible());
        QVERIFY(!w->chkPrint[0]->isChecked());
        QVERIFY(!w->chkPrint[3]->isChecked());
        QVERIFY(!w->cboPrint[3]->isVisible());
    }

    // Routes whose names take the 30 characters their column holds: once
    // a list is ticked and the summary shows the second route's box, that
    // box stands whole under the first route's, inside the window.
    void secondRouteBoxStandsWholeUnderTheFirst()
    {
        fx->buildResultsScenario();
        fx->flyResultsScenario();
        addTests(1);
        // The fixed part has 26 characters with its closing blank and the last word has 4, exactly
        // 30 together. The names change before the window opens, so its lists pick them up.
        fx->db().execute(QStringLiteral("UPDATE Route SET RouteName = 'Nordic Championship Route ' || "
                                        "CASE RouteNr WHEN 1 THEN 'Blue' ELSE 'Gold' END"));
        auto* w = openWindow();
        QCOMPARE(layoutFaults(w).join('\n'), QString());
        tick(w->chkPrint[1]);
        tick(w->chkPrint[3]);
        QVERIFY(w->cboPrint[3]->isVisible());
        // Showing a box only posts a layout request in Qt, so the waiting events must run before
        // positions are compared.
        QApplication::processEvents();
        QCOMPARE(w->cboPrint[3]->itemText(0), QString("Route Nordic Championship Route Gold, test 2"));
        QCOMPARE(layoutFaults(w).join('\n'), QString());
        // The bottom of a QRect is its last row inside, so a top greater than that means the two
        // boxes share no row.
        QVERIFY(w->cboPrint[3]->geometry().top() > w->cboPrint[0]->geometry().bottom());
        QVERIFY(w->rect().contains(w->cboPrint[3]->geometry()));
        // Hidden again, the window takes back its room.
        tick(w->chkPrint[3]);
        QApplication::processEvents();
        QVERIFY(!w->cboPrint[3]->isVisible());
        QCOMPARE(layoutFaults(w).join('\n'), QString());
    }

    void allThreeTestsAndTheRefusal()
    {
        fx->buildResultsScenario();
        fx->flyResultsScenario();
        addTests(2);
        // The date must be set before the window opens, because the preselected entry depends on
        // it.
        setClockToday(QDate(2024, 6, 3)); // test 2, on route Beta, is today's
        auto* w = openWindow();
        QCOMPARE(w->cboPrint[0]->currentText(), QString("Route Beta, test 2"));
        // The entry for all tests follows the three single ones, hence index 3.
        QCOMPARE(w->cboPrint[0]->itemText(3), QString("All three nav."));
        chooseEntry(w->cboPrint[0], "All three nav.");
        QVERIFY(!w->chkPrint[0]->isVisible());
        QVERIFY(!w->chkPrint[4]->isVisible());
        // Choosing all three tests ticks the summary without a click, so the next click on View
        // Report has something to run.
        QVERIFY(w->chkPrint[3]->isChecked());
        QVERIFY(!w->cboPrint[3]->isVisible());
        click(w->cmdPrint[0]);
        // Each test's columns headed by its number, under the line naming
        // each test's route.
        QVERIFY2(page(w, 3).contains("Route Alpha, test 1     Route Beta, test 2     Route Gamma, test 3"),
                 qPrintable(page(w, 3)));
        QVERIFY2(page(w, 3).contains("Test 1\nTest 2\nTest 3"), qPrintable(page(w, 3)));

        // Carlsson without rows in the third test: refused.
        fx->db().execute("DELETE FROM Observations WHERE NavTestNr = 3 AND CompNr = 3");
        chooseEntry(w->cboPrint[0], "Route Alpha, test 1"); // collects again
        chooseEntry(w->cboPrint[0], "All three nav.");
        ScriptedPrompts prompts;
        prompts.expectBox("There is at least one competitor without observations results in navigation Gamma, test 3")
            .title("Results missing")
            .icon(vbExclamation);
        click(w->cmdPrint[0]);
        // The report this box gave before the rows were deleted is not left standing after the
        // refusal.
        QVERIFY(!w->lastReport(3));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    // Dahl is on the start list but did not fly: every list of the test's
    // observations names him, marked, with what the final list charges.
    void aCrewWhoDidNotFlyIsListedAndMarked()
    {
        fx->buildResultsScenario();
        fx->flyResultsScenario();
        fx->db().execute("UPDATE Waypoint SET Canvas = 'C1' WHERE RouteNr = 1 AND WpSortKey IN (2, 3)");
        fx->addCanvas(1, 1, 3.0, "C2", 1);
        fx->addPhoto(1, 1, 1, 4.0, 1);
        fx->addStartListEntry(1, 4, 4, QTime(10, 15));
        auto* w = openWindow();
        // All four lists come from one click. No second route is chosen, so box 3 gives the
        // summary of test 1 alone.
        for (QCheckBox* box : {w->chkPrint[0], w->chkPrint[1], w->chkPrint[2], w->chkPrint[3]})
            tick(box);
        click(w->cmdPrint[0]);
        for (int box = 0; box < 4; ++box)
            QVERIFY2(page(w, box).contains("Dahl Dag (not flown)"), qPrintable(page(w, box)));
        QVERIFY2(page(w, 3).contains("Observation results, Route Alpha, test 1"), qPrintable(page(w, 3)));
        QVERIFY2(page(w, 0).contains("Penalties waypoint target observation, Route Alpha, test 1"),
                 qPrintable(page(w, 0)));
        // Last, after every crew who flew: 50 for each of the two turning
        // points, 20 for the canvas and 20 for the photo not seen.
        QVERIFY2(page(w, 3).contains("4\nDahl Dag (not flown)\nNOR/1\n100\n20\n20\n140"), qPrintable(page(w, 3)));
    }

    void withoutAnyPreparedTest()
    {
        fx->addCompetition();
        ScriptedPrompts prompts;
        prompts.expectBox("No navtests registred!").icon(vbExclamation);
        prompts.expectBox("No observation records in Database").title("Missing Data").icon(vbCritical);
        auto* w = openWindow();
        QCOMPARE(w->cboPrint[0]->count(), 0);
        // Ticking a report box normally enables View Report, but with no test to choose it stays
        // disabled.
        tick(w->chkPrint[0]);
        QVERIFY(!w->cmdPrint[0]->isEnabled());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    // A test whose route holds no answered target greys every report box,
    // and the window says why.
    void aTestWithoutAnsweredTargetsSaysWhyItsBoxesAreGrey()
    {
        // The scenario is built but not flown, so the route and its test exist while no target has
        // an answer.
        fx->buildResultsScenario();
        // The message comes up while the window opens, so it has to be scripted before openWindow.
        ScriptedPrompts prompts;
        prompts.expectBox("No observation records in Database").title("Missing Data").icon(vbCritical);
        auto* w = openWindow();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        for (QCheckBox* box : w->chkPrint)
            QVERIFY(!box->isEnabled());
        auto* why = w->findChild<QLabel*>("lblNothing");
        QVERIFY(why);
        QVERIFY(why->isVisible());
        QCOMPARE(why->text(), QString("Route Alpha holds no answered observation target (turning point, canvas or "
                                      "photo): there is nothing to print."));
        QVERIFY(why->geometry().bottom() <= w->height());
        // A wrapped label needs at least heightForWidth at its real width, otherwise its last
        // lines are cut off.
        QVERIFY(why->height() >= why->heightForWidth(why->width()));
    }

    void reportsOfATestWithoutRows()
    {
        fx->buildResultsScenario();
        fx->flyResultsScenario();
        fx->addRouteRow(9, "Empty", 250000, {{"RouteDist", 20.0}});
        fx->addNavTest(9, 9, QDate(2024, 6, 9));
        auto* w = openWindow();
        chooseEntry(w->cboPrint[0], "Route Empty, test 9");
        // The boxes follow the kinds answered in any test.
        QVERIFY(w->chkPrint[0]->isEnabled());
        tick(w->chkPrint[0]);
        tick(w->chkPrint[1]);
        ScriptedPrompts prompts;
        const QString noRow = "3021  Either BOF or EOF is True, or the current record has been deleted. Requested "
                              "operation requires a current record.";
        // Two ticked boxes lead to three messages. The waypoint list fails in sorting and again in
        // building its report, so box 0 ends without one, while the canvas list fails only in
        // sorting and still gives a page with its heading.
        prompts.expectBox(noRow).title("Error on DataSort");
        prompts.expectBox(noRow).title("frmPrintResObs/Create_Rpt_WP");
        prompts.expectBox(noRow).title("Error on DataSort");
        click(w->cmdPrint[0]);
        QVERIFY(!w->lastReport(0));
        QVERIFY2(page(w, 1).contains("Penalties canvas target observation, Route Empty"), qPrintable(page(w, 1)));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }
};

// The macro supplies main with a QApplication and runs the private slots as tests. The moc file is
// included because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestFrmPrintResObs)
#include "test_frmPrintResObs.moc"
