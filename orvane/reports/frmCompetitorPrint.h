#pragma once
// CompetitorPrintWindow: the print windows of the handouts built per
// competitor (the flight plan, the debriefing sheets). On the print-window
// frame it adds the start list of the chosen test (lstPrint, extended
// selection), "Print in reverse order" (ticked at load from
// Properties/PrintOrder), and the keys View, Print and Exit:
//
//   class frmPrintCompFlightPlan : public Form<frmPrintCompFlightPlan, CompetitorPrintWindow> {
//       frmPrintCompFlightPlan() : Form("frmPrintCompFlightPlan") { setupCompetitorWindow("chkPrint"); }
//       std::optional<Report> buildReport(int startNr) override;   // shows its own message, else the report
//   };
//
// View builds and shows one report per chosen row, top to bottom (bottom to
// top when reversed); Print shows the printer dialog once and prints every
// report that could be built to that printer, then makes the program's
// printer the default again when it no longer is. A competitor whose report
// cannot be built is skipped after his message. The window keeps no open flag.

#include "ui/PrintWindow.h"

#include <optional>
#include <vector>

class QCheckBox;
class QGridLayout;
class QListWidget;

namespace orvane {

class CompetitorPrintWindow : public PrintWindow {
    Q_OBJECT
public:
    explicit CompetitorPrintWindow(const QString& name);

    QListWidget* lstPrint = nullptr;
    QCheckBox* chkReverse = nullptr;   // "Print in reverse order"

    // The start numbers of the selected rows in the order they are built.
    std::vector<int> chosenStartNumbers() const;

protected:
    // Builds the controls: the test list on the left (extra controls go
    // into leftColumn() below it), the start list with its label, the
    // reverse check box (named reverseName) and the keys on the right (an
    // extra control above the list goes into rightTop()).
    void setupCompetitorWindow(const QString& reverseName);
    QGridLayout* leftColumn() const { return m_left; }
    QGridLayout* rightTop() const { return m_rightTop; }

    // One competitor's report, or nothing after its message was shown.
    virtual std::optional<Report> buildReport(int startNr) = 0;
    // View: every chosen competitor's report in a preview of its own.
    virtual void viewReports();
    // After a key's command completed (not after a cancel or an error).
    virtual void afterKey(int index) { Q_UNUSED(index); }

    void Cbo_Fill() override;
    void lstPrint_Fill();
    void cmdPrint_Click(int index) override;
    void Report_View() override {}
    void Form_Load() override;

private:
    QGridLayout* m_left = nullptr;
    QGridLayout* m_rightTop = nullptr;
};

} // namespace orvane
