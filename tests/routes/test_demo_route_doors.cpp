// Every door that changes the demo's route, driven as a user drives it, with
// a second test on the route (support/DemoCompetition.h: test 2, its three
// crews on the start list with take-off times, Anna with planning and target
// answers, no track): the route window's map scale and scoring options, the
// waypoint, checkpoint, random checkpoint, canvas and photo windows, the
// KML, GPS Utility, canvas, photo, gate and other-file imports and the
// navigation-test window's route menu. Each door asks before a result
// changes, No by default, names test 2 and exactly the crews whose results
// the lists show changed; No leaves the file byte for byte as it was and
// the entry open; Yes stores the change. A door that changes no result and
// no answer stores unasked.
#include "routes/RouteWindowInput.h"
#include "../exchange/KmlFixture.h"
#include "support/CompetitionFixture.h"
#include "support/DemoCompetition.h"
#include "support/ListResults.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"

#include "common/DateText.h"
#include "database/Globals.h"
#include "exchange/frmImpCanvas.h"
#include "exchange/frmImpPhoto.h"
#include "exchange/frmImpRoute.h"
#include "exchange/frmImpRouteOrvane.h"
#include "exchange/frmImpSgLg.h"
#include "navtests/frmNavTest_Dll.h"
#include "routes/frmCanvas.h"
#include "routes/frmPhoto.h"
#include "routes/frmRoute.h"
#include "routes/RouteTargets.h"
#include "routes/frmSecretCp.h"
#include "routes/frmSecretCpAuto.h"
#include "routes/frmWaypoint.h"
#include "ui/CoordinateBoxes.h"
#include "ui/KeyToolBar.h"
#include "ui/LegSelector.h"
#include "ui/WindowGlobals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace orvane;
using orvane::testsupport::chooseEntry;
using orvane::testsupport::clickKey;
using orvane::testsupport::CompetitionFixture;

namespace {

// The day the tests take as today. Dates in the route menu test are counted from it, so they stay
// ahead of the clock on whatever day the suite runs.
const QDate kDemoDay(2023, 6, 10);

// Reads through the global connection, the one the windows use, and not through the fixture's own.
// A null value comes back as an empty text.
QString cell(const QString& sql) { return gcnnDatabase.scalar(sql).toString(); }

// Rows count from 0, so row 2 is the third entry of the list.
void clickRow(QTreeWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row)).center());
}

// Clicks near the left edge, on the box itself, since the middle of a wide check box may lie
// beyond its caption. The click toggles, so a caller that needs a certain state has to look at it
// first.
void tick(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->height() / 2, c->height() / 2)); }

} // namespace

// Named ahead of its definition because the functions in RouteDoor take it by reference.
class TestDemoRouteDoors;

// One door: what it needs beside the demo, the user's change, and what the
// question and the store must show.
struct RouteDoor {
    // Also the name of the test's data row and the key into kPlanSays; the two texts have to be
    // equal, or planSays ends the whole run.
    const char* name;
    // Rows the door needs beside the demo, written before the windows open.
    std::function<void(CompetitionFixture&)> prepare;
    // Opens the windows, makes the change and gives the click that stores it.
    std::function<std::function<void()>(TestDemoRouteDoors&, ScriptedPrompts&)> edit;
    // What the door asks of its own before the plan's question, each time
    // (a file to choose, a box answered Yes).
    std::function<void(TestDemoRouteDoors&, ScriptedPrompts&)> eachTime;
    // The question's first words and the box's title (nullptr: not checked).
    const char* words;
    const char* title;
    // SQL whose value the stored change alters.
    const char* stored;
    // The boxes that follow Yes (an import says what it did), answered OK.
    std::vector<const char*> said;
};

// What each door's question says of test 2: the crews it names as scored
// again (nullptr: none of test 2's results changes), or that it asks
// nothing, where no result of either test changes and no answer goes. The
// test checks every line against the lists' own results before and after.
struct PlanSays {
    const char* door;
    // When false, the test expects no question, and the door's words and title are not compared
    // with anything.
    bool asks;
    const char* scoredAgain; // the line naming test 2's crews, or nullptr
};
// Macros rather than constants, used by the table below and undefined after it. The text has to
// equal what namedCrews builds, down to the count and the commas, because the test compares the
// two whole.
#define ANNA "Scored again in test 2: 1 crew (1 Anna Adams)"
#define ALL_THREE "Scored again in test 2: 3 crews (1 Anna Adams, 2 Bo Berg, 3 Carl Carlsson)"
// Holds one entry for each door in doors(). What is written here is compared with the question and
// with the results before and after, so a wrong entry fails even when the window and its question
// agree.
const PlanSays kPlanSays[] = {
    // Alone, the scale or the legs' choice moves no result the lists show
    // (checked below): stored unasked.
    {"map scale", false, nullptr},
    {"leg distance measured on the map", false, nullptr},
    {"map scale and leg distance in one Update", true, ANNA},
    // Every crew without a track is charged for a gate the route now uses.
    {"use start gate", true, ALL_THREE},
    {"use landing gate", true, ALL_THREE},
    // The checkpoints stored stay as they are.
    {"checkpoints generated at random", false, nullptr},
    {"point moved", true, ANNA},
    {"point added", true, ALL_THREE},
    {"last landing gate deleted", true, ALL_THREE},
    {"checkpoint added", true, ALL_THREE},
    {"photo deleted", true, ALL_THREE},
    {"turning point deleted", true, ALL_THREE},
    {"timing of a point", true, ALL_THREE},
    {"checkpoint deleted", true, ALL_THREE},
    // Test 1's tracks are timed at the checkpoint moved; test 2 has none.
    {"checkpoint moved", true, nullptr},
    {"checkpoints generated", true, ALL_THREE},
    {"canvas deleted", true, ALL_THREE},
    {"canvas added", true, ALL_THREE},
    // The answers follow the number: the question names them, no score changes.
    {"photo renumbered", true, nullptr},
    {"KML route import moving TP2", true, ANNA},
    {"GPS Utility route import without TP2", true, ALL_THREE},
    {"photo import without photo 3", true, ALL_THREE},
    // The route does not use its start gate: moving it moves no result.
    {"start gate import", false, nullptr},
    {"canvas import without canvas 2", true, ALL_THREE},
    {"route from another file with its start gate", true, ALL_THREE},
};
#undef ANNA
#undef ALL_THREE

// The search stops the run on an unknown name instead of returning a default, so a new door can
// not slip through without an entry saying what it asks.
const PlanSays& planSays(const QString& door)
{
    for (const PlanSays& p : kPlanSays)
        if (door == QLatin1String(p.door))
            return p;
    qFatal("no plan entry for the door %s", qPrintable(door));
}

// Drives the doors from one table. For each data row init builds a fresh demo competition, the
// door's edit opens the windows and prepares the change, and the test then fires the click it got
// back, once for No and once for Yes. The helpers before the slots give a null pointer or false
// when a window or entry can not be reached, which a door passes on as an empty function.
class TestDemoRouteDoors : public QObject {
    Q_OBJECT
public:
    // Declared before fx, so it is built first and destroyed last, in the same order as init and
    // cleanup handle the two.
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    // Set only by the door that imports a route from another file; the path lies in the fixture's
    // folder.
    QString otherFile;

    // A window that is not exposed in time gives a warning and is returned all the same; the door
    // then fails at its own checks.
    frmRoute* openRoutes()
    {
        frmRoute* w = frmRoute::open();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("route window not exposed");
        return w;
    }

    // The route window in Edit, the options clicked (and the map scale
    // typed, where one is given); its Update stores.
    std::function<void()> editRoute(std::initializer_list<int> options, const QString& scale = QString())
    {
        frmRoute* w = openRoutes();
        clickKey(w, "Edit");
        // The numbers are indexes into optRoute, clicked in the order given. An empty list with a
        // scale changes the scale alone.
        for (int o : options)
            clickOption(w->optRoute[size_t(o)]);
        if (!scale.isEmpty())
            type(w->txtRoute[2], scale);
        // The click keeps the plain window pointer and runs twice when the door asks, so the
        // window has to stay open in Edit after No.
        return [w] { clickKey(w, "Update"); };
    }

    frmWaypoint* openPointAt(const QString& name)
    {
        frmWaypoint* p = testsupport::openByKey<frmWaypoint>(openRoutes(), "WayPoint");
        if (!p)
            return nullptr;
        // Steps through the points with the Next button, comparing the name the box shows. The
        // limit of 12 steps ends the search for a name the route does not have, and the check
        // after it then gives null.
        for (int i = 0; i < 12 && p->cboWaypoint[0]->currentText() != name; ++i)
            QTest::mouseClick(p->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        return p->cboWaypoint[0]->currentText() == name ? p : nullptr;
    }

    // An item of the route window's Import menu ("Orvane", "Google", "GPSU"),
    // chosen with the mouse.
    static bool chooseImport(frmRoute* route, const char* item)
    {
        auto* import = qobject_cast<QToolButton*>(route->toolBar()->widgetForAction(route->toolKey("Import")));
        QAction* entry = route->mnuImport->findChild<QAction*>(QString("mnuImport") + item);
        if (!import || !entry || !entry->isEnabled())
            return false;
        // Queued before the click that opens the menu, because that click may not return until the
        // menu is closed. The timer's function waits for the menu to show and then clicks the
        // entry.
        QTimer::singleShot(0, route, [route, entry] {
            QTRY_VERIFY(route->mnuImport->isVisible());
            QTest::mouseClick(route->mnuImport, Qt::LeftButton, {}, route->mnuImport->actionGeometry(entry).center());
        });
        QTest::mouseClick(import, Qt::LeftButton);
        // True says the entry was there and enabled, not that the import went through.
        return true;
    }
    // The import window an Import menu item opens.
    template <class W>
    W* openImport(frmRoute* route, const char* item)
    {
        if (!chooseImport(route, item))
            return nullptr;
        // The window is looked up after the menu click; when none was opened the pointer is null
        // and goes back to the caller like that.
        W* w = W::loaded();
        if (w && !QTest::qWaitForWindowExposed(w))
            qWarning("import window not exposed");
        return w;
    }

    // The navigation-test window on test 2 and an entry of its route menu.
    frmNavTest_Dll* openTestTwo()
    {
        frmNavTest_Dll* w = frmNavTest_Dll::open();
        if (!QTest::qWaitForWindowExposed(w))
            return nullptr;
        // One step is expected to lead to test 2. The number box decides, so a window standing on
        // another test gives null and not a test run on the wrong data.
        QTest::mouseClick(w->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        return w->txtNavTest[0]->text() == "2" ? w : nullptr;
    }
    void chooseRoute(frmNavTest_Dll* w, const QString& entry)
    {
        // popup returns at once, so the menu can be clicked from here without a timer once it is
        // exposed.
        w->mnuRoute->popup(w->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(w->mnuRoute));
        for (QAction* a : w->mnuRoute->actions())
            if (a->text() == entry) {
                QTest::mouseClick(w->mnuRoute, Qt::LeftButton, {}, w->mnuRoute->actionGeometry(a).center());
                return;
            }
        // Ends this function only; the calling test goes on and fails at its own check of the
        // route.
        QFAIL(qPrintable("no menu entry " + entry));
    }

    static const std::vector<RouteDoor>& doors();

private slots:
    void init()
    {
        // The scope comes before the fixture, and the demo before its second test, which builds on
        // it. The reconnect comes after the rows are written, so that the windows read them.
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(1400, 1000));
        fx = std::make_unique<CompetitionFixture>();
        testsupport::buildDemoCompetition(*fx);
        testsupport::addDemoSecondTest(*fx);
        fx->reconnect();
        setClockToday(kDemoDay);
        // The navigation-test window takes its time from this function: 08:00 on the demo's day.
        // It is static and outlives the test, which is why cleanup empties it.
        NavTestWindow::clock = [] { return QDateTime(kDemoDay, QTime(8, 0)); };
    }
    void cleanup()
    {
        NavTestWindow::clock = {};
        // The fixture goes before the scope, the reverse of init.
        fx.reset();
        scope.reset();
    }

    // The demo's test 2 holds what the doors are tried with.
    void testTwoHoldsAnswersAndNoTrack()
    {
        // These counts are what the door test expects in the question's line on test 2: 0 tracks,
        // 3 planning answers, 8 target answers, 3 take-off times. If the demo changes, this test
        // fails first and says where.
        QCOMPARE(cell("SELECT COUNT(*) FROM \"Order\" WHERE NavTestNr = 2 AND ToTime IS NOT NULL AND ToTime <> 0"),
                 QString("3"));
        QCOMPARE(cell("SELECT COUNT(*) FROM \"Order\" WHERE NavTestNr = 2 AND FPTime IS NOT NULL AND FPTime <> 0"),
                 QString("3"));
        QCOMPARE(cell("SELECT COUNT(*) FROM Track WHERE NavTestNr = 2"), QString("0"));
        QCOMPARE(cell("SELECT COUNT(*) FROM GroundRes WHERE NavTestNr = 2 AND CompNr = 1"), QString("3"));
        QCOMPARE(cell("SELECT COUNT(*) FROM Observations WHERE NavTestNr = 2 AND CompNr = 1"), QString("8"));
        // Only Anna has planning answers. That is why some changes score just her again, while
        // others reach all three crews.
        QCOMPARE(cell("SELECT COUNT(*) FROM GroundRes WHERE NavTestNr = 2 AND CompNr <> 1"), QString("0"));
    }

    void everyDoorAsksAndNamesTheTest_data()
    {
        QTest::addColumn<int>("door");
        // The row carries the door's index and not the door, whose functions are no type a test
        // column knows.
        for (size_t i = 0; i < doors().size(); ++i)
            QTest::newRow(doors()[i].name) << int(i);
    }
    // Runs one door from start to end: the results are read, the change is made up to its last
    // click, No is tried where the door asks, then Yes, and the crews named are compared with the
    // results that really changed.
    void everyDoorAsksAndNamesTheTest()
    {
        QFETCH(int, door);
        const RouteDoor& d = doors()[size_t(door)];
        const PlanSays& plan = planSays(d.name);
        // Done before the lists are read, so that a gate or checkpoint the door needs beside the
        // demo does not count as a change the door made.
        if (d.prepare) {
            d.prepare(*fx);
            fx->reconnect();
        }
        const std::map<int, QString> lists1 = testsupport::listResults(1), lists2 = testsupport::listResults(2);
        ScriptedPrompts prompts;
        // Makes the whole change except the click that stores it. The boxes it scripts for itself
        // have to be used up by the time it returns.
        const std::function<void()> store = d.edit(*this, prompts);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // An empty function means the door could not open its window or find its point.
        QVERIFY(store);
        // Value and file are taken after edit, since an edit may write on its own way, as the
        // import from another file does when it builds that file.
        const QString stored = cell(d.stored);
        const QByteArray before = fx->fileBytes();

        QString question;
        if (plan.asks) {
            // No: nothing stored, the file as it was.
            if (d.eachTime)
                d.eachTime(*this, prompts);
            // The words need only be part of the text, since lines on the tests and crews follow
            // them. Button 2 is No, so pressing Enter must not store the change.
            auto& asked = prompts.expectBox(d.words, vbNo).containing().defaultButton(2);
            if (d.title)
                asked.title(d.title);
            store();
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            // The last box shown is the question; boxes from eachTime come before it.
            question = prompts.shown().last().text;
            QVERIFY2(question.contains("\nTest 2: 0 tracks, 3 planning answers, 8 target answers, 3 take-off times\n"),
                     qPrintable(question));
            // The line breaks on both sides make the whole line count: a longer list of crews can
            // not pass for a shorter one.
            if (plan.scoredAgain)
                QVERIFY2(question.contains(QString("\n") + plan.scoredAgain + "\n"), qPrintable(question));
            else
                QVERIFY2(!question.contains("Scored again in test 2"), qPrintable(question));
            // Compares the whole file, so a write to a table that the door's SQL does not read is
            // found as well.
            QVERIFY2(fx->fileBytes() == before, "No changed the file");
            QCOMPARE(cell(d.stored), stored);

            // Yes stores it.
            if (d.eachTime)
                d.eachTime(*this, prompts);
            // The second time the full text has to match, not just a part: after No the door must
            // ask again in the same words, under the same title and with No still the default.
            prompts.expectBox(question, vbYes).title(prompts.shown().last().title).defaultButton(2);
        } else if (d.eachTime) {
            d.eachTime(*this, prompts);
        }
        // Scripted after the question because these boxes come once the change is stored.
        for (const char* box : d.said)
            prompts.expectBox(box).containing();
        store();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // Guards against a door that asks and answers well but stores nothing.
        QVERIFY2(cell(d.stored) != stored, qPrintable(d.stored));

        // The crews named, test by test, are exactly those whose results
        // the lists show changed; a door that asks nothing changed none.
        for (int test : {1, 2}) {
            // Compares the lists read before the change with the lists now, test by test, so the
            // crews come from the results themselves and not from the plan.
            std::set<int> changed = testsupport::changedCrews(test == 1 ? lists1 : lists2, testsupport::listResults(test));
            changed.erase(0);
            const QString line = QString("Scored again in test %1: ").arg(test);
            // No crew changed, so the question must not name one. For a door that asks nothing the
            // question is empty and this holds by itself.
            if (changed.empty()) {
                QVERIFY2(!question.contains(line), qPrintable(question));
                if (test == 2)
                    QVERIFY2(!plan.scoredAgain, "the lists show no result of test 2 changed");
                continue;
            }
            const QString named = line + testsupport::namedCrews(test, changed);
            // Checked first, so that a result changed without a question fails with that message
            // and not with one about wording.
            QVERIFY2(plan.asks, qPrintable("a result changed unasked: " + named));
            QVERIFY2(question.contains("\n" + named + "\n"), qPrintable(named + "\n" + question));
            // Test 2 is compared with the table too. Test 1 has no entry there, so for it the
            // question is held against the lists alone.
            if (test == 2)
                QCOMPARE(named, QString(plan.scoredAgain));
        }
    }

    // A test that holds answers or tracks keeps its route whatever the
    // clock says, in words naming what it holds, however far ahead it is
    // dated; a test that holds none changes it under the clock's checks
    // alone.
    void theTestsRouteMenuRefusesWhileTheTestHoldsAnswers_data()
    {
        QTest::addColumn<QDate>("date");
        // Both dates are more than two hours ahead of the 08:00 clock, so a refusal can not come
        // from the time and must come from the answers.
        QTest::newRow("the next day") << kDemoDay.addDays(1);
        QTest::newRow("a year ahead") << kDemoDay.addYears(1);
    }
    void theTestsRouteMenuRefusesWhileTheTestHoldsAnswers()
    {
        QFETCH(QDate, date);
        fx->db().execute("UPDATE NavTest SET Date = ? WHERE NavTestNr = 2", {date});
        fx->addRoute(2, "Spare");
        // Gives the legs after the first point a distance and a time, so that the spare route has
        // values on its legs.
        fx->db().execute("UPDATE Waypoint SET LegDist = 10, LegTT = 90 WHERE RouteNr = 2 AND WpSortKey > 1");
        fx->reconnect();
        frmNavTest_Dll* w = openTestTwo();
        QVERIFY(w);
        ScriptedPrompts prompts;
        const QByteArray before = fx->fileBytes();
        const QString refusal = "The route of test 2 can not be changed: the test holds 3 planning answers and 8 target "
                                "answers, flown and given on the legs and targets of its route.";
        // Leaving the test without a route is refused like giving it another one, since the
        // answers belong to the legs and targets of the present route.
        for (const char* entry : {"2 Spare", "No route"}) {
            // The box is scripted before the click that brings it up, because the click may not
            // return until the box is answered.
            prompts.expectBox(refusal).icon(vbExclamation);
            chooseRoute(w, entry);
            QVERIFY2(prompts.done(), qPrintable(QString(entry) + ": " + prompts.report()));
            QCOMPARE(cell("SELECT RouteNr FROM NavTest WHERE NavTestNr = 2"), QString("1"));
            QVERIFY(fx->fileBytes() == before);
        }
        // Its own route chosen again changes nothing and is not refused.
        chooseRoute(w, "1 Equator");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        // Without Anna's answers: the clock alone (more than two hours
        // ahead), the route changes.
        fx->db().execute("DELETE FROM GroundRes WHERE NavTestNr = 2");
        fx->db().execute("DELETE FROM Observations WHERE NavTestNr = 2");
        chooseRoute(w, "2 Spare");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT RouteNr FROM NavTest WHERE NavTestNr = 2"), QString("2"));
        // Test 1, flown, keeps its route: its tracks are named.
        QTest::mouseClick(w->findChild<QWidget*>("cmdPrevious"), Qt::LeftButton);
        // Makes sure the window has moved to test 1 before its route menu is tried; otherwise the
        // click would act on test 2 again.
        QCOMPARE(w->txtNavTest[0]->text(), QString("1"));
        prompts.expectBox("The route of test 1 can not be changed: the test holds 3 tracks, 9 planning answers, ")
            .containing();
        chooseRoute(w, "2 Spare");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT RouteNr FROM NavTest WHERE NavTestNr = 1"), QString("1"));
    }
};

// The entries follow the field order of RouteDoor: name, prepare, edit, eachTime, words, title,
// stored, said. An empty {} stands for a step the door does not have. The body stands after the
// class because the functions use its members.
const std::vector<RouteDoor>& TestDemoRouteDoors::doors()
{
    using T = TestDemoRouteDoors;
    // Static, so it is built once and the references the test keeps into it stay valid.
    static const std::vector<RouteDoor> table = {
        {"map scale", {}, [](T& t, ScriptedPrompts&) { return t.editRoute({}, "200000"); }, {},
         "Changing the map scale of route 1 to 1:200000 changes the results of the tests flown on this route:\n",
         "Update Route", "SELECT MapScale FROM Route WHERE RouteNr = 1", {}},
        {"leg distance measured on the map", {}, [](T& t, ScriptedPrompts&) { return t.editRoute({2}); }, {},
         "Changing \"Leg distance and TT\" of route 1 to Measured on map changes the results",
         "Update Route", "SELECT OptLegDist FROM Route WHERE RouteNr = 1", {}},
        {"map scale and leg distance in one Update", {},
         [](T& t, ScriptedPrompts&) { return t.editRoute({2}, "200000"); }, {},
         "Changing the map scale of route 1 to 1:200000 and \"Leg distance and TT\" to Measured on map changes the "
         "results",
         "Update Route", "SELECT MapScale || '/' || OptLegDist FROM Route WHERE RouteNr = 1", {}},
        {"use start gate", {}, [](T& t, ScriptedPrompts&) { return t.editRoute({0}); }, {},
         "Changing \"Use start gate\" of route 1 to yes changes the results", "Update Route",
         "SELECT OptSG FROM Route WHERE RouteNr = 1", {}},
        {"use landing gate",
         [](CompetitionFixture& f) { f.addWaypoint(1, 10, "LG", 0.0, -1.55, {{"LegTT", 9}, {"MapLegDist", 100.0}}); },
         [](T& t, ScriptedPrompts&) { return t.editRoute({10}); }, {},
         "Changing \"Use landing gate\" of route 1 to yes changes the results", "Update Route",
         "SELECT OptLG FROM Route WHERE RouteNr = 1", {}},
        {"checkpoints generated at random", [](CompetitionFixture& f) { f.addSecretCp(1, 1, 1, 0.0, -0.1, 6.0, 44.45); },
         [](T& t, ScriptedPrompts& p) {
             // This box comes up when the option is clicked, not at Update. It therefore belongs
             // to edit and is answered once, while a box in eachTime is answered before each
             // question.
             p.expectBox("You have selected the option 'Generate Secret Check points at random.'", vbYes).containing();
             return t.editRoute({5});
         },
         {}, "Changing \"Distance to SCs\" of route 1 to Generated at random changes the results", "Update Route",
         "SELECT OptSCsDist FROM Route WHERE RouteNr = 1", {}},
        {"point moved", {},
         [](T& t, ScriptedPrompts&) -> std::function<void()> {
             frmWaypoint* p = t.openPointAt("TP1");
             if (!p)
                 return {};
             clickKey(p, "Edit");
             // Box 2 holds the minutes of the latitude, so TP1 moves from the equator to 6' north,
             // 0.1 degrees.
             type(p->txtWaypoint[2], "6");
             return [p] { clickKey(p, "Update"); };
         },
         {}, "Moving TP1 changes the results of the tests flown on this route:\n", "Update Waypoint",
         "SELECT Latitude FROM Waypoint WHERE RouteNr = 1 AND WpSortKey = 2", {}},
        {"point added", {},
         [](T& t, ScriptedPrompts&) -> std::function<void()> {
             // The window only has to stand on some point of the route before AddNew; SP is the
             // first.
             frmWaypoint* p = t.openPointAt("SP");
             if (!p)
                 return {};
             // TP3 halfway between TP2 and FP: 0° N, 1° 15' E.
             clickKey(p, "AddNew");
             chooseEntry(p->cboWaypoint[0], "TP3");
             // Boxes 1 and 2 take degrees and minutes of the latitude, 5 and 6 those of the
             // longitude. 1° 15' is 1.25, midway between TP2 at 1.0 and FP at 1.5.
             type(p->txtWaypoint[1], "0");
             type(p->txtWaypoint[2], "0");
             type(p->txtWaypoint[5], "001");
             type(p->txtWaypoint[6], "15");
             return [p] { clickKey(p, "Update"); };
         },
         {}, "Adding TP3 changes the results of the tests flown on this route:\n", "Update Waypoint",
         "SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1", {}},
        {"last landing gate deleted",
         [](CompetitionFixture& f) {
             f.addWaypoint(1, 10, "LG", 0.0, -1.55, {{"LegTT", 9}, {"MapLegDist", 100.0}});
             // The gate has to be in use, or deleting it would not also switch the option off. The
             // door's SQL joins the option and the number of points, so it covers both changes.
             f.db().execute("UPDATE Route SET OptLG = -1 WHERE RouteNr = 1");
         },
         [](T& t, ScriptedPrompts&) -> std::function<void()> {
             // The prepared point is named LG and has LegTT 9; the window shows it as LG9.
             frmWaypoint* p = t.openPointAt("LG9");
             if (!p)
                 return {};
             // Deleting the last gate first brings a box of its own, on each click; that is why
             // its answer stands in eachTime below.
             return [p] { clickKey(p, "Delete"); };
         },
         [](T&, ScriptedPrompts& p) { p.expectBox("You are deleting the last Landing Gate", vbYes).containing(); },
         "Deleting LG9 and setting \"Use landing gate\" to no changes the results of the tests flown on this route:\n",
         "Delete Waypoint",
         "SELECT OptLG || '/' || (SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1) FROM Route WHERE RouteNr = 1",
         {}},
        {"checkpoint added", {},
         [](T& t, ScriptedPrompts&) -> std::function<void()> {
             frmSecretCp* sc = testsupport::openByKey<frmSecretCp>(t.openRoutes(), "SecChPoints");
             if (!sc)
                 return {};
             QTest::mouseClick(sc->optSecretCp[0], Qt::LeftButton, {},
                               QPoint(sc->optSecretCp[0]->height() / 2, sc->optSecretCp[0]->height() / 2));
             clickKey(sc, "AddNew");
             // The typed numbers use the decimal sign of the locale the test runs under, so the
             // window can read them on whatever machine runs the suite.
             const QString point = QString(QLocale().decimalPoint());
             // Latitude 0 and longitude 0.1 degrees east: on the equator 6 NM from SP, on leg 1,
             // which ends at TP1 at 0.5.
             for (const auto& [box, text] : {std::pair{1, "0" + point + "000000"}, std::pair{5, "0" + point + "100000"}})
                 type(sc->coords->boxes[size_t(box)], text);
             return [sc] { clickKey(sc, "Update"); };
         },
         {}, "Adding a checkpoint on leg 1 changes the results of the tests flown on this route:\n",
         "Msg SCs", "SELECT COUNT(*) FROM SecretCp WHERE RouteNr = 1", {}},
        {"photo deleted", {},
         [](T& t, ScriptedPrompts&) -> std::function<void()> {
             frmPhoto* w = testsupport::openByKey<frmPhoto>(t.openRoutes(), "Photos");
             if (!w)
                 return {};
             // Row 2 is photo 3, the only one on leg 3.
             clickRow(w->list, 2);
             return [w] { clickKey(w, "Delete"); };
         },
         {}, "Deleting photo 3 on leg 3 changes the results of the tests flown on this route:\n", "Delete Photo",
         "SELECT COUNT(*) FROM Photo WHERE RouteNr = 1", {}},
        {"turning point deleted", {},
         [](T& t, ScriptedPrompts&) -> std::function<void()> {
             frmWaypoint* p = t.openPointAt("TP2");
             if (!p)
                 return {};
             return [p] { clickKey(p, "Delete"); };
         },
         {}, "Deleting TP2 changes the results of the tests flown on this route:\n", "Delete Waypoint",
         "SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1", {}},
        {"timing of a point", {},
         [](T& t, ScriptedPrompts&) -> std::function<void()> {
             frmWaypoint* p = t.openPointAt("TP1");
             if (!p)
                 return {};
             clickKey(p, "Edit");
             // Toggles the timing of TP1 without touching its position, so the question says
             // "Changing" where a new position gives "Moving".
             QTest::mouseClick(p->chkWaypoint0, Qt::LeftButton, {},
                               QPoint(p->chkWaypoint0->height() / 2, p->chkWaypoint0->height() / 2));
             return [p] { clickKey(p, "Update"); };
         },
         {}, "Changing TP1 changes the results of the tests flown on this route:\n", "Update Waypoint",
         "SELECT Timed FROM Waypoint WHERE RouteNr = 1 AND WpSortKey = 2", {}},
        {"checkpoint deleted", [](CompetitionFixture& f) { f.addSecretCp(1, 1, 1, 0.0, -0.1, 6.0, 44.45); },
         [](T& t, ScriptedPrompts&) -> std::function<void()> {
             frmSecretCp* sc = testsupport::openByKey<frmSecretCp>(t.openRoutes(), "SecChPoints");
             if (!sc)
                 return {};
             // No entry is chosen first; Delete acts on the checkpoint the window shows when it
             // opens, the one prepared above.
             return [sc] { clickKey(sc, "Delete"); };
         },
         {}, "Deleting checkpoint 1 of leg 1 changes the results of the tests flown on this route:\n", "Msg SCs",
         "SELECT COUNT(*) FROM SecretCp WHERE RouteNr = 1", {}},
        {"checkpoint moved", [](CompetitionFixture& f) { f.addSecretCp(1, 1, 1, 0.0, -0.1, 6.0, 44.45); },
         [](T& t, ScriptedPrompts&) -> std::function<void()> {
             frmSecretCp* sc = testsupport::openByKey<frmSecretCp>(t.openRoutes(), "SecChPoints");
             if (!sc)
                 return {};
             clickKey(sc, "Edit");
             // The prepared row has 6 NM as 44.45 mm: 6 x 1852 m is 11112 m, and at 1:250 000 that
             // is 44.45 mm. Typing 60 alters the map distance and leaves the position as it is, so
             // the two no longer agree.
             type(sc->txtSecretCp8, "60");
             return [sc] { clickKey(sc, "Update"); };
         },
         // 60 mm is 8.1 NM where the position gives 6: kept as measured.
         [](T&, ScriptedPrompts& p) { p.expectBox("Distance to Check Point measured in map", vbYes).containing(); },
         "Changing checkpoint 1 of leg 1 changes the results of the tests flown on this route:\n", "Msg SCs",
         "SELECT LegDistMap FROM SecretCp WHERE RouteNr = 1", {}},
        {"checkpoints generated", [](CompetitionFixture& f) { f.db().execute("UPDATE Route SET OptSCsDist = 0"); },
         [](T& t, ScriptedPrompts&) -> std::function<void()> {
             frmRoute* route = t.openRoutes();
             clickKey(route, "SecChPoints");
             // With OptSCsDist set to 0 by the prepare step, the same key opens the window that
             // generates checkpoints and not the one that edits them. A null pointer here means
             // the other window came up.
             frmSecretCpAuto* w = frmSecretCpAuto::loaded();
             if (!w || !QTest::qWaitForWindowExposed(w))
                 return {};
             // A fixed seed makes the checkpoints the same in each run, so the crews scored again
             // do not depend on chance. It has to be set before AddNew and Update.
             w->setRandomSource(seededSource(7));
             chooseEntry(w->cboSecretCp[0], "1");
             clickKey(w, "AddNew");
             // The number of checkpoints is typed into the combo box's edit line over what it
             // holds; the question then has to speak of 2.
             QLineEdit* count = w->cboSecretCp[1]->lineEdit();
             QTest::mouseClick(count, Qt::LeftButton);
             count->selectAll();
             QTest::keyClicks(count, "2");
             return [w] { clickKey(w, "Update"); };
         },
         {}, "Generating 2 checkpoints changes the results of the tests flown on this route:\n", "Checkpoints",
         "SELECT COUNT(*) FROM SecretCp WHERE RouteNr = 1", {}},
        {"canvas deleted", {},
         [](T& t, ScriptedPrompts&) -> std::function<void()> {
             frmCanvas* w = testsupport::openByKey<frmCanvas>(t.openRoutes(), "Canvas");
             if (!w)
                 return {};
             // Row 1 is canvas 2, the one the question has to name.
             clickRow(w->list, 1);
             return [w] { clickKey(w, "Delete"); };
         },
         {}, "canvas 2 on leg 2 changes the results of the tests flown on this route:\n", "Delete Canvas",
         "SELECT group_concat(CanvasNr) FROM Canvas WHERE RouteNr = 1", {}},
        {"canvas added", {},
         [](T& t, ScriptedPrompts&) -> std::function<void()> {
             frmCanvas* w = testsupport::openByKey<frmCanvas>(t.openRoutes(), "Canvas");
             if (!w)
                 return {};
             // The leg is chosen before AddNew, so that the new canvas goes on leg 3.
             chooseEntry(w->legs->combo, "3");
             clickKey(w, "AddNew");
             chooseEntry(w->imcCanvas, "C7");
             type(w->txtCanvas, "50");
             return [w] { clickKey(w, "Update"); };
         },
         {}, "Adding canvas 3 changes the results of the tests flown on this route:\n", "Update Canvas",
         "SELECT COUNT(*) FROM Canvas WHERE RouteNr = 1", {}},
        {"photo renumbered", {},
         [](T& t, ScriptedPrompts&) -> std::function<void()> {
             frmPhoto* w = testsupport::openByKey<frmPhoto>(t.openRoutes(), "Photos");
             if (!w)
                 return {};
             clickRow(w->list, 2);
             clickKey(w, "Edit");
             // The number of photos stays the same, so the door's SQL lists the numbers instead of
             // counting the rows.
             type(w->txtPhoto[0], "5");
             return [w] { clickKey(w, "Update"); };
         },
         {}, "Renumbering photo 3 to 5 changes what the tests flown on this route hold:\n", "Update Photo",
         "SELECT group_concat(PhotoNr) FROM Photo WHERE RouteNr = 1", {}},
        {"KML route import moving TP2", {},
         [](T& t, ScriptedPrompts& p) -> std::function<void()> {
             // The demo's route (east longitudes), TP2 6' further north.
             const QString path = testsupport::writeKmlFile(t.fx->folder() + "moved.kml",
                                                            {{"SP", 0, 0}, {"TP1", 0, 0.5}, {"TP2", 0.1, 1.0}, {"FP", 0, 1.5}});
             frmImpRoute* w = t.openImport<frmImpRoute>(t.openRoutes(), "Google");
             if (!w)
                 return {};
             // The file dialog is scripted before the first button, which opens it. That button
             // only chooses the file; the second one, returned below, does the import.
             p.expectOpenFile(path);
             QTest::mouseClick(w->cmdImpRoute[0], Qt::LeftButton);
             // A click toggles the box, so it is clicked only when it is off; a box already on
             // would be switched off.
             if (!w->chkImpRoute[5]->isChecked())
                 tick(w->chkImpRoute[5]);
             return [w] { QTest::mouseClick(w->cmdImpRoute[1], Qt::LeftButton); };
         },
         {}, "Importing \"moved.kml\" over route 1 changes the results of the tests flown on this route:\n",
         "Import Google Earth route from .kml-file",
         "SELECT Latitude FROM Waypoint WHERE RouteNr = 1 AND WpSortKey = 3", {}},
        {"GPS Utility route import without TP2",
         [](CompetitionFixture& f) {
             QFile file(f.folder() + "short.txt");
             file.open(QIODevice::WriteOnly);
             // The heading line sets the columns: the lines below place their values under "Lat"
             // and "Lon" by searching this text, so changing the heading moves the values with it.
             const QString columns = "F ID        Lat          Lon           Comment";
             // Pads the name up to the latitude column and the line up to the longitude column.
             // The latitude is fixed at the equator, where the demo's route runs.
             auto line = [&](const QString& name, const QString& lon) {
                 QString l = ("W " + name).leftJustified(int(columns.indexOf("Lat")), ' ') + "N00 00.0000";
                 return l.leftJustified(int(columns.indexOf("Lon")), ' ') + lon;
             };
             // TP1 at 30' and FP at 1° 30' stand where the demo has them, 0.5 and 1.5 degrees, so
             // leaving out TP2 is the only change of the route.
             file.write(QStringList{"I  GPSU 4.04", "M  E 0 0 0 0 0 0 0 0 0 0 0 0 0 WGS 84", "U  LAT LON DM", columns,
                                    line("SP", "E000 00.0000"), line("TP1", "E000 30.0000"), line("FP", "E001 30.0000")}
                            .join("\r\n")
                            .toLatin1());
         },
         [](T& t, ScriptedPrompts&) -> std::function<void()> {
             frmRoute* route = t.openRoutes();
             // This import opens no window to prepare: the menu entry itself asks for the file and
             // goes on to store. The file and the box on the old waypoints are therefore scripted
             // in eachTime, for No and again for Yes.
             return [route] { chooseImport(route, "GPSU"); };
         },
         [](T& t, ScriptedPrompts& p) {
             p.expectOpenFile(t.fx->folder() + "short.txt");
             // The 4 waypoints are SP, TP1, TP2 and FP. This box is answered Yes both times, so
             // the No being tested is the one to the question on the results.
             p.expectBox("The database contains 4 waypoint for this route.", vbYes).containing();
         },
         "Importing \"short.txt\" over route 1 changes the results of the tests flown on this route:\n", "Warning",
         "SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1", {"Preliminary distances for Legs"}},
        {"photo import without photo 3", {},
         [](T& t, ScriptedPrompts& p) -> std::function<void()> {
             frmPhoto* photos = testsupport::openByKey<frmPhoto>(t.openRoutes(), "Photos");
             // The import is reached from the photo window and not from the route window, so both
             // have to open.
             frmImpPhoto* w = photos ? testsupport::openByKey<frmImpPhoto>(photos, "Import") : nullptr;
             if (!w)
                 return {};
             // Photos 1 and 2 beside legs 1 and 2, where the demo has them (50 and 100 mm at 1:250 000).
             p.expectOpenFile(testsupport::writeKmlFile(t.fx->folder() + "photos.kml",
                                                        {{"P1/1", 0.001, 0.1125}, {"P2/2", 0.001, 0.725}}));
             // Photo 1 at longitude 0.1125 is 6.75 NM from SP, 12501 m or 50 mm on the map; photo
             // 2 is 0.225 degrees past TP1, 13.5 NM or 100 mm. Both keep their places, so only the
             // loss of photo 3 can change a result.
             QTest::mouseClick(w->cmdImp[0], Qt::LeftButton);
             return [w] { QTest::mouseClick(w->cmdImp[1], Qt::LeftButton); };
         },
         {}, "Replacing the photo changes the results of the tests flown on this route:\n", "Import Photo",
         "SELECT COUNT(*) FROM Photo WHERE RouteNr = 1",
         {"2 Photo are imported to route Equator"}},
        {"start gate import",
         [](CompetitionFixture& f) { f.addWaypoint(1, -1, "SG", 0.0, 0.02, {{"LegTT", 9}}); },
         [](T& t, ScriptedPrompts& p) -> std::function<void()> {
             t.scope->set(gbolDevMode, true); // the gate import is offered to developers
             frmWaypoint* points = testsupport::openByKey<frmWaypoint>(t.openRoutes(), "WayPoint");
             frmImpSgLg* w = points ? testsupport::openByKey<frmImpSgLg>(points, "Import") : nullptr;
             if (!w)
                 return {};
             // The start gate 1.8 NM west of SP, where the route has it 1.2 NM west.
             p.expectOpenFile(testsupport::writeKmlFile(t.fx->folder() + "gates.kml", {{"SG09", 0, -0.03}}));
             // The file counts east as positive, the fixture's rows count west as positive: the
             // stored gate at 0.02 is 1.2 NM west of SP, the one in the file at -0.03 is 1.8 NM
             // west.
             QTest::mouseClick(w->cmdImpSgLg[0], Qt::LeftButton);
             return [w] { QTest::mouseClick(w->cmdImpSgLg[1], Qt::LeftButton); };
         },
         [](T&, ScriptedPrompts& p) {
             // This door asks nothing about results, so the box comes up once, on the single click
             // that stores.
             p.expectBox("All existing Start/Landing gate on route Equator have to be deleted").containing();
         },
         "Importing the gates changes the results of the tests flown on this route:\n", nullptr,
         "SELECT Longitude FROM Waypoint WHERE RouteNr = 1 AND WpSortKey < 1", {"1 Gates are imported to route Equator"}},
        {"canvas import without canvas 2", {},
         [](T& t, ScriptedPrompts& p) -> std::function<void()> {
             frmCanvas* canvases = testsupport::openByKey<frmCanvas>(t.openRoutes(), "Canvas");
             frmImpCanvas* w = canvases ? testsupport::openByKey<frmImpCanvas>(canvases, "Import") : nullptr;
             if (!w)
                 return {};
             // Canvas 1 (C3) beside leg 1, where the demo has it (100 mm at 1:250 000).
             p.expectOpenFile(testsupport::writeKmlFile(t.fx->folder() + "canvas.kml", {{"C3", 0.001, 0.225}}));
             // Longitude 0.225 is 13.5 NM from SP, 25002 m or 100 mm on the map, so canvas 1 stays
             // where it was and the loss of canvas 2 is the change.
             QTest::mouseClick(w->cmdImp[0], Qt::LeftButton);
             return [w] { QTest::mouseClick(w->cmdImp[1], Qt::LeftButton); };
         },
         {}, "Replacing the canvas changes the results of the tests flown on this route:\n", "Import Canvas",
         "SELECT COUNT(*) FROM Canvas WHERE RouteNr = 1",
         {"1 Canvas are imported to route Equator"}},
        {"route from another file with its start gate", {},
         [](T& t, ScriptedPrompts& p) -> std::function<void()> {
             // The other file: the demo itself, its route with the start gate.
             t.otherFile = t.fx->folder() + "other.mdb";
             // The option is on only while the copy is written and is then set back to 0. Left on,
             // the route would already hold the value the import is to store, and the check that
             // it changed would fail.
             gcnnDatabase.execute("UPDATE Route SET OptSG = -1 WHERE RouteNr = 1");
             // VACUUM INTO writes a complete copy of the database to a new file, so the other file
             // differs from the demo in the start gate option alone.
             gcnnDatabase.execute("VACUUM INTO ?", {t.otherFile});
             gcnnDatabase.execute("UPDATE Route SET OptSG = 0 WHERE RouteNr = 1");
             frmImpRouteOrvane* w = t.openImport<frmImpRouteOrvane>(t.openRoutes(), "Orvane");
             if (!w)
                 return {};
             p.expectOpenFile(t.otherFile);
             QTest::mouseClick(w->cmdImpRouteOrvane[0], Qt::LeftButton);
             // The list of routes comes from the file chosen just before, so the route can not be
             // picked earlier.
             chooseEntry(w->cboImpRouteOrvane, "Equator");
             tick(w->chkImpRouteOrvane[5]);
             return [w] { QTest::mouseClick(w->cmdImpRouteOrvane[1], Qt::LeftButton); };
         },
         {}, "Importing \"Equator\" over route 1 changes the results of the tests flown on this route:\n",
         "Import Route from Orvane Database", "SELECT OptSG FROM Route WHERE RouteNr = 1", {"was replaced by"}},
    };
    return table;
}

// The class with Q_OBJECT stands in this source file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestDemoRouteDoors)
#include "test_demo_route_doors.moc"
