// The wind handouts driven by clicks: the planning-wind poster with the
// wind stored at the moment of the View, the competitors' wind list in start
// order with a missing value left blank, a test whose planning wind is empty
// refused in the simple box, and the preview closing the window.
#include "PrintWindowTesting.h"
#include "database/Globals.h"
#include "reports/frmPrintMetrology.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>


using namespace orvane;
using namespace orvane::testsupport;

class TestFrmPrintMetrology : public QObject {
    Q_OBJECT
    PrintDay day;

private slots:
    void init()
    {
        day.start();
        day.fx->db().execute("UPDATE NavTest SET CalcWindDir = 250, CalcWindSpeed = 12");
    }
    void cleanup()
    {
        day.stop();
    }

    void posterAndList()
    {
        frmPrintMetrology* w = openFromMenu<frmPrintMetrology>("mnuPrintMet");
        QVERIFY(w);
        QCOMPARE(w->caption(), QString("Print Wind Conditions"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QVERIFY(w->optMetReport[0]->isChecked());
        // The planning wind changed after the window opened is the one printed.
        day.fx->db().execute("UPDATE NavTest SET CalcWindDir = 270, CalcWindSpeed = 15");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(w->preview());
        QCOMPARE(w->preview()->report().caption, QString("Meteorological Conditions for Flight Planning"));
        QString page = w->preview()->layout().pageText(0);
        QVERIFY2(page.contains("Meteorological conditions for, Route Alpha") && page.contains("Wind for flight planning")
                     && page.contains("270° / 15 kt"),
                 qPrintable(page));
        QVERIFY(!page.contains("Anna"));
        closePreviews();
        QVERIFY(!frmPrintMetrology::loaded());

        w = openFromMenu<frmPrintMetrology>("mnuPrintMet");
        QTest::mouseClick(w->optMetReport[1], Qt::LeftButton);
        day.fx->db().execute("UPDATE \"Order\" SET WindDir = NULL, WindSpeed = 5 WHERE CompNr = 2");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(w->preview());
        QCOMPARE(w->preview()->report().caption, QString("Meteorological Conditions"));
        page = w->preview()->layout().pageText(0);
        QVERIFY2(page.contains("Wind for Flight Planning 270° / 15 kt"), qPrintable(page));
        QVERIFY(page.contains("Anna Berg\n270° / 10 kt") && page.contains("Bo Dahl\n° / 5 kt"));
        QVERIFY(page.indexOf("Anna") < page.indexOf("Bo Dahl") && page.indexOf("Bo Dahl") < page.indexOf("Cecilia"));
    }

    void emptyPlanningWind()
    {
        day.fx->db().execute("UPDATE NavTest SET CalcWindSpeed = NULL");
        frmPrintMetrology* w = openFromMenu<frmPrintMetrology>("mnuPrintMet");
        ScriptedPrompts prompts;
        prompts.expectBox("94  Invalid use of Null").title("Report_View");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!w->preview());
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);
        QVERIFY(!frmPrintMetrology::loaded());
    }
};

QTEST_MAIN(TestFrmPrintMetrology)
#include "test_frmPrintMetrology.moc"
