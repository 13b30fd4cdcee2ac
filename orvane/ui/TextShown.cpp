#include "ui/TextShown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>

#include <algorithm>

namespace orvane {

namespace {

// Turns every label to plain text before it is first shown. The program's
// labels hold no markup; the texts they show (names, routes, notes) are
// the user's, shown as typed.
class PlainLabels : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto* label = qobject_cast<QLabel*>(watched))
                label->setTextFormat(Qt::PlainText);
        return false;
    }
};

} // namespace

void showLabelsAsTyped()
{
    static QPointer<PlainLabels> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new PlainLabels(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

int marksBeyondLine(const QFontMetrics& metrics, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QRect ink = metrics.tightBoundingRect(text);
    return std::max({0, -ink.top() - metrics.ascent(), ink.bottom() + 1 - metrics.descent()});
}

} // namespace orvane
