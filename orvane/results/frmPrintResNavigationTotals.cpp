// The navigation reports of the result window (one test, several tests, the
// teams). Until they exist, View Report in the Navigation kind stays disabled.
#include "results/frmPrintResNavigation.h"

namespace orvane {

bool frmPrintResNavigation::hasNavigationReports() const { return false; }

void frmPrintResNavigation::Report_Navigation() {}

void frmPrintResNavigation::Report_Navigation_All() {}

void frmPrintResNavigation::Report_NavigationTeam() {}

} // namespace orvane
