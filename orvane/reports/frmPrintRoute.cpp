/*
 * Offers the stored routes in a combo and shows the sheet of the chosen one, with or without
 * secret check points. Report_View needs a competition and a chosen route, then loads the route,
 * builds its rows and lays them out. If the rows cannot be built, the builder's message is shown
 * and no preview opens.
 */
#include "reports/frmPrintRoute.h"

#include "database/Globals.h"
#include "database/Recordset.h"
#include "reports/Handouts.h"
#include "reports/RouteSheets.h"
#include "database/Connect.h"
#include "ui/MainWindow.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace orvane {

frmPrintRoute::frmPrintRoute() : Form(QStringLiteral("frmPrintRoute"))
{
    setCaption(QStringLiteral("Print Route Tp and Cp"));
    setupPrintWindow(QStringLiteral("Select Route:"), {QStringLiteral("View Report"), QStringLiteral("Exit")});
    lblPrint[1] = new QLabel(QStringLiteral("70 kt GS use for zero wind times:"), this);
    lblPrint[1]->setObjectName(QStringLiteral("lblPrint1"));
    lblPrint[1]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    chkRoute = new QCheckBox(QStringLiteral("Check to include Secret Check Points"), this);
    chkRoute->setObjectName(QStringLiteral("chkRoute"));
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) {
        box->insertWidget(1, lblPrint[1]);
        box->insertWidget(2, chkRoute);
    }
    placement = {2000, 6000, 3500, 3765};
}

// The box is ticked once open() has returned, so the user still picks the route and can clear the
// tick before viewing.
void frmPrintRoute::openWithCheckpoints()
{
    frmPrintRoute* w = open();
    w->chkRoute->setChecked(true);
}

void frmPrintRoute::Cbo_Fill()
{
    cboPrint[0]->clear();
    Statement st(gcnnDatabase, QStringLiteral("SELECT RouteNr, RouteName FROM Route ORDER BY RouteNr"));
    // The route number travels as item data because the list position cannot stand for it: routes
    // 1 and 3 sit at indexes 0 and 1 but carry 1 and 3.
    while (st.step())
        cboPrint[0]->addItem(QStringLiteral("Route ") + st.value(1).toString(), int(st.columnInt64(0)));
    if (cboPrint[0]->count() > 0)
        cboPrint[0]->setCurrentIndex(0);
}

void frmPrintRoute::Report_View()
{
    guard(this, QStringLiteral("Report_View"), [&] {
        if (!competition()) {
            MsgBox(QStringLiteral("You must enter competition data before printing reports!"), vbExclamation,
                   QStringLiteral("Orvane varning"));
            if (MainWindow* main = mainWindow())
                main->openCompetitionWindow();
            return;
        }
        // With no routes the index is -1 and currentData().toInt() would give 0, so this stops
        // before a route 0 is looked up.
        if (cboPrint[0]->currentIndex() < 0)
            throw noChosenItemError();
        // Read once, so that the rows and the report laid out from them agree about the check
        // points.
        const bool withCheckpoints = chkRoute->isChecked();
        const RouteSheetInput in = readRouteSheetInput(cboPrint[0]->currentData().toInt());
        const RouteSheetBuild built = buildRouteSheet(in, withCheckpoints);
        if (!built.ok) {
            showDiagnostic(built.message);
            return;
        }
        Report rpt = rptRoute(in, built.rows, withCheckpoints);
        setupReport(rpt);
        showPrintReport(rpt, false);
    });
}

} // namespace orvane
