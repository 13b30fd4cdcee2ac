// Writes a filled competition file to try the windows by hand:
//   make_demo_competition /tmp/demo.odb
// Test 1 flies the equator route with three pilots who have gate tracks,
// observations, planning answers and landings (support/DemoCompetition.h).
#include "support/CompetitionFixture.h"
#include "support/DemoCompetition.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using orvane::testsupport::CompetitionFixture;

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
        orvane::testsupport::buildDemoCompetition(fx);
        fx.db().close();
        if (!QFile::copy(fx.path(), target)) {
            std::fprintf(stderr, "could not write %s\n", argv[1]);
            return 1;
        }
    }
    std::printf("%s\n", argv[1]);
    return 0;
}
