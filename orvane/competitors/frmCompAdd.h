#pragma once
// frmCompAdd: which competitors fly the current navigation test. The left
// list holds the competitors without a start-list row in the test, the right
// one the test's start list; the four keys move them across, and a removal
// offers to delete what the competitor already has in the test. Only the
// navigation-test window opens it, through its NavTestLink:
//
//   frmCompAdd::showFor(link);       // key "Comp": show, or bring forward
//   frmCompAdd::navTestMoved();      // after moving to another test
//   frmCompAdd::navTestUnloaded();   // its unload: closes this, gintNavTestNr = 0

#include "competitors/NavTestLink.h"
#include "ui/FormRegistry.h"

#include <array>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace orvane {

class frmCompAdd : public Form<frmCompAdd> {
    Q_OBJECT
public:
    frmCompAdd();

    std::array<QListWidget*, 2> lstComp{};
    std::array<QPushButton*, 4> cmdComp{};
    std::array<QLabel*, 2> lblCompAdd{};

    static frmCompAdd* showFor(NavTestLink* link);
    static void navTestMoved();
    static void navTestUnloaded();

    // Reloads both lists for the test in gintNavTestNr.
    void lstCompLoad();

protected:
    void Form_Load() override;

private:
    void cmdComp_Click(int index);
    // Removes one competitor (or all): asks about related records first.
    void removeCompetitors(std::optional<int> compNr);
    void refresh();

    int mintNavTestCount = 0;
    static inline NavTestLink* s_link = nullptr;
};

} // namespace orvane
