/*
 * Builds the logger's request frames, cuts received bytes into frames or raw sectors, and turns
 * the records of a sector into text rows. GtSplitter buffers input until next() can hand out a
 * unit; testing the checksum of a received unit is left to the caller. GtDecoder carries time,
 * earth-centred position and counters from record to record and on into the next sector, so
 * sectors have to be decoded in order or the gaps that separate logs are misjudged. A decoded
 * position goes through GtGeodetic and the text functions into its row.
 */
#include "tolvex/protocols/Gt730.h"

#include "tolvex/TrkRow.h"
#include "tolvex/protocols/Bytes.h"

#include "common/VbNumber.h"

#include <cmath>

namespace tolvex {

namespace {
constexpr double A = 6378137.0;
constexpr double B = 6356752.314;
// Pi rounded to single precision but held as a double. It is about 9e-8 too large, so an angle of
// 180 degrees comes out some 0.000005 degrees smaller.
constexpr double PiSingle = 3.1415927410125732;
// The length is spelled out because a plain C string would end at the zero byte behind END.
const QByteArray kEndMark("END\0CHECKSUM=", 13);
constexpr int MaxFrame = 4 + 4096 + 3;

struct Ellipsoid {
    // Members are initialised in the order of declaration, so f has to stay in front of e2.
    double f = (A - B) / A;
    double e2 = 2 * f - f * f;
    double ep2 = (A * A - B * B) / (B * B);
};
const Ellipsoid kEll;

// Example: the bytes 12 34 00 01 give 0x00011234, which is 70196.
qint32 coordinate(const QByteArray& r, int offset)
{
    auto b = [&](int i) { return quint32(quint8(r[offset + i])); };
    // Two big-endian words, the low word first; signed, so every quarter of
    // the earth decodes.
    return qint32((b(2) << 24) | (b(3) << 16) | (b(0) << 8) | b(1));
}

// Values from 512 are negative steps, but not in two's complement: 512 gives -1 and 513 gives -2.
int delta(int d) { return d >= 512 ? 511 - d : d; }
} // namespace

char GtCheckSum(const QByteArray& text) { return xorOf(text); }

// The length field counts the id and the body, not the checksum or the line end. Id 02 with a
// single zero byte gives A0 A1 00 02 02 00 02 0D 0A.
QByteArray GtPacket(char id, const QByteArray& body)
{
    const int length = int(body.size()) + 1;
    QByteArray f("\xA0\xA1", 2);
    f.append(char(length >> 8));
    f.append(char(length & 0xFF));
    f.append(id);
    f.append(body);
    f.append(GtCheckSum(QByteArray(1, id) + body));
    f.append("\r\n");
    return f;
}

QByteArray GtSectorRequest(int sector)
{
    QByteArray body;
    body.append(char((sector >> 8) & 0xFF));
    body.append(char(sector & 0xFF));
    body.append('\0');
    body.append('\x01');
    return GtPacket('\x1D', body);
}

QByteArray GtClosePacket() { return GtPacket('\x01', QByteArray("\x01\x01", 2) + QByteArray(12, '\0')); }

void GtSplitter::append(const QByteArray& bytes)
{
    // Past 12323 bytes the oldest go first, so input that never forms a unit cannot make the
    // buffer grow without end.
    m_buffer.append(bytes);
    // Never more than one sector transfer and a frame behind it.
    if (m_buffer.size() > 2 * GtSectorTransfer + MaxFrame)
        m_buffer.remove(0, m_buffer.size() - (2 * GtSectorTransfer + MaxFrame));
}

// True means that one unit was taken out of the buffer and more may be waiting; false means that
// further bytes are needed.
bool GtSplitter::next(bool sectorMode, GtUnit& unit)
{
    if (sectorMode) {
        if (m_buffer.size() < GtSectorTransfer)
            return false;
        // Raw sectors have no start mark, so the end mark at exactly offset 4096 is what proves
        // that the buffer begins with a sector.
        if (m_buffer.mid(GtSectorSize, kEndMark.size()) == kEndMark) {
            unit.kind = GtUnit::Sector;
            unit.bytes = m_buffer.left(GtSectorTransfer);
            m_buffer.remove(0, GtSectorTransfer);
            // Whatever the logger appends is dropped up to the next frame.
            const int start = m_buffer.indexOf(QByteArray("\xA0\xA1", 2));
            m_buffer.remove(0, start < 0 ? m_buffer.size() : start);
            return true;
        }
        // Not a whole sector: take up to the end mark as a damaged transfer.
        const int mark = m_buffer.indexOf(kEndMark);
        if (mark < 0 && m_buffer.size() < 2 * GtSectorTransfer)
            return false;
        // Without an end mark this point is reached once 8220 bytes are in, so a lost mark cannot
        // stall the transfer.
        unit.kind = GtUnit::BadSector;
        unit.bytes.clear();
        // The extra byte is the checksum behind the mark; qMin covers the case that it has not
        // arrived yet.
        m_buffer.remove(0, mark < 0 ? m_buffer.size() : qMin<qsizetype>(mark + kEndMark.size() + 1, m_buffer.size()));
        return true;
    }
    for (;;) {
        const int start = m_buffer.indexOf(QByteArray("\xA0\xA1", 2));
        if (start < 0) {
            // Keep a last A0 that may begin a frame.
            const bool keep = !m_buffer.isEmpty() && quint8(m_buffer.back()) == 0xA0;
            m_buffer = keep ? QByteArray(1, char(0xA0)) : QByteArray();
            return false;
        }
        m_buffer.remove(0, start);
        if (m_buffer.size() < 4)
            return false;
        const int length = (quint8(m_buffer[2]) << 8) | quint8(m_buffer[3]);
        if (length < 1 || length > 4096) {
            // Only the two marker bytes go, since a real frame may begin inside what looked like
            // one.
            m_buffer.remove(0, 2);
            continue;
        }
        const int total = length + 7;
        if (m_buffer.size() < total)
            return false;
        if (m_buffer[total - 2] != '\r' || m_buffer[total - 1] != '\n') {
            m_buffer.remove(0, 2);
            continue;
        }
        unit.kind = GtUnit::Frame;
        unit.bytes = m_buffer.left(total);
        m_buffer.remove(0, total);
        return true;
    }
}

QDateTime GtEpoch() { return QDateTime(QDate(2019, 4, 7), QTime(0, 0), Qt::UTC); }

// A closed formula without iteration: theta is a helper angle from which the latitude phi follows
// directly. For x = 6378137 and y = z = 0 both angles are 0, n equals A and the height is 0.
void GtGeodetic(double x, double y, double z, double* latDeg, double* lonDeg, double* heightM)
{
    const double p = std::sqrt(x * x + y * y);
    const double theta = std::atan(z * A / (p * B));
    const double s = std::sin(theta), c = std::cos(theta);
    const double phi = std::atan((z + kEll.ep2 * B * s * s * s) / (p - kEll.e2 * A * c * c * c));
    *latDeg = phi * 180.0 / PiSingle;
    *lonDeg = std::atan2(y, x) * 180.0 / PiSingle;
    const double n = A / std::sqrt(1 - kEll.e2 * std::sin(phi) * std::sin(phi));
    *heightM = p / std::cos(phi) - n;
}

// Unlike the other families, a position of exactly 0 is north or east.
QString GtLatitudeText(double degrees) { return positionText(degrees, u'N', u'S', "00", true); }
QString GtLongitudeText(double degrees) { return positionText(degrees, u'E', u'W', "000", true); }

QString GtAltitudeText(double metres)
{
    // The filler of every family when no altitude can be given: a height
    // that is not a number (a record at the earth's centre) or out of range.
    const std::optional<long long> feet = wholeNumber(metres * 3.28, Halves::ToEven);
    // The height in feet has to fit 16 signed bits: 100 m gives 328, while 10000 m would be 32800
    // and gives the filler.
    if (!feet || *feet < -32768 || *feet > 32767)
        return AltitudeFiller;
    return QString::number(*feet);
}

int GtDecoder::decodeSector(const QByteArray& sector, const std::function<void(const GtPoint&)>& row)
{
    int pos = 0;
    const int size = int(sector.size());
    while (pos < size) {
        const quint8 type = quint8(sector[pos]);
        GtPoint p;
        QString speed;
        if (type == 0x40) {
            // A record cut off by the sector's end stops the decoding, and pos stays at its first
            // byte.
            if (pos + 18 > size)
                break;
            const QByteArray r = sector.mid(pos, 18);
            pos += 18;
            speed = QString::number(quint8(r[1]));
            const int week = (quint8(r[2]) & 0x0F) * 256 + quint8(r[3]);
            // The seconds have 20 bits, the lowest four of them in the upper half of r[2]. With
            // r[2] to r[5] = 51 02 01 00 the week is 258 and the second 4096 + 5 = 4101.
            const int tow = quint8(r[4]) * 4096 + quint8(r[5]) * 16 + (quint8(r[2]) >> 4);
            const QDateTime before = pointDateTime;
            const bool hadTime = !pointTime.isEmpty();
            pointDateTime = GtEpoch().addDays(7LL * week).addSecs(tow - leapSec);
            if (hadTime) {
                // Whole clock minutes are compared, not elapsed time: 10:00:59 to 10:31:00 counts
                // as 31 and starts a new log, 10:00:00 to 10:30:59 counts as 30 and does not.
                const qint64 minutes = pointDateTime.toSecsSinceEpoch() / 60 - before.toSecsSinceEpoch() / 60;
                if (minutes > 30) {
                    ++logNo;
                    if (logBreak)
                        logBreak(logNo, pointDateTime, recordCount);
                    recordCount = 0;
                }
            }
            x = coordinate(r, 6);
            y = coordinate(r, 10);
            z = coordinate(r, 14);
        } else if (type == 0x80) {
            // A compact record needs the full one before it in this sector.
            if (pos == 0 || pos + 8 > size)
                break;
            const QByteArray r = sector.mid(pos, 8);
            pos += 8;
            speed = QString::number(quint8(r[1]));
            pointDateTime = pointDateTime.addSecs((quint8(r[2]) << 8) | quint8(r[3]));
            // The bits of r[5] are shared: its top two end dx, its lower six end dy. r[4] = 80 and
            // r[5] = 40 give dx = 513, a step of -2.
            const int dx = quint8(r[4]) * 4 + (quint8(r[5]) >> 6);
            const int dy = (quint8(r[6]) >> 4) * 64 + (quint8(r[5]) & 0x3F);
            const int dz = (quint8(r[6]) & 0x0F) * 256 + quint8(r[7]);
            x += delta(dx);
            y += delta(dy);
            z += delta(dz);
        } else {
            break;  // 0xFF ends the records; an unknown type ends them too
        }
        pointTime = pointDateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        double h;
        GtGeodetic(x, y, z, &p.latitude, &p.longitude, &h);
        p.time = pointDateTime;
        p.row = QStringLiteral("T, ") + GtLatitudeText(p.latitude) + QStringLiteral(", ") + GtLongitudeText(p.longitude)
                + QStringLiteral(", ") + pointDateTime.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(", ")
                + pointDateTime.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(", ") + GtAltitudeText(h)
                + QStringLiteral(", ") + speed + QStringLiteral(", 999, 9999");
        ++recordCount;
        row(p);
    }
    return pos;
}

} // namespace tolvex
