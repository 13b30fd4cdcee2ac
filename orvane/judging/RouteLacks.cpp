/*
 * Compares one test's route in a competition file with the same test's route in its master and
 * words the result for lists and windows. routeLacksAnswered starts from the master's answers and
 * names the legs and targets that have no counterpart here, while routeDifferences compares the
 * routes themselves, answered or not. masterDifferences gathers both per test, adds the crews that
 * differ, and notFinalLine turns that into one sentence, empty when there is nothing to report.
 * routePart holds the shared wording, so that notFinalLine and routeDiffersNote phrase a route
 * alike.
 */
#include "judging/RouteLacks.h"

#include "competitors/CompetitorImport.h"
#include "database/Database.h"
#include "judging/ObservationPenalty.h"
#include "judging/ObservationRecords.h"
#include "judging/RouteMatch.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace orvane {

// The master is the `from` side of the match, so leg and point numbers read from the master's
// answers can be put to `route` directly. With the two databases swapped they would be looked up
// in the wrong route.
QStringList routeLacksAnswered(Database& here, Database& master, int navTestNr)
{
    QStringList out;
    // Legs and turning points are the master's by their ends and places,
    // as the copies match them: a leg named by its two ends.
    const RouteMatch route = matchRoutes(master, here, navTestNr);
    Statement legs(master, QStringLiteral("SELECT DISTINCT LegNr FROM GroundRes WHERE NavTestNr = ? ORDER BY LegNr"));
    legs.bind({navTestNr});
    while (legs.step()) {
        const int leg = int(legs.columnInt64(0));
        // Numbers outside the master's own legs are passed over: with 4 points legsFrom() is 3, so
        // an answer on leg 4 names nothing. If the master has SP, TP1, TP2, FP and this file SP,
        // TP2, FP, legs 1 and 2 are reported as "leg SP–TP1" and "leg TP1–TP2", while leg 3 finds
        // its counterpart in leg 2.
        if (leg >= 1 && leg <= route.legsFrom() && !route.legOf(leg))
            out << route.legName(leg);
    }
    const ObservationTargets targetsHere = readTargetsOfTest(here, navTestNr, false);
    const ObservationTargets targetsMaster = readTargetsOfTest(master, navTestNr, false);
    Statement crews(master, QStringLiteral("SELECT DISTINCT CompNr FROM Observations WHERE NavTestNr = ? ORDER BY CompNr"));
    crews.bind({navTestNr});
    while (crews.step())
        for (const TargetObservation& r : readTargetObservations(master, navTestNr, int(crews.columnInt64(0)))) {
            // An answer that already comes back for the master's own targets is skipped: it is no
            // lack of this file's route.
            if (!answersWithoutField(targetsMaster, {r}).isEmpty())
                continue;
            QStringList lacking;
            // Turning points go through the route match, by name and position, since their numbers
            // may differ between the files. Other targets are checked against the target list of
            // this file.
            if (r.target.compare(QLatin1String("w"), Qt::CaseInsensitive) == 0) {
                if (r.targetNr >= 1 && r.targetNr <= route.pointsFrom() && !route.pointOf(r.targetNr))
                    lacking << route.pointName(r.targetNr);
            } else {
                lacking = answersWithoutField(targetsHere, {r});
            }
            // Several crews can have answered the same target, so a name is added once.
            for (const QString& name : lacking)
                if (!out.contains(name))
                    out << name;
        }
    return out;
}

namespace {

// One point or target of a route as compared: its name, where it lies and
// its mark.
struct RouteItem {
    QString name;
    // The numbers depend on the kind: latitude and longitude for points and secret checkpoints;
    // leg, distance, latitude and longitude for a canvas; leg and distance for a photo.
    QList<double> place;
    // The image number for a photo; empty for a secret checkpoint.
    QString mark;
};

// Much stricter than samePoint, which allows 1/360000 of a degree: a point can be reported as
// moved here and still be matched there.
bool samePlace(const QList<double>& a, const QList<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-9)
            return false;
    return true;
}

// A mark as the windows read it: empty and one blank are no mark.
QString markText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The test's route in a file, kind by kind: points in their order, then
// secret checkpoints, canvases and photos. Empty without a route.
std::array<std::vector<RouteItem>, 4> routeItems(Database& db, int navTestNr)
{
    std::array<std::vector<RouteItem>, 4> out;
    const QVariant route = db.scalar(QStringLiteral("SELECT RouteNr FROM NavTest WHERE NavTestNr = ?"), {navTestNr});
    if (route.isNull())
        return out;
    const int routeNr = route.toInt();
    const auto place = [](Statement& st, int from, int to) {
        QList<double> p;
        // A NULL column counts as 0.0, so the list keeps its length, and NULL in one file equals 0
        // in the other.
        for (int i = from; i <= to; ++i)
            p << (st.columnIsNull(i) ? 0.0 : st.columnDouble(i));
        return p;
    };
    // There is no limit on WpSortKey here, unlike in routePointsOfTest, so waypoints outside that
    // range are compared as well.
    Statement wp(db, QStringLiteral("SELECT Waypoint, Latitude, Longitude, Canvas FROM Waypoint WHERE RouteNr = ? "
                                    "ORDER BY WpSortKey"));
    wp.bind({routeNr});
    while (wp.step())
        out[0].push_back({wp.value(0).toString().trimmed(), place(wp, 1, 2), markText(wp.value(3))});
    Statement sc(db, QStringLiteral("SELECT LegNr, SCNr, Latitude, Longitude FROM SecretCp WHERE RouteNr = ? "
                                    "ORDER BY LegNr, SCNr"));
    sc.bind({routeNr});
    while (sc.step())
        out[1].push_back({QStringLiteral("secret checkpoint %1 of leg %2").arg(sc.columnInt64(1)).arg(sc.columnInt64(0)),
                          place(sc, 2, 3), QString()});
    Statement canvas(db, QStringLiteral("SELECT CanvasNr, LegNr, LegDistMap, Latitude, Longitude, Canvas FROM Canvas "
                                        "WHERE RouteNr = ? ORDER BY LegNr, LegDistMap"));
    canvas.bind({routeNr});
    // The sign of a canvas number is dropped, so -3 and 3 both become "canvas 3". A canvas without
    // a number is named by its leg.
    while (canvas.step())
        out[2].push_back({canvas.columnIsNull(0) ? QStringLiteral("canvas on leg %1").arg(canvas.columnInt64(1))
                                                 : QStringLiteral("canvas %1").arg(std::abs(canvas.columnInt64(0))),
                          place(canvas, 1, 4), markText(canvas.value(5))});
    Statement photo(db, QStringLiteral("SELECT PhotoNr, LegNr, LegDistMap, ImgNr FROM Photo WHERE RouteNr = ? "
                                       "ORDER BY PhotoNr, LegDistMap"));
    photo.bind({routeNr});
    while (photo.step())
        out[3].push_back({QStringLiteral("photo %1").arg(photo.columnInt64(0)), place(photo, 1, 2),
                          photo.value(3).toString()});
    return out;
}

// Items of one kind matched by name (the n-th of a name with the n-th).
void compareItems(const std::vector<RouteItem>& here, const std::vector<RouteItem>& master, bool ordered,
                  QStringList& out)
{
    // A running count makes repeated names distinct: two items "TP1" get the keys "TP1#0" and
    // "TP1#1". The pointers lead into the caller's vectors, which must stay unchanged while the
    // lists are in use.
    const auto keyed = [](const std::vector<RouteItem>& items) {
        QList<std::pair<QString, const RouteItem*>> keys;
        QHash<QString, int> seen;
        for (const RouteItem& r : items)
            keys.append({r.name + QLatin1Char('#') + QString::number(seen[r.name]++), &r});
        return keys;
    };
    const auto h = keyed(here);
    const auto m = keyed(master);
    const auto find = [](const QList<std::pair<QString, const RouteItem*>>& keys, const QString& key) -> const RouteItem* {
        for (const auto& [k, r] : keys)
            if (k == key)
                return r;
        return nullptr;
    };
    QStringList commonHere, commonMaster;
    for (const auto& [key, r] : m) {
        const RouteItem* mine = find(h, key);
        if (!mine) {
            out << r->name + QStringLiteral(" missing");
            continue;
        }
        commonMaster << key;
        // Place and mark are tested independently, so one item can be reported twice.
        if (!samePlace(mine->place, r->place))
            out << r->name + QStringLiteral(" moved");
        if (mine->mark != r->mark)
            out << QStringLiteral("mark of ") + r->name;
    }
    for (const auto& [key, r] : h) {
        if (!find(m, key))
            out << r->name + QStringLiteral(" not in the master's");
        else
            commonHere << key;
    }
    // Both lists hold the same keys, each in its own route's order, so they differ only by order:
    // SP, TP1, TP2, FP against SP, TP2, TP1, FP. A missing or added point alone does not count as
    // a change of order.
    if (ordered && commonHere != commonMaster)
        out << QStringLiteral("order of the points");
}

} // namespace

QStringList routeDifferences(Database& here, Database& master, int navTestNr)
{
    const auto mine = routeItems(here, navTestNr);
    const auto theirs = routeItems(master, navTestNr);
    QStringList out;
    // No waypoints on either side ends the comparison before the other kinds. With waypoints on
    // one side only, they are all named as missing or as not in the master's.
    if (mine[0].empty() && theirs[0].empty())
        return out;
    for (std::size_t k = 0; k < mine.size(); ++k)
        compareItems(mine[k], theirs[k], k == 0, out);
    return out;
}

QStringList crewDifferences(Database& here, Database& master)
{
    QStringList out;
    for (const NumberConflict& n : otherPersons(here, master))
        if (n.otherCrew)
            out << otherCrewPhrase(n);
    return out;
}

MasterDifferences masterDifferences(Database& here, Database& master, const QList<int>& navTestNrs)
{
    MasterDifferences d;
    // A test gets its entry in both lists even when nothing was found; notFinalLine passes over
    // the empty ones.
    for (int test : navTestNrs) {
        d.lacks.append({test, routeLacksAnswered(here, master, test)});
        d.differs.append({test, routeDifferences(here, master, test)});
    }
    d.crews = crewDifferences(here, master);
    return d;
}

namespace {

// "the route of test 1 lacks the master's leg 4 and differs from it: TP3
// missing" or either half alone.
QString routePart(const QString& route, const QString& whose, const QStringList& lacks, const QStringList& differs)
{
    QString text = route;
    // The two-argument arg() fills both places in one pass, so a percent sign inside a name is not
    // taken for a place marker.
    if (!lacks.isEmpty())
        text += QStringLiteral(" lacks %1 %2").arg(whose, lacks.join(QStringLiteral(", ")));
    // A route taken from another file differs everywhere: the first few
    // are named, the others counted.
    constexpr qsizetype kNamed = 5;
    // What lacks an answer is named once.
    QStringList rest;
    // " missing" is eight characters, hence chopped(8): with "canvas 1" among the lacks, "canvas 1
    // missing" is left out.
    for (const QString& d : differs)
        if (!(d.endsWith(QLatin1String(" missing")) && lacks.contains(d.chopped(8))))
            rest << d;
    QStringList named = rest.mid(0, kNamed);
    // Seven remaining differences give five names and "2 more".
    if (rest.size() > kNamed)
        named << QStringLiteral("%1 more").arg(rest.size() - kNamed);
    if (!rest.isEmpty())
        text += (lacks.isEmpty() ? QStringLiteral(" differs from %1: ").arg(whose)
                                 : QStringLiteral(" and differs from it: "))
                + named.join(QStringLiteral(", "));
    return text;
}

} // namespace

QString notFinalLine(const MasterDifferences& d)
{
    QStringList parts;
    const QString whose = QStringLiteral("the master's");
    for (const auto& [test, lacks] : d.lacks) {
        QStringList differs;
        for (const auto& [t, names] : d.differs)
            if (t == test)
                differs = names;
        if (!lacks.isEmpty() || !differs.isEmpty())
            parts << routePart(QStringLiteral("the route of test %1").arg(test), whose, lacks, differs);
    }
    // Covers tests that have differences but no entry in `lacks`; those with an entry were worded
    // by the loop above.
    for (const auto& [test, differs] : d.differs) {
        const bool listed = std::any_of(d.lacks.begin(), d.lacks.end(), [t = test](const auto& l) { return l.first == t; });
        if (!listed && !differs.isEmpty())
            parts << routePart(QStringLiteral("the route of test %1").arg(test), whose, {}, differs);
    }
    // Must be read before the crews join `parts`, or a crew difference alone would also ask for
    // the route to be taken again.
    const bool route = !parts.isEmpty();
    QStringList ways;
    if (route)
        ways << QStringLiteral("take the route again");
    parts << d.crews;
    if (!d.crews.isEmpty())
        ways << QStringLiteral("take the competitors again (File > Import Data > From Master > Competitors)");
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("Not final: ") + parts.join(QStringLiteral("; ")) + QStringLiteral("; ")
           + ways.join(QStringLiteral("; ")) + QLatin1Char('.');
}

QString routeLacksLine(const QList<std::pair<int, QStringList>>& lacks)
{
    MasterDifferences d;
    d.lacks = lacks;
    return notFinalLine(d);
}

// `how` is put straight after "again", so the caller's text has to bring its own leading blank.
QString routeDiffersNote(int navTestNr, const QString& where, const QString& whose, const QStringList& lacks,
                         const QStringList& differs, const QString& how)
{
    if (lacks.isEmpty() && differs.isEmpty())
        return QString();
    return routePart(QStringLiteral("The route of test %1 %2").arg(QString::number(navTestNr), where), whose, lacks,
                     differs)
           + QStringLiteral("; take the route again") + how + QLatin1Char('.');
}

} // namespace orvane
