/*
 * Runs the Qt event loop once start-up yields a main window, and otherwise exits with 1.
 */
#include "shell/MainOrvane.h"
#include "shell/Startup.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    // Declared after app, so the window is destroyed first.
    std::unique_ptr<orvane::MainOrvane> window(orvane::Main());
    if (!window)
        return 1;
    return app.exec();
}
