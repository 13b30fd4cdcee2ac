#include "navigation/TimingEngine.h"
#include "navigation/modAvFormulas.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/AppInfo.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane {

bool isFailure(TimingStatus s)
{
    switch (s) {
    case TimingStatus::Ok:
    case TimingStatus::Unapproved:
    case TimingStatus::NoTrack:
        return false;
    default:
        return true;
    }
}

Diagnostic missingMapLegDiagnostic()
{
    Diagnostic d;
    d.title = appTitle();
    d.text = QStringLiteral("Route distance is calculated based on measurment in the map.\n"
                            "Legdistance measured in the map must be entered in form Waypoints!");
    d.icon = MsgIcon::Exclamation;
    return d;
}

QString notFlownWords()
{
    return QStringLiteral("did not fly this test and is charged as not flown (every gate and checkpoint missed).");
}

QString noTrackSavedText(const QString& crew, bool sharedCompetition)
{
    return QStringLiteral("No Track data is saved for ") + crew + QStringLiteral(": ") + notFlownWords()
        + (sharedCompetition ? QStringLiteral("\nIf the crew flew, import the flight from the master.")
                             : QStringLiteral("\nIf the crew flew, go to Navigation Test and import data from Logger or File."));
}

Diagnostic noWindDiagnostic()
{
    Diagnostic d;
    d.title = appTitle();
    d.text = QStringLiteral("Wind speed and wind direction \nmust be set for all competitors!");
    d.icon = MsgIcon::Exclamation;
    return d;
}

qint32 unapprovedTrackCharge(const TimingInput& in)
{
    qint32 count = 0;
    for (const auto& p : in.route)
        if (p.wpSortKey >= 1 && p.wpSortKey <= 9 && p.timed == 1)
            ++count;
    if (in.optSG)
        ++count;
    if (in.optLG)
        ++count;
    count += qint32(in.secretCps.size());
    return qint32(in.allowances.maxPerPoint) * count;
}

int timePenalty(qint32 timeError, const TimingAllowances& a)
{
    const qint64 over = std::abs(qint64(timeError)) - a.tolerance;
    if (over <= 0)
        return 0;
    const qint64 pen = over * a.penPerSec;
    return pen >= a.maxPerPoint ? a.maxPerPoint : int(pen);
}

bool insideGate(double crossTrackM, float halfWidthNM)
{
    return std::fabs(float(crossTrackM)) <= halfWidthNM * 1852.0f;
}

bool insidePentathlonGate(double crossTrackM, bool singlePrecision)
{
    if (singlePrecision)
        return !(std::fabs(float(crossTrackM)) > 926.0f);
    return !(std::fabs(crossTrackM) > 926.0);
}

namespace {

// A value read from an empty field: the arithmetic fails.
double need(const std::optional<double>& v)
{
    if (!v)
        throw Error(err::InvalidUseOfNull);
    return *v;
}

QString timeText(double dayFraction)
{
    return vbFormatOleDate(dayFraction, QStringLiteral("hh:mm:ss"));
}

// One leg of the route as the planned times use it.
struct LegData {
    double plannedDay = 0;   // planned passage at the point ending the leg
    double dist = 0;         // NM
    int turnSeconds = 0;     // procedure-turn allowance flown at the start of the leg
    double course = 0;       // degrees
    qint32 legSeconds = 0;   // flying time
};

struct Failure {
    TimingStatus status;
    Diagnostic diag;
};

// Builds the route-point and checkpoint rows with their planned times.
// Throws Failure for a data problem and orvane::Error for a run-time error.
std::vector<TimingRow> buildRows(const TimingInput& in, Diagnostics& diags, bool& windFailed)
{
    const int p14 = in.allowances.maxPerPoint;
    const QString p14Text = QString::number(p14);
    const bool pent = in.options.variant == TimingVariant::Pentathlon;
    std::vector<TimingRow> rows;
    rows.reserve(in.route.size() + in.secretCps.size());

    // Route points and their legs.
    for (size_t i = 0; i < in.route.size(); ++i) {
        const TimingRoutePoint& p = in.route[i];
        TimingRow r;
        r.leg = int(i);
        if (p.wpSortKey == 1) {
            r.kind = TimingRowKind::StartPoint;
            r.wp = QStringLiteral("Start point");
        } else if (p.wpSortKey == 9) {
            r.kind = TimingRowKind::FinishPoint;
            r.wp = QStringLiteral("Finish point");
        } else {
            r.kind = TimingRowKind::TurnPoint;
            r.wp = QStringLiteral("Turn point ") + QString::number(i);
        }
        // A point the route window shows as untimed (no value or a value
        // other than 1) is never charged.
        r.timed = p.timed.has_value() && *p.timed == 1;
        if (i > 0) {
            if (in.legsFromMap) {
                if (!p.mapLegDist)
                    throw Failure{TimingStatus::MissingMapLeg, missingMapLegDiagnostic()};
                r.legDist = roundHalfEven(mmToNm(*p.mapLegDist, need(in.mapScale)), 6);
                r.legTC = roundHalfEven(need(p.mapTT), 4);
            } else {
                r.legDist = roundHalfEven(need(p.legDist), 6);
                r.legTC = roundHalfEven(need(p.legTT), 4);
            }
        }
        r.latitude = roundHalfEven(p.latitude, 8);
        r.longitude = roundHalfEven(p.longitude, 8);
        rows.push_back(r);
    }

    // Planned times of the route points.
    std::vector<LegData> legs(rows.size());
    if (!rows.empty()) {
        // No time to the start point, no planned time: the arithmetic fails.
        qint32 t = CLng(in.toTime * 86400.0 + need(in.timeToRoute) * 60.0);
        float prevCourse = 0;
        for (size_t r = 0; r < rows.size(); ++r) {
            TimingRow& row = rows[r];
            if (r > 0) {
                const LegTime lt = plannedLegTime(row.legDist, row.legTC, in.tas, need(in.windDir), need(in.windSpeed));
                if (lt.status != LegTimeStatus::Ok) {
                    if (!pent)
                        throw Failure{TimingStatus::WindTooStrong, windTooHighDiagnostic()};
                    // Every leg is tried and shows its own box.
                    diags.push_back(windTooHighDiagnostic());
                    windFailed = true;
                }
                const qint32 legSec = lt.seconds;
                const int pt = r == 1 ? 0 : ProcTurnSeconds(prevCourse, row.legTC);
                t += pt + legSec;
                legs[r].dist = row.legDist;
                legs[r].turnSeconds = pt;
                legs[r].course = row.legTC;
                legs[r].legSeconds = legSec;
                prevCourse = float(row.legTC);
            }
            row.plannedSeconds = t;
            row.dblTimeCalc = roundHalfEven(double(t) / 86400.0, 6);
            row.timeCalc = timeText(row.dblTimeCalc);
            row.timeObs = QStringLiteral("Not seen");
            const bool charged = pent ? row.timed : (row.kind == TimingRowKind::StartPoint || row.timed);
            row.pen = charged ? p14Text : QStringLiteral(" ");
            row.penValue = charged ? p14 : 0;
            legs[r].plannedDay = row.dblTimeCalc;
        }
        if (rows.size() > 1)
            rows[0].legTC = legs[1].course;
    }

    // Secret checkpoints, in leg and number order.
    std::vector<TimingSecretCp> cps = in.secretCps;
    std::stable_sort(cps.begin(), cps.end(), [](const TimingSecretCp& a, const TimingSecretCp& b) {
        return a.legNr != b.legNr ? a.legNr < b.legNr : a.scNr < b.scNr;
    });
    for (const TimingSecretCp& c : cps) {
        if (pent && (c.legNr < 1 || c.legNr >= int(rows.size())))
            throw Error(err::SubscriptOutOfRange);
        if (!pent && (c.legNr < 1 || c.legNr >= int(rows.size()) || (!c.legDist && !c.legDistMap))) {
            Diagnostic d;
            d.title = appTitle();
            d.icon = MsgIcon::Exclamation;
            d.text = (c.legDist || c.legDistMap)
                ? QStringLiteral("Secret checkpoint %1 lies on leg %2, which the route does not have.")
                      .arg(c.scNr).arg(c.legNr)
                : QStringLiteral("Secret checkpoint %1 on leg %2 has no distance from the leg start.")
                      .arg(c.scNr).arg(c.legNr);
            throw Failure{TimingStatus::BadCheckpoint, d};
        }
        const LegData& leg = legs[size_t(c.legNr)];
        TimingRow r;
        r.kind = TimingRowKind::SecretCp;
        r.leg = c.legNr;
        r.scNr = c.scNr;
        r.wp = QStringLiteral("    Leg %1, secret %2").arg(c.legNr).arg(c.scNr);
        r.timed = true;
        // A checkpoint placed without a map distance keeps its calculated one.
        if (in.scsFromMap && c.legDistMap)
            r.legDist = roundHalfEven(mmToNm(*c.legDistMap, need(in.mapScale)), 6);
        else
            r.legDist = roundHalfEven(need(c.legDist), 2);
        r.latitude = c.latitude;
        r.longitude = c.longitude;
        if (leg.dist == 0.0)
            throw Error(err::DivisionByZero);
        const double prev = legs[size_t(c.legNr - 1)].plannedDay;
        if (pent) {
            // The turn is flown at the start of the leg; the rest of the
            // leg's time is shared by distance.
            const double turn = double(leg.turnSeconds) / 86400.0;
            r.dblTimeCalc = roundHalfEven(prev + turn + (leg.plannedDay - prev - turn) * (r.legDist / leg.dist), 5);
        } else {
            const double f = roundHalfEven(r.legDist / leg.dist, 6);
            const qint32 s = CLng(f * leg.legSeconds);
            r.dblTimeCalc = roundHalfEven(prev + roundHalfEven(double(s) / 86400.0, 6)
                                              + double(leg.turnSeconds) / 86400.0,
                                          6);
        }
        r.plannedSeconds = qint32(std::llround(r.dblTimeCalc * 86400.0));
        r.timeCalc = timeText(r.dblTimeCalc);
        r.timeObs = QStringLiteral("Not seen");
        r.pen = p14Text;
        r.penValue = p14;
        r.legTC = leg.course;
        rows.push_back(r);
    }

    // Each leg's checkpoints fall between the point that starts it and the
    // point that ends it, in order of distance; a checkpoint at the very end
    // of its leg stays before the point.
    std::stable_sort(rows.begin(), rows.end(), [](const TimingRow& a, const TimingRow& b) {
        if (a.leg != b.leg)
            return a.leg < b.leg;
        if (a.legDist != b.legDist)
            return a.legDist < b.legDist;
        return a.kind == TimingRowKind::SecretCp && b.kind != TimingRowKind::SecretCp;
    });
    (void)diags;
    return rows;
}

// The gate search over the track.
//
// Whether a track point lies before or beyond a gate line is the sign of its
// along-track distance. Far from the line that sign is the sign of a dot
// product of the point's position on the unit sphere with the gate's course
// direction, computed once per point and gate; the formulas themselves run
// only near the line, at a passage, and where a distance is read. Near the
// line (the margin below, about 6 m along the track) the exact formulas
// decide, so every passage, time and penalty is the one the formulas give
// point by point.
class GateSearch {
public:
    GateSearch(const TimingInput& in, std::vector<TimingRow>& rows)
        : m_in(in), m_rows(rows), m_n(int(in.track.size()))
    {
        m_trk.reserve(in.track.size());
        for (const auto& p : in.track) {
            TrackRad t;
            t.lat = DegToRad(p.latitude);
            t.lon = DegToRad(-p.longitude);
            t.tod = double(((p.time % 86400) + 86400) % 86400);
            const double cosLat = std::cos(t.lat);
            // East-positive longitude -t.lon.
            t.x = cosLat * std::cos(t.lon);
            t.y = -cosLat * std::sin(t.lon);
            t.z = std::sin(t.lat);
            m_trk.push_back(t);
        }
        m_gates.reserve(rows.size());
        for (const auto& r : rows) {
            GateRad g{DegToRad(r.latitude), DegToRad(r.longitude), DegToRad(r.legTC), 0, 0, 0, false};
            const double sinLat = std::sin(g.lat), cosLat = std::cos(g.lat);
            const double sinLon = std::sin(-g.lon), cosLon = std::cos(-g.lon);
            const double cosCrs = std::cos(g.crs), sinCrs = std::sin(g.crs);
            // cos(course) × north + sin(course) × east at the gate.
            g.tx = -cosCrs * sinLat * cosLon - sinCrs * sinLon;
            g.ty = -cosCrs * sinLat * sinLon + sinCrs * cosLon;
            g.tz = cosCrs * cosLat;
            // At a pole the course has no direction: the formulas decide.
            g.usable = std::fabs(cosLat) > 1e-9;
            m_gates.push_back(g);
        }
        m_trkCourse.assign(in.track.size(), std::numeric_limits<float>::quiet_NaN());
    }

    void run()
    {
        size_t ri = 0;
        if (m_n == 0)
            return;
        if (!m_rows.empty() && m_rows[0].kind == TimingRowKind::StartPoint)
            ri = preScan();
        while (ri < m_rows.size())
            ri = searchRow(ri);
    }

private:
    struct TrackRad {
        double lat, lon, tod;
        double x, y, z; // position on the unit sphere
    };
    struct GateRad {
        double lat, lon, crs;
        double tx, ty, tz; // course direction at the gate
        bool usable;
    };
    struct Geo {
        double a, x, t;
    };
    // Where a point lies against a gate line: before it (along-track
    // distance below 0), beyond it (above 0), or too near to tell without
    // the formulas.
    enum class Side { Before, Beyond, Near };

    Geo geo(size_t ri, int p) const
    {
        const GateRad& g = m_gates[ri];
        const TrackRad& k = m_trk[size_t(p)];
        Geo r{0, 0, k.tod};
        CrossAlongTrack(g.lat, g.lon, g.crs, k.lat, k.lon, r.a, r.x);
        return r;
    }

    Side side(size_t ri, int p) const
    {
        // sin(1e-6) of the earth's radius is about 6 m: far beyond what the
        // formulas' rounding (to the centimetre) and precision can turn.
        constexpr double Margin = 1e-6;
        const GateRad& g = m_gates[ri];
        if (!g.usable)
            return Side::Near;
        const TrackRad& k = m_trk[size_t(p)];
        const double dot = g.tx * k.x + g.ty * k.y + g.tz * k.z;
        return dot > Margin ? Side::Beyond : (dot < -Margin ? Side::Before : Side::Near);
    }

    // The side as the formulas give it: before means an along-track distance
    // below 0, beyond one of 0 or more.
    bool before(size_t ri, int p, std::optional<Geo>& exact) const
    {
        const Side s = side(ri, p);
        if (s != Side::Near)
            return s == Side::Before;
        exact = geo(ri, p);
        return exact->a < 0;
    }

    float trackCourse(int p)
    {
        float& c = m_trkCourse[size_t(p)];
        if (std::isnan(c)) {
            const TrackRad& k0 = m_trk[size_t(p)];
            const TrackRad& k1 = m_trk[size_t(p + 1)];
            c = float(RadToDeg(TrueCourse(k0.lat, k0.lon, k1.lat, k1.lon)));
        }
        return c;
    }

    void storePrev(const Geo& g)
    {
        m_atdPrev = g.a;
        m_xtdPrev = g.x;
        m_timePrev = g.t;
        m_prevPending = -1;
    }

    // Keeps a point before the line as the last one seen there; its
    // distances are computed only when a passage reads them.
    void storePrevLater(size_t ri, int p)
    {
        m_atdPrev = -1; // before the line: below 0
        m_prevPending = p;
        m_prevGate = ri;
    }

    void computePrev()
    {
        if (m_prevPending >= 0)
            storePrev(geo(m_prevGate, m_prevPending));
    }

    void forgetPrev()
    {
        m_atdPrev = 0;
        m_prevPending = -1;
    }

    int clampPos(int p) const { return std::clamp(p, 0, std::max(0, m_n - 1)); }

    // The start point is looked for from the first track point: the scan ends
    // on the point where the start line is crossed within 1 NM, or where the
    // track comes back before the line within 1 NM after having been beyond
    // it. A point beyond the line more than 300 s after the planned start
    // makes the start late. Returns the row the gate search begins with.
    size_t preScan()
    {
        const qint32 planned = m_rows[0].plannedSeconds;
        double atdPost = 0;
        for (int p = 0; p < m_n; ++p) {
            const Side s = side(0, p);
            if (s == Side::Beyond && m_atdPrev == 0) {
                // Beyond the line, nothing before it to pair with.
                atdPost = 1;
                if (m_trk[size_t(p)].tod - double(planned) > 300.0)
                    return lateStart();
                continue;
            }
            if (s == Side::Before && atdPost <= 0) {
                storePrevLater(0, p);
                continue;
            }
            computePrev();
            const Geo g = geo(0, p);
            if (g.a > 0) {
                atdPost = g.a;
                if (g.t - double(planned) > 300.0)
                    return lateStart();
            }
            if (g.a >= 0 && m_atdPrev != 0) {
                atdPost = g.a;
                const double xi = g.x - (g.a / (g.a - m_atdPrev)) * (g.x - m_xtdPrev);
                forgetPrev();
                if (std::fabs(xi) / 1852.0 < 1.0) {
                    m_pos = p;
                    return 0;
                }
            } else if (g.a < 0) {
                storePrev(g);
            }
            if (atdPost > 0 && g.a < 0 && std::fabs(g.x) / 1852.0 <= 1.0) {
                m_pos = p;
                return 0;
            }
        }
        // The start line is never passed near the start point: "Not seen",
        // and the other gates are searched from the first track point.
        m_pos = 0;
        m_trkResume = 0;
        forgetPrev();
        return 1;
    }

    // Late start: the start point keeps "Not seen" and its charge; the next
    // gates are searched from the third point.
    size_t lateStart()
    {
        m_pos = clampPos(2);
        forgetPrev();
        return 1;
    }

    // The row was not crossed: back to the point after the last passage.
    size_t notSeen(size_t ri)
    {
        m_pos = m_trkResume;
        forgetPrev();
        return ri + 1;
    }

    void charge(TimingRow& row, int value)
    {
        if (!row.timed) {
            row.pen = QStringLiteral(" ");
            row.penValue = 0;
        } else {
            row.pen = QString::number(value);
            row.penValue = value;
        }
    }

    float halfWidthFor(const TimingRow& row) const
    {
        if (row.kind == TimingRowKind::StartPoint && m_in.options.variant == TimingVariant::Detailed)
            return m_in.options.startGateHalfWidth;
        return m_in.options.gateHalfWidth;
    }

    // Whether the line is crossed farther abeam than a passage may lie.
    bool tooFarAbeam(const Geo& g)
    {
        if (m_in.options.farthestPassageM <= 0)
            return false;
        computePrev();
        const double k = m_atdPrev / (g.a - m_atdPrev);
        return std::fabs(m_xtdPrev - k * (g.x - m_xtdPrev)) > m_in.options.farthestPassageM;
    }

    void passage(TimingRow& row, const Geo& g, float halfWidth)
    {
        computePrev();
        m_gateMissed = false;
        m_trkResume = m_pos;
        const double k = m_atdPrev / (g.a - m_atdPrev);
        const double tp = roundHalfEven(m_timePrev - (g.t - m_timePrev) * k);
        const double xc = m_xtdPrev - k * (g.x - m_xtdPrev);
        row.dblTimeObs = roundHalfEven(tp / 86400.0, 6);
        row.timeObs = timeText(*row.dblTimeObs);
        row.crossTrack = xc;
        row.trackIndex = m_pos;
        if (insideGate(xc, halfWidth)) {
            const qint32 e = CLng(*row.dblTimeObs * 86400.0 - row.dblTimeCalc * 86400.0);
            row.timeError = e;
            row.timeErr = QString::number(e);
            charge(row, timePenalty(e, m_in.allowances));
        } else {
            row.timeErr = QStringLiteral("Xtrk>") + numberText(double(halfWidth), 7) + QStringLiteral("NM");
            charge(row, m_in.allowances.outsideGate);
        }
        forgetPrev();
    }

    enum class ScanEnd { Continue, NextRow };

    // The procedure-turn scan at a turning point whose outgoing leg the track
    // has followed for ten points before reaching the gate line: it looks
    // ahead for the passage of the line.
    ScanEnd procTurnScan(size_t ri)
    {
        TimingRow& row = m_rows[ri];
        const int p0 = m_pos;
        for (int q = p0; q < m_n; ++q) {
            const Geo g = geo(ri, q);
            const double ax = std::fabs(g.x);
            if (g.a >= 0 && ax <= 926.0) {
                // Passage near the point: back a few points and let the outer
                // search evaluate it (the outer step advances one point).
                m_gateMissed = false;
                m_pos = std::max(0, q - 5);
                return ScanEnd::Continue;
            }
            if (g.a >= 0 && ax > 926.0 && ax <= 5556.0) {
                if (m_in.options.variant == TimingVariant::Detailed) {
                    m_gateMissed = true;
                    m_pos = q;
                    return ScanEnd::Continue;
                }
                charge(row, m_in.allowances.outsideGate);
                forgetPrev();
                m_pos = q;
                return ScanEnd::NextRow;
            }
            if (g.a < 0)
                storePrev(g);
            if (ax > 5556.0) {
                m_pos = p0;
                if (m_in.options.variant == TimingVariant::Detailed) {
                    m_gateMissed = true;
                    return ScanEnd::Continue;
                }
                forgetPrev();
                return ScanEnd::NextRow;
            }
        }
        // The scan ran off the end of the track: the row is not seen.
        m_pos = m_n;
        return ScanEnd::Continue;
    }

    // Searches the passage of one row from the current track point; returns
    // the next row to search.
    size_t searchRow(size_t ri)
    {
        TimingRow& row = m_rows[ri];
        const float halfWidth = halfWidthFor(row);
        // The start point is searched again from a few points before the
        // point where the pre-scan stopped (never before the first point), so
        // the point before the line is seen again.
        if (row.kind == TimingRowKind::StartPoint && m_pos > 0) {
            m_pos = clampPos(m_pos - 3);
            // A point the pre-scan kept before the line (a track that came
            // back from beyond it) now lies ahead of the search: paired with
            // a point beyond the line behind it, it would read going back
            // over the line as the passage.
            forgetPrev();
        }
        // At a turning point followed by a procedure turn, the track's
        // course is compared with the outgoing leg while it is before the
        // line, up to the tenth point along that leg.
        float nextTC = 0;
        const bool turn = row.kind == TimingRowKind::TurnPoint;
        if (turn && ri + 1 < m_rows.size())
            nextTC = float(m_rows[ri + 1].legTC);
        bool watchTurn = m_in.options.procTurnLookAhead && turn && ProcTurnSeconds(row.legTC, nextTC) == 60;
        int turnCount = 0;
        for (;;) {
            if (m_pos < 0 || m_pos + 1 >= m_n)
                return notSeen(ri);
            std::optional<Geo> exact;
            const bool isBefore = before(ri, m_pos, exact);
            if (!isBefore && m_atdPrev != 0) {
                const Geo g = exact ? *exact : geo(ri, m_pos);
                if (!tooFarAbeam(g)) {
                    passage(row, g, halfWidth);
                    return ri + 1;
                }
                // Crossed far from the point: not its passage, look on.
                forgetPrev();
                m_gateMissed = false;
                ++m_pos;
                continue;
            }
            if (m_gateMissed) {
                m_gateMissed = false;
                charge(row, m_in.allowances.outsideGate);
                forgetPrev();
                return ri + 1;
            }
            if (isBefore) {
                if (exact)
                    storePrev(*exact);
                else
                    storePrevLater(ri, m_pos);
                if (watchTurn) {
                    const float trkCourse = trackCourse(m_pos);
                    if (nextTC - 10.0f < trkCourse && trkCourse < nextTC + 10.0f && ++turnCount == 10) {
                        watchTurn = false;
                        if (procTurnScan(ri) == ScanEnd::NextRow)
                            return ri + 1;
                    }
                }
            }
            ++m_pos;
        }
    }

    const TimingInput& m_in;
    std::vector<TimingRow>& m_rows;
    int m_n;
    std::vector<TrackRad> m_trk;
    std::vector<GateRad> m_gates;
    std::vector<float> m_trkCourse; // course from each point to the next, NaN until needed
    int m_pos = 0;
    int m_trkResume = 0;
    double m_atdPrev = 0, m_xtdPrev = 0, m_timePrev = 0;
    int m_prevPending = -1; // the point whose distances m_*Prev stand for, not yet computed
    size_t m_prevGate = 0;
    bool m_gateMissed = false;
};

// The pentathlon's passage search: the points in list order, the track
// walked forward once. Each point forgets the point remembered before its
// gate, is given up as soon as a track row is so late that it could only
// earn index 14, and is passed between the last row before its gate line and
// the first row on or beyond it. When the track ends, the points not reached
// keep their charge (index 14 when timed).
class PentathlonSearch {
public:
    PentathlonSearch(const TimingInput& in, std::vector<TimingRow>& rows) : m_in(in), m_rows(rows) {}

    void run()
    {
        const auto& a = m_in.allowances;
        const qint64 n = qint64(m_in.track.size());
        qint64 pos = 0;
        for (TimingRow& row : m_rows) {
            const double lat = DegToRad(row.latitude), lon = DegToRad(row.longitude), crs = DegToRad(row.legTC);
            bool remembered = false;
            double aAlong = 0, aCross = 0, aTime = 0;
            for (;;) {
                if (pos >= n)
                    return; // the track ended: this and every later point keep their charge
                const TimingTrackPoint& p = m_in.track[size_t(pos)];
                double along = 0, cross = 0;
                CrossAlongTrack(lat, lon, crs, DegToRad(p.latitude), DegToRad(-p.longitude), along, cross);
                const double s = double(((p.time % 86400) + 86400) % 86400);
                if (double(a.penPerSec) * ((s - row.dblTimeCalc * 86400.0) - a.tolerance) > a.maxPerPoint) {
                    charge(row, a.maxPerPoint); // given up; the next point starts at this row
                    break;
                }
                if (along >= 0) {
                    if (remembered) {
                        passage(row, aAlong, aCross, aTime, along, cross, s);
                        break;
                    }
                } else {
                    remembered = true;
                    aAlong = along;
                    aCross = cross;
                    aTime = s;
                }
                ++pos;
            }
        }
    }

private:
    static void charge(TimingRow& row, int value)
    {
        row.penValue = row.timed ? value : 0;
        row.pen = row.timed ? QString::number(value) : QStringLiteral(" ");
    }

    void passage(TimingRow& row, double aAlong, double aCross, double aTime, double bAlong, double bCross,
                 double bTime)
    {
        const double f = -aAlong / (bAlong - aAlong);
        const double observed = roundHalfEven(aTime + f * (bTime - aTime));
        row.dblTimeObs = roundHalfEven(observed / 86400.0, 6);
        row.timeObs = timeText(*row.dblTimeObs);
        const double cross = aCross + f * (bCross - aCross);
        row.crossTrack = cross;
        const qint32 e = CLng(*row.dblTimeObs * 86400.0 - row.dblTimeCalc * 86400.0);
        row.timeError = e;
        row.timeErr = QString::number(e);
        if (!insidePentathlonGate(cross, m_in.options.singlePrecisionGate))
            charge(row, m_in.allowances.outsideGate);
        else
            charge(row, timePenalty(e, m_in.allowances));
    }

    const TimingInput& m_in;
    std::vector<TimingRow>& m_rows;
};

// The evaluation with or without the gate search.
TimingResult evaluate(const TimingInput& in, bool search)
{
    TimingResult res;
    try {
        const bool pent = in.options.variant == TimingVariant::Pentathlon;
        if (!pent && (!in.windDir || !in.windSpeed)) {
            res.status = TimingStatus::NoWind;
            res.diagnostics.push_back(noWindDiagnostic());
            return res;
        }
        const bool summary = in.options.variant == TimingVariant::Summary;
        if (summary && (in.unapprovedTrack || in.track.empty())) {
            // Check the map legs first: a route that cannot be timed fails.
            for (size_t i = 1; i < in.route.size(); ++i)
                if (in.legsFromMap && !in.route[i].mapLegDist) {
                    res.status = TimingStatus::MissingMapLeg;
                    res.diagnostics.push_back(missingMapLegDiagnostic());
                    return res;
                }
            res.status = in.unapprovedTrack ? TimingStatus::Unapproved : TimingStatus::NoTrack;
            res.total = unapprovedTrackCharge(in);
            Diagnostic d;
            d.icon = MsgIcon::Information;
            const QString crewOnRoute = in.firstName + QStringLiteral(" ") + in.surname + QStringLiteral(" on Route ")
                + in.routeName + (in.navTestNr > 0 ? QStringLiteral(", test %1").arg(in.navTestNr) : QString());
            if (in.track.empty()) {
                // Nothing to approve: the crew did not fly the test.
                d.title = QStringLiteral("No track");
                d.text = QStringLiteral("No track data for ") + crewOnRoute + QStringLiteral(": ") + notFlownWords();
            } else {
                d.title = QStringLiteral("Unapproved track");
                d.text = QStringLiteral("Unapproved Track data for ") + crewOnRoute;
            }
            res.diagnostics.push_back(d);
            return res;
        }
        bool windFailed = false;
        res.rows = buildRows(in, res.diagnostics, windFailed);
        if (windFailed) {
            // Pentathlon: every such leg has shown its box; the rows stay
            // for the legs they hold, the timing is not evaluated.
            res.status = TimingStatus::WindTooStrong;
            res.total = 0;
            return res;
        }
        if (search && pent)
            PentathlonSearch(in, res.rows).run();
        else if (search)
            GateSearch(in, res.rows).run();
        qint32 total = 0;
        for (const auto& r : res.rows)
            total += r.penValue;
        res.total = total;
        res.status = in.track.empty() ? TimingStatus::NoTrack : TimingStatus::Ok;
    } catch (const Failure& f) {
        res.status = f.status;
        res.rows.clear();
        res.total = 0;
        res.diagnostics.push_back(f.diag);
    } catch (const Error& e) {
        res.status = TimingStatus::Error;
        res.rows.clear();
        res.total = 0;
        res.diagnostics.push_back(errorDiagnostic(QString(), e, true));
    }
    return res;
}

} // namespace

TimingResult evaluateTiming(const TimingInput& in)
{
    return evaluate(in, true);
}

TimingResult plannedTiming(const TimingInput& in)
{
    return evaluate(in, false);
}

std::vector<int> routePassages(const std::vector<TimingRoutePoint>& route, const std::vector<TimingTrackPoint>& track,
                               double farthestPassageM)
{
    TimingInput in;
    in.options.variant = TimingVariant::Detailed;
    in.options.farthestPassageM = farthestPassageM;
    in.options.procTurnLookAhead = false;
    in.track = track;
    std::vector<TimingRow> rows;
    rows.reserve(route.size());
    for (size_t i = 0; i < route.size(); ++i) {
        const TimingRoutePoint& p = route[i];
        TimingRow r;
        r.leg = int(i);
        r.kind = i == 0 ? TimingRowKind::StartPoint
                        : (p.wpSortKey == 9 ? TimingRowKind::FinishPoint : TimingRowKind::TurnPoint);
        if (i > 0)
            r.legTC = roundHalfEven(need(p.legTT), 4);
        r.latitude = roundHalfEven(p.latitude, 8);
        r.longitude = roundHalfEven(p.longitude, 8);
        // Later than any second of a day: the start is never late.
        r.plannedSeconds = 3 * 86400;
        rows.push_back(r);
    }
    if (rows.size() > 1)
        rows[0].legTC = rows[1].legTC;
    GateSearch(in, rows).run();
    std::vector<int> out;
    out.reserve(rows.size());
    for (const TimingRow& r : rows)
        out.push_back(r.trackIndex);
    return out;
}

} // namespace orvane
