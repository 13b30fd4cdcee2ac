/*
 * Runs the window that prints observation test results: a report for each of three target kinds
 * and a summary that can span several tests. Loading fills the lists, and choosing a route unticks
 * the boxes and reads the observation rows, whose answered targets decide which boxes are offered.
 * View Report then goes through the ticked boxes and builds, sorts, captions and shows a report
 * for each from the rows already read. Controls are switched through the numbered states of
 * EnableControls; some of these tick boxes and so run the box handling again, which makes the
 * order of calls matter.
 */
#include "results/frmPrintResObs.h"

#include "ui/CommonWidgets.h"
#include "common/DateText.h"
#include "common/OleDate.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Recordset.h"
#include "database/ZentGlobal.h"
#include "ui/MainWindow.h"
#include "ui/ErrorGuard.h"
#include "ui/PrintWindow.h"
#include "ui/Prompts.h"
#include "ui/ReportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

ErrorStyle titled(const QString& title) { return ErrorStyle::errorOn(title, 0); }

// Any box other than 0 or 1 yields the photo targets, so the summary box 3 must not be passed;
// cmdPrint_Click sends only 0 to 2 to Create_Rpt.
const TargetReportKind& kindOfBox(int box)
{
    return box == 0 ? waypointTargets() : box == 1 ? canvasTargets() : photoTargets();
}

// The window's size in twips where its controls need no more.
constexpr int kWidth = 4080;
// At 1440 twips to the inch this is about 3.16 inches high, and the width above about 2.83 inches.
constexpr int kHeight = 4545;

// Indexed by check box, 0 to 3, and handed to guard as the procedure name when a report is built.
const char* const kReportProcedures[4] = {"Create_Rpt_WP", "Create_Rpt_Canvas", "Create_Rpt_Photos",
                                          "Create_Rpt_Summary"};

} // namespace

// The handlers hang on clicked and activated, which Qt emits for user actions only. Code that
// changes a box or a list must therefore call the handler itself, as setTicked and FillCbo do.
frmPrintResObs::frmPrintResObs() : Form(QStringLiteral("frmPrintResObs"))
{
    setCaption(QStringLiteral("Print Results from Observation Test"));
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const char* labels[4] = {"Select Route 1:", "Sorted by:", "Select Class ", "Select Route 2:"};
    for (int i = 0; i < 4; ++i) {
        lblPrint[size_t(i)] = new QLabel(QString::fromLatin1(labels[i]), this);
        lblPrint[size_t(i)]->setObjectName(QStringLiteral("lblPrint_%1").arg(i));
        cboPrint[size_t(i)] = new QComboBox(this);
        cboPrint[size_t(i)]->setObjectName(QStringLiteral("cboPrint_%1").arg(i));
        showEntriesWhole(cboPrint[size_t(i)]);
        // The routes are chosen from their lists; sort and class stay editable.
        cboPrint[size_t(i)]->setEditable(i == 1 || i == 2);
    }
    cboPrint[0]->setMinimumContentsLength(14);
    cboPrint[3]->setMinimumContentsLength(14);
    // The second route under the first: each box as wide as its longest
    // route name, the window as wide as one of them.
    grid->addWidget(lblPrint[0], 0, 0, 1, 2);
    grid->addWidget(cboPrint[0], 1, 0, 1, 2);
    grid->addWidget(lblPrint[3], 2, 0, 1, 2);
    grid->addWidget(cboPrint[3], 3, 0, 1, 2);
    const char* boxes[5] = {"Canvas targets at waypoints.", "Canvas targets along route.", "Photos along route.",
                            "Summary photos and canvas targets.", "Preliminary"};
    for (int i = 0; i < 5; ++i) {
        chkPrint[size_t(i)] = new QCheckBox(QString::fromLatin1(boxes[i]), this);
        chkPrint[size_t(i)]->setObjectName(QStringLiteral("chkPrint_%1").arg(i));
        connect(chkPrint[size_t(i)], &QCheckBox::clicked, this, [this, i] { chkPrint_Click(i); });
    }
    // The Preliminary box has the highest index but stands first, in row 4; boxes 0 to 3 follow in
    // rows 5 to 8.
    grid->addWidget(chkPrint[4], 4, 0, 1, 2);
    for (int i = 0; i < 4; ++i)
        grid->addWidget(chkPrint[size_t(i)], 5 + i, 0, 1, 2);
    grid->addWidget(lblPrint[1], 9, 0);
    grid->addWidget(lblPrint[2], 9, 1);
    grid->addWidget(cboPrint[1], 10, 0);
    grid->addWidget(cboPrint[2], 10, 1);
    outer->addLayout(grid);
    lblNothing = new QLabel(this);
    lblNothing->setObjectName(QStringLiteral("lblNothing"));
    lblNothing->setWordWrap(true);
    lblNothing->hide();
    outer->addWidget(lblNothing);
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
    // The second route stays hidden until the summary box is ticked for a single first route
    // (state 8).
    lblPrint[3]->hide();
    cboPrint[3]->hide();
    // The sort list, index 1, needs no handler: its text is read when a report is sorted.
    for (int i : {0, 2, 3})
        connect(cboPrint[size_t(i)], &QComboBox::activated, this, [this, i] { cboPrint_Click(i); });
    setFixedSizeTwips(kWidth, kHeight);
}

void frmPrintResObs::Form_Load()
{
    guard(this, "Form_Load", titled(QStringLiteral("Error on Loading Form")), [&] {
        PlaceForm(frame(), -1, -1);
        // Indexed by class number, so 3 classes need 4 entries, 0 to 3; a negative count still
        // gives one. It is sized before FillCbo, whose choices can run chkPrint_Click, which
        // writes to it.
        mbolClassNoPhoto.assign(size_t(std::max<int>(gintHandiClasses, 0)) + 1, false);
        cboPrint[2]->setVisible(gbolHandicap);
        lblPrint[2]->setVisible(gbolHandicap);
        EnableControls(0);
        FillCbo();
        // FillCbo has by now run CollectData through cboPrint_Click if there was a test to choose,
        // so the flag can already tell whether rows were found.
        if (!mbolObsRecords)
            MsgBox(QStringLiteral("No observation records in Database"), vbCritical, QStringLiteral("Missing Data"));
        // The class choice at the end of FillCbo enables the photo box without looking at the
        // rows. Collecting again sets the boxes by the answered targets.
        CollectData();
    });
}

void frmPrintResObs::Form_Unload()
{
    guard(this, "Form_Unload", titled(QStringLiteral("Unloading Form")), [] {});
}

void frmPrintResObs::FillCbo()
{
    guard(this, "FillCbo", [&] {
        // The date is asked for as an extra field and comes back in each test's extra values under
        // the same name.
        m_tests = preparedNavTests({QStringLiteral("NavTest.Date")});
        if (m_tests.isEmpty()) {
            MsgBox(QStringLiteral("No navtests registred!"), vbExclamation);
            return;
        }
        cboPrint[0]->clear();
        int today = 0;
        const double todayOle = dateToOle(clockToday());
        for (const PreparedTest& t : m_tests) {
            cboPrint[0]->addItem(testEntryText(t), t.navTestNr);
            const QVariant date = t.extra.value(QStringLiteral("NavTest.Date"));
            // The whole part of an OLE date is the day and the fraction the time, so 45000.75
            // matches a today of 45000. With several tests today the last one in the list is
            // preselected.
            if (!IsNull(date) && std::floor(date.toDouble()) == todayOle)
                today = t.navTestNr;
        }
        // Offered only when there are exactly three tests. Its data -1 is what the handlers test
        // for, as real test numbers are not negative.
        if (m_tests.size() == 3)
            cboPrint[0]->addItem(QStringLiteral("All three nav."), -1);
        // The first test is chosen when none is dated today.
        const int item = today >= 1 ? cboPrint[0]->findData(today) : 0;
        {
            const QSignalBlocker block(cboPrint[0]);
            cboPrint[0]->setCurrentIndex(item);
        }
        // The index was set silently, so the handling of a route choice is run here, once.
        cboPrint_Click(0);
        cboPrint[1]->clear();
        cboPrint[1]->addItems({QStringLiteral("Place"), QStringLiteral("Competitor")});
        cboPrint[1]->setCurrentText(QStringLiteral("Place"));
        cboPrint[2]->clear();
        cboPrint[2]->addItem(QStringLiteral("All"));
        // Class 0 is listed too, and the list stops at 9: with 3 classes it offers 0 to 3, with 12
        // it offers 0 to 9.
        for (int c = 0; c <= gintHandiClasses && c <= 9; ++c)
            cboPrint[2]->addItem(QString::number(c));
        cboPrint[2]->setCurrentText(QStringLiteral("All"));
        cboPrint_Click(2);
    });
}

// Reads what the reports need and sets the boxes by it. It stops early without penalties, without
// a competition row or without a chosen test, and then leaves m_observations as it was.
void frmPrintResObs::CollectData()
{
    guard(this, "CollectData", titled(QStringLiteral("Error on CollectData")), [&] {
        if (gbytPenaltyLoaded == 0) {
            MsgBox(QStringLiteral("Penalty allowens must be set to present landing results!"), vbOKOnly,
                   QStringLiteral("Penalty"));
            if (MainWindow* main = mainWindow())
                main->openPenaltyWindow();
            return;
        }
        m_compDataOpen = true;
        // The old name is dropped before the query. If no row is found, competitionNameRead raises
        // an error and no report carries an outdated name.
        m_compName.reset();
        Recordset comp(gcnnDatabase, QStringLiteral("SELECT CompName FROM Competition"));
        if (comp.RecordCount() == 0) {
            checkCompetitionRecord(QStringLiteral("Missing Data"), vbCritical, true);
            return;
        }
        comp.MoveFirst();
        m_compName = comp.text(QStringLiteral("CompName"));
        if (cboPrint[0]->currentIndex() < 0)
            return; // no prepared test: nothing to collect
        mintNavTestNr = cboPrint[0]->currentData().toInt();
        // No test number goes into this read; the test is passed separately to the report
        // builders.
        m_observations = readObservationRows(gcnnDatabase, gintPenalty);
        if (mintNavTestNr != -1)
            for (const PreparedTest& t : m_tests)
                if (t.navTestNr == mintNavTestNr)
                    mstrRouteName = t.routeName;
        // All boxes are greyed first, and the loop below turns back on those with something to
        // print.
        EnableControls(3);
        // Every box greyed is said so, with the reason.
        const auto sayWhy = qScopeGuard([this] {
            // Runs when the scope is left, by the early return for no rows as well as after the
            // loop, so it judges the final state of the boxes.
            const bool none = std::none_of(chkPrint.begin(), chkPrint.end(), [](QCheckBox* c) { return c->isEnabled(); });
            lblNothing->setText(none ? QStringLiteral("%1 holds no answered observation target (turning point, canvas "
                                                      "or photo): there is nothing to print.")
                                           .arg(mstrRouteName.isEmpty() ? QStringLiteral("The test")
                                                                        : QStringLiteral("Route ") + mstrRouteName)
                                     : QString());
            lblNothing->setVisible(none);
            // The layout has to take in the shown or hidden label before the window is sized, or
            // the size would be worked out from the old contents.
            if (QLayout* box = layout())
                box->activate();
            setFixedSizeTwips(kWidth, kHeight);
        });
        if (m_observations->empty()) {
            mbolObsRecords = false;
            return;
        }
        mbolObsRecords = true;
        for (const ObservationRow& r : *m_observations) {
            // A null or empty observation counts as unanswered and enables nothing.
            if (IsNull(r.observation) || r.observation.toString().isEmpty())
                continue;
            // An answered row with target c enables box 1, the summary box 3 and Preliminary. A
            // row with any other letter than w, c or p gives -1 and enables Preliminary only.
            const int box = r.target == QLatin1String("w") ? 0 : r.target == QLatin1String("c") ? 1
                            : r.target == QLatin1String("p")                                    ? 2
                                                                                                : -1;
            if (box >= 0) {
                chkPrint[size_t(box)]->setEnabled(true);
                chkPrint[3]->setEnabled(true);
            }
            chkPrint[4]->setEnabled(true);
        }
    });
}

// Changes a box from code and then runs its handling as a click would. An unchanged box does
// nothing, which also keeps EnableControls and chkPrint_Click from calling each other without end.
void frmPrintResObs::setTicked(int box, bool ticked)
{
    QCheckBox* chk = chkPrint[size_t(box)];
    if (chk->isChecked() == ticked)
        return;
    {
        const QSignalBlocker block(chk);
        chk->setChecked(ticked);
    }
    chkPrint_Click(box);
}

// State 0 is ready for input, 1 is a running report, 3 greys the boxes, 4 shows and unticks them,
// 5 is for all three tests, 6 for two tests, and 7 and 8 hide and show the second route. Each
// state touches only its own controls, and other numbers change none.
void frmPrintResObs::EnableControls(int state)
{
    switch (state) {
    case 0:
        cboPrint[0]->setEnabled(true);
        cboPrint[1]->setEnabled(true);
        for (int i : {0, 1, 3, 4})
            chkPrint[size_t(i)]->setEnabled(true);
        // A true answer for the class in mintClass greys the photo box.
        chkPrint[2]->setEnabled(!ClassHasPhotoW(mintClass));
        cmdPrint[0]->setEnabled(mbolObsRecords);
        cmdPrint[1]->setEnabled(false);
        cmdPrint[2]->setEnabled(true);
        break;
    case 1:
        cboPrint[0]->setEnabled(false);
        cboPrint[1]->setEnabled(false);
        for (QCheckBox* chk : chkPrint)
            chk->setEnabled(false);
        cmdPrint[0]->setEnabled(false);
        cmdPrint[1]->setEnabled(true);
        cmdPrint[2]->setEnabled(false);
        break;
    case 3:
        for (QCheckBox* chk : chkPrint)
            chk->setEnabled(false);
        break;
    case 4:
        // Unticking a box that was ticked runs chkPrint_Click, which enters state 0 and enables
        // boxes again; for box 3 it also hides the second route. A caller that wants the boxes set
        // by the rows must collect afterwards.
        for (int i = 0; i < 5; ++i) {
            chkPrint[size_t(i)]->show();
            setTicked(i, false);
        }
        break;
    case 5:
        cboPrint[3]->hide();
        lblPrint[3]->hide();
        for (QCheckBox* chk : chkPrint)
            chk->hide();
        // With the boxes hidden the user cannot tick anything, so the summary is ticked here. It
        // is the report that can span all three tests.
        setTicked(3, true);
        break;
    case 6:
        // The second route list stays visible, so that the choice of a second test can be taken
        // back.
        for (QCheckBox* chk : chkPrint)
            chk->hide();
        setTicked(3, true);
        break;
    case 7:
        cboPrint[3]->hide();
        lblPrint[3]->hide();
        break;
    case 8:
        cboPrint[3]->show();
        lblPrint[3]->show();
        break;
    default:
        break;
    }
    // The window holds what it shows now: it grows for the second route's
    // box and takes its size back when the box goes.
    if (state == 5 || state == 7 || state == 8) {
        if (QLayout* box = layout())
            box->activate();
        setFixedSizeTwips(kWidth, kHeight);
    }
}

void frmPrintResObs::cboPrint_Click(int index)
{
    guard(this, "cboPrint_Click", titled(QStringLiteral("Error on cboptint_Change")), [&] {
        switch (index) {
        case 0: {
            // Boxes are cleared before either branch, so ticks made for the previous route do not
            // carry over.
            EnableControls(4);
            if (cboPrint[0]->currentData().toInt() < 0) {
                EnableControls(5);
                return;
            }
            cboPrint[3]->clear();
            // Items of the first list stand in the order of m_tests, so its index serves for both.
            // Only later tests are offered, so a pair never names the same test twice: with the
            // second of three tests chosen, only the third and the blank entry follow.
            for (int i = cboPrint[0]->currentIndex() + 1; i < m_tests.size(); ++i)
                cboPrint[3]->addItem(testEntryText(m_tests[i]), m_tests[i].navTestNr);
            cboPrint[3]->addItem(QString(), 0);
            cboPrint[3]->setCurrentIndex(-1); // no second test until one is chosen
            cboPrint[3]->setEnabled(true);
            lblPrint[3]->setEnabled(true);
            // Must come after state 4, whose unticking may have enabled boxes without regard to
            // the rows.
            CollectData();
            break;
        }
        case 2:
            if (cboPrint[2]->currentText() == QLatin1String("All")) {
                mbolAllClasses = true;
                chkPrint[2]->setEnabled(true);
            } else {
                mbolAllClasses = false;
                // Set before the photo box is unticked, because the unticking runs state 0, which
                // asks about the class in mintClass.
                mintClass = CInt(cboPrint[2]->currentText());
                setTicked(2, false);
                chkPrint[2]->setEnabled(!ClassHasPhotoW(mintClass));
            }
            break;
        case 3:
            // The blank entry carries 0 and leads to state 4. That unticks the summary, and its
            // handling then hides the second route until the summary is ticked again.
            EnableControls(cboPrint[3]->currentData().toInt() > 0 ? 6 : 4);
            break;
        default:
            break;
        }
    });
}

void frmPrintResObs::chkPrint_Click(int index)
{
    guard(this, "chkPrint_Click", [&] {
        // Preliminary, box 4, only changes a caption and leaves the enabled states alone.
        if (index <= 3)
            EnableControls(0);
        std::fill(mbolClassNoPhoto.begin(), mbolClassNoPhoto.end(), false);
        // The index is the class number. The loop starts at 1, so class 0 is never marked.
        if (index == 2 && gbolHandicap)
            for (int c = 1; c < int(mbolClassNoPhoto.size()); ++c)
                mbolClassNoPhoto[size_t(c)] = ClassHasPhotoW(c);
        // The second route is offered only for a ticked summary with a single first route. With
        // the entry for all three tests the data is -1, so state 7 hides it even though the box is
        // ticked.
        if (index == 3)
            EnableControls(cboPrint[0]->currentData().toInt() > -1 && chkPrint[3]->isChecked() ? 8 : 7);
    });
}

void frmPrintResObs::cmdPrint_Click(int index)
{
    guard(this, "cmdPrint_Click", titled(QStringLiteral("Error on cmdPrint_Click")), [&] {
        switch (index) {
        case 0:
            // Lists, boxes, View Report and Exit are locked while the reports are built; state 0
            // releases them after the loop.
            EnableControls(1);
            for (int box = 0; box < 4; ++box) {
                // Cleared for unticked boxes too, so m_reports holds reports of the latest run
                // only.
                m_reports[size_t(box)].reset();
                if (!chkPrint[size_t(box)]->isChecked())
                    continue;
                if (box < 3)
                    Create_Rpt(box);
                else
                    Create_Rpt_Summary();
            }
            EnableControls(0);
            break;
        case 1:
            EnableControls(0);
            break;
        case 2:
            unloadForm();
            break;
        default:
            break;
        }
    });
}

// Raises the no-current-record error until CollectData has found a competition row, so a report
// cannot be built without a name having been read.
QString frmPrintResObs::competitionNameRead() const
{
    if (!m_compDataOpen || !m_compName)
        throw noCurrentRecordError();
    return *m_compName;
}

// An empty set of rows is a valid result; only rows that were never read raise the error. The
// reference refers to the member that the next CollectData replaces.
const std::vector<ObservationRow>& frmPrintResObs::observationsRead() const
{
    if (!m_observations)
        throw noCurrentRecordError();
    return *m_observations;
}

// Sorts by the text now in the sort list. Its own guard gives a sorting error its own title, apart
// from the report that called it.
void frmPrintResObs::DataSortRows(MemRecordset& rows)
{
    guard(this, "DataSort", titled(QStringLiteral("Error on DataSort")),
          [&] { DataSort(rows, cboPrint[1]->currentText()); });
}

void frmPrintResObs::Create_Rpt(int box)
{
    guard(this, QString::fromLatin1(kReportProcedures[box]), [&] {
        const TargetReportKind& kind = kindOfBox(box);
        TargetReportRequest request;
        // The test is the one CollectData last stored, so the rows and the captions below refer to
        // the same number.
        request.navTestNr = mintNavTestNr;
        request.classes = {gbolHandicap, mbolAllClasses, mintClass};
        request.classNoPhoto = mbolClassNoPhoto;
        TargetRows rows = buildTargetRows(kind, observationsRead(), request, gintPenalty);
        // Sorting comes before the report is made, as the report is handed the rows in their final
        // order.
        DataSortRows(rows.rows);
        ObservationCaptions captions;
        captions.competition = competitionNameRead();
        captions.routeName = mstrRouteName;
        captions.navTestNr = mintNavTestNr;
        captions.preliminary = chkPrint[4]->isChecked();
        captions.classes = request.classes;
        // The size check comes first, so a class outside the vector is never looked up: with 4
        // entries, class 5 gives false. A negative class becomes a huge size_t and fails the same
        // check, and class 0 is ruled out.
        captions.lastClassWithoutPhotos =
            size_t(rows.lastClass) < mbolClassNoPhoto.size() && rows.lastClass > 0 && mbolClassNoPhoto[size_t(rows.lastClass)];
        // Kept in the window, so the report outlasts this method until the next View Report clears
        // its slot.
        m_reports[size_t(box)] = rptTargetReport(kind, rows, captions);
        showReport(*m_reports[size_t(box)]);
    });
}

void frmPrintResObs::Create_Rpt_Summary()
{
    guard(this, QString::fromLatin1(kReportProcedures[3]), [&] {
        const int route1 = cboPrint[0]->currentData().toInt();
        // An empty second route counts as 0, meaning no second test; the first may be -1 for all
        // three. summaryTests turns the two numbers into the tests to cover.
        const int route2 = cboPrint[3]->currentText().isEmpty() ? 0 : cboPrint[3]->currentData().toInt();
        const std::vector<SummaryTest> tests = summaryTests(m_tests, route1, route2);
        MemRecordset rows;
        Diagnostics diag;
        // On false the boxes explain why, and slot 3 stays empty because cmdPrint_Click has
        // already cleared it.
        if (!buildObservationSummary(tests, observationsRead(), gintPenalty, rows, &diag)) {
            showDiagnostics(diag);
            return;
        }
        ObservationCaptions captions;
        captions.trophy = GetTrophy(QStringLiteral("Observation"));
        DataSortRows(rows);
        captions.competition = competitionNameRead();
        captions.routeName = mstrRouteName;
        captions.preliminary = chkPrint[4]->isChecked();
        m_reports[3] = rptResObsSummary(rows, tests, captions);
        showReport(*m_reports[3]);
    });
}

} // namespace orvane
