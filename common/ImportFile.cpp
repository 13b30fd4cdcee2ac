/*
 * Guards the way from a path chosen for import to its bytes, first by kind, then by size.
 * openImportFile refuses anything but a regular file before opening it; readImportFile then needs
 * that open file and returns its whole content or throws. The refusal functions only word the
 * sentence, and the two that test something return an empty string when there is nothing to
 * refuse.
 */
#include "common/ImportFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <sys/stat.h>

namespace orvane {

namespace {

// One arg() call fills the three places in a single pass, so a file name that itself holds "%2" is
// not filled in again.
QString refusalText(const QString& path, const QString& size)
{
    return QStringLiteral("The file %1 (%2 MB) is not read: a file to import holds at most %3 MB.")
        .arg(QFileInfo(path).fileName(), size, QLocale().toString(kImportFileLimit / (1024 * 1024)));
}

} // namespace

QString importSizeRefusal(const QString& path, qint64 bytes)
{
    if (bytes <= kImportFileLimit)
        return QString();
    return refusalText(path, QLocale().toString(double(bytes) / (1024.0 * 1024.0), 'f', 1));
}

QString importStreamRefusal(const QString& path)
{
    return refusalText(path, QStringLiteral("more than %1").arg(QLocale().toString(kImportFileLimit / (1024 * 1024))));
}

QString importKindRefusal(const QString& path)
{
    struct stat info {};
    // A path that stat cannot reach is not refused here: the open that follows fails and reports
    // it. stat follows links, so a link is judged by its target.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return QString();
    const QString shown = QDir::toNativeSeparators(path);
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("%1 is a folder, not a file: choose a file in it to import.").arg(shown);
    const QString kind = S_ISFIFO(info.st_mode)  ? QStringLiteral("a named pipe")
                         : S_ISSOCK(info.st_mode) ? QStringLiteral("a socket")
                                                  : QStringLiteral("a device");
    return QStringLiteral("%1 is %2, not a file: it is not read; choose a file to import.").arg(shown, kind);
}

bool openImportFile(QFile& file)
{
    const QString refusal = importKindRefusal(file.fileName());
    // This comes before open() because opening a named pipe for reading can block until something
    // writes to it.
    if (!refusal.isEmpty())
        throw ImportFileRefused(refusal);
    return file.open(QIODevice::ReadOnly);
}

QByteArray readImportFile(QFile& file)
{
    const QString refusal = importSizeRefusal(file.fileName(), file.size());
    if (!refusal.isEmpty())
        throw ImportFileTooLarge(refusal);
    // The size is 0 for a pipe or a device and may be passed by a file that
    // grows while it is read: whatever it says, at most the bound and one
    // byte more are read, and that byte refuses the file.
    QByteArray bytes;
    if (!file.isSequential())
        bytes.reserve(qsizetype(file.size() + 1));
    constexpr qint64 kChunk = 1024 * 1024;
    while (bytes.size() <= kImportFileLimit) {
        // With exactly the limit read, want is 1: a byte that arrives ends the loop over the
        // limit, while none means the file just fits.
        const qint64 want = qMin(kChunk, kImportFileLimit + 1 - bytes.size());
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(want));
        const qint64 got = file.read(bytes.data() + at, want);
        // Cuts off the unfilled tail after a short read; a failed read (-1) counts as 0 here.
        bytes.resize(at + qsizetype(qMax<qint64>(got, 0)));
        if (got < 0)
            throw Error(err::PathFileAccess, QStringLiteral("The file %1 cannot be read: %2")
                                                 .arg(QFileInfo(file.fileName()).fileName(), file.errorString()));
        if (got == 0)
            break;
    }
    if (bytes.size() > kImportFileLimit)
        throw ImportFileTooLarge(importStreamRefusal(file.fileName()));
    return bytes;
}

} // namespace orvane
