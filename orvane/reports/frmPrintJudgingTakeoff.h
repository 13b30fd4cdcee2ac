#pragma once
// frmPrintJudgingTakeoff: "Print Juding Form for T/O", the judges' form of one navigation test
// (reports/JudgingForms.h builds it). Closing its preview closes the window.

#include "reports/frmNavTestPrint.h"

namespace orvane {

class frmPrintJudgingTakeoff : public Form<frmPrintJudgingTakeoff, NavTestPrintWindow> {
    Q_OBJECT
public:
    frmPrintJudgingTakeoff();

protected:
    Report buildReport(int navTestNr) override;
};

} // namespace orvane
