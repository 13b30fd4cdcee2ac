#pragma once
// Gives gintPenalty the handicap classes 1..highest with the class-0 values,
// and puts the table back afterwards:
//
//   PenaltyClasses classes(2);
//   gintPenalty.set(14, 2, 40);   // class 2 differs at index 14

#include "database/Globals.h"

namespace orvane::testsupport {

struct PenaltyClasses {
    PenaltyTable saved = gintPenalty;
    explicit PenaltyClasses(int highest)
    {
        gintPenalty.resize(highest);
        for (int i = 0; i < PenaltyTable::IndexCount; ++i)
            for (int c = 0; c <= highest; ++c)
                gintPenalty.set(i, c, saved.at(i, 0));
    }
    ~PenaltyClasses() { gintPenalty = saved; }
};

} // namespace orvane::testsupport
