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

#include <cstring>

int main(int argc, char** argv)
{
    // CTest hands each case its environment as "--env=NAME=VALUE" (the
    // locale, the test home): set before the application reads its locale.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--env=", 6) == 0) {
            const char* entry = argv[i] + 6;
            const char* eq = std::strchr(entry, '=');
            if (eq)
                qputenv(QByteArray(entry, int(eq - entry)).constData(), QByteArray(eq + 1));
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("OrvaneTest"));
    TestApplication::setOrganizationName(QStringLiteral("OrvaneTest"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
