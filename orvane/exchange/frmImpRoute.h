#pragma once
// frmImpRoute: replaces chosen kinds of the shown route's points (route
// points, secret checkpoints, canvas and photo targets, departure and
// arrival points) by the placemarks of a Google Earth KML file. The file is
// tested when chosen; one run reads it whole and stores the ticked kinds in
// one transaction (exchange/KmlRouteImport.h).
//
//   frmImpRoute::open();      // from the route window's Import menu

#include "ui/FormRegistry.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace orvane {

class RouteContext;

class frmImpRoute : public Form<frmImpRoute> {
    Q_OBJECT
public:
    frmImpRoute();

    std::array<QPushButton*, 2> cmdImpRoute{};
    std::array<QLabel*, 2> lblImpRoute{};
    std::array<QCheckBox*, 6> chkImpRoute{};
    QGroupBox* fraImpRoute = nullptr;

protected:
    void Form_Load() override;

private:
    RouteContext* route() const;
    void chkImpRoute_Click(int index);
    void Select_File();
    void Test_File(const QString& path);
    void Import();
    void updateImportKey();
    void resetBoxes();

    QString mstrImpFile;
    QString m_text;       // the tested file's text
    bool m_tested = false;
};

} // namespace orvane
