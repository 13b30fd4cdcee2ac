#pragma once
// The flight-test summary of one navigation test: every listed competitor of
// the start list with his timing penalty, other observations, optionally his
// turning-point, canvas and photo target penalties, his total and his place.
//
//   FlightSummaryRequest req;
//   req.navTestNr = 1;
//   req.gateWidthText = " +/- 0.5 NM";
//   req.includeTargets = true;
//   std::optional<FlightSummary> s = Report_CompFlightAll(req, events);   // boxes, progress, wait
//   if (s) showReport(rptResFlightSummary(*s, req));
//
// Every penalty is computed afresh at class 0; nothing is stored. A
// competitor whose timing could not be evaluated has "?" as his timing, no
// total and no place, and is listed after every ranked competitor.

#include "database/MemRecordset.h"
#include "platform/Report.h"
#include "results/ReportEvents.h"
#include "results/ResultRows.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace orvane {

// The gate half width of a gate-width text: its third blank-separated word in
// the user's locale (" +/- 0.5 NM" gives 0.5). Error 9 with fewer words, 13
// when that word is no number.
float gateHalfWidthOf(const QString& gateWidthText);
// "Gate width: +/-" and the half width as its shortest text and " NM".
QString gateWidthLabel(float halfWidth);

struct FlightSummaryRequest {
    int16_t navTestNr = 0;
    QString gateWidthText = QStringLiteral(" +/- 0.5 NM");
    bool includeTargets = false;   // "Include Photos and Canvas Observations."
    bool preliminary = false;      // "Preliminary"
    ClassChoice classes;           // handicap scoring, "All" or the class
    bool classGateWidth = false;   // some class has a gate width of its own
    int gateWidthClass = 0;        // the last such class
    int workers = 0;               // timing threads (0: one per processor)
    // CompName of the window's competition record; none when the window
    // never opened it (the run then fails with error 3021).
    std::optional<QString> compName;
};

struct FlightSummary {
    // Pos, CompNr, Competitor, Country, WindDir, WindSpeed, TAS, ToTime,
    // PenTiming, PenOtherObs, PenObsWP, PenObsCanv, PenObsPhoto, PenTot and
    // the six marks, ranked.
    MemRecordset rows;
    QString routeName;
    QString trophy;              // GetTrophy("Flight")
    QString compName;
    float halfWidth = 0.5f;
    bool photoWithout = false;   // some competitor flew without photos
};

// Builds the ranked rows. Boxes, progress and the wait go to events; nullopt
// when the run ended without a report (its boxes sent).
std::optional<FlightSummary> Report_CompFlightAll(const FlightSummaryRequest& request, const ReportEvents& events);

// The report "Result Flight Summary" of the rows, with the competition's
// name, the page set-up of the result reports and the footer.
Report rptResFlightSummary(FlightSummary& summary, const FlightSummaryRequest& request);

} // namespace orvane
