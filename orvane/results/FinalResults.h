#pragma once
// The final results: the rows of one or two navigation tests or of all three
// with every competitor's landings added, ranked, and the checks and landing
// totals they are built with. The final results window shows them; the
// debutant and female lists are the same builder on their own start lists.
//
//   FinalRequest req;                       // tests, list, gate width, factor, classes
//   FinalRun run = buildFinalResults(req, timing, events);
//   if (run.completed) show(*run.rows);     // ranked, first row current
//
// A competitor whose timing or planning could not be evaluated shows "?" in
// that test's flight or planning column, keeps his landing total, and has
// neither a total nor a place: he is listed after every ranked competitor.

#include "database/MemRecordset.h"
#include "results/NavigationPenalties.h"
#include "results/ResultRows.h"
#include "results/TeamRanking.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace orvane {

inline const QString kFinalWindow = QStringLiteral("frmPrintResFinalNew");

enum class FinalList { Main, Debutant, Female };

struct ResultTest {
    int16_t navTestNr = 0;
    QString routeName;
};

// One competitor of a test's start list as the final results read him.
struct FinalCompetitor {
    int16_t compNr = 0;
    QString surname, firstName, country;
    QVariant tas, windDir, windSpeed, toTime;
    bool deb = false;
};

// The competitors in competition on the test's start list (all, the
// debutants or the women), by competitor number, with the wind check and,
// for the main list, the check that every one of them, and nobody else, has
// planning answers, other observations and target observations in the test.
// None when the list must end: the check has shown its message.
std::optional<std::vector<FinalCompetitor>> CheckDataComplete(int16_t navTestNr, FinalList list,
                                                              const ReportEvents& events);

// The 33 fields of the final result rows.
std::unique_ptr<MemRecordset> newFinalRows();

// Scores every landing of the competitors in competition at class 0, and
// writes into each result row of such a competitor the sum times the factor
// (the factor box's text, in the user's locale) as PenLanding, adds it to a
// PenTot that holds a total, and sets the landing stars. Both are rounded
// half to even to 4 decimals. "No landing records in database." is shown
// when nobody has a landing, and the list goes on. False when the list must
// end: a factor that is not a number, or a landing the rule cannot score
// (the "Report View Summary" box is shown).
bool CollectLandingTotals(MemRecordset& rows, const QString& landingFactor, const ClassChoice& classes,
                          const ReportEvents& events);

struct FinalRequest {
    // One or two tests (the second after the first in the window's list), or
    // the three prepared tests with allThree.
    std::vector<ResultTest> tests;
    bool allThree = false;
    FinalList list = FinalList::Main;
    float gateHalfWidth = 0.5f; // NM; with handicap scoring and all three, each competitor's class's
    QString landingFactor;      // the factor box's text
    ClassChoice classes;
};

struct FinalRun {
    std::unique_ptr<MemRecordset> rows;
    bool completed = false;     // ranked and ready to print
    float gateHalfWidth = 0.5f; // the half width last used, for the report's line
};

FinalRun buildFinalResults(const FinalRequest& request, TestTiming& timing, const ReportEvents& events);

// The final team rows of a completed main list: each member's navigation
// penalty of each test (planning, flight, other and target observations; "?"
// for a test that could not be evaluated), his landings and total, and the
// team sums, by RankTeams. False, with the no-team box in diag, when no
// country forms a team of the size the box's text gives.
bool buildFinalTeams(MemRecordset& finalRows, const QString& sizeText, MemRecordset& teams,
                     Diagnostics* diag);

} // namespace orvane
