// The route import from another competition file as a user reaches it:
// from the route window's Import menu (a chosen file's route replaces the
// shown route's content; a file that does not open leaves the window not
// connected), and in a sub competition from the route window's "AddNew"
// (the master's route is added with its number).
#include "exchange/frmImpRouteOrvane.h"
#include "database/Globals.h"
#include "routes/frmRoute.h"
#include "ui/WindowGlobals.h"
#include "support/CompetitionFixture.h"
#include "support/FileTrouble.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

class TestFrmImpRouteOrvane : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<CompetitionFixture> other;

    QString cell(const char* sql) { return fx->db().scalar(QString::fromLatin1(sql)).toString(); }
    frmRoute* openRoutes()
    {
        frmRoute* w = frmRoute::open();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("route window not exposed");
        return w;
    }
    void tick(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->height() / 2, c->height() / 2)); }

    // The route window's Import key, then its menu's Orvane item, clicked;
    // the import window it opens (null, and the test failed, when none).
    frmImpRouteOrvane* openImportOf(frmRoute* route)
    {
        auto* import = qobject_cast<QToolButton*>(route->toolBar()->widgetForAction(route->toolKey("Import")));
        QAction* item = route->mnuImport->findChild<QAction*>("mnuImportOrvane");
        if (!import || !item || !item->isEnabled()) {
            qWarning("no enabled Import key with its Orvane item");
            return nullptr;
        }
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(route->mnuImport->isVisible());
            QTest::mouseClick(route->mnuImport, Qt::LeftButton, {}, route->mnuImport->actionGeometry(item).center());
        });
        QTest::mouseClick(import, Qt::LeftButton);
        frmImpRouteOrvane* w = frmImpRouteOrvane::loaded();
        if (w && !QTest::qWaitForWindowExposed(w))
            qWarning("import window not exposed");
        return w;
    }

    // The sub's route window and, from its "AddNew", the import from the
    // master (gstrMasterFile is the other file); null when it did not open.
    frmImpRouteOrvane* openAsSub(frmRoute*& route)
    {
        scope->set(gbolSharedComp, true);
        scope->set(gbolMaster, false);
        scope->set(gstrMasterFile, other->path());
        route = openRoutes();
        clickKey(route, "AddNew");
        frmImpRouteOrvane* w = frmImpRouteOrvane::loaded();
        if (w && !QTest::qWaitForWindowExposed(w))
            qWarning("import window not exposed");
        return w;
    }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(QSize(1600, 1000));
        other = std::make_unique<CompetitionFixture>(false);
        other->addCompetition("Master", 9, {{"UseDap", -1}});
        other->addRoute(1, "North", 50000);
        other->addRoute(2, "East", 100000);
        other->addRoute(4, "South", 200000);
        other->addCanvas(4, 2, 12.0, "C9", 1);
        fx = std::make_unique<CompetitionFixture>();
        fx->addCompetition("Cup", 9);
        fx->addRoute(7, "Mine", 100000);
        fx->addCanvas(7, 1, 3.0, "C1", 1);
        fx->reconnect();
    }
    void cleanup()
    {
        fx.reset();
        other.reset();
        scope.reset();
    }

    void chosenFileReplacesTheShownRoute()
    {
        frmRoute* route = openRoutes();
        frmImpRouteOrvane* w = openImportOf(route);
        QVERIFY(w);
        QCOMPARE(gintImpRouteNr, int16_t(7));
        QCOMPARE(w->caption(), QString("Import Route from Orvane Database"));
        QVERIFY(!w->cboImpRouteOrvane->isEnabled());
        QVERIFY(!w->cmdImpRouteOrvane[1]->isEnabled());
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        // A file that does not open: its box, then not connected.
        ScriptedPrompts prompts;
        const QString missing = fx->folder() + "gone.mdb";
        prompts.expectOpenFile(missing).title("Select Orvane database").filter("Orvane Database(*.mdb)");
        prompts.expectBox("gone.mdb").containing().title("Import Route from Orvane Database");
        QTest::mouseClick(w->cmdImpRouteOrvane[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->cboImpRouteOrvane->count(), 1);
        QVERIFY(!w->cboImpRouteOrvane->isEnabled());
        QCOMPARE(gstrMasterFile, missing);

        prompts.expectOpenFile(other->path());
        QTest::mouseClick(w->cmdImpRouteOrvane[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->cboImpRouteOrvane->count(), 4);
        QVERIFY(w->chkImpRouteOrvane[1]->isEnabled());
        QVERIFY(!w->chkImpRouteOrvane[0]->isEnabled());
        chooseEntry(w->cboImpRouteOrvane, "South");
        // Nothing ticked is nothing to import.
        QVERIFY(!w->cmdImpRouteOrvane[1]->isEnabled());
        tick(w->chkImpRouteOrvane[5]);
        QVERIFY(w->cmdImpRouteOrvane[1]->isEnabled());
        tick(w->chkImpRouteOrvane[5]);
        QVERIFY(!w->cmdImpRouteOrvane[1]->isEnabled());
        tick(w->chkImpRouteOrvane[5]);
        tick(w->chkImpRouteOrvane[1]);
        QVERIFY(w->cmdImpRouteOrvane[1]->isEnabled());
        prompts.expectBox(QString("Route 7 was replaced by route \"South\" of the file %1.").arg(other->path()))
            .title("Import Route from Orvane Database")
            .icon(vbInformation);
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT RouteName || '/' || MapScale FROM Route WHERE RouteNr = 7"), QString("Mine/200000"));
        QCOMPARE(cell("SELECT group_concat(Canvas) FROM Canvas WHERE RouteNr = 7"), QString("C9"));
        QCOMPARE(route->txtRoute[0]->text(), QString("7"));

        route->unloadForm();
        QVERIFY(!frmImpRouteOrvane::loaded());
    }

    // Importing over a route a test has flown names the test and what it
    // holds first, No by default: No leaves the route as it was. A value of
    // the other file a route rule refuses is named and nothing is imported.
    void importOverAFlownRouteAsksAndBadValuesAreNamed()
    {
        fx->addCompetitor(1, "Anna", "Berg");
        fx->addNavTest(2, 7);
        // Anna has not flown yet: the lists charge her every gate and target
        // of the route, and the other file's route has one canvas more.
        fx->addStartListEntry(2, 1, 1, QTime(10, 0));
        fx->addObservation(2, 1, "w", 2, "c");
        other->addCanvas(4, 3, 15.0, "C8", 2);
        frmRoute* route = openRoutes();
        frmImpRouteOrvane* w = openImportOf(route);
        QVERIFY(w);
        ScriptedPrompts prompts;
        prompts.expectOpenFile(other->path());
        QTest::mouseClick(w->cmdImpRouteOrvane[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        chooseEntry(w->cboImpRouteOrvane, "South");
        tick(w->chkImpRouteOrvane[5]);
        tick(w->chkImpRouteOrvane[1]);
        const QString before = cell("SELECT MapScale || '/' || (SELECT group_concat(Canvas) FROM Canvas) FROM Route");
        const QString question = "Importing \"South\" over route 7 changes the results of the tests flown on this route:\n"
                                 "Test 2: 0 tracks, 0 planning answers, 1 target answer, 1 take-off time\n"
                                 "Scored again in test 2: 1 crew (1 Anna Berg)\n";
        prompts.expectBox(question, vbNo).containing().title("Import Route from Orvane Database").defaultButton(2);
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT MapScale || '/' || (SELECT group_concat(Canvas) FROM Canvas) FROM Route"), before);

        // A canvas of the other file measured behind its leg's start: the
        // file is refused before any question.
        other->db().execute("UPDATE Canvas SET LegDistMap = -12 WHERE RouteNr = 4");
        prompts.expectBox(QString("The route was not imported from %1:\nCanvas leg 2, column LegDistMap: Distance to canvas "
                                  "along the leg cannot be negative!").arg(other->path()))
            .containing();
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT MapScale || '/' || (SELECT group_concat(Canvas) FROM Canvas) FROM Route"), before);
    }

    // Over a flown route the import takes the ticked kinds alone: the
    // route's points ticked, its canvases and checkpoints stay; the
    // question from the plan names the answers the file's mark takes over;
    // No leaves the file as it was, byte for byte.
    void whatIsNotTickedStays()
    {
        fx->db().execute("UPDATE Waypoint SET Canvas = 'C' WHERE RouteNr = 7 AND WpSortKey = 2");
        fx->db().execute("UPDATE Waypoint SET LegDist = 10, LegTT = 90 WHERE RouteNr = 7");
        fx->addSecretCp(7, 1, 1, 59.05, -18.0, 3.0, 60.0);
        fx->addCompetitor(1, "Anna", "Berg");
        fx->addNavTest(2, 7);
        fx->addObservation(2, 1, "c", 1, "c");
        fx->addObservation(2, 1, "w", 2, "c");
        other->db().execute("UPDATE Waypoint SET Canvas = 'K' WHERE RouteNr = 4 AND WpSortKey = 2");
        other->db().execute("UPDATE Waypoint SET LegDist = 10, LegTT = 90 WHERE RouteNr = 4");
        ScriptedPrompts prompts;
        frmRoute* route = openRoutes();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        frmImpRouteOrvane* w = openImportOf(route);
        QVERIFY(w);
        prompts.expectOpenFile(other->path());
        QTest::mouseClick(w->cmdImpRouteOrvane[0], Qt::LeftButton);
        chooseEntry(w->cboImpRouteOrvane, "South");
        QVERIFY(!w->cmdImpRouteOrvane[1]->isEnabled());
        tick(w->chkImpRouteOrvane[5]);
        const char* targets = "SELECT (SELECT group_concat(Canvas) FROM Canvas WHERE RouteNr = 7) || '/' || "
                              "(SELECT count(*) FROM SecretCp WHERE RouteNr = 7)";
        QCOMPARE(cell(targets), QString("C1/1"));
        const auto fileBytes = [&] {
            QFile f(fx->path());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = fileBytes();
        const QString question = "Importing \"South\" over route 7 changes what the tests flown on this route hold:\n"
                                 "Test 2: 0 tracks, 0 planning answers, 2 target answers, 0 take-off times\n"
                                 "Kept in test 2: 1 answer given for mark C at TP1 then counts for mark K\n"
                                 "Everything else they hold is then counted on the changed route.\n"
                                 "Import the route?";
        prompts.expectBox(question, vbNo).defaultButton(2);
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fileBytes(), before);

        prompts.expectBox(question, vbYes);
        prompts.expectBox("Route 7 was replaced by route \"South\"").containing();
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(targets), QString("C1/1"));
        QCOMPARE(cell("SELECT Canvas FROM Waypoint WHERE RouteNr = 7 AND WpSortKey = 2"), QString("K"));
        QCOMPARE(cell("SELECT MapScale FROM Route WHERE RouteNr = 7"), QString("200000"));
        route->unloadForm();
    }

    // A source whose tables are gone, or that is no competition file, is
    // named in one sentence; the window stays not connected.
    void aSourceThatIsNotWholeIsNamed()
    {
        frmRoute* route = openRoutes();
        frmImpRouteOrvane* w = openImportOf(route);
        QVERIFY(w);

        other->db().execute("PRAGMA foreign_keys = OFF");
        for (const char* t : {"Canvas", "Photo", "SecretCp", "Waypoint"})
            other->db().execute(QString("DROP TABLE \"%1\"").arg(t));
        const QString text = fx->folder() + "notes.mdb";
        {
            QFile f(text);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Route North: SP, TP1, FP\n");
        }
        struct Case {
            QString path;
            QString sentence;
        };
        const Case cases[] = {
            {other->path(), QString("The file %1 is damaged and cannot be opened; restore it from a backup.").arg(other->path())},
            {text, QString("The file %1 is not a competition file of this program.").arg(text)},
        };
        for (const Case& c : cases) {
            ScriptedPrompts prompts;
            prompts.expectOpenFile(c.path);
            prompts.expectBox(c.sentence).title("Import Route from Orvane Database").icon(vbExclamation);
            QTest::mouseClick(w->cmdImpRouteOrvane[0], Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(w->cboImpRouteOrvane->count(), 1);
            QVERIFY(!w->cboImpRouteOrvane->isEnabled());
        }
        QCOMPARE(cell("SELECT group_concat(Canvas) FROM Canvas WHERE RouteNr = 7"), QString("C1"));
        route->unloadForm();
    }

    // A sub takes the master's route from the route window's "AddNew": a
    // route of turning points only leaves every kind box grey and is
    // imported all the same; a route the master changed later replaces the
    // sub's, which keeps its number and its tests.
    void subAddsTheMastersRoute()
    {
        other->db().execute("DELETE FROM Canvas");
        other->db().execute("DELETE FROM Waypoint WHERE RouteNr <> 2");
        other->db().execute("DELETE FROM Route WHERE RouteNr <> 2");
        frmRoute* route = nullptr;
        frmImpRouteOrvane* w = openAsSub(route);
        QVERIFY(w);
        QCOMPARE(w->caption(), QString("Import Route from Master"));
        // One route of points only: chosen at once, its points the one box
        // to tick.
        QCOMPARE(w->cboImpRouteOrvane->currentText(), QString("East"));
        for (int i = 0; i < 5; ++i)
            QVERIFY(!w->chkImpRouteOrvane[std::size_t(i)]->isEnabled());
        QVERIFY(!w->cmdImpRouteOrvane[1]->isEnabled());
        tick(w->chkImpRouteOrvane[5]);
        QVERIFY(w->cmdImpRouteOrvane[1]->isEnabled());
        ScriptedPrompts prompts;
        prompts.expectBox("The master's route 2 \"East\" was copied into this competition.")
            .title("Import Route from Master")
            .icon(vbInformation);
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT RouteName FROM Route WHERE RouteNr = 2"), QString("East"));
        QCOMPARE(cell("SELECT count(*) FROM Waypoint WHERE RouteNr = 2"), QString("5"));
        QCOMPARE(route->txtRoute[0]->text(), QString("2"));
        fx->addNavTest(4, 2);

        // The master changes the route and adds a checkpoint: taken again,
        // the master's version replaces the sub's, as the red note says.
        other->db().execute("UPDATE Route SET RouteName = 'East 2' WHERE RouteNr = 2");
        other->db().execute("INSERT INTO SecretCp (RouteNr, LegNr, SCNr, Latitude, Longitude) VALUES (2, 1, 1, 59, -18)");
        other->db().execute("UPDATE Waypoint SET LegTT = 0, LegDist = 10 WHERE WpSortKey > 1");
        other->db().execute("DELETE FROM Waypoint WHERE RouteNr = 2 AND WpSortKey = 3");
        prompts.expectOpenFile(other->path());
        QTest::mouseClick(w->cmdImpRouteOrvane[0], Qt::LeftButton);
        tick(w->chkImpRouteOrvane[5]);
        tick(w->chkImpRouteOrvane[0]);
        prompts.expectBox("Route 2 was replaced by the master's route 2 \"East 2\".").title("Import Route from Master");
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT RouteName FROM Route WHERE RouteNr = 2"), QString("East 2"));
        QCOMPARE(cell("SELECT count(*) FROM Waypoint WHERE RouteNr = 2"), QString("4"));
        QCOMPARE(cell("SELECT group_concat(LegDist) FROM Waypoint WHERE RouteNr = 2 AND WpSortKey > 1"),
                 other->db().scalar("SELECT group_concat(LegDist) FROM Waypoint WHERE RouteNr = 2 AND WpSortKey > 1").toString());
        QCOMPARE(cell("SELECT count(*) FROM SecretCp WHERE RouteNr = 2"), QString("1"));
        QCOMPARE(cell("SELECT RouteNr FROM NavTest WHERE NavTestNr = 4"), QString("2"));
        QCOMPARE(cell("SELECT count(*) FROM Canvas WHERE RouteNr = 7"), QString("1")); // untouched
    }

    // A master's route name written with separate combining marks is offered
    // and stored as the same name typed with composed letters.
    void aNameWithSeparateMarksIsStoredComposed()
    {
        other->db().execute("DELETE FROM Canvas");
        other->db().execute("DELETE FROM Waypoint WHERE RouteNr <> 2");
        other->db().execute("DELETE FROM Route WHERE RouteNr <> 2");
        other->db().execute("UPDATE Route SET RouteName = ? WHERE RouteNr = 2", {QString::fromUtf8("Vie\u0323\u0302t")});
        frmRoute* route = nullptr;
        frmImpRouteOrvane* w = openAsSub(route);
        QVERIFY(w);
        const QString typed = QString::fromUtf8("Vi\u1ec7t");
        QCOMPARE(w->cboImpRouteOrvane->currentText(), typed);
        tick(w->chkImpRouteOrvane[5]);
        ScriptedPrompts prompts;
        prompts.expectBox("The master's route 2 \"" + typed + "\" was copied into this competition.")
            .title("Import Route from Master")
            .icon(vbInformation);
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT RouteName FROM Route WHERE RouteNr = 2"), typed);
    }

    // A sub takes the master's route again while a test has flown it: the
    // master's route as the sub holds it changes nothing, so nothing is
    // asked and the flights keep their route; a point the master moved is
    // asked about, and No keeps the sub's route.
    void aFlownRouteTakenAgainAsHeldAsksNothing()
    {
        frmRoute* route = nullptr;
        frmImpRouteOrvane* w = openAsSub(route);
        QVERIFY(w);
        chooseEntry(w->cboImpRouteOrvane, "East");
        tick(w->chkImpRouteOrvane[5]);
        ScriptedPrompts prompts;
        prompts.expectBox("The master's route 2 \"East\" was copied into this competition.").title("Import Route from Master");
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        fx->addCompetitor(1, "Anna", "Berg");
        fx->addNavTest(3, 2);
        // Anna has not flown yet: the lists charge her every gate of the route.
        fx->addStartListEntry(3, 1, 1, QTime(10, 0));
        fx->addObservation(3, 1, "w", 2, "c");
        const char* routeRows = "SELECT (SELECT group_concat(RouteName || MapScale) FROM Route WHERE RouteNr = 2) || '/' || "
                                "(SELECT group_concat(Latitude || ',' || Longitude, ';') FROM Waypoint WHERE RouteNr = 2)";
        const char* flights = "SELECT (SELECT count(*) FROM Track) || '/' || (SELECT count(*) FROM Observations) || '/' || "
                              "(SELECT RouteNr FROM NavTest WHERE NavTestNr = 3)";
        const QString held = cell(routeRows);
        const QString flown = cell(flights);

        prompts.expectBox("Route 2 was replaced by the master's route 2 \"East\".").title("Import Route from Master");
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(routeRows), held);
        QCOMPARE(cell(flights), flown);

        // The master's TP1 moved and timed the other way: every crew's gates change.
        other->db().execute("UPDATE Waypoint SET Latitude = 59.2, Timed = CASE WHEN Timed = 1 THEN 0 ELSE 1 END "
                            "WHERE RouteNr = 2 AND WpSortKey = 2");
        prompts.expectBox("Importing \"East\" over route 2 changes the results of the tests flown on this route:\nTest 3:", vbNo)
            .containing()
            .title("Import Route from Master")
            .defaultButton(2);
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(routeRows), held);
        QCOMPARE(cell(flights), flown);
        route->unloadForm();
    }

    // The master changes while the import window stays open (another
    // operator's change): Import reads it again and stores the route as the
    // file holds it then; a route the master no longer holds is named and
    // nothing is imported.
    void importReadsTheMasterAtImport()
    {
        frmRoute* route = nullptr;
        frmImpRouteOrvane* w = openAsSub(route);
        QVERIFY(w);
        chooseEntry(w->cboImpRouteOrvane, "East");
        tick(w->chkImpRouteOrvane[5]);
        // Read when the window opened: East without checkpoints.
        QVERIFY(!w->chkImpRouteOrvane[0]->isEnabled());
        other->db().execute("UPDATE Route SET RouteName = 'East 2', MapScale = 50000 WHERE RouteNr = 2");
        other->db().execute("DELETE FROM Waypoint WHERE RouteNr = 2 AND WpSortKey = 3");
        other->db().execute("INSERT INTO Route (RouteNr, RouteName) VALUES (3, 'West')");
        ScriptedPrompts prompts;
        prompts.expectBox("The master's route 2 \"East 2\" was copied into this competition.").title("Import Route from Master");
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT RouteName || '/' || MapScale FROM Route WHERE RouteNr = 2"), QString("East 2/50000"));
        QCOMPARE(cell("SELECT count(*) FROM Waypoint WHERE RouteNr = 2"), QString("4"));
        // The list shows the file as read at Import.
        QCOMPARE(w->cboImpRouteOrvane->currentText(), QString("East 2"));
        QCOMPARE(w->cboImpRouteOrvane->count(), 5);

        chooseEntry(w->cboImpRouteOrvane, "West");
        other->db().execute("DELETE FROM Route WHERE RouteNr = 3");
        const QString before = cell("SELECT group_concat(RouteNr) FROM Route");
        prompts.expectBox(QString("The route \"West\" is no longer in the file %1; nothing was imported.").arg(other->path()))
            .title("Import Route from Master")
            .icon(vbExclamation);
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT group_concat(RouteNr) FROM Route"), before);
        QCOMPARE(w->cboImpRouteOrvane->count(), 4);
        route->unloadForm();
    }

    // A kind the master gained while the window stood open (its box grey,
    // unticked) is not lost by the replacement: Import shows the boxes anew
    // and imports nothing until the user has chosen. A master that cannot
    // be read at Import (moved by another operator) has its box and leaves
    // the window as it was, so that Import works once the file is back.
    void importReadsTheKindsAfterTheMaster()
    {
        frmRoute* route = nullptr;
        frmImpRouteOrvane* w = openAsSub(route);
        QVERIFY(w);
        chooseEntry(w->cboImpRouteOrvane, "East");
        tick(w->chkImpRouteOrvane[5]);
        QVERIFY(!w->chkImpRouteOrvane[0]->isEnabled());
        other->db().execute("UPDATE Waypoint SET LegTT = 0, LegDist = 10, MapLegDist = 80 WHERE WpSortKey > 1");
        other->db().execute("INSERT INTO SecretCp (RouteNr, LegNr, SCNr, Latitude, Longitude, LegDist, LegDistMap) "
                            "VALUES (2, 1, 1, 59, -18, 5, 40)");
        ScriptedPrompts prompts;
        prompts.expectBox(QString("The file %1 now holds secret checkpoints, which it did not hold when this window listed "
                                  "it; nothing was imported. Tick what to take and press Import again.")
                              .arg(other->path()))
            .title("Import Route from Master")
            .icon(vbExclamation);
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT count(*) FROM Route WHERE RouteNr = 2"), QString("0"));
        QCOMPARE(w->cboImpRouteOrvane->currentText(), QString("East"));
        QVERIFY(w->chkImpRouteOrvane[0]->isEnabled());
        tick(w->chkImpRouteOrvane[0]);
        QVERIFY(w->chkImpRouteOrvane[0]->isChecked());

        const QString away = other->path() + ".away";
        QVERIFY(QFile::rename(other->path(), away));
        prompts.expectBox(other->path()).containing().title("Import Route from Master");
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT count(*) FROM Route WHERE RouteNr = 2"), QString("0"));
        QCOMPARE(w->cboImpRouteOrvane->currentText(), QString("East"));
        QVERIFY(w->cboImpRouteOrvane->isEnabled() && w->cmdImpRouteOrvane[1]->isEnabled());
        QVERIFY(w->chkImpRouteOrvane[0]->isChecked());

        QVERIFY(QFile::rename(away, other->path()));
        prompts.expectBox("The master's route 2 \"East\" was copied into this competition.").title("Import Route from Master");
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT count(*) FROM SecretCp WHERE RouteNr = 2"), QString("1"));
        route->unloadForm();
    }

    // The master locked by another program as the window opens: after the
    // box the window says why it lists nothing and offers Retry, which
    // reads the master again once it is free; the route is then imported.
    void aLockedMasterIsNamedInTheWindowAndRetried()
    {
        frmRoute* route = nullptr;
        frmImpRouteOrvane* w = nullptr;
        {
            LockedElsewhere busy(other->path());
            ScriptedPrompts prompts;
            prompts.expectBox(QString("The file %1 cannot be read now: another user or program holds it locked.")
                                  .arg(other->path()))
                .title("Import Route from Master")
                .icon(vbExclamation);
            w = openAsSub(route);
            QVERIFY(w);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QVERIFY(!w->cboImpRouteOrvane->isEnabled());
            QVERIFY(!w->cmdImpRouteOrvane[1]->isEnabled());
            const QString said = w->lblImpRouteOrvane[1]->text();
            QVERIFY2(said.contains("locked") && said.contains(other->path()) && said.contains("Press Retry"),
                     qPrintable(said));
            QVERIFY(w->cmdRetry->isVisible() && w->cmdRetry->isEnabled());
            QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
            // Still locked: Retry says so again, nothing changes.
            prompts.expectBox("locked").containing().title("Import Route from Master");
            QTest::mouseClick(w->cmdRetry, Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QVERIFY(w->cmdRetry->isVisible());
            QVERIFY(!w->cboImpRouteOrvane->isEnabled());
        }
        // Free again: Retry lists the master's routes, the note is back.
        QTest::mouseClick(w->cmdRetry, Qt::LeftButton);
        QVERIFY(!w->cmdRetry->isVisible());
        QVERIFY(w->cboImpRouteOrvane->isEnabled());
        QCOMPARE(w->cboImpRouteOrvane->count(), 4);
        QVERIFY(w->lblImpRouteOrvane[1]->text().startsWith("Note, when importing"));
        chooseEntry(w->cboImpRouteOrvane, "East");
        tick(w->chkImpRouteOrvane[5]);
        ScriptedPrompts prompts;
        prompts.expectBox("The master's route 2 \"East\" was copied into this competition.").title("Import Route from Master");
        QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT count(*) FROM Route WHERE RouteNr = 2"), QString("1"));
        if (frmRoute* r = frmRoute::loaded())
            r->unloadForm();
        w->unloadForm();
    }

    // File > Import Data > From Master > Route with no route window open:
    // the route window the import opens stands beside the import window,
    // which stays in front and whole; where the area has no room for both
    // side by side, the import window still stays in front and whole.
    void theRouteWindowOpensBesideTheImportWindow()
    {
        scope->set(gbolSharedComp, true);
        scope->set(gbolMaster, false);
        scope->set(gstrMasterFile, other->path());
        for (const QSize size : {QSize(1600, 1000), QSize(1000, 700)}) {
            scope->area()->resize(size);
            scope->set(gintImpRouteNr, int16_t(0));
            frmImpRouteOrvane* w = frmImpRouteOrvane::open();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QVERIFY(!frmRoute::loaded());
            chooseEntry(w->cboImpRouteOrvane, "North");
            tick(w->chkImpRouteOrvane[5]);
            ScriptedPrompts prompts;
            prompts.expectBox("route 1 \"North\"").containing().title("Import Route from Master");
            QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            frmRoute* route = frmRoute::loaded();
            QVERIFY(route && route->isVisible());
            QWidget* mine = w->parentWidget();
            QWidget* theirs = route->parentWidget();
            QCOMPARE(scope->area()->activeSubWindow(), mine);
            QCOMPARE(scope->area()->subWindowList(QMdiArea::StackingOrder).last(), mine);
            QVERIFY(QRect(QPoint(0, 0), scope->area()->viewport()->size()).contains(mine->geometry()));
            if (size.width() >= 1600)
                QVERIFY2(!theirs->geometry().intersects(mine->geometry()),
                         qPrintable(QString("import %1,%2 %3x%4, route %5,%6 %7x%8")
                                        .arg(mine->x()).arg(mine->y()).arg(mine->width()).arg(mine->height())
                                        .arg(theirs->x()).arg(theirs->y()).arg(theirs->width()).arg(theirs->height())));
            route->unloadForm();
            w->unloadForm();
            WindowTestScope::flushDeletes();
            gcnnDatabase.execute("DELETE FROM Waypoint WHERE RouteNr = 1");
            gcnnDatabase.execute("DELETE FROM Route WHERE RouteNr = 1");
        }
    }

    // The master of a shared competition adds its own routes: the sub
    // competitions take them from it.
    void masterAddsARoute()
    {
        scope->set(gbolSharedComp, true);
        scope->set(gbolMaster, true);
        frmRoute* route = openRoutes();
        ScriptedPrompts prompts;
        clickKey(route, "AddNew");
        QVERIFY(!frmImpRouteOrvane::loaded());
        QCOMPARE(route->txtRoute[0]->text(), QString("8"));
        QVERIFY(route->txtRoute[1]->hasFocus());
        QTest::keyClicks(route->txtRoute[1], "Final");
        clickKey(route, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT RouteName FROM Route WHERE RouteNr = 8"), QString("Final"));
        route->unloadForm();
    }
};

QTEST_MAIN(TestFrmImpRouteOrvane)
#include "test_frmImpRouteOrvane.moc"
