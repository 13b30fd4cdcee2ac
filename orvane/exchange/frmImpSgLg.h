#pragma once
#include <functional>
#include <cstdint>
// frmImpSgLg: the start and landing gates of the shown route, from a Google
// Earth KML file or copied from the lowest-numbered other route that has
// gates (as the gates stood when the window opened). Opened by the
// turning-point window's "Import" key.
//
//   frmImpSgLg::open();

#include "exchange/KmlPointImports.h"
#include "exchange/frmImpPoints.h"

#include <array>
#include <vector>

class QLabel;
class QPushButton;

namespace orvane {

class frmImpSgLg : public Form<frmImpSgLg, PointImportWindow> {
    Q_OBJECT
public:
    frmImpSgLg();

    std::array<QPushButton*, 3> cmdImpSgLg{};
    QLabel* lblImpSgLg = nullptr;

protected:
    void Form_Load() override;

private:
    bool Check_Route();
    bool SgLg_Delete();
    // Stores the gates through the route's change plan; -1 when the user says No.
    int storeGatesOfRoute(const QString& words, const std::function<int(int16_t)>& store);
    int SgLg_Imp();
    int SgLg_Copy();
    void Select_File();
    void Test_File();
    void run(bool copy);

    std::vector<GateRow> m_source; // the source route's gates at load
};

} // namespace orvane
