// The competitor lists driven by clicks: the selection and sort boxes after
// load and after each choice, the list of all competitors (one without a
// registered aircraft left out) and of a test's start list, a typed sort
// text sorted by number, the validity list beside it under the date
// pattern, both previews closing the window, and the competitor window's
// Print key showing the window in front of the competitor window.
#include "PrintWindowTesting.h"
#include "common/DateText.h"
#include "competitors/frmCompetitor.h"
#include "database/Globals.h"
#include "reports/frmPrintCompetitors.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>


using namespace orvane;
using namespace orvane::testsupport;

class TestFrmPrintCompetitors : public QObject {
    Q_OBJECT
    PrintDay day;

    static QStringList items(QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

private slots:
    void init()
    {
        day.start();
        day.fx->addCompetitor(4, "Dan", "Aalto", "FIN", "SE-DDD", 100,
                          {{"Deb", true}, {"FAI", QDate(2024, 5, 31)}, {"Medical", QDate(2025, 1, 2)}});
        day.fx->db().execute("PRAGMA foreign_keys = OFF");
        day.fx->db().execute("DELETE FROM Aircraft WHERE AircraftReg = 'SE-DDD'");
        day.fx->db().execute("PRAGMA foreign_keys = ON");
        day.scope->set(gstrDateFormat, QStringLiteral("yyyy-mm-dd"));
    }
    void cleanup()
    {
        day.stop();
    }

    void boxesAndLists()
    {
        frmPrintCompetitors* w = openFromMenu<frmPrintCompetitors>("mnuPrintCompetitors");
        QVERIFY(w);
        QCOMPARE(w->caption(), QString("Print Competitors"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QCOMPARE(items(w->cboPrint[0]), QStringList({"All Competitors", "Route Alpha"}));
        QCOMPARE(w->cboPrint[1]->currentText(), QString("CompNr"));
        QCOMPARE(items(w->cboPrint[1]), QStringList({"CompNr", "Surname", "First name", "Country/Club", "Aircraft reg."}));
        chooseEntry(w->cboPrint[0], "Route Alpha");
        QCOMPARE(w->cboPrint[1]->currentText(), QString("Surname"));
        QCOMPARE(items(w->cboPrint[1]), QStringList({"Surname", "First name", "Country/Club", "Aircraft reg."}));
        chooseEntry(w->cboPrint[0], "All Competitors");
        QCOMPARE(items(w->cboPrint[1]), QStringList({"Surname", "First name"}));

        // All competitors by surname; Dan Aalto has no registered aircraft.
        QTest::mouseClick(w->chkPrint, Qt::LeftButton);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(w->competitorPreview() && w->validityPreview());
        const QString list = w->competitorPreview()->layout().pageText(0);
        QVERIFY2(list.contains("Competitors\n") && !list.contains("Aalto"), qPrintable(list));
        QVERIFY(list.indexOf("Berg") < list.indexOf("Dahl") && list.indexOf("Dahl") < list.indexOf("Ek"));
        const QString dates = w->validityPreview()->layout().pageText(0);
        QVERIFY2(dates.contains("Validity Dates") && dates.contains("Dan Aalto"), qPrintable(dates));
        QVERIFY(dates.contains(shownDate(QDate(2024, 5, 31)) + "\n" + shownDate(QDate(2025, 1, 2)) + "\n____________"));
        QVERIFY(dates.indexOf("Aalto") < dates.indexOf("Berg"));
        QCOMPARE(w->validityPreview()->report().caption, QString("Competitors"));

        // Closing one preview closes the window.
        w->competitorPreview()->subWindow()->close();
        WindowTestScope::flushDeletes();
        QVERIFY(!frmPrintCompetitors::loaded());
    }

    void testListAndTypedSort()
    {
        frmPrintCompetitors* w = openFromMenu<frmPrintCompetitors>("mnuPrintCompetitors");
        chooseEntry(w->cboPrint[0], "Route Alpha");
        // A typed sort text that is no key (quote and semicolon included) sorts by number.
        QTest::mouseClick(w->cboPrint[1]->lineEdit(), Qt::LeftButton);
        w->cboPrint[1]->lineEdit()->selectAll();
        QTest::keyClicks(w->cboPrint[1]->lineEdit(), "x'; DROP TABLE Competitor");
        day.fx->db().execute("UPDATE Competitor SET Surname = 'Zed' WHERE CompNr = 1");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(w->competitorPreview());
        const QString list = w->competitorPreview()->layout().pageText(0);
        QVERIFY2(list.contains("Competitors, planning and navigation Route Alpha"), qPrintable(list));
        QVERIFY(list.indexOf("Zed") < list.indexOf("Dahl") && list.indexOf("Dahl") < list.indexOf("Ek"));
        QVERIFY(!w->validityPreview());
        QCOMPARE(day.fx->db().scalar("SELECT count(*) FROM Competitor").toInt(), 4);
    }

    void printKeyOfTheCompetitorWindow()
    {
        frmCompetitor* c = frmCompetitor::open();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        clickKey(c, "Print");
        frmPrintCompetitors* w = frmPrintCompetitors::loaded();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(mdiArea()->activeSubWindow(), w->subWindow());
        QCOMPARE(mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), w->subWindow());
        // A second Print brings it to the front again.
        mdiArea()->setActiveSubWindow(c->subWindow());
        clickKey(c, "Print");
        QCOMPARE(frmPrintCompetitors::loaded(), w);
        QCOMPARE(mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), w->subWindow());
    }
};

QTEST_MAIN(TestFrmPrintCompetitors)
#include "test_frmPrintCompetitors.moc"
