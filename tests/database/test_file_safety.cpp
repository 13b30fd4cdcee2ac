// Competition files in trouble, on real files in temporary folders: damaged,
// foreign and locked-out files are refused in one sentence naming the file;
// files that cannot be written open read-only; new files get the user's
// permission bits and name the chosen file when they cannot be made; the
// work files an interrupted command left are removed by its next run.
#include "database/Connect.h"
#include "database/Database.h"
#include "database/FileSteps.h"
#include "database/Globals.h"
#include "database/Penalty.h"
#include "database/Schema.h"
#include "support/CompetitionFixture.h"
#include "support/FileTrouble.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <iostream>
#include <memory>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

QString buildFile(const QString& folder, const QString& name = QStringLiteral("Cup.mdb"))
{
    const QString path = folder + QLatin1Char('/') + name;
    writeCompetition(path, QStringLiteral("Spring Cup"), 3000);
    return path;
}

} // namespace

// Each kind of file that is no usable competition file is told apart, in
// one sentence that names the file and wraps no other error; the file stays
// as it was and the open competition stays open.
TEST(FileSafety, RefusedFilesAreNamedAndToldApart)
{
    IsolatedSettings settings;
    CompetitionFixture open;
    QTemporaryDir dir;
    const QString notOurs = QStringLiteral("The file %1 is not a competition file of this program.");
    const QString damaged = QStringLiteral("The file %1 is damaged and cannot be opened; restore it from a backup.");
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        QString sentence;
        ErrorKind kind;
    };
    const Case cases[] = {
        {"notes.mdb", [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray("Just some text, no competition.\n").repeated(200));
         }, notOurs, ErrorKind::NotCompetitionFile},
        {"empty.mdb", [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         }, notOurs, ErrorKind::NotCompetitionFile},
        {"other.mdb", [](const QString& p) {
             Database db;
             db.openUnchecked(p, true);
             db.execute(QStringLiteral("CREATE TABLE Competition (CompName TEXT)"));
         }, notOurs, ErrorKind::NotCompetitionFile},
        {"cut.mdb", [&](const QString& p) {
             buildFile(dir.path(), QStringLiteral("cut.mdb"));
             cutShort(p, 0.5);
         }, damaged, ErrorKind::Damaged},
        {"header.mdb", [&](const QString& p) {
             buildFile(dir.path(), QStringLiteral("header.mdb"));
             cutShort(p, 0.01);
         }, damaged, ErrorKind::Damaged},
        {"page.mdb", [&](const QString& p) {
             buildFile(dir.path(), QStringLiteral("page.mdb"));
             // The page of the access row, which every opening reads.
             int page = 0;
             {
                 Database db;
                 db.open(p);
                 page = db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'OrvaneAccess'")).toInt();
             }
             breakPage(p, page);
         }, damaged, ErrorKind::Damaged},
        {"notable.mdb", [&](const QString& p) {
             buildFile(dir.path(), QStringLiteral("notable.mdb"));
             Database db;
             db.open(p);
             db.executeScript(QStringLiteral("PRAGMA foreign_keys = OFF; DROP TABLE Pentathlon;"));
         }, damaged, ErrorKind::Damaged},
        {"nocolumn.mdb", [&](const QString& p) {
             buildFile(dir.path(), QStringLiteral("nocolumn.mdb"));
             Database db;
             db.open(p);
             db.execute(QStringLiteral("ALTER TABLE Track RENAME COLUMN Altitude TO Height"));
         }, damaged, ErrorKind::Damaged},
        {"password.mdb", [](const QString& p) {
             QSettings().setValue(QStringLiteral("Database/Password"), QStringLiteral("Another one!"));
             CreateDB(p);
             QSettings().remove(QStringLiteral("Database/Password"));
         }, QStringLiteral("The file %1 was made under another database password and cannot be opened."),
         ErrorKind::WrongPassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        c.make(path);
        const QByteArray before = fileHash(path);
        for (const bool check : {false, true}) {
            const Error e = caught([&] { check ? CheckCompetitionFile(path) : Connect(path); });
            EXPECT_EQ(e.description(), c.sentence.arg(path));
            EXPECT_EQ(e.kind(), c.kind);
        }
        EXPECT_EQ(fileHash(path), before);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
        EXPECT_EQ(gstrDbPath, open.path());
    }
}

// A file claiming an older schema version needs only what that version had.
TEST(FileSafety, LayoutCheckFollowsTheClaimedVersion)
{
    IsolatedSettings settings;
    QTemporaryDir dir;
    const QString path = buildFile(dir.path());
    Database db;
    db.open(path);
    EXPECT_EQ(layoutProblem(db, QStringLiteral("2.7.6")), QString());
    db.executeScript(QStringLiteral("PRAGMA foreign_keys = OFF; DROP TABLE DepArr;"));
    EXPECT_EQ(layoutProblem(db, QStringLiteral("2.7.6")), QStringLiteral("table DepArr is missing"));
    EXPECT_EQ(layoutProblem(db, QStringLiteral("2.6.4")), QString());
    db.execute(QStringLiteral("ALTER TABLE Waypoint RENAME COLUMN MaxAlt TO Highest"));
    EXPECT_EQ(layoutProblem(db, QStringLiteral("2.7.5")), QStringLiteral("table DepArr is missing"));
    EXPECT_EQ(layoutProblem(db, QStringLiteral("2.6.4")), QString());
    db.execute(QStringLiteral("ALTER TABLE Waypoint RENAME COLUMN Latitude TO Lat"));
    EXPECT_EQ(layoutProblem(db, QStringLiteral("2.4.8")), QStringLiteral("column Waypoint.Latitude is missing"));
}

// A file that cannot be written (its mode, or a folder where no journal can
// be made) opens read-only, changes nothing, and an empty Penalty table
// gives the defaults in memory.
TEST(FileSafety, UnwritableFilesOpenReadOnly)
{
    IsolatedSettings settings;
    QTemporaryDir dir;
    openFolderToAll(dir.path());
    const QString fileFolder = dir.filePath(QStringLiteral("file"));
    const QString lockedFolder = dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(fileFolder);
    QDir().mkpath(lockedFolder);
    const QString readOnlyFile = fileFolder + QStringLiteral("/Cup.mdb");
    const QString inLockedFolder = lockedFolder + QStringLiteral("/Cup.mdb");
    CreateDB(readOnlyFile);
    CreateDB(inLockedFolder);
    ::chmod(QFile::encodeName(readOnlyFile).constData(), 0444);
    ::chmod(QFile::encodeName(inLockedFolder).constData(), 0666);
    ::chmod(QFile::encodeName(fileFolder).constData(), 0777);
    ::chmod(QFile::encodeName(lockedFolder).constData(), 0555);
    const QByteArray before = fileHash(readOnlyFile);
    const bool ran = runUnprivileged([&] {
        for (const QString& path : {readOnlyFile, inLockedFolder}) {
            SCOPED_TRACE(path.toStdString());
            ASSERT_NO_THROW(Connect(path));
            EXPECT_TRUE(gcnnDatabase.isReadOnly());
            EXPECT_EQ(gbytPenaltyLoaded, 255);
            ASSERT_TRUE(gintPenalty.hasCells());
            EXPECT_EQ(gintPenalty(0, 0), defaultPenalties()[0]);
            EXPECT_EQ(gintPenalty(81, 0), defaultPenalties()[81]);
            Load_Penalty();
            EXPECT_EQ(gintPenalty(81, 0), defaultPenalties()[81]);
            EXPECT_EQ(gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Penalty")).toInt(), 0);
            // A save fails as a refusal, never silently.
            const Error e = caught([] { gcnnDatabase.execute(QStringLiteral("INSERT INTO Competition (CompName) VALUES ('x')")); });
            EXPECT_EQ(e.kind(), ErrorKind::CannotOpen);
            Connect(0);
        }
    });
    ::chmod(QFile::encodeName(lockedFolder).constData(), 0755);
    if (!ran)
        GTEST_SKIP() << "running as root and no process can drop to an ordinary user";
    EXPECT_EQ(fileHash(readOnlyFile), before);

    // A writable file in a writable folder opens for writing and fills its
    // empty Penalty table.
    const QString writable = dir.filePath(QStringLiteral("Open.mdb"));
    CreateDB(writable);
    Connect(writable);
    EXPECT_FALSE(gcnnDatabase.isReadOnly());
    EXPECT_EQ(gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Penalty")).toInt(), PenaltyTable::IndexCount);
    Connect(0);
}

// A new file takes 0666 less the umask, as any file the user saves; a backup
// takes the open file's bits.
TEST(FileSafety, NewFilesAndCopiesGetTheUsersModes)
{
    IsolatedSettings settings;
    QTemporaryDir dir;
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        const mode_t old = ::umask(mask);
        const QString path = dir.filePath(QStringLiteral("new-%1.mdb").arg(mask, 3, 8, QLatin1Char('0')));
        CreateDB(path);
        ::umask(old);
        EXPECT_EQ(fileMode(path), std::optional<unsigned>(0666u & ~unsigned(mask))) << path.toStdString();
    }
    const QString source = dir.filePath(QStringLiteral("new-022.mdb"));
    ::chmod(QFile::encodeName(source).constData(), 0640);
    Database db;
    db.open(source);
    const QString backup = dir.filePath(QStringLiteral("backup.mdb"));
    db.copyTo(backup);
    EXPECT_EQ(fileMode(backup), std::optional<unsigned>(0640u));
}

// On a full disk the messages name the file the user chose, never a work
// file, and nothing is left behind.
TEST(FileSafety, FullDiskNamesTheChosenFileAndLeavesNothing)
{
    IsolatedSettings settings;
    QTemporaryDir dir;
    const QString source = buildFile(dir.path());
    const QStringList before = folderEntries(dir.path());
    Database db;
    db.open(source);
    const QString fresh = dir.filePath(QStringLiteral("Fresh.mdb"));
    const QString backup = dir.filePath(QStringLiteral("Backup.mdb"));
    Error made(0, QString());
    Error copied(0, QString());
    {
        DiskLimit full(24 * 1024);
        made = caught([&] { CreateDB(fresh); });
        copied = caught([&] { db.copyTo(backup); });
    }
    EXPECT_TRUE(made.description().startsWith(QStringLiteral("The file %1 cannot be made: ").arg(fresh)))
        << made.description().toStdString();
    EXPECT_TRUE(copied.description().startsWith(QStringLiteral("The file %1 cannot be written: ").arg(backup)))
        << copied.description().toStdString();
    for (const Error& e : {made, copied}) {
        EXPECT_FALSE(e.description().contains(QLatin1String("/."))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QLatin1String("disk"))) << e.description().toStdString();
    }
    EXPECT_EQ(folderEntries(dir.path()), before);
}

// A backup into a folder that does not exist says so, names the file chosen,
// and makes neither the folder nor the file.
TEST(FileSafety, ABackupIntoAMissingFolderSaysItDoesNotExist)
{
    IsolatedSettings settings;
    QTemporaryDir dir;
    const QString source = buildFile(dir.path());
    Database db;
    db.open(source);
    const QString folder = dir.filePath(QStringLiteral("gone"));
    const QString backup = folder + QStringLiteral("/Backup.mdb");
    const Error e = caught([&] { db.copyTo(backup); });
    EXPECT_EQ(e.description(),
              QStringLiteral("The file %1 cannot be written: the folder %2 does not exist.").arg(backup, folder));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// What an interrupted New, Backup or Restore left (a hidden partial copy and
// its journal) goes at the next run of the same command on that folder; a
// work file still in use, other commands' files and the user's own hidden
// files stay.
TEST(FileSafety, LeftoversOfTheSameCommandAreRemoved)
{
    IsolatedSettings settings;
    QTemporaryDir dir;
    const QString source = buildFile(dir.path());
    const auto touch = [&](const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partial");
    };
    for (const char* name : {".Old.mdb.backup-Ab12Cd", ".Old.mdb.backup-Ab12Cd-journal", ".Gone.mdb.backup-Zz99Yy-journal",
                             ".Old.mdb.new-Qw12Er", ".Old.mdb.restore-Ty34Ui", ".mine.mdb.backup", ".notes"})
        touch(QLatin1String(name));
    // A backup of another program run, still being written.
    const QString busy = dir.filePath(QStringLiteral(".Busy.mdb.backup-Bu5y00"));
    QFile::copy(source, busy);
    auto running = std::make_unique<LockedElsewhere>(busy);
    ASSERT_TRUE(running->ok());

    Database db;
    db.open(source);
    db.copyTo(dir.filePath(QStringLiteral("Copy.mdb")));
    EXPECT_EQ(folderEntries(dir.path()),
              (QStringList{QStringLiteral(".Busy.mdb.backup-Bu5y00"), QStringLiteral(".Busy.mdb.backup-Bu5y00-journal"),
                           QStringLiteral(".Old.mdb.new-Qw12Er"), QStringLiteral(".Old.mdb.restore-Ty34Ui"),
                           QStringLiteral(".mine.mdb.backup"), QStringLiteral(".notes"), QStringLiteral("Copy.mdb"),
                           QStringLiteral("Cup.mdb")}));
    running.reset();

    CreateDB(dir.filePath(QStringLiteral("New.mdb")));
    EXPECT_FALSE(folderEntries(dir.path()).contains(QStringLiteral(".Old.mdb.new-Qw12Er")));
    EXPECT_TRUE(folderEntries(dir.path()).contains(QStringLiteral(".Old.mdb.restore-Ty34Ui")));
}

// The swap leaves the user's name on the replacement and keeps the replaced
// file beside it.
TEST(FileSafety, SwapIntoPlaceKeepsTheOldFileBeside)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Cup.mdb"));
    const QString replacement = dir.filePath(QStringLiteral(".Cup.mdb.restore-Aa11Bb"));
    for (const auto& [path, text] : {std::pair{target, "old"}, std::pair{replacement, "restored"}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    const QString kept = swapIntoPlace(replacement, target);
    ASSERT_FALSE(kept.isEmpty());
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("restored"));
    QFile k(kept);
    ASSERT_TRUE(k.open(QIODevice::ReadOnly));
    EXPECT_EQ(k.readAll(), QByteArray("old"));
    EXPECT_EQ(folderEntries(dir.path()).size(), 2);
}

namespace {

// A folder on another file system than the temporary folders, as a USB
// stick or a share is; empty when the machine has no tmpfs to offer.
QString otherFileSystemFolder(const QString& beside)
{
    const QString shm = QStringLiteral("/dev/shm");
    struct stat a = {};
    struct stat b = {};
    if (::stat("/dev/shm", &a) != 0 || ::stat(QFile::encodeName(beside).constData(), &b) != 0 || a.st_dev == b.st_dev
        || ::access("/dev/shm", W_OK) != 0)
        return QString();
    return shm;
}

} // namespace

// Backup onto a linked name writes the file the link points to, with its
// work file beside that file: across file systems, from a link in a folder
// that cannot be written, onto a new or an existing file. The link stays a
// link, no work file is left beside either name, and the leftovers of an
// interrupted backup beside the real file are removed.
TEST(FileSafety, BackupThroughALinkWritesBesideTheRealFile)
{
    struct Case {
        const char* name;
        bool otherFileSystem;
        bool linkFolderReadOnly;
        bool targetExists;
    };
    const Case cases[] = {
        {"link in another folder, new file", false, false, false},
        {"link in another folder, existing file", false, false, true},
        {"target on another file system, new file", true, false, false},
        {"target on another file system, existing file", true, false, true},
        {"link in a read-only folder", false, true, true},
    };
    IsolatedSettings settings;
    QTemporaryDir dir;
    openFolderToAll(dir.path());
    const QString source = buildFile(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QTemporaryDir> otherFs;
        QString realFolder;
        if (c.otherFileSystem) {
            const QString base = otherFileSystemFolder(dir.path());
            if (base.isEmpty()) {
                std::cout << "[  SKIPPED ] " << c.name << ": no tmpfs on another file system\n";
                continue;
            }
            otherFs = std::make_unique<QTemporaryDir>(base + QStringLiteral("/orvane-XXXXXX"));
            ASSERT_TRUE(otherFs->isValid());
            realFolder = otherFs->path();
        } else {
            realFolder = dir.filePath(QStringLiteral("real-%1").arg(&c - cases));
            ASSERT_TRUE(QDir().mkpath(realFolder));
        }
        const QString linkFolder = dir.filePath(QStringLiteral("links-%1").arg(&c - cases));
        ASSERT_TRUE(QDir().mkpath(linkFolder));
        const QString real = realFolder + QStringLiteral("/Backup.mdb");
        const QString link = linkFolder + QStringLiteral("/Backup.mdb");
        if (c.targetExists)
            writeCompetition(real, QStringLiteral("Old backup"));
        ASSERT_TRUE(QFile::link(real, link));
        for (const char* leftover : {".Backup.mdb.backup-Ab12Cd", ".Backup.mdb.backup-Ab12Cd-journal"}) {
            QFile f(realFolder + QLatin1Char('/') + QLatin1String(leftover));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("partial");
        }
        ::chmod(QFile::encodeName(realFolder).constData(), 0777);
        if (c.targetExists)
            ::chmod(QFile::encodeName(real).constData(), 0666);
        ::chmod(QFile::encodeName(linkFolder).constData(), c.linkFolderReadOnly ? 0555 : 0777);

        const bool ran = runUnprivileged([&] {
            Database db;
            db.open(source, Database::ReadOnly);
            EXPECT_NO_THROW(db.copyTo(link));
        });
        ::chmod(QFile::encodeName(linkFolder).constData(), 0755);
        if (!ran) {
            std::cout << "[  SKIPPED ] " << c.name << ": no process can drop to an ordinary user\n";
            continue;
        }
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
        Database copy;
        copy.open(real, Database::ReadOnly);
        EXPECT_EQ(copy.scalar(QStringLiteral("SELECT CompName FROM Competition")).toString(), QStringLiteral("Spring Cup"));
        copy.close();
        EXPECT_EQ(folderEntries(linkFolder), QStringList{QStringLiteral("Backup.mdb")});
        EXPECT_EQ(folderEntries(realFolder), QStringList{QStringLiteral("Backup.mdb")});
    }
}

// A backup onto a loop of links is refused in one sentence naming the name
// chosen; the links stay as they were and nothing is written.
TEST(FileSafety, BackupOntoALinkLoopIsRefused)
{
    IsolatedSettings settings;
    QTemporaryDir dir;
    const QString source = buildFile(dir.path());
    const QString a = dir.filePath(QStringLiteral("A.mdb"));
    const QString b = dir.filePath(QStringLiteral("B.mdb"));
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    const QStringList before = folderEntries(dir.path());
    Database db;
    db.open(source, Database::ReadOnly);
    const Error e = caught([&] { db.copyTo(a); });
    EXPECT_EQ(e.description(), QStringLiteral("The file %1 is a loop of symbolic links that leads to no file.").arg(a));
    EXPECT_EQ(e.kind(), ErrorKind::CannotOpen);
    EXPECT_EQ(folderEntries(dir.path()), before);
    EXPECT_TRUE(QFileInfo(a).isSymLink());
    EXPECT_EQ(QFileInfo(a).symLinkTarget(), b);
    EXPECT_TRUE(QFileInfo(b).isSymLink());
}
