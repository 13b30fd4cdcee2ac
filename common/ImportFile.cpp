#include "common/ImportFile.h"

#include <QFileInfo>
#include <QLocale>

namespace orvane {

QString importSizeRefusal(const QString& path, qint64 bytes)
{
    if (bytes <= kImportFileLimit)
        return QString();
    const double mb = double(bytes) / (1024.0 * 1024.0);
    return QStringLiteral("The file %1 (%2 MB) is not read: a file to import holds at most %3 MB.")
        .arg(QFileInfo(path).fileName(), QLocale().toString(mb, 'f', 1),
             QLocale().toString(kImportFileLimit / (1024 * 1024)));
}

QByteArray readImportFile(QFile& file)
{
    const QString refusal = importSizeRefusal(file.fileName(), file.size());
    if (!refusal.isEmpty())
        throw ImportFileTooLarge(refusal);
    return file.readAll();
}

} // namespace orvane
