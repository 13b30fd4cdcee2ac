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

namespace {

// Signs that change how a text is drawn but are no letters of it: the
// direction marks, embeddings, overrides and isolates, a soft hyphen, a byte
// order mark. The zero-width joiner and non-joiner stay: Persian and Indic
// words are spelt with them.
bool isFormatSign(char32_t c)
{
    return QChar::category(c) == QChar::Other_Format && c != 0x200C && c != 0x200D;
}

// The names Windows keeps for its devices, whatever follows them after a dot.
bool isDeviceName(const QString& stem)
{
    static const QStringList names = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    const QString upper = stem.toUpper();
    if (names.contains(upper))
        return true;
    if (upper.size() != 4 || !(upper.startsWith(QLatin1String("COM")) || upper.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar digit = upper.at(3);
    return (digit >= QLatin1Char('0') && digit <= QLatin1Char('9')) || digit == QChar(0x00B9) ||
           digit == QChar(0x00B2) || digit == QChar(0x00B3);
}

} // namespace

QString fileNameOf(const QString& text)
{
    QString name;
    name.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (isFormatSign(c))
            continue;
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            name += QLatin1Char(' ');
        else if (c < 0x80 && QStringLiteral("/\\:*?\"<>|").contains(QLatin1Char(char(c))))
            name += QLatin1Char('-');
        else
            name += QString::fromUcs4(&c, 1);
    }
    qsizetype from = 0;
    qsizetype to = name.size();
    const auto dropped = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
    while (from < to && dropped(name.at(from)))
        ++from;
    while (to > from && dropped(name.at(to - 1)))
        --to;
    name = name.mid(from, to - from);
    // Windows takes "CON", "con.gpx" or "LPT1 .kml" for a device and writes
    // nothing: such a name gets a "_" after the word.
    qsizetype stemEnd = name.indexOf(QLatin1Char('.'));
    if (stemEnd < 0)
        stemEnd = name.size();
    qsizetype word = stemEnd;
    while (word > 0 && name.at(word - 1).isSpace())
        --word;
    if (isDeviceName(name.left(word)))
        name.insert(word, QLatin1Char('_'));
    return name;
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
