/*
 * Browses the aircraft register one record at a time and takes adds, edits, deletions and the
 * printed list. One record set in registration order feeds the three boxes and the list below
 * them, so a list row and a record position differ only by one. Adding or editing starts in
 * beginAdd or beginEdit and ends in save or cancelEntry, with the keys and modes run by the base
 * window. Calls that can fail on the database run inside guard, and a stored change is passed on
 * to the navigation test window.
 */
#include "competitors/frmAircraft.h"

#include "competitors/AircraftRegister.h"
#include "competitors/NavTestLink.h"
#include "database/Globals.h"
#include "ui/ReportPreview.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvane {

frmAircraft::frmAircraft() : Form(QStringLiteral("frmAircraft"), 1)
{
    setCaption(QStringLiteral("Aircraft Details"));
    policy.addText = QStringLiteral("Add Aircraft");
    setupFrame(QStringLiteral("tbrAircraft"));
    const std::pair<const char*, const char*> tips[] = {
        {"AddNew", "Add Aircraft..."},   {"Edit", "Edit Aircraft Information..."}, {"Update", "Update Database..."},
        {"Cancel", "Cancel Changes..."}, {"Delete", "Delete Aircraft..."},         {"Print", "Print..."},
        {"Close", "Close form ..."}};
    for (const auto& [key, tip] : tips)
        toolKey(QLatin1String(key))->setToolTip(QLatin1String(tip));
    toolKey(QStringLiteral("Help"))->setVisible(false);
    // A cancelled add on an empty register enables Edit again, which then
    // starts a new aircraft.
    setKeyCondition(QStringLiteral("Edit"), [this] { return rowCount() > 0 || m_editOnEmpty; });

    auto* form = new QFormLayout;
    const char* labels[] = {"Aircraft reg:", "Aircraft type:", "Aircraft color:"};
    const char* columns[] = {"AircraftReg", "AircraftType", "AircraftColor"};
    // The labels, columns and boxes go by the same index: 0 registration, 1 type, 2 colour. The
    // other methods address the boxes by these numbers, so the order must not change in one place
    // alone.
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = i == 0 ? new UpperCaseLineEdit(content()) : new QLineEdit(content());
        box->setObjectName(QStringLiteral("txtAircraft%1").arg(i));
        txtAircraft[std::size_t(i)] = box;
        limitToColumn(box, QStringLiteral("Aircraft"), QLatin1String(columns[i]));
        addField(box);
        form->addRow(QLatin1String(labels[i]), box);
    }
    lstAircraft = new QListWidget(content());
    lstAircraft->setObjectName(QStringLiteral("lstAircraft"));
    showColumnsWhole(lstAircraft);
    connect(lstAircraft, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstAircraft_Click(lstAircraft->row(item)); });
    auto* box = new QVBoxLayout(content());
    box->addLayout(form);
    box->addWidget(lstAircraft, 1);
    // Every key stays in sight, whatever the fonts make of the given width.
    toolBar()->setMinimumWidth(toolBar()->sizeHint().width());
    setFixedSizeTwips(3885, 5500);
    moveTwips(11000, 1700);
}

void frmAircraft::Form_Load()
{
    // The position kept by an add is forgotten before the base window loads, so a cancel cannot
    // return to a row remembered from an earlier opening.
    mvarBookmark = 0;
    RecordWindow::Form_Load();
}

void frmAircraft::Get_Data()
{
    m_editOnEmpty = false;
    rstAircraft.open(gcnnDatabase, QStringLiteral("SELECT * FROM \"Aircraft\" ORDER BY \"AircraftReg\""));
    lstAircraft_Fill();
}

void frmAircraft::lstAircraft_Fill()
{
    // An empty register leaves the list's old rows standing, so removeCurrent clears the list
    // itself after the last aircraft is deleted.
    if (rstAircraft.RecordCount() == 0)
        return;
    const QSignalBlocker block(lstAircraft);
    lstAircraft->clear();
    for (rstAircraft.MoveFirst(); !rstAircraft.isEOF(); rstAircraft.MoveNext())
        lstAircraft->addItem(aircraftListText(rstAircraft.text(QStringLiteral("AircraftReg")),
                                              rstAircraft.text(QStringLiteral("AircraftType"))));
    // The loop ends past the last record; going back to the first gives the window a current
    // aircraft again.
    rstAircraft.MoveFirst();
}

void frmAircraft::showCurrent()
{
    if (!rstAircraft.hasCurrent()) {
        clearFields();
        return;
    }
    const char* fields[] = {"AircraftReg", "AircraftType", "AircraftColor"};
    for (int i = 0; i < 3; ++i)
        showStoredText(txtAircraft[std::size_t(i)], rstAircraft.text(QLatin1String(fields[i])));
    // The list was filled in record order, so the record's zero-based row is also its list row.
    // The list's signals are held back while the selection is set from code.
    const QSignalBlocker block(lstAircraft);
    lstAircraft->setCurrentRow(currentRow());
}

void frmAircraft::clearFields()
{
    for (QLineEdit* box : txtAircraft)
        box->clear();
}

void frmAircraft::SetFields(bool editable)
{
    // The base goes first, so that the rule for the registration box has the last word.
    RecordWindow::SetFields(editable);
    // The key of a stored aircraft is not edited.
    txtAircraft[0]->setEnabled(!editable || mode() != Mode::Editing);
}

void frmAircraft::lstAircraft_Click(int row)
{
    // The click has already moved the list's selection when this runs. During an add or edit it is
    // put back on the current record, so the list never points at an aircraft other than the one
    // the window stands on.
    if (mode() != Mode::Browse) {
        const QSignalBlocker block(lstAircraft);
        lstAircraft->setCurrentRow(currentRow());
        return;
    }
    if (row < 0 || row >= rowCount())
        return;
    moveTo(row);
    showCurrent();
    updateStatus();
}

bool frmAircraft::beginAdd()
{
    return guard(this, QStringLiteral("AircraftAdd"), [&] {
        if (rowCount() > 0) {
            // The bookmark counts from 1 because 0 means no add yet. With the third aircraft shown
            // (row 2) it becomes 3, and cancelEntry turns it back into row 2.
            mvarBookmark = currentRow() + 1;
            moveTo(rowCount() - 1);
        } else {
            mvarBookmark = 1;
        }
        clearFields();
        txtAircraft[0]->setFocus();
    });
}

bool frmAircraft::beginEdit()
{
    if (rowCount() == 0) {
        // On an empty register Edit starts an add instead. The mode is set here and false is
        // returned, so the caller does not go on to Editing.
        if (beginAdd())
            setMode(Mode::Adding);
        return false;
    }
    txtAircraft[1]->setFocus();
    return true;
}

bool frmAircraft::save()
{
    const bool editing = mode() == Mode::Editing;
    if (txtAircraft[0]->text().isEmpty()) {
        txtAircraft[0]->setFocus();
        MsgBox(QStringLiteral("Aircraft registration is missing!"), vbExclamation);
        return false;
    }
    // The aircraft just saved is shown where its registration puts it.
    const QString registration = editing ? rstAircraft.text(QStringLiteral("AircraftReg")) : txtAircraft[0]->text();
    const bool saved = guard(this, QStringLiteral("AircraftUpdate"), [&] {
        saveAircraft(gcnnDatabase, txtAircraft[0]->text(), txtAircraft[1]->text(), txtAircraft[2]->text(),
                     editing ? std::optional(registration) : std::nullopt);
    });
    if (saved) {
        // Runs only after a successful save, since the reload replaces what is shown; after a
        // failure the typed text stays in the boxes.
        reloadShowing(rstAircraft, QStringLiteral("AircraftReg"), registration);
        tellNavTestCompetitorsChanged();
    }
    return saved;
}

void frmAircraft::cancelEntry()
{
    m_editOnEmpty = rowCount() == 0;
    // The bookmark is held to the number of rows, so a bookmark of 5 with 4 rows gives row 3, the
    // last one.
    if (rowCount() > 0)
        moveTo(mvarBookmark > 0 ? std::min(mvarBookmark, rowCount()) - 1 : 0);
    showCurrent();
}

void frmAircraft::removeCurrent()
{
    guard(this, QStringLiteral("AircraftDelete"), [&] {
        // The use by competitors is checked before the delete, so a refusal leaves both the
        // register and the window as they were.
        if (aircraftInUse(gcnnDatabase, txtAircraft[0]->text())) {
            MsgBox(QStringLiteral("Aircraft can not be deleted becaus of related records in table Competitors!"),
                   vbExclamation);
            return;
        }
        if (!rstAircraft.hasCurrent())
            return;
        deleteAircraft(gcnnDatabase, rstAircraft.text(QStringLiteral("AircraftReg")));
        reload();
        if (rowCount() == 0)
            lstAircraft->clear();
    });
}

void frmAircraft::printRecords()
{
    guard(this, QStringLiteral("Report_View"), [&] {
        // Without a competition row the record set refuses the read.
        Recordset competition(gcnnDatabase, QStringLiteral("SELECT \"CompName\" FROM \"Competition\""));
        showReport(rptAircraft(aircraftReportRows(gcnnDatabase), competition.text(QStringLiteral("CompName")),
                               gstrAppVersion));
    });
}

} // namespace orvane
