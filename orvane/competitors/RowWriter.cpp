/*
 * Builds INSERT and UPDATE statements from the columns collected by put, with a "?" for each
 * value; columns and values match by position.
 */
#include "competitors/RowWriter.h"

namespace orvane {

void RowWriter::insertInto(Database& db, const QString& table) const
{
    db.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                   .arg(table, m_columns.join(QLatin1String(", ")),
                        QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1String(", "))),
               m_values);
}

void RowWriter::updateWhere(Database& db, const QString& table, const QString& keyColumn, const QVariant& key) const
{
    if (m_columns.isEmpty())
        return;
    QVariantList values = m_values;
    values << key;
    // Columns A and B give SET "A" = ?, "B" = ?, so the key must come last.
    db.execute(QStringLiteral("UPDATE \"%1\" SET %2 = ? WHERE \"%3\" = ?")
                   .arg(table, m_columns.join(QLatin1String(" = ?, ")), keyColumn),
               values);
}

} // namespace orvane
