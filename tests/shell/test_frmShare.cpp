// The share window of a master: its halves found from the settings (a
// missing first sub answered No still lets the second be found), the kinds
// offered for the chosen test, the user's tick by mouse and by keyboard with
// its warning, and the copy that replaces only the chosen test's rows.
#include "common/DateText.h"
#include "shell/frmShare.h"
#include "exchange/frmImpRouteOrvane.h"
#include "judging/RouteLacks.h"
#include "routes/frmRoute.h"
#include "shell/frmGetResaults.h"
#include "database/Connect.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Schema.h"
#include "support/CompetitionFixture.h"
#include "support/FileTrouble.h"
#include "support/QueryText.h"
#include "SharedFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

QString dump(Database& db, const char* sql) { return queryText(db, QString::fromLatin1(sql)); }

} // namespace

class TestFrmShare : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> master;
    std::unique_ptr<CompetitionFixture> sub;

    frmShare* openShare()
    {
        frmShare* w = frmShare::open();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("share window not exposed");
        return w;
    }
    void click(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->height() / 2, c->height() / 2)); }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(QSize(1600, 1100));
        master = std::make_unique<CompetitionFixture>();
        sharedCompetition(*master, "Master", {1, 2, 3});
        for (int leg : {1, 2, 3})
            master->addPlanningAnswer(1, 1, leg, 90 + leg, QTime(0, 10, 0));
        master->addTrackLine(1, 1, QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC), 5);
        master->reconnect();
        sub = std::make_unique<CompetitionFixture>(false);
        sharedCompetition(*sub, "SubOne", {1, 2});
        sub->addPlanningAnswer(2, 1, 1, 7, 7); // another test
        scope->set(gbolSharedComp, true);
        scope->set(gbolMaster, true);
    }
    void cleanup()
    {
        master.reset();
        sub.reset();
        scope.reset();
    }

    void missingFirstSubStillFindsTheSecond()
    {
        QSettings().setValue("Share/Sub1", master->folder() + "gone.mdb");
        QSettings().setValue("Share/Sub2", sub->path());
        ScriptedPrompts prompts;
        prompts.expectBox("File " + master->folder() + "gone.mdb\r\n for Sub competition 1 is missing, it can have "
                          "been deleted or moved.\r\nDo you want to browse for it?", vbNo)
            .title("File missing");
        frmShare* w = openShare();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->caption(), QString("Export Resaults to sub competitions"));
        QCOMPARE(w->fraShare[0]->title(), QString("No database for Sob Competition 1 detected"));
        QVERIFY(w->lblShare[0]->text().isEmpty());
        QVERIFY(!w->fraShare[0]->isEnabled());
        QCOMPARE(w->fraShare[1]->title(), QString("Sub competition 2 = SubOne"));
        QVERIFY(w->fraShare[1]->isEnabled());
        QCOMPARE(w->cmdShare[1]->text(), QString("Share resaults to SubOne"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
    }

    void browsedFileIsKeptOnlyWhenItOpens()
    {
        QSettings().setValue("Share/Sub1", master->folder() + "gone.mdb");
        ScriptedPrompts prompts;
        prompts.expectBox("File ", vbYes).containing().title("File missing");
        prompts.expectOpenFile(sub->path()).title("Select Orvane database").filter("Orvane Database(*.mdb)");
        frmShare* w = openShare();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(QSettings().value("Share/Sub1").toString(), sub->path());
        QCOMPARE(w->lblShare[0]->text().remove(QChar(0x200B)), sub->path());
        QVERIFY(w->subFound(0));
        QCOMPARE(w->lblShare[1]->text(),
                 QString("You have to make a new Sub Competition beefore you can share resaults with it"));
    }

    // A sub made under another database password or without its
    // competition record gets the standard box and no "File missing"
    // question; the half stays undetected and its setting as it was, and the
    // second half is still examined.
    void subThatCannotBeReadStaysUndetected()
    {
        const QString password = master->folder() + "password.mdb";
        QSettings().setValue("Database/Password", "Another one!");
        CreateDB(password);
        QSettings().remove("Database/Password");
        const QString unnamed = master->folder() + "unnamed.mdb";
        CreateDB(unnamed);
        struct Case { QString file; QString sentence; };
        const Case cases[] = {
            {password, "was made under another database password"},
            {unnamed, "3021"},  // no competition record
        };
        for (const Case& c : cases) {
            QSettings().setValue("Share/Sub1", c.file);
            QSettings().setValue("Share/Sub2", master->path());
            ScriptedPrompts prompts;
            prompts.expectBox(c.sentence).containing().title("frmShare/Detect_Sub");
            frmShare* w = openShare();
            QVERIFY2(prompts.done(), qPrintable(c.file + ' ' + prompts.report()));
            QCOMPARE(w->fraShare[0]->title(), QString("No database for Sob Competition 1 detected"));
            QVERIFY(!w->fraShare[0]->isEnabled());
            QVERIFY(!w->subFound(0));
            QCOMPARE(QSettings().value("Share/Sub1").toString(), c.file);
            QVERIFY(w->subFound(1));  // the second is still examined
            w->close();
            QApplication::processEvents();
        }
    }

    // A sub locked by another program is there: its half names the file and
    // the reason (one box, no number, no code name) instead of "No database
    // ... detected", the second half is still examined, and Retry reads it
    // once it is free. Locked while it is written, the same, the sub as it was.
    void aLockedSubIsNamedAndRetried()
    {
        QSettings().setValue("Share/Sub1", sub->path());
        QSettings().setValue("Share/Sub2", master->path());
        const QString sentence =
            QString("The file %1 cannot be read now: another user or program holds it locked.").arg(sub->path());
        frmShare* w = nullptr;
        {
            LockedElsewhere busy(sub->path());
            QVERIFY(busy.ok());
            ScriptedPrompts prompts;
            prompts.expectBox(sentence).title("Export Resaults to sub competitions").icon(vbExclamation);
            w = openShare();
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(w->fraShare[0]->title(), QString("Sub competition 1"));
            QVERIFY(w->lblReadFault[0]->isVisible());
            QCOMPARE(w->lblReadFault[0]->text(), sentence + "\nNothing was read from it. Press Retry to read it again.");
            QCOMPARE(w->lblShare[0]->text().remove(QChar(0x200B)), sub->path());
            QVERIFY(!w->subFound(0));
            QVERIFY(!w->cmdShare[0]->isEnabled());
            QVERIFY(w->subFound(1));
            QVERIFY(w->cmdRetry->isVisible());
            QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        }
        QTest::mouseClick(w->cmdRetry, Qt::LeftButton);
        QVERIFY(w->subFound(0));
        QVERIFY(!w->lblReadFault[0]->isVisible());
        QVERIFY(!w->cmdRetry->isVisible());
        QCOMPARE(w->fraShare[0]->title(), QString("Sub competition 1 = SubOne"));
        QVERIFY(w->cmdShare[0]->isEnabled());

        // Locked while it is written: it "cannot be written now".
        const QString written =
            QString("The file %1 cannot be written now: another user or program holds it locked.").arg(sub->path());
        const QString before = dump(sub->db(), "SELECT * FROM GroundRes");
        {
            LockedElsewhere busy(sub->path());
            ScriptedPrompts prompts;
            prompts.expectBox(written).title("Export Resaults to sub competitions");
            QTest::mouseClick(w->cmdShare[0], Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QVERIFY(w->cmdRetry->isVisible());
            QCOMPARE(w->lblReadFault[0]->text(),
                     written + "\nNothing was written to it. When it is free, press Retry and share again.");
        }
        QCOMPARE(dump(sub->db(), "SELECT * FROM GroundRes"), before);
        // Shared again once it is free: the note of the lock goes.
        ScriptedPrompts prompts;
        prompts.expectBox("All selected results for selected competitors are now copied to SubOne");
        QTest::mouseClick(w->cmdShare[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!w->lblReadFault[0]->isVisible());
        QVERIFY(!w->cmdRetry->isVisible());
        QCOMPARE(dump(sub->db(), "SELECT count(*) FROM GroundRes WHERE NavTestNr = 1"), QString("3|\n"));
    }

    // A sub whose row names another master that is there (this file is a
    // copy of it) is named in its half and takes nothing from this file,
    // whatever the user ticks; a sub naming this file, or none, is shared to.
    void aSubOfAnotherMasterTakesNothing()
    {
        QSettings().setValue("Share/Sub1", sub->path());
        const QString realMaster = sub->folder() + "master.mdb";
        QVERIFY(QFile::copy(master->path(), realMaster));
        sub->db().execute("UPDATE Competition SET Sub = -1, MasterFile = ?", {realMaster});
        const QString before = dump(sub->db(), "SELECT * FROM GroundRes");
        frmShare* w = openShare();
        QVERIFY(w->subFound(0));
        QVERIFY(w->lblOtherMaster[0]->isVisible());
        QCOMPARE(w->lblOtherMaster[0]->text(),
                 QString("Sub competition 1 takes its results from the master %1, not from this file: nothing is "
                         "shared to it.")
                     .arg(realMaster));
        QVERIFY(!w->cmdShare[0]->isEnabled());
        ScriptedPrompts prompts;
        QCheckBox* planning = w->chkShare1[0];
        if (planning->isChecked())
            click(planning);
        prompts.expectBox("Planning was given to SubOne before.", vbOK).containing();
        click(planning);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!w->cmdShare[0]->isEnabled());
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(dump(sub->db(), "SELECT * FROM GroundRes"), before);
        // Naming this file, it is shared to.
        sub->db().execute("UPDATE Competition SET MasterFile = ?", {master->path()});
        w->unloadForm();
        w = openShare();
        QVERIFY(!w->lblOtherMaster[0]->isVisible());
        QVERIFY(w->cmdShare[0]->isEnabled());
    }

    // This competition's own file locked by a second connection as the
    // window opens: named once, in red above the halves, with Retry; Share
    // stays shut and nothing is listed until Retry reads it; then it shares.
    void itsOwnLockedFileIsNamedAndShareShutUntilRead()
    {
        QSettings().setValue("Share/Sub1", sub->path());
        const QString sentence =
            QString("The file %1 cannot be read now: another user or program holds it locked.").arg(master->path());
        frmShare* w = nullptr;
        {
            Database other;
            other.open(master->path(), Database::ReadWrite);
            other.execute("BEGIN EXCLUSIVE");
            ScriptedPrompts prompts;
            prompts.expectBox(sentence).title("Export Resaults to sub competitions").icon(vbExclamation);
            w = openShare();
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QVERIFY(w->lblOwnFault->isVisible());
            QCOMPARE(w->lblOwnFault->text(), "This competition: " + sentence
                                                 + "\nNothing was read from it and nothing can be shared. Press Retry "
                                                   "to read it again.");
            QVERIFY(w->cmdRetry->isVisible());
            for (int h : {0, 1}) {
                QVERIFY(!w->cmdShare[h]->isEnabled());
                QCOMPARE(w->lsvShare[h]->topLevelItemCount(), 0);
            }
            QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
            other.execute("ROLLBACK");
        }
        QTest::mouseClick(w->cmdRetry, Qt::LeftButton);
        QVERIFY(!w->lblOwnFault->isVisible());
        QVERIFY(!w->cmdRetry->isVisible());
        QCOMPARE(w->lsvShare[0]->topLevelItemCount(), 3);
        QVERIFY(w->cmdShare[0]->isEnabled());
        ScriptedPrompts prompts;
        prompts.expectBox("All selected results for selected competitors are now copied to SubOne");
        QTest::mouseClick(w->cmdShare[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(dump(sub->db(), "SELECT count(*) FROM GroundRes WHERE NavTestNr = 1"), QString("3|\n"));
    }

    // The master moved a point and added one after the sub took the route:
    // the half names them for the chosen test, with the way to take the
    // route again; taken again, the note goes.
    void theSubsRouteThatDiffersIsNamed()
    {
        QSettings().setValue("Share/Sub1", sub->path());
        master->addWaypoint(1, 5, "TP5", 59.45, -18.1);
        master->db().execute("UPDATE Waypoint SET Latitude = 59.15 WHERE Waypoint = 'TP1'");
        frmShare* w = openShare();
        QVERIFY(w->lblRouteDiffers[0]->isVisible());
        QCOMPARE(w->lblRouteDiffers[0]->text(),
                 QString("The route of test 1 in sub competition 1 (SubOne) lacks this competition's leg SP\u2013TP1, "
                         "leg TP1\u2013TP2, leg TP2\u2013TP5 and differs from it: TP1 "
                         "moved, TP5 missing; take the route again there (File > Import Data > From Master > Route in "
                         "the sub competition)."));
        QVERIFY(!w->lblRouteDiffers[1]->isVisible());
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        sub->addWaypoint(1, 5, "TP5", 59.45, -18.1);
        sub->db().execute("UPDATE Waypoint SET Latitude = 59.15 WHERE Waypoint = 'TP1'");
        // Choosing the test again reads the route again.
        w->cboShare[0]->setFocus();
        QTest::keyClick(w->cboShare[0], Qt::Key_Down);
        QTest::keyClick(w->cboShare[0], Qt::Key_Up);
        QVERIFY(!w->lblRouteDiffers[0]->isVisible());
    }

    // A master and two subs through the windows. The subs took the route;
    // then the master added a point and moved one. The share window names
    // each sub's route that differs and gives each its landings; in the
    // first sub the fetch window and the final list's mark name the route
    // until the sub takes it again from its route window, then nothing
    // differs and the import ends in words.
    void aMasterAndTwoSubsThroughTheWindows()
    {
        auto sub2 = std::make_unique<CompetitionFixture>(false);
        sharedCompetition(*sub2, "SubTwo", {3});
        sub->db().execute("DELETE FROM GroundRes");
        for (CompetitionFixture* s : {sub.get(), sub2.get()})
            s->db().execute("UPDATE Competition SET Sub = -1, MasterFile = ?", {master->path()});
        QSettings().setValue("Share/Sub1", sub->path());
        QSettings().setValue("Share/Sub2", sub2->path());
        gcnnDatabase.execute("INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Latitude, Longitude) "
                             "VALUES (1, 5, 'TP5', 59.45, -18.1)");
        gcnnDatabase.execute("UPDATE Waypoint SET Latitude = 59.15 WHERE Waypoint = 'TP1'");
        master->addLanding(1, 1, 2);
        master->addLanding(3, 1, 3);

        frmShare* w = openShare();
        // The legs whose ends moved are named as lacking where answers were given to them.
        const QString differs = "TP1 moved, TP5 missing; take the route again there";
        for (int h : {0, 1}) {
            QVERIFY(w->subFound(h));
            QVERIFY2(w->lblRouteDiffers[std::size_t(h)]->text().contains(differs),
                     qPrintable(w->lblRouteDiffers[std::size_t(h)]->text()));
        }
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        // Only the landings: the user unticks the other kinds.
        for (QCheckBox* c : w->chkShare1)
            if (c != w->chkShare1[4] && c->isChecked())
                click(c);
        QVERIFY(w->chkShare1[4]->isChecked());
        QVERIFY(w->chkShare2[4]->isChecked());
        ScriptedPrompts prompts;
        prompts.expectBox("All selected results for selected competitors are now copied to SubOne");
        QTest::mouseClick(w->cmdShare[0], Qt::LeftButton);
        prompts.expectBox("All selected results for selected competitors are now copied to SubTwo");
        QTest::mouseClick(w->cmdShare[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(dump(sub->db(), "SELECT CompNr, Landing, Box FROM Landing"), QString("1|1|2|\n"));
        QCOMPARE(dump(sub2->db(), "SELECT CompNr, Landing, Box FROM Landing"), QString("3|1|3|\n"));
        w->unloadForm();

        // The first sub opened: its fetch window and its list name the route.
        const QString masterPath = master->path();
        Connect(sub->path());
        scope->set(gbolMaster, false);
        scope->set(gstrMasterFile, masterPath);
        const auto notFinal = [&] {
            Database m;
            m.open(masterPath, Database::ReadOnly);
            return notFinalLine(masterDifferences(gcnnDatabase, m, {1, 2}));
        };
        QCOMPARE(notFinal(), QString("Not final: the route of test 1 lacks the master's leg SP\u2013TP1, leg TP1\u2013TP2, "
                                     "leg TP2\u2013TP5 and differs from it: TP1 moved, TP5 missing; "
                                     "the route of test 2 differs from the master's: TP1 moved, TP5 missing; take the "
                                     "route again."));
        frmGetResaults* fetch = frmGetResaults::open();
        QVERIFY(QTest::qWaitForWindowExposed(fetch));
        QVERIFY(fetch->lblRouteDiffers->isVisible());
        fetch->unloadForm();

        // Taken again from the route window: nothing differs any more.
        frmRoute* route = frmRoute::open();
        QVERIFY(QTest::qWaitForWindowExposed(route));
        clickKey(route, "AddNew");
        frmImpRouteOrvane* import = frmImpRouteOrvane::loaded();
        QVERIFY(import);
        QVERIFY(QTest::qWaitForWindowExposed(import));
        chooseEntry(import->cboImpRouteOrvane, "R1");
        click(import->chkImpRouteOrvane[5]);
        prompts.expectBox("Route 1 was replaced by the master's route 1 \"R1\".").title("Import Route from Master");
        QTest::mouseClick(import->cmdImpRouteOrvane[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(notFinal(), QString());
        fetch = frmGetResaults::open();
        QVERIFY(QTest::qWaitForWindowExposed(fetch));
        QVERIFY(!fetch->lblRouteDiffers->isVisible());
        for (MdiForm* f : loadedForms())
            f->unloadForm();
        Connect(0);
    }

    // The master's route of test 1 has four legs, the sub's three (its
    // route was not taken again: TP3 added, FP moved): F1 S's planning
    // answers to the legs the sub lacks (TP2–TP3, TP3–FP) are left out and
    // named first in the box, those to the two legs with the same ends are
    // copied, and the rows bar stands at its end when the box shows.
    void aPlanningAnswerToALegTheSubLacksIsLeftOutAndNamed()
    {
        addRouteLegs(*master, 4);
        addRouteLegs(*sub, 3);
        master->addPlanningAnswer(1, 1, 4, 94, QTime(0, 10, 0));
        QSettings().setValue("Share/Sub1", sub->path());
        frmShare* w = openShare();
        QVERIFY(w->chkShare1[0]->isChecked());
        // Planning alone: the user unticks the other kinds.
        for (int k = 1; k < 5; ++k)
            if (w->chkShare1[std::size_t(k)]->isChecked())
                click(w->chkShare1[std::size_t(k)]);
        bool barAtEnd = false;
        connect(w->prgShare[1], &QProgressBar::valueChanged, w, [&](int v) {
            barAtEnd = barAtEnd || (v > 0 && v == w->prgShare[1]->maximum());
        });
        ScriptedPrompts prompts;
        prompts.expectBox("The route of test 1 in sub competition 1 (SubOne) lacks legs that were planned; those "
                          "answers were not copied: 1 F1 S (leg TP2–TP3, leg TP3–FP). Take the route into sub "
                          "competition 1 (SubOne) "
                          "first, then copy the planning again.\n"
                          "The other selected results of the selected competitors are now copied to SubOne");
        QTest::mouseClick(w->cmdShare[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(barAtEnd);
        QCOMPARE(dump(sub->db(), "SELECT LegNr FROM GroundRes WHERE NavTestNr = 1 AND CompNr = 1 ORDER BY LegNr"),
                 QString("1|\n2|\n"));
    }

    // A track point a month before the flight, a planning answer to a leg
    // neither route has: the share is refused in words naming the crew, the
    // test and the value, and the sub keeps every row it had.
    void aRowTheSubsRulesRefuseStopsTheShare()
    {
        for (const RefusedRowCase& c : refusedRowCases(4)) {
            // Each case on fresh files.
            cleanup();
            init();
            c.bad(*master);
            QSettings().setValue("Share/Sub1", sub->path());
            const QString before = dump(sub->db(), "SELECT * FROM GroundRes ORDER BY 1, 2, 3")
                                   + dump(sub->db(), "SELECT * FROM Track ORDER BY 1, 2, 3");
            frmShare* w = openShare();
            QVERIFY(w->chkShare1[0]->isChecked() && w->chkShare1[1]->isChecked());
            ScriptedPrompts prompts;
            prompts.expectBox("A row of the file " + master->path() + " cannot be stored: " + c.named
                              + "\nNothing was copied.")
                .title(w->caption())
                .icon(vbExclamation);
            QTest::mouseClick(w->cmdShare[0], Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(QString(c.what) + ' ' + prompts.report()));
            QCOMPARE(dump(sub->db(), "SELECT * FROM GroundRes ORDER BY 1, 2, 3")
                         + dump(sub->db(), "SELECT * FROM Track ORDER BY 1, 2, 3"),
                     before);
            w->close();
        }
    }

    void userTickWarnsAndTheCopyReplacesTheTestsRows()
    {
        QSettings().setValue("Share/Sub1", sub->path());
        frmShare* w = openShare();
        QCOMPARE(w->lsvShare[0]->topLevelItemCount(), 3);
        // The name under "Competitor", the registration under "Aircraft".
        QCOMPARE(w->lsvShare[0]->headerItem()->text(0), QString("Competitor"));
        QCOMPARE(w->lsvShare[0]->topLevelItem(0)->text(0), QString("F1 ,S"));
        QCOMPARE(w->lsvShare[0]->headerItem()->text(1), QString("Aircraft"));
        QCOMPARE(w->lsvShare[0]->topLevelItem(0)->text(1), QString("SE-T01"));
        QCOMPARE(w->lsvShare[0]->topLevelItem(0)->checkState(0), Qt::Checked);
        QCOMPARE(w->lsvShare[0]->topLevelItem(2)->checkState(0), Qt::Unchecked); // the sub lacks 3
        QCOMPARE(w->cboShare[0]->count(), 2);
        // Two tests on one route, told apart.
        QCOMPARE(w->cboShare[0]->itemText(0), QString("Route R1, test 1"));
        QCOMPARE(w->cboShare[0]->itemText(1), QString("Route R1, test 2"));
        QCheckBox* planning = w->chkShare1[0];
        QCheckBox* flight = w->chkShare1[1];
        QCOMPARE(flight->text(), QString("Flight (timeing)"));
        // The sub holds planning of test 2 only: test 1's differs, marked.
        QVERIFY(planning->isEnabled() && planning->isChecked());
        QVERIFY(flight->isEnabled() && flight->isChecked());
        QVERIFY(!w->chkShare1[4]->isEnabled());
        QVERIFY(w->cmdShare[0]->isEnabled());

        // The user's untick asks nothing; his tick: the warning; Cancel
        // unticks, the sub unchanged.
        const QString before = dump(sub->db(), "SELECT * FROM GroundRes");
        // The warning says what the copy replaces, and that the rest stays.
        const QString warning = "Planning was given to SubOne before.\r\nIf you continue, the Planning of the ticked "
                                "competitors in the chosen test in SubOne is replaced by this competition's; every "
                                "other row stays.";
        ScriptedPrompts prompts;
        click(planning);
        QVERIFY(!planning->isChecked());
        prompts.expectBox(warning, vbCancel).title("Replace Planning");
        click(planning);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!planning->isChecked());
        QCOMPARE(dump(sub->db(), "SELECT * FROM GroundRes"), before);
        // The same tick from the keyboard; OK keeps it and deletes nothing yet.
        planning->setFocus();
        prompts.expectBox(warning, vbOK);
        QTest::keyClick(planning, Qt::Key_Space);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(planning->isChecked());
        QCOMPARE(dump(sub->db(), "SELECT * FROM GroundRes"), before);

        prompts.expectBox("All selected results for selected competitors are now copied to SubOne");
        QTest::mouseClick(w->cmdShare[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(dump(sub->db(), "SELECT * FROM GroundRes WHERE NavTestNr = 1 ORDER BY CompNr, LegNr"),
                 dump(master->db(), "SELECT * FROM GroundRes WHERE NavTestNr = 1 ORDER BY CompNr, LegNr"));
        QCOMPARE(dump(sub->db(), "SELECT CompNr FROM GroundRes WHERE NavTestNr = 2"), QString("1|\n"));
        QCOMPARE(dump(sub->db(), "SELECT count(*) FROM Track"), QString("5|\n"));
        QCOMPARE(w->prgShare[0]->value(), 0);
        // The sub holds the master's track rows now: the box starts clear.
        QVERIFY(flight->isEnabled() && !flight->isChecked());
        QVERIFY(planning->isEnabled() && !planning->isChecked());
    }

    // After a share the master changes a planning answer (leg 1 heading
    // 91 -> 99, as its planning window's Update stores it): the window marks
    // "Planning" and its key, and the share brings the sub the new answer.
    void aPlanningAnswerTheMasterChangedIsOffered()
    {
        QSettings().setValue("Share/Sub1", sub->path());
        frmShare* w = openShare();
        ScriptedPrompts prompts;
        prompts.expectBox("All selected results for selected competitors are now copied to SubOne");
        QTest::mouseClick(w->cmdShare[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        for (QCheckBox* c : w->chkShare1)
            QVERIFY(!c->isChecked());
        QVERIFY(!w->cmdShare[0]->isEnabled());
        w->close();
        QApplication::processEvents();

        master->db().execute("UPDATE GroundRes SET CalcLegTH = 99 WHERE NavTestNr = 1 AND CompNr = 1 AND LegNr = 1");
        w = openShare();
        QVERIFY(w->chkShare1[0]->isEnabled() && w->chkShare1[0]->isChecked());
        QVERIFY(!w->chkShare1[1]->isChecked());
        QVERIFY(w->cmdShare[0]->isEnabled());
        // The marks follow the test chosen: test 2 has no planning in the master.
        w->cboShare[0]->setFocus();
        QTest::keyClick(w->cboShare[0], Qt::Key_Down);
        QCOMPARE(w->cboShare[0]->currentIndex(), 1);
        QVERIFY(!w->chkShare1[0]->isEnabled() && !w->chkShare1[0]->isChecked());
        QVERIFY(!w->cmdShare[0]->isEnabled());
        QTest::keyClick(w->cboShare[0], Qt::Key_Up);
        QVERIFY(w->chkShare1[0]->isEnabled() && w->chkShare1[0]->isChecked());
        QVERIFY(w->cmdShare[0]->isEnabled());
        prompts.expectBox("All selected results for selected competitors are now copied to SubOne");
        QTest::mouseClick(w->cmdShare[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(dump(sub->db(), "SELECT CalcLegTH FROM GroundRes WHERE NavTestNr = 1 AND LegNr = 1"), QString("99|\n"));
        QVERIFY(!w->chkShare1[0]->isChecked());
    }

    // The master put canvas 1 on leg 1 and F1 S answered it "i"; the sub's
    // route was not taken again and has no canvas. The share leaves that
    // answer out and says so, naming the sub and the target; the answer to
    // the photo both routes hold is copied.
    void targetAnswersTheSubsRouteLacksAreLeftOutAndNamed()
    {
        for (CompetitionFixture* fx : {master.get(), sub.get()})
            fx->addPhoto(1, 1, 1, 3.0, 1);
        master->addCanvas(1, 1, 5.0, "C1", 1);
        master->addObservation(1, 1, "c", 1, "i");
        master->addObservation(1, 1, "p", 1, "c");
        QSettings().setValue("Share/Sub1", sub->path());
        frmShare* w = openShare();
        QCheckBox* targets = w->chkShare1[2];
        QCOMPARE(targets->text(), QString("Targedt Obs."));
        QVERIFY(targets->isEnabled() && targets->isChecked());
        ScriptedPrompts prompts;
        prompts.expectBox("The route of test 1 in sub competition 1 (SubOne) lacks targets that were answered; those "
                          "answers were not copied: 1 F1 S (canvas 1). Take the route into sub competition 1 (SubOne) "
                          "first, then copy the target observations again.\n"
                          "The other selected results of the selected competitors are now copied to SubOne");
        QTest::mouseClick(w->cmdShare[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(dump(sub->db(), "SELECT NavTestNr, CompNr, Target, TargetNr, Observation FROM Observations"),
                 QString("1|1|p|1|c|\n"));
        QCOMPARE(dump(sub->db(), "SELECT count(*) FROM Canvas"), QString("0|\n"));
    }

    // The sub registered its own competitor 3 (Jerzy Mazur) under the
    // number of the master's F3 S: the list leaves him unticked and says
    // why; ticked by the user all the same, the share gives him nothing.
    void aSubsOwnCompetitorUnderTheMastersNumberTakesNothing()
    {
        sub->addCompetitor(3, "Jerzy", "Mazur", "POL", "SP-JMA", 80);
        sub->addLanding(3, 1, 2);
        master->addTrackLine(1, 3, QDateTime(QDate(2026, 5, 1), QTime(10, 30), Qt::UTC), 5);
        master->addLanding(3, 1, 5);
        QSettings().setValue("Share/Sub1", sub->path());
        const QString before = dump(sub->db(), "SELECT * FROM Track WHERE CompNr = 3")
                               + dump(sub->db(), "SELECT * FROM Landing WHERE CompNr = 3");
        frmShare* w = openShare();
        QTreeWidgetItem* f3 = w->lsvShare[0]->topLevelItem(2);
        QCOMPARE(f3->text(0), QString("F3 ,S"));
        QCOMPARE(f3->checkState(0), Qt::Unchecked);
        const QString named = "3: the sub competition's \"Jerzy Mazur\" is not this competition's \"F3 S\"; his results are "
                              "not given.";
        QVERIFY(w->lblOtherPersons[0]->isVisible());
        QCOMPARE(w->lblOtherPersons[0]->text(), named);
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        // Ticked from the keyboard; planning and flight are marked.
        w->lsvShare[0]->setFocus();
        w->lsvShare[0]->setCurrentItem(f3);
        QTest::keyClick(w->lsvShare[0], Qt::Key_Space);
        QCOMPARE(f3->checkState(0), Qt::Checked);
        QVERIFY(w->chkShare1[0]->isChecked() && w->chkShare1[1]->isChecked());
        ScriptedPrompts prompts;
        prompts.expectBox(named + "\nThe other selected results of the selected competitors are now copied to SubOne");
        QTest::mouseClick(w->cmdShare[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(dump(sub->db(), "SELECT * FROM Track WHERE CompNr = 3")
                     + dump(sub->db(), "SELECT * FROM Landing WHERE CompNr = 3"),
                 before);
    }

    // Landings belong to no test: a sub holding the landings shared before
    // is offered a landing the master changed since, and only then.
    void aLandingTheMasterChangedIsOffered()
    {
        for (CompetitionFixture* fx : {master.get(), sub.get()})
            fx->addLanding(1, 1, 2, 15);
        QSettings().setValue("Share/Sub1", sub->path());
        frmShare* w = openShare();
        QCheckBox* landing = w->chkShare1[4];
        QVERIFY(landing->isEnabled() && !landing->isChecked());
        w->close();
        QApplication::processEvents();

        master->db().execute("UPDATE Landing SET Box = 3 WHERE CompNr = 1");
        w = openShare();
        landing = w->chkShare1[4];
        QVERIFY(landing->isEnabled() && landing->isChecked());
        ScriptedPrompts prompts;
        prompts.expectBox("All selected results for selected competitors are now copied to SubOne");
        QTest::mouseClick(w->cmdShare[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(dump(sub->db(), "SELECT * FROM Landing ORDER BY 1, 2"), dump(master->db(), "SELECT * FROM Landing ORDER BY 1, 2"));
        // Alike again: the box starts clear.
        QVERIFY(landing->isEnabled() && !landing->isChecked());
    }
};

QTEST_MAIN(TestFrmShare)
#include "test_frmShare.moc"
