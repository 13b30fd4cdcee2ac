/*
 * Lays planned legs end to end as route points, then works out where the plan is at a given time.
 * `at` finds the leg or turn that the time falls in and measures along it; `fly` samples it once a
 * second and changes the longitude sign; `writeFlown` stores the samples in one transaction.
 */
#include "LegFlight.h"

#include "common/OleDate.h"
#include "database/Database.h"
#include "CompetitionFixture.h"

#include <algorithm>

namespace orvane::test {

LegFlight::LegFlight(const GeoPoint& start, std::vector<PlannedLeg> legs) : m_legs(std::move(legs))
{
    // Keeps one point more than there are legs: leg k runs from m_points[k] to m_points[k + 1],
    // which `at` relies on.
    m_points.push_back(start);
    for (const PlannedLeg& l : m_legs)
        m_points.push_back(offsetPoint(m_points.back(), l.courseDeg, l.nm * 1852.0));
}

GeoPoint LegFlight::at(double ps, double crossM) const
{
    if (m_legs.empty())
        return m_points.front();
    if (ps < 0) {
        const PlannedLeg& l = m_legs.front();
        return offsetPoint(m_points.front(), l.courseDeg, ps / l.seconds * l.nm * 1852.0, crossM);
    }
    // ps shrinks to the time left in the current leg or turn. With legs of 441 s and 270 s plus a
    // 60 s turn, 731 leaves 290 after the first leg and 20 in the turn: 20/270 of 9 NM, about 0.67
    // NM past the point.
    for (size_t k = 0; k < m_legs.size(); ++k) {
        const PlannedLeg& l = m_legs[k];
        if (ps < l.seconds)
            return offsetPoint(m_points[k], l.courseDeg, ps / l.seconds * l.nm * 1852.0, crossM);
        ps -= l.seconds;
        if (ps < l.turnSeconds) {
            // A procedure turn: on along the leg for half the time, then back.
            const double out = std::min(ps, l.turnSeconds - ps);
            return offsetPoint(m_points[k + 1], l.courseDeg, out / l.seconds * l.nm * 1852.0, crossM);
        }
        ps -= l.turnSeconds;
    }
    // Beyond the last point: on along the last leg's course at its speed.
    const PlannedLeg& l = m_legs.back();
    // Measured from the last leg's start, so the 1.0 below is the whole leg already flown.
    const GeoPoint before = m_points[m_points.size() - 2];
    return offsetPoint(before, l.courseDeg, (1.0 + ps / l.seconds) * l.nm * 1852.0, crossM);
}

std::vector<FlownPoint> LegFlight::fly(int planStart, int firstSecond, int lastSecond, double late,
                                       const std::function<double(int)>& cross,
                                       const std::function<int(int)>& altitude) const
{
    std::vector<FlownPoint> out;
    out.reserve(size_t(std::max(0, lastSecond - firstSecond + 1)));
    for (int t = firstSecond; t <= lastSecond; ++t) {
        // With planStart 1000 and late 5, second 1005 falls on the start point.
        const GeoPoint g = at(t - planStart - late, cross ? cross(t) : 0.0);
        out.push_back({t, g.lat, -g.lonWest, altitude ? altitude(t) : 1500});
    }
    return out;
}

void writeFlown(testsupport::CompetitionFixture& fx, int navTestNr, int compNr, const std::vector<FlownPoint>& points,
                const QDate& date)
{
    const qint64 day = dateTimeToTrackTime(QDateTime(date, QTime(0, 0), Qt::UTC));
    fx.db().transaction([&] {
        Statement insert(fx.db(), QStringLiteral("INSERT INTO Track (NavTestNr, CompNr, Time, Latitude, Longitude, "
                                                 "Altitude) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const FlownPoint& p : points)
            insert.execute({navTestNr, compNr, double(day + p.time), p.lat, p.lonEast, p.altitude});
    });
}

} // namespace orvane::test
