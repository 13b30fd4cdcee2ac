/*
 * Moves competitors between the registered ones and the start list of the current navigation test.
 * Each key reads competitor numbers from the list items, has the start list changed in the
 * database, and then reloads both lists from there instead of moving items by hand. The test is
 * the one in gintNavTestNr, which the navigation test window must set before it calls in. That
 * window's link is kept in s_link so that its grid is refilled after a change, and it is dropped
 * when the window unloads.
 */
#include "competitors/frmCompAdd.h"

#include "competitors/StartListSelection.h"
#include "database/Globals.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvane {

frmCompAdd::frmCompAdd() : Form(QStringLiteral("frmCompAdd"), 4)
{
    setCaption(QStringLiteral("Select Competitors"));
    QToolBar* toolbar = closingToolBar(this, QStringLiteral("tbrSelComp"), true, QStringLiteral("Close Form..."),
                                       [this] { unloadForm(); });

    const char* captions[] = {"Registered Competitors", "Selected Competitors"};
    // Index 0 is the left list of registered competitors and 1 the right list of selected ones;
    // lstCompLoad and cmdComp_Click rely on this.
    for (int i = 0; i < 2; ++i) {
        lblCompAdd[std::size_t(i)] = new QLabel(QLatin1String(captions[i]), this);
        lblCompAdd[std::size_t(i)]->setObjectName(QStringLiteral("lblCompAdd%1").arg(i));
        lstComp[std::size_t(i)] = new QListWidget(this);
        lstComp[std::size_t(i)]->setObjectName(QStringLiteral("lstComp%1").arg(i));
        showLabelsWhole(lstComp[std::size_t(i)]);
    }
    // The position in this table is the index cmdComp_Click switches on, so a key moved here must
    // be moved there too.
    const std::pair<const char*, const char*> keys[] = {
        {">>", "Add all registered competitors to this navigation test."},
        {">", "Add selected competitor to this navigation test."},
        {"<", "Remove selected competitor from this navigation test."},
        {"<<", "Remove all competitors from this navigation test."}};
    auto* buttons = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QLatin1String(keys[i].first), this);
        b->setObjectName(QStringLiteral("cmdComp%1").arg(i));
        b->setToolTip(QLatin1String(keys[i].second));
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setFixedWidth(twipsToPx(375) + 8);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdComp_Click(i); });
        cmdComp[std::size_t(i)] = b;
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto* grid = new QGridLayout;
    grid->addWidget(lblCompAdd[0], 0, 0);
    grid->addWidget(lblCompAdd[1], 0, 2);
    grid->addWidget(lstComp[0], 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(lstComp[1], 1, 2);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(toolbar);
    box->addLayout(grid, 1);
    setFixedSizeTwips(8205, 4875);
    moveTwips(3000, 1500);
}

frmCompAdd* frmCompAdd::showFor(NavTestLink* link)
{
    // The link is replaced even when the window is already open, so refresh reports to the latest
    // caller.
    s_link = link;
    if (frmCompAdd* w = loaded()) {
        // Brought forward through the area: raising it directly would put it
        // above the windows it stays on top of anyway.
        if (QMdiSubWindow* sub = w->subWindow(); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        else
            w->showForm();
        return w;
    }
    return open();
}

void frmCompAdd::navTestMoved()
{
    if (frmCompAdd* w = loaded())
        w->lstCompLoad();
}

void frmCompAdd::navTestUnloaded()
{
    // The window is closed while the link and the test number still stand; only then are both
    // reset.
    if (frmCompAdd* w = loaded())
        w->unloadForm();
    s_link = nullptr;
    gintNavTestNr = 0;
}

void frmCompAdd::Form_Load()
{
    guard(this, QStringLiteral("Form_Load"), [&] {
        // Inside the window area the flag belongs on the surrounding sub-window, which is what
        // gets stacked there; without one the form itself carries it.
        if (QMdiSubWindow* sub = subWindow())
            sub->setWindowFlags(sub->windowFlags() | Qt::WindowStaysOnTopHint);
        else
            setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
        lstCompLoad();
    });
}

void frmCompAdd::lstCompLoad()
{
    guard(this, QStringLiteral("lstCompLoad"), [&] {
        // Emptied before the read, so that a failing load leaves empty lists and not those of the
        // test shown before.
        for (QListWidget* list : lstComp)
            list->clear();
        const CompAddLists lists = loadCompAddLists(gcnnDatabase, gintNavTestNr, gbolHandicap);
        // Kept for removeCompetitors, which needs the count both for the question and for the
        // removal.
        mintNavTestCount = lists.navTestCount;
        for (int side = 0; side < 2; ++side)
            for (const CompAddRow& row : side == 0 ? lists.left : lists.right) {
                auto* item = new QListWidgetItem(row.text, lstComp[std::size_t(side)]);
                // The number travels with the item, so the keys never have to read it back out of
                // the row text.
                item->setData(Qt::UserRole, row.compNr);
            }
        lblCompAdd[1]->setText(QStringLiteral("Selected Competitors NavTest ") + QString::number(gintNavTestNr));
    });
}

void frmCompAdd::refresh()
{
    lstCompLoad();
    if (s_link)
        s_link->Fill_FlxGrid();
}

void frmCompAdd::cmdComp_Click(int index)
{
    guard(this, QStringLiteral("cmdComp_Click"), ErrorStyle::standard().withExtra(QString::number(index)), [&] {
        QListWidget* left = lstComp[0];
        QListWidget* right = lstComp[1];
        switch (index) {
        case 0: {
            if (left->count() == 0)
                return;
            QList<int> all;
            for (int i = 0; i < left->count(); ++i)
                all << left->item(i)->data(Qt::UserRole).toInt();
            // The length of the right list is the last start number in use, as removals renumber
            // to 1..n. With 4 rows there, two added competitors get 5 and 6.
            addToStartList(gcnnDatabase, gintNavTestNr, all, right->count());
            refresh();
            break;
        }
        case 1: {
            const int k = left->currentRow();
            // A list can have a current row that is not selected, so both are checked before the
            // key acts.
            if (left->count() == 0 || k < 0 || !left->item(k)->isSelected())
                return;
            addToStartList(gcnnDatabase, gintNavTestNr, {left->item(k)->data(Qt::UserRole).toInt()}, right->count());
            refresh();
            // The reloaded list is one row shorter, and the same index now holds the next
            // competitor. Of four rows, taking row 1 selects row 1 again, while taking row 3
            // leaves rows 0 to 2 and selects row 2. After row 0 nothing is selected.
            if (k == 0)
                left->setCurrentRow(-1);
            else
                left->setCurrentRow(k <= left->count() - 1 ? k : k - 1);
            break;
        }
        case 2: {
            const int k = right->currentRow();
            if (right->count() == 0 || k < 0 || !right->item(k)->isSelected())
                return;
            removeCompetitors(right->item(k)->data(Qt::UserRole).toInt());
            break;
        }
        case 3:
            removeCompetitors(std::nullopt);
            break;
        default:
            break;
        }
    });
}

void frmCompAdd::removeCompetitors(std::optional<int> compNr)
{
    CompetitorRemoval related;
    // A failing check ends the removal before anything is deleted.
    if (!guard(this, QStringLiteral("Related_Records"),
               [&] { related = relatedRecords(gcnnDatabase, gintNavTestNr, compNr, mintNavTestCount); }))
        return;
    // Without related records nothing is asked and the removal goes ahead. With them, No is the
    // default button and sets keepRows, so neither the related records nor the start-list rows are
    // deleted.
    bool deleteRelated = true;
    if (!related.items.isEmpty())
        deleteRelated = MsgBox(relatedQuestion(related.items), vbYesNo | vbExclamation | vbDefaultButton2,
                               QStringLiteral("Delete"))
                        == vbYes;
    const bool keepRows = !deleteRelated;
    // "<<" on a test with no start-list rows and no related records has nothing to do and does not
    // touch the database.
    if (!compNr && !keepRows && related.orderRows == 0 && related.items.isEmpty())
        return;
    bool removed = false;
    {
        WaitCursor wait;
        removed = guard(this, QStringLiteral("RecDelete"), [&] {
            removeFromStartList(gcnnDatabase, gintNavTestNr, compNr, deleteRelated, keepRows, mintNavTestCount);
        });
    }
    // "<<" on a test without start-list rows keeps the lists as they stand.
    if (removed && (compNr || keepRows || related.orderRows > 0))
        refresh();
}

} // namespace orvane
