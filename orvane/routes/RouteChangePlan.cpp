#include "routes/RouteChangePlan.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Recordset.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace orvane {

namespace {

// A point of the legs (keys 1..9) or a gate, as the results follow it.
struct PointRow {
    int key = 0;
    QString name;
    QString mark;
    QString geometry; // position and timing as one text
    QString mapLeg;   // the leg measured on the map (length, course)
};
struct TargetRow {
    int leg = 0;
    double dist = 0;
    int number = 0;
    QString symbol;   // canvas symbol
    QString geometry;
};

// The route's rows the results of its tests follow.
struct RouteState {
    bool exists = false;
    QString mapScale;
    bool legsFromMap = false;     // leg lengths measured on the map, so the scale gives them
    std::vector<PointRow> points; // keys 1..9 in key order
    QStringList gates;            // the other keys' rows, as text
    std::vector<TargetRow> scs, canvases, photos;

    int placeOf(int key) const
    {
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i].key == key)
                return int(i) + 1;
        return 0;
    }
    const PointRow* pointAt(int place) const
    {
        return place >= 1 && place <= int(points.size()) ? &points[size_t(place) - 1] : nullptr;
    }
    const PointRow* pointOf(int key) const
    {
        const int p = placeOf(key);
        return p ? pointAt(p) : nullptr;
    }
    // Legs end at the points after the start point (keys 2..9); each is
    // known by the keys of its two ends (0: no start).
    std::vector<std::pair<int, int>> legs() const
    {
        std::vector<std::pair<int, int>> out;
        int previous = 0;
        for (const PointRow& p : points) {
            if (p.key >= 2)
                out.emplace_back(previous, p.key);
            previous = p.key;
        }
        return out;
    }
    int legOf(std::pair<int, int> ends) const
    {
        const auto l = legs();
        const auto it = std::find(l.begin(), l.end(), ends);
        return it == l.end() ? 0 : int(it - l.begin()) + 1;
    }
    QString legGeometry(int leg) const
    {
        const auto l = legs();
        if (leg < 1 || leg > int(l.size()))
            return {};
        const PointRow* a = pointOf(l[size_t(leg) - 1].first);
        const PointRow* b = pointOf(l[size_t(leg) - 1].second);
        return pointGeometry(a) + QLatin1Char('|') + pointGeometry(b) + mapScale;
    }
    // A point as the results follow it: its map leg counts only where the
    // legs are measured on the map (else they are calculated from the
    // positions, and the map leg is a note for the organiser).
    QString pointGeometry(const PointRow* p) const
    {
        return !p ? QString() : legsFromMap ? p->geometry + QLatin1Char(',') + p->mapLeg : p->geometry;
    }
};

QString cell(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("-");
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QString::number(d, 'g', 15) : v.toString().trimmed();
}

RouteState readRouteState(int16_t routeNr)
{
    RouteState s;
    const QVariant scale = gcnnDatabase.scalar(QStringLiteral("SELECT MapScale FROM Route WHERE RouteNr = ?"), {int(routeNr)});
    s.exists = scale.isValid();
    s.mapScale = cell(scale);
    s.legsFromMap = gcnnDatabase.scalar(QStringLiteral("SELECT OptLegDist FROM Route WHERE RouteNr = ?"), {int(routeNr)})
                        .toInt()
        != 0;
    {
        Statement st(gcnnDatabase, QStringLiteral("SELECT WpSortKey, Waypoint, Canvas, Latitude, Longitude, Timed, MapLegDist, "
                                                  "MapTT, LegTT FROM Waypoint WHERE RouteNr = ? ORDER BY WpSortKey"));
        st.bind({int(routeNr)});
        while (st.step()) {
            const int key = st.value(0).toInt();
            QStringList g, map;
            for (int i = 3; i <= 5; ++i)
                g << cell(st.value(i));
            for (int i = 6; i <= 7; ++i)
                map << cell(st.value(i));
            if (key >= 1 && key <= 9)
                s.points.push_back({key, st.value(1).toString().trimmed(), st.value(2).toString().trimmed(),
                                    g.join(QLatin1Char(',')), map.join(QLatin1Char(','))});
            else
                s.gates << QString::number(key) + QLatin1Char(':') + (g + map).join(QLatin1Char(',')) + QLatin1Char(',')
                               + cell(st.value(8));
        }
    }
    auto targets = [&](const char* sql, std::vector<TargetRow>& out, bool symbol) {
        Statement st(gcnnDatabase, QString::fromLatin1(sql));
        st.bind({int(routeNr)});
        while (st.step()) {
            TargetRow t;
            t.leg = st.value(0).toInt();
            t.dist = st.value(1).toDouble();
            t.number = st.value(2).toInt();
            if (symbol)
                t.symbol = st.value(3).toString().trimmed();
            t.geometry = QStringLiteral("%1,%2,%3").arg(t.leg).arg(cell(t.dist), cell(st.value(4)));
            out.push_back(t);
        }
    };
    targets("SELECT LegNr, LegDistMap, SCNr, '', Latitude || ',' || Longitude FROM SecretCp WHERE RouteNr = ? "
            "ORDER BY LegNr, SCNr",
            s.scs, false);
    targets("SELECT LegNr, LegDistMap, CanvasNr, Canvas, Latitude || ',' || Longitude FROM Canvas WHERE RouteNr = ? "
            "ORDER BY LegNr, LegDistMap",
            s.canvases, true);
    targets("SELECT LegNr, LegDistMap, PhotoNr, '', ImgNr FROM Photo WHERE RouteNr = ? ORDER BY LegNr, LegDistMap",
            s.photos, false);
    return s;
}

// What the tests flying the route hold that a plan may touch, read before
// the change.
struct HeldRows {
    struct Answer {
        int compNr;
        QString target;
        int targetNr;
        bool given;
    };
    std::vector<Answer> answers;
    std::vector<std::pair<int, int>> planning; // crew, leg
    std::set<int> tracks;
    std::set<int> planners;
    std::set<int> timed; // crews with both stored times, not locked
};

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
        while (st.step()) {
            h.planning.emplace_back(st.value(0).toInt(), st.value(1).toInt());
            h.planners.insert(st.value(0).toInt());
        }
    }
    {
        Statement st(gcnnDatabase, QStringLiteral("SELECT DISTINCT CompNr FROM Track WHERE NavTestNr = ?"));
        st.bind({navTestNr});
        while (st.step())
            h.tracks.insert(st.value(0).toInt());
    }
    {
        Statement st(gcnnDatabase, QStringLiteral("SELECT CompNr FROM \"Order\" WHERE NavTestNr = ? AND ToTime IS NOT NULL "
                                                  "AND ToTime <> 0 AND FPTime IS NOT NULL AND FPTime <> 0 AND "
                                                  "(Locked IS NULL OR Locked = 0)"));
        st.bind({navTestNr});
        while (st.step())
            h.timed.insert(st.value(0).toInt());
    }
    return h;
}

QString counted(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QString crewsText(int n) { return counted(n, "crew", "crews"); }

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
    if (!c.symbol.isEmpty() && unique(before.canvases, c.symbol) == &c)
        if (const TargetRow* r = unique(after.canvases, c.symbol))
            return r;
    for (const TargetRow& r : after.canvases)
        if (r.leg == followedLeg && r.dist == c.dist)
            return &r;
    return nullptr;
}

struct Planner {
    const RouteChange& change;
    RouteState before;
    RouteState after;
    std::map<int, int> legMap;    // old leg -> new leg with the same two ends (0: gone)
    std::map<int, int> targetLeg; // old leg -> the new leg from the same start (0: its start is gone)
    bool follow = false;
    RouteChangePlan plan;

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
    int followedLeg(int oldLeg) const { return follow ? targetLegOf(oldLeg) : oldLeg; }

    void planTargetRows()
    {
        if (!follow)
            return;
        auto follow1 = [&](const char* table, const std::vector<TargetRow>& rows, const auto& name) {
            for (const TargetRow& t : rows) {
                const int to = targetLegOf(t.leg);
                if (to == t.leg)
                    continue;
                // A row the change itself wrote anew is its own.
                plan.targetRows.push_back({QLatin1String(table), t.leg, t.dist, t.number, to, name(t)});
                plan.targetLines << (to ? QStringLiteral("%1 moves from leg %2 to leg %3").arg(name(t)).arg(t.leg).arg(to)
                                        : QStringLiteral("%1 goes with leg %2").arg(name(t)).arg(t.leg));
            }
        };
        follow1("SecretCp", before.scs, [](const TargetRow& t) { return QStringLiteral("checkpoint %1 of leg %2").arg(t.number).arg(t.leg); });
        follow1("Canvas", before.canvases, [](const TargetRow& t) {
            return t.number < 0 ? QStringLiteral("withdrawn canvas %1").arg(-t.number) : QStringLiteral("canvas %1").arg(t.number);
        });
        follow1("Photo", before.photos, [](const TargetRow& t) { return QStringLiteral("photo %1").arg(t.number); });
    }

    // Whether a target row of `before` goes with its leg.
    bool goesWithLeg(const TargetRow& t) const { return follow && targetLegOf(t.leg) == 0; }

    // The number the answers to canvas n have after the change (0: none).
    int canvasNumberAfter(int n) const
    {
        for (const TargetRow& c : before.canvases) {
            if (std::abs(c.number) != n)
                continue;
            if (c.number < 0 || goesWithLeg(c))
                return 0;
            const TargetRow* r = canvasAfter(c, before, after, followedLeg(c.leg));
            return r && r->number > 0 ? r->number : 0;
        }
        return -1; // no canvas of the route had it: not this change's
    }
    int photoNumberAfter(int n) const
    {
        bool had = false;
        bool allGo = true;
        for (const TargetRow& p : before.photos)
            if (p.number == n) {
                had = true;
                allGo = allGo && goesWithLeg(p);
            }
        if (!had)
            return -1;
        if (allGo)
            return 0;
        // Another photo that keeps the number keeps its answers.
        for (const TargetRow& p : after.photos)
            if (p.number == n)
                return n;
        const int m = change.photoNumbers.value(n, n);
        for (const TargetRow& p : after.photos)
            if (p.number == m)
                return m;
        return 0;
    }

    void planTest(PlannedTest& t)
    {
        const HeldRows h = readHeldRows(t.held.navTestNr);
        // Turning-point answers follow their point's place.
        std::map<QString, std::pair<int, int>> deletedGiven, movedGiven; // what -> (given answers, crews)
        std::map<QString, std::set<int>> deletedCrews;
        std::set<int> crewsDeleted;
        auto del = [&](const HeldRows::Answer& a, const QString& what) {
            t.answersDeleted.push_back({a.compNr, a.target, a.targetNr, 0, a.given});
            if (a.given) {
                ++deletedGiven[what].first;
                crewsDeleted.insert(a.compNr);
            }
        };
        std::map<QString, int> notes;
        for (const HeldRows::Answer& a : h.answers) {
            if (a.target == QLatin1String("w")) {
                const PointRow* p = before.pointAt(a.targetNr);
                if (!p)
                    continue;
                const PointRow* q = after.pointOf(p->key);
                const QString at = p->mark.isEmpty() ? QStringLiteral("given at %1").arg(p->name)
                                                     : QStringLiteral("to mark %1 at %2").arg(p->mark, p->name);
                if (!q || (!p->mark.isEmpty() && q->mark.isEmpty())) {
                    del(a, at);
                    continue;
                }
                const int place = after.placeOf(p->key);
                if (place != a.targetNr) {
                    t.answersMoved.push_back({a.compNr, a.target, a.targetNr, place, a.given});
                    if (a.given)
                        ++movedGiven[QStringLiteral("%1 \x01 with %2 from place %3 to %4").arg(at, p->name).arg(a.targetNr).arg(place)].first;
                }
                if (a.given && !p->mark.isEmpty() && p->mark != q->mark)
                    ++notes[QStringLiteral("given for mark %1 at %2 then \x02 for mark %3").arg(p->mark, p->name, q->mark)];
            } else if (a.target == QLatin1String("c") || a.target == QLatin1String("p")) {
                const bool canvas = a.target == QLatin1String("c");
                const int m = canvas ? canvasNumberAfter(a.targetNr) : photoNumberAfter(a.targetNr);
                const QString what = QStringLiteral("to %1 %2").arg(QLatin1String(canvas ? "canvas" : "photo")).arg(a.targetNr);
                if (m < 0 || m == a.targetNr)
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
        for (const auto& [what, n] : deletedGiven)
            t.deleted << QStringLiteral("%1 %2").arg(counted(n.first, "answer", "answers"), what);
        // The verb agrees with the count.
        auto agreeing = [](QString what, int n) {
            return what.replace(QChar(1), QLatin1String(n == 1 ? "moves" : "move"))
                .replace(QChar(2), QLatin1String(n == 1 ? "counts" : "count"));
        };
        for (const auto& [what, n] : movedGiven)
            t.moved << QStringLiteral("%1 %2").arg(counted(n.first, "answer", "answers"), agreeing(what, n.first));
        for (const auto& [what, n] : notes)
            t.notes << QStringLiteral("%1 %2").arg(counted(n, "answer", "answers"), agreeing(what, n));

        // Planning answers follow their leg (known by its two ends).
        std::map<int, std::set<int>> goneLegs, movedLegs;
        std::set<int> planningRescored;
        for (const auto& [crew, leg] : h.planning) {
            const int to = newLegOf(leg);
            if (to == 0) {
                t.planningDeleted.push_back({crew, leg, 0});
                goneLegs[leg].insert(crew);
                crewsDeleted.insert(crew);
            } else if (to != leg) {
                t.planningMoved.push_back({crew, leg, to});
                movedLegs[leg].insert(crew);
            }
            if (to != 0 && before.legGeometry(leg) != after.legGeometry(to))
                planningRescored.insert(crew);
        }
        if (!goneLegs.empty()) {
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

        // Crews scored again: what their tracks are timed and checked
        // against, their planning legs, the answers taken from them.
        const bool scale = before.mapScale != after.mapScale;
        const bool geometry = before.legs() != after.legs() || [&] {
                   for (const PointRow& p : before.points) {
                       const PointRow* q = after.pointOf(p.key);
                       if (!q || before.pointGeometry(&p) != after.pointGeometry(q))
                           return true;
                   }
                   return false;
               }();
        const bool legs = scale || geometry;
        const bool timing = legs || before.gates != after.gates;
        bool checkpoints = before.scs.size() != after.scs.size();
        for (size_t i = 0; !checkpoints && i < before.scs.size(); ++i)
            checkpoints = before.scs[i].geometry != after.scs[i].geometry || before.scs[i].number != after.scs[i].number;
        if (follow)
            checkpoints = checkpoints || std::any_of(before.scs.begin(), before.scs.end(), [&](const TargetRow& s) {
                              return targetLegOf(s.leg) != s.leg;
                          });
        if (timing || checkpoints)
            t.rescored.insert(h.tracks.begin(), h.tracks.end());
        t.rescored.insert(planningRescored.begin(), planningRescored.end());
        t.rescored.insert(crewsDeleted.begin(), crewsDeleted.end());
        // The finish-point times follow the legs' lengths: a map scale
        // changes them only where the legs are measured on the map.
        if (geometry || (scale && (before.legsFromMap || after.legsFromMap)))
            t.timesOff = h.timed;
    }

    void run()
    {
        plan.change = change;
        const auto oldLegs = before.legs();
        const auto newLegs = after.legs();
        for (size_t i = 0; i < oldLegs.size(); ++i) {
            legMap[int(i) + 1] = after.legOf(oldLegs[i]);
            int from = 0;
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
    Planner p{change, before, after, {}, {}, targetsFollowLegs(change.kind), {}};
    p.run();
    return p.plan;
}

// Signals a plan that is no longer the one asked about, out of the store's
// transaction.
struct PlanOutdated {};

void executePlan(const RouteChangePlan& plan)
{
    const int route = plan.change.routeNr;
    // Target rows follow their legs through negative leg numbers, so no two
    // share a key on the way.
    for (const TargetRowMove& m : plan.targetRows) {
        const QString numberColumn = m.table == QLatin1String("SecretCp") ? QStringLiteral("SCNr")
            : m.table == QLatin1String("Canvas")                           ? QStringLiteral("CanvasNr")
                                                                           : QStringLiteral("PhotoNr");
        const QString where = QStringLiteral(" WHERE RouteNr = ? AND LegNr = ? AND LegDistMap = ? AND %1 = ?").arg(numberColumn);
        if (m.newLeg == 0)
            gcnnDatabase.execute(QStringLiteral("DELETE FROM %1").arg(m.table) + where, {route, m.legNr, m.legDistMap, m.number});
        else
            gcnnDatabase.execute(QStringLiteral("UPDATE %1 SET LegNr = ?").arg(m.table) + where,
                                 {-m.newLeg, route, m.legNr, m.legDistMap, m.number});
    }
    for (const char* table : {"SecretCp", "Canvas", "Photo"})
        gcnnDatabase.execute(QStringLiteral("UPDATE %1 SET LegNr = -LegNr WHERE RouteNr = ? AND LegNr < 0").arg(QLatin1String(table)),
                             {route});
    for (const PlannedTest& t : plan.tests) {
        const int test = t.held.navTestNr;
        for (const AnswerRow& a : t.answersDeleted)
            gcnnDatabase.execute(QStringLiteral("DELETE FROM Observations WHERE NavTestNr = ? AND CompNr = ? AND Target = ? AND "
                                                "TargetNr = ?"),
                                 {test, a.compNr, a.target, a.targetNr});
        // Moved rows pass through negative numbers (no answer is stored under one).
        for (const AnswerRow& a : t.answersMoved)
            gcnnDatabase.execute(QStringLiteral("UPDATE Observations SET TargetNr = ? WHERE NavTestNr = ? AND CompNr = ? AND "
                                                "Target = ? AND TargetNr = ?"),
                                 {-a.newNr, test, a.compNr, a.target, a.targetNr});
        for (const AnswerRow& a : t.answersMoved)
            gcnnDatabase.execute(QStringLiteral("UPDATE Observations SET TargetNr = ? WHERE NavTestNr = ? AND CompNr = ? AND "
                                                "Target = ? AND TargetNr = ?"),
                                 {a.newNr, test, a.compNr, a.target, -a.newNr});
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

std::set<int>& staleTimeTests()
{
    static std::set<int> tests;
    return tests;
}

} // namespace

bool targetsFollowLegs(RouteChangeKind kind)
{
    return kind == RouteChangeKind::PointAdded || kind == RouteChangeKind::PointDeleted;
}

bool PlannedTest::touched() const
{
    return !deleted.isEmpty() || !moved.isEmpty() || !notes.isEmpty() || !rescored.empty() || !timesOff.empty()
        || !answersDeleted.empty() || !answersMoved.empty() || !planningDeleted.empty() || !planningMoved.empty();
}

bool RouteChangePlan::asks() const
{
    if (!refusal.isEmpty())
        return false;
    // Checkpoints and targets that go with their leg are named even where no test is flown.
    if (std::any_of(targetRows.begin(), targetRows.end(), [](const TargetRowMove& m) { return m.newLeg == 0; }))
        return true;
    if (tests.empty())
        return false;
    return !targetRows.empty() || std::any_of(tests.begin(), tests.end(), [](const PlannedTest& t) { return t.touched(); });
}

QString RouteChangePlan::fingerprint() const
{
    QStringList f;
    f << refusal << targetLines;
    for (const TargetRowMove& m : targetRows)
        f << QStringLiteral("%1 %2 %3 %4 %5").arg(m.table).arg(m.legNr).arg(m.legDistMap).arg(m.number).arg(m.newLeg);
    for (const PlannedTest& t : tests) {
        f << QStringLiteral("test %1 %2 %3 %4 %5").arg(t.held.navTestNr).arg(t.held.tracks).arg(t.held.planning).arg(t.held.answers).arg(t.held.times);
        f << t.deleted << t.moved << t.notes;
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
    if (change.kind == RouteChangeKind::RouteDeleted) {
        RouteChangePlan plan;
        plan.change = change;
        if (const auto refusal = routeDeletionRefusal(change.routeNr))
            plan.refusal = *refusal;
        return plan;
    }
    const RouteState before = readRouteState(change.routeNr);
    RouteState after;
    {
        Transaction trial(gcnnDatabase);
        if (change.apply)
            change.apply();
        after = readRouteState(change.routeNr);
        RouteChangePlan plan = planWith(change, before, after);
        trial.rollback();
        return plan;
    }
}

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
            rescores = true;
            lines << QStringLiteral("Scored again in test %1: %2").arg(h.navTestNr).arg(crewsText(int(t.rescored.size())));
        }
        if (!t.timesOff.empty())
            lines << QStringLiteral("Test %1: the stored finish-point times of %2 no longer hold (Recalculate Time on Track)")
                         .arg(h.navTestNr)
                         .arg(crewsText(int(t.timesOff.size())));
    }
    if (!plan.targetLines.isEmpty())
        lines << QStringLiteral("On the route: %1").arg(plan.targetLines.join(QStringLiteral(", ")));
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
    if (!plan.refusal.isEmpty())
        throw Error(err::DatabaseError, plan.refusal);
    const QString asked = plan.fingerprint();
    try {
        gcnnDatabase.transaction([&] {
            const RouteState before = readRouteState(plan.change.routeNr);
            std::optional<RouteChangePlan> now;
            {
                // The change as it would be made now, planned against the rows as they are now.
                if (plan.change.apply)
                    plan.change.apply();
                now = planWith(plan.change, before, readRouteState(plan.change.routeNr));
            }
            if (now->fingerprint() != asked)
                throw PlanOutdated{};
            executePlan(*now);
        });
    } catch (const PlanOutdated&) {
        return RouteChangeStored::AskAgain;
    }
    for (const PlannedTest& t : plan.tests)
        if (!t.timesOff.empty())
            markTimesNoLongerHold(t.held.navTestNr);
    return RouteChangeStored::Stored;
}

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
        if (plan.asks() && !ask(routeChangeQuestion(plan, question)))
            return false;
        if (storeRouteChange(plan) == RouteChangeStored::Stored)
            return true;
        if (!plan.asks() && ++unasked >= 3)
            throw Error(err::DatabaseError, QStringLiteral("%1: the route's rows kept changing while they were stored; "
                                                           "nothing was stored. Try again.")
                                                .arg(change.words));
    }
}

std::optional<QString> routeDeletionRefusal(int16_t routeNr)
{
    const QList<int> tests = navTestsOfRoute(routeNr);
    if (tests.isEmpty())
        return std::nullopt;
    QStringList numbers;
    for (int t : tests)
        numbers << QString::number(t);
    const QString last = numbers.takeLast();
    const QString named = numbers.isEmpty() ? QStringLiteral("navigation test ") + last
                                            : QStringLiteral("navigation tests %1 and %2").arg(numbers.join(QStringLiteral(", ")), last);
    const QVariant name = gcnnDatabase.scalar(QStringLiteral("SELECT RouteName FROM Route WHERE RouteNr = ?"), {int(routeNr)});
    return QStringLiteral("Route No %1 %2 cannot be deleted: %3 %4 it. Delete %5 or give %6 another route first.")
        .arg(routeNr)
        .arg(name.toString().trimmed(), named, QLatin1String(tests.size() == 1 ? "flies" : "fly"),
             QLatin1String(tests.size() == 1 ? "that test" : "those tests"), QLatin1String(tests.size() == 1 ? "it" : "them"));
}

bool timesNoLongerHold(int navTestNr) { return staleTimeTests().count(navTestNr) > 0; }
void markTimesNoLongerHold(int navTestNr) { staleTimeTests().insert(navTestNr); }
void clearTimesNoLongerHold(int navTestNr) { staleTimeTests().erase(navTestNr); }

} // namespace orvane
