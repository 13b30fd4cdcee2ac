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

// The print windows' page setup: margins left 1500, right 300, top 1000,
// bottom 500, report width 10050 twips, preview 12990 twips wide.
void applyPrintWindowLayout(Report& report);
// The footer text of the reports: "Velmarka, Orvane, ver. " + gstrAppVersion.
QString reportFooterText();

// The page line of a page header at top 0: lblPage "Page", lblPAgeNum "%p",
// lblOf "of" and lblPageNumTot "%P", at the lefts and widths given.
void addPageNumberLabels(ReportSection& header, const std::array<int, 4>& lefts,
                         const std::array<int, 4>& widths, int height, const QFont& font);
// The printed-at line of a page footer: lblApplication (its caption set
// later), lblDate "%d", lblAt "at" and lblTime "%t", at the lefts and widths given.
void addPrintedAtLine(ReportSection& footer, int top, const std::array<int, 4>& lefts,
                      const std::array<int, 4>& widths, int height, const QFont& font);

} // namespace orvane
