/*
 * Gives a window test a known start and removes its traces afterwards. The constructor stacks a
 * restore step for each global it keeps, and the destructor runs those steps last, so a kept
 * global that changes while the windows go down is still put back. Windows are taken down first,
 * while their MDI area is still there and registered. A free function works out where a title bar
 * button lies.
 */
#include "support/WindowTestScope.h"

#include "common/DateText.h"
#include "common/Locale.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "navtests/NavTestGlobals.h"
#include "shell/ShellGlobals.h"
#include "ui/WindowGlobals.h"
#include "ui/FormRegistry.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QStyleOptionTitleBar>

namespace orvane::testsupport {

WindowTestScope::WindowTestScope(QSize areaSize) : WindowTestScope(WithArea, areaSize) {}

WindowTestScope::WindowTestScope(Area area, QSize areaSize)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    gbytFormOpen.fill(0);
    gfrmCalling = nullptr;

    // Each call copies the value as it is now, so it must come before the test changes the
    // variable.
    keep(gintNavTestNr);
    keep(gstrUserFolder);
    keep(gstrDateFormat);
    keep(gstrAppVersion);
    keep(gstrPrinterName);
    keep(gstrCallTrace);
    keep(gbolLogOn);
    keep(gstrLogPath);
    keep(gbolDevMode);
    keep(gstrFiles);
    keep(gintPentKind);
    keep(gintImpRouteNr);
    keep(gintGpsType);
    keep(gintTimeToLG);
    keep(gintLeapSec);
    keep(gNavTestView);

    if (area == WithArea) {
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(areaSize);
        m_area->show();
        setMdiArea(m_area.get());
    }
}

WindowTestScope::~WindowTestScope()
{
    unloadForms();
    if (m_area)
        m_area->closeAllSubWindows();
    flushDeletes();
    setMdiArea(nullptr);
    m_area.reset();
    setMainWindow(nullptr);
    flushDeletes();
    Connect(0);
    gobjLog.reset();
    setClockToday(QDate());
    resetUserLocale();
    gbytFormOpen.fill(0);
    gfrmCalling = nullptr;
    // Newest first, so the oldest value of a variable kept twice wins: 0 at the start, then set to
    // 1 and 2, goes back through 1 and 0 to 0.
    for (auto it = m_restore.rbegin(); it != m_restore.rend(); ++it)
        (*it)();
}

void WindowTestScope::unloadForms()
{
    // A copy, since unloading changes the loaded list; a pointer is looked up there before it is
    // used.
    const QList<MdiForm*> forms = loadedForms();
    for (auto it = forms.crbegin(); it != forms.crend(); ++it) {
        MdiForm* f = *it;
        if (!loadedForms().contains(f))
            continue;                       // closed with a window closed before it
        if (!f->unloadForm())
            delete f->frame();
    }
}

void WindowTestScope::flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QPoint titleBarButton(QMdiSubWindow* sub, QStyle::SubControl button, Qt::WindowFlags assumed)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags() | assumed;
    opt.titleBarState = int(sub->windowState()) | Qt::WindowActive;
    opt.state |= QStyle::State_Active;
    opt.text = sub->windowTitle();
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub);
    const int border = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    // In the sub-window's own coordinates: width 400, border 4 and height 30 give a bar at 4,4 of
    // 392 by 26.
    opt.rect = QRect(border, border, sub->width() - 2 * border, height - border);
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, button, sub).center();
}

} // namespace orvane::testsupport
