#pragma once
// What the route of a test in one competition file lacks of the same test's
// route in its master: the legs and targets the master's answers were given
// to. A copy of the results from the master leaves those answers out, so the
// lists of this file rank without them until the route is taken again.
//
//   QStringList lacks = routeLacksAnswered(gcnnDatabase, master, 1);   // "leg 4", "canvas 1"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace orvane {

class Database;

// The legs ("leg 4") and targets ("TP3", "canvas 1", "photo 2") of the
// test's route in `master` that its route in `here` lacks, where `master`
// holds a planning or target answer to them; each once, legs first.
QStringList routeLacksAnswered(Database& here, Database& master, int navTestNr);

// The line a list prints while routes lack them: "Not final: the route of
// test 1 lacks the master's leg 4, canvas 1; take the route again." for
// each test (numbers with their lacks); empty when none lacks anything.
QString routeLacksLine(const QList<std::pair<int, QStringList>>& lacks);

} // namespace orvane
