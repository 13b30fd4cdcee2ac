#pragma once
// frmPrintResNavigation: the result window of a navigation test, from which
// the judges show or print the flight-planning, flight-test and navigation
// results, each for one competitor in detail or for all competitors listed.
//
//   frmPrintResNavigation::open();                                    // the menu
//   frmPrintResNavigation::ShowCompetitorReport(                       // a window's Print key
//       frmPrintResNavigation::Flight, navTestNr, compNr, false);
//
// The kind strip tabPrint[0] (Planning, Flight, Navigation) and the scope
// strip tabPrint[1] (one competitor in detail, all listed) decide which lists
// and boxes are offered (SetControls) and which report View Report builds.
// The reports of each kind are members of this window: the flight reports
// here, the planning reports in frmPrintResNavigationPlanning.cpp and the
// navigation reports in frmPrintResNavigationTotals.cpp.
//
// Code that selects an item, a tab or a check box runs that control's
// handling itself (selectItem, selectTab, setBox); user clicks reach the same
// handlers through the controls' user-only signals.

#include "database/MemRecordset.h"
#include "database/Recordset.h"
#include "platform/ReportPattern.h"
#include "results/ReportEvents.h"
#include "ui/FormRegistry.h"
#include "ui/ReportPreview.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabBar;

namespace orvane {

class Report;
struct NavigationReportValues;

class frmPrintResNavigation : public Form<frmPrintResNavigation> {
    Q_OBJECT
public:
    // The kind tabs (tab number counted from 1) and the scope tabs.
    enum Kind { Planning = 1, Flight = 2, Navigation = 3 };
    enum Scope { Detail = 1, AllListed = 2 };

    frmPrintResNavigation();

    // The hand-over of a window's Print key: loads this window when needed
    // (its whole load runs first), selects the kind and the detail scope, the
    // test item of navTestNr (running its list handling) and the competitor
    // item of compNr, SetButtons(3) for the flight-planning window's hand-over,
    // and shows the window. A test or competitor without an item is never
    // replaced by another: no competitor item is then chosen.
    static frmPrintResNavigation* ShowCompetitorReport(int kind, int navTestNr, int compNr, bool planningHandOver);
    // Registers the hand-overs other windows' Print keys make to this window
    // (the flight-planning entry window's: its competitor's planning sheet).
    static void registerHandOvers();

    // The enabled states 0 to 3.
    void SetButtons(int index);

    int kind() const;   // 1 to 3
    QSize minimumSizeHint() const override;
    int scope() const;  // 1 or 2

    // ---- Controls (indexes as in the lists of the window)
    std::array<QTabBar*, 2> tabPrint{};
    std::array<QComboBox*, 6> cboPrint{};
    std::array<QLabel*, 6> lblPrint{};
    std::array<QCheckBox*, 4> chkPrint{};
    std::array<QPushButton*, 3> cmdPrint{};
    QProgressBar* pgrPrint = nullptr;
    QFrame* fraPrint1 = nullptr;

    // ---- Window state the reports read
    int16_t mintNavTestNr = 0;
    int16_t mintCompNr = 0;
    float msngGateHalfWidth = 0.5f;
    bool mbolPlanningData = false;
    bool mbolTrackData = false;
    bool mbolNavigation = false;
    bool mbolMultiTest = false;
    bool mbolAllClasses = false;
    bool mbolClassGateWidth = false;
    int16_t mintGateWidthClass = 0;
    bool mbolPhotoWithout = false;
    // The prepared tests in the order of the test list (with NavTest.Date).
    QList<PreparedTest> rstNavTest;
    // The competition record as read at load; unset when the allowances were
    // missing then (the reports fail as on an empty record set).
    bool rstCompetitionOpened = false;
    std::optional<Record> rstCompetition;

    // CompName of rstCompetition for the reports; none when it was never
    // opened or has no row.
    std::optional<QString> competitionNameForReports() const;
    // The same for a report that needs it: error 3021 without a competition row.
    QString reportCompetitionName() const;
    // The receiver of a report builder's boxes, progress, wait and
    // competition check (CollectCompetitionData).
    ReportEvents reportEvents();
    // The same for any result window: its progress bar, and its own
    // competition check. Each box ends the wait before it shows.
    static ReportEvents reportEventsOn(QProgressBar* bar, std::function<void()> competitionCheck);
    // Shows a built report in a preview of its own.
    ReportPreview* showResultReport(const Report& rpt);
    // The last report preview this window opened.
    ReportPreview* preview() const { return m_preview; }

    // ---- The reports
    void Report_CompFlightAll();
    void Report_CompFlightDet();
    // Planning reports (frmPrintResNavigationPlanning.cpp).
    void Report_CompPlanningDet();
    void Report_CompPlanningAll();
    // Print: the printer dialog, then the detailed planning report of
    // mintCompNr printed on the chosen printer.
    void Print_CompPlanningDet();
    // Navigation reports (frmPrintResNavigationTotals.cpp).
    void Report_Navigation();
    void Report_Navigation_All();
    void Report_NavigationTeam();

    // ---- Procedures of the window
    void CollectNavigationData();
    void CollectCompetitorData(int kind);
    void CollectCompetitionData();
    void CheckRouteData();
    void Cbo_Fill();
    void SetControls(int index);
    void DecimalSign();

    // Code's choices, each running the control's handling as a click does
    // (a tab or box only when it changes).
    void selectItem(int index, int item);
    void selectTab(int index, int tab);
    void setBox(int index, bool ticked);

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void tabPrint_Click(int index);
    void cboPrint_Click(int index);
    void chkPrint_Click(int index);
    void cmdPrint_Click(int index);
    void gateWidthScan();
    void showList(int index, bool visible);
    bool lookUpCompetitor();
    // The competition name, "Preliminary" and the gate width of a navigation
    // report; error 3021 without a competition row.
    NavigationReportValues navigationReportValues(float halfWidth) const;
    // The detailed planning sheet of mintCompNr in the chosen test, its
    // boxes shown; none after a message.
    std::optional<Report> planningSheet();
    bool waiting = false;
    QSize m_content;
    QPointer<ReportPreview> m_preview;
    // The rows of the one-test navigation list this click completed and showed.
    std::unique_ptr<MemRecordset> m_navigationRows;
    // The test those rows are of: it heads the team list too.
    QString m_navigationRoute;
    int m_navigationTestNr = 0;
};

} // namespace orvane
