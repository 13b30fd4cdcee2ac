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
#include "ui/FormRegistry.h"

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

class frmOtherObservations : public Form<frmOtherObservations> {
    Q_OBJECT
public:
    frmOtherObservations();

    void ClearTextBox();
    // Loads the chosen competitor; false when he has no track in the test.
    bool GetData();

    QAction* toolKey(const QString& key) const;
    int buttonsMode() const { return m_mode; }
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
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tbrOtherObservations_ButtonClick(const QString& key);
    void trwOtherObservations_Expand(QTreeWidgetItem* node);
    void trwOtherObservations_Collapse(QTreeWidgetItem* node);
    void trwOtherObservations_NodeClick(QTreeWidgetItem* node);
    void collapseStep(QTreeWidgetItem* node);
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
    void SetButtons(bool enabled, int mode);
    void SetFields(bool enabled);
    void SetTreeChBox();
    void NavTestOtherAdd();
    void NavTestOtherEdit();
    // True when the seven rows were stored.
    bool NavTestOtherUpdate();
    void NavTestOtherCancel();
    void NavTestOtherDelete();
    void ObservationsFind();
    void setYesNo(int index, const QString& text);
    ObservationSheet sheet() const;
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
    int m_mode = -1;
    QGridLayout* m_grid = nullptr;
    CheckRouteData m_route;
    CheckFlightData m_flight;
    std::vector<OtherObservation> rstNavTestOther;
};

} // namespace orvane
