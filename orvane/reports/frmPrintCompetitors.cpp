/*
 * Previews a competitor list in a chosen order and, on request, a second list of validity dates.
 * The first box supplies a test number, where 0 stands for all competitors, and the second
 * supplies the sort key as text. Both reports read these boxes afresh, and the choice in the first
 * box decides which sort keys are offered.
 */
#include "reports/frmPrintCompetitors.h"

#include "database/Globals.h"
#include "reports/CompetitorLists.h"
#include "reports/JudgingForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvane {

frmPrintCompetitors::frmPrintCompetitors() : Form(QStringLiteral("frmPrintCompetitors"))
{
    setCaption(QStringLiteral("Print Competitors"));
    setupPrintWindow(QStringLiteral("Select:                                   Sorted by:"),
                     {QStringLiteral("View Report"), QStringLiteral("Exit")}, QString(""));
    // One label stands above both lists.
    delete lblPrint[1];
    // Cleared so that no later code reaches the deleted label.
    lblPrint[1] = nullptr;
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        if (auto* grid = qobject_cast<QGridLayout*>(box->itemAt(0)->layout()))
        {
            // Taken out of its cell and added again to span one row and two columns, above both
            // lists.
            grid->removeWidget(lblPrint[0]);
            grid->addWidget(lblPrint[0], 0, 0, 1, 2);
        }
    cboPrint[1]->setEditable(true);
    chkPrint = new QCheckBox(QStringLiteral("Validity periods"), this);
    chkPrint->setObjectName(QStringLiteral("chkPrint"));
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->insertWidget(1, chkPrint, 0, Qt::AlignLeft);
    connect(cboPrint[0], &QComboBox::activated, this,
            [this] { guard(this, QStringLiteral("cboPrint_Click"), simpleHandler(QStringLiteral("cboPrint")), [&] { cboPrint_Click(); }); });
    simpleErrors = true;
    placement = {2000, 6000, 4650, 3885};
}

void frmPrintCompetitors::Cbo_Fill()
{
    // The count of tests needs no check here, because "All Competitors" is added in any case and
    // the box is never empty.
    fillPreparedTests(cboPrint[0]);
    cboPrint[0]->insertItem(0, QStringLiteral("All Competitors"), 0);
    cboPrint[0]->setCurrentIndex(0);
    cboPrint_Click();
    // Must follow cboPrint_Click, which fills the same box. The window opens with these five keys,
    // sorted by CompNr; a later choice in the first box replaces them with the handler's shorter
    // set.
    cboPrint[1]->clear();
    cboPrint[1]->addItems({QStringLiteral("CompNr"), QStringLiteral("Surname"), QStringLiteral("First name"),
                           QStringLiteral("Country/Club"), QStringLiteral("Aircraft reg.")});
    cboPrint[1]->setCurrentText(QStringLiteral("CompNr"));
}

void frmPrintCompetitors::cboPrint_Click()
{
    cboPrint[1]->clear();
    QStringList keys{QStringLiteral("Surname"), QStringLiteral("First name")};
    // Club and aircraft registration are offered only for a single test, so its list has four keys
    // and that of all competitors two.
    if (cboPrint[0]->currentText() != QLatin1String("All Competitors"))
        keys << QStringLiteral("Country/Club") << QStringLiteral("Aircraft reg.");
    cboPrint[1]->addItems(keys);
    cboPrint[1]->setCurrentText(QStringLiteral("Surname"));
}

void frmPrintCompetitors::Report_View()
{
    Report_Comp();
    // Each report has its own guard and its own check of the competition record, and the
    // competitor list is always tried first.
    if (chkPrint->isChecked())
        Report_Date();
}

void frmPrintCompetitors::Report_Comp()
{
    guard(this, QStringLiteral("Report_Comp"), [&] {
        if (!checkCompetitionRecord())
            return;
        // The box is editable, so this can be typed text that matches none of the offered keys.
        const QString sort = cboPrint[1]->currentText();
        const int test = requireChosenTest();
        const std::vector<CompetitorListRow> rows = readCompetitorList(test, sort);
        // Test 0 has no route, so the list of all competitors gets an empty route name.
        Report rpt = rptCompetitors(rows, test != 0 ? routeNameOfTest(test) : QString(), gbolHandicap, gbolPent);
        setupReport(rpt);
        // Held in a QPointer, which turns null by itself when the preview is destroyed.
        m_competitors = showPrintReport(rpt);
    });
}

void frmPrintCompetitors::Report_Date()
{
    guard(this, QStringLiteral("Report_Date"), [&] {
        if (!checkCompetitionRecord())
            return;
        const QString sort = cboPrint[1]->currentText();
        const int test = requireChosenTest();
        Report rpt = rptValidityDate(readValidityList(test, sort));
        setupReport(rpt);
        m_validity = showPrintReport(rpt);
    });
}

} // namespace orvane
