#pragma once
// Garmin serial link: packets, capabilities and the track transfer.

#include "tolvex/Export.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tolvex {

// What the library knows of the Garmin unit on the line.
struct GarminState {
    // Packet ids and commands of the loaded link and command protocols; 0
    // until a table is loaded.
    int pidCommandData = 0;
    int pidXferCmplt = 0;
    int pidDateTime = 0;
    int pidRecords = 0;
    int pidTrkHdr = 0;
    int pidTrkData = 0;
    int cmdAbortTransfer = 0;
    int cmdTransferTrk = 0;
    // Track protocol and its point type, e.g. "A301D310"; empty until known.
    QString trackEntry;
    int productId = 0;
    int softwareVersion = 0;
    QString productText;
    bool leap = false;
    bool fallback = false;
    int recordsToCome = 0;
    // Track headers and points received since the count (the count holds both).
    int recordsCame = 0;
    QString trackIdent;
    // Date and time of the last row sent ("yyyy-mm-dd, hh:mm:ss").
    QString lastRowKey;
};

// Fixed packet ids.
constexpr int PidAckByte = 6;
constexpr int PidNakByte = 21;
constexpr int PidExtProductData = 248;
constexpr int PidProtocolArray = 253;
constexpr int PidProductRqst = 254;
constexpr int PidProductData = 255;
constexpr int GarminAbortMarker = 13;
// What the packet handler answers for a record count of 0: the unit holds no
// track log.
constexpr int GarminNoTrackMarker = -2;

// Two's complement of the sum of id, size and data of a packet text (DLE,
// id, size, data ...); bytes past the end are skipped.
TOLVEX_EXPORT quint8 GarminCheckSum(const QByteArray& packet);
// DLE id size data checksum DLE ETX, written as built (no doubling).
TOLVEX_EXPORT QByteArray GarminPacket(int id, const QByteArray& data);
// The same packet with every 16 of id, size, data and checksum doubled, as a
// unit sends it.
TOLVEX_EXPORT QByteArray GarminWirePacket(int id, const QByteArray& data);

// Loads tables and track entry from a protocol array (tag byte + 16-bit
// number per entry).
TOLVEX_EXPORT void GarminSetProtocols(GarminState& s, const QByteArray& array);
// The array form of a capability text such as "L001 A010 A300 D300".
TOLVEX_EXPORT QByteArray GarminCapabilityArray(const QString& text);
// Fallback capabilities of units that report no protocol array; false when
// the product is not one of them.
TOLVEX_EXPORT bool GarminDefaultProtocols(GarminState& s, int productId, int softwareVersion);
// Reads product data (id, version, description); the description is the text
// from the first two consecutive capitals.
TOLVEX_EXPORT QString GarminProductDescription(GarminState& s, const QByteArray& data);
// True when the comma list holds the product id (or its low byte).
TOLVEX_EXPORT bool GarminLeapListed(const QString& leapPid, int productId);
// The row of one track point; empty when the data is too short. key gets
// the date and time text used by the duplicate test.
TOLVEX_EXPORT QString GarminTrackRow(const GarminState& s, const QByteArray& data, QString* key);

// One frame cut from the received bytes, DLE doubling removed.
struct GarminFrame {
    QByteArray text;  // DLE id size data checksum DLE ETX
    bool valid = false;
    int id() const { return text.size() > 1 ? quint8(text[1]) : -1; }
};

// Cuts the received byte stream into frames. Bytes before a frame start are
// dropped, a DLE followed by anything but DLE or ETX starts a new frame, and
// the buffer never grows past one longest frame.
class TOLVEX_EXPORT GarminSplitter {
public:
    QList<GarminFrame> feed(const QByteArray& bytes);
    void clear() { m_buffer.clear(); }
    int pending() const { return int(m_buffer.size()); }

private:
    QByteArray m_buffer;
};

} // namespace tolvex
