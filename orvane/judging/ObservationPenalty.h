#pragma once
// The two observation penalty rules: the target answers of one competitor in
// one test (turning-point, canvas and photo targets) and the seven other
// observations. The observation windows show them at the competitor's class;
// the result reports score them again at the class they use.
//
//   TargetPenalty p = TargetObsPenalty(readTargetObservations(db, test, comp), gintPenalty, cls);
//   if (p.noRows) ...          // nothing entered: show no total (a report prints "?")
//   else show(p.total);
//
// Both rules read an allowance only where an answer asks for one and apply no
// maximum. Their sums are 16-bit: a total beyond that range throws
// orvane::Error 6 (Overflow); an allowance the table does not hold (not
// loaded, or a class beyond the loaded ones) throws orvane::Error 9.

#include "database/PenaltyTable.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

class Database;

// ---- Targets

// One Observations row: Target "w" (turning point), "c" (en-route canvas) or
// "p" (photo); the answer "c" correct, "n" not seen, "i" incorrect, "w"
// without photos (photos only); empty, a blank or anything else is no answer.
struct TargetObservation {
    QString target;
    int16_t targetNr = 0;
    QString observation;
};

struct TargetPenalty {
    bool noRows = true;            // the competitor has no rows in the test
    std::vector<int16_t> rowPenalty; // one per row, in the order given
    int16_t turningPoints = 0;     // rows "w"
    int16_t canvas = 0;            // rows "c"
    int16_t photos = 0;            // rows "p"
    int16_t total = 0;
    int photosAnswered = 0;        // photo rows answered "c", "n", "i" or "w"
    int photosWithout = 0;         // of them answered "w"

    // Flown without photos: every answered photo row says "w".
    bool withoutPhotos() const { return photosAnswered > 0 && photosWithout == photosAnswered; }
};

// The penalty of one row at a class (0 for rows that need no allowance).
int16_t targetRowPenalty(const TargetObservation& row, const PenaltyTable& table, int handiClass);
TargetPenalty TargetObsPenalty(const std::vector<TargetObservation>& rows, const PenaltyTable& table,
                               int handiClass);

// The competitor's Observations rows of a test, ordered by TargetNr.
std::vector<TargetObservation> readTargetObservations(Database& db, int navTestNr, int compNr);

// ---- Other observations

// The seven observations by ObsIndex: 0, 4, 5 and 6 are yes/no rows (Nos 1
// yes, 0 no), 1, 2 and 3 count rows.
enum OtherObsIndex : int16_t {
    ObsTakeOff = 0,
    ObsProcedureTurns = 1,
    ObsAltitude = 2,
    ObsCircling = 3,
    ObsArrDep = 4,
    ObsLandingGate = 5,
    ObsMap = 6,
};
bool isYesNoObservation(int obsIndex);

// One NavTestOther row; Nos and Notes may be Null.
struct OtherObservation {
    int16_t obsIndex = 0;
    std::optional<int16_t> nos;
    std::optional<QString> notes;
};

struct OtherPenalty {
    bool noRows = true;
    std::vector<int32_t> rowTerm; // one per row, in the order given
    int16_t total = 0;
};

// The term of one row at a class (0 for rows that charge nothing).
int32_t otherObsTerm(const OtherObservation& row, const PenaltyTable& table, int handiClass);
OtherPenalty OtherObsPenalty(const std::vector<OtherObservation>& rows, const PenaltyTable& table,
                             int handiClass);

// The rule of a count of the other observations (ObsIndex 1, 2 and 3): a
// whole number from 0 to 99. The box takes one digit a key stroke, the
// flight check writes what it counts (more than nine altitude breaks on a
// route happen), and 99 of the dearest kind stay far inside the lists'
// 16-bit sums. One function for
// every door of NavTestOther.Nos: the window's Update (on the box's value),
// the lists and the copies between files (on the stored value).
//   otherCountRefusal(ObsCircling, 512, "512")
//     == "Number of times circling or backtracking: 512 is not a count from 0 to 99."
// "" when the count passes; no count (nullopt: a box without a number) asks
// for one. shown is the value as the user sees it.
constexpr int MaxOtherObservationCount = 99;
QString otherCountRefusal(int obsIndex, std::optional<double> count, const QString& shown);
// A stored row: its count checked where it is a count row holding one; ""
// for every other row (a yes/no row's other values count as the window's
// "cleared" answer).
QString otherObservationRowRefusal(const OtherObservation& row);
// The observation as its window's label names it, without the full stop.
QString otherObservationName(int obsIndex);

// The competitor's NavTestOther rows of a test, ordered by ObsIndex.
std::vector<OtherObservation> readOtherObservations(Database& db, int navTestNr, int compNr);
// The rows as a list scores them: readOtherObservations, and a stored count
// the count rule refuses throws orvane::Error 6 in words naming the
// competitor, the test and the count, never a bare overflow of the sum.
std::vector<OtherObservation> scoredOtherObservations(Database& db, int navTestNr, int compNr);

} // namespace orvane
