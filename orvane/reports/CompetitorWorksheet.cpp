/*
 * Builds the sheet on which competitors plan a route by hand: one line per leg with its distance,
 * and blanks for course, heading, speed and time. readWorksheetLegs asks worksheetLegsFromMap
 * which of the two stored distances applies, then converts and rounds each leg. rptCompWorkSheet
 * works from that result alone, without the database, and numbers the legs itself. It takes the
 * general list layout from printListReport and rearranges the footer to make room for the planning
 * room's times.
 */
#include "reports/CompetitorWorksheet.h"

#include "common/Error.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/MemRecordset.h"
#include "database/Recordset.h"
#include "navigation/modCollect.h"
#include "reports/JudgingForms.h"

namespace orvane {

// Goes from the test to its route and leaves the meaning of the stored option to legsFromMap. If
// the test or its route is not found there is no row, and the && returns false without reading a
// value.
bool worksheetLegsFromMap(int navTestNr)
{
    Statement st(gcnnDatabase, QStringLiteral("SELECT r.OptLegDist FROM Route r INNER JOIN NavTest t ON t.RouteNr = r.RouteNr "
                                              "WHERE t.NavTestNr = ?"));
    st.bind({navTestNr});
    return st.step() && legsFromMap(st.value(0));
}

// Gives one distance for each waypoint with a sort key from 2 to 9, in key order. A route without
// such waypoints gives an empty list and an empty name, not an error.
WorksheetLegs readWorksheetLegs(int navTestNr)
{
    WorksheetLegs legs;
    const bool fromMap = worksheetLegsFromMap(navTestNr);
    Statement st(gcnnDatabase,
                 QStringLiteral("SELECT r.RouteName, r.MapScale, w.LegDist, w.MapLegDist FROM Route r "
                                "INNER JOIN NavTest t ON t.RouteNr = r.RouteNr INNER JOIN Waypoint w ON w.RouteNr = r.RouteNr "
                                "WHERE t.NavTestNr = ? AND w.WpSortKey > 1 AND w.WpSortKey < 10 ORDER BY w.WpSortKey"));
    st.bind({navTestNr});
    while (st.step()) {
        // The route name is the same in every row, so the first one is enough.
        if (legs.distances.empty())
            legs.routeName = st.value(0).toString();
        const QVariant value = fromMap ? st.value(3) : st.value(2);
        // Only the distance in use is checked: a route measured on the map may lack LegDist, and
        // the other way round. A missing value stops the whole reading, so no sheet is printed
        // with a leg left out.
        if (IsNull(value))
            throw Error(err::InvalidUseOfNull);
        // Map distances are in millimetres and a nautical mile has 1 852 000 of them. 50 mm at a
        // scale of 250 000 is 12 500 000 mm, or 6.7495 NM, which is rounded to 6.75.
        const double nm = fromMap ? value.toDouble() * st.value(1).toDouble() / 1852000.0 : value.toDouble();
        legs.distances.push_back(roundHalfEven(nm, 2));
    }
    return legs;
}

Report rptCompWorkSheet(const WorksheetLegs& legs)
{
    // The blanks are table fields like the leg data, so each leg line repeats them. LegDist stays
    // a number because its control formats it with "0.00".
    MemRecordset table;
    table.AppendField(QStringLiteral("Leg"), MemRecordset::FieldType::Text, 2);
    table.AppendField(QStringLiteral("LegDist"), MemRecordset::FieldType::Double);
    table.AppendField(QStringLiteral("UnderBar"), MemRecordset::FieldType::Text, 12);
    table.AppendField(QStringLiteral("TimeFormat"), MemRecordset::FieldType::Text, 13);
    // Legs are numbered by their place in the list, so the leg ending at sort key 2 is leg 1.
    for (std::size_t i = 0; i < legs.distances.size(); ++i)
        table.AddRow({QString::number(i + 1), legs.distances[i], QStringLiteral("__________"), QStringLiteral("______:______")});

    Report rpt = printListReport(QStringLiteral("rptCompWorkSheet"), QStringLiteral("Competitor WorkSheet"), QStringLiteral("lblHeading"),
                                 QStringLiteral("Competitors work sheet navigation Route ") + legs.routeName, 4950, 4536);
    ReportSection& head = rpt.pageHeader();
    const QFont font = rpt.columnHeadingFont;
    head.addLabel(QStringLiteral("Label1"), 0, 1701, 4530, 270, QStringLiteral("Name:            "), font);
    head.addLabel(QStringLiteral("Label4"), 5102, 1701, 2835, 270, QStringLiteral("TAS:                      "), font);
    head.addLabel(QStringLiteral("Label2"), 0, 2268, 4530, 270, QStringLiteral("Aircraft registration:            "), font);
    head.addLabel(QStringLiteral("Label3"), 5102, 2268, 2835, 270, QStringLiteral("Wind:              /                           "), font);
    head.addLine(QStringLiteral("Line1"), 0, 1967, 4530, 1967);
    head.addLine(QStringLiteral("Line2"), 5102, 1967, 7367, 1967);
    head.addLine(QStringLiteral("Line3"), 0, 2517, 4530, 2517);
    head.addLine(QStringLiteral("Line4"), 5102, 2517, 7367, 2517);
    head.addLabel(QStringLiteral("Label14"), 4535, 3250, 5115, 390, QStringLiteral("Print \"Heading\" and \"Time on Leg\" clearly!"), font);
    // The headings differ in height but end at nearly the same level, between 4464 and 4489, just
    // above the first leg. Each left edge is that of the detail field below it.
    const std::tuple<const char*, int, int, int, int, const char*> headings[] = {
        {"Label5", 0, 4219, 1000, 250, "Leg                 "},
        {"Label6", 1134, 3739, 900, 750, "Leg Distance [NM]             "},
        {"Label7", 2835, 3739, 795, 750, "True Course [deg.]"},
        {"Label8", 4535, 3969, 1125, 495, "Heading   [deg.]"},
        {"Label9", 6236, 3739, 900, 750, "Ground Speed      [kt]"},
        {"Label10", 7937, 3969, 1305, 495, "Time on Leg  [min:sec]"}};
    for (const auto& [name, left, top, width, height, text] : headings)
        head.addLabel(QLatin1String(name), left, top, width, height, QLatin1String(text), font).wordWrap = true;
    rpt.detail().height = 630;
    rpt.detail().addField(QStringLiteral("Text1"), 0, 0, 400, 240, QStringLiteral("Leg"), QString(), rpt.columnFont);
    rpt.detail().addField(QStringLiteral("Text2"), 1134, 0, 630, 240, QStringLiteral("LegDist"), QStringLiteral("0.00"), rpt.columnFont)
        .alignment = Qt::AlignRight;
    // Course, heading and ground speed share the UnderBar field. The controls are named Text3 to
    // Text5, and Text6 follows with the time blank.
    const int blanks[] = {2835, 4535, 6236};
    for (int i = 0; i < 3; ++i)
        rpt.detail().addField(QStringLiteral("Text%1").arg(3 + i), blanks[i], 0, 1000, 240, QStringLiteral("UnderBar"), QString(),
                              rpt.columnFont);
    rpt.detail().addField(QStringLiteral("Text6"), 7937, 0, 1300, 240, QStringLiteral("TimeFormat"), QString(), rpt.columnFont);
    // The planning room's times under the legs; the program line below them.
    ReportSection& foot = rpt.pageFooter();
    // Must reach below the program line, which is moved down to 2885 further on.
    foot.height = 3225;
    foot.addLabel(QStringLiteral("Label11"), 0, 567, 8000, 270, QStringLiteral("Flight Planning Start:  _____:_____:_____"), font);
    foot.addLabel(QStringLiteral("Label12"), 0, 1134, 8000, 270,
                  QStringLiteral("Flight Plan Returned:  _____:_____:_____       mm:ss  _____:_____"), font);
    foot.addLabel(QStringLiteral("Label13"), 0, 1701, 8000, 270,
                  QStringLiteral("Left Flight Planning:    _____:_____:_____       mm:ss  _____:_____"), font);
    foot.addLine(QStringLiteral("Line6"), 0, 2835, 10005, 2835);
    // The section name matters here: the page header has a Line1 of its own, which must stay
    // visible. Line6 at 2835 takes the place of the hidden line.
    rpt.control(QStringLiteral("Section3"), QStringLiteral("Line1")).visible = false;
    for (const char* name : {"lblApplication", "lblDate", "lblAt", "lblTime"})
        rpt.control(QStringLiteral("Section3"), QLatin1String(name)).top = 2885;
    rpt.bind(table);
    return rpt;
}

} // namespace orvane
