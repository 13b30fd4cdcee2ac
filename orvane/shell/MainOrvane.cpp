/*
 * Runs the main window: its MDI area, menu tree and status bar, and the commands that make, open,
 * back up, restore and close a competition file. Menu items are kept by objectName; a click on a
 * command item looks that name up in one process-wide map and runs the function under an error
 * guard. After Connect has changed the open file, showConnected or showDisconnected sets
 * m_connected, and updateEnabled derives from it and the competition globals what can be used and
 * seen. Child windows are closed before the database is, and menus are built before commands are
 * registered.
 */
#include "shell/MainOrvane.h"
#include "shell/SubComp.h"

#include "common/Locale.h"
#include "common/Settings.h"
#include "common/TextDirection.h"
#include "database/CallTrace.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Penalty.h"
#include "database/Schema.h"
#include "database/AppInfo.h"
#include "shell/DatabaseFiles.h"
#include "shell/MainCommands.h"
#include "shell/PropertiesKeys.h"
#include "shell/RecentFiles.h"
#include "shell/ShellGlobals.h"
#include "ui/WindowGlobals.h"
#include "ui/ErrorGuard.h"
#include "shell/frmAbout.h"
#include "shell/frmCompetitionSign.h"
#include "shell/frmPenalty.h"
#include "shell/frmSettings.h"
#include "results/frmPrintResNavigation.h"
#include "ui/FormRegistry.h"
#include "ui/Prompts.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>
#include <optional>

namespace orvane {

namespace {

// Not owned. The constructor sets it and the destructor clears it, so the static registerCommand
// can tell whether there is a window whose menus need refreshing.
MainOrvane* s_main = nullptr;

QMap<QString, std::function<void()>>& commands()
{
    // A local static is built on first use, so a command may be registered before the window
    // exists, and the map outlives the window.
    static QMap<QString, std::function<void()>> map;
    return map;
}

const QString kObject = QStringLiteral("MainOrvane");
const QString kNotConnected = QStringLiteral("  File: Not connected! ");
// The default suffix handed to the New, Open and Backup dialogs. It says nothing about the format:
// the database code treats these files as SQLite databases.
const QString kDbSuffix = QStringLiteral("mdb");

// Items that work without an open competition.
const QStringList& alwaysEnabled()
{
    // The File and Help menus have to be listed along with their items: updateEnabled ties an
    // unlisted menu to an open competition, and with File shut nobody could reach New or Open.
    static const QStringList names = {
        QStringLiteral("mnuFile"),       QStringLiteral("mnuFileNew"),  QStringLiteral("mnuFileOpen"),
        QStringLiteral("mnuFileProperties"), QStringLiteral("mnuFileExit"), QStringLiteral("mnuHelp"),
        QStringLiteral("mnuHelpAbout"),  QStringLiteral("mnuFileRecentFiles0"), QStringLiteral("mnuFileRecentFiles1"),
        QStringLiteral("mnuFileRecentFiles2"), QStringLiteral("mnuFileRecentFiles3")};
    return names;
}

// Commands of the shell itself that need an open competition: the file
// commands and the flight viewer's Settings menu, which this window handles.
const QStringList& builtIns()
{
    // These items are connected straight to slots or check groups and have no entry in the command
    // map. Without this list updateEnabled would find no command for them and keep them disabled,
    // so a new item wired that way needs its name here, or in alwaysEnabled.
    static const QStringList names = {
        QStringLiteral("mnuFileClose"),        QStringLiteral("mnuFileBackup"),
        QStringLiteral("mnuFileCompact"),      QStringLiteral("mnuFileRestore"),
        QStringLiteral("mnuSettingsShowLabelsYes"), QStringLiteral("mnuSettingsShowLabelsNo"),
        QStringLiteral("mnuSettingsGateW10"),  QStringLiteral("mnuSettingsGateW20"),
        QStringLiteral("mnuSettingsLatLonD"),  QStringLiteral("mnuSettingsLatLonDM"),
        QStringLiteral("mnuSettingsLatLonDMS")};
    return names;
}

} // namespace

MainOrvane* MainOrvane::instance()
{
    return s_main;
}

void MainOrvane::registerCommand(const QString& actionName, std::function<void()> command)
{
    // Registering a name again replaces the earlier function. Before the window exists the command
    // is only stored; afterwards the menus are refreshed at once, so an item that was disabled for
    // want of a command comes alive.
    commands().insert(actionName, std::move(command));
    if (s_main)
        s_main->updateEnabled();
}

bool MainOrvane::hasCommand(const QString& actionName)
{
    return commands().contains(actionName);
}

MainOrvane::MainOrvane()
{
    // Set first, which has a consequence further down: from here on registerCommand calls
    // updateEnabled on this window, and that looks up many items by name and expects to find them.
    s_main = this;
    setMainWindow(this);
    setObjectName(kObject);
    setWindowTitle(appTitle());
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiMain"));
    setCentralWidget(m_mdi);
    // The MDI area and the prompt parent are published through globals for the other windows and
    // the message boxes; the destructor takes both back.
    orvane::setMdiArea(m_mdi);
    setPromptParent(this);
    installServiceHooks();
    frmPrintResNavigation::registerHandOvers();
    installSubCompHooks();
    resize(twipsToPx(15360), twipsToPx(11520));

    // Must come before the commands are registered, because every registerCommand call below runs
    // updateEnabled over the finished menu tree.
    buildMenus();
    for (const MainCommand& c : mainCommands())
        registerCommand(QString::fromLatin1(c.action), c.run);
    registerWindowOpeners();

    // The panels have to exist before the load step at the end, where showDisconnected and
    // Properties write to them. File and text panels share the bar's width three to two; the log
    // panel is a permanent widget, so temporary status messages do not cover it.
    m_panelFile = new QLabel(kNotConnected, this);
    m_panelFile->setObjectName(QStringLiteral("sbMainPanel1"));
    m_panelText = new QLabel(this);
    m_panelText->setObjectName(QStringLiteral("sbMainPanel2"));
    m_panelLog = new QLabel(this);
    m_panelLog->setObjectName(QStringLiteral("sbMainPanelLog"));
    statusBar()->setObjectName(QStringLiteral("sbMain"));
    statusBar()->addWidget(m_panelFile, 3);
    statusBar()->addWidget(m_panelText, 2);
    statusBar()->addPermanentWidget(m_panelLog);
    // The labels need the filter as well as the bar, since eventFilter recognises the log panel by
    // the object that received the double-click.
    for (QWidget* w : {static_cast<QWidget*>(statusBar()), static_cast<QWidget*>(m_panelFile),
                       static_cast<QWidget*>(m_panelText), static_cast<QWidget*>(m_panelLog)})
        w->installEventFilter(this);

    // Load: no database, the recent files, the program's version and date
    // format, and the logging switches. The printer is not asked for here:
    // the print system can take seconds to answer, so the program's printer
    // stays unset (the system default) until a print or the settings window
    // asks for it.
    guard(kObject, QStringLiteral("Form_Load"), [&] {
        // The disconnected state is set first, so the menus are right even if a later step fails:
        // an error skips the rest of this block, but the window still comes up. FilesMenu needs
        // the list that FilesLoad fills.
        showDisconnected();
        FilesLoad();
        FilesMenu();
        gstrAppVersion = appVersion();
        gstrDateFormat = shortDateFormat().toLower();
        Properties();
    });
}

MainOrvane::~MainOrvane()
{
    // The two window pointers are cleared only while they still point here, so that destroying
    // this window does not wipe out one that has taken its place.
    if (s_main == this)
        s_main = nullptr;
    if (mainWindow() == this)
        setMainWindow(nullptr);
    orvane::setMdiArea(nullptr);
    setPromptParent(nullptr);
}

QMenu* MainOrvane::addMenu(QMenu* parent, const QString& name, const QString& caption)
{
    // The menu is stored in both maps. m_actions lets code enable or hide it like an item, while
    // its presence in m_menus tells updateEnabled that it is a container, which needs an open
    // competition but no command. A null parent puts it on the menu bar.
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    m_menus.insert(name, m);
    m_actions.insert(name, m->menuAction());
    return m;
}

// Creates and stores the item but connects nothing; the caller decides what a click does. The name
// is the key in m_actions, so it must be unique: a second item of the same name would take over
// the entry, and updateEnabled would no longer reach the first.
QAction* MainOrvane::addItem(QMenu* parent, const QString& name, const QString& caption)
{
    QAction* a = parent->addAction(caption);
    a->setObjectName(name);
    m_actions.insert(name, a);
    return a;
}

QAction* MainOrvane::addCommand(QMenu* parent, const QString& name, const QString& caption)
{
    QAction* a = addItem(parent, name, caption);
    // Only the name is captured and the function is looked up at the click, so a command may be
    // registered, or replaced, after the menu was built.
    connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
    return a;
}

void MainOrvane::runCommand(const QString& name)
{
    // A name without a command is ignored silently; the pentathlon items and the flight command
    // come through here too, not just items made by addCommand.
    const auto it = commands().constFind(name);
    if (it == commands().constEnd())
        return;
    // Copied out of the map, so the function stays alive while it runs even if it registers a new
    // command under its own name.
    const std::function<void()> command = it.value();
    // The short menu commands keep no trace entry: the box shows the number
    // and the description under the default title and the program goes on.
    const ErrorStyle style = name == QLatin1String("mnuDataTargetObservations") ? ErrorStyle::simple().withTitle(name)
                                                                                  : ErrorStyle::simple();
    // The guard turns an error thrown by the command into a message box, with the item's name plus
    // _Click as the procedure.
    guard(kObject, name + QStringLiteral("_Click"), style, [&] { command(); });
}

void MainOrvane::addCommands(QMenu* parent, std::initializer_list<MenuItem> items)
{
    for (const MenuItem& item : items)
        addCommand(parent, QString::fromLatin1(item.name), QString::fromLatin1(item.caption));
}

// Several items share one command and differ only in the kind they leave in gintPentKind. Choosing
// Cross-country under the judging forms, for example, stores 5 and then runs frmPrintJudgingPent.
// The item names themselves have no command, which is why updateEnabled treats these items apart
// from the rest.
void MainOrvane::addPentItems(QMenu* parent, const QString& command, std::initializer_list<PentItem> items)
{
    for (const PentItem& item : items) {
        // Copied to a local because the lambda outlives the initializer list that item refers to.
        const int kind = item.kind;
        connect(addItem(parent, QString::fromLatin1(item.name), QString::fromLatin1(item.caption)),
                &QAction::triggered, this, [this, kind, command] {
                    gintPentKind = int16_t(kind);
                    runCommand(command);
                });
    }
}

// Makes a set of items of which one is ticked, the first to begin with. The position in the list
// is the number handed to chosen, so the order of the items is part of the meaning: moving a line
// changes what the callback receives.
QActionGroup* MainOrvane::addCheckGroup(QMenu* parent, std::initializer_list<MenuItem> items,
                                        const std::function<void(int)>& chosen)
{
    auto* group = new QActionGroup(this);
    int index = 0;
    for (const MenuItem& item : items) {
        QAction* a = addItem(parent, QString::fromLatin1(item.name), QString::fromLatin1(item.caption));
        a->setCheckable(true);
        // Setting the tick in code does not emit triggered, so chosen is not called while the menu
        // is built; only a user's click reaches it.
        a->setChecked(index == 0);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [chosen, index] { chosen(index); });
        ++index;
    }
    return group;
}

void MainOrvane::buildMenus()
{
    // ---- File
    QMenu* file = addMenu(nullptr, QStringLiteral("mnuFile"), QStringLiteral("    &File"));
    connect(addItem(file, QStringLiteral("mnuFileNew"), QStringLiteral("&New...")), &QAction::triggered, this,
            &MainOrvane::mnuFileNew_Click);
    connect(addItem(file, QStringLiteral("mnuFileOpen"), QStringLiteral("&Open...")), &QAction::triggered, this,
            &MainOrvane::mnuFileOpen_Click);
    connect(addItem(file, QStringLiteral("mnuFileClose"), QStringLiteral("&Close")), &QAction::triggered, this,
            &MainOrvane::mnuFileClose_Click);
    file->addSeparator();
    connect(addItem(file, QStringLiteral("mnuFileBackup"), QStringLiteral("&Backup...")), &QAction::triggered, this,
            &MainOrvane::mnuFileBackup_Click);
    connect(addItem(file, QStringLiteral("mnuFileCompact"), QStringLiteral("Co&mpact")), &QAction::triggered, this,
            &MainOrvane::mnuFileCompact_Click);
    connect(addItem(file, QStringLiteral("mnuFileRestore"), QStringLiteral("&Restore...")), &QAction::triggered, this,
            &MainOrvane::mnuFileRestore_Click);
    file->addSeparator();
    connect(addItem(file, QStringLiteral("mnuFileProperties"), QStringLiteral("Properties")), &QAction::triggered,
            this, &MainOrvane::mnuFileProperties_Click);

    QMenu* imp = addMenu(file, QStringLiteral("mnuFileImp"), QStringLiteral("Import Data"));
    QMenu* impComp = addMenu(imp, QStringLiteral("mnuFileImpComp"), QStringLiteral("Competitor"));
    addCommand(impComp, QStringLiteral("mnuFileImpCompDB"), QStringLiteral("From Database"));
    addCommand(imp, QStringLiteral("mnuFileImpCompEmail"), QStringLiteral("From E-mail"));
    QMenu* impSub = addMenu(imp, QStringLiteral("mnuFileImpSub"), QStringLiteral("From Master"));
    addCommands(impSub, {
        {"mnuFileImpSubComp", "Competitors"},
        {"mnuFileImpSubRoute", "Route"},
        {"mnuFileImpSubNav", "Start list"},
        {"mnuFileImpSubRes", "Resaults"},
    });
    addCommands(imp, {
        {"mnuFileImpLand", "Landings from APP"},
        {"mnuFileImpPent", "Pentathlon from APP"},
    });

    QMenu* exp = addMenu(file, QStringLiteral("mnuFileExp"), QStringLiteral("Export Data"));
    addCommands(exp, {
        {"mnuFileExpShare", "Resaults to Sub Competition..."},
        {"mnuFileExpCompetitor", "Competitors to APP..."},
    });
    // The share command follows the competitors held whenever the menu
    // opens: the competitor window adds them without a word to the menus.
    exp->setToolTipsVisible(true);
    for (QMenu* menu : {file, exp})
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (m_connected && gcnnDatabase.isOpen()) {
                try {
                    gbolCompetitors = holdsCompetitors(gcnnDatabase);
                } catch (const Error&) {
                    // A file another program holds locked keeps what was read last.
                }
            }
            // Refreshing the share command is enough here: it is the only item whose state depends
            // on gbolCompetitors.
            updateShareCommand();
        });

    file->addSeparator();
    connect(addItem(file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit")), &QAction::triggered, this,
            &MainOrvane::mnuFileExit_Click);
    // The four slots are made empty and hidden, and FilesMenu fills them. The index i ties
    // together the item's name, its place in m_recent and the row of gstrFiles that a click opens,
    // so the count must agree in all three, and in alwaysEnabled.
    for (int i = 0; i < 4; ++i) {
        QAction* a = addItem(file, QStringLiteral("mnuFileRecentFiles%1").arg(i), QString());
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, i] { mnuFileRecentFiles_Click(i); });
        m_recent[std::size_t(i)] = a;
    }

    // ---- Data entry
    QMenu* data = addMenu(nullptr, QStringLiteral("mnuData"), QStringLiteral("    &Data Entry Forms   "));
    addCommands(data, {
        {"mnuDataCompetition", "Competition"},
        {"mnuDataCompetitors", "&Competitors"},
        {"mnuDataAircraft", "&Aircrafts"},
        {"mnuDataRoute", "Routes"},
        {"mnuDataNavTest", "Navigation Tests"},
        {"mnuDataNavTestNew", "Navigation Tests (Est. landing)"},
        {"mnuDataTargetObservations", "Target Observations"},
        {"mnuDataOtherObservations", "Other Observations"},
        {"mnuDataFlightPlanning", "Flight Planning"},
        {"mnuDataLandingsNew", "Landings"},
        {"mnuDataPent", "Pentathlon"},
        {"mnuDataPenalty", "Penalty Allowances"},
    });

    // ---- Reports
    QMenu* print = addMenu(nullptr, QStringLiteral("mnuPrint"), QStringLiteral("    View/&Print Reports     "));
    // Worked out again at each opening with the same rule as in updateEnabled, because this window
    // is not told when gbolOldDb changes.
    connect(print, &QMenu::aboutToShow, this, [this] {
        m_actions.value(QStringLiteral("mnuPrintJudgingForms"))->setEnabled(m_connected && !gbolOldDb);
    });
    addCommands(print, {
        {"mnuPrintCompetitors", "&Competitors"},
        {"mnuPrintTimes", "&Planning and Takeoff Times"},
        {"mnuPrintMet", "&Meteorological Conditions"},
    });
    QMenu* hand = addMenu(print, QStringLiteral("mnuPrintHandouts"), QStringLiteral("&Handouts"));
    addCommands(hand, {
        {"mnuPrintHandoutsCompWork", "Competitors Worksheet"},
        {"mnuPrintHandoutsCompFlightPlan", "Computer Flight Plan"},
    });
    QMenu* judging = addMenu(print, QStringLiteral("mnuPrintJudgingForms"), QStringLiteral("&Judging Forms"));
    addCommands(judging, {
        {"mnuPrintJudgingFormsToTimes", "T/O Times"},
        {"mnuPrintJudgingFormsChartMarking", "Chart Marking Times"},
        {"mnuPrintJudgingFormsLandings", "Landings"},
        {"mnuPrintJudgingFormsVideo", "Video recording order"},
        {"mnuPrintJudgingFormsCP", "CP Times"},
        {"mnuPrintJudgingFormsDebriefing", "Debriefing Sheet"},
    });
    QMenu* judgingPent = addMenu(judging, QStringLiteral("mnuPrintJudgingFormsPent"), QStringLiteral("Pentathlon"));
    // The numbers are the kinds that addPentItems stores; they agree with the result menu below,
    // where swimming is also 2, orientation 3 and cross-country 5.
    addPentItems(judgingPent, QStringLiteral("frmPrintJudgingPent"),
                 {{"mnuPrintJudgingFormsPentSwim", "Swimming", 2},
                  {"mnuPrintJudgingFormsPentOrient", "Orientation", 3},
                  {"mnuPrintJudgingFormsPentCross", "Cross-country", 5}});
    QMenu* routes = addMenu(print, QStringLiteral("mnuPrintRoutes"), QStringLiteral("Routes"));
    addCommands(routes, {
        {"mnuPrintRoutesTpCp", "&Turning points && Secret Checkpoints"},
        {"mnuPrintRoutesSpecObs", "&Special Observation Targets"},
    });
    QMenu* result = addMenu(print, QStringLiteral("mnuPrintResult"), QStringLiteral("Result"));
    addCommands(result, {
        {"mnuPrintResultNavigation", "Flight Planning and Navigation"},
        {"mnuPrintResultSpObs", "Special Observations"},
        {"mnuPrintResultLanding", "Landings"},
        {"mnuPrintResultFinRes", "Final Results"},
    });
    // Connected to a slot instead of the command map, as the click either runs the command or only
    // explains where flights are printed, depending on gbolDevMode.
    connect(addItem(result, QStringLiteral("mnuPrintPrintFlight"), QStringLiteral("Flight")), &QAction::triggered,
            this, &MainOrvane::mnuPrintPrintFlight_Click);
    QMenu* resultPent = addMenu(result, QStringLiteral("mnuPrintResultPent"), QStringLiteral("Pentathlon"));
    addPentItems(resultPent, QStringLiteral("frmPrintResPent"),
                 {{"mnuPrintResultPentNav", "Navigation", 1},
                  {"mnuPrintResultPentSwim", "Swimming", 2},
                  {"mnuPrintResultPentOrient", "Orientation", 3},
                  {"mnuPrintResultPentLand", "Landing", 4},
                  {"mnuPrintResultPentCross", "Cross-country ", 5},
                  {"mnuPrintResultPentFinal", "Final", 0}});

    // ---- View flights: a command of the menu bar itself
    QAction* view = menuBar()->addAction(QStringLiteral("    V&iew flights     "));
    // Named and stored by hand because addItem needs a menu as parent and this action sits on the
    // bar itself. Without the entry in m_actions, updateEnabled would not reach it.
    view->setObjectName(QStringLiteral("mnuViewFlights"));
    m_actions.insert(view->objectName(), view);
    connect(view, &QAction::triggered, this, [this] {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        runCommand(QStringLiteral("mnuViewFlights"));
        // Removes every override cursor and not just the one set above, so a wait cursor that the
        // opened window left behind goes too.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    });

    // ---- Settings of the flight viewer (shown while the viewer is open)
    m_mnuSettings = addMenu(nullptr, QStringLiteral("mnuSettings"), QStringLiteral("    &Settings"));
    m_mnuSettings->menuAction()->setVisible(false);
    QMenu* labels = addMenu(m_mnuSettings, QStringLiteral("mnuSettingsShowLabels"), QStringLiteral("Show labels"));
    addCheckGroup(labels, {{"mnuSettingsShowLabelsYes", "Yes"}, {"mnuSettingsShowLabelsNo", "No"}}, [this](int i) {
        // The choice is stored whether or not a viewer is there to redraw; the hooks are tested
        // before use because they may be unset.
        gbolShowLabels = i == 0;
        if (m_viewerHooks.routeVisible && m_viewerHooks.routeVisible() && m_viewerHooks.drawRoute)
            m_viewerHooks.drawRoute();
    });
    QMenu* gate = addMenu(m_mnuSettings, QStringLiteral("mnuSettingsGateW"), QStringLiteral("Set total gate width"));
    addCheckGroup(gate, {{"mnuSettingsGateW10", "1.0 NM"}, {"mnuSettingsGateW20", "2.0 NM"}}, [this](int i) {
        // The menu names the whole width and the global holds half of it: 1.0 NM gives 0.5, 2.0 NM
        // gives 1.0. The value is stored before the hooks are tried, so it holds even when no
        // result view is there to refresh.
        gdblGateHalfWidth = i == 0 ? 0.5 : 1.0;
        if (!m_viewerHooks.tabResultClick)
            return;
        if (m_viewerHooks.routeVisible && m_viewerHooks.routeVisible())
            m_viewerHooks.tabResultClick();
        if (m_viewerHooks.timeDiffVisible && m_viewerHooks.timeDiffVisible())
            m_viewerHooks.tabResultClick();
    });
    QMenu* latLon = addMenu(m_mnuSettings, QStringLiteral("mnuSettingsLatLon"), QStringLiteral("Set Lat/Lon"));
    QActionGroup* latLonGroup = addCheckGroup(
        latLon,
        {{"mnuSettingsLatLonD", "DDD,dddddd"}, {"mnuSettingsLatLonDM", "DDD:MM.mmmm"}, {"mnuSettingsLatLonDMS", "DDD:MM:SS.ss"}},
        [this](int i) {
            // Only while the route map is shown; otherwise the check stays.
            if (!(m_viewerHooks.routeVisible && m_viewerHooks.routeVisible())) {
                // By now the clicked item has already been ticked, so the tick is moved back to
                // the format in force. With format 0 in use, a click on DDD:MM:SS.ss ends with
                // DDD,dddddd ticked again. This relies on the items standing in the order of the
                // format numbers 0 to 2; setChecked does not call this function again.
                m_latLonGroup->actions().at(gintLatLonFormat)->setChecked(true);
                return;
            }
            gintLatLonFormat = int16_t(i);
            if (m_viewerHooks.sbMainPanels)
                m_viewerHooks.sbMainPanels(1);
        });
    // Assigned only after the group was made, although the callback uses it: the callback runs at
    // a click, long after this line.
    m_latLonGroup = latLonGroup;

    // ---- Help
    QMenu* help = addMenu(nullptr, QStringLiteral("mnuHelp"), QStringLiteral("    &Help"));
    connect(addItem(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About Orvane...")), &QAction::triggered,
            this, &MainOrvane::mnuHelpAbout_Click);
}

// Gives null for a name that was not added. Menus can be found here as well, as the action that
// opens them.
QAction* MainOrvane::action(const QString& name) const
{
    return m_actions.value(name);
}

QMenu* MainOrvane::menu(const QString& name) const
{
    return m_menus.value(name);
}

// Opens the window without the guard that runCommand puts around a command, so an error thrown on
// the way reaches the caller.
void MainOrvane::openCompetitionWindow()
{
    frmCompetitionSign::open();
}

void MainOrvane::openPenaltyWindow()
{
    frmPenalty::open();
}

// Shrinks the window to the free part of its screen and centres it. With 1280 by 800 free, a title
// bar of 30 and a wanted size of 1024 by 768, the frame takes 8 by 38 and the limit is 1272 by
// 762. The window becomes 1024 by 762, is placed at 124, 0, and is maximised because the wanted
// height did not fit.
void MainOrvane::fitToScreen()
{
    const QScreen* where = screen();
    if (!where)
        return;
    const QRect room = where->availableGeometry();
    // The frame's edges and title bar, as far as they are known before the
    // window is shown: the style's title bar and a few pixels of edge.
    const int edge = 4;
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const QSize frame(2 * edge, title + 2 * edge);
    const QSize wanted = size();
    const QSize fits = wanted.boundedTo(room.size() - frame);
    resize(fits);
    // The offset starts from the free area's corner, since a second screen or a docked panel can
    // move that away from 0, 0. The lower bound of zero keeps the title bar on the screen.
    move(room.topLeft() + QPoint(std::max(0, (room.width() - fits.width() - frame.width()) / 2),
                                 std::max(0, (room.height() - fits.height() - frame.height()) / 2)));
    // The reduced size set above remains the size to return to when the user leaves the maximised
    // state; other state flags are kept.
    if (fits != wanted)
        setWindowState(windowState() | Qt::WindowMaximized);
}

QLabel* MainOrvane::sbMainPanel(int panel) const
{
    // Panels count from 1, from left to right; another number gives null, so a caller with a
    // computed number must test the result. The labels belong to the window.
    switch (panel) {
    case 1: return m_panelFile;
    case 2: return m_panelText;
    case 3: return m_panelLog;
    default: return nullptr;
    }
}

// The inner height of the MDI area in twips, cut to a whole number: the room child windows have,
// without menus and status bar. twWidth and twHeight measure the outside of the window, frame
// included.
int MainOrvane::ScaleHeight() const
{
    return int(pxToTwips(m_mdi->viewport()->height()));
}

int MainOrvane::twWidth() const
{
    return int(pxToTwips(frameGeometry().width()));
}

int MainOrvane::twHeight() const
{
    return int(pxToTwips(frameGeometry().height()));
}

// ---------------------------------------------------------------- state

void MainOrvane::updateEnabled()
{
    // A general pass comes first and the lines after the loop then correct single items, so the
    // order matters: run later, the loop would undo them. In the loop, listed items are on, menus
    // and built-in items follow m_connected, and the others also need a registered command.
    const QStringList& always = alwaysEnabled();
    const QStringList& own = builtIns();
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        const QString& name = it.key();
        QAction* a = it.value();
        bool on;
        if (always.contains(name))
            on = true;
        else if (m_menus.contains(name) || own.contains(name))
            on = m_connected;
        else
            on = m_connected && commands().contains(name);
        a->setEnabled(on);
    }
    QAction* flight = m_actions.value(QStringLiteral("mnuPrintPrintFlight"));
    // Outside developer mode a click only shows a hint, so an open competition is enough; in
    // developer mode it runs the command, which must then exist.
    flight->setEnabled(m_connected && (!gbolDevMode || commands().contains(QStringLiteral("mnuPrintPrintFlight"))));
    // Pentathlon submenus hold only window commands.
    for (const char* name : {"mnuPrintJudgingFormsPentSwim", "mnuPrintJudgingFormsPentOrient",
                             "mnuPrintJudgingFormsPentCross"})
        m_actions.value(QString::fromLatin1(name))->setEnabled(m_connected && commands().contains(QStringLiteral("frmPrintJudgingPent")));
    // Goes through the submenu's own actions, so an item added to it in buildMenus follows without
    // being named here.
    for (QAction* a : m_menus.value(QStringLiteral("mnuPrintResultPent"))->actions())
        a->setEnabled(m_connected && commands().contains(QStringLiteral("frmPrintResPent")));
    // An old database can only be viewed.
    m_actions.value(QStringLiteral("mnuData"))->setEnabled(m_connected && !gbolOldDb);
    // Shutting the menu's own action is enough: the items inside keep their state but cannot be
    // reached.
    m_actions.value(QStringLiteral("mnuPrintJudgingForms"))->setEnabled(m_connected && !gbolOldDb);

    // Visibility from the competition flags.
    const bool pent = m_connected && gbolPent;
    // Visibility is separate from the enabled state set above: in a competition without pentathlon
    // these disappear instead of turning grey. Two are submenus and two are single commands.
    for (const char* name : {"mnuDataPent", "mnuFileImpPent", "mnuPrintJudgingFormsPent", "mnuPrintResultPent"})
        m_actions.value(QString::fromLatin1(name))->setVisible(pent);
    // Only a sub that names its master takes from it: a copy of the master
    // (its row names none) has nothing to take.
    m_actions.value(QStringLiteral("mnuFileImpSub"))
        ->setVisible(m_connected && gbolSharedComp && !gbolMaster && !gstrMasterFile.isEmpty());
    // The navigation-test window with the estimated landing times is a
    // developer's command.
    m_actions.value(QStringLiteral("mnuDataNavTestNew"))->setVisible(gbolDevMode);
    // Comes last because the general loop has just enabled the share command without asking
    // whether there are competitors.
    updateShareCommand();
}

void MainOrvane::updateShareCommand()
{
    QAction* share = m_actions.value(QStringLiteral("mnuFileExpShare"));
    // Only a master shows the command at all; whether it can be used then depends on competitors
    // being there. Kept apart from updateEnabled so that opening the File or Export menu can renew
    // this one item alone.
    share->setVisible(m_connected && gbolMaster);
    share->setEnabled(m_connected && gbolCompetitors && commands().contains(share->objectName()));
    // Shut for want of competitors: the menu says so beside the command.
    share->setToolTip(m_connected && !gbolCompetitors
                          ? QStringLiteral("There are no competitors in this competition yet: enter them first.")
                          : QString());
}

void MainOrvane::SetButtons(bool enabled)
{
    // The one assignment to m_connected in this code. It is the window's own view of whether a
    // competition is open, so it has to be set through here whenever Connect has opened or closed
    // one.
    m_connected = enabled;
    updateEnabled();
}

void MainOrvane::showDisconnected()
{
    // Changes only what the window shows; the caller has already closed the database or found it
    // closed.
    m_panelFile->setText(kNotConnected);
    // What the text panel said of the closed competition (a backup saved, a
    // file restored) no longer holds.
    m_panelText->clear();
    setWindowTitle(appTitle());
    SetButtons(false);
}

void MainOrvane::showConnected()
{
    // Draws from the globals that describe the open competition, so those must be up to date
    // first. It is also called with the file already open, when registering a master has changed
    // the caption and the menus.
    const QString readOnly = gcnnDatabase.isReadOnly() ? QStringLiteral(" (read-only)") : QString();
    m_panelFile->setText(QStringLiteral("  File: ") + shownPath(gstrDbPath) + readOnly + QLatin1Char(' '));
    // A shared competition says so at once, as its competition window does.
    const QString shared = frmCompetitionSign::sharedMainCaption(competition());
    // The caption of a shared competition takes the place of the usual one, which is the program
    // title followed by the bare file name.
    setWindowTitle(shared.isEmpty() ? appTitle() + QStringLiteral(" - ") + QFileInfo(gstrDbPath).fileName() : shared);
    SetButtons(true);
}

void MainOrvane::Properties()
{
    // Both switches count as off until they have been stored. EnableLog decides only whether the
    // panel may be clicked: with LogOn true and EnableLog false the panel reads LOG On but is
    // greyed.
    QSettings settings;
    gbolLogOn = logOnSetting(settings.value(QStringLiteral("Properties/LogOn"), QStringLiteral("False")));
    m_logAllowed = logOnSetting(settings.value(QStringLiteral("Properties/EnableLog"), QStringLiteral("False")));
    sbMainRedraw();
}

void MainOrvane::sbMainRedraw()
{
    m_panelLog->setText(gbolLogOn ? QStringLiteral("LOG On") : QStringLiteral("LOG Off"));
    m_panelLog->setEnabled(m_logAllowed);
}

bool MainOrvane::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double-click on the "LOG" panel switches logging while it is
        // allowed; every double-click on the bar stores the switch.
        if (watched == m_panelLog && m_logAllowed)
            gbolLogOn = !gbolLogOn;
        QSettings().setValue(QStringLiteral("Properties/LogOn"), boolSettingText(gbolLogOn));
        sbMainRedraw();
        // The event ends here, so a double-click on a label is not passed on to the status bar,
        // whose filter would handle it a second time.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainOrvane::FilesMenu()
{
    guard(kObject, QStringLiteral("FilesMenu"), ErrorStyle::simple().withTitle(QStringLiteral("Files Add")).withIcon(vbCritical),
        [&] {
            for (int i = 0; i < 4; ++i) {
                const QString& path = gstrFiles[std::size_t(i)][1];
                // The list is filled from the front, so the first empty path ends it. With two
                // files remembered, slots 0 and 1 get a caption and become visible, and the slots
                // behind them are left as they are.
                if (path.isEmpty())
                    break;
                m_recent[std::size_t(i)]->setVisible(true);
                m_recent[std::size_t(i)]->setText(FilesMenuCaption(path));
            }
        });
}

// Callers run this before they close the database, so that no child window is left working on a
// connection that is gone.
void MainOrvane::Forms_Close()
{
    // The child windows; the settings window, a window of its own, stays.
    for (MdiForm* form : loadedForms())
        if (!form->isTopLevelForm())
            form->unloadForm();
    // Takes any subwindow still in the area after the loaded forms have been unloaded.
    m_mdi->closeAllSubWindows();
}

// ---------------------------------------------------------------- files

QString MainOrvane::fileDialogFolder() const
{
    // The user folder serves until a competition has been opened through New or Open, which stores
    // its own folder under this key.
    return QSettings().value(QStringLiteral("FilePath/DbFile"), gstrUserFolder).toString();
}

// Makes or checks the chosen file, closes the current one and connects the new one. False can mean
// two things: the file was refused and the old competition is still open, or connecting failed and
// nothing is open. True means the new file is connected, even if a later step such as loading the
// penalties reported an error.
bool MainOrvane::OpenCompetition(const QString& path, bool create, bool replaceExisting, bool storeFolder,
                                 const QString& procedure)
{
    // A path that does not exist counts as new even when create is false; this is how the Open
    // dialog makes a competition.
    const bool makeNew = create || !QFileInfo::exists(path);
    // Decided while the old file is still open, because the comparison needs its path and
    // connection. The open file cannot be remade underneath its own connection, so that case waits
    // until after the close.
    const bool replacesOpenFile = gcnnDatabase.isOpen() && sameFile(path, gstrDbPath);
    // The chosen file is made, or checked, while the open competition stays
    // open: a file that cannot be made or opened leaves it as it was. The
    // box is the one sentence that names the file.
    if (!replacesOpenFile) {
        const ErrorStyle oneSentence = ErrorStyle::descriptionOnly().withIcon(vbExclamation);
        const bool ready = guard(kObject, procedure, oneSentence, [&] {
            if (makeNew)
                CreateDB(path, replaceExisting);
            else
                CheckCompetitionFile(path);
        });
        // Nothing has been closed yet, so the user goes on with the competition that was open.
        if (!ready)
            return false;
    }
    // The order is windows, connection, display. The disconnected look is set before the new file
    // is tried, so a failing Connect leaves the window showing the truth.
    Forms_Close();
    guard(kObject, procedure, [] { Connect(0); });
    showDisconnected();
    const bool ok = guard(kObject, procedure, [&] {
        // Only remaking the open file is left for this point; in the other cases the file was made
        // or checked above. Opening the same file again without making it new simply reconnects
        // it.
        if (makeNew && replacesOpenFile)
            CreateDB(path, replaceExisting);
        Connect(path);
    });
    if (!ok)
        return false;
    // A guard of its own, since the file is already connected: an error here is reported and skips
    // the remaining steps, but does not close the competition.
    guard(kObject, procedure, [&] {
        FilesAdd(gstrDbPath);
        FilesMenu();
        showConnected();
        Load_Penalty();
        if (storeFolder)
            QSettings().setValue(QStringLiteral("FilePath/DbFile"), QFileInfo(gstrDbPath).absolutePath() + QLatin1Char('/'));
        if (gcnnDatabase.isReadOnly())
            MsgBox(QStringLiteral("The file ") + gstrDbPath
                       + QStringLiteral(" cannot be written here, so it is opened read-only: nothing entered can be stored."),
                   vbExclamation);
        // A file with damaged pages stays open for reading; the user hears
        // of it now, not when a backup of it is refused.
        if (!makeNew)
            if (const QString damage = OpenCompetitionDamage(); !damage.isEmpty())
                MsgBox(damage, vbExclamation);
        // At most one of the two questions is asked. A competition waiting to be set up as master
        // goes first; a copy of a registered master is considered only otherwise.
        if (gbolRecalShared)
            RecalShared();
        else if (const QString registered = copiedMasterPath(); !registered.isEmpty())
            askAboutMasterCopy(registered);
    });
    return true;
}

// Expects a path that is not empty: the caller asks only when another file is registered as
// master. Whether that file still exists decides between a plain notice and a question.
void MainOrvane::askAboutMasterCopy(const QString& registered)
{
    // The registered master still there: this file is a copy of it, and the
    // subs take their results from that file, so a copy never shares. Gone:
    // the master may have been moved here, which the user alone can say.
    if (QFileInfo(registered).isFile()) {
        MsgBox(QStringLiteral("This file is a copy of the master of a shared competition: the master registered on "
                              "this computer is still the file %1.\nThe sub competitions take their results from "
                              "that file, so nothing is shared from this copy. To share results, open that file.")
                   .arg(registered),
               vbOKOnly | vbInformation, QStringLiteral("Copy of the master"));
        return;
    }
    // Without a competition row the name stays empty.
    const QString name = competition() ? competition()->text(QStringLiteral("CompName")) : QString();
    const QString question =
        QStringLiteral("This file is a master of a shared competition, but the master registered on this computer is "
                       "the file %1, which is no longer there.\nIs this file the master now (moved here)?\n\nYes: "
                       "this file becomes the master; results are shared from it.\nNo: it stays a copy; nothing is "
                       "shared from it.")
            .arg(registered);
    // No is the default button, so pressing Enter leaves the registration alone and the file
    // remains a copy.
    if (MsgBox(question, vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Copy of the master")) != vbYes)
        return;
    QSettings settings;
    // The order counts: the registration is stored, SetGlobal then renews the competition globals,
    // and showConnected draws title and menus from them.
    settings.setValue(QStringLiteral("Share/Master"), name);
    settings.setValue(QStringLiteral("Share/MasterPath"), gstrDbPath);
    SetGlobal(gstrDbVersion);
    // The caption and the menus of the master.
    showConnected();
}

void MainOrvane::RecalShared()
{
    const QString question = QStringLiteral("Do you want to recal shared competition ") + gstrMasterName + QLatin1Char('\n')
                             + QStringLiteral("If you answer Yes, you shall in next step select the sub file/files");
    // Declining clears the master name, as does closing the file dialog without a choice below;
    // nothing has been written to the settings in either case.
    if (MsgBox(question, vbYesNo | vbQuestion, QStringLiteral("Recal shared competition")) != vbYes) {
        gstrMasterName.clear();
        return;
    }
    for (;;) {
        const QStringList files = GetOpenFileNames(QStringLiteral("Select all Sub Database"), fileDialogFolder(), CompetitionFileFilter);
        if (files.isEmpty()) {
            gstrMasterName.clear();
            return;
        }
        // One or two files are accepted. Picking three brings up the box, and OK there returns to
        // the file dialog for a fresh choice. Nothing is stored until the number is right.
        if (files.size() > 2) {
            if (MsgBox(QStringLiteral("You can only have 2 sub competitions in a shared competition"),
                       vbOKCancel | vbExclamation) == vbOK)
                continue;
            return;
        }
        QSettings settings;
        settings.setValue(QStringLiteral("Share/Sub1"), files.at(0));
        if (files.size() == 2)
            settings.setValue(QStringLiteral("Share/Sub2"), files.at(1));
        // The open file registers itself as the master by name and full path, next to the sub
        // files just chosen.
        settings.setValue(QStringLiteral("Share/Master"), gstrMasterName);
        settings.setValue(QStringLiteral("Share/MasterPath"), gstrDbPath);
        // Registered now: the master's flags, caption and share command.
        SetGlobal(gstrDbVersion);
        showConnected();
        return;
    }
}

void MainOrvane::mnuFileNew_Click()
{
    const QString path = GetSaveFileName(QStringLiteral("New competition"), fileDialogFolder(), CompetitionFileFilter, kDbSuffix);
    if (path.isEmpty())
        return;
    // The three flags in order: make a new file, replace one that is there, and remember its
    // folder for the next dialog.
    OpenCompetition(path, true, true, true, QStringLiteral("mnuFileNew_Click"));
}

void MainOrvane::mnuFileOpen_Click()
{
    // A name that does not exist makes a new competition once the dialog's
    // question is answered Yes.
    const QString path = GetOpenOrNewFileName(QStringLiteral("Open competition"), fileDialogFolder(), CompetitionFileFilter, kDbSuffix);
    if (path.isEmpty())
        return;
    // Neither create nor replace is asked for: an existing file is opened as it is, and only a
    // missing one is made.
    OpenCompetition(path, false, false, true, QStringLiteral("mnuFileOpen_Click"));
}

void MainOrvane::mnuFileRecentFiles_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    // A copy, not a reference: opening the file calls FilesAdd, which works on the same recent
    // list while the path is still in use.
    const QString path = gstrFiles[std::size_t(index)][1];
    if (path.isEmpty())
        return;
    // A file that is gone is never created again; its entry stays listed.
    if (!QFileInfo(path).isFile()) {
        MsgBox(QStringLiteral("The file ") + shownPath(path) + QStringLiteral(" was not found."), vbExclamation);
        return;
    }
    // The last flag is false, so picking a recent file does not move the folder where the dialogs
    // start. The test above is needed because OpenCompetition would make a missing file.
    OpenCompetition(path, false, false, false, QStringLiteral("mnuFileRecentFiles_Click"));
}

void MainOrvane::mnuFileClose_Click()
{
    Forms_Close();
    guard(kObject, QStringLiteral("mnuFileClose_Click"), [] { Connect(0); });
    // Reached even when the guard has reported a failed close, so the menus go back to the state
    // without a competition.
    showDisconnected();
}

void MainOrvane::mnuFileBackup_Click()
{
    if (!gcnnDatabase.isOpen())
        return;
    const QString dest = GetSaveFileName(QStringLiteral("Backup competition"), fileDialogFolder(), CompetitionFileFilter, kDbSuffix);
    if (dest.isEmpty())
        return;
    // A damaged competition is refused in one sentence; other failures get
    // the standard box.
    std::optional<Error> damaged;
    // A damaged competition is caught inside the guard and carried out in damaged, so this guard
    // shows no box for it. It is then thrown again under a second guard with the short style. As
    // the first guard returns true in that case, damaged has to be tested before ok.
    const bool ok = guard(kObject, QStringLiteral("mnuFileBackup_Click"), [&] {
        try {
            BackupDatabase(dest);
        } catch (const Error& e) {
            if (e.kind() != ErrorKind::Damaged)
                throw;
            damaged = e;
        }
    });
    if (damaged)
        guard(kObject, QStringLiteral("mnuFileBackup_Click"), ErrorStyle::descriptionOnly().withIcon(vbExclamation),
              [&] { throw *damaged; });
    else if (ok)
        m_panelText->setText(QStringLiteral("  Backup saved as ") + shownPath(dest) + QLatin1Char(' '));
}

void MainOrvane::mnuFileCompact_Click()
{
    if (!gcnnDatabase.isOpen())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    guard(kObject, QStringLiteral("mnuFileCompact_Click"), [] { CompactDatabase(); });
    // Runs after failure as well as success, and clears any further override cursors set
    // meanwhile.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void MainOrvane::mnuFileRestore_Click()
{
    if (!gcnnDatabase.isOpen())
        return;
    const QString backup = GetOpenFileName(QStringLiteral("Restore competition"), fileDialogFolder(), CompetitionFileFilter);
    if (backup.isEmpty())
        return;
    // No is the default button here, because a successful restore deletes the file it replaces.
    if (MsgBox(QStringLiteral("The open competition ") + shownPath(gstrDbPath) + QStringLiteral(" will be replaced by ") + shownPath(backup)
                   + QStringLiteral(".\nDo you want to restore it?"),
               vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Restore competition")) != vbYes)
        return;
    // Closing the windows is passed in as a callback, so they stay open until the backup has been
    // checked and copied. A refused backup therefore costs the user no open window.
    const bool ok = guard(kObject, QStringLiteral("mnuFileRestore_Click"),
                            [&] { RestoreDatabase(backup, [this] { Forms_Close(); }); });
    // Asks the database and not ok: after a failed restore the original is normally open again,
    // and the window must show it as connected. The message about the restored file is written
    // after this, because redrawing the disconnected state would clear it.
    if (gcnnDatabase.isOpen()) {
        guard(kObject, QStringLiteral("mnuFileRestore_Click"), [&] {
            showConnected();
            Load_Penalty();
        });
    } else {
        showDisconnected();
    }
    if (ok)
        m_panelText->setText(QStringLiteral("  Restored from ") + shownPath(backup) + QLatin1Char(' '));
}

bool MainOrvane::shutDown()
{
    // Once everything has been shut down, a further close request passes without repeating the
    // steps.
    if (m_shutDown)
        return true;
    // The settings window first: it asks before a trophy row it cannot store
    // goes, and No keeps the program open.
    if (auto* settings = frmSettings::loaded(); settings && !settings->close())
        return false;
    // Beyond this point closing can no longer be refused; errors while disconnecting are reported,
    // but the program still ends.
    Forms_Close();
    guard(kObject, QStringLiteral("mnuFileExit_Click"), [] { Connect(0); });
    CloseDayLog();
    m_shutDown = true;
    return true;
}

void MainOrvane::mnuFileExit_Click()
{
    // Goes through closeEvent, so the menu item and the title bar's close button share one path
    // and the same chance to refuse.
    close();
}

void MainOrvane::closeEvent(QCloseEvent* event)
{
    if (!shutDown()) {
        // An ignored close event keeps the window, and with it the program, open.
        event->ignore();
        return;
    }
    event->accept();
}

void MainOrvane::CloseDayLog()
{
    if (!gobjLog)
        return;
    // The path is read first because the log object is gone two lines later.
    const QString path = gobjLog->fullPath();
    gobjLog->CloseFile();
    gobjLog.reset();
    // Looked at only after the file is closed, so that the size includes everything written. A log
    // in which nothing was recorded is deleted, and one with content stays.
    const QFileInfo info(path);
    if (info.isFile() && info.size() == 0)
        QFile::remove(path);
}

void MainOrvane::mnuFileProperties_Click()
{
    guard(kObject, QStringLiteral("mnuFileProperties_Click"), ErrorStyle::simple(), [] { frmSettings::open(); });
}

void MainOrvane::mnuHelpAbout_Click()
{
    guard(kObject, QStringLiteral("mnuHelpAbout_Click"), ErrorStyle::simple(), [this] { frmAbout::showAbout(this); });
}

void MainOrvane::mnuPrintPrintFlight_Click()
{
    // The same switch decides in updateEnabled whether this item needs a registered command, so
    // the two must be changed together.
    if (gbolDevMode) {
        runCommand(QStringLiteral("mnuPrintPrintFlight"));
        return;
    }
    MsgBox(QStringLiteral("To print a flight, go to View flights, select a competitor and click on print button"),
           vbInformation, QStringLiteral("Print flight"));
}

} // namespace orvane
