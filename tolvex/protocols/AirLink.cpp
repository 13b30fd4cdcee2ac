/*
 * Runs the download conversation with an Air Observer logger and turns its memory into track rows.
 * For each reply airRound stores what it needs, often sends the next request itself, and returns a
 * verdict as text. HandleAir acts on that verdict for the serial link, while AirTreateInPacketUsb
 * reads on until a verdict is not empty. Reads of 32 bytes scan the sector headers for the used
 * range, then reads of 128 bytes walk through it. Progress is kept in the session in lib(), which
 * is reset before each scan.
 */
#include "tolvex/protocols/AirLink.h"

#include "tolvex/VexlinkPrivate.h"
#include "tolvex/transports/Ftdi.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cmath>

namespace tolvex {

namespace {

const QString kContinue;  // over USB: read the next reply

QDateTime dayOf(const QDateTime& t) { return QDateTime(t.date(), QTime(0, 0)); }
// 30 December 1899 is day zero of OLE Automation dates, so a value on that day stands for a time
// alone.
QDateTime timeOfDay(const QDateTime& t) { return QDateTime(QDate(1899, 12, 30), t.time()); }

void reportLog(VexlinkPrivate& d, long records)
{
    AirSession& a = lib().air;
    d.q->UpdateBarAndList(a.logs + 1, a.startSet ? dayOf(a.logStart) : QDateTime(),
                          a.startSet ? timeOfDay(a.logStart) : QDateTime(), int(records), 0);
}

void oneRecord(VexlinkPrivate& d, const AirRecord& r)
{
    AirSession& a = lib().air;
    // Consecutive records with the same date and time text are sent and counted once; a repeat
    // still updates the previous-record fields below.
    const bool send = r.dateTimeText != a.prevText;
    const QDateTime when = r.when();
    if (a.havePrev) {
        const qint64 minutesNow = when.toSecsSinceEpoch() / 60;
        const qint64 minutesBefore = a.prevWhen.toSecsSinceEpoch() / 60;
        // Whole minutes are compared, so seconds matter at the edge: 10:00:59 to 10:31:00 counts
        // as 31 and starts a new log, while 10:00:00 to 10:30:59 counts as 30 and does not.
        if (minutesNow - minutesBefore > 30) {
            a.moreLogs = true;
            // The counter is one ahead of the records sent, and the current record is not in it
            // yet. A first log ending at counter 121 reports 120; if the next ends at 171, it
            // reports 170 - 120 = 50.
            const long records = (a.counter - 1) - a.reported;
            a.reported += records;
            reportLog(d, records);
            ++a.logs;
            a.logStart = when;
            a.startSet = true;
        }
    } else if (!a.startSet) {
        a.logStart = when;
        a.startSet = true;
    }
    a.prevText = r.dateTimeText;
    a.prevWhen = when;
    a.havePrev = true;
    if (send) {
        d.q->TrkUtData(QStringLiteral("T, ") + r.latitude + QStringLiteral(", ") + r.longitude + QStringLiteral(", ")
                       + r.dateTimeText + QStringLiteral(", ") + r.altitude + QStringLiteral(", ") + r.speed
                       + QStringLiteral(", 999, 9999"));
        ++a.counter;
    }
}

QString finish(VexlinkPrivate& d, bool usb)
{
    AirSession& a = lib().air;
    // The last log has no gap behind it to trigger its report, so it is reported here.
    reportLog(d, (a.counter - 1) - a.reported);
    a.logs = 0;
    a.reported = 0;
    a.logStart = QDateTime();
    a.startSet = false;
    // The USB loader takes "True" as success; the serial side needs "DownOk" to know that it must
    // set the speed back.
    return usb ? QStringLiteral("True") : QStringLiteral("DownOk");
}

// Start byte, length, kind and command come before the sector, hence index 4. The sector is taken
// from the request because headerScan gets only the reply's data.
int sectorOf(const QByteArray& readPacket) { return readPacket.size() >= 9 ? quint8(readPacket[4]) : 0; }

QString headerScan(VexlinkPrivate& d, const QByteArray& h, int& expected, bool usb)
{
    LibState& s = lib();
    AirSession& a = s.air;
    const int sector = sectorOf(s.lastPacket);
    const quint8 used = quint8(h[0]), empty = quint8(h[8]);
    // A sector with records. Partial size and written end are overwritten by each such sector, so
    // after the scan they describe the last one.
    if (used == 0x10 && empty != 0xFF) {
        const int partial = AirPartialEstimate(quint8(h[16]), quint8(h[17]));
        if (partial >= 0)
            a.partial = partial;
        a.writtenEnd = AirWrittenEnd(quint8(h[16]), quint8(h[17]));
        if (!a.firstFound) {
            a.firstSector = sector;
            a.readSector = sector;
            a.firstFound = true;
        }
    } else if (used == 0x10 && empty == 0xFF && a.firstFound) {
        // The first empty sector behind used ones closes the range: records in sectors 3 to 5 and
        // an empty sector 6 give a last sector of 5.
        a.lastSector = sector - 1;
        // A sector of 65536 bytes less its 32-byte header holds 3639 whole records of 18 bytes.
        // Full sectors count with that number, the last one with its partial estimate.
        a.estimate = long(a.lastSector - a.firstSector) * 3639 + a.partial;
        // One sector with a single written block estimates to 0, but AirUsbLoad reads 0 as no
        // logged tracks, so at least 1 is kept.
        if (a.estimate == 0)
            a.estimate = 1;
        d.q->SetNoOffRecords(int(a.estimate));
        a.dataPhase = true;
        expected = 134;
    }
    if (a.dataPhase) {
        AirSend(d, AirReadPacket(a.readSector, 0, 128));
    } else {
        int next;
        if (sector >= 31) {
            // Round the memory twice: no sector holds records, the logger
            // holds no log (said at once); or none ends them.
            if (a.wrap)
                return a.firstFound ? QStringLiteral("False") : QStringLiteral("Empty");
            next = 0;
            a.wrap = true;
        } else {
            next = sector + 1;
        }
        AirSend(d, AirReadPacket(next, 0, 32));
    }
    return usb ? kContinue : QStringLiteral("R");
}

QString recordBlock(VexlinkPrivate& d, const QByteArray& block, bool usb)
{
    LibState& s = lib();
    AirSession& a = s.air;
    QByteArray bytes;
    if (a.dataPhase) {
        // First block of a sector: the records start behind the header.
        a.offLow = 0;
        a.offHigh = 0;
        a.dataPhase = false;
        // Records do not run across sectors, so bytes left over from the previous sector are
        // dropped.
        a.carry.clear();
        bytes = block.mid(32);
    } else {
        // Records do run across blocks. The first block has 128 - 32 = 96 bytes, which is five
        // records and 6 bytes over; with the next 128 that makes 134, seven records and 8 over.
        bytes = a.carry + block;
    }
    a.carry.clear();
    bool endMarker = false;
    int p = 0;
    QPointer<Vexlink> self(d.q);
    for (; p + 18 <= bytes.size(); p += 18) {
        const AirRecord r = AirDecodeRecord(bytes.mid(p, 18));
        if (r.endMarker) {
            endMarker = true;
            break;
        }
        // A record that fails its checks is skipped without ending the download.
        if (r.valid)
            oneRecord(d, r);
        if (!self)
            return QStringLiteral("False");
        // The receiver of a row may have raised the flag. Returning without a new request stops
        // the reading.
        if (s.abortFlag) {
            a.reported = 0;
            return QStringLiteral("False");
        }
    }
    if (!endMarker)
        a.carry = bytes.mid(p);
    // The estimate counts a sector's written blocks in pairs and may fall
    // short of the records: the reading ends at the end marker, or at the
    // end of the last written block of the last sector with records.
    const bool writtenPartRead =
        a.readSector == a.lastSector && a.offHigh * 256 + a.offLow + 128 >= a.writtenEnd;
    // With three written blocks the written end is 12288. The block read at offset 47 * 256 + 128
    // = 12160 reaches it, and the download finishes even without an end marker.
    if (endMarker || writtenPartRead)
        return finish(d, usb);
    // The offset moves in steps of 128: the low part switches between 0 and 128, and the high part
    // rises after every second block. After 255 and 128 the sector is used up.
    if (a.offLow == 0) {
        a.offLow = 128;
    } else {
        a.offLow = 0;
        if (a.offHigh == 255) {
            ++a.readSector;
            a.offHigh = 0;
            // Makes the next block count as the first of its sector, so that its 32 header bytes
            // are cut off again.
            a.dataPhase = true;
            a.carry.clear();
            // Sectors run from 0 to 31; past the last one there is nothing more to request.
            if (a.readSector > 31)
                return finish(d, usb);
        } else {
            ++a.offHigh;
        }
    }
    AirSend(d, AirReadPacket(a.readSector, a.offHigh * 256 + a.offLow, 128));
    return usb ? kContinue : QStringLiteral("R");
}

// One reply; an empty verdict over USB means: read the next reply.
QString airRound(VexlinkPrivate& d, const AirReply& reply, int& expected, bool usb)
{
    LibState& s = lib();
    AirSession& a = s.air;
    if (s.abortFlag)
        return QStringLiteral("False");
    const QByteArray& data = reply.data;
    switch (reply.command) {
    case 'x':
        a.xText = data;
        // USB asks for the name at once; on the serial link the verdict lets HandleAir switch the
        // speed first.
        if (usb) {
            expected = 25;
            AirSend(d, AirPacket('I', 0, {}));
            return kContinue;
        }
        return QStringLiteral("x");
    case 'A':
        // A single 0 byte becomes "True", which HandleAir takes as the end of the conversation;
        // other answers lead on to the name request.
        return data.size() == 1 && data[0] == 0 ? QStringLiteral("True") : QStringLiteral("A");
    case 'I': {
        // A name without its 0 byte is taken whole.
        const int end = data.indexOf('\0');
        s.product = QString::fromLatin1(end < 0 ? data : data.left(end));
        a.counter = 1;
        a.carry.clear();
        return usb ? s.product : QStringLiteral("I");
    }
    case 'F':
        return QStringLiteral("True");
    case 'R':
        // The data size alone tells a header from a record block, so requests must keep to 32 and
        // 128 bytes.
        if (data.size() == 32)
            return headerScan(d, data, expected, usb);
        if (data.size() == 128)
            return recordBlock(d, data, usb);
        return usb ? kContinue : QStringLiteral("R");
    default:
        if (reply.command == AirKindD1 && (data.startsWith('R') || data.startsWith('W')))
            return QStringLiteral("True");
        return usb ? kContinue : QString(QLatin1Char(reply.command));
    }
}

// Waits for the next whole packet from the device (bounded); false on
// time-out. The bytes are cut into packets at their start byte, so a stray
// byte on the line is skipped instead of shifting every later packet.
bool AirReceiveUsbPacket(VexlinkPrivate& d, AirReply& reply)
{
    // One deadline covers the whole wait; bytes that do not complete a packet do not extend it.
    QDeadlineTimer deadline(usbReplyTimeoutMs());
    // One read may bring several packets, so those still queued are used up before the device is
    // read again.
    while (d.usbPackets.isEmpty()) {
        QByteArray bytes;
        if (!d.ftdi || !d.ftdi->readAvailable(bytes)) {
            d.clearUsbInput();
            return false;
        }
        d.usbPackets += d.usbFrames.feed(bytes);
        if (!d.usbPackets.isEmpty())
            break;
        if (deadline.hasExpired()) {
            // Clearing the input keeps a late half packet from being joined to the reply to a
            // later request.
            d.clearUsbInput();
            return false;
        }
        QThread::msleep(1);
    }
    reply = AirSplit(d.usbPackets.takeFirst());
    return true;
}

QString AirTreateInPacketUsb(VexlinkPrivate& d, int& expected)
{
    // Cleared on entry, so only an abort raised while this loop runs ends it.
    lib().abortFlag = false;
    for (;;) {
        AirReply reply;
        if (!AirReceiveUsbPacket(d, reply))
            return QStringLiteral("False");
        if (reply.command == 0)
            continue;  // an empty reply: wait for the next one
        const QString verdict = airRound(d, reply, expected, true);
        if (!verdict.isEmpty())
            return verdict;
    }
}

bool AirUsbConnect(VexlinkPrivate& d)
{
    LibState& s = lib();
    QString verdict;
    for (;;) {
        s.abortFlag = false;
        // Three wake-up calls are tried before the user is asked. Success brings the product name
        // as verdict, because airRound follows the wake-up with the name request.
        for (int attempt = 0; attempt < 3; ++attempt) {
            s.air.firstFound = false;
            AirSend(d, AirPacket('x', 0, {}));
            int expected = 13;
            verdict = AirTreateInPacketUsb(d, expected);
            if (verdict != QLatin1String("False"))
                break;
        }
        if (verdict != QLatin1String("False"))
            break;
        const QString text = BytResText(2704, {QStringLiteral("|1"), QString::number(d.comPortSet),
                                               QStringLiteral("|2"), QStringLiteral("\r\n")});
        if (prompter().message(text, Prompter::Retry | Prompter::Cancel, Prompter::Warning,
                               QStringLiteral("Air Observer not found"))
            != Prompter::Retry)
            return false;
    }
    s.product = verdict;
    QPointer<Vexlink> self(d.q);
    d.q->GpsModell(verdict.trimmed() + QLatin1Char(' ') + QString::fromLatin1(s.air.xText));
    if (!self)
        return false;
    // An abort raised while the model was being announced leaves the logger unidentified, and
    // AirUsbLoad then stops.
    if (!s.abortFlag)
        s.identified = true;
    return true;
}

} // namespace

void AirSend(VexlinkPrivate& d, const QByteArray& packet)
{
    LibState& s = lib();
    // headerScan reads the sector out of this copy, so each read request has to pass through here.
    s.lastPacket = packet;
    if (s.airUsb) {
        if (d.ftdi)
            d.ftdi->write(packet);
    } else {
        d.send(packet);
    }
}

void HandleAir(VexlinkPrivate& d, const QByteArray& packet)
{
    LibState& s = lib();
    const AirReply reply = AirSplit(packet);
    s.air.lastData = reply.data;
    s.abortFlag = false;
    int expected = 13;
    // "R" and "False" match no branch below: for "R" the next request may already be out, and
    // after "False" none follows.
    const QString verdict = airRound(d, reply, expected, false);
    if (verdict == QLatin1String("x")) {
        s.speedSwitchPending = true;
        s.reconnectPending = true;
        AirSend(d, AirPacket('A', AirKindSpeed, SetAirBaud(true).toLatin1()));
    } else if (verdict == QLatin1String("A")) {
        AirSend(d, AirPacket('I', 0, {}));
    } else if (verdict == QLatin1String("I")) {
        QPointer<Vexlink> self(d.q);
        emit d.q->GpsName(s.product.trimmed() + QLatin1Char(' ') + QString::fromLatin1(s.air.xText));
        if (!self)
            return;
        s.identified = true;
        const QByteArray x = s.air.xText;
        const QString product = s.product;
        // The reset also wipes the wake-up text, so it is copied out first and put back.
        s.air.reset();
        s.air.xText = x;
        s.product = product;
        AirSend(d, AirReadPacket(0, 0, 32));
    } else if (verdict == QLatin1String("DownOk") || verdict == QLatin1String("Empty")) {
        if (verdict == QLatin1String("Empty")) {
            // Said at once, not after the inactivity limit; the speed is
            // set back and the line closed as after a download.
            QPointer<Vexlink> self(d.q);
            d.endAs(Vexlink::DownloadEnd::Empty);
            emit d.q->GpsEmpty();
            if (!self)
                return;
        }
        s.speedSwitchPending = true;
        AirSend(d, AirPacket('A', AirKindSpeed, SetAirBaud(false).toLatin1()));
    } else if (verdict == QLatin1String("True")) {
        // The logger ended the conversation: report it rather than stall.
        s.airStopped = true;
        d.disconnectClient();
    }
}

void AirUsbLoad(VexlinkPrivate& d)
{
    LibState& s = lib();
    bool connected = true;
    if (!s.identified)
        connected = AirUsbConnect(d);
    if (s.abortFlag || !connected)
        return;
    // Counters and scan results of an earlier download must not leak into this one.
    s.air.reset();
    AirSend(d, AirReadPacket(0, 0, 32));
    int expected = 38;
    // Blocks until the whole download has ended, as the loop behind it handles the scan and all
    // record blocks.
    const QString verdict = AirTreateInPacketUsb(d, expected);
    QPointer<Vexlink> self(d.q);
    if (verdict == QLatin1String("True")) {
        emit d.q->TmrStopp();
        if (self && s.air.moreLogs)
            emit d.q->MoreLoggs();
        if (!self)
            return;
        if (!s.abortFlag) {
            emit d.q->DownOk();
        } else {
            s.abortFlag = false;
            emit d.q->Aborted();
        }
        // The next load therefore starts with a new wake-up.
        s.identified = false;
    } else if (verdict == QLatin1String("Empty")) {
        // The scan went round the memory without a sector of records: the
        // host says so at once, in its own box.
        d.endAs(Vexlink::DownloadEnd::Empty);
        s.identified = false;
        emit d.q->TmrStopp();
        if (self)
            emit d.q->GpsEmpty();
        if (self)
            emit d.q->GpsDisconnected();
    } else if (s.air.estimate == 0) {
        prompter().message(QStringLiteral("No logged Tracks"), Prompter::Ok, Prompter::Warning, QString());
    } else {
        emit d.q->TmrStopp();
        if (self)
            emit d.q->Aborted();
    }
}

} // namespace tolvex
