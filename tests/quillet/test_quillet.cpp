/*
 * Checks the Quillet log writer against real files in a temporary folder, and its table of key
 * names. A log is given a folder, then OpenFile starts a file that WriteLine adds to until
 * CloseFile, EraseFile, another OpenFile or destruction ends it. The tests read the files back
 * from disk and compare them with the log's counters, signal and error numbers.
 */
#include "common/Error.h"
#include "quillet/Quillet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The final newline is dropped before splitting, so "a\nb\n" gives two entries, not three. A file
// that can't be opened gives an empty list, while an empty file gives one empty string.
QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString all = QString::fromUtf8(f.readAll());
    if (all.endsWith('\n'))
        all.chop(1);
    return all.split('\n');
}

// Returns 0 when f throws nothing; exceptions other than orvane::Error pass through and fail the
// test.
long errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const orvane::Error& e) {
        return e.number();
    }
    return 0;
}

class QuilletTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no file carries over. The folder outlives
    // the logs declared in the test bodies, which are closed before it is removed.
    QTemporaryDir dir;
    QString folder() const { return dir.path() + "/"; }
};

} // namespace

TEST_F(QuilletTest, DefaultsAndDefaultFileName)
{
    Quillet log;
    EXPECT_TRUE(log.WriteTime());
    EXPECT_FALSE(log.WriteEmpty());
    EXPECT_EQ(log.MaxLines(), 0);
    EXPECT_EQ(log.LinesWritten(), 0);
    EXPECT_EQ(log.FileNumber(), 0);
    log.setFilePath(folder());
    log.OpenFile();
    EXPECT_EQ(log.FileName(), "Log" + QDate::currentDate().toString("yyyyMMdd") + ".txt");
    EXPECT_GT(log.FileNumber(), 0);
    EXPECT_TRUE(QFile::exists(folder() + log.FileName()));
}

TEST_F(QuilletTest, AppendsAcrossTwoObjectsWithTimeStamps)
{
    {
        Quillet log;
        log.setFilePath(dir.path()); // no trailing separator: joined correctly
        log.OpenFile("day.log");
        log.WriteLine("first");
        log.WriteLine("");        // skipped: WriteEmpty is off
        EXPECT_EQ(log.LinesWritten(), 1);
    } // destruction closes the file
    {
        Quillet log;
        log.setFilePath(folder());
        log.OpenFile("day.log");
        // The count belongs to this object's open file, not to the file's contents: day.log
        // already holds one line.
        EXPECT_EQ(log.LinesWritten(), 0);
        log.setWriteEmpty(true);
        log.setWriteTime(false);
        log.WriteLine("");
        log.WriteLine("plain ÅÄÖ");
        log.CloseFile();
        log.CloseFile(); // a second close does nothing
    }
    const QStringList lines = readLines(folder() + "day.log");
    // Three lines: "first" from the first log, then the empty and the plain line from the second.
    // The first log's empty text left nothing behind.
    ASSERT_EQ(lines.size(), 3);
    const QRegularExpression stamped("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} \\| first$");
    EXPECT_TRUE(stamped.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(lines[0].indexOf("first"), 22); // 19-character stamp and " | "
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "plain ÅÄÖ");
}

TEST_F(QuilletTest, FileTooLongOncePerOpenedFile)
{
    Quillet log;
    log.setFilePath(folder());
    log.setMaxLines(2);
    QSignalSpy spy(&log, &Quillet::FileTooLong);
    log.OpenFile("a.log");
    log.WriteLine("1");
    log.WriteLine("2");
    EXPECT_EQ(spy.count(), 0);
    log.WriteLine("3");
    EXPECT_EQ(spy.count(), 1);
    // The log still has a.log open here, so a line must reach the disk without waiting for
    // CloseFile.
    EXPECT_EQ(readLines(folder() + "a.log").size(), 3); // the line is written first
    log.WriteLine("4");
    EXPECT_EQ(spy.count(), 1);
    log.OpenFile("b.log"); // re-arms
    // With the limit still 2, the third line into b.log raises the signal once more, making 2 in
    // total.
    for (int i = 0; i < 3; ++i)
        log.WriteLine("x");
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(QuilletTest, ErrorsAndErase)
{
    Quillet log;
    log.setFilePath(folder());
    EXPECT_EQ(errorOf([&] { log.WriteLine("no file"); }), orvane::err::FileNotFound);
    log.setWriteEmpty(false);
    EXPECT_EQ(errorOf([&] { log.WriteLine(""); }), 0); // empty text is checked first

    log.setFilePath(folder() + "missing/");
    EXPECT_EQ(errorOf([&] { log.OpenFile("x.log"); }), orvane::err::PathNotFound);
    // A failed open leaves the log as if no file had been opened: number 0 and not open.
    EXPECT_EQ(log.FileNumber(), 0);
    EXPECT_FALSE(log.isOpen());

    log.setFilePath(folder());
    log.OpenFile("gone.log");
    log.WriteLine("text");
    log.EraseFile();
    EXPECT_FALSE(QFile::exists(folder() + "gone.log"));
    // Erasing also ends the open file, so writing fails just as it does before the first OpenFile.
    EXPECT_EQ(errorOf([&] { log.WriteLine("after erase"); }), orvane::err::FileNotFound);

    log.OpenFile("closed.log");
    log.CloseFile();
    log.EraseFile(); // also after CloseFile
    EXPECT_FALSE(QFile::exists(folder() + "closed.log"));
    log.EraseFile(); // not there: no error
}

TEST_F(QuilletTest, OpenThatFailsInAnExistingFolderGives75)
{
    // The parent folder exists, so this is not the PathNotFound case; the name itself can't be
    // opened as a file.
    QDir(dir.path()).mkdir("taken");     // a folder where the file should be
    Quillet log;
    log.setFilePath(folder());
    EXPECT_EQ(errorOf([&] { log.OpenFile("taken"); }), orvane::err::PathFileAccess);
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(log.FileNumber(), 0);
}

TEST(QuilletKeys, ReadKeyCodeNames)
{
    struct Case { int key; const char* name; };
    // Both Enter keys share one name. A key without a name gives its Qt code in decimal: Key_F1 is
    // 0x01000030, so "16777264".
    const Case cases[] = {
        {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Return"}, {Qt::Key_Escape, "Escape"},
        {Qt::Key_Space, "Space"}, {Qt::Key_PageUp, "PageUp"}, {Qt::Key_PageDown, "PageDown"},
        {Qt::Key_End, "End"}, {Qt::Key_Home, "Home"}, {Qt::Key_Up, "Up"}, {Qt::Key_Down, "Down"},
        {Qt::Key_A, "65"}, {Qt::Key_F1, "16777264"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Quillet::ReadKeyCode(c.key), c.name);
}
