#pragma once
// Opening and closing the program's competition database, and what is known
// about it once it is open:
//   Connect(path)  – opens gcnnDatabase (checked on a fresh connection first,
//                    with the whole layout of its schema version), read-only
//                    when the file or its folder cannot be written; detects
//                    gstrDbVersion, gbolOldDb, gbolLegDistBool, fills an empty
//                    Penalty table (a read-only file uses the defaults in
//                    memory), loads gintPenalty and sets the competition
//                    flags. Connect(0) closes.
//   competition()  – the competition row as a snapshot of its own, or absent.
//   SetGlobal      – the competition flags from the competition row.
//   FieldExists, CheckMasterVer, DetectDbVersion – schema probes, usable on
//                    any connection (second connections to other files too).

#include "database/Database.h"
#include "database/Recordset.h"

#include <QString>

#include <functional>
#include <optional>

namespace orvane {

namespace err {
constexpr long TableNotFound = -2147217865; // the table does not exist
}

// Opens the competition file as the program's database (read-only when it
// cannot be written: gcnnDatabase.isReadOnly()). On failure it throws
// orvane::Error in one sentence naming the file (not a competition file,
// another password, damaged) and the open database, its globals and
// gintPenalty stay as they were.
void Connect(const QString& path);
// The checks of Connect on a file, without opening it as the program's
// database or changing it: throws what Connect would.
void CheckCompetitionFile(const QString& path);
// Opens another competition file on a connection of its own (the source of
// an import, the master of a shared competition) after the checks of
// Connect: a file that is not a competition file, was made under another
// password, lacks a table or column of its schema version, or is locked by
// another user or program (lockedFileError) is refused in one sentence
// naming it, and db is left as it was.
void openOtherCompetition(Database& db, const QString& path, Database::OpenMode mode = Database::ReadOnly);
// Runs work that reads another competition file: a page or table of it that
// cannot be read is reported as that file's damage, a lock as
// lockedFileError, each in one sentence naming it.
void readingOtherCompetition(const QString& path, const std::function<void()>& work);
// Runs work that reads the other file `other` (at path) beside the open
// competition: a lock that is the other file's is reported as
// lockedFileError naming it; a lock of the open competition as
// lockedFileError naming its file (gcnnDatabase's path).
void readingBeside(Database& other, const QString& path, const std::function<void()>& work);
// The end of a window's note on a file it could not read: that nothing was
// read from it and what helps. While the file is at its path: "Press Retry
// to read it again." (retryHelps). The master of a shared competition that
// is no longer there (moved, deleted): Retry cannot help; the note names the
// window's key that chooses the file now (chooseCaption, "Select database")
// and the way that lasts (the competition window's shared box).
struct UnreadFileNote {
    QString text;
    bool retryHelps = true;
};
UnreadFileNote unreadFileNote(const QString& path, bool sharedMaster, const QString& chooseCaption);

// "The file /x/master.mdb cannot be read now: another user or program holds
// it locked." (kind BusyOrLocked, number as the database errors have it);
// writing: "cannot be written now".
Error lockedFileError(const QString& path, bool writing = false);
// Connect(0): closes the program's database and empties gstrDbPath.
void Connect(int closeOnly);

// The competition row (the first row of table Competition) read now, on the
// program's database or another connection; absent without a row or without
// an open database.
std::optional<Record> competition();
std::optional<Record> competition(Database& db);

// Sets the competition flags from the competition row, as far as the schema
// version has the fields (after Connect and after every competition save).
// The flags only: the main window shows or hides its menus itself.
void SetGlobal(const QString& version);

// True when the table has a column of that name (any case). The table name
// comes from the code; a table that does not exist throws orvane::Error.
bool FieldExists(const QString& table, const QString& field, Database& db);
bool FieldExists(const QString& table, const QString& field);
// The declared type of a column ("BYTE", "BIT", "TEXT(30)" …); "" when absent.
QString columnDeclaredType(Database& db, const QString& table, const QString& field);
bool tableExists(Database& db, const QString& table);
// Whether the file's table Competitor has a row (gbolCompetitors).
bool holdsCompetitors(Database& db);

// The schema version of another database from the competition columns it
// has: "2.7.0", "2.6.4", "2.6.3", "2.6.2" or "2.4.8".
QString CheckMasterVer(Database& db);
// The schema version of a database: "2.7.6" when Competition.LandGroup
// exists, "2.7.5" when Route.OptWpOnly exists, else CheckMasterVer.
QString DetectDbVersion(Database& db);

} // namespace orvane
