// The fetch window of a sub competition: the master's competitors (those
// the sub holds ticked), the sub's tests, the kinds the master offers, the
// user's tick with its warning, the copy of the chosen test's rows, and a
// master that does not open.
#include "common/DateText.h"
#include "shell/frmGetResaults.h"
#include "database/Globals.h"
#include "support/CompetitionFixture.h"
#include "support/FileTrouble.h"
#include "support/QueryText.h"
#include "SharedFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include <functional>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

QString dump(Database& db, const char* sql) { return queryText(db, QString::fromLatin1(sql)); }

} // namespace

class TestFrmGetResaults : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> master;
    std::unique_ptr<CompetitionFixture> sub;

    frmGetResaults* openFetch()
    {
        frmGetResaults* w = frmGetResaults::open();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("fetch window not exposed");
        return w;
    }
    void click(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->height() / 2, c->height() / 2)); }

    // This competition's 2 is not the master's crew 2: he is not ticked,
    // the window names him in red, and a fetch with him ticked all the same
    // names him first and takes none of his results.
    void namedCrewTakesNothing(const QString& named)
    {
        frmGetResaults* w = openFetch();
        QTreeWidgetItem* two = w->lsvGetResaults->topLevelItem(1);
        QCOMPARE(two->text(0), QString("F2 ,S"));
        QCOMPARE(two->checkState(0), Qt::Unchecked);
        QVERIFY(w->lblOtherPersons->isVisible());
        QCOMPARE(w->lblOtherPersons->text(), named);
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        // F2 S's target answers are no reason to mark the kind.
        QVERIFY(!w->chkGetResaults[2]->isEnabled());
        w->lsvGetResaults->setFocus();
        w->lsvGetResaults->setCurrentItem(two);
        QTest::keyClick(w->lsvGetResaults, Qt::Key_Space);
        QCOMPARE(two->checkState(0), Qt::Checked);
        const QString answers = dump(gcnnDatabase, "SELECT * FROM Observations ORDER BY 1, 2");
        ScriptedPrompts prompts;
        prompts.expectBox(named + "\nThe other selected results of the selected competitors are now copied to this "
                                  "competition.");
        QTest::mouseClick(w->cmdGetResaults[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(dump(gcnnDatabase, "SELECT * FROM Observations ORDER BY 1, 2"), answers);
        QCOMPARE(dump(gcnnDatabase, "SELECT CompNr, Landing FROM Landing ORDER BY Landing"), QString("1|1|\n1|2|\n"));
    }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(QSize(1600, 1100));
        master = std::make_unique<CompetitionFixture>(false);
        sharedCompetition(*master, "Master", {1, 2, 3});
        master->addLanding(1, 1, 2);
        master->addLanding(1, 2, 3);
        master->addLanding(3, 1, 1);
        master->addObservation(1, 2, "w", 1, "c");
        sub = std::make_unique<CompetitionFixture>();
        sharedCompetition(*sub, "SubOne", {1, 2});
        sub->addObservation(2, 1, "w", 1, "n"); // another test
        sub->reconnect();
        scope->set(gbolSharedComp, true);
        scope->set(gbolMaster, false);
        scope->set(gstrMasterFile, master->path());
    }
    void cleanup()
    {
        sub.reset();
        master.reset();
        scope.reset();
    }

    void fetchTakesTheChosenKinds()
    {
        frmGetResaults* w = openFetch();
        QCOMPARE(w->caption(), QString("Get Resaults from  Master"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(w->lsvGetResaults->topLevelItemCount(), 3);
        QCOMPARE(w->lsvGetResaults->topLevelItem(2)->checkState(0), Qt::Unchecked);
        QCOMPARE(w->cboGetResaults->count(), 2);
        // Each entry names its test: two tests may fly one route.
        for (int i = 0; i < 2; ++i)
            QVERIFY2(w->cboGetResaults->itemText(i).endsWith(
                         ", test " + QString::number(w->cboGetResaults->itemData(i).toInt())),
                     qPrintable(w->cboGetResaults->itemText(i)));
        QCOMPARE(w->navTestNr(), 1);
        QCOMPARE(w->chkGetResaults[1]->text(), QString("Flight timeing"));
        QVERIFY(!w->chkGetResaults[0]->isEnabled());
        // This file holds target answers of test 2 only: test 1's differ, marked.
        QVERIFY(w->chkGetResaults[2]->isEnabled() && w->chkGetResaults[2]->isChecked());
        QVERIFY(w->chkGetResaults[4]->isEnabled() && w->chkGetResaults[4]->isChecked());
        QVERIFY(w->cmdGetResaults[1]->isEnabled());
        QVERIFY(!w->lblOtherPersons->isVisible());

        // The user's untick asks nothing; his tick asks first.
        ScriptedPrompts prompts;
        click(w->chkGetResaults[2]);
        QVERIFY(!w->chkGetResaults[2]->isChecked());
        // The warning says what the copy replaces, and that the rest stays.
        const QString warning = "Targedt Obs. was taken from the master before.\r\nIf you continue, the Targedt Obs. "
                                "of the ticked competitors in the chosen test here is replaced by the master's; every "
                                "other row stays.";
        prompts.expectBox(warning, vbCancel).title("Replace Targedt Obs.");
        click(w->chkGetResaults[2]);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!w->chkGetResaults[2]->isChecked());
        prompts.expectBox(warning, vbOK);
        click(w->chkGetResaults[2]);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(dump(gcnnDatabase, "SELECT count(*) FROM Observations"), QString("1|\n"));

        prompts.expectBox("All selected resaults for selected competitor is now copyed to this copetition");
        QTest::mouseClick(w->cmdGetResaults[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // Landings of competitor 1 (not of 3, unticked); observations of test 1; test 2's stay.
        QCOMPARE(dump(gcnnDatabase, "SELECT CompNr, Landing FROM Landing ORDER BY Landing"), QString("1|1|\n1|2|\n"));
        QCOMPARE(dump(gcnnDatabase, "SELECT NavTestNr, CompNr FROM Observations ORDER BY NavTestNr"),
                 QString("1|2|\n2|1|\n"));
        // After the refresh the copied kinds start clear.
        QVERIFY(!w->chkGetResaults[4]->isChecked());
    }

    // This competition gives number 2 to its own Jerzy Mazur, the master to
    // F2 S: he is not ticked, the window says why, and a fetch with him
    // ticked all the same takes none of F2 S's results.
    void anotherPersonUnderTheMastersNumberTakesNothing()
    {
        gcnnDatabase.execute("UPDATE Competitor SET FirstName = 'Jerzy', Surname = 'Mazur' WHERE CompNr = 2");
        namedCrewTakesNothing("2: this competition's \"Jerzy Mazur\" is not the master's \"F2 S\"; his row and results "
                              "are not taken.");
    }

    // This competition's 2 is the master's F2 S on another aircraft and
    // at another speed (his FP time was reckoned for the master's): another
    // crew, named with both aircraft and speeds, who takes nothing.
    void theSamePersonOnAnotherAircraftTakesNothing()
    {
        gcnnDatabase.execute("INSERT INTO Aircraft (AircraftReg, AircraftType, AircraftColor) VALUES ('SP-XYZ', 'C150', 'Red')");
        gcnnDatabase.execute("UPDATE Competitor SET AircraftReg = 'SP-XYZ', TAS = 85 WHERE CompNr = 2");
        const QString masterReg = dump(master->db(), "SELECT AircraftReg FROM Competitor WHERE CompNr = 2").section('|', 0, 0);
        namedCrewTakesNothing(QString("2 F2 S flies SP-XYZ at 85 kt here and %1 at 90 kt in the master: his row and "
                                      "results are not taken until he flies one aircraft at one speed in both (File > "
                                      "Import Data > From Master > Competitors gives him the master's).")
                                  .arg(masterReg));
    }

    // The master's route of test 1 has four legs, this competition's three
    // (TP3 added, FP moved): F1 S's planning answers to the legs this route
    // lacks (TP2–TP3, TP3–FP) are left out and named first in the box; the
    // rows bar stands at its end when the box shows.
    void aPlanningAnswerToALegThisRouteLacksIsLeftOut()
    {
        addRouteLegs(*master, 4);
        addRouteLegs(*sub, 3);
        for (int leg : {1, 2, 3, 4})
            master->addPlanningAnswer(1, 1, leg, 90 + leg, QTime(0, 10, 0));
        frmGetResaults* w = openFetch();
        QVERIFY(w->chkGetResaults[0]->isChecked());
        for (int k = 1; k < 5; ++k)
            if (w->chkGetResaults[std::size_t(k)]->isChecked())
                click(w->chkGetResaults[std::size_t(k)]);
        bool barAtEnd = false;
        connect(w->prgGetResaults[1], &QProgressBar::valueChanged, w, [&](int v) {
            barAtEnd = barAtEnd || (v > 0 && v == w->prgGetResaults[1]->maximum());
        });
        ScriptedPrompts prompts;
        prompts.expectBox("The route of test 1 in this competition lacks legs that were planned; those answers were not "
                          "copied: 1 F1 S (leg TP2–TP3, leg TP3–FP). Take the route into this competition first, then "
                          "copy the planning "
                          "again.\nThe other selected results of the selected competitors are now copied to this "
                          "competition.");
        QTest::mouseClick(w->cmdGetResaults[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(barAtEnd);
        QCOMPARE(dump(gcnnDatabase, "SELECT LegNr FROM GroundRes WHERE CompNr = 1 ORDER BY LegNr"),
                 QString("1|\n2|\n"));
    }

    // A planning answer to a leg neither route has, a track point a month
    // before the flight: the fetch is refused, the box names the crew, the
    // test and what is wrong, and this competition keeps every row it had.
    void aRowTheRulesOfThisFileRefuseStopsTheFetch()
    {
        for (const RefusedRowCase& c : refusedRowCases(5)) {
            // Each case on fresh files.
            cleanup();
            init();
            for (int leg : {1, 2, 3})
                master->addPlanningAnswer(1, 1, leg, 90 + leg, QTime(0, 10, 0));
            master->addTrackLine(1, 1, QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC), 5);
            c.bad(*master);
            const QString before = dump(gcnnDatabase, "SELECT * FROM GroundRes ORDER BY 1, 2, 3")
                                   + dump(gcnnDatabase, "SELECT * FROM Track ORDER BY 1, 2, 3");
            frmGetResaults* w = openFetch();
            QVERIFY(w->chkGetResaults[0]->isChecked() && w->chkGetResaults[1]->isChecked());
            ScriptedPrompts prompts;
            prompts.expectBox("A row of the file " + master->path() + " cannot be stored: " + c.named
                              + "\nNothing was copied.")
                .title("Get Resaults from  Master")
                .icon(vbExclamation);
            QTest::mouseClick(w->cmdGetResaults[1], Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(QString(c.what) + ' ' + prompts.report()));
            QCOMPARE(dump(gcnnDatabase, "SELECT * FROM GroundRes ORDER BY 1, 2, 3")
                         + dump(gcnnDatabase, "SELECT * FROM Track ORDER BY 1, 2, 3"),
                     before);
            w->close();
        }
    }

    // This competition's own file locked by another program: named as this
    // competition's file, once, in red above the master's path (the
    // master's note stays hidden), with Retry; locked while the results are
    // written into it, it "cannot be written now" and nothing changes.
    void aLockedSubIsNamedAsTheSub()
    {
        const QString readSentence =
            QString("The file %1 cannot be read now: another user or program holds it locked.").arg(sub->path());
        frmGetResaults* w = nullptr;
        {
            LockedElsewhere busy(sub->path());
            QVERIFY(busy.ok());
            ScriptedPrompts prompts;
            prompts.expectBox(readSentence).title("Get Resaults from  Master").icon(vbExclamation);
            w = openFetch();
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QVERIFY(w->lblOwnFault->isVisible());
            QVERIFY(w->lblOwnFault->text().startsWith("This competition: " + readSentence));
            QVERIFY(!w->lblReadFault->isVisible());
            QVERIFY(w->cmdRetry->isVisible());
            QVERIFY(!w->cmdGetResaults[1]->isEnabled());
            QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        }
        QTest::mouseClick(w->cmdRetry, Qt::LeftButton);
        QVERIFY(!w->lblOwnFault->isVisible());
        QVERIFY(!w->cmdRetry->isVisible());
        QCOMPARE(w->lsvGetResaults->topLevelItemCount(), 3);
        QVERIFY(w->cmdGetResaults[1]->isEnabled());

        const QString before = dump(gcnnDatabase, "SELECT * FROM Landing");
        {
            LockedElsewhere busy(sub->path());
            ScriptedPrompts prompts;
            prompts.expectBox(QString("The file %1 cannot be written now: another user or program holds it locked.")
                                  .arg(sub->path()))
                .title("Get Resaults from  Master");
            QTest::mouseClick(w->cmdGetResaults[1], Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QVERIFY(w->lblOwnFault->isVisible());
            QVERIFY(!w->lblReadFault->isVisible());
        }
        QCOMPARE(dump(gcnnDatabase, "SELECT * FROM Landing"), before);
    }

    // The master added a point and moved one after this competition took
    // the route: named for the chosen test, with the way to take it again;
    // taken again, the note goes when the test is chosen.
    void aRouteThatDiffersFromTheMastersIsNamed()
    {
        master->addWaypoint(1, 5, "TP5", 59.45, -18.1);
        master->db().execute("UPDATE Waypoint SET Latitude = 59.15 WHERE Waypoint = 'TP1'");
        frmGetResaults* w = openFetch();
        QVERIFY(w->lblRouteDiffers->isVisible());
        QCOMPARE(w->lblRouteDiffers->text(),
                 QString("The route of test 1 here differs from the master's: TP1 moved, TP5 missing; take the route "
                         "again (File > Import Data > From Master > Route)."));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        sub->addWaypoint(1, 5, "TP5", 59.45, -18.1);
        gcnnDatabase.execute("UPDATE Waypoint SET Latitude = 59.15 WHERE Waypoint = 'TP1'");
        w->cboGetResaults->setFocus();
        QTest::keyClick(w->cboGetResaults, Qt::Key_Down);
        QTest::keyClick(w->cboGetResaults, Qt::Key_Up);
        QCOMPARE(w->navTestNr(), 1);
        QVERIFY(!w->lblRouteDiffers->isVisible());
    }

    // A master whose result tables are gone is named as damaged, and
    // nothing is offered.
    void aMasterThatIsNotWholeIsNamed()
    {
        master->db().execute("PRAGMA foreign_keys = OFF");
        for (const char* t : {"GroundRes", "Landing"})
            master->db().execute(QString("DROP TABLE \"%1\"").arg(t));
        ScriptedPrompts prompts;
        prompts.expectBox(QString("The file %1 is damaged and cannot be opened; restore it from a backup.")
                              .arg(master->path()))
            .title("Get Resaults from  Master");
        frmGetResaults* w = openFetch();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->lsvGetResaults->topLevelItemCount(), 0);
        QVERIFY(!w->cmdGetResaults[1]->isEnabled());
        for (QCheckBox* c : w->chkGetResaults)
            QVERIFY(!c->isEnabled());
    }

    // A master moved away: Retry cannot help, so none is offered; the note
    // names the way that lasts.
    void missingMasterOffersNothing()
    {
        QFile::remove(master->path());
        ScriptedPrompts prompts;
        prompts.expectBox(master->path()).containing().title("Get Resaults from  Master");
        frmGetResaults* w = openFetch();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(w->lblReadFault->isVisible());
        QVERIFY2(w->lblReadFault->text().endsWith(
                     "\nNothing was read from it. Choose the master's file with \"Select Master database\"; to keep it "
                     "for good: Competition, Edit, untick and tick the shared box, choose the master's file, Update."),
                 qPrintable(w->lblReadFault->text()));
        QVERIFY(!w->cmdRetry->isVisible());
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(w->lsvGetResaults->topLevelItemCount(), 0);
        QVERIFY(!w->cmdGetResaults[1]->isEnabled());
        for (QCheckBox* c : w->chkGetResaults)
            QVERIFY(!c->isEnabled());
    }

    // The master locked by another program: as the window opens, and while
    // results are fetched. Each time one box names the file and the reason
    // (no number, no code name), the window keeps what it showed and offers
    // Retry, which reads the master once it is free.
    void aLockedMasterIsNamedAndRetried()
    {
        const QString sentence =
            QString("The file %1 cannot be read now: another user or program holds it locked.").arg(master->path());
        frmGetResaults* w = nullptr;
        {
            LockedElsewhere busy(master->path());
            QVERIFY(busy.ok());
            ScriptedPrompts prompts;
            prompts.expectBox(sentence).title("Get Resaults from  Master").icon(vbExclamation);
            w = openFetch();
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QVERIFY(w->lblReadFault->isVisible());
            QCOMPARE(w->lblReadFault->text(), sentence + "\nNothing was read from it. Press Retry to read it again.");
            QVERIFY(w->cmdRetry->isVisible() && w->cmdRetry->isEnabled());
            QVERIFY(!w->cmdGetResaults[1]->isEnabled());
            QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
            prompts.expectBox(sentence).title("Get Resaults from  Master");
            QTest::mouseClick(w->cmdRetry, Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QVERIFY(w->cmdRetry->isVisible());
        }
        QTest::mouseClick(w->cmdRetry, Qt::LeftButton);
        QVERIFY(!w->lblReadFault->isVisible());
        QVERIFY(!w->cmdRetry->isVisible());
        QCOMPARE(w->lsvGetResaults->topLevelItemCount(), 3);
        QVERIFY(w->cmdGetResaults[1]->isEnabled());

        // Locked while the results are fetched: the list stays, nothing is copied.
        const QString before = dump(gcnnDatabase, "SELECT * FROM Landing");
        {
            LockedElsewhere busy(master->path());
            ScriptedPrompts prompts;
            prompts.expectBox(sentence).title("Get Resaults from  Master");
            QTest::mouseClick(w->cmdGetResaults[1], Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(w->lsvGetResaults->topLevelItemCount(), 3);
            QVERIFY(w->cmdRetry->isVisible());
            QCOMPARE(dump(gcnnDatabase, "SELECT * FROM Landing"), before);
        }
        ScriptedPrompts prompts;
        QTest::mouseClick(w->cmdRetry, Qt::LeftButton);
        QVERIFY(!w->cmdRetry->isVisible());
        prompts.expectBox("All selected resaults for selected competitor is now copyed to this copetition");
        QTest::mouseClick(w->cmdGetResaults[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(dump(gcnnDatabase, "SELECT CompNr, Landing FROM Landing ORDER BY Landing"), QString("1|1|\n1|2|\n"));
    }
};

QTEST_MAIN(TestFrmGetResaults)
#include "test_frmGetResaults.moc"
