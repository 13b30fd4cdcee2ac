#pragma once
// The two route writers: a route's rows to a Google Earth KML document or to
// a SkyDemon flight plan, as text, and the save that replaces a file only by
// a whole new one.
//
//   RouteExportRows rows = readRouteExportRows(routeNr, withCheckpoints);  // 3021 without points
//   RouteExportText doc = kmlRouteDocument(name, rows, withCheckpoints);
//   if (doc.wellFormed) saveExportFile(path, doc.text);                      // throws on failure
//
// Positions: the route tables hold longitudes west positive; both files hold
// them east positive. Numbers always use "." as the decimal point.

#include "navigation/NavDiagnostic.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace orvane {

struct ExportPoint {
    QString name;        // the Waypoint text, or "SC" + leg + "/" + number
    double lat = 0;
    double lonWest = 0;
};

struct RouteExportRows {
    QList<ExportPoint> waypoints;   // every Waypoint row in WpSortKey order
    QList<ExportPoint> checkpoints; // SecretCp rows in LegNr, SCNr order
};

// The route's rows (checkpoints only when asked for). A route without any
// Waypoint row throws 3021, as the first read of the writers did.
RouteExportRows readRouteExportRows(int16_t routeNr, bool withCheckpoints);

struct RouteExportText {
    QString text;
    bool wellFormed = false; // the text parses as XML
    QString refusal;         // why it is not written (a name the file cannot hold), or ""
};

// A KML number: fixed notation, 15 significant digits, no trailing zeros or
// point, "." as the decimal point; 0 (and -0) is "0".
QString kmlNumber(double value);
// The KML document: route line "Bana" and the folder "TP" of the start,
// turning and finish points, and with checkpoints the folder "SC". A route
// or point name holding a sign XML cannot hold (kmlNameRefusal) gives no
// text but the refusal naming it.
RouteExportText kmlRouteDocument(const QString& routeName, const RouteExportRows& rows, bool withCheckpoints);

// A SkyDemon position "N590724.44 E0183915.56" (S and W for south and west,
// the fields from the absolute value; seconds are not carried into minutes).
QString skyDemonPosition(double lat, double lonWest);
// Whether the start-gate question is asked: the first row is "SG" with a
// latitude other than 0.
bool skyDemonAsksStartGate(const RouteExportRows& rows);
// The question, titled "Export SkyDemon".
QString skyDemonStartGateQuestion();
// The flight plan: from the start point (or with useStartGate from the
// start gate, then back to it) over the turning points to the finish point.
RouteExportText skyDemonPlan(const RouteExportRows& rows, bool useStartGate);

// Whether a text is well-formed XML.
bool isWellFormedXml(const QString& text);

// Writes the text in UTF-8 to path through a save file: an existing file is
// replaced only once the new one is whole. Returns whether a file was
// replaced. Throws orvane::Error 75 when the file cannot be written.
bool saveExportFile(const QString& path, const QString& text);

// The writers' outcome boxes, titled "Route export"; the success names the
// file written.
Diagnostic exportSuccessDiagnostic(const QString& routeName, const QString& path);
// The failure: "Export Unsuccessful", or the refusal naming what cannot be written.
Diagnostic exportFailureDiagnostic(const QString& refusal = QString());
// The box shown when an existing file was replaced.
Diagnostic fileReplacedDiagnostic(const QString& path);

} // namespace orvane
