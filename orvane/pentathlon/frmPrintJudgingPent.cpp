/*
 * Runs the window that prints the pentathlon timing sheets. The constructor builds the controls
 * once; setupKind then shows, hides and resets them for the kind in gintPentKind, so that global
 * and gintPentTestNr have to be set before openKind is called. viewReport gathers the input in a
 * PentSheetRequest, gets the sheet's rows, settles the start times with the database and then
 * previews the report. The start times come before the report because showStoredStarts works on
 * the same sheet the report is built from.
 */
#include "pentathlon/frmPrintJudgingPent.h"

#include "database/Connect.h"
#include "database/Globals.h"
#include "pentathlon/frmPrintResPent.h"
#include "pentathlon/rptJudgingPent.h"
#include "ui/WindowGlobals.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "ui/MaskEdit.h"
#include "ui/PrintWindow.h"
#include "ui/Prompts.h"
#include "ui/ReportPreview.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvane {

frmPrintJudgingPent::frmPrintJudgingPent() : Form(QStringLiteral("frmPrintJudgingPent"))
{
    setCaption(QStringLiteral("Timeing form "));
    lblPrint[0] = new QLabel(QStringLiteral("Staring method"), this);
    lblPrint[1] = new QLabel(QStringLiteral("First start time"), this);
    lblPrint[2] = new QLabel(QStringLiteral("Staring interval"), this);
    m_methods = new QButtonGroup(this);
    // The position in this list is also the button's id in the group and the index optPrint_Click
    // gets. viewReport maps 0, 1 and 2 back to Pursuit, Sequence and Mass, so a new order here
    // needs the same change in both.
    const char* methods[] = {"Pursuit", "Sequence", "Mass"};
    auto* methodRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        lblPrint[size_t(i)]->setObjectName(QStringLiteral("lblPrint%1").arg(i));
        optPrint[size_t(i)] = new QRadioButton(QLatin1String(methods[i]), this);
        optPrint[size_t(i)]->setObjectName(QStringLiteral("optPrint%1").arg(i));
        m_methods->addButton(optPrint[size_t(i)], i);
        methodRow->addWidget(optPrint[size_t(i)]);
    }
    methodRow->addStretch(1);
    lblPursuit = new QLabel(this);
    lblPursuit->setObjectName(QStringLiteral("lblPursuit"));
    lblPursuit->setWordWrap(true);
    lblPursuit->hide();
    mskPrint = new QLineEdit(this);
    mskPrint->setObjectName(QStringLiteral("mskPrint"));
    // A 0 in a Qt input mask permits a digit but does not require one, so an empty or half-filled
    // time can reach viewReport.
    mskPrint->setInputMask(QStringLiteral("00:00:00;_"));
    QFont f = mskPrint->font();
    f.setPointSize(10);
    mskPrint->setFont(f);
    mskPrint->setFixedWidth(twipsToPx(1200));
    lblPrint[1]->setBuddy(mskPrint);
    cboPrint = new QComboBox(this);
    cboPrint->setObjectName(QStringLiteral("cboPrint"));
    cboPrint->setEditable(true);
    cboPrint->setFixedWidth(twipsToPx(1200));
    lblPrint[2]->setBuddy(cboPrint);
    auto* box = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    box->addLayout(grid);
    grid->addWidget(lblPrint[0], 0, 0, 1, 2);
    grid->addLayout(methodRow, 1, 0, 1, 2);
    grid->addWidget(lblPursuit, 2, 0, 1, 2);
    grid->addWidget(lblPrint[1], 3, 0);
    grid->addWidget(mskPrint, 4, 0);
    grid->addWidget(lblPrint[2], 3, 1);
    grid->addWidget(cboPrint, 4, 1);
    grid->setColumnStretch(1, 1);
    cmdPrint[0] = new QPushButton(QStringLiteral("View Report"), this);
    cmdPrint[1] = new QPushButton(QStringLiteral("Exit"), this);
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cmdPrint[size_t(i)]->setObjectName(QStringLiteral("cmdPrint%1").arg(i));
        buttons->addWidget(cmdPrint[size_t(i)]);
        if (i == 0)
            buttons->addStretch(1);
    }
    box->addStretch(1);
    box->addLayout(buttons);
    pgrPrint = printProgressBar(this);
    box->addWidget(pgrPrint);

    connect(m_methods, &QButtonGroup::idClicked, this, [this](int id) { optPrint_Click(id); });
    connect(cmdPrint[0], &QPushButton::clicked, this, guarded(this, QStringLiteral("cmdPrint_Click"), [this] { viewReport(); }));
    connect(cmdPrint[1], &QPushButton::clicked, this, [this] { unloadForm(); });
    setFixedSizeTwips(3945, 3270);
}

// setupKind is called here just for a window that is already loaded; a new one is set up by its
// own Form_Load. The focus is set last, since mskPrint cannot count as visible before the window
// itself is shown.
frmPrintJudgingPent* frmPrintJudgingPent::openKind()
{
    // A window already open is set up again for the sheet chosen now.
    if (frmPrintJudgingPent* w = loaded())
        w->setupKind();
    frmPrintJudgingPent* w = open();
    if ((gintPentKind == 3 || gintPentKind == 5) && w->mskPrint->isVisible())
        w->mskPrint->setFocus();
    return w;
}

void frmPrintJudgingPent::Form_Load()
{
    CenterChild(this, -1, -1);
    setupKind();
}

// Serves a new window as well as one still set up for another kind, so it puts back whatever the
// former kind may have changed: checked and greyed methods, label text, the pursuit note and the
// window size. For a kind other than 2, 3 or 5 the caption stays as it was.
void frmPrintJudgingPent::setupKind()
{
    guard(this, QStringLiteral("Form_Load"), [&] {
        const int kind = gintPentKind;
        // No method chosen until the set-up chooses one.
        m_methods->setExclusive(false);
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // switched off around this loop and on again after it.
        for (QRadioButton* o : optPrint) {
            o->setChecked(false);
            o->setVisible(kind == 5);
            o->setEnabled(true);
        }
        m_methods->setExclusive(true);
        lblPrint[0]->setVisible(kind == 5);
        lblPrint[1]->setVisible(kind == 3 || kind == 5);
        // optPrint_Click changes this text to "Start time" for a mass start, so it is set back
        // here.
        lblPrint[1]->setText(QStringLiteral("First start time"));
        lblPrint[2]->setVisible(kind == 3);
        mskPrint->setVisible(kind == 3 || kind == 5);
        cboPrint->setVisible(kind == 3);
        switch (kind) {
        case 2: setCaption(QStringLiteral("Timeing form Swimming")); break;
        case 3: setCaption(QStringLiteral("Timeing form Orientation")); break;
        case 5: setCaption(QStringLiteral("Timeing form Cross-country")); break;
        default: break;
        }
        // Cross-country needs the intervals too, although their box is still hidden: choosing
        // Sequence shows it later without filling it.
        if (kind == 3 || kind == 5)
            Fill_Interval();
        lblPursuit->hide();
        // An earlier refusal of pursuit may have made the window taller, so the plain size is
        // restored before the new check.
        setFixedSizeTwips(3945, 3270);
        if (kind == 5) {
            Diagnostics boxes;
            // An empty text means pursuit can be offered; otherwise the text is the reason shown
            // in lblPursuit. Messages gathered during the check are shown separately, before the
            // controls change.
            const QString why = pursuitRefusal(gintPentTestNr, &boxes);
            const bool pursuit = why.isEmpty();
            showDiagnostics(boxes);
            optPrint[0]->setEnabled(pursuit);
            // A grey "Pursuit" says why, under the methods; the window grows
            // to hold the words.
            lblPursuit->setText(why);
            lblPursuit->setVisible(!pursuit);
            // The label's height is measured in pixels for a width of 3945 - 480 = 3465 twips,
            // then turned back into twips. Words 300 twips high give a window of 3270 + 300 + 120
            // = 3690.
            if (!pursuit)
                setFixedSizeTwips(3945, 3270 + int(pxToTwips(lblPursuit->heightForWidth(twipsToPx(3945 - 480)))) + 120);
            if (pursuit) {
                // Checking a button in code does not send idClicked, so the handler is called
                // directly to arrange the labels and boxes.
                optPrint[0]->setChecked(true);
                optPrint_Click(0);
            }
        }
    });
}

// Offers ten intervals from 0:30 to 5:00; 90 seconds, for example, becomes 90 / 60 = 1 and 90 % 60
// = 30, shown as 1:30. The first item added to an empty combo box becomes current, so the
// selection is cleared before 0:00 goes into the edit field.
void frmPrintJudgingPent::Fill_Interval()
{
    cboPrint->clear();
    for (int s = 30; s <= 300; s += 30)
        cboPrint->addItem(QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0')));
    cboPrint->setCurrentIndex(-1);
    cboPrint->setEditText(QStringLiteral("0:00"));
}

// Starts from the layout without an interval and adds the interval for Sequence alone, so changing
// from one method to another leaves nothing behind. During loading mskPrint may not be visible
// yet; openKind then sets the focus.
void frmPrintJudgingPent::optPrint_Click(int index)
{
    lblPrint[1]->setVisible(false);
    lblPrint[2]->setVisible(false);
    cboPrint->setVisible(false);
    lblPrint[1]->setText(index == 2 ? QStringLiteral("Start time") : QStringLiteral("First start time"));
    lblPrint[1]->setVisible(true);
    if (index == 1) {
        cboPrint->setVisible(true);
        lblPrint[2]->setVisible(true);
    }
    if (mskPrint->isVisible())
        mskPrint->setFocus();
}

void frmPrintJudgingPent::viewReport()
{
    PentSheetRequest request;
    switch (gintPentKind) {
    case 2: request.sheet = PentSheet::Swim; break;
    case 3: request.sheet = PentSheet::Punkt; break;
    case 5: request.sheet = PentSheet::Run; break;
    default: return;
    }
    request.navTestNr = gintPentTestNr;
    request.firstStart = maskedText(mskPrint);
    request.interval = cboPrint->currentText();
    // checkedId gives -1 when no method is checked, as for swimming and orientation, and that ends
    // as None below.
    const int method = m_methods->checkedId();
    request.method = method == 0   ? PentStartMethod::Pursuit
                     : method == 1 ? PentStartMethod::Sequence
                     : method == 2 ? PentStartMethod::Mass
                                   : PentStartMethod::None;
    if (!competition())
        throw noCurrentRecordError();
    // Stops before rows are built or start times touched when there is a reason why the sheet
    // would be empty.
    if (const std::optional<QString> empty = pentSheetEmptyReason(request.navTestNr)) {
        MsgBox(*empty, vbOKOnly | vbExclamation, caption());
        return;
    }

    // Without a progress bar these hooks still show messages and switch the wait cursor.
    PentSheetRows sheet = pentSheetRows(request, pentWindowHooks(nullptr));
    if (!sheet.rows) // its box said why
        return;
    // An empty field name or a sheet without starts skips the whole start time step, and the
    // report is built from the rows as they are.
    const QString field = startField(request.sheet);
    if (!field.isEmpty() && !sheet.starts.empty()) {
        // Nobody's start is moved past his recorded finish; a finished
        // competitor's start changes only when the question, which names
        // each and what becomes of his time, is answered Yes.
        const StartTimePlan plan = planStartTimes(gcnnDatabase, field, sheet.starts);
        // Starts are stored unless the question is answered with something other than Yes; No is
        // the default button. When the plan has both changed and kept starts, the question is the
        // one box shown.
        bool store = true;
        if (!plan.changed.isEmpty())
            store = MsgBox(plan.question(), vbYesNo | vbQuestion | vbDefaultButton2, caption()) == vbYes;
        else if (!plan.kept.isEmpty())
            MsgBox(plan.keptNote(), vbOKOnly | vbInformation, caption());
        if (store)
            storeStartTimes(gcnnDatabase, field, sheet.starts);
        // Runs after a No as well, when the sheet's own starts were not stored and may differ from
        // those in the database.
        showStoredStarts(sheet, request.sheet);
    }
    Report rpt = rptJudgingPent(request.sheet, *sheet.rows, competitionName());
    // Closing the sheet closes the window.
    const QPointer<frmPrintJudgingPent> self(this);
    // The callback outlives this method and the window may be closed before the preview, so it
    // holds a QPointer, which turns null when the window is deleted.
    rpt.onTerminate = [self] {
        if (self)
            self->unloadForm();
    };
    showReport(rpt);
}

} // namespace orvane
