#pragma once
// Helpers of the simulated loggers: a pseudo-terminal whose slave the library
// opens, a fake port list and volume list, scripted boxes, an event recorder
// and bounded waits.

#include "tolvex/Seams.h"
#include "tolvex/Vexlink.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// Readable QStrings in test failures.
#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }

// A raw pseudo-terminal: the simulator owns the master end.
class Pty : public QObject {
    Q_OBJECT
public:
    Pty();
    ~Pty() override;
    bool ok() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    // Writes all bytes to the master (non-blocking, bounded retries).
    void write(const QByteArray& bytes);
    // The cable pulled: the master end closes, so the port the library holds
    // fails its next read; nothing is written or read any more.
    void hangUp();
    std::function<void(const QByteArray&)> onRead;

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

class FakePorts : public tolvex::PortEnumerator {
public:
    QList<tolvex::PortInfo> entries;
    bool fail = false;
    bool discover(QList<tolvex::PortInfo>& out) override
    {
        out = entries;
        return !fail;
    }
};

class FakeVolumes : public tolvex::VolumeProvider {
public:
    QList<tolvex::VolumeInfo> list;
    QList<tolvex::VolumeInfo> volumes() override { return list; }
};

class ScriptedPrompter : public tolvex::Prompter {
public:
    QStringList shown;
    QList<int> answers;  // taken in order; Ok/Cancel when used up
    QString inputText;
    bool inputOk = false;
    int message(const QString& text, int buttons, Icon, const QString& title) override
    {
        shown << title + QStringLiteral(": ") + text;
        if (!answers.isEmpty())
            return answers.takeFirst();
        return (buttons & Ok) ? Ok : Cancel;
    }
    QString input(const QString& prompt, const QString&, const QString&, bool* ok) override
    {
        shown << QStringLiteral("input: ") + prompt;
        *ok = inputOk;
        return inputText;
    }
};

// Records every signal of a Vexlink as "Name arg, arg".
class EventLog : public QObject {
    Q_OBJECT
public:
    explicit EventLog(Vexlink& v);
    QStringList events;
    QStringList rows;  // TrkData texts
    bool has(const QString& e) const { return events.contains(e); }
    int indexOf(const QString& e) const { return int(events.indexOf(e)); }
    // Every event except the TrkData ones.
    QStringList withoutRows() const;
};

// Runs the event loop until cond() holds or ms pass; returns cond().
bool waitFor(const std::function<bool()>& cond, int ms = 5000);
// Runs the event loop for ms.
void spin(int ms);

// Settings and documents of the tests kept in a temporary folder.
class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    QString path() const { return m_dir.path(); }
    void setSetting(const QString& app, const QString& key, const QVariant& value);

private:
    QTemporaryDir m_dir;
};

// A test with a simulated logger on a pseudo-terminal listed as a port, and
// the library object with its recorded events.
#include <gtest/gtest.h>
struct PtyLoggerTest : ::testing::Test {
    TestEnv env;
    Pty pty;
    std::shared_ptr<FakePorts> ports = std::make_shared<FakePorts>();
    std::unique_ptr<Vexlink> v;
    std::unique_ptr<EventLog> log;
    // Lists the ports (the pseudo-terminal among them) and makes the object.
    void start(const QList<tolvex::PortInfo>& entries, int family)
    {
        ASSERT_TRUE(pty.ok());
        ports->entries = entries;
        tolvex::setPortEnumerator(ports);
        v = std::make_unique<Vexlink>();
        log = std::make_unique<EventLog>(*v);
        v->setGpsTypeNo(family);
    }
    bool ended() const { return log->has(QStringLiteral("GpsDisconnected")); }
};
