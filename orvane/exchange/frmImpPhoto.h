#pragma once
// frmImpPhoto: the photo targets of the shown route from a Google Earth KML
// file (opened by the photo window's "Import" key).
//
//   frmImpPhoto::open();

#include "exchange/frmImpTargets.h"

namespace orvane {

class frmImpPhoto : public Form<frmImpPhoto, TargetImportWindow> {
    Q_OBJECT
public:
    frmImpPhoto() : Form(QStringLiteral("frmImpPhoto"), PointKind::Photo) {}
};

} // namespace orvane
