/*
 * Builds synthetic tracks, one point a second, and stores them with their route in a competition
 * database. An EquatorFlight carries its last position, second and altitude: flyTo does the
 * moving, fly and hold reduce to it, and add turns the current state into a row. acceptanceFlight
 * joins such a track to route points from equatorPoint, and the write functions put that route,
 * its test, a start list entry and the rows into the tables.
 */
#include "EquatorFlight.h"
#include "CompetitionFixture.h"
#include "database/Database.h"

#include <QDate>
#include <QTime>

namespace orvane::test {

CheckRoutePoint equatorPoint(int sortKey, const QString& name, double eastM, double northM,
                             std::optional<double> legTT, int altitude, int maxAlt)
{
    CheckRoutePoint p;
    p.wpSortKey = int16_t(sortKey);
    p.name = name;
    p.latitude = metresToDeg(northM);
    // The sign differs from the track's: a place 55560 m east is -0.5 here, while
    // EquatorFlight::add stores it as +0.5.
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
    // The start is itself a row, so a flight has one row more than the seconds flown.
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
    // Every step is measured from this fixed start, because m_east and m_north change inside the
    // loop. With 0 seconds the loop adds no point and the position stays where it was, even if the
    // place given is another.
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
    // Row 0 or a row past the last makes at() throw std::out_of_range. The altitude for points
    // still to come is not touched.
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

FlightCheckInput baseCheckInput()
{
    FlightCheckInput in;
    in.competitor.name = QStringLiteral("Berg Anna");
    in.competitor.startRW = QStringLiteral("09");
    in.competitor.landingRW = QStringLiteral("09");
    in.competitor.toSecond = 10 * 3600;
    in.competitor.takeOffAllowance = 60;
    in.sheet = addModeSheet();
    return in;
}

AcceptanceFlight acceptanceFlight()
{
    const double v = 1852.0 / 30.0; // 1/30 arc-minute a second
    std::vector<CheckRoutePoint> route = {equatorPoint(1, QStringLiteral("SP"), 0, 0, std::nullopt),
                                          equatorPoint(2, QStringLiteral("TP1"), 900 * v, 0, 90),
                                          equatorPoint(9, QStringLiteral("FP"), 1800 * v, 0, 90)};
    // The start lies 30 s before SP, so at v a second the track passes SP at 10:00:30 and reaches
    // 600 v (20 NM) at 10:10:30, in row 631.
    EquatorFlight f(-30 * v, 370.4, 10 * 3600);
    f.flyTo(600 * v, 370.4, 630);
    // Taken before the excursion is flown, this is row 632 at 10:10:31, the first point back west.
    const int32_t back = f.lastRow() + 1;
    f.fly(-8 * v, 0, 8);
    // The excursion ended at 592 v, so 608 s are needed to reach 1200 v at the same speed.
    f.flyTo(1200 * v, 370.4, 608);
    f.fly(-6 * v, 0, 6);
    f.flyTo(1860 * v, 370.4, 666);
    // Row 639 is at 592 v, which puts row 947 on the line at 900 v and row 948 at 901 v. The row
    // is a fixed number: changing the seconds of an earlier stretch means working it out again.
    f.setAltitude(948, 350); // the first point beyond TP1's line (900 v)
    return {route, f, back};
}

void writeCheckTrack(testsupport::CompetitionFixture& fx, int navTestNr, int compNr,
                     const std::vector<CheckTrackRow>& rows)
{
    // One transaction and one prepared statement serve all the rows, which spares SQLite a commit
    // for each point.
    fx.db().transaction([&] {
        Statement insert(fx.db(), QStringLiteral("INSERT INTO Track (NavTestNr, CompNr, Time, Latitude, Longitude, "
                                                 "Altitude) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const auto& r : rows)
            insert.execute({navTestNr, compNr, r.time, r.latitude, r.longitude,
                            r.altitude == NoAltitude ? 0 : r.altitude});
    });
}

void writeAcceptanceFlight(testsupport::CompetitionFixture& fx, int routeNr, int navTestNr, int compNr)
{
    fx.addCompetitor(compNr, QStringLiteral("Anna"), QStringLiteral("Berg"));
    writeAcceptanceRoute(fx, routeNr, navTestNr);
    fx.addStartListEntry(navTestNr, compNr, 1, QTime(10, 0), QTime(10, 40));
    // The start list entry must exist by now, since an UPDATE that matches no row changes nothing
    // and raises no error. Order is quoted because it is an SQL keyword.
    fx.db().execute(QStringLiteral("UPDATE \"Order\" SET StartRw = 9, LandingRw = 9 WHERE NavTestNr = ? AND CompNr = ?"),
                    {navTestNr, compNr});
    writeCheckTrack(fx, navTestNr, compNr, acceptanceFlight().flight.rows());
}

void writeAcceptanceRoute(testsupport::CompetitionFixture& fx, int routeNr, int navTestNr, const QString& routeName)
{
    const AcceptanceFlight a = acceptanceFlight();
    fx.addRouteRow(routeNr, routeName, 250000,
                   {{QStringLiteral("OptAlt"), true}, {QStringLiteral("OptWpOnly"), true}, {QStringLiteral("RouteDist"), 60.0}});
    for (const auto& p : a.route) {
        QVariantMap more = {{QStringLiteral("Altitude"), p.altitude}, {QStringLiteral("MaxAlt"), p.maxAlt},
                            {QStringLiteral("LegDist"), p.legTT ? 30.0 : 0.0}};
        // SP has no leg leading to it, so its two tracks are left out and its LegDist is 0. The
        // other two points have 30 each, which makes up the RouteDist of 60.
        if (p.legTT) {
            more.insert(QStringLiteral("LegTT"), *p.legTT);
            more.insert(QStringLiteral("MapTT"), *p.legTT);
        }
        fx.addWaypoint(routeNr, p.wpSortKey, p.name, p.latitude, p.longitude, more);
    }
    fx.addNavTest(navTestNr, routeNr, QDate(2023, 6, 10));
}

} // namespace orvane::test
