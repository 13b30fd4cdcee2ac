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
#include <QStandardPaths>

namespace orvane::testsupport {

WindowTestScope::WindowTestScope(QSize areaSize) : WindowTestScope(WithArea, areaSize) {}

WindowTestScope::WindowTestScope(Area area, QSize areaSize)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    gbytFormOpen.fill(0);
    gfrmCalling = nullptr;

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
    for (auto it = m_restore.rbegin(); it != m_restore.rend(); ++it)
        (*it)();
}

void WindowTestScope::unloadForms()
{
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

} // namespace orvane::testsupport
