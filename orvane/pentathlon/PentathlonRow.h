#pragma once
// One reading of a competitor's Pentathlon row for every reader: which time
// texts count as entered, the run times from their clocks, and the points of
// the three timed disciplines.
//
// A time or clock text is not entered when it has no value, is "", or holds
// its never-visited form ("_:__,__", "__:__,__", "__:__:__", "__:__:__,__")
// or its zero form ("0:00,00", "00:00,00", "00:00:00", "00:00:00,00"). A
// discipline without a time scores 300, as does orientation without a map
// error of 0 or more.
//
//   auto row = readPentathlonRow(db, compNr);        // the first row, if any
//   PentReading r = readPentathlon(row ? *row : PentathlonRow{});
//   PentPoints swim = swimPoints(r, female);

#include "pentathlon/modPentathlon.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace orvane {

class Database;

// The stored values of one Pentathlon row (Null where a field is empty).
struct PentathlonRow {
    int16_t compNr = 0;
    QVariant simTid, punktStart, punktMal, punktFel, punktTid, runStart, runMal, runTid;
};

// A competitor's first row (the lowest rowid, the one every writer updates).
std::optional<PentathlonRow> readPentathlonRow(Database& db, int compNr);
// The first row of each competitor, by number.
std::vector<PentathlonRow> readPentathlonRows(Database& db);

// Whether a time or clock text was entered.
bool isEnteredTime(const QVariant& text);

// The text forms of the boxes.
inline const QString kSwimNeverVisited = QStringLiteral("_:__,__");
inline const QString kRunTimeNeverVisited = QStringLiteral("__:__,__");
inline const QString kClockNeverVisited = QStringLiteral("__:__:__");
inline const QString kFinishNeverVisited = QStringLiteral("__:__:__,__");

struct PentReading {
    // The times the rules score: the stored text when entered; a run time not
    // entered is computed from its clocks when both are (CalcRunTime, whose
    // failure gives "" after its own box); "" when there is none.
    QString swimTime, punktTime, runTime;
    bool swim = false, punkt = false, run = false; // a time to score
    bool punktComputed = false, runComputed = false;
    bool mapErrorValid = false; // PunktFel holds 0 or more
    float mapError = 0;
};

// Reads the row; computeRunTimes false leaves run times that are not entered
// uncomputed (no CalcRunTime, no box).
PentReading readPentathlon(const PentathlonRow& row, bool computeRunTimes = true);

// A run time counts as entered when its text is, or both its clocks are.
bool punktEntered(const PentathlonRow& row);
bool runEntered(const PentathlonRow& row);

// The tree's tick: swimming, orientation and cross-country times entered and
// a map error other than 0 (0 means none was entered). Stored texts only.
bool isPentathlonComplete(const std::optional<PentathlonRow>& row);

// The points of the timed disciplines: "300" without a time (orientation also
// without a valid map error), else the rule's.
PentPoints swimPoints(const PentReading& r, bool female);
PentPoints punktPoints(const PentReading& r, bool female);
PentPoints runPoints(const PentReading& r, bool female);

} // namespace orvane
