#pragma once
// The observation results window: the turning-point, canvas and photo target
// lists of one test and the summary over one, two or three tests. The rows
// and reports come from results/ObservationResults.h; the window holds the
// choices, the records read and the states of its controls.

#include "platform/Report.h"
#include "platform/ReportPattern.h"
#include "results/ObservationResults.h"
#include "ui/FormRegistry.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace orvane {

class frmPrintResObs : public Form<frmPrintResObs> {
    Q_OBJECT
public:
    frmPrintResObs();

    std::array<QLabel*, 4> lblPrint{};
    // Why every report box is grey: the test holds no answered target.
    QLabel* lblNothing = nullptr;
    // route 1, sort, class, route 2
    std::array<QComboBox*, 4> cboPrint{};
    // waypoints, canvas, photos, summary, "Preliminary"
    std::array<QCheckBox*, 5> chkPrint{};
    // "View Report", "Break" (never shown), "Exit"
    std::array<QPushButton*, 3> cmdPrint{};

    void EnableControls(int state);

    // The last report of each kind built by the last View Report (tests read
    // their pages); reset when that kind's report failed or was refused.
    const std::optional<Report>& lastReport(int box) const { return m_reports[size_t(box)]; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void FillCbo();
    void CollectData();
    void cboPrint_Click(int index);
    void chkPrint_Click(int index);
    void cmdPrint_Click(int index);
    void setTicked(int box, bool ticked);
    void DataSortRows(MemRecordset& rows);
    void Create_Rpt(int box);
    void Create_Rpt_Summary();
    QString competitionNameRead() const;
    const std::vector<ObservationRow>& observationsRead() const;

    QList<PreparedTest> m_tests;
    int mintNavTestNr = 0;
    QString mstrRouteName;
    bool mbolAllClasses = true;
    int mintClass = 0;
    bool mbolObsRecords = false;
    std::vector<bool> mbolClassNoPhoto;
    bool m_compDataOpen = false;
    std::optional<QString> m_compName;
    std::optional<std::vector<ObservationRow>> m_observations;
    std::array<std::optional<Report>, 4> m_reports;
};

} // namespace orvane
