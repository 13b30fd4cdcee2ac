#include "common/Paths.h"

#include "common/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace orvane {

QString FolderOfPath(const QString& path)
{
    const qsizetype at = path.lastIndexOf(QLatin1Char('/'));
    return at < 0 ? QString() : path.left(at + 1);
}

QString fileNameOf(const QString& text)
{
    QString name;
    name.reserve(text.size());
    for (const QChar c : text)
        name += c.category() == QChar::Other_Control            ? QLatin1Char(' ')
                : QStringLiteral("/\\:*?\"<>|").contains(c) ? QLatin1Char('-')
                                                             : c;
    qsizetype from = 0;
    qsizetype to = name.size();
    const auto dropped = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
    while (from < to && dropped(name.at(from)))
        ++from;
    while (to > from && dropped(name.at(to - 1)))
        --to;
    return name.mid(from, to - from);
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

bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    const QString ca = fa.exists() ? fa.canonicalFilePath() : fa.absoluteFilePath();
    const QString cb = fb.exists() ? fb.canonicalFilePath() : fb.absoluteFilePath();
    return ca == cb;
}

} // namespace orvane
