#pragma once
// The start-list grid's content without a widget: its column set (columns
// named by kind, so commands and checks never count columns), the rows of the
// grid's query, their cell texts, the colours that carry state and the cell
// tips the checks leave.
#include "navtests/StartListTime.h"
#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace orvane {

class Database;

enum class ColumnKind {
    StartNr, Wind, Name, Country, AcReg, AcType, Tas, TakeOff, TimeAtSp, TimeAtFp, EstLanding, Locked,
};

struct ColumnSpec {
    ColumnKind kind;
    QString header;
    int widthTwips;
    bool centred; // centred both ways; else left and vertically centred
};

class StartListColumns {
public:
    explicit StartListColumns(std::vector<ColumnSpec> specs);
    // The eleven columns of the navigation-test window.
    static StartListColumns standard();
    // Twelve columns: "Est. landing" before "Locked".
    static StartListColumns withEstimatedLanding();

    int count() const { return int(m_specs.size()); }
    const ColumnSpec& at(int column) const { return m_specs[size_t(column)]; }
    // The column of a kind; -1 when the set has none.
    int index(ColumnKind kind) const;
    bool has(ColumnKind kind) const { return index(kind) >= 0; }

private:
    std::vector<ColumnSpec> m_specs;
};

namespace gridcolour {
inline const QColor White(255, 255, 255);
inline const QColor Black(0, 0, 0);
inline const QColor SelectionBlue(0, 0, 255);
inline const QColor LockRed(255, 0, 0);
inline const QColor PentathlonGreen(192, 255, 192);
} // namespace gridcolour

// A competitor's flight-test wind as the grid shows it: direction, "°",
// "/", speed and " kt "; a Null part is empty.
QString windText(const std::optional<int>& dir, const std::optional<int>& speed);

// One row of the grid's query.
struct StartListGridRow {
    int compNr = 0;
    int startNr = 0;
    std::optional<int> windDir, windSpeed;
    bool locked = false;
    QString firstName, surname, country, aircraftReg, aircraftType;
    std::optional<int> tas;
    bool pent = false;
    std::optional<qint64> toTime, fpTime;
};

// The grid's rows for a test, in start order (StartNr, then CompNr). Every
// start-list row appears: a competitor whose aircraft is not registered shows
// an empty aircraft type.
std::vector<StartListGridRow> readStartListGrid(Database& db, int navTestNr);

// "Est. landing": the finish-point time plus the home-run minutes, taken to
// the whole second, as the time of day "hh:mm" (seconds dropped); empty when
// either value is missing. A cleared finish time (0) counts as midnight.
QString estimatedLanding(const std::optional<qint64>& fpMs, const std::optional<int>& homerunMinutes);

// The cell texts of a row. timeToRoute: minutes added for "Time at SP" (0
// after a clearing of times or when the test has none); homerun: minutes
// added to FPTime for "Est. landing".
QStringList startListCellTexts(const StartListGridRow& row, const StartListColumns& columns,
                               int timeToRoute, const std::optional<int>& homerun);

// The per-cell message table the checks fill: entries "message:width".
class CellTips {
public:
    void reset(int rows, int columns);
    void set(int row, int column, const QString& entry);
    // Empty for a cell outside the table or without a message.
    QString at(int row, int column) const;
    // Splits an entry at ":" into the text and the tip width in twips.
    static bool split(const QString& entry, QString* text, int* widthTwips);

private:
    int m_rows = 0, m_cols = 0;
    std::vector<QString> m_cells;
};

} // namespace orvane
