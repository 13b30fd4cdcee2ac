#pragma once
// The printouts of the competition record window and the penalty-allowance
// window: a list of captions and values under a title, grouped where the
// window groups them, with the program's footer.
//
//   std::optional<Record> row = competition();
//   Report rpt = rptCompetition(competitionSheet(row ? &*row : nullptr));
//   Report allowances = rptPenalty(1, penaltyValuesOf(gcnnDatabase, 1), "Swedish Nationals");
//   rpt.layout().pageText(0);     // what the page shows, for a test

#include "database/PenaltyTable.h"
#include "platform/Report.h"

#include <QString>

#include <array>
#include <cstdint>

namespace orvane {

class Database;
class Record;

// What the competition record's page shows, as the window shows it.
struct CompetitionSheet {
    QString name;
    QString date;
    QString organizer;
    QString airport;
    int runway = 0;       // 1 to 18; 0 when none is stored
    int view = 0;         // TrueBrg; 0 when none is stored
    QString judge;
    QString jury;
    QString director;
    QString trophySet;    // the name of the chosen trophy set
    bool pentathlon = false;
    bool shared = false;
    QString masterFile;   // a sub competition's master database
    bool useDap = false;
};

// The sheet of a competition row (read as far as the schema has the
// columns; the trophy set's name from the settings section "Trophy"); an
// empty sheet without a row.
CompetitionSheet competitionSheet(const Record* row);

// "Competition": one page with the record's texts, the runway and its
// reciprocal, the view, the judge, the chairman of the jury or the director,
// the trophy set and the three switches.
Report rptCompetition(const CompetitionSheet& sheet);

using PenaltyValues = std::array<int16_t, PenaltyTable::IndexCount>;

// The allowances of one handicap class as the window shows them: the
// class's own rows, the standard value where it has none.
PenaltyValues penaltyValuesOf(Database& db, int handiClass);

// "Penalty Allowances": the allowances of one class, under the captions of
// the window's four pages in the window's order.
Report rptPenalty(int handiClass, const PenaltyValues& values, const QString& competitionName);

} // namespace orvane
