// Garmin units end to end: a simulated unit on a pseudo-terminal, the library
// opening the slave through the serial transport.
#include "GarminSim.h"
#include "SimSupport.h"

#include "tolvex/Vexlink.h"
#include "tolvex/protocols/Garmin.h"
#include "tolvex/transports/SerialLink.h"

#include "common/OleDate.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSerialPort>
#include <gtest/gtest.h>

using namespace tolvex;

namespace {

const QString kRow = QStringLiteral("T, N5912.34500, E01805.67800, 2024-05-01, 09:15:30, 0500, 9999, 999, 9999");

// Takes degrees, a UTC time and metres, and turns the first two into the unit's own number formats
// through the simulator's helpers, so the tests can state plain values.
GarminPoint point(double lat, double lon, const QDateTime& utc, float alt)
{
    return {GarminSim::semicircles(lat), GarminSim::semicircles(lon), GarminSim::garminTime(utc), alt};
}

QDateTime utc(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC(); }

// The list holds one port, number 3, whose path is the slave end of the fixture's pseudo-terminal.
// A test that changes the path in that entry calls FindCom and sets the port again before it
// loads. The simulated unit is not started here: each test creates its own on the master end
// before the download.
struct GarminRun : PtyLoggerTest {
    void SetUp() override
    {
        start({{QStringLiteral("Garmin USB-Serial (ttyUSB0)"), QString(), false, 3, pty.slavePath()}}, 1);
        v->GetDllSettings(QStringLiteral("Orvane"));
        v->FindCom();
        v->setComPortSet(v->ComPortGet(0));
    }
};

TEST_F(GarminRun, DownloadsTheTrackAndEndsWithDisconnect)
{
    GarminSim sim(pty);
    // The unit announces three records but only two rows come out, because a point with the same
    // second as the one before it is dropped. LogerCount therefore stays 3.
    sim.points = {point(59.20575, 18.0946333, utc("2024-05-01T09:15:30Z"), 152.4f),
                  point(59.20575, 18.0946333, utc("2024-05-01T09:15:30Z"), 152.4f),  // same second: dropped
                  point(-33.53796, -3.2541, utc("2024-05-01T23:59:59Z"), -3.7f)};
    // SetUp has already called GetDllSettings, so the list must be looked up later than that for
    // LeapSec to be true. Without this setting the next test sees LeapSec false.
    env.setSetting(QStringLiteral("Tolvex"), QStringLiteral("Default/LeapPid"), QStringLiteral(",1095,"));
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    const QStringList expected = {
        QStringLiteral("TmrSet 650"), QStringLiteral("TmrStart"), QStringLiteral("TmrStopp"),
        QStringLiteral("LeapSec true"), QStringLiteral("GpsName GPSMAP 60CSx Software Version 3.60"),
        QStringLiteral("LogerCount 3"), QStringLiteral("GpsDisconnected")};
    // TmrStopp comes with every acknowledgement; keep the first only.
    QStringList seen = log->withoutRows();
    seen.removeAll(QStringLiteral("TmrStopp"));
    seen.insert(2, QStringLiteral("TmrStopp"));
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(log->rows.size(), 2);
    EXPECT_EQ(log->rows[0], kRow);
    // Southern and western positions take S and W with unsigned digits: 0.53796 degrees are 32.278
    // minutes. -3.7 m are -12.1 ft, and the sign takes the place before four digits: -0012.
    EXPECT_EQ(log->rows[1], QStringLiteral("T, S3332.27800, W00315.24600, 2024-05-01, 23:59:59, -0012, 9999, 999, 9999"));
    EXPECT_EQ(v->Product(), QStringLiteral("GPSMAP 60CSx Software Version 3.60"));
}

TEST_F(GarminRun, SurvivesSplitMergedGarbledAndCorruptedPackets)
{
    GarminSim sim(pty);
    sim.byteByByte = true;
    sim.garbageBeforeFrames = true;
    sim.corruptFirstPoint = true;
    sim.points = {point(59.20575, 18.0946333, utc("2024-05-01T09:15:30Z"), 152.4f),
                  point(59.3, 18.1, utc("2024-05-01T09:15:35Z"), 200.0f)};
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return ended(); }, 10000));
    // The damaged point is refused once and sent again. The first row still equals kRow, so the
    // repeat was taken and neither garbage nor splitting caused further refusals.
    EXPECT_EQ(sim.naks, 1);
    EXPECT_TRUE(log->has(QStringLiteral("LeapSec false")));
    ASSERT_EQ(log->rows.size(), 2);
    EXPECT_EQ(log->rows[0], kRow);
    EXPECT_FALSE(log->has(QStringLiteral("Aborted")));
}

TEST_F(GarminRun, FallbackUnitGetsTheTransferCommandWithoutProtocolArray)
{
    GarminSim sim(pty);
    sim.productId = 77;
    sim.softwareVersion = 250;
    sim.description = "GPS 12XL Software Version 2.50";
    // With no capabilities sent, the library has to choose the transfer command and the record
    // layout from the product number and software version set above.
    sim.capabilities.clear();
    sim.points = {point(59.20575, 18.0946333, utc("2024-05-01T09:15:30Z"), 152.4f)};
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    ASSERT_EQ(log->rows.size(), 1);
    // D300: no altitude.
    EXPECT_TRUE(log->rows[0].endsWith(QLatin1String("09:15:30, 99999, 9999, 999, 9999")));
    EXPECT_TRUE(log->has(QStringLiteral("GpsName GPS 12XL Software Version 2.50")));
}

TEST_F(GarminRun, AbortSendsTheAbortCommandAndReportsAbortedThenDisconnected)
{
    GarminSim sim(pty);
    // The unit stops after one point, which leaves the download open in the middle; a unit that
    // sent everything could end it before Abort is called.
    sim.silentAfterPoints = 1;
    sim.points = {point(59.2, 18.0, utc("2024-05-01T09:15:30Z"), 100.0f),
                  point(59.3, 18.1, utc("2024-05-01T09:15:31Z"), 100.0f)};
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return log->rows.size() == 1; }));
    v->Abort();
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    // The host can hear of the end before the simulator has read the command from the line, so
    // this gets a wait of its own.
    EXPECT_TRUE(waitFor([&] { return sim.abortSeen; }, 1000));
    const QStringList tail = log->events.mid(log->events.size() - 2);
    EXPECT_EQ(tail, (QStringList{QStringLiteral("Aborted"), QStringLiteral("GpsDisconnected")}));
}

TEST_F(GarminRun, SilentUnitEndsAbortedWithinTheInactivityLimit)
{
    // The limit has to be set before the load and kept short, since running into it is the only
    // way this download ends.
    setInactivityLimitMs(300);
    GarminSim sim(pty);
    sim.silentAfterPoints = 0;  // no answer at all
    sim.points = {point(59.2, 18.0, utc("2024-05-01T09:15:30Z"), 100.0f)};
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return ended(); }));
    const QStringList tail = log->events.mid(log->events.size() - 2);
    EXPECT_EQ(tail, (QStringList{QStringLiteral("Aborted"), QStringLiteral("GpsDisconnected")}));
    EXPECT_TRUE(log->rows.isEmpty());
}

// How a download ended, as the host learns it when GpsDisconnected comes:
// the unit's last record, Abort, a unit that went silent, a pulled cable.
TEST_F(GarminRun, TellsTheHostHowTheDownloadEnded)
{
    using End = Vexlink::DownloadEnd;
    // -1 in silentAfter or hangUpAfter means that the unit does not do this; other values count
    // the points sent before it happens.
    struct Case {
        const char* name;
        int silentAfter;
        int hangUpAfter;
        bool abort;
        End end;
        QStringList tail; // the last events
    };
    // The events alone do not tell the ends apart: a silent unit and an abort by the host share
    // one tail, a whole download and a lost line the other. Only LastDownloadEnd separates them.
    const QStringList disconnected{QStringLiteral("GpsDisconnected")};
    const QStringList aborted{QStringLiteral("Aborted"), QStringLiteral("GpsDisconnected")};
    const Case cases[] = {
        {"whole", -1, -1, false, End::Whole, disconnected},
        {"abort", 1, -1, true, End::Aborted, aborted},
        {"silent", 1, -1, false, End::Silent, aborted},
        {"cable pulled", -1, 1, false, End::Lost, disconnected},
        // The unit counts its track header: after the header and both
        // points every record it announced came.
        {"cable pulled after the last point", -1, 2, false, End::Whole, disconnected},
    };
    EXPECT_EQ(v->LastDownloadEnd(), End::None);
    // This limit also runs in the abort case, whose unit goes silent after one point as well.
    // Abort must come within these 300 ms, or the end would be Silent instead of Aborted.
    setInactivityLimitMs(300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new line because a pulled cable leaves the old one unusable. The port
        // entry is pointed at it, and FindCom has to read the list again before the load.
        Pty line;
        ports->entries[0].path = line.slavePath();
        GarminSim sim(line);
        // The header counts as a record, so the unit announces 3 for two points, which is the
        // LogerCount checked for each case. It also decides the last case: header and two points
        // make 3 of 3, so the hang-up comes too late to lose anything.
        sim.countTrackHeader = true;
        sim.silentAfterPoints = c.silentAfter;
        sim.hangUpAfterPoints = c.hangUpAfter;
        sim.points = {point(59.2, 18.0, utc("2024-05-01T09:15:30Z"), 100.0f),
                      point(59.3, 18.1, utc("2024-05-01T09:15:31Z"), 100.0f)};
        log->events.clear();
        log->rows.clear();
        v->FindCom();
        v->setComPortSet(3);
        v->VexlinkLoad();
        // Over a serial port the load only starts the download and returns; the rest happens while
        // waitFor runs the event loop.
        EXPECT_EQ(v->LastDownloadEnd(), End::Running);
        if (c.abort) {
            ASSERT_TRUE(waitFor([&] { return log->rows.size() == 1; }));
            v->Abort();
        }
        ASSERT_TRUE(waitFor([&] { return ended(); }, 5000));
        EXPECT_EQ(v->LastDownloadEnd(), c.end);
        EXPECT_EQ(log->events.mid(log->events.size() - c.tail.size()), c.tail);
        EXPECT_TRUE(log->has(QStringLiteral("LogerCount 3")));
    }
}

// A unit whose track log is empty answers the transfer command with a count
// of 0: the download ends at once as such, long before the inactivity limit.
TEST_F(GarminRun, AnEmptyTrackLogEndsTheDownloadAtOnce)
{
    // The limit lies far above the 5 s allowed below, so an end within that time cannot come from
    // the inactivity limit.
    setInactivityLimitMs(30000);
    GarminSim sim(pty);
    sim.sendZeroRecords = true;
    QElapsedTimer clock;
    clock.start();
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return ended(); }, 5000));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(v->LastDownloadEnd(), Vexlink::DownloadEnd::Empty);
    EXPECT_TRUE(log->has(QStringLiteral("GpsEmpty")));
    EXPECT_FALSE(log->has(QStringLiteral("Aborted")));
    // A count of 0 is not passed on as a logger count; the host gets GpsEmpty in its place.
    EXPECT_FALSE(log->has(QStringLiteral("LogerCount 0")));
    EXPECT_TRUE(log->rows.isEmpty());
    EXPECT_EQ(log->events.last(), QStringLiteral("GpsDisconnected"));
}

// A host that starts again as soon as a silent unit's download ended: the
// closed port's late disconnect does not end the new download.
TEST_F(GarminRun, ANewDownloadRightAfterASilentEndRunsWhole)
{
    setInactivityLimitMs(300);
    GarminSim silent(pty);
    silent.silentAfterPoints = 1;
    silent.points = {point(59.2, 18.0, utc("2024-05-01T09:15:30Z"), 100.0f),
                     point(59.3, 18.1, utc("2024-05-01T09:15:31Z"), 100.0f)};
    // The second unit waits on a line of its own, so nothing left over from the silent one can
    // reach the new download.
    Pty line;
    GarminSim unit(line);
    unit.points = silent.points;
    int ends = 0;
    // The new download starts inside the signal that reports the end of the first, the earliest
    // moment a host can do so. The counter lets this happen once; without it each end would start
    // another download.
    QObject::connect(v.get(), &Vexlink::GpsDisconnected, v.get(), [&] {
        if (++ends > 1)
            return;
        ports->entries[0].path = line.slavePath();
        v->FindCom();
        v->setComPortSet(3);
        v->VexlinkLoad();
    });
    v->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return ends >= 2; }, 5000));
    // Leaves time for a late disconnect of the first port to arrive. If it were taken for the new
    // download, the count of ends or the result below would change.
    spin(200);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(v->LastDownloadEnd(), Vexlink::DownloadEnd::Whole);
    // The log is not cleared between the downloads: one row from the silent unit and two from the
    // second.
    EXPECT_EQ(log->rows.size(), 3);
}

// Both rounds send the very same point. A point that repeats the second before it is dropped, so
// the time remembered from the first download must be forgotten when the next begins, or round 1
// would have no row.
TEST_F(GarminRun, SecondDownloadKeepsItsFirstPoint)
{
    for (int round = 0; round < 2; ++round) {
        Pty again;
        ports->entries[0].path = again.slavePath();
        GarminSim sim(again);
        sim.points = {point(59.20575, 18.0946333, utc("2024-05-01T09:15:30Z"), 152.4f)};
        log->events.clear();
        log->rows.clear();
        v->FindCom();
        v->setComPortSet(3);
        v->VexlinkLoad();
        ASSERT_TRUE(waitFor([&] { return ended(); }));
        EXPECT_EQ(log->rows, QStringList{kRow}) << "round " << round;
    }
}

// A port that cannot be opened: one box says so and why, before it the host
// stops its time-out and turns Break off, after it the download ends.
TEST_F(GarminRun, APortThatCannotBeOpenedIsNamedWithTheReasonOnce)
{
    auto prompts = std::make_shared<ScriptedPrompter>();
    setPrompter(prompts);
    struct Case {
        const char* name;
        QString path;
        bool hold; // another program holds the port
        QString box;
    };
    const Case cases[] = {
        {"gone", QStringLiteral("/nonexistent/ttyUSB9"), false,
         QStringLiteral("Orvane: The port Garmin USB-Serial (ttyUSB0) cannot be opened: it is not there (is the "
                        "logger's cable plugged in?).")},
        {"in use", pty.slavePath(), true,
         QStringLiteral("Orvane: The port Garmin USB-Serial (ttyUSB0) cannot be opened: another program is using it.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The object lives until the end of the loop body, so in the second case the port stays
        // held through the whole attempt. In the first case it is never opened.
        QSerialPort other(c.path);
        if (c.hold) {
            ASSERT_TRUE(other.open(QIODevice::ReadWrite));
        }
        ports->entries[0].path = c.path;
        prompts->shown.clear();
        log->events.clear();
        v->FindCom();
        v->setComPortSet(3);
        v->VexlinkLoad();
        ASSERT_TRUE(waitFor([&] { return ended(); }));
        // Gives a second box or a further event time to appear; the checks below compare the
        // complete lists and would then fail.
        spin(100);
        EXPECT_EQ(prompts->shown, QStringList{c.box});
        EXPECT_EQ(v->LastDownloadEnd(), Vexlink::DownloadEnd::NoPort);
        // The whole sequence is compared: TmrStopp and NoBrake come before the disconnect, and
        // there is no "Aborted", since no download ever began.
        EXPECT_EQ(log->events, (QStringList{QStringLiteral("TmrSet 650"), QStringLiteral("TmrStart"),
                                            QStringLiteral("TmrStopp"), QStringLiteral("NoBrake"),
                                            QStringLiteral("GpsDisconnected")}));
    }
    // The prompter is set for the whole process, so it must not stay in place for the tests that
    // follow.
    setPrompter(nullptr);
}

// Why a port could not be opened, for the states a test cannot make: the
// port named as the list shows it, the reason in English, the system's own
// words (in the user's language) only quoted after it.
TEST(SerialPortFailure, TheSentenceNamesThePortAndWhy)
{
    const QString port = QStringLiteral("The port USB-Serial Controller (ttyUSB0) cannot be opened: ");
    struct Case {
        PortState state;
        bool held;
        const char* error;
        QString text;
    };
    // The reasons have an order. A missing port or one without access is told first, so the second
    // case names the group although held is true. Then comes a port held by another program. Only
    // when none of these applies are the system's words quoted, and an empty text leaves out that
    // whole sentence.
    const Case cases[] = {
        {PortState::Missing, false, "No such file or directory",
         port + QStringLiteral("it is not there (is the logger's cable plugged in?).")},
        {PortState::NoAccess, true, "Permission denied",
         port + QStringLiteral("this user may not use it (the user must be in the group dialout).")},
        {PortState::Usable, true, "Permission error while locking the device", port + QStringLiteral("another program is using it.")},
        {PortState::Usable, false, "Eingabe-/Ausgabefehler",
         port + QStringLiteral("the device did not open as a serial port (is the logger switched on, and is this its "
                               "port?). The system reports: \"Eingabe-/Ausgabefehler\".")},
        {PortState::Usable, false, "", port + QStringLiteral("the device did not open as a serial port (is the logger "
                                                             "switched on, and is this its port?).")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(portOpenFailureText(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("USB-Serial Controller (ttyUSB0)"),
                                      c.state, c.held, QString::fromUtf8(c.error)),
                  c.text);
    // A port the list does not show is named by its device's file name.
    EXPECT_EQ(portOpenFailureText(QStringLiteral("/dev/ttyS0"), QString(), PortState::Missing, false, QString()),
              QStringLiteral("The port ttyS0 cannot be opened: it is not there (is the logger's cable plugged in?)."));
    // An empty path means that no port was chosen, so the sentence asks for one even though the
    // state says Missing.
    EXPECT_EQ(portOpenFailureText(QString(), QString(), PortState::Missing, false, QString()),
              QStringLiteral("No port is chosen for the logger: connect the logger and choose its port."));
}

} // namespace

namespace {

TEST_F(GarminRun, HostReleasingTheObjectMidDownloadIsSafe)
{
    GarminSim sim(pty);
    // The points lie one second apart, so none is dropped as a repeat and the unit still has three
    // to send when the second row arrives.
    for (int i = 0; i < 5; ++i)
        sim.points << point(59.2, 18.0, utc("2024-05-01T09:15:30Z").addSecs(i), 100.0f);
    int rows = 0;
    QObject::connect(v.get(), &Vexlink::TrkData, [&] {
        if (++rows == 2)
            v.release()->deleteLater();  // the window closes during the download
    });
    // The event log was built on a reference to the object, so it has to go before the object
    // does.
    log.reset();
    // The slot empties v during the download, so the call below goes through a plain pointer, and
    // the QPointer, which turns null on destruction, tells when the object is gone.
    Vexlink* raw = v.get();
    QPointer<Vexlink> watch(raw);
    raw->VexlinkLoad();
    ASSERT_TRUE(waitFor([&] { return watch.isNull(); }));
    spin(200);
    // The count stays at 2: after the host let go of the object, none of the remaining points
    // reached the slot, even with 200 ms more of events.
    EXPECT_EQ(rows, 2);
}

} // namespace
