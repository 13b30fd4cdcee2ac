#pragma once
// What the print-window tests share: opening a window through its line of
// the main window's command table, and the text of the previews on screen.
#include "AcceptanceDay.h"
#include "database/Globals.h"
#include "shell/MainCommands.h"
#include "support/CountingMainWindow.h"
#include "support/WindowTestScope.h"
#include "ui/ReportPreview.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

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

// What every print-window test sets up: the window scope, the prepared day
// (AcceptanceDay.h), version 2.8.6 in the footers and a counting main window.
struct PrintDay {
    std::unique_ptr<orvane::testsupport::WindowTestScope> scope;
    std::unique_ptr<orvane::testsupport::CompetitionFixture> fx;
    orvane::testsupport::CountingMainWindow main;

    void start()
    {
        scope = std::make_unique<orvane::testsupport::WindowTestScope>();
        fx = std::make_unique<orvane::testsupport::CompetitionFixture>();
        buildAcceptanceDay(*fx);
        scope->set(orvane::gstrAppVersion, QStringLiteral("2.8.6"));
        orvane::setMainWindow(&main);
    }
    void stop()
    {
        closePreviews();
        fx.reset();
        scope.reset();
    }
};
