#include "platform/Report.h"

#include "database/Recordset.h"

namespace orvane {

ReportData ReportData::fromRowSet(const RowSet& rows)
{
    ReportData d;
    for (const Field& f : rows.fields())
        d.columns << f.name;
    // Walk a copy so the caller's position stays where it is.
    RowSet walk = rows;
    if (walk.RecordCount() == 0)
        return d;
    for (walk.MoveFirst(); !walk.isEOF(); walk.MoveNext()) {
        QVariantList values;
        for (int i = 0; i < d.columns.size(); ++i)
            values << walk.value(i);
        d.rows << values;
    }
    return d;
}

} // namespace orvane
