// A small pentathlon run from start to finish as the organisers run it:
// the orientation sheet with its start times, the entry window, the pursuit
// sheet, the judges' result file, and the final, team, navigation, landing
// and swimming lists. Every expected figure is worked out from the point
// rules by hand (see each comment), never by the code under test.
//
// Four pentathlon competitors of two clubs fly navigation test 1 east along
// the equator (SP, TP1 10 NM, FP 20 NM, 120 kt, no wind: 300 s a leg), each
// with planning answers, observations and four landings:
//   1 Alm Anna (woman, SWE/1)  on time, all correct          nav 1100
//   2 Berg Bea (woman, NOR/1)  on time, all correct          nav 1100
//   3 Carlsson Carl (SWE/1)    5 s late at every gate:
//                              3 x (5 - 2) x 3 = 27           nav round(1100 - 9.45 + 0.05) = 1091
//   4 Dahl Dag (NOR/1)         on time, turning point wrong:
//                              P35 = 100                      nav round(1100 - 35 + 0.05) = 1065
// Landings are clean (1050 points) but Dahl's first, a nose-wheel landing
// (P45 = 200): round(1050 - 150 + 0.05) = 900.
#include "support/CompetitionFixture.h"
#include "PentFixture.h"
#include "PentWindows.h"
#include "support/EquatorFlight.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"

#include "database/Globals.h"
#include "pentathlon/PentNav.h"
#include "pentathlon/PentathlonRow.h"
#include "pentathlon/frmPentathlon.h"
#include "pentathlon/frmPrintJudgingPent.h"
#include "pentathlon/frmPrintResPent.h"
#include "pentathlon/rptPentNav.h"
#include "pentathlon/rptPentResults.h"
#include "ui/WindowGlobals.h"
#include "ui/ReportPreview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <map>
#include <memory>

using namespace orvane;
using namespace orvane::testsupport;
using orvane::test::EquatorFlightDay;
using orvane::test::metresToDeg;

namespace {

constexpr int kTen = 10 * 3600;

struct Entrant {
    int nr;
    const char* first;
    const char* surname;
    const char* club;
    bool female;
    int lateSeconds;
    const char* turningPointAnswer;
};
const Entrant kEntrants[] = {{1, "Anna", "Alm", "SWE/1", true, 0, "c"},
                             {2, "Bea", "Berg", "NOR/1", true, 0, "c"},
                             {3, "Carl", "Carlsson", "SWE/1", false, 5, "c"},
                             {4, "Dag", "Dahl", "NOR/1", false, 0, "i"}};

void buildScenario(CompetitionFixture& fx)
{
    fx.addCompetition(QStringLiteral("Pent Cup"), 9,
                      {{QStringLiteral("Pent"), true}, {QStringLiteral("PentTestNr"), 1}});
    addEquatorTest(fx, {{QStringLiteral("CalcWindDir"), 0}, {QStringLiteral("CalcWindSpeed"), 0}});
    fx.db().transaction([&] {
        for (const Entrant& e : kEntrants) {
            fx.addCompetitor(e.nr, QLatin1String(e.first), QLatin1String(e.surname), QLatin1String(e.club), QString(),
                             120, {{QStringLiteral("Pent"), true}, {QStringLiteral("Female"), e.female}});
            fx.addStartListEntry(1, e.nr, e.nr, QTime(10, 0));
            for (int s = kTen - 30; s <= kTen + 640; ++s)
                fx.insertRow(QStringLiteral("Track"),
                             {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), e.nr},
                              {QStringLiteral("Time"), EquatorFlightDay + s}, {QStringLiteral("Latitude"), 0},
                              {QStringLiteral("Longitude"), metresToDeg((s - kTen - e.lateSeconds) * 1852.0 * 120 / 3600)},
                              {QStringLiteral("Altitude"), 1000}});
            for (int leg = 1; leg <= 2; ++leg)
                fx.addPlanningAnswer(1, e.nr, leg, 90, 300 / 86400.0);
            for (int i = 0; i <= 6; ++i)
                fx.insertRow(QStringLiteral("NavTestOther"),
                             {{QStringLiteral("NavTestNr"), 1}, {QStringLiteral("CompNr"), e.nr},
                              {QStringLiteral("ObsIndex"), i}, {QStringLiteral("Nos"), (i == 0 || i >= 4) ? 1 : 0}});
            fx.addObservation(1, e.nr, QStringLiteral("w"), 1, QLatin1String(e.turningPointAnswer));
            for (int l = 1; l <= 4; ++l)
                fx.addLanding(e.nr, l, 2, 0,
                              e.nr == 4 && l == 1 ? QStringList{QStringLiteral("NoseWheel")} : QStringList{});
        }
    });
    fx.reconnect();
}

} // namespace

class TestPentathlonScenario : public QObject {
    Q_OBJECT
    pentwindows::Session session;
    std::unique_ptr<WindowTestScope>& scope = session.scope;
    std::unique_ptr<CompetitionFixture>& fx = session.fx;
    std::unique_ptr<ScriptedPrompts>& prompts = session.prompts;

    ReportPreview* lastPreview() { return pentwindows::lastPreview(scope->area()); }

    static void typeAt(QLineEdit* box, const QString& text) { pentwindows::typeAt(box, text); }

    void chooseCompetitor(frmPentathlon* w, int compNr) { QVERIFY(pentwindows::chooseCompetitor(w, compNr)); }

    void key(frmPentathlon* w, const char* name)
    {
        QAction* a = w->key(QString::fromLatin1(name));
        QVERIFY2(a && a->isEnabled(), name);
        QTest::mouseClick(w->tbrPent->widgetForAction(a), Qt::LeftButton);
    }

    static frmPrintJudgingPent* sheetWindow(int kind) { return pentwindows::openKind<frmPrintJudgingPent>(kind); }
    static frmPrintResPent* resultWindow(int kind) { return pentwindows::openKind<frmPrintResPent>(kind); }

    QString stored(int compNr, QVariant PentathlonRow::*field)
    {
        const auto row = readPentathlonRow(gcnnDatabase, compNr);
        return row ? ((*row).*field).toString() : QStringLiteral("(none)");
    }

    // The judges' file after the race, as the app writes it.
    void importResultFile(frmPentathlon* w)
    {
        const QString path = fx->folder() + QStringLiteral("/Pentathlon.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("CompNr,Swim,OStart,OFinish,OTime,OError,CStart,CFinish,CTime\r\n"
                "1,1:23.45,09:00:00,09:41:07.35,41:7.35,1,10:59:46,11:12:16.75,12:30.75\r\n"
                "2,1:20.04,09:01:30,09:41:31.30,40:1.30,2,11:00:00,11:12:30.00,12:30.00\r\n"
                "3,1:7.35,09:03:00,09:38:03.00,35:3.00,1,11:00:46,11:10:46.00,10:0.00\r\n"
                "4,2:30.05,09:04:30,09:44:50.00,40:20.00,1,11:05:00,11:17:30.50,12:30.50\r\n");
        f.close();
        prompts->expectOpenFile(path)
            .title(QStringLiteral("Import pentathlon result from file"))
            .acceptLabel(QStringLiteral("Import"))
            .filter(QStringLiteral("Pentathlon Result File (.txt) (*.txt)"));
        key(w, "ImpPent");
    }

private slots:
    void init()
    {
        session.open(QSize(1400, 1000));
        buildScenario(*fx);
    }

    void cleanup()
    {
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        session.close();
    }

    // Steps 1 to 4: the orientation sheet, the entry window, the pursuit
    // sheet and the result file.
    void timingSheetsEntryAndImport()
    {
        // 1. Orientation sheet from 09:00:00 every 1:30, in start order; the
        //    rows are made with the competitor's number and start alone.
        frmPrintJudgingPent* sheet = sheetWindow(3);
        QVERIFY(sheet);
        typeAt(sheet->mskPrint, QStringLiteral("090000"));
        sheet->cboPrint->lineEdit()->selectAll();
        QTest::keyClicks(sheet->cboPrint->lineEdit(), QStringLiteral("1:30"));
        QTest::mouseClick(sheet->cmdPrint[0], Qt::LeftButton);
        const char* starts[] = {"09:00:00", "09:01:30", "09:03:00", "09:04:30"};
        for (const Entrant& e : kEntrants) {
            QCOMPARE(stored(e.nr, &PentathlonRow::punktStart), QString::fromLatin1(starts[e.nr - 1]));
            QCOMPARE(stored(e.nr, &PentathlonRow::simTid), QString());
        }
        lastPreview()->subWindow()->close();
        QTRY_VERIFY(!frmPrintJudgingPent::isLoaded());

        // 2. The entry window: swimming time, orientation finish and map
        //    error for each; the orientation time follows from the clocks.
        frmPentathlon* w = frmPentathlon::open();
        QVERIFY(QTest::qWaitForWindowActive(w));
        struct Typed {
            int nr;
            const char *swim, *finish, *mapError, *time;
            // Navigation, swimming, orientation, landing, cross-country, total.
            const char* points[6];
        };
        // Swimming 1:23,45: a woman 75.894 s, 1041; a man 966. 1:20,04: a
        // woman 72.8 s, 1072. 2:30,05: 300.
        // Orientation: 41:07,35 is 41.1 min, a woman's 37.401 + 1 mm: 966;
        // 40:01,30 is 40.0, a woman's 36.4 + 2 mm: 966; 35:03,00 + 1 mm: 990;
        // 40:20,00 is 40.3 + 1 mm: 937. No cross-country time yet: 300.
        const Typed typed[] = {
            {1, "12345", "09410735", "1", "41:07,35", {"1100", "1041", "966", "1050", "300", "4457"}},
            {2, "12004", "09413130", "2", "40:01,30", {"1100", "1072", "966", "1050", "300", "4488"}},
            {3, "12345", "09380300", "1", "35:03,00", {"1091", "966", "990", "1050", "300", "4397"}},
            {4, "23005", "09445000", "1", "40:20,00", {"1065", "300", "937", "900", "300", "3502"}},
        };
        for (const Typed& t : typed) {
            chooseCompetitor(w, t.nr);
            key(w, "Edit"); // the sheet made his row
            typeAt(w->mskPent[2], QLatin1String(t.swim));
            typeAt(w->mskPent[5], QLatin1String(t.finish));
            QTest::keyClick(w->mskPent[5], Qt::Key_Tab);
            QCOMPARE(w->mskPent[0]->displayText(), QLatin1String(t.time));
            typeAt(w->mskPent[1], QLatin1String(t.mapError));
            key(w, "Update");
            QCOMPARE(stored(t.nr, &PentathlonRow::punktTid), QLatin1String(t.time));
            for (int i = 0; i < 6; ++i)
                QCOMPARE(w->lblPoints[size_t(i)]->text(), QLatin1String(t.points[i]));
        }
        // No cross-country time yet: nobody is complete.
        QTreeWidgetItem* root = w->trwPent->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            QCOMPARE(root->child(i)->checkState(0), Qt::Unchecked);

        // 3. Cross-country: the pursuit is possible (Alm has navigation and
        //    landing above 300, a swimming and an orientation time). Points
        //    of the four: Berg 4188 leads; Alm 4157: 15.5 rounds to 16, less
        //    30 for a woman: -14 s; Carlsson 4097: 45.5 to 46 s; Dahl 3202:
        //    493 s, at most 300.
        sheet = sheetWindow(5);
        QVERIFY(sheet);
        QVERIFY(sheet->optPrint[0]->isChecked());
        typeAt(sheet->mskPrint, QStringLiteral("110000"));
        QTest::mouseClick(sheet->cmdPrint[0], Qt::LeftButton);
        const QString page = lastPreview()->layout().pageText(0);
        QVERIFY(page.indexOf(QStringLiteral("Berg Bea")) < page.indexOf(QStringLiteral("Alm Anna")));
        QVERIFY(page.indexOf(QStringLiteral("Alm Anna")) < page.indexOf(QStringLiteral("Carlsson Carl")));
        QVERIFY(page.indexOf(QStringLiteral("Carlsson Carl")) < page.indexOf(QStringLiteral("Dahl Dag")));
        const char* runStarts[] = {"10:59:46", "11:00:00", "11:00:46", "11:05:00"};
        for (const Entrant& e : kEntrants)
            QCOMPARE(stored(e.nr, &PentathlonRow::runStart), QString::fromLatin1(runStarts[e.nr - 1]));
        lastPreview()->subWindow()->close();

        // 4. The judges' file: every field of the four rows overwritten in
        //    its stored form.
        importResultFile(w);
        QCOMPARE(stored(3, &PentathlonRow::simTid), QStringLiteral("1:07,35"));
        QCOMPARE(stored(3, &PentathlonRow::punktTid), QStringLiteral("35:03,00"));
        QCOMPARE(stored(3, &PentathlonRow::runTid), QStringLiteral("10:00,00"));
        QCOMPARE(stored(3, &PentathlonRow::runMal), QStringLiteral("11:10:46,00"));
        QCOMPARE(stored(1, &PentathlonRow::punktMal), QStringLiteral("09:41:07,35"));
        QCOMPARE(stored(2, &PentathlonRow::punktTid), QStringLiteral("40:01,30"));
        QCOMPARE(stored(4, &PentathlonRow::runTid), QStringLiteral("12:30,50"));
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT count(*) FROM Pentathlon")).toInt(), 4);
        // Everybody complete now: every competitor and the root ticked.
        QTRY_COMPARE(root->checkState(0), Qt::Checked);
        // Carlsson shown again: 1:07,35 is 67.3 s, 1127; 10:00,00: 1000.
        chooseCompetitor(w, 3);
        QCOMPARE(w->lblPoints[1]->text(), QStringLiteral("1127"));
        QCOMPARE(w->lblPoints[4]->text(), QStringLiteral("1000"));
        QCOMPARE(w->lblPoints[5]->text(), QStringLiteral("5258"));
    }

    // Steps 5 to 7: the lists after the race (the rows as the file stored them).
    void listsAfterTheRace()
    {
        const char* rows[][7] = {
            {"1", "1:23,45", "09:00:00", "09:41:07,35", "41:07,35", "1", "12:30,75"},
            {"2", "1:20,04", "09:01:30", "09:41:31,30", "40:01,30", "2", "12:30,00"},
            {"3", "1:07,35", "09:03:00", "09:38:03,00", "35:03,00", "1", "10:00,00"},
            {"4", "2:30,05", "09:04:30", "09:44:50,00", "40:20,00", "1", "12:30,50"},
        };
        for (const auto& r : rows)
            fx->insertRow(QStringLiteral("Pentathlon"),
                          {{QStringLiteral("CompNr"), QString::fromLatin1(r[0]).toInt()},
                           {QStringLiteral("SimTid"), QLatin1String(r[1])}, {QStringLiteral("PunktStart"), QLatin1String(r[2])},
                           {QStringLiteral("PunktMal"), QLatin1String(r[3])}, {QStringLiteral("PunktTid"), QLatin1String(r[4])},
                           {QStringLiteral("PunktFel"), QString::fromLatin1(r[5]).toInt()},
                           {QStringLiteral("RunTid"), QLatin1String(r[6])}});

        // 5. Final list. Cross-country: 12:30,75 (hundredths above 0.5 count
        //    0.5) is 750.5 s, a woman's 652.935: 894; a woman's 12:30,00:
        //    895; 10:00,00: 1000; 12:30,50: 700.
        //    Alm    1100 + 1041 +  966 + 1050 +  894 = 5051
        //    Berg   1100 + 1072 +  966 + 1050 +  895 = 5083
        //    Carlsson 1091 + 1127 + 990 + 1050 + 1000 = 5258
        //    Dahl   1065 +  300 +  937 +  900 +  700 = 3902
        frmPrintResPent* w = resultWindow(0);
        QVERIFY(w);
        QTest::mouseClick(w->chkPrint[1], Qt::LeftButton, {}, QPoint(8, w->chkPrint[1]->height() / 2));
        w->cboPrint[1]->lineEdit()->selectAll();
        QTest::keyClicks(w->cboPrint[1]->lineEdit(), QStringLiteral("2"));
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        // The teams of two: SWE/1 5051 + 5258 = 10309 before NOR/1 5083 + 3902 = 8985.
        ReportPreview* teams = lastPreview();
        QVERIFY(teams);
        QCOMPARE(teams->report().name, QStringLiteral("rptResPentFinalTeam"));
        const QString teamPage = teams->layout().pageText(0);
        QVERIFY(teamPage.contains(QStringLiteral("10309")));
        QVERIFY(teamPage.contains(QStringLiteral("8985")));
        QVERIFY(teamPage.indexOf(QStringLiteral("SWE/1")) < teamPage.indexOf(QStringLiteral("NOR/1")));
        teams->subWindow()->close();
        ReportPreview* finalPreview = lastPreview();
        QCOMPARE(finalPreview->report().name, QStringLiteral("rptResPentFinal"));
        const QString finalPage = finalPreview->layout().pageText(0);
        const char* order[] = {"Carlsson Carl", "Berg Bea", "Alm Anna", "Dahl Dag"};
        for (int i = 0; i < 3; ++i)
            QVERIFY(finalPage.indexOf(QLatin1String(order[i])) < finalPage.indexOf(QLatin1String(order[i + 1])));
        for (const char* total : {"5258", "5083", "5051", "3902"})
            QVERIFY2(finalPage.contains(QLatin1String(total)), total);

        PentListHooks hooks;
        auto finalRows = pentFinalRows(1, hooks);
        QVERIFY(finalRows);
        std::map<QString, int> navOfFinal;
        QStringList places;
        for (finalRows->MoveFirst(); !finalRows->isEOF(); finalRows->MoveNext()) {
            navOfFinal[finalRows->value(QStringLiteral("Competitor")).toString()] =
                finalRows->value(QStringLiteral("Nav")).toInt();
            places << finalRows->value(QStringLiteral("Pos")).toString();
        }
        QCOMPARE(places, QStringList({"1", "2", "3", "4"}));
        // The tie variant: Dahl swims 0:14,45 (14.4 s, 1656 points) and
        // reaches 5258 too: places 1, 1, 3, 4, equal totals by name.
        fx->db().execute(QStringLiteral("UPDATE Pentathlon SET SimTid = '0:14,45' WHERE CompNr = 4"));
        auto tied = pentFinalRows(1, hooks);
        QStringList tiedPlaces, tiedNames;
        for (tied->MoveFirst(); !tied->isEOF(); tied->MoveNext()) {
            tiedPlaces << tied->value(QStringLiteral("Pos")).toString();
            tiedNames << tied->value(QStringLiteral("Competitor")).toString();
        }
        QCOMPARE(tiedPlaces, QStringList({"1", "1", "3", "4"}));
        QCOMPARE(tiedNames, QStringList({"Carlsson Carl", "Dahl Dag", "Berg Bea", "Alm Anna"}));
        fx->db().execute(QStringLiteral("UPDATE Pentathlon SET SimTid = '2:30,05' WHERE CompNr = 4"));

        // 6. Navigation list: every competitor has full data, so his points
        //    are the final list's; Carlsson's timing 27, Dahl's WP 100.
        QCOMPARE(resultWindow(1), w);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(lastPreview()->report().name, QStringLiteral("rptResPentNav"));
        const PentNavList nav = pentNavigationRows(1, hooks);
        QVERIFY(nav.rows);
        std::map<QString, QStringList> navRows;
        for (nav.rows->MoveFirst(); !nav.rows->isEOF(); nav.rows->MoveNext()) {
            const QString name = nav.rows->value(QStringLiteral("Competitor")).toString();
            QCOMPARE(nav.rows->value(QStringLiteral("Point")).toInt(), navOfFinal[name]);
            navRows[name] = {nav.rows->value(QStringLiteral("PenTiming")).toString(),
                             nav.rows->value(QStringLiteral("PenObsWP")).toString(),
                             nav.rows->value(QStringLiteral("PenTot")).toString(),
                             nav.rows->value(QStringLiteral("Point")).toString()};
        }
        QCOMPARE(navRows[QStringLiteral("Carlsson Carl")], QStringList({"27", "0", "27", "1091"}));
        QCOMPARE(navRows[QStringLiteral("Dahl Dag")], QStringList({"0", "100", "100", "1065"}));
        QCOMPARE(navRows[QStringLiteral("Alm Anna")], QStringList({"0", "0", "0", "1100"}));

        // Landing list: PenTot and points as CountLand prices the four rows.
        QCOMPARE(resultWindow(4), w);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(lastPreview()->report().name, QStringLiteral("rptResPentLand"));
        auto landing = pentLandingRows(hooks);
        QVERIFY(landing);
        for (landing->MoveFirst(); !landing->isEOF(); landing->MoveNext()) {
            const bool dahl = landing->value(QStringLiteral("Competitor")).toString() == QLatin1String("Dahl Dag");
            QCOMPARE(landing->value(QStringLiteral("PenTot")).toInt(), dahl ? 200 : 0);
            QCOMPARE(landing->value(QStringLiteral("Points")).toInt(), dahl ? 900 : 1050);
        }
        QCOMPARE(CountLand(4).points, QStringLiteral("900"));

        // 7. A swimming box visited and left empty ("0:00,00") scores 300
        //    and outranks nobody.
        fx->db().execute(QStringLiteral("UPDATE Pentathlon SET SimTid = '0:00,00' WHERE CompNr = 3"));
        QCOMPARE(resultWindow(2), w);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        const QString swimPage = lastPreview()->layout().pageText(0);
        QCOMPARE(lastPreview()->report().name, QStringLiteral("rptResPentSwim"));
        // Berg 1072, Alm 1041, then Carlsson and Dahl at 300, by name.
        QVERIFY(swimPage.indexOf(QStringLiteral("Berg Bea")) < swimPage.indexOf(QStringLiteral("Alm Anna")));
        QVERIFY(swimPage.indexOf(QStringLiteral("Alm Anna")) < swimPage.indexOf(QStringLiteral("Carlsson Carl")));
        QVERIFY(!swimPage.contains(QStringLiteral("0:00,00")));
        auto swim = pentDisciplineRows(PentDiscipline::Swim, hooks);
        QStringList swimPlaces;
        for (swim->MoveFirst(); !swim->isEOF(); swim->MoveNext())
            swimPlaces << swim->value(QStringLiteral("Pos")).toString() + QLatin1Char(' ')
                              + swim->value(QStringLiteral("Points")).toString();
        QCOMPARE(swimPlaces, QStringList({"1 1072", "2 1041", "3 300", "3 300"}));
    }
};

QTEST_MAIN(TestPentathlonScenario)
#include "test_pentathlon_scenario.moc"
