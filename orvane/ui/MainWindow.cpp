/*
 * Keeps the registered main window as a plain, non-owning pointer.
 */
#include "ui/MainWindow.h"

namespace orvane {

namespace {
MainWindow* g_main = nullptr;
} // namespace

MainWindow* mainWindow() { return g_main; }

void setMainWindow(MainWindow* main) { g_main = main; }

} // namespace orvane
