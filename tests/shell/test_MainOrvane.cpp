// The main window as the program starts it, driven by mouse clicks on its
// status bar and keys in its menus: the "LOG" panel says whether errors are
// really written, and nothing is cut off at the size it opens at.
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "common/Paths.h"
#include "database/AppInfo.h"
#include "database/CallTrace.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "shell/MainOrvane.h"
#include "shell/Startup.h"
#include "shell/frmAbout.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

class TestMainOrvane : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<MainOrvane> main;
    QString userFolder;

    // The day's log path blocked by a folder of that name, so it cannot be
    // opened as a file.
    QString blockedLog() const { return userFolder + dayLogFileName(); }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(WindowTestScope::NoArea);
        userFolder = GetMakeFolder(DocumentsFolder, appTitle());
        QVERIFY(!userFolder.isEmpty());
        gbolLogOn = false;
    }

    void cleanup()
    {
        if (main)
            main->close();
        main.reset();
        QDir(blockedLog()).removeRecursively();
        QFile::remove(blockedLog());
        scope.reset();
    }

    void logPanelAtStart_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("logging");
        QTest::newRow("log opens") << false << true;
        QTest::newRow("log cannot be opened") << true << false;
    }

    void logPanelAtStart()
    {
        QFETCH(bool, blocked);
        QFETCH(bool, logging);
        QSettings().setValue(QStringLiteral("Properties/LogOn"), QStringLiteral("True"));
        QSettings().setValue(QStringLiteral("Properties/EnableLog"), QStringLiteral("True"));
        ScriptedPrompts prompts;
        if (blocked) {
            QVERIFY(QDir().mkpath(blockedLog()));
            prompts.expectBox(QStringLiteral("Path/File access error"), vbOK).containing()
                .title(QStringLiteral("modRegistry/OpenDayLog"));
        }
        main.reset(Main());
        QVERIFY(main);
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QCOMPARE(gbolLogOn, logging);
        QCOMPARE(bool(gobjLog), logging);
        QCOMPARE(main->sbMainPanel(3)->text(), logging ? QStringLiteral("LOG On") : QStringLiteral("LOG Off"));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void doubleClickAfterALogThatFailedSwitchesItOn()
    {
        QSettings().setValue(QStringLiteral("Properties/LogOn"), QStringLiteral("True"));
        QSettings().setValue(QStringLiteral("Properties/EnableLog"), QStringLiteral("True"));
        QVERIFY(QDir().mkpath(blockedLog()));
        ScriptedPrompts prompts;
        prompts.expectBox(QStringLiteral("Path/File access error"), vbOK).containing()
            .title(QStringLiteral("modRegistry/OpenDayLog"));
        main.reset(Main());
        QVERIFY(main);
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QLabel* panel = main->sbMainPanel(3);
        QCOMPARE(panel->text(), QStringLiteral("LOG Off"));
        // As with logging off: the click switches it on and stores that.
        QTest::mouseDClick(panel, Qt::LeftButton);
        QVERIFY(gbolLogOn);
        QCOMPARE(panel->text(), QStringLiteral("LOG On"));
        QCOMPARE(QSettings().value(QStringLiteral("Properties/LogOn")).toString(), QStringLiteral("True"));
        QTest::mouseDClick(panel, Qt::LeftButton);
        QVERIFY(!gbolLogOn);
        QCOMPARE(panel->text(), QStringLiteral("LOG Off"));
        QCOMPARE(QSettings().value(QStringLiteral("Properties/LogOn")).toString(), QStringLiteral("False"));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    // The main window and its about box show every caption whole at the
    // size they open at, without and with a competition open.
    void everyCaptionWholeAtTheOpeningSize()
    {
        ScriptedPrompts prompts;
        main.reset(Main());
        QVERIFY(main);
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QStringList clipped = clippedCaptions(main.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));

        CompetitionFixture fx(false);
        fx.addCompetition(QStringLiteral("Nationals with a rather long competition name"));
        QVERIFY(main->OpenCompetition(fx.path(), false, false, false, QStringLiteral("test")));
        clipped = clippedCaptions(main.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));

        // Help > About through the menu's keys.
        QTest::keyClick(main.get(), Qt::Key_H, Qt::AltModifier);
        QMenu* help = main->menuBar()->findChild<QMenu*>(QStringLiteral("mnuHelp"));
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        QTest::keyClick(help, Qt::Key_A);
        frmAbout* about = nullptr;
        QTRY_VERIFY((about = main->findChild<frmAbout*>()) != nullptr && about->isVisible());
        clipped = clippedCaptions(about);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        about->close();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }
};

QTEST_MAIN(TestMainOrvane)
#include "test_MainOrvane.moc"
