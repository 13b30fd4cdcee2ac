#pragma once
// What the route window suites share: the MDI area the windows open into,
// with clean open flags and settings, and the user's clicks on a toolbar key
// and on a list entry.
#include "routes/frmRoute.h"
#include "ui/FormRegistry.h"
#include "ui/RecordWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QSettings>
#include <QTest>
#include <QToolBar>

// Clicks a toolbar key as the user does.
inline void press(orvane::RecordWindow* w, const char* key)
{
    QAction* a = w->toolKey(QString::fromLatin1(key));
    QVERIFY2(a && a->isEnabled(), key);
    QTest::mouseClick(w->toolBar()->widgetForAction(a), Qt::LeftButton);
}

// Chooses a list entry with the mouse.
inline void choose(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const QRect r = view->visualRect(view->model()->index(i, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(combo->currentText(), text);
}

// The MDI area of one test; closing it closes the route window and what hangs on it.
class RouteWindowStage {
public:
    RouteWindowStage()
    {
        m_area.resize(1600, 1000);
        m_area.show();
        orvane::setMdiArea(&m_area);
        orvane::gbytFormOpen.fill(0);
        QSettings().remove(QStringLiteral("Properties"));
    }
    ~RouteWindowStage()
    {
        if (auto* w = orvane::frmRoute::loaded())
            w->unloadForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        orvane::setMdiArea(nullptr);
    }
    QMdiArea* area() { return &m_area; }

private:
    QMdiArea m_area;
};
