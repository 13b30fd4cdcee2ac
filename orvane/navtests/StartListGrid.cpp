/*
 * Produces the texts of the start-list grid from the database rows. readStartListGrid fetches the
 * rows, a StartListColumns object fixes which columns exist and in what order, and
 * startListCellTexts combines the two into one text per column. Times stay in milliseconds until a
 * cell is written, and a missing value ends as an empty text. CellTips is a separate table of
 * messages addressed by row and column.
 */
#include "navtests/StartListGrid.h"
#include "database/Database.h"
#include "database/Recordset.h"
#include "common/VbFormat.h"

#include <QTime>

namespace orvane {

namespace {

// The order here is the order on screen. "Locked" must stay last, because withEstimatedLanding
// inserts its column just before the final entry.
std::vector<ColumnSpec> standardSpecs()
{
    return {
        {ColumnKind::StartNr, QStringLiteral("Start Nr"), 675, true},
        {ColumnKind::Wind, QStringLiteral("Wind"), 800, false},
        {ColumnKind::Name, QStringLiteral("Name"), 2150, false},
        {ColumnKind::Country, QStringLiteral("Country"), 900, false},
        {ColumnKind::AcReg, QStringLiteral("AC reg."), 900, false},
        {ColumnKind::AcType, QStringLiteral("AC type"), 900, false},
        {ColumnKind::Tas, QStringLiteral("TAS [kt]"), 700, true},
        {ColumnKind::TakeOff, QStringLiteral("T off time"), 900, true},
        {ColumnKind::TimeAtSp, QStringLiteral("Time at SP"), 900, true},
        {ColumnKind::TimeAtFp, QStringLiteral("Time at FP"), 900, true},
        {ColumnKind::Locked, QStringLiteral("Locked"), 675, true},
    };
}

QString optText(const std::optional<int>& v)
{
    return v ? QString::number(*v) : QString();
}

// The addition happens only when there is a time, so a missing take-off does not turn into a bare
// offset.
QString optTime(const std::optional<qint64>& ms, qint64 add = 0)
{
    return ms ? defaultTimeText(*ms + add) : QString();
}

} // namespace

StartListColumns::StartListColumns(std::vector<ColumnSpec> specs) : m_specs(std::move(specs)) {}

StartListColumns StartListColumns::standard()
{
    return StartListColumns(standardSpecs());
}

StartListColumns StartListColumns::withEstimatedLanding()
{
    std::vector<ColumnSpec> s = standardSpecs();
    s.insert(s.end() - 1, ColumnSpec{ColumnKind::EstLanding, QStringLiteral("Est. landing"), 900, true});
    return StartListColumns(std::move(s));
}

int StartListColumns::index(ColumnKind kind) const
{
    for (size_t i = 0; i < m_specs.size(); ++i)
        if (m_specs[i].kind == kind)
            return int(i);
    return -1;
}

// The signs are written even without values: 270 and 12 give "270°/12 kt ", two Nulls give "°/ kt
// ".
QString windText(const std::optional<int>& dir, const std::optional<int>& speed)
{
    return optText(dir) + QChar(0x00B0) + QLatin1Char('/') + optText(speed) + QStringLiteral(" kt ");
}

std::vector<StartListGridRow> readStartListGrid(Database& db, int navTestNr)
{
    std::vector<StartListGridRow> rows;
    Statement q(db, QStringLiteral(
        "SELECT o.CompNr, o.StartNr, o.WindDir, o.WindSpeed, o.Locked, c.FirstName, c.Surname, c.Country, "
        "c.AircraftReg, a.AircraftType, c.TAS, c.Pent, o.ToTime, o.FPTime "
        "FROM \"Order\" o INNER JOIN Competitor c ON c.CompNr = o.CompNr "
        "LEFT JOIN Aircraft a ON a.AircraftReg = c.AircraftReg "
        "WHERE o.NavTestNr = ? ORDER BY o.StartNr, o.CompNr"));
    q.bind({navTestNr});
    // The value numbers follow the order of the SELECT list, so a column added or moved there must
    // be matched here. Wind and TAS stay optional to keep Null apart from 0.
    while (q.step()) {
        StartListGridRow r;
        r.compNr = q.value(0).toInt();
        r.startNr = q.value(1).toInt();
        r.windDir = optionalInt(q.value(2));
        r.windSpeed = optionalInt(q.value(3));
        r.locked = isTrue(q.value(4));
        r.firstName = q.value(5).toString();
        r.surname = q.value(6).toString();
        r.country = q.value(7).toString();
        r.aircraftReg = q.value(8).toString();
        r.aircraftType = q.value(9).toString();
        r.tas = optionalInt(q.value(10));
        r.pent = isTrue(q.value(11));
        r.toTime = storedMs(q.value(12));
        r.fpTime = storedMs(q.value(13));
        rows.push_back(r);
    }
    return rows;
}

QString estimatedLanding(const std::optional<qint64>& fpMs, const std::optional<int>& homerunMinutes)
{
    if (!fpMs || !homerunMinutes)
        return QString();
    // The sum is rounded and wrapped into one day before formatting, which keeps it valid for
    // QTime and within int. 23:50 plus 20 minutes gives "00:10"; 10:29:59.7 plus 30 minutes rounds
    // to 11:00:00 and gives "11:00", not "10:59".
    const qint64 ms = timeOfDayToSecond(*fpMs + qint64(*homerunMinutes) * MsPerMinute);
    return vbFormat(QTime::fromMSecsSinceStartOfDay(int(ms)), QStringLiteral("hh:mm"));
}

QStringList startListCellTexts(const StartListGridRow& row, const StartListColumns& columns, int timeToRoute,
                               const std::optional<int>& homerun)
{
    QStringList texts;
    // Each kind must add exactly one text. A kind without a case would add none and move all later
    // cells one column to the left, and exchangeGridRows pairs texts with columns by index.
    for (int c = 0; c < columns.count(); ++c) {
        switch (columns.at(c).kind) {
        case ColumnKind::StartNr: texts << QString::number(row.startNr); break;
        case ColumnKind::Wind: texts << windText(row.windDir, row.windSpeed); break;
        case ColumnKind::Name: texts << row.firstName + QLatin1Char(' ') + row.surname; break;
        case ColumnKind::Country: texts << row.country; break;
        case ColumnKind::AcReg: texts << row.aircraftReg; break;
        case ColumnKind::AcType: texts << row.aircraftType; break;
        case ColumnKind::Tas: texts << optText(row.tas); break;
        case ColumnKind::TakeOff: texts << optTime(row.toTime); break;
        case ColumnKind::TimeAtSp: texts << optTime(row.toTime, qint64(timeToRoute) * MsPerMinute); break;
        case ColumnKind::TimeAtFp: texts << optTime(row.fpTime); break;
        case ColumnKind::EstLanding:
            texts << estimatedLanding(row.fpTime, homerun);
            break;
        case ColumnKind::Locked: texts << (row.locked ? QStringLiteral("yes") : QStringLiteral("no")); break;
        }
    }
    return texts;
}

// One extra row and column make index 0 usable beside the cells counted from 1. reset(3, 11) gives
// 4 by 12, or 48 cells. Earlier messages are erased.
void CellTips::reset(int rows, int columns)
{
    m_rows = rows + 1;
    m_cols = columns + 1;
    m_cells.assign(size_t(m_rows) * size_t(m_cols), QString());
}

void CellTips::set(int row, int column, const QString& entry)
{
    // Cells lie row after row: with 12 columns, row 2, column 5 is entry 29. A position outside
    // the table is ignored, as is any position before the first reset.
    if (row >= 0 && row < m_rows && column >= 0 && column < m_cols)
        m_cells[size_t(row) * size_t(m_cols) + size_t(column)] = entry;
}

QString CellTips::at(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_cols)
        return QString();
    return m_cells[size_t(row) * size_t(m_cols) + size_t(column)];
}

bool CellTips::split(const QString& entry, QString* text, int* widthTwips)
{
    // The last colon is the separator, so the message may contain colons itself: "Start
    // 10:30:1500" splits into "Start 10:30" and 1500. Without a colon both outputs stay untouched;
    // a width that is not a number becomes 0.
    const int colon = entry.lastIndexOf(QLatin1Char(':'));
    if (entry.isEmpty() || colon < 0)
        return false;
    *text = entry.left(colon);
    *widthTwips = entry.mid(colon + 1).toInt();
    return true;
}

} // namespace orvane
