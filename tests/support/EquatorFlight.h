#pragma once
// Builds flights for the flight-check tests on the equator, where one
// arc-minute of longitude is 1852 m (1 NM) in the program's earth radius:
// positions are given in metres east and north of 0°/0°, one point a second,
// with an altitude per point.
//
//   EquatorFlight f(-3000, 370.4, 10 * 3600, 1000);  // first point, second of day 10:00:00
//   f.flyTo(20 * 1852, 370.4, 600);                    // 600 s in a straight line
//   f.fly(-8 * 61.7, 0, 8);                            // an 8-second excursion back west
//   f.setAltitude(f.lastRow(), 350);                   // one point low
//   in.track = f.rows();
//
// Route points come from equatorPoint (longitude west positive, as the route
// tables hold it). Times are seconds from 1989-12-31 00:00 on a fixed day, so
// time modulo 86400 is the second of the day given.
#include "judging/FlightCheck.h"

#include <vector>

namespace orvane::testsupport {
class CompetitionFixture;
}

namespace orvane::test {

// The day of the flights: 2023-06-10 as days from 1989-12-31.
constexpr double EquatorFlightDay = 12214.0 * 86400.0;

// Degrees of a distance along the equator or a meridian.
inline double metresToDeg(double m) { return m / 1852.0 / 60.0; }

CheckRoutePoint equatorPoint(int sortKey, const QString& name, double eastM, double northM,
                             std::optional<double> legTT, int altitude = 500, int maxAlt = 0);

class EquatorFlight {
public:
    EquatorFlight(double eastM, double northM, int secondOfDay, int32_t altitude = 1000);

    // Straight to a place over `seconds` seconds: one point each second, the
    // last at the place. Later points get the current altitude.
    EquatorFlight& flyTo(double eastM, double northM, int seconds);
    // The same by a displacement from the last point.
    EquatorFlight& fly(double dEastM, double dNorthM, int seconds);
    // Stays at the last place for `seconds` more points.
    EquatorFlight& hold(int seconds);
    // The altitude of the next points (NoAltitude for none).
    EquatorFlight& altitude(int32_t feet);
    // Changes the altitude of a point already built (rows from 1).
    EquatorFlight& setAltitude(int32_t row, int32_t feet);

    int32_t lastRow() const { return int32_t(m_rows.size()); }
    int lastSecond() const { return m_second; }
    double eastM() const { return m_east; }
    double northM() const { return m_north; }
    const std::vector<CheckTrackRow>& rows() const { return m_rows; }

private:
    void add();
    std::vector<CheckTrackRow> m_rows;
    double m_east;
    double m_north;
    int m_second;
    int32_t m_altitude;
};

// A sheet as Add leaves it: the yes/no fields "Yes", counts "0", notes empty,
// the runways.
ObservationSheet addModeSheet(const QString& startRW = QStringLiteral("09"),
                              const QString& landingRW = QStringLiteral("09"));

// A check input for competitor "Berg Anna": take-off 10:00:00 with 60 s
// allowed, runways 09/09, the sheet as Add leaves it; no route, no track.
FlightCheckInput baseCheckInput();

// The acceptance flight of the observations: SP at 0°/0°, TP1 at 0°/0.5°E,
// FP at 0°/1.0°E (legs 090, altitude 500 at every point, no maximum), flown
// at 120 kt 0.2' north of the line at 1000 ft from 10:00:00, with an
// 8-point excursion westward at 20.0' east of SP, a 6-point one on leg 2 and
// the first point beyond TP1's line at 350 ft. Checked with altitudes at the
// points only, it gives one altitude violation at TP1 and one backtrack
// "Leg 1, 20.0 Nm (10:10:31)".
struct AcceptanceFlight {
    std::vector<CheckRoutePoint> route;
    EquatorFlight flight;
    int32_t backtrackRow; // the first point of the 8-point excursion
};
AcceptanceFlight acceptanceFlight();

// Writes it into a competition: route `routeNr` (OptAlt and OptWpOnly on),
// test `navTestNr` on 2023-06-10, competitor `compNr` "Anna Berg" in its
// start list (take-off 10:00:00, runways 09/09) and the track, altitude 0
// where the flight has none.
void writeAcceptanceFlight(testsupport::CompetitionFixture& fx, int routeNr = 1, int navTestNr = 1,
                           int compNr = 1);
// Writes its route and test alone: route `routeNr` named routeName (legs of
// 30 NM at 090, OptAlt and OptWpOnly on) and test `navTestNr` on 2023-06-10
// (TimeToRoute 5), without competitors.
void writeAcceptanceRoute(testsupport::CompetitionFixture& fx, int routeNr = 1, int navTestNr = 1,
                          const QString& routeName = QStringLiteral("Equator"));
// Writes a track of rows as the Track table holds it (altitude 0 for none).
void writeCheckTrack(testsupport::CompetitionFixture& fx, int navTestNr, int compNr,
                     const std::vector<CheckTrackRow>& rows);

} // namespace orvane::test
