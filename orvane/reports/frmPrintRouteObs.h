#pragma once
// frmPrintRouteObs: "Print Route Observ. Targets", the route-observation
// sheet of a navigation test's route (reports/RouteSheets.h builds it) in
// the layout of the competition file's schema. Its boxes carry fixed
// titles and are not logged.

#include "ui/PrintWindow.h"

namespace orvane {

class frmPrintRouteObs : public Form<frmPrintRouteObs, PrintWindow> {
    Q_OBJECT
public:
    frmPrintRouteObs();

protected:
    void Cbo_Fill() override;
    void Report_View() override;
};

} // namespace orvane
