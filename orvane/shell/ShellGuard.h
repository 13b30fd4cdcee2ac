#pragma once
// The error frames of the shell's procedures: the standard one (call-trace
// entry, box "number  description" titled "object/procedure", LogError) and
// the simple one of the short menu commands (box "number description" under
// the given or the default title, nothing logged, no trace entry).

#include "common/Error.h"
#include "database/CallTrace.h"
#include "ui/Prompts.h"

#include <QString>

#include <exception>
#include <utility>

namespace orvane {

void showErrorBox(long number, const QString& description, const QString& title);
void showSimpleErrorBox(long number, const QString& description, const QString& title, bool errorIcon);

// Runs body in the standard frame; returns false when it failed.
template <class F>
bool guarded(const QString& object, const QString& procedure, F&& body, const QString& extra = QString())
{
    try {
        TraceScope trace(object, procedure);
        std::forward<F>(body)();
        return true;
    } catch (const Error& e) {
        showErrorBox(e.number(), e.description(), object + QLatin1Char('/') + procedure);
        LogError(object, procedure, extra, e);
    } catch (const std::exception& e) {
        showErrorBox(err::DatabaseError, QString::fromUtf8(e.what()), object + QLatin1Char('/') + procedure);
        LogError(object, procedure, extra, e);
    }
    return false;
}

// Runs body in the simple frame; returns false when it failed.
template <class F>
bool guardedSimple(F&& body, const QString& title = QString(), bool errorIcon = false)
{
    try {
        std::forward<F>(body)();
        return true;
    } catch (const Error& e) {
        showSimpleErrorBox(e.number(), e.description(), title, errorIcon);
    } catch (const std::exception& e) {
        showSimpleErrorBox(err::DatabaseError, QString::fromUtf8(e.what()), title, errorIcon);
    }
    return false;
}

} // namespace orvane

namespace orvane {

// The frame of the windows whose boxes are titled "Error on " and the
// operation ("Error on Move First"), with the error icon; the error is logged
// under the window's and the procedure's names. Returns false when it failed.
template <class F>
bool guardedErrorOn(const QString& object, const QString& procedure, const QString& operation, F&& body)
{
    try {
        TraceScope trace(object, procedure);
        std::forward<F>(body)();
        return true;
    } catch (const Error& e) {
        showSimpleErrorBox(e.number(), QLatin1Char(' ') + e.description(), QStringLiteral("Error on ") + operation, true);
        LogError(object, procedure, QString(), e);
    } catch (const std::exception& e) {
        showSimpleErrorBox(err::DatabaseError, QLatin1Char(' ') + QString::fromUtf8(e.what()),
                           QStringLiteral("Error on ") + operation, true);
        LogError(object, procedure, QString(), e);
    }
    return false;
}

} // namespace orvane
