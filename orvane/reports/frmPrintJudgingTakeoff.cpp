/*
 * Joins the judging rows of one navigation test with its route name and passes on gbolHandicap as
 * it stands when the report is built.
 */
#include "reports/frmPrintJudgingTakeoff.h"

#include "database/Globals.h"
#include "reports/JudgingForms.h"

namespace orvane {

frmPrintJudgingTakeoff::frmPrintJudgingTakeoff() : Form(QStringLiteral("frmPrintJudgingTakeoff"))
{
    setCaption(QStringLiteral("Print Juding Form for T/O"));
    placement = {2000, 6000, 3500, 3000};
}

Report frmPrintJudgingTakeoff::buildReport(int navTestNr)
{
    return rptJudgingTo(readJudgingFormRows(navTestNr), routeNameOfTest(navTestNr), gbolHandicap);
}

} // namespace orvane
