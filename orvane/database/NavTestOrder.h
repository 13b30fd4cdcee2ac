#pragma once
// The order of every list of navigation tests read from NavTest joined with
// Route: by date, then route, then test number, so tests of one day on one
// route always stand in number order.
//
//   Statement st(db, "SELECT ... FROM Route INNER JOIN NavTest ON ... WHERE ..." + NavTestListOrder);

#include <QString>

namespace orvane {

inline const QString NavTestListOrder = QStringLiteral(" ORDER BY NavTest.Date, Route.RouteNr, NavTest.NavTestNr");

} // namespace orvane
