// The error box a guarded procedure shows, as the program shows it (no
// scripted prompts): a short message under a long "object/procedure" title
// gets a box wide enough for its title, which the frame's title bar shows
// in bold beside the frame's icon and buttons.
#include "common/Error.h"
#include "ui/ErrorGuard.h"
#include "ui/FormRegistry.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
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

    // A stored name holding markup ("<b>Anna</b>") shows its brackets and its
    // line breaks in the message boxes, the input boxes and the windows'
    // labels: the same-person and replace-the-master questions ask about
    // the name as it is stored.
    void storedTextsShowAsTyped()
    {
        const QString name = QStringLiteral("<b>Anna</b> Berg");
        const QString question = QStringLiteral("Is competitor 4\n") + name + QStringLiteral("\nthe same person?");
        QString seenText;
        Qt::TextFormat seenFormat = Qt::RichText;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !QTest::qWaitForWindowExposed(box))
                return;
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label) {
                seenText = label->text();
                seenFormat = label->textFormat();
            }
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        QCOMPARE(MsgBox(question, vbYesNo | vbQuestion), vbYes);
        QCOMPARE(seenFormat, Qt::PlainText);
        QCOMPARE(seenText, question);

        QString prompt;
        Qt::TextFormat promptFormat = Qt::RichText;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog || !QTest::qWaitForWindowExposed(dialog))
                return;
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                if (label->text() == name) {
                    prompt = label->text();
                    promptFormat = label->textFormat();
                }
            dialog->reject();
        });
        InputBox(name, QStringLiteral("Start list"));
        QCOMPARE(promptFormat, Qt::PlainText);
        QCOMPARE(prompt, name);

        // A window's label, as every window's.
        MdiForm form(QStringLiteral("frmPlain"));
        auto* label = new QLabel(name, &form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), name);
    }
};

QTEST_MAIN(TestErrorBox)
#include "test_error_box.moc"
