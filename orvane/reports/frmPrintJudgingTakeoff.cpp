#include "reports/frmPrintJudgingTakeoff.h"

#include "database/Globals.h"
#include "reports/JudgingForms.h"

#include <QComboBox>

namespace orvane {

frmPrintJudgingTakeoff::frmPrintJudgingTakeoff() : Form(QStringLiteral("frmPrintJudgingTakeoff"))
{
    setCaption(QStringLiteral("Print Juding Form for T/O"));
    setupPrintWindow(QStringLiteral("Selec Route:"), {QStringLiteral("View Report"), QStringLiteral("Exit")});
    placement = {2000, 6000, 3500, 3000};
}

void frmPrintJudgingTakeoff::Report_View()
{
    guard(this, QStringLiteral("Report_View"), [&] {
        if (!checkCompetitionRecord())
            return;
        const int test = requireChosenTest();
        if (test <= 0)
            return;
        Report rpt = rptJudgingTo(readJudgingFormRows(test), routeNameOfTest(test), gbolHandicap);
        setupReport(rpt);
        showPrintReport(rpt);
    });
}

} // namespace orvane
