/*
 * Binds menu command names to the functions that open windows or start imports. The main window's
 * constructor walks the table once and copies the pairs into its own command map, where a click
 * looks the name up; nothing here runs until then. Matching is by plain text, so a name must be
 * spelled exactly as the menu code spells it. Route windows get their print keys in a separate
 * step, as openers stored under a key, so both ways of asking for a route printout end in the same
 * report window.
 */
#include "shell/MainCommands.h"

#include "competitors/frmAircraft.h"
#include "competitors/frmCompetitor.h"
#include "competitors/frmExpCompetitor.h"
#include "competitors/frmImpCompetitor.h"
#include "judging/frmObservations.h"
#include "judging/frmOtherObservations.h"
#include "judging/frmGroundRes.h"
#include "judging/frmLandingsNew.h"
#include "navtests/frmNavTest_Dll.h"
#include "pentathlon/frmPentathlon.h"
#include "pentathlon/frmPrintJudgingPent.h"
#include "pentathlon/frmPrintResPent.h"
#include "navtests/frmNavTest_Dll_New.h"
#include "results/frmPrintResFinalNew.h"
#include "results/frmPrintResLanding.h"
#include "results/frmPrintResNavigation.h"
#include "results/frmPrintResObs.h"
#include "reports/frmPrintCheckPoints.h"
#include "reports/frmPrintCompWorkSheet.h"
#include "reports/frmPrintCompetitors.h"
#include "reports/frmPrintMetrology.h"
#include "reports/frmPrintCompFlightPlan.h"
#include "reports/frmPrintDebriefing.h"
#include "reports/frmPrintJudgingChartMarkUp.h"
#include "reports/frmPrintJudgingLanding.h"
#include "reports/frmPrintJudgingVideo.h"
#include "reports/frmPrintJudgingTakeoff.h"
#include "reports/frmPrintOrder.h"
#include "reports/frmPrintRoute.h"
#include "reports/frmPrintRouteObs.h"
#include "shell/frmCompetitionSign.h"
#include "exchange/frmImpRouteOrvane.h"
#include "ui/WindowGlobals.h"
#include "shell/SubComp.h"
#include "shell/frmGetResaults.h"
#include "shell/frmShare.h"
#include "shell/frmPenalty.h"
#include "routes/frmRoute.h"
#include "viewer/frmPrintViewFlight.h"
#include "viewer/frmResult.h"

#include <QScopedValueRollback>

namespace orvane {

namespace {

// A line holds a string literal and a lambda without captures, which converts to a plain function
// pointer, so state a command needs has to travel through globals. The two lines named
// frmPrintResPent and frmPrintJudgingPent match no menu item: the pentathlon items set
// gintPentKind and then run these names. When a name appears on more than one line, the later line
// is the one that stays in the command map.
const MainCommand kCommands[] = {
    {"mnuDataCompetition", [] { frmCompetitionSign::open(); }},
    {"mnuDataRoute", [] { frmRoute::open(); }},
    {"mnuDataPenalty", [] { frmPenalty::open(); }},
    {"mnuDataCompetitors", [] { frmCompetitor::open(); }},
    {"mnuDataAircraft", [] { frmAircraft::open(); }},
    {"mnuFileImpCompDB", [] { frmImpCompetitor::open(); }},
    {"mnuFileImpSubComp", [] { frmImpCompetitor::open(); }},
    {"mnuFileImpCompEmail", [] { frmCompetitor::mnuFileImpCompEmail_Click(); }},
    {"mnuFileExpCompetitor", [] { frmExpCompetitor::open(); }},
    {"mnuDataNavTest", [] { frmNavTest_Dll::open(); }},
    {"mnuPrintResultNavigation", [] { frmPrintResNavigation::open(); }},
    {"mnuDataPent", [] { frmPentathlon::open(); }},
    {"mnuFileImpPent", [] { frmPentathlon::ImportFromMenu(); }},
    {"frmPrintResPent", [] { frmPrintResPent::openKind(); }},
    {"frmPrintJudgingPent", [] { frmPrintJudgingPent::openKind(); }},
    {"mnuDataNavTest", [] { frmNavTest_Dll::showOnly(); }},
    {"mnuDataNavTestNew", [] { frmNavTest_Dll_New::showOnly(); }},
    {"mnuFileImpSubRoute", [] {
         // Set before the window opens, so that a route number left over from an earlier import is
         // not carried into this one.
         gintImpRouteNr = 0;
         frmImpRouteOrvane::open();
     }},
    {"mnuFileImpSubRes", [] { frmGetResaults::open(); }},
    {"mnuFileExpShare", [] { frmShare::open(); }},
    {"mnuFileImpSubNav", [] {
         // The import runs first; if it throws, the window is not shown and the flag is left
         // untouched. The flag is then true only while showOnly runs: the rollback object puts the
         // former value back when the lambda ends, also when showOnly throws.
         ImpNavTest();
         const QScopedValueRollback answered(NavTestWindow::masterImportJustRun, true);
         frmNavTest_Dll::showOnly();
     }},
    {"mnuDataTargetObservations", [] { frmObservations::open(); }},
    {"mnuDataOtherObservations", [] { frmOtherObservations::open(); }},
    {"mnuViewFlights", [] { frmResult::open(); }},
    {"mnuPrintPrintFlight", [] { frmPrintViewFlight::open(); }},
    {"mnuDataFlightPlanning", [] { frmGroundRes::open(); }},
    {"mnuDataLandingsNew", [] { frmLandingsNew::open(); }},
    {"mnuFileImpLand", [] { frmLandingsNew::mnuFileImpLand(); }},
    {"mnuPrintResultFinRes", [] { frmPrintResFinalNew::open(); }},
    {"mnuPrintResultLanding", [] { frmPrintResLanding::open(); }},
    {"mnuPrintResultSpObs", [] { frmPrintResObs::open(); }},
    {"mnuPrintJudgingFormsToTimes", [] { frmPrintJudgingTakeoff::open(); }},
    {"mnuPrintJudgingFormsChartMarking", [] { frmPrintJudgingChartMarkUp::open(); }},
    {"mnuPrintTimes", [] { frmPrintOrder::open(); }},
    {"mnuPrintJudgingFormsCP", [] { frmPrintCheckPoints::open(); }},
    {"mnuPrintJudgingFormsLandings", [] { frmPrintJudgingLanding::open(); }},
    {"mnuPrintJudgingFormsVideo", [] { frmPrintJudgingVideo::open(); }},
    {"mnuPrintCompetitors", [] { frmPrintCompetitors::open(); }},
    {"mnuPrintMet", [] { frmPrintMetrology::open(); }},
    {"mnuPrintHandoutsCompWork", [] { frmPrintCompWorkSheet::open(); }},
    {"mnuPrintHandoutsCompFlightPlan", [] { frmPrintCompFlightPlan::open(); }},
    {"mnuPrintJudgingFormsDebriefing", [] { frmPrintDebriefing::open(); }},
    {"mnuPrintRoutesTpCp", [] { frmPrintRoute::open(); }},
    {"mnuPrintRoutesSpecObs", [] { frmPrintRouteObs::open(); }},
};

} // namespace

// The span views the static array without copying it, so it stays valid for the whole run and its
// length follows the table.
std::span<const MainCommand> mainCommands() { return kCommands; }

void registerWindowOpeners()
{
    // The keys must match the ones the route windows ask for. The first and third open the same
    // windows as mnuPrintRoutesTpCp and mnuPrintRoutesSpecObs; the second enters the route report
    // through openWithCheckpoints instead.
    frmRoute::registerOpener(QStringLiteral("Print"), [] { frmPrintRoute::open(); });
    frmRoute::registerOpener(QStringLiteral("PrintSecretCp"), [] { frmPrintRoute::openWithCheckpoints(); });
    frmRoute::registerOpener(QStringLiteral("PrintRouteObs"), [] { frmPrintRouteObs::open(); });
}

} // namespace orvane
