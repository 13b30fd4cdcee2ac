#include "ui/CommonWidgets.h"

#include "database/Schema.h"
#include "platform/ReportPattern.h"
#include "ui/FormRegistry.h"

#include <QAbstractItemView>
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
#include <QTreeView>
#include <QVBoxLayout>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>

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
        if (characterCount(input) <= m_size)
            return Acceptable;
        if (pos < int(input.size()))
            return Invalid;
        input = firstCharacters(input, m_size);
        pos = int(input.size());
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

void showLabelsWhole(QTreeView* tree)
{
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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

int widestUnbrokenPart(const QFontMetrics& fm, const QString& text)
{
    static const QRegularExpression lineBreaks(QStringLiteral("\\s+|(?<=-)"));
    int widest = 0;
    for (const QString& part : text.split(lineBreaks, Qt::SkipEmptyParts))
        widest = std::max(widest, fm.horizontalAdvance(part));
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

void limitToColumn(QLineEdit* box, const QString& table, const QString& column)
{
    if (const int size = textColumnSize(table, column); size > 0)
        limitToCharacters(box, size);
}

} // namespace orvane
