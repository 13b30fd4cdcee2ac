// The route and waypoint windows driven as a user drives them: a route
// entered and refused, points typed in the three formats, the map length
// checks, a gate and its sketch choice, the spacing warning, the GPS Utility
// import and the deletion of a route, every box scripted.
#include "navtests/frmNavTest_Dll.h"
#include "database/Database.h"
#include "routes/RouteChangePlan.h"
#include "routes/frmRoute.h"
#include "routes/frmSecretCp.h"
#include "routes/frmWaypoint.h"
#include "routes/RouteGlobals.h"
#include "routes/RouteWindowInput.h"
#include "support/LocaleText.h"
#include "support/CompetitionFixture.h"
#include "support/ListResults.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"
#include "common/LocaleGuard.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "ui/CoordinateBoxes.h"
#include "ui/LegSelector.h"
#include "ui/PictureBox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QRegularExpression>

#include <cmath>
#include <memory>
#include <optional>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::chooseEntry;
using orvane::testsupport::clickKey;

namespace {

QVariant cell(CompetitionFixture& fx, const QString& sql, const QVariantList& params = {})
{
    return fx.db().scalar(sql, params);
}



void clickItem(QMenu* menu, QAction* item)
{
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

int colourCount(const QImage& img, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

} // namespace

class TestRouteWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<testsupport::WindowTestScope> stage;

    frmRoute* openRoutes()
    {
        frmRoute* w = frmRoute::open();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("route window not exposed");
        QTest::qWait(250); // the sketch settles after the first layout
        return w;
    }
    frmWaypoint* openPoints(frmRoute* route)
    {
        clickKey(route, "WayPoint");
        frmWaypoint* p = frmWaypoint::loaded();
        if (p && !QTest::qWaitForWindowExposed(p))
            qWarning("waypoint window not exposed");
        return p;
    }
    // The waypoint window of the route shown, moved on to its second point.
    frmWaypoint* openOnSecondPoint()
    {
        frmWaypoint* p = openPoints(openRoutes());
        if (p)
            QTest::mouseClick(p->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        return p;
    }
    void addPoint(frmWaypoint* p, ScriptedPrompts& prompts, const QString& name, const QStringList& lat,
                  const QStringList& lon)
    {
        // A new start point's minimum altitude may be used along the route ("Leg" is chosen).
        if (name == "SP")
            prompts.expectBox("Do you want to use 0 ft as min altitude on the whole route?", vbNo).title("Min altitude");
        clickKey(p, "AddNew");
        chooseEntry(p->cboWaypoint[0], name);
        for (int i = 0; i < lat.size(); ++i)
            type(p->txtWaypoint[std::size_t(1 + i)], lat[i]);
        for (int i = 0; i < lon.size(); ++i)
            type(p->txtWaypoint[std::size_t(5 + i)], lon[i]);
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(p->mode(), RecordWindow::Mode::Browse);
        // The record bar no longer speaks of the entry, and shows no "Record: n".
        QCOMPARE(p->statusLabel()->text(), QString());
    }

private slots:
    void init()
    {
        fx = std::make_unique<CompetitionFixture>();
        fx->addCompetition("Cup", 9);
        fx->reconnect();
        stage = std::make_unique<testsupport::WindowTestScope>(QSize(1600, 1000));
    }
    void cleanup()
    {
        stage.reset();
        fx.reset();
    }

    // In the MDI area of a 1024 x 768 screen the route window fits, every
    // key and caption whole; its option column scrolls.
    void routeWindowFitsASmallScreen()
    {
        fx->addRoute(1, "North", 50000);
        stage->area()->resize(1024, 700);
        frmRoute* w = openRoutes();
        QApplication::processEvents();
        QCOMPARE(frameOutsideArea(w).join('\n'), QString());
        QCOMPARE(hiddenToolKeys(w).join('\n'), QString());
        QCOMPARE(clippedCaptions(w).join('\n'), QString());
        QVERIFY(w->picRoute0->width() > 300);
    }

    // A name of the 30 characters the column holds, wider than the box in
    // wide letters, shows from its start once it is saved and when the
    // route is shown again.
    void aLongNameShowsFromItsStart()
    {
        frmRoute* w = openRoutes();
        clickKey(w, "AddNew");
        QCOMPARE(QApplication::focusWidget(), w->txtRoute[1]);
        const QString name = QStringLiteral("WORLD CHAMPIONSHIP ROUTE WWWWW");
        QCOMPARE(name.size(), 30);
        QTest::keyClicks(w->txtRoute[1], name);
        clickKey(w, "Update");
        QCOMPARE(w->statusLabel()->text(), QString("Record: 1"));
        QCOMPARE(w->txtRoute[1]->text(), name);
        QCOMPARE(w->txtRoute[1]->cursorPosition(), 0);
        // A name of ordinary letters shows whole.
        clickKey(w, "Edit");
        type(w->txtRoute[1], "Nordic Championship Route Blue");
        clickKey(w, "Update");
        QCOMPARE(clippedBoxes(w).join('\n'), QString());
        QCOMPARE(w->txtRoute[1]->cursorPosition(), 0);
    }

    void routeIsEnteredCheckedAndStored()
    {
        frmRoute* w = openRoutes();
        QCOMPARE(w->statusLabel()->text(), QString("No Records"));
        for (const char* key : {"Edit", "WayPoint", "SecChPoints", "Canvas", "Photos", "Import", "Export"})
            QVERIFY2(!w->toolKey(key)->isEnabled(), key);
        QCOMPARE(int(gbytFormOpen[5]), 1);
        QCOMPARE(gfrmCalling.data(), static_cast<MdiForm*>(w));

        clickKey(w, "AddNew");
        QCOMPARE(w->txtRoute[0]->text(), QString("1"));
        QCOMPARE(w->txtRoute[2]->text(), QString("250 000"));
        QCOMPARE(w->statusLabel()->text(), QString("New Route"));
        QCOMPARE(QApplication::focusWidget(), w->txtRoute[1]);
        QTest::keyClicks(w->txtRoute[1], "North");
        QTest::keyClick(w->txtRoute[1], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->txtRoute[2]);
        QTest::keyClicks(w->txtRoute[2], "50000");
        QTest::keyClick(w->txtRoute[2], Qt::Key_Tab);
        QCOMPARE(w->txtRoute[2]->text(), QString("50 000"));
        clickKey(w, "Update");
        QCOMPARE(w->statusLabel()->text(), QString("Record: 1"));
        QCOMPARE(cell(*fx, "SELECT RouteName FROM Route WHERE RouteNr = 1").toString(), QString("North"));
        QCOMPARE(cell(*fx, "SELECT MapScale FROM Route WHERE RouteNr = 1").toInt(), 50000);
        QCOMPARE(cell(*fx, "SELECT OptSG + OptLegDist + OptSCsDist FROM Route WHERE RouteNr = 1").toInt(), -3);
        QVERIFY(w->toolKey("WayPoint")->isEnabled());

        ScriptedPrompts prompts;
        // A route without a name, and a number that exists, stay in the entry.
        clickKey(w, "AddNew");
        prompts.expectBox("Name the Route!!");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(QApplication::focusWidget(), w->txtRoute[1]);
        QTest::keyClicks(w->txtRoute[1], "South");
        type(w->txtRoute[0], "1");
        prompts.expectBox("").containing().title("RouteUpdate");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        clickKey(w, "Cancel");
        QCOMPARE(w->txtRoute[1]->text(), QString("North"));
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Route").toInt(), 1);

        clickKey(w, "Edit");
        // A scale above 1:300 000, of 0 or below (every minus) is refused; 50 000 stays stored.
        const std::pair<QString, QString> scales[] = {
            {"300001", "Map scale should be maximum 1:300 000"},
            {"0", "Map scale should be above 0 (1:50 000 is entered as 50000)."},
            {"-50000", "Map scale should be above 0 (1:50 000 is entered as 50000)."},
            {QStringLiteral("\u221250000"), "Map scale should be above 0 (1:50 000 is entered as 50000)."},
            {QLocale().negativeSign() + "50000", "Map scale should be above 0 (1:50 000 is entered as 50000)."},
        };
        for (const auto& [typed, refusal] : scales) {
            type(w->txtRoute[2], typed);
            prompts.expectBox(refusal).icon(vbExclamation);
            clickKey(w, "Update");
            QVERIFY2(prompts.done(), qPrintable(typed + ": " + prompts.report()));
            QCOMPARE(w->mode(), RecordWindow::Mode::Editing);
            QCOMPARE(cell(*fx, "SELECT MapScale FROM Route WHERE RouteNr = 1").toInt(), 50000);
        }
        type(w->txtRoute[2], "50000");
        prompts.expectBox("You have selected the option 'Generate Secret Check points at random.'", vbYes)
            .containing()
            .title("Orvane");
        clickOption(w->optRoute[5]);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // The choice is stored as made.
        QCOMPARE(cell(*fx, "SELECT OptSCsDist FROM Route WHERE RouteNr = 1").toInt(), 0);
        QVERIFY(w->optRoute[5]->isChecked());
    }

    // The route's name and a point's description take no more characters
    // than their columns store: what the box shows is what is saved.
    void boxesTakeWhatTheirColumnsStore()
    {
        frmRoute* w = openRoutes();
        clickKey(w, "AddNew");
        const QString name = QString("Championship route of the north 2026");
        QTest::keyClicks(w->txtRoute[1], name);
        QCOMPARE(w->txtRoute[1]->text(), name.left(30));
        clickKey(w, "Update");
        QCOMPARE(cell(*fx, "SELECT RouteName FROM Route WHERE RouteNr = 1").toString(), name.left(30));

        frmWaypoint* p = openPoints(w);
        QVERIFY(p);
        ScriptedPrompts prompts;
        clickKey(p, "AddNew");
        chooseEntry(p->cboWaypoint[0], "SP");
        type(p->txtWaypoint[1], "59");
        type(p->txtWaypoint[2], "18.6510");
        type(p->txtWaypoint[5], "018");
        type(p->txtWaypoint[6], "03.4560");
        const QString description = QString("Church tower at the crossing, west side. ").repeated(3);
        type(p->txtWaypoint[8], description);
        QCOMPARE(p->txtWaypoint[8]->text(), description.left(100));
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT Description FROM Waypoint WHERE WpSortKey = 1").toString(), description.left(100));
    }

    void pointsAreTypedCheckedAndSketched()
    {
        fx->addRouteRow(1, "North", 50000, {{"OptSG", -1}, {"OptLegDist", -1}, {"OptSCsDist", -1}});
        frmRoute* w = openRoutes();
        frmWaypoint* p = openPoints(w);
        QVERIFY(p);
        QCOMPARE(int(gbytFormOpen[6]), 1);
        ScriptedPrompts prompts;

        clickKey(p, "AddNew");
        QStringList offered;
        for (int i = 0; i < p->cboWaypoint[0]->count(); ++i)
            offered << p->cboWaypoint[0]->itemText(i);
        QCOMPARE(offered, (QStringList{"SG9", "SG27", "SP", "TP1", "TP2", "TP3", "TP4", "TP5", "TP6", "TP7", "FP"}));
        clickKey(p, "Cancel");

        addPoint(p, prompts, "SP", {"59", "18.6510"}, {"018", "03.4560"});
        QCOMPARE(cell(*fx, "SELECT Latitude FROM Waypoint WHERE WpSortKey = 1").toDouble(), 59.31085);
        QCOMPARE(cell(*fx, "SELECT Longitude FROM Waypoint WHERE WpSortKey = 1").toDouble(), -18.0576);
        QCOMPARE(cell(*fx, "SELECT Timed FROM Waypoint WHERE WpSortKey = 1").toInt(), 1);
        QCOMPARE(cell(*fx, "SELECT Canvas FROM Waypoint WHERE WpSortKey = 1").toString(), QString(" "));
        QCOMPARE(cell(*fx, "SELECT Description FROM Waypoint WHERE WpSortKey = 1").toString(), QString("-"));

        // TP1 in decimal degrees, TP2 in degrees, minutes and seconds, FP back in minutes.
        clickOption(p->optWaypoint[0]);
        QCOMPARE(p->txtWaypoint[1]->text(), orvane::testsupport::localDecimal("59.31085"));
        addPoint(p, prompts, "TP1", {"59.47751667"}, {"18.0576"});
        clickOption(p->optWaypoint[2]);
        addPoint(p, prompts, "TP2", {"59", "28", "39.06"}, {"018", "23", "27.36"});
        clickOption(p->optWaypoint[1]);
        addPoint(p, prompts, "FP", {"59", "18.6510"}, {"018", "23.4560"});
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1").toInt(), 4);
        QCOMPARE(cell(*fx, "SELECT Latitude FROM Waypoint WHERE WpSortKey = 3").toDouble(),
                 59 + 28 / 60.0 + 39.06 / 3600);
        const double leg1 = cell(*fx, "SELECT LegDist FROM Waypoint WHERE WpSortKey = 2").toDouble();
        QVERIFY(std::abs(leg1 - 10.0) < 0.1);
        QVERIFY(p->lblWaypoint[11]->text().endsWith(" NM"));
        QVERIFY(p->lblWaypoint[15]->text().endsWith(QChar(0xB0)));

        // The sketch: red legs, and the route distance.
        QVERIFY(colourCount(w->picRoute0->image(), QColor(255, 0, 0)) > 50);
        QVERIFY2(QRegularExpression("^\\d+(" + QRegularExpression::escape(orvane::testsupport::localDecimal("."))
                                     + "\\d+)? NM$")
                     .match(w->lblLabels[7]->text())
                     .hasMatch(),
                 qPrintable(w->lblLabels[7]->text()));

        // TP1 edited with a map length 3 % short: the check warns after the save.
        QTest::mouseClick(p->findChild<QWidget*>("cmdFirst"), Qt::LeftButton);
        QTest::mouseClick(p->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        QCOMPARE(p->cboWaypoint[0]->currentText(), QString("TP1"));
        clickKey(p, "Edit");
        const double mm = leg1 * 1852000 / 50000 * 0.97;
        type(p->txtWaypoint[9], QString::number(mm, 'f', 2));
        QCOMPARE(p->statusLabel()->text(), QString("Edit record"));
        prompts.expectBox("Is the leg distance and true track measured on the map correct?").title("Check Legdistance");
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(p->statusLabel()->text(), QString());

        // A time typed at 70 kt becomes the map length.
        clickKey(p, "Edit");
        type(p->txtWaypoint[14], "01:53");
        prompts.expectBox("Is the leg distance and true track measured on the map correct?");
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT MapLegDist FROM Waypoint WHERE WpSortKey = 2").toDouble(), 81.39);
        // TP2 saved afterwards without touching its time keeps its map length.
        QTest::mouseClick(p->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        const double tp2 = cell(*fx, "SELECT MapLegDist FROM Waypoint WHERE WpSortKey = 3").toDouble();
        clickKey(p, "Edit");
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT MapLegDist FROM Waypoint WHERE WpSortKey = 3").toDouble(), tp2);

        // A start gate: no gate of the other direction, no question.
        clickKey(p, "AddNew");
        chooseEntry(p->cboWaypoint[0], "SG9");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(p->txtWaypoint[1]->text(), QString());
        type(p->txtWaypoint[1], "59");
        type(p->txtWaypoint[2], "10");
        type(p->txtWaypoint[5], "18");
        type(p->txtWaypoint[6], "0");
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT Waypoint FROM Waypoint WHERE WpSortKey = -1").toString(), QString("SG"));
        QCOMPARE(cell(*fx, "SELECT LegTT FROM Waypoint WHERE WpSortKey = -1").toDouble(), 9.0);

        // The sketch's popup shows the gate; ticking it draws it and keeps the choice.
        const int blackBefore = colourCount(w->picRoute0->image(), QColor(0, 0, 0));
        QTest::mouseClick(w->picRoute0, Qt::RightButton, {}, QPoint(20, 20));
        QCOMPARE(w->mnuRoute->title(), QString("PopRoute"));
        QAction* sg = w->mnuRouteSub[0];
        QCOMPARE(sg->text(), QString("Show SG9"));
        QVERIFY(sg->isEnabled());
        clickItem(w->mnuRoute, sg);
        QVERIFY(w->mbolShow[ShowSG1]);
        QCOMPARE(QSettings().value("Properties/RouteSG1").toString(), QString("True"));
        QVERIFY(colourCount(w->picRoute0->image(), QColor(0, 0, 0)) > blackBefore);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        // The gate of the other direction is offered once it exists, named
        // as stored, and Yes copies its position.
        clickKey(p, "AddNew");
        prompts.expectBox("Do you wnt to Copy SG9 to SG27", vbYes).title("Copy SG");
        chooseEntry(p->cboWaypoint[0], "SG27");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(p->txtWaypoint[1]->text(), QString("59"));
        // Cancel shows TP1 again, whose map length was left 3 % short.
        prompts.expectBox("Is the leg distance and true track measured on the map correct?").title("Check Legdistance");
        clickKey(p, "Cancel");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void letterBoxesAndDeletionQuestions()
    {
        fx->addRouteRow(1, "North", 50000, {{"OptSG", -1}, {"OptLegDist", -1}, {"OptLG", -1}});
        fx->addWaypoint(1, 1, "SP", 59.0, -18.0);
        fx->addWaypoint(1, 2, "TP1", 59.2, -18.0);
        fx->addWaypoint(1, 3, "TP2", 59.2, -18.3);
        fx->addWaypoint(1, 10, "LG", 59.0, -18.0, {{"LegTT", 9}, {"MapLegDist", 200}});
        fx->addRouteRow(2, "South", 50000, {{"OptSG", -1}, {"OptLegDist", -1}});
        fx->addWaypoint(2, 1, "SP", 58.0, -17.0);
        frmRoute* w = openRoutes();
        frmWaypoint* p = openPoints(w);
        ScriptedPrompts prompts;

        // The hemisphere letter turns over on any key but a lone modifier or Tab.
        clickKey(p, "Edit");
        QLineEdit* ns = p->txtWaypoint[0];
        QTest::mouseClick(ns, Qt::LeftButton);
        QCOMPARE(ns->text(), QString("N"));
        QTest::keyClick(ns, Qt::Key_Down);
        QCOMPARE(ns->text(), QString("S"));
        QTest::keyClick(ns, Qt::Key_Shift);
        QCOMPARE(ns->text(), QString("S"));
        QTest::keyClick(ns, Qt::Key_N);
        QCOMPARE(ns->text(), QString("n"));
        QTest::keyClick(ns, Qt::Key_Tab);
        QCOMPARE(ns->text(), QString("N"));
        clickKey(p, "Cancel");


        // The last landing gate: Yes turns the route's landing-gate option off.
        QTest::mouseClick(p->findChild<QWidget*>("cmdLast"), Qt::LeftButton);
        QCOMPARE(p->cboWaypoint[0]->currentText(), QString("LG9"));
        prompts.expectBox("You are deleting the last Landing Gate, are you sure you not whant to use Landing Gates?", vbYes)
            .title("Delete LG");
        clickKey(p, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT OptLG FROM Route").toInt(), 0);
        QVERIFY(w->optRoute[11]->isChecked());
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1").toInt(), 3);

        // The open point window follows the route window to another route.
        QTest::mouseClick(w->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        QCOMPARE(p->lblWaypoint[0]->text(), QString("Route:  2,  South"));
        QCOMPARE(p->cboWaypoint[0]->currentText(), QString("SP"));
    }

    void spacingWarningComesOncePerShowing()
    {
        fx->addRouteRow(1, "North", 50000, {{"OptSG", -1}, {"OptLegDist", -1}});
        fx->addWaypoint(1, -1, "SG", 58.9, -18.0, {{"LegTT", 9}});
        fx->addWaypoint(1, 1, "SP", 59.0, -18.0);
        fx->addWaypoint(1, 2, "TP1", 59.1667, -18.0, {{"MapLegDist", 370.4}, {"LegTT", 0}});
        for (auto [nr, mm] : {std::pair{1, 111.12}, std::pair{2, 203.72}, std::pair{3, 222.24}})
            fx->addSecretCp(1, 1, nr, 59.05, -18.0, 0, mm);
        // Route 2: 26 checkpoints 2.5 NM apart.
        fx->addRouteRow(2, "Long", 50000, {{"OptLegDist", -1}});
        fx->addWaypoint(2, 1, "SP", 59.0, -18.0);
        fx->addWaypoint(2, 2, "TP1", 60.0, -18.0, {{"MapLegDist", 2500.0}, {"LegTT", 0}});
        for (int nr = 1; nr <= 26; ++nr)
            fx->addSecretCp(2, 1, nr, 59.0 + nr * 0.04, -18.0, nr * 2.5, nr * 92.6);
        ScriptedPrompts prompts;
        prompts.expectBox("The folow distance is to short\r\nSC1/2 to SC1/3").title("Distanse between time check is to short");
        frmRoute* w = openRoutes();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->lblLabels[8]->text(), QString("3"));
        QCOMPARE(w->lblLabels[11]->text(), QString("3"));
        // A redraw after a popup choice does not warn again.
        QTest::mouseClick(w->picRoute0, Qt::RightButton, {}, QPoint(20, 20));
        clickItem(w->mnuRoute, w->mnuRouteSub[0]);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        // Route 2 has more time checks than a route may have; going there says so.
        prompts.expectBox("There are more than 25 timechecks").title("Too many timechecks");
        QTest::mouseClick(w->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->lblLabels[8]->text(), QString("26"));
    }

    void gpsUtilityImportReplacesThePoints()
    {
        fx->addRoute(1, "North", 50000);
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint").toInt(), 5);
        const QString kF = "F ID        Lat          Lon           Comment";
        auto line = [&](const QString& name, const QString& lat, const QString& lon) {
            QString l = ("W " + name).leftJustified(int(kF.indexOf("Lat")), ' ') + lat;
            l = l.leftJustified(int(kF.indexOf("Lon")), ' ') + lon;
            return l;
        };
        const QStringList good{"I  GPSU 4.04", "M  E 0 0 0 0 0 0 0 0 0 0 0 0 0 WGS 84", "U  LAT LON DM", kF,
                               line("SP", "N59 10.0000", "E018 00.0000"), line("TP1", "N59 20.0000", "E018 00.0000"),
                               line("FP", "N59 20.0000", "E018 20.0000"), line("SC1/1", "N59 15.0000", "E018 00.0000")};
        const QString goodPath = fx->folder() + "route.txt", badPath = fx->folder() + "nou.txt";
        auto write = [](const QString& path, const QStringList& lines) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(lines.join("\r\n").toLatin1());
        };
        write(goodPath, good);
        QStringList bad = good;
        bad.removeAt(2);
        write(badPath, bad);

        frmRoute* w = openRoutes();
        QToolButton* import = qobject_cast<QToolButton*>(w->toolBar()->widgetForAction(w->toolKey("Import")));
        QVERIFY(import && import->isEnabled());
        QAction* gpsu = w->mnuImport->findChild<QAction*>("mnuImportGPSU");
        QVERIFY(gpsu->isEnabled());
        QVERIFY(w->mnuImport->findChild<QAction*>("mnuImportGoogle")->isEnabled());
        ScriptedPrompts prompts;

        // A file without its U line is refused before anything is asked or deleted.
        prompts.expectOpenFile(badPath);
        prompts.expectBox("Coordinate system should be;").containing();
        QTimer::singleShot(0, this, [&] { clickItem(w->mnuImport, gpsu); });
        QTest::mouseClick(import, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint").toInt(), 5);

        // A checkpoint farther from its leg's start than the leg is long
        // (SC1/2 21 NM from SP on a leg of 10 NM) refuses the file, naming it.
        const QString beyondPath = fx->folder() + "beyond.txt";
        write(beyondPath, QStringList(good) << line("SC1/2", "N59 31.0000", "E018 00.0000"));
        prompts.expectOpenFile(beyondPath);
        prompts.expectBox("The file beyond.txt was not imported: these checkpoints lie off their legs.\nSC1/2: Distance to "
                          "Check Point along the leg is beyond next Waypoint!")
            .containing()
            .title("Error on Importing GPSU Route");
        QTimer::singleShot(0, this, [&] { clickItem(w->mnuImport, gpsu); });
        QTest::mouseClick(import, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint").toInt(), 5);

        // A test flown on the route: named first, No keeps every point.
        fx->addCompetitor(1, "Anna", "Berg");
        fx->addNavTest(3, 1);
        fx->addTrackPoint(3, 1, QDateTime(QDate(2024, 6, 1), QTime(10, 10)), 59.0, 18.0);
        // The question from the plan of the route replaced, after the
        // question about the points the file deletes.
        const QString flown = "Importing \"" + QFileInfo(goodPath).fileName()
                              + "\" over route 1 changes what the tests flown on "
                                "this route hold:\nTest 3: 1 track, 0 planning answers, 0 target answers, 0 take-off times\n"
                                "Test 3: the planning list will no longer print (it scores routes of three legs or "
                                "more; the route has 2 legs): This route has no leg!\n";
        const QString deleting = "The database contains 5 waypoint for this route. \r\nDo you want to deleat these records?";
        prompts.expectOpenFile(goodPath);
        prompts.expectBox(deleting, vbYes).title("Warning");
        prompts.expectBox(flown, vbNo).containing().title("Warning").defaultButton(2);
        QTimer::singleShot(0, this, [&] { clickItem(w->mnuImport, gpsu); });
        QTest::mouseClick(import, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint").toInt(), 5);

        prompts.expectOpenFile(goodPath);
        prompts.expectBox(deleting, vbYes).title("Warning");
        prompts.expectBox(flown, vbYes).containing().title("Warning");
        // A notice after the distances are stored: OK alone; the point window opens.
        prompts.expectBox("Preliminary distances for Legs and distances to Secret Checkpoints have been calculated.")
            .containing()
            .title("Route Info")
            .style(vbOKOnly | vbExclamation);
        QTimer::singleShot(0, this, [&] { clickItem(w->mnuImport, gpsu); });
        QTest::mouseClick(import, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint").toInt(), 3);
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint WHERE Timed = 1").toInt(), 3);
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM SecretCp").toInt(), 1);
        QVERIFY(cell(*fx, "SELECT LegDist FROM Waypoint WHERE WpSortKey = 2").toDouble() > 9.9);
        QVERIFY(frmWaypoint::loaded());
        QVERIFY(frmSecretCp::loaded());
    }

    // A file that is no GPS Utility route (empty, binary, UTF-16, no point
    // line, point lines naming no point of a route), one that names a point
    // twice, one with a NUL among a point's digits or a point beyond the
    // route's limits, and one too large to import are refused before the
    // question: nothing is asked or deleted.
    void aFileThatIsNoRouteDeletesNothing()
    {
        fx->addRoute(1, "North", 50000);
        const QString kF = "F ID        Lat          Lon           Comment";
        QString sp = "W SP";
        sp = sp.leftJustified(int(kF.indexOf("Lat")), ' ') + "N59 10.0000";
        sp = sp.leftJustified(int(kF.indexOf("Lon")), ' ') + "E018 00.0000";
        const QString good = QStringList{"I  GPSU 4.04", "U  LAT LON DM", kF, sp}.join("\r\n");
        const QString nulSp = QString(sp).replace(int(kF.indexOf("Lat")) + 2, 1, QChar(0));
        const QString northSp = QString(sp).replace(int(kF.indexOf("Lat")) + 1, 2, "81");
        // A file saved as UTF-16 is read as its text: one of header lines
        // alone is no route, as in UTF-8.
        QByteArray utf16;
        for (QChar c : QStringList{"I  GPSU 4.04", "U  LAT LON DM", kF}.join("\r\n")) {
            utf16.append(char(c.unicode() & 0xff));
            utf16.append(char(c.unicode() >> 8));
        }
        struct Case {
            const char* name;
            QByteArray bytes;
            QString text = "This file is not a GPSU file.";
            QString title = "Orvane";
            int style = vbOKOnly;
            qint64 sparseSize = 0; // a file of this size, holding nothing
        };
        const Case cases[] = {
            {"empty.txt", QByteArray()},
            {"binary.txt", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xfe", 19)},
            {"utf16.txt", QByteArray("\xff\xfe", 2) + utf16},
            {"header.txt", "I  GPSU 4.04\r\nU  LAT LON DM\r\n" + kF.toLatin1() + "\r\nR\r\n" + sp.toLatin1()},
            // The point repeated would break the database's key after the
            // delete question: it is refused before it.
            {"repeat.txt", (good + "\r\n" + sp).toLatin1(),
             "The file repeat.txt holds the point SP twice: line 5 repeats line 4.", "Error on Importing GPSU Route",
             vbOKOnly | vbExclamation},
            // A waypoint list: point lines, none naming a point of a route.
            {"waypoints.txt",
             QStringList{"I  GPSU 4.04", "U  LAT LON DM", kF, QString(sp).replace(2, 2, "P1"),
                         QString(sp).replace(2, 3, "XX1"), QString(sp).replace(2, 2, "F9"),
                         QString(sp).replace(2, 3, "S11")}
                 .join("\r\n")
                 .toLatin1(),
             "The file waypoints.txt holds no route point (SG, SP, TP1 to TP7, FP or a secret checkpoint SC1/1 to "
             "SC9/9): the route is not changed.",
             "Error on Importing GPSU Route", vbOKOnly | vbExclamation},
            // A NUL among the digits, and a point beyond the route's limits:
            // named with the line, never stored as another value.
            {"nul.txt", (good.left(good.size() - sp.size()) + nulSp).toLatin1(), "Line 4 cannot be read: a NUL stands among the digits of the latitude's degrees.\n" + nulSp,
             "Error on Importing GPSU Route", vbOKOnly | vbExclamation},
            {"north.txt", (good.left(good.size() - sp.size()) + northSp).toLatin1(),
             "Line 4 cannot be imported: the latitude " + CStr(81 + 10 / 60.0) + QChar(0x00B0)
                 + " N is beyond 80" + QChar(0x00B0) + "; the route is not changed.\n" + northSp,
             "Error on Importing GPSU Route", vbOKOnly | vbExclamation},
            {"huge.txt", QByteArray(),
             QString("The file huge.txt (%1 MB) is not read: a file to import holds at most %2 MB.")
                 .arg(QLocale().toString(1024.0, 'f', 1), QLocale().toString(100)),
             "Orvane", vbOKOnly | vbExclamation, qint64(1) << 30},
        };
        frmRoute* w = openRoutes();
        // A checkpoint of the route, stored after the window drew it.
        fx->addSecretCp(1, 1, 1, 59.1, -18.1, 2.5, 18.5);
        QToolButton* import = qobject_cast<QToolButton*>(w->toolBar()->widgetForAction(w->toolKey("Import")));
        QAction* gpsu = w->mnuImport->findChild<QAction*>("mnuImportGPSU");
        for (const Case& c : cases) {
            const QString path = fx->folder() + c.name;
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
            if (c.sparseSize > 0)
                QVERIFY(f.resize(c.sparseSize));
            f.close();
            ScriptedPrompts prompts;
            prompts.expectOpenFile(path);
            prompts.expectBox(c.text).title(c.title).style(c.style);
            QTimer::singleShot(0, this, [&] { clickItem(w->mnuImport, gpsu); });
            QTest::mouseClick(import, Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(QString(c.name) + ": " + prompts.report()));
            QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1").toInt(), 5);
            QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM SecretCp WHERE RouteNr = 1").toInt(), 1);
            QVERIFY(!frmWaypoint::loaded());
        }
    }

    // Under a locale whose decimal sign is neither "." nor "," (ar_EG's
    // "٫"), minutes typed with the keyboard's point or with a comma pass
    // and are stored as typed.
    void minutesWithPointOrCommaUnderAnotherSign()
    {
        LocaleGuard other(otherSignLocale());
        fx->addRouteRow(1, "North", 50000, {{"OptLegDist", -1}});
        frmRoute* w = openRoutes();
        frmWaypoint* p = openPoints(w);
        QVERIFY(p);
        ScriptedPrompts prompts;
        addPoint(p, prompts, "SP", {"59", "18.6510"}, {"018", "03,4560"});
        QCOMPARE(cell(*fx, "SELECT Latitude FROM Waypoint WHERE WpSortKey = 1").toDouble(), 59.31085);
        QCOMPARE(cell(*fx, "SELECT Longitude FROM Waypoint WHERE WpSortKey = 1").toDouble(), -18.0576);
        // The boxes show the stored minutes with the locale's sign.
        QCOMPARE(p->txtWaypoint[2]->text(), QString::fromUtf8("18٫651"));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void mendedFaultsHoldInTheWindows()
    {
        LocaleGuard comma(commaLocale());
        fx->addRouteRow(1, "East", 50000, {{"OptSG", -1}, {"OptLegDist", -1}});
        fx->addRouteRow(2, "North", 50000, {{"OptSG", -1}, {"OptLegDist", -1}, {"OptAlt", -1}, {"OptLG", -1}});
        fx->addWaypoint(2, -1, "SG", 58.9, -18.0, {{"LegTT", 9}});
        fx->addWaypoint(2, 1, "SP", 59.0, -18.0, {{"Altitude", 500}});
        // Legs of 6 NM measured as 225 mm (6.07 NM) each.
        fx->addWaypoint(2, 2, "TP1", 59.1, -18.0, {{"Altitude", 500}, {"MapLegDist", 225.0}, {"LegTT", 0}, {"Canvas", "A"}});
        fx->addWaypoint(2, 9, "FP", 59.2, -18.0, {{"Altitude", 500}, {"MapLegDist", 225.0}, {"LegTT", 0}});
        ScriptedPrompts prompts;
        frmRoute* w = openRoutes();
        QCOMPARE(w->txtRoute[0]->text(), QString("1"));
        QTest::mouseClick(w->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        QCOMPARE(w->txtRoute[0]->text(), QString("2"));

        // The popup is prepared from the route shown now, not the one shown at opening.
        QTest::mouseClick(w->picRoute0, Qt::RightButton, {}, QPoint(20, 20));
        QTRY_VERIFY(w->mnuRoute->isVisible());
        QCOMPARE(w->mnuRouteSub[0]->text(), QString("Show SG9"));
        QVERIFY(w->mnuRouteSub[0]->isEnabled());
        w->mnuRoute->hide();

        // The route distance is stored as the number drawn, in a comma locale too.
        QCOMPARE(w->lblLabels[7]->text(), QString("12,15 NM"));
        clickKey(w, "Edit");
        clickKey(w, "Update");
        QCOMPARE(cell(*fx, "SELECT RouteDist FROM Route WHERE RouteNr = 2").toDouble(), 12.15);

        // A changed start-point minimum altitude is stored although the route
        // uses a landing gate, and Yes carries it to the turning points.
        frmWaypoint* p = openPoints(w);
        QTest::mouseClick(p->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        QCOMPARE(p->cboWaypoint[0]->currentText(), QString("SP"));
        clickKey(p, "Edit");
        type(p->txtWaypoint[11], "1500");
        prompts.expectBox("Do you want to use 1500 ft as min altitude on the whole route?", vbYes).title("Min altitude");
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT Altitude FROM Waypoint WHERE RouteNr = 2 AND WpSortKey = 1").toInt(), 1500);
        QCOMPARE(cell(*fx, "SELECT Altitude FROM Waypoint WHERE RouteNr = 2 AND WpSortKey = 2").toInt(), 1500);
        QCOMPARE(cell(*fx, "SELECT Altitude FROM Waypoint WHERE RouteNr = 2 AND WpSortKey = 9").toInt(), 500);

        // Removing a canvas asks about observations of this route's tests only.
        fx->addNavTest(5, 1);
        fx->addCompetitor(1, "Anna", "Berg");
        fx->insertRow("Observations", {{"NavTestNr", 5}, {"CompNr", 1}, {"Target", "w"}, {"TargetNr", 2}, {"Observation", "c"}});
        QTest::mouseClick(p->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        QCOMPARE(p->cboWaypoint[0]->currentText(), QString("TP1"));
        clickKey(p, "Edit");
        chooseEntry(p->cboWaypoint[1], " ");
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT Canvas FROM Waypoint WHERE RouteNr = 2 AND WpSortKey = 2").toString(), QString(" "));
        fx->db().execute("UPDATE Waypoint SET Canvas = 'A' WHERE RouteNr = 2 AND WpSortKey = 2");
        fx->db().execute("UPDATE NavTest SET RouteNr = 2 WHERE NavTestNr = 5");
        clickKey(p, "Edit");
        chooseEntry(p->cboWaypoint[1], " ");
        prompts.expectBox("There are records in Target Observations.\r\nTo delete canvas in TP1 you have to select a Nav Test.")
            .title("Delete Canvas");
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT Canvas FROM Waypoint WHERE RouteNr = 2 AND WpSortKey = 2").toString(), QString("A"));
    }

    // Every length, width and course box of the waypoint window refuses a
    // negative value (whatever minus made it) and a text that is no number,
    // in words naming the box, stores nothing, and Cancel cancels.
    void lengthWidthAndCourseBoxesRefuseMinusAndNonNumbers()
    {
        fx->addRouteRow(1, "North", 50000, {{"OptLegDist", -1}, {"OptLG", -1}});
        fx->addWaypoint(1, 1, "SP", 59.0, -18.0);
        fx->addWaypoint(1, 2, "TP1", 59.1, -18.0, {{"MapLegDist", 225.0}, {"MapTT", 0.0}, {"LegTT", 0}});
        fx->addWaypoint(1, 9, "FP", 59.2, -18.0, {{"MapLegDist", 225.0}, {"MapTT", 0.0}, {"LegTT", 0}});
        fx->addWaypoint(1, 10, "LG", 59.21, -18.0, {{"LegTT", 9}, {"MapLegDist", 200.0}});
        ScriptedPrompts prompts;
        frmRoute* w = openRoutes();
        frmWaypoint* p = openPoints(w);
        const QString minus = QLocale().negativeSign();
        const QString negatives[] = {"-50", QStringLiteral("\u221250"), minus + "50", QStringLiteral("\u201350")};
        const QString nonNumbers[] = {"50-", "abc"};
        struct Box {
            const char* point;
            int box;
            const char* negative;  // the refusal's first line
            const char* notNumber; // the refusal of a text that is no number
            const char* sql;       // what stays stored
            double stored;
        };
        const Box boxes[] = {
            {"TP1", 9, "Leg distance measured in the map cannot be negative.", "Enter leg distance to waypoint, in mm.",
             "SELECT MapLegDist FROM Waypoint WHERE WpSortKey = 2", 225.0},
            {"TP1", 10, "True course measured in the map cannot be negative.", "Enter true track to waypoint.",
             "SELECT MapTT FROM Waypoint WHERE WpSortKey = 2", 0.0},
            {"LG9", 12, "Gate width cannot be negative.", "Enter the gate width in meters.",
             "SELECT MapLegDist FROM Waypoint WHERE WpSortKey = 10", 200.0},
        };
        for (const Box& b : boxes) {
            while (p->cboWaypoint[0]->currentText() != b.point)
                QTest::mouseClick(p->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
            QLineEdit* box = p->txtWaypoint[std::size_t(b.box)];
            auto expectRefused = [&](const QString& typed, const QString& text) {
                clickKey(p, "Edit");
                type(box, typed);
                prompts.expectBox(text).containing().icon(vbExclamation);
                clickKey(p, "Update");
                QVERIFY2(prompts.done(), qPrintable(typed + ": " + prompts.report()));
                QCOMPARE(p->mode(), RecordWindow::Mode::Editing);
                QCOMPARE(QApplication::focusWidget(), box);
                QCOMPARE(cell(*fx, b.sql).toDouble(), b.stored);
                // Cancel leaves the entry at once, whatever the box holds.
                clickKey(p, "Cancel");
                QVERIFY2(prompts.done(), qPrintable(typed + ": " + prompts.report()));
                QCOMPARE(p->mode(), RecordWindow::Mode::Browse);
                QCOMPARE(cell(*fx, b.sql).toDouble(), b.stored);
            };
            for (const QString& typed : negatives)
                expectRefused(typed, QString::fromUtf8(b.negative));
            for (const QString& typed : nonNumbers)
                expectRefused(typed, QString::fromUtf8(b.notNumber));
        }
        // Leaving a leg-distance box that holds no number says nothing yet.
        while (p->cboWaypoint[0]->currentText() != "TP1")
            QTest::mouseClick(p->findChild<QWidget*>("cmdPrevious"), Qt::LeftButton);
        clickKey(p, "Edit");
        type(p->txtWaypoint[9], "abc");
        QTest::mouseClick(p->txtWaypoint[10], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        clickKey(p, "Cancel");
        QCOMPARE(p->mode(), RecordWindow::Mode::Browse);
    }

    // The waypoint window reads each typed number once. The boxes take "."
    // and "," as the decimal sign but never a group separator for one: under
    // the locales whose group sign the decimal-sign rewrite turned into a
    // decimal sign, "1<group>200" (Latin or full-width) in the longitude
    // minutes, the map leg and course and the landing gate width is refused
    // naming both readings, and "12<decimal>5" is stored as read
    // (groupSignTyping). The
    // altitudes are read whole or refused in words naming the box (never
    // "13  Type mismatch", never a minus without a word).
    void typedNumbersAreReadOnceOrRefusedNamingBothReadings()
    {
        fx->addRouteRow(1, "North", 50000, {{"OptLegDist", -1}, {"OptLG", -1}, {"OptAlt", -1}});
        fx->addWaypoint(1, 1, "SP", 59.0, -18.0);
        fx->addWaypoint(1, 2, "TP1", 59.1, -18.0,
                        {{"Altitude", 500}, {"MapLegDist", 225.0}, {"MapTT", 0.0}, {"LegTT", 0}});
        fx->addWaypoint(1, 9, "FP", 59.2, -18.0, {{"MapLegDist", 225.0}, {"MapTT", 0.0}, {"LegTT", 0}});
        fx->addWaypoint(1, 10, "LG", 59.21, -18.0, {{"LegTT", 9}, {"MapLegDist", 200.0}});
        ScriptedPrompts prompts;
        frmRoute* w = openRoutes();
        frmWaypoint* p = openPoints(w);
        QVERIFY(p);
        struct Case {
            QString locale;
            QString point;
            int box;
            QString typed;
            double stored;   // NaN: refused
            QString refusal; // contained in the refusal
        };
        const double refused = std::nan("");
        QList<Case> cases{
            {"de_DE", "TP1", 6, "1.200", refused, "Longitude minutes: \"1.200\" can be read as 1200 or as 1,2."},
            {"th_TH", "TP1", 10, "1,200", refused, "True course: \"1,200\" can be read as 1200 or as 1.2."},
            {"ja_JP", "TP1", 9, "1,200", refused, "Leg distance: \"1,200\" can be read as 1200 or as 1.2."},
            {"de_DE", "TP1", 11, "1.500", refused, "Min Leg alt: \"1.500\" is 1500 feet only with its marks between groups of digits"},
            {"fa_IR", "TP1", 11, "1,500", refused, QStringLiteral("is 1500 feet only with its marks between groups of digits")},
            {"de_DE", "TP1", 11, "12,5", refused, "Min Leg alt: \"12,5\" is no whole number of feet."},
            {{}, "TP1", 11, "abc", refused, "Min Leg alt: \"abc\" is no altitude."},
            {{}, "TP1", 11, QStringLiteral("\u200E\u2212\u06F5\u06F0\u06F0"), refused, "is below 0."},
            {"fa_IR", "TP1", 11, QStringLiteral("\u06F1\u066C\u06F5\u06F0\u06F0"), 1500, {}},
        };
        // Each locale's forms in the longitude minutes and the landing gate width.
        for (const GroupSignTyping& t : groupSignTyping())
            cases << Case{t.locale, "TP1", 6, t.grouped, refused, t.bothReadings}
                  << Case{t.locale, "LG9", 12, t.fullWidth, refused, t.bothReadings}
                  << Case{t.locale, "LG9", 12, t.grouped, refused, "Gate width: \"" + t.grouped + "\" " + t.bothReadings}
                  << Case{t.locale, "LG9", 12, t.decimal, 12.5, {}};
        for (const Case& c : cases) {
            std::optional<LocaleGuard> g;
            if (!c.locale.isEmpty())
                g.emplace(QLocale(c.locale));
            const QString typed = c.typed;
            const QString where = c.locale + " " + typed;
            QTest::mouseClick(p->findChild<QWidget*>("cmdFirst"), Qt::LeftButton);
            for (int i = 0; i < 5 && p->cboWaypoint[0]->currentText() != c.point; ++i)
                QTest::mouseClick(p->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
            QCOMPARE(p->cboWaypoint[0]->currentText(), c.point);
            const int key = c.point == "LG9" ? 10 : 2;
            const QString column = c.box == 11 ? "Altitude" : c.box == 10 ? "MapTT" : c.box == 6 ? "Longitude" : "MapLegDist";
            const QString sql = "SELECT " + column + " FROM Waypoint WHERE WpSortKey = " + QString::number(key);
            const double before = cell(*fx, sql).toDouble();
            QLineEdit* box = p->txtWaypoint[std::size_t(c.box)];
            clickKey(p, "Edit");
            type(box, typed);
            if (std::isnan(c.stored)) {
                prompts.expectBox(c.refusal).containing().icon(vbExclamation);
                clickKey(p, "Update");
                QVERIFY2(prompts.done(), qPrintable(where + ": " + prompts.report()));
                QCOMPARE(p->mode(), RecordWindow::Mode::Editing);
                QCOMPARE(QApplication::focusWidget(), box);
                QCOMPARE(cell(*fx, sql).toDouble(), before);
                clickKey(p, "Cancel");
                QCOMPARE(p->mode(), RecordWindow::Mode::Browse);
                continue;
            }
            clickKey(p, "Update");
            QVERIFY2(prompts.done(), qPrintable(where + ": " + prompts.report()));
            QCOMPARE(p->mode(), RecordWindow::Mode::Browse);
            QCOMPARE(cell(*fx, sql).toDouble(), c.stored);
        }
    }

    // A longitude typed as E 0 reads back as E 0 (a longitude of 0 has no
    // hemisphere: it shows the letter a new point starts with).
    void aZeroLongitudeTypedEastShowsEast()
    {
        fx->addRouteRow(1, "North", 50000);
        fx->addWaypoint(1, 1, "SP", 59.0, -18.0);
        ScriptedPrompts prompts;
        frmRoute* w = openRoutes();
        frmWaypoint* p = openPoints(w);
        QVERIFY(p);
        QCOMPARE(p->coordinates->boxes[4]->text(), QString("E"));
        clickKey(p, "Edit");
        type(p->coordinates->boxes[5], "0");
        type(p->coordinates->boxes[6], "0");
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(p->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(cell(*fx, "SELECT Longitude FROM Waypoint WHERE WpSortKey = 1").toDouble(), 0.0);
        QCOMPARE(p->coordinates->boxes[4]->text(), QString("E"));
        QCOMPARE(p->coordinates->boxes[5]->text(), QString("0"));
    }

    // A turning point moved in the waypoint window: the open navigation-test
    // window marks "Recalculate Time on Track" for the finish-point times of
    // the old route, and the checkpoint window shows the leg as stored now,
    // not a map measurement taken before the point moved.
    void aMovedPointReachesFinishTimesAndLegLengths()
    {
        fx->addRouteRow(1, "North", 250000, {{"OptLegDist", 0}, {"OptSCsDist", -1}});
        fx->addWaypoint(1, 1, "SP", 59.0, -18.0);
        // An old map measurement: 116.6 mm at 1:250 000 is 15.74 NM.
        fx->addWaypoint(1, 2, "TP1", 59.2, -18.0, {{"MapLegDist", 116.6}});
        fx->addWaypoint(1, 9, "FP", 59.2, -18.3);
        fx->addCompetitor(1, "Anna", "Berg", "SWE", "SE-ABC", 90);
        fx->addCompetitor(2, "Per", "Dahl", "SWE", "SE-DEF", 100);
        fx->addNavTest(1, 1);
        fx->addStartListEntry(1, 1, 1, QTime(10, 0), QTime(10, 30), 0, 0);
        fx->addStartListEntry(1, 2, 2, QTime(10, 10), QTime(10, 40), 0, 0);
        fx->reconnect();
        ScriptedPrompts prompts;
        frmRoute* w = openRoutes();
        frmWaypoint* p = openPoints(w);
        // The legs as the points give them (an edit of the start point stores them).
        clickKey(p, "Edit");
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(std::fabs(cell(*fx, "SELECT LegDist FROM Waypoint WHERE WpSortKey = 2").toDouble() - 12.0) < 0.01);

        NavTestWindow* nav = frmNavTest_Dll::open();
        QVERIFY(QTest::qWaitForWindowExposed(nav));
        QCOMPARE(nav->txtNavTest[0]->text(), QString("1"));
        // 10:30 is not what 12 + 9.2 NM at 90 kt give: marked, then recalculated.
        QVERIFY(nav->cmdNavTest[1]->property("hint").toBool());
        QTest::mouseClick(nav->cmdNavTest[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!nav->cmdNavTest[1]->property("hint").toBool());
        const double before = cell(*fx, "SELECT FPTime FROM \"Order\" WHERE CompNr = 1").toDouble();

        // TP1 moves 6 NM further north (59° 18').
        p->activateWindow();
        QTest::mouseClick(p->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        QCOMPARE(p->cboWaypoint[0]->currentText(), QString("TP1"));
        clickKey(p, "Edit");
        type(p->txtWaypoint[2], "18");
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(std::fabs(cell(*fx, "SELECT LegDist FROM Waypoint WHERE WpSortKey = 2").toDouble() - 18.0) < 0.01);
        QVERIFY(nav->cmdNavTest[1]->property("hint").toBool());
        QCOMPARE(cell(*fx, "SELECT FPTime FROM \"Order\" WHERE CompNr = 1").toDouble(), before);
        QTest::mouseClick(nav->cmdNavTest[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!nav->cmdNavTest[1]->property("hint").toBool());
        // About 6 NM more of the first leg and a longer second leg: later at FP.
        QVERIFY(cell(*fx, "SELECT FPTime FROM \"Order\" WHERE CompNr = 1").toDouble() > before + 4.0 / 1440);

        clickKey(w, "SecChPoints");
        frmSecretCp* sc = frmSecretCp::loaded();
        QVERIFY(sc);
        QCOMPARE(sc->legs->combo->currentText(), QString("1"));
        QCOMPARE(sc->legs->length->text(), vbFormat(18.0, "##0.00") + " NM");
    }

    // Editing only a point's description keeps its stored position to the
    // last digit (the boxes show it rounded); a latitude retyped is read
    // from its boxes while the longitude not retyped stays as stored.
    void aPositionNotRetypedKeepsItsStoredValue()
    {
        const double lat = 48.5496638333, lon = -18.0123456789;
        fx->addRouteRow(1, "North", 250000);
        fx->addWaypoint(1, 1, "SP", lat, lon);
        fx->addWaypoint(1, 2, "TP1", 48.7, -18.0);
        fx->addWaypoint(1, 9, "FP", 48.7, -18.3);
        fx->reconnect();
        ScriptedPrompts prompts;
        frmWaypoint* p = openPoints(openRoutes());
        QCOMPARE(p->cboWaypoint[0]->currentText(), QString("SP"));
        clickKey(p, "Edit");
        type(p->txtWaypoint[8], "Church");
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT Description FROM Waypoint WHERE WpSortKey = 1").toString(), QString("Church"));
        QCOMPARE(cell(*fx, "SELECT Latitude FROM Waypoint WHERE WpSortKey = 1").toDouble(), lat);
        QCOMPARE(cell(*fx, "SELECT Longitude FROM Waypoint WHERE WpSortKey = 1").toDouble(), lon);

        clickKey(p, "Edit");
        type(p->txtWaypoint[2], "30");
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT Latitude FROM Waypoint WHERE WpSortKey = 1").toDouble(), 48.5);
        QCOMPARE(cell(*fx, "SELECT Longitude FROM Waypoint WHERE WpSortKey = 1").toDouble(), lon);
    }

    // Deleting a turning point of a route a test has flown names the test and
    // what it holds first, No by default; Yes takes the answers given for the
    // point with it and keeps every other answer with its point.
    void deletingAPointOfAFlownRouteNamesItsTests()
    {
        fx->addRouteRow(1, "North", 50000, {{"OptLegDist", 0}});
        fx->addWaypoint(1, 1, "SP", 59.0, -18.0);
        fx->addWaypoint(1, 2, "TP1", 59.2, -18.0, {{"Canvas", "K"}});
        fx->addWaypoint(1, 3, "TP2", 59.2, -18.3, {{"Canvas", "A"}});
        fx->addWaypoint(1, 9, "FP", 59.4, -18.3);
        fx->addCompetitor(1, "Anna", "Berg");
        fx->addCompetitor(2, "Per", "Dahl");
        fx->addNavTest(2, 1);
        for (int comp : {1, 2}) {
            fx->addStartListEntry(2, comp, comp, QTime(10, 5 * comp));
            fx->addTrackPoint(2, comp, QDateTime(QDate(2024, 6, 1), QTime(10, 10)), 59.0, 18.0);
            fx->addPlanningAnswer(2, comp, 1, 0, QVariant());
            fx->addObservation(2, comp, "w", 2, "c");
            fx->addObservation(2, comp, "w", 3, "n");
        }
        fx->reconnect();
        frmWaypoint* p = openOnSecondPoint();
        QVERIFY(p);
        ScriptedPrompts prompts;
        QCOMPARE(p->cboWaypoint[0]->currentText(), QString("TP1"));
        // One question says it all: what goes, and what moves to which place.
        const QString question = "Deleting TP1 changes the results of the tests flown on this route:\n"
                                 "Test 2: 2 tracks, 2 planning answers, 4 target answers, 2 take-off times\n"
                                 "Deleted from test 2: 2 answers to mark K at TP1, the planning answers of leg 1 (2 crews)\n"
                                 "Moved in test 2: 2 answers to mark A at TP2 move with TP2 from place 3 to 2\n"
                                 "Scored again in test 2: 2 crews (1 Anna Berg, 2 Per Dahl)\n"
                                 "Test 2: the planning list will no longer print (it scores routes of three legs or "
                                 "more; the route has 2 legs): This route has no leg!\n"
                                 "Everything else they hold is then counted on the changed route.\n"
                                 "Delete TP1?";
        const std::map<int, QString> listed = testsupport::listResults(2);
        prompts.expectBox(question, vbNo).title("Delete Waypoint").defaultButton(2);
        clickKey(p, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint").toInt(), 4);
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Observations").toInt(), 4);
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM GroundRes").toInt(), 2);

        // Another copy of the program on the same file stores a third crew's
        // answer at TP1 while the question is open: Yes stores nothing and
        // the question comes again, naming it.
        fx->addCompetitor(3, "Eva", "Ek");
        Database other;
        other.open(fx->path());
        prompts.expectBox(question, vbYes).title("Delete Waypoint").defaultButton(2).whileShown([&] {
            other.execute("INSERT INTO Observations (NavTestNr, CompNr, Target, TargetNr, Observation) VALUES (2, 3, 'w', 2, 'i')");
        });
        prompts.expectBox(QString(question)
                              .replace("4 target answers", "5 target answers")
                              .replace("2 answers to mark K at TP1", "3 answers to mark K at TP1"),
                          vbNo)
            .title("Delete Waypoint");
        clickKey(p, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint").toInt(), 4);
        other.execute("DELETE FROM Observations WHERE CompNr = 3");
        other.close();

        prompts.expectBox(question, vbYes).title("Delete Waypoint").defaultButton(2);
        clickKey(p, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint").toInt(), 3);
        // TP1's answers went with it; TP2's stand at TP2's place now.
        QCOMPARE(cell(*fx, "SELECT group_concat(CompNr || TargetNr || Observation) FROM (SELECT * FROM Observations "
                           "ORDER BY CompNr)").toString(),
                 QString("12n,22n"));
        // The planning of the legs that became one went with it, as the question said.
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM GroundRes").toInt(), 0);
        // The crews named are those whose list results changed (the planning
        // list, stopping on legs never measured, now stops on two legs).
        std::set<int> changed = testsupport::changedCrews(listed, testsupport::listResults(2));
        changed.erase(0);
        QCOMPARE(changed, (std::set<int>{1, 2}));
    }

    // Deleting the start point of a flown route leaves the stored
    // finish-point times behind the route: the question says so, the
    // checkpoint and targets of leg 1 go with their leg, and Yes marks the
    // test for "Recalculate Time on Track".
    void deletingTheStartPointNamesTheTimesThatNoLongerHold()
    {
        fx->addRouteRow(1, "North", 50000, {{"OptLegDist", 0}});
        fx->addWaypoint(1, 1, "SP", 59.0, -18.0);
        fx->addWaypoint(1, 2, "TP1", 59.2, -18.0, {{"LegDist", 12.0}, {"LegTT", 360.0}});
        fx->addWaypoint(1, 9, "FP", 59.4, -18.3, {{"LegDist", 14.7}, {"LegTT", 35.0}});
        fx->addPhoto(1, 1, 3, 10, 3);
        fx->addCompetitor(1, "Anna", "Berg");
        fx->addNavTest(2, 1);
        fx->addStartListEntry(2, 1, 1, QTime(10, 5), QTime(11, 5), 270, 10);
        fx->addTrackPoint(2, 1, QDateTime(QDate(2024, 6, 1), QTime(10, 10)), 59.0, 18.0);
        fx->addObservation(2, 1, "p", 3, "c");
        fx->reconnect();
        clearTimesNoLongerHold(2);
        frmWaypoint* p = openPoints(openRoutes());
        QVERIFY(p);
        QCOMPARE(p->cboWaypoint[0]->currentText(), QString("SP"));
        ScriptedPrompts prompts;
        const std::map<int, QString> listed = testsupport::listResults(2);
        prompts.expectBox("Deleting SP changes the results of the tests flown on this route:\n"
                          "Test 2: 1 track, 0 planning answers, 1 target answer, 1 take-off time\n"
                          "Deleted from test 2: 1 answer to photo 3\n"
                          "Scored again in test 2: 1 crew (1 Anna Berg)\n"
                          "Test 2: the stored finish-point times of 1 crew no longer hold (Recalculate Time on Track)\n"
                          "On the route: photo 3 goes with leg 1\n"
                          "Everything else they hold is then counted on the changed route.\n"
                          "Delete SP?",
                          vbYes)
            .title("Delete Waypoint")
            .defaultButton(2);
        // TP1 and FP are closer than the route's spacing: the reload says so.
        prompts.expectBox("The folow distance is to short").containing();
        clickKey(p, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Photo").toInt(), 0);
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Observations").toInt(), 0);
        QVERIFY(timesNoLongerHold(2));
        clearTimesNoLongerHold(2);
        QCOMPARE(testsupport::changedCrews(listed, testsupport::listResults(2)), std::set<int>{1});
    }

    // A turning point moved so that the route turns back on itself there is
    // asked about before anything is stored: No keeps the entry open and the
    // file as it was; Yes stores the point with its legs measured.
    void aProcedureTurnIsAskedBeforeThePointIsStored()
    {
        fx->addRouteRow(1, "North", 50000, {{"OptLegDist", 0}});
        fx->addWaypoint(1, 1, "SP", 59.0, -18.0);
        fx->addWaypoint(1, 2, "TP1", 59.2, -18.0, {{"LegDist", 12.0}, {"LegTT", 360.0}});
        fx->addWaypoint(1, 9, "FP", 59.0, -18.1, {{"LegDist", 12.2}, {"LegTT", 194.0}});
        fx->reconnect();
        frmWaypoint* p = openOnSecondPoint();
        QVERIFY(p);
        QCOMPARE(p->cboWaypoint[0]->currentText(), QString("TP1"));
        ScriptedPrompts prompts;
        const QByteArray before = fx->fileBytes();
        clickKey(p, "Edit");
        type(p->txtWaypoint[2], "18");
        prompts.expectBox("Procedure turn in TP 1 is ", vbNo).containing().icon(vbExclamation);
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(prompts.shown().last().text.endsWith("\nDo you want keep TP 1?"));
        QCOMPARE(p->mode(), RecordWindow::Mode::Editing);
        QVERIFY(fx->fileBytes() == before);

        prompts.expectBox("Procedure turn in TP 1 is ", vbYes).containing();
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(p->mode(), RecordWindow::Mode::Browse);
        QVERIFY(std::abs(cell(*fx, "SELECT Latitude FROM Waypoint WHERE WpSortKey = 2").toDouble() - 59.3) < 1e-9);
        // 18 NM north, then back south-south-west to FP.
        QVERIFY(std::abs(cell(*fx, "SELECT LegDist FROM Waypoint WHERE WpSortKey = 2").toDouble() - 18.0) < 0.1);
        QVERIFY(cell(*fx, "SELECT LegDist FROM Waypoint WHERE WpSortKey = 9").toDouble() > 18.0);
    }

    // Moving, changing or adding a turning point of a route a test has flown
    // names the test, what it holds and what goes first, No by default: No
    // stores nothing and leaves the entry open, Yes stores the point. Edit
    // and Update alone ask nothing.
    void movingAPointOfAFlownRouteAsksFirst()
    {
        fx->addRouteRow(1, "North", 50000, {{"OptLegDist", 0}});
        fx->addWaypoint(1, 1, "SP", 59.0, -18.0);
        fx->addWaypoint(1, 2, "TP1", 59.2, -18.0, {{"Canvas", "K"}, {"Timed", 1}, {"LegDist", 12.0}, {"LegTT", 360.0}});
        fx->addWaypoint(1, 9, "FP", 59.4, -18.3, {{"LegDist", 14.7}, {"LegTT", 35.0}});
        // Slow enough that the time at TP1 is not at the most a point costs.
        fx->addCompetitor(1, "Anna", "Berg", "SWE", QString(), 44);
        fx->addNavTest(2, 1);
        fx->addStartListEntry(2, 1, 1, QTime(10, 5), QTime(), 270, 10);
        // The crew flies north along the meridian of SP and TP1: TP1 moved
        // changes when he passed it.
        for (int i = 0; i <= 120; ++i)
            fx->addTrackPoint(2, 1, QDateTime(QDate(2024, 6, 1), QTime(10, 10)).addSecs(10 * i), 59.0 + 0.002 * i, 18.0);
        for (int leg : {1, 2})
            fx->addPlanningAnswer(2, 1, leg, 0, 0.01);
        for (int place : {1, 2, 3})
            fx->addObservation(2, 1, "w", place, QString("snf").mid(place - 1, 1));
        fx->reconnect();
        frmWaypoint* p = openOnSecondPoint();
        QVERIFY(p);
        ScriptedPrompts prompts;
        QCOMPARE(p->cboWaypoint[0]->currentText(), QString("TP1"));
        clickKey(p, "Edit");
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(p->mode(), RecordWindow::Mode::Browse);

        clickKey(p, "Edit");
        type(p->txtWaypoint[2], "6");
        const std::map<int, QString> listed = testsupport::listResults(2);
        const QString question = "Moving TP1 changes the results of the tests flown on this route:\n"
                                 "Test 2: 1 track, 2 planning answers, 3 target answers, 1 take-off time\n"
                                 "Scored again in test 2: 1 crew (1 Anna Berg)\n"
                                 "Everything else they hold is then counted on the changed route.\n"
                                 "Store TP1?";
        prompts.expectBox(question, vbNo).title("Update Waypoint").defaultButton(2);
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(p->mode(), RecordWindow::Mode::Editing);
        QCOMPARE(cell(*fx, "SELECT Latitude FROM Waypoint WHERE WpSortKey = 2").toDouble(), 59.2);
        prompts.expectBox(question, vbYes).title("Update Waypoint").defaultButton(2);
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(p->mode(), RecordWindow::Mode::Browse);
        QVERIFY(std::abs(cell(*fx, "SELECT Latitude FROM Waypoint WHERE WpSortKey = 2").toDouble() - 59.1) < 1e-9);
        // The crew named is the one whose list result changed.
        QCOMPARE(testsupport::changedCrews(listed, testsupport::listResults(2)), std::set<int>{1});
        // Its mark changed, it is asked again under its own word.
        clickKey(p, "Edit");
        chooseEntry(p->cboWaypoint[1], "A");
        // A mark changes no score: the question says the answers given for
        // the old mark count for the new one.
        prompts.expectBox("Changing TP1 changes what the tests flown on this route hold:\n"
                          "Test 2: 1 track, 2 planning answers, 3 target answers, 1 take-off time\n"
                          "Kept in test 2: 1 answer given for mark K at TP1 then counts for mark A\n"
                          "Everything else they hold is then counted on the changed route.\n"
                          "Store TP1?",
                          vbNo)
            .title("Update Waypoint")
            .defaultButton(2);
        clickKey(p, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        clickKey(p, "Cancel");
        QCOMPARE(cell(*fx, "SELECT Canvas FROM Waypoint WHERE WpSortKey = 2").toString(), QString("K"));

        // A point added between TP1 and FP splits leg 2: the question names
        // the planning of that leg that goes and FP's answer moving on with FP.
        // The new legs are measured within the change, so the plan scores
        // the route as it is stored.
        const std::map<int, QString> beforeAdding = testsupport::listResults(2);
        prompts.expectBox("Adding TP2 changes the results of the tests flown on this route:\n"
                          "Test 2: 1 track, 2 planning answers, 3 target answers, 1 take-off time\n"
                          "Deleted from test 2: the planning answers of leg 2 (1 crew)\n"
                          "Moved in test 2: 1 answer given at FP moves with FP from place 3 to 4\n"
                          "Scored again in test 2: 1 crew (1 Anna Berg)\n"
                          "Everything else they hold is then counted on the changed route.\n"
                          "Store TP2?",
                          vbYes)
            .title("Update Waypoint")
            .defaultButton(2);
        addPoint(p, prompts, "TP2", {"59", "18"}, {"018", "10"});
        // The crew named is the one whose list results changed (the planning
        // list, which stopped on two legs, prints again on three).
        std::set<int> changed = testsupport::changedCrews(beforeAdding, testsupport::listResults(2));
        changed.erase(0);
        QCOMPARE(changed, std::set<int>{1});
        // The legs stored are the ones the plan scored.
        QVERIFY(cell(*fx, "SELECT LegDist FROM Waypoint WHERE WpSortKey = 3").toDouble() > 0);
        // Leg 1 did not change: its planning answer stays.
        QCOMPARE(cell(*fx, "SELECT group_concat(LegNr) FROM GroundRes").toString(), QString("1"));
        QCOMPARE(cell(*fx, "SELECT group_concat(TargetNr || Observation) FROM (SELECT * FROM Observations "
                           "ORDER BY TargetNr)").toString(),
                 QString("1s,2n,4f"));
    }

    void exportFollowsTheSketchAndPopupSettingsAreChecked()
    {
        frmRoute::registerOpener("Export", [] {});
        fx->addRouteRow(1, "Empty", 50000, {{"OptSG", -1}});
        fx->addRouteRow(2, "North", 50000, {{"OptSG", -1}});
        fx->addWaypoint(2, -1, "SG", 58.9, -18.0, {{"LegTT", 9}});
        fx->addWaypoint(2, 1, "SP", 59.0, -18.0);
        fx->addWaypoint(2, 9, "FP", 59.2, -18.0);
        QSettings().setValue("Properties/RouteSG1", "True");
        QSettings().setValue("Properties/RouteLG1", "maybe");

        // A stored choice that is no Boolean stops the popup's preparation at
        // that key, with the standard box: the keys before it are taken, the
        // items keep their design state.
        ScriptedPrompts prompts;
        prompts.expectBox("13  Type mismatch").title("frmRoute/SetMenu").style(vbOKOnly);
        frmRoute* w = openRoutes();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(w->mbolShow[ShowSG1]);
        QVERIFY(w->mnuRouteSub[3]->isVisible());
        QCOMPARE(w->mnuRouteSub[3]->text(), QString("Show LG"));

        // A route without points cannot be exported; one drawn can.
        QWidget* exportKey = w->toolBar()->widgetForAction(w->toolKey("Export"));
        QCOMPARE(w->txtRoute[0]->text(), QString("1"));
        QVERIFY(!exportKey->isEnabled());
        QTest::mouseClick(w->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        QCOMPARE(w->txtRoute[0]->text(), QString("2"));
        QVERIFY(exportKey->isEnabled());
        clickKey(w, "Edit");
        QVERIFY(!exportKey->isEnabled());
        clickKey(w, "Cancel");
        QVERIFY(exportKey->isEnabled());
        QTest::mouseClick(w->findChild<QWidget*>("cmdPrevious"), Qt::LeftButton);
        QVERIFY(!exportKey->isEnabled());
        QTest::mouseClick(w->findChild<QWidget*>("cmdNext"), Qt::LeftButton);

        // The right-click prepares the popup again: the bad value refuses it
        // once more; mended, the popup opens with the stored choice.
        prompts.expectBox("13  Type mismatch").title("frmRoute/SetMenu");
        QTest::mouseClick(w->picRoute0, Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!w->mnuRoute->isVisible());
        QSettings().setValue("Properties/RouteLG1", "False");
        QTest::mouseClick(w->picRoute0, Qt::RightButton, {}, QPoint(20, 20));
        QTRY_VERIFY(w->mnuRoute->isVisible());
        QCOMPARE(w->mnuRouteSub[0]->text(), QString("Show SG9"));
        QVERIFY(w->mnuRouteSub[0]->isChecked());
        QVERIFY(!w->mnuRouteSub[3]->isVisible());
        w->mnuRoute->hide();
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    // A new map scale of a flown route times every leg anew: the plan's
    // question first, No by default; No keeps the entry open and the file as
    // it was; Yes stores it and marks the test's finish-point times.
    void aMapScaleOfAFlownRouteAsksFirst()
    {
        fx->addRouteRow(1, "North", 50000, {{"OptLegDist", -1}}); // legs measured on the map
        fx->addWaypoint(1, 1, "SP", 59.0, -18.0);
        fx->addWaypoint(1, 9, "FP", 59.4, -18.3, {{"MapLegDist", 40.0}, {"MapTT", 35.0}});
        fx->addCompetitor(1, "Anna", "Berg");
        fx->addNavTest(2, 1);
        fx->addStartListEntry(2, 1, 1, QTime(10, 5), QTime(11, 0), 270, 10);
        fx->addTrackPoint(2, 1, QDateTime(QDate(2024, 6, 1), QTime(10, 10)), 59.0, 18.0);
        fx->reconnect();
        clearTimesNoLongerHold(2);
        frmRoute* w = openRoutes();
        ScriptedPrompts prompts;
        clickKey(w, "Edit");
        w->txtRoute[2]->clear();
        QTest::mouseClick(w->txtRoute[2], Qt::LeftButton);
        QTest::keyClicks(w->txtRoute[2], "100000");
        // The crew's single track point is charged alike on either scale:
        // only his finish-point time changes.
        const QString question = "Changing the map scale of route 1 to 1:100000 changes what the tests flown "
                                 "on this route hold:\n"
                                 "Test 2: 1 track, 0 planning answers, 0 target answers, 1 take-off time\n"
                                 "Test 2: the stored finish-point times of 1 crew no longer hold (Recalculate Time on "
                                 "Track)\n"
                                 "Everything else they hold is then counted on the changed route.\n"
                                 "Store the map scale?";
        prompts.expectBox(question, vbNo).title("Update Route").defaultButton(2);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Editing);
        QCOMPARE(cell(*fx, "SELECT MapScale FROM Route").toInt(), 50000);
        QVERIFY(!timesNoLongerHold(2));
        prompts.expectBox(question, vbYes).title("Update Route").defaultButton(2);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(cell(*fx, "SELECT MapScale FROM Route").toInt(), 100000);
        QVERIFY(timesNoLongerHold(2));
        clearTimesNoLongerHold(2);
    }

    // An Update of a flown route that gives it a number another route holds
    // is refused before any question, nothing stored; a free number with an
    // option changed: the plan's question first, then the route, its test
    // following, under its new number.
    void anEditedRouteIsAskedThenRenumbered()
    {
        fx->addRouteRow(1, "North", 50000, {{"OptLegDist", -1}});
        fx->addWaypoint(1, 1, "SP", 59.0, -18.0);
        // The leg measured on the map is shorter than the one calculated.
        fx->addWaypoint(1, 9, "FP", 59.4, -18.3, {{"MapLegDist", 40.0}, {"LegDist", 26.6}, {"LegTT", 334.0}});
        fx->addRouteRow(2, "South", 50000);
        fx->addCompetitor(1, "Anna", "Berg");
        fx->addNavTest(2, 1);
        fx->addStartListEntry(2, 1, 1, QTime(10, 5), QTime(11, 0));
        fx->addTrackPoint(2, 1, QDateTime(QDate(2024, 6, 1), QTime(10, 10)), 59.0, 18.0);
        fx->reconnect();
        frmRoute* w = openRoutes();
        ScriptedPrompts prompts;
        clickKey(w, "Edit");
        type(w->txtRoute[0], "2");
        clickOption(w->optRoute[3]); // legs calculated from the positions
        prompts.expectBox("Table Route: the key exists already").containing().title("RouteUpdate");
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Editing);
        QCOMPARE(cell(*fx, "SELECT OptLegDist FROM Route WHERE RouteNr = 1").toInt(), -1);
        QCOMPARE(cell(*fx, "SELECT RouteNr FROM NavTest WHERE NavTestNr = 2").toInt(), 1);

        type(w->txtRoute[0], "5");
        const std::map<int, QString> listed = testsupport::listResults(2);
        const QString question = "Changing \"Leg distance and TT\" of route 1 to Calculated from Lat/Lon changes the "
                                 "results of the tests flown on this route:\n";
        prompts.expectBox(question, vbNo).containing().title("Update Route").defaultButton(2);
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Editing);
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Route WHERE RouteNr = 5").toInt(), 0);
        prompts.expectBox(question, vbYes).containing();
        clickKey(w, "Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(cell(*fx, "SELECT OptLegDist FROM Route WHERE RouteNr = 5").toInt(), 0);
        QCOMPARE(cell(*fx, "SELECT RouteNr FROM NavTest WHERE NavTestNr = 2").toInt(), 5);
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 5").toInt(), 2);
        QCOMPARE(w->txtRoute[0]->text(), QString("5"));
        // The crew named is the one whose list results changed.
        QVERIFY2(prompts.shown().last().text.contains("\nScored again in test 2: 1 crew (1 Anna Berg)\n"),
                 qPrintable(prompts.shown().last().text));
        QCOMPARE(testsupport::changedCrews(listed, testsupport::listResults(2)), std::set<int>{1});
    }

    void routeDeletionIsWholeOrRefused()
    {
        fx->buildSmallCompetition(); // route 1 flown by test 1
        fx->addRoute(2, "South");
        fx->db().execute("UPDATE Waypoint SET MapLegDist = 80, LegTT = 90 WHERE WpSortKey > 1");
        ScriptedPrompts prompts;
        frmRoute* w = openRoutes();
        // A route a test flies is refused before any question, naming the test.
        const QString routeName = w->txtRoute[1]->text();
        prompts.expectBox("Route No 1 " + routeName + " cannot be deleted: navigation test 1 flies it. Delete that test "
                          "or give it another route first.")
            .title("Delete Route")
            .icon(vbExclamation);
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 1").toInt(), 5);
        QCOMPARE(w->txtRoute[0]->text(), QString("1"));

        QTest::mouseClick(w->findChild<QWidget*>("cmdNext"), Qt::LeftButton);
        const QString name = w->txtRoute[1]->text();
        prompts.expectBox("Do you really want to delete route No 2 " + name + "?", vbYes);
        clickKey(w, "Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Route WHERE RouteNr = 2").toInt(), 0);
        QCOMPARE(cell(*fx, "SELECT COUNT(*) FROM Waypoint WHERE RouteNr = 2").toInt(), 0);
        QCOMPARE(w->txtRoute[0]->text(), QString("1"));
        QCOMPARE(w->statusLabel()->text(), QString("Record: 1"));
    }
};

QTEST_MAIN(TestRouteWindows)
#include "test_route_windows.moc"
