#include "shell/Runway.h"

#include "common/VbNumber.h"

namespace orvane {

RunwayEntry normaliseRunway(const QString& text)
{
    RunwayEntry e;
    const double v = Fix(plainValue(text));
    if (v > 36 || v < 0) {
        e.refused = true;
        return e;
    }
    int r = int(v);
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
