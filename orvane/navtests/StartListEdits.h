#pragma once
// The start-list edits of the navigation-test window as values: each computes
// the row changes it makes, and `applyRowChanges` writes them in one
// transaction. Positions and grid rows count from 1 in start order.
#include "navtests/StartListGrid.h"
#include <QVariantMap>
#include <optional>
#include <vector>

namespace orvane {

class Database;

namespace edittext {
inline const QString SelectCompetitor = QStringLiteral("Select Competitor!");
inline const QString SelectCompetitorTitle = QStringLiteral("Navigation test");
} // namespace edittext

// One start-list row as the edits see it.
struct StartListPlace {
    int compNr = 0;
    int startNr = 0;
    std::optional<int> windDir, windSpeed;
    std::optional<qint64> toTime, fpTime; // ms
    bool locked = false;
};

// The test's rows in start order (StartNr, then CompNr).
std::vector<StartListPlace> readStartListPlaces(Database& db, int navTestNr);

// The columns one row gets: "StartNr", "WindDir", "WindSpeed", "ToTime",
// "FPTime" or "Locked"; times as days, an invalid value writes Null.
struct RowChange {
    int compNr = 0;
    int position = 0; // grid row the competitor had before the edit
    QVariantMap fields;
};

enum class EditStatus {
    Done,
    Nothing,           // nothing to do: no change, no message
    SelectCompetitor,  // "Select Competitor!"
    Error,             // run-time error `errorNumber`, nothing stored
};

struct EditResult {
    EditStatus status = EditStatus::Done;
    long errorNumber = 0;
    std::vector<RowChange> changes;
    int upperRow = 0; // moves: the upper of the two rows exchanged
};

// Writes the changes in one transaction.
void applyRowChanges(Database& db, int navTestNr, const std::vector<RowChange>& changes);

// Moves the competitor with start number s one place up: refused for the
// first competitor and below a locked one. Both competitors' times move by
// the take-off interval (minutes).
EditResult moveUp(const std::vector<StartListPlace>& places, int s, const std::optional<int>& timeDiffStart);
// Moves it one place down: refused for the last competitor and for a locked one.
EditResult moveDown(const std::vector<StartListPlace>& places, int s, const std::optional<int>& timeDiffStart);

// The grid rows of a move (moveUp or moveDown, Done): the descriptive cells
// change places and the three time cells show what the move stored for the
// competitor now in the row (timeToRoute minutes added for "Time at SP";
// empty where it has no time), as the grid shows times (defaultTimeText).
// Start number, lock and estimated landing stay.
void exchangeGridRows(QStringList& upper, QStringList& lower, const StartListColumns& columns, const EditResult& move,
                      int timeToRoute);

// Adds minutes to ToTime and FPTime of the row at selRow and every later row.
EditResult shiftTimes(const std::vector<StartListPlace>& places, int selRow, int minutes);

// The single take-off time editor's text: every "__" becomes "00" (written
// back into the text), then it must read as hh, mm and ss; else empty.
std::optional<qint64> editorTakeOffTime(QString& text, QChar separator);
// What the editor says of a text editorTakeOffTime does not read: the form
// with the box's separator and the ranges of its parts.
QString editorTimeRefusal(QChar separator);
// Stores one competitor's take-off time (the row at position).
EditResult setTakeOffTime(const std::vector<StartListPlace>& places, int position, qint64 toTime);

// Exchanges the two competitors picked by start number: each takes the
// other's start number and slot times. Nothing when either is missing.
EditResult swapCompetitors(const std::vector<StartListPlace>& places, int firstStartNr, int secondStartNr);

// A drag of the competitor at row from onto row to: the places keep their
// start number, wind and times (each written only when the place has it);
// the competitors between move one place towards the source.
EditResult dropCompetitor(const std::vector<StartListPlace>& places, int from, int to);

// A lock click on row sel: locking takes rows 1 to sel, unlocking takes sel
// and the locked rows below it (the walk stops at a row already unlocked).
struct LockWalk {
    bool locking = false;
    std::vector<int> rows;            // rows written, in walk order
    std::optional<bool> allLocked;    // the new "every row locked" flag, when it changes
};
LockWalk lockClick(const std::vector<bool>& locked, int sel);
std::vector<RowChange> lockChanges(const std::vector<StartListPlace>& places, const LockWalk& walk);

// The picks of the name column.
struct StartListPicks {
    bool firstPicked = false, secondPicked = false;
    int firstStartNr = 0, secondStartNr = 0;
};

enum class NameClick {
    MarkOnly,    // a locked row: the next unlocked row below is marked, no pick
    FirstPick,
    SecondPick,
};

struct NameClickResult {
    NameClick kind = NameClick::MarkOnly;
    int markRow = 0; // 0: nothing marked
};

// A name click on row (the row's start number text read from the grid).
NameClickResult nameClick(StartListPicks& picks, const std::vector<bool>& locked, int row, int startNr);

} // namespace orvane
