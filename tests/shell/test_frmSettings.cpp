// The settings window driven as a user drives it: shown and active, its tabs
// clicked, text typed into the focused box, every box scripted.
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "database/Globals.h"
#include "shell/TrophyTable.h"
#include "shell/frmSettings.h"
#include "ui/FlexGrid.h"
#include "ui/FormRegistry.h"
#include "ui/Printing.h"
#include "ui/PromptOwner.h"
#include "ui/Prompts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

void clickTab(QTabWidget* tabs, int index)
{
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Types into the box the way a user does: a click into it, everything
// selected, the text typed, then the key.
void typeInto(QComboBox* combo, const QString& text, Qt::Key key)
{
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus == combo || focus == combo->lineEdit());
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, text);
    QTest::keyClick(focus, key);
}

QPoint cellCentre(FlexGrid* grid, int row, int col)
{
    return grid->visualRect(grid->model()->index(row, col)).center();
}

void doubleClickCell(FlexGrid* grid, int row, int col)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, col));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, col));
}

// Notes, as each box comes, the window it stands over and the active
// window, then hands the box on to the scripted answers.
class BoxWatch final : public PromptSink {
public:
    BoxWatch() : m_next(setPromptSink(this)) {}
    ~BoxWatch() override { setPromptSink(m_next); }
    PromptAnswer answer(const PromptRequest& request, QPrinter* printer) override
    {
        owners << promptOwner();
        return m_next->answer(request, printer);
    }
    QList<QWidget*> owners;

private:
    PromptSink* m_next;
};

} // namespace

class TestFrmSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedPrompts> prompts;
    QStringList defaults;
    DefaultPrinterBackend oldBackend;

    frmSettings* openWindow()
    {
        frmSettings* w = frmSettings::open();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        return w;
    }

    // The window opened on its trophy tab.
    frmSettings* openTrophyTab()
    {
        frmSettings* w = openWindow();
        if (w)
            clickTab(w->tabSetting, 1);
        return w;
    }

    // A cell's text typed into its editor and left with Esc.
    static void typeAndLeave(frmSettings* w, int row, int col, const QString& text)
    {
        doubleClickCell(w->flxTrophy, row, col);
        QTest::keyClicks(w->txtTrophy, text);
        QTest::keyClick(w->txtTrophy, Qt::Key_Escape);
    }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(WindowTestScope::NoArea);
        dir = std::make_unique<QTemporaryDir>();
        gstrUserFolder = dir->path() + QLatin1Char('/');
        gstrPrinterName = QStringLiteral("Office");
        defaults.clear();
        oldBackend = setDefaultPrinterBackend([this](const QString& n) { defaults << n; });
        prompts = std::make_unique<ScriptedPrompts>();
    }

    void cleanup()
    {
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        prompts.reset();
        scope.reset();
        setDefaultPrinterBackend(oldBackend);
        dir.reset();
    }

    void everyCaptionWholeAtTheOpeningSize()
    {
        frmSettings* w = openWindow();
        QVERIFY(w);
        // At least the window's own size, more where the captions need it.
        const QSize opened = w->size();
        QVERIFY(opened.width() >= twipsToPx(7695));
        QVERIFY(opened.height() >= twipsToPx(5790));
        QCOMPARE(w->minimumSize(), opened);
        for (int tab : {0, 2, 1}) {
            clickTab(w->tabSetting, tab);
            QCOMPARE(w->tabSetting->currentIndex(), tab);
            QApplication::processEvents();
            const QStringList clipped = clippedCaptions(w);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        }
        // The trophy tab widens the window; leaving it gives the width back.
        QCOMPARE(w->width(), std::max(twipsToPx(13450), opened.width()));
        clickTab(w->tabSetting, 0);
        QCOMPARE(w->size(), opened);
        // Dragged smaller, it keeps its minimum.
        w->resize(opened.width() / 2, opened.height() / 2);
        QCOMPARE(w->size(), opened);
    }

    void printerBoxTakesOnlyAChoiceFromTheList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::newRow("unknown name, Return") << QStringLiteral("Ghost Printer") << int(Qt::Key_Return);
        QTest::newRow("unknown name, Enter") << QStringLiteral("Ghost Printer") << int(Qt::Key_Enter);
        QTest::newRow("a listed name, Return") << QStringLiteral("Judges Laser") << int(Qt::Key_Return);
        QTest::newRow("a listed name, Tab away") << QStringLiteral("Judges Laser") << int(Qt::Key_Tab);
    }

    void printerBoxTakesOnlyAChoiceFromTheList()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        frmSettings* w = openWindow();
        QVERIFY(w);
        // The printers the system lists.
        w->cboSettings1->addItems({QStringLiteral("Office"), QStringLiteral("Judges Laser")});
        QCOMPARE(w->cboSettings1->currentText(), QStringLiteral("Office"));
        typeInto(w->cboSettings1, typed, Qt::Key(key));
        // Typing changes nothing: no printer chosen, nothing added to the list.
        QCOMPARE(gstrPrinterName, QStringLiteral("Office"));
        QVERIFY(defaults.isEmpty());
        QCOMPARE(w->cboSettings1->count(), 2);
        QVERIFY(frmSettings::loaded());

        chooseEntry(w->cboSettings1, QStringLiteral("Judges Laser"));
        QCOMPARE(gstrPrinterName, QStringLiteral("Judges Laser"));
        QCOMPARE(defaults.join(","), QStringLiteral("Judges Laser"));
        QCOMPARE(w->cboSettings1->count(), 2);
    }

    // The kind editor of the trophy table writes a kind chosen from its list
    // only: a typed text, even a kind's own name, commits nothing.
    void kindEditorTakesOnlyAChoiceFromTheList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::newRow("unknown kind, Return") << QStringLiteral("Bogus") << int(Qt::Key_Return);
        QTest::newRow("unknown kind, Enter") << QStringLiteral("Bogus") << int(Qt::Key_Enter);
        QTest::newRow("a listed kind, Return") << QStringLiteral("Landing") << int(Qt::Key_Return);
    }

    void kindEditorTakesOnlyAChoiceFromTheList()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        const QString header = QStringLiteral("Competition: Final: Team");
        QSettings().setValue(QStringLiteral("Trophy/0"), header);
        QSettings().setValue(QStringLiteral("Trophy/1"), QStringLiteral("Nationals: Gold Cup: Club Shield"));
        frmSettings* w = openWindow();
        QVERIFY(w);
        clickTab(w->tabSetting, 1);
        FlexGrid* grid = w->flxTrophy;
        // The pointer on the header's third cell, then a double-click.
        const QPoint cell = grid->visualRect(grid->model()->index(0, 2)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QComboBox* kinds = w->cboSettings0;
        QVERIFY(kinds->isVisible());
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus == kinds || focus == kinds->lineEdit());
        QCOMPARE(kinds->lineEdit()->selectedText(), QStringLiteral("Team"));

        QTest::keyClicks(focus, typed);
        QCOMPARE(kinds->currentText(), typed);
        QTest::keyClick(focus, Qt::Key(key));
        QCOMPARE(grid->TextMatrix(0, 2), QStringLiteral("Team"));
        QCOMPARE(QSettings().value(QStringLiteral("Trophy/0")).toString(), header);
        QCOMPARE(kinds->count(), 11);
        QVERIFY(kinds->isVisible());

        chooseEntry(kinds, QStringLiteral("Landing Team"));
        QCOMPARE(grid->TextMatrix(0, 2), QStringLiteral("Landing Team"));
        QCOMPARE(QSettings().value(QStringLiteral("Trophy/0")).toString(),
                 QStringLiteral("Competition: Final: Landing Team"));
        QVERIFY(!kinds->isVisible());
    }

    // The header's caption cell opens its text editor as every other cell
    // does: by a double-click, F2 or Return, not only through the menu.
    void headerCaptionOpensByMouseAndKeys_data()
    {
        QTest::addColumn<int>("key"); // 0: a double-click
        QTest::newRow("double-click") << 0;
        QTest::newRow("F2") << int(Qt::Key_F2);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }

    void headerCaptionOpensByMouseAndKeys()
    {
        QFETCH(int, key);
        frmSettings* w = openTrophyTab();
        QVERIFY(w);
        FlexGrid* grid = w->flxTrophy;
        if (key == 0) {
            doubleClickCell(grid, 0, 0);
        } else {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, 0));
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key(key));
        }
        QVERIFY(w->txtTrophy->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtTrophy));
        QTest::keyClicks(w->txtTrophy, QStringLiteral("Competition"));
        QTest::keyClick(w->txtTrophy, Qt::Key_Escape);
        QCOMPARE(grid->TextMatrix(0, 0), QStringLiteral("Competition"));
        // Kinds are still chosen from the list on the other header cells.
        doubleClickCell(grid, 0, 1);
        QVERIFY(w->cboSettings0->isVisible());
        QVERIFY(!w->txtTrophy->isVisible());
    }

    // Kinds chosen and a trophy set typed while the header's caption is
    // empty: the window says what is missing, closing asks before the row
    // goes, and No leaves the caption's editor open; what was typed is stored.
    void trophySetTypedWithoutCaptionIsNamedBeforeClosing()
    {
        frmSettings* w = openTrophyTab();
        QVERIFY(w);
        FlexGrid* grid = w->flxTrophy;
        doubleClickCell(grid, 0, 1);
        chooseEntry(w->cboSettings0, QStringLiteral("Final"));
        doubleClickCell(grid, 0, 2);
        chooseEntry(w->cboSettings0, QStringLiteral("Navigation"));
        doubleClickCell(grid, 1, 0);
        const QStringList typed = {QStringLiteral("Demo Cup"), QStringLiteral("Gold Cup"),
                                   QStringLiteral("Navigator Prize")};
        for (int c = 0; c < grid->Cols(); ++c) {
            QTest::keyClicks(w->txtTrophy, typed.value(c));
            QTest::keyClick(w->txtTrophy, Qt::Key_Return);
        }
        QVERIFY(!w->txtTrophy->isVisible());
        QVERIFY(w->lblTrophyNeeds->isVisible());
        QCOMPARE(w->lblTrophyNeeds->text(), trophyRowNeeds(0));

        prompts->expectBox(trophyRowNeeds(0) + QStringLiteral("\n\nClose the window without it?"), vbNo)
            .title(QStringLiteral("Properties"))
            .style(vbYesNo | vbExclamation | vbDefaultButton2);
        QVERIFY(!w->close());
        QVERIFY(frmSettings::loaded());
        QVERIFY(w->txtTrophy->isVisible());
        QCOMPARE(grid->Row(), 0);
        QCOMPARE(grid->Col(), 0);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Competition"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w->lblTrophyNeeds->isVisible());
        QVERIFY(w->close());
        QVERIFY(!frmSettings::loaded());

        QCOMPARE(QSettings().value(QStringLiteral("Trophy/0")).toString(),
                 QStringLiteral("Competition: Final: Navigation: : : : "));
        QCOMPARE(QSettings().value(QStringLiteral("Trophy/1")).toString(),
                 QStringLiteral("Demo Cup: Gold Cup: Navigator Prize: : : : "));
        const QList<TrophySet> sets = trophySets();
        QCOMPARE(sets.size(), 1);
        QCOMPARE(sets[0].name, QStringLiteral("Demo Cup"));
    }

    // Closed from the main window (File > Exit) with a trophy row that
    // cannot be stored: the question stands over the settings window, which
    // comes forward for it and stays in front, open, after No.
    void theCloseQuestionStandsInFrontOfTheWindow()
    {
        QMainWindow main;
        main.resize(900, 700);
        main.show();
        setPromptParent(&main);
        frmSettings* w = openTrophyTab();
        QVERIFY(w);
        typeAndLeave(w, 1, 1, QStringLiteral("Gold Cup"));
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        BoxWatch watch;
        prompts->expectBox(trophyRowNeeds(1) + QStringLiteral("\n\nClose the window without it?"), vbNo);
        QVERIFY(!w->close());
        QVERIFY(prompts->done());
        QCOMPARE(watch.owners, QList<QWidget*>{w});
        QVERIFY(w->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
        prompts->expectBox(trophyRowNeeds(1) + QStringLiteral("\n\nClose the window without it?"), vbYes);
        QVERIFY(w->close());
        setPromptParent(nullptr);
    }

    // Yes closes without the row; a caption typed and left with Esc is
    // stored by closing, not lost.
    void closingStoresACellLeftWithEsc()
    {
        frmSettings* w = openTrophyTab();
        QVERIFY(w);
        typeAndLeave(w, 1, 1, QStringLiteral("Gold Cup"));
        prompts->expectBox(trophyRowNeeds(1) + QStringLiteral("\n\nClose the window without it?"), vbYes);
        QVERIFY(w->close());
        QVERIFY(prompts->done());

        w = openTrophyTab();
        QVERIFY(w);
        typeAndLeave(w, 0, 0, QStringLiteral("Competition"));
        QVERIFY(w->close());
        QCOMPARE(QSettings().value(QStringLiteral("Trophy/0")).toString(), QStringLiteral("Competition: : : : : : "));
    }
};

QTEST_MAIN(TestFrmSettings)
#include "test_frmSettings.moc"
