/*
 * Turns run-time errors into boxes for the user, then shows and logs them. An exception becomes a
 * Diagnostic with the text "number, two spaces, description"; the logging variant adds the object
 * and procedure. When the window later shows it, the same two spaces are used to split the text
 * again for the error log, so both sides must keep that layout.
 */
#include "navigation/NavDiagnostic.h"
#include "common/Locale.h"
#include "common/VbNumber.h"
#include "database/CallTrace.h"

namespace orvane {

bool askYesNo(const YesNoQuestion& ask, const QString& text, const QString& title)
{
    return ask ? ask(text, title) : AskYesNo(text, title);
}

Diagnostic errorDiagnostic(const QString& title, const Error& e, bool logged, MsgIcon icon)
{
    Diagnostic d;
    d.title = title;
    d.text = QString::number(e.number()) + QStringLiteral("  ") + e.description();
    d.icon = icon;
    d.logged = logged;
    d.number = e.number();
    return d;
}

Diagnostic errorDiagnostic(const QString& title, const std::exception& e, bool logged, MsgIcon icon)
{
    // Keeps the number of an Error that arrives as a plain std::exception; without the cast it
    // would be reported as InvalidProcedureCall.
    if (auto* oe = dynamic_cast<const Error*>(&e))
        return errorDiagnostic(title, *oe, logged, icon);
    // Anything else is reported as the general run-time failure it stands for.
    return errorDiagnostic(title, Error(err::InvalidProcedureCall, QString::fromLocal8Bit(e.what())),
                           logged, icon);
}

Diagnostic loggedErrorDiagnostic(const QString& object, const QString& procedure, const std::exception& e)
{
    Diagnostic d = errorDiagnostic(object + QLatin1Char('/') + procedure, e, true);
    d.object = object;
    d.procedure = procedure;
    return d;
}

void showDiagnostic(const Diagnostic& d)
{
    if (d.cancelKey)
        ShowOkCancel(d.text, d.title, d.icon);
    else
        ShowMessage(d.text, d.title, d.icon);
    if (d.logged) {
        // The log gets the number separately, so it is cut from the text: "11  Division by zero"
        // is logged as "Division by zero". A text without two spaces is logged whole.
        const int sep = d.text.indexOf(QLatin1String("  "));
        LogError(d.object, d.procedure, d.extra, d.number, sep >= 0 ? d.text.mid(sep + 2) : d.text);
    }
}

void showDiagnostics(const Diagnostics& list)
{
    for (const auto& d : list)
        showDiagnostic(d);
}

QString numberText(double x, int significantDigits)
{
    return CStr(x, significantDigits);
}

} // namespace orvane
