#pragma once
// What the time-constants and wind windows use of the navigation-test window,
// beside what the track windows read (NavTestView): the test it shows, its
// start-list rows' wind cells and the recalculation hint on its two
// scheduling buttons. The navigation-test window hands itself to every
// window it opens.
#include "navtests/NavTestView.h"
#include <QString>

namespace orvane {

class NavTestHost : public NavTestView {
public:
    // The number in the test-number box (txtNavTest(0)); 0 when it holds none.
    virtual int shownTestNr() const = 0;
    // Writes the wind cell of a start-list row (from 1).
    virtual void setWindText(int row, const QString& text) = 0;
    // Colours button 0 ("&Optimize Takeoff Times") or 1 ("&Recalculate Time
    // on Track") to ask for a recalculation.
    virtual void askRecalculation(int button) = 0;
};

} // namespace orvane
