/*
 * Reads a route, one competitor's flight and the user's settings, and packs them into the plain
 * values the flight check runs on. The route comes first, because its landing gate option decides
 * whether the flight's finish time is required. The schema version selects the columns that are
 * read, with a literal 0 standing in for those an older database lacks. A missing route, order or
 * required time throws, so no half-filled input reaches the check.
 */
#include "judging/FlightCheckData.h"
#include "judging/ObservationRecords.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/PenaltyTable.h"
#include "database/Recordset.h"

#include <QSettings>

#include <cmath>

namespace orvane {

namespace {

// Keeps Null apart from a stored 0, which is a valid heading or gate value.
std::optional<double> optionalNumber(const Statement& st, int column)
{
    if (st.columnIsNull(column))
        return std::nullopt;
    return st.columnDouble(column);
}

// Null becomes 0 here, so this suits columns where the two may count alike, such as a maximum
// altitude, where 0 means none. The cast to 16 bits does no range check.
int16_t number16(const Statement& st, int column)
{
    return st.columnIsNull(column) ? int16_t(0) : int16_t(st.columnInt64(column));
}

// The time of day of an Automation date, in whole seconds.
int32_t secondOfDay(double ole)
{
    const double fraction = ole - std::floor(ole);
    // Rounding can carry the last half second of a day up to 86400; the modulo turns that into 0.
    // A fraction of 0.75 gives 64800, which is 18:00.
    return int32_t(std::llround(fraction * 86400.0)) % 86400;
}

// Runway 9 becomes "09", the two-digit form the competitor's fields hold; Null gives an empty
// text.
QString runwayText(const Statement& st, int column)
{
    return st.columnIsNull(column) ? QString() : vbFormat(st.columnDouble(column), QStringLiteral("0#"));
}

// The default is passed as text so that a stored value and a missing one go through the same CInt
// conversion.
int16_t settingNumber(const QSettings& settings, const char* key, const char* defaultText)
{
    return CInt(settings.value(QStringLiteral("Properties/") + QLatin1String(key), QLatin1String(defaultText))
                    .toString());
}

} // namespace

CheckRouteData loadCheckRoute(Database& db, int navTestNr)
{
    return loadCheckRoute(db, navTestNr, gstrDbVersion);
}

CheckRouteData loadCheckRoute(Database& db, int navTestNr, const QString& dbVersion)
{
    const bool altitudes = dbVersion >= QLatin1String("2.7.0");
    const bool maxAlt = dbVersion >= QLatin1String("2.7.5");
    CheckRouteData r;
    r.navTestNr = int16_t(navTestNr);

    // The 0 literals keep the column positions fixed, so the reads by index below hold for each
    // schema version.
    Statement pts(db, QStringLiteral("SELECT Waypoint.WpSortKey, Waypoint.Waypoint, Waypoint.Latitude, "
                                     "Waypoint.Longitude, Waypoint.LegTT, %1, %2, Waypoint.MapTT, "
                                     "Waypoint.MapLegDist, NavTest.RouteNr "
                                     "FROM Waypoint INNER JOIN NavTest ON Waypoint.RouteNr = NavTest.RouteNr "
                                     "WHERE NavTest.NavTestNr = ? ORDER BY Waypoint.WpSortKey")
                          .arg(altitudes ? QStringLiteral("Waypoint.Altitude") : QStringLiteral("0"),
                               maxAlt ? QStringLiteral("Waypoint.MaxAlt") : QStringLiteral("0")));
    pts.bind({navTestNr});
    while (pts.step()) {
        CheckRoutePoint p;
        p.wpSortKey = number16(pts, 0);
        p.name = pts.value(1).toString();
        p.latitude = pts.columnDouble(2);
        p.longitude = pts.columnDouble(3);
        p.legTT = optionalNumber(pts, 4);
        p.altitude = number16(pts, 5);
        p.maxAlt = number16(pts, 6);
        p.mapTT = optionalNumber(pts, 7);
        p.mapLegDist = optionalNumber(pts, 8);
        // The route number is repeated on the rows of the join, and the option and departure
        // queries below depend on it.
        r.routeNr = number16(pts, 9);
        r.points.push_back(p);
    }
    if (r.points.empty())
        throw noCurrentRecordError();

    // The inner arg builds the three option columns, the outer one inserts them. A 2.7.3 database,
    // for example, yields OptAlt, 0, 0.
    Statement opt(db, QStringLiteral("SELECT OptSG, OptLG, %1 FROM Route WHERE RouteNr = ?")
                          .arg(QStringLiteral("%1, %2, %3")
                                   .arg(altitudes ? QStringLiteral("OptAlt") : QStringLiteral("0"),
                                        maxAlt ? QStringLiteral("OptWpOnly") : QStringLiteral("0"),
                                        maxAlt ? QStringLiteral("OptMaxAlt") : QStringLiteral("0"))));
    opt.bind({int(r.routeNr)});
    if (!opt.step())
        throw noCurrentRecordError();
    r.options.optSG = isTrue(opt.value(0));
    r.options.optLG = isTrue(opt.value(1));
    r.options.optAlt = isTrue(opt.value(2));
    r.options.optWpOnly = isTrue(opt.value(3));
    r.options.optMaxAlt = isTrue(opt.value(4));

    // Older databases leave depArr empty. Finding no rows is not an error here, unlike for
    // waypoints.
    if (altitudes) {
        Statement da(db, QStringLiteral("SELECT SortKey, Runway, Latitude, Longitude, MapTT, Gate, Altitude "
                                        "FROM DepArr WHERE RouteNr = ? ORDER BY SortKey"));
        da.bind({int(r.routeNr)});
        while (da.step()) {
            CheckDepArrPoint p;
            p.sortKey = int(da.columnInt64(0));
            p.runway = number16(da, 1);
            p.latitude = da.columnDouble(2);
            p.longitude = da.columnDouble(3);
            p.mapTT = optionalNumber(da, 4);
            p.gate = optionalNumber(da, 5);
            p.altitude = number16(da, 6);
            r.depArr.push_back(p);
        }
    }
    return r;
}

CheckFlightData loadCheckFlight(Database& db, int navTestNr, int compNr, bool optLG, const PenaltyTable& penalties)
{
    CheckFlightData f;
    // Order is an SQL keyword, so the table name needs its quotes.
    Statement order(db, QStringLiteral("SELECT \"Order\".StartRw, \"Order\".LandingRw, \"Order\".ToTime, "
                                       "\"Order\".FPTime, NavTest.TimeToLG, Competitor.Surname, "
                                       "Competitor.FirstName, Competitor.HandiClass "
                                       "FROM (\"Order\" INNER JOIN NavTest ON \"Order\".NavTestNr = NavTest.NavTestNr) "
                                       "INNER JOIN Competitor ON \"Order\".CompNr = Competitor.CompNr "
                                       "WHERE \"Order\".NavTestNr = ? AND \"Order\".CompNr = ?"));
    order.bind({navTestNr, compNr});
    if (!order.step())
        throw noCurrentRecordError();
    CheckCompetitor& c = f.competitor;
    c.startRW = runwayText(order, 0);
    c.landingRW = runwayText(order, 1);
    if (order.columnIsNull(2))
        throw Error(err::InvalidUseOfNull);
    c.toSecond = secondOfDay(order.columnDouble(2));
    // A Null finish time is tolerated until the landing gate limit needs it.
    const std::optional<double> fpTime = optionalNumber(order, 3);
    const int timeToLG = number16(order, 4);
    c.name = order.value(5).toString() + QLatin1Char(' ') + order.value(6).toString();
    f.handiClass = gbolHandicap && compNr > 0 ? number16(order, 7) : int16_t(0);
    // A class outside the penalty table leaves the allowance empty instead of indexing past the
    // table.
    if (f.handiClass >= 0 && f.handiClass <= penalties.highestClass())
        c.takeOffAllowance = penalties.at(9, f.handiClass);

    Statement track(db, QStringLiteral("SELECT Time, Latitude, Longitude, Altitude FROM Track "
                                       "WHERE NavTestNr = ? AND CompNr = ? ORDER BY Time"));
    track.bind({navTestNr, compNr});
    // Room for 7800 rows, 2 h 10 min at one row a second; a longer track still grows the vector.
    f.track.reserve(2 * 3600 + 600);
    while (track.step()) {
        CheckTrackRow r;
        r.time = track.columnDouble(0);
        r.latitude = track.columnDouble(1);
        r.longitude = track.columnDouble(2);
        // Null and 0 both become NoAltitude, so a logged altitude of exactly 0 feet counts as not
        // logged.
        const qint64 alt = track.columnIsNull(3) ? 0 : track.columnInt64(3);
        r.altitude = alt == 0 ? NoAltitude : int32_t(alt);
        f.track.push_back(r);
    }
    if (optLG && !f.track.empty()) {
        if (!fpTime)
            throw Error(err::InvalidUseOfNull);
        // The sum is deliberately not wrapped at midnight: a finish at 23:50 (85800) plus 20
        // minutes gives 87000, and a value of 86400 or more marks the next day. Without the gate
        // option or a track the limit stays 0.
        c.lgLimitSecond = secondOfDay(*fpTime) + timeToLG * 60;
    }
    return f;
}

// Stricter than loadCheckFlight, which throws on a Null take-off time but accepts 0 as second 0 of
// the day; here both give false.
bool hasTakeOffTime(Database& db, int navTestNr, int compNr)
{
    const QVariant t = db.scalar(QStringLiteral("SELECT ToTime FROM \"Order\" WHERE NavTestNr = ? AND CompNr = ?"),
                                 {navTestNr, compNr});
    return t.isValid() && !t.isNull() && t.toDouble() != 0.0;
}

CheckSettings readCheckSettings(Database& db)
{
    const QSettings settings;
    CheckSettings s;
    // These defaults repeat the initial values in CheckSettings, so change both together.
    s.circling = settingNumber(settings, "Circling", "1");
    s.altFt = settingNumber(settings, "AltFt", "100");
    s.altSec = settingNumber(settings, "AltSec", "5");
    s.timeNewPen = settingNumber(settings, "TimeNewPen", "60");
    s.dbVersion = gstrDbVersion;
    s.depPoints = gbolDepPoints;
    s.arrPoints = gbolArrPoints;
    s.notesSize = notesFieldSize(db);
    return s;
}

// Copies everything, so the input stays valid after its sources are gone. Route and flight must
// belong to the same test, as nothing here compares them. A FlightCheckRun holds a reference to
// the input, which must therefore outlive the run.
FlightCheckInput flightCheckInput(const CheckRouteData& route, const CheckFlightData& flight,
                                  const CheckSettings& settings, const ObservationSheet& sheet)
{
    FlightCheckInput in;
    in.route = route.points;
    in.options = route.options;
    in.depArr = route.depArr;
    in.track = flight.track;
    in.competitor = flight.competitor;
    in.settings = settings;
    in.sheet = sheet;
    return in;
}

} // namespace orvane
