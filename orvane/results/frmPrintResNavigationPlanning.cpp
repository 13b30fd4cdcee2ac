// The flight-planning reports of the result window. Until they exist, View
// Report in the Planning kind and Print stay disabled.
#include "results/frmPrintResNavigation.h"

namespace orvane {

bool frmPrintResNavigation::hasPlanningReports() const { return false; }

void frmPrintResNavigation::Report_CompPlanningDet() {}

void frmPrintResNavigation::Report_CompPlanningAll() {}

void frmPrintResNavigation::Print_CompPlanningDet() {}

} // namespace orvane
