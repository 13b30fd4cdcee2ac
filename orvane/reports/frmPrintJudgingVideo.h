#pragma once
// frmPrintJudgingVideo: "Print Video recording order", the order of the
// landings of the landing start list, "One by one" or "Tuch and go" in
// groups (reports/LandingOrder.h numbers them). It opens in touch-and-go
// with the group size the landing protocol stored; its preview leaves the
// window open.

#include "ui/PrintWindow.h"

#include <vector>

class QGroupBox;
class QRadioButton;

namespace orvane {

struct VideoLine;

class frmPrintJudgingVideo : public Form<frmPrintJudgingVideo, PrintWindow> {
    Q_OBJECT
public:
    frmPrintJudgingVideo();

    std::array<QGroupBox*, 2> fraPrint{};
    std::array<QRadioButton*, 2> optPrint{};

protected:
    void Form_Load() override;
    void Cbo_Fill() override;
    void cmdPrint_Click(int index) override;
    void Report_View() override {}

private:
    void SetControls();
    void Report_OneByOne();
    void Report_TGL();
    void showVideo(const std::vector<VideoLine>& lines, bool touchAndGo);

    QString mstrLandGroup, mstrLandMode;
    int mintLandRest = 0;
};

} // namespace orvane
