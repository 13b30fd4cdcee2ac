#pragma once
// What the two observation windows read and write, without a window: the
// tests and start lists of their trees, the ticks of the trees, the targets
// of a test, the rows an update writes and the runway flip.
//
//   std::vector<ObsTreeTest> tests = readObservationTests(gcnnDatabase);
//   ObservationTargets t = readObservationTargets(gcnnDatabase, navTestNr, photoOrder);
//   if (auto m = firstMissingAnswer(t, answers)) { MsgBox(m->message, vbExclamation); ... }
//   writeTargetObservations(gcnnDatabase, navTestNr, compNr, targetObservationRows(t, answers));
//   auto marks = observationMarks(gcnnDatabase, ObservationTable::Other, treeTests);
//
// Every multi-row write is one transaction: a failure leaves the stored rows
// as they were. Reads and writes throw orvane::Error; nothing is shown.

#include "judging/FlightCheck.h"
#include "judging/ObservationPenalty.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace orvane {

class Database;

// ---- The trees of tests and competitors

struct ObsTreeCompetitor {
    int16_t compNr = 0;
    QString surname;
    QString firstName;
    QString text() const { return surname + QLatin1Char(' ') + firstName; }
};

struct ObsTreeTest {
    int16_t navTestNr = 0;
    int16_t routeNr = 0;
    QString routeName;
    QDate date;
    std::vector<ObsTreeCompetitor> competitors;   // start order
};

// The tests whose route has a distance (by date, route and test number), each with its
// start list in start order.
std::vector<ObsTreeTest> readObservationTests(Database& db);

// "Route " + name + ", test " + its number + ", " + the date in the short
// date form (two tests may fly one route), and a comma after it where the
// window wants one (the other observations window).
QString testNodeText(const ObsTreeTest& test, bool trailingComma);
// "Route " + the name + ", " + the date, and a comma after it where asked
// unless the shown date ends in a mark of its own. With a test number the
// test is named after the route ("Route Equator, test 2, 10.06.2023,"): two
// tests may fly one route on one day.
QString routeDateCaption(const QString& routeName, const QDate& date, bool trailingComma, int navTestNr = 0);
// "3  ID" and "3 12  ID".
QString testNodeKey(int navTestNr);
QString competitorNodeKey(int navTestNr, int compNr);
// The tree's full path of a competitor node (three blanks between the texts).
QString competitorNodePath(const QString& testText, const QString& competitorText);

// ---- Tree ticks

enum class ObservationTable { Targets, Other };

struct ObsMarkTest {
    int16_t navTestNr = 0;
    std::vector<int16_t> compNrs;   // the competitor nodes under it, in tree order
};
struct ObsMarks {
    bool test = true;               // every competitor ticked (or none there)
    std::vector<bool> competitors;
};

// A competitor is ticked when his stored rows of the test are as many as the
// test needs: its target count (Targets) or all seven (Other).
std::vector<ObsMarks> observationMarks(Database& db, ObservationTable table, const std::vector<ObsMarkTest>& tests);

// ---- Targets of a test

struct ObservationTargets {
    struct Point {
        QString name;               // "SP", "TP1", "FP"
        bool canvasMark = false;    // a mark that is neither empty nor one blank
    };
    int16_t routeNr = 0;
    std::vector<Point> points;      // WpSortKey 1..9 in order
    std::vector<int16_t> canvasNrs; // by leg and distance; -k lists canvas k without a field
    std::vector<int16_t> photoNrs;  // by photo number or place; negative: no field

    // Every listed target, points without a mark and negative numbers included.
    int count() const { return int(points.size() + canvasNrs.size() + photoNrs.size()); }
};

// The targets of the test's route; photoOrder lists photos by leg and
// distance, else by number. A route without points 1 to 9 throws 3021.
ObservationTargets readObservationTargets(Database& db, int navTestNr, bool photoOrder);
// The same without the refusal: a route without points (or a test without
// a route) lists no target.
ObservationTargets readTargetsOfTest(Database& db, int navTestNr, bool photoOrder);
// The number of targets of a test (the count the ticks compare with).
int countTestTargets(Database& db, int navTestNr);
// Whether the test's route asks for any answer: a turning point with a mark,
// or a canvas or photo with a field. A route without targets (or without
// points) needs no target-observation rows.
bool testHasTargets(Database& db, int navTestNr);

// The answer fields as texts: turning points, canvases, photos (in listed order).
struct TargetAnswers {
    std::array<QString, 9> wp;
    std::array<QString, 15> canvas;
    std::array<QString, 10> photo;
};

// Whether a target has an answer field: a point with a canvas mark, canvas
// field k when canvas k is listed with a positive number, photo position k
// when its number is positive.
bool wpFieldShown(const ObservationTargets& t, int p);
bool canvasFieldShown(const ObservationTargets& t, int k);
bool photoFieldShown(const ObservationTargets& t, int k);

// The answered rows among `rows` whose target has no field on the route (a
// target taken off the route after the answers were given), each as the
// target's name: "TP2", "canvas 3", "photo 5". The results still count them;
// an update of the competitor's answers replaces them.
QStringList answersWithoutField(const ObservationTargets& t, const std::vector<TargetObservation>& rows);

// The first shown field without an answer, and its message.
struct MissingAnswer {
    enum Kind { Wp, Canvas, Photo };
    Kind kind = Wp;
    int index = 0;
    QString message;
};
std::optional<MissingAnswer> firstMissingAnswer(const ObservationTargets& t, const TargetAnswers& answers);

// "Correct" c, "Not Seen" n, "Incorrect" i, and for photos "Without" w; any
// other text is no answer (empty).
QString answerLetter(const QString& word, bool photo);
// The refusal of a stored target answer (a copy from another file checks
// it): a target other than turning point "w", canvas "c" or photo "p", or
// an answer other than a letter answerLetter gives, none (Null or empty)
// or the blank of a cleared answer.
std::optional<QString> storedAnswerRefusal(const QString& target, const QVariant& observation);

// The rows an update writes: one per listed target. Turning points by
// position from 1, canvases 1..n, photos under their own numbers; a target
// without a field gets its row without an answer.
std::vector<TargetObservation> targetObservationRows(const ObservationTargets& t, const TargetAnswers& answers);

// Replaces the competitor's rows of the test, in one transaction.
void writeTargetObservations(Database& db, int navTestNr, int compNr, const std::vector<TargetObservation>& rows);
// Removes the competitor's rows of the test from Observations or
// NavTestOther, in one transaction; the number removed.
int deleteObservationRows(Database& db, ObservationTable table, int navTestNr, int compNr);

// ---- Other observations

// The seven rows of the fields: a yes/no field 0 for exactly "No", else 1; a
// count as a 16-bit number (13 no number, 6 beyond 16 bits); a note its first
// notesSize characters, none when empty.
std::vector<OtherObservation> otherObservationRows(const ObservationSheet& sheet, int notesSize);
// Replaces the competitor's seven rows of the test, in one transaction.
void writeOtherObservations(Database& db, int navTestNr, int compNr, const std::vector<OtherObservation>& rows);

// A runway number of a start-list row (take-off or landing): 1 to 36, whole.
// Anything else is refused with the runway box's message.
std::optional<QString> runwayRefusal(double runway);
namespace runwaytext {
inline const QString OutOfRange = QStringLiteral("Runway No. must be between 01 and 36");
} // namespace runwaytext
// The runway of the other direction: above 18 less 18, else plus 18, "0#".
QString flippedRunway(const QString& runway);
// Stores both runways of the competitor's start-list row; an empty text is a
// runway not entered, whose column keeps what it holds.
void storeRunways(Database& db, int navTestNr, int compNr, const QString& startRW, const QString& landingRW);

// The defined size of NavTestOther.Notes (60 when none is declared).
int notesFieldSize(Database& db);

// ---- A crew who did not fly a test

// Whether the competitor has track rows in the test: a crew without them did
// not fly it (or his logger is not read yet).
bool flewTest(Database& db, int navTestNr, int compNr);
// The competitors of the test's start list with track rows in it.
std::set<int> crewsWhoFlew(Database& db, int navTestNr);

// The observations a result list charges a crew with in a test: his stored
// rows when he flew it. When he did not, no less than a flight that
// answered no target and showed no other fault: the seven other
// observations without a fault (his stored rows where he has any), and
// every target of the route with an answer field "not seen" (his stored
// answer where the table charges it more); a stored answer to a target
// without a field is not counted.
struct ChargedObservations {
    std::vector<OtherObservation> other;
    std::vector<TargetObservation> targets;
};
ChargedObservations chargedObservations(Database& db, int navTestNr, int compNr, bool flown,
                                        const PenaltyTable& table);

} // namespace orvane
