#pragma once
// What a navigation procedure would have told the user in a box. The
// procedures show nothing themselves: they hand this back, and the window or
// report that called them shows it through the prompt service (and logs it
// where `logged` says so).
#include "common/Error.h"
#include <QString>
#include <vector>

namespace orvane {

namespace err {
constexpr long DivisionByZero = 11;
constexpr long InvalidUseOfNull = 94;
}

enum class DiagIcon { None, Information, Exclamation, Critical, Question };

struct Diagnostic {
    QString title;
    QString text;
    DiagIcon icon = DiagIcon::Exclamation;
    bool logged = false;     // the caller also writes it to the error log
    long number = 0;         // run-time error number, 0 for a plain message
};

using Diagnostics = std::vector<Diagnostic>;

// The box of a run-time error: "number  description" under the given title.
Diagnostic errorDiagnostic(const QString& title, const Error& e, bool logged,
                           DiagIcon icon = DiagIcon::Critical);
// Same for an error thrown by the standard library.
Diagnostic errorDiagnostic(const QString& title, const std::exception& e, bool logged,
                           DiagIcon icon = DiagIcon::Critical);

// Adds a diagnostic to an optional list.
inline void addDiagnostic(Diagnostics* list, Diagnostic d)
{
    if (list)
        list->push_back(std::move(d));
}

} // namespace orvane
