/*
 * Reads table cells and competitor times: missing cells give 0 or an empty text, missing times
 * raise error 13.
 */
#include "viewer/ViewerData.h"

#include "common/Error.h"
#include "common/VbNumber.h"

namespace orvane::viewer {

Table makeTable(int rows, int columns)
{
    // A negative row count gives an empty table.
    return Table(size_t(std::max(0, rows)), TableRow(size_t(columns)));
}

double num(const QVariant& cell)
{
    if (isEmptyCell(cell))
        return 0.0;
    return cell.toDouble();
}

QString cellText(const Table& t, int row, int col)
{
    // The row is tested before t[row] is read.
    if (row < 0 || row >= int(t.size()) || col >= int(t[row].size()) || isEmptyCell(t[row][col]))
        return QString();
    return t[row][col].toString();
}

double dayFraction(double secondOfDay)
{
    // Second 43200 gives 0.5, second 1 gives 0.00001157.
    return roundHalfEven(secondOfDay / 86400.0, 8);
}

int ViewerData::takeOffSecond() const
{
    if (!toSecond)
        throw Error(err::TypeMismatch);
    return *toSecond;
}

int ViewerData::finishSecond() const
{
    if (!fpSecond)
        throw Error(err::TypeMismatch);
    return *fpSecond;
}

} // namespace orvane::viewer
