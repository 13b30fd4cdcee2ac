#include "support/WindowLayoutChecks.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace {

// The text a widget shows as its caption, or empty when it shows none.
QString captionOf(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (qobject_cast<const QToolButton*>(w))
        return QString();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return QString();
}

// The room the text needs, compared with the room the widget has.
bool tooSmall(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->wordWrap())
            return l->heightForWidth(l->width()) > l->height();
        return l->sizeHint().width() > l->width() || l->sizeHint().height() > l->height();
    }
    if (qobject_cast<const QGroupBox*>(w))
        return w->minimumSizeHint().width() > w->width();
    return w->sizeHint().width() > w->width() || w->sizeHint().height() > w->height();
}

// Whether some enclosing widget up to the window cuts the widget off (a
// scroll area's viewport does so on purpose).
bool cutByParent(const QWidget* w, const QWidget* window)
{
    QRect r = w->rect();
    const QWidget* child = w;
    for (const QWidget* p = w->parentWidget(); p; child = p, p = p->parentWidget()) {
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && p == area->viewport())
            return false;
        r = QRect(child->mapToParent(r.topLeft()), r.size());
        if (!p->rect().contains(r))
            return true;
        if (p == window)
            break;
    }
    return false;
}

} // namespace

QStringList clippedCaptions(QWidget* window)
{
    QStringList clipped;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString text = captionOf(w);
        if (text.isEmpty() || !w->isVisibleTo(window))
            continue;
        if (tooSmall(w) || cutByParent(w, window))
            clipped << QStringLiteral("%1 \"%2\": %3x%4, needs %5x%6")
                           .arg(w->objectName(), text)
                           .arg(w->width())
                           .arg(w->height())
                           .arg(w->sizeHint().width())
                           .arg(w->sizeHint().height());
    }
    return clipped;
}
