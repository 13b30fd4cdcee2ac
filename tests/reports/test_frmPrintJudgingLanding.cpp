// The landing window driven with the mouse on the prepared day: the first
// opening showing, unstored, the list Update stores, and Update storing it;
// a row dragged to the top, a press and release on one row, drops above the
// first and below the last row, a row dragged out onto the window and
// removed, "Landing order" closing the gaps, "Update" asking where a crew
// was removed (from the middle or the end), a test without a start list
// blocking all but the test box and "Exit", a failing rebuild leaving the
// stored list, and the protocol in groups with the stored settings (and the
// video window opening from them).
#include "PrintWindowTesting.h"
#include "database/Globals.h"
#include "reports/frmPrintJudgingLanding.h"
#include "reports/frmPrintJudgingVideo.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>


using namespace orvane;
using namespace orvane::testsupport;

class TestFrmPrintJudgingLanding : public QObject {
    Q_OBJECT
    PrintDay day;

    QList<int> stored()
    {
        QList<int> out;
        Statement st(day.fx->db(), "SELECT CompNr FROM \"Order\" WHERE NavTestNr = -1 ORDER BY StartNr");
        while (st.step())
            out << int(st.columnInt64(0));
        return out;
    }
    QList<int> shown(frmPrintJudgingLanding* w)
    {
        QList<int> out;
        for (int i = 0; i < w->lstPrint->count(); ++i)
            out << w->lstPrint->item(i)->data(Qt::UserRole).toInt();
        return out;
    }
    static QPoint rowPoint(QListWidget* list, int row, double part = 0.5)
    {
        const QRect r = list->visualItemRect(list->item(row));
        return QPoint(r.center().x(), r.top() + int(r.height() * part));
    }
    // Presses on a row, moves to a point of the list's viewport (or of the
    // window when outside is set) and releases there.
    static void drag(frmPrintJudgingLanding* w, int row, QPoint to)
    {
        QWidget* vp = w->lstPrint->viewport();
        const QPoint from = rowPoint(w->lstPrint, row);
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(vp, from + (to - from) * i / steps);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    }
    void addFourth()
    {
        day.fx->addCompetitor(4, "Dan", "Fors", "FIN", "SE-DDD", 100);
        day.fx->addStartListEntry(1, 4, 4, QTime(10, 18), QTime(11, 5, 30), 270, 10);
    }
    // The window opened from the menu and its list stored with Update (no
    // list stored yet: nothing is asked).
    frmPrintJudgingLanding* openAndUpdate()
    {
        frmPrintJudgingLanding* w = openFromMenu<frmPrintJudgingLanding>("mnuPrintJudgingFormsLandings");
        if (!w)
            return nullptr;
        ScriptedPrompts none;
        QTest::mouseClick(w->cmdPrint[3], Qt::LeftButton);
        return none.done() ? w : nullptr;
    }
    QString storedNumbers()
    {
        return day.fx->db()
            .scalar("SELECT group_concat(StartNr) FROM (SELECT StartNr FROM \"Order\" WHERE NavTestNr = -1 ORDER BY StartNr)")
            .toString();
    }
    // Update's question, naming what the list shown would lose.
    static QString updateQuestion(const QString& lines)
    {
        return "The landing start order shown is not the order of the start lists of the tests "
               "(Route Alpha, test 1 first, then each crew who joined a later test). Update builds it again "
               "from those start lists, and the order shown is lost:"
            + lines + "\nUpdate?";
    }
    static QString removal(const QString& name)
    {
        return "Remove " + name + " from the landing start list? The removal is stored: the crew is left off the "
               "landing protocol and the video order until the list is built again from a test's start list "
               "(Update). A landing already entered for the crew stays.";
    }

private slots:
    void init()
    {
        day.start();
        day.scope->set(gstrDbVersion, QStringLiteral("2.7.6"));
    }
    void cleanup()
    {
        day.stop();
    }

    void buildReorderAndPrintInGroups()
    {
        frmPrintJudgingLanding* w = openFromMenu<frmPrintJudgingLanding>("mnuPrintJudgingFormsLandings");
        QVERIFY(w);
        QCOMPARE(w->caption(), QString("Print Landing Protocol"));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QVERIFY(!w->cmdPrint[1]->isVisible());
        QCOMPARE(w->cboPrint[0]->itemText(0), QString("Route Alpha, test 1"));
        QCOMPARE(w->cboPrint[0]->currentText(), QString("Landing order"));
        // Opened, it stores nothing: the list Update would store is shown,
        // said to be unstored, and neither dragged nor printed.
        QCOMPARE(day.fx->db().scalar("SELECT count(*) FROM NavTest WHERE NavTestNr = -1").toInt(), 0);
        QVERIFY(stored().isEmpty());
        QCOMPARE(shown(w), QList<int>({1, 2, 3}));
        QVERIFY(w->lblNotStored->isVisible());
        QVERIFY(!w->cmdPrint[0]->isEnabled());
        QVERIFY(!w->lstPrint->isEnabled());
        QVERIFY(w->cmdPrint[3]->isEnabled());
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        // "Landing order" chosen again still stores nothing.
        chooseEntry(w->cboPrint[0], "Landing order");
        QVERIFY(stored().isEmpty());
        QCOMPARE(shown(w), QList<int>({1, 2, 3}));
        {
            ScriptedPrompts none;
            QTest::mouseClick(w->cmdPrint[3], Qt::LeftButton);
            QVERIFY2(none.done(), qPrintable(none.report()));
        }
        QCOMPARE(day.fx->db().scalar("SELECT count(*) FROM NavTest WHERE NavTestNr = -1").toInt(), 1);
        QCOMPARE(stored(), QList<int>({1, 2, 3}));
        QVERIFY(!w->lblNotStored->isVisible());
        QVERIFY(w->cmdPrint[0]->isEnabled());
        QVERIFY(w->lstPrint->isEnabled());
        QVERIFY(w->lstPrint->item(0)->text().startsWith(QString("Anna Berg").leftJustified(30) + "\tSWE\tSE-AAA\t90"));
        // The air speed is readable beside the list's scroll bar.
        const int tasLeft = w->lstPrint->viewport()->mapFromGlobal(w->lblLanding[7]->mapToGlobal(QPoint())).x();
        const int scrollBar = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QVERIFY(w->lstPrint->viewport()->width() - scrollBar - tasLeft >= w->fontMetrics().horizontalAdvance("000"));

        // Competitor 3 dragged to the top.
        drag(w, 2, rowPoint(w->lstPrint, 0, 0.2));
        QCOMPARE(shown(w), QList<int>({3, 1, 2}));
        QCOMPARE(stored(), QList<int>({3, 1, 2}));
        QCOMPARE(day.fx->db().scalar("SELECT group_concat(StartNr) FROM (SELECT StartNr FROM \"Order\" WHERE NavTestNr = -1 ORDER BY StartNr)").toString(),
                 QString("1,2,3"));

        // The protocol in groups of two: 3 competitors leave one, the last group grows.
        QTest::mouseClick(w->cboPrint[1]->lineEdit(), Qt::LeftButton);
        w->cboPrint[1]->lineEdit()->selectAll();
        QTest::keyClicks(w->cboPrint[1]->lineEdit(), "2");
        ScriptedPrompts prompts;
        prompts.expectBox("With 2 in each group you get 1 competitor/s left, do you want to increase the last group to 3 competitors?", vbYes)
            .title("Not even groups");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(openPreviews().size(), 1);
        ReportPreview* p = openPreviews().front();
        QCOMPARE(p->report().caption, QString("Landing protocol"));
        const QString page = p->layout().pageText(0);
        QVERIFY2(page.indexOf("Cecilia Ek") < page.indexOf("Anna Berg") && page.indexOf("Anna Berg") < page.indexOf("Bo Dahl"),
                 qPrintable(page));
        QVERIFY(page.contains("Spring Cup"));
        QCOMPARE(day.fx->db().scalar("SELECT LandGroup || '/' || LandRest || '/' || LandMode FROM Competition").toString(), QString("2/1/b"));
        // Closing the protocol leaves the window open.
        closePreviews();
        QCOMPARE(frmPrintJudgingLanding::loaded(), w);

        // The video window opens in touch-and-go with the stored groups and asks nothing.
        frmPrintJudgingVideo* v = openFromMenu<frmPrintJudgingVideo>("mnuPrintJudgingFormsVideo");
        QVERIFY(v);
        QVERIFY(v->optPrint[1]->isChecked());
        QVERIFY(v->fraPrint[1]->isVisible());
        QCOMPARE(v->cboPrint[0]->currentText(), QString("2"));
        QCOMPARE(v->cboPrint[1]->currentText(), QString("4"));
        QTest::mouseClick(v->cmdPrint[0], Qt::LeftButton);
        QCOMPARE(openPreviews().size(), 1);
        const QString video = openPreviews().front()->layout().pageText(0);
        QVERIFY2(video.contains("Video recording order"), qPrintable(video));
        for (const char* row : {"1\n4\n7\n10", "2\n5\n8\n11", "3\n6\n9\n12"})
            QVERIFY2(video.contains(row), qPrintable(video + "\n-- missing: " + row));
    }

    void dropsAndRemovals()
    {
        addFourth();
        frmPrintJudgingLanding* w = openAndUpdate();
        QVERIFY(w);
        QCOMPARE(stored(), QList<int>({1, 2, 3, 4}));
        // A press and release on one row keeps the order (and renumbers).
        drag(w, 1, rowPoint(w->lstPrint, 1));
        QCOMPARE(stored(), QList<int>({1, 2, 3, 4}));
        // Below the last row: to the end; above the first: to the top.
        drag(w, 0, QPoint(rowPoint(w->lstPrint, 3).x(), w->lstPrint->viewport()->height() - 2));
        QCOMPARE(stored(), QList<int>({2, 3, 4, 1}));
        drag(w, 3, QPoint(rowPoint(w->lstPrint, 0).x(), 1));
        QCOMPARE(stored(), QList<int>({1, 2, 3, 4}));

        // Dragged out onto the window's bare surface: asked, No keeps him.
        const QPoint outside = w->lstPrint->viewport()->mapFrom(w, QPoint(2, w->height() - 2));
        ScriptedPrompts keep;
        keep.expectBox(removal("Bo Dahl"), vbNo).title("Remove competitor");
        drag(w, 1, outside);
        QVERIFY2(keep.done(), qPrintable(keep.report()));
        QCOMPARE(stored(), QList<int>({1, 2, 3, 4}));
        ScriptedPrompts remove;
        remove.expectBox(removal("Bo Dahl"), vbYes);
        drag(w, 1, outside);
        QVERIFY2(remove.done(), qPrintable(remove.report()));
        QCOMPARE(shown(w), QList<int>({1, 3, 4}));
        QCOMPARE(storedNumbers(), QString("1,3,4"));

        // "Landing order" closes the gap; "Update" asks before the order made
        // by hand goes: No keeps it, Yes brings the test's start list back.
        chooseEntry(w->cboPrint[0], "Landing order");
        QCOMPARE(storedNumbers(), QString("1,2,3"));
        const QString question = updateQuestion("\n- Removed from the landing start list, on it again after Update: Bo Dahl");
        ScriptedPrompts kept;
        kept.expectBox(question, vbNo).title("Landing start order").style(vbYesNo | vbQuestion | vbDefaultButton2);
        QTest::mouseClick(w->cmdPrint[3], Qt::LeftButton);
        QVERIFY2(kept.done(), qPrintable(kept.report()));
        QCOMPARE(stored(), QList<int>({1, 3, 4}));
        QCOMPARE(shown(w), QList<int>({1, 3, 4}));
        QCOMPARE(w->cboPrint[0]->currentText(), QString("Landing order"));
        ScriptedPrompts rebuilt;
        rebuilt.expectBox(question, vbYes);
        QTest::mouseClick(w->cmdPrint[3], Qt::LeftButton);
        QVERIFY2(rebuilt.done(), qPrintable(rebuilt.report()));
        QCOMPARE(stored(), QList<int>({1, 2, 3, 4}));
        QCOMPARE(w->cboPrint[0]->currentText(), QString("Landing order"));
        // The start list's own order: Update asks nothing.
        QTest::mouseClick(w->cmdPrint[3], Qt::LeftButton);
        QCOMPARE(stored(), QList<int>({1, 2, 3, 4}));

        // The last crew dragged out is asked about as one from the middle,
        // also after "Landing order" renumbered the list.
        ScriptedPrompts last;
        last.expectBox(removal("Dan Fors"), vbYes);
        drag(w, 3, outside);
        chooseEntry(w->cboPrint[0], "Landing order");
        const QString lastQuestion =
            updateQuestion("\n- Removed from the landing start list, on it again after Update: Dan Fors");
        last.expectBox(lastQuestion, vbNo).style(vbYesNo | vbQuestion | vbDefaultButton2);
        QTest::mouseClick(w->cmdPrint[3], Qt::LeftButton);
        QVERIFY2(last.done(), qPrintable(last.report()));
        QCOMPARE(stored(), QList<int>({1, 2, 3}));
        last.expectBox(lastQuestion, vbYes);
        QTest::mouseClick(w->cmdPrint[3], Qt::LeftButton);
        QVERIFY2(last.done(), qPrintable(last.report()));
        QCOMPARE(stored(), QList<int>({1, 2, 3, 4}));

        // A rebuild refused half way: the box says so, the stored list stays and is shown.
        drag(w, 3, QPoint(rowPoint(w->lstPrint, 0).x(), 1));
        day.fx->db().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON \"Order\" WHEN NEW.NavTestNr = -1 AND NEW.CompNr = 3 "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        ScriptedPrompts refused;
        refused.expectBox(updateQuestion("\n- The order was changed by drag and drop."), vbYes);
        refused.expectBox("refused").containing().title("frmPrintJudgingLanding/Lst_Fill");
        QTest::mouseClick(w->cmdPrint[3], Qt::LeftButton);
        QVERIFY2(refused.done(), qPrintable(refused.report()));
        QCOMPARE(stored(), QList<int>({4, 1, 2, 3}));
        QCOMPARE(shown(w), QList<int>({4, 1, 2, 3}));

        // A crew who left every start list is named too, beside a removal.
        day.fx->db().execute("DROP TRIGGER refuse");
        ScriptedPrompts gone;
        gone.expectBox(removal("Anna Berg"), vbYes);
        drag(w, 1, outside);
        QVERIFY2(gone.done(), qPrintable(gone.report()));
        day.fx->db().execute("DELETE FROM \"Order\" WHERE NavTestNr = 1 AND CompNr = 2");
        gone.expectBox(updateQuestion("\n- The order was changed by drag and drop."
                                      "\n- Removed from the landing start list, on it again after Update: Anna Berg"
                                      "\n- On no start list of a test any more, left off after Update: Bo Dahl"),
                       vbNo);
        QTest::mouseClick(w->cmdPrint[3], Qt::LeftButton);
        QVERIFY2(gone.done(), qPrintable(gone.report()));
    }

    // The Landings window sends the user here to Update when a crew is
    // missing from the landing list: Update takes every crew on any start
    // list, the earliest test's in its order first, and asks nothing where
    // only crews who joined later are added. The tests are told apart.
    void updateTakesACrewWhoJoinedLater()
    {
        frmPrintJudgingLanding* w = openAndUpdate();
        QVERIFY(w);
        QCOMPARE(stored(), QList<int>({1, 2, 3}));
        day.fx->addNavTest(2, 1, QDate::currentDate().addDays(1));
        day.fx->addCompetitor(4, "Dan", "Fors", "FIN", "SE-DDD", 100);
        for (int c : {2, 4, 1, 3})
            day.fx->addStartListEntry(2, c, c, QTime(10, 0).addSecs(360 * c));
        QTest::mouseClick(w->cmdPrint[2], Qt::LeftButton);
        w = openFromMenu<frmPrintJudgingLanding>("mnuPrintJudgingFormsLandings");
        QVERIFY(w);
        QStringList entries;
        for (int i = 0; i < w->cboPrint[0]->count(); ++i)
            entries << w->cboPrint[0]->itemText(i);
        QCOMPARE(entries, QStringList({"Route Alpha, test 1", "Route Alpha, test 2", "Landing order"}));
        ScriptedPrompts none;
        QTest::mouseClick(w->cmdPrint[3], Qt::LeftButton);
        QVERIFY2(none.done(), qPrintable(none.report()));
        QCOMPARE(stored(), QList<int>({1, 2, 3, 4}));
        QCOMPARE(shown(w), QList<int>({1, 2, 3, 4}));
        QCOMPARE(w->cboPrint[0]->currentText(), QString("Landing order"));
    }

    // On a 1024-pixel screen the window grows with the longest names of the
    // list it stores, and stays inside the area where it stands: its right
    // edge, "Exit" and the close box in reach, each line whole in its tip.
    void afterUpdateTheWindowStaysInsideTheScreen()
    {
        QMdiArea* area = day.scope->area();
        area->resize(1024, 700);
        frmPrintJudgingLanding* w = openAndUpdate();
        QVERIFY(w);
        // A crew of long names joins; Update adds him to the shown list.
        day.fx->addCompetitor(4, "Maximiliano Alejandro Wolfgang", "Echeverria-Oberhuber Lindqvist", "WWWWWWWW",
                              "OK-WWM 12345", 100);
        day.fx->addStartListEntry(1, 4, 4, QTime(10, 18), QTime(11, 5, 30), 270, 10);
        QTest::mouseClick(w->cmdPrint[3], Qt::LeftButton);
        QCOMPARE(stored(), QList<int>({1, 2, 3, 4}));
        const QRect room(QPoint(0, 0), area->viewport()->size());
        QVERIFY2(room.contains(w->frame()->geometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                        .arg(w->frame()->x())
                                                                        .arg(w->frame()->y())
                                                                        .arg(w->frame()->width())
                                                                        .arg(w->frame()->height())));
        const QRect exit(w->cmdPrint[2]->mapTo(area->viewport(), QPoint(0, 0)), w->cmdPrint[2]->size());
        QVERIFY(room.contains(exit));
        QCOMPARE(w->lstPrint->item(3)->toolTip(),
                 QString("Maximiliano Alejandro Wolfgang Echeverria-Oberhuber Lindqvist, WWWWWWWW, OK-WWM 12345, 100"));
        QTest::mouseClick(w->cmdPrint[2], Qt::LeftButton);
        QVERIFY(!frmPrintJudgingLanding::loaded());
    }

    // A group size the file cannot keep or that is no size is refused in
    // words before anything is asked or stored, the box keeping the focus; a
    // size typed with blanks is read as its number, shown and stored so.
    void typedGroupSizesAreReadOnceOrRefused()
    {
        day.fx->db().execute("UPDATE Competition SET LandGroup = '2', LandRest = 1, LandMode = 'b'");
        frmPrintJudgingLanding* w = openAndUpdate();
        QVERIFY(w);
        const auto groups = [&] {
            return day.fx->db().scalar("SELECT LandGroup || '/' || LandRest || '/' || LandMode FROM Competition").toString();
        };
        QLineEdit* size = w->cboPrint[1]->lineEdit();
        const struct {
            const char* typed;
            const char* refusal;
        } refused[] = {
            {"10", "No in groups: 10 is not a group size. Enter a whole number from 1 to 9."},
            {"0", "No in groups: 0 is not a group size. Enter a whole number from 1 to 9."},
            {"abc", "No in groups: \"abc\" is not a number. Enter a whole number from 1 to 9."},
        };
        for (const auto& c : refused) {
            QTest::mouseClick(size, Qt::LeftButton);
            size->selectAll();
            QTest::keyClicks(size, QLatin1String(c.typed));
            ScriptedPrompts prompts;
            prompts.expectBox(QLatin1String(c.refusal)).title("Wrong value");
            QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
            QVERIFY(openPreviews().isEmpty());
            QTRY_VERIFY(w->cboPrint[1]->hasFocus());
            QCOMPARE(groups(), QString("2/1/b"));
        }
        QTest::mouseClick(size, Qt::LeftButton);
        size->selectAll();
        QTest::keyClicks(size, " 2 ");
        ScriptedPrompts prompts;
        prompts.expectBox("With 2 in each group you get 1 competitor/s left, do you want to increase the last group "
                          "to 3 competitors?",
                          vbYes);
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(openPreviews().size(), 1);
        QCOMPARE(w->cboPrint[1]->currentText(), QString("2"));
        QCOMPARE(groups(), QString("2/1/b"));
    }

    void testWithoutStartListBlocks()
    {
        day.fx->addRouteRow(2, "Bravo", 200000, {{"RouteDist", 0.0}});
        day.fx->addNavTest(2, 2, QDate::currentDate().addDays(-1));
        // The earliest test (Bravo, no distance but listed) has no start
        // list: opened, the window shows the crews of test 1 as Update would
        // store them; Bravo chosen says so and blocks the window.
        frmPrintJudgingLanding* w = openFromMenu<frmPrintJudgingLanding>("mnuPrintJudgingFormsLandings");
        QVERIFY(w);
        QCOMPARE(shown(w), QList<int>({1, 2, 3}));
        QVERIFY(w->cmdPrint[3]->isEnabled());
        {
            ScriptedPrompts prompts;
            prompts.expectBox("There is no start list in Navigation Test to build the landing list on.").title("Start list missing");
            chooseEntry(w->cboPrint[0], "Route Bravo, test 2");
            QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        }
        QCOMPARE(w->cboPrint[0]->currentText(), QString("Route Bravo, test 2"));
        QVERIFY(!w->cmdPrint[0]->isEnabled());
        QVERIFY(!w->cmdPrint[3]->isEnabled());
        QVERIFY(!w->lstPrint->isEnabled());
        QVERIFY(w->cmdPrint[2]->isEnabled());
        QVERIFY(w->cboPrint[0]->isEnabled());
        QCOMPARE(day.fx->db().scalar("SELECT count(*) FROM NavTest WHERE NavTestNr = -1").toInt(), 0);
        // Choosing a test with a start list ends the blocked state.
        chooseEntry(w->cboPrint[0], "Route Alpha, test 1");
        QVERIFY(w->cmdPrint[0]->isEnabled());
        QCOMPARE(stored(), QList<int>({1, 2, 3}));

        // A group size of 0: refused in words; nothing stored, no report.
        QTest::mouseClick(w->cboPrint[1]->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(w->cboPrint[1]->lineEdit(), "0");
        ScriptedPrompts zero;
        zero.expectBox("No in groups: 0 is not a group size. Enter a whole number from 1 to 9.").title("Wrong value");
        QTest::mouseClick(w->cmdPrint[0], Qt::LeftButton);
        QVERIFY2(zero.done(), qPrintable(zero.report()));
        QVERIFY(openPreviews().isEmpty());
        QCOMPARE(day.fx->db().scalar("SELECT ifnull(LandGroup, '') FROM Competition").toString(), QString());
        QTest::mouseClick(w->cmdPrint[2], Qt::LeftButton); // Exit
        QVERIFY(!frmPrintJudgingLanding::loaded());
    }
};

QTEST_MAIN(TestFrmPrintJudgingLanding)
#include "test_frmPrintJudgingLanding.moc"
