/*
 * Shows flown tracks against their routes: a tree of tests and competitors on the left, tabs of
 * pictures on the right. A click in the tree loads data into m_data, then the view in front is
 * drawn from m_data and a snapshot made by state(). A drawing hands back a DrawOutcome, from which
 * m_data is updated and m_plot gets the points the pointer can hit; mintTrackPos is the last one
 * hit, counted from 1. Guidelines come before tracks, and thumbnail routes before their dots. An
 * expanded index of 99 means that no enlarged view is open. Printing draws again from a copy of
 * m_data.
 */
#include "viewer/frmResult.h"

#include "common/DateText.h"
#include "common/Error.h"
#include "common/OleDate.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/NavTestOrder.h"
#include "database/Recordset.h"
#include "database/Schema.h"
#include "navigation/NavDiagnostic.h"
#include "platform/Fonts.h"
#include "platform/ReportPattern.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "ui/MainWindow.h"
#include "ui/PictureBox.h"
#include "ui/Prompts.h"
#include "ui/ReportPreview.h"
#include "ui/WindowGlobals.h"
#include "viewer/ViewerGeometry.h"
#include "viewer/ViewerLoad.h"
#include "viewer/ViewerPassages.h"
#include "viewer/rptViewFlight.h"

#include <QAction>
#include <QGuiApplication>
#include <QPicture>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvane {

using namespace viewer;

namespace {

// An inch has 1440 twips, and 1440 / 96 gives 15. A picture 200 pixels wide is therefore drawn and
// hit-tested as 3000 twips.
constexpr double TwipsPerPixel = 15.0;  // the pictures' images are 96 dpi
// A test's key looks like "12  ID" and a competitor's like "12 34  ID", test number first. The tag
// is "Route" or "Competitors" and tells the handlers which of the two forms to expect.
constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;
// A test node's route and date as one text ("Route Alpha, 2024-06-01"): what
// the start-time rule of the first test reads.
constexpr int RouteDateRole = Qt::UserRole + 2;
const QColor InfoBack(255, 255, 192);

// A null node gives an empty text, so callers can compare the result without first checking that
// the tree has a current item.
QString nodeKey(const QTreeWidgetItem* node) { return node ? node->data(0, KeyRole).toString() : QString(); }
QString nodeTag(const QTreeWidgetItem* node) { return node ? node->data(0, TagRole).toString() : QString(); }

// The tree's full path of a node, joined with three blanks.
QString fullPath(const QTreeWidgetItem* node)
{
    QStringList parts;
    for (; node; node = node->parent())
        parts.prepend(node->text(0));
    return parts.join(QStringLiteral("   "));
}

// VB's Val of a node key: its leading number.
double keyNumber(const QString& key)
{
    return key.section(QLatin1Char(' '), 0, 0).toDouble();
}

QToolBar* newToolBar(QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("tbrResult"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

QWidget* spacer(QWidget* parent, bool expanding)
{
    auto* w = new QWidget(parent);
    // Expanding spacers share the toolbar's free width between the groups of keys; a plain one
    // gets its width from the caller.
    if (expanding)
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return w;
}

} // namespace

QSizeF frmResult::twipsOf(const QWidget* w)
{
    return QSizeF(w->width() * TwipsPerPixel, w->height() * TwipsPerPixel);
}

frmResult::frmResult() : Form("frmResult", Slot)
{
    setCaption(QStringLiteral("View flight tests"));
    buildControls();
}

frmResult::~frmResult() = default;

// Creates every widget once. The pictures get their places later, from placePictures when viewArea
// is resized, and two tabs are added only when needed: Dep/Arr in Form_Load and Altitude in
// trwResult_Expand.
void frmResult::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    tbrResult = newToolBar(this);
    tbrResult->addWidget(spacer(tbrResult, false))->setVisible(true);
    // The spacer just added is the toolbar's last action. It gets the tree's width of 2625 twips,
    // so that Print starts above the picture side of the window.
    tbrResult->widgetForAction(tbrResult->actions().constLast())->setFixedWidth(twipsToPx(2625));
    keyPrint = tbrResult->addAction(QStringLiteral("Print"));
    keyPrint->setObjectName(QStringLiteral("Print"));
    keyPrint->setToolTip(QStringLiteral("Print actual flight..."));
    tbrResult->addWidget(spacer(tbrResult, true));
    keyZoomIn = tbrResult->addAction(QStringLiteral("Zoom in"));
    keyZoomIn->setObjectName(QStringLiteral("Zoom in"));
    keyZoomIn->setToolTip(QStringLiteral("Zoom in (+)"));
    keyZoomOut = tbrResult->addAction(QStringLiteral("Zoom out"));
    keyZoomOut->setObjectName(QStringLiteral("Zoom out"));
    keyZoomOut->setToolTip(QStringLiteral("Zoom out (-)"));
    tbrResult->addWidget(spacer(tbrResult, true));
    keyClose = tbrResult->addAction(QStringLiteral("Close"));
    keyClose->setObjectName(QStringLiteral("Close"));
    keyClose->setToolTip(QStringLiteral("Close Form ..."));
    // The object names are the keys that tbrResult_ButtonClick compares, so a renamed key has to
    // be renamed there as well.
    for (QAction* a : {keyPrint, keyZoomIn, keyZoomOut, keyClose})
        connect(a, &QAction::triggered, this, [this, a] { tbrResult_ButtonClick(a->objectName()); });
    // Nothing to print or zoom until a map is drawn.
    for (QAction* a : {keyPrint, keyZoomIn, keyZoomOut})
        a->setEnabled(false);
    // Print shows a competitor's flight: whatever view enables it, it stays
    // grey while no competitor is chosen and shown (a test's overview).
    connect(keyPrint, &QAction::changed, this, [this] {
        // Disabling the action sends changed once more. The isEnabled test ends that second round,
        // so the handler does not call itself without end.
        if (keyPrint->isEnabled() && !competitorPrintable())
            keyPrint->setEnabled(false);
    });
    outer->addWidget(tbrResult);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    trwResult = new QTreeWidget(this);
    trwResult->setObjectName(QStringLiteral("trwResult"));
    trwResult->setHeaderHidden(true);
    trwResult->setFixedWidth(twipsToPx(2625));
    showLabelsWhole(trwResult);
    // These two signals also come when code expands or collapses a node. Where this form expands a
    // node and then calls trwResult_Expand itself, it blocks the tree's signals so the route is
    // not loaded twice.
    connect(trwResult, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* n) { trwResult_Expand(n); });
    connect(trwResult, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* n) { trwResult_Collapse(n); });
    connect(trwResult, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { trwResult_NodeClick(n); });
    // The arrow keys move the current node without a click. Print is greyed here as soon as the
    // selection leaves the competitors.
    connect(trwResult, &QTreeWidget::currentItemChanged, this, [this] {
        if (!competitorPrintable())
            keyPrint->setEnabled(false);
    });
    body->addWidget(trwResult);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    lblCompetitor = new QLabel(this);
    lblCompetitor->setObjectName(QStringLiteral("lblCompetitor"));
    lblCompetitor->setFixedHeight(twipsToPx(300));
    lblCompetitor->setAutoFillBackground(true);
    QPalette pal = lblCompetitor->palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lblCompetitor->setPalette(pal);
    lblCompetitor->setFont(reportFont(QStringLiteral("MS Sans Serif"), 10, true));
    right->addWidget(lblCompetitor);

    tabResult = new QTabBar(this);
    tabResult->setObjectName(QStringLiteral("tabResult"));
    tabResult->setExpanding(false);
    // Each row holds the caption, the key and the tool tip. Code looks tabs up by key, since an
    // inserted tab shifts the index of those after it.
    const char* tabs[][3] = {{"Track", "Route", "View track ..."},
                             {"Waypoints", "WP", "View passage of waypoints ..."},
                             {"Secret checkpoints", "SC", "View distance deviation along the route ..."},
                             {"Time deviation", "TimeDiff", "View time deviation along the route ..."}};
    for (const auto& t : tabs) {
        const int i = tabResult->addTab(QString::fromLatin1(t[0]));
        tabResult->setTabData(i, QString::fromLatin1(t[1]));
        tabResult->setTabToolTip(i, QString::fromLatin1(t[2]));
    }
    // Connected after the tabs are added: the first addTab makes a tab current and sends
    // currentChanged, which would run tabResult_Click before the pictures exist.
    connect(tabResult, &QTabBar::currentChanged, this, [this] { tabResult_Click(); });
    right->addWidget(tabResult);

    viewArea = new QWidget(this);
    viewArea->setObjectName(QStringLiteral("viewArea"));
    viewArea->installEventFilter(this);
    right->addWidget(viewArea, 1);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);

    const QColor tipBack = palette().color(QPalette::ToolTipBase);
    // The event filter brings mouse events to this form. Mouse tracking makes move events arrive
    // with no button held, which the time tips over the track need.
    const auto picture = [&](QWidget* parent, const QString& name) {
        auto* p = new PictureBox(parent);
        p->setObjectName(name);
        p->BackColor = tipBack;
        p->installEventFilter(this);
        p->setMouseTracking(true);
        return p;
    };
    const auto container = [&](const QString& name) {
        auto* w = new QWidget(viewArea);
        w->setObjectName(name);
        return w;
    };
    picRoute = picture(viewArea, QStringLiteral("picRoute"));
    // The containers hold both the thumbnails and their enlarged view, so hiding a container hides
    // both. An enlarged view left open is visible again when its container is shown.
    picWayPoint = container(QStringLiteral("picWayPoint"));
    picScPoints = container(QStringLiteral("picScPoints"));
    picDepArr = container(QStringLiteral("picDepArr"));
    picTimeDiff = picture(viewArea, QStringLiteral("picTimeDiff"));
    picAltitude = picture(viewArea, QStringLiteral("picAltitude"));
    picAltExp = picture(viewArea, QStringLiteral("picAltExp"));
    for (int i = 0; i < 11; ++i)
        picWP[size_t(i)] = picture(picWayPoint, QStringLiteral("picWP%1").arg(i));
    for (int i = 0; i < 25; ++i)
        picSC[size_t(i)] = picture(picScPoints, QStringLiteral("picSC%1").arg(i));
    for (int i = 0; i < 8; ++i)
        picDap[size_t(i)] = picture(picDepArr, QStringLiteral("picDap%1").arg(i));
    picWpExp = picture(picWayPoint, QStringLiteral("picWpExp"));
    picScExp = picture(picScPoints, QStringLiteral("picScExp"));
    picDapExp = picture(picDepArr, QStringLiteral("picDapExp"));
    // The band's geometry is in pixels of picAltitude. It keeps that geometry while hidden, so
    // zooming and printing can still read the last selection.
    shpAlt = new QRubberBand(QRubberBand::Rectangle, picAltitude);
    shpAlt->setObjectName(QStringLiteral("shpAlt"));
    shpAlt->hide();

    const auto frame = [&](QWidget* parent, const QString& name, std::array<QLabel*, 5>& labels) {
        auto* f = new QGroupBox(QStringLiteral("Track point info."), parent);
        f->setObjectName(name);
        f->setAutoFillBackground(true);
        QPalette fp = f->palette();
        fp.setColor(QPalette::Window, InfoBack);
        f->setPalette(fp);
        f->installEventFilter(this);
        for (int i = 0; i < 5; ++i) {
            auto* l = new QLabel(f);
            l->setObjectName(QStringLiteral("%1%2").arg(name == QLatin1String("fraRoute") ? QStringLiteral("lblRoute")
                                                                                          : QStringLiteral("lbl") + name.mid(3))
                                 .arg(i));
            // The five labels start at 240, 495, 750, 1005 and 1260 twips, which fits the frame
            // height of 1560.
            l->move(twipsToPx(120), twipsToPx(240 + i * 255));
            // A click on a label goes to the label and not to the frame, so both need the filter
            // for a click to hide the frame.
            l->installEventFilter(this);
            labels[size_t(i)] = l;
        }
        f->resize(twipsToPx(2237), twipsToPx(1560));
        f->hide();
        return f;
    };
    fraRoute = frame(picRoute, QStringLiteral("fraRoute"), lblRoute);
    fraWpExp = frame(picWpExp, QStringLiteral("fraWpExp"), lblWpExp);
    fraScExp = frame(picScExp, QStringLiteral("fraScExp"), lblScExp);
    fraDapExp = frame(picDapExp, QStringLiteral("fraDapExp"), lblDapExp);
    fraAltExp = frame(picAltExp, QStringLiteral("fraAltExp"), lblAltExp);

    tmrResult = new QTimer(this);
    tmrResult->setObjectName(QStringLiteral("tmrResult"));
    tmrResult->setInterval(5000);
    // Each hit restarts these five seconds, so a tip is cleared only after the pointer has found
    // no new point for that long.
    connect(tmrResult, &QTimer::timeout, this, [this] { tipTimer(); });

    m_resizeTimer = new QTimer(this);
    m_resizeTimer->setSingleShot(true);
    m_resizeTimer->setInterval(30);
    // Every resize restarts this single shot, so dragging the window's edge redraws once the size
    // has rested for 30 ms and not at every step.
    connect(m_resizeTimer, &QTimer::timeout, this, [this] { redrawAfterResize(); });

    mnuResult = new QMenu(QStringLiteral("PopResult"), this);
    mnuResult->setObjectName(QStringLiteral("mnuResult"));
    // SetMenu replaces all six captions. What counts here is the order: 0 and 1 are the runway
    // items, and 2 to 5 are the check items that PopMenuClick maps through index - 2.
    const char* design[] = {"Start RW", "Landing RW", "Show SG", "Show LG", "Show Depature", "Show Arrival"};
    for (int i = 0; i < 6; ++i) {
        QAction* a = mnuResult->addAction(QString::fromLatin1(design[i]));
        a->setObjectName(QStringLiteral("mnuResultSub%1").arg(i));
        a->setCheckable(i >= 2);
        mnuResultSub[size_t(i)] = a;
        // Qt has turned the check of items 2 to 5 over already.
        connect(a, &QAction::triggered, this, [this, i] {
            guard(QStringLiteral("MainOrvane"), QStringLiteral("mnuResultSub_Click"), [&] { PopMenuClick(i); });
        });
    }

    setMinimumSize(twipsToPx(3200), twipsToPx(2150));
    setGeometryTwips(4300, 1000, 10100, 8860);
}

// ---- Lifecycle -------------------------------------------------------------

void frmResult::Form_Load()
{
    guard(this, QStringLiteral("Form_Load"), [&] {
        m_loading = true;
        mintRunway = gintRunway;
        // Clears the flag even when loading fails. While it is set, redrawAfterResize does
        // nothing, so resizes during loading start no drawing.
        const auto done = qScopeGuard([&] { m_loading = false; });
        Statement tests(gcnnDatabase,
                        QStringLiteral("SELECT NavTest.NavTestNr, NavTest.Date, Route.RouteName FROM Route INNER JOIN "
                                       "NavTest ON Route.RouteNr = NavTest.RouteNr WHERE NavTest.NavTestNr > 0 AND "
                                       "Route.RouteDist > 0")
                            + NavTestListOrder);
        // Prepared once and then reset and bound again for each test in the loop below.
        Statement comps(gcnnDatabase,
                        QStringLiteral("SELECT Competitor.Surname, Competitor.FirstName, Competitor.CompNr FROM Competitor "
                                       "INNER JOIN \"Order\" ON Competitor.CompNr = \"Order\".CompNr WHERE "
                                       "\"Order\".NavTestNr = ? ORDER BY \"Order\".StartNr"));
        // Covers the rest of the load, so expanding today's tests below sends no itemExpanded and
        // the direct call to trwResult_Expand is the only one.
        const QSignalBlocker block(trwResult);
        bool any = false;
        while (tests.step()) {
            any = true;
            const int testNr = tests.value(0).toInt();
            const QString date = tests.columnIsNull(1) ? QString() : shownDate(oleToDate(tests.columnDouble(1)));
            // Two tests on one route differ by their numbers; a right-to-left
            // name stays one unit before them, as in the other windows.
            const QString route = tests.value(2).toString();
            auto* node = new QTreeWidgetItem(trwResult, {QStringLiteral("Route ") + routeTestName(route, testNr)
                                                         + QStringLiteral(", ") + date});
            node->setData(0, RouteDateRole, QStringLiteral("Route ") + route + QStringLiteral(", ") + date);
            node->setData(0, KeyRole, QStringLiteral("%1  ID").arg(testNr));
            node->setData(0, TagRole, QStringLiteral("Route"));
            comps.reset();
            comps.bind({testNr});
            while (comps.step()) {
                auto* c = new QTreeWidgetItem(node, {comps.value(0).toString() + QStringLiteral(" ")
                                                     + comps.value(1).toString()});
                c->setData(0, KeyRole, QStringLiteral("%1 %2  ID").arg(testNr).arg(comps.value(2).toInt()));
                c->setData(0, TagRole, QStringLiteral("Competitors"));
            }
        }
        // With no test that has a route length above 0 there is nothing to show: the slot is
        // marked closed and the hooks into the main window are not set.
        if (!any) {
            gbytFormOpen[Slot] = 0;
            return;
        }
        // No route is loaded yet: today's tests below load theirs, and the
        // map is drawn around that route's own centre.
        m_data.mdblRouteCenterLat = m_data.mdblRouteCenterLon = 0;
        // Today's tests open with their routes loaded.
        const QString today = shownDate(clockToday());
        // The date is part of the node's text, so a text search finds today's tests. Each one
        // loads its route over the one before, and with several the last one's route stays in
        // m_data.
        for (int i = 0; i < trwResult->topLevelItemCount(); ++i) {
            QTreeWidgetItem* node = trwResult->topLevelItem(i);
            if (node->text(0).contains(today)) {
                node->setExpanded(true);
                trwResult_Expand(node);
            }
        }
        // Expanding a test enabled the tabs; they are greyed again until a node is expanded or
        // clicked.
        tabResult->setEnabled(false);
        showPicture(picRoute);
        picScExp->hide();
        picWpExp->hide();
        picDapExp->hide();
        // 99 lies above every thumbnail number (the largest is 24) and means that nothing is
        // enlarged. The toolbar's Print tests for values below it.
        mintWpIndex = mintScIndex = mintDapIndex = 99;
        for (auto* p : picSC)
            p->hide();
        for (auto* p : picWP)
            p->hide();
        for (auto* p : picDap)
            p->hide();
        mintRunway = gintRunway;
        gdblGateHalfWidth = 0.5;
        gbolShowLabels = true;
        mintZoomStep = 0;
        tmrResult->start();
        // The new tab goes in front of Time deviation, which moves from index 3 to 4. From here on
        // a fixed index would pick the wrong tab, so tabs are found with tabIndexOf.
        if (gbolDepPoints || gbolArrPoints) {
            const int i = tabResult->insertTab(3, QStringLiteral("Dep/Arr"));
            tabResult->setTabData(i, QStringLiteral("DAP"));
            tabResult->setTabToolTip(i, QString());
        }
        const bool pointViews = pointViewDrawings().complete();
        tabResult->setTabEnabled(tabIndexOf(QStringLiteral("WP")), pointViews);
        if (tabIndexOf(QStringLiteral("DAP")) >= 0)
            tabResult->setTabEnabled(tabIndexOf(QStringLiteral("DAP")), pointViews);
        if (MainWindow* main = mainWindow()) {
            if (QAction* settings = main->action(QStringLiteral("mnuSettings")))
                settings->setVisible(true);
            if (QMenu* gate = main->menu(QStringLiteral("mnuSettingsGateW")))
                gate->setEnabled(!gbolGateWidthClasses);
            for (const char* name : {"mnuSettingsShowLabelsYes", "mnuSettingsGateW10"})
                if (QAction* a = main->action(QLatin1String(name)))
                    a->setChecked(true);
            // The hooks capture this form. Form_Unload replaces them with empty ones, and without
            // that the main window could call into a form that is gone.
            ViewerHooks& hooks = main->viewerHooks();
            hooks.routeVisible = [this] { return picRoute->isVisible(); };
            hooks.timeDiffVisible = [this] { return picTimeDiff->isVisible(); };
            hooks.drawRoute = [this] {
                DrawRoute();
                DrawRouteTrack();
            };
            hooks.tabResultClick = [this] { tabResult_Click(); };
            hooks.sbMainPanels = [this](int i) { sbMainPanels(i); };
        }
        m_plot.clear();
        keyPrint->setEnabled(false);
        gbytFormOpen[Slot] = 1;
    });
    // Only a separate frame around the form is maximised; when the form is its own frame its size
    // is left alone.
    if (QWidget* f = frame(); f != this)
        f->setWindowState(f->windowState() | Qt::WindowMaximized);
}

void frmResult::Form_Unload()
{
    gbytFormOpen[Slot] = 0;
    if (MainWindow* main = mainWindow()) {
        if (QLabel* panel = main->sbMainPanel(2))
            panel->setText(QStringLiteral(" "));
        if (QAction* settings = main->action(QStringLiteral("mnuSettings")))
            settings->setVisible(false);
        // Drops the functions that Form_Load stored, all of which hold a pointer to this form.
        main->viewerHooks() = {};
    }
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void frmResult::OpenCompetitor(int, int)
{
    guard(this, QStringLiteral("OpenCompetitor"), [] {});
}

// ---- Tree ------------------------------------------------------------------

void frmResult::trwResult_Expand(QTreeWidgetItem* node)
{
    guard(this, QStringLiteral("trwResult_Expand"), [&] {
        tabResult->setEnabled(true);
        if (nodeTag(node) == QLatin1String("Route")) {
            mbolRouteOpen = true;
            mintZoomStep = 0;
            // The old track, checkpoints, route and points are dropped before the new route is
            // loaded, so the map drawn by selectTab cannot mix two tests.
            m_data.mlngTrackCount = 0;
            m_data.mvarSC.clear();
            m_data.mvarTrack.clear();
            m_data.mvarRoute.clear();
            m_data.mvarDap.clear();
            m_data.mbolDapLoaded = false;
            // Kept because runwayQuestion loads the same test again later, when the tree may stand
            // on another node.
            m_overviewTest = keyNumber(nodeKey(node));
            Load_RouteData(m_overviewTest);
            if (gstrDbVersion >= QLatin1String("2.7.0"))
                Load_DepArrData(m_data.mintRouteNr);
            // The tab is added once, for the first route with an altitude option, and the index
            // test prevents a second one. It stays when a route without altitude is opened later.
            if (gstrDbVersion >= QLatin1String("2.7.5") && (m_data.options.OptAlt || m_data.options.OptMaxAlt)
                && tabIndexOf(QStringLiteral("Alt")) < 0) {
                const int i = tabResult->addTab(QStringLiteral("Altitude"));
                tabResult->setTabData(i, QStringLiteral("Alt"));
            }
            showPicture(picRoute);
            selectTab(0);
        }
        lblCompetitor->setText(fullPath(node));
        // Has to follow selectTab: tabResult_Click enables Print for a drawn map, and a test just
        // expanded is meant to start with it grey.
        keyPrint->setEnabled(false);
        SetMenu();
    });
}

void frmResult::trwResult_Collapse(QTreeWidgetItem* node)
{
    guard(this, QStringLiteral("trwResult_Collapse"), [&] {
        tabResult->setEnabled(false);
        // The centre goes back to 0, 0, the same state that Form_Load sets before any route is
        // loaded.
        m_data.mdblRouteCenterLat = m_data.mdblRouteCenterLon = 0;
        if (nodeTag(node) == QLatin1String("Route")) {
            m_data.mvarRoute.clear();
            picRoute->Cls();
            lblCompetitor->setText(QString());
            mbolRouteOpen = false;
            mbolCompShown = false;
            // No map left to zoom.
            keyZoomIn->setEnabled(false);
            keyZoomOut->setEnabled(false);
        }
        keyPrint->setEnabled(false);
    });
}

void frmResult::trwResult_NodeClick(QTreeWidgetItem* node)
{
    guard(this, QStringLiteral("trwResult_NodeClick"), [&] {
        tabResult->setEnabled(true);
        if (nodeTag(node) == QLatin1String("Route")) {
            if (picRoute->isVisible()) {
                // Cleared before loading, because Load_RouteData passes this flag on to the
                // loader.
                mbolCompShown = false;
                m_overviewTest = keyNumber(nodeKey(node));
                Load_RouteData(m_overviewTest);
                if (gstrDbVersion >= QLatin1String("2.7.0"))
                    Load_DepArrData(m_data.mintRouteNr);
                DrawRoute();
                // Expanding is done with the signals blocked and then trwResult_Expand is called
                // once by hand. The extra braces end the block before that call.
                if (!node->isExpanded()) {
                    {
                        const QSignalBlocker block(trwResult);
                        node->setExpanded(true);
                    }
                    trwResult_Expand(node);
                }
            } else {
                redrawCurrentView(false);
            }
            return;
        }
        if (nodeTag(node) != QLatin1String("Competitors"))
            return;
        // The flag, the test and competitor numbers and the name are all set before the loaders
        // run, since these work on m_data and are told whether a competitor is shown.
        mbolCompShown = true;
        picWpExp->hide();
        picScExp->hide();
        picDapExp->hide();
        mintZoomStep = 0;
        const QString key = nodeKey(node);
        // The key "12 34  ID" gives test 12 and competitor 34.
        m_data.mstrNavTestNr = QString::number(int(key.section(QLatin1Char(' '), 0, 0).toDouble()));
        m_data.mstrCompNr = QString::number(int(key.section(QLatin1Char(' '), 1, 1).toDouble()));
        m_data.mvarRoute.clear();
        // With handicap in use the gate width follows the competitor's class and replaces the half
        // width used so far. A width of 1 gives a half width of 0.5.
        if (gbolHandicap)
            gdblGateHalfWidth = gintPenalty(81, HandicapClassOf(m_data.mstrCompNr.toInt())) / 2.0;
        m_data.mstrCompName = node->text(0);
        const qint32 rows = Load_TrackData(QString(), QString());
        Load_RouteData(keyNumber(key));
        if (gstrDbVersion >= QLatin1String("2.7.0"))
            Load_DepArrData(m_data.mintRouteNr);
        // A competitor without a track leaves the plain route on the map, if the map is in front,
        // and a track count of 0.
        if (rows == 0) {
            if (picRoute->isVisible())
                DrawRoute();
            m_data.mlngTrackCount = 0;
            QString caption = lblCompetitor->text();
            if (caption.contains(QStringLiteral("   "))) {
                // The caption joins test and competitor with three blanks. Cutting two characters
                // after the first double blank drops the competitor and keeps the test with two
                // blanks, so the test for three blanks fails next time and nothing more is cut.
                const int at = int(caption.indexOf(QStringLiteral("  ")));
                caption.truncate(at + 2);
                lblCompetitor->setText(caption);
            }
        } else {
            Load_TestPar(keyNumber(nodeKey(node->parent())));
            redrawCurrentView(true);
            tabResult->setEnabled(true);
            lblCompetitor->setText(fullPath(node));
        }
    });
}

// Picks the view by what is visible. An enlarged view is tested before its container, because the
// container is visible as well while its enlarged view is open. The map is redrawn here only for a
// competitor; for a test the node click draws it.
void frmResult::redrawCurrentView(bool competitor)
{
    if (competitor && picRoute->isVisible()) {
        DrawRoute();
        DrawRouteTrack();
    } else if (picWpExp->isVisible()) {
        WP_Expand(mintWpIndex);
    } else if (picWayPoint->isVisible()) {
        DrawWpRoute();
        DrawWpTrack();
    } else if (picScExp->isVisible()) {
        Sc_Expand(mintScIndex);
    } else if (picScPoints->isVisible()) {
        DrawSC();
        DrawScTrack();
    } else if (picTimeDiff->isVisible()) {
        TimeDiff_DrawGuidelines();
        TimeDiff_DrawTrack();
    }
}

QTreeWidgetItem* frmResult::selectedCompetitor() const
{
    QTreeWidgetItem* node = trwResult->currentItem();
    return nodeTag(node) == QLatin1String("Competitors") ? node : nullptr;
}

bool frmResult::competitorPrintable() const
{
    // Both halves are needed: mbolCompShown can still be true for the last competitor while the
    // tree's current node has already moved to a test.
    return mbolCompShown && selectedCompetitor();
}

// ---- Loading ---------------------------------------------------------------

void frmResult::Load_RouteData(double navTestNr)
{
    WaitCursor busy;
    Diagnostics diag;
    // The loader gets the picture's size in twips, so the picture should have its place before a
    // route is loaded. Messages are gathered in diag and shown after the load.
    viewer::Load_RouteData(m_data, {navTestNr, twipsOf(picRoute), mbolCompShown, mintRunway}, &diag);
    mnuResultSub[1]->setVisible(m_data.options.OptLG);
    showDiagnostics(diag);
}

void frmResult::Load_DepArrData(int routeNr)
{
    Diagnostics diag;
    viewer::Load_DepArrData(m_data, routeNr, &diag);
    showDiagnostics(diag);
}

qint32 frmResult::Load_TrackData(const QString& navTestNr, const QString& compNr)
{
    WaitCursor busy;
    Diagnostics diag;
    const qint32 rows = viewer::Load_TrackData(m_data, navTestNr, compNr, &diag);
    showDiagnostics(diag);
    return rows;
}

// The number passed in is not used; the loader works from m_data and from the first test's route
// and date. That text is kept apart from the node's caption, which also tells tests on one route
// apart by number.
void frmResult::Load_TestPar(double)
{
    Diagnostics diag;
    const QString first =
        trwResult->topLevelItemCount() ? trwResult->topLevelItem(0)->data(0, RouteDateRole).toString() : QString();
    viewer::Load_TestPar(m_data, first, &diag);
    showDiagnostics(diag);
}

// ---- Drawing -----------------------------------------------------------------

ViewState frmResult::state() const
{
    ViewState s;
    s.routeOpen = mbolRouteOpen;
    s.compShown = mbolCompShown;
    s.runway = mintRunway;
    s.zoomStep = mintZoomStep;
    s.showSG = mbolShowSG;
    s.showLG = mbolShowLG;
    s.showDP = mbolShowDP;
    s.showAP = mbolShowAP;
    s.gateHalfWidth = gdblGateHalfWidth;
    s.showLabels = gbolShowLabels;
    // The selection is turned from the band's pixels into twips, the unit of the pictures. It is
    // read even when the band is hidden.
    const QRect sel = shpAlt->geometry();
    s.selLeft = sel.left() * TwipsPerPixel;
    s.selTop = sel.top() * TwipsPerPixel;
    s.selWidth = sel.width() * TwipsPerPixel;
    s.selHeight = sel.height() * TwipsPerPixel;
    s.altitudeSize = twipsOf(picAltitude);
    s.altFt = QSettings().value(QStringLiteral("Properties/AltFt"), QStringLiteral("100")).toString();
    return s;
}

// Runs a drawing function on a picture, passing the painter and the picture's size in twips, and
// returns the function's own result. The callback works on local variables by reference, so paint
// has to finish with it before returning.
template <class F>
bool frmResult::drawOn(PictureBox* pic, F&& draw)
{
    bool ok = true;
    pic->paint([&](TwipCanvas& c) { ok = draw(c.painter(), twipsOf(pic)); });
    return ok;
}

void frmResult::applyOutcome(const DrawOutcome& out, bool)
{
    out.applyTo(m_data);
    // A drawing that made no new plot leaves m_plot alone, so the points of an earlier step stay
    // open to the pointer. The boxes come last, when m_data and m_plot already agree.
    if (out.plotReplaced)
        m_plot = out.plot;
    showDiagnostics(out.boxes);
}

void frmResult::DrawRoute()
{
    sbMainPanels(1);
    DrawOutcome out;
    const ViewState s = state();
    const bool ok = drawOn(picRoute, [&](QPainter& p, QSizeF t) {
        return viewer::DrawRoute(p, m_data, s, t, out, picRoute->BackColor);
    });
    applyOutcome(out, ok);
    // The menu depends on the runways and the route just drawn, so it is refreshed after a drawing
    // that worked. SetMenu reads the show flags again from the settings, which is why a changed
    // flag must be stored before DrawRoute is called.
    if (ok)
        guard(this, QStringLiteral("DrawRoute"), [&] { SetMenu(); });
}

void frmResult::DrawRouteTrack()
{
    DrawOutcome out;
    const ViewState s = state();
    const bool ok = drawOn(picRoute, [&](QPainter& p, QSizeF t) { return viewer::DrawRouteTrack(p, m_data, s, t, out); });
    applyOutcome(out, ok);
    // This only asks for Print. The handler on the action's changed signal greys it again when no
    // competitor is chosen and shown.
    if (out.printEnabled)
        keyPrint->setEnabled(true);
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void frmResult::DrawSC()
{
    if (!m_data.mbolScLoaded) {
        for (auto* p : picSC)
            p->hide();
        return;
    }
    // All 25 pictures are hidden and emptied first, so those beyond the route's number of
    // checkpoints stay hidden. With 7 checkpoints, pictures 0 to 6 are shown again below.
    for (auto* p : picSC) {
        p->hide();
        p->Cls();
    }
    const ViewState s = state();
    const int n = std::min<int>(25, int(m_data.mvarSC.size()));
    for (int i = 0; i < n; ++i) {
        PictureBox* pic = picSC[size_t(i)];
        pic->show();
        DrawOutcome out;
        drawOn(pic, [&](QPainter& p, QSizeF t) { return viewer::DrawSC(p, m_data, s, t, i, out, pic->BackColor); });
        showDiagnostics(out.boxes);
        // Stops at the first picture that could not be finished, so an error that would hit each
        // picture is not reported up to 25 times.
        if (!out.completed)
            return;
    }
}

// Adds the track to pictures that DrawSC has already emptied and filled; called alone, it would
// draw over the old track.
void frmResult::DrawScTrack()
{
    const ViewState s = state();
    const int n = std::min<int>(25, int(m_data.mvarSC.size()));
    for (int i = 0; i < n && m_data.mbolScLoaded; ++i) {
        DrawOutcome out;
        drawOn(picSC[size_t(i)], [&](QPainter& p, QSizeF t) { return viewer::DrawScTrack(p, m_data, s, t, i, out); });
        showDiagnostics(out.boxes);
        if (!out.completed)
            return;
    }
}

void frmResult::Sc_Expand(int index)
{
    mintScIndex = index;
    keyPrint->setEnabled(true);
    picScExp->show();
    picScExp->raise();
    DrawOutcome out;
    const ViewState s = state();
    const bool ok = drawOn(picScExp, [&](QPainter& p, QSizeF t) {
        return viewer::Sc_Expand(p, m_data, s, t, index, out, picScExp->BackColor);
    });
    // An empty name keeps the previous one, which PrintView uses for the heading of a checkpoint
    // view.
    if (!out.pointName.isEmpty())
        mstrPointName = out.pointName;
    applyOutcome(out, ok);
}

void frmResult::TimeDiff_DrawGuidelines()
{
    DrawOutcome out;
    const ViewState s = state();
    const bool ok = drawOn(picTimeDiff, [&](QPainter& p, QSizeF t) {
        return viewer::TimeDiff_DrawGuidelines(p, m_data, s, t, out, picTimeDiff->BackColor);
    });
    // The values found while drawing the guidelines go into m_data here, before TimeDiff_DrawTrack
    // runs on the same m_data. The two calls must stay in this order.
    applyOutcome(out, ok);
}

void frmResult::TimeDiff_DrawTrack()
{
    DrawOutcome out;
    const ViewState s = state();
    const bool ok = drawOn(picTimeDiff, [&](QPainter& p, QSizeF t) { return viewer::TimeDiff_DrawTrack(p, m_data, s, t, out); });
    applyOutcome(out, ok);
}

void frmResult::Altitude_DrawGuidelines()
{
    DrawOutcome out;
    const ViewState s = state();
    const bool ok = drawOn(picAltitude, [&](QPainter& p, QSizeF t) {
        return viewer::Altitude_DrawGuidelines(p, m_data, s, t, out, picAltitude->BackColor);
    });
    // As with the time deviation, the outcome must reach m_data before Altitude_DrawTrack is
    // called.
    applyOutcome(out, ok);
}

void frmResult::Altitude_DrawTrack()
{
    DrawOutcome out;
    const ViewState s = state();
    const bool ok = drawOn(picAltitude, [&](QPainter& p, QSizeF t) { return viewer::Altitude_DrawTrack(p, m_data, s, t, out); });
    applyOutcome(out, ok);
}

void frmResult::Alt_Expand(int zoomLevel)
{
    fraAltExp->hide();
    picAltitude->hide();
    picAltExp->show();
    picAltExp->raise();
    DrawOutcome out;
    // Taken after picAltitude is hidden, which does no harm: a hidden widget keeps its size, and
    // so does the selection band on it.
    const ViewState s = state();
    const bool ok = drawOn(picAltExp, [&](QPainter& p, QSizeF t) {
        return viewer::Alt_Expand(p, m_data, s, t, zoomLevel, out, picAltExp->BackColor);
    });
    applyOutcome(out, ok);
    // Zooming is offered only when the enlarged profile was drawn; the tab itself leaves the zoom
    // keys grey.
    if (ok) {
        keyPrint->setEnabled(true);
        keyZoomIn->setEnabled(true);
        keyZoomOut->setEnabled(true);
    }
}

void frmResult::WP_Expand(int index)
{
    mintWpIndex = index;
    const ExpandDraw& draw = pointViewDrawings().wpExpand;
    // Without a drawing function the method leaves before it shows or clears anything.
    if (!draw)
        return;
    keyPrint->setEnabled(true);
    picWpExp->show();
    picWpExp->raise();
    DrawOutcome out;
    const ViewState s = state();
    picWpExp->Cls();
    const bool ok = drawOn(picWpExp, [&](QPainter& p, QSizeF t) { return draw(p, m_data, s, t, index, out); });
    mstrPointName = out.pointName;
    // Set even when the drawing failed. Otherwise m_plot would keep the points of the view before,
    // and the pointer would find times at places where this view shows nothing.
    out.plotReplaced = true;
    applyOutcome(out, ok);
}

void frmResult::Dap_Expand(int)
{
    // The argument is not used: the row comes from the tag that picDap_Click left on the picture.
    // It is the row of a departure or arrival point and not the number of its thumbnail.
    mintDapIndex = picDapExp->property("tag").toInt();
    const ExpandDraw& draw = pointViewDrawings().dapExpand;
    if (!draw)
        return;
    keyPrint->setEnabled(true);
    picDapExp->show();
    picDapExp->raise();
    DrawOutcome out;
    const ViewState s = state();
    picDapExp->Cls();
    const int index = mintDapIndex;
    const bool ok = drawOn(picDapExp, [&](QPainter& p, QSizeF t) { return draw(p, m_data, s, t, index, out); });
    mstrPointName = out.pointName;
    out.plotReplaced = true;
    applyOutcome(out, ok);
}

// The route part of every thumbnail; those not in use stay hidden.
template <size_t N>
void frmResult::drawThumbnailRoutes(const std::array<PictureBox*, N>& pics, const ThumbnailDraw& draw, bool rowTags)
{
    // Hides every thumbnail first, so without a drawing function, or for numbers not in use,
    // nothing old remains on screen.
    for (auto* p : pics) {
        p->Cls();
        p->hide();
    }
    if (!draw)
        return;
    const ViewState s = state();
    for (int i = 0; i < int(N); ++i) {
        PictureBox* pic = pics[size_t(i)];
        DrawOutcome out;
        bool used = false;
        // The drawing function itself says whether the thumbnail is in use, and its answer decides
        // the visibility below.
        drawOn(pic, [&](QPainter& p, QSizeF t) { return used = draw(p, m_data, s, t, i, out); });
        pic->setVisible(used);
        // Stores the point row behind the thumbnail, since thumbnail number and row can differ.
        // picDap_Click reads it back to enlarge the right point.
        if (rowTags)
            pic->setProperty("tag", QString::number(out.pointRow));
        showDiagnostics(out.boxes);
    }
}

// The track's dots on the thumbnails in use, from one pass over the track.
template <size_t N>
void frmResult::drawThumbnailTracks(const std::array<PictureBox*, N>& pics, const ThumbnailTrack& track)
{
    if (!track)
        return;
    DrawOutcome out;
    // The track is read once, at the first thumbnail's size, and the result is a function that
    // draws the dots of any thumbnail by its number. This relies on the thumbnails being of one
    // size.
    const ThumbnailDots dots = track(m_data, twipsOf(pics[0]), out);
    if (dots)
        for (int i = 0; i < int(N); ++i) {
            PictureBox* pic = pics[size_t(i)];
            // isHidden looks only at the picture's own state, while isVisible would also be false
            // when a parent is hidden. The question here is whether drawThumbnailRoutes left this
            // thumbnail in use.
            if (!pic->isHidden())
                pic->paint([&](TwipCanvas& c) { dots(c.painter(), twipsOf(pic), i); });
        }
    showDiagnostics(out.boxes);
}

void frmResult::DrawWpRoute() { drawThumbnailRoutes(picWP, pointViewDrawings().wpRoute, false); }

void frmResult::DrawWpTrack() { drawThumbnailTracks(picWP, pointViewDrawings().wpTrack); }

void frmResult::DrawDapRoute() { drawThumbnailRoutes(picDap, pointViewDrawings().dapRoute, true); }

void frmResult::DrawDapTrack() { drawThumbnailTracks(picDap, pointViewDrawings().dapTrack); }

// ---- Tabs, toolbar, popup, status bar ----------------------------------------

QString frmResult::tabKey(int index) const { return tabResult->tabData(index).toString(); }

int frmResult::tabIndexOf(const QString& key) const
{
    for (int i = 0; i < tabResult->count(); ++i)
        if (tabKey(i) == key)
            return i;
    // Callers test for a negative index, because the Dep/Arr and Altitude tabs are not always
    // there.
    return -1;
}

void frmResult::selectTab(int index)
{
    {
        // setCurrentIndex sends a signal only when the index really changes. Blocking it and
        // calling tabResult_Click directly gives exactly one redraw, also when the tab was already
        // in front.
        const QSignalBlocker block(tabResult);
        tabResult->setCurrentIndex(index);
    }
    tabResult_Click();
}

// Leaves exactly one of these seven widgets shown. The enlarged point views are not in the list,
// so one left open returns together with its container.
void frmResult::showPicture(QWidget* shown)
{
    for (QWidget* w : {static_cast<QWidget*>(picRoute), picWayPoint, picScPoints, static_cast<QWidget*>(picTimeDiff),
                       picDepArr, static_cast<QWidget*>(picAltitude), static_cast<QWidget*>(picAltExp)})
        w->setVisible(w == shown);
}

void frmResult::tabResult_Click()
{
    guard(this, QStringLiteral("tabResult_Click"), [&] {
        // All three keys start grey, and each branch below enables those that work for its view.
        keyPrint->setEnabled(false);
        keyZoomIn->setEnabled(false);
        keyZoomOut->setEnabled(false);
        const QString key = tabKey(tabResult->currentIndex());
        if (key == QLatin1String("Route")) {
            keyPrint->setToolTip(QStringLiteral("Print actual flight..."));
            showPicture(picRoute);
            // Opening the map tab undoes any panning and zooming: the centre returns to the
            // route's own, the zoom step to 0, and the scale is fitted to the picture's present
            // size.
            m_data.mdblCenterLat = m_data.mdblRouteCenterLat;
            m_data.mdblCenterLon = m_data.mdblRouteCenterLon;
            // Printing and zooming need a map: without a route nothing is drawn.
            if (mbolRouteOpen && !m_data.mvarRoute.empty()) {
                keyPrint->setEnabled(true);
                keyZoomIn->setEnabled(true);
                keyZoomOut->setEnabled(true);
                mintZoomStep = 0;
                const QSizeF t = twipsOf(picRoute);
                const MapFit f = fitMap(t.width(), t.height(), m_data.mdblLatSpan, m_data.mdblLonSpan, m_data.mdblCenterLat);
                m_data.mdblScaleHeight = f.scaleHeight;
                m_data.mdblScaleWidth = f.scaleWidth;
                m_data.mdblScale = f.scale;
                DrawRoute();
                DrawRouteTrack();
            }
        } else if (key == QLatin1String("WP")) {
            keyPrint->setToolTip(QStringLiteral("Print actual WP..."));
            showPicture(picWayPoint);
            DrawWpRoute();
            DrawWpTrack();
            // Drawing the thumbnails has just made them visible again, so they are hidden once
            // more while an enlarged view is open in the same container.
            if (picWpExp->isVisible())
                for (auto* p : picWP)
                    p->hide();
        } else if (key == QLatin1String("SC")) {
            keyPrint->setToolTip(QStringLiteral("Print actual SC..."));
            showPicture(picScPoints);
            DrawSC();
            DrawScTrack();
            if (picScExp->isVisible())
                for (auto* p : picSC)
                    p->hide();
        } else if (key == QLatin1String("TimeDiff")) {
            keyPrint->setToolTip(QStringLiteral("Print time deviation..."));
            showPicture(picTimeDiff);
            keyPrint->setEnabled(true);
            TimeDiff_DrawGuidelines();
            TimeDiff_DrawTrack();
        } else if (key == QLatin1String("DAP")) {
            keyPrint->setToolTip(QStringLiteral("Print actual DP/AP..."));
            showPicture(picDepArr);
            DrawDapRoute();
            DrawDapTrack();
            if (picDapExp->isVisible())
                for (auto* p : picDap)
                    p->hide();
        } else if (key == QLatin1String("Alt")) {
            keyPrint->setToolTip(QStringLiteral("Print actual altitude..."));
            showPicture(picAltitude);
            // The profile is a competitor's flight: a test's overview has
            // none, so the picture stays empty there.
            if (mbolCompShown) {
                keyPrint->setEnabled(true);
                if (isMaximized() || (subWindow() && subWindow()->isMaximized()))
                    shpAlt->hide();
                Altitude_DrawGuidelines();
                Altitude_DrawTrack();
            } else {
                picAltitude->Cls();
            }
        }
        // Kept counting from 1, unlike the tab bar. DrawRoute passes 1 for the map in the same
        // way.
        mintTabIndex = tabResult->currentIndex() + 1;
        sbMainPanels(mintTabIndex);
    });
}

void frmResult::tbrResult_ButtonClick(const QString& key)
{
    if (key == QLatin1String("Close")) {
        unloadForm();
        return;
    }
    guard(this, QStringLiteral("tbrResult_ButtonClick"), ErrorStyle::standard().withExtra(key), [&] {
        if (key == QLatin1String("Print")) {
            // The codes are the cases that PrintView switches on, with 1 for the map. An enlarged
            // point view is asked for first, by its index below 99; the remaining views are told
            // by what is visible.
            uint8_t code = 1;
            if (mintWpIndex < 99)
                code = 2;
            else if (mintScIndex < 99)
                code = 3;
            else if (mintDapIndex < 99)
                code = 4;
            else if (picTimeDiff->isVisible())
                code = 5;
            else if (picAltExp->isVisible())
                code = 7;
            else if (picAltitude->isVisible())
                code = 6;
            gbytFormOpen[Slot] = code;
            PrintView();
        } else if (key == QLatin1String("Zoom in") || key == QLatin1String("Zoom out")) {
            const bool in = key == QLatin1String("Zoom in");
            if (picRoute->isVisible()) {
                // Steps run from -4 to 7: zooming in is allowed up to step 6 and zooming out down
                // to step -3. Each step doubles or halves the scale, so it lies between 1/16 and
                // 128 times the fitted one.
                if (in && mintZoomStep <= 6) {
                    m_data.mdblScale *= 2;
                    ++mintZoomStep;
                } else if (!in && mintZoomStep >= -3) {
                    m_data.mdblScale /= 2;
                    --mintZoomStep;
                }
                DrawRoute();
                DrawRouteTrack();
            }
            if (picAltExp->isVisible()) {
                // The profile's zoom level is worked out from the picture's width and the width of
                // the selection band, which keeps its size although its parent is hidden.
                const double w = twipsOf(picAltExp).width();
                const double sel = shpAlt->width() * TwipsPerPixel;
                Alt_Expand(in ? zoomInLevel(w, sel) : zoomOutLevel(w, sel));
            }
        }
    });
}

void frmResult::PopMenuClick(int index)
{
    guard(this, QStringLiteral("PopUpMenuClick"), [&] {
        QSettings settings;
        if (index <= 1) {
            // The runway the item offers ends its caption.
            const QString caption = mnuResultSub[size_t(index)]->text();
            // Takes the text after the last blank: "Landing RW 24" gives 24. If SetMenu had no
            // runway to offer, nothing follows that blank, the conversion fails and the click is
            // ignored.
            const QString runway = caption.section(QLatin1Char(' '), -1);
            bool ok = false;
            const int rw = runway.toInt(&ok);
            if (!ok)
                return;
            const QString setting = index == 0 ? QStringLiteral("Properties/ResultSRW") : QStringLiteral("Properties/ResultLRW");
            (index == 0 ? m_data.mstrStartRw : m_data.mstrLandingRw) = QString::number(rw);
            // The setting names the direction and not the runway: "1" for the competition's runway
            // and "2" for the other one. runwayChoice in SetMenu reads it back the same way.
            settings.setValue(setting, rw == gintRunway ? QStringLiteral("1") : QStringLiteral("2"));
            const QString column = index == 0 ? QStringLiteral("StartRw") : QStringLiteral("LandingRw");
            gcnnDatabase.transaction([&] {
                // A column name cannot be bound as a parameter, so it goes into the text; it is
                // one of two fixed words. No updated row means the competitor is not in this
                // test's order, and that is raised as an error.
                const int n = gcnnDatabase.execute(
                    QStringLiteral("UPDATE \"Order\" SET %1 = ? WHERE NavTestNr = ? AND CompNr = ?").arg(column),
                    {rw, m_data.mstrNavTestNr.toInt(), m_data.mstrCompNr.toInt()});
                if (n == 0)
                    throw noCurrentRecordError();
            });
            reloadRunwayGates();
        } else {
            const bool checked = mnuResultSub[size_t(index)]->isChecked();
            // Keys and flags stand in the order of menu items 2 to 5, so item 4 at index 2 is
            // "ResultDP" and mbolShowDP.
            const char* keys[] = {"ResultSG", "ResultLG", "ResultDP", "ResultAP"};
            bool* flags[] = {&mbolShowSG, &mbolShowLG, &mbolShowDP, &mbolShowAP};
            *flags[index - 2] = checked;
            // The flag alone would not last: DrawRoute ends in SetMenu, which sets the flags again
            // from these settings.
            settings.setValue(QStringLiteral("Properties/") + QLatin1String(keys[index - 2]),
                              checked ? QStringLiteral("True") : QStringLiteral("False"));
        }
        DrawRoute();
        DrawRouteTrack();
    });
}

// The gates belong to the runways shown: the route is loaded again for the
// competitor's runways, and the map keeps its centre and zoom.
void frmResult::reloadRunwayGates()
{
    // Loading the route sets the centre and scale anew, so they are saved here and put back at the
    // end. The zoom step belongs to the form and is not touched by the loaders.
    const double lat = m_data.mdblCenterLat, lon = m_data.mdblCenterLon;
    const double scale = m_data.mdblScale, scaleHeight = m_data.mdblScaleHeight, scaleWidth = m_data.mdblScaleWidth;
    Load_RouteData(m_data.mstrNavTestNr.toDouble());
    if (gstrDbVersion >= QLatin1String("2.7.0"))
        Load_DepArrData(m_data.mintRouteNr);
    Load_TestPar(m_data.mstrNavTestNr.toDouble());
    m_data.mdblCenterLat = lat;
    m_data.mdblCenterLon = lon;
    m_data.mdblScale = scale;
    m_data.mdblScaleHeight = scaleHeight;
    m_data.mdblScaleWidth = scaleWidth;
}

void frmResult::SetMenu()
{
    guard(this, QStringLiteral("SetMenu"), [&] {
        const QString comp = QString::number(gintRunway);
        const QString recip = QString::number(reciprocalRunway(gintRunway));
        bool sgFlag = false, lgFlag = false, dpFlag = false, apFlag = false;
        {
            Statement q(gcnnDatabase, QStringLiteral("SELECT WpSortKey FROM Waypoint WHERE RouteNr = ?"));
            q.bind({m_data.mintRouteNr});
            while (q.step()) {
                const int key = q.value(0).toInt();
                // Sort keys -1 and 0 are the start gates of the competition runway and its
                // reciprocal, and 10 and 11 the landing gates. A gate counts only when it belongs
                // to the runway now set for the competitor.
                if ((key == -1 && m_data.mstrStartRw == comp) || (key == 0 && m_data.mstrStartRw == recip))
                    sgFlag = true;
                if ((key == 10 && m_data.mstrLandingRw == comp) || (key == 11 && m_data.mstrLandingRw == recip))
                    lgFlag = true;
            }
        }
        if (!gbolOldDb && gbolUseDap) {
            Statement q(gcnnDatabase, QStringLiteral("SELECT SortKey FROM DepArr WHERE RouteNr = ?"));
            q.bind({m_data.mintRouteNr});
            while (q.step()) {
                const int key = q.value(0).toInt();
                // Departure points use keys 21 to 24 for the competition runway and 25 to 28 for
                // the reciprocal; arrival points use 31 to 34 and 35 to 38 in the same way.
                if ((key >= 21 && key <= 24 && m_data.mstrStartRw == comp) || (key >= 25 && key <= 28 && m_data.mstrStartRw == recip))
                    dpFlag = true;
                if ((key >= 31 && key <= 34 && m_data.mstrLandingRw == comp)
                    || (key >= 35 && key <= 38 && m_data.mstrLandingRw == recip))
                    apFlag = true;
            }
        }
        QSettings settings;
        // Sets the runway in use and returns the opposite one for the menu to offer. With runway 6
        // and reciprocal 24, a stored "2" sets 24 and offers 6. Without a stored choice the runway
        // stays as loaded, and the empty result disables the item.
        const auto runwayChoice = [&](const QString& name, QString& runway) {
            const QString v = settings.value(QStringLiteral("Properties/") + name).toString();
            if (v == QLatin1String("1")) {
                runway = comp;
                return recip;
            }
            if (v == QLatin1String("2")) {
                runway = recip;
                return comp;
            }
            return QString();
        };
        const QString offerStart = runwayChoice(QStringLiteral("ResultSRW"), m_data.mstrStartRw);
        const QString offerLanding = runwayChoice(QStringLiteral("ResultLRW"), m_data.mstrLandingRw);
        const auto flag = [&](const char* name) {
            return settings.value(QStringLiteral("Properties/") + QLatin1String(name), QStringLiteral("False")).toString()
                   == QLatin1String("True");
        };
        mbolShowSG = flag("ResultSG");
        mbolShowLG = flag("ResultLG");
        mbolShowDP = flag("ResultDP") && gbolDepPoints;
        mbolShowAP = flag("ResultAP") && gbolArrPoints;
        mnuResultSub[0]->setVisible(true);
        mnuResultSub[1]->setVisible(true);
        mnuResultSub[0]->setText(QStringLiteral("Take-off RW ") + offerStart);
        mnuResultSub[1]->setText(QStringLiteral("Landing RW ") + offerLanding);
        mnuResultSub[0]->setEnabled(!offerStart.isEmpty());
        mnuResultSub[1]->setEnabled(!offerLanding.isEmpty());
        const RouteOptions& o = m_data.options;
        struct Item {
            bool visible, enabled, checked;
            QString caption;
        };
        // The rows must stay in the order of menu items 2 to 5. An item is visible when its option
        // is on and the route has such a point for the runway shown.
        const Item items[] = {{o.OptSG && sgFlag, o.OptSG, mbolShowSG, QStringLiteral("Show SG") + m_data.mstrStartRw},
                              {o.OptLG && lgFlag, o.OptLG, mbolShowLG, QStringLiteral("Show LG") + m_data.mstrLandingRw},
                              {gbolDepPoints && dpFlag, gbolDepPoints, mbolShowDP, QStringLiteral("Show DP") + m_data.mstrStartRw},
                              {gbolArrPoints && apFlag, gbolArrPoints, mbolShowAP, QStringLiteral("Show AP") + m_data.mstrLandingRw}};
        for (int i = 0; i < 4; ++i) {
            QAction* a = mnuResultSub[size_t(i + 2)];
            a->setVisible(items[i].visible);
            a->setEnabled(items[i].enabled);
            // setChecked does not send triggered, so refreshing the menu does not come back
            // through PopMenuClick.
            a->setChecked(items[i].checked);
            a->setText(items[i].caption);
        }
    });
}

void frmResult::sbMainPanels(int tabIndex)
{
    guard(this, QStringLiteral("sbMainPanels"), [&] {
        if (MainWindow* main = mainWindow())
            if (QLabel* panel = main->sbMainPanel(2))
                panel->setText(statusBarText(m_data.mdblCenterLat, m_data.mdblCenterLon, gintLatLonFormat, tabIndex));
    });
}

// ---- Pointer ---------------------------------------------------------------

void frmResult::setTip(QWidget* picture, const QString& text, const QPoint& globalPos)
{
    picture->setToolTip(text);
    // Shows the tip at once beside the pointer, without the delay Qt waits before it shows a
    // widget's own tool tip.
    QToolTip::showText(globalPos, text, picture);
}

void frmResult::tipTimer()
{
    guard(this, QStringLiteral("tmrResult_Timer"), [&] {
        for (QWidget* w : {static_cast<QWidget*>(picRoute), static_cast<QWidget*>(picWpExp),
                           static_cast<QWidget*>(picScExp), static_cast<QWidget*>(picDapExp)})
            w->setToolTip(QString());
        // The timer repeats by nature, so it is stopped here; the next hit on a track point starts
        // it again.
        tmrResult->stop();
    });
}

void frmResult::picRoute_MouseMove(double x, double y, const QPoint& global)
{
    guard(this, QStringLiteral("picRoute_MouseMove"), [&] {
        // Assumes a miss and takes that back on a hit; picRoute_MouseDown reads the flag to tell a
        // click on the track from one on the map. Hits count from 1 and 0 means none, hence the -
        // 1 for m_plot.
        mbolNoMapPointHit = true;
        const int hit = hitTest(m_plot, x, y, MapHitHalf);
        if (hit > 0) {
            setTip(picRoute, timeText(m_plot[size_t(hit) - 1].Time), global);
            tmrResult->start();
            mintTrackPos = hit;
            mbolNoMapPointHit = false;
        }
    });
}

void frmResult::picRoute_MouseDown(Qt::MouseButton button, double x, double y, const QPoint& global)
{
    guard(this, QStringLiteral("picRoute_MouseDown"), [&] {
        // On a track point any button shows its details. Elsewhere a right click opens the menu
        // for a competitor or asks about the runway for a test's overview, and other clicks move
        // the map's centre to the pointer. In databases before 2.7.0 a right click moves the
        // centre too.
        if (!mbolNoMapPointHit) {
            fraRoute->show();
            fraRoute->raise();
            ShoeRoutwInfo();
        } else {
            const bool newDb = gstrDbVersion >= QLatin1String("2.7.0");
            if (button == Qt::RightButton && newDb) {
                if (mbolRouteOpen && mbolCompShown)
                    mnuResult->popup(global);
                else if (mbolRouteOpen)
                    runwayQuestion();
            } else {
                const QSizeF t = twipsOf(picRoute);
                recentre(m_data, t.width(), t.height(), mintZoomStep, x, y);
                DrawRoute();
                DrawRouteTrack();
            }
            fraRoute->hide();
        }
        picRoute->setToolTip(QString());
    });
}

void frmResult::runwayQuestion()
{
    const int p = otherRunway(mintRunway, gintRunway);
    if (MsgBox(QStringLiteral("Do you want to show, SG, LG, DP and AP for runway ") + QString::number(p)
                   + QStringLiteral(" instead"),
               vbYesNo | vbQuestion, QStringLiteral("Change runway"))
        != vbYes)
        return;
    mintRunway = p;
    // Uses the test remembered when its node was opened, because mstrNavTestNr is set only by a
    // click on a competitor.
    Load_RouteData(m_overviewTest);
    DrawRoute();
}

void frmResult::showInfo(QGroupBox* frame, const std::array<QLabel*, 5>& labels, int top, int left)
{
    // Set anew on each call, so a frame widened for a long caption shrinks back for the next
    // point. Note the parameter order: top comes before left.
    frame->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(2237), twipsToPx(1560));
    // m_plot may have been replaced by a shorter one since the hit. The error ends in the guard of
    // whichever Show method called.
    if (mintTrackPos < 1 || mintTrackPos > int(m_plot.size()))
        throw Error(err::SubscriptOutOfRange);
    const auto captions = infoCaptions(m_plot[size_t(mintTrackPos) - 1]);
    int right = 0;
    for (int i = 0; i < 5; ++i) {
        labels[size_t(i)]->setText(captions[size_t(i)]);
        labels[size_t(i)]->adjustSize();
        right = std::max(right, labels[size_t(i)]->geometry().right());
    }
    // A longer caption ("Longitude -59° -29.9294'") widens the frame, its
    // margin on the right as wide as on the left.
    const int width = std::max(twipsToPx(2237), right + 1 + twipsToPx(120) + frame->contentsMargins().right());
    frame->resize(width, frame->height());
}

void frmResult::ShoeRoutwInfo()
{
    guard(this, QStringLiteral("ShoeRoutwInfo"), [&] { showInfo(fraRoute, lblRoute, 720, 120); });
}

void frmResult::ShowWpInfo()
{
    guard(this, QStringLiteral("ShowWpInfo"), [&] { showInfo(fraWpExp, lblWpExp, 360, 120); });
}

void frmResult::ShowScInfo()
{
    guard(this, QStringLiteral("ShowScInfo"), [&] { showInfo(fraScExp, lblScExp, 360, 120); });
}

void frmResult::ShowDapInfo()
{
    guard(this, QStringLiteral("ShowDapInfo"), [&] { showInfo(fraDapExp, lblDapExp, 360, 120); });
}

void frmResult::ShowAltInfo()
{
    guard(this, QStringLiteral("ShowAltInfo"), [&] {
        fraAltExp->setGeometry(twipsToPx(120), twipsToPx(120), twipsToPx(2237), twipsToPx(1560));
        // A position of 0 comes from picAltExp_MouseUp when the click met no point. The click then
        // closes the enlarged profile and returns to the whole one.
        if (mintTrackPos < 1) {
            picAltExp->Cls();
            picAltExp->hide();
            shpAlt->hide();
            fraAltExp->hide();
            picAltitude->show();
            keyPrint->setEnabled(true);
            keyZoomIn->setEnabled(false);
            keyZoomOut->setEnabled(false);
            return;
        }
        showInfo(fraAltExp, lblAltExp, 120, 120);
    });
}

void frmResult::picWP_Click(int index)
{
    guard(this, QStringLiteral("picWP_Click"), [&] {
        mintWpIndex = index;
        picWpExp->setProperty("tag", QString::number(index));
        // Thumbnails and enlarged view share one container, so the thumbnails are hidden first.
        // The index is the thumbnail's own number, which WP_Expand uses as it is.
        for (auto* p : picWP)
            p->hide();
        WP_Expand(index);
    });
}

void frmResult::picSC_Click(int index)
{
    guard(this, QStringLiteral("picSC_Click"), [&] {
        for (int i = 0; i < std::min(25, m_data.mintScCount); ++i)
            picSC[size_t(i)]->hide();
        mintScIndex = index;
        picScExp->setProperty("tag", QString::number(index));
        picScPoints->show();
        Sc_Expand(index);
    });
}

void frmResult::picDap_Click(int index)
{
    guard(this, QStringLiteral("picDAP_Click"), [&] {
        // The thumbnail's tag holds the point row, and it is copied to the enlarged picture
        // because Dap_Expand reads it from there.
        mintDapIndex = picDap[size_t(index)]->property("tag").toInt();
        picDapExp->setProperty("tag", QString::number(mintDapIndex));
        for (auto* p : picDap)
            p->hide();
        // A click before the pointer has met a point must close the view, not show the details of
        // an earlier hit.
        mbolNoPointHit = true;
        Dap_Expand(mintDapIndex);
    });
}

void frmResult::expandedMove(QWidget* pic, double x, double y, const QPoint& global)
{
    const bool sc = pic == picScExp;
    const bool dap = pic == picDapExp;
    const QString name = sc ? QStringLiteral("picScExp_MouseMove")
                            : dap ? QStringLiteral("picDapExp_MouseMove") : QStringLiteral("picWpExp_MouseMove");
    guard(this, name, [&] {
        // The departure and arrival view does not reset the flag on a miss: once a point was met,
        // the next click shows it. expandedClick sets the flag back after that, so a further click
        // closes the view.
        if (!dap)
            mbolNoPointHit = true;
        const int hit = hitTest(m_plot, x, y, ViewHitHalf);
        if (hit == 0)
            return;
        const PlotPoint& p = m_plot[size_t(hit) - 1];
        QString tip = timeText(p.Time);
        // 99999 stands for no altitude, so such a point shows its time only.
        if (dap && p.Altitude != 99999)
            tip += QStringLiteral(" on ") + QString::number(p.Altitude) + QStringLiteral(" ft");
        if (!sc && gbolDevMode)
            tip += QStringLiteral(" ") + QString::number(p.Pos);
        setTip(pic, tip, global);
        tmrResult->start();
        mintTrackPos = hit;
        mbolNoPointHit = false;
    });
}

void frmResult::expandedClick(QWidget* pic)
{
    if (pic == picScExp) {
        guard(this, QStringLiteral("picScExp_Click"), [&] {
            if (!mbolNoPointHit) {
                fraScExp->show();
                fraScExp->raise();
                ShowScInfo();
                return;
            }
            // A click beside the track closes the enlarged view. It is hidden before the
            // thumbnails are drawn again, and the index returns to 99 so that Print no longer
            // picks this view.
            for (auto* p : picSC)
                p->hide();
            mintScIndex = 99;
            picScExp->hide();
            DrawSC();
            DrawScTrack();
            fraScExp->hide();
        });
    } else if (pic == picWpExp) {
        guard(this, QStringLiteral("picWpExp_Click"), [&] {
            if (!mbolNoPointHit) {
                fraWpExp->show();
                fraWpExp->raise();
                ShowWpInfo();
                return;
            }
            keyPrint->setEnabled(false);
            // Set back before the thumbnails return; while the index is below 99, the toolbar's
            // Print takes this view for the one to print.
            mintWpIndex = 99;
            picWpExp->hide();
            DrawWpRoute();
            DrawWpTrack();
            fraWpExp->hide();
        });
    } else {
        guard(this, QStringLiteral("picDapExp_Click"), [&] {
            if (!mbolNoPointHit) {
                fraDapExp->show();
                fraDapExp->raise();
                ShowDapInfo();
                // Lets the next click close the view unless the pointer meets a point in between.
                mbolNoPointHit = true;
                return;
            }
            keyPrint->setEnabled(false);
            for (auto* p : picDap)
                p->hide();
            mintDapIndex = 99;
            picDapExp->hide();
            DrawDapRoute();
            DrawDapTrack();
            fraDapExp->hide();
        });
    }
}

void frmResult::picAltitude_MouseDown(double x, double y)
{
    guard(this, QStringLiteral("picAltitude_MouseDown"), [&] {
        if (picAltExp->isVisible())
            return;
        mbolAltSelect = true;
        // Starts as a square of one pixel. Its upper left corner is the anchor, which stays put
        // while picAltitude_MouseMove changes the size.
        shpAlt->setGeometry(int(x / TwipsPerPixel), int(y / TwipsPerPixel), 1, 1);
    });
}

void frmResult::picAltitude_MouseMove(double x, double y)
{
    guard(this, QStringLiteral("picAltitude_MouseMove"), [&] {
        if (!mbolAltSelect)
            return;
        shpAlt->show();
        const QRect g = shpAlt->geometry();
        const auto sq = selectionSquare(g.left() * TwipsPerPixel, g.top() * TwipsPerPixel, x, y);
        // With no square for this pointer position the band keeps its last size. The side is held
        // to at least one pixel, so the zoom level is not worked out from a height of 0.
        if (sq) {
            const int side = std::max(1, int(sq->width() / TwipsPerPixel));
            shpAlt->setGeometry(g.left(), g.top(), side, side);
        }
    });
}

void frmResult::picAltitude_MouseUp()
{
    guard(this, QStringLiteral("picAltitude_MouseUp"), [&] {
        keyPrint->setEnabled(true);
        if (mbolAltSelect) {
            // The level comes from the enlarged picture's height and the band's height. A click
            // without dragging passes the one-pixel square, which is 15 twips.
            const int z = zoomLevelForSelection(twipsOf(picAltExp).height(), shpAlt->height() * TwipsPerPixel);
            Alt_Expand(z);
        }
        mbolAltSelect = false;
    });
}

void frmResult::picAltExp_MouseMove(double x, double y, const QPoint& global)
{
    guard(this, QStringLiteral("picAltExp_MouseMove"), [&] {
        const int hit = hitTest(m_plot, x, y, ViewHitHalf);
        if (hit == 0)
            return;
        const PlotPoint& p = m_plot[size_t(hit) - 1];
        QString tip = p.Altitude == 99999 ? timeText(p.Time)
                                          : QString::number(p.Altitude) + QStringLiteral(" ft, at ") + timeText(p.Time);
        if (gbolDevMode)
            tip += QStringLiteral(" ") + QString::number(p.Pos);
        setTip(picAltExp, tip, global);
        tmrResult->start();
        mintTrackPos = hit;
        mbolNoPointHit = false;
    });
}

void frmResult::picAltExp_MouseUp(double x, double y)
{
    // Checked again at the release, because moving off a point leaves mintTrackPos at the last
    // hit. Setting it to 0 makes ShowAltInfo close the view.
    if (hitTest(m_plot, x, y, ViewHitHalf) == 0)
        mintTrackPos = 0;
    // The click follows the release.
    guard(this, QStringLiteral("picAltExp_Click"), [&] {
        fraAltExp->show();
        fraAltExp->raise();
        ShowAltInfo();
    });
}

// Receives the mouse events of the pictures, info frames and labels, turns positions into twips
// and passes them on. The map acts on the press, while thumbnails and enlarged views act on the
// release.
bool frmResult::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewArea && event->type() == QEvent::Resize) {
        placePictures();
        // False lets the resize go on to the widget; the form only takes the chance to place its
        // pictures.
        return false;
    }
    const QEvent::Type type = event->type();
    // A click on an info frame or one of its labels hides the frame.
    if (type == QEvent::MouseButtonPress) {
        for (QGroupBox* f : {fraRoute, fraWpExp, fraScExp, fraDapExp, fraAltExp}) {
            QObject* o = watched;
            if (o == f || (o->parent() == f && qobject_cast<QLabel*>(o))) {
                f->hide();
                // True ends the event here. Qt passes a mouse press that a child does not handle
                // on to its parent, so the picture below would take it as a click and could show
                // the frame again.
                return true;
            }
        }
    }
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return MdiForm::eventFilter(watched, event);
    // The cast relies on the test above, which lets only the three mouse event types through. For
    // the same reason the last else under picAltitude can only be a release.
    auto* me = static_cast<QMouseEvent*>(event);
    const double x = me->position().x() * TwipsPerPixel, y = me->position().y() * TwipsPerPixel;
    const QPoint global = me->globalPosition().toPoint();
    if (watched == picRoute) {
        if (type == QEvent::MouseMove)
            picRoute_MouseMove(x, y, global);
        else if (type == QEvent::MouseButtonPress)
            picRoute_MouseDown(me->button(), x, y, global);
    } else if (watched == picWpExp || watched == picScExp || watched == picDapExp) {
        auto* pic = static_cast<QWidget*>(watched);
        if (type == QEvent::MouseMove)
            expandedMove(pic, x, y, global);
        else if (type == QEvent::MouseButtonRelease)
            expandedClick(pic);
    } else if (watched == picAltitude) {
        if (type == QEvent::MouseButtonPress)
            picAltitude_MouseDown(x, y);
        else if (type == QEvent::MouseMove)
            picAltitude_MouseMove(x, y);
        else
            picAltitude_MouseUp();
    } else if (watched == picAltExp) {
        if (type == QEvent::MouseMove)
            picAltExp_MouseMove(x, y, global);
        else if (type == QEvent::MouseButtonRelease)
            picAltExp_MouseUp(x, y);
    } else if (type == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 25; ++i)
            if (watched == picSC[size_t(i)])
                picSC_Click(i);
        for (int i = 0; i < 11; ++i)
            if (watched == picWP[size_t(i)])
                picWP_Click(i);
        for (int i = 0; i < 8; ++i)
            if (watched == picDap[size_t(i)])
                picDap_Click(i);
    }
    return MdiForm::eventFilter(watched, event);
}

// ---- Layout ----------------------------------------------------------------

void frmResult::placePictures()
{
    const int w = viewArea->width(), h = viewArea->height();
    const ViewerLayout l = viewAreaLayout(w * TwipsPerPixel, h * TwipsPerPixel, QSizeF(w * TwipsPerPixel, h * TwipsPerPixel));
    const QRect all(0, 0, w, h);
    for (QWidget* pic : {static_cast<QWidget*>(picRoute), picWayPoint, picScPoints, picDepArr,
                         static_cast<QWidget*>(picTimeDiff), static_cast<QWidget*>(picAltitude)})
        pic->setGeometry(all);
    // Layout values are in twips and are rounded to the nearest pixel: 100 twips are 6.67 and give
    // 7.
    const auto px = [](double twips) { return int(std::lround(twips / TwipsPerPixel)); };
    const auto rect = [&](const QRectF& r) { return QRect(px(r.left()), px(r.top()), px(r.width()), px(r.height())); };
    for (int i = 0; i < 11; ++i)
        picWP[size_t(i)]->setGeometry(rect(l.wpThumb(i)));
    for (int i = 0; i < 25; ++i)
        picSC[size_t(i)]->setGeometry(rect(l.scThumb(i)));
    for (int i = 0; i < 8; ++i)
        picDap[size_t(i)]->setGeometry(rect(l.dapThumb(i)));
    // The enlarged views are square and start at the upper left corner, while the full pictures
    // take the whole area.
    const int side = px(l.expandedSide);
    for (QWidget* pic : {picWpExp, picScExp, picDapExp, picAltExp})
        pic->setGeometry(0, 0, side, side);
    // The smaller font is for a narrow window: 433 pixels are 6495 twips and get size 8, 434 are
    // 6510 and get size 10.
    lblCompetitor->setFont(reportFont(QStringLiteral("MS Sans Serif"), lblCompetitor->width() * TwipsPerPixel < 6500 ? 8 : 10, true));
    m_resizeTimer->start();
}

void frmResult::redrawAfterResize()
{
    // The timer can fire while the form is still loading or after it was unloaded, when there is
    // nothing to draw.
    if (!isFormLoaded() || m_loading)
        return;
    // Going through tabResult_Click fits the drawing to the new size. For the map this also means
    // zoom step 0 and the route's own centre.
    if (picRoute->isVisible() || picAltitude->isVisible() || picTimeDiff->isVisible())
        tabResult_Click();
}

void frmResult::PrintView()
{
    guard(this, QStringLiteral("PrintView"), [&] {
        // The competition's name, read through a query of its own.
        Statement comp(gcnnDatabase, QStringLiteral("SELECT CompName FROM Competition"));
        if (!comp.step()) {
            MsgBox(QStringLiteral("Name and Date of competition is missing"), vbCritical, QStringLiteral("Missing Data"));
            if (gstrDbVersion < QLatin1String("3.0.0"))
                if (MainWindow* main = mainWindow())
                    main->openCompetitionWindow();
            return;
        }
        const QString competition = comp.value(0).toString();
        QTreeWidgetItem* node = selectedCompetitor();
        // Print is greyed without a shown competitor, but this method checks for itself, since the
        // queries below need the numbers in his key.
        if (!node || !mbolCompShown)
            throw Error(3704, QStringLiteral("Operation is not allowed when the object is closed."));
        const QString key = nodeKey(node);
        const int testNr = int(key.section(QLatin1Char(' '), 0, 0).toDouble());
        const int compNr = int(key.section(QLatin1Char(' '), 1, 1).toDouble());
        Statement row(gcnnDatabase,
                      QStringLiteral("SELECT \"Order\".StartNr, Competitor.FirstName, Competitor.Surname, "
                                     "Competitor.AircraftReg FROM Competitor INNER JOIN \"Order\" ON "
                                     "Competitor.CompNr = \"Order\".CompNr WHERE \"Order\".NavTestNr = ? AND "
                                     "\"Order\".CompNr = ?"));
        row.bind({testNr, compNr});
        if (!row.step())
            throw Error(3704, QStringLiteral("Operation is not allowed when the object is closed."));
        ViewFlightTexts texts;
        texts.competition = competition;
        texts.startNr = row.value(0).toString();
        texts.competitor = row.value(1).toString() + QStringLiteral(" ") + row.value(2).toString();
        texts.aircraftReg = row.value(3).toString();
        texts.startNo = QStringLiteral("Start No: ") + texts.startNr;
        texts.name = QStringLiteral("Competitor: ") + firstCharacters(texts.competitor, 40);
        texts.aircraft = QStringLiteral("Aircraft reg.: ") + texts.aircraftReg;
        const QString routeText = QStringLiteral("Route ") + m_data.routeName;

        // The view is drawn from a copy of the data taken now, at the
        // picture's size, on white; the window stays as it is.
        const int code = gbytFormOpen[Slot];
        // Everything below changes only this copy. The draw functions hold these locals by
        // reference, so they must run before this block ends; recordView below takes care of that.
        ViewerData copy = m_data;
        ViewState s = state();
        QSizeF size(ViewFlightWidth, ViewFlightHeight);
        QString pointName = mstrPointName;
        std::function<bool(QPainter&, QSizeF)> draw;
        DrawOutcome out;
        switch (code) {
        case 1:
            draw = [&](QPainter& p, QSizeF t) {
                // The paper's size differs from the window's, so the map is fitted anew and the
                // screen's zoom is applied on top: step 2 gives 4 times the fitted scale, step -1
                // half of it.
                const MapFit f = fitMap(t.width(), t.height(), copy.mdblLatSpan, copy.mdblLonSpan, copy.mdblCenterLat);
                copy.mdblScale = f.scale * std::pow(2.0, mintZoomStep);
                return DrawRouteMap(p, copy, s, t, out);
            };
            break;
        case 2:
        case 4:
            // Point views are drawn on a square, as on screen, so the page's width serves for both
            // sides.
            size = QSizeF(ViewFlightWidth, ViewFlightWidth);
            draw = [&, code](QPainter& p, QSizeF t) {
                const ExpandDraw& f = code == 2 ? pointViewDrawings().wpExpand : pointViewDrawings().dapExpand;
                return f && f(p, copy, s, t, code == 2 ? mintWpIndex : mintDapIndex, out);
            };
            break;
        case 3:
            size = QSizeF(ViewFlightWidth, ViewFlightWidth);
            draw = [&](QPainter& p, QSizeF t) { return viewer::Sc_Expand(p, copy, s, t, mintScIndex, out); };
            break;
        case 5:
            draw = [&](QPainter& p, QSizeF t) {
                if (!viewer::TimeDiff_DrawGuidelines(p, copy, s, t, out))
                    return false;
                // Hands the guidelines' results to the copy before the track is drawn, as
                // applyOutcome does for m_data on screen.
                out.applyTo(copy);
                return viewer::TimeDiff_DrawTrack(p, copy, s, t, out);
            };
            break;
        case 6:
            draw = [&](QPainter& p, QSizeF t) {
                if (!viewer::Altitude_DrawGuidelines(p, copy, s, t, out))
                    return false;
                out.applyTo(copy);
                return viewer::Altitude_DrawTrack(p, copy, s, t, out);
            };
            break;
        case 7: {
            // Drawn at the size it has on screen, with the level worked out again from the
            // selection band's height, as picAltitude_MouseUp does.
            size = twipsOf(picAltExp);
            const int z = zoomLevelForSelection(size.height(), s.selHeight);
            draw = [&, z](QPainter& p, QSizeF t) { return viewer::Alt_Expand(p, copy, s, t, z, out); };
            break;
        }
        default:
            return;
        }
        const QPicture picture = recordView(size, draw);
        // These two drawings have just named their point. The other views use the name kept in
        // mstrPointName.
        if (code == 2 || code == 4)
            pointName = out.pointName;
        texts.heading = viewFlightHeading(code, pointName, routeText);
        Report rpt = rptViewFlight(texts, picture, size);
        // The preview may be closed after the viewer. The function therefore captures nothing of
        // the form and asks whether a viewer is still loaded before it sets the slot back to 1.
        rpt.onTerminate = [] {
            if (frmResult::loaded())
                gbytFormOpen[Slot] = 1;
        };
        // The viewer keeps its place and state while the preview opens.
        QWidget* viewer = frame();
        // Which sub-window is active is the preview's business, not a state to restore.
        const Qt::WindowStates windowState = viewer->windowState() & ~Qt::WindowActive;
        const QRect geometry = viewer->geometry();
        // A maximised viewer would hand its maximised state to the preview
        // on activation and then cover it again once restored: the preview
        // opens on top of the viewer as it stands.
        QMdiArea* area = mdiArea();
        const bool keepMaximised = area && area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
        if (area)
            area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
        m_preview = showReport(rpt);
        // The option belongs to the whole window area, so its earlier value is put back as soon as
        // the preview is up.
        if (area)
            area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, keepMaximised);
        if ((viewer->windowState() & ~Qt::WindowActive) != windowState || viewer->geometry() != geometry) {
            viewer->setWindowState(windowState);
            // A geometry is set only on a viewer that was not maximised; for a maximised one the
            // state alone brings its size back.
            if (!(windowState & Qt::WindowMaximized))
                viewer->setGeometry(geometry);
        }
        // The preview may not have opened, or may have no sub-window of its own. Otherwise it is
        // moved to the top edge, keeping its horizontal place.
        if (m_preview && m_preview->subWindow()) {
            m_preview->subWindow()->move(m_preview->subWindow()->x(), 0);
            m_preview->subWindow()->resize(twipsToPx(12990), twipsToPx(14625));
        }
    });
}

} // namespace orvane
