#include "support/CompetitionFixture.h"

#include "shell/RecentFiles.h"
#include "shell/ShellGlobals.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace orvane;

namespace {

QStringList paths()
{
    QStringList out;
    for (const auto& row : gstrFiles)
        out << row[1];
    return out;
}

QStringList storedFiles()
{
    QSettings s;
    s.beginGroup(QStringLiteral("Files"));
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << s.value(QString::number(i), QStringLiteral("<missing>")).toString();
    out << QString::number(s.childKeys().size());
    return out;
}

class RecentFilesTest : public ::testing::Test {
protected:
    void SetUp() override { gstrFiles = {}; }
    orvane::testsupport::IsolatedSettings sandbox;
};

} // namespace

TEST(FilesMenuCaption, ShowsTheCleanPathWithItsFrontFoldersLeftOut)
{
    struct Case {
        const char* path;
        const char* caption;
    };
    const Case cases[] = {
        // at most four steps back, although the next folder would still fit
        {"/home/anna/Contests/2024/Nats.mdb", "\u2026/anna/Contests/2024/Nats.mdb"},
        {"/Data/Club/Contests/2024/Nats.mdb", "\u2026/Club/Contests/2024/Nats.mdb"},
        // the text after the second "/" from the end is 39 characters
        {"/Data/Navigation-Championships-2024/Final.mdb", "\u2026/Final.mdb"},
        // a path that the steps reach the start of is shown whole, never as "/../"
        {"/Nats.mdb", "/Nats.mdb"},
        {"/a/b/Nats.mdb", "/a/b/Nats.mdb"},
        // the file's clean path: ".." and "." steps of a name typed relative
        {"/home/anna/Contests/../Nats.mdb", "/home/anna/Nats.mdb"},
        {"/home/anna/Contests/2024/./Final/../Nats.mdb", "\u2026/anna/Contests/2024/Nats.mdb"},
        // a file name alone longer than 34 characters is shown whole
        {"/home/x/Swedish-National-Championships-2025-Final.mdb",
         "\u2026/Swedish-National-Championships-2025-Final.mdb"},
        // "&" must be doubled to show in a menu
        {"/home/a/R&D/Nats.mdb", "/home/a/R&&D/Nats.mdb"},
    };
    for (const Case& c : cases) {
        const QString caption = FilesMenuCaption(QString::fromUtf8(c.path));
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.path;
        EXPECT_FALSE(caption.contains(QLatin1String("/../")) || caption.contains(QLatin1String("/./"))) << c.path;
    }
}

TEST_F(RecentFilesTest, FirstStartWritesFourKeys)
{
    FilesLoad();
    EXPECT_EQ(paths(), QStringList({"", "", "", ""}));
    FilesAdd(QStringLiteral("/c/Nats2025.mdb"));
    EXPECT_EQ(paths(), QStringList({"/c/Nats2025.mdb", "", "", ""}));
    EXPECT_EQ(storedFiles(), QStringList({"/c/Nats2025.mdb", "", "", "", "4"}));
}

TEST_F(RecentFilesTest, ReorderingKeepsTheNewestFirst)
{
    for (const char* p : {"/a.mdb", "/b.mdb", "/c.mdb", "/d.mdb"})
        FilesAdd(QString::fromUtf8(p));
    EXPECT_EQ(paths(), QStringList({"/d.mdb", "/c.mdb", "/b.mdb", "/a.mdb"}));

    // reopening row 2: rows 0 and 1 move down, row 3 is unchanged
    FilesAdd(QStringLiteral("/b.mdb"));
    EXPECT_EQ(paths(), QStringList({"/b.mdb", "/d.mdb", "/c.mdb", "/a.mdb"}));

    // a fifth file pushes the oldest off
    FilesAdd(QStringLiteral("/e.mdb"));
    EXPECT_EQ(paths(), QStringList({"/e.mdb", "/b.mdb", "/d.mdb", "/c.mdb"}));

    // reopening row 0 changes nothing, but the section is written again
    QSettings().setValue(QStringLiteral("Files/0"), QStringLiteral("stale"));
    FilesAdd(QStringLiteral("/e.mdb"));
    EXPECT_EQ(paths(), QStringList({"/e.mdb", "/b.mdb", "/d.mdb", "/c.mdb"}));
    EXPECT_EQ(storedFiles(), QStringList({"/e.mdb", "/b.mdb", "/d.mdb", "/c.mdb", "4"}));

    // another letter case is another file
    FilesAdd(QStringLiteral("/E.mdb"));
    EXPECT_EQ(paths(), QStringList({"/E.mdb", "/e.mdb", "/b.mdb", "/d.mdb"}));
}

TEST_F(RecentFilesTest, LoadTakesNumericOrderAndAtMostFourValues)
{
    QSettings s;
    s.beginGroup(QStringLiteral("Files"));
    // stored out of order and with a fifth, stray value
    s.setValue(QStringLiteral("10"), QStringLiteral("/stray.mdb"));
    s.setValue(QStringLiteral("2"), QStringLiteral("/two.mdb"));
    s.setValue(QStringLiteral("0"), QStringLiteral("/zero.mdb"));
    s.setValue(QStringLiteral("1"), QStringLiteral("/one.mdb"));
    s.setValue(QStringLiteral("3"), QString());
    s.endGroup();
    s.sync();

    FilesLoad();
    EXPECT_EQ(paths(), QStringList({"/zero.mdb", "/one.mdb", "/two.mdb", ""}));
    // the next write leaves exactly the four keys
    FilesAdd(QStringLiteral("/one.mdb"));
    EXPECT_EQ(storedFiles(), QStringList({"/one.mdb", "/zero.mdb", "/two.mdb", "", "4"}));
}
