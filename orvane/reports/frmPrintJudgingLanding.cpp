#include "reports/frmPrintJudgingLanding.h"

#include "common/TextDirection.h"

#include "ui/CommonWidgets.h"
#include "common/Error.h"
#include "database/Recordset.h"
#include "database/ZentGlobal.h"
#include "reports/LandingOrder.h"
#include "ui/ListFill.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace orvane {

namespace {

// Draws a list line's TAB-separated parts under the column headings, each
// on one line (the rows are of one height for dragging); a part wider than
// its column is cut with "…", and the line's size says by how much.
class LandingLineDelegate : public QStyledItemDelegate {
public:
    LandingLineDelegate(QListWidget* list, std::array<QLabel*, 4> headings)
        : QStyledItemDelegate(list), m_list(list), m_headings(headings)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QStringList parts = opt.text.split(QLatin1Char('\t'));
        opt.text.clear();
        m_list->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, m_list);
        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        for (int i = 0; i < parts.size() && i < int(m_headings.size()); ++i) {
            const QRect r = partRect(i, opt.rect);
            painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft,
                              opt.fontMetrics.elidedText(parts[i].trimmed(), Qt::ElideRight, r.width()));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QStringList parts = opt.text.split(QLatin1Char('\t'));
        const QRect row(0, 0, m_list->viewport()->width(), opt.fontMetrics.height());
        int over = 0;
        for (int i = 0; i < parts.size() && i < int(m_headings.size()); ++i)
            over = std::max(over, opt.fontMetrics.horizontalAdvance(parts[i].trimmed()) - partRect(i, row).width());
        return QSize(row.width() - 1 + over, QStyledItemDelegate::sizeHint(option, index).height());
    }

private:
    // The room of part i in a line drawn in rect: from its heading to the next.
    QRect partRect(int i, const QRect& rect) const
    {
        const int left = i == 0 ? rect.left() + 2 : columnLeft(i);
        const int right = i + 1 < int(m_headings.size()) ? columnLeft(i + 1) - 4 : rect.right();
        return QRect(left, rect.top(), std::max(1, right - left), rect.height());
    }
    int columnLeft(int i) const
    {
        const QLabel* h = m_headings[std::size_t(i)];
        return m_list->viewport()->mapFromGlobal(h->mapToGlobal(QPoint(0, 0))).x();
    }
    QListWidget* m_list;
    std::array<QLabel*, 4> m_headings;
};

// The least widths of the name, club and registration headings: room for a
// usual name and registration.
std::array<int, 3> headingFloors(const QFontMetrics& fm)
{
    return {fm.horizontalAdvance(QStringLiteral("Christina Andersson")), 0,
            fm.horizontalAdvance(QStringLiteral("SE-ABCD")) + 4};
}

} // namespace

frmPrintJudgingLanding::frmPrintJudgingLanding() : Form(QStringLiteral("frmPrintJudgingLanding"))
{
    setCaption(QStringLiteral("Print Landing Protocol"));
    const char* captions[9] = {"Start order by:", "Landing start order", "Name", "Country/ Club", "Fpl.Reg",
                               "With drag and drop you can change the landing start order", "No in groups", "TAS",
                               "To remove a competitor from the list, drag the competitor out of the list"};
    for (int i = 0; i < 9; ++i) {
        lblLanding[std::size_t(i)] = new QLabel(QLatin1String(captions[i]), this);
        lblLanding[std::size_t(i)]->setObjectName(QStringLiteral("lblPrint%1").arg(i));
    }
    lblPrint[0] = lblLanding[0];
    // The last columns keep room for their texts, also beside the list's scroll bar.
    const QFontMetrics fm = lblLanding[7]->fontMetrics();
    const std::array<int, 3> floors = headingFloors(fm);
    lblLanding[2]->setMinimumWidth(floors[0]);
    lblLanding[4]->setMinimumWidth(floors[2]);
    lblLanding[7]->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("0000"))
                                   + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    lblLanding[5]->setWordWrap(true);
    lblLanding[8]->setWordWrap(true);
    for (int i = 0; i < 2; ++i) {
        cboPrint[std::size_t(i)] = new QComboBox(this);
        cboPrint[std::size_t(i)]->setObjectName(QStringLiteral("cboPrint%1").arg(i));
        showEntriesWhole(cboPrint[std::size_t(i)]);
    }
    cboPrint[1]->setEditable(true);
    cboPrint[0]->installEventFilter(this); // a wheel turn over the closed box changes nothing
    lstPrint = new QListWidget(this);
    lstPrint->setObjectName(QStringLiteral("lstPrint"));
    lstPrint->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstPrint->viewport()->installEventFilter(this);

    auto* left = new QVBoxLayout;
    left->addWidget(lblLanding[0]);
    left->addWidget(cboPrint[0]);
    left->addWidget(lblLanding[5]);
    left->addWidget(lblLanding[8]);
    left->addStretch();
    auto* group = new QHBoxLayout;
    group->addWidget(lblLanding[6]);
    group->addWidget(cboPrint[1]);
    left->addLayout(group);
    auto* right = new QGridLayout;
    right->addWidget(lblLanding[1], 0, 0, 1, 4);
    const int headings[] = {2, 3, 4, 7};
    for (int i = 0; i < 4; ++i)
        right->addWidget(lblLanding[std::size_t(headings[i])], 1, i);
    right->addWidget(lstPrint, 2, 0, 1, 4);
    right->setRowStretch(2, 1);
    right->setColumnStretch(0, 3);
    lstPrint->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstPrint->setItemDelegate(new LandingLineDelegate(lstPrint, {lblLanding[2], lblLanding[3], lblLanding[4], lblLanding[7]}));
    // While no landing start list is stored, the list shows what Update
    // would store, and says so.
    lblNotStored = new QLabel(QStringLiteral("Not stored yet: Update stores this landing start order, built from the "
                                             "start lists of every test (the earliest first); View prints it then."),
                              this);
    lblNotStored->setObjectName(QStringLiteral("lblNotStored"));
    lblNotStored->setWordWrap(true);
    lblNotStored->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    lblNotStored->hide();
    right->addWidget(lblNotStored, 3, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    for (const char* caption : {"View", "Print", "Exit", "Update"})
        addPrintButton(QLatin1String(caption));
    cmdPrint[1]->hide();
    for (int i : {0, 1, 3, 2})
        buttons->addWidget(cmdPrint[i]);
    right->addLayout(buttons, 4, 0, 1, 4);
    auto* box = new QHBoxLayout(this);
    box->addLayout(left);
    box->addLayout(right, 1);

    connect(cboPrint[0], &QComboBox::activated, this, [this] {
        guard(this, QStringLiteral("cboPrint_Click"), simpleHandler(QStringLiteral("cboPrint")), [&] {
            // "Landing order" renumbers the stored list; while none is
            // stored it shows again what Update would store.
            if (chosenTest() == -1 && !landingListExists())
                showLandingOrder();
            else
                Lst_Fill(chosenTest());
        });
    });
    setMinimumHeight(twipsToPx(4050) - twipsToPx(400));
    placement = {2000, 6000, 6600, 4000};
}

void frmPrintJudgingLanding::Form_Load()
{
    guard(this, QStringLiteral("Form_Load"), [&] {
        const LandingGroups stored = readLandingGroups();
        mstrLandGroup = stored.group;
        mstrLandMode = stored.mode;
    });
    PrintWindow::Form_Load();
}

void frmPrintJudgingLanding::Cbo_Fill()
{
    cboPrint[0]->clear();
    for (const auto& [nr, text] : landingTestChoices())
        cboPrint[0]->addItem(text, nr);
    cboPrint[0]->addItem(QStringLiteral("Landing order"), -1);
    cboPrint[0]->setCurrentIndex(cboPrint[0]->count() - 1);
    cboPrint[1]->clear();
    cboPrint[1]->addItems({QString(), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    cboPrint[1]->setCurrentIndex(0);
    cboPrint[1]->setCurrentText(mstrLandGroup);
    // Opening the window stores nothing: the stored list is shown as it
    // stands, and without one the list Update would store.
    showLandingOrder();
}

void frmPrintJudgingLanding::showLandingOrder()
{
    guard(this, QStringLiteral("Lst_Fill"), [&] {
        const bool stored = landingListExists();
        const std::vector<LandingListRow> rows = readLandingSource(stored ? -1 : kEveryStartList);
        if (rows.empty()) {
            startListMissing();
            return;
        }
        SetControlls(true);
        fillList(rows);
    });
}

void frmPrintJudgingLanding::startListMissing()
{
    lstPrint->clear();
    MsgBox(QStringLiteral("There is no start list in Navigation Test to build the landing list on."),
           vbExclamation | vbOKOnly, QStringLiteral("Start list missing"));
    SetControlls(false);
}

void frmPrintJudgingLanding::Lst_Fill(int navTestNr)
{
    bool failed = true;
    guard(this, QStringLiteral("Lst_Fill"), [&] {
        const std::vector<LandingListRow> rows = rebuildLandingList(navTestNr);
        failed = false;
        if (rows.empty()) {
            startListMissing();
            return;
        }
        SetControlls(true);
        fillList(rows);
    });
    if (failed)
        showStoredList();
}

void frmPrintJudgingLanding::showStoredList()
{
    guard(this, QStringLiteral("Lst_Fill"), [&] { fillList(readLandingSource(-1)); });
}

void frmPrintJudgingLanding::fillList(const std::vector<LandingListRow>& rows)
{
    lstPrint->clear();
    for (const LandingListRow& r : rows) {
        auto* item = new QListWidgetItem(landingItemText(r), lstPrint);
        item->setData(Qt::UserRole, r.compNr);
        // The whole line, where a narrow window cuts a column.
        item->setToolTip(QStringList({(r.firstName + QLatin1Char(' ') + r.surname).trimmed(), r.country, r.aircraftReg,
                                      r.tas.toString()})
                             .join(QStringLiteral(", ")));
    }
    growWithList();
}

void frmPrintJudgingLanding::SetControlls(bool enabled)
{
    // Blocked: only the test box and "Exit" stay usable, so a choice can end it.
    // While no list is stored, the list shown is not dragged or printed:
    // Update stores it first.
    const bool stored = landingListExists();
    for (QWidget* w : {static_cast<QWidget*>(cboPrint[1]), static_cast<QWidget*>(lstPrint)})
        w->setEnabled(enabled);
    lstPrint->setEnabled(enabled && stored);
    for (int i : {0, 1, 3})
        cmdPrint[i]->setEnabled(enabled);
    cmdPrint[0]->setEnabled(enabled && stored);
    cmdPrint[2]->setEnabled(true);
    cboPrint[0]->setEnabled(true);
    lblNotStored->setVisible(enabled && !stored);
}

int frmPrintJudgingLanding::rowHeight() const
{
    const int h = lstPrint->sizeHintForRow(0);
    return h > 0 ? h : lstPrint->fontMetrics().height();
}

void frmPrintJudgingLanding::growWithList()
{
    // The name, club and registration columns are as wide as their longest
    // text in the list (first name and surname take 30 characters each), and
    // the window as wide as that asks.
    const std::array<QLabel*, 3> headings{lblLanding[2], lblLanding[3], lblLanding[4]};
    const std::array<int, 3> floors = headingFloors(lblLanding[7]->fontMetrics());
    std::array<int, 3> widest{};
    for (int i = 0; i < lstPrint->count(); ++i) {
        const QStringList parts = lstPrint->item(i)->text().split(QLatin1Char('\t'));
        for (std::size_t c = 0; c < widest.size() && c < std::size_t(parts.size()); ++c)
            widest[c] = std::max(widest[c], lstPrint->fontMetrics().horizontalAdvance(parts.at(qsizetype(c)).trimmed()));
    }
    for (std::size_t c = 0; c < widest.size(); ++c)
        headings[c]->setMinimumWidth(std::max({headings[c]->minimumSizeHint().width(), floors[c],
                                               widest[c] + 2 * lstPrint->frameWidth() + 8}));
    if (layout())
        layout()->activate();
    QWidget* f = frame();
    QMdiArea* area = mdiArea();
    const QSize room = area ? area->viewport()->size() : QSize();
    // Never wider than the MDI area: where the longest texts ask for more,
    // the name and then the club column give it up (their texts end in
    // "…", the whole line in the row's tip).
    for (std::size_t c = 0; area && c < 2; ++c) {
        const int over = f->minimumSizeHint().width() - room.width();
        if (over <= 0)
            break;
        headings[c]->setMinimumWidth(std::max(floors[c], headings[c]->minimumWidth() - over));
        if (layout())
            layout()->activate();
    }
    // The list is one row higher than its items, the window 2040 twips higher
    // than the list, at least 4050 twips and never beyond the MDI area.
    const int list = (lstPrint->count() + 1) * rowHeight() + 2 * lstPrint->frameWidth();
    int height = std::max(list + twipsToPx(2040), twipsToPx(4050));
    int width = std::max(f->width(), f->minimumSizeHint().width());
    if (area) {
        height = std::min(height, room.height());
        width = std::min(width, room.width());
    }
    f->resize(width, height);
    // Grown where it stands, it is moved back inside the area: its right
    // edge, "Exit" and the close box stay in reach.
    if (area)
        f->move(std::max(0, std::min(f->x(), room.width() - f->width())),
                std::max(0, std::min(f->y(), room.height() - f->height())));
}

bool frmPrintJudgingLanding::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboPrint[0] && event->type() == QEvent::Wheel)
        return true;
    if (watched != lstPrint->viewport())
        return PrintWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        QListWidgetItem* item = lstPrint->itemAt(e->position().toPoint());
        if (!item)
            return false;
        mintDragRow = lstPrint->row(item);
        mintDropRow = mintDragRow;
        mintLastY = e->position().toPoint().y();
        m_dragging = true;
        return false;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!m_dragging || e->buttons() == Qt::NoButton)
            return false;
        const int y = e->position().toPoint().y();
        const int h = rowHeight();
        if (std::abs(y - mintLastY) >= h) {
            mintLastY = y;
            const int top = lstPrint->verticalScrollBar()->value() * h;
            mintDropRow = landingDropRow(y + top, h, lstPrint->count());
            lstPrint->setCurrentRow(mintDropRow, QItemSelectionModel::ClearAndSelect);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_dragging)
            return false;
        m_dragging = false;
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint global = e->globalPosition().toPoint();
        guard(this, QStringLiteral("lstPrint_DragDrop"), [&] { dropOrRemove(global); });
        return true;
    }
    default:
        return false;
    }
}

void frmPrintJudgingLanding::dropOrRemove(const QPoint& globalPos)
{
    if (mintDragRow < 0 || mintDragRow >= lstPrint->count())
        return;
    const QPoint local = mapFromGlobal(globalPos);
    if (!rect().contains(local))
        return; // released outside the window
    QWidget* under = childAt(local);
    const bool overList = under && (under == lstPrint || lstPrint->isAncestorOf(under));
    if (overList) {
        // The row goes where the drop row points; the list is renumbered.
        QListWidgetItem* item = lstPrint->takeItem(mintDragRow);
        lstPrint->insertItem(std::clamp(mintDropRow, 0, lstPrint->count()), item);
        lstPrint->setCurrentItem(item);
        QList<int> order;
        for (int i = 0; i < lstPrint->count(); ++i)
            order << lstPrint->item(i)->data(Qt::UserRole).toInt();
        try {
            renumberLandingList(order);
        } catch (...) {
            showStoredList();
            throw;
        }
        return;
    }
    if (under && under != this)
        return; // released over another control
    QListWidgetItem* item = lstPrint->item(mintDragRow);
    // The removal is stored: the protocol, the video order and Data Entry >
    // Landings follow the list until it is built again from a test.
    if (MsgBox(QStringLiteral("Remove ") + isolated(landingItemName(item->text()))
                   + QStringLiteral(" from the landing start list? The removal is stored: the crew is left off the "
                                    "landing protocol and the video order until the list is built again from a "
                                    "test's start list (Update). A landing already entered for the crew stays."),
               vbYesNo | vbExclamation, QStringLiteral("Remove competitor"))
        != vbYes)
        return;
    try {
        removeFromLandingList(item->data(Qt::UserRole).toInt());
    } catch (...) {
        showStoredList();
        throw;
    }
    delete lstPrint->takeItem(mintDragRow);
}

namespace {

// Update's question, naming what the list shown would lose.
QString updateQuestion(const LandingListChanges& changes, const QString& firstTest)
{
    QString text = QStringLiteral("The landing start order shown is not the order of the start lists of the tests "
                                  "(%1 first, then each crew who joined a later test). Update builds it again from "
                                  "those start lists, and the order shown is lost:")
                       .arg(firstTest);
    if (changes.reordered)
        text += QStringLiteral("\n- The order was changed by drag and drop.");
    if (!changes.removed.isEmpty())
        text += QStringLiteral("\n- Removed from the landing start list, on it again after Update: ")
            + changes.removed.join(QStringLiteral(", "));
    if (!changes.gone.isEmpty())
        text += QStringLiteral("\n- On no start list of a test any more, left off after Update: ")
            + changes.gone.join(QStringLiteral(", "));
    return text + QStringLiteral("\nUpdate?");
}

} // namespace

void frmPrintJudgingLanding::cmdPrint_Click(int index)
{
    if (index == 3) { // Update: every crew on any start list, the earliest test's first
        // An order made by hand is not thrown away without asking.
        if (const LandingListChanges changes = landingListChanges(kEveryStartList);
            changes.any() && MsgBox(updateQuestion(changes, cboPrint[0]->itemText(0)),
                                    vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Landing start order"))
                                 != vbYes)
            return;
        Lst_Fill(kEveryStartList);
        // What was built is the landing order.
        cboPrint[0]->setCurrentIndex(cboPrint[0]->count() - 1);
    } else if (index == 0 || index == 2) {
        PrintWindow::cmdPrint_Click(index);
    }
}

void frmPrintJudgingLanding::Report_View()
{
    guard(this, QStringLiteral("Report_View"), [&] {
        // The group size is read once: what is numbered and stored is what was read.
        QString groupText;
        if (!cboPrint[1]->currentText().trimmed().isEmpty()) {
            const LandingGroupTyped group = readLandingGroupSize(QStringLiteral("No in groups"), cboPrint[1]->currentText());
            if (!group.refusal.isEmpty()) {
                MsgBox(group.refusal, vbExclamation | vbOKOnly, QStringLiteral("Wrong value"));
                cboPrint[1]->setFocus();
                return;
            }
            groupText = group.text;
            cboPrint[1]->setCurrentText(groupText);
        }
        const std::vector<LandingListRow> rows = readLandingListForForm();
        if (!groupText.isEmpty())
            mstrLandMode = Check_Groups(int(rows.size()), groupText);
        const std::vector<LandingLine> lines = landingProtocolLines(rows, groupText, mstrLandMode);
        storeLandingGroups(groupText, int(rows.size()), mstrLandMode);
        Report rpt = rptJudgingLanding(lines);
        setupReport(rpt);
        applyLandingProtocolLayout(rpt);
        showPrintReport(rpt, false);
    });
}

} // namespace orvane
