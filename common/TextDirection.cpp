/*
 * Prepares names and paths for display and finds the signs a KML export has to refuse. The
 * direction functions add isolate marks only when a right-to-left letter is present. The control
 * functions work on single UTF-16 code units and share codeOf() and loneSurrogate(), so the
 * refusal lists a sign in the same form in which the quoted name shows it.
 */
#include "common/TextDirection.h"

#include <QStringList>

#include <algorithm>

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

QString shownPath(const QString& path)
{
    const bool rightToLeft = std::any_of(path.cbegin(), path.cend(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
    if (!rightToLeft)
        return path;
    QStringList parts = path.split(QLatin1Char('/'));
    // Each name is isolated by itself, then the outer left-to-right isolate keeps the names in
    // path order. The empty part before a leading "/" passes through unchanged, so the join
    // restores that "/".
    for (QString& part : parts)
        part = isolated(part);
    return QChar(0x2066) + parts.join(QLatin1Char('/')) + QChar(0x2069);
}

namespace {

// "<U+0001>"
QString codeOf(QChar c)
{
    // Padded to at least four hex digits: 0x1 becomes "<U+0001>".
    return QStringLiteral("<U+%1>").arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace

// Whether the code unit at i is half of a surrogate pair without its other half.
bool loneSurrogate(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

QString shownControls(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        out += c.category() == QChar::Other_Control || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF
                       || loneSurrogate(text, i)
                   ? codeOf(c)
                   : QString(c);
    }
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
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // U+007F to U+009F pass here, since XML 1.0 allows them, although shownControls() writes
        // them as codes.
        const bool lacked = (u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF || loneSurrogate(text, i);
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
    // The four texts go into one arg() call, which replaces all places in a single pass; chained
    // calls would also fill a "%2" that stands in the user's own name.
    return QStringLiteral("Export Unsuccessful: %1 \"%2\" holds %3, a sign a KML file cannot hold. Correct it in %4, "
                          "then export again.")
        .arg(what, shownControls(text), signs, where);
}

} // namespace orvane
