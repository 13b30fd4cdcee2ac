/*
 * Builds the window that writes one competitor's stored track to a file. Form_Load creates the
 * library object Ultimate and calls Get_Data, which fixes the test, the start list, the first
 * competitor and the UTC offset; a later Get_Data or the user's choice of a competitor replaces
 * them. cmdExpTrk_Click asks for a file and hands the rows to ExpTrk, while Ultimate_LogerCount
 * and Ultimate_TrkExp take the signals that move the bar and tell the result. The file type is
 * read from its box at the time of the export.
 */
#include "tracks/frmExpTrk_DLL.h"

#include "common/Paths.h"
#include "database/Globals.h"
#include "database/Prompts.h"
#include "database/Recordset.h"
#include "navtests/NavTestGlobals.h"
#include "navtests/NavTestView.h"
#include "ui/WindowSlots.h"
#include "tracks/TrackExport.h"
#include "ui/ErrorGuard.h"
#include "ui/ProgressPacer.h"
#include "ui/Prompts.h"
#include "ui/SaveDialog.h"
#include "ui/CommonWidgets.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QSettings>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvane {

namespace {
const QString kFolderKey = QStringLiteral("FilePath/TrackExp");
}

frmExpTrk_DLL::frmExpTrk_DLL() : Form(QStringLiteral("frmExpTrk_DLL"), slot::frmExpTrk_DLL)
{
    setCaption(QStringLiteral("Export track data to file"));
    auto* top = new QVBoxLayout(this);
    tbrExpTrk = closeToolBar(this, QStringLiteral("tbrExpTrk"));
    // Relies on closeToolBar having added an action with the object name Close; the insertion of
    // Help further down needs that first action too.
    tbrExpTrk->findChild<QAction*>(QStringLiteral("Close"))->setToolTip(QStringLiteral("Close form"));
    m_help = new QAction(QStringLiteral("Help"), tbrExpTrk);
    m_help->setObjectName(QStringLiteral("Help"));
    tbrExpTrk->insertAction(tbrExpTrk->actions().constFirst(), m_help);
    connect(m_help, &QAction::triggered, this, [this] { ShowHelp(objectName()); });
    top->addWidget(tbrExpTrk);

    for (int i = 0; i < 4; ++i)
        lblExpTrk[i] = named(new QLabel(this), QStringLiteral("lblExpTrk(%1)").arg(i));
    for (int i = 0; i < 2; ++i)
        cboExpTrk[i] = named(new QComboBox(this), QStringLiteral("cboExpTrk(%1)").arg(i));
    // A file type may be typed; only the two items write their own kind.
    cboExpTrk[1]->setEditable(true);
    cmdExpTrk = named(new QPushButton(QStringLiteral("Export to File"), this), QStringLiteral("cmdExpTrk"));
    cmdExpTrk->setToolTip(QStringLiteral("Select the folder where the log file is to be saved."));
    pgrExpTrk = named(new QProgressBar(this), QStringLiteral("pgrExpTrk"));
    pgrExpTrk->setTextVisible(false);
    // A range from 0 to 1 keeps the idle bar empty; Qt shows a range from 0 to 0 as busy.
    pgrExpTrk->setRange(0, 1);

    lblExpTrk[0]->setStyleSheet(QStringLiteral("font-weight: bold; color: blue; background: #E0E0E0"));
    lblExpTrk[1]->setText(QStringLiteral("Competitor"));
    lblExpTrk[2]->setText(QStringLiteral("File type"));
    lblExpTrk[3]->setStyleSheet(QStringLiteral("color: blue; background: #E0E0E0"));
    lblExpTrk[3]->setWordWrap(true);
    lblExpTrk[3]->setMinimumHeight(2 * lblExpTrk[3]->fontMetrics().lineSpacing());

    top->addWidget(lblExpTrk[0]);
    auto* grid = new QGridLayout;
    grid->addWidget(lblExpTrk[1], 0, 0);
    grid->addWidget(cboExpTrk[0], 0, 1);
    grid->addWidget(lblExpTrk[2], 1, 0);
    grid->addWidget(cboExpTrk[1], 1, 1);
    grid->setColumnStretch(1, 1);
    top->addLayout(grid);
    top->addWidget(cmdExpTrk);
    top->addWidget(lblExpTrk[3]);
    top->addWidget(pgrExpTrk);
    top->addStretch();

    // The start number and a competitor's names of 30 characters each show whole.
    showEntriesWhole(cboExpTrk[0]);
    // activated reports a choice by the user and not setCurrentIndex, so Get_Data has to set
    // m_compNr itself for the row it selects.
    connect(cboExpTrk[0], &QComboBox::activated, this, [this] { cboExpTrk_Click(0); });
    connect(cmdExpTrk, &QPushButton::clicked, this, [this] { cmdExpTrk_Click(); });
    setGeometryTwips(4000, 2500, 5780, 3870);
}

frmExpTrk_DLL::~frmExpTrk_DLL() = default;

QString frmExpTrk_DLL::exportFolder() const
{
    return QSettings().value(kFolderKey, gstrUserFolder).toString();
}

void frmExpTrk_DLL::Form_Load()
{
    guard(this, "Form_Load", [&] {
        Ultimate = new Vexlink(this);
        // Connected directly so that the handlers run inside ExpTrk. m_exportBar then still points
        // to the bar that lives in cmdExpTrk_Click, which a queued call would find gone.
        connect(Ultimate, &Vexlink::LogerCount, this, &frmExpTrk_DLL::Ultimate_LogerCount, Qt::DirectConnection);
        connect(Ultimate, &Vexlink::TrkExp, this, &frmExpTrk_DLL::Ultimate_TrkExp, Qt::DirectConnection);
        pgrExpTrk->setValue(0);
        const QString folder = exportFolder();
        cboExpTrk[1]->addItems({QStringLiteral("QGIS"), QStringLiteral("Google Earth")});
        cboExpTrk[1]->setCurrentIndex(0);
        lblExpTrk[3]->setText(FolderOfPath(folder));
        Get_Data();
        // No help page of its own: the key stays hidden.
        m_help->setVisible(false);
    });
}

void frmExpTrk_DLL::Get_Data()
{
    guard(this, "Get_Data", [&] {
        m_testNr = gintNavTestNr;
        m_list = readStartList(gcnnDatabase, m_testNr);
        cboExpTrk[0]->clear();
        if (!m_list.empty()) {
            // The preselection needs the selected grid row, so a filled list without the
            // navigation-test window ends in error 91. compNr goes in below as 0: the grid row
            // decides, and the competitor shown before is not kept.
            if (!gNavTestView)
                throw Error(91, QStringLiteral("Object variable or With block variable not set"));
            const int index = preselectedEntry(m_list, 0, gNavTestView->orderRowSel());
            for (const StartListEntry& e : m_list)
                cboExpTrk[0]->addItem(e.entryText(), e.compNr);
            cboExpTrk[0]->setCurrentIndex(index);
            m_compNr = m_list[size_t(index)].compNr;
        }
        const ExportTest test = readExportTest(gcnnDatabase, m_testNr);
        lblExpTrk[0]->setText(exportHeaderText(m_testNr, test.date));
        // The exact offset: half and quarter hours are kept.
        m_utcOffset = test.utcLocalDiff;
        Ultimate->setUtcOffset(m_utcOffset);
    });
}

void frmExpTrk_DLL::setFileType(const QString& fileTypeText)
{
    cboExpTrk[1]->setCurrentText(fileTypeText);
}

// The item data is the competitor number Get_Data stored with the entry. Index 1 needs no action,
// because cmdExpTrk_Click reads the file type itself.
void frmExpTrk_DLL::cboExpTrk_Click(int index)
{
    guard(this, "cboExpTrk_Click", ErrorStyle::standard().withExtra(QString::number(index)), [&] {
        if (index == 0)
            m_compNr = cboExpTrk[0]->currentData().toInt();
    });
}

void frmExpTrk_DLL::cmdExpTrk_Click()
{
    guard(this, "cmdExpTrk_Click", [&] {
        StoredTrack rows(gcnnDatabase, m_testNr, m_compNr);
        pgrExpTrk->setRange(0, qMax(rows.count(), 1));
        const QString folder = exportFolder();
        int type = 0;
        // A typed text that matches no known type leaves type at 0 and the dialog members as they
        // were set before.
        if (const auto kind = exportFileType(cboExpTrk[1]->currentText())) {
            if (const QString refusal = trackExportRefusal(*kind, cboExpTrk[0]->currentText()); !refusal.isEmpty()) {
                MsgBox(refusal, vbExclamation);
                return;
            }
            type = kind->type;
            m_title = kind->title;
            m_filter = kind->filter;
            m_suffix = kind->suffix;
            m_proposed = proposedExportFile(folder, cboExpTrk[0]->currentText(), kind->suffix);
        }
        const QString file =
            GetSaveFileName(m_title, m_proposed.isEmpty() ? folder : m_proposed, m_filter, m_suffix, QStringLiteral("Export"));
        if (file.isEmpty())
            return;
        // Ultimate_TrkExp takes the file name for its message from m_proposed, so the chosen file
        // must be there before ExpTrk runs.
        m_proposed = file;
        lblExpTrk[3]->setText(file);
        QSettings().setValue(kFolderKey, FolderOfPath(file));
        // The library keeps one offset for all its objects: this test's applies.
        Ultimate->setUtcOffset(m_utcOffset);
        m_exported = rows.count();
        PacedProgressBar bar(pgrExpTrk);
        m_exportBar = &bar;
        // Clears the pointer also when ExpTrk throws. This guard is declared after bar, so it runs
        // before bar is destroyed and m_exportBar does not outlive what it points to.
        const auto unset = qScopeGuard([this] { m_exportBar = nullptr; });
        Ultimate->ExpTrk(rows, file, type, cboExpTrk[0]->currentText());
    });
}

// The value is held to the maximum that cmdExpTrk_Click took from the row count. Without a running
// export there is no paced bar, and the plain one is set.
void frmExpTrk_DLL::Ultimate_LogerCount(int logs)
{
    guard(this, "Ultimate_LogerCount", ErrorStyle::standard().withExtra(QString::number(logs)),
          [&] {
              if (m_exportBar)
                  m_exportBar->setValue(qMin(logs, m_exportBar->maximum()));
              else
                  pgrExpTrk->setValue(qMin(logs, pgrExpTrk->maximum()));
          });
}

// The paced bar is finished before a box opens. After a success the bar goes back to 0 once the
// box is closed; after a failure it is not reset here.
void frmExpTrk_DLL::Ultimate_TrkExp(bool expOk, const QString&)
{
    if (m_exportBar)
        m_exportBar->finish();
    if (!expOk) {
        MsgBox(QStringLiteral("Export Unsuccessful"), vbExclamation);
        return;
    }
    MsgBox(exportedText(m_exported, m_proposed), vbInformation);
    pgrExpTrk->setValue(0);
}

} // namespace orvane
