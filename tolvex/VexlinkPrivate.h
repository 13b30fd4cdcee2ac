#pragma once
// State of the library and of one Vexlink object, shared by the protocol
// modules.

#include "tolvex/Seams.h"
#include "tolvex/Vexlink.h"
#include "tolvex/protocols/Aflos.h"
#include "tolvex/protocols/AirLink.h"
#include "tolvex/protocols/AirObserver.h"
#include "tolvex/protocols/Garmin.h"
#include "tolvex/protocols/GtLink.h"
#include "tolvex/protocols/RoyalTekLink.h"
#include "tolvex/transports/Ftdi.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

class Quillet;

namespace tolvex {

class ByteLink;

// Stored family numbers (public number less 1).
enum Family {
    FamGarmin = 0,
    FamGeoTracker = 1,
    FamAirObserver = 2,
    FamAflos = 3,
    FamGt730 = 4,
    FamAslt = 5,
    FamRoyalTek = 6,
    FamSpeedMeter = 7,
    FamAmod = 8,
};

// "Tolvex": the library's own name (settings store, log folder, box titles).
QString libraryName();
// Writes a line to the library's log while it is on.
void logLine(const QString& text);
// Port number of the last device whose name or maker holds text; 0 for none.
int ComPortByName(const QString& text);
// The device path of a port number.
QString portPath(int port);
// The name the port list shows for a port number (empty when unlisted).
QString portName(int port);
// The title of the boxes that tell the user about the program's own
// logger work: the host's title given to GetDllSettings, else the library's.
QString boxTitle();
// Texts of the library's string table.
QString resText(int id);
// resText with each placeholder of the pairs replaced by its value.
QString BytResText(int id, const QStringList& pairs);

// What the library keeps for the whole process, shared by every object.
struct LibState {
    QString hostTitle;
    QString showGps;
    QString notShow;
    bool visible[10] = {};
    QList<PortInfo> ports;
    int family = 0;
    int port = 0;
    int leapSec = 0;
    double utcOffset = 0;
    bool abortFlag = false;
    bool identified = false;
    bool listReceived = false;
    QString product;
    std::unique_ptr<Quillet> log;
    QString logFolder;
    QString logName;
    bool logOn = false;
    GarminState garmin;
    // Air Observer
    AirSession air;
    bool airUsb = false;
    bool speedSwitchPending = false;
    bool reconnectPending = false;
    bool airStopped = false;
    QByteArray lastPacket;
    // Aflos
    AflosSession aflos;
    // RoyalTek
    RbtState rbt;
    // GT-730
    GtSession gt;
    GtDecoder gtDecoder;
    // Amod: the file to read
    QString amodPath;
};
LibState& lib();

struct VexlinkPrivate {
    explicit VexlinkPrivate(Vexlink* owner);
    ~VexlinkPrivate();

    // Writes to the open client; the result is not reported.
    void send(const QByteArray& bytes);
    // Closes the client; its disconnect arrives later.
    void disconnectClient();
    void ensureClient();
    // Replaces the client by another transport (the Bluetooth link).
    void setClient(ByteLink* link);
    void connectClient();
    // Sets the serial link's speed from a speed text (through its code).
    void setSerialSpeed(const QString& speed);

    void onConnect(int error);
    void onData(const QByteArray& bytes);
    void onDisconnect();
    // No byte for the inactivity limit while an answer was awaited.
    void onSilence();
    void armSilence();
    void stopSilence();

    Vexlink* q;
    int comPortSet = 0;
    int comCount = 0;
    int family = 0;
    int leapSec = 0;
    double utcOffset = 0;
    int rbtSelect = 0;
    QByteArray buffer;
    ByteLink* client = nullptr;
    GarminSplitter garminFrames;
    AirSplitter airFrames;
    GtSplitter gtFrames;
    RbtAssembler rbtLines;
    std::unique_ptr<FtdiPort> ftdi;
    // Air Observer over USB: the packets received and not yet handled.
    AirSplitter usbFrames;
    QList<QByteArray> usbPackets;
    void clearUsbInput()
    {
        usbFrames.clear();
        usbPackets.clear();
    }
    // Amod file list
    QStringList amodFiles;
    QList<int> amodRecords;
    int amodCurrent = 0;
    QString driveRoot;
    QTimer silence;
    QTimer aflosSilence;
    bool silenceEnded = false;
    // How the running or last download ended (Vexlink::LastDownloadEnd).
    Vexlink::DownloadEnd end = Vexlink::DownloadEnd::None;
    // The end when it is still open: a download that stops now ends so.
    void endAs(Vexlink::DownloadEnd how)
    {
        if (end == Vexlink::DownloadEnd::Running)
            end = how;
    }
};

} // namespace tolvex
