#pragma once
// The competitor file of the judges' app: every start-list row with its
// competitor, written as comma-separated lines in Windows-1252 with CR LF.
//
//   QList<ExportRow> rows;
//   readExportRows(gcnnDatabase, gbolPent, &rows);      // throws at a row with a Null value
//   writeCompetitorCsv(path, chosen);                   // header and one line per row,
//                                                       // or CompetitorCsvRefused naming who cannot be written

#include "common/Error.h"
#include "database/Database.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace orvane {

struct ExportRow {
    QString startNr, compNr, name, country, aircraftReg;
    QString female, pent;  // "True"/"False" in a pentathlon competition, else ""
};

// Appends one row per Order row and its competitor, by start number, rows
// of equal start numbers by test (the landing start list, -1, first) and
// competitor number. A Null start number, competitor number, country or
// registration ends the reading at that row with error 94.
void readExportRows(Database& db, bool pent, QList<ExportRow>* rows);

// A competitor file refused before a byte is written: a value of a row holds
// a character Windows-1252 lacks, or a comma, a quote or a control character
// (the file is unquoted, so these would move the fields after them). The
// description names each such competitor once, with the value.
class CompetitorCsvRefused : public Error {
public:
    explicit CompetitorCsvRefused(const QString& sentence) : Error(err::InvalidProcedureCall, sentence) {}
};

// The header "StartNo,CompNr,Namne,Country,ACReg,Female,Pent," and one line
// of seven fields, each followed by ",", for every row; values unquoted.
// Throws CompetitorCsvRefused when the code page cannot hold a value (no
// letter is ever written as "?") or a value would break its line's fields.
QByteArray competitorCsv(const QList<ExportRow>& rows);

// Writes competitorCsv(rows) to the file, whole or not at all: a refused
// export leaves no file and an existing one as it was. Error 75 when the
// file cannot be written.
void writeCompetitorCsv(const QString& path, const QList<ExportRow>& rows);

// The box after a written file: "The competitor file /x/Competitor.csv was
// written: 3 rows." ("1 row"; "0 rows" for the header alone).
QString competitorCsvWrittenText(const QString& path, int rows);

// Windows-1252 bytes of a text; a character the code page lacks becomes "?".
QByteArray toWindows1252(const QString& text);
// Whether Windows-1252 holds every character of the text.
bool fitsWindows1252(const QString& text);

} // namespace orvane
