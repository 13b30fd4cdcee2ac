#include "reports/frmPrintJudgingChartMarkUp.h"

#include "database/Globals.h"
#include "reports/JudgingForms.h"

#include <QComboBox>

namespace orvane {

frmPrintJudgingChartMarkUp::frmPrintJudgingChartMarkUp() : Form(QStringLiteral("frmPrintJudgingChartMarkUp"))
{
    setCaption(QStringLiteral("Print Juding Form for Chart Mark Up"));
    setupPrintWindow(QStringLiteral("Selec Route:"), {QStringLiteral("View Report"), QStringLiteral("Exit")});
    placement = {2000, 6000, 3500, 3000};
}

void frmPrintJudgingChartMarkUp::Report_View()
{
    guard(this, QStringLiteral("Report_View"), [&] {
        if (!checkCompetitionRecord())
            return;
        const int test = requireChosenTest();
        if (test <= 0)
            return;
        Report rpt = rptJudgingChartMarkUp(readJudgingFormRows(test), routeNameOfTest(test), homerunOfTest(test), gbolHandicap);
        setupReport(rpt);
        showPrintReport(rpt);
    });
}

} // namespace orvane
