// The main window's file commands driven as a user drives them: File menu
// items reached by clicks on the menu bar and the menu, every file dialog
// and box scripted. Open takes new names, the save dialogs ask about the file
// really written, a file that cannot be opened or made leaves the open
// competition open, and Restore copes with what a crash left behind.
#include "support/CompetitionFixture.h"
#include "support/FileTrouble.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "database/Connect.h"
#include "database/Database.h"
#include "database/FileSteps.h"
#include "database/Globals.h"
#include "database/Schema.h"
#include "shell/MainOrvane.h"
#include "shell/ShellGlobals.h"
#include "shell/frmCompetitionSign.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

QString competitionName(const QString& path)
{
    Database db;
    db.open(path, Database::ReadOnly);
    return db.scalar(QStringLiteral("SELECT CompName FROM Competition")).toString();
}

} // namespace

class TestMainFileCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MainOrvane> main;
    // No box may ever block a test: one that no test expects fails it.
    std::unique_ptr<ScriptedPrompts> noBoxes;

    QString file(const QString& name) const { return dir->filePath(name); }

    // Clicks the menu's title on the menu bar, then the item in the menu
    // that opens, as a user reaches a command.
    void choose(const char* menuName, const char* itemName)
    {
        QMenuBar* bar = main->menuBar();
        QAction* title = main->action(QLatin1String(menuName));
        QMenu* menu = main->menu(QLatin1String(menuName));
        QAction* item = main->action(QLatin1String(itemName));
        QVERIFY(title && menu && item);
        QVERIFY2(item->isEnabled(), itemName);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }

    void openDirectly(const QString& path)
    {
        QVERIFY(main->OpenCompetition(path, false, false, false, QStringLiteral("test")));
    }

    QString filePanel() const { return main->sbMainPanel(1)->text(); }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(WindowTestScope::NoArea);
        dir = std::make_unique<QTemporaryDir>();
        gstrUserFolder = dir->path() + QLatin1Char('/');
        QSettings().setValue(QStringLiteral("FilePath/DbFile"), gstrUserFolder);
        gstrFiles = {};
        noBoxes = std::make_unique<ScriptedPrompts>();
        main = std::make_unique<MainOrvane>();
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }

    void cleanup()
    {
        main->close();
        main.reset();
        noBoxes.reset();
        scope.reset();
        dir.reset();
    }

    // File > Open takes a name that does not exist and makes the competition
    // once its question is answered Yes; a typed name gets ".mdb", unless the
    // file exists as typed.
    void openTakesANewNameWithItsEnding()
    {
        writeCompetition(file(QStringLiteral("Club.mdb")), QStringLiteral("Club Cup"));
        ScriptedPrompts prompts;
        prompts.expectOpenFile(file(QStringLiteral("Fresh"))).newNameAllowed().defaultSuffix(QStringLiteral("mdb"));
        prompts.expectBox(QStringLiteral("Fresh.mdb does not exist.\nDo you want to create it?"), vbYes)
            .title(QStringLiteral("Open competition"))
            .style(vbYesNo | vbQuestion | vbDefaultButton2);
        choose("mnuFile", "mnuFileOpen");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(gstrDbPath, file(QStringLiteral("Fresh.mdb")));
        QVERIFY(QFileInfo(file(QStringLiteral("Fresh.mdb"))).isFile());
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("Fresh"))));
        QCOMPARE(filePanel(), QStringLiteral("  File: ") + file(QStringLiteral("Fresh.mdb")) + QLatin1Char(' '));

        // "Club" is Club.mdb, which opens with its row.
        prompts.expectOpenFile(file(QStringLiteral("Club"))).newNameAllowed();
        choose("mnuFile", "mnuFileOpen");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(gstrDbPath, file(QStringLiteral("Club.mdb")));
        QCOMPARE(competition()->text(QStringLiteral("CompName")), QStringLiteral("Club Cup"));
    }

    // A mistyped name in File > Open: No to the question goes back to the
    // dialog, and cancelling it leaves the open competition open, its
    // windows too, and makes no file.
    void openAsksBeforeMakingAMissingName()
    {
        writeCompetition(file(QStringLiteral("Open.mdb")), QStringLiteral("Open Cup"));
        openDirectly(file(QStringLiteral("Open.mdb")));
        choose("mnuData", "mnuDataCompetition");
        QTRY_VERIFY(frmCompetitionSign::loaded());
        const QStringList before = folderEntries(dir->path());
        const QString panel = filePanel();

        for (const char* typed : {"Opne", "Opne.mdb"}) {
            ScriptedPrompts prompts;
            prompts.expectOpenFile(file(QLatin1String(typed))).newNameAllowed();
            prompts.expectBox(QStringLiteral("Opne.mdb does not exist.\nDo you want to create it?"), vbNo)
                .title(QStringLiteral("Open competition"));
            prompts.expectFileCancel();
            choose("mnuFile", "mnuFileOpen");
            QVERIFY2(prompts.done(), qPrintable(QLatin1String(typed) + QLatin1Char(' ') + prompts.report()));
            // The dialog came back on the name typed.
            QCOMPARE(prompts.shown().at(2).directory, file(QStringLiteral("Opne.mdb")));
            QCOMPARE(gstrDbPath, file(QStringLiteral("Open.mdb")));
            QCOMPARE(competition()->text(QStringLiteral("CompName")), QStringLiteral("Open Cup"));
            QVERIFY(frmCompetitionSign::loaded());
            QCOMPARE(filePanel(), panel);
            QCOMPARE(folderEntries(dir->path()), before);
        }
    }

    // New and Backup give a typed name its ".mdb" before asking whether to
    // replace an existing file, so the question comes for the file that will
    // really be written; No goes back to the dialog and replaces nothing.
    void saveDialogsAskAboutTheFileReallyWritten()
    {
        writeCompetition(file(QStringLiteral("Open.mdb")), QStringLiteral("Open Cup"));
        writeCompetition(file(QStringLiteral("Nats.mdb")), QStringLiteral("Nats Cup"));
        openDirectly(file(QStringLiteral("Open.mdb")));
        const QString question = QStringLiteral("Nats.mdb already exists.\nDo you want to replace it?");

        ScriptedPrompts prompts;
        prompts.expectSaveFile(file(QStringLiteral("Nats"))).defaultSuffix(QStringLiteral("mdb"));
        prompts.expectBox(question, vbNo).title(QStringLiteral("New competition")).style(vbYesNo | vbExclamation | vbDefaultButton2);
        prompts.expectFileCancel(PromptRequest::Kind::SaveFile);
        choose("mnuFile", "mnuFileNew");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(competitionName(file(QStringLiteral("Nats.mdb"))), QStringLiteral("Nats Cup"));
        QCOMPARE(gstrDbPath, file(QStringLiteral("Open.mdb")));

        prompts.expectSaveFile(file(QStringLiteral("Nats")));
        prompts.expectBox(question, vbYes);
        choose("mnuFile", "mnuFileNew");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(gstrDbPath, file(QStringLiteral("Nats.mdb")));
        QVERIFY(!competition().has_value());

        // A backup typed without its ending is written with it, and the
        // status bar's text panel says it is done.
        prompts.expectSaveFile(file(QStringLiteral("Saved"))).defaultSuffix(QStringLiteral("mdb"));
        choose("mnuFile", "mnuFileBackup");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(QFileInfo(file(QStringLiteral("Saved.mdb"))).isFile());
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("Saved"))));
        QCOMPARE(main->sbMainPanel(2)->text(), QStringLiteral("  Backup saved as ") + file(QStringLiteral("Saved.mdb")) + QLatin1Char(' '));
        prompts.expectSaveFile(file(QStringLiteral("Saved")));
        prompts.expectBox(QStringLiteral("Saved.mdb already exists.\nDo you want to replace it?"), vbNo)
            .title(QStringLiteral("Backup competition"));
        prompts.expectFileCancel(PromptRequest::Kind::SaveFile);
        main->sbMainPanel(2)->clear();
        choose("mnuFile", "mnuFileBackup");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(main->sbMainPanel(2)->text(), QString());
    }

    // Whatever the chosen file is, when it cannot be opened the box names it
    // in one sentence and the open competition, its windows and the recent
    // files stay as they were.
    void aFileThatCannotBeOpenedLeavesTheOpenCompetitionOpen()
    {
        writeCompetition(file(QStringLiteral("Open.mdb")), QStringLiteral("Open Cup"));
        openDirectly(file(QStringLiteral("Open.mdb")));
        choose("mnuData", "mnuDataCompetition");
        QTRY_VERIFY(frmCompetitionSign::loaded());
        const QString panel = filePanel();
        const QString recent = QSettings().value(QStringLiteral("Files/0")).toString();

        const QString notOurs = QStringLiteral("The file %1 is not a competition file of this program.");
        struct Case { const char* name; std::function<void(const QString&)> make; QString sentence; };
        const Case cases[] = {
            {"notes.mdb", [](const QString& p) {
                 QFile f(p);
                 QVERIFY(f.open(QIODevice::WriteOnly));
                 f.write("A text file, not a competition.\n");
             }, notOurs},
            {"empty.mdb", [](const QString& p) {
                 QFile f(p);
                 QVERIFY(f.open(QIODevice::WriteOnly));
             }, notOurs},
            {"other.mdb", [](const QString& p) {
                 Database db;
                 db.openUnchecked(p, true);
                 db.execute(QStringLiteral("CREATE TABLE Names (Name TEXT)"));
             }, notOurs},
            {"password.mdb", [](const QString& p) {
                 QSettings().setValue(QStringLiteral("Database/Password"), QStringLiteral("Another one!"));
                 CreateDB(p);
                 QSettings().remove(QStringLiteral("Database/Password"));
             }, QStringLiteral("The file %1 was made under another database password and cannot be opened.")},
            {"cut.mdb", [](const QString& p) {
                 writeCompetition(p, QStringLiteral("Cut Cup"), 3000);
                 cutShort(p, 0.4);
             }, QStringLiteral("The file %1 is damaged and cannot be opened; restore it from a backup.")},
        };
        for (const Case& c : cases) {
            const QString path = file(QLatin1String(c.name));
            c.make(path);
            ScriptedPrompts prompts;
            prompts.expectOpenFile(path);
            prompts.expectBox(c.sentence.arg(path), vbOK).title(QStringLiteral("Orvane")).icon(vbExclamation);
            choose("mnuFile", "mnuFileOpen");
            QVERIFY2(prompts.done(), qPrintable(QLatin1String(c.name) + QLatin1Char(' ') + prompts.report()));
            QCOMPARE(gstrDbPath, file(QStringLiteral("Open.mdb")));
            QCOMPARE(competition()->text(QStringLiteral("CompName")), QStringLiteral("Open Cup"));
            QVERIFY(frmCompetitionSign::loaded());
            QCOMPARE(filePanel(), panel);
            QCOMPARE(QSettings().value(QStringLiteral("Files/0")).toString(), recent);
            QVERIFY(main->action("mnuFileClose")->isEnabled());
        }
    }

    // After a Restore the status bar's text panel says which file was
    // restored, no longer which backup was saved. A name the dialog gives
    // with a doubled separator (its folder ended in one) is named cleanly.
    void restoreSaysWhichFileWasRestored()
    {
        writeCompetition(file(QStringLiteral("Cup.mdb")), QStringLiteral("Cup"));
        openDirectly(file(QStringLiteral("Cup.mdb")));
        ScriptedPrompts prompts;
        const QString doubled = dir->path() + QStringLiteral("//Saved.mdb");
        prompts.expectSaveFile(doubled);
        choose("mnuFile", "mnuFileBackup");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(main->sbMainPanel(2)->text(), QStringLiteral("  Backup saved as ") + file(QStringLiteral("Saved.mdb")) + QLatin1Char(' '));

        prompts.expectOpenFile(doubled);
        prompts.expectBox(QStringLiteral("will be replaced"), vbYes).containing();
        choose("mnuFile", "mnuFileRestore");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(main->sbMainPanel(2)->text(), QStringLiteral("  Restored from ") + file(QStringLiteral("Saved.mdb")) + QLatin1Char(' '));
        QCOMPARE(gstrDbPath, file(QStringLiteral("Cup.mdb")));
    }

    // Restore takes a name typed without ".mdb" as Open and Backup do, and
    // File > Close clears what the text panel said of the closed competition.
    void restoreAddsTheEndingAndCloseClearsTheTextPanel()
    {
        writeCompetition(file(QStringLiteral("Cup.mdb")), QStringLiteral("Cup"));
        writeCompetition(file(QStringLiteral("bk1.mdb")), QStringLiteral("Backed Up"));
        openDirectly(file(QStringLiteral("Cup.mdb")));
        ScriptedPrompts prompts;
        prompts.expectOpenFile(file(QStringLiteral("bk1"))).defaultSuffix(QStringLiteral("mdb"));
        prompts.expectBox(QStringLiteral("The open competition %1 will be replaced by %2.\nDo you want to restore it?")
                              .arg(file(QStringLiteral("Cup.mdb")), file(QStringLiteral("bk1.mdb"))),
                          vbYes);
        choose("mnuFile", "mnuFileRestore");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(competition()->text(QStringLiteral("CompName")), QStringLiteral("Backed Up"));
        QCOMPARE(main->sbMainPanel(2)->text(), QStringLiteral("  Restored from ") + file(QStringLiteral("bk1.mdb")) + QLatin1Char(' '));

        // The text panel's message of each command goes with the file it speaks of.
        for (const char* command : {"mnuFileRestore", "mnuFileBackup"}) {
            if (!gcnnDatabase.isOpen())
                openDirectly(file(QStringLiteral("Cup.mdb")));
            if (QLatin1String(command) == QLatin1String("mnuFileBackup")) {
                prompts.expectSaveFile(file(QStringLiteral("bk2.mdb")));
                choose("mnuFile", command);
                QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            }
            QVERIFY(!main->sbMainPanel(2)->text().isEmpty());
            choose("mnuFile", "mnuFileClose");
            QCOMPARE(main->sbMainPanel(1)->text(), QStringLiteral("  File: Not connected! "));
            QCOMPARE(main->sbMainPanel(2)->text(), QString());
        }
    }

    // A folder with a Hebrew name: the Restore question and the status bar
    // show each path from its folder to its file, left to right.
    void pathsThroughARightToLeftFolderReadFromFolderToFile()
    {
        const QString hebrew = QStringLiteral("\u05D8\u05D9\u05E1\u05D5\u05EA");
        QVERIFY(QDir(dir->path()).mkpath(hebrew));
        const QString cup = file(hebrew + QStringLiteral("/101.mdb"));
        const QString backup = file(hebrew + QStringLiteral("/202.mdb"));
        writeCompetition(cup, QStringLiteral("Cup"));
        writeCompetition(backup, QStringLiteral("Backed Up"));
        openDirectly(cup);
        const QFont font = main->sbMainPanel(1)->font();
        QCOMPARE(partsOutOfOrder(filePanel(), {hebrew, QStringLiteral("101.mdb")}, font, Qt::LeftToRight), QString());
        ScriptedPrompts prompts;
        prompts.expectOpenFile(backup);
        prompts.expectBox(QStringLiteral("will be replaced"), vbYes).containing();
        choose("mnuFile", "mnuFileRestore");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        const QString question = prompts.shown().back().text;
        QCOMPARE(partsOutOfOrder(question, {hebrew, QStringLiteral("101.mdb"), hebrew, QStringLiteral("202.mdb")}, font,
                                 Qt::LayoutDirectionAuto),
                 QString());
        const QString restored = main->sbMainPanel(2)->text();
        QCOMPARE(partsOutOfOrder(restored, {hebrew, QStringLiteral("202.mdb")}, font, Qt::LeftToRight), QString());
        QCOMPARE(gstrDbPath, cup);
    }

    // A competition reached through a symbolic link: Backup onto a linked
    // name and Restore write the files the links point to, and every link
    // stays a link (a new file and an existing one alike); also when the
    // real files are on another file system than the links (a USB stick, a
    // share: a tmpfs where the machine has one). A link loop is refused in
    // one sentence naming it, and stays a link.
    void backupAndRestoreThroughLinksKeepTheLinks_data()
    {
        QTest::addColumn<bool>("otherFileSystem");
        QTest::newRow("same file system") << false;
        QTest::newRow("real files on another file system") << true;
    }
    void backupAndRestoreThroughLinksKeepTheLinks()
    {
        QFETCH(bool, otherFileSystem);
        std::unique_ptr<QTemporaryDir> elsewhere;
        QString realFolder = file(QStringLiteral("real"));
        if (otherFileSystem) {
            struct stat shm = {};
            struct stat here = {};
            if (::stat("/dev/shm", &shm) != 0 || ::stat(QFile::encodeName(dir->path()).constData(), &here) != 0
                || shm.st_dev == here.st_dev || ::access("/dev/shm", W_OK) != 0)
                QSKIP("no tmpfs on another file system");
            elsewhere = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/orvane-XXXXXX"));
            QVERIFY(elsewhere->isValid());
            realFolder = elsewhere->path();
        }
        QVERIFY(QDir().mkpath(realFolder) && QDir(dir->path()).mkpath(QStringLiteral("links")));
        const auto real = [&](const QString& name) { return realFolder + QLatin1Char('/') + name; };
        const QString link = file(QStringLiteral("links/comp.mdb"));
        writeCompetition(real(QStringLiteral("comp.mdb")), QStringLiteral("Before"));
        QVERIFY(QFile::link(real(QStringLiteral("comp.mdb")), link));
        writeCompetition(real(QStringLiteral("old.mdb")), QStringLiteral("Old"));
        QVERIFY(QFile::link(real(QStringLiteral("old.mdb")), file(QStringLiteral("links/old.mdb"))));
        QVERIFY(QFile::link(real(QStringLiteral("new.mdb")), file(QStringLiteral("links/new.mdb"))));
        QVERIFY(QFile::link(file(QStringLiteral("links/loop2.mdb")), file(QStringLiteral("links/loop1.mdb"))));
        QVERIFY(QFile::link(file(QStringLiteral("links/loop1.mdb")), file(QStringLiteral("links/loop2.mdb"))));
        openDirectly(link);

        ScriptedPrompts prompts;
        prompts.expectSaveFile(file(QStringLiteral("links/old.mdb")));
        prompts.expectBox(QStringLiteral("old.mdb already exists.\nDo you want to replace it?"), vbYes);
        choose("mnuFile", "mnuFileBackup");
        prompts.expectSaveFile(file(QStringLiteral("links/new.mdb")));
        choose("mnuFile", "mnuFileBackup");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        for (const char* name : {"old.mdb", "new.mdb"}) {
            const QString linked = file(QStringLiteral("links/") + QLatin1String(name));
            QVERIFY2(QFileInfo(linked).isSymLink(), name);
            QCOMPARE(competitionName(real(QLatin1String(name))), QStringLiteral("Before"));
        }
        prompts.expectSaveFile(file(QStringLiteral("links/loop1.mdb")));
        prompts.expectBox(QStringLiteral("The file %1 is a loop of symbolic links that leads to no file.")
                              .arg(file(QStringLiteral("links/loop1.mdb"))))
            .containing();
        choose("mnuFile", "mnuFileBackup");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(QFileInfo(file(QStringLiteral("links/loop1.mdb"))).isSymLink());

        gcnnDatabase.execute(QStringLiteral("UPDATE Competition SET CompName = ?"), {QStringLiteral("After")});
        prompts.expectOpenFile(file(QStringLiteral("links/new.mdb")));
        prompts.expectBox(QStringLiteral("will be replaced"), vbYes).containing();
        choose("mnuFile", "mnuFileRestore");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(gstrDbPath, link);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), real(QStringLiteral("comp.mdb")));
        QCOMPARE(competition()->text(QStringLiteral("CompName")), QStringLiteral("Before"));
        main->mnuFileClose_Click();
        // The file other users and the next start open holds the restored data,
        // and no work file is left beside either name.
        QCOMPARE(competitionName(real(QStringLiteral("comp.mdb"))), QStringLiteral("Before"));
        QCOMPARE(folderEntries(file(QStringLiteral("links"))),
                 (QStringList{QStringLiteral("comp.mdb"), QStringLiteral("loop1.mdb"), QStringLiteral("loop2.mdb"),
                              QStringLiteral("new.mdb"), QStringLiteral("old.mdb")}));
        QCOMPARE(folderEntries(realFolder),
                 (QStringList{QStringLiteral("comp.mdb"), QStringLiteral("new.mdb"), QStringLiteral("old.mdb")}));
    }

    // A competition whose last page is overwritten: Open says it is damaged
    // and keeps it open for reading; Backup refuses in one sentence that
    // names the backup to restore instead, and leaves no copy, not even over
    // an existing file; the backup restored makes it whole again.
    void damagedCompetitionIsNeverBackedUp()
    {
        const QString path = file(QStringLiteral("Cup.mdb"));
        const QString good = file(QStringLiteral("Good.mdb"));
        writeCompetition(path, QStringLiteral("Cup"), 3000);
        openDirectly(path);
        ScriptedPrompts prompts;
        prompts.expectSaveFile(good);
        choose("mnuFile", "mnuFileBackup");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        choose("mnuFile", "mnuFileClose");
        QVERIFY(!gcnnDatabase.isOpen());
        breakPage(path, pageCount(path));

        prompts.expectOpenFile(path);
        prompts.expectBox(QStringLiteral("The competition file %1 is damaged; restore the backup %2.").arg(path, good), vbOK)
            .title(QStringLiteral("Orvane"))
            .icon(vbExclamation);
        choose("mnuFile", "mnuFileOpen");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(gstrDbPath, path);
        QCOMPARE(competition()->text(QStringLiteral("CompName")), QStringLiteral("Cup"));

        const QByteArray kept = fileHash(good);
        const QStringList before = folderEntries(dir->path());
        const QString refused =
            QStringLiteral("The competition file %1 is damaged, so no backup was made; restore the backup %2 instead.")
                .arg(path, good);
        prompts.expectSaveFile(file(QStringLiteral("Later.mdb")));
        prompts.expectBox(refused, vbOK).title(QStringLiteral("Orvane")).icon(vbExclamation);
        choose("mnuFile", "mnuFileBackup");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(folderEntries(dir->path()), before);

        prompts.expectSaveFile(good);
        prompts.expectBox(QStringLiteral("Good.mdb already exists.\nDo you want to replace it?"), vbYes);
        prompts.expectBox(refused, vbOK);
        choose("mnuFile", "mnuFileBackup");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(folderEntries(dir->path()), before);
        QCOMPARE(fileHash(good), kept);

        // Without a whole backup known, the sentence says to restore the last good one.
        QFile::rename(good, file(QStringLiteral("Moved.mdb")));
        prompts.expectSaveFile(file(QStringLiteral("Later.mdb")));
        prompts.expectBox(QStringLiteral("The competition file %1 is damaged, so no backup was made; restore its last good "
                                         "backup instead.").arg(path),
                          vbOK);
        choose("mnuFile", "mnuFileBackup");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("Later.mdb"))));

        prompts.expectOpenFile(file(QStringLiteral("Moved.mdb")));
        prompts.expectBox(QStringLiteral("will be replaced"), vbYes).containing();
        choose("mnuFile", "mnuFileRestore");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        prompts.expectSaveFile(file(QStringLiteral("Later.mdb")));
        choose("mnuFile", "mnuFileBackup");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(QFileInfo(file(QStringLiteral("Later.mdb"))).isFile());
    }

    // New on a full disk: the box names the chosen file, the open
    // competition stays open and no work file is left.
    void newOnAFullDiskKeepsTheOpenCompetition()
    {
        writeCompetition(file(QStringLiteral("Open.mdb")), QStringLiteral("Open Cup"));
        openDirectly(file(QStringLiteral("Open.mdb")));
        const QStringList before = folderEntries(dir->path());
        ScriptedPrompts prompts;
        prompts.expectSaveFile(file(QStringLiteral("Big")));
        prompts.expectBox(QStringLiteral("The file %1 cannot be made: the disk").arg(file(QStringLiteral("Big.mdb"))), vbOK)
            .containing();
        {
            DiskLimit full(24 * 1024);
            choose("mnuFile", "mnuFileNew");
        }
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!prompts.shown().last().text.contains(QLatin1String("/.")));
        QCOMPARE(gstrDbPath, file(QStringLiteral("Open.mdb")));
        QVERIFY(gcnnDatabase.isOpen());
        QCOMPARE(folderEntries(dir->path()), before);
    }

    // A file that cannot be written opens read-only: said once at opening
    // and in the file panel.
    void readOnlyFileSaysSoOnceAndInTheFilePanel()
    {
        if (geteuid() == 0)
            QSKIP("running as root: the permission bits of a read-only file do not hold for this user");
        const QString path = file(QStringLiteral("Locked.mdb"));
        writeCompetition(path, QStringLiteral("Locked Cup"));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        ScriptedPrompts prompts;
        prompts.expectOpenFile(path);
        prompts.expectBox(QStringLiteral("The file ") + path
                              + QStringLiteral(" cannot be written here, so it is opened read-only: nothing entered can be stored."),
                          vbOK);
        choose("mnuFile", "mnuFileOpen");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(gcnnDatabase.isReadOnly());
        QCOMPARE(filePanel(), QStringLiteral("  File: ") + path + QStringLiteral(" (read-only) "));
    }

    // Restore after a crash: a journal that a killed program left beside the
    // open file (stale or hot) never blocks it, the work files of an
    // interrupted restore go, and the restored file keeps the mode of the
    // file it replaces.
    void restoreAfterACrashKeepsTheNameAndTheMode()
    {
        const QString path = file(QStringLiteral("Cup.mdb"));
        const QString backup = file(QStringLiteral("Backup.mdb"));
        writeCompetition(backup, QStringLiteral("Backed Up"), 50);
        for (const bool hot : {false, true}) {
            writeCompetition(path, QStringLiteral("Current"), 3000);
            QVERIFY(setFileMode(path, 0604));
            openDirectly(path);
            if (hot) {
                // Another program dies in the middle of a change.
                LockedElsewhere dying(path);
                QVERIFY(dying.ok());
            } else {
                QFile journal(path + QStringLiteral("-journal"));
                QVERIFY(journal.open(QIODevice::WriteOnly));
                journal.write(QByteArray(512, '\0'));
            }
            QVERIFY(QFileInfo::exists(path + QStringLiteral("-journal")));
            for (const char* left : {".Cup.mdb.restore-Ab12Cd", ".Cup.mdb.restore-Ab12Cd-journal"}) {
                QFile f(file(QLatin1String(left)));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("partial");
            }
            ScriptedPrompts prompts;
            prompts.expectOpenFile(backup);
            prompts.expectBox(QStringLiteral("will be replaced"), vbYes).containing();
            choose("mnuFile", "mnuFileRestore");
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(gstrDbPath, path);
            QCOMPARE(competition()->text(QStringLiteral("CompName")), QStringLiteral("Backed Up"));
            QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Track")).toInt(), 50);
            QCOMPARE(fileMode(path), std::optional<unsigned>(0604u));
            QCOMPARE(folderEntries(dir->path()), (QStringList{QStringLiteral("Backup.mdb"), QStringLiteral("Cup.mdb")}));
            main->mnuFileClose_Click();
            QVERIFY(QFile::remove(path));
        }
    }

    // Restore on a full disk names the open competition, not a work file,
    // and leaves it open and whole.
    void restoreOnAFullDiskNamesTheCompetition()
    {
        const QString path = file(QStringLiteral("Cup.mdb"));
        const QString backup = file(QStringLiteral("Backup.mdb"));
        writeCompetition(path, QStringLiteral("Current"));
        writeCompetition(backup, QStringLiteral("Backed Up"), 3000);
        openDirectly(path);
        const QStringList before = folderEntries(dir->path());
        ScriptedPrompts prompts;
        prompts.expectOpenFile(backup);
        prompts.expectBox(QStringLiteral("will be replaced"), vbYes).containing();
        prompts.expectBox(QStringLiteral("The competition %1 cannot be restored: the disk").arg(path), vbOK).containing();
        {
            DiskLimit full(48 * 1024);
            choose("mnuFile", "mnuFileRestore");
        }
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!prompts.shown().last().text.contains(QLatin1String("/.")));
        QCOMPARE(gstrDbPath, path);
        QCOMPARE(competition()->text(QStringLiteral("CompName")), QStringLiteral("Current"));
        QCOMPARE(folderEntries(dir->path()), before);
    }

    // A master made in one sitting: opened without competitors, the share
    // command is shut and says why; once competitors are stored (as the
    // competitor window stores them) it is open the next time the menu
    // opens, without opening the file again.
    void theShareCommandFollowsTheCompetitorsHeld()
    {
        const QString path = file(QStringLiteral("Master.mdb"));
        writeCompetition(path, QStringLiteral("Master Cup"));
        {
            Database db;
            db.open(path, Database::ReadWrite);
            db.execute(QStringLiteral("UPDATE Competition SET Sub = -1"));
        }
        QSettings().setValue(QStringLiteral("Share/Master"), QStringLiteral("Master Cup"));
        openDirectly(path);
        QVERIFY(gbolMaster);
        QMenuBar* bar = main->menuBar();
        QMenu* fileMenu = main->menu(QStringLiteral("mnuFile"));
        QMenu* exportMenu = main->menu(QStringLiteral("mnuFileExp"));
        QAction* share = main->action(QStringLiteral("mnuFileExpShare"));
        const auto openExportMenu = [&] {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(main->action(QStringLiteral("mnuFile"))).center());
            QTRY_VERIFY(fileMenu->isVisible());
            QAction* exp = main->action(QStringLiteral("mnuFileExp"));
            QTest::mouseClick(fileMenu, Qt::LeftButton, {}, fileMenu->actionGeometry(exp).center());
            QTRY_VERIFY(exportMenu->isVisible());
        };
        openExportMenu();
        QVERIFY(share->isVisible());
        QVERIFY(!share->isEnabled());
        QCOMPARE(share->toolTip(), QStringLiteral("There are no competitors in this competition yet: enter them first."));
        QTest::keyClick(exportMenu, Qt::Key_Escape);
        QTest::keyClick(fileMenu, Qt::Key_Escape);
        QTRY_VERIFY(!fileMenu->isVisible());

        gcnnDatabase.execute(QStringLiteral("INSERT INTO Aircraft (AircraftReg, AircraftType) VALUES ('SE-ABC', 'C172')"));
        gcnnDatabase.execute(QStringLiteral("INSERT INTO Competitor (CompNr, FirstName, Surname, Country, AircraftReg, TAS) "
                                            "VALUES (1, 'Anna', 'Berg', 'SWE', 'SE-ABC', 90)"));
        openExportMenu();
        QVERIFY(share->isEnabled());
        QVERIFY(!share->toolTip().contains(QStringLiteral("no competitors")));
        QTest::keyClick(exportMenu, Qt::Key_Escape);
        QTest::keyClick(fileMenu, Qt::Key_Escape);
    }
};

QTEST_MAIN(TestMainFileCommands)
#include "test_main_file_commands.moc"
