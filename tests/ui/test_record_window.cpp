// The entry-window frame with a small aircraft window on a Recordset: load,
// navigation by buttons and keys, add, cancel, update, edit, delete, the
// enabled keys of each mode, the status label and a refused save.
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"
#include "ui/RecordWindow.h"

#include "database/Globals.h"
#include "database/Recordset.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QListWidget>
#include <QToolBar>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace orvane;

namespace {

// Exercises the entry-window frame through two small windows: an aircraft window on a real
// Recordset, and a one-record window whose data is a plain string. The frame turns keys, buttons
// and toolbar actions into calls of the overridden hooks, which move in the data, fill the boxes
// or save, and it switches between browsing, adding and editing. The tests watch the result from
// outside, by the status label, the box texts, the enabled keys and the mode. Each test gets a new
// database with three aircraft and a newly opened window.
class frmTestAircraft : public Form<frmTestAircraft, RecordWindow> {
public:
    // The 1 is the window's slot in gbytFormOpen, which the tests expect to be 1 while it is open
    // and 0 after it closes.
    frmTestAircraft() : Form("frmTestAircraft", 1)
    {
        policy.addText = "Add Aircraft";
        setupFrame("tbrAircraft");
        auto* form = new QFormLayout(content());
        for (const char* n : {"txtReg", "txtType", "txtColor"}) {
            auto* e = new QLineEdit;
            e->setObjectName(n);
            form->addRow(n, e);
            // Registers the box with the frame, which makes it read-only while browsing and
            // writable during entry.
            addField(e);
            // The order matters: showCurrent(), save() and the tests use index 0 for the
            // registration, 1 for the type and 2 for the color.
            txt << e;
        }
    }
    QList<QLineEdit*> txt;
    Recordset rst;
    void setDeferReload(bool on) { policy.deferReload = on; }

protected:
    int rowCount() const override { return rst.RecordCount(); }
    // The frame counts rows from 0 and the Recordset from 1, so position 1 is row 0; -1 means
    // there is no current record. moveTo() converts the other way.
    int currentRow() const override { return rst.hasCurrent() ? rst.AbsolutePosition() - 1 : -1; }
    void moveTo(int row) override { rst.setAbsolutePosition(row + 1); }
    void showCurrent() override
    {
        txt[0]->setText(rst.text("AircraftReg"));
        txt[1]->setText(rst.text("AircraftType"));
        txt[2]->setText(rst.text("AircraftColor"));
    }
    void clearFields() override
    {
        for (auto* e : txt)
            e->clear();
    }
    // The sort order decides the record numbers the tests expect, so a new registration may land
    // between existing ones.
    void Get_Data() override { rst.open(gcnnDatabase, "SELECT * FROM Aircraft ORDER BY AircraftReg"); }
    // Three outcomes reach the frame: true ends the entry, false keeps it open after the window's
    // own box, and an exception keeps it open after the guard's box.
    bool save() override
    {
        // Comes before AddNew(), so a refused entry leaves no half-made row in the Recordset.
        if (txt[0]->text().trimmed().isEmpty()) {
            MsgBox("Registration is missing", vbExclamation, "Aircraft");
            return false;
        }
        // Only adding starts a new row; when editing, the values below go into the current one.
        if (mode() == Mode::Adding)
            rst.AddNew();
        rst.setValue("AircraftReg", txt[0]->text());
        rst.setValue("AircraftType", txt[1]->text());
        rst.setValue("AircraftColor", txt[2]->text());
        try {
            rst.Update();
        } catch (...) {
            // Drops the pending row so that the user can correct the boxes and press Update again;
            // the rethrow lets the frame show the error and stay in entry.
            rst.CancelUpdate();
            throw;
        }
        const QString reg = txt[0]->text();
        // Reading again puts the saved row in its sorted place, and Find() then returns to it.
        // SE-BBB, added to SE-ABC, SE-DEF and SE-GHI, becomes row 1, shown as "Record: 2".
        Get_Data();
        rst.Find("AircraftReg", reg, true);
        showCurrent();
        return true;
    }
    // Goes to the first record, not to the one shown when the entry began; with no records the
    // boxes are just emptied.
    void cancelEntry() override
    {
        if (rowCount() > 0) {
            moveTo(0);
            showCurrent();
        } else {
            clearFields();
        }
    }
    void removeCurrent() override
    {
        // Taken before the delete, since the position afterwards belongs to a different set of
        // rows.
        const int row = currentRow();
        rst.Delete();
        if (rowCount() > 0) {
            // Stays on the same row number, which now holds the next record, or steps back if the
            // last was deleted. Deleting row 1 of 4 gives min(1, 2) = 1; deleting row 1 of 2 gives
            // min(1, 0) = 0.
            moveTo(std::min(row, rowCount() - 1));
            showCurrent();
        } else {
            clearFields();
        }
    }
};

// One record, no navigation, no AddNew or Delete, Esc does nothing; an
// extra key enabled only while browsing with a condition.
class frmTestCompetition : public Form<frmTestCompetition, RecordWindow> {
public:
    frmTestCompetition() : Form("frmTestCompetition", 11)
    {
        // Without navigation the tests find no status label and no cmdNext button in this window.
        policy.navigation = false;
        policy.escCloses = false;
        setupFrame("tbrCompetition");
        // The condition is not watched: after allowDefault changes, the test calls updateStatus()
        // to have the key's state worked out again.
        addToolKey("Default", "Default", true, false, [this] { return allowDefault; });
        auto* e = new QLineEdit(content());
        e->setObjectName("txtName");
        addField(e);
        txtName = e;
    }
    QLineEdit* txtName;
    bool allowDefault = false;
    int defaults = 0;
    // Stands in the place of a database record: showCurrent() reads it and save() writes it.
    QString stored = "Cup";
    // The box disabled while browsing, as windows with their own SetFields
    // do; set before the window is built.
    static inline bool disablingWindows = false;
    // Copied once for each window, so the shared switch can be put back while an open window keeps
    // its behavior.
    const bool disablesFields = disablingWindows;

protected:
    void SetFields(bool editable) override
    {
        // The frame's own handling runs first; the enabled state is then added on top of the
        // read-only state.
        RecordWindow::SetFields(editable);
        if (disablesFields)
            txtName->setEnabled(editable);
    }
    // Always one record at row 0, so the frame has something to show and edit without any
    // Recordset.
    int rowCount() const override { return 1; }
    int currentRow() const override { return 0; }
    void moveTo(int) override {}
    void showCurrent() override { txtName->setText(stored); }
    void Get_Data() override {}
    bool save() override
    {
        stored = txtName->text();
        return true;
    }
    void extraKey(const QString& key) override
    {
        if (key == "Default")
            ++defaults;
    }
};

} // namespace

// Owns the window scope and the database fixture, both renewed for each test. The window pointer w
// is not owned: once a test has closed the window, it must ask frmTestAircraft::loaded() instead
// of using w.
class TestRecordWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<testsupport::CompetitionFixture> fx;
    QMdiArea* area = nullptr;
    frmTestAircraft* w = nullptr;

    QString status() const { return w->statusLabel()->text(); }
    // Only for keys the window has; toolKey() gives null for a missing one, as the one-record
    // window shows.
    bool enabled(const char* key) const { return w->toolKey(key)->isEnabled(); }
    QLineEdit* box(int i) const { return w->txt[i]; }
    // Sent to the type box rather than to the window, so the frame must pick up keys typed in one
    // of its fields.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(box(1), Qt::Key(k), m); }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(1000, 800));
        area = scope->area();
        fx = std::make_unique<testsupport::CompetitionFixture>();
        // The rows are added before the window opens, because it reads them on opening.
        fx->addAircraft("SE-ABC", "C172", "White");
        fx->addAircraft("SE-DEF", "PA28", "Red");
        fx->addAircraft("SE-GHI", "C152", "Blue");
        w = frmTestAircraft::open();
        QVERIFY(QTest::qWaitForWindowExposed(area));
    }
    void cleanup()
    {
        // The window goes before the database its Recordset was opened on.
        scope.reset();
        fx.reset();
    }

    void loadsBrowsesAndNavigates()
    {
        QCOMPARE(int(gbytFormOpen[1]), 1);
        QCOMPARE(status(), QString("Record: 1"));
        QCOMPARE(box(0)->text(), QString("SE-ABC"));
        QVERIFY(box(0)->isReadOnly());
        QVERIFY(enabled("AddNew") && enabled("Edit") && enabled("Delete") && enabled("Close"));
        QVERIFY(!enabled("Update") && !enabled("Cancel"));

        w->findChild<QToolButton*>("cmdNext")->click();
        QCOMPARE(status(), QString("Record: 2"));
        w->MoveLast();
        QCOMPARE(box(0)->text(), QString("SE-GHI"));
        w->MoveNext();                                   // at the end: beeps and stays
        QCOMPARE(status(), QString("Record: 3"));
        w->MoveFirst();
        // Already at the first record, so this must change nothing.
        w->MovePrevious();
        QCOMPARE(status(), QString("Record: 1"));

        key(Qt::Key_End);
        QCOMPARE(status(), QString("Record: 3"));
        key(Qt::Key_Home);
        QCOMPARE(status(), QString("Record: 1"));
        key(Qt::Key_Down);
        QCOMPARE(status(), QString("Record: 2"));
        key(Qt::Key_Down, Qt::ControlModifier);          // Ctrl alone: last
        QCOMPARE(status(), QString("Record: 3"));
        key(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);  // not Ctrl alone: a plain Up
        QCOMPARE(status(), QString("Record: 2"));
        key(Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(status(), QString("Record: 1"));
        key(Qt::Key_PageDown);                           // no page keys in this window
        QCOMPARE(status(), QString("Record: 1"));

        key(Qt::Key_Escape);                             // Esc closes while browsing
        // From here on w may be gone, so only the class and the global flag are asked.
        QVERIFY(!frmTestAircraft::loaded());
        QCOMPARE(int(gbytFormOpen[1]), 0);
    }

    void addCancelUpdateEditDelete()
    {
        ScriptedPrompts prompts;
        w->pressKey("AddNew");
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        QCOMPARE(status(), QString("Add Aircraft"));
        QVERIFY(!box(0)->isReadOnly());
        QVERIFY(box(0)->text().isEmpty());
        QVERIFY(enabled("Update") && enabled("Cancel") && !enabled("AddNew") && !enabled("Delete"));
        QVERIFY(!w->findChild<QToolButton*>("cmdNext")->isEnabled());
        key(Qt::Key_End);                                // navigation keys are ignored in entry
        // The same key closes the window while browsing; here it must neither close it nor end the
        // entry.
        key(Qt::Key_Escape);
        QVERIFY(frmTestAircraft::loaded());
        QCOMPARE(status(), QString("Add Aircraft"));

        w->pressKey("Cancel");
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(status(), QString("Record: 1"));
        QCOMPARE(box(0)->text(), QString("SE-ABC"));

        // A validation box keeps the entry open.
        w->pressKey("AddNew");
        prompts.expectBox("Registration is missing").title("Aircraft").icon(vbExclamation);
        w->pressKey("Update");
        // save() returned false, so the mode is unchanged and the boxes can be filled in for a
        // second Update.
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);

        box(0)->setText("SE-BBB");
        box(1)->setText("DR400");
        box(2)->setText("Yellow");
        w->pressKey("Update");
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(status(), QString("Record: 2"));        // the saved row, in order
        QCOMPARE(box(0)->text(), QString("SE-BBB"));
        QVERIFY(box(0)->isReadOnly());

        w->pressKey("Edit");
        QCOMPARE(status(), QString("Edit record"));
        box(2)->setText("Green");
        w->pressKey("Update");
        // Read through a separate Recordset, so the color must have reached the database and not
        // just the window's own row.
        QCOMPARE(Recordset(gcnnDatabase, "SELECT AircraftColor FROM Aircraft WHERE AircraftReg = ?", {"SE-BBB"})
                     .text("AircraftColor"),
                 QString("Green"));

        w->pressKey("Delete");
        // Four aircraft less SE-BBB; SE-DEF moves up into row 1, so the label still says "Record:
        // 2".
        QCOMPARE(w->rst.RecordCount(), 3);
        QCOMPARE(status(), QString("Record: 2"));
        // The three remaining deletes go from row 1 of 3 to row 1 of 2, then to row 0 of 1, and
        // then to an empty set.
        for (int i = 0; i < 3; ++i)
            w->pressKey("Delete");
        QCOMPARE(status(), QString("No Records"));
        QVERIFY(!enabled("Edit") && !enabled("Delete") && enabled("AddNew"));
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
    }

    // Covers both halves of a navigation key: the frame moves the record, and the control with the
    // focus still handles the key as usual.
    void navigationKeysMoveTheRecordAndReachTheFocusedControl()
    {
        auto* cbo = new QComboBox(w->content());
        cbo->setObjectName("cboKind");
        cbo->addItems({"A", "B", "C"});
        auto* lst = new QListWidget(w->content());
        lst->setObjectName("lstKind");
        lst->addItems({"A", "B", "C"});
        w->content()->layout()->addWidget(cbo);
        w->content()->layout()->addWidget(lst);
        cbo->show();
        lst->show();
        QApplication::setActiveWindow(area);

        cbo->setFocus();
        QTest::keyClick(cbo, Qt::Key_Down);
        QCOMPARE(status(), QString("Record: 2"));        // the window acted
        // The combo began at index 0, its first item, so one Down gives 1.
        QCOMPARE(cbo->currentIndex(), 1);                // and the combo got the key
        QCOMPARE(box(0)->text(), QString("SE-DEF"));

        // Starts at the last row so that Home has a visible effect in the list as well as in the
        // record.
        lst->setCurrentRow(2);
        lst->setFocus();
        QTest::keyClick(lst, Qt::Key_Home);
        QCOMPARE(status(), QString("Record: 1"));
        QCOMPARE(lst->currentRow(), 0);
        QTest::keyClick(lst, Qt::Key_Down);
        QCOMPARE(status(), QString("Record: 2"));
        QCOMPARE(lst->currentRow(), 1);
    }

    void pressKeyTellsWhetherTheActionCompletedAndEditFocusesTheFirstField()
    {
        ScriptedPrompts prompts;
        QApplication::setActiveWindow(area);
        QVERIFY(QTest::qWaitForWindowActive(area));
        // Clicks the real toolbar button instead of calling pressKey(), so the focus is tested as
        // a user's click leaves it.
        QTest::mouseClick(w->toolBar()->widgetForAction(w->toolKey("Edit")), Qt::LeftButton);
        QCOMPARE(w->mode(), RecordWindow::Mode::Editing);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box(0)));
        QTest::keyClicks(QApplication::focusWidget(), "X");
        // Typing lands after the existing text, which also shows that the box became writable.
        QCOMPARE(box(0)->text(), QString("SE-ABCX"));
        QVERIFY(w->pressKey("Cancel"));

        QVERIFY(w->pressKey("AddNew"));
        prompts.expectBox("Registration is missing").title("Aircraft");
        QVERIFY(!w->pressKey("Update"));                 // refused by the window's check
        QVERIFY(!w->pressKey("Delete"));                 // disabled in entry
        // An unknown key name is answered with false, just like a disabled key.
        QVERIFY(!w->pressKey("NoSuchKey"));
        box(0)->setText("SE-ABC");                       // a duplicate key: the guard's box
        box(1)->setText("C172");
        box(2)->setText("White");
        // With containing() the number only has to occur somewhere in the box's text.
        prompts.expectBox("-2147467259").containing();
        QVERIFY(!w->pressKey("Update"));
        box(0)->setText("SE-XYZ");
        // Works after the failed attempt only because save() cancelled the pending row before
        // passing the error on.
        QVERIFY(w->pressKey("Update"));
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
    }

    void refusedSaveShowsTheGuardBoxAndStaysInEntry()
    {
        ScriptedPrompts prompts;
        w->pressKey("AddNew");
        box(0)->setText("SE-ABC");                      // already there
        box(1)->setText("C172");
        box(2)->setText("White");
        // The title names the window and the toolbar handler in which the error was caught.
        prompts.expectBox("-2147467259").containing().title("frmTestAircraft/tbrAircraft_ButtonClick");
        w->pressKey("Update");
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        // The trace must be empty again after a caught error, or later errors would carry
        // leftovers from this one.
        QCOMPARE(gstrCallTrace, QString());
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
    }

    void singleRecordWindowWithoutNavigation()
    {
        frmTestCompetition* c = frmTestCompetition::open();
        // The keys are absent altogether, not merely disabled.
        QVERIFY(!c->toolKey("AddNew") && !c->toolKey("Delete"));
        QVERIFY(!c->statusLabel());
        QVERIFY(!c->findChild<QToolButton*>("cmdNext"));
        QCOMPARE(c->txtName->text(), QString("Cup"));
        QVERIFY(!c->toolKey("Default")->isEnabled());
        c->allowDefault = true;
        c->updateStatus();
        c->pressKey("Default");
        QCOMPARE(c->defaults, 1);
        // Esc while browsing closes the aircraft window, but here escCloses is off.
        QTest::keyClick(c->txtName, Qt::Key_Escape);
        QVERIFY(frmTestCompetition::loaded());
        c->pressKey("Edit");
        // allowDefault is still true; it is the entry mode that disables the key now.
        QVERIFY(!c->toolKey("Default")->isEnabled());
        c->txtName->setText("Open 2026");
        c->pressKey("Update");
        QCOMPARE(c->stored, QString("Open 2026"));
        QVERIFY(c->txtName->isReadOnly());
        c->unloadForm();
        QCOMPARE(int(gbytFormOpen[11]), 0);
    }

    // A box the window disables while browsing is enabled before the frame
    // gives it the focus: after a click on Edit the typing lands in it.
    void editFocusesABoxTheWindowDisabledWhileBrowsing()
    {
        // Must be on before open(), since the window copies it while being constructed, and is
        // turned off right after so that later windows are not affected.
        frmTestCompetition::disablingWindows = true;
        frmTestCompetition* c = frmTestCompetition::open();
        frmTestCompetition::disablingWindows = false;
        QApplication::setActiveWindow(area);
        QVERIFY(QTest::qWaitForWindowActive(area));
        QVERIFY(!c->txtName->isEnabled());
        QTest::mouseClick(c->toolBar()->widgetForAction(c->toolKey("Edit")), Qt::LeftButton);
        QVERIFY(c->txtName->isEnabled());
        // A disabled widget cannot take the focus, so this holds only if SetFields(true) ran
        // before the frame set it.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c->txtName));
        // Moves the cursor behind "Cup", so the typed text is appended and the stored value
        // becomes "Cup Open".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), " Open");
        QTest::mouseClick(c->toolBar()->widgetForAction(c->toolKey("Update")), Qt::LeftButton);
        QCOMPARE(c->stored, QString("Cup Open"));
        QVERIFY(!c->txtName->isEnabled());
    }

    void reloadFromOutsideDuringEntry()
    {
        w->pressKey("Edit");
        fx->addAircraft("SE-AAA");
        w->reload();                                      // drops the entry
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        // SE-ABC was being edited; the reload goes to the first row, and the new SE-AAA sorts
        // before it.
        QCOMPARE(box(0)->text(), QString("SE-AAA"));
        QCOMPARE(status(), QString("Record: 1"));
        QCOMPARE(w->rst.RecordCount(), 4);
    }

    void deferredReloadWaitsForTheEntryToEnd()
    {
        w->unloadForm();
        // Lets the closed window really be deleted, so that instance() below makes a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = frmTestAircraft::instance();
        // Set between creating and showing the window, so the policy is in place before any entry
        // starts.
        w->setDeferReload(true);
        w->showForm();
        w->pressKey("Edit");
        box(1)->setText("C182");
        fx->addAircraft("SE-AAA");
        w->reload();                                      // waits
        QCOMPARE(w->mode(), RecordWindow::Mode::Editing);
        // The typed value is still there, so the reload did not touch the boxes.
        QCOMPARE(box(1)->text(), QString("C182"));
        w->pressKey("Update");                            // the entry ends, then the reload runs
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(w->rst.RecordCount(), 4);
        // save() alone would have gone back to the edited SE-ABC; standing on the first row shows
        // that the postponed reload ran after it.
        QCOMPARE(box(0)->text(), QString("SE-AAA"));
    }
};

// Supplies main() with the application object that widgets need, and runs the private slots in the
// order they are declared.
QTEST_MAIN(TestRecordWindow)
#include "test_record_window.moc"
