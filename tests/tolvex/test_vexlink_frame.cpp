// The frame of Vexlink: families, settings, ports and the library's log.
#include "SimSupport.h"

#include "tolvex/Vexlink.h"

#include "common/Error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace tolvex;

namespace {

// Drives Vexlink with a fake port list and settings from the test environment, and reads what it
// raises from an EventLog. Settings take effect in two steps: GetDllSettings reads them, then
// FindCom applies the hidden words to the ports, and ComPortSet, ComEnabled and GpsEnabled answer
// from the result. The fixture installs its port list before each test body, and a test can fill
// it later because the pointer is shared.
struct Frame : ::testing::Test {
    TestEnv env;
    std::shared_ptr<FakePorts> ports = std::make_shared<FakePorts>();
    void SetUp() override { setPortEnumerator(ports); }
};

TEST_F(Frame, FamilyNumbersNamesAndTransports)
{
    Vexlink v;
    // The number read back is one less than the number set: 4 gives 3 here, and 1 gives 0 in the
    // test with two objects.
    v.setGpsTypeNo(4);
    EXPECT_EQ(v.GpsTypeNo(), 3);
    EXPECT_EQ(v.GpsTypeName(1), QStringLiteral("Garmin"));
    EXPECT_EQ(v.GpsTypeName(6), QStringLiteral("Air Sports Live Tracking"));
    EXPECT_EQ(v.GpsComType(3), QStringLiteral("Com,USB"));
    EXPECT_EQ(v.GpsComType(7), QStringLiteral("BT"));
    // Past the nine families the transport is empty while the name throws; 0 throws for the
    // transport as well.
    EXPECT_EQ(v.GpsComType(10), QString());
    EXPECT_THROW(v.GpsTypeName(10), orvane::Error);
    EXPECT_THROW(v.GpsComType(0), orvane::Error);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(v.DllVer()).hasMatch()) << v.DllVer().toStdString();
}

TEST_F(Frame, ShowGpsFlags)
{
    Vexlink v;
    struct Case { const char* text; bool ok; bool flags[9]; };
    const Case cases[] = {
        {"1,0,1,1,1,0,0,0,1", true, {1, 0, 1, 1, 1, 0, 0, 0, 1}},
        {"1;0;1;1;1;0;0;0;1", true, {1, 0, 1, 1, 1, 0, 0, 0, 1}},
        {"1 0 1 1 1 0 0 0 1", true, {1, 0, 1, 1, 1, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        env.setSetting(QStringLiteral("Orvane"), QStringLiteral("Properties/ShowGPS"), QString::fromLatin1(c.text));
        v.GetDllSettings(QStringLiteral("Orvane"));
        for (int n = 0; n < 9; ++n)
            EXPECT_EQ(v.GpsVisible(n + 1), c.flags[n]) << c.text << " family " << n + 1;
    }
    // "1,1" fails at the third family; the first two are set already.
    env.setSetting(QStringLiteral("Orvane"), QStringLiteral("Properties/ShowGPS"), QStringLiteral("1,1"));
    // Caught by hand because the error's number is checked too; FAIL() covers a call that returns
    // normally.
    try {
        v.GetDllSettings(QStringLiteral("Orvane"));
        FAIL() << "no error";
    } catch (const orvane::Error& e) {
        EXPECT_EQ(e.number(), orvane::err::TypeMismatch);
    }
    EXPECT_TRUE(v.GpsVisible(1));
    EXPECT_TRUE(v.GpsVisible(2));
    // The last case in the loop left this flag at 1, so false shows that old flags do not survive
    // a reading that stops halfway.
    EXPECT_FALSE(v.GpsVisible(3));
}

TEST_F(Frame, MissingShowGpsShowsTheReadableFamilies)
{
    Vexlink v;
    v.GetDllSettings(QStringLiteral("NoSuchApp"));
    // With no setting to read, families 2, 6 and 8 are hidden and the others shown.
    const bool expected[9] = {1, 0, 1, 1, 1, 0, 1, 0, 1};
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(v.GpsVisible(n + 1), expected[n]);
}

TEST_F(Frame, FindComFiltersAndPicksTheLastEnabledPort)
{
    // The port at index 2 is marked as not accessible: it is still counted but not enabled. The
    // last enabled port is therefore number 7.
    ports->entries = {{QStringLiteral("USB-Serial (ttyUSB0)"), QString(), false, 3, QString()},
                      {QStringLiteral("Standard Serial over Bluetooth link (rfcomm0)"), QString(), false, 5, QString()},
                      {QStringLiteral("No access (ttyS0)"), QString(), true, 6, QString()},
                      {QStringLiteral("GPS (ttyACM0)"), QString(), false, 7, QString()}};
    Vexlink v;
    EventLog log(v);
    // No NotShow: nothing is hidden (an empty word matches no port).
    v.GetDllSettings(QStringLiteral("Orvane"));
    v.FindCom();
    EXPECT_EQ(v.ComCount(), 4);
    EXPECT_EQ(v.ComPortSet(), 7);
    EXPECT_TRUE(v.ComEnabled(1));
    EXPECT_FALSE(v.ComEnabled(2));
    EXPECT_TRUE(v.GpsEnabled(1, false));
    // Asking by index also selects: ComPortGet(0) returns 3 and moves ComPortSet from 7 to 3.
    EXPECT_EQ(v.ComPortGet(0), 3);
    EXPECT_EQ(v.ComPortSet(), 3);
    EXPECT_EQ(v.ComName(3), QStringLiteral("GPS (ttyACM0)"));
    EXPECT_THROW(v.ComName(4), orvane::Error);

    // Words in capitals against the upper-cased name; a trailing comma hides nothing more.
    env.setSetting(QStringLiteral("Orvane"), QStringLiteral("Properties/NotShow"), QStringLiteral("BLUETOOTH,"));
    v.GetDllSettings(QStringLiteral("Orvane"));
    v.FindCom();
    EXPECT_FALSE(v.ComEnabled(1));
    EXPECT_TRUE(v.ComEnabled(0));
    // The port's name is upper-cased but the word is not, so this spelling hides nothing and port
    // 1 is enabled again.
    env.setSetting(QStringLiteral("Orvane"), QStringLiteral("Properties/NotShow"), QStringLiteral("Bluetooth"));
    v.GetDllSettings(QStringLiteral("Orvane"));
    v.FindCom();
    EXPECT_TRUE(v.ComEnabled(1));
    EXPECT_FALSE(log.has(QStringLiteral("NoCom")));

    // These words hide the three accessible ports and the remaining one cannot be enabled, so
    // NoCom is raised and the chosen port falls to 0.
    env.setSetting(QStringLiteral("Orvane"), QStringLiteral("Properties/NotShow"), QStringLiteral("USB,GPS,BLUETOOTH"));
    v.GetDllSettings(QStringLiteral("Orvane"));
    v.FindCom();
    EXPECT_TRUE(log.has(QStringLiteral("NoCom")));
    EXPECT_EQ(v.ComPortSet(), 0);
    EXPECT_FALSE(v.GpsEnabled(1, false));
}

TEST_F(Frame, ComPortSetAndRadios)
{
    Vexlink v;
    v.setComPortSet(-1);
    EXPECT_FALSE(v.GpsEnabled(1, false));
    // A port number set by hand is enough to enable families 1 and 9 without FindCom. Family 7,
    // whose transport is BT, stays disabled.
    v.setComPortSet(3);
    EXPECT_TRUE(v.GpsEnabled(1, false));
    EXPECT_TRUE(v.GpsEnabled(9, false));
    EXPECT_FALSE(v.GpsEnabled(7, true));
    EXPECT_FALSE(v.GpsEnabled(10, false));
}

TEST_F(Frame, LoadOfFamiliesWithoutProtocol)
{
    Vexlink v;
    EventLog log(v);
    v.setGpsTypeNo(8);
    v.VexlinkLoad();
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("TmrSet 650"), QStringLiteral("TmrStart")}));
    v.setGpsTypeNo(6);
    EXPECT_THROW(v.VexlinkLoad(), orvane::Error);
    // Lets pending events run, so that a late one from either load would raise the count above 2.
    spin(50);
    EXPECT_EQ(log.events.size(), 2);
}

TEST_F(Frame, TwoObjectsShareTheFamily)
{
    Vexlink a;
    Vexlink b;
    EventLog log(a);
    a.setGpsTypeNo(1);
    // The order matters: b's 8 replaces the shared family after a has set 1, so a loads as family
    // 8.
    b.setGpsTypeNo(8);
    a.VexlinkLoad();  // a speed meter now: the timer only
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("TmrSet 650"), QStringLiteral("TmrStart")}));
    EXPECT_EQ(a.GpsTypeNo(), 0);  // the object's own copy
}

TEST_F(Frame, SmallMembersRaiseTheirEvents)
{
    Vexlink v;
    EventLog log(v);
    v.GpsModell(QStringLiteral("X"));
    v.SetNoOffRecords(300);
    v.CountRecords(-1);
    v.TrkUtData(QStringLiteral("500"));
    // The date is taken from the first value and the time from the second, whose day, 1899-12-30,
    // is day zero of OLE dates.
    v.UpdateBarAndList(1, QDateTime(QDate(2010, 5, 12), QTime(0, 0)), QDateTime(QDate(1899, 12, 30), QTime(9, 30)), 20, 2);
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("GpsName X"), QStringLiteral("LogerCount 300"),
                                       QStringLiteral("PrgValue -1"), QStringLiteral("TrkData 500"),
                                       QStringLiteral("UpBarList 1, 2010-05-12, 09:30:00, 20, 2")}));
}

TEST_F(Frame, LogOpensInTheDocumentsFolderAndStopRemovesAnEmptyFile)
{
    Vexlink v;
    v.StartLog();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Tolvex/");
    const QString name = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
    EXPECT_TRUE(QFile::exists(folder + name));
    // Nothing was logged since the start, so the file is empty and stopping deletes it.
    v.StopLog();
    EXPECT_FALSE(QFile::exists(folder + name));
    // The file acted on is the one opened, whatever its name.
    v.StartLog(QStringLiteral("gt.log"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("gt.log")));
    v.StopLog();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("gt.log")));
}

} // namespace
