#pragma once
// One plan for every change to a route that navigation tests fly.
//
// A door that changes a route (a point, a secret checkpoint, a canvas or
// photo, the map scale or a map leg, a whole route taken from a file) gives
// the change as a function that writes the route's rows. The plan runs it in
// a transaction it rolls back, compares the route before and after, and says
// per test flown on the route what the change deletes, what moves to which
// point or leg, which targets lose their leg, which crews are scored again
// (every crew of the start list scored by the lists' own code before and
// after), which lists stop, and whose stored finish-point times no longer
// hold. The question is
// written from the plan; the store runs the change again in one transaction,
// plans again inside it, and carries out the plan only when it is the one
// the user was asked about (another program on the same file may have
// stored rows meanwhile): else it stores nothing and the caller asks again.
//
//   RouteChange change{RouteChangeKind::PointDeleted, routeNr, "Deleting TP2", [&] { ...writes... }};
//   if (!changeRoute(change, "Delete TP2?", ask)) return;   // No, or nothing asked and stored
//
// Points are matched by their key (SP 1, TP1..TP7 2..8, FP 9), legs by the
// keys of their two ends, canvases by symbol (then by key), photos by number
// (`photoNumbers` carries a renumbering), so an import that replaces the
// whole route is planned like a change made in the windows.

#include "routes/RouteRecords.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace orvane {

enum class RouteChangeKind {
    PointMoved,     // position, map leg, timing or anything else of a stored point
    PointAdded,
    PointDeleted,
    PointMarked,    // the target mark of a turning point
    PointTimed,
    SecretCpAdded,
    SecretCpMoved,
    SecretCpDeleted,
    TargetAdded,    // canvas or photo
    TargetMoved,
    TargetRenumbered,
    TargetDeleted,
    MapScale,
    RouteOptions,   // the route window's scoring options (gates, legs and checkpoints measured), with the scale
    MapLeg,
    RouteReplaced,  // an import over the route (KML, GPS Utility, another file)
    RouteDeleted,
};

struct RouteChange {
    RouteChangeKind kind = RouteChangeKind::PointMoved;
    int16_t routeNr = 0;
    // The question's first words: "Deleting TP2", "Importing r.kml over route 1".
    QString words;
    // Writes the route's rows as the change leaves them (Route, Waypoint,
    // SecretCp, Canvas, Photo, DepArr); never the tests' rows, which the
    // plan carries. Run by the plan in a transaction it rolls back and by the
    // store in its own, so it must write the same each time and keep nothing
    // outside the file. What it throws (a file refused) passes on unasked.
    std::function<void()> apply;
    // Photos the change gives another number (3 -> 5): their answers follow.
    QMap<int, int> photoNumbers;
};

// Whether the checkpoints and targets of the route's legs follow their legs
// when points are added or deleted (the windows), rather than being written
// anew by the change (an import).
bool targetsFollowLegs(RouteChangeKind kind);

// A row of a test the plan deletes or moves.
struct AnswerRow {
    int compNr = 0;
    QString target;   // "w", "c", "p"
    int targetNr = 0;
    int newNr = 0;    // where a moved row goes
    bool given = false; // an answer was given (not blank)
};
struct PlanningAnswerRow {
    int compNr = 0;
    int legNr = 0;
    int newLeg = 0;   // where a moved row goes
};
// A checkpoint, canvas or photo row of the route that follows its leg
// (newLeg) or goes with it (newLeg 0). The row is found by its key:
// checkpoints by leg and number, canvases by leg and distance, photos by
// number and distance.
struct TargetRowMove {
    QString table;    // "SecretCp", "Canvas", "Photo"
    int legNr = 0;
    double legDistMap = 0;
    int number = 0;   // SCNr, CanvasNr, PhotoNr
    int newLeg = 0;
    QString name;     // "canvas 2", "photo 3", "checkpoint 1 of leg 2"
    // A row beyond a point added inside its leg lies on the new leg, its
    // distances less the first part: the map distance (mm; none where the
    // row holds none), a checkpoint's distance (NM) and its number there.
    std::optional<double> newLegDistMap;
    std::optional<double> newLegDist;
    int newNumber = 0;
};

// What the change does to one test flown on the route.
struct PlannedTest {
    FlownTest held;                 // what the test holds (counts)
    QStringList deleted;            // "3 answers to mark C at TP2", "the planning answers of leg 3 (2 crews)"
    QStringList moved;              // "2 answers given at FP move from place 4 to 3"
    QStringList notes;              // "4 answers given for mark C at TP1 then count for mark G"
    // Crews scored again: every crew of the start list is scored by the
    // lists' own code before and after the change; these are the ones whose
    // result differs.
    std::set<int> rescored;
    // The same crews as the question names them, start number and name
    // ("12 Anna Berg"), in start-list order.
    QStringList rescoredNames;
    // Crews whose stored finish-point time held a different time before
    // the change than after it (what "Recalculate Time on Track" writes).
    std::set<int> timesOff;
    // The lists that refuse or stop after the change and did not before,
    // with their words ("the planning list will no longer print: ...").
    QStringList listsStopped;
    std::vector<AnswerRow> answersDeleted;
    std::vector<AnswerRow> answersMoved;
    std::vector<PlanningAnswerRow> planningDeleted;
    std::vector<PlanningAnswerRow> planningMoved;
    bool touched() const;
};

struct RouteChangePlan {
    RouteChange change;
    std::vector<PlannedTest> tests;    // the tests flown on the route, in test order
    std::vector<TargetRowMove> targetRows;
    QStringList targetLines;           // "photo 3 goes with leg 3 (4 answers)", "canvas 2 moves to leg 1"
    // Set when the change cannot be made at all (a flown route deleted, a
    // target that would lie off every leg).
    QString refusal;
    // The rows of the route and of the tests that fly it as the plan leaves
    // them (routeChangeRows): the store compares what it wrote with these.
    QStringList after;
    // The change touches a flown test: the user is asked.
    bool asks() const;
    // The plan's rows and counts as one text: two plans of one change are
    // the same plan when these are equal.
    QString fingerprint() const;
};

// The plan of a change (runs change.apply in a transaction it rolls back).
RouteChangePlan planRouteChange(const RouteChange& change);

// The question from the plan: the change's words, per test what it holds,
// what is deleted, moved and scored again and whose times no longer hold,
// the targets that follow or lose their legs, then `question`. Empty when
// the plan asks nothing.
QString routeChangeQuestion(const RouteChangePlan& plan, const QString& question);

// The rows a route change writes and carries out, one text a row, sorted:
// the route's rows (Route, Waypoint, DepArr, SecretCp, Canvas, Photo) and the
// answers and planning answers of the tests that fly it.
QStringList routeChangeRows(int16_t routeNr);

enum class RouteChangeStored {
    Stored,
    AskAgain,   // the rows changed since the plan: nothing stored
};
// Carries out the plan in one transaction: the change's rows, then the
// plan's rows of the tests, nothing else. It then reads the rows back: where
// they differ from the plan's `after` it rolls back and throws, saying so.
RouteChangeStored storeRouteChange(const RouteChangePlan& plan);

// The whole door: plans, asks (`ask` gets the question and says Yes) when
// the plan asks, stores; a plan outdated at the store is asked again.
// False: No, or a refusal (`refused` gets its words; the file unchanged).
bool changeRoute(const RouteChange& change, const QString& question,
                 const std::function<bool(const QString&)>& ask,
                 const std::function<void(const QString&)>& refused = {});

// A route a navigation test flies is not deleted: the refusal naming the
// tests, or nothing.
std::optional<QString> routeDeletionRefusal(int16_t routeNr);

// Tests whose stored finish-point times a stored change left behind the
// route ("Recalculate Time on Track" turns red when the test is shown).
// Cleared for a test when its times are computed again. The mark belongs to
// the competition file open now (gcnnDatabase): another file's test of the
// same number is not marked.
bool timesNoLongerHold(int navTestNr);
void markTimesNoLongerHold(int navTestNr);
void clearTimesNoLongerHold(int navTestNr);

} // namespace orvane
