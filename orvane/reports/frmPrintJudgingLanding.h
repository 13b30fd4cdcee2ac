#pragma once
// frmPrintJudgingLanding: "Print Landing Protocol". Opening it stores
// nothing: it shows the stored landing start list, or, while none is stored,
// the list Update would store from every test's start list. Update builds it
// so (asking first where a stored order would be lost), choosing a test
// builds it from that test's start list, "Landing order" renumbers the stored
// one; the list is reordered by dragging a row to its new place, a
// competitor dragged out onto the window's bare surface is removed, and the
// landing protocol shows in groups of the typed size (reports/LandingOrder.h).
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
    QLabel* lblNotStored = nullptr; // shown while no landing start list is stored

protected:
    void Form_Load() override;
    void Cbo_Fill() override;
    void cmdPrint_Click(int index) override;
    void Report_View() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Lst_Fill(int navTestNr);
    void showLandingOrder();
    void startListMissing();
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
