// The landing entry window driven as a user drives it, in the main window's
// MDI area: tree nodes, landing-type labels and strip boxes clicked, fault
// boxes ticked, distances typed, toolbar keys clicked, every box scripted.
#include "support/CompetitionFixture.h"
#include "support/LandingFileText.h"
#include "support/ScriptedPrompts.h"
#include "support/TypedText.h"
#include "support/TreeWindowClicks.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "database/Globals.h"
#include "judging/LandingPenalty.h"
#include "judging/frmLandingsNew.h"
#include "results/frmPrintResLanding.h"
#include "shell/MainOrvane.h"
#include "ui/KeyToolBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

class TestFrmLandingsNew : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<MainOrvane> main;
    std::unique_ptr<ScriptedPrompts> prompts;

    frmLandingsNew* openWindow()
    {
        QAction* item = main->action(QStringLiteral("mnuDataLandingsNew"));
        if (!item || !item->isEnabled())
            return nullptr;
        item->trigger();
        auto* w = frmLandingsNew::loaded();
        if (!w || !QTest::qWaitForWindowActive(main.get()))
            return nullptr;
        QTest::qWait(30); // the tree's ticks come just after the window
        return w;
    }

    // Opens the root and clicks the competitor of that number.
    static void chooseCompetitor(frmLandingsNew* w, int compNr)
    {
        QTreeWidget* tree = w->trwLanding;
        QTreeWidgetItem* root = tree->topLevelItem(0);
        if (!root->isExpanded()) {
            clickNode(tree, root);
            QTest::keyClick(tree, Qt::Key_Right);
        }
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->data(0, Qt::UserRole).toInt() == compNr) {
                clickNode(tree, root->child(i));
                QCOMPARE(w->compNr(), compNr);
                return;
            }
        QFAIL("no node of that competitor");
    }

    // One landing entered with Add: the type, the box (and its distance),
    // the faults ticked, then Update.
    static void addLanding(frmLandingsNew* w, int type, int box, const QString& dist,
                           std::initializer_list<int> faults = {})
    {
        QTest::mouseClick(w->lblLandType[size_t(type)], Qt::LeftButton);
        QCOMPARE(w->landingType(), type);
        clickToolKey(w->tbrLanding, "Add");
        QTest::mouseClick(w->lblStrip[size_t(box)], Qt::LeftButton);
        if (!dist.isEmpty()) {
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtTouchDown));
            QTest::keyClicks(QApplication::focusWidget(), dist);
        }
        for (int f : faults) {
            QCheckBox* c = f < AbnormalFlagCount ? w->chkAbnLanding[size_t(f)] : w->chkOtherPen[size_t(f - AbnormalFlagCount)];
            QVERIFY(c->isEnabled());
            QTest::mouseClick(c, Qt::LeftButton);
        }
        clickToolKey(w->tbrLanding, "Update");
    }

    static QStringList penalties(frmLandingsNew* w)
    {
        QStringList out;
        for (QLineEdit* t : w->txtPen)
            out << t->text();
        return out;
    }

    QString writeFile(const QString& name, const std::string& data)
    {
        QFile f(fx->folder() + name);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(QByteArray::fromStdString(data));
        return f.fileName();
    }

    int landingRows(const QString& where = QStringLiteral("1 = 1"))
    {
        return gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Landing WHERE ") + where).toInt();
    }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(WindowTestScope::NoArea);
        fx = std::make_unique<CompetitionFixture>(false);
        fx->addCompetition(QStringLiteral("Test Cup"), 9);
        fx->addCompetitor(12, "Xavier", "Berg");
        fx->addCompetitor(1234, "Bo", "Ek");
        fx->addCompetitor(1, "Anna", "Falk");
        fx->addRoute(1);
        fx->addNavTest(1, 1);
        fx->addStartListEntry(1, 12, 1, QTime(10, 0));
        fx->addStartListEntry(1, 1234, 2, QTime(10, 2));
        fx->addStartListEntry(1, 1, 3, QTime(10, 4));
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
    }

    void opensWholeWithTheStripInBothDirections()
    {
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->caption(), QStringLiteral("Landings"));
        QCOMPARE(enabledKeys(w->tbrLanding), (QStringList{"Imp.", "Close"}));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        QVERIFY(hiddenToolKeys(w).size() <= 1); // "DnsOff" until a mark is shown
        const int lefts[2][9] = {{120, 830, 3630, 3830, 6630, 7340, 8040, 8750, 9450},
                                 {9450, 6640, 6450, 3650, 2940, 2230, 1530, 830, 120}};
        for (int dir : {0, 1}) {
            QCOMPARE(w->direction(), dir);
            QCOMPARE(w->lblLanding[2]->text(), dir == 0 ? QStringLiteral("Landing direction --------->")
                                                        : QStringLiteral("<--------- Landing direction"));
            for (int i = 0; i < 9; ++i)
                QCOMPARE(w->lblStrip[size_t(i)]->x(), twipsToPx(lefts[dir][i]));
            QTest::mouseClick(w->lblLanding[2], Qt::LeftButton);
        }
        QCOMPARE(w->direction(), 0);
    }

    // A crew whose name is written right to left: the caption above the
    // strip stays a left-to-right line at the window's left, the name one
    // unit and the registration after it.
    void rightToLeftNameCaptionStaysAtTheLeft()
    {
        const QString name = QStringLiteral("\u05db\u05d4\u05df \u05d3\u05e0\u05d4");  // surname, first name
        fx->addCompetitor(4, QStringLiteral("\u05d3\u05e0\u05d4"), QStringLiteral("\u05db\u05d4\u05df"), QStringLiteral("ISR"),
                          QStringLiteral("4X-DNA"));
        fx->addStartListEntry(1, 4, 4, QTime(10, 6));
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        chooseCompetitor(w, 4);
        QLabel* caption = w->lblLanding[0];
        QVERIFY(caption->text().contains(name));
        QCOMPARE(partsOutOfOrder(caption->text(), {name, QStringLiteral("4X-DNA")}, caption->font(), Qt::LayoutDirectionAuto),
                 QString());
        // Its ink begins at the label's left, as a Latin name's does.
        QApplication::processEvents();
        const QImage shot = caption->grab().toImage();
        const QRgb paper = shot.pixel(shot.width() - 1, shot.height() - 1);
        int inkLeft = shot.width();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) != paper)
                    inkLeft = std::min(inkLeft, x);
        QVERIFY2(caption->width() > 4 * caption->fontMetrics().horizontalAdvance(caption->text()) / 3,
                 "the caption has room to either side of its text");
        QVERIFY2(inkLeft < caption->fontMetrics().horizontalAdvance(QStringLiteral("W")),
                 qPrintable(QStringLiteral("ink from x = %1 in a label %2 wide").arg(inkLeft).arg(caption->width())));
    }

    // The acceptance scenario's four landings entered in the window, then the
    // same four of another competitor from the judges' file, then that file
    // again.
    void acceptanceScenario()
    {
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        chooseCompetitor(w, 12);
        QCOMPARE(w->lblLanding[0]->text(), QStringLiteral("Berg Xavier SE-T12"));
        QCOMPARE(enabledKeys(w->tbrLanding), (QStringList{"Add", "Imp.", "Close"}));
        addLanding(w, 1, BoxC, "7");
        QCOMPARE(penalties(w), (QStringList{"35", "0", "0", "0", "35"}));
        QCOMPARE(enabledKeys(w->tbrLanding), (QStringList{"Edit", "Delete", "Imp.", "Print", "Close"}));
        QVERIFY(w->txtTouchDown->isVisible());
        QCOMPARE(w->txtTouchDown->currentText(), QStringLiteral("7"));
        addLanding(w, 2, BoxB, "20", {NoseWheel});
        addLanding(w, 3, BoxA, QString(), {FlapsOut});
        // The obstacle box is the obstacle landing's own.
        QTest::mouseClick(w->lblLandType[4], Qt::LeftButton);
        clickToolKey(w->tbrLanding, "Add");
        QVERIFY(!w->chkOtherPen[3]->isEnabled());
        QVERIFY(!w->chkOtherPen[4]->isEnabled());
        QVERIFY(w->chkOtherPen[5]->isEnabled());
        QVERIFY(!w->lblLandType[1]->isEnabled());
        clickToolKey(w->tbrLanding, "Cancel");
        addLanding(w, 4, BoxH, QString(), {Obstacle});
        QCOMPARE(penalties(w), (QStringList{"35", "200", "200", "400", "835"}));
        QCOMPARE(w->lblTouchDown[18]->text(), QStringLiteral("Touch down penalties = 225"));
        QCOMPARE(w->lblAbnLandings[8]->text(), QStringLiteral("Abnormal landing penalties = 0"));
        QCOMPARE(w->lblOtherPen->text(), QStringLiteral("Other penalties = 400"));
        QCOMPARE(w->trwLanding->topLevelItem(0)->child(0)->checkState(0), Qt::Checked);
        // Print: the competitor's detailed landing sheet.
        clickToolKey(w->tbrLanding, "Print");
        QVERIFY(frmPrintResLanding::loaded());
        QVERIFY(frmPrintResLanding::loaded()->lastSheet().has_value());
        QVERIFY(frmPrintResLanding::loaded()->lastSheet()->layout().pageText(0).contains("Berg"));
        w->showForm();

        // The same landings of competitor 1 from the judges' file.
        const QString file = writeFile("landings.txt", block(1) + "\r\n");
        prompts->expectOpenFile(file);
        prompts->expectBox("Landings saved in Data Base").title("Import landings").style(vbOKOnly);
        clickToolKey(w->tbrLanding, "Imp.");
        const PromptRequest& dialog = prompts->shown().at(0);
        QCOMPARE(dialog.title, QStringLiteral("Import landing result from file"));
        QCOMPARE(dialog.acceptLabel, QStringLiteral("Import"));
        QCOMPARE(dialog.directory, gstrUserFolder);
        QCOMPARE(dialog.filter, QStringLiteral("Landing Result File (.txt) (*.txt)"));
        QCOMPARE(QSettings().value("FilePath/ImpLandingRes").toString(), QFileInfo(file).absolutePath());
        QCOMPARE(w->compNr(), 1);
        QCOMPARE(penalties(w), (QStringList{"35", "200", "200", "400", "835"}));
        QCOMPARE(landingRows(), 8);

        // Imported again: refused in words naming the landing stored already,
        // nothing is added.
        prompts->expectOpenFile(file);
        prompts->expectBox("Competitor 1 (Falk Anna) has landing 1 (Normal landing) stored already: nothing of the "
                           "file was stored. Delete the crew's landings in the landing window before importing them again.")
            .title("Import Landings")
            .style(vbOKOnly | vbExclamation);
        clickToolKey(w->tbrLanding, "Imp.");
        QCOMPARE(landingRows(), 8);
    }

    // The tree ticks every crew who holds each landing type flown: all
    // three with the normal landing alone (a competition of one landing),
    // then, the forced landing entered for one, only him; a crew marked did
    // not start on all four is ticked and adds no type flown.
    void theTreeTicksEveryCrewWhoHoldsTheLandingsFlown()
    {
        auto ticks = [](frmLandingsNew* w) {
            QString out;
            QTreeWidgetItem* root = w->trwLanding->topLevelItem(0);
            for (int i = 0; i < root->childCount(); ++i)
                out += QStringLiteral("%1%2 ")
                           .arg(root->child(i)->data(0, Qt::UserRole).toInt())
                           .arg(root->child(i)->checkState(0) == Qt::Checked ? "+" : "-");
            return out + (root->checkState(0) == Qt::Checked ? "all" : "not all");
        };
        fx->addLanding(12, 1, BoxD);
        fx->addLanding(1234, 1, BoxA);
        fx->addLanding(1, 1, ZeroLine);
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        QTRY_COMPARE(ticks(w), QStringLiteral("12+ 1234+ 1+ all"));
        chooseCompetitor(w, 1234);
        addLanding(w, 2, BoxD, QString());
        QCOMPARE(ticks(w), QStringLiteral("12- 1234+ 1- not all"));
        chooseCompetitor(w, 12);
        QTest::mouseClick(w->lblLandType[1], Qt::LeftButton);
        clickToolKey(w->tbrLanding, "Delete");
        QCOMPARE(landingRows("CompNr = 12"), 0);
        QCOMPARE(ticks(w), QStringLiteral("12- 1234+ 1- not all"));
        prompts->expectBox("Do you want to set landings 1 to 4 of Berg Xavier SE-T12 to Did Not Start?\n"
                           "(have influence only on landings)",
                           vbYes);
        clickToolKey(w->tbrLanding, "Add");
        clickToolKey(w->tbrLanding, "DNS");
        clickToolKey(w->tbrLanding, "Update");
        QCOMPARE(ticks(w), QStringLiteral("12+ 1234+ 1- not all"));
    }

    void competitorNumbersDidNotStartAndOutsideTheStrip()
    {
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        // A four-digit competitor.
        chooseCompetitor(w, 1234);
        addLanding(w, 1, BoxD, QString());
        QCOMPARE(landingRows("CompNr = 1234 AND Box = 4"), 1);
        QCOMPARE(penalties(w), (QStringList{"125", "0", "0", "0", "125"}));

        // Edited to "Outside the strip or no landing": Box Null.
        clickToolKey(w->tbrLanding, "Edit");
        QTest::mouseClick(w->chkOtherPen[0], Qt::LeftButton);
        clickToolKey(w->tbrLanding, "Update");
        QCOMPARE(landingRows("CompNr = 1234 AND Box IS NULL AND OutsideStrip = 1"), 1);
        QCOMPARE(penalties(w), (QStringList{"300", "0", "0", "0", "300"}));

        // "DNS" in Add on the fourth landing of a competitor who holds
        // three: the question names that landing, No changes nothing, and
        // after Yes Update marks that landing alone.
        addLanding(w, 2, BoxD, QString());
        addLanding(w, 3, BoxD, QString());
        QCOMPARE(landingRows("CompNr = 1234"), 3);
        QTest::mouseClick(w->lblLandType[4], Qt::LeftButton);
        clickToolKey(w->tbrLanding, "Add");
        const char* question = "Do you want to set landing 4 (Landing over obstacle) of Ek Bo SE-T1234 to Did Not "
                               "Start?\n(have influence only on landings)";
        prompts->expectBox(question, vbNo).title("DNS").style(vbYesNo | vbQuestion | vbDefaultButton2);
        clickToolKey(w->tbrLanding, "DNS");
        QCOMPARE(w->lblLanding[0]->text(), QStringLiteral("Ek Bo SE-T1234"));
        prompts->expectBox(question, vbYes).title("DNS").style(vbYesNo | vbQuestion | vbDefaultButton2);
        clickToolKey(w->tbrLanding, "DNS");
        QCOMPARE(w->lblLanding[0]->text(), QStringLiteral("Ek Bo SE-T1234 (DNS)"));
        QVERIFY(!w->tbrLanding->key("DNS")->isVisible());
        clickToolKey(w->tbrLanding, "Update");
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(landingRows("CompNr = 1234"), 4);
        QCOMPARE(landingRows("CompNr = 1234 AND Landing = 4 AND Box = 99"), 1);
        QCOMPARE(landingRows("CompNr = 1234 AND Landing IN (2, 3) AND Box = 4"), 2);
        QCOMPARE(landingRows("CompNr = 1234 AND Landing = 1 AND Box IS NULL"), 1);
        QCOMPARE(w->toolbarState(), 2);
        QCOMPARE(penalties(w), (QStringList{"300", "75", "75", "400", "850"}));
        // His four landings stored: the tree ticks him.
        QCOMPARE(w->trwLanding->currentItem()->data(0, Qt::UserRole).toInt(), 1234);
        QCOMPARE(w->trwLanding->currentItem()->checkState(0), Qt::Checked);

        // "DNS" for a competitor without landings: four rows of 99.
        chooseCompetitor(w, 12);
        clickToolKey(w->tbrLanding, "Add");
        prompts->expectBox("Do you want to set landings 1 to 4 of Berg Xavier SE-T12 to Did Not Start?\n"
                           "(have influence only on landings)",
                           vbYes);
        clickToolKey(w->tbrLanding, "DNS");
        clickToolKey(w->tbrLanding, "Update");
        QCOMPARE(landingRows("CompNr = 12 AND Box = 99"), 4);
        QCOMPARE(penalties(w), (QStringList{"400", "200", "200", "400", "1200"}));
        QCOMPARE(w->lblTouchDown[18]->text(), QStringLiteral("Touch down penalties = 0"));
        QVERIFY(w->didNotStart());
        QCOMPARE(w->trwLanding->topLevelItem(0)->child(0)->checkState(0), Qt::Checked);
        // Chosen again: the mark shows in red and "DnsOff" is offered.
        chooseCompetitor(w, 1234);
        chooseCompetitor(w, 12);
        QCOMPARE(w->lblLanding[0]->text(), QStringLiteral("Berg Xavier (DNS)"));
        QVERIFY(w->tbrLanding->key("DnsOff")->isVisible());

        // The distance of box B or C is asked for.
        chooseCompetitor(w, 1);
        clickToolKey(w->tbrLanding, "Add");
        QTest::mouseClick(w->lblStrip[BoxB], Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtTouchDown));
        QTest::keyClicks(QApplication::focusWidget(), "21");
        prompts->expectBox("Enter a value 1 to 20 meters!").title("Landing distance").icon(vbExclamation);
        clickToolKey(w->tbrLanding, "Update");
        QCOMPARE(landingRows("CompNr = 1"), 0);
        QTest::keyClicks(QApplication::focusWidget(), "-7");
        clickToolKey(w->tbrLanding, "Update");
        QCOMPARE(landingRows("CompNr = 1 AND Box = 1 AND LandingDist = 7"), 1);

        // Delete asks nothing.
        clickToolKey(w->tbrLanding, "Delete");
        QCOMPARE(landingRows("CompNr = 1"), 0);
        QCOMPARE(enabledKeys(w->tbrLanding), (QStringList{"Add", "Imp.", "Close"}));
    }

    void importStoresAllOrNothing()
    {
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        // The third block's competitor has no Competitor row.
        const QString bad = writeFile("bad.txt", block(12) + "\r\n" + block(1) + "\n" + block(99));
        prompts->expectOpenFile(bad);
        prompts->expectBox("The file holds landings of competitor 99, who is not in this competition: nothing of the "
                           "file was stored.")
            .title("Import Landings");
        clickToolKey(w->tbrLanding, "Imp.");
        QCOMPARE(landingRows(), 0);
        // A file that holds no landing says so, not that landings were saved.
        prompts->expectOpenFile(writeFile("none.txt", "Judge 1,12,\r\n\r\n"));
        prompts->expectBox("The file none.txt holds no landing: nothing was stored.")
            .title("Import landings")
            .style(vbOKOnly | vbExclamation);
        clickToolKey(w->tbrLanding, "Imp.");
        QCOMPARE(landingRows(), 0);
        // A text that is no landing type with landings after it: refused in
        // words, never "saved" with the landings after it passed over.
        prompts->expectOpenFile(writeFile("type.txt", block(12) + "\r\n\"x;1\"\r\nLanding,BoxA\r\n" +
                                                          group("Obstacle", "BoxH", "0", {}, false)));
        prompts->expectBox("Line 3 of the file cannot be imported: \"Landing\" stands where a landing of competitor 1 "
                           "begins and is no landing type (Normal, Idle, Idle no flaps, Obstacle). Nothing is imported.")
            .title("Import Landings")
            .style(vbOKOnly | vbExclamation);
        clickToolKey(w->tbrLanding, "Imp.");
        QCOMPARE(landingRows(), 0);
        // A crew's landings behind a heading written without ";": refused
        // naming the line and the crew before them, never "saved" with them
        // passed over.
        prompts->expectOpenFile(writeFile("heading.txt", block(12) + "\r\n\"Judge:1\"," +
                                                             block(1).substr(block(1).find(',') + 1) + "\r\n"));
        prompts->expectBox("Line 2 of the file cannot be imported: the Normal landing stands after the Obstacle landing "
                           "of competitor 12, outside any competitor's block; a block begins with a heading holding "
                           "\";\" and the competitor number (\"Judge;2\") and ends with its Obstacle landing. Nothing "
                           "is imported.")
            .title("Import Landings")
            .style(vbOKOnly | vbExclamation);
        clickToolKey(w->tbrLanding, "Imp.");
        QCOMPARE(landingRows(), 0);
        // A file cut off inside its last crew: refused naming where it ends,
        // the whole crews before it not stored either.
        const std::string two = block(12) + "\r\n" + block(1);
        const size_t obstacle = two.rfind("Obstacle");
        const std::vector<std::pair<size_t, QString>> cuts = {
            {obstacle + 5, "Line 2 of the file cannot be imported: the file ends with \"Obsta\" where a landing begins, "
                              "before the Obstacle landing of competitor 1. Nothing is imported."},
            {obstacle, "Line 2 of the file cannot be imported: the file ends after the Idle no flaps landing of "
                              "competitor 1, before the Obstacle landing of competitor 1. Nothing is imported."},
            {block(12).size() + 2 + 3, "Line 2 of the file cannot be imported: the file ends inside the quoted item "
                                       "\"x;\", before its closing quote. Nothing is imported."},
        };
        for (const auto& [kept, sentence] : cuts) {
            prompts->expectOpenFile(writeFile("cut.txt", two.substr(0, kept)));
            prompts->expectBox(sentence).title("Import Landings").style(vbOKOnly | vbExclamation);
            clickToolKey(w->tbrLanding, "Imp.");
            QVERIFY2(prompts->done(), qPrintable(prompts->report()));
            QCOMPARE(landingRows(), 0);
        }
        // An empty file.
        prompts->expectOpenFile(writeFile("empty.txt", ""));
        prompts->expectBox("Line 1 of the file cannot be imported: the file is empty. Nothing is imported.")
            .title("Import Landings")
            .style(vbOKOnly | vbExclamation);
        clickToolKey(w->tbrLanding, "Imp.");
        QCOMPARE(landingRows(), 0);
        // A blank line after a competitor's header loses none of his landings.
        const std::string landings = block(12).substr(block(12).find(',') + 1);
        prompts->expectOpenFile(writeFile("blank.txt", "\"Berg, Xavier;12\"\r\n \r\n" + landings));
        prompts->expectBox("Landings saved in Data Base").title("Import landings");
        clickToolKey(w->tbrLanding, "Imp.");
        QCOMPARE(landingRows("CompNr = 12"), 4);
    }

    // One distance rule at both doors of Landing: a landing in box B or C lies
    // 1 to 20 m from the line, typed in the window or read from the judges'
    // file; a bad item of the file is named with its line and competitor.
    void landingDistanceRuleAtEveryDoor()
    {
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        chooseCompetitor(w, 1);
        const struct {
            int box;
            const char* typed;
            bool stored;
        } typedCases[] = {{BoxB, "0", false}, {BoxC, "45", false}, {BoxC, "21", false}, {BoxB, "1", true}, {BoxC, "20", true}};
        for (const auto& c : typedCases) {
            const QString what = QStringLiteral("box %1 at %2").arg(c.box).arg(QLatin1String(c.typed));
            if (!c.stored)
                prompts->expectBox("Enter a value 1 to 20 meters!").title("Landing distance").icon(vbExclamation);
            addLanding(w, 1, c.box, QLatin1String(c.typed));
            QVERIFY2(prompts->done(), qPrintable(what + prompts->report()));
            QCOMPARE(landingRows(QStringLiteral("CompNr = 1 AND Box = %1 AND LandingDist = %2").arg(c.box).arg(c.typed)),
                     c.stored ? 1 : 0);
            clickToolKey(w->tbrLanding, c.stored ? "Delete" : "Cancel");
            QCOMPARE(landingRows("CompNr = 1"), 0);
        }

        const struct {
            const char* box;
            const char* dist;
            const char* sentence;
        } fileCases[] = {
            {"BoxB", "0",
             "Line 3 of the file gives competitor 1 (Falk Anna) landing 1 (Normal landing) in box B at 0 m, where box B "
             "and C take 1 to 20 m: nothing of the file was stored."},
            {"BoxC", "45",
             "Line 3 of the file gives competitor 1 (Falk Anna) landing 1 (Normal landing) in box C at 45 m, where box "
             "B and C take 1 to 20 m: nothing of the file was stored."},
            {"BoxC", "1x",
             "Line 3 of the file cannot be imported: the Normal distance \"1x\" of competitor 1 is no number. Nothing "
             "is imported."},
        };
        for (const auto& c : fileCases) {
            prompts->expectOpenFile(writeFile("distance.txt", block(12) + "\r\n\"Falk, Anna;1\"\r\n" +
                                                                  group("Normal", c.box, c.dist) + "\r\n" +
                                                                  group("Obstacle", "BoxA", "0", {}, false)));
            prompts->expectBox(QString::fromUtf8(c.sentence)).title("Import Landings").style(vbOKOnly | vbExclamation);
            clickToolKey(w->tbrLanding, "Imp.");
            QVERIFY2(prompts->done(), qPrintable(prompts->report()));
            QCOMPARE(landingRows(), 0);
        }
    }

    // A landing in box B with an empty distance, the judges' app's form of
    // a forgotten distance, from File > Import Data > Landings from APP: the
    // file is refused naming the line, the crew and the landing, and nothing
    // is stored; the crew's later landings are no longer passed over without
    // a word. Elsewhere an empty distance is no metres, as in the window.
    void importRefusesAnEmptyDistanceInBoxBOrC()
    {
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        QAction* item = main->action(QStringLiteral("mnuFileImpLand"));
        QVERIFY(item && item->isEnabled());
        const std::string crew1 = "\"Judge;1\"," + group("Normal", "BoxC", "7") + "," + group("Idle", "BoxB", "") + "," +
                                  group("Idle no flaps", "BoxA", "0") + "," + group("Obstacle", "BoxH", "0", {}, false);
        prompts->expectOpenFile(writeFile("empty-b.txt", crew1 + "\r\n" + block(12) + "\r\n"));
        prompts->expectBox("Line 1 of the file gives competitor 1 (Falk Anna) landing 2 (Forced landing) in box B with "
                           "an empty distance, where box B and C take 1 to 20 m: nothing of the file was stored.")
            .title("Import Landings")
            .style(vbOKOnly | vbExclamation);
        item->trigger();
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(landingRows(), 0);

        // The same landing on the zero line: all eight landings stored.
        std::string zero = crew1;
        zero.replace(zero.find("Idle,BoxB,"), 10, "Idle,Box0,");
        prompts->expectOpenFile(writeFile("empty-0.txt", zero + "\r\n" + block(12) + "\r\n"));
        prompts->expectBox("Landings saved in Data Base").title("Import landings");
        item->trigger();
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(landingRows("CompNr = 1"), 4);
        QCOMPARE(landingRows("CompNr = 1 AND Landing = 2 AND Box = 2 AND LandingDist = 0"), 1);
        QCOMPARE(landingRows("CompNr = 12"), 4);
    }

    // A crew reached with the arrow keys is loaded as one clicked: the
    // heading, the keys and the landing shown are his, and Edit edits his
    // landing. The folder shows nobody.
    void theArrowKeysLoadTheCompetitor()
    {
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        chooseCompetitor(w, 12);
        addLanding(w, 1, BoxC, "5");
        QCOMPARE(landingRows("CompNr = 12 AND LandingDist = 5"), 1);
        QTreeWidget* tree = w->trwLanding;
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentItem()->data(0, Qt::UserRole).toInt(), 1234);
        QCOMPARE(w->compNr(), 1234);
        QCOMPARE(w->lblLanding[0]->text(), QStringLiteral("Ek Bo SE-T1234"));
        QCOMPARE(enabledKeys(w->tbrLanding), (QStringList{"Add", "Imp.", "Close"}));
        QCOMPARE(penalties(w), (QStringList{"", "", "", "", ""}));
        QVERIFY(w->txtTouchDown->currentText().isEmpty());

        // Back up to the first crew: Edit edits his landing.
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(w->compNr(), 12);
        QCOMPARE(w->lblLanding[0]->text(), QStringLiteral("Berg Xavier SE-T12"));
        QCOMPARE(w->txtTouchDown->currentText(), QStringLiteral("5"));
        clickToolKey(w->tbrLanding, "Edit");
        QTest::mouseClick(w->lblStrip[BoxC], Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtTouchDown));
        QTest::keyClicks(QApplication::focusWidget(), "6");
        clickToolKey(w->tbrLanding, "Update");
        QCOMPARE(landingRows("CompNr = 12 AND LandingDist = 6"), 1);
        QCOMPARE(landingRows("CompNr = 1234"), 0);

        // Up to the folder: no crew, no landing, only the keys without one.
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QCOMPARE(w->lblLanding[0]->text(), QString());
        QCOMPARE(w->compNr(), 0);
        QCOMPARE(penalties(w), (QStringList{"", "", "", "", ""}));
        QVERIFY(!w->tbrLanding->key("Edit")->isEnabled());
        QVERIFY(!w->tbrLanding->key("Add")->isEnabled());
    }

    // A distance the user types in any script is read once; a text that is
    // no number (Ethiopic digits have no place value) is said to be none.
    void aDistanceInAnyScript()
    {
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        chooseCompetitor(w, 1);
        const struct {
            const char* typed;
            const char* refusal; // nullptr: stored
            int stored;
        } cases[] = {
            {"\u0665", nullptr, 5},          // Arabic-Indic five
            {"\u09ED", nullptr, 7},          // Bengali seven
            {"\u136D", "The distance \"\u136D\" is no number. Enter a value 1 to 20 meters!", 0}, // Ethiopic five
            {"1x", "The distance \"1x\" is no number. Enter a value 1 to 20 meters!", 0},
            {"\u2212" "8", nullptr, 8},      // a minus sign dropped
        };
        for (const auto& c : cases) {
            const QString typed = QString::fromUtf8(c.typed);
            QTest::mouseClick(w->lblLandType[1], Qt::LeftButton);
            clickToolKey(w->tbrLanding, "Add");
            QTest::mouseClick(w->lblStrip[BoxC], Qt::LeftButton);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtTouchDown));
            typeText(QApplication::focusWidget(), typed);
            if (c.refusal)
                prompts->expectBox(QString::fromUtf8(c.refusal)).title("Landing distance").icon(vbExclamation);
            clickToolKey(w->tbrLanding, "Update");
            QVERIFY2(prompts->done(), qPrintable(typed + prompts->report()));
            QCOMPARE(landingRows(QStringLiteral("CompNr = 1 AND LandingDist = %1").arg(c.stored)), c.refusal ? 0 : 1);
            clickToolKey(w->tbrLanding, c.refusal ? "Cancel" : "Delete");
            QCOMPARE(landingRows("CompNr = 1"), 0);
        }
    }

    // After an import the window shows the competitor of the last block read,
    // whatever blank lines or items without a heading follow it; a heading
    // that ends the file is a crew cut off: the file is refused, nobody
    // chosen and nothing stored.
    void importShowsTheLastBlockRead()
    {
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        chooseCompetitor(w, 1234);
        prompts->expectOpenFile(writeFile("header-last.txt", block(1) + "\r\n\"Berg, Xavier;12\"\r\n\r\n"));
        prompts->expectBox("Line 2 of the file cannot be imported: the file ends after the heading \"Berg, Xavier;12\", "
                           "before the Obstacle landing of competitor 12. Nothing is imported.")
            .title("Import Landings");
        clickToolKey(w->tbrLanding, "Imp.");
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(w->compNr(), 1234);
        QCOMPARE(landingRows(), 0);
        const char* tails[] = {"\r\n", "\r\n \r\n\r\n", ",x,end\r\n"};
        for (const char* tail : tails) {
            chooseCompetitor(w, 1234);
            prompts->expectOpenFile(writeFile("header-last.txt", block(1) + tail));
            prompts->expectBox("Landings saved in Data Base").title("Import landings");
            clickToolKey(w->tbrLanding, "Imp.");
            QVERIFY2(prompts->done(), qPrintable(QString::fromLatin1(tail) + prompts->report()));
            QCOMPARE(w->compNr(), 1);
            QVERIFY2(w->lblLanding[0]->text().startsWith(QStringLiteral("Falk Anna")), qPrintable(w->lblLanding[0]->text()));
            // The tree highlights the competitor the panel shows, ticked as complete.
            QVERIFY(w->trwLanding->currentItem());
            QCOMPARE(w->trwLanding->currentItem()->text(0), QStringLiteral("Falk Anna"));
            QVERIFY(w->trwLanding->currentItem()->isSelected());
            QCOMPARE(w->trwLanding->currentItem()->checkState(0), Qt::Checked);
            QCOMPARE(penalties(w), (QStringList{"35", "200", "200", "400", "835"}));
            QCOMPARE(landingRows("CompNr = 1"), 4);
            QCOMPARE(landingRows("CompNr = 12"), 0);
            gcnnDatabase.execute(QStringLiteral("DELETE FROM Landing"));
        }
    }

    // File > Import Data > "Landings from APP" with the window closed: a
    // cancelled dialog unloads it again.
    void importFromTheMainWindow()
    {
        QAction* item = main->action(QStringLiteral("mnuFileImpLand"));
        QVERIFY(item && item->isEnabled());
        prompts->expectFileCancel();
        item->trigger();
        QVERIFY(!frmLandingsNew::loaded());
        QCOMPARE(gbytFormOpen[20], uint8_t(0));
        prompts->expectOpenFile(writeFile("one.txt", block(1234) + "\r\n"));
        prompts->expectBox("Landings saved in Data Base");
        item->trigger();
        QVERIFY(frmLandingsNew::loaded());
        QCOMPARE(gbytFormOpen[20], uint8_t(1));
        QCOMPARE(landingRows("CompNr = 1234"), 4);
    }

    // A landing list holding only crew 1: the box names each crew left out.
    // A crew removed from the list after its landing was entered stays in
    // the tree with that landing and is not named.
    void wrongNumberOfCompetitors_data()
    {
        QTest::addColumn<bool>("landingOf12");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("leftOut");
        QTest::newRow("no landing entered") << false << 1 << QStringLiteral("12 Berg Xavier\n1234 Ek Bo");
        QTest::newRow("a landing of crew 12 entered") << true << 2 << QStringLiteral("1234 Ek Bo");
    }
    void wrongNumberOfCompetitors()
    {
        QFETCH(bool, landingOf12);
        QFETCH(int, shown);
        QFETCH(QString, leftOut);
        fx->db().execute("INSERT INTO NavTest (NavTestNr) VALUES (-1)");
        fx->db().execute("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr) VALUES (-1, 1, 1)");
        if (landingOf12)
            fx->addLanding(12, 1, 4);
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->trwLanding->topLevelItem(0)->childCount(), shown);
        prompts->expectBox(QStringLiteral("You have 3 competitors in the competition, but there are only %1 competitors in "
                                          "the landing competition. It depends on the landing list in Judging Forms "
                                          "Landing.\n\nNot on the landing list:\n%2\n\n"
                                          "Go to Judging Forms Landing and click on 'Update'. Then you have to restart "
                                          "this window")
                               .arg(shown)
                               .arg(leftOut))
            .title("Wrong number of competitors")
            .icon(vbExclamation);
        chooseCompetitor(w, landingOf12 ? 12 : 1);
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
    }

    // A crew who joined on day 2 (on test 2's start list only) and has no
    // landing list of its own: the tree holds every crew of every start
    // list, him too, and asks nothing about the count.
    void aCrewOfALaterTestIsInTheTree()
    {
        fx->addCompetitor(4, "Dag", "Dahl");
        fx->addNavTest(2, 1, QDate(2024, 6, 2));
        fx->addStartListEntry(2, 4, 1, QTime(10, 0));
        fx->addStartListEntry(2, 12, 2, QTime(10, 2));
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->trwLanding->topLevelItem(0)->childCount(), 4);
        chooseCompetitor(w, 4);
        addLanding(w, 1, BoxD, QString());
        QCOMPARE(landingRows("CompNr = 4 AND Landing = 1 AND Box = 4"), 1);
    }

    // A distance typed for box B stays with that landing: a later landing
    // in box D or on the zero line is stored without one, and the box
    // shows no distance of another landing.
    void aDistanceBelongsToItsOwnLanding()
    {
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        chooseCompetitor(w, 1);
        addLanding(w, 1, BoxB, QStringLiteral("4"));
        QCOMPARE(landingRows("CompNr = 1 AND Landing = 1 AND Box = 1 AND LandingDist = 4"), 1);
        addLanding(w, 2, BoxD, QString());
        addLanding(w, 3, ZeroLine, QString());
        QCOMPARE(landingRows("CompNr = 1 AND Landing IN (2, 3) AND LandingDist = 0"), 2);
        QVERIFY(w->txtTouchDown->currentText().isEmpty());
    }

    // Did Not Start on one stored landing: the question names that
    // landing, and "(DNS)" shows over it alone.
    void didNotStartNamesTheLandingAndMarksItAlone()
    {
        fx->addLanding(1, 1, BoxD, 0);
        fx->addLanding(1, 2, BoxD, 0);
        frmLandingsNew* w = openWindow();
        QVERIFY(w);
        chooseCompetitor(w, 1);
        QTest::mouseClick(w->lblLandType[2], Qt::LeftButton);
        clickToolKey(w->tbrLanding, "Edit");
        prompts->expectBox("Do you want to set landing 2 (Forced landing) of Falk Anna SE-T01 to Did Not Start?\n"
                           "(have influence only on landings)",
                           vbYes)
            .title("DNS");
        clickToolKey(w->tbrLanding, "DNS");
        clickToolKey(w->tbrLanding, "Update");
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(landingRows("CompNr = 1 AND Landing = 2 AND Box = 99"), 1);
        QCOMPARE(landingRows("CompNr = 1 AND Landing = 1 AND Box = 4"), 1);
        QCOMPARE(w->lblLanding[0]->text(), QStringLiteral("Falk Anna SE-T01 (DNS)"));

        // His real landing 1: no mark over it, "DNS" offered.
        QTest::mouseClick(w->lblLandType[1], Qt::LeftButton);
        QCOMPARE(w->lblLanding[0]->text(), QStringLiteral("Falk Anna SE-T01"));
        QVERIFY(w->tbrLanding->key("DNS")->isVisible());
        QVERIFY(!w->tbrLanding->key("DnsOff")->isVisible());
        QTest::mouseClick(w->lblLandType[2], Qt::LeftButton);
        QCOMPARE(w->lblLanding[0]->text(), QStringLiteral("Falk Anna (DNS)"));
        QVERIFY(w->tbrLanding->key("DnsOff")->isVisible());
        QCOMPARE(penalties(w), (QStringList{"125", "200", "0", "0", "325"}));
    }
};

QTEST_MAIN(TestFrmLandingsNew)
#include "test_frmLandingsNew.moc"
