#pragma once
// The competitor import from another competition file. The file is read on a
// connection of its own, read-only, and never created; the open
// competition's connection is not touched while it is listed. The copying
// runs on the open competition in one transaction that the caller holds:
//
//   QList<SourceCompetitor> rows = readSourceCompetitors(path);   // throws orvane::Error
//   Transaction t(gcnnDatabase);
//   loadAircrafts(gcnnDatabase, checked);                 // step A
//   CompetitorLoad n = loadCompetitors(gcnnDatabase, checked, gbolSharedComp);  // step B
//   t.commit();

#include "database/Database.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

namespace orvane {

// One competitor of the source file with its aircraft, values as stored.
struct SourceCompetitor {
    QString sourceFile;  // the file it was read from (named when the copy refuses it)
    int compNr = 0;
    QString firstName, surname, aircraftReg, aircraftType, country;
    QVariant tas;
    bool inComp = false;
    QVariant street, zipCode, city, phoneCell, email, fai, medical, sep;  // Null when not set
};

// The competitors of another competition file whose registration has a row
// in its Aircraft table, in the order the file gives them. The file must
// exist and be a competition file of the same password setting with every
// table and column of its layout; else orvane::Error in one sentence naming
// it (damaged, not a competition file, another password).
QList<SourceCompetitor> readSourceCompetitors(const QString& path);

// Step A: appends the aircraft of the rows that table Aircraft lacks
// (registrations compared exactly), with the source type or " ". In both
// steps a row the open competition refuses throws its error naming the
// row's source file.
void loadAircrafts(Database& db, const QList<SourceCompetitor>& rows);

struct CompetitorLoad {
    int added = 0;    // rows appended
    int updated = 0;  // rows held already, rewritten from the source (shared)
};

// Step B: appends the competitors whose first name and surname (compared in
// capitals, rows added in this run included) are not present yet, numbered
// after the highest CompNr, or with their source number in a shared
// competition. In a shared competition a competitor held already under the
// source's number is rewritten from the source instead (names, aircraft,
// country, speed, address and licence dates), keeping his number and so
// every result stored for him.
CompetitorLoad loadCompetitors(Database& db, const QList<SourceCompetitor>& rows, bool shared);

// The competitor numbers the database holds.
QSet<int> competitorNumbers(Database& db);

// The path as the window's label shows it: a blank behind every "/".
QString wrappablePath(const QString& path);

} // namespace orvane
