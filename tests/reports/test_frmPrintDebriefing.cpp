// The debriefing window driven as the organiser drives it: "Without
// competitors" hiding and showing the competitor controls and View giving
// one blank sheet, the photo order read from and written to the settings,
// the sheets per competitor in start order or reversed with the sketch
// square sized from the main window's inner height, "Show route" drawing
// the sketch while an open route window keeps its pending edit, Print to a
// file, and the default-printer check after each key.
#include "database/Globals.h"
#include "reports/frmPrintDebriefing.h"
#include "routes/frmRoute.h"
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
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

// A main window whose inner height is 12 000 twips.
struct TallMainWindow : CountingMainWindow {
    int ScaleHeight() const override { return 12000; }
};

QList<ReportPreview*> previews(QMdiArea* area)
{
    QList<ReportPreview*> out;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (auto* p = qobject_cast<ReportPreview*>(sub->widget()))
            out << p;
    return out;
}

} // namespace

class TestFrmPrintDebriefing : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    TallMainWindow main;

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(QSize(1600, 1000));
        fx = std::make_unique<CompetitionFixture>();
        fx->addCompetition("Handout Cup");
        addRouteAlpha(*fx);
        fx->addCanvas(1, 1, 30, "T", 1);
        fx->addCanvas(1, 2, 40, "L", 2);
        fx->addCanvas(1, 3, 50, "X", 4);
        fx->addPhoto(1, 1, 1, 60, 1);
        fx->addPhoto(1, 2, -2, 10, 2);
        fx->addPhoto(1, 3, 3, 100, 3);
        fx->addNavTest(1, 1);
        addStartListOfFive(*fx);
        fx->reconnect();
        setUpHandoutWindows(*scope, main);
    }
    void cleanup()
    {
        fx.reset();
        scope.reset();
    }

    void blankSheetWithoutCompetitors()
    {
        frmPrintDebriefing* w = frmPrintDebriefing::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->caption(), QString("Print Debriefing sheet"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QVERIFY(w->optPrint[0]->isChecked());
        QVERIFY(!w->chkPrint[0]->isChecked() && !w->chkPrint[1]->isChecked());
        clickRow(w->lstPrint, 1);

        QTest::mouseClick(w->chkPrint[1], Qt::LeftButton);   // "Without competitors"
        for (QWidget* c : {static_cast<QWidget*>(w->lstPrint), static_cast<QWidget*>(w->lblPrint[1]),
                           static_cast<QWidget*>(w->cmdPrint[1]), static_cast<QWidget*>(w->chkPrint[2])})
            QVERIFY(!c->isVisible());
        QVERIFY(w->cmdPrint[0]->isVisible() && w->chkPrint[0]->isVisible() && w->fraPrint->isVisible());
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(previews(scope->area()).size(), 1);
        const Report& rpt = w->preview()->report();
        QCOMPARE(rpt.name, QString("rptDebriefingEmpty"));
        QCOMPARE(rpt.caption, QString("Debriefing sheet"));
        QCOMPARE(rpt.leftMargin, 800);
        QCOMPARE(rpt.reportWidth, 10750);
        // The sketch's square takes the room the page leaves, whatever the window's size.
        QCOMPARE(rpt.section("Section1").control("imgRoute").width, 7463);
        QVERIFY(rpt.section("Section1").control("imgRoute").vector.isNull());   // no "Show route"
        QCOMPARE(rpt.section("Section3").control("shpTP9").left, 4018);
        const QString page = w->preview()->layout().pageText(0);
        QVERIFY2(page.contains("Debriefing sheet, Route Alpha"), qPrintable(page));
        QVERIFY(page.contains("Strat No:"));
        QVERIFY(page.contains("Handout Cup"));

        QTest::mouseClick(w->chkPrint[1], Qt::LeftButton);
        QVERIFY(w->lstPrint->isVisible() && w->cmdPrint[1]->isVisible() && w->chkPrint[2]->isVisible());
        QCOMPARE(w->lstPrint->selectedItems().size(), 1);   // the earlier selection
    }

    void sheetsPerCompetitorWithTheRoute()
    {
        QSettings().setValue("Properties/PhotoOrder", "True");
        QSettings().setValue("Properties/PrintOrder", "True");
        // An open route window with an edit in progress.
        frmRoute* route = frmRoute::open();
        QVERIFY(QTest::qWaitForWindowExposed(route));
        clickKey(route, "Edit");
        route->txtRoute[1]->setText("Alpha changed");

        frmPrintDebriefing* w = frmPrintDebriefing::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->optPrint[1]->isChecked());
        QVERIFY(w->chkPrint[2]->isChecked());
        QTest::mouseClick(w->chkPrint[0], Qt::LeftButton);   // "Show route"
        clickRow(w->lstPrint, 1);
        clickRow(w->lstPrint, 4, Qt::ControlModifier);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        const QList<ReportPreview*> shown = previews(scope->area());
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0]->layout().pageText(0).contains("Pilot8 Flyer"));   // reversed: 8 first
        QVERIFY(shown[1]->layout().pageText(0).contains("Pilot2 Flyer"));
        const Report& rpt = shown[1]->report();
        QCOMPARE(rpt.name, QString("rptDebriefingComp"));
        // The sketch fills the room the page leaves between header and
        // footer (A4 less margins and bands), whatever the window's size.
        const ReportControl& img = rpt.section("Section1").control("imgRoute");
        QCOMPARE(img.width, 16838 - 1000 - 500 - 3105 - 4905);
        QCOMPARE(img.left, (10750 - img.width) / 2);
        QVERIFY(!img.vector.isNull());
        // Photo boxes by location: -2 is the second target flown.
        QCOMPARE(rpt.section("Section3").control("lblPh2").caption, QString("P2"));
        QCOMPARE(rpt.section("Section3").control("shpPh2").fillColor, QColor(224, 224, 224));
        // The route window and its edit are as they were.
        QCOMPARE(frmRoute::loaded(), route);
        QCOMPARE(route->mode(), RecordWindow::Mode::Editing);
        QCOMPARE(route->txtRoute[1]->text(), QString("Alpha changed"));

        // The photo order is written at the click.
        QTest::mouseClick(w->optPrint[0], Qt::LeftButton);
        QCOMPARE(QSettings().value("Properties/PhotoOrder").toString(), QString("False"));
    }

    void printAndTheDefaultPrinterAfterEveryKey()
    {
        FakeDefaultPrinter printer("Lab");
        gstrPrinterName = "Office";

        frmPrintDebriefing* w = frmPrintDebriefing::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);   // View with nothing chosen
        QCOMPARE(previews(scope->area()).size(), 0);
        QCOMPARE(printer.switched, QStringList{"Office"});

        clickRow(w->lstPrint, 0);
        clickRow(w->lstPrint, 2, Qt::ShiftModifier);
        fx->db().execute("DELETE FROM \"Order\" WHERE StartNr = 2");   // gone since the list was filled
        printer.userDefault = "Lab";
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        prompts.expectPrinter().toFile(dir.filePath("sheets.pdf"));
        prompts.expectBox("3021  ").containing().title("frmPrintDebriefing/Report_View_Comp");
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        const QString printed = pdfText(dir.filePath("sheets.pdf"));
        QVERIFY2(printed.contains("Pilot1 Flyer") && printed.contains("Pilot3 Flyer"), qPrintable(printed));
        QCOMPARE(printed.count("Debriefing sheet, Route Alpha"), 2);
        QCOMPARE(printer.switched, QStringList({"Office", "Office"}));

        prompts.expectPrinterCancel();
        printer.userDefault = "Lab";
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);   // cancelled: no check
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(printer.switched.size(), 2);
        QTest::mouseClick(w->cmdPrint[2], Qt::LeftButton);   // Exit checks again
        QCOMPARE(printer.switched.size(), 3);
        QVERIFY(!frmPrintDebriefing::loaded());
    }
};

QTEST_MAIN(TestFrmPrintDebriefing)
#include "test_frmPrintDebriefing.moc"
