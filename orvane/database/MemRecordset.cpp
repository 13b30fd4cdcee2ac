/*
 * Builds, converts, sorts and filters rows that live only in memory. Fields come first, because a
 * row's width is fixed once rows exist. A row is then filled in the edit buffer, and Update
 * converts it to the declared types before storing it. Sorting and filtering first store a pending
 * edit and then rebuild the view, the list of row indexes that navigation walks, which puts the
 * position back on the first visible row.
 */
#include "database/MemRecordset.h"

#include "common/OleDate.h"
#include "common/VbNumber.h"

#include <algorithm>
#include <numeric>

namespace orvane {

namespace {

// A value as a field of the declared type holds it, as the in-memory record
// sets always converted what was written into them: whole numbers rounded
// half to even, dates as Automation dates, Booleans as True/False, texts as
// texts. Null stays Null; a value that cannot be converted is error 13.
QVariant coerced(const QVariant& v, const QString& type)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    if (type == QLatin1String("TEXT"))
        return v.toString();
    if (type == QLatin1String("BIT"))
        return isTrue(v);
    // Date and time values become numbers here. Another kind of value goes on to the number
    // conversion below, so a plain number is taken as it stands.
    if (type == QLatin1String("DATETIME")) {
        switch (v.typeId()) {
        case QMetaType::QDateTime: return dateTimeToOle(v.toDateTime());
        case QMetaType::QDate: return dateToOle(v.toDate());
        case QMetaType::QTime: return timeToOle(v.toTime());
        default: break;
        }
    }
    double x = 0;
    // True is -1 in a number field, not 1; in a BYTE field it is therefore out of range and gives
    // an overflow error.
    if (v.typeId() == QMetaType::Bool) {
        x = v.toBool() ? -1.0 : 0.0;
    } else if (v.typeId() == QMetaType::QString) {
        x = CDbl(v.toString());
    } else {
        bool ok = false;
        x = v.toDouble(&ok);
        if (!ok)
            throw Error(err::TypeMismatch);
    }
    if (type == QLatin1String("DOUBLE") || type == QLatin1String("SINGLE") || type == QLatin1String("DATETIME"))
        return x;
    // Rounding comes before the range check: for a BYTE, 2.5 is stored as 2 and 255.4 as 255,
    // while 255.6 becomes 256 and overflows.
    const double whole = roundHalfEven(x);
    const bool fits = type == QLatin1String("BYTE")       ? (whole >= 0 && whole <= 255)
                      : type == QLatin1String("SMALLINT") ? (whole >= -32768 && whole <= 32767)
                                                          : (whole >= -2147483648.0 && whole <= 2147483647.0);
    if (!fits)
        throw Error(err::Overflow);
    return qlonglong(whole);
}

} // namespace

void MemRecordset::AppendField(const QString& name, FieldType type, int definedSize)
{
    // The cells lie in one flat array with m_width cells per row, so a wider row would shift the
    // cells of the rows already stored.
    if (!m_rows.empty())
        throw Error(err::DatabaseError, QStringLiteral("Fields are appended before the first row"));
    // Indexed by the number of the FieldType, so the names must stay in the order of that enum.
    static const char* const names[] = {"BYTE", "SMALLINT", "INTEGER", "SINGLE", "DOUBLE", "DATETIME", "BIT", "TEXT"};
    Field f;
    f.name = name;
    parseDeclaredType(QString::fromLatin1(names[int(type)]), &f.type, &f.definedSize);
    if (type == FieldType::Text)
        f.definedSize = definedSize;
    QList<Field> fields = m_fields->list();
    fields.append(f);
    setFields(std::move(fields));
}

void MemRecordset::AddNew()
{
    startAdding();
}

void MemRecordset::Update()
{
    if (!m_editing)
        return;
    // All values are converted before any is stored. An error leaves m_editing set and the stored
    // row untouched, so the caller can correct the value or call CancelUpdate.
    for (int i = 0; i < m_width; ++i)
        m_editValues[i] = coerced(m_editValues[i], (*m_fields)[i].type);
    if (m_adding) {
        appendRow(m_editValues);
        const int index = int(m_rows.size()) - 1;
        // A new row that the filter hides is stored, but it does not enter the view and the
        // position stays where it was. A changed row is not tested again until the view is
        // rebuilt.
        if (rowVisible(index)) {
            m_view.push_back(index);
            m_pos = int(m_view.size()) - 1;
        }
    } else {
        storeRow(m_view[m_pos], m_editValues);
    }
    m_currentDeleted = false;
    m_editing = false;
    m_adding = false;
}

void MemRecordset::AddRow(const QVariantList& values)
{
    AddNew();
    // Missing values at the end stay Null and surplus ones are ignored.
    for (int i = 0; i < values.size() && i < m_width; ++i)
        m_editValues[i] = values[i];
    Update();
}

void MemRecordset::Delete()
{
    // A row still being added was never stored, so dropping the edit is enough. Otherwise a
    // pending change is thrown away together with its row.
    if (m_editing && m_adding) {
        CancelUpdate();
        return;
    }
    requireCurrent();
    m_editing = false;
    removeCurrent();
}

void MemRecordset::Sort(const QString& fieldList) { sortRows(fieldList, false); }

void MemRecordset::SortNullsLast(const QString& fieldList) { sortRows(fieldList, true); }

void MemRecordset::sortRows(const QString& fieldList, bool nullsLast)
{
    commitPendingEdit();
    struct Key {
        int field;
        bool descending;
    };
    // The whole field list is read before a row moves, so an unknown field or direction leaves the
    // order and m_sort as they were.
    std::vector<Key> keys;
    for (const QString& part : fieldList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QStringList words = part.simplified().split(QLatin1Char(' '));
        if (words.isEmpty() || words.first().isEmpty())
            continue;
        bool desc = false;
        if (words.size() > 1) {
            const QString dir = words.last();
            if (dir.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
                desc = true;
            else if (dir.compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
                throw Error(err::ItemNotFound, QStringLiteral("Sort order \"%1\" is not understood").arg(part.trimmed()));
        }
        const int f = fieldIndex(words.first());
        if (f < 0)
            throw itemNotFoundError(words.first());
        keys.push_back({f, desc});
    }
    m_sort = fieldList;
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Keys are given out in rising order as rows are added, so sorting by them restores that
    // order.
    if (keys.empty()) {
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return m_rows[size_t(a)].key < m_rows[size_t(b)].key; });
    } else {
        std::stable_sort(order.begin(), order.end(), [this, &keys, nullsLast](int a, int b) {
            for (const Key& k : keys) {
                const QVariant& x = cell(a, k.field);
                const QVariant& y = cell(b, k.field);
                // This is decided before the direction is looked at, so DESC does not bring Null
                // to the front. Without nullsLast, Null counts as the lowest value: first when
                // ascending, last when descending.
                if (nullsLast && IsNull(x) != IsNull(y))
                    return IsNull(y);
                const int c = compareValues(x, y);
                if (c != 0)
                    return k.descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    reorderRows(order);
    rebuildView();
}

void MemRecordset::setFilter(std::function<bool(const Record&)> test)
{
    commitPendingEdit();
    m_filter = std::move(test);
    rebuildView();
}

void MemRecordset::setFilter(const QString& field, const QVariant& value)
{
    const int f = fieldIndex(field);
    if (f < 0)
        throw itemNotFoundError(field);
    // The field's position is looked up once and captured. A Null value selects the rows whose
    // field is Null, since compareValues treats two Nulls as equal.
    setFilter([f, value](const Record& r) { return compareValues(r.value(f), value) == 0; });
}

void MemRecordset::clearFilter()
{
    setFilter(std::function<bool(const Record&)>());
}

bool MemRecordset::rowVisible(int index) const
{
    // The test gets a copy of the row's stored cells, not of the edit buffer.
    return !m_filter || m_filter(Record(m_fields, rowValues(index)));
}

} // namespace orvane
