// The planning times, take-off and chart-marking forms driven from their
// windows (the planning minutes typed):
// the prepared tests listed, "View Report" showing the form of the chosen
// test with the competition name and footer, the home-run minutes read when
// the form is made, the preview's closing unloading the window, and a start
// list without a finish-point time reported without a form.
#include "database/Globals.h"
#include "reports/frmPrintJudgingChartMarkUp.h"
#include "reports/frmPrintJudgingTakeoff.h"
#include "reports/frmPrintOrder.h"
#include "support/CompetitionFixture.h"
#include "support/CountingMainWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"
#include "ui/MainWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

// Drives three print windows by mouse and keyboard against one small competition and reads the
// result back from the preview's page text. Qt Test runs init before each test slot and cleanup
// after it, even when a check has failed, so each test starts from fresh data and may alter rows
// freely. Two tests share the day: Route Alpha has two starters, Route Bravo has none. The tests
// choose Alpha for a form that must come out, and planningTimes picks Bravo for a refusal.
class TestFrmPrintLists : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    // Lives as long as the test object, unlike scope and fx, so the pointer handed to
    // setMainWindow in init stays valid through each test.
    CountingMainWindow main;

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>();
        fx = std::make_unique<CompetitionFixture>();
        fx->addCompetition("Spring Cup");
        fx->addCompetitor(1, "Anna", "Berg", "SWE", "SE-AAA");
        fx->addCompetitor(2, "Bo", "Dahl", "NOR", "SE-BBB");
        fx->addRouteRow(1, "Alpha", 200000, {{"RouteDist", 40.0}});
        fx->addRouteRow(2, "Bravo", 200000, {{"RouteDist", 30.0}});
        fx->addNavTest(1, 1, QDate(2024, 6, 2), QTime(10, 0), {{"TimeForHomerun", 10}});
        // Test 2 is dated a day before test 1, so ordering by date and ordering by number give
        // different lists; takeOffForm relies on this.
        fx->addNavTest(2, 2, QDate(2024, 6, 1), QTime(10, 0), {{"TimeForHomerun", 15}});
        fx->addStartListEntry(1, 1, 1, QTime(10, 0), QTime(10, 47, 30));
        // The finish-point time of 23:50 lies close enough to midnight that adding 15 home-run
        // minutes passes into the next day.
        fx->addStartListEntry(1, 2, 2, QTime(10, 6), QTime(23, 50));
        // The take-off form's footer is checked for this version text.
        scope->set(gstrAppVersion, QStringLiteral("2.8.6"));
        setMainWindow(&main);
    }
    void cleanup()
    {
        // Torn down in the reverse order of init: the fixture was built while the scope was in
        // place and goes before it.
        fx.reset();
        scope.reset();
    }

    void planningTimes()
    {
        frmPrintOrder* w = frmPrintOrder::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->caption(), QString("Print Start Times"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(w->txtPrint->text(), QString("75"));
        chooseEntry(w->cboPrint[0], "Route Alpha");
        QTest::mouseClick(w->txtPrint, Qt::LeftButton);
        // Selecting the whole text makes the typed 90 replace the preset 75 instead of being
        // inserted into it.
        w->txtPrint->selectAll();
        QTest::keyClicks(w->txtPrint, "90");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(w->preview());
        const QString page = w->preview()->layout().pageText(0);
        // Anna takes off at 10:00, and 90 minutes before that is 08:30. The preset 75 would give
        // 08:45, so the first time shows that the typed value was used. The next two times lie 60
        // and 15 minutes before take-off.
        QVERIFY2(page.contains("08:30:00\n09:00:00\n09:45:00\n10:00:00"), qPrintable(page));
        QVERIFY(page.contains("Start of Planning and Takeoff Times, Route Alpha"));
        QCOMPARE(w->preview()->report().leftMargin, 1300);
        QCOMPARE(w->preview()->report().caption, QString("Planning and Takeoff Times"));

        // A test without a start list: the standard box, no report.
        chooseEntry(w->cboPrint[0], "Route Bravo");
        ScriptedPrompts prompts;
        // The expectation is set before the click because the box comes up while the click is
        // being handled. Only part of the text is matched, but the title must name the window and
        // the step.
        prompts.expectBox("3021  ").containing().title("frmPrintOrder/Report_View");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void takeOffForm()
    {
        frmPrintJudgingTakeoff* w = frmPrintJudgingTakeoff::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->caption(), QString("Print Juding Form for T/O"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(w->cboPrint[0]->count(), 2);
        QCOMPARE(w->cboPrint[0]->itemText(0), QString("Route Bravo")); // the earlier test first
        // Bravo heads the list, so Alpha has to be chosen explicitly to get a form with starters.
        chooseEntry(w->cboPrint[0], "Route Alpha");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(w->preview());
        const QString page = w->preview()->layout().pageText(0);
        QVERIFY2(page.contains("Spring Cup"), qPrintable(page));
        QVERIFY(page.contains("Judging form for T/O times, navigation Rote Alpha"));
        QVERIFY(page.contains("Anna Berg"));
        // Bo's take-off time, which shows that the second start-list row is printed too.
        QVERIFY(page.contains("10:06:00"));
        QVERIFY(page.contains("Velmarka, Orvane, ver. 2.8.6"));
        QCOMPARE(w->preview()->report().leftMargin, 1500);
        QCOMPARE(w->preview()->report().reportWidth, 10050);
        w->preview()->subWindow()->close();
        // Closing the preview leaves deletions pending; they must be carried out before loaded()
        // can tell whether the window has gone.
        WindowTestScope::flushDeletes();
        QVERIFY(!frmPrintJudgingTakeoff::loaded());
    }

    void chartMarkingForm()
    {
        frmPrintJudgingChartMarkUp* w = frmPrintJudgingChartMarkUp::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        chooseEntry(w->cboPrint[0], "Route Alpha");
        // The minutes are read when the form is made, not when the list was filled.
        fx->db().execute("UPDATE NavTest SET TimeForHomerun = 15 WHERE NavTestNr = 1");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(w->preview());
        const QString page = w->preview()->layout().pageText(0);
        // Anna's 10:47:30 plus the updated 15 minutes is 11:02:30; the 10 minutes stored when the
        // list was filled would give 10:57:30.
        QVERIFY2(page.contains("11:02"), qPrintable(page));
        // Bo's 23:50 plus 15 minutes wraps past midnight to 00:05, where the old 10 minutes would
        // give 00:00.
        QVERIFY(page.contains("00:05"));
        QVERIFY(page.contains("Judging form for chart mark up times, Route Alpha"));

        // A start-list row without a finish-point time: the box, no new form.
        fx->db().execute("UPDATE \"Order\" SET FPTime = NULL WHERE CompNr = 2");
        // Only Bo's row lost its time, yet that one row is enough to bring up the box for the
        // whole form.
        ScriptedPrompts prompts;
        prompts.expectBox("94  Invalid use of Null").title("frmPrintJudgingChartMarkUp/Report_View");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton); // Exit
        QVERIFY(!frmPrintJudgingChartMarkUp::loaded());
    }
};

QTEST_MAIN(TestFrmPrintLists)
#include "test_frmPrintLists.moc"
