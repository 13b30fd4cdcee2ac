#pragma once
// What a child window asks of the main window, without including it. The main
// window implements MainWindow and registers itself at start; every window
// reaches it through mainWindow(), which is nullptr while there is none (a
// test of one window), so each use checks it:
//
//   if (MainWindow* main = mainWindow()) {
//       main->SetButtons(true);                         // commands for an open competition
//       const int h = main->ScaleHeight();              // inner height of the MDI area, twips
//       main->menu("mnuSettingsGateW")->setEnabled(false); // menus and items by name
//       main->sbMainPanel(2)->setText("Reading ...");   // 1 file, 2 free text, 3 "LOG"
//       main->openCompetitionWindow();
//       main->openPenaltyWindow();
//       main->viewerHooks().drawRoute = [this] { DrawRoute(); };
//   }
//
// Menu commands of windows are listed in one table (shell/MainCommands.cpp);
// a window reaches another window through that window's typed loaded()
// (ui/FormRegistry.h), never by a method name in a string.

#include <QString>

#include <functional>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;

namespace orvane {

// What the flight viewer hands the main window for its Settings menu: its
// redraw steps. (The viewer and the route window own their popups.)
struct ViewerHooks {
    std::function<bool()> routeVisible;          // frmResult.picRoute visible
    std::function<bool()> timeDiffVisible;       // frmResult.picTimeDiff visible
    std::function<void()> drawRoute;             // DrawRoute and DrawRouteTrack
    std::function<void()> tabResultClick;        // tabResult_Click
    std::function<void(int)> sbMainPanels;       // sbMainPanels
};

class MainWindow {
public:
    virtual ~MainWindow() = default;

    // The main window itself (its caption, a parent for dialogs).
    virtual QMainWindow* mainWidget() = 0;
    // Enables the commands for an open competition (true) or disables all but
    // the ones that work without one (false).
    virtual void SetButtons(bool enabled) = 0;
    // Re-reads the logging settings and redraws the status panels.
    virtual void Properties() = 0;
    // Inner height of the MDI area in twips.
    virtual int ScaleHeight() const = 0;
    // A menu or menu item by its objectName (nullptr when there is none).
    virtual QMenu* menu(const QString& name) const = 0;
    virtual QAction* action(const QString& name) const = 0;
    // The status bar's panels: 1 the file text, 2 free text, 3 "LOG".
    virtual QLabel* sbMainPanel(int panel) const = 0;
    // Opens the competition window and brings it forward.
    virtual void openCompetitionWindow() = 0;
    // Opens the penalty allowances window and brings it forward.
    virtual void openPenaltyWindow() = 0;
    virtual ViewerHooks& viewerHooks() = 0;
};

// The main window, or nullptr before it exists and after it is gone.
MainWindow* mainWindow();
// The main window registers itself (and nullptr when it goes).
void setMainWindow(MainWindow* main);

} // namespace orvane
