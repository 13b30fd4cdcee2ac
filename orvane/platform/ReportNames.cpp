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
    // The height of a text in a size, wrapped in a box one twip wide.
    const auto linesHeight = [&](double points, const QString& text) {
        line.font.setPointSizeF(points);
        return reportTextRect(line, QRectF(0, 0, 1, 14400), text).height();
    };
    // n lines of text, as "X X … X" wraps in a box one twip wide.
    const auto linesOf = [](int n) {
        QStringList xs;
        for (int i = 0; i < n; ++i)
            xs << QStringLiteral("X");
        return xs.join(QLatin1Char(' '));
    };
    // The last line ends half a line above the next row's first, so that
    // the two never read as one name; the row grows to hold two lines of
    // the smallest size and that gap.
    const int gap = int(std::ceil(linesHeight(field.font.pointSizeF(), QStringLiteral("X")) / 2));
    ReportSection& detail = rpt.section(QStringLiteral("Section1"));
    if (!longest.isEmpty()) {
        // The lines the longest text takes in the rows' size, in the field's
        // width: the column then prints in that size, never every name
        // smaller for the sake of the longest. Lines are counted against n
        // lines' own height: the leading between lines makes three lines
        // more than three times one.
        line.font.setPointSizeF(rowSize);
        const double need = reportTextRect(line, QRectF(0, 0, field.width, 14400), longest).height();
        int taken = 1;
        while (taken < 20 && linesHeight(rowSize, linesOf(taken)) + 0.5 < need)
            ++taken;
        lines = std::max(lines, taken);
    }
    detail.height = std::max(detail.height,
                             field.top + int(std::ceil(linesHeight(rowSize, linesOf(std::max(2, lines))))) + gap + 1);
    field.height = detail.height - field.top - gap;
    return field;
}

} // namespace orvane
