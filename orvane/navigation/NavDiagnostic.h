#pragma once
// How logic speaks to the user: one way for every UI-free procedure (the
// navigation layer and the logic files of every area).
//
// - Messages: a procedure shows nothing itself. What it would have told the
//   user in a box it hands back as Diagnostics; the window or report that
//   called it shows them (showDiagnostics) and logs the ones marked logged.
// - Questions: a procedure that must ask takes a YesNoQuestion and asks
//   through askYesNo(ask, text, title); an empty question asks through the
//   prompt service (the box the windows show), a test passes its answer.
//
//   bool RouteCheck(const RouteValues& v, const YesNoQuestion& ask = {}, Diagnostics* diag = nullptr);
//   Diagnostics diag;
//   if (!RouteCheck(values, {}, &diag)) ...;  showDiagnostics(diag);    // in the window
//
// The hooks of database/Prompts.h (gShowMessageHook, gAskYesNoHook) stay as
// adapters for the older shared services and are what the empty question
// reaches; new logic does not call ShowMessage itself.
#include "common/Error.h"
#include "database/Prompts.h"
#include <QString>
#include <functional>
#include <vector>

namespace orvane {

struct Diagnostic {
    QString title;
    QString text;
    MsgIcon icon = MsgIcon::Exclamation;
    bool logged = false;     // the caller also writes it to the error log
    bool cancelKey = false;  // Cancel beside OK (a notice: the answer is not read)
    long number = 0;         // run-time error number, 0 for a plain message
    QString object;          // where a logged error happened, for the log
    QString procedure;
    QString extra;           // the log's extra text ("Err Str: ")
};

using Diagnostics = std::vector<Diagnostic>;

// A Yes/No question (exclamation icon): true for Yes.
using YesNoQuestion = std::function<bool(const QString& text, const QString& title)>;

// Asks the question through ask, or through the prompt service when ask is empty.
bool askYesNo(const YesNoQuestion& ask, const QString& text, const QString& title);

// The box of a run-time error: "number  description" under the given title.
Diagnostic errorDiagnostic(const QString& title, const Error& e, bool logged,
                           MsgIcon icon = MsgIcon::Critical);
// Same for an error thrown by the standard library.
Diagnostic errorDiagnostic(const QString& title, const std::exception& e, bool logged,
                           MsgIcon icon = MsgIcon::Critical);

// The error box of a procedure that logs: titled "object/procedure".
Diagnostic loggedErrorDiagnostic(const QString& object, const QString& procedure,
                                 const std::exception& e);

// Shows a diagnostic through the prompt service and, when it is to be
// logged, writes it to the error log. The windows call this.
void showDiagnostic(const Diagnostic& d);
void showDiagnostics(const Diagnostics& list);

// A number as text the way the program joins numbers into messages: as few
// digits as needed, the user's decimal sign ("0.5", "1", "150.3").
QString numberText(double x, int significantDigits = 15);

// Adds a diagnostic to an optional list.
inline void addDiagnostic(Diagnostics* list, Diagnostic d)
{
    if (list)
        list->push_back(std::move(d));
}

} // namespace orvane
