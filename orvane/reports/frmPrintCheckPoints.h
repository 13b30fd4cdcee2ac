#pragma once
// frmPrintCheckPoints: "Print CP Times", the planned pass time of every
// competitor of a navigation test at one chosen point of its route
// (reports/CheckPointTimes.h computes and builds it). The window asks for the
// place text of the title and unloads itself once the report shows.

#include "ui/PrintWindow.h"

class QProgressBar;

namespace orvane {

class frmPrintCheckPoints : public Form<frmPrintCheckPoints, PrintWindow> {
    Q_OBJECT
public:
    frmPrintCheckPoints();

    QProgressBar* pgrPrint = nullptr;

protected:
    void Cbo_Fill() override;
    void cmdPrint_Click(int index) override;
    void Report_View() override;

private:
    void cboPrint_Click();
    int mintNavTestNr = 0;
};

} // namespace orvane
