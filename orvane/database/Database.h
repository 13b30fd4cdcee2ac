#pragma once
// The competition database connection over SQLite: open and close a
// competition file (checked against the password setting and the competition
// mark), execute statements with bound parameters, prepared statements for
// bulk work, transactions that nest as savepoints, and the mapping of every
// SQLite failure to the orvane::Error numbers and kinds the callers test.
//
//   Database db;
//   db.open(path);                       // or Database::ReadOnly
//   db.execute("UPDATE Competitor SET TAS = ? WHERE CompNr = ?", {90, 3});
//   db.transaction([&] { ...many writes... });   // whole or nothing

#include "common/Error.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace orvane {

class Database;

// The password of the competition files: setting Database/Password, with a
// built-in default of 16 characters. It is never stored in a file.
QString databasePassword();
// The mark PRAGMA application_id of every competition file ("ORVN").
constexpr int CompetitionApplicationId = 0x4F52564E;

// One prepared statement on a connection: bind, step, read columns, reset.
// Used for bulk inserts (a download of many Track rows) and by Recordset.
class Statement {
public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;

    // Binds the values to the parameters 1..n (the rest become Null). A value
    // is stored as follows: Booleans as -1/0 (True is -1, as the data has
    // always had it), QDateTime/QDate/QTime as Automation dates, numbers and
    // texts as they are (an empty text stays an empty text), an invalid
    // QVariant as Null.
    void bind(const QVariantList& params);
    void bindValue(int index, const QVariant& value); // index from 1
    // Runs one step: true when a row is ready. Throws orvane::Error.
    bool step();
    // Resets for another run with new bindings.
    void reset();
    // bind + step through + reset; returns the changed row count.
    int execute(const QVariantList& params);

    int columnCount() const;
    QString columnName(int i) const;
    // The declared type of a result column that is a table column ("" otherwise).
    QString columnDeclType(int i) const;
    QString columnTableName(int i) const;
    QString columnOriginName(int i) const;
    QVariant value(int i) const;
    // The column read as a type, without a QVariant (for bulk reads).
    bool columnIsNull(int i) const;
    qint64 columnInt64(int i) const;
    double columnDouble(int i) const;

    sqlite3_stmt* handle() const { return m_stmt; }

private:
    Database* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

class Database {
public:
    // WritableOrReadOnly: read-write when the file, its medium and its
    // folder let changes be written, read-only otherwise (isReadOnly tells).
    enum OpenMode { ReadWrite, ReadOnly, WritableOrReadOnly };

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;

    // Opens an existing competition file (never creates one) and checks that it
    // is one and was made under the same password setting. Throws
    // orvane::Error -2147467259 (CannotOpen, NotCompetitionFile, Damaged) or
    // -2147217843 (WrongPassword), each in one sentence naming the file, and
    // leaves the file untouched; a connection that was open stays open then.
    void open(const QString& path, OpenMode mode = ReadWrite);
    // Opens without the competition check (used to build a new file).
    void openUnchecked(const QString& path, bool create);
    // Opens a second, read-only connection to the file open on other (which
    // was checked when it was opened), to read beside it, on another thread
    // if need be: one thread at a time uses a connection. Throws CannotOpen.
    void openReaderOf(const Database& other);
    // Whether changes to the file can be written: the file and its folder
    // (where a change keeps its journal) are writable.
    static bool canBeWritten(const QString& path);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    bool isReadOnly() const { return m_readOnly; }

    // Executes one statement with bound parameters; returns the changed rows.
    int execute(const QString& sql, const QVariantList& params = {});
    // Executes several statements without parameters (schema scripts).
    void executeScript(const QString& sql);
    // The first column of the first row, or an invalid QVariant for no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertRowId() const;

    // Transactions: an outermost begin starts a transaction; a begin inside it
    // becomes a savepoint. Only the outermost commit writes the file.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }
    // Runs the unit of work in a transaction (a savepoint when nested): it
    // commits whole when work returns and rolls back whole when it throws
    // (the exception is passed on).
    void transaction(const std::function<void()>& work);

    // Throws the orvane::Error for an SQLite result code of this connection.
    [[noreturn]] void throwError(int rc, const QString& context, sqlite3_stmt* stmt = nullptr) const;

    sqlite3* handle() const { return m_db; }
    // A number that names this opening of a file: it changes with every open
    // and close, so a record set can tell that its file is no longer the one
    // open on the connection. 0 while closed.
    quint64 serial() const { return m_serial; }

    // Copies the open file to path with SQLite's online backup: the copy is
    // written to a hidden work file beside path and renamed over it only when
    // it is whole, so an existing file there is replaced in one step. The
    // copy gets the open file's permission bits; work files an interrupted
    // copy left in that folder are removed first. A failure names path.
    // checkCopy, when given, is run on the finished work file before it takes
    // path's place; what it throws removes the work file and is passed on.
    void copyTo(const QString& path, const std::function<void(const QString& work)>& checkCopy = {});
    // The same into a new file; an existing file there is refused.
    void backupTo(const QString& path);
    // Compacts the open file in place (outside any transaction).
    void compact();

    // Writes the competition mark and the access row of the password setting
    // (called once when a new file is built).
    void writeAccessCheck();

private:
    void configure();
    void checkCompetitionFile();
    sqlite3* m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
    int m_depth = 0;
    quint64 m_serial = 0;
};

// A transaction for a block: commits on commit(), rolls back when it leaves
// scope uncommitted (an exception passing through).
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    Database& m_db;
    bool m_open = true;
};

// The refusal of a competition file that is damaged (Damaged, one sentence
// naming the file).
Error damagedFileError(const QString& path);

// The digest of a password with a salt (PBKDF2, SHA-256).
QByteArray passwordDigest(const QString& password, const QByteArray& salt, int iterations);

} // namespace orvane
