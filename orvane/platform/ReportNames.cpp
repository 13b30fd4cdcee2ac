#include "platform/ReportNames.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace orvane {

ReportControl& wrapName(ReportControl& field, Report& rpt, double minPointSize, double rowPointSize, int lines,
                        const QString& longest)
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
    if (!longest.isEmpty()) {
        // The lines the longest text takes in the rows' size, in the field's
        // width: the column then prints in that size, never every name
        // smaller for the sake of the longest.
        line.font.setPointSizeF(rowSize);
        const double need = reportTextRect(line, QRectF(0, 0, field.width, 14400), longest).height();
        const double one = linesHeight(rowSize, QStringLiteral("X"));
        lines = std::max(lines, int(std::ceil(need / one - 0.01)));
    }
    QStringList xs;
    for (int i = 0; i < std::max(2, lines); ++i)
        xs << QStringLiteral("X");
    const QString lineTexts = xs.join(QLatin1Char(' '));
    detail.height = std::max(detail.height,
                             field.top + int(std::ceil(linesHeight(rowSize, lineTexts))) + gap + 1);
    field.height = detail.height - field.top - gap;
    return field;
}

} // namespace orvane
