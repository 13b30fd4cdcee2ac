/*
 * Holds rows with a current position and an edit buffer, and ties them to database queries. RowSet
 * keeps the cells in one flat array, m_width per row; m_view lists the indexes of the visible rows
 * and m_pos is a place in m_view, not a row index. setValue changes the buffer m_editValues, and
 * Update, which moves and searches call first, stores it. Recordset fills the rows from a query
 * and, where it can read a rowid beside the columns, writes changes back to that one table;
 * without a rowid m_table stays empty and changes are refused.
 */
#include "database/Recordset.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace orvane {

Error noCurrentRecordError()
{
    return Error(err::NoCurrentRecord,
                 QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested "
                                "operation requires a current record."));
}

namespace {

// Decides when compareValues compares by number. A text is not a number here even if it holds
// digits.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

double numberOf(const QVariant& v)
{
    // True counts as -1, so it equals a stored -1 and sorts before False.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    return v.toDouble();
}

QString quoted(const QString& identifier)
{
    QString q = identifier;
    // A quote inside the name is doubled, so a"b becomes "a""b" and stays one identifier in the
    // SQL text.
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

Error itemNotFoundError(const QString& name)
{
    return Error(err::ItemNotFound,
                 QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                "ordinal. (%1)")
                     .arg(name));
}

void parseDeclaredType(const QString& declared, QString* type, int* size)
{
    // "  TEXT ( 30 )": the leading word is the type, a number in brackets
    // after it the size. Anything else is taken whole as the type name.
    const QStringView text(declared);
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype wordStart = i;
    // The type word ends at the first character that is no ASCII letter.
    while (i < text.size() && text[i].unicode() < 0x80 && text[i].isLetter())
        ++i;
    const QStringView word = text.mid(wordStart, i - wordStart);
    int n = -1;
    if (!word.isEmpty()) {
        qsizetype j = i;
        while (j < text.size() && text[j].isSpace())
            ++j;
        if (j < text.size() && text[j] == QLatin1Char('(')) {
            ++j;
            while (j < text.size() && text[j].isSpace())
                ++j;
            const qsizetype digits = j;
            while (j < text.size() && text[j] >= QLatin1Char('0') && text[j] <= QLatin1Char('9'))
                ++j;
            const QStringView number = text.mid(digits, j - digits);
            while (j < text.size() && text[j].isSpace())
                ++j;
            // The size counts only when the closing bracket follows the digits: "TEXT(30)" gives
            // 30, while "DECIMAL(10,2)" stops at the comma and keeps the default size.
            if (!number.isEmpty() && j < text.size() && text[j] == QLatin1Char(')'))
                n = number.toInt();
        }
    }
    // The declared types of the competition files, without a copy each.
    static const QString known[] = {QStringLiteral("BYTE"),   QStringLiteral("SMALLINT"), QStringLiteral("INTEGER"),
                                    QStringLiteral("SINGLE"), QStringLiteral("DOUBLE"),   QStringLiteral("DATETIME"),
                                    QStringLiteral("BIT"),    QStringLiteral("TEXT")};
    // Runs parallel to the names above, so both arrays must be changed together.
    static const int knownSize[] = {1, 2, 4, 4, 8, 8, 2, 0};
    QString name;
    int defaultSize = 0;
    const QStringView nameText = word.isEmpty() ? text.trimmed() : word;
    for (size_t k = 0; k < std::size(known); ++k)
        if (nameText.compare(known[k], Qt::CaseInsensitive) == 0) {
            name = known[k];
            defaultSize = knownSize[k];
            break;
        }
    // A type that is not in the list is kept in capitals, with size 0 unless the declaration gave
    // one.
    if (name.isNull())
        name = nameText.toString().toUpper();
    if (type)
        *type = name;
    if (size)
        *size = n >= 0 ? n : defaultSize;
}

// Gives -1, 0 or 1 for sorting, filtering and Find. Null equals Null and comes before other
// values. Two numbers compare as doubles, anything else as text without regard to case: the
// numbers 9 and 10 give -1, but the texts "9" and "10" give 1, and so do the text "9" and the
// number 10.
int compareValues(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        const double x = numberOf(a);
        const double y = numberOf(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool IsNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QVariant Nz(const QVariant& v, const QVariant& ifNull)
{
    return IsNull(v) ? ifNull : v;
}

std::optional<double> optionalDouble(const QVariant& v)
{
    if (IsNull(v))
        return std::nullopt;
    // A value that is there but cannot be read as a number gives 0, not an empty result; the same
    // holds for optionalInt.
    return v.toDouble();
}

std::optional<int> optionalInt(const QVariant& v)
{
    if (IsNull(v))
        return std::nullopt;
    return v.toInt();
}

// Reads a stored Boolean in any of its forms: "True" in any case, a text such as "-1", or a number
// other than 0. Null, "False", "0" and an empty text are False.
bool isTrue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        return s.toDouble() != 0.0;
    }
    return v.toDouble() != 0.0;
}

// ---------------------------------------------------------------- FieldList

size_t FieldList::hashName(QStringView name)
{
    size_t h = 14695981039346656037ull;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // The folding has to agree with the comparison without regard to case in indexOf;
        // otherwise equal names would start at different slots and not be found. ASCII capitals
        // are folded by adding 32 ("A", 65, becomes "a", 97), which avoids the slower call.
        const char16_t folded = u < 0x80 ? ((u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u) : c.toCaseFolded().unicode();
        h = (h ^ folded) * 1099511628211ull;
    }
    return h;
}

// Builds the name lookup as a hash table with open addressing. The size is a power of two, so a
// mask can replace the division, and at least twice the number of fields: 5 fields need 10 and get
// 16 slots. As slots therefore stay empty, the search loops here and in indexOf come to an end.
FieldList::FieldList(QList<Field> fields) : m_list(std::move(fields))
{
    size_t count = 8;
    while (count < size_t(m_list.size()) * 2)
        count *= 2;
    m_slots.assign(count, -1);
    for (int i = 0; i < m_list.size(); ++i) {
        m_list[i].position = i;
        // indexOf already works on the half-filled table, because it sees just the names entered
        // so far. A later field of the same name can still be reached by its position.
        if (indexOf(m_list[i].name) >= 0)
            continue; // the first of equal names is the one found
        size_t s = hashName(m_list[i].name) & (count - 1);
        while (m_slots[s] >= 0)
            s = (s + 1) & (count - 1);
        m_slots[s] = i;
    }
}

int FieldList::indexOf(const QString& name) const
{
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    // Follows the same path of slots as the constructor did; the first empty slot proves that the
    // name is not in the list.
    for (size_t s = hashName(name) & mask;; s = (s + 1) & mask) {
        const int i = m_slots[s];
        if (i < 0)
            return -1;
        if (m_list[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
}

// ------------------------------------------------------------------- Record

int Record::indexOf(const QString& name) const
{
    return m_fields ? m_fields->indexOf(name) : -1;
}

QVariant Record::value(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw itemNotFoundError(name);
    // A record with fewer values than fields gives Null here, whereas reading by a position beyond
    // the values throws.
    return m_values.value(i);
}

QVariant Record::value(int position) const
{
    if (position < 0 || position >= m_values.size())
        throw itemNotFoundError(QString::number(position));
    return m_values[position];
}

const QList<Field>& Record::fields() const
{
    // A static list, because the caller gets a reference that must outlive this call.
    static const QList<Field> none;
    return m_fields ? m_fields->list() : none;
}

// ------------------------------------------------------------------- RowSet

namespace {

// The cell arrays of record sets that were closed, kept for the next query
// on the thread: a large query then fills memory that is already mapped,
// instead of growing a new array (copying its cells each time) in pages the
// system must hand out afresh. A few arrays of moderate size are kept.
class CellPool {
public:
    std::vector<QVariant> take()
    {
        if (m_free.empty())
            return {};
        // Hands out the array with the most room, as the size of the coming result is not known
        // yet.
        auto largest = std::max_element(m_free.begin(), m_free.end(), [](const auto& a, const auto& b) {
            return a.capacity() < b.capacity();
        });
        std::vector<QVariant> cells = std::move(*largest);
        m_free.erase(largest);
        return cells;
    }
    void give(std::vector<QVariant>&& cells)
    {
        // Limits what a thread holds on to: an array with room for more than 262144 cells is not
        // kept.
        constexpr size_t MaxCells = 256 * 1024;
        constexpr size_t MaxArrays = 2;
        if (cells.capacity() == 0 || cells.capacity() > MaxCells)
            return;
        // Destroys the values but keeps the memory, which is what the next query reuses.
        cells.clear();
        if (m_free.size() >= MaxArrays) {
            auto smallest = std::min_element(m_free.begin(), m_free.end(), [](const auto& a, const auto& b) {
                return a.capacity() < b.capacity();
            });
            // A full pool exchanges its smallest array only for a larger one. On this return the
            // caller's array is left with the caller, already emptied.
            if (smallest->capacity() >= cells.capacity())
                return;
            m_free.erase(smallest);
        }
        m_free.push_back(std::move(cells));
    }

private:
    std::vector<std::vector<QVariant>> m_free;
};

CellPool& cellPool()
{
    // One pool per thread, so it needs no lock.
    thread_local CellPool pool;
    return pool;
}

} // namespace

RowSet::~RowSet()
{
    giveCells(std::move(m_cells));
}

std::vector<QVariant> RowSet::takeCells()
{
    return cellPool().take();
}

void RowSet::giveCells(std::vector<QVariant>&& cells)
{
    cellPool().give(std::move(cells));
}

// Replaces the field list as a whole instead of changing it. Records handed out earlier share the
// old list and keep matching their own values. Cells already stored are not rearranged, so callers
// change the fields only while there are no rows.
void RowSet::setFields(QList<Field> fields)
{
    m_fields = std::make_shared<const FieldList>(std::move(fields));
    m_width = m_fields->size();
}

void RowSet::appendRow(const QVariantList& values, qint64 rowid)
{
    // Each row must take exactly m_width cells, because row i is found at i * m_width. Extra
    // values are cut off and missing ones are filled with Null.
    const qsizetype n = std::min<qsizetype>(values.size(), m_width);
    m_cells.insert(m_cells.end(), values.cbegin(), values.cbegin() + n);
    m_cells.resize(m_cells.size() + size_t(m_width - n));
    m_rows.push_back(Row{rowid, m_nextKey++});
}

void RowSet::storeRow(int index, const QVariantList& values)
{
    for (int i = 0; i < m_width; ++i)
        cell(index, i) = values.value(i);
}

QVariantList RowSet::rowValues(int index) const
{
    const auto first = m_cells.cbegin() + qsizetype(index) * m_width;
    return QVariantList(first, first + m_width);
}

// Puts the rows and their cells into the given order. Each index must appear exactly once: the
// cells are moved out, so a repeated index would find them already taken, and one left out would
// lose its row. The view still holds old indexes afterwards and has to be rebuilt.
void RowSet::reorderRows(const std::vector<int>& order)
{
    std::vector<Row> rows;
    std::vector<QVariant> cells;
    rows.reserve(m_rows.size());
    cells.reserve(m_cells.size());
    for (const int i : order) {
        rows.push_back(m_rows[size_t(i)]);
        const auto first = std::make_move_iterator(m_cells.begin() + qsizetype(i) * m_width);
        cells.insert(cells.end(), first, first + m_width);
    }
    m_rows = std::move(rows);
    m_cells = std::move(cells);
}

void RowSet::rebuildView()
{
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (rowVisible(i))
            m_view.push_back(i);
    // -1 stands before the first row and is also the position in an empty view.
    m_pos = m_view.empty() ? -1 : 0;
    m_currentDeleted = false;
}

void RowSet::requireCurrent() const
{
    if (!hasCurrent())
        throw noCurrentRecordError();
}

int RowSet::currentIndex() const
{
    requireCurrent();
    return m_view[m_pos];
}

// Takes the current row out of the rows, the cells and the view. The caller must have checked that
// there is a current row, because m_pos is used unchecked.
void RowSet::removeCurrent()
{
    const int rowIndex = m_view[m_pos];
    m_rows.erase(m_rows.begin() + rowIndex);
    const auto first = m_cells.begin() + qsizetype(rowIndex) * m_width;
    m_cells.erase(first, first + m_width);
    m_view.erase(m_view.begin() + m_pos);
    // Rows behind the deleted one have moved up by one. With the view 0, 2, 4, deleting row 2
    // leaves 0, 3.
    for (int& v : m_view)
        if (v > rowIndex)
            --v;
    // The deleted row stays "current" until the next move, as it always did.
    m_currentDeleted = true;
}

void RowSet::MoveFirst()
{
    commitPendingEdit();
    m_currentDeleted = false;
    m_pos = m_view.empty() ? -1 : 0;
}

void RowSet::MoveLast()
{
    commitPendingEdit();
    m_currentDeleted = false;
    m_pos = m_view.empty() ? -1 : int(m_view.size()) - 1;
}

void RowSet::MoveNext()
{
    // Storing comes first because it can move the position: a row being added becomes current when
    // it is stored, and the step is then taken from there.
    commitPendingEdit();
    if (isEOF() && !m_currentDeleted)
        throw noCurrentRecordError();
    if (m_currentDeleted)
        m_currentDeleted = false; // the next row already moved into this place
    else
        ++m_pos;
    if (m_pos > int(m_view.size()))
        m_pos = int(m_view.size());
}

void RowSet::MovePrevious()
{
    commitPendingEdit();
    if (BOF() && !m_currentDeleted)
        throw noCurrentRecordError();
    m_currentDeleted = false;
    // After a deletion m_pos stands on the row that followed the deleted one, so one step back
    // reaches the row before it.
    --m_pos;
    if (m_pos < -1)
        m_pos = -1;
}

int RowSet::AbsolutePosition() const
{
    return hasCurrent() ? m_pos + 1 : -1;
}

void RowSet::setAbsolutePosition(int position)
{
    // Checked before the pending edit is stored, so a refused position leaves that edit pending.
    // Positions count from 1.
    if (position < 1 || position > int(m_view.size()))
        throw Error(err::DatabaseError, QStringLiteral("Record position %1 is outside the record set").arg(position));
    commitPendingEdit();
    m_currentDeleted = false;
    m_pos = position - 1;
}

RowSet::Bookmark RowSet::bookmark() const
{
    // The key belongs to the row and not to its place, so a bookmark still finds the row after
    // sorting or after other rows were deleted.
    return m_rows[size_t(currentIndex())].key;
}

bool RowSet::setBookmark(Bookmark b)
{
    // Searches the view only. A deleted row or one hidden by a filter gives False, with the
    // position and a pending edit left alone.
    for (int i = 0; i < int(m_view.size()); ++i)
        if (m_rows[m_view[i]].key == b) {
            // Storing can add a row at the end of the view but does not shift earlier ones, so i
            // still means the row that was found.
            commitPendingEdit();
            m_currentDeleted = false;
            m_pos = i;
            return true;
        }
    return false;
}

bool RowSet::Find(const QString& fieldName, const QVariant& v, bool fromStart)
{
    const int f = fieldIndex(fieldName);
    if (f < 0)
        throw itemNotFoundError(fieldName);
    commitPendingEdit();
    // The search includes the current row, so to find the next match the caller has to call
    // MoveNext first. After a deletion m_pos already stands on the following row, and from before
    // the first row the search begins at 0.
    int start = fromStart ? 0 : (m_currentDeleted ? m_pos : std::max(m_pos, 0));
    m_currentDeleted = false;
    for (int i = start; i < int(m_view.size()); ++i)
        if (compareValues(cell(m_view[i], f), v) == 0) {
            m_pos = i;
            return true;
        }
    // Without a match the position goes past the last row, so the old current row is lost.
    m_pos = int(m_view.size());
    return false;
}

// Reads a search text of the form field = value, with or without square brackets round the field,
// and passes it to the other Find. "CompNr = 12" looks for the number 12, "CompNr = '12'" for the
// text; other operators give an error.
bool RowSet::Find(const QString& criterion)
{
    // A quoted value may hold line breaks.
    static const QRegularExpression re(QStringLiteral(R"(^\s*\[?(\w+)\]?\s*=\s*(.*?)\s*$)"),
                                       QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(criterion);
    if (!m.hasMatch())
        throw Error(err::DatabaseError, QStringLiteral("The search text \"%1\" is not understood").arg(criterion));
    QString text = m.captured(2);
    QVariant value;
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\''))) {
        // A doubled quote inside the quoted value stands for a single one: 'it''s' is read as
        // it's.
        value = text.mid(1, text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    } else {
        bool ok = false;
        const double number = text.toDouble(&ok);
        value = ok ? QVariant(number) : QVariant(text);
    }
    return Find(m.captured(1), value);
}

const Field& RowSet::field(int position) const
{
    if (position < 0 || position >= m_width)
        throw itemNotFoundError(QString::number(position));
    return (*m_fields)[position];
}

int RowSet::fieldIndex(const QString& name) const
{
    return m_fields->indexOf(name);
}

const Field& RowSet::field(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw itemNotFoundError(name);
    return (*m_fields)[i];
}

QVariant RowSet::value(int position) const
{
    if (position < 0 || position >= m_width)
        throw itemNotFoundError(QString::number(position));
    // While a row is being edited its unsaved values are read, which also works for a new row in
    // an empty set.
    if (m_editing)
        return m_editValues[position];
    return cell(currentIndex(), position);
}

QVariant RowSet::value(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw itemNotFoundError(name);
    return value(i);
}

void RowSet::setValue(int position, const QVariant& v)
{
    if (position < 0 || position >= m_width)
        throw itemNotFoundError(QString::number(position));
    // The first change copies the current row into the buffer, so it throws when there is no
    // current row. Later changes go to the same buffer until Update or CancelUpdate ends the edit.
    if (!m_editing) {
        m_editValues = rowValues(currentIndex());
        m_dirty.assign(size_t(m_width), false);
        m_editing = true;
        m_adding = false;
    }
    m_editValues[position] = v;
    // Recordset::Update writes only the marked columns to the database.
    m_dirty[position] = true;
}

void RowSet::setValue(const QString& name, const QVariant& v)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw itemNotFoundError(name);
    setValue(i, v);
}

void RowSet::CancelUpdate()
{
    // The stored row was not touched and AddNew did not move the position, so clearing the flags
    // brings the former current row back.
    m_editing = false;
    m_adding = false;
}

void RowSet::commitPendingEdit()
{
    // Update is virtual, so the derived class decides how to store. If it throws, the move or
    // search that called this stops before changing the position.
    if (m_editing)
        Update();
}

void RowSet::startAdding()
{
    commitPendingEdit();
    // The new row starts with Null in each field and nothing marked as set, so a column the caller
    // leaves alone gets its default from the database.
    m_editValues = QVariantList(m_width);
    m_dirty.assign(size_t(m_width), false);
    m_editing = true;
    m_adding = true;
}

Record RowSet::record() const
{
    if (m_editing)
        return Record(m_fields, m_editValues);
    return Record(m_fields, rowValues(currentIndex()));
}

// ---------------------------------------------------------------- Recordset

Recordset::Recordset(Database& db, const QString& sql, const QVariantList& params)
{
    open(db, sql, params);
}

void Recordset::open(Database& db, const QString& sql, const QVariantList& params)
{
    m_db = &db;
    // The serial noted here lets requireSameFile notice later that another database has been
    // opened behind the same object.
    m_serial = db.serial();
    m_sql = sql;
    m_params = params;
    Requery();
}

void Recordset::close()
{
    m_db = nullptr;
    m_rows.clear();
    // The pool may turn the array down and leave it here with its cells, which is why m_cells is
    // emptied once more below.
    giveCells(std::move(m_cells));
    m_cells = {};
    m_view.clear();
    m_pos = -1;
    m_editing = m_adding = m_currentDeleted = false;
    m_table.clear();
}

void Recordset::requireSameFile() const
{
    // Called before the database is read or written. A rowid belongs to the file it was read from;
    // in another file it could name a different row.
    if (!m_db)
        throw Error(err::DatabaseError, QStringLiteral("The record set is not open"));
    if (m_db->serial() != m_serial)
        throw Error(err::DatabaseError,
                    QStringLiteral("The record set was read from a database that is no longer open"),
                    ErrorKind::CannotOpen);
}

namespace {

// The column facts of a prepared query, from column `first` on.
QList<Field> fieldsOf(const Statement& st, int first)
{
    QList<Field> fields;
    fields.reserve(st.columnCount() - first);
    for (int i = first; i < st.columnCount(); ++i) {
        Field f;
        f.name = st.columnName(i);
        parseDeclaredType(st.columnDeclType(i), &f.type, &f.definedSize);
        f.table = st.columnTableName(i);
        // SQLite gives no table or origin for a calculated column, and Update and readBack pass
        // over such fields.
        f.origin = st.columnOriginName(i);
        fields.append(f);
    }
    return fields;
}

// The first column that comes from a table names the table changes go to.
QString firstTableOf(const QList<Field>& fields)
{
    for (const Field& f : fields)
        if (!f.table.isEmpty())
            return f.table;
    return QString();
}

// The query with the rowid of `table` read before the selected columns.
QString withRowid(const QString& sql, int selectEnd, const QString& table)
{
    // Cuts off the leading SELECT and puts a new one with the rowid in front: "SELECT Name FROM
    // Club" becomes SELECT "Club".rowid, Name FROM Club. The rowid is therefore column 0 and the
    // selected columns start at 1.
    return QStringLiteral("SELECT %1.rowid, ").arg(quoted(table)) + sql.mid(selectEnd);
}

std::optional<Statement> tryPrepare(Database& db, const QString& sql)
{
    // A failure here is an answer and not an error: the rowid cannot be read this way, for example
    // because the query gives the table an alias. The caller then falls back to the plain query.
    try {
        return std::optional<Statement>(std::in_place, db, sql);
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

namespace {

// What the text of a query says about writing its rows back.
struct QueryShape {
    // Rows of one table (not grouped, distinct or compound) whose rowid can
    // be read beside the selected columns, after the leading SELECT ending
    // at selectEnd.
    bool rowsOfOneTable = false;
    qsizetype selectEnd = 0;
    // The first table named after FROM ("" for a subquery).
    QString firstFrom;
};

QueryShape shapeOf(const QString& sql)
{
    // The windows open the same few queries again and again: each text is
    // looked at once.
    thread_local QHash<QString, QueryShape> known;
    const auto it = known.constFind(sql);
    if (it != known.constEnd())
        return *it;
    // Looks for these words anywhere in the text, so one inside a subquery also makes the record
    // set read-only.
    static const QRegularExpression notRows(QStringLiteral(R"(\b(GROUP\s+BY|DISTINCT|UNION|INTERSECT|EXCEPT)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression leadingSelect(QStringLiteral(R"(^\s*SELECT\s)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression firstFrom(QStringLiteral(R"(\bFROM\s+[\["]?(\w+))"),
                                              QRegularExpression::CaseInsensitiveOption);
    QueryShape shape;
    const auto select = leadingSelect.match(sql);
    shape.rowsOfOneTable = select.hasMatch() && !notRows.match(sql).hasMatch();
    // Is -1 when the text does not begin with SELECT; it is used only when rowsOfOneTable is true,
    // which rules that out.
    shape.selectEnd = select.capturedEnd();
    shape.firstFrom = firstFrom.match(sql).captured(1);
    // Keeps the store from growing without end when texts with changing values are opened; the
    // shapes are simply worked out again.
    if (known.size() >= 1024)
        known.clear();
    known.insert(sql, shape);
    return shape;
}

} // namespace

void Recordset::Requery()
{
    requireSameFile();
    // The rowid of the first table a column comes from is read beside the
    // selected columns, so changes can be written back. Queries whose rows
    // are not rows of one table (grouped, distinct, compound) stay read-only.
    const QueryShape shape = shapeOf(m_sql);
    const bool rowsOfOneTable = shape.rowsOfOneTable;

    // Most queries take their first column from the first table after FROM:
    // the query is prepared once, with that table's rowid. Otherwise the
    // plain query tells which table it is.
    std::optional<Statement> st;
    QList<Field> fields;
    QString table;
    QString guessed;
    if (rowsOfOneTable) {
        guessed = shape.firstFrom;
        if (!guessed.isEmpty())
            if (auto rowid = tryPrepare(*m_db, withRowid(m_sql, shape.selectEnd, guessed)))
                st.emplace(std::move(*rowid));
        if (st) {
            fields = fieldsOf(*st, 1);
            table = firstTableOf(fields);
            // The rowid must belong to the table that changes will go to. In a join whose first
            // column comes from the second table, the guessed rowid would name rows of the wrong
            // table.
            if (table.compare(guessed, Qt::CaseInsensitive) != 0)
                st.reset();
        }
    }
    // The number of columns read before the selected ones: 1 with a rowid in front, 0 for the
    // plain query.
    int offset = 1;
    if (!st) {
        st.emplace(*m_db, m_sql);
        fields = fieldsOf(*st, 0);
        table = firstTableOf(fields);
        offset = 0;
        // If the table is the one guessed above, its rowid has already failed and is not tried
        // again. A query such as "SELECT count(*) FROM Club" has no column from a table and stays
        // read-only.
        if (rowsOfOneTable && !table.isEmpty() && table.compare(guessed, Qt::CaseInsensitive) != 0) {
            if (auto rowid = tryPrepare(*m_db, withRowid(m_sql, shape.selectEnd, table))) {
                st.emplace(std::move(*rowid));
                offset = 1;
            }
        }
    }
    m_table = offset == 1 ? table : QString();

    // The old rows are dropped only now, after the query has been prepared, so a query that fails
    // to prepare leaves them in place.
    m_rows.clear();
    m_cells.clear();
    // An array with room of its own is reused; only a new or closed record set asks the pool.
    if (m_cells.capacity() == 0)
        m_cells = takeCells();
    // A pending edit is dropped here, not stored.
    m_editing = m_adding = false;
    setFields(std::move(fields));
    st->bind(m_params);
    const int n = m_width;
    while (st->step()) {
        for (int i = 0; i < n; ++i)
            m_cells.push_back(st->value(i + offset));
        // The keys go on counting through a requery, so a bookmark taken before it finds nothing
        // instead of a different row. Without a rowid 0 is stored, which is not used because
        // m_table is empty then.
        m_rows.push_back(Row{offset ? st->columnInt64(0) : 0, m_nextKey++});
    }
    rebuildView();
}

void Recordset::AddNew()
{
    if (m_table.isEmpty())
        throw Error(err::NotUpdatable, QStringLiteral("The record set cannot be updated"));
    startAdding();
}

// Reads the row's own columns from the database again after a write, so the cells show what was
// really stored, such as column defaults or converted values. Calculated columns and those of
// other tables are left as they are, and so is the whole row when the rowid is no longer found.
void Recordset::readBack(int index)
{
    QStringList cols;
    QList<int> positions;
    for (const Field& f : m_fields->list())
        if (f.table.compare(m_table, Qt::CaseInsensitive) == 0 && !f.origin.isEmpty()) {
            cols << quoted(f.origin);
            // Keeps the field's place in the row, since the columns read back can be fewer than
            // the fields.
            positions << f.position;
        }
    if (cols.isEmpty())
        return;
    Statement st(*m_db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(QLatin1String(", ")), quoted(m_table)));
    st.bind({m_rows[size_t(index)].rowid});
    if (st.step())
        for (int i = 0; i < positions.size(); ++i)
            cell(index, positions[i]) = st.value(i);
}

// Writes the pending edit to the table and then to the cells. The edit flags are cleared at the
// very end, so when the database refuses the write the edit stays pending with its values.
void Recordset::Update()
{
    if (!m_editing)
        return;
    requireSameFile();
    if (m_table.isEmpty())
        throw Error(err::NotUpdatable, QStringLiteral("The record set cannot be updated"));
    QStringList cols;
    QVariantList values;
    for (int i = 0; i < m_width; ++i) {
        const Field& f = (*m_fields)[i];
        // Only fields that were set and come straight from a column of the updated table are
        // written; cols and values stay in step, because they are filled together.
        if (m_dirty[i] && f.table.compare(m_table, Qt::CaseInsensitive) == 0 && !f.origin.isEmpty()) {
            cols << quoted(f.origin);
            values << m_editValues[i];
        }
    }
    if (m_adding) {
        // An empty column list is not valid in an INSERT, so a row in which nothing was set uses
        // DEFAULT VALUES.
        const QString sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(m_table), cols.join(QLatin1String(", ")),
                       QStringList(cols.size(), QStringLiteral("?")).join(QLatin1String(", ")));
        m_db->execute(sql, values);
        // The new rowid must be fetched before another insert on this connection replaces it;
        // readBack and later changes find the row by it.
        appendRow(m_editValues, m_db->lastInsertRowId());
        const int index = int(m_rows.size()) - 1;
        readBack(index);
        // The new row goes to the end and becomes current, whatever the WHERE or ORDER BY of the
        // query says; a Requery puts it in its proper place.
        m_view.push_back(index);
        m_pos = int(m_view.size()) - 1;
        m_currentDeleted = false;
    } else {
        const int index = m_view[m_pos];
        // When only calculated fields or fields of other tables were set, nothing is sent to the
        // database.
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const QString& c : cols)
                sets << c + QStringLiteral(" = ?");
            // Must come last, because the rowid fills the final "?": UPDATE "Club" SET "Name" = ?
            // WHERE rowid = ?.
            values << m_rows[size_t(index)].rowid;
            m_db->execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted(m_table), sets.join(QLatin1String(", "))),
                          values);
        }
        // Fields of other tables (a joined query) keep what was set in the set.
        storeRow(index, m_editValues);
        readBack(index);
    }
    m_editing = false;
    m_adding = false;
}

void Recordset::Delete()
{
    if (m_table.isEmpty())
        throw Error(err::NotUpdatable, QStringLiteral("The record set cannot be updated"));
    // A row being added is not in the database yet, so dropping the buffer is all there is to do.
    if (m_editing && m_adding) {
        CancelUpdate();
        return;
    }
    requireSameFile();
    // Throws when there is no current row, before anything is deleted.
    const qint64 rowid = m_rows[size_t(currentIndex())].rowid;
    m_db->execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(m_table)), {rowid});
    // Reached only when the database has deleted the row. A pending change to it is dropped, as a
    // later move would otherwise try to store it.
    m_editing = false;
    removeCurrent();
}

} // namespace orvane
