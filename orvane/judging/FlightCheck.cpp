#include "judging/FlightCheck.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Recordset.h"
#include "navigation/TimingEngine.h"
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

// Metres abeam: a point passed farther than the gate counts as passed
// outside; a line crossed farther than the procedure gate was not a passage
// of the point at all (a crew who left the route crossing it elsewhere).
constexpr double kPointGate = 926;
constexpr double kProcedureGate = 5556;
// A course this close to a leg's is flown along it.
constexpr double kAlongLegDegrees = 30;
// A crew back behind a point's line who crosses it again on a course this
// close to the leg's has come back to fly over it once more; one flying on
// the next leg after a procedure turn is farther off.
constexpr double kReturnDegrees = 60;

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

// Metres abeam of a point where the track crosses its line at the passage
// row: nullopt when the row is no passage, or lies beyond the point's
// procedure gate (a line crossed far from the point by a crew who left the
// route). Between the row before the line and the passage row the distance
// is interpolated, so a logger that records every 10 s puts the crossing
// where one recording every second does.
std::optional<double> passageAbeam(const FlightCheckRun& run, int32_t passRow, float lat, float lon, float legTT)
{
    if (passRow < 1 || passRow > run.rowCount())
        return std::nullopt;
    const Abeam beyond = abeam(run, lat, lon, legTT, passRow);
    double cross = beyond.cross;
    if (passRow > 1) {
        const Abeam before = abeam(run, lat, lon, legTT, passRow - 1);
        if (before.along <= 0 && beyond.along > 0)
            cross = roundHalfEven(before.cross
                                      + (beyond.cross - before.cross) * -before.along / (beyond.along - before.along),
                                  run.in.settings.circling);
    }
    if (cross > kProcedureGate)
        return std::nullopt;
    return cross;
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

void CheckSP(FlightCheckRun& run, float lat, float lon, float legTT, int32_t lastRow)
{
    trapped(run, QStringLiteral("CheckSP"), [&] {
        const int32_t n = (lastRow >= 1 && lastRow < run.rowCount()) ? lastRow : run.rowCount();
        bool wide = false, near = false, backNoted = false;
        double remAtd = 0;
        int32_t remRow = 0, passRow = 0, firstRow = 0;
        for (int32_t i = run.trackRow; i <= n; ++i) {
            const Abeam d = abeam(run, lat, lon, legTT, i);
            if (d.along > 0 && d.cross > 1852 && !wide) {
                wide = true;
                remRow = i;
                remAtd = d.along;
                if (firstRow == 0)
                    firstRow = i;
            } else if (d.along > 0 && d.cross <= 962 && !wide) {
                passRow = i;
                break;
            } else if (d.along > 0 && d.cross <= 1852 && !near && !wide) {
                near = true;
                remRow = i;
                remAtd = d.along;
                if (firstRow == 0)
                    firstRow = i;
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
        // A crossing that no later one replaced stays the passage: a way
        // home back over the line does not take it away.
        if (wide || near)
            passRow = remRow;
        else if (passRow == 0)
            passRow = firstRow > 0 ? firstRow : run.rowCount() + 1;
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

bool NextTP(FlightCheckRun& run, int32_t passRow, float tpLat, float tpLon, float legTT, const QString& tpName)
{
    bool passed = false;
    trapped(run, QStringLiteral("NextTP"), [&] {
        const std::optional<double> cross = passageAbeam(run, passRow, tpLat, tpLon, legTT);
        passed = cross.has_value();
        if (passed && *cross > kPointGate) {
            ++run.tpSkipped;
            run.tpSkippedNames += QStringLiteral(", ") + tpName;
        } else {
            // Passed in the gate, or not passed: the points passed outside
            // are no longer in a row.
            run.tpSkipped = 0;
            run.tpSkippedNames.clear();
        }
    });
    return passed;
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

// From one course to another, the shorter way round, right positive, in
// (-180, 180].
double turnBetween(double from, double to)
{
    const double t = std::fmod(to - from + 540.0, 360.0) - 180.0;
    return t == -180.0 ? 180.0 : t;
}

// Where a turn reversed between two logged points (left, then right): the
// course logged between them is the mean of the courses flown, short of the
// farthest one by at least a quarter of the turn a steady turn at `rate`
// (degrees a second) makes in the interval.
double turnedAsFarAs(double before, double logged, double after, double rate, double seconds)
{
    const double in = turnBetween(before, logged), out = turnBetween(logged, after);
    if (in == 0 || out == 0 || std::fabs(in) >= 180 || std::fabs(out) >= 180 || (in > 0) == (out > 0))
        return logged;
    const double beyond = rate * seconds / 4.0;
    const double c = std::fmod(logged + (in > 0 ? beyond : -beyond) + 360.0, 360.0);
    return roundHalfEven(c == 0 ? 360.0 : c, 1);
}

// The first course of the arc swept from one course to the next (the
// shorter way round, whole degrees between them, both ends included) that
// matches the target; nullopt when none does.
std::optional<double> sweptMatch(std::optional<double> from, double to, double target)
{
    const double turn = from ? std::fmod(to - *from + 540.0, 360.0) - 180.0 : 0; // right positive
    // A reversal has no side to sweep: only the course logged counts.
    if (turn == 0 || std::fabs(turn) >= 180)
        return courseMatches(to, target) ? std::optional<double>(to) : std::nullopt;
    const double step = turn < 0 ? -1.0 : 1.0;
    for (double swept = 0; std::fabs(swept) < std::fabs(turn); swept += step) {
        const double c = std::fmod(*from + swept + 360.0, 360.0);
        if (courseMatches(c, target))
            return c;
    }
    return courseMatches(to, target) ? std::optional<double>(to) : std::nullopt;
}

} // namespace

void CheckProceTurn(FlightCheckRun& run, float legTT, float nextTT, const QString& tpName, int32_t lastRow)
{
    trapped(run, QStringLiteral("CheckProceTurn"), [&] {
        if (run.sheet[2].contains(tpName))
            return;
        const int32_t n = run.rowCount();
        const int32_t last = (lastRow >= 1 && lastRow < n) ? lastRow : n;
        const int32_t startRow = run.trackRow;
        if (startRow < 1 || startRow > n)
            return;
        const CheckTrackRow* prev = &run.row(startRow);
        const double targets[3] = {reciprocal(nextTT, true), reciprocal(legTT, false), nextTT};
        // Between two logged points the crew flew every course between the
        // two courses logged: a turn that swept through a phase's course
        // met it, however far apart the points were logged. One sweep may
        // meet several phases in their order.
        // The sweep starts from the course flown into the passage row: a
        // logger that records every 10 or 15 s puts that row well into the
        // turn, and the part of the turn between the row before the line
        // and the first row after the passage was flown as well.
        // Where the turn reversed between two points, it swept as far as a
        // turn at the fastest rate seen so far must have to give the course
        // logged.
        int phase = 0;
        int32_t completedAt = 0;
        std::optional<double> before;
        double beforeMiddle = 0, rate = 0;
        if (startRow > 1) {
            before = roundHalfEven(trackCourse(run.row(startRow - 1), *prev), 1);
            beforeMiddle = (run.row(startRow - 1).time + prev->time) / 2.0;
        }
        std::optional<double> next;
        if (startRow + 1 <= last)
            next = roundHalfEven(trackCourse(*prev, run.row(startRow + 1)), 1);
        for (int32_t i = startRow + 1; i <= last && completedAt == 0; ++i) {
            const CheckTrackRow& cur = run.row(i);
            const double logged = *next;
            const double middle = (prev->time + cur.time) / 2.0;
            next.reset();
            if (i + 1 <= last)
                next = roundHalfEven(trackCourse(cur, run.row(i + 1)), 1);
            if (before && middle > beforeMiddle)
                rate = std::max(rate, std::fabs(turnBetween(*before, logged)) / (middle - beforeMiddle));
            const double c = before && next ? turnedAsFarAs(*before, logged, *next, rate, cur.time - prev->time)
                                            : logged;
            beforeMiddle = middle;
            std::optional<double> from = before;
            while (phase < 3) {
                const std::optional<double> met = sweptMatch(from, c, targets[phase]);
                if (!met)
                    break;
                if (++phase == 3)
                    completedAt = i;
                // A phase met on the course logged leaves the next phase to
                // the next point, as a steady course meets one phase a point.
                if (*met == c)
                    break;
                from = *met;
            }
            before = c;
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

namespace {

// The course flown between two consecutive rows and the middle of its time:
// in a steady turn the course of the chord is the heading halfway along it.
// A chord too slow for flight (standing or taxiing) has no course.
struct Chord {
    double course = 0;
    double middle = 0;
    bool moving = false;
};

constexpr double kFlyingSpeed = 10; // m/s

Chord chordInto(const FlightCheckRun& run, int32_t k)
{
    const CheckTrackRow& from = run.row(k - 1);
    const CheckTrackRow& to = run.row(k);
    double dist = 0;
    Chord c;
    c.course = CourseDistance(float(roundHalfEven(from.latitude, 8)), float(roundHalfEven(from.longitude, 8)),
                              roundHalfEven(to.latitude, 8), roundHalfEven(to.longitude, 8), dist);
    c.middle = (from.time + to.time) / 2.0;
    const double seconds = to.time - from.time;
    c.moving = seconds > 0 && dist * EarthRadiusM / seconds >= kFlyingSpeed;
    return c;
}

// When the crew turned from flying along the leg to flying back along it (or
// the other way): between the chord flown forward and the chord flown back,
// where the course swept from one to the other stood square to the leg. A
// chord without course (no motion) puts it on the row the two chords share.
double squareToLeg(const Chord& forward, const Chord& back, double sharedTime, double legTT)
{
    if (!forward.moving || !back.moving)
        return sharedTime;
    const double off = turnBetween(legTT, forward.course);
    const double sweep = turnBetween(forward.course, back.course);
    double u = 0.5;
    if (sweep > 0)
        u = (90.0 - off) / sweep;
    else if (sweep < 0)
        u = (off + 90.0) / -sweep;
    u = std::clamp(u, 0.0, 1.0);
    return forward.middle + u * (back.middle - forward.middle);
}

// Seconds of flying back that count as a backtrack: more than 5 s measured
// from the first point logged while falling back, as a logger recording
// every second measures it. That point lies up to a second after the crew
// turned back, so the flying back itself lasts more than 6 s.
constexpr double kBacktrackSeconds = 5.0 + 1.0;

// One backtrack more, noted with the leg, how far along it and when: the
// first whole second after the crew turned back, where a logger recording
// every second logs its first point flying back, whatever the rate of the
// log read.
void countBacktrack(FlightCheckRun& run, double alongM, double turnedBack)
{
    countWithNote(run, 5,
                  QStringLiteral("Leg %1, %2 Nm (%3)")
                      .arg(run.legStartKey)
                      .arg(vbFormat(roundHalfEven(alongM / 1852.0, 1), QStringLiteral("#0.0")),
                           timeOfDayText(int32_t(std::floor(turnedBack)) + 1)));
}

// A value of the rows (an along-track distance) at a time, straight between
// the rows logged around it, held beyond the first and last row given.
double valueAt(const FlightCheckRun& run, int32_t first, int32_t last, double time,
               const std::function<double(int32_t)>& value)
{
    if (time <= run.row(first).time)
        return value(first);
    for (int32_t i = first + 1; i <= last; ++i) {
        const double t0 = run.row(i - 1).time, t1 = run.row(i).time;
        if (time <= t1)
            return t1 > t0 ? value(i - 1) + (value(i) - value(i - 1)) * (time - t0) / (t1 - t0) : value(i);
    }
    return value(last);
}

} // namespace

void CheckBackTrack(FlightCheckRun& run, float lat, float lon, float legTT, int32_t toRow)
{
    double d = 0;
    trapped(
        run, QStringLiteral("CheckBackTrack"),
        [&] {
            const int32_t n = run.rowCount();
            const int32_t first = run.trackRow;
            if (first < 1 || first > n)
                return;
            // The rows of the leg: up to the row before the end row. An end
            // row at or before the first row compared does not stop the scan.
            const int32_t last = (toRow >= first + 2 && toRow <= n + 1) ? toRow - 1 : n;
            std::vector<double> along(size_t(last - first + 1));
            for (int32_t i = first; i <= last; ++i) {
                d = abeam(run, lat, lon, legTT, i).along;
                along[size_t(i - first)] = d;
            }
            const auto atd = [&](int32_t i) { return along[size_t(i - first)]; };
            std::vector<Chord> chords(size_t(last - first + 1));
            for (int32_t i = first + 1; i <= last; ++i)
                chords[size_t(i - first)] = chordInto(run, i);
            const auto chord = [&](int32_t i) -> const Chord& { return chords[size_t(i - first)]; };

            // When the crew turned back in the fall that begins at a row.
            const auto turnedBack = [&](int32_t fall) {
                if (fall - 2 >= first && atd(fall - 1) > atd(fall - 2))
                    return squareToLeg(chord(fall - 1), chord(fall), run.row(fall - 1).time, legTT);
                return run.row(fall - 1).time;
            };
            const auto count = [&](int32_t fall) {
                const double t = std::floor(turnedBack(fall)) + 1;
                countBacktrack(run, valueAt(run, first, last, t, atd), t - 1);
            };

            // A backtrack: the along-track distance falls (a stretch without
            // progress neither starts nor ends one) for long enough, judged
            // from where the crew turned back to where he turned forward
            // again, as the course swept between the rows shows them.
            // Circling: the course swept through a full turn on the leg, which
            // a sparse log shows even where it misses the falling.
            bool back = false;
            int32_t fallRow = 0;
            double swept = 0, least = 0, most = 0;
            std::optional<double> lastCourse;
            int32_t circleFall = 0;     // the first falling row since the sweep began
            bool circlePending = false; // a full turn met while falling back
            const auto restartSweep = [&] {
                least = most = swept;
                circleFall = 0;
                circlePending = false;
            };
            const auto endFall = [&](double endTime) {
                const bool counted = endTime - turnedBack(fallRow) > kBacktrackSeconds;
                if (counted)
                    count(fallRow);
                else if (circlePending)
                    count(circleFall);
                if (counted || circlePending)
                    restartSweep();
                back = false;
            };
            for (int32_t i = first + 1; i <= last; ++i) {
                const double now = atd(i), prev = atd(i - 1);
                if (now < prev && !back) {
                    back = true;
                    fallRow = i;
                    if (circleFall == 0)
                        circleFall = i;
                } else if (now > prev && back) {
                    endFall(squareToLeg(chord(i), chord(i - 1), run.row(i - 1).time, legTT));
                }
                const Chord& c = chord(i);
                if (c.moving) {
                    if (lastCourse) {
                        const double t = turnBetween(*lastCourse, c.course);
                        // A reversal has no side to sweep.
                        if (std::fabs(t) < 179.5)
                            swept += t;
                    }
                    lastCourse = c.course;
                    least = std::min(least, swept);
                    most = std::max(most, swept);
                    if (swept - least >= 360.0 || most - swept >= 360.0) {
                        if (back) {
                            circlePending = true;
                        } else {
                            count(circleFall > 0 ? circleFall : i);
                            restartSweep();
                        }
                    }
                }
            }
            if (back)
                endFall(run.row(last).time);
            run.trackRow = last < n ? last + 1 : n + 1;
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
    std::vector<int32_t> passages(const std::vector<int>& points) const;
    int32_t leftLegAt(int32_t from, int32_t laterRow) const;
    int32_t nearestToStartLine(int32_t laterRow) const;
    struct LineReturn {
        int32_t behind;                 // the first row back behind the line
        int32_t again;                  // the first row beyond it once more
    };
    std::optional<LineReturn> returnOverLine(int32_t passRow, int32_t last) const;
    bool procedureTurnFrom(int32_t row, int32_t bound) const;
    int32_t turnWindowEnd(int32_t passRow, int32_t bound) const;
    int32_t turnAllowance(int32_t turnRow, int32_t bound) const;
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

    // The route's points from SP to FP and where the track passes each of
    // them, found once from the whole track.
    m_pos = 0;
    findForward(1);
    std::vector<int> points;
    for (int p = m_pos; p < int(m_route.size()) && m_route[size_t(p)].wpSortKey <= 9; ++p)
        if (m_route[size_t(p)].wpSortKey >= 1)
            points.push_back(p);
    const std::vector<int32_t> passRows = passages(points);
    // The row of the first point passed after point k, 0 when none is.
    const auto nextPassage = [&](size_t k) -> int32_t {
        for (size_t j = k + 1; j < points.size(); ++j)
            if (passRows[j] >= 1)
                return passRows[j];
        return 0;
    };

    // The start point: its gate line watched for a return behind it before
    // the first point passed after it. Its passage is the one the search
    // found, as the navigation results score it; a crew who never crossed
    // the line (from an airfield beyond it) starts leg 1 where he came
    // nearest to it, not on the ground.
    const int32_t firstLater = nextPassage(0);
    m_sgRow = run.trackRow;
    CheckSP(run, float(cur().latitude), float(cur().longitude), m_legTT, firstLater > 1 ? firstLater - 1 : 0);
    m_spRow = passRows[0] >= 1 ? passRows[0] : nearestToStartLine(firstLater);
    if (passRows[0] >= 1 && o.optWpOnly && altCheck)
        CheckWpAlt(run, cur().altitude, QStringLiteral("SP"), m_spRow);
    run.trackRow = m_spRow;
    run.noAltitude = !altData && ((altSchema && o.optAlt) || (maxAltSchema && o.optMaxAlt));

    const int32_t n = run.rowCount();
    int32_t legStart = m_spRow;
    for (size_t k = 1; k < points.size(); ++k) {
        if (k > 1) {
            m_pos = points[k];
            readLegEnd(true);
        }
        m_pos = points[k - 1];
        run.legStartKey = cur().wpSortKey;
        const int32_t later = nextPassage(k);
        // This leg and the turn at its end lie before the next passage.
        const int32_t bound = later > 0 ? later : n + 1;
        const bool passed = NextTP(run, passRows[k], m_tpLat, m_tpLon, m_legTT, m_tpName);
        if (run.tpSkipped >= 2) {
            run.messages.push_back(warning(QStringLiteral("Competitor out off TP"),
                                           run.in.competitor.name + QStringLiteral(" is out of") + run.tpSkippedNames
                                               + kCrLf + QStringLiteral("Check the flight in View flights")));
            break;
        }
        // A point not passed ends its leg where the competitor left it.
        int32_t end = passRows[k];
        if (!passed) {
            m_notPassed += m_tpName + QStringLiteral(", ");
            end = leftLegAt(legStart, later) + 1;
        }

        // The checks of the leg, each on the leg's own rows.
        run.trackRow = legStart;
        if (altCheck && !o.optWpOnly && legStart < end)
            CheckMinAlt(run, cur().altitude, end);
        run.trackRow = legStart;
        if (maxAltSchema && o.optMaxAlt && altData && m_maxAlt > 0)
            CheckMaxAlt(run, m_maxAlt, end);
        if (passed && o.optWpOnly && o.optAlt)
            CheckWpAlt(run, m_tpAlt, m_tpName, end);
        // The scan stops at its end row only when that row lies beyond the
        // first row it compares.
        run.trackRow = legStart;
        if (end >= legStart + 2)
            CheckBackTrack(run, float(cur().latitude), float(cur().longitude), m_legTT, end);

        // The turn at the leg's end: the next leg starts where it was left.
        // A crew who came back over the point's line and flew along the leg
        // over it once more, to fly his turn from there, flew back on the
        // leg: a backtrack at the time of his return, and his turn is judged
        // from the line crossed again. (Where a procedure turn is due and
        // none follows the second crossing, the way back and over the line
        // was his turn.)
        if (passed) {
            int32_t turnFrom = end;
            std::optional<LineReturn> back = returnOverLine(end, turnWindowEnd(end, bound));
            if (back && m_procTurn && !procedureTurnFrom(back->again, bound))
                back.reset();
            if (back) {
                trapped(run, QStringLiteral("CheckBackTrack"), [&] {
                    // When he came back over the line, between the rows either side of it.
                    const int32_t b = back->behind;
                    const double before = abeam(run, m_tpLat, m_tpLon, m_legTT, b - 1).along;
                    const double after = abeam(run, m_tpLat, m_tpLon, m_legTT, b).along;
                    const double t0 = run.row(b - 1).time, t1 = run.row(b).time;
                    const double t = before > after ? t0 + (t1 - t0) * before / (before - after) : t1;
                    const auto fromStart = [&](int32_t i) {
                        return abeam(run, float(cur().latitude), float(cur().longitude), m_legTT, i).along;
                    };
                    countBacktrack(run, valueAt(run, b - 1, b, std::floor(t) + 1, fromStart), t);
                });
                turnFrom = back->again;
            }
            run.trackRow = turnFrom;
            if (m_procTurn)
                CheckProceTurn(run, m_legTT, m_nextTT, m_tpName, turnWindowEnd(turnFrom, bound));
            FreeZone(run, m_procTurn, m_tpLat, m_tpLon, m_legTT, m_tpName);
            legStart = std::min(run.trackRow, bound);
        } else {
            legStart = turnAllowance(end - 1, bound);
        }
    }
    run.trackRow = legStart;
    m_pos = points.back();
    finish();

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

// The passage row of each point (from 1), -1 for a point not passed: the
// passages of the navigation results' gate search, counted only where the
// point's verdict counts them (not beyond its procedure gate).
std::vector<int32_t> RouteWalk::passages(const std::vector<int>& points) const
{
    std::vector<TimingRoutePoint> route;
    route.reserve(points.size());
    for (int p : points) {
        const CheckRoutePoint& c = m_route[size_t(p)];
        TimingRoutePoint t;
        t.wpSortKey = c.wpSortKey;
        t.latitude = c.latitude;
        t.longitude = c.longitude;
        t.legTT = c.legTT;
        route.push_back(t);
    }
    std::vector<TimingTrackPoint> track;
    track.reserve(m_run.in.track.size());
    for (const CheckTrackRow& r : m_run.in.track)
        track.push_back(TimingTrackPoint{std::llround(r.time), r.latitude, r.longitude});
    const std::vector<int> found = routePassages(route, track, kProcedureGate);
    const int32_t n = m_run.rowCount();
    std::vector<int32_t> rows(points.size(), -1);
    for (size_t k = 0; k < points.size(); ++k) {
        if (found[k] < 0)
            continue;
        const CheckRoutePoint& c = m_route[size_t(points[k])];
        // The start point's line lies square to the first leg.
        const CheckRoutePoint& leg = m_route[size_t(points[k == 0 && points.size() > 1 ? 1 : k])];
        const float lat = float(c.latitude), lon = float(c.longitude), legTT = round4(need(leg.legTT));
        // The passage row is the first row beyond the line (along-track
        // distance above 0 as the checks round it); a row on the line
        // itself is not yet beyond it. The last row is no passage.
        int32_t row = int32_t(found[k] + 1);
        while (row < n && abeam(m_run, lat, lon, legTT, row).along <= 0)
            ++row;
        if (row < n && passageAbeam(m_run, row, lat, lon, legTT))
            rows[k] = row;
    }
    return rows;
}

// Where the competitor left the leg of a point not passed, for the next
// point or for home: the row farthest along the leg among the rows up to the
// last one he flew along it (a course within 30 degrees of the leg's, before
// the point's line, inside its procedure gate, at flying speed), from the
// leg's first row up to the passage of the next point passed (to the last
// row when none is). Where he flies afterwards, however far along the leg's
// course it takes him, is no longer the leg.
int32_t RouteWalk::leftLegAt(int32_t from, int32_t laterRow) const
{
    const FlightCheckRun& run = m_run;
    const int32_t to = std::min(laterRow >= 1 ? laterRow - 1 : run.rowCount(), run.rowCount());
    if (from < 1 || from >= to)
        return std::max(from, 1);
    int32_t lastAlong = from;
    for (int32_t i = from + 1; i <= to; ++i) {
        const Chord c = chordInto(run, i);
        if (!c.moving || std::fabs(turnBetween(m_legTT, c.course)) > kAlongLegDegrees)
            continue;
        const Abeam e = abeam(run, m_tpLat, m_tpLon, m_legTT, i);
        if (e.along <= 0 && e.cross <= kProcedureGate)
            lastAlong = i;
    }
    const float lat = float(cur().latitude);
    const float lon = float(cur().longitude);
    int32_t farthest = from;
    double most = abeam(run, lat, lon, m_legTT, from).along;
    for (int32_t i = from + 1; i <= lastAlong; ++i) {
        const double d = abeam(run, lat, lon, m_legTT, i).along;
        if (d > most) {
            most = d;
            farthest = i;
        }
    }
    return farthest;
}

// The row nearest the start point's line (the last of equals) before the
// first point passed after it (the last row when none is).
int32_t RouteWalk::nearestToStartLine(int32_t laterRow) const
{
    const int32_t to = std::min(laterRow >= 1 ? laterRow - 1 : m_run.rowCount(), m_run.rowCount());
    const float lat = float(cur().latitude), lon = float(cur().longitude);
    int32_t nearest = 1;
    double least = std::numeric_limits<double>::max();
    for (int32_t i = 1; i <= to; ++i) {
        const double d = std::fabs(abeam(m_run, lat, lon, m_legTT, i).along);
        if (d <= least) {
            least = d;
            nearest = i;
        }
    }
    return nearest;
}

// A return over the line of a point passed at passRow, up to the row last:
// the first row back behind the line, and the row where the crew crossed it
// once more within its procedure gate, flying along the leg again (not a
// turn onto a next leg that drifts over it).
std::optional<RouteWalk::LineReturn> RouteWalk::returnOverLine(int32_t passRow, int32_t last) const
{
    int32_t behind = 0;
    for (int32_t i = passRow + 1; i <= last; ++i) {
        const Abeam e = abeam(m_run, m_tpLat, m_tpLon, m_legTT, i);
        if (behind == 0) {
            if (e.along <= 0)
                behind = i;
            continue;
        }
        if (e.along <= 0)
            continue;
        bool alongLeg = false;
        for (int32_t k = behind + 1; k <= i && !alongLeg; ++k) {
            const Chord c = chordInto(m_run, k);
            alongLeg = c.moving && std::fabs(turnBetween(m_legTT, c.course)) <= kReturnDegrees;
        }
        if (alongLeg && passageAbeam(m_run, i, m_tpLat, m_tpLon, m_legTT))
            return LineReturn{behind, i};
        behind = 0;
    }
    return std::nullopt;
}

// Whether a procedure turn is flown from a row, as CheckProceTurn judges
// it, without counting anything.
bool RouteWalk::procedureTurnFrom(int32_t row, int32_t bound) const
{
    FlightCheckRun trial = m_run;
    trial.messages.clear();
    trial.sheet[2].clear();
    trial.trackRow = row;
    CheckProceTurn(trial, m_legTT, m_nextTT, m_tpName, turnWindowEnd(row, bound));
    return trial.sheet[1] == m_run.sheet[1];
}

// The last row of the turn at a passed point: the first row that leaves its
// procedure gate (farther from the point than the gate is wide), at the
// latest the row before the next passage.
int32_t RouteWalk::turnWindowEnd(int32_t passRow, int32_t bound) const
{
    const int32_t last = std::min(bound - 1, m_run.rowCount());
    int32_t i = passRow + 1;
    for (; i < last; ++i) {
        const Abeam d = abeam(m_run, m_tpLat, m_tpLon, m_legTT, i);
        if (std::sqrt(d.along * d.along + d.cross * d.cross) > kProcedureGate)
            break;
    }
    return std::max(std::min(i, last), passRow);
}

// Where the next leg starts after the turn at a point not passed: the
// allowance of a passed point, taken at the row where the competitor left
// the leg: a minute when a procedure turn was due, then the rows within
// 962 m of that row; never past the next passage.
int32_t RouteWalk::turnAllowance(int32_t turnRow, int32_t bound) const
{
    const FlightCheckRun& run = m_run;
    const int32_t n = run.rowCount();
    if (turnRow < 1 || turnRow > n)
        return std::min(std::max(turnRow + 1, 1), bound);
    const CheckTrackRow& centre = run.row(turnRow);
    int32_t i = turnRow;
    if (m_procTurn) {
        int32_t k = i + 1;
        while (k <= n && run.row(k).time - centre.time < 60)
            ++k;
        i = std::min(k, n);
    }
    int32_t k = i + 1;
    for (; k <= n; ++k) {
        const Abeam z = abeam(run, centre.latitude, -centre.longitude, m_legTT, k);
        if (std::sqrt(z.along * z.along + z.cross * z.cross) > 962)
            break;
    }
    return std::min(k, bound);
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
    q.text = QStringLiteral("At least one of the descriptions has more than ") + n + QStringLiteral(" characters.")
        + kCrLf + QStringLiteral("Edit the description or only the first ") + n
        + QStringLiteral(" characters will be saved.") + kCrLf
        + QStringLiteral("Original text will be copied to clipboard.") + kCrLf
        + QStringLiteral("Do you want to edit the description?");
    return q;
}

} // namespace orvane
