/*
 * Lets the user pick a navigation test and shows the route-observation sheet of its route.
 * Cbo_Fill loads the tests into the first combo box, and Report_View reads the chosen test, builds
 * its rows and lays them out as a report. Both run under guard with a box title of their own.
 */
#include "reports/frmPrintRouteObs.h"

#include "database/Globals.h"
#include "database/Recordset.h"
#include "reports/Handouts.h"
#include "reports/RouteSheets.h"

#include <QComboBox>

namespace orvane {

namespace {

// "number  description" under a fixed title, no icon, no log, no trace.
ErrorStyle titled(const QString& title) { return ErrorStyle::untitled().withTitle(title); }

} // namespace

frmPrintRouteObs::frmPrintRouteObs() : Form(QStringLiteral("frmPrintRouteObs"))
{
    setCaption(QStringLiteral("Print Route Observ. Targets"));
    printErrors = titled(QStringLiteral("cmdPrint"));   // the keys take the style they are made with
    setupPrintWindow(QStringLiteral("Select Route:"), {QStringLiteral("View Report"), QStringLiteral("Exit")});
    printErrors = titled(QStringLiteral("Loading Form"));
    placement = {2000, 6000, 4000, 2970};
}

void frmPrintRouteObs::Cbo_Fill()
{
    guard(this, QStringLiteral("Cbo_Fill"), titled(QStringLiteral("cboFill")), [&] {
        cboPrint[0]->clear();
        Statement st(gcnnDatabase, QStringLiteral("SELECT t.NavTestNr, r.RouteName FROM NavTest t "
                                                  "INNER JOIN Route r ON r.RouteNr = t.RouteNr ORDER BY t.NavTestNr"));
        // Tests that fly one route get the same text, so only the test number kept as item data
        // tells them apart.
        while (st.step())
            cboPrint[0]->addItem(QStringLiteral("Route ") + st.value(1).toString(), int(st.columnInt64(0)));
        if (cboPrint[0]->count() > 0)
            cboPrint[0]->setCurrentIndex(0);
    });
}

void frmPrintRouteObs::Report_View()
{
    guard(this, QStringLiteral("Report_View"), titled(QStringLiteral("Report View")), [&] {
        if (!checkCompetitionRecord())
            return;
        // The index is -1 when the list is empty or nothing is chosen.
        if (cboPrint[0]->currentIndex() < 0)
            throw noChosenItemError();
        // Rows and layout must agree, so one flag goes to both buildRouteObsSheet and rptRouteObs.
        const bool newer = routeObsNewerLayout(gstrDbVersion);
        const RouteObsInput in = readRouteObsInput(chosenTest());
        const RouteObsBuild built = buildRouteObsSheet(in, newer);
        if (!built.ok) {
            showDiagnostic(built.message);
            return;
        }
        Report rpt = rptRouteObs(in.routeName, built.rows, newer);
        setupReport(rpt);
        showPrintReport(rpt, false);
    });
}

} // namespace orvane
