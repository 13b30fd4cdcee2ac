#pragma once
// frmPrintMetrology: "Print Wind Conditions", the planning-wind poster or
// the list of every competitor's wind of one navigation test
// (reports/WindConditions.h builds them). The planning wind is read when the
// report is made. Closing the preview closes the window.

#include "ui/PrintWindow.h"

class QRadioButton;

namespace orvane {

class frmPrintMetrology : public Form<frmPrintMetrology, PrintWindow> {
    Q_OBJECT
public:
    frmPrintMetrology();

    std::array<QRadioButton*, 2> optMetReport{};

protected:
    void Form_Load() override;
    void Report_View() override;
};

} // namespace orvane
