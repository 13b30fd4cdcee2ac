#pragma once
// The program-wide state the shared services read and write: the open
// competition database and its flags, the penalty table, the call trace, the
// log, and the values other areas set that these services need (per-user
// folder, printer, current test, route mirrors, display settings).
//
// There is no shared competition record set: read the competition row with
// competition() (database/Connect.h), which gives each caller its own
// snapshot, or "absent" when the table has no row.
// The window registry (gfrmCalling, gbytFormOpen) lives with the windows.

#include "database/Database.h"
#include "database/PenaltyTable.h"
#include "quillet/Quillet.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace orvane {

// ---- The open competition database (set by Connect / CreateDB)
inline Database gcnnDatabase;        // the one connection of the program
inline QString gstrDbPath;           // path of the open file; "" when none
inline QString gstrDbVersion;        // "2.4.8" .. "2.7.6", compared as text
inline bool gbolOldDb = false;       // Waypoint.WpSortKey is declared BYTE
inline bool gbolLegDistBool = false; // Route.OptLegDist is declared BIT
inline bool gbolSM2024 = false;      // CompName contains "DI 2024"
inline bool gbolCompetitors = false; // table Competitor has rows

// ---- Competition flags (SetGlobal)
inline bool gbolPent = false;
inline int16_t gintPentTestNr = 0;
inline bool gbolSharedComp = false;
inline bool gbolMaster = false;
inline QString gstrMasterFile;
inline QString gstrMasterName;
inline bool gbolRecalShared = false;
inline bool gbolUseDap = false;
inline bool gbolDepPoints = false;
inline bool gbolArrPoints = false;
inline bool gbolJudge = false;
inline bool gbolJury = false;
inline bool gbolDirector = false;
inline int16_t gintTrophy = 0;
inline int16_t gintRunway = 0;

// ---- Handicap
inline bool gbolOptHandicap = false;  // Competition.OptHandicap
inline int16_t gintHandiClasses = 0;  // Competition.HandiClasses
inline bool gbolHandicap = false;     // handicap scoring on (nothing turns it on)
inline int16_t gintHandiClass = 0;    // the class being scored
inline int16_t gintCompNr = 0;        // last number HandicapClassOf looked up

// ---- Penalty allowances (Load_Penalty)
inline PenaltyTable gintPenalty;
inline uint8_t gbytPenaltyLoaded = 0;  // 255 when rows were loaded, else 0
inline bool gbolGateWidthClasses = false; // some class has its own index 81

// ---- Call trace, log and per-user folder
inline QString gstrCallTrace;          // "object.proc-" entries, newest first
inline std::unique_ptr<Quillet> gobjLog; // the day's log (OpenDayLog)
inline bool gbolLogOn = false;         // error logging is on
inline QString gstrLogPath;            // the day's log file; "" when none
inline QString gstrUserFolder;         // per-user folder, ends with "/"

// ---- Items of the last SplitList of the program ([0] is item 1):
//      gstrSplit = SplitList(text, fillEmpty);  (common/Paths.h)
inline QStringList gstrSplit;

// ---- Set by the main window and the settings
inline QString gstrAppVersion;
inline QString gstrDateFormat;         // short date format in small letters
inline QString gstrPrinterName;

// ---- Current navigation test and the current route's options
inline int16_t gintNavTestNr = 0;
inline bool gbolOptSG = false;
inline bool gbolOptLG = false;
inline bool gbolOptLegDist = false;
inline bool gbolOptAlt = false;
inline bool gbolOptWpOnly = false;
inline bool gbolOptMaxAlt = false;

// ---- Display settings of the Settings menu
inline double gdblGateHalfWidth = 0.5; // NM: 0.5 for a total gate width of 1.0 NM
inline int16_t gintLatLonFormat = 0;   // 0 "DDD,dddddd", 1 "DDD:MM.mmmm", 2 "DDD:MM:SS.ss"
inline bool gbolShowLabels = false;

} // namespace orvane
