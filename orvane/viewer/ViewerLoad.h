#pragma once
// The flight viewer's loaders: the route of a test, its departure and
// arrival points, one competitor's track and start-list values, and his
// planned leg times. They read the program's database (gcnnDatabase), fill
// one ViewerData and show nothing: a box they would show (the missing track,
// "Wind speed is too high!", a run-time error titled "frmResult/Load_...")
// is added to diag, and what was filled before an error stays.
//
//   Diagnostics diag;
//   if (Load_TrackData(d, "3", "12", &diag) > 0) {   // rows read
//       Load_RouteData(d, {3, pictureTwips, true, mintRunway}, &diag);
//       Load_TestPar(d, firstTestText, &diag);
//   }
//   showDiagnostics(diag);                            // in the window
#include "navigation/NavDiagnostic.h"
#include "viewer/ViewerData.h"

namespace orvane::viewer {

struct RouteLoadArgs {
    double navTestNr = 0;
    QSizeF picture;          // the route map's size in twips (for the fit)
    bool compShown = false;  // a competitor is shown: his runways choose the gates
    int runway = 0;          // the route overview's runway (mintRunway)
};

// The route of a test: mvarRoute, mvarSC, the map frame and the route's
// options; writes the current-route mirrors gbolOpt* as it reads them.
// False after an error (its box in diag).
bool Load_RouteData(ViewerData& d, const RouteLoadArgs& args, Diagnostics* diag = nullptr);
// The departure and arrival points of a route (nothing while gbolUseDap is off).
bool Load_DepArrData(ViewerData& d, int routeNr, Diagnostics* diag = nullptr);

// The competitor's track and start-list values. A non-empty text replaces
// mstrNavTestNr (mstrCompNr). Returns the number of track rows read; 0 when
// the competitor has no track (the missing-track box in diag; the data stays
// as it was). writeSettings: store "ResultSRW" and "ResultLRW" as the viewer
// does (the print window writes none).
qint32 Load_TrackData(ViewerData& d, const QString& navTestNr, const QString& compNr, Diagnostics* diag = nullptr,
                      bool writeSettings = true);

// The competitor's ground speed and planned times on the loaded route.
// firstTestText: the text of the tree's first test node.
bool Load_TestPar(ViewerData& d, const QString& firstTestText, Diagnostics* diag = nullptr);

// The box that ends a loader: "number  description" under "frmResult/proc", logged.
Diagnostic viewerErrorBox(const QString& procedure, const std::exception& e);

} // namespace orvane::viewer
