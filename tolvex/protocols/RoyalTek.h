#pragma once
// RoyalTek: NMEA-style commands PROY101-109, replies LOG101-109 whose LOG102
// blocks carry binary records.

#include "tolvex/Export.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace tolvex {

// Two upper-case hex digits: XOR of the characters between "$" and "*".
TOLVEX_EXPORT QByteArray RbtCheckSum(const QByteArray& sentenceUpToStar);
// "$" + name + ("," + args) + "*" + checksum + CR LF.
TOLVEX_EXPORT QByteArray RbtSentence(const QByteArray& name, const QByteArray& args);

// Layout of a log type (0-4): record bytes, records per line, per request.
struct RbtLayout {
    int recordBytes = 12;
    int perLine = 20;
    int perRequest = 180;
};
TOLVEX_EXPORT RbtLayout RbtLayoutOf(int type);

struct RbtLog {
    QDate date;
    QString firstTime;
    int type = 0;
    int records = 0;
    qint64 start = 0;
};

// The arguments of a block request at address and the length of its reply.
TOLVEX_EXPORT QByteArray RbtBlockRequest(const RbtLog& log, qint64 address, int* expectedLength);

// One decoded record.
struct RbtRecord {
    int seconds = 0;
    QString row;  // without the date fixed: use rowFor
};
// Decodes the records of a joined block (three header bytes, then data);
// at most `limit` records. Each row gets the date given, which moves on a
// day when the time of day goes back. A record whose time is no time of day
// (hours from 24, minutes or seconds from 60) gives no row; `decoded`, when
// given, receives the records read, rows or not.
TOLVEX_EXPORT QStringList RbtDecodeRecords(const QByteArray& block, int type, QDate& date, int& lastSeconds, int limit,
                                           int* decoded = nullptr);

// The assembled reply handed to the parser.
struct RbtReply {
    QByteArray name;
    QByteArray fields;
    bool allGood = true;
};

// Line assembly of the received bytes, as the expected tag and (for LOG102)
// the expected length say.
class TOLVEX_EXPORT RbtAssembler {
public:
    // Returns true and fills reply when a complete reply is in; a reply
    // failing its checksum comes back with allGood false.
    bool feed(const QByteArray& bytes, const QByteArray& expectedTag, int expectedLength, bool listReceived,
              RbtReply& reply);
    void clear() { m_buffer.clear(); }
    int pending() const { return int(m_buffer.size()); }

private:
    QByteArray m_buffer;
};

} // namespace tolvex
