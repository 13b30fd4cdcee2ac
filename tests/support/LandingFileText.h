#pragma once
// The text of the judges' landing result file, for the tests of its reader
// and of the windows that import it.
//
//   std::string data = block(12) + "\r\n" + block(13);        // two competitors
//   group("Idle", "BoxB", "20", {NoseWheel})                  // one landing group

#include "judging/LandingPenalty.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace orvane::testsupport {

// One landing group: type key, box key, distance, 14 flags (those named set
// "True"), the unused item, and the separator when asked for.
inline std::string group(const std::string& type, const std::string& box, const std::string& dist,
                         std::initializer_list<int> set = {}, bool separator = true)
{
    std::string s = type + "," + box + "," + dist;
    for (int f = 0; f < LandingFlagCount; ++f)
        s += std::find(set.begin(), set.end(), f) != set.end() ? ",True" : ",False";
    s += ",x";
    if (separator)
        s += ",sep";
    return s;
}

// The acceptance scenario's four landings of a competitor in one block.
inline std::string block(int compNr)
{
    return "\"x;" + std::to_string(compNr) + "\"," + group("Normal", "BoxC", "7") + "," +
           group("Idle", "BoxB", "20", {NoseWheel}) + "," + group("Idle no flaps", "BoxA", "0", {FlapsOut}) + "," +
           group("Obstacle", "BoxH", "0", {Obstacle}, false);
}

} // namespace orvane::testsupport
