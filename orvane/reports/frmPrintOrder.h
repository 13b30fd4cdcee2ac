#pragma once
// frmPrintOrder: "Print Start Times", the planning and take-off timeline of
// one navigation test (reports/PlanningTimes.h builds it). The planning
// minutes are typed; with handicap scoring each class's own are used.

#include "ui/PrintWindow.h"

class QLineEdit;

namespace orvane {

class frmPrintOrder : public Form<frmPrintOrder, PrintWindow> {
    Q_OBJECT
public:
    frmPrintOrder();

    QLineEdit* txtPrint = nullptr;

protected:
    void Form_Load() override;
    void Report_View() override;
};

} // namespace orvane
