#include "common/TextDirection.h"

#include <QStringList>

namespace orvane {

QString isolated(const QString& text)
{
    for (const QChar c : text) {
        const QChar::Direction d = c.direction();
        if (d == QChar::DirR || d == QChar::DirAL)
            return QChar(0x2068) + text + QChar(0x2069);
    }
    return text;
}

namespace {

// "<U+0001>"
QString codeOf(QChar c)
{
    return QStringLiteral("<U+%1>").arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace

QString shownControls(const QString& text)
{
    QString out;
    for (const QChar c : text)
        out += c.category() == QChar::Other_Control || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF
                   ? codeOf(c)
                   : QString(c);
    return out;
}

bool hasControls(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

QString signsXmlLacks(const QString& text)
{
    QStringList signs;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool lacked = (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF;
        if (!lacked)
            continue;
        const QString shown = codeOf(c);
        if (!signs.contains(shown))
            signs << shown;
    }
    return signs.join(QStringLiteral(", "));
}

QString kmlNameRefusal(const QString& what, const QString& text, const QString& where)
{
    const QString signs = signsXmlLacks(text);
    if (signs.isEmpty())
        return QString();
    return QStringLiteral("Export Unsuccessful: %1 \"%2\" holds %3, a sign a KML file cannot hold. Correct it in %4, "
                          "then export again.")
        .arg(what, shownControls(text), signs, where);
}

} // namespace orvane
