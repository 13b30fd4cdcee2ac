// The pentathlon entry window driven as a user drives it: the tree expanded
// with the keyboard and competitors clicked, toolbar keys clicked, times
// typed into the focused masked boxes, every box scripted.
#include "common/Locale.h"
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/TypedText.h"
#include "support/WindowTestScope.h"
#include "PentFixture.h"
#include "navigation/PlanningPenalty.h"
#include "PentWindows.h"

#include "database/Globals.h"
#include "pentathlon/PentathlonRow.h"
#include "pentathlon/frmPentathlon.h"
#include "ui/WindowSlots.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

// Each slot builds a competition, opens the window, drives it by clicks and keys, then checks both
// what is shown and what readPentathlonRow finds in the database. The numbers used throughout are
// places in the window's arrays. In mskPent: 0 orientation time, 1 map error, 2 swimming, 3
// cross-country time, 4 and 5 orientation start and finish, 6 and 7 cross-country start and
// finish. In lblPoints: 0 navigation, 1 swimming, 2 orientation, 3 landing, 4 cross-country, 5
// total. buttonsMode() is 0 with no competitor, 1 without a stored row, 2 with one and 3 while
// editing.
class TestFrmPentathlon : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<ScriptedPrompts> prompts;

    // The argument is the stored PentTestNr: 0 leaves it missing, so that loading asks for it, and
    // 1 lets the window load straight away. The tree then lists competitors 7, 123 and 1234 in
    // that order, and 1234 starts without a Pentathlon row, so tests that need one for him insert
    // it.
    void build(int pentTestNr) { buildPentathlon(*fx, pentTestNr); }

    // Null when the window does not become active in time, so callers check the result before
    // using it.
    frmPentathlon* openWindow()
    {
        frmPentathlon* w = frmPentathlon::open();
        // Key presses and QApplication::focusWidget() depend on the active window, so no test goes
        // on before this one has become active.
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        return w;
    }

    // Clicks the button the toolbar shows for the action instead of triggering the action, so a
    // key that is missing or greyed fails here under its own name. A failed check returns from
    // this helper only: the test is marked as failed, but the calling slot runs on.
    void click(frmPentathlon* w, const char* key)
    {
        QAction* a = w->key(QString::fromLatin1(key));
        QVERIFY2(a && a->isEnabled(), key);
        QTest::mouseClick(w->tbrPent->widgetForAction(a), Qt::LeftButton);
    }

    // Chooses by a mouse click on the node, so the window loads the competitor as it does for a
    // user. Boxes that appear on loading must be expected before this call.
    void choose(frmPentathlon* w, int compNr)
    {
        QVERIFY(pentwindows::chooseCompetitor(w, compNr));
        // chooseCompetitor opens a collapsed root itself with the Right key; this checks that the
        // key really expanded it.
        QVERIFY(w->trwPent->topLevelItem(0)->isExpanded());
    }

    // Goes to the box's first place and types from there, without clearing what stands in it:
    // "12345" in the swimming mask gives 1:23,45. Tests that must replace the whole text click the
    // box and select all instead.
    void type(QLineEdit* box, const QString& text) { pentwindows::typeAt(box, text); }

    // Returned as text, not as a number, because a label may also show "?".
    QString points(frmPentathlon* w, int i) { return w->lblPoints[size_t(i)]->text(); }

    // The judges' result file in the competition's folder; empty when it
    // cannot be written.
    QString writeResultFile(const QByteArray& content)
    {
        // The name is appended without a separator, so this relies on folder() ending in one.
        const QString path = fx->folder() + QStringLiteral("Pentathlon.txt");
        QFile f(path);
        // A short write counts as a failure too, so that no test imports half a file.
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            return QString();
        // The file is closed, and so flushed, when f goes out of scope here; the import that
        // follows reads it complete.
        return path;
    }

private slots:
    // Qt Test runs this before each slot, so every test starts from its own competition file and
    // an empty script of boxes.
    void init()
    {
        scope = std::make_unique<WindowTestScope>();
        // Loading the window can change this global, as the answer 1 does in
        // loadAsksForTheTestNumber, so it is handed to the scope before anything is opened.
        scope->keep(gintPentTestNr);
        fx = std::make_unique<CompetitionFixture>();
        prompts = std::make_unique<ScriptedPrompts>();
    }

    // Runs after each slot and takes things down in the reverse order of init.
    void cleanup()
    {
        // An expected box that never came fails the test here, even when the slot itself did not
        // look. It is checked before the reset because the report comes from the same object.
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        prompts.reset();
        fx.reset();
        scope.reset();
    }

    void loadAsksForTheTestNumber()
    {
        build(0);
        // Expected before the window opens, because the question comes up while it loads and must
        // find its answer ready.
        prompts->expectInput(QStringLiteral("Nav test number is missing, set the number number"), QStringLiteral("1"))
            .title(QStringLiteral("Old Data Base"))
            .defaultText(QStringLiteral("1"));
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        // The answer must reach both the global and the Competition record; with the global alone,
        // the next load would ask again.
        QCOMPARE(int(gintPentTestNr), 1);
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT PentTestNr FROM Competition")).toInt(), 1);
        QCOMPARE(w->trwPent->topLevelItem(0)->childCount(), 3);
        // The form's slot is marked only after a load that went through; the cancelled load below
        // leaves it 0.
        QCOMPARE(gbytFormOpen[size_t(slot::frmPentathlon)], uint8_t(1));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QVERIFY(frameOutsideArea(w).isEmpty());
    }

    // Cancelling the question ends the load with a second box, the type mismatch error. The window
    // still opens, but empty.
    void loadCancelledStopsTheLoad()
    {
        build(0);
        prompts->expectInputCancel(QStringLiteral("Nav test number is missing, set the number number"));
        prompts->expectBox(QStringLiteral("13  Type mismatch")).title(QStringLiteral("Error Loading Form")).icon(vbCritical);
        frmPentathlon* w = openWindow();
        // The window is there and active even though its load stopped, so the failure has to be
        // read from the tree, the database and the form's slot.
        QVERIFY(w);
        QCOMPARE(w->trwPent->topLevelItemCount(), 0);
        // Still the 0 from build: a cancelled question must not store a test number.
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT PentTestNr FROM Competition")).toInt(), 0);
        QCOMPARE(gbytFormOpen[size_t(slot::frmPentathlon)], uint8_t(0));
    }

    // Goes through three kinds of competitor: one with a stored swimming time, one whose
    // orientation time follows from its clocks, and one without a row.
    void competitorsReachTheirOwnRowsAndShowingWritesNothing()
    {
        build(1);
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        QTreeWidgetItem* root = w->trwPent->topLevelItem(0);
        // The key is the number, two spaces and the letter of the sex, and the number is not
        // padded: "7  F" beside "1234  M".
        QCOMPARE(root->child(0)->data(0, frmPentathlon::KeyRole).toString(), QStringLiteral("7  F"));
        QCOMPARE(root->child(2)->data(0, frmPentathlon::KeyRole).toString(), QStringLiteral("1234  M"));

        choose(w, 7); // a woman: 1041 for 1:23,45
        QCOMPARE(w->mskPent[2]->displayText(), QStringLiteral("1:23,45"));
        QCOMPARE(points(w, 0), QStringLiteral("995"));
        QCOMPARE(points(w, 1), QStringLiteral("1041"));
        QCOMPARE(points(w, 3), QStringLiteral("1050"));
        // Orientation is not entered for her: its label is greyed, yet its 300 points count in the
        // total below.
        QVERIFY(!w->lblPoints[2]->isEnabled());
        QCOMPARE(points(w, 5), QStringLiteral("3686")); // 995 + 1041 + 300 + 1050 + 300
        QCOMPARE(w->buttonsMode(), 2);

        choose(w, 123); // the orientation time computed from its clocks, not stored
        // Finish 10:43:07,35 less start 10:02:00 gives 41:07,35.
        QCOMPARE(w->mskPent[0]->displayText(), QStringLiteral("41:07,35"));
        QCOMPARE(points(w, 1), QStringLiteral("966"));
        QCOMPARE(points(w, 2), QStringLiteral("929")); // 41.1 min + 1 mm
        // The stored time is still the empty mask after the computed one was shown: choosing a
        // competitor must not write to the database.
        QCOMPARE(readPentathlonRow(gcnnDatabase, 123)->punktTid.toString(), QStringLiteral("__:__,__"));

        choose(w, 1234); // no row: only Add
        QCOMPARE(w->buttonsMode(), 1);
        // A discipline not entered shows 300 points even when there is no row at all; only the
        // greyed label tells it from a result.
        QCOMPARE(points(w, 1), QStringLiteral("300"));
        QVERIFY(!w->lblPoints[1]->isEnabled());
        QVERIFY(w->key(QStringLiteral("Add"))->isEnabled());
        QVERIFY(!w->key(QStringLiteral("Edit"))->isEnabled());
        QVERIFY(w->key(QStringLiteral("ImpPent"))->isEnabled());
        // Tooltips are compared letter by letter, in the spelling the window uses, so a change of
        // the wording there has to be made here as well.
        QCOMPARE(w->key(QStringLiteral("Cancel"))->toolTip(), QStringLiteral("Cansel changes ..."));
        QCOMPARE(w->key(QStringLiteral("Delete"))->toolTip(), QStringLiteral("Delete competitior observations  ..."));
    }

    // A crew who did not fly the navigation test shows the points of a
    // discipline not entered there, as both result lists give him.
    void aCrewWhoDidNotFlyShowsTheNavigationPointsOfADisciplineNotEntered()
    {
        build(1);
        // Without her Track records the navigation points fall from 995 to 300, and the total by
        // the same 695, from 3686 to 2991.
        fx->db().execute(QStringLiteral("DELETE FROM Track WHERE CompNr = 7"));
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        choose(w, 7);
        QCOMPARE(points(w, 0), QStringLiteral("300"));
        QVERIFY(!w->lblPoints[0]->isEnabled());
        QCOMPARE(points(w, 5), QStringLiteral("2991")); // 300 + 1041 + 300 + 1050 + 300
        // The next competitor still has his track: his points and the enabled label show that the
        // greying does not stick from one choice to the next.
        choose(w, 123);
        QCOMPARE(points(w, 0), QStringLiteral("995"));
        QVERIFY(w->lblPoints[0]->isEnabled());
    }

    // A crew whose planning lacks the answer to a leg (a route changed after
    // it was given) has no navigation points: the window names the leg in
    // words and shows "?" for the points and the total, never "13".
    void aCrewWithoutAnAnswerToEveryLegHasNoNavigationPoints()
    {
        build(1);
        // Only leg 2 gets an answer, so leg 1 is the one lacking, which is the {1} expected in the
        // box. The time on the leg is a fraction of a day: 300 / 86400.0 is 300 seconds.
        fx->insertRow(QStringLiteral("GroundRes"), {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), 7},
                                                    {QStringLiteral("LegNr"), 2}, {QStringLiteral("CalcLegTH"), 90},
                                                    {QStringLiteral("CalcTimeOnLeg"), 300 / 86400.0},
                                                    {QStringLiteral("OptFlightPlan"), 0},
                                                    {QStringLiteral("OptLeaveRoom"), 0}});
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        prompts->expectBox(planningLegsLackingText(7, {1})).title(QStringLiteral("Missing Data"));
        choose(w, 7);
        // Checked before the next competitor is chosen, so that the box is known to belong to
        // competitor 7.
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(points(w, 0), QStringLiteral("?"));
        // The other disciplines have points, but a sum with an unknown part is unknown too, so the
        // total is not shown as if navigation were 0 or 300.
        QCOMPARE(points(w, 5), QStringLiteral("?"));
        choose(w, 123);
        // The question mark must go again with a competitor whose planning is not touched here.
        QCOMPARE(points(w, 0), QStringLiteral("995"));
    }

    // Times an older version stored with one digit after the comma are shown
    // and scored as the same times with two ("1:23,5" is 1:23,50, 966 points
    // as "1:23,50"); a competitor with fewer than four landings (the landing
    // file held only three) has the missing one priced as a landing not made,
    // and every point and the total show; Edit and Update store what is shown.
    void storedTenthsAndAMissingLanding()
    {
        build(1);
        // Written by SQL because the window would store two digits after the comma itself.
        gcnnDatabase.execute(QStringLiteral("UPDATE Pentathlon SET SimTid = '1:23,5', PunktMal = '10:43:07,5' "
                                            "WHERE CompNr = 123"));
        gcnnDatabase.execute(QStringLiteral("DELETE FROM Landing WHERE CompNr = 123 AND Landing = 4"));
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        choose(w, 123);
        QCOMPARE(w->mskPent[2]->displayText(), QStringLiteral("1:23,50"));
        QCOMPARE(w->mskPent[5]->displayText(), QStringLiteral("10:43:07,50"));
        // 10:43:07,50 less 10:02:00: the single stored digit counts as tenths, so it gives 50
        // hundredths and not 5.
        QCOMPARE(w->mskPent[0]->displayText(), QStringLiteral("41:07,50"));
        QCOMPARE(points(w, 0), QStringLiteral("995"));
        QCOMPARE(points(w, 1), QStringLiteral("966"));
        QCOMPARE(points(w, 2), QStringLiteral("929"));
        QCOMPARE(points(w, 3), QStringLiteral("750")); // landing 4 not made: 400
        QCOMPARE(points(w, 4), QStringLiteral("300"));
        QCOMPARE(points(w, 5), QStringLiteral("3940")); // 995 + 966 + 929 + 750 + 300

        // Nothing is typed between the two clicks, so whatever changes in the row comes from the
        // window writing back what it shows.
        click(w, "Edit");
        click(w, "Update");
        const auto row = readPentathlonRow(gcnnDatabase, 123);
        QVERIFY(row);
        // The row held "1:23,5" before; the update brings it to the two-digit form without
        // changing its points.
        QCOMPARE(row->simTid.toString(), QStringLiteral("1:23,50"));
        QCOMPARE(row->punktMal.toString(), QStringLiteral("10:43:07,50"));
        QCOMPARE(points(w, 1), QStringLiteral("966"));
        QCOMPARE(points(w, 5), QStringLiteral("3940"));
    }

    // Every stored time of the table as the entry window reads it: shown in
    // its box as the rules read it (never bent into the mask), its points,
    // the tick, the box that names a time that cannot be scored; leaving
    // the finish box says why no time is computed; a no-op Edit + Update
    // stores what is shown, or is refused in words and stores nothing.
    void storedTimesThroughTheEntryWindow()
    {
        // Each case gets a freshly inserted row and a freshly opened window, so no state is
        // carried from one stored time to the next.
        build(1);
        for (const StoredTimeCase& c : storedTimeCases()) {
            const QByteArray what(c.what);
            // Takes away the row of the case before, so that competitor 1234 has just the one
            // inserted next.
            fx->db().execute(QStringLiteral("DELETE FROM Pentathlon WHERE CompNr = 1234"));
            fx->insertRow(QStringLiteral("Pentathlon"), storedTimeRow(c));
            frmPentathlon* w = openWindow();
            QVERIFY2(w, what);
            const QString fault = QString::fromLatin1(c.fault);
            // The box comes while the competitor is being loaded, so it is expected before the
            // click. A case without a fault expects none.
            if (!fault.isEmpty())
                prompts->expectBox(storedTimeFaultBox(QStringLiteral("Carlsson X: ") + fault))
                    .title(QStringLiteral("Pentathlon times"));
            choose(w, 1234);
            QVERIFY2(prompts->done(), qPrintable(what + prompts->report()));
            QTreeWidgetItem* node = w->trwPent->topLevelItem(0)->child(2);
            // Waits for the tick, which need not be set at the moment the click returns. A time
            // that cannot be scored leaves the competitor unticked.
            QTRY_COMPARE(node->checkState(0), fault.isEmpty() ? Qt::Checked : Qt::Unchecked);

            // Turns the case's field into places in the two arrays, which do not run alike:
            // swimming is box 2 but label 1, orientation box 0 but label 2, cross-country box 3
            // but label 4.
            const int box = c.field == PentStoredField::Swim ? 2 : c.field == PentStoredField::Punkt ? 0 : 3;
            const int label = c.field == PentStoredField::Swim ? 1 : c.field == PentStoredField::Punkt ? 2 : 4;
            // An empty "shown" in the table stands for the empty time mask.
            const QString shown = *c.shown ? QString::fromLatin1(c.shown) : QStringLiteral("__:__,__");
            QVERIFY2(w->mskPent[size_t(box)]->displayText() == shown,
                     qPrintable(what + ": " + w->mskPent[size_t(box)]->displayText()));
            QVERIFY2(points(w, label) == QString::number(c.points), qPrintable(what + ": " + points(w, label)));
            // A time that cannot be scored greys its label just as a discipline not entered does.
            QCOMPARE(w->lblPoints[size_t(label)]->isEnabled(), fault.isEmpty());

            click(w, "Edit");
            const QString refusal = QString::fromLatin1(c.refusal);
            // Only cases with a sentence about their clocks go through this. The click puts the
            // focus in the finish box, so that Tab really leaves it and starts the computing.
            if (*c.clocks) {
                // Leaving the finish: the time box keeps its time, the sentence says why.
                const QString notComputed = QStringLiteral("Orientation of Carlsson X: %1. The time is not computed.")
                                                .arg(QString::fromLatin1(c.clocks));
                QTest::mouseClick(w->mskPent[5], Qt::LeftButton);
                prompts->expectBox(notComputed).title(QStringLiteral("Pentathlon")).style(vbOKOnly | vbExclamation);
                QTest::keyClick(w->mskPent[5], Qt::Key_Tab);
                QVERIFY2(prompts->done(), qPrintable(what + prompts->report()));
                // A failed computation must not clear or replace the time that already stands in
                // the box.
                QCOMPARE(w->mskPent[0]->displayText(), shown);
                // Update clicked from the finish: its refusal says it once.
                QTest::mouseClick(w->mskPent[5], Qt::LeftButton);
            }
            // A refusal comes first, as then nothing is stored. If the update goes through but the
            // time still cannot be scored, its fault is named again; a sound row brings no box.
            if (!refusal.isEmpty())
                prompts->expectBox(refusal).title(QStringLiteral("Pentathlon")).style(vbOKOnly | vbExclamation);
            else if (!fault.isEmpty())
                prompts->expectBox(storedTimeFaultBox(QStringLiteral("Carlsson X: ") + fault));
            click(w, "Update");
            // Lets the event loop run for a moment, so that a box coming just after the click is
            // counted before the script is checked.
            QTest::qWait(20);
            QVERIFY2(prompts->done(), qPrintable(what + prompts->report()));
            const auto row = readPentathlonRow(gcnnDatabase, 1234);
            QVERIFY(row);
            // Picks the column the case is about; the check below compares it with the table's
            // expected text, whether the update went through or was refused.
            const QVariant stored = c.field == PentStoredField::Swim    ? row->simTid
                                    : c.field == PentStoredField::Punkt ? row->punktTid
                                                                        : row->runTid;
            QVERIFY2(stored.toString() == QLatin1String(c.stored), qPrintable(what + ": " + stored.toString()));
            QVERIFY2(points(w, label) == QString::number(c.points), qPrintable(what + ": " + points(w, label)));
            if (!refusal.isEmpty()) {
                QCOMPARE(w->buttonsMode(), 3); // still editing
                click(w, "Cancel"); // the stored row shown again, its faults not named twice
                QTest::qWait(20);
                QVERIFY2(prompts->done(), qPrintable(what + prompts->report()));
                QCOMPARE(w->mskPent[size_t(box)]->displayText(), shown);
            }
            click(w, "Close");
            // The next round opens the window anew, so this one has to be gone first; closing may
            // finish only after the click returns.
            QTRY_VERIFY(!frmPentathlon::isLoaded());
        }
    }

    // Takes one competitor from no row through Add, a cancelled edit, a zero time and Delete. The
    // steps build on each other, so each needs the row the one before left.
    void addEditUpdateCancelAndDelete()
    {
        build(1);
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        choose(w, 1234);
        click(w, "Add");
        QCOMPARE(w->buttonsMode(), 3);
        // The tree is locked while editing, so the competitor cannot change under values not yet
        // stored.
        QVERIFY(!w->trwPent->isEnabled());
        type(w->mskPent[2], QStringLiteral("12345"));
        type(w->mskPent[4], QStringLiteral("100200"));
        // Seven digits leave the last place of the mask blank. Leaving the box fills it with 0, so
        // 10:43:07,3 becomes 10:43:07,30, and the start 10:02:00 then gives 41:07,30.
        type(w->mskPent[5], QStringLiteral("1043073"));
        QTest::keyClick(w->mskPent[5], Qt::Key_Tab); // leaving the finish: the time follows
        QCOMPARE(w->mskPent[5]->displayText(), QStringLiteral("10:43:07,30"));
        QCOMPARE(w->mskPent[0]->displayText(), QStringLiteral("41:07,30"));
        type(w->mskPent[1], QStringLiteral("2"));
        click(w, "Update");
        QCOMPARE(w->buttonsMode(), 2);
        auto row = readPentathlonRow(gcnnDatabase, 1234);
        QVERIFY(row);
        QCOMPARE(row->simTid.toString(), QStringLiteral("1:23,45"));
        QCOMPARE(row->punktTid.toString(), QStringLiteral("41:07,30"));
        QCOMPARE(row->punktFel.toInt(), 2);
        // A time box that was not entered is stored as its empty mask, not as null or as zeros.
        QCOMPARE(row->runTid.toString(), QStringLiteral("__:__,__"));
        // One millimetre more than competitor 123, who has 929 with nearly the same time, costs 10
        // points here.
        QCOMPARE(points(w, 2), QStringLiteral("919"));

        // Edit and Cancel: nothing stored, the stored row shown again.
        click(w, "Edit");
        type(w->mskPent[2], QStringLiteral("20000"));
        click(w, "Cancel");
        QCOMPARE(w->buttonsMode(), 2);
        QCOMPARE(readPentathlonRow(gcnnDatabase, 1234)->simTid.toString(), QStringLiteral("1:23,45"));
        QCOMPARE(w->mskPent[2]->displayText(), QStringLiteral("1:23,45"));

        // A box entered and left untyped turns into its zero form: 300, greyed.
        click(w, "Edit");
        w->mskPent[3]->setFocus();
        QTest::keyClick(w->mskPent[3], Qt::Key_Tab);
        QCOMPARE(w->mskPent[3]->displayText(), QStringLiteral("00:00,00"));
        click(w, "Update");
        // The zero form is stored as it stands, yet it counts as not entered, which is why it
        // scores 300 and not the points of a run of no length.
        QCOMPARE(readPentathlonRow(gcnnDatabase, 1234)->runTid.toString(), QStringLiteral("00:00,00"));
        QCOMPARE(points(w, 4), QStringLiteral("300"));

        click(w, "Delete");
        QCOMPARE(w->buttonsMode(), 1);
        QVERIFY(!readPentathlonRow(gcnnDatabase, 1234));
        QCOMPARE(w->mskPent[4]->displayText(), QStringLiteral("10:02:00")); // the start stays
    }

    // Cancel after Edit shows the stored row again beside its own points:
    // the unsaved 1:00,00 never stands beside the points of the stored
    // 0:59,90. Cancel after Add on a competitor without a row shows him
    // empty again.
    void cancelShowsTheStoredRowAgain()
    {
        build(1);
        StoredTimeCase fast{};
        // Only the swimming time is given; storedTimeRow supplies the rest of the row, among it
        // the map error 1 checked after Cancel.
        fast.row = {{QStringLiteral("SimTid"), QStringLiteral("0:59,90")}};
        fx->insertRow(QStringLiteral("Pentathlon"), storedTimeRow(fast));
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        choose(w, 1234);
        // Taken from the scoring function itself, so the test compares the label with the rule and
        // not with a copied number.
        const QString stored = CountSwim(QStringLiteral("0:59,90"), false).points;
        QCOMPARE(points(w, 1), stored);
        const QString total = points(w, 5);
        click(w, "Edit");
        type(w->mskPent[2], QStringLiteral("10000"));
        type(w->mskPent[1], QStringLiteral("7"));
        // Makes sure the typing took effect; otherwise the checks after Cancel would pass without
        // having shown anything.
        QCOMPARE(w->mskPent[2]->displayText(), QStringLiteral("1:00,00"));
        click(w, "Cancel");
        QCOMPARE(w->buttonsMode(), 2);
        QCOMPARE(w->mskPent[2]->displayText(), QStringLiteral("0:59,90"));
        QCOMPARE(w->mskPent[1]->text(), QStringLiteral("1"));
        QCOMPARE(points(w, 1), stored);
        QCOMPARE(points(w, 5), total);
        QCOMPARE(readPentathlonRow(gcnnDatabase, 1234)->simTid.toString(), QStringLiteral("0:59,90"));

        choose(w, 123);
        // Deleting his row through the window gives the second situation: an Add on a competitor
        // with nothing stored to go back to.
        click(w, "Delete");
        click(w, "Add");
        type(w->mskPent[2], QStringLiteral("12345"));
        click(w, "Cancel");
        QCOMPARE(w->buttonsMode(), 1);
        QCOMPARE(w->mskPent[2]->displayText(), QStringLiteral("_:__,__"));
        QCOMPARE(points(w, 1), QStringLiteral("300"));
        QVERIFY(!readPentathlonRow(gcnnDatabase, 123));
    }

    // What the row's rule refuses, typed: refused in words naming the box
    // and the competitor, nothing stored, the edit still open with what was
    // typed; the same values with their sign or seconds right are stored.
    void typedValuesTheRowRuleRefuses()
    {
        build(1);
        struct Case {
            const char* what;
            int box;
            QString typed;
            QString refusal; // "" stores
        };
        // The direction marks are invisible and the minus sign looks like a hyphen, so they are
        // built from their code points to keep them apart in the source.
        const QString lrm = QString(QChar(0x200E)), alm = QString(QChar(0x061C)), minus = QString(QChar(0x2212));
        const QString arabicFive = QString(QChar(0x0665));
        // The order matters at the end: "seconds below 60" has to stay last, because the check
        // after the loop reads the 1:59,00 it stored. An entry with an empty refusal is one that
        // must be stored.
        const Case cases[] = {
            {"seconds of 60 or more", 2, QStringLiteral("17500"),
             QStringLiteral("Swimming time \"1:75,00\" of Carlsson X: its seconds are 60 or more.")},
            {"a map error with a hyphen", 1, QStringLiteral("-5"),
             QStringLiteral("Map error \"-5\" of Carlsson X: a map error cannot be negative.")},
            {"a map error with the minus sign", 1, minus + QStringLiteral("5"),
             QStringLiteral("Map error \"%1\" of Carlsson X: a map error cannot be negative.").arg(minus + QStringLiteral("5"))},
            {"a map error with the minus sign and an Arabic digit", 1, minus + arabicFive,
             QStringLiteral("Map error \"%1\" of Carlsson X: a map error cannot be negative.").arg(minus + arabicFive)},
            {"a map error with ar_EG's minus", 1, alm + QStringLiteral("-") + arabicFive,
             QStringLiteral("Map error \"%1\" of Carlsson X: a map error cannot be negative.")
                 .arg(alm + QStringLiteral("-") + arabicFive)},
            {"a map error with fa_IR's minus", 1, lrm + minus + QStringLiteral("5"),
             QStringLiteral("Map error \"%1\" of Carlsson X: a map error cannot be negative.").arg(lrm + minus + QStringLiteral("5"))},
            {"a map error that is no number", 1, QStringLiteral("5x"),
             QStringLiteral("Map error \"5x\" of Carlsson X: it is no whole number of millimetres.")},
            {"a map error in the locale's digits", 1, arabicFive, QString()},
            {"seconds below 60", 2, QStringLiteral("15900"), QString()},
        };
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        choose(w, 1234);
        for (const Case& c : cases) {
            const QByteArray what(c.what);
            // The row is deleted behind the window's back, so the choice of 123 and then 1234
            // again makes the window read the database anew and offer Add.
            fx->db().execute(QStringLiteral("DELETE FROM Pentathlon WHERE CompNr = 1234"));
            choose(w, 123);
            choose(w, 1234);
            click(w, "Add");
            QLineEdit* box = w->mskPent[size_t(c.box)];
            QTest::mouseClick(box, Qt::LeftButton);
            // Selecting all makes the typed text replace the box's content, so a sign or direction
            // mark in front arrives as the first character.
            box->selectAll();
            testsupport::typeText(box, c.typed);
            // Kept before Update, to prove afterwards that a refusal left the typed text as it
            // was.
            const QString shown = box->displayText();
            if (!c.refusal.isEmpty())
                prompts->expectBox(c.refusal + QStringLiteral(" Nothing is stored."))
                    .title(QStringLiteral("Pentathlon"))
                    .style(vbOKOnly | vbExclamation);
            click(w, "Update");
            QVERIFY2(prompts->done(), qPrintable(what + prompts->report()));
            if (c.refusal.isEmpty()) {
                QVERIFY2(w->buttonsMode() == 2, what);
                QVERIFY2(readPentathlonRow(gcnnDatabase, 1234), what);
                // After a stored case the window is no longer editing, so the Cancel at the loop's
                // end is for refused cases only.
                continue;
            }
            QVERIFY2(w->buttonsMode() == 3, what); // still editing
            QVERIFY2(box->displayText() == shown, qPrintable(what + ": " + box->displayText()));
            // The focus has to be in the box the refusal names, so that the user can correct it at
            // once.
            QVERIFY2(QApplication::focusWidget() == box, what);
            QVERIFY2(!readPentathlonRow(gcnnDatabase, 1234), what);
            // Ends the edit, without which the tree stays locked and the next round could not
            // choose a competitor.
            click(w, "Cancel");
        }
        QCOMPARE(readPentathlonRow(gcnnDatabase, 1234)->simTid.toString(), QStringLiteral("1:59,00"));
    }

    // "5.000" typed for a map error under ar_EG, whose keyboard's "." is a
    // decimal sign too, is 5 mm to some and 5000 mm to others: refused naming
    // both and the crew, nothing stored, the edit still open.
    void aMapErrorOfGroupsOfThreeIsRefusedNamingBothReadings()
    {
        build(1);
        // Set before the window opens and kept until the refusal has come, since both the reading
        // of "5.000" and the decimal sign named in the box depend on the locale.
        setUserLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        choose(w, 1234);
        click(w, "Add");
        QLineEdit* box = w->mskPent[1];
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        testsupport::typeText(box, QStringLiteral("5.000"));
        prompts->expectBox(QStringLiteral("Map error of Carlsson X: \"5.000\" can be read as 5000 or as 5. Enter the number "
                                          "without a thousands separator (5000), or with the decimal sign \"\u066B\" (5). "
                                          "Nothing is stored."))
            .title(QStringLiteral("Pentathlon"))
            .style(vbOKOnly | vbExclamation);
        click(w, "Update");
        // Put back before the checks, because a failing check returns from the slot at once and
        // would leave the Arabic locale to the tests after it.
        resetUserLocale();
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(w->buttonsMode(), 3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        QVERIFY(!readPentathlonRow(gcnnDatabase, 1234));
        click(w, "Cancel");
    }

    // A zero typed over a stored time (or over the finish its run time comes
    // from) would make it "not entered", 300 points: Update asks first,
    // naming the result that goes, default No. No stores nothing and keeps
    // the edit open; Yes stores.
    void aStoredTimeTakenAwayIsAskedFor()
    {
        build(1);
        // Each case names the column by a member pointer, so the same checks serve both
        // disciplines. The second leaves its row empty and relies on the cross-country time
        // 12:30,00 that storedTimeRow supplies.
        const struct {
            const char* what;
            QVariantMap row;
            int box;
            const char* typed;
            int label;
            const char* question;
            QVariant PentathlonRow::*field;
            const char* storedBefore;
        } cases[] = {
            {"swimming overtyped with zeros", {{"SimTid", "1:20,04"}}, 2, "000000", 1,
             "Carlsson X: Update takes away the stored swimming time 1:20,04; it then counts as not entered and "
             "scores 300 points.\n\nDo you want to take it away?",
             &PentathlonRow::simTid, "1:20,04"},
            {"cross-country time overtyped with zeros", {}, 3, "000000", 4,
             "Carlsson X: Update takes away the stored cross-country time 12:30,00; it then counts as not entered "
             "and scores 300 points.\n\nDo you want to take it away?",
             &PentathlonRow::runTid, "12:30,00"},
        };
        for (const auto& c : cases) {
            const QByteArray what(c.what);
            fx->db().execute(QStringLiteral("DELETE FROM Pentathlon WHERE CompNr = 1234"));
            StoredTimeCase stored{};
            stored.row = c.row;
            fx->insertRow(QStringLiteral("Pentathlon"), storedTimeRow(stored));
            frmPentathlon* w = openWindow();
            QVERIFY2(w, what);
            choose(w, 1234);
            const QString pointsBefore = points(w, c.label);
            const QString totalBefore = points(w, 5);
            // Were the points 300 from the start, the later change to 300 would prove nothing.
            QVERIFY2(pointsBefore != QStringLiteral("300"), what);
            click(w, "Edit");
            type(w->mskPent[size_t(c.box)], QString::fromLatin1(c.typed));
            // In the cross-country case this takes the focus out of the overtyped box before
            // Update; in the swimming case it stays in the same box.
            QTest::mouseClick(w->mskPent[2], Qt::LeftButton);
            prompts->expectBox(QString::fromLatin1(c.question), vbNo)
                .title(QStringLiteral("Pentathlon"))
                .style(vbYesNo | vbQuestion | vbDefaultButton2);
            click(w, "Update");
            QVERIFY2(prompts->done(), qPrintable(what + prompts->report()));
            QVERIFY2(w->buttonsMode() == 3, what); // still editing
            // The star binds before the member pointer: the row is dereferenced first, then the
            // case's column is taken from it.
            QVERIFY2((*readPentathlonRow(gcnnDatabase, 1234).*c.field).toString() == QLatin1String(c.storedBefore), what);
            // The labels go on showing the points of the stored row, since after No the zeros are
            // only typed.
            QVERIFY2(points(w, c.label) == pointsBefore, what);
            QVERIFY2(points(w, 5) == totalBefore, what);

            // The edit was left open with the zeros still in the box, so the same click asks the
            // same question again, this time answered Yes.
            prompts->expectBox(QString::fromLatin1(c.question), vbYes);
            click(w, "Update");
            QVERIFY2(prompts->done(), qPrintable(what + prompts->report()));
            QVERIFY2(w->buttonsMode() == 2, what);
            QVERIFY2(points(w, c.label) == QStringLiteral("300"), qPrintable(what + ": " + points(w, c.label)));
            // Asks the rule whether the stored value counts as entered, so the test does not
            // depend on the form the zero is stored in.
            QVERIFY2(!isEnteredTime(*readPentathlonRow(gcnnDatabase, 1234).*c.field), what);

            // Edited again without taking a time away: nothing is asked.
            click(w, "Edit");
            click(w, "Update");
            QVERIFY2(prompts->done(), qPrintable(what + prompts->report()));
            click(w, "Close");
            QTRY_VERIFY(!frmPentathlon::isLoaded());
        }
    }

    // A finish typed on its start's second gives no run time of 0:00,00
    // (1340 points, first place): leaving the finish and Update say why.
    void aFinishTypedOnItsStartsSecond()
    {
        build(1);
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        choose(w, 1234);
        click(w, "Add");
        type(w->mskPent[4], QStringLiteral("100000"));
        // The start has no hundredths while the finish has: 10:00:00,50 is half a second past
        // 10:00:00 but still in the same second, so no time is computed.
        type(w->mskPent[5], QStringLiteral("10000050"));
        // Both boxes begin with this sentence; they differ only in the ending, for a time not
        // computed and for a row not stored.
        const QString why = QStringLiteral("Orientation of Carlsson X: finish 10:00:00,50 is not after start 10:00:00.");
        prompts->expectBox(why + QStringLiteral(" The time is not computed.")).title(QStringLiteral("Pentathlon"));
        QTest::keyClick(w->mskPent[5], Qt::Key_Tab);
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(w->mskPent[0]->displayText(), QStringLiteral("__:__,__"));
        // The focus is taken to another box first, so that the click on Update brings its own
        // refusal and not the one for leaving the finish.
        QTest::mouseClick(w->mskPent[2], Qt::LeftButton);
        prompts->expectBox(why + QStringLiteral(" Nothing is stored.")).style(vbOKOnly | vbExclamation);
        click(w, "Update");
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(w->buttonsMode(), 3);
        QVERIFY(!readPentathlonRow(gcnnDatabase, 1234));
        // A second later the finish gives 0:01,50.
        type(w->mskPent[5], QStringLiteral("10000150"));
        // 10:00:01,50 less 10:00:00 gives 1,50 seconds, and the update below is now accepted
        // without a box.
        QTest::keyClick(w->mskPent[5], Qt::Key_Tab);
        QCOMPARE(w->mskPent[0]->displayText(), QStringLiteral("00:01,50"));
        click(w, "Update");
        QCOMPARE(readPentathlonRow(gcnnDatabase, 1234)->punktTid.toString(), QStringLiteral("00:01,50"));
    }

    // Times typed in the digits of another script (the mask shows them as
    // typed) are read and stored as their values, scored as the same times
    // in Latin digits.
    void timesTypedInTheLocalesDigits()
    {
        build(1);
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        choose(w, 1234);
        click(w, "Add");
        // The three times use three different scripts (Arabic-Indic, Persian and Myanmar digits),
        // so the orientation time has to be computed from a start and a finish in different
        // digits.
        pentwindows::typeAt(w->mskPent[2], QStringLiteral("١٢٣٤٥"));
        pentwindows::typeAt(w->mskPent[4], QStringLiteral("۱۰۰۲۰۰"));
        pentwindows::typeAt(w->mskPent[5], QStringLiteral("၁၀၄၃၀၇၃"));
        QTest::keyClick(w->mskPent[5], Qt::Key_Tab); // leaving the finish: the time follows
        QCOMPARE(w->mskPent[0]->displayText(), QStringLiteral("41:07,30"));
        type(w->mskPent[1], QStringLiteral("٢"));
        click(w, "Update");
        const auto row = readPentathlonRow(gcnnDatabase, 1234);
        QVERIFY(row);
        // The database holds Latin digits whatever was typed, so the row reads the same under any
        // locale.
        QCOMPARE(row->simTid.toString(), QStringLiteral("1:23,45"));
        QCOMPARE(row->punktStart.toString(), QStringLiteral("10:02:00"));
        QCOMPARE(row->punktMal.toString(), QStringLiteral("10:43:07,30"));
        QCOMPARE(row->punktTid.toString(), QStringLiteral("41:07,30"));
        QCOMPARE(row->punktFel.toInt(), 2);
        // The same points as in addEditUpdateCancelAndDelete, where the same time and map error
        // are typed in Latin digits.
        QCOMPARE(points(w, 2), QStringLiteral("919"));
    }

    void tabWalksTheBoxesFrameByFrame()
    {
        build(1);
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        choose(w, 1234);
        click(w, "Add");
        // From the swimming time down each frame: start, finish, time (and
        // the map error), and from the cross-country finish to its time.
        const int order[] = {2, 4, 5, 0, 1, 6, 7, 3};
        QTest::mouseClick(w->mskPent[size_t(order[0])], Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->mskPent[size_t(order[0])]);
        // Tab is sent to whichever widget has the focus, as a keyboard would do it, and each step
        // is checked at once, so that a failure names the first wrong turn.
        for (std::size_t i = 1; i < std::size(order); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY2(now == w->mskPent[size_t(order[i])],
                     qPrintable(QStringLiteral("Tab from mskPent%1 reached %2, not mskPent%3")
                                    .arg(order[i - 1])
                                    .arg(now ? now->objectName() : QStringLiteral("nothing"))
                                    .arg(order[i])));
        }
        click(w, "Cancel");
    }

    void ticksAndSorting()
    {
        build(1);
        // 7 complete but for the map error 0; 123 complete with 1 mm.
        fx->db().execute(QStringLiteral("UPDATE Pentathlon SET RunTid = '12:30,75', PunktTid = '40:20,00', PunktFel = 0 "
                                        "WHERE CompNr = 7"));
        // The two clocks are 12:30,75 apart, which gives competitor 123 the cross-country result
        // he needs to be complete.
        fx->db().execute(QStringLiteral("UPDATE Pentathlon SET RunStart = '11:00:00', RunMal = '11:12:30,75' "
                                        "WHERE CompNr = 123"));
        // Written before the window opens, so that it loads with sorting by name switched off.
        QSettings().setValue(QStringLiteral("Properties/SortPent"), QStringLiteral("False"));
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        QTreeWidgetItem* root = w->trwPent->topLevelItem(0);
        QTRY_COMPARE(root->child(1)->checkState(0), Qt::Checked);
        // A map error of 0 does not count as entered for the tick, so competitor 7 stays unticked
        // with all her times in place.
        QCOMPARE(root->child(0)->checkState(0), Qt::Unchecked);
        // The root stays unticked while one of its competitors is.
        QCOMPARE(root->checkState(0), Qt::Unchecked);
        choose(w, 7);
        QCOMPARE(root->child(0)->text(0), QStringLiteral("Alm X")); // start order kept
        // Collapsing clears the competitor.
        w->trwPent->setFocus();
        QTest::mouseClick(w->trwPent->viewport(), Qt::LeftButton, {}, w->trwPent->visualItemRect(root).center());
        QTest::keyClick(w->trwPent, Qt::Key_Left);
        // With the root collapsed no competitor is chosen, so the toolbar goes to the mode without
        // one.
        QCOMPARE(w->buttonsMode(), 0);
        QVERIFY(w->lblCompetitor->text().isEmpty());
    }

    void importFromTheToolbar()
    {
        build(1);
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        const QString path = fx->folder() + QStringLiteral("Pentathlon.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file writes its decimals with a point and may leave out leading zeros: 1:7.35 is
        // stored as 1:07,35. This file ends its lines with CRLF, the next one with LF alone.
        f.write("heading\r\n1234,1:7.35,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\r\n");
        // Closed before the import, so that the bytes are on the disk when the window reads them.
        f.close();
        prompts->expectOpenFile(path)
            .title(QStringLiteral("Import pentathlon result from file"))
            .acceptLabel(QStringLiteral("Import"))
            .filter(QStringLiteral("Pentathlon Result File (.txt) (*.txt)"));
        click(w, "ImpPent");
        QCOMPARE(readPentathlonRow(gcnnDatabase, 1234)->simTid.toString(), QStringLiteral("1:07,35"));
        // The folder of the chosen file is remembered for the import.
        QCOMPARE(QSettings().value(QStringLiteral("FilePath/ImpPentRes")).toString(), fx->folder());
        // The imported line fills all of the competitor's disciplines, so the tick follows without
        // his being chosen.
        QTRY_COMPARE(w->trwPent->topLevelItem(0)->child(2)->checkState(0), Qt::Checked);

        // A bad third line: nothing stored, the toolbar's box names the line.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("heading\n7,1:9.35,,,41:7.35,3,,,12:34.56\n7,1:7.35\n");
        f.close();
        prompts->expectOpenFile(path);
        prompts->expectBox(QStringLiteral("Line 3 of the file cannot be imported: it holds 2 fields where a line holds 9: "
                                          "competitor number, swimming time, orientation start, finish, time and map "
                                          "error, cross-country start, finish and time. Nothing is imported."))
            .title(QStringLiteral("Import pentathlon result from file"))
            .style(vbOKOnly | vbExclamation);
        click(w, "ImpPent");
        QCOMPARE(readPentathlonRow(gcnnDatabase, 7)->simTid.toString(), QStringLiteral("1:23,45"));

        // Cancelled from the toolbar: the window stays.
        prompts->expectFileCancel();
        click(w, "ImpPent");
        QVERIFY(frmPentathlon::isLoaded());
    }

    // A file that takes a stored time away asks as an Update does, default
    // No: No stores nothing of the file, Yes all of it.
    void aFileTakingAStoredTimeAwayAsksFirst()
    {
        build(1);
        frmPentathlon* w = openWindow();
        QVERIFY(w);
        // The swimming time 0:00.00 stands against a stored 1:23,45, while the cross-country time
        // is new. Only the loss is named in the question.
        const QString path = writeResultFile("heading\n7,0:00.00,10:02:00,10:43:07.35,41:7.35,3,11:00:00,11:12:34.56,12:34.56\n");
        QVERIFY(!path.isEmpty());
        const QString question = QStringLiteral("The file takes away stored results; each then counts as not entered "
                                                "and scores 300 points:\n\nAlm X (line 2): swimming time 1:23,45\n\n"
                                                "Yes imports the whole file, No imports nothing. Import the file?");
        // No has to come first: it leaves the stored time in place, so the second import meets the
        // same question. After a Yes there would be no time left to take away.
        for (const MsgResult answer : {vbNo, vbYes}) {
            prompts->expectOpenFile(path);
            prompts->expectBox(question, answer)
                .title(QStringLiteral("Import pentathlon result from file"))
                .style(vbYesNo | vbQuestion | vbDefaultButton2);
            click(w, "ImpPent");
            QVERIFY2(prompts->done(), qPrintable(prompts->report()));
            QCOMPARE(readPentathlonRow(gcnnDatabase, 7)->simTid.toString(),
                     answer == vbNo ? QStringLiteral("1:23,45") : QStringLiteral("0:00,00"));
            // The cross-country time shows whether the rest of the line was stored: it stays null
            // after No and is filled after Yes, so the file goes in whole or not at all.
            QCOMPARE(readPentathlonRow(gcnnDatabase, 7)->runTid.isNull(), answer == vbNo);
        }
    }

    void importFromTheMenu()
    {
        build(1);
        // Cancelled while the window was not open: no window stays loaded.
        prompts->expectFileCancel();
        // Called without a window open, as from the menu; the import loads the window itself, so a
        // cancelled choice has to unload it again.
        frmPentathlon::ImportFromMenu();
        QTRY_VERIFY(!frmPentathlon::isLoaded());

        const QString path = fx->folder() + QStringLiteral("Pentathlon.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The line has its nine fields, so it passes the count and is refused for the content of
        // its swimming time.
        f.write("heading\n7,abc,,,41:7.35,3,,,12:34.56\n");
        f.close();
        prompts->expectOpenFile(path);
        prompts->expectBox(QStringLiteral("Line 2 of the file cannot be imported: the swimming time \"abc\" is no time "
                                          "of minutes, seconds and hundredths (such as 1:23.45). Nothing is imported."))
            .title(QStringLiteral("Import pentathlon result from file"))
            .style(vbOKOnly | vbExclamation);
        frmPentathlon::ImportFromMenu();
        // Unlike a cancelled choice, a refused file leaves the window loaded.
        QVERIFY(frmPentathlon::isLoaded()); // loaded hidden
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestFrmPentathlon)
#include "test_frmPentathlon.moc"
