#include "database/FileSteps.h"

#include "common/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane {

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// True when some process holds a lock on part of the file (SQLite's locks
// are byte-range locks), so the file belongs to work that is still running.
bool lockedByAnyone(const QString& path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;  // to the end and beyond
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

} // namespace

QString makeWorkFile(const QString& target, const QString& command)
{
    const QFileInfo info(target);
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + command
                        + QStringLiteral("-XXXXXX"));
    if (!file.open())
        throw Error(err::DatabaseError,
                    QStringLiteral("The file %1 cannot be written: the folder cannot be written.").arg(target),
                    ErrorKind::CannotOpen);
    file.setAutoRemove(false);
    return file.fileName();
}

void removeLeftovers(const QString& folder, const QString& command)
{
    const QRegularExpression work(
        QStringLiteral("^\\..+\\.%1-[A-Za-z0-9]{6}(-journal)?$").arg(QRegularExpression::escape(command)));
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = work.match(name);
        if (!m.hasMatch())
            continue;
        // A journal goes with its work file: both stay while that is in use.
        const QString path = dir.filePath(name);
        const QString workFile = m.captured(1).isEmpty() ? path : path.chopped(m.captured(1).size());
        if (!lockedByAnyone(workFile))
            QFile::remove(path);
    }
}

std::optional<unsigned> fileMode(const QString& path)
{
    struct stat st = {};
    if (::stat(encoded(path).constData(), &st) != 0)
        return std::nullopt;
    return unsigned(st.st_mode & 07777);
}

unsigned newFileMode()
{
    // The umask can only be read by setting it; it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~unsigned(mask);
}

bool setFileMode(const QString& path, unsigned mode)
{
    return ::chmod(encoded(path).constData(), mode_t(mode)) == 0;
}

QString realFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    // A link to a file not made yet: its target, however many links lead
    // there. A chain that never ends (a loop) names no file at all.
    QString p = info.absoluteFilePath();
    for (int depth = 0; QFileInfo(p).isSymLink(); ++depth) {
        if (depth == 40)
            throw Error(err::DatabaseError,
                        QStringLiteral("The file %1 is a loop of symbolic links that leads to no file.").arg(path),
                        ErrorKind::CannotOpen);
        p = QFileInfo(p).symLinkTarget();
    }
    return p;
}

QString swapIntoPlace(const QString& replacement, const QString& target)
{
    const QByteArray from = encoded(replacement);
    const QByteArray to = encoded(target);
    // One step on file systems that can exchange two names.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
        return replacement;
    // Otherwise keep the old file under a second name first, then let the
    // replacement take the name in one rename.
    QString kept;
    try {
        kept = makeWorkFile(target, QStringLiteral("old"));
    } catch (const Error&) {
        return QString();
    }
    QFile::remove(kept);
    if (::link(to.constData(), encoded(kept).constData()) == 0) {
        if (std::rename(from.constData(), to.constData()) == 0)
            return kept;
        QFile::remove(kept);
        return QString();
    }
    // A file system without links: two renames are all there is.
    if (std::rename(to.constData(), encoded(kept).constData()) != 0)
        return QString();
    if (std::rename(from.constData(), to.constData()) != 0) {
        std::rename(encoded(kept).constData(), to.constData());
        return QString();
    }
    return kept;
}

QString writeFailureCause(int sqliteCode, const QString& engineText)
{
    switch (sqliteCode & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("the disk is full");
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        return QStringLiteral("the folder or file cannot be written");
    case SQLITE_IOERR:
        return QStringLiteral("the disk reported an error while writing");
    default:
        return engineText;
    }
}

QString writeFailureCause(const Error& error)
{
    switch (error.kind()) {
    case ErrorKind::DiskFull:
        return QStringLiteral("the disk is full");
    case ErrorKind::CannotOpen:
        return QStringLiteral("the folder or file cannot be written");
    default:
        return QStringLiteral("the disk reported an error while writing");
    }
}

} // namespace orvane
