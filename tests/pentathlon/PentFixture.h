#pragma once
// The small pentathlon competition the pentathlon tests share.
#include "support/CompetitionFixture.h"
#include "support/EquatorFlight.h"

#include "navigation/NavDiagnostic.h"
#include "pentathlon/rptPentResults.h"

#include <tuple>
#include <utility>
#include <vector>

// What a list tells its window, kept: the boxes, the progress steps and the
// hourglass switched on (true) and off (false).
struct PentRecorder {
    orvane::Diagnostics boxes;
    std::vector<std::pair<int, int>> steps;
    std::vector<bool> waits;
    orvane::PentListHooks hooks()
    {
        return {[this](const orvane::Diagnostic& d) { boxes.push_back(d); },
                [this](int v, int m) { steps.emplace_back(v, m); }, [this](bool w) { waits.push_back(w); }};
    }
};

// Route 1 "Equator": SP at 0 N 0 E, TP1 10 NM east, FP 20 NM east (legs of
// 10 NM at 090), map 1:200 000, distances calculated; navigation test 1 on it,
// 2023-06-10, first take-off 10:00, no time to the start point.
inline void addEquatorTest(orvane::testsupport::CompetitionFixture& fx, const QVariantMap& navTest = {})
{
    fx.addRouteRow(1, QStringLiteral("Equator"), 200000, {{QStringLiteral("OptLegDist"), false}});
    fx.addWaypoint(1, 1, QStringLiteral("SP"), 0, 0);
    fx.addWaypoint(1, 2, QStringLiteral("TP1"), 0, -orvane::test::metresToDeg(18520),
                   {{QStringLiteral("LegDist"), 10}, {QStringLiteral("LegTT"), 90}});
    fx.addWaypoint(1, 9, QStringLiteral("FP"), 0, -orvane::test::metresToDeg(37040),
                   {{QStringLiteral("LegDist"), 10}, {QStringLiteral("LegTT"), 90}});
    QVariantMap more = navTest;
    more.insert(QStringLiteral("TimeToRoute"), 0);
    fx.addNavTest(1, 1, QDate(2023, 6, 10), QTime(10, 0), more);
}

// Competitors 7 (a woman), 123 and 1234 on the start list of test 1, on
// a route of three timed points without tracks (timing 300: 995
// navigation points), every observation answered, four clean landings
// (1050 points).
inline void buildPentathlon(orvane::testsupport::CompetitionFixture& fx, int pentTestNr)
{
    fx.addCompetition(QStringLiteral("Pent Cup"), 9,
                       {{QStringLiteral("Pent"), true}, {QStringLiteral("PentTestNr"), pentTestNr}});
    addEquatorTest(fx);
    int start = 1;
    for (const auto& [nr, surname, female] :
         {std::tuple{7, "Alm", true}, std::tuple{123, "Berg", false}, std::tuple{1234, "Carlsson", false}}) {
        fx.addCompetitor(nr, QStringLiteral("X"), QString::fromLatin1(surname), QStringLiteral("SWE"), QString(), 120,
                          {{QStringLiteral("Pent"), true}, {QStringLiteral("Female"), female}});
        fx.addStartListEntry(1, nr, start++, QTime(10, 0));
        fx.insertRow(QStringLiteral("Observations"), {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), nr},
                                                       {QStringLiteral("Target"), QStringLiteral("w")},
                                                       {QStringLiteral("TargetNr"), 1},
                                                       {QStringLiteral("Observation"), QStringLiteral("c")}});
        fx.insertRow(QStringLiteral("NavTestOther"), {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), nr},
                                                       {QStringLiteral("ObsIndex"), 0}, {QStringLiteral("Nos"), 1}});
        for (int l = 1; l <= 4; ++l) {
            QVariantMap row{{QStringLiteral("CompNr"), nr}, {QStringLiteral("Landing"), l}, {QStringLiteral("Box"), 2},
                            {QStringLiteral("LandingDist"), 0}};
            for (const char* flag : {"NoseWheel", "TailWheel", "MainWheel", "DownWind", "Fuselage", "Flaps", "BreaksOn",
                                  "OnlyNoseWheel", "OutsideStrip", "SideOfStrip", "PowerInsideStrip", "PowerInAir",
                                  "FlapsOut", "Obstacle"})
                row.insert(QLatin1String(flag), 0);
            fx.insertRow(QStringLiteral("Landing"), row);
        }
    }
    fx.insertRow(QStringLiteral("Pentathlon"), {{QStringLiteral("CompNr"), 7}, {QStringLiteral("SimTid"), QStringLiteral("1:23,45")}});
    fx.insertRow(QStringLiteral("Pentathlon"), {{QStringLiteral("CompNr"), 123}, {QStringLiteral("SimTid"), QStringLiteral("1:23,45")},
                                                 {QStringLiteral("PunktStart"), QStringLiteral("10:02:00")},
                                                 {QStringLiteral("PunktMal"), QStringLiteral("10:43:07,35")},
                                                 {QStringLiteral("PunktTid"), QStringLiteral("__:__,__")},
                                                 {QStringLiteral("PunktFel"), 1}});
    fx.reconnect();
}

