#pragma once
// A GT-730 logger on a pseudo-terminal: acknowledges and answers the
// session's messages and sends its log sectors raw, as its protocol says.

#include "SimSupport.h"

#include "tolvex/protocols/Gt730.h"

#include <QDateTime>

struct GtFix {
    QDateTime utc;
    double lat;
    double lon;
    double height;  // metres above the ellipsoid
    int speed;      // km/h
};

class GtSim : public QObject {
public:
    explicit GtSim(Pty& pty);

    static void toEcef(double lat, double lon, double h, double* x, double* y, double* z);
    static QByteArray fullRecord(const GtFix& f, int leap, double* x, double* y, double* z);
    static QByteArray compactRecord(int seconds, int speed, int dx, int dy, int dz);
    // Sectors from fixes: a full record starts each sector, compact records
    // follow while the step fits; the rest of each sector is 0xFF.
    void writeLog(const QList<GtFix>& fixes, int fixesPerSector, int leap);

    QList<QByteArray> sectors;
    QList<int> requestedSectors;
    bool hasData = true;
    bool nmeaChatter = false;
    int corruptSectors = 0;  // the next n sector transfers carry a wrong checksum
    int nakFirst = 0;        // refuse the first n sector requests
    bool silent = false;
    int closes = 0;

private:
    void onPacket(const QByteArray& frame);
    void out(const QByteArray& bytes);
    Pty& m_pty;
    tolvex::GtSplitter m_frames;
};
