#include "support/WindowLayoutChecks.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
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

QStringList hiddenToolKeys(QWidget* window)
{
    QStringList hidden;
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!bar->isVisibleTo(window))
            continue;
        for (QAction* a : bar->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            QWidget* key = bar->widgetForAction(a);
            const bool whole = key && key->isVisibleTo(bar) && bar->rect().contains(key->geometry())
                && !cutByParent(bar, window);
            if (!whole)
                hidden << QStringLiteral("%1: key \"%2\" not shown whole (%3,%4 %5x%6 on a bar of %7x%8)")
                              .arg(bar->objectName(), a->text())
                              .arg(key ? key->x() : 0)
                              .arg(key ? key->y() : 0)
                              .arg(key ? key->width() : 0)
                              .arg(key ? key->height() : 0)
                              .arg(bar->width())
                              .arg(bar->height());
        }
    }
    return hidden;
}

QStringList frameOutsideArea(QWidget* window)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub || !sub->mdiArea())
        return {QStringLiteral("%1 is not in an MDI area").arg(window->objectName())};
    const QRect room = sub->mdiArea()->viewport()->rect();
    if (room.contains(sub->geometry()))
        return {};
    const QRect r = sub->geometry();
    return {QStringLiteral("%1 at %2,%3 %4x%5 outside the area %6x%7")
                .arg(window->objectName())
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(room.width())
                .arg(room.height())};
}
