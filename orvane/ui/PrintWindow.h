#pragma once
// The print windows' shared steps that need the window layer:
//
//   // Cbo_Fill: the prepared navigation tests (route distance computed),
//   // "Route " + RouteName with the NavTestNr as item data, first selected.
//   fillPreparedTests(cboPrint[0]);
//   fillPreparedTests(cboPrint[0], {"Route.OptLegDist"});   // extra columns a window needs
//
//   // The competition-record check before a report is built; without the
//   // record the box is shown and the competition window opened.
//   if (!checkCompetitionRecord("Missing Data", vbCritical)) return;
//
// The UI-free steps (report layout, footer, the prepared tests themselves)
// are in platform/ReportPattern.h.

#include "platform/ReportPattern.h"

#include <QString>
#include <QStringList>

class QComboBox;

namespace orvane {

// Fills the combo box with the prepared tests ("Route " + name, item data
// NavTestNr) and selects the first; returns how many there are (the box
// stays empty without).
int fillPreparedTests(QComboBox* combo, const QStringList& extraColumns = {});

// True when table Competition has a row. Otherwise shows "Name and Date of
// Competition is missing" with the given title and icon, opens the
// competition window (through the main window) when openWindow is set, and
// returns false.
bool checkCompetitionRecord(const QString& title = QStringLiteral("Missing Data"), int icon = 16,
                            bool openWindow = true);

} // namespace orvane
