#pragma once
// The file steps behind New, Backup and Restore: hidden work files beside the
// user's file (and the removal of those an interrupted run left), the
// permission bits a finished file gets, the swap of a finished file into the
// user's name, and the cause of a failed write in words.
//
//   removeLeftovers(folder, "backup");
//   const QString work = makeWorkFile(dest, "backup");   // "<folder>/.Nats.mdb.backup-AbC123"
//   ... write work ...
//   setFileMode(work, *fileMode(openFile));
//   std::rename(work, dest);

#include "common/Error.h"

#include <QString>

#include <optional>

namespace orvane {

// A new empty hidden file beside target for the command's work in progress,
// "<folder>/.<name>.<command>-XXXXXX". Throws orvane::Error (CannotOpen)
// naming target when its folder cannot be written.
QString makeWorkFile(const QString& target, const QString& command);

// Removes what an interrupted run of the command left in folder: its work
// files and their journals, unless a process still holds a lock on them.
void removeLeftovers(const QString& folder, const QString& command);

// The permission bits of a file; nothing when it cannot be read.
std::optional<unsigned> fileMode(const QString& path);
// The permission bits a file the user saves gets: 0666 less the umask.
unsigned newFileMode();
bool setFileMode(const QString& path, unsigned mode);

// The file a name stands for: a symbolic link (or a chain of them, or a link
// in the folder path) followed to the real file, which need not exist yet;
// any other name made absolute. Work files go beside it and a swap replaces
// it, so a link stays a link. Throws orvane::Error (CannotOpen) naming path
// when path is a loop of links.
QString realFile(const QString& path);

// Puts replacement in target's place in one step, so target always names
// either file. Returns where the replaced file is kept now (beside target),
// or "" when nothing could be swapped (both files stay as they were).
QString swapIntoPlace(const QString& replacement, const QString& target);

// Why a write failed, as the end of a sentence: "the disk is full", "the
// folder or file cannot be written", or the engine's own words.
QString writeFailureCause(int sqliteCode, const QString& engineText);
// The same for an error the database layer threw while writing.
QString writeFailureCause(const Error& error);

} // namespace orvane
