#pragma once
// frmShare: in the master of a shared competition, gives results to its
// (at most two) sub competitions. Each half finds its sub from the settings
// (Share/Sub1, Share/Sub2; a missing file may be browsed for), lists the
// master's competitors (those the sub holds ticked), the sub's tests and the
// result kinds the master offers for the chosen test (shell/SharedResults.h),
// and copies the ticked kinds of the ticked competitors into the sub in one
// transaction.
//
//   frmShare::open();      // File > Export Data > Resaults to Sub Competition...

#include "competitors/CompetitorImport.h"
#include "database/Database.h"
#include "ui/FormRegistry.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace orvane {

class frmShare : public Form<frmShare> {
    Q_OBJECT
public:
    frmShare();

    std::array<QGroupBox*, 2> fraShare{};
    std::array<QLabel*, 6> lblShare{};
    // The sub's competition name, broken into lines, where it is too long
    // for the half's caption and button (hidden otherwise).
    std::array<QLabel*, 2> lblSubName{};
    std::array<QTreeWidget*, 2> lsvShare{};
    // The numbers the sub gives to another person than this competition,
    // named in red under the list (hidden when there are none).
    std::array<QLabel*, 2> lblOtherPersons{};
    // A sub whose row names another master that is there: named in red in
    // its half, and nothing is shared to it (hidden otherwise).
    std::array<QLabel*, 2> lblOtherMaster{};
    // Where the chosen test's route in the sub is not this competition's:
    // named in red under the kinds with the way to take it again.
    std::array<QLabel*, 2> lblRouteDiffers{};
    std::array<QComboBox*, 2> cboShare{};
    std::array<QCheckBox*, 5> chkShare1{};
    std::array<QCheckBox*, 5> chkShare2{};
    std::array<QPushButton*, 2> cmdShare{};
    std::array<QProgressBar*, 2> prgShare{};
    // A sub that cannot be read now (locked by another program): the file
    // and the reason in red in its half, and the key that reads the subs again.
    std::array<QLabel*, 2> lblReadFault{};
    QPushButton* cmdRetry = nullptr;
    // This competition's own file that cannot be read now: named in red
    // above the halves (hidden otherwise); nothing is shared until Retry
    // reads it.
    QLabel* lblOwnFault = nullptr;

    bool subFound(int half) const { return m_found[std::size_t(half)]; }
    QString subFile(int half) const { return m_file[std::size_t(half)]; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    std::array<QCheckBox*, 5>& boxes(int half) { return half == 0 ? chkShare1 : chkShare2; }
    void loadHalves();
    void showReadState();
    void Detect_Sub();
    bool detectHalf(int half);
    void Load_Lsv();
    void Fill_Cbo();
    void Set_Controls();
    void chkShare_Click(int half, int kind);
    void cmdShare_Click(int half);

    std::array<Database, 2> m_sub;   // read-only connections to the subs
    std::array<bool, 2> m_found{};
    std::array<QString, 2> m_file;
    std::array<QString, 2> m_name;
    std::array<QString, 2> m_otherMaster;  // the other master the sub names, "" when none
    std::array<QString, 2> m_fault;  // why a sub's file was not read, "" when it was
    QString m_ownFault;              // why this competition's file was not read, "" when it was
    bool readOwnFile();
    void clearHalves();
    std::array<bool, 2> m_faultWriting{};  // the fault came while it was written
    std::array<QList<NumberConflict>, 2> m_otherPersons;  // as the list was loaded
    std::array<int, 2> mintNavTestNr{};
};

} // namespace orvane
