#pragma once
// The target observation results: one report per target kind of one test
// (turning-point canvases "w", canvases along the route "c", photos "p"),
// built by one builder and laid out by one routine from the kind's table
// entry, and the summary over one, two or three tests. Every answer's penalty
// comes from the observation rule (judging/ObservationPenalty.h) at class 0.
//
//   std::vector<ObservationRow> obs = readObservationRows(db);      // every test, in competition
//   TargetRows rows = buildTargetRows(canvasTargets(), obs, request, gintPenalty);
//   DataSort(rows.rows, "Place");                                    // places, then the order asked for
//   Report rpt = rptTargetReport(canvasTargets(), rows, captions);
//
//   std::vector<SummaryTest> tests = summaryTests(prepared, route1, route2);
//   MemRecordset sum;
//   if (buildObservationSummary(tests, obs, gintPenalty, sum, &diag)) ...

#include "database/MemRecordset.h"
#include "database/PenaltyTable.h"
#include "navigation/NavDiagnostic.h"
#include "platform/Report.h"
#include "platform/ReportPattern.h"
#include "results/ResultRows.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace orvane {

class Database;

// One Observations row of a competitor in competition.
struct ObservationRow {
    int compNr = 0;
    QString competitor; // "Surname FirstName"
    QVariant country;
    int navTestNr = 0;
    QString target;
    int targetNr = 0;
    QVariant observation; // Null when missing
    // The crew has no track in the test: he did not fly it, and the row is
    // one the result lists charge him with (chargedObservations).
    bool notFlown = false;
};

// The Observations rows of every test for the competitors in competition,
// ordered by NavTestNr, CompNr, Target, TargetNr. A crew of a test's start
// list who did not fly it (no track) has, in place of his stored rows, the
// rows every result list charges him with: each target with an answer field
// "not seen" (his stored answer where the table charges it more), marked
// notFlown.
std::vector<ObservationRow> readObservationRows(Database& db, const PenaltyTable& table);

// What a target report differs in.
struct TargetReportKind {
    QString target;          // "w", "c", "p"
    QString prefix;          // "PenWP", "PenCanv", "PenPh"
    int fields = 0;          // result fields: 9, 15, 20
    int columns = 0;         // report columns: 9, 15, 10
    int countryWidth = 10;
    bool otherAnswerZero = false;  // any other answer gives 0 (else its column stays empty)
    bool (*differs)(int handiClass) = nullptr; // the star test
    bool excludesNoPhotoClasses = false;
    bool turningPointHeadings = false;        // "SP", "TP1" ... "FP"
    QString reportName;
    QString caption;         // the report window's
    QString heading;         // before "Route "
    QString columnsCaption;  // over the target columns
    int leftMargin = 1500;
    int reportWidth = 10050;
};
const TargetReportKind& waypointTargets();
const TargetReportKind& canvasTargets();
const TargetReportKind& photoTargets();

struct TargetReportRequest {
    int navTestNr = 0;
    ClassChoice classes;
    // Per handicap class (index = class): a competitor of it flew without photos.
    std::vector<bool> classNoPhoto;
};

struct TargetRows {
    MemRecordset rows;        // Pos, Competitor, Country, the target fields, PenTot, StarTot, NotFlown
    int highestTarget = 0;    // the highest target number met in the taken rows of the kind
    int differentTargets = 0; // how many different target numbers were met
    int lastClass = 0;        // the class of the test's last row looked up
    // The points of the test's route (WpSortKey 1 to 9): the turning-point
    // targets' headings run SP, TP1 ... FP over them, whichever were answered.
    int routePoints = 0;
};

// Builds the rows of one kind. A row of the kind whose target number has no
// column is passed over without an answer and otherwise throws 9. A crew
// who did not fly the test is marked " (not flown)" behind his name.
TargetRows buildTargetRows(const TargetReportKind& kind, const std::vector<ObservationRow>& observations,
                           const TargetReportRequest& request, const PenaltyTable& table);

// The window's ranking: places by the shared ranking (a crew who did not fly
// a test of the list after every crew who flew more of them), then the order
// by competitor when the sort text is exactly "Competitor". Throws 3021 for a
// set without rows.
void DataSort(MemRecordset& rows, const QString& sortText);

struct ObservationCaptions {
    QString competition;
    QString routeName;
    int navTestNr = 0;  // the test of a report of one test, named beside its route
    bool preliminary = false;
    ClassChoice classes;
    bool lastClassWithoutPhotos = false; // the photo report's exclusion caption
    QString trophy;                      // the summary
};

// The left edge of target column i (1-based) of the canvas and photo reports.
double targetColumnLeft(int i, const TargetRows& rows);
// The layout of a target report. The turning-point report needs a row
// (3021 without).
Report rptTargetReport(const TargetReportKind& kind, TargetRows& rows, const ObservationCaptions& captions);

// ---- Summary

struct SummaryTest {
    int navTestNr = 0;
    QString routeName;
};
// The tests of the summary: route1 -1 the first three prepared tests; else
// route 1's test and, when route2 is above 0, route 2's test.
std::vector<SummaryTest> summaryTests(const QList<PreparedTest>& prepared, int route1, int route2);

// The summary rows (Pos, CompNr, Competitor, Country, PenWpT1 .. PenPhT3,
// NoPhoto, PenTot, NotFlown). False, with the refusal in diag, when the tests
// do not hold the same competitors. A crew who did not fly a test is marked
// behind his name (" (not flown)", or " (test 1 not flown)" over several).
bool buildObservationSummary(const std::vector<SummaryTest>& tests, const std::vector<ObservationRow>& observations,
                             const PenaltyTable& table, MemRecordset& rows, Diagnostics* diag = nullptr);
Report rptResObsSummary(MemRecordset& rows, const std::vector<SummaryTest>& tests,
                        const ObservationCaptions& captions);

} // namespace orvane
