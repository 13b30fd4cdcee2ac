/*
 * Makes competition files and brings them, or the process using them, into states where reading,
 * writing or locking fails. writeCompetition creates a real database that cutShort and breakPage
 * can damage on disk, while pageCount and fileHash let a test choose a page and see whether bytes
 * changed. DiskLimit and LockedElsewhere act through their lifetime: the constructor starts the
 * trouble and the destructor ends it. The process tools rest on POSIX calls such as fork, pipe and
 * setrlimit.
 */
#include "FileTrouble.h"

#include "database/Database.h"
#include "database/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvane::testsupport {

// Exceptions of other types pass through to the caller. When nothing is thrown the failure is
// recorded without stopping the test, which goes on with an Error of code 0 and no text.
Error caught(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Error& e) {
        return e;
    }
    ADD_FAILURE() << "no error thrown";
    return Error(0, QString());
}

void writeCompetition(const QString& path, const QString& name, int trackRows)
{
    CreateDB(path);
    Database db;
    db.open(path);
    db.execute(QStringLiteral("INSERT INTO Competition (CompName) VALUES (?)"), {name});
    if (trackRows == 0)
        return;
    // Rows that others refer to go in first: the route before its test, the aircraft before its
    // competitor, and all of them before the track.
    db.execute(QStringLiteral("INSERT INTO Route (RouteNr, RouteName) VALUES (1, 'North')"));
    db.execute(QStringLiteral("INSERT INTO NavTest (NavTestNr, RouteNr) VALUES (1, 1)"));
    db.execute(QStringLiteral("INSERT INTO Aircraft (AircraftReg) VALUES ('SE-ABC')"));
    db.execute(QStringLiteral("INSERT INTO Competitor (CompNr, AircraftReg) VALUES (1, 'SE-ABC')"));
    db.transaction([&] {
        Statement st(db, QStringLiteral("INSERT INTO Track (NavTestNr, CompNr, Time, Altitude) VALUES (1, 1, ?, ?)"));
        for (int i = 0; i < trackRows; ++i)
            st.execute({double(i), i});
    });
}

void cutShort(const QString& path, double fraction)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The new length is rounded down, so 0.5 of 4097 bytes keeps 2048. A failed ASSERT leaves only
    // this function, and the calling test runs on.
    ASSERT_TRUE(f.resize(qint64(double(f.size()) * fraction)));
}

void breakPage(const QString& path, int page)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The page size is stored big-endian at offset 16 of the header.
    const QByteArray header = f.read(100);
    ASSERT_EQ(header.size(), 100);
    // The bytes 0x10 0x00 give 4096. The quint8 casts keep a byte of 0x80 or more from turning
    // negative where char is signed.
    const int pageSize = (quint8(header[16]) << 8) | quint8(header[17]);
    ASSERT_GE(f.size(), qint64(pageSize) * page);
    // Pages count from 1, so with 4096-byte pages page 3 starts at 8192. Page 1 contains the file
    // header, which is then overwritten too.
    ASSERT_TRUE(f.seek(qint64(pageSize) * (page - 1)));
    f.write(QByteArray(pageSize, '\x5A'));
}

int pageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = f.read(100);
    if (header.size() < 100)
        return 0;
    const int pageSize = (quint8(header[16]) << 8) | quint8(header[17]);
    // A partial page at the end is not counted: 10000 bytes at 4096 a page give 2. The result is 0
    // as well for a file that cannot be opened or is shorter than the header.
    return pageSize > 0 ? int(f.size() / pageSize) : 0;
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty array, unlike an empty file, whose hash still has 32
    // bytes.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList folderEntries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Sorted again because QDir ignores case by default, while this sort is by character code.
    // Subfolders are not listed.
    names.sort();
    return names;
}

DiskLimit::DiskLimit(long long bytes)
{
    // Without a handler the signal of an oversized write ends the process.
    m_oldHandler = reinterpret_cast<void*>(std::signal(SIGXFSZ, SIG_IGN));
    rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    // An unlimited value survives the trip through long long, as the destructor's cast back to
    // rlim_t restores the same bits. Only the soft limit is lowered, so an ordinary user may raise
    // it again.
    m_soft = (long long)limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

DiskLimit::~DiskLimit()
{
    rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_soft);
    setrlimit(RLIMIT_FSIZE, &limit);
    // The handler comes back only after the limit is lifted, so no write in between can meet the
    // old handler under the small limit.
    std::signal(SIGXFSZ, reinterpret_cast<void (*)(int)>(m_oldHandler));
}

// Two pipes keep the processes in step: the child reports on ready whether it got the lock, then
// waits on release until the destructor closes the parent's end. If a pipe cannot be made, ok()
// stays false and no test failure is recorded.
LockedElsewhere::LockedElsewhere(const QString& path)
{
    int ready[2];
    int release[2];
    if (pipe(ready) != 0)
        return;
    if (pipe(release) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = fork();
    if (child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        // The connection is opened after the fork because an SQLite connection must not be carried
        // across one. The small cache lets changed pages spill to disk before a commit, and the
        // transaction is never committed.
        sqlite3* db = nullptr;
        char done = 0;
        if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            && sqlite3_exec(db, "PRAGMA cache_size = 10; BEGIN EXCLUSIVE; DELETE FROM Track;", nullptr, nullptr, nullptr)
                   == SQLITE_OK)
            done = 1;
        if (::write(ready[1], &done, 1) != 1)
            _exit(1);
        // Holds the lock until the parent closes its end.
        if (::read(release[0], &done, 1) < 0)
            _exit(1);
        _exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    // With the parent's copy of the write end closed, a child that dies early makes the read
    // return 0 instead of blocking.
    char done = 0;
    const bool locked = child > 0 && ::read(ready[0], &done, 1) == 1 && done == 1;
    ::close(ready[0]);
    m_release = release[1];
    m_child = child;
    EXPECT_TRUE(locked) << "no second process could lock " << name.constData();
}

LockedElsewhere::~LockedElsewhere()
{
    // Closing comes before waiting: the child leaves its read only when this end is gone, so the
    // other order would hang.
    if (m_release >= 0)
        ::close(m_release);
    if (m_child > 0)
        waitpid(m_child, nullptr, 0);
}

bool runUnprivileged(const std::function<void()>& body)
{
    if (geteuid() != 0) {
        body();
        return true;
    }
    // This exit code stands apart from the 0 and 1 with which the child reports its checks.
    constexpr int cannotDrop = 77;
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        const uid_t nobody = 65534;
        // Groups are dropped before the user, since after setuid the process no longer has the
        // right to change them.
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(cannotDrop);
        // The body works on the child's copy of memory, so variables it sets are unchanged in the
        // caller.
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        ADD_FAILURE() << "the unprivileged child did not end normally";
    else if (WEXITSTATUS(status) == cannotDrop)
        return false;
    else
        EXPECT_EQ(WEXITSTATUS(status), 0) << "checks failed in the unprivileged child (see its output above)";
    return true;
}

// Changes this folder alone; the folders above it must also let other users pass.
void openFolderToAll(const QString& folder)
{
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

} // namespace orvane::testsupport
