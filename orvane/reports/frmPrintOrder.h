#pragma once
// frmPrintOrder: "Print Start Times", the planning and take-off timeline of
// one navigation test (reports/PlanningTimes.h builds it). The planning
// minutes are typed; with handicap scoring each class's own are used.

#include "reports/frmNavTestPrint.h"

class QLineEdit;

namespace orvane {

class frmPrintOrder : public Form<frmPrintOrder, NavTestPrintWindow> {
    Q_OBJECT
public:
    frmPrintOrder();

    QLineEdit* txtPrint = nullptr;

protected:
    void Form_Load() override;
    Report buildReport(int navTestNr) override;
    void adjustReport(Report& rpt) override;
};

} // namespace orvane
