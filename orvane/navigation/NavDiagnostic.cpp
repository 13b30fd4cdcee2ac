#include "navigation/NavDiagnostic.h"

namespace orvane {

Diagnostic errorDiagnostic(const QString& title, const Error& e, bool logged, DiagIcon icon)
{
    Diagnostic d;
    d.title = title;
    d.text = QString::number(e.number()) + QStringLiteral("  ") + e.description();
    d.icon = icon;
    d.logged = logged;
    d.number = e.number();
    return d;
}

Diagnostic errorDiagnostic(const QString& title, const std::exception& e, bool logged, DiagIcon icon)
{
    if (auto* oe = dynamic_cast<const Error*>(&e))
        return errorDiagnostic(title, *oe, logged, icon);
    // Anything else is reported as the general run-time failure it stands for.
    return errorDiagnostic(title, Error(err::InvalidProcedureCall, QString::fromLocal8Bit(e.what())),
                           logged, icon);
}

} // namespace orvane
