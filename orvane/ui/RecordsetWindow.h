#pragma once
// RecordsetWindow: the entry frame (ui/RecordWindow.h) over one Recordset,
// with the record access every entry window repeats and a field table that
// shows a record, clears the fields and saves, so each field name is written
// once:
//
//   class frmAircraft : public Form<frmAircraft, RecordsetWindow> {
//   public:
//       frmAircraft() : Form("frmAircraft", 1) {
//           setupFrame("tbrAircraft");
//           ... build txtAircraft[0..2], chkAircraft ...
//           bindField(txtAircraft[0], "AircraftReg");        // a text box: locked while browsing
//           bindField(txtAircraft[1], "AircraftType");
//           bindField(txtAircraft[2], "TAS", "0");           // shown in a display format
//           bindField(chkAircraft, "Rental");               // check box: a Boolean field
//       }
//   protected:
//       QString selectSql() const override { return "SELECT * FROM Aircraft ORDER BY AircraftReg"; }
//       bool validate() override { ... MsgBox, setFocus; return false when refused ...; return true; }
//   };
//
// What the frame does with the table: showCurrent() puts the current row's
// fields into the controls (a line edit or text edit its text, a check box
// its Boolean, a combo box the item whose data, or else text, equals the
// value, a MaskEdit its typed characters), clearFields() empties them, and
// save() runs validate(), then in one transaction starts a new row
// (AddNew) or changes the current one, writes every control to its field
// (writeRecord) and stores it; the saved row stays current. A text box
// bound to a number field must hold a number (Error 13 otherwise, the box
// focused); an empty one stores Null. Delete removes the current row after
// confirmDelete() and shows the row that took its place.
//
// A window with quirks overrides a step and calls the frame's for the rest:
// showRecord() (after the table was shown), writeRecord() (after the table
// was written), validate(), confirmDelete(), or Get_Data() itself.

#include "database/Recordset.h"
#include "ui/RecordWindow.h"

#include <QList>
#include <QString>
#include <QVariant>

class QWidget;

namespace orvane {

class RecordsetWindow : public RecordWindow {
    Q_OBJECT
public:
    using RecordWindow::RecordWindow;

    struct FieldBinding {
        QWidget* widget = nullptr;
        QString field;
        QString format;   // display format of the field's value ("" as stored)
    };
    const QList<FieldBinding>& fieldTable() const { return m_bindings; }

    // The window's record set (open while the window is loaded).
    Recordset rst;

    // The text a control shows for a value in a display format, and the
    // value a control holds for a field (Error 13 for a text that is no
    // number in a number field).
    static void showValue(QWidget* widget, const QVariant& value, const QString& format = QString());
    static QVariant controlValue(QWidget* widget, const Field& field);

protected:
    // Binds a control to a field and makes it an entry field (addField).
    void bindField(QWidget* widget, const QString& field, const QString& format = QString());

    // The query Get_Data opens on the program's connection.
    virtual QString selectSql() const { return QString(); }
    virtual QVariantList selectParams() const { return {}; }

    int rowCount() const override { return rst.RecordCount(); }
    int currentRow() const override;
    void moveTo(int row) override;
    void Get_Data() override;
    void showCurrent() override;
    void clearFields() override;
    bool save() override;
    void removeCurrent() override;

    // Steps a window may add to.
    virtual void showRecord() {}
    virtual void writeRecord(RowSet& rs);
    virtual bool validate() { return true; }
    virtual bool confirmDelete() { return true; }

private:
    QList<FieldBinding> m_bindings;
};

} // namespace orvane
