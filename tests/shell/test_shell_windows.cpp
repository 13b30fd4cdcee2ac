// The shell's windows with scripted prompts: start-up, File > New and the
// recent files, backup/compact/restore, the competition record, the settings
// window and the penalty allowances.
#include "support/LocaleText.h"
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"

#include "database/CallTrace.h"
#include "database/Connect.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Penalty.h"
#include "database/Schema.h"
#include "database/ZentGlobal.h"
#include "shell/MainOrvane.h"
#include "shell/ShellGlobals.h"
#include "ui/WindowGlobals.h"
#include "shell/Startup.h"
#include "shell/SubComp.h"
#include "shell/frmAbout.h"
#include "shell/frmCompetitionSign.h"
#include "shell/frmPenalty.h"
#include "shell/TrophyTable.h"
#include "shell/frmSettings.h"
#include "ui/FlexGrid.h"
#include "ui/Printing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTabWidget>
#include <QDir>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>

#include <memory>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::WindowTestScope;

namespace {

// Called between closing a window and checking that it is gone, so that deletes still waiting in
// the event queue are carried out before gbytFormOpen or loaded() is read.
void flushDeletes()
{
    WindowTestScope::flushDeletes();
}

// Counts through a second, read-only connection opened by path, so the result is what the file
// itself holds and does not depend on the program's own gcnnDatabase. The table name goes into the
// statement as it is, inside quotes, so it must be a plain table name.
int rowCount(const QString& path, const QString& table)
{
    Database db;
    db.open(path, Database::ReadOnly);
    return db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt();
}

// A missing key reads as "<missing>", which lets a test tell it from a key stored with empty text:
// after the first File > New, Files/1 is stored empty, while Share/Sub1 is missing until a sub is
// registered. Values are compared as text, so a stored flag reads "True" or "False".
QString setting(const QString& key)
{
    return QSettings().value(key, QStringLiteral("<missing>")).toString();
}

} // namespace

// Qt Test runs each private slot as a test of its own, with init() before it and cleanup() after
// it, so the members are built afresh for each test and nothing is handed on through them. A test
// opens the main window, scripts the boxes it expects in a local ScriptedPrompts, drives the
// windows through their handlers or real input events, and then reads back globals, settings and
// files.
class TestShellWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    // The folder where tests create their own files. QTemporaryDir removes it with its contents
    // when it is destroyed.
    std::unique_ptr<QTemporaryDir> dir;
    // Null until a test calls startMain() or takes over the window that Main() returns; it stays
    // null in the about box test.
    std::unique_ptr<MainOrvane> main;
    // No box may ever block a test: one that no test expects fails it.
    std::unique_ptr<ScriptedPrompts> noBoxes;

    // Gives a path inside the test's folder and creates nothing, so it also serves for files that
    // must not exist.
    QString file(const QString& name) const { return dir->filePath(name); }

    // Builds the window directly, without the start-up work in Main(). It has to be shown, because
    // the visibility of a child widget in Qt depends on its parents being visible.
    void startMain()
    {
        main = std::make_unique<MainOrvane>();
        main->show();
    }

private slots:
    // The scope comes first, before the globals are changed. They are then set to a known start:
    // user files go to the temporary folder, and no log, no recent file and no printer is carried
    // over from an earlier test.
    void init()
    {
        scope = std::make_unique<WindowTestScope>(WindowTestScope::NoArea);
        dir = std::make_unique<QTemporaryDir>();
        // The trailing slash matches the form that start-up gives this global;
        // startUpOnEmptySettings() checks for it.
        gstrUserFolder = dir->path() + QLatin1Char('/');
        gstrFiles = {};
        gbolLogOn = false;
        gstrPrinterName.clear();
        // Lives longer than the prompts local to a test. Those are gone when cleanup() runs, while
        // this one is still in place there, so a box raised as the main window closes is caught as
        // well.
        noBoxes = std::make_unique<ScriptedPrompts>();
    }

    // The main window is closed before it is destroyed, so that its closing code runs while
    // prompts, scope and folder still exist. The folder goes last, after everything that may have
    // a file open in it. A test may have closed the window already, or never have made one.
    void cleanup()
    {
        if (main)
            main->close();
        main.reset();
        noBoxes.reset();
        scope.reset();
        dir.reset();
    }

    void startUpOnEmptySettings()
    {
        ScriptedPrompts prompts;
        // Main() returns a plain pointer, and the member takes ownership so that cleanup() closes
        // and deletes the window.
        main.reset(Main());
        QVERIFY(main);
        // Start-up replaces the folder that init() had set by its own, and the next check shows
        // that it also creates it on disk.
        QVERIFY(gstrUserFolder.endsWith(QStringLiteral("/Orvane/")));
        QVERIFY(QFileInfo(gstrUserFolder).isDir());
        QVERIFY(!gobjLog);
        QVERIFY(!gbolLogOn);
        QCOMPARE(main->sbMainPanel(1)->text(), QStringLiteral("  File: Not connected! "));
        QCOMPARE(main->windowTitle(), QStringLiteral("Orvane"));
        QVERIFY(!gstrAppVersion.isEmpty());
        QVERIFY2(gstrPrinterName.isEmpty(), "start-up must not ask the print system for its printer");
        for (const char* on : {"mnuFileNew", "mnuFileOpen", "mnuFileProperties", "mnuHelpAbout", "mnuFileExit"})
            QVERIFY2(main->action(QString::fromLatin1(on))->isEnabled(), on);
        // No competition is open yet, so the commands that need one are disabled, while New, Open,
        // About and Exit above work without a file.
        for (const char* off : {"mnuFileClose", "mnuFileBackup", "mnuFileCompact", "mnuFileRestore", "mnuData",
                                "mnuPrint", "mnuViewFlights", "mnuFileImp", "mnuFileExp"})
            QVERIFY2(!main->action(QString::fromLatin1(off))->isEnabled(), off);
        // With empty settings there is nothing to list, so the four entries for recent files stay
        // hidden.
        for (int i = 0; i < 4; ++i)
            QVERIFY(!main->action(QStringLiteral("mnuFileRecentFiles%1").arg(i))->isVisible());
        // The captions the menus carry, blanks and keys included.
        QCOMPARE(main->action("mnuFile")->text(), QStringLiteral("    &File"));
        QCOMPARE(main->action("mnuData")->text(), QStringLiteral("    &Data Entry Forms   "));
        QCOMPARE(main->action("mnuPrint")->text(), QStringLiteral("    View/&Print Reports     "));
        QCOMPARE(main->action("mnuViewFlights")->text(), QStringLiteral("    V&iew flights     "));
        QVERIFY(!main->action("mnuSettings")->isVisible());
        QVERIFY(prompts.done());
    }

    void logOnThatIsNoBooleanDoesNotStopTheStart()
    {
        // Must be stored before Main() runs, since start-up reads it. A text that is neither true
        // nor false has to count as off: no log object, no flag, and no box, because the prompts
        // expect none.
        QSettings().setValue(QStringLiteral("Properties/LogOn"), QStringLiteral("sometimes"));
        ScriptedPrompts prompts;
        main.reset(Main());
        QVERIFY(main);
        QVERIFY(!gobjLog);
        QVERIFY(!gbolLogOn);
        // The folder name is matched with its case: "VB_Program" counts as a development folder
        // and "vb_program" does not.
        QVERIFY(isDevelopmentFolder(QStringLiteral("/opt/VB_Program/bin")));
        QVERIFY(!isDevelopmentFolder(QStringLiteral("/opt/vb_program/bin")));
    }

    void newThenReopenFromRecentFiles()
    {
        startMain();
        const QString path = file(QStringLiteral("Nats2025.mdb"));
        ScriptedPrompts prompts;
        // The name is given without an extension, and the program adds ".mdb": "Nats2025" becomes
        // "Nats2025.mdb", the path compared below.
        prompts.expectSaveFile(file(QStringLiteral("Nats2025")));
        main->mnuFileNew_Click();
        QVERIFY(prompts.done());
        QCOMPARE(gstrDbPath, path);
        QCOMPARE(main->sbMainPanel(1)->text(), QStringLiteral("  File: ") + path + QLatin1Char(' '));
        QCOMPARE(main->windowTitle(), QStringLiteral("Orvane - Nats2025.mdb"));
        QVERIFY(main->action("mnuFileClose")->isEnabled());
        QVERIFY(main->action("mnuDataCompetition")->isEnabled());
        QVERIFY(main->action("mnuDataPenalty")->isEnabled());
        QVERIFY(main->action("mnuDataRoute")->isEnabled());
        // A window that does not exist yet is not offered.
        QVERIFY(!main->action("mnuDataPent")->isEnabled());
        // 255 is the value that means the allowances are loaded. Other tests set it to 0 to get
        // the state without them.
        QCOMPARE(gbytPenaltyLoaded, uint8_t(255));
        QCOMPARE(setting("Files/0"), path);
        // The key exists with empty text; a key that had never been written would read "<missing>"
        // here.
        QCOMPARE(setting("Files/1"), QString());
        QCOMPARE(setting("FilePath/DbFile"), dir->path() + QLatin1Char('/'));
        QAction* recent = main->action("mnuFileRecentFiles0");
        QVERIFY(recent->isVisible());
        QVERIFY2(!recent->text().contains(QStringLiteral("/..")), qPrintable(recent->text()));
        QVERIFY(recent->text().endsWith(QStringLiteral("/Nats2025.mdb")));

        // Closing must undo what opening did: the path global is emptied, the panel says again
        // that nothing is connected, and the Close command is disabled.
        main->mnuFileClose_Click();
        QVERIFY(gstrDbPath.isEmpty());
        QCOMPARE(main->sbMainPanel(1)->text(), QStringLiteral("  File: Not connected! "));
        QVERIFY(!main->action("mnuFileClose")->isEnabled());

        // A second file, then the first again from the list.
        ScriptedPrompts more;
        more.expectSaveFile(file(QStringLiteral("Club.mdb")));
        main->mnuFileNew_Click();
        QCOMPARE(setting("Files/0"), file(QStringLiteral("Club.mdb")));
        QCOMPARE(setting("Files/1"), path);
        // Index 1 is the second entry, which is the first file made. Opening it moves it to the
        // top, so the two entries change places: Club, Nats2025 becomes Nats2025, Club.
        main->mnuFileRecentFiles_Click(1);
        QCOMPARE(gstrDbPath, path);
        QCOMPARE(setting("Files/0"), path);
        QCOMPARE(setting("Files/1"), file(QStringLiteral("Club.mdb")));
        QVERIFY(more.done());

        // A file that is gone: said so, nothing is opened or created, the
        // entry stays.
        main->mnuFileClose_Click();
        // The file was closed first. After the swap above it is entry 1, which is the one clicked
        // next.
        QVERIFY(QFile::remove(file(QStringLiteral("Club.mdb"))));
        ScriptedPrompts missing;
        // containing() accepts a box that has this text somewhere in it, so the test fixes the
        // path that is named and leaves the rest of the wording open.
        missing.expectBox(file(QStringLiteral("Club.mdb")), vbOK).containing();
        main->mnuFileRecentFiles_Click(1);
        QVERIFY(missing.done());
        QVERIFY(gstrDbPath.isEmpty());
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("Club.mdb"))));
        QCOMPARE(setting("Files/1"), file(QStringLiteral("Club.mdb")));
    }

    void openCreatesANameThatDoesNotExist()
    {
        startMain();
        ScriptedPrompts prompts;
        // The open dialog is scripted to answer with a path where no file exists. That leads to
        // the question on the next line, and Yes goes on through creation to an open file, as the
        // path and version globals show.
        prompts.expectOpenFile(file(QStringLiteral("Fresh.mdb")));
        prompts.expectBox(QStringLiteral("Fresh.mdb does not exist.\nDo you want to create it?"), vbYes);
        main->mnuFileOpen_Click();
        QVERIFY(prompts.done());
        QCOMPARE(gstrDbPath, file(QStringLiteral("Fresh.mdb")));
        QCOMPARE(gstrDbVersion, QStringLiteral("2.7.6"));
    }

    void openingAFileThatIsNoCompetitionFails()
    {
        startMain();
        const QString bad = file(QStringLiteral("notes.mdb"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("just some text, not a database");
        // Closed before the program opens it, so that the text is on disk and the program finds a
        // real file with the wrong content, not an empty one.
        f.close();
        ScriptedPrompts prompts;
        prompts.expectOpenFile(bad);
        prompts.expectBox(QStringLiteral("The file ") + bad + QStringLiteral(" is not a competition file of this program."), vbOK)
            .title(QStringLiteral("Orvane"))
            .icon(vbExclamation);
        main->mnuFileOpen_Click();
        QVERIFY(prompts.done());
        QVERIFY(gstrDbPath.isEmpty());
        // A file that could not be opened is not entered in the recent list. The key was never
        // written, which is a stronger check than finding it empty.
        QCOMPARE(setting("Files/0"), QStringLiteral("<missing>"));
        QVERIFY(!main->action("mnuFileClose")->isEnabled());
    }

    // One sequence on one file: the row counts taken at the start are the reference for the
    // backup, the compacting and the restore. The steps depend on each other, because the restore
    // needs the backup made first and the rows deleted in between.
    void backupCompactRestoreKeepEveryRow()
    {
        startMain();
        CompetitionFixture fx(false);
        fx.buildSmallCompetition();
        const QString path = fx.path();
        // Opens the fixture's file directly, without a dialog. The fixture has filled it before
        // the program connects to it.
        QVERIFY(main->OpenCompetition(path, false, false, false, QStringLiteral("test")));
        const int competitors = rowCount(path, QStringLiteral("Competitor"));
        const int track = rowCount(path, QStringLiteral("Track"));
        // Both tables must hold rows, or the equal counts below would also hold for copies that
        // lost everything.
        QVERIFY(competitors > 0 && track > 0);

        // Backup: the copy holds every row; the open file is refused.
        const QString backup = file(QStringLiteral("backup.mdb"));
        {
            // Each step has prompts of its own in a block, so a box left over from one step cannot
            // answer for the next.
            ScriptedPrompts prompts;
            prompts.expectSaveFile(backup);
            main->mnuFileBackup_Click();
            QVERIFY(prompts.done());
        }
        QCOMPARE(rowCount(backup, QStringLiteral("Competitor")), competitors);
        QCOMPARE(rowCount(backup, QStringLiteral("Track")), track);
        {
            // The target is the open file itself. The question about replacing it is answered Yes
            // on purpose, which shows that the refusal comes from the backup's own check and not
            // from the dialog.
            ScriptedPrompts prompts;
            prompts.expectSaveFile(path);
            prompts.expectBox(QStringLiteral("Competition.mdb already exists.\nDo you want to replace it?"), vbYes);
            prompts.expectBox(QStringLiteral("its own backup"), vbOK).containing();
            main->mnuFileBackup_Click();
            QVERIFY(prompts.done());
        }

        // Nothing is copied while a change is being written.
        {
            ScriptedPrompts prompts;
            // The open transaction stands for a change in progress. It is rolled back before the
            // checks, because a failing QVERIFY leaves the function at once and would otherwise
            // leave the transaction open.
            gcnnDatabase.begin();
            prompts.expectSaveFile(file(QStringLiteral("busy.mdb")));
            prompts.expectBox(QStringLiteral("busy"), vbOK).containing();
            main->mnuFileBackup_Click();
            gcnnDatabase.rollback();
            QVERIFY(prompts.done());
            QVERIFY(!QFileInfo::exists(file(QStringLiteral("busy.mdb"))));
        }

        // Changes after the backup, then compact: the open file keeps them.
        gcnnDatabase.execute(QStringLiteral("DELETE FROM Track"));
        {
            ScriptedPrompts prompts;
            main->mnuFileCompact_Click();
            QVERIFY(prompts.done());
        }
        // The rows were deleted after the backup was made. Compacting rewrites the open file with
        // its current content, so Track stays empty and Competitor keeps its count.
        QCOMPARE(rowCount(path, QStringLiteral("Track")), 0);
        QCOMPARE(rowCount(path, QStringLiteral("Competitor")), competitors);
        QVERIFY(gcnnDatabase.isOpen());

        // Restore puts the backup in place and reopens it.
        {
            // The backup is the file chosen, and what gets replaced is the open file. Its path
            // therefore stays the same while the deleted Track rows come back.
            ScriptedPrompts prompts;
            prompts.expectOpenFile(backup);
            prompts.expectBox(QStringLiteral("will be replaced"), vbYes).containing();
            main->mnuFileRestore_Click();
            QVERIFY(prompts.done());
        }
        QVERIFY(gcnnDatabase.isOpen());
        QCOMPARE(gstrDbPath, path);
        // Asked through the program's own connection, which must see the restored rows. A
        // connection still holding the old content would give 0.
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Track")).toInt(), track);
        QCOMPARE(rowCount(path, QStringLiteral("Competitor")), competitors);
        QVERIFY(main->action("mnuFileClose")->isEnabled());
        // No side file is left behind.
        QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        // Hidden files are listed too, so a leftover temporary or journal file would show up
        // whatever its name. The backup lies in another folder and does not count here.
        QCOMPARE(left, QStringList{QFileInfo(path).fileName()});
    }

    // The Yes to replacing the file comes before the chosen file is found to be no competition
    // file, so this is the case where a careless restore would already have lost the open one.
    void restoreRefusesAFileThatIsNoCompetition()
    {
        startMain();
        CompetitionFixture fx(false);
        fx.addCompetition(QStringLiteral("Kept Cup"));
        QVERIFY(main->OpenCompetition(fx.path(), false, false, false, QStringLiteral("test")));
        // A plain SQLite file without the competition mark.
        const QString plain = file(QStringLiteral("plain.mdb"));
        {
            // openUnchecked() is used to make the file, since it has to lack what open() looks
            // for. The block ends the connection before the program reads the file.
            Database db;
            db.openUnchecked(plain, true);
            db.execute(QStringLiteral("CREATE TABLE Competition (CompName TEXT)"));
        }
        // The whole file is kept as bytes. Comparing them afterwards shows that the refused
        // restore wrote nothing at all, which row counts could not show.
        const QByteArray before = [&] {
            QFile f(fx.path());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        ScriptedPrompts prompts;
        prompts.expectOpenFile(plain);
        prompts.expectBox(QStringLiteral("will be replaced"), vbYes).containing();
        // The title names the procedure that reported the error, so the box must come from the
        // restore command itself.
        prompts.expectBox(QString(), vbOK).containing().title(QStringLiteral("MainOrvane/mnuFileRestore_Click"));
        main->mnuFileRestore_Click();
        QVERIFY(prompts.done());
        // After the failure the program must be connected to the old file again, not left without
        // a database.
        QVERIFY(gcnnDatabase.isOpen());
        QCOMPARE(gstrDbPath, fx.path());
        QCOMPARE(competition()->text(QStringLiteral("CompName")), QStringLiteral("Kept Cup"));
        QFile f(fx.path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void competitionRecordRunwayAndValidation()
    {
        startMain();
        CompetitionFixture fx(false);
        QVERIFY(main->OpenCompetition(fx.path(), false, false, false, QStringLiteral("test")));
        ScriptedPrompts prompts;
        frmCompetitionSign* w = frmCompetitionSign::open();
        // Each window has its own element in gbytFormOpen. For this one it is 1 while the window
        // is open, and it must be back at 0 once the window is unloaded.
        QCOMPARE(gbytFormOpen[11], uint8_t(1));
        // Without trophy sets the list is not shown.
        QVERIFY(!w->cboCompetition->isVisibleTo(w));
        // The window opens for reading: Edit is offered, and Update stays locked until Edit is
        // pressed.
        QVERIFY(w->button("Edit")->isEnabled());
        QVERIFY(!w->button("Update")->isEnabled());
        w->pressKey("Edit");
        w->txtCompetition[0]->setText(QStringLiteral("Swedish Nationals 2025 and a rather long extra tail of text"));
        w->txtCompetition[1]->setText(QStringLiteral("2025-06-14"));
        w->txtCompetition[2]->setText(QStringLiteral("KSAK"));
        // Typed at the end of the box, the letters become capitals.
        QTest::keyClicks(w->txtCompetition[3], QStringLiteral("esgl"));
        QCOMPARE(w->txtCompetition[3]->text(), QStringLiteral("ESGL"));
        w->txtCompetition[4]->setText(QStringLiteral("27"));
        // The rules run when the box is left. Runway 27 is turned to its lower end, 27 - 18 = 9,
        // shown as "09", with "27" as the reciprocal and 9 * 10 = 90 as the view.
        QVERIFY(w->txtCompetition_LostFocus(4));
        QCOMPARE(w->txtCompetition[4]->text(), QStringLiteral("09"));
        QCOMPARE(w->txtCompetition[6]->text(), QStringLiteral("27"));
        QCOMPARE(w->txtCompetition[10]->text(), QStringLiteral("90"));
        w->txtCompetition[4]->setText(QStringLiteral("45"));
        prompts.expectBox(QStringLiteral("Enter a value < 37! "), vbOK).title(QStringLiteral("Orvane"));
        // False means that the value was refused. Here the check on leaving the box answers, with
        // its own wording, which differs from the save's wording below.
        QVERIFY(!w->txtCompetition_LostFocus(4));
        // "45" saved straight away is refused by the save as well.
        prompts.expectBox(QStringLiteral("Runway should be a numeric value < 37! "), vbOK);
        // Update can be pressed without the box ever being left, so the save has to check the
        // runway itself. The file had no competition row, and competition() being empty proves
        // that none was written.
        QVERIFY(!w->pressKey("Update"));
        QVERIFY(!competition());
        // No call for leaving the box follows, so the save has to apply the runway rules. That is
        // why the row below holds 9 and 90 although the box says 27.
        w->txtCompetition[4]->setText(QStringLiteral("27"));
        // "Director" empties the jury box.
        w->txtCompetition[8]->setText(QStringLiteral("Jury Person"));
        // setChecked() does not emit clicked in Qt, so the test calls the click handler itself.
        w->optCompetition[1]->setChecked(true);
        w->optCompetition_Click(1);
        QVERIFY(w->txtCompetition[8]->text().isEmpty());
        w->txtCompetition[9]->setText(QStringLiteral("Dir Ector"));
        // Ticking dep/arr and cancelling leaves nothing behind.
        w->chkCompetition[3]->setChecked(true);
        w->chkCompetition_Click(3);
        QVERIFY(w->pressKey("Update"));
        QVERIFY(!w->editing());
        // The name typed first was longer than its box takes. The 55 characters that remain end in
        // a blank, which is stored with them; the final word "text" is cut off.
        auto row = competition();
        QVERIFY(row);
        // The name box takes what the name's column holds: 55 characters.
        QCOMPARE(row->text("CompName"), QStringLiteral("Swedish Nationals 2025 and a rather long extra tail of "));
        QCOMPARE(row->value("Runway").toInt(), 9);
        QCOMPARE(row->value("TrueBrg").toInt(), 90);
        QCOMPARE(row->value("OptHandicap").toInt(), 0);
        QCOMPARE(row->value("HandiClasses").toInt(), 0);
        QCOMPARE(row->value("Trophy").toInt(), 0);
        QCOMPARE(row->text("Jury"), QString());
        QCOMPARE(row->text("Director"), QStringLiteral("Dir Ector"));
        // Compared with 0 and not with 1, because true is stored as -1 in these files, as the
        // tests for shared competitions show.
        QVERIFY(row->value("UseDap").toInt() != 0);
        // Jury and director exclude each other, and the two globals follow the row that was saved.
        QVERIFY(gbolDirector && !gbolJury);

        // Cancel restores what is stored: the dep/arr box and its flag.
        w->pressKey("Edit");
        // The click handler runs before Cancel is pressed, so the box and whatever the handler
        // changed must both return to the stored state, not just the tick that is seen.
        w->chkCompetition[3]->setChecked(false);
        w->chkCompetition_Click(3);
        w->pressKey("Cancel");
        QVERIFY(w->chkCompetition[3]->isChecked());
        QVERIFY(gbolUseDap);

        // An empty date: the two-line message, nothing stored.
        w->pressKey("Edit");
        w->txtCompetition[1]->clear();
        prompts.expectBox(QStringLiteral("Information must be entered in all required textboxes!\nThis information "
                                         "can be changed later."),
                          vbOK)
            .title(QStringLiteral("Orvane"));
        QVERIFY(!w->pressKey("Update"));
        // A refused save leaves the window in edit mode with the typed text, so that the user can
        // correct it. The stored date is still the old one.
        QVERIFY(w->editing());
        QCOMPARE(competition()->text("CompDate"), QStringLiteral("2025-06-14"));
        QVERIFY(prompts.done());
        w->unloadForm();
        // The window's deletion has to be carried out before its open flag is read.
        flushDeletes();
        QCOMPARE(gbytFormOpen[11], uint8_t(0));
    }

    void competitionRecordStoresTheTrophyKey()
    {
        startMain();
        // (the fixture points the settings at a folder of its own)
        CompetitionFixture fx(false);
        fx.addCompetition();
        QSettings s;
        // Written after the fixture is built, because the fixture decides which settings the
        // program uses.
        s.setValue("Trophy/0", "Competition: Final");
        // Eleven sets make the key and the text order differ: sorted as text, Trophy/10 comes
        // before Trophy/2. Choosing "Set 10" must store 10, not the position where it happens to
        // stand in the list.
        for (int k = 1; k <= 11; ++k)
            s.setValue(QStringLiteral("Trophy/%1").arg(k), QStringLiteral("Set %1: Cup %1").arg(k));
        s.sync();
        QVERIFY(main->OpenCompetition(fx.path(), false, false, false, QStringLiteral("test")));
        ScriptedPrompts prompts;
        frmCompetitionSign* w = frmCompetitionSign::open();
        QVERIFY(w->cboCompetition->isVisibleTo(w));
        // The list is visible as soon as there are trophy sets, but it can be changed in edit mode
        // only.
        QVERIFY(!w->cboCompetition->isEnabled());
        w->pressKey("Edit");
        QVERIFY(w->cboCompetition->isEnabled());
        // The entry is looked up by its text, so the test does not depend on the order of the
        // list. It shows the first cell of the setting: "Set 10: Cup 10" appears as "Set 10".
        const int index = w->cboCompetition->findText(QStringLiteral("Set 10"));
        QVERIFY(index >= 0);
        w->cboCompetition->setCurrentIndex(index);
        QVERIFY(w->pressKey("Update"));
        // The key has to arrive in the row and in the global alike, and the list must still show
        // the same set after the save.
        QCOMPARE(competition()->value("Trophy").toInt(), 10);
        QCOMPARE(gintTrophy, int16_t(10));
        QCOMPARE(w->cboCompetition->currentText(), QStringLiteral("Set 10"));
        QVERIFY(prompts.done());
    }

    void competitionWindowCaptionsAndToolbar()
    {
        startMain();
        CompetitionFixture fx(false);
        QVERIFY(main->OpenCompetition(fx.path(), false, false, false, QStringLiteral("test")));
        ScriptedPrompts prompts;
        frmCompetitionSign* w = frmCompetitionSign::open();
        // index is the position in lblLabels, not the order in which the labels stand in the
        // window; the last three rows are the notes about shared competitions.
        const struct {
            int index;
            const char* text;
        } labels[] = {
            {0, "Competition:"},
            {1, "Date:"},
            {2, "Organizer:"},
            {3, "Airport:"},
            {4, "Runway:"},
            {5, "/"},
            {7, "View"},
            {8, "Chief judge:"},
            {9, "Chairman of Jury"},
            {10, "Competition Director:"},
            {6, "This is a shared competition, Master Data base "},
            {11, "This is a shared competition, Sub Data base "},
            {12, "You have shared competition on this computer"},
        };
        for (const auto& l : labels)
            QCOMPARE(w->lblLabels[std::size_t(l.index)]->text(), QString::fromLatin1(l.text));
        QCOMPARE(w->chkCompetition[1]->text(), QStringLiteral("Including Pentathlon"));
        QCOMPARE(w->chkCompetition[2]->text(), QStringLiteral("Shared Competition"));
        QCOMPARE(w->chkCompetition[3]->text(), QStringLiteral("Use Departure and/or Arrival points"));
        QCOMPARE(w->optCompetition[0]->text(), QStringLiteral("Jury"));
        QCOMPARE(w->optCompetition[1]->text(), QStringLiteral("Director"));
        // Judge, jury and director names fit their 50-character columns,
        // counted as the column counts them (U+20BB7 is one character).
        const QString wide = QString::fromUcs4(U"\U00020BB7");
        for (std::size_t i = 7; i <= 9; ++i) {
            // The text is 49 letters, one wide character and a "k", 51 characters in all, so the
            // "k" is dropped. QString holds the wide character as two units, so a limit of 50
            // units would cut it in half.
            w->txtCompetition[i]->setText(QString(49, 'j') + wide + QStringLiteral("k"));
            QCOMPARE(w->txtCompetition[i]->text(), QString(49, 'j') + wide);
            w->txtCompetition[i]->clear();
        }

        // Edit, Update, Cancel, a separator, Print, the placeholder that puts
        // Close at the right edge, Close; no further keys.
        QStringList shown;
        for (QAction* a : w->tbrCompetition->actions()) {
            // Hidden keys are skipped, so the list below is what the user sees: one visible key
            // too many, one missing or one in the wrong place makes the comparison fail.
            if (!a->isVisible())
                continue;
            // Three kinds of entries need three spellings: a separator becomes a bar, a widget set
            // into the bar gives the name of that widget, and a plain key gives its name with its
            // tool tip.
            if (a->isSeparator())
                shown << QStringLiteral("|");
            else if (auto* wa = qobject_cast<QWidgetAction*>(a))
                shown << wa->defaultWidget()->objectName();
            else
                shown << a->objectName() + QLatin1Char('=') + a->toolTip();
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("Edit=Edit Competition Data ..."),
                                     QStringLiteral("Update=Update Database..."),
                                     QStringLiteral("Cancel=Cancel Changes ..."), QStringLiteral("|"),
                                     QStringLiteral("Print=Print..."), QStringLiteral("tbrCompetitionPlaceholder"),
                                     QStringLiteral("Close=Close Form ...")}));
        QVERIFY(prompts.done());
    }

    void competitionSaveValidationMessages()
    {
        startMain();
        CompetitionFixture fx(false);
        QVERIFY(main->OpenCompetition(fx.path(), false, false, false, QStringLiteral("test")));
        ScriptedPrompts prompts;
        frmCompetitionSign* w = frmCompetitionSign::open();
        const QString required = QStringLiteral("Information must be entered in all required textboxes!\n"
                                                "This information can be changed later.");
        const QString runway = QStringLiteral("Runway should be a numeric value < 37! ");
        // Empty boxes must give the message about required boxes, the runway's included. A runway
        // that is filled in but wrong gives the other one: "9x" is no number, 45 is above 36, 36.5
        // is no whole number and -3 is below the range.
        const struct {
            int box;           // the box given the text below
            const char* text;
            bool requiredBox;  // true: the required-boxes message, else the runway one
        } cases[] = {
            {0, "", true}, {1, "", true}, {2, "", true}, {3, "", true}, {4, "", true},
            {4, "9x", false}, {4, "45", false}, {4, "36.5", false}, {4, "-3", false},
        };
        // Pressed once, before the loop, because a refused Update leaves the window in edit mode.
        w->pressKey("Edit");
        for (const auto& c : cases) {
            const char* filled[] = {"Cup", "2025-06-14", "KSAK", "ESGL", "09"};
            // All five boxes are filled with good values for each case before one of them is
            // spoilt, so the message can have no other cause than that box.
            for (int i = 0; i <= 4; ++i)
                w->txtCompetition[std::size_t(i)]->setText(QString::fromLatin1(filled[i]));
            w->txtCompetition[std::size_t(c.box)]->setText(QString::fromLatin1(c.text));
            prompts.expectBox(c.requiredBox ? required : runway, vbOK)
                .title(QStringLiteral("Orvane"))
                .style(vbOKOnly | vbInformation);
            QVERIFY2(!w->pressKey("Update"), c.text);
            QVERIFY(w->editing());
            // The fixture's file has no competition row, so one found here would mean that a
            // refused save had written.
            QVERIFY(!competition());
        }
        // Checked once after the loop: each case must have used up its own box, with none left
        // waiting.
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void competitionSaveKeepsATypedBearing()
    {
        startMain();
        CompetitionFixture fx(false);
        fx.addCompetition(QStringLiteral("Test Cup"), 9);
        QVERIFY(main->OpenCompetition(fx.path(), false, false, false, QStringLiteral("test")));
        ScriptedPrompts prompts;
        frmCompetitionSign* w = frmCompetitionSign::open();
        // Each case is an edit followed by Update without leaving the box.
        const struct {
            // nullptr leaves the box as the last save left it, so the cases build on each other
            // and their order matters.
            const char* runway; // typed into the runway box, or nullptr
            const char* view;   // typed into the view box, or nullptr
            int storedRunway;
            int storedBearing;
            const char* reciprocal;
        } cases[] = {
            // A true bearing typed after the runway rules ran is kept.
            {nullptr, "93", 9, 93, "27"},
            // A runway changed and saved at once gets the rules in the save.
            {"28", nullptr, 10, 100, "28"},
            {"9", nullptr, 9, 90, "27"},
        };
        for (const auto& c : cases) {
            w->pressKey("Edit");
            if (c.runway)
                w->txtCompetition[4]->setText(QString::fromLatin1(c.runway));
            if (c.view)
                w->txtCompetition[10]->setText(QString::fromLatin1(c.view));
            QVERIFY(w->pressKey("Update"));
            QCOMPARE(competition()->value("Runway").toInt(), c.storedRunway);
            QCOMPARE(competition()->value("TrueBrg").toInt(), c.storedBearing);
            QCOMPARE(w->txtCompetition[6]->text(), QString::fromLatin1(c.reciprocal));
        }
        // A bearing that is no number stops the save with the error box.
        w->pressKey("Edit");
        // The text cannot be turned into a bearing, and the save ends in the error box of the
        // procedure named in the title. The row keeps the 90 from the last case above, and the
        // window stays in edit mode.
        w->txtCompetition[10]->setText(QStringLiteral("north"));
        prompts.expectBox(QString(), vbOK).containing().title(QStringLiteral("frmCompetitionSign/CompetitionUpdate"));
        QVERIFY(!w->pressKey("Update"));
        QVERIFY(w->editing());
        QCOMPARE(competition()->value("TrueBrg").toInt(), 90);
        QVERIFY(prompts.done());
    }

    void settingsWindowStoresItsKeys()
    {
        startMain();
        ScriptedPrompts prompts;
        // Opening the window is enough to write its defaults: the keys checked below were not in
        // the settings before. The two log keys are the exception and stay missing until the user
        // touches the log box.
        frmSettings* w = frmSettings::open();
        QCOMPARE(gbytFormOpen[30], uint8_t(1));
        for (const char* key : {"SortPlan", "SortObs", "SortOther", "SortLand", "SortPent"})
            QCOMPARE(setting(QStringLiteral("Properties/") + QLatin1String(key)), QStringLiteral("True"));
        QCOMPARE(setting("Properties/PrintOrder"), QStringLiteral("False"));
        QCOMPARE(setting("Properties/PhotoOrder"), QStringLiteral("False"));
        QCOMPARE(setting("Properties/Circling"), QStringLiteral("1"));
        QCOMPARE(setting("Properties/AltFt"), QStringLiteral("100"));
        QCOMPARE(setting("Properties/TimeNewPen"), QStringLiteral("60"));
        QCOMPARE(setting("Properties/EnableLog"), QStringLiteral("<missing>"));
        QCOMPARE(setting("Properties/LogOn"), QStringLiteral("<missing>"));

        // Options 6 and 7 are the two choices for the landings, and each click is stored at once,
        // without a save command.
        w->optSettings[7]->click(); // "Start order" of the landings
        QCOMPARE(setting("Properties/SortLand"), QStringLiteral("False"));
        w->optSettings[6]->click();
        QCOMPARE(setting("Properties/SortLand"), QStringLiteral("True"));
        w->optSettings[11]->click();
        QCOMPARE(setting("Properties/PrintOrder"), QStringLiteral("True"));

        // The box stores while its text changes. 99 is not accepted, so the stored 100 stays,
        // whereas 150.4 typed next is stored as typed.
        w->txtSettings[1]->setText(QStringLiteral("99"));
        QCOMPARE(setting("Properties/AltFt"), QStringLiteral("100"));
        // localDecimal() gives the number in the form of the running locale, since the window
        // reads and stores what a user there would type.
        w->txtSettings[1]->setText(orvane::testsupport::localDecimal(QStringLiteral("150.4")));
        QCOMPARE(setting("Properties/AltFt"), orvane::testsupport::localDecimal(QStringLiteral("150.4")));
        prompts.expectBox(QStringLiteral("13  "), vbOK).containing().title(QStringLiteral("frmSettings/txtSettings_Change"));
        // An empty text in this box cannot be read as a number: the error box appears and the last
        // good value stays. The box for Circling, cleared next, accepts it and stores empty text
        // without a message.
        w->txtSettings[1]->clear();
        QCOMPARE(setting("Properties/AltFt"), orvane::testsupport::localDecimal(QStringLiteral("150.4")));
        w->txtSettings[0]->clear();
        QCOMPARE(setting("Properties/Circling"), QString());

        // Choosing a printer makes it the program's printer and the default.
        QStringList defaults;
        // The recorder takes the place of the call that sets the system's default printer, so the
        // test leaves the computer's own setting alone. It refers to the local list, and the old
        // backend is put back before the checks, which may leave the function.
        const auto oldBackend = setDefaultPrinterBackend([&](const QString& n) { defaults << n; });
        w->cboSettings_Click(1, QStringLiteral("Judges Laser"));
        setDefaultPrinterBackend(oldBackend);
        QCOMPARE(gstrPrinterName, QStringLiteral("Judges Laser"));
        QCOMPARE(defaults, QStringList{QStringLiteral("Judges Laser")});

        // Allowing the log opens the day's log; clearing it turns LOG off.
        w->chkSettings0->click();
        QCOMPARE(setting("Properties/EnableLog"), QStringLiteral("True"));
        QVERIFY(gobjLog);
        QVERIFY(main->logAllowed());
        // Clearing the box has to do more than store its own key: LogOn is written as False too
        // and the flag is cleared, so logging does not go on without permission.
        w->chkSettings0->click();
        QCOMPARE(setting("Properties/EnableLog"), QStringLiteral("False"));
        QCOMPARE(setting("Properties/LogOn"), QStringLiteral("False"));
        QVERIFY(!gbolLogOn);
        QVERIFY(prompts.done());
        w->close();
        flushDeletes();
        QCOMPARE(gbytFormOpen[30], uint8_t(0));

        // A sort key stored as 1 is shown as "Competitor name" and stored back.
        QSettings().setValue("Properties/SortObs", "1");
        // The key was stored as "1" beforehand. Opening the window reads it as true, selects the
        // matching option and writes it back in the usual form, "True".
        frmSettings* again = frmSettings::open();
        QVERIFY(again->optSettings[2]->isChecked());
        QCOMPARE(setting("Properties/SortObs"), QStringLiteral("True"));
        again->close();
        flushDeletes();
    }

    void settingsWindowStopsFillingAtABadKey()
    {
        startMain();
        // Stored before the window opens, because the keys are read while it is being opened.
        QSettings().setValue(QStringLiteral("Properties/SortOther"), QStringLiteral("maybe"));
        ScriptedPrompts prompts;
        prompts.expectBox(QStringLiteral("13  "), vbOK).containing().title(QStringLiteral("frmSettings/Get_Settings"));
        frmSettings* w = frmSettings::open();
        QVERIFY(prompts.done());
        // The keys before it are stored back, the ones after it are not; the
        // window opens all the same.
        QCOMPARE(setting("Properties/SortObs"), QStringLiteral("True"));
        // The keys are handled in a fixed order, SortObs, then SortOther, then SortLand. The bad
        // value in the middle ends the run, so SortLand gets no default.
        QCOMPARE(setting("Properties/SortLand"), QStringLiteral("<missing>"));
        QCOMPARE(gbytFormOpen[30], uint8_t(1));
        w->close();
        flushDeletes();
    }

    void trophyTabTypesAndStoresARow()
    {
        startMain();
        ScriptedPrompts prompts;
        frmSettings* w = frmSettings::open();
        // The trophy table is on the second tab, and the text box for typing has to be on the
        // visible tab for the checks of its visibility to hold.
        w->tabSetting->setCurrentIndex(1);
        // Header caption, then set 1 typed cell by cell with Enter.
        w->flxTrophy->setCurrentCell(0, 0);
        // Puts the text box over the current cell, which is chosen just before.
        w->mnuPopupAddComp_Click();
        QVERIFY(w->txtTrophy->isVisible());
        w->txtTrophy->setText(QStringLiteral("Competition"));
        // Escape ends the typing here but does not throw the text away: the caption is found in
        // Trophy/0 at the end of the test.
        QVERIFY(w->txtTrophy_KeyPress(Qt::Key_Escape));
        w->flxTrophy->setCurrentCell(1, 0);
        w->mnuPopupAddComp_Click();
        const int cols = w->trophyGrid().cols();
        // Enter takes the text and moves on to the next cell, so the loop fills the row from left
        // to right. After the last column the box is hidden and the row is stored. Column 1 gets a
        // text containing ": ", the very characters that separate the cells in the setting.
        for (int c = 0; c < cols; ++c) {
            w->txtTrophy->setText(c == 1 ? QStringLiteral("Gold: Cup") : QStringLiteral("T%1").arg(c));
            QVERIFY(w->txtTrophy_KeyPress(Qt::Key_Return));
        }
        QVERIFY(!w->txtTrophy->isVisible());
        const QString stored = setting("Trophy/1");
        // "Gold: Cup" is one cell, kept as typed.
        QVERIFY(stored.startsWith(QStringLiteral("T0: Gold:\u00A0Cup: T2")));
        // In the stored line the blank after the colon inside a cell is a no-break space, so
        // splitting at ": " gives exactly one part for each column.
        QCOMPARE(stored.split(QStringLiteral(": ")).size(), cols);
        QCOMPARE(w->trophyGrid().cell(1, 1), QStringLiteral("Gold: Cup"));
        // trophyCells() undoes this when reading, so the cell comes back with an ordinary blank.
        QCOMPARE(trophyCells(stored).at(1), QStringLiteral("Gold: Cup"));
        QCOMPARE(setting("Trophy/0").split(QStringLiteral(": ")).first(), QStringLiteral("Competition"));
        QVERIFY(prompts.done());
        w->close();
        flushDeletes();
    }

    // Exit while the trophy table holds a row it cannot store asks first:
    // No keeps the program and the window open, Yes ends it.
    void exitAsksBeforeATrophyRowGoes()
    {
        startMain();
        ScriptedPrompts prompts;
        frmSettings* w = frmSettings::open();
        w->tabSetting->setCurrentIndex(1);
        // Typing starts in the second column, so the first cell of the row stays empty and the row
        // cannot be stored.
        w->flxTrophy->setCurrentCell(1, 1);
        w->flxTrophy->setFocus();
        // F2 opens the text box on the current cell. Escape, pressed below, ends the typing but
        // leaves the text in the table, and so there is something to lose on exit.
        QTest::keyClick(w->flxTrophy, Qt::Key_F2);
        QVERIFY(w->txtTrophy->isVisible());
        QTest::keyClicks(w->txtTrophy, QStringLiteral("Gold Cup"));
        QTest::keyClick(w->txtTrophy, Qt::Key_Escape);
        // The first part comes from the program's own function for row 1, so the test follows its
        // wording.
        const QString question = trophyRowNeeds(1) + QStringLiteral("\n\nClose the window without it?");
        prompts.expectBox(question, vbNo);
        // close() returns false when the window refuses to close. The No must stop the whole exit,
        // with the settings window still loaded.
        QVERIFY(!main->close());
        QVERIFY(main->isVisible());
        QVERIFY(frmSettings::loaded());
        // The row is still there after the No, so the same question has to come again. Yes takes
        // the settings window down with the main one.
        prompts.expectBox(question, vbYes);
        QVERIFY(main->close());
        QVERIFY(!frmSettings::loaded());
        QVERIFY(prompts.done());
        flushDeletes();
    }

    void penaltyWindowMovesThroughClasses()
    {
        startMain();
        CompetitionFixture fx(false);
        fx.addCompetition();
        QVERIFY(main->OpenCompetition(fx.path(), false, false, false, QStringLiteral("test")));
        // Class 1 with one allowance of its own; the others show class 0's.
        gcnnDatabase.execute(QStringLiteral("INSERT INTO Penalty (\"Index\", HandiClass, Penalty) VALUES (13, 1, 7)"));
        ScriptedPrompts prompts;
        frmPenalty* w = frmPenalty::open();
        // The record number counts from 1 while the classes count from 0, so record 1 is class 0
        // and record 2 is class 1.
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 1"));
        w->MoveNext();
        QCOMPARE(w->currentClass(), 1);
        QCOMPARE(w->txtPenalty[13]->text(), QStringLiteral("7"));
        // Class 1 has no row for index 14, so the 100 shown is the value of class 0.
        QCOMPARE(w->txtPenalty[14]->text(), QStringLiteral("100"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 2"));
        w->MoveNext(); // at the end: stays
        QCOMPARE(w->currentClass(), 1);
        w->MoveFirst();
        QCOMPARE(w->currentClass(), 0);
        // Back at class 0 the box must show that class's own 3 again, not the 7 left from class 1.
        QCOMPARE(w->txtPenalty[13]->text(), QStringLiteral("3"));
        // Fields are locked while browsing.
        QVERIFY(w->txtPenalty[13]->isReadOnly());
        QVERIFY(!w->button("Update")->isEnabled());
        QVERIFY(!w->button("AddNew")->isVisible());
        QVERIFY(prompts.done());
    }

    void penaltyWindowChangesAnAllowance()
    {
        startMain();
        CompetitionFixture fx(false);
        fx.addCompetition();
        QVERIFY(main->OpenCompetition(fx.path(), false, false, false, QStringLiteral("test")));
        // The first argument is the index of the allowance and the second the class. The 3 is the
        // starting point for the change to 4 and for the return to the default below.
        QCOMPARE(gintPenalty(13, 0), int16_t(3));
        ScriptedPrompts prompts;
        frmPenalty* w = frmPenalty::open();
        QCOMPARE(gbytFormOpen[21], uint8_t(1));
        QCOMPARE(w->txtPenalty[13]->text(), QStringLiteral("3"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 1"));
        w->pressKey("Edit");
        w->txtPenalty[13]->setText(QStringLiteral("4"));
        // Set to 0 so that the 255 found after Update can only come from loading the allowances
        // again as part of the save.
        gbytPenaltyLoaded = 0;
        QVERIFY(w->pressKey("Update"));
        QCOMPARE(gintPenalty(13, 0), int16_t(4));
        QCOMPARE(gbytPenaltyLoaded, uint8_t(255));
        // The change is looked up in the file too, since gintPenalty() alone gives the program's
        // loaded values.
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT Penalty FROM Penalty WHERE \"Index\" = 13 AND HandiClass = 0")).toInt(), 4);

        // A value that is no whole number stores nothing, refused in words naming the box.
        w->pressKey("Edit");
        w->txtPenalty[14]->setText(QStringLiteral("abc"));
        prompts.expectBox(QStringLiteral("Maximum per timed point: \"abc\" is no whole number."), vbOK)
            .containing()
            .title(QStringLiteral("Error on Update"))
            .icon(vbExclamation);
        // The refused save leaves edit mode on. Cancel then has to bring back the stored value,
        // which is compared with what the program has loaded.
        QVERIFY(!w->pressKey("Update"));
        QVERIFY(w->editing());
        w->pressKey("Cancel");
        QCOMPARE(w->txtPenalty[14]->text(), QString::number(gintPenalty(14, 0)));

        // Default: asked first, then the built-in values in edit mode.
        w->pressKey("Edit");
        prompts.expectBox(QStringLiteral("default penalty allowances"), vbYes).containing();
        // Default just fills the boxes. The loaded value is still 4 until Update is pressed, so
        // the user could still cancel; after Update it is 3.
        w->pressKey("Default");
        QCOMPARE(w->txtPenalty[13]->text(), QStringLiteral("3"));
        QVERIFY(w->editing());
        QCOMPARE(gintPenalty(13, 0), int16_t(4));
        QVERIFY(w->pressKey("Update"));
        QCOMPARE(gintPenalty(13, 0), int16_t(3));
        QVERIFY(prompts.done());
    }
    // Each result list that needs the allowances says so when none are
    // loaded and opens the penalty window through the main window.
    void resultListsWithoutAllowancesOpenThePenaltyWindow()
    {
        startMain();
        CompetitionFixture fx(false);
        fx.addCompetition();
        QVERIFY(main->OpenCompetition(fx.path(), false, false, false, QStringLiteral("test")));
        // The menu command and its boxes in the competition without tests.
        const QString none = QStringLiteral("Penalty allowens must be set to present ");
        // Each command is listed with the boxes it raises, in order. The strings carry the
        // program's own spelling and must match it letter for letter. A command may report several
        // missing things, such as tests or observations, besides the allowances.
        const std::pair<const char*, QStringList> commands[] = {
            {"mnuPrintResultNavigation", {none, "No planing records in database", none}},
            {"mnuPrintResultFinRes", {"There is nothing to repport!", none}},
            {"mnuPrintResultLanding", {none, "No landing records in database."}},
            {"mnuPrintResultSpObs", {"No navtests registred!", "No observation records in Database", none}},
        };
        for (const auto& [command, boxes] : commands) {
            // Set anew for each command, so the state without allowances does not depend on what
            // the previous round did.
            gbytPenaltyLoaded = 0;
            ScriptedPrompts prompts;
            for (const QString& box : boxes)
                prompts.expectBox(box).containing();
            QVERIFY2(main->action(QLatin1String(command))->isEnabled(), command);
            // The menu entry itself is triggered, so the path from the menu through the list to
            // the penalty window is covered.
            main->action(QLatin1String(command))->trigger();
            QVERIFY2(prompts.done(), qPrintable(QLatin1String(command) + QLatin1Char('\n') + prompts.report()));
            frmPenalty* penalty = frmPenalty::loaded();
            QVERIFY2(penalty && penalty->isVisible(), command);
            QCOMPARE(gbytFormOpen[21], uint8_t(1));
            // All windows are unloaded at the end of a round, so a penalty window found in the
            // next round must have been opened by that command.
            for (MdiForm* form : loadedForms())
                form->unloadForm();
            QVERIFY(!frmPenalty::loaded());
        }
    }

    void sharedCompetitionMasterSubAndDissolving()
    {
        startMain();
        CompetitionFixture a(false);
        a.addCompetition(QStringLiteral("Master Cup"));
        CompetitionFixture b(false);
        b.addCompetition(QStringLiteral("Sub Cup"));
        // Gives "Sub|MasterFile" as stored in the file. "-1|" is a shared competition without a
        // master path, which is the master itself; "-1|path" is a sub of that file; "0|" is not
        // shared.
        const auto sharedOf = [](const QString& path) {
            Database db;
            db.open(path, Database::ReadOnly);
            return QStringLiteral("%1|%2").arg(db.scalar(QStringLiteral("SELECT Sub FROM Competition")).toInt())
                .arg(db.scalar(QStringLiteral("SELECT MasterFile FROM Competition")).toString());
        };
        ScriptedPrompts prompts;

        // A, choosing itself as the master, becomes the master of the shared
        // competition on this computer without a question.
        QVERIFY(main->OpenCompetition(a.path(), false, false, false, QStringLiteral("test")));
        frmCompetitionSign* w = frmCompetitionSign::open();
        w->pressKey("Edit");
        w->chkCompetition[2]->setChecked(true);
        // Registered before the handler is called, since the handler opens the file dialog at
        // once.
        prompts.expectOpenFile(a.path()).title(QStringLiteral("Select Master Database"));
        w->chkCompetition_Click(2);
        QVERIFY(w->pressKey("Update"));
        QCOMPARE(setting("Share/Master"), QStringLiteral("Master Cup"));
        QVERIFY(gbolMaster && gbolSharedComp);
        QVERIFY(main->action("mnuFileExpShare")->isVisible());
        QVERIFY(!main->action("mnuFileImpSub")->isVisible());
        QVERIFY(w->lblLabels[6]->isVisibleTo(w));
        QVERIFY(main->windowTitle().endsWith(QStringLiteral(" Shared competition Master Database")));
        QVERIFY(main->windowTitle().startsWith(QStringLiteral("Orvane Velmarka. Version ")));
        // The file chosen as master was A itself, and so no master path is stored in its row.
        QCOMPARE(sharedOf(a.path()), QStringLiteral("-1|"));
        // Saved again, the master does not register as its own sub.
        w->pressKey("Edit");
        // The second save must recognise that A is already the registered master, or it would
        // enter the file as a sub of its own.
        QVERIFY(w->pressKey("Update"));
        QCOMPARE(setting("Share/Sub1"), QStringLiteral("<missing>"));
        QVERIFY(gbolMaster);

        // B, with A chosen as its master, is registered as the first sub.
        QVERIFY(main->OpenCompetition(b.path(), false, false, false, QStringLiteral("test")));
        // Opening another competition does away with the old competition window, so its deletion
        // is completed here and w has to be fetched again before it is used.
        flushDeletes();
        w = frmCompetitionSign::open();
        w->pressKey("Edit");
        w->chkCompetition[2]->setChecked(true);
        prompts.expectOpenFile(a.path());
        w->chkCompetition_Click(2);
        // The caption of the box turns into the name of the chosen file, without its folder.
        QCOMPARE(w->chkCompetition[2]->text(), QStringLiteral("Master Databse/") + QFileInfo(a.path()).fileName());
        // The question that would hand it the master's role has No first.
        prompts.expectBox(QStringLiteral("Exist Master is Master Cup do you want to replace it  with Sub Cup"), vbNo)
            .title(QStringLiteral("A new Master is detected"))
            .defaultButton(2);
        // The No leaves A as the master. B is still saved as shared, with A's path in its row, and
        // takes the first free sub key.
        QVERIFY(w->pressKey("Update"));
        QCOMPARE(setting("Share/Sub1"), b.path());
        QCOMPARE(sharedOf(b.path()), QStringLiteral("-1|") + a.path());
        QVERIFY(gbolSharedComp && !gbolMaster);
        QVERIFY(main->action("mnuFileImpSub")->isVisible());
        QVERIFY(!main->action("mnuFileExpShare")->isVisible());
        QVERIFY(w->lblLabels[11]->isVisibleTo(w));
        // Saved again, it keeps its key and is asked nothing.
        w->pressKey("Edit");
        // Nothing further is scripted, so a question at this point would fail the test. B finds
        // its path under Sub1 and must not be entered a second time as Sub2.
        QVERIFY(w->pressKey("Update"));
        QCOMPARE(setting("Share/Sub2"), QStringLiteral("<missing>"));

        // Opened again by File > Open and from the recent files, each file
        // has its shared caption at once, its competition window not opened.
        const auto openedWithCaption = [&](const QString& path, const QString& ending) {
            // Used after both ways of opening a file. A failing QVERIFY in a lambda leaves just
            // the lambda, so the test goes on after it, although the failure is recorded.
            flushDeletes();
            QCOMPARE(gstrDbPath, path);
            QVERIFY(!frmCompetitionSign::loaded());
            QVERIFY2(main->windowTitle().endsWith(ending), qPrintable(main->windowTitle()));
        };
        prompts.expectOpenFile(a.path());
        main->mnuFileOpen_Click();
        openedWithCaption(a.path(), QStringLiteral(" Shared competition Master Database"));
        QAction* recentB = nullptr;
        // The entry is found by the end of its text, because the place of a file in the list
        // changes each time one is opened.
        for (int i = 0; i < 4; ++i)
            if (QAction* r = main->action(QStringLiteral("mnuFileRecentFiles%1").arg(i));
                r && r->isVisible() && r->text().endsWith(QFileInfo(b.path()).fileName()))
                recentB = r;
        QVERIFY(recentB);
        recentB->trigger();
        openedWithCaption(b.path(), QStringLiteral(" Shared competition Sub Database"));
        w = frmCompetitionSign::open();

        // Dissolving from the sub clears the master's link, the section and
        // its own row.
        w->pressKey("Edit");
        // Taking away the tick alone changes nothing in the files. The question and the clean-up
        // come with Update.
        w->chkCompetition[2]->setChecked(false);
        w->chkCompetition_Click(2);
        prompts.expectBox(QStringLiteral("Do you want to delete shared competition options on you computer?"), vbYes)
            .title(QStringLiteral("Shared comptetition"));
        QVERIFY(w->pressKey("Update"));
        QCOMPARE(sharedOf(b.path()), QStringLiteral("0|"));
        QCOMPARE(setting("Share/Master"), QStringLiteral("<missing>"));
        QVERIFY(!gbolSharedComp && !gbolMaster);
        QVERIFY(!main->action("mnuFileImpSub")->isVisible());
        Connect(0);
        // A was not open when B was dissolved, so its row must have been reached through the link
        // stored in B.
        QCOMPARE(sharedOf(a.path()), QStringLiteral("0|"));
        QVERIFY(prompts.done());
    }

    // The master is the file registered with its path: renamed in its
    // competition window it stays the master, asked nothing, its sub's
    // registration kept. A copy of it opened from another folder is told
    // apart by its path and asked about (No first): No keeps it a copy that
    // shares nothing, Yes makes it the master. A master file saved while
    // another master is registered, answered No, changes nothing.
    void aRenamedMasterStaysTheMasterAndACopyIsAsked()
    {
        startMain();
        CompetitionFixture a(false);
        // The row of a master is written directly: shared, with an empty master path. Together
        // with the settings below this gives a registered master without going through the window.
        a.addCompetition(QStringLiteral("Master Cup"), 9, {{QStringLiteral("Sub"), -1}, {QStringLiteral("MasterFile"), QString()}});
        CompetitionFixture s1(false);
        // Set after both fixtures exist, because a fixture points the settings at a folder of its
        // own. Master holds the name, MasterPath the file that decides who the master is, and Sub1
        // the path of the sub.
        QSettings().setValue(QStringLiteral("Share/Master"), QStringLiteral("Master Cup"));
        QSettings().setValue(QStringLiteral("Share/MasterPath"), a.path());
        QSettings().setValue(QStringLiteral("Share/Sub1"), s1.path());
        // Gives "CompName|Sub|MasterFile" from the file itself, so the name can be checked
        // together with the two columns for sharing.
        const auto rowOf = [](const QString& path) {
            Database db;
            db.open(path, Database::ReadOnly);
            return QStringLiteral("%1|%2|%3")
                .arg(db.scalar(QStringLiteral("SELECT CompName FROM Competition")).toString())
                .arg(db.scalar(QStringLiteral("SELECT Sub FROM Competition")).toInt())
                .arg(db.scalar(QStringLiteral("SELECT MasterFile FROM Competition")).toString());
        };
        ScriptedPrompts prompts;
        QVERIFY(main->OpenCompetition(a.path(), false, false, false, QStringLiteral("test")));
        QVERIFY(gbolMaster && gbolSharedComp);
        frmCompetitionSign* w = frmCompetitionSign::open();
        // The steps below use real mouse clicks and keyboard focus, which need a window that is
        // actually on screen.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        testsupport::clickKey(w, "Edit");
        QCOMPARE(QApplication::focusWidget(), w->txtCompetition[0]);
        // Typed into whichever box has the focus after Edit, which the line above shows to be the
        // name box. The text is added at the end: "Master Cup" becomes "Master Cup 2026".
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" 2026"));
        testsupport::clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!w->editing());
        QCOMPARE(rowOf(a.path()), QStringLiteral("Master Cup 2026|-1|"));
        // The registered name follows the new one, while the path and the sub stay as they were.
        // If the name decided, the renamed file would look like a new master and raise a question.
        QCOMPARE(setting("Share/Master"), QStringLiteral("Master Cup 2026"));
        QCOMPARE(setting("Share/MasterPath"), a.path());
        QCOMPARE(setting("Share/Sub1"), s1.path());
        QCOMPARE(setting("Share/Sub2"), QStringLiteral("<missing>"));
        QVERIFY(gbolMaster);
        QVERIFY(main->action("mnuFileExpShare")->isVisible());
        QVERIFY(!main->action("mnuFileImpSub")->isVisible());
        w->unloadForm();
        // Opened again: still the master, by its path.
        QVERIFY(main->OpenCompetition(a.path(), false, false, false, QStringLiteral("test")));
        QVERIFY(gbolMaster);

        // A copy of it in another folder while the master is still there:
        // told so, where the master is, and it shares nothing: no share
        // command, no "From Master" menu, no master's caption.
        QTemporaryDir elsewhere;
        // The copy has the same name and the same row as the master, so nothing but its path can
        // tell the two apart.
        const QString copy = elsewhere.filePath(QStringLiteral("copy.mdb"));
        Connect(0);
        QVERIFY(QFile::copy(a.path(), copy));
        prompts.expectBox(QStringLiteral("This file is a copy of the master of a shared competition: the master "
                                         "registered on this computer is still the file %1.\nThe sub competitions take "
                                         "their results from that file, so nothing is shared from this copy. To share "
                                         "results, open that file.")
                              .arg(a.path()),
                          vbOK)
            .title(QStringLiteral("Copy of the master"));
        QVERIFY(main->OpenCompetition(copy, false, false, false, QStringLiteral("test")));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // Checks all signs of a copy at once: no master flag, neither of the two menu commands for
        // sharing, and a caption of its own. It is used again below after the No and for the first
        // master.
        const auto sharesNothing = [&] {
            QVERIFY(!gbolMaster);
            QVERIFY(!main->action("mnuFileExpShare")->isVisible());
            QVERIFY(!main->action("mnuFileImpSub")->isVisible());
            QVERIFY2(main->windowTitle().endsWith(
                         QStringLiteral(" Shared competition: copy of the master, nothing is shared from it")),
                     qPrintable(main->windowTitle()));
        };
        sharesNothing();
        QCOMPARE(setting("Share/MasterPath"), a.path());

        // The master moved away: the copy may be the master moved here. Asked,
        // No first; No keeps it a copy, Yes makes it the master.
        const QString moved = elsewhere.filePath(QStringLiteral("moved.mdb"));
        // With the registered path empty, the program can no longer say where the master is. This
        // turns the plain notice from before into a question.
        QVERIFY(QFile::rename(a.path(), moved));
        // Kept in a variable because it must appear twice with the same wording, first answered No
        // and then Yes. It names the old path, the one still in the settings.
        const QString question =
            QStringLiteral("This file is a master of a shared competition, but the master registered on this computer "
                           "is the file %1, which is no longer there.\nIs this file the master now (moved here)?\n\n"
                           "Yes: this file becomes the master; results are shared from it.\nNo: it stays a copy; "
                           "nothing is shared from it.")
                .arg(a.path());
        prompts.expectBox(question, vbNo).title(QStringLiteral("Copy of the master")).defaultButton(2);
        QVERIFY(main->OpenCompetition(copy, false, false, false, QStringLiteral("test")));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        sharesNothing();
        // The No must leave the registration alone, or the question could not come again at the
        // next opening.
        QCOMPARE(setting("Share/MasterPath"), a.path());
        prompts.expectBox(question, vbYes);
        QVERIFY(main->OpenCompetition(copy, false, false, false, QStringLiteral("test")));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(gbolMaster);
        QVERIFY(main->action("mnuFileExpShare")->isVisible());
        QVERIFY(main->windowTitle().endsWith(QStringLiteral(" Shared competition Master Database")));
        // The Yes replaces the registered path by that of the copy, and the registered sub stays
        // with the new master.
        QCOMPARE(setting("Share/MasterPath"), copy);
        QCOMPARE(setting("Share/Sub1"), s1.path());
        // Opened through a path with "." and ".." in it, it is the master
        // itself, asked nothing.
        const QString roundabout = elsewhere.path() + QStringLiteral("/./../") + QFileInfo(elsewhere.path()).fileName()
                                   + QStringLiteral("/copy.mdb");
        // The path goes into the folder, up again and back in by name, like /x/./../x/copy.mdb. As
        // text it differs from the registered one, so the two must be compared after "." and ".."
        // are worked out.
        QVERIFY(main->OpenCompetition(roundabout, false, false, false, QStringLiteral("test")));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(gbolMaster);
        // So through a linked folder.
        QTemporaryDir links;
        const QString linked = links.filePath(QStringLiteral("linked"));
        // On Unix-like systems QFile::link() makes a symbolic link. Cleaning the text of the path
        // is not enough here; the link has to be followed to see that both names lead to one file.
        QVERIFY(QFile::link(elsewhere.path(), linked));
        QVERIFY(main->OpenCompetition(linked + QStringLiteral("/copy.mdb"), false, false, false, QStringLiteral("test")));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(gbolMaster);
        QVERIFY(main->action("mnuFileExpShare")->isVisible());

        // The first master, now that the copy is registered and there: a
        // copy in turn; saved and answered No, nothing changes.
        prompts.expectBox(QStringLiteral("the master registered on this computer is still the file %1.").arg(copy), vbOK)
            .containing();
        // The registered master is now the copy, and it exists. So this file gets the notice with
        // a single OK, not the question about a moved master.
        QVERIFY(main->OpenCompetition(moved, false, false, false, QStringLiteral("test")));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        sharesNothing();
        w = frmCompetitionSign::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        testsupport::clickKey(w, "Edit");
        // Both names in the question are equal, because the two files are copies of each other and
        // hold the same competition name.
        prompts.expectBox(QStringLiteral("Exist Master is Master Cup 2026 do you want to replace it  with Master Cup 2026"),
                          vbNo)
            .title(QStringLiteral("A new Master is detected"))
            .defaultButton(2);
        testsupport::clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // After the No the row, the registered path and the sub must be as before. In particular
        // the file must not enter itself as a sub of its own copy.
        QCOMPARE(rowOf(moved), QStringLiteral("Master Cup 2026|-1|"));
        QCOMPARE(setting("Share/MasterPath"), copy);
        QCOMPARE(setting("Share/Sub1"), s1.path());
        QCOMPARE(setting("Share/Sub2"), QStringLiteral("<missing>"));
        QVERIFY(gbolSharedComp && !gbolMaster);
        w->unloadForm();
        Connect(0);
        // Puts the file back at the path the fixture gave it.
        QVERIFY(QFile::rename(moved, a.path()));
    }

    // A new sub on a computer where no master is registered: choosing
    // another file as its master, it is asked (No first) before it takes the
    // master's role; No makes it a sub of the file chosen.
    void aNewSubIsAskedBeforeItBecomesTheMaster()
    {
        startMain();
        CompetitionFixture m(false);
        m.addCompetition(QStringLiteral("Master Cup"));
        CompetitionFixture b(false);
        b.addCompetition(QStringLiteral("Sub Cup"));
        ScriptedPrompts prompts;
        // The sub is the file that is open. The other file is merely chosen as its master and is
        // never opened by the program's main window.
        QVERIFY(main->OpenCompetition(b.path(), false, false, false, QStringLiteral("test")));
        frmCompetitionSign* w = frmCompetitionSign::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        testsupport::clickKey(w, "Edit");
        prompts.expectOpenFile(m.path()).title(QStringLiteral("Select Master Database"));
        // A real click near the left edge, at half height, where the tick box is. The middle of
        // the widget could lie to the right of the caption, where a click has no effect.
        QTest::mouseClick(w->chkCompetition[2], Qt::LeftButton, {}, QPoint(8, w->chkCompetition[2]->height() / 2));
        QVERIFY(w->chkCompetition[2]->isChecked());
        prompts.expectBox(QStringLiteral("No master of a shared competition is registered on this computer. Is Sub Cup "
                                         "the master?\n\nYes: this file becomes the master; results are shared from "
                                         "it.\nNo: it becomes a sub competition of the file %1.")
                              .arg(m.path()),
                          vbNo)
            .title(QStringLiteral("A new Master is detected"))
            .defaultButton(2);
        testsupport::clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(gbolSharedComp && !gbolMaster);
        // After the No no master is registered, yet the sub already has its key and its link to
        // the chosen file. The menu offers the command of a sub and hides that of a master.
        QCOMPARE(setting("Share/Master"), QStringLiteral("<missing>"));
        QCOMPARE(setting("Share/Sub1"), b.path());
        QCOMPARE(gstrMasterFile, m.path());
        QVERIFY(main->action("mnuFileImpSub")->isVisible());
        QVERIFY(!main->action("mnuFileExpShare")->isVisible());
        w->unloadForm();
    }

    void dissolvingWritesOnlyToCompetitionFiles()
    {
        startMain();
        ScriptedPrompts prompts;
        const QString missing = file(QStringLiteral("gone.mdb"));
        prompts.expectBox(QString(), vbOK).containing().title(QStringLiteral("modSubComp/Connect_SubDB"));
        // A path without a file must give an error, not a new database. SQLite can create a file
        // when it opens one, so the next line checks that none has appeared.
        QVERIFY(!Connect_SubDB(missing));
        QVERIFY(!QFileInfo::exists(missing));
        const QString text = file(QStringLiteral("text.mdb"));
        {
            // The block closes the file, so its text is on disk before the connection is tried.
            QFile f(text);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a database");
        }
        prompts.expectBox(QString(), vbOK).containing().title(QStringLiteral("modSubComp/Connect_SubDB"));
        QVERIFY(!Connect_SubDB(text));
        QFile f(text);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The content is compared byte for byte: a refused file must not even be touched.
        QCOMPARE(f.readAll(), QByteArray("not a database"));
        QVERIFY(prompts.done());
    }

    void recalculationQuestionAfterOpeningAMaster()
    {
        startMain();
        CompetitionFixture m(false);
        // The row says that this is a master, but nothing about it is registered in the settings
        // of this computer. This is what makes the program ask when it is opened.
        m.addCompetition(QStringLiteral("Far Master"), 9, {{QStringLiteral("Sub"), true}, {QStringLiteral("MasterFile"), QString()}});
        CompetitionFixture s1(false);
        ScriptedPrompts prompts;
        prompts.expectBox(QStringLiteral("Do you want to recal shared competition Far Master\nIf you answer Yes, you "
                                         "shall in next step select the sub file/files"),
                          vbYes)
            .title(QStringLiteral("Recal shared competition"));
        // Three files are one more than allowed, so the choice is refused and the dialog comes
        // again. The second choice, a single file, is accepted and becomes Sub1. The two other
        // paths are just names; no file is made for them.
        prompts.expectOpenFiles({s1.path(), file("b.mdb"), file("c.mdb")});
        prompts.expectBox(QStringLiteral("You can only have 2 sub competitions in a shared competition"), vbOK);
        prompts.expectOpenFiles({s1.path()});
        QVERIFY(main->OpenCompetition(m.path(), false, false, false, QStringLiteral("test")));
        QVERIFY(prompts.done());
        QCOMPARE(setting("Share/Sub1"), s1.path());
        QCOMPARE(setting("Share/Master"), QStringLiteral("Far Master"));
        // Registered, it is the master at once: its share command shows.
        QVERIFY(gbolMaster);
        QVERIFY(main->action("mnuFileExpShare")->isVisible());
        QVERIFY(main->windowTitle().endsWith(QStringLiteral(" Shared competition Master Database")));
    }

    void logPanelDoubleClickAndEmptyLogRemovedAtExit()
    {
        // Stored before the main window is built, so that the window finds the log allowed.
        // Allowed is not the same as switched on: gbolLogOn is still false after the start.
        QSettings().setValue(QStringLiteral("Properties/EnableLog"), QStringLiteral("True"));
        startMain();
        QVERIFY(main->logAllowed());
        QVERIFY(!gbolLogOn);
        // A double click on the panel switches the log on, and the key LogOn is stored, so the
        // choice is kept for later.
        QTest::mouseDClick(main->sbMainPanel(3), Qt::LeftButton);
        QVERIFY(gbolLogOn);
        QCOMPARE(setting("Properties/LogOn"), QStringLiteral("True"));
        QVERIFY(main->sbMainPanel(3)->text().startsWith(QStringLiteral("LOG")));
        OpenDayLog();
        // The path is copied while the log is open, because the file is looked for after the
        // window has closed.
        const QString log = gstrLogPath;
        QVERIFY(QFileInfo::exists(log));
        main->close();
        QVERIFY(!gobjLog);
        // Nothing was written to the log, and an empty log file is removed when the program ends.
        QVERIFY(!QFileInfo::exists(log));
    }

    void pentathlonMenusFollowTheCompetition()
    {
        startMain();
        CompetitionFixture fx(false);
        fx.addCompetition(QStringLiteral("Pent Cup"), 9, {{QStringLiteral("Pent"), true}});
        QVERIFY(main->OpenCompetition(fx.path(), false, false, false, QStringLiteral("test")));
        // These entries are hidden, not just disabled, for a competition without pentathlon. They
        // come with the Pent column of the open file and must go again when it is closed.
        QVERIFY(main->action("mnuDataPent")->isVisible());
        QVERIFY(main->action("mnuFileImpPent")->isVisible());
        main->mnuFileClose_Click();
        QVERIFY(!main->action("mnuDataPent")->isVisible());
    }

    void theEstimatedLandingWindowIsADevelopersDataEntryItem()
    {
        startMain();
        // Handed to the scope before the loop changes it, because the flag is a global that other
        // tests see as well.
        scope->keep(gbolDevMode);
        QStringList items;
        for (const QAction* a : main->action("mnuData")->menu()->actions())
            items << a->objectName();
        // The item must stand directly after the ordinary navigation tests, so the positions are
        // compared and not just the names.
        QCOMPARE(items.indexOf("mnuDataNavTestNew"), items.indexOf("mnuDataNavTest") + 1);
        QCOMPARE(main->action("mnuDataNavTestNew")->text(), QStringLiteral("Navigation Tests (Est. landing)"));
        CompetitionFixture fx(false);
        fx.addCompetition();
        for (bool dev : {false, true}) {
            // Set before the competition is opened, since the menus are brought up to date on
            // opening. The ordinary item next to it stays enabled in both rounds and goes off with
            // the file.
            gbolDevMode = dev;
            QVERIFY(main->OpenCompetition(fx.path(), false, false, false, QStringLiteral("test")));
            QCOMPARE(main->action("mnuDataNavTestNew")->isVisible(), dev);
            // (A hidden item is disabled as well.)
            QCOMPARE(main->action("mnuDataNavTestNew")->isEnabled(), dev);
            QVERIFY(main->action("mnuDataNavTest")->isEnabled());
            main->mnuFileClose_Click();
            QVERIFY(!main->action("mnuDataNavTestNew")->isEnabled());
            QVERIFY(!main->action("mnuDataNavTest")->isEnabled());
        }
    }

    void viewerSettingsMenuActsWhileConnected()
    {
        startMain();
        CompetitionFixture fx(false);
        fx.addCompetition();
        QVERIFY(main->OpenCompetition(fx.path(), false, false, false, QStringLiteral("test")));
        // The flight viewer shows the menu and the map.
        main->action("mnuSettings")->setVisible(true);
        main->viewerHooks().routeVisible = [] { return true; };
        // The starting values differ from those the triggers must set, so each change can be seen:
        // labels from true to false, half width from 0.5 to 1.0, format from 0 to 2.
        gbolShowLabels = true;
        gdblGateHalfWidth = 0.5;
        gintLatLonFormat = 0;
        for (const char* name : {"mnuSettingsShowLabelsYes", "mnuSettingsShowLabelsNo", "mnuSettingsGateW10",
                                 "mnuSettingsGateW20", "mnuSettingsLatLonD", "mnuSettingsLatLonDM",
                                 "mnuSettingsLatLonDMS"})
            QVERIFY2(main->action(QString::fromLatin1(name))->isEnabled(), name);
        main->action("mnuSettingsShowLabelsNo")->trigger();
        QVERIFY(!gbolShowLabels);
        QVERIFY(main->action("mnuSettingsShowLabelsNo")->isChecked());
        main->action("mnuSettingsGateW20")->trigger();
        // The global holds half the width, so the entry for the wider gate gives 1.0, twice the
        // starting value.
        QCOMPARE(gdblGateHalfWidth, 1.0);
        main->action("mnuSettingsLatLonDMS")->trigger();
        QCOMPARE(gintLatLonFormat, int16_t(2));
        // The hook and the three globals outlast the checks above, so they are put back to plain
        // values by hand.
        main->viewerHooks() = {};
        gbolShowLabels = false;
        gdblGateHalfWidth = 0.5;
        gintLatLonFormat = 0;
    }

    void aboutBoxShowsTheVersions()
    {
        gstrAppVersion = QStringLiteral("1.2.3");
        // The box is built without a main window and is never shown; its labels are filled by the
        // constructor alone. They are found by object name, so those names must stay.
        frmAbout box;
        QCOMPARE(box.findChild<QLabel*>("lblVersion")->text(), QStringLiteral("Version 1.2.3"));
        QVERIFY(box.findChild<QLabel*>("lblDllVersion")->text().startsWith(QStringLiteral("Tolvex version ")));
        const QString info = frmAbout::systemInfo();
        QVERIFY(info.contains(QStringLiteral("Qt version: ")));
        QVERIFY(info.contains(QStringLiteral("Database engine: SQLite 3.")));
        ScriptedPrompts prompts;
        // Registered before the button's handler runs, as the box is raised inside the call.
        prompts.expectBox(QStringLiteral("Operating system: "), vbOK).containing().title(QStringLiteral("System Info"));
        box.cmdSysInfo_Click();
        QVERIFY(prompts.done());
    }
};

// Supplies main(), which creates the application object and runs the slots of the class. Since the
// class with Q_OBJECT is declared in a .cpp file, the moc output has to be included below it.
QTEST_MAIN(TestShellWindows)
#include "test_shell_windows.moc"
