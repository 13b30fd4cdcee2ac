// The main window as the program starts it, driven by mouse clicks on its
// status bar: the "LOG" panel says whether errors are really written.
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"

#include "common/Paths.h"
#include "database/AppInfo.h"
#include "database/CallTrace.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "shell/MainOrvane.h"
#include "shell/Startup.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace orvane;
using orvane::testsupport::IsolatedSettings;

class TestMainOrvane : public QObject {
    Q_OBJECT
    std::unique_ptr<IsolatedSettings> settings;
    std::unique_ptr<MainOrvane> main;
    QString userFolder;

    // The day's log path blocked by a folder of that name, so it cannot be
    // opened as a file.
    QString blockedLog() const { return userFolder + dayLogFileName(); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        settings = std::make_unique<IsolatedSettings>();
        userFolder = GetMakeFolder(DocumentsFolder, appTitle());
        QVERIFY(!userFolder.isEmpty());
        gbolLogOn = false;
        gobjLog.reset();
    }

    void cleanup()
    {
        if (main)
            main->close();
        main.reset();
        Connect(0);
        gobjLog.reset();
        QDir(blockedLog()).removeRecursively();
        QFile::remove(blockedLog());
        settings.reset();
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
};

QTEST_MAIN(TestMainOrvane)
#include "test_MainOrvane.moc"
