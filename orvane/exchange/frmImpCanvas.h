#pragma once
// frmImpCanvas: the canvas targets of the shown route from a Google Earth
// KML file (opened by the canvas window's "Import" key).
//
//   frmImpCanvas::open();

#include "exchange/frmImpTargets.h"

namespace orvane {

class frmImpCanvas : public Form<frmImpCanvas, TargetImportWindow> {
    Q_OBJECT
public:
    frmImpCanvas() : Form(QStringLiteral("frmImpCanvas"), PointKind::Canvas) {}
};

} // namespace orvane
