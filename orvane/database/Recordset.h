#pragma once
// Record sets as the windows and reports use them.
//   RowSet      – what both kinds share: fields with name, position, declared
//                 type and defined size; move first/previous/next/last;
//                 BOF/EOF; AbsolutePosition; RecordCount; bookmarks; Find by
//                 a column value; field access by name (any case) and position.
//   Recordset   – a static snapshot of a query on a Database; AddNew, Update
//                 and Delete are written back through the rowid of the row's
//                 table, read beside the selected columns.
//   Record      – one row with its field names (a snapshot of a row).
// MemRecordset (MemRecordset.h) is the in-memory kind the reports build.
//
// Reading a field where there is no current row throws orvane::Error 3021,
// as the record sets always did.
//
// A set keeps its rows in one flat array of cells (row after row) and finds
// a field by name through a table made once per query, so reading a large
// query costs little more than stepping through it.

#include "database/Database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

namespace orvane {

namespace err {
constexpr long NoCurrentRecord = 3021;
constexpr long ItemNotFound = 3265;
constexpr long NotUpdatable = 3251;
}

struct Field {
    QString name;
    int position = 0;
    QString type;      // declared type name: BYTE, SMALLINT, INTEGER, SINGLE, DOUBLE, DATETIME, BIT, TEXT
    int definedSize = 0; // TEXT(n): n; BYTE 1; SMALLINT 2; INTEGER 4; SINGLE 4; DOUBLE 8; DATETIME 8; BIT 2
    QString table;     // base table of a query column ("" for expressions)
    QString origin;    // column name in that table
};

// Error 3265 for a field name or position the set does not have.
Error itemNotFoundError(const QString& name);
// Error 3021 for a read where there is no current row.
Error noCurrentRecordError();
// Splits a declared type "TEXT(30)" into its name and defined size.
void parseDeclaredType(const QString& declared, QString* type, int* size);
// Numbers compare as numbers, texts without regard to case, Null first.
int compareValues(const QVariant& a, const QVariant& b);
// A stored Boolean (any non-zero number, "True") as bool.
bool isTrue(const QVariant& v);

// Null: an empty field, or no value at all (a scalar query without a row).
bool IsNull(const QVariant& v);
// The value, or `ifNull` in place of Null. The empty text also reads as 0.
QVariant Nz(const QVariant& v, const QVariant& ifNull = QString());
// A number field that may be empty.
std::optional<double> optionalDouble(const QVariant& v);
std::optional<int> optionalInt(const QVariant& v);

// The fields of a query with their lookup by name in any case (the first of
// equal names wins), made once per query and shared by its records.
class FieldList {
public:
    FieldList() = default;
    explicit FieldList(QList<Field> fields);
    const QList<Field>& list() const { return m_list; }
    int size() const { return int(m_list.size()); }
    const Field& operator[](int i) const { return m_list[i]; }
    // -1 when no field has the name.
    int indexOf(const QString& name) const;

private:
    static size_t hashName(QStringView name);
    QList<Field> m_list;
    // Open addressing: field positions by the hash of their names, -1 free.
    std::vector<int> m_slots;
};

class Record {
public:
    Record() = default;
    Record(std::shared_ptr<const FieldList> fields, QVariantList values)
        : m_fields(std::move(fields)), m_values(std::move(values)) {}
    int count() const { return int(m_values.size()); }
    int indexOf(const QString& name) const;
    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    // Throws orvane::Error 3265 for an unknown name.
    QVariant value(const QString& name) const;
    QVariant value(int position) const;
    QString text(const QString& name) const { return value(name).toString(); }
    const QList<Field>& fields() const;

private:
    std::shared_ptr<const FieldList> m_fields;
    QVariantList m_values;
};

class RowSet {
public:
    using Bookmark = quint64;
    virtual ~RowSet();

    int RecordCount() const { return int(m_view.size()); }
    bool BOF() const { return m_view.empty() || m_pos < 0; }
    bool isEOF() const { return m_view.empty() || m_pos >= int(m_view.size()); }
    bool hasCurrent() const { return !BOF() && !isEOF() && !m_currentDeleted; }

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // 1-based position of the current row; -1 at BOF/EOF or without rows.
    int AbsolutePosition() const;
    void setAbsolutePosition(int position);
    Bookmark bookmark() const;
    // Returns false when the row is no longer in the set.
    bool setBookmark(Bookmark b);

    // Searches from the current row (or the first with fromStart) forward for
    // a row whose field equals the value (numbers as numbers, texts without
    // regard to case). Found: that row is current, true. Not found: EOF, false.
    bool Find(const QString& field, const QVariant& value, bool fromStart = false);
    // The same with a criterion text "Field = value" ("CompNr = 3",
    // "Surname = 'Berg'"); a value that reads as a number is a number.
    bool Find(const QString& criterion);

    int fieldCount() const { return m_width; }
    const QList<Field>& fields() const { return m_fields->list(); }
    const Field& field(int position) const;
    // -1 when no field has the name.
    int fieldIndex(const QString& name) const;
    const Field& field(const QString& name) const;

    QVariant value(const QString& name) const;
    QVariant value(int position) const;
    QString text(const QString& name) const { return value(name).toString(); }
    // Changes a field of the current row (or the row being added); Update stores it.
    void setValue(const QString& name, const QVariant& v);
    void setValue(int position, const QVariant& v);
    bool isEditing() const { return m_editing; }
    // Stores the pending change (the row being added or changed).
    virtual void Update() = 0;
    // Drops the pending change.
    void CancelUpdate();
    Record record() const;

protected:
    // A row's place in the database and its bookmark; its values are the
    // cells [index * fieldCount(), (index + 1) * fieldCount()) of m_cells.
    struct Row {
        qint64 rowid = 0;
        Bookmark key = 0;
    };
    void setFields(QList<Field> fields);
    // Appends a row of values in field order (missing ones are Null).
    void appendRow(const QVariantList& values, qint64 rowid = 0);
    // Replaces the values of row `index`.
    void storeRow(int index, const QVariantList& values);
    QVariantList rowValues(int index) const;
    const QVariant& cell(int index, int position) const { return m_cells[size_t(index) * size_t(m_width) + size_t(position)]; }
    QVariant& cell(int index, int position) { return m_cells[size_t(index) * size_t(m_width) + size_t(position)]; }
    // Puts the rows in the order of `order` (indexes into m_rows).
    void reorderRows(const std::vector<int>& order);
    void rebuildView();
    // The index into m_rows of the current row; throws 3021 without one.
    int currentIndex() const;
    void requireCurrent() const;
    // Drops the current row from the set (after a delete).
    void removeCurrent();
    virtual bool rowVisible(int /*index*/) const { return true; }
    // An empty cell array with room from a set closed before, and the way
    // back for an array no longer used.
    static std::vector<QVariant> takeCells();
    static void giveCells(std::vector<QVariant>&& cells);
    // Stores a pending change before a move, as the record sets always did.
    void commitPendingEdit();
    // Starts an empty new row (the pending change until Update).
    void startAdding();

    std::shared_ptr<const FieldList> m_fields = std::make_shared<const FieldList>();
    int m_width = 0; // fields per row
    std::vector<Row> m_rows;
    std::vector<QVariant> m_cells;
    std::vector<int> m_view; // indexes of m_rows, in order
    int m_pos = -1;
    bool m_currentDeleted = false;
    bool m_editing = false;
    bool m_adding = false;
    QVariantList m_editValues;
    std::vector<bool> m_dirty;
    Bookmark m_nextKey = 1;
};

class Recordset : public RowSet {
public:
    Recordset() = default;
    Recordset(Database& db, const QString& sql, const QVariantList& params = {});
    void open(Database& db, const QString& sql, const QVariantList& params = {});
    // Reads the query again; the position goes to the first row.
    void Requery();
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // The table changes are written to ("" when the set cannot be changed).
    QString updatableTable() const { return m_table; }

    // Starts a new row (current until Update or CancelUpdate).
    void AddNew();
    // Writes the pending change to the database (INSERT for a new row, UPDATE
    // of the changed fields by rowid); the row is read back with its defaults.
    void Update() override;
    // Deletes the current row from the database and from the set.
    void Delete();

private:
    void readBack(int index);
    Database* m_db = nullptr;
    QString m_sql;
    QVariantList m_params;
    QString m_table;
    quint64 m_serial = 0;
    // Throws when the file the set was read from is no longer open.
    void requireSameFile() const;
};

} // namespace orvane
