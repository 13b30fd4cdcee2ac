// The pentathlon result window driven as a user drives it: opened for a
// kind, buttons clicked, the preview it opens read page by page.
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"
#include "PentFixture.h"
#include "PentWindows.h"

#include "database/Globals.h"
#include "pentathlon/frmPrintResPent.h"
#include "pentathlon/rptPentResults.h"
#include "ui/WindowGlobals.h"
#include "ui/ReportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QGuiApplication>
#include <QTest>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

// Each slot runs between init and cleanup, which Qt Test calls around it, so a slot starts with an
// opened session and ends with a check of the scripted prompts. A slot fills the database through
// fx, opens the window for a kind, clicks its controls and reads the newest preview. Boxes are
// scripted through prompts before the click that raises them. Opening another kind while the
// window is up gives back the same window, and several slots use this to go from list to list.
class TestFrmPrintResPent : public QObject {
    Q_OBJECT
    pentwindows::Session session;
    // These refer to the session's own smart pointers, not to the objects in them, so they stay
    // valid when a pointer is given a new object between tests. They stand after session because
    // members are initialised in the order they are declared.
    std::unique_ptr<WindowTestScope>& scope = session.scope;
    std::unique_ptr<CompetitionFixture>& fx = session.fx;
    std::unique_ptr<ScriptedPrompts>& prompts = session.prompts;

    static frmPrintResPent* openKind(int kind) { return pentwindows::openKind<frmPrintResPent>(kind); }

    // Null as long as no preview has been opened, which noTestAndNoRows relies on to show that no
    // list was made.
    ReportPreview* lastPreview() { return pentwindows::lastPreview(scope->area()); }

private slots:
    void init()
    {
        session.open();
    }

    void cleanup()
    {
        // Checked after the test body, so a box that was scripted but did not come up fails the
        // test even when the body's own checks passed.
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        session.close();
    }

    void controlsByKindAndAKindSwitchedWhileOpen()
    {
        buildPentathlon(*fx, 1);
        // Test 2 flies the same route 1 as the pentathlon's own test, so the box below must choose
        // between two tests on one route and still offer a single entry.
        fx->addNavTest(2, 1, QDate(2023, 6, 11));
        frmPrintResPent* w = openKind(0);
        QVERIFY(w);
        QCOMPARE(w->caption(), QStringLiteral("Print Final Results"));
        QVERIFY(w->cboPrint[0]->isVisible());
        QVERIFY(w->chkPrint[1]->isVisible());
        QVERIFY(!w->cboPrint[1]->isVisible());
        // Two tests fly the route: the pentathlon's own is offered, named.
        QCOMPARE(w->cboPrint[0]->count(), 1);
        QCOMPARE(w->cboPrint[0]->itemText(0), QStringLiteral("Route Equator, test 1"));
        QCOMPARE(w->chosenTest(), 1);
        // The click is aimed 8 pixels from the left edge, on the check mark. A check box only
        // reacts over its mark and text, and the default click in the middle of a wide one could
        // miss both.
        QTest::mouseClick(w->chkPrint[1], Qt::LeftButton, {}, QPoint(8, w->chkPrint[1]->height() / 2));
        QVERIFY(w->cboPrint[1]->isVisible());
        QCOMPARE(w->cboPrint[1]->currentText(), QStringLiteral("3"));
        // Checked once the team size box has appeared, so its part of the layout is covered too.
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        // Swimming chosen in the menu while the window is open: set up for it.
        QCOMPARE(openKind(2), w);
        QCOMPARE(w->caption(), QStringLiteral("Print Swimming"));
        QVERIFY(!w->cboPrint[0]->isVisible());
        QVERIFY(!w->chkPrint[1]->isVisible());
        QVERIFY(w->chkPrint[0]->isVisible());
        QTest::mouseClick(w->chkPrint[0], Qt::LeftButton, {}, QPoint(8, w->chkPrint[0]->height() / 2));
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        ReportPreview* p = lastPreview();
        QVERIFY(p);
        QCOMPARE(p->report().name, QStringLiteral("rptResPentSwim"));
        const QString page = p->layout().pageText(0);
        QVERIFY(page.contains(QStringLiteral("Preliminary and subject to protest")));
        QVERIFY(page.contains(QStringLiteral("Pent Cup")));
        QVERIFY(page.contains(QStringLiteral("1041")));
    }

    void finalAndLandingLists()
    {
        buildPentathlon(*fx, 1);
        frmPrintResPent* w = openKind(0);
        QVERIFY(w);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        ReportPreview* p = lastPreview();
        QVERIFY(p);
        QCOMPARE(p->report().name, QStringLiteral("rptResPentFinal"));
        QVERIFY(p->layout().pageText(0).contains(QStringLiteral("4240")));
        QVERIFY(p->layout().pageText(0).contains(QStringLiteral("Route Equator, test 1")));
        // The final list takes two steps on this fixture, the navigation list three.
        QCOMPARE(w->pgrPrint->value(), 2);

        // The teams after the final list: none of three, then one of two.
        QTest::mouseClick(w->chkPrint[1], Qt::LeftButton, {}, QPoint(8, w->chkPrint[1]->height() / 2));
        prompts->expectBox(QStringLiteral("There is no team with 3 competitors.\nThe request for a team report will be aborted."))
            .title(QStringLiteral("Orvane Final pentathlon team report."));
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(lastPreview()->report().name, QStringLiteral("rptResPentFinal"));
        // The size box can be typed in and starts at 3. Its text is selected first so that the
        // typed 2 replaces the 3 instead of joining it.
        w->cboPrint[1]->setFocus();
        w->cboPrint[1]->lineEdit()->selectAll();
        QTest::keyClicks(w->cboPrint[1], QStringLiteral("2"));
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        p = lastPreview();
        QCOMPARE(p->report().name, QStringLiteral("rptResPentFinalTeam"));
        QVERIFY(p->layout().pageText(0).contains(QStringLiteral("7926"))); // 4240 + 3686
        QVERIFY(p->layout().pageText(0).contains(QStringLiteral("Route Equator, test 1")));

        QCOMPARE(openKind(4), w);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        p = lastPreview();
        QVERIFY(p);
        QCOMPARE(p->report().name, QStringLiteral("rptResPentLand"));
        QVERIFY(p->layout().pageText(0).contains(QStringLiteral("1050")));
    }

    void navigationList()
    {
        buildPentathlon(*fx, 1);
        frmPrintResPent* w = openKind(1);
        QVERIFY(w);
        QCOMPARE(w->caption(), QStringLiteral("Print Navigation"));
        QVERIFY(w->cboPrint[0]->isVisible());
        QVERIFY(!w->chkPrint[1]->isVisible());
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        ReportPreview* p = lastPreview();
        QVERIFY(p);
        QCOMPARE(p->report().name, QStringLiteral("rptResPentNav"));
        QCOMPARE(p->report().caption, QStringLiteral("Result of Navigation and Observation  "));
        const QString page = p->layout().pageText(0);
        // No track: 100 for each of the three timed points, 995 points each.
        for (const char* t : {"Navigation results, Pentathlon", "Route Equator, test 1", "Carlsson X", "995",
                              "Points Nav."})
            QVERIFY2(page.contains(QLatin1String(t)), t);
        QCOMPARE(w->pgrPrint->value(), 3);

        // A wind missing on the start list: the message, no list.
        fx->db().execute(QStringLiteral("UPDATE \"Order\" SET WindSpeed = NULL WHERE CompNr = 123"));
        prompts->expectBox(QStringLiteral("Wind speed and wind direction \nis missing for at least one competitor!"))
            .icon(vbExclamation);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        // The same pointer as before the click: the refused run opened no new preview.
        QCOMPARE(lastPreview(), p);
        QVERIFY(!QGuiApplication::overrideCursor());  // the hourglass goes with the run
    }

    // Alm did not fly the navigation test; Berg flew it, his track short of
    // the start gate, and was charged for five missed procedure turns as
    // well: 1300, 645 points, where Alm's charge of 300 would give 995. Alm
    // gets the points of a discipline not entered on both lists, is marked
    // on both and ranked after Berg, though her other disciplines carry her
    // total past his.
    void aCrewWhoDidNotFlyOnBothLists()
    {
        buildPentathlon(*fx, 1);
        // This takes the tracks of Alm (7) and Carlsson (1234); Berg (123) keeps his.
        fx->db().execute(QStringLiteral("DELETE FROM Track WHERE CompNr IN (7, 1234)"));
        fx->insertRow(QStringLiteral("NavTestOther"), {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), 123},
                                                        {QStringLiteral("ObsIndex"), 1}, {QStringLiteral("Nos"), 5}});
        // Alm has 300 for navigation, 1041 for swimming and 1050 for landing, 2391 together. These
        // two results must bring more than 1499 for her total to pass Berg's 3890, or the order on
        // the final list would prove nothing about the ranking.
        fx->db().execute(QStringLiteral("UPDATE Pentathlon SET PunktTid = '35:03,00', PunktFel = 1, "
                                        "RunTid = '10:00,00' WHERE CompNr = 7"));
        // The place before a name and the figures after it, one text a line.
        const auto row = [](const QString& page, const QString& name, int figures) {
            const QStringList lines = page.split(QLatin1Char('\n'));
            const int at = int(lines.indexOf(name));
            return at < 1 ? QStringList() : QStringList(lines.mid(at - 1, 2 + figures));
        };
        frmPrintResPent* w = openKind(1);
        QVERIFY(w);
        QCOMPARE(w->cboPrint[0]->currentText(), QStringLiteral("Route Equator, test 1"));
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        ReportPreview* p = lastPreview();
        QVERIFY(p);
        QString page = p->layout().pageText(0);
        // Place, name, club, planning, timing, other, WP, canvas, photo, total, points.
        QCOMPARE(row(page, QStringLiteral("Berg X"), 9).join(QLatin1Char(' ')),
                 QStringLiteral("1 Berg X SWE ? 300 1000 0 0 0 1300 645"));
        // Her charge of 300 is still printed under timing and total, but the last figure is the
        // 300 points of a discipline not entered, not the 995 that charge would earn.
        QCOMPARE(row(page, QStringLiteral("Alm X (not flown)"), 9).join(QLatin1Char(' ')),
                 QStringLiteral("2 Alm X (not flown) SWE ? 300 0 0 0 0 300 300"));
        QVERIFY(page.indexOf(QStringLiteral("Berg X")) < page.indexOf(QStringLiteral("Alm X (not flown)")));

        QCOMPARE(openKind(0), w);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        p = lastPreview();
        QCOMPARE(p->report().name, QStringLiteral("rptResPentFinal"));
        page = p->layout().pageText(0);
        QVERIFY(page.contains(QStringLiteral("Route Equator, test 1")));
        // Navigation, swimming, orientation, landing, cross-country, total.
        QCOMPARE(row(page, QStringLiteral("Berg X"), 7).join(QLatin1Char(' ')),
                 QStringLiteral("1 Berg X SWE 645 966 929 1050 300 3890"));
        const QStringList alm = row(page, QStringLiteral("Alm X (not flown)"), 7);
        QCOMPARE(alm.mid(0, 5).join(QLatin1Char(' ')), QStringLiteral("2 Alm X (not flown) SWE 300 1041"));
        // Index 8 is the total, after place, name, club and five disciplines. On a short row
        // value() gives an empty text, which reads as 0 and fails the check instead of running
        // past the end.
        QVERIFY2(alm.value(8).toInt() > 3890, qPrintable(alm.join(QLatin1Char(' '))));
    }

    void noTestAndNoRows()
    {
        fx->addCompetition(QStringLiteral("Empty Cup"), 9, {{QStringLiteral("Pent"), true}});
        frmPrintResPent* w = openKind(0);
        QVERIFY(w);
        QCOMPARE(w->cboPrint[0]->count(), 0);
        // The text is taken from the function the lists use themselves, so the window and the row
        // functions are held to the same wording.
        prompts->expectBox(pentNoTestBox().text).title(QStringLiteral("Missing Data")).icon(vbExclamation);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(!lastPreview());
        QVERIFY(!QGuiApplication::overrideCursor());

        openKind(3);
        prompts->expectBox(QStringLiteral("No Orientation records in database."))
            .title(QStringLiteral("Missing Data"))
            .icon(vbCritical);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);
        // Polled, because the window may only go once the event loop has run after the click on
        // its second button.
        QTRY_VERIFY(!frmPrintResPent::isLoaded());
    }
};

// The class with Q_OBJECT is declared in a source file, so its generated moc code has to be
// included at the end, after the class is known.
QTEST_MAIN(TestFrmPrintResPent)
#include "test_frmPrintResPent.moc"
