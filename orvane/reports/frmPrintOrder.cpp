/*
 * Prepares the start time list of one navigation test from its planning rows, its route name and
 * the minutes typed in the window. Form_Load puts the default minutes in the field after the base
 * class has loaded, and buildReport reads the field when the report is made.
 */
#include "reports/frmPrintOrder.h"

#include "common/VbNumber.h"
#include "database/Globals.h"
#include "reports/JudgingForms.h"
#include "reports/PlanningTimes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvane {

frmPrintOrder::frmPrintOrder() : Form(QStringLiteral("frmPrintOrder"))
{
    setCaption(QStringLiteral("Print Start Times"));
    auto* minutes = new QGridLayout;
    lblPrint[1] = new QLabel(QStringLiteral("Navigation planning starts"), this);
    lblPrint[1]->setObjectName(QStringLiteral("lblPrint1"));
    txtPrint = new QLineEdit(this);
    txtPrint->setObjectName(QStringLiteral("txtPrint"));
    txtPrint->setAlignment(Qt::AlignHCenter);
    txtPrint->setMaximumWidth(twipsToPx(800));
    auto* after = new QLabel(QStringLiteral("minutes before takeoff"), this);
    after->setObjectName(QStringLiteral("lblPrint2"));
    minutes->addWidget(lblPrint[1], 0, 0);
    minutes->addWidget(txtPrint, 1, 0);
    minutes->addWidget(after, 2, 0);
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->insertLayout(1, minutes);
    placement = {2000, 6000, 4650, 3000};
}

void frmPrintOrder::Form_Load()
{
    NavTestPrintWindow::Form_Load();
    guard(this, QStringLiteral("Form_Load"), [&] {
        // The third label has no member and is found by its object name, so that name must match
        // the constructor's; otherwise findChild returns null and setVisible is called through it.
        for (QWidget* w : {static_cast<QWidget*>(txtPrint), static_cast<QWidget*>(lblPrint[1]),
                           findChild<QWidget*>(QStringLiteral("lblPrint2"))})
            w->setVisible(!gbolHandicap);
        // Filled even while hidden, because buildReport passes the field's value on with or
        // without handicap scoring.
        txtPrint->setText(QString::number(defaultPlanningMinutes()));
    });
}

Report frmPrintOrder::buildReport(int navTestNr)
{
    const std::vector<PlanningRow> rows = readPlanningRows(navTestNr);
    return rptOrderTimes(rows, routeNameOfTest(navTestNr), typedLeadingValue(txtPrint->text()), gbolHandicap);
}

void frmPrintOrder::adjustReport(Report& rpt)
{
    rpt.leftMargin = 1300;
}

} // namespace orvane
