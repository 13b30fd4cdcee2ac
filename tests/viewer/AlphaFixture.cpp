/*
 * Fills the test database with one small competition and computes a matching flight. writeAlpha
 * lays out the route from the scenario's own leg table, so waypoints, leg values and checkpoint
 * agree with the points the track passes, and it reconnects last, once the rows are in place.
 * alphaTrack flies the default scenario only; a scenario with another start point needs a track
 * from its own flight().
 */
#include "AlphaFixture.h"

#include <QTime>

namespace orvane::test {

void writeAlpha(testsupport::CompetitionFixture& fx, const std::vector<FlownPoint>& track, const AlphaScenario& a)
{
    fx.addCompetition(QStringLiteral("Test Cup"), 9);
    fx.addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("Alm"), QStringLiteral("SWE"), QStringLiteral("SE-AAA"), 90);
    fx.addCompetitor(2, QStringLiteral("Bo"), QStringLiteral("Berg"), QStringLiteral("SWE"), QStringLiteral("SE-BBB"), 100);
    fx.addRouteRow(1, a.routeName, 250000,
                   {{QStringLiteral("OptLegDist"), false}, {QStringLiteral("OptSG"), false},
                    {QStringLiteral("OptLG"), false}, {QStringLiteral("OptAlt"), true},
                    {QStringLiteral("OptWpOnly"), false}, {QStringLiteral("OptMaxAlt"), false},
                    {QStringLiteral("RouteDist"), 36.0}});
    const LegFlight f = a.flight();
    const QStringList names{QStringLiteral("SP"), QStringLiteral("TP1"), QStringLiteral("TP2"), QStringLiteral("FP")};
    const int keys[] = {1, 2, 3, 9};
    for (int i = 0; i < 4; ++i) {
        QVariantMap more{{QStringLiteral("Altitude"), 500}, {QStringLiteral("MaxAlt"), 0}};
        if (i > 0) {
            // Leg i - 1 leads to point i, so the start point gets no leg values. On the 1:250000
            // map 12 NM become 88.896 mm.
            const PlannedLeg& l = a.legs[size_t(i) - 1];
            more.insert(QStringLiteral("LegDist"), l.nm);
            more.insert(QStringLiteral("LegTT"), l.courseDeg);
            more.insert(QStringLiteral("MapLegDist"), l.nm * 1852000.0 / 250000.0);
            more.insert(QStringLiteral("MapTT"), l.courseDeg);
        }
        fx.addWaypoint(1, keys[i], names[i], f.points()[size_t(i)].lat, f.points()[size_t(i)].lonWest, more);
    }
    const GeoPoint sc = offsetPoint(f.points()[1], 180, 4.5 * 1852.0);
    fx.addSecretCp(1, 2, 1, sc.lat, sc.lonWest, 4.5, 4.5 * 1852000.0 / 250000.0);
    fx.addNavTest(1, 1, a.date, QTime(10, 0));
    fx.addStartListEntry(1, 1, 1, QTime(10, 20), QTime(10, 48), 360, 20);
    // 10:58:01 is the planned finish: 10:35:00 plus 441, 270, 60 and 610 seconds.
    fx.addStartListEntry(1, 2, 2, QTime(10, 30), QTime(10, 58, 1), 360, 20);
    if (!track.empty())
        writeFlown(fx, 1, 2, track, a.date);
    fx.reconnect();
}

std::vector<FlownPoint> alphaTrack(double late, const std::function<double(int)>& cross,
                                   const std::function<int(int)>& altitude)
{
    const AlphaScenario a;
    return a.flight().fly(a.spSecond, 10 * 3600 + 29 * 60, 11 * 3600 + 5 * 60, late, cross, altitude);
}

} // namespace orvane::test
