// One flight, one verdict: crews flown as crews fly (rate-one and steep
// turns, wind drift, procedure turns), checked logged every 1, 5 and 10 s.
// Each point's passage is found once from the whole track and each leg is
// checked on its own rows, so a missed point, a cut corner, a log that ends
// early or a way home back over the start line changes nothing but what
// the crew did.
#include "judging/FlightCheck.h"
#include "support/CrewCompetition.h"
#include "support/CrewFlight.h"
#include "support/EquatorFlight.h"
#include "tracks/TrackReaders.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>

using namespace orvane;
using namespace orvane::test;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

constexpr double NM = 1852.0;

// SP, TP1..TP6, FP. Procedure turns are due at TP3 (100 to 200), TP4 (200
// to 080) and TP6 (160 to 270); TP2 to TP4 lie on a loop north of the way
// from TP1 to TP5.
CrewRoute loopRoute()
{
    return CrewRoute::make(47.0, 8.0, {{90, 12}, {10, 10}, {100, 10}, {200, 10}, {80, 12}, {160, 10}, {270, 20}});
}

struct Verdict {
    QStringList messages;   // titles and texts
    QString procTurns;      // count and note
    QString backtracks;     // count
    QString arrival, landingGate;

};

FlightCheckInput routeInput(const CrewRoute& route)
{
    FlightCheckInput in = baseCheckInput();
    in.route = route.checkRoute();
    return in;
}

Verdict check(FlightCheckInput in, const std::vector<CheckTrackRow>& track)
{
    in.track = track;
    const FlightCheckResult r = ObservationsFind(in);
    EXPECT_FALSE(r.failed);
    Verdict v;
    for (const Diagnostic& d : r.messages)
        v.messages << d.title + QStringLiteral(": ") + d.text;
    v.procTurns = r.sheet[1] + QStringLiteral(" ") + r.sheet[2];
    v.backtracks = r.sheet[5];
    v.arrival = r.sheet[7];
    v.landingGate = r.sheet[8];
    return v;
}

QString notPassed(const QString& names)
{
    return QStringLiteral("Other Observations: ") + names
        + QStringLiteral(" Not passed, check View Flight for\r\nBerg Anna");
}

// A crew of a table and the verdict he earned: his messages, and the
// procedure-turn count and note; never a backtrack.
struct RateCase {
    const char* name;
    CrewPlan plan;
    QStringList messages;
    QString procTurns;
};

template <typename Change>
CrewPlan plan(double turnRate, Change change)
{
    CrewPlan p;
    p.turnRate = turnRate;
    change(p);
    return p;
}

// Each crew flown once and checked logged every 1, 5 and 10 s.
void expectAtEveryRate(const CrewRoute& route, const std::vector<RateCase>& cases)
{
    for (const RateCase& c : cases) {
        const std::vector<CheckTrackRow> flown = flyCrew(route, c.plan);
        ASSERT_GT(flown.size(), 1000u) << c.name;
        for (int every : {1, 5, 10}) {
            const Verdict v = check(routeInput(route), everyNth(flown, every));
            EXPECT_EQ(v.messages, c.messages) << c.name << ", every " << every << " s";
            EXPECT_EQ(v.procTurns, c.procTurns) << c.name << ", every " << every << " s";
            EXPECT_EQ(v.backtracks, "0") << c.name << ", every " << every << " s";
        }
    }
}

} // namespace

// The table: each crew is checked logged every 1, 5 and 10 s, and every
// rate gives the verdict the crew earned.
TEST(ObservationsFind, SameVerdictAtEveryLoggingRate)
{
    const auto none = [](CrewPlan&) {};
    expectAtEveryRate(loopRoute(), {
        {"clean, rate-one turns", plan(3, none), {}, "0 "},
        {"clean, steep turns", plan(8, none), {}, "0 "},
        {"clean, steepest turns, 200 m left of every point",
         plan(10, [](CrewPlan& p) { p.offsetM = -200; }), {}, "0 "},
        {"clean, rate one, tail wind 25 kt",
         plan(3, [](CrewPlan& p) { p.windFromDeg = 270; p.windKt = 25; }), {}, "0 "},
        {"no procedure turn at TP4", plan(3, [](CrewPlan& p) { p.noProcedureTurn = {4}; }), {}, "1 TP4"},
        {"no procedure turn at TP3, steep", plan(8, [](CrewPlan& p) { p.noProcedureTurn = {3}; }), {},
         "1 TP3"},
        {"procedure turns with a short outbound", plan(6, [](CrewPlan& p) { p.outboundSeconds = 5; }), {},
         "0 "},
    });
}

// Crews who left the route: the points they missed are named once, the
// points they flew are found, and nothing of a missed leg is measured along
// another leg, at every logging rate.
TEST(ObservationsFind, LostCrewsAtEveryLoggingRate)
{
    expectAtEveryRate(loopRoute(), {
        // The finish leg's line lies behind a crew heading home from TP2:
        // no later point is passed, and the way home is no backtrack.
        {"misses TP3 and flies home", plan(3, [](CrewPlan& p) { p.homeAfter = 2; }),
         {notPassed("TP3, TP4, TP5, TP6, FP, ")}, "0 "},
        // The log ends on the leg to TP4 after TP3 was missed: every point
        // from TP3 is not passed, none is "out of".
        {"misses TP3, log ends on the leg to TP4", plan(3, [](CrewPlan& p) {
             p.missed = {3};
             p.logSeconds = 1250;
         }),
         {notPassed("TP3, TP4, TP5, TP6, FP, ")}, "0 "},
        // Cuts from 6 NM before TP3 straight to TP4: TP3 alone is not
        // passed, TP4 to FP are found, and leg 4 has no backtrack.
        {"cuts 6 NM before TP3", plan(3, [](CrewPlan& p) { p.cutBefore[3] = 6 * NM; }), {notPassed("TP3, ")},
         "0 "},
        // The turn onto leg 4 flown 600 m short of TP3's line (a steep turn
        // that never reaches it) is the turn, not a backtrack.
        {"turns 600 m short of TP3", plan(10, [](CrewPlan& p) { p.cutBefore[3] = 600; }), {notPassed("TP3, ")},
         "0 "},
        // TP1 and TP5 passed 2 NM abeam with TP2 to TP4 missed between
        // them: not two in a row, and TP6 and FP are still checked.
        {"out of TP1 and TP5, TP2 to TP4 missed", plan(3, [](CrewPlan& p) {
             p.passAbeam[1] = 2 * NM;
             p.missed = {2, 3, 4};
             p.passAbeam[5] = 2 * NM;
         }),
         {notPassed("TP2, TP3, TP4, ")}, "0 "},
        // Two points in a row 2 NM abeam.
        {"out of TP5 and TP6", plan(3, [](CrewPlan& p) {
             p.passAbeam[5] = 2 * NM;
             p.passAbeam[6] = 2 * NM;
         }),
         {QStringLiteral("Competitor out off TP: Berg Anna is out of, TP5, TP6\r\nCheck the flight in View flights")},
         "0 "},
        // The start line crossed 1.5 NM off, and the way home crosses it
        // again: the start stays the first crossing, every gate is checked.
        {"start 1.5 NM off, home over the start line", plan(3, [](CrewPlan& p) { p.passAbeam[0] = 1.5 * NM; }),
         {}, "0 "},
    });
}

// A missed finish point still has the arrival, landing-gate and departure
// checks run: gates not flown read "No" whether FP was passed or not.
TEST(ObservationsFind, FinishChecksWhateverThePoints)
{
    const CrewRoute route = loopRoute();
    FlightCheckInput in = routeInput(route);
    in.options.optLG = true;
    CheckRoutePoint gate = equatorPoint(10, "LG", 0, 0, 9, 300);
    gate.latitude = route.originLat + 0.8; // far north: never flown
    gate.longitude = -route.originLonEast;
    gate.mapLegDist = 1000;
    in.route.push_back(gate);
    in.settings.arrPoints = true;
    in.settings.depPoints = true;
    CheckDepArrPoint arrival;
    arrival.sortKey = 31;
    arrival.runway = 9;
    arrival.latitude = route.originLat + 0.8;
    arrival.longitude = -route.originLonEast;
    arrival.mapTT = 90;
    arrival.gate = 2000;
    CheckDepArrPoint departure = arrival;
    departure.sortKey = 1;
    in.depArr = {arrival, departure};

    for (const bool fpMissed : {false, true}) {
        CrewPlan p;
        if (fpMissed)
            p.homeAfter = 6;
        const Verdict v = check(in, flyCrew(route, p));
        EXPECT_EQ(v.messages, fpMissed ? QStringList{notPassed("FP, ")} : QStringList{}) << fpMissed;
        EXPECT_EQ(v.arrival, "No") << fpMissed;
        EXPECT_EQ(v.landingGate, "No") << fpMissed;
    }
}

namespace {

// The rows the GPX reader stores, in memory.
class RowsSink : public TrackRowSink {
public:
    Result store(const TrackPoint& p) override
    {
        CheckTrackRow r;
        r.time = double(p.time);
        r.latitude = p.latitude;
        r.longitude = p.longitude;
        r.altitude = p.altitude == 0 ? NoAltitude : p.altitude;
        rows.push_back(r);
        return Stored;
    }
    Error failure() const override { return Error(0); }
    std::vector<CheckTrackRow> rows;
};

// A crew's track as the program holds it after reading his logger's file.
std::vector<CheckTrackRow> importedTrack(const Crew& crew)
{
    ImportContext ctx;
    ctx.filePath = crew.name + QStringLiteral(".gpx");
    ctx.flightDate = QDate(2023, 6, 10);
    ctx.testDate = ctx.flightDate;
    const CrewWindow w = crewWindow(crew);
    ctx.takeOffText = w.takeOffText;
    ctx.finishText = w.finishText;
    ctx.beforeMinutes = 10;
    ctx.afterMinutes = 60;
    ctx.utcLocalDiff = 0;
    RowsSink sink;
    const ImportOutcome o = Imp_GPX_Trk(crewGpx(crew.track, crew.name), ctx, sink);
    EXPECT_FALSE(o.failed) << crew.name.toStdString();
    EXPECT_EQ(sink.rows.size(), crew.track.size()) << crew.name.toStdString();
    return sink.rows;
}

// What the judge is told about a crew's route: the points not passed, the
// points "out of" and the missed procedure turns.
struct RouteVerdict {
    QString notPassed, outOf, procTurns;
    bool operator==(const RouteVerdict&) const = default;
};

void PrintTo(const RouteVerdict& v, std::ostream* os)
{
    *os << "not passed \"" << v.notPassed.toStdString() << "\" out of \"" << v.outOf.toStdString()
        << "\" procedure turns \"" << v.procTurns.toStdString() << "\"";
}

RouteVerdict routeVerdict(const FlightCheckInput& base, const std::vector<CheckTrackRow>& track)
{
    FlightCheckInput in = base;
    in.track = track;
    const FlightCheckResult r = ObservationsFind(in);
    RouteVerdict v;
    for (const Diagnostic& d : r.messages) {
        if (d.title == QLatin1String("Other Observations"))
            v.notPassed = d.text.section(QStringLiteral("  Not passed"), 0, 0);
        else if (d.title == QLatin1String("Competitor out off TP"))
            v.outOf = d.text.section(QStringLiteral(" is out of, "), 1).section(QStringLiteral("\r\n"), 0, 0);
    }
    v.procTurns = r.sheet[2];
    return v;
}

} // namespace

// 60 crews of a championship, read from their loggers' GPX files and thinned
// to a point every 5 and 10 s: the points not passed, the points "out of"
// and the missed procedure turns are the same at every rate, and they are
// the lost crews' own.
TEST(ObservationsFind, CompetitionOfRealSizeThinned)
{
    const CrewCompetition c = crewCompetition();
    FlightCheckInput base = baseCheckInput();
    base.route = c.route.checkRoute();

    std::vector<std::vector<CheckTrackRow>> tracks;
    for (const Crew& crew : c.crews)
        tracks.push_back(importedTrack(crew));

    std::map<int, std::vector<RouteVerdict>> byRate;
    for (int every : {1, 5, 10})
        for (const auto& t : tracks)
            byRate[every].push_back(routeVerdict(base, everyNth(t, every)));

    std::cout << "every | crews with points not passed | with \"out of\" | with missed procedure turns\n";
    for (const auto& [every, verdicts] : byRate) {
        int notPassed = 0, outOf = 0, procTurns = 0;
        for (const RouteVerdict& v : verdicts) {
            notPassed += !v.notPassed.isEmpty();
            outOf += !v.outOf.isEmpty();
            procTurns += !v.procTurns.isEmpty();
        }
        std::cout << every << " s | " << notPassed << " | " << outOf << " | " << procTurns << "\n";
    }
    for (size_t k = 0; k < c.crews.size(); ++k) {
        const Crew& crew = c.crews[k];
        const RouteVerdict& v = byRate[1][k];
        EXPECT_EQ(byRate[5][k], v) << crew.name.toStdString() << " every 5 s";
        EXPECT_EQ(byRate[10][k], v) << crew.name.toStdString() << " every 10 s";
        if (!crew.lost.isEmpty() || !v.notPassed.isEmpty() || !v.outOf.isEmpty() || !v.procTurns.isEmpty())
            std::cout << crew.name.toStdString() << " (" << crew.lost.toStdString() << "): not passed \""
                      << v.notPassed.toStdString() << "\" out of \"" << v.outOf.toStdString()
                      << "\" procedure turns \"" << v.procTurns.toStdString() << "\"\n";
    }

    const auto verdictOf = [&](int number) { return byRate[1][size_t(number - 1)]; };
    EXPECT_EQ(verdictOf(7), (RouteVerdict{"TP3,", "", ""}));
    EXPECT_EQ(verdictOf(13), (RouteVerdict{"TP3,", "", ""}));
    EXPECT_EQ(verdictOf(29), (RouteVerdict{"", "", "TP4"}));
    EXPECT_EQ(verdictOf(34), (RouteVerdict{"", "", ""}));
    EXPECT_EQ(verdictOf(41), (RouteVerdict{"", "TP5, TP6", ""}));
    EXPECT_EQ(verdictOf(48), (RouteVerdict{"TP6,", "", ""}));
    EXPECT_EQ(verdictOf(55), (RouteVerdict{"TP3,", "", ""}));
    EXPECT_EQ(verdictOf(60), (RouteVerdict{"FP,", "", ""}));
    for (const Crew& crew : c.crews) {
        if (crew.lost.isEmpty()) {
            EXPECT_EQ(verdictOf(crew.number), RouteVerdict{}) << crew.name.toStdString();
        }
    }
}
