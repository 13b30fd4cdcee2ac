// The main of every GoogleTest suite: an application object (offscreen) so
// logic that uses Qt's event loop, fonts or painting runs as it does in the
// program. Suites of the core library get a QGuiApplication (they never link
// Widgets); suites of the UI library a QApplication.
#ifdef ORVANE_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("OrvaneTest"));
    TestApplication::setOrganizationName(QStringLiteral("OrvaneTest"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
