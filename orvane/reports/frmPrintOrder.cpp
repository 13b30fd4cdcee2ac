#include "reports/frmPrintOrder.h"

#include "common/VbNumber.h"
#include "database/Globals.h"
#include "reports/JudgingForms.h"
#include "reports/PlanningTimes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvane {

frmPrintOrder::frmPrintOrder() : Form(QStringLiteral("frmPrintOrder"))
{
    setCaption(QStringLiteral("Print Start Times"));
    setupPrintWindow(QStringLiteral("Selec Route:"), {QStringLiteral("View Report"), QStringLiteral("Exit")});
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
    PrintWindow::Form_Load();
    guard(this, QStringLiteral("Form_Load"), [&] {
        for (QWidget* w : {static_cast<QWidget*>(txtPrint), static_cast<QWidget*>(lblPrint[1]),
                           findChild<QWidget*>(QStringLiteral("lblPrint2"))})
            w->setVisible(!gbolHandicap);
        txtPrint->setText(QString::number(defaultPlanningMinutes()));
    });
}

void frmPrintOrder::Report_View()
{
    guard(this, QStringLiteral("Report_View"), [&] {
        if (!checkCompetitionRecord())
            return;
        const int test = requireChosenTest();
        if (test <= 0)
            return;
        const std::vector<PlanningRow> rows = readPlanningRows(test);
        Report rpt = rptOrderTimes(rows, routeNameOfTest(test), plainValue(txtPrint->text()), gbolHandicap);
        setupReport(rpt);
        rpt.leftMargin = 1300;
        showPrintReport(rpt);
    });
}

} // namespace orvane
