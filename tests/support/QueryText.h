#pragma once
// The rows a query returns as text, for comparing tables in tests: one line
// per row, every field followed by "|" (Null as an empty field).
//
//   EXPECT_EQ(queryText(db, "SELECT * FROM GroundRes ORDER BY 1, 2, 3"), queryText(master, ...));
#include "database/Database.h"

#include <QString>

namespace orvane::testsupport {

inline QString queryText(Database& db, const QString& sql)
{
    QString out;
    Statement st(db, sql);
    while (st.step()) {
        for (int i = 0; i < st.columnCount(); ++i)
            out += st.value(i).toString() + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace orvane::testsupport
