/*
 * Lets the user pick a test and a point on its route, then works out each competitor's pass time
 * there and previews the list. Choosing a test refills the point list and stores the test number,
 * which the report later uses to read the route. The report is built only after every row has a
 * time and the user has confirmed a place text.
 */
#include "reports/frmPrintCheckPoints.h"

#include "database/Recordset.h"
#include "navigation/modAvFormulas.h"
#include "navigation/NavDiagnostic.h"
#include "reports/CheckPointTimes.h"
#include "ui/ProgressPacer.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QProgressBar>
#include <QVBoxLayout>

namespace orvane {

frmPrintCheckPoints::frmPrintCheckPoints() : Form(QStringLiteral("frmPrintCheckPoints"))
{
    setCaption(QStringLiteral("Print CP Times"));
    setupPrintWindow(QStringLiteral("Select Route"), {QStringLiteral("View Report"), QStringLiteral("Exit")},
                     QStringLiteral("Select CP"));
    pgrPrint = new QProgressBar(this);
    pgrPrint->setObjectName(QStringLiteral("pgrPrint"));
    pgrPrint->setTextVisible(false);
    pgrPrint->setMaximumHeight(twipsToPx(180));
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->addWidget(pgrPrint);
    // QComboBox emits activated only when the user chooses, not when code sets the index, so
    // Cbo_Fill calls the handler itself for the first test.
    connect(cboPrint[0], &QComboBox::activated, this,
            guarded(this, QStringLiteral("cboPrint_Click"), [this] { cboPrint_Click(); }));
    placement = {0, 0, 3500, 3030, true};
}

void frmPrintCheckPoints::Cbo_Fill()
{
    if (fillPreparedTests(cboPrint[0]) == 0) {
        MsgBox(QStringLiteral("There is nothing to repport!"), vbExclamation);
        return;
    }
    cboPrint_Click();
}

void frmPrintCheckPoints::cboPrint_Click()
{
    // Kept for Report_View, so the route it reads is the one whose points are listed.
    mintNavTestNr = chosenTest();
    cboPrint[1]->clear();
    cboPrint[1]->addItems(checkPointChoices(mintNavTestNr));
    // Adding items to an empty box selects the first one. Clearing the selection makes the user
    // choose, and lets cmdPrint_Click detect a missing point by its empty text.
    cboPrint[1]->setCurrentIndex(-1);
}

void frmPrintCheckPoints::cmdPrint_Click(int index)
{
    // Only View needs a point; the other key passes straight on, so Exit works without one.
    if (index == 0 && cboPrint[1]->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Ingen SC vald"), vbOKOnly);
        return;
    }
    PrintWindow::cmdPrint_Click(index);
}

void frmPrintCheckPoints::Report_View()
{
    guard(this, QStringLiteral("Report_View"), [&] {
        WaitCursor hourglass;
        if (!checkCompetitionRecord())
            return;
        const int test = requireChosenTest();
        const QString point = cboPrint[1]->currentText();
        const CpRoute route = readCpRoute(mintNavTestNr);
        const std::vector<CpStartRow> rows = readCpStartList(test);
        if (!firstRowHasWind(rows)) {
            MsgBox(QStringLiteral("Wind speed and wind direction \nmust be set for all competitors!"), vbExclamation);
            return;
        }
        // Ends before the bar is set up, since a range of 0 to 0 turns a QProgressBar into a busy
        // indicator.
        if (rows.empty())
            throw noCurrentRecordError();
        PacedProgressBar bar(pgrPrint);
        bar.setRange(0, int(rows.size()));
        bar.setValue(0);
        std::vector<CpLine> lines;
        for (const CpStartRow& row : rows) {
            const CpPassTime t = passTime(row, route, point);
            // One competitor with too strong a wind stops the whole list, and the lines gathered
            // so far are dropped.
            if (t.status == CpPassTime::Status::WindTooStrong) {
                bar.finish();
                showDiagnostic(windTooHighDiagnostic());
                return;
            }
            lines.push_back({row, t});
            bar.setValue(bar.value() + 1);
        }
        bar.finish();
        const QString place = InputBox(
            QStringLiteral("You can change the name of the place in the list label. \r\n\r\nExampel:\r\nFrom: ") + point
                + QStringLiteral(" pass time for each competitor\r\nTo:    Golf club  pass time for each competitor"),
            QStringLiteral("Enter place for the CP time list"), point);
        // An empty place text gives up the report but leaves the window open for another try.
        if (place.isEmpty())
            return;
        // Route "North" and place "Golf club" give "North Golf club pass time for each
        // competitor".
        Report rpt = rptCheckPoint(lines, route.routeName + QLatin1Char(' ') + place
                                              + QStringLiteral(" pass time for each competitor"));
        setupReport(rpt);
        showPrintReport(rpt);
        unloadForm();
    });
}

} // namespace orvane
