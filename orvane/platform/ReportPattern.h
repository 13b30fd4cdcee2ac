#pragma once
// The UI-free steps of the print windows (their window frame is
// ui/PrintWindow.h):
//
//   // The prepared navigation tests (route distance computed), by date.
//   QList<PreparedTest> tests = preparedNavTests({"Route.OptLegDist"});  // extra columns
//
//   Report rpt("rptCompetitors");
//   applyPrintWindowLayout(rpt);       // margins 1500/300/1000/500, width 10050, preview 12990
//   rpt.setCaption("section3", "lblApplication", reportFooterText());

#include "platform/Report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>

namespace orvane {

// One navigation test whose route has a computed distance.
struct PreparedTest {
    int navTestNr = 0;
    int routeNr = 0;
    QString routeName;
    double routeDist = 0;
    QVariantMap extra;   // the extra columns, by the name asked for
};

// The tests with NavTestNr > 0 whose route has RouteDist > 0, by
// NavTest.Date, then Route.RouteNr, then NavTest.NavTestNr. extraColumns are "Table.Field" names of
// NavTest or Route (names from the code only).
QList<PreparedTest> preparedNavTests(const QStringList& extraColumns = {});
// A test's entry in the result windows' route boxes: "Route Equator, test 2"
// (two tests on one route are told apart by their numbers).
QString testEntryText(const PreparedTest& test);
// The same without "Route ", where a message names the test after its own
// words ("... in navigation Equator, test 2").
QString routeTestName(const QString& routeName, int navTestNr);

// The print windows' page setup: margins left 1500, right 300, top 1000,
// bottom 500, report width 10050 twips, preview 12990 twips wide.
void applyPrintWindowLayout(Report& report);
// What a print window does to a report before it shows it: the page setup
// above, the competition's name in the page header's lblCompetition and the
// footer text in the page footer's lblApplication, where the report has them.
void applyPrintWindowSetup(Report& report, const QString& competitionName);
// The footer text of the reports: "Velmarka, Orvane, ver. " + gstrAppVersion.
QString reportFooterText();

// The page line of a page header at top 0: lblPage "Page", lblPAgeNum "%p",
// lblOf "of" and lblPageNumTot "%P", at the lefts and widths given.
void addPageNumberLabels(ReportSection& header, const std::array<int, 4>& lefts,
                         const std::array<int, 4>& widths, int height, const QFont& font);
// The printed-at line of a page footer ending at right: lblApplication (its
// caption set later) on the left, then the date "%d" (right-aligned), "at"
// and the time "%t", each box wide enough for the longest date and time of
// any locale ("28/12/2026", "12:48:58 PM").
void addPrintedAtLine(ReportSection& footer, int top, int right, int height, const QFont& font);

} // namespace orvane
