/*
 * Imports a whole route from KML text: waypoints, checkpoints, observation targets and departure
 * and arrival points, as chosen by the kinds flags. The text is first read into KmlImportRows; bad
 * rows, duplicate names and the procedure-turn question are settled before anything is written.
 * Then one transaction deletes the chosen kinds, inserts the new rows and recalculates the route.
 * Failures inside the transaction travel as exceptions, so that leaving it undoes the work, and
 * the outer call turns them into a KmlImportRun with a status. The runway in gintRunway is shared
 * state that reading may change.
 */
#include "exchange/KmlRouteImport.h"

#include "common/VbFormat.h"
#include "database/AppInfo.h"
#include "database/Globals.h"
#include "exchange/KmlText.h"
#include "exchange/TargetPlacement.h"
#include "routes/RouteRecords.h"
#include "routes/RouteTargetStore.h"

#include <algorithm>

namespace orvane {

namespace {

const QString Window = QStringLiteral("frmImpRoute");

// A box of RouteReload or PrelimDistances that ends the run's transaction.
struct RunRefusal {
    // Carries the message out through the transaction, so that the rollback happens before the box
    // is handed to the caller.
    Diagnostic box;
};

// The table name is put into the SQL as text, since a bound parameter cannot stand for a table;
// pass fixed names only.
int countRows(const char* table, int16_t routeNr)
{
    return gcnnDatabase
        .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE RouteNr = ?").arg(QLatin1String(table)), {int(routeNr)})
        .toInt();
}

// Turns an empty string into a null value, so the column does not hold an empty text.
QVariant optional(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace

// Fills gaps in the file's waypoints with the text the route already holds for the same point,
// matched by sort key and name. It has to run while the old Waypoint rows still exist. What the
// file gives itself wins.
void keepMarks(std::vector<KmlWaypoint>& waypoints, int16_t routeNr)
{
    for (KmlWaypoint& w : waypoints) {
        const std::optional<HeldPointText> held = heldPointText(routeNr, w.sortKey, w.waypoint);
        if (!held)
            continue;
        // A mark of blanks alone counts as missing. The description is judged differently below:
        // one that is present but empty stays as the file has it.
        if (w.canvas.trimmed().isEmpty() && !held->mark.isNull())
            w.canvas = held->mark.toString();
        if (!w.description && !held->description.isNull())
            w.description = held->description.toString();
    }
}

QString duplicateCheckpointQuestion(const QString& checkpoint, const QString& routeName)
{
    return checkpoint + QStringLiteral(" already exist. Check the names in the file and trye to import the route again.\n")
        + QStringLiteral("Do you want to delete route ") + routeName + QStringLiteral("?");
}

// Each name brings its separator in front, so targets C3 and C7 extend the first sentence to
// "limits;", then "C3;" and "C7" on lines of their own, followed by the advice. An empty list
// gives no box at all.
std::optional<Diagnostic> notImportedDiagnostic(const QStringList& targets)
{
    if (targets.isEmpty())
        return std::nullopt;
    Diagnostic d;
    d.title = appTitle();
    d.icon = MsgIcon::Critical;
    d.text = QStringLiteral("The following observation target(s) were not imported\n"
                            "since they appere to be outside the X-track limits");
    for (const QString& t : targets)
        d.text += QStringLiteral(";\r\n") + t;
    d.text += QStringLiteral("\nIf considered correct they can be entered manually\nin form Canvas and/or form Photo.");
    return d;
}

// Reports faults of the file through refusal or duplicateName instead of throwing Error, so the
// caller can inspect the rows before storing. The order of the steps matters: reading the
// waypoints may set the runway that the departure and arrival readers use.
KmlImportRows readKmlImport(const QString& text, const KmlImportKinds& kinds)
{
    KmlImportRows rows;
    try {
        if (kinds.routePoints) {
            const QVariant runway = gcnnDatabase.scalar(QStringLiteral("SELECT Runway FROM Competition"));
            rows.waypoints = readKmlWaypoints(text, runway);
            // Two placemarks for one point of the route: the route holds
            // each point once.
            for (auto w = rows.waypoints.begin(); w != rows.waypoints.end(); ++w)
                for (auto earlier = rows.waypoints.begin(); earlier != w; ++earlier)
                    if (earlier->sortKey == w->sortKey) {
                        // With sort keys 1, 2, 1 the third placemark meets the first, and both are
                        // named. The waypoints read so far stay in rows, so callers must test
                        // refusal before using them.
                        rows.refusal = QStringLiteral("The placemarks %1 and %2 both give the point %3.")
                                           .arg(earlier->placemark, w->placemark, w->waypoint);
                        return rows;
                    }
            // The competition's runway is taken over only when it is set and the file has a gate.
            // Without a gate gintRunway keeps its earlier value for the readers below.
            if (runway.isValid() && !runway.isNull()
                && std::any_of(rows.waypoints.begin(), rows.waypoints.end(), [](const KmlWaypoint& w) { return w.gate; }))
                gintRunway = int16_t(runway.toInt());
        }
        if (kinds.checkpoints) {
            rows.checkpoints = readKmlCheckpoints(text);
            if (const KmlCheckpoint* twice = duplicateCheckpoint(rows.checkpoints))
                rows.duplicateName = twice->name;
        }
        if (kinds.canvas || kinds.photo)
            rows.targets = readKmlTargets(text, kinds.canvas, kinds.photo);
        if (kinds.departures)
            rows.departures = readKmlDepArr(text, false, gintRunway);
        if (kinds.arrivals)
            rows.arrivals = readKmlDepArr(text, true, gintRunway);
    } catch (const Error& e) {
        // The file is the user's: what stands wrong in it, in words.
        rows = KmlImportRows{};
        // The rows were reset first, so a file that fails halfway does not leave some kinds filled
        // beside the refusal.
        rows.refusal = e.description();
    }
    return rows;
}

KmlImportRun runKmlImport(const QString& text, const KmlImportKinds& kinds, const KmlImportRoute& route,
                          const YesNoQuestion& ask)
{
    return runKmlImport(readKmlImport(text, kinds), kinds, route, ask);
}

// True means go on: route points are not being imported, no waypoint is selected, there is nothing
// to ask, or the user said yes. Storing does not ask this again, so a caller that goes straight to
// storeKmlImport has to call this first.
bool procedureTurnAccepted(const KmlImportRows& rows, const KmlImportKinds& kinds, const KmlImportRoute& route,
                           const YesNoQuestion& ask)
{
    if (!kinds.routePoints || route.selectedWaypoint.isEmpty())
        return true;
    std::vector<const KmlWaypoint*> legs;
    // Keeps the sort keys 1 to 9, which leaves the gates out of the turn check, and orders them by
    // key because the placemarks may stand in any order in the file.
    for (const KmlWaypoint& w : rows.waypoints)
        if (w.sortKey >= 1 && w.sortKey <= 9)
            legs.push_back(&w);
    std::stable_sort(legs.begin(), legs.end(),
                     [](const KmlWaypoint* a, const KmlWaypoint* b) { return a->sortKey < b->sortKey; });
    std::vector<std::array<double, 2>> points;
    for (const KmlWaypoint* w : legs)
        points.push_back({w->lat, w->lonWest});
    const QString question = procedureTurnQuestion(points, route.selectedWaypoint);
    return question.isEmpty() || askYesNo(ask, question, appTitle());
}

// The tests go from the file's own faults to the user's answer, and the first that applies decides
// the status. Only after them is storeKmlImport called, and its exception is turned back into an
// ordinary result here.
KmlImportRun runKmlImport(const KmlImportRows& rows, const KmlImportKinds& kinds, const KmlImportRoute& route,
                          const YesNoQuestion& ask)
{
    KmlImportRun run;
    if (rows.refusal) {
        run.status = KmlImportRun::Status::Refused;
        run.refusal = *rows.refusal;
        return run;
    }
    if (!rows.duplicateName.isEmpty()) {
        run.status = KmlImportRun::Status::DuplicateCheckpoint;
        run.duplicateName = rows.duplicateName;
        return run;
    }
    // The procedure-turn question, before anything is written.
    if (!procedureTurnAccepted(rows, kinds, route, ask)) {
        run.status = KmlImportRun::Status::Stopped;
        return run;
    }
    try {
        return storeKmlImport(rows, kinds, route);
    } catch (const KmlImportFailed& f) {
        return f.run;
    }
}

// A fixed text for general handlers; the status and the message for the user are in the run
// member.
const char* KmlImportFailed::what() const noexcept
{
    return "KML route import not stored";
}

// Throws KmlImportFailed instead of returning a failed run, so a direct caller has to catch it. It
// tests neither refusal nor duplicateName in rows; that is the caller's part.
KmlImportRun storeKmlImport(const KmlImportRows& rows, const KmlImportKinds& kinds, const KmlImportRoute& route)
{
    KmlImportRun run;
    // Used for unexpected errors; procedure tells the diagnostic which step was running.
    const auto failed = [&](const QString& procedure, const std::exception& e) {
        run.status = KmlImportRun::Status::Failed;
        run.failure = loggedErrorDiagnostic(Window, procedure, e);
        return KmlImportFailed(run);
    };
    // A copy, because keepMarks fills in marks and descriptions while rows is const.
    std::vector<KmlWaypoint> waypoints = rows.waypoints;
    const std::vector<KmlCheckpoint>& checkpoints = rows.checkpoints;
    const std::vector<KmlTarget>& targets = rows.targets;
    const std::vector<KmlDepArr>& departures = rows.departures;
    const std::vector<KmlDepArr>& arrivals = rows.arrivals;
    QString procedure;

    // 3. One transaction for everything.
    const int16_t routeNr = route.routeNr;
    // The scale comes from the text in route, not from the Route table.
    const double scale = mapScaleFromText(route.mapScaleText);
    const QVariantList key{int(routeNr)};
    // Holds the placemark being stored and is cleared after each loop. An error raised between the
    // loops would otherwise be blamed on the last placemark of the previous one.
    QString placemark;
    // Gathers the results of a successful import and is kept apart from run, which is filled for
    // failures.
    KmlImportRun done;
    try {
        gcnnDatabase.transaction([&] {
            procedure = QStringLiteral("cmdImpRoute_Click");
            if (kinds.canvas)
                gcnnDatabase.execute(QStringLiteral("DELETE FROM Canvas WHERE RouteNr = ?"), key);
            if (kinds.photo)
                gcnnDatabase.execute(QStringLiteral("DELETE FROM Photo WHERE RouteNr = ?"), key);
            if (kinds.checkpoints)
                gcnnDatabase.execute(QStringLiteral("DELETE FROM SecretCp WHERE RouteNr = ?"), key);
            if (kinds.routePoints) {
                // Must come before the delete on the next line, which removes the rows the marks
                // and descriptions are taken from.
                keepMarks(waypoints, routeNr);
                gcnnDatabase.execute(QStringLiteral("DELETE FROM Waypoint WHERE RouteNr = ?"), key);
            }
            // DepArr holds both kinds, with departures below sort key 30 and arrivals above it.
            // Importing one of them leaves the other in place.
            if (kinds.departures)
                gcnnDatabase.execute(QStringLiteral("DELETE FROM DepArr WHERE RouteNr = ? AND SortKey < 30"), key);
            if (kinds.arrivals)
                gcnnDatabase.execute(QStringLiteral("DELETE FROM DepArr WHERE RouteNr = ? AND SortKey > 30"), key);

            if (kinds.routePoints) {
                procedure = QStringLiteral("Imp_Wp");
                Statement point(gcnnDatabase,
                                QStringLiteral("INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Canvas, Description, "
                                               "Latitude, Longitude, LegTT, Timed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)"));
                Statement gate(gcnnDatabase,
                               QStringLiteral("INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Canvas, Description, "
                                              "Latitude, Longitude, LegTT, Timed, Altitude) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 0)"));
                // Both statements take the same eight values in the same order. The gate one
                // differs in setting Altitude to 0, which the other leaves out.
                for (const KmlWaypoint& w : waypoints) {
                    placemark = w.placemark;
                    (w.gate ? gate : point)
                        .execute({int(routeNr), w.sortKey, w.waypoint, optional(w.canvas),
                                  w.description ? QVariant(*w.description) : QVariant(), w.lat, w.lonWest,
                                  w.legTT ? QVariant(*w.legTT) : QVariant()});
                }
                placemark.clear();
                bool useMap = false;
                int16_t code = 0;
                Diagnostics diag;
                // The callback answers yes to whatever RouteReload asks, so no prompt holds the
                // transaction open. Any box it reports counts as a refusal and undoes the import.
                RouteReload(useMap, code, route, [](const QString&, const QString&) { return true; }, &diag);
                if (!diag.empty())
                    throw RunRefusal{diag.front()};
            }
            if (kinds.checkpoints) {
                procedure = QStringLiteral("Imp_Sc");
                Statement insert(gcnnDatabase, QStringLiteral("INSERT INTO SecretCp (RouteNr, LegNr, SCNr, Latitude, "
                                                              "Longitude) VALUES (?, ?, ?, ?, ?)"));
                for (const KmlCheckpoint& c : checkpoints) {
                    placemark = c.placemark;
                    insert.execute({int(routeNr), c.legNr, c.scNr, c.lat, c.lonWest});
                }
                placemark.clear();
                Diagnostics diag;
                // Unlike the reload above, a box alone is not a failure here: the return value
                // decides. After success the last box is passed on as routeInfo. A false return
                // must come with at least one box, because the first is read without a test.
                if (!PrelimDistances(route, &diag))
                    throw RunRefusal{diag.front()};
                if (!diag.empty())
                    done.routeInfo = diag.back();
            }
            if (!targets.empty()) {
                procedure = QStringLiteral("Imp_ObsTarget");
                // Read after the new waypoints are inserted, so targets are placed on the legs of
                // the imported route and not on those of the old one.
                const std::vector<RouteLegRow> legs = routeLegRows(routeNr);
                // This flag picks the column list and, further down, the bound values. The two
                // must change together: seven values with a position, five without.
                const bool withPosition = gstrDbVersion >= QLatin1String("2.7.5");
                Statement canvas(gcnnDatabase,
                                 withPosition ? QStringLiteral("INSERT INTO Canvas (RouteNr, LegNr, LegDistMap, Canvas, "
                                                               "CanvasNr, Latitude, Longitude) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                              : QStringLiteral("INSERT INTO Canvas (RouteNr, LegNr, LegDistMap, Canvas, "
                                                               "CanvasNr) VALUES (?, ?, ?, ?, ?)"));
                Statement photo(gcnnDatabase, QStringLiteral("INSERT INTO Photo (RouteNr, LegNr, ImgNr, PhotoNr, "
                                                             "LegDistMap) VALUES (?, ?, ?, ?, ?)"));
                for (const KmlTarget& t : targets) {
                    placemark = t.placemark;
                    const std::vector<TargetOnLeg> on =
                        placeTarget(legs, t.lat, t.lonWest, t.photo ? TargetBand::Photo : TargetBand::Canvas, scale);
                    // A target that fits no leg does not stop the import; its name is collected
                    // for notImportedDiagnostic.
                    if (on.empty())
                        done.notImported << t.name;
                    for (const TargetOnLeg& leg : on) {
                        if (t.photo)
                            photo.execute({int(routeNr), leg.legNr, t.imgNr, t.number, leg.legDistMap});
                        else if (withPosition)
                            canvas.execute({int(routeNr), leg.legNr, leg.legDistMap, t.symbol, t.number, t.lat, t.lonWest});
                        else
                            canvas.execute({int(routeNr), leg.legNr, leg.legDistMap, t.symbol, t.number});
                    }
                }
                placemark.clear();
            }
            // The loop runs over the addresses of the two lists, so comparing pointers tells which
            // one is in hand. A kind that was not read has an empty list and adds nothing.
            for (const auto* list : {&departures, &arrivals}) {
                procedure = list == &departures ? QStringLiteral("Imp_Dep") : QStringLiteral("Imp_Arr");
                Statement insert(gcnnDatabase, QStringLiteral("INSERT INTO DepArr (RouteNr, SortKey, Point, Runway, "
                                                              "Gate, Altitude, Latitude, Longitude) "
                                                              "VALUES (?, ?, ?, ?, 1852, 0, ?, ?)"));
                for (const KmlDepArr& d : *list) {
                    placemark = d.placemark;
                    insert.execute({int(routeNr), d.sortKey, d.point, d.runway, d.lat, d.lonWest});
                }
                placemark.clear();
            }
            // A checkpoint's distance from its leg start meets the rule of
            // every writer of it; a file that breaks it imports nothing.
            if (const auto off = targetsOffTheirLegsRefusal(routeNr)) {
                // The check is given the route number alone and so judges the rows as they now
                // stand in the database, which is why it follows the inserts. Throwing takes them
                // out again.
                Diagnostic box;
                box.title = QStringLiteral("Route Info");
                box.icon = MsgIcon::Exclamation;
                box.text = QStringLiteral("Nothing was imported.\n") + *off;
                throw RunRefusal{box};
            }
            // Counts table rows inside the transaction, not placemarks: a canvas on two legs
            // counts twice. A kind that was not imported is counted too, with the rows the route
            // already had.
            done.canvasCount = countRows("Canvas", routeNr);
            done.photoCount = countRows("Photo", routeNr);
        });
    } catch (const RunRefusal& r) {
        // The box already holds wording for the user, so it is passed on as it stands and not
        // turned into a diagnostic by failed.
        run.status = KmlImportRun::Status::Failed;
        run.failure = r.box;
        throw KmlImportFailed(run);
    } catch (const Error& e) {
        // A placemark the table refuses (two targets at one place of a leg):
        // the file's fault, named in words.
        if (!placemark.isEmpty()
            && (e.kind() == ErrorKind::DuplicateKey || e.kind() == ErrorKind::OtherConstraint)) {
            // Reached only while a placemark was being stored. A duplicate key among the targets
            // means two at one place of a leg, and in the other steps a point given twice; other
            // constraints keep the error's own description with the placemark added.
            run.status = KmlImportRun::Status::Refused;
            run.refusal = e.kind() == ErrorKind::DuplicateKey
                              ? (procedure == QLatin1String("Imp_ObsTarget")
                                     ? QStringLiteral("The placemark %1 lies where another target of the file lies on "
                                                      "the same leg.")
                                     : QStringLiteral("The placemark %1 gives a point the file gives already."))
                                    .arg(placemark)
                              : kml::atPlacemark(e, placemark).description();
            throw KmlImportFailed(run);
        }
        // Other database errors become a Failed run, with the placemark added when one was in
        // hand.
        throw failed(procedure, placemark.isEmpty() ? e : kml::atPlacemark(e, placemark));
    } catch (const KmlImportFailed&) {
        // Passed on unchanged, ahead of the general handler below, which would wrap it in a second
        // failure.
        throw;
    } catch (const std::exception& e) {
        throw failed(procedure, e);
    }
    // Reached only when the transaction has ended without an exception, so the counts and names
    // describe stored rows.
    return done;
}

} // namespace orvane
