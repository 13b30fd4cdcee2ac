#pragma once
// The program-wide values the navigation-test window sets for the windows it
// opens (logger download, track import) and for new tests. gintNavTestNr and
// gbolOptLG live in database/Globals.h.

#include <cstdint>

namespace orvane {

class NavTestView;

// Logger family (GpsTypeNo 1 to 9) chosen in the GPS menu; the download
// window sets it again when the user picks another family.
inline int16_t gintGpsType = 1;
// Minutes from the finish point to the landing gate of the current test
// (0 when the route has no landing gate or the test holds no value).
inline int16_t gintTimeToLG = 0;
// The navigation-test window while it is loaded; nullptr otherwise.
inline NavTestView* gNavTestView = nullptr;
// The default GPS-UTC leap seconds a new navigation test takes (settings key
// Properties/LeapSec, loaded by the navigation-test and time-constants windows).
inline int16_t gintLeapSec = 0;

} // namespace orvane
