#pragma once
// The navigation-test window with the estimated landing time: the same window
// as frmNavTest_Dll (NavTestWindow) with its own options. Its start list has
// twelve columns, "Est. landing" (the finish-point time plus the home run)
// before "Locked"; "&Optimize Takeoff Times" asks nothing; a declined
// deletion reloads the test; a one-row start list keeps the notes of the
// previous check; the recalculation from a start number reports under
// "CalcStartTime_New". It shares slot 26 with frmNavTest_Dll: only one of the
// two is open at a time (NavTestWindow::showOnly).
//
//   frmNavTest_Dll_New::showOnly();   // Data Entry > "Navigation Tests (Est. landing)"
#include "navtests/frmNavTest_Dll.h"

namespace orvane {

class frmNavTest_Dll_New : public Form<frmNavTest_Dll_New, NavTestWindow> {
    Q_OBJECT
public:
    frmNavTest_Dll_New();
    static NavTestWindowOptions windowOptions();
    // Shows this window as the one navigation-test window (see NavTestWindow::showOnly).
    static frmNavTest_Dll_New* showOnly();
};

} // namespace orvane
