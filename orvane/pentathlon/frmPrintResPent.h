#pragma once
// The pentathlon result window: the final list (with the signature block)
// and the navigation, swimming, orientation, landing and cross-country lists,
// the kind chosen in the menu (gintPentKind). The final and navigation lists
// are made for the navigation test chosen in the window's list.
//
//   gintPentKind = 2;                 // what the menu item does
//   frmPrintResPent::openKind();      // set up for the kind, shown

#include "ui/FormRegistry.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace orvane {

class MemRecordset;
struct PentListHooks;

// What a pentathlon list tells its window: boxes through the prompt service,
// steps on the window's progress bar (none without one), the hourglass.
PentListHooks pentWindowHooks(QProgressBar* progress);

class frmPrintResPent : public Form<frmPrintResPent> {
    Q_OBJECT
public:
    frmPrintResPent();
    ~frmPrintResPent() override;

    std::array<QLabel*, 2> lblPrint{};
    std::array<QComboBox*, 2> cboPrint{};
    std::array<QCheckBox*, 2> chkPrint{};
    std::array<QPushButton*, 2> cmdPrint{};
    QProgressBar* pgrPrint = nullptr;

    // Loads or brings the window forward, set up for the present kind.
    static frmPrintResPent* openKind();
    // The caption and controls of gintPentKind; the test list for kinds 0 and 1.
    void setupKind();
    void FillCbo();
    int chosenTest() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void viewReport();
    int m_kind = -1;
};

} // namespace orvane
