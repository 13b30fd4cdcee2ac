/*
 * Numbers the stored landing list for video recording, singly or in touch-and-go groups, and sends
 * the result to a preview or to the printer. Form_Load reads the stored group size, remainder and
 * mode before the base class fills the combos, because Cbo_Fill shows that group size. A click on
 * View or Print first checks that a list exists and, for touch and go, that the typed values can
 * be used. Then one of the two Report methods reads the rows and has them numbered, and both end
 * in showVideo.
 */
#include "reports/frmPrintJudgingVideo.h"

#include "common/Error.h"
#include "database/Recordset.h"
#include "database/ZentGlobal.h"
#include "reports/LandingOrder.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace orvane {

frmPrintJudgingVideo::frmPrintJudgingVideo() : Form(QStringLiteral("frmPrintJudgingVideo"))
{
    setCaption(QStringLiteral("Print Video recording order"));
    const char* frames[] = {"Type of landing order", "Touch and go landings"};
    for (int i = 0; i < 2; ++i) {
        fraPrint[std::size_t(i)] = new QGroupBox(QLatin1String(frames[i]), this);
        fraPrint[std::size_t(i)]->setObjectName(QStringLiteral("fraPrint%1").arg(i));
    }
    auto* types = new QHBoxLayout(fraPrint[0]);
    const char* options[] = {"One by one", "Touch and go"};
    for (int i = 0; i < 2; ++i) {
        optPrint[std::size_t(i)] = new QRadioButton(QLatin1String(options[i]), fraPrint[0]);
        optPrint[std::size_t(i)]->setObjectName(QStringLiteral("optPrint%1").arg(i));
        types->addWidget(optPrint[std::size_t(i)]);
        // Qt emits clicked for the user's clicks but not for setChecked, so code that sets an
        // option has to call SetControls itself, as Form_Load does.
        connect(optPrint[std::size_t(i)], &QRadioButton::clicked, this, [this] { SetControls(); });
    }
    optPrint[0]->setChecked(true);
    // The touch-and-go frame keeps its place while hidden, so that the
    // window is as wide as its labels need when it shows.
    QSizePolicy keep = fraPrint[1]->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    fraPrint[1]->setSizePolicy(keep);
    auto* grid = new QGridLayout(fraPrint[1]);
    const char* labels[] = {"No. of landings in sequence", "No. of pilots in each group"};
    for (int i = 0; i < 2; ++i) {
        lblPrint[std::size_t(i)] = new QLabel(QLatin1String(labels[i]), fraPrint[1]);
        lblPrint[std::size_t(i)]->setObjectName(QStringLiteral("lblPrint%1").arg(i));
        grid->addWidget(lblPrint[std::size_t(i)], i, 0);
    }
    // cboPrint[1] the landings in sequence (first row), cboPrint[0] the group size.
    for (int i = 0; i < 2; ++i) {
        cboPrint[std::size_t(i)] = new QComboBox(fraPrint[1]);
        cboPrint[std::size_t(i)]->setObjectName(QStringLiteral("cboPrint%1").arg(i));
        cboPrint[std::size_t(i)]->setEditable(true);
        // Row 1 - i crosses the two: cboPrint[0] lands in row 1 beside the pilots label,
        // cboPrint[1] in row 0 beside the landings label.
        grid->addWidget(cboPrint[std::size_t(i)], 1 - i, 1);
    }
    auto* buttons = new QHBoxLayout;
    for (const char* caption : {"View Report", "Print", "Exit"})
        buttons->addWidget(addPrintButton(QLatin1String(caption)));
    auto* box = new QVBoxLayout(this);
    box->addWidget(fraPrint[0]);
    box->addWidget(fraPrint[1]);
    box->addStretch();
    box->addLayout(buttons);
    placement = {0, 0, 4080, 3555, true};
    setFixedSizeTwips(4080, 3555); // no minimise or maximise button
}

void frmPrintJudgingVideo::Form_Load()
{
    guard(this, QStringLiteral("Form_Load"), [&] {
        const LandingGroups stored = readLandingGroups();
        mstrLandGroup = stored.group;
        mintLandRest = stored.rest;
        mstrLandMode = stored.mode;
        PrintWindow::Form_Load(); // placement and CboFill
        // An empty stored group size opens the window in "One by one"; any other text opens it in
        // "Touch and go".
        optPrint[mstrLandGroup.isEmpty() ? 0 : 1]->setChecked(true);
        SetControls();
    });
}

void frmPrintJudgingVideo::Cbo_Fill()
{
    cboPrint[0]->clear();
    cboPrint[0]->addItems({QString(), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    cboPrint[0]->setCurrentIndex(0);
    // The combo is editable, so this writes its edit text and leaves the index at 0. A stored size
    // missing from the list, such as "6", therefore still shows, and the size has to be read with
    // currentText, not by index.
    cboPrint[0]->setCurrentText(mstrLandGroup);
    cboPrint[1]->clear();
    cboPrint[1]->addItems({QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2+2")});
    cboPrint[1]->setCurrentIndex(0);
}

void frmPrintJudgingVideo::SetControls()
{
    fraPrint[1]->setVisible(optPrint[1]->isChecked());
}

// View and Print are handled here and not through Report_View, which this class leaves empty,
// because both need the same checks and differ only in the print flag.
void frmPrintJudgingVideo::cmdPrint_Click(int index)
{
    if (index == 0 || index == 1) {
        // View shows the order, Print prints it at once.
        const bool print = index == 1;
        // Without a stored landing start order there is nothing to number.
        std::optional<bool> stored;  // unset where the file could not be read (its box was shown)
        guard(this, QStringLiteral("cmdPrint_Click"), [&] { stored = !readLandingSource(-1).empty(); });
        if (!stored)
            return;
        if (!*stored) {
            MsgBox(noLandingListText(), vbExclamation | vbOKOnly, QStringLiteral("No landing start order"));
            return;
        }
        // One by one uses no group values, so the combos are checked for touch and go alone. The
        // order is blank size, unusable size, then landings in sequence; the first refusal ends
        // the click with no report, and where a typed value is refused the focus goes to its
        // combo.
        if (optPrint[0]->isChecked()) {
            Report_OneByOne(print);
        } else if (cboPrint[0]->currentText().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("No. of pilots in each group needs a value"), vbExclamation | vbOKOnly,
                   QStringLiteral("Missing value"));
        } else if (const LandingGroupTyped group =
                       readLandingGroupSize(QStringLiteral("No. of pilots in each group"), cboPrint[0]->currentText());
                   !group.refusal.isEmpty()) {
            MsgBox(group.refusal, vbExclamation | vbOKOnly, QStringLiteral("Wrong value"));
            cboPrint[0]->setFocus();
        } else if (const QString refusal = landingsInSequenceRefusal(cboPrint[1]->currentText()); !refusal.isEmpty()) {
            MsgBox(refusal, vbExclamation | vbOKOnly, QStringLiteral("Wrong value"));
            cboPrint[1]->setFocus();
        } else {
            // What is numbered is what was read ("3" for " 3").
            cboPrint[0]->setCurrentText(group.text);
            // The combo has to hold the cleaned text by now, since Report_TGL reads it again and
            // compares it as text with the stored size: " 3" would not equal a stored "3" and
            // would be taken for a new size.
            Report_TGL(print);
        }
    } else if (index == 2) {
        PrintWindow::cmdPrint_Click(index);
    }
}

// The check in cmdPrint_Click keeps just whether the list was empty, so the rows themselves are
// read here. Group size, remainder and mode play no part in this order.
void frmPrintJudgingVideo::Report_OneByOne(bool print)
{
    guard(this, QStringLiteral("Report_OneByOne"), [&] {
        const std::vector<LandingListRow> rows = readLandingListForForm();
        showVideo(videoOneByOne(rows), false, print);
    });
}

// Relies on cmdPrint_Click having accepted both combo texts, which are read from the combos here
// and not passed in.
void frmPrintJudgingVideo::Report_TGL(bool print)
{
    guard(this, QStringLiteral("Report_TGL"), [&] {
        const std::vector<LandingListRow> rows = readLandingListForForm();
        const QString groupText = cboPrint[0]->currentText();
        const int count = int(rows.size());
        // The stored group size keeps the stored remainder and mode; another
        // one is checked now (and asks the question when it can).
        int rest = mintLandRest;
        QString mode = mstrLandMode;
        // A new size changes the local rest and mode but not the members, so those still belong to
        // mstrLandGroup and the next click is compared with the stored size again.
        if (groupText != mstrLandGroup) {
            mode = Check_Groups(count, groupText);
            const int g = landingGroupSize(groupText);
            // Integer modulo by zero is undefined in C++, so a size of 0 becomes an Error inside
            // guard before the division is reached.
            if (g == 0)
                throw Error(err::DivisionByZero);
            // With 14 rows and groups of 4 the remainder is 14 % 4 = 2; with 12 rows it is 0 and
            // the groups come out even.
            rest = count % g;
        }
        showVideo(videoTouchAndGo(rows, landingGroupSize(groupText), rest, mode, cboPrint[1]->currentText()), true,
                  print);
    });
}

// The lines arrive already in order; touchAndGo just tells the report which kind it is laying out.
// The preview is opened with false because this window stays open behind it, whereas the wind
// conditions window leaves that argument out and closes with its preview.
void frmPrintJudgingVideo::showVideo(const std::vector<VideoLine>& lines, bool touchAndGo, bool print)
{
    Report rpt = rptJudgingVideo(lines, touchAndGo);
    setupReport(rpt);
    if (print)
        printDirect({&rpt});
    else
        showPrintReport(rpt, false);
}

} // namespace orvane
