#pragma once
// The landing results: the detailed sheet of one competitor, the list of all
// competitors with the landing factor and their did-not-start marks, and the
// landing teams. Every landing's amounts come from the landing rule
// (judging/LandingPenalty.h); nothing here writes to the database.
//
//   const float factor = landingFactor(cboFactor->currentText());     // "0,5" reads 0.5
//   LandingSheet sheet = buildLandingSheet(readLandings(db, compNr), factor, gintPenalty);
//   Report rpt = rptResLandingDetails(sheet, {competition, name, reg});
//
//   LandingListRequest req{factor, classChoice};
//   Diagnostics diag;
//   MemRecordset list;
//   if (buildLandingList(db, req, gintPenalty, list, &diag)) ...  // ranked, "DNS" marked
//   Report all = rptResLandingSummary(list, captions);
//   Report teams = rptResLandingTeam(teamRows, captions);

#include "database/MemRecordset.h"
#include "database/PenaltyTable.h"
#include "judging/LandingPenalty.h"
#include "navigation/NavDiagnostic.h"
#include "platform/Report.h"
#include "results/ResultRows.h"
#include "results/TeamRanking.h"

#include <QString>

#include <vector>

namespace orvane {

class Database;

// The landing factor of the window's box: the leading number of its text
// after every "," (and the user's decimal sign where it is neither "." nor
// ",") has become "." (a text without a number gives 0), in single precision.
float landingFactor(const QString& text);
// The factor as the captions print it (the user's decimal sign).
QString landingFactorText(float factor);

// ---- Detailed sheet

// The 27 rows of the sheet (fields Group, SubCat, Box, Dist, "PenLanding 1"
// to "PenLanding 4", PenLanding) and the total of its last row.
struct LandingSheet {
    MemRecordset rows;
    double total = 0;
};

// Scores the landings at class 0 (rows of types other than 1 to 4 are passed
// over). A flag without a value, or box B or C without a distance, throws 94;
// a sub total beyond 16 bits throws 6.
LandingSheet buildLandingSheet(const std::vector<LandingRow>& landings, float factor, const PenaltyTable& table);

struct LandingSheetCaptions {
    QString competition;
    QString name;        // "Surname FirstName"
    QString aircraftReg;
};
Report rptResLandingDetails(const LandingSheet& sheet, const LandingSheetCaptions& captions);

// ---- Results list

struct LandingListRequest {
    float factor = 1;
    ClassChoice classes;
};

// The list rows (Pos, Competitor, Country, PenL1-PenL4, PenTot, DNS,
// StarLand1-StarLand4, StarTot), ranked and with "DNS" over the place of a
// competitor whose landing 1 has box 99, left on the first row. Without any
// landing row of a competitor in competition: false and "No landing records
// in database." in diag. A class with no competitor throws 3021.
bool buildLandingList(Database& db, const LandingListRequest& request, const PenaltyTable& table,
                      MemRecordset& rows, Diagnostics* diag = nullptr);

struct LandingListCaptions {
    QString competition;
    QString trophy;
    float factor = 1;
    bool preliminary = false;
    ClassChoice classes;
};
Report rptResLandingSummary(MemRecordset& rows, const LandingListCaptions& captions);

// ---- Teams

// The team rule of the landing list: members' Competitor, PenL1-PenL4 and
// PenTot, the lowest sum first.
TeamRule landingTeamRule();
Report rptResLandingTeam(MemRecordset& teams, const LandingListCaptions& captions);

} // namespace orvane
