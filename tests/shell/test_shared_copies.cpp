// Rows between two competition files: the copier's column check and copy by
// name, and the start-list import of a sub competition from its master (only
// the tests of the sub's routes, only registered competitors, never the
// landing start list, all or nothing).
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/RowCopy.h"
#include "shell/SharedCopies.h"
#include "support/CompetitionFixture.h"
#include "support/FileTrouble.h"
#include "support/QueryText.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

// Every row of the tables, as text.
QString dump(Database& db, const QStringList& tables)
{
    QString out;
    for (const QString& t : tables) {
        Statement st(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(t));
        while (st.step()) {
            out += t + QLatin1Char(':');
            for (int i = 0; i < st.columnCount(); ++i)
                out += st.value(i).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

const QStringList kStartTables = {QStringLiteral("NavTest"), QStringLiteral("Order")};

struct SharedCopies : ::testing::Test {
    CompetitionFixture sub;           // the open database
    CompetitionFixture masterFx{false};
    Database master;

    void SetUp() override
    {
        sub.addCompetition(QStringLiteral("Cup"), 9);
        masterFx.addCompetition(QStringLiteral("Cup"), 9);
        for (int c : {1, 2})
            sub.addCompetitor(c, QStringLiteral("First%1").arg(c), QStringLiteral("Sur"));
        for (int c : {1, 2, 3})
            masterFx.addCompetitor(c, QStringLiteral("First%1").arg(c), QStringLiteral("Sur"));
        for (int r : {1, 2, 3})
            masterFx.addRouteRow(r, QStringLiteral("R%1").arg(r));
        masterFx.addNavTest(1, 1, QDate(2026, 5, 1), QTime(9, 0), {{QStringLiteral("LeapSec"), 7}});
        masterFx.addNavTest(2, 3);
        masterFx.addNavTest(3, 2, QDate(2026, 5, 2), QTime(10, 30));
        masterFx.addNavTest(-1, 1);
        for (int c : {1, 2, 3})
            masterFx.addStartListEntry(1, c, c, QTime(9, c), QTime(10, c), 270, 12);
        masterFx.addStartListEntry(2, 1, 1, QTime(11, 0));
        masterFx.addStartListEntry(3, 2, 5, QTime(12, 0));
        masterFx.addStartListEntry(-1, 1, 1, QTime(13, 0));
        masterFx.db().execute(QStringLiteral("UPDATE \"Order\" SET Locked = -1, UnvalidTrack = -1 WHERE NavTestNr = 3"));
        master.open(masterFx.path(), Database::ReadOnly);
    }
    QString masterRows(const QString& sql) { return dumpQuery(master, sql); }
    QString subRows(const QString& sql) { return dumpQuery(gcnnDatabase, sql); }
    static QString dumpQuery(Database& db, const QString& sql) { return queryText(db, sql); }
};

TEST_F(SharedCopies, StartListImportTakesTheSubsRoutesAndCompetitors)
{
    sub.addRouteRow(1, QStringLiteral("R1"));
    sub.addRouteRow(2, QStringLiteral("R2"));
    const NavTestImport r = importNavTests(master, masterFx.path());
    EXPECT_FALSE(r.noRoute);
    EXPECT_EQ(r.tests, 2);
    EXPECT_EQ(r.startList, 3);
    // Tests 1 and 3, every value as in the master.
    EXPECT_EQ(subRows(QStringLiteral("SELECT * FROM NavTest ORDER BY NavTestNr")),
              masterRows(QStringLiteral("SELECT * FROM NavTest WHERE NavTestNr IN (1, 3) ORDER BY NavTestNr")));
    // Competitor 3 (not registered here), test 2 and the landing list stay behind.
    EXPECT_EQ(subRows(QStringLiteral("SELECT * FROM \"Order\" ORDER BY NavTestNr, CompNr")),
              masterRows(QStringLiteral("SELECT * FROM \"Order\" WHERE NavTestNr IN (1, 3) AND CompNr IN (1, 2) "
                                        "ORDER BY NavTestNr, CompNr")));
    EXPECT_EQ(subRows(QStringLiteral("SELECT NavTestNr, CompNr, Locked, UnvalidTrack FROM \"Order\" WHERE NavTestNr = 3")),
              QStringLiteral("3|2|-1|-1|\n"));

    EXPECT_EQ(r.masterRows, 4);
    EXPECT_EQ(r.lacking, QList<int>({3}));

    // A second run keeps what was taken and has nothing to add.
    const QString before = dump(gcnnDatabase, kStartTables);
    NavTestImport again = importNavTests(master, masterFx.path());
    EXPECT_EQ(again.tests, 0);
    EXPECT_EQ(again.startList, 0);
    EXPECT_EQ(again.heldRows, 3);
    EXPECT_EQ(dump(gcnnDatabase, kStartTables), before);

    // Once competitor 3 is registered here, a run takes his row alone.
    sub.addCompetitor(3, QStringLiteral("First3"), QStringLiteral("Sur"));
    again = importNavTests(master, masterFx.path());
    EXPECT_EQ(again.startList, 1);
    EXPECT_TRUE(again.lacking.isEmpty());
    EXPECT_EQ(subRows(QStringLiteral("SELECT * FROM \"Order\" ORDER BY NavTestNr, CompNr")),
              masterRows(QStringLiteral("SELECT * FROM \"Order\" WHERE NavTestNr IN (1, 3) ORDER BY NavTestNr, CompNr")));
}

// A sub holding crews of the master's start list takes their rows without
// a question: the others fly elsewhere, and the result counts and names
// them. Only a sub holding none of them is asked before anything is
// written: declined, nothing changes; a master without a start list for
// the sub's tests reports it.
TEST_F(SharedCopies, CompetitorsTheSubLacksAreAskedAboutOnlyWhenItHoldsNone)
{
    sub.addRouteRow(1, QStringLiteral("R1"));
    bool questioned = false;
    const NavTestImport own = importNavTests(master, masterFx.path(), [&](const QList<int>&) {
        questioned = true;
        return false;
    });
    EXPECT_FALSE(questioned);
    EXPECT_EQ(own.startList, 2);
    EXPECT_EQ(own.otherRows, 1);
    EXPECT_EQ(own.lacking, QList<int>({3}));
    EXPECT_EQ(navTestImportSummary(own), QStringLiteral("2 start-list rows were taken from the master. The other row "
                                                        "belongs to a crew this competition does not hold (3)."));
    const NavTestImport again = importNavTests(master, masterFx.path(), [&](const QList<int>&) {
        questioned = true;
        return false;
    });
    EXPECT_FALSE(questioned);
    EXPECT_EQ(navTestImportSummary(again),
              QStringLiteral("No start-list row was taken from the master. This competition had 2 rows of its crews "
                             "already. The other row belongs to a crew this competition does not hold (3)."));

    gcnnDatabase.execute(QStringLiteral("DELETE FROM \"Order\""));
    gcnnDatabase.execute(QStringLiteral("DELETE FROM NavTest"));
    gcnnDatabase.execute(QStringLiteral("DELETE FROM Competitor"));
    sub.addCompetitor(4, QStringLiteral("First4"), QStringLiteral("Sur"));
    const QString before = dump(gcnnDatabase, kStartTables);
    QList<int> asked;
    const NavTestImport declined = importNavTests(master, masterFx.path(), [&](const QList<int>& lacking) {
        asked = lacking;
        return false;
    });
    EXPECT_TRUE(declined.declined);
    EXPECT_EQ(asked, QList<int>({1, 2, 3}));
    EXPECT_EQ(dump(gcnnDatabase, kStartTables), before);

    masterFx.db().execute(QStringLiteral("DELETE FROM \"Order\" WHERE NavTestNr > 0"));
    const NavTestImport empty = importNavTests(master, masterFx.path(), [&](const QList<int>&) {
        questioned = true;
        return true;
    });
    EXPECT_FALSE(questioned);
    EXPECT_EQ(empty.tests, 1);
    EXPECT_EQ(empty.masterRows, 0);
    EXPECT_EQ(empty.startList, 0);
    EXPECT_EQ(navTestImportSummary(empty), QStringLiteral("No start-list row was taken from the master: it has no start "
                                                          "list for the navigation tests of this competition's routes."));
}

TEST_F(SharedCopies, ATestMadeHereForAnotherRouteGetsNoStartList)
{
    sub.addRouteRow(1, QStringLiteral("R1"));
    sub.addNavTest(2, 1); // the master's test 2 flies route 3
    const NavTestImport r = importNavTests(master, masterFx.path());
    EXPECT_EQ(r.tests, 1);
    EXPECT_EQ(subRows(QStringLiteral("SELECT NavTestNr, CompNr FROM \"Order\" ORDER BY NavTestNr, CompNr")),
              QStringLiteral("1|1|\n1|2|\n"));
}

TEST_F(SharedCopies, NothingIsWrittenWithoutRouteOrWithOtherColumns)
{
    const QString before = dump(gcnnDatabase, kStartTables);
    EXPECT_TRUE(importNavTests(master, masterFx.path()).noRoute);
    EXPECT_EQ(dump(gcnnDatabase, kStartTables), before);

    sub.addRouteRow(1, QStringLiteral("R1"));
    master.close();
    masterFx.db().execute(QStringLiteral("ALTER TABLE \"Order\" ADD COLUMN Remark TEXT"));
    master.open(masterFx.path(), Database::ReadOnly);
    try {
        importNavTests(master, masterFx.path());
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::DatabaseError);
        EXPECT_EQ(e.description(), QStringLiteral("Table Order of ") + masterFx.path()
                                       + QStringLiteral(" does not have the columns of this competition"));
    }
    EXPECT_EQ(dump(gcnnDatabase, kStartTables), before);
}

TEST_F(SharedCopies, CopierWritesByNameAndRefusesWhole)
{
    // The same names in another order and case.
    gcnnDatabase.execute(QStringLiteral("CREATE TABLE Probe (Alpha INTEGER, Beta TEXT)"));
    masterFx.db().execute(QStringLiteral("CREATE TABLE Probe (BETA TEXT, alpha INTEGER)"));
    masterFx.db().execute(QStringLiteral("INSERT INTO Probe VALUES ('x', 1), ('y', 2)"));
    master.close();
    master.open(masterFx.path(), Database::ReadOnly);
    RowCopier copy(master, gcnnDatabase, masterFx.path());
    std::vector<qint64> progress;
    copy.setProgress([&](qint64 rows) { progress.push_back(rows); });
    EXPECT_EQ(copy.append(QStringLiteral("Probe")), 2);
    EXPECT_EQ(subRows(QStringLiteral("SELECT Alpha, Beta FROM Probe ORDER BY Alpha")), QStringLiteral("1|x|\n2|y|\n"));
    EXPECT_EQ(progress, std::vector<qint64>({1, 2}));
    // Replace: the matching rows go, the others stay.
    gcnnDatabase.execute(QStringLiteral("INSERT INTO Probe VALUES (3, 'z')"));
    EXPECT_EQ(copy.replace(QStringLiteral("Probe"), QStringLiteral("Alpha = ?"), {1}), 1);
    EXPECT_EQ(subRows(QStringLiteral("SELECT Alpha, Beta FROM Probe ORDER BY Alpha")),
              QStringLiteral("1|x|\n2|y|\n3|z|\n"));

    // A start-list row of a competitor the target lacks: refused, rolled back.
    sub.addRouteRow(1, QStringLiteral("R1"));
    sub.addNavTest(1, 1);
    const QString before = dump(gcnnDatabase, kStartTables);
    EXPECT_THROW(gcnnDatabase.transaction([&] { copy.append(QStringLiteral("Order"), QStringLiteral("NavTestNr = 1")); }),
                 Error);
    EXPECT_EQ(dump(gcnnDatabase, kStartTables), before);
}

// The file at fault is named: the master for a row the sub refuses, a
// master without its start-list table, a master page that cannot be read;
// the sub for its own failure to be written.
TEST_F(SharedCopies, TheMastersFaultsNameTheMaster)
{
    sub.addRouteRow(1, QStringLiteral("R1"));
    sub.addRouteRow(2, QStringLiteral("R2"));
    sub.addNavTest(1, 2); // the master's test 1, of route 1, is refused here
    const QString before = dump(gcnnDatabase, kStartTables);
    Error e = caught([&] { importNavTests(master, masterFx.path()); });
    EXPECT_EQ(e.kind(), ErrorKind::DuplicateKey);
    EXPECT_TRUE(e.description().startsWith(QStringLiteral("A row of the file %1 cannot be stored: Table NavTest: ")
                                               .arg(masterFx.path())))
        << e.description().toStdString();
    EXPECT_EQ(dump(gcnnDatabase, kStartTables), before);

    // The sub's own failure names the sub: it cannot be written.
    sub.db().execute(QStringLiteral("DELETE FROM NavTest"));
    const QString empty = dump(gcnnDatabase, kStartTables);
    gcnnDatabase.close();
    gcnnDatabase.open(sub.path(), Database::ReadOnly);
    e = caught([&] { importNavTests(master, masterFx.path()); });
    EXPECT_EQ(e.kind(), ErrorKind::CannotOpen);
    EXPECT_TRUE(e.description().startsWith(QStringLiteral("The file %1 cannot be written: ").arg(sub.path())))
        << e.description().toStdString();
    EXPECT_FALSE(e.description().contains(masterFx.path())) << e.description().toStdString();
    EXPECT_EQ(dump(gcnnDatabase, kStartTables), empty);

    // A page of the master's start list that cannot be read.
    const int page = masterFx.db().scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Order'")).toInt();
    master.close();
    breakPage(masterFx.path(), page);
    master.open(masterFx.path(), Database::ReadOnly);
    RowCopier copy(master, gcnnDatabase, masterFx.path());
    e = caught([&] { gcnnDatabase.transaction([&] { copy.append(QStringLiteral("Order")); }); });
    EXPECT_EQ(e.description(),
              QStringLiteral("The file %1 is damaged and cannot be opened; restore it from a backup.").arg(masterFx.path()));
    EXPECT_EQ(dump(gcnnDatabase, kStartTables), empty);

    // Without its start-list table a master is not opened at all.
    CompetitionFixture lacking(false);
    lacking.db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    lacking.db().execute(QStringLiteral("DROP TABLE \"Order\""));
    Database other;
    e = caught([&] { openOtherCompetition(other, lacking.path()); });
    EXPECT_EQ(e.kind(), ErrorKind::Damaged);
    EXPECT_EQ(e.description(),
              QStringLiteral("The file %1 is damaged and cannot be opened; restore it from a backup.").arg(lacking.path()));
    EXPECT_FALSE(other.isOpen());
    EXPECT_EQ(gcnnDatabase.path(), sub.path());
}

} // namespace
