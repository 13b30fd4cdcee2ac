#pragma once
// Dissolving a shared competition on this computer (module modSubComp): the
// link stored in the other competition files of the shared competition is
// cleared through a second connection of its own, then the flags and the
// settings section "Share" go.

#include <QString>

namespace orvane {

// Opens the competition file at path on a second connection and clears its
// link (Sub False, MasterFile empty). Only an existing competition file with
// the shared-competition columns is written. Errors show the box
// "modSubComp/Connect_SubDB" and are logged; returns false then.
bool Connect_SubDB(const QString& path);

// Clears the link in the other databases this computer registers (from the
// master: Sub1 and Sub2; from a registered sub: the master file given and the
// other sub), sets gbolSharedComp and gbolMaster False and deletes the
// settings section "Share". The open database's own row is left to the
// caller, and so are the menus (MainOrvane::SetButtons).
void RemoveShared(const QString& masterFile);

} // namespace orvane
