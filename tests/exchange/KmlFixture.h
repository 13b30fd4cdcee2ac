#pragma once
// KML route documents for the exchange tests: placemarks by name and
// position (east positive, as the file holds them), in a Google Earth layout.
#include <QFile>
#include <QString>
#include <QStringList>

namespace orvane::testsupport {

struct KmlMark {
    KmlMark(const char* n, double la = 0, double lo = 0, const QString& d = QString())
        : name(QString::fromUtf8(n)), lat(la), lonEast(lo), description(d)
    {
    }
    KmlMark(const QString& n, double la = 0, double lo = 0, const QString& d = QString())
        : name(n), lat(la), lonEast(lo), description(d)
    {
    }
    QString name;
    double lat = 0;
    double lonEast = 0;
    QString description; // written as it stands (empty: no description tag)
};

// A document named `document` with a folder "Route" of the placemarks,
// lines ended by eol.
inline QString kmlDocument(const QList<KmlMark>& marks, const QString& eol = QStringLiteral("\n"),
                           const QString& document = QStringLiteral("Spring Cup.kml"))
{
    QStringList l;
    l << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
      << QStringLiteral("<kml xmlns=\"http://www.opengis.net/kml/2.2\">") << QStringLiteral("<Document>")
      << QStringLiteral("\t<name>") + document + QStringLiteral("</name>") << QStringLiteral("\t<Folder>")
      << QStringLiteral("\t\t<name>Route</name>");
    for (const KmlMark& m : marks) {
        l << QStringLiteral("\t\t<Placemark id=\"p\">") << QStringLiteral("\t\t\t<name>") + m.name + QStringLiteral("</name>");
        if (!m.description.isEmpty())
            l << QStringLiteral("\t\t\t<description>") + m.description + QStringLiteral("</description>");
        l << QStringLiteral("\t\t\t<Point>") << QStringLiteral("\t\t\t\t<coordinates>")
          << QStringLiteral("\t\t\t\t\t") + QString::number(m.lonEast, 'g', 15) + QLatin1Char(',')
                + QString::number(m.lat, 'g', 15) + QStringLiteral(",0")
          << QStringLiteral("\t\t\t\t</coordinates>") << QStringLiteral("\t\t\t</Point>") << QStringLiteral("\t\t</Placemark>");
    }
    l << QStringLiteral("\t</Folder>") << QStringLiteral("</Document>") << QStringLiteral("</kml>");
    return l.join(eol) + eol;
}

// Writes kmlDocument(marks, eol, document) to path (UTF-8); returns path.
inline QString writeKmlFile(const QString& path, const QList<KmlMark>& marks, const QString& eol = QStringLiteral("\n"),
                            const QString& document = QStringLiteral("Day 1"))
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(kmlDocument(marks, eol, document).toUtf8());
    return path;
}

// Metres as degrees of latitude on the program's spherical earth.
inline double metresAsDegrees(double metres)
{
    return metres / (1852.0 * 60.0);
}

// The route of the acceptance run: SP, TP1 (north), TP2 (east), FP (south),
// the start gate on runway 27 and a landing gate on runway 09, a checkpoint on
// leg 2, a canvas 80 m left of leg 2, a photo left of leg 1, and a departure
// and an arrival point.
inline QList<KmlMark> acceptanceMarks()
{
    return {{"SP", 59.0, 18.0, "Church &amp; mill"},
            {"TP1", 59.2, 18.0, {}},
            {"TP2", 59.2, 18.4, {}},
            {"FP", 59.0, 18.4, {}},
            {"SG27", 58.98, 18.0, {}},
            {"LG09", 58.99, 18.41, {}},
            {"SC2/1", 59.2, 18.2, {}},
            {"C3/12", 59.2 + metresAsDegrees(80), 18.04, {}},
            {"P1/05", 59.1, 17.99, {}},
            {"DP1/27", 58.97, 17.99, {}},
            {"AP1/27", 58.96, 18.01, {}}};
}

} // namespace orvane::testsupport
