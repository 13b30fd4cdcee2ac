/*
 * Turns stored observation rows into penalty points. One rule scores target rows and the other
 * scores the remaining observations; each prices one row at a time through its row function and
 * adds the result to 16-bit sums through add16. The positions of the allowances in the
 * PenaltyTable are fixed in indexesOf and allowanceIndexOf. The scoring functions do not check the
 * limit on counts themselves, so scoredOtherObservations is the way to read rows when an
 * out-of-range count has to be refused by name.
 */
#include "judging/ObservationPenalty.h"

#include "common/Error.h"
#include "database/Database.h"

#include <cmath>
#include <limits>

namespace orvane {

namespace {

// Adds to a 16-bit sum as the program has always summed penalties.
void add16(int16_t& sum, int64_t value)
{
    // Widened to 64 bits so the range check sees the true result: 32700 + 100 gives 32800, which
    // is above 32767 and throws. The sum keeps its old value then.
    const int64_t r = int64_t(sum) + value;
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        throw Error(err::Overflow);
    sum = int16_t(r);
}

// Not seen and incorrect allowances per target kind.
struct TargetIndexes {
    // Positions in the PenaltyTable, not amounts.
    int notSeen;
    int incorrect;
};

std::optional<TargetIndexes> indexesOf(const QString& target)
{
    if (target == QLatin1String("w"))
        return TargetIndexes{33, 35};
    if (target == QLatin1String("c") || target == QLatin1String("p"))
        return TargetIndexes{29, 31};
    return std::nullopt;
}

} // namespace

int16_t targetRowPenalty(const TargetObservation& row, const PenaltyTable& table, int handiClass)
{
    // An unknown target has no allowances and costs 0. The table is read only once "n" or "i" is
    // matched, so a correct or empty answer scores even where no allowance is loaded.
    const auto idx = indexesOf(row.target);
    if (!idx)
        return 0;
    if (row.observation == QLatin1String("n"))
        return table.at(idx->notSeen, handiClass);
    if (row.observation == QLatin1String("i"))
        return table.at(idx->incorrect, handiClass);
    return 0;
}

TargetPenalty TargetObsPenalty(const std::vector<TargetObservation>& rows, const PenaltyTable& table,
                               int handiClass)
{
    TargetPenalty p;
    p.noRows = rows.empty();
    p.rowPenalty.reserve(rows.size());
    for (const auto& row : rows) {
        const int16_t pen = targetRowPenalty(row, table, handiClass);
        // Pushed for unknown targets too, so rowPenalty[i] stays the penalty of rows[i].
        p.rowPenalty.push_back(pen);
        if (row.target == QLatin1String("w")) {
            add16(p.turningPoints, pen);
        } else if (row.target == QLatin1String("c")) {
            add16(p.canvas, pen);
        } else if (row.target == QLatin1String("p")) {
            add16(p.photos, pen);
            const QString& o = row.observation;
            // Photo answers are counted apart from their cost, because "w" and "c" both cost 0.
            // Rows "w", "w" and "" give 2 answered and 2 without, so withoutPhotos() is true; "w"
            // and "c" give 2 and 1, so it is false.
            if (o == QLatin1String("c") || o == QLatin1String("n") || o == QLatin1String("i")
                || o == QLatin1String("w"))
                ++p.photosAnswered;
            if (o == QLatin1String("w"))
                ++p.photosWithout;
        }
        // The total has its own range check: 20000 for turning points and 20000 for photos each
        // fit, but their sum of 40000 throws.
        add16(p.total, pen);
    }
    return p;
}

std::vector<TargetObservation> readTargetObservations(Database& db, int navTestNr, int compNr)
{
    std::vector<TargetObservation> rows;
    // TargetNr alone sets the order, so rows of different targets with the same number come mixed
    // and callers must look at Target.
    Statement st(db, QStringLiteral("SELECT Target, TargetNr, Observation FROM Observations "
                                    "WHERE NavTestNr = ? AND CompNr = ? ORDER BY TargetNr"));
    st.bind({navTestNr, compNr});
    while (st.step())
        rows.push_back({st.value(0).toString(), int16_t(st.columnInt64(1)), st.value(2).toString()});
    return rows;
}

bool isYesNoObservation(int obsIndex)
{
    return obsIndex == ObsTakeOff || obsIndex == ObsArrDep || obsIndex == ObsLandingGate || obsIndex == ObsMap;
}

namespace {

int allowanceIndexOf(int obsIndex)
{
    switch (obsIndex) {
    case ObsTakeOff: return 10;
    case ObsProcedureTurns: return 16;
    case ObsAltitude: return 18;
    case ObsCircling: return 20;
    case ObsArrDep: return 22;
    case ObsLandingGate: return 24;
    case ObsMap: return 26;
    default: return -1;
    }
}

} // namespace

int32_t otherObsTerm(const OtherObservation& row, const PenaltyTable& table, int handiClass)
{
    const int index = allowanceIndexOf(row.obsIndex);
    // A Null Nos charges nothing. It must stay distinct from 0, which is the charged answer of a
    // yes/no row.
    if (index < 0 || !row.nos)
        return 0;
    // Exactly 0 is charged, once; any other value costs nothing and leaves the table unread.
    if (isYesNoObservation(row.obsIndex))
        return *row.nos == 0 ? table.at(index, handiClass) : 0;
    // The table is read even for a count of 0, so the allowance must be loaded. The term is
    // 32-bit: 200 times an allowance of 200 gives 40000 here, and add16 refuses it for the total.
    return int32_t(*row.nos) * table.at(index, handiClass);
}

OtherPenalty OtherObsPenalty(const std::vector<OtherObservation>& rows, const PenaltyTable& table, int handiClass)
{
    OtherPenalty p;
    p.noRows = rows.empty();
    p.rowTerm.reserve(rows.size());
    for (const auto& row : rows) {
        const int32_t term = otherObsTerm(row, table, handiClass);
        p.rowTerm.push_back(term);
        add16(p.total, term);
    }
    return p;
}

QString otherObservationName(int obsIndex)
{
    switch (obsIndex) {
    case ObsProcedureTurns: return QStringLiteral("Number of times not carrying out prescribed procedure turn");
    case ObsAltitude: return QStringLiteral("Number of times flying below the minimum or above maximum altitude");
    case ObsCircling: return QStringLiteral("Number of times circling or backtracking");
    case ObsTakeOff: return QStringLiteral("Take-off or passing \"start gate\" within time slot");
    case ObsArrDep: return QStringLiteral("Arrival/departure routes and/or procedure followed");
    case ObsLandingGate: return QStringLiteral("Arrival at downwind/holding pattern or \"landing gate\" on time");
    case ObsMap: return QStringLiteral("Submission of competition map");
    default: return QStringLiteral("Observation %1").arg(obsIndex);
    }
}

QString otherCountRefusal(int obsIndex, std::optional<double> count, const QString& shown)
{
    // Not-a-number and infinity are treated like a missing count, before the comparisons below.
    if (!count || !std::isfinite(*count))
        return QStringLiteral("%1: enter a count from 0 to %2.").arg(otherObservationName(obsIndex)).arg(MaxOtherObservationCount);
    // Comparing with floor refuses fractions: 0 and 99 pass, while -1, 2.5 and 100 do not.
    if (*count < 0 || *count > MaxOtherObservationCount || *count != std::floor(*count))
        return QStringLiteral("%1: %2 is not a count from 0 to %3.")
            .arg(otherObservationName(obsIndex), shown)
            .arg(MaxOtherObservationCount);
    return QString();
}

QString otherObservationRowRefusal(const OtherObservation& row)
{
    // What remains after this test is ObsIndex 1 to 3 with a count present.
    if (isYesNoObservation(row.obsIndex) || row.obsIndex < ObsTakeOff || row.obsIndex > ObsMap || !row.nos)
        return QString();
    return otherCountRefusal(row.obsIndex, double(*row.nos), QString::number(*row.nos));
}

std::vector<OtherObservation> readOtherObservations(Database& db, int navTestNr, int compNr)
{
    std::vector<OtherObservation> rows;
    Statement st(db, QStringLiteral("SELECT ObsIndex, Nos, Notes FROM NavTestOther "
                                    "WHERE NavTestNr = ? AND CompNr = ? ORDER BY ObsIndex"));
    st.bind({navTestNr, compNr});
    while (st.step()) {
        OtherObservation o;
        o.obsIndex = int16_t(st.columnInt64(0));
        // Null stays unset instead of becoming 0, which otherObsTerm would charge on a yes/no row.
        if (!st.columnIsNull(1))
            o.nos = int16_t(st.columnInt64(1));
        if (!st.columnIsNull(2))
            o.notes = st.value(2).toString();
        rows.push_back(o);
    }
    return rows;
}

std::vector<OtherObservation> scoredOtherObservations(Database& db, int navTestNr, int compNr)
{
    std::vector<OtherObservation> rows = readOtherObservations(db, navTestNr, compNr);
    // Stops at the first refused row, the one with the lowest ObsIndex. Without this check a
    // stored 512 at an allowance of 100 would reach add16 as 51200 and fail without saying whose
    // row it was.
    for (const OtherObservation& row : rows)
        if (const QString refusal = otherObservationRowRefusal(row); !refusal.isEmpty())
            throw Error(err::Overflow, QStringLiteral("Competitor %1 in test %2: %3 Correct it in Data Entry > Other "
                                                      "Observations.")
                                           .arg(compNr)
                                           .arg(navTestNr)
                                           .arg(refusal));
    return rows;
}

} // namespace orvane
