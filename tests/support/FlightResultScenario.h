#pragma once
// The flight-result scenario: the acceptance route (SP 0°/0°, TP1 0°/0.5°E,
// FP 0°/1.0°E, legs of 30 NM at 090, all timed), test 1 on it with
// TimeToRoute 5, and competitors taking off at 10:00:00 with TAS 120 and
// wind 0/0, so the planned passages are 10:05:00, 10:20:00 and 10:35:00.
//
//   FlightResultScenario sc(fx);                 // route and test 1
//   sc.addPilot(1, "Anna", "Berg", 1);           // start list only
//   sc.writeGateTrack(1);                        // on the lines at 10:05:03, 10:20:10, 10:34:20
//   sc.writeObservations(1);                     // other observations 700, targets 150 / 20 / 50
//
// Flown so, the detailed report gives timing 3 + 24 + 100 = 127, total flight
// penalties 827 and total penalties 1047; so does the summary.

#include "support/CompetitionFixture.h"

#include <QString>

#include <optional>

namespace orvane::test {

class FlightResultScenario {
public:
    explicit FlightResultScenario(testsupport::CompetitionFixture& fx, int navTestNr = 1, int routeNr = 1,
                                  const QString& routeName = QStringLiteral("Equator"));

    int navTestNr() const { return m_test; }

    // A competitor in the test's start list: take-off 10:00:00, the wind given.
    void addPilot(int compNr, const QString& firstName, const QString& surname, int startNr, int windDir = 0,
                  int windSpeed = 0, int tas = 120);
    // The 1 Hz track through the three gate lines 0.2 NM north of the route
    // (in another test when one is given).
    void writeGateTrack(int compNr, int navTestNr = 0);
    // NavTestOther: altitude 1 and circling 1, the rest "yes" or 0 (700).
    void writeOtherObservations(int compNr);
    // One other observation (Nos Null when none).
    void writeOtherObservation(int compNr, int obsIndex, std::optional<int> nos);
    // Observations: TP targets correct, not seen, incorrect (150); canvas not
    // seen, correct (20); photos incorrect, not seen, correct (50).
    void writeTargetObservations(int compNr) { writeTargetObservations(m_fx, m_test, compNr); }
    // The same answers in any test of the acceptance route.
    static void writeTargetObservations(testsupport::CompetitionFixture& fx, int navTestNr, int compNr);
    void writeTargetObservation(int compNr, const QString& target, int targetNr, const QString& answer);
    static void writeTargetObservation(testsupport::CompetitionFixture& fx, int navTestNr, int compNr,
                                       const QString& target, int targetNr, const QString& answer);
    void writeObservations(int compNr)
    {
        writeOtherObservations(compNr);
        writeTargetObservations(compNr);
    }

private:
    testsupport::CompetitionFixture& m_fx;
    int m_test;
};

} // namespace orvane::test
