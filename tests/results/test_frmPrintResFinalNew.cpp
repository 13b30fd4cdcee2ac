// The final results window driven as a user does: the test list by the
// number of prepared tests, the landing factor that follows the choice, the
// option rows by the debutants and female competitors and the setting, an
// old database, the decimal comma, and View Report opening the final results
// with the debutant, female and team lists (no team report after a stopped
// main list).
#include "results/frmPrintResFinalNew.h"
#include "results/frmPrintResLanding.h"

#include "competitors/frmCompAdd.h"
#include "navtests/StartListGrid.h"
#include "navtests/frmNavTest_Dll.h"
#include "judging/frmGroundRes.h"
#include "judging/frmLandingsNew.h"
#include "judging/frmOtherObservations.h"
#include "support/TypedText.h"
#include "ui/KeyToolBar.h"
#include "ui/MaskEdit.h"
#include "common/DateText.h"
#include "support/TreeWindowClicks.h"

#include "common/Locale.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Penalty.h"
#include "support/LocaleText.h"
#include "support/CompetitionFixture.h"
#include "support/CountingMainWindow.h"
#include "support/ReportFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"
#include "ui/MainWindow.h"
#include "ui/ReportPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTimer>
#include <QTreeWidget>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QRadioButton>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTemporaryDir>
#include <QFile>

#include <cmath>
#include <memory>

using namespace orvane;
using orvane::testsupport::CountingMainWindow;

class TestFinalResultsWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<testsupport::CompetitionFixture> fx;
    CountingMainWindow main;

    // The results scenario: tests on route Alpha, every competitor timed
    // 500 (unapproved tracks), A and C debutants.
    void buildScenario(int tests)
    {
        fx->buildFinalResultsScenario();
        fx->db().transaction([&] {
            for (int n = 2; n <= tests; ++n)
                fx->addNavTest(n, 1, QDate(2024, 6, n), QTime(10, 0), {{"CalcWindDir", 360}, {"CalcWindSpeed", 20}});
        });
        fx->reconnect();
    }

    QList<ReportPreview*> previews() const { return scope->area()->findChildren<ReportPreview*>(); }

    // Clicks View Report, a box about the unapproved track of each
    // competitor scored expected.
    static void view(frmPrintResFinalNew* w, ScriptedPrompts& prompts, int timedCompetitors)
    {
        for (int i = 0; i < timedCompetitors; ++i)
            prompts.expectBox("Unapproved Track data for").containing().title("Unapproved track");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
    }

    static void leave(QWidget* w)
    {
        // The focus moves on to the next control, as a Tab would.
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Tab);
    }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>();
        scope->keep(gbolHandicap);
        fx = std::make_unique<testsupport::CompetitionFixture>();
        setMainWindow(&main);
    }
    void cleanup()
    {
        scope.reset();
        fx.reset();
        setMainWindow(nullptr);
        resetUserLocale();
    }

    // Also under a locale whose decimal sign is neither "." nor "," (ar_EG's
    // "٫"): the gate width and the landing factor read back.
    void oneTestViewsTheFinalResultsAndTheDebutantList_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("the locale of the run") << QString();
        QTest::newRow("ar_EG") << QStringLiteral("ar_EG");
    }

    void oneTestViewsTheFinalResultsAndTheDebutantList()
    {
        QFETCH(QString, locale);
        if (!locale.isEmpty())
            setUserLocale(QLocale(locale));
        buildScenario(1);
        ScriptedPrompts prompts;
        auto* w = frmPrintResFinalNew::open();
        QCOMPARE(w->cboPrint[0]->currentText(), QString("Route Alpha, test 1"));
        QVERIFY(!w->cboPrint[1]->isVisible());
        QCOMPARE(w->cboPrint[3]->currentText(), orvane::testsupport::localDecimal("0.5"));
        QCOMPARE(w->cboPrint[2]->currentText(), "+/- " + orvane::testsupport::localDecimal("0.5") + " NM");
        QVERIFY(!w->cboPrint[5]->isVisible()); // no handicap scoring
        // Two debutants: their box shows and the window grows.
        QVERIFY(w->optionLayout() == frmPrintResFinalNew::Options::Debutant);
        QVERIFY(w->chkPrint[2]->isVisible());
        QVERIFY(!w->chkPrint[3]->isVisible());
        QCOMPARE(w->twHeight() >= 4420, true);
        QVERIFY(w->chkPrint[2]->y() < w->chkPrint[0]->y());
        QVERIFY(w->chkPrint[0]->y() < w->cmdPrint[0]->y());

        QTest::mouseClick(w->chkPrint[2], Qt::LeftButton);
        view(w, prompts, 3 + 2); // the main list, then the debutants
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        const auto shown = previews();
        QCOMPARE(shown.size(), 2);
        // The main list first, then the debutants.
        const QString mainText = shown[0]->layout().pageText(0);
        const QString debText = shown[1]->layout().pageText(0);
        QVERIFY2(debText.contains("Final results Deb "), qPrintable(debText));
        QVERIFY2(mainText.contains("Berg Bo") && mainText.contains("1100") && mainText.contains(orvane::testsupport::localDecimal("1335.5")),
                 qPrintable(mainText));
        QVERIFY(mainText.contains("LandingFactor: " + orvane::testsupport::localDecimal("0.5")));
        QVERIFY(mainText.contains("Gate width: +/- " + orvane::testsupport::localDecimal("0.5") + " NM"));
        QVERIFY2(mainText.indexOf("Berg Bo") < mainText.indexOf("Carlsson Carl")
                     && mainText.indexOf("Carlsson Carl") < mainText.indexOf("Adams Anna"),
                 qPrintable(mainText));
        QVERIFY2(!debText.contains("Berg Bo") && debText.contains("Carlsson Carl"), qPrintable(debText));
        QVERIFY(w->cmdPrint[0]->isEnabled());

        QTest::mouseClick(w->cmdPrint[2], Qt::LeftButton); // Exit
        QVERIFY(!frmPrintResFinalNew::loaded());
    }

    void testChoicesSetTheLandingFactor()
    {
        buildScenario(2);
        ScriptedPrompts prompts;
        auto* w = frmPrintResFinalNew::open();
        // Two tests: the second box starts on the later one, the factor is 1.0.
        QVERIFY(w->cboPrint[1]->isVisible());
        QCOMPARE(w->cboPrint[1]->count(), 2);
        // Both tests fly route Alpha: each entry names its test.
        QCOMPARE(w->cboPrint[1]->currentText(), QString("Route Alpha, test 2"));
        QCOMPARE(w->cboPrint[0]->itemText(0), QString("Route Alpha, test 1"));
        QCOMPARE(w->cboPrint[0]->itemText(1), QString("Route Alpha, test 2"));
        QCOMPARE(w->cboPrint[3]->currentText(), orvane::testsupport::localDecimal("1.0"));
        // The empty entry: one test, factor 0.5.
        w->cboPrint[1]->setFocus();
        QTest::keyClick(w->cboPrint[1], Qt::Key_Down);
        QCOMPARE(w->cboPrint[1]->currentText(), QString());
        QCOMPARE(w->cboPrint[3]->currentText(), orvane::testsupport::localDecimal("0.5"));

        // Exactly three tests: "All three nav." chosen, the second box hidden.
        w->unloadForm();
        fx->addNavTest(3, 1, QDate(2024, 6, 3), QTime(10, 0), {{"CalcWindDir", 360}, {"CalcWindSpeed", 20}});
        w = frmPrintResFinalNew::open();
        QCOMPARE(w->cboPrint[0]->currentText(), QString("All three nav."));
        QVERIFY(!w->cboPrint[1]->isVisible());
        QCOMPARE(w->cboPrint[3]->currentText(), orvane::testsupport::localDecimal("1.0"));
        // Four: nothing chosen, no "All three nav.".
        w->unloadForm();
        fx->addNavTest(4, 1, QDate(2024, 6, 4), QTime(10, 0), {{"CalcWindDir", 360}, {"CalcWindSpeed", 20}});
        w = frmPrintResFinalNew::open();
        QCOMPARE(w->cboPrint[0]->count(), 4);
        QCOMPARE(w->cboPrint[0]->currentIndex(), -1);
        QVERIFY(prompts.done());
    }

    void decimalCommaAndTheTeamSize()
    {
        setUserLocale(QLocale(QLocale::Swedish, QLocale::Sweden));
        buildScenario(1);
        ScriptedPrompts prompts;
        auto* w = frmPrintResFinalNew::open();
        QApplication::setActiveWindow(scope->area());
        QVERIFY(QTest::qWaitForWindowActive(scope->area()));
        QCOMPARE(w->cboPrint[3]->currentText(), QString("0,5"));
        QCOMPARE(w->cboPrint[2]->currentText(), QString("+/- 0,5 NM"));
        // Picking the wider gate and leaving the box writes a comma.
        w->cboPrint[2]->setFocus();
        QTest::keyClick(w->cboPrint[2], Qt::Key_Down);
        QCOMPARE(w->cboPrint[2]->currentText(), QString("+/- 1.0 NM"));
        leave(w->cboPrint[2]);
        QCOMPARE(w->cboPrint[2]->currentText(), QString("+/- 1,0 NM"));

        // The team box offers 2 to 5 at 3; another box's click sets it back to 3.
        QTest::mouseClick(w->chkPrint[0], Qt::LeftButton);
        QVERIFY(w->cboPrint[4]->isVisible());
        QCOMPARE(w->cboPrint[4]->count(), 4);
        QCOMPARE(w->cboPrint[4]->currentText(), QString("3"));
        w->cboPrint[4]->setEditText("5");
        QTest::mouseClick(w->chkPrint[1], Qt::LeftButton);
        QCOMPARE(w->cboPrint[4]->currentText(), QString("3"));
        QVERIFY(prompts.done());
    }

    void optionRowsByTheCountsAndTheSetting_data()
    {
        QTest::addColumn<QString>("debutants"); // competitor numbers
        QTest::addColumn<QString>("women");
        QTest::addColumn<QString>("femaleSetting");
        QTest::addColumn<bool>("oldDb");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("debShown");
        QTest::addColumn<bool>("femaleShown");
        using O = frmPrintResFinalNew::Options;
        QTest::newRow("one debutant, one woman") << "1" << "2" << "True" << false << int(O::Base) << 4035 << false << false;
        QTest::newRow("two debutants") << "1,3" << "" << "" << false << int(O::Debutant) << 4420 << true << false;
        QTest::newRow("two women, no setting") << "" << "1,2" << "" << false << int(O::Female) << 4420 << false << false;
        QTest::newRow("two women, False") << "" << "1,2" << "False" << false << int(O::Female) << 4420 << false << false;
        QTest::newRow("two women, True") << "" << "1,2" << "True" << false << int(O::Female) << 4420 << false << true;
        QTest::newRow("two of each, True") << "1,3" << "1,2" << "True" << false << int(O::Both) << 4780 << true << true;
        QTest::newRow("two of each, False") << "1,3" << "1,2" << "False" << false << int(O::Both) << 4780 << true
                                            << false;
        QTest::newRow("old database") << "" << "" << "" << true << int(O::Base) << 4035 << false << false;
    }

    void optionRowsByTheCountsAndTheSetting()
    {
        QFETCH(QString, debutants);
        QFETCH(QString, women);
        QFETCH(QString, femaleSetting);
        QFETCH(bool, oldDb);
        QFETCH(int, layout);
        QFETCH(int, height);
        QFETCH(bool, debShown);
        QFETCH(bool, femaleShown);
        using O = frmPrintResFinalNew::Options;
        buildScenario(1);
        fx->db().execute(QString("UPDATE Competitor SET Deb = CASE WHEN CompNr IN (%1) THEN -1 ELSE 0 END, "
                                 "Female = CASE WHEN CompNr IN (%2) THEN -1 ELSE 0 END")
                             .arg(debutants.isEmpty() ? "0" : debutants, women.isEmpty() ? "0" : women));
        if (!femaleSetting.isEmpty())
            QSettings().setValue("Properties/Female", femaleSetting);
        scope->set(gbolOldDb, oldDb);
        ScriptedPrompts prompts;
        auto* w = frmPrintResFinalNew::open();
        QVERIFY(prompts.done());
        QCOMPARE(int(w->optionLayout()), layout);
        QCOMPARE(w->frame()->height(), twipsToPx(height));
        QCOMPARE(w->chkPrint[2]->isVisible(), debShown);
        QCOMPARE(w->chkPrint[3]->isVisible(), femaleShown);

        // From the top: the female row (kept while the setting hides its
        // box), the debutant box, the team box, the team size, the buttons;
        // no blank row above the first of them.
        const bool femaleRow = layout == int(O::Female) || layout == int(O::Both);
        QList<QWidget*> rows;
        if (femaleRow)
            rows << w->chkPrint[3];
        if (debShown)
            rows << w->chkPrint[2];
        rows << w->chkPrint[0] << w->cboPrint[4] << w->cmdPrint[0];
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY2(rows[i - 1]->geometry().bottom() < rows[i]->y(), qPrintable(rows[i]->objectName()));
        const int gap = rows[0]->y() - w->chkPrint[1]->geometry().bottom();
        QVERIFY2(gap > 0 && gap < w->chkPrint[0]->height(), qPrintable(QString::number(gap)));

        // The female list follows the main list: A and B among themselves.
        if (femaleShown && !debShown) {
            QTest::mouseClick(w->chkPrint[3], Qt::LeftButton);
            view(w, prompts, 3 + 2);
            QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
            const auto shown = previews();
            QCOMPARE(shown.size(), 2);
            const QString page = shown[1]->layout().pageText(0);
            QVERIFY2(page.contains("Final results Female ") && !page.contains("Carlsson Carl")
                         && page.indexOf("Berg Bo") < page.indexOf("Adams Anna"),
                     qPrintable(page));
        }

        // An old database: the team box cannot be ticked.
        QCOMPARE(w->chkPrint[0]->isEnabled(), !oldDb);
        if (oldDb) {
            QTest::mouseClick(w->chkPrint[0], Qt::LeftButton);
            QVERIFY(!w->chkPrint[0]->isChecked());
            QVERIFY(!w->cboPrint[4]->isVisible());
        }
    }

    void aStoppedMainListLeavesNoTeamReport()
    {
        buildScenario(1);
        ScriptedPrompts prompts;
        auto* w = frmPrintResFinalNew::open();
        QTest::mouseClick(w->chkPrint[0], Qt::LeftButton); // team report, size 3
        QVERIFY(w->cboPrint[4]->isVisible());
        const auto stopByWind = [&] {
            fx->db().execute("UPDATE \"Order\" SET WindSpeed = NULL WHERE CompNr = 2");
            prompts.expectBox("Wind speed and wind direction \nis missing for at least one competitor!");
            view(w, prompts, 0);
            fx->db().execute("UPDATE \"Order\" SET WindSpeed = 20");
        };
        // Stopped on the first click: neither list.
        stopByWind();
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QVERIFY(previews().isEmpty());

        // Completed: the main list and its team report.
        view(w, prompts, 3);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(previews().size(), 2);
        QVERIFY2(previews()[1]->layout().pageText(0).contains(orvane::testsupport::localDecimal("3590.5")), qPrintable(previews()[1]->layout().pageText(0)));

        // Stopped again: the earlier click's rows give no team report.
        stopByWind();
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(previews().size(), 2);
        QVERIFY(w->cmdPrint[0]->isEnabled());
    }

    // The lists open in front of their print window, the last one on top,
    // with the window's View Report usable again; closing a preview brings
    // back the one before it, not an older print window left open.
    void previewsOpenInFrontAndCloseToTheOneBefore()
    {
        buildScenario(1);
        ScriptedPrompts prompts;
        auto* older = frmPrintResLanding::open();
        QVERIFY(QTest::qWaitForWindowExposed(older));
        auto* w = frmPrintResFinalNew::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(w->chkPrint[0], Qt::LeftButton); // team report, size 3
        view(w, prompts, 3);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        const auto shown = previews();
        QCOMPARE(shown.size(), 2);
        QMdiArea* area = scope->area();
        QCOMPARE(area->activeSubWindow(), shown[1]->subWindow());
        QVERIFY(w->cmdPrint[0]->isEnabled());
        const QList<QMdiSubWindow*> stacked = area->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stacked.last(), shown[1]->subWindow());
        QVERIFY(stacked.indexOf(shown[0]->subWindow()) > stacked.indexOf(w->subWindow()));

        shown[1]->subWindow()->close();
        testsupport::WindowTestScope::flushDeletes();
        QCOMPARE(area->activeSubWindow(), shown[0]->subWindow());
        QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), shown[0]->subWindow());
    }

    // A competitor taken off the start list with "No" to deleting his
    // records keeps his answers and observations: View Report lists the
    // others. A competitor of the list without answers still stops it.
    void rowsKeptOffTheStartListDoNotStopTheMainList()
    {
        buildScenario(1);
        fx->db().execute("DELETE FROM \"Order\" WHERE CompNr = 3");
        ScriptedPrompts prompts;
        auto* w = frmPrintResFinalNew::open();
        view(w, prompts, 2);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(previews().size(), 1);
        const QString page = previews()[0]->layout().pageText(0);
        QVERIFY2(page.contains("Berg Bo") && page.contains("Adams Anna") && !page.contains("Carlsson Carl"),
                 qPrintable(page));

        fx->db().execute("DELETE FROM GroundRes WHERE CompNr = 2");
        prompts.expectBox("Data for planning or other observations or target observations\nis missing for at least "
                          "one competitor in test 1!\nThe report request will be cancelled!\n\nMissing in test 1:\n"
                          "2 Berg Bo: planning");
        view(w, prompts, 0);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(previews().size(), 1);
        QVERIFY(w->cmdPrint[0]->isEnabled());
    }

    // Three tests on route Alpha with Dahl Dag (4), a debutant, on every
    // start list.
    void buildThreeTestsWithDahl(const QVariant& takeOffInTest1, int firstTest = 1)
    {
        fx->buildFinalResultsScenario();
        fx->copyResultsTest(2);
        fx->copyResultsTest(3);
        fx->db().transaction([&] {
            fx->db().execute("UPDATE Competitor SET Deb = -1 WHERE CompNr = 4");
            for (int test = firstTest; test <= 3; ++test) {
                fx->db().execute("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr, ToTime, WindDir, WindSpeed, "
                                 "UnvalidTrack) VALUES (?, 4, 4, ?, 360, 20, -1)",
                                 {test, test == 1 ? takeOffInTest1 : QVariant(QTime(11, 0))});
                addDahlsEntries(test);
            }
        });
        fx->reconnect();
    }

    // Dahl's flight of a test: his track, his planning answers (B's), his
    // other observations (all in order) and his target answers (B's, or the
    // one given), as their windows store them.
    void addDahlsEntries(int test, const QString& targetAnswer = QString(), bool otherObservations = true)
    {
        fx->addTrackLine(test, 4, QDateTime(QDate(2024, 6, test), QTime(11, 0), Qt::UTC), 5);
        fx->db().execute("INSERT INTO GroundRes (NavTestNr, CompNr, LegNr, CalcLegTH, CalcTimeOnLeg, "
                         "OptFlightPlan, OptLeaveRoom) SELECT NavTestNr, 4, LegNr, CalcLegTH, CalcTimeOnLeg, "
                         "OptFlightPlan, OptLeaveRoom FROM GroundRes WHERE CompNr = 2 AND NavTestNr = ?",
                         {test});
        if (otherObservations)
            fx->addOtherObservations(test, 4, {{0, 1}});
        fx->db().execute("INSERT INTO Observations (NavTestNr, CompNr, Target, TargetNr, Observation) "
                         "SELECT NavTestNr, 4, Target, TargetNr, COALESCE(?, Observation) FROM Observations "
                         "WHERE CompNr = 2 AND NavTestNr = ?",
                         {targetAnswer.isEmpty() ? QVariant() : QVariant(targetAnswer), test});
    }

    // All three tests with the team and debutant lists: a crew without a
    // take-off time is named once, before anything is computed, and no list
    // opens; a list that fails while it is computed opens none either, and
    // the bar starts again empty. While the lists are made the team box
    // stays in its place above its size, greyed.
    void aRefusedOrFailedRequestShowsNoList()
    {
        buildThreeTestsWithDahl(QVariant());
        ScriptedPrompts prompts;
        auto* w = frmPrintResFinalNew::open();
        QApplication::setActiveWindow(scope->area());
        QVERIFY(QTest::qWaitForWindowActive(scope->area()));
        QCOMPARE(w->cboPrint[0]->currentText(), QString("All three nav."));
        QTest::mouseClick(w->chkPrint[0], Qt::LeftButton); // team report, size 3
        QTest::mouseClick(w->chkPrint[2], Qt::LeftButton); // debutants
        QVERIFY(w->chkPrint[0]->isChecked() && w->chkPrint[2]->isChecked());

        prompts.expectBox("\n\n4 Dahl Dag: no take-off time in test 1\n\n").containing();
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QVERIFY(previews().isEmpty());
        QVERIFY(w->cmdPrint[0]->isEnabled());

        // His take-off time given; C flies at 0 kt: the list stops at his
        // first test, in its error box.
        fx->db().execute("UPDATE \"Order\" SET ToTime = ? WHERE CompNr = 4", {QTime(11, 0)});
        const QVariant tas = fx->db().scalar("SELECT TAS FROM Competitor WHERE CompNr = 3");
        fx->db().execute("UPDATE Competitor SET TAS = 0 WHERE CompNr = 3");
        QList<bool> teamBoxWhileBusy;
        connect(w->pgrPrint, &QProgressBar::valueChanged, this, [&] {
            teamBoxWhileBusy << (w->chkPrint[0]->isVisible() && !w->chkPrint[0]->isEnabled()
                                 && w->chkPrint[0]->geometry().bottom() < w->cboPrint[4]->y());
        });
        // A and B scored in test 1, then C's timing stops the list.
        for (int i = 0; i < 2; ++i)
            prompts.expectBox("Unapproved Track data for").containing().title("Unapproved track");
        prompts.expectBox("11  Competitor 3 Carlsson Carl has TAS 0 kt").containing();
        prompts.expectBox("11  Division by zero").title("frmPrintResFinalNew/Report_View_All");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QVERIFY(previews().isEmpty());
        QCOMPARE(w->pgrPrint->value(), w->pgrPrint->minimum());
        QVERIFY(!teamBoxWhileBusy.isEmpty());
        QVERIFY(!teamBoxWhileBusy.contains(false));
        QVERIFY(w->chkPrint[0]->isVisible() && w->chkPrint[0]->isEnabled());

        // Whole: the main list, its teams and the debutants, each test's
        // column headed by its number. C's answers of test 3 lack a leg (a
        // route changed after they were given): he is named in words, once
        // for each list that scores him, and the lists go on.
        fx->db().execute("UPDATE Competitor SET TAS = ? WHERE CompNr = 3", {tas});
        fx->db().execute("DELETE FROM GroundRes WHERE CompNr = 3 AND NavTestNr = 3 AND LegNr = 3");
        for (int i = 0; i < 4 * 3 + 3 * 3; ++i) {
            prompts.expectBox("Unapproved Track data for").containing().title("Unapproved track");
            if (i == 4 * 2 + 2 || i == 4 * 3 + 3 * 2 + 1) // after C in test 3, in each list
                prompts.expectBox("Competitor 3 has no planning answer to leg 3 of the route: his planning is not "
                                  "evaluated until it is entered in Flight Planning.")
                    .title("Missing Data");
        }
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        const auto shown = previews();
        QCOMPARE(shown.size(), 3);
        const QString main = shown[0]->layout().pageText(0);
        for (const char* text : {"Test 1", "Test 2", "Test 3", "Route Alpha, test 1", "Route Alpha, test 3", "Dahl Dag"})
            QVERIFY2(main.contains(QLatin1String(text)), qPrintable(QLatin1String(text) + '\n' + main));
        const QString teams = shown[1]->layout().pageText(0);
        QVERIFY2(teams.contains("Test 3") && teams.contains("Route Alpha, test 2"), qPrintable(teams));
        QVERIFY2(shown[2]->layout().pageText(0).contains("Final results Deb "), qPrintable(shown[2]->layout().pageText(0)));
        QCOMPARE(w->pgrPrint->value(), w->pgrPrint->maximum());
    }

    // Dahl joined on day 2 (tests 2 and 3). The final over all three names
    // him and what it needs; he is then entered in test 1 as a crew who did
    // not fly it: put on its start list in the navigation-test window
    // (Comp, ">"), given a take-off time of his own there (Change ToT for a
    // single competitor), his planning answers, other observations (take-off
    // not in time) and target answers ("not seen") entered, and no track.
    // The lists are then made, his test-1 flight charged in full.
    void aCrewWhoDidNotFlyATestIsEnteredThroughTheWindows()
    {
        buildThreeTestsWithDahl(QTime(11, 0), 2);
        // Each take-off with its finish time, as the start list writes them.
        fx->db().execute("UPDATE \"Order\" SET FPTime = ToTime");
        ScriptedPrompts prompts;
        auto* w = frmPrintResFinalNew::open();
        prompts.expectBox("4 Dahl Dag: on the start list of tests 2 and 3, not of test 1\n\n").containing()
            .title("Too many results");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QVERIFY(previews().isEmpty());
        QTest::mouseClick(w->cmdPrint[2], Qt::LeftButton); // Exit

        auto* nav = frmNavTest_Dll::open();
        QVERIFY(QTest::qWaitForWindowExposed(nav));
        QCOMPARE(nav->txtNavTest[0]->text(), QString("1"));
        QWidget* compKey = nav->toolBar()->widgetForAction(nav->toolKey("Comp"));
        QVERIFY(compKey && compKey->isEnabled());
        QTest::mouseClick(compKey, Qt::LeftButton, {}, QPoint(4, compKey->height() / 2));
        auto* comp = frmCompAdd::loaded();
        QVERIFY(comp);
        QListWidgetItem* dahl = nullptr;
        for (int i = 0; i < comp->lstComp[0]->count(); ++i)
            if (comp->lstComp[0]->item(i)->data(Qt::UserRole).toInt() == 4)
                dahl = comp->lstComp[0]->item(i);
        QVERIFY(dahl);
        QTest::mouseClick(comp->lstComp[0]->viewport(), Qt::LeftButton, {},
                          comp->lstComp[0]->visualItemRect(dahl).center());
        QTest::mouseClick(comp->cmdComp[1], Qt::LeftButton); // ">"
        QCOMPARE(fx->db().scalar("SELECT COUNT(*) FROM \"Order\" WHERE NavTestNr = 1 AND CompNr = 4").toInt(), 1);

        // His own take-off time, typed into the editor of his row.
        const StartListColumns& cols = nav->options().columns;
        int row = -1;
        for (int r = 0; r < nav->flxOrder->rowCount(); ++r)
            if (nav->flxOrder->item(r, cols.index(ColumnKind::Name))->text().contains("Dahl"))
                row = r;
        QVERIFY(row >= 0);
        QTest::mouseClick(nav->flxOrder->viewport(), Qt::LeftButton, {},
                          nav->flxOrder->visualItemRect(nav->flxOrder->item(row, cols.index(ColumnKind::TakeOff))).center());
        QTest::mouseClick(nav->cmdNavTest[7], Qt::LeftButton);
        QVERIFY(nav->mskDate[2]->isVisible());
        nav->mskDate[2]->setFocus();
        nav->mskDate[2]->selectAll();
        QTest::keyClick(nav->mskDate[2], Qt::Key_Backspace);
        QTest::keyClicks(nav->mskDate[2], "110000");
        QTest::mouseClick(nav->cmdNavTest[9], Qt::LeftButton);
        QVERIFY(!nav->mskDate[2]->isVisible());
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        // Stored as a time of day: 11/24 of a day.
        const QVariant takeOff = fx->db().scalar("SELECT ToTime FROM \"Order\" WHERE NavTestNr = 1 AND CompNr = 4");
        QVERIFY(!takeOff.isNull());
        QCOMPARE(qRound(std::fmod(takeOff.toDouble(), 1.0) * 24 * 60), 11 * 60);
        nav->unloadForm();

        // Without a track there is no flight to observe: the other
        // observations window says so and offers no Add.
        // The planning tree names the test beside its route.
        const QString day1 = QStringLiteral("Route Alpha, ") + shownDate(QDate(2024, 6, 1));
        const QString test1 = QStringLiteral("Route Alpha, test 1, ") + shownDate(QDate(2024, 6, 1));
        const auto dahlIn = [&](QTreeWidget* tree) -> QTreeWidgetItem* {
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                if (tree->topLevelItem(i)->text(0).startsWith(day1) || tree->topLevelItem(i)->text(0).startsWith(test1))
                    for (int k = 0; k < tree->topLevelItem(i)->childCount(); ++k)
                        if (tree->topLevelItem(i)->child(k)->text(0) == QLatin1String("Dahl Dag"))
                            return tree->topLevelItem(i)->child(k);
            return nullptr;
        };
        auto* other = frmOtherObservations::open();
        QVERIFY(QTest::qWaitForWindowExposed(other));
        QTRY_VERIFY(!other->tmrTreeViewe->isActive());
        QTreeWidgetItem* node = dahlIn(other->trwOtherObservations);
        QVERIFY(node);
        node->parent()->setExpanded(true);
        prompts.expectBox("No Track data is saved for Dahl Dag").containing().title("Track data missing");
        orvane::testsupport::clickNode(other->trwOtherObservations, node);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QVERIFY(!other->toolKey(QStringLiteral("Add"))->isEnabled());
        other->unloadForm();

        // His planning in the planning window: his answers, the flight plan
        // not delivered on time.
        auto* plan = frmGroundRes::open();
        QVERIFY(QTest::qWaitForWindowExposed(plan));
        QTest::qWait(30); // the tree's ticks come just after the window
        node = dahlIn(plan->trwGroundRes);
        QVERIFY(node);
        orvane::testsupport::clickNode(plan->trwGroundRes, node->parent());
        QTest::keyClick(plan->trwGroundRes, Qt::Key_Right);
        orvane::testsupport::clickNode(plan->trwGroundRes, node);
        orvane::testsupport::clickToolKey(plan->tbrGroundRes, "Add");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(plan->txtGroundTH[0]));
        for (const char* answer : {"78", "0721", "180", "0430", "310", "1010"}) {
            QWidget* box = QApplication::focusWidget();
            QVERIFY(box);
            if (auto* line = qobject_cast<QLineEdit*>(box); line && !qobject_cast<MaskEdit*>(box))
                line->selectAll();
            orvane::testsupport::typeText(box, QLatin1String(answer));
            QTest::keyClick(box, Qt::Key_Return);
        }
        QTest::mouseClick(plan->optFlightPlan[1], Qt::LeftButton);
        orvane::testsupport::clickToolKey(plan->tbrGroundRes, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(fx->db().scalar("SELECT COUNT(*) FROM GroundRes WHERE NavTestNr = 1 AND CompNr = 4 "
                                 "AND OptFlightPlan = 1").toInt(), 3);
        plan->unloadForm();

        w = frmPrintResFinalNew::open();
        // Each crew's track of each test is said once; Dahl has none in
        // test 1: he did not fly it, and the box says so.
        for (int i = 0; i < 4 * 3; ++i) {
            if (i == 3)
                prompts.expectBox("No track data for Dag Dahl on Route Alpha, test 1: the crew did not fly this test")
                    .containing()
                    .title("No track");
            else
                prompts.expectBox("Unapproved Track data for").containing().title("Unapproved track");
        }
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(previews().size(), 1);
        // He is listed after every crew who flew test 1, marked.
        const QString page = previews()[0]->layout().pageText(0);
        const qsizetype dahlAt = page.indexOf("Dahl Dag (test 1 not flown)");
        QVERIFY2(dahlAt >= 0, qPrintable(page));
        for (const char* crew : {"Adams Anna", "Berg Bo", "Carlsson Carl"})
            QVERIFY2(page.indexOf(QLatin1String(crew)) >= 0 && page.indexOf(QLatin1String(crew)) < dahlAt, qPrintable(page));
        // The way forward stored no landing: his four stay as they were.
        QCOMPARE(fx->db().scalar("SELECT COUNT(*) FROM Landing WHERE CompNr = 4 AND Box <> 99").toInt(), 4);
        w->unloadForm();

        // The Landings tree holds him, though he is not on test 1's start
        // list before the way forward put him there: every start list fills it.
        fx->db().execute("DELETE FROM \"Order\" WHERE NavTestNr = 1 AND CompNr = 4");
        auto* landings = frmLandingsNew::open();
        QVERIFY(QTest::qWaitForWindowExposed(landings));
        bool held = false;
        const QTreeWidgetItem* root = landings->trwLanding->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            held = held || root->child(i)->data(0, Qt::UserRole).toInt() == 4;
        QVERIFY(held);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
    }

    // Two crews who did not fly a test, with names of three lines with their
    // marks, one below the other, printed to a PDF file from the preview:
    // on paper, the space between the first name's last line and the next
    // name is half a line more than between the lines of one name, so the
    // two never read as one.
    void aMarkedNameOfThreeLinesPrintsApartFromTheNextRow()
    {
        buildThreeTestsWithDahl(QTime(11, 0), 2);
        fx->db().transaction([&] {
            fx->db().execute("UPDATE \"Order\" SET FPTime = ToTime");
            fx->db().execute("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr, ToTime, FPTime, WindDir, WindSpeed, "
                             "UnvalidTrack) VALUES (1, 4, 4, ?, ?, 360, 20, -1)",
                             {QTime(11, 0), QTime(11, 0)});
            fx->db().execute("INSERT INTO GroundRes (NavTestNr, CompNr, LegNr, CalcLegTH, CalcTimeOnLeg, "
                             "OptFlightPlan, OptLeaveRoom) SELECT NavTestNr, 4, LegNr, CalcLegTH, CalcTimeOnLeg, 1, "
                             "OptLeaveRoom FROM GroundRes WHERE CompNr = 2 AND NavTestNr = 1");
            fx->db().execute("DELETE FROM Track WHERE CompNr = 3 AND NavTestNr = 2");
            fx->db().execute("UPDATE Competitor SET Surname = 'Echeverria-Lindqvist', FirstName = 'Maximiliano Dag' "
                             "WHERE CompNr = 4");
            fx->db().execute("UPDATE Competitor SET Surname = 'Carlsson-Vandenberghe', "
                             "FirstName = 'Carl Johan Frederik' WHERE CompNr = 3");
        });
        fx->reconnect();
        ScriptedPrompts prompts;
        auto* w = frmPrintResFinalNew::open();
        // Test by test, crew by crew: Dahl has no track in test 1, Carlsson none in test 2.
        for (int i = 0; i < 4 * 3; ++i)
            prompts.expectBox(i == 3 || i == 6 ? "No track data for" : "Unapproved Track data for").containing();
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(previews().size(), 1);
        ReportPreview* preview = previews()[0];
        const QString pdf = fx->folder() + "/final.pdf";
        prompts.expectPrinter().toFile(pdf);
        QToolBar* bar = preview->findChild<QToolBar*>(QStringLiteral("tbrPreview"));
        QVERIFY(bar);
        QTest::mouseClick(bar->widgetForAction(bar->findChild<QAction*>(QStringLiteral("Print"))), Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        const int dpi = 300;
        const QImage page = pdfFirstPage(pdf, dpi);
        QVERIFY2(!page.isNull(), qPrintable(pdf));
        const double k = dpi / 1440.0;
        QList<QRectF> names;
        QList<QString> texts;
        for (const PlacedControl& p : preview->layout().pages[0].items)
            if (p.control.name == QLatin1String("txtCompetitor") && !p.text.isEmpty()) {
                names << p.rect;
                texts << p.text;
            }
        // The ink rows of the name column from a row's top down to below the next row's first line.
        const auto inkLines = [&](const QRectF& box, double bottom) {
            QList<std::pair<int, int>> lines;  // first and last pixel row of each printed line
            bool inLine = false;
            for (int y = int(box.top() * k); y < int(bottom * k) && y < page.height(); ++y) {
                bool ink = false;
                for (int x = int(box.left() * k); x < int(box.right() * k) && x < page.width() && !ink; ++x)
                    ink = qGray(page.pixel(x, y)) < 140;
                if (ink && !inLine)
                    lines.append({y, y});
                if (ink)
                    lines.last().second = y;
                inLine = ink;
            }
            return lines;
        };
        int pairs = 0;
        for (int i = 0; i < names.size(); ++i) {
            if (!texts[i].contains(QLatin1String("not flown)")))
                continue;
            int next = -1;
            for (int j = 0; j < names.size(); ++j)
                if (names[j].top() > names[i].top() && (next < 0 || names[j].top() < names[next].top()))
                    next = j;
            if (next < 0)
                continue;
            ++pairs;
            const auto lines = inkLines(names[i], names[next].top() + 300);
            // Three lines of the marked name, then the next name's first.
            QVERIFY2(lines.size() >= 4, qPrintable(texts[i]));
            QCOMPARE(int(std::count_if(lines.begin(), lines.end(),
                                       [&](const auto& l) { return l.first < names[next].top() * k; })),
                     3);
            const double pitch = (lines[2].first - lines[0].first) / 2.0;
            const int toNext = lines[3].first - lines[2].first;
            QVERIFY2(toNext >= 1.4 * pitch, qPrintable(QStringLiteral("%1: %2 px to the next name, lines %3 px apart")
                                                           .arg(texts[i]).arg(toNext).arg(pitch)));
        }
        QVERIFY(pairs >= 1);
    }

    // In a sub competition whose route of test 1 lacks a canvas the master
    // put on it and its crews answered, the final list is marked as not
    // final, naming the canvas, until the route is taken again.
    void aSubsListIsMarkedWhileItsRouteLacksTheMastersTarget()
    {
        buildScenario(1);
        QTemporaryDir folder;
        const QString masterPath = folder.filePath("master.mdb");
        QVERIFY(QFile::copy(fx->path(), masterPath));
        {
            Database master;
            master.open(masterPath, Database::ReadWrite);
            master.execute("INSERT INTO Canvas (RouteNr, LegNr, LegDistMap, Canvas, CanvasNr) VALUES (1, 2, 3.0, 'C5', 3)");
            master.execute("INSERT INTO Observations (NavTestNr, CompNr, Target, TargetNr, Observation) "
                           "VALUES (1, 1, 'c', 3, 'c')");
        }
        scope->set(gbolSharedComp, true);
        scope->set(gbolMaster, false);
        scope->set(gstrMasterFile, masterPath);
        ScriptedPrompts prompts;
        auto* w = frmPrintResFinalNew::open();
        view(w, prompts, 3);
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        const QString mark = "Not final: the route of test 1 lacks the master's canvas 3; take the route again.";
        QVERIFY2(previews().last()->layout().pageText(0).contains(mark), qPrintable(previews().last()->layout().pageText(0)));
        QTest::mouseClick(w->cmdPrint[2], Qt::LeftButton);
    }

    void noPreparedTestAndNoAllowances()
    {
        fx->addCompetition();
        fx->addCompetitor(1, "Anna", "Adams");
        scope->set(gbytPenaltyLoaded, uint8_t(0));
        ScriptedPrompts prompts;
        prompts.expectBox("There is nothing to repport!");
        prompts.expectBox("Penalty allowens must be set to present flight results!").title("Penalty");
        auto* w = frmPrintResFinalNew::open();
        QVERIFY2(prompts.done(), qPrintable(prompts.failures().join('\n')));
        QCOMPARE(w->cboPrint[0]->count(), 0);
        // The penalty window is the main window's to open.
        QCOMPARE(main.penaltyOpened, 1);
    }

    void noCompetitorKeepsTheBaseLayout()
    {
        fx->addCompetition();
        ScriptedPrompts prompts;
        prompts.expectBox("There is nothing to repport!");
        auto* w = frmPrintResFinalNew::open();
        QVERIFY(prompts.done());
        QVERIFY(w->optionLayout() == frmPrintResFinalNew::Options::Base);
        QCOMPARE(w->cboPrint[3]->currentText(), orvane::testsupport::localDecimal("0.5"));
    }
};

QTEST_MAIN(TestFinalResultsWindow)
#include "test_frmPrintResFinalNew.moc"
