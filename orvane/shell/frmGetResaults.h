#pragma once
// frmGetResaults: in a sub competition, fetches the results of one of its
// navigation tests from the master: the master's competitors (those this
// competition holds ticked), the test, the result kinds the master offers
// for it (shell/SharedResults.h), and the copy that replaces the ticked
// competitors' rows of the ticked kinds in one transaction.
//
//   frmGetResaults::open();      // File > Import Data > From Master > Resaults

#include "competitors/CompetitorImport.h"
#include "database/Database.h"
#include "ui/FormRegistry.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace orvane {

class frmGetResaults : public Form<frmGetResaults> {
    Q_OBJECT
public:
    frmGetResaults();

    std::array<QPushButton*, 2> cmdGetResaults{};
    std::array<QLabel*, 3> lblGetResaults{};
    QTreeWidget* lsvGetResaults = nullptr;
    // The numbers this competition gives to another person than the master,
    // named in red under the list (hidden when there are none).
    QLabel* lblOtherPersons = nullptr;
    // Where the chosen test's route here is not the master's: named in red
    // under the kinds with the way to take it again (hidden otherwise).
    QLabel* lblRouteDiffers = nullptr;
    std::array<QCheckBox*, 5> chkGetResaults{};
    QComboBox* cboGetResaults = nullptr;
    std::array<QProgressBar*, 2> prgGetResaults{};
    // A master that cannot be read now (locked, moved): the file and the
    // reason under its path, and the key that reads it again.
    QLabel* lblReadFault = nullptr;
    // This competition's own file that cannot be read or written now: named
    // in red at the top, above the master's path (hidden otherwise).
    QLabel* lblOwnFault = nullptr;
    QPushButton* cmdRetry = nullptr;

    int navTestNr() const { return mintNavTestNr; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void refresh();
    void readMaster();
    void showReadState();
    void Get_Data();
    void Load_Lsv();
    void Fill_Cbo();
    void Set_Chkbox();
    void showRouteDifferences();
    void chkGetResaults_Click(int index);
    void Get_Resaults();

    Database m_master; // read-only, opened at every refresh
    QList<NumberConflict> m_otherPersons;  // as the list was loaded
    QString m_readFault;  // why the master was not read, "" when it was
    QString m_ownFault;   // why this competition's file was not read or written, "" when it was
    bool m_ownFaultWriting = false;  // the fault came while it was written
    // Whether an error is the lock of this competition's own file.
    static bool ownLock(const Error& e);
    int mintNavTestNr = 0;
};

} // namespace orvane
