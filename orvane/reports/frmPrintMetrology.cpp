/*
 * Makes one of two wind reports for the chosen navigation test, once the competition record has
 * passed its check. The radio buttons decide which: the planning sheet needs the route name and
 * planning wind, while the list for all competitors also reads the wind rows. The data is read
 * anew for each report, so nothing is kept between two views.
 */
#include "reports/frmPrintMetrology.h"

#include "reports/JudgingForms.h"
#include "reports/WindConditions.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvane {

frmPrintMetrology::frmPrintMetrology() : Form(QStringLiteral("frmPrintMetrology"))
{
    setCaption(QStringLiteral("Print Wind Conditions"));
    setupPrintWindow(QStringLiteral("Select Route:"), {QStringLiteral("View Report"), QStringLiteral("Exit")});
    auto* fraPrint = new QGroupBox(QStringLiteral("Report type"), this);
    fraPrint->setObjectName(QStringLiteral("fraPrint"));
    auto* row = new QHBoxLayout(fraPrint);
    const char* captions[] = {"Flight planning", "All competitors"};
    for (int i = 0; i < 2; ++i) {
        optMetReport[std::size_t(i)] = new QRadioButton(QLatin1String(captions[i]), fraPrint);
        optMetReport[std::size_t(i)]->setObjectName(QStringLiteral("optMetReport%1").arg(i));
        row->addWidget(optMetReport[std::size_t(i)]);
    }
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->insertWidget(1, fraPrint);
    simpleErrors = true;
    placement = {2000, 6000, 4650, 3000};
}

void frmPrintMetrology::Form_Load()
{
    // Report_View tests the first button alone and takes anything else for the competitors' list,
    // so one option has to be set from the start.
    optMetReport[0]->setChecked(true);
    PrintWindow::Form_Load();
}

void frmPrintMetrology::Report_View()
{
    guard(this, QStringLiteral("Report_View"), simpleHandler(QStringLiteral("Report_View")), [&] {
        if (!checkCompetitionRecord())
            return;
        const int test = requireChosenTest();
        const PlanningWind wind = readPlanningWind(test);
        if (test < 1)
            return;
        const QString route = routeNameOfTest(test);
        // The conditional evaluates one branch, so the wind rows are not read for the planning
        // sheet.
        Report rpt = optMetReport[0]->isChecked() ? rptMetFlightPlanning(route, wind)
                                                  : rptMetrology(readWindRows(test), route, wind);
        setupReport(rpt);
        showPrintReport(rpt);
    });
}

} // namespace orvane
