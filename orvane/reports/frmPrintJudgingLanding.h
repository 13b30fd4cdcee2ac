#pragma once
// frmPrintJudgingLanding: "Print Landing Protokol". Builds the landing start
// list from a navigation test's start list (or renumbers the stored one,
// "Landing order"), reorders it by dragging a row to its new place, removes a
// competitor dragged out onto the window's bare surface, and shows the
// landing protocol in groups of the typed size (reports/LandingOrder.h).
// The protocol's preview leaves the window open.

#include "ui/PrintWindow.h"

#include <vector>

class QListWidget;

namespace orvane {

struct LandingListRow;

class frmPrintJudgingLanding : public Form<frmPrintJudgingLanding, PrintWindow> {
    Q_OBJECT
public:
    frmPrintJudgingLanding();

    std::array<QLabel*, 9> lblLanding{}; // lblPrint0 .. lblPrint8
    QListWidget* lstPrint = nullptr;

protected:
    void Form_Load() override;
    void Cbo_Fill() override;
    void cmdPrint_Click(int index) override;
    void Report_View() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Lst_Fill(int navTestNr);
    void showStoredList();
    void fillList(const std::vector<LandingListRow>& rows);
    void SetControlls(bool enabled);
    void growWithList();
    int rowHeight() const;
    void dropOrRemove(const QPoint& globalPos);

    QString mstrLandGroup, mstrLandMode;
    int mintDragRow = -1;
    int mintDropRow = -1;
    int mintLastY = 0;
    bool m_dragging = false;
};

} // namespace orvane
