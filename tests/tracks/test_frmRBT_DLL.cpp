// The RoyalTek download window against the simulated Bluetooth stack and
// RoyalTek logger: radios, one logger and several, the log list, a download
// into Track inside the flight window, the same log twice, Break, a lost
// connection, the time-out and the wait pointer.
#include "common/DateText.h"
#include "FakeNavTest.h"
#include "RbtSim.h"
#include "SimSupport.h"

#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "database/CallTrace.h"
#include "database/Globals.h"
#include "tracks/TrackRows.h"
#include "tracks/frmRBT_DLL.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>

using namespace orvane;

namespace {

// The stack, recording the radio each search runs on.
struct RecordingStack : FakeBtStack {
    // One entry for each search in the order they start, so an empty list proves that no search
    // was begun.
    QList<int> searchRadios;
    void startDiscovery(int radio, std::function<void(bool, const QList<tolvex::BtDevice>&)> done) override
    {
        searchRadios << radio;
        // The search itself is left to the fake. The callback is moved on, so it must not be used
        // here afterwards.
        FakeBtStack::startDiscovery(radio, std::move(done));
    }
};

const QDate kDate(2023, 6, 10);

// Fixes differ in their time alone, which is UTC. The altitude of 381 metres is 1250 feet, the
// value expected in Track.
RbtFix fixAt(int h, int m, int s)
{
    return {QTime(h, m, s), 61.5041667, 18.0853908, 381.0f, 90.0f, 45.0f};
}

} // namespace

// Each test works against its own stack, logger contents and database from init. Pairing, listing
// and downloads go on after a click has returned, so the tests wait with waitFor on something the
// window shows or stores before they check results.
class TestRbtWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<testsupport::CompetitionFixture> fx;
    std::unique_ptr<FakeNavTest> nav;
    std::unique_ptr<QTemporaryDir> logDir;
    // Held by value, with the stack keeping a pointer to it. init assigns new contents in place,
    // so the address stays good for the life of the class.
    RbtSim sim;
    std::shared_ptr<RecordingStack> stack;
    // Catches the boxes the library raises itself, apart from those of the window, which go to
    // ScriptedPrompts.
    std::shared_ptr<ScriptedPrompter> libraryBoxes;
    QMdiArea* area = nullptr;
    frmRBT_DLL* w = nullptr;

    // Counts for navigation test 1 only, whatever test is current in the program.
    int rows(int comp = 1) const
    {
        return gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Track WHERE NavTestNr = 1 AND CompNr = ?"), {comp})
            .toInt();
    }
    // Takes the local clock time, not UTC: 09:55:01 is second 35701 of the day.
    static qint64 local(int h, int m, int s) { return trackSeconds(kDate, h * 3600 + m * 60 + s); }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void clickRow(QTreeWidget* list, int row)
    {
        QTreeWidgetItem* item = list->topLevelItem(row);
        QVERIFY(item);
        // The item's rectangle is in viewport coordinates, so the click has to go to the viewport
        // and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // A row that does not exist gives an empty list, so a comparison with expected texts fails
    // instead of reading through a null item.
    QStringList rowTexts(QTreeWidget* list, int row) const
    {
        QStringList out;
        if (QTreeWidgetItem* item = list->topLevelItem(row))
            for (int c = 0; c < item->columnCount(); ++c)
                out << item->text(c);
        return out;
    }
    void openWindow()
    {
        w = frmRBT_DLL::open();
        // Has to follow open() and come before the buttons are used, as the tests expect the
        // logger type and the radio list to be in place.
        w->SelectRBT(7);
        QVERIFY(QTest::qWaitForWindowExposed(area));
    }
    // Discover GPSs with one logger: it is paired and connected, and the
    // log list comes.
    void connectOne()
    {
        click(w->cmdRBT[1]);
        // The words "blocks of records" belong to the log list. A finished download says "records
        // downloaded." without them, so that text cannot end this wait too early.
        QVERIFY(waitFor([&] { return w->lblRBT[8]->text().contains(QLatin1String("blocks of records downloaded.")); }));
    }
    // Reads the day's log from the folder that init puts in gstrUserFolder. A missing file gives
    // an empty text, so a count in it is 0.
    QString log() const
    {
        QFile f(QDir(logDir->path()).filePath(dayLogFileName()));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(1000, 1000));
        area = scope->area();
        env = std::make_unique<TestEnv>();
        fx = std::make_unique<testsupport::CompetitionFixture>();
        fx->addCompetitor(1, "Anna", "Berg");
        fx->addCompetitor(2, "Bo", "Ek");
        fx->addRoute(1, QStringLiteral("North"));
        fx->addNavTest(1, 1, kDate, QTime(10, 0), {{QStringLiteral("TimeForHomerun"), 5}});
        fx->addNavTest(2, 1, kDate.addDays(1), QTime(10, 0));
        // Anna flies from 10:00 to 11:10 local time. With five minutes added at each end her
        // window is 09:55:00 to 11:15:00, or 07:55:00 to 09:15:00 UTC at two hours' difference.
        fx->addStartListEntry(1, 1, 1, QTime(10, 0), QTime(11, 10));
        fx->addStartListEntry(1, 2, 2, QTime(12, 0), QTime(12, 20));
        fx->reconnect();
        scope->set(gintNavTestNr, int16_t(1));
        scope->set(gintTimeToLG, int16_t(0));
        gstrDateFormat = QStringLiteral("yyyy-mm-dd");
        logDir = std::make_unique<QTemporaryDir>();
        gstrUserFolder = logDir->path() + QLatin1Char('/');
        gbolLogOn = true;
        nav = std::make_unique<FakeNavTest>();
        nav->rowSel = 1;
        nav->date = kDate;
        sim = RbtSim();
        // Log 1: the window's edges (07:55:00 to 09:15:00 UTC, both outside)
        // and the worked example at 08:30:00. Log 2: 300 points in the window.
        QList<RbtFix> many;
        for (int i = 0; i < 300; ++i)
            many << fixAt(8, 0, 0);
        // addSecs carries into the minutes, so the times run from 08:00:00 to 08:04:59. Passing i
        // as the seconds to fixAt would give invalid times from 60 on.
        for (int i = 0; i < 300; ++i)
            many[i].time = QTime(8, 0).addSecs(i);
        sim.logs = {{kDate, 1, 0, {fixAt(7, 55, 0), fixAt(7, 55, 1), fixAt(8, 30, 0), fixAt(9, 14, 59), fixAt(9, 15, 0)}},
                    {kDate, 2, 8000, many}};
        stack = std::make_shared<RecordingStack>();
        stack->sim = &sim;
        stack->devices = {{QStringLiteral("00:11:22:AA:BB:CC"), QString(), true, true}};
        tolvex::setBluetoothStack(stack);
        libraryBoxes = std::make_shared<ScriptedPrompter>();
        tolvex::setPrompter(libraryBoxes);
    }
    void cleanup()
    {
        // The windows go first, while the stack, the prompter and the database they work with are
        // still in place.
        scope.reset();
        tolvex::setBluetoothStack(nullptr);
        tolvex::setPrompter(nullptr);
        nav.reset();
        fx.reset();
        env.reset();
        logDir.reset();
    }

    void severalRadiosAndSeveralLoggers()
    {
        stack->radioNames = {QStringLiteral("hci0 laptop"), QStringLiteral("hci1 dongle")};
        // B differs from A and C in its third value and must be missing from the list later.
        stack->devices = {{QStringLiteral("00:00:00:00:00:01"), QStringLiteral("A"), true, true},
                          {QStringLiteral("00:00:00:00:00:02"), QStringLiteral("B"), false, true},
                          {QStringLiteral("00:00:00:00:00:03"), QStringLiteral("C"), true, true}};
        // Stored before the window opens, so that its count for Bo is already 1 when he is chosen.
        fx->addTrackPoint(1, 2, QDateTime(kDate, QTime(12, 5), Qt::UTC), 59, 18);
        ScriptedPrompts prompts;
        openWindow();
        // Several radios: choose one before the search.
        QVERIFY(w->cboRBT[1]->isVisible() && w->cboRBT[1]->isEnabled());
        QCOMPARE(w->cboRBT[1]->placeholderText(), QStringLiteral("Select"));
        QCOMPARE(w->cboRBT[1]->currentIndex(), -1);
        // Nothing is preselected with two radios, and the search stays blocked until one is
        // chosen.
        QVERIFY(!w->cmdRBT[1]->isEnabled());
        testsupport::chooseEntry(w->cboRBT[1], "hci1 dongle");
        QVERIFY(w->cmdRBT[1]->isEnabled());

        // Bo has a row already: the search asks first, and No does nothing.
        testsupport::chooseEntry(w->cboRBT[0], "2  Bo Ek");
        QCOMPARE(w->lblRBT[2]->text(), QStringLiteral("The database contains 1 track records for\nBo Ek."));
        QVERIFY(w->cmdRBT[0]->isEnabled());
        prompts.expectBox(QStringLiteral("The database already contains 1 track records\r\nfor Bo Ek!\r\n"
                                         "Do you want to add more records?"),
                          vbNo)
            .title(QStringLiteral("Orvane"))
            .style(vbYesNo | vbQuestion);
        click(w->cmdRBT[1]);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // After No the stack must not have been asked at all.
        QVERIFY(stack->searchRadios.isEmpty());

        // Anna has none: the search runs on the chosen radio and lists the
        // two loggers whose names could be read.
        testsupport::chooseEntry(w->cboRBT[0], "1  Anna Berg");
        click(w->cmdRBT[1]);
        // This button is enabled while the search runs; it is off again once a search has timed
        // out.
        QVERIFY(w->cmdRBT[2]->isEnabled());
        QVERIFY(waitFor([&] { return w->lvRBT[0]->topLevelItemCount() == 2; }));
        // Radios count from 0, so "hci1 dongle" is 1. The single entry also shows that the refused
        // search did not start late.
        QCOMPARE(stack->searchRadios, QList<int>{1});
        QCOMPARE(rowTexts(w->lvRBT[0], 0), (QStringList{"00:00:00:00:00:01", "A", "No", "No"}));
        QCOMPARE(rowTexts(w->lvRBT[0], 1), (QStringList{"00:00:00:00:00:03", "C", "No", "No"}));
        QVERIFY(w->lvRBT[0]->isEnabled());
        QVERIFY(!QGuiApplication::overrideCursor());

        // Logger C, then Connect.
        clickRow(w->lvRBT[0], 1);
        QVERIFY(w->cmdRBT[3]->isEnabled() && w->cmdRBT[4]->isEnabled());
        QVERIFY(!w->cmdRBT[1]->isEnabled());
        click(w->cmdRBT[3]);
        QVERIFY(waitFor([&] { return w->lvRBT[1]->topLevelItemCount() == 2; }));
        // The product name ends in the last two parts of the address, 00:03, which proves that C
        // was connected and not the first row.
        QCOMPARE(w->ultimate()->Product(), QStringLiteral("RBT-2300 00:03"));
        QCOMPARE(rowTexts(w->lvRBT[0], 1).mid(2), (QStringList{"Yes", "Yes"}));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void breakAndALostConnectionKeepTheStoredPoints()
    {
        ScriptedPrompts prompts;
        openWindow();
        connectOne();
        // Row 1 is the log with 300 points, long enough to be interrupted on the way.
        clickRow(w->lvRBT[1], 1);
        click(w->cmdRBT[5]);
        QVERIFY(waitFor([&] { return rows() > 0; }));
        click(w->cmdRBT[6]); // Break
        // The logger list empties when the connection has ended, so the count taken next no longer
        // changes.
        QVERIFY(waitFor([&] { return w->lvRBT[0]->topLevelItemCount() == 0; }));
        const int kept = rows();
        // Some points must be stored but not all 300, or Break came too early or too late to show
        // anything.
        QVERIFY(kept > 0 && kept < 300);
        QVERIFY(w->cmdRBT[1]->isEnabled());
        // The end of the connection shows the rows stored.
        QCOMPARE(w->lblRBT[2]->text(), QStringLiteral("The database contains %1 track records for\nAnna Berg.").arg(kept));
        QVERIFY(w->cmdRBT[0]->isEnabled());

        // Discover again: Anna has rows, so the window connects to the same
        // logger after its question. Then the link drops during a download.
        prompts.expectBox(QStringLiteral("Do you want to add more records?"), vbYes).containing();
        click(w->cmdRBT[1]);
        QVERIFY(waitFor([&] { return w->lvRBT[1]->topLevelItemCount() == 2; }));
        // Still the one search from the start: the second connection went straight to the known
        // logger.
        QCOMPARE(stack->searches, 1);
        clickRow(w->lvRBT[1], 1);
        click(w->cmdRBT[5]);
        // The log starts again from its first point, and points already stored add no row. The
        // count passes kept only when the download gets beyond the place where Break stopped it.
        QVERIFY(waitFor([&] { return rows() > kept; }));
        tolvex::ByteLink* link = nullptr;
        // Picks the link that is in use among those owned by the control. Closing it from here
        // stands for a logger that goes out of reach.
        for (auto* l : w->ultimate()->findChildren<tolvex::ByteLink*>())
            if (l->isActive())
                link = l;
        QVERIFY(link);
        link->close();
        // (A connection without a search lists no logger.)
        QVERIFY(waitFor([&] { return w->cmdRBT[1]->isEnabled(); }));
        QCOMPARE(w->lvRBT[1]->topLevelItemCount(), 0);
        QVERIFY(rows() > kept);
        QVERIFY(rows() < 300 + kept);
        QVERIFY(w->lblRBT[8]->text().isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void theSearchTimesOutWithOneBox()
    {
        // The headset has false as its last value, unlike the loggers in the other tests, so the
        // search finds a device but no logger.
        stack->devices = {{QStringLiteral("00:11:22:33:44:55"), QStringLiteral("Headset"), true, false}};
        ScriptedPrompts prompts;
        openWindow();
        click(w->cmdRBT[1]);
        QVERIFY(w->tmrRBT->isActive());
        QCOMPARE(w->tmrRBT->interval(), 20000);
        // The box is queued before the timer is shortened, since it can appear as soon as events
        // are handled.
        prompts.expectBox(QStringLiteral("No RoyalTec found check power")).title(QStringLiteral("Logger not found")).icon(vbExclamation);
        // Setting the interval of a running QTimer starts it anew, so 20 milliseconds replace the
        // 20 seconds checked above.
        w->tmrRBT->setInterval(20);
        QVERIFY(waitFor([&] { return prompts.pending() == 0; }));
        // Five more intervals pass here, so a timer that kept running would have brought up a
        // second box.
        QTest::qWait(100);
        QVERIFY(!w->tmrRBT->isActive());
        QVERIFY(!w->cmdRBT[2]->isEnabled());
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void theWaitPointerNeverStacks()
    {
        ScriptedPrompts prompts;
        openWindow();
        Vexlink* u = w->ultimate();
        emit u->Hourglass(true);
        // Qt keeps override cursors on a stack. If each event pushed one, the single false below
        // would leave a wait pointer behind.
        emit u->Hourglass(true);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        emit u->Hourglass(false);
        QVERIFY(!QGuiApplication::overrideCursor());
        // Closing restores it too, and no later event reaches the window.
        emit u->Hourglass(true);
        QPointer<Vexlink> released = u;
        w->unloadForm();
        QVERIFY(!QGuiApplication::overrideCursor());
        // Runs pending deleteLater calls at once, as the test does not return to an event loop
        // here. The QPointer then turns null if the control was really destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!released);
    }

    void theWindowKeepsTheTestItOpenedOn()
    {
        fx->addStartListEntry(2, 2, 1, QTime(10, 0), QTime(10, 30));
        // No entry has this row, so the window has to fall back to the first competitor.
        nav->rowSel = 7; // outside the start list: its first competitor
        ScriptedPrompts prompts;
        openWindow();
        QCOMPARE(w->cboRBT[0]->currentText(), QStringLiteral("1  Anna Berg"));
        // Another window makes test 2 current; the download still goes to test 1.
        gintNavTestNr = 2;
        connectOne();
        clickRow(w->lvRBT[1], 0);
        click(w->cmdRBT[5]);
        // The download button goes off when the log is finished, which makes it the sign to wait
        // for.
        QVERIFY(waitFor([&] { return !w->cmdRBT[5]->isEnabled(); }));
        QCOMPARE(rows(), 3);
        // Both counts are needed: three rows under test 1, and none under the test that was
        // current during the download.
        QCOMPARE(gcnnDatabase.scalar("SELECT COUNT(*) FROM Track WHERE NavTestNr = 2").toInt(), 0);
        QCOMPARE(w->navTestNr(), 1);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void oneRadioOneLoggerDownloadsALogIntoTrack()
    {
        ScriptedPrompts prompts;
        openWindow();
        QCOMPARE(int(gbytFormOpen[24]), 1);
        QCOMPARE(w->caption(), QStringLiteral("Download track data from RoyalTek RBT 2300"));
        QCOMPARE(w->lblRBT[0]->text(), QStringLiteral("Route:  North,  ") + shownDate(QDate(2023, 6, 10)));
        // The fixture names no UTC offset for this test, so the window works with two hours, and
        // the local times expected below rest on that.
        QCOMPARE(w->lblRBT[4]->text(), QStringLiteral("Add 2 hours local time correction."));
        QCOMPARE(w->lblRBT[7]->text(), QStringLiteral("min. after calculated time at FP."));
        QCOMPARE(w->cboRBT[0]->currentText(), QStringLiteral("1  Anna Berg"));
        QCOMPARE(w->txtRBT[0]->text(), QStringLiteral("5"));
        QCOMPARE(w->txtRBT[1]->text(), QStringLiteral("5"));
        QVERIFY(w->optRBT[1]->isChecked());
        // One radio: its box stays hidden and the search can start at once.
        QVERIFY(!w->cboRBT[1]->isVisible());
        QVERIFY(w->cmdRBT[1]->isEnabled());
        // Button 1, the search, is left out because it is the one that must be enabled at the
        // start.
        for (int i : {0, 2, 3, 4, 5, 6})
            QVERIFY2(!w->cmdRBT[i]->isEnabled(), qPrintable(QString::number(i)));
        QCOMPARE(w->ultimate()->GpsTypeNo(), 6);
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        // The one logger found is paired and connected without a click.
        connectOne();
        // The name shown ends in the last three parts of the logger's address, AA:BB:CC, and the
        // two Yes stand for paired and connected.
        QCOMPARE(rowTexts(w->lvRBT[0], 0), (QStringList{QString(), "BlueGPS AABBCC", "Yes", "Yes"}));
        QVERIFY(!w->lvRBT[0]->isEnabled());
        QCOMPARE(w->lblRBT[8]->text(),
                 QStringLiteral("The Logger contains 2 blocks of data records.\r\n2 blocks of records downloaded."));
        QCOMPARE(w->lvRBT[1]->topLevelItemCount(), 2);
        QCOMPARE(rowTexts(w->lvRBT[1], 0).at(0), QStringLiteral("1"));
        // The fourth column gives the number of points in the log, here the five of log 1.
        QCOMPARE(rowTexts(w->lvRBT[1], 0).at(3), QStringLiteral("5"));
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(w->cmdRBT[4]->isEnabled());
        QVERIFY(!w->cmdRBT[3]->isEnabled());

        // Log 1 into Anna's rows: 07:55:01, 08:30:00 and 09:14:59 UTC are
        // inside her window; 07:55:00 and 09:15:00 are not.
        clickRow(w->lvRBT[1], 0);
        QVERIFY(w->cmdRBT[5]->isEnabled() && w->cmdRBT[6]->isEnabled());
        click(w->cmdRBT[5]);
        QVERIFY(waitFor([&] { return !w->cmdRBT[5]->isEnabled(); }));
        QCOMPARE(rows(), 3);
        // The earliest fix inside the window, 07:55:01 UTC, is stored two hours later on the local
        // clock.
        QCOMPARE(gcnnDatabase.scalar("SELECT MIN(\"Time\") FROM Track").toLongLong(), local(9, 55, 1));
        QCOMPARE(gcnnDatabase.scalar("SELECT MAX(\"Time\") FROM Track").toLongLong(), local(11, 14, 59));
        // After whole days of 86400 seconds 37800 remain, which is 10:30:00 local, the fix of
        // 08:30:00 UTC.
        QCOMPARE(gcnnDatabase.scalar("SELECT COUNT(*) FROM Track WHERE \"Time\" = 1055327400").toInt(), 1);
        QCOMPARE(gcnnDatabase.scalar("SELECT MAX(Altitude) FROM Track").toInt(), 1250);
        // A difference below 0.0001 degrees, about 11 metres of latitude, is accepted.
        QVERIFY(qAbs(gcnnDatabase.scalar("SELECT MAX(Latitude) FROM Track").toDouble() - 61.5041667) < 1e-4);
        // The two counts differ on purpose: five points came from the logger, but the two at the
        // window's edges were not stored.
        QCOMPARE(w->lblRBT[8]->text(), QStringLiteral("3 records added to DB\r\n5 records downloaded."));
        QCOMPARE(w->lblRBT[2]->text(), QStringLiteral("The database contains 3 track records for\nAnna Berg."));
        QVERIFY(w->cmdRBT[0]->isEnabled());
        QVERIFY(w->cmdRBT[4]->isEnabled());
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        // Disconnect: the lists empty and the search can start again.
        click(w->cmdRBT[4]);
        QVERIFY(waitFor([&] { return w->lvRBT[0]->topLevelItemCount() == 0; }));
        QCOMPARE(w->lvRBT[1]->topLevelItemCount(), 0);
        QVERIFY(w->cmdRBT[1]->isEnabled());
        QVERIFY(!w->cmdRBT[4]->isEnabled());
        QVERIFY(w->lblRBT[8]->text().isEmpty());

        // The same log again (the logger lists its logs anew for every
        // connection): "add more records" connects to the same logger, and
        // every point is stored already. Each is given up without a box and
        // logged, and none is counted.
        prompts.expectBox(QStringLiteral("The database already contains 3 track records\r\nfor Anna Berg!\r\n"
                                         "Do you want to add more records?"),
                          vbYes);
        connectOne();
        QCOMPARE(stack->searches, 1);
        clickRow(w->lvRBT[1], 0);
        click(w->cmdRBT[5]);
        QVERIFY(waitFor([&] { return !w->cmdRBT[5]->isEnabled(); }));
        QCOMPARE(rows(), 3);
        QCOMPARE(w->lblRBT[8]->text(), QStringLiteral("0 records added to DB\r\n5 records downloaded."));
        // Three entries, not five: the two points outside the window are dropped before saving is
        // tried, so they cannot fail as repeated ones.
        QCOMPARE(log().count(QStringLiteral("frmRBT_DLL/SaveGpsRecord")), 3);
        QVERIFY(log().contains(QStringLiteral("-2147467259")));
        click(w->cmdRBT[4]);
        QVERIFY(waitFor([&] { return w->lvRBT[0]->topLevelItemCount() == 0; }));

        // Remove from DB asks nothing and keeps the competitor.
        click(w->cmdRBT[0]);
        QCOMPARE(rows(), 0);
        QCOMPARE(w->cboRBT[0]->currentText(), QStringLiteral("1  Anna Berg"));
        QCOMPARE(w->lblRBT[2]->text(), QStringLiteral("No track records in the database for\nAnna Berg."));
        QVERIFY(!w->cmdRBT[0]->isEnabled());

        // Clicks the button the toolbar made for the action, so closing takes the same way as for
        // a user.
        click(w->tbrRBT->widgetForAction(w->tbrRBT->findChild<QAction*>(QStringLiteral("Close"))));
        QVERIFY(!frmRBT_DLL::loaded());
        QCOMPARE(int(gbytFormOpen[24]), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // Nothing in the whole run, including the refused points, may raise a box from the library
        // itself.
        QVERIFY(libraryBoxes->shown.isEmpty());
    }
};

QTEST_MAIN(TestRbtWindow)
#include "test_frmRBT_DLL.moc"
