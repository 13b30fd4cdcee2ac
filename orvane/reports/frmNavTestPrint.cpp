/*
 * Gives windows that need only a test number one shared View sequence, in which a subclass
 * supplies the report and may adjust it.
 */
#include "reports/frmNavTestPrint.h"

namespace orvane {

NavTestPrintWindow::NavTestPrintWindow(const QString& name) : PrintWindow(name)
{
    setupPrintWindow(QStringLiteral("Select Route:"), {QStringLiteral("View Report"), QStringLiteral("Exit")});
}

void NavTestPrintWindow::Report_View()
{
    guard(this, QStringLiteral("Report_View"), [&] {
        if (!checkCompetitionRecord())
            return;
        const int test = requireChosenTest();
        if (test <= 0)
            return;
        Report rpt = buildReport(test);
        setupReport(rpt);
        // Runs after setupReport, so what a subclass changes here stands in the preview.
        adjustReport(rpt);
        showPrintReport(rpt);
    });
}

} // namespace orvane
