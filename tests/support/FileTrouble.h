#pragma once
// Trouble for competition files, made on real files in temporary folders:
// a file cut short or with a broken page, a disk that fills up, a process
// that runs as a user for whom the permission bits hold.
//
//   cutShort(path, 0.5);                       // keeps the first half
//   { DiskLimit full(64 * 1024); ... }          // writes beyond 64 KiB fail
//   runUnprivileged([&] { ... EXPECT_... });    // in a child as "nobody" when root

#include "common/Error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvane::testsupport {

// The orvane::Error that work throws; a test failure when it throws none.
Error caught(const std::function<void()>& work);

// A competition file at path with its competition row and, with trackRows,
// a route, a test, a competitor and that many track rows (many pages).
void writeCompetition(const QString& path, const QString& name, int trackRows = 0);

// Keeps the first fraction of the file's bytes.
void cutShort(const QString& path, double fraction);
// Overwrites page `page` (counted from 1) of an SQLite file with garbage.
void breakPage(const QString& path, int page);
// The number of pages of an SQLite file (its last page).
int pageCount(const QString& path);
// The SHA-256 of a file's bytes.
QByteArray fileHash(const QString& path);
// The names in a folder, hidden ones included, sorted.
QStringList folderEntries(const QString& folder);

// While it lives, no file of this process may grow beyond `bytes` (a write
// beyond fails as on a full disk).
class DiskLimit {
public:
    explicit DiskLimit(long long bytes);
    ~DiskLimit();
    DiskLimit(const DiskLimit&) = delete;
    DiskLimit& operator=(const DiskLimit&) = delete;

private:
    long long m_soft;
    void* m_oldHandler;
};

// While it lives, another process holds SQLite's exclusive lock on the file
// with a change in progress (its journal beside it), as a second copy of
// the program in the middle of a command would.
class LockedElsewhere {
public:
    explicit LockedElsewhere(const QString& path);
    ~LockedElsewhere();
    LockedElsewhere(const LockedElsewhere&) = delete;
    LockedElsewhere& operator=(const LockedElsewhere&) = delete;
    bool ok() const { return m_child > 0; }

private:
    int m_child = -1;
    int m_release = -1;
};

// Runs body where the file permission bits hold: directly for an ordinary
// user; for root in a child process running as user and group "nobody",
// whose GoogleTest failures fail the calling test. Returns false (and the
// caller skips) when no such child can be made.
bool runUnprivileged(const std::function<void()>& body);
// Lets the unprivileged user into a folder made by root (mode 0755).
void openFolderToAll(const QString& folder);

} // namespace orvane::testsupport
