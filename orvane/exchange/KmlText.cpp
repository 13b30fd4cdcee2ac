/*
 * Decodes the bytes of a route file and finds names, descriptions and coordinates in the text by
 * plain string searches, with no XML parser. The text is cut either into segments at each name tag
 * or into blocks at each Placemark tag, and the functions for names, descriptions and positions
 * work on one such piece. A name must pass normalisedName before kindOf, which compares upper-case
 * letters at fixed places. A needed tag that is missing ends in one and the same error, to which
 * atPlacemark can add the placemark's name.
 */
#include "exchange/KmlText.h"

#include "common/FileText.h"
#include "common/ImportFile.h"
#include "common/VbNumber.h"
#include "database/StoredText.h"

#include <QFile>

namespace orvane::kml {

namespace {

const QString NameTag = QStringLiteral("<name>");
const QString NameEnd = QStringLiteral("</name>");
// Left open at the end so that a tag with attributes matches too; the coordinates tag below is
// left open in front, so one with a namespace prefix matches.
const QString PlacemarkTag = QStringLiteral("<Placemark");
const QString CoordinatesTag = QStringLiteral("coordinates>");

Error missingTag()
{
    return Error(err::InvalidProcedureCall);
}

} // namespace

// Drops each carriage return together with a line feed right behind it, so two lines parted by CR
// LF are joined with nothing between them; a line feed standing alone is kept.
QString joinLines(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\r')) {
            out.append(text.at(i));
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i; // CR LF ends one line
    }
    return out;
}

QString decodeFile(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        throw Error(err::InputPastEndOfFile);
    const FileText t = decodeFileText(bytes);
    // A file in UTF-8 but for one line: read in another code page, every
    // letter of the others would change; read in UTF-8, that line's would.
    if (t.badLine)
        throw ImportFileRefused(fileTextRefusal(t));
    return joinLines(t.text);
}

QString readFile(const QString& path)
{
    QFile f(path);
    if (!openImportFile(f))
        throw Error(err::FileNotFound);
    return decodeFile(readImportFile(f));
}

// Each segment but the first starts behind a name tag and runs to the next one, so it holds what
// follows the name as well. The first is the text in front of them all, so even an empty text
// gives one segment. Without a placemark in the text, each segment is marked beforeFirstPlacemark.
QList<Segment> segments(const QString& text)
{
    QList<Segment> out;
    const qsizetype firstPlacemark = text.indexOf(PlacemarkTag);
    qsizetype start = 0;      // where the current segment's text begins
    qsizetype tagAt = -1;     // where its "<name>" stands (-1: the first segment)
    while (true) {
        const qsizetype next = text.indexOf(NameTag, start);
        Segment s;
        s.text = text.mid(start, next < 0 ? -1 : next - start);
        s.beforeFirstPlacemark = firstPlacemark < 0 || tagAt < firstPlacemark;
        // Zero means an empty name and -1 a missing end tag; in both cases the segment has no
        // name.
        const qsizetype end = s.text.indexOf(NameEnd);
        if (end > 0)
            s.name = s.text.left(end);
        out << s;
        if (next < 0)
            break;
        tagAt = next;
        start = next + NameTag.size();
    }
    return out;
}

// An empty first part must be kept: readKmlWaypoints starts at block 1 and would miss a placemark
// that opens the text.
QList<QString> placemarkBlocks(const QString& text)
{
    return text.split(PlacemarkTag, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString blockName(const QString& block)
{
    const qsizetype tag = block.indexOf(QStringLiteral("name>"));
    if (tag < 0)
        throw missingTag();
    const qsizetype from = tag + 5;
    const qsizetype end = block.indexOf(QLatin1Char('<'), from);
    if (end < 0)
        return QString();
    return block.mid(from, end - from);
}

// Goes through the text once, so &amp;lt; becomes &lt; and is not decoded again. An entity it does
// not know stays as written.
QString decodeEntities(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    // A carriage return written as "&#13;" ends a line, as an XML reader
    // reads it: one line feed, with the line feed that may follow it.
    bool afterReturn = false;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const bool lineFeed = c == QLatin1Char('\n') || QStringView(text).mid(i).startsWith(u"&#10;")
                              || QStringView(text).mid(i).startsWith(u"&#xA;", Qt::CaseInsensitive);
        if (afterReturn && lineFeed) {
            afterReturn = false;
            i = c == QLatin1Char('\n') ? i + 1 : text.indexOf(QLatin1Char(';'), i) + 1;
            continue;
        }
        afterReturn = false;
        const qsizetype semi = c == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i + 1) : -1;
        if (semi < 0 || semi - i > 12) {
            out.append(c);
            ++i;
            continue;
        }
        const QString name = text.mid(i + 1, semi - i - 1);
        QString replacement;
        if (name == QLatin1String("amp"))
            replacement = QStringLiteral("&");
        else if (name == QLatin1String("lt"))
            replacement = QStringLiteral("<");
        else if (name == QLatin1String("gt"))
            replacement = QStringLiteral(">");
        else if (name == QLatin1String("quot"))
            replacement = QStringLiteral("\"");
        else if (name == QLatin1String("apos"))
            replacement = QStringLiteral("'");
        else if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint code = name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'))
                ? name.mid(2).toUInt(&ok, 16)
                : name.mid(1).toUInt(&ok, 10);
            if (ok && code == 13) {
                replacement = QStringLiteral("\n");
                afterReturn = true;
            } else if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t cp = char32_t(code);
                replacement = QString::fromUcs4(&cp, 1);
            }
        }
        // Only the & is copied and the scan goes on right behind it, so in &x&lt; the second
        // entity is still decoded.
        if (replacement.isEmpty()) {
            out.append(c);
            ++i;
            continue;
        }
        out.append(replacement);
        i = semi + 1;
    }
    return out;
}

// None means no description at all, an empty string an empty pair of tags. CDATA is returned as
// written, because XML decodes no entities inside it.
std::optional<QString> blockDescription(const QString& block)
{
    if (!block.contains(QStringLiteral("description")))
        return std::nullopt;
    const QString tag = QStringLiteral("description>");
    const qsizetype at = block.indexOf(tag);
    if (at < 0)
        throw missingTag();
    const qsizetype from = at + tag.size();
    const QString cdata = QStringLiteral("<![CDATA[");
    if (QStringView(block).mid(from).startsWith(cdata)) {
        const qsizetype start = from + cdata.size();
        const qsizetype end = block.indexOf(QStringLiteral("]]>"), start);
        if (end < 0)
            throw missingTag();
        return block.mid(start, end - start);
    }
    // The end is searched before decoding, so a written &lt;/ in the text cannot end the
    // description early.
    const qsizetype end = block.indexOf(QStringLiteral("</"), from);
    return decodeEntities(block.mid(from, end < 0 ? -1 : end - from));
}

QString normalisedName(const QString& name)
{
    QString n = storedText(name);
    n.remove(QLatin1Char(' '));
    return n.toUpper();
}

QString kindLetters(const QString& normalised)
{
    return normalised.left(2);
}

// Looks at two characters only, so C99 counts as Canvas here while readKmlTargets passes it over
// for being above 15. The digit test keeps names such as CP or C0 out.
Kind kindOf(const QString& normalised)
{
    const QString k = kindLetters(normalised);
    if (k == QLatin1String("SP") || k == QLatin1String("TP") || k == QLatin1String("FP") || k == QLatin1String("SG")
        || k == QLatin1String("LG"))
        return Kind::RoutePoint;
    if (k == QLatin1String("SC"))
        return Kind::Checkpoint;
    if (k == QLatin1String("DP"))
        return Kind::Departure;
    if (k == QLatin1String("AP"))
        return Kind::Arrival;
    if (k.size() == 2 && k.at(1) >= QLatin1Char('1') && k.at(1) <= QLatin1Char('9')) {
        if (k.at(0) == QLatin1Char('C'))
            return Kind::Canvas;
        if (k.at(0) == QLatin1Char('P'))
            return Kind::Photo;
    }
    return Kind::None;
}

// KML writes longitude, latitude and an optional altitude: 7.5,46.9,400 gives lonEast 7.5 and lat
// 46.9. Only the first point is read and the altitude is ignored, so the second comma may be
// missing but the first may not.
Position readPosition(const QString& text)
{
    const qsizetype at = text.indexOf(CoordinatesTag);
    if (at < 0)
        throw missingTag();
    const QString coordinates = text.mid(at + CoordinatesTag.size());
    const qsizetype comma = coordinates.indexOf(QLatin1Char(','));
    if (comma < 0)
        throw missingTag();
    const qsizetype comma2 = coordinates.indexOf(QLatin1Char(','), comma + 1);
    Position p;
    p.lonEast = plainValue(coordinates.left(comma));
    p.lat = plainValue(coordinates.mid(comma + 1, comma2 < 0 ? -1 : comma2 - comma - 1));
    return p;
}

// Goes by names alone, so a flag set here does not promise that the readers will accept the
// placemark.
FileTest testFile(const QString& text)
{
    FileTest t;
    for (const Segment& s : segments(text)) {
        if (!s.name)
            continue;
        switch (kindOf(normalisedName(*s.name))) {
        case Kind::RoutePoint: ++t.routePoints; break;
        case Kind::Checkpoint: t.checkpoints = true; break;
        case Kind::Canvas: t.canvas = true; break;
        case Kind::Photo: t.photo = true; break;
        case Kind::Departure: t.departures = true; break;
        case Kind::Arrival: t.arrivals = true; break;
        case Kind::None: break;
        }
    }
    return t;
}

// Builds a new Error with the same number and kind, so a caller that branches on them is not
// affected by the longer text.
Error atPlacemark(const Error& e, const QString& name)
{
    return Error(e.number(), e.description() + QStringLiteral(" (placemark ") + name + QLatin1Char(')'), e.kind());
}

} // namespace orvane::kml
