#include "database/Recordset.h"

#include <QRegularExpression>

namespace orvane {

namespace {

Error noCurrentRecord()
{
    return Error(err::NoCurrentRecord,
                 QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested "
                                "operation requires a current record."));
}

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
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    return v.toDouble();
}

int fieldIndexIn(const QList<Field>& fields, const QString& name)
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString quoted(const QString& identifier)
{
    QString q = identifier;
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
    static const QRegularExpression re(QStringLiteral(R"(^\s*([A-Za-z]+)\s*(?:\(\s*(\d+)\s*\))?)"));
    const auto m = re.match(declared);
    const QString name = m.hasMatch() ? m.captured(1).toUpper() : declared.trimmed().toUpper();
    int n = 0;
    if (!m.captured(2).isEmpty())
        n = m.captured(2).toInt();
    else if (name == QLatin1String("BYTE"))
        n = 1;
    else if (name == QLatin1String("SMALLINT") || name == QLatin1String("BIT"))
        n = 2;
    else if (name == QLatin1String("INTEGER") || name == QLatin1String("SINGLE"))
        n = 4;
    else if (name == QLatin1String("DOUBLE") || name == QLatin1String("DATETIME"))
        n = 8;
    if (type)
        *type = name;
    if (size)
        *size = n;
}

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

// ------------------------------------------------------------------- Record

int Record::indexOf(const QString& name) const
{
    return m_fields ? fieldIndexIn(*m_fields, name) : -1;
}

QVariant Record::value(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw itemNotFoundError(name);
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
    static const QList<Field> none;
    return m_fields ? *m_fields : none;
}

// ------------------------------------------------------------------- RowSet

void RowSet::setFields(QList<Field> fields)
{
    for (int i = 0; i < fields.size(); ++i)
        fields[i].position = i;
    m_fields = std::make_shared<QList<Field>>(std::move(fields));
}

void RowSet::addLoadedRow(QVariantList values, qint64 rowid)
{
    m_rows.push_back(Row{std::move(values), rowid, m_nextKey++});
}

void RowSet::rebuildView()
{
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (rowVisible(m_rows[i]))
            m_view.push_back(i);
    m_pos = m_view.empty() ? -1 : 0;
    m_currentDeleted = false;
}

void RowSet::requireCurrent() const
{
    if (!hasCurrent())
        throw noCurrentRecord();
}

RowSet::Row& RowSet::currentRow()
{
    requireCurrent();
    return m_rows[m_view[m_pos]];
}

const RowSet::Row& RowSet::currentRow() const
{
    requireCurrent();
    return m_rows[m_view[m_pos]];
}

void RowSet::removeCurrent()
{
    const int rowIndex = m_view[m_pos];
    m_rows.erase(m_rows.begin() + rowIndex);
    m_view.erase(m_view.begin() + m_pos);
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
    commitPendingEdit();
    if (isEOF() && !m_currentDeleted)
        throw noCurrentRecord();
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
        throw noCurrentRecord();
    m_currentDeleted = false;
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
    if (position < 1 || position > int(m_view.size()))
        throw Error(err::DatabaseError, QStringLiteral("Record position %1 is outside the record set").arg(position));
    commitPendingEdit();
    m_currentDeleted = false;
    m_pos = position - 1;
}

RowSet::Bookmark RowSet::bookmark() const
{
    return currentRow().key;
}

bool RowSet::setBookmark(Bookmark b)
{
    for (int i = 0; i < int(m_view.size()); ++i)
        if (m_rows[m_view[i]].key == b) {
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
    int start = fromStart ? 0 : (m_currentDeleted ? m_pos : std::max(m_pos, 0));
    m_currentDeleted = false;
    for (int i = start; i < int(m_view.size()); ++i)
        if (compareValues(m_rows[m_view[i]].values[f], v) == 0) {
            m_pos = i;
            return true;
        }
    m_pos = int(m_view.size());
    return false;
}

bool RowSet::Find(const QString& criterion)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*\[?(\w+)\]?\s*=\s*(.*?)\s*$)"));
    const auto m = re.match(criterion);
    if (!m.hasMatch())
        throw Error(err::DatabaseError, QStringLiteral("The search text \"%1\" is not understood").arg(criterion));
    QString text = m.captured(2);
    QVariant value;
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\''))) {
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
    if (position < 0 || position >= m_fields->size())
        throw itemNotFoundError(QString::number(position));
    return (*m_fields)[position];
}

int RowSet::fieldIndex(const QString& name) const
{
    return fieldIndexIn(*m_fields, name);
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
    if (position < 0 || position >= m_fields->size())
        throw itemNotFoundError(QString::number(position));
    if (m_editing)
        return m_editValues[position];
    return currentRow().values[position];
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
    if (position < 0 || position >= m_fields->size())
        throw itemNotFoundError(QString::number(position));
    if (!m_editing) {
        m_editValues = currentRow().values;
        m_dirty.assign(m_fields->size(), false);
        m_editing = true;
        m_adding = false;
    }
    m_editValues[position] = v;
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
    m_editing = false;
    m_adding = false;
}

void RowSet::commitPendingEdit()
{
    if (m_editing)
        Update();
}

void RowSet::startAdding()
{
    commitPendingEdit();
    m_editValues = QVariantList(m_fields->size());
    m_dirty.assign(m_fields->size(), false);
    m_editing = true;
    m_adding = true;
}

Record RowSet::record() const
{
    if (m_editing)
        return Record(m_fields, m_editValues);
    return Record(m_fields, currentRow().values);
}

// ---------------------------------------------------------------- Recordset

Recordset::Recordset(Database& db, const QString& sql, const QVariantList& params)
{
    open(db, sql, params);
}

void Recordset::open(Database& db, const QString& sql, const QVariantList& params)
{
    m_db = &db;
    m_serial = db.serial();
    m_sql = sql;
    m_params = params;
    Requery();
}

void Recordset::close()
{
    m_db = nullptr;
    m_rows.clear();
    m_view.clear();
    m_pos = -1;
    m_editing = m_adding = m_currentDeleted = false;
    m_table.clear();
}

void Recordset::requireSameFile() const
{
    if (!m_db)
        throw Error(err::DatabaseError, QStringLiteral("The record set is not open"));
    if (m_db->serial() != m_serial)
        throw Error(err::DatabaseError,
                    QStringLiteral("The record set was read from a database that is no longer open"),
                    ErrorKind::CannotOpen);
}

void Recordset::Requery()
{
    requireSameFile();
    Statement plain(*m_db, m_sql);
    QList<Field> fields;
    for (int i = 0; i < plain.columnCount(); ++i) {
        Field f;
        f.name = plain.columnName(i);
        parseDeclaredType(plain.columnDeclType(i), &f.type, &f.definedSize);
        f.table = plain.columnTableName(i);
        f.origin = plain.columnOriginName(i);
        fields.append(f);
    }

    // The first column that comes from a table names the table changes go
    // to; its rowid is read beside the selected columns. Queries whose rows
    // are not rows of one table (grouped, distinct, compound) stay read-only.
    m_table.clear();
    for (const Field& f : fields)
        if (!f.table.isEmpty()) {
            m_table = f.table;
            break;
        }
    static const QRegularExpression notRows(QStringLiteral(R"(\b(GROUP\s+BY|DISTINCT|UNION|INTERSECT|EXCEPT)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression leadingSelect(QStringLiteral(R"(^\s*SELECT\s)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    std::optional<Statement> withRowid;
    if (!m_table.isEmpty() && !notRows.match(m_sql).hasMatch()) {
        const auto m = leadingSelect.match(m_sql);
        if (m.hasMatch()) {
            const QString sql = QStringLiteral("SELECT %1.rowid, ").arg(quoted(m_table)) + m_sql.mid(m.capturedEnd());
            try {
                withRowid.emplace(*m_db, sql);
            } catch (const Error&) {
                withRowid.reset();
            }
        }
    }
    if (!withRowid)
        m_table.clear();

    m_rows.clear();
    m_editing = m_adding = false;
    setFields(fields);
    const int offset = withRowid ? 1 : 0;
    Statement& st = withRowid ? *withRowid : plain;
    st.bind(m_params);
    const int n = int(fields.size());
    while (st.step()) {
        QVariantList values;
        values.reserve(n);
        for (int i = 0; i < n; ++i)
            values.append(st.value(i + offset));
        addLoadedRow(std::move(values), withRowid ? st.value(0).toLongLong() : 0);
    }
    rebuildView();
}

void Recordset::AddNew()
{
    if (m_table.isEmpty())
        throw Error(err::NotUpdatable, QStringLiteral("The record set cannot be updated"));
    startAdding();
}

void Recordset::readBack(Row& row)
{
    QStringList cols;
    QList<int> positions;
    for (const Field& f : *m_fields)
        if (f.table.compare(m_table, Qt::CaseInsensitive) == 0 && !f.origin.isEmpty()) {
            cols << quoted(f.origin);
            positions << f.position;
        }
    if (cols.isEmpty())
        return;
    Statement st(*m_db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(QLatin1String(", ")), quoted(m_table)));
    st.bind({row.rowid});
    if (st.step())
        for (int i = 0; i < positions.size(); ++i)
            row.values[positions[i]] = st.value(i);
}

void Recordset::Update()
{
    if (!m_editing)
        return;
    requireSameFile();
    if (m_table.isEmpty())
        throw Error(err::NotUpdatable, QStringLiteral("The record set cannot be updated"));
    QStringList cols;
    QVariantList values;
    for (int i = 0; i < m_fields->size(); ++i) {
        const Field& f = (*m_fields)[i];
        if (m_dirty[i] && f.table.compare(m_table, Qt::CaseInsensitive) == 0 && !f.origin.isEmpty()) {
            cols << quoted(f.origin);
            values << m_editValues[i];
        }
    }
    if (m_adding) {
        const QString sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(m_table), cols.join(QLatin1String(", ")),
                       QStringList(cols.size(), QStringLiteral("?")).join(QLatin1String(", ")));
        m_db->execute(sql, values);
        Row row{m_editValues, m_db->lastInsertRowId(), m_nextKey++};
        readBack(row);
        m_rows.push_back(std::move(row));
        m_view.push_back(int(m_rows.size()) - 1);
        m_pos = int(m_view.size()) - 1;
        m_currentDeleted = false;
    } else {
        Row& row = m_rows[m_view[m_pos]];
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const QString& c : cols)
                sets << c + QStringLiteral(" = ?");
            values << row.rowid;
            m_db->execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted(m_table), sets.join(QLatin1String(", "))),
                          values);
        }
        // Fields of other tables (a joined query) keep what was set in the set.
        row.values = m_editValues;
        readBack(row);
    }
    m_editing = false;
    m_adding = false;
}

void Recordset::Delete()
{
    if (m_table.isEmpty())
        throw Error(err::NotUpdatable, QStringLiteral("The record set cannot be updated"));
    if (m_editing && m_adding) {
        CancelUpdate();
        return;
    }
    requireSameFile();
    const Row& row = currentRow();
    m_db->execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(m_table)), {row.rowid});
    m_editing = false;
    removeCurrent();
}


} // namespace orvane
