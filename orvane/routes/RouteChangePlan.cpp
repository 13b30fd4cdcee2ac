/*
 * Works out and carries out what a change to a route does to its own checkpoints, canvases and
 * photos and to the answers of the tests flown on it. changeRoute drives it: planRouteChange tries
 * the change and rolls it back, routeChangeQuestion words the outcome, and storeRouteChange
 * repeats the work and keeps it only if the fingerprint is unchanged. Both runs go through
 * planAndCarryOut, where Planner compares the route before and after, executePlan writes the
 * result, and the rows read back must equal those applyPlanTo predicted. All of it works on the
 * one connection gcnnDatabase.
 */
#include "routes/RouteChangePlan.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "navigation/modAvFormulas.h"
#include "navigation/modCollect.h"
#include "navigation/RouteMeasures.h"
#include "navtests/TakeOffSchedule.h"
#include "results/NavigationPenalties.h"
#include "results/PlanningResults.h"
#include "results/ResultRows.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>

namespace orvane {

namespace {

// A point of the legs (keys 1..9) or a gate, as the results follow it.
struct PointRow {
    int key = 0;
    QString name;
    // Filled from the Canvas column of the Waypoint row. It is empty where the point has no mark,
    // and planTest treats answers at marked and unmarked points differently.
    QString mark;
    double latitude = 0, longitude = 0; // longitude west positive
    // Empty means the column was null, which is not the same as a length of 0: legLengthTo moves
    // on to its next source only when the value is empty.
    std::optional<double> legDist, mapLegDist;
};
// One shape for the rows of SecretCp, Canvas and Photo, so that Planner can follow all three with
// the same code. Fields a table has no column for stay 0 or empty.
struct TargetRow {
    int leg = 0;
    double dist = 0;   // LegDistMap (mm; 0 where a checkpoint holds none)
    bool hasDist = true;
    double legDist = 0; // a checkpoint's LegDist (NM)
    // SCNr, CanvasNr or PhotoNr. A canvas number below zero marks a withdrawn canvas, and answers
    // are still matched to it by its absolute value.
    int number = 0;
    QString symbol;   // canvas symbol
};

// The route's rows the plan follows the legs and targets of.
struct RouteState {
    bool exists = false;
    double scale = 0;
    bool legsFromMap = false;     // as the timing reads OptLegDist
    std::vector<PointRow> points; // keys 1..9 in key order
    std::vector<TargetRow> scs, canvases, photos;

    // Places count from 1 in key order and close up over missing keys: with keys 1, 3 and 5, the
    // point with key 5 is at place 3. The result 0 means the route has no such point.
    int placeOf(int key) const
    {
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i].key == key)
                return int(i) + 1;
        return 0;
    }
    // The range check matters because planTest passes in target numbers stored with answers, which
    // may lie beyond the points the route has.
    const PointRow* pointAt(int place) const
    {
        return place >= 1 && place <= int(points.size()) ? &points[size_t(place) - 1] : nullptr;
    }
    // The pointer leads into `points`, so it holds only while that vector is not changed.
    const PointRow* pointOf(int key) const
    {
        const int p = placeOf(key);
        return p ? pointAt(p) : nullptr;
    }
    // Legs end at the points after the start point (keys 2..9); each is
    // known by the keys of its two ends (0: no start).
    std::vector<std::pair<int, int>> legs() const
    {
        // Keys 1, 2, 3, 5 give the legs (1,2), (2,3), (3,5). Without a start point, keys 2, 3 give
        // (0,2), (2,3), so the first leg still has its number but no known start.
        std::vector<std::pair<int, int>> out;
        int previous = 0;
        for (const PointRow& p : points) {
            if (p.key >= 2)
                out.emplace_back(previous, p.key);
            previous = p.key;
        }
        return out;
    }
    // Leg numbers count from 1 and both ends must match. After point 4 is added between 3 and 5,
    // the pair (3,5) is no leg any more and the result is 0.
    int legOf(std::pair<int, int> ends) const
    {
        const auto l = legs();
        const auto it = std::find(l.begin(), l.end(), ends);
        return it == l.end() ? 0 : int(it - l.begin()) + 1;
    }
    // The length (NM) of the leg ending at point `key`: measured on the map
    // where the legs are, else as stored, else from the positions.
    std::optional<double> legLengthTo(int key) const
    {
        const int place = placeOf(key);
        // The first point ends no leg and an unknown key has place 0, so neither has a length.
        if (place < 2)
            return std::nullopt;
        const PointRow& from = points[size_t(place) - 2];
        const PointRow& to = points[size_t(place) - 1];
        // A scale of 0 or less cannot turn millimetres into miles, so the stored length or the
        // positions are used then, even on a route measured on the map.
        if (legsFromMap && to.mapLegDist && scale > 0)
            return MapDistToNM(*to.mapLegDist, float(scale));
        if (to.legDist)
            return to.legDist;
        // The distance comes out as an angle, and multiplying by the earth's radius in nautical
        // miles turns it into a length.
        return GcDistance(DegToRad(from.latitude), DegToRad(from.longitude), DegToRad(to.latitude),
                          DegToRad(to.longitude))
            * EarthRadiusNM;
    }
};

// Writes a value so that equal numbers give equal text whatever type they come in: the integer 3,
// the real 3.0 and the text "3" all become "3". Fifteen significant digits hide the last-bit noise
// of arithmetic, so 0.1 + 0.2 becomes "0.3". Null becomes "-", which keeps it apart from 0 and
// from empty text. Without this, predicted rows and rows read back could differ in form alone.
QString cell(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("-");
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QString::number(d, 'g', 15) : v.toString().trimmed();
}

// QVariant turns null into 0, so null has to be caught first for a missing length not to look like
// a leg of no length.
std::optional<double> optionalNumber(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? std::nullopt : std::optional<double>(v.toDouble());
}

RouteState readRouteState(int16_t routeNr)
{
    RouteState s;
    {
        Statement st(gcnnDatabase, QStringLiteral("SELECT MapScale, OptLegDist FROM Route WHERE RouteNr = ?"));
        st.bind({int(routeNr)});
        if (st.step()) {
            s.exists = true;
            s.scale = st.value(0).toDouble();
            // Read as the timing and the planning read it (an older file's
            // numeric column the other way round from a Yes/No one).
            s.legsFromMap = legsFromMap(st.value(1));
        }
    }
    {
        Statement st(gcnnDatabase, QStringLiteral("SELECT WpSortKey, Waypoint, Canvas, Latitude, Longitude, LegDist, "
                                                  "MapLegDist FROM Waypoint WHERE RouteNr = ? AND WpSortKey >= 1 AND "
                                                  "WpSortKey <= 9 ORDER BY WpSortKey"));
        st.bind({int(routeNr)});
        // The braces fill PointRow in the order of its fields, so the columns of the SELECT, the
        // fields of the struct and these values must keep the same order.
        while (st.step())
            s.points.push_back({st.value(0).toInt(), st.value(1).toString().trimmed(), st.value(2).toString().trimmed(),
                                st.value(3).toDouble(), st.value(4).toDouble(), optionalNumber(st.value(5)),
                                optionalNumber(st.value(6))});
    }
    // Reads by position, so each query handed in must give five columns in this order: leg, map
    // distance, number, symbol, distance in miles. A table without one of them supplies '' or 0 in
    // its place.
    auto targets = [&](const char* sql, std::vector<TargetRow>& out) {
        Statement st(gcnnDatabase, QString::fromLatin1(sql));
        st.bind({int(routeNr)});
        while (st.step()) {
            TargetRow t;
            t.leg = st.value(0).toInt();
            t.hasDist = !st.value(1).isNull();
            t.dist = st.value(1).toDouble();
            t.number = st.value(2).toInt();
            t.symbol = st.value(3).toString().trimmed();
            t.legDist = st.value(4).toDouble();
            out.push_back(t);
        }
    };
    // The order by number matters beyond display: planTargetRows hands out new checkpoint numbers
    // in the order of these rows, so checkpoints keep their sequence when they land on a new leg.
    targets("SELECT LegNr, LegDistMap, SCNr, '', LegDist FROM SecretCp WHERE RouteNr = ? ORDER BY LegNr, SCNr", s.scs);
    targets("SELECT LegNr, LegDistMap, CanvasNr, Canvas, 0 FROM Canvas WHERE RouteNr = ? ORDER BY LegNr, LegDistMap",
            s.canvases);
    targets("SELECT LegNr, LegDistMap, PhotoNr, '', 0 FROM Photo WHERE RouteNr = ? ORDER BY LegNr, LegDistMap", s.photos);
    return s;
}

// What the tests flying the route hold that a plan may touch, read before
// the change.
struct HeldRows {
    // `given` is false for a row whose observation is blank. Such rows are moved and deleted like
    // the others, but they are not counted in what the user is told.
    struct Answer {
        int compNr;
        QString target;
        int targetNr;
        bool given;
    };
    std::vector<Answer> answers;
    std::vector<std::pair<int, int>> planning; // crew, leg
};

// planTest calls this after the change itself has been applied and before executePlan runs, so it
// sees the tests' rows with the numbers they had before the plan moves them.
HeldRows readHeldRows(int navTestNr)
{
    HeldRows h;
    {
        Statement st(gcnnDatabase, QStringLiteral("SELECT CompNr, Target, TargetNr, Observation FROM Observations WHERE "
                                                  "NavTestNr = ? ORDER BY Target, TargetNr, CompNr"));
        st.bind({navTestNr});
        while (st.step())
            h.answers.push_back({st.value(0).toInt(), st.value(1).toString(), st.value(2).toInt(),
                                 !st.value(3).toString().trimmed().isEmpty()});
    }
    {
        Statement st(gcnnDatabase, QStringLiteral("SELECT CompNr, LegNr FROM GroundRes WHERE NavTestNr = ? ORDER BY LegNr, CompNr"));
        st.bind({navTestNr});
        while (st.step())
            h.planning.emplace_back(st.value(0).toInt(), st.value(1).toInt());
    }
    return h;
}

// Only exactly 1 takes the singular, so 0 gives "0 crews".
QString counted(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QString crewsText(int n) { return counted(n, "crew", "crews"); }

// "3 crews (12 Anna Berg, 14 Bo Lind, 15 Cai Ek)": a large field names the
// first ten and counts the rest, so the question stays readable.
QString namedCrews(const QStringList& names)
{
    constexpr int kNamed = 10;
    QString text = crewsText(int(names.size())) + QStringLiteral(" (") + names.mid(0, kNamed).join(QStringLiteral(", "));
    if (names.size() > kNamed)
        text += QStringLiteral(" and %1 more").arg(names.size() - kNamed);
    return text + QLatin1Char(')');
}

// The set must not be empty, since the last entry is taken off to follow the "and". {2} gives "leg
// 2" and {2, 3, 5} gives "legs 2, 3 and 5".
QString legsText(const std::set<int>& legs)
{
    QStringList l;
    for (int leg : legs)
        l << QString::number(leg);
    if (l.size() == 1)
        return QStringLiteral("leg ") + l.first();
    const QString last = l.takeLast();
    return QStringLiteral("legs ") + l.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// Where a canvas of the route before the change is after it: its symbol
// where one canvas shows it on each side, else its key (leg and distance,
// its leg followed when targets follow their legs), else nothing.
const TargetRow* canvasAfter(const TargetRow& c, const RouteState& before, const RouteState& after, int followedLeg)
{
    // Gives nothing both when no row shows the symbol and when two or more do, because a symbol
    // shown twice cannot tell which canvas is meant.
    auto unique = [](const std::vector<TargetRow>& rows, const QString& symbol) -> const TargetRow* {
        const TargetRow* found = nullptr;
        for (const TargetRow& r : rows)
            if (r.symbol.compare(symbol, Qt::CaseInsensitive) == 0) {
                if (found)
                    return nullptr;
                found = &r;
            }
        return found;
    };
    // The comparison is by address, so `c` has to be the element of before.canvases itself; a copy
    // would never match and the search by symbol would be passed over.
    if (!c.symbol.isEmpty() && unique(before.canvases, c.symbol) == &c)
        if (const TargetRow* r = unique(after.canvases, c.symbol))
            return r;
    // The fallback wants the very same distance, with no tolerance. It finds canvases whose
    // distance was stored unchanged.
    for (const TargetRow& r : after.canvases)
        if (r.leg == followedLeg && r.dist == c.dist)
            return &r;
    return nullptr;
}

// Holds the two states of the route and builds the plan from them. Two leg maps are kept because
// answers and targets follow a leg by different rules: planning answers need both ends of the leg
// to survive, while checkpoints and targets need only its start. run() must fill both maps before
// any other method asks them.
struct Planner {
    const RouteChange& change;
    RouteState before;
    RouteState after;
    std::map<int, int> legMap;    // old leg -> new leg with the same two ends (0: gone)
    std::map<int, int> targetLeg; // old leg -> the new leg from the same start (0: its start is gone)
    // Which of the route's checkpoints, canvases and photos follow their
    // legs (rather than being written anew by the change).
    bool followScs = false, followCanvases = false, followPhotos = false;
    RouteChangePlan plan;

    // A leg number the old route did not have gives 0, the same as a leg that is gone, so planning
    // answers stored under it are deleted.
    int newLegOf(int oldLeg) const
    {
        const auto it = legMap.find(oldLeg);
        return it == legMap.end() ? 0 : it->second;
    }
    // A checkpoint or target lies at its distance from its leg's start: it
    // stays with that start (a leg split or joined keeps its first part).
    int targetLegOf(int oldLeg) const
    {
        const auto it = targetLeg.find(oldLeg);
        return it == targetLeg.end() ? 0 : it->second;
    }
    // The leg a target row of `before` is on after the change.
    int followedCanvasLeg(int oldLeg) const { return followCanvases ? targetLegOf(oldLeg) : oldLeg; }

    // The legs of `after` an old leg is split into by points added inside
    // it (every point between its ends new), first part first; one leg where
    // it is not split, none where its ends are not both kept.
    std::vector<int> partsOf(int oldLeg) const
    {
        // With points 1, 3, 5 and point 4 added, old leg 2 (3 to 5) starts at new leg 2. That leg
        // reaches 4, which is new, and new leg 3 reaches 5, the old end, so the parts are {2, 3}.
        // With 1, 3, 5, 7 and point 5 deleted, new leg 2 reaches 7, which the old route already
        // had, so the search stops and there are no parts.
        const auto oldLegs = before.legs();
        const auto newLegs = after.legs();
        const int first = targetLegOf(oldLeg);
        if (first == 0 || oldLeg < 1 || oldLeg > int(oldLegs.size()))
            return {};
        const int end = oldLegs[size_t(oldLeg) - 1].second;
        std::vector<int> parts;
        for (int leg = first; leg <= int(newLegs.size()); ++leg) {
            parts.push_back(leg);
            const int reached = newLegs[size_t(leg) - 1].second;
            if (reached == end)
                return parts;
            // Reaching a point the old route already had, other than this leg's end, means the old
            // end is no longer next, so the leg was not split but joined or rerouted.
            if (before.pointOf(reached))
                break;
        }
        return {};
    }

    void planTargetRows()
    {
        const QLocale locale;
        auto follow1 = [&](const char* table, const std::vector<TargetRow>& rows, const auto& name) {
            // Counting starts at 1 for each new leg. That cannot meet a number in use there,
            // because a part after the first starts at an added point, and no old leg started at
            // that point.
            std::map<int, int> numbers; // new leg -> checkpoints numbered on it
            for (const TargetRow& t : rows) {
                const int to = targetLegOf(t.leg);
                TargetRowMove m{QLatin1String(table), t.leg, t.dist, t.number, to, name(t), {}, {}, 0};
                const bool checkpoint = m.table == QLatin1String("SecretCp");
                // Beyond a point added inside its leg, the row lies on the
                // part it falls on, its distances less the parts before.
                const std::vector<int> parts = partsOf(t.leg);
                // Take a 20 NM leg 2 split at 10 NM, with checkpoints 1, 2, 3 at 4, 12 and 16 NM.
                // The first stays on leg 2; the others become checkpoints 1 and 2 of leg 3, at 2
                // and 6 NM. At a scale of 250000 the first part is 74.08 mm long, so a canvas at
                // 100 mm goes to leg 3 at 25.92 mm.
                if (parts.size() > 1 && after.scale > 0) {
                    // The map distance comes first where there is one, and the stored miles are
                    // used only without it. Both are put in miles so that they compare with the
                    // lengths of the parts.
                    const double at = t.hasDist ? MapDistToNM(t.dist, float(after.scale)) : t.legDist;
                    double passed = 0;
                    // Stops before the last part, so a row beyond the whole leg still ends on the
                    // last one and the distance check below judges it. A row exactly on an added
                    // point stays on the part that ends there, and a part of unknown length ends
                    // the walk.
                    for (size_t i = 0; i + 1 < parts.size(); ++i) {
                        const std::optional<double> length = after.legLengthTo(after.legs()[size_t(parts[i]) - 1].second);
                        if (!length || at <= passed + *length)
                            break;
                        passed += *length;
                        m.newLeg = parts[i + 1];
                    }
                    if (m.newLeg != to) {
                        // A nautical mile is 1852000 mm and the scale divides it: at 250000, 10 NM
                        // passed are 74.08 mm on the map. Only the columns the row really holds
                        // get a new distance.
                        const double mmPassed = passed * 1852000.0 / after.scale;
                        if (t.hasDist)
                            m.newLegDistMap = t.dist - mmPassed;
                        if (checkpoint) {
                            m.newLegDist = t.legDist - passed;
                            m.newNumber = ++numbers[m.newLeg];
                        }
                        // The length of the part the row landed on, not of the old leg, since the
                        // new distance has to fit within that part.
                        const std::optional<double> last =
                            after.legLengthTo(after.legs()[size_t(m.newLeg) - 1].second);
                        const double mm = t.hasDist ? *m.newLegDistMap : *m.newLegDist * 1852000.0 / after.scale;
                        // Messages collect over all rows and tables, so the user sees every target
                        // that does not fit at once. The text starts with a line break because
                        // planTargetRows puts the heading in front of it at the end.
                        if (const auto off = checkpointDistanceMessage(mm, after.scale, last,
                                                                       QLatin1String(checkpoint ? "Check Point" : "canvas")))
                            plan.refusal += QStringLiteral("\n%1 on leg %2: %3")
                                                .arg(name(t))
                                                .arg(m.newLeg)
                                                .arg(QString(*off).replace(QLatin1Char('\n'), QLatin1Char(' ')));
                    }
                }
                // A row that keeps its leg and its distances needs no write. Leaving it out also
                // keeps it from counting as a change in asks().
                if (m.newLeg == t.leg && !m.newLegDistMap && !m.newLegDist)
                    continue;
                plan.targetRows.push_back(m);
                QString line = m.newLeg ? QStringLiteral("%1 moves from leg %2 to leg %3").arg(m.name).arg(t.leg).arg(m.newLeg)
                                        : QStringLiteral("%1 goes with leg %2").arg(m.name).arg(t.leg);
                // A moved checkpoint can have both new distances set, so miles are tested first
                // and the millimetres are named only for rows without them.
                if (m.newLegDist)
                    line += QStringLiteral(" as checkpoint %1, %2 NM along it").arg(m.newNumber).arg(locale.toString(*m.newLegDist, 'f', 2));
                else if (m.newLegDistMap)
                    line += QStringLiteral(", %1 mm along it").arg(locale.toString(*m.newLegDistMap, 'f', 1));
                plan.targetLines << line;
            }
        };
        if (followScs)
            follow1("SecretCp", before.scs, [](const TargetRow& t) { return QStringLiteral("checkpoint %1 of leg %2").arg(t.number).arg(t.leg); });
        if (followCanvases)
            follow1("Canvas", before.canvases, [](const TargetRow& t) {
                return t.number < 0 ? QStringLiteral("withdrawn canvas %1").arg(-t.number) : QStringLiteral("canvas %1").arg(t.number);
            });
        if (followPhotos)
            follow1("Photo", before.photos, [](const TargetRow& t) { return QStringLiteral("photo %1").arg(t.number); });
        // An empty text is the sign that nothing was refused, so the heading is added only when at
        // least one message is there.
        if (!plan.refusal.isEmpty())
            plan.refusal = change.words + QStringLiteral(" would leave these targets off their legs:") + plan.refusal;
    }

    // Whether a target row of `before` goes with its leg.
    bool goesWithLeg(const TargetRow& t, bool follows) const { return follows && targetLegOf(t.leg) == 0; }

    // The number the answers to canvas n have after the change (0: none).
    int canvasNumberAfter(int n) const
    {
        for (const TargetRow& c : before.canvases) {
            // The absolute value lets answers to canvas 4 find the row numbered -4 after that
            // canvas was withdrawn; the next test then gives them no number.
            if (std::abs(c.number) != n)
                continue;
            if (c.number < 0 || goesWithLeg(c, followCanvases))
                return 0;
            // Canvases that follow their legs keep their rows as they are.
            if (followCanvases)
                return c.number;
            // Here the canvases were written anew, so the old one is looked for by symbol or by
            // place. If canvas 2 with symbol "K" is now stored as number 5, the answers to 2 go to
            // 5. A match that is withdrawn counts as none.
            const TargetRow* r = canvasAfter(c, before, after, followedCanvasLeg(c.leg));
            return r && r->number > 0 ? r->number : 0;
        }
        // Kept apart from 0 because the caller acts differently: 0 deletes the answers, while -1
        // leaves them alone unless moving answers need the number.
        return -1; // no canvas of the route had it: not this change's
    }
    // Where canvas n of the route before the change lies after it when it
    // kept its symbol but not its leg and distance ("C2 on leg 3 at 25 mm");
    // empty otherwise.
    QString canvasMoved(int n) const
    {
        // Only what writes the canvases anew (an import); a canvas the
        // canvas window moves is the user's own move.
        if (followCanvases || (change.kind != RouteChangeKind::TargetAdded && change.kind != RouteChangeKind::RouteReplaced))
            return {};
        for (const TargetRow& c : before.canvases) {
            if (c.number != n)
                continue;
            const TargetRow* r = canvasAfter(c, before, after, c.leg);
            // A match by place alone has the same leg and distance by definition, so whatever gets
            // past this test was found by its symbol.
            if (!r || (r->leg == c.leg && r->dist == c.dist))
                return {};
            return QStringLiteral("%1 on leg %2 at %3 mm").arg(r->symbol).arg(r->leg).arg(QLocale().toString(r->dist, 'f', 1));
        }
        return {};
    }
    // Gives the number the answers to photo n take after the change: 0 when they go, -1 when the
    // old route had no photo n. Several photos may share a number, and the answers go with the leg
    // only when every one of them goes; if one photo numbered 3 goes and another stays, the
    // answers to 3 stay.
    int photoNumberAfter(int n) const
    {
        bool had = false;
        bool allGo = true;
        for (const TargetRow& p : before.photos)
            if (p.number == n) {
                had = true;
                allGo = allGo && goesWithLeg(p, followPhotos);
            }
        if (!had)
            return -1;
        if (allGo)
            return 0;
        // Another photo that keeps the number keeps its answers.
        for (const TargetRow& p : after.photos)
            if (p.number == n)
                return n;
        // The change can say how it renumbered photos. A number it does not list stands for
        // itself, and as no photo has that number any more the search below then ends in 0.
        const int m = change.photoNumbers.value(n, n);
        for (const TargetRow& p : after.photos)
            if (p.number == m)
                return m;
        return 0;
    }

    // Sorts each answer row of one test into deleted, moved or left alone, and builds the
    // sentences for the question beside the rows for executePlan. It only reads the database.
    // Texts are collected in maps keyed by their wording, so equal cases of several crews become
    // one line with a count.
    void planTest(PlannedTest& t)
    {
        const HeldRows h = readHeldRows(t.held.navTestNr);
        // Turning-point answers follow their point's place.
        std::map<QString, std::pair<int, int>> deletedGiven, movedGiven; // what -> (given answers, crews)
        // The row is recorded whether or not it holds an observation; only given answers reach the
        // wording.
        auto del = [&](const HeldRows::Answer& a, const QString& what) {
            t.answersDeleted.push_back({a.compNr, a.target, a.targetNr, 0, a.given});
            if (a.given)
                ++deletedGiven[what].first;
        };
        std::map<QString, int> notes;
        for (const HeldRows::Answer& a : h.answers) {
            // For "w" the target number is the place of the turning point, not its key. When the
            // point at place 2 is deleted, an answer for place 3 belongs to the same point at
            // place 2 afterwards. For "c" and "p" it is the canvas or photo number, and rows with
            // another target are left as they are.
            if (a.target == QLatin1String("w")) {
                const PointRow* p = before.pointAt(a.targetNr);
                if (!p)
                    continue;
                const PointRow* q = after.pointOf(p->key);
                const QString at = p->mark.isEmpty() ? QStringLiteral("given at %1").arg(p->name)
                                                     : QStringLiteral("to mark %1 at %2").arg(p->mark, p->name);
                // The answer goes when its point is gone, and also when the point stays but loses
                // its mark, as an answer given for a mark then has nothing to be compared with. A
                // changed mark keeps the answer and is reported as a note.
                if (!q || (!p->mark.isEmpty() && q->mark.isEmpty())) {
                    del(a, at);
                    continue;
                }
                const int place = after.placeOf(p->key);
                if (place != a.targetNr) {
                    t.answersMoved.push_back({a.compNr, a.target, a.targetNr, place, a.given});
                    // The control characters 1 and 2 stand in for verbs whose form depends on the
                    // count, which is known only after all crews are read. `agreeing` replaces
                    // them below.
                    if (a.given)
                        ++movedGiven[QStringLiteral("%1 \x01 with %2 from place %3 to %4").arg(at, p->name).arg(a.targetNr).arg(place)].first;
                }
                if (a.given && !p->mark.isEmpty() && p->mark != q->mark)
                    ++notes[QStringLiteral("given for mark %1 at %2 then \x02 for mark %3").arg(p->mark, p->name, q->mark)];
            } else if (a.target == QLatin1String("c") || a.target == QLatin1String("p")) {
                const bool canvas = a.target == QLatin1String("c");
                const int m = canvas ? canvasNumberAfter(a.targetNr) : photoNumberAfter(a.targetNr);
                const QString what = QStringLiteral("to %1 %2").arg(QLatin1String(canvas ? "canvas" : "photo")).arg(a.targetNr);
                // The number belonged to no target of the old route. The row is deleted only if
                // another answer of the same crew is about to take that number, since the two
                // would otherwise end up under one key.
                if (m < 0) {
                    // Rows left under a number no target of the route had
                    // (an older version's) give way to the answers that
                    // move there.
                    const bool landed = std::any_of(h.answers.begin(), h.answers.end(), [&](const HeldRows::Answer& b) {
                        return b.compNr == a.compNr && b.target == a.target && b.targetNr != a.targetNr
                            && (canvas ? canvasNumberAfter(b.targetNr) : photoNumberAfter(b.targetNr)) == a.targetNr;
                    });
                    if (landed)
                        del(a, what + QStringLiteral(" (no such ") + QLatin1String(canvas ? "canvas" : "photo")
                                   + QStringLiteral(" before)"));
                    continue;
                }
                // A canvas written anew with its symbol elsewhere on the
                // route keeps its answers, and the question says so.
                if (canvas && m > 0 && a.given)
                    if (const QString moved = canvasMoved(a.targetNr); !moved.isEmpty())
                        ++notes[QStringLiteral("given to canvas %1 then \x02 for %2").arg(a.targetNr).arg(moved)];
                if (m == a.targetNr)
                    continue;
                if (m == 0) {
                    del(a, what);
                    continue;
                }
                // Another target's answers already under the number stay; these go.
                const bool taken = std::any_of(h.answers.begin(), h.answers.end(), [&](const HeldRows::Answer& b) {
                    return b.compNr == a.compNr && b.target == a.target && b.targetNr == m
                        && (canvas ? canvasNumberAfter(b.targetNr) : photoNumberAfter(b.targetNr)) == m;
                });
                if (taken) {
                    del(a, what);
                    continue;
                }
                t.answersMoved.push_back({a.compNr, a.target, a.targetNr, m, a.given});
                if (a.given)
                    ++movedGiven[QStringLiteral("%1 \x01 to %2 %3").arg(what, QLatin1String(canvas ? "canvas" : "photo")).arg(m)].first;
            }
        }
        // Built from given answers only, so a test may have rows in answersDeleted and still show
        // no line here.
        for (const auto& [what, n] : deletedGiven)
            t.deleted << QStringLiteral("%1 %2").arg(counted(n.first, "answer", "answers"), what);
        // The verb agrees with the count.
        auto agreeing = [](QString what, int n) {
            // Gives "1 answer ... moves" and "2 answers ... move", and in the same way "counts" or
            // "count".
            return what.replace(QChar(1), QLatin1String(n == 1 ? "moves" : "move"))
                .replace(QChar(2), QLatin1String(n == 1 ? "counts" : "count"));
        };
        for (const auto& [what, n] : movedGiven)
            t.moved << QStringLiteral("%1 %2").arg(counted(n.first, "answer", "answers"), agreeing(what, n.first));
        for (const auto& [what, n] : notes)
            t.notes << QStringLiteral("%1 %2").arg(counted(n, "answer", "answers"), agreeing(what, n));

        // Planning answers follow their leg (known by its two ends).
        std::map<int, std::set<int>> goneLegs, movedLegs;
        for (const auto& [crew, leg] : h.planning) {
            // Both ends must survive. When point 4 is added between 3 and 5, the planning answers
            // of the leg from 3 to 5 are deleted, though checkpoints and canvases on its first
            // part stay.
            const int to = newLegOf(leg);
            if (to == 0) {
                t.planningDeleted.push_back({crew, leg, 0});
                goneLegs[leg].insert(crew);
            } else if (to != leg) {
                t.planningMoved.push_back({crew, leg, to});
                movedLegs[leg].insert(crew);
            }
        }
        if (!goneLegs.empty()) {
            // Crews are gathered in a set, so a crew that loses answers on two legs counts once.
            std::set<int> legs, crews;
            for (const auto& [leg, c] : goneLegs) {
                legs.insert(leg);
                crews.insert(c.begin(), c.end());
            }
            t.deleted << QStringLiteral("the planning answers of %1 (%2)").arg(legsText(legs), crewsText(int(crews.size())));
        }
        for (const auto& [leg, c] : movedLegs)
            t.moved << QStringLiteral("the planning answers of leg %1 (%2) become leg %3")
                           .arg(leg)
                           .arg(crewsText(int(c.size())))
                           .arg(newLegOf(leg));

    }

    // Fills the leg maps first, since the target rows and the tests are both planned from them.
    // The order after that shapes the plan only through the lists it builds.
    void run()
    {
        plan.change = change;
        const auto oldLegs = before.legs();
        const auto newLegs = after.legs();
        for (size_t i = 0; i < oldLegs.size(); ++i) {
            // Maps are keyed by leg number from 1, while the vector counts from 0.
            legMap[int(i) + 1] = after.legOf(oldLegs[i]);
            int from = 0;
            // A leg without a start (0) is never searched for, because 0 is no point and would
            // match any other leg without a start.
            for (size_t j = 0; j < newLegs.size() && oldLegs[i].first != 0; ++j)
                if (newLegs[j].first == oldLegs[i].first)
                    from = int(j) + 1;
            targetLeg[int(i) + 1] = from;
        }
        planTargetRows();
        for (const FlownTest& f : flownTestsOfRoute(change.routeNr)) {
            PlannedTest t;
            t.held = f;
            planTest(t);
            plan.tests.push_back(t);
        }
    }
};

RouteChangePlan planWith(const RouteChange& change, const RouteState& before, const RouteState& after)
{
    // An import that leaves a table of targets as it was (the points
    // alone written) has them follow their legs as the windows' changes do.
    auto same = [](const std::vector<TargetRow>& a, const std::vector<TargetRow>& b) {
        // The four-iterator form also compares the lengths, so a row added or dropped makes the
        // tables differ. Distances must be exactly equal; the slightest change counts as targets
        // written anew.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TargetRow& x, const TargetRow& y) {
            return x.leg == y.leg && x.dist == y.dist && x.hasDist == y.hasDist && x.legDist == y.legDist
                && x.number == y.number && x.symbol == y.symbol;
        });
    };
    const bool windows = targetsFollowLegs(change.kind), import = change.kind == RouteChangeKind::RouteReplaced;
    // The values go in by position and must follow the order of Planner's fields. `change` is held
    // by reference and has to outlive the planner, which it does as it is used only in this call.
    Planner p{change, before, after, {}, {}, false, false, false, {}};
    p.followScs = windows || (import && same(before.scs, after.scs));
    p.followCanvases = windows || (import && same(before.canvases, after.canvases));
    p.followPhotos = windows || (import && same(before.photos, after.photos));
    p.run();
    return p.plan;
}

// Signals a plan that is no longer the one asked about, out of the store's
// transaction.
struct PlanOutdated {};

// The key of a target row's table: the columns that find its row.
struct TargetKey {
    const char* numberColumn;
    QString where;
    QVariantList values;
};
// The values stand in the order of the question marks in `where`. A checkpoint is found by leg and
// number, a canvas by leg and map distance, a photo by number and map distance, so a photo's old
// leg plays no part.
TargetKey targetKeyOf(const TargetRowMove& m, int route)
{
    if (m.table == QLatin1String("SecretCp"))
        return {"SCNr", QStringLiteral(" WHERE RouteNr = ? AND LegNr = ? AND SCNr = ?"), {route, m.legNr, m.number}};
    if (m.table == QLatin1String("Canvas"))
        return {"CanvasNr", QStringLiteral(" WHERE RouteNr = ? AND LegNr = ? AND LegDistMap = ?"), {route, m.legNr, m.legDistMap}};
    return {"PhotoNr", QStringLiteral(" WHERE RouteNr = ? AND PhotoNr = ? AND LegDistMap = ?"), {route, m.number, m.legDistMap}};
}

// The columns a move writes besides the leg.
QStringList movedColumns(const TargetRowMove& m, QVariantList& values)
{
    // Each column and its value are added together, since the question marks are filled by
    // position. `values` already holds the leg when this is called, and the caller puts LegNr
    // first in the list to match.
    QStringList set;
    if (m.newLegDistMap) {
        set << QStringLiteral("LegDistMap = ?");
        values << *m.newLegDistMap;
    }
    if (m.newLegDist) {
        set << QStringLiteral("LegDist = ?");
        values << *m.newLegDist;
    }
    if (m.newNumber) {
        set << QStringLiteral("SCNr = ?");
        values << m.newNumber;
    }
    return set;
}

// Runs on the rows as they are after change.apply and must be called inside the transaction that
// holds that change. Each group of rows goes through a negative number first and is turned
// positive in a second pass.
void executePlan(const RouteChangePlan& plan)
{
    const int route = plan.change.routeNr;
    // Target rows are found by their primary key; they follow their legs
    // through negative leg numbers, so no two share a key on the way.
    for (const TargetRowMove& m : plan.targetRows) {
        const TargetKey key = targetKeyOf(m, route);
        if (m.newLeg == 0) {
            gcnnDatabase.execute(QStringLiteral("DELETE FROM %1").arg(m.table) + key.where, key.values);
            continue;
        }
        // With legs 2 and 3 becoming 3 and 4, a row written straight to leg 3 would be caught by
        // the later update meant for the old leg 3 and end on leg 4. As -3 it cannot be.
        QVariantList values{-m.newLeg};
        const QStringList set = QStringList{QStringLiteral("LegNr = ?")} + movedColumns(m, values);
        gcnnDatabase.execute(QStringLiteral("UPDATE %1 SET %2").arg(m.table, set.join(QStringLiteral(", "))) + key.where,
                             values + key.values);
    }
    for (const char* table : {"SecretCp", "Canvas", "Photo"})
        gcnnDatabase.execute(QStringLiteral("UPDATE %1 SET LegNr = -LegNr WHERE RouteNr = ? AND LegNr < 0").arg(QLatin1String(table)),
                             {route});
    for (const PlannedTest& t : plan.tests) {
        const int test = t.held.navTestNr;
        // Deletions come before the moves, so a number freed here can be taken by an answer that
        // moves onto it.
        for (const AnswerRow& a : t.answersDeleted)
            gcnnDatabase.execute(QStringLiteral("DELETE FROM Observations WHERE NavTestNr = ? AND CompNr = ? AND Target = ? AND "
                                                "TargetNr = ?"),
                                 {test, a.compNr, a.target, a.targetNr});
        // Moved rows pass through negative numbers (no answer is stored under one).
        for (const AnswerRow& a : t.answersMoved)
            gcnnDatabase.execute(QStringLiteral("UPDATE Observations SET TargetNr = ? WHERE NavTestNr = ? AND CompNr = ? AND "
                                                "Target = ? AND TargetNr = ?"),
                                 {-a.newNr, test, a.compNr, a.target, a.targetNr});
        // The second pass looks for -newNr, the value the first pass just wrote, so both loops
        // must run over the same list.
        for (const AnswerRow& a : t.answersMoved)
            gcnnDatabase.execute(QStringLiteral("UPDATE Observations SET TargetNr = ? WHERE NavTestNr = ? AND CompNr = ? AND "
                                                "Target = ? AND TargetNr = ?"),
                                 {a.newNr, test, a.compNr, a.target, -a.newNr});
        // Same order as for the answers: delete, move to the negative leg, then turn it positive.
        for (const PlanningAnswerRow& p : t.planningDeleted)
            gcnnDatabase.execute(QStringLiteral("DELETE FROM GroundRes WHERE NavTestNr = ? AND CompNr = ? AND LegNr = ?"),
                                 {test, p.compNr, p.legNr});
        for (const PlanningAnswerRow& p : t.planningMoved)
            gcnnDatabase.execute(QStringLiteral("UPDATE GroundRes SET LegNr = ? WHERE NavTestNr = ? AND CompNr = ? AND LegNr = ?"),
                                 {-p.newLeg, test, p.compNr, p.legNr});
        for (const PlanningAnswerRow& p : t.planningMoved)
            gcnnDatabase.execute(QStringLiteral("UPDATE GroundRes SET LegNr = ? WHERE NavTestNr = ? AND CompNr = ? AND LegNr = ?"),
                                 {p.newLeg, test, p.compNr, -p.newLeg});
    }
}

// ---- The rows a change writes, read and as the plan leaves them

struct TableRows {
    // Stays empty when the table gave no rows, and column() then gives -1. That index is used only
    // on rows of the same table, so with no rows it is not used at all.
    QStringList columns;
    std::vector<QVariantList> rows;
    int column(const char* name) const
    {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};
using RouteRows = std::map<QString, TableRows>;

// Reads whole rows with every column, so that a change to a column the plan does not know of still
// shows in the comparison and in the fingerprint. The rows of the route are found by its number,
// those of answers and planning by the tests that use it.
RouteRows readRouteRows(int16_t routeNr)
{
    RouteRows out;
    QStringList tests;
    for (int t : navTestsOfRoute(routeNr))
        tests << QString::number(t);
    const QString inTests = QStringLiteral(" WHERE NavTestNr IN (%1)").arg(tests.join(QLatin1Char(',')));
    for (const char* table : {"Route", "Waypoint", "DepArr", "SecretCp", "Canvas", "Photo", "Observations", "GroundRes"}) {
        const QString name = QLatin1String(table);
        const bool ofTests = name == QLatin1String("Observations") || name == QLatin1String("GroundRes");
        // An empty list would give the condition "IN ()" and match nothing, so the two tables of
        // the tests are passed over when no test uses the route.
        if (ofTests && tests.isEmpty())
            continue;
        Statement st(gcnnDatabase, QStringLiteral("SELECT * FROM \"%1\"").arg(name)
                                       + (ofTests ? inTests : QStringLiteral(" WHERE RouteNr = ?")));
        if (!ofTests)
            st.bind({int(routeNr)});
        TableRows& rows = out[name];
        while (st.step()) {
            // Names are taken with the first row, in the order the values come, so that an index
            // from column() fits each row.
            if (rows.columns.isEmpty())
                for (int i = 0; i < st.columnCount(); ++i)
                    rows.columns << st.columnName(i);
            QVariantList r;
            for (int i = 0; i < st.columnCount(); ++i)
                r << st.value(i);
            rows.rows.push_back(r);
        }
    }
    return out;
}

// Makes one line for each row, such as "Route:3|250000", with the table in front so that equal
// rows of two tables stay apart. The texts depend on column order, so both sides of a comparison
// must come from readRouteRows.
QStringList rowTexts(const RouteRows& rows)
{
    QStringList out;
    for (const auto& [table, t] : rows)
        for (const QVariantList& r : t.rows) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << cell(v);
            out << table + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    // Rows written anew may come back in another order. Sorting makes two lists equal when they
    // hold the same rows, and a row held twice still counts twice.
    out.sort();
    return out;
}

// Null matches no number, not even 0, just as "LegDistMap = ?" in the store does not find a null.
bool sameNumber(const QVariant& v, double d) { return !v.isNull() && v.toDouble() == d; }

// The rows as the plan leaves them: its moves and deletions made on the
// rows read after the change, found as the store finds them.
void applyPlanTo(RouteRows& rows, const RouteChangePlan& plan)
{
    // Finds all matching rows before it changes one, so within a call a changed row cannot match
    // again. `change` edits the row in place and returns false to have it removed.
    auto edit = [](TableRows& t, const auto& matches, const auto& change) {
        std::vector<size_t> hit;
        for (size_t i = 0; i < t.rows.size(); ++i)
            if (matches(t.rows[i]))
                hit.push_back(i);
        // Rows are marked first and left out afterwards, because taking them out at once would
        // shift the indexes in `hit`.
        std::vector<bool> gone(t.rows.size(), false);
        for (size_t i : hit)
            gone[i] = !change(t.rows[i]);
        std::vector<QVariantList> kept;
        for (size_t i = 0; i < t.rows.size(); ++i)
            if (!gone[i])
                kept.push_back(t.rows[i]);
        t.rows = kept;
    };
    std::vector<std::pair<QVariantList*, const TargetRowMove*>> moves;
    for (const TargetRowMove& m : plan.targetRows) {
        TableRows& t = rows[m.table];
        const int leg = t.column("LegNr"), dist = t.column("LegDistMap"), nr = t.column(m.table == QLatin1String("SecretCp") ? "SCNr" : m.table == QLatin1String("Canvas") ? "CanvasNr" : "PhotoNr");
        const bool byLeg = m.table != QLatin1String("Photo"), byNumber = m.table != QLatin1String("Canvas");
        edit(t,
             [&](const QVariantList& r) {
                 return (!byLeg || r[leg].toInt() == m.legNr) && (!byNumber || r[nr].toInt() == m.number)
                     && (m.table == QLatin1String("SecretCp") || sameNumber(r[dist], m.legDistMap));
             },
             [&](QVariantList& r) {
                 if (m.newLeg == 0)
                     return false;
                 r[leg] = m.newLeg;
                 if (m.newLegDistMap)
                     r[dist] = *m.newLegDistMap;
                 if (m.newLegDist)
                     r[t.column("LegDist")] = *m.newLegDist;
                 if (m.newNumber)
                     r[nr] = m.newNumber;
                 return true;
             });
    }
    // A test's rows the plan deletes go; those it moves take their new
    // number in `column`, all at once (a row moving onto another's old
    // number is not moved twice).
    auto carryOut = [&](TableRows& t, const char* column, const auto& deleted, const auto& moved, const auto& is,
                        const auto& to) {
        for (const auto& d : deleted)
            edit(t, [&](const QVariantList& r) { return is(r, d); }, [](QVariantList&) { return false; });
        std::vector<std::pair<size_t, int>> moves;
        for (const auto& m : moved)
            for (size_t i = 0; i < t.rows.size(); ++i)
                if (is(t.rows[i], m))
                    moves.emplace_back(i, to(m));
        // The index is looked up once and used for every move. The rows were chosen beforehand, so
        // with 3 to 4 and 4 to 5 the row that becomes 4 here is not caught by the second move.
        const int c = t.column(column);
        for (const auto& [i, n] : moves)
            t.rows[i][c] = n;
    };
    for (const PlannedTest& p : plan.tests) {
        TableRows& obs = rows[QStringLiteral("Observations")];
        const int test = obs.column("NavTestNr"), comp = obs.column("CompNr"), target = obs.column("Target"),
                  nr = obs.column("TargetNr");
        carryOut(
            obs, "TargetNr", p.answersDeleted, p.answersMoved,
            [&](const QVariantList& r, const AnswerRow& a) {
                return r[test].toInt() == p.held.navTestNr && r[comp].toInt() == a.compNr && r[target].toString() == a.target
                    && r[nr].toInt() == a.targetNr;
            },
            [](const AnswerRow& a) { return a.newNr; });
        TableRows& ground = rows[QStringLiteral("GroundRes")];
        const int gTest = ground.column("NavTestNr"), gComp = ground.column("CompNr"), gLeg = ground.column("LegNr");
        carryOut(
            ground, "LegNr", p.planningDeleted, p.planningMoved,
            [&](const QVariantList& r, const PlanningAnswerRow& a) {
                return r[gTest].toInt() == p.held.navTestNr && r[gComp].toInt() == a.compNr && r[gLeg].toInt() == a.legNr;
            },
            [](const PlanningAnswerRow& a) { return a.newLeg; });
    }
}

// ---- The results before and after, scored by the lists' own code

// The gate widths the navigation and final lists offer.
constexpr float kListGateHalfWidths[] = {0.5f, 1.0f};

// Puts several messages on one line, because each stop or crew takes a single line in the
// question.
QString boxWords(const Diagnostics& boxes)
{
    QStringList words;
    for (const Diagnostic& d : boxes)
        words << QString(d.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return words.join(QStringLiteral(" / "));
}

// What the result lists show of every crew on a test's start list, and the
// lists that refuse or stop, with their words.
struct TestScore {
    // One text for each crew with everything the lists show of it. The texts are only compared for
    // equality between the runs before and after, never read back.
    std::map<int, QString> crews;
    QStringList stops;
    // The crews as the question names them ("12 Anna Berg"), in start-list order.
    std::vector<std::pair<int, QString>> named;
};

// Runs the lists' own code and turns each refusal or error into text instead of letting it out,
// because a route that cannot be scored is itself a result to compare. It is called once before
// and once after the change, so its text must depend on nothing but the stored rows.
TestScore scoreTest(int16_t navTestNr)
{
    TestScore score;
    for (const float width : kListGateHalfWidths) {
        Diagnostics boxes;
        try {
            if (CheckTestRoute(navTestNr, width, collectBoxes(boxes)))
                continue;
            score.stops << QStringLiteral("the navigation and final lists will stop: %1").arg(boxWords(boxes));
        } catch (const Error& e) {
            score.stops << QStringLiteral("the navigation and final lists will stop: %1").arg(e.description());
        }
        // Reached only when a width failed. One report is enough, as the lists stop either way.
        break;
    }
    // The planning list gives names rather than crew numbers, so its rows are joined to the crews
    // through this text.
    std::map<QString, QString> planningRows; // by "Surname FirstName"
    try {
        Diagnostics boxes;
        const std::optional<PlanningList> list = buildPlanningList(gcnnDatabase, navTestNr, ClassChoice{}, &boxes);
        if (!list) {
            // Counts the points with keys 2 to 9, each of which ends a leg, so that the message
            // can say how many legs the route has.
            const int legs = gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Waypoint INNER JOIN NavTest ON "
                                                                "Waypoint.RouteNr = NavTest.RouteNr WHERE NavTest.NavTestNr = ? "
                                                                "AND WpSortKey >= 2 AND WpSortKey <= 9"),
                                                 {int(navTestNr)})
                                 .toInt();
            score.stops << QStringLiteral("the planning list will no longer print (it scores routes of three legs or more; "
                                          "the route has %1): %2")
                               .arg(counted(legs, "leg", "legs"), boxWords(boxes));
        } else {
            MemRecordset& rows = const_cast<MemRecordset&>(list->rows);
            for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext()) {
                QStringList r;
                for (int i = 0; i < rows.fieldCount(); ++i)
                    r << cell(rows.value(i));
                // Appended rather than assigned, so that each row under a name takes part in the
                // comparison.
                planningRows[rows.text(QStringLiteral("Competitor"))] += r.join(QLatin1Char('|')) + QLatin1Char(';');
            }
            if (!boxes.empty())
                planningRows[QString()] = boxWords(boxes);
        }
    } catch (const Error& e) {
        score.stops << QStringLiteral("the planning list will stop: %1").arg(e.description());
    } catch (const std::exception& e) {
        score.stops << QStringLiteral("the planning list will stop: %1").arg(QString::fromLocal8Bit(e.what()));
    }
    // Crews without a start number come last, and crew numbers settle ties. The names in the
    // question follow this order.
    Statement st(gcnnDatabase, QStringLiteral("SELECT \"Order\".CompNr, Competitor.InComp, Competitor.Surname, "
                                              "Competitor.FirstName, \"Order\".StartNr FROM \"Order\" INNER JOIN "
                                              "Competitor ON \"Order\".CompNr = Competitor.CompNr WHERE "
                                              "\"Order\".NavTestNr = ? ORDER BY \"Order\".StartNr IS NULL, "
                                              "\"Order\".StartNr, \"Order\".CompNr"));
    st.bind({int(navTestNr)});
    std::vector<std::pair<int16_t, QString>> crews;
    while (st.step())
        if (isListed(st.value(1), st.value(0).toInt(), ClassChoice{})) {
            // The surname goes first here because this text is the key into planningRows; the name
            // shown to the user below has the first name in front.
            crews.emplace_back(int16_t(st.value(0).toInt()),
                               st.value(2).toString() + QLatin1Char(' ') + st.value(3).toString());
            const QString name = QStringList{st.value(3).toString().trimmed(), st.value(2).toString().trimmed()}
                                     .join(QLatin1Char(' '))
                                     .trimmed();
            score.named.emplace_back(st.value(0).toInt(),
                                     st.value(4).isNull() ? name : QStringLiteral("%1 %2").arg(st.value(4).toInt()).arg(name));
        }
    // Targets are included so that canvas and photo penalties enter the comparison. Without them a
    // change that only moves targets would seem to rescore no one.
    TestPenaltyOptions options;
    options.includeTargets = true;
    options.errorObject = QStringLiteral("RouteChangePlan");
    options.errorProcedure = QStringLiteral("scoreTest");
    EngineTiming timing;
    bool stopped = false;
    for (const auto& [crew, name] : crews) {
        QStringList text;
        Diagnostics boxes;
        try {
            const TestPenalties p = CountTestPenalties(navTestNr, crew, kListGateHalfWidths[0], options, timing,
                                                       collectBoxes(boxes));
            text << p.timing << p.planning << p.otherObs << p.obsWP << p.obsCanv << p.obsPhoto
                 << QString::number(p.flown);
            // The other widths add only their timing penalty; the remaining penalties are taken
            // once, from the run at the first width.
            for (size_t i = 1; i < std::size(kListGateHalfWidths); ++i)
                text << timing.timing(navTestNr, crew, kListGateHalfWidths[i], boxes);
        } catch (const ListStopped&) {
            // The crew still gets a text, so one that could be scored before and stops now is seen
            // as changed. The message goes into `stops` for the first crew only, while the loop
            // goes on to the rest.
            text << QStringLiteral("stopped");
            if (!stopped)
                score.stops << QStringLiteral("the navigation and final lists will stop at competitor %1: %2")
                                   .arg(crew)
                                   .arg(boxWords(boxes));
            stopped = true;
        } catch (const Error& e) {
            text << QStringLiteral("error %1 %2").arg(e.number()).arg(e.description());
            if (!stopped)
                score.stops << QStringLiteral("the navigation and final lists will stop at competitor %1: %2")
                                   .arg(crew)
                                   .arg(e.description());
            stopped = true;
        } catch (const std::exception& e) {
            text << QStringLiteral("error %1").arg(QString::fromLocal8Bit(e.what()));
            stopped = true;
        }
        // Messages are part of the text too, so a crew whose penalties are equal but whose
        // warnings differ counts as scored again. A crew without planning rows adds an empty text.
        text << boxWords(boxes) << planningRows[name];
        score.crews[crew] = text.join(QLatin1Char('|'));
    }
    return score;
}

// What "Recalculate Time on Track" would write of each crew of a test.
std::map<int, std::optional<qint64>> finishTimesOf(int navTestNr)
{
    try {
        return finishTimesByTheRoute(readScheduleInput(gcnnDatabase, navTestNr));
    } catch (const Error&) {
        // No times at all means no comparison: planAndCarryOut reports a crew's time as off only
        // when it has one both before and after.
        return {};
    }
}

struct TestResults {
    TestScore score;
    std::map<int, std::optional<qint64>> times;
};
TestResults resultsOf(int navTestNr) { return {scoreTest(int16_t(navTestNr)), finishTimesOf(navTestNr)}; }

// Plans the change inside an open transaction and carries it out there:
// the tests' results before, the change, the plan, its rows, the results
// after. The caller rolls back (a trial) or commits (the store).
RouteChangePlan planAndCarryOut(const RouteChange& change)
{
    // Scored before change.apply runs, since afterwards the old results can no longer be worked
    // out.
    std::map<int, TestResults> before;
    for (const FlownTest& f : flownTestsOfRoute(change.routeNr))
        before[f.navTestNr] = resultsOf(f.navTestNr);
    // Has to be read before change.apply for the same reason; the plan comes from the difference
    // between this state and the one read after it.
    const RouteState routeBefore = readRouteState(change.routeNr);
    if (change.apply)
        change.apply();
    RouteChangePlan plan = planWith(change, routeBefore, readRouteState(change.routeNr));
    // By now change.apply has already written to the database, so a caller that gets a refusal
    // must undo the transaction. planRouteChange rolls back, and storeRouteChange throws.
    if (!plan.refusal.isEmpty())
        return plan;
    // Read after the change and before executePlan, so the prediction starts from the same rows
    // the store is about to edit.
    RouteRows rows = readRouteRows(change.routeNr);
    applyPlanTo(rows, plan);
    plan.after = rowTexts(rows);
    executePlan(plan);
    // The database has to agree row for row with the prediction. A key that matched no row or too
    // many, or a value altered on the way in, shows up here and becomes a refusal.
    if (routeChangeRows(change.routeNr) != plan.after) {
        plan.refusal = change.words + QStringLiteral(": the rows of the route and of its tests would not be stored as "
                                                     "planned; nothing was stored.");
        return plan;
    }
    for (PlannedTest& t : plan.tests) {
        const TestResults& was = before[t.held.navTestNr];
        const TestResults now = resultsOf(t.held.navTestNr);
        for (const auto& [crew, result] : now.score.crews) {
            // A crew that had no result before counts as scored again. One that is no longer
            // listed afterwards is not looked at.
            const auto it = was.score.crews.find(crew);
            if (it == was.score.crews.end() || it->second != result)
                t.rescored.insert(crew);
        }
        // Goes through the start list rather than the set, so the names come in start order and
        // not by crew number.
        for (const auto& [crew, name] : now.score.named)
            if (t.rescored.count(crew))
                t.rescoredNames << name;
        for (const auto& [crew, time] : now.times) {
            const auto it = was.times.find(crew);
            if (it != was.times.end() && it->second != time)
                t.timesOff.insert(crew);
        }
        // Only stops that are new or worded differently are reported; a list that already stopped
        // for the same reason before the change is not blamed on it.
        for (const QString& stop : now.score.stops)
            if (!was.score.stops.contains(stop))
                t.listsStopped << stop;
    }
    return plan;
}

// Marks of stored finish-point times that no longer hold, by file.
std::set<std::pair<QString, int>>& staleTimeTests()
{
    // Lives in memory for as long as the program runs, so the marks are forgotten at its end. The
    // path is part of the key because two database files can both have a test with the same
    // number.
    static std::set<std::pair<QString, int>> tests;
    return tests;
}

} // namespace

// True for the changes after which a target keeps its row and its leg number is corrected.
// planWith adds the case of an import that left a table of targets as it was.
bool targetsFollowLegs(RouteChangeKind kind)
{
    return kind == RouteChangeKind::PointAdded || kind == RouteChangeKind::PointDeleted;
}

// The row lists are tested as well as the texts, because moving or deleting blank answers changes
// rows without giving a line of text.
bool PlannedTest::touched() const
{
    return !deleted.isEmpty() || !moved.isEmpty() || !notes.isEmpty() || !rescored.empty() || !timesOff.empty()
        || !listsStopped.isEmpty()
        || !answersDeleted.empty() || !answersMoved.empty() || !planningDeleted.empty() || !planningMoved.empty();
}

bool RouteChangePlan::asks() const
{
    // A refused change is not the user's to confirm; changeRoute reports the refusal instead.
    if (!refusal.isEmpty())
        return false;
    // Checkpoints and targets that go with their leg are named even where no test is flown.
    if (std::any_of(targetRows.begin(), targetRows.end(), [](const TargetRowMove& m) { return m.newLeg == 0; }))
        return true;
    // With no test flown, targets that only move to another leg number need no question. If one
    // goes with its leg, the test above has already asked for one.
    if (tests.empty())
        return false;
    return !targetRows.empty() || std::any_of(tests.begin(), tests.end(), [](const PlannedTest& t) { return t.touched(); });
}

// Sums up all that the user was asked about and all that would be written. Equal texts let the
// store go ahead, so a new field of the plan that matters to the user or the database must be
// added here too.
QString RouteChangePlan::fingerprint() const
{
    QStringList f;
    // `after` carries the full rows, so an edit to the route or a test's answers made between
    // question and store is noticed even when the wording would be the same.
    f << refusal << targetLines << after;
    // Seventeen significant digits tell any two different doubles apart, unlike the fifteen that
    // cell() uses to even them out.
    for (const TargetRowMove& m : targetRows)
        f << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                 .arg(m.table)
                 .arg(m.legNr)
                 .arg(m.legDistMap, 0, 'g', 17)
                 .arg(m.number)
                 .arg(m.newLeg)
                 .arg(m.newLegDistMap ? QString::number(*m.newLegDistMap, 'g', 17) : QString())
                 .arg(m.newLegDist ? QString::number(*m.newLegDist, 'g', 17) : QString())
                 .arg(m.newNumber);
    for (const PlannedTest& t : tests) {
        f << QStringLiteral("test %1 %2 %3 %4 %5").arg(t.held.navTestNr).arg(t.held.tracks).arg(t.held.planning).arg(t.held.answers).arg(t.held.times);
        f << t.deleted << t.moved << t.notes << t.listsStopped;
        for (const AnswerRow& a : t.answersDeleted)
            f << QStringLiteral("a- %1 %2 %3").arg(a.compNr).arg(a.target).arg(a.targetNr);
        for (const AnswerRow& a : t.answersMoved)
            f << QStringLiteral("a> %1 %2 %3 %4").arg(a.compNr).arg(a.target).arg(a.targetNr).arg(a.newNr);
        for (const PlanningAnswerRow& p : t.planningDeleted)
            f << QStringLiteral("g- %1 %2").arg(p.compNr).arg(p.legNr);
        for (const PlanningAnswerRow& p : t.planningMoved)
            f << QStringLiteral("g> %1 %2 %3").arg(p.compNr).arg(p.legNr).arg(p.newLeg);
        QStringList r, o;
        for (int c : t.rescored)
            r << QString::number(c);
        for (int c : t.timesOff)
            o << QString::number(c);
        f << QStringLiteral("r ") + r.join(QLatin1Char(',')) << QStringLiteral("o ") + o.join(QLatin1Char(','));
    }
    return f.join(QLatin1Char('\n'));
}

RouteChangePlan planRouteChange(const RouteChange& change)
{
    // A deletion is not tried out; it is either refused or allowed. The plan then has no rows and
    // no tests, so its fingerprint matches at the store only if the deletion leaves none of the
    // route's rows and no test to plan for.
    if (change.kind == RouteChangeKind::RouteDeleted) {
        RouteChangePlan plan;
        plan.change = change;
        if (const auto refusal = routeDeletionRefusal(change.routeNr))
            plan.refusal = *refusal;
        return plan;
    }
    // The whole change is really made and scored, then undone, so the question rests on actual
    // results and not on an estimate.
    Transaction trial(gcnnDatabase);
    RouteChangePlan plan = planAndCarryOut(change);
    trial.rollback();
    return plan;
}

QStringList routeChangeRows(int16_t routeNr) { return rowTexts(readRouteRows(routeNr)); }

// Returns an empty text when there is nothing to ask. Otherwise each flown test gets a line with
// what it holds, even if it is not touched, followed by lines for what changes in it.
QString routeChangeQuestion(const RouteChangePlan& plan, const QString& question)
{
    if (!plan.asks())
        return {};
    QStringList lines;
    bool rescores = false;
    for (const PlannedTest& t : plan.tests) {
        const FlownTest& h = t.held;
        lines << QStringLiteral("Test %1: %2, %3, %4, %5")
                     .arg(h.navTestNr)
                     .arg(counted(h.tracks, "track", "tracks"), counted(h.planning, "planning answer", "planning answers"),
                          counted(h.answers, "target answer", "target answers"), counted(h.times, "take-off time", "take-off times"));
        if (!t.deleted.isEmpty())
            lines << QStringLiteral("Deleted from test %1: %2").arg(h.navTestNr).arg(t.deleted.join(QStringLiteral(", ")));
        if (!t.moved.isEmpty())
            lines << QStringLiteral("Moved in test %1: %2").arg(h.navTestNr).arg(t.moved.join(QStringLiteral(", ")));
        if (!t.notes.isEmpty())
            lines << QStringLiteral("Kept in test %1: %2").arg(h.navTestNr).arg(t.notes.join(QStringLiteral(", ")));
        if (!t.rescored.empty()) {
            // One rescored test is enough for the stronger heading that speaks of changed results.
            rescores = true;
            lines << QStringLiteral("Scored again in test %1: %2").arg(h.navTestNr).arg(namedCrews(t.rescoredNames));
        }
        for (const QString& stop : t.listsStopped)
            lines << QStringLiteral("Test %1: %2").arg(h.navTestNr).arg(stop);
        if (!t.timesOff.empty())
            lines << QStringLiteral("Test %1: the stored finish-point times of %2 no longer hold (Recalculate Time on Track)")
                         .arg(h.navTestNr)
                         .arg(crewsText(int(t.timesOff.size())));
    }
    if (!plan.targetLines.isEmpty())
        lines << QStringLiteral("On the route: %1").arg(plan.targetLines.join(QStringLiteral(", ")));
    // Reached without tests only when targets go with their leg, because asks() has turned down
    // the other cases; the closing sentence about the tests is then left out.
    if (plan.tests.empty())
        return plan.change.words + QStringLiteral(" changes the route's targets:\n") + lines.join(QLatin1Char('\n'))
            + QLatin1Char('\n') + question;
    const QString head = rescores ? QStringLiteral(" changes the results of the tests flown on this route:\n")
                                  : QStringLiteral(" changes what the tests flown on this route hold:\n");
    return plan.change.words + head + lines.join(QLatin1Char('\n')) + QStringLiteral("\nEverything else they hold is then counted on the changed route.\n")
        + question;
}

RouteChangeStored storeRouteChange(const RouteChangePlan& plan)
{
    // A refused plan must not reach the store, so calling with one is an error and not an answer
    // the caller could overlook.
    if (!plan.refusal.isEmpty())
        throw Error(err::DatabaseError, plan.refusal);
    const QString asked = plan.fingerprint();
    try {
        gcnnDatabase.transaction([&] {
            // The change as it would be made now, planned against the rows as
            // they are now, carried out and read back.
            const RouteChangePlan now = planAndCarryOut(plan.change);
            // What it wrote differs from what it planned: nothing is stored.
            if (!now.refusal.isEmpty())
                throw Error(err::DatabaseError, now.refusal);
            // Thrown rather than returned so that control leaves the transaction by exception.
            // Outside it becomes AskAgain, the one failure the caller can settle by planning anew.
            if (now.fingerprint() != asked)
                throw PlanOutdated{};
        });
    } catch (const PlanOutdated&) {
        return RouteChangeStored::AskAgain;
    }
    // Done after the transaction has ended, so a store that was undone leaves no marks. The asked
    // plan can be used here because its fingerprint, which lists these crews, equalled the stored
    // one's.
    for (const PlannedTest& t : plan.tests)
        if (!t.timesOff.empty())
            markTimesNoLongerHold(t.held.navTestNr);
    return RouteChangeStored::Stored;
}

// Returns true once the change is stored, and false when it is refused or the user declines.
// `refused` may be empty, but `ask` must be callable whenever a plan can ask. A refusal that
// appears only during the store comes out as an Error and does not go through `refused`.
bool changeRoute(const RouteChange& change, const QString& question, const std::function<bool(const QString&)>& ask,
                 const std::function<void(const QString&)>& refused)
{
    // Rows that keep changing under a change nobody is asked about (another
    // program storing without pause) end the attempt in words, nothing stored.
    for (int unasked = 0;;) {
        const RouteChangePlan plan = planRouteChange(change);
        if (!plan.refusal.isEmpty()) {
            if (refused)
                refused(plan.refusal);
            return false;
        }
        // Each round plans afresh, so after AskAgain the user sees a question about the rows as
        // they are then, and an earlier yes is not carried over.
        if (plan.asks() && !ask(routeChangeQuestion(plan, question)))
            return false;
        if (storeRouteChange(plan) == RouteChangeStored::Stored)
            return true;
        // Only rounds without a question count, as the user can end the others by declining. The
        // third such round that finds changed rows throws.
        if (!plan.asks() && ++unasked >= 3)
            throw Error(err::DatabaseError, QStringLiteral("%1: the route's rows kept changing while they were stored; "
                                                           "nothing was stored. Try again.")
                                                .arg(change.words));
    }
}

// No value means the route may be deleted. Any test that uses the route stands in the way, whether
// or not it holds answers, since navTestsOfRoute is asked here and not flownTestsOfRoute.
std::optional<QString> routeDeletionRefusal(int16_t routeNr)
{
    const QList<int> tests = navTestsOfRoute(routeNr);
    if (tests.isEmpty())
        return std::nullopt;
    QStringList numbers;
    for (int t : tests)
        numbers << QString::number(t);
    // The last number is taken off to follow the "and": tests 2, 5 and 7 give "navigation tests 2,
    // 5 and 7", and a single test leaves the list empty and takes the short form.
    const QString last = numbers.takeLast();
    const QString named = numbers.isEmpty() ? QStringLiteral("navigation test ") + last
                                            : QStringLiteral("navigation tests %1 and %2").arg(numbers.join(QStringLiteral(", ")), last);
    const QVariant name = gcnnDatabase.scalar(QStringLiteral("SELECT RouteName FROM Route WHERE RouteNr = ?"), {int(routeNr)});
    // The texts go in through one call with several arguments, which replaces all places at once,
    // so a percent sign in the route's name is not taken for a place to fill.
    return QStringLiteral("Route No %1 %2 cannot be deleted: %3 %4 it. Delete %5 or give %6 another route first.")
        .arg(routeNr)
        .arg(name.toString().trimmed(), named, QLatin1String(tests.size() == 1 ? "flies" : "fly"),
             QLatin1String(tests.size() == 1 ? "that test" : "those tests"), QLatin1String(tests.size() == 1 ? "it" : "them"));
}

// The database path is read at each call, so the answer follows whichever file is open at the
// time.
bool timesNoLongerHold(int navTestNr) { return staleTimeTests().count({gcnnDatabase.path(), navTestNr}) > 0; }
void markTimesNoLongerHold(int navTestNr) { staleTimeTests().insert({gcnnDatabase.path(), navTestNr}); }
void clearTimesNoLongerHold(int navTestNr) { staleTimeTests().erase({gcnnDatabase.path(), navTestNr}); }

} // namespace orvane
