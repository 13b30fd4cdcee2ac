#pragma once
// RecordWindow: the frame of the data-entry windows. It owns the toolbar with
// the keys AddNew, Edit, Update, Cancel, Delete, Print, Help and Close (plus
// the keys a window adds), the browse/entry mode (SetButtons, SetFields), the
// navigation bar First, Previous, status, Next, Last, the browse keys and the
// "Record: n" / "No Records" status. A window declares only what differs:
//
//   class frmAircraft : public Form<frmAircraft, RecordWindow> {
//   public:
//       frmAircraft() : Form("frmAircraft", 1) {
//           policy.addText = "Add Aircraft";
//           setupFrame("tbrAircraft");             // toolbar name; fields go in content()
//           auto* form = new QFormLayout(content());
//           form->addRow("Registration", txtReg = new QLineEdit);
//           addField(txtReg);                       // locked while browsing
//       }
//   protected:
//       int rowCount() const override { return rst.RecordCount(); }
//       int currentRow() const override { return rst.AbsolutePosition() - 1; }
//       void moveTo(int row) override { rst.setAbsolutePosition(row + 1); }
//       void showCurrent() override { ... fill the boxes ... }
//       void Get_Data() override { rst.open(...); }
//       bool beginAdd() override { ... clear the boxes ...; return true; }
//       bool save() override { ... validate with MsgBox, store ...; return true; }
//       void cancelEntry() override { ... back to the row the window chooses ... }
//       void removeCurrent() override { ... }
//   };
//
// Every toolbar key runs through the error guard under "<toolbar>_ButtonClick"
// with the key as the log's extra text, in the window's policy.errors style.
// Keys while browsing (and in entry too with policy.keysInEntry): Esc closes
// (policy.escCloses), Home/End first/last, Up/Down previous/next (PgUp/PgDn
// too with policy.pageKeys), Ctrl+Up/Ctrl+Down first/last; Ctrl means exactly
// Ctrl, so Ctrl+Shift+Up acts as a plain Up. Previous at the first row and
// Next at the last beep and stay (atEnd() changes that). The window sees a
// key before its controls; after moving it lets the key through, so a combo,
// list or grid with the focus gets it too (only the Esc that closes the
// window ends there).
//
// The frame guards these procedure names itself; a window's override of the
// step must not guard again under the same name (its own steps may guard
// under their own names):
//   "<toolbar>_ButtonClick"  every toolbar key (beginAdd, beginEdit, save,
//                            cancelEntry, removeCurrent, printRecords, extraKey)
//   "Get_Data"               reload(): Get_Data, moveTo, showCurrent, clearFields
//   "cmdFirst_Click", "cmdPrevious_Click", "cmdNext_Click", "cmdLast_Click"
// in policy.errors, or the style policy.procedureErrors gives that name.
//
// pressKey("Update") tells whether the key's action completed: false when
// the key is missing or disabled, its step refused (save() false) or failed.
// Once AddNew or Edit has unlocked the fields, the frame puts the focus in
// focusField() (the first field unless the window says otherwise), so typing
// lands there; a window whose beginAdd/beginEdit already put it into one of
// its entry fields keeps it there.

#include "ui/ErrorGuard.h"
#include "ui/FormRegistry.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class QAction;
class QVariant;
class QLabel;
class QToolBar;
class QToolButton;
class QWidget;

namespace orvane {

class Recordset;

class RecordWindow : public MdiForm {
    Q_OBJECT
public:
    enum class Mode { Browse, Adding, Editing };

    struct Policy {
        bool escCloses = true;
        bool pageKeys = false;       // PgUp/PgDn move like Up/Down
        bool keysInEntry = false;    // navigation keys work while adding/editing too
        bool navigation = true;      // the navigation bar and its keys exist
        bool deferReload = false;    // a reload from outside during an entry waits for its end
        QString addText = QStringLiteral("Add record");
        QString editText = QStringLiteral("Edit record");
        QString noRecordsText = QStringLiteral("No Records");
        QString recordText = QStringLiteral("Record: ");
        ErrorStyle errors = ErrorStyle::standard();
        // Styles of single procedures the frame guards ("Get_Data", ...),
        // where they differ from errors.
        QHash<QString, ErrorStyle> procedureErrors;
        int helpContext = 0;
    };

    RecordWindow(const QString& name, int slot = NoSlot);

    Mode mode() const { return m_mode; }
    // SetButtons(B): B true is browse (navigation, AddNew, Edit, Delete,
    // Print, Close enabled by their conditions); Update and Cancel the opposite.
    virtual void SetButtons(bool browse);
    // SetFields(B): B true unlocks the entry fields.
    virtual void SetFields(bool editable);
    // SetButtons(m == Browse) + SetFields(m != Browse) + the status.
    void setMode(Mode m);

    // The toolbar key's action (nullptr when there is none), and pressing it:
    // true when the key's action completed.
    QAction* toolKey(const QString& key) const;
    bool pressKey(const QString& key);
    // Navigation as the buttons do it.
    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();
    QLabel* statusLabel() const { return m_status; }
    QToolBar* toolBar() const { return m_toolbar; }
    // The area the window's own controls go in.
    QWidget* content() const { return m_content; }

    // Reloads (Get_Data) and shows the first row; during an entry either
    // drops the entry or waits until it ends (policy.deferReload).
    void reload();
    // Writes the status label from the mode and position.
    void updateStatus();
    // After a save: reloads and shows the record whose keyField holds key in
    // the window's record set rs (the record just saved, where the reload's
    // order puts it). Returns its 0-based row; -1 when the reload lacks it,
    // and the first row is shown.
    int reloadShowing(Recordset& rs, const QString& keyField, const QVariant& key);

protected:
    // Builds the toolbar (named toolbarName), the content area and the
    // navigation bar; call once from the constructor after setting policy.
    void setupFrame(const QString& toolbarName);
    // A toolbar key of the window's own, placed before Help, and the
    // condition it is enabled under (in browse, in entry, and when).
    QAction* addToolKey(const QString& key, const QString& text, bool inBrowse, bool inEntry,
                        std::function<bool()> when = {});
    // The enabled-state condition of a key (e.g. Delete only while rows exist).
    void setKeyCondition(const QString& key, std::function<bool()> when);
    // Applies the keys' conditions again after something they read changed.
    void applyRules();
    // An entry field: locked while browsing, unlocked in entry.
    void addField(QWidget* field);
    // Locks one field as the frame does: a text box read-only, any other
    // control disabled.
    static void lockField(QWidget* field, bool locked);

    // ---- The record data (the only record-set access the frame uses)
    virtual int rowCount() const = 0;
    virtual int currentRow() const = 0;      // 0-based, -1 when none
    virtual void moveTo(int row) = 0;
    virtual void showCurrent() = 0;
    virtual void Get_Data() = 0;
    // Empties the boxes (navigation past an end where the window wants it; a new record).
    virtual void clearFields() {}

    // ---- What the keys do; each returns whether the mode changes.
    virtual bool beginAdd() { clearFields(); return true; }
    virtual bool beginEdit() { return rowCount() > 0; }
    // The control that gets the focus once AddNew or Edit has unlocked the
    // fields (the first field by default; nullptr leaves the focus alone).
    virtual QWidget* focusField() const;
    virtual bool save() { return true; }
    virtual void cancelEntry() { showCurrent(); }
    virtual void removeCurrent() {}
    virtual void printRecords() {}
    // A key the window added.
    virtual void extraKey(const QString& key) { Q_UNUSED(key); }
    // Previous at the first row / Next at the last: beeps.
    virtual void atEnd(bool forward);
    // The status text (a window that writes its own overrides it).
    virtual QString statusText() const;

    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Policy policy;

private:
    struct KeyRule {
        QString key;
        bool inBrowse = true;
        bool inEntry = false;
        std::function<bool()> when;
    };
    bool runKey(const QString& key);
    bool hasFocusInField() const;
    ErrorStyle styleOf(const QString& procedure) const;
    void navigate(const QString& procedure, const std::function<void()>& move);
    bool handleKey(int key, Qt::KeyboardModifiers mods);

    Mode m_mode = Mode::Browse;
    bool m_buttonsBrowse = true;
    QString m_toolbarName;
    QToolBar* m_toolbar = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_navBar = nullptr;
    QLabel* m_status = nullptr;
    QList<QWidget*> m_navButtons;
    QList<KeyRule> m_rules;
    QHash<QString, QAction*> m_keys;
    QList<QWidget*> m_fields;
    bool m_reloadPending = false;
    bool m_lastKeyDone = false;
    bool m_forwardingKey = false;
};

} // namespace orvane
