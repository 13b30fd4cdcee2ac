// The report preview: an MDI sub-window placed as the report says, with its
// own pages; activating runs the activate hook, closing the terminate hook,
// and every View opens a new preview with its own rows.
#include "../platform/ReportFixture.h"
#include "platform/ReportPreview.h"
#include "support/ScriptedPrompts.h"
#include "ui/FormRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewWidget>
#include <QTest>

using namespace orvane;

class TestPreview : public QObject {
    Q_OBJECT
    QMdiArea* area = nullptr;

private slots:
    void init()
    {
        area = new QMdiArea;
        area->resize(1400, 900);
        area->show();
        setMdiArea(area);
    }
    void cleanup()
    {
        area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete area;
        setMdiArea(nullptr);
    }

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
};

QTEST_MAIN(TestPreview)
#include "test_preview.moc"
