#pragma once
// frmSecretCp: the secret checkpoints of one leg of the shown route, placed
// by their position as read from the competition map. Lists the leg's
// checkpoints with their distance and time at 70 kt, shows one with its
// position, distance on the map and calculated distance on the leg, and adds,
// changes and deletes them: the position is checked against the leg, the
// checkpoints of the leg stay numbered 1 .. n along the leg, and the route
// window redraws its sketch.
//
//   frmSecretCp::open();                     // shows the route window first when it is not open
//   w->LegNos_Add();                         // the route window's refresh

#include "ui/FormRegistry.h"
#include "routes/RouteTargets.h"
#include "ui/RecordWindow.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace orvane {

class CoordinateEntry;
class LegSelector;
class RouteContext;


class frmSecretCp : public Form<frmSecretCp, RecordWindow> {
    Q_OBJECT
public:
    frmSecretCp();
    ~frmSecretCp() override;

    QLabel* lblSecretCp0 = nullptr;   // the route
    QGroupBox* fraSecretCp0 = nullptr; // "Inputformat"
    std::array<QRadioButton*, 3> optSecretCp{};
    LegSelector* legs = nullptr;      // cboSecretCp and the leg length lblSecretCp8
    CoordinateEntry* coords = nullptr; // txtSecretCp0 .. txtSecretCp7
    QLineEdit* txtSecretCp8 = nullptr; // distance on the leg, map mm
    QLineEdit* txtSecretCp9 = nullptr; // time at 70 kt, mm:ss
    QLabel* lblSecretCp11 = nullptr;  // calculated distance on the leg
    QLabel* lblSecretCp17 = nullptr;  // map distance in NM
    QListWidget* lstSecretCp = nullptr;

    // Reloads the legs of the shown route and chooses leg 1.
    void LegNos_Add();
    // Shows the current checkpoint.
    void Fill_TextBox();
    // Lays out the position boxes for a format and shows the checkpoint again.
    void InputFormat_Set(int index);

protected:
    void Form_Load() override;
    int rowCount() const override { return int(m_rows.size()); }
    int currentRow() const override { return m_rows.empty() ? -1 : m_current; }
    void moveTo(int row) override { m_current = row; }
    void showCurrent() override { Fill_TextBox(); }
    void Get_Data() override;
    bool beginAdd() override;
    bool beginEdit() override;
    QWidget* focusField() const override;
    bool save() override;
    void cancelEntry() override;
    void removeCurrent() override;
    void printRecords() override;
    void SetButtons(bool browse) override;
    void SetFields(bool editable) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Checkpoint {
        int scNr = 0;
        std::optional<double> latitude;
        std::optional<double> longitude;
        double legDist = 0;
        std::optional<double> legDistMap;
    };
    RouteContext* route() const;
    bool legChosen() const;
    void reloadLeg();
    // Loads and lists the chosen leg's checkpoints.
    void loadRows();
    // A leg chosen while a new checkpoint is entered.
    void moveEntryToLeg();
    // The chosen leg's length on the map (stored or computed), and the time
    // at 70 kt of a checkpoint on it (empty when it cannot be had).
    std::optional<double> mapLegLength() const;
    QString timeText(const Checkpoint& sc) const;
    void lstSecretCp_Fill();
    void clearBoxes();
    void showMapNm();
    bool SecretCpUpdate();

    std::vector<LegRow> m_points;
    std::vector<Checkpoint> m_rows;
    int m_current = -1;
    int m_entryRow = -1;       // the row current when the entry began
    int mintGotoRecord = 0;    // 1-based row to show after the next reload
    bool mbolTimeTyped = false;
    double mdblLat = 0;
    double mdblLon = 0;
    std::pair<int, int> m_namedLeg{0, 0}; // the route and leg last named as lacking a map length
};

} // namespace orvane
