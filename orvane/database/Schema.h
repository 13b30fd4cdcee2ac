#pragma once
// The competition file's layout: CreateDB builds a new file with the 18
// tables (schema version "2.7.6"), their keys, relations and value rules, the
// access row of the password setting and the competition mark.

#include <QString>
#include <QStringList>

namespace orvane {

// The schema version of every file this program creates.
inline constexpr const char* CurrentDbVersion = "2.7.6";

// The 18 competition tables, in the order CreateDB makes them.
const QStringList& competitionTables();

// Creates a new competition file at path. It is built under a temporary
// name in the same folder and renamed into place only when complete. An
// existing file is replaced only with replaceExisting; otherwise the call
// throws orvane::Error -2147467259 and the file stays as it is. Adds no rows.
// Does not open the file as the program's database (Connect does that).
void CreateDB(const QString& path, bool replaceExisting = false);

// The statements that create the 18 tables and their indexes (for tests that
// build a file of their own).
QStringList schemaStatements();

} // namespace orvane
