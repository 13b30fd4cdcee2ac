// The navigation-test window driven as a user drives it: the scheduling
// scenario with its checks and a move, the test records, the single take-off
// time editor, the deletion questions, the route guards and the
// time-constants and wind windows it opens.
#include "NavTestScenario.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"

#include "common/DateText.h"
#include "database/Globals.h"
#include "navtests/NavTestGlobals.h"
#include "navtests/StartListTime.h"
#include "navtests/frmMet_Dll.h"
#include "navtests/frmNavTest_Dll.h"
#include "navtests/frmTimeConst_Dll.h"
#include "competitors/frmCompAdd.h"
#include "shell/ShellGlobals.h"
#include "shell/WindowSlots.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <QToolBar>

#include <memory>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::hms;

namespace {

const QDate kTestDate(2024, 6, 1);

QString storedTime(const char* column, int compNr)
{
    const QVariant v = gcnnDatabase.scalar(QStringLiteral("SELECT %1 FROM \"Order\" WHERE NavTestNr = 1 AND CompNr = ?")
                                               .arg(QLatin1String(column)),
                                           {compNr});
    return v.isNull() ? QStringLiteral("<null>") : hhmmss(daysToMs(v.toDouble()));
}

int storedInt(const QString& sql, const QVariantList& params = {})
{
    return gcnnDatabase.scalar(sql, params).toInt();
}

} // namespace

class TestNavTestWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    QMdiArea* area = nullptr;
    frmNavTest_Dll* w = nullptr;

    const StartListColumns& cols() const { return w->options().columns; }

    void open()
    {
        w = frmNavTest_Dll::open();
        QVERIFY(QTest::qWaitForWindowExposed(area));
    }
    void key(const char* k)
    {
        QWidget* b = w->toolBar()->widgetForAction(w->toolKey(QLatin1String(k)));
        QVERIFY2(b && b->isEnabled(), k);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    void click(int index)
    {
        QPushButton* b = w->cmdNavTest[size_t(index)];
        QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(QString::number(index)));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QPoint cellPoint(int row, ColumnKind kind) const
    {
        return w->flxOrder->visualItemRect(w->flxOrder->item(row - 1, cols().index(kind))).center();
    }
    void clickCell(int row, ColumnKind kind, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(w->flxOrder->viewport(), b, {}, cellPoint(row, kind));
    }
    QString text(int row, ColumnKind kind) const
    {
        return w->flxOrder->item(row - 1, cols().index(kind))->text();
    }
    QColor back(int row, ColumnKind kind) const
    {
        return w->flxOrder->item(row - 1, cols().index(kind))->background().color();
    }
    void chooseFromMenu(QMenu* menu, const QString& entry)
    {
        menu->popup(w->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        for (QAction* a : menu->actions())
            if (a->text() == entry) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no menu entry ") + entry));
    }
    void typeInto(QLineEdit* e, const QString& t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, t);
    }
    void optimise()
    {
        ScriptedPrompts prompts;
        prompts.expectBox("Are you sure you want to optimize start time?\r\nAll not locked start time optimize and change.",
                          vbYes)
            .title("Optimize Takeoff Times");
        click(0);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(1400, 900));
        area = scope->area();
        fx = std::make_unique<CompetitionFixture>();
        testsupport::buildNavTestScenario(*fx, kTestDate);
        setClockToday(kTestDate);
        scope->set(NavTestWindow::clock, [] { return QDateTime(kTestDate, QTime(6, 0)); });
        scope->keep(NavTestWindow::importFromMaster);
        gbolDevMode = false;
    }
    void cleanup()
    {
        scope.reset();
        fx.reset();
    }

    void scenarioOptimisesChecksMovesAndOptimisesAgain()
    {
        ScriptedPrompts none;
        open();
        QCOMPARE(int(gbytFormOpen[slot::frmNavTest_Dll]), 1);
        QCOMPARE(w->txtNavTest[0]->text(), QString("1"));
        QCOMPARE(w->flxOrder->rowCount(), 4);
        QVERIFY(w->lblNavTest[4]->text().startsWith("Route Scenario."));
        optimise();
        const char* to[] = {"09:00:00", "09:10:00", "10:40:00", "10:55:00"};
        const char* fp[] = {"09:39:20", "09:44:29", "11:19:20", "11:26:00"};
        for (int c = 1; c <= 4; ++c) {
            QCOMPARE(storedTime("ToTime", c), QString(to[c - 1]));
            QCOMPARE(storedTime("FPTime", c), QString(fp[c - 1]));
        }
        QCOMPARE(text(2, ColumnKind::TimeAtSp), QString("09:15:00"));
        for (int r = 2; r <= 4; ++r) {
            QVERIFY(back(r, ColumnKind::TakeOff) != gridcolour::LockRed);
            QVERIFY(back(r, ColumnKind::TimeAtFp) != gridcolour::LockRed);
        }
        QCOMPARE(back(3, ColumnKind::AcReg), QColor(100, 224, 225));
        QCOMPARE(storedInt("SELECT COUNT(*) FROM \"Order\" WHERE StartRw = 9 AND LandingRw = 9"), 4);

        // Move D up: pick its name, then the key.
        clickCell(4, ColumnKind::Name);
        QCOMPARE(back(4, ColumnKind::Name), gridcolour::SelectionBlue);
        click(2);
        QCOMPARE(storedInt("SELECT StartNr FROM \"Order\" WHERE CompNr = 3"), 4);
        QCOMPARE(storedTime("ToTime", 3), QString("10:45:00"));
        QCOMPARE(storedTime("FPTime", 3), QString("11:24:20"));
        QCOMPARE(storedTime("ToTime", 4), QString("10:50:00"));
        QCOMPARE(storedTime("FPTime", 4), QString("11:21:00"));
        QCOMPARE(text(3, ColumnKind::Name), QString("Dan D"));
        QCOMPARE(text(3, ColumnKind::TakeOff), QString("10:50:00"));
        QCOMPARE(back(4, ColumnKind::TakeOff), gridcolour::LockRed);
        QCOMPARE(back(4, ColumnKind::TimeAtFp), gridcolour::White);
        QCOMPARE(w->cellTip(4, ColumnKind::TakeOff), QString("TO time is 10 min 0 sec to short:2415"));
        QCOMPARE(w->selRow(), 3);

        // The right button shows the tip over the grid.
        clickCell(4, ColumnKind::TakeOff, Qt::RightButton);
        QVERIFY(w->txtNavTest[2]->isVisible());
        QCOMPARE(w->txtNavTest[2]->text(), QString("TO time is 10 min 0 sec to short"));

        optimise();
        QCOMPARE(storedTime("ToTime", 4), QString("09:20:00"));
        QCOMPARE(storedTime("FPTime", 4), QString("09:51:00"));
        QCOMPARE(storedTime("ToTime", 3), QString("10:40:00"));
        QCOMPARE(storedTime("FPTime", 3), QString("11:19:20"));
        QVERIFY2(none.done(), qPrintable(none.report()));
    }

    void noToTheOptimiseQuestionChangesNothing()
    {
        open();
        w->askRecalculation(0);
        ScriptedPrompts prompts;
        prompts.expectBox("Are you sure you want to optimize start time?\r\nAll not locked start time optimize and change.",
                          vbNo);
        click(0);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedTime("ToTime", 1), QString("<null>"));
        QVERIFY(w->cmdNavTest[0]->property("hint").toBool());
    }

    void locksDragsAndSwaps()
    {
        fx->db().execute("UPDATE \"Order\" SET ToTime = 0.375 + StartNr / 288.0, FPTime = 0.4 + StartNr / 288.0");
        ScriptedPrompts none;
        open();
        // Lock rows 1 and 2 with a click on the lock cell of row 2.
        clickCell(2, ColumnKind::Locked);
        QCOMPARE(text(1, ColumnKind::Locked), QString("yes"));
        QCOMPARE(text(2, ColumnKind::Locked), QString("yes"));
        QCOMPARE(back(2, ColumnKind::Locked), gridcolour::LockRed);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM \"Order\" WHERE Locked <> 0"), 2);
        // A drag onto a locked row changes nothing; one below the lock moves D to place 3.
        const QPoint from = cellPoint(4, ColumnKind::Name);
        QTest::mousePress(w->flxOrder->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(w->flxOrder->viewport(), cellPoint(3, ColumnKind::Name));
        QTest::mouseRelease(w->flxOrder->viewport(), Qt::LeftButton, {}, cellPoint(3, ColumnKind::Name));
        QCOMPARE(storedInt("SELECT StartNr FROM \"Order\" WHERE CompNr = 4"), 3);
        QCOMPARE(storedInt("SELECT StartNr FROM \"Order\" WHERE CompNr = 3"), 4);
        QCOMPARE(text(3, ColumnKind::Name), QString("Dan D"));
        QTest::mousePress(w->flxOrder->viewport(), Qt::LeftButton, {}, cellPoint(4, ColumnKind::Name));
        QTest::mouseMove(w->flxOrder->viewport(), cellPoint(1, ColumnKind::Name));
        QTest::mouseRelease(w->flxOrder->viewport(), Qt::LeftButton, {}, cellPoint(1, ColumnKind::Name));
        QCOMPARE(storedInt("SELECT StartNr FROM \"Order\" WHERE CompNr = 3"), 4);

        // Unlock from row 1, then swap the first and the last competitor.
        clickCell(1, ColumnKind::Locked);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM \"Order\" WHERE Locked <> 0"), 0);
        clickCell(1, ColumnKind::Name);
        clickCell(4, ColumnKind::Name);
        QVERIFY(w->cmdNavTest[11]->isEnabled());
        QVERIFY(!w->cmdNavTest[2]->isEnabled());
        click(11);
        QCOMPARE(storedInt("SELECT StartNr FROM \"Order\" WHERE CompNr = 1"), 4);
        QCOMPARE(storedInt("SELECT StartNr FROM \"Order\" WHERE CompNr = 3"), 1);
        QCOMPARE(text(1, ColumnKind::Name), QString("Cia C"));
        QCOMPARE(text(1, ColumnKind::Wind), QString("0°/0 kt "));
        QVERIFY(!w->cmdNavTest[11]->isEnabled());
        QVERIFY2(none.done(), qPrintable(none.report()));
    }

    void singleTakeOffTimeEditor()
    {
        open();
        optimise();
        ScriptedPrompts prompts;
        clickCell(3, ColumnKind::TakeOff);
        click(7);
        QVERIFY(w->mskDate[2]->isVisible());
        QCOMPARE(w->mskDate[2]->text().replace('.', ':'), QString("10:40:00"));
        QTest::keyClicks(w->mskDate[2], "1_");
        prompts.expectBox("13  Type mismatch").title("frmNavTest_Dll/cmdNavTest_Click");
        click(9); // one blank left in a pair: the store fails, the editor stays
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(w->mskDate[2]->isVisible());
        typeInto(w->mskDate[2], "110000");
        click(9);
        QVERIFY(!w->mskDate[2]->isVisible());
        QCOMPARE(storedTime("ToTime", 3), QString("11:00:00"));
        QCOMPARE(storedTime("FPTime", 3), QString("11:39:20"));
        QCOMPARE(storedTime("ToTime", 4), QString("10:55:00")); // kept

        // In development mode the rows after it may be rescheduled.
        gbolDevMode = true;
        clickCell(3, ColumnKind::TakeOff);
        click(7);
        typeInto(w->mskDate[2], "120000");
        prompts.expectBox("Do you want to calculate new take of time for all pilot after\r\nStart No. 3 Cia C", vbYes)
            .title("Take of Time");
        click(9);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedTime("ToTime", 3), QString("12:00:00"));
        QCOMPARE(storedTime("ToTime", 4), QString("12:15:00")); // spaced by its finish point
        QCOMPARE(storedTime("ToTime", 2), QString("09:10:00"));
    }

    void newTestsTakeTheNextNumberAndCheckTheirEntries()
    {
        fx->db().execute("DELETE FROM \"Order\"");
        fx->db().execute("DELETE FROM NavTest");
        ScriptedPrompts prompts;
        open();
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        QCOMPARE(w->txtNavTest[0]->text(), QString("1"));
        QCOMPARE(w->statusLabel()->text(), QString("New NavTest"));
        QVERIFY(!w->cmdNavTest[0]->isEnabled());
        typeInto(w->mskDate[1], "093000");
        key("Update");
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM NavTest WHERE NavTestNr = 1 AND TimeToRoute = 5"), 1);

        for (int n : {2, 5})
            fx->addNavTest(n, 1, kTestDate.addDays(n));
        for (const char* typed : {"3a", "0"}) {
            key("AddNew");
            QCOMPARE(w->txtNavTest[0]->text(), QString("6"));
            typeInto(w->txtNavTest[0], typed);
            prompts.expectBox("Input a numeric value!").icon(vbCritical);
            key("Update");
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
            key("Cancel");
        }
        // A new test dated yesterday asks; No keeps the entry, Yes stores it.
        key("AddNew");
        typeInto(w->mskDate[0], shortDateText(kTestDate.addDays(-1)));
        prompts.expectBox("Set date is allready passed!\nIs this OK?", vbNo).title("Check Date");
        key("Update");
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        prompts.expectBox("Set date is allready passed!\nIs this OK?", vbYes).title("Check Date");
        key("Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedInt("SELECT COUNT(*) FROM NavTest WHERE NavTestNr = 6"), 1);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM NavTest WHERE NavTestNr = 1 AND TimeToRoute = 5"), 1);
    }

    void deletingAsksBothQuestionsFirst()
    {
        fx->addNavTest(2, 1, kTestDate.addDays(1));
        fx->addTrackLine(1, 1, QDateTime(kTestDate, QTime(9, 0), QTimeZone::utc()), 20);
        open();
        ScriptedPrompts prompts;
        const QString related = "Navtest 1 has related records in the following Lists and Entry Forms:\r\n\tStart list "
                                "contains 4 competitors.\r\n\tLogger down load data contains 20 records.\r\nIf YES, all "
                                "records in these Lists and Entry Forms will also be delete! ";
        prompts.expectBox(related, vbNo).title("Delete");
        prompts.expectBox("You not alowed to delete NavTest 1").title("Delete Nav Test");
        key("Delete");
        prompts.expectBox(related, vbYes);
        prompts.expectBox("Do you want to delete NavTest 1 ?", vbNo).title("Deleta Nav Test");
        key("Delete");
        QCOMPARE(storedInt("SELECT COUNT(*) FROM Track"), 20);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM \"Order\""), 4);
        prompts.expectBox(related, vbYes);
        prompts.expectBox("Do you want to delete NavTest 1 ?", vbYes);
        key("Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedInt("SELECT COUNT(*) FROM Track"), 0);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM NavTest WHERE NavTestNr = 1"), 0);
        QCOMPARE(w->txtNavTest[0]->text(), QString("2"));
    }

    void routeGuardsFollowTheClock()
    {
        fx->db().execute("UPDATE \"Order\" SET ToTime = 0.375, FPTime = 0.4");
        open();
        ScriptedPrompts prompts;
        NavTestWindow::clock = [] { return QDateTime(kTestDate, QTime(8, 0)); };
        prompts.expectBox("It's less than 2 hours to first takeoff time!\nSome pilots may be preparing the flight "
                          "plane.\nDo you want to continue?",
                          vbNo);
        chooseFromMenu(w->mnuRoute, "No route");
        QCOMPARE(storedInt("SELECT RouteNr FROM NavTest WHERE NavTestNr = 1"), 1);
        NavTestWindow::clock = [] { return QDateTime(kTestDate, QTime(9, 1)); };
        prompts.expectBox("Route can not be changed after first takeoff time").title("Orvane");
        chooseFromMenu(w->mnuRoute, "No route");
        NavTestWindow::clock = [] { return QDateTime(kTestDate, QTime(7, 0)); }; // exactly two hours: no question
        chooseFromMenu(w->mnuRoute, "No route");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(gcnnDatabase.scalar("SELECT RouteNr FROM NavTest WHERE NavTestNr = 1").isNull());
        QCOMPARE(storedTime("ToTime", 2), QString("00:00:00"));
        QCOMPARE(w->lblNavTest[4]->text(), QString("No route selected!"));
        QVERIFY(!w->cmdNavTest[0]->isEnabled());
        chooseFromMenu(w->mnuRoute, "1 Scenario");
        QCOMPARE(storedInt("SELECT RouteNr FROM NavTest WHERE NavTestNr = 1"), 1);
        QCOMPARE(storedTime("FPTime", 1), QString("09:39:20"));
    }

    void timeConstantsAndWindWindows()
    {
        open();
        key("TimeConst");
        auto* tc = frmTimeConst_Dll::loaded();
        QVERIFY(tc);
        QCOMPARE(tc->txtTimeConst[3]->text(), QString("5"));
        ScriptedPrompts prompts;
        struct Case {
            int box;
            const char* text;
            const char* message;
        } cases[] = {{0, "abc", "Enter a Numeric Value!"},
                     {0, "41", "Select a value between\n1 and 40 minutes!"},
                     {2, "4", "Select a value between\n5 and 45 minutes!"},
                     {6, "15", "Select a value between\n-12 and 12 hours!"}};
        for (const auto& c : cases) {
            QTest::mouseClick(tc->toolBar()->widgetForAction(tc->toolKey("Edit")), Qt::LeftButton);
            typeInto(tc->txtTimeConst[size_t(c.box)], c.text);
            prompts.expectBox(c.message).icon(vbExclamation);
            QTest::mouseClick(tc->toolBar()->widgetForAction(tc->toolKey("Update")), Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QVERIFY(tc->txtTimeConst[size_t(c.box)]->hasFocus());
            QTest::mouseClick(tc->toolBar()->widgetForAction(tc->toolKey("Cancel")), Qt::LeftButton);
            tc->Get_Data();
        }
        QTest::mouseClick(tc->toolBar()->widgetForAction(tc->toolKey("Edit")), Qt::LeftButton);
        typeInto(tc->txtTimeConst[3], "7");
        typeInto(tc->txtTimeConst[5], "18");
        typeInto(tc->txtTimeConst[6], "13");
        QTest::mouseClick(tc->toolBar()->widgetForAction(tc->toolKey("Update")), Qt::LeftButton);
        QCOMPARE(storedInt("SELECT TimeDiffStart FROM NavTest WHERE NavTestNr = 1"), 7);
        QCOMPARE(storedInt("SELECT UTCLocalDiff FROM NavTest WHERE NavTestNr = 1"), 13);
        QCOMPARE(int(gintLeapSec), 18);
        QVERIFY(w->cmdNavTest[0]->property("hint").toBool());

        key("Met");
        auto* met = frmMet_Dll::loaded();
        QVERIFY(met);
        QTest::mouseClick(met->toolBar()->widgetForAction(met->toolKey("Edit")), Qt::LeftButton);
        typeInto(met->txtMet[0], "-1");
        prompts.expectBox("Set Wind Direction\nbetween 5 and 360 degrees!");
        QTest::mouseClick(met->toolBar()->widgetForAction(met->toolKey("Update")), Qt::LeftButton);
        typeInto(met->txtMet[0], "270");
        typeInto(met->txtMet[1], "31");
        prompts.expectBox("Set Wind Speed\nbetween 0 and 30 kt!");
        QTest::mouseClick(met->toolBar()->widgetForAction(met->toolKey("Update")), Qt::LeftButton);
        // Only the planning wind changed: the competitors keep theirs.
        typeInto(met->txtMet[1], "15");
        QTest::mouseClick(met->toolBar()->widgetForAction(met->toolKey("Update")), Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedInt("SELECT CalcWindDir FROM NavTest WHERE NavTestNr = 1"), 270);
        QCOMPARE(storedInt("SELECT WindDir FROM \"Order\" WHERE CompNr = 2"), 360);
        // A changed flight-test wind goes to every unlocked competitor and its grid cell.
        QTest::mouseClick(met->toolBar()->widgetForAction(met->toolKey("Edit")), Qt::LeftButton);
        typeInto(met->txtMet[2], "180");
        QTest::mouseClick(met->toolBar()->widgetForAction(met->toolKey("Update")), Qt::LeftButton);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM \"Order\" WHERE WindDir = 180"), 4);
        QCOMPARE(text(2, ColumnKind::Wind), QString("180°/0 kt "));

        // Closing the navigation-test window closes both.
        w->unloadForm();
        QVERIFY(!frmTimeConst_Dll::loaded());
        QVERIFY(!frmMet_Dll::loaded());
        QCOMPARE(int(gintNavTestNr), 0);
    }

    void childWindowsFollowTheTestAndCloseWithIt()
    {
        fx->addNavTest(2, 1, kTestDate.addDays(1), QTime(10, 0), {{"TimeDiffStart", 9}});
        ScriptedPrompts none;
        open();
        key("TimeConst");
        key("Met");
        key("Comp");
        auto* tc = frmTimeConst_Dll::loaded();
        auto* comp = frmCompAdd::loaded();
        QVERIFY(tc && comp && frmMet_Dll::loaded());
        QCOMPARE(tc->txtTimeConst[3]->text(), QString("5"));
        QCOMPARE(comp->lstComp[1]->count(), 4);
        QTest::mouseClick(w->findChild<QToolButton*>("cmdNext"), Qt::LeftButton);
        QCOMPARE(w->txtNavTest[0]->text(), QString("2"));
        QCOMPARE(tc->txtTimeConst[3]->text(), QString("9"));
        QCOMPARE(comp->lstComp[1]->count(), 0);
        QCOMPARE(w->statusLabel()->text(), QString("Record: 2"));
        QTest::mouseClick(w->toolBar()->widgetForAction(w->toolKey("Close")), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(!frmNavTest_Dll::loaded());
        QVERIFY(!frmTimeConst_Dll::loaded() && !frmMet_Dll::loaded() && !frmCompAdd::loaded());
        QCOMPARE(int(gintNavTestNr), 0);
        QVERIFY2(none.done(), qPrintable(none.report()));
    }
};

QTEST_MAIN(TestNavTestWindow)
#include "test_navtest_window.moc"
