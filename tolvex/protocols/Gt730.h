#pragma once
// GT-730: framed messages (A0 A1 length id body checksum 0D 0A), raw 4096-byte
// log sectors, and the decoding of their full and compact records.

#include "tolvex/Export.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace tolvex {

TOLVEX_EXPORT char GtCheckSum(const QByteArray& text);
TOLVEX_EXPORT QByteArray GtPacket(char id, const QByteArray& body);
// The request of one sector (16-bit number, count 1).
TOLVEX_EXPORT QByteArray GtSectorRequest(int sector);
TOLVEX_EXPORT QByteArray GtClosePacket();

constexpr int GtSectorSize = 4096;
// Sector bytes, "END", 0, "CHECKSUM=", checksum byte.
constexpr int GtSectorTransfer = GtSectorSize + 14;

// One unit cut from the received bytes.
struct GtUnit {
    enum Kind { Frame, Sector, BadSector } kind = Frame;
    QByteArray bytes;  // a whole frame, or the 4110 bytes of a sector transfer
};

// Cuts frames by their length field (NMEA chatter and other bytes before
// A0 A1 are dropped) or, in sector mode, one whole sector transfer.
class TOLVEX_EXPORT GtSplitter {
public:
    void append(const QByteArray& bytes);
    // The next complete unit, if any.
    bool next(bool sectorMode, GtUnit& unit);
    void clear() { m_buffer.clear(); }
    int pending() const { return int(m_buffer.size()); }

private:
    QByteArray m_buffer;
};

// A point decoded from a sector.
struct GtPoint {
    QDateTime time;  // UTC
    double latitude = 0;
    double longitude = 0;
    QString row;
};

// Decoder state kept for the library's life.
struct GtDecoder {
    QString pointTime;  // "yyyy-mm-dd hh:mm:ss" of the last point
    QDateTime pointDateTime;
    long recordCount = 0;
    long logNo = 0;
    double x = 0, y = 0, z = 0;
    int leapSec = 0;
    // Called for a log break: log number, date, time, records before it.
    std::function<void(long, const QDateTime&, long)> logBreak;
    // Decodes the records of a sector, calling row for each point; returns
    // the 0-based position where the records end.
    int decodeSector(const QByteArray& sector, const std::function<void(const GtPoint&)>& row);
};

// Earth-centred coordinates to the row's position and altitude texts.
TOLVEX_EXPORT void GtGeodetic(double x, double y, double z, double* latDeg, double* lonDeg, double* heightM);
TOLVEX_EXPORT QString GtLatitudeText(double degrees);
TOLVEX_EXPORT QString GtLongitudeText(double degrees);
TOLVEX_EXPORT QString GtAltitudeText(double metres);
// The epoch of the logger's week numbers.
TOLVEX_EXPORT QDateTime GtEpoch();

} // namespace tolvex
