/*
 * Supplies the chart mark-up form to the shared navigation test window, joining the test's rows
 * with its route name, its homerun value and the global handicap setting.
 */
#include "reports/frmPrintJudgingChartMarkUp.h"

#include "database/Globals.h"
#include "reports/JudgingForms.h"

namespace orvane {

frmPrintJudgingChartMarkUp::frmPrintJudgingChartMarkUp() : Form(QStringLiteral("frmPrintJudgingChartMarkUp"))
{
    setCaption(QStringLiteral("Print Juding Form for Chart Mark Up"));
    placement = {2000, 6000, 3500, 3000};
}

Report frmPrintJudgingChartMarkUp::buildReport(int navTestNr)
{
    return rptJudgingChartMarkUp(readJudgingFormRows(navTestNr), routeNameOfTest(navTestNr), homerunOfTest(navTestNr),
                                 gbolHandicap);
}

} // namespace orvane
