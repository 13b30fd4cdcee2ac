#pragma once
// The reference gate search: every track point through the formulas, as the
// search was first written. The tests compare the engine's search with it.
#include "navigation/TimingEngine.h"
#include <vector>

namespace orvane::test {

// Searches the rows of plannedTiming(in) over in.track, filling in each
// row's passage, time error and penalty.
void referenceGateSearch(const TimingInput& in, std::vector<TimingRow>& rows);

} // namespace orvane::test
