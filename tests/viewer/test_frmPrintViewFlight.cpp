// "Print View Flight" driven as a user drives it: its messages, one preview
// per chosen competitor in list order, printing to a file one page each,
// and a cancelled printer dialog.
#include "AlphaFixture.h"

#include "database/Globals.h"
#include "support/ReportFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"
#include "ui/Printing.h"
#include "viewer/frmPrintViewFlight.h"
#include "viewer/frmResult.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include <memory>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::WindowTestScope;

// Each test gets a fresh window scope and fixture from init, fills the database, opens the form
// and clicks its real buttons. Button 0 shows previews, button 1 prints. Message boxes and printer
// dialogs are scripted before the click that raises them, and done() then tells whether the
// expected ones came.
class TestFrmPrintViewFlight : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;

    // Adds a third competitor, without a track, after the two of the scenario. With tracks true
    // only competitor 2 has flown, so rows 0 and 2 are the ones without data.
    frmPrintViewFlight* openWith(bool tracks)
    {
        test::writeAlpha(*fx, tracks ? test::alphaTrack(5) : std::vector<test::FlownPoint>{});
        fx->addCompetitor(3, QStringLiteral("Cia"), QStringLiteral("Dahl"), QStringLiteral("SWE"), QStringLiteral("SE-CCC"), 100);
        fx->addStartListEntry(1, 3, 3, QTime(10, 40), QTime(11, 8), 360, 20);
        return frmPrintViewFlight::open();
    }

    // Sets the selection and the current row independently. NoUpdate moves the current row without
    // touching the selection, which lets a test put the focus on a row that is not selected.
    void select(frmPrintViewFlight* w, const QList<int>& rows, int focus)
    {
        w->lstPrint->clearSelection();
        for (int r : rows)
            w->lstPrint->item(r)->setSelected(true);
        w->lstPrint->setCurrentItem(w->lstPrint->item(focus), QItemSelectionModel::NoUpdate);
    }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(QSize(1200, 900));
        fx = std::make_unique<CompetitionFixture>();
    }
    void cleanup()
    {
        // The fixture goes before the scope, the reverse of their creation in init.
        fx.reset();
        scope.reset();
    }

    void noPreparedTest()
    {
        fx->addCompetition();
        ScriptedPrompts prompts;
        prompts.expectBox("No navigation test fully prepared!", vbOK);
        frmPrintViewFlight* w = frmPrintViewFlight::open();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->cboPrint0->count(), 0);
        QCOMPARE(w->lstPrint->count(), 0);
    }

    void viewMessagesAndThreePreviewsInListOrder()
    {
        frmPrintViewFlight* w = openWith(true);
        QCOMPARE(w->caption(), QStringLiteral("Print View Flight"));
        QCOMPARE(w->cboPrint0->currentText(), QStringLiteral("Route Alpha, test 1"));
        QCOMPARE(w->lstPrint->count(), 3);
        QCOMPARE(w->lstPrint->item(1)->text(), QStringLiteral("2  Bo Berg"));
        {
            ScriptedPrompts prompts;
            prompts.expectBox("No competitor is selected", vbOK);
            // Rows 0 and 2 are selected but the current row 1 is not, and the form is expected to
            // refuse even so.
            select(w, {0, 2}, 1);
            QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        }
        {
            // Two without a track: their boxes, the route map all the same.
            ScriptedPrompts prompts;
            prompts.expectBox("No Track data is saved for Alm Anna", vbOK).containing();
            prompts.expectBox("No Track data is saved for Dahl Cia", vbOK).containing();
            select(w, {0, 1, 2}, 2);
            QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        }
        // Three previews in total also show that the refused click above added none.
        QCOMPARE(w->previews().size(), 3);
        const QStringList names{"Competitor: Anna Alm", "Competitor: Bo Berg", "Competitor: Cia Dahl"};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(w->previews()[i]);
            const QString text = w->previews()[i]->layout().pageText(0);
            QVERIFY2(text.contains(names[i]), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("View Flight, Alpha")));
        }
        QVERIFY(!frmResult::loaded());
    }

    void viewWithoutAnyTrack()
    {
        frmPrintViewFlight* w = openWith(false);
        ScriptedPrompts prompts;
        // With no track for anybody a single box replaces the box per competitor, and no preview
        // opens.
        prompts.expectBox("No track records in the database", vbOK).title(QStringLiteral("Missing Data"));
        select(w, {1}, 1);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(w->previews().isEmpty());
    }

    void printToAFileOnePageEachAndCancel()
    {
        frmPrintViewFlight* w = openWith(true);
        QStringList defaults;
        // The recorder takes the earlier backend's place during the two print runs. It writes to
        // the local list defaults, so the earlier backend is put back below.
        const auto old = setDefaultPrinterBackend([&](const QString& n) { defaults << n; });
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("flights.pdf"));
        {
            ScriptedPrompts prompts;
            prompts.expectPrinterCancel();
            select(w, {1}, 1);
            QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            // A cancelled dialog must leave no file, which is checked before the second run writes
            // to the same path.
            QVERIFY(!QFile::exists(pdf));
        }
        {
            ScriptedPrompts prompts;
            prompts.expectPrinter().toFile(pdf);
            select(w, {1}, 1);
            QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        }
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Competitor: Bo Berg")), qPrintable(text));
        // One heading in the whole PDF text means one page for the one selected competitor.
        QCOMPARE(text.count(QStringLiteral("View Flight, Alpha")), 1);
        setDefaultPrinterBackend(old);
        QVERIFY(!frmResult::loaded());
    }
};

QTEST_MAIN(TestFrmPrintViewFlight)
#include "test_frmPrintViewFlight.moc"
