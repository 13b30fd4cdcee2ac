/*
 * Builds the flight plan of one competitor at a time for the inherited competitor window, which
 * supplies the test box and the start number.
 */
#include "reports/frmPrintCompFlightPlan.h"

#include "reports/FlightPlan.h"
#include "reports/Handouts.h"

#include <QComboBox>

namespace orvane {

frmPrintCompFlightPlan::frmPrintCompFlightPlan() : Form(QStringLiteral("frmPrintCompFlightPlan"))
{
    setCaption(QStringLiteral("Print Competitors Flight Plan"));
    setupCompetitorWindow(QStringLiteral("chkPrint"));
}

std::optional<Report> frmPrintCompFlightPlan::buildReport(int startNr)
{
    // Filled as the last step, so every early return below hands back no report.
    std::optional<Report> out;
    guard(this, QStringLiteral("Report_View"), [&] {
        if (!checkCompetitionRecord())
            return;
        if (cboPrint[0]->currentIndex() < 0)
            throw noChosenItemError();
        const FlightPlanBuild built = buildFlightPlan(readFlightPlanInput(chosenTest(), startNr));
        // Without a plan, the build result carries the message that tells the user why.
        if (!built.plan) {
            showDiagnostic(built.message);
            return;
        }
        Report rpt = rptComputerFlightPlan(*built.plan);
        setupReport(rpt);
        out = std::move(rpt);
    });
    return out;
}

} // namespace orvane
