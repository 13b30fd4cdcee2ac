/*
 * Runs the window that prints the final results, from the choice of tests to the finished reports.
 * Form_Load fills the boxes, and the click handlers keep the dependent boxes and the member flags
 * in step with them. A click on "View Report" goes through cmdPrint_Click to runList, which turns
 * the boxes into a request, builds the rows and has Report_Print show them. The main list and its
 * header values are kept in members for the length of one click, because the team report is made
 * from them. The debutant and female lists are built separately after it.
 */
#include "results/frmPrintResFinalNew.h"

#include "database/Connect.h"
#include "judging/RouteLacks.h"
#include "results/frmPrintResNavigation.h"

#include "common/Locale.h"
#include "common/Settings.h"
#include "common/VbNumber.h"
#include "database/AppInfo.h"
#include "database/Globals.h"
#include "database/PropertySettings.h"
#include "database/Recordset.h"
#include "database/ZentGlobal.h"
#include "platform/ReportPattern.h"
#include "results/FinalReport.h"
#include "ui/MainWindow.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "ui/PrintWindow.h"
#include "ui/Prompts.h"
#include "ui/ReportPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Serves both as the entry's text and as the value the first route box is compared with, so the
// two cannot drift apart.
const QString kAllThree = QStringLiteral("All three nav.");

// The literal-titled boxes of this window: OK, no icon, no trace, no log.
ErrorStyle literal(const QString& title)
{
    return ErrorStyle::errorOn(title, 0);
}

// The competition-record check of the final results.
void collectCompetitionData()
{
    // Handed to reportEventsOn in runList, so it is called from within the building of the results
    // and not by the window itself. While no penalties are loaded it opens the penalty window and
    // leaves the competition record unchecked.
    guard(kFinalWindow, QStringLiteral("CollectCompetitionData"), literal(QStringLiteral("Error on CollectCompetitionData")),
          [&] {
              if (gbytPenaltyLoaded == 0) {
                  MsgBox(QStringLiteral("Penalty allowens must be set to present landing results!"), vbOKOnly,
                         QStringLiteral("Penalty"));
                  if (MainWindow* main = mainWindow())
                      main->openPenaltyWindow();
                  return;
              }
              checkCompetitionRecord(QStringLiteral("Missing Competition Data"), vbCritical,
                                     gstrDbVersion < QLatin1String("3.0.0"));
          });
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

frmPrintResFinalNew::frmPrintResFinalNew() : Form(QStringLiteral("frmPrintResFinalNew"))
{
    setCaption(QStringLiteral("Print Final Results"));
    const char* const captions[6] = {"Select Route 1: ", "Gate Width:   ", "Select Route 2:", "Landing factor:   ",
                                     "Competitors in each team.", "Select Class "};
    for (int i = 0; i < 6; ++i) {
        lblPrint[size_t(i)] = label(this, QStringLiteral("lblPrint%1").arg(i), QLatin1String(captions[i]));
        cboPrint[size_t(i)] = new QComboBox(this);
        cboPrint[size_t(i)]->setObjectName(QStringLiteral("cboPrint%1").arg(i));
        // The route boxes hold a test of any route ("Route ... , test 2")
        // from the start: the window is laid out once for the longest.
        if (i <= 1)
            cboPrint[size_t(i)]->setMinimumWidth(routeBoxWidth(cboPrint[size_t(i)]));
        else
            showEntriesWhole(cboPrint[size_t(i)]);
        // setEditText, used below for the gate width, landing factor and team size, has an effect
        // only on an editable box.
        cboPrint[size_t(i)]->setEditable(true);
        cboPrint[size_t(i)]->installEventFilter(this);
        const int index = i;
        // activated is emitted for the user's choice only, not for setCurrentIndex; code that
        // picks an entry goes through selectEntry to get the same handling.
        connect(cboPrint[size_t(i)], &QComboBox::activated, this, [this, index] {
            guard(this, QStringLiteral("cboPrint_Click"), literal(QStringLiteral("cboPrint")),
                  [&] { cboPrint_Click(index); });
        });
    }
    // Captions 1 and 2 are crossed with the boxes: caption 2, "Select Route 2:", belongs to box 1,
    // and caption 1, the gate width, to box 2. The layout below pairs them the same way.
    const int buddies[6] = {0, 2, 1, 3, 4, 5}; // label i names this box
    for (int i = 0; i < 6; ++i)
        lblPrint[size_t(i)]->setBuddy(cboPrint[size_t(buddies[i])]);
    // The two route boxes and the class box are limited to their entries. The gate width, landing
    // factor and team size may also be typed.
    for (int i : {0, 1, 5})
        acceptListChoicesOnly(cboPrint[size_t(i)]);

    const char* const checks[4] = {"Include team report", "Preliminary", "Include Deb/Low exp report",
                                   "Include Female report"};
    for (int i = 0; i < 4; ++i) {
        chkPrint[size_t(i)] = new QCheckBox(QLatin1String(checks[i]), this);
        chkPrint[size_t(i)]->setObjectName(QStringLiteral("chkPrint%1").arg(i));
        const int index = i;
        connect(chkPrint[size_t(i)], &QCheckBox::clicked, this, [this, index] { chkPrint_Click(index); });
    }
    const char* const buttons[3] = {"View Report", "Break", "Exit"};
    for (int i = 0; i < 3; ++i) {
        cmdPrint[size_t(i)] = new QPushButton(QLatin1String(buttons[i]), this);
        cmdPrint[size_t(i)]->setObjectName(QStringLiteral("cmdPrint%1").arg(i));
        const int index = i;
        connect(cmdPrint[size_t(i)], &QPushButton::clicked, this, [this, index] {
            guard(this, QStringLiteral("cmdPrint_Click"), literal(QStringLiteral("Error on cmdPrint_Click")),
                  [&] { cmdPrint_Click(index); });
        });
    }
    cmdPrint[1]->hide();
    pgrPrint = new QProgressBar(this);
    pgrPrint->setObjectName(QStringLiteral("pgrPrint"));
    // An empty bar needs a range above zero; with 0 to 0 Qt would show its moving busy display.
    pgrPrint->setRange(0, 1);
    pgrPrint->setValue(0);
    pgrPrint->setTextVisible(false);
    pgrPrint->setFixedHeight(twipsToPx(225));

    // The two route boxes one under the other, each beside its caption and
    // wide enough for a test of any route; the other boxes under them.
    auto* routes = new QGridLayout;
    routes->addWidget(lblPrint[0], 0, 0);
    routes->addWidget(cboPrint[0], 0, 1);
    routes->addWidget(lblPrint[2], 1, 0);
    routes->addWidget(cboPrint[1], 1, 1);
    routes->setColumnStretch(1, 1);
    routes->setVerticalSpacing(2);
    auto* grid = new QGridLayout;
    grid->addWidget(lblPrint[1], 0, 0);
    grid->addWidget(lblPrint[3], 0, 1);
    grid->addWidget(cboPrint[2], 1, 0);
    grid->addWidget(cboPrint[3], 1, 1);
    grid->addWidget(chkPrint[1], 2, 0, Qt::AlignLeft);
    grid->addWidget(lblPrint[5], 2, 1);
    grid->addWidget(cboPrint[5], 3, 1);
    // The second route box keeps its row while a single test hides it.
    for (QWidget* w : {static_cast<QWidget*>(cboPrint[1]), static_cast<QWidget*>(lblPrint[2])}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    // Each box as wide as its caption: a click beside the caption is not on it.
    m_options = new QVBoxLayout;
    m_options->addWidget(chkPrint[3], 0, Qt::AlignLeft);
    m_options->addWidget(chkPrint[2], 0, Qt::AlignLeft);
    m_options->addWidget(chkPrint[0], 0, Qt::AlignLeft);
    auto* team = new QHBoxLayout;
    team->addWidget(cboPrint[4]);
    team->addWidget(lblPrint[4], 1);
    m_options->addLayout(team);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : cmdPrint)
        row->addWidget(b);
    m_options->addLayout(row);
    // The team size keeps its row while hidden, as the buttons keep theirs.
    for (QWidget* w : {static_cast<QWidget*>(cboPrint[4]), static_cast<QWidget*>(lblPrint[4])}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
        w->hide();
    }

    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(4);
    outer->addLayout(routes);
    outer->addLayout(grid);
    outer->addLayout(m_options);
    outer->addStretch(1);
    outer->addWidget(pgrPrint);
    // Comes last because it sets the visibility of the option boxes and the fixed size of the
    // window, so the controls must exist.
    applyLayout(Options::Base);
}

frmPrintResFinalNew::~frmPrintResFinalNew() = default;

// Fits the window to the sub reports on offer. Each step up adds height: 4035 twips for none, 4420
// for one and 4780 for both.
void frmPrintResFinalNew::applyLayout(Options layout)
{
    m_layout = layout;
    const bool female = layout == Options::Female || layout == Options::Both;
    const bool deb = layout == Options::Debutant || layout == Options::Both;
    const bool femaleAllowed = femaleSettingOn();
    // The female row keeps its place whether or not the setting shows it.
    QSizePolicy p = chkPrint[3]->sizePolicy();
    // Only a layout with the female row reserves its space. If the setting hides the box there,
    // the row stays blank and the height still matches.
    p.setRetainSizeWhenHidden(female);
    chkPrint[3]->setSizePolicy(p);
    chkPrint[3]->setVisible(female && femaleAllowed);
    chkPrint[2]->setVisible(deb);
    const int height = layout == Options::Base ? 4035 : layout == Options::Both ? 4780 : 4420;
    setFixedSizeTwips(4080, height);
}

void frmPrintResFinalNew::Form_Load()
{
    guard(this, QStringLiteral("Form_Load"), [&] {
        // Centred for the base height of 4035, whatever layout SetupSubReports chooses afterwards.
        if (QMdiArea* area = mdiArea())
            moveTwips(int((pxToTwips(area->width()) - 4080) / 2), int((pxToTwips(area->height()) - 4035) / 2));
        SetupSubReports();
        chkPrint[0]->setEnabled(!gbolOldDb);
        cboPrint[2]->clear();
        cboPrint[2]->addItems({QStringLiteral("+/- 0.5 NM"), QStringLiteral("+/- 1.0 NM")});
        cboPrint[2]->setEditText(QStringLiteral("+/- 0.5 NM"));
        mbolGateWidthDiffers = false;
        lblPrint[5]->setVisible(gbolHandicap);
        cboPrint[5]->setVisible(gbolHandicap);
        // The loop runs to the end, so the highest class that differs from class 0 is remembered:
        // if classes 1 and 3 differ, mintGateWidthClass is 3.
        if (gbolHandicap)
            for (int c = 1; c <= gintHandiClasses; ++c)
                if (gintPenalty.at(81, c) != gintPenalty.at(81, 0)) {
                    mbolGateWidthDiffers = true;
                    mintGateWidthClass = int16_t(c);
                }
        // Built with the system's decimal sign, giving "0.5" or "0,5", to match what DecimalSign
        // makes of typed text.
        const QString half = QStringLiteral("0") + decimalSeparator() + QStringLiteral("5");
        cboPrint[3]->clear();
        cboPrint[3]->addItems({half, QStringLiteral("1")});
        cboPrint[3]->setEditText(half);
        DecimalSign();
        SetButtons(0);
        // Filling the route and class boxes runs their click handlers, which rewrite the gate
        // width and landing factor. Those two boxes must therefore have their entries by now.
        cbo0Fill();
        if (gbytPenaltyLoaded == 0) {
            MsgBox(QStringLiteral("Penalty allowens must be set to present flight results!"), vbOKOnly,
                   QStringLiteral("Penalty"));
            if (MainWindow* main = mainWindow())
                main->openPenaltyWindow();
        }
    });
}

void frmPrintResFinalNew::Form_Unload()
{
    // Takes back one override cursor; Qt does nothing here when none is set.
    guard(this, QStringLiteral("Form_Unload"), literal(QStringLiteral("Unloading Form")),
          [&] { QApplication::restoreOverrideCursor(); });
}

// Offers a sub report only where it would list at least two competitors. Someone who is both
// female and a debutant counts for both, and an empty table keeps the base layout.
void frmPrintResFinalNew::SetupSubReports()
{
    mbolDebReport = mbolFemaleReport = false;
    applyLayout(Options::Base);
    Statement st(gcnnDatabase, QStringLiteral("SELECT Female, Deb FROM Competitor"));
    int females = 0, debutants = 0;
    while (st.step()) {
        const bool female = isTrue(st.value(0)), deb = isTrue(st.value(1));
        if (!female && !deb)
            continue;
        females += female;
        debutants += deb;
        // Once both counts have passed 1 no further row can change the layout, so the reading
        // stops.
        if (females > 1 && debutants > 1) {
            applyLayout(Options::Both);
            return;
        }
        applyLayout(females > 1 ? Options::Female : debutants > 1 ? Options::Debutant : Options::Base);
    }
}

void frmPrintResFinalNew::cbo0Fill()
{
    guard(this, QStringLiteral("cbo0Fill"), literal(QStringLiteral("cbo0Fill")), [&] {
        m_tests = preparedNavTests();
        // Returns before the class box is filled; the route box has not been touched either.
        if (m_tests.isEmpty()) {
            MsgBox(QStringLiteral("There is nothing to repport!"), vbExclamation);
            return;
        }
        {
            QSignalBlocker block(cboPrint[0]);
            cboPrint[0]->clear();
            for (const PreparedTest& t : m_tests)
                cboPrint[0]->addItem(testEntryText(t), t.navTestNr);
            // Adding entries to an empty box selects the first one, so the choice is taken back.
            // With four or more tests nothing is chosen until the user picks, and request()
            // refuses to build before that.
            cboPrint[0]->setCurrentIndex(-1);
        }
        // With two tests, choosing the first makes the handler choose the second as well, so the
        // window opens ready to print both.
        if (m_tests.size() <= 2) {
            selectEntry(0, 0);
        } else if (m_tests.size() == 3) {
            // The three tests have indexes 0 to 2, so this entry gets index 3, which the next line
            // selects.
            cboPrint[0]->addItem(kAllThree, -1);
            selectEntry(0, 3);
        }
        {
            QSignalBlocker block(cboPrint[5]);
            cboPrint[5]->clear();
            cboPrint[5]->addItem(QStringLiteral("All"));
            for (int c = 0; c <= std::min<int>(gintHandiClasses, 9); ++c)
                cboPrint[5]->addItem(QString::number(c));
            cboPrint[5]->setCurrentIndex(0);
        }
        // Called by hand because the signals were blocked; it sets mbolAllClasses, mintClass and
        // the visibility of the gate width.
        cboPrint_Click(5);
    });
}

// Picks an entry as if the user had clicked it: the box changes silently and the handler then runs
// exactly once.
void frmPrintResFinalNew::selectEntry(int index, int item)
{
    {
        QSignalBlocker block(cboPrint[size_t(index)]);
        cboPrint[size_t(index)]->setCurrentIndex(item);
    }
    cboPrint_Click(index);
}

// setChecked does not emit clicked, so the handler is called here to bring the flags and the team
// size box up to date.
void frmPrintResFinalNew::setBox(int index, bool ticked)
{
    {
        QSignalBlocker block(chkPrint[size_t(index)]);
        chkPrint[size_t(index)]->setChecked(ticked);
    }
    chkPrint_Click(index);
}

void frmPrintResFinalNew::cboPrint_Click(int index)
{
    switch (index) {
    case 0: {
        QComboBox* second = cboPrint[1];
        QSignalBlocker block(second);
        second->clear();
        const int chosen = cboPrint[0]->currentIndex();
        // One test alone, or the entry for all three with its data -1, leaves nothing to choose in
        // the second box.
        const bool single = m_tests.size() == 1 || cboPrint[0]->currentData().toInt() == -1;
        second->setVisible(!single);
        lblPrint[2]->setVisible(!single);
        // Only tests after the chosen one are offered, so no pair can hold the same test twice. Of
        // four tests, choosing the second offers the third and fourth. For a single choice the
        // loop starts at the end and adds nothing.
        const int from = single ? int(m_tests.size()) : chosen + 1;
        for (int i = from; i < m_tests.size(); ++i)
            second->addItem(testEntryText(m_tests[i]), m_tests[i].navTestNr);
        // The blank entry stands for no second test. It is added last, so a later test is
        // preselected where there is one, and it alone remains after the last test.
        second->addItem(QString(), 0);
        second->setEnabled(true);
        lblPrint[2]->setEnabled(true);
        block.unblock();
        // Goes through case 1 below, so the landing factor follows a change in either route box.
        selectEntry(1, 0);
        break;
    }
    case 1:
        // True as soon as more than one test is in the list. The factor becomes 1.0 for several
        // tests and 0.5 for one, which replaces a value typed before the route was changed.
        mbolLandingFactorOne =
            cboPrint[0]->currentText() == kAllThree || !cboPrint[1]->currentText().isEmpty();
        cboPrint[3]->setEditText(mbolLandingFactorOne ? QStringLiteral("1.0") : QStringLiteral("0.5"));
        DecimalSign();
        break;
    case 5: {
        const QString text = cboPrint[5]->currentText();
        // "All" counts as all classes only with handicap scoring on. The gate width box is hidden
        // then but keeps its text, which request() still reads.
        if (text == QLatin1String("All") && gbolHandicap) {
            mbolAllClasses = true;
            cboPrint[2]->hide();
            lblPrint[1]->hide();
            break;
        }
        mbolAllClasses = false;
        // With handicap scoring off the text is still "All", which has no leading number and gives
        // class 0.
        mintClass = CInt(plainValue(text));
        cboPrint[2]->show();
        lblPrint[1]->show();
        // The entry is halved with 2.0 to keep the fraction: 1 becomes "+/- 0.5 NM". The blanks
        // matter, because request() takes the number as the second word.
        if (gbolHandicap)
            cboPrint[2]->setEditText(QStringLiteral("+/- ") + CStr(gintPenalty.at(81, mintClass) / 2.0)
                                     + QStringLiteral(" NM"));
        break;
    }
    default:
        break;
    }
}

void frmPrintResFinalNew::chkPrint_Click(int index)
{
    (void)index;
    guard(this, QStringLiteral("chkPrint_Click"), [&] {
        if (chkPrint[0]->checkState() == Qt::Checked) {
            cboPrint[4]->show();
            cboPrint[4]->clear();
            cboPrint[4]->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
            cboPrint[4]->setEditText(QStringLiteral("3"));
            cboPrint[4]->setFocus();
            lblPrint[4]->show();
        } else if (chkPrint[0]->checkState() == Qt::Unchecked) {
            cboPrint[4]->hide();
            lblPrint[4]->hide();
        }
        // Both flags are read from the boxes on each click, whichever box it was; cmdPrint_Click
        // decides by them which further lists to run.
        mbolDebReport = chkPrint[2]->checkState() != Qt::Unchecked;
        mbolFemaleReport = chkPrint[3]->checkState() != Qt::Unchecked;
    });
}

bool frmPrintResFinalNew::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving any of the six boxes corrects the decimal sign of the two that hold a number. The
    // event is passed on, so the box still handles it itself.
    if (event->type() == QEvent::FocusOut)
        for (QComboBox* c : cboPrint)
            if (watched == c)
                DecimalSign();
    return Form::eventFilter(watched, event);
}

void frmPrintResFinalNew::DecimalSign()
{
    guard(this, QStringLiteral("DecimalSign"), literal(QStringLiteral("Error on DecimalSign")), [&] {
        for (QComboBox* box : {cboPrint[2], cboPrint[3]}) {
            const QString text = decimalSign(box->currentText());
            // The text is set only when it changes, so an entry that is already right keeps its
            // cursor and sends no change signal.
            if (text != box->currentText())
                box->setEditText(text);
        }
    });
}

// State 0 is idle and 1 is busy; other values change nothing. The team box needs the old database
// condition here as in Form_Load, or returning to idle would enable it.
void frmPrintResFinalNew::SetButtons(int state)
{
    guard(this, QStringLiteral("SetButtons"), literal(QStringLiteral("Error on SetButtons")), [&] {
        if (state != 0 && state != 1)
            return;
        const bool idle = state == 0;
        for (int i = 0; i <= 4; ++i)
            cboPrint[size_t(i)]->setEnabled(idle);
        // Kept in its place, greyed, above its team size while busy.
        chkPrint[0]->setEnabled(idle && !gbolOldDb);
        cmdPrint[0]->setEnabled(idle);
        cmdPrint[1]->setEnabled(!idle);
        cmdPrint[2]->setEnabled(idle);
    });
}

void frmPrintResFinalNew::cmdPrint_Click(int index)
{
    switch (index) {
    case 0: {
        SetButtons(1);
        // A box may still have the focus when the request starts, so its decimal sign is corrected
        // here as well.
        DecimalSign();
        const bool allThree = cboPrint[0]->currentText() == kAllThree;
        // Report_Print takes this from the member and not from its request, so it is set before
        // the first list runs.
        mbolAllThree = allThree;
        // Drops any earlier list, so that Report_Team can only work on rows built by this click.
        m_mainList.reset();
        // A refused or failed main list ends the request: its box has said
        // what is missing, and no other list of it is shown.
        bool whole = runList(allThree, FinalList::Main);
        // Runs after the main list, which fills m_mainList and m_reportValues. Its own result is
        // not looked at, so a request without a team still goes on to the debutant and female
        // lists.
        if (whole && chkPrint[0]->checkState() == Qt::Checked)
            Report_Team();
        // The result is taken over into whole, so a debutant list that is not shown also ends the
        // request before the female one.
        if (whole && mbolDebReport)
            whole = runList(allThree, FinalList::Debutant);
        if (whole && mbolFemaleReport)
            whole = runList(allThree, FinalList::Female);
        m_mainList.reset();
        // The bar shows a finished request; after a stop it starts again empty.
        if (!whole)
            pgrPrint->setValue(pgrPrint->minimum());
        SetButtons(0);
        break;
    }
    case 1:
        SetButtons(0);
        break;
    case 2:
        unloadForm();
        break;
    default:
        break;
    }
}

void frmPrintResFinalNew::Report_View(bool debRes, bool femRes)
{
    // debRes wins if both are true, and the main list is meant if neither is.
    runList(false, debRes ? FinalList::Debutant : femRes ? FinalList::Female : FinalList::Main);
}

// Reads the boxes at the moment of the call, so each list of one click gets its own request from
// the same choices.
FinalRequest frmPrintResFinalNew::request(bool allThree, FinalList list) const
{
    FinalRequest req;
    req.allThree = allThree;
    req.list = list;
    if (allThree) {
        for (int i = 0; i < 3 && i < m_tests.size(); ++i)
            req.tests.push_back({int16_t(m_tests[i].navTestNr), m_tests[i].routeName});
    } else {
        // Without a chosen test there is nothing to build (subscript out of range).
        const int first = cboPrint[0]->currentIndex();
        // The box lists the tests in the order of m_tests, so its index can be used directly. The
        // entry for all three lies one past the last test and is refused here together with no
        // choice (-1).
        if (first < 0 || first >= m_tests.size())
            throw Error(err::SubscriptOutOfRange);
        req.tests.push_back({int16_t(m_tests[first].navTestNr), m_tests[first].routeName});
        // The second box holds only part of the tests, so its index does not fit m_tests; the test
        // is found by the number stored with the entry.
        const int second = cboPrint[1]->currentData().toInt();
        if (!cboPrint[1]->currentText().isEmpty())
            for (const PreparedTest& t : m_tests)
                if (t.navTestNr == second)
                    req.tests.push_back({int16_t(t.navTestNr), t.routeName});
    }
    // "+/- 0.5 NM" splits into "+/-", "0.5" and "NM", and word 1 is the number. Text without a
    // blank gives an empty word here.
    const QStringList words = cboPrint[2]->currentText().split(QLatin1Char(' '));
    req.gateHalfWidth = float(CDbl(words.value(1)));
    req.landingFactor = cboPrint[3]->currentText();
    req.classes.handicap = gbolHandicap;
    // Without handicap scoring the class box leaves mbolAllClasses false, so all classes are set
    // here explicitly.
    req.classes.allClasses = mbolAllClasses || !gbolHandicap;
    req.classes.handiClass = mintClass;
    return req;
}

// Returns true only when the list was built to its end and shown. cmdPrint_Click relies on this to
// stop the request.
bool frmPrintResFinalNew::runList(bool allThree, FinalList list)
{
    const QString procedure = allThree ? QStringLiteral("Report_View_All") : QStringLiteral("Report_View");
    // Stays false on each way out before the report is shown, be it an error, a run not completed
    // or a failed print.
    bool shown = false;
    guard(this, procedure, [&] {
        const FinalRequest req = request(allThree, list);
        // Three tests always count with factor one in the report, whatever the route boxes last
        // set.
        if (allThree)
            mbolLandingFactorOne = true;
        EngineTiming timing;
        auto run = std::make_unique<FinalRun>(
            buildFinalResults(req, timing, frmPrintResNavigation::reportEventsOn(pgrPrint, collectCompetitionData)));
        if (!run->completed)
            return;
        if (!Report_Print(*run, list, req))
            return;
        shown = true;
        // The run is moved away only after Report_Print has used it. Only the main list is kept,
        // as the teams are formed from it alone.
        if (list == FinalList::Main)
            m_mainList = std::move(run);
    });
    return shown;
}

// Gives the remark that the routes or crews differ from the master competition, or an empty text
// in a master, outside a shared competition or without a master file.
QString frmPrintResFinalNew::routeLacksOfMaster(const std::vector<ResultTest>& tests)
{
    // In a sub competition: where its routes and crews are not the
    // master's. A master that cannot be read now marks nothing.
    if (!gbolSharedComp || gbolMaster || gstrMasterFile.isEmpty())
        return QString();
    QList<int> numbers;
    for (const ResultTest& t : tests)
        numbers << t.navTestNr;
    MasterDifferences differences;
    // The remark is an extra, so an error while opening or reading the master gives an empty text
    // and the report is still printed. The master database is open only inside this block.
    try {
        Database master;
        openOtherCompetition(master, gstrMasterFile);
        readingOtherCompetition(gstrMasterFile, [&] { differences = masterDifferences(gcnnDatabase, master, numbers); });
    } catch (const Error&) {
        return QString();
    }
    return notFinalLine(differences);
}

bool frmPrintResFinalNew::Report_Print(const FinalRun& run, FinalList list, const FinalRequest& req)
{
    return guard(this, QStringLiteral("Report_Print"), [&] {
        // The record is copied out so that the recordset is closed before the report is built. A
        // database without a competition record raises an error, and no report is shown.
        const std::optional<Record> competition = [] {
            Recordset rs(gcnnDatabase, QStringLiteral("SELECT * FROM Competition"));
            if (rs.RecordCount() == 0)
                throw noCurrentRecordError();
            rs.MoveFirst();
            return std::optional<Record>(rs.record());
        }();
        FinalReportValues v;
        v.list = list;
        v.competitionName = competition->text(QStringLiteral("CompName"));
        v.judge = competition->text(QStringLiteral("Judge"));
        v.jury = competition->text(QStringLiteral("Jury"));
        v.director = competition->text(QStringLiteral("Director"));
        v.hasJudge = gbolJudge;
        v.hasJury = gbolJury;
        v.hasDirector = gbolDirector;
        // The debutant and main lists each ask for their own trophy; the female list has none.
        v.trophy = list == FinalList::Debutant ? GetTrophy(QStringLiteral("Deb"))
            : list == FinalList::Female        ? QString()
                                               : GetTrophy(QStringLiteral("Final"));
        for (const ResultTest& t : req.tests) {
            v.testNames << t.routeName;
            v.testNumbers << t.navTestNr;
        }
        v.landingFactorOne = mbolLandingFactorOne;
        v.allThree = mbolAllThree;
        v.preliminary = chkPrint[1]->isChecked();
        v.routeLacks = routeLacksOfMaster(req.tests);
        v.landingFactor = req.landingFactor;
        // Taken from the run and not from the request, so the header names the width the results
        // were built with.
        v.gateHalfWidth = run.gateHalfWidth;
        v.handicap = gbolHandicap;
        v.gateWidthDiffers = mbolGateWidthDiffers;
        v.allClasses = mbolAllClasses;
        v.gateWidthClass = mintGateWidthClass;
        v.handiClass = mintClass;
        // Both half widths are half of their table entry, so an entry of 2 gives 1.0. Without
        // handicap scoring they keep the values the struct starts with.
        if (gbolHandicap) {
            v.classZeroHalfWidth = gintPenalty.at(81, 0) / 2.0;
            v.otherClassHalfWidth = gintPenalty.at(81, mintGateWidthClass) / 2.0;
        }
        // Looks through the rows before the report is made, because rptResFinal gets the answer
        // with its values.
        v.notFlownMarks = holdsNotFlownMark(*run.rows);
        // Kept for Report_Team, which prints the same header values under another trophy.
        if (list == FinalList::Main)
            m_reportValues = v;
        Report rpt = rptResFinal(v);
        run.rows->MoveFirst();
        rpt.bind(*run.rows);
        showReport(rpt);
    });
}

void frmPrintResFinalNew::Report_Team()
{
    // A team report runs only on the main list of this click, completed and shown.
    if (!m_mainList)
        return;
    guard(this, QStringLiteral("Report_Team"), literal(QStringLiteral("Report, navigation team")), [&] {
        MemRecordset teams;
        Diagnostics boxes;
        // The team size goes over as the text of the box. When no team can be formed, the reasons
        // gathered in boxes are shown and no report opens.
        if (!buildFinalTeams(*m_mainList->rows, cboPrint[4]->currentText(), teams, &boxes)) {
            showDiagnostics(boxes);
            return;
        }
        // A copy, so the team trophy does not alter the values stored for the main list.
        FinalReportValues v = m_reportValues;
        v.trophy = GetTrophy(QStringLiteral("Team"));
        Report rpt = rptResFinalTeam(v);
        rpt.bind(teams);
        showReport(rpt);
    });
}

} // namespace orvane
