/*
 * Plays a RoyalTek logger in memory. feed() gathers written bytes into CRLF-ended lines, checks
 * their checksums and returns the answers as one byte array, with record() and block() building
 * the binary log data. The link hands writes to feed() at once but delivers the answer from the
 * event loop, and it accepts writes only after its posted open has run.
 */
#include "RbtSim.h"

#include <QMetaObject>
#include <QTimer>

#include <cmath>
#include <cstring>

using namespace tolvex;

namespace {
// Shifting the value gives the low byte first on any host: 1.0f is 0x3F800000 and becomes 00 00 80
// 3F.
QByteArray le(float f)
{
    quint32 v;
    std::memcpy(&v, &f, 4);
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}
float rad(double deg) { return float(deg * M_PI / 180.0); }
} // namespace

// Type 0 takes 12 bytes, types 1 to 3 add four each, and type 4 makes 60: 24 + 32 + 4. The size
// must equal the layout's recordBytes, because block() cuts its lines by that number.
QByteArray RbtSim::record(const RbtFix& f, int type)
{
    QByteArray r(1, '\0');
    r.append(char(f.time.hour()));
    r.append(char(f.time.minute()));
    r.append(char(f.time.second()));
    r += le(rad(f.lat)) + le(rad(f.lon));
    if (type >= 1)
        r += le(f.altitude);
    if (type >= 2)
        r += le(f.speed);
    if (type >= 3)
        r += QByteArray(4, '\x2A');  // "*" inside the data
    if (type == 4)
        r += QByteArray(32, '\r') + le(f.course);
    return r;
}

QByteArray RbtSim::reply(const QByteArray& name, const QByteArray& args)
{
    QByteArray out = chatter ? RbtSentence("PSRFTXT", "Version 1.0") : QByteArray();
    return out + RbtSentence(name, args);
}

QByteArray RbtSim::block(qint64 address, int type, int count)
{
    // The log whose memory holds the address.
    const RbtLayout l = RbtLayoutOf(type);
    QByteArray data;
    for (const RbtSimLog& log : logs) {
        if (log.type != type || address < log.start)
            continue;
        // Whole division: with 60-byte records, an address 120 past the start gives record 2.
        const qint64 first = (address - log.start) / l.recordBytes;
        for (int i = 0; i < count; ++i) {
            const qint64 k = first + i;
            // Records past the last fix are filled with zeros, so the block keeps the asked count.
            data += k < log.fixes.size() ? record(log.fixes[int(k)], type) : QByteArray(l.recordBytes, '\0');
        }
        break;
    }
    QByteArray out;
    bool corrupt = corruptBlocks > 0;
    if (corrupt)
        --corruptBlocks;
    for (int at = 0; at < data.size(); at += l.perLine * l.recordBytes) {
        const QByteArray part = data.mid(at, l.perLine * l.recordBytes);
        // The name and comma fill bytes 0 to 7, so the length is byte 10, set before the checksum
        // is taken.
        QByteArray s = QByteArray("$LOG102,") + '\x01' + '\x02' + char(part.size() / l.recordBytes * l.recordBytes & 0xFF);
        // The third header byte is the data length of the line.
        s[10] = char(part.size());
        s += part + "*";
        QByteArray sum = RbtCheckSum(s);
        if (corrupt) {
            // Two candidates make the sum wrong even when the right one is 00.
            sum = "00" == sum ? "11" : "00";
            corrupt = false;
        }
        out += s + sum + "\r\n";
    }
    return out;
}

QByteArray RbtSim::feed(const QByteArray& bytes)
{
    m_in += bytes;
    QByteArray out;
    int end;
    // An unfinished line stays in m_in until a later call completes it.
    while ((end = m_in.indexOf("\r\n")) >= 0) {
        const QByteArray line = m_in.left(end);
        m_in.remove(0, end + 2);
        const int star = line.lastIndexOf('*');
        // A line that fails here gets no reply and no entry in commands.
        if (!line.startsWith('$') || star < 0 || RbtCheckSum(line.left(star + 1)) != line.mid(star + 1))
            continue;
        const QByteArray body = line.mid(1, star - 1);
        const QByteArray cmd = body.left(7);
        const QList<QByteArray> args = body.mid(8).split(',');
        commands << body;
        if (cmd == "PROY107") {
            out += reply("LOG107", "1");
        } else if (cmd == "PROY103") {
            out += reply("LOG103", "1");
        } else if (cmd == "PROY108") {
            out += reply("LOG108", "A,B,C,D,E,F,G," + QByteArray::number(logs.size()) + ",1");
        } else if (cmd == "PROY101") {
            // A missing index reads as 0; one out of range gets no reply.
            const int i = args.value(0).toInt();
            if (i >= 0 && i < logs.size()) {
                const RbtSimLog& l = logs[i];
                out += reply("LOG101", l.date.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "," + QByteArray::number(l.type)
                                           + "," + QByteArray::number(l.fixes.size()) + "," + QByteArray::number(l.start));
            }
        } else if (cmd == "PROY102") {
            out += block(args.value(0).toLongLong(), args.value(1).toInt(), args.value(2).toInt());
        } else if (cmd == "PROY109") {
            out += reply("LOG109", "1");
        }
    }
    return out;
}

void SimSppLink::open()
{
    QMetaObject::invokeMethod(this, [this] {
        m_open = true;
        emit connected(0);
    }, Qt::QueuedConnection);
}

void SimSppLink::close()
{
    if (!m_open)
        return;
    // Cleared at once, so answers already posted are dropped.
    m_open = false;
    QMetaObject::invokeMethod(this, [this] { emit disconnected(); }, Qt::QueuedConnection);
}

bool SimSppLink::write(const QByteArray& bytes)
{
    if (!m_open)
        return false;
    const QByteArray out = m_sim.feed(bytes);
    if (out.isEmpty())
        return true;
    const int half = int(out.size()) / 2;
    QMetaObject::invokeMethod(this, [this, a = out.left(half), b = out.mid(half)] {
        if (!m_open)
            return;
        emit dataReceived(a);
        // The receiver of the first piece may have closed the link.
        if (m_open)
            emit dataReceived(b);
    }, Qt::QueuedConnection);
    return true;
}

void FakeBtStack::startDiscovery(int, std::function<void(bool, const QList<BtDevice>&)> done)
{
    ++searches;
    // Copied now, so later changes to the fields do not alter a search under way.
    const bool ok = listOk;
    const QList<BtDevice> found = devices;
    QTimer::singleShot(0, [done, ok, found] { done(ok, found); });
}
