// GPX track points, read as XML in one pass: the points are held until the
// count and the file's date are known, then stored.
#include "tracks/ReaderSupport.h"

#include "common/VbNumber.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace orvane {

namespace {

struct GpxPoint {
    double lat = 0;
    double lon = 0;
    double elevationMetres = 0;
    bool hasElevation = false;
    int utcSecondOfDay = -1; // -1: the point has no time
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

// The texts of one document are read into these buffers, reused from value
// to value, so no value allocates a string of its own.
struct TextBuffers {
    QString value;
    QString attribute;
};

double attributeNumber(const QXmlStreamAttributes& attributes, QLatin1String name, QString& buffer)
{
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == name) {
            buffer.truncate(0);
            buffer.append(a.value());
            return tracks::leadingNumber(buffer);
        }
    throw Error(err::TypeMismatch);
}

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

// "yyyy-MM-ddTHH:mm:ss" with up to three decimals of a second and "Z": the
// form loggers write. Fills the date and the second of the day; false for
// any other text, which the general reading takes.
bool readPlainUtc(QStringView text, QDate& date, int& secondOfDay)
{
    const qsizetype n = text.size();
    if (n < 20 || n > 24 || text.at(n - 1) != QLatin1Char('Z'))
        return false;
    auto digits = [&](qsizetype at, int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            const char16_t c = text.at(at + i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    int y, mo, d, h, mi, s, fraction;
    if (!digits(0, 4, y) || text.at(4) != QLatin1Char('-') || !digits(5, 2, mo) || text.at(7) != QLatin1Char('-')
        || !digits(8, 2, d) || text.at(10) != QLatin1Char('T') || !digits(11, 2, h) || text.at(13) != QLatin1Char(':')
        || !digits(14, 2, mi) || text.at(16) != QLatin1Char(':') || !digits(17, 2, s))
        return false;
    if (n > 20 && (n == 21 || text.at(19) != QLatin1Char('.') || !digits(20, int(n - 21), fraction)))
        return false;
    if (h > 23 || mi > 59 || s > 59)
        return false;
    date = QDate(y, mo, d);
    if (!date.isValid())
        return false;
    secondOfDay = h * 3600 + mi * 60 + s;
    return true;
}

// A point's time in UTC, a fraction of a second dropped: the date and the
// second of the day.
void readTime(const QString& text, QDate& date, int& secondOfDay)
{
    const QStringView t = QStringView(text).trimmed();
    if (readPlainUtc(t, date, secondOfDay))
        return;
    QDateTime dt = QDateTime::fromString(t.toString(), Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t.toString(), Qt::ISODate);
    if (!dt.isValid())
        throw Error(err::TypeMismatch);
    dt = dt.toUTC();
    date = dt.date();
    secondOfDay = dt.time().msecsSinceStartOfDay() / 1000;
}

// What the reader keeps of a document's elements, whichever parser reads
// them: every trkpt inside a trk with its ele and time; a gpx element written
// by CanWay sets canWay as soon as it is read. Names are local names; a
// point's numbers and time are read here, so both parsers read them alike.
class GpxBuilder {
public:
    enum class Text { Unwanted, Elevation, Time };

    GpxBuilder(bool& canWay, qsizetype bytes) : m_canWay(canWay)
    {
        m_doc.points.reserve(std::size_t(bytes / 96));
    }

    // An element starts. Tag gives its attributes: creatorIsCanWay() and
    // number(localName) (error 13 when there is none). Says whether the
    // element's text is wanted.
    template <class Name, class Tag>
    Text start(Name name, const Tag& tag)
    {
        if (m_inPoint && name == QLatin1String("ele"))
            return Text::Elevation;
        if (m_inPoint && name == QLatin1String("time"))
            return Text::Time;
        if (name == QLatin1String("trkpt") && m_trkDepth > 0) {
            m_inPoint = true;
            m_point = GpxPoint();
            m_point.lat = tag.number(QLatin1String("lat"));
            m_point.lon = tag.number(QLatin1String("lon"));
        } else if (name == QLatin1String("trk")) {
            ++m_trkDepth;
        } else if (name == QLatin1String("gpx")) {
            if (tag.creatorIsCanWay())
                m_canWay = true;
        }
        return Text::Unwanted;
    }

    // The text of a wanted element.
    void text(Text kind, const QString& text)
    {
        if (kind == Text::Elevation) {
            m_point.elevationMetres = tracks::fileNumber(text);
            m_point.hasElevation = true;
        } else if (kind == Text::Time) {
            QDate date;
            readTime(text, date, m_point.utcSecondOfDay);
            if (!m_doc.firstTimeUtc.isValid())
                m_doc.firstTimeUtc =
                    QDateTime(date, QTime::fromMSecsSinceStartOfDay(m_point.utcSecondOfDay * 1000), Qt::UTC);
        }
    }

    template <class Name>
    void end(Name name)
    {
        if (name == QLatin1String("trkpt") && m_inPoint) {
            m_inPoint = false;
            m_doc.points.push_back(m_point);
        } else if (name == QLatin1String("trk")) {
            --m_trkDepth;
        }
    }

    GpxDocument take() { return std::move(m_doc); }

private:
    bool& m_canWay;
    GpxDocument m_doc;
    GpxPoint m_point;
    int m_trkDepth = 0;
    bool m_inPoint = false;
};

// The attributes of the element QXmlStreamReader stands on.
struct XmlTag {
    const QXmlStreamReader& xml;
    QString& buffer;

    double number(QLatin1String name) const { return attributeNumber(xml.attributes(), name, buffer); }
    bool creatorIsCanWay() const
    {
        return xml.attributes().value(QLatin1String("creator")).startsWith(QLatin1String("CanWay"));
    }
};

// The document read by QXmlStreamReader. Throws for a document that is not
// well-formed and for a point that cannot be read.
GpxDocument readGpxXml(const QByteArray& bytes, bool& canWay)
{
    GpxBuilder builder(canWay, bytes.size());
    TextBuffers buffers;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const GpxBuilder::Text wanted = builder.start(xml.name(), XmlTag{xml, buffers.attribute});
            if (wanted != GpxBuilder::Text::Unwanted)
                builder.text(wanted, elementText(xml, buffers.value));
        } else if (token == QXmlStreamReader::EndElement) {
            builder.end(xml.name());
        }
    }
    if (xml.hasError())
        throwXmlError(xml);
    return builder.take();
}

// The common form of a GPX file read straight from its bytes: elements with
// ASCII names (namespace prefixes declared), attributes, character data in
// UTF-8, and at most a leading XML declaration of version 1.0 in UTF-8.
// Whatever else a document holds (comments, CDATA, entity references,
// processing instructions, a DOCTYPE, another encoding), a fault in it and
// a point that cannot be read give nothing: QXmlStreamReader then reads the
// document and names what is wrong.
class GpxScanner {
public:
    explicit GpxScanner(const QByteArray& bytes) : m_p(bytes.constData()), m_end(bytes.constData() + bytes.size()) {}

    std::optional<GpxDocument> read(qsizetype size, bool& canWay)
    {
        bool scannedCanWay = false;
        try {
            GpxBuilder builder(scannedCanWay, size);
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
        QLatin1String name;  // qualified
        QLatin1String local;
        QByteArrayView value;
    };
    struct Tag {
        const std::vector<Attribute>& attributes;
        QString& buffer;

        double number(QLatin1String local) const
        {
            for (const Attribute& a : attributes)
                if (a.local == local) {
                    if (!isAscii(a.value))
                        throw Error(err::TypeMismatch); // read by the other parser
                    buffer.truncate(0);
                    buffer.append(QLatin1String(a.value.data(), a.value.size()));
                    return tracks::leadingNumber(buffer);
                }
            throw Error(err::TypeMismatch);
        }
        bool creatorIsCanWay() const
        {
            for (const Attribute& a : attributes)
                if (a.name == QLatin1String("creator"))
                    return a.value.startsWith("CanWay");
            return false;
        }
    };
    struct Open {
        QLatin1String name;
        std::size_t namespaces; // declarations in scope before it
    };

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
    static bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
    static bool isAscii(QByteArrayView v)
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
    bool at(const char* text) const
    {
        const qsizetype n = qsizetype(std::strlen(text));
        return m_end - m_p >= n && std::memcmp(m_p, text, std::size_t(n)) == 0;
    }

    // A name of one or two ASCII NCNames joined by ':'; its local part.
    bool name(QLatin1String& qualified, QLatin1String& local)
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
        qualified = QLatin1String(from, m_p - from);
        local = QLatin1String(localFrom, m_p - localFrom);
        return true;
    }
    static QLatin1String prefixOf(QLatin1String qualified, QLatin1String local)
    {
        return qualified.size() == local.size() ? QLatin1String() : qualified.left(qualified.size() - local.size() - 1);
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
    bool characterData(QByteArrayView& text)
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
        text = QByteArrayView(from, to - from);
        m_p = to;
        return true;
    }

    // An attribute value in quotes: no '<', no reference, no control
    // character, no DEL (a value is then read as it stands, unnormalised).
    bool attributeValue(QByteArrayView& value)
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
        value = QByteArrayView(from, m_p - from);
        ++m_p;
        return true;
    }

    // <?xml version="1.0" [encoding="UTF-8"] [standalone="yes"|"no"] ?>
    bool declaration()
    {
        m_p += 5;
        QLatin1String qualified, local;
        QByteArrayView value;
        const char* names[] = {"version", "encoding", "standalone"};
        int next = 0;
        while (true) {
            const bool spaced = skipSpace();
            if (at("?>")) {
                m_p += 2;
                return next > 0;
            }
            if (!spaced || !name(qualified, local) || qualified.size() != local.size())
                return false;
            while (next < 3 && qualified != QLatin1String(names[next]))
                ++next;
            if (next == 3 || (next > 0 && m_seenVersion == false))
                return false;
            skipSpace();
            if (m_p >= m_end || *m_p++ != '=')
                return false;
            skipSpace();
            if (!attributeValue(value))
                return false;
            const QLatin1String v(value.data(), value.size());
            if ((next == 0 && v != QLatin1String("1.0")) || (next == 1 && v.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
                || (next == 2 && v != QLatin1String("yes") && v != QLatin1String("no")))
                return false;
            m_seenVersion = true;
            ++next;
        }
    }

    bool declared(QLatin1String prefix) const
    {
        for (const auto& [declaredPrefix, uri] : m_namespaces)
            if (declaredPrefix == prefix)
                return true;
        return false;
    }

    bool startTag(GpxBuilder& builder)
    {
        ++m_p;
        QLatin1String qualified, local;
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
        for (std::size_t i = 0; i < m_attributes.size(); ++i) {
            const Attribute& a = m_attributes[i];
            for (std::size_t j = 0; j < i; ++j)
                if (m_attributes[j].local == a.local)
                    return false;
            const QLatin1String prefix = prefixOf(a.name, a.local);
            if (prefix == QLatin1String("xmlns")) {
                if (a.local == QLatin1String("xml") || a.local == QLatin1String("xmlns") || a.value.isEmpty())
                    return false;
                m_namespaces.emplace_back(a.local, a.value);
            }
        }
        for (const Attribute& a : m_attributes) {
            const QLatin1String prefix = prefixOf(a.name, a.local);
            if (!prefix.isEmpty() && prefix != QLatin1String("xmlns") && prefix != QLatin1String("xml") && !declared(prefix))
                return false;
        }
        // The namespace declarations are no attributes of the element.
        m_attributes.erase(std::remove_if(m_attributes.begin(), m_attributes.end(),
                                          [](const Attribute& a) {
                                              return a.name == QLatin1String("xmlns")
                                                     || prefixOf(a.name, a.local) == QLatin1String("xmlns");
                                          }),
                           m_attributes.end());
        const QLatin1String prefix = prefixOf(qualified, local);
        if (!prefix.isEmpty() && !declared(prefix))
            return false;

        const GpxBuilder::Text wanted = builder.start(local, Tag{m_attributes, m_buffers.attribute});
        if (empty) {
            if (wanted != GpxBuilder::Text::Unwanted)
                builder.text(wanted, QString());
            builder.end(local);
            m_namespaces.resize(scope);
            return true;
        }
        m_open.push_back({qualified, scope});
        if (wanted == GpxBuilder::Text::Unwanted)
            return true;
        // The wanted text is all there is up to the element's end tag.
        QByteArrayView text;
        if (!characterData(text) || !isAscii(text) || text.contains('\r') || !at("</"))
            return false;
        m_buffers.value.truncate(0);
        m_buffers.value.append(QLatin1String(text.data(), text.size()));
        builder.text(wanted, m_buffers.value);
        return endTag(builder);
    }

    bool endTag(GpxBuilder& builder)
    {
        m_p += 2;
        QLatin1String qualified, local;
        if (!name(qualified, local))
            return false;
        skipSpace();
        if (m_p >= m_end || *m_p++ != '>' || m_open.empty() || m_open.back().name != qualified)
            return false;
        m_namespaces.resize(m_open.back().namespaces);
        m_open.pop_back();
        builder.end(local);
        return true;
    }

    bool document(GpxBuilder& builder)
    {
        if (at("\xEF\xBB\xBF"))
            m_p += 3;
        if (at("<?xml") && !declaration())
            return false;
        while (m_p < m_end) {
            if (*m_p != '<') {
                const char* from = m_p;
                QByteArrayView text;
                if (!characterData(text))
                    return false;
                if (m_open.empty())
                    for (const char* p = from; p < m_p; ++p)
                        if (!isSpace(*p))
                            return false;
                continue;
            }
            if (at("</")) {
                if (!endTag(builder))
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

    const char* m_p;
    const char* m_end;
    bool m_seenVersion = false;
    bool m_rootSeen = false;
    std::vector<Open> m_open;
    std::vector<Attribute> m_attributes;
    std::vector<std::pair<QLatin1String, QByteArrayView>> m_namespaces;
    TextBuffers m_buffers;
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

ImportOutcome Imp_GPX_Trk(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                          const ImportCallbacks& cb)
{
    return tracks::runReader("Imp_GPX_Trk", ctx, sink, cb, [&](tracks::ReaderRun& run) {
        const GpxDocument doc = readGpx(bytes, run.outcome.canWay);
        run.counted(int(doc.points.size()));
        run.buildWindow();
        if (!run.confirmFileDate(doc.firstTimeUtc))
            return;

        const bool sameDay = ctx.testDate == ctx.flightDate;
        double elevationFeet = 0;
        for (const GpxPoint& p : doc.points) {
            if (p.hasElevation)
                elevationFeet = p.elevationMetres * 3.2808399;
            if (p.utcSecondOfDay >= 0 && sameDay) {
                const int t = p.utcSecondOfDay + run.utc();
                if (auto time = run.window().placeTimeOfDay(ctx.flightDate, t)) {
                    if (run.outcome.canWay)
                        *time -= ctx.leapSeconds + 3;
                    run.store({*time, p.lat, p.lon, tracks::altitudeFeet(elevationFeet)}, false);
                }
            }
            run.recordDone();
        }
    });
}

} // namespace orvane
