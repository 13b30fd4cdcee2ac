#pragma once
// The shared-competition steps that show boxes (module modSubComp): the
// start-list import of a sub competition from its master, and the
// dissolving of a shared competition on this computer (the link stored in
// the other competition files is cleared through a second connection of its
// own, then the flags and the settings section "Share" go).
//
//   ImpNavTest();                 // File > Import Data > From Master > Start list
//   installSubCompHooks();        // at start: the navigation-test windows' question

#include <QString>

namespace orvane {

// Opens the competition file at path on a second connection and clears its
// link (Sub False, MasterFile empty). Only an existing competition file with
// the shared-competition columns is written. Errors show the box
// "modSubComp/Connect_SubDB" and are logged; returns false then.
bool Connect_SubDB(const QString& path);

// Opens the master (gstrMasterFile) read-only on the module's master
// connection. When it does not open: the box "modSubComp/Connect_MasterDB"
// (logged) and false.
bool Connect_MasterDB();

// Copies the master's navigation tests and start lists into the open sub
// database in one transaction (shell/SharedCopies.h). Boxes: the warning
// "You have to import a Route before you import Nav. Test" for a database
// without a route; before writing, when this database holds none of the
// crews of the master's start list, a Yes/No question naming them (No:
// nothing written); then what was taken (shell/SharedCopies.h,
// navTestImportSummary);
// "modSubComp/ImpNavTest" for a failure (nothing changed).
// The master connection is closed at the end whatever happened. With
// refreshWindows, an open navigation-test window shows the tests taken.
void ImpNavTest(bool refreshWindows = true);

// The path of the master registered on this computer (Share/MasterPath)
// when the open file is a master of a shared competition under the
// registered master's name at another path: a copy of it. Empty otherwise.
QString copiedMasterPath();

// Lets the navigation-test windows run ImpNavTest for their question.
void installSubCompHooks();

// Clears the link in the other databases this computer registers (from the
// master: Sub1 and Sub2; from a registered sub: the master file given and the
// other sub), sets gbolSharedComp and gbolMaster False and deletes the
// settings section "Share". The open database's own row is left to the
// caller, and so are the menus (MainOrvane::SetButtons).
void RemoveShared(const QString& masterFile);

} // namespace orvane
