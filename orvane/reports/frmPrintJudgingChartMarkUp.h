#pragma once
// frmPrintJudgingChartMarkUp: "Print Juding Form for Chart Mark Up", the judges' form of one navigation test
// (reports/JudgingForms.h builds it). Closing its preview closes the window.

#include "ui/PrintWindow.h"

namespace orvane {

class frmPrintJudgingChartMarkUp : public Form<frmPrintJudgingChartMarkUp, PrintWindow> {
    Q_OBJECT
public:
    frmPrintJudgingChartMarkUp();

protected:
    void Report_View() override;
};

} // namespace orvane
