#pragma once
// TargetImportWindow: the canvas and photo import windows (frmImpCanvas,
// frmImpPhoto). "Select File" chooses and tests a KML file; the import key
// replaces the route's targets of the window's kind by those of the file
// that lie on a leg (exchange/KmlPointImports.h), lists those that lie on
// none, refreshes the target window and reports the count.

#include "exchange/KmlPointImports.h"
#include "exchange/frmImpPoints.h"

#include <array>

class QLabel;
class QPushButton;

namespace orvane {

struct RouteChange;

class TargetImportWindow : public PointImportWindow {
    Q_OBJECT
public:
    // kind: PointKind::Canvas or PointKind::Photo.
    TargetImportWindow(const QString& name, PointKind kind);

    std::array<QPushButton*, 2> cmdImp{}; // cmdImpCanvas(0..1) / cmdImpPhoto(0..1)
    QLabel* lblImp = nullptr;

protected:
    void Form_Load() override;

private:
    void Select_File();
    void Test_File();
    void Import();
    bool Targets_Delete();
    int Targets_Imp();
    // The import as a change of the route: the file read and its targets
    // stored over the route's; `count` and `refused` get what it stored.
    RouteChange importChange(int& count, QString& refused);
    // The flown-route question the user said Yes to (the store asks again
    // only when the plan is another by then).
    QString m_asked;
    // The target window's fields and the route window's figure emptied.
    void clearTargetWindow();
    void refreshTargetWindow();

    PointKind m_kind;
    QString m_word; // "Canvas" / "Photo"
};

} // namespace orvane
