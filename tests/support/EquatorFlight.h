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

} // namespace orvane::test
