#pragma once
// frmExpRoute: writes a route of the competition to a Google Earth KML file
// or a SkyDemon flight plan (exchange/RouteExport.h). Opened from the route
// window's Export key; chooses the route that window shows.
//
//   frmExpRoute::open(1);    // shown with the SkyDemon format chosen

#include "ui/FormRegistry.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orvane {

class frmExpRoute : public Form<frmExpRoute> {
    Q_OBJECT
public:
    frmExpRoute();
    using Form::open;
    // Shows the window with the format option `format` chosen (0 KML, 1 SkyDemon).
    static frmExpRoute* open(int format);

    QLabel* lblExpRoute1 = nullptr;
    QComboBox* cboExpRoute = nullptr;
    std::array<QGroupBox*, 2> fraExpRoute{};
    std::array<QRadioButton*, 2> optExpRoute{};
    std::array<QCheckBox*, 3> chkExpRoute{};
    QPushButton* cmdExpRoute = nullptr;

    // Refills the route list and chooses the route the route window shows.
    void Get_Data();

protected:
    void Form_Load() override;

private:
    void cboExpRoute_Click(int index);
    void secretCpTest();
    void optExpRoute_Click(int index);
    void FileNew();
    void writeFile(bool kml);

    int16_t mintRouteNr = 0;
    QString mstrRouteName;
    QString mstrFileName;
    QList<int16_t> m_routeNrs; // the list's routes in its order
};

} // namespace orvane
