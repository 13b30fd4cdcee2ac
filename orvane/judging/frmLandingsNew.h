#pragma once
// frmLandingsNew: the landing entry window. A tree of the landing start list;
// for the chosen competitor and landing type the touchdown strip (boxes A, B,
// the zero line, C to H, either landing direction), the distance in boxes B
// and C, the abnormal-landing and other faults, the did-not-start mark, and
// the penalties of the landing shown and of all four landings (Fill_tabLanding,
// CalcPenalty). Only the raw landing rows are stored (table Landing). The
// landing result file of the judges' app is imported here too (ImportLandings).
//
// Toolbar states (SetLandingControls group 1): 0 Close; 1 Add, Close; 2 Edit,
// Delete, Print, Close; 3 Update, DNS, DnsOff, Cancel (the tree disabled).
// "Imp." is always usable. Print shows the competitor's detailed landing
// sheet (the landing result window's Report_ViewComp).

#include "judging/LandingPenalty.h"
#include "ui/FormRegistry.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane {

class KeyToolBar;

class frmLandingsNew : public Form<frmLandingsNew> {
    Q_OBJECT
public:
    frmLandingsNew();

    KeyToolBar* tbrLanding = nullptr;
    QTreeWidget* trwLanding = nullptr;
    std::array<QLabel*, 3> lblLanding{};
    std::array<QLabel*, 5> lblLandType{};   // 1 to 4
    std::array<QLabel*, 10> lblStrip{};     // 0 to 8 the strip, 9 the "m" label
    QComboBox* txtTouchDown = nullptr;
    std::array<QCheckBox*, 8> chkAbnLanding{};
    std::array<QLabel*, 8> lblAbnLanding{};
    std::array<QCheckBox*, 6> chkOtherPen{};
    std::array<QLabel*, 6> lblOther{};
    std::array<QLabel*, 19> lblTouchDown{}; // only 18, the red total, is used
    std::array<QLabel*, 9> lblAbnLandings{}; // only 8, the red total
    QLabel* lblOtherPen = nullptr;
    std::array<QLabel*, 6> lblPen{};
    std::array<QLineEdit*, 5> txtPen{};
    std::array<QGroupBox*, 3> fraLanding{};
    QTimer* tmrTreeViewe = nullptr;

    // Replaces the shown landing by the chosen competitor's row of the chosen
    // landing type and shows it.
    void GetData();
    // The landing result file import; frmNotOpen: the window was not open
    // before the call (it is unloaded again when the dialog is cancelled).
    void ImportLandings(bool frmNotOpen);
    // The main window's File > Import Data > "Landings from APP".
    static void mnuFileImpLand();

    int compNr() const { return mstrCompNr.toInt(); }
    int landingType() const { return int(mlngLandType); }
    int direction() const { return mintDirection; }
    bool didNotStart() const { return mbolDNS; }
    int toolbarState() const { return m_toolState; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildStrip(QWidget* parent);
    void GetCompetitors();
    void SetLandingControls(int group, int kind, bool flag);
    void SetTreeChBox();
    void CalcPenalty();
    void Fill_tabLanding();
    bool LandingUpdate();
    void LandingDelete();
    void LandingDnsOff();
    void buttonClick(const QString& key);
    void dnsKey();
    void treeExpand(QTreeWidgetItem* node);
    void treeCollapse(QTreeWidgetItem* node);
    void nodeClick(QTreeWidgetItem* node);
    void showNoCompetitor();
    void lblLandType_Click(int index);
    void lblStrip_Click(int index);
    void lblLanding_Click(int index);
    void chkAbnLanding_Click(int index);
    void chkOtherPen_Click(int index);
    void resetStrip(bool enabled);
    void placeDistanceBox();
    std::optional<int> markedBox() const;
    void showCompetitorCaption(bool dns);

    bool mbolAddMode = false;
    bool mbolEditMode = false;
    bool mbolLoaded = false;
    bool mbolDNS = false;
    bool mbolDnsOff = false;
    bool mbolWrongCount = false;
    QStringList m_leftOut; // crews on a navigation start list the landing list lacks
    QString mstrCompNr;
    int mintBox = 0;
    int mintCompCount = 0;
    long mlngLandType = 0;
    int mintDirection = 1;
    int m_toolState = 0;
    std::optional<LandingRow> m_shown; // the row of the chosen type (rstLanding)
    std::array<int16_t, 5> mintPenTouchDown{};
    std::array<int16_t, 5> mintPenAbnormal{};
    std::array<int16_t, 5> mintPenOther{};
    std::array<int16_t, 5> mintPenLanding{};
    QTreeWidgetItem* m_root = nullptr;
    QTreeWidgetItem* m_node = nullptr; // the competitor node clicked last
    QPoint m_pressAt;
};

} // namespace orvane
