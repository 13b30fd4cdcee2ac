#pragma once
// frmPrintViewFlight: "Print View Flight" (developer mode). For the chosen
// competitors of one test, the route map with each one's flown track, one
// rptViewFlight per competitor: View shows them, Print prints them after one
// printer dialog. Each map is loaded and drawn as the viewer shows that
// competitor after a click on his node, on data of its own: the viewer is
// never loaded, resized or closed.

#include "ui/FormRegistry.h"
#include "ui/ReportPreview.h"

#include <QPointer>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace orvane {

class frmPrintViewFlight : public Form<frmPrintViewFlight> {
    Q_OBJECT
public:
    frmPrintViewFlight();

    std::array<QLabel*, 2> lblPrint{};
    QComboBox* cboPrint0 = nullptr;
    QListWidget* lstPrint = nullptr;
    std::array<QPushButton*, 3> cmdPrint{};

    void Cbo_Fill();
    void fitRouteList();
    void lstPrint_Fill();
    void cmdPrint_Click(int index);
    // Shows or hides the competitor list and Print together (called by nothing).
    void Set_Controls(bool visible);
    // The report of the competitor with this start number in the chosen
    // test; none after an error (its box shown).
    std::optional<Report> Report_View_Comp(int startNr);
    // The previews View opened, in list order.
    const QList<QPointer<ReportPreview>>& previews() const { return m_previews; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<int> selectedStartNumbers() const;
    QList<QPointer<ReportPreview>> m_previews;
};

} // namespace orvane
