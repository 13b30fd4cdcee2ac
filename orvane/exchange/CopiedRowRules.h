#pragma once
// The rules a row copied from another competition file is held to before it
// is written: the start-list import and the results shared or fetched
// between a master and its subs (database/RowCopy.h), and a route taken
// from another file (exchange/RouteDbImport.h). Each table's rules are the
// functions its windows check with, called on the values as stored; a row
// one of them refuses is named with its table and keys and the whole copy
// is refused.
//
//   RowCopier copy(master, gcnnDatabase, masterPath, copiedRowCheck);
//   checkCopiedRow(copiedRowCheck(QStringLiteral("Waypoint")), QStringLiteral("Waypoint"), row);

#include "database/RowCopy.h"

#include <QString>

namespace orvane {

// The check of the rows of a table (an empty function for a table without
// rules of its own).
RowCheck copiedRowCheck(const QString& table);

// The checks of the rows copied into `target`: copiedRowCheck's, and the
// rules that need the file written: a track point lies in its crew's flight
// window as the track readers may have built it there (storedFlightWindows
// with the widest margins the minute boxes take), a
// planning answer answers a leg of the test's route there (plannedLegs).
// Each test's legs and its crews' windows are read from `target` once, when
// a row first needs them; the file's start list and routes must not change
// while the checks are in use.
//
//   RowCopier copy(from, to, otherPath, copiedRowChecks(to));
RowChecks copiedRowChecks(Database& target);

} // namespace orvane
