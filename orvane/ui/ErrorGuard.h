#pragma once
// The error guard every event handler and every procedure with an error frame
// runs through: it keeps the procedure's call-trace entry, catches the error,
// restores the mouse pointer, shows the box in the procedure's style, logs it
// when the style logs, lets the quiet numbers (32755, a cancelled dialog)
// pass, and returns the failure to the caller, which goes on.
//
//   void frmRoute::cmdSave_Click() {
//       guard(this, "cmdSave_Click", [&] { ... });               // standard style
//   }
//   guard(this, "Get_Data", ErrorStyle::errorOn("Error on Move First"), [&] { ... });
//   guard("modRegistry", "Main", [&] { ... });                   // a module: its name
//   guard(this, "mnuFileClose_Click", ErrorStyle::simple(), [&] { ... });
//   guard(this, "tbrRoute_ButtonClick", ErrorStyle::standard().withExtra(key), [&] { ... });
//   guard(this, "Form_KeyDown", ErrorStyle::standard().withExtra(QString::number(e->key())), ...);
//                                                  // logged as "KeyCode: " and the key's name
//   bool ok = guard(...);                                          // false after an error
//   int n = guardValue(this, "CountRows", ErrorStyle::standard(), -1, [&] { return ...; });
//
// Connecting and guarding a handler are one expression: guarded(...) gives
// the slot (it takes the signal's arguments, or none):
//
//   connect(cmdSave, &QPushButton::clicked, this, guarded(this, "cmdSave_Click", [this] { ... }));
//   connect(cboClass, &QComboBox::activated, this,
//           guarded(this, "cboClass_Click", ErrorStyle::errorOn("Error on Select Class"),
//                   [this](int index) { ... }));
//
// The entry frame (ui/RecordWindow.h) already guards its toolbar keys
// ("<toolbar>_ButtonClick"), "Get_Data" and the navigation buttons
// ("cmdFirst_Click" ...): a window's override of those steps must not guard
// again under the same name, or the trace gets the entry twice.
//
// Where a handler goes on after a failing step, guard that step alone.
// Inside a guarded body, throw orvane::Error (number, description); the guard
// also catches std::exception (number 51, or 7 for memory) and anything else.

#include "common/Error.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

namespace orvane {

// How a procedure reports an error. The presets are the program's styles;
// the with...() calls change one thing of a copy.
struct ErrorStyle {
    enum class Title { ObjectProcedure, Literal, Default };
    enum class Text { NumberTwoBlanks, NumberOneBlank, DescriptionOnly };
    enum class Trace { Front, End, None };

    Title title = Title::ObjectProcedure;
    QString literal;                  // the title of Title::Literal
    Text text = Text::NumberTwoBlanks;
    QString appended;                 // appended to the box's text
    int icon = 0;                     // vbCritical, vbExclamation, ... (ui/Prompts.h)
    bool logs = true;                 // calls LogError after the box
    Trace trace = Trace::Front;       // where the call-trace entry goes
    QString extra;                    // LogError's extra text (button key, key name, ...)
    QList<long> quiet{err::CancelError};  // numbers that end the procedure without a box

    // "object/procedure", "number  description", no icon, logged, trace in front.
    static ErrorStyle standard();
    // The standard style with the trace entry at the end (the competitor window).
    static ErrorStyle appendedTrace();
    // A literal title "Error on ...", error icon, "number  description", not
    // logged, no trace entry.
    static ErrorStyle errorOn(const QString& title, int icon = 16 /* vbCritical */);
    // The short procedures: "number description" under the default title, no
    // log, no trace entry.
    static ErrorStyle simple();
    // The description alone under the default title (or a literal), no log, no trace.
    static ErrorStyle descriptionOnly(const QString& title = QString());
    // "number  description" under the default title, no icon, no log, no trace.
    static ErrorStyle untitled();
    // A file another window reads that cannot be read (locked, moved,
    // damaged): its sentence alone, which names the file and the reason,
    // under the window's caption, exclamation icon, logged, no trace.
    static ErrorStyle fileFault(const QString& caption);

    ErrorStyle withTitle(const QString& literalTitle) const;
    ErrorStyle withIcon(int vbIcon) const;
    ErrorStyle withExtra(const QString& extraText) const;
    ErrorStyle withAppended(const QString& text) const;
    ErrorStyle withQuiet(long number) const;
    ErrorStyle withLog(bool on) const;
    ErrorStyle withTrace(Trace where) const;

    // The box's title and text for an error of a procedure.
    QString boxTitle(const QString& object, const QString& procedure) const;
    QString boxText(long number, const QString& description) const;
};

// The error a guard caught, for a caller that wants to look at it.
struct GuardFailure {
    long number = 0;
    QString description;
    bool quiet = false;
};

// Runs body under the style; true when it completed, false after an error
// (shown and logged as the style says). failure, when given, receives it.
bool runGuarded(const QString& object, const QString& procedure, const ErrorStyle& style,
                const std::function<void()>& body, GuardFailure* failure = nullptr);

template <class F>
bool guard(const QString& object, const QString& procedure, const ErrorStyle& style, F&& body)
{
    return runGuarded(object, procedure, style, std::function<void()>(std::forward<F>(body)));
}
template <class F>
bool guard(const QString& object, const QString& procedure, F&& body)
{
    return guard(object, procedure, ErrorStyle::standard(), std::forward<F>(body));
}
template <class F>
bool guard(const QObject* owner, const QString& procedure, const ErrorStyle& style, F&& body)
{
    return guard(owner->objectName(), procedure, style, std::forward<F>(body));
}
template <class F>
bool guard(const QObject* owner, const QString& procedure, F&& body)
{
    return guard(owner->objectName(), procedure, ErrorStyle::standard(), std::forward<F>(body));
}

// Runs body as owner's procedure under the standard style, except that the
// other file at path found locked (lockedFileError) is shown in the
// fileFault style under caption, naming the file and the reason. Returns
// whether that lock ended the body, so the window can offer Retry.
// writing: the body writes that file; the box says it "cannot be written now".
bool guardOtherFileLock(const QObject* owner, const QString& procedure, const QString& caption, const QString& path,
                        const std::function<void()>& body, bool writing = false);

// A slot that runs fn under the guard as owner's procedure (see above).
template <class F>
auto guarded(const QObject* owner, const QString& procedure, const ErrorStyle& style, F fn)
{
    return [owner = QPointer<const QObject>(owner), procedure, style, fn = std::move(fn)](auto&&... args) mutable {
        const QString object = owner ? owner->objectName() : QString();
        if constexpr (std::is_invocable_v<F&, decltype(args)...>)
            guard(object, procedure, style, [&] { fn(std::forward<decltype(args)>(args)...); });
        else
            guard(object, procedure, style, [&] { fn(); });
    };
}
template <class F>
auto guarded(const QObject* owner, const QString& procedure, F fn)
{
    return guarded(owner, procedure, ErrorStyle::standard(), std::move(fn));
}

// A guarded function with a result: the body's value, or failValue after an error.
template <class R, class F>
R guardValue(const QString& object, const QString& procedure, const ErrorStyle& style, R failValue, F&& body)
{
    R result = failValue;
    if (!runGuarded(object, procedure, style, [&] { result = body(); }))
        return failValue;
    return result;
}
template <class R, class F>
R guardValue(const QObject* owner, const QString& procedure, const ErrorStyle& style, R failValue, F&& body)
{
    return guardValue(owner->objectName(), procedure, style, std::move(failValue), std::forward<F>(body));
}

// Shows the hourglass until it goes out of scope, on every way out.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_active;
};

// Routes the shared services' boxes and help (database/Prompts.h) to the
// prompt service and the help window. The main window calls it at start;
// ScriptedPrompts does it for tests.
void installServiceHooks();

} // namespace orvane
