/*
 * Builds a repeatable competition: one fixed route, secret checkpoints on some of its legs, and
 * crews flown over it by flyCrew. Each crew's plan is first filled from a seeded generator, then
 * two tables keyed by crew number overlay an error or a manoeuvre, and only then is the track
 * flown. The draws share one generator, so adding, removing or moving one changes the values drawn
 * after it.
 */
#include "CrewCompetition.h"

#include <QTime>

#include <cmath>
#include <random>

namespace orvane::test {

namespace {

constexpr double NM = 1852.0;

// Uniform in [a, b) from the generator's raw output (the same on every
// library, unlike the standard distributions).
double uniform(std::mt19937& g, double a, double b)
{
    // The divisor is 2 to the power 32, one more than the generator's largest output, so the
    // fraction stays below 1. A raw 2147483648 gives 0.5, and with a range of 75 to 100 the result
    // is 87.5.
    return a + (b - a) * (double(g()) / 4294967296.0);
}

// The crews who leave the route, and what they do.
struct LostCrew {
    int number;
    const char* what;
    void (*change)(CrewPlan&);
};

// Each change edits a plan whose random values are already drawn, so it leaves the other crews as
// they were. The lambdas must capture nothing, or they would not convert to the plain function
// pointer in LostCrew.
const std::vector<LostCrew>& lostCrews()
{
    static const std::vector<LostCrew> crews = {
        {7, "misses TP3", [](CrewPlan& p) { p.missed = {3}; }},
        {13, "cuts 6 NM before TP3 to TP4", [](CrewPlan& p) { p.cutBefore[3] = 6 * NM; }},
        {21, "logger stops after 70 minutes", [](CrewPlan& p) { p.logSeconds = 70 * 60; }},
        {29, "no procedure turn at TP4", [](CrewPlan& p) { p.noProcedureTurn = {4}; }},
        {34, "TP5 2 NM abeam", [](CrewPlan& p) { p.passAbeam[5] = 2 * NM; }},
        {41, "TP5 and TP6 2 NM abeam",
         [](CrewPlan& p) {
             p.passAbeam[5] = 2 * NM;
             p.passAbeam[6] = -2 * NM;
         }},
        {48, "misses TP6", [](CrewPlan& p) { p.missed = {6}; }},
        {55, "turns 1500 m short of TP3", [](CrewPlan& p) { p.cutBefore[3] = 1500; }},
        {60, "home after TP7", [](CrewPlan& p) { p.homeAfter = 7; }},
    };
    return crews;
}

// The crews who orbit or turn back on a leg, and how.
struct ManoeuvringCrew {
    int number;
    const char* what;
    int backtracks;
    std::vector<CrewManoeuvre> manoeuvres;
};

CrewManoeuvre onLeg(size_t point, double beforeNM, double degrees, int side, double rate, int holdSeconds = 0)
{
    CrewManoeuvre m;
    m.point = point;
    m.beforeM = beforeNM * NM;
    m.degrees = degrees;
    m.side = side;
    m.rate = rate;
    m.holdSeconds = holdSeconds;
    return m;
}

// No number here is also in lostCrews, so a crew has either an error or a manoeuvre. flyCrew takes
// one manoeuvre per point, which is why crew 45's two orbits are a single turn of 720 degrees
// counted as two backtracks.
const std::vector<ManoeuvringCrew>& manoeuvringCrews()
{
    static const std::vector<ManoeuvringCrew> crews = {
        {3, "orbit right at 8 deg/s on leg 2", 1, {onLeg(2, 5, 360, 1, 8)}},
        {11, "turn-back left, 20 s back, on leg 5", 1, {onLeg(5, 6, 180, -1, 6, 20)}},
        {18, "orbit left at 3 deg/s on leg 7", 1, {onLeg(7, 8, 360, -1, 3)}},
        {26, "orbit right at 10 deg/s on leg 1", 1, {onLeg(1, 6, 360, 1, 10)}},
        {37, "turn-back right, 30 s back, on leg 8", 1, {onLeg(8, 5, 180, 1, 5, 30)}},
        {45, "two orbits left at 6 deg/s on leg 6", 2, {onLeg(6, 6, 720, -1, 6)}},
        {52, "orbit right at 5 deg/s on leg 4", 1, {onLeg(4, 6, 360, 1, 5)}},
    };
    return crews;
}

} // namespace

CrewCompetition crewCompetition(int crewCount)
{
    CrewCompetition c;
    // Eight legs, 126 NM; procedure turns at TP3 (110 to 215), TP4 (215 to
    // 100) and TP6 (170 to 280).
    c.route = CrewRoute::make(47.5, 8.5,
                              {{80, 16}, {10, 14}, {110, 18}, {215, 14}, {100, 16}, {170, 16}, {280, 20}, {320, 12}});
    // Two secret checkpoints on each of legs 2, 5 and 7.
    for (size_t leg : {2u, 5u, 7u})
        for (double share : {0.35, 0.7}) {
            // Leg n runs from points[n - 1] to points[n], so the checkpoints of leg 2 lie between
            // TP1 and TP2.
            const PlanePoint& a = c.route.points[leg - 1];
            const PlanePoint& b = c.route.points[leg];
            c.checkpoints.push_back({a.east + (b.east - a.east) * share, a.north + (b.north - a.north) * share});
        }

    // Crews are drawn in number order, so a smaller crewCount gives the same first crews, without
    // the table entries of higher numbers.
    std::mt19937 g(75);
    for (int k = 1; k <= crewCount; ++k) {
        Crew crew;
        crew.number = k;
        crew.name = QStringLiteral("Crew %1").arg(k);
        CrewPlan& p = crew.plan;
        p.tasKt = uniform(g, 75, 100);
        p.windFromDeg = 250;
        p.windKt = 15;
        // Two crews in five turn at rate one, the others steeper.
        p.turnRate = k % 5 < 2 ? 3.0 : uniform(g, 5, 10);
        p.offsetM = uniform(g, -300, 300);
        p.outboundSeconds = int(uniform(g, 10, 40));
        // Starts are two minutes apart: crew 1 at 09:02:00, crew 60 at 11:00:00.
        p.firstSecond = 9 * 3600 + k * 120;
        p.altitude = int32_t(uniform(g, 1400, 2200));
        for (const LostCrew& l : lostCrews())
            if (l.number == k) {
                l.change(p);
                crew.lost = QString::fromUtf8(l.what);
            }
        for (const ManoeuvringCrew& m : manoeuvringCrews())
            if (m.number == k) {
                p.manoeuvres = m.manoeuvres;
                crew.manoeuvre = QString::fromUtf8(m.what);
                crew.backtracks = m.backtracks;
            }
        crew.track = flyCrew(c.route, p);
        c.crews.push_back(std::move(crew));
    }
    return c;
}

// Rows are one second apart from firstSecond on, so adding their count gives the second after the
// last row: three rows from 09:02:00 give 09:02:03.
CrewWindow crewWindow(const Crew& crew)
{
    const int first = crew.plan.firstSecond;
    const int last = first + int(crew.track.size());
    return {QTime(0, 0).addSecs(first).toString(QStringLiteral("HH:mm:ss")),
            QTime(0, 0).addSecs(last).toString(QStringLiteral("HH:mm:ss"))};
}

} // namespace orvane::test
