#pragma once
// Teams of a result list: the one rule every team report forms, sums, orders
// and numbers its teams by.
//
//   TeamRule rule;                                   // the landing teams' defaults
//   rule.memberColumns = {"Competitor", "PenL1", "PenL2", "PenL3", "PenL4", "PenTot"};
//   MemRecordset teams;
//   Diagnostics diag;
//   if (!RankTeams(results, teamSizeText(box), rule, teams, &diag))
//       showDiagnostics(diag);                       // "There is no team with ..."
//
// Competitors with the same Country text (trimmed; compared as the rule says)
// form a team when the text contains "/" (where the rule asks for it) and at
// least n of them have a total. The first n of them in the order of the
// individual rows count and are listed; later members are not. Each team is
// introduced by a separator row that holds only its sum (sortField), and its
// first member row carries the team number 1, 2, 3 ... in Pos: teams by their
// sums, equal sums in Country order, each with its own number. A member row
// holds the team sum in sortField, the n-th counted member also in
// teamTotalField. A sum adds the members' totals in double precision and is
// rounded half to even to 4 decimals.
//
// A country with at least n rows but fewer than n of them with a total is
// listed after every ranked team, after its own separator row, with its first
// n rows, without a sum and without a number.

#include "navigation/NavDiagnostic.h"
#include "database/MemRecordset.h"

#include <QString>
#include <QStringList>

namespace orvane {

struct TeamRule {
    // Fields copied from a member's row, after Pos and Country, in this order.
    QStringList memberColumns;
    QString totalField = QStringLiteral("PenTot");
    bool needsSlash = true;        // only texts with "/" form teams
    bool lowestFirst = true;       // the lowest sum ranks first
    Qt::CaseSensitivity countryCase = Qt::CaseSensitive;
    QString sortField = QStringLiteral("PenTeamSort");
    QString teamTotalField = QStringLiteral("PenTeamTot");
    QString noTeamTitle = QStringLiteral("Orvane Landing team report.");
};

// The team size a box text gives (its leading number).
double teamSizeText(const QString& text);

// Builds the team rows (fields Pos, Country, the member columns, sortField,
// teamTotalField) from the individual rows, which must be in their result
// order, best first, and hold Country, the total field and the member
// columns. The individual set is left on its first row. A size that is not a
// whole number of 1 or more forms no team. Without a team the result is
// false, `teams` has its fields and no row, and the warning "There is no team
// with n competitors." is added to diag.
bool RankTeams(MemRecordset& individual, double teamSize, const TeamRule& rule, MemRecordset& teams,
               Diagnostics* diag = nullptr);

} // namespace orvane
