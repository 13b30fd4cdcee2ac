#pragma once
// FlexGrid: the grid of the windows, a QTableWidget that keeps the grid terms
// the windows use and other windows read. Row 0 (FixedRows rows) is the
// header row, drawn as a header and never edited; the table's own headers
// are hidden. Widths are in twips.
//
//   flxOrder = new FlexGrid(this);
//   flxOrder->setObjectName("flxOrder");
//   flxOrder->setCols(3);
//   flxOrder->fill(rstOrder, {                                 // row 0: the headings
//       FlexColumn::field("Nr", "StartNr", "0", 500, Qt::AlignRight),
//       FlexColumn::field("Competitor", "Surname", {}, 2500),
//       {"T/O", [](const RowSet& r) { return takeOffText(r); }, 900}});
//   QString name = flxOrder->TextMatrix(flxOrder->Row(), 1);
//   flxOrder->setTextMatrix(2, 2, "10:05");
//   flxOrder->setCellBackColor(2, 2, QBColor(12));
//   flxOrder->setColWidth(1, 2500);                           // twips
//
// Keys: the arrows, Home/End (first/last column), Ctrl+Home/Ctrl+End (first
// and last row), PgUp/PgDn move the current cell. With setEditable(true) a
// cell below the header rows is edited in place by typing, F2 or a
// double-click; Return or Tab commits (cellEdited), Esc drops the edit.
//
// A window's own editor (a text box or a combo box over one cell) is laid
// over the cell with placeEditor: it becomes a child of the grid's viewport,
// covers the cell (at least minWidth pixels wide), is shown, raised and
// focused, its text selected.
//
//   grid->placeEditor(txtTrophy, row, col);  ...  grid->hideEditors();

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTableWidget>

#include <functional>

namespace orvane {

class RowSet;

struct FlexColumn {
    QString header;
    std::function<QString(const RowSet&)> text;   // the cell text of the current row
    int width = 0;                                // twips; 0 leaves the width
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;

    // A column showing one field in a display format ("0.0", "hh:mm:ss", ...).
    static FlexColumn field(const QString& header, const QString& field, const QString& format = QString(),
                            int width = 0, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
};

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    // The header rows at the top (1 by default).
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Every cell's text emptied (the size stays).
    void clearTexts();

    // The current cell (-1 when none) and the other end of the selected rows.
    int Row() const { return currentRow(); }
    void setRow(int row);
    int Col() const { return currentColumn(); }
    void setCol(int col);
    int RowSel() const;

    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    void setColAlignment(int col, Qt::Alignment align);

    QColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);
    void setCellBold(int row, int col, bool bold);

    // Header row 0 from the columns, then one row per record in the set's
    // order (its current row stays current). The current grid row stays where
    // it still exists. Returns the number of records.
    int fill(RowSet& rows, const QList<FlexColumn>& columns);

    // In-place editing of the cells below the header rows.
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }

    void placeEditor(QWidget* editor, int row, int col, int minWidth = 0);
    // Hides every editor placed on the grid.
    void hideEditors();

signals:
    // A cell's text was changed by the in-place editor.
    void cellEdited(int row, int col);

private:
    QTableWidgetItem* cell(int row, int col);
    void styleFixedRows();

    int m_fixedRows = 1;
    bool m_editable = false;
    bool m_filling = false;
    QList<QPointer<QWidget>> m_editors;
};

} // namespace orvane
