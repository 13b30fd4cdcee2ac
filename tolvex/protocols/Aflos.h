#pragma once
// Aflos: 16-byte memory records pushed by the logger after its Send key.

#include "tolvex/Export.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace tolvex {
struct VexlinkPrivate;

enum class AflosKind { Header, End, Empty, Point };
TOLVEX_EXPORT AflosKind AflosRecordKind(const QByteArray& record);
// Records announced by a header.
TOLVEX_EXPORT int AflosHeaderCount(const QByteArray& record);
// Date and logger number of an end record; the date is invalid when the
// bytes hold none.
TOLVEX_EXPORT QDate AflosGetTrkDate(const QByteArray& record);
TOLVEX_EXPORT QString AflosGetLogerNo(const QByteArray& record);
TOLVEX_EXPORT QString AflosGetTrkTime(const QByteArray& record);
TOLVEX_EXPORT QString AflosGetTrkLat(const QByteArray& record);
TOLVEX_EXPORT QString AflosGetTrkLon(const QByteArray& record);
TOLVEX_EXPORT QString AflosGetTrkAlt(const QByteArray& record);
TOLVEX_EXPORT QString AflosGetTrkSpeed(const QByteArray& record);
TOLVEX_EXPORT QString AflosGetTrkCourse(const QByteArray& record);
TOLVEX_EXPORT QString AflosGetTrkExtra(const QByteArray& record);
// Seconds of the day of a point.
TOLVEX_EXPORT int AflosSeconds(const QByteArray& record);

// Download state of one attempt.
struct AflosSession {
    QByteArray leftover;
    int expected = 0;
    int counter = 0;
    QList<QByteArray> stored;
    bool headerSeen = false;
    bool received = false;
    bool finished = true;
};

// Starts an attempt on the open port.
void AflosStart(VexlinkPrivate& d);
void AflosData(VexlinkPrivate& d, const QByteArray& bytes);
// The logger fell silent, or the user aborted.
void AflosSilence(VexlinkPrivate& d);

} // namespace tolvex
