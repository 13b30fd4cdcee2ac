// The "Pentathlon Route" mark of the route window driven as a user drives
// it: "yes" clicked on a route no navigation test flies yet is never saved
// as "no" without a word; the box says when the mark can be set, and the
// user saves the route with "no" or goes on editing.
#include "routes/frmRoute.h"
#include "routes/RouteWindowInput.h"
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"

#include "database/Globals.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace orvane;
using orvane::testsupport::clickKey;
using orvane::testsupport::CompetitionFixture;

class TestPentathlonRouteMark : public QObject {
    Q_OBJECT
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<testsupport::WindowTestScope> stage;
    std::unique_ptr<ScriptedPrompts> prompts;

    int pentTestNr() { return fx->db().scalar(QStringLiteral("SELECT PentTestNr FROM Competition")).toInt(); }

private slots:
    void init()
    {
        fx = std::make_unique<CompetitionFixture>();
        fx->addCompetition(QStringLiteral("Pent Cup"), 9,
                           {{QStringLiteral("Pent"), true}, {QStringLiteral("PentTestNr"), 0}});
        fx->addRouteRow(1, QStringLiteral("North"), 50000);
        fx->reconnect();
        stage = std::make_unique<testsupport::WindowTestScope>(QSize(1600, 1000));
        stage->keep(gintPentTestNr);
        prompts = std::make_unique<ScriptedPrompts>();
    }

    void cleanup()
    {
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        prompts.reset();
        stage.reset();
        fx.reset();
    }

    void yesBeforeAnyTestFliesTheRouteIsAsked()
    {
        frmRoute* w = frmRoute::open();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(w->optRoute[6]->isVisible());
        QVERIFY(w->optRoute[7]->isChecked());

        const QString question = QStringLiteral(
            "No navigation test flies route 1 yet, so it cannot be the pentathlon route now. The mark can be set "
            "once a navigation test on route 1 has been entered (Data Entry Forms > Navigation Tests): then choose "
            "\"yes\" here again and Update.\r\nSave the route now with \"Pentathlon Route: no\"?");
        // No: nothing is stored, the edit stays open with "yes" chosen.
        clickKey(w, "Edit");
        QTest::mouseClick(w->txtRoute[1], Qt::LeftButton);
        QTest::keyClick(w->txtRoute[1], Qt::Key_End);
        QTest::keyClicks(w->txtRoute[1], QStringLiteral(" East"));
        clickOption(w->optRoute[6]);
        QVERIFY(w->optRoute[6]->isChecked());
        prompts->expectBox(question, vbNo).title(QStringLiteral("Pentathlon Route")).style(vbYesNo | vbExclamation);
        clickKey(w, "Update");
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Editing);
        QVERIFY(w->optRoute[6]->isChecked());
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT RouteName FROM Route WHERE RouteNr = 1")).toString(),
                 QStringLiteral("North"));

        // Yes: the route is saved, with "no" as the box said.
        prompts->expectBox(question, vbYes);
        clickKey(w, "Update");
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(fx->db().scalar(QStringLiteral("SELECT RouteName FROM Route WHERE RouteNr = 1")).toString(),
                 QStringLiteral("North East"));
        QVERIFY(w->optRoute[7]->isChecked());
        QCOMPARE(pentTestNr(), 0);

        // Once a navigation test flies the route, "yes" is stored without a box.
        fx->addNavTest(3, 1);
        clickKey(w, "Edit");
        clickOption(w->optRoute[6]);
        clickKey(w, "Update");
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(pentTestNr(), 3);
        QCOMPARE(int(gintPentTestNr), 3);
        QVERIFY(w->optRoute[6]->isChecked());
    }
};

QTEST_MAIN(TestPentathlonRouteMark)
#include "test_pentathlon_route_mark.moc"
