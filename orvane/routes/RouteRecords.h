#pragma once
// The route register's rules: the map-scale text, the checks of a route
// before it is stored, writing its row, the pentathlon mark, the observation
// checks of a route, and deleting a route with every row that hangs on it.

#include "database/Recordset.h"
#include "navigation/RouteValues.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

// The map-scale box when it loses the focus: a plain number is written
// "##0 000" (25000 gives "25 000"); any other text stays as it is.
QString mapScaleAfterEdit(const QString& text);

// The route's number and map scale (blanks already removed) before a save:
// both numbers, the scale above 0 and at most 300 000 (the map-scale rule
// of navigation/RouteMeasures.h).
std::optional<EntryRefusal> checkRouteEntry(const QString& numberText, const QString& scaleText);

// What a save writes to the route row.
struct RouteEntry {
    QString numberText;
    QString name;
    QString scaleText;     // without blanks
    bool optSG = true;
    bool optLG = false;
    bool optLegDist = true;
    bool optSCsDist = true;
    bool optAlt = false;
    bool optWpOnly = false;
    bool optMaxAlt = false;
    double routeDist = 0;  // NM, the distance of the last drawing (2 decimals)
};

// Writes the entry into the current row of a record set on table Route and
// saves it: the name cut to 30 characters; OptWpOnly and OptMaxAlt only from
// schema 2.7.5 on. A refused row throws (the row stays pending). For a new
// route; a stored one is changed by storeRouteEntry.
void writeRouteRow(Recordset& route, const RouteEntry& entry);
// Writes the entry, all but the route's number, over the stored route
// routeNr (as writeRouteRow writes a new one). The write of an edited route,
// made as the `apply` of its route change. A refused row or a route no
// longer stored throws; nothing is written.
void storeRouteEntry(int16_t routeNr, const RouteEntry& entry);

// Gives the route another number; its points, targets and tests follow
// (the file's relations). A number another route holds throws.
void renumberRoute(int16_t routeNr, int16_t newNr);

// What of a route its tests are scored by: the map scale, the start and
// landing gates, and whether legs and checkpoints are measured on the map.
struct RouteScoring {
    int mapScale = 0;
    bool optSG = false;
    bool optLG = false;
    bool optLegDist = false;
    bool optSCsDist = false;
    bool operator==(const RouteScoring&) const = default;
};
RouteScoring routeScoringOf(const RouteEntry& entry);
// As the route window shows the stored route (nothing: no such route).
std::optional<RouteScoring> storedRouteScoring(int16_t routeNr);
// The first words of the question before an edit of a stored route:
// "Changing the map scale of route 1 to 1:200000 and "Use start gate" to
// yes", "Changing "Leg distance and TT" of route 1 to Measured on map", or
// "Changing route 1" where nothing scored changes.
QString routeScoringChangeWords(int16_t routeNr, const RouteScoring& stored, const RouteScoring& entry);

// The navigation test numbered Competition.PentTestNr flies this route. A
// competition without the column, or without its row, has no pentathlon route.
bool isPentathlonRoute(int16_t routeNr);
// The navigation tests that fly a route, by number.
QList<int> navTestsOfRoute(int16_t routeNr);
// Stores the pentathlon navigation test (Competition.PentTestNr and gintPentTestNr).
void storePentathlonTest(int16_t navTestNr);

// Whether observations exist that edits of the route's targets could touch:
// the route's only test (made the current test while none is current), else
// every observation of the competition.
bool ObservationsExist(int16_t routeNr);
// The Observations rows of the navigation tests that fly the route, counted now.
int routeObservationCount(int16_t routeNr);

// What a navigation test flying a route holds that a change of the route's
// points (a point moved, renumbered or removed, the route replaced) changes.
struct FlownTest {
    int navTestNr = 0;
    int tracks = 0;   // crews with a track
    int planning = 0; // planning answers (GroundRes rows)
    int answers = 0;  // target answers given
    int times = 0;    // start-list rows with a take-off time
    int others = 0;   // other observations (NavTestOther rows)
    // What the change deletes from the test, one phrase each ("3 answers to
    // mark K at TP1"); the question names them and the change deletes them.
    QStringList deleted;
};
// The tests flying the route that hold a track, a planning answer or a
// target answer, in test order (take-off times counted beside).
std::vector<FlownTest> flownTestsOfRoute(int16_t routeNr);
// What one navigation test holds, counted now.
FlownTest heldByTest(int navTestNr);
// A test that holds a track or answers keeps its route: they were flown and
// given for it. The refusal naming what the test holds, or nothing.
std::optional<QString> testRouteChangeRefusal(int navTestNr);
// The question before such a change: `change` ("Deleting TP2"), each test,
// what it holds and what the change deletes from it, then `question`;
// empty when no test is flown. Every door that changes a flown route asks
// it and then does what it says.
QString flownRouteQuestion(const QString& change, const std::vector<FlownTest>& tests, const QString& question);

// What a point taken again from a file keeps where the file gives none: the
// stored target mark and description of the route's point sortKey, when that
// point has the name the file gives it (null values where none is stored).
struct HeldPointText {
    QVariant mark;
    QVariant description;
};
std::optional<HeldPointText> heldPointText(int16_t routeNr, int sortKey, const QString& name);

// Deletes the route's Canvas, Photo, SecretCp, DepArr and Waypoint rows and the
// route row in one transaction. A refused delete (a navigation test flies
// the route) rolls back every row and throws the database's error.
void deleteRouteRows(int16_t routeNr);

} // namespace orvane
