#pragma once
// The detailed flight report of one competitor in one navigation test: the
// gate timing of every route point and secret checkpoint (the timing engine
// with the detailed report's options), the other observations, the optional
// target observations and the totals.
//
//   FlightDetailsRequest req;
//   req.navTestNr = 1; req.compNr = 7; req.gateWidthText = " +/- 0.5 NM";
//   std::optional<FlightDetails> d = Report_CompFlightDet(req, events);
//   if (d) showReport(rptResFlightDetails(*d, req));
//
// Every total is a signed 16-bit number: a sum beyond that range ends the run
// with 6 "Overflow" and no report.

#include "database/MemRecordset.h"
#include "platform/Report.h"
#include "results/ReportEvents.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane {

struct FlightDetailsRequest {
    int16_t navTestNr = 0;
    int16_t compNr = 0;
    QString gateWidthText = QStringLiteral(" +/- 0.5 NM");
    bool includeTargets = false; // the target rows (the window never asks for them)
    bool hideDistTime = false;   // "Hide dist. and time"
    // CompName of the window's competition record; none when the window
    // never opened it (the run then fails with error 3021).
    std::optional<QString> compName;
};

// The row keys after the route rows.
enum FlightDetailKey : int16_t {
    KeyTimingTotal = 10,
    KeyBlankBeforeTakeOff = 12,
    KeyTakeOff = 13,
    KeyProcedureTurns = 14,
    KeyAltitude = 15,
    KeyCircling = 16,
    KeyArrDep = 17,
    KeyDownwind = 18,
    KeyEnvelope = 19,
    KeyFlightTotal = 21,
    KeyBlankBeforeTargets = 22,
    KeyWaypointTargets = 23,
    KeyEnrouteTargets = 24,
    KeyPhotos = 26,
    KeyGrandTotal = 27,
};

struct FlightDetails {
    // Leg, txtInfo, Wp, Timed, LegDist, LegTC, Latitude, Longitude,
    // dblTimeCalc, TimeCalc, dblTimeObs, TimeObs, TimeErr, Pen, txtPen,
    // txtPenTot, PenTot, StarErr, StarPen; sorted by Leg, LegDist.
    MemRecordset rows;
    QString compName;
    QString routeName;
    QVariant testDate;      // NavTest.Date
    QVariant startNr;
    QString name;           // Surname, a blank, FirstName
    QString aircraftReg;
    float halfWidth = 0.5f; // of the gate-width list
    int handiClass = 0;     // the class scored (0 unless handicap scoring is on)
    bool handicap = false;  // handicap scoring was on
};

std::optional<FlightDetails> Report_CompFlightDet(const FlightDetailsRequest& request, const ReportEvents& events);

// The crews the detailed flight report is offered for in a test: every crew
// with a track in it and every crew of its start list, a crew of the start
// list without a track marked " (not flown)" (his report adds up his charge);
// "Surname FirstName", sorted without regard to case. None while the test
// holds no track at all.
struct FlightDetailCrew {
    int compNr = 0;
    QString text;
};
std::vector<FlightDetailCrew> flightDetailCrews(int16_t navTestNr);

// The report "Result Flight Details".
Report rptResFlightDetails(FlightDetails& details, const FlightDetailsRequest& request);

} // namespace orvane
