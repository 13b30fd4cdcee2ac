// The competitor and aircraft windows driven as a user drives them: the main
// window shown and active, real clicks on keys and lists, typed text, and
// every box scripted.
#include "common/LocaleGuard.h"
#include "support/FileTrouble.h"
#include "support/TypedText.h"
#include "support/CompetitionFixture.h"
#include "support/QueryText.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "common/DateText.h"
#include "common/OleDate.h"
#include "competitors/frmAircraft.h"
#include "competitors/frmCompAdd.h"
#include "competitors/frmCompetitor.h"
#include "competitors/frmExpCompetitor.h"
#include "competitors/frmImpCompetitor.h"
#include "navtests/frmNavTest_Dll.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/PropertySettings.h"
#include "database/Recordset.h"
#include "ui/ReportPreview.h"
#include "shell/MainOrvane.h"
#include "shell/frmCompetitionSign.h"
#include "ui/CommonWidgets.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTest>
#include <QScrollBar>
#include <QHeaderView>
#include <QToolBar>

#include <functional>
#include <memory>

using namespace orvane;
using orvane::testsupport::CompetitionFixture;
using orvane::testsupport::queryText;

namespace {

const char* kKarl = "Karl;Svensson;NOR/;LN-ABC;C152;90;Gata 1;123 45 Uppsala;+4670;k@x.se;2027-05-01;270501;20270501";

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

QWidget* keyButton(QToolBar* bar, const QString& key)
{
    for (QAction* a : bar->actions())
        if (a->objectName() == key)
            return bar->widgetForAction(a);
    return nullptr;
}

// Clicks a toolbar key; false when it is missing or disabled.
bool clickKey(QWidget* window, const QString& toolbar, const QString& key)
{
    auto* bar = window->findChild<QToolBar*>(toolbar);
    QWidget* button = bar ? keyButton(bar, key) : nullptr;
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    return true;
}

bool keyEnabled(QWidget* window, const QString& toolbar, const QString& key)
{
    auto* bar = window->findChild<QToolBar*>(toolbar);
    QWidget* button = bar ? keyButton(bar, key) : nullptr;
    return button && button->isEnabled() && button->isVisible();
}

// Clicks into the box, selects what it holds and types over it; a
// character no key of an ASCII keyboard gives ("٣", a direction mark) comes
// as the text of a key press, as an Arabic keyboard gives it.
void typeInto(QLineEdit* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    settle();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(box, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void leave(QWidget* box)
{
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
}

void clickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    settle();
}

void clickButton(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
}

// A check box is clicked on its indicator.
void clickCheck(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    settle();
}

QStringList listTexts(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QString startList(int test)
{
    QStringList out;
    Recordset rs(gcnnDatabase, QStringLiteral("SELECT CompNr, StartNr, WindDir, WindSpeed FROM \"Order\" WHERE NavTestNr = ? "
                                              "ORDER BY StartNr"),
                 {test});
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        out << QStringLiteral("%1:%2/%3/%4")
                   .arg(rs.text("CompNr"), rs.text("StartNr"), rs.text("WindDir"), rs.text("WindSpeed"));
    return out.join(QLatin1Char(' '));
}

int scalar(const QString& sql)
{
    return gcnnDatabase.scalar(sql).toInt();
}

// The navigation-test window as the selection window sees it.
// Boxes that behave as real ones do while they are open: each takes the
// activation from the program's window and lets events run until it is
// answered, then hands the answer to the scripted prompts.
class ModalBoxes final : public PromptSink {
public:
    ModalBoxes() : m_next(setPromptSink(this)) {}
    ~ModalBoxes() override { setPromptSink(m_next); }
    PromptAnswer answer(const PromptRequest& request, QPrinter* printer) override
    {
        QWidget* before = QApplication::activeWindow();
        QDialog box;
        box.setWindowTitle(request.title);
        box.resize(200, 100);
        box.show();
        box.activateWindow();
        (void)QTest::qWaitForWindowActive(&box);
        QTest::qWait(50);
        box.hide();
        if (before) {
            before->activateWindow();
            (void)QTest::qWaitForWindowActive(before);
        }
        return m_next->answer(request, printer);
    }

private:
    PromptSink* m_next;
};

class FakeNavTest : public NavTestLink {
public:
    int16_t navTestNr() const override { return gintNavTestNr; }
    void Fill_FlxGrid() override { ++redraws; }
    int redraws = 0;
};

} // namespace

class TestCompetitorWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<MainOrvane> main;
    std::unique_ptr<ScriptedPrompts> prompts;

    // The scenario's competitors: Anna Berg 1 (SE-ABC C172), Erik Lund 2
    // (SE-XYZ PA28), Karl Svensson 3 (LN-ABC, k@x.se), and test 1.
    void scenarioRows()
    {
        fx->addAircraft(QStringLiteral("SE-ABC"), QStringLiteral("C172"));
        fx->addAircraft(QStringLiteral("SE-XYZ"), QStringLiteral("PA28"));
        fx->addAircraft(QStringLiteral("LN-ABC"), QStringLiteral("C152"));
        fx->addCompetitor(1, "Anna", "Berg", "SWE", "SE-ABC", 90);
        fx->addCompetitor(2, "Erik", "Lund", "SWE", "SE-XYZ", 100);
        fx->addCompetitor(3, "Karl", "Svensson", "NOR", "LN-ABC", 90, {{"Email", "k@x.se"}});
        fx->addRouteRow(1, QStringLiteral("R1"));
        fx->addNavTest(1, 1);
    }

    void openCompetition()
    {
        QVERIFY(main->OpenCompetition(fx->path(), false, false, false, QStringLiteral("test")));
    }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(testsupport::WindowTestScope::NoArea);
        setUserLocale(commaLocale());
        fx = std::make_unique<CompetitionFixture>(false);
        gstrUserFolder = fx->folder();
        setClockToday(QDate(2026, 1, 1));
        prompts = std::make_unique<ScriptedPrompts>();
        main = std::make_unique<MainOrvane>();
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }

    void cleanup()
    {
        const bool allBoxesCame = prompts->done();
        const QString report = prompts->report();
        main->Forms_Close();
        main->close();
        main.reset();
        scope.reset();
        prompts.reset();
        fx.reset();
        QVERIFY2(allBoxesCame, qPrintable(report));
    }

    // The list shows registration and type in two columns: a type starts at
    // the same place after a registration of 6 characters and after one of
    // the 12 its column holds, and a long type shows whole.
    void aircraftListShowsTypesInOneColumn()
    {
        fx->addCompetition(QStringLiteral("Swedish Nationals 2025"));
        fx->addAircraft(QStringLiteral("SE-ABC"), QStringLiteral("C172"), QStringLiteral("White"));
        fx->addAircraft(QStringLiteral("OK-WWM 12345"), QStringLiteral("C172"), QStringLiteral("Red"));
        fx->addAircraft(QStringLiteral("OK-WWN 12345"), QStringLiteral("Cessna FR172K Hawk XP II Reims"),
                        QStringLiteral("Red"));
        openCompetition();
        main->action("mnuDataAircraft")->trigger();
        frmAircraft* w = frmAircraft::loaded();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->lstAircraft->count(), 3);
        QCOMPARE(clippedGridTexts(w).join(QLatin1Char('\n')), QString());
        // Where each entry's ink ends: both "C172" end at one place.
        const QImage shot = w->lstAircraft->viewport()->grab().toImage();
        const auto inkEnd = [&](int row) {
            const QRect r = w->lstAircraft->visualRect(w->lstAircraft->model()->index(row, 0));
            const QRgb paper = shot.pixel(r.right() - 1, r.center().y());
            int end = -1;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x < r.right(); ++x)
                    if (shot.pixel(x, y) != paper)
                        end = std::max(end, x);
            return end;
        };
        // Rows in registration order: OK-WWM 12345, OK-WWN 12345, SE-ABC.
        QCOMPARE(w->lstAircraft->item(0)->text(), QStringLiteral("OK-WWM 12345\t\tC172"));
        QCOMPARE(w->lstAircraft->item(2)->text(), QStringLiteral("SE-ABC\t\tC172"));
        QVERIFY(inkEnd(2) > 0);
        QCOMPARE(inkEnd(2), inkEnd(0));
    }

    // A registration of six characters with a hyphen ("4X-DNA") stands on
    // one line like every other entry, beside a type that fills its column.
    void aircraftListKeepsARegistrationOnOneLine()
    {
        fx->addCompetition(QStringLiteral("Swedish Nationals 2025"));
        fx->addAircraft(QStringLiteral("4X-DNA"), QStringLiteral("C172"), QStringLiteral("White"));
        fx->addAircraft(QStringLiteral("OK-WWM 12345"), QStringLiteral("Cessna FR172K Hawk XP II Reims"),
                        QStringLiteral("Red"));
        fx->addAircraft(QStringLiteral("SE-ABC"), QStringLiteral("PA28"), QStringLiteral("Red"));
        openCompetition();
        main->action("mnuDataAircraft")->trigger();
        frmAircraft* w = frmAircraft::loaded();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QApplication::processEvents();
        QCOMPARE(w->lstAircraft->item(0)->text(), QStringLiteral("4X-DNA\t\tC172"));
        QCOMPARE(clippedGridTexts(w).join(QLatin1Char('\n')), QString());
        const auto height = [&](int row) { return w->lstAircraft->visualRect(w->lstAircraft->model()->index(row, 0)).height(); };
        QCOMPARE(height(0), height(2));
        QVERIFY2(height(0) < 2 * w->lstAircraft->fontMetrics().lineSpacing(),
                 qPrintable(QStringLiteral("a row %1 px high").arg(height(0))));
        // In the faces desktops give and every size of them.
        const QStringList families = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("Liberation Serif"), QStringLiteral("Droid Sans Fallback")};
        for (const QString& family : families)
            for (double points = 7; points <= 16; points += 0.25) {
                QFont font(family);
                font.setPointSizeF(points);
                w->lstAircraft->setFont(font);
                QApplication::processEvents();
                QVERIFY2(height(0) == height(2) && height(0) < 2 * w->lstAircraft->fontMetrics().lineSpacing(),
                         qPrintable(QStringLiteral("%1 at %2 pt: rows of %3 and %4 px")
                                        .arg(family)
                                        .arg(points)
                                        .arg(height(0))
                                        .arg(height(2))));
            }
    }

    // A register longer than the list's height, with a registration of the
    // 12 characters its column holds: the columns fit the list beside its
    // scroll bar, nothing is read by scrolling across, and each heading
    // stands over its column.
    void competitorListFitsBesideItsScrollBar()
    {
        fx->addCompetition(QStringLiteral("Swedish Nationals 2025"));
        fx->addAircraft(QStringLiteral("OK-WWM 12345"), QStringLiteral("C172"));
        for (int nr = 1; nr <= 40; ++nr)
            fx->addCompetitor(nr, QStringLiteral("Pilot"), QStringLiteral("Number %1").arg(nr), QStringLiteral("CZE"),
                              nr == 7 ? QStringLiteral("OK-WWM 12345") : QStringLiteral("OK-ABC"));
        // Capitals with two marks: drawn whole, as the printed lists draw them.
        fx->addCompetitor(41, QStringLiteral("ĐẶNG"), QStringLiteral("NGUYỄN"), QStringLiteral("VIE"), QStringLiteral("OK-ABC"));
        main->showNormal();
        main->resize(1024, 768);
        QTRY_COMPARE(main->size(), QSize(1024, 768));
        openCompetition();
        main->action("mnuDataCompetitors")->trigger();
        frmCompetitor* w = frmCompetitor::loaded();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        clickButton(w->cmdList);
        QTRY_VERIFY(w->flxComp->verticalScrollBar()->isVisible());
        const QHeaderView* columns = w->flxComp->horizontalHeader();
        QTRY_COMPARE(columns->sectionViewportPosition(3) + columns->sectionSize(3), w->flxComp->viewport()->width());
        QCOMPARE(gridsScrolledAcross(w).join(QLatin1Char('\n')), QString());
        QCOMPARE(clippedGridTexts(w).join(QLatin1Char('\n')), QString());
        QCOMPARE(inkOutsideTableRows(w->flxComp).join(QLatin1Char('\n')), QString());
        QCOMPARE(overlappingControls(w).join(QLatin1Char('\n')), QString());
        for (int c = 0; c < 4; ++c) {
            const QPoint heading = w->lblComp[size_t(c)]->mapTo(w, QPoint(0, 0));
            const QPoint column = w->flxComp->viewport()->mapTo(w, QPoint(columns->sectionViewportPosition(c), 0));
            QCOMPARE(heading.x(), column.x());
            QCOMPARE(w->lblComp[size_t(c)]->width(), columns->sectionSize(c));
        }
    }

    void aircraftRegister()
    {
        fx->addCompetition(QStringLiteral("Swedish Nationals 2025"));
        openCompetition();
        main->action("mnuDataAircraft")->trigger();
        frmAircraft* w = frmAircraft::loaded();
        QVERIFY(w);
        QCOMPARE(gbytFormOpen[1], uint8_t(1));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("No Records"));
        QVERIFY(!keyEnabled(w, "tbrAircraft", "Edit"));
        QVERIFY(!w->toolKey("Help")->isVisible());

        QVERIFY(clickKey(w, "tbrAircraft", "AddNew"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Add Aircraft"));
        QVERIFY(w->txtAircraft[0]->hasFocus());
        QTest::keyClicks(w->txtAircraft[0], QStringLiteral("se-abc"));
        QCOMPARE(w->txtAircraft[0]->text(), QStringLiteral("SE-ABC"));
        QCOMPARE(w->txtAircraft[0]->cursorPosition(), 6);
        // Escape and the arrows do nothing while adding.
        QTest::keyClick(w->txtAircraft[0], Qt::Key_Escape);
        QVERIFY(frmAircraft::loaded());
        typeInto(w->txtAircraft[1], QStringLiteral("C172"));
        typeInto(w->txtAircraft[2], QStringLiteral("White"));
        QVERIFY(clickKey(w, "tbrAircraft", "Update"));
        QCOMPARE(listTexts(w->lstAircraft), QStringList{"SE-ABC\t\tC172"});
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 1"));

        // A second aircraft, and the same registration again: the box, still adding.
        QVERIFY(clickKey(w, "tbrAircraft", "AddNew"));
        QTest::keyClicks(w->txtAircraft[0], QStringLiteral("SE-ABC"));
        typeInto(w->txtAircraft[1], QStringLiteral("PA28"));
        prompts->expectBox(QStringLiteral("-2147467259"), vbOK).title(QStringLiteral("frmAircraft/AircraftUpdate")).containing();
        QVERIFY(clickKey(w, "tbrAircraft", "Update"));
        QVERIFY(w->mode() == RecordWindow::Mode::Adding);
        typeInto(w->txtAircraft[0], QStringLiteral("OH-TYP"));
        QVERIFY(clickKey(w, "tbrAircraft", "Update"));
        QCOMPARE(listTexts(w->lstAircraft), (QStringList{"OH-TYP\t\tPA28", "SE-ABC\t\tC172"}));

        // A click on the second row shows it; Edit keeps the registration locked,
        // and an emptied type keeps the stored one.
        clickRow(w->lstAircraft, 1);
        QCOMPARE(w->txtAircraft[0]->text(), QStringLiteral("SE-ABC"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 2"));
        QTest::keyClick(w->lstAircraft, Qt::Key_Down);  // Next at the last row stays
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 2"));
        QVERIFY(clickKey(w, "tbrAircraft", "Edit"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Edit record"));
        QVERIFY(!w->txtAircraft[0]->isEnabled());
        // A list click while editing changes nothing.
        clickRow(w->lstAircraft, 0);
        QCOMPARE(w->txtAircraft[1]->text(), QStringLiteral("C172"));
        typeInto(w->txtAircraft[1], QString());
        typeInto(w->txtAircraft[2], QStringLiteral("A colour that is longer than thirty"));
        QVERIFY(clickKey(w, "tbrAircraft", "Update"));
        QCOMPARE(gcnnDatabase.scalar("SELECT AircraftType || '/' || AircraftColor FROM Aircraft WHERE AircraftReg = 'SE-ABC'")
                     .toString(),
                 QStringLiteral("C172/A colour that is longer than t"));
        // The edited aircraft stays in view.
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 2"));
        QCOMPARE(w->txtAircraft[0]->text(), QStringLiteral("SE-ABC"));
        QCOMPARE(w->lstAircraft->currentRow(), 1);

        // The aircraft list report.
        QVERIFY(clickKey(w, "tbrAircraft", "Print"));
        auto previews = main->findChildren<ReportPreview*>();
        QCOMPARE(previews.size(), 1);
        const QString page = previews.first()->layout().pageText(0);
        QVERIFY2(page.contains("Swedish Nationals 2025") && page.contains("OH-TYP") && page.contains("PA28")
                     && page.contains(QStringLiteral("Velmarka, Orvane, ver. ") + gstrAppVersion),
                 qPrintable(page));
        previews.first()->close();

        // A competitor flies SE-ABC: its delete is refused.
        gcnnDatabase.execute("INSERT INTO Competitor (CompNr, FirstName, Surname, Country, AircraftReg, TAS) "
                             "VALUES (1, 'Anna', 'Berg', 'SWE', 'SE-ABC', 90)");
        clickRow(w->lstAircraft, 1);
        prompts->expectBox(QStringLiteral("Aircraft can not be deleted becaus of related records in table Competitors!"))
            .title(QStringLiteral("Orvane"))
            .icon(vbExclamation);
        QVERIFY(clickKey(w, "tbrAircraft", "Delete"));
        QCOMPARE(w->lstAircraft->count(), 2);
        clickRow(w->lstAircraft, 0);
        QVERIFY(clickKey(w, "tbrAircraft", "Delete"));
        QCOMPARE(listTexts(w->lstAircraft), QStringList{"SE-ABC\t\tC172"});
        QTest::keyClick(w->lstAircraft, Qt::Key_Escape);
        QVERIFY(!frmAircraft::loaded());
        QCOMPARE(gbytFormOpen[1], uint8_t(0));
    }

    // On a 1024 x 768 screen both registers show every key and caption whole,
    // inside the MDI area, the competitor window with its list too.
    void registersShowWholeOnASmallScreen()
    {
        fx->addCompetition(QStringLiteral("Swedish Nationals 2025"));
        scenarioRows();
        main->showNormal();
        main->resize(1024, 768);
        QTRY_COMPARE(main->size(), QSize(1024, 768));
        openCompetition();
        auto whole = [](QWidget* w) {
            QApplication::processEvents();
            const QStringList faults = hiddenToolKeys(w) + frameOutsideArea(w) + clippedCaptions(w);
            return faults.join(QLatin1Char('\n'));
        };
        main->action("mnuDataAircraft")->trigger();
        frmAircraft* aircraft = frmAircraft::loaded();
        QVERIFY(aircraft);
        QVERIFY(QTest::qWaitForWindowExposed(aircraft));
        QCOMPARE(whole(aircraft), QString());
        main->action("mnuDataCompetitors")->trigger();
        frmCompetitor* w = frmCompetitor::loaded();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(whole(w), QString());
        clickButton(w->cmdList);
        QCOMPARE(hiddenToolKeys(w).join(QLatin1Char('\n')), QString());
        clickButton(w->cmdList);
        QCOMPARE(whole(w), QString());
    }

    void aircraftEditOnEmptyRegisterStartsAnAdd()
    {
        openCompetition();
        frmAircraft* w = frmAircraft::open();
        QVERIFY(clickKey(w, "tbrAircraft", "AddNew"));
        QVERIFY(clickKey(w, "tbrAircraft", "Cancel"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("No Records"));
        QVERIFY(clickKey(w, "tbrAircraft", "Edit"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Add Aircraft"));
        QVERIFY(w->txtAircraft[0]->isEnabled());
        prompts->expectBox(QStringLiteral("Aircraft registration is missing!")).icon(vbExclamation);
        QVERIFY(clickKey(w, "tbrAircraft", "Update"));
        QVERIFY(w->txtAircraft[0]->hasFocus());
        // Without a competition row there is no report.
        QVERIFY(clickKey(w, "tbrAircraft", "Cancel"));
        prompts->expectBox(QStringLiteral("3021"), vbOK).title(QStringLiteral("frmAircraft/Report_View")).containing();
        QVERIFY(clickKey(w, "tbrAircraft", "Print"));
        QVERIFY(main->findChildren<ReportPreview*>().isEmpty());
    }

    void competitorRegisterScenario()
    {
        openCompetition();
        main->action("mnuDataAircraft")->trigger();
        frmAircraft* aircraft = frmAircraft::loaded();
        QVERIFY(aircraft);
        QVERIFY(clickKey(aircraft, "tbrAircraft", "AddNew"));
        QTest::keyClicks(aircraft->txtAircraft[0], QStringLiteral("se-abc"));
        typeInto(aircraft->txtAircraft[1], QStringLiteral("C172"));
        typeInto(aircraft->txtAircraft[2], QStringLiteral("White"));
        QVERIFY(clickKey(aircraft, "tbrAircraft", "Update"));

        main->action("mnuDataCompetitors")->trigger();
        frmCompetitor* w = frmCompetitor::loaded();
        QVERIFY(w);
        QCOMPARE(gbytFormOpen[3], uint8_t(1));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("No Records"));
        QVERIFY(!keyEnabled(w, "tbrCompetitor", "Edit"));
        QVERIFY(!keyEnabled(w, "tbrCompetitor", "E-adr"));
        QVERIFY(!keyEnabled(w, "tbrCompetitor", "Print"));

        // 1. Anna Berg; leaving the registration fills the type.
        QVERIFY(clickKey(w, "tbrCompetitor", "AddNew"));
        QCOMPARE(w->txtComp[0]->text(), QStringLiteral("1"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Add Competitor"));
        QVERIFY(w->chkBasic[0]->isChecked());
        QVERIFY(w->txtComp[1]->hasFocus());
        QTest::keyClicks(w->txtComp[1], QStringLiteral("Anna"));
        typeInto(w->txtComp[2], QStringLiteral("Berg"));
        leave(w->txtComp[2]);
        QCOMPARE(w->lblOptHeader->text(), QStringLiteral("Anna Berg"));
        typeInto(w->txtComp[3], QStringLiteral("SWE"));
        typeInto(w->txtComp[4], QStringLiteral("se-abc"));
        QCOMPARE(w->txtComp[4]->text(), QStringLiteral("SE-ABC"));
        leave(w->txtComp[4]);
        QCOMPARE(w->txtComp[5]->text(), QStringLiteral("C172"));
        QVERIFY(w->txtComp[7]->hasFocus());

        // 2. TAS 57 is refused; 90 saves.
        QTest::keyClicks(w->txtComp[7], QStringLiteral("57"));
        prompts->expectBox(QStringLiteral("TAS should be a multiple of 5!")).title(QStringLiteral("Orvane")).icon(vbCritical);
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        QVERIFY(w->txtComp[7]->hasFocus());
        QCOMPARE(scalar("SELECT count(*) FROM Competitor"), 0);
        typeInto(w->txtComp[7], QStringLiteral("90"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 1"));
        QCOMPARE(scalar("SELECT TAS FROM Competitor WHERE CompNr = 1 AND FirstName = 'Anna' AND InComp = -1"), 90);

        // 3. Erik Lund with an aircraft the register lacks: both stored, and the
        //    open aircraft window lists it. An aircraft being added there is
        //    dropped, and that window is wholly back in browse state.
        QVERIFY(clickKey(aircraft, "tbrAircraft", "AddNew"));
        QTest::keyClicks(aircraft->txtAircraft[0], QStringLiteral("OH-PEND"));
        QVERIFY(clickKey(w, "tbrCompetitor", "AddNew"));
        QCOMPARE(w->txtComp[0]->text(), QStringLiteral("2"));
        QTest::keyClicks(w->txtComp[1], QStringLiteral("Erik"));
        typeInto(w->txtComp[2], QStringLiteral("Lund"));
        typeInto(w->txtComp[3], QStringLiteral("SWE"));
        typeInto(w->txtComp[4], QStringLiteral("SE-XYZ"));
        leave(w->txtComp[4]);
        QVERIFY(w->txtComp[5]->text().isEmpty());
        typeInto(w->txtComp[5], QStringLiteral("PA28"));
        typeInto(w->txtComp[7], QStringLiteral("100"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 2"));
        QCOMPARE(listTexts(aircraft->lstAircraft), (QStringList{"SE-ABC\t\tC172", "SE-XYZ\t\tPA28"}));
        QVERIFY(aircraft->mode() == RecordWindow::Mode::Browse);
        QVERIFY(keyEnabled(aircraft, "tbrAircraft", "AddNew"));
        QTest::keyClick(aircraft->lstAircraft, Qt::Key_End);
        QCOMPARE(aircraft->statusLabel()->text(), QStringLiteral("Record: 2"));

        // 4. The e-mail line.
        prompts->expectInput(QStringLiteral("Copy and Paste Orvane info. from E-mail"), QString::fromLatin1(kKarl))
            .title(QStringLiteral("Import Competitor from E-mail"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Email"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Add Competitor"));
        QCOMPARE(w->txtComp[0]->text(), QStringLiteral("3"));
        QCOMPARE(w->txtComp[3]->text(), QStringLiteral("NOR"));
        QCOMPARE(w->txtComp[9]->text(), QStringLiteral("123 45"));
        QCOMPARE(w->txtComp[10]->text(), QStringLiteral("Uppsala"));
        for (int box : {11, 12, 15})
            QCOMPARE(w->txtComp[std::size_t(box)]->text(), QStringLiteral("2027-05-01"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        QCOMPARE(scalar("SELECT count(*) FROM Competitor WHERE CompNr = 3 AND ZipCode = '123 45' AND SEP IS NOT NULL"), 1);
        QCOMPARE(gcnnDatabase.scalar("SELECT AircraftType FROM Aircraft WHERE AircraftReg = 'LN-ABC'").toString(),
                 QStringLiteral("C152"));

        // 5. The address list.
        QVERIFY(keyEnabled(w, "tbrCompetitor", "E-adr"));
        prompts->expectInput(QStringLiteral("Copy all E-mail addresses to clipboard, with ; as separator"), QStringLiteral(";"))
            .title(QStringLiteral("Copy E-mail addresses"))
            .defaultText(QStringLiteral(";"));
        prompts->expectBox(QStringLiteral("E-mail addresses are copied to clipboard, you can now paste them in your E-mail "
                                          "browser.\r\nBut E-mail address is missing for: \r\nAnna Berg\r\nErik Lund\r\n"))
            .title(QStringLiteral("Missing E-mail address"))
            .icon(vbExclamation);
        QVERIFY(clickKey(w, "tbrCompetitor", "E-adr"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("k@x.se; "));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 3"));

        // Keys and the list: Ctrl+Up shows the first, Down the next; a heading
        // sorts the list; a grid click shows that competitor.
        QTest::keyClick(w->txtComp[1], Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(w->txtComp[1]->text(), QStringLiteral("Anna"));
        QTest::keyClick(w->txtComp[1], Qt::Key_Down);
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 2"));
        clickButton(w->cmdList);
        QCOMPARE(w->cmdList->text(), QStringLiteral("<= Hide list"));
        QTest::mouseClick(w->lblComp[2], Qt::LeftButton);
        QCOMPARE(w->flxComp->item(0, 2)->text(), QStringLiteral("NOR"));
        QCOMPARE(w->txtComp[1]->text(), QStringLiteral("Erik"));
        QTest::mouseClick(w->flxComp->viewport(), Qt::LeftButton, {},
                          w->flxComp->visualItemRect(w->flxComp->item(2, 1)).center());
        QCOMPARE(w->txtComp[1]->text(), QStringLiteral("Erik"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 3"));
        prompts->expectBox(QStringLiteral("Only single select allowed")).title(QStringLiteral("Single select"));
        QTest::keyClick(w->flxComp, Qt::Key_Shift);
        QTest::keyClick(w->txtComp[1], Qt::Key_Escape);
        QVERIFY(!frmCompetitor::loaded());
        QCOMPARE(gbytFormOpen[3], uint8_t(0));
    }

    void competitionSaveRefillsTheOpenCompetitorWindow()
    {
        fx->addCompetition(QStringLiteral("Test Cup"), 9, {{"OptHandicap", -1}, {"HandiClasses", 3}});
        fx->addAircraft(QStringLiteral("SE-ABC"), QStringLiteral("C172"));
        fx->addCompetitor(1, "Anna", "Berg", "SWE", "SE-ABC", 90);
        openCompetition();
        QVERIFY(gbolOptHandicap);
        main->action("mnuDataCompetitors")->trigger();
        frmCompetitor* w = frmCompetitor::loaded();
        QVERIFY(w);
        QCOMPARE(w->cboBasic->count(), 0);
        // A competitor stored behind the open window's back.
        fx->addCompetitor(2, "Erik", "Lund", "SWE", "SE-ABC", 100);

        main->action("mnuDataCompetition")->trigger();
        frmCompetitionSign* comp = frmCompetitionSign::loaded();
        QVERIFY(comp);
        QVERIFY(clickKey(comp, "tbrCompetition", "Edit"));
        typeInto(comp->txtCompetition[2], QStringLiteral("Uppsala Flying Club"));
        QVERIFY(clickKey(comp, "tbrCompetition", "Update"));
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT ArrangedBy FROM Competition")).toString(),
                 QStringLiteral("Uppsala Flying Club"));

        // The competitor window has its class list and its rows read again.
        QCOMPARE(w->cboBasic->count(), 4);
        QCOMPARE(w->cboBasic->itemText(3), QStringLiteral("3"));
        QVERIFY(!w->cboBasic->isVisibleTo(w));
        QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("cmdLast")), Qt::LeftButton);
        settle();
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 2"));
    }

    // The setting Properties/Female shows the "Female" box as it shows the
    // final results' female box: one reading of "True", "False" or a number.
    void theFemaleSettingReadsAsTheFinalListReadsIt()
    {
        scenarioRows();
        openCompetition();
        const struct {
            const char* stored;
            bool shown;
        } cases[] = {{"True", true}, {"true", true}, {"-1", true}, {"1", true},
                     {"False", false}, {"0", false}, {"", false}};
        for (const auto& c : cases) {
            QSettings().setValue(QStringLiteral("Properties/Female"), QString::fromLatin1(c.stored));
            QCOMPARE(femaleSettingOn(), c.shown);
            frmCompetitor* w = frmCompetitor::open();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QVERIFY2(w->chkBasic[3]->isVisibleTo(w) == c.shown, c.stored);
            QVERIFY(w->unloadForm());
            settle();
        }
        QSettings().remove(QStringLiteral("Properties/Female"));
        QVERIFY(!femaleSettingOn());
    }

    // Update clicked with the caret still in the registration box, the
    // registration unknown: the one box says the edit was abandoned, once,
    // also when the box takes the activation as a real one does.
    void anUnknownRegistrationIsToldOnce()
    {
        scenarioRows();
        openCompetition();
        frmCompetitor* w = frmCompetitor::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(clickKey(w, "tbrCompetitor", "Edit"));
        typeInto(w->txtComp[4], QStringLiteral("SE-NEW"));
        QVERIFY(w->txtComp[4]->hasFocus());
        ModalBoxes modal;
        prompts->expectBox(QStringLiteral("You have to add SE-NEW in Aircrafts\r\nbefore you can change to it\r\n\r\n"
                                          "The edit was abandoned: nothing typed in it was stored."))
            .title(QStringLiteral("Aircraft do not exist"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        QTest::qWait(100);
        settle();
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QVERIFY(w->mode() == RecordWindow::Mode::Browse);
        QCOMPARE(w->txtComp[4]->text(), QStringLiteral("SE-ABC"));
    }

    void competitorEditChecksAndFailedSaves()
    {
        scenarioRows();
        openCompetition();
        QSettings().setValue(QStringLiteral("Properties/Female"), QStringLiteral("True"));
        frmCompetitor* w = frmCompetitor::open();
        // "Female" shows by the setting, "In pentathlon" only in a pentathlon competition.
        QVERIFY(w->chkBasic[3]->isVisibleTo(w));
        QVERIFY(!w->chkBasic[2]->isVisibleTo(w));
        // Editing with the registration box still focused: an unknown one cancels.
        QVERIFY(clickKey(w, "tbrCompetitor", "Edit"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Edit record"));
        typeInto(w->txtComp[8], QString());
        typeInto(w->txtComp[2], QStringLiteral("Bergström"));
        typeInto(w->txtComp[4], QStringLiteral("SE-NEW"));
        // The box says the edit is dropped, the surname just typed with it.
        prompts->expectBox(QStringLiteral("You have to add SE-NEW in Aircrafts\r\nbefore you can change to it\r\n\r\n"
                                          "The edit was abandoned: nothing typed in it was stored."))
            .title(QStringLiteral("Aircraft do not exist"))
            .icon(vbExclamation);
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        settle();
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 1"));
        QCOMPARE(w->txtComp[4]->text(), QStringLiteral("SE-ABC"));
        QCOMPARE(w->txtComp[2]->text(), QStringLiteral("Berg"));
        // A known one: the first Update looks it up, the second saves.
        QVERIFY(clickKey(w, "tbrCompetitor", "Edit"));
        typeInto(w->txtComp[1], QStringLiteral("Annika"));
        typeInto(w->txtComp[4], QStringLiteral("SE-XYZ"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        QCOMPARE(w->txtComp[5]->text(), QStringLiteral("PA28"));
        QVERIFY(w->mode() == RecordWindow::Mode::Editing);
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        QCOMPARE(gcnnDatabase.scalar("SELECT FirstName || AircraftReg FROM Competitor WHERE CompNr = 1").toString(),
                 QStringLiteral("AnnikaSE-XYZ"));

        // A new competitor with a taken number, then without a surname.
        QVERIFY(clickKey(w, "tbrCompetitor", "AddNew"));
        QCOMPARE(w->txtComp[0]->text(), QStringLiteral("4"));
        typeInto(w->txtComp[0], QStringLiteral("2"));
        typeInto(w->txtComp[1], QStringLiteral("Per"));
        typeInto(w->txtComp[2], QStringLiteral("Olsson"));
        typeInto(w->txtComp[3], QStringLiteral("DEN"));
        typeInto(w->txtComp[4], QStringLiteral("OY-NEW"));
        typeInto(w->txtComp[5], QStringLiteral("Jodel"));
        typeInto(w->txtComp[7], QStringLiteral("120,0"));
        prompts->expectBox(QStringLiteral("-2147467259"), vbOK)
            .title(QStringLiteral("frmCompetitor/CompetitorUpdate"))
            .containing();
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        QCOMPARE(w->txtComp[7]->text(), QStringLiteral("120"));
        QVERIFY(w->mode() == RecordWindow::Mode::Adding);
        QCOMPARE(scalar("SELECT count(*) FROM Aircraft WHERE AircraftReg = 'OY-NEW'"), 0);  // no orphan aircraft
        typeInto(w->txtComp[0], QStringLiteral("4"));
        typeInto(w->txtComp[2], QString());
        prompts->expectBox(QStringLiteral("Competitior Surname is missing!")).icon(vbExclamation);
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        QVERIFY(w->txtComp[2]->hasFocus());
        typeInto(w->txtComp[2], QStringLiteral("Olsson"));
        typeInto(w->txtComp[11], QStringLiteral("2027-02-30"));
        prompts->expectBox(QStringLiteral("FAI License expiry date: \"2027-02-30\" names no day, as February has 28 days: "
                                          "enter the date as ") + shownDate(QDate(2031, 6, 30))
                           + QStringLiteral(" or 2031-06-30."))
            .icon(vbExclamation);
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        QVERIFY(w->txtComp[11]->hasFocus());
        typeInto(w->txtComp[11], QString());
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 4"));
        QCOMPARE(scalar("SELECT TAS FROM Competitor WHERE CompNr = 4"), 120);

        // Cancelling an add shows the last row again.
        QVERIFY(clickKey(w, "tbrCompetitor", "AddNew"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Cancel"));
        QCOMPARE(w->txtComp[1]->text(), QStringLiteral("Per"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 4"));
    }

    // Each value the competitor rules refuse, typed into its box of an
    // edited competitor: Update names it, the entry stays open with the focus
    // in the box, nothing is stored, and Cancel shows the stored row again.
    void valuesTheRulesRefuseAreNamedAndNothingIsStored()
    {
        scenarioRows();
        openCompetition();
        frmCompetitor* w = frmCompetitor::open();
        const struct {
            int box;
            QString typed;
            QString message;
            int icon;
        } cases[] = {
            {7, QStringLiteral("0"), QStringLiteral("Input a numeric value => 55 kt!"), vbCritical},
            {7, QStringLiteral("57"), QStringLiteral("TAS should be a multiple of 5!"), vbCritical},
            {7, QString(), QStringLiteral("TAS must be a numeric value!"), vbCritical},
            {7, QStringLiteral("\u2212120"), QStringLiteral("Input a numeric value => 55 kt!"), vbCritical},
            {11, QStringLiteral("1899-12-31"), dateRefusal(QStringLiteral("FAI License expiry date"), QStringLiteral("1899-12-31")),
             vbExclamation},
            {12, QStringLiteral("2127-01-01"), dateRefusal(QStringLiteral("Medical expiry date"), QStringLiteral("2127-01-01")),
             vbExclamation},
            {15, QStringLiteral("2027-02-29"), dateRefusal(QStringLiteral("SEP or similar expiry date"), QStringLiteral("2027-02-29")),
             vbExclamation},
        };
        const QString stored = queryText(gcnnDatabase, QStringLiteral("SELECT * FROM Competitor WHERE CompNr = 1"));
        for (const auto& c : cases) {
            QVERIFY(clickKey(w, "tbrCompetitor", "Edit"));
            typeInto(w->txtComp[size_t(c.box)], c.typed);
            prompts->expectBox(c.message).icon(c.icon);
            QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
            QVERIFY2(prompts->done(), qPrintable(prompts->report()));
            QVERIFY(w->mode() == RecordWindow::Mode::Editing);
            QVERIFY2(w->txtComp[size_t(c.box)]->hasFocus(), qPrintable(c.typed));
            QCOMPARE(queryText(gcnnDatabase, QStringLiteral("SELECT * FROM Competitor WHERE CompNr = 1")), stored);
            QVERIFY(clickKey(w, "tbrCompetitor", "Cancel"));
            QCOMPARE(w->txtComp[7]->text(), QStringLiteral("90"));
        }
    }

    // An edit saved while the list is sorted by a heading shows the edited
    // competitor, now at his place in number order.
    // Every box takes no more characters than its column stores, so what
    // the user sees is what is saved: nothing is cut on save without a word
    // (a club "Real Aero Club Castilla/3" would lose its team mark).
    void boxesTakeWhatTheirColumnsStore()
    {
        scenarioRows();
        openCompetition();
        struct Case {
            int box;
            const char* column;
            int size;
        };
        const Case competitor[] = {{1, "FirstName", 30}, {2, "Surname", 30}, {3, "Country", 8},
                                   {8, "Street", 30},    {9, "ZipCode", 8},  {10, "City", 20},
                                   {13, "PhoneCell", 16}, {14, "Email", 50}};
        const auto longText = [](int size) {
            QString t;
            for (int i = 0; t.size() < size + 5; ++i)
                t += QChar(u'a' + i % 26);
            return t;
        };
        frmCompetitor* w = frmCompetitor::open();
        QVERIFY(clickKey(w, "tbrCompetitor", "Edit"));
        for (const Case& c : competitor) {
            QLineEdit* box = w->txtComp[std::size_t(c.box)];
            if (!box->isVisible()) {
                QTabBar* tabs = w->tabComp->tabBar();
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
                settle();
            }
            typeInto(box, longText(c.size));
            QCOMPARE(box->text(), longText(c.size).left(c.size));
        }
        const QString club = QStringLiteral("Real Aero Club Castilla/3");
        typeInto(w->txtComp[3], club);
        QCOMPARE(w->txtComp[3]->text(), club.left(8));
        // A character outside the Basic Multilingual Plane is one of the
        // column's characters: the 30th is kept whole, a 31st refused.
        const QString wide = QString::fromUcs4(U"\U00020BB7");
        QTabBar* tabs = w->tabComp->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        settle();
        typeInto(w->txtComp[2], QString(29, 'S'));
        testsupport::typeText(w->txtComp[2], wide + QStringLiteral("x") + wide);
        QCOMPARE(w->txtComp[2]->text(), QString(29, 'S') + wide);
        // Letters typed with separate marks are the letters they make: the
        // 32 code points of the name fit the first name's 30 whole, composed.
        const QString vietnamese = QStringLiteral("Thị Hường Ngọc Ánh Tuyết");
        typeInto(w->txtComp[1], vietnamese.normalized(QString::NormalizationForm_D));
        QCOMPARE(w->txtComp[1]->text(), vietnamese);
        // A pasted name too long is cut where a letter ends, and a tip says so.
        w->txtComp[1]->clear();
        QApplication::clipboard()->setText(QString(29, 'x') + QStringLiteral("q\u0302 more"));
        QTest::keyClick(w->txtComp[1], Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->txtComp[1]->text(), QString(29, 'x'));
        QCOMPARE(QToolTip::text(), QStringLiteral("Shortened to the 30 characters the box holds."));
        typeInto(w->txtComp[1], vietnamese);
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        for (const Case& c : competitor) {
            const QString stored = gcnnDatabase.scalar(QStringLiteral("SELECT \"%1\" FROM Competitor WHERE CompNr = 1")
                                                           .arg(QLatin1String(c.column)))
                                       .toString();
            QCOMPARE(stored, w->txtComp[std::size_t(c.box)]->text());
            if (c.box != 1)
                QCOMPARE(int(stored.toUcs4().size()), c.box == 3 ? 8 : c.size);
            else
                QCOMPARE(stored, vietnamese);
        }
        w->unloadForm();

        main->action("mnuDataAircraft")->trigger();
        frmAircraft* a = frmAircraft::loaded();
        QVERIFY(a);
        QVERIFY(clickKey(a, "tbrAircraft", "AddNew"));
        const Case aircraft[] = {{0, "AircraftReg", 12}, {1, "AircraftType", 30}, {2, "AircraftColor", 30}};
        const auto shown = [&](const Case& c) {
            const QString t = longText(c.size).left(c.size);
            return c.box == 0 ? t.toUpper() : t;
        };
        for (const Case& c : aircraft) {
            typeInto(a->txtAircraft[std::size_t(c.box)], longText(c.size));
            QCOMPARE(a->txtAircraft[std::size_t(c.box)]->text(), shown(c));
        }
        typeInto(a->txtAircraft[2], QString(29, 'c'));
        testsupport::typeText(a->txtAircraft[2], wide + wide);
        QCOMPARE(a->txtAircraft[2]->text(), QString(29, 'c') + wide);
        QVERIFY(clickKey(a, "tbrAircraft", "Update"));
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT AircraftColor FROM Aircraft WHERE AircraftReg = ?"),
                                     {shown(aircraft[0])})
                     .toString(),
                 QString(29, 'c') + wide);
        for (const Case& c : {aircraft[0], aircraft[1]})
            QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT \"%1\" FROM Aircraft WHERE AircraftReg = ?")
                                             .arg(QLatin1String(c.column)),
                                         {shown(aircraft[0])})
                         .toString(),
                     shown(c));
    }

    void savedEditShowsTheEditedCompetitorWhateverTheSort()
    {
        scenarioRows();
        openCompetition();
        frmCompetitor* w = frmCompetitor::open();
        clickButton(w->cmdList);
        const struct {
            int heading;
            int gridRow;
            const char* compNr;
            const char* firstName;
        } cases[] = {
            {2, 0, "3", "Kalle"},   // Country: NOR Svensson first
            {3, 2, "2", "Eric"},    // Aircraft: SE-XYZ Lund last
            {1, 1, "2", "Erk"},     // Surname: Lund in the middle
        };
        for (const auto& c : cases) {
            const QString name = QLatin1String(c.firstName);
            QTest::mouseClick(w->lblComp[std::size_t(c.heading)], Qt::LeftButton);
            settle();
            QTest::mouseClick(w->flxComp->viewport(), Qt::LeftButton, {},
                              w->flxComp->visualItemRect(w->flxComp->item(c.gridRow, 1)).center());
            settle();
            QCOMPARE(w->txtComp[0]->text(), QLatin1String(c.compNr));
            QVERIFY(clickKey(w, "tbrCompetitor", "Edit"));
            typeInto(w->txtComp[1], name);
            QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
            QVERIFY2(prompts->done(), qPrintable(prompts->report()));
            QCOMPARE(gcnnDatabase.scalar(QStringLiteral("SELECT FirstName FROM Competitor WHERE CompNr = ")
                                         + QLatin1String(c.compNr)).toString(), name);
            QCOMPARE(w->txtComp[0]->text(), QLatin1String(c.compNr));
            QCOMPARE(w->txtComp[1]->text(), name);
            QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: ") + QLatin1String(c.compNr));
            // The list is back in number order with the edited row in it.
            QCOMPARE(w->flxComp->item(0, 0)->text(), QStringLiteral("1"));
        }
    }

    // A new competitor saved is shown, wherever his number puts him in the
    // register: before a high number already stored, or at the end.
    void savedNewCompetitorIsShownWhereverHisNumberStands()
    {
        scenarioRows();
        fx->addCompetitor(2025, "Ulla", "Zorn", "SWE", "SE-ABC", 90);
        openCompetition();
        frmCompetitor* w = frmCompetitor::open();
        const struct {
            const char* typedNr; // nothing typed: the number proposed
            const char* compNr;
            const char* firstName;
            const char* status;
        } cases[] = {{"4", "4", "Per", "Record: 4"}, {"", "2026", "Bo", "Record: 6"}};
        for (const auto& c : cases) {
            QVERIFY(clickKey(w, "tbrCompetitor", "AddNew"));
            QCOMPARE(w->txtComp[0]->text(), QStringLiteral("2026"));
            if (*c.typedNr)
                typeInto(w->txtComp[0], QLatin1String(c.typedNr));
            typeInto(w->txtComp[1], QLatin1String(c.firstName));
            typeInto(w->txtComp[2], QStringLiteral("Olsson"));
            typeInto(w->txtComp[3], QStringLiteral("DEN"));
            typeInto(w->txtComp[4], QStringLiteral("SE-ABC"));
            leave(w->txtComp[4]);
            typeInto(w->txtComp[7], QStringLiteral("90"));
            QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
            QVERIFY2(prompts->done(), qPrintable(prompts->report()));
            QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Competitor WHERE CompNr = ") + QLatin1String(c.compNr)), 1);
            QCOMPARE(w->txtComp[0]->text(), QLatin1String(c.compNr));
            QCOMPARE(w->txtComp[1]->text(), QLatin1String(c.firstName));
            QCOMPARE(w->statusLabel()->text(), QLatin1String(c.status));
        }
    }

    // A new aircraft is shown once stored, where its registration puts it
    // in the list: at the start, between two and at the end.
    void savedNewAircraftIsShownWhereItsRegistrationStands()
    {
        scenarioRows();
        openCompetition();
        main->action("mnuDataAircraft")->trigger();
        frmAircraft* w = frmAircraft::loaded();
        QVERIFY(w);
        const struct {
            const char* reg;
            const char* type;
            int row;
        } cases[] = {{"OH-MID", "DR40", 1}, {"ZK-END", "C182", 4}, {"D-EFGH", "C150", 0}};
        for (const auto& c : cases) {
            QVERIFY(clickKey(w, "tbrAircraft", "AddNew"));
            QTest::keyClicks(w->txtAircraft[0], QLatin1String(c.reg));
            typeInto(w->txtAircraft[1], QLatin1String(c.type));
            QVERIFY(clickKey(w, "tbrAircraft", "Update"));
            QVERIFY2(prompts->done(), qPrintable(prompts->report()));
            QCOMPARE(w->mode(), RecordWindow::Mode::Browse);
            QCOMPARE(w->txtAircraft[0]->text(), QLatin1String(c.reg));
            QCOMPARE(w->txtAircraft[1]->text(), QLatin1String(c.type));
            QCOMPARE(w->lstAircraft->currentRow(), c.row);
            QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: %1").arg(c.row + 1));
        }
    }

    // New and Edit with "Optional information" in front: the page of the
    // box the caret goes to comes to the front, and what is typed lands
    // where the user sees it; so does a refused TAS.
    void entryBringsThePageOfTheFocusedBoxToTheFront()
    {
        scenarioRows();
        openCompetition();
        frmCompetitor* w = frmCompetitor::open();
        QTabBar* tabs = w->tabComp->tabBar();
        const auto clickOptional = [&] {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            settle();
            QCOMPARE(w->tabComp->currentIndex(), 1);
        };
        for (const char* key : {"AddNew", "Edit"}) {
            clickOptional();
            QVERIFY(clickKey(w, "tbrCompetitor", key));
            QCOMPARE(w->tabComp->currentIndex(), 0);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY2(focused == w->txtComp[1] && focused->isVisible(), key);
            QTest::keyClicks(focused, QStringLiteral("Maja"));
            QCOMPARE(w->txtComp[1]->text(), QStringLiteral("Maja"));
            // The refused TAS is shown with its box.
            typeInto(w->txtComp[7], QStringLiteral("fast"));
            clickOptional();
            prompts->expectBox(QStringLiteral("TAS must be a numeric value!")).icon(vbCritical);
            QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
            QVERIFY2(prompts->done(), qPrintable(prompts->report()));
            QCOMPARE(w->tabComp->currentIndex(), 0);
            QVERIFY(w->txtComp[7]->hasFocus() && w->txtComp[7]->isVisible());
            QVERIFY(clickKey(w, "tbrCompetitor", "Cancel"));
        }
    }

    void emailLineDates()
    {
        scenarioRows();
        openCompetition();
        frmCompetitor* w = frmCompetitor::open();
        // A bad date asked for again until it is one; an old one is offered for change.
        prompts->expectInput(QStringLiteral("Copy and Paste Orvane info. from E-mail"),
                             QStringLiteral("Per;Olsson;DEN;OY-ABC;C150;90;Vej 2;1234 Oslo;+45;p@y.dk;2027.13.01;31.12.25"));
        prompts->expectBox(QStringLiteral("\"2027-13-01\" is not valid date, do you want to change it?"), vbYes)
            .title(QStringLiteral("Not a valid date"))
            .style(vbYesNo | vbCritical);
        prompts->expectInput(QStringLiteral("Change the date to a valid daten, in format yyyy-mm-dd"), QStringLiteral("2027-02-30"))
            .title(QStringLiteral("Change date"))
            .defaultText(QStringLiteral("2027-13-01"));
        prompts->expectInput(QStringLiteral("Change the date to a valid daten, in format yyyy-mm-dd"), QStringLiteral("2025-01-01"))
            .defaultText(QStringLiteral("2027-02-30"));
        prompts->expectInput(QStringLiteral("The FAI License date is 365 days old"), QStringLiteral("2025-01-01"))
            .title(QStringLiteral("Old FAI date"))
            .defaultText(QStringLiteral("2025-01-01"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Email"));
        QCOMPARE(w->txtComp[9]->text(), QStringLiteral("1234"));
        QCOMPARE(w->txtComp[10]->text(), QStringLiteral("Oslo"));
        QCOMPARE(w->txtComp[11]->text(), QStringLiteral("2025-01-01"));
        QCOMPARE(w->txtComp[12]->text(), QStringLiteral("2031-12-25"));  // read as yy.mm.dd
        QVERIFY(w->txtComp[15]->text().isEmpty());
        QVERIFY(clickKey(w, "tbrCompetitor", "Cancel"));

        // Cancelling the "Change date" box ends the import; the window stays adding.
        prompts->expectInput(QStringLiteral("Copy and Paste Orvane info. from E-mail"),
                             QStringLiteral("Per;Olsson;DEN;OY-ABC;C150;90;Vej 2;1234 Oslo;+45;p@y.dk;x;2027-01-01"));
        prompts->expectBox(QStringLiteral("\"x\" is not valid date, do you want to change it?"), vbYes);
        prompts->expectInputCancel(QStringLiteral("Change the date to a valid daten, in format yyyy-mm-dd"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Email"));
        QVERIFY(w->mode() == RecordWindow::Mode::Adding);
        QCOMPARE(w->txtComp[1]->text(), QStringLiteral("Per"));
        QVERIFY(w->txtComp[12]->text().isEmpty());
        QVERIFY(clickKey(w, "tbrCompetitor", "Cancel"));

        // An empty date field is no question; No to a bad date leaves only
        // that box empty and keeps the competitor and his other dates.
        prompts->expectInput(QStringLiteral("Copy and Paste Orvane info. from E-mail"),
                             QStringLiteral("Per,Olsson,DEN,OY-ABC,C150,90,Vej 2,100000 Hà Nội,+45,p@y.dk,,bad,2031-06-30"));
        prompts->expectBox(QStringLiteral("\"bad\" is not valid date, do you want to change it?"), vbNo);
        QVERIFY(clickKey(w, "tbrCompetitor", "Email"));
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QVERIFY(w->mode() == RecordWindow::Mode::Adding);
        QCOMPARE(w->txtComp[1]->text(), QStringLiteral("Per"));
        QCOMPARE(w->txtComp[9]->text(), QStringLiteral("100000"));
        QCOMPARE(w->txtComp[10]->text(), QStringLiteral("Hà Nội"));
        QVERIFY(w->txtComp[11]->text().isEmpty());
        QVERIFY(w->txtComp[12]->text().isEmpty());
        QCOMPARE(w->txtComp[15]->text(), QStringLiteral("2031-06-30"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Cancel"));
        QVERIFY(w->mode() == RecordWindow::Mode::Browse);
        prompts->expectInput(QStringLiteral("Copy and Paste Orvane info. from E-mail"), QStringLiteral("a;b;c;d;e;f"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Email"));
        QVERIFY(w->mode() == RecordWindow::Mode::Browse);

        // The main window's command reads the line as the Email key does,
        // its FAI, medical and SEP dates too, and asks the same questions.
        prompts->expectInput(QStringLiteral("Copy and Paste Orvane info. from E-mail"),
                             QStringLiteral("Per;Olsson;DEN;OY-ABC;C150;90;Vej 2;1234 Oslo;+45;p@y.dk;x;2027-01-01"));
        // No leaves that date empty and keeps the competitor in the window.
        prompts->expectBox(QStringLiteral("\"x\" is not valid date, do you want to change it?"), vbNo);
        main->action("mnuFileImpCompEmail")->trigger();
        settle();
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QVERIFY(w->mode() == RecordWindow::Mode::Adding);
        QCOMPARE(w->txtComp[1]->text(), QStringLiteral("Per"));
        QVERIFY(w->txtComp[11]->text().isEmpty());
        QVERIFY(clickKey(w, "tbrCompetitor", "Cancel"));
        QVERIFY(w->mode() == RecordWindow::Mode::Browse);
        prompts->expectInput(QStringLiteral("Copy and Paste Orvane info. from E-mail"), QString::fromLatin1(kKarl))
            .title(QStringLiteral("Import Competitor from E-mail"));
        main->action("mnuFileImpCompEmail")->trigger();
        settle();
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QVERIFY(w->mode() == RecordWindow::Mode::Adding);
        QCOMPARE(w->txtComp[0]->text(), QStringLiteral("4"));
        QCOMPARE(w->txtComp[14]->text(), QStringLiteral("k@x.se"));
        for (int box : {11, 12, 15})
            QCOMPARE(w->txtComp[std::size_t(box)]->text(), QStringLiteral("2027-05-01"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        QCOMPARE(scalar("SELECT count(*) FROM Competitor WHERE CompNr = 4 AND FAI IS NOT NULL AND Medical IS NOT NULL "
                        "AND SEP IS NOT NULL"),
                 1);
    }

    // Dates far in the future keep their century through the boxes, in
    // locales whose short date has a two-digit year and in those without.
    void datesKeepTheirCenturyInEveryLocale()
    {
        scenarioRows();
        openCompetition();
        const QDate fai(2031, 6, 30), medical(2030, 1, 15), sep(2045, 12, 31);
        const QLocale locales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Arabic, QLocale::Egypt)};
        auto stored = [](int compNr) {
            Recordset rs(gcnnDatabase, QStringLiteral("SELECT FAI, Medical, SEP FROM Competitor WHERE CompNr = ?"), {compNr});
            return QList<QDate>{oleToDate(rs.value(QStringLiteral("FAI")).toDouble()),
                                oleToDate(rs.value(QStringLiteral("Medical")).toDouble()),
                                oleToDate(rs.value(QStringLiteral("SEP")).toDouble())};
        };
        for (const QLocale& locale : locales) {
            const QString where = locale.name();
            setUserLocale(locale);
            gcnnDatabase.execute(QStringLiteral("DELETE FROM Competitor WHERE CompNr > 3"));
            gcnnDatabase.execute(QStringLiteral("UPDATE Competitor SET FAI = ?, Medical = ?, SEP = ? WHERE CompNr = 1"),
                                 {dateToOle(fai), dateToOle(medical), dateToOle(sep)});
            frmCompetitor* w = frmCompetitor::open();
            QTest::keyClick(w->txtComp[1], Qt::Key_Up, Qt::ControlModifier);
            QCOMPARE(w->txtComp[1]->text(), QStringLiteral("Anna"));
            // Shown in the locale's short form, the year written out, the
            // direction marks left out.
            QString form = locale.dateFormat(QLocale::ShortFormat).remove(QRegularExpression(QStringLiteral("[\\x{200e}\\x{200f}\\x{061c}]")));
            if (!form.contains(QStringLiteral("yyyy")))
                form.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
            const std::pair<int, QDate> boxes[] = {{11, fai}, {12, medical}, {15, sep}};
            for (const auto& [box, date] : boxes)
                QCOMPARE(w->txtComp[std::size_t(box)]->text(), locale.toString(date, form));
            // Edit, then Update without typing: the stored dates stay.
            QVERIFY(clickKey(w, "tbrCompetitor", "Edit"));
            QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
            QVERIFY2(w->mode() == RecordWindow::Mode::Browse, qPrintable(where));
            QCOMPARE(stored(1), (QList<QDate>{fai, medical, sep}));

            // The e-mail line: yyyy-mm-dd, yymmdd and yyyymmdd all keep 2031.
            prompts->expectInput(QStringLiteral("Copy and Paste Orvane info. from E-mail"),
                                 QStringLiteral("Per;Olsson;SWE;SE-ABC;C172;90;Gata 1;123 45 Uppsala;+4670;p@x.se;"
                                                "2031-06-30;300115;20451231"));
            QVERIFY(clickKey(w, "tbrCompetitor", "Email"));
            QCOMPARE(w->txtComp[0]->text(), QStringLiteral("4"));
            for (const auto& [box, date] : boxes)
                QVERIFY2(w->txtComp[std::size_t(box)]->text().contains(locale.toString(date, QStringLiteral("yyyy"))),
                         qPrintable(where + QLatin1Char(' ') + w->txtComp[std::size_t(box)]->text()));
            QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
            QVERIFY2(w->mode() == RecordWindow::Mode::Browse, qPrintable(where));
            QCOMPARE(stored(4), (QList<QDate>{fai, medical, sep}));
            main->Forms_Close();
            QVERIFY(!frmCompetitor::loaded());
        }
    }

    // The expiry dates typed as a person of the locale types them: in its
    // own order with its separator or "/", "." or "-", in Latin or its own
    // digits, with or without its direction marks, two- or four-digit
    // years, or year first. A text that is no date is refused with a
    // sentence naming its box, the focus in it, and nothing is stored.
    void expiryDatesTypedAsTheLocaleWritesThem()
    {
        scenarioRows();
        openCompetition();
        const QDate expiry(2031, 6, 30);
        const struct {
            QLocale locale;
            QStringList typed;
        } cases[] = {
            {QLocale(QLocale::Arabic, QLocale::Egypt),
             {QStringLiteral("30/06/2031"), QStringLiteral("٣٠/٠٦/٢٠٣١"), QStringLiteral("٣٠\u200f/٦\u200f/٢٠٣١"),
              QStringLiteral("30.6.2031"), QStringLiteral("2031-06-30"), QStringLiteral("2031/6/30")}},
            {QLocale(QLocale::Persian, QLocale::Iran), {QStringLiteral("۲۰۳۱/۶/۳۰"), QStringLiteral("2031/06/30")}},
            {QLocale(QLocale::German, QLocale::Germany), {QStringLiteral("30.6.2031"), QStringLiteral("30/06/2031")}},
            {QLocale(QLocale::English, QLocale::UnitedStates), {QStringLiteral("6/30/2031"), QStringLiteral("06-30-2031")}},
            // An expiry five years ahead with a two-digit year: 2031, never 1931.
            {QLocale(QLocale::English, QLocale::UnitedKingdom), {QStringLiteral("30/06/31"), QStringLiteral("30.6.31")}},
        };
        frmCompetitor* w = frmCompetitor::open();
        for (const auto& c : cases) {
            setUserLocale(c.locale);
            for (const QString& typed : c.typed) {
                const QString where = c.locale.name() + QLatin1Char(' ') + typed;
                QVERIFY(clickKey(w, "tbrCompetitor", "Edit"));
                typeInto(w->txtComp[12], typed);
                QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
                QVERIFY2(w->mode() == RecordWindow::Mode::Browse, qPrintable(where));
                QCOMPARE(oleToDate(gcnnDatabase.scalar("SELECT Medical FROM Competitor WHERE CompNr = 1").toDouble()),
                         expiry);
                // Shown as it is typed back, without direction marks.
                QCOMPARE(w->txtComp[12]->text(), shownDate(expiry));
                QVERIFY2(!w->txtComp[12]->text().contains(QChar(0x200F)), qPrintable(where));
                QCOMPARE(readDateText(w->txtComp[12]->text()), std::optional<QDate>(expiry));
                gcnnDatabase.execute(QStringLiteral("UPDATE Competitor SET Medical = NULL WHERE CompNr = 1"));
            }
            // A day that does not exist, and a text that is no date.
            for (const QString& bad : {QStringLiteral("31/06/2031"), QStringLiteral("30/06/203"), QStringLiteral("soon")}) {
                QVERIFY(clickKey(w, "tbrCompetitor", "Edit"));
                typeInto(w->txtComp[15], bad);
                prompts->expectBox(dateRefusal(QStringLiteral("SEP or similar expiry date"), bad)).icon(vbExclamation);
                QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
                QVERIFY2(prompts->done(), qPrintable(prompts->report()));
                QVERIFY(w->mode() == RecordWindow::Mode::Editing);
                QVERIFY(w->txtComp[15]->hasFocus() && w->txtComp[15]->isVisible());
                QVERIFY(gcnnDatabase.scalar("SELECT SEP FROM Competitor WHERE CompNr = 1").isNull());
                QVERIFY(clickKey(w, "tbrCompetitor", "Cancel"));
            }
        }
        // Dates of the calendar the user's country counts its years in: 9 Tir
        // 1410 of the Solar Hijri calendar is refused showing its Gregorian
        // day; in Ethiopia, which counts in the Ethiopian calendar as well,
        // two digits may be 2031 of either, so the box asks for all four,
        // showing both days.
        const struct {
            QLocale locale;
            QString typed;
            std::function<QString()> message; // in the locale's forms
        } refused[] = {
            {QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("۱۴۱۰/۴/۹"),
             [&] {
                 return QStringLiteral("Medical expiry date: \"۱۴۱۰/۴/۹\" lies before 1900 in the Gregorian calendar, "
                                       "the calendar dates are entered in; as a date of the Solar Hijri calendar "
                                       "it is %1 in the Gregorian one: enter the date as %1 or 2031-06-30.")
                     .arg(shownDate(expiry));
             }},
            {QLocale(QLocale::Amharic, QLocale::Ethiopia), QStringLiteral("15/09/31"),
             [] {
                 return QStringLiteral("Medical expiry date: \"15/09/31\" has a two-digit year: as a year of the "
                                       "Gregorian calendar it is %1, as a year of the Ethiopian calendar it is %2. "
                                       "Enter the year in four digits of the Gregorian calendar: %1 or 2031-09-15, or "
                                       "%2 or 2039-05-23.")
                     .arg(shownDate(QDate(2031, 9, 15)), shownDate(QDate(2039, 5, 23)));
             }},
        };
        for (const auto& c : refused) {
            setUserLocale(c.locale);
            QVERIFY(clickKey(w, "tbrCompetitor", "Edit"));
            typeInto(w->txtComp[12], c.typed);
            prompts->expectBox(c.message()).icon(vbExclamation);
            QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
            QVERIFY2(prompts->done(), qPrintable(prompts->report()));
            QVERIFY(w->mode() == RecordWindow::Mode::Editing);
            QVERIFY(w->txtComp[12]->hasFocus());
            QVERIFY(gcnnDatabase.scalar("SELECT Medical FROM Competitor WHERE CompNr = 1").isNull());
            QVERIFY(clickKey(w, "tbrCompetitor", "Cancel"));
        }
        // Under am_ET its four digits are stored.
        QVERIFY(clickKey(w, "tbrCompetitor", "Edit"));
        typeInto(w->txtComp[12], QStringLiteral("15/09/2031"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Update"));
        QVERIFY(w->mode() == RecordWindow::Mode::Browse);
        QCOMPARE(oleToDate(gcnnDatabase.scalar("SELECT Medical FROM Competitor WHERE CompNr = 1").toDouble()),
                 QDate(2031, 9, 15));
    }

    void startListSelectionThroughTheTestWindow()
    {
        scenarioRows();
        openCompetition();
        FakeNavTest nav;
        gintNavTestNr = 1;
        frmCompAdd* w = frmCompAdd::showFor(&nav);
        QVERIFY(w->subWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(gbytFormOpen[4], uint8_t(1));
        QCOMPARE(w->lblCompAdd[1]->text(), QStringLiteral("Selected Competitors NavTest 1"));
        QCOMPARE(listTexts(w->lstComp[0]),
                 (QStringList{"1  Anna Berg   SE-ABC", "2  Erik Lund   SE-XYZ", "3  Karl Svensson   LN-ABC"}));

        clickButton(w->cmdComp[0]);
        QCOMPARE(startList(1), QStringLiteral("1:1/0/0 2:2/0/0 3:3/0/0"));
        QCOMPARE(nav.redraws, 1);
        QCOMPARE(w->lstComp[0]->count(), 0);

        // Erik has nothing in the test: no question, the rest close up.
        clickRow(w->lstComp[1], 1);
        clickButton(w->cmdComp[2]);
        QCOMPARE(startList(1), QStringLiteral("1:1/0/0 3:2/0/0"));
        QCOMPARE(nav.redraws, 2);

        // Anna has a track: the question names it, No keeps everything.
        fx->addTrackPoint(1, 1, QDateTime(QDate(2024, 6, 1), QTime(10, 0), Qt::UTC), 59.0, 18.0);
        clickRow(w->lstComp[1], 0);
        prompts->expectBox(QStringLiteral("Logger down load data."), vbNo)
            .containing()
            .title(QStringLiteral("Delete"))
            .style(vbYesNo | vbExclamation | vbDefaultButton2);
        clickButton(w->cmdComp[2]);
        QCOMPARE(startList(1), QStringLiteral("1:1/0/0 3:2/0/0"));
        QCOMPARE(scalar("SELECT count(*) FROM Track"), 1);

        // ">" on Erik, then a move to another test and the test window's unload.
        clickRow(w->lstComp[0], 0);
        clickButton(w->cmdComp[1]);
        QCOMPARE(startList(1), QStringLiteral("1:1/0/0 3:2/0/0 2:3/0/0"));
        fx->addNavTest(2, 1);
        gintNavTestNr = 2;
        frmCompAdd::navTestMoved();
        QCOMPARE(w->lstComp[0]->count(), 3);
        QCOMPARE(w->lblCompAdd[1]->text(), QStringLiteral("Selected Competitors NavTest 2"));
        frmCompAdd::navTestUnloaded();
        QVERIFY(!frmCompAdd::loaded());
        QCOMPARE(gintNavTestNr, int16_t(0));
        QCOMPARE(gbytFormOpen[4], uint8_t(0));
    }

    // A crew whose name is written right to left stands in both lists as
    // number, name and registration from left to right: the registration's
    // digits are never drawn with the name.
    void rightToLeftNameKeepsItsPlaceInTheLists()
    {
        scenarioRows();
        const QString first = QStringLiteral("\u05d3\u05e0\u05d4");
        const QString surname = QStringLiteral("\u05db\u05d4\u05df");
        fx->addCompetitor(4, first, surname, QStringLiteral("ISR"), QStringLiteral("4X-DNA"));
        openCompetition();
        FakeNavTest nav;
        gintNavTestNr = 1;
        frmCompAdd* w = frmCompAdd::showFor(&nav);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const auto entryInOrder = [&](QListWidget* list) {
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->data(Qt::UserRole).toInt() == 4)
                    return partsOutOfOrder(list->item(i)->text(),
                                           {QStringLiteral("4"), first + QLatin1Char(' ') + surname, QStringLiteral("4X-DNA")},
                                           list->font(), list->layoutDirection());
            return QStringLiteral("no entry of competitor 4");
        };
        QCOMPARE(entryInOrder(w->lstComp[0]), QString());
        clickRow(w->lstComp[0], 3);
        clickButton(w->cmdComp[1]);
        QCOMPARE(startList(1), QStringLiteral("4:1/0/0"));
        QCOMPARE(entryInOrder(w->lstComp[1]), QString());
        QCOMPARE(clippedGridTexts(w).join(QLatin1Char('\n')), QString());
        w->unloadForm();
    }

    void addingOneMovesTheSelection()
    {
        scenarioRows();
        fx->addCompetitor(4, "Per", "Olsson", "DEN", "SE-XYZ", 100);
        fx->addCompetitor(5, "Bo", "Ek", "SWE", "SE-XYZ", 100);
        openCompetition();
        FakeNavTest nav;
        gintNavTestNr = 1;
        frmCompAdd* w = frmCompAdd::showFor(&nav);
        // The third of five: the former fourth is selected next.
        clickRow(w->lstComp[0], 2);
        clickButton(w->cmdComp[1]);
        QCOMPARE(startList(1), QStringLiteral("3:1/0/0"));
        QCOMPARE(w->lstComp[0]->currentItem()->data(Qt::UserRole).toInt(), 4);
        // The last: the new last row.
        clickRow(w->lstComp[0], 3);
        clickButton(w->cmdComp[1]);
        QCOMPARE(w->lstComp[0]->currentRow(), 2);
        // The first: nothing selected; ">" then does nothing.
        clickRow(w->lstComp[0], 0);
        clickButton(w->cmdComp[1]);
        QCOMPARE(startList(1), QStringLiteral("3:1/0/0 5:2/0/0 1:3/0/0"));
        QCOMPARE(w->lstComp[0]->currentRow(), -1);
        clickButton(w->cmdComp[1]);
        QCOMPARE(nav.redraws, 3);
        // "<<" answered Yes takes the whole list.
        clickButton(w->cmdComp[3]);
        QCOMPARE(startList(1), QString());
        QCOMPARE(w->lstComp[0]->count(), 5);
        // A second showing brings the same window forward.
        QCOMPARE(frmCompAdd::showFor(&nav), w);
        w->unloadForm();
    }

    void smallWindowsCloseFromTheirToolbars()
    {
        scenarioRows();
        openCompetition();
        FakeNavTest nav;
        gintNavTestNr = 1;
        const struct {
            const char* toolbar;
            std::function<QWidget*()> open;
            std::function<bool()> loaded;
            const char* closeTip;
            bool right;
            bool help;
        } windows[] = {
            {"tbrSelComp", [&]() -> QWidget* { return frmCompAdd::showFor(&nav); },
             [] { return frmCompAdd::loaded() != nullptr; }, "Close Form...", true, false},
            {"tbrImpComp", [&]() -> QWidget* { main->action("mnuFileImpCompDB")->trigger(); return frmImpCompetitor::loaded(); },
             [] { return frmImpCompetitor::loaded() != nullptr; }, "Close Form...", false, false},
            {"tbrExpComp", [&]() -> QWidget* { main->action("mnuFileExpCompetitor")->trigger(); return frmExpCompetitor::loaded(); },
             [] { return frmExpCompetitor::loaded() != nullptr; }, "", true, true},
        };
        for (const auto& w : windows) {
            QWidget* window = w.open();
            QVERIFY2(window, w.toolbar);
            settle();
            auto* bar = window->findChild<QToolBar*>(QLatin1String(w.toolbar));
            QVERIFY2(bar, w.toolbar);
            QWidget* close = keyButton(bar, QStringLiteral("Close"));
            QVERIFY2(close && close->isVisible(), w.toolbar);
            QCOMPARE(bar->actions().last()->objectName(), QStringLiteral("Close"));
            QCOMPARE(bar->actions().last()->toolTip().startsWith(QLatin1String("Close Form")), *w.closeTip != 0);
            QCOMPARE(close->geometry().center().x() > bar->width() / 2, w.right);
            QAction* help = bar->findChild<QAction*>(QStringLiteral("Help"));
            QCOMPARE(help != nullptr, w.help);
            if (help)
                QVERIFY(!help->isVisible());
            QVERIFY(clickKey(window, QLatin1String(w.toolbar), QStringLiteral("Close")));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(!w.loaded(), w.toolbar);
        }
    }

    void exportDeleteAndImport()
    {
        scenarioRows();
        fx->addCompetition(QStringLiteral("Swedish Nationals 2025"));
        fx->addStartListEntry(1, 1, 1, QTime(10, 0));
        fx->addStartListEntry(1, 3, 2, QTime(10, 5));
        openCompetition();

        // 7. The judges' file, byte for byte.
        main->action("mnuFileExpCompetitor")->trigger();
        frmExpCompetitor* exp = frmExpCompetitor::loaded();
        QVERIFY(exp);
        QCOMPARE(exp->lsvExpComp->count(), 2);
        clickCheck(exp->lsvExpComp->selectAll());
        QCOMPARE(exp->lsvExpComp->selectAll()->text(), QStringLiteral("Unselect all competitors"));
        QTemporaryDir out;
        const QString csv = out.filePath(QStringLiteral("Competitor.csv"));
        prompts->expectSaveFile(csv);
        prompts->expectBox(QStringLiteral("The competitor file %1 was written: 2 rows.").arg(csv))
            .title(QStringLiteral("Export Competitors"))
            .icon(vbInformation);
        clickButton(exp->cmdExpComp);
        QFile written(csv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QFile golden(QStringLiteral(TEST_DATA_DIR "/data/Competitor.csv"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), golden.readAll());
        QCOMPARE(QSettings().value("FilePath/ExpCompLanding").toString(), out.path() + QLatin1Char('/'));
        prompts->expectFileCancel(PromptRequest::Kind::SaveFile);
        clickButton(exp->cmdExpComp);
        exp->unloadForm();

        // 8. Anna is on a start list: her delete is refused.
        frmCompetitor* w = frmCompetitor::open();
        prompts->expectBox(QStringLiteral("It is not allowed to delete a competitor who is on the start list"))
            .title(QStringLiteral("Delete"))
            .icon(vbExclamation);
        QVERIFY(clickKey(w, "tbrCompetitor", "Delete"));
        QCOMPARE(scalar("SELECT count(*) FROM Competitor"), 3);
        QCOMPARE(w->flxComp->rowCount(), 3);
        QCOMPARE(w->txtComp[1]->text(), QStringLiteral("Anna"));
        // The last row, clicked in the list, goes: the register shows its new last row.
        fx->addCompetitor(4, "Erik", "Lund", "SWE", "SE-XYZ", 100);
        w->reloadRegister();
        clickButton(w->cmdList);
        QTest::mouseClick(w->flxComp->viewport(), Qt::LeftButton, {},
                          w->flxComp->visualItemRect(w->flxComp->item(3, 0)).center());
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 4"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Delete"));
        QCOMPARE(w->statusLabel()->text(), QStringLiteral("Record: 3"));
        QCOMPARE(w->txtComp[1]->text(), QStringLiteral("Karl"));

        // 9. The import from another file, over a connection of its own.
        CompetitionFixture source(false);
        source.addCompetitor(5, QStringLiteral("ANNA"), QStringLiteral("BERG"), QStringLiteral("SWE"), QStringLiteral("SE-ABC"));
        source.addCompetitor(6, QStringLiteral("Per"), QStringLiteral("Olsson"), QStringLiteral("DEN"), QStringLiteral("OY-PER"));
        QVERIFY(clickKey(w, "tbrCompetitor", "Import"));
        frmImpCompetitor* imp = frmImpCompetitor::loaded();
        QVERIFY(imp);
        // A cancelled dialog is no error: nothing changes.
        prompts->expectFileCancel();
        clickButton(imp->cmdSelect);
        QCOMPARE(imp->lsvImpComp->count(), 0);
        prompts->expectOpenFile(source.path()).title(QStringLiteral("Select Orvane Database"));
        clickButton(imp->cmdSelect);
        QCOMPARE(imp->lsvImpComp->count(), 2);
        // The path as it is, free to break after a slash: no blank put in.
        QCOMPARE(imp->lblImpComp->text().remove(QChar(0x200B)), source.path());
        // A file that is no competition file: its box in words, naming it,
        // the reason in red under its path, nothing listed to import.
        const QString notes = out.filePath(QStringLiteral("notes.mdb"));
        {
            QFile f(notes);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("plain text");
        }
        prompts->expectOpenFile(notes);
        prompts->expectBox(notes, vbOK).title(QStringLiteral("Import Competitors from Orvane database")).containing();
        clickButton(imp->cmdSelect);
        QCOMPARE(imp->lsvImpComp->count(), 0);
        QVERIFY(imp->lblReadFault->isVisible() && imp->lblReadFault->text().contains(notes));
        QVERIFY(!imp->cmdImport->isEnabled());
        prompts->expectOpenFile(source.path());
        clickButton(imp->cmdSelect);
        QCOMPARE(imp->lsvImpComp->count(), 2);
        QVERIFY(!imp->lblReadFault->isVisible() && !imp->cmdRetry->isVisible());

        clickCheck(imp->lsvImpComp->selectAll());
        prompts->expectBox(QStringLiteral("1 competitors loaded into database.\n"
                                          "1 aircraft new to this competition was added with its competitor."))
            .title(QStringLiteral("Orvane"))
            .icon(vbInformation);
        clickButton(imp->cmdImport);
        QCOMPARE(scalar("SELECT CompNr FROM Competitor WHERE FirstName = 'Per'"), 4);
        QVERIFY(gbolCompetitors);
        QCOMPARE(w->flxComp->rowCount(), 4);
        // The open competition was never left: its row is read and written in its own file.
        QCOMPARE(gcnnDatabase.path(), fx->path());
        QCOMPARE(competition()->text(QStringLiteral("CompName")), QStringLiteral("Swedish Nationals 2025"));
        // Closing the register closes the import window too.
        QVERIFY(clickKey(w, "tbrCompetitor", "Close"));
        QVERIFY(!frmImpCompetitor::loaded());
    }

    // A sub takes its competitors from the master: a number it holds under
    // another name is asked about, naming both, and Yes brings him up to date
    // (a name the master changed, his landing kept); the list then marks him
    // held; a row the sub refuses leaves everything as it was.
    // A name the judges' file cannot hold is named in a box before a byte is
    // written; with that competitor unticked the Swedish one is written whole.
    void exportNamesWhomTheFileCannotHold()
    {
        fx->addCompetitor(101, QStringLiteral("花子"), QStringLiteral("田中"), "JPN", "JA-1234", 90);
        fx->addCompetitor(212, QStringLiteral("Åsa"), QStringLiteral("Öberg"), "SWE", "SE-ABC", 90);
        fx->addRouteRow(1, QStringLiteral("R1"));
        fx->addNavTest(1, 1);
        fx->addStartListEntry(1, 101, 1, QTime(10, 0));
        fx->addStartListEntry(1, 212, 2, QTime(10, 5));
        openCompetition();
        main->action("mnuFileExpCompetitor")->trigger();
        frmExpCompetitor* exp = frmExpCompetitor::loaded();
        QVERIFY(exp);
        QVERIFY(QTest::qWaitForWindowExposed(exp));
        clickCheck(exp->lsvExpComp->selectAll());
        QTemporaryDir out;
        const QString csv = out.filePath(QStringLiteral("Competitor.csv"));
        prompts->expectSaveFile(csv);
        prompts
            ->expectBox(QStringLiteral("The competitor file is not written: the judges' app reads it in the "
                                       "Windows-1252 code page, which lacks letters of\ncompetitor 101, name \"花子 "
                                       "田中\"\nWrite these in Latin letters in the competitor window, or leave these "
                                       "competitors unticked."))
            .title(QStringLiteral("Export Competitors"))
            .icon(vbExclamation);
        clickButton(exp->cmdExpComp);
        QVERIFY(!QFile::exists(csv));

        // Competitor 101 unticked with the keyboard: the file holds Åsa Öberg
        // whole, and the box says so right after the refusal.
        clickRow(exp->lsvExpComp->list(), 0);
        QTest::keyClick(exp->lsvExpComp->list(), Qt::Key_Space);
        QVERIFY(!exp->lsvExpComp->isChecked(0));
        prompts->expectSaveFile(csv);
        prompts->expectBox(QStringLiteral("The competitor file %1 was written: 1 row.").arg(csv))
            .title(QStringLiteral("Export Competitors"))
            .icon(vbInformation);
        clickButton(exp->cmdExpComp);
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QFile written(csv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("StartNo,CompNr,Namne,Country,ACReg,Female,Pent,\r\n"
                                               "2,212,\xC5sa \xD6" "berg,SWE,SE-ABC,,,\r\n"));
        exp->unloadForm();
    }

    void sharedImportUpdatesHeldCompetitorsWholeOrNothing()
    {
        scenarioRows();
        fx->addLanding(2, 1, 1);
        openCompetition();
        CompetitionFixture master(false);
        master.addCompetitor(7, QStringLiteral("Per"), QStringLiteral("Olsson"), QStringLiteral("DEN"), QStringLiteral("OY-PER"));
        master.addCompetitor(2, QStringLiteral("Erik"), QStringLiteral("Lundqvist"), QStringLiteral("SWE"), QStringLiteral("OY-OLL"));
        gbolSharedComp = true;
        gstrMasterFile = master.path();
        gbolCompetitors = false;
        main->showNormal();
        main->resize(1600, 1000);
        QTRY_COMPARE(main->size(), QSize(1600, 1000));
        // A shared competition lists its master at once, with the source numbers.
        main->action("mnuFileImpCompDB")->trigger();
        frmImpCompetitor* imp = frmImpCompetitor::loaded();
        QVERIFY(imp);
        QVERIFY(QTest::qWaitForWindowExposed(imp));
        QCOMPARE(imp->lsvImpComp->count(), 2);
        QCOMPARE(imp->sourcePath(), master.path());
        QCOMPARE(imp->lsvImpComp->list()->item(0)->text(), QStringLiteral("Per ,Olsson\tOY-PER\t7"));
        QCOMPARE(imp->lsvImpComp->list()->item(1)->text(),
                 QStringLiteral("Erik ,Lundqvist\tOY-OLL\t2\tnumber held by Erik Lund"));
        clickCheck(imp->lsvImpComp->selectAll());
        prompts->expectBox(QStringLiteral("Competitor 2 of this competition is Erik Lund; the master's competitor 2 is "
                                          "Erik Lundqvist."), vbYes)
            .containing()
            .title(QStringLiteral("Import Competitors from Orvane database"))
            .defaultButton(2);
        prompts->expectBox(QStringLiteral("1 competitors loaded into database.\n"
                                          "2 aircraft new to this competition were added with their competitors.\n"
                                          "1 competitor held already was updated from the master; his results are kept.\n"
                                          "Aircraft and speed taken from the master: 2 Erik Lundqvist: SE-XYZ at 100 kt "
                                          "replaced by OY-OLL at 90 kt."))
            .title(QStringLiteral("Orvane"))
            .icon(vbInformation);
        QVERIFY(!frmCompetitor::loaded());
        clickButton(imp->cmdImport);
        // The register the import opened stands beside the import window,
        // which stays in front and whole; closing the register leaves it open.
        {
            frmCompetitor* reg = frmCompetitor::loaded();
            QVERIFY(reg && reg->isVisible());
            QMdiArea* area = main->mdiArea();
            QWidget* mine = imp->parentWidget();
            QCOMPARE(area->activeSubWindow(), mine);
            QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), mine);
            QVERIFY(QRect(QPoint(0, 0), area->viewport()->size()).contains(mine->geometry()));
            QVERIFY(!reg->parentWidget()->geometry().intersects(mine->geometry()));
            QCOMPARE(reg->flxComp->rowCount(), 4);
            QVERIFY(clickKey(reg, "tbrCompetitor", "Close"));
            QVERIFY(!frmCompetitor::loaded());
            QCOMPARE(frmImpCompetitor::loaded(), imp);
            QVERIFY(imp->isVisible());
        }
        QCOMPARE(scalar("SELECT count(*) FROM Competitor"), 4);
        QCOMPARE(gcnnDatabase.scalar("SELECT Surname || '/' || AircraftReg FROM Competitor WHERE CompNr = 2").toString(),
                 QStringLiteral("Lundqvist/OY-OLL"));
        QCOMPARE(scalar("SELECT count(*) FROM Landing WHERE CompNr = 2"), 1);
        QVERIFY(gbolCompetitors);
        QVERIFY(imp->lsvImpComp->list()->item(0)->text().endsWith(QStringLiteral("\theld already")));
        QVERIFY(imp->lsvImpComp->list()->item(1)->text().endsWith(QStringLiteral("\theld already")));
        QVERIFY(imp->lsvImpComp->isChecked(0) && imp->lsvImpComp->isChecked(1));

        // A master row the sub refuses (a country longer than its column):
        // nothing is copied, the other row and its aircraft included.
        master.db().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        master.db().execute(QStringLiteral("UPDATE Competitor SET Country = 'a country name too long' WHERE CompNr = 7"));
        master.addCompetitor(8, QStringLiteral("Olle"), QStringLiteral("Holm"), QStringLiteral("DEN"), QStringLiteral("OY-HOL"));
        gbolCompetitors = false;
        const QString before = queryText(gcnnDatabase, QStringLiteral("SELECT * FROM Competitor ORDER BY CompNr"));
        imp->unloadForm();
        main->action("mnuFileImpCompDB")->trigger();
        imp = frmImpCompetitor::loaded();
        QVERIFY(imp);
        QCOMPARE(imp->lsvImpComp->count(), 3);
        QVERIFY(imp->lsvImpComp->list()->item(0)->text().endsWith(
            QStringLiteral("\theld, differs: country DEN \u2192 a country name too long")));
        clickCheck(imp->lsvImpComp->selectAll());
        prompts->expectBox(QStringLiteral("-2147467259"), vbOK)
            .title(QStringLiteral("frmImpCompetitor/Load_Competitors"))
            .containing();
        clickButton(imp->cmdImport);
        QCOMPARE(queryText(gcnnDatabase, QStringLiteral("SELECT * FROM Competitor ORDER BY CompNr")), before);
        QCOMPARE(scalar("SELECT count(*) FROM Aircraft WHERE AircraftReg = 'OY-HOL'"), 0);
        QVERIFY(!gbolCompetitors);
        QVERIFY(frmCompetitor::loaded());  // reloaded (opened) all the same
        gbolSharedComp = false;
        gstrMasterFile.clear();
    }

    // The import window stays open while another operator changes the
    // master: Import reads the master again. The list says which held
    // competitors differ; the box counts an update only where something
    // changed; an open navigation-test window shows the names and speeds
    // now stored. A number held here by another person is asked about,
    // naming both, with No first: No changes nothing.
    void sharedImportReadsTheMasterAtImport()
    {
        scenarioRows();
        fx->addStartListEntry(1, 1, 1, QTime(10, 0), QTime(9, 30));
        fx->addStartListEntry(1, 2, 2, QTime(10, 5), QTime(9, 35));
        openCompetition();
        CompetitionFixture master(false);
        master.addAircraft(QStringLiteral("SE-ABC"), QStringLiteral("C172"));
        master.addAircraft(QStringLiteral("SE-XYZ"), QStringLiteral("PA28"));
        master.addCompetitor(1, "Anna", "Berg", "SWE", "SE-ABC", 90);
        master.addCompetitor(2, "Erik", "Lund", "SWE", "SE-XYZ", 100);
        master.addCompetitor(3, "Olle", "Ek", "NOR", "SE-OLL", 95);
        fx->db().execute(QStringLiteral("UPDATE Aircraft SET AircraftColor = 'White'"));
        gbolSharedComp = true;
        gstrMasterFile = master.path();
        main->action("mnuDataNavTest")->trigger();
        auto* nav = frmNavTest_Dll::loaded();
        QVERIFY(nav);
        const auto gridHolds = [nav](const QString& text) {
            for (int r = 0; r < nav->flxOrder->rowCount(); ++r)
                for (int c = 0; c < nav->flxOrder->columnCount(); ++c)
                    if (const QTableWidgetItem* item = nav->flxOrder->item(r, c); item && item->text().contains(text))
                        return true;
            return false;
        };
        QVERIFY(gridHolds(QStringLiteral("Lund")) && !gridHolds(QStringLiteral("120")));
        main->action("mnuFileImpSubComp")->trigger();
        frmImpCompetitor* imp = frmImpCompetitor::loaded();
        QVERIFY(imp);
        QVERIFY(QTest::qWaitForWindowExposed(imp));
        QCOMPARE(listTexts(imp->lsvImpComp->list()),
                 QStringList({QStringLiteral("Anna ,Berg\tSE-ABC\t1\theld already"),
                              QStringLiteral("Erik ,Lund\tSE-XYZ\t2\theld already"),
                              QStringLiteral("Olle ,Ek\tSE-OLL\t3\tnumber held by Karl Svensson")}));
        // A short name and its mark on one line each: the list has room for them.
        for (int row : {0, 1})
            QVERIFY2(imp->lsvImpComp->list()->visualItemRect(imp->lsvImpComp->list()->item(row)).height()
                         < 2 * imp->lsvImpComp->list()->fontMetrics().height(),
                     qPrintable(imp->lsvImpComp->list()->item(row)->text()));
        // Anna and Erik ticked from the keyboard.
        for (int row : {0, 1}) {
            clickRow(imp->lsvImpComp->list(), row);
            QTest::keyClick(imp->lsvImpComp->list(), Qt::Key_Space);
        }
        QVERIFY(imp->lsvImpComp->isChecked(0) && imp->lsvImpComp->isChecked(1) && !imp->lsvImpComp->isChecked(2));

        // Another operator: Erik flies faster, Anna's aircraft is a C172S.
        master.db().execute(QStringLiteral("UPDATE Competitor SET TAS = 120 WHERE CompNr = 2"));
        master.db().execute(QStringLiteral("UPDATE Aircraft SET AircraftType = 'C172S' WHERE AircraftReg = 'SE-ABC'"));
        prompts->expectBox(QStringLiteral("0 competitors loaded into database.\n"
                                          "1 competitor held already was updated from the master; his results are kept.\n"
                                          "1 competitor held already was the same as in the master: nothing changed for him.\n"
                                          "Aircraft and speed taken from the master: 2 Erik Lund: SE-XYZ at 100 kt "
                                          "replaced by SE-XYZ at 120 kt.\n"
                                          "1 aircraft held already took the master's type and colour."))
            .icon(vbInformation);
        clickButton(imp->cmdImport);
        QCOMPARE(scalar("SELECT TAS FROM Competitor WHERE CompNr = 2"), 120);
        QCOMPARE(gcnnDatabase.scalar("SELECT AircraftType FROM Aircraft WHERE AircraftReg = 'SE-ABC'").toString(),
                 QStringLiteral("C172S"));
        QVERIFY(gridHolds(QStringLiteral("120")));
        QCOMPARE(imp->lsvImpComp->list()->item(1)->text(), QStringLiteral("Erik ,Lund\tSE-XYZ\t2\theld already"));

        // The surname changed while the window is open: the question names
        // both; Yes stores the master's name, which the test window shows.
        master.db().execute(QStringLiteral("UPDATE Competitor SET Surname = 'Lundqvist' WHERE CompNr = 2"));
        prompts->expectBox(QStringLiteral("Competitor 2 of this competition is Erik Lund; the master's competitor 2 is "
                                          "Erik Lundqvist."), vbYes)
            .containing()
            .defaultButton(2);
        prompts->expectBox(QStringLiteral("0 competitors loaded into database.\n"
                                          "1 competitor held already was updated from the master; his results are kept.\n"
                                          "1 competitor held already was the same as in the master: nothing changed for him."));
        clickButton(imp->cmdImport);
        QCOMPARE(gcnnDatabase.scalar("SELECT Surname FROM Competitor WHERE CompNr = 2").toString(), QStringLiteral("Lundqvist"));
        QCOMPARE(scalar("SELECT count(*) FROM \"Order\" WHERE CompNr = 2"), 1);
        QVERIFY(gridHolds(QStringLiteral("Lundqvist")));

        // Olle Ek under Karl Svensson's number: No, the first answer, changes nothing.
        const QString before = queryText(gcnnDatabase, QStringLiteral("SELECT * FROM Competitor ORDER BY CompNr"))
                               + queryText(gcnnDatabase, QStringLiteral("SELECT * FROM Aircraft ORDER BY 1"));
        clickRow(imp->lsvImpComp->list(), 2);
        QTest::keyClick(imp->lsvImpComp->list(), Qt::Key_Space);
        prompts->expectBox(QStringLiteral("Competitor 3 of this competition is Karl Svensson; the master's competitor 3 "
                                          "is Olle Ek."), vbNo)
            .containing()
            .defaultButton(2);
        clickButton(imp->cmdImport);
        QCOMPARE(queryText(gcnnDatabase, QStringLiteral("SELECT * FROM Competitor ORDER BY CompNr"))
                     + queryText(gcnnDatabase, QStringLiteral("SELECT * FROM Aircraft ORDER BY 1")),
                 before);
        QVERIFY(imp->lsvImpComp->isChecked(0) && imp->lsvImpComp->isChecked(1) && imp->lsvImpComp->isChecked(2));
        gbolSharedComp = false;
        gstrMasterFile.clear();
    }

    // The master moved away: the note says how to choose its file now and
    // for good; Retry, which cannot help, is not offered.
    void sharedImportOfAMovedMasterNamesTheWayThatLasts()
    {
        scenarioRows();
        openCompetition();
        gbolSharedComp = true;
        gstrMasterFile = fx->folder() + QStringLiteral("moved-away.mdb");
        prompts->expectBox(gstrMasterFile).containing().title(QStringLiteral("Import Competitors from Orvane database"));
        main->action("mnuFileImpSubComp")->trigger();
        frmImpCompetitor* imp = frmImpCompetitor::loaded();
        QVERIFY(imp);
        QVERIFY(QTest::qWaitForWindowExposed(imp));
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QVERIFY(imp->lblReadFault->isVisible());
        QVERIFY2(imp->lblReadFault->text().endsWith(
                     QStringLiteral("\nNothing was read from it. Choose the master's file with \"Select database\"; to "
                                    "keep it for good: Competition, Edit, untick and tick the shared box, choose the "
                                    "master's file, Update.")),
                 qPrintable(imp->lblReadFault->text()));
        QVERIFY(!imp->cmdRetry->isVisible());
        QVERIFY(!imp->cmdImport->isEnabled());
        imp->unloadForm();
        gbolSharedComp = false;
        gstrMasterFile.clear();
    }

    // The master's 2 Erik Lund flies SE-MZA at 85 kt where this competition
    // has him on SE-XYZ at 100 kt: the list says what differs, and Import
    // says which aircraft and speed it replaced. A master locked by another
    // program: one box in words, the reason in red under its path with
    // Retry, nothing listed, and Import refused until it is read.
    void sharedImportNamesTheAircraftItReplacesAndALockedMaster()
    {
        scenarioRows();
        openCompetition();
        CompetitionFixture master(false);
        master.addAircraft(QStringLiteral("SE-ABC"), QStringLiteral("C172"));
        master.addAircraft(QStringLiteral("SE-MZA"), QStringLiteral("C152"));
        master.addCompetitor(1, "Anna", "Berg", "SWE", "SE-ABC", 90);
        master.addCompetitor(2, "Erik", "Lund", "SWE", "SE-MZA", 85);
        fx->db().execute(QStringLiteral("UPDATE Aircraft SET AircraftColor = 'White'"));
        gbolSharedComp = true;
        gstrMasterFile = master.path();
        const QString locked =
            QStringLiteral("The file %1 cannot be read now: another user or program holds it locked.").arg(master.path());
        frmImpCompetitor* imp = nullptr;
        {
            testsupport::LockedElsewhere busy(master.path());
            QVERIFY(busy.ok());
            prompts->expectBox(locked).title(QStringLiteral("Import Competitors from Orvane database")).icon(vbExclamation);
            main->action("mnuFileImpSubComp")->trigger();
            imp = frmImpCompetitor::loaded();
            QVERIFY(imp);
            QVERIFY(QTest::qWaitForWindowExposed(imp));
            QVERIFY2(prompts->done(), qPrintable(prompts->report()));
            QCOMPARE(imp->lsvImpComp->count(), 0);
            QVERIFY(imp->lblReadFault->isVisible());
            QCOMPARE(imp->lblReadFault->text(), locked + QStringLiteral("\nNothing was read from it. Press Retry to read it again."));
            QVERIFY(imp->cmdRetry->isVisible());
            QVERIFY(!imp->cmdImport->isEnabled());
            prompts->expectBox(locked);
            clickButton(imp->cmdRetry);
            QVERIFY2(prompts->done(), qPrintable(prompts->report()));
            QVERIFY(imp->cmdRetry->isVisible());
        }
        clickButton(imp->cmdRetry);
        QVERIFY(!imp->lblReadFault->isVisible() && !imp->cmdRetry->isVisible());
        QVERIFY(imp->cmdImport->isEnabled());
        QCOMPARE(listTexts(imp->lsvImpComp->list()),
                 QStringList({QStringLiteral("Anna ,Berg\tSE-ABC\t1\theld already"),
                              QStringLiteral("Erik ,Lund\tSE-MZA\t2\theld, differs: aircraft SE-XYZ \u2192 SE-MZA, "
                                             "TAS 100 kt \u2192 85 kt")}));
        // The wrapped row stands whole between its neighbours.
        {
            QListWidget* list = imp->lsvImpComp->list();
            const QRect first = list->visualItemRect(list->item(0));
            const QRect second = list->visualItemRect(list->item(1));
            QVERIFY2(first.bottom() < second.top(), qPrintable(QStringLiteral("%1 %2").arg(first.bottom()).arg(second.top())));
            QVERIFY2(second.height() >= 2 * list->fontMetrics().height(), qPrintable(QString::number(second.height())));
        }
        clickRow(imp->lsvImpComp->list(), 1);
        QTest::keyClick(imp->lsvImpComp->list(), Qt::Key_Space);
        prompts->expectBox(QStringLiteral("0 competitors loaded into database.\n"
                                          "1 aircraft new to this competition was added with its competitor.\n"
                                          "1 competitor held already was updated from the master; his results are kept.\n"
                                          "Aircraft and speed taken from the master: 2 Erik Lund: SE-XYZ at 100 kt "
                                          "replaced by SE-MZA at 85 kt."))
            .icon(vbInformation);
        clickButton(imp->cmdImport);
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(gcnnDatabase.scalar("SELECT AircraftReg || '/' || TAS FROM Competitor WHERE CompNr = 2").toString(),
                 QStringLiteral("SE-MZA/85"));
        gbolSharedComp = false;
        gstrMasterFile.clear();
    }
};

QTEST_MAIN(TestCompetitorWindows)
#include "test_competitor_windows.moc"
