#include "shell/DatabaseFiles.h"

#include "database/Connect.h"
#include "database/Database.h"
#include "database/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>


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

// A new, unused file name beside path ("Nats.mdb.restore-AbC123").
QString uniqueNameBeside(const QString& path, const QString& tag)
{
    QTemporaryFile f(path + tag + QStringLiteral("XXXXXX"));
    if (!f.open())
        throw fileError(QStringLiteral("No file can be written beside ") + path + QStringLiteral(": ") + f.errorString());
    f.setAutoRemove(false);
    return f.fileName();
}

bool renameFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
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
    const QString version = DetectDbVersion(db);
    static const QStringList known = {QStringLiteral("2.4.8"), QStringLiteral("2.6.2"), QStringLiteral("2.6.3"),
                                      QStringLiteral("2.6.4"), QStringLiteral("2.7.0"), QStringLiteral("2.7.5"),
                                      QStringLiteral("2.7.6")};
    if (!known.contains(version))
        throw fileError(QStringLiteral("The file ") + path + QStringLiteral(" has an unknown layout."),
                        ErrorKind::NotCompetitionFile);
    const QString check = db.scalar(QStringLiteral("PRAGMA quick_check")).toString();
    if (check != QLatin1String("ok"))
        throw fileError(QStringLiteral("The file ") + path + QStringLiteral(" is damaged: ") + check,
                        ErrorKind::NotCompetitionFile);
}

void RestoreDatabase(const QString& backup, const std::function<void()>& closeWindows)
{
    requireNoTransaction();
    const QString dbPath = gstrDbPath;
    if (sameFile(backup, dbPath))
        throw fileError(QStringLiteral("The open competition cannot be restored from itself. Choose a backup file."));
    CheckRestoreSource(backup);

    const QString copy = uniqueNameBeside(dbPath, QStringLiteral(".restore-"));
    try {
        Database source;
        source.open(backup, Database::ReadOnly);
        source.copyTo(copy);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }

    if (closeWindows)
        closeWindows();
    Connect(0);
    const auto reopenOriginal = [&] {
        QFile::remove(copy);
        Connect(dbPath);
    };
    if (QFileInfo::exists(dbPath + QStringLiteral("-journal")) || QFileInfo::exists(dbPath + QStringLiteral("-wal"))) {
        reopenOriginal();
        throw fileError(QStringLiteral("The competition file ") + dbPath
                        + QStringLiteral(" has an unfinished change beside it; nothing was restored."),
                        ErrorKind::BusyOrLocked);
    }
    const QString side = uniqueNameBeside(dbPath, QStringLiteral(".old-"));
    if (!renameFile(dbPath, side)) {
        QFile::remove(side);
        reopenOriginal();
        throw fileError(QStringLiteral("The competition file ") + dbPath + QStringLiteral(" cannot be renamed."));
    }
    if (!renameFile(copy, dbPath)) {
        renameFile(side, dbPath);
        reopenOriginal();
        throw fileError(QStringLiteral("The backup cannot be put in place of ") + dbPath + QLatin1Char('.'));
    }
    try {
        Connect(dbPath);
    } catch (...) {
        renameFile(side, dbPath);
        Connect(dbPath);
        throw;
    }
    QFile::remove(side);
}

} // namespace orvane
