/*
 * Runs the window that prints navigation results. The first tab row picks planning, flight or
 * both, the second a single competitor's sheet or the list of all. A tab choice sets a layout
 * through SetControls and refills the competitor list, and a test choice refills it for the two
 * single kinds; both leave flags for missing data and several tests. View Report then turns the
 * controls into a request, hands it to the report builders and shows the result. Code that changes
 * a control must go through selectTab, selectItem or setBox when the matching handler has to run,
 * since the connected signals answer only to the user.
 */
#include "results/frmPrintResNavigation.h"

#include "ui/CommonWidgets.h"
#include "common/DateText.h"
#include "common/Locale.h"
#include "common/OleDate.h"
#include "common/VbNumber.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "navigation/modCollect.h"
#include "results/FlightDetails.h"
#include "results/FlightSummary.h"
#include "routes/frmWaypoint.h"
#include "ui/ErrorGuard.h"
#include "ui/Focus.h"
#include "ui/ListFill.h"
#include "ui/MainWindow.h"
#include "ui/PrintWindow.h"
#include "ui/Printing.h"
#include "ui/ProgressPacer.h"
#include "ui/Prompts.h"
#include "ui/ReportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>

namespace orvane {

namespace {

// Shown as an entry and also used as a marker: tabPrint_Click finds the entry by this text when it
// takes it away again.
const QString kAllThree = QStringLiteral("All three nav.");
const QString kNoPlanning = QStringLiteral("No planing records in database");
const QString kNoTracks = QStringLiteral("No navigations records in database");
const QString kPenaltyMissing = QStringLiteral("Penalty allowens must be set to present flight results!");

// Places a control at its place in twips, never narrower or lower than its
// text needs.
void place(QWidget* w, int left, int top, int width = 0, int height = 0)
{
    // The size hint depends on the font and the text set so far, so a control must have its
    // caption or entries before it is placed. A width or height of 0 leaves the hint alone to
    // decide.
    const QSize hint = w->sizeHint();
    w->setGeometry(twipsToPx(left), twipsToPx(top), std::max(width > 0 ? twipsToPx(width) : 0, hint.width()),
                   std::max(height > 0 ? twipsToPx(height) : 0, hint.height()));
}

void missingData(const QString& text)
{
    MsgBox(text, vbOKOnly | vbCritical, QStringLiteral("Missing Data"));
}

} // namespace

// Builds the controls from top to bottom, each row placed from the measured edge of the one above,
// so larger fonts push the rest down instead of covering it. The signals are connected last, after
// the boxes are filled.
frmPrintResNavigation::frmPrintResNavigation() : Form(QStringLiteral("frmPrintResNavigation"), NoSlot)
{
    setCaption(QStringLiteral("Print Result from Navigation"));

    // The order of the tabs carries meaning: kind() and scope() are the tab's index plus one, so a
    // tab moved here changes which report is made.
    const QStringList kinds = {QStringLiteral("   Planning  "), QStringLiteral(" Flight  "),
                               QStringLiteral("Navigation (planning and flight) ")};
    const QStringList scopes = {QStringLiteral("    Competitor, detailed results   "),
                                QStringLiteral("  Competitors, all listed     ")};
    for (int i = 0; i < 2; ++i) {
        tabPrint[i] = new QTabBar(this);
        tabPrint[i]->setObjectName(QStringLiteral("tabPrint%1").arg(i));
        tabPrint[i]->setExpanding(false);
        tabPrint[i]->setDrawBase(true);
        for (const QString& t : i == 0 ? kinds : scopes)
            tabPrint[i]->addTab(t);
    }
    place(tabPrint[0], 120, 240, 0, 0);
    // The second row of tabs under the first, however high the fonts make it.
    place(tabPrint[1], 120, std::max(600, int(pxToTwips(tabPrint[0]->geometry().bottom() + 1))), 0, 0);

    fraPrint1 = new QFrame(this);
    fraPrint1->setObjectName(QStringLiteral("fraPrint1"));
    fraPrint1->setFrameShape(QFrame::StyledPanel);

    // Caption, label and box share one index, and showList relies on that to show or hide them as
    // a pair. Box 0 is the test, 1 the gate width, 2 the competitor, 3 the team size, 4 the class
    // and 5 a second test.
    const QString captions[6] = {QStringLiteral("Select Route:"), QStringLiteral("Gate width:"),
                                 QStringLiteral("Select competitor:   "), QStringLiteral("Competitors in each team."),
                                 QStringLiteral("Select Class "), QStringLiteral("Select Route:")};
    for (int i = 0; i < 6; ++i) {
        lblPrint[i] = new QLabel(captions[i], fraPrint1);
        lblPrint[i]->setObjectName(QStringLiteral("lblPrint%1").arg(i));
        cboPrint[i] = new QComboBox(fraPrint1);
        cboPrint[i]->setObjectName(QStringLiteral("cboPrint%1").arg(i));
        // Gate width and team size are typed into; the others are chosen.
        cboPrint[i]->setEditable(i == 1 || i == 3);
        lblPrint[i]->setBuddy(cboPrint[i]);
    }
    // A competitor's names of 30 characters each show whole.
    showEntriesWhole(cboPrint[2]);
    {
    }
    cboPrint[1]->addItems({QStringLiteral(" +/- 0.5 NM"), QStringLiteral(" +/- 1.0 NM")});
    cboPrint[3]->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    // The handlers address these by position: 0 targets, 1 team report, 2 preliminary, 3 hidden
    // distance and time.
    const QString boxes[4] = {QStringLiteral("Include Photos and Canvas Observations."),
                              QStringLiteral("Include team report."), QStringLiteral("Preliminary"),
                              QStringLiteral("Hide dist. and time")};
    for (int i = 0; i < 4; ++i) {
        chkPrint[i] = new QCheckBox(boxes[i], fraPrint1);
        chkPrint[i]->setObjectName(QStringLiteral("chkPrint%1").arg(i));
    }
    // The two route boxes show a route's whole name; the gate width and the
    // class follow them.
    const int routeW = std::max(1695, int(pxToTwips(routeBoxWidth(cboPrint[0]))));
    // With the least route width of 1695 the second route box starts at 240 + 1695 + 105 = 2040
    // and the gate width at 2040 + 1695 + 105 = 3840.
    const int secondLeft = 240 + routeW + 105, gateLeft = secondLeft + routeW + 105;
    place(lblPrint[0], 240, 240);
    place(cboPrint[0], 240, 480, routeW, 360);
    place(lblPrint[5], secondLeft, 240);
    place(cboPrint[5], secondLeft, 480, routeW, 360);
    place(lblPrint[1], gateLeft, 240);
    // The gate width is typed into: wide enough to show its whole text.
    cboPrint[1]->setMinimumContentsLength(int(QStringLiteral(" +/- 0.5 NM").size()));
    // With this policy the size hint follows the minimum length set above and not the longest
    // entry, and place() takes its width from that hint.
    cboPrint[1]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    place(cboPrint[1], gateLeft, 480, 915, 360);
    place(lblPrint[4], gateLeft, 840);
    place(cboPrint[4], gateLeft, 1080, 915, 360);
    place(chkPrint[2], 240, 960);
    place(chkPrint[3], 1680, 960);
    place(chkPrint[0], 240, 1320, 2720, 400);
    place(chkPrint[1], 240, 1800);
    place(lblPrint[2], 240, 1920);
    place(cboPrint[2], 240, 2160, 3645, 360);
    // Shares its place with the competitor box above. The layouts that show the competitor list
    // untick the team report, which hides this box, so the two do not cover each other.
    place(cboPrint[3], 240, 2160, 900, 360);
    // The team size's caption beside its box, clear of it.
    place(lblPrint[3], std::max(1200, int(pxToTwips(cboPrint[3]->geometry().right() + 1)) + 120), 2220);
    cboPrint[3]->hide();
    lblPrint[3]->hide();
    // The frame starts at its least size and grows until 120 twips remain right of and below the
    // controls. Hidden controls count too, so changing the layout later needs no resizing.
    int frameW = twipsToPx(4840), frameH = twipsToPx(2655);
    for (QWidget* w : fraPrint1->findChildren<QWidget*>()) {
        frameW = std::max(frameW, w->geometry().right() + twipsToPx(120));
        frameH = std::max(frameH, w->geometry().bottom() + twipsToPx(120));
    }
    fraPrint1->setGeometry(twipsToPx(120), std::max(twipsToPx(960), tabPrint[1]->geometry().bottom() + 1), frameW,
                           frameH);

    const QString commands[3] = {QStringLiteral("View Report"), QStringLiteral("Print"), QStringLiteral("Exit")};
    const int left[3] = {360, 1920, 3240}, width[3] = {1320, 1080, 960};
    // With the frame at its least size its lower edge is near 960 + 2655 = 3615, and 105 more
    // gives the usual 3720; a taller frame moves the buttons down.
    const int buttonTop = std::max(3720, int(pxToTwips(fraPrint1->geometry().bottom())) + 105);
    for (int i = 0; i < 3; ++i) {
        cmdPrint[i] = new QPushButton(commands[i], this);
        cmdPrint[i]->setObjectName(QStringLiteral("cmdPrint%1").arg(i));
        place(cmdPrint[i], left[i], buttonTop, width[i], 375);
    }
    pgrPrint = new QProgressBar(this);
    pgrPrint->setObjectName(QStringLiteral("pgrPrint"));
    pgrPrint->setTextVisible(false);
    const int barTop = int(pxToTwips(cmdPrint[0]->geometry().bottom())) + 105;
    // The frame at 120 with its least width of 4840 ends near 4960, so the window is then about
    // 5200 twips wide; 5070 is only the lower limit.
    const int w = std::max(5070, int(pxToTwips(fraPrint1->geometry().right())) + 240);
    place(pgrPrint, 0, barTop, w, 225);
    // place() may have widened the bar to its size hint; this sets it back to exactly the window's
    // width.
    pgrPrint->setFixedWidth(twipsToPx(w));
    // The controls' room inside the frame's chrome.
    m_content = QSize(twipsToPx(w), pgrPrint->geometry().bottom() + 1);
    setFixedSizeTwips(w, std::max(4485, barTop + 225));

    // The user's clicks; code calls the handlers itself.
    for (int i = 0; i < 2; ++i)
        connect(tabPrint[i], &QTabBar::tabBarClicked, this, [this, i](int tab) {
            // The signal gives -1 for a click beside the tabs. A click on the tab already in front
            // is dropped, so it does not reset the layout and the ticks.
            if (tab >= 0 && tab != tabPrint[i]->currentIndex())
                selectTab(i, tab);
        });
    for (int i = 0; i < 6; ++i) {
        // The signal activated comes only from the user's choice, not from setCurrentIndex, so
        // filling a list in code does not start the handler.
        connect(cboPrint[i], &QComboBox::activated, this,
                guarded(this, QStringLiteral("cboPrint_Click"), [this, i](int) { cboPrint_Click(i); }));
        // Connected to all six boxes, though DecimalSign works on the gate width alone; leaving
        // any other box just checks that text once more.
        onFocusOut(cboPrint[i], [this] { guard(this, QStringLiteral("cboPrint_LostFocus"), [&] { DecimalSign(); }); });
    }
    for (int i = 0; i < 4; ++i)
        connect(chkPrint[i], &QCheckBox::clicked, this,
                guarded(this, QStringLiteral("chkPrint_Click"), [this, i](bool) { chkPrint_Click(i); }));
    // Not wrapped like the others, because cmdPrint_Click sets up its own guards, with the
    // button's index added to the error text.
    for (int i = 0; i < 3; ++i)
        connect(cmdPrint[i], &QPushButton::clicked, this, [this, i] { cmdPrint_Click(i); });
}

// Reports the room the constructor measured for the controls, so a layout around the form cannot
// ask for less.
QSize frmPrintResNavigation::minimumSizeHint() const { return m_content; }

int frmPrintResNavigation::kind() const { return tabPrint[0]->currentIndex() + 1; }
int frmPrintResNavigation::scope() const { return tabPrint[1]->currentIndex() + 1; }

// ------------------------------------------------------------------ choices

void frmPrintResNavigation::selectItem(int index, int item)
{
    // Unlike selectTab and setBox there is no test for an unchanged choice: the handler runs even
    // when the item is already current, and loading depends on that, because a freshly filled box
    // already stands on its first entry.
    cboPrint[index]->setCurrentIndex(item);
    guard(this, QStringLiteral("cboPrint_Click"), [&] { cboPrint_Click(index); });
}

void frmPrintResNavigation::selectTab(int index, int tab)
{
    // Nothing happens when the tab is already in front, so a caller cannot count on the competitor
    // list being refilled by this call.
    if (tabPrint[index]->currentIndex() == tab)
        return;
    tabPrint[index]->setCurrentIndex(tab);
    guard(this, QStringLiteral("tabPrint_Click"), [&] { tabPrint_Click(index); });
}

void frmPrintResNavigation::setBox(int index, bool ticked)
{
    // This test also ends a recursion. In the navigation layout SetControls(6) unticks box 0,
    // whose handler calls SetControls(6) again; the inner call finds the box unticked and goes on
    // without calling the handler a second time.
    if (chkPrint[index]->isChecked() == ticked)
        return;
    chkPrint[index]->setChecked(ticked);
    guard(this, QStringLiteral("chkPrint_Click"), [&] { chkPrint_Click(index); });
}

void frmPrintResNavigation::showList(int index, bool visible)
{
    cboPrint[index]->setVisible(visible);
    lblPrint[index]->setVisible(visible);
}

// ------------------------------------------------------------------ load

void frmPrintResNavigation::Form_Load()
{
    // The order matters: the competitor list is read for the test chosen in box 0, so the tests
    // are listed first, and CheckRouteData needs the test number that the competitor step stores.
    guard(this, QStringLiteral("Form_Load"), [&] {
        if (MainWindow* main = mainWindow(); main && main->mainWidget())
            PlaceForm(this, -1, -1);
        cboPrint[1]->clear();
        cboPrint[1]->addItems({QStringLiteral(" +/- 0.5 NM"), QStringLiteral(" +/- 1.0 NM")});
        cboPrint[1]->setCurrentIndex(0);
        showList(4, false);
        SetButtons(0);
        SetControls(0);
        CollectCompetitionData();
        CollectNavigationData();
        // Choosing a test has usually filled this list already. Without any test no handler ran,
        // and this call is what sets the planning flag tested below.
        CollectCompetitorData(Planning);
        CheckRouteData();
        Cbo_Fill();
        // Stands after Cbo_Fill because choosing the class there runs cboPrint_Click, which
        // switches View Report on again through SetButtons(0).
        if (!mbolPlanningData) {
            missingData(kNoPlanning);
            cmdPrint[0]->setEnabled(false);
        }
        if (gbytPenaltyLoaded == 0) {
            MsgBox(kPenaltyMissing, vbOKOnly, QStringLiteral("Penalty"));
            if (MainWindow* main = mainWindow())
                main->openPenaltyWindow();
        } else {
            DecimalSign();
        }
    });
}

void frmPrintResNavigation::Form_Unload()
{
    guard(this, QStringLiteral("Form_Unload"), [&] {
        // Override cursors are stacked and each restore takes off one, so the loop goes on until
        // the normal pointer is back.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        waiting = false;
    });
}

// Opens the window on one competitor's sheet. The tabs come first, then the test, then the
// competitor, because each of the first two steps can refill the competitor list and would undo a
// choice made earlier. A kind outside 1 to 3 is moved to the nearest, so 0 gives the first tab and
// 5 the third.
frmPrintResNavigation* frmPrintResNavigation::ShowCompetitorReport(int kind, int navTestNr, int compNr,
                                                                   bool planningHandOver)
{
    frmPrintResNavigation* w = instance();
    w->selectTab(0, std::clamp(kind, 1, 3) - 1);
    w->selectTab(1, Detail - 1);
    const int test = w->cboPrint[0]->findData(navTestNr);
    if (test >= 0) {
        w->selectItem(0, test);
        const int comp = w->cboPrint[2]->findData(compNr);
        // findData gives -1 for a competitor who is not in the list, which leaves none chosen;
        // View Report then asks for one instead of printing somebody else.
        w->cboPrint[2]->setCurrentIndex(comp);
    } else {
        w->cboPrint[2]->setCurrentIndex(-1);
    }
    // Must follow the choices above, since their handlers put the buttons back to state 0 and
    // would switch Print off.
    if (planningHandOver)
        w->SetButtons(3);
    w->showForm();
    return w;
}

// ------------------------------------------------------------------ lists

void frmPrintResNavigation::CollectCompetitionData()
{
    guard(this, QStringLiteral("CollectCompetitionData"), [&] {
        if (gbytPenaltyLoaded == 0) {
            MsgBox(kPenaltyMissing, vbOKOnly, QStringLiteral("Penalty"));
            if (MainWindow* main = mainWindow())
                main->openPenaltyWindow();
            return;
        }
        // Set before the read, so the flag alone does not mean there is a row;
        // competitionNameForReports tests both.
        rstCompetitionOpened = true;
        rstCompetition = competition();
        checkCompetitionRecord(QStringLiteral("Missing Competition Data"), vbCritical);
    });
}

// Gives no name both when the record was not read and when the read found no row. The flight
// reports pass this on in their request and leave the decision to the builder.
std::optional<QString> frmPrintResNavigation::competitionNameForReports() const
{
    if (!rstCompetitionOpened || !rstCompetition)
        return std::nullopt;
    return rstCompetition->text(QStringLiteral("CompName"));
}

// The strict form of the lookup above: a missing name becomes the "no current record" error, so
// callers need a guard around them.
QString frmPrintResNavigation::reportCompetitionName() const
{
    const std::optional<QString> name = competitionNameForReports();
    if (!name)
        throw noCurrentRecordError();
    return *name;
}

void frmPrintResNavigation::CollectNavigationData()
{
    guard(this, QStringLiteral("CollectNavigationData"), [&] {
        // The rows stay in the same order as the entries of box 0. cboPrint_Click uses an entry's
        // index as an index into this list, so neither may be sorted or filtered alone.
        rstNavTest = preparedNavTests({QStringLiteral("NavTest.Date")});
        cboPrint[0]->clear();
        int today = -1;
        for (int i = 0; i < rstNavTest.size(); ++i) {
            const PreparedTest& t = rstNavTest[i];
            cboPrint[0]->addItem(testEntryText(t), t.navTestNr);
            const QVariant date = t.extra.value(QStringLiteral("NavTest.Date"));
            // A test without a date is skipped. If several tests are dated today the last one
            // wins: with tests two and three both today, the index ends at 2.
            if (!IsNull(date) && oleToDate(date.toDouble()) == clockToday())
                today = i;
        }
        // Without a test of today the first is chosen. With no tests at all the handler is not run
        // and box 0 stays empty.
        if (!rstNavTest.isEmpty())
            selectItem(0, today >= 0 ? today : 0);
    });
}

void frmPrintResNavigation::CollectCompetitorData(int dataKind)
{
    guard(this, QStringLiteral("CollectCompetitorData"), [&] {
        // The entry for all three tests carries -1, which CheckRouteData later takes as "no single
        // route to check".
        mintNavTestNr = int16_t(selectedData(cboPrint[0]).toInt());
        // The crew chosen stays chosen when the list is filled for another kind.
        const QVariant chosen = cboPrint[2]->currentData();
        cboPrint[2]->clear();
        std::vector<FlightDetailCrew> items;
        if (dataKind == Planning) {
            // Only competitors with a planning row for this test are listed, so a list that comes
            // back empty means that no planning was entered.
            Recordset rst(gcnnDatabase,
                          QStringLiteral("SELECT CompNr, Surname, FirstName FROM Competitor WHERE EXISTS (SELECT 1 "
                                         "FROM GroundRes AS d WHERE d.NavTestNr = ? AND d.CompNr = Competitor.CompNr) "
                                         "ORDER BY Surname"),
                          {int(mintNavTestNr)});
            for (rst.MoveFirst(); !rst.isEOF(); rst.MoveNext())
                items.push_back({rst.value(QStringLiteral("CompNr")).toInt(),
                                 rst.text(QStringLiteral("Surname")) + QLatin1Char(' ')
                                     + rst.text(QStringLiteral("FirstName"))});
            // The list keeps itself sorted.
            std::stable_sort(items.begin(), items.end(), [](const FlightDetailCrew& a, const FlightDetailCrew& b) {
                // The query orders by surname only. Comparing the whole text without regard to
                // case also puts crews of the same surname in order of first name.
                return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
            });
        } else {
            // A crew of the start list who did not fly has his report too.
            items = flightDetailCrews(mintNavTestNr);
        }
        // Each kind has its own flag. Both outlive this call, and tabPrint_Click reads the
        // matching one to decide on its message.
        bool& flag = dataKind == Planning ? mbolPlanningData : mbolTrackData;
        if (items.empty()) {
            flag = false;
            // State 2 switches off only the buttons for view and print, so another test or tab can
            // still be chosen. Callers must not call SetButtons(0) after this, or an empty list
            // could be viewed.
            SetButtons(2);
            return;
        }
        flag = true;
        for (const FlightDetailCrew& i : items)
            cboPrint[2]->addItem(i.text, i.compNr);
        // The crew is found again by number, not by place: competitor 12, third in the planning
        // list, stays chosen even if he is seventh among the flights. If he is missing, the first
        // entry is taken.
        const int kept = chosen.isValid() ? cboPrint[2]->findData(chosen) : -1;
        cboPrint[2]->setCurrentIndex(kept >= 0 ? kept : 0);
    });
}

void frmPrintResNavigation::CheckRouteData()
{
    guard(this, QStringLiteral("CheckRouteData"), [&] {
        if (mintNavTestNr == -1)
            return;
        // Only a test found in the list whose legs are taken from the map is checked; any other
        // ends here without a message.
        const auto test = std::find_if(rstNavTest.cbegin(), rstNavTest.cend(),
                                       [&](const PreparedTest& t) { return t.navTestNr == mintNavTestNr; });
        if (test == rstNavTest.cend() || !legsFromMap(int16_t(test->routeNr)))
            return;
        Recordset legs(gcnnDatabase,
                       QStringLiteral("SELECT MapLegDist, MapTT FROM Waypoint WHERE RouteNr = ? "
                                      "AND WpSortKey >= 2 AND WpSortKey <= 9 ORDER BY WpSortKey"),
                       {test->routeNr});
        for (legs.MoveFirst(); !legs.isEOF(); legs.MoveNext()) {
            // A leg passes only if both values are there and read as numbers, so an empty text
            // counts as missing just like a null.
            const auto numeric = [](const QVariant& v) { return !IsNull(v) && isNumeric(v.toString()); };
            if (!numeric(legs.value(0)) || !numeric(legs.value(1))) {
                MsgBox(QStringLiteral("Leg Distance and/or True Course measured in map \n"
                                      "is missing for at least one leg!"),
                       vbExclamation);
                // The first bad leg ends the check, so the user gets one message and the waypoint
                // window however many legs are incomplete.
                frmWaypoint::open();
                return;
            }
        }
    });
}

void frmPrintResNavigation::Cbo_Fill()
{
    guard(this, QStringLiteral("Cbo_Fill"), [&] {
        cboPrint[4]->clear();
        cboPrint[4]->addItem(QStringLiteral("All"));
        // Class 0 is listed as well: 3 classes give All, 0, 1, 2, 3. The list stops at 9, so 12
        // classes give All and 0 to 9.
        for (int c = 0; c <= std::min<int>(gintHandiClasses, 9); ++c)
            cboPrint[4]->addItem(QString::number(c));
        // Goes through the handler so that the flag for all classes agrees with the "All" shown in
        // the box.
        selectItem(4, 0);
    });
}

// Looks for handicap classes whose value differs from that of class 0. It only sets the flag, so
// callers clear it first.
void frmPrintResNavigation::gateWidthScan()
{
    if (!gbolHandicap)
        return;
    // The loop does not stop at the first difference, so the highest such class is kept: if
    // classes 2 and 4 differ, the result is 4.
    for (int c = 1; c <= gintHandiClasses; ++c)
        if (gintPenalty(81, c) != gintPenalty(81, 0)) {
            mbolClassGateWidth = true;
            mintGateWidthClass = int16_t(c);
        }
}

// ------------------------------------------------------------------ handlers

void frmPrintResNavigation::tabPrint_Click(int index)
{
    // Must be settled before any layout is set, because SetControls(6) reads it to decide on the
    // second test, the team box and the second tab row. Only the third tab turns it on again.
    mbolNavigation = false;
    showList(5, false);
    // Comes before the lists are read: CollectCompetitorData may then switch View Report off for
    // lack of data, and that has to last.
    SetButtons(0);
    // The extra entry can only be the last one, and only the navigation tab adds it. Taking it off
    // on every change of tab also prevents a second copy.
    const int last = cboPrint[0]->count() - 1;
    if (last >= 0 && cboPrint[0]->itemText(last) == kAllThree)
        cboPrint[0]->removeItem(last);

    const auto planningMessage = [&] {
        if (!mbolPlanningData)
            missingData(kNoPlanning);
    };
    const auto trackMessage = [&] {
        if (!mbolTrackData)
            missingData(kNoTracks);
    };
    if (index == 0) {
        switch (kind()) {
        case Planning:
            // Layout 1 first clears what another kind has left and brings back the second tab row;
            // the layout after it shows only what it needs.
            SetControls(1);
            SetControls(scope() == Detail ? 2 : 3);
            CollectCompetitorData(Planning);
            planningMessage();
            break;
        case Flight:
            mbolClassGateWidth = false;
            gateWidthScan();
            SetControls(1);
            SetControls(scope() == Detail ? 4 : 5);
            CollectCompetitorData(Flight);
            trackMessage();
            break;
        default:
            // Offered only when there are exactly three tests. The value -1 is what cboPrint_Click
            // and cmdPrint_Click recognise as a report on several tests.
            if (rstNavTest.size() == 3)
                cboPrint[0]->addItem(kAllThree, -1);
            mbolNavigation = true;
            mbolClassGateWidth = false;
            gateWidthScan();
            SetControls(6);
            // The competitor box is hidden in this layout; the list is read for its flag, which
            // tells whether there is any flight to report.
            CollectCompetitorData(Flight);
            if (!mbolTrackData) {
                missingData(kNoTracks);
                cmdPrint[0]->setEnabled(false);
            }
            cboPrint[1]->setEnabled(!gbolOldDb);
            break;
        }
    } else {
        const bool planning = kind() == Planning;
        if (scope() == Detail)
            SetControls(planning ? 2 : 4);
        else
            SetControls(planning ? 3 : 5);
        CollectCompetitorData(planning ? Planning : Flight);
        if (planning)
            planningMessage();
        else
            trackMessage();
        // The list of all needs to know whether the classes differ in gate width. The flag is
        // cleared for planning too, so no value from an earlier flight list remains.
        if (scope() == AllListed) {
            mbolClassGateWidth = false;
            if (!planning)
                gateWidthScan();
        }
    }
}

void frmPrintResNavigation::cboPrint_Click(int index)
{
    SetButtons(0);
    if (index == 0) {
        const int item = cboPrint[0]->currentIndex();
        if (selectedData(cboPrint[0]).toInt() < 0) {
            mbolMultiTest = true;
            SetControls(7);
        } else {
            // Layout 7 has hidden the second test and two tick boxes. Layout 6 brings them back,
            // and only on the way from three tests to one, so other changes of test leave the
            // ticks alone.
            if (mbolMultiTest) {
                mbolMultiTest = false;
                SetControls(6);
            }
            // The second test: the tests after the chosen one, then none,
            // which is chosen: the list is of one test, and the boxes shown
            // for it take effect, until a second test is chosen.
            cboPrint[5]->clear();
            // Only later tests are offered, so a pair cannot be chosen twice in reverse order.
            // With three tests the first offers two and the empty entry, the last only the empty
            // one.
            for (int i = item + 1; i < rstNavTest.size(); ++i)
                cboPrint[5]->addItem(testEntryText(rstNavTest[i]), rstNavTest[i].navTestNr);
            cboPrint[5]->addItem(QString(), 0);
            cboPrint[5]->setCurrentIndex(cboPrint[5]->count() - 1);
            if (kind() == Planning)
                CollectCompetitorData(Planning);
            else if (kind() == Flight)
                CollectCompetitorData(Flight);
        }
    } else if (index == 4) {
        if (cboPrint[4]->currentText() == QLatin1String("All") && gbolHandicap) {
            mbolAllClasses = true;
            if (!gbolGateWidthClasses)
                showList(1, true);
        } else {
            mbolAllClasses = false;
            // Kept in a global, from which Report_CompFlightAll fills its request; the choice
            // therefore outlives this window.
            gintHandiClass = CInt(plainValue(cboPrint[4]->currentText()));
            if (kind() == Flight && scope() == AllListed)
                showList(1, true);
        }
    } else if (index == 5) {
        // Boxes 0 and 1 belong to a report on one test: shown for the empty
        // item, hidden for a second test.
        const bool oneTest = selectedData(cboPrint[5]).toInt() == 0;
        chkPrint[0]->setVisible(oneTest);
        chkPrint[1]->setVisible(oneTest);
        mbolMultiTest = !oneTest;
    }
    CheckRouteData();
}

void frmPrintResNavigation::chkPrint_Click(int index)
{
    // Targets and the team list belong to a list of one test: ticking
    // either takes the second test away, so View Report gives what is ticked.
    if ((index == 0 || index == 1) && chkPrint[index]->isChecked() && cboPrint[5]->count() > 0) {
        cboPrint[5]->setCurrentIndex(cboPrint[5]->count() - 1);
        // Dropping the second test still leaves several tests when the entry for all three, with
        // its -1, is chosen in box 0.
        mbolMultiTest = selectedData(cboPrint[0]).toInt() < 0;
    }
    if (index == 0) {
        if (chkPrint[0]->isChecked())
            showList(5, false);
        else if (kind() == Navigation)
            SetControls(6);
    } else if (index == 1) {
        if (chkPrint[1]->isChecked()) {
            // Filled afresh at each ticking, so a size typed in earlier is gone and the team
            // starts at 3 again.
            cboPrint[3]->clear();
            cboPrint[3]->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
            cboPrint[3]->setCurrentText(QStringLiteral("3"));
            showList(3, true);
            cboPrint[3]->setEnabled(true);
            cboPrint[3]->setFocus();
        } else {
            showList(3, false);
        }
    }
}

// Stores the chosen competitor's number for the detailed reports, which read mintCompNr and not
// the box. With nobody chosen it returns false and leaves the old number, so callers must stop on
// false.
bool frmPrintResNavigation::lookUpCompetitor()
{
    if (cboPrint[2]->currentIndex() < 0)
        return false;
    mintCompNr = int16_t(selectedData(cboPrint[2]).toInt());
    return true;
}

void frmPrintResNavigation::cmdPrint_Click(int index)
{
    guard(this, QStringLiteral("cmdPrint_Click"), ErrorStyle::standard().withExtra(QString::number(index)), [&] {
        const auto needCompetitor = [&] {
            if (lookUpCompetitor())
                return true;
            MsgBox(QStringLiteral("Competitor must be selected."), vbOKOnly | vbExclamation,
                   QStringLiteral("Missing Data"));
            return false;
        };
        if (index == 0) {
            // State 1 locks lists, ticks and tabs while the report is built, so the choices cannot
            // change under it. The call after the switch unlocks them, also when no competitor was
            // chosen.
            SetButtons(1);
            // The gate width in the user's notation, however the click came.
            DecimalSign();
            // The kind has to be tested too: in navigation the second tab row is hidden but may
            // still stand on the detailed tab, and that report needs no competitor.
            const bool detail = scope() == Detail && kind() != Navigation;
            if (!detail || needCompetitor()) {
                switch (kind()) {
                case Planning:
                    if (detail)
                        Report_CompPlanningDet();
                    else
                        Report_CompPlanningAll();
                    break;
                case Flight:
                    if (detail)
                        Report_CompFlightDet();
                    else
                        Report_CompFlightAll();
                    break;
                default:
                    // One test means an empty second box and a first box that is not the entry for
                    // all three. Only then can the team list follow; every other choice goes to
                    // the report on several tests.
                    if (cboPrint[5]->currentText().isEmpty() && selectedData(cboPrint[0]).toInt() >= 0) {
                        Report_Navigation();
                        if (chkPrint[1]->isChecked())
                            Report_NavigationTeam();
                    } else {
                        Report_Navigation_All();
                    }
                    break;
                }
            }
            SetButtons(0);
        } else if (index == 1) {
            SetButtons(1);
            if (needCompetitor())
                Print_CompPlanningDet();
        } else if (index == 2) {
            unloadForm();
        }
    });
    // The program's printer is the default printer again.
    guard(this, QStringLiteral("cmdPrint_Click"), ErrorStyle::standard().withExtra(QString::number(index)), [&] {
        // An empty name means there is no printer to put back, and the comparison spares a system
        // call when the default is already right.
        if (!gstrPrinterName.isEmpty() && systemDefaultPrinterName() != gstrPrinterName)
            SetDefaultPrinter(gstrPrinterName);
    });
}

// ------------------------------------------------------------------ states

void frmPrintResNavigation::SetButtons(int index)
{
    // State 0 is ready, 1 a report in progress, 2 no data and 3 a sheet handed over for printing.
    // States 2 and 3 change only what they name and keep the rest from the state before; an
    // unknown number changes nothing.
    guard(this, QStringLiteral("SetButtons"), [&] {
        const auto lists = [&](bool on) {
            // Boxes 0 to 3 only; the class and the second test keep their state, as does tick box
            // 3 below.
            for (int i = 0; i < 4; ++i)
                cboPrint[i]->setEnabled(on);
        };
        const auto boxes = [&](bool on) {
            for (int i = 0; i < 3; ++i)
                chkPrint[i]->setEnabled(on);
        };
        const auto tabs = [&](bool on) {
            tabPrint[0]->setEnabled(on);
            tabPrint[1]->setEnabled(on);
        };
        switch (index) {
        case 0:
            lists(true);
            cmdPrint[0]->setEnabled(true);
            cmdPrint[1]->setEnabled(false);
            cmdPrint[2]->setEnabled(true);
            boxes(true);
            tabs(true);
            break;
        case 1:
            lists(false);
            cmdPrint[0]->setEnabled(false);
            cmdPrint[1]->setEnabled(true);
            cmdPrint[2]->setEnabled(false);
            boxes(false);
            tabs(false);
            break;
        case 2:
            cmdPrint[0]->setEnabled(false);
            cmdPrint[1]->setEnabled(false);
            cmdPrint[2]->setEnabled(true);
            break;
        case 3:
            cmdPrint[1]->setEnabled(true);
            tabs(false);
            break;
        default:
            return;
        }
    });
}

void frmPrintResNavigation::SetControls(int index)
{
    // A layout touches only the controls it names and the rest stay as they were, so layouts 2 to
    // 5 rely on layout 1 or on one another having run before.
    guard(this, QStringLiteral("SetControls"), [&] {
        // Unticked through setBox, not directly, so that the handler also hides the team size that
        // goes with box 1. Every layout therefore starts without these ticks.
        setBox(0, false);
        setBox(1, false);
        chkPrint[3]->hide();
        setBox(3, false);
        // One gate width for all makes sense only when the widths are not set by class; otherwise
        // the box stays hidden in the flight and navigation layouts.
        const bool gate = !gbolGateWidthClasses;
        switch (index) {
        case 0:
            setCaption(QStringLiteral("Print planning, competitor details."));
            showList(1, false);
            showList(2, true);
            showList(3, false);
            showList(4, false);
            showList(5, false);
            chkPrint[0]->hide();
            chkPrint[1]->hide();
            chkPrint[2]->hide();
            tabPrint[0]->show();
            tabPrint[1]->show();
            break;
        case 1:
            showList(1, false);
            showList(2, false);
            showList(3, false);
            showList(4, false);
            chkPrint[0]->hide();
            chkPrint[1]->hide();
            chkPrint[2]->hide();
            tabPrint[1]->show();
            tabPrint[1]->setFocus();
            break;
        case 2:
            setCaption(QStringLiteral("Print planning, competitors details."));
            showList(1, false);
            showList(2, true);
            showList(4, false);
            chkPrint[2]->hide();
            break;
        case 3:
            setCaption(QStringLiteral("Print planning, all competitors listed."));
            showList(1, false);
            showList(2, false);
            showList(4, gbolHandicap);
            chkPrint[2]->show();
            break;
        case 4:
            setCaption(QStringLiteral("Print flight, competitors details."));
            showList(1, gate);
            showList(2, true);
            showList(4, false);
            chkPrint[0]->hide();
            chkPrint[2]->hide();
            // Moves to the left edge, into the place of the preliminary box, which this layout
            // hides. Only the horizontal place changes.
            chkPrint[3]->move(twipsToPx(240), chkPrint[3]->y());
            chkPrint[3]->show();
            break;
        case 5:
            setCaption(QStringLiteral("Print flight, all competitors listed."));
            showList(1, gate);
            showList(2, false);
            showList(4, gbolHandicap);
            chkPrint[0]->show();
            chkPrint[2]->show();
            break;
        case 6:
            setCaption(QStringLiteral("Print navigation, all competitors listed."));
            showList(0, true);
            showList(1, gate);
            showList(2, false);
            showList(3, false);
            showList(4, gbolHandicap);
            // With a single test there is no second one to offer, so the box is left as it was,
            // which tabPrint_Click has made hidden.
            if (rstNavTest.size() > 1)
                showList(5, mbolNavigation);
            chkPrint[0]->show();
            chkPrint[1]->setVisible(mbolNavigation);
            chkPrint[2]->show();
            // Navigation has no detailed sheet, so the choice between sheet and list goes away;
            // layouts 0 and 1 bring the row back.
            tabPrint[1]->setVisible(!mbolNavigation);
            break;
        case 7:
            showList(5, false);
            chkPrint[0]->hide();
            chkPrint[1]->hide();
            break;
        default:
            break;
        }
    });
}

void frmPrintResNavigation::DecimalSign()
{
    guard(this, QStringLiteral("DecimalSign"), [&] {
        const QString text = cboPrint[1]->currentText();
        const QString signed_ = decimalSign(text);
        // Written back only when the text really changes, so leaving the box does not disturb an
        // entry that is already right.
        if (signed_ != text)
            cboPrint[1]->setEditText(signed_);
    });
}

// ------------------------------------------------------------------ flight reports

ReportEvents frmPrintResNavigation::reportEvents()
{
    // A weak pointer: it turns null when the window is destroyed, so a late event skips the check
    // instead of calling into a window that is gone.
    const QPointer<frmPrintResNavigation> self(this);
    return reportEventsOn(pgrPrint, [self] {
        if (self)
            self->CollectCompetitionData();
    });
}

ReportEvents frmPrintResNavigation::reportEventsOn(QProgressBar* bar, std::function<void()> competitionCheck)
{
    // Shared by the copies of the receiver: the bar's last values show and
    // the normal pointer returns when the last goes.
    auto progress = bar ? std::make_shared<PacedProgressBar>(bar) : nullptr;
    // The receiver must be copyable, which a captured unique_ptr would prevent. The shared holder
    // lets all copies start and end the same wait pointer.
    auto wait = std::make_shared<std::unique_ptr<WaitCursor>>();
    return [progress, wait, competitionCheck](const ReportEvent& e) {
        switch (e.kind) {
        case ReportEvent::Kind::Box:
            // The wait pointer goes and the bar is finished before the box opens, as the box waits
            // for the user.
            wait->reset();
            if (progress)
                progress->finish();
            showDiagnostic(e.box);
            break;
        case ReportEvent::Kind::ProgressMax:
            if (progress)
                progress->setRange(0, std::max(1, e.value));
            break;
        case ReportEvent::Kind::Progress:
            // A value beyond the announced maximum is dropped, and the bar keeps its last place.
            if (progress && e.value <= progress->maximum())
                progress->setValue(e.value);
            break;
        case ReportEvent::Kind::WaitStart:
            // Starts are not counted: a second one changes nothing, and a single end brings the
            // normal pointer back.
            if (!*wait)
                *wait = std::make_unique<WaitCursor>();
            break;
        case ReportEvent::Kind::WaitEnd:
            wait->reset();
            break;
        case ReportEvent::Kind::CompetitionCheck:
            // The check can open a message box, so the normal pointer returns first.
            wait->reset();
            if (competitionCheck)
                competitionCheck();
            break;
        }
    };
}

ReportPreview* frmPrintResNavigation::showResultReport(const Report& rpt)
{
    // Keeps hold of the preview shown last; a further report replaces the pointer.
    m_preview = showReport(rpt);
    return m_preview;
}

// Copies the controls into a request and leaves the reckoning to the builder, so the report
// depends on nothing changed on screen afterwards.
void frmPrintResNavigation::Report_CompFlightAll()
{
    FlightSummaryRequest req;
    req.navTestNr = int16_t(selectedData(cboPrint[0]).toInt());
    mintNavTestNr = req.navTestNr;
    req.gateWidthText = cboPrint[1]->currentText();
    req.includeTargets = chkPrint[0]->isChecked();
    req.preliminary = chkPrint[2]->isChecked();
    req.classes.handicap = gbolHandicap;
    req.classes.allClasses = mbolAllClasses;
    req.classes.handiClass = gintHandiClass;
    req.classGateWidth = mbolClassGateWidth;
    req.gateWidthClass = mintGateWidthClass;
    req.compName = competitionNameForReports();
    // The namespace is needed: the member of the same name hides the free function, and a plain
    // call would not reach it.
    std::optional<FlightSummary> summary = orvane::Report_CompFlightAll(req, reportEvents());
    // Without a summary no preview opens, and the half width of the last report stays.
    if (!summary)
        return;
    msngGateHalfWidth = summary->halfWidth;
    showResultReport(rptResFlightSummary(*summary, req));
    pgrPrint->setValue(0);
}

void frmPrintResNavigation::Report_CompFlightDet()
{
    FlightDetailsRequest req;
    req.navTestNr = int16_t(selectedData(cboPrint[0]).toInt());
    mintNavTestNr = req.navTestNr;
    // Set by lookUpCompetitor just before, in cmdPrint_Click; calling this method another way
    // would print whichever competitor was looked up last.
    req.compNr = mintCompNr;
    req.gateWidthText = cboPrint[1]->currentText();
    // Layout 4 hides and unticks the target box: the window's report has no target rows.
    req.includeTargets = chkPrint[0]->isChecked();
    req.hideDistTime = chkPrint[3]->isChecked();
    req.compName = competitionNameForReports();
    std::optional<FlightDetails> details = orvane::Report_CompFlightDet(req, reportEvents());
    if (!details)
        return;
    msngGateHalfWidth = details->halfWidth;
    showResultReport(rptResFlightDetails(*details, req));
}

} // namespace orvane
