#pragma once
// RoyalTek over Bluetooth: radios, search, pairing, and the conversation of
// status, log list and log download.

#include "tolvex/protocols/RoyalTek.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace tolvex {
struct VexlinkPrivate;

struct RbtState {
    // Bluetooth
    QStringList radios;
    int selectedRadio = 0;
    bool radioAvailable = false;
    QList<QStringList> table;  // per column: address, name (empty when not accepted)
    int chosen = 0;
    int inUse = 0;
    QString address;
    bool cancel = false;
    bool userDisconnect = false;
    // Protocol
    QByteArray expectedTag;
    int expectedLength = 0;
    QList<RbtLog> logs;
    int current = 0;
    bool listComplete = false;
    bool statusKnown = false;
    int rowCounter = 0;
    int recordsToCome = 0;
    int blockEnd = 0;
    qint64 address102 = 0;
    QString settings;
    QDate rowDate;
    int lastSeconds = -1;
    int resends = 0;
    QByteArray lastCommand;
};

void RbtMakeCommand(VexlinkPrivate& d, const QByteArray& name, const QByteArray& args);
void RbtOnConnect(VexlinkPrivate& d);
void RbtOnData(VexlinkPrivate& d, const QByteArray& bytes);
// The connection ended: GpsDisconnected (unless already reported), then unpairing.
void RbtOnDisconnect(VexlinkPrivate& d, bool reported);
// Lists the radios; check mode only counts them.
void RbtListRadios(VexlinkPrivate& d, bool checkOnly);
void RbtStartDiscovery(VexlinkPrivate& d);
void RbtStopDiscovery(VexlinkPrivate& d);
void RbtPair(VexlinkPrivate& d);
void RbtDisconnectClient(VexlinkPrivate& d);
// Starts the download of the selected log.
void RbtLoad(VexlinkPrivate& d);

} // namespace tolvex
