/*
 * Runs SQLite behind two classes: a connection that owns the handle and counts open transactions,
 * and a prepared statement that binds Qt values and reads them back. Opening prepares a separate
 * connection and moves it into the caller's object at the end, so an attempt that fails leaves the
 * earlier connection in use. Failures of the engine mostly pass through throwError, which turns
 * result codes into an Error with a kind that callers can branch on. Nested transactions share one
 * depth counter: the outermost level is a real transaction and the inner ones are savepoints.
 * Copying goes through a work file that takes the destination's place in the last step.
 */
#include "database/Database.h"

#include "common/OleDate.h"
#include "database/FileSteps.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>

#include <sqlite3.h>

#include <cstdio>
#include <unistd.h>

#include <utility>

namespace orvane {

namespace {

// Built-in default of the password setting (16 characters).
const char* const kDefaultPassword = "Orvane#Comp-2026";
// Applies to files that writeAccessCheck writes from now on. Existing files carry their own count
// in OrvaneAccess, so changing this number does not lock them out.
constexpr int kDigestIterations = 10000;
// Must stay a multiple of 4, because writeAccessCheck fills the salt in 32-bit units.
constexpr int kSaltBytes = 16;
// Also the digest length that checkCompetitionFile demands: with another value here, files already
// written would be reported as damaged.
constexpr int kKeyBytes = 32;
// How long SQLite keeps retrying a locked file before a call gives up with SQLITE_BUSY;
// configure() sets it on the connection.
constexpr int kBusyTimeoutMs = 3000;

// The table a statement writes to or reads from, for error descriptions.
QString tableOfSql(const QString& sql)
{
    // Tried before the read pattern, so that "INSERT INTO A SELECT x FROM B" is reported under A,
    // the table being written, and not under B.
    static const QRegularExpression write(
        QStringLiteral(R"(^\s*(?:INSERT\s+(?:OR\s+\w+\s+)?INTO|UPDATE(?:\s+OR\s+\w+)?|DELETE\s+FROM)\s+[\["]?(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression read(QStringLiteral(R"(\bFROM\s+[\["]?(\w+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    auto m = write.match(sql);
    if (m.hasMatch())
        return m.captured(1);
    m = read.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Tells the two meanings of a foreign key failure apart in throwError: a delete is blocked by
// child rows, another write names a missing parent.
bool isDelete(const QString& sql)
{
    return sql.trimmed().startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive);
}

} // namespace

QString databasePassword()
{
    // Read again on each call, so a changed setting takes effect at the next opening without a
    // restart.
    QSettings settings;
    return settings.value(QStringLiteral("Database/Password"), QString::fromLatin1(kDefaultPassword)).toString();
}

// The same password, salt and iteration count give the same 32 bytes. checkCompetitionFile relies
// on this: it derives the digest again from the stored salt and count and compares.
QByteArray passwordDigest(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kKeyBytes);
}

// ---------------------------------------------------------------- Statement

Statement::Statement(Database& db, const QString& sql) : m_db(&db)
{
    if (!db.isOpen())
        throw Error(err::DatabaseError, QStringLiteral("No competition database is open"), ErrorKind::CannotOpen);
    const QByteArray text = sql.toUtf8();
    // Without a tail pointer, SQLite compiles the first statement of the text and ignores the
    // rest; a text with several statements belongs in executeScript.
    const int rc = sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so nothing may be left here that
        // needs finalizing.
        m_stmt = nullptr;
        db.throwError(rc, tableOfSql(sql));
    }
}

Statement::~Statement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

// The source keeps no statement, so it is finalized once. Both objects point to the same Database,
// which must stay at its address while the statement is in use.
Statement::Statement(Statement&& other) noexcept : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)) {}

// Parameter indexes start at 1. The variant's own type picks the storage class, not the declared
// type of the column.
void Statement::bindValue(int index, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            // True is stored as -1, so SQL should test a flag with "<> 0"; a test for "= 1" misses
            // these rows.
            rc = sqlite3_bind_int(m_stmt, index, v.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(m_stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, v.toDouble());
            break;
        case QMetaType::QDateTime:
            // Dates and times are stored as plain OLE numbers. value() returns them as doubles,
            // and the reader has to convert them back.
            rc = sqlite3_bind_double(m_stmt, index, dateTimeToOle(v.toDateTime()));
            break;
        case QMetaType::QDate:
            rc = sqlite3_bind_double(m_stmt, index, dateToOle(v.toDate()));
            break;
        case QMetaType::QTime:
            rc = sqlite3_bind_double(m_stmt, index, timeToOle(v.toTime()));
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the local array is
            // gone before the statement runs. The text case below needs it for the same reason.
            rc = sqlite3_bind_blob64(m_stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        m_db->throwError(rc, QString(), m_stmt);
}

void Statement::bind(const QVariantList& params)
{
    // SQLite keeps bindings across a reset. Clearing them means that a shorter list leaves the
    // remaining parameters NULL: with three markers and two values the third is NULL, not the
    // value of the previous run.
    sqlite3_clear_bindings(m_stmt);
    const int n = sqlite3_bind_parameter_count(m_stmt);
    if (params.size() > n)
        throw Error(err::DatabaseError,
                    QStringLiteral("Table %1: more values than parameters").arg(tableOfSql(QString::fromUtf8(sqlite3_sql(m_stmt)))),
                    ErrorKind::None);
    for (int i = 0; i < params.size(); ++i)
        bindValue(i + 1, params[i]);
}

// True means a row is ready for value() and the column functions, false that the statement has run
// to its end. Any other result is thrown.
bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // execute() resets first, so a caught refusal leaves the statement reusable.
    m_db->throwError(sqlite3_extended_errcode(m_db->handle()), QString(), m_stmt);
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

int Statement::execute(const QVariantList& params)
{
    // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset has
    // to come before bind().
    reset();
    bind(params);
    // Rows that the statement returns are discarded; the loop makes sure it runs to completion.
    while (step()) {
    }
    // SQLite counts the rows of the latest INSERT, UPDATE or DELETE on the connection. After
    // another kind of statement the number is left over from an earlier one and says nothing about
    // this call.
    const int changes = sqlite3_changes(m_db->handle());
    // Ends the run at once, so that a Statement kept for reuse does not hold a lock between calls.
    reset();
    return changes;
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

QString Statement::columnDeclType(int i) const
{
    // SQLite gives no declared type for an expression such as count(*); the null pointer becomes
    // an empty string.
    return QString::fromUtf8(sqlite3_column_decltype(m_stmt, i));
}

QString Statement::columnTableName(int i) const
{
    // Gives the real table behind an alias, as columnOriginName gives the real column: for "SELECT
    // r.OptWpOnly AS x FROM Route AS r" they return Route and OptWpOnly, while columnName returns
    // x. Both need an SQLite built with SQLITE_ENABLE_COLUMN_METADATA.
    return QString::fromUtf8(sqlite3_column_table_name(m_stmt, i));
}

QString Statement::columnOriginName(int i) const
{
    return QString::fromUtf8(sqlite3_column_origin_name(m_stmt, i));
}

QVariant Statement::value(int i) const
{
    // Goes by what this cell holds, not by the column's declaration, so two rows of one column can
    // give different variant types.
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                                          sqlite3_column_bytes(m_stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, i)),
                                   sqlite3_column_bytes(m_stmt, i)));
    default:
        // NULL becomes an invalid variant, which bindValue turns into NULL again when it is
        // written back.
        return QVariant();
    }
}

bool Statement::columnIsNull(int i) const
{
    return sqlite3_column_type(m_stmt, i) == SQLITE_NULL;
}

qint64 Statement::columnInt64(int i) const
{
    // NULL reads as 0 here and as 0.0 in columnDouble; ask columnIsNull first where the difference
    // matters.
    return sqlite3_column_int64(m_stmt, i);
}

double Statement::columnDouble(int i) const
{
    return sqlite3_column_double(m_stmt, i);
}

// ----------------------------------------------------------------- Database

Database::Database() = default;

Database::~Database()
{
    close();
}

// An open transaction moves along with the handle, and the emptied source has nothing left to
// close or roll back. Statement and Transaction objects made on the source still refer to the
// source, so none should be in use across a move.
Database::Database(Database&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_path(std::move(other.m_path)),
      m_readOnly(other.m_readOnly), m_depth(std::exchange(other.m_depth, 0)),
      m_serial(std::exchange(other.m_serial, 0))
{
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        // Rolls back a transaction still open on the connection that is being replaced.
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
        m_readOnly = other.m_readOnly;
        m_serial = std::exchange(other.m_serial, 0);
        m_depth = std::exchange(other.m_depth, 0);
    }
    return *this;
}

// The table named in the message comes from the context if given, otherwise from the statement's
// SQL; with neither, the file is named. The engine's own text follows in brackets.
void Database::throwError(int rc, const QString& context, sqlite3_stmt* stmt) const
{
    const QString sql = stmt ? QString::fromUtf8(sqlite3_sql(stmt)) : QString();
    QString table = context;
    if (table.isEmpty() && !sql.isEmpty())
        table = tableOfSql(sql);
    const QString where = table.isEmpty() ? QStringLiteral("File %1").arg(m_path) : QStringLiteral("Table %1").arg(table);
    const QString engine = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));

    ErrorKind kind = ErrorKind::None;
    QString cause;
    // A restricted delete of a parent row is reported as a trigger failure.
    if (rc == SQLITE_CONSTRAINT_TRIGGER && engine.contains(QLatin1String("FOREIGN KEY")))
        rc = SQLITE_CONSTRAINT_FOREIGNKEY;
    // Extended codes come first, because they tell a duplicate key from a missing parent row; both
    // share the primary code SQLITE_CONSTRAINT.
    switch (rc) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        kind = ErrorKind::DuplicateKey;
        cause = QStringLiteral("the key exists already");
        break;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        if (isDelete(sql)) {
            kind = ErrorKind::RelatedRows;
            cause = QStringLiteral("the row cannot be deleted because related rows exist");
        } else {
            kind = ErrorKind::OtherConstraint;
            cause = QStringLiteral("the row names a related row that does not exist");
        }
        break;
    default:
        // The low byte is the primary code. SQLITE_CONSTRAINT_NOTNULL, for example, is 1299 = 5 *
        // 256 + 19, and 19 is SQLITE_CONSTRAINT.
        switch (rc & 0xff) {
        case SQLITE_CONSTRAINT:
            kind = ErrorKind::OtherConstraint;
            cause = QStringLiteral("the value is empty, too long or out of range");
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            kind = ErrorKind::BusyOrLocked;
            cause = QStringLiteral("the database is locked by another user or program");
            break;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_READONLY:
            kind = ErrorKind::CannotOpen;
            cause = QStringLiteral("the file cannot be opened or written");
            break;
        case SQLITE_NOTADB:
            kind = ErrorKind::NotCompetitionFile;
            cause = QStringLiteral("the file is not a competition database");
            break;
        case SQLITE_CORRUPT:
            kind = ErrorKind::Damaged;
            cause = QStringLiteral("the file is damaged");
            break;
        case SQLITE_FULL:
            kind = ErrorKind::DiskFull;
            cause = QStringLiteral("the disk is full");
            break;
        default:
            cause = QStringLiteral("the database reported an error");
            break;
        }
    }
    throw Error(err::DatabaseError, QStringLiteral("%1: %2 (%3)").arg(where, cause, engine), kind);
}

namespace {

// A bare handle that closes itself unless released.
struct Handle {
    // SQLite can hand back a handle even when opening fails, and that one has to be closed too;
    // the destructor does so on the throwing path.
    sqlite3* db = nullptr;
    ~Handle()
    {
        if (db)
            sqlite3_close_v2(db);
    }
    sqlite3* release() { return std::exchange(db, nullptr); }
};

} // namespace

namespace {

// Opens the SQLite handle of a file with the given flags; throws CannotOpen.
sqlite3* openHandle(const QString& path, int flags)
{
    Handle h;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString engine = h.db ? QString::fromUtf8(sqlite3_errmsg(h.db)) : QString::fromUtf8(sqlite3_errstr(rc));
        throw Error(err::DatabaseError, QStringLiteral("File %1: the file cannot be opened (%2)").arg(path, engine),
                    ErrorKind::CannotOpen);
    }
    // Without extended codes a failed call would return just the primary code, and throwError
    // could not recognise duplicate keys or foreign key failures.
    sqlite3_extended_result_codes(h.db, 1);
    return h.release();
}

// Counts from 1, which leaves 0 to mean a closed connection, as close() sets it. Opening the same
// file twice gives two numbers.
quint64 nextSerial()
{
    static quint64 serial = 0;
    return ++serial;
}

} // namespace

void Database::open(const QString& path, OpenMode mode)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        throw Error(err::DatabaseError, QStringLiteral("The file %1 does not exist.").arg(path), ErrorKind::CannotOpen);

    // The file is checked on a connection of its own; only then does it
    // replace the one that is open.
    Database fresh;
    fresh.m_path = path;
    // ReadOnly is taken as asked, while WritableOrReadOnly falls back to read-only when the file
    // or its folder refuses writing. In the remaining mode the file is opened for writing without
    // that fallback.
    fresh.m_readOnly = mode == ReadOnly || (mode == WritableOrReadOnly && !canBeWritten(path));
    fresh.m_db = openHandle(path, fresh.m_readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    // SQLite opens a file it may not write read-only of its own accord.
    if (mode == WritableOrReadOnly && sqlite3_db_readonly(fresh.m_db, "main") == 1)
        fresh.m_readOnly = true;
    fresh.m_serial = nextSerial();
    // Has to precede configure(), whose journal_mode setting can change the file's header; a file
    // that is refused here has not been altered by it.
    fresh.checkCompetitionFile();
    fresh.configure();
    *this = std::move(fresh);
}

bool Database::canBeWritten(const QString& path)
{
    // The file itself, and its folder, where every change keeps its journal
    // while it is written (a read-only medium refuses both).
    const QFileInfo info(path);
    // Creating the journal takes both write and search permission on the folder, hence the two
    // flags.
    return ::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK) == 0
           && ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK) == 0;
}

// Leaves out the mark and password checks, so it also accepts a file that has not been through
// writeAccessCheck yet. Without create, a missing file is an error.
void Database::openUnchecked(const QString& path, bool create)
{
    Database fresh;
    fresh.m_path = path;
    fresh.m_db = openHandle(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
    fresh.m_serial = nextSerial();
    fresh.configure();
    *this = std::move(fresh);
}

// Gives a second, read-only connection to the file that other has open. It sees committed data,
// not the changes of a transaction still running on other.
void Database::openReaderOf(const Database& other)
{
    if (!other.isOpen() || other.path().isEmpty())
        throw Error(err::DatabaseError, QStringLiteral("No competition database is open"), ErrorKind::CannotOpen);
    Database fresh;
    fresh.m_path = other.path();
    fresh.m_readOnly = true;
    // SQLITE_OPEN_NOMUTEX drops SQLite's own locking of the connection, so two threads must not
    // use it at the same time.
    fresh.m_db = openHandle(fresh.m_path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    fresh.m_serial = nextSerial();
    fresh.configure();
    *this = std::move(fresh);
}

void Database::configure()
{
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // Foreign keys are a setting of the connection, not of the file, and SQLite normally starts
    // with them off; a connection that skipped this would accept orphaned rows.
    executeScript(QStringLiteral("PRAGMA foreign_keys = ON;"));
    if (!m_readOnly)
        executeScript(QStringLiteral("PRAGMA journal_mode = DELETE;"));
}

namespace {

// True when the file begins as every SQLite database does.
bool hasDatabaseHeader(const QString& path)
{
    QFile f(path);
    // The 16 bytes are the 15 visible characters and the zero byte that ends them. A file that is
    // shorter does not match.
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

} // namespace

Error damagedFileError(const QString& path)
{
    return Error(err::DatabaseError,
                 QStringLiteral("The file %1 is damaged and cannot be opened; restore it from a backup.").arg(path),
                 ErrorKind::Damaged);
}

void Database::checkCompetitionFile()
{
    const auto notOurs = [this] {
        throw Error(err::DatabaseError, QStringLiteral("The file %1 is not a competition file of this program.").arg(m_path),
                    ErrorKind::NotCompetitionFile);
    };
    const auto damaged = [this] { throw damagedFileError(m_path); };
    QVariant id;
    try {
        // SQLite does not read the file when it opens it, so a file that is no database at all
        // shows up at this first query.
        id = scalar(QStringLiteral("PRAGMA application_id"));
    } catch (const Error& e) {
        // A lock says nothing about the contents, so it is passed on unchanged and the caller may
        // try again.
        if (e.kind() == ErrorKind::BusyOrLocked)
            throw;
        // A database whose first page cannot be read is damaged; anything
        // else is some other kind of file.
        if (hasDatabaseHeader(m_path))
            damaged();
        notOurs();
    }
    if (id.toLongLong() != CompetitionApplicationId)
        notOurs();

    // The file carries the competition mark: from here on, what is missing
    // or unreadable is damage.
    QByteArray salt;
    QByteArray digest;
    qlonglong iterations = 0;
    try {
        const QVariant hasTable = scalar(QStringLiteral(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'OrvaneAccess'"));
        if (hasTable.toInt() != 1)
            damaged();
        Statement st(*this, QStringLiteral("SELECT Salt, Iterations, Digest FROM OrvaneAccess"));
        if (!st.step())
            damaged();
        salt = st.value(0).toByteArray();
        iterations = st.value(1).toLongLong();
        digest = st.value(2).toByteArray();
    } catch (const Error& e) {
        if (e.kind() == ErrorKind::BusyOrLocked)
            throw;
        // Also receives the errors that damaged() throws inside the try block and raises them
        // again as the same kind.
        damaged();
    }
    // These limits separate a broken row from a wrong password: a digest of 31 bytes is damage.
    // The upper bound keeps a garbled count from running for a very long time and makes the cast
    // to int below lossless.
    if (salt.isEmpty() || iterations < 1 || iterations > 10'000'000 || digest.size() != kKeyBytes)
        damaged();
    if (passwordDigest(databasePassword(), salt, int(iterations)) != digest)
        throw Error(err::WrongPassword,
                    QStringLiteral("The file %1 was made under another database password and cannot be opened.")
                        .arg(m_path),
                    ErrorKind::WrongPassword);
}

// Meant to run once per file: CREATE TABLE fails if OrvaneAccess exists already.
void Database::writeAccessCheck()
{
    QByteArray salt(kSaltBytes, '\0');
    // The end pointer lies 16 bytes on, so four 32-bit numbers are generated.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(salt.data()),
                                         reinterpret_cast<quint32*>(salt.data() + salt.size()));
    executeScript(QStringLiteral("CREATE TABLE OrvaneAccess (Salt BLOB NOT NULL, Iterations INTEGER NOT NULL, "
                                 "Digest BLOB NOT NULL);"));
    execute(QStringLiteral("INSERT INTO OrvaneAccess (Salt, Iterations, Digest) VALUES (?, ?, ?)"),
            {salt, kDigestIterations, passwordDigest(databasePassword(), salt, kDigestIterations)});
    executeScript(QStringLiteral("PRAGMA application_id = %1;").arg(CompetitionApplicationId));
}

// Fills a work file through SQLite's backup interface, closes it, lets checkCopy examine it and
// then renames it over the destination. Until the rename, a failure leaves an existing destination
// as it was.
void Database::copyTo(const QString& path, const std::function<void(const QString& work)>& checkCopy)
{
    // Failures name the file the user chose, never the work file.
    const auto copyError = [&](const QString& cause, int rc = SQLITE_CANTOPEN) {
        const int primary = rc & 0xff;
        const ErrorKind kind = primary == SQLITE_FULL ? ErrorKind::DiskFull
                               : primary == SQLITE_IOERR ? ErrorKind::None
                                                         : ErrorKind::CannotOpen;
        return Error(err::DatabaseError, QStringLiteral("The file %1 cannot be written: %2.").arg(path, cause), kind);
    };
    if (!m_db)
        throw copyError(QStringLiteral("no database is open"));
    // The copy replaces the real file of a linked name; the link stays. The
    // work file goes beside that file, so the rename never crosses file
    // systems and only the real file's folder need be writable.
    const QFileInfo destInfo(realFile(path));
    if (!QFileInfo(destInfo.absolutePath()).isDir())
        throw copyError(QStringLiteral("the folder %1 does not exist").arg(destInfo.absolutePath()));
    removeLeftovers(destInfo.absolutePath(), QStringLiteral("backup"));
    QString work;
    try {
        work = makeWorkFile(destInfo.absoluteFilePath(), QStringLiteral("backup"));
    } catch (const Error&) {
        throw copyError(QStringLiteral("the folder cannot be written"));
    }
    const QByteArray workName = QFile::encodeName(work);

    sqlite3* target = nullptr;
    // There is no create flag, so the work file made above must exist.
    int rc = sqlite3_open_v2(workName.constData(), &target, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(target, 1);
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", m_db, "main");
        if (!backup) {
            rc = sqlite3_extended_errcode(target);
        } else {
            // -1 copies all pages in one step. Complete success is SQLITE_DONE, not SQLITE_OK,
            // which is why the code is translated below.
            rc = sqlite3_backup_step(backup, -1);
            // Needed after a failed step too, since an unfinished backup would keep the target
            // from closing. The error of the step wins: on SQLITE_FULL rc stays as it is and is
            // reported as DiskFull.
            const int finish = sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = finish == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(target);
        }
    }
    // Has to be read before the handle is closed.
    const QString message = target ? QString::fromUtf8(sqlite3_errmsg(target)) : QStringLiteral("out of memory");
    // Closing comes before the check and the rename, so that both deal with a finished file. Plain
    // sqlite3_close reports a handle still in use, where sqlite3_close_v2 would put the closing
    // off.
    if (sqlite3_close(target) != SQLITE_OK && rc == SQLITE_OK)
        rc = SQLITE_ERROR;
    // The copy gets the permission bits of the file it copies.
    const std::optional<unsigned> mode = fileMode(m_path);
    // Set before the rename, so the copy does not appear under its final name with other
    // permissions.
    if (rc == SQLITE_OK && mode && !setFileMode(work, *mode))
        rc = SQLITE_PERM;
    if (rc == SQLITE_OK && checkCopy) {
        try {
            // The caller refuses the copy by throwing. That exception goes on unchanged, after the
            // work file is removed.
            checkCopy(work);
        } catch (...) {
            QFile::remove(work + QStringLiteral("-journal"));
            QFile::remove(work);
            throw;
        }
    }
    // rename() replaces the destination in one step.
    if (rc == SQLITE_OK && std::rename(workName.constData(), QFile::encodeName(destInfo.absoluteFilePath()).constData()) != 0)
        rc = SQLITE_CANTOPEN;
    if (rc != SQLITE_OK) {
        QFile::remove(work + QStringLiteral("-journal"));
        QFile::remove(work);
        throw copyError(writeFailureCause(rc, message), rc);
    }
}

void Database::backupTo(const QString& path)
{
    // copyTo by itself replaces an existing file; this check is what makes a backup refuse one.
    if (QFileInfo::exists(path))
        throw Error(err::DatabaseError, QStringLiteral("File %1: the file exists already").arg(path),
                    ErrorKind::CannotOpen);
    copyTo(path);
}

void Database::compact()
{
    // SQLite cannot run VACUUM inside a transaction, so this is refused up front with a message of
    // its own.
    if (m_depth > 0)
        throw Error(err::DatabaseError, QStringLiteral("File %1: a change is in progress").arg(m_path),
                    ErrorKind::BusyOrLocked);
    executeScript(QStringLiteral("VACUUM"));
}

void Database::close()
{
    if (m_db) {
        // The explicit rollback matters because sqlite3_close_v2 puts the real closing off while
        // statements remain; the transaction would otherwise keep its lock until then.
        if (m_depth > 0)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_depth = 0;
    m_serial = 0;
    m_path.clear();
    m_readOnly = false;
}

int Database::execute(const QString& sql, const QVariantList& params)
{
    Statement st(*this, sql);
    return st.execute(params);
}

// Runs several statements in order and stops at the first failure. Those before it stay in effect
// unless a transaction around them is rolled back.
void Database::executeScript(const QString& sql)
{
    if (!m_db)
        throw Error(err::DatabaseError, QStringLiteral("No competition database is open"), ErrorKind::CannotOpen);
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    // The text is not needed, because throwError reads the message from the handle; SQLite still
    // leaves freeing it to the caller.
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throwError(sqlite3_extended_errcode(m_db), tableOfSql(sql));
}

// Returns the first column of the first row. No row and a NULL value both give an invalid variant,
// so the caller cannot tell them apart.
QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    Statement st(*this, sql);
    st.bind(params);
    if (!st.step())
        return QVariant();
    return st.value(0);
}

qint64 Database::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

void Database::begin()
{
    // BEGIN IMMEDIATE takes the write lock now, so a conflict with another writer shows here and
    // not halfway through the changes. A read-only connection cannot take that lock and uses a
    // plain BEGIN.
    if (m_depth == 0)
        executeScript(m_readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    else
        executeScript(QStringLiteral("SAVEPOINT orvane_%1").arg(m_depth));
    // Counted after the statement has succeeded, so a begin() that throws needs no rollback. Two
    // calls in a row run BEGIN and then SAVEPOINT orvane_1, which leaves the depth at 2.
    ++m_depth;
}

void Database::commit()
{
    if (m_depth <= 0)
        throw Error(err::DatabaseError, QStringLiteral("File %1: no transaction is open").arg(m_path));
    if (m_depth == 1) {
        try {
            executeScript(QStringLiteral("COMMIT"));
        } catch (...) {
            // A commit that fails leaves nothing half written.
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            m_depth = 0;
            throw;
        }
    } else {
        // The savepoint's number is the depth before its begin(): at depth 2 this releases
        // orvane_1. Its changes become permanent with the outermost COMMIT and are lost if that
        // level rolls back.
        executeScript(QStringLiteral("RELEASE orvane_%1").arg(m_depth - 1));
    }
    --m_depth;
}

// Ignores errors of the engine and does nothing at depth 0, which suits its use in the destructor
// of Transaction.
void Database::rollback()
{
    if (m_depth <= 0)
        return;
    if (m_depth == 1) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray name = QStringLiteral("orvane_%1").arg(m_depth - 1).toUtf8();
        sqlite3_exec(m_db, ("ROLLBACK TO " + name).constData(), nullptr, nullptr, nullptr);
        // ROLLBACK TO undoes the changes but keeps the savepoint itself; the RELEASE takes it
        // away, so that SQLite's nesting matches the counter.
        sqlite3_exec(m_db, ("RELEASE " + name).constData(), nullptr, nullptr, nullptr);
    }
    --m_depth;
}

void Database::transaction(const std::function<void()>& work)
{
    // If work throws, t is destroyed without a commit and rolls back this level alone. Calls may
    // be nested.
    Transaction t(*this);
    work();
    t.commit();
}

// -------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db) : m_db(db)
{
    // If this throws, the object was never built and its destructor does not run, so no outer
    // level is rolled back by mistake.
    m_db.begin();
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    if (m_open) {
        // Cleared before the commit, because a failed outermost commit has rolled back already and
        // the destructor must not do it again.
        m_open = false;
        m_db.commit();
    }
}

void Transaction::rollback()
{
    // Ends the transaction early; a later commit() or the destructor then does nothing.
    if (m_open) {
        m_open = false;
        m_db.rollback();
    }
}

} // namespace orvane
