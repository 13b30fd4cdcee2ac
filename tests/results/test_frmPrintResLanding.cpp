/*
 * Drives the landing results print window with simulated clicks and key presses, then checks the
 * text of the reports it builds: one competitor's sheet, the list of all competitors and the team
 * report. A test stores its data through fx, opens the window or takes its hidden instance, starts
 * printing and reads the last report back. What is stored before the window loads decides what it
 * offers, so rows added later are there on purpose. Expected message boxes are queued before the
 * step that raises them, and done() is checked at the end.
 */
#include "results/frmPrintResLanding.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "support/LocaleText.h"
#include "support/CountingMainWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace orvane;
using namespace orvane::testsupport;

// Qt Test runs the private slots as tests and calls init() before and cleanup() after each, so the
// helpers stay outside that section.
class TestFrmPrintResLanding : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    // Lives as long as the test object; init() only registers it again. The check for opened == 1
    // therefore fails if an earlier test leaves a count behind.
    CountingMainWindow main;

    frmPrintResLanding* openWindow()
    {
        auto* w = frmPrintResLanding::open();
        // A window that does not become active only gives a warning and the test goes on, so later
        // keyboard steps may be what fails.
        if (!QTest::qWaitForWindowActive(w))
            qWarning("window not active");
        return w;
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    void chooseTab(frmPrintResLanding* w, int tab)
    {
        // Clicks the middle of the tab, so the switch takes the same path as a user's click.
        // Indexes start at 0: 0 is the single sheet, 1 the list.
        QTest::mouseClick(w->tabPrint, Qt::LeftButton, {}, w->tabPrint->tabRect(tab).center());
    }
    // Without a sheet the result is an empty string, so a contains() check fails cleanly instead
    // of following a null pointer. Only the first page is read.
    QString sheetText(frmPrintResLanding* w) { return w->lastSheet() ? w->lastSheet()->layout().pageText(0) : QString(); }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>();
        fx = std::make_unique<CompetitionFixture>();
        setMainWindow(&main);
    }
    void cleanup()
    {
        // Undoes init() in reverse order: the main window is unregistered first, and the fixture
        // goes before the scope that was set up ahead of it.
        setMainWindow(nullptr);
        fx.reset();
        scope.reset();
    }

    void sheetOfTheChosenCompetitorAtHalfFactor()
    {
        fx->buildResultsScenario();
        auto* w = openWindow();
        QCOMPARE(w->caption(), QString("Print Detailed Results from Landing"));
        // On the first tab the competitor box shows, while the team tick box, which belongs to the
        // list tab, stays hidden.
        QVERIFY(w->cboPrint[1]->isVisible());
        QVERIFY(!w->chkPrint[0]->isVisible());
        QVERIFY(!w->cboPrint[3]->isVisible());
        QVERIFY(!w->cmdPrint[1]->isVisible());
        QCOMPARE(w->cboPrint[0]->currentText(), QString("1"));
        QCOMPARE(w->cboPrint[1]->count(), 5);
        QCOMPARE(w->cboPrint[1]->itemText(0), QString("Adams Anna"));
        QVERIFY(w->cmdPrint[0]->isEnabled());

        // "0,5" typed under any locale reads 0.5.
        w->cboPrint[0]->setFocus();
        // With the text selected, the keys replace the default "1"; otherwise they could join it,
        // as in "10,5".
        w->cboPrint[0]->lineEdit()->selectAll();
        QTest::keyClicks(w->cboPrint[0], "0,5");
        chooseEntry(w->cboPrint[1], "Adams Anna");
        click(w->cmdPrint[0]);
        const QString page = sheetText(w);
        QVERIFY2(page.contains("Name:  Adams Anna"), qPrintable(page));
        // The total has a fraction, so its expected text goes through localDecimal(); whole totals
        // such as 125 are compared directly.
        QVERIFY2(page.contains("Total Penalty:\n" + orvane::testsupport::localDecimal("312.5")), qPrintable(page));
        QVERIFY(page.contains("Results Cup"));
        QVERIFY(w->cmdPrint[0]->isEnabled());
        QVERIFY(w->tabPrint->isEnabled());
    }

    void namesakesEachReachTheirOwnSheet()
    {
        fx->addCompetition();
        fx->addCompetitor(1, "Ola", "Berg", "SWE", "SE-AAA");
        fx->addCompetitor(2, "Ola", "Berg", "SWE", "SE-BBB");
        fx->addLanding(1, 1, 0);
        fx->addLanding(2, 1, 4);
        fx->reconnect();
        auto* w = openWindow();
        QCOMPARE(w->cboPrint[1]->count(), 2);
        QCOMPARE(w->cboPrint[1]->itemText(1), QString("Berg Ola"));
        // Both entries read "Berg Ola", so text cannot tell them apart. The arrow keys move from
        // entry 0 to 1 and back, and the aircraft registration shows whose sheet was printed.
        w->cboPrint[1]->setFocus();
        QTest::keyClick(w->cboPrint[1], Qt::Key_Down);
        QCOMPARE(w->cboPrint[1]->currentIndex(), 1);
        click(w->cmdPrint[0]);
        QVERIFY2(sheetText(w).contains("Aircraft Reg:  SE-BBB"), qPrintable(sheetText(w)));
        QTest::keyClick(w->cboPrint[1], Qt::Key_Up);
        click(w->cmdPrint[0]);
        QVERIFY2(sheetText(w).contains("Aircraft Reg:  SE-AAA"), qPrintable(sheetText(w)));
    }

    void entryWindowPrintsACompetitorStoredAfterLoading()
    {
        fx->buildResultsScenario();
        fx->addCompetitor(6, "Finn", "Fors");
        auto* w = openWindow();
        // Competitor 6 has no landing when the window loads and so is not offered. The later call
        // passes the number directly and needs no list entry.
        QCOMPARE(w->cboPrint[1]->findText("Fors Finn"), -1);
        fx->addLanding(6, 1, 4);
        // The landing entry window's Print: the competitor by number.
        frmPrintResLanding::instance()->Report_ViewComp(6);
        QVERIFY2(sheetText(w).contains("Name:  Fors Finn"), qPrintable(sheetText(w)));
        QVERIFY(sheetText(w).contains("Total Penalty:\n125"));
    }

    void hiddenLoadWithoutLandingsStillPrintsOnRequest()
    {
        fx->addCompetition();
        fx->addCompetitor(1, "Ann", "Able");
        fx->reconnect();
        ScriptedPrompts prompts;
        prompts.expectBox("No landing records in database.").title("Missing Data").icon(vbCritical);
        prompts.expectBox("No landing records in database.").title("Missing Data").icon(vbCritical);
        // instance() loads the window without showing it, so the boxes must already be queued
        // here.
        auto* w = frmPrintResLanding::instance();
        QVERIFY(!w->isVisible());
        QVERIFY(!w->cmdPrint[0]->isEnabled());
        w->Report_ViewComp(1);
        QVERIFY(!w->lastSheet());
        // Both queued boxes belong to the time before this landing exists: loading and the first
        // request. The second request must then find the new row without another box or a reload.
        fx->addLanding(1, 1, 0);
        w->Report_ViewComp(1);
        QVERIFY(w->lastSheet());
        QVERIFY(!w->isVisible());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void listAndTeamsWithTheirMessages()
    {
        fx->buildResultsScenario();
        auto* w = openWindow();
        chooseTab(w, 1);
        QCOMPARE(w->caption(), QString("Print Landing, All Competitors Listed"));
        QVERIFY(!w->cboPrint[1]->isVisible());
        QVERIFY(w->chkPrint[0]->isVisible());
        QVERIFY(!w->cboPrint[2]->isVisible());
        click(w->chkPrint[0]);
        QVERIFY(w->cboPrint[2]->isVisible());
        // Checked only after the tick has revealed the team size box, so that the layout test
        // covers it too.
        QCOMPARE(clippedCaptions(w), QStringList());
        QCOMPARE(frameOutsideArea(w), QStringList());
        QCOMPARE(w->cboPrint[2]->currentText(), QString("3"));
        // "Preliminary" refills the team size and sets it back to 3.
        w->cboPrint[2]->setCurrentIndex(0);
        click(w->chkPrint[1]);
        QCOMPARE(w->cboPrint[2]->currentText(), QString("3"));
        chooseEntry(w->cboPrint[2], "2");
        click(w->cmdPrint[0]);
        QVERIFY(w->lastList());
        const QString list = w->lastList()->layout().pageText(0);
        QVERIFY2(list.contains("Preliminary and subject to protest"), qPrintable(list));
        QVERIFY(list.contains("DNS\nBerg Bo"));
        QVERIFY(w->lastTeams());
        const QString teams = w->lastTeams()->layout().pageText(0);
        // The page text puts each cell on its own line. Here 250 + 150 + 90 + 10 gives the 500
        // that follows.
        QVERIFY2(teams.contains("Ek Eva\nNOR/1\n250\n150\n90\n10\n500\n800"), qPrintable(teams));

        // A team size no country reaches: the warning, no team report.
        w->cboPrint[2]->setFocus();
        w->cboPrint[2]->lineEdit()->selectAll();
        QTest::keyClicks(w->cboPrint[2], "4");
        ScriptedPrompts prompts;
        prompts.expectBox("There is no team with 4 competitors.\nThe request for a team report will be aborted.")
            .title("Orvane Landing team report.")
            .icon(vbExclamation);
        // The previous run left a team report behind, so the null check below also proves that a
        // new run drops the old one.
        click(w->cmdPrint[0]);
        QVERIFY(w->lastList());
        QVERIFY(!w->lastTeams());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        // Back to tab 1 and again tab 2: the team box unticked and hidden.
        chooseTab(w, 0);
        chooseTab(w, 1);
        QVERIFY(!w->chkPrint[0]->isChecked());
        QVERIFY(!w->cboPrint[2]->isVisible());
    }

    void failedListGivesNoTeamReport()
    {
        fx->buildResultsScenario();
        fx->addLanding(5, 5, 0); // a landing type no column takes: passed over
        fx->addCompetitor(7, "Gus", "Gray", "NOR/1");
        fx->addLanding(7, 1, 1); // box B without a distance
        auto* w = openWindow();
        chooseTab(w, 1);
        click(w->chkPrint[0]);
        ScriptedPrompts prompts;
        // Only one box is queued, so the landing of type 5 must raise none; the missing distance
        // alone stops the list, and the team report with it.
        prompts.expectBox("94  Invalid use of Null").title("Report View Summary").icon(0);
        click(w->cmdPrint[0]);
        QVERIFY(!w->lastList());
        QVERIFY(!w->lastTeams());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // The button must come back after a failed run too, or the user could not print again.
        QVERIFY(w->cmdPrint[0]->isEnabled());
    }

    void missingAllowancesAndCompetition()
    {
        fx->addCompetitor(1, "Ann", "Able");
        fx->addLanding(1, 1, 0);
        fx->reconnect();
        ScriptedPrompts prompts;
        // Queued before opening, because the missing competition is reported while the window
        // loads.
        prompts.expectBox("Name and Date of Competition is missing").title("Missing Competition Data").icon(vbCritical);
        auto* w = openWindow();
        QCOMPARE(main.opened, 1);
        // The competition row stored later: the record set read at loading is
        // still empty, and the sheet fails as the list would.
        fx->addCompetition();
        // Joins the same queue once the first box has been used up; storing the competition now
        // does not refresh what the window already read.
        prompts.expectBox("3021  Either BOF or EOF is True, or the current record has been deleted. Requested "
                          "operation requires a current record.")
            .title("Report View Competitor");
        click(w->cmdPrint[0]);
        QVERIFY(!w->lastSheet());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class, or the
// build fails at linking.
QTEST_MAIN(TestFrmPrintResLanding)
#include "test_frmPrintResLanding.moc"
