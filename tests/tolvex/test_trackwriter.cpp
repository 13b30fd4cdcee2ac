// GPX and KML export. The files are read back with QXmlStreamReader and the
// GPX is validated by xmllint against the GPX 1.0 schema kept beside this
// test (reading them with the program's track readers belongs to the track
// import tests).
#include "SimSupport.h"

#include "tolvex/TrackWriter.h"
#include "tolvex/Vexlink.h"

#include "common/Error.h"
#include "common/OleDate.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace tolvex;

namespace {

// Exports small in-memory tracks and checks the events raised, the file's bytes and the values
// read back from the XML. Rows serves its fixes as a cursor: first() rewinds and tells whether
// there is a fix, next() steps, and current() needs one of them to have returned true, since the
// index starts at -1. The Export fixture pairs a Vexlink with a test folder, and readGpx turns a
// written file back into texts. courseAndSpeed, gpxText and exportNumber are also called directly,
// without a file.
class Rows : public TrackSource {
public:
    QList<TrackPoint> points;
    int at = -1;
    bool first() override { at = 0; return !points.isEmpty(); }
    bool next() override { return ++at < points.size(); }
    TrackPoint current() const override { return points.at(at); }
};

double trackTime(const QDateTime& local) { return double(orvane::dateTimeToTrackTime(local)); }

Rows fiveFixes()
{
    Rows r;
    // One step is 1/6000 degree, which is 0.01 minute, and 5 seconds, so k = 4 gives time
    // 1055333574. The divisor is a double because k / 6000 in whole numbers would be 0 for each
    // fix.
    for (int k = 0; k < 5; ++k)
        r.points.append({59.225 + k / 6000.0, 17.8716667 + k / 6000.0, 1055333554.0 + 5 * k});
    return r;
}

// Kept as texts so that an absent element, which leaves the text empty, can be told from a written
// 0.
struct GpxPoint {
    QString lat, lon, time, course, speed;
};

QList<GpxPoint> readGpx(const QString& file, QString* creator = nullptr)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader x(&f);
    QList<GpxPoint> out;
    // atEnd() is also true after a parse error, so broken XML ends the loop and is reported by the
    // hasError() check after it.
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("gpx") && creator)
            *creator = x.attributes().value(QLatin1String("creator")).toString();
        // Child texts go to the last trkpt opened. The tests for an empty list keep the header's
        // time, which comes before the points, from being taken for a fix's.
        if (x.name() == QLatin1String("trkpt"))
            out.append({x.attributes().value(QLatin1String("lat")).toString(),
                        x.attributes().value(QLatin1String("lon")).toString(), {}, {}, {}});
        else if (!out.isEmpty() && x.name() == QLatin1String("time"))
            out.last().time = x.readElementText();
        else if (!out.isEmpty() && x.name() == QLatin1String("course"))
            out.last().course = x.readElementText();
        else if (!out.isEmpty() && x.name() == QLatin1String("speed"))
            out.last().speed = x.readElementText();
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return out;
}

struct Export : ::testing::Test {
    TestEnv env;
    Vexlink v;
    QString file(const char* name) const { return env.path() + QLatin1Char('/') + QLatin1String(name); }
};

TEST_F(Export, GpxOfFiveFixesReadsBackAndValidates)
{
    Rows rows = fiveFixes();
    EventLog log(v);
    v.setUtcOffset(2);
    const QString out = file("out.gpx");
    v.ExpTrk(rows, out, 0, QStringLiteral("ignored"));
    // The order of events matters: running counts first, 1 at the start and 5 at index 4, and the
    // result with the file's path last.
    EXPECT_EQ(log.events.last(), QStringLiteral("TrkExp true ") + out);
    EXPECT_EQ(log.events.first(), QStringLiteral("LogerCount 1"));
    EXPECT_EQ(log.events.at(4), QStringLiteral("LogerCount 5"));

    QString creator;
    const QList<GpxPoint> pts = readGpx(out, &creator);
    EXPECT_EQ(creator, QStringLiteral("Orvane"));
    ASSERT_EQ(pts.size(), 5);
    // Track times are local, so with offset 2 the UTC instant is 2 * 3600 = 7200 seconds earlier.
    const QDateTime firstUtc = orvane::trackTimeToDateTime(1055333554).addSecs(-7200);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(pts[k].time, firstUtc.addSecs(5 * k).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z'));
        EXPECT_NEAR(pts[k].lat.toDouble(), 59.225 + k / 6000.0, 1e-12);
        EXPECT_NEAR(pts[k].lon.toDouble(), 17.8716667 + k / 6000.0, 1e-12);
    }
    // Course and speed need an earlier fix to measure from, so the first point has neither
    // element.
    EXPECT_TRUE(pts[0].course.isEmpty());
    EXPECT_TRUE(pts[0].speed.isEmpty());
    EXPECT_FALSE(pts[1].course.isEmpty());

    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml version='1.0' encoding='UTF-8'?>\r\n<gpx version='1.0' creator='Orvane'"));
    EXPECT_TRUE(bytes.endsWith("</gpx>\r\n"));
    EXPECT_FALSE(bytes.contains("<course></course>"));

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // The skip comes last, so the checks before it have run even where xmllint is absent.
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint not installed";
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"),
                      QStringLiteral(TEST_DATA_DIR "/gpx10.xsd"), out});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST_F(Export, CourseAndSpeed)
{
    const double minute = 1.0 / 60.0;
    struct Case { TrackPoint a, b; double course, speed; };
    // A minute of latitude counts as 1852 m, so 60 seconds give 1852 / 60 = 30.866667 m/s. Along a
    // parallel the distance shrinks with the cosine of the latitude: at 59 degrees, 30.8667 *
    // 0.5150 = 15.897. No movement gives course 0 and speed 0.
    const Case cases[] = {
        {{59, 18, 0}, {59 + minute, 18, 60}, 0, 30.866667},   // due north: 0, never 360
        {{59 + minute, 18, 0}, {59, 18, 60}, 180, 30.866667},
        {{59, 18, 0}, {59, 18, 10}, 0, 0},
        {{0.5, 18, 0}, {0.5, 18 + minute, 60}, 90, 30.86},    // due east near the equator
        {{59, 18 + minute, 0}, {59, 18, 60}, 270, 15.897},
    };
    for (const Case& c : cases) {
        const CourseSpeed cs = courseAndSpeed(c.a, c.b);
        EXPECT_NEAR(cs.course, c.course, 0.01) << c.a.latitude << "," << c.a.longitude;
        EXPECT_NEAR(cs.speed, c.speed, 0.01);
        EXPECT_LT(cs.course, 360.0);
    }
    // This near-exact comparison holds only if the function itself rounds 30.8666666... to six
    // decimals.
    EXPECT_DOUBLE_EQ(courseAndSpeed({59, 18, 0}, {59 + minute, 18, 60}).speed, 30.866667);
    // Oblique legs worked by hand, as written: six decimals after rounding.
    struct Exact { TrackPoint a, b; const char* course; const char* speed; };
    // The way back is 225.853207, not 45.836057 + 180 = 225.836057: the course is taken at the
    // start of the leg, and meridians converge. The speed is the same both ways. In 300.94003 a
    // closing zero has been dropped.
    const Exact exact[] = {
        {{59, 18, 0}, {59.01, 18.02, 100}, "45.836057", "15.951618"},
        {{59.01, 18.02, 100}, {59, 18, 200}, "225.853207", "15.951618"},
        {{-33.5, -70.6, 0}, {-33.49, -70.62, 30}, "300.94003", "72.030977"},
    };
    for (const Exact& e : exact) {
        const CourseSpeed cs = courseAndSpeed(e.a, e.b);
        EXPECT_EQ(exportNumber(cs.course), QLatin1String(e.course)) << e.a.latitude;
        EXPECT_EQ(exportNumber(cs.speed), QLatin1String(e.speed)) << e.a.latitude;
    }
    // Two fixes with the same time leave nothing to divide the distance by, so the call throws
    // instead of giving an infinite speed.
    EXPECT_THROW(courseAndSpeed({59, 18, 5}, {59.1, 18, 5}), orvane::Error);
}

TEST_F(Export, TimesMoveToUtcByTheOffsetKeepingHalfHours)
{
    Rows rows;
    // Qt::UTC keeps the machine's own zone out; the readings stand for local time. With offset 2,
    // 01:00 on 2 May becomes 23:00 on 1 May, so the date must move too. With 5.5, 10:15:30 becomes
    // 04:45:30.
    rows.points = {{59.1, 18.1, trackTime(QDateTime(QDate(2024, 5, 1), QTime(10, 15, 30), Qt::UTC))},
                   {59.2, 18.2, trackTime(QDateTime(QDate(2024, 5, 2), QTime(1, 0, 0), Qt::UTC))}};
    const QDateTime now(QDate(2024, 5, 3), QTime(0, 30), Qt::UTC);
    QString text = gpxText(rows, 2, now, {});
    // The header's time is the moment of the export, never moved by the
    // test's offset: its UTC instant, whatever zone it is given in.
    EXPECT_TRUE(text.contains(QLatin1String(" <time>2024-05-03T00:30:00Z</time>")));
    EXPECT_TRUE(gpxText(rows, 2, now.toOffsetFromUtc(5 * 3600 + 1800), {})
                    .contains(QLatin1String(" <time>2024-05-03T00:30:00Z</time>")));
    EXPECT_TRUE(text.contains(QLatin1String("<time>2024-05-01T08:15:30Z</time>")));
    EXPECT_TRUE(text.contains(QLatin1String("<time>2024-05-01T23:00:00Z</time>")));
    text = gpxText(rows, 5.5, now, {});
    EXPECT_TRUE(text.contains(QLatin1String("<time>2024-05-01T04:45:30Z</time>")));
    Rows one;
    one.points = {{59.1, 18.1, 100}};
    EXPECT_TRUE(gpxText(one, 0, now, {}).contains(
        QLatin1String("<bounds minlat='59.1' minlon='18.1' maxlat='59.1' maxlon='18.1'/>")));
}

TEST_F(Export, TheOffsetSetLastThroughAnyObjectApplies)
{
    // The export window's object is not the one whose offset was set last.
    Vexlink other;
    v.setUtcOffset(2);
    // The later -3 wins over v's own 2, so 10:15:30 becomes 13:15:30 in UTC.
    other.setUtcOffset(-3);
    Rows rows;
    rows.points = {{59.1, 18.1, trackTime(QDateTime(QDate(2024, 5, 1), QTime(10, 15, 30), Qt::UTC))}};
    const QString out = file("last.gpx");
    v.ExpTrk(rows, out, 0, QString());
    const QList<GpxPoint> pts = readGpx(out, nullptr);
    ASSERT_EQ(pts.size(), 1);
    EXPECT_EQ(pts[0].time, QStringLiteral("2024-05-01T13:15:30Z"));
    // The offset reaches beyond the object it was set through, so -3 is not left standing.
    other.setUtcOffset(0);
}

TEST_F(Export, KmlWithAnEscapedName)
{
    Rows rows = fiveFixes();
    EventLog log(v);
    const QString out = file("out.kml");
    v.ExpTrk(rows, out, 1, QStringLiteral("Anna & Bo <K>"));
    EXPECT_EQ(log.events.last(), QStringLiteral("TrkExp true ") + out);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader x(&f);
    QStringList names;
    QString coordinates;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("kml")) {
            EXPECT_EQ(x.namespaceUri(), QLatin1String("http://earth.google.com/kml/2.0"));
        }
        if (x.isStartElement() && x.name() == QLatin1String("name"))
            names << x.readElementText();
        if (x.isStartElement() && x.name() == QLatin1String("coordinates"))
            coordinates = x.readElementText();
    }
    ASSERT_FALSE(x.hasError());
    // The reader decodes entities, so equality with the original name shows it was escaped exactly
    // once; a bare & would have ended the reading with an error.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Anna & Bo <K>"), QStringLiteral("Track"), QStringLiteral("Anna & Bo <K>")}));
    const QStringList lines = coordinates.trimmed().split(QRegularExpression(QStringLiteral("\\s+")));
    ASSERT_EQ(lines.size(), 5);
    // KML puts longitude before latitude; the third value is the height, written as 0.
    EXPECT_EQ(lines[0], QStringLiteral("17.8716667,59.225,0"));
}

TEST_F(Export, UnknownTypeEmptySourceAndRepeatedTime)
{
    EventLog log(v);
    Rows rows = fiveFixes();
    const QString out = file("none.gpx");
    v.ExpTrk(rows, out, 2, QString());
    // An unknown type is answered by a single false event, without counts or a file. An empty
    // source or a repeated time throws instead and raises no such event.
    EXPECT_EQ(log.events, QStringList{QStringLiteral("TrkExp false ") + out});
    EXPECT_FALSE(QFile::exists(out));

    log.events.clear();
    Rows empty;
    EXPECT_THROW(v.ExpTrk(empty, out, 0, QString()), orvane::Error);
    EXPECT_THROW(v.ExpTrk(empty, out, 1, QString()), orvane::Error);
    Rows same;
    same.points = {{59, 18, 100}, {59.1, 18, 100}};
    EXPECT_THROW(v.ExpTrk(same, out, 0, QString()), orvane::Error);
    EXPECT_FALSE(log.has(QStringLiteral("TrkExp false ") + out));
    EXPECT_FALSE(QFile::exists(out));
}

TEST(ExportNumber, ShortestTextWithoutExponent)
{
    EXPECT_EQ(exportNumber(59.225), QStringLiteral("59.225"));
    EXPECT_EQ(exportNumber(-17.5), QStringLiteral("-17.5"));
    EXPECT_EQ(exportNumber(30.866667), QStringLiteral("30.866667"));
    // The usual shortest formatting would switch to an exponent here and give 1e-05.
    EXPECT_EQ(exportNumber(0.00001), QStringLiteral("0.00001"));
    EXPECT_EQ(exportNumber(0), QStringLiteral("0"));
    // The value has 16 significant digits and is rounded to 15, so the closing 71875 becomes 7188.
    EXPECT_EQ(exportNumber(59.20574951171875), QStringLiteral("59.2057495117188"));
}

} // namespace
