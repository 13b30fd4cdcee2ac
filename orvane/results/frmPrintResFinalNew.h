#pragma once
// frmPrintResFinalNew "Print Final Results": the final results of one test,
// of a test and a later one, or of all three tests, with the landings added;
// then, when asked, the team report and the debutant and female lists.
//
//   frmPrintResFinalNew::open();    // the Result menu's "Final Results"
//
// Choosing an entry or ticking a box from code runs its handling at once, as
// a click does (selectEntry, setBox). The lists are built by
// buildFinalResults; each shown list opens a report preview of its own.

#include "results/FinalReport.h"
#include "results/FinalResults.h"
#include "ui/FormRegistry.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace orvane {

struct PreparedTest;

class frmPrintResFinalNew : public Form<frmPrintResFinalNew> {
    Q_OBJECT
public:
    frmPrintResFinalNew();
    ~frmPrintResFinalNew() override;

    // The option layouts of SetupSubReports.
    enum class Options { Base, Female, Debutant, Both };
    Options optionLayout() const { return m_layout; }

    std::array<QComboBox*, 6> cboPrint{};
    std::array<QLabel*, 6> lblPrint{};
    std::array<QCheckBox*, 4> chkPrint{};
    std::array<QPushButton*, 3> cmdPrint{};
    QProgressBar* pgrPrint = nullptr;

    // Window state the lists read.
    bool mbolGateWidthDiffers = false;
    int16_t mintGateWidthClass = 0;
    int16_t mintClass = 0;
    bool mbolAllClasses = false;
    bool mbolLandingFactorOne = false;
    bool mbolAllThree = false;
    bool mbolDebReport = false;
    bool mbolFemaleReport = false;

    void SetButtons(int state);
    void DecimalSign();
    // Code's choices, running the control's handling as a click does.
    void selectEntry(int index, int item);
    void setBox(int index, bool ticked);

    // The public list: main (false, false), debutant or female.
    void Report_View(bool debRes, bool femRes);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupSubReports();
    void applyLayout(Options layout);
    void cbo0Fill();
    void cboPrint_Click(int index);
    void chkPrint_Click(int index);
    void cmdPrint_Click(int index);
    // True when the list was built and shown.
    bool runList(bool allThree, FinalList list);
    void Report_Team();
    FinalRequest request(bool allThree, FinalList list) const;
    bool Report_Print(const FinalRun& run, FinalList list, const FinalRequest& req);
    // The mark of a sub competition's list whose routes or crews are not
    // the master's (judging/RouteLacks.h, notFinalLine); empty elsewhere.
    static QString routeLacksOfMaster(const std::vector<ResultTest>& tests);

    QList<PreparedTest> m_tests;
    Options m_layout = Options::Base;
    QVBoxLayout* m_options = nullptr;
    // The main list of the click being handled, for its team report.
    std::unique_ptr<FinalRun> m_mainList;
    FinalReportValues m_reportValues;
};

} // namespace orvane
