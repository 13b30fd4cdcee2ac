#pragma once
// The demo competition of the README (build/tests/tools/make_demo_competition):
// competition "Demo Cup", route "Equator" of three legs (the acceptance route
// of FlightResultScenario with a TP2), its legs stored as the waypoint window
// stores them (map distances at 1:250 000) and its targets (turning-point
// marks at SP, TP1 and TP2, canvases 1 and 2, photos 1 to 3), with test 1,
// three pilots Anna Adams, Bo Berg and Carl Carlsson (one team "SWE/1"; Anna
// and Bo women, Bo and Carl debutants) on its start list, each with a gate
// track, other observations, an answer for every target of the route, three
// planning answers and one normal landing stored as the landing window
// stores it (box B 3 m, the zero line, box C 6 m).
//
//   CompetitionFixture fx;
//   buildDemoCompetition(fx);      // the tool copies fx.path(); a test opens it

namespace orvane::testsupport {

class CompetitionFixture;

void buildDemoCompetition(CompetitionFixture& fx);

// Test 2 on the demo's route, the next day (2023-06-11, first take-off
// 10:00): the three pilots on its start list taking off at 10:00, 10:05 and
// 10:10 with the finish times the route gives, Anna's three planning answers
// and her answer for every target of the route (as test 1's); no track.
void addDemoSecondTest(CompetitionFixture& fx);

} // namespace orvane::testsupport
