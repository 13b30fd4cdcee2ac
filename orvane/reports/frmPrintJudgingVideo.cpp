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

namespace orvane {

frmPrintJudgingVideo::frmPrintJudgingVideo() : Form(QStringLiteral("frmPrintJudgingVideo"))
{
    setCaption(QStringLiteral("Print Video recording order"));
    const char* frames[] = {"Type of landing order", "Tuch and go landings"};
    for (int i = 0; i < 2; ++i) {
        fraPrint[std::size_t(i)] = new QGroupBox(QLatin1String(frames[i]), this);
        fraPrint[std::size_t(i)]->setObjectName(QStringLiteral("fraPrint%1").arg(i));
    }
    auto* types = new QHBoxLayout(fraPrint[0]);
    const char* options[] = {"One by one", "Tuch and go"};
    for (int i = 0; i < 2; ++i) {
        optPrint[std::size_t(i)] = new QRadioButton(QLatin1String(options[i]), fraPrint[0]);
        optPrint[std::size_t(i)]->setObjectName(QStringLiteral("optPrint%1").arg(i));
        types->addWidget(optPrint[std::size_t(i)]);
        connect(optPrint[std::size_t(i)], &QRadioButton::clicked, this, [this] { SetControls(); });
    }
    optPrint[0]->setChecked(true);
    auto* grid = new QGridLayout(fraPrint[1]);
    const char* labels[] = {"No off landings in sequence", "No off pilots in each group"};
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
        optPrint[mstrLandGroup.isEmpty() ? 0 : 1]->setChecked(true);
        SetControls();
    });
}

void frmPrintJudgingVideo::Cbo_Fill()
{
    cboPrint[0]->clear();
    cboPrint[0]->addItems({QString(), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    cboPrint[0]->setCurrentIndex(0);
    cboPrint[0]->setCurrentText(mstrLandGroup);
    cboPrint[1]->clear();
    cboPrint[1]->addItems({QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2+2")});
    cboPrint[1]->setCurrentIndex(0);
}

void frmPrintJudgingVideo::SetControls()
{
    fraPrint[1]->setVisible(optPrint[1]->isChecked());
}

void frmPrintJudgingVideo::cmdPrint_Click(int index)
{
    if (index == 0) {
        if (optPrint[0]->isChecked()) {
            Report_OneByOne();
        } else if (cboPrint[0]->currentText().isEmpty()) {
            MsgBox(QStringLiteral("No off pilots in each group, need to have value"), vbExclamation | vbOKOnly,
                   QStringLiteral("Missing value"));
        } else {
            Report_TGL();
        }
    } else if (index == 2) {
        PrintWindow::cmdPrint_Click(index);
    }
}

void frmPrintJudgingVideo::Report_OneByOne()
{
    guard(this, QStringLiteral("Report_OneByOne"), [&] {
        const std::vector<LandingListRow> rows = readLandingListForForm();
        showVideo(videoOneByOne(rows), false);
    });
}

void frmPrintJudgingVideo::Report_TGL()
{
    guard(this, QStringLiteral("Report_TGL"), [&] {
        const std::vector<LandingListRow> rows = readLandingListForForm();
        const QString groupText = cboPrint[0]->currentText();
        const int count = int(rows.size());
        // The stored group size keeps the stored remainder and mode; another
        // one is checked now (and asks the question when it can).
        int rest = mintLandRest;
        QString mode = mstrLandMode;
        if (groupText != mstrLandGroup) {
            mode = Check_Groups(count, groupText);
            const int g = landingGroupSize(groupText);
            if (g == 0)
                throw Error(err::DivisionByZero);
            rest = count % g;
        }
        showVideo(videoTouchAndGo(rows, landingGroupSize(groupText), rest, mode, cboPrint[1]->currentText()), true);
    });
}

void frmPrintJudgingVideo::showVideo(const std::vector<VideoLine>& lines, bool touchAndGo)
{
    Report rpt = rptJudgingVideo(lines, touchAndGo);
    setupReport(rpt);
    showPrintReport(rpt, false);
}

} // namespace orvane
