// Writes the loggers' files of a championship-sized navigation test, to try
// the track import and the flight check by hand:
//   make_crew_tracks /tmp/crews [EVERY]
// One GPX file a crew ("Crew 7.gpx"), 60 crews on a 9-point route, logged
// every EVERY seconds (1, the default; 5 or 10 as coarser loggers log), and
// route.txt with the route's points, the lost crews and the crews who orbit or
// turn back (support/CrewCompetition.h).
#include "support/CrewCompetition.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>

using namespace orvane::test;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int every = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 1;
    if ((argc != 2 && argc != 3) || every < 1) {
        std::fprintf(stderr, "usage: make_crew_tracks DIRECTORY [EVERY]\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "could not make %s\n", argv[1]);
        return 1;
    }
    const CrewCompetition c = crewCompetition();
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(f.fileName()));
            return false;
        }
        return true;
    };
    for (const Crew& crew : c.crews)
        if (!write(crew.name + QStringLiteral(".gpx"), crewGpx(everyNth(crew.track, every), crew.name)))
            return 1;
    QString text;
    QTextStream out(&text);
    out << "point\tlatitude\tlongitude (east)\tcourse\n";
    const auto route = c.route.checkRoute();
    for (const auto& p : route)
        out << p.name << '\t' << QString::number(p.latitude, 'f', 6) << '\t' << QString::number(-p.longitude, 'f', 6)
            << '\t' << (p.legTT ? QString::number(*p.legTT, 'f', 4) : QString()) << '\n';
    out << "\ncrew\tfirst point\tleft the route\torbits and turn-backs\n";
    for (const Crew& crew : c.crews)
        out << crew.name << '\t' << crewWindow(crew).takeOffText << '\t' << crew.lost << '\t' << crew.manoeuvre
            << '\n';
    out.flush();
    if (!write(QStringLiteral("route.txt"), text.toUtf8()))
        return 1;
    std::printf("%s: %d crews\n", argv[1], int(c.crews.size()));
    return 0;
}
