/*
 * Keeps gstrCallTrace, a text of "object.procedure-" entries for running procedures, and writes it
 * to the day's log when one of them fails. A TraceScope adds its entry on construction and takes
 * it out on a normal return; when an exception passes, the entry stays until LogError has written
 * the trace and removes it. OpenDayLog replaces the shared log object gobjLog and its path
 * gstrLogPath, and LogError calls it when no log is open.
 */
#include "database/CallTrace.h"

#include "database/Globals.h"

#include <QDate>

namespace orvane {

namespace {

// The window whose procedures append their entries instead of prepending,
// and those of its procedures that put theirs in front like every other.
const char* const kAppendingWindow = "frmCompetitor";

// Tells LogError which end of the trace to search for the failing entry. It must agree with the
// append flag given to the procedure's TraceScope, or the wrong one of several equal entries is
// removed.
bool appendsItsEntry(const QString& object, const QString& procedure)
{
    static const QStringList inFront = {QStringLiteral("Form_KeyDown"), QStringLiteral("txtComp_Change"),
                                        QStringLiteral("tbrCompetitor_ButtonClick"), QStringLiteral("CheckEmail"),
                                        QStringLiteral("CompetitorE_adr")};
    return object == QLatin1String(kAppendingWindow) && !inFront.contains(procedure);
}

} // namespace

QString traceEntry(const QString& object, const QString& procedure)
{
    return object + QLatin1Char('.') + procedure + QLatin1Char('-');
}

void TraceEnter(const QString& object, const QString& procedure)
{
    gstrCallTrace.prepend(traceEntry(object, procedure));
}

void TraceAppend(const QString& object, const QString& procedure)
{
    gstrCallTrace.append(traceEntry(object, procedure));
}

void TraceLeave(const QString& object, const QString& procedure)
{
    const QString entry = traceEntry(object, procedure);
    // An entry stands here twice when a procedure calls itself, so one copy goes by position:
    // "A.f-A.f-B.g-" becomes "A.f-B.g-".
    const qsizetype at = gstrCallTrace.indexOf(entry);
    if (at >= 0)
        gstrCallTrace.remove(at, entry.size());
}

void TraceLeaveLast(const QString& object, const QString& procedure)
{
    const QString entry = traceEntry(object, procedure);
    const qsizetype at = gstrCallTrace.lastIndexOf(entry);
    if (at >= 0)
        gstrCallTrace.remove(at, entry.size());
}

TraceScope::TraceScope(QString object, QString procedure, bool append)
    : m_object(std::move(object)), m_procedure(std::move(procedure)), m_append(append),
      m_exceptions(std::uncaught_exceptions())
{
    if (m_append)
        TraceAppend(m_object, m_procedure);
    else
        TraceEnter(m_object, m_procedure);
}

TraceScope::~TraceScope()
{
    // Compared with the count at construction, not with zero: a scope opened while another
    // exception is already unwinding still removes its entry on a normal return.
    if (std::uncaught_exceptions() != m_exceptions)
        return;
    if (m_append)
        TraceLeaveLast(m_object, m_procedure);
    else
        TraceLeave(m_object, m_procedure);
}

QString dayLogFileName()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}

void OpenDayLog()
{
    if (gstrUserFolder.isEmpty())
        throw Error(err::PathNotFound);
    auto log = std::make_unique<Quillet>();
    log->setFilePath(gstrUserFolder);
    const QString name = dayLogFileName();
    gobjLog = std::move(log); // the replaced object closes its file
    // Cleared before OpenFile, so that a throw there leaves no path to a log that was not opened.
    gstrLogPath.clear();
    gobjLog->OpenFile(name);
    gstrLogPath = gstrUserFolder + name;
}

void LogError(const QString& object, const QString& procedure, const QString& extra, long number,
              const QString& description) noexcept
{
    try {
        if (gbolLogOn && !gstrUserFolder.isEmpty()) {
            if (!gobjLog || !gobjLog->isOpen())
                OpenDayLog();
            gobjLog->WriteLine(object + QLatin1Char('/') + procedure);
            gobjLog->WriteLine(QStringLiteral("Err No: ") + QString::number(number) + QStringLiteral(" Descript: ") +
                               description);
            if (!extra.isEmpty()) {
                if (procedure == QLatin1String("Form_KeyDown")) {
                    bool numeric = false;
                    // A number is written as the key's name, any other text as it came.
                    const int code = extra.trimmed().toInt(&numeric);
                    gobjLog->WriteLine(QStringLiteral("KeyCode: ") + (numeric ? Quillet::ReadKeyCode(code) : extra));
                } else if (procedure.contains(QLatin1String("ButtonClick"))) {
                    gobjLog->WriteLine(QStringLiteral("Button: ") + extra);
                } else {
                    gobjLog->WriteLine(QStringLiteral("Err Str: ") + extra);
                }
            }
            QString trace = gstrCallTrace;
            // "A.f-B.g-" is written as "A.f" with "B.g" on the next line, after 34 blanks.
            trace.replace(QLatin1Char('-'), QLatin1Char('\n') + QString(34, QLatin1Char(' ')));
            gobjLog->WriteLine(QStringLiteral("Call Stack: ") + trace);
        }
    } catch (...) {
        // The logger reports nothing of its own.
    }
    // A block of its own, so the entry leaves the trace even when writing the log threw.
    try {
        if (procedure != QLatin1String("Form_Unload")) {
            if (appendsItsEntry(object, procedure))
                TraceLeaveLast(object, procedure);
            else
                TraceLeave(object, procedure);
        }
    } catch (...) {
    }
}

void LogError(const QString& object, const QString& procedure, const QString& extra, const Error& error) noexcept
{
    LogError(object, procedure, extra, error.number(), error.description());
}

void LogError(const QString& object, const QString& procedure, const QString& extra,
              const std::exception& error) noexcept
{
    // An Error that arrives as a std::exception keeps its own number and description; other
    // exceptions are logged under 51.
    if (const auto* e = dynamic_cast<const Error*>(&error)) {
        LogError(object, procedure, extra, *e);
        return;
    }
    QString what;
    try {
        what = QString::fromLocal8Bit(error.what());
    } catch (...) {
    }
    LogError(object, procedure, extra, 51, what); // 51: internal error
}

} // namespace orvane
