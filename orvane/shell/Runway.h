#pragma once
// The runway of the competition record: the box holds the lower-numbered end
// of the runway (01 to 18), the reciprocal box the other end (19 to 36) and
// the view box its bearing in degrees.

#include <QString>

namespace orvane {

struct RunwayEntry {
    bool refused = false;  // above 36 (or below 0): "Enter a value < 37! "
    int runway = 0;        // 1..18
    QString runwayText;    // two digits: "09"
    QString reciprocalText; // runway + 18: "27"
    QString viewText;      // runway x 10: "90"
};

// Normalises a typed runway from the number at the start of the text (0 when
// it begins with none): 0 is runway 18, 19 to 36 are taken from the other end.
RunwayEntry normaliseRunway(const QString& text);

} // namespace orvane
