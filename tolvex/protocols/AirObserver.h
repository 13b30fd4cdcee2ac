#pragma once
// Air Observer packets (F0 length body checksum F2) and the fields of its
// 18-byte memory records.

#include "tolvex/Export.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace tolvex {

constexpr char AirKindMemory = char(0xB1);
constexpr char AirKindSpeed = char(0xC1);
constexpr char AirKindD1 = char(0xD1);

// XOR of all bytes.
TOLVEX_EXPORT char AirCheckSum(const QByteArray& text);
// Data of the speed command for a speed in bits per second ("" when unknown).
TOLVEX_EXPORT QByteArray AirGetBaud(long speed);
// "57600" (fast) or "9600" (slow).
TOLVEX_EXPORT QString SetAirBaud(bool fast);
// The packet of a command; kind 0 means none. For "A" with the speed kind the
// data is a speed text.
TOLVEX_EXPORT QByteArray AirPacket(char command, char kind, const QByteArray& data);
// The read of count bytes at sector, offset.
TOLVEX_EXPORT QByteArray AirReadPacket(int sector, int offset, int count);

// A checked packet split into its command letter and data.
struct AirReply {
    char command = 0;
    QByteArray data;
};
// True when packet is one whole packet with the right end, length and
// checksum (the start byte is the splitter's business).
TOLVEX_EXPORT bool AirPacketOk(const QByteArray& packet);
TOLVEX_EXPORT AirReply AirSplit(const QByteArray& packet);

// Cuts received bytes into packets by start byte and length; bytes before a
// start are dropped, a packet failing its end or checksum is dropped and the
// search resumes after its start byte.
class TOLVEX_EXPORT AirSplitter {
public:
    QList<QByteArray> feed(const QByteArray& bytes);
    void clear() { m_buffer.clear(); }
    int pending() const { return int(m_buffer.size()); }

private:
    QByteArray m_buffer;
};

// One decoded record; valid false when a digit nibble is above 9 or the time
// is not within one day.
struct AirRecord {
    bool valid = false;
    bool endMarker = false;
    QDate date;
    int seconds = 0;
    QString dateTimeText;  // "yyyy-mm-dd, hh:mm:ss"
    QString latitude;
    QString longitude;
    QString speed;
    QString altitude;
    QDateTime when() const { return QDateTime(date, QTime(0, 0).addSecs(seconds), Qt::UTC); }
};
TOLVEX_EXPORT AirRecord AirDecodeRecord(const QByteArray& record);
TOLVEX_EXPORT QString AirGetTrkGs(quint8 speed);
TOLVEX_EXPORT QString AirGetTrkAlt(quint8 high, quint8 low);
// Partial-sector estimate of a header's stored (inverted) block map; -1 when
// the map is full.
TOLVEX_EXPORT int AirPartialEstimate(quint8 mapLow, quint8 mapHigh);
// Where the written part of a sector ends by its header's stored (inverted)
// block map: the end of its highest written 4 KiB block, the whole sector
// for a full map or one that marks no block.
TOLVEX_EXPORT int AirWrittenEnd(quint8 mapLow, quint8 mapHigh);

} // namespace tolvex
