#pragma once
// What the competitor selection needs of the navigation-test window: the
// current test and the redraw of its start-list grid. The navigation-test
// window implements it and hands itself to the selection window when its
// key "Comp" shows it; it also calls the selection's lstCompLoad after moving
// to another test and unloads the selection when it unloads itself (and sets
// gintNavTestNr to 0).

#include <cstdint>

namespace orvane {

class NavTestLink {
public:
    virtual ~NavTestLink() = default;
    // The current test (gintNavTestNr).
    virtual int16_t navTestNr() const = 0;
    // Reopens the test's start list and redraws the start-list grid.
    virtual void Fill_FlxGrid() = 0;
    // A competitor or aircraft was stored: the start list shows the names,
    // countries, registrations and types as stored now.
    virtual void competitorsChanged() { Fill_FlxGrid(); }
};

// The loaded navigation-test window (it sets and clears this itself), so
// that the competitor and aircraft windows redraw its start list after a
// save; nullptr while none is loaded.
inline NavTestLink* gNavTestLink = nullptr;

inline void tellNavTestCompetitorsChanged()
{
    if (gNavTestLink)
        gNavTestLink->competitorsChanged();
}

} // namespace orvane
