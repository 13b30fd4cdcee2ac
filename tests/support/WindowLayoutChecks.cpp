/*
 * Measures a window as it is laid out now and describes the texts, controls and frames that do not
 * show whole or in order; an empty list means that a check found nothing. The checks walk the
 * window's children and compare the room a widget, cell, tab or heading has with what its style,
 * delegate or font metrics ask for. Where a size hint cannot tell, an entry is painted alone on an
 * image and its pixels are measured. layoutFaults joins the checks that suit an ordinary window
 * and adds those for an MDI frame. Sizes, texts and visibility must be final before a check is
 * called.
 */
#include "support/WindowLayoutChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyleOptionTitleBar>
#include <QListView>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QGlyphRun>
#include <QTextLayout>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

#include "ui/FlexGrid.h"

#include <algorithm>

namespace {

// The text a widget shows as its caption, or empty when it shows none.
QString captionOf(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    // Must stand before the test for QAbstractButton, from which QToolButton derives: its text
    // would otherwise count as a caption even where only an icon shows. Toolbar keys are checked
    // by hiddenToolKeys.
    if (qobject_cast<const QToolButton*>(w))
        return QString();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return QString();
}

// The size a caption's widget needs to show its text whole. A push button's
// size hint holds a least width the style likes for buttons; what its text
// needs is its text, its margin and its frame. A check box or option button
// needs its indicator and text side by side, as high as the higher of them.
QSize needs(const QWidget* w)
{
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        // The mnemonic flag keeps the & of a shortcut out of the measured width.
        QSize text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        if (!b->icon().isNull())
            text += QSize(b->iconSize().width() + 4, 0);
        // The margin is added once and the frame twice, for its two sides: with a margin of 6 and
        // a frame of 2, width and height each grow by 6 + 2 * 2 = 10.
        const int extra = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
            + 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return text + QSize(extra, extra);
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const bool check = qobject_cast<const QCheckBox*>(w);
        const int indicator = w->style()->pixelMetric(check ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight,
                                                      nullptr, w);
        // Only the width comes from the size hint; the height is worked out here, so that spacing
        // the style adds to the hint does not make a readable box count as too small.
        return QSize(w->sizeHint().width(), std::max(indicator, w->fontMetrics().height()));
    }
    return w->sizeHint();
}

// The room the text needs, compared with the room the widget has.
bool tooSmall(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        // A wrapped label takes its width as given and grows downwards, so only its height at the
        // present width can be too small.
        if (l->wordWrap())
            return l->heightForWidth(l->width()) > l->height();
        return l->sizeHint().width() > l->width() || l->sizeHint().height() > l->height();
    }
    // A group box is judged by its width alone, against the least width that holds its title; the
    // widgets inside it are measured on their own.
    if (qobject_cast<const QGroupBox*>(w))
        return w->minimumSizeHint().width() > w->width();
    return needs(w).width() > w->width() || needs(w).height() > w->height();
}

// Whether some enclosing widget up to the window cuts the widget off (a
// scroll area's viewport does so on purpose).
bool cutByParent(const QWidget* w, const QWidget* window)
{
    QRect r = w->rect();
    const QWidget* child = w;
    for (const QWidget* p = w->parentWidget(); p; child = p, p = p->parentWidget()) {
        // Reaching a scroll area's viewport ends the climb without a fault: what lies outside it
        // can be scrolled to, and the widgets above it do not matter any more.
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && p == area->viewport())
            return false;
        // At each step r is moved into the coordinates of p, so it can be compared with p's own
        // rectangle. A label 50 wide at x 80 in a frame 100 wide covers 80 to 129, beyond 99, and
        // is cut.
        r = QRect(child->mapToParent(r.topLeft()), r.size());
        if (!p->rect().contains(r))
            return true;
        // Tested after the comparison, so that the window's own edge still counts while the
        // widgets around the window do not.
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
        // isVisibleTo asks whether the widget would show if the window did, so a window that is
        // not on the screen yet can be checked, and widgets on hidden pages are left out.
        if (text.isEmpty() || !w->isVisibleTo(window))
            continue;
        // Both faults share one message. When only a parent cuts the widget, the size it needs can
        // be no larger than the size it has, and the cause lies in the widget's place.
        if (tooSmall(w) || cutByParent(w, window))
            clipped << QStringLiteral("%1 \"%2\": %3x%4, needs %5x%6")
                           .arg(w->objectName(), text)
                           .arg(w->width())
                           .arg(w->height())
                           .arg(needs(w).width())
                           .arg(needs(w).height());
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
            // A toolbar hides the keys that do not fit behind its extension button, so a key can
            // be wanted by its action and still not be visible to the bar. The key's geometry is
            // in the bar's coordinates, as bar->rect() is. An action without a widget counts as
            // not whole, and the zeros in the message stand for it.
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
    // A window outside an MDI area is itself reported as a fault here, so callers that also handle
    // plain windows must test for the frame first, as layoutFaults does.
    if (!sub || !sub->mdiArea())
        return {QStringLiteral("%1 is not in an MDI area").arg(window->objectName())};
    // The subwindow is a child of the area's viewport, so its geometry and the viewport's
    // rectangle share one origin and need no mapping.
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

QStringList cutWindowTitle(QWidget* window)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub || sub->windowTitle().isEmpty())
        return {};
    // The bar as the frame lays it out: its buttons by the frame's flags.
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.subControls = QStyle::SC_All;
    // The flags decide which buttons stand on the bar, and so how much width they leave for the
    // title. With wrong flags the label's room would come out too large or too small.
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = int(sub->windowState());
    if (sub->isActiveWindow()) {
        bar.state |= QStyle::State_Active;
        bar.titleBarState |= QStyle::State_Active;
    }
    bar.text = sub->windowTitle();
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    // The title is measured in bold, which is wider than the plain font; the metrics go into the
    // option before the style is asked for the height and the label's place.
    font.setBold(true);
    bar.fontMetrics = QFontMetrics(font);
    const int border = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub);
    // The bar lies inside the frame's border: a frame 300 wide with a border of 4 has a bar 292
    // wide. The rectangle must be set before the style places the label, as the label's room is
    // cut out of it.
    bar.rect = QRect(border, border, sub->width() - 2 * border, height);
    const int room = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, sub).width();
    // The style keeps 7 pixels clear on either side of the title.
    const int needed = bar.fontMetrics.horizontalAdvance(bar.text) + 14;
    if (needed <= room)
        return {};
    return {QStringLiteral("%1 title \"%2\": room for %3, needs %4").arg(window->objectName(), bar.text).arg(room).arg(needed)};
}

namespace {

// The window itself is let through first: one not shown yet is hidden by its own state, and
// isVisibleTo would then refuse it.
bool shown(const QWidget* w, const QWidget* window) { return w == window || w->isVisibleTo(window); }

QString nameOf(const QWidget* w)
{
    // A widget without a name is told by its class and its nearest named ancestor, such as
    // "QTabBar in pages"; the loop ends as soon as a name is found. With no named ancestor, the
    // class alone remains.
    QString name = w->objectName();
    for (const QWidget* p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            name = QStringLiteral("%1 in %2").arg(QString::fromLatin1(w->metaObject()->className()), p->objectName());
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

// Whether a text is a value: a number or a time with its separators, a sign,
// degrees, a short unit or AM/PM, and at least one digit.
bool isValueText(const QString& text)
{
    // "12:30 PM", "-5°" and "1 250 kg" match. "Route 5" does not, as it starts with a letter, nor
    // does "12 metres", as a unit has at most three letters.
    static const QRegularExpression value(QStringLiteral(
        "^[-+\u2212]?[0-9][0-9 .,:'/\u00b0\u00a0\u202f+-]*(\\s?(AM|PM|am|pm|[a-zA-Z\u00b0%]{1,3}))?$"));
    return value.match(text.trimmed()).hasMatch();
}

// The width and height a view's cell needs for its text, by the view's own
// delegate; within the given width where the view breaks its texts into
// lines (a word wider than that still needs its own width).
QSize cellNeeds(const QAbstractItemView* view, const QModelIndex& index, int wrapWidth = 0)
{
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    opt.font = view->font();
    opt.fontMetrics = view->fontMetrics();
    opt.state &= ~QStyle::State_HasFocus;
    opt.showDecorationSelected = true;
    opt.decorationSize = view->iconSize().isValid()
        ? view->iconSize()
        : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view),
                view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view));
    opt.features |= QStyleOptionViewItem::HasDisplay;
    if (wrapWidth > 0) {
        opt.features |= QStyleOptionViewItem::WrapText;
        // The delegate breaks the text at this rectangle's width. Its height of one line is only a
        // start; the height the lines need comes back in the size hint.
        opt.rect = QRect(0, 0, wrapWidth, view->fontMetrics().height());
    }
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
    // Without a delegate the size is invalid, with -1 for width and height, so the comparisons of
    // the callers find no fault.
    return delegate ? delegate->sizeHint(opt, index) : QSize();
}

// The room a cell has: its column's width (and the tree's indent in the first column).
int cellRoom(const QAbstractItemView* view, const QModelIndex& index)
{
    if (auto* table = qobject_cast<const QTableView*>(view))
        return table->columnWidth(index.column());
    if (auto* tree = qobject_cast<const QTreeView*>(view)) {
        int room = tree->columnWidth(index.column());
        // Only the first column is indented, by one step for each ancestor and one more when the
        // root shows its branch marks. In a column 200 wide with an indentation of 20, a child of
        // a top-level row has depth 2 and 200 - 40 = 160 left.
        if (index.column() == 0) {
            int depth = tree->rootIsDecorated() ? 1 : 0;
            for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
                ++depth;
            room -= depth * tree->indentation();
        }
        return room;
    }
    return view->viewport()->width();
}

// A cell's text measured within its room (broken into lines at that width
// where wrapWidth is given): the fault when it is wider than the room or
// higher than its row, else empty.
QString cutInCell(const QAbstractItemView* view, const QModelIndex& index, const QString& what, int room, int height,
                  int wrapWidth)
{
    const QSize needs = cellNeeds(view, index, wrapWidth);
    // The room and the row's height must both suffice. An entry that fits its width on several
    // lines still fails when its row is too low for them.
    if (needs.width() <= room && needs.height() <= height)
        return QString();
    return QStringLiteral("%1 %2 \"%3\": %4x%5, needs %6x%7")
        .arg(nameOf(view), what, index.data(Qt::DisplayRole).toString())
        .arg(room)
        .arg(height)
        .arg(needs.width())
        .arg(needs.height());
}

bool columnHidden(const QAbstractItemView* view, int col)
{
    // A column squeezed to no width shows nothing, like a hidden one, so its texts are not
    // measured.
    if (auto* table = qobject_cast<const QTableView*>(view))
        return table->isColumnHidden(col) || table->columnWidth(col) <= 0;
    if (auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->isColumnHidden(col) || tree->columnWidth(col) <= 0;
    return false;
}

bool rowHidden(const QAbstractItemView* view, const QModelIndex& index)
{
    if (auto* table = qobject_cast<const QTableView*>(view))
        return table->isRowHidden(index.row());
    // A tree counts rows within their parent, so the parent must be passed too. Rows under a
    // closed branch are not found here; collectRows already leaves them out.
    if (auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->isRowHidden(index.row(), index.parent());
    return false;
}

// Every index of a model below parent, depth first; in a tree only the rows
// its expanded branches show.
void collectRows(const QAbstractItemView* view, const QAbstractItemModel* model, const QModelIndex& parent,
                 QList<QModelIndex>& rows)
{
    auto* tree = qobject_cast<const QTreeView*>(view);
    for (int r = 0; r < model->rowCount(parent); ++r) {
        // Only first-column indexes are gathered; callers reach the other columns through
        // siblingAtColumn. A parent is added before its children, in the order in which a tree
        // shows them.
        const QModelIndex first = model->index(r, 0, parent);
        rows << first;
        if (model->hasChildren(first) && (!tree || tree->isExpanded(first)))
            collectRows(view, model, first, rows);
    }
}

void checkHeader(const QHeaderView* header, const QAbstractItemView* view, QStringList& faults)
{
    if (!header || !header->isVisibleTo(view) || !header->model())
        return;
    const QAbstractItemModel* model = header->model();
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionSize(i) <= 0)
            continue;
        const QString text = model->headerData(i, header->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        QStyleOptionHeader opt;
        opt.initFrom(header);
        opt.section = i;
        opt.text = text;
        opt.orientation = header->orientation();
        opt.fontMetrics = header->fontMetrics();
        // The sort arrow takes room beside the heading's text, so the section that carries it
        // needs more. The direction given here does not follow the header's present order.
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == i)
            opt.sortIndicator = QStyleOptionHeader::SortDown;
        const QSize needs = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header);
        const int room = header->sectionSize(i);
        // The sections of a vertical header are rows: their size is a height and must be compared
        // with the height the text needs.
        const int needed = header->orientation() == Qt::Horizontal ? needs.width() : needs.height();
        if (needed > room)
            faults << QStringLiteral("%1 heading \"%2\": %3 wide, needs %4").arg(nameOf(view), text).arg(room).arg(needed);
    }
}

// How far a text that needs the given width reaches past the right edge of
// its view's visible part (0 when it ends inside it).
int pastTheView(const QAbstractItemView* view, const QModelIndex& index, int needed)
{
    const QRect r = view->visualRect(index);
    // visualRect moves with the scrolling, so the scrolled distance is added back to measure from
    // the unscrolled start. A left edge of 10, scrolled by 30, with a text of 200 in a view 180
    // wide gives 10 + 30 + 200 - 180 = 60.
    const int scrolled = view->horizontalScrollBar() ? view->horizontalScrollBar()->value() : 0;
    return std::max(0, r.left() + scrolled + needed - view->viewport()->width());
}

bool breaksIntoLines(const QAbstractItemView* view)
{
    // Only lists and trees are asked here; for a table the answer is false, and clippedGridTexts
    // reads the table's own wordWrap.
    if (auto* list = qobject_cast<const QListView*>(view))
        return list->wordWrap();
    if (auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->wordWrap();
    return false;
}

// The option a view gives its delegate to paint an entry in rect: its
// font, palette and state, its icons' size, its eliding, and the breaking
// into lines where the view breaks its texts; neither selected nor focused.
QStyleOptionViewItem paintOption(const QAbstractItemView* view, const QRect& rect)
{
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    // A selection, a hover mark or a focus frame would fill pixels across the row, and inkOf would
    // take them for the entry's text.
    opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
    if (view->isActiveWindow())
        opt.state |= QStyle::State_Active;
    opt.font = view->font();
    opt.fontMetrics = view->fontMetrics();
    opt.rect = rect;
    opt.showDecorationSelected = view->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, view);
    opt.decorationSize = view->iconSize().isValid()
        ? view->iconSize()
        : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view),
                view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view));
    opt.decorationPosition = QStyleOptionViewItem::Left;
    opt.decorationAlignment = Qt::AlignCenter;
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    opt.textElideMode = view->textElideMode();
    opt.locale = view->locale();
    opt.widget = view;
    if (breaksIntoLines(view))
        opt.features |= QStyleOptionViewItem::WrapText;
    return opt;
}

// Where an entry's delegate puts ink, in the view's coordinates: the entry
// is painted alone on a clear image in its row's rectangle grown by room to
// spare (upwards and downwards, and to the right where the view keeps its
// texts on one line), so that a text the row's rectangle or the style
// would cut, or that the delegate draws beside its rectangle, shows where
// it lies. Empty when the entry paints nothing.
QRect inkOf(const QAbstractItemView* view, const QModelIndex& index, const QRect& rect)
{
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
    if (!delegate || rect.isEmpty())
        return {};
    // With a font 15 high this is 4 * 15 + 40 = 100 pixels, enough to show a few lines of text
    // that run over.
    const int spare = 4 * view->fontMetrics().height() + 40;
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    const Qt::Alignment vertical =
        alignment.isValid() ? Qt::Alignment(alignment.toInt()) & Qt::AlignVertical_Mask : Qt::AlignVCenter;
    // The rectangle grows so that the text keeps its place: downwards only for text aligned to the
    // top, upwards only for the bottom, and equally both ways for the middle. A centred row from y
    // 20 to 39 with 100 to spare becomes -80 to 139, with the same centre. A view that breaks its
    // texts keeps its width, or the lines would break elsewhere.
    QRect given = rect.adjusted(0, vertical & Qt::AlignTop ? 0 : -spare, breaksIntoLines(view) ? 0 : spare,
                                vertical & Qt::AlignBottom ? 0 : spare);
    // The image is larger than the rectangle given to the delegate, so that ink drawn beside that
    // rectangle still lands on it.
    const QRect canvas = given.adjusted(-spare, -spare, spare, spare);
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has ended before the pixels are read. The
        // translation lets the delegate paint in the view's coordinates, even negative ones.
        QPainter painter(&image);
        painter.translate(-canvas.topLeft());
        delegate->paint(&painter, paintOption(view, given), index);
    }
    // The bounds start reversed, so that the first inked pixel sets all four; a right edge still
    // at -1 afterwards means that nothing was painted.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // The 32-bit format lets a line be read as QRgb. Every pixel that is not fully transparent
        // counts as ink, so a background painted by the delegate counts too.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0)
        return {};
    // Moves the result from the image's coordinates back into the view's, where the callers
    // compare it with visualRect.
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(canvas.topLeft());
}

// An entry whose ink lies outside its row's rectangle (a text cut by it, or
// drawn over the rows beside it) or past the right edge of the view's
// visible part: the fault, else empty. A pixel of antialiasing is spared.
QString inkOutsideRow(const QAbstractItemView* view, const QModelIndex& index, const QString& what)
{
    const QRect rect = view->visualRect(index);
    const QRect ink = inkOf(view, index, rect);
    if (ink.isEmpty())
        return QString();
    const QRect allowed = rect.adjusted(-1, -1, 1, 1);
    const int edge = view->viewport()->width();
    // The last visible column of pixels is edge - 1, so ink whose right end equals edge is already
    // outside. The first test covers all four sides of the row, with the spared pixel.
    if (allowed.contains(ink) && ink.right() < edge)
        return QString();
    return QStringLiteral("%1 %2 \"%3\" paints at %4,%5 %6x%7 outside its row at %8,%9 %10x%11 (view %12 wide)")
        .arg(nameOf(view), what, index.data(Qt::DisplayRole).toString())
        .arg(ink.x())
        .arg(ink.y())
        .arg(ink.width())
        .arg(ink.height())
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .arg(edge);
}

// A list box's entries that are cut at their right edge or reach past the
// list, so that the user reads only a part of them without scrolling across
// (or, where the list breaks them into lines, higher than their row), and
// those whose delegate paints them outside their row, measured by their
// pixels.
QStringList clippedEntries(const QAbstractItemView* view)
{
    QStringList clipped;
    const QAbstractItemModel* model = view->model();
    // A list view shows one column of its model, not necessarily the first; other views are read
    // at column 0.
    const int column = [view] {
        auto* list = qobject_cast<const QListView*>(view);
        return list ? list->modelColumn() : 0;
    }();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex index = model->index(r, column);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty() || (qobject_cast<const QListView*>(view) && static_cast<const QListView*>(view)->isRowHidden(r)))
            continue;
        const QRect rect = view->visualRect(index);
        const int room = rect.width();
        // A list that breaks its entries into lines: each within its row.
        if (breaksIntoLines(view)) {
            // The row's width serves as both the room and the width to break at. The later tests
            // run only while cut is still empty, so the entry is painted only when the
            // measurements found no fault.
            QString cut = cutInCell(view, index, QStringLiteral("entry"), room, rect.height(), room);
            if (cut.isEmpty() && rect.right() >= view->viewport()->width())
                cut = QStringLiteral("%1 entry \"%2\" reaches past the list").arg(nameOf(view), text);
            if (cut.isEmpty())
                cut = inkOutsideRow(view, index, QStringLiteral("entry"));
            if (!cut.isEmpty()) {
                clipped << cut;
                // One fault per list is enough: the entries share one width, and the rest would
                // mostly repeat it.
                break;
            }
            continue;
        }
        const int needed = cellNeeds(view, index).width();
        // An entry can fit its own rectangle and still run off the list: one that needs 150 in a
        // rectangle 160 wide from x 0, in a list 120 wide, has room enough but ends 30 pixels past
        // the edge.
        const int past = pastTheView(view, index, needed);
        if (needed > room || past > 0) {
            clipped << QStringLiteral("%1 entry \"%2\": %3 wide, needs %4 (%5 px past the list)")
                           .arg(nameOf(view), text)
                           .arg(room)
                           .arg(needed)
                           .arg(past);
            break;
        }
        if (const QString cut = inkOutsideRow(view, index, QStringLiteral("entry")); !cut.isEmpty()) {
            clipped << cut;
            break;
        }
    }
    return clipped;
}

} // namespace

QStringList clippedTabs(QWidget* window)
{
    QStringList clipped;
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!shown(bar, window))
            continue;
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            const QString text = bar->tabText(i);
            const QRect r = bar->tabRect(i);
            // The style's space beside a tab's text is added to the text. With a text of 60 and a
            // space of 24 the tab needs 84.
            const int needed = bar->fontMetrics().size(Qt::TextShowMnemonic, text).width()
                + bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
            // A tab also fails when it lies partly outside its bar, as happens when the bar has
            // more tabs than it can show and scrolls them.
            if (needed > r.width() || !bar->rect().contains(r) || cutByParent(bar, window))
                clipped << QStringLiteral("%1 tab \"%2\": %3 wide at %4, needs %5 on a bar of %6")
                               .arg(nameOf(bar), text)
                               .arg(r.width())
                               .arg(r.x())
                               .arg(needed)
                               .arg(bar->width());
        }
    }
    return clipped;
}

QStringList inkOutsideTableRows(const QTableView* table)
{
    QStringList outside;
    const QAbstractItemModel* model = table->model();
    // The loop condition also guards against a table without a model, which gives an empty list.
    for (int r = 0; model && r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            if (table->isRowHidden(r) || table->isColumnHidden(c) || index.data(Qt::DisplayRole).toString().isEmpty())
                continue;
            const QRect rect = table->visualRect(index);
            const QRect ink = inkOf(table, index, rect);
            // Only the upper and lower edges are compared, with one pixel spared on each: in a row
            // from 40 to 59, ink from 39 to 60 passes and ink down to 61 is reported. Every such
            // cell is listed, not just the first.
            if (!ink.isEmpty() && (ink.top() < rect.top() - 1 || ink.bottom() > rect.bottom() + 1))
                outside << QStringLiteral("%1 column %2 text \"%3\" paints from y %4 to %5, its row from %6 to %7")
                               .arg(nameOf(table))
                               .arg(c)
                               .arg(index.data(Qt::DisplayRole).toString())
                               .arg(ink.top())
                               .arg(ink.bottom())
                               .arg(rect.top())
                               .arg(rect.bottom());
        }
    return outside;
}

QStringList clippedGridTexts(QWidget* window)
{
    QStringList clipped;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        // The list of a combo box lives in a popup window of its own, so comparing the top-level
        // windows leaves it out; clippedBoxes measures the entries of a combo box instead.
        if (!shown(view, window) || !view->model() || view->window() != window->window())
            continue;
        auto* table = qobject_cast<QTableView*>(view);
        auto* tree = qobject_cast<QTreeView*>(view);
        if (!table && !tree) {
            clipped << clippedEntries(view);
            continue;
        }
        if (table) {
            checkHeader(table->horizontalHeader(), view, clipped);
        } else {
            checkHeader(tree->header(), view, clipped);
        }
        const QAbstractItemModel* model = view->model();
        // A FlexGrid keeps headings in its first rows, inside the model; other views have none
        // there, so 0 makes every row a value.
        const int headingRows = [&] {
            auto* grid = qobject_cast<orvane::FlexGrid*>(view);
            return grid ? grid->FixedRows() : 0;
        }();
        QList<QModelIndex> rows;
        // The rows are gathered once for each view and used again for every column.
        collectRows(view, model, QModelIndex(), rows);
        for (int col = 0; col < model->columnCount(); ++col) {
            if (columnHidden(view, col))
                continue;
            // A FlexGrid's heading rows are its headers.
            QList<QModelIndex> values;
            // A column is one of values until a text breaks the rule: "12:30" and "12:45" keep it
            // so, while a single "late" makes the whole column one of texts. Headings and empty
            // cells have no say, as both are passed over before the test.
            bool valueColumn = true;
            for (const QModelIndex& first : rows) {
                const QModelIndex index = first.siblingAtColumn(col);
                if (rowHidden(view, first))
                    continue;
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                // Fixed rows are counted from the top of the model, so the test for a missing
                // parent keeps the first children of a tree's branches from being taken for
                // headings.
                if (!first.parent().isValid() && first.row() < headingRows) {
                    const int needed = cellNeeds(view, index).width();
                    const int room = cellRoom(view, index);
                    if (needed > room)
                        clipped << QStringLiteral("%1 heading \"%2\": %3 wide, needs %4")
                                       .arg(nameOf(view), text)
                                       .arg(room)
                                       .arg(needed);
                    continue;
                }
                if (!isValueText(text))
                    valueColumn = false;
                values << index;
            }
            // A grid's text columns show every text whole: on one line, or
            // where the grid breaks its texts into lines, on lines its row
            // is high enough for.
            if (!valueColumn && table) {
                for (const QModelIndex& index : values) {
                    // The width to break at is given only when the table wraps its texts. A 0 has
                    // the text measured on one line, while the row's height is tested either way.
                    const int room = cellRoom(view, index);
                    const QString cut = cutInCell(view, index, QStringLiteral("column %1 text").arg(col), room,
                                                  table->rowHeight(index.row()), table->wordWrap() ? room : 0);
                    if (!cut.isEmpty()) {
                        clipped << cut;
                        // The first fault ends this column only; the others are still checked, so
                        // each column can add a line of its own.
                        break;
                    }
                }
                continue;
            }
            // A tree's labels are all shown whole (its rows are the user's
            // way through the window): within their column, and within the
            // view without scrolling across to read their end.
            for (const QModelIndex& index : values) {
                const QString text = index.data(Qt::DisplayRole).toString();
                const int room = cellRoom(view, index);
                // A tree that wraps is tested by height as well as width. The ink test then also
                // finds labels that run past the view's right edge, which takes the place of
                // pastTheView here.
                if (tree && tree->wordWrap()) {
                    QString cut =
                        cutInCell(view, index, QStringLiteral("label"), room, tree->visualRect(index).height(), room);
                    if (cut.isEmpty())
                        cut = inkOutsideRow(view, index, QStringLiteral("label"));
                    if (!cut.isEmpty()) {
                        clipped << cut;
                        break;
                    }
                    continue;
                }
                // Unwrapped trees and the value columns of tables come here, and only their width
                // is tested.
                const int needed = cellNeeds(view, index).width();
                if (needed > room) {
                    clipped << QStringLiteral("%1 column %2 value \"%3\": %4 wide, needs %5")
                                   .arg(nameOf(view))
                                   .arg(col)
                                   .arg(text)
                                   .arg(room)
                                   .arg(needed);
                    break;
                }
                // Asked for trees only. A table wider than its view is reported by
                // gridsScrolledAcross, and its cells are not blamed for it a second time.
                if (tree && pastTheView(view, index, needed)) {
                    clipped << QStringLiteral("%1 label \"%2\" reaches %3 px past the view")
                                   .arg(nameOf(view), text)
                                   .arg(pastTheView(view, index, needed));
                    break;
                }
            }
        }
    }
    return clipped;
}

namespace {

// Whether a widget is a part of a compound control, laid out by it.
bool isPartOfControl(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    if (!p)
        return true;
    // Qt gives such names to the inner widgets of its own controls, for example the viewport and
    // the scroll bar holders of a scroll area.
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    // These parents place their children themselves, and some stack them on purpose: the pages of
    // a stacked widget share one rectangle and would all count as overlapping.
    if (qobject_cast<const QScrollBar*>(w) || qobject_cast<const QAbstractScrollArea*>(p)
        || qobject_cast<const QComboBox*>(p) || qobject_cast<const QTabWidget*>(p)
        || qobject_cast<const QStackedWidget*>(p) || qobject_cast<const QToolBar*>(p)
        || qobject_cast<const QAbstractSpinBox*>(p))
        return true;
    // An editor laid over a grid's cell lives in the grid's viewport.
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && p == area->viewport())
        return true;
    return false;
}

} // namespace

QStringList overlappingControls(QWidget* window)
{
    QStringList over;
    // findChildren does not return the window itself, so it is put first; otherwise the controls
    // lying directly on it would not be compared.
    QList<QWidget*> parents{window};
    parents += window->findChildren<QWidget*>();
    for (QWidget* parent : parents) {
        if (!shown(parent, window) || (parent != window && parent->isWindow()))
            continue;
        QList<QWidget*> kids;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // Children that are windows of their own are left out, since their geometry is not in
            // the parent's coordinates. So are empty ones, which cover nothing.
            if (w && !w->isWindow() && w->isVisibleTo(window) && !isPartOfControl(w) && !w->geometry().isEmpty())
                kids << w;
        }
        for (int i = 0; i < kids.size(); ++i)
            for (int j = i + 1; j < kids.size(); ++j) {
                // Siblings share their parent's coordinates, so their rectangles can be
                // intersected directly. One from x 0 to 99 and one from 90 to 139 overlap by 10,
                // while controls that only touch have an empty intersection. Each pair is looked
                // at once, as j starts after i.
                const QRect both = kids[i]->geometry().intersected(kids[j]->geometry());
                if (both.isEmpty())
                    continue;
                over << QStringLiteral("%1 and %2 overlap by %3x%4 at %5,%6")
                            .arg(nameOf(kids[i]), nameOf(kids[j]))
                            .arg(both.width())
                            .arg(both.height())
                            .arg(both.x())
                            .arg(both.y());
            }
    }
    return over;
}

QStringList clippedBoxes(QWidget* window)
{
    QStringList clipped;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        const QString text = box->displayText();
        // The line edit inside an editable combo box is left to the second loop, which knows the
        // room its arrow takes. displayText gives what is drawn, so a password box is measured by
        // its mask characters.
        if (text.isEmpty() || !shown(box, window) || qobject_cast<QComboBox*>(box->parentWidget()))
            continue;
        QStyleOptionFrame opt;
        opt.initFrom(box);
        opt.rect = box->rect();
        // A box without a frame gets a line width of 0, so the style does not take a border off
        // the contents.
        opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
        const QMargins m = box->textMargins();
        // Contents 100 wide without text margins leave 100 - 4 = 96 for the text.
        const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).width() - m.left()
            - m.right() - 4; // the box's own margin of 2 on either side
        const int needed = box->fontMetrics().horizontalAdvance(text);
        if (needed > room)
            clipped << QStringLiteral("%1 \"%2\": room for %3, needs %4").arg(nameOf(box), text).arg(room).arg(needed);
    }
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!shown(combo, window))
            continue;
        // A box reaching past an enclosing widget hides its end and its arrow.
        if (cutByParent(combo, window)) {
            clipped << QStringLiteral("%1 \"%2\": reaches past its window").arg(nameOf(combo), combo->currentText());
            continue;
        }
        // The text shows in the box's field less a pixel on either side
        // (a typed-in box's own margin of 2).
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.frame = combo->hasFrame();
        opt.currentText = combo->currentText();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        // A field 80 wide leaves 76 when the text can be typed in and 78 when it can only be
        // chosen.
        const int room = field.width() - (combo->isEditable() ? 4 : 2);
        // The text shown now, and every entry the user may choose: the
        // widest of them is the one that must fit.
        QString widest = combo->currentText();
        // The search starts from the current text, which need not be among the entries of an
        // editable box. Only a wider entry replaces it, so the first of several equally wide texts
        // is named.
        for (int i = 0; i < combo->count(); ++i)
            if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > combo->fontMetrics().horizontalAdvance(widest))
                widest = combo->itemText(i);
        if (widest.isEmpty())
            continue;
        const int needed = combo->fontMetrics().horizontalAdvance(widest);
        if (needed > room)
            clipped << QStringLiteral("%1 \"%2\": room for %3, needs %4").arg(nameOf(combo), widest).arg(room).arg(needed);
    }
    return clipped;
}

QStringList gridsScrolledAcross(QWidget* window)
{
    QStringList hidden;
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!shown(grid, window) || !grid->model() || grid->window() != window->window())
            continue;
        const QScrollBar* h = grid->horizontalScrollBar();
        // A maximum of 0 means that the columns fit. A grid whose bar is switched off is not
        // reported here, whatever its columns need.
        if (grid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || h->maximum() <= 0)
            continue;
        QStringList away;
        const QHeaderView* header = grid->horizontalHeader();
        // Positions are relative to the viewport at its present scrolling, so the columns named
        // are those past the right edge now; in a grid scrolled to its end the list can be empty
        // although the fault is still reported.
        for (int c = 0; c < header->count(); ++c)
            if (!grid->isColumnHidden(c) && header->sectionViewportPosition(c) + header->sectionSize(c) > grid->viewport()->width())
                away << grid->model()->headerData(c, Qt::Horizontal).toString().trimmed();
        hidden << QStringLiteral("%1 scrolls %2 px across (its columns past the edge: %3)")
                      .arg(nameOf(grid))
                      .arg(h->maximum())
                      .arg(away.join(QLatin1String(", ")));
    }
    return hidden;
}

QStringList frameOutsideScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return {QStringLiteral("%1 is on no screen").arg(window->objectName())};
    // The available area leaves out what the desktop keeps for itself, such as a task bar. The
    // frame's geometry includes the title bar and borders, and both are in screen coordinates.
    const QRect room = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (room.contains(frame))
        return {};
    return {QStringLiteral("%1's frame at %2,%3 %4x%5 outside the screen's %6,%7 %8x%9")
                .arg(window->objectName())
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height())
                .arg(room.x())
                .arg(room.y())
                .arg(room.width())
                .arg(room.height())};
}

QStringList scrolledAway(QWidget* window)
{
    QStringList hidden;
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    const QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    // Without an MDI area there is no room to compare the frame with, so the result is empty,
    // unlike in frameOutsideArea.
    if (!area)
        return hidden;
    const QSize room = area->viewport()->size();
    for (QScrollArea* scroll : window->findChildren<QScrollArea*>()) {
        if (!shown(scroll, window) || !scroll->widget())
            continue;
        const QScrollBar* v = scroll->verticalScrollBar();
        const QScrollBar* h = scroll->horizontalScrollBar();
        // Scrolling is a fault only while the frame could still grow that way. With 50 pixels to
        // scroll down, a frame 400 high in an area of 600 is reported, but one that already fills
        // the 600 is not.
        const bool down = v->isVisibleTo(scroll) && v->maximum() > 0 && sub->height() < room.height();
        const bool across = h->isVisibleTo(scroll) && h->maximum() > 0 && sub->width() < room.width();
        if (down || across)
            hidden << QStringLiteral("%1 scrolls %2 px down and %3 px across in a frame of %4x%5 in an area of %6x%7")
                          .arg(nameOf(scroll))
                          .arg(v->maximum())
                          .arg(h->maximum())
                          .arg(sub->width())
                          .arg(sub->height())
                          .arg(room.width())
                          .arg(room.height());
    }
    return hidden;
}

QStringList numbersDrawnAfterNames(QWidget* window)
{
    QStringList out;
    // Captures the leading number and the rest up to its last character that is not a space: "12
    // Name " gives "12" and "Name".
    static const QRegularExpression numberFirst(QStringLiteral("^\\s*(\\d+)\\s+(.*\\S)"));
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(window))
            continue;
        const QString text = box->text();
        const QRegularExpressionMatch m = numberFirst.match(text);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(2);
        bool rightToLeft = false;
        // Looks for a strong right-to-left letter, as in Hebrew or Arabic. Without one nothing
        // pulls the number to the other side of the name, so such boxes are passed over.
        for (const QChar ch : name)
            rightToLeft = rightToLeft || ch.direction() == QChar::DirR || ch.direction() == QChar::DirAL;
        if (!rightToLeft)
            continue;
        // A text box lays its line out in the direction of its text's first
        // strong letter, whatever the widget's own direction.
        const QString fault = partsOutOfOrder(text, {m.captured(1), name}, box->font(), Qt::LayoutDirectionAuto);
        if (!fault.isEmpty())
            out << QStringLiteral("%1: \"%2\" shows its number after the name (%3)")
                       .arg(nameOf(box), text, fault);
    }
    return out;
}

QStringList layoutFaults(QWidget* window)
{
    QStringList faults = clippedCaptions(window) + clippedTabs(window) + clippedGridTexts(window) + clippedBoxes(window)
        + overlappingControls(window) + hiddenToolKeys(window) + gridsScrolledAcross(window)
        + numbersDrawnAfterNames(window);
    // These checks need the frame around the window. For a plain window frameOutsideArea would
    // report that it is in no MDI area, which is no fault there.
    if (qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        faults += frameOutsideArea(window) + scrolledAway(window) + cutWindowTitle(window);
    return faults;
}

QString partsOutOfOrder(const QString& text, const QStringList& parts, const QFont& font, Qt::LayoutDirection direction)
{
    // The search goes on behind the part found last, so a part that occurs twice in the text is
    // matched to its occurrences in turn, and parts given in another order are reported as
    // missing.
    qsizetype from = 0;
    qsizetype lineStart = 0;
    double previousRight = -1e9;
    QString previous;
    for (const QString& part : parts) {
        const qsizetype at = text.indexOf(part, from);
        if (at < 0)
            return QStringLiteral("\"%1\" is not in \"%2\" after \"%3\"").arg(part, text, previous);
        // The line the part stands on, laid out alone as a paragraph.
        const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
        // The line ends at the next newline or, when there is none, at the end of the text. Its
        // start is one past the newline before, which gives 0 on the first line.
        qsizetype end = text.indexOf(QLatin1Char('\n'), at);
        if (end < 0)
            end = text.size();
        // On a new line the drawing starts again from the side, so the right edge of a part on the
        // line above must not count against it.
        if (start != lineStart) {
            lineStart = start;
            previousRight = -1e9;
        }
        const QString line = text.mid(start, end - start);
        QTextLayout layout(line, font);
        QTextOption option;
        // Automatic direction is settled for each line by its own text, so lines of one text may
        // run in opposite directions.
        option.setTextDirection(direction == Qt::LayoutDirectionAuto
                                    ? (line.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight)
                                    : direction);
        // No wrapping and a very wide line make the single createLine call hold the whole text;
        // otherwise parts further along would have no glyphs to measure.
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine drawn = layout.createLine();
        drawn.setLineWidth(100000);
        layout.endLayout();
        // Where the part's glyphs stand.
        double left = 1e9, right = -1e9;
        // The glyphs are asked for by their place within the line, so the line's start is taken
        // off. In "a\nbc 1" the "1" is at 5 and its line starts at 2, which gives 3. Several runs
        // can come back, and their boxes are joined.
        for (const QGlyphRun& run : drawn.glyphRuns(int(at - start), int(part.size()))) {
            const QRectF box = run.boundingRect();
            if (box.isEmpty())
                continue;
            left = std::min(left, box.left());
            right = std::max(right, box.right());
        }
        // Half a pixel is spared for rounding: after a part ending at 40.0, one starting at 39.6
        // passes and one at 39.4 fails. A part without visible glyphs keeps left at 1e9 and
        // passes, and leaves no edge for the next part to be compared with.
        if (left < previousRight - 0.5)
            return QStringLiteral("\"%1\" is drawn at %2-%3, left of the end of \"%4\" at %5, in \"%6\"")
                .arg(part)
                .arg(left)
                .arg(right)
                .arg(previous)
                .arg(previousRight)
                .arg(line);
        previousRight = right;
        previous = part;
        from = at + part.size();
    }
    return QString();
}
