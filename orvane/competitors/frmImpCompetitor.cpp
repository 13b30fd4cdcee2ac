#include "competitors/frmImpCompetitor.h"

#include "common/Paths.h"
#include "competitors/NavTestLink.h"
#include "competitors/frmCompetitor.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "exchange/frmImpPoints.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "ui/FormRegistry.h"
#include "ui/Prompts.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvane {

frmImpCompetitor::frmImpCompetitor() : Form(QStringLiteral("frmImpCompetitor"))
{
    setCaption(QStringLiteral("Import Competitors from Orvane database"));
    QToolBar* toolbar = closingToolBar(this, QStringLiteral("tbrImpComp"), false, QStringLiteral("Close Form..."),
                                       [this] { unloadForm(); });

    cmdSelect = new QPushButton(QStringLiteral("Select database"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdImpComp0"));
    lblImpComp = new QLabel(this);
    lblImpComp->setObjectName(QStringLiteral("lblImpComp"));
    lblImpComp->setWordWrap(true);
    lblImpComp->setMinimumHeight(twipsToPx(855));
    lblImpComp->setStyleSheet(QStringLiteral("color: blue; background-color: rgb(224, 224, 224)"));
    lsvImpComp = new CheckListPanel(QStringLiteral("Select all competitors"), QStringLiteral("Unselect all competitors"), this);
    lsvImpComp->setObjectName(QStringLiteral("lsvImpComp"));
    cmdImport = new QPushButton(QStringLiteral("Import selected competitors"), this);
    cmdImport->setObjectName(QStringLiteral("cmdImpComp1"));
    // Nothing read yet: nothing to import.
    cmdImport->setEnabled(false);
    lblReadFault = redNoteLabel(this, QStringLiteral("lblReadFault"));
    cmdRetry = new QPushButton(QStringLiteral("Retry"), this);
    cmdRetry->setObjectName(QStringLiteral("cmdRetry"));
    cmdRetry->hide();
    connect(cmdRetry, &QPushButton::clicked, this, [this] { Connect_DB(); });

    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        guard(this, QStringLiteral("cmdImpComp_Click"), [&] {
            if (!Select_Database())
                return;
            Connect_DB();
            showWrappedPath(lblImpComp, m_path);
        });
    });
    connect(cmdImport, &QPushButton::clicked, this, [this] { importSelected(); });

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(toolbar);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(8, 8, 8, 8);
    inner->addWidget(cmdSelect, 0, Qt::AlignLeft);
    inner->addWidget(lblImpComp);
    inner->addWidget(lblReadFault);
    inner->addWidget(cmdRetry, 0, Qt::AlignLeft);
    inner->addWidget(lsvImpComp, 1);
    inner->addWidget(cmdImport, 0, Qt::AlignLeft);
    box->addLayout(inner, 1);
    setFixedSizeTwips(5610, 7800);
    moveTwips(11600, 1000);
}

void frmImpCompetitor::Form_Load()
{
    guard(this, QStringLiteral("Form_Load"), [&] {
        if (!gbolSharedComp)
            return;
        m_path = gstrMasterFile;
        Connect_DB();
        showWrappedPath(lblImpComp, m_path);
    });
}

bool frmImpCompetitor::Select_Database()
{
    QSettings settings;
    const QString folder = settings.value(QStringLiteral("FilePath/CompFile"), gstrUserFolder).toString();
    // Existing files only; a cancel leaves everything as it was.
    const QString file = GetOpenFileName(QStringLiteral("Select Orvane Database"), folder,
                                         QStringLiteral("Dazazavididadazuvave (*.mdb);;All Files (*)"));
    if (file.isEmpty())
        return false;
    m_path = file;
    settings.setValue(QStringLiteral("FilePath/CompFile"), FolderOfPath(file));
    return true;
}

void frmImpCompetitor::Connect_DB()
{
    // A file that cannot be read is named in words (the file and the
    // reason) under the window's caption, and again in red under its path
    // with Retry; the list is emptied, so nothing unread can be imported.
    // The log's extra text names the file, never the password.
    m_readFault.clear();
    guard(this, QStringLiteral("Connect_DB"),
          ErrorStyle::fileFault(caption()).withExtra(QStringLiteral("DB: ") + m_path), [&] {
              try {
                  const QList<SourceCompetitor> rows = readSourceCompetitors(m_path);
                  Load_Lsv(rows);
                  m_listedPath = m_path;
              } catch (const Error& e) {
                  m_readFault = e.description();
                  throw;
              }
          });
    if (!m_readFault.isEmpty()) {
        m_rows.clear();
        m_listedPath.clear();
        lsvImpComp->clear();
    }
    showReadState();
}

void frmImpCompetitor::showReadState()
{
    // The master of a shared competition moved away: Retry cannot help.
    const UnreadFileNote again =
        unreadFileNote(m_path, gbolSharedComp && sameFile(m_path, gstrMasterFile), cmdSelect->text());
    lblReadFault->setText(m_readFault.isEmpty() ? QString() : m_readFault + again.text);
    lblReadFault->setVisible(!m_readFault.isEmpty());
    cmdRetry->setVisible(!m_readFault.isEmpty() && again.retryHelps);
    cmdImport->setEnabled(m_readFault.isEmpty() && !m_listedPath.isEmpty());
}

void frmImpCompetitor::Load_Lsv(const QList<SourceCompetitor>& rows)
{
    m_rows = rows;
    lsvImpComp->clear();
    // In a shared competition the competitors held already are marked, and
    // so is what the import would change: a held competitor whose row
    // differs from the master's, and a number held here by another person.
    const QList<HeldCompetitor> held = gbolSharedComp ? heldCompetitors(gcnnDatabase, rows) : QList<HeldCompetitor>();
    for (int i = 0; i < rows.size(); ++i) {
        const SourceCompetitor& c = rows.at(i);
        QString text = c.firstName + QStringLiteral(" ,") + c.surname + QLatin1Char('\t') + c.aircraftReg;
        if (gbolSharedComp) {
            text += QLatin1Char('\t') + QString::number(c.compNr);
            switch (held.at(i).state) {
            case HeldCompetitor::NotHeld: break;
            case HeldCompetitor::Same: text += QStringLiteral("\theld already"); break;
            case HeldCompetitor::Differs:
                text += QStringLiteral("\theld, differs");
                if (!held.at(i).differs.isEmpty())
                    text += QStringLiteral(": ") + held.at(i).differs;
                break;
            case HeldCompetitor::OtherPerson: text += QStringLiteral("\tnumber held by ") + held.at(i).nameHere; break;
            }
        }
        lsvImpComp->addItem(text, c.compNr);
    }
}

void frmImpCompetitor::importSelected()
{
    const QList<QVariant> ticked = lsvImpComp->checkedData();
    QSet<int> chosen;
    for (const QVariant& nr : ticked)
        chosen.insert(nr.toInt());
    // The file is read again now: what another operator changed in it since
    // the list was filled is what gets imported. A file that cannot be read
    // leaves everything as it is, the list too, for another try.
    if (m_listedPath.isEmpty() || !m_readFault.isEmpty()) {
        MsgBox(QStringLiteral("Nothing was read from the file %1; nothing was imported. Press Retry to read it again.")
                   .arg(m_path),
               vbOKOnly | vbExclamation, caption());
        return;
    }
    QList<SourceCompetitor> fresh;
    if (!chosen.isEmpty()
        && !guard(this, QStringLiteral("Connect_DB"),
                  ErrorStyle::fileFault(caption()).withExtra(QStringLiteral("DB: ") + m_listedPath), [&] {
                      try {
                          fresh = readSourceCompetitors(m_listedPath);
                      } catch (const Error& e) {
                          m_readFault = e.description();
                          throw;
                      }
                  })) {
        // The list stays as read; the note says why nothing was imported.
        showReadState();
        return;
    }
    // The list shows the file as read now, with what the competition holds;
    // the rows ticked stay ticked.
    const auto showFresh = [&] {
        if (fresh.isEmpty())
            return;
        Load_Lsv(fresh);
        for (int i = 0; i < lsvImpComp->count(); ++i)
            if (ticked.contains(lsvImpComp->list()->item(i)->data(Qt::UserRole)))
                lsvImpComp->setChecked(i, true);
    };
    QList<SourceCompetitor> checked;
    for (const SourceCompetitor& c : fresh)
        if (chosen.remove(c.compNr))
            checked << c;
    if (!chosen.isEmpty()) {
        QStringList gone;
        for (const QVariant& nr : ticked)
            if (chosen.contains(nr.toInt()))
                for (const SourceCompetitor& c : std::as_const(m_rows))
                    if (c.compNr == nr.toInt())
                        gone << QStringLiteral("%1 (%2 %3)").arg(QString::number(c.compNr), c.firstName, c.surname);
        showFresh();
        MsgBox(QStringLiteral("The file %1 no longer holds the competitors %2; nothing was imported. The list shows "
                              "the file as it is now.")
                   .arg(m_listedPath, gone.join(QStringLiteral(", "))),
               vbOKOnly | vbExclamation, caption());
        return;
    }
    bool takeOtherPersons = false;
    if (gbolSharedComp) {
        const QList<NumberConflict> conflicts = numberConflicts(gcnnDatabase, checked);
        if (!conflicts.isEmpty()) {
            if (MsgBox(numberConflictQuestion(conflicts), vbYesNo | vbExclamation | vbDefaultButton2, caption()) != vbYes) {
                showFresh();
                return;
            }
            takeOtherPersons = true;
        }
    }
    CompetitorLoad count;
    bool ok = false;
    {
        Transaction transaction(gcnnDatabase);
        ok = guard(this, QStringLiteral("Load_Aircrafts"),
                   [&] { count.aircraft = loadAircrafts(gcnnDatabase, checked, gbolSharedComp, &count.newAircraft); })
             && guard(this, QStringLiteral("Load_Competitors"), [&] {
                    const int aircraft = count.aircraft, added = count.newAircraft;
                    count = loadCompetitors(gcnnDatabase, checked, gbolSharedComp, takeOtherPersons);
                    count.aircraft = aircraft;
                    count.newAircraft = added;
                });
        if (ok)
            ok = guard(this, QStringLiteral("cmdImpComp_Click"), [&] { transaction.commit(); });
    }
    if (ok) {
        MsgBox(competitorImportSummary(count, gbolSharedComp), vbInformation);
        if (count.added > 0)
            gbolCompetitors = true;
    }
    showFresh();
    // The register shows what is stored now. Opened here, it stands beside
    // this window, which stays in front and whole; closing it leaves this
    // window open.
    guard(this, QStringLiteral("cmdImpComp_Click"), [&] {
        if (frmCompetitor* open = frmCompetitor::loaded()) {
            open->reloadRegister();
            return;
        }
        frmCompetitor* opened = frmCompetitor::open();
        m_openedRegister = true;
        opened->reloadRegister();
        OpenBeside(opened, this, 60);
    });
    // An open navigation-test window shows the names and speeds now stored.
    if (ok && (count.added > 0 || count.updated > 0 || count.aircraft > 0))
        tellNavTestCompetitorsChanged();
}

} // namespace orvane
