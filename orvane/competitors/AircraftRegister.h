#pragma once
// The rules of the aircraft register and its list report.
//
//   saveAircraft(gcnnDatabase, reg, type, colour, editing ? std::optional(reg) : std::nullopt);
//   if (aircraftInUse(gcnnDatabase, reg)) MsgBox(...);    // a competitor flies it
//   Report rpt = rptAircraft(aircraftReportRows(gcnnDatabase), compName, gstrAppVersion);

#include "database/Database.h"
#include "platform/Report.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace orvane {

// Writes a new aircraft (editReg empty) or the stored one registered editReg
// (its registration stays). Type and colour are cut to their 30 characters
// and written only when not empty. Throws the database's refusals.
void saveAircraft(Database& db, const QString& registration, const QString& type, const QString& colour,
                  std::optional<QString> editReg);

// Whether a competitor flies the aircraft (registrations compared exactly).
bool aircraftInUse(Database& db, const QString& registration);

// Deletes the aircraft; the database refuses it while a competitor refers to it.
void deleteAircraft(Database& db, const QString& registration);

// The list row of an aircraft: registration, two tabs, type.
QString aircraftListText(const QString& registration, const QString& type);

// The report's rows: registration and type of every aircraft in registration
// order, each cut to the report's 12 characters (a missing type is empty).
QList<QPair<QString, QString>> aircraftReportRows(Database& db);

// The aircraft list report "rptAircraft" over those rows, with the
// competition's name and the program line "Velmarka, Orvane, ver. " + version.
Report rptAircraft(const QList<QPair<QString, QString>>& rows, const QString& competitionName,
                   const QString& appVersion);

} // namespace orvane
