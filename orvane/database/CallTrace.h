#pragma once
// The call trace gstrCallTrace, the error logger LogError and the day's log
// OpenDayLog.
//
// A traced procedure puts "object.proc-" in front of gstrCallTrace when it
// starts (the competitor window appends at the end instead) and removes that
// one entry when it ends normally; LogError writes the trace to the day's log
// and removes the failing procedure's entry.
//
//   void modX::Proc() {
//       TraceScope trace("modX", "Proc");   // entry on start, removed on a normal return
//       ...
//   }
//   catch (const Error& e) { /* box */ LogError("modX", "Proc", "", e); }

#include "common/Error.h"

#include <QString>

#include <exception>

namespace orvane {

// "object.proc-"
QString traceEntry(const QString& object, const QString& procedure);
// Puts the entry in front of the trace.
void TraceEnter(const QString& object, const QString& procedure);
// Appends the entry at the end (the competitor window's procedures).
void TraceAppend(const QString& object, const QString& procedure);
// Removes the newest copy of the entry (its first occurrence) only.
void TraceLeave(const QString& object, const QString& procedure);
// Removes the last occurrence only (entries that were appended).
void TraceLeaveLast(const QString& object, const QString& procedure);

// Enters on construction; on a normal return removes the same entry. When an
// exception passes through, the entry stays for LogError to write and remove.
class TraceScope {
public:
    TraceScope(QString object, QString procedure, bool append = false);
    ~TraceScope();
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

private:
    QString m_object;
    QString m_procedure;
    bool m_append;
    int m_exceptions;
};

// The day's log file name, "yyyyMMdd" + ".log" of today.
QString dayLogFileName();
// Creates a new log object in gobjLog (the old one closes its file), opens
// the day's log in gstrUserFolder for appending and sets gstrLogPath. Does not
// change gbolLogOn. Throws orvane::Error 76 while gstrUserFolder is empty,
// or the log's own error when the file cannot be opened.
void OpenDayLog();

// The error logger every error handler calls after its box. While logging
// is on (and gstrUserFolder is known) it writes to the day's log, opening it
// first when no log object exists:
//   object/procedure
//   Err No: n Descript: description
//   KeyCode: name | Button: text | Err Str: text     (only with an extra text)
//   Call Stack: the trace, each "-" a line break and 34 blanks
// In every case, logging on or off, it then removes the failing procedure's
// entry from the trace (the newest copy; the last one for "frmCompetitor",
// whose procedures append theirs), except for a procedure "Form_Unload".
// It never throws.
void LogError(const QString& object, const QString& procedure, const QString& extra, long number,
              const QString& description) noexcept;
void LogError(const QString& object, const QString& procedure, const QString& extra, const Error& error) noexcept;
void LogError(const QString& object, const QString& procedure, const QString& extra,
              const std::exception& error) noexcept;

} // namespace orvane
