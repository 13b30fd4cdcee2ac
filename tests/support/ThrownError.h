#pragma once
// The number of the orvane::Error a call throws (0 when it throws none), for
// tables of failures:
//   EXPECT_EQ(thrownErrorNumber([] { timeOfDayText(QVariant()); }), 94);
#include "common/Error.h"

#include <functional>

inline long thrownErrorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const orvane::Error& e) {
        return e.number();
    }
    return 0;
}
