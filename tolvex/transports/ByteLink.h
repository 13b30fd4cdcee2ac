#pragma once
// The byte stream every logger transport offers. Connect, data and disconnect
// are reported as posted events: they arrive from the event loop, never inside
// the call that caused them.

#include <QByteArray>
#include <QObject>
#include <QString>

namespace tolvex {

class ByteLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ByteLink() override = default;

    // Starts connecting; the answer is connected(0) or connected(error).
    virtual void open() = 0;
    // Ends the connection; disconnected() follows when it was open.
    virtual void close() = 0;
    // Writes the bytes; false when the link is not open or the write failed.
    virtual bool write(const QByteArray& bytes) = 0;
    virtual bool isActive() const = 0;
    // Why the last open failed, as one sentence for the user; empty when the
    // transport cannot tell.
    virtual QString openFailure() const { return QString(); }

signals:
    void connected(int error);
    void dataReceived(const QByteArray& bytes);
    void disconnected();
};

} // namespace tolvex
