#pragma once
// NavTestPrintWindow: the print windows whose report is built from the
// chosen navigation test alone (the judging forms, the start times). On the
// print-window frame ("Select Route:", keys View Report and Exit) View checks
// the competition record, takes the chosen test (381 without a choice,
// nothing for test 0), builds the report, sets it up and previews it;
// closing the preview closes the window.
//
//   class frmPrintJudgingTakeoff : public Form<frmPrintJudgingTakeoff, NavTestPrintWindow> {
//       frmPrintJudgingTakeoff() : Form("frmPrintJudgingTakeoff") { setCaption(...); placement = {...}; }
//       Report buildReport(int navTestNr) override { return rptJudgingTo(...); }
//   };

#include "ui/PrintWindow.h"

namespace orvane {

class NavTestPrintWindow : public PrintWindow {
    Q_OBJECT
public:
    explicit NavTestPrintWindow(const QString& name);

protected:
    // The report of the chosen test.
    virtual Report buildReport(int navTestNr) = 0;
    // The window's own page changes after the standard setup.
    virtual void adjustReport(Report& rpt) { Q_UNUSED(rpt); }

    void Report_View() override;
};

} // namespace orvane
