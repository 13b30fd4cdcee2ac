/*
 * Copies rows of a table from a source database into a target database, refusing rows that a check
 * supplied by the caller or the target's own constraints reject. Before a table is read, its
 * column names are compared in both databases, and the target's column list then serves both the
 * SELECT and the INSERT. The append loop reads one source row, renumbers a key if asked, checks
 * the row and inserts it. Depending on m_collecting, a refused row either ends the copy with an
 * exception or is noted in m_refused and skipped. Column lists and checks are kept per table, so
 * later calls reuse them.
 */
#include "database/RowCopy.h"

#include "common/Error.h"
#include "database/Connect.h"

#include <QSet>

#include <utility>

#include <sqlite3.h>

namespace orvane {

namespace {

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Case-folded names in a set, so that two column lists compare equal whatever their order or case:
// CompNr, LegNr matches LEGNR, compnr.
QSet<QString> folded(const QStringList& names)
{
    QSet<QString> out;
    for (const QString& n : names)
        out.insert(n.toCaseFolded());
    return out;
}

QString whereClause(const QString& where) { return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where; }

} // namespace

QStringList tableColumns(Database& db, const QString& table)
{
    QStringList names;
    Statement st(db, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    st.bind({table});
    while (st.step())
        names << st.value(0).toString();
    return names;
}

Error otherColumnsError(const QString& table, const QString& otherPath)
{
    return Error(err::DatabaseError, QStringLiteral("Table ") + table + QStringLiteral(" of ") + otherPath
                                         + QStringLiteral(" does not have the columns of this competition"));
}

// Number and kind are carried over from the original error, so causedByRow answers the same for
// the wrapped one. Both texts go into a single arg call; a "%1" inside a path or message is
// therefore not taken for a placeholder.
Error sourceRowError(const Error& refused, const QString& sourcePath)
{
    return Error(refused.number(),
                 QStringLiteral("A row of the file %1 cannot be stored: %2").arg(sourcePath, refused.description()),
                 refused.kind());
}

Error targetWriteError(const Error& failed, const QString& targetPath)
{
    return Error(failed.number(),
                 QStringLiteral("The file %1 cannot be written: %2").arg(targetPath, failed.description()),
                 failed.kind());
}

// Tells whether the row's content caused the error. When refusals are collected, append skips the
// row on true and lets the error end the copy on false.
bool causedByRow(const Error& e)
{
    switch (e.kind()) {
    case ErrorKind::DuplicateKey:
    case ErrorKind::RelatedRows:
    case ErrorKind::OtherConstraint:
        return true;
    default:
        // Errors of the program's own conversions of a value.
        return e.number() == err::TypeMismatch || e.number() == err::Overflow;
    }
}

// The search stops at the shorter of the two lists, so a column without a value counts as missing
// and gives -1.
int CopiedRow::index(const QString& column) const
{
    for (int i = 0; i < m_columns.size() && i < m_values.size(); ++i)
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant CopiedRow::value(const QString& column) const
{
    const int i = index(column);
    return i < 0 ? QVariant() : m_values.at(i);
}

// Names the row by those key columns it has, in the order of the list below. A missing column and
// a Null are both left out: NavTestNr 2, CompNr 7 and a Null LegNr give "test 2, competitor 7". A
// row with none of them gives an empty text.
QString CopiedRow::named() const
{
    static const std::pair<const char*, const char*> keys[] = {
        {"NavTestNr", "test"}, {"RouteNr", "route"},     {"CompNr", "competitor"}, {"LegNr", "leg"},
        {"WpSortKey", "point"}, {"Landing", "landing"}, {"ObsIndex", "observation"}, {"Target", "target"},
        {"TargetNr", "target number"}};
    QStringList parts;
    for (const auto& [column, word] : keys) {
        const QVariant v = value(QLatin1String(column));
        if (v.isValid() && !v.isNull())
            parts << QLatin1String(word) + QLatin1Char(' ') + v.toString();
    }
    return parts.join(QStringLiteral(", "));
}

// An empty result means the row is accepted, also when there is no check. Otherwise the text is
// put on one line with the row's keys: table Landings, CompNr 7 and the refusal "too high" give
// "its Landings row of competitor 7 is refused: too high".
QString copiedRowRefusal(const RowCheck& check, const QString& table, const CopiedRow& row)
{
    if (!check)
        return QString();
    QString refusal = check(row);
    if (refusal.isEmpty())
        return QString();
    refusal.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString which = row.named();
    return QStringLiteral("its %1 row%2 is refused: %3")
        .arg(table, which.isEmpty() ? QString() : QStringLiteral(" of ") + which, refusal.simplified());
}

void checkCopiedRow(const RowCheck& check, const QString& table, const CopiedRow& row)
{
    const QString refusal = copiedRowRefusal(check, table, row);
    if (!refusal.isEmpty())
        throw Error(err::DatabaseError, refusal, ErrorKind::OtherConstraint);
}

RowCopier::RowCopier(Database& source, Database& target, QString otherPath, RowChecks checks)
    : m_source(source), m_target(target), m_otherPath(std::move(otherPath)), m_checks(std::move(checks))
{
}

// The factory m_checks is asked once per table name; an empty check is stored too, so a table
// without one is not asked about again.
const RowCheck& RowCopier::checkOf(const QString& table)
{
    auto it = m_tableChecks.find(table);
    if (it == m_tableChecks.end())
        it = m_tableChecks.insert(table, m_checks ? m_checks(table) : RowCheck());
    return *it;
}

void RowCopier::checkRow(const QString& table, const CopiedRow& row)
{
    writeSourceRow(m_source.path(), m_target.path(), [&] { checkCopiedRow(checkOf(table), table, row); });
}

QString RowCopier::refusalOf(const QString& table, const CopiedRow& row)
{
    return copiedRowRefusal(checkOf(table), table, row);
}

// A trial run that writes nothing: it returns the refusals of all matching source rows instead of
// stopping at the first. Only the check is consulted, so a key the target already holds does not
// show up here. Without a check it returns before the columns are compared.
QStringList RowCopier::refusals(const QString& table, const QString& where, const QVariantList& params)
{
    QStringList out;
    const RowCheck& check = checkOf(table);
    if (!check)
        return out;
    const QStringList& names = columns(table);
    QStringList list;
    for (const QString& n : names)
        list << quoted(n);
    readingOtherCompetition(m_source.path(), [&] {
        Statement read(m_source, QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                     + quoted(table) + whereClause(where));
        read.bind(params);
        while (read.step()) {
            QVariantList values;
            for (int i = 0; i < names.size(); ++i)
                values << read.value(i);
            const QString refusal = copiedRowRefusal(check, table, CopiedRow(names, std::move(values)));
            if (!refusal.isEmpty())
                out << refusal;
        }
    });
    return out;
}

void RowCopier::checkColumns(const QString& table)
{
    if (m_checked.contains(table))
        return;
    const QStringList target = tableColumns(m_target, table);
    const QStringList source = tableColumns(m_source, table);
    // The isEmpty test catches a table missing from both databases, whose two empty lists would
    // otherwise count as equal.
    if (target.isEmpty() || source.size() != target.size() || folded(source) != folded(target))
        throw otherColumnsError(table, m_otherPath);
    m_checked.insert(table, target);
}

// The names come in the target's order and spelling. The lookup cannot miss, since checkColumns
// either throws or leaves an entry for the table.
const QStringList& RowCopier::columns(const QString& table)
{
    checkColumns(table);
    return *m_checked.find(table);
}

// Returns the rows written by this call, while m_rows and the progress callback run on over all
// calls. Refused rows count in neither.
qint64 RowCopier::append(const QString& table, const QString& where, const QVariantList& params,
                         const RowRenumber& renumber)
{
    const QStringList& names = columns(table);
    int renumbered = -1;
    // Stays -1 when no renumbering is asked for or the table lacks the column; the rows then keep
    // their stored keys.
    if (renumber.value)
        for (int i = 0; i < int(names.size()); ++i)
            if (names.at(i).compare(renumber.column, Qt::CaseInsensitive) == 0)
                renumbered = i;
    QStringList list, marks;
    for (const QString& n : names) {
        list << quoted(n);
        marks << QStringLiteral("?");
    }
    Statement read(m_source, QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                 + quoted(table) + whereClause(where));
    read.bind(params);
    Statement write(m_target, QStringLiteral("INSERT INTO ") + quoted(table) + QStringLiteral(" (")
                                  + list.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                  + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
    qint64 written = 0;
    const int n = int(names.size());
    const QString sourcePath = m_source.path();
    const RowCheck& check = checkOf(table);
    for (;;) {
        bool more = false;
        try {
            more = read.step();
        } catch (const Error&) {
            // A row that cannot be read is the source file's damage.
            readingOtherCompetition(sourcePath, [] { throw; });
        }
        if (!more)
            break;
        // Built on demand from the row read currently stands on, so without a check or renumbering
        // no list of values is made for a row that is written. It is valid only until the next
        // read.step().
        const auto storedValues = [&] {
            QVariantList values;
            values.reserve(n);
            for (int i = 0; i < n; ++i)
                values << read.value(i);
            return values;
        };
        // A renumbered key takes its new whole number in the file written.
        const QVariant number =
            renumbered >= 0 ? renumber.value(CopiedRow(names, storedValues())) : QVariant();
        const auto rowValues = [&] {
            QVariantList values = storedValues();
            if (number.isValid())
                values[renumbered] = number;
            return CopiedRow(names, std::move(values));
        };
        // The check gets the row with its new number, as it would be stored. When collecting, a
        // refused row is left out and the copy goes on.
        if (m_collecting && check) {
            if (const QString refusal = copiedRowRefusal(check, table, rowValues()); !refusal.isEmpty()) {
                m_refused << refusal;
                continue;
            }
        }
        // The check runs inside the try so that its refusal takes the same way out, through
        // writeSourceRow, as an error of the INSERT.
        try {
            if (check && !m_collecting)
                checkCopiedRow(check, table, rowValues());
            // The stored values themselves, type and bytes unchanged (a
            // renumbered key: its new whole number).
            for (int i = 0; i < n; ++i) {
                // Parameters count from 1 and result columns from 0, so column 0 goes to parameter
                // 1.
                const int rc = i == renumbered && number.isValid()
                    ? sqlite3_bind_int64(write.handle(), i + 1, number.toLongLong())
                    : sqlite3_bind_value(write.handle(), i + 1, sqlite3_column_value(read.handle(), i));
                if (rc != SQLITE_OK)
                    m_target.throwError(rc, QStringLiteral("binding a copied value"));
            }
            write.step();
            write.reset();
        } catch (const Error& e) {
            // SQLite refuses new bindings on a statement that was stepped and not reset, so this
            // must come before the next row is tried.
            write.reset();
            if (m_collecting && causedByRow(e)) {
                // The target's own refusal (a key it holds, a row it lacks).
                const QString which = rowValues().named();
                m_refused << QStringLiteral("its %1 row%2 is refused: %3")
                                 .arg(table, which.isEmpty() ? QString() : QStringLiteral(" of ") + which,
                                      e.description().simplified());
                continue;
            }
            // The bare throw raises the caught error again inside writeSourceRow, which is given
            // both paths along with it.
            writeSourceRow(sourcePath, m_target.path(), [] { throw; });
        }
        ++written;
        ++m_rows;
        if (m_progress)
            m_progress(m_rows);
    }
    return written;
}

// Deletes the target rows that match the condition, then copies the source rows matching the same
// condition and parameters. The condition must therefore make sense in both databases. Columns are
// compared first, so a table that does not match is reported before anything is deleted. The two
// steps open no transaction of their own.
qint64 RowCopier::replace(const QString& table, const QString& where, const QVariantList& params)
{
    checkColumns(table);
    // Only the target takes part in the delete: a failure is the target's.
    writeSourceRow(QString(), m_target.path(), [&] {
        m_target.execute(QStringLiteral("DELETE FROM ") + quoted(table) + whereClause(where), params);
    });
    return append(table, where, params);
}

} // namespace orvane
