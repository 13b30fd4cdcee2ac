/*
 * Prints landing results from a window with two tabs, one competitor's detailed sheet or a list of
 * everyone, the latter with an optional team ranking. Form_Load fills the boxes and reads the
 * competition name and the competitors that have landings, and the View button then builds the
 * report of the current tab. The reports share the competition name read at load, and the team
 * ranking works on the results left by the summary, so the summary has to be built first. Each
 * report is kept in a member and dropped at the start of its next build, so a failed build leaves
 * no old report behind.
 */
#include "results/frmPrintResLanding.h"

#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "database/ZentGlobal.h"
#include "results/LandingResults.h"
#include "ui/MainWindow.h"
#include "ui/ErrorGuard.h"
#include "ui/PrintWindow.h"
#include "ui/Prompts.h"
#include "ui/ReportPreview.h"
#include "ui/CommonWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvane {

namespace {

const QString kPenaltyMissing = QStringLiteral("Penalty allowens must be set to present landing results!");
const QString kNoLandings = QStringLiteral("No landing records in database.");

// The window's own boxes: a literal title, OK, no icon, no trace, no log.
ErrorStyle titled(const QString& title) { return ErrorStyle::errorOn(title, 0); }

// Shows the message first and then opens the penalty window if there is a main window. It does not
// wait for penalties to be entered and retry, so callers return right after it.
void penaltyMissing()
{
    MsgBox(kPenaltyMissing, vbOKOnly, QStringLiteral("Penalty"));
    if (MainWindow* main = mainWindow())
        main->openPenaltyWindow();
}

} // namespace

// The arrays share their index: lblPrint[i] is the caption of cboPrint[i], with 0 for the factor,
// 1 for the competitor, 2 for the team size and 3 for the class. The handlers and the object names
// rely on these numbers, so reordering the captions means changing them all.
frmPrintResLanding::frmPrintResLanding() : Form(QStringLiteral("frmPrintResLanding"))
{
    setCaption(QStringLiteral("Print Detailed Results from Landing"));
    auto* outer = new QVBoxLayout(this);
    tabPrint = new QTabBar(this);
    tabPrint->setObjectName(QStringLiteral("tabPrint"));
    tabPrint->addTab(QStringLiteral("  Competitor details"));
    tabPrint->addTab(QStringLiteral("  All competitors listed"));
    tabPrint->setExpanding(false);
    tabPrint->setUsesScrollButtons(false);
    outer->addWidget(tabPrint);

    auto* grid = new QGridLayout;
    const char* captions[4] = {"Landing factor:   ", "Select Competitor:   ", "Competitors in each team.",
                               "Select Class "};
    for (int i = 0; i < 4; ++i) {
        lblPrint[size_t(i)] = new QLabel(QString::fromLatin1(captions[i]), this);
        lblPrint[size_t(i)]->setObjectName(QStringLiteral("lblPrint_%1").arg(i));
        cboPrint[size_t(i)] = new QComboBox(this);
        cboPrint[size_t(i)]->setObjectName(QStringLiteral("cboPrint_%1").arg(i));
        cboPrint[size_t(i)]->setEditable(i != 1); // the competitor is chosen from the list only
    }
    cboPrint[1]->setMinimumContentsLength(22);
    showEntriesWhole(cboPrint[1]);
    grid->addWidget(lblPrint[0], 0, 0);
    grid->addWidget(cboPrint[0], 0, 1);
    grid->addWidget(lblPrint[1], 1, 0, 1, 2);
    grid->addWidget(cboPrint[1], 2, 0, 1, 2);
    chkPrint[0] = new QCheckBox(QStringLiteral("Include team report."), this);
    chkPrint[1] = new QCheckBox(QStringLiteral("Preliminary"), this);
    for (int i = 0; i < 2; ++i)
        chkPrint[size_t(i)]->setObjectName(QStringLiteral("chkPrint_%1").arg(i));
    grid->addWidget(chkPrint[0], 3, 0);
    grid->addWidget(chkPrint[1], 3, 1);
    // The team size's caption is long: on a line of its own.
    grid->addWidget(lblPrint[2], 4, 0, 1, 2);
    grid->addWidget(cboPrint[2], 5, 1);
    grid->addWidget(lblPrint[3], 6, 0);
    grid->addWidget(cboPrint[3], 6, 1);
    outer->addLayout(grid);
    outer->addStretch(1);

    auto* buttons = new QHBoxLayout;
    const char* keys[3] = {"View Report", "Break", "Exit"};
    for (int i = 0; i < 3; ++i) {
        cmdPrint[size_t(i)] = new QPushButton(QString::fromLatin1(keys[i]), this);
        cmdPrint[size_t(i)]->setObjectName(QStringLiteral("cmdPrint_%1").arg(i));
        buttons->addWidget(cmdPrint[size_t(i)]);
        connect(cmdPrint[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdPrint_Click(i); });
    }
    cmdPrint[1]->hide();
    outer->addLayout(buttons);
    pgrPrint = new QProgressBar(this);
    pgrPrint->setObjectName(QStringLiteral("pgrPrint"));
    pgrPrint->setTextVisible(false);
    pgrPrint->setMaximumHeight(12);
    outer->addWidget(pgrPrint);

    // Connected only after the tabs and boxes exist. QTabBar emits currentChanged when its first
    // tab is added, and tabPrint_Click uses boxes that were not yet created at that point.
    connect(tabPrint, &QTabBar::currentChanged, this,
            guarded(this, "tabPrint_Click", [this] { tabPrint_Click(); }));
    for (int i = 0; i < 2; ++i)
        connect(chkPrint[size_t(i)], &QCheckBox::clicked, this, [this, i] { chkPrint_Click(i); });
    // The activated signal comes from the user's choice only, so filling the class box in
    // FillClassCombo does not run cboPrint_Click.
    connect(cboPrint[3], &QComboBox::activated, this,
            guarded(this, "cboPrint_Click", [this] { cboPrint_Click(3); }));
    // A twip is 1/1440 inch, so this is about 2.83 by 2.65 inches.
    setFixedSizeTwips(4080, 3810);
}

// SetButtons(0) has to come last, because it enables View Report from mbolLandingRecords, which
// CollectCompetitorData sets.
void frmPrintResLanding::Form_Load()
{
    guard(this, "Form_Load", titled(QStringLiteral("Error on Loading Form")), [&] {
        PlaceForm(frame(), -1, -1);
        cboPrint[3]->setVisible(gbolHandicap);
        lblPrint[3]->setVisible(gbolHandicap);
        // Matches the "All" entry that FillClassCombo selects without running cboPrint_Click; the
        // two starting values have to agree.
        mbolAllClasses = gbolHandicap;
        cboPrint[0]->clear();
        cboPrint[0]->addItems({QStringLiteral("0.5"), QStringLiteral("1")});
        // Index 1 is the entry "1", so the full factor is the starting choice.
        cboPrint[0]->setCurrentIndex(1);
        // Called directly because no tab change happens here to trigger it. On the first tab it
        // also hides the class boxes that were just made visible for a handicap competition.
        tabPrint_Click();
        CollectCompetitionData();
        CollectCompetitorData();
        FillClassCombo();
        SetButtons(0);
    });
}

void frmPrintResLanding::Form_Unload()
{
    guard(this, "Form_Unload", titled(QStringLiteral("Unloading Form")), [] {});
}

// Brings the visible boxes in line with the tab. The team size is hidden on both tabs, since on
// the list tab it appears only once the team report is ticked.
void frmPrintResLanding::tabPrint_Click()
{
    const bool details = tabPrint->currentIndex() == 0;
    setCaption(details ? QStringLiteral("Print Detailed Results from Landing")
                       : QStringLiteral("Print Landing, All Competitors Listed"));
    cboPrint[1]->setVisible(details);
    lblPrint[1]->setVisible(details);
    cboPrint[2]->hide();
    lblPrint[2]->hide();
    if (details) {
        cboPrint[3]->hide();
        lblPrint[3]->hide();
        chkPrint[0]->hide();
        chkPrint[1]->hide();
    } else {
        chkPrint[0]->show();
        chkPrint[1]->show();
        // The list tab starts without a team report, even if it was ticked before the user
        // switched away.
        setTeamReportTicked(false);
        cboPrint[3]->setVisible(gbolHandicap);
        lblPrint[3]->setVisible(gbolHandicap);
    }
}

// Sets the box from code and then runs the click handling by hand, because setChecked does not
// emit clicked. When the box already has the wanted state nothing runs, so the team size is left
// as it is.
void frmPrintResLanding::setTeamReportTicked(bool ticked)
{
    if (chkPrint[0]->isChecked() == ticked)
        return;
    {
        const QSignalBlocker block(chkPrint[0]);
        chkPrint[0]->setChecked(ticked);
    }
    chkPrint_Click(0);
}

void frmPrintResLanding::chkPrint_Click(int)
{
    guard(this, "chkPrint_Click", titled(QString()), [&] {
        if (!chkPrint[0]->isChecked()) {
            cboPrint[2]->hide();
            lblPrint[2]->hide();
            return;
        }
        // Shown before it gets the focus, as a hidden widget cannot take it.
        cboPrint[2]->show();
        cboPrint[2]->clear();
        cboPrint[2]->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
        // Index 1 of 2, 3, 4, 5 is a team of three.
        cboPrint[2]->setCurrentIndex(1);
        cboPrint[2]->setEnabled(true);
        cboPrint[2]->setFocus();
        lblPrint[2]->show();
    });
}

void frmPrintResLanding::cboPrint_Click(int index)
{
    if (index != 3)
        return;
    // Choosing "All" sets only the flag and leaves mintClass at its last value, so the flag has to
    // be looked at before the number. Choosing 2 and then "All" gives a true flag with mintClass
    // still 2.
    mbolAllClasses = false;
    const QString text = cboPrint[3]->currentText();
    if (text == QLatin1String("All") && gbolHandicap)
        mbolAllClasses = true;
    else
        mintClass = CInt(text);
}

void frmPrintResLanding::cmdPrint_Click(int index)
{
    guard(this, "cmdPrint_Click", titled(QStringLiteral("Error on cmdPrint_Click")), [&] {
        switch (index) {
        case 0:
            SetButtons(1);
            if (tabPrint->currentIndex() == 0) {
                // Each item carries its competitor's number: namesakes each
                // reach their own sheet.
                const QVariant nr = cboPrint[1]->currentData();
                // An empty list gives an invalid value, and mintCompNr then keeps what it had.
                // Report_ViewComp answers a 0 there with the "must be selected" message.
                if (nr.isValid())
                    mintCompNr = nr.toInt();
                // The -1 stands for the competitor held in mintCompNr.
                Report_ViewComp(-1);
            } else if (Report_ViewSummary() && chkPrint[0]->isChecked()) {
                // Reached only when the summary was built and shown, because the team ranking
                // reads the m_results it filled.
                Report_ViewTeam();
            }
            SetButtons(0);
            break;
        case 1:
            SetButtons(0);
            break;
        case 2:
            unloadForm();
            break;
        default:
            break;
        }
    });
}

// Reads the name once for all reports. With no penalties loaded it returns before m_compDataOpen
// is set, and competitionNameRead then refuses to give a name.
void frmPrintResLanding::CollectCompetitionData()
{
    guard(this, "CollectCompetitionData", titled(QStringLiteral("Error on CollectCompetitionData")), [&] {
        if (gbytPenaltyLoaded == 0) {
            penaltyMissing();
            return;
        }
        m_compDataOpen = true;
        // Cleared before the query, so a missing record or a failed read leaves no name rather
        // than an old one.
        m_compName.reset();
        Recordset rs(gcnnDatabase, QStringLiteral("SELECT CompName FROM Competition"));
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            m_compName = rs.text(QStringLiteral("CompName"));
        } else {
            checkCompetitionRecord(QStringLiteral("Missing Competition Data"), vbCritical, true);
        }
    });
}

void frmPrintResLanding::CollectCompetitorData()
{
    guard(this, "CollectCompetitorData", titled(QStringLiteral("Error on CollectCompetitorData")), [&] {
        // Gives one row per competitor with landings, however many landings there are. The left
        // join keeps a number that has no Competitor row, and the final sort on CompNr gives
        // namesakes a fixed order.
        Recordset rs(gcnnDatabase,
                     QStringLiteral("SELECT Landing.CompNr AS CompNr, Competitor.FirstName, Competitor.Surname "
                                    "FROM Landing LEFT JOIN Competitor ON Competitor.CompNr = Landing.CompNr "
                                    "GROUP BY Landing.CompNr "
                                    "ORDER BY Competitor.Surname, Competitor.FirstName, Landing.CompNr"));
        if (rs.RecordCount() == 0) {
            // SetButtons(0) later reads this flag and keeps View Report disabled.
            mbolLandingRecords = false;
            MsgBox(kNoLandings, vbCritical, QStringLiteral("Missing Data"));
            return;
        }
        mbolLandingRecords = true;
        cboPrint[1]->clear();
        for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
            cboPrint[1]->addItem(rs.text(QStringLiteral("Surname")) + QLatin1Char(' ') + rs.text(QStringLiteral("FirstName")),
                                 rs.value(QStringLiteral("CompNr")));
        cboPrint[1]->setCurrentIndex(0);
    });
}

// Offers "All" and then the classes from 0 up to gintHandiClasses, at most 9: a value of 3 gives
// 0, 1, 2, 3, and 12 stops at 9.
void frmPrintResLanding::FillClassCombo()
{
    cboPrint[3]->addItem(QStringLiteral("All"));
    for (int c = 0; c <= gintHandiClasses && c <= 9; ++c)
        cboPrint[3]->addItem(QString::number(c));
    cboPrint[3]->setCurrentText(QStringLiteral("All"));
}

// State 0 is idle and 1 is busy with a report; other values change nothing. Idle does not enable
// View Report by itself, as it also needs landing records.
void frmPrintResLanding::SetButtons(int state)
{
    guard(this, "SetButtons", titled(QStringLiteral("Error on SetButtons")), [&] {
        if (state != 0 && state != 1)
            return;
        const bool idle = state == 0;
        for (int i = 0; i < 3; ++i)
            cboPrint[size_t(i)]->setEnabled(idle);
        chkPrint[0]->setEnabled(idle);
        chkPrint[1]->setEnabled(idle);
        if (idle)
            cmdPrint[0]->setEnabled(mbolLandingRecords);
        cmdPrint[1]->setEnabled(!idle);
        cmdPrint[2]->setEnabled(idle);
        tabPrint->setEnabled(idle);
    });
}

// Throws when the competition data was not opened or held no record, so a report stops instead of
// printing with an empty name. Call it inside a guard, as the report methods do.
QString frmPrintResLanding::competitionNameRead() const
{
    if (!m_compDataOpen || !m_compName)
        throw noCurrentRecordError();
    return *m_compName;
}

// Builds the sheet of one competitor, with -1 meaning the one in mintCompNr and 0 meaning none
// chosen. The checks run in order, penalties, then competitor, then landings, and each ends with
// its own message before a sheet is made.
void frmPrintResLanding::Report_ViewComp(int printComp)
{
    m_sheet.reset();
    guard(this, "Report_ViewComp", titled(QStringLiteral("Report View Competitor")), [&] {
        if (printComp == -1)
            printComp = mintCompNr;
        if (gbytPenaltyLoaded == 0) {
            penaltyMissing();
            return;
        }
        const float factor = landingFactor(cboPrint[0]->currentText());
        if (printComp == 0) {
            MsgBox(QStringLiteral("Competitor must be selected."), vbCritical, QStringLiteral("Missing Data"));
            return;
        }
        const std::vector<LandingRow> landings = readLandings(gcnnDatabase, printComp);
        if (landings.empty()) {
            MsgBox(kNoLandings, vbCritical, QStringLiteral("Missing Data"));
            return;
        }
        const LandingSheet sheet = buildLandingSheet(landings, factor, gintPenalty);
        // The competitor's own row: the list may have been filled before his
        // first landing was stored.
        Recordset who(gcnnDatabase,
                      QStringLiteral("SELECT FirstName, Surname, AircraftReg FROM Competitor WHERE CompNr = ?"),
                      {printComp});
        who.MoveFirst();
        if (who.isEOF())
            throw noCurrentRecordError();
        // Keeps the list in step with the sheet when the number came from the caller. A number not
        // in the list gives -1, and the selection then stays where it was.
        const int item = cboPrint[1]->findData(printComp);
        if (item >= 0)
            cboPrint[1]->setCurrentIndex(item);
        LandingSheetCaptions captions;
        captions.competition = competitionNameRead();
        captions.name = who.text(QStringLiteral("Surname")) + QLatin1Char(' ') + who.text(QStringLiteral("FirstName"));
        captions.aircraftReg = who.text(QStringLiteral("AircraftReg"));
        m_sheet = rptResLandingDetails(sheet, captions);
        showReport(*m_sheet);
    });
}

// Fills m_results, which Report_ViewTeam ranks afterwards. The result turns true only after
// showReport, so a failed build or a missing competition name returns false and no team report
// follows.
bool frmPrintResLanding::Report_ViewSummary()
{
    m_list.reset();
    bool shown = false;
    guard(this, "Report_ViewSummary", titled(QStringLiteral("Report View Summary")), [&] {
        LandingListRequest request;
        request.factor = landingFactor(cboPrint[0]->currentText());
        request.classes = {gbolHandicap, mbolAllClasses, mintClass};
        Diagnostics diag;
        if (!buildLandingList(gcnnDatabase, request, gintPenalty, m_results, &diag)) {
            showDiagnostics(diag);
            return;
        }
        LandingListCaptions captions;
        captions.competition = competitionNameRead();
        captions.trophy = GetTrophy(QStringLiteral("Landing"));
        captions.factor = request.factor;
        captions.preliminary = chkPrint[1]->isChecked();
        // The same factor and class choice that selected the rows go into the captions, so the
        // headings cannot differ from the list.
        captions.classes = request.classes;
        m_list = rptResLandingSummary(m_results, captions);
        showReport(*m_list);
        shown = true;
    });
    return shown;
}

// Ranks teams from m_results without reading the landings again, so it needs a successful
// Report_ViewSummary just before it.
void frmPrintResLanding::Report_ViewTeam()
{
    m_teams.reset();
    guard(this, "Report_ViewTeam", titled(QStringLiteral("Report View Team")), [&] {
        MemRecordset teams;
        Diagnostics diag;
        if (!RankTeams(m_results, teamSizeText(cboPrint[2]->currentText()), landingTeamRule(), teams, &diag)) {
            showDiagnostics(diag);
            return;
        }
        LandingListCaptions captions;
        captions.competition = competitionNameRead();
        captions.trophy = GetTrophy(QStringLiteral("Landing Team"));
        // Read from the box a second time. SetButtons(1) has disabled that box for the length of
        // the click, so the value matches the one the summary was built with.
        captions.factor = landingFactor(cboPrint[0]->currentText());
        m_teams = rptResLandingTeam(teams, captions);
        showReport(*m_teams);
    });
}

} // namespace orvane
