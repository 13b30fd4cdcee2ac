/*
 * Builds the checksummed text commands, reassembles the replies from arbitrary chunks and decodes
 * the binary records of LOG102 blocks into rows. RbtBlockRequest computes how long a block reply
 * will be, and RbtAssembler::feed needs that length because binary data may itself contain a line
 * end. A block consists of several lines, each with its own checksum; feed joins their data behind
 * a single three-byte header, the form RbtDecodeRecords reads. The record layout depends on the
 * log type, so the request and the decoding must use the same type.
 */
#include "tolvex/protocols/RoyalTek.h"

#include "tolvex/TrkRow.h"
#include "tolvex/protocols/Bytes.h"

#include <cmath>

namespace tolvex {

namespace {
constexpr float PiSingle = 3.1415927f;
constexpr int MaxBuffer = 1 << 20;

float single(const QByteArray& b, int offset) { return leSingle(b, offset); }

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// A position as the logger keeps it: degrees and minutes both worked out in
// single precision; "N"/"E" only above zero.
QString singlePosition(float value, QChar positive, QChar negative, const char* degreePattern)
{
    // Example: 25.5 gives 25 degrees and 30 minutes, with two fixed zeros behind the three
    // decimals. A value of exactly 0 gets the negative letter.
    const float magnitude = std::fabs(value);
    const float degrees = std::floor(magnitude);
    const float minutes = (magnitude - degrees) * 60.0f;
    return QString(value > 0 ? positive : negative) + pointFormat(double(degrees), degreePattern)
           + pointFormat(double(minutes), "00.000") + QStringLiteral("00");
}
} // namespace

QByteArray RbtCheckSum(const QByteArray& s)
{
    const char x = xorOf(s, s.startsWith('$') ? 1 : 0, s.endsWith('*') ? int(s.size()) - 1 : int(s.size()));
    return QByteArray::number(quint8(x), 16).toUpper().rightJustified(2, '0');
}

// Without arguments the comma is left out too: PROY107 gives $PROY107*22 and the line end.
QByteArray RbtSentence(const QByteArray& name, const QByteArray& args)
{
    QByteArray s = "$" + name;
    if (!args.isEmpty())
        s += "," + args;
    s += "*";
    return s + RbtCheckSum(s) + "\r\n";
}

// In all five layouts a line holds 240 data bytes and a request nine lines, so a full request
// covers 2160 bytes whatever the type.
RbtLayout RbtLayoutOf(int type)
{
    switch (type) {
    case 1: return {16, 15, 135};
    case 2: return {20, 12, 108};
    case 3: return {24, 10, 90};
    case 4: return {60, 4, 36};
    default: return {12, 20, 180};
    }
}

// Each reply line adds 16 bytes to its data: "$LOG102,", three header bytes, "*", two digits and
// CR LF. With 25 records of type 0 that is 240 + 16 for the full line and 60 + 16 for the rest,
// 332 in all; no records give 0.
QByteArray RbtBlockRequest(const RbtLog& log, qint64 address, int* expectedLength)
{
    const RbtLayout l = RbtLayoutOf(log.type);
    const int n = qMin(log.records, l.perRequest);
    const int full = n / l.perLine, rest = n % l.perLine;
    *expectedLength = full * (l.perLine * l.recordBytes + 16) + (rest > 0 ? rest * l.recordBytes + 16 : 0);
    return QByteArray::number(address) + "," + QByteArray::number(log.type) + "," + QByteArray::number(n);
}

QStringList RbtDecodeRecords(const QByteArray& block, int type, QDate& date, int& lastSeconds, int limit, int* decoded)
{
    QStringList rows;
    const int size = RbtLayoutOf(type).recordBytes;
    int records = 0;
    if (decoded)
        *decoded = 0;
    // 0-based: the records start behind the three header bytes.
    for (int p = 3; p + size <= block.size() && records < limit; p += size) {
        // Counted before the time is tested, so unwritten records still bring the caller nearer to
        // its total.
        ++records;
        if (decoded)
            *decoded = records;
        const int h = quint8(block[p + 1]), m = quint8(block[p + 2]), s = quint8(block[p + 3]);
        // A record whose time is no time of day (the logger's unwritten
        // memory reads 255:255:255) is no point.
        if (h >= 24 || m >= 60 || s >= 60)
            continue;
        // Example: 23:59:50 is 86390 and a following 00:00:05 is 5, so the date moves on. A
        // lastSeconds of -1 means no earlier record, and the date stays.
        const int seconds = h * 3600 + m * 60 + s;
        // Points after midnight belong to the next day.
        if (lastSeconds >= 0 && seconds < lastSeconds)
            date = date.addDays(1);
        lastSeconds = seconds;
        // The logger stores radians; the conversion stays in single precision throughout.
        const float lat = single(block, p + 4) * 180.0f / PiSingle;
        const float lon = single(block, p + 8) * 180.0f / PiSingle;
        // Steps through the fields that depend on the type. For type 4 it reaches 12 + 4 + 4 + 4 +
        // 32 = 56, the last four of the 60 bytes.
        int q = p + 12;
        QString altitude = AltitudeFiller, speed = SpeedFiller, course = CourseFiller;
        if (type >= 1) {
            altitude = feetAltitude(double(single(block, q)));
            q += 4;
        }
        if (type >= 2) {
            // A nautical mile has 1.852 km, so km/h become tenths of a knot: 18.52 gives 100.
            speed = paddedWhole(double(single(block, q)) / 1.852 * 10, 4, Halves::AwayFromZero, SpeedFiller);
            q += 4;
        }
        if (type >= 3)
            q += 4;
        if (type == 4) {
            q += 32;
            course = paddedWhole(double(single(block, q)), 3, Halves::AwayFromZero, CourseFiller);
        }
        TrkFields f;
        f.latitude = singlePosition(lat, u'N', u'S', "00");
        f.longitude = singlePosition(lon, u'E', u'W', "000");
        f.date = date.toString(QStringLiteral("yyyy-MM-dd"));
        f.time = two(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(s);
        f.altitude = altitude;
        f.speed = speed;
        f.course = course;
        rows << buildTrkRow(f);
    }
    return rows;
}

namespace {
bool checksumOk(const QByteArray& reply)
{
    // "...*hh\r\n"
    if (reply.size() < 6)
        return false;
    const QByteArray upToStar = reply.left(reply.size() - 4);
    return upToStar.endsWith('*') && RbtCheckSum(upToStar) == reply.mid(reply.size() - 4, 2).toUpper();
}

// Text between the comma behind the name and the star, which stands five bytes before the end;
// empty when there are no fields.
QByteArray fieldsOf(const QByteArray& reply, int nameLength)
{
    const int from = 1 + nameLength + 1;
    const int star = int(reply.size()) - 5;
    return from <= star ? reply.mid(from, star - from) : QByteArray();
}
} // namespace

// Gives at most one reply per call. Further replies stay buffered and are fetched by calling again
// with no new bytes.
bool RbtAssembler::feed(const QByteArray& bytes, const QByteArray& expectedTag, int expectedLength, bool listReceived,
                        RbtReply& reply)
{
    m_buffer.append(bytes);
    if (m_buffer.size() > MaxBuffer)
        m_buffer.remove(0, m_buffer.size() - MaxBuffer);
    QByteArray header = expectedTag;
    if (m_buffer.mid(1).startsWith("PSRFTXTSFAM"))
        header = "$PSRFTXTSFAM";
    else if (m_buffer.mid(1).startsWith("PSRFTXT"))
        header = "$PSRFTXT";
    // An incomplete reply stays in the buffer together with whatever precedes it; both are removed
    // once it is complete.
    const int at = m_buffer.indexOf(header);
    if (at < 0)
        return false;
    QByteArray t = m_buffer.mid(at);
    const bool block = t.mid(1, 6) == "LOG102";
    if (block) {
        if (t.size() < expectedLength)
            return false;
        t = t.left(expectedLength);
        if (!t.endsWith("\r\n") || t.size() < 5 || t[t.size() - 5] != '*') {
            // Not a whole block after all: drop it, the request goes again.
            m_buffer.clear();
            // allGood is false here, which makes the caller repeat its command.
            reply = {QByteArray("LOG102"), QByteArray(), false};
            return true;
        }
    } else {
        const int end = t.indexOf("\r\n");
        if (end < 0)
            return false;
        t = t.left(end + 2);
    }
    m_buffer.remove(0, at + t.size());
    reply = RbtReply();
    if (header == "$PSRFTXTSFAM" || header == "$PSRFTXT") {
        reply.name = header.mid(1);
        reply.fields = fieldsOf(t, int(reply.name.size()));
        reply.allGood = checksumOk(t);
        return true;
    }
    if (block && !listReceived) {
        // While the logs are being listed only the first line matters, for the time of its first
        // record. Byte 10 is its data length: 240 gives a line of 256 bytes.
        t = t.left(qMin<qsizetype>(t.size(), (t.size() > 10 ? quint8(t[10]) : 0) + 16));
    } else if (block) {
        // Consecutive replies: the first gives its header bytes and data,
        // the others their data.
        QByteArray joined;
        QByteArray rest = t;
        bool first = true;
        while (!rest.isEmpty()) {
            // At least 16 bytes or the whole remainder, so the loop always comes to an end.
            const int len = rest.size() > 10 ? quint8(rest[10]) + 16 : int(rest.size());
            const QByteArray r = rest.left(len);
            rest.remove(0, len);
            if (!checksumOk(r)) {
                reply.allGood = false;
                continue;
            }
            // Cuts off the eight bytes of "$LOG102," and the five from the star on; what remains
            // is the three header bytes and the data.
            const QByteArray data = r.mid(8, r.size() - 5 - 8);
            joined += first ? data : data.mid(3);
            first = false;
        }
        reply.name = "LOG102";
        reply.fields = joined;
        return true;
    }
    reply.allGood = checksumOk(t);
    const int comma = t.indexOf(',');
    const int star = int(t.size()) - 5;
    // A reply without a comma has its name running up to the star.
    reply.name = comma > 0 && comma < star ? t.mid(1, comma - 1) : t.mid(1, qMax(0, star - 1));
    reply.fields = comma > 0 && comma < star ? t.mid(comma + 1, star - comma - 1) : QByteArray();
    return true;
}

} // namespace tolvex
