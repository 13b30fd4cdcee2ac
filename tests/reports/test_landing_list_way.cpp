// A crew who joined on day 2 and the landing list made on day 1: the
// Landings window names him and sends the user to Judging Forms Landing;
// its Update, as the box says, puts him on the list, and Landings opened
// again holds every crew without a word. Without a stored list, opening the
// landing forms writes nothing to the file.
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TreeWindowClicks.h"
#include "support/WindowTestScope.h"

#include "database/Globals.h"
#include "judging/frmLandingsNew.h"
#include "reports/frmPrintJudgingLanding.h"
#include "reports/frmPrintJudgingVideo.h"
#include "shell/MainOrvane.h"
#include "ui/KeyToolBar.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

class TestLandingListWay : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<MainOrvane> main;

    bool runMenu(const char* name)
    {
        QAction* item = main->action(QLatin1String(name));
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        return true;
    }
    // Landings opened from the menu and its tree opened with the mouse and
    // the keyboard, as a user looks for a crew.
    frmLandingsNew* openLandings()
    {
        if (!runMenu("mnuDataLandingsNew"))
            return nullptr;
        auto* w = frmLandingsNew::loaded();
        if (!w || !QTest::qWaitForWindowActive(main.get()))
            return nullptr;
        QTest::qWait(30);
        QTreeWidget* tree = w->trwLanding;
        clickNode(tree, tree->topLevelItem(0));
        QTest::keyClick(tree, Qt::Key_Right);
        return w;
    }
    QList<int> landingList() const
    {
        QList<int> out;
        Statement st(fx->db(), "SELECT CompNr FROM \"Order\" WHERE NavTestNr = -1 ORDER BY StartNr");
        while (st.step())
            out << int(st.columnInt64(0));
        return out;
    }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(WindowTestScope::NoArea);
        fx = std::make_unique<CompetitionFixture>(false);
        fx->addCompetition(QStringLiteral("Test Cup"), 9);
        fx->addCompetitor(12, "Xavier", "Berg");
        fx->addCompetitor(1234, "Bo", "Ek");
        fx->addCompetitor(4, "Dag", "Dahl");
        fx->addRoute(1);
        fx->addNavTest(1, 1, QDate(2024, 6, 1));
        fx->addStartListEntry(1, 12, 1, QTime(10, 0));
        fx->addStartListEntry(1, 1234, 2, QTime(10, 2));
        // The landing list of day 1, from test 1's start list.
        fx->db().execute("INSERT INTO NavTest (NavTestNr) VALUES (-1)");
        fx->db().execute("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr) VALUES (-1, 12, 1), (-1, 1234, 2)");
        // Day 2 on the same route: Dahl joins.
        fx->addNavTest(2, 1, QDate(2024, 6, 2));
        fx->addStartListEntry(2, 1234, 1, QTime(10, 0));
        fx->addStartListEntry(2, 4, 2, QTime(10, 2));
        fx->addStartListEntry(2, 12, 3, QTime(10, 4));
        gstrUserFolder = fx->folder();
        main = std::make_unique<MainOrvane>();
        main->show();
        QVERIFY(main->OpenCompetition(fx->path(), false, false, false, QStringLiteral("test")));
    }

    void cleanup()
    {
        main->close();
        main.reset();
        fx.reset();
        scope.reset();
    }

    void theBoxsWayPutsALatecomerOnTheList()
    {
        ScriptedPrompts prompts;
        prompts.expectBox("Not on the landing list:\n4 Dahl Dag\n\nGo to Judging Forms Landing and click on "
                          "'Update'.")
            .containing()
            .title("Wrong number of competitors");
        frmLandingsNew* landings = openLandings();
        QVERIFY(landings);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // The box opened the landing list's window.
        auto* list = frmPrintJudgingLanding::loaded();
        QVERIFY(list);
        QCOMPARE(list->cboPrint[0]->currentText(), QString("Landing order"));
        QTest::mouseClick(list->cmdPrint[3], Qt::LeftButton); // Update: asks nothing, only Dahl is added
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(landingList(), QList<int>({12, 1234, 4}));
        QCOMPARE(list->lstPrint->count(), 3);

        // "Then you have to restart this window": no box, every crew.
        clickToolKey(landings->tbrLanding, "Close");
        QTRY_VERIFY(!frmLandingsNew::loaded());
        landings = openLandings();
        QVERIFY(landings);
        QCOMPARE(landings->trwLanding->topLevelItem(0)->childCount(), 3);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    // No landing list stored yet, Dahl's landing entered on day 2: opening
    // Judging Forms > Landings, Data Entry > Landings and the video form
    // writes nothing to the file (its bytes stay the same); the landing
    // window shows the list Update would store, Landings every crew in that
    // order without a box, and the list is stored only by Update.
    void openingTheLandingFormsStoresNothing()
    {
        fx->db().execute("DELETE FROM \"Order\" WHERE NavTestNr = -1");
        fx->db().execute("DELETE FROM NavTest WHERE NavTestNr = -1");
        fx->addLanding(4, 1, 3, 12);
        auto fileBytes = [this] {
            QFile f(fx->path());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = fileBytes();
        QVERIFY(!before.isEmpty());

        ScriptedPrompts none;
        QVERIFY(runMenu("mnuPrintJudgingFormsLandings"));
        auto* list = frmPrintJudgingLanding::loaded();
        QVERIFY(list);
        QCOMPARE(list->cboPrint[0]->currentText(), QString("Landing order"));
        QCOMPARE(list->lstPrint->count(), 3);
        QCOMPARE(list->lstPrint->item(2)->data(Qt::UserRole).toInt(), 4);
        QVERIFY(list->lblNotStored->isVisible());
        frmLandingsNew* landings = openLandings();
        QVERIFY(landings);
        QTreeWidgetItem* root = landings->trwLanding->topLevelItem(0);
        QCOMPARE(root->childCount(), 3);
        QTreeWidgetItem* dahl = nullptr;
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->data(0, Qt::UserRole).toInt() == 4)
                dahl = root->child(i);
        QVERIFY(dahl);
        clickNode(landings->trwLanding, dahl);
        QCOMPARE(landings->compNr(), 4);
        QVERIFY(runMenu("mnuPrintJudgingFormsVideo"));
        QVERIFY(frmPrintJudgingVideo::loaded());
        QVERIFY2(none.done(), qPrintable(none.report()));
        QCOMPARE(landingList(), QList<int>());
        QVERIFY(fileBytes() == before);

        // Update stores it: test 1's crews, then Dahl, asking nothing.
        list->showForm();
        QTest::mouseClick(list->cmdPrint[3], Qt::LeftButton);
        QVERIFY2(none.done(), qPrintable(none.report()));
        QCOMPARE(landingList(), QList<int>({12, 1234, 4}));
        QVERIFY(!list->lblNotStored->isVisible());
        QVERIFY(fileBytes() != before);
    }
};

QTEST_MAIN(TestLandingListWay)
#include "test_landing_list_way.moc"
