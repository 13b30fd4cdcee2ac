#pragma once
// The rows a track writer reads: the caller's stored track points in order.

#include "tolvex/Export.h"

namespace tolvex {

// The altitude of a point the logger gave none for (Track.Altitude's filler).
inline constexpr double NoAltitude = 99999;

struct TrackPoint {
    double latitude = 0;   // decimal degrees, north positive
    double longitude = 0;  // decimal degrees, east positive
    double time = 0;       // seconds since 1989-12-31 00:00 local time
    double altitude = NoAltitude; // feet, as Track.Altitude holds it
};

class TOLVEX_EXPORT TrackSource {
public:
    virtual ~TrackSource();
    // Moves to the first row; false when there is none.
    virtual bool first() = 0;
    // Moves to the next row; false past the last.
    virtual bool next() = 0;
    virtual TrackPoint current() const = 0;
};

} // namespace tolvex
