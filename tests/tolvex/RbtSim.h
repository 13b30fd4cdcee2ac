#pragma once
// A RoyalTek logger behind an in-memory Bluetooth stack: answers the PROY
// commands with LOG sentences and LOG102 blocks built from its logs.

#include "SimSupport.h"

#include "tolvex/protocols/RoyalTek.h"
#include "tolvex/transports/Bluetooth.h"

#include <QDateTime>

struct RbtFix {
    QTime time;
    double lat;
    double lon;
    float altitude;  // metres
    float speed;     // km/h
    float course;
};

struct RbtSimLog {
    QDate date;
    int type = 0;
    qint64 start = 0;
    QList<RbtFix> fixes;
};

class RbtSim {
public:
    QByteArray feed(const QByteArray& bytes);
    static QByteArray record(const RbtFix& f, int type);

    QList<RbtSimLog> logs;
    QByteArray name = "RBT-2300";
    QList<QByteArray> commands;
    int corruptBlocks = 0;  // the next n blocks carry a wrong checksum on one line
    bool chatter = false;   // PSRFTXT lines before replies

private:
    QByteArray reply(const QByteArray& name, const QByteArray& args);
    QByteArray block(qint64 address, int type, int count);
    QByteArray m_in;
};

// An SPP link to the simulator: bytes written reach it, its answers come
// back posted, in two pieces.
class SimSppLink : public tolvex::ByteLink {
public:
    SimSppLink(RbtSim& sim, QObject* parent) : ByteLink(parent), m_sim(sim) {}
    void open() override;
    void close() override;
    bool write(const QByteArray& bytes) override;
    bool isActive() const override { return m_open; }

private:
    RbtSim& m_sim;
    bool m_open = false;
};

class FakeBtStack : public tolvex::BluetoothStack {
public:
    RbtSim* sim = nullptr;
    QStringList radioNames = {QStringLiteral("hci0 laptop")};
    bool radiosOk = true;
    bool listOk = true;
    QList<tolvex::BtDevice> devices;
    bool pairOk = true;
    bool nameOk = true;
    QString pairedPin;
    QStringList unpaired;
    int searches = 0;

    bool radios(QStringList& names) override
    {
        names = radioNames;
        return radiosOk;
    }
    void startDiscovery(int, std::function<void(bool, const QList<tolvex::BtDevice>&)> done) override;
    void stopDiscovery() override {}
    bool pair(int, const QString&, const QString& pin) override
    {
        pairedPin = pin;
        return pairOk;
    }
    bool deviceName(int, const QString& address, QString& name) override
    {
        name = QString::fromLatin1(sim->name) + QStringLiteral(" ") + address.right(5);
        return nameOk;
    }
    void unpair(int, const QString& address) override { unpaired << address; }
    tolvex::ByteLink* sppLink(int, const QString&, QObject* parent) override { return new SimSppLink(*sim, parent); }
};
