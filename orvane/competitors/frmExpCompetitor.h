#pragma once
// frmExpCompetitor: writes the ticked start-list rows as the competitor file
// of the judges' app.

#include "competitors/CompetitorCsv.h"
#include "ui/FormRegistry.h"

#include <QList>

class QPushButton;

namespace orvane {

class CheckListPanel;

class frmExpCompetitor : public Form<frmExpCompetitor> {
    Q_OBJECT
public:
    frmExpCompetitor();

    CheckListPanel* lsvExpComp = nullptr;
    QPushButton* cmdExpComp = nullptr;

protected:
    void Form_Load() override;

private:
    void Get_Data();
    void cmdExpComp_Click();

    QList<ExportRow> m_rows;
};

} // namespace orvane
