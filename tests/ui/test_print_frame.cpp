// The print window's shared shape driven by clicks: the prepared tests in its
// list, "View Report" refused without a competition record (box, competition
// window opened through the main window), a preview whose pages carry the
// standard captions and the columns, the preview's closing unloading the
// window, and "Exit".
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"
#include "support/CountingMainWindow.h"
#include "ui/MainWindow.h"
#include "ui/PrintWindow.h"

#include "database/Globals.h"
#include "database/MemRecordset.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace orvane;
using orvane::testsupport::CountingMainWindow;

namespace {

// Opens a small print window built on the shared print frame and works it with mouse clicks. A
// click on the first button ends in Report_View, which either stops at the competition check or
// builds a one-row report and hands it to showPrintReport; the tests then read the preview's page
// text. Both tests start from one route and one prepared test set up in init(), and both end by
// checking that the window is unloaded.
class frmPrintTest : public Form<frmPrintTest, PrintWindow> {
public:
    frmPrintTest() : Form("frmPrintTest")
    {
        // The captions' order is the buttons' index: the tests click cmdPrint[0] for "View Report"
        // and cmdPrint[1] for "Exit".
        setupPrintWindow("Select Route:", {"View Report", "Exit"});
        placement = {2000, 6000, 4650, 3885};
    }
    int views = 0;

protected:
    void Report_View() override
    {
        ++views;
        // Checked before anything is built, so a missing record leaves preview() null.
        if (!checkCompetitionRecord())
            return;
        const int test = chosenTest();
        // Zero or less counts as no test chosen, and no report is made.
        if (test <= 0)
            return;
        MemRecordset rows;
        rows.AppendField("Competitor", MemRecordset::FieldType::Text, 30);
        rows.AppendField("TAS", MemRecordset::FieldType::SmallInt);
        rows.AddRow({"Berg", 95});
        Report rpt("rptTest");
        rpt.caption = "Test list";
        rpt.pageHeader().height = 1100;
        rpt.pageHeader().addLabel("lblCompetition", 0, 0, 8504, 345, "");
        // The number is the prepared test's, not its route's: with test 7 on route 4 the title
        // reads "Route 7".
        rpt.pageHeader().addLabel("lblTitle", 0, 400, 8504, 300, "Route " + QString::number(test));
        rpt.detail().height = 300;
        rpt.addColumn("Section2", "Section1", "Competitor", 0, 3000, "Competitor", "Competitor");
        // Starts where the first column ends: 0 + 3000 = 3000.
        rpt.addColumn("Section2", "Section1", "TAS", 3000, 800, "TAS", "TAS", "0", Qt::AlignRight);
        rpt.pageFooter().height = 400;
        rpt.pageFooter().addLabel("lblApplication", 0, 0, 7937, 300, "");
        setupReport(rpt);
        // rows and rpt are locals that end with this method, while the test reads the preview
        // later, so the preview must not depend on them.
        rpt.bind(rows);
        showPrintReport(rpt);
    }
};

} // namespace

class TestPrintFrame : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<testsupport::CompetitionFixture> fx;
    QMdiArea* area = nullptr;
    // Lives through the whole run and is not reset in init(), so its count of opened windows adds
    // up over the tests.
    CountingMainWindow main;

    static void flushDeletes() { testsupport::WindowTestScope::flushDeletes(); }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>();
        area = scope->area();
        fx = std::make_unique<testsupport::CompetitionFixture>();
        fx->addRouteRow(4, "East", 250000, {{"RouteDist", 30.0}});
        // Test 7 refers to route 4, which is why the route is added first.
        fx->addNavTest(7, 4);
        setMainWindow(&main);
    }
    void cleanup()
    {
        // The windows go first, while the data they were filled from still exists.
        scope.reset();
        fx.reset();
    }

    void viewWithoutCompetitionShowsTheBoxAndOpensTheCompetitionWindow()
    {
        ScriptedPrompts prompts;
        frmPrintTest* w = frmPrintTest::open();
        QCOMPARE(w->cboPrint[0]->count(), 1);
        QCOMPARE(w->cboPrint[0]->currentText(), QString("Route East"));
        QCOMPARE(w->twWidth(), 4650);
        // Queued before the click, because the box is answered during the click.
        prompts.expectBox("Name and Date of Competition is missing").title("Missing Data").style(vbCritical);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(main.opened, 1);
        QVERIFY(!w->preview());
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);   // Exit
        QVERIFY(!frmPrintTest::loaded());
    }

    void viewShowsThePreviewAndItsClosingUnloadsTheWindow()
    {
        fx->addCompetition("Spring Cup");
        // Set before the click that builds the page, whose footer is expected to carry it.
        gstrAppVersion = "2.1.0";
        frmPrintTest* w = frmPrintTest::open();
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(w->preview());
        const QString page = w->preview()->layout().pageText(0);
        QVERIFY2(page.contains("Spring Cup"), qPrintable(page));
        QVERIFY(page.contains("Route 7"));
        QVERIFY(page.contains("Competitor\nTAS") || page.contains("Competitor"));
        QVERIFY(page.contains("Berg"));
        QVERIFY(page.contains("95"));
        QVERIFY(page.contains("Velmarka, Orvane, ver. 2.1.0"));
        QCOMPARE(w->preview()->report().leftMargin, 1500);
        w->preview()->subWindow()->close();
        // The closed windows may be deleted here, so the check below asks the class and no longer
        // uses w.
        flushDeletes();
        QVERIFY(!frmPrintTest::loaded());
    }
};

QTEST_MAIN(TestPrintFrame)
#include "test_print_frame.moc"
