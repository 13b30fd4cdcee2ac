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

// Creates a new competition file at path. It is built in a hidden work file
// in the same folder and renamed into place only when complete, with the
// permission bits of any file the user saves (0666 less the umask); work
// files an interrupted run left there are removed first. An existing file is
// replaced only with replaceExisting; otherwise the call throws orvane::Error
// -2147467259 and the file stays as it is. A failure names path. Adds no
// rows. Does not open the file as the program's database (Connect does that).
void CreateDB(const QString& path, bool replaceExisting = false);

class Database;
// The first table or column of the layout of schema version `version` that
// the database lacks ("table Track is missing", "column Track.Altitude is
// missing"), or "" when it has them all.
QString layoutProblem(Database& db, const QString& version);

// The statements that create the 18 tables and their indexes (for tests that
// build a file of their own).
QStringList schemaStatements();

// The most characters the text column table.column holds in the layout
// CreateDB makes (Competitor.Surname: 30), 0 for a column that is not text
// or not in the layout.
int textColumnSize(const QString& table, const QString& column);

// Characters as the columns count them: a character outside the Basic
// Multilingual Plane (U+20BB7, two UTF-16 units) is one.
int characterCount(const QString& text);
// The first n characters of a text, never half of a surrogate pair.
QString firstCharacters(const QString& text, int n);
// The text cut to what table.column holds (textColumnSize), by characters;
// as it is for a column that is not text. Boxes (limitToColumn) and saves
// cut with this.
QString fitToColumn(const QString& text, const QString& table, const QString& column);

} // namespace orvane
