// GPX track points, read as XML.
#include "tracks/ReaderSupport.h"

#include "common/VbNumber.h"

#include <QXmlStreamReader>

namespace orvane {

namespace {

struct GpxPoint {
    double lat = 0;
    double lon = 0;
    std::optional<double> elevationMetres;
    std::optional<QDateTime> timeUtc;
};

// An error of the XML parser, as the reader's error.
[[noreturn]] void throwXmlError(const QXmlStreamReader& xml)
{
    throw Error(321, QStringLiteral("Invalid file format: %1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber()));
}

double attributeNumber(const QXmlStreamAttributes& attributes, QLatin1String name)
{
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == name)
            return tracks::leadingNumber(a.value().toString());
    throw Error(err::TypeMismatch);
}

QDateTime readTime(const QString& text)
{
    QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!dt.isValid())
        throw Error(err::TypeMismatch);
    dt = dt.toUTC();
    // A fraction of a second is dropped.
    return QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second()), Qt::UTC);
}

// Walks the document and hands each trkpt inside a trk to onPoint; the
// gpx element's creator to onCreator. Throws for a document that is not
// well-formed.
void walkGpx(const QByteArray& bytes, const std::function<void(const QString&)>& onCreator,
             const std::function<void(const GpxPoint&)>& onPoint)
{
    QXmlStreamReader xml(bytes);
    int trkDepth = 0;
    bool inPoint = false;
    GpxPoint point;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("gpx") && onCreator) {
                onCreator(xml.attributes().value(QLatin1String("creator")).toString());
            } else if (name == QLatin1String("trk")) {
                ++trkDepth;
            } else if (name == QLatin1String("trkpt") && trkDepth > 0) {
                inPoint = true;
                point = GpxPoint();
                point.lat = attributeNumber(xml.attributes(), QLatin1String("lat"));
                point.lon = attributeNumber(xml.attributes(), QLatin1String("lon"));
            } else if (inPoint && name == QLatin1String("ele")) {
                point.elevationMetres = tracks::fileNumber(xml.readElementText());
            } else if (inPoint && name == QLatin1String("time")) {
                point.timeUtc = readTime(xml.readElementText());
            }
        } else if (xml.isEndElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("trk")) {
                --trkDepth;
            } else if (name == QLatin1String("trkpt") && inPoint) {
                inPoint = false;
                onPoint(point);
            }
        }
    }
    if (xml.hasError())
        throwXmlError(xml);
}

} // namespace

ImportOutcome Imp_GPX_Trk(const QByteArray& bytes, const ImportContext& ctx, TrackRowSink& sink,
                          const ImportCallbacks& cb)
{
    return tracks::runReader("Imp_GPX_Trk", ctx, sink, cb, [&](tracks::ReaderRun& run) {
        int points = 0;
        QDateTime firstTime;
        walkGpx(
            bytes,
            [&](const QString& creator) {
                if (creator.startsWith(QLatin1String("CanWay")))
                    run.outcome.canWay = true;
            },
            [&](const GpxPoint& p) {
                ++points;
                if (!firstTime.isValid() && p.timeUtc)
                    firstTime = *p.timeUtc;
            });
        run.counted(points);
        run.buildWindow();
        if (!run.confirmFileDate(firstTime))
            return;

        const bool sameDay = ctx.testDate == ctx.flightDate;
        double elevationFeet = 0;
        walkGpx(bytes, {}, [&](const GpxPoint& p) {
            if (p.elevationMetres)
                elevationFeet = *p.elevationMetres * 3.2808399;
            if (p.timeUtc && sameDay) {
                const int t = p.timeUtc->time().msecsSinceStartOfDay() / 1000 + run.utc();
                if (auto time = run.window().placeTimeOfDay(ctx.flightDate, t)) {
                    if (run.outcome.canWay)
                        *time -= ctx.leapSeconds + 3;
                    run.store({*time, p.lat, p.lon, tracks::altitudeFeet(elevationFeet)}, false);
                }
            }
            run.recordDone();
        });
    });
}

} // namespace orvane
