/*
 * Translates textual line settings into Qt's serial values, words open failures for the user and
 * runs a serial port as a ByteLink. Settings go from text to a numeric code and from there to a Qt
 * value. The results of open() and close() are posted to the event loop, while received bytes are
 * passed on as soon as the port reports them. Read and resource errors lead into close(), so a
 * lost device ends with the same signal as a wanted close.
 */
#include "tolvex/transports/SerialLink.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QStringList>

#include <unistd.h>

namespace tolvex {

namespace {
// The match is exact: "n" or " N" is not "N". Unknown text gives 0, which for parity, data bits
// and stop bits is also the code of the first entry; only for the baud rate does 0 stand out as
// unknown.
int codeOf(const QString& text, std::initializer_list<std::pair<const char*, int>> table)
{
    for (const auto& [t, code] : table)
        if (text == QLatin1String(t))
            return code;
    return 0;
}
} // namespace

int WclBaud(const QString& text)
{
    // The codes skip 9, so a rate missing from the table, such as "38400", gives 0.
    return codeOf(text, {{"2400", 4}, {"4800", 5}, {"9600", 6}, {"14400", 7}, {"19200", 8},
                         {"56000", 10}, {"57600", 11}, {"115200", 12}});
}

int WclDataBits(const QString& text)
{
    return codeOf(text, {{"4", 0}, {"5", 1}, {"6", 2}, {"7", 3}, {"8", 4}});
}

int WclParity(const QString& text)
{
    return codeOf(text, {{"N", 0}, {"O", 1}, {"E", 2}, {"M", 3}, {"S", 4}});
}

int WclStopBits(const QString& text)
{
    return codeOf(text, {{"1", 0}, {"1.5", 1}, {"2", 2}});
}

// The reverse of WclBaud(); 0 tells the caller that there is no such rate.
qint32 baudOfCode(int code)
{
    switch (code) {
    case 4: return 2400;
    case 5: return 4800;
    case 6: return 9600;
    case 7: return 14400;
    case 8: return 19200;
    case 10: return 56000;
    case 11: return 57600;
    case 12: return 115200;
    default: return 0;
    }
}

SerialSettings serialSettingsFromText(const QString& text)
{
    // "9600,E,7,2" gives codes 6, 2, 3 and 2: 9600 baud, even parity, seven data bits, two stop
    // bits. A missing item reads as empty text and so as code 0, which means no parity, eight data
    // bits and one stop bit. An unknown baud rate keeps the default of SerialSettings, and the
    // flow control is not touched.
    SerialSettings s;
    const QStringList items = text.split(QLatin1Char(','));
    if (const qint32 baud = baudOfCode(WclBaud(items.value(0))))
        s.baud = baud;
    // Indexed by the code from WclParity(), so the order here must follow that table; the arrays
    // below depend on their tables in the same way.
    static const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                   QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                   QSerialPort::SpaceParity};
    s.parity = parities[WclParity(items.value(1))];
    // Qt has no 4-bit characters; code 0 falls back to 8.
    static const QSerialPort::DataBits bits[] = {QSerialPort::Data8, QSerialPort::Data5, QSerialPort::Data6,
                                                 QSerialPort::Data7, QSerialPort::Data8};
    s.dataBits = bits[WclDataBits(items.value(2))];
    static const QSerialPort::StopBits stops[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                  QSerialPort::TwoStop};
    s.stopBits = stops[WclStopBits(items.value(3))];
    return s;
}

QString portOpenFailureText(const QString& path, const QString& shownName, PortState state, bool heldElsewhere,
                            const QString& systemText)
{
    if (path.isEmpty())
        return QStringLiteral("No port is chosen for the logger: connect the logger and choose its port.");
    // Without a shown name, "/dev/ttyUSB0" appears as "ttyUSB0".
    const QString name = shownName.isEmpty() ? QFileInfo(path).fileName() : shownName;
    const QString port = QStringLiteral("The port %1 cannot be opened: ").arg(name);
    switch (state) {
    case PortState::Missing:
        return port + QStringLiteral("it is not there (is the logger's cable plugged in?).");
    case PortState::NoAccess:
        return port + QStringLiteral("this user may not use it (the user must be in the group dialout).");
    case PortState::Usable:
        break;
    }
    // Reached only for a port that exists and that this user may use, so a missing device or
    // missing rights are named first.
    if (heldElsewhere)
        return port + QStringLiteral("another program is using it.");
    const QString said = systemText.trimmed();
    return port
           + QStringLiteral("the device did not open as a serial port (is the logger switched on, and is this its "
                            "port?).")
           + (said.isEmpty() ? QString() : QStringLiteral(" The system reports: \"%1\".").arg(said));
}

SerialLink::SerialLink(QObject* parent) : ByteLink(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, [this] {
        const QByteArray bytes = m_port.readAll();
        if (!bytes.isEmpty())
            emit dataReceived(bytes);
    });
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialLink::onError);
}

SerialLink::~SerialLink() = default;

void SerialLink::open()
{
    int error = 0;
    // Counts even an attempt that fails. If close() and then open() run before the event loop
    // does, the queued disconnected() carries the old number and is dropped, so it cannot be taken
    // for the end of the new connection.
    ++m_connection;
    if (m_port.isOpen()) {
        // The running connection is left as it is; only this attempt is answered with an error.
        error = 1;  // "Client is active"
    } else {
        m_port.setPortName(m_path);
        m_openFailure.clear();
        if (!m_port.open(QIODevice::ReadWrite)) {
            // connected(0) means success, so a failure without an error number becomes -1.
            error = int(m_port.error()) == 0 ? -1 : int(m_port.error());
            const QByteArray native = QFile::encodeName(m_path);
            const PortState state = m_path.isEmpty() || !QFileInfo::exists(m_path) ? PortState::Missing
                                    : ::access(native.constData(), R_OK | W_OK) != 0 ? PortState::NoAccess
                                                                                      : PortState::Usable;
            // A port this user may open that still refuses is locked or
            // held exclusively by another program.
            m_openFailure = portOpenFailureText(m_path, m_shownName, state,
                                                m_port.error() == QSerialPort::PermissionError, m_port.errorString());
        } else {
            // The settings are applied to the open port and their results are not checked, so a
            // refused one does not fail the open. clearError() then removes the error it left.
            m_port.setBaudRate(m_settings.baud);
            m_port.setDataBits(m_settings.dataBits);
            m_port.setParity(m_settings.parity);
            m_port.setStopBits(m_settings.stopBits);
            m_port.setFlowControl(m_settings.flow);
            m_port.clearError();
        }
    }
    // With this link as the context, the event is discarded if the link is deleted first.
    QMetaObject::invokeMethod(this, [this, error] { emit connected(error); }, Qt::QueuedConnection);
}

void SerialLink::close()
{
    if (!m_port.isOpen())
        return;
    // What was written last (an abort command) still goes out.
    m_port.flush();
    // Blocks for at most 200 ms, so a device that takes no more data cannot hold up the close.
    m_port.waitForBytesWritten(200);
    m_port.close();
    QMetaObject::invokeMethod(
        this,
        [this, connection = m_connection] {
            if (connection == m_connection)
                emit disconnected();
        },
        Qt::QueuedConnection);
}

bool SerialLink::write(const QByteArray& bytes)
{
    if (!m_port.isOpen())
        return false;
    // True means that the port has taken all bytes into its buffer, not that they have gone out;
    // close() flushes for that reason.
    return m_port.write(bytes) == bytes.size();
}

bool SerialLink::isActive() const { return m_port.isOpen(); }

void SerialLink::onError(QSerialPort::SerialPortError error)
{
    // A pseudo-terminal refuses some line settings; only a failed read or a
    // device that went away ends the connection.
    if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError) {
        // An error that arrives when the port is closed already has no connection left to end.
        if (m_port.isOpen())
            close();
    }
}

} // namespace tolvex
