/*
 * Works out one competitor's navigation penalty in a test, part by part, and converts the sum into
 * points. The order of the steps matters: the route is checked first, then the timing is
 * evaluated, and its checkpoint rows tell the planning which legs need an answer. Observations
 * come last, because what is charged depends on whether the crew flew. A run-time error on the way
 * becomes a box and marks the parts as ended, and CountNav then returns the boxes without points.
 */
#include "pentathlon/PentNav.h"

#include "common/VbNumber.h"
#include "database/AppInfo.h"
#include "database/Globals.h"
#include "database/Recordset.h"
#include "judging/ObservationRecords.h"
#include "navigation/PlanningPenalty.h"
#include "navigation/modCollect.h"

#include <algorithm>
#include <map>

namespace orvane {

namespace {

// Two of these charges make 19998, which still fits 16 bits and leaves 12769 for timing and
// planning together.
constexpr int16_t kNoRows = 9999;

// A null QVariant would convert to 0 without a sound and be scored as a real wind, heading or
// time, so null raises the run-time error instead.
double required(const QVariant& v)
{
    if (IsNull(v))
        throw Error(err::InvalidUseOfNull);
    return v.toDouble();
}

// The sum is formed in double, so nothing wraps before CInt narrows it: 30000 + 5000 reaches CInt
// as 35000, beyond the 16-bit limit of 32767.
int16_t add16(int16_t a, qint32 b) { return CInt(double(a) + double(b)); }

} // namespace

Diagnostic pentNoLegBox()
{
    Diagnostic d;
    d.title = appTitle();
    d.text = QStringLiteral("This route has no leg!");
    d.icon = MsgIcon::Exclamation;
    return d;
}

bool pentRouteHasLeg(int16_t navTestNr)
{
    // BETWEEN includes both ends, so a route with just the sort keys 1 and 9 counts 2 and passes.
    // An unknown test joins to no rows, counts 0 and has no leg.
    return gcnnDatabase
               .scalar(QStringLiteral("SELECT count(*) FROM (NavTest INNER JOIN Waypoint ON "
                                      "NavTest.RouteNr = Waypoint.RouteNr) WHERE "
                                      "NavTest.NavTestNr = ? AND Waypoint.WpSortKey BETWEEN 1 AND 9"),
                       {int(navTestNr)})
               .toLongLong()
        >= 2;
}

namespace {

// The planning: leg k of the checkpoint list with the answer row of leg k
// (LegNr), every allowance at class 0, the sum capped before the late flight
// plan and the late leaving of the planning room of the last leg's answer
// row. A leg without its answer leaves the planning unevaluated and is
// named (planningLegsWithoutAnswer), never answered by another leg's row.
void planning(PentNavParts& parts, int16_t navTestNr, int16_t compNr)
{
    Recordset answers(gcnnDatabase,
                      QStringLiteral("SELECT GroundRes.LegNr, GroundRes.CalcLegTH, GroundRes.CalcTimeOnLeg, "
                                     "GroundRes.OptFlightPlan, GroundRes.OptLeaveRoom, NavTest.CalcWindDir, "
                                     "NavTest.CalcWindSpeed "
                                     "FROM GroundRes INNER JOIN NavTest ON GroundRes.NavTestNr = NavTest.NavTestNr "
                                     "WHERE GroundRes.CompNr = ? AND NavTest.NavTestNr = ? ORDER BY GroundRes.LegNr"),
                      {int(compNr), int(navTestNr)});
    const qint64 count = answers.RecordCount();
    // Without a single answer row the planning is 0 rather than none, so CountNav can still add up
    // a total; planningAnswers stays false to tell this from a planning that earned 0.
    if (count == 0) {
        parts.planning = 0;
        return;
    }
    parts.planningAnswers = true;
    // Positions count from 1, as setAbsolutePosition is given them below. If a leg has several
    // answer rows, the last one read wins.
    std::map<int, int> rowOfLeg; // leg -> position of its answer row
    for (int position = 1; !answers.isEOF(); answers.MoveNext(), ++position)
        rowOfLeg[answers.value(QStringLiteral("LegNr")).toInt()] = position;
    int lastLeg = 0;
    // This pass gathers the missing legs before anything is calculated, so all of them are named
    // at once and rowOfLeg.at in the second loop finds a row for each leg it asks for. Secret
    // checkpoints are passed over in both loops, and the two conditions must stay alike.
    for (const TimingRow& row : parts.timingRows)
        if (row.kind != TimingRowKind::SecretCp && row.leg >= 1) {
            lastLeg = std::max(lastLeg, int(row.leg));
            if (!rowOfLeg.count(row.leg) && !parts.planningLegsWithoutAnswer.contains(row.leg))
                parts.planningLegsWithoutAnswer << row.leg;
        }
    if (!parts.planningLegsWithoutAnswer.isEmpty()) {
        parts.planning.reset();
        return;
    }
    const double tas = required(
        gcnnDatabase.scalar(QStringLiteral("SELECT TAS FROM Competitor WHERE CompNr = ?"), {int(compNr)}));
    const PlanningAllowances allowances = planningAllowancesOf(0);
    bool complete = true;
    for (const TimingRow& row : parts.timingRows) {
        if (row.kind == TimingRowKind::SecretCp || row.leg < 1)
            continue;
        answers.setAbsolutePosition(rowOfLeg.at(row.leg));
        auto leg = CalcPlanningLeg(int16_t(row.leg), row.legTC, row.legDist, tas,
                                   required(answers.value(QStringLiteral("CalcWindDir"))),
                                   required(answers.value(QStringLiteral("CalcWindSpeed"))),
                                   required(answers.value(QStringLiteral("CalcLegTH"))),
                                   required(answers.value(QStringLiteral("CalcTimeOnLeg"))), allowances,
                                   &parts.boxes);
        // One leg that cannot be calculated leaves the planning unset, but the loop goes on, so
        // the other legs still reach planningLegs.
        if (leg)
            parts.planningLegs.push_back(*leg);
        else
            complete = false;
    }
    if (!complete)
        return;
    answers.setAbsolutePosition(rowOfLeg.at(lastLeg));
    // The answer row of the last leg is the current one.
    const PlanningPen pen = CountPlanningPen(parts.planningLegs, answers.value(QStringLiteral("OptFlightPlan")).toInt(),
                                             answers.value(QStringLiteral("OptLeaveRoom")).toInt(), allowances);
    parts.planning = pen.PenTot;
}


} // namespace

TimingOptions pentNavTimingOptions(bool singlePrecisionGate)
{
    TimingOptions o;
    o.variant = TimingVariant::Pentathlon;
    o.singlePrecisionGate = singlePrecisionGate;
    return o;
}

// Parts filled before an error stay in the result, so a caller has to look at ended before using
// any of them.
PentNavParts evaluatePentNav(FlightTimingContext& test, int16_t compNr, const QString& errorTitle)
{
    PentNavParts parts;
    const int16_t navTestNr = test.navTestNr();
    const auto errorBox = [&](const Error& e) { return errorDiagnostic(errorTitle, e, false, MsgIcon::None); };
    try {
        if (!pentRouteHasLeg(navTestNr)) {
            parts.boxes.push_back(pentNoLegBox());
            parts.ended = true;
            return parts;
        }
        const TimingInput& in = test.load(compNr);
        TimingResult timing = evaluateTiming(in);
        for (Diagnostic& d : timing.diagnostics) {
            // A numbered error is rebuilt so that it appears under errorTitle. Its text has the
            // form "number  description", and the part after the double space is taken: "94
            // Invalid use of Null" yields "Invalid use of Null".
            if (timing.status == TimingStatus::Error && d.number != 0)
                parts.boxes.push_back(errorBox(Error(d.number, d.text.mid(d.text.indexOf(QLatin1String("  ")) + 2))));
            else
                parts.boxes.push_back(d);
        }
        if (timing.status == TimingStatus::Error || timing.status == TimingStatus::MissingMapLeg) {
            parts.ended = true;
            return parts;
        }
        parts.timingRows = std::move(timing.rows);
        // Too strong a wind leaves the timing empty without ending the computation; planning and
        // observations are still evaluated.
        if (timing.status != TimingStatus::WindTooStrong)
            parts.timing = CInt(double(timing.total));

        planning(parts, navTestNr, compNr);
        // The result is dropped on purpose: the conversion is there for its range check, so that a
        // planning total beyond 16 bits goes to the catch below and ends the computation.
        if (parts.planning)
            CInt(double(*parts.planning));

        // A crew who did not fly is charged as every result list charges
        // him: on a route without targets there is nothing he missed.
        parts.flown = flewTest(gcnnDatabase, navTestNr, compNr);
        const ChargedObservations charged =
            chargedObservations(gcnnDatabase, navTestNr, compNr, parts.flown, gintPenalty);
        parts.other = OtherObsPenalty(charged.other, gintPenalty, 0);
        parts.targets = TargetObsPenalty(charged.targets, gintPenalty, 0);
        if (!parts.flown && parts.targets.noRows && !testHasTargets(gcnnDatabase, navTestNr))
            parts.targets.noRows = false;
    } catch (const Error& e) {
        parts.boxes.push_back(errorBox(e));
        parts.ended = true;
    }
    return parts;
}

int16_t pentNavPoints(const PentNavParts& parts, double total)
{
    // The total is ignored for a crew who did not fly. For one who did, a total of 400 gives 1100
    // - 140 = 960.
    return parts.flown ? pentPenaltyPoints(1100, 0.35, total) : kPentNotEnteredPoints;
}

PentPoints CountNav(FlightTimingContext& test, int16_t compNr)
{
    PentNavParts parts = evaluatePentNav(test, compNr);
    PentPoints r;
    // The boxes are moved out, so parts.boxes must not be read after this; the box about missing
    // answers is appended behind them.
    r.boxes = std::move(parts.boxes);
    r.planningLegsWithoutAnswer = parts.planningLegsWithoutAnswer;
    PlanningGaps gaps;
    gaps.add(test.navTestNr(), compNr, parts.planningLegsWithoutAnswer);
    if (const auto box = gaps.box())
        r.boxes.push_back(*box);
    if (parts.ended)
        return r;
    // This comes before the test for unevaluated parts, so a crew without a track gets the fixed
    // points even if timing or planning is empty.
    if (!parts.flown) {
        r.notFlown = true;
        r.points = pointsText(pentNavPoints(parts, 0));
        return r;
    }
    if (!parts.timing || !parts.planning)
        return r;
    // Each addition is range-checked on its own. Timing 120, planning 60, targets without rows and
    // 40 for the others give 10219; 0.35 x 10219 is far above 1100, so the points end at the lower
    // limit of 300.
    try {
        int16_t total = 0;
        total = add16(total, *parts.timing);
        total = add16(total, *parts.planning);
        total = add16(total, parts.targets.noRows ? kNoRows : parts.targets.total);
        total = add16(total, parts.other.noRows ? kNoRows : parts.other.total);
        r.points = pointsText(pentNavPoints(parts, total));
    } catch (const Error& e) {
        r.boxes.push_back(errorDiagnostic(kCountNavTitle, e, false, MsgIcon::None));
    }
    return r;
}

PentPoints CountNav(int16_t compNr, int16_t navTestNr)
{
    // This context serves one call; a caller with several competitors of the same test can share
    // one through the other overload.
    FlightTimingContext test(navTestNr, pentNavTimingOptions(false));
    return CountNav(test, compNr);
}

} // namespace orvane
