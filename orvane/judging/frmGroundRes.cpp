/*
 * Window in which the flight planning answers of a competitor, a heading and a time per leg, are
 * entered and shown beside the computed values, errors and penalty. A tree of tests and
 * competitors sets mintNavTestNr and mintCompNr, which the reading, saving and deleting methods
 * rely on. Choosing a competitor runs nodeClick, GetData, Fill_TextBox and Fill_Labels in turn.
 * Add or Edit unlocks the fields and locks the tree until Update or Cancel, so the pair cannot
 * change during entry. SetButtons keeps toolbar and tree in step with this state, and eventFilter
 * handles the keys of the entry boxes.
 */
#include "judging/frmGroundRes.h"
#include "common/DateText.h"

#include "common/Locale.h"
#include "common/OleDate.h"
#include "common/Settings.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Recordset.h"
#include "judging/GroundRes.h"
#include "judging/ObservationRecords.h"
#include "navigation/NavDiagnostic.h"
#include "navigation/PlanningPenalty.h"
#include "ui/TreeSelection.h"
#include "ui/WindowSlots.h"
#include "ui/ErrorGuard.h"
#include "ui/KeyToolBar.h"
#include "ui/MaskEdit.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

namespace {

constexpr int TestRole = Qt::UserRole;     // the node's navigation test
constexpr int CompRole = Qt::UserRole + 1; // the competitor; 0 for a test node
const QString kPathSeparator = QStringLiteral("   ");
const QString kNoAnswer = QStringLiteral("no answer");

// Tests are the top-level nodes and competitors their children. A null node counts as no test.
bool isTestNode(const QTreeWidgetItem* node) { return node && !node->parent(); }

// A single-precision value as text: 7 significant digits, the user's decimal sign.
QString singleText(double v)
{
    // Going through float drops digits that single precision does not hold: 123.456789 becomes
    // "123.4568", or "123,4568" with a decimal comma.
    return QString::number(double(float(v)), 'g', 7).replace(QLatin1Char('.'), decimalSeparator());
}

} // namespace

void frmGroundRes::registerPrint(PrintOpener opener)
{
    s_print = std::move(opener);
    // A window already open has its Print button disabled for want of an opener; setting its
    // present state again enables the button where that state allows it.
    if (auto* w = loaded())
        w->SetButtons(true, w->m_state);
}

frmGroundRes::frmGroundRes() : Form(QStringLiteral("frmGroundRes"), slot::frmGroundRes)
{
    setCaption(QStringLiteral("Flight Planning"));
    // resizeEvent uses lblGroundRes[0], so the controls have to exist before the window is given
    // its size.
    buildControls();
    setGeometryTwips(4300, 1000, 10200, 7515);
}

void frmGroundRes::buildControls()
{
    const TreeWindowFrame frame = buildTreeWindowFrame(
        this, QStringLiteral("tbrGroundRes"), QStringLiteral("trwGroundRes"),
        {{"Add", "Add flight planning information ..."},
         {"Edit", "Edit flight planning information ..."},
         {"Update", "Update flight planning information ..."},
         {"Cancel", "Cancel changes ..."},
         {"Delete", "Delete flight planning information ..."},
         {"Print", "Print flight planning result ..."},
         {"Close", "Exit Form ..."}},
        [this](const QString& key) { buttonClick(key); });
    tbrGroundRes = frame.bar;
    trwGroundRes = frame.tree;
    // Mouse presses arrive at the viewport and not at the tree itself. The filter notes their
    // position in m_pressAt for the click handler below.
    trwGroundRes->viewport()->installEventFilter(this);
    connect(trwGroundRes, &QTreeWidget::itemExpanded, this,
            guarded(this, QStringLiteral("trwGroundRes_Expand"), [this](QTreeWidgetItem* n) { expandSteps(n); }));
    connect(trwGroundRes, &QTreeWidget::itemCollapsed, this,
            guarded(this, QStringLiteral("trwGroundRes_Collapse"), [this](QTreeWidgetItem* n) { collapseSteps(n); }));
    connect(trwGroundRes, &QTreeWidget::itemClicked, this,
            guarded(this, QStringLiteral("trwGroundRes_NodeClick"), [this](QTreeWidgetItem* n, int) {
                // A click on the expand mark expands or collapses; that is no node click.
                const QRect r = trwGroundRes->visualItemRect(n);
                // m_pressAt and the item's rectangle are both in viewport coordinates. A press
                // left of the rectangle landed on the expand mark or the indentation.
                if (m_pressAt.x() >= r.left())
                    nodeClick(n);
            }));
    // A node reached with the arrow keys: a competitor is loaded as one
    // clicked; a test folder shows no competitor (it opens and closes with
    // the keys that open and close it).
    onKeyboardChoice(trwGroundRes, guarded(this, QStringLiteral("trwGroundRes_NodeClick"), [this](QTreeWidgetItem* n) {
                         if (isTestNode(n)) {
                             leaveCompetitor();
                             lblGroundRes[0]->setText(fullPath(n));
                             // With the competitor left, nothing remains to edit, delete or print,
                             // so Close alone stays enabled.
                             SetButtons(true, 3);
                         } else if (n->data(0, TestRole).toInt() != mintNavTestNr
                                    || n->data(0, CompRole).toInt() != mintCompNr) {
                             // Reached only when test or competitor differs from the one shown,
                             // which spares a second reading of the same answers.
                             nodeClick(n);
                         }
                     }));

    QVBoxLayout* right = frame.right;
    // The index fixes what a label shows: 0 the chosen path, 1 to 3 and 16 the captions, 4 to 13
    // the leg numbers, 17 to 56 the four computed columns of ten rows, 57 the total line.
    auto label = [this](int i, const QString& text = QString()) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("lblGroundRes%1").arg(i));
        lblGroundRes[size_t(i)] = l;
        return l;
    };
    label(0)->setStyleSheet(QStringLiteral("font-weight: bold; color: blue; background: #d4d4d4"));
    lblGroundRes[0]->setMinimumHeight(twipsToPx(285));
    lblGroundRes[0]->setWordWrap(true);
    right->addWidget(lblGroundRes[0]);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(twipsToPx(150));
    right->addLayout(grid);
    // Each group's name over its two columns, and over each column its own
    // caption, so that a heading is never typed into a time box.
    grid->addWidget(label(1, QStringLiteral("Leg No")), 1, 0);
    const int groups[3] = {2, 3, 16};
    const char* names[3] = {"Competitors", "Computer calculated", "Error"};
    for (int g = 0; g < 3; ++g) {
        QLabel* name = label(groups[g], QString::fromLatin1(names[g]));
        name->setAlignment(Qt::AlignCenter);
        // Group g spans grid columns 1 + 2g and the next one: the answers stand in 1 and 2, the
        // computed values in 3 and 4, the errors in 5 and 6.
        grid->addWidget(name, 0, 1 + 2 * g, 1, 2);
        const char* captions[2] = {"Heading", "Time"};
        for (int c = 0; c < 2; ++c) {
            auto* caption = new QLabel(QString::fromLatin1(captions[c]), this);
            caption->setObjectName(QStringLiteral("lblGroundRes%1_%2").arg(groups[g]).arg(c));
            caption->setAlignment(g == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(caption, 1, 1 + 2 * g + c);
        }
    }
    for (int r = 0; r < 10; ++r) {
        QLabel* leg = label(4 + r, QString::number(r + 1));
        leg->setAlignment(Qt::AlignCenter);
        grid->addWidget(leg, r + 2, 0);
        auto* th = new QLineEdit(this);
        th->setObjectName(QStringLiteral("txtGroundTH%1").arg(r));
        th->setAlignment(Qt::AlignRight);
        th->setFixedWidth(twipsToPx(600));
        txtGroundTH[size_t(r)] = th;
        grid->addWidget(th, r + 2, 1);
        // The hours are fixed characters of the mask, so the user fills in four digits, minutes
        // and seconds.
        auto* time = new MaskEdit(QStringLiteral("\\0\\0:##:##"), this);
        time->setObjectName(QStringLiteral("mskGroundRes%1").arg(r));
        time->setFixedWidth(std::max(twipsToPx(850), time->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 14));
        mskGroundRes[size_t(r)] = time;
        grid->addWidget(time, r + 2, 2);
        for (int c = 0; c < 4; ++c) {
            // Column c, row r has index 17 + 10c + r: the time error (c = 3) of leg 3 (r = 2) is
            // label 49. Fill_Labels addresses the same labels by leg number, as 16, 26, 36 and 46
            // plus the leg.
            QLabel* l = label(17 + 10 * c + r);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The heading error's column says "no answer" for a leg without one.
            l->setMinimumWidth(c == 2 ? std::max(twipsToPx(700), l->fontMetrics().horizontalAdvance(kNoAnswer) + 4)
                                      : twipsToPx(700));
            grid->addWidget(l, r + 2, 3 + c);
        }
        // The signal also comes when a locked box loses the focus, hence the test for a running
        // entry. DecimalSign then goes through the ten heading boxes, not just this one.
        connect(th, &QLineEdit::editingFinished, this, [this] {
            // The heading box lost the focus (or Enter): the decimal sign.
            if (mbolAddNew || mbolEdit)
                DecimalSign();
        });
    }
    // The empty column after the last takes up the spare width, so the boxes and labels stay
    // together at the left.
    grid->setColumnStretch(7, 1);

    // Each pair of buttons has its own group box as parent. Qt makes radio buttons exclusive
    // within one parent, so an answer to one question leaves the other alone. Button 0 is Yes and
    // is the preset.
    auto question = [this, right](int frame, const QString& text, std::array<QRadioButton*, 2>& opts,
                                  const QString& name) {
        auto* box = new QGroupBox(frame == 1 ? QStringLiteral("Other") : QString(), this);
        box->setObjectName(QStringLiteral("fraGroundRes%1").arg(frame));
        fraGroundRes[size_t(frame)] = box;
        auto* row = new QHBoxLayout(box);
        row->addWidget(new QLabel(text, box), 1);
        for (int i = 0; i < 2; ++i) {
            opts[size_t(i)] = new QRadioButton(i == 0 ? QStringLiteral("Yes") : QStringLiteral("No"), box);
            opts[size_t(i)]->setObjectName(QStringLiteral("%1%2").arg(name).arg(i));
            row->addWidget(opts[size_t(i)]);
        }
        opts[0]->setChecked(true);
        right->addWidget(box);
    };
    question(1, QStringLiteral("Was flight plan delivered on time?"), optFlightPlan, QStringLiteral("optFlightPlan"));
    question(0, QStringLiteral("Did competitor leave planning room on time?"), optLeaveRoom,
             QStringLiteral("optLeaveRoom"));
    label(57)->setStyleSheet(QStringLiteral("font-weight: bold; color: red"));
    lblGroundRes[57]->setMinimumHeight(twipsToPx(300));
    right->addWidget(lblGroundRes[57]);
    right->addStretch(1);

    tmrTreeViewe = new QTimer(this);
    tmrTreeViewe->setObjectName(QStringLiteral("tmrTreeViewe"));
    // The ticks need a count from the database for each competitor. The short single-shot delay
    // lets Form_Load finish first, and SetTreeChBox runs from the event loop afterwards.
    tmrTreeViewe->setInterval(10);
    tmrTreeViewe->setSingleShot(true);
    connect(tmrTreeViewe, &QTimer::timeout, this,
            guarded(this, QStringLiteral("tmrTreeViewe_Timer"), [this] { SetTreeChBox(); }));
    showRows(0);
    clearTextBoxes();
    // The window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void frmGroundRes::Form_Load()
{
    guard(this, QStringLiteral("Form_Load"), [&] {
        SetButtons(true, 3);
        SetFields(false);
        const std::vector<PlanningTest> tests = readPlanningTests(gcnnDatabase);
        // Without tests the tree stays empty, the timer is not started and Close remains the one
        // button enabled.
        if (tests.empty())
            return;
        const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
        const QIcon person = style()->standardIcon(QStyle::SP_FileIcon);
        for (const PlanningTest& t : tests) {
            auto* node = new QTreeWidgetItem(trwGroundRes);
            node->setText(0, routeDateCaption(t.routeName, oleToDate(t.date), true, t.navTestNr));
            node->setData(0, TestRole, int(t.navTestNr));
            node->setData(0, CompRole, 0);
            node->setIcon(0, closed);
            node->setCheckState(0, Qt::Unchecked);
            // The check mark is a display of completeness set by SetTreeChBox, so the user must
            // not be able to toggle it.
            node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);
            for (const PlanningCompetitor& c : readPlanningCompetitors(gcnnDatabase, t.navTestNr)) {
                auto* child = new QTreeWidgetItem(node);
                child->setText(0, c.surname + QStringLiteral(" ") + c.firstName);
                child->setData(0, TestRole, int(t.navTestNr));
                child->setData(0, CompRole, int(c.compNr));
                child->setIcon(0, person);
                child->setCheckState(0, Qt::Unchecked);
                child->setFlags(child->flags() & ~Qt::ItemIsUserCheckable);
            }
        }
        // The day's tests open.
        const QString today = shownDate(QDate::currentDate());
        for (int i = 0; i < trwGroundRes->topLevelItemCount(); ++i) {
            QTreeWidgetItem* node = trwGroundRes->topLevelItem(i);
            if (node->text(0).contains(today))
                node->setExpanded(true);
        }
        SetButtons(true, 3);
        tmrTreeViewe->start();
    });
}

void frmGroundRes::Form_Unload()
{
    // A pending tick run must not reach the tree once the window is being unloaded.
    tmrTreeViewe->stop();
}

QString frmGroundRes::fullPath(QTreeWidgetItem* node) const
{
    if (!node)
        return QString();
    return node->parent() ? node->parent()->text(0) + kPathSeparator + node->text(0) : node->text(0);
}

void frmGroundRes::showRows(int wpCount)
{
    for (int r = 0; r < 10; ++r) {
        // A route of n points has n - 1 legs: 5 points show rows 0 to 3. Zero hides the whole
        // table, and a route with more legs than ten still shows ten rows.
        const bool shown = r < wpCount - 1;
        lblGroundRes[size_t(4 + r)]->setVisible(shown);
        txtGroundTH[size_t(r)]->setVisible(shown);
        mskGroundRes[size_t(r)]->setVisible(shown);
        for (int c = 0; c < 4; ++c)
            lblGroundRes[size_t(17 + 10 * c + r)]->setVisible(shown);
    }
}

void frmGroundRes::expandSteps(QTreeWidgetItem* node)
{
    if (!isTestNode(node))
        return;
    mintNavTestNr = node->data(0, TestRole).toInt();
    // Competitors are sorted by name unless the setting turns it off; otherwise they keep the
    // order in which they were read.
    if (boolSettingValue(QSettings().value(QStringLiteral("Properties/SortPlan"), QStringLiteral("True")), true))
        node->sortChildren(0, Qt::AscendingOrder);
    mintWpCount = routePointCount(gcnnDatabase, mintNavTestNr);
    node->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
    // Clears the previous competitor before the rows of this test appear, so his figures never
    // stand under another test's heading.
    leaveCompetitor();
    showRows(mintWpCount);
    lblGroundRes[0]->setText(fullPath(node));
    SetButtons(true, 3);
}

void frmGroundRes::collapseSteps(QTreeWidgetItem* node)
{
    if (isTestNode(node)) {
        node->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
        lblGroundRes[0]->clear();
    }
    showRows(0);
    // mintNavTestNr keeps the collapsed test, but without a competitor there is no answer to act
    // on.
    leaveCompetitor();
    SetButtons(true, 3);
}

void frmGroundRes::clearTextBoxes()
{
    for (int r = 0; r < 10; ++r) {
        txtGroundTH[size_t(r)]->clear();
        // The four digits are minutes and seconds, so an emptied box shows 00:00:00.
        mskGroundRes[size_t(r)]->setMaskedText(QStringLiteral("0000"));
    }
}

void frmGroundRes::nodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    if (isTestNode(node)) {
        if (node->isExpanded())
            collapseSteps(node);
        else
            expandSteps(node);
    } else {
        mintNavTestNr = node->data(0, TestRole).toInt();
        mintCompNr = node->data(0, CompRole).toInt();
        // The competitor's own test gives the leg count he is shown, saved
        // and ticked by.
        mintWpCount = routePointCount(gcnnDatabase, mintNavTestNr);
        showRows(mintWpCount);
        GetData();
    }
    // Set last, because collapseSteps clears this label.
    lblGroundRes[0]->setText(fullPath(node));
}

void frmGroundRes::GetData()
{
    guard(this, QStringLiteral("GetData"), [&] {
        m_storedRows = groundResCount(gcnnDatabase, mintNavTestNr, mintCompNr);
        // State 1 offers Edit, Delete and Print for stored answers, state 0 offers Add. The
        // buttons are set before the boxes are filled, so an error while filling does not leave
        // those of the previous competitor.
        SetButtons(true, m_storedRows > 0 ? 1 : 0);
        guard(this, QStringLiteral("Fill_TextBox"), [&] { Fill_TextBox(); });
    });
}

void frmGroundRes::clearValues()
{
    clearTextBoxes();
    // From 17 on come the computed values and the total; the captions and leg numbers below that
    // stay.
    for (int i = 17; i <= 57; ++i)
        lblGroundRes[size_t(i)]->clear();
    optLeaveRoom[0]->setChecked(true);
    optFlightPlan[0]->setChecked(true);
}

void frmGroundRes::leaveCompetitor()
{
    // A test folder chosen: no competitor's answers, computed values or
    // penalty stay beside it, and no key acts on him.
    mintCompNr = 0;
    // With zero stored rows GroundResDelete would leave the database alone.
    m_storedRows = 0;
    clearValues();
}

void frmGroundRes::Fill_TextBox()
{
    // Comes before the test for rows, so a competitor without answers shows empty boxes and not
    // those of the one before.
    clearValues();
    const std::vector<GroundResRow> rows = readGroundRes(gcnnDatabase, mintNavTestNr, mintCompNr);
    if (rows.empty())
        return;
    // Each answer in the boxes of its own leg; a leg without one stays empty.
    for (const GroundResRow& row : rows) {
        // The table has ten rows; a leg number outside 1 to 10 would index past the box arrays.
        if (row.legNr < 1 || row.legNr > 10)
            continue;
        // A stored row without heading or time raises an error here and does not show as a zero
        // answer.
        if (IsNull(row.heading) || IsNull(row.time))
            throw Error(err::InvalidUseOfNull);
        const size_t box = size_t(row.legNr - 1);
        txtGroundTH[box]->setText(singleText(row.heading.toDouble()));
        // The box's hours are fixed at "00": minutes and seconds are filled in.
        mskGroundRes[box]->setMaskedText(vbFormatOleDate(row.time.toDouble(), QStringLiteral("nnss")));
    }
    (rows[0].optLeaveRoom == 0 ? optLeaveRoom[0] : optLeaveRoom[1])->setChecked(true);
    (rows[0].optFlightPlan == 0 ? optFlightPlan[0] : optFlightPlan[1])->setChecked(true);
    // The class has to be known before the penalties are looked up by it and before Fill_Labels
    // passes it on. The two answers are 0 for Yes, which makes the products 0.
    gintHandiClass = HandicapClassOf(mintCompNr);
    mdblPenLeaveRoom = double(gintPenalty.at(7, gintHandiClass)) * rows[0].optLeaveRoom;
    mintPenFlightPlan = CInt(double(gintPenalty.at(5, gintHandiClass)) * rows[0].optFlightPlan);
    Fill_Labels();
}

void frmGroundRes::Fill_Labels()
{
    Diagnostics diag;
    const auto planning = PlanningPenaltyOf(int16_t(mintNavTestNr), int16_t(mintCompNr), gintHandiClass, {}, &diag);
    // Shown before the early return, so the user also gets the messages when no result follows.
    showDiagnostics(diag);
    // Without a result, without answers or off the start list the computed columns stay blank, as
    // clearValues left them.
    if (!planning || planning->noAnswers || planning->notOnStartList)
        return;
    for (size_t i = 0; i < planning->legs.size() && i < 10; ++i) {
        const auto& leg = planning->legs[i];
        const size_t k = i + 1;
        // legsWithoutAnswer holds leg numbers counted from 1, hence k and not i. Such a leg gets
        // "no answer" in the heading error column and nothing in the others.
        if (planning->legsWithoutAnswer.contains(int(k))) {
            lblGroundRes[36 + k]->setText(kNoAnswer);
            continue;
        }
        // A leg that has an answer but no result stays blank.
        if (!leg)
            continue;
        lblGroundRes[16 + k]->setText(vbFormat(roundHalfEven(leg->OfficialHeading, 1), QString()));
        // The seconds are counted from midnight to get a clock text: 257 becomes 00:04:17.
        lblGroundRes[26 + k]->setText(QTime(0, 0).addSecs(leg->OfficialSeconds).toString(QStringLiteral("hh:mm:ss")));
        lblGroundRes[36 + k]->setText(QString::number(leg->ErrLegTH));
        lblGroundRes[46 + k]->setText(QString::number(leg->ErrLegTime));
    }
    // No total while a leg lacks its answer or has no result.
    if (!planning->legsWithoutAnswer.isEmpty()) {
        lblGroundRes[57]->setText(QStringLiteral("No total: no answer to ") + legNumbersText(planning->legsWithoutAnswer)
                                  + QLatin1Char('.'));
        return;
    }
    if (!planning->pen)
        return;
    QString total = QStringLiteral("Total penalty flight planning = ") + QString::number(planning->pen->PenTot);
    if (gbolHandicap)
        total += gintHandiClass != 0 ? QStringLiteral("         Handicap class ") + QString::number(gintHandiClass)
                                     : QStringLiteral("         No handicap");
    lblGroundRes[57]->setText(total);
}

void frmGroundRes::SetButtons(bool enabled, int state)
{
    // The index is the state: 0 a competitor without answers, 1 one with answers, 2 entry in
    // progress, 3 no competitor chosen.
    static const QStringList states[] = {{QStringLiteral("Add"), QStringLiteral("Close")},
                                         {QStringLiteral("Edit"), QStringLiteral("Delete"), QStringLiteral("Print"),
                                          QStringLiteral("Close")},
                                         {QStringLiteral("Update"), QStringLiteral("Cancel")},
                                         {QStringLiteral("Close")}};
    if (state < 0 || state > 3)
        return;
    m_state = state;
    tbrGroundRes->enableOnly(states[state], enabled);
    // Has to follow enableOnly, which would enable Print again in state 1.
    if (!s_print)
        tbrGroundRes->key(QStringLiteral("Print"))->setEnabled(false);
    // During entry the tree is disabled, so that Update saves to the competitor for whom the entry
    // was begun.
    trwGroundRes->setEnabled(state == 2 ? !enabled : enabled);
}

void frmGroundRes::SetFields(bool enabled)
{
    for (int r = 0; r < 10; ++r) {
        // Boxes become read-only and stay focusable, while the radio buttons have no read-only
        // mode and are disabled.
        txtGroundTH[size_t(r)]->setReadOnly(!enabled);
        mskGroundRes[size_t(r)]->setReadOnly(!enabled);
    }
    for (QRadioButton* o : {optFlightPlan[0], optFlightPlan[1], optLeaveRoom[0], optLeaveRoom[1]})
        o->setEnabled(enabled);
}

void frmGroundRes::DecimalSign()
{
    // A text of two readings stays as typed, for Update to refuse naming both.
    for (QLineEdit* box : txtGroundTH)
        box->setText(eitherMarkText(box->text()));
}

void frmGroundRes::SetTreeChBox()
{
    guard(this, QStringLiteral("SetTreeChBox"), [&] {
        for (int i = 0; i < trwGroundRes->topLevelItemCount(); ++i) {
            QTreeWidgetItem* test = trwGroundRes->topLevelItem(i);
            const int navTestNr = test->data(0, TestRole).toInt();
            const int legs = plannedLegs(gcnnDatabase, navTestNr);
            bool complete = true;
            for (int c = 0; c < test->childCount(); ++c) {
                QTreeWidgetItem* comp = test->child(c);
                // A competitor is done when he has as many stored rows as the test has planned
                // legs: 3 rows for 4 legs leave him unticked, and his test with him.
                const bool done = groundResCount(gcnnDatabase, navTestNr, comp->data(0, CompRole).toInt()) == legs;
                comp->setCheckState(0, done ? Qt::Checked : Qt::Unchecked);
                complete = complete && done;
            }
            test->setCheckState(0, complete ? Qt::Checked : Qt::Unchecked);
        }
    });
}

void frmGroundRes::buttonClick(const QString& key)
{
    guard(this, QStringLiteral("tbrGroundRes_ButtonClick"), ErrorStyle::standard().withExtra(key), [&] {
        if (key == QLatin1String("Add") || key == QLatin1String("Edit")) {
            SetFields(true);
            // The fields are unlocked and the state changed first; then the focus goes to leg 1,
            // whose FocusIn sets mintActiveBox to 0.
            SetButtons(true, 2);
            txtGroundTH[0]->setFocus();
            if (key == QLatin1String("Add"))
                GroundResAdd();
            else
                GroundResEdit();
        } else if (key == QLatin1String("Update")) {
            GroundResUpdate();
        } else if (key == QLatin1String("Cancel")) {
            GroundResCancel();
        } else if (key == QLatin1String("Delete")) {
            GroundResDelete();
            SetButtons(true, 0);
        } else if (key == QLatin1String("Print")) {
            if (s_print)
                s_print(mintNavTestNr, mintCompNr);
        } else if (key == QLatin1String("Close")) {
            unloadForm();
        }
    });
}

void frmGroundRes::GroundResAdd() { mbolAddNew = true; }

void frmGroundRes::GroundResEdit()
{
    SetFields(true);
    mbolEdit = true;
}

void frmGroundRes::GroundResCancel()
{
    guard(this, QStringLiteral("GroundResCancel"), [&] {
        // Reading the stored answers again discards what was typed. For a new entry there are
        // none, and the boxes are emptied.
        guard(this, QStringLiteral("Fill_TextBox"), [&] { Fill_TextBox(); });
        mbolAddNew = false;
        mbolEdit = false;
        SetFields(false);
        SetButtons(true, m_storedRows > 0 ? 1 : 0);
        // The tree cannot take the focus until SetButtons has enabled it again.
        trwGroundRes->setFocus();
    });
}

bool frmGroundRes::GroundResUpdate()
{
    return guard(this, QStringLiteral("GroundResUpdate"), [&] {
        DecimalSign();
        std::vector<GroundResAnswer> answers;
        // The shown legs are checked in order and gathered first. A refusal returns before
        // anything is stored, with the entry still open and the focus on the box at fault.
        for (int r = 0; r < mintWpCount - 1 && r < 10; ++r) {
            QLineEdit* th = txtGroundTH[size_t(r)];
            const QString text = th->text().trimmed();
            // "200.000" is 200 to some and 200000 to others: no heading.
            if (const EitherMarkNumber reading = eitherMarkNumber(text); reading.twoReadings()) {
                MsgBox(twoReadingsRefusal(QStringLiteral("Heading on leg %1").arg(r + 1), text, reading), vbExclamation);
                th->setFocus();
                th->selectAll();
                return;
            }
            bool ok = false;
            const double heading = localeNumber(text, &ok);
            // Text that is no number is passed on as -1.0, so plannedHeadingRefusal decides about
            // it as it does about a number out of range.
            if (const auto refused = plannedHeadingRefusal(r + 1, ok ? heading : -1.0)) {
                MsgBox(*refused, vbExclamation);
                th->setFocus();
                th->selectAll();
                return;
            }
            const QString shown = mskGroundRes[size_t(r)]->Text();
            const QTime time = QTime::fromString(shown, QStringLiteral("hh:mm:ss"));
            // A box with missing digits or with minutes or seconds above 59, such as 00:75:00,
            // gives no valid time.
            if (!time.isValid()) {
                const QString fault = planningTimeFault(shown);
                MsgBox(QStringLiteral("Enter time on leg ") + QString::number(r + 1) + QStringLiteral(", 'tt:mm:ss' !")
                           + (fault.isEmpty() ? QString() : QStringLiteral("\n") + fault),
                       vbExclamation);
                mskGroundRes[size_t(r)]->setFocus();
                return;
            }
            // The position in the list stands for the leg: element 0 is leg 1. There are no gaps,
            // since a leg that fails ends the method.
            answers.push_back({heading, timeToOle(time)});
        }
        // The qualifier is needed because the member function of the same name hides the free one.
        // Yes is stored as 0 and No as 1, as Fill_TextBox reads them.
        orvane::GroundResUpdate(gcnnDatabase, mintNavTestNr, mintCompNr, answers, optLeaveRoom[0]->isChecked() ? 0 : 1,
                                optFlightPlan[0]->isChecked() ? 0 : 1);
        SetFields(false);
        SetButtons(true, 1);
        mbolAddNew = false;
        mbolEdit = false;
        trwGroundRes->setFocus();
        // Reads back what was stored and computes the errors and the total from it; the ticks in
        // the tree follow.
        GetData();
        SetTreeChBox();
    });
}

void frmGroundRes::GroundResDelete()
{
    guard(this, QStringLiteral("GroundResDelete"), [&] {
        if (m_storedRows > 0)
            orvane::GroundResDelete(gcnnDatabase, mintNavTestNr, mintCompNr);
        // Counts and reads again, which empties the boxes and sets the stored row count to what
        // the database now holds.
        GetData();
        SetTreeChBox();
    });
}

bool frmGroundRes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == trwGroundRes->viewport() && event->type() == QEvent::MouseButtonPress)
        m_pressAt = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool entering = mbolAddNew || mbolEdit;
        // Escape closes the window only outside an entry, so typed answers are not lost by it. The
        // key is consumed, as the window is being unloaded.
        if (key == Qt::Key_Escape && !entering) {
            guard(this, QStringLiteral("Form_KeyDown"), [&] { unloadForm(); });
            return true;
        }
        // Digits for a time box are taken before the box sees them. A key that typeTimeDigit does
        // not take goes on to the box.
        if (entering)
            for (int r = 0; r < 10; ++r)
                if (watched == mskGroundRes[size_t(r)] && typeTimeDigit(r, *static_cast<QKeyEvent*>(event)))
                    return true;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && entering) {
            // Enter walks heading, time, next heading; from the last leg's
            // time back to leg 1.
            if (mintActiveBox < 10) {
                mskGroundRes[size_t(mintActiveBox)]->setFocus();
            } else {
                // Time boxes count from 10: in 12, the time of leg 3, next is 3, the heading of
                // leg 4. A hidden row, or 10 after the last one, leads back to row 0; the bound is
                // tested before the array is indexed.
                const int next = mintActiveBox - 10 + 1;
                txtGroundTH[size_t(next < 10 && !txtGroundTH[size_t(next)]->isHidden() ? next : 0)]->setFocus();
            }
        }
    }
    // A click into a time box, or its focus, starts a new time there.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)
        for (int r = 0; r < 10; ++r)
            if (watched == mskGroundRes[size_t(r)])
                m_timeRow = -1;
    if (event->type() == QEvent::FocusIn) {
        for (int r = 0; r < 10; ++r) {
            if (watched == txtGroundTH[size_t(r)]) {
                mintActiveBox = r;
                // Delayed until the event loop runs again, because the box still handles this
                // focus event after the filter and may set its own caret or selection.
                QTimer::singleShot(0, txtGroundTH[size_t(r)], &QLineEdit::selectAll);
            } else if (watched == mskGroundRes[size_t(r)]) {
                mintActiveBox = r + 10;
                MaskEdit* box = mskGroundRes[size_t(r)];
                // Selects from position 3, behind the fixed "00:", to the end. With the box as
                // context the call is dropped if the box is destroyed first.
                QTimer::singleShot(0, box, [box] { box->setSelection(3, int(box->text().size()) - 3); });
            }
        }
    }
    return MdiForm::eventFilter(watched, event);
}

// A digit typed into a time box. The digits typed one after the other are
// the time, wherever the caret stands and however the box was entered (Tab,
// Enter, a click, Home, Ctrl+A, Ctrl+A Delete): up to four fill the minutes
// and seconds, and a user who types the whole time types over the fixed
// hours ("000417" shows 00:04:17). A digit of the locale's own script counts
// as its Latin digit. A digit without a place is refused with a beep, the
// box as it was. Any other key, a click or the focus starts the next time.
bool frmGroundRes::typeTimeDigit(int row, const QKeyEvent& key)
{
    MaskEdit* box = mskGroundRes[size_t(row)];
    const QString text = latinDigits(key.text());
    // Ctrl, Alt and Meta combinations are commands and not digits; digits from the keypad or typed
    // with Shift count.
    const bool digit = text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')
        && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!digit || box->isReadOnly()) {
        m_timeRow = -1;
        return false;
    }
    // The digits go on from the last ones if they were typed in this same row; otherwise a new
    // time begins with this digit.
    const QString digits = (m_timeRow == row ? m_timeDigits : QString()) + text;
    const std::optional<QString> places = planningTimePlaces(digits);
    if (!places) {
        // The key counts as handled, so the box does not insert it, and the digits gathered so far
        // are kept.
        QApplication::beep();
        return true;
    }
    box->setMaskedText(*places);
    const int filled = int(places->size());
    // The caret goes behind the last filled digit. Minutes stand at 3 and 4, a colon at 5, seconds
    // at 6 and 7: one digit gives 4, two give 6 past the colon, four give 8, the end.
    box->setCursorPosition(filled < 2 ? 3 + filled : 4 + filled);
    m_timeRow = row;
    m_timeDigits = digits;
    return true;
}

void frmGroundRes::resizeEvent(QResizeEvent* event)
{
    MdiForm::resizeEvent(event);
    QFont f = lblGroundRes[0]->font();
    // A narrow label gets the smaller font, so that a long route and competitor name still fit.
    f.setPointSize(pxToTwips(lblGroundRes[0]->width()) < 6500 ? 8 : 10);
    lblGroundRes[0]->setFont(f);
}

} // namespace orvane
