// The canvas, photo and departure/arrival windows driven as a user drives
// them: targets placed on legs, refused beyond the leg, numbered, deleted or
// withdrawn as observations decide; departure and arrival points chosen per
// runway and shown in the route sketch's choices; every box scripted.
#include "routes/frmCanvas.h"
#include "routes/frmDepArr.h"
#include "routes/frmPhoto.h"
#include "routes/frmRoute.h"
#include "routes/RouteTargets.h"
#include "routes/RouteWindowInput.h"
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"
#include "common/LocaleGuard.h"
#include "database/Globals.h"
#include "judging/ObservationPenalty.h"
#include "judging/ObservationRecords.h"
#include "ui/CoordinateBoxes.h"
#include "ui/LegSelector.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <memory>
#include <optional>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::chooseEntry;
using orvane::testsupport::clickKey;

namespace {


QStringList rowTexts(QTreeWidget* list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

void clickRow(QTreeWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(row)).center());
}

} // namespace

class TestLegTargetWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> stage;
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<LocaleGuard> locale;

    frmRoute* openRoutes()
    {
        frmRoute* w = frmRoute::open();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("route window not exposed");
        return w;
    }
    template <class W>
    W* openFrom(frmRoute* route, const char* key)
    {
        return testsupport::openByKey<W>(route, key);
    }
    QVariant cell(const QString& sql) { return fx->db().scalar(sql); }

private slots:
    void init()
    {
        locale = std::make_unique<LocaleGuard>(pointLocale());
        stage = std::make_unique<testsupport::WindowTestScope>(QSize(1600, 1000));
        fx = std::make_unique<CompetitionFixture>();
        fx->addCompetition("Cup", 9, {{"UseDap", -1}});
        fx->addCompetitor(1, "Anna", "Berg");
        // Route 1 "North" at 1:50 000, legs measured on the map: 20, 5 and 8 NM.
        fx->addRouteRow(1, "North", 50000, {{"OptLegDist", -1}});
        const double lens[] = {0, 20, 5, 8}, tts[] = {0, 90, 180, 45};
        const int keys[] = {1, 2, 3, 9};
        const char* names[] = {"SP", "TP1", "TP2", "FP"};
        GeoPoint p{59, -18};
        for (int i = 0; i < 4; ++i) {
            QVariantMap legs;
            if (i > 0) {
                p = destinationPoint(p.latitude, p.longitude, tts[i], lens[i]);
                legs = {{"LegDist", lens[i]}, {"LegTT", tts[i]}, {"MapLegDist", lens[i] * 37.04}};
            }
            fx->addWaypoint(1, keys[i], names[i], p.latitude, p.longitude, legs);
        }
        // Route 2 "Photo" at 1:200 000 with one leg of 5.0 NM and a landing gate after FP.
        fx->addRouteRow(2, "Photo", 200000, {{"OptLegDist", -1}});
        fx->addWaypoint(2, 1, "SP", 59, -18);
        fx->addWaypoint(2, 9, "FP", 59.0833, -18, {{"LegDist", 5.0}, {"LegTT", 0}});
        fx->addWaypoint(2, 10, "LG", 59.1, -18, {{"LegDist", 1.0}, {"LegTT", 9}});
        fx->reconnect();
    }
    void cleanup()
    {
        fx.reset();
        stage.reset();
        locale.reset();
    }

    void canvasTargetsAreNumberedDeletedAndWithdrawn()
    {
        fx->addCanvas(1, 1, 40, "C2", 1);
        fx->addCanvas(1, 3, 60, "C3", 2);
        frmRoute* route = openRoutes();
        frmCanvas* w = openFrom<frmCanvas>(route, "Canvas");
        QVERIFY(w);
        QCOMPARE(int(gbytFormOpen[10]), 1);
        QCOMPARE(w->routeLabel->text(), QString("Route:  1,  North"));
        QCOMPARE(w->legs->combo->count(), 3);
        QCOMPARE(w->imcCanvas->count(), 15);
        QCOMPARE(w->imcCanvas->itemText(14), QString("C0"));
        QCOMPARE(w->list->columnCount(), 3);
        QCOMPARE(w->statusLabel()->text(), QString("Record: 1"));
        QCOMPARE(w->imcCanvas->currentText(), QString("C2"));
        QCOMPARE(route->lblLabels[10]->text(), QString("2"));
        QVERIFY(w->toolKey("Import")->isEnabled()); // a leg is shown
        QVERIFY(!w->toolKey("Print")->isEnabled());

        // Leg 2 (5.0 NM): C5 at 185.2 mm is stored with the next number; 185.3 mm is refused.
        chooseEntry(w->legs->combo, "2");
        QCOMPARE(w->legs->length->text(), QString("5.00 NM"));
        ScriptedPrompts prompts;
        clickKey(w, "AddNew");
        QCOMPARE(w->statusLabel()->text(), QString("Add record"));
        QVERIFY(!w->legs->combo->isEnabled());
        chooseEntry(w->imcCanvas, "C5");
        type(w->txtCanvas, "185.3");
        prompts.expectBox("Distance to canvas along the leg is beyond next Waypoint!\nMax distance is 185.2 mm.")
            .title("Msg Canvas").style(vbCritical);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        type(w->txtCanvas, "abc");
        prompts.expectBox("Dist. on leg: \"abc\" is not a number.\nEnter the distance along the leg in mm.")
            .title("Msg Canvas")
            .style(vbCritical);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        type(w->txtCanvas, "185.2");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(cell("SELECT CanvasNr FROM Canvas WHERE LegNr = 2").toInt(), 3);
        QCOMPARE(cell("SELECT Canvas FROM Canvas WHERE LegNr = 2").toString(), QString("C5"));
        QCOMPARE(rowTexts(w->list, 0), QStringList({" 1", " 3", " 2"}));
        QCOMPARE(w->list->topLevelItem(1)->text(2), QString("185.2 mm =   5  NM"));
        QCOMPARE(route->lblLabels[10]->text(), QString("3"));

        // Editing the leg-3 canvas keeps its number: no two canvases share one.
        clickRow(w->list, 2);
        QCOMPARE(w->legs->combo->currentText(), QString("3"));
        clickKey(w, "Edit");
        type(w->txtCanvas, "70");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT CanvasNr FROM Canvas WHERE LegNr = 3").toInt(), 2);
        QCOMPARE(cell("SELECT Canvas FROM Canvas WHERE LegNr = 3").toString(), QString("C3"));
        QCOMPARE(cell("SELECT COUNT(DISTINCT CanvasNr) FROM Canvas").toInt(), 3);

        // Without observations Delete asks nothing and numbers the rest 1..n.
        clickRow(w->list, 0);
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT COUNT(*) FROM Canvas").toInt(), 2);
        QCOMPARE(cell("SELECT CanvasNr FROM Canvas WHERE LegNr = 2").toInt(), 1);
        QCOMPARE(cell("SELECT CanvasNr FROM Canvas WHERE LegNr = 3").toInt(), 2);

        // With observations of a test flying the route: the canvas is withdrawn, its answers go.
        fx->addNavTest(1, 1);
        fx->insertRow("Observations", {{"NavTestNr", 1}, {"CompNr", 1}, {"Target", "c"}, {"TargetNr", 1},
                                       {"Observation", "A"}});
        // The question names the test, what it holds and the answers that go, No by default.
        QTest::keyClick(w->list, Qt::Key_Home);
        const QString question = "Deleting canvas 1 on leg 2 changes what the tests flown on this route hold:\n"
                                 "Test 1: 0 tracks, 0 planning answers, 1 target answer, 0 take-off times\n"
                                 "Deleted from test 1: 1 answer to canvas 1\n"
                                 "Everything else they hold is then counted on the changed route.\n"
                                 "Delete the canvas?";
        prompts.expectBox(question, vbNo).title("Delete Canvas").defaultButton(2);
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT COUNT(*) FROM Canvas WHERE CanvasNr < 0").toInt(), 0);
        QCOMPARE(cell("SELECT Observation FROM Observations").toString(), QString("A"));
        prompts.expectBox(question, vbYes).title("Delete Canvas").defaultButton(2);
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT CanvasNr FROM Canvas WHERE LegNr = 2").toInt(), -1);
        QCOMPARE(cell("SELECT COUNT(*) FROM Observations").toInt(), 0);
        QCOMPARE(rowTexts(w->list, 0), QStringList({" 2"}));
        // A later renumbering leaves the withdrawn canvas withdrawn.
        fx->db().execute("DELETE FROM Observations");
        QTest::keyClick(w->list, Qt::Key_End);
        clickKey(w, "Delete");
        QCOMPARE(cell("SELECT CanvasNr FROM Canvas").toInt(), -1);
        QCOMPARE(w->list->topLevelItemCount(), 0);
        // The withdrawn canvas is no record of the window.
        QCOMPARE(w->statusLabel()->text(), QString("No Records"));
        QTest::keyClick(w->list, Qt::Key_Escape);
        QTRY_VERIFY(!frmCanvas::loaded());
        QCOMPARE(int(gbytFormOpen[10]), 0);
    }

    // New starts with no distance (a click and "370.4" typed is 370.4) and
    // the next symbol no canvas of the route shows; a canvas placed by its
    // distance on a route computed from positions gets its position on the
    // leg, again when its leg or distance changes, and keeps an imported one
    // when only its symbol does.
    void aNewCanvasStartsEmptyWithAFreeSymbolAndGetsItsPosition()
    {
        fx->db().execute("UPDATE Route SET OptLegDist = 0 WHERE RouteNr = 1");
        fx->addCanvas(1, 1, 40, "C1", 1);
        fx->addCanvas(1, 3, 60, "C2", 2);
        fx->db().execute("UPDATE Canvas SET Latitude = 59.5, Longitude = -18.5 WHERE LegNr = 3");
        frmRoute* route = openRoutes();
        frmCanvas* w = openFrom<frmCanvas>(route, "Canvas");
        QVERIFY(w);
        QCOMPARE(w->txtCanvas->text(), QString("40"));
        ScriptedPrompts prompts;
        clickKey(w, "AddNew");
        QCOMPARE(w->imcCanvas->currentText(), QString("C3"));
        QCOMPARE(w->txtCanvas->text(), QString());
        QTest::mouseClick(w->txtCanvas, Qt::LeftButton);
        QTest::keyClicks(w->txtCanvas, "370.4");
        QCOMPARE(w->txtCanvas->text(), QString("370.4"));
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(cell("SELECT Canvas FROM Canvas WHERE LegNr = 1 AND LegDistMap = 370.4").toString(), QString("C3"));
        const auto position = [&](const char* where) {
            return GeoPoint{cell(QString("SELECT Latitude FROM Canvas WHERE ") + where).toDouble(),
                            cell(QString("SELECT Longitude FROM Canvas WHERE ") + where).toDouble()};
        };
        const auto near = [](GeoPoint a, GeoPoint b) {
            return std::fabs(a.latitude - b.latitude) < 1e-7 && std::fabs(a.longitude - b.longitude) < 1e-7;
        };
        // 370.4 mm at 1:50 000 are 10 NM down leg 1 (090 from 59 N 18 E).
        QVERIFY(near(position("LegDistMap = 370.4"), destinationPoint(59, -18, 90, 10)));

        // Only the symbol of the leg-3 canvas changed: its position stays.
        QTest::keyClick(w->list, Qt::Key_End);
        QCOMPARE(w->legs->combo->currentText(), QString("3"));
        clickKey(w, "Edit");
        chooseEntry(w->imcCanvas, "C7");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT Canvas FROM Canvas WHERE LegNr = 3").toString(), QString("C7"));
        QVERIFY(near(position("LegNr = 3"), GeoPoint{59.5, -18.5}));
        // Its distance changed: 100 mm down leg 3 (045 from TP2).
        QTest::keyClick(w->list, Qt::Key_End);
        clickKey(w, "Edit");
        type(w->txtCanvas, "100");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        GeoPoint tp2 = destinationPoint(59, -18, 90, 20);
        tp2 = destinationPoint(tp2.latitude, tp2.longitude, 180, 5);
        QVERIFY(near(position("LegNr = 3"), destinationPoint(tp2.latitude, tp2.longitude, 45, 100 * 50000 / 1852000.0)));
    }

    // A canvas withdrawn with its answers leaves the window: the form shows
    // the next canvas, and Edit, Update writes to that one, never to the
    // withdrawn row no list shows.
    void aWithdrawnCanvasLeavesTheForm()
    {
        // Canvas 1 on leg 1 and canvas 2 on leg 3, both answered in test 1.
        fx->addCanvas(1, 1, 40, "C2", 1);
        fx->addCanvas(1, 3, 60, "C3", 2);
        fx->addNavTest(1, 1);
        for (int nr : {1, 2})
            fx->insertRow("Observations", {{"NavTestNr", 1}, {"CompNr", 1}, {"Target", "c"}, {"TargetNr", nr},
                                           {"Observation", nr == 1 ? "n" : "c"}});
        frmRoute* route = openRoutes();
        frmCanvas* w = openFrom<frmCanvas>(route, "Canvas");
        QVERIFY(w);
        QCOMPARE(w->statusLabel()->text(), QString("Record: 1"));
        ScriptedPrompts prompts;
        prompts.expectBox("Deleting canvas 1 on leg 1 changes what the tests flown on this route hold:\n"
                          "Test 1: 0 tracks, 0 planning answers, 2 target answers, 0 take-off times\n"
                          "Deleted from test 1: 1 answer to canvas 1\n"
                          "Everything else they hold is then counted on the changed route.\n"
                          "Delete the canvas?",
                          vbYes)
            .title("Delete Canvas")
            .defaultButton(2);
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT CanvasNr FROM Canvas WHERE LegNr = 1").toInt(), -1);
        QCOMPARE(cell("SELECT COUNT(*) FROM Observations WHERE TargetNr = 1").toInt(), 0);
        QCOMPARE(rowTexts(w->list, 0), QStringList({" 2"}));
        // The form shows canvas 2 on leg 3, the only canvas left.
        QCOMPARE(w->statusLabel()->text(), QString("Record: 1"));
        QCOMPARE(w->legs->combo->currentText(), QString("3"));
        QCOMPARE(w->txtCanvas->text(), QString("60"));
        clickKey(w, "Edit");
        type(w->txtCanvas, "65");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT LegDistMap FROM Canvas WHERE LegNr = 1").toDouble(), 40.0);
        QCOMPARE(cell("SELECT LegDistMap FROM Canvas WHERE LegNr = 3").toDouble(), 65.0);
        QCOMPARE(cell("SELECT Observation FROM Observations WHERE TargetNr = 2").toString(), QString("c"));
        // A new canvas takes a number after the withdrawn one too.
        clickKey(w, "AddNew");
        type(w->txtCanvas, "20");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT COUNT(*) FROM Canvas WHERE CanvasNr = 3").toInt(), 1);
    }

    void photoTargetsAreCheckedAndDeletedAfterTheFlownRouteQuestion()
    {
        frmRoute* route = openRoutes();
        QTest::mouseClick(route->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        frmPhoto* w = openFrom<frmPhoto>(route, "Photos");
        QVERIFY(w);
        QCOMPARE(int(gbytFormOpen[9]), 1);
        QCOMPARE(w->routeLabel->text(), QString("Route:  2,  Photo"));
        // The landing gate after the finish point is one more leg.
        QCOMPARE(w->legs->combo->count(), 2);
        QCOMPARE(w->statusLabel()->text(), QString("No Records"));

        ScriptedPrompts prompts;
        clickKey(w, "AddNew");
        QCOMPARE(QApplication::focusWidget(), w->txtPhoto[0]);
        // Photo numbers 1 to 20 and image numbers 0 to 32767, whole: any
        // other is refused naming its box and range, never rounded, never a
        // bare "Overflow", and nothing is stored.
        const struct {
            const char* photo;
            const char* image;
            const char* refusal;
            int box;
        } refused[] = {
            {"21", "3", "Photo No: \"21\" is outside 1 to 20. Enter a whole number from 1 to 20.", 0},
            {"0", "3", "Photo No: \"0\" is outside 1 to 20. Enter a whole number from 1 to 20.", 0},
            {"-3", "3", "Photo No: \"-3\" is outside 1 to 20. Enter a whole number from 1 to 20.", 0},
            {"\u221240000", "3", "Photo No: \"\u221240000\" is outside 1 to 20. Enter a whole number from 1 to 20.", 0},
            {"20.5", "3", "Photo No: \"20.5\" is no whole number. Enter a whole number from 1 to 20.", 0},
            {"7", "abc", "Image No: \"abc\" is not a number. Enter a whole number from 0 to 32767.", 2},
            {"7", "-40000", "Image No: \"-40000\" is outside 0 to 32767. Enter a whole number from 0 to 32767.", 2},
            {"7", "32768", "Image No: \"32768\" is outside 0 to 32767. Enter a whole number from 0 to 32767.", 2},
            {"7", "-1", "Image No: \"-1\" is outside 0 to 32767. Enter a whole number from 0 to 32767.", 2},
            {"7", "2,5", "Image No: \"2,5\" is no whole number. Enter a whole number from 0 to 32767.", 2},
        };
        for (const auto& r : refused) {
            type(w->txtPhoto[0], QString::fromUtf8(r.photo));
            type(w->txtPhoto[1], "46");
            type(w->txtPhoto[2], QString::fromUtf8(r.image));
            prompts.expectBox(QString::fromUtf8(r.refusal)).style(vbCritical);
            clickKey(w, "Update");
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(QApplication::focusWidget(), w->txtPhoto[size_t(r.box)]);
            QCOMPARE(cell("SELECT COUNT(*) FROM Photo").toInt(), 0);
        }
        type(w->txtPhoto[0], "7");
        QCOMPARE(cell("SELECT COUNT(*) FROM Photo").toInt(), 0);
        type(w->txtPhoto[2], "3");
        type(w->txtPhoto[1], "50");
        prompts.expectBox("Distance to canvas along the leg is beyond next Waypoint!\nMax distance is 46.3 mm.")
            .title("Msg Canvas");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        type(w->txtPhoto[1], "46");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(cell("SELECT PhotoNr * 1000 + ImgNr FROM Photo WHERE RouteNr = 2 AND LegDistMap = 46").toInt(), 7003);
        QCOMPARE(rowTexts(w->list, 1), QStringList({"46.00 mm =   4.97  NM"}));
        QCOMPARE(rowTexts(w->list, 2), QStringList({"7"}));
        QCOMPARE(route->lblLabels[9]->text(), QString("1"));

        // Edit and New begin at the photo number, its text selected, also
        // when the caret stood in "Dist. on leg": a number typed replaces it
        // there and never lands behind the distance.
        clickKey(w, "Edit");
        QTest::mouseClick(w->txtPhoto[1], Qt::LeftButton);
        QTRY_COMPARE(w->txtPhoto[1]->selectedText(), w->txtPhoto[1]->text()); // a box entered selects its text
        clickKey(w, "Cancel");
        QCOMPARE(QApplication::focusWidget(), w->txtPhoto[1]);
        clickKey(w, "Edit");
        QCOMPARE(QApplication::focusWidget(), w->txtPhoto[0]);
        QCOMPARE(w->txtPhoto[0]->selectedText(), QString("7"));
        QTest::keyClicks(QApplication::focusWidget(), "15");
        QCOMPARE(w->txtPhoto[0]->text(), QString("15"));
        QCOMPARE(w->txtPhoto[1]->text(), QString("46"));
        clickKey(w, "Cancel");
        QCOMPARE(w->txtPhoto[0]->text(), QString("7"));
        QTest::mouseClick(w->txtPhoto[1], Qt::LeftButton);
        clickKey(w, "AddNew");
        QCOMPARE(QApplication::focusWidget(), w->txtPhoto[0]);
        QTest::keyClicks(QApplication::focusWidget(), "150");
        QCOMPARE(w->txtPhoto[0]->text(), QString("150"));
        QCOMPARE(w->txtPhoto[1]->text(), QString());
        clickKey(w, "Cancel");
        QCOMPARE(cell("SELECT COUNT(*) FROM Photo").toInt(), 1);

        // With an answer of a test flying the route Delete asks the flown-route
        // question (Yes: aDeletedPhotoTakesOnlyItsAnswers); No keeps the photo.
        fx->addNavTest(1, 2);
        fx->insertRow("Observations", {{"NavTestNr", 1}, {"CompNr", 1}, {"Target", "p"}, {"TargetNr", 7},
                                       {"Observation", "c"}});
        prompts
            .expectBox("Deleting photo 7 on leg 1 changes what the tests flown on this route hold:\n"
                       "Test 1: 0 tracks, 0 planning answers, 1 target answer, 0 take-off times\n"
                       "Deleted from test 1: 1 answer to photo 7\n"
                       "Everything else they hold is then counted on the changed route.\n"
                       "Delete the photo?",
                       vbNo)
            .title("Delete Photo")
            .icon(vbExclamation)
            .defaultButton(2);
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT COUNT(*) FROM Photo").toInt(), 1);
        QCOMPARE(cell("SELECT Observation FROM Observations").toString(), QString("c"));
        // A test that holds nothing asks nothing.
        fx->db().execute("DELETE FROM Observations");
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT COUNT(*) FROM Photo").toInt(), 0);
        QCOMPARE(w->statusLabel()->text(), QString("No Records"));
        QVERIFY(!w->toolKey("Edit")->isEnabled());
        QCOMPARE(w->txtPhoto[0]->text(), QString());
    }

    // Deleting a photo of a flown route names each test, what it holds and the
    // answers to the photo that go, No by default. No leaves the file as it
    // was, byte for byte; Yes deletes the photo and blanks exactly those
    // answers in every test, and the other photos keep their numbers and with
    // them their answers.
    void aDeletedPhotoTakesOnlyItsAnswers()
    {
        fx->addCompetitor(2, "Ben", "Dahl");
        for (auto [nr, mm] : {std::pair{1, 10.0}, {2, 20.0}, {3, 30.0}})
            fx->addPhoto(2, 1, nr, mm, nr);
        fx->addPhoto(1, 1, 2, 40, 2); // photo 2 of another route
        fx->addNavTest(1, 2);
        fx->addNavTest(2, 2);
        fx->addNavTest(3, 1);
        for (auto [nr, answer] : {std::pair{1, "c"}, {2, "n"}, {3, "i"}})
            fx->addObservation(1, 1, "p", nr, answer);
        fx->addObservation(1, 2, "p", 2, "c");
        fx->addObservation(2, 1, "p", 3, "w");
        fx->addObservation(3, 1, "p", 2, "c");
        const auto answers = [&] {
            return cell("SELECT group_concat(x, ' ') FROM (SELECT NavTestNr || ':' || CompNr || ':' || TargetNr "
                        "|| '=' || Observation AS x FROM Observations ORDER BY NavTestNr, CompNr, TargetNr)")
                .toString();
        };

        frmRoute* route = openRoutes();
        QTest::mouseClick(route->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        frmPhoto* w = openFrom<frmPhoto>(route, "Photos");
        QVERIFY(w);
        QCOMPARE(rowTexts(w->list, 2), QStringList({"1", "2", "3"}));
        clickRow(w->list, 1);
        QCOMPARE(w->txtPhoto[0]->text(), QString("2"));

        ScriptedPrompts prompts;
        const QString question = "Deleting photo 2 on leg 1 changes what the tests flown on this route hold:\n"
                                 "Test 1: 0 tracks, 0 planning answers, 4 target answers, 0 take-off times\n"
                                 "Deleted from test 1: 2 answers to photo 2\n"
                                 "Test 2: 0 tracks, 0 planning answers, 1 target answer, 0 take-off times\n"
                                 "Everything else they hold is then counted on the changed route.\n"
                                 "Delete the photo?";
        const QByteArray before = fx->fileBytes();
        prompts.expectBox(question, vbNo).title("Delete Photo").icon(vbExclamation).defaultButton(2);
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(fx->fileBytes() == before);
        QCOMPARE(rowTexts(w->list, 2), QStringList({"1", "2", "3"}));

        prompts.expectBox(question, vbYes).title("Delete Photo").icon(vbExclamation).defaultButton(2);
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(rowTexts(w->list, 2), QStringList({"1", "3"}));
        QCOMPARE(cell("SELECT group_concat(PhotoNr) FROM (SELECT PhotoNr FROM Photo WHERE RouteNr = 2 "
                      "ORDER BY LegDistMap)").toString(),
                 QString("1,3"));
        QCOMPARE(answers(), QString("1:1:1=c 1:1:3=i 2:1:3=w 3:1:2=c"));
        // Target Observations pairs every answer left with a photo of that number.
        const ObservationTargets targets = readObservationTargets(fx->db(), 1, false);
        for (int comp : {1, 2})
            QCOMPARE(answersWithoutField(targets, readTargetObservations(fx->db(), 1, comp)), QStringList());
        QCOMPARE(cell("SELECT COUNT(*) FROM Photo WHERE RouteNr = 1").toInt(), 1);
    }

    // Renumbering a photo of a flown route takes its answers along: the
    // question says so (No by default; No stores nothing and keeps the
    // entry open), Yes stores the number with its answers; a photo moved to
    // another place keeps its answers and asks nothing.
    void aRenumberedPhotoTakesItsAnswers()
    {
        fx->addPhoto(2, 1, 3, 10, 3);
        fx->addNavTest(1, 2);
        fx->addObservation(1, 1, "p", 3, "c");
        frmRoute* route = openRoutes();
        QTest::mouseClick(route->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        frmPhoto* w = openFrom<frmPhoto>(route, "Photos");
        QVERIFY(w);
        ScriptedPrompts prompts;
        clickKey(w, "Edit");
        type(w->txtPhoto[0], "5");
        const QString question = "Renumbering photo 3 to 5 changes what the tests flown on this route hold:\n"
                                 "Test 1: 0 tracks, 0 planning answers, 1 target answer, 0 take-off times\n"
                                 "Moved in test 1: 1 answer to photo 3 moves to photo 5\n"
                                 "Everything else they hold is then counted on the changed route.\n"
                                 "Store the photo?";
        prompts.expectBox(question, vbNo).title("Update Photo").defaultButton(2);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Editing);
        QCOMPARE(cell("SELECT PhotoNr FROM Photo").toInt(), 3);
        prompts.expectBox(question, vbYes).title("Update Photo").defaultButton(2);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT PhotoNr FROM Photo").toInt(), 5);
        QCOMPARE(cell("SELECT TargetNr || Observation FROM Observations").toString(), QString("5c"));
        clickKey(w, "Edit");
        type(w->txtPhoto[1], "20");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT LegDistMap FROM Photo").toDouble(), 20.0);
        QCOMPARE(cell("SELECT TargetNr || Observation FROM Observations").toString(), QString("5c"));
    }

    // A distance along a leg meets one rule in the canvas, photo and
    // checkpoint windows: not negative, whatever minus made it, and within
    // the leg; the departure/arrival gate width and course refuse a minus
    // and a text that is no number in words. Nothing is stored; Cancel cancels.
    void distancesWidthsAndCoursesRefuseEveryMinus()
    {
        frmRoute* route = openRoutes();
        ScriptedPrompts prompts;
        const QString negative = "Distance to canvas along the leg cannot be negative!\nEnter a distance from 0 to 185.2 mm.";
        // An en dash, a figure dash and a small hyphen-minus are refused as
        // the minus they stand for, naming the box as the checkpoint does.
        const QString minusForms[] = {"-50",
                                      QStringLiteral("\u221250"),
                                      QStringLiteral("\u221250,5"),
                                      "-0",
                                      QStringLiteral("\u201350"),
                                      QStringLiteral("\u201250"),
                                      QStringLiteral("\uFE6350")};
        frmCanvas* canvas = openFrom<frmCanvas>(route, "Canvas");
        QVERIFY(canvas);
        chooseEntry(canvas->legs->combo, "2");
        for (const QString& typed : minusForms) {
            clickKey(canvas, "AddNew");
            chooseEntry(canvas->imcCanvas, "C5");
            type(canvas->txtCanvas, typed);
            prompts.expectBox(negative).title("Msg Canvas").style(vbCritical);
            clickKey(canvas, "Update");
            QVERIFY2(prompts.done(), qPrintable(typed + ": " + prompts.report()));
            QCOMPARE(canvas->mode(), RecordWindow::Mode::Adding);
            QCOMPARE(cell("SELECT COUNT(*) FROM Canvas").toInt(), 0);
            clickKey(canvas, "Cancel");
            QCOMPARE(canvas->mode(), RecordWindow::Mode::Browse);
        }
        canvas->unloadForm();
        frmPhoto* photo = openFrom<frmPhoto>(route, "Photos");
        QVERIFY(photo);
        chooseEntry(photo->legs->combo, "2");
        for (const QString& typed : minusForms) {
            clickKey(photo, "AddNew");
            type(photo->txtPhoto[0], "7");
            type(photo->txtPhoto[1], typed);
            prompts.expectBox(negative).title("Msg Canvas");
            clickKey(photo, "Update");
            QVERIFY2(prompts.done(), qPrintable(typed + ": " + prompts.report()));
            QCOMPARE(cell("SELECT COUNT(*) FROM Photo").toInt(), 0);
            clickKey(photo, "Cancel");
            QCOMPARE(photo->mode(), RecordWindow::Mode::Browse);
        }
        photo->unloadForm();

        frmDepArr* w = openFrom<frmDepArr>(route, "DepArr");
        QVERIFY(w);
        struct Case {
            QLineEdit* box;
            QString typed;
            QString refusal;
        };
        const QString width = "Gate width cannot be negative.\nEnter a value in meter.";
        const QString course = "True course cannot be negative.\nEnter TC";
        const Case cases[] = {
            {w->txtDepArr8, "-200", width},
            {w->txtDepArr8, QStringLiteral("\u2212200"), width},
            {w->txtDepArr8, QStringLiteral("\u2013200"), width},
            {w->txtDepArr8, "200-", "Enter a value in meter."},
            {w->txtDepArr8, "abc", "Enter a value in meter."},
            {w->txtDepArr9, "-90", course},
            {w->txtDepArr9, QStringLiteral("\u201390"), course},
            {w->txtDepArr9, "361", "True course cannot be above 360 degrees.\nEnter TC"},
            {w->txtDepArr9, "abc", "Enter TC "},
        };
        for (const Case& c : cases) {
            clickKey(w, "AddNew");
            chooseEntry(w->cboDepArr, "DP1/9");
            type(w->coords->boxes[0], "N");
            type(w->coords->boxes[1], "59");
            type(w->coords->boxes[2], "20.0000");
            type(w->coords->boxes[4], "E");
            type(w->coords->boxes[5], "018");
            type(w->coords->boxes[6], "00.0000");
            type(w->txtDepArr8, "1852");
            type(w->txtDepArr9, "93");
            type(c.box, c.typed);
            prompts.expectBox(c.refusal).style(vbOKOnly | vbExclamation);
            clickKey(w, "Update");
            QVERIFY2(prompts.done(), qPrintable(c.typed + ": " + prompts.report()));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.box));
            QCOMPARE(cell("SELECT COUNT(*) FROM DepArr").toInt(), 0);
            clickKey(w, "Cancel");
            QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        }
    }

    // The departure/arrival boxes take "." and "," as the decimal sign but
    // never take a group separator for one: under the locales whose group
    // sign the decimal-sign rewrite turned into a decimal sign, "1<group>200"
    // (Latin or full-width) is refused naming both readings and stores
    // nothing; "12<decimal>5" is stored as read. The minimum altitude is read
    // whole or refused in words, never cut to its leading number nor stored
    // as 0 for a text that is no number; an empty box is no altitude test.
    void typedNumbersAreReadOnceOrRefusedNamingBothReadings()
    {
        frmRoute* route = openRoutes();
        frmDepArr* w = openFrom<frmDepArr>(route, "DepArr");
        QVERIFY(w);
        ScriptedPrompts prompts;
        struct Case {
            QString locale;
            QLineEdit* box;
            QString typed;
            double stored;   // NaN: refused
            QString refusal; // the start of the refusal after the box's name, or a part of it
        };
        const double refused = std::nan("");
        QLineEdit* gate = w->txtDepArr8;
        QLineEdit* altitude = w->txtDepArr10;
        QList<Case> cases;
        // Each stored case takes a point of its own: es_ES and ee_GH write
        // 12.5 as de_DE and ja_JP do, so their grouped forms alone are tried.
        for (const GroupSignTyping& t : groupSignTyping()) {
            cases << Case{t.locale, gate, t.grouped, refused, "\"" + t.grouped + "\" " + t.bothReadings}
                  << Case{t.locale, gate, t.fullWidth, refused, t.bothReadings};
            if (t.locale != QLatin1String("es_ES") && t.locale != QLatin1String("ee_GH"))
                cases << Case{t.locale, gate, t.decimal, 12.5, {}};
        }
        cases << Case{"fa_IR", gate, QStringLiteral("\u06F1\u066C\u06F2\u06F0\u06F0"), 1200, {}}
              << Case{"ja_JP", altitude, "1,500", refused, "\"1,500\" is 1500 feet only with its marks between groups of digits"}
              << Case{"de_DE", altitude, "1.500", refused, "\"1.500\" is 1500 feet only with its marks between groups of digits"}
              << Case{"es_ES", altitude, "1.500", refused, "\"1.500\" is 1500 feet only with its marks between groups of digits"}
              << Case{"de_DE", altitude, "1,5", refused, "\"1,5\" is no whole number of feet."}
              << Case{"fa_IR", altitude, QStringLiteral("\uFF11\uFF0C\uFF15\uFF10\uFF10"), refused,
                      QStringLiteral("is 1500 feet only with its marks between groups of digits")}
              << Case{"fa_IR", altitude, QStringLiteral("\u06F1\u066C\u06F5\u06F0\u06F0"), 1500, {}}
              << Case{{}, altitude, "abc", refused, "\"abc\" is no altitude."}
              << Case{{}, altitude, QStringLiteral("\u200E\u2212\u06F5\u06F0\u06F0"), refused, "is below 0."}
              << Case{{}, altitude, "-500", refused, "\"-500\" is below 0."}
              << Case{{}, altitude, "", 0, {}};
        // Each stored case takes a point of its own.
        const QStringList points = {"DP1/9", "DP2/9", "DP3/9", "DP4/9", "AP1/9", "AP2/9", "AP3/9", "AP4/9"};
        int next = 0;
        for (const Case& c : cases) {
            std::optional<LocaleGuard> g;
            if (!c.locale.isEmpty())
                g.emplace(QLocale(c.locale));
            const QString typed = c.typed;
            const int before = cell("SELECT COUNT(*) FROM DepArr").toInt();
            clickKey(w, "AddNew");
            chooseEntry(w->cboDepArr, points.at(next));
            type(w->coords->boxes[1], "59");
            type(w->coords->boxes[2], "20");
            type(w->coords->boxes[5], "18");
            type(w->coords->boxes[6], "0");
            type(gate, "1852");
            type(w->txtDepArr9, "93");
            type(altitude, "0");
            type(c.box, typed);
            const QString where = c.locale + " " + typed;
            if (std::isnan(c.stored)) {
                const QString name = c.box == gate ? QStringLiteral("Gate width: ") : QStringLiteral("Min altitude: ");
                const QString refusal = c.refusal;
                prompts.expectBox(refusal.startsWith('"') ? name + refusal : refusal).containing().style(vbOKOnly | vbExclamation);
                clickKey(w, "Update");
                QVERIFY2(prompts.done(), qPrintable(where + ": " + prompts.report()));
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.box));
                QCOMPARE(cell("SELECT COUNT(*) FROM DepArr").toInt(), before);
                clickKey(w, "Cancel");
                QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
                continue;
            }
            clickKey(w, "Update");
            QVERIFY2(prompts.done(), qPrintable(where + ": " + prompts.report()));
            QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
            const QString column = c.box == gate ? QStringLiteral("Gate") : QStringLiteral("Altitude");
            QCOMPARE(cell("SELECT " + column + " FROM DepArr ORDER BY rowid DESC LIMIT 1").toDouble(), c.stored);
            ++next;
        }
    }

    void departureAndArrivalPointsPerRunway()
    {
        frmRoute* route = openRoutes();
        frmDepArr* w = openFrom<frmDepArr>(route, "DepArr");
        QVERIFY(w);
        QCOMPARE(int(gbytFormOpen[29]), 1);
        QCOMPARE(w->lblDepArr0->text(), QString("Route:  1,  North"));
        QCOMPARE(w->coords->boxes[0]->text(), QString("N"));
        QCOMPARE(w->coords->boxes[4]->text(), QString("E"));
        QVERIFY(!w->toolKey("Edit")->isEnabled());
        QVERIFY(!gbolDepPoints);

        ScriptedPrompts prompts;
        clickKey(w, "AddNew");
        QCOMPARE(QApplication::focusWidget(), w->cboDepArr);
        QCOMPARE(w->cboDepArr->count(), 16);
        QStringList texts;
        QList<int> keys;
        for (int i = 0; i < 16; ++i) {
            texts << w->cboDepArr->itemText(i);
            keys << w->cboDepArr->itemData(i).toInt();
        }
        QCOMPARE(texts.mid(0, 5), QStringList({"DP1/9", "DP2/9", "DP3/9", "DP4/9", "AP1/9"}));
        QCOMPARE(texts[8], QString("DP1/27"));
        QCOMPARE(keys, QList<int>({21, 22, 23, 24, 31, 32, 33, 34, 25, 26, 27, 28, 35, 36, 37, 38}));
        // Nothing chosen: the save asks for a point.
        prompts.expectBox("Select a Departure/Arrival point!").style(vbExclamation);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        chooseEntry(w->cboDepArr, "DP1/9");
        type(w->coords->boxes[1], "59");
        type(w->coords->boxes[2], "20.0000");
        // A letter typed in lower case counts as the capital.
        type(w->coords->boxes[4], "e");
        type(w->coords->boxes[5], "018");
        type(w->coords->boxes[6], "00.0000");
        type(w->txtDepArr8, "1852");
        type(w->txtDepArr9, "");
        prompts.expectBox("Enter TC ").style(vbExclamation);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(QApplication::focusWidget(), w->txtDepArr9);
        type(w->txtDepArr9, "93");
        type(w->txtDepArr10, "1500");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        Statement st(fx->db(), "SELECT RouteNr, SortKey, Point, Runway, Latitude, Longitude, Gate, MapTT, Altitude "
                               "FROM DepArr");
        QVERIFY(st.step());
        QCOMPARE(st.value(0).toInt(), 1);
        QCOMPARE(st.value(1).toInt(), 21);
        QCOMPARE(st.value(2).toString(), QString("DP1"));
        QCOMPARE(st.value(3).toInt(), 9);
        QVERIFY(std::fabs(st.value(4).toDouble() - 59.3333333) < 1e-6);
        QCOMPARE(st.value(5).toDouble(), -18.0);
        QCOMPARE(st.value(6).toDouble(), 1852.0);
        QCOMPARE(st.value(7).toDouble(), 93.0);
        QCOMPARE(st.value(8).toInt(), 1500);
        QVERIFY(!st.step());
        // The sketch may show the point at once.
        QVERIFY(gbolDepPoints);
        QVERIFY(!gbolArrPoints);
        QVERIFY(w->toolKey("Edit")->isEnabled());

        // The next add offers the fifteen others; Cancel shows the first point again.
        clickKey(w, "AddNew");
        QCOMPARE(w->cboDepArr->count(), 15);
        QCOMPARE(w->cboDepArr->itemText(0), QString("DP2/9"));
        clickKey(w, "Cancel");
        QCOMPARE(w->cboDepArr->currentText(), QString("DP1/9"));
        QCOMPARE(w->txtDepArr10->text(), QString("1500"));

        // Edit offers the point's own entry and the free ones; the saved row changes.
        clickKey(w, "Edit");
        QCOMPARE(w->statusLabel()->text(), QString("Edit record"));
        QCOMPARE(w->cboDepArr->count(), 16);
        QCOMPARE(w->cboDepArr->currentText(), QString("DP1/9"));
        // A fraction of a foot is refused, never rounded.
        type(w->txtDepArr10, "1200,6");
        prompts.expectBox("is no whole number of feet.").containing().style(vbOKOnly | vbExclamation);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT Altitude FROM DepArr").toInt(), 1500);
        type(w->txtDepArr10, "1201");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT COUNT(*) FROM DepArr").toInt(), 1);
        QCOMPARE(cell("SELECT Altitude FROM DepArr").toInt(), 1201);
        QCOMPARE(w->statusLabel()->text(), QString());

        // A second point, edited right after its save: the edit changes that point.
        clickKey(w, "AddNew");
        chooseEntry(w->cboDepArr, "AP1/9");
        for (int box : {1, 2, 5, 6})
            type(w->coords->boxes[size_t(box)], box == 2 ? "10" : box == 6 ? "5" : box == 1 ? "59" : "18");
        type(w->txtDepArr8, "1000");
        type(w->txtDepArr9, "270");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(gbolArrPoints);
        clickKey(w, "Edit");
        QCOMPARE(w->cboDepArr->currentText(), QString("AP1/9"));
        type(w->txtDepArr9, "275");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT MapTT FROM DepArr WHERE SortKey = 31").toDouble(), 275.0);
        QCOMPARE(cell("SELECT MapTT FROM DepArr WHERE SortKey = 21").toDouble(), 93.0);
        // The importers' refresh: boxes emptied, rows read again, the first shown.
        fx->db().execute("DELETE FROM DepArr WHERE SortKey = 31");
        w->Textbox_Clear();
        QCOMPARE(w->txtDepArr9->text(), QString());
        w->Get_Data();
        w->Fill_TextBox();
        QCOMPARE(w->cboDepArr->currentText(), QString("DP1/9"));
        QCOMPARE(w->txtDepArr9->text(), QString("93"));

        // The route's sketch offers the departure point now.
        QTest::mouseClick(route->picRoute0, Qt::RightButton, {}, QPoint(20, 20));
        QTRY_VERIFY(route->mnuRoute->isVisible());
        QVERIFY(route->mnuRouteSub[4]->isEnabled());
        route->mnuRoute->hide();

        // Delete asks; afterwards the empty route's browse state.
        prompts.expectBox("Do you want to delet DP1/9", vbYes).title("Delete ").style(vbYesNo | vbExclamation);
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell("SELECT COUNT(*) FROM DepArr").toInt(), 0);
        QVERIFY(!gbolDepPoints);
        QVERIFY(!w->toolKey("Edit")->isEnabled());
        QVERIFY(!w->toolKey("Delete")->isEnabled());
        QCOMPARE(w->coords->boxes[0]->text(), QString("N"));
        QCOMPARE(w->coords->boxes[1]->text(), QString());

        // Another route shown: the window follows it.
        QTest::mouseClick(route->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        QCOMPARE(w->lblDepArr0->text(), QString("Route:  2,  Photo"));
    }

    void windowsShowWholeOnASmallScreen()
    {
        stage->area()->resize(1024, 700);
        frmRoute* route = openRoutes();
        QWidget* windows[] = {openFrom<frmCanvas>(route, "Canvas"), openFrom<frmPhoto>(route, "Photos"),
                              openFrom<frmDepArr>(route, "DepArr")};
        QApplication::processEvents();
        for (QWidget* w : windows) {
            QVERIFY(w);
            QCOMPARE(frameOutsideArea(w).join('\n'), QString());
            QCOMPARE(hiddenToolKeys(w).join('\n'), QString());
            QCOMPARE(clippedCaptions(w).join('\n'), QString());
        }
    }
};

QTEST_MAIN(TestLegTargetWindows)
#include "test_leg_target_windows.moc"
