// The parts the logger download and track import windows share, in a window
// of their own driven as a user drives them: the close toolbar, the two
// option pairs of the time corrections and the minute boxes of the selected
// records.
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"
#include "support/WindowTestScope.h"

#include "tracks/frmTrackParts.h"
#include "ui/FormRegistry.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

using namespace orvane;

namespace {

// Puts the close toolbar and the correction frames into a bare form, then checks their captions,
// places and answers to clicks and keys. The host form makes the five labels and hands them to
// buildCorrectionFrames, and keeps the returned frames, options and boxes for the tests to reach.
// TestTrackParts opens a new host before each test and works through two helpers, one that clicks
// an option and one that reads the state of all four as a string.
class frmPartsHost : public Form<frmPartsHost> {
public:
    frmPartsHost() : Form(QStringLiteral("frmPartsHost"))
    {
        auto* top = new QVBoxLayout(this);
        bar = closeToolBar(this, QStringLiteral("tbrHost"));
        top->addWidget(bar);
        // The loop variable is a reference to the pointer, so the array itself is filled. This
        // must come before buildCorrectionFrames, which receives the pointers as they are at the
        // call.
        for (QLabel*& l : labels)
            l = new QLabel(this);
        parts = buildCorrectionFrames(this, QStringLiteral("Host"),
                                      {labels[0], labels[1], labels[2], labels[3], labels[4]});
        labels[0]->setText(QStringLiteral("Add 2 hours local time correction."));
        labels[1]->setText(QStringLiteral("Add 18 leap seconds."));
        // Only frames 0 and 3 are placed here; frames 1 and 2 hold the two option pairs.
        top->addWidget(parts.fra[0]);
        top->addWidget(parts.fra[3]);
    }
    QToolBar* bar = nullptr;
    std::array<QLabel*, 5> labels{};
    CorrectionFrames parts;
};

} // namespace

class TestTrackParts : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    frmPartsHost* w = nullptr;

    // Options 0 and 1 are the UTC pair, 2 and 3 the leap second pair; in both the even index is
    // "No" and the odd one "Yes".
    QRadioButton* opt(int i) const { return w->parts.opt[size_t(i)]; }
    // A click on an option's round indicator.
    void choose(int i) const { QTest::mouseClick(opt(i), Qt::LeftButton, {}, QPoint(6, opt(i)->height() / 2)); }
    // Gives one character per option in index order, "x" for checked. With options 1 and 2 checked
    // it returns ".xx.", so one comparison covers both pairs.
    QString checked() const
    {
        QString s;
        for (int i = 0; i < 4; ++i)
            s += opt(i)->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
        return s;
    }

private slots:
    // Qt Test runs this before every test function, so no test sees options or texts left by
    // another. The scope has to exist first, since its area is waited on below.
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>(QSize(800, 600));
        w = frmPartsHost::open();
        QVERIFY(QTest::qWaitForWindowExposed(scope->area()));
    }
    void cleanup() { scope.reset(); }

    void framesCarryTheirCaptionsNamesAndTips()
    {
        const char* frames[] = {"Time corrections", "", "", "Selected records"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(w->parts.fra[size_t(i)]->objectName(), QStringLiteral("fraHost(%1)").arg(i));
            QCOMPARE(w->parts.fra[size_t(i)]->title(), QString(frames[i]));
            QCOMPARE(opt(i)->objectName(), QStringLiteral("optHost(%1)").arg(i));
            QCOMPARE(opt(i)->text(), QString(i % 2 ? "Yes" : "No"));
        }
        QCOMPARE(w->labels[2]->text(), QString("From"));
        QCOMPARE(w->labels[3]->text(), QString("min. before T/O  to"));
        QCOMPARE(w->labels[4]->text(), QString("min. after calculated time at FP."));
        QCOMPARE(w->parts.txt[0]->objectName(), QString("txtHost(0)"));
        QCOMPARE(w->parts.txt[0]->toolTip(), QString("Limits the time before takeoff from which trackrecords are collected."));
        QCOMPARE(w->parts.txt[1]->toolTip(),
                 QString("Limits the time after calculates time for landing to which trackrecords are collected."));
        // Each pair's label stands to its right, the after-label below the boxes.
        QVERIFY(w->labels[0]->geometry().left() >= w->parts.fra[1]->geometry().right());
        // geometry() is relative to the parent widget, so these comparisons mean something only
        // between widgets with the same parent.
        QVERIFY(w->labels[1]->geometry().top() >= w->parts.fra[1]->geometry().bottom());
        QVERIFY(w->labels[4]->geometry().top() >= w->parts.txt[0]->geometry().bottom());
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
        // The labels' texts come later; the longest still fits, and hiding
        // the leap pair leaves its room for when it shows again.
        w->labels[0]->setText(QStringLiteral("Add -12.75 hours local time correction."));
        // Taken after the long text is set and before anything is hidden, so that the later
        // comparison shows the effect of hiding alone.
        const int height = w->parts.fra[0]->height();
        w->parts.fra[2]->hide();
        w->labels[1]->hide();
        // Hiding only posts a layout request. Delivering it now makes the layout settle before the
        // height is read; otherwise the old height could pass unchanged.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(w->parts.fra[0]->height(), height);
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
    }

    void theTwoPairsChooseApart()
    {
        ScriptedPrompts none;
        QCOMPARE(checked(), QString(".xx.")); // UTC "Yes", leap "No"
        choose(0);
        // Clicking option 0 clears option 1 and leaves option 2 alone: ".xx." becomes "x.x.".
        QCOMPARE(checked(), QString("x.x."));
        choose(3);
        QCOMPARE(checked(), QString("x..x"));
        // The arrow keys move within a pair only.
        opt(3)->setFocus();
        QTest::keyClick(opt(3), Qt::Key_Left);
        QCOMPARE(checked(), QString("x.x."));
        // The key goes to option 2 because the Left key has just moved the choice there; Right
        // takes it back to option 3, and the focus goes with it.
        QTest::keyClick(opt(2), Qt::Key_Right);
        QCOMPARE(checked(), QString("x..x"));
        QVERIFY(opt(3)->hasFocus());
        QVERIFY2(none.done(), qPrintable(none.report()));
    }

    void minuteBoxesTakeTypedText()
    {
        w->parts.txt[0]->setFocus();
        QTest::keyClicks(w->parts.txt[0], "15");
        QTest::keyClick(w->parts.txt[0], Qt::Key_Tab);
        QVERIFY(w->parts.txt[1]->hasFocus());
        QTest::keyClicks(w->parts.txt[1], "30");
        // Typing adds to what a box holds, so the exact match also shows that both boxes started
        // empty.
        QCOMPARE(w->parts.txt[0]->text(), QString("15"));
        QCOMPARE(w->parts.txt[1]->text(), QString("30"));
    }

    void theCloseKeyUnloadsTheWindow()
    {
        QAction* close = w->bar->findChild<QAction*>(QStringLiteral("Close"));
        QVERIFY(close);
        QCOMPARE(w->bar->actions().last(), close);
        QCOMPARE(close->toolTip(), QString("Close Form..."));
        QWidget* key = w->bar->widgetForAction(close);
        // The key sits at the toolbar's right end.
        QVERIFY(key->geometry().right() > w->bar->width() / 2);
        // The spy must be connected before the click, or the signal would be missed.
        QSignalSpy unloaded(w, &MdiForm::unloaded);
        QTest::mouseClick(key, Qt::LeftButton);
        QCOMPARE(unloaded.count(), 1);
        // Asks the class and not w, since the window has been unloaded by the click.
        QVERIFY(!frmPartsHost::loaded());
    }
};

QTEST_MAIN(TestTrackParts)
#include "test_frmTrackParts.moc"
