/*
 * Shared frame for windows that print one report per competitor. Choosing a test refills the start
 * list, the selected rows become start numbers in print order, and buildReport, supplied by the
 * derived class, turns each number into a report or nothing. View shows the reports one by one,
 * while Print collects them first and sends them together. The derived class must call
 * setupCompetitorWindow before the form loads, because the list and the check box are null until
 * then.
 */
#include "reports/frmCompetitorPrint.h"

#include "common/Settings.h"
#include "reports/Handouts.h"
#include "ui/CommonWidgets.h"
#include "ui/Printing.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>


namespace orvane {

CompetitorPrintWindow::CompetitorPrintWindow(const QString& name) : PrintWindow(name) {}

void CompetitorPrintWindow::setupCompetitorWindow(const QString& reverseName)
{
    makeList(0, QStringLiteral("Select Route:   "));
    lblPrint[1] = new QLabel(QStringLiteral("Select competitor(s):   "), this);
    lblPrint[1]->setObjectName(QStringLiteral("lblPrint1"));
    cboPrint[0]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Never narrower than its longest route.
    cboPrint[0]->setSizePolicy(QSizePolicy::Minimum, cboPrint[0]->sizePolicy().verticalPolicy());
    lstPrint = new QListWidget(this);
    lstPrint->setObjectName(QStringLiteral("lstPrint"));
    showLabelsWhole(lstPrint);
    lstPrint->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblPrint[1]->setBuddy(lstPrint);
    chkReverse = new QCheckBox(QStringLiteral("Print in reverse order"), this);
    chkReverse->setObjectName(reverseName);
    QHBoxLayout* keys = makeButtons({QStringLiteral("View"), QStringLiteral("Print"), QStringLiteral("Exit")});

    // Rows 0 and 1 of this grid are taken by the label and the test list, so extra controls of a
    // derived window start at row 2.
    m_left = new QGridLayout;
    m_left->addWidget(lblPrint[0], 0, 0);
    m_left->addWidget(cboPrint[0], 1, 0);
    m_rightTop = new QGridLayout;
    auto* right = new QVBoxLayout;
    right->addLayout(m_rightTop);
    right->addWidget(lblPrint[1]);
    right->addWidget(lstPrint, 1);
    right->addWidget(chkReverse);
    right->addLayout(keys);
    auto* left = new QVBoxLayout;
    left->addLayout(m_left);
    left->addStretch();
    auto* box = new QHBoxLayout(this);
    box->addLayout(left);
    box->addLayout(right, 1);
    // The activated signal comes only from a choice by the user, not from a change made in code,
    // which is why Cbo_Fill calls lstPrint_Fill itself.
    connect(cboPrint[0], &QComboBox::activated, this,
            guarded(this, QStringLiteral("cboPrint_Click"), [this] { lstPrint_Fill(); }));
    placement = {2000, 6000, 5800, 4000};
}

void CompetitorPrintWindow::Form_Load()
{
    PrintWindow::Form_Load();
    guard(this, QStringLiteral("Form_Load"), [&] {
        chkReverse->setChecked(
            boolSettingValue(QSettings().value(QStringLiteral("Properties/PrintOrder"), QStringLiteral("False")), false));
        setMinimumHeight(twipsToPx(4000));
    });
}

void CompetitorPrintWindow::Cbo_Fill()
{
    // Without a prepared test the rows of an earlier fill are cleared too, and the early return
    // keeps chosenTest from being asked.
    if (fillPreparedTests(cboPrint[0]) == 0) {
        MsgBox(QStringLiteral("No navigation test fully prepared!"), vbExclamation);
        lstPrint->clear();
        return;
    }
    lstPrint_Fill();
}

void CompetitorPrintWindow::lstPrint_Fill()
{
    lstPrint->clear();
    for (const StartListRow& r : readStartListRows(chosenTest())) {
        // Passing lstPrint as parent adds the item to the list and hands over ownership, so
        // clear() deletes it on the next fill.
        auto* item = new QListWidgetItem(r.text, lstPrint);
        // chosenStartNumbers reads the number back from this role, so the row's text can change
        // freely.
        item->setData(Qt::UserRole, r.startNr);
    }
}

std::vector<int> CompetitorPrintWindow::chosenStartNumbers() const
{
    std::vector<int> rows;
    // Walking by index keeps the rows in list order however they were clicked: 8, 3 and 5 picked
    // in that order give 3, 5, 8, or 8, 5, 3 when reversed.
    for (int i = 0; i < lstPrint->count(); ++i)
        if (lstPrint->item(i)->isSelected())
            rows.push_back(lstPrint->item(i)->data(Qt::UserRole).toInt());
    return walkOrder(rows, chkReverse->isChecked());
}

void CompetitorPrintWindow::viewReports()
{
    for (int startNr : chosenStartNumbers())
        if (std::optional<Report> rpt = buildReport(startNr))
            showPrintReport(*rpt, false);
}

void CompetitorPrintWindow::cmdPrint_Click(int index)
{
    // The indexes follow the order of the captions given to makeButtons, so the two must change
    // together.
    switch (index) {
    case 0:
        viewReports();
        afterKey(0);
        break;
    case 1: {
        // The selection and its order are fixed here, before the print run starts.
        const std::vector<int> order = chosenStartNumbers();
        const bool printed = runDirectPrint([&](QPrinter& printer) {
            QList<Report> built;
            for (int startNr : order)
                if (std::optional<Report> rpt = buildReport(startNr))
                    built << *rpt;
            if (!printReports(built, printer))
                throw Error(err::InvalidProcedureCall, QStringLiteral("The printer refused the reports"));
        });
        if (printed)
            afterKey(1);
        break;
    }
    // The form is unloaded before afterKey(2) runs, so an override must not count on an open
    // window.
    case 2:
        unloadForm();
        afterKey(2);
        break;
    default:
        break;
    }
}

} // namespace orvane
