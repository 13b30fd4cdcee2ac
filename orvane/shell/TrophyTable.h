#pragma once
// The trophy titles of the settings section "Trophy": a table whose row 0 is
// the header (a caption, then one result kind per column) and whose other rows
// are trophy sets (the competition's name, then a title per result kind).
// Each row with a non-empty first cell is stored under its row number as the
// cells joined by ": " (trophyStoredRow: a ": " typed in a cell is kept).

#include "shell/SectionKeys.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvane {

// The kinds a header cell can be given, in the order the list offers them.
QStringList trophyKinds();

class TrophyGrid {
public:
    TrophyGrid(); // 2 rows, 7 columns, all empty

    int rows() const { return int(m_cells.size()); }
    int cols() const { return m_cols; }
    QString cell(int row, int col) const { return m_cells[row][col]; }
    void setCell(int row, int col, const QString& text) { m_cells[row][col] = text; }
    // Gives the table n rows (or columns); cells beyond are dropped, new
    // cells are empty.
    void setRows(int n);
    void setCols(int n);
    void removeRow(int row);
    void removeCol(int col);
    void appendRow() { setRows(rows() + 1); }
    void appendCol() { setCols(cols() + 1); }

    // Fills the table from the stored entries (numeric key order). Throws
    // orvane::Error 13 at a key that is not a row number; the rows before it
    // stay loaded.
    void load(const QList<SectionEntry>& entries);
    // The entries to store: one per row whose first cell is not empty.
    QList<SectionEntry> entries() const;

private:
    QList<QStringList> m_cells;
    int m_cols = 7;
};

// The first row that holds a text but is left out of the store because its
// first cell is empty (-1 when every row with a text is stored).
int trophyRowLeftOut(const TrophyGrid& grid);
// What that row still needs, in one sentence naming its empty cell.
QString trophyRowNeeds(int row);

// Reads the section into a new table (see TrophyGrid::load).
void TrophyLoad(TrophyGrid& grid);
// Writes the whole section afresh from the table.
void TrophySave(const TrophyGrid& grid);

// "Delete competition": with fewer than 3 rows it clears row 1 (when named)
// and keeps an empty row in its place; otherwise it removes the current row.
// The header row is never removed. Returns whether the table changed.
bool trophyDeleteCompetition(TrophyGrid& grid, int currentRow);
// "Delete result list": removes the current column while the header row is
// current; the last remaining column is kept. Returns whether it changed.
bool trophyDeleteResultList(TrophyGrid& grid, int currentRow, int currentCol);

// One trophy set as the competition window lists it: its key in the section
// (the number stored in Competition.Trophy) and its name.
struct TrophySet {
    int key;
    QString name;
};
// The trophy sets of the section; empty when it holds fewer than two values.
QList<TrophySet> trophySets();

} // namespace orvane
