#pragma once
// frmPrintCompetitors: "Print Competitors", the list of every competitor or
// of one test's start list in a chosen order, and with "Validity periods"
// ticked the list of their licence expiry dates (reports/CompetitorLists.h
// builds both). Closing either preview closes the window.

#include "ui/PrintWindow.h"

class QCheckBox;

namespace orvane {

class frmPrintCompetitors : public Form<frmPrintCompetitors, PrintWindow> {
    Q_OBJECT
public:
    frmPrintCompetitors();

    QCheckBox* chkPrint = nullptr;
    // The two previews of the last View (nullptr when not shown).
    ReportPreview* competitorPreview() const { return m_competitors; }
    ReportPreview* validityPreview() const { return m_validity; }

protected:
    void Cbo_Fill() override;
    void Report_View() override;

private:
    void cboPrint_Click();
    void Report_Comp();
    void Report_Date();
    QPointer<ReportPreview> m_competitors, m_validity;
};

} // namespace orvane
