#pragma once
// MemRecordset: the in-memory record set the reports build with appended
// fields. Rows are added with AddNew/setValue/Update (or AddRow), sorted by a
// field list such as "PenTot, Competitor" or "PenTot DESC, CompNr" (numbers
// as numbers, texts without regard to case, equal rows keep their order) and
// filtered. Navigation, Find and field access are those of RowSet.

#include "database/Recordset.h"

#include <functional>

namespace orvane {

class MemRecordset : public RowSet {
public:
    enum class FieldType { Byte, SmallInt, Integer, Single, Double, DateTime, Boolean, Text };

    // Appends a field (before the first row is added). A text gets its
    // defined size; other types take their own.
    void AppendField(const QString& name, FieldType type, int definedSize = 0);

    void AddNew();
    // Stores the row being added or changed, each value converted to its
    // field's type (error 13 for a value that is none, 6 when out of range;
    // the row then stays pending).
    void Update() override;
    // Adds a whole row in field order and makes it current.
    void AddRow(const QVariantList& values);
    // Removes the current row.
    void Delete();

    // Sorts by a field list "A, B DESC"; an empty text restores the order the
    // rows were added in. Throws orvane::Error 3265 for an unknown field.
    void Sort(const QString& fieldList);
    // The same with empty (Null) values after every other value of their
    // field, in either direction (a ranking lists rows without a total last).
    void SortNullsLast(const QString& fieldList);
    QString sortText() const { return m_sort; }

    // Shows only the rows for which the test is true (a field equal to a
    // value with the second form); an empty filter shows every row.
    void setFilter(std::function<bool(const Record&)> test);
    void setFilter(const QString& field, const QVariant& value);
    void clearFilter();

protected:
    bool rowVisible(int index) const override;

private:
    void sortRows(const QString& fieldList, bool nullsLast);

    std::function<bool(const Record&)> m_filter;
    QString m_sort;
};

} // namespace orvane
