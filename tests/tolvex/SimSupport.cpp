/*
 * Lets tests drive the library against simulated loggers within one process. Pty gives the library
 * a slave path to open and passes what arrives at the master to onRead, while EventLog turns the
 * library's signals into strings in the order they come. Both the notifier and queued calls depend
 * on a running event loop, which waitFor() and spin() provide. TestEnv redirects settings to a
 * temporary folder and installs a scripted prompter; its destructor takes the library-wide hooks
 * back.
 */
#include "SimSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

Pty::Pty()
{
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        // With both ends at -1, ok() is false, write() does nothing and the destructor closes
        // nothing.
        m_master = m_slave = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(name);
    termios t{};
    tcgetattr(m_slave, &t);
    // Without raw mode the terminal layer could echo bytes or translate line ends, which would
    // spoil binary records.
    cfmakeraw(&t);
    tcsetattr(m_slave, TCSANOW, &t);
    // Non-blocking, so the read loop can drain the master until nothing is left, and write() can
    // retry within its time limit instead of hanging.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n > 0) {
                if (onRead)
                    onRead(QByteArray(buf, int(n)));
                // onRead may have called hangUp(), which leaves no descriptor to read.
                if (m_master < 0)
                    break;
                continue;
            }
            if (n < 0 && errno == EIO) {
                // No slave open right now; wait for the next open.
                m_notifier->setEnabled(false);
                // Enabling again through the queue lets other events run in between. hangUp() may
                // come first and empty m_notifier, hence the check inside.
                QMetaObject::invokeMethod(this, [this] { if (m_notifier) m_notifier->setEnabled(true); },
                                          Qt::QueuedConnection);
            }
            break;
        }
    });
}

Pty::~Pty()
{
    // The notifier must go before the descriptor it watches is closed.
    m_notifier.reset();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

void Pty::hangUp()
{
    // Called from the notifier's own read, so the notifier goes later.
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier.release()->deleteLater();
    }
    if (m_master >= 0)
        ::close(m_master);
    // From here ok() is false and write() returns at once; the slave end stays open until the
    // destructor.
    m_master = -1;
}

void Pty::write(const QByteArray& bytes)
{
    if (m_master < 0)
        return;
    qsizetype done = 0;
    QElapsedTimer clock;
    clock.start();
    // A write may take only part of the bytes, so the rest is offered again each millisecond.
    // After 2000 ms what remains is dropped without an error, and the event loop does not run
    // meanwhile.
    while (done < bytes.size() && clock.elapsed() < 2000) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else
            QThread::msleep(1);
    }
}

EventLog::EventLog(Vexlink& v)
{
    auto add = [this](const QString& e) { events << e; };
    connect(&v, &Vexlink::Aborted, this, [add] { add(QStringLiteral("Aborted")); });
    connect(&v, &Vexlink::AmodData, this, [add](int i, const QString& s) { add(QStringLiteral("AmodData %1, %2").arg(i).arg(s)); });
    connect(&v, &Vexlink::DownOk, this, [add] { add(QStringLiteral("DownOk")); });
    connect(&v, &Vexlink::GpsDisconnected, this, [add] { add(QStringLiteral("GpsDisconnected")); });
    connect(&v, &Vexlink::GpsEmpty, this, [add] { add(QStringLiteral("GpsEmpty")); });
    connect(&v, &Vexlink::GpsName, this, [add](const QString& s) { add(QStringLiteral("GpsName ") + s); });
    connect(&v, &Vexlink::Hourglass, this, [add](bool b) { add(QStringLiteral("Hourglass %1").arg(b)); });
    connect(&v, &Vexlink::LeapSec, this, [add](bool b) { add(QStringLiteral("LeapSec %1").arg(b ? "true" : "false")); });
    connect(&v, &Vexlink::ListOk, this, [add] { add(QStringLiteral("ListOk")); });
    connect(&v, &Vexlink::LogerCount, this, [add](int n) { add(QStringLiteral("LogerCount %1").arg(n)); });
    connect(&v, &Vexlink::MoreLoggs, this, [add] { add(QStringLiteral("MoreLoggs")); });
    connect(&v, &Vexlink::NoBT, this, [add] { add(QStringLiteral("NoBT")); });
    connect(&v, &Vexlink::NoBrake, this, [add] { add(QStringLiteral("NoBrake")); });
    connect(&v, &Vexlink::NoCom, this, [add] { add(QStringLiteral("NoCom")); });
    connect(&v, &Vexlink::PrgValue, this, [add](int n) { add(QStringLiteral("PrgValue %1").arg(n)); });
    connect(&v, &Vexlink::RbtConnected, this, [add] { add(QStringLiteral("RbtConnected")); });
    connect(&v, &Vexlink::TmrSet, this, [add](int n) { add(QStringLiteral("TmrSet %1").arg(n)); });
    connect(&v, &Vexlink::TmrStart, this, [add] { add(QStringLiteral("TmrStart")); });
    connect(&v, &Vexlink::TmrStopp, this, [add] { add(QStringLiteral("TmrStopp")); });
    // A row goes into both lists: events keeps its place among the other signals, rows holds the
    // bare text.
    connect(&v, &Vexlink::TrkData, this, [this, add](const QString& s) {
        add(QStringLiteral("TrkData ") + s);
        rows << s;
    });
    connect(&v, &Vexlink::TrkExp, this, [add](bool ok, const QString& f) { add(QStringLiteral("TrkExp %1 %2").arg(ok ? "true" : "false", f)); });
    connect(&v, &Vexlink::UpBarList, this, [add](int bar, const QDateTime& d, const QDateTime& t, int rec, int type) {
        // The day comes from the first date and the clock time from the second, as in "UpBarList
        // 2, 2024-05-01, 10:00:00, 5, 1".
        add(QStringLiteral("UpBarList %1, %2, %3, %4, %5").arg(bar).arg(d.toString(QStringLiteral("yyyy-MM-dd")), t.toString(QStringLiteral("HH:mm:ss"))).arg(rec).arg(type));
    });
}

QStringList EventLog::withoutRows() const
{
    QStringList out;
    for (const QString& e : events)
        if (!e.startsWith(QLatin1String("TrkData ")))
            out << e;
    return out;
}

// The condition is tested before the first wait and once more after the deadline, so a change made
// by the last round of events still counts.
bool waitFor(const std::function<bool()>& cond, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!cond() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return cond();
}

void spin(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

// Must exist before any QSettings object that should use the folder, since setPath() does not move
// existing ones. PtyLoggerTest keeps it as first member, so it is also destroyed last, after the
// library object.
TestEnv::TestEnv()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/config"));
    QStandardPaths::setTestModeEnabled(true);
    qputenv("HOME", m_dir.path().toLocal8Bit());
    tolvex::setPrompter(std::make_shared<ScriptedPrompter>());
}

// These hooks outlive the object, so a later test would inherit them if they were not reset.
TestEnv::~TestEnv()
{
    tolvex::setPortEnumerator(nullptr);
    tolvex::setVolumeProvider(nullptr);
    tolvex::setPrompter(nullptr);
    tolvex::setInactivityLimitMs(30000);
}

void TestEnv::setSetting(const QString& app, const QString& key, const QVariant& value)
{
    QSettings s(app, app);
    s.setValue(key, value);
    // Writes the value out now, so that it is on disk before the library reads its settings.
    s.sync();
}
