/*
 * Fills a competition with the rows from which a flight result is worked out. The constructor
 * writes the route and the test, addPilot adds a competitor to that test's start list, and the
 * write functions then add a track or observations for a competitor number. The instance functions
 * work on the scenario's own test, while the static ones take any fixture and test, so other
 * builders can reuse the same answers.
 */
#include "support/FlightResultScenario.h"

#include "support/EquatorFlight.h"

#include <QTime>

namespace orvane::test {

FlightResultScenario::FlightResultScenario(testsupport::CompetitionFixture& fx, int navTestNr, int routeNr,
                                           const QString& routeName)
    : m_fx(fx), m_test(navTestNr)
{
    writeAcceptanceRoute(fx, routeNr, navTestNr, routeName);
}

void FlightResultScenario::addPilot(int compNr, const QString& firstName, const QString& surname, int startNr,
                                    int windDir, int windSpeed, int tas)
{
    m_fx.addCompetitor(compNr, firstName, surname, QStringLiteral("SWE"), QString(), tas);
    m_fx.addStartListEntry(m_test, compNr, startNr, QTime(10, 0), QTime(10, 40), windDir, windSpeed);
}

void FlightResultScenario::writeGateTrack(int compNr, int navTestNr)
{
    // TP1 and FP lie 30 and 60 NM east of SP, at 1852 m each.
    const double tp1 = 30 * 1852.0, fp = 60 * 1852.0;
    // Starting 1200 m before SP at 10:04:43 and covering that in 20 s puts a point on SP's line at
    // 10:05:03. Against the planned 10:05:00, 10:20:00 and 10:35:00 the passages are 3 s late, 10
    // s late and 40 s early. Changing one duration shifts all later passages.
    EquatorFlight f(-1200, 370.4, 10 * 3600 + 4 * 60 + 43);
    f.flyTo(0, 370.4, 20);      // SP 10:05:03
    f.flyTo(tp1, 370.4, 907);   // TP1 10:20:10
    f.flyTo(fp, 370.4, 850);    // FP 10:34:20
    // The track runs on beyond FP, so that it crosses the last line instead of ending on it.
    f.fly(1200, 0, 20);
    writeCheckTrack(m_fx, navTestNr > 0 ? navTestNr : m_test, compNr, f.rows());
}

void FlightResultScenario::writeOtherObservation(int compNr, int obsIndex, std::optional<int> nos)
{
    m_fx.insertRow(QStringLiteral("NavTestOther"), {{QStringLiteral("NavTestNr"), m_test},
                                                   {QStringLiteral("CompNr"), compNr},
                                                   {QStringLiteral("ObsIndex"), obsIndex},
                                                   {QStringLiteral("Nos"), nos ? QVariant(*nos) : QVariant()}});
}

void FlightResultScenario::writeOtherObservations(int compNr)
{
    // The position in the array is the ObsIndex, counted from 0, so the order matters.
    const int nos[7] = {1, 0, 1, 1, 1, 1, 1};
    for (int i = 0; i < 7; ++i)
        writeOtherObservation(compNr, i, nos[i]);
}

void FlightResultScenario::writeTargetObservation(int compNr, const QString& target, int targetNr,
                                                  const QString& answer)
{
    writeTargetObservation(m_fx, m_test, compNr, target, targetNr, answer);
}

void FlightResultScenario::writeTargetObservation(testsupport::CompetitionFixture& fx, int navTestNr, int compNr,
                                                  const QString& target, int targetNr, const QString& answer)
{
    fx.insertRow(QStringLiteral("Observations"), {{QStringLiteral("NavTestNr"), navTestNr},
                                                 {QStringLiteral("CompNr"), compNr},
                                                 {QStringLiteral("Target"), target},
                                                 {QStringLiteral("TargetNr"), targetNr},
                                                 {QStringLiteral("Observation"), answer}});
}

void FlightResultScenario::writeTargetObservations(testsupport::CompetitionFixture& fx, int navTestNr, int compNr)
{
    // TargetNr starts again at 1 for each kind of target. The letter c has two meanings: as target
    // it is a canvas, as answer it is correct, so {"c", 2, "c"} is canvas 2 answered correctly.
    // The penalties 150, 20 and 50 add up to 220, which takes the flight's 827 to the total of
    // 1047.
    const struct {
        const char* target;
        int nr;
        const char* answer;
    } rows[] = {{"w", 1, "c"}, {"w", 2, "n"}, {"w", 3, "i"}, {"c", 1, "n"},
                {"c", 2, "c"}, {"p", 1, "i"}, {"p", 2, "n"}, {"p", 3, "c"}};
    for (const auto& r : rows)
        writeTargetObservation(fx, navTestNr, compNr, QString::fromLatin1(r.target), r.nr, QString::fromLatin1(r.answer));
}

} // namespace orvane::test
