#include "competitors/frmImpCompetitor.h"

#include "common/Paths.h"
#include "competitors/frmCompetitor.h"
#include "database/Globals.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <QLabel>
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

    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        guard(this, QStringLiteral("cmdImpComp_Click"), [&] {
            if (!Select_Database())
                return;
            Connect_DB();
            lblImpComp->setText(wrappablePath(m_path));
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
        lblImpComp->setText(wrappablePath(m_path));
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
    // The log's extra text names the file, never the password.
    guard(this, QStringLiteral("Connect_DB"), ErrorStyle::standard().withExtra(QStringLiteral("DB: ") + m_path), [&] {
        const QList<SourceCompetitor> rows = readSourceCompetitors(m_path);
        if (!rows.isEmpty())
            Load_Lsv(rows);
    });
}

void frmImpCompetitor::Load_Lsv(const QList<SourceCompetitor>& rows)
{
    m_rows = rows;
    lsvImpComp->clear();
    // In a shared competition the competitors held already are marked: the
    // import brings them up to date from the master.
    const QSet<int> held = gbolSharedComp ? competitorNumbers(gcnnDatabase) : QSet<int>();
    for (int i = 0; i < rows.size(); ++i) {
        const SourceCompetitor& c = rows.at(i);
        QString text = c.firstName + QStringLiteral(" ,") + c.surname + QLatin1Char('\t') + c.aircraftReg;
        if (gbolSharedComp) {
            text += QLatin1Char('\t') + QString::number(c.compNr);
            if (held.contains(c.compNr))
                text += QStringLiteral("\theld already");
        }
        lsvImpComp->addItem(text, i);
    }
}

void frmImpCompetitor::importSelected()
{
    QList<SourceCompetitor> checked;
    for (const QVariant& index : lsvImpComp->checkedData())
        checked << m_rows.value(index.toInt());
    CompetitorLoad count;
    bool ok = false;
    {
        Transaction transaction(gcnnDatabase);
        ok = guard(this, QStringLiteral("Load_Aircrafts"), [&] { loadAircrafts(gcnnDatabase, checked); })
             && guard(this, QStringLiteral("Load_Competitors"),
                      [&] { count = loadCompetitors(gcnnDatabase, checked, gbolSharedComp); });
        if (ok)
            ok = guard(this, QStringLiteral("cmdImpComp_Click"), [&] { transaction.commit(); });
    }
    if (ok) {
        QString text = QString::number(count.added) + QStringLiteral(" competitors loaded into database.");
        if (count.updated > 0)
            text += QLatin1Char('\n') + QString::number(count.updated)
                    + QStringLiteral(" competitors held already were updated from the master; their results are kept.");
        MsgBox(text, vbInformation);
        if (count.added > 0)
            gbolCompetitors = true;
        // The list marks the competitors held now.
        if (gbolSharedComp)
            Load_Lsv(m_rows);
    }
    guard(this, QStringLiteral("cmdImpComp_Click"), [&] { frmCompetitor::open()->reloadRegister(); });
}

} // namespace orvane
