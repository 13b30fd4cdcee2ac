#pragma once
// Route Alpha (or the name a scenario gives it) of the viewer's acceptance
// scenario: SP, TP1 12 NM at 090, TP2 9 NM at 180, FP 15 NM at 300,
// checkpoint SC2/1 4.5 NM along leg 2; test 1 on it; competitor 2 "Bo
// Berg" (TAS 100) taking off at 10:30:00 with wind 360/20 and a track that
// flies the plan (SP 10:35:00) `late` seconds late; competitor 1 "Anna Alm"
// without a track.
#include "support/CompetitionFixture.h"
#include "support/LegFlight.h"

#include <QDate>

namespace orvane::test {

struct AlphaScenario {
    QString routeName = QStringLiteral("Alpha");
    GeoPoint sp{57.7, -12.0};
    std::vector<PlannedLeg> legs{{90, 12, 441, 0}, {180, 9, 270, 60}, {300, 15, 610, 0}};
    int spSecond = 10 * 3600 + 35 * 60;
    QDate date = QDate(2024, 6, 1);
    LegFlight flight() const { return LegFlight(sp, legs); }
};

// Writes the competition; the track of competitor 2 when track is not empty.
void writeAlpha(testsupport::CompetitionFixture& fx, const std::vector<FlownPoint>& track,
                const AlphaScenario& a = AlphaScenario());
// The track flown `late` seconds late from 10:29:00 to 11:05:00.
std::vector<FlownPoint> alphaTrack(double late, const std::function<double(int)>& cross = {},
                                   const std::function<int(int)>& altitude = {});

} // namespace orvane::test
