#pragma once
// A main window for tests of windows that reach it: it only counts the
// competition and penalty windows' openings and answers everything else with
// nothing.
#include "ui/MainWindow.h"

namespace orvane::testsupport {

struct CountingMainWindow : MainWindow {
    int opened = 0;
    int penaltyOpened = 0;
    ViewerHooks hooks;
    QMainWindow* mainWidget() override { return nullptr; }
    void SetButtons(bool) override {}
    void Properties() override {}
    int ScaleHeight() const override { return 0; }
    QMenu* menu(const QString&) const override { return nullptr; }
    QAction* action(const QString&) const override { return nullptr; }
    QLabel* sbMainPanel(int) const override { return nullptr; }
    void openCompetitionWindow() override { ++opened; }
    void openPenaltyWindow() override { ++penaltyOpened; }
    ViewerHooks& viewerHooks() override { return hooks; }
};

} // namespace orvane::testsupport
