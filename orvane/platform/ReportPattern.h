#pragma once
// The shared steps of the print windows:
//
//   // Cbo_Fill: the prepared navigation tests (route distance computed),
//   // "Route " + RouteName with the NavTestNr as item data, first selected.
//   fillPreparedTests(cboPrint[0]);
//   fillPreparedTests(cboPrint[0], {"Route.OptLegDist"});   // extra columns a window needs
//
//   // The competition-record check before a report is built:
//   if (!checkCompetitionRecord("Missing Data", vbCritical)) return;
//
//   Report rpt("rptCompetitors");
//   applyPrintWindowLayout(rpt);       // margins 1500/300/1000/500, width 10050, preview 12990
//   rpt.setCaption("section3", "lblApplication", reportFooterText());
//
//   // Direct printing (platform/Printing.h): one printer dialog for every report.
//   runDirectPrint([&](QPrinter& p) { printReport(rptA, p); printReport(rptB, p); });
//
// The competition window is opened through gOpenCompetitionWindow, which the
// main window sets (to frmCompetitionSign's open).

#include "platform/Report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QComboBox;

namespace orvane {

inline std::function<void()> gOpenCompetitionWindow;

// One navigation test whose route has a computed distance.
struct PreparedTest {
    int navTestNr = 0;
    int routeNr = 0;
    QString routeName;
    double routeDist = 0;
    QVariantMap extra;   // the extra columns, by the name asked for
};

// The tests with NavTestNr > 0 whose route has RouteDist > 0, by
// NavTest.Date, then Route.RouteNr. extraColumns are "Table.Field" names of
// NavTest or Route (names from the code only).
QList<PreparedTest> preparedNavTests(const QStringList& extraColumns = {});
// Fills the combo box with them ("Route " + name, item data NavTestNr) and
// selects the first; returns how many there are (the box stays empty without).
int fillPreparedTests(QComboBox* combo, const QStringList& extraColumns = {});

// True when table Competition has a row. Otherwise shows "Name and Date of
// Competition is missing" with the given title and icon, opens the
// competition window when openWindow is set, and returns false.
bool checkCompetitionRecord(const QString& title = QStringLiteral("Missing Data"), int icon = 16,
                            bool openWindow = true);

// The print windows' page setup: margins left 1500, right 300, top 1000,
// bottom 500, report width 10050 twips, preview 12990 twips wide.
void applyPrintWindowLayout(Report& report);
// The footer text of the reports: "Velmarka, Orvane, ver. " + gstrAppVersion.
QString reportFooterText();

} // namespace orvane
