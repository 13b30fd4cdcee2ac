/*
 * Compares each competitor's take-off and finish-point times with those of the row before, and
 * with the previous flight of the same aircraft, and collects cell colours and tips.
 * readCheckConstants and readCheckRows supply the input from the database; checkStartList itself
 * touches neither database nor window. Rows must come in start order, since each comparison looks
 * backwards. A missing time ends the run early with a status, and findings collected up to then
 * stay in the result.
 */
#include "navtests/StartListChecks.h"
#include "common/Error.h"
#include "common/VbNumber.h"
#include "database/Database.h"
#include "database/Recordset.h"
#include <cmath>

namespace orvane {

namespace {

// Whole seconds from the actual time to the earliest allowed one.
qint64 shortfall(qint64 allowed, qint64 actual)
{
    // Integer division drops part seconds: 1500 ms short gives 1, 500 ms gives 0.
    return (allowed - actual) / 1000;
}

QString tip(const QString& head, qint64 seconds, int shortWidth, int longWidth)
{
    // The width switches at the same 60-second limit as shortfallText, because the "min" form is
    // longer.
    return head + shortfallText(seconds) + QStringLiteral(" to short:")
        + QString::number(seconds > 60 ? longWidth : shortWidth);
}

} // namespace

QString shortfallText(qint64 seconds)
{
    // 60 gives "60 sec", 61 gives "1 min 1 sec".
    if (seconds > 60)
        return QString::number(seconds / 60) + QStringLiteral(" min ") + QString::number(seconds % 60)
            + QStringLiteral(" sec");
    return QString::number(seconds) + QStringLiteral(" sec");
}

std::optional<QColor> aircraftShade(int useNr)
{
    if (useNr < 2 || useNr > 6)
        return std::nullopt;
    // Green falls faster with each use: use 2 gives 224, use 6 gives 63.
    const int g = int(roundHalfEven(255.0 - 10.0 * std::pow(double(useNr), 1.65)));
    return QColor(100, g, 225);
}

CheckResult checkStartList(const std::vector<CheckRow>& rows, const CheckConstants& k)
{
    CheckResult r;
    if (rows.empty()) {
        r.status = CheckStatus::EmptyList;
        return r;
    }
    if (!k.timeToRoute) {
        r.status = CheckStatus::NoTimeConstants;
        return r;
    }
    if (!rows[0].toTime) {
        r.status = CheckStatus::NoFirstTime;
        return r;
    }
    r.currentRow = 1;
    if (!rows[0].fpTime) {
        r.status = CheckStatus::Error;
        r.errorNumber = err::InvalidUseOfNull;
        return r;
    }
    if (rows.size() > 1 && !rows[1].toTime) {
        r.status = CheckStatus::MissingSecondTime;
        return r;
    }
    // The returns above leave tipsReset false, so a list that can't be checked doesn't ask for the
    // tip table to be emptied.
    r.tipsReset = true;

    auto paint = [&](int row, ColumnKind col, const QColor& back, const QColor& fore) {
        r.paints.push_back(CellPaint{row, col, back, fore});
    };
    // Holds which use of its aircraft each row is, starting at 1 and raised by one for every
    // earlier row with the same aircraft text.
    std::vector<int> useNr(rows.size(), 1);
    qint64 prevTo = *rows[0].toTime;
    std::optional<qint64> prevFp = rows[0].fpTime;
    for (size_t i = 1; i < rows.size(); ++i) {
        const CheckRow& row = rows[i];
        const int n = int(i) + 1;
        if (!row.toTime) {
            r.status = CheckStatus::StoppedAtMissing;
            return r;
        }
        r.currentRow = n;
        for (size_t j = 0; j < i; ++j)
            if (rows[j].aircraft == row.aircraft)
                ++useNr[i];
        const qint64 to = *row.toTime;
        if (!row.fpTime) {
            r.status = CheckStatus::Error;
            r.errorNumber = err::InvalidUseOfNull;
            return r;
        }
        const qint64 fp = *row.fpTime;

        // Take-off spacing.
        bool toRed = false;
        // Index of this row's spacing tip, valid only while toRed is true. An index is kept
        // because push_back may move the vector's elements.
        size_t toTip = 0;
        // With a 5-minute spacing after a 10:00:00 take-off, 10:03:00 is 120 seconds short and the
        // tip reads "2 min 0 sec". A gap of under one second yields 0 and is not marked. Without a
        // spacing constant the cell is painted as normal.
        if (k.timeDiffStart && to < prevTo + qint64(*k.timeDiffStart) * MsPerMinute) {
            const qint64 s = shortfall(prevTo + qint64(*k.timeDiffStart) * MsPerMinute, to);
            if (s > 0) {
                toRed = true;
                toTip = r.tips.size();
                paint(n, ColumnKind::TakeOff, gridcolour::LockRed, gridcolour::White);
                r.tips.push_back({n, ColumnKind::TakeOff, tip(QStringLiteral("TO time is "), s, 1935, 2415)});
            }
        } else {
            paint(n, ColumnKind::TakeOff, gridcolour::White, gridcolour::Black);
        }
        // Finish-point spacing.
        if (k.timeDiffGoal && prevFp && fp < *prevFp + qint64(*k.timeDiffGoal) * MsPerMinute) {
            const qint64 s = shortfall(*prevFp + qint64(*k.timeDiffGoal) * MsPerMinute, fp);
            paint(n, ColumnKind::TimeAtFp, gridcolour::LockRed, gridcolour::White);
            r.tips.push_back({n, ColumnKind::TimeAtFp, tip(QStringLiteral("FP time is "), s, 1935, 2415)});
        } else {
            paint(n, ColumnKind::TimeAtFp, gridcolour::White, gridcolour::Black);
        }
        // Aircraft re-use, against the aircraft's previous flight.
        if (useNr[i] > 1 && k.timeForHomerun && k.timeForAircraftReUse) {
            // Walks back to the row holding the aircraft's use number one lower, and stops there
            // whatever the result; older flights are not compared. Testing j-- > 0 ends the loop
            // at row 0 without the unsigned index wrapping inside the body.
            for (size_t j = i; j-- > 0;) {
                if (rows[j].aircraft != row.aircraft || useNr[j] != useNr[i] - 1)
                    continue;
                if (rows[j].fpTime) {
                    // Adds 20 fixed minutes to the two constants: with 5 and 30, a finish point at
                    // 11:00 allows take-off from 11:55.
                    const qint64 allowed = *rows[j].fpTime
                        + qint64(*k.timeForHomerun + *k.timeForAircraftReUse + 5 + 15) * MsPerMinute;
                    if (to < allowed) {
                        const qint64 s = shortfall(allowed, to);
                        if (!toRed)
                            paint(n, ColumnKind::TakeOff, gridcolour::LockRed, gridcolour::White);
                        // The re-use text replaces a spacing text of the cell.
                        const QString text = tip(QStringLiteral("Time for aircraft reuse is "), s, 2895, 3375);
                        // The finish-point tip may have been added since, so the spacing tip is
                        // reached through toTip and not as the last entry.
                        if (toRed)
                            r.tips[toTip].entry = text;
                        else
                            r.tips.push_back({n, ColumnKind::TakeOff, text});
                    }
                }
                break;
            }
        }
        // Aircraft shading.
        paint(n, ColumnKind::AcReg, gridcolour::White, gridcolour::Black);
        // Comes after the white paint of the same cell, so in list order the shade wins. First
        // uses and those beyond the sixth stay white.
        if (const auto shade = aircraftShade(useNr[i]))
            paint(n, ColumnKind::AcReg, *shade, gridcolour::White);

        // The next row is measured against this row's actual times, even if they were marked red.
        prevTo = to;
        prevFp = fp;
    }
    return r;
}

CheckConstants readCheckConstants(Database& db, int navTestNr)
{
    CheckConstants k;
    Statement q(db, QStringLiteral("SELECT TimeToRoute, TimeDiffStart, TimeDiffGoal, TimeForHomerun, "
                                   "TimeForAircraftReUse FROM NavTest WHERE NavTestNr = ?"));
    q.bind({navTestNr});
    if (!q.step())
        throw Error(err::NoCurrentRecord);
    // Columns are read by position and must follow the SELECT order. An empty constant switches
    // off the checks that need it, except timeToRoute, whose absence stops checkStartList
    // altogether.
    k.timeToRoute = optionalInt(q.value(0));
    k.timeDiffStart = optionalInt(q.value(1));
    k.timeDiffGoal = optionalInt(q.value(2));
    k.timeForHomerun = optionalInt(q.value(3));
    k.timeForAircraftReUse = optionalInt(q.value(4));
    return k;
}

std::vector<CheckRow> readCheckRows(Database& db, int navTestNr, const QStringList& aircraftTexts)
{
    std::vector<CheckRow> rows;
    Statement q(db, QStringLiteral("SELECT ToTime, FPTime FROM \"Order\" WHERE NavTestNr = ? "
                                   "ORDER BY StartNr, CompNr"));
    q.bind({navTestNr});
    while (q.step()) {
        CheckRow r;
        r.toTime = storedMs(q.value(0));
        r.fpTime = storedMs(q.value(1));
        const int i = int(rows.size());
        // Texts are matched to rows by position, so the caller must pass them in the query's
        // StartNr, CompNr order. Rows beyond the end of the list get an empty text.
        r.aircraft = i < aircraftTexts.size() ? aircraftTexts[i] : QString();
        rows.push_back(r);
    }
    return rows;
}

} // namespace orvane
