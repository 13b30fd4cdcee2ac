#pragma once
// frmPrintDebriefing: "Print Debriefing sheet", the blank debriefing sheet
// of a prepared test ("Without competitors") or one sheet per chosen
// competitor (reports/Debriefing.h builds them), with or without the route
// sketch, the photo boxes by number or by place on the route. After each
// key the program's printer is made the default again when it no longer is.

#include "reports/frmCompetitorPrint.h"

#include <array>

class QGroupBox;
class QRadioButton;

namespace orvane {

struct DebriefingParts;

class frmPrintDebriefing : public Form<frmPrintDebriefing, CompetitorPrintWindow> {
    Q_OBJECT
public:
    frmPrintDebriefing();

    std::array<QCheckBox*, 3> chkPrint{};       // "Show route", "Without competitors", reverse order
    std::array<QRadioButton*, 2> optPrint{};    // "Photo number", "Photo location"
    QGroupBox* fraPrint = nullptr;

protected:
    void Form_Load() override;
    std::optional<Report> buildReport(int startNr) override;
    void viewReports() override;
    void afterKey(int index) override;

private:
    void Set_Controls(bool visible);
    void Report_View_Empty();
    // What both sheets take from the test: the route's points and targets,
    // the answer boxes, the sketch square and, with "Show route", the sketch.
    void sheetParts(int test, int headerHeight, DebriefingParts& parts);
};

} // namespace orvane
