#pragma once
// frmImpDepArr: the departure and arrival points of the shown route, read
// from a Google Earth KML file (after the route's points are deleted) or
// copied from another route of the competition ("Copy from route": the
// ticked points are added, existing ones overwritten on request). The arrows
// step the source route through the other routes that hold points. Opened by
// the departure/arrival window's "Import" key.
//
//   frmImpDepArr::open();

#include "exchange/KmlPointImports.h"
#include "exchange/frmImpPoints.h"

#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QToolButton;

namespace orvane {

class frmImpDepArr : public Form<frmImpDepArr, PointImportWindow> {
    Q_OBJECT
public:
    frmImpDepArr();

    // 0 "Copy from route", 1-16 the points, 17 "Select all", 18 "Update existing point".
    std::array<QCheckBox*, 19> chkImpDepArr{};
    std::array<QPushButton*, 2> cmdImpDepArr{};
    QGroupBox* fraImpDepArr = nullptr;
    QToolButton* cmdPrevious = nullptr;
    QToolButton* cmdNext = nullptr;

    // The route the copy takes its points from (0: none).
    int sourceRoute() const;

protected:
    void Form_Load() override;

private:
    void GetData();
    void SetChecbox(int mode, bool enabled);
    void chkImpDepArr_Click(int index);
    void stepSource(int step);
    void Select_File();
    void Test_File();
    void Action();
    bool DepArr_Delete();
    int DepArr_Imp();
    int DepArr_Copy();
    void clearDepArrWindow();
    void refreshDepArrWindow();
    QString routeNameOf(int routeNr) const;

    std::vector<OtherDepArr> m_others; // the other routes' points at load
    std::vector<int> m_sources;        // the routes among them, by number
    std::size_t m_source = 0;          // index into m_sources
};

} // namespace orvane
