#pragma once
// The judges' timing sheets of the three timed pentathlon disciplines:
// swimming (names and blank time boxes), orientation (start times in
// sequence) and cross-country (a pursuit, a sequence or a mass start). The
// rows are built first; the start times they give are stored afterwards by
// the caller (storeStartTimes), after asking when finished competitors'
// start times would change (startTimesChange).
//
//   PentSheetRequest req{PentSheet::Punkt, gintPentTestNr, PentStartMethod::Sequence, "09:00:00", "1:30"};
//   PentSheet rows = pentSheetRows(req, hooks);       // throws orvane::Error: nothing to store
//   ... storeStartTimes(db, startField(req.sheet), rows.starts);
//   showReport(rptJudgingPent(req.sheet, *rows.rows, competitionName));

#include "pentathlon/PentTiming.h"
#include "pentathlon/rptPentResults.h"

namespace orvane {

enum class PentSheet { Swim, Punkt, Run };
enum class PentStartMethod { None, Pursuit, Sequence, Mass };

struct PentSheetRequest {
    PentSheet sheet = PentSheet::Swim;
    int16_t navTestNr = 0;        // the pentathlon's navigation test
    PentStartMethod method = PentStartMethod::None; // cross-country only
    QString firstStart;           // "hh:mm:ss" or "__:__:__"
    QString interval;             // "m:ss" (orientation, cross-country in sequence)
};

struct PentSheetRows {
    std::unique_ptr<MemRecordset> rows;
    std::vector<StartTime> starts; // the start times to store (none for swimming)
};

// The rows of a sheet: the in-competition pentathlon competitors of the
// test's start list. Orientation and the sequence, mass and no-option
// cross-country rows stand by their time from the first start (equal times
// in start-list order); the pursuit rows by their points, highest first,
// and only for competitors with a Pentathlon row. The point rules' boxes go
// through hooks.show as they come. Throws orvane::Error: 13 for a first
// start that is no clock time or a rule that failed in the pursuit, the
// error of TimeTextToSeconds for an interval it cannot read. A pursuit
// with crews whose planning lacks answers to legs of the route (no
// navigation points) names them all in one box and has no rows.
PentSheetRows pentSheetRows(const PentSheetRequest& request, const PentListHooks& hooks);

// Why a sheet of the test would list nobody, in words; nothing when it lists
// someone: no navigation test is the pentathlon's (no route is marked
// "Pentathlon Route: yes"), or its start list holds no pentathlon competitor
// in the competition.
std::optional<QString> pentSheetEmptyReason(int16_t navTestNr);

// The Pentathlon field that holds the sheet's start times ("" for swimming).
QString startField(PentSheet sheet);

// Sets each row's start to the one the competition file holds for the crew
// ("__:__:__" where it holds none), once the caller has stored what it
// stores: the sheet handed to the timekeepers shows the file's starts, also
// where a crew kept his or the question was answered No.
void showStoredStarts(PentSheetRows& sheet, PentSheet which);

// The sheet's report: heading, competition and blank boxes to write in.
Report rptJudgingPent(PentSheet sheet, MemRecordset& rows, const QString& competition);

} // namespace orvane
