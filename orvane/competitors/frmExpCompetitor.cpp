/*
 * Builds a window that lists the competitors with check boxes and writes the checked ones to a CSV
 * file. Loading fills m_rows from the database and gives each list item its index in m_rows. The
 * export button turns the checked indexes back into rows, so the list and m_rows have to be
 * refilled together.
 */
#include "competitors/frmExpCompetitor.h"

#include "common/Error.h"
#include "common/Paths.h"
#include "database/Globals.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <QPushButton>
#include <QSettings>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvane {

frmExpCompetitor::frmExpCompetitor() : Form(QStringLiteral("frmExpCompetitor"))
{
    setCaption(QStringLiteral("Export Competitors to file"));
    QToolBar* toolbar = closingToolBar(this, QStringLiteral("tbrExpComp"), true, QString(), [this] { unloadForm(); },
                                       {QStringLiteral("Help")});

    lsvExpComp = new CheckListPanel(QStringLiteral("Select all competitors"), QStringLiteral("Unselect all competitors"), this);
    lsvExpComp->setObjectName(QStringLiteral("lsvExpComp"));
    cmdExpComp = new QPushButton(QStringLiteral("Export selected competitors"), this);
    cmdExpComp->setObjectName(QStringLiteral("cmdExpComp"));
    connect(cmdExpComp, &QPushButton::clicked, this, [this] { cmdExpComp_Click(); });

    // The outer layout has no margins, so the toolbar reaches the window's edges; the inner one
    // keeps 8 pixels around the list and the button.
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(toolbar);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(8, 8, 8, 8);
    inner->addWidget(lsvExpComp, 1);
    inner->addWidget(cmdExpComp, 0, Qt::AlignLeft);
    box->addLayout(inner, 1);
    setFixedSizeTwips(8800, 7800);
    moveTwips(11600, 1000);
}

void frmExpCompetitor::Form_Load()
{
    Get_Data();
}

void frmExpCompetitor::Get_Data()
{
    // Emptied before the guarded read, so a read that fails at the start leaves no rows from an
    // earlier load.
    m_rows.clear();
    // A row with a missing value ends the reading there; the rows before it are listed.
    guard(this, QStringLiteral("Get_Data"), [&] { readExportRows(gcnnDatabase, gbolPent, &m_rows); });
    lsvExpComp->clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        const ExportRow& r = m_rows.at(i);
        // The item's data is i, not the start number: checking the third line yields 2, which
        // finds m_rows[2] again at export.
        lsvExpComp->addItem(r.startNr + QLatin1Char('\t') + r.name + QLatin1Char('\t') + r.country + QLatin1Char('\t')
                                + r.aircraftReg,
                            i);
    }
}

void frmExpCompetitor::cmdExpComp_Click()
{
    guard(this, QStringLiteral("cmdExpComp_Click"), [&] {
        QSettings settings;
        // Folder and file name are joined without a separator, so the folder has to end with one.
        const QString folder = settings.value(QStringLiteral("FilePath/ExpCompLanding"), gstrUserFolder).toString();
        // The dialog asks before it replaces a file.
        const QString file = GetSaveFileName(QStringLiteral("Export Competitors"), folder + QStringLiteral("Competitor.csv"),
                                             QStringLiteral("Competitor File (*.csv)"));
        if (file.isEmpty())
            return;
        QList<ExportRow> chosen;
        // value() returns a default-constructed row for an index outside m_rows, where at() would
        // assert.
        for (const QVariant& index : lsvExpComp->checkedData())
            chosen << m_rows.value(index.toInt());
        try {
            writeCompetitorCsv(file, chosen);
        } catch (const CompetitorCsvRefused& e) {
            // Nothing is written: no letter becomes "?" without a word.
            MsgBox(e.description(), vbOKOnly | vbExclamation, QStringLiteral("Export Competitors"));
            return;
        }
        // Reached only after the write returns, so a cancelled or refused export keeps the folder
        // remembered before.
        settings.setValue(QStringLiteral("FilePath/ExpCompLanding"), FolderOfPath(file));
        // Said every time, so a file written after a refused one is not taken for another refusal.
        MsgBox(competitorCsvWrittenText(file, int(chosen.size())), vbOKOnly | vbInformation,
               QStringLiteral("Export Competitors"));
    });
}

} // namespace orvane
