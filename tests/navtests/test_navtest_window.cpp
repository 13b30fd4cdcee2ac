// The navigation-test window driven as a user drives it: the scheduling
// scenario with its checks and a move, the test records, the single take-off
// time editor, the deletion questions, the route guards, the logger and
// file-type menus with the download and import windows they open, the
// time-constants and wind windows, the opening of a sub competition, and the
// window with the estimated landing times (frmNavTest_Dll_New) beside it.
#include "GarminSim.h"
#include "NavTestScenario.h"
#include "RbtSim.h"
#include "SimSupport.h"
#include "support/QueryText.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "common/DateText.h"
#include "common/Locale.h"
#include "common/OleDate.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "navtests/NavTestGlobals.h"
#include "navtests/StartListTime.h"
#include "navtests/frmMet_Dll.h"
#include "navtests/frmNavTest_Dll.h"
#include "navtests/frmNavTest_Dll_New.h"
#include "navtests/frmTimeConst_Dll.h"
#include "competitors/frmCompAdd.h"
#include "competitors/frmCompetitor.h"
#include "ui/WindowGlobals.h"
#include "ui/WindowSlots.h"
#include "tolvex/transports/Bluetooth.h"
#include "tracks/frmGPS_DLL.h"
#include "tracks/frmExpTrk_DLL.h"
#include "tracks/frmImpTrk_Dll.h"
#include "tracks/frmRBT_DLL.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QWheelEvent>
#include <QToolButton>
#include <QToolBar>

#include <memory>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::hms;
using orvane::testsupport::queryText;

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

// The competitor numbers a list holds, in its order.
QList<int> listedCompetitors(const QListWidget* list)
{
    QList<int> out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->data(Qt::UserRole).toInt();
    return out;
}

// "text, shown or hidden, usable or greyed" of every entry of a menu.
QStringList menuEntries(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << a->text() + (a->isVisible() ? QStringLiteral(", shown") : QStringLiteral(", hidden"))
                   + (a->isEnabled() ? QStringLiteral(", usable") : QStringLiteral(", greyed"));
    return out;
}

// A time of day as every command writes it into the grid: the user's time
// form with seconds, without the time zone and the blanks, brackets and
// comma that set it off.
QString scheduledText(const QTime& t)
{
    return shownTime(t);
}
QString scheduledText(const char* hhmmss)
{
    return scheduledText(QTime::fromString(QLatin1String(hhmmss), QStringLiteral("HH:mm:ss")));
}

// A start-list time cell shows ms (to the second) in the one form of every
// command (the filling, the scheduling, the editor), never with a date.
bool showsTime(const QString& cell, qint64 ms)
{
    const QTime t = QTime::fromMSecsSinceStartOfDay(int(timeOfDayToSecond(ms)));
    return cell == scheduledText(t);
}

qint64 storedMsOf(const char* column, int compNr)
{
    return daysToMs(gcnnDatabase
                        .scalar(QStringLiteral("SELECT %1 FROM \"Order\" WHERE NavTestNr = 1 AND CompNr = ?")
                                    .arg(QLatin1String(column)),
                                {compNr})
                        .toDouble());
}

int compNrAtPlace(int startNr)
{
    return gcnnDatabase.scalar(QStringLiteral("SELECT CompNr FROM \"Order\" WHERE NavTestNr = 1 AND StartNr = ?"), {startNr})
        .toInt();
}

const char* const kNoBluetooth = "No BlueToot on the computer. Try to:\r\n- Turn On BT or radio\r\n"
                                 "- Turn Off Flight mode\r\n- Connect a BT dongle";

} // namespace

class TestNavTestWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::shared_ptr<FakePorts> ports;
    std::unique_ptr<CompetitionFixture> fx;
    QMdiArea* area = nullptr;
    QPointer<NavTestWindow> w;

    const StartListColumns& cols() const { return w->options().columns; }

    void open()
    {
        w = frmNavTest_Dll::open();
        QVERIFY(QTest::qWaitForWindowExposed(area));
    }
    // Subsystem 8's window, or the one with the estimated landing times.
    void openWindow(bool estLanding)
    {
        w = estLanding ? static_cast<NavTestWindow*>(frmNavTest_Dll_New::showOnly())
                       : static_cast<NavTestWindow*>(frmNavTest_Dll::showOnly());
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(area));
    }
    // No navigation-test window is loaded beside the one under test.
    void onlyThisWindowLoaded() const
    {
        QVERIFY(w);
        QCOMPARE(static_cast<NavTestWindow*>(frmNavTest_Dll::loaded()) != nullptr, w->objectName() == "frmNavTest_Dll");
        QCOMPARE(static_cast<NavTestWindow*>(frmNavTest_Dll_New::loaded()) != nullptr,
                 w->objectName() == "frmNavTest_Dll_New");
    }
    static bool noNavTestWindowLoaded() { return !frmNavTest_Dll::loaded() && !frmNavTest_Dll_New::loaded(); }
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
    // A double click as the user gives it: a click, then the double click
    // and its release.
    void doubleClickCell(int row, ColumnKind kind)
    {
        QWidget* vp = w->flxOrder->viewport();
        QTest::mouseClick(vp, Qt::LeftButton, {}, cellPoint(row, kind));
        QTest::mouseDClick(vp, Qt::LeftButton, {}, cellPoint(row, kind));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, cellPoint(row, kind));
    }
    // A click on an entry of a list, then on a key (the competitor selection).
    static void pickAndClick(QListWidget* list, int entry, QPushButton* key)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(entry)).center());
        QTest::mouseClick(key, Qt::LeftButton);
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
    // Drops the logger menu down with a click on the arrow of the "GPS" key
    // and hands the open menu to act, which closes it (a choice or Escape).
    void dropLoggerMenu(const std::function<void(QMenu*)>& act)
    {
        auto* b = qobject_cast<QToolButton*>(w->toolBar()->widgetForAction(w->toolKey("GPS")));
        QVERIFY(b && b->isEnabled());
        QVERIFY(b->popupMode() == QToolButton::MenuButtonPopup);
        bool done = false;
        int tries = 0;
        std::function<void()> poll = [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu && ++tries < 200) {
                QTimer::singleShot(10, poll);
                return;
            }
            done = true;
            if (menu)
                act(menu);
        };
        QTimer::singleShot(0, poll);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 3, b->height() / 2));
        QTRY_VERIFY(done);
        QVERIFY(!QApplication::activePopupWidget());
    }
    static void chooseEntry(QMenu* menu, const QString& entry)
    {
        for (QAction* a : menu->actions())
            if (a->text() == entry && a->isVisible()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        QTest::keyClick(menu, Qt::Key_Escape);
        QFAIL(qPrintable(QStringLiteral("no menu entry ") + entry));
    }
    // A character no key of an ASCII keyboard gives ("٥", a direction mark)
    // comes as the text of a key press, as an Arabic keyboard gives it.
    void typeInto(QLineEdit* e, const QString& t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        for (const QChar c : t) {
            if (c.unicode() < 128)
                QTest::keyClick(e, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // "&Optimize Takeoff Times", with Yes where the window asks first.
    void optimise()
    {
        ScriptedPrompts prompts;
        if (w->options().asksBeforeOptimize)
            prompts
                .expectBox("Are you sure you want to optimize start time?\r\nAll not locked start time optimize and change.",
                           vbYes)
                .title("Optimize Takeoff Times");
        click(0);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    // The take-off and finish-point times of rows 1, 2, … stored and shown,
    // and the "Est. landing" cells when given.
    void expectTimes(const QStringList& to, const QStringList& fp, const QStringList& landing)
    {
        for (int c = 1; c <= to.size(); ++c) {
            QCOMPARE(storedTime("ToTime", c), to[c - 1]);
            QCOMPARE(storedTime("FPTime", c), fp[c - 1]);
            QVERIFY2(showsTime(text(c, ColumnKind::TakeOff), *parseMaskedTime(to[c - 1], QLatin1Char(':'))),
                     qPrintable(text(c, ColumnKind::TakeOff)));
            QVERIFY2(showsTime(text(c, ColumnKind::TimeAtFp), *parseMaskedTime(fp[c - 1], QLatin1Char(':'))),
                     qPrintable(text(c, ColumnKind::TimeAtFp)));
            if (!landing.isEmpty())
                QCOMPARE(text(c, ColumnKind::EstLanding), landing[c - 1]);
        }
    }
    // In development mode: a take-off time typed into the editor of a row,
    // and Yes to rescheduling the rows after it.
    void recalculateFrom(int row, const char* typed, const char* name)
    {
        ScriptedPrompts prompts;
        clickCell(row, ColumnKind::TakeOff);
        click(7);
        typeInto(w->mskDate[2], typed);
        prompts.expectBox(QStringLiteral("Do you want to calculate new take of time for all pilot after\r\nStart No. %1 %2")
                              .arg(row)
                              .arg(QLatin1String(name)),
                          vbYes)
            .title("Take of Time");
        click(9);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }
    // The planning scenario's route 2 (15 NM at 090, 12 NM at 150) and its
    // only test 1 on route `routeNr`, with the time constants 5/2/3/10/14
    // and an empty start list.
    void planningTest(int routeNr)
    {
        fx->db().execute("DELETE FROM \"Order\"");
        fx->db().execute("DELETE FROM NavTest");
        fx->addRouteRow(2, QStringLiteral("Plan"));
        fx->addWaypoint(2, 1, QStringLiteral("SP"), 59.0, -18.0);
        fx->addWaypoint(2, 2, QStringLiteral("TP1"), 59.0, -18.5,
                        {{QStringLiteral("LegDist"), 15.0}, {QStringLiteral("LegTT"), 90.0}});
        fx->addWaypoint(2, 9, QStringLiteral("FP"), 58.8, -18.4,
                        {{QStringLiteral("LegDist"), 12.0}, {QStringLiteral("LegTT"), 150.0}});
        fx->addNavTest(1, routeNr, kTestDate, QTime(10, 0),
                       {{QStringLiteral("TimeToRoute"), 5}, {QStringLiteral("TimeDiffStart"), 2},
                        {QStringLiteral("TimeDiffGoal"), 3}, {QStringLiteral("TimeForHomerun"), 10},
                        {QStringLiteral("TimeForAircraftReUse"), 14}});
    }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(1400, 900));
        area = scope->area();
        // The logger library's devices and boxes: no serial port, Bluetooth
        // of the test's own.
        ports = std::make_shared<FakePorts>();
        tolvex::setPortEnumerator(ports);
        tolvex::setBluetoothStack(std::make_shared<FakeBtStack>());
        tolvex::setPrompter(std::make_shared<ScriptedPrompter>());
        scope->keep(gbolSharedComp);
        scope->keep(gbolMaster);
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
        tolvex::setPortEnumerator(nullptr);
        tolvex::setBluetoothStack(nullptr);
        tolvex::setPrompter(nullptr);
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
        // Every caption, column header and time shows in full.
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QFont bold = w->flxOrder->horizontalHeader()->font();
        bold.setBold(true);
        for (int c = 0; c < w->flxOrder->columnCount(); ++c) {
            const int need = QFontMetrics(bold).horizontalAdvance(w->flxOrder->horizontalHeaderItem(c)->text());
            QVERIFY2(w->flxOrder->columnWidth(c) > need, qPrintable(w->flxOrder->horizontalHeaderItem(c)->text()));
        }
        QVERIFY(w->flxOrder->columnWidth(cols().index(ColumnKind::TakeOff))
                > QFontMetrics(w->flxOrder->font()).horizontalAdvance(text(1, ColumnKind::TakeOff)));
        QVERIFY(w->flxOrder->viewport()->width() >= w->flxOrder->horizontalHeader()->length());
        const char* to[] = {"09:00:00", "09:10:00", "10:40:00", "10:55:00"};
        const char* fp[] = {"09:39:20", "09:44:29", "11:19:20", "11:26:00"};
        for (int c = 1; c <= 4; ++c) {
            QCOMPARE(storedTime("ToTime", c), QString(to[c - 1]));
            QCOMPARE(storedTime("FPTime", c), QString(fp[c - 1]));
        }
        QCOMPARE(text(2, ColumnKind::TimeAtSp), scheduledText("09:15:00"));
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
        QCOMPARE(text(3, ColumnKind::TakeOff), scheduledText("10:50:00"));
        QCOMPARE(back(4, ColumnKind::TakeOff), gridcolour::LockRed);
        QCOMPARE(back(4, ColumnKind::TimeAtFp), gridcolour::White);
        QCOMPARE(w->cellTip(4, ColumnKind::TakeOff), QString("TO time is 10 min 0 sec to short:2415"));
        QCOMPARE(w->selRow(), 3);

        // The right button shows the tip over the grid.
        clickCell(4, ColumnKind::TakeOff, Qt::RightButton);
        QVERIFY(w->txtNavTest[2]->isVisible());
        QCOMPARE(w->txtNavTest[2]->text(), QString("TO time is 10 min 0 sec to short"));
        // The note reads from its start and shows whole.
        QCOMPARE(w->txtNavTest[2]->cursorPosition(), 0);
        QCOMPARE(clippedBoxes(w).join('\n'), QString());

        optimise();
        QCOMPARE(storedTime("ToTime", 4), QString("09:20:00"));
        QCOMPARE(storedTime("FPTime", 4), QString("09:51:00"));
        QCOMPARE(storedTime("ToTime", 3), QString("10:40:00"));
        QCOMPARE(storedTime("FPTime", 3), QString("11:19:20"));
        QVERIFY2(none.done(), qPrintable(none.report()));
    }

    // Edit, a new First Takeoff Time typed, then Optimize before Update:
    // the times are laid out from the time the box shows; a box that holds
    // no time is refused before the question and changes nothing.
    void optimiseWhileEditingUsesTheShownFirstTakeOffTime_data() { theWindowsDifferOnlyInTheirOptions_data(); }
    void optimiseWhileEditingUsesTheShownFirstTakeOffTime()
    {
        QFETCH(bool, estLanding);
        openWindow(estLanding);
        key("Edit");
        QCOMPARE(w->mode(), RecordWindow::Mode::Editing);
        typeInto(w->mskDate[1], "1");
        {
            ScriptedPrompts prompts;
            prompts.expectBox("Set First Take off Time 'tt:mm:ss'!").icon(vbExclamation);
            click(0);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        }
        QCOMPARE(storedTime("ToTime", 1), QString("<null>"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->mskDate[1]));
        typeInto(w->mskDate[1], "100000");
        optimise();
        // Laid out in the grid; written with the test at Update.
        QVERIFY2(showsTime(text(1, ColumnKind::TakeOff), hms(10, 0, 0)), qPrintable(text(1, ColumnKind::TakeOff)));
        QVERIFY2(showsTime(text(2, ColumnKind::TakeOff), hms(10, 10, 0)), qPrintable(text(2, ColumnKind::TakeOff)));
        QCOMPARE(storedTime("ToTime", 1), QString("<null>"));
        QCOMPARE(w->mode(), RecordWindow::Mode::Editing);
        key("Update");
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(storedTime("ToTime", 1), QString("10:00:00"));
        QCOMPARE(storedTime("ToTime", 2), QString("10:10:00"));
        QCOMPARE(storedInt("SELECT COUNT(*) FROM \"Order\" WHERE StartRw = 9 AND LandingRw = 9"), 4);
        // Saved, the next Optimize lays them out from the same time.
        optimise();
        QCOMPARE(storedTime("ToTime", 1), QString("10:00:00"));
    }

    // Optimize or Recalculate during an edit, then Cancel: the start list,
    // its runways and the test are as they were before Edit, and the grid
    // shows them so. The same with Update stores what the grid showed, the
    // test's new First Takeoff Time with it.
    void cancelAfterALayoutDuringAnEditLeavesTheFileAsBefore_data()
    {
        QTest::addColumn<bool>("estLanding");
        QTest::addColumn<int>("command");
        for (bool estLanding : {false, true})
            for (int command : {0, 1})
                QTest::addRow("%s %s", estLanding ? "New" : "Dll", command == 0 ? "optimize" : "recalculate")
                    << estLanding << command;
    }
    void cancelAfterALayoutDuringAnEditLeavesTheFileAsBefore()
    {
        QFETCH(bool, estLanding);
        QFETCH(int, command);
        openWindow(estLanding);
        optimise();
        // A stronger wind for A since: a recalculation gives A another finish time.
        fx->db().execute("UPDATE \"Order\" SET WindDir = 270, WindSpeed = 30, StartRw = NULL, LandingRw = NULL "
                         "WHERE CompNr = 1");
        const QString orderSql = "SELECT * FROM \"Order\" ORDER BY NavTestNr, CompNr";
        const QString testSql = "SELECT * FROM NavTest ORDER BY NavTestNr";
        const QString orderBefore = queryText(gcnnDatabase, orderSql), testBefore = queryText(gcnnDatabase, testSql);
        const QString firstBefore = w->mskDate[1]->text();
        auto gridTimes = [&] {
            QStringList t;
            for (int r = 1; r <= w->flxOrder->rowCount(); ++r)
                t << text(r, ColumnKind::TakeOff) + " " + text(r, ColumnKind::TimeAtFp);
            return t;
        };
        const QStringList shownBefore = gridTimes();
        auto layOut = [&] {
            key("Edit");
            typeInto(w->mskDate[1], "110000");
            if (command == 0)
                optimise();
            else
                click(1);
            QCOMPARE(w->mode(), RecordWindow::Mode::Editing);
            QVERIFY2(gridTimes() != shownBefore, qPrintable(gridTimes().join(", ")));
        };

        ScriptedPrompts none;
        layOut();
        const QStringList laidOut = gridTimes();
        QCOMPARE(queryText(gcnnDatabase, orderSql), orderBefore);
        key("Cancel");
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(queryText(gcnnDatabase, orderSql), orderBefore);
        QCOMPARE(queryText(gcnnDatabase, testSql), testBefore);
        QCOMPARE(w->mskDate[1]->text(), firstBefore);
        QCOMPARE(gridTimes(), shownBefore);

        layOut();
        QCOMPARE(gridTimes(), laidOut);
        key("Update");
        QVERIFY2(none.done(), qPrintable(none.report()));
        QCOMPARE(hhmmss(daysToMs(gcnnDatabase.scalar("SELECT FirstToT FROM NavTest WHERE NavTestNr = 1").toDouble())),
                 QString("11:00:00"));
        for (int r = 1; r <= 4; ++r) {
            const int comp = compNrAtPlace(r);
            QVERIFY(showsTime(text(r, ColumnKind::TakeOff), storedMsOf("ToTime", comp)));
            QVERIFY(showsTime(text(r, ColumnKind::TimeAtFp), storedMsOf("FPTime", comp)));
        }
        QCOMPARE(gridTimes(), laidOut);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM \"Order\" WHERE StartRw IS NOT NULL AND LandingRw IS NOT NULL"), 4);
        if (command == 0)
            QCOMPARE(storedTime("ToTime", 1), QString("11:00:00"));
        else
            QVERIFY(storedTime("FPTime", 1) != "09:39:20");
    }

    // A past date agreed to once is not asked again when the take-off time
    // is refused and the user retries.
    void thePastDateIsAskedOnceWhileATimeIsRetried()
    {
        open();
        ScriptedPrompts prompts;
        key("Edit");
        typeInto(w->mskDate[0], userLocale().toString(kTestDate.addDays(-1), shortDateFormat()));
        typeInto(w->mskDate[1], "1");
        prompts.expectBox("Set date is already passed!\nIs this OK?", vbYes).title("Check Date");
        prompts.expectBox("Set First Take off Time 'tt:mm:ss'!").icon(vbExclamation);
        key("Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Editing);
        typeInto(w->mskDate[1], "093000");
        key("Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(QDate(1899, 12, 30).addDays(storedInt("SELECT Date FROM NavTest WHERE NavTestNr = 1")),
                 kTestDate.addDays(-1));
        // A new entry asks again.
        key("Edit");
        prompts.expectBox("Set date is already passed!\nIs this OK?", vbNo).title("Check Date");
        key("Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->mode(), RecordWindow::Mode::Editing);
        key("Cancel");
    }

    // Without a test (a sub competition before any, after Cancel; the last
    // test deleted) the commands that work on a test are off, and the
    // competitor selection opened before closes.
    void withoutATestTheCommandsOfATestAreOff()
    {
        auto offWithoutTest = [&](const char* when) {
            QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
            QCOMPARE(w->statusLabel()->text(), QString("No Records in Table"));
            for (const char* k : {"Delete", "Print", "Comp", "Route", "TimeConst", "Met", "GPS", "Import", "Export"})
                QVERIFY2(!w->toolKey(QLatin1String(k))->isEnabled(), qPrintable(QString(when) + ": " + k));
            QVERIFY2(w->toolKey("AddNew")->isEnabled(), when);
            QVERIFY2(!frmCompAdd::loaded(), when);
            for (int i : {0, 1, 7})
                QVERIFY2(!w->cmdNavTest[size_t(i)]->isEnabled(), qPrintable(QString(when) + QString::number(i)));
        };
        ScriptedPrompts prompts;
        open();
        key("Comp");
        QVERIFY(frmCompAdd::loaded());
        prompts.expectBox("has related records", vbYes).containing();
        prompts.expectBox("Do you want to delete NavTest 1 ?", vbYes);
        key("Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        offWithoutTest("the only test deleted");
        w->unloadForm();
        scope->flushDeletes();

        gbolSharedComp = true;
        gbolMaster = false;
        NavTestWindow::importFromMaster = [] {};
        prompts.expectBox("Du you want to import Start list from Master", vbNo);
        open();
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        key("Cancel");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        offWithoutTest("a sub before any test");
    }

    // "Change ToT for a single competitor" works on the row selected, by a
    // click in any of its cells.
    void theSingleTakeOffKeyFollowsTheSelectedRow()
    {
        open();
        optimise();
        const struct {
            int row;
            ColumnKind column;
        } clicks[] = {{3, ColumnKind::Name}, {2, ColumnKind::AcReg}, {4, ColumnKind::Wind}, {1, ColumnKind::TakeOff}};
        for (const auto& c : clicks) {
            clickCell(c.row, c.column);
            QVERIFY2(w->cmdNavTest[7]->isEnabled(), qPrintable(QString::number(c.row)));
            click(7);
            QVERIFY(w->mskDate[2]->isVisible());
            QCOMPARE(w->mskDate[2]->text().replace('.', ':'), storedTime("ToTime", compNrAtPlace(c.row)));
            click(8);
            QVERIFY(!w->mskDate[2]->isVisible());
            QVERIFY(w->cmdNavTest[7]->isEnabled());
        }
        // Two names picked for a swap: the single change waits.
        clickCell(2, ColumnKind::Name);
        clickCell(3, ColumnKind::Name);
        QVERIFY(!w->cmdNavTest[7]->isEnabled());
    }

    // "Change ToT for a single competitor" while another crew of the test
    // has no take-off time yet: the crew's own row alone is written (no other
    // row's finish time moves, though the stored one is not what the
    // scheduling would give), and nothing is asked. "Recalculate Time on
    // Track" then times every crew with a take-off time and names the one
    // without.
    void theSingleChangeWritesOneRowWhileAnotherLacksATime()
    {
        open();
        optimise();
        w->unloadForm();
        const int first = compNrAtPlace(1), changed = compNrAtPlace(3), without = compNrAtPlace(4);
        fx->db().execute("UPDATE \"Order\" SET FPTime = FPTime + 10 / 1440.0 WHERE NavTestNr = 1 AND CompNr = ?", {first});
        fx->db().execute("UPDATE \"Order\" SET ToTime = NULL, FPTime = NULL WHERE NavTestNr = 1 AND CompNr = ?",
                         {without});
        const QString firstFp = storedTime("FPTime", first);
        open();
        ScriptedPrompts none;
        clickCell(3, ColumnKind::TakeOff);
        click(7);
        typeInto(w->mskDate[2], "110000");
        click(9);
        QVERIFY2(none.done(), qPrintable(none.report()));
        QVERIFY(!w->mskDate[2]->isVisible());
        QCOMPARE(storedTime("ToTime", changed), QString("11:00:00"));
        QCOMPARE(storedTime("FPTime", changed), QString("11:39:20"));
        QCOMPARE(storedTime("FPTime", first), firstFp);
        QCOMPARE(storedTime("ToTime", without), QString("<null>"));

        // The same in development mode, No to rescheduling the rows after him.
        gbolDevMode = true;
        clickCell(3, ColumnKind::TakeOff);
        click(7);
        typeInto(w->mskDate[2], "113000");
        ScriptedPrompts prompts;
        prompts.expectBox("Do you want to calculate new take of time for all pilot after", vbNo)
            .containing()
            .title("Take of Time");
        click(9);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedTime("ToTime", changed), QString("11:30:00"));
        QCOMPARE(storedTime("FPTime", changed), QString("12:09:20"));
        QCOMPARE(storedTime("FPTime", first), firstFp);
        gbolDevMode = false;

        // Recalculate: every crew with a take-off time, the other named.
        const QString name = fx->db().scalar("SELECT Surname || ' ' || FirstName FROM Competitor WHERE CompNr = ?",
                                             {without}).toString();
        prompts.expectBox(QStringLiteral("No Time on Track was calculated for a competitor without a take-off time:\n%1 %2\n\n")
                              .arg(without)
                              .arg(name))
            .containing()
            .title("Take of Time");
        click(1);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(storedTime("FPTime", first) != firstFp);
        QCOMPARE(storedTime("FPTime", changed), QString("12:09:20"));
        QCOMPARE(storedTime("ToTime", without), QString("<null>"));
        QCOMPARE(storedTime("FPTime", without), QString("<null>"));
    }

    // With 62 crews the window grows only as far as the area has room: the
    // grid keeps its size, scrolls with the wheel and shows its last row,
    // after "Change ToT for a single competitor" > Update as after opening,
    // maximised or not.
    void aLongStartListScrollsInsideTheArea()
    {
        for (int c = 5; c <= 62; ++c) {
            fx->addCompetitor(c, QStringLiteral("Pilot"), QStringLiteral("P%1").arg(c), QStringLiteral("SWE"),
                              QStringLiteral("SE-X%1").arg(c), 100);
            fx->addStartListEntry(1, c, c, QTime(), QTime(), 0, 0);
        }
        open();
        optimise();
        const auto scrollsInside = [&](const char* when) {
            const QRect room(QPoint(0, 0), area->viewport()->size());
            QVERIFY2(room.contains(w->frame()->geometry()),
                     qPrintable(QStringLiteral("%1: frame %2,%3 %4x%5 in %6x%7")
                                    .arg(QLatin1String(when))
                                    .arg(w->frame()->x()).arg(w->frame()->y())
                                    .arg(w->frame()->width()).arg(w->frame()->height())
                                    .arg(room.width()).arg(room.height())));
            QScrollBar* bar = w->flxOrder->verticalScrollBar();
            QVERIFY2(bar->isVisible() && bar->maximum() > 0, when);
            bar->setValue(0);
            QWidget* vp = w->flxOrder->viewport();
            const QPoint at = vp->rect().center();
            QWheelEvent wheel(at, vp->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(vp, &wheel);
            QVERIFY2(bar->value() > 0, when);
            clickCell(1 + bar->value(), ColumnKind::Name);
            QTest::keyClick(w->flxOrder, Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(w->flxOrder->currentRow(), 61);
            QVERIFY2(vp->rect().contains(w->flxOrder->visualItemRect(w->flxOrder->item(61, 0))), when);
        };
        scrollsInside("opened");
        const auto changeOne = [&] {
            QTest::keyClick(w->flxOrder, Qt::Key_Home, Qt::ControlModifier);
            clickCell(3, ColumnKind::TakeOff);
            click(7);
            typeInto(w->mskDate[2], "110000");
            click(9);
            QVERIFY(!w->mskDate[2]->isVisible());
        };
        ScriptedPrompts none;
        changeOne();
        scrollsInside("after a single change");
        QMdiSubWindow* sub = w->subWindow();
        sub->showMaximized();
        QTRY_VERIFY(sub->isMaximized());
        changeOne();
        QVERIFY(sub->isMaximized());
        QCOMPARE(sub->size(), area->viewport()->size());
        scrollsInside("maximised");
        QVERIFY2(none.done(), qPrintable(none.report()));
    }

    // The grid and the route line show what is stored: a country changed in
    // the competitor window, a route that got longer (the waypoint window's
    // call) and a Recalculate after a change nobody announced.
    void theGridAndTheRouteLineShowWhatIsStored()
    {
        fx->db().execute("UPDATE Route SET RouteDist = 50 WHERE RouteNr = 1");
        open();
        optimise();
        QCOMPARE(text(1, ColumnKind::Country), QStringLiteral("SWE"));
        const QString line = w->lblNavTest[4]->text();
        QVERIFY2(line.contains("Total distance, 50 NM."), qPrintable(line));

        frmCompetitor* c = frmCompetitor::open();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        QCOMPARE(c->txtComp[0]->text(), QStringLiteral("1"));
        testsupport::clickKey(c, "Edit");
        QTest::mouseClick(c->txtComp[3], Qt::LeftButton);
        QTest::keyClick(c->txtComp[3], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(c->txtComp[3], "SWE/1");
        testsupport::clickKey(c, "Update");
        QCOMPARE(fx->db().scalar("SELECT Country FROM Competitor WHERE CompNr = 1").toString(), QStringLiteral("SWE/1"));
        QCOMPARE(text(1, ColumnKind::Country), QStringLiteral("SWE/1"));
        c->unloadForm();

        fx->db().execute("UPDATE Route SET RouteDist = 60 WHERE RouteNr = 1");
        frmNavTest_Dll::routePointsMoved();
        QVERIFY2(w->lblNavTest[4]->text().contains("Total distance, 60 NM."), qPrintable(w->lblNavTest[4]->text()));
        fx->db().execute("UPDATE Route SET RouteDist = 70 WHERE RouteNr = 1");
        ScriptedPrompts none;
        click(1);
        QVERIFY2(none.done(), qPrintable(none.report()));
        QVERIFY2(w->lblNavTest[4]->text().contains("Total distance, 70 NM."), qPrintable(w->lblNavTest[4]->text()));
    }

    // A stored finish-point time off the route marks "Recalculate Time on
    // Track"; Optimize writes every time anew and takes the mark off.
    void optimizeAnswersTheCallForARecalculation()
    {
        open();
        optimise();
        w->unloadForm();
        fx->db().execute("UPDATE \"Order\" SET FPTime = FPTime + 10 / 1440.0 WHERE NavTestNr = 1 AND CompNr = 1");
        open();
        QVERIFY(w->cmdNavTest[1]->property("hint").toBool());
        optimise();
        QVERIFY(!w->cmdNavTest[1]->property("hint").toBool());
        QVERIFY(!w->cmdNavTest[0]->property("hint").toBool());
    }

    // While a new test is entered nothing of the test shown before stays in
    // the route line; Cancel brings the shown test's line back.
    void aNewTestShowsNoRouteOfTheTestBefore()
    {
        open();
        QVERIFY(w->lblNavTest[4]->text().startsWith("Route Scenario."));
        QVERIFY(w->toolKey("Print")->isEnabled());
        key("AddNew");
        QCOMPARE(w->lblNavTest[4]->text(), QString());
        key("Cancel");
        QVERIFY2(w->lblNavTest[4]->text().startsWith("Route Scenario."), qPrintable(w->lblNavTest[4]->text()));
    }

    // Under a 12-hour clock (en_AU, "10:00:00 AM") in a small area, where
    // long names break onto two lines and their rows grow: every time still
    // shows on one line, never "10:00:00" over "AM".
    void timesShowOnOneLineWhereNamesBreak()
    {
        setUserLocale(QLocale(QLocale::English, QLocale::Australia));
        area->window()->resize(1000, 640);
        area->resize(1000, 640);
        const QString name(30, QLatin1Char('n'));
        fx->db().execute("UPDATE Competitor SET Surname = ?, FirstName = ? WHERE CompNr IN (1, 2, 3)", {name, name});
        fx->db().execute("UPDATE NavTest SET FirstToT = ?", {QTime(10, 0)});
        open();
        optimise();
        QVERIFY(text(1, ColumnKind::TakeOff).endsWith("AM"));
        const int lineHeight = w->flxOrder->fontMetrics().height();
        int tallRows = 0;
        for (int row = 1; row <= w->flxOrder->rowCount(); ++row) {
            if (row - 1 == w->flxOrder->currentRow() || w->flxOrder->rowHeight(row - 1) < 2 * lineHeight)
                continue;
            ++tallRows;
            for (const ColumnKind kind : {ColumnKind::TakeOff, ColumnKind::TimeAtSp, ColumnKind::TimeAtFp}) {
                // The rows of the cell that hold the text's ink.
                const QRect cell = w->flxOrder->visualItemRect(w->flxOrder->item(row - 1, cols().index(kind)));
                const QImage img = w->flxOrder->viewport()->grab(cell.adjusted(0, 0, -1, -1)).toImage();
                int top = -1, bottom = -1;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x)
                        if (qGray(img.pixel(x, y)) < 128) {
                            top = top < 0 ? y : top;
                            bottom = y;
                            break;
                        }
                QVERIFY2(top >= 0 && bottom - top < lineHeight,
                         qPrintable(QStringLiteral("row %1: \"%2\" spans %3 px").arg(row).arg(text(row, kind)).arg(bottom - top)));
            }
        }
        QVERIFY(tallRows > 0);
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
        const QChar sep = w->mskDate[2]->text().at(2);
        prompts.expectBox(QStringLiteral("Enter the take-off time as hh%1mm%1ss: hours from 00 to 23, minutes and seconds "
                                         "from 00 to 59.")
                              .arg(sep))
            .icon(vbExclamation);
        click(9); // one blank left in a pair: the store fails in words, the editor stays
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(w->mskDate[2]->isVisible());
        QVERIFY(w->mskDate[2]->hasFocus());
        typeInto(w->mskDate[2], "110000");
        click(9);
        QVERIFY(!w->mskDate[2]->isVisible());
        QCOMPARE(storedTime("ToTime", 3), QString("11:00:00"));
        QCOMPARE(storedTime("FPTime", 3), QString("11:39:20"));
        QCOMPARE(storedTime("ToTime", 4), QString("10:55:00")); // kept

        // In development mode the rows after it may be rescheduled.
        gbolDevMode = true;
        recalculateFrom(3, "120000", "Cia C");
        QCOMPARE(storedTime("ToTime", 3), QString("12:00:00"));
        QCOMPARE(storedTime("ToTime", 4), QString("12:15:00")); // spaced by its finish point
        QCOMPARE(storedTime("ToTime", 2), QString("09:10:00"));
    }

    // However the start list got its times (filled from the table, the
    // scheduling, a minute shift, a finish after midnight) and whatever the
    // user's time form, the cells read back as the stored times: the editor,
    // the track import and a move all take what the row holds.
    void gridTimesReadBackInEveryLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("estLanding");
        QTest::addColumn<QString>("state");
        // Besides C and a 12- and 24-hour locale: the zone in brackets
        // (es_ES), the half of the day before the hour (brx_IN), the half
        // of the day and a comma before the zone (sq_AL).
        const QLocale locales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Spanish, QLocale::Spain),
                                   QLocale(QLocale::Bodo, QLocale::India), QLocale(QLocale::Albanian, QLocale::Albania),
                                   QLocale(QLocale::Arabic, QLocale::Egypt)};
        for (const QLocale& locale : locales)
            for (bool estLanding : {false, true})
                for (const char* state : {"fill", "optimize", "shift", "midnight"})
                    QTest::addRow("%s %s %s", qPrintable(locale.name()), estLanding ? "New" : "Dll", state)
                        << locale << estLanding << QString::fromLatin1(state);
    }
    void gridTimesReadBackInEveryLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, estLanding);
        QFETCH(QString, state);
        setUserLocale(locale);
        // Filled: every row has its times; the last finishes after midnight.
        if (state == QLatin1String("fill") || state == QLatin1String("midnight"))
            fx->db().execute("UPDATE \"Order\" SET ToTime = 0.375 + StartNr / 96.0, FPTime = 0.4 + StartNr / 96.0");
        if (state == QLatin1String("midnight"))
            fx->db().execute("UPDATE \"Order\" SET ToTime = 23.5 / 24, FPTime = 1 + 20 / 1440.0 WHERE StartNr = 4");
        ScriptedPrompts none;
        openWindow(estLanding);
        if (state == QLatin1String("optimize") || state == QLatin1String("shift"))
            optimise();
        if (state == QLatin1String("shift")) {
            clickCell(2, ColumnKind::Name);
            click(5); // - 1 min. from row 2
        }
        if (state == QLatin1String("midnight")) {
            clickCell(4, ColumnKind::Name);
            click(4); // + 5 min.: finish 00:25 the next day
            QCOMPARE(storedMsOf("FPTime", 4), MsPerDay + hms(0, 25, 0));
        }
        const int row = state == QLatin1String("midnight") ? 4 : 3;
        const int compNr = compNrAtPlace(row);
        auto checkRow = [&](int r) {
            const int c = compNrAtPlace(r);
            const QString where = QStringLiteral("row %1: ").arg(r);
            QVERIFY2(showsTime(text(r, ColumnKind::TakeOff), storedMsOf("ToTime", c)),
                     qPrintable(where + text(r, ColumnKind::TakeOff)));
            QVERIFY2(showsTime(text(r, ColumnKind::TimeAtSp), storedMsOf("ToTime", c) + 5 * MsPerMinute),
                     qPrintable(where + text(r, ColumnKind::TimeAtSp)));
            QVERIFY2(showsTime(text(r, ColumnKind::TimeAtFp), storedMsOf("FPTime", c)),
                     qPrintable(where + text(r, ColumnKind::TimeAtFp)));
        };
        for (int r = 1; r <= 4; ++r)
            checkRow(r);

        // The take-off time editor opens on the row's time; the time typed
        // again and stored, the grid keeps its one form.
        clickCell(row, ColumnKind::TakeOff);
        click(7);
        QCOMPARE(w->mskDate[2]->text().replace(QLatin1Char('.'), QLatin1Char(':')), hhmmss(storedMsOf("ToTime", compNr)));
        typeInto(w->mskDate[2], hhmmss(storedMsOf("ToTime", compNr)).remove(QLatin1Char(':')));
        click(9);
        QVERIFY(!w->mskDate[2]->isVisible());
        for (int r = 1; r <= 4; ++r)
            checkRow(r);

        // The track import takes the competitor's flight window: points
        // after the take-off and before the finish (local time, UTC+2).
        const qint64 to = storedMsOf("ToTime", compNr);
        const qint64 fp = storedMsOf("FPTime", compNr) < to ? storedMsOf("FPTime", compNr) + MsPerDay
                                                            : storedMsOf("FPTime", compNr);
        const QDateTime day(kTestDate, QTime(0, 0), Qt::UTC);
        QTemporaryDir dir;
        const QString gpx = dir.filePath(QStringLiteral("flight.gpx"));
        {
            QFile f(gpx);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>");
            for (qint64 local : {to + hms(0, 2, 0), to + hms(0, 2, 5), fp - hms(0, 1, 0)})
                f.write("<trkpt lat=\"59.2\" lon=\"18.1\"><ele>300</ele><time>"
                        + day.addMSecs(local - hms(2, 0, 0)).toString(Qt::ISODate).toLatin1() + "</time></trkpt>");
            f.write("</trkseg></trk></gpx>");
        }
        clickCell(row, ColumnKind::Country);
        chooseFromMenu(w->mnuImport, ".GPX file");
        frmImpTrk_Dll* imp = frmImpTrk_Dll::loaded();
        QVERIFY(imp);
        QCOMPARE(imp->cboImpTrk[0]->currentText().section(QLatin1Char(' '), 0, 0), QString::number(row));
        none.expectOpenFile(gpx);
        QTest::mouseClick(imp->cmdImpTrk[1], Qt::LeftButton);
        QTest::mouseClick(imp->cmdImpTrk[2], Qt::LeftButton);
        QVERIFY2(none.done(), qPrintable(none.report()));
        QCOMPARE(storedInt("SELECT COUNT(*) FROM Track WHERE NavTestNr = 1 AND CompNr = ?", {compNr}), 3);
        imp->close();

        // Up: both competitors take their own (moved) times into their new rows.
        clickCell(row, ColumnKind::Name);
        click(2);
        QCOMPARE(compNrAtPlace(row - 1), compNr);
        checkRow(row - 1);
        checkRow(row);
        QVERIFY2(none.done(), qPrintable(none.report()));
    }

    // The First Takeoff Time and the single take-off editor typed in the
    // locale's own digits (the masks show them as typed): each digit reads
    // as its value and is stored so.
    void takeOffTimesTypedInTheLocalesDigits()
    {
        const struct {
            QLocale locale;
            const char* first;
            const char* single;
        } cases[] = {
            {QLocale(QLocale::Arabic, QLocale::Egypt), "٠٩٣٠٠٠", "١١٣٥٠٠"},
            {QLocale(QLocale::Persian, QLocale::Iran), "۰۹۳۰۰۰", "۱۱۳۵۰۰"},
            {QLocale(QLocale::Burmese, QLocale::Myanmar), "၀၉၃၀၀၀", "၁၁၃၅၀၀"},
        };
        ScriptedPrompts prompts;
        for (const auto& c : cases) {
            // The window opened under the locale: its masks take the locale's time separator.
            setUserLocale(c.locale);
            open();
            key("Edit");
            typeInto(w->mskDate[1], QString::fromUtf8(c.first));
            key("Update");
            QVERIFY2(prompts.done(), qPrintable(c.locale.name() + prompts.report()));
            QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
            QCOMPARE(hhmmss(daysToMs(gcnnDatabase.scalar("SELECT FirstToT FROM NavTest WHERE NavTestNr = 1").toDouble())),
                     QString("09:30:00"));
            optimise();
            clickCell(3, ColumnKind::TakeOff);
            click(7);
            typeInto(w->mskDate[2], QString::fromUtf8(c.single));
            click(9);
            QVERIFY2(prompts.done(), qPrintable(c.locale.name() + prompts.report()));
            QVERIFY(!w->mskDate[2]->isVisible());
            QCOMPARE(storedTime("ToTime", 3), QString("11:35:00"));
            w->unloadForm();
        }
    }

    // The test's date typed as a person of the locale types it: its own
    // order and digits, with or without the direction marks, "/" or "-",
    // year first or last. A text that is no date is refused naming the date
    // box, never the take-off time box.
    void testDatesTypedAsTheLocaleWritesThem()
    {
        const QDate day = kTestDate.addDays(4);
        const struct {
            QLocale locale;
            QStringList typed;
        } cases[] = {
            {QLocale(QLocale::Arabic, QLocale::Egypt),
             {QStringLiteral("2024/06/05"), QStringLiteral("5/6/2024"), QStringLiteral("٥/٦/٢٠٢٤"),
              QStringLiteral("٥\u200f/٦\u200f/٢٠٢٤")}},
            // Two-digit years where the country counts no other calendar
            // (Egypt counts the Coptic and Islamic ones as well: it asks).
            {QLocale(QLocale::Arabic, QLocale::World), {QStringLiteral("05-06-24"), QStringLiteral("٠٥/٠٦/٢٤")}},
            {QLocale(QLocale::Persian, QLocale::Iran), {QStringLiteral("۲۰۲۴/۶/۵"), QStringLiteral("2024.06.05")}},
        };
        ScriptedPrompts prompts;
        for (const auto& c : cases) {
            // The window opened under the locale, as a user of it opens it:
            // the take-off time's mask follows the locale's date form, so a
            // window opened under another one (sv_SE, whose dates use "-")
            // would hold a mask the locale's times do not fit.
            setUserLocale(c.locale);
            open();
            for (const QString& typed : c.typed) {
                key("AddNew");
                const int nr = w->txtNavTest[0]->text().toInt();
                typeInto(w->mskDate[0], typed);
                key("Update");
                QVERIFY2(prompts.done(), qPrintable(c.locale.name() + QLatin1Char(' ') + typed + prompts.report()));
                QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
                QCOMPARE(oleToDate(gcnnDatabase.scalar("SELECT \"Date\" FROM NavTest WHERE NavTestNr = ?", {nr}).toDouble()),
                         day);
                QCOMPARE(w->mskDate[0]->text(), shownDate(day));
                QCOMPARE(readDateText(w->mskDate[0]->text()), std::optional<QDate>(day));
            }
            key("AddNew");
            // A date of the Solar Hijri calendar (June 2031) is refused showing its Gregorian form.
            if (c.locale.territory() == QLocale::Iran) {
                typeInto(w->mskDate[0], QStringLiteral("۱۴۱۰/۴/۹"));
                prompts
                    .expectBox(QStringLiteral("Date of the test: \"۱۴۱۰/۴/۹\" lies before 1900 in the Gregorian calendar, "
                                              "the calendar dates are entered in; as a date of the Solar Hijri calendar "
                                              "it is %1 in the Gregorian one: enter the date as %1 or 2031-06-30.")
                                   .arg(shownDate(QDate(2031, 6, 30))))
                    .icon(vbExclamation);
                key("Update");
                QVERIFY2(prompts.done(), qPrintable(prompts.report()));
                QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
                QVERIFY(w->mskDate[0]->hasFocus());
            }
            for (const QString& bad : {QStringLiteral("31/6/2024"), QStringLiteral("6/2024")}) {
                typeInto(w->mskDate[0], bad);
                prompts.expectBox(dateRefusal(QStringLiteral("Date of the test"), bad)).icon(vbExclamation);
                key("Update");
                QVERIFY2(prompts.done(), qPrintable(prompts.report()));
                QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
                QVERIFY(w->mskDate[0]->hasFocus());
            }
            key("Cancel");
            w->unloadForm();
        }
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
        typeInto(w->mskDate[0], userLocale().toString(kTestDate.addDays(-1), shortDateFormat()));
        prompts.expectBox("Set date is already passed!\nIs this OK?", vbNo).title("Check Date");
        key("Update");
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        prompts.expectBox("Set date is already passed!\nIs this OK?", vbYes).title("Check Date");
        key("Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedInt("SELECT COUNT(*) FROM NavTest WHERE NavTestNr = 6"), 1);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM NavTest WHERE NavTestNr = 1 AND TimeToRoute = 5"), 1);
    }

    // A new test stored with a date before a later test's: the window shows
    // the test just stored, and the route menu acts on it.
    void aNewTestIsShownOnceStoredWhateverItsDate()
    {
        fx->addNavTest(2, 1, kTestDate.addDays(5));
        const struct {
            int days;           // the new test's date after the scenario's test
            bool pastQuestion;  // the date lies before today
            const char* status; // its place in the date order
        } cases[] = {{2, false, "Record: 2"}, {-1, true, "Record: 1"}};
        open();
        ScriptedPrompts prompts;
        for (const auto& c : cases) {
            key("AddNew");
            const QString nr = w->txtNavTest[0]->text();
            typeInto(w->mskDate[0], userLocale().toString(kTestDate.addDays(c.days), shortDateFormat()));
            if (c.pastQuestion)
                prompts.expectBox("Set date is already passed!\nIs this OK?", vbYes).title("Check Date");
            key("Update");
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
            QCOMPARE(w->txtNavTest[0]->text(), nr);
            QCOMPARE(w->mskDate[0]->text(), shownDate(kTestDate.addDays(c.days)));
            QCOMPARE(w->statusLabel()->text(), QString(c.status));
            QCOMPARE(w->flxOrder->rowCount(), 0);
            QCOMPARE(int(gintNavTestNr), nr.toInt());
            // The route chosen next goes to the new test, not to another.
            chooseFromMenu(w->mnuRoute, "1 Scenario");
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QCOMPARE(storedInt("SELECT RouteNr FROM NavTest WHERE NavTestNr = ?", {nr.toInt()}), 1);
            QCOMPARE(w->txtNavTest[0]->text(), nr);
            QVERIFY2(w->lblNavTest[4]->text().startsWith("Route Scenario"), qPrintable(w->lblNavTest[4]->text()));
        }
        QCOMPARE(storedInt("SELECT COUNT(*) FROM \"Order\" WHERE NavTestNr <> 1"), 0);
    }

    void deletingAsksBothQuestionsFirst()
    {
        fx->addNavTest(2, 1, kTestDate.addDays(1));
        fx->addTrackLine(1, 1, QDateTime(kTestDate, QTime(9, 0), QTimeZone::utc()), 20);
        open();
        ScriptedPrompts prompts;
        const QString related = "Navtest 1 has related records in the following Lists and Entry Forms:\r\n\tStart list "
                                "contains 4 competitors.\r\n\tLogger down load data contains 20 records.\r\nIf YES, all "
                                "records in these Lists and Entry Forms will also be deleted! ";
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

    void aTestWithoutARouteGetsOneAtAnyTime()
    {
        // A test entered after its day, or re-scored, still gets its route;
        // once it has one, the guard protects it.
        fx->db().execute("UPDATE \"Order\" SET ToTime = 0.375, FPTime = 0.4");
        fx->db().execute("UPDATE NavTest SET RouteNr = NULL WHERE NavTestNr = 1");
        open();
        ScriptedPrompts prompts;
        const QDateTime clocks[] = {QDateTime(kTestDate, QTime(9, 1)), QDateTime(kTestDate.addDays(30), QTime(8, 0)),
                                    QDateTime(kTestDate, QTime(8, 0))};
        for (const QDateTime& at : clocks) {
            NavTestWindow::clock = [at] { return at; };
            chooseFromMenu(w->mnuRoute, "1 Scenario");
            QVERIFY2(prompts.done(), qPrintable(at.toString(Qt::ISODate) + prompts.report()));
            QCOMPARE(storedInt("SELECT RouteNr FROM NavTest WHERE NavTestNr = 1"), 1);
            fx->db().execute("UPDATE NavTest SET RouteNr = NULL WHERE NavTestNr = 1");
        }
        // With the route stored, a change after the first take-off is refused.
        fx->db().execute("UPDATE NavTest SET RouteNr = 1 WHERE NavTestNr = 1");
        NavTestWindow::clock = [] { return QDateTime(kTestDate, QTime(9, 1)); };
        prompts.expectBox("Route can not be changed after first takeoff time").title("Orvane");
        chooseFromMenu(w->mnuRoute, "No route");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedInt("SELECT RouteNr FROM NavTest WHERE NavTestNr = 1"), 1);
    }

    // The windows of a test, opened from either navigation-test window, act
    // on that window: its test, grid, buttons, selected row and date.
    void timeConstantsAndWindWindows_data() { theWindowsDifferOnlyInTheirOptions_data(); }
    void timeConstantsAndWindWindows()
    {
        QFETCH(bool, estLanding);
        // Every take-off time set: the wind window's hint goes to "&Recalculate Time on Track".
        fx->db().execute("UPDATE \"Order\" SET ToTime = 0.375 + StartNr / 288.0, FPTime = 0.4 + StartNr / 288.0");
        openWindow(estLanding);
        // Finish-point times the route does not give are marked at once, and
        // recalculated they are the route's.
        QVERIFY(w->cmdNavTest[1]->property("hint").toBool());
        QTest::mouseClick(w->cmdNavTest[1], Qt::LeftButton);
        QVERIFY(!w->cmdNavTest[1]->property("hint").toBool());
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
        QVERIFY(!w->cmdNavTest[1]->property("hint").toBool());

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
        QVERIFY(w->cmdNavTest[1]->property("hint").toBool());
        QCOMPARE(storedInt("SELECT CalcWindDir FROM NavTest WHERE NavTestNr = 1"), 270);
        QCOMPARE(storedInt("SELECT WindDir FROM \"Order\" WHERE CompNr = 2"), 360);
        // A changed flight-test wind goes to every unlocked competitor and its grid cell.
        QTest::mouseClick(met->toolBar()->widgetForAction(met->toolKey("Edit")), Qt::LeftButton);
        typeInto(met->txtMet[2], "180");
        QTest::mouseClick(met->toolBar()->widgetForAction(met->toolKey("Update")), Qt::LeftButton);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM \"Order\" WHERE WindDir = 180"), 4);
        QCOMPARE(text(2, ColumnKind::Wind), QString("180°/0 kt "));

        onlyThisWindowLoaded();
        // Closing the navigation-test window closes both.
        w->unloadForm();
        QVERIFY(!frmTimeConst_Dll::loaded());
        QVERIFY(!frmMet_Dll::loaded());
        QVERIFY(noNavTestWindowLoaded());
        QCOMPARE(int(gintNavTestNr), 0);
    }

    void childWindowsFollowTheTestAndCloseWithIt_data() { theWindowsDifferOnlyInTheirOptions_data(); }
    void childWindowsFollowTheTestAndCloseWithIt()
    {
        QFETCH(bool, estLanding);
        fx->addNavTest(2, 1, kTestDate.addDays(1), QTime(10, 0), {{"TimeDiffStart", 9}});
        ScriptedPrompts none;
        openWindow(estLanding);
        key("TimeConst");
        key("Met");
        key("Comp");
        auto* tc = frmTimeConst_Dll::loaded();
        auto* comp = frmCompAdd::loaded();
        QVERIFY(tc && comp && frmMet_Dll::loaded());
        QCOMPARE(tc->txtTimeConst[3]->text(), QString("5"));
        QCOMPARE(comp->lstComp[1]->count(), 4);
        // The competitor selection refills this window's grid: D out, then in again.
        pickAndClick(comp->lstComp[1], 3, comp->cmdComp[2]);
        QCOMPARE(w->flxOrder->rowCount(), 3);
        QCOMPARE(text(3, ColumnKind::Name), QString("Cia C"));
        pickAndClick(comp->lstComp[0], 0, comp->cmdComp[1]);
        QCOMPARE(w->flxOrder->rowCount(), 4);
        QCOMPARE(text(4, ColumnKind::Name), QString("Dan D"));
        onlyThisWindowLoaded();
        QTest::mouseClick(w->findChild<QToolButton*>("cmdNext"), Qt::LeftButton);
        QCOMPARE(w->txtNavTest[0]->text(), QString("2"));
        QCOMPARE(tc->txtTimeConst[3]->text(), QString("9"));
        QCOMPARE(comp->lstComp[1]->count(), 0);
        QCOMPARE(w->statusLabel()->text(), QString("Record: 2"));
        QTest::mouseClick(w->toolBar()->widgetForAction(w->toolKey("Close")), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(noNavTestWindowLoaded());
        QVERIFY(!frmTimeConst_Dll::loaded() && !frmMet_Dll::loaded() && !frmCompAdd::loaded());
        QCOMPARE(int(gintNavTestNr), 0);
        QVERIFY2(none.done(), qPrintable(none.report()));
    }

    void loggerMenuAsksTheLibraryOnEveryDropDown()
    {
        auto bt = std::make_shared<FakeBtStack>();
        bt->radiosOk = false; // the radios cannot be listed at all
        tolvex::setBluetoothStack(bt);
        ScriptedPrompts prompts;
        open();
        QVERIFY(w->ultimate());
        // (A hidden entry is greyed as well.)
        const QStringList noPortNoRadio = {
            "Garmin, shown, greyed",   "Geo Tracker, hidden, greyed", "Air Observer, shown, usable",
            "Aflos, shown, greyed",    "GT-730, shown, usable",       "Air Sports Live Tracking, hidden, greyed",
            "RoyalTek, shown, greyed", "Speed meter, hidden, greyed", "Amod, shown, usable"};
        // The first drop-down says once that Bluetooth is missing.
        prompts.expectBox(kNoBluetooth).title("BlueTooth missing").icon(vbCritical);
        QStringList seen;
        dropLoggerMenu([&](QMenu* m) {
            seen = menuEntries(m);
            QTest::keyClick(m, Qt::Key_Escape);
        });
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(seen, noPortNoRadio);
        // Later drop-downs grey RoyalTek without the message and keep nine entries.
        dropLoggerMenu([&](QMenu* m) {
            seen = menuEntries(m);
            QTest::keyClick(m, Qt::Key_Escape);
        });
        QCOMPARE(seen, noPortNoRadio);
        // A click on "GPS" itself lets the library try the radios again.
        key("GPS");
        prompts.expectBox(kNoBluetooth).title("BlueTooth missing");
        dropLoggerMenu([&](QMenu* m) { QTest::keyClick(m, Qt::Key_Escape); });
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        // Radios listed but none there: greyed without a message. A serial
        // port makes the serial families usable.
        bt->radiosOk = true;
        bt->radioNames.clear();
        ports->entries = {{"USB-Serial (ttyUSB0)", QString(), false, 3, "/dev/null"}};
        key("GPS");
        dropLoggerMenu([&](QMenu* m) {
            seen = menuEntries(m);
            QTest::keyClick(m, Qt::Key_Escape);
        });
        QCOMPARE(seen.at(0), QString("Garmin, shown, usable"));
        QCOMPARE(seen.at(3), QString("Aflos, shown, usable"));
        QCOMPARE(seen.at(6), QString("RoyalTek, shown, greyed"));
        // Which families show is the settings' ShowGPS.
        w->unloadForm();
        QSettings(QStringLiteral("Orvane"), QStringLiteral("Orvane"))
            .setValue(QStringLiteral("Properties/ShowGPS"), QStringLiteral("1,1,0,0,0,0,0,0,0"));
        open();
        dropLoggerMenu([&](QMenu* m) {
            seen = menuEntries(m);
            QTest::keyClick(m, Qt::Key_Escape);
        });
        QCOMPARE(seen.size(), 9);
        QCOMPARE(seen.at(1), QString("Geo Tracker, shown, usable"));
        QCOMPARE(seen.at(2), QString("Air Observer, hidden, greyed"));
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void aLoggerEntryDownloadsTheSelectedCompetitor_data() { theWindowsDifferOnlyInTheirOptions_data(); }
    void aLoggerEntryDownloadsTheSelectedCompetitor()
    {
        QFETCH(bool, estLanding);
        fx->addNavTest(2, 1, kTestDate.addDays(1), QTime(10, 0));
        fx->addStartListEntry(2, 4, 1, QTime(10, 0), QTime(10, 40));
        Pty pty;
        QVERIFY(pty.ok());
        ports->entries = {{"Garmin USB-Serial (ttyUSB0)", QString(), false, 3, pty.slavePath()}};
        ScriptedPrompts prompts;
        openWindow(estLanding);
        optimise(); // B takes off 09:10:00 and reaches FP at 09:44:29
        clickCell(2, ColumnKind::Country);
        dropLoggerMenu([&](QMenu* m) { chooseEntry(m, "Garmin"); });
        QCOMPARE(int(gintGpsType), 1);
        frmGPS_DLL* gps = frmGPS_DLL::loaded();
        QVERIFY(gps);
        QCOMPARE(gps->caption(), QString("Download track data from Garmin Logger"));
        QCOMPARE(gps->cboGPS[0]->currentText(), QString("2  Bo B"));
        QCOMPARE(gps->cboGPS[1]->currentText(), QString("Garmin USB-Serial (ttyUSB0)"));
        onlyThisWindowLoaded();

        // UTC+2: 07:10 UTC is 09:10 local, inside B's window; 06:00 is not.
        GarminSim sim(pty);
        auto at = [](int h, int m) {
            const QDateTime t(kTestDate, QTime(h, m), Qt::UTC);
            return GarminPoint{GarminSim::semicircles(59.2), GarminSim::semicircles(18.1), GarminSim::garminTime(t), 150.f};
        };
        sim.points = {at(6, 0), at(7, 10), at(7, 11)};
        QTest::mouseClick(gps->cmdGPS[2], Qt::LeftButton);
        QVERIFY(waitFor([&] { return gps->controlState() == 3; }, 10000));
        QCOMPARE(storedInt("SELECT COUNT(*) FROM Track WHERE NavTestNr = 1 AND CompNr = 2"), 2);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM Track"), 2);
        QCOMPARE(gps->lblGPS[2]->text(), QString("The database contains 2 track records for\nBo B."));

        // The next test refreshes the open window: its start list has one competitor.
        QTest::mouseClick(w->findChild<QToolButton*>("cmdNext"), Qt::LeftButton);
        QCOMPARE(gps->cboGPS[0]->count(), 1);
        QCOMPARE(gps->cboGPS[0]->currentText(), QString("1  Dan D"));
        QTest::mouseClick(w->findChild<QToolButton*>("cmdPrevious"), Qt::LeftButton);
        QCOMPARE(gps->cboGPS[0]->count(), 4);

        // Choosing another family while the window is open leaves it as it is.
        dropLoggerMenu([&](QMenu* m) { chooseEntry(m, "GT-730"); });
        QCOMPARE(int(gintGpsType), 5);
        QCOMPARE(frmGPS_DLL::loaded(), gps);
        QCOMPARE(gps->caption(), QString("Download track data from Garmin Logger"));
        QTest::mouseClick(gps->tbrGPS->widgetForAction(gps->tbrGPS->findChild<QAction*>("Close")), Qt::LeftButton);
        QVERIFY(!frmGPS_DLL::loaded());
        dropLoggerMenu([&](QMenu* m) { chooseEntry(m, "GT-730"); });
        QVERIFY(frmGPS_DLL::loaded());
        QCOMPARE(frmGPS_DLL::loaded()->caption(), QString("Download track data from GT-730 Logger"));

        // Closing the navigation-test window closes the download window and
        // releases the window's logger object.
        QPointer<Vexlink> ultimate = w->ultimate();
        QTest::mouseClick(w->toolBar()->widgetForAction(w->toolKey("Close")), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(!frmGPS_DLL::loaded());
        QVERIFY(noNavTestWindowLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ultimate);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void theRoyalTekEntryAndTheExportKeyOpenTheirWindowsOnThisTest()
    {
        fx->addNavTest(2, 1, kTestDate.addDays(1), QTime(10, 0));
        fx->addStartListEntry(2, 4, 1, QTime(10, 0), QTime(10, 40));
        ScriptedPrompts none;
        open();
        optimise();
        clickCell(3, ColumnKind::Country);
        // With a radio the RoyalTek entry is usable and opens its own window.
        dropLoggerMenu([&](QMenu* m) {
            QCOMPARE(menuEntries(m).at(6), QString("RoyalTek, shown, usable"));
            chooseEntry(m, "RoyalTek");
        });
        frmRBT_DLL* rbt = frmRBT_DLL::loaded();
        QVERIFY(rbt);
        QVERIFY(!frmGPS_DLL::loaded());
        QCOMPARE(rbt->ultimate()->GpsTypeNo(), 6);
        QCOMPARE(rbt->cboRBT[0]->currentText(), QString("3  Cia C"));
        QCOMPARE(rbt->navTestNr(), 1);

        // "Exp." opens the export window on this test and the selected row.
        key("Export");
        frmExpTrk_DLL* exp = frmExpTrk_DLL::loaded();
        QVERIFY(exp);
        QCOMPARE(exp->lblExpTrk[0]->text().left(24), QString("Navigation Test Nr:  1, "));
        QCOMPARE(exp->cboExpTrk[0]->currentText(), QString("3  Cia C"));
        // The next test refreshes the export window; the RoyalTek window keeps its test.
        QTest::mouseClick(w->findChild<QToolButton*>("cmdNext"), Qt::LeftButton);
        QCOMPARE(exp->navTestNr(), 2);
        QCOMPARE(exp->cboExpTrk[0]->count(), 1);
        QCOMPARE(rbt->navTestNr(), 1);
        // Closing the navigation-test window closes both.
        QTest::mouseClick(w->toolBar()->widgetForAction(w->toolKey("Close")), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(!frmRBT_DLL::loaded());
        QVERIFY(!frmExpTrk_DLL::loaded());
        QVERIFY2(none.done(), qPrintable(none.report()));
    }

    void theImportMenuOpensTheImportForTheSelectedCompetitor_data() { theWindowsDifferOnlyInTheirOptions_data(); }
    void theImportMenuOpensTheImportForTheSelectedCompetitor()
    {
        QFETCH(bool, estLanding);
        fx->addNavTest(2, 1, kTestDate.addDays(1), QTime(10, 0));
        fx->addStartListEntry(2, 4, 1, QTime(10, 0), QTime(10, 40));
        fx->db().execute("UPDATE \"Order\" SET ToTime = 0.375 + StartNr / 288.0, FPTime = 0.4 + StartNr / 288.0 "
                         "WHERE NavTestNr = 1");
        const QString version = gstrDbVersion;
        ScriptedPrompts prompts;
        gstrDbVersion = QStringLiteral("2.7.0");
        openWindow(estLanding);
        QCOMPARE(w->mnuImport->actions().size(), 6);
        w->unloadForm();
        gstrDbVersion = QStringLiteral("2.7.5");
        openWindow(estLanding);
        QStringList types;
        for (const QAction* a : w->mnuImport->actions())
            types << a->text();
        QCOMPARE(types, QStringList({".GAC file", ".GPX file", ".NMEA file", "(Garmin) .TRK file", "(Garmin) .TXT file",
                                     "(GPSU) .TXT file", "[.KML file]"}));
        gstrDbVersion = version;

        clickCell(3, ColumnKind::Country);
        chooseFromMenu(w->mnuImport, "(GPSU) .TXT file");
        frmImpTrk_Dll* imp = frmImpTrk_Dll::loaded();
        QVERIFY(imp);
        QCOMPARE(imp->cboImpTrk[1]->currentText(), QString("(GPSU) .TXT file"));
        QCOMPARE(imp->cboImpTrk[0]->currentText(), QString("3  Cia C"));
        onlyThisWindowLoaded();
        // Another entry sets the format box of the open window.
        chooseFromMenu(w->mnuImport, ".GPX file");
        QCOMPARE(imp->cboImpTrk[1]->currentText(), QString(".GPX file"));
        // A file of the test's day imports for C, placed by the window's
        // date and C's times in the grid (take-off 09:15, FP 09:51, UTC+2).
        QTemporaryDir dir;
        const QString gpx = dir.filePath(QStringLiteral("c.gpx"));
        {
            QFile f(gpx);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>");
            for (const char* t : {"07:20:00", "07:20:05", "07:20:10"})
                f.write(QByteArray("<trkpt lat=\"59.2\" lon=\"18.1\"><ele>300</ele><time>2024-06-01T") + t
                        + "Z</time></trkpt>");
            f.write("</trkseg></trk></gpx>");
        }
        prompts.expectOpenFile(gpx);
        QTest::mouseClick(imp->cmdImpTrk[1], Qt::LeftButton);
        QTest::mouseClick(imp->cmdImpTrk[2], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedInt("SELECT COUNT(*) FROM Track WHERE NavTestNr = 1 AND CompNr = 3"), 3);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM Track"), 3);
        // The next test refreshes it: its start list has one competitor.
        QTest::mouseClick(w->findChild<QToolButton*>("cmdNext"), Qt::LeftButton);
        QCOMPARE(w->txtNavTest[0]->text(), QString("2"));
        QCOMPARE(imp->cboImpTrk[0]->count(), 1);
        QCOMPARE(imp->cboImpTrk[0]->currentText(), QString("1  Dan D"));
        w->unloadForm();
        QVERIFY(!frmImpTrk_Dll::loaded());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void aSubCompetitionWithoutTestsOffersTheMastersStartList()
    {
        struct Case {
            const char* name;
            bool master;
            bool importer;
            std::optional<MsgResult> answer; // the question, when asked
            bool imported;
        } cases[] = {{"sub, Yes", false, true, vbYes, true},
                     {"sub, No", false, true, vbNo, false},
                     {"master", true, true, std::nullopt, false},
                     {"no import yet", false, false, std::nullopt, false}};
        for (const Case& c : cases) {
            cleanup();
            init();
            fx->db().execute("DELETE FROM \"Order\"");
            fx->db().execute("DELETE FROM NavTest");
            gbolSharedComp = true;
            gbolMaster = c.master;
            int calls = 0;
            // Stands in for the copy from the master: one test with its start list.
            if (c.importer)
                NavTestWindow::importFromMaster = [&] {
                    ++calls;
                    fx->addNavTest(1, 1, kTestDate, QTime(9, 0));
                    for (int comp = 1; comp <= 4; ++comp)
                        fx->addStartListEntry(1, comp, comp, QTime(), QTime(), 0, 0);
                };
            ScriptedPrompts prompts;
            if (c.answer)
                prompts.expectBox("Du you want to import Start list from Master", *c.answer)
                    .title("Sub Competition")
                    .style(vbYesNo | vbQuestion);
            open();
            QVERIFY2(prompts.done(), c.name);
            QCOMPARE(calls, c.imported ? 1 : 0);
            if (c.imported) {
                QCOMPARE(w->txtNavTest[0]->text(), QString("1"));
                QCOMPARE(w->flxOrder->rowCount(), 4);
                QCOMPARE(w->statusLabel()->text(), QString("Record: 1"));
            } else {
                QVERIFY2(w->statusLabel()->text() == "New NavTest", c.name);
                QVERIFY(w->txtNavTest[0]->isEnabled());
            }
        }
    }

    void theTwelveColumnVariantReachesTheRightCells()
    {
        // Stored finish times 09:41, 09:46, ...: the grid adds the 10 minutes home run.
        fx->db().execute("UPDATE \"Order\" SET ToTime = 0.375 + StartNr / 288.0, FPTime = 0.4 + StartNr / 288.0");
        ScriptedPrompts none;
        openWindow(true);
        QCOMPARE(w->flxOrder->columnCount(), 12);
        QCOMPARE(w->flxOrder->horizontalHeaderItem(10)->text(), QString("Est. landing"));
        QCOMPARE(w->flxOrder->horizontalHeaderItem(11)->text(), QString("Locked"));
        QVERIFY(gfrmCalling.data() != static_cast<MdiForm*>(w.data()));
        const char* landing[] = {"09:51", "09:56", "10:01", "10:06"};
        for (int r = 1; r <= 4; ++r) {
            QCOMPARE(w->flxOrder->item(r - 1, 10)->text(), QString(landing[r - 1]));
            QCOMPARE(w->flxOrder->item(r - 1, 11)->text(), QString("no"));
        }
        click(0); // this window optimises without asking
        // The scheduling writes take-off, SP, FP and "Est. landing".
        QCOMPARE(w->flxOrder->item(1, 7)->text(), scheduledText("09:10:00"));
        QCOMPARE(w->flxOrder->item(1, 8)->text(), scheduledText("09:15:00"));
        QCOMPARE(w->flxOrder->item(1, 9)->text(), scheduledText("09:44:29"));
        QCOMPARE(w->flxOrder->item(1, 10)->text(), QString("09:54"));
        QCOMPARE(w->orderText(2, 9), scheduledText("09:44:29"));
        QCOMPARE(w->flxOrder->item(2, 4)->background().color(), QColor(100, 224, 225));

        // Move D up: the check marks the take-off cell, nothing in the new columns.
        clickCell(4, ColumnKind::Name);
        click(2);
        QCOMPARE(w->flxOrder->item(3, 7)->background().color(), gridcolour::LockRed);
        QCOMPARE(w->cellTip(4, ColumnKind::TakeOff), QString("TO time is 10 min 0 sec to short:2415"));
        QCOMPARE(w->flxOrder->item(3, 10)->background().color(), gridcolour::White);

        // A click on "Est. landing" locks nothing; one on "Locked" locks rows 1 and 2.
        QTest::mouseClick(w->flxOrder->viewport(), Qt::LeftButton, {},
                          w->flxOrder->visualItemRect(w->flxOrder->item(1, 10)).center());
        QCOMPARE(storedInt("SELECT COUNT(*) FROM \"Order\" WHERE Locked <> 0"), 0);
        QTest::mouseClick(w->flxOrder->viewport(), Qt::LeftButton, {},
                          w->flxOrder->visualItemRect(w->flxOrder->item(1, 11)).center());
        QCOMPARE(storedInt("SELECT COUNT(*) FROM \"Order\" WHERE Locked <> 0"), 2);
        QCOMPARE(w->flxOrder->item(1, 11)->text(), QString("yes"));
        QCOMPARE(w->flxOrder->item(1, 11)->background().color(), gridcolour::LockRed);
        QVERIFY2(none.done(), qPrintable(none.report()));
        w->unloadForm();
        QVERIFY(!frmNavTest_Dll_New::loaded());
    }

    // ---- The navigation-test window with the estimated landing times, and
    //      what both windows share.

    void theWindowsDifferOnlyInTheirOptions_data()
    {
        QTest::addColumn<bool>("estLanding");
        QTest::newRow("frmNavTest_Dll") << false;
        QTest::newRow("frmNavTest_Dll_New") << true;
    }
    void theWindowsDifferOnlyInTheirOptions()
    {
        QFETCH(bool, estLanding);
        ScriptedPrompts prompts;
        openWindow(estLanding);
        const QString name = estLanding ? QStringLiteral("frmNavTest_Dll_New") : QStringLiteral("frmNavTest_Dll");
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->caption(), QString("Navigation Test"));
        QCOMPARE(int(gbytFormOpen[26]), 1);
        // Only subsystem 8's window registers itself as the calling window.
        QCOMPARE(gfrmCalling.data() == static_cast<MdiForm*>(w.data()), !estLanding);
        QStringList headers;
        for (int c = 0; c < w->flxOrder->columnCount(); ++c)
            headers << w->flxOrder->horizontalHeaderItem(c)->text();
        QStringList expected = {"Start Nr", "Wind", "Name", "Country", "AC reg.", "AC type", "TAS [kt]", "T off time",
                                "Time at SP", "Time at FP", "Locked"};
        if (estLanding)
            expected.insert(10, "Est. landing");
        QCOMPARE(headers, expected);
        QCOMPARE(cols().at(cols().index(ColumnKind::Locked)).widthTwips, 675);
        if (estLanding)
            QCOMPARE(cols().at(10).widthTwips, 900);
        // The first width, grown until every column shows.
        QVERIFY2(w->twWidth() >= (estLanding ? 12650 : 11750), qPrintable(QString::number(w->twWidth())));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        // "&Optimize Takeoff Times" asks only in subsystem 8's window.
        if (!estLanding)
            prompts.expectBox("Are you sure you want to optimize start time?\r\nAll not locked start time optimize "
                              "and change.",
                              vbYes);
        click(0);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedTime("ToTime", 2), QString("09:10:00"));

        // A number that exists: the database refuses it under the window's name.
        key("AddNew");
        typeInto(w->txtNavTest[0], "1");
        prompts.expectBox("-2147467259  ", vbOK).containing().title(name + "/NavTestUpdate");
        key("Update");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        key("Cancel");

        // In development mode the recalculation from a start number reports
        // under its own name in the new window; Yes or No, the missing TAS
        // after the edited row stops it.
        gbolDevMode = true;
        fx->db().execute("UPDATE Competitor SET TAS = 0 WHERE CompNr = 4");
        const QString recalc = estLanding ? QStringLiteral("CalcStartTime_New") : QStringLiteral("CalcStartTime");
        for (MsgResult answer : {vbYes, vbNo}) {
            clickCell(2, ColumnKind::TakeOff);
            click(7);
            typeInto(w->mskDate[2], "091500");
            prompts.expectBox("Do you want to calculate new take of time for all pilot after\r\nStart No. 2 Bo B", answer);
            prompts.expectBox("", vbOK).containing().title(name + "/" + recalc);
            click(9);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        }
    }

    void aOneRowStartListKeepsOrClearsTheNotes_data() { theWindowsDifferOnlyInTheirOptions_data(); }
    void aOneRowStartListKeepsOrClearsTheNotes()
    {
        QFETCH(bool, estLanding);
        // Two competitors 2 minutes apart: the second take-off is short.
        fx->db().execute("DELETE FROM \"Order\" WHERE CompNr > 2");
        fx->db().execute("UPDATE \"Order\" SET ToTime = 0.375 + StartNr / 720.0, FPTime = 0.4 + StartNr / 720.0");
        ScriptedPrompts prompts;
        openWindow(estLanding);
        const QString note = w->cellTip(2, ColumnKind::TakeOff);
        QVERIFY(!note.isEmpty());
        // Bo leaves the start list through the competitor selection's refill.
        fx->db().execute("DELETE FROM \"Order\" WHERE CompNr = 2");
        w->Fill_FlxGrid();
        w->TimeTest();
        QCOMPARE(w->flxOrder->rowCount(), 1);
        QCOMPARE(w->cellTip(2, ColumnKind::TakeOff), estLanding ? note : QString());
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    void noToTheFinalDeleteQuestion_data() { theWindowsDifferOnlyInTheirOptions_data(); }
    void noToTheFinalDeleteQuestion()
    {
        QFETCH(bool, estLanding);
        ScriptedPrompts prompts;
        openWindow(estLanding);
        if (!estLanding)
            prompts.expectBox("Are you sure you want to optimize start time?\r\nAll not locked start time optimize "
                              "and change.",
                              vbYes);
        click(0);
        // D up: the check marks its take-off red; D's name stays marked.
        clickCell(4, ColumnKind::Name);
        click(2);
        QCOMPARE(back(4, ColumnKind::TakeOff), gridcolour::LockRed);
        QCOMPARE(back(3, ColumnKind::Name), gridcolour::SelectionBlue);
        prompts.expectBox("", vbYes).containing().title("Delete");
        prompts.expectBox("Do you want to delete NavTest 1 ?", vbNo);
        key("Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedInt("SELECT COUNT(*) FROM \"Order\""), 4);
        QCOMPARE(w->txtNavTest[0]->text(), QString("1"));
        // The new window reloads the test as stored: no check marks, no selection.
        QCOMPARE(back(4, ColumnKind::TakeOff) == gridcolour::LockRed, !estLanding);
        QCOMPARE(back(3, ColumnKind::Name) == gridcolour::SelectionBlue, !estLanding);
        QCOMPARE(text(3, ColumnKind::Name), QString("Dan D"));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The decisions both windows share: the exchange and the scheduling keys
    // stay off while a test is added or edited, also through a refill by the
    // competitor selection, and the Update of a new test leaves the others;
    // an unlock refreshes the open wind window; a double click opens the
    // take-off editor on "T off time" only.
    void theSharedDecisionsHoldInBothWindows_data() { theWindowsDifferOnlyInTheirOptions_data(); }
    void theSharedDecisionsHoldInBothWindows()
    {
        QFETCH(bool, estLanding);
        fx->addCompetitor(5, QStringLiteral("Eva"), QStringLiteral("E"), QStringLiteral("SWE"), QStringLiteral("SE-EEE"));
        fx->addCompetitor(6, QStringLiteral("Finn"), QStringLiteral("F"), QStringLiteral("SWE"), QStringLiteral("SE-FFF"));
        fx->addStartListEntry(1, 5, 5, QTime(), QTime());
        fx->addStartListEntry(1, 6, 6, QTime(), QTime());
        fx->db().execute("UPDATE \"Order\" SET Locked = -1 WHERE StartNr <= 4");
        ScriptedPrompts none;
        openWindow(estLanding);

        // Unlocking from row 2 of the locked rows 1 to 4: the wind window
        // lists rows 2 to 6 at once.
        key("Met");
        frmMet_Dll* met = frmMet_Dll::loaded();
        QVERIFY(met);
        QCOMPARE(listedCompetitors(met->lstMet), QList<int>({5, 6}));
        clickCell(2, ColumnKind::Locked);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM \"Order\" WHERE Locked <> 0"), 1);
        QCOMPARE(text(2, ColumnKind::Locked), QString("no"));
        QCOMPARE(listedCompetitors(met->lstMet), QList<int>({2, 3, 4, 5, 6}));

        // A double click on a name after a click in "T off time" opens no
        // editor; one on "T off time" does.
        clickCell(2, ColumnKind::TakeOff);
        QVERIFY(w->cmdNavTest[7]->isEnabled());
        doubleClickCell(3, ColumnKind::Name);
        QVERIFY(!w->mskDate[2]->isVisible());
        doubleClickCell(3, ColumnKind::TakeOff);
        QVERIFY(w->mskDate[2]->isVisible());
        click(8);
        QVERIFY(!w->mskDate[2]->isVisible());

        // Two picks make the exchange usable; Edit takes it away.
        clickCell(5, ColumnKind::Name);
        clickCell(6, ColumnKind::Name);
        QVERIFY(w->cmdNavTest[11]->isEnabled());
        key("Edit");
        QVERIFY(!w->cmdNavTest[11]->isEnabled());
        key("Cancel");

        // New: the scheduling keys and the exchange stay off, also after the
        // competitor selection takes F out of the test shown and refills the
        // grid; Update and Cancel stay usable.
        key("Comp");
        frmCompAdd* comp = frmCompAdd::loaded();
        QVERIFY(comp);
        key("AddNew");
        auto entryKeys = [&] {
            for (int i : {0, 1, 11})
                QVERIFY2(!w->cmdNavTest[size_t(i)]->isEnabled(), qPrintable(QString::number(i)));
            QVERIFY(w->toolKey(QStringLiteral("Update"))->isEnabled());
            QVERIFY(w->toolKey(QStringLiteral("Cancel"))->isEnabled());
            QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        };
        entryKeys();
        QCOMPARE(comp->lstComp[1]->item(5)->data(Qt::UserRole).toInt(), 6);
        pickAndClick(comp->lstComp[1], 5, comp->cmdComp[2]);
        QCOMPARE(w->flxOrder->rowCount(), 5);
        entryKeys();
        // The Update stores test 2 and changes no other test.
        const QString before = queryText(gcnnDatabase, "SELECT * FROM NavTest WHERE NavTestNr <> 2")
                               + queryText(gcnnDatabase, "SELECT * FROM \"Order\" ORDER BY NavTestNr, CompNr");
        key("Update");
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM NavTest WHERE NavTestNr = 2"), 1);
        QCOMPARE(queryText(gcnnDatabase, "SELECT * FROM NavTest WHERE NavTestNr <> 2")
                     + queryText(gcnnDatabase, "SELECT * FROM \"Order\" ORDER BY NavTestNr, CompNr"),
                 before);
        QCOMPARE(w->txtNavTest[0]->text(), QString("2"));
        onlyThisWindowLoaded();
        QVERIFY2(none.done(), qPrintable(none.report()));
    }

    void estimatedLandingFollowsTheFinishTime()
    {
        ScriptedPrompts none;
        openWindow(true);
        const int est = cols().index(ColumnKind::EstLanding);
        QCOMPARE(est, 10);
        click(0);
        // FP 09:39:20, 09:44:29, 11:19:20, 11:26:00 and a 10-minute home run.
        const char* after[] = {"09:49", "09:54", "11:29", "11:36"};
        for (int r = 1; r <= 4; ++r)
            QCOMPARE(text(r, ColumnKind::EstLanding), QString(after[r - 1]));
        // A longer home run saved meanwhile is read at the next rewrite.
        fx->db().execute("UPDATE NavTest SET TimeForHomerun = 20");
        clickCell(4, ColumnKind::Name);
        click(2); // D up: rows 3 and 4 are rewritten
        QCOMPARE(text(3, ColumnKind::TimeAtFp), scheduledText("11:21:00"));
        QCOMPARE(text(3, ColumnKind::EstLanding), QString("11:41"));
        QCOMPARE(text(4, ColumnKind::EstLanding), QString("11:44"));
        QCOMPARE(text(1, ColumnKind::EstLanding), QString("09:49")); // not rewritten
        click(3); // and down again
        QCOMPARE(text(3, ColumnKind::EstLanding), QString("11:39"));
        QCOMPARE(text(4, ColumnKind::EstLanding), QString("11:46"));
        // A shift from row 2 rewrites rows 2 to 4.
        clickCell(2, ColumnKind::Name);
        click(5); // - 1 min.
        QCOMPARE(text(2, ColumnKind::TimeAtFp), scheduledText("09:43:29"));
        QCOMPARE(text(2, ColumnKind::EstLanding), QString("10:03"));
        QCOMPARE(text(1, ColumnKind::EstLanding), QString("09:49"));
        // Locked rows are neither scheduled nor rewritten.
        clickCell(2, ColumnKind::Locked);
        fx->db().execute("UPDATE NavTest SET TimeForHomerun = 30");
        click(0);
        QCOMPARE(text(1, ColumnKind::EstLanding), QString("09:49"));
        QCOMPARE(text(2, ColumnKind::EstLanding), QString("10:03"));
        QCOMPARE(text(3, ColumnKind::EstLanding), estimatedLanding(storedMs(gcnnDatabase.scalar(
            "SELECT FPTime FROM \"Order\" WHERE StartNr = 3")), 30));
        QVERIFY2(none.done(), qPrintable(none.report()));
    }

    void onlyOneNavigationTestWindowIsOpen()
    {
        ScriptedPrompts none;
        w = frmNavTest_Dll::showOnly();
        QVERIFY(QTest::qWaitForWindowExposed(area));
        key("TimeConst");
        QVERIFY(frmTimeConst_Dll::loaded());
        // Browsing: the other window closes it, with its child windows.
        w = frmNavTest_Dll_New::showOnly();
        QVERIFY(w);
        QVERIFY(!frmNavTest_Dll::loaded());
        QVERIFY(!frmTimeConst_Dll::loaded());
        QCOMPARE(int(gbytFormOpen[26]), 1);
        QCOMPARE(int(gintNavTestNr), 1);
        QCOMPARE(gNavTestView, static_cast<NavTestView*>(w.data()));
        // Adding a test: it comes forward and nothing opens.
        key("AddNew");
        QVERIFY(!frmNavTest_Dll::showOnly());
        QVERIFY(!frmNavTest_Dll::loaded());
        QVERIFY(frmNavTest_Dll_New::loaded());
        key("Cancel");
        QVERIFY(frmNavTest_Dll::showOnly());
        QVERIFY(!frmNavTest_Dll_New::loaded());
        QCOMPARE(int(gbytFormOpen[26]), 1);
        QVERIFY2(none.done(), qPrintable(none.report()));
    }

    // The map's scenario "plan a test in the alternative window", steps 2 to
    // 4, over both windows: route 15 NM at 090 and 12 NM at 150, A (90 kt,
    // SE-AAA), B (100 kt, SE-BBB), C (90 kt, SE-AAA), no wind; time constants
    // 5/2/3/10/14 and 20 preparation minutes.
    void planningScenario_data() { theWindowsDifferOnlyInTheirOptions_data(); }
    void planningScenario()
    {
        QFETCH(bool, estLanding);
        planningTest(1);
        fx->db().execute("UPDATE Competitor SET AircraftReg = 'SE-AAA' WHERE CompNr = 3");
        fx->addStartListEntry(1, 1, 1, QTime(), QTime());
        fx->addStartListEntry(1, 2, 2, QTime(), QTime());
        fx->addStartListEntry(1, 3, 3, QTime(), QTime());
        NavTestWindow::clock = [] { return QDateTime(kTestDate, QTime(7, 0)); };
        ScriptedPrompts prompts;
        openWindow(estLanding);
        // Step 2: the route, then "&Optimize Takeoff Times".
        chooseFromMenu(w->mnuRoute, "2 Plan");
        if (!estLanding)
            prompts.expectBox("Are you sure you want to optimize start time?\r\nAll not locked start time optimize "
                              "and change.",
                              vbYes);
        click(0);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        expectTimes({"10:00:00", "10:06:00", "11:08:00"}, {"10:23:00", "10:27:12", "11:31:00"},
                    estLanding ? QStringList{"10:33", "10:37", "11:41"} : QStringList{});
        for (int c = 1; c <= 3; ++c) {
            QVERIFY(back(c, ColumnKind::TakeOff) != gridcolour::LockRed);
            QVERIFY(back(c, ColumnKind::TimeAtFp) != gridcolour::LockRed);
        }
        QCOMPARE(back(3, ColumnKind::AcReg), QColor(100, 224, 225));

        // Step 3: B takes off at 10:02 (the editor, keep mode).
        clickCell(2, ColumnKind::TakeOff);
        click(7);
        typeInto(w->mskDate[2], "100200");
        click(9);
        QCOMPARE(storedTime("FPTime", 2), QString("10:23:12"));
        QCOMPARE(back(2, ColumnKind::TimeAtFp), gridcolour::LockRed);
        QCOMPARE(w->cellTip(2, ColumnKind::TimeAtFp), QString("FP time is 2 min 48 sec to short:2415"));
        QVERIFY(back(2, ColumnKind::TakeOff) != gridcolour::LockRed);
        QVERIFY(back(3, ColumnKind::TakeOff) != gridcolour::LockRed);

        // Step 4: lock rows 1 and 2 by row 2's lock cell; C cannot be dragged
        // above B; "- 1 min." from row 3 moves row 3 alone.
        clickCell(2, ColumnKind::Locked);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM \"Order\" WHERE Locked <> 0"), 2);
        QCOMPARE(w->selRow(), 2);
        QTest::mousePress(w->flxOrder->viewport(), Qt::LeftButton, {}, cellPoint(3, ColumnKind::Name));
        QTest::mouseMove(w->flxOrder->viewport(), cellPoint(2, ColumnKind::Name));
        QTest::mouseRelease(w->flxOrder->viewport(), Qt::LeftButton, {}, cellPoint(2, ColumnKind::Name));
        QCOMPARE(storedInt("SELECT StartNr FROM \"Order\" WHERE CompNr = 3"), 3);
        clickCell(3, ColumnKind::Name);
        click(5);
        QCOMPARE(storedTime("ToTime", 3), QString("11:07:00"));
        QCOMPARE(storedTime("FPTime", 3), QString("11:30:00"));
        QCOMPARE(storedTime("ToTime", 2), QString("10:02:00"));
        if (estLanding) {
            QCOMPARE(text(3, ColumnKind::EstLanding), QString("11:40"));
            QCOMPARE(text(2, ColumnKind::EstLanding), QString("10:33")); // B's 10:23:12 of step 3
        }
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
    }

    // Step 1: an empty test table opens in add mode; the new test is saved
    // and its time constants are set in the time-constants window reached
    // from this window.
    void planningScenarioStartsFromAnEmptyTable()
    {
        fx->db().execute("DELETE FROM \"Order\"");
        fx->db().execute("DELETE FROM NavTest");
        ScriptedPrompts prompts;
        openWindow(true);
        QCOMPARE(w->objectName(), QString("frmNavTest_Dll_New"));
        QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
        QCOMPARE(w->txtNavTest[0]->text(), QString("1"));
        typeInto(w->mskDate[1], "100000");
        key("Update");
        QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
        QCOMPARE(storedInt("SELECT COUNT(*) FROM NavTest WHERE NavTestNr = 1"), 1);
        QCOMPARE(hhmmss(daysToMs(gcnnDatabase.scalar("SELECT FirstToT FROM NavTest WHERE NavTestNr = 1").toDouble())),
                 QString("10:00:00"));
        QCOMPARE(int(gintNavTestNr), 1);

        key("TimeConst");
        auto* tc = frmTimeConst_Dll::loaded();
        QVERIFY(tc);
        QTest::mouseClick(tc->toolBar()->widgetForAction(tc->toolKey("Edit")), Qt::LeftButton);
        // Time to SP, homerun, re-use, between starts, at FP.
        const std::pair<int, const char*> boxes[] = {{0, "5"}, {1, "10"}, {2, "14"}, {3, "2"}, {4, "3"}};
        for (const auto& [box, value] : boxes)
            typeInto(tc->txtTimeConst[size_t(box)], value);
        QTest::mouseClick(tc->toolBar()->widgetForAction(tc->toolKey("Update")), Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(storedInt("SELECT COUNT(*) FROM NavTest WHERE NavTestNr = 1 AND TimeToRoute = 5 AND "
                           "TimeForHomerun = 10 AND TimeForAircraftReUse = 14 AND TimeDiffStart = 2 AND "
                           "TimeDiffGoal = 3"),
                 1);
        QCOMPARE(int(GetPrepMapTime(1)), 20);
        QVERIFY(!frmNavTest_Dll::loaded());
    }

    // Step 5, in development mode: the worked example of the recalculation
    // from a start number. Position 2's take-off edited to 10:20 and Yes:
    // the rows from it on are scheduled again, row 1 stays.
    void planningScenarioRecalculatesFromAStartNumber_data() { theWindowsDifferOnlyInTheirOptions_data(); }
    void planningScenarioRecalculatesFromAStartNumber()
    {
        QFETCH(bool, estLanding);
        planningTest(2);
        // A (90 kt), B (100 kt), C (90 kt), B again.
        fx->db().execute("UPDATE Competitor SET AircraftReg = 'SE-CCC', TAS = 90 WHERE CompNr = 3");
        fx->db().execute("UPDATE Competitor SET AircraftReg = 'SE-BBB', TAS = 100 WHERE CompNr = 4");
        fx->addStartListEntry(1, 1, 1, QTime(10, 0), QTime(10, 23));
        fx->addStartListEntry(1, 2, 2, QTime(10, 6), QTime(10, 27, 12));
        fx->addStartListEntry(1, 3, 3, QTime(10, 8), QTime(10, 31));
        fx->addStartListEntry(1, 4, 4, QTime(11, 12), QTime(11, 33, 12));
        gbolDevMode = true;
        openWindow(estLanding);
        recalculateFrom(2, "102000", "Bo B");
        expectTimes({"10:00:00", "10:20:00", "10:22:00", "11:26:00"}, {"10:23:00", "10:41:12", "10:45:00", "11:47:12"},
                    estLanding ? QStringList{"10:33", "10:51", "10:55", "11:57"} : QStringList{});
        QVERIFY(!(estLanding ? frmNavTest_Dll::loaded() != nullptr : frmNavTest_Dll_New::loaded() != nullptr));
    }

    // Step 7: both questions first, then everything in one go.
    void deletingTheOnlyTestTakesItsRelatedRows()
    {
        fx->addTrackLine(1, 1, QDateTime(kTestDate, QTime(9, 0), QTimeZone::utc()), 5);
        fx->insertRow("GroundRes", {{"NavTestNr", 1}, {"CompNr", 1}, {"LegNr", 1}});
        fx->insertRow("Observations", {{"NavTestNr", 1}, {"CompNr", 1}, {"Target", "w"}, {"TargetNr", 1}});
        fx->insertRow("NavTestOther", {{"NavTestNr", 1}, {"CompNr", 1}, {"ObsIndex", 0}, {"Nos", 1}});
        ScriptedPrompts prompts;
        openWindow(true);
        prompts.expectBox("", vbYes).containing().title("Delete");
        prompts.expectBox("Do you want to delete NavTest 1 ?", vbYes);
        key("Delete");
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        for (const char* table : {"NavTest", "\"Order\"", "Track", "GroundRes", "Observations", "NavTestOther"})
            QCOMPARE(storedInt(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0);
        QCOMPARE(w->statusLabel()->text(), QString("No Records in Table"));
        // Nothing of the deleted test stays in sight: no number, date, time or route.
        QCOMPARE(w->txtNavTest[0]->text(), QString());
        for (int i = 0; i < 2; ++i)
            QVERIFY2(!w->mskDate[size_t(i)]->text().contains(QRegularExpression("\\d")),
                     qPrintable(w->mskDate[size_t(i)]->text()));
        QCOMPARE(w->lblNavTest[4]->text(), QString());
        QCOMPARE(w->flxOrder->rowCount(), 0);
    }
};

QTEST_MAIN(TestNavTestWindow)
#include "test_navtest_window.moc"
