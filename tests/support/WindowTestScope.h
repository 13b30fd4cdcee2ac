#pragma once
// WindowTestScope: what every window test sets up before it opens a window
// and takes down after it, in one object, so no suite repeats it.
//
//   class TestFrmX : public QObject {
//       std::unique_ptr<WindowTestScope> scope;  // first: it goes last
//       std::unique_ptr<CompetitionFixture> fx;
//   private slots:
//       void init()
//       {
//           scope = std::make_unique<WindowTestScope>();   // an MDI area, shown
//           fx = std::make_unique<CompetitionFixture>();
//           scope->set(gintNavTestNr, 1);                   // back to 0 afterwards
//       }
//       void cleanup() { fx.reset(); scope.reset(); }
//   };
//
// At the start: the settings store and the standard folders of this test
// alone, empty window open flags (gbytFormOpen), no calling window, combo
// pop-ups without animation and, unless NoArea is given, a shown MDI area the
// child windows open into (area()). A suite that starts the main window
// itself passes NoArea; it then closes and deletes the main window before the
// scope goes.
//
// At the end, in this order: every loaded window unloaded (and deleted where
// it refuses to close), the MDI sub-windows closed, deferred deletes flushed,
// no MDI area and no main window registered, the database closed
// (Connect(0)), the day's log object gone, the clock back to the system
// date, the user's locale reset, and the program-wide globals a test may set
// (test number, user folder, date format, version, printer, recent files,
// logging, GPS type, …) back to their values at the start. keep(var) adds any
// other variable to those put back; set(var, value) keeps it and sets it.
//
// The user's clicks the window suites share:
//   clickKey(w, "Update");               // a toolbar key of an entry window
//   chooseEntry(w->cboRoute, "North");   // a combo's entry with the mouse
//   titleBarButton(sub, QStyle::SC_TitleBarCloseButton)  // where to click a close box

#include "support/CompetitionFixture.h"

#include "ui/RecordWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QPoint>
#include <QSize>
#include <QStyle>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QMdiArea;

namespace orvane::testsupport {

class WindowTestScope {
public:
    enum Area { WithArea, NoArea };

    explicit WindowTestScope(QSize areaSize = QSize(1200, 900));
    explicit WindowTestScope(Area area, QSize areaSize = QSize(1200, 900));
    ~WindowTestScope();
    WindowTestScope(const WindowTestScope&) = delete;
    WindowTestScope& operator=(const WindowTestScope&) = delete;

    // The MDI area the child windows open into (nullptr with NoArea).
    QMdiArea* area() const { return m_area.get(); }

    // Puts var back to its present value when the scope ends.
    template <class T>
    void keep(T& var)
    {
        m_restore.push_back([&var, old = var]() mutable { var = std::move(old); });
    }
    // Keeps var and sets it for this test.
    template <class T, class V>
    void set(T& var, V&& value)
    {
        keep(var);
        var = std::forward<V>(value);
    }

    // Unloads every loaded window; one that refuses to close is deleted.
    static void unloadForms();
    // Runs the deletes Qt has deferred (closed windows, deleteLater).
    static void flushDeletes();

private:
    IsolatedSettings m_settings;
    std::unique_ptr<QMdiArea> m_area;
    std::vector<std::function<void()>> m_restore;
};

// Clicks an entry window's toolbar key as the user does; the key must be enabled.
inline void clickKey(RecordWindow* w, const char* key)
{
    QAction* a = w->toolKey(QString::fromLatin1(key));
    QVERIFY2(a && a->isEnabled(), key);
    QTest::mouseClick(w->toolBar()->widgetForAction(a), Qt::LeftButton);
}

// Opens a window with another's toolbar key and waits until it shows;
// nullptr when it did not load.
template <class W>
W* openByKey(RecordWindow* from, const char* key)
{
    clickKey(from, key);
    W* w = W::loaded();
    if (w && !QTest::qWaitForWindowExposed(w))
        qWarning("%s not exposed", key);
    return w;
}

// Where a sub-window's title bar shows one of its buttons (the close box
// QStyle::SC_TitleBarCloseButton, the system menu SC_TitleBarSysMenu), or
// would show it with the flags `assumed` added.
QPoint titleBarButton(QMdiSubWindow* sub, QStyle::SubControl button, Qt::WindowFlags assumed = {});

// Chooses a combo's entry with the mouse: opens the list and clicks the entry.
inline void chooseEntry(QComboBox* combo, const QString& text)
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

} // namespace orvane::testsupport
