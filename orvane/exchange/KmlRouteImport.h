#pragma once
// One run of the KML route import: the ticked kinds of a route file replace
// the route's rows of those kinds, all or nothing.
//
//   KmlImportRun run = runKmlImport(text, kinds, route, ask);
//   switch (run.status) { ... }          // the window shows the boxes after the run
//
// The whole file is read and checked for the ticked kinds first
// (readKmlImport: a file it refuses is named in words and changes nothing),
// so the window asks its questions about what the file holds. The procedure-turn question is settled before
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

#include <exception>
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

// The ticked kinds of a file read and checked whole, before anything is
// asked or stored.
struct KmlImportRows {
    std::vector<KmlWaypoint> waypoints;
    std::vector<KmlCheckpoint> checkpoints;
    std::vector<KmlTarget> targets;
    std::vector<KmlDepArr> departures, arrivals;
    // Why the file cannot be imported, in words naming the placemark (a
    // name of no route point, a mark of none of the list, two placemarks
    // for one point, a position or a text its table does not take).
    std::optional<QString> refusal;
    QString duplicateName; // a secret checkpoint the file names twice
};
KmlImportRows readKmlImport(const QString& text, const KmlImportKinds& kinds);

struct KmlImportRun {
    enum class Status {
        Imported,            // committed
        Refused,             // the file cannot be read; `refusal` says why, nothing changed
        Failed,              // nothing changed; `failure` says why
        Stopped,             // No to the procedure-turn question; nothing changed
        DuplicateCheckpoint, // nothing changed; ask duplicateCheckpointQuestion
    };
    Status status = Status::Imported;
    QString refusal;                     // Refused: the sentence (readKmlImport)
    std::optional<Diagnostic> failure;   // the store's box (logged)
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

// The procedure-turn question about the file's points (asked only with a
// point chosen in the waypoint window): false for No, which ends the run.
bool procedureTurnAccepted(const KmlImportRows& rows, const KmlImportKinds& kinds, const KmlImportRoute& route,
                           const YesNoQuestion& ask = {});

// A store that ended without storing: the run with its status and box.
class KmlImportFailed : public std::exception {
public:
    explicit KmlImportFailed(KmlImportRun r) : run(std::move(r)) {}
    const char* what() const noexcept override;
    KmlImportRun run;
};
// The store alone (no question): one transaction (a savepoint inside the
// caller's) that deletes the ticked kinds and writes the file's rows; a
// refusal rolls it back and throws KmlImportFailed. It writes the route's
// rows only, the same each time it runs on the same file.
KmlImportRun storeKmlImport(const KmlImportRows& rows, const KmlImportKinds& kinds, const KmlImportRoute& route);

// Stores the rows read (readKmlImport) of the ticked kinds into the route:
// a refusal or a checkpoint named twice first, then the procedure-turn
// question (ask; empty: the prompt service), then storeKmlImport.
KmlImportRun runKmlImport(const KmlImportRows& rows, const KmlImportKinds& kinds, const KmlImportRoute& route,
                          const YesNoQuestion& ask = {});
// Reads text (a decoded route file) and stores it.
KmlImportRun runKmlImport(const QString& text, const KmlImportKinds& kinds, const KmlImportRoute& route,
                          const YesNoQuestion& ask = {});

// A point the file gives again (the stored point of its key has its name)
// keeps its stored target mark and description where the file gives none;
// a mark or description in the file replaces the stored one.
void keepMarks(std::vector<KmlWaypoint>& waypoints, int16_t routeNr);

// The question after a duplicate checkpoint, titled "Import route " + name.
QString duplicateCheckpointQuestion(const QString& checkpoint, const QString& routeName);
// The error box of the list of targets not imported (empty list: none).
std::optional<Diagnostic> notImportedDiagnostic(const QStringList& targets);

} // namespace orvane
