#pragma once
// frmImpCompetitor: copies chosen competitors, with their aircraft, from
// another competition file into the open one. The other file is read on a
// connection of its own; the copy is one transaction.

#include "competitors/CompetitorImport.h"
#include "ui/FormRegistry.h"

#include <QList>
#include <QString>

class QLabel;
class QPushButton;

namespace orvane {

class CheckListPanel;

class frmImpCompetitor : public Form<frmImpCompetitor> {
    Q_OBJECT
public:
    frmImpCompetitor();

    QPushButton* cmdSelect = nullptr;   // cmdImpComp(0) "Select database"
    QPushButton* cmdImport = nullptr;   // cmdImpComp(1) "Import selected competitors"
    QLabel* lblImpComp = nullptr;
    CheckListPanel* lsvImpComp = nullptr;
    // A file that cannot be read now (locked, moved, damaged): the file and
    // the reason in red under its path, and the key that reads it again.
    QLabel* lblReadFault = nullptr;
    QPushButton* cmdRetry = nullptr;
    QString sourcePath() const { return m_path; }
    // Whether the register (frmCompetitor) now open was opened by this
    // window's import: closing it then leaves this window open.
    bool openedRegister() const { return m_openedRegister; }
    void registerClosed() { m_openedRegister = false; }

protected:
    void Form_Load() override;

private:
    bool Select_Database();
    void Connect_DB();
    void Load_Lsv(const QList<SourceCompetitor>& rows);
    void showReadState();
    void importSelected();

    QString m_path;
    QString m_listedPath;  // the file the list shows, read again at Import
    QList<SourceCompetitor> m_rows;
    QString m_readFault;  // why the file was not read, "" when it was
    bool m_openedRegister = false;
};

} // namespace orvane
