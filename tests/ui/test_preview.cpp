// The report preview: an MDI sub-window placed as the report says, with its
// own pages; activating runs the activate hook, closing the terminate hook,
// and every View opens a new preview with its own rows.
#include "support/ReportFixture.h"
#include "ui/ReportPreview.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"
#include "ui/FormRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;

namespace {

// The text of each page of a PDF file.
QStringList pdfPages(const QString& path)
{
    return pdfText(path).split('\f', Qt::SkipEmptyParts);
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    QMdiArea* area = nullptr;

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(1400, 900));
        area = scope->area();
    }
    void cleanup() { scope.reset(); }

    void placedCaptionedAndHooked()
    {
        int activated = 0, terminated = 0;
        Report rpt = makeCompetitorReport(40);
        rpt.onActivate = [&] { ++activated; };
        rpt.onTerminate = [&] { ++terminated; };
        ReportPreview* pv = showReport(rpt);
        QMdiSubWindow* sub = pv->subWindow();
        QVERIFY(sub);
        QCOMPARE(sub->windowTitle(), QString("Test Report"));
        QCOMPARE(sub->geometry(), QRect(0, 0, twipsToPx(12990), area->viewport()->height()));
        QVERIFY(activated >= 1);
        QCOMPARE(pv->previewWidget()->pageCount(), 2);

        // A second View keeps its own copy of the rows.
        Report other = makeCompetitorReport(1);
        ReportPreview* pv2 = showReport(other);
        QCOMPARE(pv2->layout().pageCount(), 1);
        QCOMPARE(pv->layout().pageCount(), 2);
        QCOMPARE(area->subWindowList().size(), 2);

        sub->close();
        QCOMPARE(terminated, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(area->subWindowList().size(), 1);
    }

    void printFromPreviewThroughOneDialog()
    {
        ReportPreview* pv = showReport(makeCompetitorReport(3));
        ScriptedPrompts prompts;
        prompts.expectPrinterCancel();
        QVERIFY(!pv->printWithDialog());
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
    }

    // The pages chosen in the printer dialog are the pages printed, from the
    // preview's print command and from the print-with-dialog call alike.
    void printsThePagesChosenInTheDialog_data()
    {
        QTest::addColumn<bool>("fromPreview");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("pageHeads");
        QTest::newRow("preview, all pages") << true << 0 << 0 << QStringList{"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"};
        QTest::newRow("preview, page 2") << true << 2 << 2 << QStringList{"Page 2 of 3"};
        QTest::newRow("preview, pages 2-3") << true << 2 << 3 << QStringList{"Page 2 of 3", "Page 3 of 3"};
        QTest::newRow("dialog call, page 3") << false << 3 << 3 << QStringList{"Page 3 of 3"};
        QTest::newRow("dialog call, past the end") << false << 2 << 9 << QStringList{"Page 2 of 3", "Page 3 of 3"};
    }
    void printsThePagesChosenInTheDialog()
    {
        QFETCH(bool, fromPreview);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, pageHeads);
        QTemporaryDir dir;
        const QString file = dir.filePath("printed.pdf");
        const Report rpt = makeCompetitorReport(70);  // three pages
        ScriptedPrompts prompts;
        auto& e = prompts.expectPrinter().toFile(file);
        if (from > 0)
            e.pages(from, to);
        if (fromPreview)
            QVERIFY(showReport(rpt)->printWithDialog());
        else
            QVERIFY(printReportWithDialog(rpt));
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        const QStringList pages = pdfPages(file);
        QCOMPARE(pages.size(), pageHeads.size());
        for (int i = 0; i < pages.size(); ++i)
            QVERIFY2(pages[i].contains(pageHeads[i]), qPrintable(pages[i].left(200)));
    }
};

QTEST_MAIN(TestPreview)
#include "test_preview.moc"
