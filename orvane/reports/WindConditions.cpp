/*
 * Turns the winds stored for one navigation test into two printable handouts. The planning wind is
 * read from the test's own record as a pair of whole numbers and appears on both, while the list
 * adds one row per start with that competitor's own wind. The builders take what the readers
 * return as arguments, so a caller reads first and builds afterwards. Both sheets format winds
 * through windText and bind a table from windTable, so a change in either function reaches both.
 */
#include "reports/WindConditions.h"

#include "common/Error.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/MemRecordset.h"
#include "database/Recordset.h"
#include "platform/Fonts.h"
#include "platform/ReportNames.h"
#include "reports/JudgingForms.h"

namespace orvane {

namespace {

QString metTitle(const QString& routeName)
{
    return QStringLiteral("Meteorological conditions for, Route ") + routeName;
}

// The field names must match those the detail fields of rptMetrology are bound to, and each row
// lists its values in the order of the AppendField calls.
MemRecordset windTable(const std::vector<WindRow>& rows)
{
    MemRecordset table;
    table.AppendField(QStringLiteral("StartNr"), MemRecordset::FieldType::Text, 3);
    table.AppendField(QStringLiteral("Competitor"), MemRecordset::FieldType::Text, 40);
    table.AppendField(QStringLiteral("Wind"), MemRecordset::FieldType::Text, 15);
    // The joined name is cut to the 40 characters its field declares: a first name of 20 and a
    // surname of 25 make 46 with the space, so the last six letters go.
    for (const WindRow& r : rows)
        table.AddRow({r.startNr.toString(), (r.firstName + QLatin1Char(' ') + r.surname).left(40),
                      windText(r.windDir, r.windSpeed)});
    return table;
}

} // namespace

PlanningWind readPlanningWind(int navTestNr)
{
    Statement st(gcnnDatabase, QStringLiteral("SELECT CalcWindDir, CalcWindSpeed FROM NavTest WHERE NavTestNr = ?"));
    st.bind({navTestNr});
    PlanningWind w;
    if (!st.step())
        return w;
    // Both values are checked before either is converted, so a half-filled wind is refused instead
    // of going out with one number missing.
    if (IsNull(st.value(0)) || IsNull(st.value(1)))
        throw Error(err::InvalidUseOfNull);
    w.dir = CInt(st.value(0).toDouble());
    w.speed = CInt(st.value(1).toDouble());
    return w;
}

QString windText(const QVariant& dir, const QVariant& speed)
{
    // The cast drops the fraction without rounding, so a stored 14.9 prints as 14. Planning winds
    // arrive as int and have none left to lose.
    auto whole = [](const QVariant& v) { return IsNull(v) ? QString() : QString::number(qint64(v.toDouble())); };
    return whole(dir) + QStringLiteral("° / ") + whole(speed) + QStringLiteral(" kt");
}

std::vector<WindRow> readWindRows(int navTestNr)
{
    // The inner join leaves out an order row that has no matching competitor. The columns stand in
    // the order of WindRow's members, because the rows below are filled by position.
    Statement st(gcnnDatabase, QStringLiteral("SELECT o.StartNr, c.FirstName, c.Surname, o.WindDir, o.WindSpeed FROM Competitor c "
                                              "INNER JOIN \"Order\" o ON o.CompNr = c.CompNr WHERE o.NavTestNr = ? ORDER BY o.StartNr"));
    st.bind({navTestNr});
    std::vector<WindRow> rows;
    while (st.step())
        rows.push_back({st.value(0), st.value(1).toString(), st.value(2).toString(), st.value(3), st.value(4)});
    return rows;
}

Report rptMetFlightPlanning(const QString& routeName, const PlanningWind& wind)
{
    Report rpt = printListReport(QStringLiteral("rptMetFlightPlanning"), QStringLiteral("Meteorological Conditions for Flight Planning"),
                                 QStringLiteral("lblMetrology"), metTitle(routeName), 6900, 6860);
    const QFont poster = reportFont(QStringLiteral("Arial"), 54.75, true);
    rpt.pageHeader().addLabel(QStringLiteral("lblWind"), 0, 2268, 8504, 2835, QStringLiteral("Wind for flight planning"), poster)
        .wordWrap = true;
    // The statement above ends in wordWrap, so the label is fetched again by section and name to
    // centre it; renaming it means changing both places.
    rpt.control(QStringLiteral("Section2"), QStringLiteral("lblWind")).alignment = Qt::AlignHCenter;
    rpt.pageHeader().addLabel(QStringLiteral("lblWindData"), 0, 5102, 8504, 1710, windText(wind.dir, wind.speed), poster)
        .alignment = Qt::AlignHCenter;
    rpt.detail().height = 0;
    // The poster's whole content sits in the page header, so it binds a table without rows.
    MemRecordset table = windTable({});
    rpt.bind(table);
    return rpt;
}

Report rptMetrology(const std::vector<WindRow>& rows, const QString& routeName, const PlanningWind& wind)
{
    Report rpt = printListReport(QStringLiteral("rptMetrology"), QStringLiteral("Meteorological Conditions"), QStringLiteral("lblMetrology"),
                                 metTitle(routeName), 2580, 2540);
    rpt.pageHeader().addLabel(QStringLiteral("lblWind"), 0, 1701, 5100, 300,
                              QStringLiteral("Wind for Flight Planning ") + windText(wind.dir, wind.speed),
                              reportFont(QStringLiteral("Arial"), 12, true));
    const QFont head = rpt.columnHeadingFont;
    // The one-line Name heading starts 250 lower than its two-line neighbours so that the bottoms
    // nearly line up: 2260 + 250 = 2510 against 2010 + 510 = 2520.
    rpt.pageHeader().addLabel(QStringLiteral("Label1"), 0, 2010, 495, 510, QStringLiteral("Start Nr"), head).wordWrap = true;
    rpt.pageHeader().addLabel(QStringLiteral("Label2"), 700, 2260, 750, 250, QStringLiteral("Name"), head);
    rpt.pageHeader().addLabel(QStringLiteral("Label3"), 3969, 2010, 1125, 510, QStringLiteral("Wind for flight test"), head).wordWrap =
        true;
    rpt.detail().height = 300;
    rpt.detail().addField(QStringLiteral("txtStartNr"), 0, 0, 390, 240, QStringLiteral("StartNr"), QString(), rpt.columnFont).alignment =
        Qt::AlignRight;
    wrapName(rpt.detail().addField(QStringLiteral("txtCompetitor"), 700, 0, 2265, 240, QStringLiteral("Competitor"), QString(),
                                   rpt.columnFont),
             rpt);
    rpt.detail().addField(QStringLiteral("txtWind"), 3969, 0, 1590, 240, QStringLiteral("Wind"), QString(), rpt.columnFont);
    MemRecordset table = windTable(rows);
    rpt.bind(table);
    return rpt;
}

} // namespace orvane
