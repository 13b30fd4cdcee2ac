// The pentathlon timing-sheet window driven as a user drives it: opened
// from the menu's kind, a first start typed, an interval or a start method
// chosen, the sheet shown, its start times stored and the sheet closed.
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"
#include "PentFixture.h"
#include "PentWindows.h"

#include "database/Globals.h"
#include "pentathlon/PentathlonRow.h"
#include "pentathlon/frmPentathlon.h"
#include "navigation/PlanningPenalty.h"
#include "pentathlon/frmPrintJudgingPent.h"
#include "pentathlon/frmPrintResPent.h"
#include "ui/WindowGlobals.h"
#include "ui/ReportPreview.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

class TestFrmPrintJudgingPent : public QObject {
    Q_OBJECT
    pentwindows::Session session;
    std::unique_ptr<WindowTestScope>& scope = session.scope;
    std::unique_ptr<CompetitionFixture>& fx = session.fx;
    std::unique_ptr<ScriptedPrompts>& prompts = session.prompts;

    static frmPrintJudgingPent* openKind(int kind) { return pentwindows::openKind<frmPrintJudgingPent>(kind); }

    ReportPreview* lastPreview() { return pentwindows::lastPreview(scope->area()); }

    // The first start typed into the focused box, from its first place.
    static void typeFirstStart(frmPrintJudgingPent* w, const QString& digits)
    {
        pentwindows::typeAt(w->mskPrint, digits);
    }

    static void typeInterval(frmPrintJudgingPent* w, const QString& text)
    {
        QTest::mouseClick(w->cboPrint->lineEdit(), Qt::LeftButton);
        w->cboPrint->lineEdit()->selectAll();
        QTest::keyClicks(w->cboPrint->lineEdit(), text);
    }

    // The orientation sheet from a first start and an interval, with the
    // box naming the crews that keep their starts; the page shown.
    QString orientationSheet(const QString& firstStart, const QString& interval, const QString& kept)
    {
        frmPrintJudgingPent* w = openKind(3);
        if (!w)
            return QStringLiteral("(no window)");
        typeFirstStart(w, firstStart);
        typeInterval(w, interval);
        prompts->expectBox(kept).title(QStringLiteral("Timeing form Orientation")).style(vbOKOnly | vbInformation);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        return lastPreview() ? lastPreview()->layout().pageText(0) : QString();
    }

    QString stored(int compNr, const char* field)
    {
        const auto row = readPentathlonRow(gcnnDatabase, compNr);
        if (!row)
            return QStringLiteral("(none)");
        return (QLatin1String(field) == QLatin1String("PunktStart") ? row->punktStart : row->runStart).toString();
    }

private slots:
    void init()
    {
        session.open();
        buildPentathlon(*fx, 1);
    }

    void cleanup()
    {
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        session.close();
    }

    void orientationStoredAndTheReplaceQuestion()
    {
        frmPrintJudgingPent* w = openKind(3);
        QVERIFY(w);
        QCOMPARE(w->caption(), QStringLiteral("Timeing form Orientation"));
        QVERIFY(w->mskPrint->hasFocus());
        QVERIFY(w->cboPrint->isVisible());
        QVERIFY(!w->optPrint[0]->isVisible());
        QCOMPARE(w->cboPrint->currentText(), QStringLiteral("0:00"));
        QCOMPARE(w->cboPrint->count(), 10);
        QCOMPARE(w->cboPrint->itemText(9), QStringLiteral("5:00"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        typeFirstStart(w, QStringLiteral("090000"));
        QCOMPARE(w->mskPrint->displayText(), QStringLiteral("09:00:00"));
        typeInterval(w, QStringLiteral("1:30"));
        // 123 has finished: his stored start of 10:02:00 would change, and
        // with it the time from his clocks.
        prompts->expectBox(QStringLiteral("Some competitors already have a finish time:\nBerg X: start 10:02:00 becomes "
                                          "09:01:30, time 101:37,35 from the finish 10:43:07,35.\nReplace their stored "
                                          "start times?"),
                           vbYes)
            .title(QStringLiteral("Timeing form Orientation"))
            .style(vbYesNo | vbQuestion | vbDefaultButton2);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        ReportPreview* p = lastPreview();
        QVERIFY(p);
        QCOMPARE(p->report().name, QStringLiteral("rptJudgingPentPunkt"));
        QCOMPARE(p->report().caption, QStringLiteral("Judging Form for Orientation"));
        const QString page = p->layout().pageText(0);
        QVERIFY(page.contains(QStringLiteral("Pent Cup")));
        QVERIFY(page.indexOf(QStringLiteral("09:01:30")) < page.indexOf(QStringLiteral("09:03:00")));
        QCOMPARE(stored(7, "PunktStart"), QStringLiteral("09:00:00"));
        QCOMPARE(stored(123, "PunktStart"), QStringLiteral("09:01:30"));
        QCOMPARE(stored(1234, "PunktStart"), QStringLiteral("09:03:00")); // a row made for him
        // A reprint that changes no stored time asks nothing.
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(stored(123, "PunktStart"), QStringLiteral("09:01:30"));
    }

    // A first start typed in the digits of another script (shown as typed)
    // lays out and stores the starts as in Latin digits: 123, second, keeps
    // his stored 10:02:00.
    void firstStartTypedInTheLocalesDigits()
    {
        frmPrintJudgingPent* w = openKind(3);
        QVERIFY(w);
        typeFirstStart(w, QStringLiteral("١٠٠٠٠٠"));
        QCOMPARE(w->mskPrint->displayText(), QStringLiteral("١٠:٠٠:٠٠"));
        typeInterval(w, QStringLiteral("2:00"));
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY(lastPreview());
        QCOMPARE(stored(7, "PunktStart"), QStringLiteral("10:00:00"));
        QCOMPARE(stored(123, "PunktStart"), QStringLiteral("10:02:00"));
        QCOMPARE(stored(1234, "PunktStart"), QStringLiteral("10:04:00"));
    }

    void replaceQuestionAnsweredNoAndYes()
    {
        frmPrintJudgingPent* w = openKind(3);
        QVERIFY(w);
        typeFirstStart(w, QStringLiteral("100000"));
        typeInterval(w, QStringLiteral("2:00"));
        // 123 (second) would start at 10:02:00, as stored: nobody finished changes.
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(stored(7, "PunktStart"), QStringLiteral("10:00:00"));
        QCOMPARE(stored(1234, "PunktStart"), QStringLiteral("10:04:00"));

        // Another first start would move 123, who has finished.
        typeFirstStart(w, QStringLiteral("103000"));
        const QString question = QStringLiteral("Some competitors already have a finish time:\nBerg X: start 10:02:00 "
                                                "becomes 10:32:00, time 11:07,35 from the finish 10:43:07,35.\nReplace "
                                                "their stored start times?");
        prompts->expectBox(question, vbNo)
            .title(QStringLiteral("Timeing form Orientation"))
            .style(vbYesNo | vbQuestion | vbDefaultButton2);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        // The sheet shows the starts the file keeps, not those it did not store.
        QString page = lastPreview()->layout().pageText(0);
        QVERIFY(page.contains(QStringLiteral("10:02:00")));
        QVERIFY(!page.contains(QStringLiteral("10:32:00")));
        QCOMPARE(stored(123, "PunktStart"), QStringLiteral("10:02:00"));
        QCOMPARE(stored(7, "PunktStart"), QStringLiteral("10:00:00"));
        prompts->expectBox(question, vbYes);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(stored(123, "PunktStart"), QStringLiteral("10:32:00"));
        QCOMPARE(stored(7, "PunktStart"), QStringLiteral("10:30:00"));

        // A start after 123's finish is never stored: the box says he keeps his.
        typeFirstStart(w, QStringLiteral("110000"));
        prompts->expectBox(QStringLiteral("Berg X keeps the start 10:32:00: the new start 11:02:00 would lie after the "
                                          "finish 10:43:07,35."))
            .title(QStringLiteral("Timeing form Orientation"))
            .style(vbOKOnly | vbInformation);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(stored(123, "PunktStart"), QStringLiteral("10:32:00"));
        QCOMPARE(stored(7, "PunktStart"), QStringLiteral("11:00:00"));
        page = lastPreview()->layout().pageText(0);
        QVERIFY(page.contains(QStringLiteral("10:32:00")));
        QVERIFY(!page.contains(QStringLiteral("11:02:00")));

        // A first start that is no clock time: the guard's box, nothing stored.
        typeFirstStart(w, QStringLiteral("256100"));
        prompts->expectBox(QStringLiteral("13  Type mismatch"))
            .title(QStringLiteral("frmPrintJudgingPent/cmdPrint_Click"));
        const int previews = int(scope->area()->subWindowList().size());
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(int(scope->area()->subWindowList().size()), previews);
        QCOMPARE(stored(7, "PunktStart"), QStringLiteral("11:00:00"));

        // Closing a sheet closes the window.
        lastPreview()->subWindow()->close();
        QTRY_VERIFY(!frmPrintJudgingPent::isLoaded());
    }

    // A restarted orientation sheet never erases a stored time. Carlsson
    // (1234) started at 09:00:00 and finished at 09:40:20,00 in 40:20,00.
    // A sheet that would start him after his finish leaves his start; one
    // that moves his start before his finish asks, naming him and his time
    // then; the entry window and the final list score his 40:20,00 (with
    // 1 mm: 937) after the first, 50:20,00 (50.3 + 1 min: 837) after Yes.
    void aStartAfterItsFinishThroughTheSheetTheEntryWindowAndTheFinal()
    {
        StoredTimeCase carlsson{};
        carlsson.row = {{QStringLiteral("PunktStart"), QStringLiteral("09:00:00")},
                        {QStringLiteral("PunktMal"), QStringLiteral("09:40:20,00")}};
        fx->insertRow(QStringLiteral("Pentathlon"), storedTimeRow(carlsson));
        const QString page = orientationSheet(QStringLiteral("100000"), QStringLiteral("2:00"),
                                              QStringLiteral("Carlsson X keeps the start 09:00:00: the new start "
                                                             "10:04:00 would lie after the finish 09:40:20,00."));
        // The sheet shows the start he keeps.
        QVERIFY(page.contains(QStringLiteral("09:00:00")));
        QVERIFY(!page.contains(QStringLiteral("10:04:00")));
        QCOMPARE(stored(1234, "PunktStart"), QStringLiteral("09:00:00"));
        QCOMPARE(readPentathlonRow(gcnnDatabase, 1234)->punktTid.toString(), QStringLiteral("40:20,00"));
        QCOMPARE(stored(7, "PunktStart"), QStringLiteral("10:00:00"));

        // The entry window: his time, its points and his tick, no box.
        const auto entryWindow = [&](const char* time, const char* points) {
            frmPentathlon* e = frmPentathlon::open();
            QVERIFY(QTest::qWaitForWindowActive(e));
            QVERIFY(pentwindows::chooseCompetitor(e, 1234));
            QCOMPARE(e->mskPent[0]->displayText(), QLatin1String(time));
            QCOMPARE(e->lblPoints[2]->text(), QLatin1String(points));
            QTRY_COMPARE(e->trwPent->topLevelItem(0)->child(2)->checkState(0), Qt::Checked);
            QTest::mouseClick(e->tbrPent->widgetForAction(e->key(QStringLiteral("Close"))), Qt::LeftButton);
            QTRY_VERIFY(!frmPentathlon::isLoaded());
        };
        entryWindow("40:20,00", "937");
        // The final list: 995 + 966 + 937 + 1050 + 700, no box.
        const auto finalList = [&](const char* total) {
            frmPrintResPent* r = pentwindows::openKind<frmPrintResPent>(0);
            QVERIFY(r);
            QTest::mouseClick(r->cmdPrint[0], Qt::LeftButton);
            QCOMPARE(lastPreview()->report().name, QStringLiteral("rptResPentFinal"));
            QVERIFY(lastPreview()->layout().pageText(0).contains(QLatin1String(total)));
            lastPreview()->subWindow()->close();
            QTest::mouseClick(r->cmdPrint[1], Qt::LeftButton);
            QTRY_VERIFY(!frmPrintResPent::isLoaded());
        };
        finalList("4648");

        // A start before his finish: asked, naming what becomes of his time.
        frmPrintJudgingPent* w = openKind(3);
        QVERIFY(w);
        typeFirstStart(w, QStringLiteral("085000"));
        typeInterval(w, QStringLiteral("0:00"));
        prompts->expectBox(QStringLiteral("Some competitors already have a finish time:\n"
                                          "Berg X: start 10:02:00 becomes 08:50:00, time 113:07,35 from the finish "
                                          "10:43:07,35.\n"
                                          "Carlsson X: start 09:00:00 becomes 08:50:00, time 40:20,00 becomes 50:20,00.\n"
                                          "Replace their stored start times?"),
                           vbYes)
            .title(QStringLiteral("Timeing form Orientation"))
            .style(vbYesNo | vbQuestion | vbDefaultButton2);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(stored(1234, "PunktStart"), QStringLiteral("08:50:00"));
        QCOMPARE(readPentathlonRow(gcnnDatabase, 1234)->punktTid.toString(), QStringLiteral("50:20,00"));
        entryWindow("50:20,00", "837");
        finalList("4548");
    }

    // A sheet started again later: a new start on a crew's finish second is
    // no run (not 0:00,00 and 1340 points), so he keeps his start and the
    // box says so; the sheet handed to the timekeepers lists the start each
    // crew has in the file, never one it did not store.
    void theSheetListsTheStartsTheFileHolds()
    {
        const QString page = orientationSheet(QStringLiteral("104107"), QStringLiteral("2:00"),
                                              QStringLiteral("Berg X keeps the start 10:02:00: the new start 10:43:07 "
                                                             "would not lie before the finish 10:43:07,35."));
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(stored(7, "PunktStart"), QStringLiteral("10:41:07"));
        QCOMPARE(stored(123, "PunktStart"), QStringLiteral("10:02:00"));
        QCOMPARE(stored(1234, "PunktStart"), QStringLiteral("10:45:07"));
        QVERIFY(page.indexOf(QStringLiteral("10:41:07")) < page.indexOf(QStringLiteral("10:02:00")));
        QVERIFY(page.indexOf(QStringLiteral("10:02:00")) < page.indexOf(QStringLiteral("10:45:07")));
        QVERIFY2(!page.contains(QStringLiteral("10:43:07")), qPrintable(page));
    }

    void crossCountryMethodsAndPursuit()
    {
        // The first competitor (7) has no orientation time: no pursuit.
        frmPrintJudgingPent* w = openKind(5);
        QVERIFY(w);
        QCOMPARE(w->caption(), QStringLiteral("Timeing form Cross-country"));
        QVERIFY(w->mskPrint->hasFocus());
        QVERIFY(!w->optPrint[0]->isEnabled());
        // The grey "Pursuit" says why, whole, under the methods.
        QVERIFY(w->lblPursuit->isVisible());
        QVERIFY2(w->lblPursuit->text().startsWith("Pursuit needs "), qPrintable(w->lblPursuit->text()));
        QVERIFY2(w->lblPursuit->text().contains("first on the start list"), qPrintable(w->lblPursuit->text()));
        QVERIFY(w->lblPursuit->geometry().bottom() < w->mskPrint->geometry().top());
        QVERIFY(w->lblPursuit->height() >= w->lblPursuit->heightForWidth(w->lblPursuit->width()));
        for (QRadioButton* o : w->optPrint)
            QVERIFY(!o->isChecked());
        QVERIFY(!w->cboPrint->isVisible());
        QVERIFY(w->lblPrint[0]->isVisible());
        typeFirstStart(w, QStringLiteral("120000"));
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton); // as a mass start
        QCOMPARE(stored(1234, "RunStart"), QStringLiteral("12:00:00"));
        QCOMPARE(stored(7, "RunStart"), QStringLiteral("12:00:00"));

        QTest::mouseClick(w->optPrint[1], Qt::LeftButton);
        QVERIFY(w->cboPrint->isVisible());
        QVERIFY(w->mskPrint->hasFocus());
        typeInterval(w, QStringLiteral("0:30"));
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(stored(123, "RunStart"), QStringLiteral("12:00:30"));
        QCOMPARE(stored(1234, "RunStart"), QStringLiteral("12:01:00"));
        QTest::mouseClick(w->optPrint[2], Qt::LeftButton);
        QCOMPARE(w->lblPrint[1]->text(), QStringLiteral("Start time"));
        QVERIFY(!w->cboPrint->isVisible());

        // With an orientation time of the first competitor the pursuit is
        // possible; choosing the sheet again sets the window up anew.
        fx->db().execute(QStringLiteral("UPDATE Pentathlon SET PunktTid = '40:20,00', PunktFel = 0 WHERE CompNr = 7"));
        QCOMPARE(openKind(5), w);
        QVERIFY(w->optPrint[0]->isEnabled());
        QVERIFY(w->optPrint[0]->isChecked());
        QVERIFY(!w->lblPursuit->isVisible());
        QCOMPARE(w->lblPrint[1]->text(), QStringLiteral("First start time"));
        typeFirstStart(w, QStringLiteral("130000"));
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        const QString page = lastPreview()->layout().pageText(0);
        // 7: 995 + 1041 + 983 (40:20,00 is 40.3 min, a woman's 36.673, 0 mm)
        // + 1050 = 4069 leads 123 (3940) by 129: 64.5 s, half to even 64.
        QVERIFY(page.indexOf(QStringLiteral("Alm X")) < page.indexOf(QStringLiteral("Berg X")));
        QCOMPARE(stored(7, "RunStart"), QStringLiteral("13:00:00"));
        QCOMPARE(stored(123, "RunStart"), QStringLiteral("13:01:04"));
        // 1234 got his row from the earlier sheet: 995 + 300 + 300 + 1050 = 2645, capped at 300 s.
        QCOMPARE(stored(1234, "RunStart"), QStringLiteral("13:05:00"));

        // 123's planning lacks the answer to leg 1 (a route changed after it
        // was given): no navigation points, so no pursuit order; the box
        // says why, no sheet shows and no start moves.
        fx->insertRow(QStringLiteral("GroundRes"), {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), 123},
                                                    {QStringLiteral("LegNr"), 2}, {QStringLiteral("CalcLegTH"), 90},
                                                    {QStringLiteral("CalcTimeOnLeg"), 300 / 86400.0},
                                                    {QStringLiteral("OptFlightPlan"), 0},
                                                    {QStringLiteral("OptLeaveRoom"), 0}});
        ReportPreview* before = lastPreview();
        typeFirstStart(w, QStringLiteral("140000"));
        prompts->expectBox(planningLegsLackingText(123, {1})).title(QStringLiteral("Missing Data"));
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(lastPreview(), before);
        QCOMPARE(stored(123, "RunStart"), QStringLiteral("13:01:04"));
    }

    void swimmingSheetStoresNothing()
    {
        frmPrintJudgingPent* w = openKind(2);
        QVERIFY(w);
        QCOMPARE(w->caption(), QStringLiteral("Timeing form Swimming"));
        QVERIFY(!w->mskPrint->isVisible());
        QVERIFY(!w->cboPrint->isVisible());
        QVERIFY(!w->lblPrint[1]->isVisible());
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        ReportPreview* p = lastPreview();
        QVERIFY(p);
        QCOMPARE(p->report().name, QStringLiteral("rptJudgingPentSwim"));
        QVERIFY(p->layout().pageText(0).contains(QStringLiteral("Carlsson X")));
        QCOMPARE(stored(1234, "PunktStart"), QStringLiteral("(none)"));
        QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);
        QTRY_VERIFY(!frmPrintJudgingPent::isLoaded());
    }

    // A sheet that would list nobody is not printed empty: the box says why
    // (no route marked "Pentathlon Route: yes", or no pentathlon competitor
    // on the pentathlon test's start list), and no sheet opens.
    void aSheetOfNobodySaysWhy()
    {
        struct Case {
            const char* what;
            int kind;
            int16_t pentTestNr;
            const char* sql;
            QString text;
            QString title;
        };
        const Case cases[] = {
            {"no pentathlon route, swimming", 2, 0, "UPDATE Competition SET PentTestNr = 0",
             QStringLiteral("No route is marked \"Pentathlon Route: yes\", so the pentathlon has no navigation test "
                            "whose start list the sheet lists: nothing is printed. Mark the pentathlon's route in "
                            "Data Entry Forms > Routes."),
             QStringLiteral("Timeing form Swimming")},
            {"no pentathlon route, orientation", 3, 0, "UPDATE Competition SET PentTestNr = 0",
             QStringLiteral("No route is marked \"Pentathlon Route: yes\", so the pentathlon has no navigation test "
                            "whose start list the sheet lists: nothing is printed. Mark the pentathlon's route in "
                            "Data Entry Forms > Routes."),
             QStringLiteral("Timeing form Orientation")},
            {"no pentathlon competitor on the start list", 2, 1, "UPDATE Competitor SET Pent = 0",
             QStringLiteral("The start list of navigation test 1, the pentathlon's, holds no pentathlon competitor in "
                            "the competition: nothing is printed."),
             QStringLiteral("Timeing form Swimming")},
        };
        for (const Case& c : cases) {
            gcnnDatabase.execute(QString::fromLatin1(c.sql));
            gintPentTestNr = c.pentTestNr;
            frmPrintJudgingPent* w = openKind(c.kind);
            QVERIFY2(w, c.what);
            if (c.kind == 3) {
                typeFirstStart(w, QStringLiteral("090000"));
                typeInterval(w, QStringLiteral("1:30"));
            }
            prompts->expectBox(c.text).title(c.title).style(vbOKOnly | vbExclamation);
            QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
            QVERIFY2(prompts->done(), qPrintable(QString::fromLatin1(c.what) + prompts->report()));
            QVERIFY2(!lastPreview(), c.what);
            QCOMPARE(stored(1234, "PunktStart"), QStringLiteral("(none)"));
            QTest::mouseClick(w->cmdPrint[1], Qt::LeftButton);
            QTRY_VERIFY(!frmPrintJudgingPent::isLoaded());
        }
    }
};

QTEST_MAIN(TestFrmPrintJudgingPent)
#include "test_frmPrintJudgingPent.moc"
