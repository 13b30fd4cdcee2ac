#pragma once
// frmPrintCompFlightPlan: "Print Competitors Flight Plan", the computer
// flight plans of chosen competitors of a prepared test
// (reports/FlightPlan.h builds them), viewed or printed.

#include "reports/frmCompetitorPrint.h"

namespace orvane {

class frmPrintCompFlightPlan : public Form<frmPrintCompFlightPlan, CompetitorPrintWindow> {
    Q_OBJECT
public:
    frmPrintCompFlightPlan();

protected:
    std::optional<Report> buildReport(int startNr) override;
};

} // namespace orvane
