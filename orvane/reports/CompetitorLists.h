#pragma once
// The competitor list and the list of validity periods, UI-free: the sort
// field chosen by its text from a fixed table, the rows read (all
// competitors or one test's start list) and the two reports "Competitors".
//
//   auto rows = readCompetitorList(navTestNr, "Surname");        // 0: every competitor with a registered aircraft
//   Report list = rptCompetitors(rows, routeNameOfTest(navTestNr), gbolHandicap, gbolPent);
//   Report dates = rptValidityDate(readValidityList(navTestNr, "Surname"));
//
// A sort text the table does not know sorts by CompNr; rows equal in the
// sort field stand in CompNr order.

#include "platform/Report.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace orvane {

// The column a sort text chooses ("Aircraft reg." sorts the validity list
// by number); only these names reach the query.
QString competitorSortColumn(const QString& sortText, bool validityList);

struct CompetitorListRow {
    QVariant compNr, tas;
    QString firstName, surname, country, aircraftReg, aircraftType;
    bool pent = false, deb = false;
};
// navTestNr 0: every competitor whose aircraft is registered; else the
// test's start list (joined with Aircraft).
std::vector<CompetitorListRow> readCompetitorList(int navTestNr, const QString& sortText);

struct ValidityRow {
    QVariant compNr;
    QString firstName, surname, country;
    QVariant fai, medical, sep;
};
// navTestNr 0: every competitor; else the test's start list.
std::vector<ValidityRow> readValidityList(int navTestNr, const QString& sortText);

// A stored expiry date as dates are shown (shownDate), or twelve
// underscores when it is empty.
QString validityText(const QVariant& date);

// routeName empty: the list of all competitors ("Competitors").
Report rptCompetitors(const std::vector<CompetitorListRow>& rows, const QString& routeName, bool handicap, bool pent);
Report rptValidityDate(const std::vector<ValidityRow>& rows);

} // namespace orvane
