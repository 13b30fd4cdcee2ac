// The help window shows the compiled-in pages; a context without a page
// shows the index, and a second call reuses the one window.
#include "support/WindowTestScope.h"
#include "ui/Help.h"
#include "database/Prompts.h"
#include "ui/ErrorGuard.h"

#include <QMdiArea>
#include <QTest>
#include <QTextBrowser>

using namespace orvane;

// Checks which page address a help context gives, by number or by name, and that ShowHelp() shows
// the pages in one window of the MDI area. The scope must exist first, since it supplies that
// area, and it is handed the help hook before installServiceHooks() runs.
class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void pagesAndIndex()
    {
        testsupport::WindowTestScope scope(QSize(1000, 800));
        QMdiArea& area = *scope.area();
        scope.keep(gShowHelpHook);
        QVERIFY(QFile::exists(":/help/index.html"));
        QCOMPARE(helpPageUrl(0), QUrl("qrc:/help/index.html"));
        QCOMPARE(helpPageUrl(987654), QUrl("qrc:/help/index.html"));
        QCOMPARE(helpPageUrl("entry-windows"), QUrl("qrc:/help/entry-windows.html"));

        QCOMPARE(helpPageUrl("../index"), QUrl("qrc:/help/index.html"));
        installServiceHooks();
        ShowHelp(987654);
        frmHelp* w = frmHelp::loaded();
        QVERIFY(w);
        QVERIFY(w->browser()->toPlainText().contains("Orvane Help"));
        ShowHelp("entry-windows");
        // The same pointer, with one subwindow in the area, shows that the second call changed the
        // page and opened nothing new.
        QCOMPARE(frmHelp::loaded(), w);
        QVERIFY(w->browser()->toPlainText().contains("Keys while browsing"));
        QCOMPARE(area.subWindowList().size(), 1);
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
