/*
 * Shows, takes in and stores the landings of one competitor at a time: a box on a drawn strip with
 * its distance, ticked faults, or Did Not Start. Choosing a tree node or a landing type leads to
 * GetData, which puts the stored row into m_shown, after which Fill_tabLanding fills the controls
 * and CalcPenalty works out the penalties. Add and Edit set a mode flag and unlock the controls;
 * the entry is stored only by LandingUpdate. SetLandingControls does the locking, the toolbar
 * states and the strip drawing, and its calls depend on their order. ImportLandings stores the
 * rows of a text file instead.
 */
#include "judging/frmLandingsNew.h"

#include "common/ImportFile.h"
#include "common/Settings.h"
#include "common/VbNumber.h"
#include "common/TextDirection.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "judging/LandingEntry.h"
#include "judging/LandingFile.h"
#include "results/frmPrintResLanding.h"
#include "ui/CommonWidgets.h"
#include "ui/WindowSlots.h"
#include "ui/ErrorGuard.h"
#include "ui/KeyToolBar.h"
#include "ui/MainWindow.h"
#include "ui/Prompts.h"
#include "ui/TreeSelection.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace orvane {

namespace {

constexpr int CompRole = Qt::UserRole;     // the competitor number of a node
constexpr int TagRole = Qt::UserRole + 1;  // his aircraft registration

// The green marks whatever is chosen: the landing type, the strip box, the unit beside the
// distance and the direction bar. Grey and white are the unmarked strip boxes, white for the zero
// line alone.
const QString kChosen = QStringLiteral("rgb(90, 255, 90)");
const QString kStripGrey = QStringLiteral("rgb(220, 220, 220)");
const QString kWhite = QStringLiteral("rgb(255, 255, 255)");

// Strip layouts: left edges of boxes A, B, 0, C, D to H (twips), by direction.
constexpr int kStripLeft[2][9] = {{120, 830, 3630, 3830, 6630, 7340, 8040, 8750, 9450},
                                  {9450, 6640, 6450, 3650, 2940, 2230, 1530, 830, 120}};
// Widths go by box, not by place, so one row serves both directions. In direction 0 box B starts
// at 830 and ends at 830 + 2800 = 3630, where the zero line begins; in direction 1 it starts at
// 6640 and ends at 9440, just before A at 9450.
constexpr int kStripWidth[9] = {700, 2800, 200, 2805, 700, 700, 700, 700, 700};
// Left edge of the distance box at box B and box C, by direction.
constexpr int kDistLeft[2][2] = {{1980, 4980}, {7800, 4810}};
constexpr int kStripTop = 300;
constexpr int kStripHeight = 1350;
constexpr int kDistWidth = 700;
constexpr int kDistHeight = 315;

// The other-fault boxes each landing type can have.
const std::vector<int> kOtherOfType[5] = {{}, {0, 1, 2}, {0, 1, 2, 3}, {0, 1, 2, 3, 4}, {0, 1, 2, 5}};

QString boxStyle(const QString& colour)
{
    return QStringLiteral("background-color: %1; border: 1px solid black;").arg(colour);
}

// The box of a handler that shows the error without logging it.
ErrorStyle literalStyle(const QString& title, int icon = 0)
{
    return ErrorStyle::untitled().withTitle(title).withIcon(icon);
}

// Gives number and description in one line, for errors that are reported to the user here instead
// of being passed on to a guard.
void showError(const Error& e, const QString& title)
{
    MsgBox(QString::number(e.number()) + QStringLiteral("  ") + e.description(), vbOKOnly, title);
}

// Opens a window of the main window's menus when its item is usable.
void runMenuItem(const char* name)
{
    // Without a main window, or with an action that is missing or disabled, nothing happens and
    // the caller is not told.
    if (MainWindow* main = mainWindow())
        if (QAction* a = main->action(QString::fromLatin1(name)); a && a->isEnabled())
            a->trigger();
}

} // namespace

// The open flag is read before instance() is called, because ImportLandings needs to know whether
// the window was there before this menu item. If it was not, a cancelled file choice unloads it
// again.
void frmLandingsNew::mnuFileImpLand()
{
    const bool notOpen = gbytFormOpen[size_t(slot::frmLandingsNew)] == 0;
    instance()->ImportLandings(notOpen);
}

// The controls are built before the size is set. Data comes later, in Form_Load.
frmLandingsNew::frmLandingsNew() : Form(QStringLiteral("frmLandingsNew"), slot::frmLandingsNew)
{
    setCaption(QStringLiteral("Landings"));
    buildControls();
    setGeometryTwips(3500, 1000, 13425, 7245);
}

// Creates the controls from top to bottom and connects them. The order matters in one place: the
// group box in fraLanding[0] must exist before buildStrip is called, since buildStrip fills that
// box and returns it.
void frmLandingsNew::buildControls()
{
    const TreeWindowFrame frame = buildTreeWindowFrame(
        this, QStringLiteral("tbrLanding"), QStringLiteral("trwLanding"),
        {{"Add", "Add landing information ..."},      {"Edit", "Edit landing information ..."},
         {"Update", "Update landing information ..."}, {"DNS", "Did Not Start..."},
         {"DnsOff", ""},                               {"Cancel", "Cancel changes ..."},
         {"Delete", "Delete landing information ..."}, {"Imp.", "Import landing result from file..."},
         {"Print", "Print landing result ..."},        {"Close", "Exit Form ..."}},
        [this](const QString& key) { buttonClick(key); });
    tbrLanding = frame.bar;
    trwLanding = frame.tree;
    // Expanding and collapsing reach handlers of their own. Each handler is wrapped in a guard
    // with its own title, so an error in one is reported under the name of that action.
    connect(trwLanding, &QTreeWidget::itemExpanded, this,
            guarded(this, QStringLiteral("trwLanding_Expand"), literalStyle(QStringLiteral("trwLanding Expand")),
                    [this](QTreeWidgetItem* n) { treeExpand(n); }));
    connect(trwLanding, &QTreeWidget::itemCollapsed, this,
            guarded(this, QStringLiteral("trwLanding_Collapse"), literalStyle(QStringLiteral("trwLanding Collapse")),
                    [this](QTreeWidgetItem* n) { treeCollapse(n); }));
    connect(trwLanding, &QTreeWidget::itemClicked, this,
            guarded(this, QStringLiteral("trwLanding_NodeClick"), literalStyle(QStringLiteral("trwLanding Node Click")),
                    [this](QTreeWidgetItem* n, int) { nodeClick(n); }));
    // A competitor reached with the arrow keys is loaded as one clicked.
    onKeyboardChoice(trwLanding, guarded(this, QStringLiteral("trwLanding_NodeClick"),
                                         literalStyle(QStringLiteral("trwLanding Node Click")),
                                         [this](QTreeWidgetItem* n) {
                                             // The competitor already held in m_node is not loaded
                                             // a second time. The root is let through, and
                                             // nodeClick then empties the panel.
                                             if (n != m_node || n == m_root)
                                                 nodeClick(n);
                                         }));

    QVBoxLayout* right = frame.right;
    auto* head = new QHBoxLayout;
    right->addLayout(head);
    // Index 1 is the fixed word and is added first, so it stands to the left of index 0, the name,
    // which takes the remaining width. Index 2 of the same array is the direction bar, made in
    // buildStrip.
    for (int i : {1, 0}) {
        lblLanding[size_t(i)] = new QLabel(i == 1 ? QStringLiteral(" Competitor: ") : QString(), this);
        lblLanding[size_t(i)]->setObjectName(QStringLiteral("lblLanding%1").arg(i));
        head->addWidget(lblLanding[size_t(i)], i == 0 ? 1 : 0);
    }
    lblLanding[0]->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(0, 0, 255);"));

    auto* picLanding = new QWidget(this);
    picLanding->setObjectName(QStringLiteral("picLanding0"));
    right->addWidget(picLanding, 1);
    auto* pic = new QVBoxLayout(picLanding);
    pic->setContentsMargins(0, 0, 0, 0);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(2);
    pic->addLayout(tabs);
    const char* types[] = {"", " 1 Normal landing", " 2 Forced landing", " 3 Forced landing without flaps",
                           " 4 Landing over obstacle"};
    // The types count from 1 to 4, as in the stored rows, so element 0 of lblLandType is never
    // created and loops over the array must start at 1. A QLabel has no click signal; the event
    // filter supplies the click.
    for (int i = 1; i <= 4; ++i) {
        auto* l = new QLabel(QString::fromLatin1(types[i]), picLanding);
        l->setObjectName(QStringLiteral("lblLandType%1").arg(i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        l->setMinimumHeight(twipsToPx(300));
        l->installEventFilter(this);
        lblLandType[size_t(i)] = l;
        tabs->addWidget(l, 1);
    }

    // Created here without an object name or layout; buildStrip names it, fixes its size and
    // places its contents by coordinates.
    fraLanding[0] = new QGroupBox(QStringLiteral("Touch down box"), picLanding);
    pic->addWidget(buildStrip(picLanding));

    fraLanding[1] = new QGroupBox(QStringLiteral("Abnormal landing"), picLanding);
    fraLanding[1]->setObjectName(QStringLiteral("fraLanding1"));
    auto* abn = new QGridLayout(fraLanding[1]);
    // Column i holds flag i: the box in row 0, its caption below in row 1. The captions come from
    // the start of the list that also holds those of the other penalties.
    for (int i = 0; i < 8; ++i) {
        chkAbnLanding[size_t(i)] = new QCheckBox(fraLanding[1]);
        chkAbnLanding[size_t(i)]->setObjectName(QStringLiteral("chkAbnLanding%1").arg(i));
        lblAbnLanding[size_t(i)] = new QLabel(QString::fromLatin1(landingFlagCaptions()[size_t(i)]), fraLanding[1]);
        lblAbnLanding[size_t(i)]->setObjectName(QStringLiteral("lblAbnLanding%1").arg(i));
        lblAbnLanding[size_t(i)]->setWordWrap(true);
        lblAbnLanding[size_t(i)]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Narrow captions of up to six lines under their boxes.
        lblAbnLanding[size_t(i)]->setMinimumWidth(twipsToPx(1250));
        lblAbnLanding[size_t(i)]->setMinimumHeight(lblAbnLanding[size_t(i)]->fontMetrics().lineSpacing() * 6 + 4);
        abn->addWidget(chkAbnLanding[size_t(i)], 0, i, Qt::AlignHCenter);
        abn->addWidget(lblAbnLanding[size_t(i)], 1, i);
        abn->setColumnStretch(i, 1);
        // QCheckBox::toggled also fires when code changes the tick, so the caption takes the right
        // colour when Fill_tabLanding loads a landing and not only when the user clicks.
        connect(chkAbnLanding[size_t(i)], &QCheckBox::toggled, this,
                guarded(this, QStringLiteral("chkAbnLanding_Click"),
                        ErrorStyle::errorOn(QStringLiteral("Error on chkAbnLanding_Click")),
                        [this, i] { chkAbnLanding_Click(i); }));
    }
    lblAbnLandings[8] = new QLabel(fraLanding[1]);
    lblAbnLandings[8]->setObjectName(QStringLiteral("lblAbnLandings8"));
    lblAbnLandings[8]->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    abn->addWidget(lblAbnLandings[8], 2, 0, 1, 8);
    pic->addWidget(fraLanding[1]);

    auto* lower = new QHBoxLayout;
    pic->addLayout(lower);
    fraLanding[2] = new QGroupBox(QStringLiteral("Other penalties"), picLanding);
    fraLanding[2]->setObjectName(QStringLiteral("fraLanding2"));
    auto* oth = new QGridLayout(fraLanding[2]);
    // Two columns of three. Box 4 goes to row 4 % 3 = 1 and grid column (4 / 3) * 2 = 2, with its
    // caption in column 3. The captions follow the abnormal ones in the shared list, hence the
    // offset AbnormalFlagCount.
    for (int i = 0; i < 6; ++i) {
        chkOtherPen[size_t(i)] = new QCheckBox(fraLanding[2]);
        chkOtherPen[size_t(i)]->setObjectName(QStringLiteral("chkOtherPen%1").arg(i));
        lblOther[size_t(i)] = new QLabel(QString::fromLatin1(landingFlagCaptions()[size_t(AbnormalFlagCount + i)]), fraLanding[2]);
        lblOther[size_t(i)]->setObjectName(QStringLiteral("lblOther%1").arg(i));
        oth->addWidget(chkOtherPen[size_t(i)], i % 3, (i / 3) * 2);
        oth->addWidget(lblOther[size_t(i)], i % 3, (i / 3) * 2 + 1);
        connect(chkOtherPen[size_t(i)], &QCheckBox::toggled, this,
                guarded(this, QStringLiteral("chkOtherPen_Click"),
                        ErrorStyle::errorOn(QStringLiteral("Error on chkOtherPen_Click")),
                        [this, i] { chkOtherPen_Click(i); }));
    }
    oth->setColumnStretch(1, 1);
    oth->setColumnStretch(3, 1);
    lblOtherPen = new QLabel(fraLanding[2]);
    lblOtherPen->setObjectName(QStringLiteral("lblOtherPen"));
    lblOtherPen->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    oth->addWidget(lblOtherPen, 3, 0, 1, 4);
    lower->addWidget(fraLanding[2], 3);

    auto* pens = new QGridLayout;
    lower->addLayout(pens, 1);
    const char* penCaptions[] = {"Landing penalties:", "Normal landing", "Forced landing",
                                 "Forced landing without flaps", "Landing over obstacle", "Total landing penalty"};
    // Label 0 is the heading and has no value beside it, so the value fields are one index lower
    // than their labels: txtPen[0] to txtPen[3] belong to landing types 1 to 4 and txtPen[4] to
    // the total.
    for (int i = 0; i < 6; ++i) {
        lblPen[size_t(i)] = new QLabel(QString::fromLatin1(penCaptions[i]), picLanding);
        lblPen[size_t(i)]->setObjectName(QStringLiteral("lblPen%1").arg(i));
        pens->addWidget(lblPen[size_t(i)], i, 0);
        if (i == 0)
            continue;
        auto* t = new QLineEdit(picLanding);
        t->setObjectName(QStringLiteral("txtPen%1").arg(i - 1));
        // The penalties are computed, never typed: read-only and without focus, so the Tab key
        // passes them by.
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setFrame(false);
        t->setAlignment(Qt::AlignRight);
        t->setStyleSheet(QStringLiteral("color: red; background: palette(window);"));
        // As wide as a four-digit penalty needs, so that the window fits a small screen.
        t->setFixedWidth(textBoxWidth(t, QStringLiteral("9999")));
        txtPen[size_t(i - 1)] = t;
        pens->addWidget(t, i, 1);
    }
    pens->setRowStretch(6, 1);

    // Fires once, 10 ms after Form_Load starts it, and sets the first ticks in the tree. The
    // competitor nodes have been added by then, as the timer can only fire once control is back in
    // the event loop.
    tmrTreeViewe = new QTimer(this);
    tmrTreeViewe->setObjectName(QStringLiteral("tmrTreeViewe"));
    tmrTreeViewe->setInterval(10);
    tmrTreeViewe->setSingleShot(true);
    connect(tmrTreeViewe, &QTimer::timeout, this,
            guarded(this, QStringLiteral("tmrTreeViewe_Timer"), [this] { SetTreeChBox(); }));
}

// Fills the group box with ten labels, the distance box, the direction bar and the touch-down
// penalty line. There is no layout here: the strip labels, the distance box and its unit get only
// a size, and SetLandingControls and placeDistanceBox move them later.
QWidget* frmLandingsNew::buildStrip(QWidget* parent)
{
    QGroupBox* frame = fraLanding[0];
    frame->setParent(parent);
    frame->setObjectName(QStringLiteral("fraLanding0"));
    // The strip keeps its positions in twips; nothing in it moves with the layout.
    frame->setFixedSize(twipsToPx(10350), twipsToPx(kStripTop + kStripHeight + 800));
    const char* captions[] = {"A", "B", "0", "C", "D", " E", "F", "G", " H", "m"};
    for (int i = 0; i < 10; ++i) {
        auto* l = new QLabel(QString::fromLatin1(captions[i]), frame);
        l->setObjectName(QStringLiteral("lblStrip%1").arg(i));
        l->setAlignment(i == 9 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        // Indexes 0 to 8 are the boxes that can be clicked. Index 9 is the unit beside the
        // distance, which gets no event filter and must stay out of loops that mark or read boxes.
        if (i < 9) {
            l->resize(twipsToPx(kStripWidth[i]), twipsToPx(kStripHeight));
            l->installEventFilter(this);
        } else {
            l->resize(twipsToPx(300), twipsToPx(kDistHeight));
        }
        lblStrip[size_t(i)] = l;
    }
    txtTouchDown = new QComboBox(frame);
    txtTouchDown->setObjectName(QStringLiteral("txtTouchDown"));
    // Editable, so distances outside the offered 1 to 20 can be typed too; NoInsert keeps typed
    // text from being added to the list.
    txtTouchDown->setEditable(true);
    txtTouchDown->setInsertPolicy(QComboBox::NoInsert);
    for (int m = 1; m <= 20; ++m)
        txtTouchDown->addItem(QString::number(m));
    txtTouchDown->setEditText(QString());
    txtTouchDown->resize(twipsToPx(kDistWidth), twipsToPx(kDistHeight));
    lblLanding[2] = new QLabel(frame);
    lblLanding[2]->setObjectName(QStringLiteral("lblLanding2"));
    lblLanding[2]->setAlignment(Qt::AlignCenter);
    // The bar lies 60 twips under the strip, at 300 + 1350 + 60 = 1710, and ends at 2010. The
    // penalty line follows at 2070 and ends at 2370, inside the frame height of 300 + 1350 + 800 =
    // 2450.
    lblLanding[2]->setGeometry(twipsToPx(120), twipsToPx(kStripTop + kStripHeight + 60), twipsToPx(10030),
                               twipsToPx(300));
    lblLanding[2]->installEventFilter(this);
    lblTouchDown[18] = new QLabel(frame);
    lblTouchDown[18]->setObjectName(QStringLiteral("lblTouchDown18"));
    lblTouchDown[18]->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblTouchDown[18]->setGeometry(twipsToPx(120), twipsToPx(kStripTop + kStripHeight + 420), twipsToPx(6000),
                                  twipsToPx(300));
    return frame;
}

// Builds the root node, brings every group of controls to its resting state, then loads the
// competitors and starts the timer for the ticks. No competitor is chosen yet, so the toolbar
// begins in state 0, with Close.
void frmLandingsNew::Form_Load()
{
    guard(this, QStringLiteral("Form_Load"), ErrorStyle::errorOn(QStringLiteral("Error on Form_Load")), [&] {
        m_root = new QTreeWidgetItem(trwLanding);
        m_root->setText(0, QStringLiteral("Competitor"));
        m_root->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
        m_root->setCheckState(0, Qt::Unchecked);
        // Taking away the user-checkable flag leaves the tick visible but keeps clicks from
        // changing it; SetTreeChBox alone decides it.
        m_root->setFlags(m_root->flags() & ~Qt::ItemIsUserCheckable);
        // Starts at 1 because the call with (0, 4) below flips the direction before drawing. The
        // window therefore opens with direction 0: A at the left and the arrow pointing right.
        mintDirection = 1;
        mlngLandType = 0;
        SetLandingControls(0, 0, true);
        SetLandingControls(0, 1, false);
        SetLandingControls(0, 2, false);
        SetLandingControls(0, 4, true);
        SetLandingControls(0, 5, true);
        SetLandingControls(1, 0, true);
        SetLandingControls(1, 4, true);
        SetLandingControls(2, 0, true);
        // Type 0 above meant that no type was highlighted. From here on mlngLandType stays a type
        // from 1 to 4, which the arrays indexed by it rely on.
        mlngLandType = 1;
        SetLandingControls(0, 0, true); // colours the chosen type
        lblStrip[9]->setStyleSheet(QStringLiteral("background-color: %1;").arg(kChosen));
        lblLanding[2]->setStyleSheet(QStringLiteral("background-color: %1;").arg(kChosen));
        GetCompetitors();
        tmrTreeViewe->start();
    });
}

// A timer still pending would otherwise call SetTreeChBox on a window that is being unloaded.
void frmLandingsNew::Form_Unload()
{
    tmrTreeViewe->stop();
}

// Adds one node per competitor under the root, carrying his number and registration as item data,
// so later code never has to read them back from the text. It only appends: a second call on the
// same root would list everyone twice. The count and the names left out are kept for the warning
// in treeExpand.
void frmLandingsNew::GetCompetitors()
{
    guard(this, QStringLiteral("GetCompetitors"), literalStyle(QStringLiteral("Error on GetCompetitors")), [&] {
        const LandingStartList list = readLandingStartList(gcnnDatabase);
        mintCompCount = list.navigationCount;
        mbolWrongCount = list.wrongCount();
        m_leftOut.clear();
        for (const LandingCompetitor& c : list.leftOut)
            m_leftOut << QStringLiteral("%1 %2 %3").arg(c.compNr).arg(c.surname, c.firstName);
        const QIcon person = style()->standardIcon(QStyle::SP_FileIcon);
        for (const LandingCompetitor& c : list.competitors) {
            auto* node = new QTreeWidgetItem(m_root);
            node->setText(0, c.surname + QStringLiteral(" ") + c.firstName);
            node->setData(0, CompRole, int(c.compNr));
            node->setData(0, TagRole, c.aircraftReg);
            node->setIcon(0, person);
            node->setCheckState(0, Qt::Unchecked);
            node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);
        }
    });
}

// The mark lives in a dynamic property of the labels and not in a member, so this is the way to
// read it. At most one box is marked, because marking is preceded by resetStrip; with none marked
// the result is empty, which differs from box 0.
std::optional<int> frmLandingsNew::markedBox() const
{
    for (int i = 0; i < 9; ++i)
        if (lblStrip[size_t(i)]->property("marked").toBool())
            return i;
    return std::nullopt;
}

// Removes the mark and restores the resting colours. With true it also enables the boxes; with
// false it leaves their enabled state alone and does not disable them.
void frmLandingsNew::resetStrip(bool enabled)
{
    for (int i = 0; i < 9; ++i) {
        lblStrip[size_t(i)]->setProperty("marked", false);
        lblStrip[size_t(i)]->setStyleSheet(boxStyle(i == ZeroLine ? kWhite : kStripGrey));
        if (enabled)
            lblStrip[size_t(i)]->setEnabled(true);
    }
}

// Centres the distance box in the height of the strip, over box B or C. For box B in direction 0
// it goes to left 1980, top 300 + (1350 - 315) / 2 = 817, and the unit follows at 1980 + 700 =
// 2680. Any mintBox other than B gets the place of C, so callers must have checked it. Raising
// keeps both above the strip labels.
void frmLandingsNew::placeDistanceBox()
{
    const int left = kDistLeft[mintDirection][mintBox == BoxB ? 0 : 1];
    const int top = kStripTop + (kStripHeight - kDistHeight) / 2;
    txtTouchDown->move(twipsToPx(left), twipsToPx(top));
    lblStrip[9]->move(twipsToPx(left + kDistWidth), twipsToPx(top));
    txtTouchDown->raise();
    lblStrip[9]->raise();
}

// One entry point for the state of the controls. Group 0 is the landing types, strip, abnormal
// boxes and distance, group 1 the toolbar, group 2 the other penalties; kind picks the action. The
// flag mostly means enabled, but kinds 0 and 4 of group 0 ignore it. Unknown numbers do nothing.
void frmLandingsNew::SetLandingControls(int group, int kind, bool flag)
{
    if (group == 0) {
        switch (kind) {
        // Colours by the current mlngLandType, so a new type must be assigned before the call.
        case 0:
            for (int i = 1; i <= 4; ++i)
                lblLandType[size_t(i)]->setStyleSheet(
                    i == mlngLandType ? QStringLiteral("background-color: %1; font-weight: bold;").arg(kChosen)
                                      : QString());
            lblStrip[9]->hide();
            break;
        // Beyond locking or unlocking the strip this erases the mark and hides the distance.
        // Whoever calls it with a landing on show must mark the box again afterwards, as
        // Fill_tabLanding does.
        case 1:
            resetStrip(false);
            for (int i = 0; i < 9; ++i)
                lblStrip[size_t(i)]->setEnabled(flag);
            txtTouchDown->setEnabled(flag);
            lblStrip[9]->setEnabled(flag);
            txtTouchDown->hide();
            lblStrip[9]->hide();
            break;
        case 2:
            for (QCheckBox* c : chkAbnLanding)
                c->setEnabled(flag);
            break;
        // Only boxes B and C carry a distance; for other boxes the call has no effect. mintBox
        // must be set first. The text is emptied here, so a stored distance has to be written
        // after the call.
        case 3:
            if (mintBox != BoxB && mintBox != BoxC)
                break;
            placeDistanceBox();
            txtTouchDown->show();
            // Enabled first whatever the flag says, because a disabled widget cannot take the
            // focus; the wanted state follows two lines after the focus.
            txtTouchDown->setEnabled(true);
            txtTouchDown->setEditText(QString());
            txtTouchDown->setFocus();
            txtTouchDown->setEnabled(flag);
            lblStrip[9]->show();
            break;
        // Flips the direction at each call; it cannot set a given one. The strip labels move to
        // the mirrored positions, while the distance box stays until kind 3 places it again.
        case 4:
            mintDirection = mintDirection == 0 ? 1 : 0;
            for (int i = 0; i < 9; ++i)
                lblStrip[size_t(i)]->move(twipsToPx(kStripLeft[mintDirection][i]), twipsToPx(kStripTop));
            lblLanding[2]->setText(mintDirection == 0 ? QStringLiteral("Landing direction --------->")
                                                      : QStringLiteral("<--------- Landing direction"));
            break;
        // The chosen type stays enabled in any case; the flag applies to the other three. Add and
        // Edit pass false, Update and Cancel pass true.
        case 5:
            for (int i = 1; i <= 4; ++i)
                lblLandType[size_t(i)]->setEnabled(i == mlngLandType ? true : flag);
            break;
        default:
            break;
        }
        return;
    }
    if (group == 1) {
        // Indexed by kind: 0 no competitor, 1 a landing not yet stored, 2 a stored landing, 3
        // adding or editing. The tree is disabled in state 3 only, so the competitor stays the
        // same during an entry.
        static const QStringList states[] = {
            {QStringLiteral("Close")},
            {QStringLiteral("Add"), QStringLiteral("Close")},
            {QStringLiteral("Edit"), QStringLiteral("Delete"), QStringLiteral("Print"), QStringLiteral("Close")},
            {QStringLiteral("Update"), QStringLiteral("DNS"), QStringLiteral("DnsOff"), QStringLiteral("Cancel")}};
        if (kind >= 0 && kind <= 3) {
            m_toolState = kind;
            tbrLanding->enableOnly(states[kind], true, {QStringLiteral("Imp.")});
            trwLanding->setEnabled(kind != 3);
        } else if (kind == 4) {
            tbrLanding->key(QStringLiteral("DNS"))->setVisible(flag);
            tbrLanding->key(QStringLiteral("DnsOff"))->setVisible(!flag);
        }
        return;
    }
    // Kind 0 disables all six boxes; kinds 1 to 4 enable those of one landing type and grey the
    // captions of the rest. A kind from 1 to 4 does not disable boxes enabled earlier, so kind 0
    // has to come first. Type 4, for example, ends with boxes 0, 1, 2 and 5 enabled and the
    // captions of 3 and 4 grey.
    if (group == 2) {
        if (kind == 0) {
            for (int i = 0; i < 6; ++i) {
                chkOtherPen[size_t(i)]->setEnabled(false);
                lblOther[size_t(i)]->setEnabled(true);
            }
        } else if (kind >= 1 && kind <= 4) {
            const std::vector<int>& own = kOtherOfType[kind];
            for (int i = 0; i < 6; ++i) {
                const bool has = std::find(own.begin(), own.end(), i) != own.end();
                if (has)
                    chkOtherPen[size_t(i)]->setEnabled(true);
                lblOther[size_t(i)]->setEnabled(has);
            }
        }
    }
}

// Sorts the names by text if the setting asks for it, which it does when nothing is stored. If the
// start list and the landing list disagree, the user is told at each expansion who is left out,
// and then the window for the judging forms is opened.
void frmLandingsNew::treeExpand(QTreeWidgetItem* node)
{
    node->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
    if (boolSettingValue(QSettings().value(QStringLiteral("Properties/SortLand"), QStringLiteral("True")), true))
        node->sortChildren(0, Qt::AscendingOrder);
    SetLandingControls(1, 0, true);
    if (mbolWrongCount) {
        MsgBox(QStringLiteral("You have ") + QString::number(mintCompCount)
                   + QStringLiteral(" competitors in the competition, but there are only ")
                   + QString::number(m_root->childCount()) + QStringLiteral(" competitors in the ")
                   + QStringLiteral("landing competition. It depends on the landing list in Judging Forms Landing.")
                   + QStringLiteral("\n\nNot on the landing list:\n") + m_leftOut.join(QLatin1Char('\n'))
                   + QStringLiteral("\n\n")
                   + QStringLiteral("Go to Judging Forms Landing and click on 'Update'. Then you have to restart this window"),
               vbExclamation, QStringLiteral("Wrong number of competitors"));
        runMenuItem("mnuPrintJudgingFormsLandings");
    }
}

// Closing the folder counts as choosing no competitor, so the panel is emptied with it.
void frmLandingsNew::treeCollapse(QTreeWidgetItem* node)
{
    node->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    SetLandingControls(0, 1, false);
    showNoCompetitor();
}

// In red the mark (DNS) takes the place of the registration; in blue the registration follows the
// name. Without a node the caption stays as it is, which happens when an import shows a competitor
// who is not in the tree.
void frmLandingsNew::showCompetitorCaption(bool dns)
{
    if (!m_node)
        return;
    if (dns) {
        lblLanding[0]->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(255, 0, 0);"));
        lblLanding[0]->setText(isolated(m_node->text(0)) + QStringLiteral(" (DNS)"));
    } else {
        // A right-to-left name set off as one unit: the caption stays a
        // left-to-right line at the window's left, its registration after it.
        lblLanding[0]->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(0, 0, 255);"));
        lblLanding[0]->setText(isolated(m_node->text(0)) + QStringLiteral(" ")
                               + isolated(m_node->data(0, TagRole).toString()));
    }
}

// GetData has to come before the last two calls: it sets mbolDNS through Fill_tabLanding, and both
// the caption and the choice between the DNS keys depend on it.
void frmLandingsNew::nodeClick(QTreeWidgetItem* node)
{
    SetLandingControls(0, 1, false);
    if (!node)
        return;
    if (node == m_root) {
        showNoCompetitor();
        return;
    }
    // The competitor travels as his number, whatever its length.
    m_node = node;
    mstrCompNr = QString::number(node->data(0, CompRole).toInt());
    GetData();
    showCompetitorCaption(mbolDNS);
    SetLandingControls(1, 4, !mbolDNS);
}

void frmLandingsNew::showNoCompetitor()
{
    // The folder chosen: no competitor's landing, penalties or keys stay.
    m_node = nullptr;
    mstrCompNr.clear();
    m_shown.reset();
    // Must be false before Fill_tabLanding is called, which then blanks the controls and returns
    // without calculating penalties.
    mbolLoaded = false;
    mbolDNS = false;
    Fill_tabLanding();
    lblLanding[0]->clear();
    SetLandingControls(1, 0, true);
    SetLandingControls(1, 4, true);
}

// Reads the competitor's rows and keeps the one of the chosen type; m_shown stays empty if there
// is none, and the toolbar then offers Add instead of Edit. The handicap class is fetched before
// Fill_tabLanding because CalcPenalty uses it. Without a competitor number nothing is touched.
void frmLandingsNew::GetData()
{
    guard(this, QStringLiteral("GetData"), [&] {
        if (mstrCompNr.isEmpty())
            return;
        m_shown.reset();
        for (const LandingRow& row : readLandings(gcnnDatabase, compNr()))
            if (row.landing == mlngLandType)
                m_shown = row;
        gintHandiClass = HandicapClassOf(compNr());
        SetLandingControls(1, m_shown ? 2 : 1, true);
        mbolLoaded = true;
        Fill_tabLanding();
    });
}

// Computes all four landing types from the stored rows, not from the controls, so changes being
// typed do not count until they are stored. All values start at zero, and a type without a row
// keeps zero. If no penalties are loaded, the user gets a message and the window to set them, and
// the zeros stay.
void frmLandingsNew::CalcPenalty()
{
    guard(this, QStringLiteral("CalcPenalty"), ErrorStyle::errorOn(QStringLiteral("CalcPenalty")), [&] {
        const std::vector<LandingRow> rows = readLandings(gcnnDatabase, compNr());
        for (int k = 1; k <= 4; ++k)
            mintPenTouchDown[size_t(k)] = mintPenAbnormal[size_t(k)] = mintPenOther[size_t(k)] =
                mintPenLanding[size_t(k)] = 0;
        if (gbytPenaltyLoaded == 0) {
            MsgBox(QStringLiteral("Penalty allowens must be set before landings are entered!"), vbOKOnly,
                   QStringLiteral("Penalty"));
            runMenuItem("mnuDataPenalty");
            return;
        }
        // Did not start is judged per row: a row stored with Box 99 is
        // charged the maximum of its type.
        for (const LandingRow& row : rows) {
            // The type is used as an array index below, so a row with any other number is passed
            // over.
            if (row.landing < 1 || row.landing > 4)
                continue;
            const LandingPenalty p = landingPenalty(row, row.landing, gintPenalty, gintHandiClass);
            const size_t k = size_t(row.landing);
            mintPenTouchDown[k] = p.touchdown;
            mintPenAbnormal[k] = p.abnormal;
            mintPenOther[k] = p.other;
            mintPenLanding[k] = p.penalty;
        }
    });
}

// Works in two stages: first everything is blanked, then the row in m_shown is laid over it. It
// returns after the first stage when no competitor is loaded or the landing is not stored. The
// mode flags decide whether the strip ends up unlocked, so they must be set before the call.
void frmLandingsNew::Fill_tabLanding()
{
    guard(this, QStringLiteral("Fill_tabLanding"), literalStyle(QStringLiteral("Fill tabLanding")), [&] {
        SetLandingControls(0, 1, mbolAddMode || mbolEditMode);
        for (QCheckBox* c : chkAbnLanding)
            c->setChecked(false);
        for (QCheckBox* c : chkOtherPen)
            c->setChecked(false);
        lblTouchDown[18]->setText(QStringLiteral("Touch down penalties = "));
        lblAbnLandings[8]->setText(QStringLiteral("Abnormal landing penalties = "));
        lblOtherPen->setText(QStringLiteral("Other penalties = "));
        for (QLineEdit* t : txtPen)
            t->clear();
        // The distance box shows the shown landing's distance or nothing.
        txtTouchDown->setEditText(QString());
        if (!mbolLoaded)
            return;
        // Cleared before the test for a stored row, so that a landing not yet stored is not taken
        // for Did Not Start because of the one shown before.
        mbolDNS = false;
        if (!m_shown)
            return;
        const LandingRow& row = *m_shown;
        // A Did Not Start row marks no box and ticks no fault, but its penalties are still worked
        // out and shown below.
        if (row.box && *row.box == BoxDidNotStart) {
            mbolDNS = true;
        } else {
            if (row.box && *row.box >= 0 && *row.box <= 8) {
                lblStrip[size_t(*row.box)]->setProperty("marked", true);
                lblStrip[size_t(*row.box)]->setStyleSheet(boxStyle(kChosen));
                if (row.landingDist) {
                    mintBox = *row.box;
                    // Kind 3 empties the text, so the stored distance is written after it. A
                    // distance of 0 is shown as an empty box.
                    if (*row.landingDist > 0) {
                        SetLandingControls(0, 3, mbolAddMode || mbolEditMode);
                        txtTouchDown->setEditText(QString::number(*row.landingDist));
                    } else {
                        txtTouchDown->setEditText(QString());
                    }
                }
            }
            // The flags are one list, abnormal first and the others after AbnormalFlagCount; a
            // flag without a value leaves its box unticked. The strip mark must already be set
            // here: ticking other box 0 runs chkOtherPen_Click, which takes the mark away again.
            for (int f = 0; f < LandingFlagCount; ++f) {
                if (!row.flags[size_t(f)])
                    continue;
                QCheckBox* box = f < AbnormalFlagCount ? chkAbnLanding[size_t(f)]
                                                       : chkOtherPen[size_t(f - AbnormalFlagCount)];
                box->setChecked(*row.flags[size_t(f)] != 0);
            }
        }
        if (row.box && (mintBox == BoxB || mintBox == BoxC) && !mbolDNS) {
            txtTouchDown->setVisible(true);
            lblStrip[9]->setVisible(true);
        }
        // Fills the four penalty arrays read from here on. The three partial lines show the
        // landing on display, whereas the fields at the right show all types.
        CalcPenalty();
        const size_t k = size_t(row.landing);
        lblTouchDown[18]->setText(QStringLiteral("Touch down penalties = ") + QString::number(mintPenTouchDown[k]));
        lblAbnLandings[8]->setText(QStringLiteral("Abnormal landing penalties = ") + QString::number(mintPenAbnormal[k]));
        lblOtherPen->setText(QStringLiteral("Other penalties = ") + QString::number(mintPenOther[k]));
        // With penalties of 40, 0, 100 and 0 for types 1 to 4 the fields show these four values
        // and the total field shows 140.
        int total = 0;
        for (int i = 1; i <= 4; ++i) {
            txtPen[size_t(i - 1)]->setText(QString::number(mintPenLanding[size_t(i)]));
            total = CInt(double(total) + mintPenLanding[size_t(i)]);
        }
        txtPen[4]->setText(QString::number(total));
    });
}

// Switches the panel to another landing type of the same competitor. The new type is assigned
// between the two (0, 0) calls, so the second one moves the highlight to it; GetData then loads
// the row of that type.
void frmLandingsNew::lblLandType_Click(int index)
{
    SetLandingControls(0, 0, true);
    SetLandingControls(0, 1, mbolEditMode || mbolAddMode);
    mlngLandType = index;
    SetLandingControls(0, 0, true);
    GetData();
    // The mark is the shown landing's: "(DNS)" only over a landing stored so.
    showCompetitorCaption(mbolDNS);
    SetLandingControls(1, 4, !mbolDNS);
}

// Clears all marks before setting the new one, which keeps markedBox unambiguous. mintBox must be
// assigned before the last call, which shows an empty distance box for B or C and leaves it hidden
// for the rest.
void frmLandingsNew::lblStrip_Click(int index)
{
    resetStrip(false);
    txtTouchDown->hide();
    lblStrip[9]->hide();
    lblStrip[size_t(index)]->setProperty("marked", true);
    lblStrip[size_t(index)]->setStyleSheet(boxStyle(kChosen));
    mintBox = index;
    SetLandingControls(0, 3, true);
}

// Only the direction bar, index 2, reacts. After the strip has been mirrored, the second call
// moves the distance box to the new place of box B or C.
void frmLandingsNew::lblLanding_Click(int index)
{
    if (index != 2)
        return;
    SetLandingControls(0, 4, true);
    SetLandingControls(0, 3, true);
}

void frmLandingsNew::chkAbnLanding_Click(int index)
{
    lblAbnLanding[size_t(index)]->setStyleSheet(chkAbnLanding[size_t(index)]->isChecked() ? QStringLiteral("color: red;")
                                                                                         : QStringLiteral("color: black;"));
}

// The first box excludes a place on the strip, so ticking it removes the mark and the distance;
// unticking does not bring them back. This also runs when Fill_tabLanding sets the ticks.
void frmLandingsNew::chkOtherPen_Click(int index)
{
    const bool ticked = chkOtherPen[size_t(index)]->isChecked();
    lblOther[size_t(index)]->setStyleSheet(ticked ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    if (index == 0 && ticked) {
        // Outside the strip: no box and no distance.
        resetStrip(false);
        txtTouchDown->hide();
        lblStrip[9]->hide();
        mintBox = ZeroLine;
    }
}

// Sends each toolbar key to its action. The keys are compared by the names given in buildControls,
// so renaming one there means changing it here and in SetLandingControls too.
void frmLandingsNew::buttonClick(const QString& key)
{
    guard(this, QStringLiteral("tbrLanding_ButtonClick"), [&] {
        if (key == QLatin1String("Add") || key == QLatin1String("Edit")) {
            // Unlocks the controls, with kind 0 of group 2 ahead of the type so that boxes of
            // another type stay disabled. Unlocking the strip erases its mark; Fill_tabLanding,
            // called after the mode flag is set, restores it and keeps the strip unlocked.
            SetLandingControls(0, 2, true);
            SetLandingControls(0, 1, true);
            SetLandingControls(0, 5, false);
            SetLandingControls(2, 0, true);
            SetLandingControls(2, int(mlngLandType), true);
            SetLandingControls(1, 3, true);
            (key == QLatin1String("Add") ? mbolAddMode : mbolEditMode) = true;
            Fill_tabLanding();
        } else if (key == QLatin1String("Update")) {
            LandingUpdate();
        } else if (key == QLatin1String("DNS")) {
            dnsKey();
        } else if (key == QLatin1String("DnsOff")) {
            LandingDnsOff();
        } else if (key == QLatin1String("Cancel")) {
            // Drops what was typed: the mode flags go first, so that GetData reads the stored
            // landing back into locked controls.
            SetLandingControls(0, 1, false);
            SetLandingControls(0, 2, false);
            SetLandingControls(0, 5, true);
            SetLandingControls(2, 0, true);
            mbolEditMode = false;
            mbolAddMode = false;
            mbolDnsOff = false;
            SetLandingControls(1, m_shown ? 2 : 1, true);
            GetData();
            showCompetitorCaption(mbolDNS);
        } else if (key == QLatin1String("Delete")) {
            LandingDelete();
            // The landing is gone, so Add is what remains to be offered.
            SetLandingControls(1, 1, true);
        } else if (key == QLatin1String("Imp.")) {
            ImportLandings(false);
        } else if (key == QLatin1String("Print")) {
            frmPrintResLanding::instance()->Report_ViewComp(compNr());
        } else if (key == QLatin1String("Close")) {
            unloadForm();
        }
    });
}

// Asks, then only marks the entry on screen; nothing is stored until Update. The default button is
// No. The fault boxes are locked because a landing that was not started has none, and DnsOff takes
// the place of the DNS key.
void frmLandingsNew::dnsKey()
{
    // What Update will mark: in Add the landings it adds, in Edit the
    // landing shown.
    const bool allFour =
        mbolAddMode && didNotStartLandings(gcnnDatabase, compNr(), int(mlngLandType)).size() > 1;
    const QString type = lblLandType[size_t(mlngLandType)]->text().trimmed(); // "2 Forced landing"
    // Splits the label text at its first blank: "2 Forced landing" gives "landing 2 (Forced
    // landing)" in the question.
    const qsizetype blank = type.indexOf(QLatin1Char(' '));
    const QString landing = allFour ? QStringLiteral("landings 1 to 4")
                                    : QStringLiteral("landing %1 (%2)").arg(type.left(blank), type.mid(blank + 1));
    const QString question = QStringLiteral("Do you want to set ") + landing + QStringLiteral(" of ")
        + lblLanding[0]->text() + QStringLiteral(" to Did Not Start?") + QStringLiteral("\n")
        + QStringLiteral("(have influence only on landings)");
    if (MsgBox(question, vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("DNS")) != vbYes)
        return;
    mbolDNS = false;
    mbolDnsOff = false;
    SetLandingControls(0, 2, false);
    SetLandingControls(2, 0, true);
    SetLandingControls(1, 4, false);
    lblLanding[0]->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(255, 0, 0);"));
    lblLanding[0]->setText(lblLanding[0]->text() + QStringLiteral(" (DNS)"));
    mbolDNS = true;
}

// Takes the mark off the screen and notes the wish in mbolDnsOff for Update. mbolDNS is not
// changed here, so LandingUpdate hands both flags to boxToStore and saveLanding.
void frmLandingsNew::LandingDnsOff()
{
    guard(this, QStringLiteral("LandingDnsOff"), literalStyle(QStringLiteral("Landing DND Off")), [&] {
        mbolDnsOff = false;
        SetLandingControls(0, 2, false);
        SetLandingControls(2, 0, true);
        SetLandingControls(1, 4, true);
        lblLanding[0]->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(0, 0, 255);"));
        const QString caption = lblLanding[0]->text();
        // Cuts the caption at the opening bracket, so "Name (DNS)" keeps the name alone. The
        // registration comes back when the caption is next built by showCompetitorCaption.
        const qsizetype open = caption.indexOf(QLatin1Char('('));
        if (open >= 0)
            lblLanding[0]->setText(caption.left(open));
        mbolDnsOff = true;
    });
}

// Checks the distance, gathers box, distance and flags from the controls, stores them and returns
// the window to its resting state. A refusal at either step leaves the mode flags and the typed
// entry in place, so the user can correct it and press Update again.
bool frmLandingsNew::LandingUpdate()
{
    return guard(this, QStringLiteral("LandingUpdate"), literalStyle(QStringLiteral("Landing Update")), [&] {
        // The distance is read once: the rule checks the value stored below.
        const TypedLandingDistance typed =
            readTypedLandingDistance(boxToStore(mbolDNS, mbolDnsOff, markedBox()), txtTouchDown->currentText());
        // The focus returns to the distance with its text selected, so typing replaces it at once.
        if (const std::optional<QString>& refusal = typed.refusal) {
            MsgBox(*refusal, vbExclamation, QStringLiteral("Landing distance"));
            txtTouchDown->setFocus();
            txtTouchDown->lineEdit()->selectAll();
            return;
        }
        LandingEntry entry;
        entry.markedBox = markedBox();
        // A distance belongs to box B or C alone: a text left in the box from
        // another landing is not stored with a landing in any other box. The
        // distance stored is the one the check above read.
        const bool distanceBox = entry.markedBox && (*entry.markedBox == BoxB || *entry.markedBox == BoxC);
        // With box C marked and 12 typed, 12 is stored; with box A marked and the same text left
        // over, 0 is stored.
        entry.landingDist = distanceBox && typed.number ? CInt(typed.metres) : int16_t(0);
        // Same order of flags as in Fill_tabLanding; the two loops must agree or a fault would
        // come back in another box.
        for (int f = 0; f < LandingFlagCount; ++f) {
            const QCheckBox* box = f < AbnormalFlagCount ? chkAbnLanding[size_t(f)]
                                                         : chkOtherPen[size_t(f - AbnormalFlagCount)];
            entry.flags[size_t(f)] = box->isChecked() ? 1 : 0;
        }
        try {
            saveLanding(gcnnDatabase, compNr(), int(mlngLandType),
                        mbolAddMode ? LandingSaveMode::Add : LandingSaveMode::Edit, mbolDNS, mbolDnsOff, entry);
        } catch (const LandingSaveRefused& e) {
            // The entry stays as typed; nothing was stored.
            MsgBox(e.description(), vbOKOnly | vbExclamation, QStringLiteral("Landing Update"));
            return;
        }
        // Storing may have completed a competitor, so the ticks are renewed. The mode flags are
        // cleared before GetData, which otherwise would fill the strip unlocked.
        SetTreeChBox();
        mbolAddMode = false;
        mbolEditMode = false;
        mbolDnsOff = false;
        txtTouchDown->setEditText(QString());
        SetLandingControls(0, 2, false);
        SetLandingControls(0, 5, true);
        SetLandingControls(2, 0, true);
        GetData();
    });
}

// Deletes the shown type only, not the competitor's other landings. GetData then finds no row and
// leaves the panel blank.
void frmLandingsNew::LandingDelete()
{
    guard(this, QStringLiteral("LandingDelete"), literalStyle(QStringLiteral("Landing Delete")), [&] {
        if (m_shown)
            deleteLanding(gcnnDatabase, compNr(), int(mlngLandType));
        SetTreeChBox();
        GetData();
    });
}

// Ticks the competitors named by crewsWithEveryLandingFlown and the root only if every child is
// ticked. A root without children is ticked as well, since nothing speaks against it.
void frmLandingsNew::SetTreeChBox()
{
    guard(this, QStringLiteral("SetTreeChBox"), [&] {
        if (!m_root)
            return;
        const std::set<int> ticked = crewsWithEveryLandingFlown(gcnnDatabase);
        bool all = true;
        for (int i = 0; i < m_root->childCount(); ++i) {
            QTreeWidgetItem* node = m_root->child(i);
            const bool complete = ticked.count(node->data(0, CompRole).toInt()) > 0;
            node->setCheckState(0, complete ? Qt::Checked : Qt::Unchecked);
            all = all && complete;
        }
        m_root->setCheckState(0, all ? Qt::Checked : Qt::Unchecked);
    });
}

// Lets the user pick a file, reads it, stores its rows and shows the last competitor in it. The
// argument matters only when the choice is cancelled: true then unloads the window that was opened
// just for the import.
void frmLandingsNew::ImportLandings(bool frmNotOpen)
{
    const QString folder = QSettings().value(QStringLiteral("FilePath/ImpLandingRes"), gstrUserFolder).toString();
    const QString file = GetOpenFileName(QStringLiteral("Import landing result from file"), folder,
                                         QStringLiteral("Landing Result File (.txt) (*.txt)"), QStringLiteral("Import"));
    if (file.isEmpty()) {
        if (frmNotOpen)
            unloadForm();
        return;
    }
    // The folder is remembered as soon as a file is chosen, even if reading or storing it fails
    // afterwards.
    QSettings().setValue(QStringLiteral("FilePath/ImpLandingRes"), QFileInfo(file).absolutePath());
    // The whole file is read before anything is stored; a failure stores nothing.
    LandingFileRead read;
    try {
        read = readLandingFile(file);
    } catch (const ImportFileRefused& e) {
        MsgBox(e.description(), vbOKOnly | vbExclamation, QStringLiteral("Import Landings"));
        return;
    }
    if (read.error) {
        // An item the file cannot give is named with its line in a sentence;
        // a file that cannot be opened keeps its numbered report.
        const long n = read.error->number();
        if (n == err::FileNotFound || n == err::PathFileAccess)
            showError(*read.error, QStringLiteral("Import Landings"));
        else
            MsgBox(read.error->description(), vbOKOnly | vbExclamation, QStringLiteral("Import Landings"));
        return;
    }
    // A readable file without rows is reported, so that the success message at the end is not
    // shown for an import that stored nothing.
    if (read.rows.empty()) {
        MsgBox(QStringLiteral("The file %1 holds no landing: nothing was stored.").arg(QFileInfo(file).fileName()),
               vbOKOnly | vbExclamation, QStringLiteral("Import landings"));
        return;
    }
    try {
        importLandingRows(gcnnDatabase, read.rows);
    } catch (const LandingImportRefused& e) {
        MsgBox(e.description(), vbOKOnly | vbExclamation, QStringLiteral("Import Landings"));
        return;
    } catch (const Error& e) {
        showError(e, QStringLiteral("Import Landings"));
        return;
    }
    if (read.lastCompNr) {
        mstrCompNr = QString::number(*read.lastCompNr);
        // Stays null if the competitor is not in the tree. His landing is still loaded by number,
        // but no node is highlighted and the caption keeps its text.
        m_node = nullptr;
        for (int i = 0; m_root && i < m_root->childCount(); ++i)
            if (m_root->child(i)->data(0, CompRole).toInt() == *read.lastCompNr)
                m_node = m_root->child(i);
        // The tree highlights the competitor the panel shows.
        if (m_node)
            trwLanding->setCurrentItem(m_node);
        else
            trwLanding->setCurrentItem(nullptr);
        GetData();
        showCompetitorCaption(mbolDNS);
        SetTreeChBox();
    }
    MsgBox(QStringLiteral("Landings saved in Data Base"), vbOKOnly, QStringLiteral("Import landings"));
}

// Gives the labels their clicks: the release of the left button over a type, a strip box or the
// direction bar calls the matching handler under its own guard. The event is then passed on to the
// base class, not swallowed.
bool frmLandingsNew::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 1; i <= 4; ++i)
            if (watched == lblLandType[size_t(i)])
                guard(this, QStringLiteral("lblLandType_Click"),
                      ErrorStyle::errorOn(QStringLiteral("Error on lblLandType_Clic")), [&] { lblLandType_Click(i); });
        for (int i = 0; i < 9; ++i)
            if (watched == lblStrip[size_t(i)])
                guard(this, QStringLiteral("lblStrip_Click"), ErrorStyle::errorOn(QStringLiteral("Error on Strip_Click")),
                      [&] { lblStrip_Click(i); });
        if (watched == lblLanding[2])
            guard(this, QStringLiteral("lblLanding_Click"),
                  ErrorStyle::errorOn(QStringLiteral("Error on lblLanding_Click")), [&] { lblLanding_Click(2); });
    }
    return MdiForm::eventFilter(watched, event);
}

} // namespace orvane
