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
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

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

// Writes every field of the row into the competitor's first row, or adds one
// (no transaction of its own: the caller's command is one).
void upsertPentathlonRow(Database& db, const PentathlonRow& row);
// The same in one transaction.
void writePentathlonRow(Database& db, const PentathlonRow& row);
// Removes the competitor's first row in one transaction.
void deletePentathlonRow(Database& db, int compNr);

// The pentathlon competitors of a navigation test's start list, in start
// order (then surname, first name, number).
struct PentCompetitor {
    int16_t compNr = 0;
    QString surname, firstName;
    bool female = false;
};
std::vector<PentCompetitor> pentathlonCompetitors(Database& db, int navTestNr);

// Every row of a navigation test's start list with what the pentathlon lists
// and sheets read of it, in start order (then competitor number).
struct PentStartRow {
    int16_t compNr = 0;
    QString startNr;
    QString name; // Surname, a blank, FirstName
    QVariant country, tas, windDir, windSpeed, toTime;
    bool female = false;
    bool listed = false; // in the competition and a pentathlon competitor
};
std::vector<PentStartRow> pentStartList(Database& db, int navTestNr);

// A run time with its minutes given two digits, as the boxes and the import
// hold it ("9:07,35" gives "09:07,35").
QString twoDigitMinutes(const QString& runTime);

// Whether a time or clock text was entered.
bool isEnteredTime(const QVariant& text);

// The text forms of the boxes.
inline const QString kSwimNeverVisited = QStringLiteral("_:__,__");
inline const QString kRunTimeNeverVisited = QStringLiteral("__:__,__");
inline const QString kClockNeverVisited = QStringLiteral("__:__:__");
inline const QString kFinishNeverVisited = QStringLiteral("__:__:__,__");

struct PentReading {
    // The times the rules score: the stored text when entered, as
    // pentTimeText reads it ("1:23,5" and "1:23" read "1:23,50" and
    // "1:23,00"); a run time not entered is computed from its clocks when
    // both are (runTimeFromClocks; "" and a fault when it cannot be); ""
    // when there is none.
    QString swimTime, punktTime, runTime;
    bool swim = false, punkt = false, run = false; // a time to score
    bool punktComputed = false, runComputed = false;
    bool mapErrorValid = false; // PunktFel holds 0 or more
    float mapError = 0;
    // Why an entered time cannot be scored, in words ("" when it can or
    // none was entered): 'swimming time "-1:23,50": a time cannot be
    // negative', "orientation: finish 09:40:20,00 is before start 10:00:00".
    // Such a time is not scored (300), as one not entered.
    QString swimFault, punktFault, runFault;
};

// Why a stored time cannot be scored, in words ("" when it can): a text that
// is no time of minutes, seconds and hundredths as pentTimeText reads it, or
// a negative time.
QString pentTimeFault(const QString& time);
// The faults of a reading, swimming first.
QStringList pentFaults(const PentReading& r);
// The box that names the times a list or window cannot score, one line for
// each ("Alm Anna: swimming time ..."); nothing for no line.
std::optional<Diagnostic> pentFaultBox(const QStringList& crewFaults);

// Reads the row; computeRunTimes false leaves run times that are not entered
// uncomputed. No box is shown.
PentReading readPentathlon(const PentathlonRow& row, bool computeRunTimes = true);

// A run time counts as entered when its text is, or both its clocks are.
bool punktEntered(const PentathlonRow& row);
bool runEntered(const PentathlonRow& row);

// The tree's tick: swimming, orientation and cross-country times that can be
// scored and a map error other than 0 (0 means none was entered).
bool isPentathlonComplete(const std::optional<PentathlonRow>& row);

// The points of the timed disciplines: "300" without a time (orientation also
// without a valid map error), else the rule's.
PentPoints swimPoints(const PentReading& r, bool female);
PentPoints punktPoints(const PentReading& r, bool female);
PentPoints runPoints(const PentReading& r, bool female);

} // namespace orvane
