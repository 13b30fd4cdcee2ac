// The window registry: one instance per window class, slots written at load
// and unload, a closed window rebuilt and loaded again, FindForm in load
// order, and placement in twips.
#include "support/ScriptedPrompts.h"
#include "support/WindowTestScope.h"
#include "ui/FormRegistry.h"
#include "ui/ReportPreview.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTest>

using namespace orvane;

namespace {

class frmAlpha : public Form<frmAlpha> {
public:
    frmAlpha() : Form("frmAlpha", 5) { ++built; }
    static inline int built = 0;
    static inline int loads = 0;
    static inline bool refuse = false;

protected:
    void Form_Load() override { ++loads; }
    bool Form_QueryUnload() override { return !refuse; }
};

class frmBeta : public Form<frmBeta> {
public:
    frmBeta() : Form("frmBeta", 26) {}
};

// Place and fixed size set in the constructor, before the window has its frame.
class frmFixed : public Form<frmFixed> {
public:
    frmFixed() : Form("frmFixed", 7)
    {
        setGeometryTwips(600, 300, 0, 0);
        setFixedSizeTwips(5000, 3000);
    }
};

class frmGamma : public Form<frmGamma> {
public:
    frmGamma() : Form("frmGamma", 26) {}
};

class frmQuiet : public Form<frmQuiet> {
public:
    frmQuiet() : Form("frmQuiet", 12) { setSlotValues(0, 0); }
};

class frmNoSlot : public Form<frmNoSlot> {
public:
    frmNoSlot() : Form("frmNoSlot") {}
};

// A window of its own beside the main window, registered like the others.
class frmOwn : public Form<frmOwn> {
public:
    frmOwn() : Form("frmOwn", 30) { setTopLevel(); }
};

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::WindowTestScope> scope;
    QMdiArea* area = nullptr;

    static void flushDeletes() { testsupport::WindowTestScope::flushDeletes(); }

private slots:
    void init()
    {
        scope = std::make_unique<testsupport::WindowTestScope>();
        area = scope->area();
    }
    void cleanup() { scope.reset(); }

    void topLevelWindowIsRegisteredButNotAChild()
    {
        frmOwn* w = frmOwn::open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(!w->subWindow());
        QVERIFY(w->isWindow());
        QVERIFY(area->subWindowList().isEmpty());
        QCOMPARE(int(gbytFormOpen[30]), 1);
        QCOMPARE(FindForm("frmOwn"), static_cast<MdiForm*>(w));
        QCOMPARE(frmOwn::open(), w);                     // one instance, brought forward
        QVERIFY(w->close());
        flushDeletes();
        QCOMPARE(int(gbytFormOpen[30]), 0);
        QVERIFY(!frmOwn::loaded());
        QVERIFY(!FindForm("frmOwn"));
    }

    void slotsAcrossLoadAndUnload()
    {
        QVERIFY(!frmAlpha::loaded());
        QCOMPARE(int(gbytFormOpen[5]), 0);
        frmAlpha* a = frmAlpha::instance();           // hidden load
        QCOMPARE(int(gbytFormOpen[5]), 1);
        QVERIFY(!a->subWindow()->isVisible());
        QCOMPARE(frmAlpha::instance(), a);             // one instance
        const int loads = frmAlpha::loads;
        frmAlpha::open();
        QVERIFY(a->subWindow()->isVisible());
        QCOMPARE(area->activeSubWindow(), a->subWindow());
        QCOMPARE(frmAlpha::loads, loads);             // showing does not load again

        QPointer<frmAlpha> old = a;
        QVERIFY(a->unloadForm());
        QCOMPARE(int(gbytFormOpen[5]), 0);
        QVERIFY(!frmAlpha::loaded());
        flushDeletes();
        QVERIFY(old.isNull());                        // closing deletes it

        const int built = frmAlpha::built;
        frmAlpha* b = frmAlpha::open();               // a new one, loaded again
        QCOMPARE(frmAlpha::built, built + 1);
        QCOMPARE(frmAlpha::loads, loads + 1);
        QCOMPARE(int(gbytFormOpen[5]), 1);
        QVERIFY(b->isFormLoaded());
    }

    void refusedCloseKeepsWindowAndSlot()
    {
        frmAlpha* a = frmAlpha::open();
        frmAlpha::refuse = true;
        QVERIFY(!a->unloadForm());
        QVERIFY(!a->subWindow()->close());
        frmAlpha::refuse = false;
        QCOMPARE(int(gbytFormOpen[5]), 1);
        QCOMPARE(frmAlpha::loaded(), a);
    }

    void sharedQuietAndMissingSlots()
    {
        frmBeta::instance();
        QCOMPARE(int(gbytFormOpen[26]), 1);
        frmGamma::instance();
        frmGamma::loaded()->unloadForm();
        QCOMPARE(int(gbytFormOpen[26]), 0);           // the last writer wins, as with one shared flag
        frmQuiet::instance();
        QCOMPARE(int(gbytFormOpen[12]), 0);
        frmNoSlot::instance();
        QVERIFY(frmNoSlot::isLoaded());
        frmBeta::loaded()->setSlotValues(2, 0);         // a window's own working value
        QCOMPARE(int(gbytFormOpen[26]), 2);
    }

    void findFormInLoadOrder()
    {
        frmBeta::instance();
        frmAlpha::instance();
        QCOMPARE(FindForm("frmAlpha", "frmBeta"), static_cast<MdiForm*>(frmBeta::loaded()));
        QCOMPARE(FindForm("frmAlpha"), static_cast<MdiForm*>(frmAlpha::loaded()));
        QCOMPARE(FindForm("frmalpha", "nothing"), nullptr);   // names compare exactly
        QCOMPARE(loadedForms().size(), 2);

        gfrmCalling = frmBeta::loaded();
        frmBeta::loaded()->unloadForm();
        flushDeletes();
        QVERIFY(gfrmCalling.isNull());
    }

    void placementInTwips()
    {
        QCOMPARE(twipsToPx(1440), int(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch())));
        frmAlpha* a = frmAlpha::open();
        a->setGeometryTwips(300, 600, 4500, 3000);
        QCOMPARE(a->subWindow()->pos(), QPoint(twipsToPx(300), twipsToPx(600)));
        QCOMPARE(a->twWidth(), int(std::lround(pxToTwips(twipsToPx(4500)))));

        CenterChild(a, -1, -1);
        const QSize c = area->viewport()->size();
        const QSize s = a->subWindow()->size();
        QCOMPARE(a->subWindow()->x(), c.width() / 2 - s.width() / 2);
        QCOMPARE(a->subWindow()->y(), std::max(0, c.height() / 2 - s.height() / 2 - twipsToPx(350)));
        CenterChild(a, 120, 240);
        QCOMPARE(a->subWindow()->pos(), QPoint(twipsToPx(120), twipsToPx(240)));
        PlaceForm(a, -1, 1000);
        QCOMPARE(a->subWindow()->pos(), QPoint(c.width() / 2 - s.width() / 2, twipsToPx(1000)));
    }

    // The scripted prompts report through Qt Test here: an unexpected box
    // fails the test function (expected here) and is answered without blocking.
    void scriptedPromptsFailAQtTest()
    {
        ScriptedPrompts prompts;
        prompts.expectBox("Saved").title("Orvane");
        QCOMPARE(MsgBox("Saved", vbInformation), vbOK);
        QVERIFY(prompts.done());
        QEXPECT_FAIL("", "an unexpected box fails the test", Continue);
        QCOMPARE(MsgBox("Delete?", vbYesNo | vbQuestion), vbNo);
        QVERIFY(!prompts.done());
        QVERIFY(prompts.report().contains("unexpected message box \"Delete?\""));
        prompts.clear();
    }

    void fixedBorderKeepsSizeAndHasNoMinMax()
    {
        frmBeta* b = frmBeta::open();
        b->setFixedSizeTwips(6000, 4000);
        QCOMPARE(b->subWindow()->size(), QSize(twipsToPx(6000), twipsToPx(4000)));
        QVERIFY(!(b->subWindow()->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(b->subWindow()->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(b->subWindow()->isVisible());

        frmFixed* f = frmFixed::open();
        QCOMPARE(f->subWindow()->size(), QSize(twipsToPx(5000), twipsToPx(3000)));
        QCOMPARE(f->subWindow()->pos(), QPoint(twipsToPx(600), twipsToPx(300)));
        QVERIFY(!(f->subWindow()->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(f->subWindow()->isVisible());
    }

    // While the area shows a window maximised, a window opened next fills
    // the area as well (the older ones behind it, out of reach), as it does
    // when it is brought forward again; a fixed-border window, which cannot
    // be maximised, opens at its own size in front of them.
    void aWindowOpenedWhileMaximisedFillsTheArea()
    {
        area->resize(1024, 700);
        frmAlpha* a = frmAlpha::open();
        QMdiSubWindow* aSub = a->subWindow();
        aSub->showMaximized();
        QTRY_VERIFY(aSub->isMaximized());
        const QRect room(QPoint(0, 0), area->viewport()->size());
        QCOMPARE(aSub->geometry(), room);

        frmBeta* b = frmBeta::open();
        QTRY_VERIFY(b->subWindow()->isMaximized());
        QCOMPARE(b->subWindow()->geometry(), room);
        QCOMPARE(area->activeSubWindow(), b->subWindow());
        QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), b->subWindow());

        frmFixed* f = frmFixed::open();
        QCOMPARE(f->subWindow()->size(), QSize(twipsToPx(5000), twipsToPx(3000)));
        QCOMPARE(area->activeSubWindow(), f->subWindow());
        QVERIFY(b->subWindow()->isMaximized());

        frmAlpha::open();
        QTRY_VERIFY(aSub->isMaximized());
        QCOMPARE(aSub->geometry(), room);
        QCOMPARE(area->activeSubWindow(), aSub);
    }

    // A preview maximised, a fixed-border window opened in front of it at
    // its own size, a second preview opened from it and closed again: the
    // fixed window comes back at its own size and place, never maximised in
    // the area's corner, and the first preview stays maximised behind it;
    // twice, so nothing of the first time lingers.
    void aFixedWindowComesBackAtItsSizeWhenAMaximisedPreviewCloses()
    {
        area->resize(1024, 700);
        const QRect room(QPoint(0, 0), area->viewport()->size());
        Report first;
        first.caption = QStringLiteral("Navigation");
        QMdiSubWindow* navigation = showReport(first)->subWindow();
        navigation->showMaximized();
        QTRY_VERIFY(navigation->isMaximized());

        frmFixed* f = frmFixed::open();
        QMdiSubWindow* fSub = f->subWindow();
        const QRect own(QPoint(twipsToPx(600), twipsToPx(300)), QSize(twipsToPx(5000), twipsToPx(3000)));
        QCOMPARE(fSub->geometry(), own);
        QVERIFY(navigation->isMaximized());

        for (int round = 0; round < 2; ++round) {
            Report second;
            second.caption = QStringLiteral("Final");
            QMdiSubWindow* preview = showReport(second)->subWindow();
            QTRY_COMPARE(area->activeSubWindow(), preview);
            preview->showMaximized();
            QTRY_VERIFY(preview->isMaximized());
            preview->close();
            flushDeletes();
            QTRY_COMPARE(area->activeSubWindow(), fSub);
            QVERIFY(!fSub->isMaximized());
            QCOMPARE(fSub->geometry(), own);
            QVERIFY(navigation->isMaximized());
            QCOMPARE(navigation->geometry(), room);
            QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), fSub);
        }
    }
};

QTEST_MAIN(TestRegistry)
#include "test_registry.moc"
