/*
 * Adapts a QTableWidget to a grid whose header rows are ordinary table rows. The cell setters go
 * through cell(), which creates a missing item, while the getters read item() and leave gaps
 * alone. fill() rebuilds the table from a record set: it resizes, lets styleFixedRows() put an
 * item in each cell, then writes headings and records. The itemChanged handler checks m_filling,
 * so text written by code is not reported through cellEdited.
 */
#include "ui/FlexGrid.h"

#include "database/Recordset.h"
#include "platform/Report.h"
#include "ui/FormRegistry.h"
#include "ui/ListFill.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace orvane {

FlexColumn FlexColumn::field(const QString& header, const QString& field, const QString& format, int width,
                             Qt::Alignment align)
{
    return {header, [field, format](const RowSet& r) { return formatReportValue(r.value(field), format); }, width,
            align};
}

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->row() >= m_fixedRows)
            emit cellEdited(item->row(), item->column());
    });
}

// Returns null for a position outside the table, so the setters that test the result ignore such
// positions.
QTableWidgetItem* FlexGrid::cell(int row, int col)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return nullptr;
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        m_filling = true;
        it = new QTableWidgetItem;
        setItem(row, col, it);
        m_filling = false;
        if (row < m_fixedRows)
            styleFixedRows();
    }
    return it;
}

void FlexGrid::setRows(int rows)
{
    setRowCount(std::max(rows, 0));
    styleFixedRows();
}

void FlexGrid::setCols(int cols)
{
    setColumnCount(std::max(cols, 0));
    styleFixedRows();
}

void FlexGrid::setFixedRows(int rows)
{
    m_fixedRows = std::max(rows, 0);
    styleFixedRows();
}

// Gives each cell an item, with flags and header look taken from m_fixedRows and m_editable. It
// must run again after the size, the header count or the editable state changes.
void FlexGrid::styleFixedRows()
{
    const bool was = m_filling;
    m_filling = true;
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                setItem(r, c, it);
            }
            const bool fixed = r < m_fixedRows;
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (!fixed && m_editable)
                flags |= Qt::ItemIsEditable;
            it->setFlags(flags);
            if (fixed) {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
                // Only a header cell without a background gets the button colour, so one set by
                // setCellBackColor() survives the next pass.
                if (!it->data(Qt::BackgroundRole).isValid())
                    it->setBackground(palette().button());
            }
        }
    }
    m_filling = was;
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (QTableWidgetItem* it = cell(row, col)) {
        const bool was = m_filling;
        m_filling = true;
        it->setText(text);
        m_filling = was;
    }
}

void FlexGrid::clearTexts()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            setTextMatrix(r, c, QString());
}

void FlexGrid::setRow(int row)
{
    setCurrentCell(row, std::max(currentColumn(), 0));
}

void FlexGrid::setCol(int col)
{
    setCurrentCell(std::max(currentRow(), 0), col);
}

int FlexGrid::RowSel() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return currentRow();
    const QTableWidgetSelectionRange& r = ranges.last();
    // The current cell sits at one end of the range, so the other end is the answer: in a
    // selection of rows 2 to 5, current row 5 gives 2 and current row 2 gives 5.
    return r.topRow() == currentRow() ? r.bottomRow() : r.topRow();
}

int FlexGrid::ColWidth(int col) const
{
    return int(std::lround(pxToTwips(columnWidth(col))));
}

void FlexGrid::setColWidth(int col, int twips)
{
    // Pixels are whole, so a width may not read back exactly: at 96 dpi, 2500 twips become 167
    // pixels, which ColWidth() returns as 2505.
    setColumnWidth(col, twipsToPx(twips));
}

void FlexGrid::setColAlignment(int col, Qt::Alignment align)
{
    for (int r = m_fixedRows; r < rowCount(); ++r)
        if (QTableWidgetItem* it = cell(r, col))
            it->setTextAlignment(align);
}

QColor FlexGrid::CellBackColor(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->background().color() : QColor();
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& color)
{
    if (QTableWidgetItem* it = cell(row, col))
        it->setBackground(color);
}

QColor FlexGrid::CellForeColor(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->foreground().color() : QColor();
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color)
{
    if (QTableWidgetItem* it = cell(row, col))
        it->setForeground(color);
}

void FlexGrid::setCellBold(int row, int col, bool bold)
{
    if (QTableWidgetItem* it = cell(row, col)) {
        QFont f = it->font();
        f.setBold(bold);
        it->setFont(f);
    }
}

int FlexGrid::fill(RowSet& rows, const QList<FlexColumn>& columns)
{
    const int row = currentRow();
    const int col = currentColumn();
    // Blocks the grid's own signals until the return, so listeners see neither the rebuild nor the
    // restored current cell.
    const QSignalBlocker block(this);
    m_filling = true;
    clearContents();
    setColumnCount(int(columns.size()));
    // Row 0 holds the headings even when m_fixedRows is 0. With one header row and 5 records the
    // table gets 6 rows, and the records fill rows 1 to 5.
    setRowCount(std::max(m_fixedRows, 1) + rows.RecordCount());
    m_filling = false;
    styleFixedRows();
    for (int c = 0; c < columns.size(); ++c) {
        setTextMatrix(0, c, columns[c].header);
        if (columns[c].width > 0)
            setColWidth(c, columns[c].width);
    }
    int r = std::max(m_fixedRows, 1);
    forEachRow(rows, [&](const RowSet& rs) {
        for (int c = 0; c < columns.size(); ++c) {
            setTextMatrix(r, c, columns[c].text ? columns[c].text(rs) : QString());
            cell(r, c)->setTextAlignment(columns[c].align);
        }
        ++r;
    });
    // The old row is taken up again only if it still exists. A column beyond the new last one is
    // pulled back: column 4 becomes 2 in a grid of three columns.
    if (row >= 0 && row < rowCount())
        setCurrentCell(row, std::clamp(col, 0, std::max(columnCount() - 1, 0)));
    return rows.RecordCount();
}

void FlexGrid::setEditable(bool editable)
{
    m_editable = editable;
    // Both parts are needed: the triggers decide which actions open an editor, the item flags set
    // by styleFixedRows() decide which cells accept one.
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    styleFixedRows();
}

void FlexGrid::placeEditor(QWidget* editor, int row, int col, int minWidth)
{
    if (!m_editors.contains(editor))
        m_editors.append(editor);
    // visualRect() gives viewport coordinates, so the editor must be the viewport's child.
    // setParent() also hides a widget, which is why show() has to follow.
    if (editor->parentWidget() != viewport())
        editor->setParent(viewport());
    QRect r = visualRect(model()->index(row, col));
    r.setWidth(std::max(r.width(), minWidth));
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        r.setHeight(std::max(r.height(), combo->sizeHint().height()));
    editor->setGeometry(r);
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

void FlexGrid::hideEditors()
{
    // A pointer turns null when its editor is deleted elsewhere, so such entries are skipped.
    for (const QPointer<QWidget>& e : m_editors)
        if (e)
            e->hide();
}

} // namespace orvane
