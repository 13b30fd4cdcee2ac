#pragma once
// The pentathlon result lists: final (with the signature block), swimming,
// orientation and cross-country. Each list has a UI-free row builder and a
// report builder; the result window only calls them.
//
//   PentListHooks hooks{showBox, moveProgress};
//   auto rows = pentFinalRows(navTestNr, hooks);     // null when the list ended
//   if (rows) { Report rpt = rptResPentFinal(*rows, labels); show(rpt); }
//
// Every figure comes from the one reading of a Pentathlon row and the point
// rules, so a time never entered counts 300 in every list. Places by the
// shared ranking on Points, highest first (1, 1, 3), equal points in the
// order of the Competitor texts.

#include "database/MemRecordset.h"
#include "navigation/NavDiagnostic.h"
#include "platform/Report.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvane {

// What a list tells its window while it is built.
struct PentListHooks {
    std::function<void(const Diagnostic&)> show;          // every box, as it comes
    std::function<void(int value, int maximum)> progress; // one step per competitor (final list)
    std::function<void(bool waiting)> wait;               // the hourglass on when a run starts, off when it ends
};

// The hourglass of one run: on when it starts, off again however it ends.
class PentWait {
public:
    explicit PentWait(const PentListHooks& hooks) : m_hooks(hooks)
    {
        if (m_hooks.wait)
            m_hooks.wait(true);
    }
    ~PentWait()
    {
        if (m_hooks.wait)
            m_hooks.wait(false);
    }
    PentWait(const PentWait&) = delete;
    PentWait& operator=(const PentWait&) = delete;

private:
    const PentListHooks& m_hooks;
};

enum class PentDiscipline { Swim, Punkt, Run };

// The rows of a discipline list: Pos, Competitor, Country, [Start, Fin,]
// [Error,] Time, Points, ranked. Null after its "Missing Data" message or
// its error box ("Report, View Sim" / "... Punkt" / "... Run").
std::unique_ptr<MemRecordset> pentDisciplineRows(PentDiscipline d, const PentListHooks& hooks);

// The rows of the final list: Pos, Competitor, Country, Nav, Swim, Punkt,
// Land, Run, Points, NotFlown, ranked; a crew who did not fly the test is
// marked " (not flown)" and ranked after every crew who flew it. Null after
// its message or its error box ("Report, View Final"); without the test
// (a number of 0 or less, or none in the file) the box pentNoTestBox.
std::unique_ptr<MemRecordset> pentFinalRows(int16_t navTestNr, const PentListHooks& hooks);

// The navigation test of the result window's list: the test the pentathlon
// is flown in (pentTestNr), named as every result window names a test
// ("Route Equator, test 1"); none when the file holds no such test.
struct PentTestItem {
    int navTestNr = 0;
    QString text;
};
std::vector<PentTestItem> pentNavTests(int pentTestNr);
// Whether the file holds the navigation test (numbered above 0).
bool pentTestExists(int16_t navTestNr);
// The box of a final or navigation list asked for without the pentathlon's
// test: it says in words why nothing is listed.
Diagnostic pentNoTestBox();

// The list of teams of a final list's rows (ranked): every trimmed country
// or club text forms a team of its best members by Points; teams by their
// points, highest first (fields PointsTeamSort, PointsTeamTot). Null after
// the "There is no team with " message or the error box ("Report,
// navigation team").
std::unique_ptr<MemRecordset> pentTeamRows(MemRecordset& finalRows, const QString& teamSize,
                                           const PentListHooks& hooks);

// The rows of the landing list: Pos, Competitor, Country, PenL1 to PenL4,
// PenTot, Points, DNS; each landing priced by its Landing number at class 0,
// ranked by PenTot, "DNS" in place of the number when landing 1 did not
// start. Null after its message or its error box ("Report View Summary").
std::unique_ptr<MemRecordset> pentLandingRows(const PentListHooks& hooks);

// The labels of the reports.
struct PentReportLabels {
    QString competition;
    bool preliminary = false;
    QString trophy;                   // final lists only
    // The signature block of the final list.
    bool judgeSet = false, jurySet = false, directorSet = false;
    QString judge, jury, director;
    QString test;                     // the final and navigation lists: "Route Equator, test 1"
};

Report rptResPentDiscipline(PentDiscipline d, MemRecordset& rows, const PentReportLabels& labels);
Report rptResPentFinal(MemRecordset& rows, const PentReportLabels& labels);
Report rptResPentFinalTeam(MemRecordset& teams, const PentReportLabels& labels);
Report rptResPentLand(MemRecordset& rows, const PentReportLabels& labels);

// The frame every pentathlon report shares: page header with the page
// numbers, heading, competition, trophy title and (when asked) the
// "Preliminary" label; page footer with the application line and the date.
void pentReportFrame(Report& rpt, const QString& caption, const QString& heading, const PentReportLabels& labels,
                     bool withPreliminary);
// The page footer of every pentathlon report and timing sheet: a rule, the
// application line and the date and time of printing.
void pentPageFooter(Report& rpt);

} // namespace orvane
