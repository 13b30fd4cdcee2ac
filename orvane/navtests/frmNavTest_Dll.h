#pragma once
// The navigation-test window "Navigation Test": one test at a time with its
// start-list grid, the take-off scheduling and checks, the start-list
// commands, the route menu and the windows that work on the shown test.
//
// NavTestWindow holds the whole window; a variant differs only in its
// NavTestWindowOptions. frmNavTest_Dll is the program's window:
//
//   frmNavTest_Dll::open();                  // Data Entry > Navigation Tests
//
// Every box goes through the prompt service; the computations are the
// UI-free code beside this file (TakeOffSchedule, StartListChecks,
// StartListEdits, RunwayChoice, NavTestRecords, NavTestEntries).
#include "competitors/NavTestLink.h"
#include "navtests/NavTestHost.h"
#include "navtests/StartListChecks.h"
#include "navtests/StartListEdits.h"
#include "navtests/StartListGrid.h"
#include "navtests/TakeOffSchedule.h"
#include "database/Recordset.h"
#include "tolvex/Vexlink.h"
#include "ui/RecordWindow.h"

#include <QDateTime>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QTimer;

namespace orvane {

struct NavTestWindowOptions {
    QString objectName = QStringLiteral("frmNavTest_Dll"); // error titles, call trace, LogError
    bool setsCalling = true;              // registers itself as gfrmCalling
    bool asksBeforeOptimize = true;       // "&Optimize Takeoff Times" asks first
    StartListColumns columns = StartListColumns::standard();
    int firstWidthTwips = 11750;
    // The name the recalculation from a start number reports under.
    QString recalcProcedure = QStringLiteral("CalcStartTime");
    bool oneRowKeepsTips = false;          // a one-row start list keeps the previous check's notes
    bool reloadsWhenDeleteDeclined = false; // No to the final delete question reloads the test
};

class NavTestWindow : public RecordWindow, public NavTestHost, public NavTestLink {
    Q_OBJECT
public:
    NavTestWindow(const NavTestWindowOptions& options, int slot);
    ~NavTestWindow() override;

    // The clock the route guards read (tests set it); the system clock when empty.
    static inline std::function<QDateTime()> clock;
    // The start-list import from the master of a shared competition; the
    // window asks for it when a sub competition has no test yet. Empty until
    // the shared-competition code supplies it.
    static inline std::function<void()> importFromMaster;
    // Set while File > Import Data > From Master > Start list opens the
    // window after its import: the user has answered already, so the window
    // does not ask again.
    static inline bool masterImportJustRun = false;

    // ---- Controls, named as the window's established controls.
    std::array<QLineEdit*, 3> txtNavTest{};
    std::array<QLineEdit*, 3> mskDate{};
    std::array<QLabel*, 6> lblNavTest{};
    QTableWidget* flxOrder = nullptr;
    std::array<QPushButton*, 12> cmdNavTest{};
    QTimer* tmrNavTest = nullptr;
    QProgressBar* pgrNavTest = nullptr;
    QMenu* mnuRoute = nullptr;
    QMenu* mnuGps = nullptr;
    QMenu* mnuImport = nullptr;

    // ---- Operations other windows and the commands use.
    void GetData();
    void Fill_TextBox();
    void Fill_FlxGrid() override;
    void FlexGrid_TimeClear();
    void TimeTest();
    // The take-off times of the start list; from the First Takeoff Time
    // given, else from the stored one.
    void CalcStartTime(std::optional<qint64> shownFirstToT = std::nullopt);
    // After one crew's take-off time changed: his row's times alone, or
    // (asked, the development variant) the rows after him optimised.
    void CalcStartTime_New(int row, bool askFromPosition);
    // Names the crews a Keep run left without times.
    void tellWithoutTakeOff(const ScheduleInput& in, const ScheduleResult& r);
    void cmdNavTest_Click(int index);
    const NavTestWindowOptions& options() const { return m_options; }
    int compCount() const { return m_compCount; }
    bool keepToT() const { return mbolKeepToT; }
    const StartListPicks& picks() const { return m_picks; }
    int selRow() const { return mintSelRow; }
    // The cell tip text of a grid cell (rows from 1), "" when none.
    QString cellTip(int row, ColumnKind column) const;

    // ---- NavTestView / NavTestHost / NavTestLink
    int orderRowSel() const override;
    int orderRows() const override;
    QString orderText(int row, int col) const override;
    void setOrderCell(int row, int col) override;
    QDate flightDate() const override;
    int shownTestNr() const override;
    void setWindText(int row, const QString& text) override;
    void askRecalculation(int button) override;
    // Marks "Recalculate Time on Track" while a stored finish-point time of
    // the shown test is not the one the route, TAS and wind give now.
    void markStaleFinishTimes();
    // The route of the shown test changed: its route line and the mark.
    void routeChanged();
    void competitorsChanged() override;
    int16_t navTestNr() const override;

    // Whether a test is being added or edited.
    bool isEnteringTest() const { return entryState(); }
    // Reads the tests again after an import added some and shows them, the
    // test of today first; a test being added or edited is left alone.
    void showTestsAfterImport();

    // The window's logger-library object, from opening to closing.
    Vexlink* ultimate() const { return Ultimate; }
    // The library reports that the computer's Bluetooth radios cannot be listed.
    void Ultimate_NoBT();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void SetButtons(bool browse) override;
    void SetFields(bool editable) override;
    int rowCount() const override;
    int currentRow() const override;
    void moveTo(int row) override;
    void showCurrent() override;
    void Get_Data() override;
    bool beginAdd() override;
    bool beginEdit() override;
    bool save() override;
    void cancelEntry() override;
    void clearFields() override;
    void removeCurrent() override;
    void extraKey(const QString& key) override;
    QString statusText() const override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class GridEvents;
    bool gridEvent(QEvent* event);
    void buildControls();
    QTableWidgetItem* cell(int row, ColumnKind kind) const;
    void paintCell(int row, ColumnKind kind, const QColor& back, const QColor& fore);
    void markName(int row, bool on);
    void clearNameMarks();
    std::vector<bool> lockedRows() const;
    // Shows the times of a schedule in the grid; store: writes them too.
    void applySchedule(const ScheduleInput& in, const ScheduleResult& r, bool store = true);
    // Whether a test is shown (the commands that work on a test need one).
    bool hasTest() const;
    // "Change ToT for a single competitor": usable on the selected row.
    void enableSingleTakeOffKey();
    bool handleScheduleStop(const ScheduleResult& r, const QString& procedure = QStringLiteral("CalcStartTime"));
    void rewriteEstLanding(const std::vector<int>& rows);
    void reloadAt(int position, bool check);
    void reopenByNumber();
    void CalcRW();
    void Fill_Labels();
    void fitColumns();
    // Makes the window as tall as want where its container has the room.
    void growFrameHeight(int want);
    void Fill_tbrNavTest();
    void fillMenus();
    void routeChosen(QAction* entry);
    void importChosen(QAction* entry);
    void tbrNavTest_ButtonDropDown();
    void loggerChosen(QAction* entry);
    void refreshChildren();
    void unloadChildren();
    void positionOn(int navTestNr);
    QChar timeSeparator() const;
    bool entryState() const;
    void afterReorder();
    // Grid events.
    void gridPress(int row, int col, Qt::MouseButton button);
    void gridMove(int row);
    void gridRelease(int row, int col, Qt::MouseButton button, const QPoint& pos);
    void flxOrder_Click(int row, int col);
    void showCellTip(int row, int col, const QPoint& pos);
    void flxOrder_LockClick();
    // Commands.
    void runSchedule(bool keep, std::optional<qint64> shownFirstToT = std::nullopt);
    void moveCompetitor(bool up);
    void shift(int minutes);
    void openEditor();
    void closeEditor();
    void storeEditor();
    void swapPicked();

    NavTestWindowOptions m_options;
    Recordset rstNavTest;
    int m_compCount = 0;
    int mintRouteNr = 0;
    bool mbolAddNew = false;
    bool mbolEdit = false;
    bool mbolKeepToT = false;
    bool mbolAllLocked = false;
    bool mbolTimesCleared = false;
    bool mbolNoRadio = false;
    QPointer<Vexlink> Ultimate;
    int mintSelRow = 0;
    int mintEditRow = 0;
    int mintMouseButton = 0;
    StartListPicks m_picks;
    CellTips mstrCellTip;
    std::vector<StartListGridRow> m_gridRows;
    // A drag from a name: the row pressed, and whether it still runs.
    int mintDragRow = 0;
    int m_pressRow = 0, m_pressCol = -1;
    bool m_dragging = false;
    bool m_dragBroken = false;
    std::optional<Recordset::Bookmark> m_bookmark;
    // While a test is edited, Optimize and Recalculate lay the grid out only:
    // the times they computed are written with the test at Update, and
    // Cancel leaves the start list as stored.
    struct PendingLayout {
        ScheduleInput in;
        ScheduleResult result;
    };
    std::optional<PendingLayout> m_pendingLayout;
    // The past date the user agreed to during this entry (not asked again
    // when a later check refuses the save).
    std::optional<QDate> m_pastDateAccepted;
};

// At most one navigation-test window is open (they share the open flag, the
// current test and the windows of a test): showing T first closes Other by
// its closing sequence, unless Other is adding or editing a test; then Other
// comes forward and nothing opens (nullptr).
template <class T, class Other>
T* showOnlyWindow()
{
    if (Other* other = Other::loaded()) {
        if (other->isEnteringTest()) {
            other->showForm();
            return nullptr;
        }
        if (!other->unloadForm())
            return nullptr;
    }
    return T::open();
}

class frmNavTest_Dll : public Form<frmNavTest_Dll, NavTestWindow> {
    Q_OBJECT
public:
    frmNavTest_Dll();
    // Shows this window as the one navigation-test window.
    static frmNavTest_Dll* showOnly();
    // A route's points moved: the open navigation-test window (either of
    // the two) shows the route line as stored now and marks "Recalculate
    // Time on Track" when the test it shows holds finish-point times of the
    // old route.
    static void routePointsMoved();
};

} // namespace orvane
