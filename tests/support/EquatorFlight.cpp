#include "EquatorFlight.h"

namespace orvane::test {

CheckRoutePoint equatorPoint(int sortKey, const QString& name, double eastM, double northM,
                             std::optional<double> legTT, int altitude, int maxAlt)
{
    CheckRoutePoint p;
    p.wpSortKey = int16_t(sortKey);
    p.name = name;
    p.latitude = metresToDeg(northM);
    p.longitude = -metresToDeg(eastM);
    p.legTT = legTT;
    p.altitude = int16_t(altitude);
    p.maxAlt = int16_t(maxAlt);
    p.mapTT = legTT;
    return p;
}

EquatorFlight::EquatorFlight(double eastM, double northM, int secondOfDay, int32_t altitude)
    : m_east(eastM), m_north(northM), m_second(secondOfDay), m_altitude(altitude)
{
    add();
}

void EquatorFlight::add()
{
    CheckTrackRow r;
    r.latitude = metresToDeg(m_north);
    r.longitude = metresToDeg(m_east);
    r.time = EquatorFlightDay + m_second;
    r.altitude = m_altitude;
    m_rows.push_back(r);
}

EquatorFlight& EquatorFlight::flyTo(double eastM, double northM, int seconds)
{
    const double e0 = m_east, n0 = m_north;
    for (int s = 1; s <= seconds; ++s) {
        m_east = e0 + (eastM - e0) * s / seconds;
        m_north = n0 + (northM - n0) * s / seconds;
        ++m_second;
        add();
    }
    return *this;
}

EquatorFlight& EquatorFlight::fly(double dEastM, double dNorthM, int seconds)
{
    return flyTo(m_east + dEastM, m_north + dNorthM, seconds);
}

EquatorFlight& EquatorFlight::hold(int seconds)
{
    return flyTo(m_east, m_north, seconds);
}

EquatorFlight& EquatorFlight::altitude(int32_t feet)
{
    m_altitude = feet;
    return *this;
}

EquatorFlight& EquatorFlight::setAltitude(int32_t row, int32_t feet)
{
    m_rows.at(size_t(row - 1)).altitude = feet;
    return *this;
}

ObservationSheet addModeSheet(const QString& startRW, const QString& landingRW)
{
    ObservationSheet s;
    for (int f : {0, 7, 8, 9})
        s[size_t(f)] = QStringLiteral("Yes");
    for (int f : {1, 3, 5})
        s[size_t(f)] = QStringLiteral("0");
    s[10] = startRW;
    s[12] = landingRW;
    return s;
}

} // namespace orvane::test
