/*
 * Runs the Garmin side of a track download, one received packet at a time. HandleGarmin lets
 * GarminTreatInPacket update the shared state in lib().garmin and acknowledge the packet, then
 * uses the returned id or marker to choose the next step. Product data or a protocol array leads
 * to the transfer command, and the completion packet ends the connection. Signals and row calls
 * can destroy the Vexlink, so a QPointer is tested after them before d is used again.
 */
#include "tolvex/protocols/GarminLink.h"

#include "tolvex/VexlinkPrivate.h"

#include <QSettings>

namespace tolvex {

namespace {

void ack(VexlinkPrivate& d, int id)
{
    d.send(GarminPacket(PidAckByte, QByteArray().append(char(id)).append('\0')));
}

void sendTransferCommand(VexlinkPrivate& d)
{
    // Id and command come from the loaded tables, so GarminSetProtocols must have run first.
    const GarminState& g = lib().garmin;
    d.send(GarminPacket(g.pidCommandData, QByteArray().append(char(g.cmdTransferTrk)).append('\0')));
}

QByteArray dataOf(const QByteArray& packet)
{
    if (packet.size() < 6)
        return QByteArray();
    const int size = quint8(packet[2]);
    // Limited by the bytes really present, so a size byte that is too large does not pull checksum
    // and end bytes into the data.
    return packet.mid(3, qMin(size, int(packet.size()) - 6));
}

// Returns the packet id, or the abort marker when the transfer stops here.
int GarminTreatInPacket(VexlinkPrivate& d, const QByteArray& packet, int id)
{
    LibState& s = lib();
    GarminState& g = s.garmin;
    // Returns before any acknowledgement is sent.
    if (s.abortFlag)
        return GarminAbortMarker;
    const QByteArray data = dataOf(packet);
    QPointer<Vexlink> self(d.q);
    if (id == PidProductData) {
        const QString description = GarminProductDescription(g, data);
        s.product = description.trimmed();
        g.fallback = GarminDefaultProtocols(g, g.productId, g.softwareVersion);
        ack(d, id);
    } else if (id == PidExtProductData || id == PidProtocolArray) {
        if (id == PidProtocolArray)
            GarminSetProtocols(g, data);
        ack(d, id);
    } else if (id == g.pidRecords) {
        // Low byte first: 44, 1 means 300 records.
        g.recordsToCome = data.size() >= 2 ? quint8(data[0]) + 256 * quint8(data[1]) : 0;
        g.recordsCame = 0;
        if (g.recordsToCome == 0) {
            // Nothing will follow: the unit holds no track log.
            ack(d, id);
            return GarminNoTrackMarker;
        }
        d.q->SetNoOffRecords(g.recordsToCome);
        if (!self)
            return GarminAbortMarker;
        ack(d, id);
    } else if (id == g.pidTrkHdr) {
        ++g.recordsCame;
        const QByteArray ident = data.mid(2);
        g.trackIdent = QString::fromLatin1(ident.left(ident.indexOf('\0') < 0 ? ident.size() : ident.indexOf('\0')));
        ack(d, id);
    } else if (id == g.pidTrkData) {
        ++g.recordsCame;
        QString key;
        const QString row = GarminTrackRow(g, data, &key);
        // Consecutive points with the same second give one row, yet each is counted and
        // acknowledged.
        if (!row.isEmpty() && key != g.lastRowKey) {
            g.lastRowKey = key;
            d.q->TrkUtData(row);
            if (!self)
                return GarminAbortMarker;
        }
        ack(d, id);
    } else {
        ack(d, id);
    }
    return id;
}

} // namespace

void HandleGarmin(VexlinkPrivate& d, const QByteArray& packet)
{
    if (packet.size() < 2)
        return;
    LibState& s = lib();
    GarminState& g = s.garmin;
    QPointer<Vexlink> self(d.q);
    const int result = GarminTreatInPacket(d, packet, quint8(packet[1]));
    if (!self)
        return;
    if (result == PidProductData) {
        QSettings settings(libraryName(), libraryName());
        const QString leapPid = settings.value(QStringLiteral("Default/LeapPid")).toString();
        g.leap = GarminLeapListed(leapPid, g.productId);
        emit d.q->LeapSec(g.leap);
        if (!self)
            return;
        emit d.q->GpsName(s.product);
        if (!self)
            return;
        s.identified = true;
        // Units in the built-in table already have their protocols loaded; the others get the
        // command once their protocol array arrives.
        if (g.fallback)
            sendTransferCommand(d);
    } else if (result == PidProtocolArray) {
        sendTransferCommand(d);
    } else if (result == GarminNoTrackMarker) {
        // Said at once: waiting for records that never come would end as a
        // logger that stopped answering.
        d.endAs(Vexlink::DownloadEnd::Empty);
        emit d.q->GpsEmpty();
        if (self)
            d.disconnectClient();
    } else if ((result == g.pidXferCmplt && result != 0) || (result == GarminAbortMarker && s.abortFlag)) {
        // The marker 13 could also be a packet id, so it counts only together with abortFlag;
        // likewise an id of 0 must not match a pidXferCmplt not yet loaded. An aborted transfer is
        // disconnected without being marked whole.
        if (!s.abortFlag)
            d.endAs(Vexlink::DownloadEnd::Whole);
        d.disconnectClient();
    }
}

} // namespace tolvex
