#pragma once
// Copies rows of one table between two competition files: the start-list
// import and the result copies of a shared competition use it. Rows are
// written by column name, never by position, and only once the table holds
// the same column names in both files (compared without regard to case,
// their order free). The caller runs the copies of one command in one
// transaction on the file it writes.
//
//   RowCopier copy(master, gcnnDatabase, gstrMasterFile);   // source, target, the other file's path
//   gcnnDatabase.transaction([&] {
//       copy.append("NavTest", "RouteNr = ?", {routeNr});
//       copy.replace("GroundRes", "NavTestNr = ? AND CompNr = ?", {test, compNr});
//   });
//
// A refused row (a key the target holds, a competitor it lacks, a value a
// rule of the table refuses: the checks given) throws the
// database's error naming the source file (sourceRowError); a target that
// cannot be written (read-only, disk full, locked) throws the error naming
// the target (targetWriteError). The caller's transaction rolls the copy
// back; a source that cannot be read is that file's damage.

#include "database/Database.h"

#include <QString>
#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace orvane {

// The column names of a table, in order (PRAGMA table_info).
QStringList tableColumns(Database& db, const QString& table);

// The error of a table whose columns differ in the other file.
Error otherColumnsError(const QString& table, const QString& otherPath);

// A row read from another competition file that the file written refused:
// the database's error (number and kind kept), its text naming the file the
// row came from.
Error sourceRowError(const Error& refused, const QString& sourcePath);
// The file written failed on its own while storing a copied row (read-only,
// disk full, locked, damaged): the error (number and kind kept), its text
// naming that file.
Error targetWriteError(const Error& failed, const QString& targetPath);
// Whether a failed write of a copied row was caused by the row itself (a key
// the target holds, a related row it lacks, a value its column refuses).
bool causedByRow(const Error& e);
// Runs write, which stores a row read from the source file into the file at
// targetPath. A refusal of the row throws sourceRowError; a failure of the
// target file itself throws targetWriteError (an empty path: the error as it
// is). A write of the target's own rows passes an empty sourcePath.
template <typename Write>
void writeSourceRow(const QString& sourcePath, const QString& targetPath, Write&& write)
{
    try {
        write();
    } catch (const Error& e) {
        if (causedByRow(e)) {
            if (sourcePath.isEmpty())
                throw;
            throw sourceRowError(e, sourcePath);
        }
        if (targetPath.isEmpty())
            throw;
        throw targetWriteError(e, targetPath);
    }
}

// A row read from another competition file before it is written: its
// values by column name (compared without regard to case).
class CopiedRow {
public:
    CopiedRow(const QStringList& columns, QVariantList values) : m_columns(columns), m_values(std::move(values)) {}
    // The value of the column; an invalid QVariant where the row has no such column.
    QVariant value(const QString& column) const;
    bool has(const QString& column) const { return index(column) >= 0; }
    // The row as the user knows it: "test 1, competitor 12, leg 2" from the
    // key columns it holds.
    QString named() const;

private:
    int index(const QString& column) const;
    const QStringList& m_columns;
    QVariantList m_values;
};

// The rule check of a table's copied rows: the sentence that refuses a
// row, or empty. The checks themselves live with the rules of each table
// (exchange/CopiedRowRules.h); the copier only calls them.
using RowCheck = std::function<QString(const CopiedRow& row)>;
// The check of a table's rows (an empty function where it has none).
using RowChecks = std::function<RowCheck(const QString& table)>;

// What check refuses of a copied row, naming the table and the row by its
// keys: "its Order row of test 1, competitor 22 is refused: landing runway
// 99 (...)"; empty when it passes.
QString copiedRowRefusal(const RowCheck& check, const QString& table, const CopiedRow& row);
// Throws that refusal as a refused row (causedByRow).
void checkCopiedRow(const RowCheck& check, const QString& table, const CopiedRow& row);

// A key column of copied rows that takes another number in the file
// written (a planning answer's leg, a turning point's answer): the number
// for a row, or an invalid QVariant to keep the source's. The checks see the
// row with the new number.
struct RowRenumber {
    QString column;
    std::function<QVariant(const CopiedRow& row)> value;
};

class RowCopier {
public:
    // otherPath: the file that is not the open competition (named in the
    // column error). checks: the rules every copied row is held to before
    // it is written (none given: the columns' own checks only).
    RowCopier(Database& source, Database& target, QString otherPath, RowChecks checks = {});

    // Called after every row written with the rows written so far by this
    // copier.
    void setProgress(std::function<void(qint64 rows)> progress) { m_progress = std::move(progress); }

    // Throws otherColumnsError unless the table has the same column names in
    // both files; the names are kept for the copies of that table.
    void checkColumns(const QString& table);
    // Appends the source's rows of the table that match where (bound
    // params; empty: every row); returns the rows written.
    qint64 append(const QString& table, const QString& where = QString(), const QVariantList& params = {},
                  const RowRenumber& renumber = {});
    // Deletes the target's rows that match where, then appends the source's.
    qint64 replace(const QString& table, const QString& where, const QVariantList& params);

    qint64 rowsWritten() const { return m_rows; }

    // With collecting on, a row its table's rules refuse, or the target
    // refuses for a key or a related row, is not written and its refusal
    // ("its Landing row of competitor 1, landing 1 is refused: ...") is
    // kept, and the copy goes on: the caller names every refused row at once
    // (refusedRows) and rolls its transaction back.
    void setCollecting(bool on) { m_collecting = on; }
    const QStringList& refusedRows() const { return m_refused; }

    // Holds a row written outside append (a held row brought up to date)
    // to the table's rules: throws sourceRowError naming the source file.
    void checkRow(const QString& table, const CopiedRow& row);
    // The refusals (copiedRowRefusal) of the source's rows of the table that
    // match where, and of one row, read without writing anything: a copy
    // names every refused value before it starts.
    QStringList refusals(const QString& table, const QString& where, const QVariantList& params);
    QString refusalOf(const QString& table, const CopiedRow& row);

private:
    const QStringList& columns(const QString& table);
    const RowCheck& checkOf(const QString& table);

    Database& m_source;
    Database& m_target;
    QString m_otherPath;
    QHash<QString, QStringList> m_checked;
    RowChecks m_checks;
    QHash<QString, RowCheck> m_tableChecks;
    std::function<void(qint64)> m_progress;
    qint64 m_rows = 0;
    bool m_collecting = false;
    QStringList m_refused;
};

} // namespace orvane
