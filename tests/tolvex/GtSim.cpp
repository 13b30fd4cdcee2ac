/*
 * Plays a GT-730 logger from a list of raw sectors. writeLog turns fixes into full records with
 * absolute earth-centred positions and compact ones holding the step from the record before, then
 * pads each sector. On the wire, onPacket answers the session's messages and sends a sector by its
 * number, with faults counted down as they are used. The record builders are static, so a test can
 * also make single records without a terminal.
 */
#include "GtSim.h"

#include <cmath>

using namespace tolvex;

namespace {
constexpr double A = 6378137.0;
constexpr double B = 6356752.314;
QByteArray ack(char id) { return GtPacket('\x83', QByteArray(1, id)); }
// The low 16 bits go first, each half high byte first: 0x01020304 is stored as 03 04 01 02.
void putCoordinate(QByteArray& r, int offset, qint32 v)
{
    const quint32 u = quint32(v);
    r[offset] = char((u >> 8) & 0xFF);
    r[offset + 1] = char(u & 0xFF);
    r[offset + 2] = char((u >> 24) & 0xFF);
    r[offset + 3] = char((u >> 16) & 0xFF);
}
// Negative steps start at 512: -1 becomes 512 and -3 becomes 514, while 3 stays 3. Steps under 500
// either way therefore fit in ten bits.
int encodeDelta(int v) { return v < 0 ? 511 - v : v; }
} // namespace

GtSim::GtSim(Pty& pty) : m_pty(pty)
{
    m_pty.onRead = [this](const QByteArray& b) {
        // One read may bring several packets, so the loop runs until the splitter has no more to
        // give.
        m_frames.append(b);
        GtUnit u;
        while (m_frames.next(false, u))
            onPacket(u.bytes);
    };
}

void GtSim::toEcef(double lat, double lon, double h, double* x, double* y, double* z)
{
    const double f = (A - B) / A, e2 = 2 * f - f * f;
    const double phi = lat * M_PI / 180, lam = lon * M_PI / 180;
    const double n = A / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
    *x = (n + h) * std::cos(phi) * std::cos(lam);
    *y = (n + h) * std::cos(phi) * std::sin(lam);
    *z = (n * (1 - e2) + h) * std::sin(phi);
}

QByteArray GtSim::fullRecord(const GtFix& f, int leap, double* x, double* y, double* z)
{
    QByteArray r(18, '\0');
    r[0] = char(0x40);
    r[1] = char(f.speed);
    const qint64 total = GtEpoch().secsTo(f.utc) + leap;
    // The week keeps 12 bits and the second of the week 20, whose lowest four share a byte with
    // the week's top four. Week 2312 and second 74565 (0x12345) give the bytes 0x59 0x08 0x12
    // 0x34.
    const int week = int(total / 604800), tow = int(total % 604800);
    r[2] = char(((week >> 8) & 0x0F) | ((tow & 0x0F) << 4));
    r[3] = char(week & 0xFF);
    r[4] = char((tow >> 12) & 0xFF);
    r[5] = char((tow >> 4) & 0xFF);
    // The position is rounded in the caller's variables too, so later steps are measured from what
    // the record really holds.
    toEcef(f.lat, f.lon, f.height, x, y, z);
    *x = std::round(*x);
    *y = std::round(*y);
    *z = std::round(*z);
    putCoordinate(r, 6, qint32(*x));
    putCoordinate(r, 10, qint32(*y));
    putCoordinate(r, 14, qint32(*z));
    return r;
}

QByteArray GtSim::compactRecord(int seconds, int speed, int dx, int dy, int dz)
{
    QByteArray r(8, '\0');
    dx = encodeDelta(dx);
    dy = encodeDelta(dy);
    dz = encodeDelta(dz);
    r[0] = char(0x80);
    r[1] = char(speed);
    r[2] = char((seconds >> 8) & 0xFF);
    r[3] = char(seconds & 0xFF);
    // Three ten-bit steps fill four bytes, with two bits unused: -3, 5 and -1 are encoded as 514,
    // 5 and 512 and give 0x80 0x85 0x02 0x00.
    r[4] = char((dx >> 2) & 0xFF);
    r[5] = char(((dx & 3) << 6) | (dy & 0x3F));
    r[6] = char(((dy >> 6) << 4) | ((dz >> 8) & 0x0F));
    r[7] = char(dz & 0xFF);
    return r;
}

void GtSim::writeLog(const QList<GtFix>& fixes, int perSector, int leap)
{
    // perSector must be above 0 or the loop never moves on, and small enough that the records fit,
    // since the padding below is the space left over.
    for (int i = 0; i < fixes.size(); i += perSector) {
        QByteArray s;
        double x, y, z;
        s += fullRecord(fixes[i], leap, &x, &y, &z);
        for (int k = i + 1; k < qMin(i + perSector, int(fixes.size())); ++k) {
            double nx, ny, nz;
            toEcef(fixes[k].lat, fixes[k].lon, fixes[k].height, &nx, &ny, &nz);
            // Measured from the sum of the steps already written, not from the previous fix's
            // exact position, so rounding errors do not pile up.
            const int dx = int(std::round(nx - x)), dy = int(std::round(ny - y)), dz = int(std::round(nz - z));
            const int secs = int(fixes[k - 1].utc.secsTo(fixes[k].utc));
            // A step of 500 metres or more on one axis, or a time that does not advance, starts
            // again with a full record.
            if (std::abs(dx) < 500 && std::abs(dy) < 500 && std::abs(dz) < 500 && secs > 0) {
                s += compactRecord(secs, fixes[k].speed, dx, dy, dz);
                x += dx;
                y += dy;
                z += dz;
            } else {
                s += fullRecord(fixes[k], leap, &x, &y, &z);
            }
        }
        s += QByteArray(GtSectorSize - s.size(), char(0xFF));
        sectors.append(s);
    }
    // An empty sector always follows the log, even when there are no fixes.
    sectors.append(QByteArray(GtSectorSize, char(0xFF)));
}

void GtSim::out(const QByteArray& bytes)
{
    // The chatter goes out ahead of replies sent through here; sector data is written directly and
    // never has it in front.
    if (nmeaChatter)
        m_pty.write("$GPGGA,101234.00,5913.500,N,01752.300,E,1,08,1.0,45.7,M,,M,,*4C\r\n");
    m_pty.write(bytes);
}

void GtSim::onPacket(const QByteArray& f)
{
    if (silent)
        return;
    const char id = f[4];
    // The length, high byte first, counts the id as well, hence the 1 taken off.
    const QByteArray body = f.mid(5, ((quint8(f[2]) << 8) | quint8(f[3])) - 1);
    switch (quint8(id)) {
    case 0x02:
        out(ack(id) + GtPacket('\x80', QByteArray("\x01\x02\x03\x04", 4)));
        break;
    case 0x09:
        out(ack(id));
        break;
    case 0x17: {
        QByteArray status(40, '\0');
        status[32] = hasData ? 1 : 0;
        out(ack(id) + GtPacket('\x94', status));
        break;
    }
    case 0x1D: {
        const int n = (quint8(body[0]) << 8) | quint8(body[1]);
        requestedSectors << n;
        // A refused request is still listed in requestedSectors, so a repeat shows up there twice.
        if (nakFirst > 0) {
            --nakFirst;
            out(GtPacket('\x84', QByteArray(1, id)));
            break;
        }
        // A number past the end of the log reads as an empty sector, not as an error.
        const QByteArray sector = n < sectors.size() ? sectors[n] : QByteArray(GtSectorSize, char(0xFF));
        char sum = GtCheckSum(sector);
        if (corruptSectors > 0) {
            --corruptSectors;
            sum = char(sum ^ 0x11);
        }
        // The acknowledgement and the sector in one write, then the logger's trailer.
        m_pty.write(ack(id) + sector + QByteArray("END\0CHECKSUM=", 13) + QByteArray(1, sum) + "\r\n");
        break;
    }
    case 0x01:
        ++closes;
        out(ack(id));
        break;
    default:
        break;
    }
}
