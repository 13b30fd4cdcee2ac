#pragma once
// The penalties of one competitor in one navigation test as the navigation
// and final result lists score them: timing, flight planning, the seven
// other observations and the target answers, every allowance but the
// planning limits at class 0.
//
//   EngineTiming timing;                       // or a table of texts in tests
//   TestPenalties p = CountTestPenalties(test, comp, 0.5f, options, timing, events);
//   if (!p.evaluated()) ...                     // "?" where the flight goes, no total
//
// What the lists interleave with their scoring (the boxes of the timing and
// of the wind triangle, the competition-record check, the progress bar and
// the hourglass) goes through the ReportEvents of the list: the window shows
// each box at once through the prompt service, tests and benchmarks record them.

#include "navigation/NavDiagnostic.h"
#include "results/ReportEvents.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace orvane {

class FlightTimingContext;

// Where a result list takes the timing penalty of a flight from.
class TestTiming {
public:
    virtual ~TestTiming() = default;
    // The text CountTimePen_New gives: the whole-number penalty, or "" when
    // the flight could not be evaluated. Its boxes go to `boxes`.
    virtual QString timing(int16_t navTestNr, int16_t compNr, float gateHalfWidth, Diagnostics& boxes) = 0;
    // The competitors a list is about to score in a test at one half width:
    // a source may evaluate them ahead, together.
    virtual void prepare(int16_t navTestNr, float gateHalfWidth, const std::vector<int16_t>& compNrs)
    {
        (void)navTestNr, (void)gateHalfWidth, (void)compNrs;
    }
};

// The timing engine; each test is read once per gate half width.
class EngineTiming final : public TestTiming {
public:
    EngineTiming();
    ~EngineTiming() override;
    QString timing(int16_t navTestNr, int16_t compNr, float gateHalfWidth, Diagnostics& boxes) override;
    // Reads and evaluates the flights on worker threads; their boxes are
    // given back competitor by competitor, as each is scored.
    void prepare(int16_t navTestNr, float gateHalfWidth, const std::vector<int16_t>& compNrs) override;

private:
    struct Prepared {
        QString text;
        Diagnostics boxes;
    };
    FlightTimingContext& test(int16_t navTestNr, float gateHalfWidth);
    std::map<std::pair<int16_t, float>, std::unique_ptr<FlightTimingContext>> m_tests;
    std::map<std::tuple<int16_t, float, int16_t>, Prepared> m_prepared;
};

// Thrown when a list ends after its boxes were shown (a stop of the list's
// own, or an error whose box the scoring has already given).
struct ListStopped {};

struct TestPenaltyOptions {
    bool includeTargets = true;
    // The final results' form: one target text for every kind, a photo
    // answered "w" adding nothing and giving no "Without".
    bool finalForm = false;
    // The class at which the heading and time limits (indexes 0 to 3) are read.
    int16_t planningClass = 0;
    // The error box of the calling list ("object/procedure").
    QString errorObject;
    QString errorProcedure;
};

struct TestPenalties {
    QString timing;       // "" when the flight could not be evaluated
    bool timingError = false; // a run-time error stopped the timing (its box is shown)
    QString planning;     // a number, or "?" (no answers, or a leg without a wind solution)
    bool noPlanningAnswers = false;
    bool planningEvaluated = true; // false: a leg had no wind solution or no answer
    // The legs of the route without his answer: the list names them with
    // every other such crew in one box at its end (PlanningGaps).
    QList<int> planningLegsWithoutAnswer;
    QString otherObs;     // a number or "?"
    QString obsWP, obsCanv, obsPhoto; // numbers, "?", "Without"; "" without targets
    QString obsAll;       // the final form's one target text: a number or "?"
    bool withoutPhotos = false;
    // False for a crew without a track in the test: he did not fly it. His
    // timing is charged as a whole and his observations as a flight that
    // answered no target (chargedObservations); the lists mark him and rank
    // him after every crew who flew the test.
    bool flown = true;

    bool evaluated() const { return !timing.isEmpty() && planningEvaluated; }
    // The whole-number total of the six columns; none when not evaluated.
    std::optional<double> total() const;
};

// Scores one competitor in one test. A run-time failure throws
// orvane::Error for the caller's handler; a failure whose box was already
// shown (the planning's own error box, a map leg without its distance)
// throws ListStopped.
TestPenalties CountTestPenalties(int16_t navTestNr, int16_t compNr, float gateHalfWidth,
                                 const TestPenaltyOptions& options, TestTiming& timing, const ReportEvents& events);

// A message of a result list: the application title unless it has one.
Diagnostic resultMessage(const QString& text, const QString& title = QString(),
                         MsgIcon icon = MsgIcon::Exclamation);

// The route check every list makes before it scores a test: at least two
// route points ("This route has no leg!"), and a leg table that can be built
// (its own message about map distances). False, with the message shown,
// when the list must end.
bool CheckTestRoute(int16_t navTestNr, float gateHalfWidth, const ReportEvents& events);

} // namespace orvane
