/*
 * Moves values between the current row of one Recordset and the bound controls, in both
 * directions. bindField fills the table, showCurrent and clearFields walk it towards the controls
 * through showValue, and save walks it back through controlValue inside a transaction. A text that
 * does not fit a number field leaves controlValue as an Error, which save passes on after dropping
 * the started edit.
 */
#include "ui/RecordsetWindow.h"

#include "common/Error.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "platform/Report.h"
#include "ui/CommonWidgets.h"
#include "ui/ListFill.h"
#include "ui/MaskEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace orvane {

namespace {

bool isNumberType(const QString& type)
{
    static const QStringList numbers = {QStringLiteral("BYTE"), QStringLiteral("SMALLINT"), QStringLiteral("INTEGER"),
                                        QStringLiteral("SINGLE"), QStringLiteral("DOUBLE"), QStringLiteral("DATETIME")};
    return numbers.contains(type.toUpper());
}

// A typed text as the field stores it.
QVariant textValue(QWidget* widget, const QString& text, const Field& field)
{
    if (!isNumberType(field.type))
        return text;
    // Blank input, spaces included, becomes Null in a number field; the other field types keep the
    // text exactly as typed, even when it is empty.
    if (text.trimmed().isEmpty())
        return QVariant();
    bool ok = false;
    const double v = localeNumber(text, &ok);
    if (!ok) {
        // The focus moves before the throw, so the user is already in the offending control when
        // the error is reported.
        widget->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            line->selectAll();
        throw Error(err::TypeMismatch);
    }
    return v;
}

} // namespace

void RecordsetWindow::bindField(QWidget* widget, const QString& field, const QString& format)
{
    m_bindings.append({widget, field, format});
    addField(widget);
}

int RecordsetWindow::currentRow() const
{
    const int pos = rst.AbsolutePosition();
    // Record set positions start at 1 and the frame's rows at 0: position 1 is row 0, and a
    // position of 0 or below means no row, -1.
    return pos > 0 ? pos - 1 : -1;
}

void RecordsetWindow::moveTo(int row)
{
    rst.setAbsolutePosition(row + 1);
}

void RecordsetWindow::Get_Data()
{
    const QString sql = selectSql();
    // With an empty query rst stays as it was, so a window without selectSql() has to open it
    // itself.
    if (!sql.isEmpty())
        rst.open(gcnnDatabase, sql, selectParams());
}

void RecordsetWindow::showValue(QWidget* widget, const QVariant& value, const QString& format)
{
    const QString text = formatReportValue(value, format);
    if (auto* mask = qobject_cast<MaskEdit*>(widget))
        mask->setMaskedText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(widget))
        showStoredText(line, text);
    else if (auto* check = qobject_cast<QCheckBox*>(widget))
        check->setChecked(!value.isNull() && isTrue(value));
    else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Item data is compared before text. If neither matches, findText gives -1, which clears
        // the selection, and only an editable combo can still show the value.
        if (!selectByData(combo, value)) {
            combo->setCurrentIndex(combo->findText(text));
            if (combo->currentIndex() < 0 && combo->isEditable())
                combo->setEditText(text);
        }
    } else if (auto* edit = qobject_cast<QTextEdit*>(widget))
        edit->setPlainText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        plain->setPlainText(text);
}

QVariant RecordsetWindow::controlValue(QWidget* widget, const Field& field)
{
    if (auto* mask = qobject_cast<MaskEdit*>(widget))
        return textValue(widget, mask->ClipText().isEmpty() ? QString() : mask->Text(), field);
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return textValue(widget, line->text(), field);
    if (auto* check = qobject_cast<QCheckBox*>(widget))
        return check->isChecked();
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const QVariant data = selectedData(combo);
        // Item data goes to the field as it is, without the number check that typed text gets.
        return data.isValid() ? data : textValue(widget, combo->currentText(), field);
    }
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return textValue(widget, edit->toPlainText(), field);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return textValue(widget, plain->toPlainText(), field);
    return QVariant();
}

void RecordsetWindow::showCurrent()
{
    if (!rst.hasCurrent()) {
        clearFields();
        return;
    }
    for (const FieldBinding& b : m_bindings)
        showValue(b.widget, rst.value(b.field), b.format);
    showRecord();
}

void RecordsetWindow::clearFields()
{
    for (const FieldBinding& b : m_bindings)
        showValue(b.widget, QVariant());
}

void RecordsetWindow::writeRecord(RowSet& rs)
{
    // The field's type decides the conversion. A throw halfway leaves the earlier fields already
    // set, which is why save cancels the edit.
    for (const FieldBinding& b : m_bindings)
        rs.setValue(b.field, controlValue(b.widget, rs.field(b.field)));
}

bool RecordsetWindow::save()
{
    if (!validate())
        return false;
    try {
        gcnnDatabase.transaction([&] {
            // An entry without a current row is stored as a new row too, whatever the mode.
            if (mode() == Mode::Adding || !rst.hasCurrent())
                rst.AddNew();
            writeRecord(rst);
            rst.Update();
        });
    } catch (...) {
        // The failure may have come before AddNew or after Update, so an edit is cancelled only if
        // one is open. Rethrowing lets the frame's guard report it and keeps the key from counting
        // as completed.
        if (rst.isEditing())
            rst.CancelUpdate();
        throw;
    }
    showCurrent();
    return true;
}

void RecordsetWindow::removeCurrent()
{
    if (!rst.hasCurrent() || !confirmDelete())
        return;
    // The row is read before Delete changes the position. With 5 rows, deleting row 4 leaves 4 and
    // shows min(4, 3) = 3; deleting row 1 shows the row that moved up into 1.
    const int row = currentRow();
    rst.Delete();
    if (rst.RecordCount() > 0)
        moveTo(std::min(row, rst.RecordCount() - 1));
    showCurrent();
}

} // namespace orvane
