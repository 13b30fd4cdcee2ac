// The CP times window driven by clicks on the prepared day: the point list
// with the stored gate names and no choice made, "Ingen SC vald", the
// place prompt (cancelled: no report; confirmed: the title), the pass times
// of a hand-worked table, the window unloading once the report shows, the
// wind checks, and the warning of a competition without prepared tests.
#include "PrintWindowTesting.h"
#include "database/Globals.h"
#include "reports/frmPrintCheckPoints.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>


using namespace orvane;
using namespace orvane::testsupport;

class TestFrmPrintCheckPoints : public QObject {
    Q_OBJECT
    PrintDay day;

    frmPrintCheckPoints* openWindow() { return openFromMenu<frmPrintCheckPoints>("mnuPrintJudgingFormsCP"); }

    // Chooses the point and clicks "View Report", confirming the place with its default.
    QString passTimes(frmPrintCheckPoints* w, const QString& point)
    {
        chooseEntry(w->cboPrint[1], point);
        ScriptedPrompts prompts;
        prompts.expectInput("Exampel:", point).title("Enter place for the CP time list").defaultText(point).containing();
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        if (!prompts.done())
            return prompts.report();
        WindowTestScope::flushDeletes();
        if (frmPrintCheckPoints::loaded())
            return "window still open";
        QString text;
        for (ReportPreview* p : openPreviews())
            text += p->layout().pageText(0);
        closePreviews();
        return text;
    }

private slots:
    void init()
    {
        day.start();
    }
    void cleanup()
    {
        day.stop();
    }

    void pointListAndChoice()
    {
        frmPrintCheckPoints* w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->caption(), QString("Print CP Times"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(w->cboPrint[0]->currentText(), QString("Route Alpha"));
        QStringList points;
        for (int i = 0; i < w->cboPrint[1]->count(); ++i)
            points << w->cboPrint[1]->itemText(i);
        QCOMPARE(points, QStringList({"SG", "SP", "TP1", "Leg 2, SC 1", "Leg 2, SC 2", "TP2", "FP", "LG"}));
        QCOMPARE(w->cboPrint[1]->currentIndex(), -1);

        ScriptedPrompts prompts;
        prompts.expectBox("Ingen SC vald");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        // Cancelling the place prompt: no report, the window stays with its choice.
        chooseEntry(w->cboPrint[1], "TP2");
        ScriptedPrompts cancel;
        cancel.expectInputCancel("Exampel:").containing();
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(cancel.done(), qPrintable(cancel.report()));
        QCOMPARE(frmPrintCheckPoints::loaded(), w);
        QVERIFY(!w->preview());
        QCOMPARE(w->cboPrint[1]->currentText(), QString("TP2"));
    }

    void passTimesOfTheDay()
    {
        // Worked by hand from the rules: ground speeds 100/89.4/80 kt at TAS 90
        // and 110/99.5/90 kt at TAS 100 on the three legs, no turn allowance.
        const std::pair<const char*, QStringList> table[] = {
            {"SG", {"10:00:00", "10:06:00", "10:12:00"}},
            {"TP2", {"10:17:43", "10:22:29", "10:29:43"}},
            {"Leg 2, SC 1", {"10:14:22", "10:19:28", "10:26:21"}},
            {"LG", {"10:50:30", "10:56:30", "11:02:30"}}};
        for (const auto& [point, times] : table) {
            frmPrintCheckPoints* w = openWindow();
            QVERIFY(w);
            const QString page = passTimes(w, point);
            QVERIFY2(page.contains(QStringLiteral("Alpha %1 pass time for each competitor").arg(point)), qPrintable(page));
            // Each competitor's line holds his time, in start order.
            const QStringList who{"Anna Berg", "Bo Dahl", "Cecilia Ek"};
            for (int i = 0; i < 3; ++i) {
                const qsizetype from = page.indexOf(who[i]);
                const qsizetype to = i < 2 ? page.indexOf(who[i + 1]) : page.size();
                const qsizetype at = page.indexOf(times[i], from);
                QVERIFY2(from >= 0 && at > from && at < to, qPrintable(page + "\n-- " + who[i] + " " + times[i]));
            }
            QVERIFY(page.contains("Anna Berg"));
            QVERIFY(page.contains("Velmarka, Orvane, ver. 2.8.6"));
        }
    }

    void windChecks()
    {
        day.fx->db().execute("UPDATE \"Order\" SET WindSpeed = NULL WHERE CompNr = 1");
        frmPrintCheckPoints* w = openWindow();
        chooseEntry(w->cboPrint[1], "TP1");
        ScriptedPrompts first;
        first.expectBox("Wind speed and wind direction \nmust be set for all competitors!").icon(vbExclamation);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(first.done(), qPrintable(first.report()));

        // Only the first row is checked up front; a later one fails in the run.
        day.fx->db().execute("UPDATE \"Order\" SET WindSpeed = 10 WHERE CompNr = 1");
        day.fx->db().execute("UPDATE \"Order\" SET WindDir = NULL WHERE CompNr = 3");
        ScriptedPrompts later;
        later.expectBox("94  Invalid use of Null").title("frmPrintCheckPoints/Report_View");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(later.done(), qPrintable(later.report()));

        day.fx->db().execute("UPDATE \"Order\" SET WindDir = 180, WindSpeed = 95 WHERE CompNr = 3");
        ScriptedPrompts strong;
        strong.expectBox("Wind speed is too high!");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(strong.done(), qPrintable(strong.report()));
        QVERIFY(!w->preview());
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton); // Exit
        QVERIFY(!frmPrintCheckPoints::loaded());
    }

    void nothingToReport()
    {
        day.fx->db().execute("UPDATE Route SET RouteDist = 0");
        ScriptedPrompts prompts;
        prompts.expectBox("There is nothing to repport!").icon(vbExclamation);
        frmPrintCheckPoints* w = openWindow();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->cboPrint[0]->count(), 0);
        QCOMPARE(w->cboPrint[1]->count(), 0);
    }
};

QTEST_MAIN(TestFrmPrintCheckPoints)
#include "test_frmPrintCheckPoints.moc"
