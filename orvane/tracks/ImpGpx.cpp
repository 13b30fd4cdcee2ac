// GPX track points, read as XML in one pass: the points are held until the
// count and the file's date are known, then stored.
//
// A point's elevation and time are its own ele and time: children of the
// trkpt in the trkpt's namespace. The same names deeper down (inside
// extensions) or in another namespace belong to someone else.
// A position is a number written with "."; one written with a decimal comma
// ("47,25", as programs write it under a comma locale) is neither surely 47
// nor surely 47.25: the point counts as one with an impossible position,
// skipped and named in the import's result.
// An elevation written so ("45,700") is read as neither 45 nor 45.7 (nor
// 45700); nor is one that is no finite number at all ("abc", an empty ele,
// "nan", "12 m"): its position stands, so the point is stored without an
// altitude (the filler 99999), and the import's result says that its
// elevation is unreadable.
// A point's lat and lon are its attributes without a namespace: an a:lat
// belongs to someone else.
// A time's fraction of a second is cut, whatever its length and whether a
// "T" or a blank starts the time: 10:00:59.9996Z is 10:00:59, never rounded
// up onto the next point's second.
// A point whose time repeats one of the file's points not next to it (a
// repeat of the point before is passed over) ends the import naming both
// lines; nothing of the file is stored.
#include "tracks/ImpGpx.h"

#include "tracks/ReaderSupport.h"

#include "common/VbNumber.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orvane {

namespace {

struct GpxPoint {
    double lat = 0;
    double lon = 0;
    double elevationMetres = 0;
    bool hasElevation = false;
    bool elevationUnreadable = false; // no finite number in the plain form: not read
    int utcSecondOfDay = -1; // -1: the point has no time
    qint64 line = 0;         // of its start tag's end
};

struct GpxDocument {
    std::vector<GpxPoint> points;
    QDateTime firstTimeUtc; // of the first point with a time
};

// An error of the XML parser, as the reader's error.
[[noreturn]] void throwXmlError(const QXmlStreamReader& xml)
{
    throw Error(321, QStringLiteral("Invalid file format: %1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber()));
}

// ---- Values, from bytes (char) or from QXmlStreamReader's text (QChar)

// A point's time that is no date and time: the import is refused naming it
// (both parsers meet it at the same point).
struct UnreadTime {
    QString text;
};

inline char16_t unit(char c) { return char16_t(uchar(c)); }
inline char16_t unit(QChar c) { return c.unicode(); }
inline bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

template <class Ch>
QString toQString(const Ch* p, const Ch* end)
{
    if constexpr (std::is_same_v<Ch, char>)
        return QString::fromLatin1(p, end - p);
    else
        return QString(p, end - p);
}

// The number of a text in the plain form: blanks around it, a sign, digits
// with at most one "." among or before them, and nothing else; nothing for
// any other text. It is the number plainValue reads from such a text.
template <class Ch>
std::optional<double> plainForm(const Ch* p, const Ch* end)
{
    while (p < end && isBlank(unit(*p)))
        ++p;
    while (end > p && isBlank(unit(end[-1])))
        --end;
    char text[40];
    std::size_t n = 0;
    if (p < end && (unit(*p) == u'-' || unit(*p) == u'+')) {
        if (unit(*p) == u'-')
            text[n++] = '-';
        ++p;
    }
    bool digits = false;
    bool point = false;
    for (; p < end; ++p) {
        const char16_t c = unit(*p);
        if (isDigit(c))
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return std::nullopt;
        if (n == sizeof text)
            return std::nullopt;
        text[n++] = char(c);
    }
    double v = 0;
    if (!digits)
        return std::nullopt;
    const auto [to, ec] = std::from_chars(text, text + n, v);
    if (ec != std::errc() || to != text + n)
        return std::nullopt;
    return v;
}

// True when the number that begins a text (blanks left out, as plainValue
// reads it) is followed by a comma and a digit: a decimal comma.
bool decimalCommaFollows(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    qsizetype i = 0;
    const auto digitAt = [&](qsizetype at) { return at < t.size() && isDigit(t.at(at).unicode()); };
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    while (digitAt(i))
        ++i;
    if (i < t.size() && t.at(i) == QLatin1Char('.'))
        ++i;
    while (digitAt(i))
        ++i;
    return i < t.size() && t.at(i) == QLatin1Char(',') && digitAt(i + 1);
}

// A latitude or longitude: the number that begins its text (error 13 when
// none does); not a number, so an impossible position, when a decimal comma
// follows it.
template <class Ch>
double coordinate(const Ch* p, const Ch* end)
{
    if (const std::optional<double> v = plainForm(p, end))
        return *v;
    const QString text = toQString(p, end);
    const double v = tracks::leadingNumber(text);
    return decimalCommaFollows(text) ? std::numeric_limits<double>::quiet_NaN() : v;
}

// An elevation in metres: a finite number, blanks around it, in the plain
// form or with an exponent; none for any other text (empty, letters, a
// decimal comma, "nan", "inf", a unit after the number).
template <class Ch>
std::optional<double> elevation(const Ch* p, const Ch* end)
{
    if (const std::optional<double> v = plainForm(p, end))
        return std::isfinite(*v) ? v : std::nullopt;
    bool ok = false;
    const double v = toQString(p, end).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// "yyyy-MM-ddTHH:mm:ss" with any decimals of a second and "Z": the form
// loggers write. Fills the date and the second of the day (the fraction
// cut); false for any other text, which the general reading takes.
template <class Ch>
bool readPlainUtc(const Ch* text, qsizetype n, QDate& date, int& secondOfDay)
{
    if (n < 20 || unit(text[n - 1]) != u'Z')
        return false;
    auto digits = [&](qsizetype at, int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            const char16_t c = unit(text[at + i]);
            if (!isDigit(c))
                return false;
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    int y, mo, d, h, mi, s;
    if (!digits(0, 4, y) || unit(text[4]) != u'-' || !digits(5, 2, mo) || unit(text[7]) != u'-' || !digits(8, 2, d)
        || unit(text[10]) != u'T' || !digits(11, 2, h) || unit(text[13]) != u':' || !digits(14, 2, mi)
        || unit(text[16]) != u':' || !digits(17, 2, s))
        return false;
    if (n > 20) {
        if (n == 21 || unit(text[19]) != u'.')
            return false;
        for (qsizetype i = 20; i < n - 1; ++i)
            if (!isDigit(unit(text[i])))
                return false;
    }
    if (h > 23 || mi > 59 || s > 59)
        return false;
    date = QDate(y, mo, d);
    if (!date.isValid())
        return false;
    secondOfDay = h * 3600 + mi * 60 + s;
    return true;
}

// A point's time in UTC, a fraction of a second cut: the date and the
// second of the day.
template <class Ch>
void readTime(const Ch* p, const Ch* end, QDate& date, int& secondOfDay)
{
    while (p < end && isBlank(unit(*p)))
        ++p;
    while (end > p && isBlank(unit(end[-1])))
        --end;
    if (readPlainUtc(p, end - p, date, secondOfDay))
        return;
    QString t = toQString(p, end);
    // The fraction behind "HH:mm:ss" goes before the text is read, so that
    // the parser cannot round it up, whatever starts the time ("T" or a blank).
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    const qsizetype at = colon + 6;
    if (colon >= 2 && at + 1 < t.size() && (t.at(at) == QLatin1Char('.') || t.at(at) == QLatin1Char(','))
        && t.at(at - 3) == QLatin1Char(':') && isDigit(t.at(at + 1).unicode())) {
        qsizetype to = at + 1;
        while (to < t.size() && isDigit(t.at(to).unicode()))
            ++to;
        t.remove(at, to - at);
    }
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid())
        throw UnreadTime{toQString(p, end)};
    dt = dt.toUTC();
    date = dt.date();
    secondOfDay = dt.time().msecsSinceStartOfDay() / 1000;
}

// ---- The builder both parsers hand their elements to

inline bool is(std::string_view name, std::string_view literal) { return name == literal; }
inline bool is(QStringView name, std::string_view literal)
{
    return name == QLatin1String(literal.data(), qsizetype(literal.size()));
}

inline void keepUri(std::string_view& kept, std::string_view uri) { kept = uri; }
inline void keepUri(QString& kept, QStringView uri)
{
    kept.truncate(0);
    kept.append(uri);
}
inline bool sameUri(std::string_view kept, std::string_view uri) { return kept == uri; }
inline bool sameUri(const QString& kept, QStringView uri) { return QStringView(kept) == uri; }

// What the reader keeps of a document's elements, whichever parser reads
// them: every trkpt inside a trk with its own ele and time; a gpx element
// written by CanWay sets canWay as soon as it is read. Names are local names,
// Uri the parser's namespace text (kept for the open point). A point's
// numbers and time are read here, so both parsers read them alike.
template <class Uri>
class GpxBuilder {
public:
    enum class Text { Unwanted, Elevation, Time };

    GpxBuilder(bool& canWay, qsizetype bytes) : m_canWay(canWay)
    {
        m_doc.points.reserve(std::size_t(bytes / 96));
    }

    // An element starts. Tag gives its attributes: creatorIsCanWay() and
    // number(localName) (error 13 when there is none). Says whether the
    // element's text is wanted: the text is then handed to text(), which
    // ends the element (no end() follows).
    template <class Name, class UriView, class Tag>
    Text start(Name name, UriView uri, const Tag& tag)
    {
        if (m_inPoint && m_depth == m_pointDepth && sameUri(m_pointUri, uri)) {
            if (is(name, "ele"))
                return Text::Elevation;
            if (is(name, "time"))
                return Text::Time;
        }
        ++m_depth;
        if (is(name, "trkpt") && m_trkDepth > 0) {
            m_inPoint = true;
            m_pointDepth = m_depth;
            keepUri(m_pointUri, uri);
            m_point = GpxPoint();
            m_point.line = tag.line();
            m_point.lat = tag.number("lat");
            m_point.lon = tag.number("lon");
        } else if (is(name, "trk")) {
            ++m_trkDepth;
        } else if (is(name, "gpx")) {
            if (tag.creatorIsCanWay())
                m_canWay = true;
        }
        return Text::Unwanted;
    }

    // The text of a wanted element, from p to end.
    template <class Ch>
    void text(Text kind, const Ch* p, const Ch* end)
    {
        if (kind == Text::Elevation) {
            const std::optional<double> metres = elevation(p, end);
            m_point.elevationMetres = metres.value_or(0);
            m_point.elevationUnreadable = !metres;
            m_point.hasElevation = true;
        } else if (kind == Text::Time) {
            QDate date;
            readTime(p, end, date, m_point.utcSecondOfDay);
            if (!m_doc.firstTimeUtc.isValid())
                m_doc.firstTimeUtc =
                    QDateTime(date, QTime::fromMSecsSinceStartOfDay(m_point.utcSecondOfDay * 1000), Qt::UTC);
        }
    }

    template <class Name>
    void end(Name name)
    {
        if (m_inPoint && m_depth == m_pointDepth) {
            m_inPoint = false;
            m_doc.points.push_back(m_point);
        } else if (is(name, "trk")) {
            --m_trkDepth;
        }
        --m_depth;
    }

    GpxDocument take() { return std::move(m_doc); }

private:
    bool& m_canWay;
    GpxDocument m_doc;
    GpxPoint m_point;
    Uri m_pointUri;
    int m_depth = 0;      // elements open, the wanted ones left out
    int m_pointDepth = 0; // of the open point
    int m_trkDepth = 0;
    bool m_inPoint = false;
};

// ---- QXmlStreamReader

// The text of the element just started, up to its end (character data and
// entities; comments and processing instructions left out), as
// QXmlStreamReader::readElementText gives it. A child element is an error.
const QString& elementText(QXmlStreamReader& xml, QString& buffer)
{
    buffer.truncate(0);
    for (;;) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            buffer.append(xml.text());
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        case QXmlStreamReader::EndElement:
            return buffer;
        default:
            if (!xml.hasError())
                xml.raiseError(QCoreApplication::translate("QXmlStream", "Expected character data."));
            return buffer;
        }
    }
}

// The attributes of the element QXmlStreamReader stands on.
struct XmlTag {
    const QXmlStreamReader& xml;

    qint64 line() const { return xml.lineNumber(); }
    // The attribute of that name without a namespace.
    double number(std::string_view local) const
    {
        for (const QXmlStreamAttribute& a : xml.attributes())
            if (is(a.name(), local) && a.prefix().isEmpty()) {
                const QStringView v = a.value();
                return coordinate(v.data(), v.data() + v.size());
            }
        throw Error(err::TypeMismatch);
    }
    bool creatorIsCanWay() const
    {
        return xml.attributes().value(QLatin1String("creator")).startsWith(QLatin1String("CanWay"));
    }
};

// The document read by QXmlStreamReader. Throws for a document that is not
// well-formed and for a point that cannot be read.
GpxDocument readGpxXml(const QByteArray& bytes, bool& canWay)
{
    GpxBuilder<QString> builder(canWay, bytes.size());
    QString value;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto wanted = builder.start(xml.name(), xml.namespaceUri(), XmlTag{xml});
            if (wanted != GpxBuilder<QString>::Text::Unwanted) {
                const QString& text = elementText(xml, value);
                builder.text(wanted, text.constData(), text.constData() + text.size());
            }
        } else if (token == QXmlStreamReader::EndElement) {
            builder.end(xml.name());
        }
    }
    if (xml.hasError())
        throwXmlError(xml);
    return builder.take();
}

// ---- The common form, straight from the bytes

// The namespace names no document may bind a prefix to but "xml" to its own.
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// The common form of a GPX file read straight from its bytes: elements with
// ASCII names (namespace prefixes declared), attributes, character data in
// UTF-8, and at most a leading XML declaration of version 1.0 in UTF-8.
// Whatever else a document holds (comments, CDATA, entity references,
// processing instructions, a DOCTYPE, another encoding, a namespace
// declaration of the reserved names), a fault in it and a point that cannot
// be read give nothing: QXmlStreamReader then reads the document and names
// what is wrong. A time in no date form (UnreadTime) ends both alike, at the
// same point.
class GpxScanner {
public:
    using Builder = GpxBuilder<std::string_view>;

    explicit GpxScanner(const QByteArray& bytes) : m_p(bytes.constData()), m_end(bytes.constData() + bytes.size()) {}

    std::optional<GpxDocument> read(qsizetype size, bool& canWay)
    {
        bool scannedCanWay = false;
        try {
            Builder builder(scannedCanWay, size);
            if (!document(builder))
                return std::nullopt;
            if (scannedCanWay)
                canWay = true;
            return builder.take();
        } catch (const Error&) {
            return std::nullopt;
        }
    }

private:
    struct Attribute {
        std::string_view name; // qualified
        std::string_view local;
        std::string_view value;
    };
    struct Tag {
        const std::vector<Attribute>& attributes;
        qint64 lineNumber;

        qint64 line() const { return lineNumber; }
        // The attribute of that name without a namespace.
        double number(std::string_view local) const
        {
            for (const Attribute& a : attributes)
                if (a.name == local) {
                    if (!isAscii(a.value))
                        throw Error(err::TypeMismatch); // read by the other parser
                    return coordinate(a.value.data(), a.value.data() + a.value.size());
                }
            throw Error(err::TypeMismatch);
        }
        bool creatorIsCanWay() const
        {
            for (const Attribute& a : attributes)
                if (a.name == "creator")
                    return a.value.substr(0, 6) == "CanWay";
            return false;
        }
    };
    struct Open {
        std::string_view name;
        std::size_t namespaces; // declarations in scope before it
    };
    struct Namespace {
        std::string_view prefix; // empty: the default namespace
        std::string_view uri;
    };

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
    static bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
    static bool isAscii(std::string_view v)
    {
        for (char c : v)
            if (uchar(c) >= 0x80)
                return false;
        return true;
    }

    bool skipSpace()
    {
        const char* from = m_p;
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
        return m_p != from;
    }
    bool at(std::string_view text) const
    {
        return std::size_t(m_end - m_p) >= text.size() && std::memcmp(m_p, text.data(), text.size()) == 0;
    }

    // A name of one or two ASCII NCNames joined by ':'; its local part.
    bool name(std::string_view& qualified, std::string_view& local)
    {
        const char* from = m_p;
        const char* localFrom = m_p;
        for (int part = 0; part < 2; ++part) {
            if (m_p >= m_end || !isNameStart(*m_p))
                return false;
            while (m_p < m_end && isNameChar(*m_p))
                ++m_p;
            if (part == 0 && m_p < m_end && *m_p == ':') {
                localFrom = ++m_p;
                continue;
            }
            break;
        }
        if (m_p < m_end && *m_p == ':')
            return false;
        qualified = std::string_view(from, std::size_t(m_p - from));
        local = std::string_view(localFrom, std::size_t(m_p - localFrom));
        return true;
    }
    static std::string_view prefixOf(std::string_view qualified, std::string_view local)
    {
        return qualified.size() == local.size() ? std::string_view() : qualified.substr(0, qualified.size() - local.size() - 1);
    }

    // One UTF-8 character from 0x80 on that is surely an XML character
    // (from U+00A0, no surrogate, not U+FEFF, U+FFFE or U+FFFF).
    bool wideCharacter(const char*& p) const
    {
        const auto byte = [&](qsizetype i) { return p + i < m_end ? uchar(p[i]) : 0u; };
        const auto cont = [&](qsizetype i) { return (byte(i) & 0xC0) == 0x80; };
        const uchar b = uchar(*p);
        char32_t c = 0;
        int n = 0;
        if (b >= 0xC2 && b <= 0xDF && cont(1)) {
            c = char32_t(b & 0x1F) << 6 | (byte(1) & 0x3F);
            n = 2;
        } else if (b >= 0xE0 && b <= 0xEF && cont(1) && cont(2)) {
            c = char32_t(b & 0x0F) << 12 | char32_t(byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
            n = 3;
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFEFF || c >= 0xFFFE)
                return false;
        } else if (b >= 0xF0 && b <= 0xF4 && cont(1) && cont(2) && cont(3)) {
            c = char32_t(b & 0x07) << 18 | char32_t(byte(1) & 0x3F) << 12 | char32_t(byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
            n = 4;
            if (c < 0x10000 || c > 0x10FFFF)
                return false;
        } else {
            return false;
        }
        if (c < 0xA0)
            return false;
        p += n;
        return true;
    }

    // Character data up to the next '<' (or the end): no reference, no
    // control character but tab, line feed and return, no DEL, no "]]>".
    bool characterData(std::string_view& text)
    {
        const char* from = m_p;
        const void* lt = std::memchr(m_p, '<', std::size_t(m_end - m_p));
        const char* to = lt ? static_cast<const char*>(lt) : m_end;
        for (const char* p = from; p < to;) {
            const char c = *p;
            if (uchar(c) >= 0x80) {
                if (!wideCharacter(p))
                    return false;
                continue;
            }
            if ((uchar(c) < 0x20 && !isSpace(c)) || c == 0x7F || c == '&'
                || (c == '>' && p - from >= 2 && p[-1] == ']' && p[-2] == ']'))
                return false;
            ++p;
        }
        text = std::string_view(from, std::size_t(to - from));
        m_p = to;
        return true;
    }

    // An attribute value in quotes: no '<', no reference, no control
    // character, no DEL (a value is then read as it stands, unnormalised).
    bool attributeValue(std::string_view& value)
    {
        if (m_p >= m_end || (*m_p != '"' && *m_p != '\''))
            return false;
        const char quote = *m_p++;
        const char* from = m_p;
        while (m_p < m_end && *m_p != quote) {
            const char c = *m_p;
            if (uchar(c) >= 0x80) {
                if (!wideCharacter(m_p))
                    return false;
                continue;
            }
            if (uchar(c) < 0x20 || c == 0x7F || c == '<' || c == '&')
                return false;
            ++m_p;
        }
        if (m_p >= m_end)
            return false;
        value = std::string_view(from, std::size_t(m_p - from));
        ++m_p;
        return true;
    }

    // <?xml version="1.0" [encoding="UTF-8"] [standalone="yes"|"no"] ?>
    bool declaration()
    {
        m_p += 5;
        std::string_view qualified, local, value;
        const std::string_view names[] = {"version", "encoding", "standalone"};
        int next = 0;
        while (true) {
            const bool spaced = skipSpace();
            if (at("?>")) {
                m_p += 2;
                return next > 0;
            }
            if (!spaced || !name(qualified, local) || qualified.size() != local.size())
                return false;
            while (next < 3 && qualified != names[next])
                ++next;
            if (next == 3 || (next > 0 && m_seenVersion == false))
                return false;
            skipSpace();
            if (m_p >= m_end || *m_p++ != '=')
                return false;
            skipSpace();
            if (!attributeValue(value))
                return false;
            if ((next == 0 && value != "1.0")
                || (next == 1 && QLatin1String(value.data(), qsizetype(value.size())).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
                || (next == 2 && value != "yes" && value != "no"))
                return false;
            m_seenVersion = true;
            ++next;
        }
    }

    // The namespace a prefix stands for in scope (the default namespace for
    // no prefix, none when no default is declared); false for a prefix not
    // declared.
    bool resolve(std::string_view prefix, std::string_view& uri) const
    {
        for (auto n = m_namespaces.rbegin(); n != m_namespaces.rend(); ++n)
            if (n->prefix == prefix) {
                uri = n->uri;
                return true;
            }
        uri = std::string_view();
        return prefix.empty();
    }

    bool startTag(Builder& builder)
    {
        ++m_p;
        std::string_view qualified, local;
        if (!name(qualified, local))
            return false;
        m_attributes.clear();
        bool empty = false;
        while (true) {
            const bool spaced = skipSpace();
            if (m_p >= m_end)
                return false;
            if (*m_p == '>') {
                ++m_p;
                break;
            }
            if (at("/>")) {
                m_p += 2;
                empty = true;
                break;
            }
            Attribute a;
            if (!spaced || !name(a.name, a.local))
                return false;
            skipSpace();
            if (m_p >= m_end || *m_p++ != '=')
                return false;
            skipSpace();
            if (!attributeValue(a.value))
                return false;
            m_attributes.push_back(a);
        }
        if (m_open.empty() && m_rootSeen)
            return false;
        m_rootSeen = true;
        const std::size_t scope = m_namespaces.size();
        bool declarations = false;
        for (std::size_t i = 0; i < m_attributes.size(); ++i) {
            const Attribute& a = m_attributes[i];
            for (std::size_t j = 0; j < i; ++j)
                if (m_attributes[j].local == a.local)
                    return false;
            const std::string_view prefix = prefixOf(a.name, a.local);
            const bool defaultNamespace = prefix.empty() && a.local == "xmlns";
            if (prefix == "xmlns" || defaultNamespace) {
                if (a.value == kXmlNamespace || a.value == kXmlnsNamespace)
                    return false;
                if (!defaultNamespace) {
                    if (a.local == "xml" || a.local == "xmlns" || a.value.empty())
                        return false;
                    m_namespaces.push_back({a.local, a.value});
                } else {
                    m_namespaces.push_back({std::string_view(), a.value});
                }
                declarations = true;
            }
        }
        for (const Attribute& a : m_attributes) {
            const std::string_view prefix = prefixOf(a.name, a.local);
            std::string_view uri;
            if (!prefix.empty() && prefix != "xmlns" && prefix != "xml" && !resolve(prefix, uri))
                return false;
        }
        // The namespace declarations are no attributes of the element.
        if (declarations)
            m_attributes.erase(std::remove_if(m_attributes.begin(), m_attributes.end(),
                                              [](const Attribute& a) {
                                                  return a.name == "xmlns" || prefixOf(a.name, a.local) == "xmlns";
                                              }),
                               m_attributes.end());
        std::string_view uri;
        if (!resolve(prefixOf(qualified, local), uri))
            return false;

        const Builder::Text wanted = builder.start(local, uri, Tag{m_attributes, lineAt(m_p)});
        if (empty) {
            if (wanted != Builder::Text::Unwanted)
                builder.text(wanted, m_p, m_p);
            else
                builder.end(local);
            m_namespaces.resize(scope);
            return true;
        }
        m_open.push_back({qualified, scope});
        if (wanted == Builder::Text::Unwanted)
            return true;
        // The wanted text is all there is up to the element's end tag.
        std::string_view text;
        if (!characterData(text) || !isAscii(text) || text.find('\r') != std::string_view::npos || !at("</"))
            return false;
        builder.text(wanted, text.data(), text.data() + text.size());
        return endTag(builder, false);
    }

    // An end tag; with toBuilder, the builder is told of it.
    bool endTag(Builder& builder, bool toBuilder)
    {
        m_p += 2;
        std::string_view qualified, local;
        if (!name(qualified, local))
            return false;
        skipSpace();
        if (m_p >= m_end || *m_p++ != '>' || m_open.empty() || m_open.back().name != qualified)
            return false;
        m_namespaces.resize(m_open.back().namespaces);
        m_open.pop_back();
        if (toBuilder)
            builder.end(local);
        return true;
    }

    bool document(Builder& builder)
    {
        if (at("\xEF\xBB\xBF"))
            m_p += 3;
        if (at("<?xml") && !declaration())
            return false;
        while (m_p < m_end) {
            if (*m_p != '<') {
                const char* from = m_p;
                std::string_view text;
                if (!characterData(text))
                    return false;
                if (m_open.empty())
                    for (const char* p = from; p < m_p; ++p)
                        if (!isSpace(*p))
                            return false;
                continue;
            }
            if (m_end - m_p >= 2 && m_p[1] == '/') {
                if (!endTag(builder, true))
                    return false;
            } else if (m_end - m_p >= 2 && isNameStart(m_p[1])) {
                if (!startTag(builder))
                    return false;
            } else {
                return false;
            }
        }
        return m_rootSeen && m_open.empty();
    }

    // The line of a place at or after the last one asked for, counted as
    // QXmlStreamReader counts (a line feed, a return and the two together).
    qint64 lineAt(const char* p)
    {
        for (; m_counted < p; ++m_counted)
            if (*m_counted == '\n' || (*m_counted == '\r' && (m_counted + 1 == m_end || m_counted[1] != '\n')))
                ++m_line;
        return m_line;
    }

    const char* m_p;
    const char* m_end;
    const char* m_counted = m_p;
    qint64 m_line = 1;
    bool m_seenVersion = false;
    bool m_rootSeen = false;
    std::vector<Open> m_open;
    std::vector<Attribute> m_attributes;
    std::vector<Namespace> m_namespaces;
};

// Reads every trkpt inside a trk: straight from the bytes when the document
// has the common form, else with QXmlStreamReader.
GpxDocument readGpx(const QByteArray& bytes, bool& canWay)
{
    if (std::optional<GpxDocument> doc = GpxScanner(bytes).read(bytes.size(), canWay))
        return std::move(*doc);
    return readGpxXml(bytes, canWay);
}

} // namespace

GpxParser gpxParserFor(const QByteArray& bytes)
{
    bool canWay = false;
    try {
        return GpxScanner(bytes).read(bytes.size(), canWay) ? GpxParser::Bytes : GpxParser::Xml;
    } catch (const UnreadTime&) {
        return GpxParser::Bytes; // which refuses the document as the other would
    }
}

ImportOutcome Imp_GPX_Trk(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                          const ImportCallbacks& cb)
{
    return tracks::runReader("Imp_GPX_Trk", ctx, sink, cb, [&](tracks::ReaderRun& run) {
        GpxDocument doc;
        try {
            doc = readGpx(bytes, run.outcome.canWay);
        } catch (const UnreadTime& t) {
            throw tracks::Refusal{tracks::unreadDateText(ctx.filePath, t.text)};
        }
        run.counted(int(doc.points.size()));
        run.buildWindow();
        if (!run.confirmFileDate(doc.firstTimeUtc))
            return;

        const bool sameDay = ctx.testDate == ctx.flightDate;
        double elevationFeet = 0;
        int number = 0;
        for (const GpxPoint& p : doc.points) {
            ++number;
            if (p.hasElevation && !p.elevationUnreadable)
                elevationFeet = p.elevationMetres * 3.2808399;
            if (p.utcSecondOfDay >= 0 && sameDay) {
                const int t = p.utcSecondOfDay + run.utc();
                if (auto time = run.window().placeTimeOfDay(ctx.flightDate, t)) {
                    if (run.outcome.canWay)
                        *time -= ctx.leapSeconds + 3;
                    const qint32 altitude =
                        p.elevationUnreadable ? tracks::altitudeFeet(std::numeric_limits<double>::quiet_NaN())
                                              : tracks::altitudeFeet(elevationFeet);
                    if (p.elevationUnreadable)
                        ++run.outcome.unreadElevations;
                    run.store({*time, p.lat, p.lon, altitude}, false, number, int(p.line));
                }
            }
            run.recordDone();
        }
    });
}

} // namespace orvane
