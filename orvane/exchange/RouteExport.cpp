/*
 * Turns a stored route into XML, either a KML document or a flight plan, and writes such a text to
 * disk. readRouteExportRows takes the points from the open database in sort-key order, and
 * kmlRouteDocument and skyDemonPlan build their text from those rows. Both parse the finished text
 * and return the result as a flag beside it; saveExportFile does not test the text itself, so the
 * flag and the refusal have to be looked at before it is called. Longitudes are west positive in
 * the rows and change sign when written.
 */
#include "exchange/RouteExport.h"

#include "common/TextDirection.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/AppInfo.h"
#include "database/Globals.h"
#include "database/Recordset.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <cmath>

namespace orvane {

namespace {

// Ampersands, angle brackets and double quotes become entities, so a name such as A & B does not
// break the XML around it.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The match is exact and case-sensitive: SP, FP and names beginning with TP pass, while SG does
// not. skyDemonPlan lets SG in by a test of its own.
bool isRoutePoint(const QString& name)
{
    return name == QLatin1String("SP") || name.startsWith(QLatin1String("TP")) || name == QLatin1String("FP");
}

QString tuple(const ExportPoint& p)
{
    return kmlNumber(-p.lonWest) + QLatin1Char(',') + kmlNumber(p.lat) + QStringLiteral(",0");
}

QString pointPlacemark(const ExportPoint& p)
{
    // All four values go into one arg call, which fills the markers in a single pass. With chained
    // calls a %2 inside a point name would be taken for a marker and the coordinates would land in
    // the wrong places.
    return QStringLiteral("\t\t<Placemark>\n"
                          "\t\t\t<name>%1</name>\n"
                          "\t\t\t<visibility>0</visibility>\n"
                          "\t\t\t<LookAt>\n"
                          "\t\t\t\t<longitude>%2</longitude>\n"
                          "\t\t\t\t<latitude>%3</latitude>\n"
                          "\t\t\t\t<altitude>0</altitude>\n"
                          "\t\t\t\t<heading>0</heading>\n"
                          "\t\t\t\t<tilt>0</tilt>\n"
                          "\t\t\t\t<range>0.1</range>\n"
                          "\t\t\t</LookAt>\n"
                          "\t\t\t<styleUrl>#msn_ylw-pushpin</styleUrl>\n"
                          "\t\t\t<Point>\n"
                          "\t\t\t\t<coordinates>%4\n</coordinates>\n"
                          "\t\t\t</Point>\n"
                          "\t\t</Placemark>\n")
        .arg(escaped(p.name), kmlNumber(-p.lonWest), kmlNumber(p.lat), tuple(p));
}

QString pushPinStyle(const char* id, const char* scale)
{
    return QStringLiteral("\t<Style id=\"%1\">\n"
                          "\t\t<IconStyle>\n"
                          "\t\t\t<color>00ffffff</color>\n"
                          "\t\t\t<scale>%2</scale>\n"
                          "\t\t\t<Icon>\n"
                          "\t\t\t\t<href>http://maps.google.com/mapfiles/kml/pushpin/ylw-pushpin.png</href>\n"
                          "\t\t\t</Icon>\n"
                          "\t\t\t<hotSpot x=\"20\" y=\"2\" xunits=\"pixels\" yunits=\"pixels\"/>\n"
                          "\t\t</IconStyle>\n"
                          "\t</Style>\n")
        .arg(QLatin1String(id), QLatin1String(scale));
}

// Degrees, whole minutes and seconds of the absolute value.
QString dmsFields(double value, const char* degreePattern)
{
    // The sign is dropped because skyDemonPosition expresses it as a hemisphere letter. For
    // 59.5125 the degrees are 59, the remaining 0.5125 makes 30.75 minutes, cut to 30, and the
    // remaining 0.75 makes 45 seconds.
    const double v = std::fabs(value);
    const double d = Fix(v);
    const double mv = (v - d) * 60.0;
    const double m = Fix(mv);
    const double s = (mv - m) * 60.0;
    return vbFormatPoint(d, QLatin1String(degreePattern)) + vbFormatPoint(m, QStringLiteral("0#"))
        + vbFormatPoint(s, QStringLiteral("0#.00"));
}

} // namespace

// Waypoints are loaded whatever their name and filtered by the builders, because
// skyDemonAsksStartGate has to see an SG row. Their order matters: the KML line and the legs of
// the plan follow it.
RouteExportRows readRouteExportRows(int16_t routeNr, bool withCheckpoints)
{
    RouteExportRows rows;
    Statement wp(gcnnDatabase, QStringLiteral("SELECT Waypoint, Latitude, Longitude FROM Waypoint WHERE RouteNr = ? "
                                              "ORDER BY WpSortKey"));
    wp.bind({int(routeNr)});
    while (wp.step())
        rows.waypoints << ExportPoint{wp.value(0).toString(), wp.columnDouble(1), wp.columnDouble(2)};
    // A route without waypoints ends in an error, whereas an empty checkpoint list is a normal
    // result.
    if (rows.waypoints.isEmpty())
        throw noCurrentRecordError();
    if (withCheckpoints) {
        Statement sc(gcnnDatabase, QStringLiteral("SELECT LegNr, SCNr, Latitude, Longitude FROM SecretCp "
                                                  "WHERE RouteNr = ? ORDER BY LegNr, SCNr"));
        sc.bind({int(routeNr)});
        // The name is put together from the two numbers: leg 2, checkpoint 1 becomes "SC2/1".
        while (sc.step())
            rows.checkpoints << ExportPoint{QStringLiteral("SC%1/%2").arg(sc.columnInt64(0)).arg(sc.columnInt64(1)),
                                            sc.columnDouble(2), sc.columnDouble(3)};
    }
    return rows;
}

QString kmlNumber(double value)
{
    // Negative zero also equals 0.0, so a longitude of 0 negated by tuple is written "0" and not
    // "-0". Infinity and NaN have no digits to take apart below and become "0" too.
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    // 15 significant digits: d.dddddddddddddde±x
    const QString e = QString::number(std::fabs(value), 'e', 14);
    // For 59.5 the text is 5.95000000000000e+01: the digits are 595 followed by twelve zeros, and
    // the exponent 1 puts the decimal point after 2 of them.
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    const QString digits = e.left(1) + e.mid(2, ePos - 2);
    const int point = e.mid(ePos + 1).toInt() + 1; // digits before the decimal point
    // 0.05 has the exponent -2, so point is -1 and one zero goes between "0." and the digits. 59.5
    // is split after its second digit. From 1e14 upwards the number is whole and is filled up with
    // zeros where the 15 digits do not reach.
    QString text;
    if (point <= 0)
        text = QStringLiteral("0.") + QString(-point, QLatin1Char('0')) + digits;
    else if (point >= digits.size())
        text = digits + QString(point - digits.size(), QLatin1Char('0'));
    else
        text = digits.left(point) + QLatin1Char('.') + digits.mid(point);
    // Zeros may be cut only behind a decimal point; without this test 100000000000000 would shrink
    // to 1. A point left bare goes as well, so 18 is written "18".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return value < 0 ? QLatin1Char('-') + text : text;
}

RouteExportText kmlRouteDocument(const QString& routeName, const RouteExportRows& rows, bool withCheckpoints)
{
    // A name the file cannot hold is named, not written into a file no reader takes.
    QString refusal = kmlNameRefusal(QStringLiteral("the route name"), routeName, QStringLiteral("the route window"));
    // Points that isRoutePoint turns away are not written, so their names are not tested. The
    // first refusal found is kept, the route name coming before the points.
    for (const ExportPoint& p : rows.waypoints)
        if (refusal.isEmpty() && isRoutePoint(p.name))
            refusal = kmlNameRefusal(QStringLiteral("the point name"), p.name, QStringLiteral("the waypoint window"));
    if (!refusal.isEmpty())
        return {QString(), false, refusal};
    // One pass fills both texts, so the drawn line and the folder of placemarks hold the same
    // points in the same order.
    QString line, folder;
    for (const ExportPoint& p : rows.waypoints) {
        if (!isRoutePoint(p.name))
            continue;
        line += tuple(p) + QLatin1Char('\n');
        folder += pointPlacemark(p);
    }
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<kml xmlns=\"http://earth.google.com/kml/2.0\">\n"
                                  "<Document>\n"
                                  "\t<name>%1</name>\n"
                                  "\t<visibility>0</visibility>\n"
                                  "\t<open>1</open>\n")
                       .arg(escaped(routeName));
    text += pushPinStyle("sh_ylw-pushpin", "1.3") + pushPinStyle("sn_ylw-pushpin", "1.1");
    // The ids tie the parts together: the placemarks refer to msn_ylw-pushpin, which maps to the
    // two push-pin styles above, and the line refers to myStyleLine. An id changed here has to
    // change at its styleUrl too.
    text += QStringLiteral("\t<Style id=\"myStyleLine\">\n"
                           "\t\t<LineStyle>\n"
                           "\t\t\t<color>ff00ffff</color>\n"
                           "\t\t\t<width>2</width>\n"
                           "\t\t</LineStyle>\n"
                           "\t</Style>\n"
                           "\t<StyleMap id=\"msn_ylw-pushpin\">\n"
                           "\t\t<Pair>\n"
                           "\t\t\t<key>normal</key>\n"
                           "\t\t\t<styleUrl>#sn_ylw-pushpin</styleUrl>\n"
                           "\t\t</Pair>\n"
                           "\t\t<Pair>\n"
                           "\t\t\t<key>highlight</key>\n"
                           "\t\t\t<styleUrl>#sh_ylw-pushpin</styleUrl>\n"
                           "\t\t</Pair>\n"
                           "\t</StyleMap>\n"
                           "\t<Placemark>\n"
                           "\t\t<name>Bana</name>\n"
                           "\t\t<visibility>0</visibility>\n"
                           "\t\t<styleUrl>#myStyleLine</styleUrl>\n"
                           "\t\t<LineString>\n"
                           "\t\t\t<coordinates>\n");
    text += line;
    text += QStringLiteral("</coordinates>\n"
                           "\t\t</LineString>\n"
                           "\t</Placemark>\n"
                           "\t<Folder>\n"
                           "\t\t<name>TP</name>\n"
                           "\t\t<visibility>0</visibility>\n");
    text += folder + QStringLiteral("\t</Folder>\n");
    // The folder is written even when the route holds no checkpoints. Their names are built from
    // numbers, so they pass no name test above.
    if (withCheckpoints) {
        text += QStringLiteral("\t<Folder>\n\t\t<name>SC</name>\n\t\t<visibility>0</visibility>\n");
        for (const ExportPoint& p : rows.checkpoints)
            text += pointPlacemark(p);
        text += QStringLiteral("\t</Folder>\n");
    }
    text += QStringLiteral("</Document>\n</kml>\n");
    return {text, isWellFormedXml(text), QString()};
}

// Latitude 59.5125 with stored longitude -18.25 gives "N593045.00 E0181500.00". Degrees of
// longitude take three digits, and a value of exactly 0 counts as N or E.
QString skyDemonPosition(double lat, double lonWest)
{
    const double lon = -lonWest;
    return QLatin1String(lat < 0 ? "S" : "N") + dmsFields(lat, "#0") + QLatin1String(lon < 0 ? " W" : " E")
        + dmsFields(lon, "00#");
}

// The question arises only when SG is the first waypoint in sort order and its latitude is not 0.
bool skyDemonAsksStartGate(const RouteExportRows& rows)
{
    return !rows.waypoints.isEmpty() && rows.waypoints.first().name == QLatin1String("SG")
        && rows.waypoints.first().lat != 0.0;
}

QString skyDemonStartGateQuestion()
{
    return QStringLiteral("Do you want to use SG as take of and landing airfild?");
}

// Without the start gate, SP opens the route and the other route points become legs. With it, SG
// opens the route and SP turns into an ordinary leg: SG, SP, TP1, FP gives a start at SG and legs
// to SP, TP1, FP and back to SG.
RouteExportText skyDemonPlan(const RouteExportRows& rows, bool useStartGate)
{
    QString start, airfield, legs;
    for (const ExportPoint& p : rows.waypoints) {
        const bool gate = p.name == QLatin1String("SG");
        if (!isRoutePoint(p.name) && !(useStartGate && gate))
            continue;
        const QString position = skyDemonPosition(p.lat, p.lonWest);
        if (useStartGate && gate)
            airfield = position;
        if ((p.name == QLatin1String("SP") && !useStartGate) || (gate && useStartGate))
            start = QStringLiteral(" <PrimaryRoute CourseType=\"RhumbLine\" Start=\"%1\" Level=\"3000\" "
                                   "PlannedFuel=\"120.000000\">\n")
                        .arg(position);
        else
            legs += QStringLiteral("<RhumbLineRoute To=\"%1\" Level=\"MSL\" LevelChange=\"B\" />\n").arg(position);
    }
    if (useStartGate)
        legs += QStringLiteral("<RhumbLineRoute To=\"%1\" Level=\"MSL\" LevelChange=\"B\" />\n").arg(airfield);
    // The closing PrimaryRoute tag is fixed, but its opening tag comes from the start point. If no
    // point supplied one, the tags do not match and the flag returned is false.
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DivelementsFlightPlanner>\n")
        + start + legs + QStringLiteral("<ReferencedAirfields />\n</PrimaryRoute>\n</DivelementsFlightPlanner>\n");
    return {text, isWellFormedXml(text), QString()};
}

// The reader's atEnd also turns true at an error, so the loop stops at the first fault. This tests
// XML syntax, not whether the elements make sense to the program that opens the file.
bool isWellFormedXml(const QString& text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

bool saveExportFile(const QString& path, const QString& text)
{
    // This has to be asked before the commit, after which the file exists in either case.
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an earlier export as it was.
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: ") + QDir::toNativeSeparators(path));
    return existed;
}

Diagnostic exportSuccessDiagnostic(const QString& routeName, const QString& path)
{
    Diagnostic d;
    d.title = QStringLiteral("Route export");
    d.icon = MsgIcon::Information;
    d.text = QStringLiteral("Route ") + routeName + QStringLiteral(" successfully exported to ")
        + shownPath(QDir::toNativeSeparators(path));
    return d;
}

// An empty refusal stands for a failure without a sentence of its own, such as a text that is not
// well-formed, and gets the general message.
Diagnostic exportFailureDiagnostic(const QString& refusal)
{
    Diagnostic d;
    d.title = QStringLiteral("Route export");
    d.icon = MsgIcon::Exclamation;
    d.text = refusal.isEmpty() ? QStringLiteral("Export Unsuccessful") : refusal;
    return d;
}

Diagnostic fileReplacedDiagnostic(const QString& path)
{
    Diagnostic d;
    d.title = appTitle();
    d.icon = MsgIcon::Information;
    d.text = QStringLiteral("File ") + shownPath(path) + QStringLiteral(" removed.\r\nNew file will be created!");
    return d;
}

} // namespace orvane
