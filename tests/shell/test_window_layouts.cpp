// Every window of the program opened on a filled competition, in the main
// window at the screen sizes organisers use, and looked at as a user looks at
// it: no caption, tab, heading, box or grid value cut, no control drawn over
// another, every toolbar key and the whole frame in sight.
#include "support/CompetitionFixture.h"
#include "support/FlightResultScenario.h"
#include "support/ScriptedPrompts.h"
#include "support/TreeWindowClicks.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "competitors/frmAircraft.h"
#include "competitors/frmCompAdd.h"
#include "competitors/frmCompetitor.h"
#include "competitors/frmExpCompetitor.h"
#include "competitors/frmImpCompetitor.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "exchange/frmExpRoute.h"
#include "exchange/frmImpCanvas.h"
#include "exchange/frmImpDepArr.h"
#include "exchange/frmImpPhoto.h"
#include "exchange/frmImpRoute.h"
#include "exchange/frmImpRouteOrvane.h"
#include "exchange/frmImpSgLg.h"
#include "judging/frmGroundRes.h"
#include "judging/frmLandingsNew.h"
#include "judging/frmObservations.h"
#include "judging/frmOtherObservations.h"
#include "navtests/frmMet_Dll.h"
#include "navtests/frmNavTest_Dll.h"
#include "navtests/frmNavTest_Dll_New.h"
#include "navtests/frmTimeConst_Dll.h"
#include "pentathlon/frmPentathlon.h"
#include "pentathlon/frmPrintJudgingPent.h"
#include "pentathlon/frmPrintResPent.h"
#include "reports/frmPrintCheckPoints.h"
#include "reports/frmPrintCompFlightPlan.h"
#include "reports/frmPrintCompWorkSheet.h"
#include "reports/frmPrintCompetitors.h"
#include "reports/frmPrintDebriefing.h"
#include "reports/frmPrintJudgingChartMarkUp.h"
#include "reports/frmPrintJudgingLanding.h"
#include "reports/frmPrintJudgingTakeoff.h"
#include "reports/frmPrintJudgingVideo.h"
#include "reports/frmPrintMetrology.h"
#include "reports/frmPrintOrder.h"
#include "reports/frmPrintRoute.h"
#include "reports/frmPrintRouteObs.h"
#include "results/frmPrintResFinalNew.h"
#include "results/frmPrintResLanding.h"
#include "results/frmPrintResNavigation.h"
#include "results/frmPrintResObs.h"
#include "routes/frmCanvas.h"
#include "routes/frmDepArr.h"
#include "routes/frmPhoto.h"
#include "routes/frmRoute.h"
#include "routes/frmSecretCp.h"
#include "routes/frmSecretCpAuto.h"
#include "routes/frmWaypoint.h"
#include "shell/MainOrvane.h"
#include "shell/Startup.h"
#include "shell/frmAbout.h"
#include "shell/frmCompetitionSign.h"
#include "shell/frmGetResaults.h"
#include "shell/frmPenalty.h"
#include "shell/frmSettings.h"
#include "shell/frmShare.h"
#include "tracks/frmExpTrk_DLL.h"
#include "tracks/frmGPSHelp.h"
#include "tracks/frmGPS_DLL.h"
#include "tracks/frmImpTrk_Dll.h"
#include "tracks/frmRBT_DLL.h"
#include "ui/Help.h"
#include "ui/ReportPreview.h"
#include "tolvex/Seams.h"
#include "viewer/frmPrintViewFlight.h"
#include "viewer/frmResult.h"

#include "navtests/StartListGrid.h"
#include "navtests/StartListTime.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QMdiArea>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTime>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QFileInfo>
#include <QComboBox>
#include <QStatusBar>
#include <QFontDatabase>
#include <QFontInfo>

#include <functional>
#include <memory>

using namespace orvane;
using orvane::test::FlightResultScenario;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::WindowTestScope;

namespace {

// The menu item's window, as the user opens it.
QWidget* fromMenu(MainOrvane* main, const char* item)
{
    QAction* a = main->action(QString::fromLatin1(item));
    if (!a || !a->isEnabled())
        return nullptr;
    a->trigger();
    QApplication::processEvents();
    return QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr;
}

// The route window of the competition, then a window it opens.
template <class W>
QWidget* besideRoute(MainOrvane* main)
{
    fromMenu(main, "mnuDataRoute");
    if (!frmRoute::loaded())
        return nullptr;
    return W::open();
}

// The navigation-test window, then the window of one of its keys.
template <class W>
QWidget* fromNavTestKey(MainOrvane* main, const char* key)
{
    fromMenu(main, "mnuDataNavTest");
    auto* nav = frmNavTest_Dll::loaded();
    if (!nav)
        return nullptr;
    QAction* a = nav->toolKey(QString::fromLatin1(key));
    if (!a || !a->isEnabled())
        return nullptr;
    QTest::mouseClick(nav->toolBar()->widgetForAction(a), Qt::LeftButton);
    return W::loaded();
}

// The competitor window with its list shown, as the user opens it.
QWidget* competitorsWithTheirList(MainOrvane* main)
{
    fromMenu(main, "mnuDataCompetitors");
    auto* w = frmCompetitor::loaded();
    if (!w)
        return nullptr;
    QTest::mouseClick(w->cmdList, Qt::LeftButton);
    QApplication::processEvents();
    return w;
}

template <class W>
QWidget* byMenu(MainOrvane* main, const char* item)
{
    fromMenu(main, item);
    return W::loaded();
}

// The prompts of the running case.
ScriptedPrompts* testPrompts = nullptr;

// The logger library's own boxes (no Bluetooth radio on this machine)
// answered with their first button.
struct QuietLibraryBoxes : tolvex::Prompter {
    int message(const QString&, int buttons, Icon, const QString&) override { return buttons & -buttons; }
    QString input(const QString&, const QString&, const QString& defaultText, bool* ok) override
    {
        *ok = false;
        return defaultText;
    }
};

// The team report box of a window where the user can tick it now.
QCheckBox* teamBox(QWidget* w)
{
    for (QCheckBox* box : w->findChildren<QCheckBox*>())
        if (box->text().startsWith(QLatin1String("Include team report")) && box->isVisibleTo(w) && box->isEnabled())
            return box;
    return nullptr;
}

// The window with its team report ticked as the user ticks it (on the tab
// that offers it): the team size then shows under its caption.
QWidget* withTeamReport(QWidget* w)
{
    if (!w)
        return nullptr;
    for (QTabBar* bar : w->findChildren<QTabBar*>())
        for (int tab = bar->count() - 1; tab >= 0 && !teamBox(w); --tab)
            if (bar->isVisibleTo(w)) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
                QApplication::processEvents();
            }
    QCheckBox* box = teamBox(w);
    if (!box)
        return nullptr;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    QApplication::processEvents();
    return box->isChecked() ? w : nullptr;
}

// The report preview the user has in front.
QWidget* openPreview(MainOrvane* main)
{
    for (QWidget* w : main->findChildren<QWidget*>())
        if (auto* preview = qobject_cast<ReportPreview*>(w); preview && preview->isVisibleTo(main))
            return preview;
    return nullptr;
}

// A tree window with the first test opened and the competitor of the
// longest name chosen, as the user clicks them: the heading above the
// fields names him whole.
QWidget* withLongNameChosen(QWidget* w, QTreeWidget* tree)
{
    if (!w || !tree || tree->topLevelItemCount() == 0)
        return nullptr;
    QTreeWidgetItem* test = tree->topLevelItem(0);
    if (!test->isExpanded())
        orvane::testsupport::clickNode(tree, test);
    QApplication::processEvents();
    for (int i = 0; i < test->childCount(); ++i)
        if (test->child(i)->text(0).contains(QLatin1String("Lindqvist"))) {
            orvane::testsupport::clickNode(tree, test->child(i));
            QApplication::processEvents();
            return w;
        }
    return nullptr;
}

struct WindowRow {
    const char* name;
    std::function<QWidget*(MainOrvane*)> open;
};

#define MENU(W, item) {#W, [](MainOrvane* m) -> QWidget* { return byMenu<W>(m, item); }}
#define OPEN(W) {#W, [](MainOrvane*) -> QWidget* { return W::open(); }}

const std::vector<WindowRow>& windows()
{
    static const std::vector<WindowRow> rows = {
        MENU(frmCompetitionSign, "mnuDataCompetition"),
        MENU(frmRoute, "mnuDataRoute"),
        MENU(frmPenalty, "mnuDataPenalty"),
        MENU(frmCompetitor, "mnuDataCompetitors"),
        {"frmCompetitor with its list", competitorsWithTheirList},
        {"frmCompetitor with its list and a registration of 12 characters beside a short name",
         [](MainOrvane* m) -> QWidget* {
             // A row of one line: its registration has no second line to go to.
             gcnnDatabase.execute(QStringLiteral("INSERT INTO Competitor (CompNr, FirstName, Surname, Country, "
                                                 "AircraftReg, TAS, InComp) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                  QVariantList{7, QStringLiteral("Bo"), QStringLiteral("Ek"), QStringLiteral("SWE"),
                                               QStringLiteral("OK-WWM 12345"), 90, -1});
             return competitorsWithTheirList(m);
         }},
        MENU(frmAircraft, "mnuDataAircraft"),
        MENU(frmImpCompetitor, "mnuFileImpCompDB"),
        MENU(frmExpCompetitor, "mnuFileExpCompetitor"),
        MENU(frmNavTest_Dll, "mnuDataNavTest"),
        OPEN(frmNavTest_Dll_New),
        MENU(frmPrintResNavigation, "mnuPrintResultNavigation"),
        {"frmPentathlon", [](MainOrvane*) -> QWidget* {
             // A competition of earlier versions: the window asks for its test.
             testPrompts->expectInput(QStringLiteral("Nav test number is missing, set the number number"),
                                      QStringLiteral("1"));
             return frmPentathlon::open();
         }},
        {"frmPrintResPent", [](MainOrvane*) -> QWidget* { return frmPrintResPent::openKind(); }},
        {"frmPrintJudgingPent", [](MainOrvane*) -> QWidget* { return frmPrintJudgingPent::openKind(); }},
        MENU(frmImpRouteOrvane, "mnuFileImpSubRoute"),
        MENU(frmGetResaults, "mnuFileImpSubRes"),
        OPEN(frmShare),
        {"frmShare with two subs", [](MainOrvane*) -> QWidget* {
             // Both subs hold the competition's tests, on routes of names of
             // the 30 characters a route name holds.
             for (int sub : {1, 2}) {
                 const QString path = QFileInfo(gstrDbPath).absolutePath() + QStringLiteral("/sub%1.mdb").arg(sub);
                 QFile::remove(path);
                 if (!QFile::copy(gstrDbPath, path))
                     return nullptr;
                 QSettings().setValue(QStringLiteral("Share/Sub%1").arg(sub), path);
             }
             auto* w = frmShare::open();
             return w->subFound(0) && w->subFound(1) && w->cboShare[0]->count() > 0 ? w : nullptr;
         }},
        MENU(frmObservations, "mnuDataTargetObservations"),
        MENU(frmOtherObservations, "mnuDataOtherObservations"),
        MENU(frmResult, "mnuViewFlights"),
        OPEN(frmPrintViewFlight),
        MENU(frmGroundRes, "mnuDataFlightPlanning"),
        {"frmObservations with a competitor chosen", [](MainOrvane* m) -> QWidget* {
             fromMenu(m, "mnuDataTargetObservations");
             auto* w = frmObservations::loaded();
             return withLongNameChosen(w, w ? w->trwObservations : nullptr);
         }},
        {"frmOtherObservations with a competitor chosen", [](MainOrvane* m) -> QWidget* {
             fromMenu(m, "mnuDataOtherObservations");
             auto* w = frmOtherObservations::loaded();
             return withLongNameChosen(w, w ? w->trwOtherObservations : nullptr);
         }},
        {"frmGroundRes with a competitor chosen", [](MainOrvane* m) -> QWidget* {
             fromMenu(m, "mnuDataFlightPlanning");
             auto* w = frmGroundRes::loaded();
             return withLongNameChosen(w, w ? w->trwGroundRes : nullptr);
         }},
        MENU(frmLandingsNew, "mnuDataLandingsNew"),
        MENU(frmPrintResFinalNew, "mnuPrintResultFinRes"),
        MENU(frmPrintResLanding, "mnuPrintResultLanding"),
        MENU(frmPrintResObs, "mnuPrintResultSpObs"),
        {"frmPrintResNavigation with team report",
         [](MainOrvane* m) { return withTeamReport(byMenu<frmPrintResNavigation>(m, "mnuPrintResultNavigation")); }},
        {"frmPrintResFinalNew with team report",
         [](MainOrvane* m) { return withTeamReport(byMenu<frmPrintResFinalNew>(m, "mnuPrintResultFinRes")); }},
        {"frmPrintResFinalNew with two tests on one route", [](MainOrvane* m) -> QWidget* {
             // Test 3 on the first route; test 1 chosen in the first box, so
             // the second offers tests 2 and 3.
             gcnnDatabase.execute(QStringLiteral("CREATE TEMP TABLE LaterTest AS SELECT * FROM NavTest WHERE NavTestNr = 1"));
             gcnnDatabase.execute(QStringLiteral("UPDATE LaterTest SET NavTestNr = 3"));
             gcnnDatabase.execute(QStringLiteral("INSERT INTO NavTest SELECT * FROM LaterTest"));
             gcnnDatabase.execute(QStringLiteral("DROP TABLE LaterTest"));
             fromMenu(m, "mnuPrintResultFinRes");
             auto* w = frmPrintResFinalNew::loaded();
             if (!w)
                 return nullptr;
             orvane::testsupport::chooseEntry(w->cboPrint[0], w->cboPrint[0]->itemText(w->cboPrint[0]->findData(1)));
             QApplication::processEvents();
             return w->cboPrint[1]->isVisible() && w->cboPrint[1]->count() == 3 ? w : nullptr;
         }},
        {"frmPrintResLanding with team report",
         [](MainOrvane* m) { return withTeamReport(byMenu<frmPrintResLanding>(m, "mnuPrintResultLanding")); }},
        {"frmPrintResPent with team report",
         [](MainOrvane*) -> QWidget* { return withTeamReport(frmPrintResPent::openKind()); }},
        MENU(frmPrintJudgingTakeoff, "mnuPrintJudgingFormsToTimes"),
        MENU(frmPrintJudgingChartMarkUp, "mnuPrintJudgingFormsChartMarking"),
        MENU(frmPrintOrder, "mnuPrintTimes"),
        MENU(frmPrintCheckPoints, "mnuPrintJudgingFormsCP"),
        MENU(frmPrintJudgingLanding, "mnuPrintJudgingFormsLandings"),
        {"landing protocol preview", [](MainOrvane* m) -> QWidget* {
             fromMenu(m, "mnuPrintJudgingFormsLandings");
             auto* w = frmPrintJudgingLanding::loaded();
             if (!w)
                 return nullptr;
             QTest::mouseClick(w->cmdPrint[3], Qt::LeftButton); // Update stores the list View prints
             QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
             QApplication::processEvents();
             return openPreview(m);
         }},
        MENU(frmPrintJudgingVideo, "mnuPrintJudgingFormsVideo"),
        MENU(frmPrintCompetitors, "mnuPrintCompetitors"),
        MENU(frmPrintMetrology, "mnuPrintMet"),
        MENU(frmPrintCompWorkSheet, "mnuPrintHandoutsCompWork"),
        MENU(frmPrintCompFlightPlan, "mnuPrintHandoutsCompFlightPlan"),
        MENU(frmPrintDebriefing, "mnuPrintJudgingFormsDebriefing"),
        MENU(frmPrintRoute, "mnuPrintRoutesTpCp"),
        MENU(frmPrintRouteObs, "mnuPrintRoutesSpecObs"),
        {"frmWaypoint", besideRoute<frmWaypoint>},
        {"frmCanvas", besideRoute<frmCanvas>},
        {"frmPhoto", besideRoute<frmPhoto>},
        {"frmDepArr", besideRoute<frmDepArr>},
        {"frmSecretCp", besideRoute<frmSecretCp>},
        {"frmSecretCpAuto", besideRoute<frmSecretCpAuto>},
        {"frmExpRoute", besideRoute<frmExpRoute>},
        {"frmImpRoute", besideRoute<frmImpRoute>},
        {"frmImpRouteOrvane beside frmRoute", besideRoute<frmImpRouteOrvane>},
        {"frmImpCanvas", besideRoute<frmImpCanvas>},
        {"frmImpPhoto", besideRoute<frmImpPhoto>},
        {"frmImpDepArr", besideRoute<frmImpDepArr>},
        {"frmImpSgLg", besideRoute<frmImpSgLg>},
        {"frmMet_Dll", [](MainOrvane* m) { return fromNavTestKey<frmMet_Dll>(m, "Met"); }},
        {"frmTimeConst_Dll", [](MainOrvane* m) { return fromNavTestKey<frmTimeConst_Dll>(m, "TimeConst"); }},
        {"frmCompAdd", [](MainOrvane* m) { return fromNavTestKey<frmCompAdd>(m, "Comp"); }},
        {"frmImpTrk_Dll", [](MainOrvane* m) { return fromNavTestKey<frmImpTrk_Dll>(m, "Import"); }},
        {"frmImpTrk_Dll with a right-to-left name", [](MainOrvane* m) -> QWidget* {
             // A crew written right to left, fourth on the first test's start list.
             gcnnDatabase.execute(QStringLiteral("INSERT INTO Competitor (CompNr, FirstName, Surname, Country, "
                                                 "AircraftReg, TAS, InComp) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                  QVariantList{4, QStringLiteral("\u05d3\u05e0\u05d4"), QStringLiteral("\u05db\u05d4\u05df"),
                                   QStringLiteral("ISR"), QStringLiteral("OK-WWM 12345"), 90, -1});
             gcnnDatabase.execute(QStringLiteral("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr, WindDir, "
                                                 "WindSpeed) VALUES (1, 4, 4, 0, 0)"));
             auto* w = static_cast<frmImpTrk_Dll*>(fromNavTestKey<frmImpTrk_Dll>(m, "Import"));
             if (!w)
                 return nullptr;
             QComboBox* box = w->findChild<QComboBox*>(QStringLiteral("cboImpTrk(0)"));
             if (!box || box->count() < 4)
                 return nullptr;
             orvane::testsupport::chooseEntry(box, box->itemText(3));
             return w;
         }},
        {"frmExpTrk_DLL", [](MainOrvane* m) { return fromNavTestKey<frmExpTrk_DLL>(m, "Export"); }},
        {"frmGPS_DLL", [](MainOrvane* m) -> QWidget* { fromMenu(m, "mnuDataNavTest"); return frmGPS_DLL::open(); }},
        {"frmRBT_DLL", [](MainOrvane* m) -> QWidget* { fromMenu(m, "mnuDataNavTest"); return frmRBT_DLL::open(); }},
        {"frmGPSHelp", [](MainOrvane*) -> QWidget* { return frmGPSHelp::open(); }},
        {"frmHelp", [](MainOrvane*) -> QWidget* {
             showHelpPage(QStringLiteral("Contents"));
             return frmHelp::loaded();
         }},
        {"frmSettings", [](MainOrvane* m) -> QWidget* { m->action("mnuFileProperties")->trigger(); return frmSettings::loaded(); }},
        {"frmAbout", [](MainOrvane* m) -> QWidget* { return frmAbout::showAbout(m); }},
    };
    return rows;
}

#undef MENU
#undef OPEN

// The demo competition with the longest values a day brings: three- and
// four-digit competitor numbers, a competition name of the 55 characters
// its column holds, a competitor whose first name and surname take their 30
// characters each, with a club of eight wide letters and an aircraft whose
// registration takes its 12 characters and its type its 30, a strong wind,
// and two tests on routes whose names take the 30 characters a route name
// holds.
const QString kFirstRoute = QStringLiteral("Nordic Championship Route Blue");
const QString kSecondRoute = QStringLiteral("Nordic Championship Route Gold");
const QString kLongFirstName = QStringLiteral("Maximiliano Alejandro Wolfgang");
const QString kLongSurname = QStringLiteral("Echeverria-Oberhuber Lindqvist");
const QString kLongReg = QStringLiteral("OK-WWM 12345");

void fillCompetition(CompetitionFixture& fx)
{
    fx.addCompetition(QStringLiteral("Czech Open Precision Flying Championship Hradec Kralove"));
    FlightResultScenario sc{fx, 1, 1, kFirstRoute};
    sc.addPilot(101, QStringLiteral("Anna"), QStringLiteral("Adams"), 1);
    sc.addPilot(212, QStringLiteral("Bo"), QStringLiteral("Berg"), 2, 160, 18);
    fx.addAircraft(kLongReg, QStringLiteral("Cessna FR172K Hawk XP II Reims"), QStringLiteral("White"));
    fx.addCompetitor(1042, kLongFirstName, kLongSurname, QStringLiteral("WWWWWWWW"), kLongReg, 90);
    fx.addStartListEntry(1, 1042, 3, QTime(10, 0), QTime(10, 40), 275, 25);
    FlightResultScenario second{fx, 2, 2, kSecondRoute};
    int startNr = 0;
    for (int c : {101, 212, 1042}) {
        sc.writeGateTrack(c);
        sc.writeObservations(c);
        fx.addPlanningAnswer(1, c, 1, 90, QTime(0, 15, 0));
        fx.addPlanningAnswer(1, c, 2, 90, QTime(0, 14, 10));
        fx.addLanding(c, 1, 1);
        fx.addStartListEntry(2, c, ++startNr, QTime(11, 0), QTime(11, 40), 160, 18);
        second.writeGateTrack(c);
        second.writeObservations(c);
        fx.addPlanningAnswer(2, c, 1, 90, QTime(0, 15, 0));
        fx.addPlanningAnswer(2, c, 2, 90, QTime(0, 14, 10));
    }
}

// The family of the CJK fallback font fontconfig gives Japanese and Chinese
// users on Debian (package fonts-droid-fallback, installed by
// scripts/setup.sh): its Latin letters stand on taller lines than the
// default face's.
const QString kCjkFallback = QStringLiteral("Droid Sans Fallback");

} // namespace

class TestWindowLayouts : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<MainOrvane> main;
    // The filled competition, built once; each case opens a copy.
    QTemporaryDir filled;
    QFont defaultFont;

private slots:
    void initTestCase()
    {
        defaultFont = QApplication::font();
        WindowTestScope once(WindowTestScope::NoArea);
        CompetitionFixture built(false);
        fillCompetition(built);
        built.db().close();
        QVERIFY(QFile::copy(built.path(), filled.filePath(QStringLiteral("filled.mdb"))));
    }

    void init()
    {
        // The rows of the CJK font run with it as the desktop's font.
        if (QString::fromLatin1(QTest::currentDataTag()).endsWith(kCjkFallback)) {
            QVERIFY2(QFontDatabase::families().contains(kCjkFallback),
                     qPrintable(QStringLiteral("The font \"%1\" is not installed (scripts/setup.sh installs it)")
                                    .arg(kCjkFallback)));
            QFont face(kCjkFallback);
            face.setPointSizeF(defaultFont.pointSizeF());
            QApplication::setFont(face);
        }
        scope = std::make_unique<WindowTestScope>(WindowTestScope::NoArea);
        fx = std::make_unique<CompetitionFixture>(false);
        fx->db().close();
        QFile::remove(fx->path());
        QVERIFY(QFile::copy(filled.filePath(QStringLiteral("filled.mdb")), fx->path()));
        gstrUserFolder = fx->folder();
        prompts = std::make_unique<ScriptedPrompts>();
        testPrompts = prompts.get();
        tolvex::setPrompter(std::make_shared<QuietLibraryBoxes>());
        main = std::make_unique<MainOrvane>();
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }

    void cleanup()
    {
        QApplication::setFont(defaultFont);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* about = qobject_cast<frmAbout*>(w))
                about->close();
        main->Forms_Close();
        main->close();
        main.reset();
        scope.reset();
        tolvex::setPrompter(nullptr);
        testPrompts = nullptr;
        const bool allBoxesCame = prompts->done();
        const QString report = prompts->report();
        prompts.reset();
        fx.reset();
        QVERIFY2(allBoxesCame, qPrintable(report));
    }

    // Each window at its opening size shows every text whole and no control
    // over another, on the small screen and on the common large one.
    // On the small screen also with the CJK fallback font of Japanese and
    // Chinese desktops.
    void everyWindowShowsWhole_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("font");
        for (const QSize screen : {QSize(1024, 768), QSize(1280, 1024)})
            for (size_t i = 0; i < windows().size(); ++i)
                QTest::addRow("%s %dx%d", windows()[i].name, screen.width(), screen.height())
                    << int(i) << screen << QString();
        for (size_t i = 0; i < windows().size(); ++i)
            QTest::addRow("%s 1024x768 %s", windows()[i].name, qPrintable(kCjkFallback))
                << int(i) << QSize(1024, 768) << kCjkFallback;
    }
    void everyWindowShowsWhole()
    {
        QFETCH(int, row);
        QFETCH(QSize, screen);
        QFETCH(QString, font);
        // The font is the program's from its start (set in init()).
        QCOMPARE(QFontInfo(QApplication::font()).family(), font.isEmpty() ? QFontInfo(defaultFont).family() : font);
        main->showNormal();
        main->resize(screen);
        QTRY_COMPARE(main->size(), screen);
        QVERIFY(main->OpenCompetition(fx->path(), false, false, false, QStringLiteral("test")));
        QWidget* w = windows()[size_t(row)].open(main.get());
        QVERIFY2(w, windows()[size_t(row)].name);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(layoutFaults(w).join(QLatin1Char('\n')), QString());
    }

    // The start list holds the longest values of the day, each on one line
    // in a column at least as wide: the strong wind, the take-off times.
    void startListHoldsItsLongestValues()
    {
        main->showNormal();
        main->resize(1024, 768);
        // A type with a hyphen before digits is one word: it never breaks.
        {
            Database file;
            file.open(fx->path(), Database::ReadWrite);
            file.execute(QStringLiteral("UPDATE Aircraft SET AircraftType = 'PA28-181' WHERE AircraftReg = "
                                        "(SELECT AircraftReg FROM Competitor WHERE CompNr = 101)"));
        }
        QVERIFY(main->OpenCompetition(fx->path(), false, false, false, QStringLiteral("test")));
        main->action(QStringLiteral("mnuDataNavTest"))->trigger();
        auto* w = frmNavTest_Dll::loaded();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QApplication::processEvents();
        QStringList texts;
        for (int r = 0; r < w->flxOrder->rowCount(); ++r)
            for (int c = 0; c < w->flxOrder->columnCount(); ++c)
                if (const QTableWidgetItem* it = w->flxOrder->item(r, c))
                    texts << it->text().trimmed();
        const QString wind = QStringLiteral("160") + QChar(0x00B0) + QStringLiteral("/18 kt");
        QVERIFY2(texts.contains(wind), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.contains(QStringLiteral("PA28-181")), qPrintable(texts.join(QLatin1Char('|'))));
        QCOMPARE(clippedGridTexts(w).join(QLatin1Char('\n')), QString());

        // The time columns hold every time the scheduling may write into
        // them later, in the user's time form ("10:05:00 PM" under en_US).
        const StartListColumns cols = StartListColumns::standard();
        for (const ColumnKind kind : {ColumnKind::TakeOff, ColumnKind::TimeAtSp, ColumnKind::TimeAtFp}) {
            const int c = cols.index(kind);
            QVERIFY(c >= 0);
            for (const int hour : {10, 22})
                w->flxOrder->item(1, c)->setText(defaultTimeText(qint64(hour) * 3600000 + 5 * 60000));
        }
        QCOMPARE(clippedGridTexts(w).join(QLatin1Char('\n')), QString());
    }

    // The main window opens with its whole frame on the screen, the status
    // bar in sight, and keeps it so when a competition is opened.
    void mainWindowOpensInsideTheScreen()
    {
        // The program's own start.
        main->close();
        main.reset(Main());
        QVERIFY(main);
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QApplication::processEvents();
        QCOMPARE(main->screen()->availableGeometry().size(), QSize(1024, 768));
        QCOMPARE(frameOutsideScreen(main.get()).join(QLatin1Char('\n')), QString());
        QVERIFY(main->OpenCompetition(fx->path(), false, false, false, QStringLiteral("test")));
        QApplication::processEvents();
        QCOMPARE(frameOutsideScreen(main.get()).join(QLatin1Char('\n')), QString());
        const QRect bar(main->statusBar()->mapToGlobal(QPoint(0, 0)), main->statusBar()->size());
        QVERIFY(main->screen()->availableGeometry().contains(bar));
    }

    // A sub at 1024x768 takes a route from its master through File > Import
    // Data > From Master > Route, twice: the route window the import opens
    // and the import window beside it both stay whole inside the main
    // window, and the import says what it did.
    void routeImportStaysInsideAfterItsImport()
    {
        main->showNormal();
        main->resize(1024, 768);
        QTRY_COMPARE(main->size(), QSize(1024, 768));
        const QString masterPath = fx->folder() + QStringLiteral("master.mdb");
        QVERIFY(QFile::copy(filled.filePath(QStringLiteral("filled.mdb")), masterPath));
        {
            Database sub;
            sub.open(fx->path());
            sub.execute(QStringLiteral("UPDATE Competition SET Sub = -1, MasterFile = ?"), {masterPath});
        }
        QVERIFY(main->OpenCompetition(fx->path(), false, false, false, QStringLiteral("test")));
        QVERIFY(gbolSharedComp && !gbolMaster);
        for (int run = 0; run < 2; ++run) {
            main->action(QStringLiteral("mnuFileImpSubRoute"))->trigger();
            auto* w = frmImpRouteOrvane::loaded();
            QVERIFY(w);
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QCOMPARE(frameOutsideArea(w).join(QLatin1Char('\n')), QString());
            orvane::testsupport::chooseEntry(w->cboImpRouteOrvane, kSecondRoute);
            if (!w->chkImpRouteOrvane[5]->isChecked())
                QTest::mouseClick(w->chkImpRouteOrvane[5], Qt::LeftButton, {},
                                  QPoint(w->chkImpRouteOrvane[5]->height() / 2, w->chkImpRouteOrvane[5]->height() / 2));
            // The sub's route 2 is flown in test 2, but the master is a copy
            // of the sub: its route taken as held asks nothing.
            testPrompts->expectBox(QStringLiteral("Route 2 was replaced by the master's route 2 \"%1\".").arg(kSecondRoute))
                .title(QStringLiteral("Import Route from Master"))
                .icon(vbInformation);
            QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton);
            QVERIFY2(testPrompts->done(), qPrintable(testPrompts->report()));
            QApplication::processEvents();
            auto* route = frmRoute::loaded();
            QVERIFY(route && route->isVisible());
            QCOMPARE(frameOutsideArea(route).join(QLatin1Char('\n')), QString());
            QCOMPARE(frameOutsideArea(w).join(QLatin1Char('\n')), QString());
            w->unloadForm();
            route->unloadForm();
        }
    }

    // A wind saved in the weather window for every competitor of a start
    // list that held none shows on one line in the start list, whose
    // columns all show without scrolling across.
    void savedWindShowsOnOneLine()
    {
        main->showNormal();
        main->resize(1024, 768);
        QVERIFY(main->OpenCompetition(fx->path(), false, false, false, QStringLiteral("test")));
        gcnnDatabase.execute(QStringLiteral("UPDATE \"Order\" SET WindDir = NULL, WindSpeed = NULL"));
        main->action(QStringLiteral("mnuDataNavTest"))->trigger();
        auto* w = frmNavTest_Dll::loaded();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QApplication::processEvents();
        QTest::mouseClick(w->toolBar()->widgetForAction(w->toolKey(QStringLiteral("Met"))), Qt::LeftButton);
        auto* met = frmMet_Dll::loaded();
        QVERIFY(met);
        QTest::mouseClick(met->toolBar()->widgetForAction(met->toolKey(QStringLiteral("Edit"))), Qt::LeftButton);
        const std::pair<QLineEdit*, const char*> typed[] = {
            {met->txtMet[0], "160"}, {met->txtMet[1], "18"}, {met->txtMet[2], "160"}, {met->txtMet[3], "18"}};
        for (const auto& [box, text] : typed) {
            QTest::mouseClick(box, Qt::LeftButton);
            box->selectAll();
            QTest::keyClicks(box, QLatin1String(text));
        }
        QTest::mouseClick(met->toolBar()->widgetForAction(met->toolKey(QStringLiteral("Update"))), Qt::LeftButton);
        QApplication::processEvents();
        const int wind = StartListColumns::standard().index(ColumnKind::Wind);
        QCOMPARE(w->flxOrder->item(0, wind)->text().trimmed(), QStringLiteral("160") + QChar(0x00B0) + QStringLiteral("/18 kt"));
        QCOMPARE(clippedGridTexts(w).join(QLatin1Char('\n')), QString());
        QCOMPARE(gridsScrolledAcross(w).join(QLatin1Char('\n')), QString());
    }
};

// The suite's screen is 1024x768, the smallest screen organisers use: the
// offscreen platform is given one of that size.
int main(int argc, char* argv[])
{
    QTemporaryDir config;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && config.isValid()) {
        const QString path = config.filePath(QStringLiteral("screen.json"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
                "screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1024, "height": 768,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestWindowLayouts tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "test_window_layouts.moc"
