/*
 * Puts a caught error's number and text in a message box, for the catch blocks of the guard
 * templates.
 */
#include "shell/ShellGuard.h"

#include <QGuiApplication>

namespace orvane {

void showErrorBox(long number, const QString& description, const QString& title)
{
    // Qt stacks override cursors and each restore pops one, so nested wait cursors need the loop.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    MsgBox(QString::number(number) + QStringLiteral("  ") + description, vbOKOnly, title);
}

void showSimpleErrorBox(long number, const QString& description, const QString& title, bool errorIcon)
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    MsgBox(QString::number(number) + QLatin1Char(' ') + description, errorIcon ? vbCritical : vbOKOnly, title);
}

} // namespace orvane
