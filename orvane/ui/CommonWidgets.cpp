#include "ui/CommonWidgets.h"
#include <QLabel>

#include "database/Schema.h"
#include "database/StoredText.h"
#include "platform/ReportPattern.h"
#include "ui/FormRegistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QAction>
#include <QCheckBox>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolBar>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// A box's text no longer than its column, counted in characters as the
// column counts them (QLineEdit's maximum length counts UTF-16 units and so
// keeps half of a character outside the Basic Multilingual Plane). A text
// typed or pasted at the end is cut to the column's characters; a character
// typed into a full box elsewhere is refused.
class ColumnSizeValidator : public QValidator {
public:
    ColumnSizeValidator(int size, QObject* parent) : QValidator(parent), m_size(size) {}
    State validate(QString& input, int& pos) const override
    {
        // Letters and marks typed apart ("e", U+0302, U+0301) count as the
        // one letter they make ("ế"), as the save stores them.
        if (const QString composed = storedText(input); composed != input) {
            pos = int(storedText(input.left(pos)).size());
            input = composed;
        }
        if (characterCount(input) <= m_size)
            return Acceptable;
        if (pos < int(input.size()))
            return Invalid;
        input = firstCharacters(input, m_size);
        pos = int(input.size());
        // A pasted text is cut where a letter ends; the user is told.
        if (auto* box = qobject_cast<QWidget*>(parent()))
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())),
                               QStringLiteral("Shortened to the %1 characters the box holds.").arg(m_size), box);
        return Acceptable;
    }

private:
    int m_size;
};

} // namespace


namespace {

// Swallows Return and Enter while the combo box's list is closed.
class ListChoiceFilter : public QObject {
public:
    explicit ListChoiceFilter(QComboBox* combo) : QObject(combo), m_combo(combo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_combo->view()->isVisible()) {
                event->accept();
                return event->type() == QEvent::KeyPress;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* m_combo;
};

} // namespace

void acceptListChoicesOnly(QComboBox* combo)
{
    combo->setInsertPolicy(QComboBox::NoInsert);
    auto* filter = new ListChoiceFilter(combo);
    combo->installEventFilter(filter);
    if (QLineEdit* edit = combo->lineEdit()) {
        edit->installEventFilter(filter);
        // The combo box would also choose the item a typed text names when
        // the text is completed or the box loses the focus.
        combo->setCompleter(nullptr);
        QObject::disconnect(edit, &QLineEdit::editingFinished, combo, nullptr);
        QObject::disconnect(edit, &QLineEdit::returnPressed, combo, nullptr);
    }
}

UpperCaseLineEdit::UpperCaseLineEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString upper = t.toUpper();
        if (upper != t) {
            const int pos = cursorPosition();
            setText(upper);
            setCursorPosition(pos);
        }
    });
}

CheckListPanel::CheckListPanel(const QString& selectText, const QString& unselectText, QWidget* parent)
    : QWidget(parent), m_select(selectText), m_unselect(unselectText)
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstItems"));
    showColumnsWhole(m_list);
    m_all = new QCheckBox(selectText, this);
    m_all->setObjectName(QStringLiteral("chkAll"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_list, 1);
    box->addWidget(m_all);
    connect(m_all, &QCheckBox::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        {
            const QSignalBlocker block(m_list);
            for (int i = 0; i < m_list->count(); ++i)
                m_list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
        syncBox();
        emit checkedChanged();
    });
    connect(m_list, &QListWidget::itemChanged, this, [this] {
        syncBox();
        emit checkedChanged();
    });
}

void CheckListPanel::clear()
{
    m_list->clear();
    syncBox();
}

void CheckListPanel::addItem(const QString& text, const QVariant& data, bool checked)
{
    const QSignalBlocker block(m_list);
    auto* item = new QListWidgetItem(text, m_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::UserRole, data);
    syncBox();
}

int CheckListPanel::count() const { return m_list->count(); }

void CheckListPanel::setChecked(int row, bool checked)
{
    if (QListWidgetItem* item = m_list->item(row))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool CheckListPanel::isChecked(int row) const
{
    const QListWidgetItem* item = m_list->item(row);
    return item && item->checkState() == Qt::Checked;
}

QList<QVariant> CheckListPanel::checkedData() const
{
    QList<QVariant> out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            out << m_list->item(i)->data(Qt::UserRole);
    return out;
}

void CheckListPanel::syncBox()
{
    bool all = m_list->count() > 0;
    for (int i = 0; i < m_list->count() && all; ++i)
        all = m_list->item(i)->checkState() == Qt::Checked;
    m_syncing = true;
    m_all->setChecked(all);
    m_all->setText(all ? m_unselect : m_select);
    m_syncing = false;
}

QToolBar* closingToolBar(QWidget* owner, const QString& name, bool alignRight, const QString& closeTip,
                         const std::function<void()>& onClose, const QStringList& hiddenKeys)
{
    auto* bar = new QToolBar(owner);
    bar->setObjectName(name);
    if (alignRight) {
        auto* spacer = new QWidget(bar);
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        bar->addWidget(spacer);
    }
    for (const QString& key : hiddenKeys) {
        QAction* a = bar->addAction(key);
        a->setObjectName(key);
        a->setVisible(false);
    }
    QAction* close = bar->addAction(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("Close"));
    if (!closeTip.isEmpty())
        close->setToolTip(closeTip);
    QObject::connect(close, &QAction::triggered, owner, onClose);
    return bar;
}

QProgressBar* printProgressBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("pgrPrint"));
    bar->setTextVisible(false);
    bar->setFixedHeight(twipsToPx(225));
    return bar;
}

QLabel* redNoteLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: red"));
    label->hide();
    return label;
}

int textBoxWidth(const QLineEdit* box, const QString& text)
{
    const QMargins m = box->textMargins();
    // The box keeps 2 pixels beside its text on either side, and a pixel for the cursor.
    const QSize inside(box->fontMetrics().horizontalAdvance(text) + m.left() + m.right() + 5,
                       box->fontMetrics().height());
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, inside, box).width();
}

namespace {

// A tree's labels broken into lines within their column: the row is as
// high as its label's lines (the tree itself measures its rows on one line).
class WrappedLabelsDelegate : public QStyledItemDelegate {
public:
    explicit WrappedLabelsDelegate(QTreeView* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        int room = m_tree->columnWidth(index.column());
        if (index.column() == 0) {
            int depth = m_tree->rootIsDecorated() ? 1 : 0;
            for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
                ++depth;
            room -= depth * m_tree->indentation();
        }
        // A rectangle of some height: the style breaks the text only within
        // a valid one.
        opt.rect = QRect(0, 0, std::max(1, room), std::max(1, opt.fontMetrics.height()));
        opt.features |= QStyleOptionViewItem::WrapText;
        return QStyledItemDelegate::sizeHint(opt, index);
    }

private:
    QTreeView* m_tree;
};

} // namespace

void showLabelsWhole(QAbstractItemView* view)
{
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setTextElideMode(Qt::ElideNone);
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        tree->header()->setStretchLastSection(true);
        tree->header()->setSectionResizeMode(QHeaderView::Stretch);
        tree->setUniformRowHeights(false);
        tree->setWordWrap(true);
        tree->setItemDelegate(new WrappedLabelsDelegate(tree));
        // The rows are measured again for the column's new width.
        QObject::connect(tree->header(), &QHeaderView::sectionResized, tree, [tree] { tree->doItemsLayout(); });
    } else if (auto* list = qobject_cast<QListView*>(view)) {
        list->setUniformItemSizes(false);
        list->setResizeMode(QListView::Adjust);
        list->setWordWrap(true);
    }
}

namespace {

// Draws an entry's tab-parted texts in columns: a column starts where the
// widest text of the column before it, over all the list's entries, ends.
// Where the columns are wider together than the list, the widest column
// takes the room that is left and breaks its texts into lines.
class TabColumnsDelegate : public QStyledItemDelegate {
public:
    explicit TabColumnsDelegate(QListView* list) : QStyledItemDelegate(list), m_list(list)
    {
        // The columns are measured again once the entries change.
        const auto changed = [this] { m_measured = false; };
        QAbstractItemModel* model = list->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(model, &QAbstractItemModel::modelReset, this, changed);
        connect(model, &QAbstractItemModel::dataChanged, this, changed);
        connect(model, &QAbstractItemModel::layoutChanged, this, changed);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QStringList parts = columnsOf(opt.text);
        if (parts.size() < 2) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyle* style = m_list->style();
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, m_list);
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, m_list)
                               .adjusted(textMargin(), 0, 0, 0);
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
            : (opt.state & QStyle::State_Active)                               ? QPalette::Normal
                                                                                : QPalette::Inactive;
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                      : QPalette::Text));
        const Columns cols = columns(opt, style);
        for (int i = 0; i < parts.size() && i < cols.starts.size(); ++i)
            painter->drawText(QRect(text.left() + cols.starts.at(i), text.top(), cols.widths.at(i), text.height()),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, parts.at(i));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QStringList parts = columnsOf(opt.text);
        if (parts.size() < 2)
            return QStyledItemDelegate::sizeHint(option, index);
        QStyle* style = m_list->style();
        const Columns cols = columns(opt, style);
        // The entry with its first column alone, widened by what its other
        // columns take and as high as its highest column.
        opt.text = parts.first();
        QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), m_list);
        const int last = std::min<int>(int(parts.size()), int(cols.starts.size())) - 1;
        size.rwidth() += std::max(0, cols.starts.at(last) + cols.widths.at(last)
                                         - opt.fontMetrics.horizontalAdvance(parts.first()));
        int lines = 0;
        for (int i = 0; i <= last; ++i)
            lines = std::max(lines, opt.fontMetrics.boundingRect(QRect(0, 0, cols.widths.at(i), 100000),
                                                                 Qt::TextWordWrap, parts.at(i)).height());
        size.setHeight(std::max(size.height(), lines + 2 * style->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, m_list)));
        return size;
    }

private:
    struct Columns {
        QList<int> starts;
        QList<int> widths;
    };

    static QStringList columnsOf(const QString& text)
    {
        static const QRegularExpression tabs(QStringLiteral("\\t+"));
        QStringList parts = text.split(tabs);
        for (QString& part : parts)
            part = part.trimmed();
        return parts;
    }

    int textMargin() const { return m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1; }

    // Where each column starts, from the text's left edge, and its width;
    // measured once for the entries, the list's width and the font.
    Columns columns(const QStyleOptionViewItem& opt, QStyle* style) const
    {
        const QFontMetrics& fm = opt.fontMetrics;
        // The room of the entry's text in the list.
        QStyleOptionViewItem row(opt);
        row.rect = QRect(0, 0, m_list->viewport()->width(), fm.height());
        row.text = QStringLiteral("x");
        const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &row, m_list).width() - 2 * textMargin();
        if (m_measured && room == m_room && opt.font == m_font)
            return m_columns;
        Columns c;
        QList<int> unbroken;
        const QAbstractItemModel* model = m_list->model();
        for (int r = 0; model && r < model->rowCount(); ++r) {
            const QStringList parts = columnsOf(model->index(r, m_list->modelColumn()).data(Qt::DisplayRole).toString());
            for (int i = 0; i < parts.size(); ++i) {
                if (c.widths.size() <= i) {
                    c.widths << 0;
                    unbroken << 0;
                }
                c.widths[i] = std::max(c.widths[i], wholeTextWidth(opt.font, parts.at(i)) + 1);
                unbroken[i] = std::max(unbroken[i], widestUnbrokenPart(fm, parts.at(i)));
            }
        }
        if (c.widths.isEmpty()) {
            c.widths << 0;
            unbroken << 0;
        }
        const int gap = fm.horizontalAdvance(QStringLiteral("    ")) + textMargin();
        int total = gap * int(c.widths.size() - 1);
        for (int w : c.widths)
            total += w;
        if (total > room) {
            const auto widest = std::max_element(c.widths.begin(), c.widths.end()) - c.widths.begin();
            c.widths[widest] = std::max(unbroken.at(widest), c.widths.at(widest) - (total - room));
        }
        c.starts << 0;
        for (int i = 0; i + 1 < c.widths.size(); ++i)
            c.starts << c.starts.last() + c.widths.at(i) + gap;
        m_columns = c;
        m_measured = true;
        m_room = room;
        m_font = opt.font;
        return c;
    }

    QListView* m_list;
    mutable Columns m_columns;
    mutable bool m_measured = false;
    mutable int m_room = -1;
    mutable QFont m_font;
};

} // namespace

void showColumnsWhole(QListWidget* list)
{
    list->setItemDelegate(new TabColumnsDelegate(list));
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(false);
    // The rows are measured again for the list's width, also when only its
    // width changes (a scroll bar shown): the list lays its rows out again
    // only for a wrapping list then.
    list->setResizeMode(QListView::Adjust);
    list->setWordWrap(true);
}

void showEntriesWhole(QComboBox* combo)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The box's size hint follows its entries, its least width (what the
    // layout keeps it from going below) does so here: the window grows.
    const auto fit = [combo] { combo->setMinimumWidth(combo->sizeHint().width()); };
    QAbstractItemModel* model = combo->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, combo, fit);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, combo, fit);
    QObject::connect(model, &QAbstractItemModel::modelReset, combo, fit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, combo, fit);
    fit();
}

int wholeTextWidth(const QFont& font, const QString& text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

int widestUnbrokenPart(const QFontMetrics& fm, const QString& text)
{
    // The places where the text layout may break a line (after a blank, after
    // a hyphen before a letter, never inside "PA28-181"): the same rules the
    // grid's cells wrap by.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int widest = 0;
    qsizetype start = 0;
    for (qsizetype at = breaks.toNextBoundary(); at != -1; at = breaks.toNextBoundary()) {
        widest = std::max(widest, fm.horizontalAdvance(text.mid(start, at - start).trimmed()));
        start = at;
    }
    return widest;
}

int routeBoxWidth(const QComboBox* combo)
{
    PreparedTest longest;
    longest.routeName = QString(30, QLatin1Char('n'));
    longest.navTestNr = 32767;
    const QString text = testEntryText(longest);
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    const QFontMetrics fm = combo->fontMetrics();
    const QSize content(fm.horizontalAdvance(text) + 4, fm.height());
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, content, combo).width();
}

void widenForText(QLineEdit* box, const QString& text)
{
    box->setMinimumWidth(std::max(box->minimumWidth(), textBoxWidth(box, text)));
}

void limitToCharacters(QLineEdit* box, int characters)
{
    box->setValidator(new ColumnSizeValidator(characters, box));
}

void showStoredText(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

void limitToColumn(QLineEdit* box, const QString& table, const QString& column)
{
    if (const int size = textColumnSize(table, column); size > 0)
        limitToCharacters(box, size);
}

} // namespace orvane
