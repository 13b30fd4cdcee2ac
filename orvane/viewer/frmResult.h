#pragma once
// frmResult: the flight viewer "View flight tests". A tree of the prepared
// navigation tests with their competitors; for the competitor chosen, the
// route map with the flown track, the secret-checkpoint views, the time
// deviation and the altitude profile with its zoom window, each printable.
// The loading, drawing and computing are viewer/ViewerLoad.h,
// viewer/ViewerDraw.h and viewer/ViewerGeometry.h; this window keeps one
// image per picture, draws into it at the views' draw calls and runs the
// handlers around them.
//
//   frmResult::open();                 // the main window's "View flights"
//
// The turning-point and departure/arrival views (viewer/ViewerPointViews.h)
// are reached through pointViewDrawings() (viewer/ViewerDraw.h), where a test
// may set its own: the members here call those drawings, and the tabs
// "Waypoints" and "Dep/Arr" are enabled while all six are set.

#include "ui/FormRegistry.h"
#include "ui/ReportPreview.h"
#include "viewer/ViewerData.h"
#include "viewer/ViewerDraw.h"

#include <QPointer>

#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QRubberBand;
class QTabBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane {

class PictureBox;


class frmResult : public Form<frmResult> {
    Q_OBJECT
public:
    frmResult();
    ~frmResult() override;

    static constexpr int Slot = 17;

    // Controls, named as the program names them.
    QToolBar* tbrResult = nullptr;
    QAction* keyPrint = nullptr;
    QAction* keyZoomIn = nullptr;
    QAction* keyZoomOut = nullptr;
    QAction* keyClose = nullptr;
    QTreeWidget* trwResult = nullptr;
    QLabel* lblCompetitor = nullptr;
    QTabBar* tabResult = nullptr;
    QWidget* viewArea = nullptr;
    PictureBox* picRoute = nullptr;
    QWidget* picWayPoint = nullptr;
    QWidget* picScPoints = nullptr;
    QWidget* picDepArr = nullptr;
    PictureBox* picTimeDiff = nullptr;
    PictureBox* picAltitude = nullptr;
    PictureBox* picAltExp = nullptr;
    PictureBox* picWpExp = nullptr;
    PictureBox* picScExp = nullptr;
    PictureBox* picDapExp = nullptr;
    std::array<PictureBox*, 11> picWP{};
    std::array<PictureBox*, 25> picSC{};
    std::array<PictureBox*, 8> picDap{};
    QGroupBox* fraRoute = nullptr;
    QGroupBox* fraWpExp = nullptr;
    QGroupBox* fraScExp = nullptr;
    QGroupBox* fraDapExp = nullptr;
    QGroupBox* fraAltExp = nullptr;
    std::array<QLabel*, 5> lblRoute{}, lblWpExp{}, lblScExp{}, lblDapExp{}, lblAltExp{};
    QRubberBand* shpAlt = nullptr;
    QTimer* tmrResult = nullptr;
    QMenu* mnuResult = nullptr;             // the runway popup ("PopResult")
    std::array<QAction*, 6> mnuResultSub{};

    // The viewer's state (the loaded data and what the drawings keep).
    viewer::ViewerData& data() { return m_data; }
    const viewer::PlotList& mrstPlot() const { return m_plot; }
    viewer::ViewState state() const;
    bool mbolRouteOpen = false;
    bool mbolCompShown = false;
    bool mbolShowSG = false, mbolShowLG = false, mbolShowDP = false, mbolShowAP = false;
    bool mbolNoMapPointHit = true;
    bool mbolNoPointHit = true;
    bool mbolAltSelect = false;
    int mintWpIndex = 99, mintScIndex = 99, mintDapIndex = 99;
    int mintRunway = 0;
    int mintZoomStep = 0;
    int mintTabIndex = 1;
    int mintTrackPos = 0;
    QString mstrPointName;

    // Loading (the loaders of viewer/ViewerLoad.h with their boxes shown).
    void Load_RouteData(double navTestNr);
    void Load_DepArrData(int routeNr);
    qint32 Load_TrackData(const QString& navTestNr, const QString& compNr);
    void Load_TestPar(double navTestNr);

    // Drawing procedures: the window steps around each drawing function.
    void DrawRoute();
    void DrawRouteTrack();
    void DrawSC();
    void DrawScTrack();
    void Sc_Expand(int index);
    void TimeDiff_DrawGuidelines();
    void TimeDiff_DrawTrack();
    void Altitude_DrawGuidelines();
    void Altitude_DrawTrack();
    void Alt_Expand(int zoomLevel);
    // The turning-point and dep/arr views: nothing until their drawings are set.
    void WP_Expand(int index);
    void Dap_Expand(int index);
    void DrawWpRoute();
    void DrawWpTrack();
    void DrawDapRoute();
    void DrawDapTrack();

    // Tabs, toolbar, popup and status bar.
    void tabResult_Click();
    void tbrResult_ButtonClick(const QString& key);
    void PopMenuClick(int index);
    void sbMainPanels(int tabIndex);
    void PrintView();
    // Public and called by nothing, as in the program.
    void OpenCompetitor(int navTestNr, int compNr);

    // Tree handlers (the tree's own signals reach them for the user).
    void trwResult_Expand(QTreeWidgetItem* node);
    void trwResult_Collapse(QTreeWidgetItem* node);
    void trwResult_NodeClick(QTreeWidgetItem* node);

    // The thumbnail handlers (the layout and tests reach them too).
    void picWP_Click(int index);
    void picSC_Click(int index);
    void picDap_Click(int index);

    // The last preview PrintView opened (nullptr when none is open).
    ReportPreview* preview() const { return m_preview; }
    // The picture sizes in twips.
    static QSizeF twipsOf(const QWidget* w);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void placePictures();
    void redrawAfterResize();
    void selectTab(int index);
    void redrawCurrentView(bool competitor);
    void SetMenu();
    void reloadRunwayGates();
    void showPicture(QWidget* shown);
    void tipTimer();
    void setTip(QWidget* picture, const QString& text, const QPoint& globalPos);
    void showInfo(QGroupBox* frame, const std::array<QLabel*, 5>& labels, int top, int left);
    void ShoeRoutwInfo();
    void ShowWpInfo();
    void ShowScInfo();
    void ShowDapInfo();
    void ShowAltInfo();
    void runwayQuestion();
    void picRoute_MouseMove(double x, double y, const QPoint& global);
    void picRoute_MouseDown(Qt::MouseButton button, double x, double y, const QPoint& global);
    void expandedMove(QWidget* pic, double x, double y, const QPoint& global);
    void expandedClick(QWidget* pic);
    void picAltitude_MouseDown(double x, double y);
    void picAltitude_MouseMove(double x, double y);
    void picAltitude_MouseUp();
    void picAltExp_MouseMove(double x, double y, const QPoint& global);
    void picAltExp_MouseUp(double x, double y);
    void applyOutcome(const viewer::DrawOutcome& out, bool ok);
    template <class F>
    bool drawOn(PictureBox* pic, F&& draw);
    template <size_t N>
    void drawThumbnailRoutes(const std::array<PictureBox*, N>& pics, const viewer::ThumbnailDraw& draw, bool rowTags);
    template <size_t N>
    void drawThumbnailTracks(const std::array<PictureBox*, N>& pics, const viewer::ThumbnailTrack& track);
    QString tabKey(int index) const;
    int tabIndexOf(const QString& key) const;
    QTreeWidgetItem* selectedCompetitor() const;
    // A competitor's flight is shown and chosen in the tree: Print has
    // something to print.
    bool competitorPrintable() const;

    viewer::ViewerData m_data;
    viewer::PlotList m_plot;
    double m_overviewTest = 0;        // the test whose overview the map shows
    QTimer* m_resizeTimer = nullptr;
    QPointer<ReportPreview> m_preview;
    bool m_loading = false;
};

} // namespace orvane
