#pragma once
// The columns and values of one row written to a table, every value bound:
//
//   RowWriter row;
//   row.put("CompNr", 3);
//   row.put("FirstName", "Anna");
//   row.insertInto(db, "Competitor");            // or row.updateWhere(db, "Competitor", "CompNr", 3)

#include "database/Database.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace orvane {

class RowWriter {
public:
    void put(const QString& column, const QVariant& value)
    {
        m_columns << QLatin1Char('"') + column + QLatin1Char('"');
        m_values << value;
    }
    bool isEmpty() const { return m_columns.isEmpty(); }
    void insertInto(Database& db, const QString& table) const;
    // Nothing is written when no column was put.
    void updateWhere(Database& db, const QString& table, const QString& keyColumn, const QVariant& key) const;

private:
    QStringList m_columns;
    QVariantList m_values;
};

} // namespace orvane
