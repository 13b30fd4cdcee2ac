// The shared small widgets: the picture box keeps and redraws its image, the
// upper-case edit, and the check list with its select-all box.
#include "ui/CommonWidgets.h"
#include "ui/PictureBox.h"

#include <QCheckBox>
#include <QTest>

using namespace orvane;

class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    void pictureBoxRedrawsOnResize()
    {
        PictureBox pic;
        pic.resize(200, 100);
        int draws = 0;
        pic.setDraw([&](TwipCanvas& c) {
            ++draws;
            c.Box(0, 0, c.ScaleWidth() / 2, c.ScaleHeight(), QBColor(12), true);
        });
        QCOMPARE(pic.image().pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(pic.image().pixelColor(190, 10), QColor(Qt::white));
        pic.paint([](TwipCanvas& c) { c.Box(c.ScaleWidth() * 0.9, 0, c.ScaleWidth(), c.ScaleHeight(), QBColor(9), true); });
        QCOMPARE(pic.image().pixelColor(195, 10), QColor(Qt::blue));
        const int before = draws;
        pic.resize(400, 100);
        pic.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pic));
        QVERIFY(draws > before);
        QCOMPARE(pic.image().size(), QSize(400, 100));
        QCOMPARE(pic.image().pixelColor(150, 10), QColor(Qt::red));
        QCOMPARE(pic.image().pixelColor(395, 10), QColor(Qt::white));  // what paint() added is gone
        pic.Cls();
        QCOMPARE(pic.image().pixelColor(10, 10), QColor(Qt::white));
    }

    void upperCaseAndCheckList()
    {
        UpperCaseLineEdit reg;
        QTest::keyClicks(&reg, "se-abc");
        QCOMPARE(reg.text(), QString("SE-ABC"));

        CheckListPanel panel("Select all competitors", "Unselect all competitors");
        panel.addItem("1 Anna", 1);
        panel.addItem("2 Bo", 2, true);
        QCOMPARE(panel.selectAll()->text(), QString("Select all competitors"));
        panel.selectAll()->setChecked(true);
        QCOMPARE(panel.checkedData(), (QList<QVariant>{1, 2}));
        QCOMPARE(panel.selectAll()->text(), QString("Unselect all competitors"));
        panel.setChecked(0, false);
        QVERIFY(!panel.selectAll()->isChecked());
        QCOMPARE(panel.selectAll()->text(), QString("Select all competitors"));
        QCOMPARE(panel.checkedData(), (QList<QVariant>{2}));
        panel.setChecked(0, true);
        QVERIFY(panel.selectAll()->isChecked());
        panel.selectAll()->setChecked(false);
        QVERIFY(panel.checkedData().isEmpty());
    }
};

QTEST_MAIN(TestWidgets)
#include "test_widgets.moc"
