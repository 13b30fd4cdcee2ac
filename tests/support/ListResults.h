#pragma once
// What the result lists show of a test's crews, read with the lists' own
// code, to compare before and after a change: the crews whose result
// changed are the ones a question must name.
#include <QString>

#include <map>
#include <set>

namespace orvane::testsupport {

// What the navigation list (with the targets, both gate widths) and the
// planning list show of each crew of a test, by competitor; under 0 the
// lists that stop.
std::map<int, QString> listResults(int navTestNr);

// The crews whose list results differ (0: a list that stops).
std::set<int> changedCrews(const std::map<int, QString>& before, const std::map<int, QString>& after);

// The crews as a route change's question names them: "3 crews (1 Anna
// Berg, 2 Per Dahl, 3 Eva Holm)", start number and name in start-list order,
// read from test navTestNr's start list.
QString namedCrews(int navTestNr, const std::set<int>& crews);

} // namespace orvane::testsupport
