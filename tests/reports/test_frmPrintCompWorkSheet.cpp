// The worksheet window driven by clicks: the red warning following the
// chosen test's own route option (the program-wide route flag untouched),
// the legs with their distances (74.08 mm at 1:250 000 is 10.00 NM; a
// calculated distance to two decimals), the title and footer, the
// competition check and the warning of a competition without prepared tests.
#include "PrintWindowTesting.h"
#include "common/VbFormat.h"
#include "database/Globals.h"
#include "reports/frmPrintCompWorkSheet.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>


using namespace orvane;
using namespace orvane::testsupport;

namespace {

// A leg's distance as the sheet prints it: two decimals after the user's
// decimal sign, in the digits the program writes (Latin in every locale).
QString distance(double nm)
{
    return vbFormat(nm, QStringLiteral("0.00"));
}

} // namespace

class TestFrmPrintCompWorkSheet : public QObject {
    Q_OBJECT
    PrintDay day;

private slots:
    void init()
    {
        day.start();
        // Bravo: legs measured on the map at 1:250 000; Alpha: calculated.
        day.fx->addRouteRow(2, "Bravo", 250000, {{"RouteDist", 20.0}});
        day.fx->addWaypoint(2, 1, "SP", 59.0, -18.0);
        day.fx->addWaypoint(2, 2, "TP1", 59.1, -18.0, {{"MapLegDist", 74.08}, {"LegDist", 6.0}});
        day.fx->addWaypoint(2, 9, "FP", 59.2, -18.0, {{"MapLegDist", 37.04}, {"LegDist", 3.0}});
        day.fx->db().execute("UPDATE Waypoint SET LegDist = 12.345 WHERE RouteNr = 1 AND WpSortKey = 2");
        day.fx->db().execute("UPDATE Waypoint SET LegDist = 10 WHERE RouteNr = 1 AND WpSortKey IN (3, 9)");
        day.fx->db().execute(gbolLegDistBool ? "UPDATE Route SET OptLegDist = (RouteNr = 2) * -1"
                                         : "UPDATE Route SET OptLegDist = CASE RouteNr WHEN 2 THEN 0 ELSE 1 END");
        day.fx->addNavTest(2, 2, QDate::currentDate().addDays(1));
    }
    void cleanup()
    {
        day.stop();
    }

    void warningAndLegs()
    {
        day.scope->set(gbolOptLegDist, true);
        frmPrintCompWorkSheet* w = openFromMenu<frmPrintCompWorkSheet>("mnuPrintHandoutsCompWork");
        QVERIFY(w);
        QCOMPARE(w->caption(), QString("Print Competitors Worksheet"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(w->cboPrint[0]->currentText(), QString("Route Alpha"));
        QVERIFY(!w->lblPrint[1]->isVisible());
        chooseEntry(w->cboPrint[0], "Route Bravo");
        QVERIFY(w->lblPrint[1]->isVisible());
        chooseEntry(w->cboPrint[0], "Route Alpha");
        QVERIFY(!w->lblPrint[1]->isVisible());
        QVERIFY(gbolOptLegDist); // the route windows' flag is not the worksheet's

        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(w->preview());
        QCOMPARE(w->preview()->report().caption, QString("Competitor WorkSheet"));
        QString page = w->preview()->layout().pageText(0);
        QVERIFY2(page.contains("Competitors work sheet navigation Route Alpha"), qPrintable(page));
        QVERIFY(page.contains(distance(12.34)) && page.contains(distance(10.0)));
        QVERIFY(page.contains("3\n") && !page.contains("\n4\n"));
        QVERIFY(page.contains("Flight Planning Start:") && page.contains("Velmarka, Orvane, ver. 2.8.6"));
        closePreviews();
        QVERIFY(!frmPrintCompWorkSheet::loaded());

        w = openFromMenu<frmPrintCompWorkSheet>("mnuPrintHandoutsCompWork");
        chooseEntry(w->cboPrint[0], "Route Bravo");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        page = w->preview()->layout().pageText(0);
        QVERIFY2(page.contains(distance(10.0)) && page.contains(distance(5.0)),
                 qPrintable(page));
    }

    void missingCompetitionAndTests()
    {
        day.fx->db().execute("DELETE FROM Competition");
        frmPrintCompWorkSheet* w = openFromMenu<frmPrintCompWorkSheet>("mnuPrintHandoutsCompWork");
        ScriptedPrompts prompts;
        prompts.expectBox("Name and Date of Competition is missing").title("Missing Data").icon(vbCritical);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(day.main.opened, 1);
        QVERIFY(!w->preview());
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);

        day.fx->db().execute("UPDATE Route SET RouteDist = 0");
        ScriptedPrompts none;
        none.expectBox("No navigation test fully prepared!").icon(vbExclamation);
        w = openFromMenu<frmPrintCompWorkSheet>("mnuPrintHandoutsCompWork");
        QVERIFY2(none.done(), qPrintable(none.report()));
        QCOMPARE(w->cboPrint[0]->count(), 0);
    }
};

QTEST_MAIN(TestFrmPrintCompWorkSheet)
#include "test_frmPrintCompWorkSheet.moc"
