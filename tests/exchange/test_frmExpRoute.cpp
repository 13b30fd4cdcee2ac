// The route export window driven from the route window's Export menu: the
// route list and its checkpoint box, a KML file and a SkyDemon plan written,
// an existing file replaced only by a whole new one, a typed name, and a
// failing writer or a cancelled dialog that keep what was there.
#include "exchange/RouteExport.h"
#include "exchange/frmExpRoute.h"
#include "database/Globals.h"
#include "routes/frmRoute.h"
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TypedText.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolBar>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

// QTRY_VERIFY polls until the menu shows, since actionGeometry needs a laid-out menu to give the
// item's place. When the wait runs out it marks the test failed but returns only from this helper,
// so the caller goes on and sees no window.
void clickItem(QMenu* menu, QAction* item)
{
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// The bytes are read without text mode, so line ends stay as written. A file that can't be opened
// gives an empty string, which compares equal to an empty file; the "file kept" checks therefore
// need a path known to hold text.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Qt Test runs each private slot as a test, with init before it and cleanup after it, so every
// test starts from a new database and none relies on another's exports. openExport stands outside
// the slots section and is not run as a test.
class TestFrmExpRoute : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    // Declared after scope, so that it is also destroyed first if cleanup has not run.
    std::unique_ptr<CompetitionFixture> fx;

    // Opens the export window as a user does: a press on the toolbar's Export key, then a click on
    // the menu entry with the object name given. Gives null when the key or entry is missing or
    // disabled, or when no window came up, so callers check the result before using it. A window
    // that is merely slow to show only brings a warning.
    frmExpRoute* openExport(frmRoute* route, const char* entry)
    {
        auto* key = qobject_cast<QToolButton*>(route->toolBar()->widgetForAction(route->toolKey("Export")));
        QAction* item = route->mnuExport->findChild<QAction*>(entry);
        if (!key || !key->isEnabled() || !item || !item->isEnabled())
            return nullptr;
        // Queued before the press, because an open menu can hold the press in its own event loop
        // until an item is picked; a click written after the press would then come too late.
        QTimer::singleShot(0, this, [&] { clickItem(route->mnuExport, item); });
        QTest::mouseClick(key, Qt::LeftButton);
        frmExpRoute* w = frmExpRoute::loaded();
        if (w && !QTest::qWaitForWindowExposed(w))
            qWarning("export window not exposed");
        return w;
    }

private slots:
    // Three routes for three cases: Alpha has a start gate and a secret checkpoint, Bravo has
    // points but no checkpoint, and Delta is a bare route row without points.
    void init()
    {
        scope = std::make_unique<WindowTestScope>(QSize(1600, 1000));
        fx = std::make_unique<CompetitionFixture>();
        fx->addCompetition("Cup", 27);
        fx->addRoute(1, "Alpha");
        fx->addWaypoint(1, -1, "SG", 58.98, -18.0, {{"LegTT", 27}});
        fx->addSecretCp(1, 2, 1, 59.1667, -18.16, 5.0, 37.0);
        fx->addRoute(2, "Bravo");
        fx->addRouteRow(4, "Delta", 200000);
        // No route number in the condition, so the points of Alpha and Bravo are both set. The
        // limits are strict: sort key 2 gets 45, while key 1 and the gate at -1 keep their own
        // track.
        fx->db().execute("UPDATE Waypoint SET LegTT = 45 WHERE WpSortKey > 1 AND WpSortKey < 10");
        fx->reconnect();
    }
    // The reverse of the order in init, so the fixture goes while the window scope still stands.
    void cleanup()
    {
        fx.reset();
        scope.reset();
    }

    // One window is used throughout and the steps build on each other: the first export makes the
    // file that the second replaces, and the cancelled dialog at the end must leave that second
    // file alone.
    void kmlExportReplacesOnlyWhole()
    {
        frmRoute* route = frmRoute::open();
        QVERIFY(QTest::qWaitForWindowExposed(route));
        QTest::qWait(250);
        frmExpRoute* w = openExport(route, "mnuExportGoogle");
        QVERIFY(w);
        QCOMPARE(w->caption(), QString("Export route data to KML-file"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join(QLatin1Char('\n'))));
        // Delta is counted too: a route without points is still offered, and the writer is what
        // fails on it.
        QCOMPARE(w->cboExpRoute->count(), 3);
        QCOMPARE(w->cboExpRoute->currentText(), QString("Alpha"));
        // The menu entry picks the format: option 0 is the KML file here, option 1 the SkyDemon
        // plan in skyDemonPlanAndFailure.
        QVERIFY(w->optExpRoute[0]->isChecked());
        QVERIFY(w->chkExpRoute[0]->isEnabled());
        QVERIFY(!w->chkExpRoute[1]->isEnabled() && !w->chkExpRoute[2]->isEnabled());

        // Bravo has no checkpoints: the box is cleared and disabled.
        QTest::mouseClick(w->chkExpRoute[0], Qt::LeftButton, {}, QPoint(6, w->chkExpRoute[0]->height() / 2));
        QVERIFY(w->chkExpRoute[0]->isChecked());
        chooseEntry(w->cboExpRoute, "Bravo");
        QVERIFY(!w->chkExpRoute[0]->isChecked() && !w->chkExpRoute[0]->isEnabled());
        chooseEntry(w->cboExpRoute, "Alpha");
        QVERIFY(w->chkExpRoute[0]->isEnabled());
        // The visit to Bravo cleared the box and coming back only enabled it, so it is ticked
        // again; SC2/1 in the file below depends on this. The click goes 6 pixels from the left
        // edge to land on the indicator.
        QTest::mouseClick(w->chkExpRoute[0], Qt::LeftButton, {}, QPoint(6, w->chkExpRoute[0]->height() / 2));

        // A new file, then the same path again: replaced, with the box first.
        ScriptedPrompts prompts;
        const QString path = fx->folder() + "alpha.kml";
        // Answers are queued before the press, since the dialog and the box both come up while the
        // click is still being handled.
        prompts.expectSaveFile(path).title("Export Route to KML-file").defaultSuffix("kml");
        prompts.expectBox("Route Alpha successfully exported to " + path).title("Route export");
        QTest::mouseClick(w->cmdExpRoute, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        const QString written = fileText(path);
        QVERIFY(written.contains("<name>SC2/1</name>"));
        // The expected text is built straight from the database rows, so this checks that the
        // window passes on the right route and box state and that the file holds the whole
        // document.
        QCOMPARE(written, kmlRouteDocument("Alpha", readRouteExportRows(1, true), true).text);
        QCOMPARE(QSettings().value("FilePath/RouteOut").toString(), fx->folder());

        // A typed name: "." becomes "_"; the route stays the one picked.
        w->cboExpRoute->lineEdit()->selectAll();
        QTest::keyClicks(w->cboExpRoute->lineEdit(), "Leg 1.2");
        prompts.expectSaveFile(path);
        // This box comes only because the first export left a file at the same path; the exports
        // to new names below go without it.
        prompts.expectBox("File " + path + " removed.\r\nNew file will be created!");
        prompts.expectBox("Route Leg 1_2 successfully exported to " + path).title("Route export");
        QTest::mouseClick(w->cmdExpRoute, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(fileText(path).contains("<name>Leg 1_2</name>"));
        // A turning point of Alpha: the typed text changed the document's name, not the points.
        QVERIFY(fileText(path).contains("<name>TP3</name>"));

        // A "/" or a quote in the name: the dialog proposes one file in the
        // folder, and taking the proposal writes it there.
        w->cboExpRoute->lineEdit()->selectAll();
        QTest::keyClicks(w->cboExpRoute->lineEdit(), "Day \"B\" 1/2");
        // Each quote and the slash become "-" in the file name only. Inside the document the name
        // stays as typed, with its quotes escaped as &quot;.
        const QString proposed = fx->folder() + "Day -B- 1-2";
        prompts.expectSaveFile(proposed + ".kml");
        prompts.expectBox("Route Day \"B\" 1/2 successfully exported to " + proposed + ".kml").title("Route export");
        QTest::mouseClick(w->cmdExpRoute, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // The last two prompts are the save dialog and the result box, so size() - 2 is the
        // dialog. Its proposal has no suffix; the ".kml" is added to the path that is taken.
        QCOMPARE(prompts.shown().at(prompts.shown().size() - 2).directory, proposed);
        QVERIFY(fileText(proposed + ".kml").contains("<name>Day &quot;B&quot; 1/2</name>"));

        // A name Windows keeps for a device is proposed with a "_", one
        // with a right-to-left override without it.
        for (const auto& [typed, name] : {std::pair{QStringLiteral("con"), QStringLiteral("con_")},
                                          std::pair{QStringLiteral("Lake\u202Elmk"), QStringLiteral("Lakelmk")}}) {
            w->cboExpRoute->lineEdit()->selectAll();
            testsupport::typeText(w->cboExpRoute->lineEdit(), typed);
            prompts.expectSaveFile(fx->folder() + name + ".kml");
            // The box quotes the route as typed but the path as cleaned: "con" is reported as
            // route con, written to con_.kml.
            prompts.expectBox("Route " + typed + " successfully exported to " + fx->folder() + name + ".kml")
                .title("Route export");
            QTest::mouseClick(w->cmdExpRoute, Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(prompts.shown().at(prompts.shown().size() - 2).directory, fx->folder() + name);
            QVERIFY(QFileInfo::exists(fx->folder() + name + ".kml"));
        }

        // A cancelled dialog writes nothing.
        const QString kept = fileText(path);
        prompts.expectFileCancel(PromptRequest::Kind::SaveFile);
        QTest::mouseClick(w->cmdExpRoute, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        // The path still holds the "Leg 1_2" export, so an equal text here means a real file was
        // kept and not that both reads came back empty.
        QCOMPARE(fileText(path), kept);
    }

    // The window has no close box and no system menu: clicks where they
    // would stand leave it open, and its toolbar's Close closes it.
    void closesOnlyThroughItsToolbar()
    {
        frmRoute* route = frmRoute::open();
        QVERIFY(QTest::qWaitForWindowExposed(route));
        QTest::qWait(250);
        frmExpRoute* w = openExport(route, "mnuExportGoogle");
        QVERIFY(w);
        QMdiSubWindow* sub = w->subWindow();
        QVERIFY(sub);
        QVERIFY(!(sub->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(sub->windowFlags() & Qt::WindowSystemMenuHint));
        for (const QStyle::SubControl control : {QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarSysMenu}) {
            // The place is worked out as if both hints were set, because the window itself has
            // neither button to ask for.
            const QPoint at = titleBarButton(sub, control, Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
            // QMdiSubWindow follows the title bar button under the pointer through mouse moves.
            // Without a move onto the spot, the click might press no button even if one were
            // there, and the test would prove nothing.
            QTest::mouseMove(sub, sub->rect().center());
            QTest::mouseMove(sub, at);
            QTest::mouseClick(sub, Qt::LeftButton, {}, at);
            QTest::qWait(50);
            // Carries out pending deleteLater calls now, so that a window closed by the click
            // would already be missing from loaded().
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(frmExpRoute::loaded(), control == QStyle::SC_TitleBarCloseButton ? "close box" : "system menu");
            // An open popup would take the next click for itself, so it is closed before the loop
            // goes on.
            if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                menu->close();
        }
        // loaded() alone would not tell a hidden window from an open one.
        QVERIFY(sub->isVisible());

        auto* close = qobject_cast<QToolButton*>(w->findChild<QToolBar*>("tbrExpRoute")->widgetForAction(
            w->findChild<QAction*>("Close")));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmExpRoute::loaded());
    }

    // A route name holding a control character (taken from another
    // competition file) is named, and the file of that name stays as it was.
    void aRouteNameTheKmlFileCannotHoldIsNamed()
    {
        // Set by SQL, so the name reaches the database without passing through the route window's
        // text box.
        fx->db().execute("UPDATE Route SET RouteName = ? WHERE RouteNr = 2", {QStringLiteral("Bra\u0001vo")});
        frmRoute* route = frmRoute::open();
        QVERIFY(QTest::qWaitForWindowExposed(route));
        QTest::qWait(250);
        frmExpRoute* w = openExport(route, "mnuExportGoogle");
        QVERIFY(w);
        chooseEntry(w->cboExpRoute, QStringLiteral("Bra\u0001vo"));
        ScriptedPrompts prompts;
        const QString path = fx->folder() + "bravo.kml";
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the route of the day before");
        old.close();
        prompts.expectSaveFile(path);
        // XML 1.0 has no way to write U+0001, not even as a character reference, so it can't be
        // escaped as a quote is. The box spells the sign out as <U+0001> to make it visible, and
        // it follows the dialog directly, with no "removed" box between.
        prompts.expectBox("Export Unsuccessful: the route name \"Bra<U+0001>vo\" holds <U+0001>, a sign a KML file "
                          "cannot hold. Correct it in the route window, then export again.")
            .title("Route export");
        QTest::mouseClick(w->cmdExpRoute, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fileText(path), QString("the route of the day before"));
    }

    void skyDemonPlanAndFailure()
    {
        // Takes away only Bravo's start point; Alpha stays whole for the export that must succeed
        // first.
        fx->db().execute("DELETE FROM Waypoint WHERE RouteNr = 2 AND WpSortKey = 1");
        frmRoute* route = frmRoute::open();
        QVERIFY(QTest::qWaitForWindowExposed(route));
        QTest::qWait(250);
        frmExpRoute* w = openExport(route, "mnuExportSky");
        QVERIFY(w);
        QVERIFY(w->optExpRoute[1]->isChecked());
        // Alpha does have a checkpoint, so it is the SkyDemon format that keeps the box disabled.
        QVERIFY(!w->chkExpRoute[0]->isEnabled());

        ScriptedPrompts prompts;
        const QString path = fx->folder() + "alpha.flightplan";
        prompts.expectSaveFile(path).title("Export Route to SkyDemon").defaultSuffix("flightplan");
        // Yes makes the start gate the plan's airfield, which is why Start below is the gate's
        // position, 58.98 and -18.0, and not the start point's.
        prompts.expectBox("Do you want to use SG as take of and landing airfild?", vbYes).title("Export SkyDemon");
        prompts.expectBox("Route Alpha successfully exported to " + path).title("Route export");
        QTest::mouseClick(w->cmdExpRoute, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        const QString plan = fileText(path);
        QVERIFY(plan.contains("Start=\"" + skyDemonPosition(58.98, -18.0) + "\""));
        QCOMPARE(plan.count("<RhumbLineRoute"), 6);

        // Bravo has no start point: the writer fails, the old file stays.
        chooseEntry(w->cboExpRoute, "Bravo");
        // The same path as Alpha's plan, so both failures below are tried against a file that has
        // something to lose.
        prompts.expectSaveFile(path);
        prompts.expectBox("Export Unsuccessful").title("Route export");
        QTest::mouseClick(w->cmdExpRoute, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fileText(path), plan);

        // Delta has no points at all: the standard box of the writer.
        chooseEntry(w->cboExpRoute, "Delta");
        prompts.expectSaveFile(path);
        // Matched by part of its text, unlike the box for Bravo: this error is reported with a
        // number and the name of the routine in the title.
        prompts.expectBox("3021  ").containing().title("frmExpRoute/Create_Sky_Route");
        QTest::mouseClick(w->cmdExpRoute, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fileText(path), plan);
        // The export window goes with the route window that opened it.
        route->unloadForm();
        QVERIFY(!frmExpRoute::loaded());
    }
};

// The moc include has to follow because the Q_OBJECT class is defined in this source file and not
// in a header; without it the class's meta-object code would be missing at link time.
QTEST_MAIN(TestFrmExpRoute)
#include "test_frmExpRoute.moc"
