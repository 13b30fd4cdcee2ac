/*
 * Builds the common print window and runs it from load to report. A derived window sets up its
 * lists and buttons in its constructor; Form_Load then places the window and calls Cbo_Fill for
 * the list. A click goes through the guarded lambda in addPrintButton to cmdPrint_Click, which
 * closes the window or calls Report_View, and from there the report can go to showPrintReport or
 * printDirect. The widgets are children of the window, which deletes them.
 */
#include "ui/PrintWindow.h"

#include "ui/CommonWidgets.h"
#include "common/Error.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "ui/ListFill.h"
#include "ui/MainWindow.h"
#include "ui/Printing.h"
#include "ui/Prompts.h"
#include "ui/ReportPreview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

int fillPreparedTests(QComboBox* combo, const QStringList& extraColumns)
{
    const QList<PreparedTest> tests = preparedNavTests(extraColumns);
    combo->clear();
    for (const PreparedTest& t : tests)
        combo->addItem(QStringLiteral("Route ") + t.routeName, t.navTestNr);
    if (!tests.isEmpty())
        combo->setCurrentIndex(0);
    return int(tests.size());
}

bool checkCompetitionRecord(const QString& title, int icon, bool openWindow)
{
    if (competition())
        return true;
    MsgBox(QStringLiteral("Name and Date of Competition is missing"), vbOKOnly | icon, title);
    // Without a main window nothing is opened, but the result is still false.
    if (openWindow)
        if (MainWindow* main = mainWindow())
            main->openCompetitionWindow();
    return false;
}

QString competitionName()
{
    const std::optional<Record> row = competition();
    return row ? row->text(QStringLiteral("CompName")) : QString();
}

PrintWindow::PrintWindow(const QString& name, int slot) : MdiForm(name, slot) {}

void PrintWindow::makeList(int index, const QString& caption)
{
    const std::size_t i = std::size_t(index);
    lblPrint[i] = new QLabel(caption, this);
    lblPrint[i]->setObjectName(QStringLiteral("lblPrint%1").arg(index));
    cboPrint[i] = new QComboBox(this);
    cboPrint[i]->setObjectName(QStringLiteral("cboPrint%1").arg(index));
    showEntriesWhole(cboPrint[i]);
    lblPrint[i]->setBuddy(cboPrint[i]);
}

QHBoxLayout* PrintWindow::makeButtons(const QStringList& buttons)
{
    auto* row = new QHBoxLayout;
    for (const QString& caption : buttons)
        row->addWidget(addPrintButton(caption));
    return row;
}

void PrintWindow::setupPrintWindow(const QString& listCaption, const QStringList& buttons, const QString& secondList)
{
    auto* grid = new QGridLayout;
    const QString captions[2] = {listCaption, secondList};
    for (int i = 0; i < 2; ++i) {
        // This tests isNull rather than isEmpty: a null caption means no second list, while an
        // empty, non-null one still builds it.
        if (i == 1 && secondList.isNull())
            break;
        makeList(i, captions[i]);
        grid->addWidget(lblPrint[std::size_t(i)], 0, i);
        grid->addWidget(cboPrint[std::size_t(i)], 1, i);
    }
    QHBoxLayout* row = makeButtons(buttons);
    row->insertStretch(0);
    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addStretch();
    box->addLayout(row);
}

QPushButton* PrintWindow::addPrintButton(const QString& caption)
{
    // Taken before the button is appended, so i is its index in cmdPrint: the first button gets 0,
    // the next 1. The lambda keeps a copy.
    const int i = int(cmdPrint.size());
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QStringLiteral("cmdPrint%1").arg(i));
    connect(b, &QPushButton::clicked, this, [this, i] {
        // frameErrors is evaluated at the click, so a simpleErrors or printErrors set after the
        // button was made still applies.
        guard(this, QStringLiteral("cmdPrint_Click"), frameErrors(QStringLiteral("cmdPrint")), [&] { cmdPrint_Click(i); });
    });
    cmdPrint << b;
    return b;
}

ErrorStyle PrintWindow::frameErrors(const QString& simpleTitle) const
{
    return simpleErrors ? simpleHandler(simpleTitle) : printErrors;
}

int PrintWindow::chosenTest() const
{
    return cboPrint[0] ? selectedData(cboPrint[0]).toInt() : 0;
}

int PrintWindow::requireChosenTest() const
{
    // Checked here because chosenTest returns 0 both for no choice and for data that is not a
    // number.
    if (!cboPrint[0] || cboPrint[0]->currentIndex() < 0)
        throw Error(381, QStringLiteral("Invalid property array index"));
    return chosenTest();
}

void PrintWindow::Cbo_Fill()
{
    if (cboPrint[0])
        fillPreparedTests(cboPrint[0]);
}

void PrintWindow::cmdPrint_Click(int index)
{
    if (index < 0 || index >= cmdPrint.size())
        return;
    // The caption is tested before the index, so an "Exit" button at index 0 closes the window
    // instead of running the report. Other buttons do nothing here.
    if (cmdPrint[index]->text() == QLatin1String("Exit"))
        unloadForm();
    else if (index == 0)
        Report_View();
}

void PrintWindow::setupReport(Report& rpt) const
{
    applyPrintWindowSetup(rpt, competitionName());
}

ReportPreview* PrintWindow::showPrintReport(const Report& rpt, bool unloadOnClose)
{
    // The const report is copied so that its onTerminate can be extended. The earlier handler runs
    // first, and the QPointer turns null if the window is destroyed before the preview closes, so
    // unloadForm is not called on a dead object.
    Report shown = rpt;
    if (unloadOnClose) {
        const QPointer<PrintWindow> self(this);
        const std::function<void()> before = shown.onTerminate;
        shown.onTerminate = [self, before] {
            if (before)
                before();
            if (self)
                self->unloadForm();
        };
    }
    m_preview = showReport(shown);
    return m_preview;
}

bool PrintWindow::printDirect(const QList<const Report*>& reports)
{
    QList<Report> all;
    for (const Report* r : reports)
        all << *r;
    return runDirectPrint([&](QPrinter& printer) { printReports(all, printer); });
}

void PrintWindow::Form_Load()
{
    guard(this, QStringLiteral("Form_Load"), frameErrors(QStringLiteral("Loading Form")), [&] {
        if (placement.width > 0 && placement.height > 0) {
            // Placement declares top before left, while this call takes left first: {2000, 6000,
            // 4650, 3885} means top 2000 and left 6000. With the default width and height of 0
            // this step is skipped.
            setGeometryTwips(placement.left, placement.top, placement.width, placement.height);
            if (placement.centred)
                PlaceForm(this, -1, -1);
        }
        guard(this, QStringLiteral("Cbo_Fill"), frameErrors(QStringLiteral("cboFill")), [&] { Cbo_Fill(); });
    });
}

void PrintWindow::Form_Unload()
{
    // Override cursors form an application-wide stack: two setOverrideCursor calls need two
    // restores, so the loop runs until the stack is empty.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace orvane
