#pragma once
// One run of the KML route import: the ticked kinds of a route file replace
// the route's rows of those kinds, all or nothing.
//
//   KmlImportRun run = runKmlImport(text, kinds, route, ask);
//   switch (run.status) { ... }          // the window shows the boxes after the run
//
// The whole file is read and checked for the ticked kinds first (a reader's
// failure changes nothing). The procedure-turn question is settled before
// anything is written; No ends the run. Then one transaction deletes the
// ticked kinds (canvas, photo, checkpoints, route points, departure, arrival
// points), stores the route points, recomputes the legs (RouteReload), stores
// the checkpoints and their preliminary distances (PrelimDistances), places
// and stores the targets on the legs, and stores the departure and arrival
// points. A refusal of the database, or a box of RouteReload or
// PrelimDistances, rolls the whole run back. No box is shown here.

#include "exchange/KmlRouteReaders.h"
#include "navigation/NavDiagnostic.h"
#include "navigation/RouteServices.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvane {

struct KmlImportKinds {
    bool routePoints = false;
    bool checkpoints = false;
    bool canvas = false;
    bool photo = false;
    bool departures = false;
    bool arrivals = false;
    bool any() const { return routePoints || checkpoints || canvas || photo || departures || arrivals; }
};

struct KmlImportRun {
    enum class Status {
        Imported,            // committed
        Failed,              // nothing changed; `failure` says why
        Stopped,             // No to the procedure-turn question; nothing changed
        DuplicateCheckpoint, // nothing changed; ask duplicateCheckpointQuestion
    };
    Status status = Status::Imported;
    std::optional<Diagnostic> failure;   // the reader's or the store's box (logged)
    QString duplicateName;               // the checkpoint that stands twice
    std::optional<Diagnostic> routeInfo; // PrelimDistances' notice, when checkpoints were imported
    int canvasCount = 0;                 // the route's Canvas rows after the run
    int photoCount = 0;                  // the route's Photo rows after the run
    QStringList notImported;             // targets that fit no leg, in file order
};

// The route the run works on, taken once when it starts (route number and
// map scale from the route window, the turning point its waypoint window
// shows, for the procedure-turn question).
using KmlImportRoute = RouteWindowValues;

// Reads and stores the ticked kinds of text (a decoded route file) into the
// route. ask: the procedure-turn question (empty: the prompt service).
KmlImportRun runKmlImport(const QString& text, const KmlImportKinds& kinds, const KmlImportRoute& route,
                          const YesNoQuestion& ask = {});

// A point the file gives again (the stored point of its key has its name)
// keeps its stored target mark and description where the file gives none;
// a mark or description in the file replaces the stored one.
void keepMarks(std::vector<KmlWaypoint>& waypoints, int16_t routeNr);

// The stored marks of the route's points that importing the file's points
// changes ("mark K at TP1 becomes C", "mark A at TP3 goes with TP3"), for
// the question before the import; none when the file cannot be read.
QStringList kmlMarkChanges(const QString& text, int16_t routeNr);

// The question after a duplicate checkpoint, titled "Import route " + name.
QString duplicateCheckpointQuestion(const QString& checkpoint, const QString& routeName);
// The error box of the list of targets not imported (empty list: none).
std::optional<Diagnostic> notImportedDiagnostic(const QStringList& targets);

} // namespace orvane
