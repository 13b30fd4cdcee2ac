#include "shell/DatabaseFiles.h"
#include "common/TextDirection.h"

#include "database/Connect.h"
#include "database/Database.h"
#include "database/FileSteps.h"
#include "database/Globals.h"
#include "database/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>


#include <algorithm>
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

// What SQLite's quick check finds in an open database: "" when it is whole.
QString damageFound(Database& db)
{
    try {
        const QString check = db.scalar(QStringLiteral("PRAGMA quick_check")).toString();
        return check == QLatin1String("ok") ? QString() : check;
    } catch (const Error& e) {
        if (e.kind() == ErrorKind::BusyOrLocked)
            throw;
        return QStringLiteral("its pages cannot be read");
    }
}

// The whole copies of each competition: the last file Backup wrote of it or
// Restore put in its place, newest first, in the settings' "Backups" list.
const QString kBackups = QStringLiteral("Backups");
constexpr int kBackupsKept = 20;

QString fileKey(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

QList<std::pair<QString, QString>> rememberedBackups()
{
    QList<std::pair<QString, QString>> out;
    QSettings settings;
    const int n = settings.beginReadArray(kBackups);
    for (int i = 0; i < n; ++i) {
        settings.setArrayIndex(i);
        out.append({settings.value(QStringLiteral("Competition")).toString(),
                    settings.value(QStringLiteral("File")).toString()});
    }
    settings.endArray();
    return out;
}

void rememberBackup(const QString& competition, const QString& backup)
{
    const QString key = fileKey(competition);
    QList<std::pair<QString, QString>> list = rememberedBackups();
    list.removeIf([&](const auto& entry) { return entry.first == key; });
    list.prepend({key, QFileInfo(backup).absoluteFilePath()});
    QSettings settings;
    settings.remove(kBackups);
    settings.beginWriteArray(kBackups, int(std::min<qsizetype>(list.size(), kBackupsKept)));
    for (int i = 0; i < list.size() && i < kBackupsKept; ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("Competition"), list.at(i).first);
        settings.setValue(QStringLiteral("File"), list.at(i).second);
    }
    settings.endArray();
}

// The remembered copy of the competition when it is still there and whole.
QString wholeBackupOf(const QString& competition)
{
    const QString key = fileKey(competition);
    for (const auto& [comp, file] : rememberedBackups()) {
        if (comp != key)
            continue;
        try {
            CheckRestoreSource(file);
            return file;
        } catch (const Error&) {
            return QString();
        }
    }
    return QString();
}

// The one sentence that says the competition file is damaged and which
// backup to restore.
QString damagedCompetitionSentence(const QString& path, bool backupRefused)
{
    const QString backup = wholeBackupOf(path);
    QString text = QStringLiteral("The competition file ") + shownPath(path) + QStringLiteral(" is damaged");
    if (backupRefused)
        text += QStringLiteral(", so no backup was made");
    if (backup.isEmpty())
        text += QStringLiteral("; restore its last good backup");
    else
        text += QStringLiteral("; restore the backup ") + shownPath(backup);
    return text + (backupRefused ? QStringLiteral(" instead.") : QStringLiteral("."));
}

} // namespace

void BackupDatabase(const QString& dest)
{
    requireNoTransaction();
    if (sameFile(dest, gstrDbPath))
        throw fileError(QStringLiteral("The open competition cannot be its own backup. Choose another file."));
    // A damaged competition gives a damaged copy: it is checked as Restore
    // would check it, and never takes the place of the file chosen.
    gcnnDatabase.copyTo(dest, [](const QString& work) {
        bool whole = false;
        try {
            Database copy;
            copy.openUnchecked(work, false);
            whole = damageFound(copy).isEmpty();
        } catch (const Error&) {
            // A copy that cannot even be opened is no backup either.
        }
        if (!whole)
            throw fileError(damagedCompetitionSentence(gstrDbPath, true), ErrorKind::Damaged);
    });
    rememberBackup(gstrDbPath, dest);
}

QString OpenCompetitionDamage()
{
    if (!gcnnDatabase.isOpen() || damageFound(gcnnDatabase).isEmpty())
        return QString();
    return damagedCompetitionSentence(gstrDbPath, false);
}

void CompactDatabase()
{
    requireNoTransaction();
    gcnnDatabase.compact();
}

void CheckRestoreSource(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw fileError(QStringLiteral("The file ") + shownPath(path) + QStringLiteral(" was not found."));
    Database db;
    db.open(path, Database::ReadOnly);
    const auto damaged = [&](const QString& what) {
        return fileError(QStringLiteral("The backup %1 is damaged (%2); choose another backup.").arg(path, what),
                         ErrorKind::Damaged);
    };
    QString problem;
    try {
        problem = layoutProblem(db, DetectDbVersion(db));
    } catch (const Error& e) {
        if (e.kind() == ErrorKind::BusyOrLocked)
            throw;
        problem = QStringLiteral("its pages cannot be read");
    }
    if (problem.isEmpty())
        problem = damageFound(db);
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

    // Opened through a symbolic link, the competition is the link's file: the
    // swap replaces that file, and the link keeps pointing at it.
    const QString realPath = realFile(dbPath);
    const QString folder = QFileInfo(realPath).absolutePath();
    removeLeftovers(folder, QStringLiteral("restore"));
    removeLeftovers(folder, QStringLiteral("old"));
    const QString copy = makeWorkFile(realPath, QStringLiteral("restore"));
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
        settleJournal(realPath);
    } catch (...) {
        reopenOriginal();
        throw;
    }
    // The competition's name holds the old or the restored file at every moment.
    const QString kept = swapIntoPlace(copy, realPath);
    if (kept.isEmpty()) {
        reopenOriginal();
        throw fileError(QStringLiteral("The backup cannot be put in place of ") + dbPath + QLatin1Char('.'));
    }
    try {
        Connect(dbPath);
    } catch (...) {
        std::rename(QFile::encodeName(kept).constData(), QFile::encodeName(realPath).constData());
        Connect(dbPath);
        throw;
    }
    QFile::remove(kept);
    rememberBackup(dbPath, backup);
}

} // namespace orvane
