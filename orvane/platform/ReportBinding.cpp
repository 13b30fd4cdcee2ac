/*
 * Copies a row set into report data: the column names first, then one value list per row in the
 * same order.
 */
#include "platform/Report.h"

#include "database/Recordset.h"

namespace orvane {

ReportData ReportData::fromRowSet(RowSet& rows)
{
    ReportData d;
    for (const Field& f : rows.fields())
        d.columns << f.name;
    // An empty set still returns its column names.
    if (rows.RecordCount() == 0)
        return d;
    // The caller's row is current again afterwards.
    const bool had = rows.hasCurrent();
    const RowSet::Bookmark mark = had ? rows.bookmark() : 0;
    for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext()) {
        QVariantList values;
        for (int i = 0; i < d.columns.size(); ++i)
            values << rows.value(i);
        d.rows << values;
    }
    // Without a current row beforehand, the cursor stays at EOF.
    if (had)
        rows.setBookmark(mark);
    return d;
}

} // namespace orvane
