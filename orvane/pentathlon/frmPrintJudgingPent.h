#pragma once
// The pentathlon timing sheets: swimming, orientation and cross-country, the
// kind chosen in the menu (gintPentKind 2, 3 or 5). Orientation starts in
// sequence from a first start time; cross-country by pursuit, in sequence or
// all at once. "View Report" builds the sheet, stores the start times it
// gives (asking first when a finished competitor's start would change) and
// shows it; closing the sheet closes the window.
//
//   gintPentKind = 3;                     // what the menu item does
//   frmPrintJudgingPent::openKind();      // set up for the kind, focus in the first start

#include "ui/FormRegistry.h"

#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace orvane {

class frmPrintJudgingPent : public Form<frmPrintJudgingPent> {
    Q_OBJECT
public:
    frmPrintJudgingPent();

    QLineEdit* mskPrint = nullptr;
    std::array<QRadioButton*, 3> optPrint{}; // Pursuit, Sequence, Mass
    QComboBox* cboPrint = nullptr;
    std::array<QLabel*, 3> lblPrint{};
    QLabel* lblPursuit = nullptr; // why "Pursuit" is not offered
    std::array<QPushButton*, 2> cmdPrint{};
    QProgressBar* pgrPrint = nullptr;

    // Loads or brings the window forward, set up for the present kind; the
    // first start time gets the focus for orientation and cross-country.
    static frmPrintJudgingPent* openKind();
    // Caption, controls and (cross-country) the pursuit check of gintPentKind.
    void setupKind();
    void Fill_Interval();

protected:
    void Form_Load() override;

private:
    void optPrint_Click(int index);
    void viewReport();
    QButtonGroup* m_methods = nullptr;
};

} // namespace orvane
