// One flight, one verdict: crews flown as crews fly (rate-one and steep
// turns, wind drift, procedure turns, orbits), checked logged every 1, 2, 5,
// 10 and 15 s at every phase.
// Each point's passage is found once from the whole track and each leg is
// checked on its own rows, so a missed point, a cut corner, a log that ends
// early or a way home back over the start line changes nothing but what
// the crew did.
#include "judging/FlightCheck.h"
#include "support/CrewCompetition.h"
#include "support/CrewFlight.h"
#include "support/EquatorFlight.h"
#include "tracks/TrackReaders.h"

#include <QTime>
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
    QString backtrackNote;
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
    v.backtrackNote = r.sheet[6];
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

// Each crew flown once and checked logged every 1, 2, 5, 10 and 15 s, at
// every phase.
void expectAtEveryRate(const CrewRoute& route, const std::vector<RateCase>& cases)
{
    for (const RateCase& c : cases) {
        const std::vector<CheckTrackRow> flown = flyCrew(route, c.plan);
        ASSERT_GT(flown.size(), 1000u) << c.name;
        for (int every : {1, 2, 5, 10, 15})
            for (int phase = 0; phase < every; ++phase) {
                const Verdict v = check(routeInput(route), everyNth(flown, every, phase));
                const std::string where =
                    std::string(c.name) + ", every " + std::to_string(every) + " s, phase " + std::to_string(phase);
                EXPECT_EQ(v.messages.join(" | "), c.messages.join(" | ")) << where;
                EXPECT_EQ(v.procTurns, c.procTurns) << where;
                EXPECT_EQ(v.backtracks, "0") << where << ": " << v.backtrackNote.toStdString();
            }
    }
}

} // namespace

// The table: each crew is checked logged every 1, 2, 5, 10 and 15 s, and
// every rate gives the verdict the crew earned.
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

namespace {

// The route of the rate-and-phase table: SP, TP1 (leg 090), TP2 (045), TP3
// (000; the leg after it 265, a procedure turn due), TP4 (265), TP5 (180),
// FP (090). Some flights fly home past FP's line to an airfield east of it,
// through an arrival point and the gate of runway 09.
CrewRoute phaseRoute()
{
    return CrewRoute::make(47.0, 8.0, {{90, 10}, {45, 8}, {0, 10}, {265, 12}, {180, 8}, {90, 8}});
}

PlanePoint nmPoint(double east, double north)
{
    return {east * NM, north * NM};
}

// The airfield of the way home past FP, its arrival point (course 090, gate
// 1000 m) and landing gate (runway 09, 1 NM before the airfield), flown 28 m
// left of their centre lines.
const PlanePoint kFieldEast = nmPoint(18, 2);

FlightCheckInput phaseInput(const CrewRoute& route)
{
    FlightCheckInput in = routeInput(route);
    in.options.optLG = true;
    in.competitor.lgLimitSecond = 86399;
    CheckRoutePoint gate;
    gate.wpSortKey = 10;
    gate.name = QStringLiteral("LG");
    gate.latitude = route.latitude(nmPoint(17, 2));
    gate.longitude = -route.longitudeEast(nmPoint(17, 2));
    gate.legTT = 9;
    gate.mapLegDist = 1000;
    in.route.push_back(gate);
    in.settings.arrPoints = true;
    CheckDepArrPoint arrival;
    arrival.sortKey = 31;
    arrival.runway = 9;
    arrival.latitude = route.latitude(nmPoint(14, 2));
    arrival.longitude = -route.longitudeEast(nmPoint(14, 2));
    arrival.mapTT = 90;
    arrival.gate = 1000;
    arrival.altitude = 500;
    in.depArr = {arrival};
    return in;
}

// Home east past FP's line: south, then along the line of the arrival point
// and the landing gate.
void homeEast(CrewPlan& p)
{
    p.landAt = kFieldEast;
    p.homeVia = {{12.5 * NM, 2 * NM + 28}, {16 * NM, 2 * NM + 28}};
}

struct PhaseCase {
    const char* name;
    CrewPlan plan;
    std::vector<int> rates;     // logged every .. s, at every phase of it
    QStringList messages;
    QString procTurns;          // count and note
    QString backtracks;         // count
    QString arrival, landingGate; // "" not compared
    QString noteLeg;            // the leg a backtrack is noted on; "" not compared
};

template <typename Change>
CrewPlan crew(Change change)
{
    CrewPlan p;
    change(p);
    return p;
}

CrewManoeuvre orbit(size_t point, double rate, int side)
{
    CrewManoeuvre m;
    m.point = point;
    m.beforeM = 4 * NM;
    m.degrees = 360;
    m.side = side;
    m.rate = rate;
    return m;
}

} // namespace

// The table of flights on one route, each checked logged every 1, 2, 5, 10
// and 15 s and at every phase of that rate: a continuous procedure turn is
// flown, the short way round is not, an orbit or a turn-back is one
// backtrack, a turn at a point missed is no backtrack, a start from beyond
// the start line is none, and the finish checks after a missed FP see the
// gates the crew flew.
TEST(ObservationsFind, OneVerdictAtEveryRateAndPhase)
{
    const CrewRoute route = phaseRoute();
    ASSERT_TRUE(route.procedureTurnAt(3));
    for (size_t i : {1u, 2u, 4u, 5u})
        ASSERT_FALSE(route.procedureTurnAt(i)) << i;
    const std::vector<int> all = {1, 2, 5, 10, 15};
    const std::vector<PhaseCase> cases = {
        {"continuous procedure turn, 6 deg/s", crew([](CrewPlan& p) { p.turnRate = 6; p.outboundSeconds = 0; }),
         all, {}, "0 ", "0"},
        {"continuous procedure turn, 8 deg/s", crew([](CrewPlan& p) { p.turnRate = 8; p.outboundSeconds = 0; }),
         all, {}, "0 ", "0"},
        {"continuous procedure turn, 10 deg/s", crew([](CrewPlan& p) { p.turnRate = 10; p.outboundSeconds = 0; }),
         all, {}, "0 ", "0"},
        {"the same turn the short way round, 6 deg/s",
         crew([](CrewPlan& p) { p.turnRate = 6; p.noProcedureTurn = {3}; }), all, {}, "1 TP3", "0"},
        {"the same turn the short way round, 10 deg/s",
         crew([](CrewPlan& p) { p.turnRate = 10; p.noProcedureTurn = {3}; }), all, {}, "1 TP3", "0"},
        {"orbit right at 3 deg/s on leg 2", crew([](CrewPlan& p) { p.manoeuvres = {orbit(2, 3, 1)}; }),
         {1, 2, 5, 10}, {}, "0 ", "1"},
        {"orbit left at 8 deg/s on leg 2", crew([](CrewPlan& p) { p.manoeuvres = {orbit(2, 8, -1)}; }),
         {1, 2, 5, 10}, {}, "0 ", "1"},
        {"orbit right at 15 deg/s on leg 5", crew([](CrewPlan& p) { p.manoeuvres = {orbit(5, 15, 1)}; }),
         {1, 2, 5, 10}, {}, "0 ", "1"},
        {"turn-back of 20 s on leg 5", crew([](CrewPlan& p) {
             CrewManoeuvre m = orbit(5, 6, -1);
             m.degrees = 180;
             m.holdSeconds = 20;
             p.manoeuvres = {m};
         }),
         all, {}, "0 ", "1"},
        // A right-hand loop of 290 degrees at 6 deg/s begun 2 km short of
        // TP3's line, two minutes held on its course (farther along leg 3
        // than the loop began), then on to TP4: TP3 not passed, and the loop
        // is the turn there, no backtrack. Begun 300 m past the line it is
        // the procedure turn.
        {"loop 2 km short of TP3", crew([](CrewPlan& p) {
             p.manoeuvres = {{3, 2000, 290, 1, 6, 120, true}};
         }),
         all, {notPassed("TP3, ")}, "0 ", "0"},
        {"loop 300 m past TP3", crew([](CrewPlan& p) {
             p.manoeuvres = {{3, -300, 290, 1, 6, 60, true}};
         }),
         all, {}, "0 ", "0"},
        // From an airfield beyond the start line, a climb-out west,
        // then straight onto leg 1: the start line is never crossed, and
        // the way from the airfield is no backtrack.
        {"from an airfield beyond the start line", crew([](CrewPlan& p) {
             p.airfield = nmPoint(2, -1.2);
             p.takeOffCourse = 270;
             p.climbSeconds = 30;
         }),
         all, {}, "0 ", "0"},
        // Past TP3, back over its line (the turn back to one side or the
        // other), over it once more on leg 3's course and then the crew's
        // own procedure turn: one backtrack, noted on leg 3 at the return.
        {"back over TP3's line, turning right", crew([](CrewPlan& p) {
             p.manoeuvres = {{3, -300, 180, 1, 0, 40, false}};
         }),
         all, {}, "0 ", "1", "", "", "Leg 3"},
        {"back over TP3's line, turning left", crew([](CrewPlan& p) {
             p.manoeuvres = {{3, -300, 180, -1, 0, 40, false}};
         }),
         all, {}, "0 ", "1", "", "", "Leg 3"},
        // Home past FP through the arrival point and the landing
        // gate, with FP passed, or missed by a turn south 1 NM short of it
        // (its line crossed 4 NM south of it on the way home).
        {"FP passed, home through the gates", crew(homeEast), all, {}, "0 ", "0", "Yes", "Yes"},
        {"FP missed by a turn south, home through the gates", crew([](CrewPlan& p) {
             homeEast(p);
             p.manoeuvres = {{6, NM, 100, 1, 0, 150, true}};
         }),
         all, {notPassed("FP, ")}, "0 ", "0", "Yes", "Yes"},
    };
    const FlightCheckInput in = phaseInput(route);
    // A note's leg and time: "Leg 3" and the second of the day.
    const auto noteOf = [](const QString& note) {
        const QTime t = QTime::fromString(note.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0),
                                          QStringLiteral("hh:mm:ss"));
        return std::pair{note.section(QLatin1Char(','), 0, 0), t.isValid() ? t.msecsSinceStartOfDay() / 1000 : -1};
    };
    for (const PhaseCase& c : cases) {
        const std::vector<CheckTrackRow> flown = flyCrew(route, c.plan);
        ASSERT_GT(flown.size(), 1000u) << c.name;
        // The backtrack is noted on the same leg at every rate, at the time
        // a logger recording every second gives, give or take the rate.
        const auto [leg, second] = noteOf(check(in, flown).backtrackNote);
        if (!c.noteLeg.isEmpty())
            EXPECT_EQ(leg, c.noteLeg) << c.name;
        for (int every : c.rates)
            for (int phase = 0; phase < every; ++phase) {
                const Verdict v = check(in, everyNth(flown, every, phase));
                const auto where = [&] {
                    return std::string(c.name) + ", every " + std::to_string(every) + " s, phase "
                        + std::to_string(phase);
                };
                EXPECT_EQ(v.messages.join(" | "), c.messages.join(" | ")) << where();
                EXPECT_EQ(v.procTurns, c.procTurns) << where();
                EXPECT_EQ(v.backtracks, c.backtracks) << where();
                if (c.backtracks == QLatin1String("1")) {
                    const auto [legAt, secondAt] = noteOf(v.backtrackNote);
                    EXPECT_EQ(legAt, leg) << where();
                    EXPECT_LE(std::abs(secondAt - second), every) << where() << " " << v.backtrackNote.toStdString();
                }
                if (!c.arrival.isEmpty()) {
                    EXPECT_EQ(v.arrival, c.arrival) << where();
                    EXPECT_EQ(v.landingGate, c.landingGate) << where();
                }
            }
    }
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

// ... and the backtracks counted, with their notes.
struct CrewVerdict {
    RouteVerdict route;
    int backtracks = 0;
    QString notes;
};

void PrintTo(const RouteVerdict& v, std::ostream* os)
{
    *os << "not passed \"" << v.notPassed.toStdString() << "\" out of \"" << v.outOf.toStdString()
        << "\" procedure turns \"" << v.procTurns.toStdString() << "\"";
}

CrewVerdict crewVerdict(const FlightCheckInput& base, const std::vector<CheckTrackRow>& track)
{
    FlightCheckInput in = base;
    in.track = track;
    const FlightCheckResult r = ObservationsFind(in);
    CrewVerdict v;
    for (const Diagnostic& d : r.messages) {
        if (d.title == QLatin1String("Other Observations"))
            v.route.notPassed = d.text.section(QStringLiteral("  Not passed"), 0, 0);
        else if (d.title == QLatin1String("Competitor out off TP"))
            v.route.outOf = d.text.section(QStringLiteral(" is out of, "), 1).section(QStringLiteral("\r\n"), 0, 0);
    }
    v.route.procTurns = r.sheet[2];
    v.backtracks = r.sheet[5].toInt();
    v.notes = QString(r.sheet[6]).replace(QStringLiteral("\r\n"), QStringLiteral("; "));
    return v;
}

} // namespace

// 60 crews of a championship, read from their loggers' GPX files and thinned
// to a point every 2, 5, 10 and 15 s, each at every phase: the points not
// passed, the points "out of", the missed procedure turns and the backtracks
// are those of the log recording every second, the lost crews' own, and
// every orbit or turn-back (20 s and more flying back) is one backtrack.
TEST(ObservationsFind, CompetitionOfRealSizeThinned)
{
    const CrewCompetition c = crewCompetition();
    FlightCheckInput base = baseCheckInput();
    base.route = c.route.checkRoute();

    std::vector<std::vector<CheckTrackRow>> tracks;
    for (const Crew& crew : c.crews)
        tracks.push_back(importedTrack(crew));

    struct Log {
        int every, phase;
    };
    std::vector<Log> logs = {{1, 0}};
    for (int every : {2, 5, 10, 15})
        for (int phase = 0; phase < every; ++phase)
            logs.push_back({every, phase});
    std::vector<std::vector<CrewVerdict>> byLog;
    for (const Log& l : logs) {
        byLog.emplace_back();
        for (const auto& t : tracks)
            byLog.back().push_back(crewVerdict(base, everyNth(t, l.every, l.phase)));
    }
    const std::vector<CrewVerdict>& atOne = byLog.front();

    std::cout << "every | phase | crews with points not passed | with \"out of\" | with missed procedure turns"
                 " | backtracks | crews whose verdict differs from 1 s\n";
    for (size_t k = 0; k < logs.size(); ++k) {
        int notPassed = 0, outOf = 0, procTurns = 0, backtracks = 0, differ = 0;
        for (size_t j = 0; j < c.crews.size(); ++j) {
            const CrewVerdict& v = byLog[k][j];
            notPassed += !v.route.notPassed.isEmpty();
            outOf += !v.route.outOf.isEmpty();
            procTurns += !v.route.procTurns.isEmpty();
            backtracks += v.backtracks;
            differ += !(v.route == atOne[j].route) || v.backtracks != atOne[j].backtracks;
        }
        std::cout << logs[k].every << " s | " << logs[k].phase << " | " << notPassed << " | " << outOf << " | "
                  << procTurns << " | " << backtracks << " | " << differ << "\n";
    }
    for (size_t j = 0; j < c.crews.size(); ++j) {
        const Crew& crew = c.crews[j];
        const CrewVerdict& v = atOne[j];
        for (size_t k = 1; k < logs.size(); ++k) {
            const std::string where = crew.name.toStdString() + " every " + std::to_string(logs[k].every)
                + " s, phase " + std::to_string(logs[k].phase);
            EXPECT_EQ(byLog[k][j].route, v.route) << where;
            EXPECT_EQ(byLog[k][j].backtracks, v.backtracks) << where << ": " << byLog[k][j].notes.toStdString()
                                                            << " / at 1 s: " << v.notes.toStdString();
        }
        if (!crew.lost.isEmpty() || !crew.manoeuvre.isEmpty() || !(v.route == RouteVerdict{}) || v.backtracks)
            std::cout << crew.name.toStdString() << " (" << crew.lost.toStdString() << crew.manoeuvre.toStdString()
                      << "): not passed \"" << v.route.notPassed.toStdString() << "\" out of \""
                      << v.route.outOf.toStdString() << "\" procedure turns \"" << v.route.procTurns.toStdString()
                      << "\" backtracks " << v.backtracks << " " << v.notes.toStdString() << "\n";
    }

    const auto verdictOf = [&](int number) { return atOne[size_t(number - 1)].route; };
    EXPECT_EQ(verdictOf(7), (RouteVerdict{"TP3,", "", ""}));
    EXPECT_EQ(verdictOf(13), (RouteVerdict{"TP3,", "", ""}));
    EXPECT_EQ(verdictOf(29), (RouteVerdict{"", "", "TP4"}));
    EXPECT_EQ(verdictOf(34), (RouteVerdict{"", "", ""}));
    EXPECT_EQ(verdictOf(41), (RouteVerdict{"", "TP5, TP6", ""}));
    EXPECT_EQ(verdictOf(48), (RouteVerdict{"TP6,", "", ""}));
    EXPECT_EQ(verdictOf(55), (RouteVerdict{"TP3,", "", ""}));
    EXPECT_EQ(verdictOf(60), (RouteVerdict{"FP,", "", ""}));
    for (const Crew& crew : c.crews) {
        if (crew.lost.isEmpty())
            EXPECT_EQ(verdictOf(crew.number), RouteVerdict{}) << crew.name.toStdString();
        // The log recording every second counts each orbit and turn-back
        // once, and nothing where the crew flew none.
        EXPECT_EQ(atOne[size_t(crew.number - 1)].backtracks, crew.backtracks) << crew.name.toStdString();
    }
}
