#include "shell/DatabaseFiles.h"

#include "database/Connect.h"
#include "database/Database.h"
#include "database/FileSteps.h"
#include "database/Globals.h"
#include "database/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


#include <cstdio>

namespace orvane {

namespace {

Error fileError(const QString& text, ErrorKind kind = ErrorKind::CannotOpen)
{
    return Error(err::DatabaseError, text, kind);
}

void requireNoTransaction()
{
    if (!gcnnDatabase.isOpen())
        throw fileError(QStringLiteral("No competition database is open."));
    if (gcnnDatabase.transactionDepth() > 0)
        throw Error(err::DatabaseError, QStringLiteral("The database is busy; try again when the work in progress has ended."),
                    ErrorKind::BusyOrLocked);
}

// Lets SQLite roll back a change that a crash left half written (a hot
// journal) and then removes a journal that holds nothing to roll back, so
// that no journal beside the file is ever taken for the restored file's.
// Refused while another program has the file open.
void settleJournal(const QString& path)
{
    Database db;
    db.openUnchecked(path, false);
    // Taking the exclusive lock rolls a hot journal back; no journal is
    // made before the first change, so one that is still there is stale.
    db.executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    QFile::remove(path + QStringLiteral("-journal"));
    db.executeScript(QStringLiteral("COMMIT"));
}

} // namespace

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    const QString ca = fa.exists() ? fa.canonicalFilePath() : fa.absoluteFilePath();
    const QString cb = fb.exists() ? fb.canonicalFilePath() : fb.absoluteFilePath();
    return ca == cb;
}

void BackupDatabase(const QString& dest)
{
    requireNoTransaction();
    if (sameFile(dest, gstrDbPath))
        throw fileError(QStringLiteral("The open competition cannot be its own backup. Choose another file."));
    gcnnDatabase.copyTo(dest);
}

void CompactDatabase()
{
    requireNoTransaction();
    gcnnDatabase.compact();
}

void CheckRestoreSource(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw fileError(QStringLiteral("The file ") + path + QStringLiteral(" was not found."));
    Database db;
    db.open(path, Database::ReadOnly);
    const auto damaged = [&](const QString& what) {
        return fileError(QStringLiteral("The backup %1 is damaged (%2); choose another backup.").arg(path, what),
                         ErrorKind::Damaged);
    };
    QString problem;
    try {
        problem = layoutProblem(db, DetectDbVersion(db));
        if (problem.isEmpty()) {
            const QString check = db.scalar(QStringLiteral("PRAGMA quick_check")).toString();
            if (check != QLatin1String("ok"))
                problem = check;
        }
    } catch (const Error& e) {
        if (e.kind() == ErrorKind::BusyOrLocked)
            throw;
        problem = QStringLiteral("its pages cannot be read");
    }
    if (!problem.isEmpty())
        throw damaged(problem);
}

void RestoreDatabase(const QString& backup, const std::function<void()>& closeWindows)
{
    requireNoTransaction();
    const QString dbPath = gstrDbPath;
    if (sameFile(backup, dbPath))
        throw fileError(QStringLiteral("The open competition cannot be restored from itself. Choose a backup file."));
    CheckRestoreSource(backup);

    const QString folder = QFileInfo(dbPath).absolutePath();
    removeLeftovers(folder, QStringLiteral("restore"));
    removeLeftovers(folder, QStringLiteral("old"));
    const QString copy = makeWorkFile(dbPath, QStringLiteral("restore"));
    try {
        Database source;
        source.open(backup, Database::ReadOnly);
        source.copyTo(copy);
        // The restored competition keeps the permission bits of the file it replaces.
        if (const std::optional<unsigned> mode = fileMode(dbPath))
            setFileMode(copy, *mode);
    } catch (const Error& e) {
        QFile::remove(copy);
        throw fileError(QStringLiteral("The competition %1 cannot be restored: %2.").arg(dbPath, writeFailureCause(e)),
                        e.kind());
    }

    if (closeWindows)
        closeWindows();
    Connect(0);
    const auto reopenOriginal = [&] {
        QFile::remove(copy);
        Connect(dbPath);
    };
    try {
        settleJournal(dbPath);
    } catch (...) {
        reopenOriginal();
        throw;
    }
    // The competition's name holds the old or the restored file at every moment.
    const QString kept = swapIntoPlace(copy, dbPath);
    if (kept.isEmpty()) {
        reopenOriginal();
        throw fileError(QStringLiteral("The backup cannot be put in place of ") + dbPath + QLatin1Char('.'));
    }
    try {
        Connect(dbPath);
    } catch (...) {
        std::rename(QFile::encodeName(kept).constData(), QFile::encodeName(dbPath).constData());
        Connect(dbPath);
        throw;
    }
    QFile::remove(kept);
}

} // namespace orvane
