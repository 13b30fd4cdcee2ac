// The target windows of a route driven as a user drives them, every box
// scripted: random secret checkpoints generated on a leg and removed.
#include "routes/frmRoute.h"
#include "routes/frmSecretCpAuto.h"
#include "routes/RouteTargets.h"
#include "support/CompetitionFixture.h"
#include "support/RescoreQuestion.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"
#include "database/Globals.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QSettings>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::chooseEntry;
using orvane::testsupport::clickKey;

// Runs the route window and the secret checkpoint window it opens against a small scripted
// competition, checking both what the windows show and what ends up in the SecretCp table. Before
// each test init() builds a fresh route of four waypoints and three legs, and cleanup() drops it,
// so no test sees another's rows. A test opens the route window, clicks through to the checkpoint
// window and presses its keys as a user would. Message boxes are answered by ScriptedPrompts,
// which must be told of a box before the click that raises it.
class TestTargetWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<testsupport::WindowTestScope> stage;

    frmRoute* openRoutes()
    {
        frmRoute* w = frmRoute::open();
        // A timeout is only logged here, because QVERIFY expands to a bare return and cannot be
        // used in a function that returns a value.
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("route window not exposed");
        return w;
    }

private slots:
    void init()
    {
        fx = std::make_unique<CompetitionFixture>();
        fx->addCompetition("Cup", 9);
        // Route 2 "South": checkpoints generated at random; leg 3 is 2.0 NM.
        fx->addRouteRow(2, "South", 50000, {{"OptSCsDist", false}});
        // Entry 0 is a placeholder, since no leg leads to SP. Leg numbers follow the index, not
        // the sort key: i = 2 is leg 2, 3 NM on track 180, stored with TP2 under key 3, while leg
        // 3 is stored with FP under key 9.
        const double lens[] = {0, 5, 3, 2}, tts[] = {0, 90, 180, 90};
        const int keys[] = {1, 2, 3, 9};
        const char* names[] = {"SP", "TP1", "TP2", "FP"};
        GeoPoint p{59, -18};
        for (int i = 0; i < 4; ++i) {
            // Each point is reckoned from the one before it, so the coordinates agree with the
            // stored LegDist and LegTT.
            if (i > 0)
                p = destinationPoint(p.latitude, p.longitude, tts[i], lens[i]);
            QVariantMap legs;
            if (i > 0)
                legs = {{"LegDist", lens[i]}, {"LegTT", tts[i]}};
            fx->addWaypoint(2, keys[i], names[i], p.latitude, p.longitude, legs);
        }
        fx->reconnect();
        stage = std::make_unique<testsupport::WindowTestScope>(QSize(1600, 1000));
    }
    void cleanup()
    {
        // The window scope goes before the fixture, the reverse of init(), so the database
        // outlives it.
        stage.reset();
        fx.reset();
    }

    void randomCheckpointsAreGeneratedOnALegAndRemoved()
    {
        frmRoute* route = openRoutes();
        clickKey(route, "SecChPoints");
        frmSecretCpAuto* w = frmSecretCpAuto::loaded();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(int(gbytFormOpen[8]), 1);
        QVERIFY(w->lblSecretCp0->text().contains("South"));
        // Four waypoints make three legs to choose from.
        QCOMPARE(w->cboSecretCp[0]->count(), 3);
        // The source must be set before Update draws from it. The checks below test ranges and
        // spacing rather than exact distances, so they do not depend on what this seed yields.
        w->setRandomSource(seededSource(7));
        chooseEntry(w->cboSecretCp[0], "3");
        QCOMPARE(w->statusLabel()->text(), QString("No Records"));

        // A count above the maximum is told and the maximum is generated.
        ScriptedPrompts prompts;
        clickKey(w, "AddNew");
        QCOMPARE(w->statusLabel()->text(), QString("Add Waypoint"));
        // While a generation is pending the leg is locked and only the count can be edited; in
        // browsing it is the leg that is chosen.
        QVERIFY(w->cboSecretCp[1]->isEnabled());
        QVERIFY(!w->cboSecretCp[0]->isEnabled());
        QLineEdit* count = w->cboSecretCp[1]->lineEdit();
        QTest::mouseClick(count, Qt::LeftButton);
        // Selecting everything first makes the typed digits replace whatever the box holds instead
        // of adding to it.
        count->selectAll();
        QTest::keyClicks(count, "11");
        prompts.expectBox("Enter number of secret checkpoints!\nMaximum 10!", vbOK).title("Checkpoints");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);

        Statement st(fx->db(), "SELECT LegNr, SCNr, LegDist, LegDistMap FROM SecretCp WHERE RouteNr = 2 ORDER BY SCNr");
        std::vector<long long> hundredths;
        int expectNr = 0;
        while (st.step()) {
            QCOMPARE(st.value(0).toInt(), 3);
            // The counter checks that numbering runs 1, 2, 3 without gaps and also counts the
            // rows, so the comparison with 10 after the loop proves that 11 was cut to the
            // maximum.
            QCOMPARE(st.value(1).toInt(), ++expectNr);
            // A generated checkpoint has no map distance, which is what lets the flown route test
            // tell an old row from a new one.
            QVERIFY(st.value(3).isNull());
            const double d = st.value(2).toDouble();
            // The upper bound is the length of leg 3. Ten checkpoints with nine gaps of at least
            // 0.10 NM need 0.90 NM, which fits in the 1.50 NM between the bounds.
            QVERIFY(d >= 0.5 && d <= 2.0);
            // Distances are stored in whole hundredths of a mile; the tolerance is there because
            // most hundredths have no exact binary form.
            QVERIFY(std::abs(d * 100 - std::round(d * 100)) < 1e-9);
            hundredths.push_back(std::llround(d * 100));
        }
        QCOMPARE(expectNr, 10);
        // Comparing whole hundredths avoids rounding trouble: 0.6 - 0.5 in doubles falls just
        // below 0.1, whereas 60 - 50 is exactly 10. It also proves that distances rise with SCNr.
        for (size_t i = 1; i < hundredths.size(); ++i)
            QVERIFY(hundredths[i] - hundredths[i - 1] >= 10);
        QCOMPARE(w->lstSecretCp->count(), 10);
        QVERIFY(w->lstSecretCp->item(0)->text().startsWith("SC 3/1\tDist.: "));
        QCOMPARE(w->statusLabel()->text(), QString("Record: 1"));

        // Delete asks first: No keeps them, Yes removes them.
        prompts.expectBox("Do you want to remove all listed secret checkpoints?", vbNo).title("Remove SCs");
        clickKey(w, "Delete");
        QCOMPARE(fx->db().scalar("SELECT COUNT(*) FROM SecretCp").toInt(), 10);
        prompts.expectBox("Do you want to remove all listed secret checkpoints?", vbYes).title("Remove SCs");
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fx->db().scalar("SELECT COUNT(*) FROM SecretCp").toInt(), 0);
        QCOMPARE(w->lstSecretCp->count(), 0);
        QCOMPARE(w->statusLabel()->text(), QString("No Records"));
    }

    // On a route a test has flown, generating checkpoints anew (replacing the
    // listed ones) and removing them re-time the crews with a track: the
    // plan's question names them first, No by default. No keeps the old
    // checkpoints (Yes to "replace" deletes nothing until the question).
    void randomCheckpointsOfAFlownRouteAskFirst()
    {
        // The last two values are 1.0 NM and its map distance: 1,852,000 mm divided by the route's
        // 50000 gives 37.04.
        fx->addSecretCp(2, 3, 1, 59.0, -18.0, 1.0, 37.04);
        fx->addNavTest(1, 2);
        fx->addCompetitor(1, "Anna", "Berg");
        fx->addStartListEntry(1, 1, 1, QTime(10, 5), QTime(), 270, 10);
        fx->addTrackPoint(1, 1, QDateTime(QDate(2024, 6, 1), QTime(10, 10)), 59.0, 18.0);
        fx->reconnect();
        frmRoute* route = openRoutes();
        clickKey(route, "SecChPoints");
        frmSecretCpAuto* w = frmSecretCpAuto::loaded();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->setRandomSource(seededSource(7));
        chooseEntry(w->cboSecretCp[0], "3");
        QCOMPARE(w->lstSecretCp->count(), 1);
        ScriptedPrompts prompts;
        // Only the action and the closing question vary; the crew named is the same in both boxes.
        auto question = [](const QString& words, const QString& ask) { return testsupport::rescoreQuestion(words, 1, ask, 1, "1 Anna Berg"); };
        prompts.expectBox("New Records can't be added before existing records are removed.\nDo you want to replace "
                          "existing records?",
                          vbYes)
            .title("Remove SCs");
        clickKey(w, "AddNew");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // Yes to replacing has only opened the generation, so the old row must still be there.
        QCOMPARE(fx->db().scalar("SELECT COUNT(*) FROM SecretCp").toInt(), 1);
        QLineEdit* count = w->cboSecretCp[1]->lineEdit();
        QTest::mouseClick(count, Qt::LeftButton);
        count->selectAll();
        QTest::keyClicks(count, "3");
        prompts.expectBox(question("Generating 3 checkpoints", "Store the checkpoints?"), vbNo)
            .title("Checkpoints")
            .defaultButton(2);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fx->db().scalar("SELECT COUNT(*) FROM SecretCp").toInt(), 1);
        clickKey(w, "Cancel");
        // The row count alone could not show whether the old checkpoint was swapped for a new one.
        // The 37.04 does, as a generated row would hold NULL and read as 0.
        QCOMPARE(fx->db().scalar("SELECT LegDistMap FROM SecretCp").toDouble(), 37.04);

        // On a flown route this question takes the place of the plain removal box used in the
        // first test, so a single box is expected.
        prompts.expectBox(question("Removing the checkpoints of leg 3", "Remove all listed secret checkpoints?"), vbYes)
            .title("Remove SCs")
            .defaultButton(2);
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fx->db().scalar("SELECT COUNT(*) FROM SecretCp").toInt(), 0);
    }

    void aLegWithoutItsDistanceOrTrackStopsTheGeneration()
    {
        // The leg's stored values are missing: the untitled error box, nothing
        // stored, and the window waits in the generation state.
        struct Case {
            const char* name;
            const char* column; // emptied on leg 2 (the row of TP2)
            bool byLeg;
        };
        const Case cases[] = {{"by leg, no LegDist", "LegDist", true},
                              {"by leg, no LegTT", "LegTT", true},
                              {"whole route, no LegDist", "LegDist", false}};
        for (const Case& c : cases) {
            // Both values are restored on each pass, undoing the NULL of the previous case, so
            // exactly one column is missing at a time.
            fx->db().execute("UPDATE Waypoint SET LegDist = 3, LegTT = 180 WHERE RouteNr = 2 AND WpSortKey = 3");
            // The column name is put into the text because SQL cannot bind an identifier as a
            // parameter; it comes from the fixed table above.
            fx->db().execute(QStringLiteral("UPDATE Waypoint SET %1 = NULL WHERE RouteNr = 2 AND WpSortKey = 3")
                                 .arg(QLatin1String(c.column)));
            frmRoute* route = openRoutes();
            clickKey(route, "SecChPoints");
            frmSecretCpAuto* w = frmSecretCpAuto::loaded();
            QVERIFY2(w, c.name);
            w->setRandomSource(seededSource(7));
            if (c.byLeg) {
                chooseEntry(w->cboSecretCp[0], "2");
            } else {
                // A radio button reacts only over its indicator and text, so the click goes near
                // the left edge; the centre of a wide button could miss.
                QTest::mouseClick(w->optSecretCp[1], Qt::LeftButton, {}, QPoint(8, w->optSecretCp[1]->height() / 2));
                QVERIFY2(w->optSecretCp[1]->isChecked(), c.name);
            }
            ScriptedPrompts prompts;
            // AddNew raises no box even though a value is missing; the gap shows only when Update
            // generates.
            clickKey(w, "AddNew");
            QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
            QLineEdit* count = w->cboSecretCp[1]->lineEdit();
            QTest::mouseClick(count, Qt::LeftButton);
            count->selectAll();
            QTest::keyClicks(count, "3");
            prompts.expectBox("94  Invalid use of Null", vbOK).title("Orvane");
            clickKey(w, "Update");
            QVERIFY2(prompts.done(), qPrintable(QLatin1String(c.name) + QLatin1Char(' ') + prompts.report()));
            QVERIFY2(w->mode() == RecordWindow::Mode::Adding, c.name);
            QVERIFY2(w->toolKey("Update")->isEnabled() && w->toolKey("Cancel")->isEnabled(), c.name);
            // In the whole route case legs 1 and 3 are complete, so zero rows also proves that
            // nothing is stored for the good legs when one fails.
            QCOMPARE(fx->db().scalar("SELECT COUNT(*) FROM SecretCp").toInt(), 0);
            clickKey(w, "Cancel");
            QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
            QCOMPARE(fx->db().scalar("SELECT COUNT(*) FROM SecretCp").toInt(), 0);
            // Both windows are closed so that the next case opens them anew and reads the changed
            // row.
            w->unloadForm();
            route->unloadForm();
            QCoreApplication::processEvents();
        }
    }

    void aLegThatIsNoLegIsRefused()
    {
        frmRoute* route = openRoutes();
        clickKey(route, "SecChPoints");
        frmSecretCpAuto* w = frmSecretCpAuto::loaded();
        QVERIFY(w);
        QLineEdit* leg = w->cboSecretCp[0]->lineEdit();
        QTest::mouseClick(leg, Qt::LeftButton);
        leg->selectAll();
        // The leg is typed rather than picked because the list offers only legs 1 to 3, and 4 is
        // the first number past them.
        QTest::keyClicks(leg, "4");
        ScriptedPrompts prompts;
        prompts.expectBox("Select leg number!", vbOK).title("Legnumber");
        clickKey(w, "AddNew");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        // The refused entry is cleared, so a valid leg has to be chosen before AddNew can go on.
        QCOMPARE(w->cboSecretCp[0]->currentText(), QString());

        // Escape closes the window while a generation waits for its count too.
        chooseEntry(w->cboSecretCp[0], "2");
        clickKey(w, "AddNew");
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        // The key is sent to the count's edit field, where the focus would be, to show that the
        // field does not swallow it.
        QTest::keyClick(w->cboSecretCp[1]->lineEdit(), Qt::Key_Escape);
        // Closing may need the event loop to turn, so the check is retried until the window is
        // gone or the wait runs out.
        QTRY_VERIFY(!frmSecretCpAuto::loaded());
        QCOMPARE(int(gbytFormOpen[8]), 0);
    }
};

// Supplies main() with a QApplication, which the widgets need; the moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTargetWindows)
#include "test_target_windows.moc"
