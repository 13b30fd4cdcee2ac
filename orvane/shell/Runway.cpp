#include "shell/Runway.h"

#include "common/VbNumber.h"

namespace orvane {

RunwayEntry normaliseRunway(const QString& text)
{
    RunwayEntry e;
    // The limit applies to the number as typed: 36.5 lies beyond runway 36.
    const double v = typedLeadingValue(text);
    if (v > 36 || v < 0) {
        e.refused = true;
        return e;
    }
    int r = int(Fix(v));
    if (r == 0)
        r = 18;
    else if (r >= 19)
        r -= 18;
    e.runway = r;
    e.runwayText = QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
    e.reciprocalText = QString::number(r + 18);
    e.viewText = QString::number(r * 10);
    return e;
}

} // namespace orvane
