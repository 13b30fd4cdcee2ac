#pragma once
// FTDI USB devices through libftdi1: the Air Observer's "uLoggerUSB".

#include "tolvex/Export.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace tolvex {

class TOLVEX_EXPORT FtdiPort {
public:
    virtual ~FtdiPort();
    // Finds the first FTDI device whose description begins with
    // "uLoggerUSB", opens it and sets 115200 baud, 8N1, no flow control.
    // A device that fails a setting is closed again.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool write(const QByteArray& bytes) = 0;
    // Appends what the device has received so far; false on a read error.
    virtual bool readAvailable(QByteArray& into) = 0;
};

using FtdiFactory = std::function<std::unique_ptr<FtdiPort>()>;
// The factory in use; a null one restores libftdi1.
TOLVEX_EXPORT void setFtdiFactory(FtdiFactory f);
TOLVEX_EXPORT std::unique_ptr<FtdiPort> makeFtdiPort();

// How long a USB reply may take (3 s unless changed).
TOLVEX_EXPORT void setUsbReplyTimeoutMs(int ms);
TOLVEX_EXPORT int usbReplyTimeoutMs();

} // namespace tolvex
