#pragma once
// An Air Observer logger: answers wake-up, name, speed and memory reads from
// a memory image, as its packet protocol says. The same core serves the
// serial simulator (on a pseudo-terminal) and the in-memory FTDI device.

#include "SimSupport.h"

#include "tolvex/protocols/AirObserver.h"
#include "tolvex/transports/Ftdi.h"

#include <QDateTime>
#include <QMap>

struct AirFix {
    QDateTime utc;
    double lat;
    double lon;
    int speedByte;
    int altitude;  // feet; 50 * 256 or more means none
};

class AirSim {
public:
    AirSim();
    // 18 bytes of one record.
    static QByteArray encode(const AirFix& f);
    // Writes records back to back from sector `sector` on, marking headers
    // and the block map, then the end marker; the next sector is left empty.
    void writeLog(const QList<AirFix>& fixes, int sector = 0);

    // Bytes from the host in, reply bytes out.
    QByteArray feed(const QByteArray& bytes);

    QMap<int, QByteArray> sectors;
    QByteArray name = "AirObs 17";
    QByteArray xText = "V2.10 SE";
    int speedCode = 0;
    // Blocks the map of a sector still being written marks beyond those
    // begun; 0: exactly the blocks written, as a logger that stopped logging.
    int extraMapBlocks = 2;
    QList<QByteArray> requests;  // every packet from the host
    // Faults
    bool silent = false;
    int corruptReplies = 0;  // the next n replies have a wrong checksum
    bool garbageBefore = false;
    QByteArray strayOnce;  // sent once, in front of the next reply
    bool queryAnswersSlow = false;  // the speed query after the reconnect answers 0x00

private:
    QByteArray reply(const QByteArray& body);
    QByteArray sector(int n);
    tolvex::AirSplitter m_frames;
};

// The logger on a pseudo-terminal.
class AirSerialSim : public QObject {
public:
    AirSerialSim(Pty& pty, AirSim& sim);

private:
    Pty& m_pty;
    AirSim& m_sim;
};

// The logger behind the FTDI seam.
class FakeFtdi : public tolvex::FtdiPort {
public:
    struct Shared {
        AirSim* sim = nullptr;
        QStringList descriptions = {QStringLiteral("uLoggerUSB")};
        bool failSetting = false;
        int opens = 0;
        int closes = 0;
        bool open = false;
    };
    explicit FakeFtdi(Shared& s) : m_s(s) {}
    bool open() override;
    void close() override;
    bool isOpen() const override { return m_s.open; }
    bool write(const QByteArray& bytes) override;
    bool readAvailable(QByteArray& into) override;

private:
    Shared& m_s;
    QByteArray m_rx;
};
