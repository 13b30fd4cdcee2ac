#pragma once
// The copies between the competition files of a shared competition that
// need no window: the start-list import of a sub competition from its
// master. Each runs in one transaction on the file it writes and copies rows
// by column name (database/RowCopy.h).
//
//   Database master; master.open(gstrMasterFile, Database::ReadOnly);
//   NavTestImport r = importNavTests(master, gstrMasterFile);
//   if (r.noRoute) MsgBox("You have to import a Route before you import Nav. Test", ...);

#include "competitors/CompetitorImport.h"
#include "database/Database.h"

#include <QList>
#include <QString>

#include <functional>

namespace orvane {

struct NavTestImport {
    bool noRoute = false;   // this database has no route: nothing copied
    bool declined = false;  // takeWithout answered no: nothing copied
    int tests = 0;          // NavTest rows added
    qint64 startList = 0;   // Order rows added
    qint64 masterRows = 0;  // the master's start-list rows of the tests here
    qint64 heldRows = 0;    // of those, rows this database holds already
    qint64 updatedRows = 0; // of the held rows, those brought up to date from the master
    int updatedTests = 0;   // tests held already whose values were brought up to date
    qint64 otherRows = 0;   // of those, rows of competitors not registered here
    QList<int> lacking;     // competitors of those rows not registered here
    // Numbers this database gives to another person than the master: their
    // rows are neither taken nor updated (otherPersons, one rule for every
    // copy between master and sub).
    QList<NumberConflict> otherPersons;
};

// What a start-list import did, for the user: how many rows were taken,
// how many this database had already, and that the others belong to crews
// it does not hold; or why no row was taken; and each number held here by
// another person (otherPersonSentence).
QString navTestImportSummary(const NavTestImport& result);

// Adds to the open database (gcnnDatabase) every navigation test of the
// master whose route exists here, then, for every test here whose route is
// that of the master's test of the same number, the master's start-list rows
// of the competitors registered here (never the landing start list). A test
// held here already with the master's number and route, and a start-list row
// held here already, are brought up to date where the master's values differ
// (take-off and other times, wind, start number, runways, the lock; never
// the sub's mark of an invalid track), so the results stored for the crew
// stay his, and a second run takes what the first could not. The rows of competitors not registered here are left
// out (in a shared competition they fly in another sub); only when none of
// the master's rows is of a competitor registered here is takeWithout asked
// first, with their numbers (none given: they are left out); false writes
// nothing.
// A test of another route under a master test's number, a table whose
// columns differ, or any other refusal throws and rolls the whole import
// back.
NavTestImport importNavTests(Database& master, const QString& masterPath,
                             const std::function<bool(const QList<int>& lacking)>& takeWithout = {});

} // namespace orvane
