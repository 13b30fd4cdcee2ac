// The connection layer: opening checks, error numbers and kinds, transactions.
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Schema.h"
#include "support/CompetitionFixture.h"
#include "support/FileTrouble.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::IsolatedSettings;
using orvane::testsupport::caught;

namespace {

// Lets a test prove that a refused file kept every byte. EXPECT is used because the ASSERT macros
// need a function that returns void.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

TEST(Connection, NewFileOpensAndIsVersion276)
{
    CompetitionFixture fx;
    EXPECT_EQ(gstrDbPath, fx.path());
    EXPECT_EQ(gstrDbVersion, QStringLiteral("2.7.6"));
    EXPECT_FALSE(gbolOldDb);
    EXPECT_TRUE(gbolLegDistBool);
    EXPECT_FALSE(gbolCompetitors);
    EXPECT_FALSE(competition().has_value()); // no row yet: absent, not a crash
    // Passing 0 closes the open database and clears its path; other tests use it before they read
    // the file directly.
    Connect(0);
    EXPECT_TRUE(gstrDbPath.isEmpty());
    EXPECT_FALSE(gcnnDatabase.isOpen());
}

TEST(Connection, MissingFileIsNotCreated)
{
    IsolatedSettings settings;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.mdb"));
    const Error e = caught([&] { Connect(path); });
    EXPECT_EQ(e.number(), err::DatabaseError);
    EXPECT_EQ(e.kind(), ErrorKind::CannotOpen);
    EXPECT_TRUE(e.description().contains(path));
    // SQLite creates a missing file on a plain open, so the refusal must also leave nothing on
    // disk.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Connection, NonDatabaseFileFailsAndStaysUnchanged)
{
    IsolatedSettings settings;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.mdb"));
    {
        // The inner block closes the file, so all the text is on disk before it is hashed. The
        // 49-byte line repeated 100 times gives 4900 bytes, well beyond the 100 bytes of an SQLite
        // header, so the refusal cannot come from a file that is too short.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("These are no competition data, just a text file.\n").repeated(100));
    }
    const QByteArray before = fileHash(path);
    const Error e = caught([&] { Connect(path); });
    EXPECT_EQ(e.number(), err::DatabaseError);
    EXPECT_EQ(e.kind(), ErrorKind::NotCompetitionFile);
    EXPECT_EQ(fileHash(path), before);
}

TEST(Connection, OtherSqliteFileIsNotACompetitionFile)
{
    IsolatedSettings settings;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.db"));
    {
        Database db;
        db.openUnchecked(path, true);
        // A table with a familiar name does not make this a competition file. The block ends
        // before the hash is taken, so the connection no longer holds the file.
        db.execute(QStringLiteral("CREATE TABLE Competition (CompName TEXT)"));
    }
    const QByteArray before = fileHash(path);
    const Error e = caught([&] { Connect(path); });
    EXPECT_EQ(e.kind(), ErrorKind::NotCompetitionFile);
    EXPECT_EQ(fileHash(path), before);
}

TEST(Connection, WrongPasswordIsRefusedAndOpenDatabaseStays)
{
    CompetitionFixture open; // the program's database stays open through the failure
    open.addCompetition(QStringLiteral("Open One"));
    open.reconnect();
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("other.mdb"));
    // The password setting is in force only while the file is made. Once it is removed, Connect
    // tries a different password and must fail.
    QSettings().setValue(QStringLiteral("Database/Password"), QStringLiteral("AnotherPassword!"));
    CreateDB(other);
    QSettings().remove(QStringLiteral("Database/Password"));
    const QByteArray before = fileHash(other);

    const Error e = caught([&] { Connect(other); });
    EXPECT_EQ(e.number(), err::WrongPassword);
    EXPECT_EQ(e.kind(), ErrorKind::WrongPassword);
    EXPECT_FALSE(e.description().contains(QStringLiteral("AnotherPassword")));
    EXPECT_EQ(fileHash(other), before);
    // The failed attempt must leave both the path and the connection of the earlier database as
    // they were, so its row can still be read.
    EXPECT_EQ(gstrDbPath, open.path());
    ASSERT_TRUE(competition().has_value());
    EXPECT_EQ(competition()->text(QStringLiteral("CompName")), QStringLiteral("Open One"));

    // With the same setting as when it was made, it opens.
    QSettings().setValue(QStringLiteral("Database/Password"), QStringLiteral("AnotherPassword!"));
    EXPECT_NO_THROW(Connect(other));
    EXPECT_EQ(gstrDbPath, other);
    QSettings().remove(QStringLiteral("Database/Password"));
}

TEST(Connection, PasswordIsNotStoredInTheFile)
{
    CompetitionFixture fx;
    // The database is closed first, so the search below covers the finished file.
    Connect(0);
    QFile f(fx.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains(databasePassword().toUtf8()));
}

TEST(Connection, CreateDbDoesNotReplaceUnlessAsked)
{
    CompetitionFixture fx;
    fx.addCompetition();
    Connect(0);
    const QByteArray before = fileHash(fx.path());
    // Without the second argument an existing file is an error and keeps its bytes. With true it
    // is replaced, and the missing competition row below shows that the file is new.
    const Error e = caught([&] { CreateDB(fx.path()); });
    EXPECT_EQ(e.number(), err::DatabaseError);
    EXPECT_EQ(fileHash(fx.path()), before);
    CreateDB(fx.path(), true);
    Connect(fx.path());
    EXPECT_FALSE(competition().has_value());
    // No temporary file is left in the folder.
    EXPECT_EQ(QDir(fx.folder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(Connection, ReadOnlySecondConnection)
{
    CompetitionFixture fx;
    fx.addCompetition();
    Database other;
    other.open(fx.path(), Database::ReadOnly);
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM Competition")).toInt(), 1);
    // The write fails on the read-only connection, and the row is then counted through the
    // fixture's own connection.
    const Error e = caught([&] { other.execute(QStringLiteral("DELETE FROM Competition")); });
    EXPECT_EQ(e.number(), err::DatabaseError);
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT count(*) FROM Competition")).toInt(), 1);
}

TEST(Connection, JournalIsRollbackNotWal)
{
    CompetitionFixture fx;
    EXPECT_EQ(fx.db().scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    // SQLite keeps foreign key checks off by default and sets them per connection, so each open
    // has to switch them on.
    EXPECT_EQ(fx.db().scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
}

TEST(Transactions, FailedUnitLeavesNothingBehind)
{
    CompetitionFixture fx;
    fx.addAircraft(QStringLiteral("SE-ABC"));
    EXPECT_THROW(fx.db().transaction([&] {
        fx.addCompetitor(1, QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("SWE"), QStringLiteral("SE-ABC"));
        // The second competitor repeats number 1 and fails, which must also undo the first. A
        // depth of 0 afterwards shows that no transaction was left open.
        fx.addCompetitor(1, QStringLiteral("Bo"), QStringLiteral("Lund"), QStringLiteral("SWE"), QStringLiteral("SE-ABC"));
    }),
                 Error);
    EXPECT_EQ(fx.db().scalar(QStringLiteral("SELECT count(*) FROM Competitor")).toInt(), 0);
    EXPECT_EQ(fx.db().transactionDepth(), 0);
}

TEST(Transactions, NestedUnitIsASavepointAndOnlyOutermostCommits)
{
    CompetitionFixture fx;
    Database& db = fx.db();
    db.transaction([&] {
        fx.addAircraft(QStringLiteral("SE-AAA"));
        // The inner failure rolls back to its savepoint only: SE-BBB goes, while SE-AAA stays and
        // the outer unit carries on.
        EXPECT_THROW(db.transaction([&] {
            fx.addAircraft(QStringLiteral("SE-BBB"));
            throw Error(err::InvalidProcedureCall);
        }),
                     Error);
        db.transaction([&] { fx.addAircraft(QStringLiteral("SE-CCC")); });
        EXPECT_EQ(db.transactionDepth(), 1);
        // Another connection sees nothing before the outermost commit.
        Database other;
        // This reader lives inside the lambda, so it is closed before the outer commit. With a
        // rollback journal, a reader still holding its lock would block that commit.
        other.open(fx.path(), Database::ReadOnly);
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM Aircraft")).toInt(), 0);
    });
    // The inner query sorts the rows first, because group_concat promises no order by itself.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(AircraftReg, ',') FROM (SELECT AircraftReg FROM Aircraft "
                                       "ORDER BY AircraftReg)"))
                  .toString(),
              QStringLiteral("SE-AAA,SE-CCC"));
}

TEST(Transactions, CaughtDuplicateRowDoesNotRollTheUnitBack)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    Database& db = fx.db();
    const int before = db.scalar(QStringLiteral("SELECT count(*) FROM Track")).toInt();
    db.transaction([&] {
        Statement insert(db, QStringLiteral("INSERT INTO Track (NavTestNr, CompNr, Time, Latitude, Longitude, Altitude) "
                                            "VALUES (?, ?, ?, ?, ?, ?)"));
        insert.execute({1, 2, 1000.0, 59.0, 18.0, 100});
        try {
            // The first three values match the row before and only position and altitude differ,
            // so the key lies within test, competitor and time. The error is caught inside the
            // unit, so it never reaches transaction() and causes no rollback.
            insert.execute({1, 2, 1000.0, 59.1, 18.1, 200});
            ADD_FAILURE() << "duplicate accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::DatabaseError);
            EXPECT_EQ(e.kind(), ErrorKind::DuplicateKey);
        }
        // The same statement must work again after its failure. With time 1001.0 the row is new,
        // so two of the three inserts count.
        insert.execute({1, 2, 1001.0, 59.2, 18.2, 300});
    });
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Track")).toInt(), before + 2);
}

TEST(Transactions, LockedFileIsBusyNotDuplicate)
{
    CompetitionFixture fx;
    fx.addAircraft(QStringLiteral("SE-AAA"));
    Database other;
    other.open(fx.path());
    other.begin(); // holds the write lock
    other.execute(QStringLiteral("UPDATE Aircraft SET AircraftColor = 'Red'"));
    // The fixture's connection meets the lock held by the other one. The error number is the same
    // as for a duplicate key, so only the kind tells the two apart.
    const Error e = caught([&] { fx.db().execute(QStringLiteral("DELETE FROM Aircraft")); });
    EXPECT_EQ(e.number(), err::DatabaseError);
    EXPECT_EQ(e.kind(), ErrorKind::BusyOrLocked);
    other.rollback();
}

TEST(Connection, MarkedFileWithoutTheTablesIsDamaged)
{
    IsolatedSettings settings;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.mdb"));
    {
        Database db;
        db.openUnchecked(path, true);
        // Here the file gets its mark but no tables, so the expected kind is Damaged instead of
        // NotCompetitionFile.
        db.writeAccessCheck();
    }
    const Error e = caught([&] { Connect(path); });
    EXPECT_EQ(e.number(), err::DatabaseError);
    EXPECT_EQ(e.kind(), ErrorKind::Damaged);
    EXPECT_TRUE(gstrDbPath.isEmpty());
}

TEST(Connection, BackupIsAWholeCompetitionFile)
{
    CompetitionFixture fx;
    fx.buildSmallCompetition();
    const QString copy = fx.folder() + QStringLiteral("Backup.mdb");
    gcnnDatabase.backupTo(copy);
    // A second backup to the same path must fail, not overwrite the first.
    EXPECT_THROW(gcnnDatabase.backupTo(copy), Error);
    gcnnDatabase.compact();
    Database other;
    other.open(copy, Database::ReadOnly); // still marked and under the same password
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM Track")).toInt(), 300);
    // Compacting rewrites the live database, so its row count is checked as well as that of the
    // copy.
    EXPECT_EQ(gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Track")).toInt(), 300);
}
