#include "ui/FormRegistry.h"
#include "ui/TextShown.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

QPointer<QMdiArea> g_area;
QList<QPointer<MdiForm>> g_loaded;

double logicalDpi()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

// The frame width at which the title bar shows the caption whole: the
// caption in the bar's bold face with the room the style keeps clear beside
// it (7 pixels either side), and what the bar's buttons and the borders take.
int widthForTitle(const QMdiSubWindow* sub)
{
    if (sub->windowTitle().isEmpty())
        return 0;
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = int(sub->windowState());
    bar.text = sub->windowTitle();
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    bar.fontMetrics = QFontMetrics(font);
    const int border = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    bar.rect = QRect(border, border, sub->width() - 2 * border,
                     sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
    const int label = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, sub).width();
    return sub->width() - label + bar.fontMetrics.horizontalAdvance(bar.text) + 14;
}

// The widget to move for a window: its MDI frame when it has one.
QWidget* frameOf(QWidget* w)
{
    if (auto* f = qobject_cast<MdiForm*>(w))
        return f->frame();
    return w;
}

// The size of what a window is placed in.
QSize containerSize(QWidget* frame)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea())
        return sub->mdiArea()->viewport()->size();
    const QScreen* s = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().size() : QSize(1024, 768);
}

// Whether the area may show a sub-window maximised: not a fixed-border
// window, nor one without a maximise button.
bool canBeMaximised(const QMdiSubWindow* sub)
{
    return (sub->windowFlags() & Qt::WindowMaximizeButtonHint) != 0;
}

// The area maximises the window it activates after a maximised one closed
// (a preview), also one that cannot be maximised: that one would stand at
// its fixed size in the area's corner with the windows behind it beside
// it. It comes back at its own size and place instead, in front of the
// next window behind it, which the area shows maximised as before.
void keepOwnSize(QMdiArea* area, QMdiSubWindow* sub)
{
    if (!sub || canBeMaximised(sub) || !sub->isMaximized())
        return;
    QMdiSubWindow* behind = nullptr;
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.rbegin(); it != stack.rend() && !behind; ++it)
        if (*it != sub && (*it)->isVisible() && canBeMaximised(*it))
            behind = *it;
    const bool dontMaximise = area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    sub->showNormal();
    if (behind)
        behind->showMaximized();
    area->setActiveSubWindow(sub);
    sub->raise();
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, dontMaximise);
}

QMetaObject::Connection g_keepOwnSize;

} // namespace

int twipsToPx(double twips) { return int(std::lround(twips * logicalDpi() / 1440.0)); }
double pxToTwips(double px) { return px * 1440.0 / logicalDpi(); }

QSize layoutMinimumSize(QWidget* widget, int widthTwips, int heightTwips)
{
    if (QLayout* layout = widget->layout())
        layout->activate();
    const QSize hint = widget->minimumSizeHint().expandedTo(QSize(0, 0));
    const int width = std::max(twipsToPx(widthTwips), hint.width());
    int height = std::max(twipsToPx(heightTwips), hint.height());
    if (widget->hasHeightForWidth())
        height = std::max(height, widget->heightForWidth(width));
    return QSize(width, height);
}

QSize fitMinimumSize(QWidget* widget, int widthTwips, int heightTwips)
{
    const QSize least = layoutMinimumSize(widget, widthTwips, heightTwips);
    widget->setMinimumSize(least);
    return least;
}

void setMdiArea(QMdiArea* area)
{
    QObject::disconnect(g_keepOwnSize);
    g_area = area;
    // A window that closes hands the front to the one used before it (a
    // newer preview), never to the oldest window by the order of creation.
    if (area) {
        area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
        g_keepOwnSize = QObject::connect(area, &QMdiArea::subWindowActivated, area,
                                         [area](QMdiSubWindow* sub) { keepOwnSize(area, sub); });
    }
}
QMdiArea* mdiArea() { return g_area; }

MdiForm::MdiForm(const QString& name, int slot) : m_slot(slot)
{
    Q_ASSERT(slot == NoSlot || (slot >= 0 && slot < int(gbytFormOpen.size())));
    setObjectName(name);
    showLabelsAsTyped();
}

MdiForm::~MdiForm()
{
    if (m_loaded) {
        m_loaded = false;
        unregister();
    }
}

void MdiForm::setSlotValues(uint8_t atLoad, uint8_t atUnload)
{
    m_atLoad = atLoad;
    m_atUnload = atUnload;
    if (m_loaded && m_slot != NoSlot)
        gbytFormOpen[m_slot] = atLoad;
}

void MdiForm::setTopLevel(bool topLevel)
{
    Q_ASSERT(!m_loaded);
    m_topLevel = topLevel;
    setWindowFlag(Qt::Window, topLevel);
}

QMdiSubWindow* MdiForm::subWindow() const { return m_sub; }

QWidget* MdiForm::frame() const
{
    return m_sub ? static_cast<QWidget*>(m_sub.data()) : const_cast<MdiForm*>(this);
}

void MdiForm::loadForm()
{
    if (m_loaded)
        return;
    if (g_area && !m_topLevel) {
        m_sub = g_area->addSubWindow(this);
        m_sub->setAttribute(Qt::WA_DeleteOnClose);
        m_sub->hide();
        connect(m_sub, &QMdiSubWindow::aboutToActivate, this, [this] { Form_Activate(); });
        // Places and sizes set before the window had its frame go to the frame.
        if (m_sized.isValid())
            m_sub->resize(twipsToPx(m_sized.width()), twipsToPx(m_sized.height()));
        if (m_placed)
            m_sub->move(twipsToPx(m_placed->x()), twipsToPx(m_placed->y()));
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    m_loaded = true;
    if (m_fixed)
        applyFixedSize();
    else if (!m_controlBox)
        applyFrameButtons();
    g_loaded.append(this);
    if (m_slot != NoSlot)
        gbytFormOpen[m_slot] = m_atLoad;
    Form_Load();
}

void MdiForm::showForm()
{
    if (!m_loaded)
        loadForm();
    QWidget* f = frame();
    QMdiArea* area = m_sub ? m_sub->mdiArea() : nullptr;
    // Where the area shows a window maximised, this one is maximised too
    // (the older ones behind it, out of reach); one that cannot be (a fixed
    // border) comes in front of the maximised one at its own size.
    QMdiSubWindow* maximised = nullptr;
    if (area)
        for (QMdiSubWindow* other : area->subWindowList())
            if (other != m_sub && other->isVisible() && other->isMaximized())
                maximised = other;
    const bool canMaximise = m_sub && !m_fixed && (m_sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The area's own activation would show the maximised window normal
    // beside one that cannot be maximised: it keeps its state instead.
    const bool keepOthers = maximised && !canMaximise;
    const bool dontMaximise = area && area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    if (keepOthers)
        area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    if (f->isMinimized())
        f->showNormal();
    else
        f->show();
    show();
    if (!m_fitted) {
        m_fitted = true;
        fitIntoArea();
    }
    if (area) {
        area->setActiveSubWindow(m_sub);
        if (maximised && canMaximise && !m_sub->isMaximized())
            m_sub->showMaximized();
        if (keepOthers)
            area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, dontMaximise);
    } else {
        f->raise(), f->activateWindow();
    }
    setFocus();
}

void MdiForm::fitIntoArea()
{
    QMdiArea* area = m_sub ? m_sub->mdiArea() : nullptr;
    if (!area)
        return;
    // Never smaller than what the window's controls need, never taller or
    // wider than the area where the controls can do with less (a window
    // whose content scrolls), and placed where the whole frame shows.
    // Every toolbar key stays in sight, whatever the fonts make of the keys.
    for (QToolBar* bar : findChildren<QToolBar*>())
        bar->setMinimumWidth(bar->sizeHint().width());
    // A fixed size set at load, before the frame had its borders, is set
    // again now that they are known.
    if (m_fixed)
        applyFixedSize();
    const QSize room = area->viewport()->size();
    // Wide enough for its caption too.
    const QSize least = m_sub->minimumSizeHint().expandedTo(QSize(widthForTitle(m_sub), 0));
    const QSize size = m_sub->size().expandedTo(least).boundedTo(room).expandedTo(least);
    if (size != m_sub->size() && !m_fixed)
        m_sub->resize(size);
    // Where a part of the window scrolls (a column of options), the window
    // grows by what the scroll area hides, as far as the area has room.
    if (!m_fixed) {
        QSize hidden(0, 0);
        for (QScrollArea* scroll : findChildren<QScrollArea*>()) {
            if (!scroll->isVisibleTo(this) || !scroll->widget())
                continue;
            hidden = hidden.expandedTo(
                QSize(scroll->horizontalScrollBar()->maximum(), scroll->verticalScrollBar()->maximum()));
        }
        if (hidden.width() > 0 || hidden.height() > 0) {
            const QSize grown = (m_sub->size() + hidden).boundedTo(room).expandedTo(m_sub->size());
            if (grown != m_sub->size())
                m_sub->resize(grown);
        }
    }
    const QSize now = m_sub->size();
    const int x = std::max(0, std::min(m_sub->x(), room.width() - now.width()));
    const int y = std::max(0, std::min(m_sub->y(), room.height() - now.height()));
    if (QPoint(x, y) != m_sub->pos())
        m_sub->move(x, y);
}

bool MdiForm::unloadForm()
{
    if (!m_loaded)
        return true;
    return frame()->close();
}

void MdiForm::closeEvent(QCloseEvent* event)
{
    if (m_loaded && !Form_QueryUnload()) {
        event->ignore();
        return;
    }
    if (m_loaded) {
        Form_Unload();
        m_loaded = false;
        unregister();
    }
    event->accept();
}

void MdiForm::unregister()
{
    if (m_slot != NoSlot)
        gbytFormOpen[m_slot] = m_atUnload;
    g_loaded.removeIf([this](const QPointer<MdiForm>& p) { return !p || p == this; });
    emit unloaded();
}

void MdiForm::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    if (m_sub)
        m_sub->setWindowTitle(caption);
}

int MdiForm::twLeft() const { return int(std::lround(pxToTwips(frame()->x()))); }
int MdiForm::twTop() const { return int(std::lround(pxToTwips(frame()->y()))); }
int MdiForm::twWidth() const { return int(std::lround(pxToTwips(frame()->width()))); }
int MdiForm::twHeight() const { return int(std::lround(pxToTwips(frame()->height()))); }

void MdiForm::moveTwips(int left, int top)
{
    m_placed = QPoint(left, top);
    frame()->move(twipsToPx(left), twipsToPx(top));
}

void MdiForm::setGeometryTwips(int left, int top, int width, int height)
{
    moveTwips(left, top);
    if (m_fixed) {
        setFixedSizeTwips(width, height);
    } else {
        m_sized = QSize(width, height);
        frame()->resize(twipsToPx(width), twipsToPx(height));
    }
}

void MdiForm::setFixedSizeTwips(int width, int height)
{
    m_fixed = true;
    m_fixedSize = QSize(width, height);
    if (m_loaded)
        applyFixedSize();
}

void MdiForm::setControlBox(bool shown)
{
    Q_ASSERT(!m_loaded);
    m_controlBox = shown;
}

void MdiForm::applyFrameButtons()
{
    QWidget* f = frame();
    Qt::WindowFlags flags = f->windowFlags();
    if (m_fixed)
        flags &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowMinMaxButtonsHint);
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const Qt::WindowFlags controlBox = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_controlBox)
        flags |= controlBox;
    else
        flags &= ~(controlBox | Qt::WindowMinMaxButtonsHint);
    if (flags != f->windowFlags())
        f->setWindowFlags(flags);
}

void MdiForm::applyFixedSize()
{
    QWidget* f = frame();
    const bool wasVisible = f->isVisible();
    applyFrameButtons();
    const QSize chrome = m_sub ? m_sub->size() - size() : QSize(0, 0);
    const QSize hint = minimumSizeHint();
    QSize need = hint.isValid() ? hint + chrome.expandedTo(QSize(0, 0)) : QSize(0, 0);
    if (m_sub)
        need.setWidth(std::max(need.width(), widthForTitle(m_sub)));
    f->setFixedSize(std::max(twipsToPx(m_fixedSize.width()), need.width()),
                    std::max(twipsToPx(m_fixedSize.height()), need.height()));
    if (wasVisible && !f->isVisible())
        f->show();
}

QList<MdiForm*> loadedForms()
{
    QList<MdiForm*> out;
    for (const auto& p : g_loaded)
        if (p && p->isFormLoaded())
            out << p.data();
    return out;
}

MdiForm* FindForm(const QString& name1, const QString& name2)
{
    for (MdiForm* f : loadedForms()) {
        const QString n = f->formName();
        if (n == name1 || (!name2.isNull() && n == name2))
            return f;
    }
    return nullptr;
}

void PlaceForm(QWidget* window, int left, int top)
{
    QWidget* f = frameOf(window);
    const QSize c = containerSize(f);
    const int x = left < 0 ? c.width() / 2 - f->width() / 2 : twipsToPx(left);
    const int y = top < 0 ? c.height() / 2 - f->height() / 2 : twipsToPx(top);
    f->move(x, y);
}

void CenterChild(QWidget* window, int left, int top)
{
    QWidget* f = frameOf(window);
    const QSize c = containerSize(f);
    const int x = left == -1 ? std::max(0, c.width() / 2 - f->width() / 2) : twipsToPx(left);
    const int y = top == -1 ? std::max(0, c.height() / 2 - f->height() / 2 - twipsToPx(350)) : twipsToPx(top);
    f->move(x, y);
}

void PlaceBeside(QWidget* window, const QWidget* other, int gapTwips)
{
    QWidget* f = frameOf(window);
    const QWidget* o = frameOf(const_cast<QWidget*>(other));
    const QSize c = containerSize(f);
    const int gap = twipsToPx(gapTwips);
    int x = o->x() + o->width() + gap;
    if (x + f->width() > c.width()) {
        const int left = o->x() - gap - f->width();
        x = left >= 0 ? left : c.width() - f->width();
    }
    const int y = std::min(o->y(), c.height() - f->height());
    f->move(std::max(0, x), std::max(0, y));
}

void OpenBeside(QWidget* opened, QWidget* opener, int gapTwips)
{
    QWidget* f = frameOf(opened);
    QWidget* o = frameOf(opener);
    const QSize c = containerSize(f);
    const int gap = twipsToPx(gapTwips);
    const bool rightFree = o->x() + o->width() + gap + f->width() <= c.width();
    const bool leftFree = o->x() - gap - f->width() >= 0;
    if (!rightFree && !leftFree && f->width() + gap + o->width() <= c.width()) {
        // Side by side only with the opener moved: the new window at the
        // area's left edge, the opener right beside it.
        f->move(0, std::max(0, std::min(o->y(), c.height() - f->height())));
        o->move(f->width() + gap, o->y());
    } else {
        PlaceBeside(opened, opener, gapTwips);
    }
    // The opener stays in front, where the user works.
    if (auto* form = qobject_cast<MdiForm*>(opener))
        form->showForm();
    else
        o->raise();
}

} // namespace orvane
