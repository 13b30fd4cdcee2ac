#pragma once
// frmWaypoint: the points of the route the route window shows, one at a
// time: start gates, start point, turning points, finish point and landing
// gates, each with its position, the leg measured on the map (length or time
// at 70 kt, and course), whether it is timed, its canvas mark, its altitudes
// and a description.
//
//   frmWaypoint::open();   // loads the route window hidden first when it is not loaded

#include "database/Recordset.h"
#include "ui/FormRegistry.h"
#include "ui/RecordWindow.h"

#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvane {

class CoordinateEntry;
class RouteContext;

class frmWaypoint : public Form<frmWaypoint, RecordWindow> {
    Q_OBJECT
public:
    frmWaypoint();

    std::array<QLineEdit*, 15> txtWaypoint{};
    std::array<QLabel*, 31> lblWaypoint{};
    std::array<QComboBox*, 2> cboWaypoint{};
    std::array<QRadioButton*, 3> optWaypoint{};
    std::array<QGroupBox*, 3> fraWaypoint{};
    std::array<QWidget*, 2> picWaypoint{};
    QCheckBox* chkWaypoint0 = nullptr;
    CoordinateEntry* coordinates = nullptr;

    // Reloads the points of the route the route window shows.
    void refresh();
    // The time at 70 kt of the current row's map leg ("mm:ss").
    QString CountLegTime() const;
    // The point shown ("TP2"), or "" without a row: the importers ask their
    // procedure-turn question for it.
    QString selectedWaypoint() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    int rowCount() const override { return rstWaypoint.RecordCount(); }
    int currentRow() const override { return rstWaypoint.hasCurrent() ? rstWaypoint.AbsolutePosition() - 1 : -1; }
    void moveTo(int row) override { rstWaypoint.setAbsolutePosition(row + 1); }
    void showCurrent() override { Fill_TextBox(); }
    void Get_Data() override;
    void clearFields() override { Fill_TextBox(); }
    bool beginAdd() override;
    bool beginEdit() override;
    bool save() override;
    void cancelEntry() override;
    void removeCurrent() override;
    void printRecords() override;
    void extraKey(const QString& key) override;
    QString statusText() const override;
    void SetButtons(bool browse) override;
    void SetFields(bool editable) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RouteContext* route() const;
    void buildControls();
    void Fill_Combo();
    void Fill_TextBox(bool check = true);
    void CheckLegDist();
    void cboWaypoint_Click(int index);
    void optWaypoint_Click(int index);
    void CopySG();
    bool WaypointUpdate();
    void showNotTested();
    void positionOn(int sortKey);
    bool refuse(const QString& text, QWidget* focus);

    Recordset rstWaypoint;
    bool mbolComboReady = false;
    bool mbolCanvasCleared = false;
    bool mbolLegByTime = false;
    int mvarPosition = 0;       // 1-based row kept for a cancelled edit
    double mdblLat = 0;
    double mdblLon = 0;
};

} // namespace orvane
