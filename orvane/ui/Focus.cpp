/*
 * Runs a callback when a widget gains or loses the focus. Each call creates a FocusWatcher that
 * filters the widget's events and is also its child, so it is destroyed with the widget and
 * callers keep no handle.
 */
#include "ui/Focus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace orvane {

namespace {

class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget* widget, QEvent::Type type, std::function<void()> fn)
        : QObject(widget), m_type(type), m_fn(std::move(fn))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != m_type)
            return false;
        // The cast holds because watchers are created for FocusIn and FocusOut only.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (m_type == QEvent::FocusIn) {
            QPointer<QObject> alive(watched);
            QMetaObject::invokeMethod(this, [this, alive] {
                if (alive)
                    m_fn();
            }, Qt::QueuedConnection);
        } else {
            m_fn();
        }
        // The event is passed on, so the widget still handles its own focus change.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_fn;
};

} // namespace

void onFocusIn(QWidget* widget, std::function<void()> fn)
{
    new FocusWatcher(widget, QEvent::FocusIn, std::move(fn));
}

void onFocusOut(QWidget* widget, std::function<void()> fn)
{
    new FocusWatcher(widget, QEvent::FocusOut, std::move(fn));
}

} // namespace orvane
