// The competition window driven as a user drives it, in the main window's MDI
// area: toolbar keys clicked, text typed into the focused box, the sub-window's
// close box clicked, every box scripted.
#include "support/CompetitionFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/ReportFixture.h"
#include "support/WindowTestScope.h"

#include "database/Connect.h"
#include "database/Globals.h"
#include "shell/MainOrvane.h"
#include "shell/frmCompetitionSign.h"
#include "ui/FormRegistry.h"
#include "ui/ReportPreview.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QStyle>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace orvane;
using namespace orvane::testsupport;

namespace {

const QString kRunwayRange = QStringLiteral("Enter a value < 37! ");
const QString kRunwaySave = QStringLiteral("Runway should be a numeric value < 37! ");

} // namespace

class TestFrmCompetitionSign : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowTestScope> scope;
    std::unique_ptr<CompetitionFixture> fx;
    std::unique_ptr<MainOrvane> main;
    std::unique_ptr<ScriptedPrompts> prompts;

    frmCompetitionSign* openWindow()
    {
        frmCompetitionSign* w = frmCompetitionSign::open();
        if (!QTest::qWaitForWindowActive(main.get()))
            return nullptr;
        return w;
    }

    // A click into the box, everything in it selected, then the text typed.
    void typeInto(QLineEdit* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }

    int storedRunway() const { return competition()->value(QStringLiteral("Runway")).toInt(); }

private slots:
    void init()
    {
        scope = std::make_unique<WindowTestScope>(WindowTestScope::NoArea);
        // The fixture keeps a settings store of its own.
        fx = std::make_unique<CompetitionFixture>(false);
        // Two trophy sets; the competition uses the first.
        QSettings().setValue(QStringLiteral("Trophy/0"), QStringLiteral("Competition: Final"));
        QSettings().setValue(QStringLiteral("Trophy/1"), QStringLiteral("Nationals: Gold Cup"));
        QSettings().setValue(QStringLiteral("Trophy/2"), QStringLiteral("Club Days: Club Shield"));
        const QString test = QString::fromLatin1(QTest::currentTestFunction());
        fx->addCompetition(QStringLiteral("Test Cup"), 9,
                           {{QStringLiteral("Trophy"), test == QLatin1String("storedSetBeyondTheList") ? 5 : 1}});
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

    // Leaving the window while the runway box holds a value beyond the
    // runways: Cancel and the close box drop the edits without a word,
    // Update says once what the save refuses.
    void leavingWithABadRunway_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leave");
        for (const char* typed : {"45", "-3"})
            for (const char* leave : {"Cancel", "Update", "close box"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(typed), QLatin1String(leave))))
                    << QString::fromLatin1(typed) << QString::fromLatin1(leave);
    }

    void leavingWithABadRunway()
    {
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        frmCompetitionSign* w = openWindow();
        QVERIFY(w);
        clickKey(w, "Edit");
        QVERIFY(w->editing());
        QLineEdit* runway = w->txtCompetition[4];
        typeInto(runway, typed);
        QCOMPARE(runway->text(), typed);

        if (leave == QLatin1String("Cancel")) {
            clickKey(w, "Cancel");
            QVERIFY(!w->editing());
            QVERIFY(w->button("Edit")->isEnabled());
            QCOMPARE(runway->text(), QStringLiteral("09"));
        } else if (leave == QLatin1String("Update")) {
            prompts->expectBox(kRunwaySave, vbOK).title(QStringLiteral("Orvane"));
            clickKey(w, "Update");
            QVERIFY(w->editing());
            QCOMPARE(QApplication::focusWidget(), runway);
            QCOMPARE(runway->selectedText(), typed);
        } else {
            QMdiSubWindow* sub = w->subWindow();
            QVERIFY(sub);
            // The frame acts on the control the pointer came over.
            QTest::mouseMove(sub, sub->rect().center());
            const QPoint closeBox = titleBarButton(sub, QStyle::SC_TitleBarCloseButton);
            QTest::mouseMove(sub, closeBox);
            QTest::mouseClick(sub, Qt::LeftButton, {}, closeBox);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!frmCompetitionSign::loaded());
            QCOMPARE(gbytFormOpen[11], uint8_t(0));
        }
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(storedRunway(), 9);
    }

    // A Tab out of the box is the user leaving it: the range box once, and
    // the focus back in the box. Clicking the window's title bar is not.
    void tabOutOfABadRunway_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("45") << QStringLiteral("45");
        QTest::newRow("-3") << QStringLiteral("-3");
    }

    void tabOutOfABadRunway()
    {
        QFETCH(QString, typed);
        frmCompetitionSign* w = openWindow();
        QVERIFY(w);
        clickKey(w, "Edit");
        QLineEdit* runway = w->txtCompetition[4];
        typeInto(runway, typed);
        QMdiSubWindow* sub = w->subWindow();
        const int titleY = titleBarButton(sub, QStyle::SC_TitleBarCloseButton).y();
        QTest::mouseClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 3, titleY));
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QVERIFY(w->editing());

        QTest::mouseClick(runway, Qt::LeftButton);
        prompts->expectBox(kRunwayRange, vbOK).title(QStringLiteral("Orvane"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(QApplication::focusWidget(), runway);
        QCOMPARE(runway->selectedText(), typed);
        QVERIFY(w->editing());

        // A good runway then goes through with Tab.
        typeInto(runway, QStringLiteral("27"));
        QTest::keyClick(runway, Qt::Key_Tab);
        QCOMPARE(runway->text(), QStringLiteral("09"));
        QCOMPARE(w->txtCompetition[6]->text(), QStringLiteral("27"));
        QCOMPARE(w->txtCompetition[10]->text(), QStringLiteral("90"));
    }

    // Edit puts the focus into the name box once it is unlocked: typing
    // lands there and Update stores it.
    void editTypesIntoTheName()
    {
        frmCompetitionSign* w = openWindow();
        QVERIFY(w);
        clickKey(w, "Edit");
        QCOMPARE(QApplication::focusWidget(), w->txtCompetition[0]);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" 2025"));
        QCOMPARE(w->txtCompetition[0]->text(), QStringLiteral("Test Cup 2025"));
        clickKey(w, "Update");
        QVERIFY(!w->editing());
        QCOMPARE(competition()->value(QStringLiteral("CompName")).toString(), QStringLiteral("Test Cup 2025"));
    }

    // The trophy list acts on a choice from its list only: Return after a
    // typed text adds nothing and chooses nothing.
    void trophyListTakesOnlyAChoiceFromTheList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::newRow("a stray name, Return") << QStringLiteral("Stray Cup") << int(Qt::Key_Return);
        QTest::newRow("a stray name, Enter") << QStringLiteral("Stray Cup") << int(Qt::Key_Enter);
        QTest::newRow("a listed name, Return") << QStringLiteral("Club Days") << int(Qt::Key_Return);
    }

    void trophyListTakesOnlyAChoiceFromTheList()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        frmCompetitionSign* w = openWindow();
        QVERIFY(w);
        QComboBox* list = w->cboCompetition;
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentText(), QStringLiteral("Nationals"));
        clickKey(w, "Edit");
        QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus == list || focus == list->lineEdit());
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, typed);
        QCOMPARE(list->currentText(), typed);
        QTest::keyClick(focus, Qt::Key(key));
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY(w->editing());
        clickKey(w, "Update");
        QCOMPARE(competition()->value(QStringLiteral("Trophy")).toInt(), 1);

        // A choice from the list is what the save stores.
        clickKey(w, "Edit");
        chooseEntry(list, QStringLiteral("Club Days"));
        QCOMPARE(list->currentText(), QStringLiteral("Club Days"));
        clickKey(w, "Update");
        QCOMPARE(competition()->value(QStringLiteral("Trophy")).toInt(), 2);
    }

    // A stored set that the section does not list: the filling's error box,
    // and no set chosen.
    void storedSetBeyondTheList()
    {
        prompts->expectBox(QStringLiteral("380  Invalid property value"))
            .title(QStringLiteral("frmCompetitionSign/FillCombo"));
        frmCompetitionSign* w = openWindow();
        QVERIFY(w);
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QCOMPARE(w->cboCompetition->count(), 3);
        QCOMPARE(w->cboCompetition->currentIndex(), -1);
        QCOMPARE(w->cboCompetition->currentText(), QStringLiteral("Select competion type"));
    }

    // Every caption and toolbar key whole at the size the window opens at,
    // in both states, and the window inside the main window's area.
    void everyCaptionWholeAtTheOpeningSize()
    {
        frmCompetitionSign* w = openWindow();
        QVERIFY(w);
        QStringList clipped = clippedCaptions(w->subWindow()) + hiddenToolKeys(w) + frameOutsideArea(w);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        clickKey(w, "Edit");
        clipped = clippedCaptions(w->subWindow());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

    // A name of the 55 characters the competition's column holds (written
    // by another version; the box takes 40 typed) shows whole and from its
    // start in the greyed box of browse, which cannot be scrolled, and again
    // after an edit of another box is saved.
    void aStoredLongNameShowsWholeInBrowse()
    {
        const QString name = QStringLiteral("Mezinárodní mistrovství v přesném létání Hradec Králové");
        QCOMPARE(name.size(), 55);
        gcnnDatabase.execute(QStringLiteral("UPDATE Competition SET CompName = ?"), {name});
        frmCompetitionSign* w = openWindow();
        QVERIFY(w);
        QLineEdit* box = w->txtCompetition[0];
        QCOMPARE(box->text(), name);
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(clippedBoxes(w).join(QLatin1Char('\n')), QString());
        clickKey(w, "Edit");
        typeInto(w->txtCompetition[3], QStringLiteral("LKHK"));
        clickKey(w, "Update");
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->text(), name);
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(clippedBoxes(w).join(QLatin1Char('\n')), QString());
    }

    // Print previews the stored record in the MDI area; the preview prints
    // it, here to a PDF file.
    void printPreviewsTheRecord()
    {
        frmCompetitionSign* w = openWindow();
        QVERIFY(w);
        clickKey(w, "Print");
        QMdiSubWindow* sub = main->findChild<QMdiArea*>()->activeSubWindow();
        QVERIFY(sub);
        auto* preview = qobject_cast<ReportPreview*>(sub->widget());
        QVERIFY(preview);
        QCOMPARE(sub->windowTitle(), QStringLiteral("Competition"));
        QCOMPARE(preview->layout().pageCount(), 1);
        const QString page = preview->layout().pageText(0);
        for (const char* expected : {"Test Cup", "1-2 June 2024", "Test Flying Club", "ESSB", "09/27", "Chief Judge",
                                     "Chairman of Jury", "Nationals", "Including Pentathlon", "Page 1 of 1"})
            QVERIFY2(page.contains(QString::fromLatin1(expected)), qPrintable(QString::fromLatin1(expected) + "\n" + page));

        const QString pdf = fx->folder() + QStringLiteral("competition.pdf");
        prompts->expectPrinter().toFile(pdf);
        QToolBar* bar = preview->findChild<QToolBar*>(QStringLiteral("tbrPreview"));
        QVERIFY(bar);
        QTest::mouseClick(bar->widgetForAction(bar->findChild<QAction*>(QStringLiteral("Print"))), Qt::LeftButton);
        QVERIFY2(prompts->done(), qPrintable(prompts->report()));
        const QString printed = pdfText(pdf);
        QVERIFY2(printed.contains(QStringLiteral("Test Cup")) && printed.contains(QStringLiteral("09/27")),
                 qPrintable(printed));
    }
};

QTEST_MAIN(TestFrmCompetitionSign)
#include "test_frmCompetitionSign.moc"
