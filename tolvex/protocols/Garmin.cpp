/*
 * Builds Garmin link packets, cuts received bytes into frames and decodes their data.
 * GarminSplitter::feed removes the DLE doubling, so the other functions work on plain packet
 * texts, and GarminCheckSum serves both building and checking. GarminState carries what is learned
 * from one packet to the next: GarminSetProtocols fills in the packet ids, the commands and the
 * track entry, and GarminTrackRow depends on that entry to know a point's layout. A track point
 * decoded before the protocols are loaded is therefore read as one without altitude.
 */
#include "tolvex/protocols/Garmin.h"

#include "tolvex/TrkRow.h"
#include "tolvex/protocols/Bytes.h"

#include "common/OleDate.h"

#include <vector>

namespace tolvex {

namespace {
constexpr char DLE = 16;
constexpr char ETX = 3;
// id + size + 255 data bytes + checksum, then DLE ETX, doubled at worst.
constexpr int MaxFrame = 2 * (3 + 255 + 1) + 2;

int u16(const QByteArray& b, int offset)
{
    // A field that does not fit gives 0, so short product data yields zero numbers instead of a
    // read past the end.
    if (offset + 2 > b.size())
        return 0;
    return quint8(b[offset]) | (quint8(b[offset + 1]) << 8);
}

qint32 s32(const QByteArray& b, int offset) { return qint32(le32(b, offset)); }
} // namespace

quint8 GarminCheckSum(const QByteArray& packet)
{
    if (packet.size() < 3)
        return 0;
    const int size = quint8(packet[2]);
    unsigned sum = 0;
    // Covers id, size and data but not the leading DLE. For id 6, size 2 and data 10, 0 the sum is
    // 18 and the result 238.
    for (int i = 1; i <= size + 2 && i < packet.size(); ++i)
        sum += quint8(packet[i]);
    return quint8((256 - sum % 256) % 256);
}

QByteArray GarminPacket(int id, const QByteArray& data)
{
    QByteArray p;
    p.append(DLE);
    p.append(char(id));
    // The size is a single byte, so data may hold at most 255 bytes.
    p.append(char(data.size()));
    p.append(data);
    // Computed while the text still ends with the data.
    p.append(char(GarminCheckSum(p)));
    p.append(DLE);
    p.append(ETX);
    return p;
}

QByteArray GarminWirePacket(int id, const QByteArray& data)
{
    const QByteArray plain = GarminPacket(id, data);
    QByteArray wire;
    wire.append(DLE);
    // Leaves out the framing bytes at both ends, which must stay single. Id 6 with data 16, 0 goes
    // out as 16 6 2 16 16 0 232 16 3.
    for (int i = 1; i < plain.size() - 2; ++i) {
        wire.append(plain[i]);
        if (plain[i] == DLE)
            wire.append(DLE);
    }
    wire.append(DLE);
    wire.append(ETX);
    return wire;
}

void GarminSetProtocols(GarminState& s, const QByteArray& array)
{
    struct Entry { char tag; int number; };
    std::vector<Entry> entries;
    for (int i = 0; i + 3 <= array.size(); i += 3)
        entries.push_back({array[i], u16(array, i + 1)});

    // The first L entry selects the packet ids, and the search for the command entry goes on
    // behind it; without an L entry it starts at the front. Unknown numbers leave the state as it
    // was.
    std::size_t i = 0;
    while (i < entries.size() && entries[i].tag != 'L')
        ++i;
    if (i < entries.size()) {
        if (entries[i].number == 1) {
            s.pidCommandData = 10;
            s.pidXferCmplt = 12;
            s.pidDateTime = 14;
            s.pidRecords = 27;
            s.pidTrkHdr = 99;
            s.pidTrkData = 34;
        } else if (entries[i].number == 2) {
            // L002 defines no track packets; those keep their values.
            s.pidCommandData = 11;
            s.pidXferCmplt = 12;
            s.pidDateTime = 20;
            s.pidRecords = 35;
        }
        ++i;
    } else {
        i = 0;
    }
    while (i < entries.size() && entries[i].tag != 'A')
        ++i;
    if (i >= entries.size())
        return;
    if (entries[i].number == 10) {
        s.cmdAbortTransfer = 0;
        s.cmdTransferTrk = 6;
    } else if (entries[i].number == 11) {
        s.cmdAbortTransfer = 0;
        s.cmdTransferTrk = 0;
    }
    ++i;
    for (;;) {
        while (i < entries.size() && entries[i].tag != 'A')
            ++i;
        if (i >= entries.size())
            return;
        const int a = entries[i].number;
        // Pairs an A entry with the next D entry only, so A301 D310 D301 gives "A301D310". A later
        // A300 or A301 pair replaces an earlier one.
        std::size_t j = i + 1;
        while (j < entries.size() && entries[j].tag != 'D')
            ++j;
        if (j >= entries.size())
            return;
        if (a == 300 || a == 301)
            s.trackEntry = QStringLiteral("A%1D%2").arg(a).arg(entries[j].number, 3, 10, QLatin1Char('0'));
        i = j + 1;
    }
}

QByteArray GarminCapabilityArray(const QString& text)
{
    QByteArray array;
    const QStringList groups = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& g : groups) {
        if (g.size() < 2)
            continue;
        // The number is stored low byte first, as u16 reads it: "D300" becomes 'D', 44, 1.
        const int n = g.mid(1).toInt();
        array.append(char(g[0].toLatin1()));
        array.append(char(n & 0xFF));
        array.append(char((n >> 8) & 0xFF));
    }
    return array;
}

bool GarminDefaultProtocols(GarminState& s, int productId, int softwareVersion)
{
    QString text;
    switch (productId) {
    case 39: text = QStringLiteral("L001 A010 A100 D151 A200 D201 D151 A300 D300 A500 D500"); break;
    case 45: text = QStringLiteral("L001 A010 A100 D152 A200 D201 D152 A300 D300 A500 D500"); break;
    case 77:
        text = softwareVersion < 301
                   ? QStringLiteral("L001 A010 A100 D100 A200 D201 D100 A300 D300 A400 D400 A500 D501")
                   : QStringLiteral("L001 A010 A100 D103 A200 D201 D103 A300 D300 A400 D403 A500 D501");
        break;
    case 87:
    case 96: text = QStringLiteral("L001 A010 A100 D103 A200 D201 D103 A300 D300 A400 D403 A500 D501"); break;
    default: return false;
    }
    GarminSetProtocols(s, GarminCapabilityArray(text));
    return true;
}

QString GarminProductDescription(GarminState& s, const QByteArray& data)
{
    s.productId = u16(data, 0);
    s.softwareVersion = u16(data, 2);
    QByteArray text;
    int end = data.size();
    for (int i = 4; i < data.size(); ++i) {
        if (data[i] == 0) {
            end = i;
            break;
        }
    }
    // Copies from byte 0, so nonzero bytes of the id and version stand before the description; the
    // scan for two capitals skips them. Without such a pair the whole text is returned.
    for (int i = 0; i < end; ++i)
        if (data[i] != 0)
            text.append(data[i]);
    s.productText = QString::fromLatin1(text);
    auto isCap = [](char c) { return c >= 'A' && c <= 'Z'; };
    for (int i = 1; i + 1 < text.size(); ++i)
        if (isCap(text[i]) && isCap(text[i + 1]))
            return QString::fromLatin1(text.mid(i));
    return s.productText;
}

bool GarminLeapListed(const QString& leapPid, int productId)
{
    // The commas on both sides keep 7 from matching 77, so the list needs a comma at its start and
    // end too. By its low byte, id 333 also matches an entry 77.
    return leapPid.contains(QStringLiteral(",%1,").arg(productId))
           || leapPid.contains(QStringLiteral(",%1,").arg(productId & 0xFF));
}

QString GarminTrackRow(const GarminState& s, const QByteArray& data, QString* key)
{
    // These two point types carry a single at offset 12 and need 16 bytes; others are read as 12
    // bytes and get the altitude filler.
    const bool withAltitude = s.trackEntry.endsWith(QLatin1String("D301")) || s.trackEntry.endsWith(QLatin1String("D310"));
    if (data.size() < (withAltitude ? 16 : 12))
        return QString();
    // Scales a signed 32-bit angle to degrees: 1073741824, half the range, is about 90.
    const double lat = double(s32(data, 0)) * 180.0 / 2147483647.0;
    const double lon = double(s32(data, 4)) * 180.0 / 2147483647.0;
    // Leap seconds are not taken off here: the unit is reported through
    // LeapSec and the host corrects the time once.
    const QDateTime when = orvane::trackTimeBase().addSecs(s32(data, 8));
    const QString altitude = withAltitude ? garminAltitude(leSingle(data, 12)) : QStringLiteral("99999");
    const QString row = buildTrkRow(lat, lon, when, altitude);
    if (key)
        *key = when.toString(QStringLiteral("yyyy-MM-dd, HH:mm:ss"));
    return row;
}

QList<GarminFrame> GarminSplitter::feed(const QByteArray& bytes)
{
    QList<GarminFrame> frames;
    m_buffer.append(bytes);
    for (;;) {
        const int start = m_buffer.indexOf(DLE);
        if (start < 0) {
            m_buffer.clear();
            break;
        }
        m_buffer.remove(0, start);
        QByteArray out(1, DLE);
        int i = 1;
        bool complete = false;
        bool restart = false;
        const int n = int(m_buffer.size());
        while (i < n) {
            const char b = m_buffer[i];
            if (b == DLE) {
                // The byte that decides what this DLE means has not arrived yet, so the frame
                // waits for the next feed.
                if (i + 1 >= n)
                    break;
                const char next = m_buffer[i + 1];
                if (next == DLE) {
                    out.append(DLE);
                    i += 2;
                } else if (next == ETX) {
                    out.append(DLE);
                    out.append(ETX);
                    i += 2;
                    complete = true;
                    break;
                } else {
                    restart = true;  // a new frame starts at this DLE
                    break;
                }
            } else {
                out.append(b);
                ++i;
            }
            if (out.size() > MaxFrame) {
                // Gives up only the start DLE, so a real frame start inside the overlong run can
                // still be found.
                i = 1;
                restart = true;
                break;
            }
        }
        if (complete) {
            m_buffer.remove(0, i);
            GarminFrame f;
            f.text = out;
            // Six bytes surround the data, so size 2 needs 8 bytes in all, with the checksum third
            // from the end. Frames that fail are still returned with valid false; those under 5
            // bytes are dropped.
            f.valid = out.size() >= 6 && quint8(out[2]) == out.size() - 6
                      && quint8(out[out.size() - 3]) == GarminCheckSum(out);
            if (out.size() >= 5)
                frames.append(f);
            continue;
        }
        if (restart) {
            m_buffer.remove(0, i);
            continue;
        }
        // An unfinished frame stays in the buffer and is parsed again from its start on the next
        // feed; beyond 520 bytes its start DLE is dropped and the search moves on.
        if (m_buffer.size() > MaxFrame)
            m_buffer.remove(0, 1);
        else
            break;
    }
    return frames;
}

} // namespace tolvex
