#pragma once
// frmPrintRoute: "Print Route Tp and Cp", the route sheet of any route
// (reports/RouteSheets.h builds it): its points and, with chkRoute ticked,
// its secret checkpoints, with 70-kt zero-wind times. Opened from the
// menu and from the Print keys of the route windows; the checkpoint
// window's key also ticks chkRoute.

#include "ui/PrintWindow.h"

class QCheckBox;

namespace orvane {

class frmPrintRoute : public Form<frmPrintRoute, PrintWindow> {
    Q_OBJECT
public:
    frmPrintRoute();

    QCheckBox* chkRoute = nullptr;

    // Opens the window with the secret checkpoints included.
    static void openWithCheckpoints();

protected:
    void Cbo_Fill() override;
    void Report_View() override;
};

} // namespace orvane
