#include "competitors/CompetitorImport.h"

#include "common/Error.h"
#include "competitors/CompetitorRules.h"
#include "competitors/RowWriter.h"
#include "database/Connect.h"
#include "database/Recordset.h"
#include "database/RowCopy.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace orvane {

namespace {

// The competitors of the source with their aircraft type, in its order.
QList<SourceCompetitor> listedCompetitors(Database& source)
{
    QList<SourceCompetitor> rows;
    Recordset rs(source, QStringLiteral("SELECT \"Competitor\".*, \"Aircraft\".\"AircraftType\" AS \"SourceType\" "
                                        "FROM \"Competitor\" INNER JOIN \"Aircraft\" "
                                        "ON \"Competitor\".\"AircraftReg\" = \"Aircraft\".\"AircraftReg\""));
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        SourceCompetitor c;
        c.sourceFile = source.path();
        c.compNr = rs.value(QStringLiteral("CompNr")).toInt();
        c.firstName = rs.text(QStringLiteral("FirstName"));
        c.surname = rs.text(QStringLiteral("Surname"));
        c.aircraftReg = rs.text(QStringLiteral("AircraftReg"));
        c.aircraftType = rs.text(QStringLiteral("SourceType"));
        c.country = rs.text(QStringLiteral("Country"));
        c.tas = rs.value(QStringLiteral("TAS"));
        c.inComp = isTrue(rs.value(QStringLiteral("InComp")));
        c.street = rs.value(QStringLiteral("Street"));
        c.zipCode = rs.value(QStringLiteral("ZipCode"));
        c.city = rs.value(QStringLiteral("City"));
        c.phoneCell = rs.value(QStringLiteral("PhoneCell"));
        c.email = rs.value(QStringLiteral("Email"));
        c.fai = rs.value(QStringLiteral("FAI"));
        c.medical = rs.value(QStringLiteral("Medical"));
        c.sep = rs.value(QStringLiteral("SEP"));
        rows.append(c);
    }
    return rows;
}

} // namespace

QList<SourceCompetitor> readSourceCompetitors(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw Error(err::DatabaseError, QStringLiteral("Could not find file '%1'.").arg(path), ErrorKind::CannotOpen);
    Database source;
    openOtherCompetition(source, path);
    QList<SourceCompetitor> rows;
    readingOtherCompetition(path, [&] { rows = listedCompetitors(source); });
    return rows;
}

void loadAircrafts(Database& db, const QList<SourceCompetitor>& rows)
{
    QStringList present;
    Recordset rs(db, QStringLiteral("SELECT \"AircraftReg\" FROM \"Aircraft\""));
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        present << rs.text(QStringLiteral("AircraftReg"));
    for (const SourceCompetitor& c : rows) {
        if (present.contains(c.aircraftReg, Qt::CaseSensitive))
            continue;
        writeSourceRow(c.sourceFile, db.path(), [&] {
            db.execute(QStringLiteral("INSERT INTO \"Aircraft\" (\"AircraftReg\", \"AircraftType\") VALUES (?, ?)"),
                       {c.aircraftReg, c.aircraftType.isEmpty() ? QStringLiteral(" ") : c.aircraftType});
        });
        present << c.aircraftReg;
    }
}

CompetitorLoad loadCompetitors(Database& db, const QList<SourceCompetitor>& rows, bool shared)
{
    QSet<QString> names;
    auto key = [](const QString& first, const QString& surname) {
        return first.toUpper() + QChar(0x1F) + surname.toUpper();
    };
    Recordset rs(db, QStringLiteral("SELECT \"FirstName\", \"Surname\" FROM \"Competitor\""));
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        if (!rs.value(QStringLiteral("FirstName")).isNull() && !rs.value(QStringLiteral("Surname")).isNull())
            names.insert(key(rs.text(QStringLiteral("FirstName")), rs.text(QStringLiteral("Surname"))));
    const QSet<int> held = shared ? competitorNumbers(db) : QSet<int>();
    int next = nextCompetitorNumber(db);
    CompetitorLoad result;
    for (const SourceCompetitor& c : rows) {
        const QString name = key(c.firstName, c.surname);
        const bool update = held.contains(c.compNr);
        if (!update && names.contains(name))
            continue;
        RowWriter row;
        if (!update)
            row.put(QStringLiteral("CompNr"), shared ? c.compNr : next);
        row.put(QStringLiteral("FirstName"), c.firstName);
        row.put(QStringLiteral("Surname"), c.surname);
        row.put(QStringLiteral("AircraftReg"), c.aircraftReg);
        row.put(QStringLiteral("Country"), c.country);
        row.put(QStringLiteral("TAS"), c.tas);
        row.put(QStringLiteral("InComp"), c.inComp);
        const std::pair<const char*, const QVariant*> optional[] = {
            {"Street", &c.street}, {"ZipCode", &c.zipCode}, {"City", &c.city}, {"PhoneCell", &c.phoneCell},
            {"Email", &c.email},   {"FAI", &c.fai},         {"Medical", &c.medical}, {"SEP", &c.sep}};
        for (const auto& [column, value] : optional) {
            const bool set = !value->isNull() && !value->toString().isEmpty();
            if (set)
                row.put(QLatin1String(column), *value);
            else if (update)  // cleared in the source: cleared here too
                row.put(QLatin1String(column), QVariant());
        }
        if (update) {
            writeSourceRow(c.sourceFile, db.path(),
                           [&] { row.updateWhere(db, QStringLiteral("Competitor"), QStringLiteral("CompNr"), c.compNr); });
            ++result.updated;
        } else {
            writeSourceRow(c.sourceFile, db.path(), [&] { row.insertInto(db, QStringLiteral("Competitor")); });
            if (!shared)
                ++next;
            ++result.added;
        }
        names.insert(name);
    }
    return result;
}

QSet<int> competitorNumbers(Database& db)
{
    QSet<int> numbers;
    Statement st(db, QStringLiteral("SELECT \"CompNr\" FROM \"Competitor\""));
    while (st.step())
        numbers.insert(int(st.columnInt64(0)));
    return numbers;
}

QString wrappablePath(const QString& path)
{
    QString out = path;
    return out.replace(QLatin1Char('/'), QStringLiteral("/ "));
}

} // namespace orvane
