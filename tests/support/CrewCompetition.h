#pragma once
// A navigation test of championship size for the flight check: 60 crews on
// a 9-point route (SP, TP1..TP7, FP, three procedure turns) with 6 secret
// checkpoints, 2-hour flights logged every second, crews turning at rate one
// (3°/s) or steeper (up to 10°/s) in a steady wind, and a few lost crews:
// missed points, cut corners, points passed 2 NM abeam, a procedure turn not
// flown, a log that ends early; and a few crews who orbit or turn back on a
// leg (20 s and more flying back), each a backtrack. Generated the same every time (a fixed
// seed); nothing of it is stored in the source tree.
//
//   CrewCompetition c = crewCompetition();
//   for (const Crew& crew : c.crews) {
//       QByteArray gpx = crewGpx(crew.track, crew.name);   // as the logger's file
//       ...
//   }
#include "CrewFlight.h"

#include <vector>

namespace orvane::test {

struct Crew {
    int number = 0;
    QString name;
    CrewPlan plan;
    QString lost;                   // what the crew did wrong, "" for none
    QString manoeuvre;              // the orbits or turn-backs flown on legs, "" for none
    int backtracks = 0;             // ... each one backtrack
    std::vector<CheckTrackRow> track;  // 1 Hz
};

struct CrewCompetition {
    CrewRoute route;
    std::vector<PlanePoint> checkpoints; // secret checkpoints, 6
    std::vector<Crew> crews;
};

CrewCompetition crewCompetition(int crewCount = 60);

// The flight window a crew's GPX file is read in: from 10 minutes before his
// first point to an hour after his last.
struct CrewWindow {
    QString takeOffText;
    QString finishText;
};
CrewWindow crewWindow(const Crew& crew);

} // namespace orvane::test
