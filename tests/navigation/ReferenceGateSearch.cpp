// The gate search as it was first written, point by point through the
// formulas: the reference the engine's search must agree with on every
// passage time and penalty. Used by the tests only.
#include "ReferenceGateSearch.h"
#include "navigation/modAvFormulas.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include <algorithm>
#include <cmath>

namespace orvane::test {

namespace {

QString timeText(double dayFraction)
{
    return vbFormatOleDate(dayFraction, QStringLiteral("hh:mm:ss"));
}

// The gate search over the track.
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
            m_trk.push_back(t);
        }
        m_gates.reserve(rows.size());
        for (const auto& r : rows)
            m_gates.push_back({DegToRad(r.latitude), DegToRad(r.longitude), DegToRad(r.legTC)});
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
    };
    struct GateRad {
        double lat, lon, crs;
    };
    struct Geo {
        double a, x, t;
    };

    Geo geo(size_t ri, int p) const
    {
        const GateRad& g = m_gates[ri];
        const TrackRad& k = m_trk[size_t(p)];
        Geo r{0, 0, k.tod};
        CrossAlongTrack(g.lat, g.lon, g.crs, k.lat, k.lon, r.a, r.x);
        return r;
    }

    void storePrev(const Geo& g)
    {
        m_atdPrev = g.a;
        m_xtdPrev = g.x;
        m_timePrev = g.t;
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
            const Geo g = geo(0, p);
            if (g.a > 0) {
                atdPost = g.a;
                if (g.t - double(planned) > 300.0) {
                    // Late start: the start point keeps "Not seen" and its
                    // charge; the next gates are searched from the third point.
                    m_pos = clampPos(2);
                    m_atdPrev = 0;
                    return 1;
                }
            }
            if (g.a >= 0 && m_atdPrev != 0) {
                atdPost = g.a;
                const double xi = g.x - (g.a / (g.a - m_atdPrev)) * (g.x - m_xtdPrev);
                m_atdPrev = 0;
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
        m_atdPrev = 0;
        return 1;
    }

    // The row was not crossed: back to the point after the last passage.
    size_t notSeen(size_t ri)
    {
        m_pos = m_trkResume;
        m_atdPrev = 0;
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

    void passage(TimingRow& row, const Geo& g, float halfWidth)
    {
        m_gateMissed = false;
        m_trkResume = m_pos;
        const double k = m_atdPrev / (g.a - m_atdPrev);
        const double tp = roundHalfEven(m_timePrev - (g.t - m_timePrev) * k);
        const double xc = m_xtdPrev - k * (g.x - m_xtdPrev);
        row.dblTimeObs = roundHalfEven(tp / 86400.0, 6);
        row.timeObs = timeText(*row.dblTimeObs);
        row.crossTrack = xc;
        if (insideGate(xc, halfWidth)) {
            const qint32 e = CLng(*row.dblTimeObs * 86400.0 - row.dblTimeCalc * 86400.0);
            row.timeError = e;
            row.timeErr = QString::number(e);
            charge(row, timePenalty(e, m_in.allowances));
        } else {
            row.timeErr = QStringLiteral("Xtrk>") + numberText(double(halfWidth), 7) + QStringLiteral("NM");
            charge(row, m_in.allowances.outsideGate);
        }
        m_atdPrev = 0;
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
                m_atdPrev = 0;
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
                m_atdPrev = 0;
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
            m_atdPrev = 0;
        }
        float nextTC = 0;
        int turnCount = 0;
        const bool turn = row.kind == TimingRowKind::TurnPoint;
        if (turn && ri + 1 < m_rows.size())
            nextTC = float(m_rows[ri + 1].legTC);
        bool scanned = false;
        for (;;) {
            if (m_pos < 0 || m_pos >= m_n)
                return notSeen(ri);
            const Geo g = geo(ri, m_pos);
            if (m_pos + 1 >= m_n)
                return notSeen(ri);
            const TrackRad& k0 = m_trk[size_t(m_pos)];
            const TrackRad& k1 = m_trk[size_t(m_pos + 1)];
            const float trkCourse = float(RadToDeg(TrueCourse(k0.lat, k0.lon, k1.lat, k1.lon)));
            if (g.a >= 0 || m_gateMissed) {
                if (g.a >= 0 && m_atdPrev != 0) {
                    passage(row, g, halfWidth);
                    return ri + 1;
                }
                if (m_gateMissed) {
                    m_gateMissed = false;
                    charge(row, m_in.allowances.outsideGate);
                    m_atdPrev = 0;
                    return ri + 1;
                }
            }
            if (g.a < 0) {
                storePrev(g);
                if (turn && nextTC - 10.0f < trkCourse && trkCourse < nextTC + 10.0f) {
                    ++turnCount;
                    if (!scanned && turnCount == 10 && ProcTurnSeconds(row.legTC, nextTC) == 60) {
                        scanned = true;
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
    int m_pos = 0;
    int m_trkResume = 0;
    double m_atdPrev = 0, m_xtdPrev = 0, m_timePrev = 0;
    bool m_gateMissed = false;
};

} // namespace

void referenceGateSearch(const TimingInput& in, std::vector<TimingRow>& rows)
{
    GateSearch(in, rows).run();
}

} // namespace orvane::test
