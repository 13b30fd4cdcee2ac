// The README's demo competition (support/DemoCompetition.h, written by
// build/tests/tools/make_demo_competition) through every result list and
// report of the Result menu, as a user asks for them: each kind and scope of
// each window, with its team, debutant and female lists ticked. Not one box
// comes, and every View Report shows its reports with pages; the planning,
// navigation and final lists also after the route is taken again from a file
// that adds a point (a box names each crew whose planning lacks a leg).
#include "support/CompetitionFixture.h"
#include "support/DemoCompetition.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"

#include "database/Globals.h"
#include "database/Recordset.h"
#include "exchange/KmlFixture.h"
#include "exchange/KmlRouteImport.h"
#include "exchange/KmlText.h"
#include "results/frmPrintResFinalNew.h"
#include "routes/RouteChangePlan.h"
#include "results/frmPrintResLanding.h"
#include "navigation/PlanningPenalty.h"
#include "results/frmPrintResNavigation.h"
#include "results/frmPrintResObs.h"
#include "ui/ReportPreview.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTest>

#include <memory>

using namespace orvane;

class TestDemoCompetitionReports : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<testsupport::CompetitionFixture> fx;

    QList<ReportPreview*> previews() const { return scope->area()->findChildren<ReportPreview*>(); }

    void closePreviews()
    {
        for (ReportPreview* p : previews())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget()))
                sub->close();
            else
                p->close();
        testsupport::WindowTestScope::flushDeletes();
    }

    static void clickTab(QTabBar* bar, int tab)
    {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QCOMPARE(bar->currentIndex(), tab);
    }
    static void tick(QCheckBox* box, bool ticked)
    {
        QVERIFY2(box->isVisible() && box->isEnabled(), qPrintable(box->text()));
        if (box->isChecked() != ticked)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        QCOMPARE(box->isChecked(), ticked);
    }

    // View Report: no box but the `boxes` expected (each "Missing Data",
    // OK), and `reports` previews, each with its pages.
    void view(QPushButton* viewKey, int reports, const QString& what, const QStringList& boxes = {})
    {
        closePreviews();
        QVERIFY2(viewKey->isVisible() && viewKey->isEnabled(), qPrintable(what));
        ScriptedPrompts prompts;
        for (const QString& box : boxes)
            prompts.expectBox(box, vbOK).title("Missing Data");
        QTest::mouseClick(viewKey, Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(what + ": " + prompts.report()));
        const QList<ReportPreview*> shown = previews();
        QVERIFY2(shown.size() == reports, qPrintable(what + ": " + QString::number(shown.size()) + " reports"));
        for (ReportPreview* p : shown) {
            QVERIFY2(p->layout().pageCount() > 0, qPrintable(what));
            const QString page = p->layout().pageText(0);
            QVERIFY2(page.contains("Demo Cup"), qPrintable(what + "\n" + page));
        }
    }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(1280, 1000));
        fx = std::make_unique<testsupport::CompetitionFixture>();
        testsupport::buildDemoCompetition(*fx);
        fx->reconnect();
    }
    void cleanup()
    {
        closePreviews();
        fx.reset();
        scope.reset();
    }

    void landingsStoredAsTheLandingWindowStoresThem()
    {
        // A box B or C has its distance; every flag is written.
        QCOMPARE(fx->db().scalar("SELECT COUNT(*) FROM Landing WHERE Box IN (1, 3) AND LandingDist IS NULL").toInt(), 0);
        QCOMPARE(fx->db().scalar("SELECT COUNT(*) FROM Landing WHERE LandingDist IS NOT NULL AND NoseWheel = 0").toInt(),
                 3);
    }

    void finalResults()
    {
        // The female list is offered where the setting allows it.
        QSettings().setValue("Properties/Female", "True");
        frmPrintResFinalNew* w = frmPrintResFinalNew::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        view(w->cmdPrint[0], 1, "final results");
        tick(w->chkPrint[0], true);
        view(w->cmdPrint[0], 2, "final results and teams");
        tick(w->chkPrint[2], true);
        tick(w->chkPrint[3], true);
        view(w->cmdPrint[0], 4, "final results, teams, debutants and women");
    }

    void landingResults()
    {
        frmPrintResLanding* w = frmPrintResLanding::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        clickTab(w->tabPrint, 0);
        view(w->cmdPrint[0], 1, "landing sheet");
        clickTab(w->tabPrint, 1);
        view(w->cmdPrint[0], 1, "landing list");
        tick(w->chkPrint[0], true);
        view(w->cmdPrint[0], 2, "landing list and teams");
    }

    void specialObservations()
    {
        frmPrintResObs* w = frmPrintResObs::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (int box = 0; box < 4; ++box)
            tick(w->chkPrint[size_t(box)], true);
        view(w->cmdPrint[0], 4, "observation lists and summary");
    }

    void planningAndNavigation()
    {
        frmPrintResNavigation* w = frmPrintResNavigation::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const char* kinds[] = {"planning", "flight", "navigation"};
        const char* scopes[] = {"of one competitor", "of every competitor"};
        for (int kind = 0; kind < 3; ++kind)
            for (int s = 0; s < 2; ++s) {
                clickTab(w->tabPrint[0], kind);
                clickTab(w->tabPrint[1], s);
                view(w->cmdPrint[0], 1, QString("%1 %2").arg(kinds[kind], scopes[s]));
            }
        tick(w->chkPrint[0], true);
        tick(w->chkPrint[1], true);
        view(w->cmdPrint[0], 2, "navigation with targets and teams");
    }

    // The route taken again from a KML file that adds TP3 before FP, Yes to
    // the question of its plan: the planning of the legs that stay is kept
    // (the leg the file split goes, named) and the planning list still shows
    // every crew.
    void listsAfterAnImportThatAddsAPoint()
    {
        const int route = fx->db().scalar("SELECT RouteNr FROM Route").toInt();
        QList<testsupport::KmlMark> marks;
        Statement st(fx->db(), "SELECT Waypoint, Latitude, Longitude FROM Waypoint WHERE RouteNr = ? AND WpSortKey "
                               "BETWEEN 1 AND 9 ORDER BY WpSortKey");
        st.bind({route});
        while (st.step())
            marks << testsupport::KmlMark(st.value(0).toString(), st.value(1).toDouble(), -st.value(2).toDouble());
        QVERIFY(marks.size() >= 3 && marks.last().name == "FP");
        // Beside FP, so the targets of the last leg stay on it.
        marks.insert(marks.size() - 1, testsupport::KmlMark(QString("TP%1").arg(marks.size() - 1),
                                                            marks.last().lat + 0.03, marks.last().lonEast));
        KmlImportKinds kinds;
        kinds.routePoints = true;
        const KmlImportRows rows = readKmlImport(kml::decodeFile(testsupport::kmlDocument(marks).toUtf8()), kinds);
        QVERIFY(!rows.refusal);
        KmlImportRoute values;
        values.routeNr = int16_t(route);
        values.mapScaleText = fx->db().scalar("SELECT MapScale FROM Route").toString();
        QString question;
        const RouteChange change{RouteChangeKind::RouteReplaced, int16_t(route), "Importing \"demo.kml\"",
                                 [&] { storeKmlImport(rows, kinds, values); }, {}};
        try {
            QVERIFY(changeRoute(change, "Import the route?", [&](const QString& q) {
                question = q;
                return true;
            }));
        } catch (const KmlImportFailed& f) {
            QFAIL(qPrintable(f.run.refusal + (f.run.failure ? f.run.failure->text : QString())));
        }
        QVERIFY2(question.contains("Deleted from test 1: the planning answers of leg 3 (3 crews)"), qPrintable(question));
        QCOMPARE(fx->db().scalar("SELECT max(LegNr) FROM GroundRes").toInt(), 2);
        QCOMPARE(fx->db().scalar("SELECT COUNT(DISTINCT CompNr) FROM GroundRes").toInt(), 3);
        frmPrintResNavigation* w = frmPrintResNavigation::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        clickTab(w->tabPrint[0], 0);
        // Every list goes on: the crews whose planning now lacks legs 3 and
        // 4 are named in one box per list, never "3021", never one box per
        // crew; the sheet names its own crew.
        PlanningGaps gaps;
        Statement crews(fx->db(), "SELECT DISTINCT CompNr FROM GroundRes ORDER BY CompNr");
        while (crews.step())
            gaps.add(1, crews.value(0).toInt(), {3, 4});
        const QStringList lacking{gaps.text()};
        QVERIFY2(lacking[0].startsWith("3 competitors have no planning answer"), qPrintable(lacking[0]));
        for (int s = 0; s < 2; ++s) {
            clickTab(w->tabPrint[1], s);
            const QStringList boxes =
                s == 0 ? QStringList{planningLegsLackingText(w->cboPrint[2]->currentData().toInt(), {3, 4})} : lacking;
            view(w->cmdPrint[0], 1, QString("planning after the import, scope %1").arg(s), boxes);
        }
        clickTab(w->tabPrint[0], 2);
        clickTab(w->tabPrint[1], 1);
        view(w->cmdPrint[0], 1, "navigation after the import", lacking);
        frmPrintResFinalNew* final = frmPrintResFinalNew::open();
        QVERIFY(QTest::qWaitForWindowExposed(final));
        view(final->cmdPrint[0], 1, "final results after the import", lacking);
    }
};

QTEST_MAIN(TestDemoCompetitionReports)
#include "test_demo_competition_reports.moc"
