#pragma once
// frmRoute: the register of routes and the hub of every window of the shown
// route. It shows the route's number, name, map scale and option pairs, the
// sketch with its figures, and opens the route's point, target, print,
// import and export windows; those reach it through its RouteContext.
//
//   frmRoute::open();                          // the Data menu's "Routes"
//   RouteContext* route = routeContextOf(gfrmCalling);
//   frmRoute::registerOpener("SecChPoints", [] { frmSecretCp::open(); });
//                                              // a later window makes its key live

#include "routes/RouteContext.h"
#include "routes/RouteSketch.h"
#include "database/Recordset.h"
#include "ui/FormRegistry.h"
#include "ui/RecordWindow.h"

#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTimer;

namespace orvane {

class PictureBox;
struct RouteEntry;

// The route the target windows work on: the context of the calling route
// window (gfrmCalling), else of the loaded route window; nullptr without one.
RouteContext* shownRouteContext();

class frmRoute : public Form<frmRoute, RecordWindow> {
    Q_OBJECT
public:
    frmRoute();
    ~frmRoute() override;

    std::array<QLineEdit*, 4> txtRoute{};
    std::array<QRadioButton*, 16> optRoute{};
    std::array<QGroupBox*, 8> fraRoute{};
    std::array<QLabel*, 15> lblLabels{};
    PictureBox* picRoute0 = nullptr;
    QMenu* mnuRoute = nullptr;              // the sketch's popup ("PopRoute")
    std::array<QAction*, 8> mnuRouteSub{};
    QMenu* mnuImport = nullptr;
    QMenu* mnuExport = nullptr;

    // The eight display choices of the sketch, by SketchLayer.
    std::array<bool, 8> mbolShow{};

    RouteContext* context() const;

    // The toolbar keys and menu items of windows built elsewhere ("Print",
    // "PrintSecretCp", "PrintRouteObs", "SecChPoints", "SecChPointsAuto", "DepArr", "Canvas", "Photos",
    // "Export", "ImportGoogle", "ImportOrvane"): registered openers make them live.
    static void registerOpener(const QString& key, std::function<void()> open);
    static bool hasOpener(const QString& key);
    static void openRegistered(const QString& key);

    void Fill_TextBox();
    // Reads the routes again and shows route nr (after an import).
    void showRoute(int16_t nr);
    void Calc_Canvas();
    void Calc_Photo();
    void Calc_SCNns();
    void DrawRoute();
    void RouteDelete();
    bool RouteUpdate();
    void PopMnuClick(int index);
    void ImportGPSU();

    // The route distance of the last drawing (NM, unrounded).
    double routeDistance() const { return m_routeDistance; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    int rowCount() const override { return rstRoute.RecordCount(); }
    int currentRow() const override { return rstRoute.hasCurrent() ? rstRoute.AbsolutePosition() - 1 : -1; }
    void moveTo(int row) override { rstRoute.setAbsolutePosition(row + 1); }
    void showCurrent() override { Fill_TextBox(); }
    void Get_Data() override;
    void clearFields() override;
    bool beginAdd() override;
    bool beginEdit() override;
    bool save() override { return RouteUpdate(); }
    void cancelEntry() override;
    void removeCurrent() override { RouteDelete(); }
    void printRecords() override;
    void extraKey(const QString& key) override;
    void SetButtons(bool browse) override;
    void SetFields(bool editable) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Context;
    friend class Context;

    void buildControls();
    void SetMenu();
    void showPopup(const QPoint& globalPos);
    void optRoute_Click(int index);
    void tbrRoute_ButtonMenuClick(const QString& button, const QString& item, int tag);
    void showFigures(const struct RouteFigures& f);
    bool storePentathlonChoice(int16_t routeNr);
    // "yes" of "Pentathlon Route" on a route no navigation test flies yet:
    // asks, saying when the mark can be set, whether to save the route with
    // "no" (true, "no" chosen) or to go on editing (false, nothing stored).
    bool confirmNoPentathlonTest();
    // Stores the entry over the shown route: the scored columns through the
    // route's change, then a new number. False: No (nothing stored).
    bool storeEditedRoute(const RouteEntry& entry);

    Recordset rstRoute;
    SketchFrame m_frame;
    double m_routeDistance = 0;
    int m_bookmark = 0;
    int mintMenuTag = 0;
    bool m_settingRow = false;
    bool m_routeDrawn = false;  // the sketch shows the route's points: Export may be used
    Context* m_context = nullptr;
    QTimer* m_resizeTimer = nullptr;
    QWidget* m_sketchArea = nullptr;
};

} // namespace orvane
