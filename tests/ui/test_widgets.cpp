// The shared small widgets: the picture box keeps and redraws its image and
// its drawing state between calls, the upper-case edit, the check list with
// its select-all box, the masked entry box typed into, and the focus steps.
#include "ui/CommonWidgets.h"
#include "ui/Focus.h"
#include "ui/MaskEdit.h"
#include "ui/PictureBox.h"
#include "support/WindowLayoutChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QTest>
#include <QVBoxLayout>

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

    void pictureBoxKeepsItsStateBetweenTwoCalls()
    {
        PictureBox pic;
        pic.resize(200, 100);
        pic.Cls();
        pic.paint([](TwipCanvas& c) {
            c.Scale(0, 0, 100, 100);                     // a user scale
            c.ForeColor = QBColor(12);
            c.FillColor = QBColor(9);
            c.FillStyleSolid = true;
            c.DrawWidth = 3;
            c.setFont(QFont("Liberation Sans", 14));
            c.CurrentX = 50;
            c.CurrentY = 50;
        });
        QCOMPARE(pic.canvasState().drawWidth, 3);
        pic.paint([](TwipCanvas& c) {
            // Nothing set here: the first call's state holds.
            QCOMPARE(c.ScaleWidth(), 100.0);
            QCOMPARE(c.ForeColor, QColor(Qt::red));
            QCOMPARE(c.font().pointSize(), 14);
            QCOMPARE(c.CurrentX, 50.0);
            c.LineTo(100, 50);                           // from the kept current point
            c.Box(0, 0, 20, 20, QColor(), true);
        });
        const QImage img = pic.image();
        QCOMPARE(img.pixelColor(150, 50), QColor(Qt::red));   // the line, right half only
        QCOMPARE(img.pixelColor(50, 50), QColor(Qt::white));
        QCOMPARE(img.pixelColor(10, 5), QColor(Qt::red));     // box filled in ForeColor ("BF")
        QCOMPARE(pic.canvasState().currentX, 20.0);
        pic.Cls();                                        // the point goes home, the scale stays
        QCOMPARE(pic.canvasState().currentX, 0.0);
        QVERIFY(pic.canvasState().userScale);
    }

    void maskEditShowsPromptsAndReadsTheTypedDigits()
    {
        MaskEdit msk("##:##");
        msk.show();
        QVERIFY(QTest::qWaitForWindowActive(&msk));
        QCOMPARE(msk.Text(), QString("__:__"));
        QCOMPARE(msk.ClipText(), QString());
        msk.setFocus();
        msk.setCursorPosition(0);
        QTest::keyClicks(&msk, "12");
        QCOMPARE(msk.Text(), QString("12:__"));
        QCOMPARE(msk.ClipText(), QString("12"));
        QTest::keyClicks(&msk, "3x0");                    // a letter has no place here
        QCOMPARE(msk.Text(), QString("12:30"));
        QCOMPARE(msk.ClipText(), QString("1230"));
        msk.setMaskedText("0905");
        QCOMPARE(msk.Text(), QString("09:05"));
        msk.setMaskedText("7:4");
        QCOMPARE(msk.Text(), QString("74:__"));

        MaskEdit reg(">AA-AAA");
        reg.setPromptChar('#');
        QCOMPARE(reg.Text(), QString("##-###"));
        reg.setMaskedText("seabc");
        QCOMPARE(reg.Text(), QString("SE-ABC"));
        QCOMPARE(reg.ClipText(), QString("SEABC"));
    }

    void focusStepsIgnoreActivationAndPopups()
    {
        QWidget w;
        auto* a = new QLineEdit(&w);
        auto* b = new QLineEdit(&w);
        auto* box = new QVBoxLayout(&w);
        box->addWidget(a);
        box->addWidget(b);
        QStringList seen;
        onFocusIn(a, [&] { seen << "in"; a->selectAll(); });
        onFocusOut(a, [&] { seen << "out"; });
        a->setText("45");
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        b->setFocus();
        QCoreApplication::processEvents();
        seen.clear();

        QTest::mouseClick(a, Qt::LeftButton);             // the user enters the box
        QCoreApplication::processEvents();
        QCOMPARE(seen, QStringList{"in"});
        QCOMPARE(a->selectedText(), QString("45"));       // the click did not undo the selection

        QMenu menu;                                       // a pop-up is no leaving
        menu.addAction("x");
        QTimer::singleShot(50, &menu, &QMenu::close);
        menu.exec(a->mapToGlobal(QPoint(0, 0)));
        QCoreApplication::processEvents();
        QCOMPARE(seen, QStringList{"in"});

        QTest::keyClick(a, Qt::Key_Tab);                  // the user leaves the box
        QCOMPARE(seen, (QStringList{"in", "out"}));
    }

    // A grid column narrowed to the widest piece of its texts that stays on
    // one line shows each text whole on more lines: "Echeverria-" breaks
    // after its hyphen, "PA28-181" (a hyphen before digits) never does.
    void narrowedColumnsShowTheirTextsWhole()
    {
        QWidget window;
        auto* box = new QVBoxLayout(&window);
        auto* grid = new QTableWidget(2, 2, &window);
        box->addWidget(grid);
        grid->setWordWrap(true);
        const QStringList columns[2] = {{"PA28-181", "C172"}, {"Echeverria-Oberhuber", "Bo Ek"}};
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 2; ++r)
                grid->setItem(r, c, new QTableWidgetItem(columns[c].at(r)));
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QFontMetrics cells(grid->font());
        const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
        for (int c = 0; c < 2; ++c) {
            int least = 0;
            for (const QString& t : columns[c])
                least = std::max(least, widestUnbrokenPart(cells, t) + margin);
            grid->setColumnWidth(c, least);
        }
        QVERIFY(grid->columnWidth(1) < cells.horizontalAdvance("Echeverria-Oberhuber"));
        grid->resizeRowsToContents();
        QApplication::processEvents();
        QCOMPARE(clippedGridTexts(&window).join('\n'), QString());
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

    // A list of the competitor import's width whose entries' last column
    // breaks into lines, more entries than it shows, filled while shown and
    // while hidden: each entry stands whole, clear of the next.
    void wrappedEntriesStandClearOfEachOther()
    {
        for (const bool filledShown : {true, false}) {
            QWidget window;
            window.resize(374, 420);
            auto* box = new QVBoxLayout(&window);
            auto* panel = new CheckListPanel("Select all competitors", "Unselect all competitors", &window);
            box->addWidget(panel);
            const auto fill = [&] {
                for (int i = 0; i < 12; ++i)
                    panel->addItem(QString("Zilvinas %1 ,Kazlauskas\tLY-ABC\t%1\theld, differs: aircraft LY-ABC \u2192 "
                                           "LY-XYZ, TAS 100 kt \u2192 85 kt, e-mail, street, city, mobile phone")
                                       .arg(i),
                                   i);
            };
            if (!filledShown)
                fill();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            if (filledShown)
                fill();
            QListWidget* list = panel->list();
            const auto covered = [list] {
                QStringList out;
                for (int i = 0; i + 1 < list->count(); ++i) {
                    const QRect a = list->visualItemRect(list->item(i));
                    const QRect b = list->visualItemRect(list->item(i + 1));
                    // The row is as high as its entry's lines at the list's
                    // width now (painted taller, they would cover the next).
                    if (a.bottom() >= b.top() || list->sizeHintForRow(i) > a.height())
                        out << QString("%1: rows %2-%3 and %4, %5 px needed").arg(i).arg(a.top()).arg(a.bottom())
                                   .arg(b.top()).arg(list->sizeHintForRow(i));
                }
                return out.join('\n');
            };
            QTRY_VERIFY2(covered().isEmpty(), qPrintable(covered()));
        }
    }
};

QTEST_MAIN(TestWidgets)
#include "test_widgets.moc"
