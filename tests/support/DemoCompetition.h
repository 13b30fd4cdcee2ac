#pragma once
// The demo competition of the README (build/tests/tools/make_demo_competition):
// competition "Demo Cup", route "Equator" of three legs (the acceptance route
// of FlightResultScenario with a TP2) with test 1, three pilots Anna Adams, Bo
// Berg and Carl Carlsson (one team "SWE/1"; Anna and Bo women, Bo and Carl
// debutants) on its start list, each with a gate track, other and target
// observations, three planning answers and one normal landing stored as the
// landing window stores it (box B 3 m, the zero line, box C 6 m).
//
//   CompetitionFixture fx;
//   buildDemoCompetition(fx);      // the tool copies fx.path(); a test opens it

namespace orvane::testsupport {

class CompetitionFixture;

void buildDemoCompetition(CompetitionFixture& fx);

} // namespace orvane::testsupport
