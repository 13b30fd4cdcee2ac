// The main of every GoogleTest suite: a QApplication (offscreen) so logic that
// uses Qt's event loop, fonts or painting runs as it does in the program.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrvaneTest"));
    QApplication::setOrganizationName(QStringLiteral("OrvaneTest"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
