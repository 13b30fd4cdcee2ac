#pragma once
// MainOrvane: the MDI main window. Its menus open every window of the
// program, its File menu creates, opens, closes, backs up, compacts and
// restores competition files and lists the four used last, and its status
// bar shows the open file and the logging switch. Child windows reach it
// through the MainWindow interface (ui/MainWindow.h), never through this header.

#include "ui/MainWindow.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <initializer_list>

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMenu;

namespace orvane {

class MainOrvane : public QMainWindow, public MainWindow {
    Q_OBJECT
public:
    MainOrvane();
    ~MainOrvane() override;

    // The one main window (nullptr before it exists).
    static MainOrvane* instance();

    // A command of a window that another area builds: the menu item with this
    // name runs it and is enabled (while a competition is open) once it is
    // registered. Items without a command stay disabled.
    static void registerCommand(const QString& actionName, std::function<void()> command);
    static bool hasCommand(const QString& actionName);

    // Enables the commands for an open competition (true) or disables all but
    // New, Open, the recent files, Properties, About and Exit (false); shows
    // the pentathlon, "From Master" and "Resaults to Sub Competition..." items
    // from the competition flags.
    void SetButtons(bool enabled) override;
    // Reads Properties/LogOn and Properties/EnableLog and redraws the panels.
    void Properties() override;
    // Redraws the "LOG" panel from gbolLogOn and the logging-allowed flag.
    void sbMainRedraw();
    // Shows the recent-file items from gstrFiles.
    void FilesMenu();
    // Unloads every loaded child window.
    void Forms_Close();

    // The menu item with this objectName, the menu with this objectName.
    QAction* action(const QString& name) const override;
    QMenu* menu(const QString& name) const override;
    QMdiArea* mdiArea() const { return m_mdi; }

    // The status bar's panels: 1 the file text, 2 free text, 3 "LOG".
    QLabel* sbMainPanel(int panel) const override;
    bool logAllowed() const { return m_logAllowed; }

    // The popup menu the flight viewer shows, and the viewer's Settings menu
    // (hidden while the viewer is closed).
    QMenu* mnuSettings() const { return m_mnuSettings; }

    QMainWindow* mainWidget() override { return this; }
    void openCompetitionWindow() override;
    void openPenaltyWindow() override;
    ViewerHooks& viewerHooks() override { return m_viewerHooks; }

    // Inner height of the MDI area and outer size, in twips.
    int ScaleHeight() const override;
    int twWidth() const;
    int twHeight() const;

    // The commands of the File menu (also run by the tests).
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileRecentFiles_Click(int index);
    void mnuFileClose_Click();
    void mnuFileBackup_Click();
    void mnuFileCompact_Click();
    void mnuFileRestore_Click();
    void mnuFileExit_Click();
    void mnuFileProperties_Click();
    void mnuHelpAbout_Click();
    void mnuPrintPrintFlight_Click();

    // Opens a competition file: closes the child windows and the open
    // database, creates the file first when asked to (or when it does not
    // exist), connects, and after a successful connection lists it, shows it
    // and enables the commands. Returns whether it is open. storeFolder keeps
    // its folder as FilePath/DbFile.
    bool OpenCompetition(const QString& path, bool create, bool replaceExisting, bool storeFolder,
                         const QString& procedure);

    // Before the first showing: the designed size, as far as the screen's
    // room for windows allows with the frame around it; on a screen it
    // fills, the window opens maximised so that the status bar stays in sight.
    void fitToScreen();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption);
    QAction* addItem(QMenu* parent, const QString& name, const QString& caption);
    QAction* addCommand(QMenu* parent, const QString& name, const QString& caption);
    void runCommand(const QString& name);
    struct MenuItem {
        const char* name;
        const char* caption;
    };
    struct PentItem {
        const char* name;
        const char* caption;
        int kind;
    };
    void addCommands(QMenu* parent, std::initializer_list<MenuItem> items);
    // Items that set gintPentKind, then run the command.
    void addPentItems(QMenu* parent, const QString& command, std::initializer_list<PentItem> items);
    // Exclusive check items, the first checked; chosen gets the item's place.
    QActionGroup* addCheckGroup(QMenu* parent, std::initializer_list<MenuItem> items,
                                const std::function<void(int)>& chosen);
    void updateEnabled();
    void updateShareCommand();
    void showDisconnected();
    void showConnected();
    void RecalShared();
    // The open file is a master other than the registered one
    // (copiedMasterPath): while that file exists this one is a copy and is
    // told so; when it is gone, asks whether this file is the master now
    // (default No); Yes registers it by its path.
    void askAboutMasterCopy(const QString& registered);
    QString fileDialogFolder() const;
    void CloseDayLog();
    // Closes every window and the competition; false when the settings
    // window kept the program open (No to losing a trophy row).
    bool shutDown();

    ViewerHooks m_viewerHooks;
    QMdiArea* m_mdi = nullptr;
    QMap<QString, QAction*> m_actions;
    QMap<QString, QMenu*> m_menus;
    std::array<QAction*, 4> m_recent{};
    QMenu* m_mnuSettings = nullptr;
    QActionGroup* m_latLonGroup = nullptr;
    QLabel* m_panelFile = nullptr;
    QLabel* m_panelText = nullptr;
    QLabel* m_panelLog = nullptr;
    bool m_connected = false;
    bool m_logAllowed = false;
    bool m_shutDown = false;
};

} // namespace orvane
