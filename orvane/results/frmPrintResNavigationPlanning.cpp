// The flight-planning reports of the result window: the detailed sheet of
// one competitor (viewed, or printed through the printer dialog) and the
// ranked list of a test.
#include "results/frmPrintResNavigation.h"

#include "database/Globals.h"
#include "database/ZentGlobal.h"
#include "judging/frmGroundRes.h"
#include "results/PlanningResults.h"
#include "ui/ErrorGuard.h"
#include "ui/ListFill.h"
#include "ui/Printing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>

namespace orvane {

void frmPrintResNavigation::registerHandOvers()
{
    // The callback captures nothing and ShowCompetitorReport is static, so it can be registered
    // before a result window exists. The true at the end marks the flight-planning hand-over.
    frmGroundRes::registerPrint([](int navTestNr, int compNr) {
        ShowCompetitorReport(Planning, navTestNr, compNr, true);
    });
}

// Shared by the view and the print path. The test is read afresh from the list, but mintCompNr
// must already be set by the caller. It has no guard of its own, so it must be called inside one.
std::optional<Report> frmPrintResNavigation::planningSheet()
{
    mintNavTestNr = int16_t(selectedData(cboPrint[0]).toInt());
    Diagnostics boxes;
    std::optional<PlanningSheet> sheet;
    {
        // The inner block ends the wait cursor before showDiagnostics puts up its boxes.
        WaitCursor wait;
        sheet = buildPlanningSheet(gcnnDatabase, mintNavTestNr, mintCompNr, &boxes);
    }
    showDiagnostics(boxes);
    if (!sheet)
        return std::nullopt;
    // The class of the sheet becomes the shared gintHandiClass and stays so afterwards;
    // Report_CompPlanningAll reads the same variable.
    gintHandiClass = int16_t(sheet->handiClass);
    return rptResFlightPlanning(*sheet, reportCompetitionName());
}

void frmPrintResNavigation::Report_CompPlanningDet()
{
    guard(this, QStringLiteral("Report_CompPlanningDet"), [&] {
        if (const std::optional<Report> rpt = planningSheet())
            showResultReport(*rpt);
    });
}

void frmPrintResNavigation::Print_CompPlanningDet()
{
    // A cancelled printer dialog prints nothing and says nothing.
    runDirectPrint([&](QPrinter& printer) {
        // The guard sits inside the callback and bears the name of the viewing method, so an error
        // in the sheet is reported alike for viewing and printing.
        guard(this, QStringLiteral("Report_CompPlanningDet"), [&] {
            if (const std::optional<Report> rpt = planningSheet())
                printReport(*rpt, printer);
        });
    });
}

void frmPrintResNavigation::Report_CompPlanningAll()
{
    guard(this, QStringLiteral("Report_CompPlanningAll"), [&] {
        mintNavTestNr = int16_t(selectedData(cboPrint[0]).toInt());
        pgrPrint->setValue(0);
        ClassChoice classes;
        classes.handicap = gbolHandicap;
        // Without handicap classes the list always covers all. With gbolHandicap false and
        // mbolAllClasses false, allClasses still becomes true and handiClass 0, and the shared
        // gintHandiClass is set to 0 as well.
        classes.allClasses = mbolAllClasses || !gbolHandicap;
        classes.handiClass = gbolHandicap ? gintHandiClass : 0;
        if (!gbolHandicap)
            gintHandiClass = 0;
        Diagnostics boxes;
        std::optional<PlanningList> list;
        {
            WaitCursor wait;
            list = buildPlanningList(gcnnDatabase, mintNavTestNr, classes, &boxes);
        }
        showDiagnostics(boxes);
        // The boxes shown above have already told the reason, so nothing more is said here.
        if (!list)
            return;
        PlanningListCaptions captions;
        captions.competition = reportCompetitionName();
        captions.trophy = GetTrophy(QStringLiteral("Planing"));
        captions.preliminary = chkPrint[2]->isChecked();
        captions.classes = classes;
        showResultReport(rptResFlightPlanSummary(*list, captions));
    });
}

} // namespace orvane
