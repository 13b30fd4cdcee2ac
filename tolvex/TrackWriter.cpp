// The track writers behind Vexlink::ExpTrk.
#include "tolvex/TrackWriter.h"

#include "tolvex/Vexlink.h"
#include "tolvex/VexlinkPrivate.h"

#include "common/Error.h"
#include "common/OleDate.h"
#include "common/VbNumber.h"

#include <QSaveFile>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdio>

namespace tolvex {

TrackSource::~TrackSource() = default;

namespace {
// Both conversions use this value, so degrees to radians and back cancels out. Angles from the
// maths library do not: due east along the equator gives a course of 89.999997, not 90.
constexpr double kPi = 3.1415927410125732;  // the single-precision value the tracks have always used
const QString kEol = QStringLiteral("\r\n");

double rad(double degrees) { return degrees / 180.0 * kPi; }
double deg(double radians) { return radians / kPi * 180.0; }

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// Local time is UTC plus the offset, so the offset is taken away: 5.5 hours moves the time back
// 19800 seconds. The "Z" is only appended, so the caller must pass the offset that belongs to the
// wall clock.
QString utcText(const QDateTime& localWallClock, double utcOffsetHours)
{
    const QDateTime moved = localWallClock.addSecs(qint64(std::llround(-utcOffsetHours * 3600.0)));
    return moved.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') + moved.toString(QStringLiteral("HH:mm:ss"))
           + QLatin1Char('Z');
}

// Also moves the source to its first row. The do-while loops of both text builders rely on this:
// they read a row before they ask for the next.
void requireRows(TrackSource& rows)
{
    if (!rows.first())
        throw orvane::Error(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}
} // namespace

QString exportNumber(double value)
{
    // With "." whatever the C library's locale says.
    QString text = QString::number(value, 'g', 15);
    // The 'g' format turns to an exponent below 0.0001 and from 1e15 up. For 0.00001234 the
    // logarithm's floor is -5, which gives 19 decimals and, once trimmed, "0.00001234". Zero never
    // gets here, so the logarithm has a value. Large numbers get 0 decimals and no point, so their
    // own zeros are not trimmed.
    if (text.contains(QLatin1Char('e'))) {
        // Small values: write every digit out and drop trailing zeros.
        const int decimals = qBound(0, 15 - int(std::floor(std::log10(std::fabs(value)))) - 1, 60);
        text = QString::number(value, 'f', decimals);
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    }
    return text;
}

// Takes the great-circle angle d between the points by the haversine formula, then the initial
// course from d and the distance from d in nautical miles.
CourseSpeed courseAndSpeed(const TrackPoint& previous, const TrackPoint& current)
{
    const double f1 = rad(previous.latitude), l1 = rad(previous.longitude);
    const double f2 = rad(current.latitude), l2 = rad(current.longitude);
    const double s1 = std::sin((f1 - f2) / 2), s2 = std::sin((l1 - l2) / 2);
    double x = std::sqrt(s1 * s1 + std::cos(f1) * std::cos(f2) * s2 * s2);
    // Rounding can push x just above 1, which would make the square root below NaN. At exactly 1
    // the points are opposite each other and the quotient would divide by zero, hence the fixed
    // half circle.
    x = std::min(x, 1.0);
    const double d = x >= 1.0 ? kPi : 2 * std::atan(x / std::sqrt(1 - x * x));
    CourseSpeed out;
    // Below 5e-9 radians, about 3 cm, there is no meaningful direction, and the formula for r
    // would divide by a sine near zero.
    if (orvane::roundHalfEven(d, 8) == 0) {
        out.course = 0;
    } else {
        // r is the cosine of the course. Rounding can take it slightly past 1 or -1, so those ends
        // are settled before the square root of 1 - r * r.
        double r = (std::sin(f2) - std::sin(f1) * std::cos(d)) / (std::sin(d) * std::cos(f1));
        const double rr = orvane::roundHalfEven(r, 8);
        if (rr >= 1) {
            out.course = 0;  // due north: 0, as the GPX schema wants it below 360
        } else if (rr <= -1) {
            out.course = 180;
        } else {
            // This is the arc cosine written with arc tangents, from 0 to 180 degrees. It cannot
            // tell east from west; the sine of the longitude difference does, and it also holds
            // across the 180 degree meridian: from 179.9 to -179.9 it is positive, so east.
            const double a = deg(std::atan(-r / std::sqrt(1 - r * r)) + 2 * std::atan(1.0));
            double c = std::sin(l2 - l1) >= 0 ? a : 360 - a;
            c = orvane::roundHalfEven(c, 6);
            out.course = c >= 360 ? 0 : c;
        }
    }
    const double seconds = current.time - previous.time;
    if (seconds == 0)
        throw orvane::Error(orvane::err::DivisionByZero);
    // One minute of arc counts as 1852 metres. A move of 0.001 degrees north in 10 seconds is
    // 111.12 metres, so 11.112 metres per second.
    const double distance = orvane::roundHalfEven(deg(d) * 60 * 1852, 8);
    out.speed = orvane::roundHalfEven(distance / seconds, 6);
    return out;
}

// The bounds stand before the points in the document but are known only after the last row. The
// points are therefore gathered in their own string during a single pass and put in afterwards. An
// error from courseAndSpeed ends the whole export.
QString gpxText(TrackSource& rows, double utcOffsetHours, const QDateTime& now, const std::function<void(int)>& progress)
{
    requireRows(rows);
    TrackPoint p = rows.current();
    double minLat = p.latitude, maxLat = p.latitude, minLon = p.longitude, maxLon = p.longitude;
    QString points;
    bool havePrevious = false;
    TrackPoint previous;
    int count = 0;
    do {
        p = rows.current();
        minLat = std::min(minLat, p.latitude);
        maxLat = std::max(maxLat, p.latitude);
        minLon = std::min(minLon, p.longitude);
        maxLon = std::max(maxLon, p.longitude);
        // The written time is rounded to whole seconds, while the speed is worked out from the
        // unrounded times.
        const QDateTime local = orvane::trackTimeBase().addSecs(qint64(std::llround(p.time)));
        points += QStringLiteral("<trkpt lat='") + exportNumber(p.latitude) + QStringLiteral("' lon='")
                  + exportNumber(p.longitude) + QStringLiteral("'>") + kEol;
        // Feet stored, metres written; ele comes before time in a trkpt.
        if (std::isfinite(p.altitude) && p.altitude != NoAltitude)
            points += QStringLiteral("<ele>") + exportNumber(p.altitude * 0.3048) + QStringLiteral("</ele>") + kEol;
        points += QStringLiteral("<time>") + utcText(local, utcOffsetHours) + QStringLiteral("</time>") + kEol;
        // The first point has no course or speed: the elements are left out.
        if (havePrevious) {
            const CourseSpeed cs = courseAndSpeed(previous, p);
            points += QStringLiteral("<course>") + exportNumber(cs.course) + QStringLiteral("</course>") + kEol;
            points += QStringLiteral("<speed>") + exportNumber(cs.speed) + QStringLiteral("</speed>") + kEol;
        }
        points += QStringLiteral("</trkpt>") + kEol;
        previous = p;
        // After a point whose latitude or longitude is exactly 0, the next point is treated like
        // the first and gets no course or speed.
        havePrevious = p.latitude != 0 && p.longitude != 0;
        if (progress)
            progress(++count);
    } while (rows.next());

    QString text = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>") + kEol;
    // GPX 1.0 allows course and speed inside a trkpt, after ele and time, so version, namespace
    // and the order of elements above belong together.
    text += QStringLiteral("<gpx version='1.0' creator='Orvane' xmlns='http://www.topografix.com/GPX/1/0'>") + kEol;
    text += QStringLiteral(" <time>") + utcText(now.toUTC(), 0) + QStringLiteral("</time>") + kEol;
    text += QStringLiteral(" <bounds minlat='") + exportNumber(minLat) + QStringLiteral("' minlon='")
            + exportNumber(minLon) + QStringLiteral("' maxlat='") + exportNumber(maxLat) + QStringLiteral("' maxlon='")
            + exportNumber(maxLon) + QStringLiteral("'/>") + kEol;
    text += QStringLiteral(" <trk>") + kEol + QStringLiteral("  <trkseg>") + kEol;
    text += points;
    text += QStringLiteral("  </trkseg>") + kEol + QStringLiteral(" </trk>") + kEol + QStringLiteral("</gpx>") + kEol;
    return text;
}

QString kmlText(TrackSource& rows, const QString& name, const std::function<void(int)>& progress)
{
    requireRows(rows);
    // A raw "&" or "<" in the name would break the document, and ExpTrk would then refuse to save
    // it.
    const QString safeName = escaped(name);
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kEol;
    text += QStringLiteral("<kml xmlns=\"http://earth.google.com/kml/2.0\">") + kEol;
    // These tags are closed in reverse order after the loop, so a container added here needs its
    // end tag there.
    const QString head[] = {QStringLiteral("<Document>"), QStringLiteral("<name>") + safeName + QStringLiteral("</name>"),
                            QStringLiteral("<Folder>"), QStringLiteral("<name>Track</name>"), QStringLiteral("<Placemark>"),
                            QStringLiteral("<visibility>1</visibility>"),
                            QStringLiteral("<name>") + safeName + QStringLiteral("</name>"), QStringLiteral("<Style>"),
                            QStringLiteral("<geomColor>ff00ffff</geomColor>"), QStringLiteral("<geomScale>1.7</geomScale>"),
                            QStringLiteral("</Style>"), QStringLiteral("<LineString>"), QStringLiteral("<coordinates>")};
    for (const QString& line : head)
        text += line + kEol;
    int count = 0;
    do {
        const TrackPoint p = rows.current();
        // KML wants longitude before latitude. The height is written as 0 whatever altitude the
        // point has.
        text += exportNumber(p.longitude) + QLatin1Char(',') + exportNumber(p.latitude) + QStringLiteral(",0") + kEol;
        if (progress)
            progress(++count);
    } while (rows.next());
    text += QStringLiteral("</coordinates>") + kEol + QStringLiteral("</LineString>") + kEol + QStringLiteral("</Placemark>")
            + kEol + QStringLiteral("</Folder>") + kEol + QStringLiteral("</Document>") + kEol + QStringLiteral("</kml>");
    return text;
}

namespace {
bool wellFormed(const QString& text)
{
    QXmlStreamReader reader(text);
    // The reader is also at its end after an error, so broken text stops the loop.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

bool save(const QString& text, const QString& file)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit. A failed write makes
    // commit return false, so the result is not checked here, and an existing file stays as it
    // was.
    out.write(text.toUtf8());
    return out.commit();
}
} // namespace

} // namespace tolvex

// An intType other than 0 or 1 leaves the text empty and ends in TrkExp with false. An error
// thrown by the text builders leaves before the file is touched and before TrkExp is emitted, so
// the host must catch it as well as listen for the signal.
void Vexlink::ExpTrk(tolvex::TrackSource& rstExp, const QString& strFile, int intType, const QString& strName)
{
    using namespace tolvex;
    auto progress = [this](int n) { SetNoOffRecords(n); };
    QString text;
    if (intType == 0)
        // The offset set last through any object of the library applies.
        text = gpxText(rstExp, lib().utcOffset, QDateTime::currentDateTimeUtc(), progress);
    else if (intType == 1)
        text = kmlText(rstExp, strName, progress);
    // The order matters: the target is opened only once the text has proved well formed.
    const bool ok = !text.isEmpty() && wellFormed(text) && save(text, strFile);
    emit TrkExp(ok, strFile);
}
