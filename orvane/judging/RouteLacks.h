#pragma once
// What the route of a test in one competition file lacks of the same test's
// route in its master: the legs and targets the master's answers were given
// to. A copy of the results from the master leaves those answers out, so the
// lists of this file rank without them until the route is taken again.
//
//   QStringList lacks = routeLacksAnswered(gcnnDatabase, master, 1);   // "leg TP2–TP3", "canvas 1"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace orvane {

class Database;

// The legs ("leg TP3–FP", by their two ends) and targets ("TP3", "canvas 1", "photo 2") of the
// test's route in `master` that its route in `here` lacks, where `master`
// holds a planning or target answer to them; each once, legs first.
QStringList routeLacksAnswered(Database& here, Database& master, int navTestNr);

// Where the test's route in `here` is not the same route as in `master`,
// answered or not: each turning point, secret checkpoint, canvas and photo
// compared by its name ("TP2", "secret checkpoint 1 of leg 2", "canvas 1",
// "photo 3"): "TP2 missing" (the master's only), "TP4 not in the master's",
// "TP1 moved" (position; a target's leg or distance too), "mark of TP1"
// (a turning point's or canvas's mark, a photo's image), and "order of the
// points". Empty when the routes are the same or the test has no route in
// either file.
QStringList routeDifferences(Database& here, Database& master, int navTestNr);

// The crews `here` holds as the master's person on another aircraft or at
// another speed: "23 Marek Zieliński flies SP-XYZ at 90 kt here and SP-MZA
// at 85 kt in the master", one a crew (otherPersons, the one rule of the
// same crew).
QStringList crewDifferences(Database& here, Database& master);

// What a sub's list is not final for, against its master.
struct MasterDifferences {
    QList<std::pair<int, QStringList>> lacks;    // per test: routeLacksAnswered
    QList<std::pair<int, QStringList>> differs;  // per test: routeDifferences
    QStringList crews;                           // crewDifferences
};
// Reads them for the tests given.
MasterDifferences masterDifferences(Database& here, Database& master, const QList<int>& navTestNrs);

// The line a list prints while they hold: "Not final: the route of test 1
// lacks the master's leg 4, canvas 1 and differs from it: TP3 missing, TP1
// moved; take the route again." and for crews "...; 23 Marek Zieliński
// flies ... in the master; take the competitors again (File > Import Data >
// From Master > Competitors)." Empty when nothing differs.
QString notFinalLine(const MasterDifferences& d);
// The line for lacks alone.
QString routeLacksLine(const QList<std::pair<int, QStringList>>& lacks);

// What the fetch and share windows say of the test's route: "The route of
// test 1 here differs from the master's: TP3 missing, TP1 moved; take the
// route again (File > Import Data > From Master > Route)." (`where` names the
// file written: "here", "in sub competition 1 (Cup S)"; `how` the way to take
// it). Empty when the lists are empty.
QString routeDiffersNote(int navTestNr, const QString& where, const QString& whose, const QStringList& lacks,
                         const QStringList& differs, const QString& how);

} // namespace orvane
