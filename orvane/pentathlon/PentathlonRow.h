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
// A run time computed from its clocks as it is stored: minutes in two
// digits; 100 minutes or more do not fit the field and are stored as not
// entered, so that every reader computes them again from the clocks.
QString storedRunTime(const QString& computed);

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
    // negative', "orientation: finish 09:40:20,00 is before start 10:00:00",
    // and for orientation also 'map error "-5": a map error cannot be
    // negative'. Such a time is not scored (300), as one not entered.
    QString swimFault, punktFault, runFault;
};

// Why a stored time cannot be scored, in words ("" when it can): a text that
// is no time of minutes, seconds below 60 and two digits of hundredths as
// pentTimeText reads it ("1:75,00", "1:23,456"), or a negative time.
QString pentTimeFault(const QString& time);
// The faults of a reading, swimming first.
QStringList pentFaults(const PentReading& r);
// The box that names the times a list or window cannot score, one line for
// each ("Alm Anna: swimming time ..."); nothing for no line.
std::optional<Diagnostic> pentFaultBox(const QStringList& crewFaults);

// ---- The rule of a row's values, for every writer of the table

enum class PentField { SimTid, PunktStart, PunktMal, PunktFel, PunktTid, RunStart, RunMal, RunTid };

// Why a row cannot be stored: the field it is about, what it names and the
// reason in words.
struct PentRowRefusal {
    PentField field = PentField::SimTid;
    QString subject; // "swimming time", "orientation start", "map error", or "orientation" for its two clocks
    QString value;   // the value as read ("1:75,00", "-5"), "" where the reason names the clocks
    QString reason;  // "its seconds are 60 or more", "finish 10:20:00,00 is before start 11:06:00"
    // 'swimming time "1:75,00": its seconds are 60 or more', "orientation:
    // finish 10:20:00,00 is before start 11:06:00".
    QString describe() const;
};

// Why the values of a Pentathlon row cannot be stored, the first fault in
// table order by discipline (swimming; orientation with its map error;
// cross-country); nothing when they can. The one check of every writer of
// the table: the entry window's Update, the result file import, the timing
// sheets and copies between competition files. Values an older version
// stored and every reader reads (tenths, whole seconds, "1,23,45") pass.
//   - A time entered is minutes, seconds below 60 and two digits of
//     hundredths (pentTimeFault), and fits its field (7 characters for
//     swimming, 8 for the run times).
//   - A start clock is a time of day, a finish clock one with two digits of
//     hundredths or none (pentStartFault, pentFinishFault).
//   - Where both clocks of a run are entered, the finish lies after the
//     start's second (the run time is above zero), and a time entered beside
//     them is the one they give.
//   - A map error is a whole number of 0 or more (Null: none).
std::optional<PentRowRefusal> pentathlonRowRefusal(const PentathlonRow& row);
// A row from column names (as the table names them, in any case) and their
// values, for writers that copy rows by column; columns it lacks stay Null.
PentathlonRow pentathlonRowOf(const QStringList& columns, const QVariantList& values);

// Reads the row; computeRunTimes false leaves run times that are not entered
// uncomputed. No box is shown.
PentReading readPentathlon(const PentathlonRow& row, bool computeRunTimes = true);

// A stored time that a change of the row takes away: the stored row gives
// it a time to score, the changed row none (a zero or cleared time, a
// cleared clock), so it would count as not entered.
struct PentResultGoing {
    QString subject; // "swimming time", "orientation time", "cross-country time"
    QString time;    // the stored time as scored ("1:20,04")
};
// The stored results the changed row takes away, swimming first.
std::vector<PentResultGoing> pentResultsGoing(const PentathlonRow& stored, const PentathlonRow& changed);
// The question before such a change (ask it with Yes and No, default No):
// "Carlsson Carl: Update takes away the stored swimming time 1:20,04; it then
// counts as not entered and scores 300 points.\n\nDo you want to take it
// away?"; empty when nothing goes.
QString pentResultsGoingQuestion(const QString& crew, const std::vector<PentResultGoing>& going);

// A run time counts as entered when its text is, or both its clocks are.
bool punktEntered(const PentathlonRow& row);
bool runEntered(const PentathlonRow& row);

// The tree's tick: swimming, orientation and cross-country times that can be
// scored and a map error above 0 (0 means none was entered).
bool isPentathlonComplete(const std::optional<PentathlonRow>& row);

// The points of the timed disciplines: "300" without a time (orientation also
// without a valid map error), else the rule's.
PentPoints swimPoints(const PentReading& r, bool female);
PentPoints punktPoints(const PentReading& r, bool female);
PentPoints runPoints(const PentReading& r, bool female);

} // namespace orvane
