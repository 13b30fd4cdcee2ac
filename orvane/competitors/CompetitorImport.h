#pragma once
// The competitor import from another competition file. The file is read on a
// connection of its own, read-only, and never created; the open
// competition's connection is not touched while it is listed. The copying
// runs on the open competition in one transaction that the caller holds:
//
//   QList<SourceCompetitor> rows = readSourceCompetitors(path);   // throws orvane::Error
//   // shared: numberConflicts(gcnnDatabase, checked) asked about first
//   Transaction t(gcnnDatabase);
//   loadAircrafts(gcnnDatabase, checked, gbolSharedComp);                 // step A
//   CompetitorLoad n = loadCompetitors(gcnnDatabase, checked, gbolSharedComp);  // step B
//   t.commit();
//   MsgBox(competitorImportSummary(n, gbolSharedComp), vbInformation);

#include "database/Database.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orvane {

// One competitor of the source file with its aircraft, values as stored.
struct SourceCompetitor {
    QString sourceFile;  // the file it was read from (named when the copy refuses it)
    int compNr = 0;
    QString firstName, surname, aircraftReg, aircraftType, aircraftColor, country;
    QVariant tas;
    bool inComp = false;
    bool female = false, deb = false, pent = false;
    QVariant handiClass;
    QVariant street, zipCode, city, phoneCell, email, fai, medical, sep;  // Null when not set
    // Why the file's type or colour of his aircraft cannot be stored, in
    // words ("the type of his aircraft SE-OLL is no text"); empty when they can.
    QString aircraftFault;
};

// The competitors of another competition file whose registration has a row
// in its Aircraft table, in the order the file gives them. The file must
// exist and be a competition file of the same password setting with every
// table and column of its layout; else orvane::Error in one sentence naming
// it (damaged, not a competition file, another password).
QList<SourceCompetitor> readSourceCompetitors(const QString& path);

// Step A: appends the aircraft of the rows that table Aircraft lacks
// (registrations compared exactly), with the source type (or " ") and
// colour. In a shared competition an aircraft held already takes the
// master's type and colour. In both steps a row the open competition refuses
// throws its error naming the row's source file. Returns the aircraft rows
// changed; appended (when given) counts the rows appended.
int loadAircrafts(Database& db, const QList<SourceCompetitor>& rows, bool shared = false, int* appended = nullptr);

struct CompetitorLoad {
    int added = 0;      // rows appended
    int updated = 0;    // rows held already, rewritten from the source (shared)
    int same = 0;       // rows held already that were the same as the source's (shared)
    int elsewhere = 0;  // passed over: their names are held under another number (shared)
    int aircraft = 0;   // aircraft rows brought up to date (set by the caller from step A)
    int newAircraft = 0; // aircraft rows appended (set by the caller from step A)
    // The held crews whose aircraft or speed the master's replaced: "23
    // Marek Zieliński: SP-XYZ at 90 kt replaced by SP-MZA at 85 kt".
    QStringList replacedCrews = {};
};

// How the open competition of a shared competition holds a competitor of
// its master. The same person is the one whose first name and surname match
// the master's as the user reads them: blanks outside a name and runs of
// blanks (the no-break space too) inside it are one blank, accents composed
// or not are one letter, and case does not count. Swapped first name and
// surname are another person.
struct HeldCompetitor {
    enum State { NotHeld, Same, Differs, OtherPerson } state = NotHeld;
    QString nameHere;  // "First Surname" of the competitor holding the number here
    // What differs (Differs): "aircraft SP-XYZ → SP-MZA, TAS 90 → 85 kt,
    // e-mail", here before the arrow, the master's after it.
    QString differs;
};
QList<HeldCompetitor> heldCompetitors(Database& db, const QList<SourceCompetitor>& rows);

// The master's competitors whose numbers this competition gives to another
// person (or to the same under another name); for otherPersons also the
// same person flying another aircraft or at another speed: another crew.
struct NumberConflict {
    int compNr = 0;
    QString here;    // "Anna Berg"
    QString master;  // "Olle Ek"
    // The two names are one swapped (first name and surname exchanged).
    bool swapped = false;
    // The same person, another crew: his aircraft and TAS in each file.
    bool otherCrew = false;
    QString aircraftHere = {}, aircraftMaster = {};
    QVariant tasHere = {}, tasMaster = {};
    // Each file's person is a woman (Female): the sentences say "her".
    bool femaleHere = false, femaleMaster = false;
};
QList<NumberConflict> numberConflicts(Database& db, const QList<SourceCompetitor>& rows);
// The question asked before such a competitor is taken in the other's place.
QString numberConflictQuestion(const QList<NumberConflict>& conflicts);

// The numbers a sub competition (here) and its master both hold for other
// crews: another person, by the test the competitor import uses for a held
// competitor, or the same person on another aircraft or at another TAS
// (registrations compared as read, speeds by value). The one rule of "the
// same crew" for every copy between the two files (start list, results
// shared or fetched): a row or result of such a number is never copied
// either way.
QList<NumberConflict> otherPersons(Database& here, Database& master);
// The sentence naming one of them, as the sub's windows say it:
// "12: this competition's "Jerzy Mazur" is not the master's "Bartosz Wilk";
// his row and results are not taken" (each name in quotes as stored, so a
// stray letter or blank shows); swapped names add how to make them one
// person; another crew: "23 Marek Zieliński flies SP-XYZ at 90 kt here and
// SP-MZA at 85 kt in the master: ...".
QString otherPersonSentence(const NumberConflict& conflict);
// Of another crew (otherCrew) the first half alone, as a list heading says
// it: "23 Marek Zieliński flies SP-XYZ at 90 kt here and SP-MZA at 85 kt in
// the master".
QString otherCrewPhrase(const NumberConflict& conflict);
// The same, as the master's share window says it of one of its subs.
QString otherPersonInSubSentence(const NumberConflict& conflict);

// Step B: appends the competitors whose first name and surname (compared as
// the user reads them, as above; rows added in this run included) are not present yet, numbered
// after the highest CompNr, or with their source number in a shared
// competition. In a shared competition a competitor held already under the
// source's number (the same person) is rewritten from the source where his
// row differs (names, aircraft, country, speed, address, licence dates and
// the flags Female, Deb, Pent, HandiClass), keeping his number and so every
// result stored for him. A number held here by another person throws, naming
// both, unless takeOtherPersons (the user said they are one person). A row
// to be written without first name, surname or country, or with a value the
// competitor window refuses (competitorRowRefusal: TAS, the handicap class
// against this competition's classes, the licence dates), throws naming the
// competitor, the field and the value. Nothing is written for a row that is the
// same as the source's.
CompetitorLoad loadCompetitors(Database& db, const QList<SourceCompetitor>& rows, bool shared,
                               bool takeOtherPersons = false);

// What the import did, for the user's box: "3 competitors loaded into
// database.", the aircraft added with them, and in a shared competition the
// rows updated, the same, and passed over (each count in its number).
QString competitorImportSummary(const CompetitorLoad& load, bool shared);

// The competitor numbers the database holds.
QSet<int> competitorNumbers(Database& db);

} // namespace orvane
