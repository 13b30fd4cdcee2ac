#pragma once
// The other observations window: per navigation test and competitor the
// seven other observations of the flight, entered by hand or filled by the
// automatic flight check (Find) from the logged track, with their penalty.
//
//   frmOtherObservations::open();   // the main window's "Other Observations"
//
// The window keeps its own test (gintNavTestNr is neither read nor changed)
// and the route of the test it checks: a competitor is always checked
// against the route of his own test, whichever test was expanded last.

#include "judging/FlightCheckData.h"
#include "judging/ObservationRecords.h"
#include "judging/frmObservationWindow.h"

#include <array>

class QAction;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTimer;
class QToolBar;
class QTreeWidgetItem;

namespace orvane {

class ObservationTree;

class frmOtherObservations : public Form<frmOtherObservations, ObservationWindow> {
    Q_OBJECT
public:
    frmOtherObservations();

    void ClearTextBox() override;
    // Loads the chosen competitor; false when he has no track in the test.
    bool GetData();

    int currentTest() const { return mintNavTestNr; }
    int currentCompetitor() const { return mintCompNr; }
    // The test whose route the window holds, and that route.
    int routeTest() const { return m_route.navTestNr; }
    const CheckRouteData& route() const { return m_route; }
    int trackCount() const { return int(m_flight.track.size()); }
    bool editNotes() const { return mbolEditNotes; }

    QToolBar* tbrOtherObservations = nullptr;
    ObservationTree* trwOtherObservations = nullptr;
    std::array<QLabel*, 20> lblObservations{};
    std::array<QWidget*, 2> picSpecObs{};
    std::array<QLineEdit*, 13> txtSpecObs{};
    QTimer* tmrTreeViewe = nullptr;
    QTimer* tmrSpecObs = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyClicked(const QString& key) override;
    void treeExpand(QTreeWidgetItem* node) override;
    void treeCollapse(QTreeWidgetItem* node) override;
    void treeNodeClick(QTreeWidgetItem* node) override;
    void collapseStep(QTreeWidgetItem* node);
    // No competitor shown: his values and total cleared.
    void leaveCompetitor();
    // Reads the test's route and sets the route mirrors from it.
    void loadRoute(int navTestNr);
    void tmrSpecObs_Timer();
    void txtSpecObs_KeyUp(int index, int key);
    void txtSpecObs_DblClick(int index);
    void txtSpecObs_GotFocus(int index);
    void txtSpecObs_Change(int index);
    void txtSpecObs_LostFocus(int index);
    void Form_KeyDown();
    void Fill_TextBox();
    void SetButtons(bool enabled, int mode) override;
    void SetFields(bool enabled) override;
    void SetTreeChBox() override;
    void recordAdd() override;
    void recordEdit() override;
    // True when the seven rows were stored.
    bool recordUpdate() override;
    void recordCancel() override;
    void recordDelete() override;
    void reloadRecords() override { GetData(); }
    bool hasRecords() const override { return !rstNavTestOther.empty(); }
    int editMode() const override { return 4; }
    void ObservationsFind();
    void setYesNo(int index, const QString& text);
    ObservationSheet sheet() const;
    // The question about a note longer than its column (after the flight
    // check and before a save); the original note goes to the clipboard.
    // Yes: the note gets the focus and its counter; returns true.
    bool askToEditLongNote(const ObservationSheet& s, int note);
    void showManualCheck(bool takeOff, bool manual);
    void showCounter(int noteIndex);

    int16_t mintNavTestNr = 0;
    int16_t mintCompNr = 0;
    QString mstrCompetitor;
    QString mstrStartRW;
    QString mstrLandingRW;
    bool mbolAddNew = false;
    bool mbolEdit = false;
    bool mbolEditNotes = false;
    int mintNotesSize = 60;
    int intBlink = 0;
    QGridLayout* m_grid = nullptr;
    CheckRouteData m_route;
    CheckFlightData m_flight;
    std::vector<OtherObservation> rstNavTestOther;
};

} // namespace orvane
