#pragma once
// The start list of a navigation test as the competitor selection changes
// it: the two lists, appending competitors with the next start numbers, the
// related records a removal would take with it, and the removal with the
// renumbering. Every change runs in one transaction and is whole or nothing.
//
//   CompAddLists lists = loadCompAddLists(gcnnDatabase, gintNavTestNr, gbolHandicap);
//   addToStartList(gcnnDatabase, test, {3, 5}, lists.right.size());
//   CompetitorRemoval rel = relatedRecords(gcnnDatabase, test, compNr, lists.navTestCount);
//   if (!rel.items.isEmpty()) answer = MsgBox(relatedQuestion(rel.items), ...);
//   removeFromStartList(gcnnDatabase, test, compNr, yes, keepRows, lists.navTestCount);

#include "database/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvane {

struct CompAddRow {
    int compNr = 0;
    QString text;
};
struct CompAddLists {
    QList<CompAddRow> left;   // competitors without a row in the test, by CompNr
    QList<CompAddRow> right;  // the test's start list by StartNr
    int navTestCount = 0;     // tests numbered above 0
};

// The row text: number, two blanks, first name, blank, surname, "*  " for a
// handicapped competitor while handicap scoring is on (else three blanks),
// registration.
QString compAddRowText(int compNr, const QString& firstName, const QString& surname, int handiClass,
                       const QString& registration, bool handicap);

CompAddLists loadCompAddLists(Database& db, int navTestNr, bool handicap);

// Appends Order rows for the competitors in this order with start numbers
// startAfter + 1, + 2, ..., wind direction and speed 0.
void addToStartList(Database& db, int navTestNr, const QList<int>& compNrs, int startAfter);

// What a removal of one competitor (or of all, compNr empty) would take with
// it: the items of the question, in its order, and whether the test has
// start-list rows to remove.
struct CompetitorRemoval {
    QStringList items;
    int orderRows = 0;
};
CompetitorRemoval relatedRecords(Database& db, int navTestNr, std::optional<int> compNr, int navTestCount);

// The question's text for those items.
QString relatedQuestion(const QStringList& items);

// Removes one competitor (or all) from the test in one transaction:
// with deleteRelated its tracks, planning answers, observations, other
// observations and, while the competition has one test, its landing start
// list rows; unless keepRows its Order rows of the test. After a removal of
// one competitor the test's start numbers become 1..n in their order.
void removeFromStartList(Database& db, int navTestNr, std::optional<int> compNr, bool deleteRelated, bool keepRows,
                         int navTestCount);

} // namespace orvane
