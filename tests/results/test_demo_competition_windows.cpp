// The README's demo competition (support/DemoCompetition.h, written by
// build/tests/tools/make_demo_competition) through every data window a
// newcomer opens on it: each window shows the demo's records and stores an
// edit of them without a box (a new checkpoint with the question of the flown
// route, answered Yes), and what the windows store
// scores as before. Target Observations shows a field with its answer for
// every answer the demo holds; an answer for a target taken off the route
// since is named there, and Update says it removes it before it does.
#include "support/CompetitionFixture.h"
#include "support/DemoCompetition.h"
#include "support/ScriptedPrompts.h"
#include "support/TypedText.h"
#include "support/WindowTestScope.h"

#include "../judging/ObservationClicks.h"

#include "common/DateText.h"
#include "database/Globals.h"
#include "judging/ObservationPenalty.h"
#include "judging/frmGroundRes.h"
#include "judging/frmLandingsNew.h"
#include "judging/frmObservations.h"
#include "judging/frmOtherObservations.h"
#include "competitors/frmAircraft.h"
#include "competitors/frmCompetitor.h"
#include "navtests/frmNavTest_Dll.h"
#include "routes/frmCanvas.h"
#include "routes/frmPhoto.h"
#include "routes/frmRoute.h"
#include "routes/frmSecretCp.h"
#include "routes/frmWaypoint.h"
#include "ui/CoordinateBoxes.h"
#include "ui/KeyToolBar.h"
#include "ui/LegSelector.h"

#include <QPushButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace orvane;
using namespace orvane::test;
using orvane::testsupport::clickKey;

namespace {

const QDate kDemoDay(2023, 6, 10);
const char* const kCrews[] = {"Adams Anna", "Berg Bo", "Carlsson Carl"};

int count(const QString& sql)
{
    return gcnnDatabase.scalar(sql).toInt();
}

// The target penalty of a crew as every result list reads it.
int targetTotal(int compNr)
{
    return TargetObsPenalty(readTargetObservations(gcnnDatabase, 1, compNr), gintPenalty, 0).total;
}

} // namespace

class TestDemoCompetitionWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<testsupport::CompetitionFixture> fx;

    // Edit and Update in an entry window: no box, back in browse.
    static void editAndUpdate(RecordWindow* w, const char* what)
    {
        ScriptedPrompts none;
        clickKey(w, "Edit");
        QVERIFY2(w->mode() == RecordWindow::Mode::Editing, what);
        clickKey(w, "Update");
        QVERIFY2(none.done(), qPrintable(QString(what) + ": " + none.report()));
        QVERIFY2(w->mode() == RecordWindow::Mode::Browse, what);
    }

    // Edit and Update of the competitor chosen in an observation, planning
    // or landing window: no box.
    static void editAndUpdate(QToolBar* bar, const char* what)
    {
        ScriptedPrompts none;
        clickToolKey(bar, "Edit");
        clickToolKey(bar, "Update");
        QVERIFY2(none.done(), qPrintable(QString(what) + ": " + none.report()));
    }

    frmObservations* openTargetObservations()
    {
        frmObservations* w = frmObservations::open();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("Target Observations not exposed");
        if (!QTest::qWaitFor([w] { return !w->tmrTreeViewe->isActive(); }, 5000))
            qWarning("Target Observations' tree not filled");
        return w;
    }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(1400, 1000));
        fx = std::make_unique<testsupport::CompetitionFixture>();
        testsupport::buildDemoCompetition(*fx);
        fx->reconnect();
        setClockToday(kDemoDay);
    }
    void cleanup()
    {
        fx.reset();
        scope.reset();
    }

    // The demo's route holds the targets its answers are for, with the map
    // distances the waypoint window writes.
    void theRouteIsStoredAsTheWindowsStoreIt()
    {
        QCOMPARE(count("SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1 AND MapLegDist IS NULL"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1 AND WpSortKey > 1 AND "
                       "ABS(MapLegDist - 222.2) < 0.05"),
                 3);
        QCOMPARE(count("SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1 AND Canvas IN ('A', 'C', 'E')"), 3);
        QCOMPARE(count("SELECT COUNT(*) FROM Canvas WHERE RouteNr = 1 AND CanvasNr > 0"), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM Photo WHERE RouteNr = 1 AND PhotoNr > 0"), 3);
    }

    // Every answer of every crew shows in its field; an Update stores one row
    // per target of the route and the crew's penalty stays what the results
    // counted.
    void targetObservationsShowEveryAnswer()
    {
        frmObservations* w = openTargetObservations();
        QVERIFY(w);
        // The demo stores the rows as the window stores them: every crew ticked.
        for (const char* crew : kCrews)
            QCOMPARE(treeNode(w->trwObservations, "Route Equator", crew)->checkState(0), Qt::Checked);
        const struct {
            QLineEdit* field;
            const char* answer;
        } shown[] = {{w->txtObsWP[0], "Correct"},    {w->txtObsWP[1], "Not Seen"},   {w->txtObsWP[2], "Incorrect"},
                     {w->txtObsCanv[0], "Not Seen"}, {w->txtObsCanv[1], "Correct"},  {w->txtObsPhoto[0], "Incorrect"},
                     {w->txtObsPhoto[1], "Not Seen"}, {w->txtObsPhoto[2], "Correct"}};
        for (int c = 1; c <= 3; ++c) {
            ScriptedPrompts none;
            clickNode(w->trwObservations, treeNode(w->trwObservations, "Route Equator", kCrews[c - 1]));
            QCOMPARE(w->currentCompetitor(), c);
            for (const auto& s : shown) {
                QVERIFY2(s.field->isVisible(), qPrintable(s.field->objectName()));
                QCOMPARE(s.field->text(), QString::fromLatin1(s.answer));
            }
            QVERIFY(!w->txtObsWP[3]->isVisible()); // FP has no target
            QVERIFY(!w->lblObservations[2]->isVisible());
            const int before = targetTotal(c);
            QCOMPARE(before, 220);
            QVERIFY2(w->lblObservations[1]->text().contains("220"), qPrintable(w->lblObservations[1]->text()));
            QVERIFY2(none.done(), qPrintable(none.report()));
            editAndUpdate(w->tbrObservations, kCrews[c - 1]);
            QCOMPARE(count(QString("SELECT COUNT(*) FROM Observations WHERE NavTestNr = 1 AND CompNr = %1").arg(c)), 9);
            QCOMPARE(targetTotal(c), before);
        }
    }

    // A target taken off the route after the answers were given (here canvas
    // 2, as a replacing import leaves it): its answer is named in the window,
    // and Update says that it removes it before it does.
    void anAnswerForATargetTheRouteNoLongerHasIsNamed()
    {
        fx->db().execute("DELETE FROM Canvas WHERE RouteNr = 1 AND CanvasNr = 2");
        frmObservations* w = openTargetObservations();
        QVERIFY(w);
        ScriptedPrompts prompts;
        clickNode(w->trwObservations, treeNode(w->trwObservations, "Route Equator", kCrews[0]));
        QVERIFY(!w->txtObsCanv[1]->isVisible());
        QVERIFY(w->lblObservations[2]->isVisible());
        QCOMPARE(w->lblObservations[2]->text(),
                 QString("Answers are stored for targets this route no longer has (canvas 2). The results count them "
                         "until Update stores the answers of the route's targets."));
        const QString question =
            "The answers for canvas 2, targets this route no longer has, are removed by Update. Update?";
        clickToolKey(w->tbrObservations, "Edit");
        prompts.expectBox(question, vbNo).title("Target Observations").icon(vbExclamation);
        clickToolKey(w->tbrObservations, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(count("SELECT COUNT(*) FROM Observations WHERE CompNr = 1 AND Target = 'c' AND TargetNr = 2"), 1);
        prompts.expectBox(question, vbYes);
        clickToolKey(w->tbrObservations, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(count("SELECT COUNT(*) FROM Observations WHERE CompNr = 1 AND Target = 'c' AND TargetNr = 2"), 0);
        QVERIFY(!w->lblObservations[2]->isVisible());
        // The next crew's answer is named in turn.
        clickNode(w->trwObservations, treeNode(w->trwObservations, "Route Equator", kCrews[1]));
        QVERIFY(w->lblObservations[2]->isVisible());
    }

    void otherObservationsStoreAnEdit()
    {
        frmOtherObservations* w = frmOtherObservations::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY_WITH_TIMEOUT(!w->tmrTreeViewe->isActive(), 5000);
        for (int c = 1; c <= 3; ++c) {
            ScriptedPrompts none;
            clickNode(w->trwOtherObservations, treeNode(w->trwOtherObservations, "Route Equator", kCrews[c - 1]));
            QCOMPARE(w->currentCompetitor(), c);
            QVERIFY2(none.done(), qPrintable(none.report()));
            QCOMPARE(w->txtSpecObs[3]->text(), QString("1"));
            const int before = OtherObsPenalty(readOtherObservations(gcnnDatabase, 1, c), gintPenalty, 0).total;
            editAndUpdate(w->tbrOtherObservations, kCrews[c - 1]);
            QCOMPARE(count(QString("SELECT COUNT(*) FROM NavTestOther WHERE NavTestNr = 1 AND CompNr = %1").arg(c)), 7);
            QCOMPARE(OtherObsPenalty(readOtherObservations(gcnnDatabase, 1, c), gintPenalty, 0).total, before);
        }
    }

    void planningAndLandingsStoreAnEdit()
    {
        {
            frmGroundRes* w = frmGroundRes::open();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QTreeWidget* tree = w->trwGroundRes;
            clickNode(tree, tree->topLevelItem(0));
            QTest::keyClick(tree, Qt::Key_Right);
            QTRY_VERIFY(tree->topLevelItem(0)->childCount() == 3);
            clickNode(tree, tree->topLevelItem(0)->child(0));
            editAndUpdate(w->tbrGroundRes, "Flight Planning");
            QCOMPARE(count("SELECT COUNT(*) FROM GroundRes WHERE NavTestNr = 1"), 9);
            w->unloadForm();
        }
        frmLandingsNew* w = frmLandingsNew::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTreeWidget* tree = w->trwLanding;
        QTreeWidgetItem* root = tree->topLevelItem(0);
        if (!root->isExpanded()) {
            clickNode(tree, root);
            QTest::keyClick(tree, Qt::Key_Right);
        }
        for (int i = 0; i < root->childCount(); ++i) {
            clickNode(tree, root->child(i));
            QTest::mouseClick(w->lblLandType[1], Qt::LeftButton);
            editAndUpdate(w->tbrLanding, "Landings");
        }
        QCOMPARE(count("SELECT COUNT(*) FROM Landing WHERE Landing = 1"), 3);
        QCOMPARE(count("SELECT COUNT(*) FROM Landing WHERE Box IN (1, 3) AND LandingDist IS NULL"), 0);
    }

    void registersAndTheTestStoreAnEdit()
    {
        {
            frmCompetitor* w = frmCompetitor::open();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            editAndUpdate(w, "Competitors");
            w->unloadForm();
        }
        {
            frmAircraft* w = frmAircraft::open();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            editAndUpdate(w, "Aircraft");
            w->unloadForm();
        }
        frmNavTest_Dll* w = frmNavTest_Dll::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The stored finish times are the ones the route gives: nothing
        // calls for "Recalculate Time on Track".
        QVERIFY(!w->cmdNavTest[1]->property("hint").toBool());
        QVERIFY(!w->cmdNavTest[0]->property("hint").toBool());
        editAndUpdate(w, "Navigation Tests");
        QCOMPARE(count("SELECT COUNT(*) FROM \"Order\" WHERE NavTestNr = 1"), 3);
    }

    // The route and its point, checkpoint, canvas and photo windows: an
    // edit of each stored, and a checkpoint added on leg 1 gets its time.
    void routeWindowsStoreAnEdit()
    {
        frmRoute* route = frmRoute::open();
        QVERIFY(QTest::qWaitForWindowExposed(route));
        editAndUpdate(route, "Routes");
        {
            ScriptedPrompts none;
            clickKey(route, "WayPoint");
            frmWaypoint* p = frmWaypoint::loaded();
            QVERIFY(p && QTest::qWaitForWindowExposed(p));
            QVERIFY2(none.done(), qPrintable(none.report()));
            editAndUpdate(p, "WayPoint");
            p->unloadForm();
        }
        QCOMPARE(count("SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1 AND MapLegDist IS NULL"), 0);
        for (const char* key : {"Canvas", "Photos"}) {
            clickKey(route, key);
            RecordWindow* w = QString(key) == "Canvas" ? static_cast<RecordWindow*>(frmCanvas::loaded())
                                                       : static_cast<RecordWindow*>(frmPhoto::loaded());
            QVERIFY2(w && QTest::qWaitForWindowExposed(w), key);
            editAndUpdate(w, key);
            w->unloadForm();
        }
        QCOMPARE(count("SELECT COUNT(*) FROM Canvas WHERE RouteNr = 1 AND CanvasNr > 0"), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM Photo WHERE RouteNr = 1 AND PhotoNr > 0"), 3);

        // A checkpoint 6 NM down leg 1 (0°, 0.1° E).
        clickKey(route, "SecChPoints");
        frmSecretCp* sc = frmSecretCp::loaded();
        QVERIFY(sc && QTest::qWaitForWindowExposed(sc));
        QCOMPARE(sc->legs->combo->currentText(), QString("1"));
        // Test 1 flies the route: the checkpoint's question comes, Yes stores it.
        ScriptedPrompts asked;
        asked.expectBox("Adding a checkpoint on leg 1 changes the results of the tests flown on this route:", vbYes)
            .containing();
        // Positions in decimal degrees.
        QTest::mouseClick(sc->optSecretCp[0], Qt::LeftButton, {},
                          QPoint(sc->optSecretCp[0]->height() / 2, sc->optSecretCp[0]->height() / 2));
        QVERIFY(!sc->coords->boxes[2]->isVisible());
        clickKey(sc, "AddNew");
        const QString point = QString(QLocale().decimalPoint());
        for (const auto& [box, text] : {std::pair{1, "0" + point + "000000"}, std::pair{5, "0" + point + "100000"}}) {
            QLineEdit* e = sc->coords->boxes[size_t(box)];
            QTest::mouseClick(e, Qt::LeftButton);
            e->selectAll();
            testsupport::typeText(e, text);
        }
        clickKey(sc, "Update");
        QVERIFY2(asked.done(), qPrintable(asked.report()));
        QCOMPARE(sc->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(count("SELECT COUNT(*) FROM SecretCp WHERE RouteNr = 1 AND LegNr = 1 AND ABS(LegDist - 6) < 0.01 "
                       "AND ABS(LegDistMap - 44.45) < 0.1"),
                 1);
        // Its time at 70 kt: 6 NM in 5:09.
        QVERIFY2(!sc->txtSecretCp9->text().isEmpty(), "no time");
    }
};

QTEST_MAIN(TestDemoCompetitionWindows)
#include "test_demo_competition_windows.moc"
