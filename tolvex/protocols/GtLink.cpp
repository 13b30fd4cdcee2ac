/*
 * Runs the logger's session as a chain in which an answer triggers the next request: 02, 09, 17,
 * then 1D for one sector after another, and 01 to close. HandleGt checks the checksum of a unit
 * and passes it to GTTreatInPacket, which drops packets until the expected request has been
 * acknowledged. A good sector is decoded and endOfSector chooses between the next sector and the
 * close. Session, decoder and last packet live in the library state, not in the connection, so
 * GtStart has to reset the session first. Signals and callbacks may destroy the Vexlink object,
 * hence the QPointer tests after them.
 */
#include "tolvex/protocols/GtLink.h"

#include "tolvex/VexlinkPrivate.h"

#include "quillet/Quillet.h"

namespace tolvex {

namespace {

constexpr int MaxResends = 5;

QString hexByte(quint8 b) { return QString::number(b, 16).toUpper(); }

// Keeps the packet so that resend() can repeat it after a Nack or a bad checksum.
void sendGt(VexlinkPrivate& d, const QByteArray& packet)
{
    lib().lastPacket = packet;
    d.send(packet);
}

// Sends the last message again; after too many in a row the logger is given up.
void resend(VexlinkPrivate& d)
{
    LibState& s = lib();
    // Five resends go out; the sixth failure ends the connection. The count starts again with a
    // sector that passes its checksum.
    if (++s.gt.resends > MaxResends) {
        logLine(QStringLiteral("GT-730 gave up after ") + QString::number(MaxResends) + QStringLiteral(" resends"));
        s.abortFlag = true;
        d.disconnectClient();
        return;
    }
    d.send(s.lastPacket);
}

void endOfSector(VexlinkPrivate& d, const QByteArray& sector, int end)
{
    LibState& s = lib();
    s.gt.sectorMode = false;
    s.gt.resends = 0;
    // Counts the FF bytes from the end of the records. An unwritten sector gives 4096 and closes
    // the session; a single full record leaves at most 4078, so the next sector is requested.
    int run = 0;
    while (end + run < sector.size() && quint8(sector[end + run]) == 0xFF)
        ++run;
    if (run < 4090 && s.gt.sectorNo < 0xFFFF) {
        ++s.gt.sectorNo;
        QPointer<Vexlink> self(d.q);
        d.q->CountRecords(s.gt.sectorNo);
        if (!self)
            return;
        s.gt.expectedId = 0x1D;
        sendGt(d, GtSectorRequest(s.gt.sectorNo));
    } else {
        s.gt.expectedId = 0x01;
        sendGt(d, GtClosePacket());
        s.gtDecoder.recordCount = 0;
    }
}

// Returns "True" when the close is acknowledged, "Empty" when the log status shows no records, and
// otherwise an empty string.
QString GTTreatInPacket(VexlinkPrivate& d, quint8 id, const QByteArray& body)
{
    LibState& s = lib();
    GtSession& g = s.gt;
    if (id == 0x84) {
        logLine(QStringLiteral("GT-730 Nack ") + hexByte(body.isEmpty() ? 0 : quint8(body[0])));
        resend(d);
        return QString();
    }
    // -1 matches no request id, so an acknowledgement without a body is ignored.
    const int first = body.isEmpty() ? -1 : quint8(body[0]);
    if (id == 0x83 && first == g.expectedId)
        g.acknowledged = true;
    if (!g.acknowledged)
        return QString();
    switch (id) {
    case 0x80:
        g.acknowledged = false;
        g.expectedId = 0x09;
        sendGt(d, GtPacket('\x09', QByteArray(1, '\0')));
        break;
    case 0x83:
        if (first == 0x09) {
            g.acknowledged = false;
            g.expectedId = 0x17;
            sendGt(d, GtPacket('\x17', QByteArray()));
        } else if (first == 0x1D) {
            // Raw sector bytes follow this acknowledgement, so the splitter has to be asked in
            // sector mode from here on.
            g.sectorMode = true;
        } else if (first == 0x01) {
            return QStringLiteral("True");
        }
        break;
    case 0x94:
        // A body too short to hold byte 32 is treated like a zero there.
        if (body.size() >= 33 && body[32] != 0) {
            g.acknowledged = false;
            g.sectorNo = 0;
            g.expectedId = 0x1D;
            sendGt(d, GtSectorRequest(0));
        } else {
            // The log status counts no record: nothing will come.
            g.acknowledged = false;
            return QStringLiteral("Empty");
        }
        break;
    // HandleGt passes a checked sector under this id, so it meets the same acknowledgement test as
    // a received packet.
    case 0xFD: {
        QPointer<Vexlink> self(d.q);
        s.gtDecoder.leapSec = s.leapSec;
        s.gtDecoder.logBreak = [&d](long logNo, const QDateTime& when, long records) {
            // Date and time of day go out separately; the time is set on 1899-12-30, day zero of
            // OLE dates.
            d.q->UpdateBarAndList(int(logNo), QDateTime(when.date(), QTime(0, 0)),
                                  QDateTime(QDate(1899, 12, 30), when.time()), int(records), 0);
        };
        const int end = s.gtDecoder.decodeSector(body, [&](const GtPoint& p) {
            if (self)
                d.q->TrkUtData(p.row);
        });
        // The decoder outlives this call, but the callback refers to d and must not stay behind in
        // it.
        s.gtDecoder.logBreak = nullptr;
        if (!self)
            return QString();
        endOfSector(d, body, end);
        break;
    }
    default:
        break;
    }
    return QString();
}

} // namespace

void logLine(const QString& text)
{
    LibState& s = lib();
    if (s.logOn && s.log && s.log->isOpen())
        s.log->WriteLine(text);
}

void GtStart(VexlinkPrivate& d)
{
    LibState& s = lib();
    s.gt.acknowledged = false;
    s.gt.expectedId = 0x02;
    // A transfer cut off by an abort leaves no sector mode behind.
    s.gt.sectorMode = false;
    s.gt.resends = 0;
    sendGt(d, GtPacket('\x02', QByteArray(1, '\0')));
}

void HandleGt(VexlinkPrivate& d, const GtUnit& unit)
{
    LibState& s = lib();
    QPointer<Vexlink> self(d.q);
    if (unit.kind == GtUnit::BadSector) {
        logLine(QStringLiteral("GT-730 Checksumma Fix Sector ?"));
        // The request goes again and its acknowledgement starts a new transfer.
        s.gt.sectorMode = false;
        resend(d);
        return;
    }
    if (unit.kind == GtUnit::Sector) {
        const QByteArray sector = unit.bytes.left(GtSectorSize);
        // The last of the 4110 bytes; the checksum covers the 4096 sector bytes and not the end
        // mark.
        const quint8 sum = quint8(unit.bytes[GtSectorTransfer - 1]);
        if (quint8(GtCheckSum(sector)) == sum) {
            GTTreatInPacket(d, 0xFD, sector);
        } else {
            logLine(QStringLiteral("GT-730 Checksumma Fix Sector ") + hexByte(sum));
            s.gt.sectorMode = false;
            resend(d);
        }
        return;
    }
    const QByteArray& f = unit.bytes;
    // The splitter lets no length below 1 through, so the id at f[4] is there. The checksum sits
    // at 4 + length: with length 2 that is f[6], behind id and one body byte.
    const int length = (quint8(f[2]) << 8) | quint8(f[3]);
    const char id = f[4];
    const QByteArray body = f.mid(5, length - 1);
    emit d.q->TmrStopp();
    if (!self)
        return;
    if (GtCheckSum(QByteArray(1, id) + body) != f[4 + length]) {
        // Logs the id of the request last sent, not that of the damaged packet.
        logLine(QStringLiteral("GT-730 Checksumma MessId ") + hexByte(s.lastPacket.size() > 4 ? quint8(s.lastPacket[4]) : 0));
        resend(d);
        return;
    }
    const QString verdict = GTTreatInPacket(d, quint8(id), body);
    if (verdict == QLatin1String("Empty")) {
        // Said at once: waiting for sectors that never come would end as a
        // logger that stopped answering.
        if (!self)
            return;
        d.endAs(Vexlink::DownloadEnd::Empty);
        s.identified = false;
        emit d.q->GpsEmpty();
        if (self)
            d.disconnectClient();
        return;
    }
    if (verdict == QLatin1String("True")) {
        if (!self)
            return;
        d.disconnectClient();
        emit d.q->TmrStopp();
        if (self)
            emit d.q->MoreLoggs();
        if (!self)
            return;
        // The flag is used up here, so an abort is reported once and does not mark the next
        // download.
        if (s.abortFlag) {
            s.abortFlag = false;
            emit d.q->Aborted();
        } else {
            emit d.q->DownOk();
        }
        s.identified = false;
    }
}

} // namespace tolvex
