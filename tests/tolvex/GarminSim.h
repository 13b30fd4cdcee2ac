#pragma once
// A Garmin unit on the far end of a pseudo-terminal: answers the product
// request, reports its protocols and sends its track log, one packet per
// acknowledgement, as the link protocol says.

#include "SimSupport.h"

#include "tolvex/protocols/Garmin.h"

#include <QDateTime>

struct GarminPoint {
    qint32 latSemi;
    qint32 lonSemi;
    qint32 time;  // seconds since 1989-12-31 UTC
    float altitude;
};

class GarminSim : public QObject {
    Q_OBJECT
public:
    explicit GarminSim(Pty& pty);

    int productId = 1095;
    int softwareVersion = 360;
    QByteArray description = "GPSMAP 60CSx Software Version 3.60";
    // The capabilities reported; empty: none (fallback units).
    QString capabilities = QStringLiteral("P000 L001 A010 A100 D110 A301 D310 D301");
    QList<GarminPoint> points;

    // Faults
    bool mergeAckWithNext = true;   // an ACK and the next packet in one write
    bool corruptFirstPoint = false; // the first point's checksum is wrong once
    bool garbageBeforeFrames = false;
    bool byteByByte = false;        // every packet written one byte at a time
    int silentAfterPoints = -1;     // stop answering after this many points
    int hangUpAfterPoints = -1;     // the cable pulled after this many points
    bool countTrackHeader = false;  // the record count includes the track header, as units send it
    bool sendZeroRecords = false;

    QList<int> received;  // packet ids the host sent
    int pointsAcked = 0;  // points the host handled and acknowledged
    int naks = 0;
    bool abortSeen = false;

    static qint32 semicircles(double degrees);
    static qint32 garminTime(const QDateTime& utc);

private:
    void onHostBytes(const QByteArray& bytes);
    void onPacket(const tolvex::GarminFrame& f);
    void sendPacket(int id, const QByteArray& data, bool corrupt = false, bool withAck = false, int ackId = 0);
    QByteArray pointData(const GarminPoint& p) const;

    Pty& m_pty;
    tolvex::GarminSplitter m_frames;
    int m_nextPoint = 0;
    int m_sentPoints = 0;
    bool m_corrupted = false;
    int m_lastSentId = -1;
    QByteArray m_lastSentData;
};
