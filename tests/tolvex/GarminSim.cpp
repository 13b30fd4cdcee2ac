/*
 * Plays a Garmin unit whose transfer is driven by the host's acknowledgements. Host bytes are
 * split into frames, and onPacket picks the answer: a product request brings product data and then
 * the protocol list, while a track request brings the record count, the track header, the points
 * one by one and a closing packet. sendPacket remembers the last packet so that a refusal can have
 * it repeated. The fault settings are looked at as packets pass, so a test can set them
 * beforehand.
 */
#include "GarminSim.h"

#include "common/OleDate.h"

#include <cmath>
#include <cstring>

using namespace tolvex;

namespace {
QByteArray le16(int v) { return QByteArray().append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
QByteArray le32(quint32 v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}
} // namespace

GarminSim::GarminSim(Pty& pty) : m_pty(pty)
{
    m_pty.onRead = [this](const QByteArray& b) { onHostBytes(b); };
}

// Scales 180 degrees to the largest 32-bit value, so 90 degrees becomes 1073741824.
qint32 GarminSim::semicircles(double degrees) { return qint32(std::llround(degrees * 2147483647.0 / 180.0)); }

qint32 GarminSim::garminTime(const QDateTime& utc) { return qint32(orvane::trackTimeBase().secsTo(utc)); }

QByteArray GarminSim::pointData(const GarminPoint& p) const
{
    quint32 altBits;
    // Copies the float's bits unchanged, so that le32 can write them low byte first.
    std::memcpy(&altBits, &p.altitude, 4);
    // D301: position, time, altitude, depth, new-track flag (21 bytes).
    QByteArray d = le32(quint32(p.latSemi)) + le32(quint32(p.lonSemi)) + le32(quint32(p.time)) + le32(altBits);
    const float depth = 1.0e25f;
    quint32 depthBits;
    std::memcpy(&depthBits, &depth, 4);
    d += le32(depthBits);
    d.append(char(0));
    return d;
}

void GarminSim::sendPacket(int id, const QByteArray& data, bool corrupt, bool withAck, int ackId)
{
    // Kept as given, before any corruption, so the repeat after a refusal carries a good checksum.
    m_lastSentId = id;
    m_lastSentData = data;
    QByteArray bytes;
    if (garbageBeforeFrames)
        bytes += QByteArray("\x03\x55\x10\x03\xAA", 5);
    if (withAck)
        bytes += GarminWirePacket(PidAckByte, QByteArray().append(char(ackId)).append('\0'));
    QByteArray packet = GarminWirePacket(id, data);
    // Only this copy is spoiled; the third byte from the end lies in front of the two closing
    // bytes.
    if (corrupt)
        packet[packet.size() - 3] = char(packet[packet.size() - 3] ^ 0x5A);
    bytes += packet;
    if (byteByByte) {
        for (char c : bytes)
            m_pty.write(QByteArray(1, c));
    } else {
        m_pty.write(bytes);
    }
}

void GarminSim::onHostBytes(const QByteArray& bytes)
{
    for (const GarminFrame& f : m_frames.feed(bytes))
        onPacket(f);
}

void GarminSim::onPacket(const GarminFrame& f)
{
    // A damaged frame is dropped without an answer and does not appear in received.
    if (!f.valid)
        return;
    const int id = f.id();
    const QByteArray data = f.text.mid(3, quint8(f.text[2]));
    received << id;
    if (id == PidAckByte && data.size() >= 1 && quint8(data[0]) == 34)
        ++pointsAcked;
    if (id == 10 && data.size() >= 1 && data[0] == 0) {
        abortSeen = true;
        return;
    }
    // Tested after the packet is noted and an abort is seen, so both still register once the unit
    // is silent. With 3, three points go out and the acknowledgement of the third gets no answer;
    // -1 turns this off.
    if (silentAfterPoints >= 0 && m_sentPoints >= silentAfterPoints)
        return;
    if (hangUpAfterPoints >= 0 && m_sentPoints >= hangUpAfterPoints) {
        m_pty.hangUp();
        return;
    }
    auto ackThen = [&](int nextId, const QByteArray& nextData) {
        if (mergeAckWithNext) {
            sendPacket(nextId, nextData, false, true, id);
        } else {
            m_pty.write(GarminWirePacket(PidAckByte, QByteArray().append(char(id)).append('\0')));
            sendPacket(nextId, nextData);
        }
    };
    if (id == PidNakByte) {
        ++naks;
        // Repeats the packet without moving on to another point or raising the count of points
        // sent.
        sendPacket(m_lastSentId, m_lastSentData);
        return;
    }
    if (id == PidProductRqst) {
        ackThen(PidProductData, le16(productId) + le16(softwareVersion) + description + QByteArray(1, '\0'));
        return;
    }
    if (id == 10 && data.size() >= 1 && data[0] == 6) {
        ackThen(27, le16(sendZeroRecords ? 0 : int(points.size()) + (countTrackHeader ? 1 : 0)));
        return;
    }
    if (id != PidAckByte || data.isEmpty())
        return;
    const int acked = quint8(data[0]);
    switch (acked) {
    case PidProductData:
        if (!capabilities.isEmpty())
            sendPacket(PidProtocolArray, GarminCapabilityArray(capabilities));
        break;
    case 27:
        sendPacket(99, QByteArray("\x01\xFF", 2) + "ACTIVE LOG" + QByteArray(1, '\0'));
        break;
    case 99:
    case 34:
        // The header's acknowledgement brings the first point and each point's acknowledgement the
        // next. With two points, the third acknowledgement brings packet 12, whose own
        // acknowledgement gets no answer.
        if (m_nextPoint < points.size()) {
            // m_corrupted stays set, so only one point is ever spoiled.
            const bool corrupt = corruptFirstPoint && !m_corrupted;
            m_corrupted = m_corrupted || corrupt;
            sendPacket(34, pointData(points[m_nextPoint++]), corrupt);
            ++m_sentPoints;
        } else {
            sendPacket(12, le16(6));
        }
        break;
    default:
        break;
    }
}
