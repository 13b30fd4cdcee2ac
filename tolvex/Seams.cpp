/*
 * Connects the library to the system's serial ports, mounted volumes and message boxes through Qt,
 * and holds whatever replaces them. Each seam is a global shared pointer that starts null: its
 * getter builds the real implementation on first use, and setting null makes the next getter build
 * it anew. The two silence limits are plain numbers kept beside them. The globals have no lock, so
 * setting one must not overlap with its use on another thread.
 */
#include "tolvex/Seams.h"

#include <QApplication>
#include <QHash>
#include <QInputDialog>
#include <QMessageBox>
#include <QSerialPortInfo>
#include <QStorageInfo>

namespace tolvex {

PortEnumerator::~PortEnumerator() = default;
VolumeProvider::~VolumeProvider() = default;
Prompter::~Prompter() = default;

namespace {

// Serial devices of the system. Linux has no COM numbers, so each device
// path gets a small number the first time it is seen, kept for the process.
class SystemPorts : public PortEnumerator {
public:
    bool discover(QList<PortInfo>& out) override
    {
        out.clear();
        const auto infos = QSerialPortInfo::availablePorts();
        for (const QSerialPortInfo& info : infos) {
            const QString path = info.systemLocation();
            int& number = m_numbers[path];
            // The lookup has just inserted the path with 0, so the size already counts it: the
            // first device gets 1, the second 2. Entries are never removed, so a device that comes
            // back at the same path keeps its number and no number is given twice.
            if (number == 0)
                number = m_numbers.size();
            PortInfo p;
            QString label = info.description();
            if (label.isEmpty())
                label = info.manufacturer();
            // Without a description or manufacturer the bare port name is shown, such as
            // "ttyUSB0".
            p.name = label.isEmpty() ? info.portName() : label + QStringLiteral(" (") + info.portName() + QLatin1Char(')');
            p.manufacturer = info.manufacturer();
            // A port this user may not open is offered all the same: the
            // download then says why (the group dialout), where leaving it
            // out of the list would say nothing and grey the serial loggers.
            p.flag = false;
            p.port = number;
            p.path = path;
            out.append(p);
        }
        return true;
    }

private:
    QHash<QString, int> m_numbers;
};

class SystemVolumes : public VolumeProvider {
public:
    QList<VolumeInfo> volumes() override
    {
        QList<VolumeInfo> out;
        const auto all = QStorageInfo::mountedVolumes();
        for (const QStorageInfo& s : all) {
            if (s.isValid() && s.isReady())
                out.append({s.rootPath(), s.name()});
        }
        return out;
    }
};

class BoxPrompter : public Prompter {
public:
    int message(const QString& text, int buttons, Icon icon, const QString& title) override
    {
        // Message boxes need a QApplication. Without one the answer is chosen here, so that
        // nothing waits for a user: Ok if offered, then Cancel, otherwise No. Yes|No therefore
        // gives No.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return buttons & Ok ? Ok : (buttons & Cancel ? Cancel : No);
        QMessageBox box;
        box.setText(text);
        box.setWindowTitle(title.isEmpty() ? QStringLiteral("Tolvex") : title);
        switch (icon) {
        case Information: box.setIcon(QMessageBox::Information); break;
        case Warning: box.setIcon(QMessageBox::Warning); break;
        case Critical: box.setIcon(QMessageBox::Critical); break;
        case Question: box.setIcon(QMessageBox::Question); break;
        case NoIcon: break;
        }
        const struct { int ours; QMessageBox::StandardButton qt; } map[] = {
            {Ok, QMessageBox::Ok}, {Cancel, QMessageBox::Cancel}, {Retry, QMessageBox::Retry},
            {Yes, QMessageBox::Yes}, {No, QMessageBox::No}};
        QMessageBox::StandardButtons qtButtons;
        for (const auto& m : map)
            if (buttons & m.ours)
                qtButtons |= m.qt;
        box.setStandardButtons(qtButtons);
        const int answer = box.exec();
        for (const auto& m : map)
            if (answer == m.qt)
                return m.ours;
        // An answer outside the table counts as Cancel.
        return Cancel;
    }

    QString input(const QString& prompt, const QString& title, const QString& defaultText, bool* ok) override
    {
        // Without a QApplication this reports a cancelled box. The caller must pass a valid ok,
        // since it is written through here.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            *ok = false;
            return QString();
        }
        return QInputDialog::getText(nullptr, title, prompt, QLineEdit::Normal, defaultText, ok);
    }
};

std::shared_ptr<PortEnumerator> g_ports;
std::shared_ptr<VolumeProvider> g_volumes;
std::shared_ptr<Prompter> g_prompter;
int g_inactivityMs = 30000;
int g_aflosSilenceMs = 3000;

} // namespace

void setPortEnumerator(std::shared_ptr<PortEnumerator> e) { g_ports = std::move(e); }
// The reference points into the object the global holds, so fetch it again after the setter has
// been called. The same goes for the other two getters.
PortEnumerator& portEnumerator()
{
    if (!g_ports)
        g_ports = std::make_shared<SystemPorts>();
    return *g_ports;
}

void setVolumeProvider(std::shared_ptr<VolumeProvider> v) { g_volumes = std::move(v); }
VolumeProvider& volumeProvider()
{
    if (!g_volumes)
        g_volumes = std::make_shared<SystemVolumes>();
    return *g_volumes;
}

void setPrompter(std::shared_ptr<Prompter> p) { g_prompter = std::move(p); }
Prompter& prompter()
{
    if (!g_prompter)
        g_prompter = std::make_shared<BoxPrompter>();
    return *g_prompter;
}

void setInactivityLimitMs(int ms) { g_inactivityMs = ms; }
int inactivityLimitMs() { return g_inactivityMs; }

void setAflosSilenceMs(int ms) { g_aflosSilenceMs = ms; }
int aflosSilenceMs() { return g_aflosSilenceMs; }

} // namespace tolvex
