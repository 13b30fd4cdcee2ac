// The flight-plan window driven as the organiser drives it: the prepared
// tests and the start list, the rows chosen with the mouse (Ctrl-click) and
// walked in start order or reversed, one preview per competitor, Print
// through one printer dialog to a file with a competitor whose plan cannot
// be built skipped, the default-printer check, a cancelled dialog, the
// reverse-order setting and the window's least height.
// The start list, its walk and Print are CompetitorPrintWindow's
// (frmCompetitorPrint), shared with the debriefing window.
#include "database/Globals.h"
#include "reports/frmPrintCompFlightPlan.h"
#include "support/CompetitionFixture.h"
#include "support/HandoutFixture.h"
#include "support/CountingMainWindow.h"
#include "support/ReportFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"
#include "ui/MainWindow.h"
#include "ui/Printing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

// The start numbers of the open previews, in the order they were opened.
QStringList previewStartNumbers(QMdiArea* area)
{
    QStringList out;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (auto* p = qobject_cast<ReportPreview*>(sub->widget())) {
            const QString text = p->layout().pageText(0);
            const int at = text.indexOf("Start No:  ");
            out << (at < 0 ? QString("?") : text.mid(at + 11).section('\n', 0, 0));
        }
    return out;
}

} // namespace

class TestFrmPrintCompFlightPlan : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    CountingMainWindow main;

    // Route Alpha, test 1, start numbers 1, 2, 3, 5 and 8 (competitor 8
    // without wind on his start-list row).
    void buildTest()
    {
        addRouteAlpha(*fx);
        fx->addNavTest(1, 1, QDate(2024, 6, 1), QTime(10, 0), {{"TimeToRoute", 5}, {"TimeToLG", 10}});
        addStartListOfFive(*fx);
        fx->db().execute("UPDATE \"Order\" SET WindDir = NULL, WindSpeed = NULL WHERE StartNr = 8");
    }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>();
        fx = std::make_unique<CompetitionFixture>();
        fx->addCompetition("Handout Cup");
        setUpHandoutWindows(*scope, main);
    }
    void cleanup()
    {
        fx.reset();
        scope.reset();
    }

    void noPreparedTest()
    {
        ScriptedPrompts prompts;
        prompts.expectBox("No navigation test fully prepared!").title("Orvane").icon(vbExclamation);
        frmPrintCompFlightPlan* w = frmPrintCompFlightPlan::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->cboPrint[0]->count(), 0);
        QCOMPARE(w->lstPrint->count(), 0);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);   // View: nothing
        prompts.expectPrinter();
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);   // Print: the dialog, then nothing
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(previewStartNumbers(scope->area()).size(), 0);
    }

    void walkOrderAndPreviews()
    {
        buildTest();
        frmPrintCompFlightPlan* w = frmPrintCompFlightPlan::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->caption(), QString("Print Competitors Flight Plan"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(w->cboPrint[0]->itemText(0), QString("Route Alpha"));
        QCOMPARE(w->lstPrint->count(), 5);
        QCOMPARE(w->lstPrint->item(1)->text(), QString("2  Pilot2 Flyer"));
        QVERIFY(!w->chkReverse->isChecked());
        QCOMPARE(w->minimumHeight(), twipsToPx(4000));

        // Start numbers 8 and 2, chosen bottom first: built top to bottom.
        fx->db().execute("UPDATE \"Order\" SET WindDir = 90, WindSpeed = 10 WHERE StartNr = 8");
        clickRow(w->lstPrint, 4);
        clickRow(w->lstPrint, 1, Qt::ControlModifier);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(previewStartNumbers(scope->area()), QStringList({"2", "8"}));
        const QString page = w->preview()->layout().pageText(0);
        QVERIFY2(page.contains("Handout Cup"), qPrintable(page));
        QVERIFY(page.contains("Velmarka, Orvane, ver. 2.8.6"));
        QCOMPARE(w->preview()->report().caption, QString("Computer Flightplan"));

        QTest::mouseClick(w->chkReverse, Qt::LeftButton);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(previewStartNumbers(scope->area()), QStringList({"2", "8", "8", "2"}));

        // Three chosen: three more previews; the window stays open.
        QTest::mouseClick(w->chkReverse, Qt::LeftButton);
        clickRow(w->lstPrint, 0);
        clickRow(w->lstPrint, 2, Qt::ShiftModifier);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(previewStartNumbers(scope->area()).mid(4), QStringList({"1", "2", "3"}));
        QVERIFY(frmPrintCompFlightPlan::loaded());

        QTest::mouseClick(w->cmdPrint[2], Qt::LeftButton);   // Exit
        QVERIFY(!frmPrintCompFlightPlan::loaded());
    }

    void printSkipsTheCompetitorWithoutWind()
    {
        buildTest();
        if (!gintPenalty.hasCells())
            gintPenalty.resize(0);
        gintPenalty.set(79, 0, 15);
        FakeDefaultPrinter printer("Lab");
        gstrPrinterName = "Office";

        frmPrintCompFlightPlan* w = frmPrintCompFlightPlan::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        clickRow(w->lstPrint, 1);
        clickRow(w->lstPrint, 4, Qt::ControlModifier);
        QTemporaryDir dir;
        const QString file = dir.filePath("plans.pdf");
        ScriptedPrompts prompts;
        prompts.expectPrinter().toFile(file);
        prompts.expectBox("Wind speed and wind direction \nmust be set for all competitors!").title("Orvane");
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        const QString printed = pdfText(file).simplified();   // the text's runs of blanks as one
        QVERIFY2(printed.contains("Start No: 2"), qPrintable(printed));
        QVERIFY(printed.contains("End of Planning: 10:20:00"));
        QVERIFY(printed.contains("10:47:21"));
        QVERIFY(!printed.contains("Start No: 8"));
        QCOMPARE(printed.count("Competitors flight plan Route Alpha"), 1);
        QCOMPARE(previewStartNumbers(scope->area()).size(), 0);   // printed without a preview
        QCOMPARE(printer.switched, QStringList{"Office"});

        // The default is the program's printer now: no switch. A cancelled
        // dialog prints nothing and checks nothing.
        prompts.expectPrinter().toFile(dir.filePath("again.pdf"));
        prompts.expectBox("Wind speed and wind direction \nmust be set for all competitors!");
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);
        printer.userDefault = "Lab";
        prompts.expectPrinterCancel();
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(printer.switched, QStringList{"Office"});
    }

    void reverseOrderFromTheSetting()
    {
        buildTest();
        QSettings().setValue("Properties/PrintOrder", "True");
        frmPrintCompFlightPlan* w = frmPrintCompFlightPlan::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->chkReverse->isChecked());
        QTest::mouseClick(w->chkReverse, Qt::LeftButton);
        QCOMPARE(QSettings().value("Properties/PrintOrder").toString(), QString("True"));   // never written
    }

    void missingCompetitionRecord()
    {
        buildTest();
        fx->db().execute("DELETE FROM Competition");
        frmPrintCompFlightPlan* w = frmPrintCompFlightPlan::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        clickRow(w->lstPrint, 0);
        ScriptedPrompts prompts;
        prompts.expectBox("Name and Date of Competition is missing").title("Missing Data").icon(vbCritical);
        const int before = main.opened;
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(main.opened, before + 1);
        QCOMPARE(previewStartNumbers(scope->area()).size(), 0);
    }
};

QTEST_MAIN(TestFrmPrintCompFlightPlan)
#include "test_frmPrintCompFlightPlan.moc"
