/*
 * Spaces the take-offs of a start list and derives finish times from the route's legs and the
 * crew's air speed and wind. readScheduleInput gathers the values, computeSchedule turns them into
 * rows, and writeSchedule stores the marked ones, so input and result rows must stay parallel by
 * index. Rows are handled in start order, since a take-off depends on the row before it and on the
 * aircraft's previous flight. Inside the computation a Stop carries an outcome with its own status
 * and an Error a run-time failure; computeSchedule turns both into a status. The finishTimes
 * functions reuse the same leg and route-time steps.
 */
#include "navtests/TakeOffSchedule.h"

#include <QStringList>
#include "navtests/StartListTime.h"
#include "common/Error.h"
#include "common/VbFormat.h"
#include "database/Database.h"
#include "database/Handicap.h"
#include "database/Recordset.h"
#include "navigation/modAvFormulas.h"
#include "navigation/modCollect.h"
#include "database/AppInfo.h"

namespace orvane {

namespace {

// Turns a Null that the computation cannot do without into a thrown Error, so that callers need no
// check of their own at each use.
template <typename T>
T need(const std::optional<T>& v)
{
    if (!v)
        throw Error(err::InvalidUseOfNull);
    return *v;
}

// What a status ends the run with, when it is not a thrown error.
struct Stop {
    ScheduleStatus status;
};

qint64 minutes(int m)
{
    return qint64(m) * MsPerMinute;
}

// Steps 7.1 to 7.3: the wind check and the route time of one row.
qint64 rowRouteTime(const ScheduleEntry& e, const std::vector<ScheduleLeg>& legs)
{
    // Wind is tested before the air speed is needed: a row lacking both ends with the wind
    // message, not with a run-time error.
    if (!e.windDir || !e.windSpeed)
        throw Stop{ScheduleStatus::NoWind};
    const double tas = double(need(e.tas));
    qint64 seconds = 0;
    for (const ScheduleLeg& leg : legs) {
        // Each leg is timed with this row's own speed and wind, which is why the shared leg table
        // holds only distance, track and turn seconds.
        const LegTime t = plannedLegTime(leg.dist, leg.track, tas, *e.windDir, *e.windSpeed);
        if (t.status == LegTimeStatus::WindTooStrong)
            throw Stop{ScheduleStatus::WindTooStrong};
        if (t.status == LegTimeStatus::ZeroGroundSpeed)
            throw Error(err::DivisionByZero);
        seconds += leg.turnSeconds + t.seconds;
    }
    // The rounding is applied once to the sum. Rounding leg by leg would let the small differences
    // add up.
    return routeTimeMs(seconds);
}

// Rows without a registration match nothing, not even each other, so they get no re-use wait. The
// comparison is case-sensitive: "ab" and "AB" count as two aircraft.
bool sameAircraft(const std::optional<QString>& a, const std::optional<QString>& b)
{
    return a && b && a->compare(*b, Qt::CaseSensitive) == 0;
}

} // namespace

bool clearsTimes(ScheduleStatus s)
{
    return s == ScheduleStatus::NoLeg || s == ScheduleStatus::MissingMapLeg;
}

qint64 routeTimeMs(qint64 routeSeconds)
{
    // One step of 864 ms is 108/125 of a second, so the quotient counts steps in whole numbers.
    // 600 s gives 75000 / 108 = 694 remainder 48, which rounds down to 694 steps or 599616 ms.
    const qint64 n = routeSeconds * 125;
    qint64 q = n / 108;
    const qint64 r = n % 108;
    // A remainder of exactly 54 is a tie and goes to the even step: 54 s gives 62 remainder 54 and
    // stays 62, while 162 s gives 187 remainder 54 and becomes 188.
    if (2 * r > 108 || (2 * r == 108 && (q % 2) != 0))
        ++q;
    return q * 864;
}

ScheduleStatus buildLegTable(const ScheduleRoute& route, std::vector<ScheduleLeg>& legs)
{
    // The empty case is tested first because size() - 1 on an unsigned 0 would wrap round to a
    // huge count.
    const size_t legCount = route.points.empty() ? 0 : route.points.size() - 1;
    legs.clear();
    for (const ScheduleRoutePoint& p : route.points) {
        // Leg values belong to the leg ending at a point, and no leg ends at the start point.
        if (p.wpSortKey <= 1)
            continue;
        // Points without a start point make one leg more than the table holds.
        if (legs.size() >= legCount)
            throw Error(err::SubscriptOutOfRange);
        ScheduleLeg leg;
        if (route.legsFromMap) {
            // Only a missing map distance has a status of its own. On this return legs may already
            // hold the earlier legs, so callers must look at the status before using the table.
            if (!p.mapLegDist)
                return ScheduleStatus::MissingMapLeg;
            leg.dist = mmToNm(*p.mapLegDist, need(route.mapScale));
            leg.track = need(p.mapTT);
        } else {
            leg.dist = need(p.legDist);
            leg.track = need(p.legTT);
        }
        // The turn is charged to the leg that begins with it, from the track of the leg before.
        // The first leg has no such track and keeps 0 seconds.
        if (!legs.empty())
            leg.turnSeconds = ProcTurnSeconds(legs.back().track, leg.track);
        legs.push_back(leg);
    }
    return ScheduleStatus::Ok;
}

bool routeGivesLegs(const ScheduleRoute& route)
{
    if (route.points.size() < 2)
        return false;
    // Stored distances are not looked at: a Null among them ends a run with Error, and that status
    // does not clear the times.
    if (!route.legsFromMap)
        return true;
    for (const ScheduleRoutePoint& p : route.points)
        if (p.wpSortKey > 1 && !p.mapLegDist)
            return false;
    return true;
}

namespace {

// The order of the checks decides which message wins. An empty list comes first, so it stays
// silent even when the test has no route either.
ScheduleResult routeStep(const ScheduleInput& in, std::vector<ScheduleLeg>& legs)
{
    ScheduleResult r;
    if (in.rows.empty())
        r.status = ScheduleStatus::EmptyList;
    else if (in.route.points.empty())
        r.status = ScheduleStatus::NoRoute;
    else if (in.route.points.size() == 1)
        r.status = ScheduleStatus::NoLeg;
    else
        r.status = buildLegTable(in.route, legs);
    return r;
}

ScheduleResult schedule(const ScheduleInput& in, ScheduleMode mode, int fromPosition)
{
    std::vector<ScheduleLeg> legs;
    ScheduleResult r = routeStep(in, legs);
    if (r.status != ScheduleStatus::Ok)
        return r;

    const ScheduleConstants& c = in.constants;
    const size_t n = in.rows.size();
    // A position outside 1..n, such as 0 or 9 in a list of 8, means the whole list in the given
    // mode.
    const bool fromPass = fromPosition >= 1 && size_t(fromPosition) <= n;
    const size_t start = fromPass ? size_t(fromPosition - 1) : 0;
    // A pass from a position optimises the rows after it whatever mode was passed in.
    const bool optimising = fromPass || mode == ScheduleMode::Optimise;
    std::vector<ScheduledRow> out(n);

    // Rows before the start position take part with their stored times only.
    for (size_t i = 0; i < start; ++i) {
        const ScheduleEntry& e = in.rows[i];
        ScheduledRow& s = out[i];
        // useNr starts at 1 and grows by one for each earlier row with the same aircraft, so the
        // third flight of an aircraft gets 3.
        for (size_t j = 0; j < i; ++j)
            if (sameAircraft(in.rows[j].aircraftReg, e.aircraftReg))
                ++s.useNr;
        s.computed = false;
        // A missing time becomes 0 here. The re-use search below therefore checks the stored value
        // with isSetTime before it relies on fpTime.
        s.toTime = e.toTime.value_or(0);
        s.fpTime = e.fpTime.value_or(0);
    }

    for (size_t i = start; i < n; ++i) {
        const ScheduleEntry& e = in.rows[i];
        ScheduledRow& s = out[i];
        // This runs before the locked case is looked at, so a locked row without wind or with too
        // strong a wind also ends the whole run.
        s.routeTime = rowRouteTime(e, legs);
        for (size_t j = 0; j < i; ++j)
            if (sameAircraft(in.rows[j].aircraftReg, e.aircraftReg))
                ++s.useNr;
        // Both times must be set. A locked row with only one of them is computed like the others
        // but still not written.
        const bool keepsStored = optimising && e.locked && isSetTime(e.toTime) && isSetTime(e.fpTime);
        if (keepsStored) {
            // A locked row keeps its times, and the rows after it are spaced from them.
            s.toTime = *e.toTime;
            s.fpTime = *e.fpTime;
            // Setting computed lets later flights of this aircraft wait for the kept finish time;
            // store stays false.
            s.atSp = s.toTime + minutes(need(c.timeToRoute));
            s.computed = true;
            continue;
        }
        const qint64 toRoute = minutes(need(c.timeToRoute));
        // The first row handled has no predecessor to be spaced from, and in Keep mode no row is
        // spaced. When optimising the whole list the first row takes firstToT, otherwise the
        // stored take-off is used.
        if (i == start || !optimising) {
            if (fromPass || !optimising) {
                if (!e.toTime) {
                    if (e.locked && !fromPass)
                        continue; // a locked row without a time to keep is left alone
                    if (!fromPass) {
                        // Nothing to keep: the row waits for its take-off time.
                        r.withoutTakeOff.push_back(i);
                        continue;
                    }
                    // A pass from a position is anchored on this row's take-off, so without one
                    // the run fails instead of skipping the row.
                    throw Error(err::InvalidUseOfNull);
                }
                s.toTime = *e.toTime;
            } else {
                s.toTime = need(c.firstToT);
            }
        } else {
            const int ds = need(c.timeDiffStart);
            // Both loops below advance by this interval; with 0 they would never end.
            if (ds < 1)
                throw Stop{ScheduleStatus::NoTimeDiffStart};
            const qint64 step = minutes(ds);
            const qint64 goal = minutes(need(c.timeDiffGoal));
            const ScheduledRow& prev = out[i - 1];
            // The take-off moves in whole intervals until the finish is at least timeDiffGoal
            // after the previous one. With the previous row at 10:00 finishing at 11:00, an
            // interval of 2, a goal gap of 3, 10 minutes to the route and 45 on it, t starts at
            // 10:02 and stops at 10:08, finishing at 11:03.
            qint64 t = prev.toTime + step;
            while (t + toRoute + s.routeTime < prev.fpTime + goal)
                t += step;
            if (s.useNr > 1) {
                // The aircraft's previous flight in start order.
                for (size_t k = i; k-- > 0;) {
                    if (!sameAircraft(in.rows[k].aircraftReg, e.aircraftReg))
                        continue;
                    const bool known = out[k].computed || isSetTime(in.rows[k].fpTime);
                    if (known) {
                        // The aircraft is free after its finish, the way home, the re-use time and
                        // this crew's own preparation. If that is 10:50 and t is 10:20 with an
                        // interval of 4, t moves on to 10:52. Moving later only widens the gap to
                        // the previous finish, so the first loop need not run again.
                        const qint64 free = out[k].fpTime
                            + minutes(need(c.timeForHomerun) + need(c.timeForAircraftReUse) + e.prepMinutes);
                        if (free > t)
                            while (!(t > free))
                                t += step;
                    }
                    break;
                }
            }
            s.toTime = t;
        }
        s.atSp = s.toTime + toRoute;
        s.fpTime = s.toTime + toRoute + s.routeTime;
        s.computed = true;
        // A locked row reaching this point is computed so that the next rows can be spaced from
        // it, but its stored values are left alone.
        s.store = !e.locked;
    }
    r.rows = std::move(out);
    return r;
}

} // namespace

ScheduleResult checkScheduleRoute(const ScheduleInput& in)
{
    ScheduleResult r;
    try {
        std::vector<ScheduleLeg> legs;
        // Only Error needs catching, because routeStep returns its other outcomes as a status and
        // throws no Stop.
        r = routeStep(in, legs);
    } catch (const Error& e) {
        r.status = ScheduleStatus::Error;
        r.errorNumber = e.number();
    }
    return r;
}

ScheduleResult computeSchedule(const ScheduleInput& in, ScheduleMode mode, int fromPosition)
{
    ScheduleResult r;
    try {
        // r is assigned only when schedule returns, so after a throw nothing of the partly
        // computed rows remains in it.
        r = schedule(in, mode, fromPosition);
    } catch (const Stop& s) {
        r.status = s.status;
    } catch (const Error& e) {
        r.status = ScheduleStatus::Error;
        r.errorNumber = e.number();
    }
    if (r.status != ScheduleStatus::Ok)
        r.rows.clear();
    return r;
}

std::map<int, std::optional<qint64>> finishTimesByTheRoute(const ScheduleInput& in)
{
    std::map<int, std::optional<qint64>> out;
    std::vector<ScheduleLeg> legs;
    bool route = false;
    try {
        // A route that fails to give legs, or a Null TimeToRoute, is not reported here; it leaves
        // the results empty.
        route = routeStep(in, legs).status == ScheduleStatus::Ok && in.constants.timeToRoute.has_value();
    } catch (const Error&) {
    }
    for (const ScheduleEntry& e : in.rows) {
        if (e.locked || !isSetTime(e.toTime) || !isSetTime(e.fpTime))
            continue;
        // The entry is created before anything is computed, so a row whose time fails stays in the
        // map with an empty value. A missing key means locked or without both times.
        std::optional<qint64>& fp = out[e.compNr];
        if (!route)
            continue;
        try {
            // Rounded in the same way as writeSchedule stores it. A failure in one row is
            // swallowed so that the others still get their time.
            fp = timeOfDayToSecond(*e.toTime + minutes(*in.constants.timeToRoute) + rowRouteTime(e, legs));
        } catch (const Stop&) {
        } catch (const Error&) {
        }
    }
    return out;
}

std::vector<int> finishTimesOffTheRoute(const ScheduleInput& in)
{
    const std::map<int, std::optional<qint64>> computed = finishTimesByTheRoute(in);
    std::vector<int> off;
    for (const ScheduleEntry& e : in.rows) {
        const auto it = computed.find(e.compNr);
        // A key exists only for a row with both times set, so fpTime can be read here as long as a
        // competitor stands in the list once. Both sides are rounded to the second, since the
        // exact finish time would almost never equal the stored one.
        if (it != computed.end() && it->second && *it->second != timeOfDayToSecond(*e.fpTime))
            off.push_back(e.compNr);
    }
    return off;
}

std::optional<Diagnostic> scheduleDiagnostic(const ScheduleResult& r, const QString& object, const QString& procedure)
{
    Diagnostic d;
    d.title = appTitle();
    d.icon = MsgIcon::Exclamation;
    switch (r.status) {
    // These two end without a box; WindTooStrong and Error bring a complete one of their own
    // instead of using d.
    case ScheduleStatus::Ok:
    case ScheduleStatus::EmptyList:
        return std::nullopt;
    case ScheduleStatus::NoRoute: d.text = scheduletext::NoRoute; break;
    case ScheduleStatus::NoLeg: d.text = scheduletext::NoLeg; break;
    case ScheduleStatus::MissingMapLeg: d.text = scheduletext::MissingMapLeg; break;
    case ScheduleStatus::NoWind: d.text = scheduletext::NoWind; break;
    case ScheduleStatus::NoTimeDiffStart: d.text = scheduletext::NoTimeConstants; break;
    case ScheduleStatus::WindTooStrong: return windTooHighDiagnostic();
    case ScheduleStatus::Error:
        return loggedErrorDiagnostic(object, procedure, Error(r.errorNumber));
    }
    return d;
}

QString withoutTakeOffText(const ScheduleInput& in, const ScheduleResult& r)
{
    QStringList crews;
    for (size_t i : r.withoutTakeOff)
        if (i < in.rows.size())
            crews << QStringLiteral("%1 %2 %3").arg(in.rows[i].compNr).arg(in.rows[i].surname, in.rows[i].firstName);
    if (crews.isEmpty())
        return QString();
    return QStringLiteral("No Time on Track was calculated for a competitor without a take-off time:\n")
        + crews.join(QLatin1Char('\n'))
        + QStringLiteral("\n\nGive each a take-off time (Change ToT for a single competitor) and the crew's times are "
                         "calculated; the other competitors' times are stored.");
}

void storeOnlyRow(ScheduleResult& r, size_t row)
{
    // The flag is only ever taken away, so a locked row stays unwritten even when it is the one
    // named.
    for (size_t i = 0; i < r.rows.size(); ++i)
        if (i != row)
            r.rows[i].store = false;
}

QString fromPositionQuestion(const ScheduleEntry& row)
{
    return QStringLiteral("Do you want to calculate new take of time for all pilot after\r\nStart No. ")
        + QString::number(row.startNr) + QLatin1Char(' ') + row.firstName + QLatin1Char(' ') + row.surname;
}

// ---- Database

ScheduleInput readScheduleInput(Database& db, int navTestNr)
{
    ScheduleInput in;
    in.navTestNr = navTestNr;
    {
        Statement q(db, QStringLiteral(
            "SELECT FirstToT, TimeToRoute, TimeDiffStart, TimeDiffGoal, TimeForHomerun, TimeForAircraftReUse "
            "FROM NavTest WHERE NavTestNr = ?"));
        q.bind({navTestNr});
        if (!q.step())
            throw Error(err::NoCurrentRecord);
        in.constants.firstToT = storedMs(q.value(0));
        in.constants.timeToRoute = optionalInt(q.value(1));
        in.constants.timeDiffStart = optionalInt(q.value(2));
        in.constants.timeDiffGoal = optionalInt(q.value(3));
        in.constants.timeForHomerun = optionalInt(q.value(4));
        in.constants.timeForAircraftReUse = optionalInt(q.value(5));
    }
    {
        // The sort order is the start order the spacing relies on; CompNr settles equal start
        // numbers, so repeated runs see the same sequence.
        Statement q(db, QStringLiteral(
            "SELECT o.CompNr, o.StartNr, o.WindDir, o.WindSpeed, o.ToTime, o.FPTime, o.Locked, "
            "c.FirstName, c.Surname, c.AircraftReg, c.TAS "
            "FROM Competitor c INNER JOIN \"Order\" o ON c.CompNr = o.CompNr "
            "WHERE o.NavTestNr = ? ORDER BY o.StartNr, o.CompNr"));
        q.bind({navTestNr});
        while (q.step()) {
            ScheduleEntry e;
            e.compNr = q.value(0).toInt();
            e.startNr = q.value(1).toInt();
            e.windDir = optionalInt(q.value(2));
            e.windSpeed = optionalInt(q.value(3));
            e.toTime = storedMs(q.value(4));
            e.fpTime = storedMs(q.value(5));
            e.locked = isTrue(q.value(6));
            e.firstName = q.value(7).toString();
            e.surname = q.value(8).toString();
            const QVariant reg = q.value(9);
            if (reg.isValid() && !reg.isNull())
                e.aircraftReg = reg.toString();
            e.tas = optionalInt(q.value(10));
            in.rows.push_back(e);
        }
    }
    for (ScheduleEntry& e : in.rows)
        e.prepMinutes = GetPrepMapTime(e.compNr);
    {
        // The inner joins give no rows for a test without a route, which leaves points empty and
        // leads to NoRoute. Map scale and leg option are route values repeated on every row, so
        // setting them each time does no harm.
        Statement q(db, QStringLiteral(
            "SELECT r.MapScale, r.OptLegDist, w.WpSortKey, w.LegDist, w.LegTT, w.MapLegDist, w.MapTT "
            "FROM (Route r INNER JOIN NavTest n ON r.RouteNr = n.RouteNr) "
            "INNER JOIN Waypoint w ON r.RouteNr = w.RouteNr "
            "WHERE n.NavTestNr = ? AND w.WpSortKey > 0 AND w.WpSortKey < 10 ORDER BY w.WpSortKey"));
        q.bind({navTestNr});
        while (q.step()) {
            in.route.mapScale = optionalDouble(q.value(0));
            in.route.legsFromMap = legsFromMap(q.value(1));
            ScheduleRoutePoint p;
            p.wpSortKey = q.value(2).toInt();
            p.legDist = optionalDouble(q.value(3));
            p.legTT = optionalDouble(q.value(4));
            p.mapLegDist = optionalDouble(q.value(5));
            p.mapTT = optionalDouble(q.value(6));
            in.route.points.push_back(p);
        }
    }
    return in;
}

void writeSchedule(Database& db, const ScheduleInput& in, const ScheduleResult& r)
{
    db.transaction([&] {
        Statement u(db, QStringLiteral(
            "UPDATE \"Order\" SET ToTime = ?, FPTime = ? WHERE NavTestNr = ? AND CompNr = ?"));
        for (size_t i = 0; i < r.rows.size() && i < in.rows.size(); ++i) {
            const ScheduledRow& s = r.rows[i];
            if (!s.store)
                continue;
            // The take-off is stored as computed, the finish as its time of day to the second. One
            // transaction covers the loop, so the list is not left half rescheduled.
            u.execute({msToDays(s.toTime), msToDays(timeOfDayToSecond(s.fpTime)), in.navTestNr,
                       in.rows[i].compNr});
        }
    });
}

int clearStartListTimes(Database& db, int navTestNr)
{
    int count = 0;
    db.transaction([&] {
        count = db.execute(QStringLiteral("UPDATE \"Order\" SET ToTime = 0, FPTime = 0 WHERE NavTestNr = ?"),
                           {navTestNr});
    });
    return count;
}

} // namespace orvane
