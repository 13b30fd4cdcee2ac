#include "judging/FlightCheck.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Recordset.h"
#include "navigation/modAvFormulas.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace orvane {

namespace {

const QString kWindow = QStringLiteral("frmOtherObservations");
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
const QString kCrLf = QStringLiteral("\r\n");

// Runs one check with its own error trap: the logged box of the window
// convention, and the check ends.
void trapped(FlightCheckRun& run, const QString& procedure, const std::function<void()>& body,
             const std::function<QString()>& extra = {})
{
    try {
        body();
    } catch (const std::exception& e) {
        Diagnostic d = loggedErrorDiagnostic(kWindow, procedure, e);
        if (extra)
            d.extra = extra();
        run.messages.push_back(std::move(d));
    }
}

Diagnostic warning(const QString& title, const QString& text)
{
    Diagnostic d;
    d.title = title;
    d.text = text;
    d.icon = MsgIcon::Exclamation;
    return d;
}

// Along- and cross-track distance of a track row from a reference point and
// course, rounded to the Circling decimals; the cross-track distance abeam.
struct Abeam {
    double along;
    double cross;
};

Abeam abeam(const FlightCheckRun& run, double refLat, double refLonWest, double courseDeg, int32_t i)
{
    const CheckTrackRow& r = run.row(i);
    double along = 0, cross = 0;
    CrossAlongTrack(DegToRad(refLat), DegToRad(refLonWest), DegToRad(courseDeg), DegToRad(r.latitude),
                    DegToRad(-r.longitude), along, cross);
    const int c = run.in.settings.circling;
    return {roundHalfEven(along, c), roundHalfEven(std::fabs(cross), c)};
}

int32_t wholeSeconds(double time)
{
    return CLng(time);
}

int32_t secondOfDay(double time)
{
    const int64_t s = std::llround(time) % 86400;
    return int32_t(s < 0 ? s + 86400 : s);
}

QString timeOfDayText(int32_t seconds)
{
    const int32_t s = ((seconds % 86400) + 86400) % 86400;
    return QTime(0, 0).addSecs(s).toString(QStringLiteral("hh:mm:ss"));
}

// Adds to a count field read as a 16-bit number.
void addToCount(QString& field, int add)
{
    const int r = int(CInt(field)) + add;
    if (r > std::numeric_limits<int16_t>::max() || r < std::numeric_limits<int16_t>::min())
        throw Error(err::Overflow);
    field = QString::number(r);
}

void appendLine(QString& note, const QString& line)
{
    if (!note.isEmpty())
        note += kCrLf;
    note += line;
}

// One more violation: the count plus one and a note line.
void countWithNote(FlightCheckRun& run, int countField, const QString& line)
{
    addToCount(run.sheet[size_t(countField)], 1);
    appendLine(run.sheet[size_t(countField + 1)], line);
}

int16_t limit16(int value)
{
    if (value > std::numeric_limits<int16_t>::max() || value < std::numeric_limits<int16_t>::min())
        throw Error(err::Overflow);
    return int16_t(value);
}

float round4(double v)
{
    return float(roundHalfEven(v, 4));
}

double need(const std::optional<double>& v)
{
    if (!v)
        throw Error(err::InvalidUseOfNull);
    return *v;
}

// The course flown from an earlier row to a later one: the earlier position
// held in single precision, both rounded to 8 decimals first.
double trackCourse(const CheckTrackRow& from, const CheckTrackRow& to)
{
    double dist = 0;
    return CourseDistance(float(roundHalfEven(from.latitude, 8)), float(roundHalfEven(from.longitude, 8)),
                          roundHalfEven(to.latitude, 8), roundHalfEven(to.longitude, 8), dist);
}

void answer(FlightCheckRun& run, int field, bool yes)
{
    run.sheet[size_t(field)] = yes ? kYes : kNo;
}

// The departure (below 30) or arrival (above 30) points of a runway given as
// text ("09"), in SortKey order.
std::vector<const CheckDepArrPoint*> pointsOfRunway(const FlightCheckRun& run, bool departure, const QString& runway)
{
    const double rw = plainValue(runway);
    std::vector<const CheckDepArrPoint*> points;
    for (const auto& p : run.in.depArr)
        if ((departure ? p.sortKey < 30 : p.sortKey > 30) && p.runway == rw)
            points.push_back(&p);
    std::stable_sort(points.begin(), points.end(), [](const auto* a, const auto* b) { return a->sortKey < b->sortKey; });
    return points;
}

} // namespace

FlightCheckRun::FlightCheckRun(const FlightCheckInput& input) : in(input), sheet(input.sheet) {}

YesNoShade yesNoShade(const QString& text)
{
    if (text == kYes)
        return YesNoShade::Yes;
    if (text == kNo)
        return YesNoShade::No;
    return YesNoShade::None;
}

// ------------------------------------------------------------------ start

void CheckSG(FlightCheckRun& run, float lat, float lon)
{
    trapped(run, QStringLiteral("CheckSG"), [&] {
        const float rwyHdg = float(CDbl(run.sheet[10]) * 10.0);
        const int32_t toSecond = run.in.competitor.toSecond;
        if (!run.in.competitor.takeOffAllowance)
            throw Error(err::SubscriptOutOfRange);
        const int32_t allowance = *run.in.competitor.takeOffAllowance;
        const int32_t n = run.rowCount();
        double atdBefore = 0, xtdBefore = 0;
        std::optional<bool> yes;
        int32_t i = run.trackRow;
        for (; i <= n; ++i) {
            const Abeam d = abeam(run, lat, lon, rwyHdg, i);
            const int32_t t = secondOfDay(run.row(i).time);
            if (d.along < 0) {
                atdBefore = d.along;
                xtdBefore = d.cross;
                if (t - toSecond > allowance) {
                    yes = false;
                    break;
                }
            } else if (atdBefore != 0) {
                const double x = d.cross - (d.cross - xtdBefore) * d.along / (d.along - atdBefore);
                atdBefore = 0;
                xtdBefore = 0;
                if (std::fabs(x) / 1852.0 < 0.5) {
                    yes = true;
                    break;
                }
                if (t < toSecond) {
                    yes = false;
                    break;
                }
            }
        }
        answer(run, 0, yes.value_or(false));
        run.trackRow = i;
    });
}

void CheckSP(FlightCheckRun& run, float lat, float lon, float legTT)
{
    trapped(run, QStringLiteral("CheckSP"), [&] {
        const int32_t n = run.rowCount();
        bool wide = false, near = false, backNoted = false;
        double remAtd = 0;
        int32_t remRow = 0, passRow = 0;
        for (int32_t i = run.trackRow; i <= n; ++i) {
            const Abeam d = abeam(run, lat, lon, legTT, i);
            if (d.along > 0 && d.cross > 1852 && !wide) {
                wide = true;
                remRow = i;
                remAtd = d.along;
            } else if (d.along > 0 && d.cross <= 962 && !wide) {
                passRow = i;
                break;
            } else if (d.along > 0 && d.cross <= 1852 && !near && !wide) {
                near = true;
                remRow = i;
                remAtd = d.along;
            } else if (d.along <= 0 && remAtd > 0 && !backNoted) {
                if (d.cross > 1852) {
                    remAtd = 0;
                } else {
                    backNoted = true;
                    QString& count = run.sheet[5];
                    QString& note = run.sheet[6];
                    if (!note.contains(QLatin1String("Gateline"))) {
                        if (count != QLatin1String("0")) {
                            addToCount(count, 1);
                            note = QStringLiteral("SP Gateline") + kCrLf + note;
                        } else {
                            count = QStringLiteral("1");
                            note = QStringLiteral("SP Gateline");
                        }
                    }
                }
                wide = false;
                near = false;
            }
        }
        // A first row beyond the line that was not close enough stays the
        // passage even when a closer row followed it.
        if (wide || near)
            passRow = remRow;
        else if (passRow == 0)
            passRow = n + 1;
        run.trackRow = passRow;
    });
}

void CheckDep(FlightCheckRun& run, int32_t fromRow, int32_t toRow)
{
    trapped(run, QStringLiteral("CheckDep"), [&] {
        run.trackRow = fromRow;
        const auto points = pointsOfRunway(run, true, run.in.competitor.startRW);
        bool followed = true;
        if (points.empty()) {
            followed = run.sheet[7] == kYes;
        } else {
            const int32_t last = std::min(toRow, run.rowCount());
            for (const auto* p : points) {
                const float course = round4(need(p->mapTT));
                const double half = roundHalfEven(need(p->gate) / 2.0);
                bool passed = false;
                for (int32_t i = fromRow; i <= last; ++i) {
                    const Abeam d = abeam(run, p->latitude, p->longitude, course, i);
                    if (d.along > 0) {
                        passed = d.cross <= half && run.row(i).altitude >= p->altitude;
                        break;
                    }
                }
                if (!passed) {
                    followed = false;
                    break;
                }
            }
        }
        if (!followed)
            answer(run, 7, false);
        run.trackRow = toRow;
    });
}

// ------------------------------------------------------------ turning points

int32_t NextTP(FlightCheckRun& run, bool procTurn, float tpLat, float tpLon, float legTT, float nextTT,
               const QString& tpName)
{
    int32_t result = 0;
    int32_t reached = run.trackRow;
    const int32_t startRow = run.trackRow;
    try {
        run.fpReached = false;
        const int32_t n = run.rowCount();
        int32_t found = 0;
        for (int32_t i = startRow; i <= n; ++i) {
            reached = i;
            const Abeam d = abeam(run, tpLat, tpLon, legTT, i);
            if (d.along > 0) {
                found = i;
                result = i;
                run.trackEnd = false;
                if (d.cross > 926) {
                    ++run.tpSkipped;
                    run.tpSkippedNames += QStringLiteral(", ") + tpName;
                } else {
                    run.tpSkipped = 0;
                    run.tpSkippedNames.clear();
                }
                break;
            }
        }
        if (found == 0 || found == n) {
            run.trackEnd = true;
            result = -1;
            if (procTurn && startRow >= 1 && startRow <= n) {
                // A turn onto the next leg without passing the point.
                const CheckTrackRow* prev = &run.row(startRow);
                bool turned = false;
                int32_t turnTime = 0;
                for (int32_t i = startRow + 1; i <= n; ++i) {
                    reached = i;
                    const CheckTrackRow& cur = run.row(i);
                    const double diff = roundHalfEven(std::fabs(trackCourse(*prev, cur) - nextTT), 1);
                    const bool aligned = diff <= 15 || diff >= 345;
                    if (aligned && !turned) {
                        turned = true;
                        turnTime = wholeSeconds(cur.time);
                    } else {
                        if (aligned && cur.time - turnTime >= 30) {
                            ++run.tpSkipped;
                            run.tpSkippedNames += QStringLiteral(", ") + tpName;
                            if (tpName == QLatin1String("FP"))
                                run.fpReached = true;
                            break;
                        }
                        if (!aligned)
                            turned = false;
                    }
                    prev = &cur;
                }
            }
        }
    } catch (const std::exception& e) {
        run.trackRow = startRow;
        if (auto* oe = dynamic_cast<const Error*>(&e); oe && oe->number() == err::Overflow)
            return -6;
        Diagnostic d = loggedErrorDiagnostic(kWindow, QStringLiteral("NextTP"), e);
        d.text += QLatin1Char(' ') + QString::number(reached);
        run.messages.push_back(std::move(d));
        return result;
    }
    run.trackRow = startRow;
    return result;
}

namespace {

double reciprocal(double c, bool upTo180)
{
    return (c < 180 || (upTo180 && c == 180)) ? c + 180 : c - 180;
}

bool courseMatches(double c, double target)
{
    if (target <= 10)
        target += 360;
    if (c <= 10)
        c += 360;
    return target - 20 <= c && c <= target + 20;
}

} // namespace

void CheckProceTurn(FlightCheckRun& run, float legTT, float nextTT, const QString& tpName)
{
    trapped(run, QStringLiteral("CheckProceTurn"), [&] {
        if (run.sheet[2].contains(tpName))
            return;
        const int32_t n = run.rowCount();
        const int32_t startRow = run.trackRow;
        if (startRow < 1 || startRow > n)
            return;
        const CheckTrackRow* prev = &run.row(startRow);
        run.trackRow = startRow + 1;
        const double targets[3] = {reciprocal(nextTT, true), reciprocal(legTT, false), nextTT};
        int phase = 0;
        int32_t completedAt = 0;
        for (int32_t i = run.trackRow; i <= n; ++i) {
            const CheckTrackRow& cur = run.row(i);
            const double c = roundHalfEven(trackCourse(*prev, cur), 1);
            if (courseMatches(c, targets[phase]) && ++phase == 3) {
                completedAt = i;
                break;
            }
            prev = &cur;
        }
        run.trackRow = (completedAt > 0 && completedAt < n) ? completedAt : startRow;
        if (completedAt == 0)
            countWithNote(run, 1, tpName);
    });
}

void FreeZone(FlightCheckRun& run, bool procTurn, float tpLat, float tpLon, float legTT, const QString& tpName)
{
    trapped(run, QStringLiteral("FreeZone"), [&] {
        const int32_t n = run.rowCount();
        const int32_t i = run.trackRow;
        if (i < 1 || i > n)
            return;
        const Abeam d = abeam(run, tpLat, tpLon, legTT, i);
        if (procTurn && d.cross < 5556) {
            const double t0 = run.row(i).time;
            int32_t k = i + 1;
            while (k <= n && run.row(k).time - t0 < 60)
                ++k;
            // A track that ends first stops on its last point.
            run.trackRow = std::min(k, n);
        } else if (procTurn) {
            countWithNote(run, 5, QStringLiteral("Outside procedur gate at ") + tpName);
        }
        int32_t k = run.trackRow + 1;
        for (; k <= n; ++k) {
            const Abeam z = abeam(run, tpLat, tpLon, legTT, k);
            if (std::sqrt(z.along * z.along + z.cross * z.cross) > 962)
                break;
        }
        run.trackRow = k;
    });
}

// ---------------------------------------------------------------- circling

void CheckBackTrack(FlightCheckRun& run, float lat, float lon, float legTT, int32_t toRow)
{
    double d = 0;
    trapped(
        run, QStringLiteral("CheckBackTrack"),
        [&] {
            const int32_t n = run.rowCount();
            if (run.trackRow < 1 || run.trackRow > n)
                return;
            const auto atd = [&](int32_t i) { return abeam(run, lat, lon, legTT, i).along; };
            double prev = atd(run.trackRow);
            d = prev;
            ++run.trackRow;
            bool back = false;
            int32_t startTime = 0;
            double startDist = 0;
            for (int32_t i = run.trackRow; i <= n; ++i) {
                d = atd(i);
                if (d < prev && !back) {
                    back = true;
                    startTime = wholeSeconds(run.row(i).time);
                    startDist = d;
                }
                if (back && d <= prev && run.row(i).time - startTime > 5) {
                    countWithNote(run, 5,
                                  QStringLiteral("Leg %1, %2 Nm (%3)")
                                      .arg(run.legStartKey)
                                      .arg(vbFormat(roundHalfEven(startDist / 1852.0, 1), QStringLiteral("#0.0")),
                                           timeOfDayText(startTime)));
                    // The rest of this backtrack counts no more.
                    bool forward = false;
                    for (int32_t j = i + 1; j <= n; ++j) {
                        prev = d;
                        d = atd(j);
                        if (d > prev) {
                            back = false;
                            forward = true;
                            i = j;
                            break;
                        }
                        if (j == toRow) {
                            run.trackRow = j;
                            return;
                        }
                    }
                    if (!forward)
                        break;
                } else if (d > prev) {
                    back = false;
                }
                prev = d;
                if (i + 1 == toRow) {
                    run.trackRow = i + 1;
                    return;
                }
            }
            run.trackRow = n + 1;
        },
        [&] { return QString::number(d); });
}

// ---------------------------------------------------------------- altitudes

void CheckMaxAlt(FlightCheckRun& run, int16_t maxAlt, int32_t passRow)
{
    trapped(run, QStringLiteral("CheckMaxAlt"), [&] {
        const CheckSettings& s = run.in.settings;
        const int16_t limit = limit16(int(maxAlt) + s.altFt);
        const int32_t last = std::min(passRow, run.rowCount());
        bool inRun = false;
        int32_t runStart = 0;
        for (int32_t i = run.trackRow; i <= last; ++i) {
            const CheckTrackRow& r = run.row(i);
            if (r.altitude == NoAltitude) {
                run.noAltitude = true;
                continue;
            }
            if (r.altitude > limit && !inRun) {
                inRun = true;
                runStart = wholeSeconds(r.time);
            }
            if (inRun && r.altitude > limit && r.time - runStart >= s.altSec) {
                countWithNote(run, 3,
                              QStringLiteral("Max alt on leg %1 (%2)").arg(run.legStartKey).arg(timeOfDayText(runStart)));
                int32_t j = i;
                for (; j <= last; ++j) {
                    const CheckTrackRow& q = run.row(j);
                    if (q.altitude == NoAltitude) {
                        run.noAltitude = true;
                        continue;
                    }
                    if (q.altitude <= limit || q.time - runStart >= s.timeNewPen)
                        break;
                }
                if (j > last)
                    break;
                inRun = false;
                i = j;
            } else if (r.altitude <= limit) {
                inRun = false;
            }
        }
    });
}

void CheckMinAlt(FlightCheckRun& run, int16_t legAlt, int32_t passRow)
{
    trapped(run, QStringLiteral("CheckMinAlt"), [&] {
        const CheckSettings& s = run.in.settings;
        const int16_t limit = limit16(int(legAlt) - s.altFt);
        const int32_t n = run.rowCount();
        bool inRun = false;
        int32_t runStart = 0;
        for (int32_t i = run.trackRow; i <= n; ++i) {
            const CheckTrackRow& r = run.row(i);
            if (r.altitude == NoAltitude) {
                run.noAltitude = true;
            } else {
                if (r.altitude < limit && !inRun) {
                    inRun = true;
                    runStart = wholeSeconds(r.time);
                }
                if (inRun && r.altitude < limit && r.time - runStart >= s.altSec) {
                    countWithNote(run, 3, QStringLiteral("Min alt on leg %1 (%2)")
                                              .arg(run.legStartKey)
                                              .arg(timeOfDayText(runStart)));
                    // The run stays open: skip to the first point at or above
                    // the limit, or to the end row, and go on after it.
                    int32_t j = i;
                    for (; j <= n; ++j) {
                        const CheckTrackRow& q = run.row(j);
                        if (q.altitude == NoAltitude) {
                            run.noAltitude = true;
                        } else if (q.altitude >= limit) {
                            break;
                        }
                        if (j == passRow)
                            break;
                    }
                    if (j > n)
                        break;
                    i = j;
                } else if (r.altitude >= limit) {
                    inRun = false;
                }
            }
            if (i + 1 >= passRow)
                break;
        }
    });
}

void CheckWpAlt(FlightCheckRun& run, int16_t tpAlt, const QString& tpName, int32_t passRow)
{
    trapped(run, QStringLiteral("CheckWpAlt"), [&] {
        const int16_t limit = limit16(int(tpAlt) - run.in.settings.altFt);
        if (passRow < 1 || passRow > run.rowCount())
            return;
        const int32_t alt = run.row(passRow).altitude;
        if (alt == NoAltitude)
            run.noAltitude = true;
        else if (alt < limit)
            countWithNote(run, 3, QStringLiteral("Below min altitude in ") + tpName);
    });
}

// ------------------------------------------------------ arrival and landing

void CheckArr(FlightCheckRun& run)
{
    trapped(run, QStringLiteral("CheckArr"), [&] {
        const auto points = pointsOfRunway(run, false, run.in.competitor.landingRW);
        const int32_t startRow = run.trackRow;
        const int32_t n = run.rowCount();
        bool followed = true;
        for (const auto* p : points) {
            const float course = round4(need(p->mapTT));
            const int16_t half = CInt(need(p->gate) / 2.0);
            followed = false;
            for (int32_t i = startRow; i <= n; ++i) {
                const Abeam d = abeam(run, p->latitude, p->longitude, course, i);
                if (d.along > 0) {
                    followed = d.cross <= half && run.row(i).altitude >= p->altitude;
                    break;
                }
            }
            if (!followed)
                break;
        }
        run.trackRow = startRow;
        answer(run, 7, followed);
    });
}

bool GetLgTime(FlightCheckRun& run, double time)
{
    bool onTime = false;
    trapped(run, QStringLiteral("GetLgTime"), [&] {
        const int32_t s = ((wholeSeconds(time) % 86400) + 86400) % 86400;
        onTime = s <= run.in.competitor.lgLimitSecond;
    });
    return onTime;
}

void CheckLG(FlightCheckRun& run, float lat, float lon, float rwyHdg, int16_t alt, double gateWidth)
{
    trapped(run, QStringLiteral("CheckLG"), [&] {
        const double half = gateWidth / 2.0;
        const int32_t n = run.rowCount();
        bool ok = false;
        int32_t i = run.trackRow;
        for (; i <= n; ++i) {
            const Abeam d = abeam(run, lat, lon, rwyHdg, i);
            if (d.along > 0 && d.cross <= half) {
                if (run.in.options.optAlt && run.row(i).altitude < alt)
                    ok = false;
                else
                    ok = GetLgTime(run, run.row(i).time);
                break;
            }
        }
        run.trackRow = i;
        answer(run, 8, ok);
    });
}

// ------------------------------------------------------------------ the run

namespace {

// The run's walk over the route records, as the window walks its record set.
class RouteWalk {
public:
    explicit RouteWalk(FlightCheckRun& run) : m_run(run), m_route(run.in.route) {}

    void walk(FlightCheckResult& out);

private:
    bool eof() const { return m_pos < 0 || m_pos >= int(m_route.size()); }
    const CheckRoutePoint& cur() const
    {
        if (eof())
            throw noCurrentRecordError();
        return m_route[size_t(m_pos)];
    }
    void findForward(int key)
    {
        while (!eof() && m_route[size_t(m_pos)].wpSortKey != key)
            ++m_pos;
        cur();
    }
    // The leg end's values from the current record; the next leg's course
    // from the record after it unless this is the finish point.
    void readLegEnd(bool withMaxAlt)
    {
        const CheckRoutePoint& p = cur();
        m_tpLat = float(p.latitude);
        m_tpLon = float(p.longitude);
        m_legTT = round4(need(p.legTT));
        m_tpName = p.name;
        m_tpAlt = p.altitude;
        if (p.wpSortKey < 9) {
            if (withMaxAlt && m_run.in.settings.dbVersion >= QLatin1String("2.7.5"))
                m_maxAlt = p.maxAlt;
            ++m_pos;
            m_nextTT = round4(need(cur().legTT));
            m_procTurn = ProcTurnSeconds(m_legTT, m_nextTT) == 60;
            --m_pos;
        } else {
            m_procTurn = false;
        }
    }
    int32_t nextTP() { return NextTP(m_run, m_procTurn, m_tpLat, m_tpLon, m_legTT, m_nextTT, m_tpName); }
    int32_t laterPassage();
    int32_t missedLegEnd(int32_t laterRow) const;
    void finish();

    FlightCheckRun& m_run;
    const std::vector<CheckRoutePoint>& m_route;
    int m_pos = 0;
    float m_tpLat = 0, m_tpLon = 0, m_legTT = 0, m_nextTT = 0;
    bool m_procTurn = false;
    QString m_tpName;
    int16_t m_tpAlt = 0;
    int16_t m_maxAlt = 0;
    int32_t m_sgRow = 1;
    int32_t m_spRow = 1;
    QString m_notPassed;                // each name followed by ", "
};

void RouteWalk::walk(FlightCheckResult& out)
{
    FlightCheckRun& run = m_run;
    const CheckSettings& s = run.in.settings;
    const CheckRouteOptions& o = run.in.options;
    run.tpSkippedNames.clear();
    run.tpSkipped = 0;
    run.trackRow = 1;
    m_pos = 0;

    // The start gate of the take-off runway.
    if (!m_route.empty() && m_route.front().wpSortKey < 1 && o.optSG) {
        const double runway = plainValue(run.in.competitor.startRW);
        if (cur().legTT && *cur().legTT != runway)
            ++m_pos;
        if (!eof() && cur().legTT && *cur().legTT == runway)
            CheckSG(run, float(cur().latitude), float(cur().longitude));
        else if (!eof() && !cur().legTT)
            run.takeOffManualCheck = true;
    }

    // TP1 and the course after it.
    findForward(2);
    readLegEnd(false);
    // Altitude checks need altitudes somewhere in the track, not at one row.
    const bool altData = std::any_of(run.in.track.begin(), run.in.track.end(),
                                     [](const CheckTrackRow& r) { return r.altitude != NoAltitude; });
    const bool altSchema = s.dbVersion >= QLatin1String("2.7.0");
    const bool maxAltSchema = s.dbVersion >= QLatin1String("2.7.5");
    const bool altCheck = altSchema && o.optAlt && altData;
    m_tpAlt = altSchema ? cur().altitude : int16_t(0);
    m_maxAlt = maxAltSchema ? cur().maxAlt : int16_t(0);

    // The start point.
    m_pos = 0;
    findForward(1);
    m_sgRow = run.trackRow;
    CheckSP(run, float(cur().latitude), float(cur().longitude), m_legTT);
    if (o.optWpOnly && altCheck)
        CheckWpAlt(run, cur().altitude, QStringLiteral("SP"), run.trackRow);
    m_spRow = run.trackRow;
    run.trackEnd = false;
    run.noAltitude = !altData && ((altSchema && o.optAlt) || (maxAltSchema && o.optMaxAlt));

    for (;;) {
        run.legStartKey = cur().wpSortKey;
        int32_t passRow = nextTP();
        if (run.tpSkipped >= 2) {
            run.messages.push_back(warning(QStringLiteral("Competitor out off TP"),
                                           run.in.competitor.name + QStringLiteral(" is out of") + run.tpSkippedNames
                                               + kCrLf + QStringLiteral("Check the flight in View flights")));
            break;
        }
        // A point not passed is given up: its leg is checked up to where the
        // competitor left it, and the walk goes on with the next leg from
        // there, so the rest of the flight is never measured along this leg.
        const bool passed = passRow >= 1 && !run.fpReached;
        int32_t laterRow = 0;
        if (!passed) {
            m_notPassed += m_tpName + QStringLiteral(", ");
            laterRow = laterPassage();
            passRow = missedLegEnd(laterRow);
        }
        if (altCheck && !o.optWpOnly)
            CheckMinAlt(run, cur().altitude, passRow);
        if (maxAltSchema && o.optMaxAlt && altData && m_maxAlt > 0)
            CheckMaxAlt(run, m_maxAlt, passRow);
        if (passed && o.optWpOnly && o.optAlt)
            CheckWpAlt(run, m_tpAlt, m_tpName, passRow);
        // The scan stops at its end row only when that row lies beyond the
        // first row it compares.
        if (passed || passRow >= run.trackRow + 2)
            CheckBackTrack(run, float(cur().latitude), float(cur().longitude), m_legTT, passRow);
        else
            run.trackRow = std::max(run.trackRow, passRow);
        if (passed && !run.trackEnd) {
            if (m_procTurn)
                CheckProceTurn(run, m_legTT, m_nextTT, m_tpName);
            FreeZone(run, m_procTurn, m_tpLat, m_tpLon, m_legTT, m_tpName);
        }
        run.trackEnd = false;
        if (!passed && laterRow < 1)
            break;

        ++m_pos;
        if (cur().wpSortKey == 9) {
            finish();
            break;
        }
        ++m_pos;
        readLegEnd(true);
        --m_pos;
        if (eof())
            break;
    }

    if (!m_notPassed.isEmpty())
        run.messages.push_back(warning(QStringLiteral("Other Observations"),
                                       m_notPassed + QStringLiteral(" Not passed, check View Flight for") + kCrLf
                                           + run.in.competitor.name));

    out.longNote = longNoteField(run.sheet, s.notesSize);
    if (run.noAltitude)
        run.messages.push_back(warning(QStringLiteral("Altitude data missing"),
                                       QStringLiteral("No altitude data. Altitude check is not possible.") + kCrLf
                                           + QStringLiteral("Check setting in the logger.")));
}

// The row at which the first later point of the route is passed, searched
// from the current row as the leg's own search was; -1 when none is. The
// walk's place, values and counts of points passed outside stay as they
// were; when no later point is passed, all of them are listed as not passed.
int32_t RouteWalk::laterPassage()
{
    FlightCheckRun& run = m_run;
    const int32_t skipped = run.tpSkipped;
    const QString skippedNames = run.tpSkippedNames;
    const bool fpReached = run.fpReached;
    const bool trackEnd = run.trackEnd;
    RouteWalk probe(*this);
    QString names;
    int32_t row = -1;
    ++probe.m_pos;
    while (!probe.eof() && probe.cur().wpSortKey < 9 && probe.cur().name != QLatin1String("FP")) {
        ++probe.m_pos;
        probe.readLegEnd(false);
        const int32_t r = probe.nextTP();
        if (r < 1 || run.fpReached) {
            names += probe.m_tpName + QStringLiteral(", ");
            continue;
        }
        if (run.tpSkipped > 50)
            run.messages.push_back(warning(QStringLiteral("Competitor lost"),
                                           QStringLiteral("The competitor has proboly get lost") + kCrLf
                                               + QStringLiteral("Check the flight in View flights")));
        row = r;
        break;
    }
    run.tpSkipped = skipped;
    run.tpSkippedNames = skippedNames;
    run.fpReached = fpReached;
    run.trackEnd = trackEnd;
    if (row < 1)
        m_notPassed += names;
    return row;
}

// The end row of a leg whose end point was not passed: the row after the one
// farthest along the leg, from the current row up to the passage of the next
// point passed (to the last row when none is). There the competitor left
// the leg, for the next leg or for home.
int32_t RouteWalk::missedLegEnd(int32_t laterRow) const
{
    const FlightCheckRun& run = m_run;
    const int32_t from = run.trackRow;
    const int32_t to = std::min(laterRow >= 1 ? laterRow : run.rowCount(), run.rowCount());
    if (from < 1 || from > to)
        return from;
    const float lat = float(cur().latitude);
    const float lon = float(cur().longitude);
    int32_t farthest = from;
    double most = abeam(run, lat, lon, m_legTT, from).along;
    for (int32_t i = from + 1; i <= to; ++i) {
        const double d = abeam(run, lat, lon, m_legTT, i).along;
        if (d > most) {
            most = d;
            farthest = i;
        }
    }
    return farthest + 1;
}

void RouteWalk::finish()
{
    FlightCheckRun& run = m_run;
    if (run.in.settings.arrPoints)
        CheckArr(run);
    ++m_pos;
    if (run.in.options.optLG && !eof() && cur().wpSortKey >= 10) {
        const double runway = plainValue(run.in.competitor.landingRW);
        if (cur().legTT && *cur().legTT != runway)
            ++m_pos;
        if (eof() || !cur().legTT) {
            // No gate of the landing runway: left to the judge.
            run.landingManualCheck = true;
        } else if (*cur().legTT == runway) {
            const CheckRoutePoint& g = cur();
            CheckLG(run, float(g.latitude), float(g.longitude), float(*g.legTT * 10.0), g.altitude,
                    need(g.mapLegDist));
        }
    }
    if (run.in.settings.depPoints)
        CheckDep(run, m_sgRow, m_spRow);
}

} // namespace

FlightCheckResult ObservationsFind(const FlightCheckInput& in)
{
    FlightCheckRun run(in);
    FlightCheckResult out;
    try {
        RouteWalk(run).walk(out);
    } catch (const std::exception& e) {
        run.messages.push_back(loggedErrorDiagnostic(kWindow, QStringLiteral("ObservationsFind"), e));
        out.failed = true;
        out.longNote = -1;
    }
    out.sheet = run.sheet;
    out.takeOffManualCheck = run.takeOffManualCheck;
    out.landingManualCheck = run.landingManualCheck;
    out.noAltitude = run.noAltitude;
    out.messages = std::move(run.messages);
    return out;
}

int longNoteField(const ObservationSheet& sheet, int notesSize)
{
    int note = -1;
    for (int f : {2, 4, 6})
        if (sheet[size_t(f)].size() > notesSize)
            note = f;
    return note;
}

NoteLengthQuestion notesLengthQuestion(int size)
{
    const QString n = QString::number(size);
    NoteLengthQuestion q;
    q.title = QStringLiteral("More than ") + n + QStringLiteral(" characters");
    q.text = QStringLiteral("At least one of the Descriptions have more then ") + n + QStringLiteral(" characters.")
        + kCrLf + QStringLiteral("Edit the description or only the first ") + n
        + QStringLiteral(" characters will be saved.") + kCrLf
        + QStringLiteral("Original text will be coped to clipboard.") + kCrLf
        + QStringLiteral("Do you want to edit descriptio?");
    return q;
}

} // namespace orvane
