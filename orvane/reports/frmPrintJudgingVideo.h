#pragma once
// frmPrintJudgingVideo: "Print Video recording order", the order of the
// landings of the landing start list, "One by one" or "Touch and go" in
// groups (reports/LandingOrder.h numbers them). It opens in touch-and-go
// with the group size the landing protocol stored; its preview leaves the
// window open, and Print prints the same order through the printer dialog.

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
    // print: through the printer dialog at once, else in a preview.
    void Report_OneByOne(bool print);
    void Report_TGL(bool print);
    void showVideo(const std::vector<VideoLine>& lines, bool touchAndGo, bool print);

    QString mstrLandGroup, mstrLandMode;
    int mintLandRest = 0;
};

} // namespace orvane
