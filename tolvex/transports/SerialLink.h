#pragma once
// Serial port transport over Qt SerialPort.

#include "tolvex/Export.h"
#include "tolvex/transports/ByteLink.h"

#include <QSerialPort>
#include <QString>

namespace tolvex {

// Serial line settings as the settings texts give them ("9600,N,8,1").
struct SerialSettings {
    qint32 baud = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
};

// The codes of a settings item; any other text gives 0.
int WclBaud(const QString& text);
int WclDataBits(const QString& text);
int WclParity(const QString& text);
int WclStopBits(const QString& text);
// A settings text turned into line settings (an unknown item keeps its default).
SerialSettings serialSettingsFromText(const QString& text);
// The baud rate of a baud code (0 for none).
qint32 baudOfCode(int code);

class SerialLink : public ByteLink {
    Q_OBJECT
public:
    explicit SerialLink(QObject* parent = nullptr);
    ~SerialLink() override;

    void setPath(const QString& path) { m_path = path; }
    QString path() const { return m_path; }
    void setSettings(const SerialSettings& s) { m_settings = s; }
    const SerialSettings& settings() const { return m_settings; }

    void open() override;
    void close() override;
    bool write(const QByteArray& bytes) override;
    bool isActive() const override;
    QString openFailure() const override { return m_openFailure; }
    // The port's name as the port list shows it, for the failure sentence.
    void setShownName(const QString& name) { m_shownName = name; }

private:
    void onError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    // Counts the opens: a disconnect posted for an earlier connection is
    // not reported once the port is open again.
    int m_connection = 0;
    QString m_path;
    QString m_shownName;
    SerialSettings m_settings;
    QString m_openFailure;
};

// Why a serial port could not be opened, from what is known of it: the
// sentence names the port as the port list shows it (shownName; the path's
// file name when it has none) and says that it is not there, that this
// user may not use it, that another program holds it, or else that the
// device failed to open, in English with the system's own words quoted
// after it (they come in the user's language).
enum class PortState { Missing, NoAccess, Usable };
TOLVEX_EXPORT QString portOpenFailureText(const QString& path, const QString& shownName, PortState state,
                                          bool heldElsewhere, const QString& systemText);

} // namespace tolvex
