/*
 * Turns a test's start list into a printed timetable by counting back from each crew's take-off.
 * readPlanningRows fetches the crews, planningTimes derives the times and handicap marks of one
 * row, and rptOrderTimes runs it over the rows, fills an in-memory table and lays the page out
 * over it. The minutes come from the penalty table gintPenalty, entries 77, 78 and 79, by handicap
 * class. Times are held as days until they become text, so minutes are divided by 1440.
 */
#include "reports/PlanningTimes.h"

#include "common/DateText.h"
#include "common/OleDate.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/Handicap.h"
#include "database/MemRecordset.h"
#include "database/Recordset.h"
#include "reports/JudgingForms.h"
#include "platform/ReportNames.h"

#include <QLocale>

#include <algorithm>

namespace orvane {

// The inner joins drop an order row without its competitor, so an unknown test and a test without
// crews both end in the same error instead of an empty list.
std::vector<PlanningRow> readPlanningRows(int navTestNr)
{
    std::vector<PlanningRow> rows;
    Statement st(gcnnDatabase,
                 QStringLiteral("SELECT o.StartNr, c.FirstName, c.Surname, c.Country, c.AircraftReg, c.TAS, "
                                "c.HandiClass, o.ToTime, t.Date FROM NavTest t "
                                "INNER JOIN \"Order\" o ON o.NavTestNr = t.NavTestNr "
                                "INNER JOIN Competitor c ON c.CompNr = o.CompNr "
                                "WHERE o.NavTestNr = ? ORDER BY o.ToTime"));
    st.bind({navTestNr});
    while (st.step()) {
        PlanningRow r;
        r.startNr = int(st.columnInt64(0));
        r.firstName = st.value(1).toString();
        r.surname = st.value(2).toString();
        r.country = st.value(3).toString();
        r.aircraftReg = st.value(4).toString();
        r.tas = st.value(5);
        r.handiClass = int(st.columnInt64(6));
        r.toTime = st.value(7);
        r.date = st.value(8);
        rows.push_back(r);
    }
    if (rows.empty())
        throw noCurrentRecordError();
    return rows;
}

// The two allowances are added as doubles and only the sum goes through CInt.
int defaultPlanningMinutes()
{
    return CInt(double(gintPenalty(78, 0)) + double(gintPenalty(79, 0)));
}

// With handicap off, minutes 45, entry 77 at 30 and entry 79 at 10, a take-off at 12:00 gives
// planning 11:15, calculation 11:45 and leaving the room 11:50. With handicap on, the minutes
// argument is ignored and the class's own allowances count.
PlanningTimes planningTimes(const PlanningRow& row, double minutes, bool handicap)
{
    // Without handicap every crew is timed by class 0, whatever class its row holds.
    const int c = handicap ? row.handiClass : 0;
    const double m = handicap ? double(CInt(double(gintPenalty(78, c)) + double(gintPenalty(79, c)))) : minutes;
    PlanningTimes t;
    // Without a take-off time the texts stay empty and planningDays stays 0, which puts the row
    // ahead of dated ones in the handicap order.
    if (!row.toTime.isNull() && row.toTime.isValid()) {
        const double to = row.toTime.toDouble();
        t.planningDays = to - m / 1440.0;
        t.planning = timeOfDayText(t.planningDays);
        // Entry 77 is counted forward from the start of planning, while entry 79 below is counted
        // back from take-off.
        t.calculation = timeOfDayText(to - (m - gintPenalty(77, c)) / 1440.0);
        t.leaveRoom = timeOfDayText(to - gintPenalty(79, c) / 1440.0);
        t.takeOff = timeOfDayText(to);
    }
    // Class 0 never gets a mark. The planning start carries one as soon as any of the three
    // allowances differs.
    if (handicap && c > 0) {
        t.starMap = PenaltyDiffers(77, c);
        t.starRoom = PenaltyDiffers(78, c);
        t.starPlan = PenaltyDiffers(79, c) || t.starMap || t.starRoom;
    }
    return t;
}

Report rptOrderTimes(const std::vector<PlanningRow>& rows, const QString& routeName, double minutes, bool handicap)
{
    struct Line {
        const PlanningRow* row;
        PlanningTimes times;
    };
    // Each line points into the caller's rows, which must not change until the table is filled.
    std::vector<Line> lines;
    for (const PlanningRow& r : rows)
        lines.push_back({&r, planningTimes(r, minutes, handicap)});
    // Class allowances can reverse the take-off order: 10:00 less 45 minutes is 09:15, but 10:05
    // less 60 is 09:05 and comes first. Without handicap all share the same minutes, so the order
    // of the given rows stands.
    if (handicap)
        std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
            if (a.times.planningDays != b.times.planningDays)
                return a.times.planningDays < b.times.planningDays;
            return a.row->toTime.toDouble() < b.row->toTime.toDouble();
        });
    MemRecordset table;
    const struct {
        const char* name;
        int size;
    } fields[] = {{"StartNr", 0},       {"Competitor", 40}, {"Country", 8},   {"AircraftReg", 12},
                  {"TAS", 0},           {"PlanningTime", 8}, {"LastMapDelTime", 8}, {"LeaveRoom", 8},
                  {"ToTime", 8},        {"StarPlan", 1},    {"StarMap", 1},   {"StarRoom", 1}};
    for (const auto& f : fields)
        table.AppendField(QString::fromLatin1(f.name),
                          f.size ? MemRecordset::FieldType::Text : MemRecordset::FieldType::Integer, f.size);
    bool anyStar = false;
    // Besides giving the cell's value this records that a mark was printed, so the table must be
    // filled before the lblHandicap note is made.
    const auto star = [&](bool on) {
        anyStar = anyStar || on;
        return on ? QVariant(QStringLiteral("*")) : QVariant();
    };
    for (const Line& l : lines) {
        const PlanningRow& r = *l.row;
        // The values stand in the order of the fields appended above, and the texts are cut to the
        // sizes declared there.
        table.AddRow({r.startNr, QString(r.firstName + QLatin1Char(' ') + r.surname).left(40), r.country.left(8),
                      r.aircraftReg.left(12), r.tas, l.times.planning, l.times.calculation, l.times.leaveRoom,
                      l.times.takeOff, star(l.times.starPlan), star(l.times.starMap), star(l.times.starRoom)});
    }
    Report rpt = printListReport(QStringLiteral("rptOrderTimes"), QStringLiteral("Planning and Takeoff Times"),
                                 QStringLiteral("lblCompetitors"),
                                 QStringLiteral("Start of Planning and Takeoff Times, Route ") + routeName, 2295, 2268);
    // All rows belong to one test, so the first row's date serves the whole page.
    const QVariant date = rows.empty() ? QVariant() : rows.front().date;
    rpt.pageHeader()
        .addLabel(QStringLiteral("lblCompDate"), 0, 1134, 8505, 300,
                  date.isNull() ? QString() : shownDate(oleToDate(date.toDouble())),
                  rpt.columnFont)
        .alignment = Qt::AlignHCenter;
    rpt.pageHeader().addLabel(QStringLiteral("lblHandicap"), 6335, 1434, 3303, 250,
                              anyStar ? QStringLiteral("Times with * is handicap related") : QString(), rpt.columnFont);
    // The headings of the right-aligned speed and times end where their values end.
    const struct {
        const char* name;
        int left, top, width;
        const char* caption;
        bool right;
    } heads[] = {{"lblStartNo", 0, 1701, 500, "Start No", false},
                 {"lblName", 650, 1950, 1000, "Name", false},
                 {"lblCountry", 3180, 1701, 1250, "Country/Club", false},
                 {"lblReg", 4575, 1701, 1095, "Aircraft     Reg.    ", false},
                 {"lblTas", 5815, 1950, 375, "TAS", true},
                 {"lblPlanning", 6335, 1701, 800, "Planning Time", true},
                 {"lblCalc", 7280, 1701, 800, "Return Calc.", true},
                 {"lblLeave", 8225, 1701, 800, "Leave Room", true},
                 {"lblTakeoff", 9170, 1701, 800, "Takeoff Time", true}};
    for (const auto& h : heads) {
        ReportControl& c = rpt.pageHeader().addLabel(QString::fromLatin1(h.name), h.left, h.top, h.width, 510,
                                                     QString::fromLatin1(h.caption), rpt.columnHeadingFont);
        c.wordWrap = true;
        if (h.right)
            c.alignment = Qt::AlignRight;
    }
    rpt.detail().height = 342;
    // Each mark column begins where its time column ends: PlanningTime runs from 6335 for 800, so
    // StarPlan stands at 7135.
    const struct {
        const char* field;
        int left, width;
        bool right;
    } cols[] = {{"StartNr", 0, 390, true},          {"Competitor", 535, 2500, false}, {"Country", 3180, 1250, false},
                {"AircraftReg", 4575, 1230, false}, {"TAS", 5815, 375, true},         {"PlanningTime", 6335, 800, true},
                {"StarPlan", 7135, 100, true},      {"LastMapDelTime", 7280, 800, true}, {"StarMap", 8080, 100, true},
                {"LeaveRoom", 8225, 800, true},     {"StarRoom", 9025, 100, true},    {"ToTime", 9170, 800, true}};
    for (const auto& c : cols)
        rpt.detail()
            .addField(QStringLiteral("txt") + QString::fromLatin1(c.field), c.left, 0, c.width, 240,
                      QString::fromLatin1(c.field), QString(), rpt.columnFont)
            .alignment = c.right ? Qt::AlignRight : Qt::AlignLeft;
    wrapName(rpt.detail().control(QStringLiteral("txtCompetitor")), rpt);
    rpt.bind(table);
    return rpt;
}

} // namespace orvane
