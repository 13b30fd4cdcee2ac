/*
 * Scores one competitor's flight in one navigation test, as texts ready for a result list.
 * CountTestPenalties runs timing, planning, other observations and targets in that order, filling
 * one TestPenalties and passing message boxes to the caller's events as they arise. Timing comes
 * through a TestTiming source; EngineTiming keeps one context per test and gate half width, and
 * can hold results evaluated ahead by prepare until timing collects them. CheckTestRoute is the
 * separate check of the route and its legs.
 */
#include "results/NavigationPenalties.h"

#include "common/VbNumber.h"
#include "database/AppInfo.h"
#include "database/Globals.h"
#include "navigation/modCollect.h"
#include "judging/ObservationPenalty.h"
#include "judging/ObservationRecords.h"
#include "navigation/FlightTiming.h"
#include "navigation/PlanningPenalty.h"
#include "results/ResultRows.h"

#include <algorithm>

namespace orvane {

// Defined here because the header only forward-declares FlightTimingContext, and destroying the
// unique_ptr map needs the complete type.
EngineTiming::EngineTiming() = default;
EngineTiming::~EngineTiming() = default;

FlightTimingContext& EngineTiming::test(int16_t navTestNr, float gateHalfWidth)
{
    // A new key gets a null pointer, filled below. The half width is compared exactly, so 0.5f and
    // 0.49f have separate contexts.
    auto& test = m_tests[{navTestNr, gateHalfWidth}];
    if (!test) {
        TimingOptions options;
        options.variant = TimingVariant::Summary;
        options.gateHalfWidth = gateHalfWidth;
        test = std::make_unique<FlightTimingContext>(navTestNr, options);
    }
    return *test;
}

QString EngineTiming::timing(int16_t navTestNr, int16_t compNr, float gateHalfWidth, Diagnostics& boxes)
{
    // A prepared result serves one call: it is erased once handed out, and a second request for
    // the same flight goes through CountTimePen.
    auto ready = m_prepared.find({navTestNr, gateHalfWidth, compNr});
    if (ready == m_prepared.end())
        return test(navTestNr, gateHalfWidth).CountTimePen(compNr, &boxes);
    boxes.insert(boxes.end(), ready->second.boxes.begin(), ready->second.boxes.end());
    // Copied before the erase, which destroys the entry holding it.
    const QString text = ready->second.text;
    m_prepared.erase(ready);
    return text;
}

void EngineTiming::prepare(int16_t navTestNr, float gateHalfWidth, const std::vector<int16_t>& compNrs)
{
    const std::vector<TimingResult> results = test(navTestNr, gateHalfWidth).evaluateMany(compNrs);
    for (size_t i = 0; i < compNrs.size() && i < results.size(); ++i) {
        const TimingResult& r = results[i];
        // A failed evaluation is stored as an empty text, which evaluated() reads as not
        // evaluated; its boxes are kept for timing() to hand over.
        m_prepared[{navTestNr, gateHalfWidth, compNrs[i]}] =
            Prepared{isFailure(r.status) ? QString() : QString::number(r.total), r.diagnostics};
    }
}

Diagnostic resultMessage(const QString& text, const QString& title, MsgIcon icon)
{
    Diagnostic d;
    d.title = title.isEmpty() ? appTitle() : title;
    d.text = text;
    d.icon = icon;
    return d;
}

bool CheckTestRoute(int16_t navTestNr, float gateHalfWidth, const ReportEvents& events)
{
    Diagnostics boxes;
    auto routeData = CollectRouteData(navTestNr, &boxes);
    // Sent before the result is tested, so the messages also reach the user when no route data
    // came back.
    sendBoxes(events, boxes);
    if (!routeData)
        return false;
    if (routeData->RecordCount() < 2) {
        sendWait(events, false);
        sendBox(events, resultMessage(QStringLiteral("This route has no leg!")));
        return false;
    }
    int16_t count = 0;
    boxes.clear();
    auto legs = CollectRouteTempData(navTestNr, gateHalfWidth, count, &boxes);
    sendBoxes(events, boxes);
    // A count of -1 ends the list even if a leg table was returned.
    return legs && count != -1;
}

std::optional<double> TestPenalties::total() const
{
    // Only an empty timing or an unevaluated planning withholds the total; a "?" among the
    // observations does not.
    if (!evaluated())
        return std::nullopt;
    return roundHalfEven(columnTotal({planning, timing, otherObs, obsWP, obsCanv, obsPhoto}));
}

namespace {

void scorePlanning(int16_t navTestNr, int16_t compNr, const TestPenaltyOptions& options, const ReportEvents& events,
                   TestPenalties& out)
{
    PlanningOptions planning;
    planning.legsFromLegTable = true;
    planning.capAtClassZero = true;
    planning.flagsFromLastRow = true;
    planning.strictAnswers = true;
    Diagnostics boxes;
    auto result = PlanningPenaltyOf(navTestNr, compNr, options.planningClass, planning, &boxes, options.errorObject,
                                    options.errorProcedure);
    sendBoxes(events, boxes);
    // The boxes have already gone out, so the list stops without a second message.
    if (!result)
        throw ListStopped{};
    // planningEvaluated stays true here, unlike the missing pen below, so total() can still give a
    // value.
    if (result->noAnswers) {
        out.noPlanningAnswers = true;
        out.planning = kMissingData;
        return;
    }
    // Stored before the pen is tested, so the list can name the legs even when planning is not
    // evaluated.
    out.planningLegsWithoutAnswer = result->legsWithoutAnswer;
    if (!result->pen) {
        // A leg without a wind solution (its box is shown) or without an
        // answer (the list names it): the planning is not evaluated.
        out.planningEvaluated = false;
        out.planning = kMissingData;
        return;
    }
    out.planning = CStr(result->pen->PenTot);
}

void scoreOtherObservations(const ChargedObservations& charged, TestPenalties& out)
{
    const OtherPenalty p = OtherObsPenalty(charged.other, gintPenalty, 0);
    out.otherObs = p.noRows ? kMissingData : CStr(p.total);
}

void scoreTargets(int16_t navTestNr, const ChargedObservations& charged, const TestPenaltyOptions& options,
                  TestPenalties& out)
{
    if (!options.includeTargets)
        return;
    TargetPenalty p = TargetObsPenalty(charged.targets, gintPenalty, 0);
    // A route without targets asks for no answers: nothing is missing.
    if (p.noRows && !testHasTargets(gcnnDatabase, navTestNr))
        p.noRows = false;
    // The final form fills obsAll alone: the three separate target texts stay empty and
    // withoutPhotos stays false.
    if (options.finalForm) {
        out.obsAll = p.noRows ? kMissingData : CStr(p.total);
        return;
    }
    if (p.noRows) {
        out.obsWP = out.obsCanv = out.obsPhoto = kMissingData;
        return;
    }
    out.obsWP = CStr(p.turningPoints);
    out.obsCanv = CStr(p.canvas);
    if (p.withoutPhotos()) {
        out.obsPhoto = kWithoutPhotos;
        out.withoutPhotos = true;
    } else {
        out.obsPhoto = CStr(p.photos);
    }
}

} // namespace

TestPenalties CountTestPenalties(int16_t navTestNr, int16_t compNr, float gateHalfWidth,
                                 const TestPenaltyOptions& options, TestTiming& timing, const ReportEvents& events)
{
    TestPenalties out;
    Diagnostics boxes;
    out.timing = timing.timing(navTestNr, compNr, gateHalfWidth, boxes);
    // A box with a nonzero number marks a run-time error; plain messages carry 0 and do not count.
    out.timingError = std::any_of(boxes.begin(), boxes.end(), [](const Diagnostic& d) { return d.number != 0; });
    sendBoxes(events, boxes);
    scorePlanning(navTestNr, compNr, options, events, out);
    // Needed first, because the charging of observations depends on whether he flew.
    out.flown = flewTest(gcnnDatabase, navTestNr, compNr);
    const ChargedObservations charged = chargedObservations(gcnnDatabase, navTestNr, compNr, out.flown, gintPenalty);
    scoreOtherObservations(charged, out);
    scoreTargets(navTestNr, charged, options, out);
    return out;
}

} // namespace orvane
