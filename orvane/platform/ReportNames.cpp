#include "platform/ReportNames.h"

#include <algorithm>
#include <cmath>

namespace orvane {

ReportControl& wrapName(ReportControl& field, Report& rpt, double minPointSize, double rowPointSize, int lines)
{
    const double rowSize = std::max(minPointSize, rowPointSize);
    field.wordWrap = true;
    field.minPointSize = minPointSize;
    // The last line ends half a line above the next row's first, so that
    // the two never read as one name; the row grows to hold two lines of
    // the smallest size and that gap.
    const int gap = int(std::ceil(reportLinesHeight(field, field.font.pointSizeF(), 1) / 2));
    ReportSection& detail = rpt.section(QStringLiteral("Section1"));
    detail.height = std::max(detail.height,
                             field.top + int(std::ceil(reportLinesHeight(field, rowSize, std::max(2, lines)))) + gap + 1);
    field.height = detail.height - field.top - gap;
    // Laid out, the rows grow further where a bound name takes more lines
    // in the rows' size (a name in capitals): the column then prints in
    // that size, never every name smaller for the sake of one.
    field.wrapRowPointSize = rowSize;
    field.wrapGap = gap;
    return field;
}

} // namespace orvane
