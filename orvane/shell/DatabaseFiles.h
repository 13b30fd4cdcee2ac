#pragma once
// Keeping competition files: backup of the open database to a chosen file,
// compacting it in place, and checking a backup before it is restored. Each
// step either completes or leaves every file as it was.

#include "common/Paths.h"

#include <QString>

#include <functional>


namespace orvane {


// Backup of the open competition: refuses the open file itself as destination
// and runs only while no transaction is open. The copy gets SQLite's quick
// check before it takes dest's place: a damaged competition gives no backup
// but an Error (Damaged) whose one sentence says so and names the backup to
// restore instead. A backup made, and a backup restored, is remembered as
// the competition's last whole copy.
void BackupDatabase(const QString& dest);

// SQLite's quick check of the open competition: "" when it is whole, else
// one sentence that says the file is damaged and which backup to restore.
QString OpenCompetitionDamage();

// Rebuilds the open database file (VACUUM on the open connection); a failure
// leaves the file as it was. Runs only while no transaction is open.
void CompactDatabase();

// Checks that path is a competition database this program can open: opened
// read-only (never created), the competition mark and password, every table
// and column of the schema version it claims, and SQLite's quick_check.
// Throws orvane::Error naming the cause. The file is not changed.
void CheckRestoreSource(const QString& path);

// Restore: checks the backup (CheckRestoreSource), copies it into a hidden
// work file beside the open database (with the open file's permission bits),
// runs closeWindows and closes the database. SQLite then rolls back a change
// a crash left half written, and a journal with nothing to roll back is
// removed; the copy and the open file swap names in one step and the
// restored file is reconnected. When that reconnection fails the old file
// is put back and reopened, and the error is thrown; on success the old file
// is deleted. A refused backup throws before anything is closed or replaced.
// Work files an interrupted restore left in that folder are removed first.
void RestoreDatabase(const QString& backup, const std::function<void()>& closeWindows);

} // namespace orvane
