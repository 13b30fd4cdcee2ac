// The navigation result window driven as a user drives it: the load with its
// boxes, the layouts of each kind and scope, the enabled states, the decimal
// sign of the gate width, the flight-test summary and the detailed flight
// report through View Report, and the hand-over of another window's Print key
// (namesakes, a route named with a comma, tests with different leg counts),
// and the navigation results of one test with its team report and of two or
// three tests side by side. The planning reports (the window's members in
// frmPrintResNavigationPlanning) and the navigation lists (its members in
// frmPrintResNavigationTotals) are reached through the kinds and View Report.
#include "results/frmPrintResNavigation.h"

#include "common/Locale.h"
#include "database/Globals.h"
#include "support/LocaleText.h"
#include "support/CompetitionFixture.h"
#include "support/CountingMainWindow.h"
#include "support/FlightResultScenario.h"
#include "support/ReportFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <memory>

using namespace orvane;
using orvane::test::FlightResultScenario;
using orvane::testsupport::CountingMainWindow;
using orvane::testsupport::chooseEntry;

namespace {

void clickTab(QTabBar* bar, int tab)
{
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

QStringList items(QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
    return out;
}

bool shown(QWidget* w) { return !w->isHidden(); }

} // namespace

class TestFrmPrintResNavigation : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<testsupport::CompetitionFixture> fx;
    std::unique_ptr<FlightResultScenario> sc;
    CountingMainWindow main;

    // Opens the window from the menu's call; the load has no planning answers.
    frmPrintResNavigation* openWindow()
    {
        ScriptedPrompts prompts;
        prompts.expectBox("No planing records in database").title("Missing Data").style(vbCritical);
        frmPrintResNavigation* w = frmPrintResNavigation::open();
        if (!prompts.done())
            qWarning("%s", qPrintable(prompts.failures().join('\n')));
        return w;
    }

    // Flight kind with the scope given, from the load's Planning kind.
    frmPrintResNavigation* flightWindow(int scopeTab)
    {
        frmPrintResNavigation* w = openWindow();
        clickTab(w->tabPrint[0], 1);
        if (scopeTab != 0)
            clickTab(w->tabPrint[1], scopeTab);
        return w;
    }

    // View Report of the flight scenario: Yngve Yxberg's unapproved track
    // and the high wind are reported, and nothing else.
    static bool viewFlightReport(frmPrintResNavigation* w, ScriptedPrompts& prompts)
    {
        prompts.expectBox("No track data for Yngve Yxberg on Route Lake, North, test 1: the crew did not fly this test "
                          "and is charged as not flown (every gate and checkpoint missed).")
            .title("No track");
        prompts.expectBox("Wind speed is too high!");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        if (!prompts.done())
            qWarning("%s", qPrintable(prompts.report()));
        return prompts.done();
    }

    // The final results scenario in place of the flight scenario, with
    // tests 2 to `tests` copied from test 1; the window open in the
    // Navigation kind.
    frmPrintResNavigation* navigationWindow(int tests = 1)
    {
        frmPrintResNavigation* w = resultsWindow(tests);
        clickTab(w->tabPrint[0], 2);
        return w;
    }

    // The same scenario, the window open as loaded (Planning, one competitor).
    frmPrintResNavigation* resultsWindow(int tests = 1)
    {
        sc.reset();
        fx = std::make_unique<testsupport::CompetitionFixture>();
        fx->buildFinalResultsScenario();
        for (int n = 2; n <= tests; ++n)
            fx->copyResultsTest(n);
        return frmPrintResNavigation::open();
    }

    // Each competitor's unapproved track is said once per test scored.
    static void expectTimingBoxes(ScriptedPrompts& prompts, int count)
    {
        for (int i = 0; i < count; ++i)
            prompts.expectBox("Unapproved Track data for").containing().title("Unapproved track");
    }

    QList<ReportPreview*> previews() const { return scope->area()->findChildren<ReportPreview*>(); }

    static bool inOrder(const QString& page, const QStringList& texts)
    {
        qsizetype at = -1;
        for (const QString& t : texts) {
            const qsizetype next = page.indexOf(t, at + 1);
            if (next < 0)
                return false;
            at = next;
        }
        return true;
    }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>();
        fx = std::make_unique<testsupport::CompetitionFixture>();
        fx->addCompetition("Spring Cup");
        sc = std::make_unique<FlightResultScenario>(*fx, 1, 1, "Lake, North");
        sc->addPilot(1, "Anna", "Berg", 1);
        sc->addPilot(2, "Yngve", "Yxberg", 2);
        sc->addPilot(3, "Bo", "Adler", 3);
        sc->addPilot(4, "Zoe", "Zeller", 4, 360, 130);
        for (int c : {1, 3, 4})
            sc->writeGateTrack(c);
        sc->writeObservations(1);
        sc->writeObservations(3);
        sc->writeOtherObservation(2, 0, 0);
        setMainWindow(&main);
    }
    void cleanup()
    {
        scope.reset();
        sc.reset();
        fx.reset();
    }

    void loadKindsAndScopes()
    {
        frmPrintResNavigation* w = openWindow();
        QVERIFY(w->isVisible());
        QCOMPARE(w->caption(), QString("Print planning, competitor details."));
        QCOMPARE(items(w->cboPrint[0]), QStringList{"Route Lake, North, test 1=1"});
        QCOMPARE(w->cboPrint[1]->currentText(), " +/- " + orvane::testsupport::localDecimal("0.5") + " NM");
        QCOMPARE(items(w->cboPrint[4]), (QStringList{"All=", "0="}));
        QVERIFY(!w->mbolPlanningData);
        QVERIFY(!w->cmdPrint[0]->isEnabled());
        QVERIFY(!w->cmdPrint[1]->isEnabled());
        QVERIFY(w->cmdPrint[2]->isEnabled());
        QVERIFY(shown(w->cboPrint[2]) && !shown(w->cboPrint[1]) && !shown(w->cboPrint[4]));
        for (QCheckBox* c : w->chkPrint)
            QVERIFY(!shown(c));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        // Flight, one competitor: the competitors with a track and those of
        // the start list who did not fly, sorted, by number.
        clickTab(w->tabPrint[0], 1);
        QCOMPARE(w->caption(), QString("Print flight, competitors details."));
        QCOMPARE(items(w->cboPrint[2]),
                 (QStringList{"Adler Bo=3", "Berg Anna=1", "Yxberg Yngve (not flown)=2", "Zeller Zoe=4"}));
        QCOMPARE(w->cboPrint[2]->currentIndex(), 0);
        QVERIFY(shown(w->cboPrint[1]) && shown(w->lblPrint[1]));
        // The typed gate width shows whole.
        QVERIFY(w->cboPrint[1]->lineEdit()->width()
                >= w->cboPrint[1]->fontMetrics().horizontalAdvance(w->cboPrint[1]->currentText()) + 4);
        QVERIFY(shown(w->chkPrint[3]) && !shown(w->chkPrint[2]) && !shown(w->chkPrint[0]));
        QCOMPARE(w->chkPrint[3]->x(), twipsToPx(240));
        QVERIFY(w->cmdPrint[0]->isEnabled());
        QVERIFY(!w->cmdPrint[1]->isEnabled());
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        // Flight, all listed.
        clickTab(w->tabPrint[1], 1);
        QCOMPARE(w->caption(), QString("Print flight, all competitors listed."));
        QVERIFY(!shown(w->cboPrint[2]) && shown(w->cboPrint[1]));
        QVERIFY(shown(w->chkPrint[0]) && shown(w->chkPrint[2]) && !shown(w->chkPrint[3]));
        QVERIFY(!shown(w->cboPrint[4])); // no handicap scoring
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        // Navigation: no scope strip, team box.
        clickTab(w->tabPrint[0], 2);
        QCOMPARE(w->caption(), QString("Print navigation, all competitors listed."));
        QVERIFY(w->mbolNavigation);
        QVERIFY(!shown(w->tabPrint[1]));
        QVERIFY(shown(w->chkPrint[1]) && shown(w->chkPrint[0]));
        QVERIFY(!shown(w->cboPrint[5])); // one test only
        QVERIFY(w->cmdPrint[0]->isEnabled());
        // Ticking the team report shows the team sizes at "3".
        QTest::mouseClick(w->chkPrint[1], Qt::LeftButton);
        QVERIFY(shown(w->cboPrint[3]) && !shown(w->cboPrint[2]));
        QCOMPARE(w->cboPrint[3]->currentText(), QString("3"));
        QTest::mouseClick(w->chkPrint[1], Qt::LeftButton);
        QVERIFY(!shown(w->cboPrint[3]));

        // Back to Planning, all listed: "Preliminary" only; the missing answers said again.
        ScriptedPrompts prompts;
        prompts.expectBox("No planing records in database").title("Missing Data");
        clickTab(w->tabPrint[0], 0);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QVERIFY(shown(w->tabPrint[1]));
        QCOMPARE(w->caption(), QString("Print planning, all competitors listed."));
        QVERIFY(shown(w->chkPrint[2]) && !shown(w->chkPrint[0]) && !shown(w->cboPrint[2]));

        QTest::mouseClick(w->cmdPrint[2], Qt::LeftButton); // Exit
        QVERIFY(!frmPrintResNavigation::loaded());
    }

    void allThreeNavigationTests()
    {
        for (int t : {2, 3}) {
            fx->addNavTest(t, 1, QDate(2023, 6, 10 + t));
        }
        frmPrintResNavigation* w = openWindow();
        QCOMPARE(w->cboPrint[0]->count(), 3);
        clickTab(w->tabPrint[0], 2);
        QCOMPARE(w->cboPrint[0]->itemText(3), QString("All three nav."));
        QCOMPARE(w->cboPrint[0]->itemData(3).toInt(), -1);
        QVERIFY(shown(w->cboPrint[5]));
        // Three tests on one route: each entry names its test.
        QCOMPARE(items(w->cboPrint[0]).mid(0, 3), (QStringList{"Route Lake, North, test 1=1", "Route Lake, North, test 2=2",
                                                               "Route Lake, North, test 3=3"}));
        QCOMPARE(items(w->cboPrint[5]), (QStringList{"Route Lake, North, test 2=2", "Route Lake, North, test 3=3", "=0"}));
        // Choosing a second test hides the one-test boxes; the empty item shows them.
        chooseEntry(w->cboPrint[5], "Route Lake, North, test 2");
        QVERIFY(!shown(w->chkPrint[0]) && !shown(w->chkPrint[1]));
        w->cboPrint[5]->setFocus();
        QTest::keyClick(w->cboPrint[5], Qt::Key_Down);
        QTest::keyClick(w->cboPrint[5], Qt::Key_Down);
        QCOMPARE(w->cboPrint[5]->currentText(), QString());
        QVERIFY(shown(w->chkPrint[0]) && shown(w->chkPrint[1]));
        // "All three nav.": no second test, no boxes 0 and 1.
        chooseEntry(w->cboPrint[0], "All three nav.");
        QVERIFY(w->mbolMultiTest);
        QVERIFY(!shown(w->cboPrint[5]) && !shown(w->chkPrint[0]) && !shown(w->chkPrint[1]));
        // Another kind removes the item again (and with it the choice).
        ScriptedPrompts prompts;
        prompts.expectBox("No navigations records in database").title("Missing Data");
        clickTab(w->tabPrint[0], 1);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(w->cboPrint[0]->count(), 3);
    }

    void enabledStates()
    {
        frmPrintResNavigation* w = flightWindow(0);
        struct Case {
            int state;
            bool view, exit, lists, boxes, tabs;
        };
        // From state 0 each time; Print only while a report is built (1) and
        // after the planning window's hand-over (3).
        const Case cases[] = {
            {0, true, true, true, true, true},     {1, false, false, false, false, false},
            {2, false, true, true, true, true},    {3, true, true, true, true, false},
            {4, true, true, true, true, true},     {-1, true, true, true, true, true},
        };
        for (const Case& c : cases) {
            w->SetButtons(0);
            w->SetButtons(c.state);
            const QByteArray s = QByteArray::number(c.state);
            QVERIFY2(w->cmdPrint[0]->isEnabled() == c.view, s);
            QVERIFY2(w->cmdPrint[1]->isEnabled() == (c.state == 1 || c.state == 3), s);
            QVERIFY2(w->cmdPrint[2]->isEnabled() == c.exit, s);
            QVERIFY2(w->cboPrint[0]->isEnabled() == c.lists && w->cboPrint[3]->isEnabled() == c.lists, s);
            QVERIFY2(w->chkPrint[0]->isEnabled() == c.boxes && w->chkPrint[2]->isEnabled() == c.boxes, s);
            QVERIFY2(w->tabPrint[0]->isEnabled() == c.tabs && w->tabPrint[1]->isEnabled() == c.tabs, s);
            QVERIFY2(w->cboPrint[4]->isEnabled() && w->chkPrint[3]->isEnabled(), s); // never touched
        }
        // The first choice in a list after state 3 enables the strips again.
        w->SetButtons(3);
        chooseEntry(w->cboPrint[2], "Zeller Zoe");
        QVERIFY(w->tabPrint[0]->isEnabled());
    }

    void flightSummaryThroughViewReport()
    {
        frmPrintResNavigation* w = flightWindow(1);
        QTest::mouseClick(w->chkPrint[0], Qt::LeftButton);
        QVERIFY(w->chkPrint[0]->isChecked());
        QTest::mouseClick(w->chkPrint[2], Qt::LeftButton);
        ScriptedPrompts prompts;
        prompts.expectBox("No track data for Yngve Yxberg on Route Lake, North, test 1: the crew did not fly this test "
                          "and is charged as not flown (every gate and checkpoint missed).")
            .title("No track");
        prompts.expectBox("Wind speed is too high!");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QVERIFY(w->preview());
        QCOMPARE(w->preview()->report().caption, QString("Result Flight Summary"));
        const QString page = w->preview()->layout().pageText(0);
        for (const QString& t : {QString("Spring Cup"), QString("Preliminary and subject to protest"),
                                 QString("Total Penalties flight test, Route  Lake, North, test 1"),
                                 "Gate width: +/-" + orvane::testsupport::localDecimal("0.5") + " NM", QString("Yxberg Yngve"),
                                 QString("Adler Bo"), QString("Berg Anna"), QString("Zeller Zoe"), QString("1047"),
                                 QString("500")})
            QVERIFY2(page.contains(t), qPrintable(t + "\n" + page));
        // Yxberg did not fly: marked, after every crew who flew.
        QVERIFY(page.indexOf("Berg Anna") < page.indexOf("Yxberg Yngve (not flown)"));
        QVERIFY(page.indexOf("Yxberg Yngve") < page.indexOf("Zeller Zoe"));
        QCOMPARE(w->pgrPrint->value(), 0);
        QVERIFY(w->cmdPrint[0]->isEnabled());
        QVERIFY(!w->cmdPrint[1]->isEnabled());
        QVERIFY(w->tabPrint[0]->isEnabled());
    }

    void gateWidthTakesTheUsersDecimalSign()
    {
        setUserLocale(QLocale(QLocale::German));
        frmPrintResNavigation* w = flightWindow(1);
        // Leaving any list writes the point of the gate width as a comma; the items keep theirs.
        w->cboPrint[0]->setFocus();
        QTRY_VERIFY(w->cboPrint[0]->hasFocus());
        QTest::keyClick(w, Qt::Key_Tab);
        QCOMPARE(w->cboPrint[1]->currentText(), QString(" +/- 0,5 NM"));
        QCOMPARE(w->cboPrint[1]->itemText(0), QString(" +/- 0.5 NM"));
        ScriptedPrompts prompts;
        QVERIFY(viewFlightReport(w, prompts));
        QVERIFY(w->preview());
        QVERIFY(w->preview()->layout().pageText(0).contains("Gate width: +/-0,5 NM"));
        QCOMPARE(w->msngGateHalfWidth, 0.5f);

        // A width typed with a point, then another window activated (which
        // is no leaving of the box) and View Report clicked on the way back:
        // the report still reads the width in the user's notation.
        w->cboPrint[1]->setFocus();
        QTRY_VERIFY(w->cboPrint[1]->hasFocus());
        QTest::keyClick(w->cboPrint[1], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->cboPrint[1], " +/- 1.0 NM");
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QCOMPARE(w->cboPrint[1]->currentText(), QString(" +/- 1.0 NM"));
        QVERIFY(viewFlightReport(w, prompts));
        QVERIFY2(w->preview()->layout().pageText(0).contains("Gate width: +/-1 NM"),
                 qPrintable(w->preview()->layout().pageText(0)));
        QCOMPARE(w->msngGateHalfWidth, 1.0f);
        QCOMPARE(w->cboPrint[1]->currentText(), QString(" +/- 1,0 NM"));
    }

    // Under a locale whose decimal sign is neither "." nor "," (ar_EG's
    // "٫"), the list's width with its point and a width typed with the
    // keyboard's point both read: the report runs and prints the width.
    void gateWidthUnderAnotherDecimalSign()
    {
        setUserLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
        const QString sign = QString::fromUtf8("٫");
        frmPrintResNavigation* w = flightWindow(1);
        w->cboPrint[0]->setFocus();
        QTRY_VERIFY(w->cboPrint[0]->hasFocus());
        QTest::keyClick(w, Qt::Key_Tab);
        QCOMPARE(w->cboPrint[1]->currentText(), " +/- 0" + sign + "5 NM");
        ScriptedPrompts prompts;
        QVERIFY(viewFlightReport(w, prompts));
        QVERIFY(w->preview());
        QVERIFY2(w->preview()->layout().pageText(0).contains("Gate width: +/-0" + sign + "5 NM"),
                 qPrintable(w->preview()->layout().pageText(0)));
        QCOMPARE(w->msngGateHalfWidth, 0.5f);

        w->cboPrint[1]->setFocus();
        QTRY_VERIFY(w->cboPrint[1]->hasFocus());
        QTest::keyClick(w->cboPrint[1], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->cboPrint[1], " +/- 1.5 NM");
        QVERIFY(viewFlightReport(w, prompts));
        QCOMPARE(w->msngGateHalfWidth, 1.5f);
    }

    // Yxberg is on the start list but did not fly: chosen in the list, his
    // detailed report adds up his charge, marked.
    void aCrewWhoDidNotFlyHasHisDetailedReport()
    {
        frmPrintResNavigation* w = flightWindow(0);
        chooseEntry(w->cboPrint[2], "Yxberg Yngve (not flown)");
        QCOMPARE(w->cboPrint[2]->currentData().toInt(), 2);
        ScriptedPrompts prompts;
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QVERIFY(w->preview());
        QCOMPARE(w->preview()->report().caption, QString("Result Flight Details"));
        const QString page = w->preview()->layout().pageText(0);
        for (const QString& t : {QString("Start No:  2"), QString("Name:  Yxberg Yngve (not flown)"),
                                 QString("Take-off or Passing 'Start Gate' Penalties"),
                                 QString("Total Flight Timing Penalties"), QString("Total Penalties")})
            QVERIFY2(page.contains(t), qPrintable(t + "\n" + page));
    }

    // The crew shown on the Planning tab is the one the Flight tab shows, and
    // back: the crew chosen stays chosen where the other kind lists him; a
    // crew the other kind does not list gives way to its first.
    void theCrewChosenStaysWhenTheKindChanges()
    {
        for (int c : {1, 4}) {
            fx->addPlanningAnswer(1, c, 1, 90, QTime(0, 15, 0));
            fx->addPlanningAnswer(1, c, 2, 90, QTime(0, 15, 0));
        }
        frmPrintResNavigation* w = frmPrintResNavigation::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(items(w->cboPrint[2]), (QStringList{"Berg Anna=1", "Zeller Zoe=4"}));
        QCOMPARE(w->cboPrint[2]->currentText(), QString("Berg Anna"));
        clickTab(w->tabPrint[0], 1);
        QCOMPARE(items(w->cboPrint[2]),
                 (QStringList{"Adler Bo=3", "Berg Anna=1", "Yxberg Yngve (not flown)=2", "Zeller Zoe=4"}));
        QCOMPARE(w->cboPrint[2]->currentText(), QString("Berg Anna"));
        chooseEntry(w->cboPrint[2], "Zeller Zoe");
        clickTab(w->tabPrint[0], 0);
        QCOMPARE(w->cboPrint[2]->currentText(), QString("Zeller Zoe"));
        clickTab(w->tabPrint[0], 1);
        chooseEntry(w->cboPrint[2], "Adler Bo");
        clickTab(w->tabPrint[0], 0);
        QCOMPARE(w->cboPrint[2]->currentText(), QString("Berg Anna"));
    }

    void handOverChoosesTheCompetitorByNumber()
    {
        // A namesake of Berg Anna with another start number and the same flight.
        sc->addPilot(5, "Anna", "Berg", 5);
        sc->writeGateTrack(5);
        frmPrintResNavigation* w = nullptr;
        {
            ScriptedPrompts prompts;
            prompts.expectBox("No planing records in database").title("Missing Data");
            w = frmPrintResNavigation::ShowCompetitorReport(frmPrintResNavigation::Flight, 1, 5, false);
            QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        }
        QVERIFY(w->isVisible());
        QCOMPARE(w->kind(), 2);
        QCOMPARE(w->scope(), 1);
        QCOMPARE(w->cboPrint[2]->currentData().toInt(), 5);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(w->preview());
        QCOMPARE(w->preview()->report().caption, QString("Result Flight Details"));
        QString page = w->preview()->layout().pageText(0);
        QVERIFY2(page.contains("Start No:  5"), qPrintable(page));
        QVERIFY(page.contains("Detailed flight penalties, Route Lake, North, test 1"));
        QVERIFY(page.contains("Name:  Berg Anna"));
        QVERIFY(page.contains("127"));
        // The window has no target rows in its detailed report.
        QVERIFY(!page.contains("Observations Waypoint Target Penalties"));

        // A competitor without an item (neither on the start list nor with
        // a track): none chosen, and no one else's report.
        ReportPreview* before = w->preview();
        frmPrintResNavigation::ShowCompetitorReport(frmPrintResNavigation::Flight, 1, 9, false);
        QCOMPARE(w->cboPrint[2]->currentIndex(), -1);
        ScriptedPrompts prompts;
        prompts.expectBox("Competitor must be selected.").title("Missing Data").style(vbExclamation);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(w->preview(), before);
        // A test without an item keeps the test chosen.
        frmPrintResNavigation::ShowCompetitorReport(frmPrintResNavigation::Flight, 9, 1, false);
        QCOMPARE(w->cboPrint[0]->currentData().toInt(), 1);
        QCOMPARE(w->cboPrint[2]->currentIndex(), -1);
        // The planning window's hand-over: the strips locked until a list is chosen.
        frmPrintResNavigation::ShowCompetitorReport(frmPrintResNavigation::Flight, 1, 1, true);
        QVERIFY(!w->tabPrint[0]->isEnabled() && !w->tabPrint[1]->isEnabled());
        QCOMPARE(w->cboPrint[2]->currentData().toInt(), 1);
    }

    void handOverToTestsWithDifferentLegCounts()
    {
        // Test 2 flies a route of one leg (start and finish point).
        fx->addRouteRow(2, "Short", 250000, {{"RouteDist", 30.0}});
        fx->addWaypoint(2, 1, "SP", 0, 0);
        fx->addWaypoint(2, 9, "FP", 0, -0.5, {{"LegDist", 30.0}, {"LegTT", 90.0}});
        fx->addNavTest(2, 2, QDate(2023, 6, 11));
        fx->addStartListEntry(2, 1, 1, QTime(10, 0), QTime(10, 40));
        sc->writeGateTrack(1, 2);
        frmPrintResNavigation* w = nullptr;
        {
            ScriptedPrompts prompts;
            prompts.expectBox("No planing records in database").title("Missing Data");
            w = frmPrintResNavigation::ShowCompetitorReport(frmPrintResNavigation::Flight, 2, 1, false);
        }
        QCOMPARE(w->cboPrint[0]->currentText(), QString("Route Short, test 2"));
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(w->preview());
        QString page = w->preview()->layout().pageText(0);
        QVERIFY2(page.contains("Route Short") && page.contains("Finish point"), qPrintable(page));
        QVERIFY(!page.contains("Turn point 1"));

        frmPrintResNavigation::ShowCompetitorReport(frmPrintResNavigation::Flight, 1, 1, false);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        page = w->preview()->layout().pageText(0);
        QVERIFY2(page.contains("Route Lake, North") && page.contains("Turn point 1") && page.contains("127"),
                 qPrintable(page));
    }

    void planningSheetAndListThroughViewReport()
    {
        frmPrintResNavigation* w = resultsWindow();
        QCOMPARE(items(w->cboPrint[2]), (QStringList{"Adams Anna=1", "Berg Bo=2", "Carlsson Carl=3"}));
        QVERIFY(w->cmdPrint[0]->isEnabled() && !w->cmdPrint[1]->isEnabled());
        chooseEntry(w->cboPrint[2], "Carlsson Carl");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(w->preview());
        QString page = w->preview()->layout().pageText(0);
        for (const char* t : {"Result competitors flight planning, Route Alpha, test 1", "Competitor:    Carl Carlsson",
                              "Total penalty flight planning:", "300"})
            QVERIFY2(page.contains(t), qPrintable(QString(t) + "\n" + page));
        QCOMPARE(w->mintCompNr, int16_t(3));
        QVERIFY(w->cmdPrint[0]->isEnabled() && w->tabPrint[0]->isEnabled());

        // All listed, ranked; "Preliminary" ticked.
        clickTab(w->tabPrint[1], 1);
        QCOMPARE(w->caption(), QString("Print planning, all competitors listed."));
        QTest::mouseClick(w->chkPrint[2], Qt::LeftButton);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        page = w->preview()->layout().pageText(0);
        QVERIFY2(page.contains("Preliminary and subject to protest"), qPrintable(page));
        QVERIFY2(inOrder(page, {"Berg Bo", "Adams Anna", "93", "Carlsson Carl", "300"}), qPrintable(page));

        // A test without the planning wind ends the sheet through its handler.
        clickTab(w->tabPrint[1], 0);
        fx->db().execute("UPDATE NavTest SET CalcWindDir = NULL");
        ReportPreview* before = w->preview();
        ScriptedPrompts prompts;
        prompts.expectBox("Wind speed and wind direction \nmust be set for all competitors!").style(vbExclamation);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(w->preview(), before);
        QVERIFY(w->cmdPrint[0]->isEnabled());
    }

    void planningHandOverPrintsTheSheet()
    {
        resultsWindow()->unloadForm();
        // The planning window's Print: the sheet of its competitor, ready to print.
        frmPrintResNavigation* w = frmPrintResNavigation::ShowCompetitorReport(frmPrintResNavigation::Planning, 1, 2, true);
        QVERIFY(w->isVisible());
        QCOMPARE(w->kind(), 1);
        QCOMPARE(w->scope(), 1);
        QCOMPARE(w->cboPrint[2]->currentText(), QString("Berg Bo"));
        QVERIFY(w->cmdPrint[1]->isEnabled() && !w->tabPrint[0]->isEnabled() && !w->tabPrint[1]->isEnabled());
        ScriptedPrompts prompts;
        // A cancelled printer dialog prints nothing and says nothing.
        prompts.expectPrinterCancel();
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        const QString pdf = fx->folder() + "/sheet.pdf";
        prompts.expectPrinter().toFile(pdf);
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        const QString text = pdfText(pdf);
        QVERIFY2(text.simplified().contains("Competitor: Bo Berg")
                     && text.simplified().contains("Total penalty flight planning:"),
                 qPrintable(text));
        QVERIFY(!w->preview());
    }

    void navigationOfOneTestWithItsTeams()
    {
        frmPrintResNavigation* w = navigationWindow();
        QVERIFY(w->cmdPrint[0]->isEnabled());
        QTest::mouseClick(w->chkPrint[0], Qt::LeftButton); // targets
        QTest::mouseClick(w->chkPrint[2], Qt::LeftButton); // preliminary
        QTest::mouseClick(w->chkPrint[1], Qt::LeftButton); // team report, size 3 offered
        QTRY_VERIFY(w->cboPrint[3]->hasFocus());
        QTest::keyClick(w->cboPrint[3], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->cboPrint[3], "2");
        ScriptedPrompts prompts;
        expectTimingBoxes(prompts, 3);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QList<ReportPreview*> shown = previews();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0]->report().caption, QString("Result of Navigation Test"));
        const QString list = shown[0]->layout().pageText(0);
        for (const QString& t : {QString("Results Cup"), QString("Preliminary and subject to protest"),
                                 QString("Navigation results, Route  Alpha"), "Gate width: +/-" + orvane::testsupport::localDecimal("0.5") + " NM",
                                 QString("150")})
            QVERIFY2(list.contains(t), qPrintable(t + "\n" + list));
        QVERIFY2(inOrder(list, {"Berg Bo", "500", "Carlsson Carl", "950", "Adams Anna", "1023"}), qPrintable(list));
        const QString teams = shown[1]->layout().pageText(0);
        QVERIFY2(teams.contains("Navigation Team Results") && teams.contains("SWE/1"), qPrintable(teams));
        // The best two of SWE/1: B 500 and C 950.
        QVERIFY2(inOrder(teams, {"Berg Bo", "Carlsson Carl", "1450"}), qPrintable(teams));
        QVERIFY(!teams.contains("Adams Anna"));
        QCOMPARE(w->pgrPrint->value(), 0);
        QVERIFY(w->cmdPrint[0]->isEnabled() && w->tabPrint[0]->isEnabled());

        // Without targets and without C's planning answers: his "?" counts 0,
        // and the team of three says once that a planning result is missing.
        fx->db().execute("DELETE FROM GroundRes WHERE CompNr = 3");
        // Unticking the targets unticks the team report too; ticked again it offers 3.
        QTest::mouseClick(w->chkPrint[0], Qt::LeftButton);
        QVERIFY(!w->chkPrint[0]->isChecked() && !w->chkPrint[1]->isChecked());
        QTest::mouseClick(w->chkPrint[1], Qt::LeftButton);
        QCOMPARE(w->cboPrint[3]->currentText(), QString("3"));
        expectTimingBoxes(prompts, 3);
        prompts.expectBox("Planning result is missing for at least one competitot").style(vbInformation);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        shown = previews();
        QCOMPARE(shown.size(), 4);
        const QString second = shown[2]->layout().pageText(0);
        QVERIFY2(inOrder(second, {"Berg Bo", "500", "Carlsson Carl", "?", "600", "Adams Anna", "793"}),
                 qPrintable(second));
        QVERIFY2(shown[3]->layout().pageText(0).contains("1893"), qPrintable(shown[3]->layout().pageText(0)));

        // A team size no country reaches: the no-team box, no team report.
        w->cboPrint[3]->setFocus();
        QTest::keyClick(w->cboPrint[3], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->cboPrint[3], "4");
        expectTimingBoxes(prompts, 3);
        prompts.expectBox("There is no teem with 4 competitors.\nThe request for a team report will be aborted.")
            .title("Orvane Navigation team report.")
            .style(vbExclamation);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(previews().size(), 5);
    }

    void aStoppedListLeavesNoTeamReport()
    {
        frmPrintResNavigation* w = navigationWindow();
        QTest::mouseClick(w->chkPrint[1], Qt::LeftButton);
        // One start-list row without wind stops the list before anything is scored.
        fx->db().execute("UPDATE \"Order\" SET WindSpeed = NULL WHERE CompNr = 2");
        ScriptedPrompts prompts;
        prompts.expectBox("Wind speed and wind direction \nis missing for at least one competitor!")
            .style(vbExclamation);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QVERIFY(previews().isEmpty());

        // A list that completes once does not lend its rows to a later stopped click.
        fx->db().execute("UPDATE \"Order\" SET WindSpeed = 20");
        expectTimingBoxes(prompts, 3);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(previews().size(), 2);
        fx->db().execute("UPDATE \"Order\" SET WindDir = NULL WHERE CompNr = 1");
        prompts.expectBox("Wind speed and wind direction \nis missing for at least one competitor!");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(previews().size(), 2);

        // A gate width without its number ends the list through its handler.
        fx->db().execute("UPDATE \"Order\" SET WindDir = 360");
        w->cboPrint[1]->setFocus();
        QTest::keyClick(w->cboPrint[1], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->cboPrint[1], " +/- x NM");
        prompts.expectBox("13  Type mismatch").title("frmPrintResNavigation/Report_Navigation");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(previews().size(), 2);
        QVERIFY(w->cmdPrint[0]->isEnabled());
    }

    // With three tests the window opens on a list of one test: the boxes it
    // shows for that list are what View Report gives, and a second test
    // chosen takes them away.
    void theBoxesShownTakeEffect()
    {
        frmPrintResNavigation* w = navigationWindow(3);
        QCOMPARE(w->cboPrint[0]->currentData().toInt(), 1);
        QCOMPARE(w->cboPrint[5]->currentText(), QString());
        QVERIFY(shown(w->chkPrint[0]) && shown(w->chkPrint[1]));
        chooseEntry(w->cboPrint[5], "Route Alpha, test 3");
        QVERIFY(!shown(w->chkPrint[0]) && !shown(w->chkPrint[1]));
        chooseEntry(w->cboPrint[5], "");
        QVERIFY(shown(w->chkPrint[0]) && shown(w->chkPrint[1]));
        QTest::mouseClick(w->chkPrint[0], Qt::LeftButton); // targets
        QTest::mouseClick(w->chkPrint[1], Qt::LeftButton); // team report of 3
        ScriptedPrompts prompts;
        expectTimingBoxes(prompts, 3);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        const QList<ReportPreview*> lists = previews();
        QCOMPARE(lists.size(), 2);
        const QString list = lists[0]->layout().pageText(0);
        QVERIFY2(list.contains("Navigation results, Route  Alpha, test 1") && list.contains("Special Observations"),
                 qPrintable(list));
        QVERIFY2(lists[1]->layout().pageText(0).contains("Navigation Team Results"),
                 qPrintable(lists[1]->layout().pageText(0)));
    }

    void navigationOfTwoAndThreeTests()
    {
        frmPrintResNavigation* w = navigationWindow(3);
        QTest::mouseClick(w->chkPrint[1], Qt::LeftButton); // no team report follows these lists
        // Test 1 and a second route.
        QCOMPARE(w->cboPrint[0]->currentData().toInt(), 1);
        chooseEntry(w->cboPrint[5], "Route Alpha, test 2");
        QCOMPARE(w->cboPrint[5]->currentData().toInt(), 2);
        ScriptedPrompts prompts;
        expectTimingBoxes(prompts, 6);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(previews().size(), 1);
        QString page = previews()[0]->layout().pageText(0);
        // Each test: planning, timing 500 and the other observations.
        QVERIFY2(page.contains("Navigation results") && page.contains("Gate width: +/-" + orvane::testsupport::localDecimal("0.5") + " NM"), qPrintable(page));
        QVERIFY2(inOrder(page, {"Berg Bo", "1000", "Adams Anna", "1586", "Carlsson Carl", "1800"}),
                 qPrintable(page));

        // "All three nav.": the three tests in the list's order.
        chooseEntry(w->cboPrint[0], "All three nav.");
        expectTimingBoxes(prompts, 9);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(previews().size(), 2);
        page = previews()[1]->layout().pageText(0);
        QVERIFY2(inOrder(page, {"Berg Bo", "1500", "Adams Anna", "2379", "Carlsson Carl", "2700"}),
                 qPrintable(page));

        // A competitor on test 3 alone stops the list in test 3.
        fx->db().execute("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr, WindDir, WindSpeed) "
                         "VALUES (3, 4, 9, 360, 20)");
        expectTimingBoxes(prompts, 6);
        prompts.expectBox("There are more competitors in navigation Alpha, test 3 than in other navigations.\r\n"
                          "Check the In competition box in Competitors window")
            .title("Number of competitors mismatch");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(previews().size(), 2);
    }
};

QTEST_MAIN(TestFrmPrintResNavigation)
#include "test_frmPrintResNavigation.moc"
