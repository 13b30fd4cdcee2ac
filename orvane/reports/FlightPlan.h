#pragma once
// The computer flight plan of one competitor in one navigation test,
// UI-free: the rows read from the competition, the plan built from them (or
// the one message that stops it), and the two report layouts.
//
//   FlightPlanInput in = readFlightPlanInput(navTestNr, startNr);   // 3021 without the start-list row
//   FlightPlanBuild b = buildFlightPlan(in);                         // 11 / 94 thrown as orvane::Error
//   if (!b.plan) showDiagnostic(b.message);
//   else Report rpt = rptComputerFlightPlan(*b.plan);                // ...MSL when the route shows altitudes
//
// The legs run from the start point over the turning points to the finish
// point; each leg's heading and ground speed come from the wind triangle
// with the competitor's own air speed and the wind of his start-list row,
// its time from the navigation layer's planned leg time. Nothing here
// touches a global: the route's landing-gate option is read from its row.

#include "navigation/NavDiagnostic.h"
#include "platform/Report.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace orvane {

// One route row of the test (WpSortKey above 0), as stored.
struct FlightPlanPoint {
    int sortKey = 0;
    QString name;
    QVariant legDist, legTT, mapLegDist, mapTT, altitude;
    QString description;
};

struct FlightPlanInput {
    // The start-list row and its competitor.
    int startNr = 0;
    int compNr = 0;
    QString firstName, surname, aircraftReg;
    QVariant tas, windDir, windSpeed, toTime;
    // The test and its route.
    QVariant timeToRoute, timeToLG;
    QString routeName;
    QVariant mapScale;
    bool legsFromMap = false;
    bool optLG = false;
    bool optAlt = false;
    std::vector<FlightPlanPoint> points;
    // The preparation minutes of the competitor's class.
    int prepMinutes = 0;
};

// One line of the plan: the fields of the report's rows, as texts.
struct FlightPlanRow {
    QString leg, legDist, legTT, legHeading, legGS, legTime, accTime, wp, msl, procTurn;
    QString wp1, description1, wp2, description2;
};

struct FlightPlan {
    bool msl = false;   // the layout with the minimum-altitude column
    QString heading, startNo, name, acReg, wind, tas, endPlanning;
    std::vector<FlightPlanRow> rows;
};

// A plan, or the message that stops it (the plan is then empty).
struct FlightPlanBuild {
    std::optional<FlightPlan> plan;
    Diagnostic message;
};

// Reads the start-list row with that start number (3021 when there is none),
// the test's route rows in WpSortKey order and the preparation minutes.
FlightPlanInput readFlightPlanInput(int navTestNr, int startNr);

// Builds the plan. Messages: no wind on the start-list row, fewer than two
// route rows, a map leg without its distance, a wind the triangle cannot
// solve (or a ground speed below 0). Throws 11 for a ground speed that
// rounds to 0 or an air speed of 0, 94 for a Null the plan computes with.
FlightPlanBuild buildFlightPlan(const FlightPlanInput& in);

// rptComputerFlightPlan, or rptComputerFlightPlanMSL when plan.msl is set,
// with the plan's header texts and rows; the competition name and the
// application line are the print window's (PrintWindow::setupReport).
Report rptComputerFlightPlan(const FlightPlan& plan);

} // namespace orvane
