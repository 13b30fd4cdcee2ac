#pragma once
// The download window's help: the logger models tested and whether their
// times need the leap-second correction.

#include "ui/FormRegistry.h"

class QLabel;

namespace orvane {

class frmGPSHelp : public Form<frmGPSHelp> {
    Q_OBJECT
public:
    frmGPSHelp();
    QLabel* lblGPSHelp = nullptr;
};

} // namespace orvane
