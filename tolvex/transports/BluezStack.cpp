// Bluetooth through Qt Bluetooth and BlueZ: radios, a classic search stopped
// by our own timer, pairing by an org.bluez.Agent1 of ours that answers the
// PIN, and RFCOMM to the serial port profile.
#include "tolvex/transports/Bluetooth.h"

#include "tolvex/Seams.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

namespace tolvex {

// The destructor is defined here although the class is otherwise abstract, which gives its virtual
// table one home in the library.
BluetoothStack::~BluetoothStack() = default;

QString blueGpsName(const QString& address)
{
    // The address "00:11:22:AA:BB:CC" splits into six parts, the last three are joined without
    // separators, and the result is "BlueGPS AABBCC". With fewer than three parts qMax holds the
    // start at 0, so whatever there is gets used.
    const QStringList bytes = address.split(QLatin1Char(':'));
    return QStringLiteral("BlueGPS ") + bytes.mid(qMax(0, int(bytes.size()) - 3)).join(QString());
}

namespace {

// The PIN agent BlueZ asks while we pair.
class PinAgent : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.bluez.Agent1")
public:
    // Set by pair() before the agent is exported. RequestPinCode() hands it out as text and
    // RequestPasskey() as a number, so it has to be numeric to serve both: toUInt() turns other
    // text into 0.
    QString pin;

public slots:
    void Release() {}
    QString RequestPinCode(const QDBusObjectPath&) { return pin; }
    void DisplayPinCode(const QDBusObjectPath&, const QString&) {}
    uint RequestPasskey(const QDBusObjectPath&) { return pin.toUInt(); }
    void DisplayPasskey(const QDBusObjectPath&, uint, ushort) {}
    // For this and the two slots below, returning normally is the consent BlueZ waits for; a
    // refusal would have to be a D-Bus error reply.
    void RequestConfirmation(const QDBusObjectPath&, uint) {}
    void RequestAuthorization(const QDBusObjectPath&) {}
    void AuthorizeService(const QDBusObjectPath&, const QString&) {}
    void Cancel() {}
};

// The object is exported, registered with BlueZ and unregistered under this one path, so all of
// these calls must use the same constant.
const char* const kAgentPath = "/se/orvane/tolvex/agent";

// A byte stream over one RFCOMM socket. The socket exists only from open() on; before that write()
// returns false, isActive() is false and close() does nothing. The link is the socket's parent and
// deletes it.
class SppLink : public ByteLink {
public:
    SppLink(const QBluetoothAddress& local, const QBluetoothAddress& remote, QObject* parent)
        : ByteLink(parent), m_local(local), m_remote(remote)
    {
    }
    void open() override
    {
        m_socket = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol, this);
        connect(m_socket, &QBluetoothSocket::connected, this, [this] { emit connected(0); });
        connect(m_socket, &QBluetoothSocket::readyRead, this, [this] { emit dataReceived(m_socket->readAll()); });
        connect(m_socket, &QBluetoothSocket::disconnected, this, [this] { emit disconnected(); });
        // Only an error outside the connected state is an answer to open(). One during a
        // connection is not reported here, because disconnected() announces the end. Since
        // connected(0) means success, an error whose number is 0 is sent as -1.
        connect(m_socket, &QBluetoothSocket::errorOccurred, this, [this](QBluetoothSocket::SocketError e) {
            if (m_socket->state() != QBluetoothSocket::SocketState::ConnectedState)
                emit connected(int(e) == 0 ? -1 : int(e));
        });
        m_socket->connectToService(m_remote, QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
    }
    void close() override
    {
        if (m_socket)
            m_socket->disconnectFromService();
    }
    // A partial write counts as a failure, because only the full length gives true.
    bool write(const QByteArray& bytes) override { return m_socket && m_socket->write(bytes) == bytes.size(); }
    bool isActive() const override
    {
        return m_socket && m_socket->state() == QBluetoothSocket::SocketState::ConnectedState;
    }

private:
    QBluetoothAddress m_local;
    QBluetoothAddress m_remote;
    QBluetoothSocket* m_socket = nullptr;
};

class BluezStack : public BluetoothStack {
public:
    // Refreshes m_hosts, to which the radio numbers of the other methods refer, so this must run
    // before they are given a number. A new listing can shift the numbers. No radio at all gives
    // an empty list and still true.
    bool radios(QStringList& names) override
    {
        names.clear();
        m_hosts = QBluetoothLocalDevice::allDevices();
        for (const QBluetoothHostInfo& h : m_hosts)
            names << h.name();
        return true;
    }

    void startDiscovery(int radio, std::function<void(bool, const QList<BtDevice>&)> done) override
    {
        // Only one search exists at a time. Destroying the old agent also drops its timer and its
        // queued calls, so the done of a replaced search is not called afterwards.
        stopDiscovery();
        m_agent = std::make_unique<QBluetoothDeviceDiscoveryAgent>(localAddress(radio));
        m_agent->setLowEnergyDiscoveryTimeout(0);
        auto* agent = m_agent.get();
        auto finish = [this, agent, done] {
            // The agent may have been replaced since this was set up. Comparing pointers does not
            // touch the old object, and it must come before agent is used below.
            if (m_agent.get() != agent)
                return;
            QList<BtDevice> found;
            const auto infos = agent->discoveredDevices();
            for (const QBluetoothDeviceInfo& i : infos) {
                BtDevice d;
                d.address = i.address().toString();
                d.name = i.name();
                // Together these three tests mean class 0x1F00: the major class 31 sits from bit 8
                // up (31 * 256 = 0x1F00), and the minor class and service bits are all zero.
                d.loggerClass = i.majorDeviceClass() == QBluetoothDeviceInfo::UncategorizedDevice
                                && i.minorDeviceClass() == 0 && i.serviceClasses() == QBluetoothDeviceInfo::NoService;
                found << d;
            }
            // A search that ends here with UnknownError still passes as usable. With other errors
            // ok is false, whatever was found.
            const bool ok = agent->error() == QBluetoothDeviceDiscoveryAgent::NoError
                            || agent->error() == QBluetoothDeviceDiscoveryAgent::UnknownError;
            // Queued so that done runs outside the agent's own signal, as it may well start or
            // stop a search. The agent is the context, so destroying it before the event is
            // handled cancels the call.
            QMetaObject::invokeMethod(agent, [done, ok, found] { done(ok, found); }, Qt::QueuedConnection);
        };
        QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::finished, agent, finish);
        QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, agent, [agent, done] {
            QMetaObject::invokeMethod(agent, [done] { done(false, {}); }, Qt::QueuedConnection);
        });
        // Our own end of the search, well inside the host's 20 s.
        QTimer::singleShot(13000, agent, [agent, finish] {
            if (agent->isActive()) {
                agent->stop();
                finish();
            }
        });
        agent->start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
    }

    void stopDiscovery() override
    {
        if (m_agent && m_agent->isActive())
            m_agent->stop();
        m_agent.reset();
    }

    // Blocks the calling thread: five seconds of sleep, then up to 25 s for the Pair call, besides
    // the short calls to the agent manager.
    bool pair(int radio, const QString& address, const QString& pin) override
    {
        // The logger needs a moment after the search before it pairs.
        QThread::sleep(5);
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected())
            return false;
        m_pinAgent.pin = pin;
        bus.registerObject(QString::fromLatin1(kAgentPath), &m_pinAgent, QDBusConnection::ExportAllSlots);
        QDBusInterface manager(QStringLiteral("org.bluez"), QStringLiteral("/org/bluez"),
                               QStringLiteral("org.bluez.AgentManager1"), bus);
        manager.call(QStringLiteral("RegisterAgent"), QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(kAgentPath))),
                     QStringLiteral("KeyboardDisplay"));
        QDBusInterface device(QStringLiteral("org.bluez"), devicePath(radio, address), QStringLiteral("org.bluez.Device1"), bus);
        device.setTimeout(25000);
        const QDBusMessage reply = device.call(QStringLiteral("Pair"));
        // BlueZ is told to forget the agent before the object leaves the bus, so it does not keep
        // a path with nothing behind it. Both steps come before the reply is judged and so run
        // after a failed pairing too.
        manager.call(QStringLiteral("UnregisterAgent"), QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(kAgentPath))));
        bus.unregisterObject(QString::fromLatin1(kAgentPath));
        // AlreadyExists means that the device is paired already, which is as good as a new pairing
        // for the caller.
        return reply.type() != QDBusMessage::ErrorMessage
               || reply.errorName() == QLatin1String("org.bluez.Error.AlreadyExists");
    }

    bool deviceName(int radio, const QString& address, QString& name) override
    {
        QDBusInterface device(QStringLiteral("org.bluez"), devicePath(radio, address), QStringLiteral("org.bluez.Device1"),
                              QDBusConnection::systemBus());
        if (!device.isValid())
            return false;
        // For a device without a name BlueZ makes the alias from the address with dashes, such as
        // "00-11-22-AA-BB-CC". The test below recognises that form, as well as an empty alias, and
        // gives "BlueGPS AABBCC" instead.
        const QVariant alias = device.property("Alias");
        if (!alias.isValid())
            return false;
        name = alias.toString();
        if (name.isEmpty() || name.replace(QLatin1Char('-'), QLatin1Char(':')).compare(address, Qt::CaseInsensitive) == 0)
            name = blueGpsName(address);
        return true;
    }

    void unpair(int radio, const QString& address) override
    {
        QDBusInterface adapter(QStringLiteral("org.bluez"), adapterPath(radio), QStringLiteral("org.bluez.Adapter1"),
                               QDBusConnection::systemBus());
        // RemoveDevice takes away BlueZ's device object along with the pairing, so pair() and
        // deviceName() have nothing to address until a search finds the device again.
        adapter.call(QStringLiteral("RemoveDevice"), QVariant::fromValue(QDBusObjectPath(devicePath(radio, address))));
    }

    ByteLink* sppLink(int radio, const QString& address, QObject* parent) override
    {
        // The link belongs to the given parent and is not opened yet, so the caller can connect
        // its signals before calling open().
        return new SppLink(localAddress(radio), QBluetoothAddress(address), parent);
    }

private:
    QBluetoothAddress localAddress(int radio) const
    {
        // A number outside the last listing gives a null address, which the discovery agent takes
        // as the default adapter.
        return radio >= 0 && radio < m_hosts.size() ? m_hosts[radio].address() : QBluetoothAddress();
    }

    // BlueZ's object of the adapter with the radio's address.
    QString adapterPath(int radio) const
    {
        // The position in m_hosts need not be the number in BlueZ's path, so hci0 to hci15 are
        // asked for their address until one matches. With no match the answer is hci0. Nothing is
        // cached: each call asks the bus again.
        const QString wanted = localAddress(radio).toString();
        for (int i = 0; i < 16; ++i) {
            const QString path = QStringLiteral("/org/bluez/hci%1").arg(i);
            QDBusInterface adapter(QStringLiteral("org.bluez"), path, QStringLiteral("org.bluez.Adapter1"),
                                   QDBusConnection::systemBus());
            if (adapter.isValid() && (wanted.isEmpty() || adapter.property("Address").toString() == wanted))
                return path;
        }
        return QStringLiteral("/org/bluez/hci0");
    }

    QString devicePath(int radio, const QString& address) const
    {
        // On hci1 the address "00:11:22:aa:bb:cc" gives "/org/bluez/hci1/dev_00_11_22_AA_BB_CC".
        // Only the address part is put in upper case; the rest of the path must keep its case.
        return adapterPath(radio) + QStringLiteral("/dev_") + QString(address).replace(QLatin1Char(':'), QLatin1Char('_')).toUpper();
    }

    // The listing of the last radios() call; empty until then.
    QList<QBluetoothHostInfo> m_hosts;
    std::unique_ptr<QBluetoothDeviceDiscoveryAgent> m_agent;
    PinAgent m_pinAgent;
};

std::shared_ptr<BluetoothStack> g_stack;

} // namespace

// Gives up this module's share of the previous stack. A reference taken earlier from
// bluetoothStack() stays valid only while another owner holds that stack.
void setBluetoothStack(std::shared_ptr<BluetoothStack> s) { g_stack = std::move(s); }

BluetoothStack& bluetoothStack()
{
    // The BlueZ stack is made on first use, and again after a null one was set. A new one has no
    // listing, so radios() must be called before a radio is chosen by number.
    if (!g_stack)
        g_stack = std::make_shared<BluezStack>();
    return *g_stack;
}

} // namespace tolvex

#include "BluezStack.moc"
