// The video window driven by clicks: without stored groups it opens in "One
// by one" and prints at once; with the protocol's stored groups it opens in
// "Tuch and go" and prints without a question; another group size is
// checked anew; an empty group size and a landings text it does not know
// give their boxes and no report.
#include "PrintWindowTesting.h"
#include "database/Globals.h"
#include "reports/LandingOrder.h"
#include "reports/frmPrintJudgingVideo.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>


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

        // Touch and go without a group size: the box, no report.
        QTest::mouseClick(w->optPrint[1], Qt::LeftButton);
        QVERIFY(w->fraPrint[1]->isVisible());
        ScriptedPrompts prompts;
        prompts.expectBox("No off pilots in each group, need to have value").title("Missing value");
        QVERIFY(view(w).isEmpty());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        // Groups of three with the last one grown (Yes), then an unknown landings text.
        typeInto(w->cboPrint[0], "3");
        ScriptedPrompts grow;
        grow.expectBox("With 3 in each group you get 1 competitor/s left, do you want to increase the last group to 4 competitors?", vbYes);
        const QString tgl = view(w);
        QVERIFY2(grow.done(), qPrintable(grow.report()));
        QVERIFY2(tgl.contains("1\n4\n7\n10") && tgl.contains("13\n17\n21\n25") && tgl.contains("16\n20\n24\n28"), qPrintable(tgl));
        typeInto(w->cboPrint[1], "5");
        ScriptedPrompts unknown;
        unknown.expectBox("With 3 in each group", vbNo).containing();
        unknown.expectBox("5  Invalid procedure call or argument").title("frmPrintJudgingVideo/Report_TGL");
        QVERIFY(view(w).isEmpty());
        QVERIFY2(unknown.done(), qPrintable(unknown.report()));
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
        info.expectBox("With 4 in each group you get 3 in the last grope").title("Not even groups");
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
