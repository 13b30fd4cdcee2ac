// The other observations window as a judge uses it: the acceptance flight
// through Add, Find and Update, the keys and checks of the fields, the runway
// flip, the note-length question and the clipboard, a failed update, the
// competitor without a track, and the route of the competitor's own test.
// Both observation windows stand on ObservationWindow
// (judging/frmObservationWindow): its toolbar keys, tree steps, key states and
// record keys are driven here by clicks on the shown window
// (ObservationClicks.h), so the frame has no window test of its own.
#include "ObservationClicks.h"

#include "support/LocaleText.h"
#include "support/CompetitionFixture.h"
#include "support/EquatorFlight.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "common/DateText.h"
#include "database/Globals.h"
#include "judging/frmObservationTree.h"
#include "judging/frmOtherObservations.h"
#include "results/frmPrintResNavigation.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace orvane;
using namespace orvane::test;

class TestFrmOtherObservations : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<testsupport::CompetitionFixture> fx;
    frmOtherObservations* w = nullptr;

    void openWindow()
    {
        w = frmOtherObservations::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(!w->tmrTreeViewe->isActive());
    }
    QTreeWidgetItem* node(const QString& competitor = QString(), const QString& route = QStringLiteral("Route Equator"))
    {
        return treeNode(w->trwOtherObservations, route, competitor);
    }
    QLineEdit* field(int i) const { return w->txtSpecObs[size_t(i)]; }
    bool enabled(const char* k) const { return w->toolKey(QString::fromLatin1(k))->isEnabled(); }
    // Types one key into the control that has the focus, as the judge does.
    void type(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QApplication::processEvents();
        QWidget* f = QApplication::focusWidget();
        QVERIFY(f);
        QTest::keyClick(f, k, mods);
        QApplication::processEvents();
    }
    QList<int> storedNos() const
    {
        QList<int> nos;
        Statement st(gcnnDatabase, QStringLiteral("SELECT Nos FROM NavTestOther WHERE NavTestNr = 1 AND CompNr = 1 ORDER BY ObsIndex"));
        while (st.step())
            nos << int(st.columnInt64(0));
        return nos;
    }
    void chooseAnna()
    {
        clickNode(w->trwOtherObservations, node(QStringLiteral("Berg Anna")));
        QCOMPARE(w->currentCompetitor(), 1);
    }
    // Anna's entry as Add fills it in, stored with Update.
    void addAnnasDefaults()
    {
        chooseAnna();
        clickToolKey(w->tbrOtherObservations, "Add");
        clickToolKey(w->tbrOtherObservations, "Update");
        QCOMPARE(storedNos(), (QList<int>{1, 0, 0, 0, 1, 1, 1}));
    }
    // The question about a note longer than its 60 characters.
    static void expectLongNote(ScriptedPrompts& prompts, MsgResult answer)
    {
        prompts.expectBox(notesLengthQuestion(60).text, answer)
            .title(QStringLiteral("More than 60 characters"))
            .style(vbYesNo | vbExclamation);
    }
    // Anna's entry with a note of 50 characters in field 6.
    void addWithALongNote()
    {
        chooseAnna();
        clickToolKey(w->tbrOtherObservations, "Add");
        field(6)->setFocus();
        QTest::keyClicks(field(6), QString(50, QLatin1Char('b')));
    }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(1300, 900));
        fx = std::make_unique<testsupport::CompetitionFixture>();
        fx->addCompetition();
        writeAcceptanceFlight(*fx);
        fx->addCompetitor(2, QStringLiteral("Bo"), QStringLiteral("Ek"));
        fx->addStartListEntry(1, 2, 2, QTime(10, 30), QTime(11, 10));
        fx->reconnect();
        setClockToday(QDate(2023, 6, 10));
        for (auto* v : {&gbolOptSG, &gbolOptLG, &gbolOptAlt, &gbolOptWpOnly, &gbolOptMaxAlt, &gbolSharedComp, &gbolMaster})
            scope->keep(*v);
        scope->keep(gintHandiClass);
    }
    void cleanup()
    {
        fx.reset();
        scope.reset();
    }

    void acceptanceFlightThroughAddFindAndUpdate()
    {
        ScriptedPrompts prompts;
        openWindow();
        QCOMPARE(int(gbytFormOpen[22]), 1);
        QCOMPARE(w->caption(), QStringLiteral("Other Observations"));
        const QString test = QStringLiteral("Route Equator, test 1, ") + shownDate(QDate(2023, 6, 10)) + QLatin1Char(',');
        QCOMPARE(node()->text(0), test);
        QVERIFY(node()->isExpanded());                 // today's test
        QCOMPARE(w->lblObservations[8]->text(),
                 QStringLiteral("Submission of competition map within 5 minutes allowance. See Chart Marking Times protocol"));
        QVERIFY(w->lblObservations[19]->isVisible());  // no start gate: manual check
        QVERIFY(!w->picSpecObs[1]->isVisible());
        chooseAnna();
        QCOMPARE(w->lblObservations[0]->text(), test + QStringLiteral("   Berg Anna"));
        QCOMPARE(w->buttonsMode(), 0);
        QCOMPARE(field(10)->text(), QStringLiteral("09"));
        QCOMPARE(field(1)->text(), QStringLiteral("0"));
        QCOMPARE(w->trackCount(), acceptanceFlight().flight.lastRow());
        QVERIFY(!enabled("Print"));

        clickToolKey(w->tbrOtherObservations, "Add");
        QVERIFY(field(0)->hasFocus());
        QCOMPARE(field(9)->text(), QStringLiteral("Yes"));
        QVERIFY(enabled("Find") && !w->trwOtherObservations->isEnabled());
        clickToolKey(w->tbrOtherObservations, "Find");
        QVERIFY(!enabled("Find"));
        QCOMPARE(field(0)->text(), QStringLiteral("Yes"));
        QCOMPARE(fieldColour(field(0)), QColor(128, 255, 128));
        QCOMPARE(field(1)->text(), QStringLiteral("0"));
        QCOMPARE(field(3)->text(), QStringLiteral("1"));
        QCOMPARE(field(4)->text(), QStringLiteral("Below min altitude in TP1"));
        QCOMPARE(field(5)->text(), QStringLiteral("1"));
        QCOMPARE(field(6)->text(), QStringLiteral("Leg 1, ") + orvane::testsupport::localDecimal(QStringLiteral("20.0")) + QStringLiteral(" Nm (10:10:31)"));
        for (int i : {7, 8, 9})
            QCOMPARE(field(i)->text(), QStringLiteral("Yes"));
        QVERIFY(prompts.done());                        // no box
        // in edit mode after Find every label reads whole
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        // the map row blinks four times and ends in its normal colour
        QVERIFY(w->tmrSpecObs->isActive());
        QCOMPARE(w->tmrSpecObs->interval(), 500);
        const QColor normal = QApplication::palette().color(QPalette::ButtonText);
        QTRY_COMPARE(w->lblObservations[8]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QTRY_VERIFY_WITH_TIMEOUT(!w->tmrSpecObs->isActive(), 6000);
        QCOMPARE(w->lblObservations[8]->palette().color(QPalette::WindowText), normal);

        clickToolKey(w->tbrOtherObservations, "Update");
        QCOMPARE(storedNos(), (QList<int>{1, 0, 1, 1, 1, 1, 1}));
        QCOMPARE(w->lblObservations[9]->text(), QStringLiteral("Total penalty other observations,  700"));
        QCOMPARE(w->buttonsMode(), 1);
        QVERIFY(!field(0)->isEnabled());
        QTRY_COMPARE(node(QStringLiteral("Berg Anna"))->checkState(0), Qt::Checked);
        QCOMPARE(node()->checkState(0), Qt::Unchecked);   // Ek Bo has nothing stored
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        // Print shows the competitor's detailed flight result in the result window.
        QVERIFY(enabled("Print"));
        prompts.expectBox("No planing records in database").title("Missing Data");
        clickToolKey(w->tbrOtherObservations, "Print");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        auto* result = frmPrintResNavigation::loaded();
        QVERIFY(result && result->isVisible());
        QCOMPARE(result->kind(), int(frmPrintResNavigation::Flight));
        QCOMPARE(result->scope(), int(frmPrintResNavigation::Detail));
        QCOMPARE(result->cboPrint[0]->currentData().toInt(), 1);
        QCOMPARE(result->cboPrint[2]->currentData().toInt(), 1);
        QVERIFY(result->tabPrint[0]->isEnabled());
        QTest::mouseClick(result->cmdPrint[2], Qt::LeftButton); // Exit
        QVERIFY(!frmPrintResNavigation::loaded());

        // Delete removes the rows and the tick, the runways stay
        clickToolKey(w->tbrOtherObservations, "Delete");
        QVERIFY(storedNos().isEmpty());
        QCOMPARE(field(5)->text(), QStringLiteral("0"));
        QCOMPARE(field(10)->text(), QStringLiteral("09"));
        QCOMPARE(w->lblObservations[9]->text(), QString());
        QCOMPARE(node(QStringLiteral("Berg Anna"))->checkState(0), Qt::Unchecked);
        QVERIFY(prompts.done());
    }

    void fieldKeysChecksAndRunwayFlip()
    {
        ScriptedPrompts prompts;
        openWindow();
        chooseAnna();
        clickToolKey(w->tbrOtherObservations, "Add");
        type(Qt::Key_N);                                  // take-off: No
        QCOMPARE(field(0)->text(), QStringLiteral("No"));
        QCOMPARE(fieldColour(field(0)), QColor(255, 128, 128));
        QVERIFY(field(1)->hasFocus());
        type(Qt::Key_1);                                  // a count takes two keys ...
        QVERIFY(field(1)->hasFocus());
        type(Qt::Key_2);
        type(Qt::Key_3);                                  // ... the next lands in the note
        QCOMPARE(field(1)->text(), QStringLiteral("12"));
        QCOMPARE(field(2)->text(), QStringLiteral("3"));
        QVERIFY(field(2)->hasFocus());

        // a yes/no field takes Y or N only; Tab asks again
        field(7)->setFocus();
        type(Qt::Key_Shift);
        QCOMPARE(field(7)->text(), QStringLiteral("Yes"));
        prompts.expectBox(QStringLiteral(" Enter Yes or No ")).title(QStringLiteral("Enter a Value")).icon(vbExclamation);
        type(Qt::Key_Tab);
        QCOMPARE(field(7)->text(), QString());
        QVERIFY(field(7)->hasFocus());
        type(Qt::Key_Y, Qt::ShiftModifier);
        QCOMPARE(field(7)->text(), QStringLiteral("Yes"));
        QVERIFY(field(8)->hasFocus());
        type(Qt::Key_Y);
        type(Qt::Key_Y);
        QVERIFY(field(0)->hasFocus());                    // after the map row: back to the first

        // an empty count is refused when it is left
        field(3)->setFocus();
        type(Qt::Key_Backspace);                          // no digit: the count keeps the caret
        QVERIFY(field(3)->hasFocus());
        QCOMPARE(field(3)->text(), QString());
        prompts.expectBox(QStringLiteral("Enter a numeric value!")).icon(vbExclamation).title(QStringLiteral("Orvane"));
        field(4)->setFocus();                             // left: the check brings it back
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(field(3)->hasFocus());
        type(Qt::Key_3);
        QCOMPARE(field(3)->text(), QStringLiteral("3"));

        // the take-off runway is checked at its second character
        field(10)->setFocus();
        type(Qt::Key_3);
        QCOMPARE(field(10)->text(), QStringLiteral("3"));
        prompts.expectBox(QStringLiteral("Runway No. must be between 01 and 36")).icon(vbExclamation);
        type(Qt::Key_7);
        QVERIFY(field(10)->hasFocus());

        // a runway the rule refuses is neither flipped nor stored: "99" is
        // no 81, in either box
        const QString runways = QStringLiteral("SELECT StartRw * 100 + LandingRw FROM \"Order\" WHERE CompNr = 1");
        const int before = fx->db().scalar(runways).toInt();
        for (int box : {10, 12}) {
            const QString shown = field(box)->text();
            field(box)->setText(QStringLiteral("99"));
            prompts.expectBox(QStringLiteral("Runway No. must be between 01 and 36")).icon(vbExclamation);
            QTest::mouseDClick(field(box), Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(field(box)->text(), QStringLiteral("99"));
            QCOMPARE(fx->db().scalar(runways).toInt(), before);
            field(box)->setText(shown);
        }
        // the landing runway too is checked at its second character
        const QString landing = field(12)->text();
        field(12)->setFocus();
        field(12)->selectAll();
        type(Qt::Key_9);
        prompts.expectBox(QStringLiteral("Runway No. must be between 01 and 36")).icon(vbExclamation);
        type(Qt::Key_9);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(field(12)->hasFocus());
        field(12)->setText(landing);
        field(10)->setText(QStringLiteral("27"));

        // a double-click flips a runway and stores both at once
        QTest::mouseDClick(field(10), Qt::LeftButton);
        QCOMPARE(field(10)->text(), QStringLiteral("09"));
        QTest::mouseDClick(field(12), Qt::LeftButton);
        QCOMPARE(field(12)->text(), QStringLiteral("27"));
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT StartRw * 100 + LandingRw FROM \"Order\" WHERE CompNr = 1")).toInt(), 927);
        QTest::mouseDClick(field(9), Qt::LeftButton);
        QCOMPARE(field(9)->text(), QStringLiteral("No"));

        // Esc while adding keeps the window; Cancel drops the typed values
        // (the released Esc is a key like any other to a yes/no field)
        prompts.expectBox(QStringLiteral(" Enter Yes or No ")).title(QStringLiteral("Enter a Value"));
        QTest::keyClick(field(9), Qt::Key_Escape);
        QVERIFY(frmOtherObservations::loaded());
        clickToolKey(w->tbrOtherObservations, "Cancel");
        QCOMPARE(field(0)->text(), QString());
        QCOMPARE(field(1)->text(), QStringLiteral("0"));
        QCOMPARE(w->buttonsMode(), 0);
        QVERIFY(enabled("Find"));                         // Add then Cancel without Find
        QTest::keyClick(w->trwOtherObservations, Qt::Key_Escape);
        QVERIFY(!frmOtherObservations::loaded());
        QCOMPARE(int(gbytFormOpen[22]), 0);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    // A count box moves on to its notes only once its second digit is typed
    // there: Ctrl+A, a modifier, Backspace, a letter or one digit released
    // in it keep the caret, so the count typed next lands in the count and
    // is stored so.
    // A runway flipped while the other runway was never entered: the one
    // runway is stored alone, without a box, and the box shows what was
    // stored; the other stays empty.
    void aRunwayFlipsWhileTheOtherIsNotEntered()
    {
        fx->db().execute(QStringLiteral("UPDATE \"Order\" SET StartRW = 27, LandingRw = NULL WHERE CompNr = 1"));
        fx->reconnect();
        ScriptedPrompts prompts;
        openWindow();
        chooseAnna();
        clickToolKey(w->tbrOtherObservations, "Add");
        QCOMPARE(field(10)->text(), QStringLiteral("27"));
        QCOMPARE(field(12)->text(), QString());
        QTest::mouseDClick(field(10), Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(field(10)->text(), QStringLiteral("09"));
        QCOMPARE(field(12)->text(), QString());
        const QString sql = QStringLiteral("SELECT %1 FROM \"Order\" WHERE NavTestNr = 1 AND CompNr = 1");
        QCOMPARE(fx->db().scalar(sql.arg(QStringLiteral("StartRW"))).toInt(), 9);
        QVERIFY(fx->db().scalar(sql.arg(QStringLiteral("LandingRw"))).isNull());
        clickToolKey(w->tbrOtherObservations, "Cancel");
    }

    void aCountMovesOnOnlyAfterADigit_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("keys");      // pressed before the digit, each with its modifiers
        QTest::addColumn<QList<int>>("modifiers");
        QTest::newRow("ctrl+a, count 1") << 1 << QList<int>{Qt::Key_A} << QList<int>{int(Qt::ControlModifier)};
        QTest::newRow("shift, count 3") << 3 << QList<int>{Qt::Key_Shift} << QList<int>{int(Qt::ShiftModifier)};
        QTest::newRow("ctrl, backspace, letter, count 5")
            << 5 << QList<int>{Qt::Key_Control, Qt::Key_Backspace, Qt::Key_X}
            << QList<int>{int(Qt::ControlModifier), 0, 0};
    }
    void aCountMovesOnOnlyAfterADigit()

    {
        QFETCH(int, count);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, modifiers);
        ScriptedPrompts prompts;
        openWindow();
        chooseAnna();
        clickToolKey(w->tbrOtherObservations, "Add");
        field(count)->setFocus();
        for (int i = 0; i < keys.size(); ++i) {
            type(Qt::Key(keys[i]), Qt::KeyboardModifiers(modifiers[i]));
            QVERIFY2(field(count)->hasFocus(), qPrintable(QString::number(keys[i], 16)));
        }
        field(count)->selectAll();
        type(Qt::Key_2);
        QCOMPARE(field(count)->text(), QStringLiteral("2"));
        QVERIFY(field(count)->hasFocus());               // one digit: a second may follow
        type(Qt::Key_1);
        QCOMPARE(field(count)->text(), QStringLiteral("21"));
        QCOMPARE(field(count + 1)->text(), QString());
        QVERIFY(field(count + 1)->hasFocus());           // the second digit moves on to the notes
        clickToolKey(w->tbrOtherObservations, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        const QVariant stored = gcnnDatabase.scalar(
            QStringLiteral("SELECT Nos FROM NavTestOther WHERE NavTestNr = 1 AND CompNr = 1 AND ObsIndex = ?"),
            {(count + 1) / 2});
        QCOMPARE(stored.toInt(), 21);
        QVERIFY(gcnnDatabase.scalar(QStringLiteral("SELECT Notes FROM NavTestOther WHERE NavTestNr = 1 AND CompNr = 1 "
                                                   "AND ObsIndex = ?"),
                                    {(count + 1) / 2})
                    .isNull());
    }

    // A test whose start list has no take-off times yet: a click on a
    // competitor says so in words, and nothing can be entered for him.
    void aCompetitorWithoutTakeOffTimeIsNamed()
    {
        fx->db().execute(QStringLiteral("UPDATE \"Order\" SET ToTime = NULL WHERE CompNr = 1"));
        fx->db().execute(QStringLiteral("UPDATE \"Order\" SET ToTime = 0 WHERE CompNr = 2"));
        ScriptedPrompts prompts;
        openWindow();
        for (const char* name : {"Berg Anna", "Ek Bo"}) {
            prompts.expectBox(QString::fromLatin1(name) + QStringLiteral(
                                  " has no take-off time yet in this test. Set the take-off times of its start list "
                                  "in Navigation Tests (Optimize Takeoff Times) before entering the crew's observations."))
                .title(QStringLiteral("Take-off time missing"))
                .icon(vbExclamation);
            clickNode(w->trwOtherObservations, node(QString::fromLatin1(name)));
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QVERIFY(!enabled("Add"));
            QVERIFY(!enabled("Edit"));
            QCOMPARE(field(1)->text(), QStringLiteral("0"));
        }
        // Times laid out: Anna is checked as before.
        fx->db().execute(QStringLiteral("UPDATE \"Order\" SET ToTime = ? WHERE CompNr = 1"), {10.0 / 24});
        chooseAnna();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(enabled("Add"));
    }

    // The flight check's long note: Yes to edit it shows the counter; an
    // Update of a note still too long asks again (Yes edits on, nothing is
    // stored; No stores the note cut to its column).
    void longNotesAreAskedAboutAndCopied()
    {
        ScriptedPrompts prompts;
        openWindow();
        addWithALongNote();
        field(4)->setFocus();
        QTest::keyClicks(field(4), QString(40, QLatin1Char('a')));
        expectLongNote(prompts, vbYes);
        clickToolKey(w->tbrOtherObservations, "Find");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        const QString note = QString(50, QLatin1Char('b')) + QStringLiteral("\r\nLeg 1, ") + orvane::testsupport::localDecimal(QStringLiteral("20.0"))
                             + QStringLiteral(" Nm (10:10:31)");
        QCOMPARE(field(6)->text(), note);
        QVERIFY(w->editNotes());
        QTRY_VERIFY(field(6)->hasFocus());
        QCOMPARE(QGuiApplication::clipboard()->text(), note);
        QVERIFY(w->txtSpecObs[11]->isVisible());
        QCOMPARE(w->txtSpecObs[11]->text(), QString::number(note.size()));
        // the counter beside the notes cuts none of the labels on the right
        QApplication::processEvents();
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        type(Qt::Key_Backspace);
        QCOMPARE(w->txtSpecObs[11]->text(), QString::number(note.size() - 1));
        const QString edited = note.chopped(1);
        expectLongNote(prompts, vbYes);
        clickToolKey(w->tbrOtherObservations, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT COUNT(*) FROM NavTestOther")).toInt(), 0);
        QCOMPARE(w->buttonsMode(), 2);
        QTRY_VERIFY(field(6)->hasFocus());
        QCOMPARE(field(6)->text(), edited);
        expectLongNote(prompts, vbNo);
        clickToolKey(w->tbrOtherObservations, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT Notes FROM NavTestOther WHERE ObsIndex = 3")).toString(), edited.left(60));
        QVERIFY(!w->txtSpecObs[11]->isVisible());
    }

    // No to the flight check's question keeps the entry with the long note
    // in view and stores nothing; Update asks as the check did, and No
    // there stores the note cut; an edit that makes it fit is not asked.
    void noToTheLongNoteQuestionAsksAgainOnUpdate()
    {
        ScriptedPrompts prompts;
        openWindow();
        addWithALongNote();
        expectLongNote(prompts, vbNo);
        clickToolKey(w->tbrOtherObservations, "Find");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        const QString note = field(6)->text();
        QVERIFY(note.size() > 60);
        QVERIFY(!w->editNotes());
        QCOMPARE(w->buttonsMode(), 2);
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT COUNT(*) FROM NavTestOther")).toInt(), 0);
        expectLongNote(prompts, vbNo);
        clickToolKey(w->tbrOtherObservations, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT Notes FROM NavTestOther WHERE ObsIndex = 3")).toString(), note.left(60));

        // Edit: the note shortened by hand to fit is stored without a question.
        clickToolKey(w->tbrOtherObservations, "Edit");
        field(6)->setFocus();
        field(6)->selectAll();
        QTest::keyClicks(field(6), QString(60, QLatin1Char('c')));
        clickToolKey(w->tbrOtherObservations, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT Notes FROM NavTestOther WHERE ObsIndex = 3")).toString(),
                 QString(60, QLatin1Char('c')));
    }

    // A count box takes the counts the rule takes, two digits, however the
    // judge moves the caret or pastes: each digit typed is one digit of the
    // count wherever the caret stands (Left, Home, End, after a paste): it
    // follows a first digit, and replaces the "0" the box starts with, a
    // selected text and a count of two digits; a paste that would give the
    // box more than two digits is refused, and what Update stores is the
    // count shown. Tokens: a key name, "paste:TEXT" (Ctrl+V of TEXT),
    // "digit:D" (a digit key, or the text of a key of another script),
    // "click" (back into the count box, which its second digit left).
    void aCountTakesTwoDigitsWhateverTheCaret_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("shown");  // the count box after the keys
        QTest::addColumn<int>("stored");
        QTest::newRow("left, 5") << QStringList{"Left", "digit:5"} << "5" << 5;
        QTest::newRow("1, 2") << QStringList{"digit:1", "digit:2"} << "12" << 12;
        QTest::newRow("home, 5, left, 2") << QStringList{"Home", "digit:5", "Left", "digit:2"} << "52" << 52;
        QTest::newRow("end, 7") << QStringList{"End", "digit:7"} << "7" << 7;
        QTest::newRow("1, 2, click, 3 starts anew") << QStringList{"digit:1", "digit:2", "click", "digit:3"} << "3" << 3;
        QTest::newRow("paste 512 refused") << QStringList{"paste:512"} << "0" << 0;
        QTest::newRow("paste 5 over the 0, left, 1") << QStringList{"paste:5", "Left", "digit:1"} << "51" << 51;
        QTest::newRow("left, paste 7 beside the 0") << QStringList{"Left", "paste:7"} << "70" << 70;
        QTest::newRow("shift+left, paste 99") << QStringList{"End", "shift+Left", "paste:99"} << "99" << 99;
        QTest::newRow("left, paste 12 beside the 0 refused") << QStringList{"Left", "paste:12"} << "0" << 0;
        QTest::newRow("full-width 5") << QStringList{"Left", "digit:\uFF15"} << "\uFF15" << 5;
        QTest::newRow("arabic-indic 3, 4") << QStringList{"Home", "digit:\u0663", "digit:\u0664"} << "\u0663\u0664" << 34;
    }
    void aCountTakesTwoDigitsWhateverTheCaret()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        ScriptedPrompts prompts;
        openWindow();
        chooseAnna();
        clickToolKey(w->tbrOtherObservations, "Add");
        QTest::mouseClick(field(5), Qt::LeftButton);
        QVERIFY(field(5)->hasFocus());
        for (const QString& k : keys) {
            if (k.startsWith(QLatin1String("paste:"))) {
                QGuiApplication::clipboard()->setText(k.mid(6));
                type(Qt::Key_V, Qt::ControlModifier);
            } else if (k.startsWith(QLatin1String("digit:"))) {
                const QString d = k.mid(6);
                if (d.at(0).unicode() < 128)
                    type(Qt::Key(Qt::Key_0 + d.toInt()));
                else
                    QTest::sendKeyEvent(QTest::Click, field(5), Qt::Key_unknown, d, Qt::NoModifier);
            } else if (k == QLatin1String("click")) {
                QTest::mouseClick(field(5), Qt::LeftButton);
            } else if (k == QLatin1String("shift+Left")) {
                type(Qt::Key_Left, Qt::ShiftModifier);
            } else {
                type(k == QLatin1String("Left") ? Qt::Key_Left : k == QLatin1String("Home") ? Qt::Key_Home : Qt::Key_End);
            }
        }
        QCOMPARE(field(5)->text(), shown);
        clickToolKey(w->tbrOtherObservations, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedNos(), (QList<int>{1, 0, 0, stored, 1, 1, 1}));
    }

    // A count the box shows with two digits (as Find writes it, or as
    // stored) is changed with real keys: in the box, wherever the caret
    // stands, "1" then "1" make it 11, which Update stores.
    void aCountOfTwelveIsTypedToEleven()
    {
        ScriptedPrompts prompts;
        openWindow();
        chooseAnna();
        clickToolKey(w->tbrOtherObservations, "Add");
        clickToolKey(w->tbrOtherObservations, "Update");
        fx->db().execute(QStringLiteral("UPDATE NavTestOther SET Nos = 12 WHERE ObsIndex = 3"));
        chooseAnna();
        QCOMPARE(field(5)->text(), QStringLiteral("12"));
        clickToolKey(w->tbrOtherObservations, "Edit");
        QTest::mouseClick(field(5), Qt::LeftButton);
        QVERIFY(field(5)->hasFocus());
        type(Qt::Key_End);
        type(Qt::Key_1);
        QCOMPARE(field(5)->text(), QStringLiteral("1"));
        type(Qt::Key_1);
        QCOMPARE(field(5)->text(), QStringLiteral("11"));
        QVERIFY(field(6)->hasFocus());
        clickToolKey(w->tbrOtherObservations, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedNos(), (QList<int>{1, 0, 0, 11, 1, 1, 1}));
    }

    // A count stored by another door beyond what a count holds (512 times
    // circling) is named with the competitor when he is clicked, and no
    // total is computed from it (no "6 Overflow"); Update refuses it in
    // words and keeps the entry with what was typed and the stored rows,
    // until a count is typed.
    void aFailedUpdateKeepsTheEntryAndTheStoredRows()
    {
        ScriptedPrompts prompts;
        openWindow();
        addAnnasDefaults();
        fx->db().execute(QStringLiteral("UPDATE NavTestOther SET Nos = 512 WHERE ObsIndex = 3"));
        prompts
            .expectBox(QStringLiteral("The other observations stored for Berg Anna hold a count this window does not "
                                      "take:\nNumber of times circling or backtracking: 512 is not a count from 0 to 99.\n"
                                      "Edit them to correct it; no total is shown until then."))
            .title(QStringLiteral("Other Observations"))
            .icon(vbExclamation);
        chooseAnna();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(field(5)->text(), QStringLiteral("512"));
        QCOMPARE(w->lblObservations[9]->text(), QString());
        clickToolKey(w->tbrOtherObservations, "Edit");
        QCOMPARE(w->buttonsMode(), 4);
        QVERIFY(!enabled("Find"));
        type(Qt::Key_N);
        prompts.expectBox(QStringLiteral("Number of times circling or backtracking: 512 is not a count from 0 to 99."))
            .title(QStringLiteral("Other Observations"))
            .icon(vbExclamation);
        clickToolKey(w->tbrOtherObservations, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedNos(), (QList<int>{1, 0, 0, 512, 1, 1, 1}));
        QCOMPARE(w->buttonsMode(), 4);
        QCOMPARE(field(0)->text(), QStringLiteral("No"));
        QVERIFY(field(5)->hasFocus());
        type(Qt::Key_2);
        clickToolKey(w->tbrOtherObservations, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedNos(), (QList<int>{0, 0, 0, 2, 1, 1, 1}));
        QVERIFY(w->lblObservations[9]->text().startsWith(QStringLiteral("Total penalty other observations,  ")));
    }

    // A test folder clicked, his own test's (open) or another's (closed):
    // none of the values, runways or the total of the competitor shown
    // before stay, and no key acts on him.
    void aTestFolderClickedShowsNoValuesOfTheCrewBefore()
    {
        fx->addRoute(2, QStringLiteral("North"));
        fx->db().execute(QStringLiteral("UPDATE Route SET RouteDist = 40 WHERE RouteNr = 2"));
        fx->addNavTest(2, 2, QDate(2023, 6, 11));
        fx->addStartListEntry(2, 1, 1, QTime(12, 0));
        fx->db().execute(QStringLiteral("UPDATE \"Order\" SET StartRw = 27, LandingRw = 9 WHERE NavTestNr = 1 AND CompNr = 1"));
        fx->reconnect();
        ScriptedPrompts prompts;
        openWindow();
        addAnnasDefaults();

        QTreeWidgetItem* own = node();
        QTreeWidgetItem* other = node(QString(), QStringLiteral("Route North"));
        QVERIFY(own->isExpanded());
        QVERIFY(!other->isExpanded());
        for (QTreeWidgetItem* folder : {own, other}) {
            chooseAnna();
            QVERIFY(w->lblObservations[9]->text().startsWith(QStringLiteral("Total penalty other observations,  ")));
            QCOMPARE(field(0)->text(), QStringLiteral("Yes"));
            QCOMPARE(field(10)->text(), QStringLiteral("27"));
            clickNode(w->trwOtherObservations, folder);
            QVERIFY(w->lblObservations[0]->text().startsWith(folder->text(0)));
            QCOMPARE(w->lblObservations[9]->text(), QString());
            for (int i : {0, 7, 8, 9, 2, 4, 6, 10, 12})
                QVERIFY2(field(i)->text().isEmpty(), qPrintable(QString::number(i) + ": " + field(i)->text()));
            for (int i : {1, 3, 5})
                QCOMPARE(field(i)->text(), QStringLiteral("0"));
            QCOMPARE(w->currentCompetitor(), 0);
            QCOMPARE(w->buttonsMode(), 3);
            QVERIFY(!enabled("Edit"));
            QVERIFY(!enabled("Delete"));
            QVERIFY(!enabled("Print"));
        }
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void aCompetitorWithoutTrackAndTheRouteOfHisOwnTest()
    {
        // test 2 on another route with a start gate option, expanded last
        fx->addRoute(2, QStringLiteral("North"));
        fx->db().execute(QStringLiteral("UPDATE Route SET RouteDist = 40, OptSG = -1 WHERE RouteNr = 2"));
        fx->addNavTest(2, 2, QDate(2023, 6, 10));
        fx->addStartListEntry(2, 1, 1, QTime(12, 0));
        fx->reconnect();
        ScriptedPrompts prompts;
        openWindow();
        QTreeWidgetItem* north = node(QString(), QStringLiteral("Route North"));
        QVERIFY(north->isExpanded());                    // expanded last at load
        QCOMPARE(w->routeTest(), 2);
        QVERIFY(gbolOptSG);
        chooseAnna();                                     // test 1's competitor
        QCOMPARE(w->currentTest(), 1);
        QCOMPARE(w->routeTest(), 1);
        QVERIFY(!gbolOptSG && gbolOptWpOnly);
        QCOMPARE(w->route().points.size(), size_t(3));

        // Ek Bo has no track: the message, no Add, the path back to the test
        prompts.expectBox(QStringLiteral("No Track data is saved for Ek Bo: did not fly this test and is charged as not "
                                         "flown (every gate and checkpoint missed).\nIf the crew flew, go to Navigation "
                                         "Test and import data from Logger or File."))
            .title(QStringLiteral("Track data missing")).icon(vbExclamation);
        clickNode(w->trwOtherObservations, node(QStringLiteral("Ek Bo")));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->trackCount(), 0);
        QVERIFY(!enabled("Add"));
        QVERIFY(w->lblObservations[0]->text().endsWith(QStringLiteral(",  ")));
        QVERIFY(!w->lblObservations[0]->text().contains(QStringLiteral("Berg")));
        // in the master file of a shared competition no message
        gbolSharedComp = true;
        gbolMaster = true;
        clickNode(w->trwOtherObservations, node(QStringLiteral("Ek Bo")));
        QVERIFY(!enabled("Add"));
        QVERIFY(prompts.done());
    }
};
QTEST_MAIN(TestFrmOtherObservations)
#include "test_frmOtherObservations.moc"
