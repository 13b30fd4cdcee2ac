// The video window driven by clicks: without stored groups it opens in "One
// by one" and prints at once; with the protocol's stored groups it opens in
// "Touch and go" and prints without a question; another group size is
// checked anew; an empty group size, a landings text it does not know and a
// file without a stored landing start order give their boxes in words and
// no report.
#include "PrintWindowTesting.h"
#include "database/Globals.h"
#include "reports/LandingOrder.h"
#include "reports/frmPrintJudgingVideo.h"
#include "support/ReportFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>


using namespace orvane;
using namespace orvane::testsupport;

class TestFrmPrintJudgingVideo : public QObject {
    Q_OBJECT
    PrintDay day;

    static void typeInto(QComboBox* box, const QString& text)
    {
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(box->lineEdit(), text);
    }
    QString view(frmPrintJudgingVideo* w)
    {
        closePreviews();
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        const QList<ReportPreview*> p = openPreviews();
        return p.isEmpty() ? QString() : p.front()->layout().pageText(0);
    }

private slots:
    void init()
    {
        day.start();
        for (int i = 4; i <= 7; ++i) {
            day.fx->addCompetitor(i, "Pilot", QString::number(i), "SWE", QString(), 90);
            day.fx->addStartListEntry(1, i, i, QTime(10, 6 * i), QTime(11, 6 * i), 270, 10);
        }
        rebuildLandingList(1);
        day.scope->set(gstrDbVersion, QStringLiteral("2.7.6"));
    }
    void cleanup()
    {
        day.stop();
    }

    void oneByOneWithoutStoredGroups()
    {
        frmPrintJudgingVideo* w = openFromMenu<frmPrintJudgingVideo>("mnuPrintJudgingFormsVideo");
        QVERIFY(w);
        QCOMPARE(w->caption(), QString("Print Video recording order"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QVERIFY(w->optPrint[0]->isChecked());
        QVERIFY(!w->fraPrint[1]->isVisible());
        QCOMPARE(w->cboPrint[0]->currentText(), QString());
        const QString page = view(w);
        QVERIFY2(page.contains("1\n8\n15\n22") && page.contains("7\n14\n21\n28"), qPrintable(page));
        // Closing the report leaves the window open.
        closePreviews();
        QCOMPARE(frmPrintJudgingVideo::loaded(), w);
        // Print prints the same order through the printer dialog, no preview.
        {
            ScriptedPrompts printer;
            const QString pdf = day.fx->folder() + "/video.pdf";
            printer.expectPrinter().toFile(pdf);
            QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);
            QVERIFY2(printer.done(), qPrintable(printer.report()));
            QVERIFY(openPreviews().isEmpty());
            const QString text = pdfText(pdf);
            QVERIFY2(text.contains("Video") && QRegularExpression("\\b1\\s+8\\s+15\\s+22\\b").match(text).hasMatch(),
                     qPrintable(text));
        }

        // Touch and go without a group size: the box, no report.
        QTest::mouseClick(w->optPrint[1], Qt::LeftButton);
        QVERIFY(w->fraPrint[1]->isVisible());
        // Its labels are whole in the window's fixed size.
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        ScriptedPrompts prompts;
        prompts.expectBox("No. of pilots in each group needs a value").title("Missing value");
        QVERIFY(view(w).isEmpty());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        // A group size of 0 is refused in words, the box keeping the focus.
        typeInto(w->cboPrint[0], "0");
        ScriptedPrompts zero;
        zero.expectBox("No. of pilots in each group: 0 is not a group size. Enter a whole number from 1 to 9.")
            .title("Wrong value");
        QVERIFY(view(w).isEmpty());
        QVERIFY2(zero.done(), qPrintable(zero.report()));
        QTRY_VERIFY(w->cboPrint[0]->hasFocus());

        // Groups of three (typed with blanks) with the last one grown (Yes),
        // then an unknown landings text.
        typeInto(w->cboPrint[0], " 3 ");
        ScriptedPrompts grow;
        grow.expectBox("With 3 in each group you get 1 competitor/s left, do you want to increase the last group to 4 competitors?", vbYes);
        const QString tgl = view(w);
        QVERIFY2(grow.done(), qPrintable(grow.report()));
        QCOMPARE(w->cboPrint[0]->currentText(), QString("3"));
        QVERIFY2(tgl.contains("1\n4\n7\n10") && tgl.contains("13\n17\n21\n25") && tgl.contains("16\n20\n24\n28"), qPrintable(tgl));
        typeInto(w->cboPrint[1], "5");
        ScriptedPrompts unknown;
        unknown.expectBox("Landings in sequence \"5\" is not one of the choices: choose 4, 3, 2 or 2+2.")
            .title("Wrong value");
        QVERIFY(view(w).isEmpty());
        QVERIFY2(unknown.done(), qPrintable(unknown.report()));
        QVERIFY(w->cboPrint[1]->hasFocus());
    }

    // A file whose landing start order was never stored (the landing
    // protocol's Update stores it): View says so in words, where to store
    // it, and shows nothing, in both kinds of order.
    void noStoredLandingOrderIsSaidInWords()
    {
        day.fx->db().execute("DELETE FROM \"Order\" WHERE NavTestNr = -1");
        day.fx->db().execute("DELETE FROM NavTest WHERE NavTestNr = -1");
        frmPrintJudgingVideo* w = openFromMenu<frmPrintJudgingVideo>("mnuPrintJudgingFormsVideo");
        QVERIFY(w);
        for (QRadioButton* kind : {w->optPrint[0], w->optPrint[1]}) {
            QTest::mouseClick(kind, Qt::LeftButton);
            if (kind == w->optPrint[1])
                typeInto(w->cboPrint[0], "3");
            ScriptedPrompts prompts;
            prompts.expectBox("No landing start order is stored yet. Open View/Print Reports > Judging Forms > "
                              "Landings and click Update: it stores the order built from the start lists of every "
                              "test.")
                .title("No landing start order");
            QVERIFY(view(w).isEmpty());
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        }
        ScriptedPrompts print;
        print.expectBox("No landing start order is stored yet.").containing().title("No landing start order");
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);
        QVERIFY2(print.done(), qPrintable(print.report()));
    }

    void storedGroupsAskNothing()
    {
        day.fx->db().execute("UPDATE Competition SET LandGroup = '3', LandRest = 1, LandMode = 'b'");
        frmPrintJudgingVideo* w = openFromMenu<frmPrintJudgingVideo>("mnuPrintJudgingFormsVideo");
        QVERIFY(w);
        QVERIFY(w->optPrint[1]->isChecked());
        QCOMPARE(w->cboPrint[0]->currentText(), QString("3"));
        QString page = view(w); // no question: the stored mode "b"
        QVERIFY2(page.contains("13\n17\n21\n25"), qPrintable(page));

        // Groups of four: 3 left, reported; the groups 1-4 and 5-7.
        typeInto(w->cboPrint[0], "4");
        ScriptedPrompts info;
        info.expectBox("With 4 in each group you get 3 in the last group").title("Not even groups");
        page = view(w);
        QVERIFY2(info.done(), qPrintable(info.report()));
        QVERIFY2(page.contains("1\n5\n9\n13") && page.contains("17\n20\n23\n26") && page.contains("19\n22\n25\n28"), qPrintable(page));
        // Back to the stored size: the stored mode again, nothing asked.
        typeInto(w->cboPrint[0], "3");
        page = view(w);
        QVERIFY2(page.contains("13\n17\n21\n25"), qPrintable(page));
        QTest::mouseClick(w->cmdPrint[2], Qt::LeftButton); // Exit
        QVERIFY(!frmPrintJudgingVideo::loaded());
    }
};

QTEST_MAIN(TestFrmPrintJudgingVideo)
#include "test_frmPrintJudgingVideo.moc"
