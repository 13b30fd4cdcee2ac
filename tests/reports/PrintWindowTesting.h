#pragma once
// What the print-window tests share: opening a window through its line of
// the main window's command table, and the text of the previews on screen.
#include "shell/MainCommands.h"
#include "support/WindowTestScope.h"
#include "ui/ReportPreview.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

// Runs the menu item's command (as its menu entry does) and returns the
// window it shows, exposed; nullptr when the item has no command.
template <class W>
W* openFromMenu(const char* item)
{
    bool found = false;
    for (const orvane::MainCommand& c : orvane::mainCommands())
        if (QLatin1String(c.action) == QLatin1String(item)) {
            c.run();
            found = true;
        }
    W* w = found ? W::loaded() : nullptr;
    if (w)
        (void)QTest::qWaitForWindowExposed(w);
    return w;
}

// The previews open now, by caption.
inline QList<orvane::ReportPreview*> openPreviews()
{
    QList<orvane::ReportPreview*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* p = qobject_cast<orvane::ReportPreview*>(w))
            out << p;
    return out;
}

inline void closePreviews()
{
    for (orvane::ReportPreview* p : openPreviews())
        if (p->subWindow())
            p->subWindow()->close();
    orvane::testsupport::WindowTestScope::flushDeletes();
}
