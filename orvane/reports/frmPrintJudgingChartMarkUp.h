#pragma once
// frmPrintJudgingChartMarkUp: "Print Juding Form for Chart Mark Up", the judges' form of one navigation test
// (reports/JudgingForms.h builds it). Closing its preview closes the window.

#include "reports/frmNavTestPrint.h"

namespace orvane {

class frmPrintJudgingChartMarkUp : public Form<frmPrintJudgingChartMarkUp, NavTestPrintWindow> {
    Q_OBJECT
public:
    frmPrintJudgingChartMarkUp();

protected:
    Report buildReport(int navTestNr) override;
};

} // namespace orvane
