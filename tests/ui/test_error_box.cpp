// The error box a guarded procedure shows, as the program shows it (no
// scripted prompts): a short message under a long "object/procedure" title
// gets a box wide enough for its title, which the frame's title bar shows
// in bold beside the frame's icon and buttons.
#include "common/Error.h"
#include "ui/ErrorGuard.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace orvane;

class TestErrorBox : public QObject {
    Q_OBJECT

private slots:
    void titleShowsWhole_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("procedure");
        QTest::addRow("file info") << QStringLiteral("frmPentathlon") << QStringLiteral("FillInfo");
        QTest::addRow("report final") << QStringLiteral("frmPrintResPent") << QStringLiteral("Report_View_Final");
        QTest::addRow("short") << QStringLiteral("frmX") << QStringLiteral("Go");
    }
    void titleShowsWhole()
    {
        QFETCH(QString, object);
        QFETCH(QString, procedure);
        QWidget owner;
        owner.setObjectName(object);
        const QString title = object + QLatin1Char('/') + procedure;
        QString seenTitle;
        int seenWidth = 0;
        bool answered = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (!QTest::qWaitForWindowExposed(box))
                return;
            seenTitle = box->windowTitle();
            seenWidth = box->width();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            answered = true;
        });
        QVERIFY(!guard(&owner, procedure, [] { throw Error(err::TypeMismatch); }));
        QVERIFY(answered);
        QCOMPARE(seenTitle, title);
        // The title in bold, and the frame's icon and three buttons, each a
        // square as high as the title bar.
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        const int bar = std::max(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight),
                                 QFontMetrics(bold).height());
        const int needed = QFontMetrics(bold).horizontalAdvance(title) + 4 * bar;
        QVERIFY2(seenWidth >= needed, qPrintable(QStringLiteral("%1 wide, the title needs %2").arg(seenWidth).arg(needed)));
    }
};

QTEST_MAIN(TestErrorBox)
#include "test_error_box.moc"
