// Writes a filled competition file to try the windows by hand:
//   make_demo_competition /tmp/demo.odb
// Test 1 flies the equator route with three pilots who have gate tracks,
// observations, planning answers and landings.
#include "support/CompetitionFixture.h"
#include "support/FlightResultScenario.h"

#include <QCoreApplication>
#include <QFile>
#include <QTime>

#include <cstdio>

using orvane::testsupport::CompetitionFixture;
using orvane::test::FlightResultScenario;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_competition FILE\n");
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    if (QFile::exists(target)) {
        std::fprintf(stderr, "%s exists; nothing written\n", argv[1]);
        return 1;
    }
    {
        CompetitionFixture fx;
        {
            fx.addCompetition(QStringLiteral("Demo Cup"));
            FlightResultScenario sc{fx};
            sc.addPilot(1, QStringLiteral("Anna"), QStringLiteral("Adams"), 1);
            sc.addPilot(2, QStringLiteral("Bo"), QStringLiteral("Berg"), 2);
            sc.addPilot(3, QStringLiteral("Carl"), QStringLiteral("Carlsson"), 3);
            for (int c = 1; c <= 3; ++c) {
                sc.writeGateTrack(c);
                sc.writeObservations(c);
                fx.addPlanningAnswer(1, c, 1, 90, QTime(0, 15, 0));
                fx.addPlanningAnswer(1, c, 2, 90, QTime(0, 14, 10));
                fx.addLanding(c, 1, c);
            }
        }
        fx.db().close();
        if (!QFile::copy(fx.path(), target)) {
            std::fprintf(stderr, "could not write %s\n", argv[1]);
            return 1;
        }
    }
    std::printf("%s\n", argv[1]);
    return 0;
}
