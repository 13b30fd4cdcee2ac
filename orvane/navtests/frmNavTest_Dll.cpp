/*
 * Runs the navigation-test window: it steps through the NavTest records, shows the start list of
 * the current test in a grid and changes its order, take-off times, locks and route. A record move
 * goes through showCurrent, which sets gintNavTestNr and mintRouteNr, fills the boxes and the
 * grid, and then has TimeTest paint the check. The editing commands read the stored start list,
 * let free functions work out the changes, write these and then bring the grid up to date.
 * Start-list rows count from 1 here, while the QTableWidget calls take them less 1. During an
 * edit, newly laid-out times wait in m_pendingLayout until save writes them.
 */
#include "navtests/frmNavTest_Dll.h"
#include "routes/RouteChangePlan.h"
#include "navtests/NavTestEntries.h"
#include "navtests/NavTestGlobals.h"
#include "navtests/NavTestRecords.h"
#include "navtests/RunwayChoice.h"
#include "navtests/StartListTime.h"
#include "navtests/frmMet_Dll.h"
#include "navtests/frmTimeConst_Dll.h"
#include "competitors/frmCompAdd.h"
#include "tracks/frmGPS_DLL.h"
#include "tracks/frmExpTrk_DLL.h"
#include "tracks/frmImpTrk_Dll.h"
#include "tracks/frmRBT_DLL.h"
#include "tolvex/Vexlink.h"

#include "common/DateText.h"
#include "common/Locale.h"
#include "common/OleDate.h"
#include "common/VbNumber.h"
#include "database/AppInfo.h"
#include "database/Globals.h"
#include "navigation/NavDiagnostic.h"
#include "ui/WindowGlobals.h"
#include "navtests/frmNavTest_Dll_New.h"
#include "ui/CommonWidgets.h"
#include "ui/ProgressPacer.h"
#include "ui/WindowSlots.h"
#include "ui/Prompts.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Light red behind a scheduling key that askRecalculation marks, and behind the Cancel and Update
// keys of the take-off time editor.
const QColor kHint(255, 128, 128);

} // namespace

// The grid's mouse events, taken before the grid sees them: the press, the
// drag over the rows and the release are the window's own.
class GridEvents : public QObject {
public:
    // The object name is what the window's destructor searches for when it deletes the filter
    // early. The search covers direct children only, so the window must stay the parent.
    explicit GridEvents(NavTestWindow* w) : QObject(w), m_window(w) { setObjectName(QStringLiteral("gridEvents")); }
    // The result of gridEvent decides what becomes of the event: true ends it here and the table
    // never runs its own selection for it, false lets painting, wheel and the rest through.
    bool eventFilter(QObject*, QEvent* event) override { return m_window->gridEvent(event); }

private:
    NavTestWindow* m_window;
};

namespace {

// The window's replaceable clock goes before the system time when it is set. The time proposed for
// a new test and the guard on a route change both read the moment from here.
QDateTime now()
{
    return NavTestWindow::clock ? NavTestWindow::clock() : QDateTime::currentDateTime();
}

// Undoes askRecalculation: the application's own palette replaces the tinted one, and the "hint"
// property goes back to false with it, so that colour and property keep telling the same thing.
void setFace(QPushButton* b)
{
    b->setPalette(QApplication::palette(b));
    b->setAutoFillBackground(false);
    b->setProperty("hint", false);
}

} // namespace

// The order matters: buildControls renames keys that the frame must already have, and the minimum
// size is taken last, because minimumSizeHint can only count controls that exist.
NavTestWindow::NavTestWindow(const NavTestWindowOptions& options, int slot)
    : RecordWindow(options.objectName, slot), m_options(options)
{
    policy.addText = QStringLiteral("New NavTest");
    policy.editText = QStringLiteral("Edit record");
    policy.noRecordsText = QStringLiteral("No Records in Table");
    setCaption(QStringLiteral("Navigation Test"));
    setupFrame(QStringLiteral("tbrNavTest"));
    buildControls();
    // The height of 5760 twips is also the base from which Fill_FlxGrid works out a taller frame
    // for long start lists, so the two numbers belong together.
    setGeometryTwips(3500, 1700, m_options.firstWidthTwips, 5760);
    // Never so small that a key or caption is cut off.
    setMinimumSize(QSize(twipsToPx(9000), twipsToPx(4600)).expandedTo(minimumSizeHint()));
}

NavTestWindow::~NavTestWindow()
{
    // The globals are cleared only while they still point here. If another window has registered
    // itself in the meantime, its pointer must stay.
    if (gNavTestView == this)
        gNavTestView = nullptr;
    if (gNavTestLink == this)
        gNavTestLink = nullptr;
    // The grid outlives this part of the window: its last events (while the
    // base classes delete it) must not reach a window that is gone.
    delete findChild<QObject*>(QStringLiteral("gridEvents"), Qt::FindDirectChildrenOnly);
}

// The controls are kept by index and the other methods rely on the numbers. Keys 0 and 1 schedule,
// 2 and 3 move, 4 to 6 shift, 7 to 9 open, cancel and store the time editor, 11 swaps. Date boxes
// 0 and 1 belong to the record, box 2 is the editor that is laid over the grid.
void NavTestWindow::buildControls()
{
    // Toolbar: the frame's keys with this window's captions, and its own keys.
    toolKey(QStringLiteral("Update"))->setText(QStringLiteral("Uppd."));
    toolKey(QStringLiteral("Help"))->setVisible(false);
    const struct {
        const char* key;
        const char* tip;
    } tips[] = {{"AddNew", "Add Navigation Test..."}, {"Edit", "Edit Navigation Test Information..."},
                {"Update", "Update Database..."},     {"Cancel", "Cancel Changes..."},
                {"Delete", "Delete Navigation Test..."}, {"Print", "Print... "},
                {"Close", "Close Form..."}};
    for (const auto& t : tips)
        toolKey(QLatin1String(t.key))->setToolTip(QLatin1String(t.tip));
    auto when = [this](std::function<bool()> f) { return f; };
    const struct {
        const char* key;
        const char* text;
        const char* tip;
    } keys[] = {{"Route", "Route", "Select Route for the Flight Test .."},
                {"Comp", "Comp", "Select Competitors..."},
                {"TimeConst", "Time C", "Set Time Constants.."},
                {"Met", "Met", "Set Meterological Data.."},
                {"GPS", "GPS", "Download tracklog to Orvane from GPS..."},
                {"Import", "Imp.", "Import tracklog to Orvane from file..."},
                {"Export", "Exp.", "Export tracklog file..."}};
    for (const auto& k : keys) {
        const QString key = QLatin1String(k.key);
        std::function<bool()> cond;
        // The conditions build on one another: Route, Comp and TimeConst need a current test, Met
        // needs competitors as well, and the three tracklog keys need a route on top of that. Each
        // lambda reads the members when it is called, so a changed m_compCount or mintRouteNr
        // counts without setting the condition again.
        if (key == QLatin1String("Met"))
            cond = when([this] { return hasTest() && m_compCount > 0; });
        else if (key == QLatin1String("Route") || key == QLatin1String("Comp") || key == QLatin1String("TimeConst"))
            cond = when([this] { return hasTest(); });
        else if (key == QLatin1String("GPS") || key == QLatin1String("Import") || key == QLatin1String("Export"))
            cond = when([this] { return hasTest() && m_compCount > 0 && mintRouteNr > 0; });
        QAction* a = addToolKey(key, QLatin1String(k.text), true, false, cond);
        a->setToolTip(QLatin1String(k.tip));
    }
    // Edit gets an empty condition, unlike Delete and Print: with no test in the table beginEdit
    // turns into beginAdd, so the key has something to do there too.
    setKeyCondition(QStringLiteral("Edit"), {});
    setKeyCondition(QStringLiteral("Delete"), [this] { return hasTest(); });
    setKeyCondition(QStringLiteral("Print"), [this] { return hasTest(); });
    mnuRoute = new QMenu(this);
    mnuRoute->setObjectName(QStringLiteral("mnuRoute"));
    mnuGps = new QMenu(this);
    mnuGps->setObjectName(QStringLiteral("mnuGps"));
    mnuImport = new QMenu(this);
    mnuImport->setObjectName(QStringLiteral("mnuImport"));
    const std::pair<const char*, QMenu*> menus[] = {{"Route", mnuRoute}, {"GPS", mnuGps}, {"Import", mnuImport}};
    for (const auto& [key, menu] : menus) {
        QAction* a = toolKey(QLatin1String(key));
        a->setMenu(menu);
        // MenuButtonPopup splits the button: a click on the key itself still triggers its action,
        // and only the arrow beside it opens the menu.
        if (auto* b = qobject_cast<QToolButton*>(toolBar()->widgetForAction(a)))
            b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    connect(mnuRoute, &QMenu::triggered, this, [this](QAction* e) { routeChosen(e); });
    connect(mnuImport, &QMenu::triggered, this, [this](QAction* e) { importChosen(e); });
    // The logger menu: one entry per logger family, refreshed from the logger
    // library each time it drops down.
    for (int i = 1; i <= 9; ++i)
        mnuGps->addAction(QString())->setData(i);
    // aboutToShow comes before the menu is drawn, early enough for the texts and the visibility of
    // the nine empty entries to be filled in.
    connect(mnuGps, &QMenu::aboutToShow, this, [this] { tbrNavTest_ButtonDropDown(); });
    connect(mnuGps, &QMenu::triggered, this, [this](QAction* e) { loggerChosen(e); });

    // Rows 0 to 2: the test's fields, the route label and the grid's caption,
    // with the scheduling buttons at their right. Row 3: the grid, and the
    // narrow column of the move, shift and swap buttons.
    auto* grid = new QGridLayout(content());
    auto label = [this](int i, const QString& text) {
        lblNavTest[size_t(i)] = new QLabel(text, content());
        lblNavTest[size_t(i)]->setObjectName(QStringLiteral("lblNavTest_%1").arg(i));
        return lblNavTest[size_t(i)];
    };
    auto edit = [this](const QString& name) {
        auto* e = new QLineEdit(content());
        e->setObjectName(name);
        return e;
    };
    txtNavTest[0] = edit(QStringLiteral("txtNavTest_0"));
    txtNavTest[0]->setAlignment(Qt::AlignCenter);
    mskDate[0] = edit(QStringLiteral("mskDate_0"));
    mskDate[1] = edit(QStringLiteral("mskDate_1"));
    // The boxes are as wide as the longest text they hold.
    const QFontMetrics fm(txtNavTest[0]->font());
    // Room for the frame and the cursor beside the measured text: with an average character of 7
    // pixels this is 2 * 7 + 8 = 22 pixels.
    const int boxMargin = 2 * fm.averageCharWidth() + 8;
    txtNavTest[0]->setFixedWidth(fm.horizontalAdvance(QStringLiteral("00000")) + boxMargin);
    mskDate[0]->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00 MMM 0000")) + boxMargin);
    mskDate[1]->setFixedWidth(fm.horizontalAdvance(QStringLiteral("00:00:00")) + boxMargin);
    auto* fields = new QHBoxLayout;
    fields->addWidget(label(0, QStringLiteral("Test No:")));
    fields->addWidget(txtNavTest[0]);
    fields->addSpacing(fm.averageCharWidth());
    fields->addWidget(label(1, QStringLiteral("Date:")));
    fields->addWidget(mskDate[0]);
    fields->addSpacing(fm.averageCharWidth());
    fields->addWidget(label(2, QStringLiteral("First Takeoff Time:")));
    fields->addWidget(mskDate[1]);
    fields->addStretch();
    grid->addLayout(fields, 0, 0);
    label(4, QString());
    lblNavTest[4]->setStyleSheet(QStringLiteral("background: #E0E0E0; font-weight: bold;"));
    grid->addWidget(lblNavTest[4], 1, 0);
    label(3, QStringLiteral("Competitors flight order and flight times."));
    lblNavTest[3]->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    grid->addWidget(lblNavTest[3], 2, 0);
    label(5, QStringLiteral("Change firts Start No to:"))->hide();

    flxOrder = new QTableWidget(content());
    flxOrder->setObjectName(QStringLiteral("flxOrder"));
    flxOrder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxOrder->setSelectionMode(QAbstractItemView::SingleSelection);
    flxOrder->verticalHeader()->hide();
    // The filter sits on the viewport, not on the table: the mouse events of a scroll area arrive
    // there, in the coordinates that rowAt and columnAt expect.
    flxOrder->viewport()->installEventFilter(new GridEvents(this));
    grid->addWidget(flxOrder, 3, 0, 1, 2);

    auto* side = new QVBoxLayout;
    auto* editorKeys = new QHBoxLayout;
    auto* sideRight = new QVBoxLayout;
    const char* captions[12] = {"&Optimize Takeoff Times", "&Recalculate Time on Track", "Up", "Down",
                                "+ 5\nmin.", "- 1\nmin.", "- 5\nmin.", "&Change ToT for a single competitor",
                                "C&ancel", "&Update", "Reclculate Start No", "Swap"};
    const char* tipsCmd[12] = {"Optimize the takeoff time  ..",
                               "Recalculates time on track without changing takeoff times ..",
                               "Move selected competitor one step up..",
                               "Move selected competitor one step down..",
                               "Add 5 minutes to the takeoff time for the selected and subsequent competitors..",
                               "Subtract 1 minut from the takeoff time for the selected and subsequent competitors..",
                               "Subtract 5 minutes from the takeoff time for the selected and subsequent competitors..",
                               "Change takeoff time for a single competitor ..",
                               "Undo changes to takeoff time ..",
                               "Update takeoff time for selected competitor ..",
                               "",
                               ""};
    // The captured index is what cmdNavTest_Click switches on, so captions and tips must keep this
    // order. Button 10 joins none of the three layouts and is hidden below.
    for (int i = 0; i < 12; ++i) {
        auto* b = new QPushButton(QLatin1String(captions[i]), content());
        b->setObjectName(QStringLiteral("cmdNavTest_%1").arg(i));
        b->setToolTip(QLatin1String(tipsCmd[i]));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdNavTest_Click(i); });
        cmdNavTest[size_t(i)] = b;
        if ((i >= 2 && i <= 6) || i == 11)
            sideRight->addWidget(b);
        else if (i >= 7 && i <= 9)
            editorKeys->addWidget(b);
        else if (i < 2)
            side->addWidget(b);
    }
    side->addLayout(editorKeys);
    cmdNavTest[7]->setDefault(true);
    // The Cancel and Update keys of the time editor keep this tint for good. They stay hidden
    // until openEditor shows them in the place of key 7.
    for (int i : {8, 9}) {
        QPalette p = cmdNavTest[size_t(i)]->palette();
        p.setColor(QPalette::Button, kHint);
        cmdNavTest[size_t(i)]->setPalette(p);
        cmdNavTest[size_t(i)]->setAutoFillBackground(true);
        cmdNavTest[size_t(i)]->hide();
    }
    cmdNavTest[10]->hide();
    cmdNavTest[11]->setEnabled(false);
    side->addStretch();
    sideRight->addStretch();
    grid->addLayout(side, 0, 1, 3, 1);
    grid->addLayout(sideRight, 3, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(3, 1);

    // The editor is in no layout, since openEditor gives it the rectangle of a cell. It is a child
    // of the content and not of the grid, because openEditor disables the grid, and a child would
    // be disabled along with it.
    mskDate[2] = new QLineEdit(content());
    mskDate[2]->setObjectName(QStringLiteral("mskDate_2"));
    mskDate[2]->hide();
    txtNavTest[1] = edit(QStringLiteral("txtNavTest_1"));
    txtNavTest[1]->hide();
    // The note is a child of the grid, so it lies over the cells, moves with the grid and is cut
    // off at its edge.
    txtNavTest[2] = new QLineEdit(QStringLiteral("ToolTip"), flxOrder);
    txtNavTest[2]->setObjectName(QStringLiteral("txtNavTest_2"));
    txtNavTest[2]->setReadOnly(true);
    txtNavTest[2]->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    txtNavTest[2]->hide();
    tmrNavTest = new QTimer(this);
    tmrNavTest->setObjectName(QStringLiteral("tmrNavTest"));
    // Single-shot, so one start hides the note once. Starting it again while it runs begins the
    // full time anew, which gives a second note its own five seconds.
    tmrNavTest->setSingleShot(true);
    connect(tmrNavTest, &QTimer::timeout, this, [this] { txtNavTest[2]->hide(); });
    pgrNavTest = new QProgressBar(content());
    pgrNavTest->setObjectName(QStringLiteral("pgrNavTest"));
    pgrNavTest->hide();
    grid->addWidget(pgrNavTest, 4, 0, 1, 3);

    // Only the boxes of the record itself are registered as fields. The time editor and the note
    // are shown and hidden by their own methods.
    for (QLineEdit* e : {txtNavTest[0], mskDate[0], mskDate[1]})
        addField(e);
}

// ---------------------------------------------------------------- helpers

QChar NavTestWindow::timeSeparator() const
{
    // The user's date form decides: a date shown with '-' gives ':' between hours, minutes and
    // seconds, any other gives '.'. Today as 2024-05-17 leads to 10:05:00, today as 17 May 2024 to
    // 10.05.00. Input masks, shown times and parsing must all use this one result, or a time would
    // not fit its own box.
    return shownDate(clockToday()).contains(QLatin1Char('-')) ? QLatin1Char(':') : QLatin1Char('.');
}

// True from beginAdd or beginEdit until save or cancelEntry resets the flags. Methods called from
// outside, such as competitorsChanged and showTestsAfterImport, ask here first so that they do not
// overwrite an entry under way.
bool NavTestWindow::entryState() const
{
    return mbolAddNew || mbolEdit;
}

// Row 1 is the first competitor, which is row 0 of the table. The result is nullptr for row 0, for
// a row past the end and for a column that this window's layout does not have, so callers must
// test it.
QTableWidgetItem* NavTestWindow::cell(int row, ColumnKind kind) const
{
    const int c = m_options.columns.index(kind);
    if (row < 1 || c < 0 || row > flxOrder->rowCount())
        return nullptr;
    return flxOrder->item(row - 1, c);
}

// A cell that does not exist is passed over in silence, so the same code can paint windows with
// different sets of columns.
void NavTestWindow::paintCell(int row, ColumnKind kind, const QColor& back, const QColor& fore)
{
    if (QTableWidgetItem* it = cell(row, kind)) {
        it->setBackground(back);
        it->setForeground(fore);
    }
}

// The blue is more than a mark for the eye: flxOrder_Click reads the background back to see
// whether the clicked name is the one already picked.
void NavTestWindow::markName(int row, bool on)
{
    paintCell(row, ColumnKind::Name, on ? gridcolour::SelectionBlue : gridcolour::White,
              on ? gridcolour::White : gridcolour::Black);
}

void NavTestWindow::clearNameMarks()
{
    for (int r = 1; r <= flxOrder->rowCount(); ++r)
        markName(r, false);
}

// Element 0 is row 1. The locks come from m_gridRows, the copy read with the grid, so a change of
// locks must be written there as well as to the database.
std::vector<bool> NavTestWindow::lockedRows() const
{
    std::vector<bool> out;
    for (const StartListGridRow& r : m_gridRows)
        out.push_back(r.locked);
    return out;
}

QString NavTestWindow::cellTip(int row, ColumnKind column) const
{
    return mstrCellTip.at(row, m_options.columns.index(column));
}

// ------------------------------------------------------------ record data

int NavTestWindow::rowCount() const { return rstNavTest.RecordCount(); }
// AbsolutePosition counts from 1 and the form's rows count from 0, hence the 1 taken off here and
// added again in moveTo. No current record gives -1.
int NavTestWindow::currentRow() const { return rstNavTest.hasCurrent() ? rstNavTest.AbsolutePosition() - 1 : -1; }
void NavTestWindow::moveTo(int row) { rstNavTest.setAbsolutePosition(row + 1); }

// Both numbers must be set before Fill_TextBox, which queries the route line and the start list by
// gintNavTestNr and reaches SetButtons, which reads mintRouteNr. TimeTest comes last because it
// paints cells that the fill has to create first.
void NavTestWindow::showCurrent()
{
    // Adopts the current test.
    gintNavTestNr = int16_t(rstNavTest.value(QStringLiteral("NavTestNr")).toInt());
    // A test without a route has null here and gets 0, the value that the key conditions and
    // SetButtons take as "no route".
    mintRouteNr = optionalInt(rstNavTest.value(QStringLiteral("RouteNr"))).value_or(0);
    Fill_TextBox();
    TimeTest();
}

// Opens the records again in order of date. The position held before is lost, so each caller picks
// one afterwards: by number, by bookmark, by position or the first.
void NavTestWindow::Get_Data()
{
    rstNavTest.open(gcnnDatabase,
                    QStringLiteral("SELECT * FROM NavTest WHERE NavTestNr > 0 ORDER BY NavTest.Date, NavTestNr"));
}

QString NavTestWindow::statusText() const
{
    if (mbolAddNew)
        return policy.addText;
    if (mbolEdit)
        return policy.editText;
    return RecordWindow::statusText();
}

// Searches by number, because a position means something else after a new query or another sort
// order. A test missing from the open records ends the caller's guarded block with
// NoCurrentRecord.
void NavTestWindow::positionOn(int navTestNr)
{
    rstNavTest.MoveFirst();
    if (!rstNavTest.Find(QStringLiteral("NavTestNr"), navTestNr, true))
        throw Error(err::NoCurrentRecord);
}

// Loads the tests and shows one of them: with gintNavTestNr at 0 a test dated today, or the first
// in the list if there is none, otherwise the test that was current before. It does not run the
// check, so a caller that wants the marks calls TimeTest afterwards.
void NavTestWindow::GetData()
{
    guard(this, QStringLiteral("GetData"), [&] {
        Get_Data();
        // Emptied before the early return below, so that no start list or route line stays in
        // sight when the table holds no tests.
        flxOrder->setRowCount(0);
        lblNavTest[4]->clear();
        if (rstNavTest.RecordCount() == 0)
            return;
        if (gintNavTestNr == 0) {
            rstNavTest.MoveFirst();
            if (!rstNavTest.Find(QStringLiteral("Date"), dateToOle(clockToday()), true))
                rstNavTest.MoveFirst();
        } else {
            positionOn(gintNavTestNr);
        }
        gintNavTestNr = int16_t(rstNavTest.value(QStringLiteral("NavTestNr")).toInt());
        mintRouteNr = optionalInt(rstNavTest.value(QStringLiteral("RouteNr"))).value_or(0);
        Fill_TextBox();
    });
    updateStatus();
}

void NavTestWindow::Fill_TextBox()
{
    if (!rstNavTest.hasCurrent())
        return;
    txtNavTest[0]->setText(rstNavTest.text(QStringLiteral("NavTestNr")));
    const QVariant date = rstNavTest.value(QStringLiteral("Date"));
    if (!date.isNull())
        mskDate[0]->setText(shownDate(oleToDate(date.toDouble())));
    // The time is stored as a fraction of a day: 0.25 becomes 21600000 ms and so 06:00:00. The
    // colons then turn into the user's separator, which the input mask of the box demands.
    const QVariant first = rstNavTest.value(QStringLiteral("FirstToT"));
    if (!first.isNull()) {
        QString t = hhmmss(daysToMs(first.toDouble()));
        mskDate[1]->setText(t.replace(QLatin1Char(':'), timeSeparator()));
    }
    Fill_Labels();
    if (!txtNavTest[0]->text().isEmpty())
        Fill_FlxGrid();
    // Last, when the globals and the grid already belong to the new test: the open child windows
    // load themselves again for it.
    refreshChildren();
}

// The inner join finds no row when the test has no route or names one that does not exist. Both
// cases end in the red line that asks for a route.
void NavTestWindow::Fill_Labels()
{
    guard(this, QStringLiteral("Fill_Labels"), [&] {
        Statement q(gcnnDatabase, QStringLiteral(
            "SELECT n.TimeToLG, r.RouteName, r.RouteDist, r.OptLG FROM Route r INNER JOIN NavTest n "
            "ON r.RouteNr = n.RouteNr WHERE n.NavTestNr = ?"));
        q.bind({gintNavTestNr});
        if (q.step()) {
            gbolOptLG = isTrue(q.value(3));
            // TimeToLG counts only when the route has OptLG set. Without it, or with a null in the
            // test, 0 is used.
            gintTimeToLG = int16_t(gbolOptLG && !q.value(0).isNull() ? q.value(0).toInt() : 0);
            lblNavTest[4]->setStyleSheet(QStringLiteral("background: #E0E0E0; font-weight: bold; color: blue;"));
            lblNavTest[4]->setText(QStringLiteral("Route ") + q.value(1).toString()
                                   + QStringLiteral(".   Total distance, ")
                                   + numberText(roundHalfEven(q.value(2).toDouble(), 2))
                                   + QStringLiteral(" NM."));
        } else {
            lblNavTest[4]->setStyleSheet(QStringLiteral("background: #E0E0E0; font-weight: bold; color: red;"));
            lblNavTest[4]->setText(routetext::SelectRoute);
        }
    });
}

void NavTestWindow::refreshChildren()
{
    // The windows that show the current test, in their slot order.
    frmCompAdd::navTestMoved();
    if (auto* w = frmMet_Dll::loaded())
        w->Get_Data();
    if (auto* w = frmTimeConst_Dll::loaded())
        w->Get_Data();
    if (auto* w = frmGPS_DLL::loaded())
        w->Get_Data();
    if (auto* w = frmImpTrk_Dll::loaded())
        w->Get_Data();
    if (auto* w = frmExpTrk_DLL::loaded())
        w->Get_Data();
}

// Closes every window that refreshChildren keeps up to date, and frmRBT_DLL as well. It runs when
// this window unloads and when the last test has been deleted, as none of them has a test to work
// on then.
void NavTestWindow::unloadChildren()
{
    frmCompAdd::navTestUnloaded();
    if (auto* w = frmExpTrk_DLL::loaded())
        w->unloadForm();
    if (auto* w = frmGPS_DLL::loaded())
        w->unloadForm();
    if (auto* w = frmImpTrk_Dll::loaded())
        w->unloadForm();
    if (auto* w = frmMet_Dll::loaded())
        w->unloadForm();
    if (auto* w = frmRBT_DLL::loaded())
        w->unloadForm();
    if (auto* w = frmTimeConst_Dll::loaded())
        w->unloadForm();
}

// ------------------------------------------------------------- the grid

void NavTestWindow::Fill_FlxGrid()
{
    // Builds the whole grid anew from the database. Afterwards m_gridRows, m_compCount and the
    // table's rows must agree, since the mouse handlers index m_gridRows by table row. New items
    // start black on white, so picks and check colours are gone until TimeTest paints again.
    guard(this, QStringLiteral("Fill_FlxGrid"), [&] {
        const StartListColumns& cols = m_options.columns;
        flxOrder->setColumnCount(cols.count());
        QStringList headers;
        for (int c = 0; c < cols.count(); ++c)
            headers << cols.at(c).header;
        flxOrder->setHorizontalHeaderLabels(headers);
        m_gridRows = readStartListGrid(gcnnDatabase, gintNavTestNr);
        m_compCount = int(m_gridRows.size());
        int toRoute = 0;
        std::optional<int> homerun;
        if (rstNavTest.hasCurrent()) {
            homerun = optionalInt(rstNavTest.value(QStringLiteral("TimeForHomerun")));
            // After FlexGrid_TimeClear has removed times, the time to the route counts as 0 for
            // this one fill. The flag is reset at the end of the method.
            if (!mbolTimesCleared)
                toRoute = optionalInt(rstNavTest.value(QStringLiteral("TimeToRoute"))).value_or(0);
        }
        // Going through zero rows drops the old items together with any row heights that
        // fitColumns had enlarged for wrapped names.
        flxOrder->setRowCount(0);
        flxOrder->setRowCount(m_compCount);
        for (int r = 0; r < m_compCount; ++r) {
            const StartListGridRow& row = m_gridRows[size_t(r)];
            const QStringList texts = startListCellTexts(row, cols, toRoute, homerun);
            for (int c = 0; c < cols.count(); ++c) {
                auto* it = new QTableWidgetItem(texts[c]);
                it->setTextAlignment(cols.at(c).centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
                it->setBackground(gridcolour::White);
                it->setForeground(gridcolour::Black);
                flxOrder->setItem(r, c, it);
            }
            if (gbolPent && row.pent)
                paintCell(r + 1, ColumnKind::StartNr, gridcolour::PentathlonGreen, gridcolour::Black);
            if (row.locked)
                paintCell(r + 1, ColumnKind::Locked, gridcolour::LockRed, gridcolour::White);
        }
        // The current cell waits in the Locked column, where moveCompetitor and shift return at
        // once. The move and shift keys therefore do nothing until the user has clicked a row.
        if (m_compCount > 0)
            flxOrder->setCurrentCell(0, cols.index(ColumnKind::Locked));
        fitColumns();
        // One more than the competitors, for the header. Up to ten rows fit the designed height.
        // 14 competitors make 15 rows, so the wanted height is 5760 twips plus five row heights.
        const int rows = m_compCount + 1;
        if (rows > 10)
            growFrameHeight(twipsToPx(5760) + (rows - 10) * flxOrder->rowHeight(0));
        SetButtons(!entryState());
        mbolTimesCleared = false;
        markStaleFinishTimes();
    });
}

// The frame only grows here. A shorter start list later leaves it at the size it has, which may
// also be one the user gave it.
void NavTestWindow::growFrameHeight(int want)
{
    // A longer start list makes the window taller, as far as its container
    // has room (moving up where it must): the grid keeps its last row in
    // sight and scrolls through the rest. A maximised window keeps the
    // area's size.
    QWidget* f = frame();
    if (f->isMaximized() || f->isFullScreen() || f->height() >= want)
        return;
    int roomHeight = want;
    if (const QWidget* room = f->parentWidget())
        roomHeight = room->height();
    else if (const QScreen* screen = f->screen())
        roomHeight = screen->availableGeometry().height();
    // Example: 900 pixels are wanted, the container is 800 high and the frame stands at y = 200.
    // The height becomes 800, and as 200 + 800 goes past the container, the frame moves up to y =
    // 0 first.
    const int height = std::min(want, roomHeight);
    if (height <= f->height())
        return;
    if (f->y() + height > roomHeight)
        f->move(f->x(), std::max(0, roomHeight - height));
    f->resize(f->width(), height);
}

void NavTestWindow::competitorsChanged()
{
    // While a test is entered the grid holds the entry's layout; the stored
    // names show when it ends.
    if (!entryState() && hasTest())
        Fill_FlxGrid();
}

// Only the route line follows the change at once. The times in the grid stay as stored, and the
// recalculation key lights up when they no longer fit.
void NavTestWindow::routeChanged()
{
    if (!entryState() && hasTest())
        Fill_Labels();
    markStaleFinishTimes();
}

// This only lights key 1 and does not put the light out. runSchedule resets the key's face before
// its pass and calls this again at the end, so the light returns only if something is still off.
void NavTestWindow::markStaleFinishTimes()
{
    // The stored finish-point times follow the route as it is now: a point
    // moved since they were computed (in the waypoint window, by an import,
    // from the master) asks for "Recalculate Time on Track" as a wind change does.
    if (entryState() || gintNavTestNr == 0)
        return;
    // Only a hint: a test that cannot be read now gets none (its own
    // commands say why when they run).
    try {
        // A route change whose plan said the stored times no longer hold
        // (the start point deleted, say, which leaves no route to time them on).
        if (timesNoLongerHold(gintNavTestNr)
            || !finishTimesOffTheRoute(readScheduleInput(gcnnDatabase, gintNavTestNr)).empty())
            askRecalculation(1);
    } catch (const Error&) {
    }
}

// Three steps: widths from the contents, then a wider frame, then narrower name columns for what
// is still missing. The last two need a window that is laid out, so a hidden one stops after the
// first, and showEvent calls this method again.
void NavTestWindow::fitColumns()
{
    // Each column keeps its designed width, or what its header (bold while
    // current) and its cells need where the user's fonts need more.
    QFont bold = flxOrder->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const QFontMetrics cells(flxOrder->font());
    // What the style draws around a heading and around a cell's text, and
    // a little air: the columns together fit a small screen.
    const QStyle* style = flxOrder->style();
    const int headMargin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, flxOrder) + 1;
    const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, flxOrder) + 1) + 1;
    // A time column holds any time the scheduling may write into it later,
    // in the user's time form ("10:05:00 AM" where times have 12 hours), on
    // one line: the texts' advances rounded up.
    const QFont cellFont = flxOrder->font();
    // Ten in the morning and ten in the evening are measured because both have a two-digit hour in
    // a 12-hour form too, once with each of its day-half marks.
    int timeWidth = 0;
    for (const qint64 ms : {qint64(10) * 3600000, qint64(22) * 3600000})
        timeWidth = std::max(timeWidth, wholeTextWidth(cellFont, defaultTimeText(ms)) + margin);
    int total = 0;
    for (int c = 0; c < m_options.columns.count(); ++c) {
        int width = std::max(twipsToPx(m_options.columns.at(c).widthTwips),
                             fm.horizontalAdvance(m_options.columns.at(c).header) + headMargin);
        switch (m_options.columns.at(c).kind) {
        case ColumnKind::TakeOff:
        case ColumnKind::TimeAtSp:
        case ColumnKind::TimeAtFp:
        case ColumnKind::EstLanding:
            width = std::max(width, timeWidth);
            break;
        case ColumnKind::Wind:
            // Any wind the weather window may write into it later.
            width = std::max(width, wholeTextWidth(cellFont, windText(360, 30)) + margin);
            break;
        default:
            break;
        }
        for (int r = 0; r < flxOrder->rowCount(); ++r)
            if (const QTableWidgetItem* it = flxOrder->item(r, c))
                width = std::max(width, wholeTextWidth(cellFont, it->text()) + margin);
        flxOrder->setColumnWidth(c, width);
        total += width;
    }
    // The window grows to show every column, as far as its container
    // allows, moving left where it must. The layout may give part of the
    // growth to the keys beside the grid first: a few rounds.
    if (!isVisible() || frame()->isMaximized() || frame()->isFullScreen())
        return;
    // Above 0 when the columns, the table's frame and a visible scroll bar need more than the
    // grid's present width. It is measured again after each resize, because the layout decides how
    // much of the growth reaches the grid.
    const auto missingWidth = [&] {
        const QScrollBar* bar = flxOrder->verticalScrollBar();
        return total + 2 * flxOrder->frameWidth() + (bar->isVisible() ? bar->width() : 0) - flxOrder->width();
    };
    for (int round = 0; round < 3; ++round) {
        const int missing = missingWidth();
        QWidget* f = frame();
        const QWidget* room = f->parentWidget();
        const int roomWidth = room ? room->width() : f->width() + std::max(missing, 0);
        // Example: a frame 800 wide with 150 missing in a container of 900 becomes 900 wide. The
        // next round finds no more room and stops, and the remaining 50 pixels are left to the
        // name columns. The outer max keeps a frame that is already wider than its container from
        // shrinking.
        const int width = std::max(f->width(), std::min(f->width() + missing, roomWidth));
        if (missing <= 0 || width == f->width())
            break;
        if (f->x() + width > roomWidth)
            f->move(std::max(0, roomWidth - width), f->y());
        f->resize(width, f->height());
    }
    // Where the container has no more room, the columns of names give up
    // what is missing, the widest first (a long name and a long aircraft
    // type alike), each down to its longest word or heading: their texts
    // break between words onto more lines, and the rows grow to show them whole, so that
    // the times and the lock show without scrolling across.
    int missing = missingWidth();
    // The least width is that of the heading or of the longest part without a break, whichever is
    // more. It is capped at the present width, so a column that is already narrower is not taken
    // for one that could grow.
    const auto narrowest = [&](int c) {
        int least = fm.horizontalAdvance(m_options.columns.at(c).header) + headMargin;
        for (int r = 0; r < flxOrder->rowCount(); ++r)
            if (const QTableWidgetItem* it = flxOrder->item(r, c))
                least = std::max(least, widestUnbrokenPart(cells, it->text()) + margin);
        return std::min(least, flxOrder->columnWidth(c));
    };
    std::vector<std::pair<int, int>> giving; // column, its least width
    // A column missing from this window's layout has index -1 and is left out. If none of the four
    // is there, the list is empty and the loop below ends at once.
    for (const ColumnKind kind : {ColumnKind::Name, ColumnKind::AcType, ColumnKind::Country, ColumnKind::AcReg})
        if (const int c = m_options.columns.index(kind); c >= 0)
            giving.emplace_back(c, narrowest(c));
    bool narrowed = false;
    // Example: the name has 40 pixels above its least, the aircraft type 25, and 20 are missing.
    // The name gives 15 alone, then the two take turns for the last 5. The loop also ends when the
    // widest candidate has nothing left to give, and the grid then has to scroll.
    while (missing > 0) {
        // The column with the most room above its least gives a pixel.
        const auto widest = std::max_element(giving.begin(), giving.end(), [&](const auto& a, const auto& b) {
            return flxOrder->columnWidth(a.first) - a.second < flxOrder->columnWidth(b.first) - b.second;
        });
        if (widest == giving.end() || flxOrder->columnWidth(widest->first) <= widest->second)
            break;
        flxOrder->setColumnWidth(widest->first, flxOrder->columnWidth(widest->first) - 1);
        --missing;
        narrowed = true;
    }
    // Texts wrap onto more lines only where a column lost width, so the row heights are left alone
    // otherwise.
    if (narrowed)
        flxOrder->resizeRowsToContents();
}

void NavTestWindow::FlexGrid_TimeClear()
{
    // The flag is set only if clearStartListTimes reports that it changed something. The fill
    // below stands outside the guard, so the grid shows what is stored even if the clearing
    // failed.
    guard(this, QStringLiteral("FlexGrid_TimeClear"), [&] {
        if (clearStartListTimes(gcnnDatabase, gintNavTestNr) > 0)
            mbolTimesCleared = true;
    });
    Fill_FlxGrid();
}

// Reads the start list and the test's constants, lets checkStartList judge them and lays its
// colours and notes over the grid. It neither fills the grid nor writes to the database, so the
// grid must already hold the same rows in the same order.
void NavTestWindow::TimeTest()
{
    guard(this, QStringLiteral("TimeTest"), [&] {
        if (!rstNavTest.hasCurrent())
            return;
        QStringList aircraft;
        // The registrations are taken from the grid cells, one for each row. A window without that
        // column passes empty texts, so the list still has as many entries as the table has rows.
        for (int r = 1; r <= flxOrder->rowCount(); ++r)
            aircraft << (cell(r, ColumnKind::AcReg) ? cell(r, ColumnKind::AcReg)->text() : QString());
        CheckConstants k = readCheckConstants(gcnnDatabase, gintNavTestNr);
        std::vector<CheckRow> rows = readCheckRows(gcnnDatabase, gintNavTestNr, aircraft);
        // While a test is edited the grid shows the times laid out, not yet stored.
        if (m_pendingLayout) {
            // Laid-out rows are matched to the stored ones by their place in the list, and only
            // those with store set replace anything. The length of both lists is tested, as they
            // were read at different times.
            const std::vector<ScheduledRow>& laid = m_pendingLayout->result.rows;
            for (size_t i = 0; i < rows.size() && i < laid.size(); ++i)
                if (laid[i].store) {
                    rows[i].toTime = laid[i].toTime;
                    // The finish time goes through timeOfDayToSecond here, in CalcStartTime and in
                    // rewriteEstLanding, the places where it stands in for a stored one.
                    rows[i].fpTime = timeOfDayToSecond(laid[i].fpTime);
                }
        }
        const CheckResult r = checkStartList(rows, k);
        if (r.status == CheckStatus::NoTimeConstants) {
            MsgBox(checktext::NoTimeConstants, vbExclamation);
            return;
        }
        // The note store counts rows from 1 and columns from 0, which is why it gets one row more
        // than the table. With oneRowKeepsTips a list of a single competitor keeps the notes it
        // has.
        if (r.tipsReset && !(m_options.oneRowKeepsTips && flxOrder->rowCount() == 1))
            mstrCellTip.reset(flxOrder->rowCount() + 1, flxOrder->columnCount());
        for (const CellPaint& p : r.paints)
            paintCell(p.row, p.column, p.back, p.fore);
        for (const CellTip& t : r.tips)
            mstrCellTip.set(t.row, m_options.columns.index(t.column), t.entry);
        if (r.currentRow > 0)
            flxOrder->setCurrentCell(r.currentRow - 1, m_options.columns.index(ColumnKind::AcReg));
        if (r.status == CheckStatus::MissingSecondTime)
            MsgBox(checktext::MissingTakeOff, vbOKOnly, checktext::MissingTakeOffTitle);
        // Thrown last, so the colours and notes that the check did return are already on the grid
        // when the error ends the block.
        if (r.status == CheckStatus::Error)
            throw Error(r.errorNumber);
    });
}

// Turns the mouse events into start-list rows counted from 1. Below the last row rowAt gives -1,
// which becomes 0, and the handlers take 0 as "no row". The four mouse types return true and so
// never reach the table itself. A double click on a take-off time works like key 7 and opens the
// editor.
bool NavTestWindow::gridEvent(QEvent* event)
{
    {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseMove
            || t == QEvent::MouseButtonDblClick) {
            auto* m = static_cast<QMouseEvent*>(event);
            const QPoint pos = m->position().toPoint();
            const int row = flxOrder->rowAt(pos.y()) + 1;
            const int col = flxOrder->columnAt(pos.x());
            if (t == QEvent::MouseButtonPress)
                gridPress(row, col, m->button());
            else if (t == QEvent::MouseMove)
                gridMove(row);
            else if (t == QEvent::MouseButtonRelease)
                gridRelease(row, col, m->button(), pos);
            else if (m->button() == Qt::LeftButton && col == m_options.columns.index(ColumnKind::TakeOff) && row > 0)
                cmdNavTest_Click(7);
            return true;
        }
    }
    return false;
}

// Remembers where the press happened and decides whether a drag may start: only with the left
// button, on a name, in a row that is not locked. The state is reset before the header test, so a
// press there cannot leave an old drag running.
void NavTestWindow::gridPress(int row, int col, Qt::MouseButton button)
{
    mintMouseButton = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 0;
    m_dragging = false;
    m_dragBroken = false;
    m_pressRow = row;
    m_pressCol = col;
    if (row < 1 || col < 0)
        return; // the header row starts nothing
    flxOrder->setCurrentCell(row - 1, col);
    if (col != m_options.columns.index(ColumnKind::Name))
        return;
    mintDragRow = row;
    if (mintMouseButton == 1 && !m_gridRows[size_t(row) - 1].locked)
        m_dragging = true;
}

// The current cell follows the mouse, and gridRelease later takes the drop row from it. When the
// mouse leaves the rows, the last row reached stays the target.
void NavTestWindow::gridMove(int row)
{
    if (!m_dragging || m_dragBroken || row < 1)
        return;
    flxOrder->setCurrentCell(row - 1, flxOrder->currentColumn());
    if (m_gridRows[size_t(row) - 1].locked)
        m_dragBroken = true; // a locked row ends the drag with nothing changed
}

// The right button shows the cell's note. With the left one, a drag that ends on another row moves
// the competitor, and a drag that met a locked row does nothing at all. A drag that returns to its
// own row falls through and counts as a click.
void NavTestWindow::gridRelease(int row, int col, Qt::MouseButton button, const QPoint& pos)
{
    if (button == Qt::RightButton) {
        showCellTip(row, col, pos);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    if (m_dragging) {
        m_dragging = false;
        if (m_dragBroken)
            return;
        const int target = flxOrder->currentRow() + 1;
        if (target != mintDragRow) {
            guard(this, QStringLiteral("flxOrder_DragDrop"), [&] {
                // The places are read again from the database, so the drop works on the stored
                // order and not on texts in the grid. A result other than Done returns before
                // anything is written.
                const EditResult r = dropCompetitor(readStartListPlaces(gcnnDatabase, gintNavTestNr), mintDragRow,
                                                    target);
                if (r.status != EditStatus::Done)
                    return;
                applyRowChanges(gcnnDatabase, gintNavTestNr, r.changes);
                afterReorder();
            });
            return;
        }
    }
    // A release on the pressed row is a click on the pressed cell (the press
    // may have scrolled the grid to show that cell whole).
    if (row == m_pressRow && m_pressRow >= 1 && m_pressCol >= 0)
        flxOrder_Click(m_pressRow, m_pressCol);
}

// Acts on a finished left click by column: a name is picked for a move or a swap, a take-off time
// marks its competitor, the lock cell changes locks, and the other cells only enable key 7.
void NavTestWindow::flxOrder_Click(int row, int col)
{
    if (mintMouseButton != 1)
        return;
    guard(this, QStringLiteral("flxOrder_Click"), [&] {
        flxOrder->setCurrentCell(row - 1, col);
        const StartListColumns& cols = m_options.columns;
        // With two competitors picked, the next click on whatever cell starts over: both picks are
        // dropped and Swap goes off.
        if (m_picks.secondPicked) {
            m_picks = StartListPicks{};
            cmdNavTest[11]->setEnabled(false);
        }
        QTableWidgetItem* it = flxOrder->item(row - 1, col);
        // A second click on the picked name takes the pick back. The colour alone is not enough,
        // because a click on a take-off time turns the name blue as well without picking it.
        if (it && it->background().color() == gridcolour::SelectionBlue && m_picks.firstPicked) {
            markName(row, false);
            m_picks.firstPicked = false;
            return;
        }
        if (m_gridRows.empty())
            return;
        // Kept for shift and flxOrder_LockClick, which work on this row and not on the table's
        // current cell.
        mintSelRow = row;
        const ColumnKind kind = cols.at(col).kind;
        if (kind == ColumnKind::Name) {
            if (!m_picks.firstPicked)
                clearNameMarks();
            const int startNr = flxOrder->item(row - 1, cols.index(ColumnKind::StartNr))->text().toInt();
            const NameClickResult r = nameClick(m_picks, lockedRows(), row, startNr);
            if (r.markRow > 0)
                markName(r.markRow, true);
            flxOrder->setFocus();
            if (r.kind == NameClick::SecondPick) {
                // Two competitors are picked: keys 2 to 7 work on a single one and go off, and
                // only Swap stays for the pair.
                for (int i = 2; i <= 7; ++i)
                    cmdNavTest[size_t(i)]->setEnabled(false);
                cmdNavTest[11]->setEnabled(true);
            } else if (r.kind == NameClick::FirstPick) {
                for (int i = 2; i <= 6; ++i)
                    cmdNavTest[size_t(i)]->setEnabled(true);
                cmdNavTest[11]->setEnabled(false);
                cmdNavTest[7]->setEnabled(true);
            }
        } else if (kind == ColumnKind::TakeOff) {
            clearNameMarks();
            markName(row, true);
            cmdNavTest[7]->setEnabled(true);
        } else if (kind == ColumnKind::Locked && (!gbolSharedComp || gbolMaster)) {
            // Reached only when the competition is not shared, or on its master. On a sub
            // competition a click in this column just enables key 7, as it does in the other plain
            // columns.
            flxOrder_LockClick();
        } else {
            cmdNavTest[7]->setEnabled(true);
        }
    });
}

// One click may change several rows: lockClick returns the rows and the direction. The result goes
// to the database, to m_gridRows, to the cell text and to the colour, and these must change
// together, because lockedRows and the drag test read m_gridRows while the user reads the cell.
void NavTestWindow::flxOrder_LockClick()
{
    clearNameMarks();
    const LockWalk w = orvane::lockClick(lockedRows(), mintSelRow);
    applyRowChanges(gcnnDatabase, gintNavTestNr, lockChanges(readStartListPlaces(gcnnDatabase, gintNavTestNr), w));
    for (int row : w.rows) {
        m_gridRows[size_t(row) - 1].locked = w.locking;
        if (QTableWidgetItem* it = cell(row, ColumnKind::Locked))
            it->setText(w.locking ? QStringLiteral("yes") : QStringLiteral("no"));
        paintCell(row, ColumnKind::Locked, w.locking ? gridcolour::LockRed : gridcolour::White,
                  w.locking ? gridcolour::White : gridcolour::Black);
    }
    // allLocked is optional, and when it is empty the former value stays. It must be set before
    // SetButtons, which turns keys 0 and 1 off when all rows are locked.
    if (w.allLocked)
        mbolAllLocked = *w.allLocked;
    SetButtons(!entryState());
    // The wind window works on the unlocked competitors, so an open one has to load again when the
    // locks change.
    if (auto* met = frmMet_Dll::loaded())
        met->Get_Data();
}

void NavTestWindow::showCellTip(int row, int col, const QPoint& pos)
{
    guard(this, QStringLiteral("flxOrder_MouseUp"), [&] {
        QString text;
        int width = 0;
        // A cell without a note cannot be split into text and width, and nothing is shown for it.
        if (!CellTips::split(mstrCellTip.at(row, col), &text, &width))
            return;
        QLineEdit* tip = txtNavTest[2];
        // The note shows from its start, as wide as its text needs where the
        // grid has the room.
        showStoredText(tip, text);
        tip->resize(std::min(std::max(twipsToPx(width), textBoxWidth(tip, text)), flxOrder->width()),
                    tip->sizeHint().height());
        // Example: in a grid 600 pixels wide a note of 200 asked for at x = 500 would end at 700,
        // so it starts at 400 and its whole text stays in sight.
        int left = pos.x();
        if (flxOrder->width() < left + tip->width())
            left = flxOrder->width() - tip->width();
        tip->move(left, pos.y());
        tip->show();
        tip->raise();
        tmrNavTest->start(5000);
    });
}

// ------------------------------------------------------- enabled states

void NavTestWindow::SetButtons(bool browse)
{
    // While browsing, both scheduling keys need competitors and a route, and key 1 also needs a
    // second competitor. The move and shift keys go by the number of competitors alone. A fully
    // locked list turns keys 0 and 1 off in both modes. The result depends on m_compCount,
    // mintRouteNr and mbolAllLocked, so they must be set before the call.
    RecordWindow::SetButtons(browse);
    const bool ready = m_compCount > 0 && mintRouteNr > 0;
    if (browse) {
        cmdNavTest[0]->setEnabled(ready && !mbolAllLocked);
        cmdNavTest[1]->setEnabled(ready && m_compCount > 1 && !mbolAllLocked);
        for (int i = 2; i <= 6; ++i)
            cmdNavTest[size_t(i)]->setEnabled(m_compCount > 1);
    } else {
        // A new test pending: the scheduling would act on the test shown before.
        cmdNavTest[0]->setEnabled(!mbolAllLocked && !mbolAddNew);
        cmdNavTest[1]->setEnabled(!mbolAllLocked && !mbolAddNew);
        cmdNavTest[11]->setEnabled(false);
        for (int i = 2; i <= 6; ++i)
            cmdNavTest[size_t(i)]->setEnabled(false);
    }
    // Off at first, and on again only through enableSingleTakeOffKey, which also asks for a
    // current row and for no complete pair of picks.
    cmdNavTest[7]->setEnabled(false);
    if (browse)
        enableSingleTakeOffKey();
}

bool NavTestWindow::hasTest() const
{
    return rstNavTest.RecordCount() > 0 && rstNavTest.hasCurrent();
}

void NavTestWindow::enableSingleTakeOffKey()
{
    cmdNavTest[7]->setEnabled(!entryState() && !m_picks.secondPicked && m_compCount > 0
                              && flxOrder->currentRow() >= 0);
}

void NavTestWindow::SetFields(bool editable)
{
    RecordWindow::SetFields(editable);
    // The number can be typed only for a new test. Everything stored for a test is found by this
    // number, so an edit must not change it.
    txtNavTest[0]->setReadOnly(!(editable && mbolAddNew));
    // The grid goes off while the boxes are open, since its commands write at once and an edit
    // must be able to end with nothing changed.
    flxOrder->setEnabled(!editable);
}

// -------------------------------------------------------------- records

bool NavTestWindow::beginAdd()
{
    // Only proposes a test: the next number, today's date and the present time. Nothing is written
    // before save.
    Get_Data();
    const int next = proposedNavTestNr(gcnnDatabase);
    if (rstNavTest.RecordCount() > 0) {
        // The bookmark is where cancelEntry returns to, here the first test of the list. With an
        // empty table none is set, and cancelEntry looks at the record count before it uses one.
        rstNavTest.MoveFirst();
        m_bookmark = rstNavTest.bookmark();
        rstNavTest.MoveLast();
    }
    txtNavTest[0]->setText(QString::number(next));
    mskDate[0]->setText(shownDate(clockToday()));
    QString t = now().time().toString(QStringLiteral("HH:mm:ss"));
    mskDate[1]->setText(t.replace(QLatin1Char(':'), timeSeparator()));
    // The table and m_gridRows are emptied together, because the mouse handlers use a table row as
    // an index into m_gridRows.
    flxOrder->setRowCount(0);
    m_gridRows.clear();
    // The new test has no route yet: nothing of the test shown before.
    lblNavTest[4]->clear();
    m_pendingLayout.reset();
    m_pastDateAccepted.reset();
    mbolAddNew = true;
    txtNavTest[0]->setFocus();
    return true;
}

bool NavTestWindow::beginEdit()
{
    // With no test to edit, Edit becomes the entry of a new one, so mbolAddNew is set instead of
    // mbolEdit.
    if (rstNavTest.RecordCount() == 0)
        return beginAdd();
    m_bookmark = rstNavTest.bookmark();
    m_pendingLayout.reset();
    m_pastDateAccepted.reset();
    mbolEdit = true;
    mskDate[0]->setFocus();
    return true;
}

void NavTestWindow::cancelEntry()
{
    // The flags go first: the fill started by showCurrent asks entryState for the state of the
    // keys, and markStaleFinishTimes does nothing while an entry runs.
    mbolEdit = false;
    mbolAddNew = false;
    // Times laid out during the edit were never stored: the grid shows the
    // start list as it is.
    m_pendingLayout.reset();
    m_pastDateAccepted.reset();
    Get_Data();
    if (rstNavTest.RecordCount() == 0) {
        // Nothing to show: the new test's proposed values go too.
        clearFields();
        return;
    }
    // The bookmark was taken from an earlier opening of the records. If it no longer leads
    // anywhere, the first test is shown.
    if (!m_bookmark || !rstNavTest.setBookmark(*m_bookmark))
        rstNavTest.MoveFirst();
    showCurrent();
}

// The count and the route number go to 0 along with the texts, because the key conditions and
// SetButtons read them and would otherwise leave keys on for a test that is not there.
void NavTestWindow::clearFields()
{
    for (QLineEdit* box : txtNavTest)
        box->clear();
    for (QLineEdit* box : mskDate)
        box->clear();
    lblNavTest[4]->clear();
    flxOrder->setRowCount(0);
    m_gridRows.clear();
    m_compCount = 0;
    mintRouteNr = 0;
}

void NavTestWindow::showTestsAfterImport()
{
    if (entryState())
        return;
    // With 0 GetData chooses a test again. The number shown before may no longer exist after an
    // import, and positionOn would then throw.
    gintNavTestNr = 0;
    GetData();
    if (rstNavTest.RecordCount() > 0)
        TimeTest();
    else
        clearFields();
    setMode(Mode::Browse);
}

// Checks number, date and time in turn. Each refusal puts the focus on its box and returns false
// with nothing written, so the entry stays open. Only then is the test inserted or updated. An
// error while writing also returns false and leaves m_pendingLayout in place, so the laid-out
// times are not lost.
bool NavTestWindow::save()
{
    // A number is demanded only for a new test. During an edit the box is read-only and
    // gintNavTestNr names the test.
    const auto nr = navTestNumber(txtNavTest[0]->text());
    if (mbolAddNew && !nr) {
        MsgBox(recordtext::InputNumeric, vbCritical);
        txtNavTest[0]->setFocus();
        return false;
    }
    const auto date = readDateText(mskDate[0]->text());
    if (!date) {
        MsgBox(dateRefusal(recordtext::DateBoxName, mskDate[0]->text()), vbExclamation);
        mskDate[0]->setFocus();
        return false;
    }
    // The question comes once for each past date. If the save then fails on a bad time, the
    // accepted date is remembered and a second try does not ask again, while a different past date
    // does.
    if (*date < clockToday() && m_pastDateAccepted != *date) {
        if (MsgBox(recordtext::DatePassed, vbYesNo | vbCritical, recordtext::DatePassedTitle) != vbYes) {
            mskDate[0]->setFocus();
            return false;
        }
        m_pastDateAccepted = *date;
    }
    const auto first = parseMaskedTime(mskDate[1]->text(), timeSeparator());
    if (!first) {
        MsgBox(recordtext::BadFirstToT, vbExclamation);
        mskDate[1]->setFocus();
        return false;
    }
    const bool ok = guard(this, QStringLiteral("NavTestUpdate"), [&] {
        if (mbolAddNew) {
            NewNavTest t;
            t.navTestNr = *nr;
            t.date = dateToOle(*date);
            // Milliseconds since midnight become a fraction of a day: 06:00:00 is 21600000 ms and
            // is stored as 0.25.
            t.firstToT = msToDays(*first);
            t.leapSec = gintLeapSec;
            // The offset is taken at the test's own date and time and not at the present moment. A
            // test entered in winter for a summer day gets the summer offset where the time zone
            // has one.
            t.utcLocalDiff = utcOffsetHours(QTimeZone::systemTimeZone(), *date,
                                            QTime::fromMSecsSinceStartOfDay(int(*first)));
            insertNavTest(gcnnDatabase, t);
            // From here the new test is the current one, and GetData below looks for it by this
            // number.
            gintNavTestNr = int16_t(*nr);
        } else {
            // The test's row and the times laid out during the edit, whole or not at all.
            gcnnDatabase.transaction([&] {
                updateNavTestDate(gcnnDatabase, gintNavTestNr, dateToOle(*date), msToDays(*first));
                if (m_pendingLayout) {
                    writeSchedule(gcnnDatabase, m_pendingLayout->in, m_pendingLayout->result);
                    clearTimesNoLongerHold(gintNavTestNr);
                    // CalcRW gets nothing but the test's number, so the laid-out times must be in
                    // the database before it runs. Inside the transaction it sees them already.
                    orvane::CalcRW(gcnnDatabase, gintNavTestNr);
                }
            });
        }
    });
    if (!ok)
        return false;
    // Noted before the layout is dropped: the check runs again only for an edit that laid out
    // times. It must run without m_pendingLayout, which it would otherwise put over the stored
    // times.
    const bool laidOut = m_pendingLayout.has_value();
    m_pendingLayout.reset();
    m_pastDateAccepted.reset();
    GetData();
    mbolEdit = false;
    mbolAddNew = false;
    if (laidOut)
        TimeTest();
    return true;
}

// Deletes after up to two questions: one about related records, if there are any, with No as its
// default, and then the question about the test itself. A No to either leaves the database
// unchanged.
void NavTestWindow::removeCurrent()
{
    if (!rstNavTest.hasCurrent())
        throw Error(err::NoCurrentRecord);
    // Taken before the delete, since afterwards there is no current record to ask, and reloadAt
    // needs it to find the neighbour.
    const int position = rstNavTest.AbsolutePosition();
    const int nr = rstNavTest.value(QStringLiteral("NavTestNr")).toInt();
    const bool onlyTest = rstNavTest.RecordCount() == 1;
    const RelatedRecords related = countRelated(gcnnDatabase, nr, onlyTest);
    if (related.total > 0
        && MsgBox(relatedQuestion(nr, related), vbYesNo | vbExclamation | vbDefaultButton2, recordtext::RelatedTitle)
            != vbYes) {
        MsgBox(recordtext::NotAllowedDelete + QString::number(nr), vbInformation, recordtext::NotAllowedDeleteTitle);
        return;
    }
    if (MsgBox(deleteQuestion(nr), vbYesNo | vbCritical, recordtext::DeleteQuestionTitle) != vbYes) {
        if (m_options.reloadsWhenDeleteDeclined)
            reloadAt(position, false);
        return;
    }
    {
        PacedProgressBar bar(pgrNavTest);
        // At least 1, because a QProgressBar whose range runs from 0 to 0 shows a busy animation.
        // The bar starts full and runs down, as deleteNavTest reports how many records are left.
        bar.setMaximum(std::max(related.total, 1));
        bar.setValue(related.total);
        pgrNavTest->setVisible(related.total > 0);
        deleteNavTest(gcnnDatabase, nr, onlyTest, [&](int left) { bar.setValue(left); });
    }
    pgrNavTest->hide();
    reloadAt(position, true);
}

void NavTestWindow::reloadAt(int position, bool check)
{
    Get_Data();
    flxOrder->setRowCount(0);
    m_gridRows.clear();
    m_compCount = 0;
    const int count = rstNavTest.RecordCount();
    if (count > 0) {
        // The tests behind a deleted one move up, so the same position shows the next test.
        // Example: deleting test 5 of 5 leaves 4, position 5 is past the end and 4 is shown.
        // Deleting test 2 of 5 shows the former third.
        rstNavTest.setAbsolutePosition(position > count ? position - 1 : position);
        if (check) {
            showCurrent();
        } else {
            // The test as stored, without the marks of a check.
            gintNavTestNr = int16_t(rstNavTest.value(QStringLiteral("NavTestNr")).toInt());
            mintRouteNr = optionalInt(rstNavTest.value(QStringLiteral("RouteNr"))).value_or(0);
            Fill_TextBox();
            SetButtons(true);
        }
    } else {
        // No test left: nothing of the deleted one stays in sight, and the
        // windows that work on a test close.
        unloadChildren();
        mintRouteNr = 0;
        txtNavTest[0]->clear();
        for (int i = 0; i < 2; ++i)
            mskDate[size_t(i)]->clear();
        lblNavTest[4]->clear();
        SetButtons(true);
    }
    // Override cursors are stacked, so the loop runs until none is left and the pointer is back to
    // normal whatever had been set before.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// ----------------------------------------------------------- scheduling

bool NavTestWindow::handleScheduleStop(const ScheduleResult& r, const QString& procedure)
{
    // Returns true when the caller has to stop. By then the message, if the status has one, is on
    // the screen, and for the statuses that clearsTimes names the stored times are gone and the
    // grid is filled again. CalcStartTime does not come here during an edit, because this may
    // write.
    if (r.status == ScheduleStatus::Ok)
        return false;
    if (auto d = scheduleDiagnostic(r, m_options.objectName, procedure))
        showDiagnostic(*d);
    if (clearsTimes(r.status))
        FlexGrid_TimeClear();
    return true;
}

// Opens the records in order of number, where Get_Data sorts by date. A position from before means
// another test now, so the current one is found again by its number, and the status text is
// renewed.
void NavTestWindow::reopenByNumber()
{
    rstNavTest.open(gcnnDatabase, QStringLiteral("SELECT * FROM NavTest WHERE NavTestNr > 0 ORDER BY NavTest.NavTestNr"));
    positionOn(gintNavTestNr);
    updateStatus();
}

// Writes the result, unless store is false, and then shows it. Element 0 of r.rows belongs to row
// 1 of the grid. Rows without store keep the cells they have.
void NavTestWindow::applySchedule(const ScheduleInput& in, const ScheduleResult& r, bool store)
{
    if (store) {
        writeSchedule(gcnnDatabase, in, r);
        clearTimesNoLongerHold(gintNavTestNr);
    }
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const ScheduledRow& s = r.rows[i];
        const int row = int(i) + 1;
        if (!s.store)
            continue;
        if (auto* it = cell(row, ColumnKind::TakeOff))
            it->setText(defaultTimeText(s.toTime));
        if (auto* it = cell(row, ColumnKind::TimeAtSp))
            it->setText(defaultTimeText(s.atSp));
        if (auto* it = cell(row, ColumnKind::TimeAtFp))
            it->setText(defaultTimeText(s.fpTime));
        // The current cell goes along with the rewriting and ends on the last row that got times,
        // in the column it was in before.
        flxOrder->setCurrentCell(row - 1, flxOrder->currentColumn());
    }
    std::vector<int> written;
    for (size_t i = 0; i < r.rows.size(); ++i)
        if (r.rows[i].store)
            written.push_back(int(i) + 1);
    // After writeSchedule, because the estimated landing is worked out from the finish times as
    // stored.
    rewriteEstLanding(written);
}

void NavTestWindow::rewriteEstLanding(const std::vector<int>& rows)
{
    // Beside every rewritten "Time at FP": the stored finish time and the
    // test's home run as they stand now.
    if (!m_options.columns.has(ColumnKind::EstLanding) || rows.empty())
        return;
    const std::optional<int> homerun = optionalInt(gcnnDatabase.scalar(
        QStringLiteral("SELECT TimeForHomerun FROM NavTest WHERE NavTestNr = ?"), {gintNavTestNr}));
    const std::vector<StartListPlace> places = readStartListPlaces(gcnnDatabase, gintNavTestNr);
    for (int row : rows)
        if (auto* it = cell(row, ColumnKind::EstLanding); it && row >= 1 && row <= int(places.size())) {
            // The stored time is only the start value. Where the running edit has laid out times
            // for this row, that finish time is used, as the database does not have it yet.
            std::optional<qint64> fp = places[size_t(row) - 1].fpTime;
            if (m_pendingLayout && size_t(row) <= m_pendingLayout->result.rows.size()
                && m_pendingLayout->result.rows[size_t(row) - 1].store)
                fp = timeOfDayToSecond(m_pendingLayout->result.rows[size_t(row) - 1].fpTime);
            it->setText(estimatedLanding(fp, homerun));
        }
}

// The scheduling pass behind keys 0 and 1 and behind the choice of a route: read, compute, then
// store or, during an edit, only lay out. mbolKeepToT picks between keeping and optimising
// take-offs, so a caller that needs a certain mode sets it first, as runSchedule does.
void NavTestWindow::CalcStartTime(std::optional<qint64> shownFirstToT)
{
    guard(this, QStringLiteral("CalcStartTime"), [&] {
        reopenByNumber();
        ScheduleInput in = readScheduleInput(gcnnDatabase, gintNavTestNr);
        if (shownFirstToT)
            in.constants.firstToT = shownFirstToT;
        // During an edit the times laid out before are the ones the grid shows.
        if (m_pendingLayout) {
            // A laid-out row is carried over only if it still belongs to the same competitor.
            // After a change in the start list a time must not pass to someone else who now has
            // the same place.
            const PendingLayout& before = *m_pendingLayout;
            for (size_t i = 0; i < in.rows.size() && i < before.result.rows.size() && i < before.in.rows.size(); ++i)
                if (before.result.rows[i].store && before.in.rows[i].compNr == in.rows[i].compNr) {
                    in.rows[i].toTime = before.result.rows[i].toTime;
                    in.rows[i].fpTime = timeOfDayToSecond(before.result.rows[i].fpTime);
                }
        }
        const ScheduleResult r = computeSchedule(in, mbolKeepToT ? ScheduleMode::Keep : ScheduleMode::Optimise);
        if (mbolEdit) {
            // Nothing is written before Update; a stop says why and keeps the grid.
            if (r.status != ScheduleStatus::Ok) {
                if (auto d = scheduleDiagnostic(r, m_options.objectName, QStringLiteral("CalcStartTime")))
                    showDiagnostic(*d);
                return;
            }
            // The new layout replaces the old one as a whole, so it first takes over what it did
            // not set itself. Example: the first pass gave row 3 the time 10:05 and the second
            // leaves that row alone, then row 3 keeps 10:05 and save writes the work of both
            // passes.
            PendingLayout laid{in, r};
            if (m_pendingLayout)
                // Rows this layout leaves alone keep the times the previous one gave them.
                for (size_t i = 0; i < laid.result.rows.size() && i < m_pendingLayout->result.rows.size(); ++i)
                    if (!laid.result.rows[i].store && m_pendingLayout->result.rows[i].store
                        && i < laid.in.rows.size() && laid.in.rows[i].compNr == m_pendingLayout->in.rows[i].compNr)
                        laid.result.rows[i] = m_pendingLayout->result.rows[i];
            m_pendingLayout = std::move(laid);
            // Shown from the merged layout and with store false: the grid then agrees with what
            // save will write, while the database stays as it was.
            applySchedule(m_pendingLayout->in, m_pendingLayout->result, false);
            tellWithoutTakeOff(in, r);
            return;
        }
        if (!handleScheduleStop(r)) {
            applySchedule(in, r);
            tellWithoutTakeOff(in, r);
        }
    });
}

void NavTestWindow::tellWithoutTakeOff(const ScheduleInput& in, const ScheduleResult& r)
{
    // An empty text means there is nothing to tell, and no message appears.
    const QString text = withoutTakeOffText(in, r);
    if (!text.isEmpty())
        MsgBox(text, vbExclamation, QStringLiteral("Take of Time"));
}

// Follows up on one changed take-off time. If asked to, and if rows come after this one, it offers
// to optimise from here on. Otherwise only this row gets new times. With 8 rows a change in row 8
// is never asked about, as no one follows.
void NavTestWindow::CalcStartTime_New(int row, bool askFromPosition)
{
    const QString procedure = askFromPosition ? m_options.recalcProcedure : QStringLiteral("CalcStartTime");
    guard(this, procedure, [&] {
        reopenByNumber();
        const ScheduleInput in = readScheduleInput(gcnnDatabase, gintNavTestNr);
        // The route is checked before the question is put, so the user is not asked about a pass
        // that cannot run.
        if (handleScheduleStop(checkScheduleRoute(in), procedure))
            return;
        const int n = int(in.rows.size());
        if (row < 1 || row > n)
            return;
        if (askFromPosition && row <= n - 1
            && MsgBox(fromPositionQuestion(in.rows[size_t(row) - 1]), vbYesNo | vbQuestion,
                      QStringLiteral("Take of Time"))
                == vbYes) {
            const ScheduleResult r = computeSchedule(in, ScheduleMode::Optimise, row);
            if (!handleScheduleStop(r, procedure))
                applySchedule(in, r);
            return;
        }
        // His own times only: every other row stays as stored, with or
        // without a take-off time of its own.
        ScheduleResult r = computeSchedule(in, ScheduleMode::Keep);
        if (handleScheduleStop(r, procedure))
            return;
        // The whole list is computed in Keep mode, then reduced to one row. The index counts from
        // 0, so row 4 is element 3.
        storeOnlyRow(r, size_t(row) - 1);
        applySchedule(in, r);
    });
}

void NavTestWindow::CalcRW()
{
    // The member has the same name as the free function and would be found first, so the call
    // needs orvane:: in front.
    guard(this, QStringLiteral("CalcRW"), [&] { orvane::CalcRW(gcnnDatabase, gintNavTestNr); });
}

void NavTestWindow::afterReorder()
{
    // The grid shows each competitor's own wind; a list whose route and times
    // allow it gets its route times and runways again, keeping every take-off.
    Fill_FlxGrid();
    const ScheduleInput in = readScheduleInput(gcnnDatabase, gintNavTestNr);
    // A single competitor without a set take-off time is enough to skip the new pass, and so is an
    // empty list. In that case only the check runs.
    bool allSet = !in.rows.empty();
    for (const ScheduleEntry& e : in.rows)
        allSet = allSet && isSetTime(e.toTime);
    if (allSet && routeGivesLegs(in.route)) {
        const ScheduleResult r = computeSchedule(in, ScheduleMode::Keep);
        if (!handleScheduleStop(r))
            applySchedule(in, r);
        TimeTest();
        CalcRW();
    } else {
        TimeTest();
    }
}

// ------------------------------------------------------------- commands

void NavTestWindow::cmdNavTest_Click(int index)
{
    guard(this, QStringLiteral("cmdNavTest_Click"), ErrorStyle::standard().withExtra(QString::number(index)), [&] {
        // Only the flags are cleared. The start numbers in m_picks must stay, because swapPicked
        // reads them a moment later in this same call.
        m_picks.firstPicked = false;
        m_picks.secondPicked = false;
        switch (index) {
        case 0:
        case 1: {
            // While the test is edited the First Takeoff Time box may hold a
            // time not saved yet: the times are laid out from the one it
            // shows, read once here.
            std::optional<qint64> shownFirstToT;
            if (mode() != Mode::Browse) {
                shownFirstToT = parseMaskedTime(mskDate[1]->text(), timeSeparator());
                if (!shownFirstToT) {
                    MsgBox(recordtext::BadFirstToT, vbExclamation);
                    mskDate[1]->setFocus();
                    return;
                }
            }
            if (index == 0 && m_options.asksBeforeOptimize
                && MsgBox(QStringLiteral("Are you sure you want to optimize start time?\r\nAll not locked start time "
                                         "optimize and change."),
                          vbYesNo | vbExclamation, QStringLiteral("Optimize Takeoff Times"))
                    != vbYes)
                return;
            // Key 1 keeps the take-off times and key 0 optimises them. While browsing
            // shownFirstToT is empty, and the stored first time counts.
            runSchedule(index == 1, shownFirstToT);
            break;
        }
        case 2: moveCompetitor(true); break;
        case 3: moveCompetitor(false); break;
        case 4: shift(5); break;
        case 5: shift(-1); break;
        case 6: shift(-5); break;
        case 7: openEditor(); break;
        case 8:
            toolBar()->setEnabled(true);
            closeEditor();
            break;
        case 9: storeEditor(); break;
        case 11: swapPicked(); break;
        default: break;
        }
    });
}

void NavTestWindow::runSchedule(bool keep, std::optional<qint64> shownFirstToT)
{
    // CalcStartTime reads the mode from this member. It stays set after the pass, so it also holds
    // for a later call that does not set it, such as the one after a route choice.
    mbolKeepToT = keep;
    // Optimize writes every finish-point time too: it answers a call for
    // "Recalculate Time on Track" as well (the check below marks what is
    // still off).
    setFace(cmdNavTest[keep ? 1 : 0]);
    if (!keep)
        setFace(cmdNavTest[1]);
    // The times follow the route as stored now, and so does its line.
    if (!entryState() && hasTest())
        Fill_Labels();
    CalcStartTime(shownFirstToT);
    // The planning pass keeps only the current test number.
    if (!keep && rstNavTest.hasCurrent())
        gintNavTestNr = int16_t(rstNavTest.value(QStringLiteral("NavTestNr")).toInt());
    TimeTest();
    // During an edit the new times are only laid out, and CalcRW would work on the old stored
    // ones. save runs it once the times are written.
    if (!mbolEdit)
        CalcRW();
    // A crew the pass could not give a time keeps the mark.
    markStaleFinishTimes();
}

// Moves the selected competitor by one place, exchanging him with his neighbour. moveUp or
// moveDown gives the changes to store and the upper of the two rows, and the grid then exchanges
// just these two rows instead of being filled again.
void NavTestWindow::moveCompetitor(bool up)
{
    const StartListColumns& cols = m_options.columns;
    if (flxOrder->currentColumn() == cols.index(ColumnKind::Locked) || flxOrder->currentRow() < 0)
        return;
    const int s = flxOrder->item(flxOrder->currentRow(), cols.index(ColumnKind::StartNr))->text().toInt();
    const std::optional<int> ds = optionalInt(rstNavTest.value(QStringLiteral("TimeDiffStart")));
    const EditResult r = up ? moveUp(readStartListPlaces(gcnnDatabase, gintNavTestNr), s, ds)
                            : moveDown(readStartListPlaces(gcnnDatabase, gintNavTestNr), s, ds);
    if (r.status == EditStatus::Error)
        throw Error(r.errorNumber);
    if (r.status != EditStatus::Done)
        return;
    applyRowChanges(gcnnDatabase, gintNavTestNr, r.changes);
    // Rows p and p + 1 change places. Moving row 5 up gives p = 4 and the selection follows to row
    // 4. Moving row 5 down gives p = 5 and the selection goes to row 6.
    const int p = r.upperRow;
    auto texts = [&](int row) {
        QStringList t;
        for (int c = 0; c < cols.count(); ++c)
            t << flxOrder->item(row - 1, c)->text();
        return t;
    };
    QStringList upper = texts(p), lower = texts(p + 1);
    exchangeGridRows(upper, lower, cols, r, optionalInt(rstNavTest.value(QStringLiteral("TimeToRoute"))).value_or(0));
    for (int c = 0; c < cols.count(); ++c) {
        flxOrder->item(p - 1, c)->setText(upper[c]);
        flxOrder->item(p, c)->setText(lower[c]);
    }
    // The first swap exchanges all data of the two rows, the second puts the lock flags back where
    // they were: a lock stays with its place in the list and does not travel with the competitor.
    std::swap(m_gridRows[size_t(p) - 1], m_gridRows[size_t(p)]);
    std::swap(m_gridRows[size_t(p) - 1].locked, m_gridRows[size_t(p)].locked);
    rewriteEstLanding({p, p + 1});
    // exchangeGridRows handles texts only. The background of the start number belongs to the table
    // item, so the pentathlon green has to be exchanged separately.
    if (gbolPent) {
        QTableWidgetItem* a = cell(p, ColumnKind::StartNr);
        QTableWidgetItem* b = cell(p + 1, ColumnKind::StartNr);
        const QBrush back = a->background();
        a->setBackground(b->background());
        b->setBackground(back);
    }
    TimeTest();
    const int moved = up ? p : p + 1;
    markName(up ? p + 1 : p, false);
    markName(moved, true);
    mintSelRow = moved;
    flxOrder->setFocus();
    flxOrder->setCurrentCell(moved - 1, cols.index(ColumnKind::Name));
}

// Shifts the take-off times from mintSelRow by the given minutes, negative for earlier. shiftTimes
// decides which rows change, and only their cells are rewritten.
void NavTestWindow::shift(int minutes)
{
    if (flxOrder->currentColumn() == m_options.columns.index(ColumnKind::Locked))
        return;
    const EditResult r = shiftTimes(readStartListPlaces(gcnnDatabase, gintNavTestNr), mintSelRow, minutes);
    if (r.status == EditStatus::SelectCompetitor) {
        MsgBox(edittext::SelectCompetitor, vbOKOnly, edittext::SelectCompetitorTitle);
        return;
    }
    if (r.status == EditStatus::Error)
        throw Error(r.errorNumber);
    const std::optional<int> toRoute = optionalInt(rstNavTest.value(QStringLiteral("TimeToRoute")));
    // Without the time to the route the start-point cells could not be worked out. The error comes
    // before applyRowChanges, so database and grid both stay as they were.
    if (!toRoute)
        throw Error(err::InvalidUseOfNull);
    applyRowChanges(gcnnDatabase, gintNavTestNr, r.changes);
    for (const RowChange& c : r.changes) {
        const qint64 to = daysToMs(c.fields.value(QStringLiteral("ToTime")).toDouble());
        const qint64 fp = daysToMs(c.fields.value(QStringLiteral("FPTime")).toDouble());
        cell(c.position, ColumnKind::TakeOff)->setText(defaultTimeText(to));
        // The time at the start point is not among the changes and follows from the take-off:
        // 10:00:00 and 12 minutes to the route give 10:12:00.
        cell(c.position, ColumnKind::TimeAtSp)->setText(defaultTimeText(to + qint64(*toRoute) * MsPerMinute));
        cell(c.position, ColumnKind::TimeAtFp)->setText(defaultTimeText(fp));
    }
    std::vector<int> shifted;
    for (const RowChange& c : r.changes)
        shifted.push_back(c.position);
    rewriteEstLanding(shifted);
    TimeTest();
    flxOrder->setFocus();
    flxOrder->setCurrentCell(mintSelRow - 1, m_options.columns.index(ColumnKind::Name));
    markName(mintSelRow, true);
}

// Lays the masked box over the take-off cell of the current row and shows Cancel and Update in the
// place of key 7. It stays open until closeEditor, which both of these keys reach.
void NavTestWindow::openEditor()
{
    const int col = m_options.columns.index(ColumnKind::TakeOff);
    if (flxOrder->currentRow() < 0)
        return;
    flxOrder->setCurrentCell(flxOrder->currentRow(), col);
    const QString mask = timeSeparator() == QLatin1Char(':') ? QStringLiteral("99:99:99;_")
                                                              : QStringLiteral("99.99.99;_");
    mskDate[2]->setInputMask(mask);
    QTableWidgetItem* it = flxOrder->item(flxOrder->currentRow(), col);
    flxOrder->setEnabled(false);
    const QRect rect = flxOrder->visualItemRect(it);
    // visualItemRect counts from the viewport's corner, while the editor is a child of content(),
    // so the corner has to be mapped from one to the other.
    mskDate[2]->setGeometry(QRect(flxOrder->viewport()->mapTo(content(), rect.topLeft()), rect.size()));
    mskDate[2]->show();
    mskDate[2]->raise();
    if (!it->text().isEmpty()) {
        // The stored take-off time of the place the editor writes (the
        // cell's text when the place has none).
        std::optional<qint64> shown = readGridTime(it->text());
        const std::vector<StartListPlace> places = readStartListPlaces(gcnnDatabase, gintNavTestNr);
        const int position = flxOrder->item(flxOrder->currentRow(), m_options.columns.index(ColumnKind::StartNr))->text().toInt();
        if (position >= 1 && size_t(position) <= places.size() && places[size_t(position) - 1].toTime)
            shown = places[size_t(position) - 1].toTime;
        QString t = hhmmss(shown.value_or(0));
        mskDate[2]->setText(t.replace(QLatin1Char(':'), timeSeparator()));
    }
    // The row is remembered by itself, because storeEditor sets mintSelRow anew and the current
    // cell moves during the pass that follows.
    mintEditRow = flxOrder->currentRow() + 1;
    mskDate[2]->setFocus();
    // Eight characters are the whole of a time such as 10:05:00, so the first digit typed replaces
    // the old time from its beginning.
    mskDate[2]->setSelection(0, 8);
    cmdNavTest[7]->hide();
    cmdNavTest[8]->show();
    cmdNavTest[9]->show();
}

// Puts grid and keys back, for Cancel as well as after storing. It does not read the typed time,
// so storeEditor must have taken it before.
void NavTestWindow::closeEditor()
{
    mskDate[2]->hide();
    flxOrder->setEnabled(true);
    cmdNavTest[7]->show();
    cmdNavTest[8]->hide();
    cmdNavTest[9]->hide();
    const int row = flxOrder->currentRow() + 1;
    flxOrder->setCurrentCell(row - 1, m_options.columns.index(ColumnKind::Name));
    markName(row, false);
    enableSingleTakeOffKey();
}

// Stores the typed time in steps that depend on each other: the take-off time first, then
// CalcStartTime_New, which reads it back from the database and works out the times that follow,
// then a full fill and the check.
void NavTestWindow::storeEditor()
{
    const StartListColumns& cols = m_options.columns;
    mintSelRow = flxOrder->item(mintEditRow - 1, cols.index(ColumnKind::StartNr))->text().toInt();
    // displayText keeps the '_' of places left open, which text() would strip, so
    // editorTakeOffTime gets to see an unfinished time as it stands in the box.
    QString text = mskDate[2]->displayText();
    const std::optional<qint64> t = editorTakeOffTime(text, timeSeparator());
    mskDate[2]->setText(text);
    if (!t) {
        // The editor stays open on the time to mend.
        MsgBox(editorTimeRefusal(timeSeparator()), vbExclamation);
        mskDate[2]->setFocus();
        return;
    }
    const EditResult r = setTakeOffTime(readStartListPlaces(gcnnDatabase, gintNavTestNr), mintSelRow, *t);
    if (r.status == EditStatus::Error)
        throw Error(r.errorNumber);
    applyRowChanges(gcnnDatabase, gintNavTestNr, r.changes);
    closeEditor();
    // Leaves Keep as the mode for a later CalcStartTime that does not choose one itself, so a time
    // set by hand is not optimised away after a change of route.
    mbolKeepToT = true;
    // gbolDevMode decides whether the question about the following competitors is asked. Without
    // it just this row gets new times.
    CalcStartTime_New(mintEditRow, gbolDevMode);
    // The grid shows what is stored, also for a locked competitor.
    Fill_FlxGrid();
    TimeTest();
    flxOrder->setCurrentCell(mintEditRow - 1, flxOrder->currentColumn());
}

void NavTestWindow::swapPicked()
{
    const EditResult r =
        swapCompetitors(readStartListPlaces(gcnnDatabase, gintNavTestNr), m_picks.firstStartNr, m_picks.secondStartNr);
    if (r.status == EditStatus::Done)
        applyRowChanges(gcnnDatabase, gintNavTestNr, r.changes);
    // Picks, keys and marks are reset whether or not the swap was made, so a refused swap does not
    // leave the window waiting for a pair.
    m_picks = StartListPicks{};
    for (int i = 2; i <= 6; ++i)
        cmdNavTest[size_t(i)]->setEnabled(true);
    cmdNavTest[11]->setEnabled(false);
    clearNameMarks();
    afterReorder();
}

// ------------------------------------------------------- toolbar menus

void NavTestWindow::Fill_tbrNavTest()
{
    guard(this, QStringLiteral("Fill_tbrNavTest"), [&] { fillMenus(); });
}

void NavTestWindow::fillMenus()
{
    // routeChosen knows the two special entries by their text alone, so "No route" and "No routes
    // available" must read the same there and here. The other entries carry their route number as
    // data. "No route" is offered only when at least one route exists.
    mnuRoute->clear();
    Statement q(gcnnDatabase, QStringLiteral("SELECT RouteNr, RouteName FROM Route ORDER BY RouteNr"));
    bool any = false;
    while (q.step()) {
        if (!any)
            mnuRoute->addAction(QStringLiteral("No route"))->setObjectName(QStringLiteral("mnuRouteNone"));
        any = true;
        QAction* a = mnuRoute->addAction(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString());
        a->setData(q.value(0).toInt());
    }
    if (!any)
        mnuRoute->addAction(QStringLiteral("No routes available"));
    mnuImport->clear();
    // importChosen hands the text of the chosen entry on as the file format, so these words are
    // more than labels and must suit the import window.
    QStringList types = {QStringLiteral(".GAC file"),         QStringLiteral(".GPX file"),
                         QStringLiteral(".NMEA file"),        QStringLiteral("(Garmin) .TRK file"),
                         QStringLiteral("(Garmin) .TXT file"), QStringLiteral("(GPSU) .TXT file")};
    if (gstrDbVersion >= QLatin1String("2.7.5"))
        types << QStringLiteral("[.KML file]");
    for (const QString& t : types) {
        mnuImport->addAction(t)->setData(QStringLiteral("ImpTrk"));
    }
}

// Gives the test another route or takes its route away. All refusals come before the first write:
// unreadable boxes, tracks or answers that hold the present route, and the time left before the
// first take-off. A return at any of them leaves the stored route as it was.
void NavTestWindow::routeChosen(QAction* entry)
{
    guard(this, QStringLiteral("tbrNavTest_ButtonMenuClick"), ErrorStyle::standard().withExtra(QStringLiteral("Route")),
          [&] {
              const auto nr = navTestNumber(txtNavTest[0]->text());
              if (!nr)
                  throw Error(err::TypeMismatch);
              gintNavTestNr = int16_t(*nr);
              const auto date = readDateText(mskDate[0]->text());
              if (!date) {
                  MsgBox(dateRefusal(recordtext::DateBoxName, mskDate[0]->text()), vbExclamation);
                  mskDate[0]->setFocus();
                  return;
              }
              const auto first = parseMaskedTime(mskDate[1]->text(), timeSeparator());
              if (!first)
                  throw Error(err::TypeMismatch);
              // The guard protects a route the test already has: a test
              // without one may be given one at any time.
              const QVariant stored = gcnnDatabase.scalar(
                  QStringLiteral("SELECT RouteNr FROM NavTest WHERE NavTestNr = ?"), {gintNavTestNr});
              // A stored 0 counts as no route, just as null does.
              const bool hasRoute = stored.isValid() && !stored.isNull() && stored.toInt() != 0;
              // A test that holds tracks or answers keeps its route, whatever
              // the clock: they belong to its legs and targets.
              const bool otherRoute = entry->text() == QLatin1String("No route")
                  || (entry->text() != QLatin1String("No routes available") && entry->data().toInt() != stored.toInt());
              if (hasRoute && otherRoute)
                  if (const auto refusal = testRouteChangeRefusal(gintNavTestNr)) {
                      MsgBox(*refusal, vbExclamation, appTitle());
                      return;
                  }
              const RouteGuard guard = hasRoute ? routeChangeGuard(now(), *date, QTime::fromMSecsSinceStartOfDay(int(*first)))
                                                : RouteGuard::Allowed;
              switch (guard) {
              case RouteGuard::Refused:
                  MsgBox(routetext::AfterFirstTakeOff, vbExclamation, appTitle());
                  return;
              case RouteGuard::Ask:
                  if (MsgBox(routetext::LessThanTwoHours, vbYesNo | vbExclamation, appTitle()) != vbYes)
                      return;
                  break;
              case RouteGuard::Allowed: break;
              }
              // Set to 0 until a route is really chosen. For the two special entries it stays
              // there, and SetButtons below turns the scheduling keys off.
              mintRouteNr = 0;
              const QString text = entry->text();
              if (text == QLatin1String("No routes available")) {
                  lblNavTest[4]->setText(routetext::NoRouteSelected);
              } else if (text == QLatin1String("No route")) {
                  gcnnDatabase.execute(QStringLiteral("UPDATE NavTest SET RouteNr = NULL WHERE NavTestNr = ?"),
                                       {gintNavTestNr});
                  // The stored times were worked out for the route just removed, so they go with
                  // it. This fills the grid again, and the route line gets its text afterwards.
                  FlexGrid_TimeClear();
                  lblNavTest[4]->setText(routetext::NoRouteSelected);
              } else {
                  mintRouteNr = entry->data().toInt();
                  // Written before CalcStartTime, which reads the route from the database and
                  // would otherwise schedule on the old one.
                  gcnnDatabase.execute(QStringLiteral("UPDATE NavTest SET RouteNr = ? WHERE NavTestNr = ?"),
                                       {mintRouteNr, gintNavTestNr});
                  CalcStartTime();
                  Fill_Labels();
              }
              SetButtons(true);
          });
}

void NavTestWindow::importChosen(QAction* entry)
{
    guard(this, QStringLiteral("tbrNavTest_ButtonMenuClick"), ErrorStyle::standard().withExtra(QStringLiteral("Imp.")),
          [&] {
              frmImpTrk_Dll::open()->setFormatText(entry->text());
              SetButtons(true);
          });
}

void NavTestWindow::tbrNavTest_ButtonDropDown()
{
    // Asks the logger library for the state of its nine types each time the menu opens. Types
    // count from 1 and the list from 0, so entries[0] shows type 1. Without the library the
    // entries stay as they are.
    guard(this, QStringLiteral("tbrNavTest_ButtonDropDown"), ErrorStyle::standard().withExtra(QStringLiteral("GPS")),
          [&] {
              if (!Ultimate)
                  return;
              Ultimate->FindCom();
              const QList<QAction*> entries = mnuGps->actions();
              for (int i = 1; i <= 9 && i <= entries.size(); ++i) {
                  QAction* entry = entries[i - 1];
                  entry->setText(Ultimate->GpsTypeName(i));
                  entry->setVisible(Ultimate->GpsVisible(i));
                  entry->setEnabled(Ultimate->GpsEnabled(i, mbolNoRadio));
              }
          });
}

void NavTestWindow::loggerChosen(QAction* entry)
{
    guard(this, QStringLiteral("tbrNavTest_ButtonMenuClick"), ErrorStyle::standard().withExtra(QStringLiteral("GPS")),
          [&] {
              if (entry->text() == QLatin1String("RoyalTek")) {
                  // The RoyalTek logger has a download window of its own.
                  frmRBT_DLL::open()->SelectRBT(entry->data().toInt());
                  return;
              }
              // The download window takes the family when it loads.
              gintGpsType = int16_t(entry->data().toInt());
              frmGPS_DLL::open();
          });
}

void NavTestWindow::Ultimate_NoBT()
{
    MsgBox(QStringLiteral("No BlueToot on the computer. Try to:\r\n- Turn On BT or radio\r\n- Turn Off Flight mode\r\n"
                          "- Connect a BT dongle"),
           vbCritical, QStringLiteral("BlueTooth missing"));
    // Remembered for GpsEnabled, which gets it for each entry of the logger menu. A press on the
    // GPS key resets it in extraKey, so a radio turned on since then gets a new chance.
    mbolNoRadio = true;
}

void NavTestWindow::extraKey(const QString& key)
{
    if (key == QLatin1String("TimeConst")) {
        // The host is set before the window is shown, because it works on this window's test and
        // needs it as soon as it loads. The same goes for Met below.
        auto* w = frmTimeConst_Dll::instance();
        w->setHost(this);
        w->showForm();
    } else if (key == QLatin1String("Met")) {
        auto* w = frmMet_Dll::instance();
        w->setHost(this);
        w->showForm();
    } else if (key == QLatin1String("Comp")) {
        frmCompAdd::showFor(this);
    } else if (key == QLatin1String("Import")) {
        frmImpTrk_Dll::open();
    } else if (key == QLatin1String("Export")) {
        frmExpTrk_DLL::open();
    } else if (key == QLatin1String("GPS")) {
        // The key itself opens no window. It only forgets a missing radio, and the download window
        // is opened from the menu entries.
        mbolNoRadio = false;
    }
}

// ------------------------------------------------------ opening, closing

void NavTestWindow::Form_Load()
{
    // The logger library has guards of its own here and below, so an error in it does not keep the
    // window from loading its tests.
    guard(this, QStringLiteral("Form_Load"), [&] {
        Ultimate = new Vexlink(this);
        // A direct connection runs the handler inside the library call that raises the signal.
        // mbolNoRadio is therefore already set when that call returns.
        connect(Ultimate, &Vexlink::NoBT, this, &NavTestWindow::Ultimate_NoBT, Qt::DirectConnection);
    });
    if (m_options.setsCalling)
        gfrmCalling = FindForm(m_options.objectName);
    gNavTestView = this;
    gNavTestLink = this;
    gintLeapSec = int16_t(QSettings().value(QStringLiteral("Properties/LeapSec"), 0).toInt());
    // The mask takes digits only, shows '_' for an open place and holds the separator itself. It
    // must be the one from timeSeparator, which parseMaskedTime is given as well.
    const QString mask = timeSeparator() == QLatin1Char(':') ? QStringLiteral("99:99:99;_")
                                                              : QStringLiteral("99.99.99;_");
    mskDate[1]->setInputMask(mask);
    mskDate[2]->setInputMask(mask);
    guard(this, QStringLiteral("Form_Load"), [&] {
        if (!Ultimate)
            return;
        Ultimate->GetDllSettings(appTitle());
        Ultimate->StartLog(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"));
    });
    m_compCount = 0;
    // With 0 GetData looks for a test dated today and otherwise takes the first one.
    gintNavTestNr = 0;
    Fill_tbrNavTest();
    GetData();
    if (rstNavTest.RecordCount() == 0) {
        // With no tests stored, an import from the master is offered only on a sub competition,
        // only if an import function is set and only if none has just run. In all other cases,
        // after a No and after an import that brought no tests, the entry of a new test starts and
        // the check is skipped.
        const bool sub = gbolSharedComp && !gbolMaster;
        if (!sub || !importFromMaster || masterImportJustRun
            || MsgBox(QStringLiteral("Du you want to import Start list from Master"), vbYesNo | vbQuestion,
                      QStringLiteral("Sub Competition"))
                != vbYes) {
            pressKey(QStringLiteral("AddNew"));
            return;
        }
        importFromMaster();
        GetData();
        if (rstNavTest.RecordCount() == 0) {
            pressKey(QStringLiteral("AddNew"));
            return;
        }
    }
    TimeTest();
    setMode(Mode::Browse);
}

void NavTestWindow::Form_Unload()
{
    QApplication::restoreOverrideCursor();
    // The child windows close first, while the window they were given as host still exists and
    // gintNavTestNr still names its test.
    unloadChildren();
    gintNavTestNr = 0;
    if (gNavTestView == this)
        gNavTestView = nullptr;
    if (gNavTestLink == this)
        gNavTestLink = nullptr;
    // disconnect stops further signals to this window at once. deleteLater waits for the event
    // loop, so a library call that is still running can return before its object goes.
    if (Ultimate) {
        Ultimate->disconnect(this);
        Ultimate->deleteLater();
        Ultimate = nullptr;
    }
}

void NavTestWindow::resizeEvent(QResizeEvent* event)
{
    RecordWindow::resizeEvent(event);
}

void NavTestWindow::showEvent(QShowEvent* event)
{
    RecordWindow::showEvent(event);
    // The columns were fitted while the window was hidden; now it can grow.
    fitColumns();
}

// ------------------------------------------------------------ interfaces

int NavTestWindow::orderRowSel() const
{
    // Counts the header as row 0, so the first competitor is 1. With no current row the result is
    // 0.
    return flxOrder->currentRow() + 1;
}

int NavTestWindow::orderRows() const
{
    // Includes the header row: 12 competitors give 13, and the rows to read run from 0 to 12.
    return flxOrder->rowCount() + 1;
}

QString NavTestWindow::orderText(int row, int col) const
{
    // Row 0 gives the column's heading. A cell that does not exist gives an empty text instead of
    // an error.
    if (row == 0 && col >= 0 && col < m_options.columns.count())
        return m_options.columns.at(col).header;
    const QTableWidgetItem* it = row >= 1 ? flxOrder->item(row - 1, col) : nullptr;
    return it ? it->text() : QString();
}

void NavTestWindow::setOrderCell(int row, int col)
{
    if (row >= 1)
        flxOrder->setCurrentCell(row - 1, col);
}

QDate NavTestWindow::flightDate() const
{
    // Read from the box and not from the record, so a date typed but not yet saved counts. An
    // unreadable text gives an invalid QDate, which the caller has to test for.
    return readDateText(mskDate[0]->text()).value_or(QDate());
}

int NavTestWindow::shownTestNr() const
{
    // The number in the box, or 0 if it is none. While a new test is entered this is the proposed
    // number, whereas navTestNr still gives the test shown before.
    return navTestNumber(txtNavTest[0]->text()).value_or(0);
}

void NavTestWindow::setWindText(int row, const QString& text)
{
    // The column holds any wind (fitColumns).
    if (QTableWidgetItem* it = cell(row, ColumnKind::Wind))
        it->setText(text);
}

// Tints a scheduling key to ask for its use: 1 means "Recalculate Time on Track", any other value
// "Optimize Takeoff Times". The tint and the "hint" property stay until runSchedule resets them
// through setFace.
void NavTestWindow::askRecalculation(int button)
{
    QPushButton* b = cmdNavTest[button == 1 ? 1 : 0];
    QPalette p = b->palette();
    p.setColor(QPalette::Button, kHint);
    b->setPalette(p);
    b->setAutoFillBackground(true);
    b->setProperty("hint", true);
}

int16_t NavTestWindow::navTestNr() const
{
    return gintNavTestNr;
}

frmNavTest_Dll::frmNavTest_Dll() : Form(NavTestWindowOptions{}, slot::frmNavTest_Dll) {}

void frmNavTest_Dll::routePointsMoved()
{
    // Both kinds of the navigation-test window are told, and one that is not loaded is passed
    // over.
    if (frmNavTest_Dll* w = loaded())
        w->routeChanged();
    if (frmNavTest_Dll_New* w = frmNavTest_Dll_New::loaded())
        w->routeChanged();
}

frmNavTest_Dll* frmNavTest_Dll::showOnly()
{
    return showOnlyWindow<frmNavTest_Dll, frmNavTest_Dll_New>();
}

} // namespace orvane
