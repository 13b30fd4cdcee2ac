#pragma once
// Program-wide state of the navigation tests.
#include <cstdint>

namespace orvane {

// The default GPS-UTC leap seconds a new navigation test takes (settings key
// Properties/LeapSec, loaded by the navigation-test and time-constants windows).
inline int16_t gintLeapSec = 0;

} // namespace orvane
