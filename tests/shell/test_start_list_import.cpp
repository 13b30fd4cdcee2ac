// The start-list import of a sub competition as a user reaches it: the main
// window's File > Import Data > From Master > Start list, and the
// navigation-test window's question when the sub has no test yet; a missing
// master shows its one box and changes nothing.
#include "support/CompetitionFixture.h"
#include "support/FileTrouble.h"
#include "support/QueryText.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"

#include "database/Globals.h"
#include "exchange/frmImpRouteOrvane.h"
#include "navtests/frmNavTest_Dll.h"
#include "routes/frmRoute.h"
#include "shell/MainOrvane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QDate>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

class TestStartListImport : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> master;
    std::unique_ptr<CompetitionFixture> sub;
    std::unique_ptr<MainOrvane> main;

    // Clicks the menu's title on the menu bar, then each item down to the command.
    // File > Import Data > From Master > Start list, clicked; true once the
    // navigation-test window it ends in is loaded.
    bool importFromMaster()
    {
        choose({"mnuFile", "mnuFileImp", "mnuFileImpSub", "mnuFileImpSubNav"});
        return !QTest::currentTestFailed() && QTest::qWaitFor([] { return frmNavTest_Dll::loaded() != nullptr; });
    }
    void choose(const QStringList& path)
    {
        QMenuBar* bar = main->menuBar();
        QMenu* menu = main->menu(path.first());
        QVERIFY(menu);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(main->action(path.first())).center());
        QTRY_VERIFY(menu->isVisible());
        for (const QString& name : path.mid(1)) {
            QAction* item = main->action(name);
            QVERIFY2(item && item->isVisible() && item->isEnabled(), qPrintable(name));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            if (QMenu* next = item->menu()) {
                QTRY_VERIFY(next->isVisible());
                menu = next;
            }
        }
    }
    // The import from the File menu, then its navigation-test window closed.
    void importAndClose()
    {
        QVERIFY(importFromMaster());
        frmNavTest_Dll::loaded()->unloadForm();
        QTRY_VERIFY(!frmNavTest_Dll::loaded());
    }
    QString subRows(const char* sql) const { return queryText(gcnnDatabase, QString::fromLatin1(sql)); }
    void showMain()
    {
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }
    void openSub()
    {
        QVERIFY(main->OpenCompetition(sub->path(), false, false, false, QStringLiteral("test")));
        QVERIFY(gbolSharedComp && !gbolMaster);
    }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(WindowTestScope::NoArea);
        master = std::make_unique<CompetitionFixture>(false);
        master->addCompetition("Cup", 9, {{"Sub", -1}, {"MasterFile", ""}});
        master->addCompetitor(1, "Anna", "Berg");
        master->addCompetitor(2, "Bo", "Ek");
        master->addRouteRow(1, "R1");
        master->addNavTest(1, 1, QDate(2026, 5, 1), QTime(9, 0),
                           {{"TimeToRoute", 5}, {"TimeToLG", 5}, {"TimeForHomerun", 40}, {"TimeForAircraftReUse", 30},
                            {"TimeDiffStart", 1}, {"TimeDiffGoal", 2}, {"LeapSec", 0}, {"UTCLocalDiff", 2},
                            {"CalcWindDir", 0}, {"CalcWindSpeed", 0}});
        master->addStartListEntry(1, 1, 1, QTime(9, 0), QTime(9, 50));
        master->addStartListEntry(1, 2, 2, QTime(9, 5), QTime(9, 55));
        sub = std::make_unique<CompetitionFixture>(false);
        sub->addCompetition("Cup", 9, {{"Sub", -1}, {"MasterFile", master->path()}});
        sub->addCompetitor(1, "Anna", "Berg");
        sub->addRouteRow(1, "R1");
        main = std::make_unique<MainOrvane>();
        showMain();
    }
    void cleanup()
    {
        main.reset();
        sub.reset();
        master.reset();
        scope.reset();
    }

    void startListCommandImportsAndShowsTheTests()
    {
        sub->addCompetitor(2, "Bo", "Ek");
        openSub();
        ScriptedPrompts prompts;
        prompts.expectBox("2 start-list rows were taken from the master.").title("Sub Competition").icon(vbInformation);
        QVERIFY(importFromMaster());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(subRows("SELECT NavTestNr, RouteNr FROM NavTest WHERE NavTestNr > 0"), QString("1|1|\n"));
        QCOMPARE(subRows("SELECT NavTestNr, CompNr, StartNr FROM \"Order\""), QString("1|1|1|\n1|2|2|\n"));
    }

    // A sub of a championship with two subs takes the rows of its own crews
    // without a question, and says how many it took, how many it had, and
    // that the others belong to crews it does not hold; taken again, it
    // names the same, never advising to take the other sub's crews.
    void theOtherSubsCrewsAreNamedWithoutAQuestion()
    {
        for (int c : {21, 22})
            master->addCompetitor(c, QString("F%1").arg(c), "S");
        master->addStartListEntry(1, 21, 3, QTime(9, 10), QTime(10, 0));
        master->addStartListEntry(1, 22, 4, QTime(9, 15), QTime(10, 5));
        sub->addCompetitor(2, "Bo", "Ek");
        openSub();
        ScriptedPrompts prompts;
        prompts.expectBox("2 start-list rows were taken from the master. The other 2 rows belong to crews this "
                          "competition does not hold (21, 22).")
            .title("Sub Competition")
            .icon(vbInformation);
        importAndClose();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(subRows("SELECT NavTestNr, CompNr FROM \"Order\" ORDER BY CompNr"), QString("1|1|\n1|2|\n"));
        prompts.expectBox("No start-list row was taken from the master. This competition had 2 rows of its crews "
                          "already. The other 2 rows belong to crews this competition does not hold (21, 22).")
            .title("Sub Competition")
            .icon(vbExclamation);
        importAndClose();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(subRows("SELECT count(*) FROM \"Order\""), QString("2|\n"));
    }

    // A sub holding none of the crews of the master's start list is asked
    // first, naming them: No takes nothing, and the navigation-test window
    // that opens asks no second question; Cancel of its new test leaves
    // empty boxes. Yes takes the test without rows and says why.
    void aSubWithoutTheMastersCrewsIsAskedOnce()
    {
        sub->db().execute("DELETE FROM Competitor");
        sub->addCompetitor(3, "Cai", "Lu");
        openSub();
        const QString question = "The start list of the master holds competitors this competition does not have: 1, 2.\n";
        ScriptedPrompts prompts;
        prompts.expectBox(question, vbNo).containing().title("Sub Competition").style(vbYesNo | vbExclamation | vbDefaultButton2);
        QVERIFY(importFromMaster());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(subRows("SELECT count(*) FROM NavTest WHERE NavTestNr > 0"), QString("0|\n"));
        frmNavTest_Dll* w = frmNavTest_Dll::loaded();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->statusLabel()->text(), QString("New NavTest"));
        clickKey(w, "Cancel");
        QCOMPARE(w->statusLabel()->text(), QString("No Records in Table"));
        for (QLineEdit* box : {w->txtNavTest[0], w->mskDate[0], w->mskDate[1]})
            QVERIFY2(!box->text().contains(QRegularExpression("[0-9]")), qPrintable(box->objectName() + ": " + box->text()));
        w->unloadForm();
        QTRY_VERIFY(!frmNavTest_Dll::loaded());

        prompts.expectBox(question, vbYes).containing().title("Sub Competition");
        prompts.expectBox("No start-list row was taken from the master: its rows are of competitors 1, 2, who are not in "
                          "this competition. If they fly here, take them from the master first (File > Import Data > "
                          "From Master > Competitors), then the start list again.")
            .title("Sub Competition");
        QVERIFY(importFromMaster());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(subRows("SELECT count(*) FROM NavTest WHERE NavTestNr > 0"), QString("1|\n"));
        frmNavTest_Dll::loaded()->unloadForm();
    }

    // A navigation-test window left open with no test shows the test and
    // its rows a later start-list import takes.
    void anOpenNavigationTestWindowShowsWhatALaterImportTook()
    {
        sub->addCompetitor(2, "Bo", "Ek");
        openSub();
        ScriptedPrompts prompts;
        prompts.expectBox("Du you want to import Start list from Master", vbNo).title("Sub Competition");
        choose({"mnuData", "mnuDataNavTest"});
        QTRY_VERIFY(frmNavTest_Dll::loaded());
        frmNavTest_Dll* w = frmNavTest_Dll::loaded();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        clickKey(w, "Cancel");
        QCOMPARE(w->statusLabel()->text(), QString("No Records in Table"));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        prompts.expectBox("2 start-list rows were taken from the master.").title("Sub Competition");
        QVERIFY(importFromMaster());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(frmNavTest_Dll::loaded(), w);
        QCOMPARE(w->statusLabel()->text(), QString("Record: 1"));
        QCOMPARE(w->txtNavTest[0]->text(), QString("1"));
        QCOMPARE(w->flxOrder->rowCount(), 2);
        w->unloadForm();
    }

    // A start list that would leave out a competitor the sub lacks is
    // taken for the crews it holds, and says who was left out; once he is
    // registered a second run takes his row, and a run that takes no row
    // says why.
    void competitorsTheSubLacksAreNamedBeforeWriting()
    {
        openSub();
        {
            ScriptedPrompts prompts;
            prompts.expectBox("1 start-list row was taken from the master. The other row belongs to a crew this "
                              "competition does not hold (2).")
                .title("Sub Competition");
            importAndClose();
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(subRows("SELECT NavTestNr, CompNr FROM \"Order\""), QString("1|1|\n"));
        }
        sub->addCompetitor(2, "Bo", "Ek");
        {
            ScriptedPrompts prompts;
            prompts.expectBox("1 start-list row was taken from the master. This competition had 1 row of its crews "
                              "already.")
                .title("Sub Competition");
            importAndClose();
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(subRows("SELECT NavTestNr, CompNr FROM \"Order\" ORDER BY CompNr"), QString("1|1|\n1|2|\n"));
            QCOMPARE(subRows("SELECT count(*) FROM NavTest WHERE NavTestNr > 0"), QString("1|\n"));
        }
        {
            ScriptedPrompts prompts;
            prompts.expectBox("No start-list row was taken from the master: this competition holds its start list "
                              "already.")
                .title("Sub Competition");
            importAndClose();
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        }
    }

    void questionOfTheNavigationTestWindowRunsTheImport()
    {
        openSub();
        ScriptedPrompts prompts;
        prompts.expectBox("Du you want to import Start list from Master", vbYes).title("Sub Competition");
        prompts.expectBox("1 start-list row was taken from the master. The other row belongs to a crew this "
                          "competition does not hold (2).")
            .title("Sub Competition");
        choose({"mnuData", "mnuDataNavTest"});
        QTRY_VERIFY(frmNavTest_Dll::loaded());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(subRows("SELECT NavTestNr FROM NavTest WHERE NavTestNr > 0"), QString("1|\n"));
        QCOMPARE(frmNavTest_Dll::loaded()->statusLabel()->text(), QString("Record: 1"));
    }

    // File > Import Data > From Master > Route opens the import alone; the
    // route window opens after the import and shows what its load shows.
    void routeCommandOpensTheImportWithoutTheRouteWindow()
    {
        master->addRouteRow(2, "R2");
        master->addWaypoint(2, 1, "SP", 59, -18);
        master->addWaypoint(2, 2, "TP1", 59.1, -18, {{"LegTT", 0.0}, {"LegDist", 6.0}});
        master->addSecretCp(2, 1, 1, 59.05, -18, 3.0, 20.0);
        openSub();
        ScriptedPrompts prompts;
        choose({"mnuFile", "mnuFileImp", "mnuFileImpSub", "mnuFileImpSubRoute"});
        QTRY_VERIFY(frmImpRouteOrvane::loaded());
        frmImpRouteOrvane* w = frmImpRouteOrvane::loaded();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(!frmRoute::loaded());
        QCOMPARE(w->caption(), QString("Import Route from Master"));
        prompts.expectOpenFile(master->path());
        QTest::mouseClick(w->cmdImpRouteOrvane[0], Qt::LeftButton);
        chooseEntry(w->cboImpRouteOrvane, "R2");
        QTest::mouseClick(w->chkImpRouteOrvane[0], Qt::LeftButton, {},
                          QPoint(w->chkImpRouteOrvane[0]->height() / 2, w->chkImpRouteOrvane[0]->height() / 2));
        prompts.expectBox("The master's route 2 \"R2\" was copied into this competition.")
            .title("Import Route from Master")
            .icon(vbInformation);
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(subRows("SELECT count(*) FROM Waypoint WHERE RouteNr = 2"), QString("2|\n"));
        QCOMPARE(subRows("SELECT count(*) FROM SecretCp WHERE RouteNr = 2"), QString("1|\n"));
        QVERIFY(frmRoute::loaded() && frmRoute::loaded()->isVisible());
        // The import window, where the user works, stays in front.
        QMdiArea* area = w->parentWidget() ? qobject_cast<QMdiSubWindow*>(w->parentWidget())->mdiArea() : nullptr;
        QVERIFY(area);
        QCOMPARE(area->activeSubWindow(), w->parentWidget());
        QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), w->parentWidget());

        // The start-list import opens the navigation-test window in front of both.
        prompts.expectBox("taken from the master").containing().title("Sub Competition");
        QVERIFY(importFromMaster());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        frmNavTest_Dll* nav = frmNavTest_Dll::loaded();
        QVERIFY(QTest::qWaitForWindowExposed(nav));
        QCOMPARE(area->activeSubWindow(), nav->parentWidget());
        QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), nav->parentWidget());
        nav->unloadForm();
        frmRoute::loaded()->unloadForm();
    }

    // The master moves every take-off five minutes later and gives one crew
    // a wind after the sub took its start list: the next import brings the
    // sub's rows up to date and says so; the crew's results stay.
    void aChangedTakeOffTimeReachesTheSub()
    {
        sub->addCompetitor(2, "Bo", "Ek");
        openSub();
        ScriptedPrompts prompts;
        prompts.expectBox("2 start-list rows were taken from the master.").title("Sub Competition");
        importAndClose();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        sub->addLanding(1, 1, 2);
        master->db().execute("DELETE FROM \"Order\"");
        master->addStartListEntry(1, 1, 1, QTime(9, 5), QTime(9, 55), 270, 15);
        master->addStartListEntry(1, 2, 2, QTime(9, 10), QTime(10, 0));
        prompts.expectBox("No new start-list row was taken from the master. 2 rows of its crews were updated from the "
                          "master (take-off times, wind or other values differed); their results are kept.")
            .title("Sub Competition")
            .icon(vbInformation);
        importAndClose();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        const char* rows = "SELECT NavTestNr, CompNr, StartNr, WindDir, WindSpeed, ToTime, FPTime FROM \"Order\" ORDER BY 1, 2";
        QCOMPARE(subRows(rows), queryText(master->db(), QString::fromLatin1(rows)));
        QCOMPARE(subRows("SELECT count(*) FROM Landing WHERE CompNr = 1"), QString("1|\n"));
    }

    // A master whose start-list table is gone is named as damaged; a row the
    // sub refuses names the master.
    void aMasterThatIsNotWholeIsNamed()
    {
        master->db().execute("PRAGMA foreign_keys = OFF");
        master->db().execute("DROP TABLE \"Order\"");
        openSub();
        ScriptedPrompts prompts;
        prompts.expectBox(QString("The file %1 is damaged and cannot be opened; restore it from a backup.")
                              .arg(master->path()))
            .title("Sub Competition")
            .icon(vbExclamation);
        // The window that opens after it asks no second question.
        QVERIFY(importFromMaster());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(subRows("SELECT count(*) FROM NavTest WHERE NavTestNr > 0"), QString("0|\n"));
        frmNavTest_Dll::loaded()->unloadForm();
    }

    void aRefusedRowNamesTheMaster()
    {
        // The sub holds a test 1 of another route: the master's test 1 is refused.
        sub->addRouteRow(2, "R2");
        sub->addNavTest(1, 2, QDate(2026, 5, 1), QTime(9, 0));
        openSub();
        ScriptedPrompts prompts;
        prompts.expectBox(QString("A row of the file %1 cannot be stored: ").arg(master->path()))
            .containing()
            .title("Sub Competition");
        QVERIFY(importFromMaster());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(subRows("SELECT count(*) FROM \"Order\""), QString("0|\n"));
        frmNavTest_Dll::loaded()->unloadForm();
    }

    // A master with three values no window of the sub would take (a first
    // take-off time that is no time, a planning wind the met window refuses,
    // a runway that is none) refuses the import through the File menu in
    // one box that names each with its value, the master and the row, in
    // words (no number, no code name, no order to set what cannot be set
    // here); the sub holds nothing of it.
    void everyValueOfTheMasterNoWindowTakesIsNamedAtOnce()
    {
        sub->addCompetitor(2, "Bo", "Ek");
        openSub();
        master->db().execute("UPDATE NavTest SET CalcWindDir = 400, FirstToT = -1e9");
        master->db().execute("UPDATE \"Order\" SET LandingRw = 99 WHERE CompNr = 2");
        ScriptedPrompts prompts;
        prompts
            .expectBox(QString("The master %1 holds values this competition does not take, so nothing was taken:\n"
                               "NavTest row of test 1, route 1 is refused: First Takeoff Time -1000000000 (no time of day "
                               "and no date of the years from 1900 to 100 years ahead); wind from 400%2 (Wind "
                               "Direction between 5 and 360 degrees)\n"
                               "Order row of test 1, competitor 2 is refused: landing runway 99 (Runway No. must be "
                               "between 01 and 36)\n"
                               "Correct them in the master, then take the start list again.")
                           .arg(master->path(), QString(QChar(176))))
            .title("Sub Competition")
            .icon(vbExclamation);
        QVERIFY(importFromMaster());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(subRows("SELECT count(*) FROM NavTest WHERE NavTestNr > 0"), QString("0|\n"));
        QCOMPARE(subRows("SELECT count(*) FROM \"Order\""), QString("0|\n"));
        frmNavTest_Dll::loaded()->unloadForm();
        QTRY_VERIFY(!frmNavTest_Dll::loaded());
    }

    // A master locked by another program: one box in words naming the file
    // and the reason; nothing is taken.
    void aLockedMasterIsNamedInWords()
    {
        openSub();
        {
            LockedElsewhere busy(master->path());
            QVERIFY(busy.ok());
            ScriptedPrompts prompts;
            prompts
                .expectBox(QString("The file %1 cannot be read now: another user or program holds it locked.")
                               .arg(master->path()))
                .title("Sub Competition")
                .icon(vbExclamation);
            QVERIFY(importFromMaster());
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        }
        QCOMPARE(subRows("SELECT count(*) FROM NavTest WHERE NavTestNr > 0"), QString("0|\n"));
        frmNavTest_Dll::loaded()->unloadForm();
    }

    void missingMasterShowsOneBoxAndChangesNothing()
    {
        QFile::remove(master->path());
        openSub();
        ScriptedPrompts prompts;
        prompts.expectBox(master->path()).containing().title("Sub Competition");
        // The window then starts a new test without asking again.
        QVERIFY(importFromMaster());
        QCOMPARE(frmNavTest_Dll::loaded()->statusLabel()->text(), QString("New NavTest"));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(subRows("SELECT count(*) FROM NavTest WHERE NavTestNr > 0"), QString("0|\n"));
        frmNavTest_Dll::loaded()->unloadForm();
    }
};

QTEST_MAIN(TestStartListImport)
#include "test_start_list_import.moc"
