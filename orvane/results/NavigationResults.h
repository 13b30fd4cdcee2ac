#pragma once
// The navigation results of the result window: one test with its planning,
// timing, other-observation and (when asked) target columns, or two or three
// tests side by side with planning, timing and other observations each.
//
//   NavigationRequest req;                      // tests, gate half width, targets, classes
//   NavigationRun run = buildNavigationResults(req, timing, events);   // one test
//   NavigationRun all = buildNavigationAll(req, timing, events);       // two or three
//   if (run.completed) show(*run.rows);         // ranked, first row current
//
// A competitor whose timing or planning could not be evaluated shows "?" in
// that column and has neither a total nor a place: he is listed after every
// ranked competitor. A "?" for rows that were never entered counts 0.

#include "database/MemRecordset.h"
#include "results/FinalResults.h"
#include "results/NavigationPenalties.h"
#include "results/ResultRows.h"
#include "results/TeamRanking.h"

#include <memory>
#include <vector>

namespace orvane {

inline const QString kNavigationWindow = QStringLiteral("frmPrintResNavigation");

struct NavigationRequest {
    // One test, or two or three in the window's order.
    std::vector<ResultTest> tests;
    float gateHalfWidth = 0.5f;
    bool includeTargets = false; // one test: "Include Photos and Canvas Observations."
    ClassChoice classes;         // the class box
};

struct NavigationRun {
    std::unique_ptr<MemRecordset> rows;
    bool completed = false;     // ranked and ready to print
    bool withoutPhotos = false; // a competitor flew without photos
};

// The class at which a list reads a competitor's planning limits: the class
// chosen in the box, or his own while all classes are listed; 0 while
// handicap scoring is off.
int16_t planningClassOf(int compNr, const ClassChoice& classes);

NavigationRun buildNavigationResults(const NavigationRequest& request, TestTiming& timing, const ReportEvents& events);
NavigationRun buildNavigationAll(const NavigationRequest& request, TestTiming& timing, const ReportEvents& events);

// The navigation team rows of a completed one-test list: each member's
// planning (0 for "?"), flight (timing and other observations; "?" when his
// timing could not be evaluated) and special observations (four blanks
// without targets), his total and the team sums, by RankTeams.
// planningMissing is set when a listed member's planning shows "?". False,
// with the no-team box in diag, when no country forms a team.
bool buildNavigationTeams(MemRecordset& navRows, const QString& sizeText, bool includeTargets, MemRecordset& teams,
                          bool& planningMissing, Diagnostics* diag);

} // namespace orvane
