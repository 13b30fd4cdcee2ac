/*
 * Plays a logger that answers from a memory image held in 64 KiB sectors. writeLog fills the image
 * with encoded records, and feed splits the host's bytes into packets, notes each one and answers
 * those it knows through reply, which adds the framing and any fault asked for. The serial and
 * FTDI classes only carry bytes to feed and back, so both show the host the same behaviour.
 */
#include "AirSim.h"

#include <cmath>

using namespace tolvex;

namespace {
constexpr int SectorSize = 65536;

quint8 nib(int high, int low) { return quint8((high << 4) | low); }

// Five decimal digits of the fraction of a degree.
int fraction5(double v) { return int(std::llround((v - std::floor(v)) * 100000.0)) % 100000; }
} // namespace

AirSim::AirSim() = default;

QByteArray AirSim::encode(const AirFix& f)
{
    QByteArray r(18, '\0');
    const QDate d = f.utc.date();
    const int year = d.year() - 1980;
    // Seven year bits, four month bits and five day bits run across two bytes: 17 May 2024 has
    // year 44 and becomes 0x58 0xB1.
    r[0] = char((year << 1) | (d.month() >> 3));
    r[1] = char(((d.month() & 7) << 5) | d.day());
    // The second of the day is stored as five decimal digits, one per half byte: 10:12:34 is 36754
    // and becomes 0x03 0x67 0x54.
    const int t = f.utc.time().msecsSinceStartOfDay() / 1000;
    const int td[5] = {t / 10000, t / 1000 % 10, t / 100 % 10, t / 10 % 10, t % 10};
    r[2] = char(td[0]);
    r[3] = char(nib(td[1], td[2]));
    r[4] = char(nib(td[3], td[4]));
    const double alat = std::fabs(f.lat);
    const int latDeg = int(alat);
    const int lf = fraction5(alat);
    const int ld[5] = {lf / 10000, lf / 1000 % 10, lf / 100 % 10, lf / 10 % 10, lf % 10};
    // The top half byte is the sign, 1 for north, followed by two degree digits and five decimals:
    // 59.5 becomes 0x15 0x95 0x00 0x00.
    r[5] = char(nib(f.lat > 0 ? 1 : 0, latDeg / 10));
    r[6] = char(nib(latDeg % 10, ld[0]));
    r[7] = char(nib(ld[1], ld[2]));
    r[8] = char(nib(ld[3], ld[4]));
    const double alon = std::fabs(f.lon);
    const int lonDeg = int(alon);
    const int of = fraction5(alon);
    const int od[5] = {of / 10000, of / 1000 % 10, of / 100 % 10, of / 10 % 10, of % 10};
    // Longitude has three degree digits, so its decimals start on a byte boundary and the last
    // half byte stays 0: 17.87167 becomes 0x10 0x17 0x87 0x16 0x70.
    r[9] = char(nib(f.lon > 0 ? 1 : 0, lonDeg / 100));
    r[10] = char(nib(lonDeg / 10 % 10, lonDeg % 10));
    r[11] = char(nib(od[0], od[1]));
    r[12] = char(nib(od[2], od[3]));
    r[13] = char(nib(od[4], 0));
    r[14] = char(f.speedByte);
    r[15] = char((f.altitude >> 8) & 0xFF);
    r[16] = char(f.altitude & 0xFF);
    return r;
}

QByteArray AirSim::sector(int n)
{
    // A sector comes into being, all 0xFF, when it is first asked for, even by a host read. The
    // caller gets a copy, so changes must be stored back into sectors.
    if (!sectors.contains(n))
        sectors[n] = QByteArray(SectorSize, char(0xFF));
    return sectors[n];
}

void AirSim::writeLog(const QList<AirFix>& fixes, int first)
{
    int s = first;
    int offset = 32;
    auto startSector = [&](int n) {
        QByteArray b = sector(n);
        b[0] = 0x10;
        b[8] = 0x00;
        sectors[n] = b;
    };
    auto closeSector = [&](int n, int used) {
        // Block map, stored inverted: all set on a full sector, else one bit
        // per 4 KiB begun and the extra ones a logger still writing has.
        const int blocks = (used + 4095) / 4096 + extraMapBlocks;
        // With 5000 bytes used, 2 blocks are begun; 2 extra make the map 0x000F, stored as 0xF0
        // 0xFF. The limit of 15 keeps the top bit for a full sector.
        const int map = used + 18 > SectorSize ? 0xFFFF : (1 << qMin(blocks, 15)) - 1;
        sectors[n][16] = char(~map & 0xFF);
        sectors[n][17] = char(~(map >> 8) & 0xFF);
    };
    startSector(s);
    for (const AirFix& f : fixes) {
        // Records never straddle sectors: 3639 of them fit after the 32 header bytes, and the last
        // 2 bytes stay 0xFF.
        if (offset + 18 > SectorSize) {
            closeSector(s, offset);
            ++s;
            startSector(s);
            offset = 32;
        }
        sectors[s].replace(offset, 18, encode(f));
        offset += 18;
    }
    closeSector(s, offset);
    // The sector after the log: in use, no records.
    QByteArray next = sector(s + 1);
    next[0] = 0x10;
    next[8] = char(0xFF);
    sectors[s + 1] = next;
}

QByteArray AirSim::reply(const QByteArray& body)
{
    // The checksum covers the length byte as well as the body, but not the framing bytes.
    const QByteArray lb = QByteArray(1, char(body.size())) + body;
    char sum = AirCheckSum(lb);
    if (corruptReplies > 0) {
        --corruptReplies;
        sum = char(sum ^ 0x33);
    }
    // Reading the stray bytes also empties them, so later replies go without.
    QByteArray out = std::exchange(strayOnce, QByteArray());
    if (garbageBefore)
        out += QByteArray("\x01\xF2\x55", 3);
    return out + QByteArray(1, char(0xF0)) + lb + QByteArray(1, sum) + QByteArray(1, char(0xF2));
}

QByteArray AirSim::feed(const QByteArray& bytes)
{
    QByteArray out;
    for (const QByteArray& p : m_frames.feed(bytes)) {
        requests << p;
        if (silent)
            continue;
        const QByteArray body = p.mid(2, quint8(p[1]));
        if (body == "x") {
            out += reply(QByteArray("x") + xText.leftJustified(8, ' ', true));
        } else if (body == "I") {
            out += reply(QByteArray("I") + (name + QByteArray(1, '\0')).leftJustified(20, '\0', true));
        } else if (body.startsWith(AirKindSpeed)) {
            // A third byte sets the speed and a shorter packet only asks for it; both get an
            // answer. The slow answer leaves speedCode itself unchanged.
            if (body.size() >= 3)
                speedCode = quint8(body[2]);
            const int answer = body.size() < 3 && queryAnswersSlow ? 0 : speedCode;
            out += reply(QByteArray(1, AirKindSpeed) + "A" + QByteArray(1, char(answer)));
        } else if (body.size() == 6 && body[0] == AirKindMemory && body[1] == 'R') {
            const int sec = quint8(body[2]);
            // The offset comes low byte first, so 0x20 0x00 means 32. A read that runs past the
            // sector's end comes back shorter than asked.
            const int offset = quint8(body[3]) | (quint8(body[4]) << 8);
            const int count = quint8(body[5]);
            out += reply(QByteArray(1, AirKindMemory) + "R" + sector(sec).mid(offset, count));
        }
    }
    return out;
}

AirSerialSim::AirSerialSim(Pty& pty, AirSim& sim) : m_pty(pty), m_sim(sim)
{
    m_pty.onRead = [this](const QByteArray& b) {
        const QByteArray out = m_sim.feed(b);
        if (!out.isEmpty())
            m_pty.write(out);
    };
}

bool FakeFtdi::open()
{
    for (const QString& d : m_s.descriptions) {
        if (d.startsWith(QLatin1String("uLoggerUSB"))) {
            ++m_s.opens;
            // A failed setting counts as one open and one close, so the two counts still match
            // although the port never became open.
            if (m_s.failSetting) {
                ++m_s.closes;
                return false;
            }
            m_s.open = true;
            return true;
        }
    }
    return false;
}

void FakeFtdi::close()
{
    if (m_s.open)
        ++m_s.closes;
    m_s.open = false;
}

bool FakeFtdi::write(const QByteArray& bytes)
{
    if (!m_s.open)
        return false;
    // The reply is worked out during the write and waits in m_rx until the host reads; a read with
    // nothing waiting still succeeds.
    m_rx += m_s.sim->feed(bytes);
    return true;
}

bool FakeFtdi::readAvailable(QByteArray& into)
{
    if (!m_s.open)
        return false;
    into += m_rx;
    m_rx.clear();
    return true;
}
