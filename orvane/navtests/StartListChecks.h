#pragma once
// The start-list checks: take-off spacing, finish-point spacing and aircraft
// re-use between competitors in start order, with the shading of a shared
// aircraft's second to sixth use. Values in, findings per cell out; the
// window paints them and keeps the tips.
#include "navtests/StartListGrid.h"
#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace orvane {

class Database;

namespace checktext {
inline const QString NoTimeConstants = QStringLiteral("Time constants must be set before Takeoff Times are calculatd!");
inline const QString MissingTakeOff = QStringLiteral("Takeoff time is missing for at least one competitor!");
inline const QString MissingTakeOffTitle = QStringLiteral("Navigation test");
} // namespace checktext

struct CheckRow {
    std::optional<qint64> toTime, fpTime; // ms
    QString aircraft;                     // the aircraft cell's text
};

struct CheckConstants {
    std::optional<int> timeToRoute, timeDiffStart, timeDiffGoal, timeForHomerun, timeForAircraftReUse;
};

enum class CheckStatus {
    Done,
    EmptyList,          // nothing happens
    NoTimeConstants,    // message, nothing marked
    NoFirstTime,        // silent: times not calculated yet
    MissingSecondTime,  // message, nothing marked
    StoppedAtMissing,   // silent stop at a later row without take-off time
    Error,              // run-time error (a take-off time without finish-point time)
};

// One cell's new look; cells not listed keep theirs.
struct CellPaint {
    int row = 0;
    ColumnKind column = ColumnKind::TakeOff;
    QColor back, fore;
};

struct CellTip {
    int row = 0;
    ColumnKind column = ColumnKind::TakeOff;
    QString entry; // "message:width"
};

struct CheckResult {
    CheckStatus status = CheckStatus::Done;
    long errorNumber = 0;
    bool tipsReset = false;          // the tip table starts empty (sized by the grid)
    std::vector<CellPaint> paints;   // in order
    std::vector<CellTip> tips;       // written after the reset
    int currentRow = 0;              // the grid row the check left current (aircraft column)
};

// "n sec" up to 60 seconds, else "m min s sec".
QString shortfallText(qint64 seconds);
// The shading of an aircraft's k-th use: RGB(100, G, 225) for k = 2..6.
std::optional<QColor> aircraftShade(int useNr);

CheckResult checkStartList(const std::vector<CheckRow>& rows, const CheckConstants& constants);

// The rows and constants of a test: times from the start list (StartNr, then
// CompNr order), aircraft texts as given (the grid's cells).
CheckConstants readCheckConstants(Database& db, int navTestNr);
std::vector<CheckRow> readCheckRows(Database& db, int navTestNr, const QStringList& aircraftTexts);

} // namespace orvane
