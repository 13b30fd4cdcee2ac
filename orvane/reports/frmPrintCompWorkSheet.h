#pragma once
// frmPrintCompWorkSheet: "Print Competitors Worksheet", the planning
// worksheet of one navigation test (reports/CompetitorWorksheet.h builds it).
// A red line warns while the chosen test's route measures its legs on the
// map. Closing the preview closes the window.

#include "ui/PrintWindow.h"

namespace orvane {

class frmPrintCompWorkSheet : public Form<frmPrintCompWorkSheet, PrintWindow> {
    Q_OBJECT
public:
    frmPrintCompWorkSheet();

protected:
    void Cbo_Fill() override;
    void Report_View() override;

private:
    void cboPrint_Click();
};

} // namespace orvane
