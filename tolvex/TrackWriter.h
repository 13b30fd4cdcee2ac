#pragma once
// GPX 1.0 and KML 2.0 texts of a stored track.

#include "tolvex/Export.h"
#include "tolvex/TrackSource.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace tolvex {

// The shortest decimal text of a value with at most 15 significant digits,
// "." as decimal point, never an exponent.
TOLVEX_EXPORT QString exportNumber(double value);

struct CourseSpeed {
    double course = 0;  // degrees, 0 <= course < 360
    double speed = 0;   // metres per second
};
// Course and speed from the previous point (lat, lon, Time) to this one.
// Throws orvane::Error 11 when both have the same Time.
TOLVEX_EXPORT CourseSpeed courseAndSpeed(const TrackPoint& previous, const TrackPoint& current);

// The document texts; progress(n) after each point. utcOffsetHours moves
// the points' local times to UTC; now is the moment of the export, written
// as its UTC instant whatever zone it is given in. A point with an altitude
// has it as its ele (metres).
TOLVEX_EXPORT QString gpxText(TrackSource& rows, double utcOffsetHours, const QDateTime& now,
                              const std::function<void(int)>& progress);
TOLVEX_EXPORT QString kmlText(TrackSource& rows, const QString& name, const std::function<void(int)>& progress);

} // namespace tolvex
