/*
 * Builds and runs the common frame of a window that shows one record at a time: a toolbar of keys,
 * a content area and an optional bar for moving between records. The window is in Browse, Adding
 * or Editing mode, and setMode brings keys, fields and status line in line with it. Toolbar keys
 * go through runKey, which calls the window's own step, such as beginAdd or save, and changes the
 * mode when the step succeeds. Moves go through navigate and data is read in reload, each inside
 * guard with the error style for its procedure. An application-wide event filter adds the keyboard
 * moves.
 */
#include "ui/RecordWindow.h"

#include "database/Prompts.h"
#include "database/Recordset.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane {

namespace {

QToolButton* navButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(false);
    return b;
}

} // namespace

RecordWindow::RecordWindow(const QString& name, int slot) : MdiForm(name, slot) {}

// Reads policy.navigation, so the policy has to be set before this call. A second call would build
// another toolbar and append the rules again.
void RecordWindow::setupFrame(const QString& toolbarName)
{
    m_toolbarName = toolbarName;
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(toolbarName);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The two flags say in which mode a key can be enabled. Close is for browsing alone, so from
    // the toolbar an entry has to end with Update or Cancel first.
    const struct {
        const char* key;
        const char* text;
        bool browse, entry;
    } keys[] = {
        {"AddNew", "New", true, false}, {"Edit", "Edit", true, false},     {"Update", "Update", false, true},
        {"Cancel", "Cancel", false, true}, {"Delete", "Delete", true, false}, {"Print", "Print", true, false},
        {"Help", "Help", true, true},    {"Close", "Close", true, false},
    };
    for (const auto& k : keys) {
        const QString key = QLatin1String(k.key);
        if (!policy.navigation && (key == QLatin1String("AddNew") || key == QLatin1String("Delete")))
            continue;
        QAction* a = m_toolbar->addAction(tr(k.text));
        a->setObjectName(key);
        // The key is captured by value because the loop's variable is gone by the time the action
        // fires.
        connect(a, &QAction::triggered, this, [this, key] { runKey(key); });
        m_keys.insert(key, a);
        m_rules.append({key, k.browse, k.entry, {}});
    }
    // Setting a condition applies the rules at once, so rowCount() may be called from here on,
    // before data has been loaded.
    setKeyCondition(QStringLiteral("Edit"), [this] { return rowCount() > 0; });
    setKeyCondition(QStringLiteral("Delete"), [this] { return rowCount() > 0; });

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_toolbar);
    box->addWidget(m_content, 1);

    if (policy.navigation) {
        m_navBar = new QWidget(this);
        m_navBar->setObjectName(QStringLiteral("navBar"));
        auto* row = new QHBoxLayout(m_navBar);
        row->setContentsMargins(6, 2, 6, 6);
        auto* first = navButton(m_navBar, QStringLiteral("cmdFirst"), QStringLiteral("|<"));
        auto* prev = navButton(m_navBar, QStringLiteral("cmdPrevious"), QStringLiteral("<"));
        auto* next = navButton(m_navBar, QStringLiteral("cmdNext"), QStringLiteral(">"));
        auto* last = navButton(m_navBar, QStringLiteral("cmdLast"), QStringLiteral(">|"));
        m_status = new QLabel(m_navBar);
        m_status->setObjectName(QStringLiteral("lblStatus"));
        m_status->setAlignment(Qt::AlignCenter);
        m_status->setFrameShape(QFrame::Panel);
        m_status->setFrameShadow(QFrame::Sunken);
        row->addWidget(first);
        row->addWidget(prev);
        row->addWidget(m_status, 1);
        row->addWidget(next);
        row->addWidget(last);
        connect(first, &QToolButton::clicked, this, [this] { MoveFirst(); });
        connect(prev, &QToolButton::clicked, this, [this] { MovePrevious(); });
        connect(next, &QToolButton::clicked, this, [this] { MoveNext(); });
        connect(last, &QToolButton::clicked, this, [this] { MoveLast(); });
        m_navButtons = {first, prev, next, last};
        box->addWidget(m_navBar);
    }
    // The filter sits on the application, so it sees a key press before the control that has the
    // focus does.
    qApp->installEventFilter(this);
}

// Needs the toolbar from setupFrame. The new key goes before Help, and runKey passes its name to
// extraKey because it matches none of the built-in ones. The condition may be asked during this
// call.
QAction* RecordWindow::addToolKey(const QString& key, const QString& text, bool inBrowse, bool inEntry,
                                  std::function<bool()> when)
{
    QAction* a = new QAction(text, m_toolbar);
    a->setObjectName(key);
    QAction* help = m_keys.value(QStringLiteral("Help"));
    m_toolbar->insertAction(help, a);
    connect(a, &QAction::triggered, this, [this, key] { runKey(key); });
    m_keys.insert(key, a);
    m_rules.append({key, inBrowse, inEntry, std::move(when)});
    applyRules();
    return a;
}

// Replaces the earlier condition instead of adding to it: a window that sets its own for "Edit"
// has to test for an empty record set itself. A name without a rule changes nothing.
void RecordWindow::setKeyCondition(const QString& key, std::function<bool()> when)
{
    for (KeyRule& r : m_rules)
        if (r.key == key)
            r.when = std::move(when);
    applyRules();
}

void RecordWindow::addField(QWidget* field)
{
    m_fields.append(field);
    // Only this field: a window's own SetFields may ask or show more than
    // the frame can while the window is still being built.
    lockField(field, m_mode == Mode::Browse);
}

// Text boxes become read-only and stay enabled, so their text can still be selected and copied.
// Other controls have no common read-only state and are disabled.
void RecordWindow::lockField(QWidget* field, bool locked)
{
    if (auto* e = qobject_cast<QLineEdit*>(field))
        e->setReadOnly(locked);
    else if (auto* t = qobject_cast<QTextEdit*>(field))
        t->setReadOnly(locked);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(field))
        p->setReadOnly(locked);
    else
        field->setEnabled(!locked);
}

QAction* RecordWindow::toolKey(const QString& key) const { return m_keys.value(key); }

bool RecordWindow::pressKey(const QString& key)
{
    QAction* a = toolKey(key);
    if (!a || !a->isEnabled())
        return false;
    // trigger() returns nothing, so the result comes back through this member, which runKey sets
    // before trigger() returns. It is cleared first so that an older result cannot be taken for
    // this one.
    m_lastKeyDone = false;
    a->trigger();
    return m_lastKeyDone;
}

QWidget* RecordWindow::focusField() const
{
    return m_fields.isEmpty() ? nullptr : m_fields.first();
}

bool RecordWindow::hasFocusInField() const
{
    const QWidget* f = QApplication::focusWidget();
    if (!f)
        return false;
    for (const QWidget* field : m_fields)
        if (field == f || field->isAncestorOf(f))
            return true;
    return false;
}

ErrorStyle RecordWindow::styleOf(const QString& procedure) const
{
    // A procedure without an entry of its own gets the policy's general style.
    return policy.procedureErrors.value(procedure, policy.errors);
}

void RecordWindow::applyRules()
{
    // The keys follow the last SetButtons call and not m_mode directly. A condition is asked just
    // when the mode allows the key: while browsing with no rows, Edit is off through its
    // condition, but Update is off without one being asked.
    const bool browse = m_buttonsBrowse;
    for (const KeyRule& r : m_rules) {
        QAction* a = m_keys.value(r.key);
        if (!a)
            continue;
        const bool inMode = browse ? r.inBrowse : r.inEntry;
        a->setEnabled(inMode && (!r.when || r.when()));
    }
}

void RecordWindow::SetButtons(bool browse)
{
    m_buttonsBrowse = browse;
    applyRules();
    for (QWidget* b : m_navButtons)
        b->setEnabled(browse);
}

void RecordWindow::SetFields(bool editable)
{
    for (QWidget* f : m_fields)
        lockField(f, !editable);
}

void RecordWindow::setMode(Mode m)
{
    // The mode is stored first because updateStatus reads it for the text.
    m_mode = m;
    SetButtons(m == Mode::Browse);
    SetFields(m != Mode::Browse);
    updateStatus();
    if (m == Mode::Browse && m_reloadPending) {
        // Cleared before the call, because reload ends in setMode(Browse) and would otherwise
        // start itself again without end.
        m_reloadPending = false;
        reload();
    }
}

QString RecordWindow::statusText() const
{
    switch (m_mode) {
    case Mode::Adding: return policy.addText;
    case Mode::Editing: return policy.editText;
    case Mode::Browse: break;
    }
    const int n = rowCount();
    const int row = currentRow();
    if (n <= 0)
        return policy.noRecordsText;
    // Rows count from 0 and the display from 1, so row 2 shows as 3. Without a current row the
    // number is 1.
    return policy.recordText + QString::number(row >= 0 ? row + 1 : 1);
}

void RecordWindow::updateStatus()
{
    if (m_status)
        m_status->setText(statusText());
    // Conditions such as rowCount() > 0 can change without a change of mode, for example after
    // Delete, so the keys are worked out again here.
    applyRules();
}

// The procedure name picks the error style. If move throws, the status is not updated; a plain
// return inside move still gets it updated.
void RecordWindow::navigate(const QString& procedure, const std::function<void()>& move)
{
    guard(this, procedure, styleOf(procedure), [&] {
              move();
              updateStatus();
          });
}

void RecordWindow::MoveFirst()
{
    navigate(QStringLiteral("cmdFirst_Click"), [this] {
        if (rowCount() > 0) {
            moveTo(0);
            showCurrent();
        }
    });
}

void RecordWindow::MoveLast()
{
    navigate(QStringLiteral("cmdLast_Click"), [this] {
        if (rowCount() > 0) {
            moveTo(rowCount() - 1);
            showCurrent();
        }
    });
}

void RecordWindow::MovePrevious()
{
    navigate(QStringLiteral("cmdPrevious_Click"), [this] {
        const int row = currentRow();
        // Row 0 and a missing current row (-1) both count as the start.
        if (rowCount() == 0 || row <= 0) {
            atEnd(false);
            return;
        }
        moveTo(row - 1);
        showCurrent();
    });
}

void RecordWindow::MoveNext()
{
    navigate(QStringLiteral("cmdNext_Click"), [this] {
        const int row = currentRow();
        // With 5 rows, row 4 calls atEnd. Without a current row, -1 + 1 moves to the first record.
        if (rowCount() == 0 || row >= rowCount() - 1) {
            atEnd(true);
            return;
        }
        moveTo(row + 1);
        showCurrent();
    });
}

// The argument is true past the last record and false before the first; the plain beep makes no
// difference between them.
void RecordWindow::atEnd(bool) { QApplication::beep(); }

// Returns whether the key's step was carried out. A step that answers false or throws leaves done
// false and the mode unchanged, so a refused save keeps the user in the entry.
bool RecordWindow::runKey(const QString& key)
{
    const QString procedure = m_toolbarName + QStringLiteral("_ButtonClick");
    bool done = false;
    bool unlocked = false;
    guard(this, procedure, styleOf(procedure).withExtra(key), [&] {
        if (key == QLatin1String("AddNew")) {
            done = beginAdd();
            if (done)
                setMode(Mode::Adding);
            unlocked = done;
        } else if (key == QLatin1String("Edit")) {
            done = beginEdit();
            if (done)
                setMode(Mode::Editing);
            unlocked = done;
        } else if (key == QLatin1String("Update")) {
            done = save();
            if (done)
                setMode(Mode::Browse);
        } else if (key == QLatin1String("Cancel")) {
            // The entry is undone before the mode changes, because setMode may start a reload that
            // was put off during the entry.
            cancelEntry();
            setMode(Mode::Browse);
            done = true;
        } else if (key == QLatin1String("Delete")) {
            removeCurrent();
            updateStatus();
            done = true;
        } else if (key == QLatin1String("Print")) {
            printRecords();
            done = true;
        } else if (key == QLatin1String("Help")) {
            ShowHelp(policy.helpContext);
            done = true;
        } else if (key == QLatin1String("Close")) {
            done = unloadForm();
        } else {
            extraKey(key);
            done = true;
        }
    });
    // The fields are unlocked only now: the focus can go into one of them,
    // unless the window's step already put it into an entry field.
    // A text box takes it with the caret after its text (it was shown from
    // its start), where typing goes on.
    if (unlocked && !hasFocusInField())
        if (QWidget* f = focusField(); f && f->isEnabled() && f->isVisible()) {
            f->setFocus(Qt::OtherFocusReason);
            // A selection is left alone, since end(false) would remove it.
            if (auto* line = qobject_cast<QLineEdit*>(f); line && !line->hasSelectedText())
                line->end(false);
        }
    m_lastKeyDone = done;
    return done;
}

void RecordWindow::reload()
{
    if (m_mode != Mode::Browse) {
        // With deferReload an open entry is kept and the reload waits until setMode returns to
        // Browse. Without it the entry is given up.
        if (policy.deferReload) {
            m_reloadPending = true;
            return;
        }
        m_mode = Mode::Browse;
    }
    guard(this, QStringLiteral("Get_Data"), styleOf(QStringLiteral("Get_Data")), [&] {
        Get_Data();
        if (rowCount() > 0) {
            moveTo(0);
            showCurrent();
        } else {
            clearFields();
        }
    });
    // Comes after the data is read, so the conditions and the record number are worked out from
    // the new rows.
    setMode(Mode::Browse);
}

// Reloads, then shows the record whose keyField equals key and returns its row from 0. When it is
// not found the first record is shown and -1 is returned. The positions in rs have to match the
// window's rows.
int RecordWindow::reloadShowing(Recordset& rs, const QString& keyField, const QVariant& key)
{
    reload();
    int row = -1;
    guard(this, QStringLiteral("Get_Data"), styleOf(QStringLiteral("Get_Data")), [&] {
        if (rowCount() == 0)
            return;
        // AbsolutePosition counts from 1, so position 3 is row 2.
        row = rs.Find(keyField, key, true) ? rs.AbsolutePosition() - 1 : -1;
        moveTo(row >= 0 ? row : 0);
        showCurrent();
    });
    updateStatus();
    return row;
}

void RecordWindow::Form_Load() { reload(); }

bool RecordWindow::handleKey(int key, Qt::KeyboardModifiers mods)
{
    // Arrow keys from the numeric pad carry KeypadModifier; without removing it, Ctrl with such a
    // key would not count as Ctrl alone.
    const Qt::KeyboardModifiers m = mods & ~Qt::KeypadModifier;
    const bool ctrlOnly = m == Qt::ControlModifier;
    const bool browse = m_mode == Mode::Browse;
    if (key == Qt::Key_Escape) {
        if (browse && policy.escCloses) {
            unloadForm();
            return true;
        }
        // Not handled, so Esc goes on to the control that has the focus, for instance during an
        // entry.
        return false;
    }
    // During an entry these keys belong to the fields unless keysInEntry allows moving then as
    // well.
    if (!policy.navigation || (!browse && !policy.keysInEntry))
        return false;
    const bool up = key == Qt::Key_Up || (policy.pageKeys && key == Qt::Key_PageUp);
    const bool down = key == Qt::Key_Down || (policy.pageKeys && key == Qt::Key_PageDown);
    if (key == Qt::Key_Home)
        MoveFirst();
    else if (key == Qt::Key_End)
        MoveLast();
    else if (up)
        ctrlOnly ? MoveFirst() : MovePrevious();
    else if (down)
        ctrlOnly ? MoveLast() : MoveNext();
    else
        return false;
    return true;
}

bool RecordWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isFormLoaded() && !m_forwardingKey) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The filter sees the keys of every window in the program, so presses outside this window
        // are left alone.
        if (w && (w == this || isAncestorOf(w)) && w->isEnabled()) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (handleKey(k->key(), k->modifiers())) {
                // The Esc that closed the window ends here. A navigation key
                // goes on to the control it was meant for, once, after the
                // record moved (and from there to its parents as usual).
                if (k->key() != Qt::Key_Escape) {
                    const QPointer<QWidget> target(w);
                    // sendEvent passes through this filter again, for the control and then for its
                    // parents. The flag keeps one press from moving the record more than once.
                    m_forwardingKey = true;
                    if (target)
                        QCoreApplication::sendEvent(target, event);
                    m_forwardingKey = false;
                }
                // The control has already had the key through sendEvent, so normal delivery stops
                // here or it would get the key twice.
                return true;
            }
        }
    }
    return MdiForm::eventFilter(watched, event);
}

} // namespace orvane
