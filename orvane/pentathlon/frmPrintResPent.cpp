/*
 * Runs the window that prints the pentathlon result lists: final with teams, navigation, the
 * single disciplines and landing. setupKind fits the controls to gintPentKind, and viewReport
 * picks the row builder and report for that kind. The row builders get their messages, progress
 * and wait cursor through the hooks made by pentWindowHooks, which the timing sheet window uses
 * too. A builder that gives no rows ends the action without a report.
 */
#include "pentathlon/frmPrintResPent.h"

#include "database/Connect.h"
#include "database/Globals.h"
#include "database/ZentGlobal.h"
#include "pentathlon/rptPentNav.h"
#include "pentathlon/rptPentResults.h"
#include "ui/WindowGlobals.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "ui/ListFill.h"
#include "ui/PrintWindow.h"
#include "ui/ProgressPacer.h"
#include "ui/Prompts.h"
#include "ui/ReportPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

frmPrintResPent::frmPrintResPent() : Form(QStringLiteral("frmPrintResPent"))
{
    setCaption(QStringLiteral("Print Pentathlon"));
    auto* box = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    box->addLayout(grid);
    lblPrint[0] = new QLabel(QStringLiteral("Select Route:"), this);
    cboPrint[0] = new QComboBox(this);
    showEntriesWhole(cboPrint[0]);
    chkPrint[0] = new QCheckBox(QStringLiteral("Preliminary"), this);
    chkPrint[1] = new QCheckBox(QStringLiteral("Include team report."), this);
    cboPrint[1] = new QComboBox(this);
    // Editable, so a team size outside the offered 2 to 5 can be typed; viewReport passes on the
    // text as it stands.
    cboPrint[1]->setEditable(true);
    lblPrint[1] = new QLabel(QStringLiteral("Competitors in each team."), this);
    cmdPrint[0] = new QPushButton(QStringLiteral("View Report"), this);
    cmdPrint[1] = new QPushButton(QStringLiteral("Exit"), this);
    for (int i = 0; i < 2; ++i) {
        lblPrint[size_t(i)]->setObjectName(QStringLiteral("lblPrint%1").arg(i));
        cboPrint[size_t(i)]->setObjectName(QStringLiteral("cboPrint%1").arg(i));
        chkPrint[size_t(i)]->setObjectName(QStringLiteral("chkPrint%1").arg(i));
        cmdPrint[size_t(i)]->setObjectName(QStringLiteral("cmdPrint%1").arg(i));
    }
    lblPrint[0]->setBuddy(cboPrint[0]);
    cboPrint[1]->setFixedWidth(twipsToPx(800));
    lblPrint[1]->setWordWrap(true);
    grid->setColumnStretch(1, 1);
    grid->addWidget(lblPrint[0], 0, 0, 1, 2);
    grid->addWidget(cboPrint[0], 1, 0, 1, 2);
    grid->addWidget(chkPrint[0], 2, 0, 1, 2);
    grid->addWidget(chkPrint[1], 3, 0, 1, 2);
    grid->addWidget(cboPrint[1], 4, 0);
    grid->addWidget(lblPrint[1], 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint[0]);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint[1]);
    box->addStretch(1);
    box->addLayout(buttons);
    pgrPrint = printProgressBar(this);
    box->addWidget(pgrPrint);

    // clicked comes from the user's click and not from setChecked, so the boxes appear on request.
    // Unticking leaves them visible, and setupKind hides them again.
    connect(chkPrint[1], &QCheckBox::clicked, this, [this] {
        // The team-size box stays shown once asked for.
        cboPrint[1]->setVisible(true);
        lblPrint[1]->setVisible(true);
    });
    connect(cmdPrint[0], &QPushButton::clicked, this,
            guarded(this, QStringLiteral("cmdPrint_Click"), [this] { viewReport(); }));
    connect(cmdPrint[1], &QPushButton::clicked, this, [this] { unloadForm(); });
    setFixedSizeTwips(3700, 3400);
}

frmPrintResPent::~frmPrintResPent() = default;

// A window already loaded does not go through Form_Load again, hence the direct call to setupKind;
// a new one is set up while it loads.
frmPrintResPent* frmPrintResPent::openKind()
{
    // A window already open is set up again for the kind chosen now.
    if (frmPrintResPent* w = loaded())
        w->setupKind();
    return open();
}

void frmPrintResPent::Form_Load()
{
    CenterChild(this, -1, -1);
    setupKind();
}

// Override cursors form a stack for the whole application. The loop empties it, so a wait cursor
// whose matching restore did not run cannot outlast the window.
void frmPrintResPent::Form_Unload()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// Hides the controls that depend on the kind first and then shows those the new kind needs, so
// nothing stays from the kind before. A kind outside 0 to 5 ends with them hidden and the caption
// unchanged.
void frmPrintResPent::setupKind()
{
    guard(this, QStringLiteral("Form_Load"), [&] {
        m_kind = gintPentKind;
        chkPrint[1]->setVisible(false);
        cboPrint[1]->setVisible(false);
        lblPrint[0]->setVisible(false);
        lblPrint[1]->setVisible(false);
        cboPrint[0]->setVisible(false);
        // Indexed by the kind, from 0 for the final results to 5 for cross-country, so the order
        // must match the cases in viewReport. The range check has to come before the lookup.
        static const char* captions[] = {"Print Final Results", "Print Navigation", "Print Swimming",
                                         "Print Orientation",   "Print Landing",    "Print Cross-country"};
        if (m_kind < 0 || m_kind > 5)
            return;
        setCaption(QString::fromLatin1(captions[m_kind]));
        chkPrint[1]->setVisible(m_kind == 0);
        if (m_kind == 0 || m_kind == 1) {
            lblPrint[0]->setVisible(true);
            cboPrint[0]->setVisible(true);
            FillCbo();
        }
    });
}

// Each entry carries its navigation test number as item data, which chosenTest reads back, so the
// shown text can change freely. The first test is selected, or none when the list is empty.
// Refilling also sets the team size back to 3.
void frmPrintResPent::FillCbo()
{
    cboPrint[0]->clear();
    // The test the pentathlon is flown in, and no other: the entry window
    // and the timing sheets score that one.
    for (const PentTestItem& t : pentNavTests(gintPentTestNr))
        cboPrint[0]->addItem(t.text, t.navTestNr);
    cboPrint[0]->setCurrentIndex(cboPrint[0]->count() > 0 ? 0 : -1);
    cboPrint[1]->clear();
    cboPrint[1]->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    cboPrint[1]->setCurrentText(QStringLiteral("3"));
}

// Without a selection there is no number to convert, and an empty QVariant gives 0.
int frmPrintResPent::chosenTest() const { return selectedData(cboPrint[0]).toInt(); }

// Makes the callbacks through which the row builders reach the screen. With a null progress bar
// the progress hook stays unset, while messages and the wait cursor work as usual.
PentListHooks pentWindowHooks(QProgressBar* progress)
{
    PentListHooks hooks;
    hooks.show = [](const Diagnostic& d) { showDiagnostic(d); };
    if (progress) {
        // Shared by the copies of the hooks; the last values show when the last goes.
        auto paced = std::make_shared<PacedProgressBar>(progress);
        // The maximum goes first because a QProgressBar does not accept a value beyond its range:
        // 40 of 50 would not fit a bar still set to a maximum of 10.
        hooks.progress = [paced](int value, int maximum) {
            paced->setMaximum(maximum);
            paced->setValue(value);
        };
    }
    // Each true pushes a cursor and each false pops one, so the calls have to come in pairs; after
    // two true and one false the wait cursor is still showing.
    hooks.wait = [](bool waiting) {
        if (waiting)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    };
    return hooks;
}

// Fills the labels common to the lists, then builds rows and shows the report for the kind. Null
// rows mean there is nothing to show, so each case tests them before using them.
void frmPrintResPent::viewReport()
{
    const PentListHooks hooks = pentWindowHooks(pgrPrint);
    PentReportLabels labels;
    labels.competition = competitionName();
    labels.preliminary = chkPrint[0]->isChecked();
    // The final and navigation lists name the test they score.
    if (gintPentKind == 0 || gintPentKind == 1)
        labels.test = cboPrint[0]->currentIndex() >= 0 ? cboPrint[0]->currentText() : QString();
    std::unique_ptr<MemRecordset> rows;
    switch (gintPentKind) {
    case 0: {
        rows = pentFinalRows(int16_t(chosenTest()), hooks);
        if (!rows)
            return;
        labels.trophy = GetPentTrophy(QStringLiteral("Final"));
        // Without a current competition the list is still shown, just without the officials. The
        // flags come from the global settings and the names from the competition's record.
        if (const auto c = competition()) {
            labels.judgeSet = gbolJudge;
            labels.jurySet = gbolJury;
            labels.directorSet = gbolDirector;
            labels.judge = c->text(QStringLiteral("Judge"));
            labels.jury = c->text(QStringLiteral("Jury"));
            labels.director = c->text(QStringLiteral("Director"));
        }
        showReport(rptResPentFinal(*rows, labels));
        // The teams follow a final list that was shown.
        if (chkPrint[1]->isChecked()) {
            // The teams are worked out from the final rows just shown, so both lists rest on the
            // same results. The labels are used again with a new trophy, which keeps the test, the
            // preliminary mark and the officials alike on both.
            if (auto teams = pentTeamRows(*rows, cboPrint[1]->currentText(), hooks)) {
                labels.trophy = GetPentTrophy(QStringLiteral("Final Team"));
                showReport(rptResPentFinalTeam(*teams, labels));
            }
        }
        return;
    }
    case 1: {
        // The navigation list comes back as a structure with its rows inside, so the test is on
        // list.rows, and the report gets the whole structure.
        const PentNavList list = pentNavigationRows(int16_t(chosenTest()), hooks);
        if (list.rows)
            showReport(rptResPentNav(list, labels));
        return;
    }
    case 2:
    case 3:
    case 5: {
        // Kinds 2 and 3 are tested by name; the last branch can only be 5, as no other kind
        // reaches this case. A further kind added to these labels would need its own test here.
        const PentDiscipline d = gintPentKind == 2 ? PentDiscipline::Swim
                                 : gintPentKind == 3 ? PentDiscipline::Punkt
                                                     : PentDiscipline::Run;
        rows = pentDisciplineRows(d, hooks);
        if (rows)
            showReport(rptResPentDiscipline(d, *rows, labels));
        return;
    }
    // Landing has its own row builder and report instead of sharing the path of the other three
    // disciplines.
    case 4:
        rows = pentLandingRows(hooks);
        if (rows)
            showReport(rptResPentLand(*rows, labels));
        return;
    default:
        return;
    }
}

} // namespace orvane
