#pragma once
// Bluetooth as the RoyalTek download needs it: radios, a search for loggers,
// pairing with a PIN, and a serial-port-profile byte stream.

#include "tolvex/Export.h"
#include "tolvex/transports/ByteLink.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace tolvex {

struct BtDevice {
    QString address;      // "00:11:22:AA:BB:CC"
    QString name;         // may be empty
    bool nameRead = true; // false when the name could not be read
    bool loggerClass = false;  // class of device 0x1F00: uncategorised, no service classes
};

class TOLVEX_EXPORT BluetoothStack {
public:
    virtual ~BluetoothStack();
    // The radios' names; false when they cannot be enumerated.
    virtual bool radios(QStringList& names) = 0;
    // Starts a search on a radio; done is called later from the event loop
    // with listOk false when no list could be made.
    virtual void startDiscovery(int radio, std::function<void(bool listOk, const QList<BtDevice>&)> done) = 0;
    virtual void stopDiscovery() = 0;
    // Pairs with the PIN (blocking); false on failure.
    virtual bool pair(int radio, const QString& address, const QString& pin) = 0;
    // The paired device's name; false when it cannot be read.
    virtual bool deviceName(int radio, const QString& address, QString& name) = 0;
    virtual void unpair(int radio, const QString& address) = 0;
    // A new, unopened link to the device's serial port profile.
    virtual ByteLink* sppLink(int radio, const QString& address, QObject* parent) = 0;
};

// The stack in use; a null one restores BlueZ.
TOLVEX_EXPORT void setBluetoothStack(std::shared_ptr<BluetoothStack> s);
TOLVEX_EXPORT BluetoothStack& bluetoothStack();

// "BlueGPS " and the last three bytes of the address in hex.
TOLVEX_EXPORT QString blueGpsName(const QString& address);

} // namespace tolvex
