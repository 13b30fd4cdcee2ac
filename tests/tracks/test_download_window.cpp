// The logger download window against a simulated Garmin unit on a
// pseudo-terminal: the download down to the Track rows, the leap seconds the
// unit asks for, Break with its question, the time-out, removal and help, and
// the downloads that end early: a pulled cable, a unit that falls silent, a
// Break on a flight stored before.
#include "common/DateText.h"
#include "FakeNavTest.h"
#include "AflosSim.h"
#include "AirSim.h"
#include "GarminSim.h"
#include "GtSim.h"
#include "SimSupport.h"

#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "database/Globals.h"
#include "navtests/frmNavTest_Dll.h"
#include "tolvex/Seams.h"
#include "tolvex/transports/Ftdi.h"
#include "tracks/TrackRows.h"
#include "tracks/frmGPSHelp.h"
#include "tracks/frmGPS_DLL.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSettings>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <memory>

using namespace orvane;

namespace {

// Looks at the window while a box is open, then lets the script answer it.
class WatchedPrompts final : public PromptSink {
public:
    explicit WatchedPrompts(std::function<void()> watch) : m_watch(std::move(watch)), m_next(setPromptSink(this)) {}
    ~WatchedPrompts() override { setPromptSink(m_next); }
    PromptAnswer answer(const PromptRequest& request, QPrinter* printer) override
    {
        m_watch();
        return m_next->answer(request, printer);
    }

private:
    std::function<void()> m_watch;
    PromptSink* m_next;
};

} // namespace

class TestDownloadWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<testsupport::CompetitionFixture> fx;
    std::unique_ptr<FakeNavTest> nav;
    std::unique_ptr<Pty> pty;
    std::shared_ptr<FakePorts> ports;
    QMdiArea* area = nullptr;
    frmGPS_DLL* w = nullptr;

    int rows(int comp = 1) const
    {
        return gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Track WHERE NavTestNr = 1 AND CompNr = ?"), {comp})
            .toInt();
    }
    static GarminPoint at(const char* utc, double lat = 59.20575, double lon = 18.0946333)
    {
        const QDateTime t = QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate).toUTC();
        return {GarminSim::semicircles(lat), GarminSim::semicircles(lon), GarminSim::garminTime(t), 152.4f};
    }
    // n points a second apart from utc on, inside Anna Berg's window when
    // they start at 08:10 UTC (10:10 local).
    static QList<GarminPoint> flight(int n, QTime utc = QTime(8, 10))
    {
        QList<GarminPoint> points;
        for (int i = 0; i < n; ++i)
            points << at(qPrintable(QDateTime(QDate(2023, 6, 10), utc, Qt::UTC).addSecs(i).toString(Qt::ISODate)));
        return points;
    }
    static qint64 local(int h, int m, int s) { return trackSeconds(QDate(2023, 6, 10), h * 3600 + m * 60 + s); }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Break clicked: the question counts the rows this download inserted
    // (none: no question), answered with `answer`; the download ends.
    void breakDownload(ScriptedPrompts& prompts, int inserted, MsgResult answer = vbNo)
    {
        if (inserted > 0)
            prompts.expectBox(QStringLiteral("%1Records is saved in Database, do you vant to delete them?").arg(inserted), answer)
                .title(QStringLiteral("Aborted download"))
                .style(vbYesNo | vbCritical | vbDefaultButton2);
        click(w->cmdGPS[3]);
        QVERIFY(waitFor([&] { return w->controlState() == 3; }, 10000));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }
    // A whole download of n records, each a new row: the status line and
    // both bars end on n.
    void endedWhole(int n)
    {
        QCOMPARE(rows(), n);
        QCOMPARE(w->lblGPS[9]->text(), QStringLiteral("%1 records added to DB\r\n%1 records downloaded.").arg(n));
        for (QProgressBar* bar : w->pgrGPS) {
            QCOMPARE(bar->value(), n);
            QCOMPARE(bar->maximum(), n);
        }
    }
    void openWindow()
    {
        w = frmGPS_DLL::open();
        QVERIFY(QTest::qWaitForWindowExposed(area));
    }

    // The GT-730 as the window finds it: by its maker, whatever port is chosen.
    void chooseGt730()
    {
        ports->entries << tolvex::PortInfo{QStringLiteral("GPS/GNSS Receiver (ttyACM0)"),
                                           QStringLiteral("STMicroelectronics"), false, 4, pty->slavePath()};
        ports->entries[0].path = QStringLiteral("/dev/null");
        chooseFamily(QStringLiteral("GT-730"));
    }
    // The GT-730's log of 600 fixes in sectors of 200.
    static void writeGt730Log(GtSim& sim)
    {
        QList<GtFix> fixes;
        for (int i = 0; i < 600; ++i)
            fixes.append({QDateTime(QDate(2023, 6, 10), QTime(8, 10), Qt::UTC).addSecs(i), 59.2 + i * 1e-5, 18.09, 150, 100});
        sim.writeLog(fixes, 200, 18);
    }

    // The family chosen in its box as a user chooses it.
    void chooseFamily(const QString& name)
    {
        testsupport::chooseEntry(w->cboGPS[2], name);
        // The offscreen platform leaves the closed list the active window.
        area->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(area->window()));
        QCOMPARE(w->caption(), QStringLiteral("Download track data from %1 Logger").arg(name));
    }
    // No USB Air Observer: the serial port is used.
    static void serialOnly(FakeFtdi::Shared& usb)
    {
        usb.descriptions = {QStringLiteral("FT232R USB UART")};
        tolvex::setFtdiFactory([&usb] { return std::make_unique<FakeFtdi>(usb); });
    }
    // n Air Observer records a second apart inside Anna Berg's window.
    static QList<AirFix> airFlight(int n)
    {
        QList<AirFix> fixes;
        for (int i = 0; i < n; ++i)
            fixes.append({QDateTime(QDate(2023, 6, 10), QTime(8, 5), Qt::UTC).addSecs(i), 59.2, 18.1, 50, 1000});
        return fixes;
    }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(1000, 900));
        area = scope->area();
        env = std::make_unique<TestEnv>();
        fx = std::make_unique<testsupport::CompetitionFixture>();
        fx->addCompetitor(1, "Anna", "Berg");
        fx->addCompetitor(2, "Bo", "Ek");
        fx->addRoute(1, QStringLiteral("North"));
        fx->addNavTest(1, 1, QDate(2023, 6, 10), QTime(10, 0), {{QStringLiteral("LeapSec"), 18}});
        fx->addStartListEntry(1, 1, 1, QTime(10, 5), QTime(10, 20));
        fx->addStartListEntry(1, 2, 2, QTime(12, 5), QTime(12, 20));
        fx->reconnect();
        gintNavTestNr = 1;
        gintGpsType = 1;
        gintTimeToLG = 0;
        gstrDateFormat = QStringLiteral("yyyy-mm-dd");
        nav = std::make_unique<FakeNavTest>();
        nav->rowSel = 1;
        nav->date = QDate(2023, 6, 10);
        pty = std::make_unique<Pty>();
        QVERIFY(pty->ok());
        ports = std::make_shared<FakePorts>();
        ports->entries = {{QStringLiteral("Garmin USB-Serial (ttyUSB0)"), QString(), false, 3, pty->slavePath()}};
        tolvex::setPortEnumerator(ports);
    }
    void cleanup()
    {
        scope.reset();
        pty.reset();
        nav.reset();
        fx.reset();
        env.reset();
    }

    void downloadsAGarminTrackIntoTheCompetitorsRows()
    {
        ScriptedPrompts prompts;
        openWindow();
        QCOMPARE(int(gbytFormOpen[14]), 1);
        QCOMPARE(w->caption(), QStringLiteral("Download track data from Garmin Logger"));
        QCOMPARE(w->cboGPS[0]->currentText(), QStringLiteral("1  Anna Berg"));
        QCOMPARE(w->cboGPS[2]->currentText(), QStringLiteral("Garmin"));
        QCOMPARE(w->cboGPS[1]->currentText(), QStringLiteral("Garmin USB-Serial (ttyUSB0)"));
        QCOMPARE(w->lblGPS[0]->text(), QStringLiteral("Route:  North,  ") + shownDate(QDate(2023, 6, 10)));
        QCOMPARE(w->lblGPS[5]->text(), QStringLiteral("Add 18 leap seconds."));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(w->txtGPS[0]->text(), QStringLiteral("5"));
        QCOMPARE(w->txtGPS[1]->text(), QStringLiteral("30"));
        QVERIFY(w->optGPS[1]->isChecked());
        QVERIFY(w->optGPS[2]->isChecked());

        GarminSim sim(*pty);
        sim.points = {at("2023-06-10T06:00:00Z"), at("2023-06-10T08:10:00Z"), at("2023-06-10T08:10:05Z", -33.75199, -70.2125),
                      at("2023-06-10T09:10:00Z")};
        click(w->cmdGPS[2]);
        QCOMPARE(w->controlState(), 2);
        QVERIFY(!w->cmdGPS[2]->isEnabled());
        QVERIFY(w->cmdGPS[3]->isEnabled());
        QVERIFY(waitFor([&] { return w->controlState() == 3; }, 10000));
        QCOMPARE(rows(), 2);
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT MIN(\"Time\") FROM Track")).toLongLong(), local(10, 10, 0));
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT MAX(\"Time\") FROM Track")).toLongLong(), local(10, 10, 5));
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT MIN(Latitude) FROM Track")).toDouble() < -33.7, true);
        QCOMPARE(w->lblGPS[9]->text(), QStringLiteral("2 records added to DB\r\n4 records downloaded."));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(w->lblGPS[11]->text(), QStringLiteral("GPSMAP 60CSx Software Version 3.60"));
        QCOMPARE(w->lblGPS[2]->text(), QStringLiteral("The database contains 2 track records for\nAnna Berg."));
        QVERIFY(w->cmdGPS[0]->isEnabled());
        QVERIFY(w->cmdGPS[2]->isEnabled());

        // Remove from DB: no question.
        click(w->cmdGPS[0]);
        QCOMPARE(rows(), 0);
        QCOMPARE(w->lblGPS[2]->text(), QStringLiteral("No track records in the database for\nAnna Berg."));
        QCOMPARE(w->controlState(), 1);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        click(w->cmdGPS[1]);
        frmGPSHelp* help = frmGPSHelp::loaded();
        QVERIFY(help);
        QCOMPARE(help->caption(), QStringLiteral("Help for Garmin GPS"));
        QVERIFY(help->lblGPSHelp->text().startsWith(
            QStringLiteral("Downloading from the following Logger types\r\nhas been sucessfully tested.\r\n")));

        click(w->tbrGPS->widgetForAction(w->tbrGPS->findChild<QAction*>(QStringLiteral("Close"))));
        QVERIFY(!frmGPS_DLL::loaded());
        QCOMPARE(int(gbytFormOpen[14]), 0);
    }

    void theUnitsLeapSecondsAreTakenOffOnce()
    {
        QSettings(QStringLiteral("Tolvex"), QStringLiteral("Tolvex")).setValue(QStringLiteral("Default/LeapPid"), QStringLiteral(",1095,"));
        ScriptedPrompts prompts;
        openWindow();
        GarminSim sim(*pty);
        sim.points = {at("2023-06-10T08:10:18Z")};
        click(w->cmdGPS[2]);
        QVERIFY(waitFor([&] { return w->controlState() == 3; }, 10000));
        QVERIFY(w->optGPS[3]->isChecked());
        QCOMPARE(rows(), 1);
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT \"Time\" FROM Track")).toLongLong(), local(10, 10, 0));

        // Choosing a family again turns the leap correction off.
        w->cboGPS[2]->setFocus();
        QTest::keyClick(w->cboGPS[2], Qt::Key_Down);
        QTest::keyClick(w->cboGPS[2], Qt::Key_Up);
        QCOMPARE(w->cboGPS[2]->currentText(), QStringLiteral("Garmin"));
        QVERIFY(w->optGPS[2]->isChecked());
        // The logger line and the status line no longer tell of the unit
        // of the download before.
        QCOMPARE(w->lblGPS[11]->text(), QString());
        QCOMPARE(w->lblGPS[9]->text(), QString());
        QCOMPARE(w->pgrGPS[0]->value(), 0);
    }

    // A long download whose first record is inside the window: the rows
    // bar holds every record from that one on, and the status line and the
    // bar end on every row stored.
    void aLongDownloadCountsEveryStoredRow()
    {
        ScriptedPrompts prompts;
        openWindow();
        GarminSim sim(*pty);
        const int points = 300; // 10:10:00 to 10:14:59 local, inside Anna Berg's window
        sim.points = flight(points);
        // As units do: the record count includes the track header.
        sim.countTrackHeader = true;
        click(w->cmdGPS[2]);
        QVERIFY(waitFor([&] { return w->controlState() == 3; }, 30000));
        QCOMPARE(rows(), points);
        QCOMPARE(w->lblGPS[9]->text(), QStringLiteral("300 records added to DB\r\n300 records downloaded."));
        QCOMPARE(w->pgrGPS[1]->value(), points);
        QCOMPARE(w->pgrGPS[1]->maximum(), points);
        // Both bars end full.
        QCOMPARE(w->pgrGPS[0]->value(), points);
        QCOMPARE(w->pgrGPS[0]->maximum(), points);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void breakAsksAndYesRemovesOnlyThisDownload()
    {
        fx->addTrackPoint(1, 1, QDateTime(QDate(2023, 6, 10), QTime(10, 0, 0), Qt::UTC), 59, 18);
        ScriptedPrompts prompts;
        openWindow();
        GarminSim sim(*pty);
        sim.points = {at("2023-06-10T08:10:00Z"), at("2023-06-10T08:10:01Z"), at("2023-06-10T08:10:02Z")};
        sim.silentAfterPoints = 2;
        click(w->cmdGPS[2]);
        QVERIFY(waitFor([&] { return rows() == 3; }, 10000));
        // The red line counts the rows as they come, and while the question is open.
        const QString three = QStringLiteral("The database contains 3 track records for\nAnna Berg.");
        QVERIFY(waitFor([&] { return w->lblGPS[2]->text() == three; }, 2000));
        QStringList redLine;
        WatchedPrompts watch([&] { redLine << w->lblGPS[2]->text(); });
        breakDownload(prompts, 2, vbYes);
        QCOMPARE(redLine, QStringList{three});
        QCOMPARE(rows(), 1);
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT \"Time\" FROM Track")).toLongLong(), local(10, 0, 0));
        QCOMPARE(w->lblGPS[2]->text(), QStringLiteral("The database contains 1 track records for\nAnna Berg."));
    }

    // The cable pulled after 4 of the 11 records the unit announced: the
    // window says how many came, that the connection was lost and that the
    // rows stay. Pulled before the unit's first answer: the same box, and no
    // time-out report after it. A download again, cable back in, adds the
    // rest.
    void aPulledCableSaysTheDownloadIsNotWhole()
    {
        ScriptedPrompts prompts;
        openWindow();
        std::unique_ptr<Pty> line;
        // The cable in again (a new port): the family chosen again lists it.
        auto plugIn = [&] {
            line = std::make_unique<Pty>();
            ports->entries[0].path = line->slavePath();
            w->cboGPS[2]->setFocus();
            QTest::keyClick(w->cboGPS[2], Qt::Key_Down);
            QTest::keyClick(w->cboGPS[2], Qt::Key_Up);
        };
        auto download = [&](Pty& port, int hangUpAfter) {
            GarminSim sim(port);
            sim.countTrackHeader = true;
            sim.points = flight(10);
            sim.hangUpAfterPoints = hangUpAfter;
            click(w->cmdGPS[2]);
            QVERIFY(waitFor([&] { return w->controlState() == 3; }, 10000));
        };
        prompts
            .expectBox(QStringLiteral("The connection to the logger was lost: 4 records came.\r\n"
                                      "The 4 rows this download stored are kept in the database; download again "
                                      "for the rest."))
            .title(QStringLiteral("Connection lost"))
            .style(vbExclamation);
        download(*pty, 4);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rows(), 4);
        // The unit's count holds its track header: no total is named.
        QCOMPARE(w->lblGPS[9]->text(), QStringLiteral("4 records added to DB\r\nConnection lost after 4 records."));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QVERIFY(w->cmdGPS[2]->isEnabled());
        QVERIFY(!w->cmdGPS[3]->isEnabled());
        QCOMPARE(w->lblGPS[2]->text(), QStringLiteral("The database contains 4 track records for\nAnna Berg."));

        plugIn();
        prompts
            .expectBox(QStringLiteral("The connection to the logger was lost: no record came.\r\n"
                                      "This download stored no row."))
            .title(QStringLiteral("Connection lost"));
        download(*line, 0);
        spin(1000); // longer than the library's wait for the first answer
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->controlState(), 3);
        QCOMPARE(w->lblGPS[9]->text(), QStringLiteral("0 records added to DB\r\nConnection lost before the first record."));

        plugIn();
        download(*line, -1);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rows(), 10);
        // The 4 rows of the first round are not counted again.
        QCOMPARE(w->lblGPS[9]->text(), QStringLiteral("6 records added to DB, 4 stored before\r\n10 records downloaded."));
    }

    // A unit that stops answering after 3 of its 11 records: the box says so
    // (with the question when rows were stored), Break is off while it is
    // open, and the status line tells it too.
    void aLoggerThatStopsAnsweringSaysSo()
    {
        tolvex::setInactivityLimitMs(300);
        struct Case {
            const char* name;
            QTime startUtc;
            const char* box;
            int style;
        };
        const Case cases[] = {
            {"rows stored", QTime(8, 10),
             "The logger stopped answering: 3 records came.\r\n"
             "3Records is saved in Database, do you vant to delete them?",
             vbYesNo | vbCritical | vbDefaultButton2},
            {"no row stored", QTime(6, 0),
             "The logger stopped answering: 3 records came.\r\nThis download stored no row.", vbExclamation},
        };
        openWindow();
        for (const Case& c : cases) {
            ScriptedPrompts prompts;
            QList<bool> breakEnabled;
            WatchedPrompts watch([&] { breakEnabled << w->cmdGPS[3]->isEnabled(); });
            GarminSim sim(*pty);
            sim.countTrackHeader = true;
            sim.points = flight(10, c.startUtc);
            sim.silentAfterPoints = 3;
            prompts.expectBox(QString::fromLatin1(c.box), vbNo).title(QStringLiteral("Aborted download")).style(c.style);
            click(w->cmdGPS[2]);
            QVERIFY2(waitFor([&] { return w->controlState() == 3; }, 10000), c.name);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(breakEnabled, QList<bool>{false});
            // No keeps the rows of the first round.
            QCOMPARE(rows(), 3);
            QCOMPARE(w->lblGPS[9]->text(), QStringLiteral("Transfer aborted!\r\nThe logger stopped answering."));
            QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        }
    }

    // A download broken off, by Break or by a logger that falls silent:
    // the records bar keeps what came, Yes to the question removes this
    // download's rows and the status line says so, the rows bar back on
    // what stays stored. "Remove from DB" then leaves both bars in sight.
    void anAbortKeepsTheBarsAndSaysWhatYesRemoved()
    {
        tolvex::setInactivityLimitMs(300);
        openWindow();
        struct Case {
            const char* name;
            bool silent;
            const char* status;
        };
        const Case cases[] = {
            {"Break", false, "Transfer aborted!\r\nThe 3 rows of this download were removed from the database."},
            {"silent", true,
             "Transfer aborted! The logger stopped answering.\r\n"
             "The 3 rows of this download were removed from the database."},
        };
        for (const Case& c : cases) {
            ScriptedPrompts prompts;
            GarminSim sim(*pty);
            sim.points = flight(10);
            sim.silentAfterPoints = 3;
            if (c.silent) {
                prompts.expectBox(QStringLiteral("The logger stopped answering"), vbYes)
                    .containing()
                    .title(QStringLiteral("Aborted download"));
                click(w->cmdGPS[2]);
                QVERIFY2(waitFor([&] { return w->controlState() == 3; }, 10000), c.name);
                QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            } else {
                click(w->cmdGPS[2]);
                QVERIFY2(waitFor([&] { return rows() == 3; }, 10000), c.name);
                breakDownload(prompts, 3, vbYes);
            }
            QCOMPARE(rows(), 0);
            QCOMPARE(w->lblGPS[9]->text(), QString::fromLatin1(c.status));
            QVERIFY2(w->pgrGPS[0]->value() >= 3 && w->pgrGPS[0]->value() <= w->pgrGPS[0]->maximum(),
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(QLatin1String(c.name))
                                    .arg(w->pgrGPS[0]->value()).arg(w->pgrGPS[0]->maximum())));
            QCOMPARE(w->pgrGPS[1]->value(), 0);
            QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        }
        ScriptedPrompts prompts;
        GarminSim sim(*pty);
        sim.points = flight(5);
        click(w->cmdGPS[2]);
        QVERIFY(waitFor([&] { return w->controlState() == 3; }, 10000));
        QCOMPARE(rows(), 5);
        click(w->cmdGPS[0]);
        QCOMPARE(rows(), 0);
        QVERIFY(w->pgrGPS[0]->isVisible());
        QVERIFY(w->pgrGPS[1]->isVisible());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    // Break on a flight stored before, the navigation-test window open
    // behind: the question counts only the rows this download added (the
    // ones Yes removes), none added asks nothing, and the download window
    // stays in front.
    void anAbortOnAStoredFlightAsksOnlyForItsOwnRows()
    {
        ScriptedPrompts prompts;
        QPointer<frmNavTest_Dll> navWindow = frmNavTest_Dll::open();
        QVERIFY(navWindow);
        openWindow();
        QVERIFY(QTest::qWaitForWindowActive(area->window()));
        QCOMPARE(area->activeSubWindow(), w->subWindow());
        testsupport::chooseEntry(w->cboGPS[0], QStringLiteral("1  Anna Berg"));
        // The offscreen platform leaves the closed list the active window.
        area->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(area->window()));
        QCOMPARE(w->cboGPS[0]->currentText(), QStringLiteral("1  Anna Berg"));
        auto inFront = [&] {
            QCOMPARE(area->activeSubWindow(), w->subWindow());
            QVERIFY(w->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w);
        };
        {
            GarminSim sim(*pty);
            sim.points = flight(6);
            click(w->cmdGPS[2]);
            QVERIFY(waitFor([&] { return w->controlState() == 3; }, 10000));
        }
        QCOMPARE(rows(), 6);
        inFront();
        {
            // The same flight and four points more, broken after eight.
            GarminSim sim(*pty);
            sim.points = flight(10);
            sim.silentAfterPoints = 8;
            click(w->cmdGPS[2]);
            QVERIFY(waitFor([&] { return rows() == 8; }, 10000));
            breakDownload(prompts, 2, vbYes);
            QCOMPARE(rows(), 6);
            inFront();
        }
        {
            // The stored flight again, broken after four: nothing of it is new.
            GarminSim sim(*pty);
            sim.points = flight(6);
            sim.silentAfterPoints = 4;
            click(w->cmdGPS[2]);
            QVERIFY(waitFor([&] { return sim.pointsAcked == 4; }, 10000));
            breakDownload(prompts, 0);
            QCOMPARE(rows(), 6);
            QCOMPARE(w->lblGPS[9]->text(), QStringLiteral("Transfer aborted!"));
            inFront();
        }
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT MAX(\"Time\") FROM Track")).toLongLong(), local(10, 10, 5));
    }

    // The cable pulled after the unit sent its last point, before it said
    // that the transfer is complete: every record it counted (its track
    // header among them) came, and the download is whole.
    void aCutAfterTheLastPointIsAWholeDownload()
    {
        ScriptedPrompts prompts;
        openWindow();
        GarminSim sim(*pty);
        sim.countTrackHeader = true;
        sim.points = flight(10);
        sim.hangUpAfterPoints = 10;
        click(w->cmdGPS[2]);
        QVERIFY(waitFor([&] { return w->controlState() == 3; }, 10000));
        spin(200);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        endedWhole(10);
    }

    // A flight stored before, downloaded again: the status line counts only
    // the rows this download added and names the points stored before.
    void aFlightStoredBeforeAddsNoRow()
    {
        ScriptedPrompts prompts;
        openWindow();
        for (const char* status : {"6 records added to DB\r\n6 records downloaded.",
                                   "0 records added to DB, 6 stored before\r\n6 records downloaded."}) {
            GarminSim sim(*pty);
            sim.points = flight(6);
            click(w->cmdGPS[2]);
            QVERIFY(waitFor([&] { return w->controlState() == 3; }, 10000));
            QCOMPARE(w->lblGPS[9]->text(), QString::fromLatin1(status));
            QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
            QCOMPARE(rows(), 6);
        }
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    // Every point outside the competitor's flight window: the box says why
    // nothing was stored, naming the flight's day and the test's as the
    // track import does, or the window's times on the test's day.
    void aFlightOutsideTheWindowSaysWhy()
    {
        struct Case {
            const char* name;
            QDate day;
            QTime utc;
            QString why;
        };
        const Case cases[] = {
            {"another day", QDate(2023, 10, 6), QTime(8, 10),
             QStringLiteral("the flight is dated %1 and the test %2")
                 .arg(shownDate(QDate(2023, 10, 6)), shownDate(QDate(2023, 6, 10)))},
            {"the test's day, before the window", QDate(2023, 6, 10), QTime(6, 0),
             QStringLiteral("no point lies between 10:00:00 and 10:50:00")},
        };
        openWindow();
        for (const Case& c : cases) {
            ScriptedPrompts prompts;
            prompts
                .expectBox(QStringLiteral("None of the 6 records downloaded lies in the flight window of Anna Berg: "
                                          "%1. No row was stored.")
                               .arg(c.why))
                .title(QStringLiteral("Nothing stored"))
                .style(vbExclamation);
            GarminSim sim(*pty);
            for (int i = 0; i < 6; ++i)
                sim.points << at(qPrintable(QDateTime(c.day, c.utc, Qt::UTC).addSecs(i).toString(Qt::ISODate)));
            click(w->cmdGPS[2]);
            QVERIFY2(waitFor([&] { return w->controlState() == 3; }, 10000), c.name);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(rows(), 0);
            QCOMPARE(w->lblGPS[9]->text(), QStringLiteral("0 records added to DB\r\n6 records downloaded."));
        }
    }

    // A port that is gone, held by another program or no serial device: one
    // box says which port and why, Break is off behind it, and no "not found"
    // box follows. The system's own words (in the user's language) come
    // only quoted behind the program's reason.
    void aPortThatCannotBeOpenedIsToldOnce()
    {
        struct Case {
            const char* name;
            QString path;
            bool hold;
            QString why;
        };
        QTemporaryFile plain;
        QVERIFY(plain.open());
        QSerialPort probe(plain.fileName());
        QVERIFY(!probe.open(QIODevice::ReadWrite));
        const Case cases[] = {
            {"gone", QStringLiteral("/nonexistent/ttyUSB9"), false,
             QStringLiteral("it is not there (is the logger's cable plugged in?).")},
            {"in use", pty->slavePath(), true, QStringLiteral("another program is using it.")},
            {"no serial device", plain.fileName(), false,
             QStringLiteral("the device did not open as a serial port (is the logger switched on, and is this its "
                            "port?). The system reports: \"%1\".")
                 .arg(probe.errorString())},
        };
        ScriptedPrompts prompts;
        openWindow();
        for (const Case& c : cases) {
            QSerialPort other(c.path);
            if (c.hold)
                QVERIFY(other.open(QIODevice::ReadWrite));
            ports->entries[0].path = c.path;
            // The family chosen again lists the port anew.
            w->cboGPS[2]->setFocus();
            QTest::keyClick(w->cboGPS[2], Qt::Key_Down);
            QTest::keyClick(w->cboGPS[2], Qt::Key_Up);
            QList<bool> breakEnabled;
            struct Watching : ScriptedPrompter {
                std::function<void()> watch;
                int message(const QString& text, int buttons, Icon icon, const QString& title) override
                {
                    watch();
                    return ScriptedPrompter::message(text, buttons, icon, title);
                }
            };
            auto boxes = std::make_shared<Watching>();
            boxes->watch = [&] { breakEnabled << w->cmdGPS[3]->isEnabled(); };
            tolvex::setPrompter(boxes);
            click(w->cmdGPS[2]);
            QVERIFY2(waitFor([&] { return w->controlState() == 3; }, 5000), c.name);
            spin(1000); // past the window's time-out for a logger that never answers
            tolvex::setPrompter(nullptr);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            // Named as the port list shows it, in a box of the program's title.
            QCOMPARE(boxes->shown,
                     QStringList{QStringLiteral("Orvane: The port Garmin USB-Serial (ttyUSB0) cannot be opened: %1").arg(c.why)});
            QCOMPARE(breakEnabled, QList<bool>{false});
            QCOMPARE(w->lblGPS[9]->text(), QStringLiteral("The port cannot be opened."));
            QVERIFY(w->cmdGPS[2]->isEnabled());
        }
    }

    // An Air Observer whose last sector has an odd number of written blocks:
    // the estimate it announces falls short of the records, yet every record
    // is stored and the counts shown are the rows stored.
    void anAirObserverDownloadStoresEveryRecord()
    {
        ScriptedPrompts prompts;
        FakeFtdi::Shared usb;
        serialOnly(usb);
        AirSim sim;
        sim.extraMapBlocks = 0;
        // 200 records in one written block, which the estimate, counting
        // blocks in pairs, takes for none.
        sim.writeLog(airFlight(200));
        AirSerialSim logger(*pty, sim);
        openWindow();
        chooseFamily(QStringLiteral("Air Observer"));
        click(w->cmdGPS[2]);
        QVERIFY(waitFor([&] { return w->controlState() == 3; }, 30000));
        tolvex::setFtdiFactory(nullptr);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        endedWhole(200);
        QCOMPARE(w->lblGPS[2]->text(), QStringLiteral("The database contains 200 track records for\nAnna Berg."));
    }

    // An Air Observer cut on a flight stored before: the status line and the
    // box count the records that came and the rows stored before, name no
    // total (the estimate of its sector maps is none), and the rows bar ends
    // on the rows stored of what came.
    void anAirObserverCutOnAStoredFlightCountsWhatCame()
    {
        ScriptedPrompts prompts;
        FakeFtdi::Shared usb;
        serialOnly(usb);
        AirSim sim;
        sim.writeLog(airFlight(400));
        AirSerialSim logger(*pty, sim);
        openWindow();
        chooseFamily(QStringLiteral("Air Observer"));
        click(w->cmdGPS[2]);
        QVERIFY(waitFor([&] { return w->controlState() == 3; }, 30000));
        QCOMPARE(rows(), 400);
        const qsizetype whole = sim.requests.size();

        // Again, the cable pulled half way through the records.
        const auto answer = pty->onRead;
        pty->onRead = [&, answer](const QByteArray& bytes) {
            if (sim.requests.size() >= whole + whole / 2) {
                pty->hangUp();
                return;
            }
            answer(bytes);
        };
        prompts.expectBox(QStringLiteral("This download stored no row. ")).containing().title(QStringLiteral("Connection lost"));
        click(w->cmdGPS[2]);
        QVERIFY(waitFor([&] { return w->controlState() == 3; }, 30000));
        tolvex::setFtdiFactory(nullptr);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rows(), 400);
        const QString status = w->lblGPS[9]->text();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^0 records added to DB, (\\d+) stored before\r\nConnection lost after (\\d+) "
                                              "records\\.$"))
                .match(status);
        QVERIFY2(m.hasMatch(), qPrintable(status));
        const int came = m.captured(2).toInt();
        QCOMPARE(m.captured(1).toInt(), came);
        QVERIFY2(came > 0 && came < 400, qPrintable(status));
        QCOMPARE(prompts.shown().last().text,
                 QStringLiteral("The connection to the logger was lost: %1 records came.\r\nThis download stored no row. "
                                "%1 of the records that came were stored before.")
                     .arg(came));
        QCOMPARE(w->pgrGPS[1]->value(), came);
        QCOMPARE(w->pgrGPS[1]->maximum(), came);
        QVERIFY(w->pgrGPS[0]->value() <= w->pgrGPS[0]->maximum());
    }

    // A unit that never answers: one box, with nothing to break behind it,
    // and no status line as if Break had been pressed.
    void aSilentLoggerTimesOut()
    {
        ScriptedPrompts prompts;
        QList<bool> breakEnabled;
        WatchedPrompts watch([&] { breakEnabled << w->cmdGPS[3]->isEnabled(); });
        openWindow();
        prompts.expectBox(QStringLiteral("No Garmin found check connection and power"))
            .title(QStringLiteral("Logger not found"))
            .style(vbExclamation);
        click(w->cmdGPS[2]);
        QVERIFY(waitFor([&] { return w->controlState() == 4; }, 10000));
        spin(200);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(breakEnabled, QList<bool>{false});
        QCOMPARE(w->lblGPS[9]->text(), QStringLiteral("No Garmin found."));
        QVERIFY(w->cmdGPS[2]->isEnabled());
        QVERIFY(!w->cmdGPS[3]->isEnabled());
    }

    // A Garmin unit that answers the transfer with a count of 0, and a
    // GT-730 whose log status counts no record, hold no track log: the
    // window says so at once, long before the inactivity limit, with Break
    // off behind its one box. So does a GT-730 whose log status says it
    // holds data but whose log holds no record (its first sector read).
    void anEmptyLoggerIsToldAtOnce()
    {
        tolvex::setInactivityLimitMs(30000);
        for (const char* family : {"Garmin", "GT-730", "GT-730 log without a record"}) {
            const bool sectorRead = QLatin1String(family) == QLatin1String("GT-730 log without a record");
            ScriptedPrompts prompts;
            QList<bool> breakEnabled;
            WatchedPrompts watch([&] { breakEnabled << w->cmdGPS[3]->isEnabled(); });
            openWindow();
            std::unique_ptr<GarminSim> garmin;
            std::unique_ptr<GtSim> gt;
            if (QLatin1String(family) == QLatin1String("Garmin")) {
                garmin = std::make_unique<GarminSim>(*pty);
                garmin->sendZeroRecords = true;
            } else {
                chooseGt730();
                gt = std::make_unique<GtSim>(*pty);
                gt->hasData = sectorRead;
            }
            prompts.expectBox(QStringLiteral("The logger holds no track log: there is nothing to download."))
                .title(QStringLiteral("No track log"))
                .style(vbExclamation);
            click(w->cmdGPS[2]);
            QVERIFY2(waitFor([&] { return w->controlState() == 3; }, 5000), family);
            spin(800); // past the window's time-out for a logger that never answers
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(breakEnabled, QList<bool>{false});
            QCOMPARE(w->lblGPS[9]->text(), QStringLiteral("The logger holds no track log."));
            QVERIFY(w->cmdGPS[2]->isEnabled());
            QVERIFY2(!gt || gt->requestedSectors.isEmpty() != sectorRead, family);
            QCOMPARE(rows(), 0);
        }
    }

    // A GT-730 sends no record count: while its sectors come, the rows bar
    // moves with the rows stored, and both bars end full.
    void aGt730DownloadShowsItsRowsAsTheyCome()
    {
        ScriptedPrompts prompts;
        openWindow();
        chooseGt730();
        GtSim sim(*pty);
        writeGt730Log(sim);
        QList<int> rowsBar;
        QList<int> rowsBarMax;
        // A bar that stood full while records still came (nothing counted
        // them: the bars run busy until the end).
        QStringList fullTooSoon;
        QTimer probe;
        connect(&probe, &QTimer::timeout, this, [&] {
            rowsBar << w->pgrGPS[1]->value();
            rowsBarMax << w->pgrGPS[1]->maximum();
            if (w->controlState() == 2)
                for (const QProgressBar* bar : w->pgrGPS)
                    if (bar->maximum() > 0 && bar->value() >= bar->maximum() && rows() < 600)
                        fullTooSoon << QStringLiteral("%1 %2 of %3").arg(bar->objectName()).arg(bar->value()).arg(bar->maximum());
        });
        probe.start(5);
        // Slow enough for the bar to be seen between the sectors.
        QObject guardian;
        connect(w->ultimate(), &Vexlink::PrgValue, &guardian, [] { QTest::qWait(60); });
        click(w->cmdGPS[2]);
        QVERIFY(waitFor([&] { return w->controlState() == 3; }, 20000));
        probe.stop();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rows(), 600);
        QVERIFY2(fullTooSoon.isEmpty(), qPrintable(fullTooSoon.join('\n')));
        // Rows stored while the download ran, shown on the bar.
        QVERIFY2(std::any_of(rowsBar.begin(), rowsBar.end(), [](int v) { return v >= 200; }),
                 qPrintable(QStringLiteral("%1 of %2").arg(rowsBar.isEmpty() ? -1 : rowsBar.last()).arg(rowsBarMax.isEmpty() ? -1 : rowsBarMax.last())));
        endedWhole(600);
    }

    // A GT-730 download broken off, Yes to the question: the status line
    // saying what was removed shows whole in the window.
    void aGt730BreakSaysWhatYesRemovedWhole()
    {
        ScriptedPrompts prompts;
        openWindow();
        chooseGt730();
        GtSim sim(*pty);
        writeGt730Log(sim);
        QObject guardian;
        connect(w->ultimate(), &Vexlink::PrgValue, &guardian, [] { QTest::qWait(60); });
        click(w->cmdGPS[2]);
        QVERIFY(waitFor([&] { return rows() >= 200; }, 20000));
        const int inserted = rows();
        prompts.expectBox(QStringLiteral("Records is saved in Database, do you vant to delete them?"), vbYes)
            .containing()
            .title(QStringLiteral("Aborted download"));
        click(w->cmdGPS[3]);
        QVERIFY(waitFor([&] { return w->controlState() == 3; }, 20000));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rows(), 0);
        QVERIFY2(w->lblGPS[9]->text().endsWith(QStringLiteral(" rows of this download were removed from the database.")),
                 qPrintable(w->lblGPS[9]->text()));
        QVERIFY(inserted > 0);
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
    }

    // An Aflos log, sent after its Send key, ends as whole as the other
    // families do: both bars full on the records that came and the rows they
    // gave, whatever the log header counted (the logger wrote a second twice
    // and keeps it once), the status line counting what is stored; a flight
    // of another day says why nothing was stored. In turn, on one window.
    void anAflosDownloadEndsWhole()
    {
        auto library = std::make_shared<ScriptedPrompter>();
        tolvex::setPrompter(library);
        QList<QDateTime> log;
        for (int i = 0; i < 120; ++i)
            log << QDateTime(QDate(2023, 6, 10), QTime(8, 10), Qt::UTC).addSecs(i);
        log.insert(60, log[60]);
        QList<QDateTime> nextDay;
        for (const QDateTime& t : log)
            nextDay << t.addDays(1);
        struct Case {
            const char* what;
            QList<QDateTime> utc;
            int rows;
            QString status;
            int rowsCounted; // by the rows bar: this download's and those stored before
            const char* box;
        };
        const Case cases[] = {
            {"a new flight", log, 120, QStringLiteral("120 records added to DB\r\n120 records transferd."), 120, nullptr},
            {"the flight again", log, 120, QStringLiteral("0 records added to DB, 120 stored before\r\n120 records transferd."),
             120, nullptr},
            {"a flight of the next day", nextDay, 120, QStringLiteral("0 records added to DB\r\n120 records transferd."), 0,
             "None of the 120 records downloaded lies in the flight window of Anna Berg: the flight is dated "},
        };
        openWindow();
        chooseFamily(QStringLiteral("Aflos"));
        for (const Case& c : cases) {
            ScriptedPrompts prompts;
            if (c.box)
                prompts.expectBox(QString::fromLatin1(c.box)).containing().title(QStringLiteral("Nothing stored"));
            library->shown.clear();
            const QByteArray bytes = aflosLog(c.utc);
            QTimer::singleShot(30, this, [&] { pty->write(bytes); });
            click(w->cmdGPS[2]);
            QVERIFY2(waitFor([&] { return w->controlState() == 3; }, 10000), c.what);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(library->shown.size(), 1); // the Send box alone
            QCOMPARE(rows(), c.rows);
            QCOMPARE(w->lblGPS[9]->text(), c.status);
            QCOMPARE(w->pgrGPS[0]->value(), 120);
            QCOMPARE(w->pgrGPS[0]->maximum(), 120);
            QCOMPARE(w->pgrGPS[1]->value(), c.rowsCounted);
            QCOMPARE(w->pgrGPS[1]->maximum(), qMax(c.rowsCounted, 1));
        }
        tolvex::setPrompter(nullptr);
    }

    void closingDuringADownloadKeepsItsRows()
    {
        ScriptedPrompts prompts;
        openWindow();
        GarminSim sim(*pty);
        sim.points = {at("2023-06-10T08:10:00Z"), at("2023-06-10T08:10:01Z")};
        sim.silentAfterPoints = 1;
        click(w->cmdGPS[2]);
        QVERIFY(waitFor([&] { return rows() == 1; }, 10000));
        // The main window closing its children: no question, the row stays.
        QVERIFY(w->unloadForm());
        spin(200);
        QCOMPARE(rows(), 1);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }
};

QTEST_MAIN(TestDownloadWindow)
#include "test_download_window.moc"
