#pragma once
// The target observations window: per navigation test and competitor the
// judges' answers for the turning-point, canvas and photo targets of the
// test's route, with the competitor's target penalty.
//
//   frmObservations::open();        // the main window's "Target Observations"
//
// The tree chooses the test (it becomes gintNavTestNr) and the competitor;
// the window keeps its own test, so a test another window chooses meanwhile
// changes nothing it reads or writes.

#include "judging/ObservationRecords.h"
#include "judging/frmObservationWindow.h"

#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolBar;
class QTreeWidgetItem;

namespace orvane {

class ObservationTree;

class frmObservations : public Form<frmObservations, ObservationWindow> {
    Q_OBJECT
public:
    frmObservations();

    void ClearFrames();
    void leaveCompetitor();
    void ClearTextBox() override;
    void GetData();
    void GetObsTarg(bool bolShow);

    int currentTest() const { return m_navTestNr; }
    int currentCompetitor() const { return mintCompNr; }
    int targetCount() const { return mintTargets; }

    QToolBar* tbrObservations = nullptr;
    ObservationTree* trwObservations = nullptr;
    std::array<QLabel*, 3> lblObservations{};
    std::array<QGroupBox*, 3> fraObservations{};
    std::array<QLabel*, 9> lblObsWp{};
    std::array<QLineEdit*, 9> txtObsWP{};
    std::array<QLabel*, 15> lblObsCanv{};
    std::array<QLineEdit*, 15> txtObsCanv{};
    std::array<QLabel*, 10> lblObsPhoto{};
    std::array<QLineEdit*, 10> txtObsPhoto{};
    QCheckBox* chkObsPhoto = nullptr;
    QTimer* tmrTreeViewe = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyClicked(const QString& key) override;
    void treeExpand(QTreeWidgetItem* node) override;
    void treeCollapse(QTreeWidgetItem* node) override;
    void treeNodeClick(QTreeWidgetItem* node) override;
    void expandStep(QTreeWidgetItem* node);
    void collapseStep(QTreeWidgetItem* node);
    void txtObs_KeyUp(int frame, int index, int key);
    void chkObsPhoto_Click();
    void Fill_TextBox();
    void SetButtons(bool enabled, int mode) override;
    void SetFields(bool enabled) override;
    void SetTreeChBox() override;
    void recordAdd() override;
    void recordEdit() override;
    void recordCancel() override;
    void recordDelete() override;
    // True when the rows were stored; false when it stopped (a missing
    // answer, or a failure that left the stored rows as they were).
    bool recordUpdate() override;
    void reloadRecords() override { GetData(); }
    bool hasRecords() const override { return !rstObservations.empty(); }
    TargetAnswers answers() const;
    static bool shown(const QWidget* w);
    bool focusIfShown(QLineEdit* field);

    QLabel* newLabel(const QString& name, const QString& text, QWidget* parent);
    QLineEdit* newField(const QString& name, QWidget* parent);

    bool mbolPhotoOrder = false;
    int16_t m_navTestNr = 0;      // the test the tree chose last
    int16_t mintCompNr = 0;
    int16_t mintRouteNr = 0;
    int mintTargets = 0;
    ObservationTargets m_targets;
    std::vector<TargetObservation> rstObservations;
    // The competitor's answers for targets the route no longer has.
    QStringList m_answersWithoutField;
    bool m_fillingBox = false;
};

} // namespace orvane
