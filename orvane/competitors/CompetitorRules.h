#pragma once
// The rules of the competitor register: the checks before a save (TAS,
// handicap class), the box a refused save names, the proposed number, and
// the writes themselves. A save writes an unknown aircraft and the
// competitor in one transaction; the checks come first and show nothing:
// the window shows the message they hand back.
//
//   TasCheck tas = checkTas(txtComp[7]->text());     // tas.text goes back into the box
//   if (!tas.message.isEmpty()) { MsgBox(tas.message, vbCritical); ... }
//   CompetitorSaved s = saveCompetitor(gcnnDatabase, entry, editing ? std::optional(nr) : std::nullopt, opts);
//   if (auto miss = firstMissingBox(boxes)) { focus miss->box; MsgBox(miss->message, vbExclamation); }

#include "database/Database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace orvane {

// The rules of a competitor's values, on the values themselves: every
// writer of the register (the window's save, the imports from another
// competition file and from the master) goes through these.
//
// TAS: a whole multiple of 5 kt, at least 55 kt.
enum class TasFault { None, NotNumeric, BelowMinimum, NotMultipleOf5 };
TasFault tasFault(std::optional<double> knots);
// Handicap class: a whole number from 0 to the competition's classes.
enum class HandicapFault { None, NotNumeric, OutsideClasses, AboveClasses };
HandicapFault handicapClassFault(std::optional<double> handiClass, int classes);

// A competitor's row as stored (or about to be): TAS, the handicap class
// (Null where it is not written) and the licence dates as Automation dates
// (Null where not set).
struct CompetitorValues {
    QVariant tas, handiClass, fai, medical, sep;
};
// The first value the rules refuse: the field as the window names it, the
// value as stored and what the field takes.
struct CompetitorRefusal {
    QString field;  // "TAS", "handicap class", "FAI License expiry date", ...
    QString value;  // "0", "" (empty), "-500000"
    QString takes;  // "a whole multiple of 5 kt, at least 55 kt"
};
// handiClasses: the competition's classes while it uses them; without them
// (nullopt) a class is only a whole number 0 or more, none being scored.
std::optional<CompetitorRefusal> competitorRowRefusal(const CompetitorValues& row, std::optional<int> handiClasses);
// The sentence naming a refused value: "TAS 0 is refused: TAS is a whole
// multiple of 5 kt, at least 55 kt." ("TAS is empty ..." for no value).
QString competitorRefusalText(const CompetitorRefusal& refusal);

// The TAS box after the rules: text is what the box shows afterwards (a
// comma text is read with "." and written back in the user's number form);
// message is "" when the value passes, else the message to show.
struct TasCheck {
    QString text;
    QString message;
};
TasCheck checkTas(const QString& text);

// The handicap class box (while handicap classes are in use): text is the
// box afterwards (empty becomes "0"); message "" when it passes.
struct HandicapCheck {
    QString text;
    QString message;
};
HandicapCheck checkHandicapClass(const QString& text, int classes);

// The date boxes (indexes of txtComp) and their names in a refusal.
const std::vector<std::pair<int, QString>>& competitorDateBoxes();

// After a refused save: the first required box that is missing, by the
// boxes' texts (indexes of txtComp), else the first date box whose text is
// no date (its message names the box and the forms it reads), or nullopt
// when all are there.
struct MissingBox {
    int box;
    QString message;
};
std::optional<MissingBox> firstMissingBox(const std::array<QString, 16>& boxes);

// The number a new competitor is offered: the highest CompNr + 1 (1 for an
// empty register); gaps are not filled.
int nextCompetitorNumber(Database& db);

// The type of a registration in table Aircraft, compared exactly (letter case
// counts); nullopt when no row has it.
std::optional<QString> aircraftTypeOf(Database& db, const QString& registration);

// What a save writes, the boxes' texts by column.
struct CompetitorEntry {
    QString compNr, firstName, surname, country, aircraftReg, aircraftType, tas;
    bool inComp = false, deb = false, female = false, pent = false;
    QString handiClass;
    QString street, zipCode, city, fai, medical, phoneCell, sep, email;
};
struct CompetitorSaveOptions {
    bool pent = false;         // write Pent (the competition has the pentathlon)
    bool optHandicap = false;  // write HandiClass (handicap classes are in use)
    int handiClasses = 0;      // the competition's handicap classes
};
struct CompetitorSaved {
    int compNr = 0;
    bool aircraftAdded = false;
};
// Writes the competitor, new (editCompNr empty: the number box's number) or
// the one numbered editCompNr (its number stays), after appending the
// aircraft when the registration is unknown, all in one transaction. Texts
// are cut to their columns; the optional columns are written only when their
// box holds text. Throws orvane::Error: 13 "Type mismatch" for a number or
// date box that does not read as one, a value competitorRowRefusal refuses
// in its words, the database's refusals otherwise.
CompetitorSaved saveCompetitor(Database& db, const CompetitorEntry& entry, std::optional<int> editCompNr,
                               const CompetitorSaveOptions& options);

// Deletes one competitor (throws the database's refusal while other tables
// still hold its rows). Returns whether the register is empty afterwards.
bool deleteCompetitor(Database& db, int compNr);

// The e-mail address list: every address followed by the separator and one
// blank, and for every competitor without one "First Surname" and CR LF.
struct EmailEntry {
    QString firstName, surname, email;
};
struct EmailList {
    QString addresses;
    QString missing;
};
EmailList emailAddressList(const QList<EmailEntry>& competitors, const QString& separator);

// The sort of the competitor list by the clicked heading (0-3): the ORDER BY
// the register is read in. Rows equal in the sort fields keep CompNr order.
QString competitorSortOrder(int heading);
// The register's rows in a sort order (competitorSortOrder or "CompNr").
QList<EmailEntry> emailEntries(Database& db, const QString& orderBy);

} // namespace orvane
