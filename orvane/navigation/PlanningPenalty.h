#pragma once
// The flight-planning penalty of one competitor in one navigation test, read
// from the program's database. Every result list computes it here; their
// differences are the options.
#include "navigation/ModPenaltyCalc.h"
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

class Database;

// The planning allowances of a handicap class (indexes 0..5 and 7 of
// gintPenalty).
PlanningAllowances planningAllowancesOf(int16_t handiClass);

// The two penalty rules at a handicap class of gintPenalty.
int16_t PenErrTH(double headingError, int16_t handiClass, Diagnostics* diag = nullptr);
std::optional<double> PenErrCalcTime(const QVariant& timeError, int16_t handiClass, Diagnostics* diag = nullptr);

struct PlanningOptions {
    // Map leg distances rounded to 6 decimals (as the entry window and the
    // planning sheet use them) or unrounded.
    bool roundMapDistance = true;
    // Indexes 4, 5 and 7 at class 0 (the final results), else at the given class.
    bool capAtClassZero = false;
    // The late flags taken from the last answered row, else from the first.
    bool flagsFromLastRow = false;
    // The legs taken from the leg table of CollectRouteTempData (its route
    // rows after the first), else from the Waypoint rows 2..9 directly.
    bool legsFromLegTable = false;
    // The result lists' reading: a leg without its answer row leaves the
    // planning unevaluated (the list names the legs in one box for all its
    // crews: PlanningGaps), and a true air speed of 0 is error 11, ending in
    // the error box; else the legs without an answer stay without a result.
    bool strictAnswers = false;
};

// One leg of the test's route as the planning reads it.
struct PlanningLegInput {
    double dist;   // NM
    double course; // degrees
};

// The legs of the test's route (points 2..9), calculated or measured on the
// map as the route says (calculated while gbolSM2024 is set). False, with the
// message in `diag`, when a map leg lacks its distance.
bool planningLegs(int16_t navTestNr, const PlanningOptions& options, std::vector<PlanningLegInput>& out,
                  Diagnostics* diag);

// Whether the competitor has a row on the test's start list: the planning of
// a competitor without one is neither evaluated nor ranked.
bool onPlanningStartList(Database& db, int navTestNr, int compNr);

struct CompetitorPlanning {
    // One entry per leg of the route (leg k at k - 1), scored with the answer
    // row of that leg (LegNr); empty where the leg has no answer or the wind
    // triangle gives no ground speed. The lists' reading stops before the
    // legs when one lacks its answer.
    std::vector<std::optional<PlanningLeg>> legs;
    // The competitor's penalty: only when every leg has an answer and a
    // result; none without answers or off the test's start list.
    std::optional<PlanningPen> pen;
    bool noAnswers = false;
    // The competitor has answers but no row on the test's start list: he is
    // not evaluated (no legs, no penalty), never scored 0.
    bool notOnStartList = false;
    // The legs of the route (answers beyond them are not paired).
    int legCount = 0;
    // The legs of the route that hold no answer (a route changed after the
    // answers were given): "no answer", and no penalty.
    QList<int> legsWithoutAnswer;
};

// The legs 1..legCount without an answer row among `answers` (GroundRes rows
// with LegNr); the record set is left on its first row.
class Recordset;
QList<int> legsWithoutAnswer(Recordset& answers, int legCount);
// "legs 3 and 4", "leg 2".
QString legNumbersText(const QList<int>& legs);
// "Competitor 12 has no planning answer to legs 3 and 4 of the route: …"
QString planningLegsLackingText(int compNr, const QList<int>& legs);

// The crews of one result list whose planning lacks answers to legs of the
// route, gathered while the list runs: the list shows them in one "Missing
// Data" box at its end, never one box per crew.
//
//   PlanningGaps gaps;
//   ... gaps.add(navTestNr, compNr, result.legsWithoutAnswer);
//   if (auto box = gaps.box()) sendBox(events, *box);
class PlanningGaps {
public:
    void add(int navTestNr, int compNr, const QList<int>& legs);
    bool empty() const { return m_crews.empty(); }
    // One box naming every crew and his legs (by test where the list has
    // several); none when no crew lacks an answer.
    std::optional<Diagnostic> box() const;
    QString text() const;

private:
    struct Crew {
        int navTestNr;
        int compNr;
        QList<int> legs;
    };
    std::vector<Crew> m_crews;
};

// The planning penalty of a competitor at the given handicap class (the
// caller passes the competitor's class, or 0), when he is on the test's start
// list. Legs are the route points
// 2..9 with calculated distances and courses, or those measured on the map
// when the route says so (never while gbolSM2024 is set); the wind is the
// test's planning wind. Empty, with the box in `diag`, when a map leg lacks
// its distance or on a run-time error (titled "errorObject/errorProcedure",
// logged).
std::optional<CompetitorPlanning> PlanningPenaltyOf(int16_t navTestNr, int16_t compNr, int16_t handiClass,
                                                    const PlanningOptions& options = {},
                                                    Diagnostics* diag = nullptr,
                                                    const QString& errorObject = QStringLiteral("frmGroundRes"),
                                                    const QString& errorProcedure = QStringLiteral("Fill_Labels"));

} // namespace orvane
