// The KML route import window driven from the route window's Import menu: a
// refused file, the acceptance file imported whole with its boxes and
// windows, a file that fails part-way leaving every table as it was, and the
// window closing with the route window.
#include "exchange/frmImpRoute.h"
#include "exchange/frmImpPoints.h"
#include "KmlFixture.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "routes/frmDepArr.h"
#include "routes/frmRoute.h"
#include "routes/frmSecretCp.h"
#include "routes/frmWaypoint.h"
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QStringEncoder>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

void clickItem(QMenu* menu, QAction* item)
{
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

} // namespace

class TestFrmImpRoute : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;

    QString writeKml(const QString& name, const QList<KmlMark>& marks, const QString& eol = "\n",
                     const QString& document = "Day 1")
    {
        return writeKmlFile(fx->folder() + name, marks, eol, document);
    }
    // A route file of these bytes (another code page, bytes that are no text).
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(fx->folder() + name);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(bytes);
        return file.fileName();
    }
    frmImpRoute* openImport(frmRoute*& route)
    {
        route = frmRoute::open();
        if (!QTest::qWaitForWindowExposed(route))
            qWarning("route window not exposed");
        auto* import = qobject_cast<QToolButton*>(route->toolBar()->widgetForAction(route->toolKey("Import")));
        QAction* google = route->mnuImport->findChild<QAction*>("mnuImportGoogle");
        if (!import || !google || !google->isEnabled())
            return nullptr;
        QTimer::singleShot(0, this, [&] { clickItem(route->mnuImport, google); });
        QTest::mouseClick(import, Qt::LeftButton);
        frmImpRoute* w = frmImpRoute::loaded();
        if (w && !QTest::qWaitForWindowExposed(w))
            qWarning("import window not exposed");
        return w;
    }
    void tick(frmImpRoute* w, int box)
    {
        QCheckBox* c = w->chkImpRoute[std::size_t(box)];
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->height() / 2, c->height() / 2));
    }
    QString tables()
    {
        QString out;
        for (const char* t : {"Route", "Waypoint", "SecretCp", "Canvas", "Photo", "DepArr"}) {
            Statement st(fx->db(), QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(t));
            while (st.step())
                for (int i = 0; i < st.columnCount(); ++i)
                    out += st.value(i).toString() + '|';
            out += '\n';
        }
        return out;
    }
    int count(const char* sql) { return fx->db().scalar(sql).toInt(); }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(QSize(1600, 1000));
        fx = std::make_unique<CompetitionFixture>();
        fx->addCompetition("Cup", 27, {{"UseDap", -1}});
        fx->addRouteRow(1, "Bravo", 200000);
        fx->reconnect();
        scope->set(gbolUseDap, true);
    }
    void cleanup()
    {
        fx.reset();
        scope.reset();
    }

    // A folder with a Hebrew name: the window shows the chosen file's path
    // from the folder to the file, left to right.
    void aRightToLeftFolderIsShownInItsPlace()
    {
        frmRoute* route = nullptr;
        frmImpRoute* w = openImport(route);
        QVERIFY(w);
        const QString hebrew = QStringLiteral("\u05D8\u05D9\u05E1\u05D5\u05EA");
        QVERIFY(QDir(fx->folder()).mkpath(hebrew));
        const QString path = writeKml(hebrew + "/101.kml", acceptanceMarks());
        ScriptedPrompts prompts;
        prompts.expectOpenFile(path);
        QTest::mouseClick(w->cmdImpRoute[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        const QString shown = w->lblImpRoute[0]->text();
        QCOMPARE(partsOutOfOrder(shown, {hebrew, QStringLiteral("101.kml")}, w->lblImpRoute[0]->font(), Qt::LeftToRight),
                 QString());
    }

    void refusedFileThenTheWholeImport()
    {
        frmRoute* route = nullptr;
        frmImpRoute* w = openImport(route);
        QVERIFY(w);
        QCOMPARE(w->caption(), QString("Import Google Earth route from .kml-file"));
        QVERIFY(w->chkImpRoute[5]->isChecked()); // the route has no points
        QVERIFY(w->chkImpRoute[3]->isVisible());
        QVERIFY(!w->chkImpRoute[0]->isEnabled());
        QVERIFY(!w->cmdImpRoute[1]->isEnabled()); // no tested file yet
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join(QLatin1Char(10))));

        // Three route points and checkpoints: refused, nothing to import.
        ScriptedPrompts prompts;
        const QString refused = writeKml("three.kml", {{"SP", 59, 18}, {"TP1", 59.2, 18}, {"FP", 59, 18.4},
                                                       {"SC1/1", 59.1, 18}});
        prompts.expectOpenFile(refused).title("Select Route File");
        QTest::mouseClick(w->cmdImpRoute[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(w->lblImpRoute[0]->text(), "No valid route found in: \n" + wrappedPath(refused));
        QVERIFY(!w->lblImpRoute[1]->isVisible());
        QVERIFY(w->chkImpRoute[0]->isEnabled());
        tick(w, 0);
        QVERIFY(w->chkImpRoute[0]->isChecked());
        QVERIFY(!w->cmdImpRoute[1]->isEnabled());

        // The acceptance file: every kind ticked and imported in one run.
        const QString path = writeKml("alpha.kml", acceptanceMarks(), "\r\n");
        prompts.expectOpenFile(path);
        QTest::mouseClick(w->cmdImpRoute[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!w->chkImpRoute[0]->isChecked()); // a new choice clears the ticks
        // The path as it is, wrapping after a slash without a blank put in.
        QCOMPARE(w->lblImpRoute[0]->text().remove(QChar(0x200B)), path);
        QVERIFY(w->lblImpRoute[1]->isVisible());
        QVERIFY(w->cmdImpRoute[1]->isEnabled());
        for (int box : {0, 1, 2, 3, 4})
            tick(w, box);
        // A notice after the fact: OK alone, no Cancel that would undo nothing.
        prompts.expectBox("Preliminary distances for Legs and distances to Secret Checkpoints have been calculated.")
            .containing()
            .title("Route Info")
            .style(vbOKOnly | vbExclamation);
        prompts.expectBox("TC is not set on Departure points. Open Departure points to set TC").title("Departure points");
        prompts.expectBox("TC is not set on Arrival points. Open Arrival points to set TC").title("Arrival points");
        QTest::mouseClick(w->cmdImpRoute[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(count("SELECT count(*) FROM Waypoint WHERE RouteNr = 1"), 6);
        QCOMPARE(count("SELECT count(*) FROM SecretCp WHERE RouteNr = 1"), 1);
        QCOMPARE(count("SELECT CanvasNr FROM Canvas WHERE RouteNr = 1 AND LegNr = 2 AND Canvas = 'C12'"), 3);
        QCOMPARE(count("SELECT ImgNr FROM Photo WHERE RouteNr = 1"), 5);
        QCOMPARE(count("SELECT sum(SortKey) FROM DepArr WHERE RouteNr = 1 AND Gate = 1852"), 21 + 31);
        QVERIFY(frmSecretCp::loaded() && frmWaypoint::loaded() && frmDepArr::loaded());
        for (QCheckBox* c : w->chkImpRoute) {
            QVERIFY(!c->isChecked());
            QVERIFY(!c->isEnabled());
        }
        QVERIFY(!w->cmdImpRoute[1]->isEnabled());

        // The next file chosen offers its route points again.
        prompts.expectOpenFile(path);
        QTest::mouseClick(w->cmdImpRoute[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(w->chkImpRoute[5]->isEnabled());
        tick(w, 5);
        QVERIFY(w->chkImpRoute[5]->isChecked());
        QVERIFY(w->cmdImpRoute[1]->isEnabled());

        // Closing the route window closes the import window.
        route->unloadForm();
        QVERIFY(!frmImpRoute::loaded());
    }

    // Points taken again over a flown route, one added: the question from
    // the plan names what moves and goes, No by default and the file as it
    // was; Yes moves the answers with their points and keeps the planning of
    // the legs that stay; a point the file gives no mark keeps its own.
    void theQuestionNamesTheMarksTheFileChanges()
    {
        fx->addWaypoint(1, 1, "SP", 59.0, -18.0, {{"Canvas", "A"}});
        fx->addWaypoint(1, 2, "TP1", 59.2, -18.0, {{"Canvas", "C"}});
        fx->addWaypoint(1, 3, "TP2", 59.2, -18.4);
        fx->addWaypoint(1, 9, "FP", 59.0, -18.4, {{"Canvas", "E"}});
        fx->addCompetitor(1, "Anna", "Berg");
        fx->addNavTest(1, 1);
        fx->addStartListEntry(1, 1, 1, QTime());
        fx->addObservation(1, 1, "w", 2, "c");
        fx->addObservation(1, 1, "w", 4, "e");
        for (int leg = 1; leg <= 3; ++leg)
            fx->addPlanningAnswer(1, 1, leg, 90, 0.01);
        frmRoute* route = nullptr;
        frmImpRoute* w = openImport(route);
        QVERIFY(w);
        const QString before = tables();
        const auto fileBytes = [&] {
            QFile f(fx->path());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray bytes = fileBytes();
        ScriptedPrompts prompts;
        // A file the import refuses is named before any question about the
        // tests: its mark is none of the list.
        prompts.expectOpenFile(writeKml("odd.kml", {{"SP", 59, 18}, {"TP1/B", 59.2, 18}, {"TP2", 59.2, 18.4}, {"FP", 59, 18.4}}));
        QTest::mouseClick(w->cmdImpRoute[0], Qt::LeftButton);
        tick(w, 5);
        prompts.expectBox("The file odd.kml was not imported:\nThe mark \"B\" is none of the turning-point marks (blank "
                          "or A, C, E, F, G, I, K, L, O, P, R, S). (placemark TP1/B)")
            .title("Import Google Earth route from .kml-file");
        QTest::mouseClick(w->cmdImpRoute[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(tables(), before);

        // The points box keeps its tick for the next file.
        // The file adds TP3 before FP and gives TP1 another mark: the
        // question from the plan says what moves and what goes, No by default.
        prompts.expectOpenFile(writeKml("again.kml", {{"SP", 59, 18}, {"TP1/K", 59.2, 18}, {"TP2", 59.2, 18.4},
                                                      {"TP3", 59.1, 18.5}, {"FP", 59, 18.4}}));
        QTest::mouseClick(w->cmdImpRoute[0], Qt::LeftButton);
        QVERIFY(w->chkImpRoute[5]->isChecked());
        const QString question = "Importing \"again.kml\" over route 1 changes the results of the tests flown on this "
                                 "route:\n"
                                 "Test 1: 0 tracks, 3 planning answers, 2 target answers, 0 take-off times\n"
                                 "Deleted from test 1: the planning answers of leg 3 (1 crew)\n"
                                 "Moved in test 1: 1 answer to mark E at FP moves with FP from place 4 to 5\n"
                                 "Kept in test 1: 1 answer given for mark C at TP1 then counts for mark K\n"
                                 "Scored again in test 1: 1 crew (1 Anna Berg)\n"
                                 "Everything else they hold is then counted on the changed route.\n"
                                 "Import the route?";
        prompts.expectBox(question, vbNo).defaultButton(2);
        QTest::mouseClick(w->cmdImpRoute[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(tables(), before);
        QCOMPARE(fileBytes(), bytes);
        prompts.expectBox(question, vbYes).defaultButton(2);
        QTest::mouseClick(w->cmdImpRoute[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fx->db().scalar("SELECT group_concat(Waypoint || coalesce(Canvas, '-')) FROM (SELECT * FROM Waypoint "
                                 "ORDER BY WpSortKey)").toString(),
                 QString("SPA,TP1K,TP2 ,TP3-,FPE"));
        // The answers follow their points, the legs that stay keep their
        // planning, the leg the file split loses it, as the question said.
        QCOMPARE(fx->db().scalar("SELECT group_concat(TargetNr || Observation) FROM (SELECT * FROM Observations "
                                 "ORDER BY TargetNr)").toString(),
                 QString("2c,5e"));
        QCOMPARE(fx->db().scalar("SELECT group_concat(LegNr) FROM (SELECT * FROM GroundRes ORDER BY LegNr)").toString(),
                 QString("1,2"));
    }

    void failedRunChangesNothing()
    {
        fx->addWaypoint(1, 1, "SP", 59.0, -18.0);
        fx->addWaypoint(1, 9, "FP", 59.1, -18.1);
        frmRoute* route = nullptr;
        frmImpRoute* w = openImport(route);
        QVERIFY(w);
        QVERIFY(!w->chkImpRoute[5]->isChecked());
        const QString before = tables();

        QList<KmlMark> marks = acceptanceMarks();
        marks << KmlMark{"TP10", 59.1, 18.1};
        ScriptedPrompts prompts;
        prompts.expectOpenFile(writeKml("broken.kml", marks));
        QTest::mouseClick(w->cmdImpRoute[0], Qt::LeftButton);
        tick(w, 5);
        tick(w, 0);
        // Refused in words under the window's caption, never a numbered box.
        prompts.expectBox("The file broken.kml was not imported:\nTP10 is no turning point of a route (TP1 to TP7). "
                          "(placemark TP10)")
            .title("Import Google Earth route from .kml-file")
            .style(vbOKOnly | vbExclamation);
        QTest::mouseClick(w->cmdImpRoute[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(tables(), before);
        QVERIFY(w->chkImpRoute[5]->isChecked() && w->chkImpRoute[0]->isChecked());
        QVERIFY(w->cmdImpRoute[1]->isEnabled());

        // A route point beyond the route's limits: named with its
        // placemark, nothing stored.
        marks = acceptanceMarks();
        marks[1].lat = 81.2;
        prompts.expectOpenFile(writeKml("north.kml", marks));
        QTest::mouseClick(w->cmdImpRoute[0], Qt::LeftButton);
        tick(w, 0);
        prompts.expectBox("The file north.kml was not imported:\nThe latitude " + CStr(81.2) + QChar(0x00B0)
                          + " N is beyond 80" + QChar(0x00B0) + ". (placemark TP1)")
            .title("Import Google Earth route from .kml-file");
        QTest::mouseClick(w->cmdImpRoute[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(tables(), before);

        // A checkpoint twice: asked after the rollback; No keeps the route.
        marks = acceptanceMarks();
        marks << KmlMark{"SC2-1", 59.2, 18.3};
        prompts.expectOpenFile(writeKml("twice.kml", marks));
        QTest::mouseClick(w->cmdImpRoute[0], Qt::LeftButton);
        tick(w, 0);
        prompts.expectBox("SC2-1 already exist. Check the names in the file and trye to import the route again.\n"
                          "Do you want to delete route Bravo?",
                          vbNo)
            .title("Import route Bravo");
        QTest::mouseClick(w->cmdImpRoute[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(tables(), before);
    }

    // A Windows-1252 route file whose quotes around "Fuß" UTF-8 could read as
    // a pair of bytes is read whole and stored as written.
    void aWindows1252FileIsStoredWhole()
    {
        frmRoute* route = nullptr;
        frmImpRoute* w = openImport(route);
        QVERIFY(w);
        QStringEncoder cp1252("windows-1252");
        const QString mill = QString::fromUtf8("Der „Fuß“ «É» Straß…");
        ScriptedPrompts prompts;
        prompts.expectOpenFile(writeBytes("cp1252.kml", cp1252.encode(kmlDocument({{"SP", 59, 18, mill},
                                                                                   {"TP1", 59.2, 18},
                                                                                   {"TP2", 59.2, 18.4},
                                                                                   {"FP", 59, 18.4}},
                                                                                  "\r\n"))));
        QTest::mouseClick(w->cmdImpRoute[0], Qt::LeftButton);
        QTest::mouseClick(w->cmdImpRoute[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fx->db().scalar("SELECT Description FROM Waypoint WHERE RouteNr = 1 AND WpSortKey = 1").toString(), mill);
    }

    // A description written with separate combining marks is stored as the
    // same text typed with composed letters.
    void separateMarksAreStoredComposed()
    {
        frmRoute* route = nullptr;
        frmImpRoute* w = openImport(route);
        QVERIFY(w);
        QVERIFY(w->chkImpRoute[5]->isChecked());
        ScriptedPrompts prompts;
        prompts.expectOpenFile(writeKml("marks.kml", {{"SP", 59, 18, QString::fromUtf8("Jo\u0301zsef")},
                                                      {"TP1", 59.2, 18},
                                                      {"TP2", 59.2, 18.4},
                                                      {"FP", 59, 18.4}}));
        QTest::mouseClick(w->cmdImpRoute[0], Qt::LeftButton);
        QTest::mouseClick(w->cmdImpRoute[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(fx->db().scalar("SELECT Description FROM Waypoint WHERE RouteNr = 1 AND WpSortKey = 1").toString(),
                 QString::fromUtf8("J\u00f3zsef"));
    }

    // A UTF-8 route file with one line of bytes that are no UTF-8: refused
    // when chosen, naming the line, and nothing can be imported from it.
    void filesOfOtherBytesAreReadOrNamedInWords()
    {
        frmRoute* route = nullptr;
        frmImpRoute* w = openImport(route);
        QVERIFY(w);
        const QString before = tables();
        QList<KmlMark> marks = acceptanceMarks();
        marks[0].description = QString::fromUtf8("Zoë Åsa 北京");
        QByteArray bytes = kmlDocument(marks, "\r\n").toUtf8();
        const qsizetype at = bytes.indexOf("<name>TP2</name>");
        bytes.insert(at, "\xE4");
        const int line = int(bytes.left(at).count('\n')) + 1;
        ScriptedPrompts prompts;
        prompts.expectOpenFile(writeBytes("mixed.kml", bytes));
        prompts.expectBox(QStringLiteral("The file mixed.kml was not imported:\nLine %1 of the file holds bytes that are "
                                         "no UTF-8 text, though the rest of the file is written in UTF-8. Correct that "
                                         "line (or save the file as UTF-8 again) and import it again.")
                              .arg(line))
            .title("Import Google Earth route from .kml-file")
            .style(vbOKOnly | vbExclamation);
        QTest::mouseClick(w->cmdImpRoute[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QVERIFY(!w->cmdImpRoute[1]->isEnabled());
        QCOMPARE(tables(), before);

        // The same route saved as UTF-16 ("Unicode") is read as its text;
        // a photo's image number the photo window refuses is refused in
        // words at Import.
        marks[0].description = QString::fromUtf8("Zoë „Fuß“");
        marks << KmlMark{"P2/-5", 59.15, 17.99, {}};
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        prompts.expectOpenFile(writeBytes("unicode.kml", utf16.encode(kmlDocument(marks, "\r\n"))));
        QTest::mouseClick(w->cmdImpRoute[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        tick(w, 5);
        tick(w, 2);
        prompts.expectBox("The file unicode.kml was not imported:\nImage No: \"-5\" is outside 0 to 32767. Enter a whole "
                          "number from 0 to 32767. (placemark P2/-5)")
            .title("Import Google Earth route from .kml-file")
            .style(vbOKOnly | vbExclamation);
        QTest::mouseClick(w->cmdImpRoute[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(tables(), before);
    }
};

QTEST_MAIN(TestFrmImpRoute)
#include "test_frmImpRoute.moc"
