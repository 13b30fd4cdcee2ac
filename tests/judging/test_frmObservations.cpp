// The target observations window as a judge uses it: the tree and today's
// tests, the answer keys and the focus walk, an update stopped at a missing
// answer, the stored rows of the awkward targets, the ticks, delete, the
// "Without photos" box and the acceptance answers.
// Both observation windows stand on ObservationWindow
// (judging/frmObservationWindow): its toolbar keys, tree steps, key states and
// record keys are driven here by clicks on the shown window
// (ObservationClicks.h), so the frame has no window test of its own.
#include "ObservationClicks.h"
#include "ObservationFixture.h"

#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "common/DateText.h"
#include "database/Globals.h"
#include "database/Penalty.h"
#include "judging/frmObservationTree.h"
#include "judging/frmObservations.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>
#include <QTest>

#include <memory>

using namespace orvane;
using namespace orvane::test;

class TestFrmObservations : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<testsupport::CompetitionFixture> fx;
    frmObservations* w = nullptr;

    void openWindow()
    {
        w = frmObservations::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(!w->tmrTreeViewe->isActive());
    }
    QString north() const { return QStringLiteral("Route North, test 1, ") + shownDate(observationDay()); }
    QTreeWidgetItem* node(const QString& competitor = QString(), const QString& route = QStringLiteral("Route North"))
    {
        return treeNode(w->trwObservations, route, competitor);
    }
    void key(QWidget* field, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QVERIFY2(field->hasFocus(), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none")));
        QTest::keyClick(field, k, mods);
    }
    QStringList storedRows(int test, int comp) const
    {
        QStringList rows;
        Statement st(gcnnDatabase, QStringLiteral("SELECT Target, TargetNr, IFNULL(Observation, '-') FROM Observations "
                                                  "WHERE NavTestNr = ? AND CompNr = ? ORDER BY Target DESC, TargetNr"));
        st.bind({test, comp});
        while (st.step())
            rows << st.value(0).toString() + st.value(1).toString() + st.value(2).toString();
        return rows;
    }
    bool enabled(const char* k) const { return w->toolKey(QString::fromLatin1(k))->isEnabled(); }
    // Types the answers of test 1 in the order the focus walks.
    void answerAll(const QList<Qt::Key>& keys)
    {
        for (Qt::Key k : keys) {
            QWidget* f = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(f));
            QTest::keyClick(f, k);
        }
    }

    // The window opened, Berg Anna clicked and her answers of test 1 added
    // and stored (w1c w2i w4n, c1n c2c, p1i p2c p4n).
    void openWithAnnasAnswers()
    {
        openWindow();
        clickNode(w->trwObservations, node(QStringLiteral("Berg Anna")));
        clickToolKey(w->tbrObservations, "Add");
        answerAll({Qt::Key_C, Qt::Key_I, Qt::Key_N, Qt::Key_N, Qt::Key_C, Qt::Key_I, Qt::Key_C, Qt::Key_N});
        clickToolKey(w->tbrObservations, "Update");
    }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(1300, 900));
        fx = std::make_unique<testsupport::CompetitionFixture>();
        buildTargetCompetition(*fx);
        setClockToday(observationDay());
        scope->keep(gintNavTestNr);
        scope->keep(gintHandiClass);
        scope->keep(gbolHandicap);
        scope->keep(gintPenalty);
    }
    void cleanup()
    {
        fx.reset();
        scope.reset();
    }

    void treeListsTestsWithTodaysExpandedAndTargetsShown()
    {
        ScriptedPrompts prompts;
        openWindow();
        QCOMPARE(int(gbytFormOpen[19]), 1);
        QCOMPARE(w->caption(), QStringLiteral("Target Observations"));
        QCOMPARE(w->trwObservations->topLevelItemCount(), 2);
        QTreeWidgetItem* t1 = node();
        QTreeWidgetItem* t2 = node(QString(), QStringLiteral("Route South"));
        QCOMPARE(t1->text(0), north());
        QCOMPARE(nodeKey(t1), QStringLiteral("1  ID"));
        QVERIFY(t1->isExpanded());
        QCOMPARE(nodeImage(t1), QStringLiteral("open"));
        QVERIFY(!t2->isExpanded());
        QCOMPARE(nodeImage(t2), QStringLiteral("closed"));
        // today's test sorted by name, the other one still in start order
        QCOMPARE(t1->child(0)->text(0), QStringLiteral("Berg Anna"));
        QCOMPARE(t1->child(1)->text(0), QStringLiteral("Ek Bo"));
        QCOMPARE(nodeKey(t1->child(0)), QStringLiteral("1 1  ID"));
        QCOMPARE(t2->child(0)->text(0), QStringLiteral("Berg Anna"));
        QCOMPARE(t2->child(1)->text(0), QStringLiteral("Alm Cid"));
        QCOMPARE(gintNavTestNr, int16_t(1));
        QCOMPARE(w->lblObservations[0]->text(), north());
        QCOMPARE(w->buttonsMode(), 3);
        QVERIFY(enabled("Close") && !enabled("Add") && !enabled("Find"));

        // the targets of test 1: TP2 without a field, canvas 3 listed without one,
        // photos by number
        QCOMPARE(w->lblObsWp[2]->text(), QStringLiteral("TP2"));
        QVERIFY(w->lblObsWp[3]->isVisible() && w->txtObsWP[3]->isVisible());
        QVERIFY(w->txtObsWP[0]->isVisible() && !w->txtObsWP[2]->isVisible() && !w->lblObsWp[4]->isVisible());
        QVERIFY(w->lblObsCanv[2]->isVisible() && !w->txtObsCanv[2]->isVisible() && w->txtObsCanv[1]->isVisible());
        QCOMPARE(w->lblObsPhoto[0]->text(), QStringLiteral("P1"));
        QCOMPARE(w->lblObsPhoto[1]->text(), QStringLiteral("P2"));
        QCOMPARE(w->lblObsPhoto[2]->text(), QStringLiteral("P4"));
        QVERIFY(!w->chkObsPhoto->isVisible());
        QCOMPARE(w->targetCount(), 10);
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        // a competitor click: path, mode 0; a click on the collapsed test shows
        // its targets without expanding it
        clickNode(w->trwObservations, node(QStringLiteral("Ek Bo")));
        QCOMPARE(w->lblObservations[0]->text(), north() + QStringLiteral("   Ek Bo"));
        QCOMPARE(w->currentCompetitor(), 2);
        QCOMPARE(w->buttonsMode(), 0);
        QVERIFY(enabled("Add") && !enabled("Edit") && !enabled("Delete"));
        QCOMPARE(w->lblObservations[1]->text(), QString());
        clickNode(w->trwObservations, t2);
        QVERIFY(!t2->isExpanded());
        QCOMPARE(gintNavTestNr, int16_t(2));
        QCOMPARE(w->lblObsWp[1]->text(), QStringLiteral("FP"));
        QCOMPARE(w->targetCount(), 2);
        QCOMPARE(w->buttonsMode(), 3);
        // a click on the expanded test clears the frames without collapsing it
        clickNode(w->trwObservations, t1);
        QVERIFY(t1->isExpanded());
        QVERIFY(!w->lblObsWp[0]->isVisible());
        QCOMPARE(w->lblObservations[0]->text(), north());
        QVERIFY(prompts.done());
    }

    // Sorted by name, the crews follow the alphabet: a name with a letter
    // beyond ASCII stands beside its plain letter, not after "Z".
    void crewsSortedByNameFollowTheAlphabet()
    {
        ScriptedPrompts prompts;
        fx->addCompetitor(7, QStringLiteral("Ona"), QStringLiteral("\u0160imkut\u0117"));
        fx->addCompetitor(8, QStringLiteral("Jonas"), QStringLiteral("\u0104\u017euolas"));
        fx->addCompetitor(9, QStringLiteral("Zigmas"), QStringLiteral("Zuikis"));
        for (int c : {7, 8, 9})
            fx->addStartListEntry(1, c, c, QTime(10, 10 + c));
        QSettings().setValue(QStringLiteral("Properties/SortObs"), QStringLiteral("True"));
        openWindow();
        QStringList names;
        for (int i = 0; i < node()->childCount(); ++i)
            names << node()->child(i)->text(0);
        QCOMPARE(names, (QStringList{QStringLiteral("\u0104\u017euolas Jonas"), QStringLiteral("Berg Anna"),
                                     QStringLiteral("Ek Bo"), QStringLiteral("\u0160imkut\u0117 Ona"),
                                     QStringLiteral("Zuikis Zigmas")}));
        QVERIFY(prompts.done());
    }

    void photoOrderByPlaceListsPhotosAlongTheLegs()
    {
        ScriptedPrompts prompts;
        QSettings().setValue(QStringLiteral("Properties/PhotoOrder"), QStringLiteral("True"));
        QSettings().setValue(QStringLiteral("Properties/SortObs"), QStringLiteral("False"));
        openWindow();
        QCOMPARE(w->lblObsPhoto[0]->text(), QStringLiteral("P4"));
        QCOMPARE(w->lblObsPhoto[1]->text(), QStringLiteral("P1"));
        QCOMPARE(w->lblObsPhoto[2]->text(), QStringLiteral("P2"));
        QCOMPARE(node()->child(0)->text(0), QStringLiteral("Ek Bo"));   // start order
        clickNode(w->trwObservations, node(QStringLiteral("Berg Anna")));
        clickToolKey(w->tbrObservations, "Add");
        answerAll({Qt::Key_C, Qt::Key_C, Qt::Key_C, Qt::Key_C, Qt::Key_C, Qt::Key_N, Qt::Key_I, Qt::Key_C});
        clickToolKey(w->tbrObservations, "Update");
        // the photo rows keep their numbers whatever the order on screen
        QCOMPARE(storedRows(1, 1), (QStringList{"w1c", "w2c", "w3-", "w4c", "p1i", "p2c", "p4n", "c1c", "c2c", "c3-"}));
    }

    void keysWalkTheShownFieldsAndUpdateStopsAtAMissingAnswer()
    {
        ScriptedPrompts prompts;
        openWindow();
        clickNode(w->trwObservations, node(QStringLiteral("Berg Anna")));
        clickToolKey(w->tbrObservations, "Add");
        QCOMPARE(w->buttonsMode(), 2);
        QVERIFY(!w->trwObservations->isEnabled());
        QLineEdit* sp = w->txtObsWP[0];
        key(sp, Qt::Key_C);
        QCOMPARE(sp->text(), QStringLiteral("Correct"));
        QCOMPARE(fieldColour(sp), QColor(128, 255, 128));
        QVERIFY(w->txtObsWP[1]->hasFocus());
        QTest::keyClick(w->txtObsWP[1], Qt::Key_Shift);        // Shift alone: nothing
        QVERIFY(w->txtObsWP[1]->hasFocus());
        QCOMPARE(w->txtObsWP[1]->text(), QString());
        key(w->txtObsWP[1], Qt::Key_I, Qt::ShiftModifier);
        QCOMPARE(w->txtObsWP[1]->text(), QStringLiteral("Incorrect"));
        QCOMPARE(fieldColour(w->txtObsWP[1]), QColor(255, 128, 128));
        QVERIFY(w->txtObsWP[3]->hasFocus());                  // TP2 has no field
        key(w->txtObsWP[3], Qt::Key_N);
        QCOMPARE(fieldColour(w->txtObsWP[3]), QColor(255, 255, 128));
        QVERIFY(w->txtObsCanv[0]->hasFocus());                 // the last point: on to C1
        key(w->txtObsCanv[0], Qt::Key_5);                      // a digit empties
        QCOMPARE(w->txtObsCanv[0]->text(), QString());
        QVERIFY(w->txtObsCanv[1]->hasFocus());
        key(w->txtObsCanv[1], Qt::Key_C);
        QVERIFY(w->txtObsPhoto[0]->hasFocus());                // C3 is listed without a field
        key(w->txtObsPhoto[0], Qt::Key_N);
        key(w->txtObsPhoto[1], Qt::Key_C);
        QVERIFY(w->txtObsPhoto[2]->hasFocus());
        key(w->txtObsPhoto[2], Qt::Key_Backspace);
        QVERIFY(w->txtObsPhoto[2]->hasFocus());                // the last photo keeps the focus

        // C1 empty: stopped before anything is written, still editing
        prompts.expectBox(QStringLiteral("Canvas Observation Result misssing!")).icon(vbExclamation).title(QStringLiteral("Orvane"));
        gintNavTestNr = 2;                                      // another window chose test 2
        clickToolKey(w->tbrObservations, "Update");
        QVERIFY(w->txtObsCanv[0]->hasFocus());
        QCOMPARE(w->buttonsMode(), 2);
        QVERIFY(w->txtObsCanv[0]->isEnabled());
        QVERIFY(storedRows(1, 1).isEmpty());
        key(w->txtObsCanv[0], Qt::Key_C);
        prompts.expectBox(QStringLiteral("Photo Observation Result misssing!")).icon(vbExclamation);
        clickToolKey(w->tbrObservations, "Update");
        QVERIFY(w->txtObsPhoto[2]->hasFocus());
        key(w->txtObsPhoto[2], Qt::Key_I);
        clickToolKey(w->tbrObservations, "Update");
        QVERIFY(prompts.done());

        // one row per target under this window's test; TP2 and canvas 3 without answer
        QCOMPARE(storedRows(1, 1), (QStringList{"w1c", "w2i", "w3-", "w4n", "p1n", "p2c", "p4i", "c1c", "c2c", "c3-"}));
        QVERIFY(storedRows(2, 1).isEmpty());
        QCOMPARE(w->buttonsMode(), 1);
        QVERIFY(!w->txtObsWP[0]->isEnabled());
        QCOMPARE(w->lblObservations[1]->text(), QStringLiteral("Total observation penalty,  ") + QString::number(100 + 50 + 20 + 30));
        QCOMPARE(w->txtObsWP[3]->text(), QStringLiteral("Not Seen"));
        QCOMPARE(node(QStringLiteral("Berg Anna"))->checkState(0), Qt::Checked);
        QCOMPARE(node()->checkState(0), Qt::Unchecked);         // Ek Bo has none

        // a second edit and update without touching the tree writes the same test
        clickToolKey(w->tbrObservations, "Edit");
        QVERIFY(w->txtObsWP[0]->hasFocus());
        key(w->txtObsWP[0], Qt::Key_N);
        clickToolKey(w->tbrObservations, "Update");
        QCOMPARE(storedRows(1, 1).first(), QStringLiteral("w1n"));
        QCOMPARE(storedRows(1, 1).size(), 10);

        // cancel drops typed answers; delete removes the rows and the tick
        clickToolKey(w->tbrObservations, "Edit");
        key(w->txtObsWP[0], Qt::Key_C);
        clickToolKey(w->tbrObservations, "Cancel");
        QCOMPARE(w->txtObsWP[0]->text(), QStringLiteral("Not Seen"));
        QCOMPARE(w->buttonsMode(), 1);
        clickToolKey(w->tbrObservations, "Delete");
        QVERIFY(storedRows(1, 1).isEmpty());
        QCOMPARE(w->txtObsWP[0]->text(), QString());
        QCOMPARE(w->buttonsMode(), 0);
        QCOMPARE(node(QStringLiteral("Berg Anna"))->checkState(0), Qt::Unchecked);
        QVERIFY(prompts.done());
    }

    // Ctrl+A (selecting the field's text), a modifier alone or a key held
    // with Alt changes neither the answer nor the focus: the answer typed
    // next lands in the same field and Update stores it.
    void aKeyChordBeforeTheAnswerKeepsTheField_data()
    {
        QTest::addColumn<int>("chordKey");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("ctrl+a") << int(Qt::Key_A) << int(Qt::ControlModifier);
        QTest::newRow("ctrl alone") << int(Qt::Key_Control) << int(Qt::ControlModifier);
        QTest::newRow("alt+c") << int(Qt::Key_C) << int(Qt::AltModifier);
    }

    void aKeyChordBeforeTheAnswerKeepsTheField()
    {
        QFETCH(int, chordKey);
        QFETCH(int, modifiers);
        ScriptedPrompts prompts;
        openWindow();
        clickNode(w->trwObservations, node(QStringLiteral("Berg Anna")));
        clickToolKey(w->tbrObservations, "Add");
        answerAll({Qt::Key_C, Qt::Key_I, Qt::Key_N});
        QLineEdit* c1 = w->txtObsCanv[0];
        QVERIFY(c1->hasFocus());
        QTest::keyClick(c1, Qt::Key(chordKey), Qt::KeyboardModifiers(modifiers));
        QVERIFY(c1->hasFocus());
        QCOMPARE(c1->text(), QString());
        key(c1, Qt::Key_C);
        QCOMPARE(c1->text(), QStringLiteral("Correct"));
        answerAll({Qt::Key_C, Qt::Key_N, Qt::Key_C, Qt::Key_I});
        clickToolKey(w->tbrObservations, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedRows(1, 1), (QStringList{"w1c", "w2i", "w3-", "w4n", "p1n", "p2c", "p4i", "c1c", "c2c", "c3-"}));
    }

    // A chord on a stored answer, released in either order (a quick hand
    // lets go of the modifier first): the answer and the focus stay, the
    // answer typed next lands in the same field, and Update stores it.
    void aChordReleasedInEitherOrderKeepsTheAnswer_data()
    {
        QTest::addColumn<int>("field"); // 0: C1, 1: P1
        QTest::addColumn<int>("letter");
        QTest::addColumn<int>("modifierKey");
        QTest::addColumn<int>("modifier");
        QTest::addColumn<bool>("modifierFirst");
        QTest::newRow("ctrl+a on C1, ctrl let go first") << 0 << int(Qt::Key_A) << int(Qt::Key_Control) << int(Qt::ControlModifier) << true;
        QTest::newRow("ctrl+a on C1, a let go first") << 0 << int(Qt::Key_A) << int(Qt::Key_Control) << int(Qt::ControlModifier) << false;
        QTest::newRow("alt+c on P1, alt let go first") << 1 << int(Qt::Key_C) << int(Qt::Key_Alt) << int(Qt::AltModifier) << true;
        QTest::newRow("alt+c on P1, c let go first") << 1 << int(Qt::Key_C) << int(Qt::Key_Alt) << int(Qt::AltModifier) << false;
        QTest::newRow("ctrl+n on P1, ctrl let go first") << 1 << int(Qt::Key_N) << int(Qt::Key_Control) << int(Qt::ControlModifier) << true;
    }

    void aChordReleasedInEitherOrderKeepsTheAnswer()
    {
        QFETCH(int, field);
        QFETCH(int, letter);
        QFETCH(int, modifierKey);
        QFETCH(int, modifier);
        QFETCH(bool, modifierFirst);
        ScriptedPrompts prompts;
        openWithAnnasAnswers();
        const QStringList stored = storedRows(1, 1);
        QCOMPARE(stored, (QStringList{"w1c", "w2i", "w3-", "w4n", "p1i", "p2c", "p4n", "c1n", "c2c", "c3-"}));

        clickToolKey(w->tbrObservations, "Edit");
        QLineEdit* target = field == 0 ? w->txtObsCanv[0] : w->txtObsPhoto[0];
        const QString before = target->text();
        QTest::mouseClick(target, Qt::LeftButton);
        QVERIFY(target->hasFocus());
        // Real key events: the modifier and the letter go down, then come up
        // in the order of the row.
        QTest::keyPress(target, Qt::Key(letter), Qt::KeyboardModifiers(modifier));
        if (modifierFirst) {
            QTest::keyRelease(target, Qt::Key(modifierKey), Qt::NoModifier);
            QTest::keyRelease(target, Qt::Key(letter), Qt::NoModifier);
        } else {
            QTest::keyRelease(target, Qt::Key(letter), Qt::KeyboardModifiers(modifier));
        }
        QCOMPARE(target->text(), before);
        QVERIFY2(target->hasFocus(), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none")));
        clickToolKey(w->tbrObservations, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedRows(1, 1), stored);

        // The answer typed after the chord is that field's.
        clickToolKey(w->tbrObservations, "Edit");
        QTest::mouseClick(target, Qt::LeftButton);
        QTest::keyPress(target, Qt::Key(letter), Qt::KeyboardModifiers(modifier));
        QTest::keyRelease(target, Qt::Key(modifierKey), Qt::NoModifier);
        QTest::keyRelease(target, Qt::Key(letter), Qt::NoModifier);
        key(target, Qt::Key_C);
        QCOMPARE(target->text(), QStringLiteral("Correct"));
        clickToolKey(w->tbrObservations, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedRows(1, 1).contains(field == 0 ? QStringLiteral("c1c") : QStringLiteral("p1c")), true);
    }

    // Another test opened in the tree: its heading, and none of the answers
    // or the total of the competitor shown before; no key acts on him.
    void anotherTestOpenedShowsNoAnswersOfTheCrewBefore()
    {
        ScriptedPrompts prompts;
        openWithAnnasAnswers();
        QVERIFY(w->lblObservations[1]->text().startsWith(QStringLiteral("Total observation penalty,  ")));
        QCOMPARE(w->txtObsWP[0]->text(), QStringLiteral("Correct"));

        QTreeWidgetItem* south = node(QString(), QStringLiteral("Route South"));
        clickNode(w->trwObservations, south);
        QVERIFY(w->lblObservations[0]->text().startsWith(QStringLiteral("Route South")));
        QCOMPARE(w->lblObservations[1]->text(), QString());
        for (QLineEdit* f : w->txtObsWP)
            QCOMPARE(f->text(), QString());
        for (QLineEdit* f : w->txtObsCanv)
            QCOMPARE(f->text(), QString());
        for (QLineEdit* f : w->txtObsPhoto)
            QCOMPARE(f->text(), QString());
        QCOMPARE(w->buttonsMode(), 3);
        QVERIFY(!enabled("Edit"));
        QVERIFY(!enabled("Delete"));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    // A competitor reached with the arrow keys is loaded as one clicked:
    // his answers, total and keys; the test folder shows nobody's.
    void theArrowKeysLoadTheCompetitor()
    {
        ScriptedPrompts prompts;
        openWithAnnasAnswers();
        QTreeWidgetItem* anna = node(QStringLiteral("Berg Anna"));
        const QString total = w->lblObservations[1]->text();
        QVERIFY(!total.isEmpty());

        QTreeWidget* tree = w->trwObservations;
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Down);
        QTreeWidgetItem* next = tree->currentItem();
        QVERIFY(next && next->parent() == anna->parent());
        QVERIFY(w->lblObservations[0]->text().endsWith(next->text(0)));
        QCOMPARE(w->txtObsWP[0]->text(), QString());
        QCOMPARE(w->lblObservations[1]->text(), QString());
        QCOMPARE(w->buttonsMode(), 0);
        QVERIFY(!enabled("Edit"));

        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(tree->currentItem(), anna);
        QCOMPARE(w->txtObsWP[0]->text(), QStringLiteral("Correct"));
        QCOMPARE(w->lblObservations[1]->text(), total);
        QCOMPARE(w->buttonsMode(), 1);

        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(tree->currentItem(), anna->parent());
        QCOMPARE(w->txtObsWP[0]->text(), QString());
        QCOMPARE(w->lblObservations[1]->text(), QString());
        QCOMPARE(w->buttonsMode(), 3);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void ticksCompareTheRowsWithTheTargetsOfTheirTest()
    {
        ScriptedPrompts prompts;
        // test 2 has two targets: Anna Berg with both rows, Cid Alm with one more
        fx->insertRow(QStringLiteral("Observations"), {{"NavTestNr", 2}, {"CompNr", 1}, {"Target", "w"}, {"TargetNr", 1}, {"Observation", "c"}});
        fx->insertRow(QStringLiteral("Observations"), {{"NavTestNr", 2}, {"CompNr", 1}, {"Target", "w"}, {"TargetNr", 2}, {"Observation", "n"}});
        for (int i = 1; i <= 3; ++i)
            fx->insertRow(QStringLiteral("Observations"), {{"NavTestNr", 2}, {"CompNr", 3}, {"Target", "w"}, {"TargetNr", i}, {"Observation", "c"}});
        openWindow();
        QTreeWidgetItem* t2 = node(QString(), QStringLiteral("Route South"));
        QTRY_COMPARE(t2->child(0)->checkState(0), Qt::Checked);
        QCOMPARE(t2->child(1)->checkState(0), Qt::Unchecked);
        QCOMPARE(t2->checkState(0), Qt::Unchecked);
        // a click on a node leaves its tick alone
        w->trwObservations->expandItem(t2);
        QCOMPARE(t2->child(0)->text(0), QStringLiteral("Alm Cid"));
        clickNode(w->trwObservations, node(QStringLiteral("Alm Cid"), QStringLiteral("Route South")));
        QCOMPARE(node(QStringLiteral("Alm Cid"), QStringLiteral("Route South"))->checkState(0), Qt::Unchecked);
        QCOMPARE(w->lblObservations[1]->text(), QStringLiteral("Total observation penalty,  0"));
        QCOMPARE(w->buttonsMode(), 1);
        clickToolKey(w->tbrObservations, "Delete");
        QTRY_COMPARE(t2->checkState(0), Qt::Unchecked);
        w->trwObservations->collapseItem(t2);
        QCOMPARE(w->buttonsMode(), 3);
        QCOMPARE(w->lblObservations[0]->text(), QString());
    }

    void withoutPhotosFillsEveryPhotoFieldForAHandicappedCompetitor()
    {
        ScriptedPrompts prompts;
        gbolHandicap = true;
        fx->db().execute(QStringLiteral("UPDATE Competitor SET HandiClass = 2 WHERE CompNr = 1"));
        gintPenalty.resize(2);
        for (int c = 0; c <= 2; ++c)
            for (int i = 0; i < PenaltyTable::IndexCount; ++i)
                gintPenalty.set(i, c, int16_t(c == 2 && i == 33 ? 70 : defaultPenalties()[size_t(i)]));
        openWindow();
        clickNode(w->trwObservations, node(QStringLiteral("Berg Anna")));
        QVERIFY(w->chkObsPhoto->isVisible());
        clickToolKey(w->tbrObservations, "Add");
        QTest::mouseClick(w->chkObsPhoto, Qt::LeftButton, {}, QPoint(6, w->chkObsPhoto->height() / 2));
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(w->txtObsPhoto[size_t(k)]->text(), QStringLiteral("Without"));
            QCOMPARE(fieldColour(w->txtObsPhoto[size_t(k)]), QColor(0, 255, 255));
        }
        w->txtObsWP[0]->setFocus();
        answerAll({Qt::Key_N, Qt::Key_C, Qt::Key_C, Qt::Key_C, Qt::Key_C});
        clickToolKey(w->tbrObservations, "Update");
        QCOMPARE(storedRows(1, 1).mid(4, 3), (QStringList{"p1w", "p2w", "p4w"}));
        QVERIFY(w->chkObsPhoto->isChecked());
        QCOMPARE(w->lblObservations[1]->text(), QStringLiteral("Total observation penalty,  70         Handicap class 2"));
        // clearing the box empties the photo fields and focuses the first
        clickToolKey(w->tbrObservations, "Edit");
        QTest::mouseClick(w->chkObsPhoto, Qt::LeftButton, {}, QPoint(6, w->chkObsPhoto->height() / 2));
        QCOMPARE(w->txtObsPhoto[0]->text(), QString());
        QVERIFY(w->txtObsPhoto[0]->hasFocus());
        QVERIFY(prompts.done());
    }

    void acceptanceAnswersGiveTwoHundredAndTwenty()
    {
        testsupport::CompetitionFixture eq;
        eq.addCompetition();
        writeAcceptanceFlight(eq);
        eq.db().execute(QStringLiteral("UPDATE Waypoint SET Canvas = 'A' WHERE RouteNr = 1"));
        eq.addCanvas(1, 1, 5.0, QStringLiteral("K"), 1);
        eq.addCanvas(1, 2, 5.0, QStringLiteral("L"), 2);
        for (int p = 1; p <= 3; ++p)
            eq.addPhoto(1, 1, p, double(p), p);
        eq.reconnect();
        ScriptedPrompts prompts;
        openWindow();
        QTreeWidgetItem* test = w->trwObservations->topLevelItem(0);
        w->trwObservations->expandItem(test);
        clickNode(w->trwObservations, test->child(0));
        clickToolKey(w->tbrObservations, "Add");
        answerAll({Qt::Key_C, Qt::Key_N, Qt::Key_I, Qt::Key_N, Qt::Key_C, Qt::Key_I, Qt::Key_N, Qt::Key_C});
        clickToolKey(w->tbrObservations, "Update");
        QCOMPARE(w->lblObservations[1]->text(), QStringLiteral("Total observation penalty,  220"));
        QVERIFY(prompts.done());
    }
};

QTEST_MAIN(TestFrmObservations)
#include "test_frmObservations.moc"
