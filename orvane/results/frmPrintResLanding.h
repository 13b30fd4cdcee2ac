#pragma once
// The landing results window: the detailed sheet of one competitor, the
// results list of all competitors with the landing factor, and the landing
// teams after the list. The landing entry window prints a competitor's sheet
// through Report_ViewComp on this window's single instance (loaded hidden
// when it is not loaded):
//
//   frmPrintResLanding::instance()->Report_ViewComp(compNr);
//
// The window computes nothing itself: results/LandingResults.h builds the
// rows and reports.

#include "database/MemRecordset.h"
#include "platform/Report.h"
#include "ui/FormRegistry.h"

#include <QString>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabBar;

namespace orvane {

class frmPrintResLanding : public Form<frmPrintResLanding> {
    Q_OBJECT
public:
    frmPrintResLanding();

    QTabBar* tabPrint = nullptr;
    std::array<QComboBox*, 4> cboPrint{};   // factor, competitor, team size, class
    std::array<QLabel*, 4> lblPrint{};
    std::array<QCheckBox*, 2> chkPrint{};   // "Include team report.", "Preliminary"
    std::array<QPushButton*, 3> cmdPrint{}; // "View Report", "Break" (never shown), "Exit"
    QProgressBar* pgrPrint = nullptr;

    // The detailed sheet of a competitor; -1 the competitor chosen here.
    void Report_ViewComp(int printComp);
    void SetButtons(int state);

    // The last reports this window showed (tests read their pages).
    const std::optional<Report>& lastSheet() const { return m_sheet; }
    const std::optional<Report>& lastList() const { return m_list; }
    const std::optional<Report>& lastTeams() const { return m_teams; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void tabPrint_Click();
    void chkPrint_Click(int index);
    void cboPrint_Click(int index);
    void cmdPrint_Click(int index);
    void CollectCompetitionData();
    void CollectCompetitorData();
    void FillClassCombo();
    bool Report_ViewSummary();
    void Report_ViewTeam();
    // The competition's name from the record set read at loading; 3021 when
    // it was never read or held no row.
    QString competitionNameRead() const;
    void setTeamReportTicked(bool ticked);

    int mintCompNr = 0;
    int mintClass = 0;
    bool mbolAllClasses = false;
    bool mbolLandingRecords = false;
    bool m_compDataOpen = false;
    std::optional<QString> m_compName;
    MemRecordset m_results;
    std::optional<Report> m_sheet;
    std::optional<Report> m_list;
    std::optional<Report> m_teams;
};

} // namespace orvane
