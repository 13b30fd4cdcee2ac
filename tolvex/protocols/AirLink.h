#pragma once
// The Air Observer conversation: wake-up, name, sector scan and record
// blocks, over a serial port (one reply per data event) or FTDI USB (the
// whole download inside VexlinkLoad).

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tolvex {
struct VexlinkPrivate;

// Download state, set afresh at the start of each download.
struct AirSession {
    QByteArray xText;
    QByteArray lastData;
    bool wrap = false;
    bool firstFound = false;
    int firstSector = 0;
    int lastSector = 0;
    int readSector = 0;
    int offLow = 0;
    int offHigh = 0;
    bool dataPhase = false;
    QByteArray carry;
    long partial = 0;
    // Where the written part of the last sector with records ends (bytes).
    int writtenEnd = 65536;
    // Only for the progress: the records announced; the reading goes on to
    // the end marker or the end of the written part.
    long estimate = 0;
    long counter = 1;  // records sent + 1
    int logs = 0;
    long reported = 0;
    QDateTime logStart;
    bool startSet = false;
    bool moreLogs = false;
    QString prevText;
    QDateTime prevWhen;
    bool havePrev = false;
    void reset() { *this = AirSession(); }
};

void HandleAir(VexlinkPrivate& d, const QByteArray& packet);
// Sends a packet through USB while the USB flag is set, else the serial link,
// and keeps it as the last packet sent.
void AirSend(VexlinkPrivate& d, const QByteArray& packet);
// The whole USB download (the device is open).
void AirUsbLoad(VexlinkPrivate& d);

} // namespace tolvex
