#pragma once
// The copies between the competition files of a shared competition that
// need no window: the start-list import of a sub competition from its
// master. Each runs in one transaction on the file it writes and copies rows
// by column name (database/RowCopy.h).
//
//   Database master; master.open(gstrMasterFile, Database::ReadOnly);
//   NavTestImport r = importNavTests(master, gstrMasterFile);
//   if (r.noRoute) MsgBox("You have to import a Route before you import Nav. Test", ...);

#include "database/Database.h"

#include <QString>

namespace orvane {

struct NavTestImport {
    bool noRoute = false;  // this database has no route: nothing copied
    int tests = 0;         // NavTest rows added
    qint64 startList = 0;  // Order rows added
};

// Adds to the open database (gcnnDatabase) every navigation test of the
// master whose route exists here, then, for every test here whose route is
// that of the master's test of the same number, the master's start-list rows
// of the competitors registered here (never the landing start list). A test
// or start-list row that exists here already, a table whose columns differ,
// or any other refusal throws and rolls the whole import back.
NavTestImport importNavTests(Database& master, const QString& masterPath);

} // namespace orvane
