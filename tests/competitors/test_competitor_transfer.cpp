// Competitors moving between files and lists: the import from another
// competition file, the start list of a test, and the judges' CSV file.
#include "support/CompetitionFixture.h"

#include "common/DateText.h"
#include "common/Error.h"
#include "common/OleDate.h"
#include "competitors/CompetitorCsv.h"
#include "competitors/CompetitorImport.h"
#include "competitors/StartListSelection.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Recordset.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;

namespace {

int count(const QString& sql, const QVariantList& params = {})
{
    return gcnnDatabase.scalar(sql, params).toInt();
}

QString names(const QList<SourceCompetitor>& rows)
{
    QStringList out;
    for (const SourceCompetitor& r : rows)
        out << r.firstName + QLatin1Char(' ') + r.surname;
    return out.join(QLatin1String(", "));
}

QString texts(const QList<CompAddRow>& rows)
{
    QStringList out;
    for (const CompAddRow& r : rows)
        out << r.text;
    return out.join(QLatin1String(" | "));
}

QString startList(int test)
{
    QStringList out;
    Recordset rs(gcnnDatabase, QStringLiteral("SELECT CompNr, StartNr FROM \"Order\" WHERE NavTestNr = ? ORDER BY StartNr"),
                 {test});
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        out << rs.text(QStringLiteral("CompNr")) + QLatin1Char(':') + rs.text(QStringLiteral("StartNr"));
    return out.join(QLatin1Char(' '));
}

// The open competition of the scenario: Anna Berg 1, Erik Lund 2, Karl Svensson 3.
void scenarioCompetitors(CompetitionFixture& fx)
{
    fx.addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("SWE"), QStringLiteral("SE-ABC"));
    fx.addCompetitor(2, QStringLiteral("Erik"), QStringLiteral("Lund"), QStringLiteral("SWE"), QStringLiteral("SE-XYZ"));
    fx.addCompetitor(3, QStringLiteral("Karl"), QStringLiteral("Svensson"), QStringLiteral("NOR"), QStringLiteral("LN-ABC"));
}

} // namespace

TEST(CompetitorImport, ListsTheSourceOnItsOwnConnectionAndCopiesNewNames)
{
    CompetitionFixture fx;
    scenarioCompetitors(fx);
    CompetitionFixture source(false);
    source.addAircraft(QStringLiteral("SE-ABC"), QStringLiteral("C172"));
    source.addAircraft(QStringLiteral("SE-PER"), QString(" "));
    source.addCompetitor(5, QStringLiteral("ANNA"), QStringLiteral("BERG"), QStringLiteral("SWE"), QStringLiteral("SE-ABC"));
    source.addCompetitor(6, QStringLiteral("Per"), QStringLiteral("Olsson"), QStringLiteral("DEN"), QStringLiteral("SE-PER"), 110,
                         {{QStringLiteral("Email"), QStringLiteral("p@y.dk")},
                          {QStringLiteral("FAI"), QDate(2027, 1, 2)},
                          {QStringLiteral("InComp"), false}});
    // Not listed: its aircraft row is missing in the source.
    source.db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    source.insertRow(QStringLiteral("Competitor"), {{"CompNr", 7}, {"FirstName", "No"}, {"Surname", "Plane"},
                                                    {"Country", "X"}, {"AircraftReg", "XX-NONE"}, {"TAS", 90}});

    const QString openPath = gstrDbPath;
    const QList<SourceCompetitor> rows = readSourceCompetitors(source.path());
    EXPECT_EQ(names(rows), QStringLiteral("ANNA BERG, Per Olsson"));
    EXPECT_EQ(gcnnDatabase.path(), openPath);

    int added = 0;
    gcnnDatabase.transaction([&] {
        loadAircrafts(gcnnDatabase, rows);
        added = loadCompetitors(gcnnDatabase, rows, false).added;
    });
    EXPECT_EQ(added, 1);
    EXPECT_EQ(count("SELECT CompNr FROM Competitor WHERE Surname = 'Olsson'"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM Competitor WHERE FirstName = 'Per' AND InComp = 0 AND TAS = 110 AND "
                    "Email = 'p@y.dk' AND FAI = ? AND Street IS NULL",
                    {QDate(2027, 1, 2)}),
              1);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT AircraftType FROM Aircraft WHERE AircraftReg = 'SE-PER'").toString(), " ");
    // Importing again passes over everyone present.
    gcnnDatabase.transaction([&] {
        loadAircrafts(gcnnDatabase, rows);
        EXPECT_EQ(loadCompetitors(gcnnDatabase, rows, false).added, 0);
    });
}

TEST(CompetitorImport, NumbersAndNamesInOneRun)
{
    CompetitionFixture fx;
    for (int nr : {1, 2, 7})
        fx.addCompetitor(nr, QStringLiteral("N%1").arg(nr), QStringLiteral("S"));
    SourceCompetitor a;
    a.firstName = QStringLiteral("Åsa");
    a.surname = QStringLiteral("Öberg");
    a.aircraftReg = QStringLiteral("SE-T01");
    a.country = QStringLiteral("SWE");
    a.tas = 90;
    SourceCompetitor b = a;
    b.firstName = QStringLiteral("åsa");  // the same name in other letters: passed over
    SourceCompetitor c = a;
    c.firstName = QStringLiteral("Bo, Jr");
    SourceCompetitor d = a;
    d.firstName = QStringLiteral("Cid");
    gcnnDatabase.transaction([&] { EXPECT_EQ(loadCompetitors(gcnnDatabase, {a, b, c, d}, false).added, 3); });
    EXPECT_EQ(count("SELECT CompNr FROM Competitor WHERE FirstName = 'Åsa'"), 8);
    EXPECT_EQ(count("SELECT CompNr FROM Competitor WHERE FirstName = 'Bo, Jr' AND Surname = 'Öberg'"), 9);
    EXPECT_EQ(count("SELECT CompNr FROM Competitor WHERE FirstName = 'Cid'"), 10);
}

TEST(CompetitorImport, AFailingStepLeavesTheCompetitionAsItWas)
{
    CompetitionFixture fx;
    fx.addCompetitor(4, QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("SWE"), QStringLiteral("SE-ABC"));
    SourceCompetitor per;
    per.compNr = 3;
    per.firstName = QStringLiteral("Per");
    per.surname = QStringLiteral("Olsson");
    per.aircraftReg = QStringLiteral("SE-PER");
    per.country = QStringLiteral("DEN");
    per.tas = 90;
    SourceCompetitor refused = per;
    refused.compNr = 5;
    refused.firstName = QStringLiteral("Olle");
    refused.aircraftReg = QStringLiteral("SE-OLL");
    refused.country = QStringLiteral("a country name too long");  // more than the column holds
    EXPECT_THROW(gcnnDatabase.transaction([&] {
                     loadAircrafts(gcnnDatabase, {per, refused});
                     loadCompetitors(gcnnDatabase, {per, refused}, true);
                 }),
                 Error);
    EXPECT_EQ(count("SELECT count(*) FROM Competitor"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Aircraft"), 1);
    // In a shared competition the master's Olle under the number of Anna here
    // is refused, naming both: nothing changes, his aircraft included.
    SourceCompetitor olle = per;
    olle.compNr = 4;
    olle.firstName = QStringLiteral("Olle");
    olle.surname = QStringLiteral("Ek");
    olle.aircraftReg = QStringLiteral("SE-OLL");
    try {
        gcnnDatabase.transaction([&] {
            loadAircrafts(gcnnDatabase, {per, olle}, true);
            loadCompetitors(gcnnDatabase, {per, olle}, true);
        });
        ADD_FAILURE() << "Anna Berg was rewritten as Olle Ek";
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Competitor 4 of this competition is Anna Berg, the master's competitor 4 "
                                                  "is Olle Ek: a number held by another person is not taken; nothing was "
                                                  "imported."));
    }
    EXPECT_EQ(gcnnDatabase.scalar("SELECT FirstName || ' ' || Surname FROM Competitor WHERE CompNr = 4").toString(),
              QStringLiteral("Anna Berg"));
    EXPECT_EQ(count("SELECT count(*) FROM Competitor"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Aircraft"), 1);
    // A registration differing only in letter case is refused in step A.
    SourceCompetitor lower = per;
    lower.aircraftReg = QStringLiteral("se-abc");
    EXPECT_THROW(gcnnDatabase.transaction([&] { loadAircrafts(gcnnDatabase, {per, lower}); }), Error);
    EXPECT_EQ(count("SELECT count(*) FROM Aircraft"), 1);
}

// A file of two crews (Per Olsson, Olle Ek, each with his aircraft) whose
// rows spoil changed past the file's checks, imported into a competition of
// one crew as the import runs it (shared: from the master): the refusal's
// text, empty when it was stored. A refused file leaves the competition as
// it was, the aircraft included.
QString importRefusal(const std::function<void(CompetitionFixture&)>& spoil, bool shared, const std::string& where)
{
    CompetitionFixture fx;
    fx.addCompetition(QStringLiteral("Test Cup"), 9, {{"OptHandicap", -1}, {"HandiClasses", 3}});
    fx.addCompetitor(4, QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("SWE"), QStringLiteral("SE-ABC"));
    CompetitionFixture source(false);
    source.addAircraft(QStringLiteral("SE-PER"), QStringLiteral("PA28"));
    source.addCompetitor(3, QStringLiteral("Per"), QStringLiteral("Olsson"), QStringLiteral("DEN"), QStringLiteral("SE-PER"));
    source.addAircraft(QStringLiteral("SE-OLL"), QStringLiteral("PA28"));
    source.addCompetitor(5, QStringLiteral("Olle"), QStringLiteral("Ek"), QStringLiteral("SWE"), QStringLiteral("SE-OLL"));
    spoil(source);
    const QList<SourceCompetitor> rows = readSourceCompetitors(source.path());
    EXPECT_EQ(rows.size(), 2) << where;
    QString refused;
    try {
        gcnnDatabase.transaction([&] {
            loadAircrafts(gcnnDatabase, rows, shared);
            loadCompetitors(gcnnDatabase, rows, shared);
        });
    } catch (const Error& e) {
        refused = e.description();
    }
    if (!refused.isEmpty()) {
        EXPECT_EQ(count("SELECT count(*) FROM Competitor"), 1) << where;
        EXPECT_EQ(count("SELECT count(*) FROM Aircraft"), 1) << where;
    }
    return refused.replace(source.path(), QStringLiteral("<file>"));
}

// Each value the competitor window refuses, stored in another competition
// file past its checks, through both imports of that file (plain, and from
// the master of a shared competition, which also takes the handicap class):
// the import is refused naming the competitor, the field and the value, and
// nothing of the file is stored, his aircraft included.
TEST(CompetitorImport, AValueTheWindowRefusesIsNotImported)
{
    const QDate before1900(1899, 12, 31);
    const struct {
        const char* column;
        QVariant value;
        QString named;
        bool sharedOnly;  // a column only the master's import writes
    } cases[] = {
        {"TAS", 0, QStringLiteral("TAS 0 is refused"), false},
        {"TAS", 57, QStringLiteral("TAS 57 is refused"), false},
        {"TAS", QVariant(), QStringLiteral("TAS is empty"), false},
        {"FAI", -500000.0, QStringLiteral("FAI License expiry date %1 is refused").arg(shownDate(oleToDate(-500000.0))), false},
        {"Medical", dateToOle(before1900), QStringLiteral("Medical expiry date %1 is refused").arg(shownDate(before1900)), false},
        {"SEP", dateToOle(QDate(2300, 1, 1)), QStringLiteral("SEP or similar expiry date %1 is refused").arg(shownDate(QDate(2300, 1, 1))), false},
        {"HandiClass", -1, QStringLiteral("handicap class -1 is refused"), true},
        {"HandiClass", 4, QStringLiteral("handicap class 4 is refused"), true},
    };
    for (const auto& c : cases) {
        for (const bool shared : {false, true}) {
            if (c.sharedOnly && !shared)
                continue;
            const std::string where = std::string(c.column) + (shared ? " shared" : " plain");
            const QString refused = importRefusal(
                [&](CompetitionFixture& source) {
                    source.db().execute(
                        QStringLiteral("UPDATE Competitor SET \"%1\" = ? WHERE CompNr = 5").arg(QLatin1String(c.column)),
                        {c.value});
                },
                shared, where);
            EXPECT_TRUE(refused.startsWith(QStringLiteral("Competitor 5 (Olle Ek) of the file <file>: %1").arg(c.named)))
                << where << " " << refused.toStdString();
            EXPECT_TRUE(refused.endsWith(QStringLiteral("nothing was imported."))) << where;
        }
    }
}

// An aircraft type or colour another file holds past its checks (binary
// data, more than the register's 30 characters), through both imports:
// refused naming the crew and what is wrong, in the import's words (never
// the database's), and nothing of the file is stored.
TEST(CompetitorImport, AnAircraftTextNoRowTakesNamesItsCrew)
{
    const struct {
        const char* assignment;
        const char* named;
    } cases[] = {
        {"AircraftType = X'00FF'", "the type of the crew's aircraft SE-OLL is no text"},
        {"AircraftType = 'Piper PA-28-181 Archer III Cadet'",
         "the type of the crew's aircraft SE-OLL is longer than the 30 characters the register holds"},
        {"AircraftColor = X'FF'", "the colour of the crew's aircraft SE-OLL is no text"},
    };
    for (const auto& c : cases) {
        for (const bool shared : {false, true}) {
            const std::string where = std::string(c.assignment) + (shared ? " shared" : " plain");
            const QString refused = importRefusal(
                [&](CompetitionFixture& source) {
                    source.db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
                    source.db().execute(QStringLiteral("UPDATE Aircraft SET %1 WHERE AircraftReg = 'SE-OLL'")
                                            .arg(QLatin1String(c.assignment)));
                },
                shared, where);
            EXPECT_EQ(refused.toStdString(),
                      QStringLiteral("Competitor 5 (Olle Ek) of the file <file>: %1. Correct it in that file, or leave "
                                     "the crew out of the import; nothing was imported.")
                          .arg(QLatin1String(c.named))
                          .toStdString())
                << where;
        }
    }
}

// A shared competition takes a competitor it holds already again after the
// master changed him (under a new name once the user said it is him): his
// row is rewritten under his number (what the master cleared is cleared
// here, his flags are the master's), and his results stay his.
TEST(CompetitorImport, ASharedCompetitorHeldAlreadyIsUpdated)
{
    CompetitionFixture fx;
    fx.addAircraft(QStringLiteral("SE-ABC"), QStringLiteral("C172"));
    fx.addCompetitor(11, QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("SWE"), QStringLiteral("SE-ABC"), 90,
                     {{QStringLiteral("Email"), QStringLiteral("a@b.se")}, {QStringLiteral("Female"), -1}});
    fx.addRouteRow(1, QStringLiteral("R1"));
    fx.addNavTest(1, 1);
    fx.addLanding(11, 1, 1);
    CompetitionFixture master(false);
    master.addAircraft(QStringLiteral("SE-NEW"), QStringLiteral("PA28"));
    master.addCompetitor(11, QStringLiteral("Anna"), QStringLiteral("Berg-Lund"), QStringLiteral("NOR"), QStringLiteral("SE-NEW"), 95);
    master.addCompetitor(12, QStringLiteral("Bo"), QStringLiteral("Ek"), QStringLiteral("SWE"), QStringLiteral("SE-NEW"));
    const QList<SourceCompetitor> rows = readSourceCompetitors(master.path());
    EXPECT_EQ(competitorNumbers(gcnnDatabase), (QSet<int>{11}));
    // Under another name he is taken only once the user said it is him.
    ASSERT_EQ(numberConflicts(gcnnDatabase, rows).size(), 1);
    EXPECT_THROW(gcnnDatabase.transaction([&] { loadCompetitors(gcnnDatabase, rows, true); }), Error);
    CompetitorLoad load;
    gcnnDatabase.transaction([&] {
        loadAircrafts(gcnnDatabase, rows);
        load = loadCompetitors(gcnnDatabase, rows, true, true);
    });
    EXPECT_EQ(load.added, 1);
    EXPECT_EQ(load.updated, 1);
    EXPECT_EQ(gcnnDatabase.scalar("SELECT Surname || '|' || Country || '|' || AircraftReg || '|' || TAS || '|' || "
                                  "ifnull(Email, 'none') || '|' || Female FROM Competitor WHERE CompNr = 11")
                  .toString(),
              QStringLiteral("Berg-Lund|NOR|SE-NEW|95|none|0"));
    EXPECT_EQ(count("SELECT count(*) FROM Landing WHERE CompNr = 11"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Competitor"), 2);
    // Not shared: the changed name is a new competitor under the next number.
    CompetitionFixture plain;
    plain.addAircraft(QStringLiteral("SE-ABC"), QStringLiteral("C172"));
    plain.addCompetitor(11, QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("SWE"), QStringLiteral("SE-ABC"));
    gcnnDatabase.transaction([&] {
        loadAircrafts(gcnnDatabase, {rows.first()});
        load = loadCompetitors(gcnnDatabase, {rows.first()}, false);
    });
    EXPECT_EQ(load.added, 1);
    EXPECT_EQ(load.updated, 0);
    EXPECT_EQ(count("SELECT CompNr FROM Competitor WHERE Surname = 'Berg-Lund'"), 12);
}

// A row of the source that the open competition refuses names the source.
TEST(CompetitorImport, ARefusedRowNamesItsFile)
{
    CompetitionFixture fx;
    fx.addCompetitor(4, QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("SWE"), QStringLiteral("SE-ABC"));
    CompetitionFixture source(false);
    source.addAircraft(QStringLiteral("SE-OLL"), QStringLiteral("PA28"));
    // A country longer than the column holds, written past the file's checks.
    source.db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    source.addCompetitor(5, QStringLiteral("Olle"), QStringLiteral("Ek"), QStringLiteral("a country name too long"),
                         QStringLiteral("SE-OLL"));
    const QList<SourceCompetitor> rows = readSourceCompetitors(source.path());
    ASSERT_EQ(rows.size(), 1);
    try {
        gcnnDatabase.transaction([&] {
            loadAircrafts(gcnnDatabase, rows);
            loadCompetitors(gcnnDatabase, rows, true);
        });
        ADD_FAILURE() << "a country longer than its column was stored";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("A row of the file %1 cannot be stored: ").arg(source.path())))
            << e.description().toStdString();
        EXPECT_FALSE(e.description().contains(QStringLiteral("Jet")));
    }
    EXPECT_EQ(count("SELECT count(*) FROM Aircraft WHERE AircraftReg = 'SE-OLL'"), 0);
}

TEST(CompetitorImport, RefusesFilesItCannotList)
{
    CompetitionFixture fx;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.mdb"));
    EXPECT_THROW(readSourceCompetitors(missing), Error);
    EXPECT_FALSE(QFileInfo::exists(missing));  // never created
    const QString text = dir.filePath(QStringLiteral("notes.mdb"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    EXPECT_THROW(readSourceCompetitors(text), Error);
    // A competition file without the Competitor table.
    CompetitionFixture other(false);
    other.db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    for (const char* t : {"Order", "Track", "GroundRes", "Observations", "NavTestOther", "Landing", "Competitor"})
        other.db().execute(QStringLiteral("DROP TABLE \"%1\"").arg(QLatin1String(t)));
    try {
        readSourceCompetitors(other.path());
        ADD_FAILURE() << "listed a file without competitors";
    } catch (const Error& e) {
        // The file is named as the one at fault, in the program's own words.
        EXPECT_EQ(e.description(),
                  QStringLiteral("The file %1 is damaged and cannot be opened; restore it from a backup.").arg(other.path()));
        EXPECT_EQ(e.kind(), ErrorKind::Damaged);
    }
    EXPECT_EQ(gcnnDatabase.path(), fx.path());
}

TEST(StartListSelection, AddRemoveAndRenumber)
{
    CompetitionFixture fx;
    scenarioCompetitors(fx);
    fx.addCompetitor(4, QStringLiteral("Per"), QStringLiteral("Olsson"), QStringLiteral("DEN"), QStringLiteral("SE-PER"), 90,
                     {{QStringLiteral("HandiClass"), 2}});
    fx.addRouteRow(1, QStringLiteral("R1"));
    fx.addNavTest(1, 1);

    CompAddLists lists = loadCompAddLists(gcnnDatabase, 1, true);
    EXPECT_EQ(lists.navTestCount, 1);
    EXPECT_EQ(texts(lists.left), "1  Anna Berg   SE-ABC | 2  Erik Lund   SE-XYZ | 3  Karl Svensson   LN-ABC | "
                                 "4  Per Olsson*  SE-PER");
    EXPECT_EQ(loadCompAddLists(gcnnDatabase, 1, false).left.last().text, "4  Per Olsson   SE-PER");

    addToStartList(gcnnDatabase, 1, {1, 2, 3}, 0);
    EXPECT_EQ(startList(1), "1:1 2:2 3:3");
    EXPECT_EQ(count("SELECT count(*) FROM \"Order\" WHERE WindDir = 0 AND WindSpeed = 0"), 3);
    addToStartList(gcnnDatabase, 1, {4}, 3);
    lists = loadCompAddLists(gcnnDatabase, 1, false);
    EXPECT_TRUE(lists.left.isEmpty());
    EXPECT_EQ(lists.right.size(), 4);
    // A failing append (a competitor already on the list) adds nothing.
    EXPECT_THROW(addToStartList(gcnnDatabase, 1, {1}, 4), Error);
    EXPECT_EQ(count("SELECT count(*) FROM \"Order\""), 4);

    // Erik has nothing related: no question; the rest close up.
    EXPECT_TRUE(relatedRecords(gcnnDatabase, 1, 2, 1).items.isEmpty());
    removeFromStartList(gcnnDatabase, 1, 2, true, false, 1);
    EXPECT_EQ(startList(1), "1:1 3:2 4:3");

    // Anna has a track: the question names it; No keeps her rows and numbers.
    fx.addTrackPoint(1, 1, QDateTime(QDate(2024, 6, 1), QTime(10, 0), Qt::UTC), 59.0, 18.0);
    const CompetitorRemoval anna = relatedRecords(gcnnDatabase, 1, 1, 1);
    EXPECT_EQ(anna.items, QStringList{"Logger down load data."});
    EXPECT_EQ(relatedQuestion(anna.items),
              "The selected competitors have related records in the following Lists and Entry Forms:\r\n\t"
              "Logger down load data.\r\nIf YES, all data in these Lists and Entry Forms will also be deleted! ");
    removeFromStartList(gcnnDatabase, 1, 1, false, true, 1);
    EXPECT_EQ(startList(1), "1:1 3:2 4:3");
    EXPECT_EQ(count("SELECT count(*) FROM Track"), 1);
    // Yes takes the track with her.
    removeFromStartList(gcnnDatabase, 1, 1, true, false, 1);
    EXPECT_EQ(startList(1), "3:1 4:2");
    EXPECT_EQ(count("SELECT count(*) FROM Track"), 0);
}

TEST(StartListSelection, LandingListCountsOnlyWithOneTest)
{
    CompetitionFixture fx;
    scenarioCompetitors(fx);
    fx.addRouteRow(1, QStringLiteral("R1"));
    fx.addNavTest(1, 1);
    fx.insertRow(QStringLiteral("NavTest"), {{QStringLiteral("NavTestNr"), -1}});
    addToStartList(gcnnDatabase, 1, {1, 2, 3}, 0);
    addToStartList(gcnnDatabase, -1, {1, 2}, 0);
    fx.insertRow(QStringLiteral("Observations"), {{"NavTestNr", 1}, {"CompNr", 3}, {"Target", "A"}, {"TargetNr", 1}});

    EXPECT_EQ(relatedRecords(gcnnDatabase, 1, 1, 1).items, QStringList{"Landing start list"});
    EXPECT_TRUE(relatedRecords(gcnnDatabase, 1, 1, 2).items.isEmpty());
    const CompetitorRemoval all = relatedRecords(gcnnDatabase, 1, std::nullopt, 1);
    EXPECT_EQ(all.items, (QStringList{"Landing start list contains 2 competitors", "Target Observations contains 1 records."}));
    EXPECT_EQ(all.orderRows, 3);

    // "<<" answered Yes with one test: the landing list, the observations and the test's list go.
    removeFromStartList(gcnnDatabase, 1, std::nullopt, true, false, 1);
    EXPECT_EQ(count("SELECT count(*) FROM \"Order\""), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Observations"), 0);
}

TEST(CompetitorCsv, ScenarioFileByteForByte)
{
    CompetitionFixture fx;
    scenarioCompetitors(fx);
    fx.addRouteRow(1, QStringLiteral("R1"));
    fx.addNavTest(1, 1);
    addToStartList(gcnnDatabase, 1, {1, 3}, 0);
    QList<ExportRow> rows;
    readExportRows(gcnnDatabase, false, &rows);
    QFile golden(QStringLiteral(TEST_DATA_DIR "/data/Competitor.csv"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(competitorCsv(rows), golden.readAll());
    EXPECT_EQ(competitorCsv({}), QByteArray("StartNo,CompNr,Namne,Country,ACReg,Female,Pent,\r\n"));
}

// The judges' app reads the file in Windows-1252: a name it cannot hold is
// named before a byte is written, never sent as "?"; a Swedish name goes whole.
TEST(CompetitorCsv, ValuesTheCodePageLacksAreNamedBeforeWriting)
{
    const ExportRow japanese{"1", "101", QStringLiteral("花子 田中"), "JPN", "JA-1234", "", ""};
    const ExportRow swedish{"2", "212", QStringLiteral("Åsa Öberg"), "SWE", "SE-ABC", "", ""};
    const ExportRow polishClub{"3", "7", "Jan Nowak", QStringLiteral("ŁKS"), "SP-ABC", "", ""};
    const struct {
        const char* what;
        QList<ExportRow> rows;
        QByteArray bytes;   // written whole
        QStringList named;  // or refused naming these lines
    } cases[] = {
        {"a Swedish name", {swedish}, QByteArray("StartNo,CompNr,Namne,Country,ACReg,Female,Pent,\r\n2,212,\xC5sa \xD6" "berg,SWE,SE-ABC,,,\r\n"), {}},
        {"a Japanese name among others, on two start lists",
         {japanese, swedish, japanese},
         {},
         {QStringLiteral("competitor 101, name \"花子 田中\"")}},
        {"a club the code page lacks", {swedish, polishClub}, {}, {QStringLiteral("competitor 7, country or club \"ŁKS\"")}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("Competitor.csv"));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("the file of the day before");
        old.close();
        try {
            writeCompetitorCsv(path, c.rows);
            EXPECT_TRUE(c.named.isEmpty()) << "written";
        } catch (const CompetitorCsvRefused& e) {
            EXPECT_EQ(e.description(),
                      QStringLiteral("The competitor file is not written: the judges' app reads it in the Windows-1252 "
                                     "code page, which lacks letters of\n")
                          + c.named.join(QLatin1Char('\n'))
                          + QStringLiteral("\nWrite these in Latin letters in the competitor window, or leave these "
                                           "competitors unticked."));
        }
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), c.named.isEmpty() ? c.bytes : QByteArray("the file of the day before"));
    }
}

// The file is unquoted and the judges' app ends a field at every comma: a
// value with a comma, a quote or a control character would move the fields
// after it (a club 'a,"b"' put the registration under "Female"). Such a
// value is named before a byte is written; a team's "/" goes as it is.
TEST(CompetitorCsv, ValuesThatWouldMoveTheFieldsAreNamedBeforeWriting)
{
    const ExportRow team{"1", "4", "Bo Berg", "SWE/KSAK", "SE-ABC", "", ""};
    const struct {
        const char* what;
        ExportRow row;
        QString named;  // "" when written
    } cases[] = {
        {"a team with a slash", team, ""},
        {"a club with a comma and quotes", {"2", "7", "Jan Nowak", QStringLiteral("a,\"b\""), "SP-ABC", "", ""},
         QStringLiteral("competitor 7, country or club \"a,\"b\"\"")},
        {"a quote in a name", {"3", "8", QStringLiteral("Jan \"Kuba\" Nowak"), "POL", "SP-ABD", "", ""},
         QStringLiteral("competitor 8, name \"Jan \"Kuba\" Nowak\"")},
        {"a control character taken from another file", {"4", "9", QStringLiteral("Ewa\u0001 Lis"), "POL", "SP-ABE", "", ""},
         QStringLiteral("competitor 9, name \"Ewa<U+0001> Lis\"")},
        {"a line break in a registration", {"5", "10", "Olle Ek", "NOR", QStringLiteral("LN-\r\nABC"), "", ""},
         QStringLiteral("competitor 10, registration \"LN-<U+000D><U+000A>ABC\"")},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("Competitor.csv"));
        QFile::remove(path);
        try {
            writeCompetitorCsv(path, {team, c.row});
            EXPECT_TRUE(c.named.isEmpty()) << "written";
            QFile written(path);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            for (const QByteArray& line : written.readAll().split('\n')) {
                if (!line.isEmpty()) {
                    EXPECT_EQ(line.count(','), 7) << line.constData();
                }
            }
        } catch (const CompetitorCsvRefused& e) {
            EXPECT_EQ(e.description(),
                      QStringLiteral("The competitor file is not written: the judges' app ends a field at every comma, "
                                     "so a comma, a quote or a control character in a value moves the fields after "
                                     "it in\n")
                          + c.named
                          + QStringLiteral("\nTake these signs out in the competitor window, or leave these "
                                           "competitors unticked."));
            EXPECT_FALSE(QFile::exists(path));
        }
    }
}

TEST(CompetitorCsv, PentathlonFlagsRowOrderAndCodePage)
{
    CompetitionFixture fx;
    fx.addCompetitor(1, QStringLiteral("Åsa"), QStringLiteral("Öberg"), QStringLiteral("SWE/KSAK"), QStringLiteral("SE-ABC"),
                     90, {{QStringLiteral("Female"), true}, {QStringLiteral("Pent"), true}});
    fx.addCompetitor(2, QStringLiteral("Erik"), QStringLiteral("Lund"), QStringLiteral("SWE"), QStringLiteral("SE-XYZ"));
    fx.addRouteRow(1, QStringLiteral("R1"));
    fx.addNavTest(2, 1);
    fx.addNavTest(1, 1);
    fx.insertRow(QStringLiteral("NavTest"), {{QStringLiteral("NavTestNr"), -1}});
    addToStartList(gcnnDatabase, 2, {1, 2}, 0);
    addToStartList(gcnnDatabase, 1, {2, 1}, 0);
    addToStartList(gcnnDatabase, -1, {1}, 0);
    QList<ExportRow> rows;
    readExportRows(gcnnDatabase, true, &rows);
    const QByteArray expected = QByteArray("StartNo,CompNr,Namne,Country,ACReg,Female,Pent,\r\n")
                                + "1,1,\xC5sa \xD6" "berg,SWE/KSAK,SE-ABC,True,True,\r\n"   // landing list first
                                + "1,2,Erik Lund,SWE,SE-XYZ,False,False,\r\n"               // test 1
                                + "1,1,\xC5sa \xD6" "berg,SWE/KSAK,SE-ABC,True,True,\r\n"   // test 2
                                + "2,1,\xC5sa \xD6" "berg,SWE/KSAK,SE-ABC,True,True,\r\n"
                                + "2,2,Erik Lund,SWE,SE-XYZ,False,False,\r\n";
    EXPECT_EQ(competitorCsv(rows), expected);

    EXPECT_EQ(toWindows1252(QStringLiteral("€ – “x” Łódź 😀 ÿ")), QByteArray("\x80 \x96 \x93x\x94 ?\xF3" "d? ? \xFF"));
}
