/*
 * Reads and writes the checkpoint, canvas, photo and departure or arrival rows of a route on
 * gcnnDatabase. The numbering rules live in RouteTargets: a write here loads the current rows,
 * lets a pure function work out the new numbers, then applies them with SQL. Loading, renumbering
 * and storing share one transaction, because the computed numbers hold just for the rows they were
 * computed from. The statements must also run in the order given, since checkpoints are found by
 * the very number being changed. Writes to DepArr end by refreshing the global flags gbolDepPoints
 * and gbolArrPoints.
 */
#include "routes/RouteTargetStore.h"

#include <cstdlib>

#include "database/Database.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "database/ZentGlobal.h"
#include "routes/RouteRecords.h"

namespace orvane {

namespace {

// An empty optional becomes an invalid QVariant, so a distance that was not given stays distinct
// from a distance of 0.
QVariant nullable(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

// Runs the changes strictly in list order, because rows are found by the number that is being
// changed. Each step must move into a number that is free by then. With checkpoints 1, 2, 3 and a
// new one going in at 2, the list is 3 to 4, then 2 to 3. The other way round, two rows would
// carry 3 and the next step would move both to 4.
void applyScChanges(int16_t routeNr, int legNr, const std::vector<ScRenumber>& changes)
{
    for (const ScRenumber& c : changes)
        gcnnDatabase.execute(QStringLiteral("UPDATE SecretCp SET SCNr = ? WHERE RouteNr = ? AND LegNr = ? AND SCNr = ?"),
                             {c.to, int(routeNr), legNr, c.from});
}

void insertSc(int16_t routeNr, int legNr, int scNr, const SecretCpValues& v)
{
    gcnnDatabase.execute(QStringLiteral("INSERT INTO SecretCp (RouteNr, LegNr, SCNr, Latitude, Longitude, LegDist, "
                                        "LegDistMap) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {int(routeNr), legNr, scNr, v.latitude, v.longitude, v.legDist, nullable(v.legDistMap)});
}

} // namespace

// Callers use the position in the result as the leg number: row 0 is the start and row n is the
// end point of leg n, carrying that leg's lengths and track. This relies on the sort order and on
// keys without gaps. The lengths and the track may be null and stay empty optionals, so a caller
// can tell a leg not yet calculated from one of length 0.
std::vector<LegRow> loadLegRows(int16_t routeNr, bool withLandingGates)
{
    Statement st(gcnnDatabase,
                 withLandingGates
                     ? QStringLiteral("SELECT WpSortKey, Latitude, Longitude, LegDist, LegTT, MapLegDist FROM Waypoint "
                                      "WHERE RouteNr = ? AND WpSortKey > 0 ORDER BY WpSortKey")
                     : QStringLiteral("SELECT WpSortKey, Latitude, Longitude, LegDist, LegTT, MapLegDist FROM Waypoint "
                                      "WHERE RouteNr = ? AND WpSortKey >= 1 AND WpSortKey <= 9 ORDER BY WpSortKey"));
    st.bind({int(routeNr)});
    std::vector<LegRow> rows;
    while (st.step()) {
        LegRow r;
        r.wpSortKey = st.value(0).toInt();
        r.latitude = st.value(1).toDouble();
        r.longitude = st.value(2).toDouble();
        r.legDist = optionalDouble(st.value(3));
        r.legTT = optionalDouble(st.value(4));
        r.mapLegDist = optionalDouble(st.value(5));
        rows.push_back(r);
    }
    return rows;
}

QStringList targetsOffTheirLegs(int16_t routeNr)
{
    // The landing gates are loaded too, so that a target on a leg leading to one finds its leg
    // length.
    const std::vector<LegRow> points = loadLegRows(routeNr, true);
    const QVariant scaleValue = gcnnDatabase.scalar(QStringLiteral("SELECT MapScale FROM Route WHERE RouteNr = ?"),
                                                    {int(routeNr)});
    // A route without a map scale is checked with scale 0; checkpointDistanceMessage decides what
    // that means.
    const double scale = scaleValue.isNull() ? 0 : scaleValue.toDouble();
    QStringList out;
    // In each query the second column is the number shown to the user and the third the map
    // distance to check. Checkpoints may lack a map distance and are then left out, which covers
    // generated ones, as storeRandomSCs stores none.
    const struct {
        const char* sql;
        const char* what;
        const char* target;
    } tables[] = {
        {"SELECT LegNr, SCNr, LegDistMap FROM SecretCp WHERE RouteNr = ? AND LegDistMap IS NOT NULL ORDER BY LegNr, SCNr",
         "Secret checkpoint", "Check Point"},
        {"SELECT LegNr, CanvasNr, LegDistMap FROM Canvas WHERE RouteNr = ? ORDER BY LegNr, LegDistMap", "Canvas",
         "canvas"},
        {"SELECT LegNr, PhotoNr, LegDistMap FROM Photo WHERE RouteNr = ? ORDER BY LegNr, LegDistMap", "Photo", "canvas"},
    };
    for (const auto& t : tables) {
        Statement st(gcnnDatabase, QString::fromLatin1(t.sql));
        st.bind({int(routeNr)});
        while (st.step()) {
            const int leg = st.value(0).toInt();
            // Leg n ends at row n, so row 0 has no leg. A leg number outside the stored points
            // gives no length instead of reading past the vector, and the target still goes
            // through the check.
            const std::optional<double> legLength =
                leg >= 1 && size_t(leg) < points.size() ? points[size_t(leg)].legDist : std::nullopt;
            // Line breaks inside the refusal become blanks, so one target stays one line when
            // targetsOffTheirLegsRefusal joins the list with line breaks.
            if (const auto refusal =
                    checkpointDistanceMessage(st.columnDouble(2), scale, legLength, QString::fromLatin1(t.target)))
                out << QStringLiteral("%1 %2 on leg %3: %4")
                           .arg(QLatin1String(t.what), st.value(1).toString(), QString::number(leg),
                                QString(*refusal).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        }
    }
    return out;
}

std::optional<QString> targetsOffTheirLegsRefusal(int16_t routeNr)
{
    const QStringList off = targetsOffTheirLegs(routeNr);
    if (off.isEmpty())
        return std::nullopt;
    return QStringLiteral("These targets lie off their legs:\n") + off.join(QLatin1Char('\n'));
}

// Nothing is deleted or renumbered first. generateRandomSCs numbers each leg from 1, so
// checkpoints still on those legs would clash with the new numbers; clear them with
// deleteSecretCps beforehand. The map distance is stored as null.
void storeRandomSCs(int16_t routeNr, const std::vector<RandomSc>& rows)
{
    gcnnDatabase.transaction([&] {
        for (const RandomSc& sc : rows)
            insertSc(routeNr, sc.legNr, sc.scNr, {sc.latitude, sc.longitude, sc.legDist, std::nullopt});
    });
}

void deleteSecretCps(int16_t routeNr, int legNr)
{
    gcnnDatabase.transaction([&] {
        // Negative leg numbers take the whole route as well, not just 0.
        if (legNr > 0)
            gcnnDatabase.execute(QStringLiteral("DELETE FROM SecretCp WHERE RouteNr = ? AND LegNr = ?"),
                                 {int(routeNr), legNr});
        else
            gcnnDatabase.execute(QStringLiteral("DELETE FROM SecretCp WHERE RouteNr = ?"), {int(routeNr)});
    });
}

// The order by SCNr matters: numberOnAdd and numberOnEdit derive numbers from positions in this
// list, taking the row at index i to be number i + 1.
std::vector<ScNumberRow> loadScNumbers(int16_t routeNr, int legNr)
{
    Statement st(gcnnDatabase,
                 QStringLiteral("SELECT SCNr, LegDist FROM SecretCp WHERE RouteNr = ? AND LegNr = ? ORDER BY SCNr"));
    st.bind({int(routeNr), legNr});
    std::vector<ScNumberRow> rows;
    while (st.step())
        rows.push_back({st.value(0).toInt(), st.value(1).toDouble()});
    return rows;
}

// The later checkpoints move up before the insert, which frees the number the new one takes. With
// checkpoints at 2.0 and 6.0 NM, one added at 4.0 moves number 2 to 3 and is stored as 2.
int addSecretCp(int16_t routeNr, int legNr, const SecretCpValues& values)
{
    int scNr = 0;
    gcnnDatabase.transaction([&] {
        const ScNumbering n = numberOnAdd(loadScNumbers(routeNr, legNr), values.legDist);
        applyScChanges(routeNr, legNr, n.changes);
        insertSc(routeNr, legNr, n.scNr, values);
        scNr = n.scNr;
    });
    return scNr;
}

int editSecretCp(int16_t routeNr, int legNr, int scNr, const SecretCpValues& values)
{
    int newNr = 0;
    gcnnDatabase.transaction([&] {
        const ScNumbering n = numberOnEdit(loadScNumbers(routeNr, legNr), scNr, values.legDist);
        // Parks the edited row under number 0, outside the numbers from 1 in use. The neighbours
        // can then shift through its old number without being mixed up with it.
        applyScChanges(routeNr, legNr, {{scNr, 0}});
        applyScChanges(routeNr, legNr, n.changes);
        // The parked row is picked up by its 0 and gets its final number together with the new
        // values, once the changes above have freed that number.
        gcnnDatabase.execute(QStringLiteral("UPDATE SecretCp SET SCNr = ?, Latitude = ?, Longitude = ?, LegDist = ?, "
                                            "LegDistMap = ? WHERE RouteNr = ? AND LegNr = ? AND SCNr = 0"),
                             {n.scNr, values.latitude, values.longitude, values.legDist, nullable(values.legDistMap),
                              int(routeNr), legNr});
        newNr = n.scNr;
    });
    return newNr;
}

void deleteSecretCp(int16_t routeNr, int legNr, int scNr)
{
    gcnnDatabase.transaction([&] {
        // Loaded before the delete, because numberOnDelete needs the deleted row in the list to
        // know where the gap opens.
        const auto rows = loadScNumbers(routeNr, legNr);
        gcnnDatabase.execute(QStringLiteral("DELETE FROM SecretCp WHERE RouteNr = ? AND LegNr = ? AND SCNr = ?"),
                             {int(routeNr), legNr, scNr});
        applyScChanges(routeNr, legNr, numberOnDelete(rows, scNr));
    });
}

std::vector<CanvasNumberRow> loadCanvasNumbers(int16_t routeNr)
{
    Statement st(gcnnDatabase, QStringLiteral("SELECT LegNr, LegDistMap, CanvasNr FROM Canvas WHERE RouteNr = ? "
                                              "ORDER BY LegNr, LegDistMap"));
    st.bind({int(routeNr)});
    std::vector<CanvasNumberRow> rows;
    while (st.step())
        rows.push_back({st.value(0).toInt(), st.value(1).toDouble(), st.value(2).toInt()});
    return rows;
}

// Withdrawn canvases keep their negative numbers. Rows are found by leg and map distance, not by
// number, so two canvases may share a number halfway through without harm; no parking is needed as
// with checkpoints. Active numbers 1, 3, 4 become 1, 2, 3 with two updates. The distance is
// compared for equality with the value just read from the same row.
void renumberCanvases(int16_t routeNr)
{
    gcnnDatabase.transaction([&] {
        const auto rows = loadCanvasNumbers(routeNr);
        const auto numbers = canvasNewNumbers(rows);
        for (size_t i = 0; i < rows.size(); ++i)
            if (numbers[i] != rows[i].canvasNr)
                gcnnDatabase.execute(QStringLiteral("UPDATE Canvas SET CanvasNr = ? WHERE RouteNr = ? AND LegNr = ? "
                                                    "AND LegDistMap = ?"),
                                     {numbers[i], int(routeNr), rows[i].legNr, rows[i].legDistMap});
    });
}

void deleteCanvas(int16_t routeNr, int legNr, double legDistMap)
{
    // The renumbering belongs to the same transaction, so a failure in it also brings the deleted
    // canvas back.
    gcnnDatabase.transaction([&] {
        gcnnDatabase.execute(QStringLiteral("DELETE FROM Canvas WHERE RouteNr = ? AND LegNr = ? AND LegDistMap = ?"),
                             {int(routeNr), legNr, legDistMap});
        renumberCanvases(routeNr);
    });
}

// Taking the absolute value first makes a repeated call harmless: 5 becomes -5, and -5 stays -5
// instead of turning active again. The other canvases are not renumbered here, so the active
// numbers keep a gap until renumberCanvases runs.
void withdrawCanvas(int16_t routeNr, int legNr, double legDistMap, int canvasNr)
{
    // A canvas withdrawn already stays withdrawn under its number.
    const int number = std::abs(canvasNr);
    gcnnDatabase.transaction([&] {
        gcnnDatabase.execute(QStringLiteral("UPDATE Canvas SET CanvasNr = ? WHERE RouteNr = ? AND LegNr = ? AND "
                                            "LegDistMap = ?"),
                             {-number, int(routeNr), legNr, legDistMap});
    });
}

// An edit finds its row by the old leg and map distance, so both may change in the same call.
void storeCanvas(int16_t routeNr, const CanvasValues& v, const std::optional<CanvasValues>& old)
{
    gcnnDatabase.transaction([&] {
        if (old)
            gcnnDatabase.execute(QStringLiteral("UPDATE Canvas SET LegNr = ?, LegDistMap = ?, Canvas = ?, CanvasNr = ? "
                                                "WHERE RouteNr = ? AND LegNr = ? AND LegDistMap = ?"),
                                 {v.legNr, v.legDistMap, v.canvas, v.canvasNr, int(routeNr), old->legNr,
                                  old->legDistMap});
        else
            gcnnDatabase.execute(QStringLiteral("INSERT INTO Canvas (RouteNr, LegNr, LegDistMap, Canvas, CanvasNr) "
                                                "VALUES (?, ?, ?, ?, ?)"),
                                 {int(routeNr), v.legNr, v.legDistMap, v.canvas, v.canvasNr});
        // Uses the new leg and distance, as the statement above has already moved the row there.
        // Run earlier, it would miss a canvas whose key changes.
        if (v.position)
            gcnnDatabase.execute(QStringLiteral("UPDATE Canvas SET Latitude = ?, Longitude = ? "
                                                "WHERE RouteNr = ? AND LegNr = ? AND LegDistMap = ?"),
                                 {v.position->latitude, v.position->longitude, int(routeNr), v.legNr, v.legDistMap});
    });
}

std::vector<PhotoValues> loadPhotos(int16_t routeNr)
{
    Statement st(gcnnDatabase, QStringLiteral("SELECT LegNr, LegDistMap, PhotoNr, ImgNr FROM Photo WHERE RouteNr = ? "
                                              "ORDER BY LegNr, LegDistMap"));
    st.bind({int(routeNr)});
    std::vector<PhotoValues> rows;
    while (st.step())
        rows.push_back({st.value(0).toInt(), st.value(1).toDouble(), st.value(2).toInt(), st.value(3).toInt()});
    return rows;
}

// An edit finds the row by the old photo number and map distance, the same key deletePhoto uses;
// the leg takes no part in it.
void storePhoto(int16_t routeNr, const PhotoValues& v, const std::optional<PhotoValues>& old)
{
    gcnnDatabase.transaction([&] {
        if (old)
            gcnnDatabase.execute(QStringLiteral("UPDATE Photo SET LegNr = ?, LegDistMap = ?, PhotoNr = ?, ImgNr = ? "
                                                "WHERE RouteNr = ? AND PhotoNr = ? AND LegDistMap = ?"),
                                 {v.legNr, v.legDistMap, v.photoNr, v.imgNr, int(routeNr), old->photoNr,
                                  old->legDistMap});
        else
            gcnnDatabase.execute(QStringLiteral("INSERT INTO Photo (RouteNr, LegNr, LegDistMap, PhotoNr, ImgNr) "
                                                "VALUES (?, ?, ?, ?, ?)"),
                                 {int(routeNr), v.legNr, v.legDistMap, v.photoNr, v.imgNr});
    });
}

void deletePhoto(int16_t routeNr, int photoNr, double legDistMap)
{
    gcnnDatabase.execute(QStringLiteral("DELETE FROM Photo WHERE RouteNr = ? AND PhotoNr = ? AND LegDistMap = ?"),
                         {int(routeNr), photoNr, legDistMap});
}

// Position, gate, time and altitude may be null and come back as empty optionals, which
// storeDepArr writes back as such.
std::vector<DepArrValues> loadDepArr(int16_t routeNr)
{
    Statement st(gcnnDatabase, QStringLiteral("SELECT SortKey, Point, Runway, Latitude, Longitude, Gate, MapTT, "
                                              "Altitude FROM DepArr WHERE RouteNr = ? ORDER BY Runway, SortKey"));
    st.bind({int(routeNr)});
    std::vector<DepArrValues> rows;
    while (st.step())
        rows.push_back({st.value(0).toInt(), st.value(1).toString(), st.value(2).toInt(),
                        optionalDouble(st.value(3)), optionalDouble(st.value(4)), optionalDouble(st.value(5)),
                        optionalDouble(st.value(6)), optionalInt(st.value(7))});
    return rows;
}

void storeDepArr(int16_t routeNr, const DepArrValues& v, std::optional<int> oldSortKey)
{
    // Generic where nullable is not, because the altitude is a whole number and the other values
    // are doubles.
    auto opt = [](const auto& x) { return x ? QVariant(*x) : QVariant(); };
    gcnnDatabase.transaction([&] {
        if (oldSortKey)
            gcnnDatabase.execute(QStringLiteral("UPDATE DepArr SET SortKey = ?, Point = ?, Runway = ?, Latitude = ?, "
                                                "Longitude = ?, Gate = ?, MapTT = ?, Altitude = ? "
                                                "WHERE RouteNr = ? AND SortKey = ?"),
                                 {v.sortKey, v.point, v.runway, opt(v.latitude), opt(v.longitude), opt(v.gate),
                                  opt(v.mapTT), opt(v.altitude), int(routeNr), *oldSortKey});
        else
            gcnnDatabase.execute(QStringLiteral("INSERT INTO DepArr (RouteNr, SortKey, Point, Runway, Latitude, "
                                                "Longitude, Gate, MapTT, Altitude) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {int(routeNr), v.sortKey, v.point, v.runway, opt(v.latitude), opt(v.longitude),
                                  opt(v.gate), opt(v.mapTT), opt(v.altitude)});
    });
    // Runs after the transaction, so the flags follow what was stored. When the transaction
    // throws, this line is not reached and the flags keep their old values.
    refreshDepArrFlags();
}

void deleteDepArr(int16_t routeNr, int sortKey)
{
    gcnnDatabase.transaction([&] {
        gcnnDatabase.execute(QStringLiteral("DELETE FROM DepArr WHERE RouteNr = ? AND SortKey = ?"),
                             {int(routeNr), sortKey});
    });
    refreshDepArrFlags();
}

// Without gbolUseDap both flags turn false and no query is run. The split at 30 follows the keys
// of depArrTable, where departure points have 21 to 28 and arrival points 31 to 38; 30 itself
// belongs to neither. Call this after a change to DepArr or to gbolUseDap.
void refreshDepArrFlags()
{
    gbolDepPoints = gbolUseDap
        && gcnnDatabase.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM DepArr WHERE SortKey < 30)")).toBool();
    gbolArrPoints = gbolUseDap
        && gcnnDatabase.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM DepArr WHERE SortKey > 30)")).toBool();
}

} // namespace orvane
