/*
 * Lets a judge pick a test and competitor in a tree and enter yes/no answers, counts, notes and
 * runways for that flight. A click on a competitor runs GetData, which reads the stored rows and
 * the flight; Fill_TextBox then shows them with the total penalty. Find replaces the boxes with
 * what the flight check returns, and Update reads every box through sheet() and stores the result
 * as rows. The handlers share the test and competitor numbers, m_route and m_flight: the route has
 * to be loaded before the flight, and leaving a competitor empties his number, rows and flight
 * together.
 */
#include "judging/frmOtherObservations.h"
#include "judging/frmObservationTree.h"

#include "common/Settings.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/Prompts.h"
#include "navigation/NavDiagnostic.h"
#include "navigation/TimingEngine.h"
#include "results/frmPrintResNavigation.h"
#include "ui/ErrorGuard.h"
#include "ui/Focus.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

namespace {

// This window's entry in gbytFormOpen, which Form_Load sets to 0; the same number goes to the Form
// constructor.
constexpr int Slot = 22;

// The first word of each pair is the name that keyClicked compares, toolKey looks up and
// SetButtons lists, so a key renamed here has to be renamed there as well.
const std::vector<ObservationKey> kKeys = {
    {"Add", "Add competitor observations ..."},
    {"Edit", "Edit competitor observations ..."},
    {"Update", "Update competitor observations ..."},
    {"Cancel", "Cansel changes ..."},
    {"Delete", "Delete competitior observations  ..."},
    {"Find", "Find Other Observations "},
    {"Print", "Print competitior flight results ..."},
    {"Help", ""},
    {"Close", "Close Form ..."},
};

const QString kManualCheck = QStringLiteral("Manual check in View flights");

// Box numbers decide how a box behaves: 0, 7, 8 and 9 are yes/no answers, 1, 3 and 5 are counts,
// and each count has its note in the next box (2, 4, 6). Of the rest, 10 is the take-off runway,
// 12 the landing runway and 11 shows the length of a note.
bool isYesNoField(int index) { return index == 0 || index == 7 || index == 8 || index == 9; }
bool isCountField(int index) { return index == 1 || index == 3 || index == 5; }
bool isNoteField(int index) { return index == 2 || index == 4 || index == 6; }

ErrorStyle errorOn(const char* title)
{
    return ErrorStyle::errorOn(QString::fromLatin1(title));
}

bool typedDigit(const QKeyEvent* event)
{
    // A digit pressed with Ctrl, Alt or Meta is a shortcut and must not change a count.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    // The second test takes digits of other scripts, whose key code lies outside Key_0 to Key_9.
    return (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) || (text.size() == 1 && text.at(0).isDigit());
}

// A count box holds the counts the rule takes: up to two digits (any
// script's). A paste or a drop that would give it more, or anything else,
// is refused; the typed digits are the event filter's (countAfterDigit).
constexpr int CountDigits = 2;

bool countDigits(const QString& text)
{
    const QString latin = typedAscii(text);
    // "7" and "12" pass; "123", "-1" and "1a" fail. The test for empty text is needed because
    // all_of is true for an empty range.
    return !latin.isEmpty() && latin.size() <= CountDigits
        && std::all_of(latin.begin(), latin.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

class CountValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Intermediate lets the user delete the whole count before typing a new one; Invalid here
        // would make the box refuse the deletion.
        if (input.isEmpty())
            return Intermediate;
        return countDigits(input) ? Acceptable : Invalid;
    }
};

// The count box's text after one digit typed, wherever the caret stands:
// the digit replaces a text that is all selected (as the box is on
// entering it), the "0" it starts with and a count of two digits already;
// otherwise it follows the one digit the box holds ("1", then "2": 12).
QString countAfterDigit(const QString& text, bool allSelected, const QString& digit)
{
    // "75" then "3" gives "3", and "0" then "4" gives "4". An empty box is no count for
    // countDigits, so it also takes the digit alone.
    if (allSelected || !countDigits(text) || typedAscii(text) == QLatin1String("0")
        || typedAscii(text).size() >= CountDigits)
        return digit;
    return text + digit;
}

// The count of a count box (field 1, 3 or 5) and the rule's answer to it.
QString countBoxRefusal(int field, const QString& text)
{
    bool ok = false;
    const double v = localeNumber(text, &ok);
    // Boxes 1, 3 and 5 become observations 1, 2 and 3: for box 5, (5 + 1) / 2 = 3. Text that is no
    // number is passed on as an absent value, together with the text itself, and an empty answer
    // means the count is accepted.
    return otherCountRefusal((field + 1) / 2, ok ? std::optional<double>(v) : std::nullopt, text.trimmed());
}

QString mapCaption(int minutes)
{
    return QStringLiteral("Submission of competition map within ") + QString::number(minutes)
        + QStringLiteral(" minutes allowance. See Chart Marking Times protocol");
}

} // namespace

// Labels and boxes are first created by number and only then placed, because the layout cells
// below pick them by index. Tab and key handling rely on the same numbers.
frmOtherObservations::frmOtherObservations() : Form("frmOtherObservations", Slot)
{
    setCaption(QStringLiteral("Other Observations"));
    QVBoxLayout* right = buildFrame({QStringLiteral("tbrOtherObservations"), kKeys,
                                     {QStringLiteral("Help"), QStringLiteral("Close")},
                                     QStringLiteral("trwOtherObservations")});
    tbrOtherObservations = toolBar();
    trwOtherObservations = tree();
    tmrTreeViewe = treeTimer();

    for (int i = 0; i < int(lblObservations.size()); ++i) {
        lblObservations[size_t(i)] = new QLabel(this);
        lblObservations[size_t(i)]->setObjectName(QStringLiteral("lblObservations(%1)").arg(i));
    }
    // Labels 0 and 9 are left out because they show the tree path and the total penalty, filled
    // while the window is used. The text of label 8 is a start value: Form_Load and Fill_TextBox
    // put the minutes from the penalty table into it.
    const std::pair<int, const char*> captions[] = {
        {1, "Description"},
        {2, "Number of times not carrying out prescribed procedure turn."},
        {3, "Number of times flying below the minimum or above maximum altitude."},
        {4, "Number of times circling or backtracking."},
        {5, "Arrival/departure  routes and/or procedure followed."},
        {6, "Arrival at downwind/holding pattern at airfield or \"landing gate\" on time, (if given)."},
        {7, "Take-off  or passing \"start gate\" within time slot. "},
        {8, "Submission of competition map within 5 minutes allowance. See Chart Marking Times protocol"},
        {10, "Yes/No"}, {11, "Yes/No"}, {12, "Yes/No"}, {13, "Yes/No"},
        {14, "Take off on RW"}, {15, "Max 60"}, {16, "Landing on RW"},
    };
    for (const auto& [i, text] : captions)
        lblObservations[size_t(i)]->setText(QString::fromLatin1(text));
    for (int i : {17, 18, 19}) {
        lblObservations[size_t(i)]->setText(kManualCheck);
        lblObservations[size_t(i)]->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    }
    setPathLabel(lblObservations[0]);
    lblObservations[0]->setStyleSheet(QStringLiteral("background-color: rgb(224,224,224); color: rgb(0,0,255); font-weight: bold;"));
    lblObservations[0]->setMinimumHeight(twipsToPx(405));
    lblObservations[9]->setStyleSheet(QStringLiteral("color: rgb(255,0,0); font-weight: bold;"));
    lblObservations[9]->setMinimumHeight(twipsToPx(300));
    for (int i : {2, 3, 4, 5, 6, 7, 8}) {
        QLabel* l = lblObservations[size_t(i)];
        l->setWordWrap(true);
        l->setMinimumWidth(twipsToPx(2600));
        // As high as its lines at that width, whatever the user's font.
        l->setMinimumHeight(l->heightForWidth(l->minimumWidth()));
    }

    for (int i = 0; i < int(txtSpecObs.size()); ++i) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QStringLiteral("txtSpecObs(%1)").arg(i));
        // eventFilter tells the entry boxes from other watched widgets by this property, and takes
        // the box number from it. A box without it would get none of the special key and
        // double-click handling.
        f->setProperty("index", i);
        f->setAutoFillBackground(true);
        f->installEventFilter(this);
        txtSpecObs[size_t(i)] = f;
        if (isYesNoField(i) || isCountField(i) || i == 10 || i == 12 || i == 11) {
            f->setAlignment(Qt::AlignCenter);
            f->setFixedWidth(twipsToPx(i == 11 ? 500 : 700));
        } else {
            f->setMinimumWidth(twipsToPx(2400));
        }
        if (isYesNoField(i)) {
            // Nothing can be typed into an answer box directly. Its text comes through setYesNo,
            // from the Y and N keys, a double click, a stored row or the flight check, so text and
            // colour stay together.
            f->setReadOnly(true);
            setAnswerColour(f, AnswerNone);
        }
        if (isCountField(i)) {
            f->setText(QStringLiteral("0"));
            f->setValidator(new CountValidator(f));
        }
        connect(f, &QLineEdit::textChanged, this, [this, i] { txtSpecObs_Change(i); });
        onFocusIn(f, [this, i] { txtSpecObs_GotFocus(i); });
        onFocusOut(f, [this, i] { txtSpecObs_LostFocus(i); });
    }
    txtSpecObs[10]->setMaxLength(2);
    txtSpecObs[12]->setMaxLength(2);
    txtSpecObs[11]->setReadOnly(true);

    // Container 0 holds the landing runway (label 16, box 12) and container 1 the take-off runway
    // (label 14, box 10). Putting caption and box in one widget lets showManualCheck hide both at
    // once.
    for (int i = 0; i < 2; ++i) {
        picSpecObs[size_t(i)] = new QWidget(this);
        picSpecObs[size_t(i)]->setObjectName(QStringLiteral("picSpecObs(%1)").arg(i));
        auto* row = new QHBoxLayout(picSpecObs[size_t(i)]);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(lblObservations[i == 0 ? 16 : 14]);
        row->addWidget(txtSpecObs[i == 0 ? 12 : 10]);
    }

    // With the horizontal policy Ignored, a long tree path is clipped instead of forcing the
    // window wider.
    lblObservations[0]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    right->addWidget(lblObservations[0]);
    auto* grid = m_grid = new QGridLayout;
    // Captions and notes share the spare width; the narrow boxes in column 1 and the counter in
    // column 3 get none of it.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    right->addLayout(grid);
    grid->addWidget(lblObservations[1], 0, 2);
    // Rows top to bottom: caption, field, notes or hint, runway box or marker.
    grid->addWidget(lblObservations[7], 1, 0);
    grid->addWidget(txtSpecObs[0], 1, 1);
    auto* takeOffCell = new QHBoxLayout;
    takeOffCell->addWidget(lblObservations[10]);
    takeOffCell->addStretch(1);
    takeOffCell->addWidget(picSpecObs[1]);
    takeOffCell->addWidget(lblObservations[19]);
    grid->addLayout(takeOffCell, 1, 2);
    const int counts[] = {2, 3, 4};
    for (int r = 0; r < 3; ++r) {
        // For r = 1 this places label 3, count box 3 and note box 4 in grid row 3. showCounter
        // computes its row from the same arrangement, so both have to change together.
        grid->addWidget(lblObservations[size_t(counts[r])], 2 + r, 0);
        grid->addWidget(txtSpecObs[size_t(1 + 2 * r)], 2 + r, 1);
        grid->addWidget(txtSpecObs[size_t(2 + 2 * r)], 2 + r, 2);
    }
    auto* arrCell = new QHBoxLayout;
    arrCell->addWidget(lblObservations[11]);
    arrCell->addStretch(1);
    arrCell->addWidget(lblObservations[17]);
    grid->addWidget(lblObservations[5], 5, 0);
    grid->addWidget(txtSpecObs[7], 5, 1);
    grid->addLayout(arrCell, 5, 2);
    auto* lgCell = new QHBoxLayout;
    lgCell->addWidget(lblObservations[12]);
    lgCell->addStretch(1);
    lgCell->addWidget(picSpecObs[0]);
    lgCell->addWidget(lblObservations[18]);
    grid->addWidget(lblObservations[6], 6, 0);
    grid->addWidget(txtSpecObs[8], 6, 1);
    grid->addLayout(lgCell, 6, 2);
    grid->addWidget(lblObservations[8], 7, 0);
    grid->addWidget(txtSpecObs[9], 7, 1);
    grid->addWidget(lblObservations[13], 7, 2, Qt::AlignLeft);
    // The note counter, beside the note being shortened.
    grid->addWidget(lblObservations[15], 1, 3);
    grid->addWidget(txtSpecObs[11], 2, 3);
    right->addWidget(lblObservations[9]);
    right->addStretch(1);
    lblObservations[15]->hide();
    txtSpecObs[11]->hide();
    lblObservations[18]->hide();
    lblObservations[19]->hide();

    tmrSpecObs = new QTimer(this);
    tmrSpecObs->setObjectName(QStringLiteral("tmrSpecObs"));
    connect(tmrSpecObs, &QTimer::timeout, this, [this] { guard(this, "tmrSpecObs_Timer", [&] { tmrSpecObs_Timer(); }); });

    setGeometryTwips(4300, 1000, 9800, 7200);
}

// ---- Load, unload, keys of the window

void frmOtherObservations::Form_Load()
{
    gbytFormOpen[Slot] = 0;
    guard(this, "Form_Load", [&] {
        // Without a filled tree there is nothing to choose from, so the caption and the tree are
        // left alone.
        if (!fillTree(true))
            return;
        // No competitor is chosen yet, so the minutes are those of class 0; Fill_TextBox replaces
        // them with the minutes of the competitor's own handicap class.
        lblObservations[8]->setText(mapCaption(gintPenalty.at(80, 0)));
        showTree();
    });
}

void frmOtherObservations::Form_Unload()
{
    guard(this, "Form_Unload", errorOn("Error Unloading Form "), [&] {
        // The blink timer is stopped first so that it does not repaint a label while the window is
        // being taken down.
        tmrSpecObs->stop();
        stopTree();
    });
}

void frmOtherObservations::keyPressEvent(QKeyEvent* event)
{
    // The fields and the tree leave Esc to the window.
    if (event->key() == Qt::Key_Escape)
        Form_KeyDown();
    else
        Form::keyPressEvent(event);
}

void frmOtherObservations::Form_KeyDown()
{
    guard(this, "Form_KeyDown", errorOn("CalcPenalty"), [&] {
        // Esc closes the window only while no entry is open. During Add or Edit it does nothing,
        // so typed answers are not lost by one key.
        if (!mbolAddNew && !mbolEdit)
            unloadForm();
    });
}

// ---- Tree

void frmOtherObservations::loadRoute(int navTestNr)
{
    m_route = loadCheckRoute(gcnnDatabase, navTestNr);
    // The options are kept twice: this window reads them from m_route, while the globals are
    // overwritten with those of the route loaded last.
    gbolOptWpOnly = m_route.options.optWpOnly;
    gbolOptMaxAlt = m_route.options.optMaxAlt;
    gbolOptSG = m_route.options.optSG;
    gbolOptLG = m_route.options.optLG;
    gbolOptAlt = m_route.options.optAlt;
}

void frmOtherObservations::treeExpand(QTreeWidgetItem* node)
{
    guard(this, "trwOtherObservations_Expand", [&] {
        // The test number is set before anything else because the route is loaded by it, and
        // SetFields below decides from that route's options which runway boxes are shown.
        mintNavTestNr = int16_t(nodeTestNr(node));
        const QSettings settings;
        // The setting is read at each expansion, so a changed sort order takes effect the next
        // time a test is opened. The default is the text "True", which boolSettingValue turns into
        // a bool.
        sortTestChildren(node, boolSettingValue(settings.value(QStringLiteral("Properties/SortOther"), QStringLiteral("True")), true));
        loadRoute(mintNavTestNr);
        if (nodeTag(node) == QLatin1String("NavTest")) {
            setNodeImage(node, QStringLiteral("open"));
            leaveCompetitor();
        }
        lblObservations[0]->setText(nodeFullPath(node));
        SetFields(false);
        // Mode 3 leaves only Close and the tree usable until a competitor is clicked.
        SetButtons(true, 3);
    });
}

void frmOtherObservations::treeCollapse(QTreeWidgetItem* node)
{
    guard(this, "trwOtherObservations_Collapse", errorOn("Error on Collapsing Tree View"), [&] { collapseStep(node); });
}

void frmOtherObservations::collapseStep(QTreeWidgetItem* node)
{
    closeTestNode(node);
    leaveCompetitor();
    SetButtons(true, 3);
}

void frmOtherObservations::leaveCompetitor()
{
    // A test opened or closed: the values, runways and total of the
    // competitor shown before go with him.
    mintCompNr = 0;
    // The rows, the flight and both runway texts go together, since Find and a runway flip use
    // them without reading them again. m_route stays, because it belongs to the test and not to
    // the competitor.
    rstNavTestOther.clear();
    m_flight = CheckFlightData();
    mstrStartRW.clear();
    mstrLandingRW.clear();
    ClearTextBox();
    // ClearTextBox does not touch the runway boxes, so they are emptied here.
    txtSpecObs[10]->clear();
    txtSpecObs[12]->clear();
}

void frmOtherObservations::treeNodeClick(QTreeWidgetItem* node)
{
    // One box for a failing step, then the handler ends.
    guard(this, "trwOtherObservations_NodeClick", errorOn("Error on Clicking Tree View Node"), [&] {
        mstrCompetitor = node->text(0);
        if (toggleTestNode(node)) {
            lblObservations[0]->setText(nodeFullPath(node));
        } else if (nodeTag(node) == QLatin1String("Competitors")) {
            // Both numbers are taken from the clicked node before GetData runs, because everything
            // it reads, and everything Update, Delete or a runway flip writes later, is addressed
            // by them.
            mintNavTestNr = int16_t(nodeTestNr(node));
            mintCompNr = int16_t(nodeCompNr(node));
            // The competitor's own test's route, whichever test was expanded last.
            if (m_route.navTestNr != mintNavTestNr || m_route.points.empty())
                loadRoute(mintNavTestNr);
            // The new path is shown only for a flight with a track. When a read failed, or the
            // take-off time or the track is missing, GetData returns false and has already set the
            // window for that case.
            if (GetData())
                lblObservations[0]->setText(nodeFullPath(node));
        }
    });
}

void frmOtherObservations::SetTreeChBox()
{
    guard(this, "SetTreeChBox", [&] { markTree(ObservationTable::Other); });
}

// ---- The competitor's rows

bool frmOtherObservations::GetData()
{
    // Set only once a track was found. The result is true when all reads succeeded and the flight
    // has a track; a competitor without one still gets his stored rows shown, but the answer is
    // false.
    bool hasTrack = false;
    const bool ok = guard(this, "GetData", [&] {
        if (!hasTakeOffTime(gcnnDatabase, mintNavTestNr, mintCompNr)) {
            // The check of his flight starts from his take-off time: nothing
            // can be entered for him yet.
            m_flight = CheckFlightData();
            rstNavTestOther.clear();
            ClearTextBox();
            SetButtons(true, 3);
            MsgBox(mstrCompetitor + QStringLiteral(" has no take-off time yet in this test. Set the take-off times of "
                                                   "its start list in Navigation Tests (Optimize Takeoff Times) before "
                                                   "entering the crew's observations."),
                   vbExclamation, QStringLiteral("Take-off time missing"));
            // This leaves only the lambda, so guard sees no failure and the block for failed reads
            // is skipped; GetData still returns false because hasTrack was never set.
            return;
        }
        rstNavTestOther = readOtherObservations(gcnnDatabase, mintNavTestNr, mintCompNr);
        // Kept for Update and for the long-note question, which both measure notes against this
        // size.
        mintNotesSize = notesFieldSize(gcnnDatabase);
        // The class has to be known before Fill_TextBox runs, since both the total penalty and the
        // minutes in the map caption depend on it.
        gintHandiClass = HandicapClassOf(mintCompNr);
        // Mode 0 offers Add for a competitor without stored rows; mode 1 offers Edit, Delete and
        // Print for one who has them.
        SetButtons(true, rstNavTestOther.empty() ? 0 : 1);
        // Uses the landing option of m_route, so the route of this test must be loaded already;
        // treeNodeClick sees to that before it calls GetData.
        m_flight = loadCheckFlight(gcnnDatabase, mintNavTestNr, mintCompNr, m_route.options.optLG, gintPenalty);
        mstrStartRW = m_flight.competitor.startRW;
        mstrLandingRW = m_flight.competitor.landingRW;
        Fill_TextBox();
        hasTrack = !m_flight.track.empty();
        if (hasTrack)
            return;
        if (!gbolSharedComp || !gbolMaster) {
            MsgBox(noTrackSavedText(mstrCompetitor, gbolSharedComp), vbExclamation, QStringLiteral("Track data missing"));
        }
        // Has to follow SetButtons, which turns Add on when no rows are stored.
        toolKey(QStringLiteral("Add"))->setEnabled(false);
        const QString path = lblObservations[0]->text();
        // The path is cut two characters into its first run of three blanks: a run starting at
        // position 10 leaves 12 characters. What remains holds no such run, so cutting again
        // changes nothing.
        const int blanks = path.indexOf(QStringLiteral("   "));
        if (blanks >= 0)
            lblObservations[0]->setText(path.left(blanks + 2));
    });
    if (!ok) {
        // Nothing of the competitor could be read: nothing of another one may be stored under him.
        m_flight = CheckFlightData();
        rstNavTestOther.clear();
        ClearTextBox();
        SetButtons(true, 3);
    }
    return ok && hasTrack;
}

void frmOtherObservations::setYesNo(int index, const QString& text)
{
    // Text and colour of an answer box change together here. Setting the text directly would leave
    // the shade of the previous answer behind it.
    QLineEdit* f = txtSpecObs[size_t(index)];
    f->setText(text);
    switch (yesNoShade(text)) {
    case YesNoShade::Yes: setAnswerColour(f, AnswerCorrect); break;
    case YesNoShade::No: setAnswerColour(f, AnswerIncorrect); break;
    case YesNoShade::None: setAnswerColour(f, AnswerNone); break;
    }
}

void frmOtherObservations::ClearTextBox()
{
    guard(this, "ClearTextBox", errorOn("Error on Clearing Labels"), [&] {
        for (int i : {0, 7, 8, 9})
            setYesNo(i, QString());
        // An untouched count is "0" and not empty, so leaving the box does not bring up the
        // message about a numeric value.
        for (int i : {1, 3, 5})
            txtSpecObs[size_t(i)]->setText(QStringLiteral("0"));
        for (int i : {2, 4, 6})
            txtSpecObs[size_t(i)]->clear();
        lblObservations[9]->clear();
    });
}

void frmOtherObservations::Fill_TextBox()
{
    guard(this, "Fill_TextBox", errorOn("Error on Filling Text Boxes"), [&] {
        ClearTextBox();
        lblObservations[9]->clear();
        // The runways come with the competitor's flight and not with the observation rows, so they
        // are shown before the test for rows and appear for a competitor who has none.
        txtSpecObs[10]->setText(mstrStartRW);
        txtSpecObs[12]->setText(mstrLandingRW);
        if (rstNavTestOther.empty())
            return;
        // Maps an observation number to its answer box: 0 to box 0, 4 to 7, 5 to 8 and 6 to 9.
        // Observations 1 to 3 are counts and have no entry.
        const int yesNoField[] = {0, -1, -1, -1, 7, 8, 9};
        for (const auto& row : rstNavTestOther) {
            // Keeps a stored number outside 0 to 6 from reading beyond the table above or choosing
            // a box that does not exist.
            if (row.obsIndex < 0 || row.obsIndex > 6)
                continue;
            if (isYesNoObservation(row.obsIndex)) {
                const int f = yesNoField[row.obsIndex];
                // A stored 0 is No and a stored 1 is Yes. A row without a value, or with another
                // one, leaves the box empty as ClearTextBox set it.
                if (row.nos && *row.nos == 0)
                    setYesNo(f, QStringLiteral("No"));
                else if (row.nos && *row.nos == 1)
                    setYesNo(f, QStringLiteral("Yes"));
            } else if (row.nos) {
                // Observation 2 goes to count box 2 * 2 - 1 = 3 and its note to box 4. This is the
                // reverse of the step in countBoxRefusal.
                const int f = 2 * row.obsIndex - 1;
                txtSpecObs[size_t(f)]->setText(QString::number(*row.nos));
                if (row.notes)
                    txtSpecObs[size_t(f + 1)]->setText(*row.notes);
            }
        }
        // A count stored by another door beyond what the rule takes is named,
        // with the competitor; no total is computed from it.
        QStringList refused;
        // Every refused row is collected first, so one message names them all instead of one box
        // per row.
        for (const auto& row : rstNavTestOther)
            if (const QString r = otherObservationRowRefusal(row); !r.isEmpty())
                refused << r;
        if (!refused.isEmpty()) {
            MsgBox(QStringLiteral("The other observations stored for %1 hold a count this window does not take:\n%2\n"
                                  "Edit them to correct it; no total is shown until then.")
                       .arg(mstrCompetitor, refused.join(QLatin1Char('\n'))),
                   vbExclamation, QStringLiteral("Other Observations"));
            return;
        }
        const OtherPenalty p = OtherObsPenalty(rstNavTestOther, gintPenalty, gintHandiClass);
        const QString text = penaltyLine(QStringLiteral("Total penalty other observations,  "), p.total);
        const QString map = mapCaption(gintPenalty.at(80, gintHandiClass));
        lblObservations[9]->setText(text);
        lblObservations[8]->setText(map);
    });
}

ObservationSheet frmOtherObservations::sheet() const
{
    // The sheet uses the box numbers as they are, entry 3 being box 3. Update, Find and the
    // long-note question all depend on this when they go from an entry back to its box.
    ObservationSheet s;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = txtSpecObs[i]->text();
    return s;
}

// ---- States

void frmOtherObservations::SetButtons(bool enabled, int mode)
{
    // The mode picks the row: 0 no rows stored, 1 rows stored, 2 and 4 an open entry, 3 no
    // competitor to work on. Rows 2 and 4 differ only in Find, and both lock the tree, so the
    // competitor cannot change under an open entry.
    guard(this, "SetButtons", errorOn("Error on Setting Buttons"), [&] {
        // Add, Edit, Update, Cancel, Delete, Find, Print, Close, tree:
        // 1 = E, 0 = not E, -1 unchanged.
        static const std::vector<std::vector<int>> states = {
            {1, 0, 0, 0, 0, -1, 0, 1, 1},
            {0, 1, 0, 0, 1, 0, 1, 1, 1},
            {0, 0, 1, 1, 0, 1, 0, 0, 0},
            {0, 0, 0, 0, 0, 0, 0, 1, 1},
            {0, 0, 1, 1, 0, 0, 0, 0, 0},
        };
        applyButtons(enabled, mode, {"Add", "Edit", "Update", "Cancel", "Delete", "Find", "Print", "Close"}, states);
    });
}

void frmOtherObservations::showManualCheck(bool takeOff, bool manual)
{
    // Either the runway box or its red marker is visible, never both: container 1 with label 19
    // for take-off, container 0 with label 18 for landing.
    QWidget* box = picSpecObs[takeOff ? 1 : 0];
    QLabel* marker = lblObservations[takeOff ? 19 : 18];
    box->setVisible(!manual);
    marker->setVisible(manual);
}

void frmOtherObservations::SetFields(bool enabled)
{
    guard(this, "SetFields", errorOn("Error on Setting Fields"), [&] {
        // The markers are set afresh from the route's options, which also takes back a marker that
        // the flight check of an earlier competitor had switched on.
        showManualCheck(true, !m_route.options.optSG);
        showManualCheck(false, !m_route.options.optLG);
        QLabel* arrDep = lblObservations[17];
        // The marker disappears when the route has both departure and arrival points. With only
        // one of them it names the other: arrival points alone ask for a check of the departure.
        arrDep->setVisible(!(gbolDepPoints && gbolArrPoints));
        if (gbolArrPoints && !gbolDepPoints)
            arrDep->setText(QStringLiteral("Check Departure in View flight"));
        else if (gbolDepPoints && !gbolArrPoints)
            arrDep->setText(QStringLiteral("Check Arrival in View Flight"));
        for (QLineEdit* f : txtSpecObs)
            f->setEnabled(enabled);
        txtSpecObs[11]->hide();
        lblObservations[15]->hide();
    });
}

// ---- Fields

bool frmOtherObservations::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && field->property("index").isValid()) {
        const int index = field->property("index").toInt();
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const int key = keyReleasedInField(field, event);
            // A digit typed into a count box is one digit of the count,
            // wherever the caret stands (countAfterDigit).
            if (event->type() == QEvent::KeyPress && isCountField(index) && field->isEnabled() && !field->isReadOnly()
                && typedDigit(static_cast<QKeyEvent*>(event))) {
                // The digit is put in at the key press and the event ends here; passed on, the
                // line edit would insert the same digit a second time. The release that follows is
                // what moves on to the notes.
                const bool allSelected = field->hasSelectedText() && field->selectedText() == field->text();
                field->setText(countAfterDigit(field->text(), allSelected, static_cast<QKeyEvent*>(event)->text()));
                return true;
            }
            // A count box moves on to its notes once it holds two digits,
            // never after one (a second may follow: Tab moves on then) nor
            // when another key (Ctrl+A, a modifier) is released.
            if (key
                && (!isCountField(index)
                    || (typedDigit(static_cast<QKeyEvent*>(event)) && typedAscii(field->text()).size() == CountDigits)))
                txtSpecObs_KeyUp(index, key);
            // Tab in a yes/no field is a key like any other there.
            const int pressed = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
            if (isYesNoField(index) && (pressed == Qt::Key_Tab || pressed == Qt::Key_Backtab))
                return true;
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // Ending the event here keeps the line edit from selecting a word after the flip.
            txtSpecObs_DblClick(index);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmOtherObservations::txtSpecObs_KeyUp(int index, int key)
{
    guard(this, "txtSpecObs_KeyUp", [&] {
        if (index == 10 && (key == Qt::Key_Return || key == Qt::Key_Enter))
            return;
        QLineEdit* f = txtSpecObs[size_t(index)];
        if (isYesNoField(index)) {
            // Typing a capital Y also releases Shift. Without this test that release would count
            // as a wrong key, clear the answer and bring up the message.
            if (key == Qt::Key_Shift)
                return;
            f->selectAll();
            if (key == Qt::Key_Y) {
                setYesNo(index, QStringLiteral("Yes"));
            } else if (key == Qt::Key_N) {
                setYesNo(index, QStringLiteral("No"));
            } else {
                // Any key other than Y or N clears the answer, and the focus stays here until one
                // of them is given.
                setYesNo(index, QString());
                MsgBox(QStringLiteral(" Enter Yes or No "), vbExclamation, QStringLiteral("Enter a Value"));
                f->setFocus(Qt::OtherFocusReason);
                return;
            }
        } else if ((index == 10 || index == 12) && f->text().size() == 2) {
            // Either runway box is checked at its second character.
            if (const auto refusal = runwayRefusal(typedLeadingValue(f->text()))) {
                MsgBox(*refusal, vbExclamation);
                f->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        // Indexed by box number: each count leads to its note, 0 to 1, 7 to 8, 8 to 9, and 9 back
        // to 0. -1 keeps the focus, as in the notes, which take free text of any length.
        const int next[] = {1, 2, -1, 4, -1, 6, -1, 8, 9, 0, -1, -1, -1};
        if (next[index] >= 0)
            txtSpecObs[size_t(next[index])]->setFocus(Qt::OtherFocusReason);
    });
}

void frmOtherObservations::txtSpecObs_DblClick(int index)
{
    guard(this, "txtSpecObs_DblClick", [&] {
        // A disabled box flips nothing. For a runway this matters most, since its flip goes to the
        // database at once and does not wait for Update.
        if (!txtSpecObs[size_t(index)]->isEnabled())
            return;
        if (isYesNoField(index)) {
            // An empty answer becomes Yes as well; only a Yes turns into No.
            setYesNo(index, txtSpecObs[size_t(index)]->text() == QLatin1String("Yes") ? QStringLiteral("No")
                                                                                      : QStringLiteral("Yes"));
        } else if (index == 10 || index == 12) {
            // The runway typed is checked as the boxes and the start list
            // check it: "99" is no runway to flip into 81.
            if (const auto refusal = runwayRefusal(typedLeadingValue(txtSpecObs[size_t(index)]->text()))) {
                MsgBox(*refusal, vbExclamation);
                txtSpecObs[size_t(index)]->setFocus(Qt::OtherFocusReason);
                txtSpecObs[size_t(index)]->selectAll();
                return;
            }
            // Stored first, shown after: the box never shows a flip that was
            // not stored. The other runway not yet entered stays so.
            const QString flipped = flippedRunway(txtSpecObs[size_t(index)]->text());
            const QString start = index == 10 ? flipped : mstrStartRW;
            const QString landing = index == 12 ? flipped : mstrLandingRW;
            // Both runways are written each time, so the one not clicked is passed with its
            // current value. Cancel does not undo this, because it only reads the stored data
            // again.
            storeRunways(gcnnDatabase, mintNavTestNr, mintCompNr, start, landing);
            mstrStartRW = start;
            mstrLandingRW = landing;
            txtSpecObs[size_t(index)]->setText(flipped);
        }
    });
}

void frmOtherObservations::showCounter(int noteIndex)
{
    // Notes 2, 4 and 6 sit in grid rows 2, 3 and 4: for note 4, 4 / 2 + 1 = 3. The counter goes in
    // that row and its caption in the row above. Adding a widget that is already in the layout
    // moves it.
    const int row = noteIndex / 2 + 1;
    m_grid->addWidget(lblObservations[15], row - 1, 3);
    m_grid->addWidget(txtSpecObs[11], row, 3);
    lblObservations[15]->show();
    txtSpecObs[11]->show();
    txtSpecObs[11]->setText(QString::number(txtSpecObs[size_t(noteIndex)]->text().size()));
    // The counter takes a column of its own: the window widens (to 10425
    // twips at least) so the labels on the right keep the room they need.
    if (QWidget* f = frame()) {
        // The layout is brought up to date first, so that minimumSizeHint below already counts the
        // labels just shown.
        layout()->activate();
        // The frame's width minus the window's own is the border around it, added so that the
        // content gets its full minimum. The frame is only ever made wider here.
        const int need = std::max(twipsToPx(10425), minimumSizeHint().width() + f->width() - width());
        if (f->width() < need)
            f->resize(need, f->height());
    }
}

void frmOtherObservations::txtSpecObs_GotFocus(int index)
{
    guard(this, "txtSpecObs_GotFocus", [&] {
        // The counter appears only after the user chose to shorten a note. Otherwise entering a
        // note does nothing, while a count is selected whole so that the next digit replaces it.
        if (isNoteField(index) && mbolEditNotes)
            showCounter(index);
        else if (isCountField(index) || index == 10)
            txtSpecObs[size_t(index)]->selectAll();
    });
}

void frmOtherObservations::txtSpecObs_Change(int index)
{
    // Filling or clearing a note from code raises this signal too; the flag limits the counter to
    // the time a note is being shortened.
    if (!isNoteField(index) || !mbolEditNotes)
        return;
    guard(this, "txtSpecObs_Change", [&] {
        txtSpecObs[11]->setText(QString::number(txtSpecObs[size_t(index)]->text().size()));
    });
}

void frmOtherObservations::txtSpecObs_LostFocus(int index)
{
    if (!isCountField(index))
        return;
    guard(this, "txtSpecObs_LostFocus", [&] {
        QLineEdit* f = txtSpecObs[size_t(index)];
        // Disabling the box that has the focus makes it lose the focus. The test keeps the message
        // away when an entry is closed that way.
        if (!f->isEnabled() || isNumeric(f->text()))
            return;
        MsgBox(QStringLiteral("Enter a numeric value!"), vbExclamation);
        f->setFocus(Qt::OtherFocusReason);
        f->selectAll();
    });
}

// ---- Toolbar and records

void frmOtherObservations::keyClicked(const QString& key)
{
    // Keys that recordKey has handled end here; what follows is for the keys special to this
    // window.
    if (recordKey(key))
        return;
    if (key == QLatin1String("Find")) {
        ObservationsFind();
        // Find stays off after one run until SetButtons sets the keys again.
        toolKey(QStringLiteral("Find"))->setEnabled(false);
    } else if (key == QLatin1String("Print")) {
        // The competitor's detailed flight result in the result window.
        frmPrintResNavigation::ShowCompetitorReport(frmPrintResNavigation::Flight, mintNavTestNr, mintCompNr, false);
    } else if (key == QLatin1String("Help")) {
        ShowHelp(QStringLiteral("entry-windows"));
    }
}

void frmOtherObservations::recordAdd()
{
    guard(this, "NavTestOtherAdd", errorOn("Error on Add Records"), [&] {
        if (m_flight.track.empty())
            SetButtons(false, 4);
        // A new entry starts with all four answers at Yes, so the judge changes only the
        // exceptions.
        for (int i : {0, 7, 8, 9})
            setYesNo(i, QStringLiteral("Yes"));
        mbolEditNotes = false;
        mbolAddNew = true;
        txtSpecObs[0]->setFocus(Qt::OtherFocusReason);
    });
}

void frmOtherObservations::recordEdit()
{
    guard(this, "NavTestOtherEdit", errorOn("Error on Changing Records"), [&] {
        SetFields(true);
        mbolEditNotes = false;
        mbolEdit = true;
        txtSpecObs[0]->setFocus(Qt::OtherFocusReason);
    });
}

bool frmOtherObservations::recordUpdate()
{
    // A note longer than its column is asked about as the flight check asks:
    // Yes keeps the entry with that note to edit, No stores it cut.
    const ObservationSheet typed = sheet();
    // Each count is checked by the one count rule before anything is stored;
    // the entry stays open with what was typed.
    for (int field : {1, 3, 5}) {
        // Checks the text taken at the start and not the box, so what is checked is what gets
        // stored.
        const QString refusal = countBoxRefusal(field, typed[size_t(field)]);
        if (refusal.isEmpty())
            continue;
        MsgBox(refusal, vbExclamation, QStringLiteral("Other Observations"));
        txtSpecObs[size_t(field)]->setFocus(Qt::OtherFocusReason);
        txtSpecObs[size_t(field)]->selectAll();
        return false;
    }
    // Asked only after all counts have passed. A true answer means the user wants to edit the
    // note, so nothing is written and the entry stays open; otherwise the rows are built with the
    // column size as the limit.
    if (const int note = longNoteField(typed, mintNotesSize); note >= 0 && askToEditLongNote(typed, note))
        return false;
    return guard(this, "NavTestOtherUpdate", errorOn("Error on Updating Records"), [&] {
        // Comes before the flags and keys are reset: if the write fails, the entry is still marked
        // as open with the typed values in the boxes, and false is returned.
        writeOtherObservations(gcnnDatabase, mintNavTestNr, mintCompNr, otherObservationRows(typed, mintNotesSize));
        rstNavTestOther.clear();
        SetTreeChBox();
        SetFields(false);
        SetButtons(true, 1);
        mbolAddNew = false;
        mbolEdit = false;
        mbolEditNotes = false;
        trwOtherObservations->setFocus(Qt::OtherFocusReason);
    });
}

void frmOtherObservations::recordCancel()
{
    guard(this, "NavTestOtherCancel", errorOn("Error on Cancel Changes"), [&] {
        mbolEdit = false;
        mbolAddNew = false;
        // Cleared before the boxes are filled again, so the restored notes do not drive the
        // counter.
        mbolEditNotes = false;
        // Reads the stored rows again and sets the keys to match, which throws away what was
        // typed.
        GetData();
        Fill_TextBox();
    });
}

void frmOtherObservations::recordDelete()
{
    guard(this, "NavTestOtherDelete", errorOn("Error on Deleting Records"), [&] {
        if (rstNavTestOther.empty())
            return;
        deleteRows(ObservationTable::Other, mintNavTestNr, mintCompNr);
        // Emptied only after the delete succeeded, so a failure leaves the rows in memory in step
        // with the table.
        rstNavTestOther.clear();
    });
}

// ---- The flight check

void frmOtherObservations::ObservationsFind()
{
    guard(this, "ObservationsFind", [&] {
        // The check works on a copy, so m_flight stays as loaded. The runways come from the
        // members because a flip updates those and not m_flight.
        CheckFlightData flight = m_flight;
        flight.competitor.name = mstrCompetitor;
        flight.competitor.startRW = mstrStartRW;
        flight.competitor.landingRW = mstrLandingRW;
        // The namespace has to be written out: inside the class the plain name means this method,
        // which would hide the free function.
        const FlightCheckResult r =
            orvane::ObservationsFind(flightCheckInput(m_route, flight, readCheckSettings(gcnnDatabase), sheet()));
        showDiagnostics(r.messages);
        for (int i = 0; i < int(txtSpecObs.size()); ++i) {
            // Box 11 shows the length of a note and is no answer, so the result does not overwrite
            // it.
            if (i == 11)
                continue;
            if (isYesNoField(i))
                setYesNo(i, r.sheet[size_t(i)]);
            else
                txtSpecObs[size_t(i)]->setText(r.sheet[size_t(i)]);
        }
        // The check can only switch a marker on here; going back to the runway box is left to
        // SetFields.
        if (r.takeOffManualCheck)
            showManualCheck(true, true);
        if (r.landingManualCheck)
            showManualCheck(false, true);
        // After a failed check the messages and the returned sheet are still shown, but there is
        // no question about a note and no blinking.
        if (r.failed)
            return;
        // No keeps the entry with the long note in view; Update asks again.
        if (r.longNote >= 0)
            askToEditLongNote(r.sheet, r.longNote);
        // Half a second per tick and eight ticks make the caption blink for four seconds.
        tmrSpecObs->setInterval(500);
        tmrSpecObs->start();
    });
}

bool frmOtherObservations::askToEditLongNote(const ObservationSheet& s, int note)
{
    const NoteLengthQuestion q = notesLengthQuestion(mintNotesSize);
    const bool edit = MsgBox(q.text, vbYesNo | vbExclamation, q.title) == vbYes;
    if (edit) {
        // Set before the focus moves, because the focus handler shows the counter only with this
        // flag. The direct call to showCounter covers a note that already has the focus and so
        // gets no new focus event.
        mbolEditNotes = true;
        txtSpecObs[size_t(note)]->setFocus(Qt::OtherFocusReason);
        showCounter(note);
    }
    // The whole note goes to the clipboard whichever answer was given, so text that Update cuts
    // off can still be pasted elsewhere.
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    clip->setText(s[size_t(note)]);
    return edit;
}

void frmOtherObservations::tmrSpecObs_Timer()
{
    ++intBlink;
    QPalette pal = lblObservations[8]->palette();
    const QColor normal = QApplication::palette().color(QPalette::ButtonText);
    // The current colour decides the next one, so each tick flips between red and normal. Eight is
    // even, so a caption that starts in the normal colour also ends in it. A second Find during
    // the blinking only uses up the ticks that are left.
    const bool isNormal = pal.color(QPalette::WindowText) == normal;
    pal.setColor(QPalette::WindowText, isNormal ? QColor(255, 0, 0) : normal);
    lblObservations[8]->setPalette(pal);
    if (intBlink >= 8) {
        tmrSpecObs->stop();
        intBlink = 0;
    }
}

} // namespace orvane
