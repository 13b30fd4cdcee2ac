// The flight-planning entry window driven as a user drives it, in the main
// window's MDI area: tree nodes clicked, toolbar keys clicked, answers typed
// into the focused boxes with Enter walking between them, every box scripted.
#include "common/DateText.h"
#include "support/CompetitionFixture.h"
#include "support/LocaleText.h"
#include "support/ReportFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TreeWindowClicks.h"
#include "support/TypedText.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "database/Globals.h"
#include "judging/frmGroundRes.h"
#include "results/frmPrintResNavigation.h"
#include "shell/MainOrvane.h"
#include "ui/KeyToolBar.h"
#include "ui/MaskEdit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QComboBox>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <tuple>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

// The refusal of a heading names its leg.
QString headingMessage(int leg)
{
    return QStringLiteral("Enter Trough Heading on leg %1 between 0").arg(leg) + QChar(176) + QStringLiteral(" and 360")
        + QChar(176) + QStringLiteral(" deg!");
}

} // namespace

class TestFrmGroundRes : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<MainOrvane> main;
    std::unique_ptr<ScriptedPrompts> prompts;

    // A route of calculated legs (distance NM, true track) from the start point.
    void addRoute(int routeNr, const QString& name, const std::vector<std::pair<double, double>>& legs)
    {
        double total = 0;
        for (const auto& l : legs)
            total += l.first;
        fx->addRouteRow(routeNr, name, 250000, {{"RouteDist", total}, {"OptLegDist", false}});
        fx->addWaypoint(routeNr, 1, "SP", 0, 0);
        for (size_t i = 0; i < legs.size(); ++i)
            fx->addWaypoint(routeNr, i + 1 == legs.size() ? 9 : int(i) + 2, QStringLiteral("P%1").arg(i + 2), 0, 0,
                            {{"LegDist", legs[i].first}, {"LegTT", legs[i].second}});
    }

    frmGroundRes* openWindow()
    {
        QAction* item = main->action(QStringLiteral("mnuDataFlightPlanning"));
        if (!item || !item->isEnabled())
            return nullptr;
        item->trigger();
        auto* w = frmGroundRes::loaded();
        if (!w || !QTest::qWaitForWindowActive(main.get()))
            return nullptr;
        QTest::qWait(30); // the tree's ticks come just after the window
        return w;
    }

    // Opens a test node as a user does: a click, then the arrow key.
    static void openTest(QTreeWidget* tree, QTreeWidgetItem* node)
    {
        clickNode(tree, node);
        QTest::keyClick(tree, Qt::Key_Right);
        QVERIFY(node->isExpanded());
    }

    // Types the answers into the focused boxes: heading, Enter, time, Enter, ...
    static void typeAnswers(const QStringList& answers)
    {
        for (const QString& a : answers) {
            QWidget* box = QApplication::focusWidget();
            QVERIFY(box);
            if (auto* line = qobject_cast<QLineEdit*>(box); line && !qobject_cast<MaskEdit*>(box))
                line->selectAll();
            typeText(box, a);
            QTest::keyClick(box, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    }

    // The window opened on the first test, its first competitor clicked and
    // "Add" pressed: the focus in leg 1's heading (nullptr when not so).
    frmGroundRes* addingForTheFirstCompetitor()
    {
        frmGroundRes* w = openWindow();
        if (!w)
            return nullptr;
        QTreeWidget* tree = w->trwGroundRes;
        clickNode(tree, tree->topLevelItem(0));
        QTest::keyClick(tree, Qt::Key_Right);
        clickNode(tree, tree->topLevelItem(0)->child(0));
        clickToolKey(w->tbrGroundRes, "Add");
        const bool focused = QTest::qWaitFor(
            [&] { return QApplication::focusWidget() == static_cast<QWidget*>(w->txtGroundTH[0]); });
        return focused && tree->topLevelItem(0)->isExpanded() ? w : nullptr;
    }

    QString label(frmGroundRes* w, int i) { return w->lblGroundRes[size_t(i)]->text(); }
    QString lblPath(frmGroundRes* w) { return w->lblGroundRes[0]->text(); }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(WindowTestScope::NoArea);
        fx = std::make_unique<CompetitionFixture>(false);
        fx->addCompetition(QStringLiteral("Test Cup"), 9);
        fx->addCompetitor(1, "Xavier", "Berg", "SWE", QString(), 100);
        fx->addCompetitor(2, "Yvonne", "Alm", "SWE", QString(), 100);
        addRoute(1, "North", {{10, 90}, {12, 180}, {15, 270}});
        addRoute(2, "Lake, North", {{10, 90}, {12, 180}});
        fx->addNavTest(1, 1, QDate(2024, 6, 1), QTime(10, 0), {{"CalcWindDir", 360}, {"CalcWindSpeed", 20}});
        fx->addNavTest(2, 2, QDate(2024, 6, 2), QTime(10, 0), {{"CalcWindDir", 360}, {"CalcWindSpeed", 20}});
        fx->addStartListEntry(1, 1, 1, QTime(10, 0));
        fx->addStartListEntry(1, 2, 2, QTime(10, 2));
        fx->addStartListEntry(2, 1, 1, QTime(10, 0));
        gstrUserFolder = fx->folder();
        main = std::make_unique<MainOrvane>();
        main->show();
        QVERIFY(main->OpenCompetition(fx->path(), false, false, false, QStringLiteral("test")));
        prompts = std::make_unique<ScriptedPrompts>();
    }

    void cleanup()
    {
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        prompts.reset();
        main->close();
        main.reset();
        fx.reset();
        scope.reset();
        resetUserLocale();
    }

    void opensWhole()
    {
        frmGroundRes* w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->caption(), QStringLiteral("Flight Planning"));
        QCOMPARE(w->trwGroundRes->topLevelItemCount(), 2);
        QCOMPARE(enabledKeys(w->tbrGroundRes), QStringList{"Close"});
        openTest(w->trwGroundRes, w->trwGroundRes->topLevelItem(0));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QVERIFY(hiddenToolKeys(w).isEmpty());
    }

    // Over every column of answers, results and errors stands its own
    // caption: "Heading" over the heading boxes, "Time" over the time boxes,
    // and each group's name over its own two columns.
    void captionsStandOverTheirColumns()
    {
        frmGroundRes* w = openWindow();
        QVERIFY(w);
        QTreeWidgetItem* test = w->trwGroundRes->topLevelItem(0);
        openTest(w->trwGroundRes, test);
        clickNode(w->trwGroundRes, test->child(0));
        QVERIFY(w->txtGroundTH[0]->isVisible());
        auto span = [w](QWidget* c) { return QRect(c->mapTo(w, QPoint(0, 0)), c->size()); };
        auto caption = [w](int group, int column) {
            return w->findChild<QLabel*>(QStringLiteral("lblGroundRes%1_%2").arg(group).arg(column));
        };
        const struct {
            int group;
            QWidget* heading;
            QWidget* time;
        } columns[] = {{2, w->txtGroundTH[0], w->mskGroundRes[0]},
                       {3, w->lblGroundRes[17], w->lblGroundRes[27]},
                       {16, w->lblGroundRes[37], w->lblGroundRes[47]}};
        for (const auto& c : columns) {
            QLabel* heading = caption(c.group, 0);
            QLabel* time = caption(c.group, 1);
            QVERIFY(heading && time);
            QCOMPARE(heading->text(), QStringLiteral("Heading"));
            QCOMPARE(time->text(), QStringLiteral("Time"));
            const QRect headingColumn = span(c.heading), timeColumn = span(c.time);
            // The caption's text stands over its own column and clear of the other.
            for (const auto& [label, own, other] :
                 {std::tuple{heading, headingColumn, timeColumn}, std::tuple{time, timeColumn, headingColumn}}) {
                const QSize size(label->fontMetrics().horizontalAdvance(label->text()), label->fontMetrics().height());
                const QRect inLabel = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size,
                                                          label->contentsRect());
                const QRect text(label->mapTo(w, inLabel.topLeft()), inLabel.size());
                const QString what = QStringLiteral("%1 of group %2").arg(label->text()).arg(c.group);
                QVERIFY2(text.center().x() >= own.left() && text.center().x() <= own.right(), qPrintable(what));
                QVERIFY2(text.right() < other.left() || text.left() > other.right(), qPrintable(what));
            }
            QLabel* group = w->lblGroundRes[size_t(c.group)];
            QVERIFY(span(group).left() <= headingColumn.left() && span(group).right() >= timeColumn.right());
            QVERIFY(span(group).bottom() < span(heading).top());
        }
        QCOMPARE(layoutFaults(w).join('\n'), QString());
    }

    // The acceptance scenario: planning labels and total, then an answered
    // heading of 81 on leg 1 (error 2, rounded half to even, and 0 points).
    void acceptanceScenario()
    {
        frmGroundRes* w = openWindow();
        QVERIFY(w);
        QTreeWidget* tree = w->trwGroundRes;
        QTreeWidgetItem* test = tree->topLevelItem(0);
        QCOMPARE(test->text(0), QStringLiteral("Route North, test 1, ") + shownDate(QDate(2024, 6, 1)) + ",");
        openTest(tree, test);
        QVERIFY(w->txtGroundTH[2]->isVisible());
        QVERIFY(!w->txtGroundTH[3]->isVisible());
        // Sorted by name: Alm before Berg.
        QCOMPARE(test->child(0)->text(0), QStringLiteral("Alm Yvonne"));
        clickNode(tree, test->child(1));
        QCOMPARE(w->state(), 0);
        QCOMPARE(enabledKeys(w->tbrGroundRes), (QStringList{"Add", "Close"}));
        QCOMPARE(w->mskGroundRes[0]->Text(), QStringLiteral("00:00:00"));

        clickToolKey(w->tbrGroundRes, "Add");
        QCOMPARE(enabledKeys(w->tbrGroundRes), (QStringList{"Update", "Cancel"}));
        QVERIFY(!tree->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtGroundTH[0]));
        typeAnswers({"82", "0614", "180", "0600", "276", "0900"});
        // From the last leg's time Enter goes back to leg 1.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtGroundTH[0]));
        QTest::mouseClick(w->optFlightPlan[1], Qt::LeftButton);
        clickToolKey(w->tbrGroundRes, "Update");
        QCOMPARE(w->state(), 1);
        QCOMPARE(enabledKeys(w->tbrGroundRes), (QStringList{"Edit", "Delete", "Print", "Close"}));

        const QStringList expected[] = {{"78.5", "00:06:07", "4", "7"},
                                        {"180", "00:06:00", "0", "0"},
                                        {"281.5", "00:09:11", "-6", "-11"}};
        for (int leg = 0; leg < 3; ++leg)
            for (int c = 0; c < 4; ++c)
                QCOMPARE(label(w, 17 + 10 * c + leg), testsupport::localDecimal(expected[leg][c]));
        QCOMPARE(label(w, 57), QStringLiteral("Total penalty flight planning = 70"));
        QCOMPARE(test->child(1)->checkState(0), Qt::Checked);
        QCOMPARE(test->child(0)->checkState(0), Qt::Unchecked);
        QCOMPARE(test->checkState(0), Qt::Unchecked);

        clickToolKey(w->tbrGroundRes, "Edit");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtGroundTH[0]));
        typeAnswers({"81"});
        clickToolKey(w->tbrGroundRes, "Update");
        QCOMPARE(label(w, 37), QStringLiteral("2"));
        QCOMPARE(label(w, 57), QStringLiteral("Total penalty flight planning = 66"));
        QCOMPARE(gcnnDatabase.scalar("SELECT COUNT(*) FROM GroundRes WHERE OptFlightPlan = 1").toInt(), 3);

        // Print hands the competitor's planning sheet to the result window, ready to print.
        clickToolKey(w->tbrGroundRes, "Print");
        auto* result = frmPrintResNavigation::loaded();
        QVERIFY(result && result->isVisible());
        QCOMPARE(result->kind(), int(frmPrintResNavigation::Planning));
        QCOMPARE(result->scope(), int(frmPrintResNavigation::Detail));
        QCOMPARE(result->cboPrint[0]->currentData().toInt(), 1);
        QCOMPARE(result->cboPrint[2]->currentData().toInt(), 1);
        QVERIFY(result->cmdPrint[1]->isEnabled() && !result->tabPrint[0]->isEnabled());
        const QString pdf = fx->folder() + QStringLiteral("/sheet.pdf");
        prompts->expectPrinter().toFile(pdf);
        QTest::mouseClick(result->cmdPrint[1], Qt::LeftButton);
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        const QString printed = pdfText(pdf);
        QVERIFY2(printed.simplified().contains("Competitor: Xavier Berg")
                     && printed.simplified().contains("flight planning, Route North"),
                 qPrintable(printed));
        result->unloadForm();

        // Escape closes the window while browsing.
        QTest::keyClick(tree, Qt::Key_Escape);
        QVERIFY(!frmGroundRes::loaded());
        QCOMPARE(gbytFormOpen[18], uint8_t(0));
    }

    // A point added inside the route after the answers were given: the
    // change kept legs 1, 2 and 4 (the old leg 3 is now leg 4). Each answer
    // stands in the boxes of its own leg and is scored there; leg 3 is empty,
    // "no answer", and no total is shown. The user fills leg 3 alone and the
    // answers are stored on their legs.
    void answersStayOnTheirLegsAfterAPointIsAdded()
    {
        fx->addWaypoint(1, 4, "P5", 0, 0, {{"LegDist", 5}, {"LegTT", 45}});
        for (const auto& [leg, heading, seconds] : {std::tuple{1, 82.0, 374}, std::tuple{2, 180.0, 360},
                                                    std::tuple{4, 276.0, 540}})
            gcnnDatabase.execute("INSERT INTO GroundRes (NavTestNr, CompNr, LegNr, CalcLegTH, CalcTimeOnLeg, "
                                 "OptLeaveRoom, OptFlightPlan) VALUES (1, 1, ?, ?, ?, 0, 0)",
                                 {leg, heading, seconds / 86400.0});
        frmGroundRes* w = openWindow();
        QVERIFY(w);
        QTreeWidget* tree = w->trwGroundRes;
        QTreeWidgetItem* test = tree->topLevelItem(0);
        openTest(tree, test);
        clickNode(tree, test->child(1)); // Berg Xavier
        QVERIFY(w->txtGroundTH[3]->isVisible() && !w->txtGroundTH[4]->isVisible());
        const QString shown[4][2] = {{"82", "00:06:14"}, {"180", "00:06:00"}, {"", "00:00:00"}, {"276", "00:09:00"}};
        for (int leg = 0; leg < 4; ++leg) {
            QCOMPARE(w->txtGroundTH[size_t(leg)]->text(), QString(shown[leg][0]));
            QCOMPARE(w->mskGroundRes[size_t(leg)]->Text(), QString(shown[leg][1]));
        }
        // Leg 4 (P5 to P4, 15 NM at 270°) scored against its own answer.
        const QStringList leg4 = {"281.5", "00:09:11", "-6", "-11"};
        for (int c = 0; c < 4; ++c)
            QCOMPARE(label(w, 17 + 10 * c + 3), testsupport::localDecimal(leg4[c]));
        QCOMPARE(label(w, 17 + 2), QString());
        QCOMPARE(label(w, 37 + 2), QStringLiteral("no answer"));
        QCOMPARE(label(w, 57), QStringLiteral("No total: no answer to leg 3."));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        clickToolKey(w->tbrGroundRes, "Edit");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtGroundTH[0]));
        QTest::mouseClick(w->txtGroundTH[2], Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtGroundTH[2]));
        typeAnswers({"45", "0300"});
        clickToolKey(w->tbrGroundRes, "Update");
        QCOMPARE(w->state(), 1);
        Statement rows(gcnnDatabase, "SELECT LegNr, CalcLegTH FROM GroundRes WHERE NavTestNr = 1 AND CompNr = 1 "
                                     "ORDER BY LegNr");
        QList<std::pair<int, double>> stored;
        while (rows.step())
            stored.append({int(rows.columnInt64(0)), rows.value(1).toDouble()});
        QCOMPARE(stored, (QList<std::pair<int, double>>{{1, 82}, {2, 180}, {3, 45}, {4, 276}}));
        QVERIFY(label(w, 57).startsWith(QStringLiteral("Total penalty flight planning = ")));
        QVERIFY(!label(w, 37 + 2).isEmpty() && label(w, 37 + 2) != QStringLiteral("no answer"));
    }

    void savesAreChecked()
    {
        frmGroundRes* w = addingForTheFirstCompetitor();
        QVERIFY(w);
        QTreeWidget* tree = w->trwGroundRes;
        // An empty heading: the message and the focus in that box.
        prompts->expectBox(headingMessage(1)).title("Orvane").icon(vbExclamation);
        clickToolKey(w->tbrGroundRes, "Update");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtGroundTH[0]));
        typeAnswers({"360.5"});
        prompts->expectBox(headingMessage(1));
        clickToolKey(w->tbrGroundRes, "Update");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtGroundTH[0]));
        // A heading refused on leg 2 is named with its leg.
        typeAnswers({"360", "0500", "361"});
        prompts->expectBox(headingMessage(2)).icon(vbExclamation);
        clickToolKey(w->tbrGroundRes, "Update");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtGroundTH[1]));
        typeAnswers({"0", "0500", "12,5", "6100"});
        prompts->expectBox("Enter time on leg 3, 'tt:mm:ss' !\nThe minutes (61) are above 59.").icon(vbExclamation);
        clickToolKey(w->tbrGroundRes, "Update");
        QCOMPARE(w->state(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->mskGroundRes[2]));
        QCOMPARE(gcnnDatabase.scalar("SELECT COUNT(*) FROM GroundRes").toInt(), 0);
        // Escape while adding is ignored.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(frmGroundRes::loaded());
        QCoreApplication::processEvents(); // the box selects its minutes and seconds
        QTest::keyClicks(w->mskGroundRes[2], "0500");
        clickToolKey(w->tbrGroundRes, "Update");
        QCOMPARE(w->state(), 1);
        // The comma typed was read as the decimal sign, under a point locale too.
        QCOMPARE(w->txtGroundTH[2]->text(), testsupport::localDecimal(QStringLiteral("12.5")));
        QCOMPARE(gcnnDatabase.scalar("SELECT CalcLegTH FROM GroundRes WHERE LegNr = 3").toDouble(), 12.5);

        // Cancel brings back the stored answers.
        clickToolKey(w->tbrGroundRes, "Edit");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtGroundTH[0]));
        typeAnswers({"100"});
        clickToolKey(w->tbrGroundRes, "Cancel");
        QCOMPARE(w->txtGroundTH[0]->text(), QStringLiteral("360"));
        QCOMPARE(w->state(), 1);

        // Delete asks nothing, empties the competitor and unticks him.
        QCOMPARE(tree->topLevelItem(0)->child(0)->checkState(0), Qt::Checked);
        clickToolKey(w->tbrGroundRes, "Delete");
        QCOMPARE(w->state(), 0);
        QCOMPARE(gcnnDatabase.scalar("SELECT COUNT(*) FROM GroundRes").toInt(), 0);
        QCOMPARE(tree->topLevelItem(0)->child(0)->checkState(0), Qt::Unchecked);
        QCOMPARE(w->txtGroundTH[0]->text(), QString());
    }

    // The focus selects a time box's minutes and seconds: "0417" fills them,
    // and a whole time typed with its hours types over the fixed "00". A
    // digit without a place is refused, never dropped into another place.
    void wholeTimesTypedWithTheirHours()
    {
        frmGroundRes* w = addingForTheFirstCompetitor();
        QVERIFY(w);
        const struct {
            const char* typed;
            const char* shown;
        } cases[] = {
            {"0417", "00:04:17"},     {"000417", "00:04:17"}, {"00041", "00:04:1_"},
            {"0004178", "00:04:17"},  {"04175", "00:04:17"},  {"104", "00:10:4_"},
            {"012345", "00:01:23"},
        };
        typeAnswers({"90"});
        MaskEdit* box = w->mskGroundRes[0];
        // Enter from the heading box, then the time typed.
        const auto typeTime = [&](const char* typed) {
            QTest::mouseClick(w->txtGroundTH[0], Qt::LeftButton);
            QTest::keyClick(w->txtGroundTH[0], Qt::Key_Return);
            QCoreApplication::processEvents(); // the box selects its minutes and seconds
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
            QTest::keyClicks(box, QLatin1String(typed));
        };
        for (const auto& c : cases) {
            typeTime(c.typed);
            QCOMPARE(box->Text(), QLatin1String(c.shown));
        }
        // Stored as shown.
        typeTime("000417");
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        typeAnswers({"180", "000500", "270", "0600"});
        clickToolKey(w->tbrGroundRes, "Update");
        QCOMPARE(w->state(), 1);
        const QString stored = "SELECT CalcTimeOnLeg * 86400 FROM GroundRes WHERE LegNr = %1";
        QCOMPARE(gcnnDatabase.scalar(stored.arg(1)).toDouble(), 257.0);
        QCOMPARE(gcnnDatabase.scalar(stored.arg(2)).toDouble(), 300.0);
        QCOMPARE(gcnnDatabase.scalar(stored.arg(3)).toDouble(), 360.0);
    }

    // Under a locale whose decimal sign is neither "." nor "," (ar_EG's
    // "٫"), headings typed with a comma or the keyboard's point are
    // stored, and shown with the locale's sign.
    void headingsUnderAnotherDecimalSign()
    {
        setUserLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
        frmGroundRes* w = addingForTheFirstCompetitor();
        QVERIFY(w);
        typeAnswers({"12,5", "0500", "90.25", "0500", "270", "0500"});
        clickToolKey(w->tbrGroundRes, "Update");
        QCOMPARE(w->state(), 1);
        QCOMPARE(gcnnDatabase.scalar("SELECT CalcLegTH FROM GroundRes WHERE LegNr = 1").toDouble(), 12.5);
        QCOMPARE(gcnnDatabase.scalar("SELECT CalcLegTH FROM GroundRes WHERE LegNr = 2").toDouble(), 90.25);
        QCOMPARE(w->txtGroundTH[0]->text(), QString::fromUtf8("12٫5"));
        resetUserLocale();
    }

    // "200.000" typed for a heading where "." is not the decimal sign (the
    // locale's group mark under de_DE, a no-break space under fr_FR, "٫"
    // under ar_EG) is 200 to some and 200000 to others: Update refuses it
    // naming both, leaves it as typed and stores nothing; "200٫5" and
    // "200,5" of the locale's own sign are stored.
    void headingsOfGroupsOfThreeAreRefusedNamingBothReadings_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("own");
        QTest::newRow("ar_EG") << QStringLiteral("ar_EG") << QStringLiteral("200\u066B5");
        QTest::newRow("de_DE") << QStringLiteral("de_DE") << QStringLiteral("200,5");
        QTest::newRow("fr_FR") << QStringLiteral("fr_FR") << QStringLiteral("200,5");
    }
    void headingsOfGroupsOfThreeAreRefusedNamingBothReadings()
    {
        QFETCH(QString, locale);
        QFETCH(QString, own);
        setUserLocale(QLocale(locale));
        frmGroundRes* w = addingForTheFirstCompetitor();
        QVERIFY(w);
        typeAnswers({"200.000", "0500", "90", "0500", "270", "0500"});
        QCOMPARE(w->txtGroundTH[0]->text(), QStringLiteral("200.000"));
        prompts->expectBox(QStringLiteral("Heading on leg 1: \"200.000\" can be read as 200000 or as 200. Enter the number "
                                          "without a thousands separator (200000), or with the decimal sign \"%1\" (200).")
                               .arg(QLocale(locale).decimalPoint()))
            .icon(vbExclamation);
        clickToolKey(w->tbrGroundRes, "Update");
        QCOMPARE(w->state(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtGroundTH[0]));
        QCOMPARE(gcnnDatabase.scalar("SELECT COUNT(*) FROM GroundRes").toInt(), 0);
        w->txtGroundTH[0]->setText(own);
        clickToolKey(w->tbrGroundRes, "Update");
        QCOMPARE(w->state(), 1);
        QCOMPARE(gcnnDatabase.scalar("SELECT CalcLegTH FROM GroundRes WHERE LegNr = 1").toDouble(), 200.5);
        resetUserLocale();
    }

    // However the box is entered and wherever the caret stands, the digits
    // typed one after the other are the time: six are the whole time (the
    // fixed "00" typed over), four the minutes and seconds; a digit without
    // a place is refused, the box as it was. Under the user's locale and
    // under fr_FR, where the last round's mend held only after Tab.
    void wholeTimesTypedHoweverTheBoxIsEntered()
    {
        for (const bool french : {false, true}) {
            if (french)
                setUserLocale(QLocale(QLocale::French, QLocale::France));
            frmGroundRes* w = addingForTheFirstCompetitor();
            QVERIFY(w);
            typeAnswers({"90", "0500", "180"});
            MaskEdit* box = w->mskGroundRes[1];
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
            const auto at = [&](int x) { return QPoint(x, box->height() / 2); };
            enum Entry { ClickInFocusedBox, ClickFromHeading, Home, CtrlA, CtrlADelete, Tab };
            const auto enter = [&](Entry e, int x) {
                switch (e) {
                case ClickInFocusedBox:
                    QTest::mouseClick(box, Qt::LeftButton, {}, at(x));
                    QCoreApplication::processEvents();
                    QTest::mouseClick(box, Qt::LeftButton, {}, at(x));
                    break;
                case ClickFromHeading:
                    QTest::mouseClick(w->txtGroundTH[1], Qt::LeftButton);
                    QTest::mouseClick(box, Qt::LeftButton, {}, at(x));
                    break;
                case Home:
                    QTest::mouseClick(box, Qt::LeftButton, {}, at(x));
                    QTest::keyClick(box, Qt::Key_Home);
                    break;
                case CtrlA:
                    QTest::mouseClick(box, Qt::LeftButton, {}, at(x));
                    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                    break;
                case CtrlADelete:
                    QTest::mouseClick(box, Qt::LeftButton, {}, at(x));
                    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(box, Qt::Key_Delete);
                    QCOMPARE(box->Text(), QStringLiteral("00:__:__"));
                    break;
                case Tab:
                    QTest::mouseClick(w->txtGroundTH[1], Qt::LeftButton);
                    QTest::keyClick(w->txtGroundTH[1], Qt::Key_Tab);
                    break;
                }
                QCoreApplication::processEvents();
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
            };
            const struct {
                const char* typed;
                const char* shown;
            } cases[] = {{"000417", "00:04:17"}, {"001100", "00:11:00"}, {"1234", "00:12:34"},
                         {"1234567", "00:12:34"}, {"0004178", "00:04:17"}, {"00041", "00:04:1_"}};
            for (const Entry e : {ClickInFocusedBox, ClickFromHeading, Home, CtrlA, CtrlADelete, Tab})
                for (int x = 1; x < box->width() - 1; x += 7)
                    for (const auto& c : cases) {
                        box->setMaskedText(QStringLiteral("5959"));
                        enter(e, x);
                        QTest::keyClicks(box, QLatin1String(c.typed));
                        QVERIFY2(box->Text() == QLatin1String(c.shown),
                                 qPrintable(QStringLiteral("entry %1 at x %2: \"%3\" shows %4")
                                                .arg(int(e)).arg(x).arg(QLatin1String(c.typed), box->Text())));
                    }
            // A click at the left edge of the focused box, six digits, Update: 4 min 17 s stored.
            box->setMaskedText(QStringLiteral("6416"));
            prompts->expectBox(QStringLiteral("Enter time on leg 2, 'tt:mm:ss' !\nThe minutes (64) are above 59."))
                .icon(vbExclamation);
            clickToolKey(w->tbrGroundRes, "Update");
            QVERIFY2(prompts->done(), qPrintable(prompts->report()));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
            QTest::mouseClick(box, Qt::LeftButton, {}, at(1));
            QTest::keyClicks(box, "000417");
            QCOMPARE(box->Text(), QStringLiteral("00:04:17"));
            QTest::keyClick(box, Qt::Key_Return);
            QCoreApplication::processEvents();
            typeAnswers({"270", "0600"});
            clickToolKey(w->tbrGroundRes, "Update");
            QCOMPARE(w->state(), 1);
            QCOMPARE(gcnnDatabase.scalar("SELECT CalcTimeOnLeg * 86400 FROM GroundRes WHERE LegNr = 2").toDouble(), 257.0);
            // Ctrl+A Delete, then the digits: the whole time again.
            clickToolKey(w->tbrGroundRes, "Edit");
            QTest::mouseClick(box, Qt::LeftButton, {}, at(box->width() - 2));
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, "001100");
            clickToolKey(w->tbrGroundRes, "Update");
            QCOMPARE(w->state(), 1);
            QCOMPARE(gcnnDatabase.scalar("SELECT CalcTimeOnLeg * 86400 FROM GroundRes WHERE LegNr = 2").toDouble(), 660.0);
            clickToolKey(w->tbrGroundRes, "Delete");
            resetUserLocale();
            w->close();
            QTRY_VERIFY(!frmGroundRes::loaded());
        }
    }

    // The locale's own digits typed into a time box count as their Latin ones.
    void timeTypedInTheLocalesDigits()
    {
        setUserLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
        frmGroundRes* w = addingForTheFirstCompetitor();
        QVERIFY(w);
        typeAnswers({QString::fromUtf8("٩٠"), QString::fromUtf8("٠٠٠٤١٧"), "180", "0500", "270", "0500"});
        clickToolKey(w->tbrGroundRes, "Update");
        QCOMPARE(w->state(), 1);
        QCOMPARE(gcnnDatabase.scalar("SELECT CalcLegTH FROM GroundRes WHERE LegNr = 1").toDouble(), 90.0);
        QCOMPARE(gcnnDatabase.scalar("SELECT CalcTimeOnLeg * 86400 FROM GroundRes WHERE LegNr = 1").toDouble(), 257.0);
        resetUserLocale();
    }

    // A competitor clicked under another test than the one opened last is
    // shown, saved and ticked by his own test's leg count.
    // The form shows the node chosen and nothing else: a crew reached with
    // the arrow keys is loaded as one clicked (his answers, values and keys),
    // and a test folder clicked leaves no crew's values or penalty behind.
    void arrowKeysAndTestFoldersShowOnlyTheChosenNode()
    {
        frmGroundRes* w = openWindow();
        QVERIFY(w);
        QTreeWidget* tree = w->trwGroundRes;
        QTreeWidgetItem* north = tree->topLevelItem(0);
        openTest(tree, north);
        clickNode(tree, north->child(1)); // Berg
        clickToolKey(w->tbrGroundRes, "Add");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtGroundTH[0]));
        typeAnswers({"82", "0614", "180", "0600", "276", "0900"});
        clickToolKey(w->tbrGroundRes, "Update");
        const QString bergTotal = label(w, 57);
        QVERIFY(bergTotal.startsWith(QStringLiteral("Total penalty flight planning = ")));
        const QString bergHeading = w->txtGroundTH[0]->text();

        // Up to Alm, who has no answers: nothing of Berg's stays.
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(tree->currentItem(), north->child(0));
        QCOMPARE(w->compNr(), 2);
        QCOMPARE(enabledKeys(w->tbrGroundRes), (QStringList{"Add", "Close"}));
        QCOMPARE(w->txtGroundTH[0]->text(), QString());
        QCOMPARE(label(w, 17), QString());
        QCOMPARE(label(w, 57), QString());
        QVERIFY(lblPath(w).endsWith(QStringLiteral("Alm Yvonne")));
        // Down to Berg again: his answers and Edit.
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(w->compNr(), 1);
        QCOMPARE(enabledKeys(w->tbrGroundRes), (QStringList{"Edit", "Delete", "Print", "Close"}));
        QCOMPARE(w->txtGroundTH[0]->text(), bergHeading);
        QCOMPARE(label(w, 57), bergTotal);

        // Another test's folder clicked: no values, no penalty, no crew keys.
        QTreeWidgetItem* lake = tree->topLevelItem(1);
        clickNode(tree, lake);
        QVERIFY(lblPath(w).startsWith(QStringLiteral("Route Lake, North, ")));
        QCOMPARE(enabledKeys(w->tbrGroundRes), (QStringList{"Close"}));
        QCOMPARE(w->txtGroundTH[0]->text(), QString());
        for (int i = 17; i <= 57; ++i)
            QVERIFY2(label(w, i).isEmpty(), qPrintable(QString::number(i) + ": " + label(w, i)));
        // The same with Berg's own folder, and up to it with the keys.
        clickNode(tree, north->child(1));
        QCOMPARE(label(w, 57), bergTotal);
        clickNode(tree, north);
        QCOMPARE(label(w, 57), QString());
        QCOMPARE(w->txtGroundTH[0]->text(), QString());
        clickNode(tree, north->child(0));
        clickNode(tree, north->child(1));
        QCOMPARE(label(w, 57), bergTotal);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Up);
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(tree->currentItem(), north);
        QCOMPARE(label(w, 57), QString());
        QCOMPARE(enabledKeys(w->tbrGroundRes), (QStringList{"Close"}));
    }

    void legCountOfTheCompetitorsTest()
    {
        frmGroundRes* w = openWindow();
        QVERIFY(w);
        QTreeWidget* tree = w->trwGroundRes;
        QTreeWidgetItem* lake = tree->topLevelItem(1);
        QCOMPARE(lake->text(0).left(18), QStringLiteral("Route Lake, North,"));
        openTest(tree, lake);
        openTest(tree, tree->topLevelItem(0)); // three legs
        clickNode(tree, lake->child(0));
        QVERIFY(w->txtGroundTH[1]->isVisible());
        QVERIFY(!w->txtGroundTH[2]->isVisible());
        clickToolKey(w->tbrGroundRes, "Add");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtGroundTH[0]));
        typeAnswers({"78", "0607", "180", "0600"});
        clickToolKey(w->tbrGroundRes, "Update");
        QCOMPARE(gcnnDatabase.scalar("SELECT COUNT(*) FROM GroundRes WHERE NavTestNr = 2").toInt(), 2);
        QCOMPARE(lake->child(0)->checkState(0), Qt::Checked);
        QCOMPARE(lake->checkState(0), Qt::Checked);
        QCOMPARE(label(w, 57), QStringLiteral("Total penalty flight planning = 0"));
        QVERIFY(lblPath(w).startsWith(QStringLiteral("Route Lake, North, ")));
    }

    // A wind the air speed cannot hold on two legs: one box per such leg,
    // their labels and the total empty; a test without a planning wind:
    // the window's error box.
    void windTooHighAndNoWind()
    {
        gcnnDatabase.execute("UPDATE NavTest SET CalcWindSpeed = 200 WHERE NavTestNr = 1");
        gcnnDatabase.execute("UPDATE NavTest SET CalcWindSpeed = NULL WHERE NavTestNr = 2");
        for (int leg = 1; leg <= 3; ++leg)
            fx->db().execute("INSERT INTO GroundRes VALUES (1, 1, ?, 90, ?, 0, 0)", {leg, 0.004});
        for (int leg = 1; leg <= 2; ++leg)
            fx->db().execute("INSERT INTO GroundRes VALUES (2, 1, ?, 90, ?, 0, 0)", {leg, 0.004});
        frmGroundRes* w = openWindow();
        QVERIFY(w);
        QTreeWidget* tree = w->trwGroundRes;
        openTest(tree, tree->topLevelItem(0));
        prompts->expectBox("Wind speed is too high!").title("Orvane WndHdgGS");
        prompts->expectBox("Wind speed is too high!").title("Orvane WndHdgGS");
        clickNode(tree, tree->topLevelItem(0)->child(1));
        QCOMPARE(w->state(), 1);
        QCOMPARE(label(w, 17), QString());
        QCOMPARE(label(w, 18), QStringLiteral("180"));
        QCOMPARE(label(w, 19), QString());
        QCOMPARE(label(w, 57), QString());

        openTest(tree, tree->topLevelItem(1));
        prompts->expectBox("94  Invalid use of Null").title("frmGroundRes/Fill_Labels");
        clickNode(tree, tree->topLevelItem(1)->child(0));
        QCOMPARE(label(w, 17), QString());
        QCOMPARE(label(w, 57), QString());
        QCOMPARE(w->txtGroundTH[1]->text(), QStringLiteral("90"));
    }
};

QTEST_MAIN(TestFrmGroundRes)
#include "test_frmGroundRes.moc"
