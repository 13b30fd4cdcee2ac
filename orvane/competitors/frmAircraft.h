#pragma once
// frmAircraft: the register of aircraft (table Aircraft): registration, type
// and colour of the shown aircraft, every aircraft in registration order in
// a list, add, edit, delete (refused while a competitor flies it) and the
// aircraft list report.

#include "database/Recordset.h"
#include "ui/FormRegistry.h"
#include "ui/RecordWindow.h"

#include <array>

class QLineEdit;
class QListWidget;

namespace orvane {

class frmAircraft : public Form<frmAircraft, RecordWindow> {
    Q_OBJECT
public:
    frmAircraft();

    std::array<QLineEdit*, 3> txtAircraft{};
    QListWidget* lstAircraft = nullptr;

protected:
    void Form_Load() override;
    int rowCount() const override { return rstAircraft.RecordCount(); }
    int currentRow() const override { return rstAircraft.hasCurrent() ? rstAircraft.AbsolutePosition() - 1 : -1; }
    void moveTo(int row) override { rstAircraft.setAbsolutePosition(row + 1); }
    void showCurrent() override;
    void Get_Data() override;
    void clearFields() override;
    void SetFields(bool editable) override;
    bool beginAdd() override;
    bool beginEdit() override;
    bool save() override;
    void cancelEntry() override;
    void removeCurrent() override;
    void printRecords() override;

private:
    void lstAircraft_Fill();
    void lstAircraft_Click(int row);

    Recordset rstAircraft;
    int mvarBookmark = 0;  // the position kept when the last add began; 0: none yet
    bool m_editOnEmpty = false;
};

} // namespace orvane
