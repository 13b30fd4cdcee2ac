/*
 * Computes where targets lie on a route and how they are numbered, without touching the database.
 * Callers pass the leg rows, where row n ends leg n and row 0 is the start, and get back geometry,
 * messages or lists of number changes to apply in order. Checkpoints placed by hand go through
 * Calc_SCs and then checkScOnLeg; random ones are drawn as distances, assigned to a leg and turned
 * into positions by pointOnLeg. Longitudes are west positive throughout, which decides several
 * signs. Missing leg values raise an Error, which some functions turn into a diagnostic and others
 * let through to the caller.
 */
#include "routes/RouteTargets.h"

#include "common/Error.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "navigation/modAvFormulas.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>

namespace orvane {

namespace {

// Pi and TwoPi: the values the route tables were always computed with (modAvFormulas).
constexpr double MmPerNmScale = 1852000.0; // map mm x scale / 1 852 000 = NM

double rad(double deg) { return deg / 180.0 * Pi; }
// One minute of arc is one nautical mile, so an arc of Pi / 180 gives 60.
double arcToNm(double a) { return a / Pi * 180.0 * 60.0; }

// Turns a missing value into an Error, so that a leg not yet calculated stops the computation
// instead of counting as 0.
double required(const std::optional<double>& v)
{
    if (!v)
        throw Error(94); // Invalid use of Null
    return *v;
}

// Leading whole number of a text: the random window's counts and legs.
int leadingWhole(const QString& text)
{
    const double v = plainValue(text);
    // Checked before the conversion, since a double outside the range of int has no defined result
    // there. Such input counts as 0. Halves go to the even number: 2.5 gives 2.
    if (!std::isfinite(v) || std::fabs(v) > 1e9)
        return 0;
    return int(roundHalfEven(v));
}

} // namespace

// -- secret checkpoints -----------------------------------------------------

std::optional<ScGeometry> Calc_SCs(const std::vector<LegRow>& rows, int legNr, double lat, double lon,
                                   Diagnostics* diag)
{
    try {
        // Leg n needs rows n - 1 and n, so leg 0 and a leg past the last row are refused before
        // indexing.
        if (legNr < 1 || legNr >= int(rows.size()))
            throw Error(3021); // No current record
        const LegRow& start = rows[size_t(legNr - 1)];
        const LegRow& end = rows[size_t(legNr)];
        ScGeometry g;
        g.legDist = required(end.legDist);
        g.legTT = required(end.legTT);

        const double lat1 = rad(start.latitude), lon1 = rad(start.longitude);
        const double lat2 = rad(lat), lon2 = rad(lon);
        const double sLat = std::sin((lat1 - lat2) / 2), sLon = std::sin((lon1 - lon2) / 2);
        // Great-circle distance from the leg start to the point, in radians, by the haversine
        // formula, which stays accurate for the short distances met here.
        const double d = 2 * std::asin(std::sqrt(sLat * sLat + std::cos(lat2) * std::cos(lat1) * sLon * sLon));

        double crs = 0;
        // With the point on the leg start, sin(d) would be 0 in the division below. The course
        // then stays 0, which does no harm as the distance is practically 0 too.
        if (roundHalfEven(d, 8) != 0) {
            const double c = (std::sin(lat2) - std::sin(lat1) * std::cos(d)) / (std::sin(d) * std::cos(lat1));
            // Due north and due south are settled first, because rounding can push c slightly
            // beyond 1 or -1, where acos gives no number.
            if (roundHalfEven(c, 8) == 1)
                crs = 360;
            else if (roundHalfEven(c, 8) == -1)
                crs = 180;
            else
                crs = (std::sin(lon2 - lon1) < 0 ? std::acos(c) : TwoPi - std::acos(c)) * 180.0 / Pi;
        }
        // The angle from the leg's track to the course towards the point. It may exceed a half
        // turn either way, which the sines below absorb.
        const double D = (crs - g.legTT) * Pi / 180.0;
        // Positive is right of track, negative left. A point 10 NM out and 30 degrees to the right
        // has a cross-track distance of 5 NM.
        const double x = std::asin(std::sin(d * std::sin(D)));
        g.crossTrack = roundHalfEven(arcToNm(x), 8);
        // cos d / cos x may come out a hair above 1 for a point abeam the start.
        const double a = std::acos(std::min(1.0, std::cos(d) / std::cos(x)));
        const double cosD = std::sin(Pi / 2 - D);
        // Behind the leg start the distance along the track counts negative.
        g.alongTrack = roundHalfEven(arcToNm(a), 8) * (cosD < 0 ? -1.0 : 1.0);
        // The direct distance projected onto the track, also negative behind the start: 10 NM at
        // 30 degrees off gives about 8.66.
        g.distOnLeg = roundHalfEven(arcToNm(d), 8) * cosD;
        return g;
    } catch (const Error& e) {
        addDiagnostic(diag, errorDiagnostic(QStringLiteral("Error on Calculating SCs"), e, false));
        return std::nullopt;
    }
}

QString CountScTime(double scale, std::optional<double> mapLegDist, std::optional<double> legDistMap,
                    Diagnostics* diag)
{
    try {
        const double legMm = required(mapLegDist);
        const double scMm = required(legDistMap);
        // Raised by hand because dividing doubles by 0 does not throw; it would give infinity or
        // no number, and neither converts to a time.
        if (legMm == 0)
            throw Error(11); // Division by zero
        // Map millimetres times scale give the leg in NM. At 1:200000 a leg of 92.6 mm is 10 NM,
        // which takes 514 s at 70 kt; a checkpoint at 46.3 mm gets half of that, 257 s. The leg
        // time is rounded before the share is taken, so rounding it later could shift results by a
        // second.
        const double legNm = roundHalfEven(scale * legMm / MmPerNmScale, 6);
        const double legTime = roundHalfEven(legNm / 70.0 * 3600.0);
        const double t = roundHalfEven(legTime * (scMm / legMm));
        return secondsToMmSs((long long)t);
    } catch (const Error& e) {
        Diagnostic d = errorDiagnostic(QStringLiteral("frmSecretCp/CountScTime"), e, true, MsgIcon::None);
        d.object = QStringLiteral("frmSecretCp");
        d.procedure = QStringLiteral("CountScTime");
        addDiagnostic(diag, d);
        return QString();
    }
}

QString legWithoutMapLengthText(int legNr)
{
    return QStringLiteral("Leg %1 has no length on the map, and none can be computed without its calculated length "
                          "and the route's map scale: its checkpoints are shown without their time at 70 kt.")
        .arg(legNr);
}

// Asks for the same two values Calc_SCs requires, so a caller can explain the problem before the
// calculation fails. An empty text means the leg has both, or that the leg number lies outside the
// rows.
QString legWithoutTrackText(const std::vector<LegRow>& rows, int legNr)
{
    if (legNr < 1 || legNr >= int(rows.size()))
        return QString();
    const LegRow& end = rows[size_t(legNr)];
    if (end.legDist && end.legTT)
        return QString();
    return QStringLiteral("Leg %1 has no calculated length and true track. Save the route's points in the Waypoint "
                          "window, which computes them, then place the checkpoint.")
        .arg(legNr);
}

// The first rule that applies wins, so a point both beyond the next waypoint and right of track
// gets the waypoint message. The limits themselves pass: exactly 0.5 NM off track or exactly at
// the leg's length is accepted. The second member is true just for the right-of-track case.
std::optional<ScLegCheck> checkScOnLeg(const ScGeometry& g)
{
    const QString more = QStringLiteral("Secret Checkpoint is more than\n");
    if (g.crossTrack < -0.5)
        return ScLegCheck{more + QStringLiteral("0.5 NM left of Track!"), false};
    if (g.alongTrack > g.legDist)
        return ScLegCheck{QStringLiteral("Secret Checkpoint beyond next Waypoint!"), false};
    if (g.alongTrack < 0.5)
        return ScLegCheck{QStringLiteral("Secret Checkpoint < 0.5 NM from Waypoint!"), false};
    if (g.crossTrack > 0.5)
        return ScLegCheck{more + QStringLiteral("0.5 NM right of Track!"), true};
    return std::nullopt;
}

// Converts minutes and seconds flown at 70 kt into NM: "4:17" is 257 s and gives 4.997222. Text
// after a second colon is ignored, and seconds above 59 are accepted. Without a colon, or with a
// part that is no whole number, there is no result.
std::optional<double> scTimeToNm(const QString& text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    bool okM = false, okS = false;
    const int minutes = text.left(colon).trimmed().toInt(&okM);
    const QString rest = text.mid(colon + 1).section(QLatin1Char(':'), 0, 0).trimmed();
    const int seconds = rest.toInt(&okS);
    if (!okM || !okS)
        return std::nullopt;
    return roundHalfEven((minutes * 60.0 + seconds) * 70.0 / 3600.0, 6);
}

bool scDeviates(double measuredNm, double alongTrack) { return std::fabs(measuredNm - alongTrack) > 0.5; }

// Walks back from the last checkpoint and moves up those not nearer than the new one, highest
// number first, so each step lands on a free number. At the first nearer row, index i with number
// i + 1, the new one takes i + 2. One at the same distance as an existing checkpoint goes in front
// of it.
ScNumbering numberOnAdd(const std::vector<ScNumberRow>& rows, double alongTrack)
{
    ScNumbering r;
    r.scNr = 1;
    for (size_t i = rows.size(); i-- > 0;) {
        if (rows[i].legDist < alongTrack) {
            r.scNr = int(i) + 2;
            break;
        }
        r.changes.push_back({rows[i].scNr, rows[i].scNr + 1});
    }
    return r;
}

// Works as a delete followed by an add. With checkpoints at 2, 4 and 6 NM and number 1 moved to 5
// NM, the first pass closes the gap (2 to 1, 3 to 2) and the second opens a new one (2 to 3),
// leaving number 2 for the edited row. The changes assume that the row was first parked under 0,
// as editSecretCp does.
ScNumbering numberOnEdit(const std::vector<ScNumberRow>& rows, int editedNr, double alongTrack)
{
    ScNumbering r;
    std::vector<ScNumberRow> work = rows;
    bool after = false;
    for (auto& row : work) {
        if (row.scNr == editedNr && !after) {
            after = true;
            row.scNr = 0;
            row.legDist = 0;
        } else if (after) {
            r.changes.push_back({row.scNr, row.scNr - 1});
            --row.scNr;
        }
    }
    // Starts from the last place and drops by one for each checkpoint that lies farther out than
    // the new distance.
    r.scNr = int(work.size());
    for (size_t i = work.size(); i-- > 0;) {
        if (work[i].scNr == 0)
            continue;
        if (!(work[i].legDist > alongTrack))
            break;
        r.changes.push_back({work[i].scNr, work[i].scNr + 1});
        --r.scNr;
    }
    return r;
}

// Changes come lowest number first, so each row moves into the number just vacated. If deletedNr
// is not in the list, nothing changes.
std::vector<ScRenumber> numberOnDelete(const std::vector<ScNumberRow>& rows, int deletedNr)
{
    std::vector<ScRenumber> out;
    bool after = false;
    for (const auto& row : rows) {
        if (after)
            out.push_back({row.scNr, row.scNr - 1});
        else if (row.scNr == deletedNr)
            after = true;
    }
    return out;
}

// -- random checkpoints -----------------------------------------------------

RandomSource seededSource(unsigned seed)
{
    // The engine is shared, so copies of the returned source continue one sequence instead of each
    // repeating it from the start. The same seed gives the same draws.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine]() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*engine); };
}

RandomSource clockSeededSource()
{
    return seededSource(unsigned(QDateTime::currentMSecsSinceEpoch() & 0xffffffffu));
}

// Keeps 0.501 NM free at the start of the leg and allows 0.145 NM per checkpoint: a leg of 10 NM
// takes 65. Drawn checkpoints must lie just 0.10 NM apart, so the rest is slack that helps random
// draws find room. A leg shorter than 0.501 NM gives a negative number.
int maxRandomCountForLeg(double legLength) { return int(std::floor((legLength - 0.501) / 0.145)); }

int maxRandomCountForRoute(double routeLength, int legs)
{
    return int(std::floor((routeLength - legs * 0.501) / 0.145));
}

double randomRouteLength(const std::vector<LegRow>& rows)
{
    double sum = 0;
    // Starts at 1 because row 0 is the start point and ends no leg. Missing lengths count as 0
    // here; generateRandomSCs rules them out beforehand.
    for (size_t i = 1; i < rows.size(); ++i)
        sum += rows[i].legDist.value_or(0);
    return sum;
}

// Solves the spherical triangle for the end point, with the atan forms standing in for arcsines.
// The longitude change is subtracted because west is positive: from 0, 0 on track 90 for 60 NM the
// longitude becomes -1, one degree east.
GeoPoint destinationPoint(double lat0, double lon0, double tt, double nm)
{
    const double delta = nm / 60.0 * Pi / 180.0;
    const double phi0 = lat0 * Pi / 180.0;
    const double theta = tt * Pi / 180.0;
    const double s = std::sin(phi0) * std::cos(delta) + std::cos(phi0) * std::sin(delta) * std::cos(theta);
    const double lat = std::atan(s / std::sqrt(1 - s * s));
    const double q = std::sin(theta) * std::sin(delta) / std::cos(lat);
    GeoPoint p;
    p.latitude = lat * 180.0 / Pi;
    p.longitude = lon0 - std::atan(q / std::sqrt(1 - q * q)) * 180.0 / Pi;
    return p;
}

GeoPoint pointOnLeg(const std::vector<LegRow>& rows, int legNr, double nm)
{
    const LegRow& start = rows[size_t(legNr - 1)];
    const LegRow& end = rows[size_t(legNr)];
    double tt = 0;
    // The stored track serves sort keys below 10. Landing gates, or a leg without a track, get the
    // course computed from the two positions. The leg number is not checked here, so it must be at
    // least 1 and have a row.
    if (end.legTT && end.wpSortKey < 10)
        tt = *end.legTT;
    else
        tt = RadToDeg(TrueCourse(DegToRad(start.latitude), DegToRad(start.longitude), DegToRad(end.latitude),
                                 DegToRad(end.longitude)));
    return destinationPoint(start.latitude, start.longitude, tt, nm);
}

namespace {

struct RoutePlace {
    int legNr = 0;
    double legDist = 0;
};

// The leg of a whole-route draw d (NM): 0.501 NM are kept free at the start of
// every leg, so the walk moves on while (leg - 1) x 0.501 + d reaches the end
// of the current leg. Nothing when the route ends first.
std::optional<RoutePlace> placeOnRoute(const std::vector<LegRow>& rows, double d)
{
    double end = 0;
    for (int leg = 1; leg <= legCount(rows); ++leg) {
        const double len = required(rows[size_t(leg)].legDist);
        end += len;
        // With legs of 5 and 10 NM, a draw of 6 is past leg 1; on leg 2 it becomes 6.501, which is
        // 1.501 NM from that leg's start. A draw of 5 lands at 0.501, just behind the free
        // stretch.
        const double along = (leg - 1) * 0.501 + d;
        if (along < end)
            return RoutePlace{leg, roundHalfEven(along - (end - len), 3)};
    }
    return std::nullopt;
}

} // namespace

// Throws for a leg outside the route or a missing length or track, before any draw is made. In
// single-leg mode the other legs may be incomplete.
void requireRandomLegs(const std::vector<LegRow>& rows, bool byLeg, int legNr)
{
    const int legs = legCount(rows);
    if (byLeg && (legNr < 1 || legNr > legs))
        throw Error(3021);
    for (int leg = 1; leg <= legs; ++leg) {
        if (byLeg && leg != legNr)
            continue;
        required(rows[size_t(leg)].legDist);
        required(rows[size_t(leg)].legTT);
    }
}

RandomScResult generateRandomSCs(const std::vector<LegRow>& rows, bool byLeg, int legNr, int count,
                                 const RandomSource& random, int maxDiscards)
{
    RandomScResult result;
    result.requested = count;
    const int legs = legCount(rows);
    if (count < 1)
        return result;
    requireRandomLegs(rows, byLeg, legNr);
    // Leaves out the free stretches, so draws start at 0.501 NM. On a single leg they end just
    // short of the leg's end; over the whole route placeOnRoute adds the stretches back leg by
    // leg.
    const double span = byLeg ? required(rows[size_t(legNr)].legDist) - 0.502
                              : randomRouteLength(rows) - legs * 0.501;

    // Draws in hundredths of a NM, in ascending order.
    std::set<long long> kept;
    int discarded = 0;
    while (int(kept.size()) < count) {
        const double x = 0.501 + double(random()) * span;
        // Whole hundredths make the spacing test exact: 3.4567 NM becomes 346.
        const long long h = std::llround(roundHalfEven(x / 100.0, 4) * 10000.0);
        bool refuse = false;
        // Refuses a draw with a kept one less than 10 hundredths away on either side. With 346
        // kept, 337 to 355 are refused and 356 is accepted.
        auto near = kept.lower_bound(h - 9);
        if (near != kept.end() && *near < h + 10)
            refuse = true;
        // Rounding can lift a draw onto the very end of the route, where no leg is left for it.
        if (!refuse && !byLeg && !placeOnRoute(rows, h / 100.0))
            refuse = true;
        if (refuse) {
            // Counts refusals in a row, as an accepted draw resets the counter. Without this limit
            // the loop would not end once the free space is used up; the result then holds fewer
            // rows than requested and is marked incomplete.
            if (++discarded >= maxDiscards) {
                result.complete = false;
                break;
            }
            continue;
        }
        discarded = 0;
        kept.insert(h);
    }

    int lastLeg = 0, scNr = 0;
    // The set yields the draws in ascending order, so numbers rise with the distance and restart
    // at 1 when the leg changes.
    for (long long h : kept) {
        const double d = h / 100.0;
        RandomSc sc;
        if (byLeg) {
            sc.legNr = legNr;
            sc.legDist = d;
        } else {
            // Dereferenced without a test because draws without a place were refused above.
            const RoutePlace place = *placeOnRoute(rows, d);
            sc.legNr = place.legNr;
            sc.legDist = place.legDist;
        }
        scNr = sc.legNr == lastLeg ? scNr + 1 : 1;
        lastLeg = sc.legNr;
        sc.scNr = scNr;
        const GeoPoint p = pointOnLeg(rows, sc.legNr, sc.legDist);
        sc.latitude = p.latitude;
        sc.longitude = p.longitude;
        result.rows.push_back(sc);
    }
    return result;
}

RandomCount randomCountCheck(const QString& countText, int maximum)
{
    RandomCount r;
    r.count = leadingWhole(countText);
    // A count out of range yields both the message and the maximum as a proposal: with a maximum
    // of 65, "80" and "0" both give 65.
    if (r.count < 1 || r.count > maximum) {
        r.message = QStringLiteral("Enter number of secret checkpoints!\nMaximum %1!").arg(maximum);
        r.count = maximum;
    }
    return r;
}

QString randomShortfallText(int placed, int requested)
{
    return QStringLiteral("Only %1 of %2 secret checkpoints could be placed!").arg(placed).arg(requested);
}

// -- canvas targets ---------------------------------------------------------

int nextCanvasNr(const std::vector<CanvasNumberRow>& rows)
{
    // Withdrawn canvases count by their absolute number, so a new canvas does not take over the
    // number of one withdrawn: 1, -5 and 3 give 6. An empty list gives 1.
    int highest = 0;
    for (const auto& r : rows)
        highest = std::max(highest, std::abs(r.canvasNr));
    return highest + 1;
}

// Compares without regard to case or surrounding blanks, and falls back to C0 when C1 to C14 are
// all in use.
QString nextFreeCanvasSymbol(const std::vector<QString>& shown)
{
    for (int n = 1; n <= 14; ++n) {
        const QString key = QStringLiteral("C%1").arg(n);
        const bool taken = std::any_of(shown.begin(), shown.end(), [&](const QString& s) {
            return s.trimmed().compare(key, Qt::CaseInsensitive) == 0;
        });
        if (!taken)
            return key;
    }
    return QStringLiteral("C0");
}

// The result runs parallel to the rows, whatever their order. Rows numbered 0 or below keep their
// number and use up none. Leg 2 at 10 mm, a withdrawn -2, and leg 1 at 20 mm give 2, -2, 1.
std::vector<int> canvasNewNumbers(const std::vector<CanvasNumberRow>& rows)
{
    std::vector<size_t> active;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].canvasNr > 0)
            active.push_back(i);
    std::stable_sort(active.begin(), active.end(), [&](size_t a, size_t b) {
        if (rows[a].legNr != rows[b].legNr)
            return rows[a].legNr < rows[b].legNr;
        return rows[a].legDistMap < rows[b].legDistMap;
    });
    std::vector<int> out;
    out.reserve(rows.size());
    for (const auto& r : rows)
        out.push_back(r.canvasNr);
    int nr = 0;
    for (size_t i : active)
        out[i] = ++nr;
    return out;
}

// -- departure and arrival points --------------------------------------------

std::vector<DepArrEntry> depArrTable(int runway)
{
    // Lists both directions of one runway, the opposite one being 18 higher: 7 also yields 25. The
    // first direction gets keys 21 to 24 for departure and 31 to 34 for arrival, the second 25 to
    // 28 and 35 to 38.
    std::vector<DepArrEntry> out;
    for (int side = 0; side < 2; ++side) {
        const int rw = runway + side * 18;
        for (int arrival = 0; arrival < 2; ++arrival)
            for (int k = 1; k <= 4; ++k)
                out.push_back({QString(arrival ? QStringLiteral("AP%1") : QStringLiteral("DP%1")).arg(k), rw,
                               (arrival ? 31 : 21) + side * 4 + k - 1});
    }
    return out;
}

// Leaves out points already stored, except the one being edited, which must stay selectable to
// keep its place. Pass an empty own when adding a point.
std::vector<DepArrEntry> depArrChoices(int runway, const std::vector<QString>& stored, const QString& own)
{
    std::vector<DepArrEntry> out;
    for (const auto& e : depArrTable(runway)) {
        const QString t = e.text();
        if ((!own.isEmpty() && t == own) || std::find(stored.begin(), stored.end(), t) == stored.end())
            out.push_back(e);
    }
    return out;
}

} // namespace orvane
