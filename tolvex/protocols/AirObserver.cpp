/*
 * Builds and checks the packets of the Air Observer link and decodes its 18-byte track records. A
 * packet is a start byte, a length, the body, a checksum over length and body, and an end byte, so
 * it is four bytes longer than its body. AirSplitter cuts incoming bytes into packets that pass
 * AirPacketOk, keeping an unfinished one in its buffer, and AirSplit then separates command from
 * data. AirDecodeRecord marks a record valid only after its date, time and digits have passed
 * their tests. The block map functions at the end tell the download how far a sector is written.
 */
#include "tolvex/protocols/AirObserver.h"

#include "tolvex/TrkRow.h"
#include "tolvex/protocols/Bytes.h"

#include <cmath>

namespace tolvex {

namespace {
constexpr char Start = char(0xF0);
constexpr char End = char(0xF2);

int hi(quint8 b) { return b >> 4; }
int lo(quint8 b) { return b & 0x0F; }

// Each value is half a byte holding one decimal digit. Values from 10 to 15 show a damaged record,
// which would otherwise still add up to a number.
bool digitsOk(std::initializer_list<int> digits)
{
    for (int d : digits)
        if (d > 9)
            return false;
    return true;
}

QString minutesText(int fiveDigits)
{
    // The five digits are a decimal fraction of a degree: 50000 is 0.5 degrees and gives 30.00000
    // minutes.
    const float fraction = float(fiveDigits) / 100000.0f;
    return pointFormat(double(fraction * 60.0f), "00.000") + QStringLiteral("00");
}
// Where a whole, valid packet starts in buffer after its first byte; -1
// when there is none.
int laterPacketStart(const QByteArray& buffer)
{
    // The search begins at 1 because the start byte at 0 is the one being waited on. A candidate
    // must be complete and pass its checksum, since the start value may also occur inside data.
    for (int i = int(buffer.indexOf(Start, 1)); i >= 0 && i + 1 < buffer.size(); i = int(buffer.indexOf(Start, i + 1))) {
        const int total = quint8(buffer[i + 1]) + 4;
        if (quint8(buffer[i + 1]) > 0 && i + total <= buffer.size() && AirPacketOk(buffer.mid(i, total)))
            return i;
    }
    return -1;
}
} // namespace

char AirCheckSum(const QByteArray& text) { return xorOf(text); }

QByteArray AirGetBaud(long speed)
{
    switch (speed) {
    // The explicit length keeps the zero byte. A speed not listed gives an empty array, and the
    // packet body is then the kind byte alone.
    case 9600: return QByteArray("A\x00", 2);
    case 19200: return QByteArray("A\x01", 2);
    case 38400: return QByteArray("A\x02", 2);
    case 57600: return QByteArray("A\x03", 2);
    case 115200: return QByteArray("A\x04", 2);
    default: return QByteArray();
    }
}

QString SetAirBaud(bool fast) { return fast ? QStringLiteral("57600") : QStringLiteral("9600"); }

QByteArray AirPacket(char command, char kind, const QByteArray& data)
{
    QByteArray body;
    if (kind == AirKindMemory || kind == AirKindD1) {
        body = QByteArray(1, kind) + QByteArray(1, command) + data;
    } else if (kind == AirKindSpeed) {
        body = QByteArray(1, kind);
        if (command == 'A')
            body += AirGetBaud(QString::fromLatin1(data).toLong());
    } else {
        // Without one of the three kinds the data is ignored: command 'x' gives F0 01 78, the
        // checksum and F2.
        body = QByteArray(1, command);
    }
    const QByteArray lengthAndBody = QByteArray(1, char(body.size())) + body;
    return QByteArray(1, Start) + lengthAndBody + QByteArray(1, AirCheckSum(lengthAndBody)) + QByteArray(1, End);
}

QByteArray AirReadPacket(int sector, int offset, int count)
{
    QByteArray data;
    data.append(char(sector));
    // The offset goes low byte first: 384 is sent as 0x80 0x01. It has to fit 16 bits, and sector
    // and count one byte each.
    data.append(char(offset & 0xFF));
    data.append(char((offset >> 8) & 0xFF));
    data.append(char(count));
    return AirPacket('R', AirKindMemory, data);
}

bool AirPacketOk(const QByteArray& packet)
{
    // Five bytes are the smallest packet, with a body of one byte.
    if (packet.size() < 5)
        return false;
    const int length = quint8(packet[1]);
    return packet.size() == length + 4 && packet.back() == End
           && AirCheckSum(packet.mid(1, length + 1)) == packet[length + 2];
}

AirReply AirSplit(const QByteArray& packet)
{
    AirReply r;
    if (packet.size() < 5)
        return r;
    const QByteArray body = packet.mid(2, quint8(packet[1]));
    if (body.isEmpty())
        return r;
    // A reply of kind AirKindD1 is not unwrapped here, so the kind itself becomes the command and
    // the real command leads the data; airRound tests for exactly that.
    if ((body[0] == AirKindMemory || body[0] == AirKindSpeed) && body.size() >= 2) {
        r.command = body[1];
        r.data = body.mid(2);
    } else {
        r.command = body[0];
        r.data = body.mid(1);
    }
    return r;
}

QList<QByteArray> AirSplitter::feed(const QByteArray& bytes)
{
    QList<QByteArray> packets;
    m_buffer.append(bytes);
    for (;;) {
        const int start = m_buffer.indexOf(Start);
        if (start < 0) {
            m_buffer.clear();
            break;
        }
        m_buffer.remove(0, start);
        if (m_buffer.size() < 2)
            break;
        const int total = quint8(m_buffer[1]) + 4;
        if (m_buffer.size() < total) {
            // A stray start byte whose length reaches past what has come
            // must not hold back a whole packet behind it.
            const int next = laterPacketStart(m_buffer);
            // The unfinished packet stays in the buffer and is completed by a later call.
            if (next < 0)
                break;
            m_buffer.remove(0, next);
            continue;
        }
        const QByteArray packet = m_buffer.left(total);
        if (quint8(m_buffer[1]) > 0 && AirPacketOk(packet)) {
            packets.append(packet);
            m_buffer.remove(0, total);
        } else {
            m_buffer.remove(0, 1);  // not a packet after all: look for the next start
        }
    }
    return packets;
}

AirRecord AirDecodeRecord(const QByteArray& rec)
{
    AirRecord r;
    if (rec.size() < 18)
        return r;
    auto b = [&](int i) { return quint8(rec[i]); };
    if (b(0) == 0xFF && b(1) == 0xFF) {
        r.endMarker = true;
        return r;
    }
    // Seven bits of year, four of month and five of day are packed into two bytes: 0x58 0xB9 gives
    // 1980 + 44 = 2024, month 5, day 25.
    const int year = 1980 + (b(0) >> 1);
    const int month = (b(1) >> 5) + 8 * (b(0) & 1);
    const int day = b(1) & 0x1F;
    r.date = QDate(year, month, day);
    if (!digitsOk({lo(b(2)), hi(b(3)), lo(b(3)), hi(b(4)), lo(b(4))}) || !r.date.isValid())
        return r;
    // The time is the second of the day in five digits: a low nibble of 3, then 0x60 0x05, is
    // 36005, or 10:00:05.
    r.seconds = lo(b(2)) * 10000 + hi(b(3)) * 1000 + lo(b(3)) * 100 + hi(b(4)) * 10 + lo(b(4));
    // QTime::addSecs wraps at midnight, so 90000 would otherwise pass as 01:00:00.
    if (r.seconds >= 86400)
        return r;
    if (!digitsOk({lo(b(5)), hi(b(6)), lo(b(6)), hi(b(7)), lo(b(7)), hi(b(8)), lo(b(8))}))
        return r;
    if (!digitsOk({lo(b(9)), hi(b(10)), lo(b(10)), hi(b(11)), lo(b(11)), hi(b(12)), lo(b(12)), hi(b(13))}))
        return r;
    r.dateTimeText = r.date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(", ")
                     + QTime(0, 0).addSecs(r.seconds).toString(QStringLiteral("HH:mm:ss"));
    // Bytes 5 to 8 of 0x14 0x85 0x00 0x00 mean north, 48 degrees and a fraction of 50000, which
    // gives N4830.00000.
    const int latDeg = lo(b(5)) * 10 + hi(b(6));
    const int latFrac = lo(b(6)) * 10000 + hi(b(7)) * 1000 + lo(b(7)) * 100 + hi(b(8)) * 10 + lo(b(8));
    r.latitude = QString(hi(b(5)) == 1 ? u'N' : u'S') + QStringLiteral("%1").arg(latDeg, 2, 10, QLatin1Char('0'))
                 + minutesText(latFrac);
    const int lonDeg = lo(b(9)) * 100 + hi(b(10)) * 10 + lo(b(10));
    // Three degree digits shift the fraction by one nibble against the latitude, so it ends in the
    // high half of byte 13.
    const int lonFrac = hi(b(11)) * 10000 + lo(b(11)) * 1000 + hi(b(12)) * 100 + lo(b(12)) * 10 + hi(b(13));
    r.longitude = QString(hi(b(9)) == 1 ? u'E' : u'W') + QStringLiteral("%1").arg(lonDeg, 3, 10, QLatin1Char('0'))
                  + minutesText(lonFrac);
    r.speed = AirGetTrkGs(b(14));
    r.altitude = AirGetTrkAlt(b(15), b(16));
    r.valid = true;
    return r;
}

QString AirGetTrkGs(quint8 speed)
{
    // The factor yields tenfold precision in the text only through rounding: 100 gives 868.42 and
    // is written as 0868. A result of 0 is written as 9999.
    const long long v = std::llround(double(speed) * 8.6842);
    if (v == 0)
        return QStringLiteral("9999");
    return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0'));
}

QString AirGetTrkAlt(quint8 high, quint8 low)
{
    // Values from 50 * 256 = 12800 upward are written as 99999; 3 and 232 give 1000.
    if (high >= 50)
        return QStringLiteral("99999");
    return QStringLiteral("%1").arg(high * 256 + low, 4, 10, QLatin1Char('0'));
}

namespace {
// A cleared bit stands for a written block, so both bytes are inverted: low 0xF8 and high 0xFF
// become 0x0007, the first three blocks.
int invertedMap(quint8 mapLow, quint8 mapHigh) { return ((mapHigh ^ 0xFF) << 8) | (mapLow ^ 0xFF); }

// The significant bits of a block map (1 for a map of 0).
int significantBits(int map)
{
    // Finds the position of the highest set bit by halving: both 7 and 5 give 3, so a gap below
    // the last written block does not shorten the result.
    int bits = 0;
    double m = map;
    do {
        m /= 2;
        ++bits;
    } while (m >= 1 && bits < 16);
    return bits;
}
} // namespace

int AirPartialEstimate(quint8 mapLow, quint8 mapHigh)
{
    const int map = invertedMap(mapLow, mapHigh);
    // The -1 tells headerScan to keep its earlier partial value.
    if (map >= 0xFFFF)
        return -1;
    // Counts the written blocks in pairs: only an estimate, for the bars.
    return int(std::llround(8192.0 * std::floor(significantBits(map) / 2.0) / 18.0));
}

int AirWrittenEnd(quint8 mapLow, quint8 mapHigh)
{
    constexpr int BlockSize = 4096;
    const int map = invertedMap(mapLow, mapHigh);
    // Neither map shows where the writing ends, so the whole 65536 bytes are allowed and the end
    // marker has to stop the reading. Three significant bits would give 12288.
    if (map == 0 || map >= 0xFFFF)
        return 16 * BlockSize;
    return significantBits(map) * BlockSize;
}

} // namespace tolvex
