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
// date box that does not read as one, the database's refusals otherwise.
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
