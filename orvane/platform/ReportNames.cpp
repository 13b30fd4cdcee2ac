#include "platform/ReportNames.h"

#include <algorithm>
#include <cmath>

namespace orvane {

ReportControl& wrapName(ReportControl& field, Report& rpt, double minPointSize, double rowPointSize, int lines)
{
    const double rowSize = std::max(minPointSize, rowPointSize);
    field.wordWrap = true;
    field.minPointSize = minPointSize;
    ReportControl line = field;
    // The height of one line, or of two, in a size.
    const auto linesHeight = [&](double points, const QString& text) {
        line.font.setPointSizeF(points);
        return reportTextRect(line, QRectF(0, 0, 1, 14400), text).height();
    };
    // The second line ends a quarter of a line above the next row's first,
    // so that the two never read as one name; the row grows to hold two
    // lines of the smallest size and that gap.
    const int gap = int(std::ceil(linesHeight(field.font.pointSizeF(), QStringLiteral("X")) / 4));
    ReportSection& detail = rpt.section(QStringLiteral("Section1"));
    const QString lineTexts = lines > 2 ? QStringLiteral("X X X") : QStringLiteral("X X");
    detail.height = std::max(detail.height,
                             field.top + int(std::ceil(linesHeight(rowSize, lineTexts))) + gap + 1);
    field.height = detail.height - field.top - gap;
    return field;
}

} // namespace orvane
