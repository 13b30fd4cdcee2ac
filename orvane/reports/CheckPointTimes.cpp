/*
 * Works out when each competitor passes a chosen point of a navigation test's route and lays the
 * times out as a printed list. readCpRoute and readCpStartList fetch the data; passTime then needs
 * no database and handles one start row and one point at a time, and rptCheckPoint prints the rows
 * paired with their times. The texts made by checkPointChoices are what passTime takes apart
 * again, so both must keep the same wording. Clock times are fractions of a day, while the legs
 * are added up in whole seconds.
 */
#include "reports/CheckPointTimes.h"

#include "common/Error.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "database/MemRecordset.h"
#include "database/Recordset.h"
#include "navigation/modAvFormulas.h"
#include "navigation/modCollect.h"
#include "reports/JudgingForms.h"
#include "platform/ReportNames.h"

#include <QRegularExpression>

namespace orvane {

namespace {

double need(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        throw Error(err::InvalidUseOfNull);
    return v.toDouble();
}

// A nautical mile is 1852000 mm: 92.6 mm on a 1:200000 map are 18520000 mm on the ground, or 10
// miles.
double nmOnMap(const QVariant& mm, double scale)
{
    return roundHalfEven(need(mm) * scale / 1852000.0, 6);
}

// Six decimals of a day are steps of 0.0864 seconds, fine enough to get the whole second back:
// 43201 seconds become 0.500012, which times 86400 rounds to 43201 again.
double dayFraction(qint64 seconds)
{
    return roundHalfEven(double(seconds) / 86400.0, 6);
}

// Sets status, fraction and text together, so that the printed text always belongs to the stored
// fraction.
void setTime(CpPassTime& t, double fraction)
{
    t.status = CpPassTime::Status::Ok;
    t.dayFraction = fraction;
    t.text = timeOfDayText(fraction);
}

} // namespace

QStringList checkPointChoices(int navTestNr)
{
    QStringList out;
    Statement sc(gcnnDatabase, QStringLiteral("SELECT s.LegNr, s.SCNr FROM SecretCp s INNER JOIN NavTest t ON t.RouteNr = s.RouteNr "
                                              "WHERE t.NavTestNr = ? AND s.LegNr = ? ORDER BY s.SCNr"));
    Statement wp(gcnnDatabase, QStringLiteral("SELECT w.WpSortKey, w.Waypoint FROM Waypoint w INNER JOIN NavTest t ON t.RouteNr = w.RouteNr "
                                              "WHERE t.NavTestNr = ? ORDER BY w.WpSortKey"));
    wp.bind({navTestNr});
    while (wp.step()) {
        // Only the waypoint's own name depends on its key; the checkpoints of the leg that starts
        // there are listed either way, right behind it.
        const int key = int(wp.columnInt64(0));
        if (key == -1 || (key >= 1 && key <= 10))
            out << wp.value(1).toString();
        // The one prepared statement serves every waypoint and must be reset before new values are
        // bound. The waypoint's sort key doubles as the number of the leg that starts there.
        sc.reset();
        sc.bind({navTestNr, key});
        while (sc.step())
            out << QStringLiteral("Leg %1, SC %2").arg(sc.columnInt64(0)).arg(sc.columnInt64(1));
    }
    return out;
}

CpRoute readCpRoute(int navTestNr)
{
    CpRoute route;
    const std::unique_ptr<Recordset> points = queryRouteData(int16_t(navTestNr));
    for (points->MoveFirst(); !points->isEOF(); points->MoveNext()) {
        // Name, scale and times belong to the whole route, so they are taken from the first row
        // only.
        if (route.points.empty()) {
            route.routeName = points->text(QStringLiteral("RouteName"));
            route.mapScale = points->value(QStringLiteral("MapScale")).toDouble();
            route.timeToRoute = points->value(QStringLiteral("TimeToRoute"));
            // The column is looked up first because the query's result may come without it;
            // timeToLG then keeps its initial value.
            if (points->fieldIndex(QStringLiteral("TimeToLG")) >= 0)
                route.timeToLG = points->value(QStringLiteral("TimeToLG"));
        }
        // The order of the rows is kept, since passTime treats each point as the end of a leg that
        // starts at the point before it.
        route.points.push_back({points->value(QStringLiteral("WpSortKey")).toInt(), points->text(QStringLiteral("Waypoint")),
                                points->value(QStringLiteral("MapLegDist")), points->value(QStringLiteral("MapTT"))});
    }
    const std::unique_ptr<Recordset> scs = querySecretCpData(int16_t(navTestNr));
    for (scs->MoveFirst(); !scs->isEOF(); scs->MoveNext())
        route.checkpoints.push_back({scs->value(QStringLiteral("LegNr")).toInt(), scs->value(QStringLiteral("SCNr")).toInt(),
                                     scs->value(QStringLiteral("LegDistMap"))});
    return route;
}

std::vector<CpStartRow> readCpStartList(int navTestNr)
{
    std::vector<CpStartRow> rows;
    // Order is an SQL keyword, so the table's name has to stand in quotes.
    Statement st(gcnnDatabase,
                 QStringLiteral("SELECT o.StartNr, c.FirstName, c.Surname, c.Country, c.AircraftReg, c.TAS, o.WindDir, "
                                "o.WindSpeed, o.ToTime, o.FPTime FROM Competitor c INNER JOIN \"Order\" o ON o.CompNr = c.CompNr "
                                "WHERE o.NavTestNr = ? AND c.InComp = -1 ORDER BY o.StartNr"));
    st.bind({navTestNr});
    // The columns fill CpStartRow by position, so the SELECT list and the struct must change
    // together. Speed, wind and times stay variants, which lets a null reach need instead of
    // reading as 0.
    while (st.step())
        rows.push_back({st.value(0), st.value(1).toString(), st.value(2).toString(), st.value(3).toString(),
                        st.value(4).toString(), st.value(5), st.value(6), st.value(7), st.value(8), st.value(9)});
    return rows;
}

// Looks at the first row alone, and an empty list counts as having wind. A later row without wind
// still makes passTime throw once it has a leg to compute.
bool firstRowHasWind(const std::vector<CpStartRow>& rows)
{
    if (rows.empty())
        return true;
    return !IsNull(rows.front().windDir) && !IsNull(rows.front().windSpeed);
}

// The first two letters of the point decide the way: a stored time plus minutes for the four fixed
// points, or a walk along the legs for "TP" names and "Leg n, SC m" texts. Any other text gives
// back the result as it was initialised.
CpPassTime passTime(const CpStartRow& row, const CpRoute& route, const QString& point)
{
    CpPassTime t;
    const QString kind = point.left(2);
    // The gates and the start and finish points: a stored time plus minutes.
    const struct { const char* kind; const QVariant& time; const QVariant* minutes; } fixed[] = {
        {"SG", row.toTime, nullptr}, {"SP", row.toTime, &route.timeToRoute},
        {"FP", row.fpTime, nullptr}, {"LG", row.fpTime, &route.timeToLG}};
    // Only the matching entry's values go through need, so a null fpTime does no harm when the
    // start point is asked for. With toTime 0.5 and timeToRoute 5 minutes, "SP" gives 43200 + 300
    // = 43500 seconds, or 0.503472.
    for (const auto& f : fixed)
        if (kind == QLatin1String(f.kind)) {
            const double minutes = f.minutes ? need(*f.minutes) : 0.0;
            setTime(t, dayFraction(CLng(need(f.time) * 86400.0 + minutes * 60.0)));
            return t;
        }
    if (kind != QLatin1String("TP") && kind != QLatin1String("Le"))
        return t;

    int legWanted = 0, scWanted = 0;
    if (kind == QLatin1String("Le")) {
        // The first number is the leg, the second the checkpoint: "Leg 3, SC 2" gives 3 and 2. A
        // number that is missing stays 0.
        static const QRegularExpression number(QStringLiteral("\\d+"));
        auto it = number.globalMatch(point);
        if (it.hasNext())
            legWanted = it.next().captured().toInt();
        if (it.hasNext())
            scWanted = it.next().captured().toInt();
    }

    // The running clock, in whole seconds, starts at the same moment the "SP" entry above yields.
    // Adding whole seconds keeps the rounding of day fractions from piling up over the legs.
    qint64 s = CLng(need(row.toTime) * 86400.0 + need(route.timeToRoute) * 60.0);
    float prevTC = 0;
    for (std::size_t i = 0; i < route.points.size(); ++i) {
        const CpPoint& p = route.points[i];
        // Skipping index 0 also keeps points[i - 1] below within the list.
        if (i == 0 || p.wpSortKey <= 1)
            continue; // the start point ends no leg
        const double d = nmOnMap(p.mapLegDist, route.mapScale);
        const double tc = roundHalfEven(need(p.mapTT), 4);
        const LegTime leg = plannedLegTime(d, tc, need(row.tas), need(row.windDir), need(row.windSpeed));
        if (leg.status == LegTimeStatus::WindTooStrong) {
            // On a later leg the result still holds the time and distance of the leg before, so a
            // caller must look at the status before using them, as rptCheckPoint does for the
            // time.
            t.status = CpPassTime::Status::WindTooStrong;
            return t;
        }
        if (leg.status == LegTimeStatus::ZeroGroundSpeed)
            throw Error(err::DivisionByZero);
        // The turn allowance depends on the course of the leg before, so the leg into the list's
        // second point gets none.
        const int allowance = i >= 2 ? ProcTurnSeconds(prevTC, tc) : 0;
        // Kept before the clock moves on, because a checkpoint's time is measured from the start
        // of its leg.
        const qint64 legStart = s;
        s += allowance + leg.seconds;
        prevTC = float(tc);
        setTime(t, dayFraction(s));
        t.legDist = d;
        t.legTC = tc;
        // A turning point is matched by its full name and takes the time at the end of the leg
        // leading to it; the legs before it only advance the clock.
        if (kind == QLatin1String("TP")) {
            if (p.waypoint == point)
                return t;
            continue;
        }
        // Legs are numbered by the sort key of the point they start from, as in checkPointChoices.
        if (route.points[i - 1].wpSortKey != legWanted)
            continue;
        // The checkpoint lies on this leg: the turn at its start is passed
        // in full, the leg's flight time in the ratio of the distances.
        for (const CpCheckpoint& sc : route.checkpoints) {
            if (sc.legNr != legWanted || sc.scNr != scWanted)
                continue;
            const double dSC = nmOnMap(sc.legDistMap, route.mapScale);
            if (d == 0.0)
                throw Error(err::DivisionByZero);
            const double r = roundHalfEven(dSC / d, 6);
            // With an allowance of 60 seconds, 300 seconds of flight and a checkpoint 4 miles
            // along a leg of 10, the ratio is 0.4 and the checkpoint is passed 60 + 0.4 * 300 =
            // 180 seconds after the leg's start. The allowance is taken out before the ratio is
            // applied and added back whole.
            const double start = dayFraction(legStart), end = dayFraction(s), p86 = allowance / 86400.0;
            setTime(t, roundHalfEven(start + (end - start - p86) * r + p86, 6));
            // The distance becomes that to the checkpoint, while legTC stays the course of the
            // whole leg.
            t.legDist = dSC;
            break;
        }
        return t;
    }
    return t;
}

Report rptCheckPoint(const std::vector<CpLine>& lines, const QString& title)
{
    MemRecordset table;
    table.AppendField(QStringLiteral("StartNr"), MemRecordset::FieldType::Text, 3);
    table.AppendField(QStringLiteral("Competitor"), MemRecordset::FieldType::Text, 40);
    table.AppendField(QStringLiteral("Country"), MemRecordset::FieldType::Text, 8);
    table.AppendField(QStringLiteral("AircraftReg"), MemRecordset::FieldType::Text, 12);
    table.AppendField(QStringLiteral("TAS"), MemRecordset::FieldType::Text, 3);
    table.AppendField(QStringLiteral("ToTime"), MemRecordset::FieldType::Double);
    table.AppendField(QStringLiteral("LegDist"), MemRecordset::FieldType::Double);
    table.AppendField(QStringLiteral("LegTC"), MemRecordset::FieldType::Double);
    table.AppendField(QStringLiteral("dblTimeCalc"), MemRecordset::FieldType::Double);
    table.AppendField(QStringLiteral("TimeCalc"), MemRecordset::FieldType::Text, 8);
    for (const CpLine& l : lines) {
        const bool timed = l.time.status == CpPassTime::Status::Ok;
        // The values follow the order of the AppendField calls, and the longer texts are cut to
        // the lengths declared there. A competitor without a valid time keeps a row, with both
        // time columns null.
        table.AddRow({l.row.startNr.toString(), (l.row.firstName + QLatin1Char(' ') + l.row.surname).left(40),
                      l.row.country.left(8), l.row.aircraftReg.left(12), l.row.tas.toString(), l.row.toTime,
                      l.time.legDist, l.time.legTC, timed ? QVariant(l.time.dayFraction) : QVariant(),
                      timed ? QVariant(l.time.text) : QVariant()});
    }
    Report rpt = printListReport(QStringLiteral("rptCheckPoint"), QStringLiteral("CP Times"), QStringLiteral("lblCheckPoint"),
                                 title, 2340, 2268);
    const QFont head = rpt.columnHeadingFont;
    const std::pair<int, const char*> headings[] = {
        {0, "Start Nr"}, {650, "Name"}, {3180, "Country/Club"}, {4575, "Aircraft     Reg.    "}, {6236, "Pass Time"}};
    int n = 1;
    // The headings are named Label1 to Label5 in the order of the table; the one at 650 is
    // narrower than the rest.
    for (const auto& [left, text] : headings)
        rpt.pageHeader().addLabel(QStringLiteral("Label%1").arg(n++), left, 1701, left == 650 ? 750 : 1000, 510,
                                  QLatin1String(text), head).wordWrap = true;
    rpt.detail().height = 300;
    const std::tuple<const char*, int, int, const char*> fields[] = {{"txtStartNr", 0, 390, "StartNr"},
                                                                     {"txtCompetitor", 535, 2600, "Competitor"},
                                                                     {"txtCountry", 3180, 1250, "Country"},
                                                                     {"txtAircraftReg", 4575, 1300, "AircraftReg"},
                                                                     {"txtTimeCalc", 6236, 810, "TimeCalc"}};
    // The column at the left edge, the start number, is right-aligned so that its digits line up;
    // the others are left-aligned.
    for (const auto& [name, left, width, field] : fields)
        rpt.detail().addField(QLatin1String(name), left, 0, width, 240, QLatin1String(field), QString(), rpt.columnFont)
            .alignment = left == 0 ? Qt::AlignRight : Qt::AlignLeft;
    // Comes after the row height and the field are set, since wrapName reads the field's top and
    // font and raises the height where two lines of 6.5 points and the gap need more than 300
    // twips.
    wrapName(rpt.detail().control(QStringLiteral("txtCompetitor")), rpt);
    rpt.bind(table);
    return rpt;
}

} // namespace orvane
