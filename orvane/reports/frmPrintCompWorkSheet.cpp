/*
 * Previews the worksheet of the chosen test and keeps a red warning label in step with the test
 * box. The warning is worked out anew on each choice, and once by Cbo_Fill for the test selected
 * at opening.
 */
#include "reports/frmPrintCompWorkSheet.h"

#include "reports/CompetitorWorksheet.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace orvane {

frmPrintCompWorkSheet::frmPrintCompWorkSheet() : Form(QStringLiteral("frmPrintCompWorkSheet"))
{
    setCaption(QStringLiteral("Print Competitors Worksheet"));
    setupPrintWindow(QStringLiteral("Select Route:   "), {QStringLiteral("View Report"), QStringLiteral("Exit")});
    lblPrint[1] = new QLabel(QStringLiteral("Distances to Waypoints must be measured in the map before printing"), this);
    lblPrint[1]->setObjectName(QStringLiteral("lblPrint1"));
    lblPrint[1]->setWordWrap(true);
    lblPrint[1]->setStyleSheet(QStringLiteral("color: red"));
    lblPrint[1]->setVisible(false);
    // Position 1 puts the warning directly below the first item of the frame's layout.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->insertWidget(1, lblPrint[1]);
    connect(cboPrint[0], &QComboBox::activated, this, guarded(this, QStringLiteral("cboPrint_Click"), [this] { cboPrint_Click(); }));
    placement = {2000, 6000, 3700, 3000};
    setFixedSizeTwips(3700, 3000); // no minimise or maximise button
}

void frmPrintCompWorkSheet::Cbo_Fill()
{
    if (fillPreparedTests(cboPrint[0]) == 0) {
        MsgBox(QStringLiteral("No navigation test fully prepared!"), vbExclamation);
        return;
    }
    // Filling the box from code does not emit activated, so without this call the warning would
    // stay hidden for the first test.
    cboPrint_Click();
}

void frmPrintCompWorkSheet::cboPrint_Click()
{
    lblPrint[1]->setVisible(worksheetLegsFromMap(chosenTest()));
}

void frmPrintCompWorkSheet::Report_View()
{
    guard(this, QStringLiteral("Report_View"), [&] {
        if (!checkCompetitionRecord(QStringLiteral("Missing Data"), vbCritical))
            return;
        // The test number is taken first, so an error over a missing choice comes before any legs
        // are read.
        Report rpt = rptCompWorkSheet(readWorksheetLegs(requireChosenTest()));
        setupReport(rpt);
        showPrintReport(rpt);
    });
}

} // namespace orvane
