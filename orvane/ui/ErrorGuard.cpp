/*
 * Runs a piece of work under a guard that turns exceptions into a message box, an optional log
 * entry and a false result. An ErrorStyle value says how the box is worded and titled, whether the
 * error is logged and where the call trace gets its entry. runGuarded opens that entry, runs the
 * body and closes the entry itself on success; on failure it hands over to report(), which sees to
 * the box, the log and the entry. The wait cursor, the prompt hooks and the file lock guard build
 * on the same message boxes and styles.
 */
#include "ui/ErrorGuard.h"

#include "common/ImportFile.h"

#include "database/CallTrace.h"
#include "database/Connect.h"
#include "database/Prompts.h"
#include "ui/Help.h"
#include "ui/Prompts.h"

#include <QGuiApplication>

#include <new>

namespace orvane {

ErrorStyle ErrorStyle::standard() { return ErrorStyle(); }

ErrorStyle ErrorStyle::appendedTrace() { return standard().withTrace(Trace::End); }

// The wording of the text is not set here and stays at the type's default; only title, icon, log
// and trace are fixed.
ErrorStyle ErrorStyle::errorOn(const QString& t, int vbIcon)
{
    ErrorStyle s;
    s.title = Title::Literal;
    s.literal = t;
    s.icon = vbIcon;
    s.logs = false;
    s.trace = Trace::None;
    return s;
}

ErrorStyle ErrorStyle::simple()
{
    ErrorStyle s;
    s.title = Title::Default;
    s.text = Text::NumberOneBlank;
    s.logs = false;
    s.trace = Trace::None;
    return s;
}

// An empty t keeps the default title that simple() chose.
ErrorStyle ErrorStyle::descriptionOnly(const QString& t)
{
    ErrorStyle s = simple();
    s.text = Text::DescriptionOnly;
    if (!t.isEmpty()) {
        s.title = Title::Literal;
        s.literal = t;
    }
    return s;
}

// simple(), underneath descriptionOnly, switches logging off, so it is switched on again here. The
// trace stays None: a guard with this style makes no entry.
ErrorStyle ErrorStyle::fileFault(const QString& caption)
{
    ErrorStyle s = descriptionOnly(caption);
    s.icon = 48;  // vbExclamation
    s.logs = true;
    return s;
}

ErrorStyle ErrorStyle::untitled()
{
    ErrorStyle s = simple();
    s.text = Text::NumberTwoBlanks;
    return s;
}

// Like the other with... methods, changes a copy and returns it, so calls can be chained and the
// style they start from stays as it was.
ErrorStyle ErrorStyle::withTitle(const QString& t) const
{
    ErrorStyle s = *this;
    s.title = Title::Literal;
    s.literal = t;
    return s;
}

ErrorStyle ErrorStyle::withIcon(int vbIcon) const
{
    ErrorStyle s = *this;
    s.icon = vbIcon;
    return s;
}

ErrorStyle ErrorStyle::withExtra(const QString& e) const
{
    ErrorStyle s = *this;
    s.extra = e;
    return s;
}

ErrorStyle ErrorStyle::withAppended(const QString& t) const
{
    ErrorStyle s = *this;
    s.appended = t;
    return s;
}

// Numbers add up over several calls. A quiet error shows no box and is not logged, but the guard
// still returns false.
ErrorStyle ErrorStyle::withQuiet(long number) const
{
    ErrorStyle s = *this;
    s.quiet << number;
    return s;
}

ErrorStyle ErrorStyle::withLog(bool on) const
{
    ErrorStyle s = *this;
    s.logs = on;
    return s;
}

ErrorStyle ErrorStyle::withTrace(Trace where) const
{
    ErrorStyle s = *this;
    s.trace = where;
    return s;
}

QString ErrorStyle::boxTitle(const QString& object, const QString& procedure) const
{
    switch (title) {
    case Title::ObjectProcedure: return object + '/' + procedure;
    case Title::Literal: return literal;
    case Title::Default: break;
    }
    return QString();  // the prompt service puts the application title
}

// Error 7 gives "7  Out of memory" with two blanks, "7 Out of memory" with one, or the description
// alone; the appended text follows in each case.
QString ErrorStyle::boxText(long number, const QString& description) const
{
    QString t;
    switch (text) {
    case Text::NumberTwoBlanks: t = QString::number(number) + QStringLiteral("  ") + description; break;
    case Text::NumberOneBlank: t = QString::number(number) + ' ' + description; break;
    case Text::DescriptionOnly: t = description; break;
    }
    return t + appended;
}

namespace {

// Must mirror the opening in runGuarded: TraceEnter is undone by TraceLeave, TraceAppend by
// TraceLeaveLast, and None needs neither.
void leaveTrace(const ErrorStyle& s, const QString& object, const QString& procedure)
{
    if (s.trace == ErrorStyle::Trace::Front)
        TraceLeave(object, procedure);
    else if (s.trace == ErrorStyle::Trace::End)
        TraceLeaveLast(object, procedure);
}

void report(const QString& object, const QString& procedure, const ErrorStyle& s, long number,
            const QString& description, GuardFailure* failure)
{
    const bool quiet = s.quiet.contains(number);
    // Filled in before the box opens, and for quiet errors too, so the caller can tell a quiet
    // failure from one the user saw.
    if (failure)
        *failure = {number, description, quiet};
    if (!quiet) {
        // Qt stacks override cursors, so one restore could uncover another wait cursor; all are
        // dropped so that none stays over the message box.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        MsgBox(s.boxText(number, description), vbOKOnly | s.icon, s.boxTitle(object, procedure));
    }
    if (s.logs && !quiet) {
        // LogError writes the trace and removes this procedure's entry (but
        // for Form_Unload, whose entry the guard removes below).
        LogError(object, procedure, s.extra, number, description);
        if (procedure == QLatin1String("Form_Unload"))
            leaveTrace(s, object, procedure);
    } else {
        leaveTrace(s, object, procedure);
    }
}

} // namespace

bool runGuarded(const QString& object, const QString& procedure, const ErrorStyle& style,
                const std::function<void()>& body, GuardFailure* failure)
{
    // What is opened here has to be closed on every way out. That is why the import refusal below,
    // though it swaps the style for its own, takes over style.trace.
    if (style.trace == ErrorStyle::Trace::Front)
        TraceEnter(object, procedure);
    else if (style.trace == ErrorStyle::Trace::End)
        TraceAppend(object, procedure);
    try {
        body();
    } catch (const ImportFileRefused& e) {
        // A refusal of the user's choice, whole in its sentence: no number,
        // nothing logged.
        report(object, procedure, ErrorStyle::descriptionOnly().withIcon(vbExclamation).withTrace(style.trace),
               e.number(), e.description(), failure);
        return false;
    } catch (const Error& e) {
        report(object, procedure, style, e.number(), e.description(), failure);
        return false;
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so its handler must stand ahead of the general
        // one, which would report it as 51.
        report(object, procedure, style, 7, QStringLiteral("Out of memory"), failure);
        return false;
    } catch (const std::exception& e) {
        report(object, procedure, style, 51, QString::fromUtf8(e.what()), failure);
        return false;
    } catch (...) {
        report(object, procedure, style, 51, QStringLiteral("Internal error"), failure);
        return false;
    }
    leaveTrace(style, object, procedure);
    return true;
}

// Without a QGuiApplication, as in a console program, the cast gives null and the cursor is left
// alone.
WaitCursor::WaitCursor() : m_active(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (m_active)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    // An error reported while this object lives may have emptied the cursor stack already, so
    // there can be nothing left to restore.
    if (m_active && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

namespace {

int iconStyle(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return vbCritical;
    case MsgIcon::Question: return vbQuestion;
    case MsgIcon::Exclamation: return vbExclamation;
    case MsgIcon::Information: return vbInformation;
    case MsgIcon::None: break;
    }
    // Zero adds no icon bits when the callers combine it with the button style.
    return 0;
}

} // namespace

void installServiceHooks()
{
    gShowMessageHook = [](const QString& text, const QString& title, MsgIcon icon) {
        MsgBox(text, vbOKOnly | iconStyle(icon), title);
    };
    gShowOkCancelHook = [](const QString& text, const QString& title, MsgIcon icon) {
        MsgBox(text, vbOKCancel | iconStyle(icon), title);
    };
    gAskYesNoHook = [](const QString& text, const QString& title) {
        // Any answer but Yes counts as no.
        return MsgBox(text, vbYesNo | vbQuestion, title) == vbYes;
    };
    gShowHelpHook = [](const QString& topic) { showHelpPage(topic); };
}

// Returns true only when the file was locked. False does not mean the body succeeded: another
// error is reported by the first guard and also ends in false.
bool guardOtherFileLock(const QObject* owner, const QString& procedure, const QString& caption, const QString& path,
                        const std::function<void()>& body, bool writing)
{
    bool locked = false;
    guard(owner, procedure, [&] {
        try {
            body();
        } catch (const Error& e) {
            // The lock is recognised by its description for this path, in either wording; writing
            // does not narrow the match, it only picks the wording shown below.
            locked = e.description() == lockedFileError(path).description()
                     || e.description() == lockedFileError(path, true).description();
            if (!locked)
                throw;
        }
    });
    // The first guard saw no exception, so nothing has been shown yet. This body only throws, to
    // have the lock reported in the fileFault style, with caption as title.
    if (locked)
        guard(owner, procedure, ErrorStyle::fileFault(caption), [&] { throw lockedFileError(path, writing); });
    return locked;
}

} // namespace orvane
