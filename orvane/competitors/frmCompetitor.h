#pragma once
// frmCompetitor: the register of competitors (table Competitor). One
// competitor on two tab pages, all of them in a list sorted by a clicked
// heading, add/edit/save/cancel/delete, the e-mail line import, the e-mail
// address list and the import and export windows.
//
// The boxes txtComp[0..15] keep their indexes (the main window's e-mail
// import writes them by index): 0 CompNr, 1 FirstName, 2 Surname, 3 Country,
// 4 AircraftReg, 5 the aircraft's type, 6 hidden, 7 TAS, 8 Street, 9 ZipCode,
// 10 City, 11 FAI, 12 Medical, 13 PhoneCell, 14 Email, 15 SEP.

#include "database/Recordset.h"
#include "ui/FormRegistry.h"
#include "ui/RecordWindow.h"

#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace orvane {

class frmCompetitor : public Form<frmCompetitor, RecordWindow> {
    Q_OBJECT
public:
    frmCompetitor();

    std::array<QLineEdit*, 16> txtComp{};
    std::array<QCheckBox*, 4> chkBasic{};
    std::array<QLabel*, 4> lblComp{};
    QComboBox* cboBasic = nullptr;
    QLabel* lblOptHeader = nullptr;  // the name header of the second page
    QTabWidget* tabComp = nullptr;
    QTableWidget* flxComp = nullptr;
    QPushButton* cmdList = nullptr;

    // Reloads the register and shows the row at the kept position (the last
    // row when the position lies past the end), in browse state.
    void reloadRegister();
    // Re-reads the competition row, refills the handicap classes and shows
    // the kept row again in the chosen sort.
    void Fill_ComboBox();
    // Starts a new competitor with the next number (the e-mail imports too).
    void CompetitorAdd();
    void CompetitorCancel();
    // The toolbar's Email and E-adr keys.
    void CompetitorImp();
    void CompetitorE_adr();
    // Whether E-adr is enabled: a row from the current one to the last has an
    // e-mail address (never while adding).
    bool CheckEmail() const;

    // The main window's File > Import Data > From E-mail: the same line, into
    // a new competitor of this window, without the dates.
    static void mnuFileImpCompEmail_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    int rowCount() const override { return rstComp.RecordCount(); }
    int currentRow() const override { return rstComp.hasCurrent() ? rstComp.AbsolutePosition() - 1 : -1; }
    void moveTo(int row) override { rstComp.setAbsolutePosition(row + 1); }
    void showCurrent() override;
    void Get_Data() override;
    void SetFields(bool editable) override;
    bool beginAdd() override;
    bool beginEdit() override;
    bool save() override;
    void cancelEntry() override;
    void removeCurrent() override;
    void extraKey(const QString& key) override;
    void printRecords() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openRegister(const QString& orderBy);
    void flxComp_Fill();
    // The list's columns fitted to its texts and to the room it has.
    void fitListColumns();
    // Each heading over its column, as wide as it.
    void placeHeadings();
    void lblComp_Click(int index);
    void flxComp_Click(int row);
    void cmdList_Click();
    void showPosition(int position);
    // Looks the registration of box 4 up: writes the type into box 5, moves
    // to the TAS box while adding or editing; false when it is unknown.
    bool AircraftType_Test();
    void txtComp4_LostFocus();
    // An edited competitor given a registration the register lacks: the
    // message, and the edit is abandoned.
    void unknownAircraftCancels();
    void emptyBoxes(int from);
    // Writes the line's fields into a new competitor, its dates through
    // readLineDate: the one reader of the e-mail line, for the Email key and
    // File > Import Data > From E-mail. Nothing when the line has too few
    // fields.
    void fillFromLine(const QString& line);
    bool readLineDate(int box, QString text, const QString& oldTitle, const QString& oldPrompt);

    Recordset rstComp;
    QString m_order;           // ORDER BY of rstComp now
    int mstrSort = -1;         // the heading last clicked; -1 none
    int mvarPosition = 1;      // 1-based position kept across reloads
    bool mbolNoAircraft = false;
    // While the box of an unknown registration is open: the focus the box
    // takes from the registration box asks nothing again.
    bool m_tellingNoAircraft = false;
    bool mbolListShown = false;
    bool m_editOnEmpty = false;
    QStringList m_emails;      // Email of rstComp's rows, in its order
};

} // namespace orvane
