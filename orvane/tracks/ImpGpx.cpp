// GPX track points, read as XML in one pass: the points are held until the
// count and the file's date are known, then stored.
#include "tracks/ReaderSupport.h"

#include "common/VbNumber.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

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

// Reads every trkpt inside a trk; a gpx element written by CanWay sets
// canWay as soon as it is read. Throws for a document that is not
// well-formed and for a point that cannot be read.
GpxDocument readGpx(const QByteArray& bytes, bool& canWay)
{
    GpxDocument doc;
    doc.points.reserve(std::size_t(bytes.size() / 96));
    TextBuffers buffers;
    QXmlStreamReader xml(bytes);
    int trkDepth = 0;
    bool inPoint = false;
    GpxPoint point;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (inPoint && name == QLatin1String("ele")) {
                point.elevationMetres = tracks::fileNumber(elementText(xml, buffers.value));
                point.hasElevation = true;
            } else if (inPoint && name == QLatin1String("time")) {
                QDate date;
                readTime(elementText(xml, buffers.value), date, point.utcSecondOfDay);
                if (!doc.firstTimeUtc.isValid())
                    doc.firstTimeUtc = QDateTime(date, QTime::fromMSecsSinceStartOfDay(point.utcSecondOfDay * 1000), Qt::UTC);
            } else if (name == QLatin1String("trkpt") && trkDepth > 0) {
                inPoint = true;
                point = GpxPoint();
                const QXmlStreamAttributes attributes = xml.attributes();
                point.lat = attributeNumber(attributes, QLatin1String("lat"), buffers.attribute);
                point.lon = attributeNumber(attributes, QLatin1String("lon"), buffers.attribute);
            } else if (name == QLatin1String("trk")) {
                ++trkDepth;
            } else if (name == QLatin1String("gpx")) {
                if (xml.attributes().value(QLatin1String("creator")).startsWith(QLatin1String("CanWay")))
                    canWay = true;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView name = xml.name();
            if (name == QLatin1String("trkpt") && inPoint) {
                inPoint = false;
                doc.points.push_back(point);
            } else if (name == QLatin1String("trk")) {
                --trkDepth;
            }
        }
    }
    if (xml.hasError())
        throwXmlError(xml);
    return doc;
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
