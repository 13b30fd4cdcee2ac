/*
 * Reads, writes and prints the aircraft table. Writing collects the columns in a RowWriter and
 * ends in one insert or one update, chosen by whether editReg is set. Printing runs in two steps:
 * aircraftReportRows fetches and shortens the rows, and rptAircraft lays out the page from them
 * without touching the database. The functions share no state, and deleteAircraft does not call
 * aircraftInUse itself, so a caller wanting to warn first has to ask beforehand.
 */
#include "competitors/AircraftRegister.h"

#include "competitors/RowWriter.h"
#include "database/Recordset.h"
#include "database/Schema.h"
#include "platform/Fonts.h"


namespace orvane {

void saveAircraft(Database& db, const QString& registration, const QString& type, const QString& colour,
                  std::optional<QString> editReg)
{
    RowWriter row;
    // The registration is the key of the stored row, so an update finds the row by editReg and
    // ignores `registration`.
    if (!editReg)
        row.put(QStringLiteral("AircraftReg"), registration);
    // An empty type or colour puts no column into the row, so an update leaves the stored one as
    // it is instead of blanking it.
    if (!type.isEmpty())
        row.put(QStringLiteral("AircraftType"), fitToColumn(type, QStringLiteral("Aircraft"), QStringLiteral("AircraftType")));
    if (!colour.isEmpty())
        row.put(QStringLiteral("AircraftColor"), fitToColumn(colour, QStringLiteral("Aircraft"), QStringLiteral("AircraftColor")));
    if (editReg)
        row.updateWhere(db, QStringLiteral("Aircraft"), QStringLiteral("AircraftReg"), *editReg);
    else
        row.insertInto(db, QStringLiteral("Aircraft"));
}

bool aircraftInUse(Database& db, const QString& registration)
{
    // The comparison is made here on the QString, where case counts: "se-abc" does not match
    // "SE-ABC". The loop stops at the first match.
    Recordset rs(db, QStringLiteral("SELECT \"AircraftReg\" FROM \"Competitor\""));
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        if (rs.text(QStringLiteral("AircraftReg")) == registration)
            return true;
    return false;
}

void deleteAircraft(Database& db, const QString& registration)
{
    db.execute(QStringLiteral("DELETE FROM \"Aircraft\" WHERE \"AircraftReg\" = ?"), {registration});
}

QString aircraftListText(const QString& registration, const QString& type)
{
    return registration + QStringLiteral("\t\t") + type;
}

QList<QPair<QString, QString>> aircraftReportRows(Database& db)
{
    QList<QPair<QString, QString>> rows;
    Recordset rs(db, QStringLiteral("SELECT \"AircraftReg\", \"AircraftType\" FROM \"Aircraft\" ORDER BY \"AircraftReg\""));
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        rows.append({firstCharacters(rs.text(QStringLiteral("AircraftReg")), 12),
                     firstCharacters(rs.text(QStringLiteral("AircraftType")), 12)});
    return rows;
}

Report rptAircraft(const QList<QPair<QString, QString>>& rows, const QString& competitionName,
                   const QString& appVersion)
{
    Report rpt(QStringLiteral("rptAircraft"));
    rpt.caption = QStringLiteral("Aircraft");
    const QFont title = reportFont(QStringLiteral("Arial"), 14, true);
    const QFont bold = reportFont(QStringLiteral("Arial"), 10, true);
    const QFont plain = reportFont(QStringLiteral("Arial"), 10, false);
    const QFont small = reportFont(QStringLiteral("Arial"), 8, false);

    ReportSection& head = rpt.pageHeader();
    head.height = 1500;
    head.addLabel(QStringLiteral("lblCompetitors"), 0, 0, 4000, 400, QStringLiteral("Aircraft"), title);
    head.addLabel(QStringLiteral("lblCompetition"), 0, 450, 7000, 300, competitionName, bold);
    // The page labels sit edge to edge: 7200 + 500 = 7700, 7700 + 400 = 8100, 8100 + 300 = 8400.
    // Widening one means moving those to its right.
    head.addLabel(QStringLiteral("lblPage"), 7200, 0, 500, 250, QStringLiteral("Page"), small);
    head.addLabel(QStringLiteral("lblPAgeNum"), 7700, 0, 400, 250, QStringLiteral("%p"), small);
    head.addLabel(QStringLiteral("lblOf"), 8100, 0, 300, 250, QStringLiteral("of"), small);
    head.addLabel(QStringLiteral("lblPageNumTot"), 8400, 0, 400, 250, QStringLiteral("%P"), small);
    head.addLabel(QStringLiteral("lblHeading3"), 0, 1050, 2000, 300, QStringLiteral("Aircraft     Reg.    "), bold);
    head.addLabel(QStringLiteral("Label1"), 2000, 1050, 2000, 300, QStringLiteral(" Type    "), bold);

    ReportSection& detail = rpt.detail();
    detail.height = 300;
    // The fields start at 0 and 2000 like the headings above them, and their names have to match
    // the columns of the ReportData below.
    detail.addField(QStringLiteral("Text3"), 0, 0, 2000, 280, QStringLiteral("AircraftReg"), QString(), plain);
    detail.addField(QStringLiteral("Text4"), 2000, 0, 2000, 280, QStringLiteral("AircraftType"), QString(), plain);

    ReportSection& foot = rpt.pageFooter();
    foot.height = 500;
    foot.addLine(QStringLiteral("Line2"), 0, 50, 9300, 50);
    foot.addLabel(QStringLiteral("lblApplication"), 0, 150, 5000, 250,
                  QStringLiteral("Velmarka, Orvane, ver. ") + appVersion, small);
    foot.addLabel(QStringLiteral("lblDate"), 6500, 150, 1200, 250, QStringLiteral("%d"), small);
    foot.addLabel(QStringLiteral("lblAt"), 7700, 150, 300, 250, QStringLiteral("at"), small);
    foot.addLabel(QStringLiteral("lblTime"), 8000, 150, 1200, 250, QStringLiteral("%t"), small);

    ReportData data;
    data.columns = {QStringLiteral("AircraftReg"), QStringLiteral("AircraftType")};
    // Values go in the order of data.columns, registration before type; swapping one list alone
    // would print types under the registration heading.
    for (const auto& [reg, type] : rows)
        data.rows.append({reg, type});
    rpt.setData(std::move(data));
    return rpt;
}

} // namespace orvane
