#include "common/Paths.h"

#include "common/Error.h"

#include <QDir>
#include <QStandardPaths>

namespace orvane {

QString FolderOfPath(const QString& path)
{
    const qsizetype at = path.lastIndexOf(QLatin1Char('/'));
    return at < 0 ? QString() : path.left(at + 1);
}

QString GetMakeFolder(int folderNumber, const QString& subfolder, QString* errorText)
{
    const auto fail = [errorText](long number) {
        if (errorText)
            *errorText = QString::number(number) + QLatin1Char(' ') + Error::standardDescription(number);
        return QString();
    };
    if (folderNumber != DocumentsFolder)
        return fail(err::InvalidProcedureCall);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        return fail(err::PathNotFound);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString sub = subfolder.trimmed();
    if (!sub.isEmpty()) {
        folder += sub + QLatin1Char('/');
        if (!QDir().mkpath(folder))
            return fail(err::PathFileAccess);
    }
    if (errorText)
        errorText->clear();
    return folder;
}

QStringList SplitList(QString& text, bool fillEmpty)
{
    if (fillEmpty) {
        while (text.contains(QLatin1String(",,")))
            text.replace(QLatin1String(",,"), QLatin1String(",@,"));
    }
    return text.split(QLatin1Char(','));
}

} // namespace orvane
