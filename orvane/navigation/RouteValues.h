#pragma once
// Values of a route that the route windows and the ui pieces built for them
// share: a refused entry and a route's leg rows.

#include "common/VbFormat.h"
#include "common/VbNumber.h"

#include <QString>

#include <optional>
#include <vector>

namespace orvane {

// A refused entry: the box text, its icon (vbCritical / vbExclamation as a
// MsgBox style) and the control index the focus goes to.
struct EntryRefusal {
    QString text;
    int style = 0;
    int box = 0;
};

// One Waypoint row of a route as the target windows see it: LegDist, LegTT
// and MapLegDist describe the leg that ends at this row (empty when Null).
struct LegRow {
    int wpSortKey = 0;
    double latitude = 0;  // north positive
    double longitude = 0; // west positive
    std::optional<double> legDist;
    std::optional<double> legTT;
    std::optional<double> mapLegDist;
};

// A route's legs: leg k (from 1) runs from row k to row k + 1.
inline int legCount(const std::vector<LegRow>& rows)
{
    return rows.size() < 2 ? 0 : int(rows.size()) - 1;
}

// A length on the map (mm) as a window reads it: the stored one, or, for a
// row stored without it (an import, an older file), its length in NM at the
// map scale to 0.1 mm, as the route's reload fills an empty MapLegDist.
// Nothing when neither can be had (no NM length, no scale).
inline std::optional<double> mapLengthMm(std::optional<double> storedMm, std::optional<double> nm, double scale)
{
    if (storedMm)
        return storedMm;
    if (!nm || scale <= 0)
        return std::nullopt;
    return roundHalfEven(nmToMm(*nm, scale), 1);
}

} // namespace orvane
