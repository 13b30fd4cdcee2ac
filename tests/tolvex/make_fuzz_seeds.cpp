// Writes the seed corpora of the decoder fuzzers (tolvex/fuzz/corpus/) from
// the simulated loggers: valid packets and records of every family, and the
// inputs that once reached a row with an undefined number.
//
//   build/tests/tolvex/make_fuzz_seeds tolvex/fuzz/corpus
#include "AirSim.h"
#include "GarminSim.h"
#include "GtSim.h"
#include "RbtSim.h"

#include "tolvex/protocols/Garmin.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <limits>

using namespace tolvex;

namespace {

QString g_root;

void seed(const char* family, const char* name, const QByteArray& bytes)
{
    const QString folder = g_root + QLatin1Char('/') + QLatin1String(family);
    QDir().mkpath(folder);
    QFile f(folder + QLatin1Char('/') + QLatin1String(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

QByteArray single(float f)
{
    quint32 bits;
    std::memcpy(&bits, &f, 4);
    return le32(bits);
}

// A D301 track point: position, time, altitude, depth, new-track flag.
QByteArray garminPoint(double lat, double lon, const QDateTime& utc, float altitude)
{
    return le32(quint32(GarminSim::semicircles(lat))) + le32(quint32(GarminSim::semicircles(lon)))
           + le32(quint32(GarminSim::garminTime(utc))) + single(altitude) + single(1.0e25f) + QByteArray(1, '\0');
}

void garmin()
{
    const QDateTime t(QDate(2024, 5, 1), QTime(10, 0, 0), Qt::UTC);
    // The first byte chooses where the input is cut in two.
    const QByteArray product = GarminWirePacket(255, QByteArray("\x47\x04\x68\x01", 4) + "GPSMAP 60CSx Software Version 3.60" + '\0');
    seed("garmin", "product", QByteArray(1, '\x07') + product);
    seed("garmin", "protocols", QByteArray(1, '\x11')
                                    + GarminWirePacket(253, GarminCapabilityArray(QStringLiteral("P000 L001 A010 A100 D110 A301 D310 D301"))));
    QByteArray points(1, '\x30');
    for (int i = 0; i < 3; ++i)
        points += GarminWirePacket(34, garminPoint(59.2 + i * 0.001, 18.1, t.addSecs(i), 152.4f));
    seed("garmin", "points", points);
    // "Altitude not valid" and a NaN altitude.
    seed("garmin", "altitude-not-valid", QByteArray(1, '\0') + GarminWirePacket(34, garminPoint(59.2, 18.1, t, 1.0e25f)));
    seed("garmin", "altitude-nan", QByteArray(1, '\0')
                                       + GarminWirePacket(34, garminPoint(59.2, 18.1, t, std::numeric_limits<float>::quiet_NaN())));
}

QByteArray airReply(const QByteArray& body)
{
    const QByteArray lb = QByteArray(1, char(body.size())) + body;
    return QByteArray(1, char(0xF0)) + lb + QByteArray(1, AirCheckSum(lb)) + QByteArray(1, char(0xF2));
}

void airObserver()
{
    QByteArray records;
    const QDateTime t(QDate(2024, 5, 1), QTime(9, 0, 0), Qt::UTC);
    for (int i = 0; i < 3; ++i)
        records += AirSim::encode({t.addSecs(2 * i), 59.2 + i * 0.001, 18.1, 50, 1000 + i});
    records += AirSim::encode({t.addSecs(8), 59.2, 18.1, 0, 60 * 256});  // no altitude
    seed("airobserver", "memory-read", airReply(QByteArray(1, AirKindMemory) + "R" + records));
    seed("airobserver", "name", airReply(QByteArray("I") + "AirObs 17" + '\0'));
    seed("airobserver", "speed", airReply(QByteArray(1, AirKindSpeed) + "A" + '\x03'));
    // A stray start byte with a large length in front of a whole reply.
    seed("airobserver", "false-start", QByteArray("\xF0\xC8", 2) + airReply("x" + QByteArray("V2.10 SE")));
}

void gt730()
{
    // The first byte's lowest bit starts the splitter in sector mode; a
    // sector starts with a full record (0x40), so these start in frame mode.
    double x, y, z;
    QDateTime t(QDate(2024, 6, 13), QTime(8, 0, 0), Qt::UTC);
    QByteArray sector = GtSim::fullRecord({t, 59.20575, 18.0946333, 100, 30}, 18, &x, &y, &z);
    for (int i = 1; i < 4; ++i)
        sector += GtSim::compactRecord(1, 30 + i, 3 * i, -2 * i, i);
    sector += QByteArray(8, char(0xFF));
    seed("gt730", "sector", sector);
    seed("gt730", "frames", GtPacket('\x83', QByteArray(1, '\x02')) + GtSectorRequest(7) + GtClosePacket());
    // A full record whose x, y and z are all 0: no height can be worked.
    seed("gt730", "earth-centre", QByteArray::fromHex("4048E10E5464") + QByteArray(12, '\0') + QByteArray(4, char(0xFF)));
}

QByteArray rbtBlock(int type, int records, float altitude, float speed, float course)
{
    RbtSim sim;
    RbtSimLog log;
    log.date = QDate(2024, 5, 1);
    log.type = type;
    for (int i = 0; i < records; ++i)
        log.fixes.append({QTime(10, 0, i), 59.20575 + i * 0.001, 18.0946333, altitude, speed, course});
    sim.logs = {log};
    return sim.feed(RbtSentence("PROY102", "0," + QByteArray::number(type) + "," + QByteArray::number(records)));
}

void royalTek()
{
    // Byte 0 times 16 is the expected block length, byte 1 the listed flag
    // (bit 0) and, modulo 5, the record type.
    seed("royaltek", "type0", QByteArray("\x10\x00", 2) + rbtBlock(0, 20, 0, 0, 0));
    seed("royaltek", "type4", QByteArray("\x10\x04", 2) + rbtBlock(4, 4, 125.58f, 100.0f, 87.4f));
    seed("royaltek", "type4-listed", QByteArray("\x20\x09", 2) + rbtBlock(4, 8, 125.58f, 100.0f, 87.4f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    seed("royaltek", "type4-nan", QByteArray("\x10\x04", 2) + rbtBlock(4, 4, nan, nan, nan));
    seed("royaltek", "log108", QByteArray("\x00\x00", 2) + RbtSentence("LOG108", "A,B,C,D,E,F,G,2,1"));
}

void amod()
{
    const QByteArray lines =
        "$ADVER,3080,V1.2\r\n"
        "$GPGGA,093016.000,4807.0383,N,01131.0005,E,1,08,1.5,545.4,M,46.9,M,,*47\r\n"
        "$GPRMC,093016.000,A,4807.0380,N,01131.0000,E,22.4,84.4,120510,003.1,W,A*6A\r\n"
        "$GPGGA,093017.000,4807.0383,N,01131.0005,E,1,08,2.5,545.4,F,46.9,M,,*47\r\n"
        "$GPRMC,093017.000,A,4807.0380,N,01131.0000,E,30.0,10.0,120510,003.1,W,A*6A\r\n";
    seed("amod", "track", lines);
    seed("amod", "huge-numbers",
         "$GPGGA,093016.000,4807.0383,N,01131.0005,E,1,08,12345678901234567890,1E30,M,46.9,M,,*47\r\n"
         "$GPRMC,093016.000,A,4807.0380,N,01131.0000,E,1E30,1E300,120510,003.1,W,A*6A\r\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <corpus folder>\n");
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    garmin();
    airObserver();
    gt730();
    royalTek();
    amod();
    return 0;
}
