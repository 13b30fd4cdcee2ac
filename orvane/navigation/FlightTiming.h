#pragma once
// The timing evaluation of one competitor in one navigation test, read from
// the program's database.
#include "navigation/TimingEngine.h"
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace orvane {

class Database;
class FlightReader;

// The timing of many competitors in one navigation test (a result list): the
// test's route, secret checkpoints and penalty allowances are read once, and
// each competitor's start-list row and track through queries prepared once.
//
//   FlightTimingContext test(navTestNr, options);
//   for (int16_t compNr : test.competitors())
//       show(compNr, test.CountTimePen(compNr, &diag));
//
// A failure to read the test is reported for each competitor, as scoring one
// competitor alone reports it.
class FlightTimingContext {
public:
    FlightTimingContext(int16_t navTestNr, const TimingOptions& options);
    ~FlightTimingContext();
    FlightTimingContext(const FlightTimingContext&) = delete;
    FlightTimingContext& operator=(const FlightTimingContext&) = delete;

    int16_t navTestNr() const { return m_navTestNr; }
    // The competitors of the test's start list, in start order.
    std::vector<int16_t> competitors();
    // The values of one competitor's flight (valid until the next call).
    // Throws orvane::Error.
    const TimingInput& load(int16_t compNr);
    // As EvaluateFlightTiming and CountTimePen_New for this test.
    TimingResult evaluate(int16_t compNr, const QString& errorObject = QStringLiteral("modAvFormulas"),
                          const QString& errorProcedure = QStringLiteral("CountTimePen_New"));
    QString CountTimePen(int16_t compNr, Diagnostics* diag = nullptr);
    // evaluate() for each competitor given, results in the same order. With
    // the test's file on disk and no transaction open on it, the flights are
    // read and evaluated on up to `workers` threads (0: one per processor),
    // each reading on a read-only connection of its own; the results are
    // those of evaluate(), one by one. Diagnostics are handed back, never
    // shown: call it from the thread that owns the connection.
    std::vector<TimingResult> evaluateMany(const std::vector<int16_t>& compNrs, int workers = 0,
                                           const QString& errorObject = QStringLiteral("modAvFormulas"),
                                           const QString& errorProcedure = QStringLiteral("CountTimePen_New"));

private:
    void readTest();
    bool canReadBeside() const;
    int16_t m_navTestNr;
    Database& m_db;
    quint64 m_serial;
    bool m_readsApproval;
    TimingInput m_in;                  // the test's values and the last competitor's
    std::exception_ptr m_testFailure;  // reading the test failed
    std::unique_ptr<FlightReader> m_reader;
};

// Reads the start-list row, the competitor, the route, the checkpoints, the
// track and the allowances, and evaluates. A run-time error gives status
// Error and the error box titled "errorObject/errorProcedure" (logged).
TimingInput LoadFlightTiming(int16_t navTestNr, int16_t compNr, const TimingOptions& options);
TimingResult EvaluateFlightTiming(int16_t navTestNr, int16_t compNr, const TimingOptions& options,
                                  const QString& errorObject = QStringLiteral("modAvFormulas"),
                                  const QString& errorProcedure = QStringLiteral("CountTimePen_New"));

// The competitor's total timing penalty in the test as text, with the given
// gate half width (NM) at every gate. "" when the flight could not be
// evaluated: callers read "" as "not evaluated", never as 0. The boxes to
// show (missing wind, missing map leg, wind too strong, unapproved track,
// run-time error) are added to `diag`.
QString CountTimePen_New(int16_t navTestNr, int16_t compNr, float gateHalfWidth, Diagnostics* diag = nullptr);

} // namespace orvane
