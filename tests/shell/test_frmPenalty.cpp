// The penalty-allowance window driven as a user drives it, in the main
// window's MDI area: toolbar keys and the record buttons clicked, values
// typed into the focused box, every box scripted.
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TypedText.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "common/Locale.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Penalty.h"
#include "shell/MainOrvane.h"
#include "shell/frmPenalty.h"
#include "ui/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

class TestFrmPenalty : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<MainOrvane> main;
    std::unique_ptr<ScriptedPrompts> prompts;

    frmPenalty* openWindow()
    {
        frmPenalty* w = frmPenalty::open();
        if (!QTest::qWaitForWindowActive(main.get()))
            return nullptr;
        return w;
    }

    void clickTab(QTabWidget* tabs, int index)
    {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(tabs->currentIndex(), index);
    }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(WindowTestScope::NoArea);
        fx = std::make_unique<CompetitionFixture>(false);
        fx->addCompetition(QStringLiteral("Test Cup"), 9);
        gstrUserFolder = fx->folder();
        main = std::make_unique<MainOrvane>();
        main->show();
        QVERIFY(main->OpenCompetition(fx->path(), false, false, false, QStringLiteral("test")));
        // Class 1 with one allowance of its own; its others are class 0's.
        gcnnDatabase.execute(QStringLiteral("INSERT INTO Penalty (\"Index\", HandiClass, Penalty) VALUES (13, 1, 7)"));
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

    // Every caption of every page and every toolbar key whole at the size
    // the window opens at, and the window inside the main window's area.
    void everyCaptionWholeAtTheOpeningSize()
    {
        frmPenalty* w = openWindow();
        QVERIFY(w);
        const QStringList hidden = hiddenToolKeys(w) + frameOutsideArea(w);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1Char('\n'))));
        for (int tab = 0; tab < w->tabPenalty->count(); ++tab) {
            clickTab(w->tabPenalty, tab);
            const QStringList clipped = clippedCaptions(w->subWindow());
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        }
    }

    // A value typed after Edit is stored by Update.
    void editTypesAnAllowance()
    {
        frmPenalty* w = openWindow();
        QVERIFY(w);
        clickKey(w, "Edit");
        QLineEdit* box = w->txtPenalty[13];
        clickTab(w->tabPenalty, 1);
        QVERIFY(box->isVisible());
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("4"));
        clickKey(w, "Update");
        QVERIFY(!w->editing());
        QCOMPARE(gintPenalty(13, 0), int16_t(4));
    }

    // An allowance that is no whole number is refused in words naming the
    // box, the focus on it and nothing stored: "1.000" under ar_EG (1 to
    // some, 1000 to others) names both readings; letters, a fraction and a
    // number beyond the 16-bit range say so. The locale's own group mark
    // gives 1000.
    void allowancesThatAreNoWholeNumberAreRefusedInWords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // "" stores 1000
        const QString box = QStringLiteral("Penalty per second beyond it: ");
        QTest::newRow("groups of three") << QStringLiteral("1.000")
                                         << box + QStringLiteral("\"1.000\" can be read as 1000 or as 1. Enter the number "
                                                                 "without a thousands separator (1000), or with the "
                                                                 "decimal sign \"\u066B\" (1).");
        QTest::newRow("letters") << QStringLiteral("abc")
                                 << box + QStringLiteral("\"abc\" is no whole number. Enter a whole number from -32768 to 32767.");
        QTest::newRow("fraction") << QStringLiteral("1.5")
                                  << box + QStringLiteral("\"1.5\" is no whole number. Enter a whole number from -32768 to 32767.");
        QTest::newRow("beyond 16 bits") << QStringLiteral("40000")
                                        << box + QStringLiteral("\"40000\" is no whole number. Enter a whole number from -32768 to 32767.");
        QTest::newRow("the locale's group mark") << QStringLiteral("1\u066C000") << QString();
    }
    void allowancesThatAreNoWholeNumberAreRefusedInWords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        const QString stored = QStringLiteral("SELECT Penalty FROM Penalty WHERE \"Index\" = 13 AND HandiClass = 0");
        const QVariant before = gcnnDatabase.scalar(stored);
        setUserLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
        frmPenalty* w = openWindow();
        QVERIFY(w);
        clickKey(w, "Edit");
        QLineEdit* box = w->txtPenalty[13];
        clickTab(w->tabPenalty, 1);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        typeText(box, typed);
        if (!refusal.isEmpty())
            prompts->expectBox(refusal).title(QStringLiteral("Error on Update")).icon(vbExclamation);
        clickKey(w, "Update");
        resetUserLocale();
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        if (refusal.isEmpty()) {
            QVERIFY(!w->editing());
            QCOMPARE(gintPenalty(13, 0), int16_t(1000));
            return;
        }
        QVERIFY(w->editing());
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(gcnnDatabase.scalar(stored), before);
    }

    // Print previews the allowances of the class shown, under the captions
    // of the window's four pages.
    void printPreviewsTheClassShown()
    {
        frmPenalty* w = openWindow();
        QVERIFY(w);
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("cmdNext")), Qt::LeftButton);
        QCOMPARE(w->currentClass(), 1);
        clickKey(w, "Print");
        QMdiSubWindow* sub = main->findChild<QMdiArea*>()->activeSubWindow();
        QVERIFY(sub);
        auto* preview = qobject_cast<ReportPreview*>(sub->widget());
        QVERIFY(preview);
        QCOMPARE(sub->windowTitle(), QStringLiteral("Penalty Allowances"));
        const QString text = preview->layout().text();
        for (const char* expected : {"Test Cup, Handicap class 1", "Flight Planning", "Flight", "Observations",
                                     "Landings"})
            QVERIFY2(text.contains(QString::fromLatin1(expected)), qPrintable(QString::fromLatin1(expected) + "\n" + text));
        // The class's own value beside its caption, as the window shows it.
        QCOMPARE(w->txtPenalty[13]->text(), QStringLiteral("7"));
        const QString caption = w->findChild<QLabel*>(QStringLiteral("lblPenalty13"))->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Its caption is also one of the planning page's: look under "Flight".
        const qsizetype at = lines.indexOf(caption, lines.indexOf(QStringLiteral("Flight")));
        QVERIFY2(at >= 0, qPrintable(caption));
        QCOMPARE(lines.value(at + 1), QStringLiteral("7"));
    }
};

QTEST_MAIN(TestFrmPenalty)
#include "test_frmPenalty.moc"
