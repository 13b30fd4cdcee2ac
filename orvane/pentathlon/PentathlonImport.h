#pragma once
// The pentathlon result file of the judges' app ("Pentathlon.txt"): a heading
// line, then one competitor a line in nine comma-separated fields (number;
// swimming time; orientation start, finish, time and map error; cross-country
// start, finish and time), times with "." as the decimal point.
//
//   PentImportFile f = readPentathlonFile(path);    // every line checked first
//   if (f.error) show(*f.error);                     // "Line 3 of the file cannot be imported: ..."
//   else storePentathlonRows(db, f.rows);            // one transaction
//
// The texts come out as they are stored: "." turned to ",", the seconds (and
// but for swimming the minutes) given two digits ("1:7.35" and "1:07.35"
// are both "1:07,35"), the hundredths of times and finish clocks two digits
// as the entry window stores them ("1:23.5" is "1:23,50"; more than two
// digits are refused), the same under every locale. Each line's values are
// then checked together by the rule of every writer of the table
// (pentathlonRowRefusal): a finish before its start, a time its clocks do
// not give, a clock that is no time of day or a negative map error refuses
// the file, naming the line.

#include "common/Error.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace orvane {

class Database;

struct PentImportRow {
    int16_t compNr = 0;
    QString simTid, punktStart, punktMal;
    int16_t punktFel = 0;
    QString punktTid, runStart, runMal, runTid;
    int line = 0; // the file line it came from
};

struct PentImportFile {
    std::vector<PentImportRow> rows;
    std::optional<Error> error; // the first failure
    // The line of a failure (1 for an empty file), 0 for a file that cannot be
    // read: the description then says in words what is wrong with the line
    // ("Line 3 of the file cannot be imported: the swimming time "abc" is no
    // time of minutes, seconds and hundredths (such as 1:23.45). Nothing is
    // imported.").
    int errorLine = 0;
    // The user answered No to the question of the results the file takes
    // away: nothing was stored.
    bool declined = false;
};

// Reads and checks a whole file. A file that cannot be opened gives 75
// without a line number; one too large to import, or no plain file, throws
// ImportFileRefused unread (common/ImportFile.h).
PentImportFile readPentathlonFile(const QString& path);
PentImportFile readPentathlonText(const QByteArray& content);

// Refuses the file (error and errorLine set, no rows) at the first line whose
// competitor the competition does not hold: no window would show or remove
// his row.
void checkPentathlonCompetitors(Database& db, PentImportFile& file);

// The question before a file that takes stored results away (a zero or an
// empty time over a stored one, which then counts as not entered): each crew
// named with what goes, as the entry window asks before such an Update
// ("Carlsson Carl: swimming time 1:20,04"); a competitor on two lines is
// counted by his later line. Empty when the file takes nothing away.
QString pentImportResultsGoingQuestion(Database& db, const std::vector<PentImportRow>& rows);

// The import as the window runs it: the whole file read and checked, its
// competitors included, then stored in one transaction; nothing is stored
// when the result holds an error. Where the file takes stored results away,
// confirm is asked the question above first; false stores nothing (declined).
PentImportFile importPentathlonFile(Database& db, const QString& path,
                                    const std::function<bool(const QString&)>& confirm = {});

// Updates each competitor's first Pentathlon row, or adds one, in one
// transaction; a competitor on two lines keeps the later line's values.
void storePentathlonRows(Database& db, const std::vector<PentImportRow>& rows);

} // namespace orvane
