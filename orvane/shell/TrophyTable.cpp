/*
 * Keeps the trophy titles as a table of texts and moves them to and from the settings section
 * "Trophy". TrophyLoad and TrophySave connect the section with a TrophyGrid, whose row numbers
 * serve as the stored keys; removing a row therefore gives the rows below it new keys at the next
 * save. The delete functions change only the table in memory, and the section follows when
 * TrophySave runs. trophySets reads the section directly, so it does not see unsaved edits.
 */
#include "shell/TrophyTable.h"

#include "common/Error.h"
#include "database/ZentGlobal.h"

#include <QSettings>

#include <algorithm>

namespace orvane {

namespace {
const QString kTrophy = QStringLiteral("Trophy");
} // namespace

QStringList trophyKinds()
{
    return {QStringLiteral("Final"), QStringLiteral("Team"), QStringLiteral("Navigation"),
            QStringLiteral("Navigation Team"), QStringLiteral("Landing"), QStringLiteral("Landing Team"),
            QStringLiteral("Planing"), QStringLiteral("Flight"), QStringLiteral("Observation"),
            QStringLiteral("Deb"), QStringLiteral("Old Boy")};
}

TrophyGrid::TrophyGrid()
{
    // The column count already has its initial value of 7 here, so both new rows get 7 cells.
    setRows(2);
}

void TrophyGrid::setRows(int n)
{
    // A negative count becomes 0. Rows are dropped from the end, and each new row gets m_cols
    // cells, because cell and setCell index without a check.
    n = std::max(n, 0);
    while (int(m_cells.size()) > n)
        m_cells.removeLast();
    while (int(m_cells.size()) < n) {
        QStringList row;
        for (int c = 0; c < m_cols; ++c)
            row.append(QString());
        m_cells.append(row);
    }
}

void TrophyGrid::setCols(int n)
{
    // The new count and the length of each row must change together; rows added later by setRows
    // take their width from m_cols.
    m_cols = std::max(n, 0);
    for (QStringList& row : m_cells) {
        while (row.size() > m_cols)
            row.removeLast();
        while (row.size() < m_cols)
            row.append(QString());
    }
}

void TrophyGrid::removeRow(int row)
{
    if (row >= 0 && row < rows())
        m_cells.removeAt(row);
}

void TrophyGrid::removeCol(int col)
{
    if (col < 0 || col >= m_cols)
        return;
    // The count is lowered only after each row has lost its cell, so rows and m_cols agree again
    // on return.
    for (QStringList& row : m_cells)
        row.removeAt(col);
    --m_cols;
}

void TrophyGrid::load(const QList<SectionEntry>& entries)
{
    // With fewer than two entries the table keeps its present content.
    if (entries.size() < 2)
        return;
    for (int place = 0; place < entries.size(); ++place) {
        bool ok = false;
        const int row = entries[place].key.toInt(&ok);
        if (!ok || row < 0)
            throw Error(err::TypeMismatch);
        // One empty row below the row being loaded; rows are never taken
        // away, so a set stored under a higher key is not lost.
        if (place > 0)
            setRows(std::max(rows(), place + 2));
        // Keys may have gaps. Starting from 2 rows, the keys 0, 1 and 4 first grow the table to 3
        // and 4 rows, and then key 4 makes it 5; rows 2 and 3 stay empty.
        if (row >= rows())
            setRows(row + 1);
        const QStringList parts = trophyCells(entries[place].value);
        // Sets the width of the whole table, not just of this row, so the entry loaded last
        // decides the column count.
        setCols(int(parts.size()));
        for (int c = 0; c < parts.size(); ++c)
            m_cells[row][c] = parts[c];
    }
}

QList<SectionEntry> TrophyGrid::entries() const
{
    QList<SectionEntry> out;
    for (int r = 0; r < rows(); ++r) {
        // The column test comes first because a table without columns has no cell 0 to look at.
        // Skipped rows leave gaps in the keys: with rows 0 and 2 named, the keys are "0" and "2".
        if (m_cols == 0 || m_cells[r][0].isEmpty())
            continue;
        out.append({QString::number(r), trophyStoredRow(m_cells[r])});
    }
    return out;
}

int trophyRowLeftOut(const TrophyGrid& grid)
{
    if (grid.cols() == 0)
        return -1;
    for (int r = 0; r < grid.rows(); ++r) {
        // The first cell is tested untrimmed, exactly as entries does, so both agree on which rows
        // are stored. The other cells are trimmed, so a row holding only blanks is not reported.
        if (!grid.cell(r, 0).isEmpty())
            continue;
        for (int c = 1; c < grid.cols(); ++c)
            if (!grid.cell(r, c).trimmed().isEmpty())
                return r;
    }
    return -1;
}

QString trophyRowNeeds(int row)
{
    if (row == 0)
        return QStringLiteral("The first cell of the header row is empty: the result lists of the header are not "
                              "stored until it holds a caption (double-click the cell to type one).");
    return QStringLiteral("The first cell of row %1 is empty: its trophy titles are not stored until it holds "
                          "the competition's name (double-click the cell to type it).")
        .arg(row);
}

void TrophyLoad(TrophyGrid& grid)
{
    QSettings settings;
    grid.load(sectionEntries(settings, kTrophy));
}

void TrophySave(const TrophyGrid& grid)
{
    QSettings settings;
    // Clears the old keys first, or rows deleted from the table would survive in the section. It
    // must precede beginGroup, after which the name would be taken relative to the group.
    settings.remove(kTrophy);
    settings.beginGroup(kTrophy);
    for (const SectionEntry& e : grid.entries())
        settings.setValue(e.key, e.value);
    settings.endGroup();
    settings.sync();
}

bool trophyDeleteCompetition(TrophyGrid& grid, int currentRow)
{
    // With only the header and one set, the row number passed in is ignored. Row 1 is removed and
    // an empty one appended, so the table keeps 2 rows.
    if (grid.rows() < 3) {
        if (grid.rows() < 2 || grid.cols() == 0 || grid.cell(1, 0).isEmpty())
            return false;
        grid.removeRow(1);
        grid.appendRow();
        return true;
    }
    if (currentRow <= 0 || currentRow >= grid.rows())
        return false;
    grid.removeRow(currentRow);
    return true;
}

bool trophyDeleteResultList(TrophyGrid& grid, int currentRow, int currentCol)
{
    // Columns can be removed only from the header row, and at least one must remain.
    if (currentRow != 0 || grid.cols() <= 1 || currentCol < 0 || currentCol >= grid.cols())
        return false;
    grid.removeCol(currentCol);
    return true;
}

QList<TrophySet> trophySets()
{
    QSettings settings;
    const QList<SectionEntry> entries = sectionEntries(settings, kTrophy);
    QList<TrophySet> sets;
    if (entries.size() < 2)
        return sets;
    for (const SectionEntry& e : entries) {
        bool ok = false;
        const int key = e.key.toInt(&ok);
        // Key 0 is the header and no set. A key that is not a number is passed over here, whereas
        // TrophyGrid::load throws on it.
        if (!ok || key <= 0)
            continue;
        sets.append({key, trophyCells(e.value).value(0)});
    }
    return sets;
}

} // namespace orvane
