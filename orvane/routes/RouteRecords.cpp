/*
 * Checks a typed route entry, writes it to the Route table and words the questions and refusals
 * that go with changing a route. An entry passes checkRouteEntry first, because the later number
 * conversions take its text as it stands; one list of columns then serves both the insert and the
 * update. Before an edit, the stored and entered scoring values are compared, and the tests on the
 * route are counted through heldByTest, whose figures feed the messages. Most functions just read
 * or write the open database, but ObservationsExist and storePentathlonTest also set program-wide
 * test numbers.
 */
#include "routes/RouteRecords.h"
#include "common/VbFormat.h"
#include "common/VbNumber.h"
#include "database/Connect.h"
#include "database/Globals.h"
#include "database/Schema.h"
#include "database/StoredText.h"
#include "navigation/RouteMeasures.h"
#include "navigation/modCollect.h"

#include <algorithm>
#include <cstdlib>

namespace orvane {

namespace {
constexpr int StyleCritical = 16;
constexpr int StyleExclamation = 48;
}

QString mapScaleAfterEdit(const QString& text)
{
    bool ok = false;
    const double value = localeNumber(text, &ok);
    if (!ok)
        return text;
    return vbFormat(value, QStringLiteral("##0 000"));
}

// Stops at the first failure, in the order number, scale, scale range. The range rule comes last
// because CDbl needs text already known to be numeric. The closing figure of a refusal is 0 for
// the route number and 2 for either scale failure.
std::optional<EntryRefusal> checkRouteEntry(const QString& numberText, const QString& scaleText)
{
    const QString notNumber = QStringLiteral("Input a numeric value!");
    if (!isNumeric(numberText))
        return EntryRefusal{localeNumberRefusal(QStringLiteral("Route Nr"), numberText, notNumber), StyleCritical, 0};
    if (!isNumeric(scaleText))
        return EntryRefusal{localeNumberRefusal(QStringLiteral("Map scale"), scaleText, notNumber), StyleCritical, 2};
    if (const auto refusal = routeMeasureRefusal(RouteMeasure::MapScale, CDbl(scaleText)))
        return EntryRefusal{*refusal, StyleExclamation, 2};
    return std::nullopt;
}

namespace {

// The columns of a route row an entry gives, but its number, in one order.
std::vector<std::pair<QString, QVariant>> routeRowValues(const RouteEntry& e)
{
    // True is stored as -1, the Visual Basic value, and not as 1. Readers such as
    // storedRouteScoring test for nonzero, so they accept both.
    auto bit = [](bool b) { return b ? -1 : 0; };
    std::vector<std::pair<QString, QVariant>> v = {
        {QStringLiteral("RouteName"), fitToColumn(e.name, QStringLiteral("Route"), QStringLiteral("RouteName"))},
        {QStringLiteral("MapScale"), int(CLng(e.scaleText))},
        {QStringLiteral("OptSG"), bit(e.optSG)},
        {QStringLiteral("OptLG"), bit(e.optLG)},
        // As the file's layout keeps them (the timing's readers read them back).
        {QStringLiteral("OptLegDist"), mapOptionValue(e.optLegDist)},
        {QStringLiteral("OptSCsDist"), mapOptionValue(e.optSCsDist)},
        {QStringLiteral("OptAlt"), bit(e.optAlt)},
    };
    if (gstrDbVersion >= QLatin1String("2.7.5")) {
        v.emplace_back(QStringLiteral("OptWpOnly"), bit(e.optWpOnly));
        v.emplace_back(QStringLiteral("OptMaxAlt"), bit(e.optMaxAlt));
    }
    v.emplace_back(QStringLiteral("RouteDist"), e.routeDist);
    return v;
}

} // namespace

// The number is set separately because routeRowValues leaves it out; that omission is what keeps
// storeRouteEntry from ever renumbering a route.
void writeRouteRow(Recordset& route, const RouteEntry& e)
{
    route.setValue(QStringLiteral("RouteNr"), int(CInt(e.numberText)));
    for (const auto& [column, value] : routeRowValues(e))
        route.setValue(column, value);
    route.Update();
}

void storeRouteEntry(int16_t routeNr, const RouteEntry& e)
{
    QStringList sets;
    QVariantList values;
    // Placeholders and values grow in step, so the order of routeRowValues decides which value
    // lands in which column. From schema 2.7.5 on there are ten columns, and the route number is
    // bound as the eleventh value, for the WHERE clause; an older schema has eight, and the number
    // comes ninth.
    for (const auto& [column, value] : routeRowValues(e)) {
        sets << column + QStringLiteral(" = ?");
        values << value;
    }
    values << int(routeNr);
    // An UPDATE that matches no row is no error in SQL, so the row count is the only sign that the
    // route is gone.
    if (gcnnDatabase.execute(QStringLiteral("UPDATE Route SET %1 WHERE RouteNr = ?").arg(sets.join(QStringLiteral(", "))),
                             values)
        != 1)
        throw noCurrentRecordError();
}

void renumberRoute(int16_t routeNr, int16_t newNr)
{
    // As in storeRouteEntry, a count other than 1 means that no route had the old number.
    if (gcnnDatabase.execute(QStringLiteral("UPDATE Route SET RouteNr = ? WHERE RouteNr = ?"), {int(newNr), int(routeNr)}) != 1)
        throw noCurrentRecordError();
}

// Converts the scale text just as routeRowValues does, so an unedited entry compares equal to what
// a save would store.
RouteScoring routeScoringOf(const RouteEntry& e)
{
    return {int(CLng(e.scaleText)), e.optSG, e.optLG, e.optLegDist, e.optSCsDist};
}

std::optional<RouteScoring> storedRouteScoring(int16_t routeNr)
{
    Statement st(gcnnDatabase, QStringLiteral("SELECT MapScale, OptSG, OptLG, OptLegDist, OptSCsDist FROM Route "
                                              "WHERE RouteNr = ?"));
    st.bind({int(routeNr)});
    if (!st.step())
        return std::nullopt;
    // A NULL flag reads as 0 and so as false. The two measuring options go through their own
    // readers instead, since they are stored in another form than the plain flags.
    auto flag = [&](int i) { return st.value(i).toInt() != 0; };
    return RouteScoring{st.value(0).toInt(), flag(1), flag(2), legsFromMap(st.value(3)), scsFromMap(st.value(4))};
}

// Collects one phrase for each changed value, then joins them with commas and a final "and". With
// route 1, start gate turned on and landing gate turned off, the phrases are "Use start gate" of
// route 1 to yes, and "Use landing gate" to no; the result is Changing "Use start gate" of route 1
// to yes and "Use landing gate" to no.
QString routeScoringChangeWords(int16_t routeNr, const RouteScoring& stored, const RouteScoring& entry)
{
    const QString route = QStringLiteral("route %1").arg(routeNr);
    QStringList parts;
    if (stored.mapScale != entry.mapScale)
        parts << QStringLiteral("the map scale of %1 to 1:%2").arg(route).arg(entry.mapScale);
    const struct {
        bool was, is;
        const char* caption;
        const char* yes;
        const char* no;
    } options[] = {
        {stored.optSG, entry.optSG, "Use start gate", "yes", "no"},
        {stored.optLG, entry.optLG, "Use landing gate", "yes", "no"},
        {stored.optLegDist, entry.optLegDist, "Leg distance and TT", "Measured on map", "Calculated from Lat/Lon"},
        {stored.optSCsDist, entry.optSCsDist, "Distance to SCs", "Measured on map", "Generated at random"},
    };
    for (const auto& o : options) {
        if (o.was == o.is)
            continue;
        // The route is named once, with the first thing changed.
        const QString of = parts.isEmpty() ? QStringLiteral(" of ") + route : QString();
        parts << QStringLiteral("\"%1\"%2 to %3").arg(QLatin1String(o.caption), of, QLatin1String(o.is ? o.yes : o.no));
    }
    if (parts.isEmpty())
        return QStringLiteral("Changing ") + route;
    // The last phrase is taken off before the join, so a single change gets neither comma nor
    // "and".
    const QString last = parts.takeLast();
    return QStringLiteral("Changing ") + (parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
}

bool isPentathlonRoute(int16_t routeNr)
{
    if (!FieldExists(QStringLiteral("Competition"), QStringLiteral("PentTestNr")))
        return false;
    const std::optional<Record> comp = competition();
    if (!comp)
        return false;
    const QVariant test = comp->value(QStringLiteral("PentTestNr"));
    if (test.isNull() || !test.isValid())
        return false;
    const QVariant route = gcnnDatabase.scalar(QStringLiteral("SELECT RouteNr FROM NavTest WHERE NavTestNr = ?"),
                                               {test.toInt()});
    // A missing test or an empty RouteNr would turn into 0 with toInt and match a routeNr of 0, so
    // both are ruled out before the comparison.
    return route.isValid() && !route.isNull() && route.toInt() == routeNr;
}

QList<int> navTestsOfRoute(int16_t routeNr)
{
    QList<int> tests;
    Recordset rs(gcnnDatabase, QStringLiteral("SELECT NavTestNr FROM NavTest WHERE RouteNr = ? ORDER BY NavTestNr"),
                 {int(routeNr)});
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        tests << rs.value(0).toInt();
    return tests;
}

// The global is set after the update, so if the update throws, the global keeps its old number.
void storePentathlonTest(int16_t navTestNr)
{
    gcnnDatabase.execute(QStringLiteral("UPDATE Competition SET PentTestNr = ?"), {int(navTestNr)});
    gintPentTestNr = navTestNr;
}

// The answer depends on gintNavTestNr and the call may set it. If the route has test 7 alone and
// no test is current, test 7 becomes current and only its observations count. With no test,
// several tests, or a test already current, the whole table counts. Use routeObservationCount for
// a figure that neither depends on that state nor changes it.
bool ObservationsExist(int16_t routeNr)
{
    const QList<int> tests = navTestsOfRoute(routeNr);
    int count = 0;
    if (tests.size() == 1 && gintNavTestNr == 0) {
        gintNavTestNr = int16_t(tests.first());
        count = gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Observations WHERE NavTestNr = ?"),
                                    {tests.first()}).toInt();
    } else {
        count = gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Observations")).toInt();
    }
    return count > 0;
}

int routeObservationCount(int16_t routeNr)
{
    return gcnnDatabase.scalar(QStringLiteral("SELECT COUNT(*) FROM Observations WHERE NavTestNr IN "
                                              "(SELECT NavTestNr FROM NavTest WHERE RouteNr = ?)"),
                               {int(routeNr)}).toInt();
}

// Runs one query per figure, each bound to the same test number. The deleted list stays empty
// here; whoever plans the change fills it before flownRouteQuestion is called.
FlownTest heldByTest(int navTestNr)
{
    auto count = [&](const char* sql) { return gcnnDatabase.scalar(QString::fromLatin1(sql), {navTestNr}).toInt(); };
    FlownTest t;
    t.navTestNr = navTestNr;
    // Counts crews and not rows, so a crew with many Track rows counts once.
    t.tracks = count("SELECT COUNT(DISTINCT CompNr) FROM Track WHERE NavTestNr = ?");
    t.planning = count("SELECT COUNT(*) FROM GroundRes WHERE NavTestNr = ?");
    // Rows whose answer is NULL or only blanks do not count as answers given.
    t.answers = count("SELECT COUNT(*) FROM Observations WHERE NavTestNr = ? AND Observation IS NOT NULL "
                      "AND trim(Observation) <> ''");
    // Order is an SQL keyword, so the table name must stay in quotes. A time of 0 counts as no
    // time set.
    t.times = count("SELECT COUNT(*) FROM \"Order\" WHERE NavTestNr = ? AND ToTime IS NOT NULL AND ToTime <> 0");
    t.others = count("SELECT COUNT(*) FROM NavTestOther WHERE NavTestNr = ?");
    return t;
}

std::vector<FlownTest> flownTestsOfRoute(int16_t routeNr)
{
    std::vector<FlownTest> out;
    for (int test : navTestsOfRoute(routeNr)) {
        const FlownTest t = heldByTest(test);
        // Take-off times and other observations do not make a test flown: a test with 12 times but
        // no track, planning or target answer is left out, and no question is asked for it.
        if (t.tracks + t.planning + t.answers > 0)
            out.push_back(t);
    }
    return out;
}

// Other observations block the change here, although flownTestsOfRoute ignores them; take-off
// times do not block. A test with 2 tracks, 1 planning answer and 3 target answers is named as
// holding "2 tracks, 1 planning answer and 3 target answers".
std::optional<QString> testRouteChangeRefusal(int navTestNr)
{
    const FlownTest t = heldByTest(navTestNr);
    QStringList held;
    const struct {
        int n;
        const char* one;
        const char* many;
    } parts[] = {{t.tracks, "track", "tracks"},
                 {t.planning, "planning answer", "planning answers"},
                 {t.answers, "target answer", "target answers"},
                 {t.others, "other observation", "other observations"}};
    for (const auto& p : parts)
        if (p.n > 0)
            held << QStringLiteral("%1 %2").arg(p.n).arg(QLatin1String(p.n == 1 ? p.one : p.many));
    if (held.isEmpty())
        return std::nullopt;
    const QString last = held.takeLast();
    const QString named = held.isEmpty() ? last : held.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return QStringLiteral("The route of test %1 can not be changed: the test holds %2, flown and given on the legs "
                          "and targets of its route.")
        .arg(navTestNr)
        .arg(named);
}

// An empty result means there is nothing to ask. Zero counts are still written out, unlike in
// testRouteChangeRefusal, so each test's line shows the same four figures.
QString flownRouteQuestion(const QString& change, const std::vector<FlownTest>& tests, const QString& question)
{
    if (tests.empty())
        return {};
    auto counted = [](int n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    QStringList lines;
    bool deletes = false;
    for (const FlownTest& t : tests) {
        lines << QStringLiteral("Test %1: %2, %3, %4, %5")
                     .arg(t.navTestNr)
                     .arg(counted(t.tracks, "track", "tracks"), counted(t.planning, "planning answer", "planning answers"),
                          counted(t.answers, "target answer", "target answers"),
                          counted(t.times, "take-off time", "take-off times"));
        if (!t.deleted.isEmpty()) {
            lines << QStringLiteral("Deleted from test %1: %2").arg(t.navTestNr).arg(t.deleted.join(QStringLiteral(", ")));
            deletes = true;
        }
    }
    // The closing sentence depends on whether any test loses rows: once something is deleted, only
    // what remains can be said to be counted on the changed route.
    return change + QStringLiteral(" changes the results of the tests flown on this route:\n") + lines.join(QLatin1Char('\n'))
           + (deletes ? QStringLiteral("\nEverything else they hold is then counted on the changed route.\n")
                      : QStringLiteral("\nTheir flights, planning and target answers are then counted on the changed route.\n"))
           + question;
}

// The sort key alone is not enough, since another point may now stand at that place; the name must
// agree too, ignoring case and outer blanks. No result means no such point, while a result with
// null values means the point exists but has no mark or description.
std::optional<HeldPointText> heldPointText(int16_t routeNr, int sortKey, const QString& name)
{
    Recordset point(gcnnDatabase, QStringLiteral("SELECT Waypoint, Canvas, Description FROM Waypoint WHERE RouteNr = ? "
                                                 "AND WpSortKey = ?"),
                    {int(routeNr), sortKey});
    if (point.RecordCount() == 0)
        return std::nullopt;
    point.MoveFirst();
    // A name stored by an older version may stand decomposed: both sides composed.
    if (storedText(point.text(QStringLiteral("Waypoint")).trimmed()).compare(storedText(name.trimmed()), Qt::CaseInsensitive)
        != 0)
        return std::nullopt;
    return HeldPointText{point.value(QStringLiteral("Canvas")), point.value(QStringLiteral("Description"))};
}

void deleteRouteRows(int16_t routeNr)
{
    gcnnDatabase.transaction([&] {
        // The Route row goes last, after the rows that hang on it. Table names cannot be bound as
        // parameters, so they come from this fixed list and only the number is bound.
        for (const char* table : {"Canvas", "Photo", "SecretCp", "DepArr", "Waypoint", "Route"})
            gcnnDatabase.execute(QStringLiteral("DELETE FROM %1 WHERE RouteNr = ?").arg(QLatin1String(table)),
                                 {int(routeNr)});
    });
}

} // namespace orvane
