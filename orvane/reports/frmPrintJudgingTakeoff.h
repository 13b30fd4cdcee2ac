#pragma once
// frmPrintJudgingTakeoff: "Print Juding Form for T/O", the judges' form of one navigation test
// (reports/JudgingForms.h builds it). Closing its preview closes the window.

#include "ui/PrintWindow.h"

namespace orvane {

class frmPrintJudgingTakeoff : public Form<frmPrintJudgingTakeoff, PrintWindow> {
    Q_OBJECT
public:
    frmPrintJudgingTakeoff();

protected:
    void Report_View() override;
};

} // namespace orvane
