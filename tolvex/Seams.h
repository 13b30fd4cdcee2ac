#pragma once
// The outside world as the library sees it: serial ports, mounted volumes and
// the boxes it shows. The program uses the real ones; tests put fakes in.

#include "tolvex/Export.h"

#include <QList>
#include <QString>
#include <memory>

namespace tolvex {

// One serial device as the discovery reports it.
struct PortInfo {
    QString name;          // what the user sees, e.g. "USB-Serial (ttyUSB0)"
    QString manufacturer;  // USB manufacturer string, may be empty
    bool flag = false;     // true: the device cannot be used (the system ports offer every device)
    int port = 0;          // small stable number standing for the device
    QString path;          // what the serial transport opens
};

class TOLVEX_EXPORT PortEnumerator {
public:
    virtual ~PortEnumerator();
    // Fills out with the devices present; false when the discovery failed.
    virtual bool discover(QList<PortInfo>& out) = 0;
};

// One mounted volume.
struct VolumeInfo {
    QString rootPath;
    QString label;
};

class TOLVEX_EXPORT VolumeProvider {
public:
    virtual ~VolumeProvider();
    virtual QList<VolumeInfo> volumes() = 0;
};

// Message and input boxes shown by the library itself.
class TOLVEX_EXPORT Prompter {
public:
    enum Button { Ok = 1, Cancel = 2, Retry = 4, Yes = 8, No = 16 };
    enum Icon { NoIcon, Information, Warning, Critical, Question };
    virtual ~Prompter();
    // Shows text with the buttons (an OR of Button) and returns the one chosen.
    virtual int message(const QString& text, int buttons, Icon icon, const QString& title) = 0;
    // Asks for a line of text; ok false when cancelled.
    virtual QString input(const QString& prompt, const QString& title, const QString& defaultText,
                          bool* ok) = 0;
};

// The seams in use. Setting a null pointer restores the real one.
TOLVEX_EXPORT void setPortEnumerator(std::shared_ptr<PortEnumerator> e);
TOLVEX_EXPORT PortEnumerator& portEnumerator();
TOLVEX_EXPORT void setVolumeProvider(std::shared_ptr<VolumeProvider> v);
TOLVEX_EXPORT VolumeProvider& volumeProvider();
TOLVEX_EXPORT void setPrompter(std::shared_ptr<Prompter> p);
TOLVEX_EXPORT Prompter& prompter();

// How long a logger may stay silent while an answer is awaited before the
// download ends as aborted (30 s unless changed).
TOLVEX_EXPORT void setInactivityLimitMs(int ms);
TOLVEX_EXPORT int inactivityLimitMs();

// How long the Aflos logger may stay silent before an attempt ends (3 s
// unless changed).
TOLVEX_EXPORT void setAflosSilenceMs(int ms);
TOLVEX_EXPORT int aflosSilenceMs();

} // namespace tolvex
