#pragma once
// The competitors' worksheet of a navigation test, UI-free: the legs of the
// test's route with their distances and the report "Competitor WorkSheet".
//
//   bool map = worksheetLegsFromMap(navTestNr);        // the red warning of the window
//   WorksheetLegs legs = readWorksheetLegs(navTestNr);  // distances to two decimals
//   Report rpt = rptCompWorkSheet(legs);
//
// The route's own option decides whether the distances are measured on the
// map (MapLegDist × MapScale / 1 852 000) or calculated (LegDist); the
// program-wide current-route flag is never read or written here.

#include "platform/Report.h"

#include <QString>

#include <vector>

namespace orvane {

// The test's route measures its legs on the map.
bool worksheetLegsFromMap(int navTestNr);

struct WorksheetLegs {
    QString routeName;
    std::vector<double> distances; // NM, rounded half to even to 2 decimals, in flying order
};
// The legs ending at the turning points and the finish point (WpSortKey 2..9);
// a leg without its distance raises 94.
WorksheetLegs readWorksheetLegs(int navTestNr);

Report rptCompWorkSheet(const WorksheetLegs& legs);

} // namespace orvane
