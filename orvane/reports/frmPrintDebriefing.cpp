/*
 * Produces debriefing sheets, either one blank sheet for a test or one for a given competitor.
 * Both ways gather the test's data through sheetParts and differ in header height, competitor data
 * and how the report leaves the window: the blank one is previewed here, the other is returned to
 * the inherited window. The "Without competitors" box decides which way View takes. The photo
 * order is kept in the settings between sessions.
 */
#include "reports/frmPrintDebriefing.h"

#include "common/Settings.h"
#include "reports/Debriefing.h"
#include "reports/Handouts.h"
#include "ui/Printing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace orvane {

// Carries what sheetParts gathers to the two report builders. The sketch stays an empty picture
// when no route is to be drawn.
struct DebriefingParts {
    DebriefingInput input;
    DebriefingBoxes boxes;
    SketchSquare square;
    QPicture sketch;
};

frmPrintDebriefing::frmPrintDebriefing() : Form(QStringLiteral("frmPrintDebriefing"))
{
    setCaption(QStringLiteral("Print Debriefing sheet"));
    setupCompetitorWindow(QStringLiteral("chkPrint2"));
    // The reverse box belongs to the inherited window, so setupCompetitorWindow must run before
    // this alias is taken.
    chkPrint[2] = chkReverse;
    fraPrint = new QGroupBox(QStringLiteral("Photo order"), this);
    fraPrint->setObjectName(QStringLiteral("fraPrint"));
    auto* frame = new QVBoxLayout(fraPrint);
    const char* const options[2] = {"Photo number", "Photo location"};
    for (int i = 0; i < 2; ++i) {
        optPrint[std::size_t(i)] = new QRadioButton(QString::fromLatin1(options[i]), fraPrint);
        optPrint[std::size_t(i)]->setObjectName(QStringLiteral("optPrint%1").arg(i));
        frame->addWidget(optPrint[std::size_t(i)]);
        // The clicked signal comes from the user, not from setChecked, so restoring the choice in
        // Form_Load does not write the setting again.
        connect(optPrint[std::size_t(i)], &QRadioButton::clicked, this, guarded(this, QStringLiteral("optPrint_Click"), [this] {
                    QSettings().setValue(QStringLiteral("Properties/PhotoOrder"),
                                         optPrint[1]->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
                }));
    }
    chkPrint[0] = new QCheckBox(QStringLiteral("Show route"), this);
    chkPrint[0]->setObjectName(QStringLiteral("chkPrint0"));
    chkPrint[1] = new QCheckBox(QStringLiteral("Without competitors"), this);
    chkPrint[1]->setObjectName(QStringLiteral("chkPrint1"));
    connect(chkPrint[1], &QCheckBox::clicked, this,
            guarded(this, QStringLiteral("chkPrint_Click"), [this] { Set_Controls(!chkPrint[1]->isChecked()); }));
    leftColumn()->addWidget(fraPrint, 2, 0);
    leftColumn()->addWidget(chkPrint[0], 3, 0);
    rightTop()->addWidget(chkPrint[1], 0, 0);
}

void frmPrintDebriefing::Form_Load()
{
    CompetitorPrintWindow::Form_Load();
    guard(this, QStringLiteral("Form_Load"), [&] {
        const bool byLocation =
            boolSettingValue(QSettings().value(QStringLiteral("Properties/PhotoOrder"), QStringLiteral("False")), false);
        // Checking one button is enough, as radio buttons with the same parent exclude each other.
        optPrint[byLocation ? 1 : 0]->setChecked(true);
    });
}

// Hides or shows what only makes sense with competitors: the list, its label, the reverse box and
// the Print key. While they are hidden, the blank sheet is reached through View alone.
void frmPrintDebriefing::Set_Controls(bool visible)
{
    guard(this, QStringLiteral("Set_Controls"), [&] {
        // The casts give the braces one common element type, without which the loop does not
        // compile.
        for (QWidget* w : {static_cast<QWidget*>(lblPrint[1]), static_cast<QWidget*>(lstPrint),
                           static_cast<QWidget*>(cmdPrint[1]), static_cast<QWidget*>(chkPrint[2])})
            w->setVisible(visible);
    });
}

// Fills parts in a fixed order, because the sketch needs the route number from the input and the
// side of the square. The header height is passed in since the two sheets have headers of their
// own, and so possibly squares of different size.
void frmPrintDebriefing::sheetParts(int test, int headerHeight, DebriefingParts& parts)
{
    parts.input = readDebriefingInput(test, optPrint[1]->isChecked());
    // The sketch takes all the room the page leaves between the header and
    // the footer, whatever the size of the program's window.
    parts.square = sketchSquare(kA4HeightTwips, headerHeight, kA4HeightTwips);
    // A header that leaves no room gives no side to draw in, so the sketch is then skipped even
    // with "Show route" ticked.
    if (chkPrint[0]->isChecked() && parts.square.side > 0)
        parts.sketch = sketchPicture(parts.input.routeNr, parts.square.side);
    parts.boxes = debriefingBoxes(parts.input.points, parts.input.canvasNumbers, parts.input.photoNumbers);
}

void frmPrintDebriefing::Report_View_Empty()
{
    guard(this, QStringLiteral("Report_View_Empty"), [&] {
        if (!checkCompetitionRecord())
            return;
        if (cboPrint[0]->currentIndex() < 0)
            throw noChosenItemError();
        DebriefingParts parts;
        sheetParts(chosenTest(), kDebriefingEmptyHeader, parts);
        Report rpt = rptDebriefingEmpty(parts.input.routeName, parts.boxes, parts.square, parts.sketch);
        setupReport(rpt);
        // Set after setupReport, so that this sheet's own margin and width are the ones that hold.
        rpt.leftMargin = 800;
        rpt.reportWidth = 10750;
        showPrintReport(rpt, false);
    });
}

// Returns no report when the competition record check fails. Each call reads the test's data and
// draws the sketch again, so no state is carried from one competitor's sheet to the next.
std::optional<Report> frmPrintDebriefing::buildReport(int startNr)
{
    std::optional<Report> out;
    guard(this, QStringLiteral("Report_View_Comp"), [&] {
        if (!checkCompetitionRecord())
            return;
        if (cboPrint[0]->currentIndex() < 0)
            throw noChosenItemError();
        const int test = chosenTest();
        const DebriefingCompetitor competitor = readDebriefingCompetitor(test, startNr);
        DebriefingParts parts;
        sheetParts(test, kDebriefingCompHeader, parts);
        Report rpt = rptDebriefingComp(parts.input.routeName, competitor, parts.boxes, parts.square, parts.sketch);
        setupReport(rpt);
        rpt.leftMargin = 800;
        rpt.reportWidth = 10750;
        out = std::move(rpt);
    });
    return out;
}

// The blank sheet needs no selected competitor, so it bypasses the inherited path that leads to
// buildReport.
void frmPrintDebriefing::viewReports()
{
    if (chkPrint[1]->isChecked())
        Report_View_Empty();
    else
        CompetitorPrintWindow::viewReports();
}

void frmPrintDebriefing::afterKey(int index)
{
    // Print has restored the program's printer already.
    if (index != 1)
        restoreProgramPrinter();
}

} // namespace orvane
