// The photo import window opened by the photo window's "Import" key: photo
// names lose every blank, a photo in a turn lands on the first leg only, a
// refused photo is listed by its code, and the window closes with its opener.
// Like the canvas window, it is a TargetImportWindow (frmImpTargets) on
// PointImportWindow (frmImpPoints).
#include "exchange/frmImpPhoto.h"
#include "ImportWindowFixture.h"
#include "routes/frmPhoto.h"
#include "support/ScriptedPrompts.h"
#include "support/WindowLayoutChecks.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using namespace orvane;
using namespace orvane::testsupport;

class TestFrmImpPhoto : public QObject {
    Q_OBJECT
    ImportWindowFixture f;

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void importPlacesPhotosOnTheFirstLeg()
    {
        frmRoute* route = f.openRoutes();
        frmPhoto* photo = f.openFrom<frmPhoto>(route, "Photos");
        QVERIFY(photo);
        frmImpPhoto* w = f.openFrom<frmImpPhoto>(photo, "Import");
        QVERIFY(w);
        QCOMPARE(w->caption(), QString("Import Photo from Google Earth file"));
        QCOMPARE(w->cmdImp[1]->objectName(), QString("cmdImpPhoto1"));
        QCOMPARE(w->cmdImp[1]->text(), QString("Import Photo"));
        QVERIFY(closeAtRightEnd(w->toolbar));
        QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));

        ScriptedPrompts prompts;
        prompts.expectOpenFile(f.writeKml("none.kml", {{"C3", 0, 0}})).title("Select Photos");
        prompts.expectBox("There is no photos in the file").title("No Photos");
        QTest::mouseClick(w->cmdImp[0], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));

        prompts.expectOpenFile(f.writeKml("photos.kml",
                                          {{"P3 bridge", metresAsDegrees(4000), 0},
                                           {"P3/bridge", metresAsDegrees(5000), -metresAsDegrees(1000)},
                                           {"P2", 10 * NM - metresAsDegrees(20), metresAsDegrees(20)},
                                           {"P4", metresAsDegrees(5000), metresAsDegrees(3000)}}));
        QTest::mouseClick(w->cmdImp[0], Qt::LeftButton);
        QVERIFY(w->cmdImp[1]->isEnabled());
        prompts.expectBox("The following Photo were not imported").containing().title("Import Photo");
        prompts.expectBox("2 Photo are imported to route Alpha").title("Import Photo");
        QTest::mouseClick(w->cmdImp[1], Qt::LeftButton);
        QVERIFY2(prompts.done(), qPrintable(prompts.report()));
        QCOMPARE(f.rows("SELECT LegNr, PhotoNr, ImgNr, LegDistMap FROM Photo ORDER BY PhotoNr"),
                 QStringList({"1|2|0|74", "1|3|0|20"}));
        QCOMPARE(photo->list->topLevelItemCount(), 2);

        photo->unloadForm();
        QVERIFY(!frmImpPhoto::loaded());
    }
};

QTEST_MAIN(TestFrmImpPhoto)
#include "test_frmImpPhoto.moc"
