#pragma once
// frmSecretCpAuto: the secret checkpoints of the shown route placed at
// random, on one leg or over the whole route; lists them, steps through them
// and deletes them. The route window opens it for routes whose checkpoints
// are "Generated at random".
//
//   frmSecretCpAuto::open();                 // shows the route window first when it is not open
//   w->setRandomSource(seededSource(7));     // tests draw a known sequence

#include "routes/RouteTargets.h"
#include "ui/FormRegistry.h"
#include "ui/RecordWindow.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QRadioButton;

namespace orvane {

struct RouteChange;

class RouteContext;

class frmSecretCpAuto : public Form<frmSecretCpAuto, RecordWindow> {
    Q_OBJECT
public:
    frmSecretCpAuto();

    QLabel* lblSecretCp0 = nullptr;
    QGroupBox* fraSecretCp0 = nullptr;
    std::array<QRadioButton*, 2> optSecretCp{};
    std::array<QComboBox*, 2> cboSecretCp{};
    QListWidget* lstSecretCp = nullptr;
    QProgressBar* pgrSecretCp = nullptr;

    // Reloads the legs, figures, combos and list for the route window's route.
    void LegNos_Add();
    void setRandomSource(RandomSource source) { m_random = std::move(source); }

protected:
    void Form_Load() override;
    int rowCount() const override { return int(m_rows.size()); }
    int currentRow() const override { return m_rows.empty() ? -1 : m_current; }
    void moveTo(int row) override;
    void showCurrent() override;
    void Get_Data() override;
    bool beginAdd() override;
    bool save() override;
    void cancelEntry() override;
    void removeCurrent() override;
    void SetFields(bool editable) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Listed {
        int legNr = 0;
        int scNr = 0;
        double legDist = 0;
    };
    RouteContext* route() const;
    bool byLeg() const;
    // The chosen leg, or 0 when the leg text is not a leg of the route.
    int chosenLeg() const;
    void Fill_Cbo();
    void optionChosen();
    void deleteListed();
    // The change that deletes the listed checkpoints (those of the leg, or all).
    RouteChange listedDeletion() const;
    // Yes to replacing the listed checkpoints: the generation deletes them
    // with its own change, so Cancel keeps them.
    bool m_replacing = false;
    void redraw();

    std::vector<LegRow> m_legs;
    std::vector<Listed> m_rows;
    int m_current = 0;
    RandomSource m_random;
};

} // namespace orvane
