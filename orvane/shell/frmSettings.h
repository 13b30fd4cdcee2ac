#pragma once
// frmSettings, "Properties": the program-wide settings of section Properties
// (sort and print orders, the flight-check thresholds, error logging, the
// printer) and, on its second tab, the trophy titles. Every change is stored
// the moment it is made. A registered window of its own beside the main
// window (slot 30), not an MDI child.

#include "shell/TrophyTable.h"
#include "ui/FormRegistry.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTabWidget;

namespace orvane {

class FlexGrid;

class frmSettings : public Form<frmSettings> {
    Q_OBJECT
public:
    frmSettings();

    std::array<QRadioButton*, 14> optSettings{};
    std::array<QLineEdit*, 3> txtSettings{};
    QCheckBox* chkSettings0 = nullptr;   // "Error log enabled"
    QComboBox* cboSettings0 = nullptr;   // the kind editor of the trophy table
    QComboBox* cboSettings1 = nullptr;   // the printers
    QTabWidget* tabSetting = nullptr;
    FlexGrid* flxTrophy = nullptr;
    QLineEdit* txtTrophy = nullptr;
    QLabel* lblTrophyNeeds = nullptr; // what the table still needs before a row is stored
    QMenu* mnuPopUp = nullptr;

    // The steps of the controls (also run by the tests).
    void optSettings_Click(int index);
    void txtSettings_Change(int index);
    void chkSettings_Click();
    void cboSettings_Click(int index, const QString& choice);
    void tabSetting_Click(int shown, int before);
    // Trophy table.
    void flxTrophy_MouseDown(int row, int col, bool rightButton);
    void flxTrophy_DblClick();
    bool txtTrophy_KeyPress(int key);
    void mnuPopupAddComp_Click();
    void mnuPopUpAddList_Click();
    void mnuPopupDeletComp_Click();
    void mnuPopUpDeleteList_Click();
    void TrophySave();
    const TrophyGrid& trophyGrid() const { return m_grid; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Get_Settings();
    void Fill_CboSettings(const QStringList& printers);
    void Move_txtTrophy();
    void Move_cboSettings();
    void showGrid();
    void commitOpenEditor();
    void placeWindow();
    void layoutTrophyColumns();
    void trophyCommand(const QString& procedure, const std::function<bool()>& change);

    TrophyGrid m_grid;
    bool m_filling = false;
    bool m_trophyUnsaved = false; // cells written (Esc) and not stored yet
    int m_tabShown = 0;
};

} // namespace orvane
