// The navigation reports of the result window: one test with its team
// report, and two or three tests side by side.
#include "results/frmPrintResNavigation.h"

#include "database/Globals.h"
#include "database/Recordset.h"
#include "database/ZentGlobal.h"
#include "results/FlightSummary.h"
#include "results/NavigationReport.h"
#include "results/NavigationResults.h"
#include "ui/ErrorGuard.h"
#include "ui/ListFill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>

namespace orvane {

// Fills only what the one-test, team and multi-test reports have in common; each caller adds its
// own route, trophy and class values. Without a competition row the name raises error 3021, so
// call it inside a guard.
NavigationReportValues frmPrintResNavigation::navigationReportValues(float halfWidth) const
{
    NavigationReportValues v;
    v.competitionName = reportCompetitionName();
    v.preliminary = chkPrint[2]->isChecked();
    v.gateHalfWidth = halfWidth;
    return v;
}

void frmPrintResNavigation::Report_Navigation()
{
    // Dropped before anything can fail: a run that stops or raises an error then leaves no rows
    // behind, and Report_NavigationTeam does nothing.
    m_navigationRows.reset();
    mbolPhotoWithout = false;
    guard(this, QStringLiteral("Report_Navigation"), [&] {
        mintNavTestNr = int16_t(selectedData(cboPrint[0]).toInt());
        msngGateHalfWidth = gateHalfWidthOf(cboPrint[1]->currentText());
        pgrPrint->setValue(0);
        NavigationRequest req;
        // The route name comes from the prepared tests. A number that is not among them, such as 0
        // when nothing is selected, leaves the request empty and raises the error below.
        for (const PreparedTest& t : rstNavTest)
            if (t.navTestNr == mintNavTestNr)
                req.tests.push_back({mintNavTestNr, t.routeName});
        if (req.tests.empty())
            throw Error(err::SubscriptOutOfRange);
        req.gateHalfWidth = msngGateHalfWidth;
        req.includeTargets = chkPrint[0]->isChecked();
        req.classes.handicap = gbolHandicap;
        // Without handicap classes every competitor is taken, whatever mbolAllClasses says.
        req.classes.allClasses = mbolAllClasses || !gbolHandicap;
        req.classes.handiClass = gintHandiClass;
        EngineTiming timing;
        NavigationRun run = buildNavigationResults(req, timing, reportEvents());
        if (!run.completed)
            return;
        mbolPhotoWithout = run.withoutPhotos;
        NavigationReportValues v = navigationReportValues(msngGateHalfWidth);
        v.routeName = req.tests.front().routeName;
        v.navTestNr = req.tests.front().navTestNr;
        v.notFlownMarks = holdsNotFlownMark(*run.rows);
        v.withoutPhotos = run.withoutPhotos;
        v.handicap = gbolHandicap;
        v.gateWidthDiffers = mbolClassGateWidth;
        v.allClasses = mbolAllClasses;
        v.handiClass = gintHandiClass;
        // Entry 81 is held as a full width per class, while the report wants half widths. The
        // divisor 2.0 keeps the fraction: a stored 1 gives 0.5.
        if (gbolHandicap) {
            v.classZeroHalfWidth = gintPenalty.at(81, 0) / 2.0;
            v.otherClassHalfWidth = gintPenalty.at(81, mintGateWidthClass) / 2.0;
        }
        Report rpt = rptResNavTest(v);
        // The rows were walked while they were built and checked for marks, so the cursor goes
        // back to the first row before the report is bound.
        run.rows->MoveFirst();
        rpt.bind(*run.rows);
        showResultReport(rpt);
        pgrPrint->setValue(0);
        // The team report of this click works on these rows.
        m_navigationRows = std::move(run.rows);
        // Kept together with the rows, so that the team list is headed by the test it was computed
        // from and need not ask the list box again.
        m_navigationRoute = v.routeName;
        m_navigationTestNr = v.navTestNr;
    });
}

// Moving the rows into a local empties the member, so one completed list feeds one team report at
// most, and the rows are freed when this method ends.
void frmPrintResNavigation::Report_NavigationTeam()
{
    // Only after a one-test list of the same click that was completed and shown.
    const std::unique_ptr<MemRecordset> rows = std::move(m_navigationRows);
    if (!rows)
        return;
    guard(this, QStringLiteral("Report_NavigationTeam"), [&] {
        msngGateHalfWidth = gateHalfWidthOf(cboPrint[1]->currentText());
        MemRecordset teams;
        bool planningMissing = false;
        Diagnostics boxes;
        // A false result ends the report after its boxes. Missing planning results are only
        // reported as information, and the team list is still shown.
        if (!buildNavigationTeams(*rows, cboPrint[3]->currentText(), chkPrint[0]->isChecked(), teams,
                                  planningMissing, &boxes)) {
            showDiagnostics(boxes);
            return;
        }
        if (planningMissing)
            showDiagnostic(resultMessage(QStringLiteral("Planning result is missing for at least one competitor"),
                                         QString(), MsgIcon::Information));
        NavigationReportValues v = navigationReportValues(msngGateHalfWidth);
        v.trophy = GetTrophy(QStringLiteral("Navigation Team"));
        v.routeName = m_navigationRoute;
        v.navTestNr = m_navigationTestNr;
        v.notFlownMarks = holdsNotFlownMark(*rows);
        Report rpt = rptResNavigationTeam(v);
        rpt.bind(teams);
        showResultReport(rpt);
    });
}

// Puts several tests side by side: a negative entry stands for the first three prepared tests,
// otherwise the first choice and an optional second one are used. It does not fill
// m_navigationRows, so it feeds no team report.
void frmPrintResNavigation::Report_Navigation_All()
{
    guard(this, QStringLiteral("Report_Navigation_All"), [&] {
        NavigationRequest req;
        const int first = selectedData(cboPrint[0]).toInt();
        if (first < 0) {
            // "All three nav.": the tests at the first three places of the list.
            if (rstNavTest.size() < 3)
                throw Error(err::SubscriptOutOfRange);
            for (int i = 0; i < 3; ++i)
                req.tests.push_back({int16_t(rstNavTest[i].navTestNr), rstNavTest[i].routeName});
        } else {
            // An empty second box counts as 0, which the loop skips, so one test remains. The
            // outer loop runs over the choices, so the tests keep the order chosen: 7 then 4 stays
            // 7, 4 even if the list holds 4 first.
            const int second = cboPrint[5]->currentText().isEmpty() ? 0 : selectedData(cboPrint[5]).toInt();
            for (const int nr : {first, second})
                for (const PreparedTest& t : rstNavTest)
                    if (nr != 0 && t.navTestNr == nr)
                        req.tests.push_back({int16_t(t.navTestNr), t.routeName});
        }
        // Reached when neither number matches a prepared test, for instance when nothing is
        // selected.
        if (req.tests.empty())
            throw Error(err::SubscriptOutOfRange);
        msngGateHalfWidth = gateHalfWidthOf(cboPrint[1]->currentText());
        req.gateHalfWidth = msngGateHalfWidth;
        req.classes.handicap = gbolHandicap;
        req.classes.allClasses = mbolAllClasses || !gbolHandicap;
        req.classes.handiClass = gintHandiClass;
        pgrPrint->setValue(0);
        EngineTiming timing;
        NavigationRun run = buildNavigationAll(req, timing, reportEvents());
        if (!run.completed)
            return;
        NavigationReportValues v = navigationReportValues(msngGateHalfWidth);
        v.trophy = GetTrophy(QStringLiteral("Navigation"));
        // Names and numbers are appended in step, so the same index means the same test in both
        // lists, in the order of the request.
        for (const ResultTest& t : req.tests) {
            v.testNames << t.routeName;
            v.testNumbers << t.navTestNr;
        }
        v.notFlownMarks = holdsNotFlownMark(*run.rows);
        Report rpt = rptResNavAll(v);
        run.rows->MoveFirst();
        rpt.bind(*run.rows);
        showResultReport(rpt);
        pgrPrint->setValue(0);
    });
}

} // namespace orvane
