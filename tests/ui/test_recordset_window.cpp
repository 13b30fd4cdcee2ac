// The entry frame over one record set with a field table, driven as a user
// drives it: keys clicked on the toolbar, values typed into the focused box,
// a number box that holds no number refused with the box focused, a new row
// stored and shown, an empty number stored as Null, a row deleted.
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"
#include "ui/ListFill.h"
#include "ui/RecordsetWindow.h"

#include "database/Globals.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace orvane;

namespace {

// The record window under test. The constructor ties each control to a Competitor column,
// selectSql() names the rows, Get_Data() fills the aircraft list first, and validate() has a say
// before a row is stored.
class frmTestCompetitor : public Form<frmTestCompetitor, RecordsetWindow> {
public:
    frmTestCompetitor() : Form("frmTestCompetitor", 3)
    {
        setupFrame("tbrCompetitor");
        auto* form = new QFormLayout(content());
        for (const char* n : {"txtNr", "txtFirst", "txtSurname", "txtTas"}) {
            auto* e = new QLineEdit;
            e->setObjectName(n);
            form->addRow(n, e);
            // The order of the names sets the index: 0 number, 1 first name, 2 surname, 3 TAS. The
            // bindField() calls and the tests rely on it.
            txt << e;
        }
        cboAircraft = new QComboBox;
        cboAircraft->setObjectName("cboAircraft");
        form->addRow("Aircraft", cboAircraft);
        chkInComp = new QCheckBox("In competition");
        chkInComp->setObjectName("chkInComp");
        form->addRow(chkInComp);
        bindField(txt[0], "CompNr");
        bindField(txt[1], "FirstName");
        bindField(txt[2], "Surname");
        bindField(txt[3], "TAS", "0");
        bindField(cboAircraft, "AircraftReg");
        bindField(chkInComp, "InComp");
    }
    QList<QLineEdit*> txt;
    QComboBox* cboAircraft;
    QCheckBox* chkInComp;

protected:
    QString selectSql() const override { return "SELECT * FROM Competitor ORDER BY CompNr"; }
    void Get_Data() override
    {
        // The list is filled before the base class fetches its data, so a row's registration can
        // be found among the entries.
        Recordset planes(gcnnDatabase, "SELECT AircraftReg FROM Aircraft ORDER BY AircraftReg");
        fillCombo(cboAircraft, planes, "AircraftReg", "AircraftReg");
        RecordsetWindow::Get_Data();
    }
    bool validate() override
    {
        if (txt[2]->text().isEmpty()) {
            MsgBox("Surname is missing", vbExclamation, "Competitor");
            return false;
        }
        return true;
    }
};

} // namespace

// Qt Test calls init() and cleanup() around each test slot, so every test starts with the same two
// competitors and a freshly opened window.
class TestRecordsetWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<testsupport::CompetitionFixture> fx;
    QMdiArea* area = nullptr;
    frmTestCompetitor* w = nullptr;

    // Sends a real mouse click to the button the toolbar made for the action, instead of
    // triggering the action directly.
    void click(const char* key)
    {
        QTest::mouseClick(w->toolBar()->widgetForAction(w->toolKey(key)), Qt::LeftButton);
    }
    // Types into the control with the focus, then Tab to the next.
    void type(const QString& text)
    {
        // The focus widget is null while no window is active, which is why init() waits for
        // activation.
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QString status() const { return w->statusLabel()->text(); }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(1000, 800));
        area = scope->area();
        // The rows must be stored before open(), since the window reads them as it loads. Ordered
        // by CompNr, 3 is record 1 and 7 is record 2.
        fx = std::make_unique<testsupport::CompetitionFixture>();
        fx->addCompetitor(3, "Anna", "Berg", "SWE", "SE-ABC", 95);
        fx->addCompetitor(7, "Olle", "Aho", "FIN", "SE-DEF", 100);
        w = frmTestCompetitor::open();
        QApplication::setActiveWindow(area);
        QVERIFY(QTest::qWaitForWindowActive(area));
    }
    void cleanup()
    {
        // Reverse of the order in init(): the window side goes before the data it reads.
        scope.reset();
        fx.reset();
    }

    void showsTheRowThroughTheFieldTable()
    {
        QCOMPARE(status(), QString("Record: 1"));
        QCOMPARE(w->txt[1]->text(), QString("Anna"));
        QCOMPARE(w->txt[3]->text(), QString("95"));
        QCOMPARE(w->cboAircraft->currentText(), QString("SE-ABC"));
        // A combo box has no read-only state as a line edit has, so outside editing it is disabled
        // instead.
        QVERIFY(w->txt[0]->isReadOnly() && !w->cboAircraft->isEnabled());
        // The Down key, pressed inside a text box, moves from competitor 3 to competitor 7.
        QTest::keyClick(w->txt[1], Qt::Key_Down);
        QCOMPARE(w->txt[2]->text(), QString("Aho"));
        QCOMPARE(w->cboAircraft->currentText(), QString("SE-DEF"));
    }

    void addTypedRowIsStoredAndShown()
    {
        ScriptedPrompts prompts;
        click("AddNew");
        QCOMPARE(w->txt[1]->text(), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txt[0]));
        // Each type() ends with Tab, so "12" lands in the number, "Eva" in the first name, and the
        // focus stops at the surname, still empty.
        type("12");
        type("Eva");
        prompts.expectBox("Surname is missing").title("Competitor");
        click("Update");                                  // the window's check refuses
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        w->txt[2]->setFocus();
        type("Lind");
        type("8x");                                       // no number in a number field
        w->cboAircraft->setCurrentIndex(w->cboAircraft->findText("SE-DEF"));
        w->chkInComp->setFocus();
        QTest::keyClick(w->chkInComp, Qt::Key_Space);
        // The box is scripted before the click because it comes up while the click is still being
        // handled.
        prompts.expectBox("13  Type mismatch").title("frmTestCompetitor/tbrCompetitor_ButtonClick");
        click("Update");
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txt[3]));
        // End and Backspace take the "x" off "8x", leaving the 8 that is stored below.
        QTest::keyClick(w->txt[3], Qt::Key_End);
        QTest::keyClick(w->txt[3], Qt::Key_Backspace);
        click("Update");
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(w->rst.text("Surname"), QString("Lind"));
        // Of 3, 7 and 12 the new number is the highest, so its row stands third.
        QCOMPARE(status(), QString("Record: 3"));
        // A second record set reads the row from the database, independent of what the window
        // holds.
        Recordset stored(gcnnDatabase, "SELECT * FROM Competitor WHERE CompNr = 12");
        QCOMPARE(stored.text("FirstName"), QString("Eva"));
        QCOMPARE(stored.value("TAS").toInt(), 8);
        QCOMPARE(stored.text("AircraftReg"), QString("SE-DEF"));
        QVERIFY(isTrue(stored.value("InComp")));
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
    }

    void editEmptiesANumberAndDeleteShowsTheNextRow()
    {
        click("Edit");
        w->txt[3]->setFocus();
        w->txt[3]->selectAll();
        QTest::keyClick(w->txt[3], Qt::Key_Delete);
        click("Update");
        // An emptied number must come back as Null; a stored 0 would fail here.
        QVERIFY(Recordset(gcnnDatabase, "SELECT TAS FROM Competitor WHERE CompNr = 3").value("TAS").isNull());
        QCOMPARE(w->txt[3]->text(), QString());

        click("Delete");
        // With competitor 3 gone, only 7 is left, and the window moves on to it.
        QCOMPARE(w->rst.RecordCount(), 1);
        QCOMPARE(w->txt[2]->text(), QString("Aho"));
        click("Delete");
        // Deleting the last row leaves an empty record set: the status says so and the boxes are
        // cleared.
        QCOMPARE(status(), QString("No Records"));
        QCOMPARE(w->txt[1]->text(), QString());
    }
};

QTEST_MAIN(TestRecordsetWindow)
#include "test_recordset_window.moc"
