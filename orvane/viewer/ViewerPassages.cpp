/*
 * Finds where a recorded track passes route points and timed samples on the legs, and judges how
 * early or late it was there. FindWp searches the track for one point; altitudePassages chains it
 * from point to point, handing each search the row the last one gave. timeDiffPassages works apart
 * from these: it lays samples on each judged leg, interpolates when the track crosses each one,
 * and gathers bars, penalties and the largest cross-track error in a TimeDiffResult, whose text
 * methods read those sums. Route longitudes are west positive and track longitudes east positive,
 * so the latter are negated before use.
 */
#include "viewer/ViewerPassages.h"

#include "common/Error.h"
#include "common/VbNumber.h"
#include "database/Globals.h"
#include "navigation/modAvFormulas.h"

#include <QSettings>

#include <cmath>

namespace orvane::viewer {

QString circlingSetting()
{
    return QSettings().value(QStringLiteral("Properties/Circling"), QStringLiteral("1")).toString();
}

qint32 FindWp(const ViewerData& d, int index, qint32 start, Diagnostics* diag)
{
    return FindWp(d, index, start, circlingSetting(), diag);
}

// Looks for the first row beyond the point's line (along > 0) and at most 962 m beside the course.
// A crossing more than 1852 m out blocks the search until the track is behind the line again.
// Errors thrown inside end in the catch, so the caller gets 0 and a diagnostic.
qint32 FindWp(const ViewerData& d, int index, qint32 start, const QString& circling, Diagnostics* diag)
{
    try {
        if (!isNumeric(circling))
            throw Error(err::TypeMismatch);
        const int decimals = CInt(CDbl(circling));
        if (decimals < 0)
            throw Error(err::InvalidProcedureCall);
        if (index < 0 || index > d.lastRouteRow())
            throw Error(err::SubscriptOutOfRange);
        const double lat1 = DegToRad(num(d.mvarRoute, index, rc::Lat));
        const double lon1 = DegToRad(num(d.mvarRoute, index, rc::Lon));
        const double crs = DegToRad(num(d.mvarRoute, index, rc::Track));
        bool far = false, near = false, returned = false;
        double remembered = 0;
        // Row mlngTrackCount is read too, so mvarTrack must hold one row more than that count.
        for (qint32 r = std::max<qint32>(start, 0); r <= d.mlngTrackCount; ++r) {
            const TrackRow& t = d.mvarTrack[size_t(r)];
            double along = 0, cross = 0;
            CrossAlongTrack(lat1, lon1, crs, DegToRad(t.lat), DegToRad(-t.lon), along, cross);
            // Rounding comes before the limits are tested: with one decimal, 962.04 m becomes
            // 962.0 and passes, while 962.06 m becomes 962.1 and does not.
            const double a = roundHalfEven(along, decimals);
            const double x = roundHalfEven(std::abs(cross), decimals);
            if (a > 0 && x > 1852 && !far) {
                // While far is set no row can be returned. Along 50 and cross 2000 sets it, so
                // along 300 and cross 900 is passed over; along -20 and cross 500 clears it, and
                // along 30 and cross 400 is then returned.
                far = true;
                remembered = a;
            } else if (a > 0 && x <= 962 && !far) {
                return r;
            } else if (a > 0 && x <= 1852 && !near && !far) {
                // near only notes the distance. It blocks nothing, so a later row within 962 m is
                // still returned.
                near = true;
                remembered = a;
            } else if (a <= 0 && remembered > 0 && !returned) {
                // Coming back behind the line within 1852 m uses up the single return; after that
                // far is no longer cleared.
                if (x > 1852)
                    remembered = 0;
                else
                    returned = true;
                far = false;
                near = false;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        addDiagnostic(diag, loggedErrorDiagnostic(QStringLiteral("frmResult"), QStringLiteral("FindWp"), e));
        return 0;
    }
}

std::vector<qint32> altitudePassages(const ViewerData& d, Diagnostics* diag)
{
    int f = -1;
    for (int k = 0; k <= d.lastRouteRow(); ++k) {
        if (cellText(d.mvarRoute, k, rc::Name) == QLatin1String("FP")) {
            f = k;
            break;
        }
    }
    if (f < 0)
        throw Error(err::SubscriptOutOfRange);
    std::vector<qint32> rows(size_t(f) + 1, 0);
    const QString circling = circlingSetting();
    rows[0] = FindWp(d, 0, 1, circling, diag);
    // The search starts on the previous passage row itself, so two points may share a row. A point
    // without a passage leaves 0, and the next search then begins at row 0.
    for (int k = 1; k <= f; ++k)
        rows[size_t(k)] = FindWp(d, k, rows[size_t(k) - 1], circlingSetting(), diag);
    return rows;
}

// ---- Time deviation ------------------------------------------------------

QColor TimeDiffBar::colour() const
{
    switch (kind) {
    case BarKind::Near:
        return QColor(0, 255, 0);
    case BarKind::Outside:
        return QColor(255, 0, 0);
    case BarKind::Over:
        return QColor(192, 103, 127);
    // Start and Counted bars both end here and are drawn black.
    default:
        return QColor(0, 0, 0);
    }
}

QString TimeDiffResult::maxLine() const
{
    if (counted == 0 || maxCrossTrack == 0)
        return QString();
    // The sign is kept: -1389 m gives -0.75 NM.
    return QStringLiteral("Max X-track error ") + numberText(roundHalfEven(maxCrossTrack / 1852.0, 3))
           + QStringLiteral(" NM");
}

QString TimeDiffResult::penaltyLine() const
{
    if (counted == 0)
        return QString();
    if (!penaltyLoaded)
        return QStringLiteral("No penalty points are set");
    // The mean penalty is scaled to 16 points: a sum of 40 over 20 counted points gives 2 * 16 =
    // 32.
    return QStringLiteral("Penalty for time error based on ") + QString::number(counted)
           + QStringLiteral(" check points reduced to 16 timed check points ")
           + numberText(roundHalfEven(penaltySum / counted * 16.0)) + QStringLiteral(".");
}

std::optional<TimeDiffItems> timeDiffItems()
{
    if (gbytPenaltyLoaded == 0 || !gintPenalty.hasCells())
        return std::nullopt;
    return TimeDiffItems{double(gintPenalty(13, 0)), double(gintPenalty(14, 0)), double(gintPenalty(15, 0))};
}

float secondsPenalty(float e, double perSecond)
{
    // With 3 points per second, e = -5 gives (5 - 2) * 3 = 9; early and late weigh the same, and
    // exactly 2 s costs nothing.
    return std::abs(e) > 2 ? (std::abs(e) - 2.0f) * float(perSecond) : 0.0f;
}

namespace {

constexpr double Rad = Pi / 180.0;

struct Reference {
    double lat = 0, lon = 0;  // radians, west positive
    double s = 0;             // NM from the leg's start
    double planned = 0;       // seconds from the start point
};

} // namespace

// Each leg scans the track from row 0 again, limited by a time window. Without items the three
// penalties are 0, so bars and counts are still made but the sum stays 0.
TimeDiffResult timeDiffPassages(const ViewerData& d, const std::optional<TimeDiffItems>& items)
{
    TimeDiffResult res;
    res.penaltyLoaded = items.has_value();
    const TimeDiffItems it = items.value_or(TimeDiffItems{});
    if (d.mlngTrackCount == 0)
        return res;
    const double t0 = d.takeOffSecond();
    const double R = 60.0 * d.mintTimeToRoute;
    const Table& route = d.mvarRoute;
    double xPrev = 0;  // kept from leg to leg
    int width = 1;
    for (int leg = 1; leg <= d.lastRouteRow(); ++leg) {
        const double key = num(route, leg, rc::SortKey);
        if (key < 2 || key > 9)
            continue;
        const double L = num(route, leg, rc::LegDist);
        // Number of whole 100 m steps in the leg; 1 NM gives 18.
        const int f = int(std::floor(L * 1852.0 / 100.0));
        const double base = num(route, leg - 1, rc::Planned) + num(route, leg - 1, rc::ProcTurn);
        const double legTime = num(route, leg, rc::LegTime);
        const double lat1 = DegToRad(num(route, leg - 1, rc::Lat));
        const double lon1 = DegToRad(num(route, leg - 1, rc::Lon));
        const double cDeg = num(route, leg, rc::Track);
        const double c = cDeg * Rad;
        std::vector<Reference> samples(size_t(f) + 1);
        for (int i = 0; i <= f; ++i) {
            Reference& s = samples[size_t(i)];
            // Samples are measured back from the leg's end, so the last lies exactly on it and the
            // odd remainder falls at the start. For 1 NM the first sample is at 1 - 1800/1852 =
            // 0.028 NM.
            s.s = L - roundHalfEven((f - i) * 100.0 / 1852.0, 8);
            s.planned = base + (L != 0 ? legTime * s.s / L : 0.0);
            const double sigma = s.s / 60.0 * Rad;
            s.lat = std::asin(std::sin(lat1) * std::cos(sigma) + std::cos(lat1) * std::sin(sigma) * std::cos(c));
            double lon = lon1 - std::asin(std::sin(c) * std::sin(sigma) / std::cos(s.lat));
            // Brings the longitude into the range from -Pi up to, but not including, Pi.
            lon = lon - 2 * Pi * std::floor((lon + Pi) / (2 * Pi));
            s.lon = lon;
        }
        // The leg's first passage is measured at the point itself, with its planned time before
        // any procedure turn; the samples' times include the turn.
        const Reference start{lat1, lon1, 0.0, num(route, leg - 1, rc::Planned)};
        const double open = t0 + R + base - 40;
        const double close = t0 + R + num(route, leg, rc::Planned) + 200;
        const double axisStart = num(route, leg - 1, rc::Profile) + num(route, leg - 1, rc::ProcTurn) / 60.0;
        const bool startsAtSP = cellText(route, leg - 1, rc::Name) == QLatin1String("SP");
        bool first = true;
        double aPrev = 0;
        int i = 0;
        qint32 k = 0;
        while (k <= d.mlngTrackCount) {
            const TrackRow& row = d.mvarTrack[size_t(k)];
            const double tk = row.second;
            if (row.empty || !(tk >= open && tk < close)) {
                ++k;
                continue;
            }
            const Reference& ref = first ? start : samples[size_t(i)];
            const double phi2 = row.lat * Rad;
            const double lam2 = -row.lon * Rad;
            const double delta =
                2 * std::asin(std::sqrt(std::pow(std::sin((ref.lat - phi2) / 2), 2)
                                        + std::cos(ref.lat) * std::cos(phi2) * std::pow(std::sin((ref.lon - lam2) / 2), 2)));
            if (std::abs(delta) > 0.5) {
                ++k;
                continue;
            }
            double theta = 0;
            if (roundHalfEven(delta, 8) != 0) {
                const double q = (std::sin(phi2) - std::sin(ref.lat) * std::cos(delta)) / (std::sin(delta) * std::cos(ref.lat));
                const double rq = roundHalfEven(q, 8);
                if (rq == 1)
                    theta = 360;
                else if (rq == -1)
                    theta = 180;
                else {
                    const double ac = std::acos(std::clamp(q, -1.0, 1.0)) / Rad;
                    // Longitudes are west positive here, so a negative sine means the row lies
                    // east of the reference and the bearing is below 180.
                    theta = std::sin(lam2 - ref.lon) < 0 ? ac : 360 - ac;
                }
            }
            const double D = delta / Rad * 60.0;
            const double A = 1852 * D * std::cos((theta - cDeg) * Rad);
            const double X = 1852 * D * std::sin((theta - cDeg) * Rad);
            // Still before the line: keep this row's offsets as the near side of the
            // interpolation.
            if (A < 0) {
                aPrev = A;
                xPrev = X;
                ++k;
                continue;
            }
            // Share of the step at which the along distance is 0: from -30 to 70 m it is 0.3, so
            // rows at 1000 s and 1004 s give a passage at 1001.2 s.
            const double g = (A - aPrev) == 0 ? 0.0 : -aPrev / (A - aPrev);
            const bool hasPrev = k >= 1 && !d.mvarTrack[size_t(k) - 1].empty;
            const double tPrev = hasPrev ? d.mvarTrack[size_t(k) - 1].second : tk;
            const double tPass = tPrev + (tk - tPrev) * g;
            const double xPass = xPrev + (X - xPrev) * g;
            // Planned 600 s with R = 300 and a passage 895 s after take-off gives +5, five seconds
            // early.
            const float e = float(ref.planned + R - (tPass - t0));

            TimeDiffBar bar;
            bar.position = axisStart + ref.s;
            bar.deviation = e;
            const float over = secondsPenalty(e, it.perSecond);
            if (startsAtSP && first) {
                bar.kind = BarKind::Start;
                width = 2;
                ++res.counted;
                res.penaltySum += over < it.maxPerPoint ? over : it.maxPerPoint;
            } else if (samples[size_t(i)].s <= 0.5) {
                // Samples up to 0.5 NM into the leg get a bar but are neither counted nor
                // penalised.
                bar.kind = BarKind::Near;
                width = 1;
            } else if (std::abs(xPass) > 926) {
                // More than 926 m off the course, the fixed outside penalty replaces the time
                // penalty. Only these passages feed maxCrossTrack, so it stays 0 when none occurs.
                bar.kind = BarKind::Outside;
                ++res.counted;
                res.penaltySum += it.outside;
                if (std::abs(xPass) > std::abs(res.maxCrossTrack))
                    res.maxCrossTrack = xPass;
            } else if (over > it.maxPerPoint) {
                bar.kind = BarKind::Over;
                ++res.counted;
                res.penaltySum += it.maxPerPoint;
            } else {
                bar.kind = BarKind::Counted;
                ++res.counted;
                res.penaltySum += over;
            }
            bar.width = width;
            res.bars.push_back(bar);

            if (i == f)
                break;
            first = false;
            ++i;
            // Steps back a few rows, since one track step can cross several samples and aPrev and
            // xPrev must be measured anew from the next sample. A passage at row 10 resumes at row
            // 6, and never before row 2.
            k = (k - 5 < 1) ? 2 : k - 4;
        }
    }
    return res;
}

} // namespace orvane::viewer
