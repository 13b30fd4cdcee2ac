/*
 * Turns start-list commands into lists of row changes, worked out from a snapshot of the places
 * and not from the database. readStartListPlaces takes the snapshot, an edit reads it without
 * altering it, and applyRowChanges stores the result; lock clicks go through lockClick and then
 * lockChanges. An edit that cannot go ahead says so in its status and returns no changes. Vector
 * indexes count from 0 and positions from 1, so places[i] is row i + 1. Only nameClick carries
 * state from call to call, in the picks object it is handed.
 */
#include "navtests/StartListEdits.h"
#include "common/Error.h"
#include "database/Database.h"
#include "database/Recordset.h"

namespace orvane {

namespace {

// A missing time becomes an invalid QVariant: its key stays in the fields, so the column is set to
// Null. Leaving the key out would keep the stored value instead.
QVariant days(const std::optional<qint64>& ms)
{
    return ms ? QVariant(msToDays(*ms)) : QVariant();
}

std::optional<qint64> plus(const std::optional<qint64>& ms, qint64 d)
{
    return ms ? std::optional<qint64>(*ms + d) : std::nullopt;
}

// The two rows of a move, at positions upper and upper + 1: the upper
// competitor goes down (its times one interval later), the lower one up.
EditResult moveRows(const std::vector<StartListPlace>& places, size_t upper, int upperStartNr, int lowerStartNr,
                    const std::optional<int>& timeDiffStart)
{
    EditResult r;
    // Checked before any change is built, so the error result carries an empty list.
    if (!timeDiffStart) {
        r.status = EditStatus::Error;
        r.errorNumber = err::InvalidUseOfNull;
        return r;
    }
    const qint64 d = qint64(*timeDiffStart) * MsPerMinute;
    // The key and position are those from before the edit. A time the competitor lacks gets no
    // key, so its column is not written.
    auto change = [&](size_t i, int startNr, qint64 by) {
        const StartListPlace& p = places[i];
        RowChange c;
        c.compNr = p.compNr;
        c.position = int(i) + 1;
        c.fields.insert(QStringLiteral("StartNr"), startNr);
        if (p.toTime)
            c.fields.insert(QStringLiteral("ToTime"), days(plus(p.toTime, by)));
        if (p.fpTime)
            c.fields.insert(QStringLiteral("FPTime"), days(plus(p.fpTime, by)));
        return c;
    };
    // exchangeGridRows relies on this order: first the competitor going down, then the one going
    // up. With start numbers 4 and 5 and an interval of 2 minutes, the first gets 5 and times 2
    // minutes later, the second gets 4 and times 2 minutes earlier.
    r.changes.push_back(change(upper, upperStartNr, d));
    r.changes.push_back(change(upper + 1, lowerStartNr, -d));
    r.upperRow = int(upper) + 1;
    return r;
}

EditResult nothing()
{
    EditResult r;
    r.status = EditStatus::Nothing;
    return r;
}

// Gives the 0-based index of the first match, or -1 when no place has the number.
int indexOfStartNr(const std::vector<StartListPlace>& places, int startNr)
{
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i].startNr == startNr)
            return int(i);
    return -1;
}

} // namespace

std::vector<StartListPlace> readStartListPlaces(Database& db, int navTestNr)
{
    std::vector<StartListPlace> places;
    // The order gives the vector its meaning, since the edits take neighbours in it as
    // neighbouring rows. CompNr settles equal start numbers, so the order is repeatable.
    Statement q(db, QStringLiteral("SELECT CompNr, StartNr, WindDir, WindSpeed, ToTime, FPTime, Locked "
                                   "FROM \"Order\" WHERE NavTestNr = ? ORDER BY StartNr, CompNr"));
    q.bind({navTestNr});
    while (q.step()) {
        StartListPlace p;
        p.compNr = q.value(0).toInt();
        p.startNr = q.value(1).toInt();
        p.windDir = optionalInt(q.value(2));
        p.windSpeed = optionalInt(q.value(3));
        p.toTime = storedMs(q.value(4));
        p.fpTime = storedMs(q.value(5));
        p.locked = isTrue(q.value(6));
        places.push_back(p);
    }
    return places;
}

// Rows are found by CompNr, not by StartNr: partway through a move or swap two rows can hold the
// same start number, until the second update has run.
void applyRowChanges(Database& db, int navTestNr, const std::vector<RowChange>& changes)
{
    static const QStringList columns = {QStringLiteral("StartNr"), QStringLiteral("WindDir"),
                                        QStringLiteral("WindSpeed"), QStringLiteral("ToTime"),
                                        QStringLiteral("FPTime"), QStringLiteral("Locked")};
    db.transaction([&] {
        for (const RowChange& c : changes) {
            QStringList sets;
            QVariantList params;
            for (const QString& col : columns) {
                // Tests for the key and not for a valid value, so an invalid value still reaches
                // the statement as Null. Only names from the fixed list enter the SQL; other keys
                // are ignored.
                if (!c.fields.contains(col))
                    continue;
                sets << QStringLiteral("\"%1\" = ?").arg(col);
                params << c.fields.value(col);
            }
            // With no columns to set, the statement would have an empty SET clause.
            if (sets.isEmpty())
                continue;
            // The two keys come last, matching the order of the placeholders: SET values first,
            // then the WHERE clause.
            params << navTestNr << c.compNr;
            db.execute(QStringLiteral("UPDATE \"Order\" SET ") + sets.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE NavTestNr = ? AND CompNr = ?"),
                       params);
        }
    });
}

// Searches for the number above, s - 1, because moveRows wants the upper row of the pair. Row p +
// 1 is taken to be competitor s without a check, so the start numbers must run without gaps or
// duplicates.
EditResult moveUp(const std::vector<StartListPlace>& places, int s, const std::optional<int>& timeDiffStart)
{
    // Writing the bound as p + 1 keeps row p + 1 within the list for moveRows and also holds for
    // an empty list, where size() - 1 would wrap around.
    for (size_t p = 0; p + 1 < places.size(); ++p)
        if (places[p].startNr == s - 1 && !places[p].locked)
            return moveRows(places, p, s, s - 1, timeDiffStart);
    return nothing();
}

// Here competitor s is itself the upper row: for s = 3 it gets 4 and the one below gets 3. The
// last row is outside the loop, so it falls through to nothing().
EditResult moveDown(const std::vector<StartListPlace>& places, int s, const std::optional<int>& timeDiffStart)
{
    for (size_t p = 0; p + 1 < places.size(); ++p) {
        if (places[p].startNr != s)
            continue;
        // A locked competitor stays at the head of the list.
        if (places[p].locked)
            return nothing();
        return moveRows(places, p, s + 1, s, timeDiffStart);
    }
    return nothing();
}

void exchangeGridRows(QStringList& upper, QStringList& lower, const StartListColumns& columns, const EditResult& move,
                      int timeToRoute)
{
    // A refused or failed move has no changes and leaves both rows as they are.
    if (move.changes.size() != 2)
        return;
    // A time cell of the competitor a row change stored: its stored time,
    // empty where it has none.
    auto timeCell = [&](const RowChange& c, ColumnKind kind) {
        // A time that was not stored has no key; value() then gives an invalid QVariant, storedMs
        // gives nullopt and the cell becomes empty.
        const std::optional<qint64> to = storedMs(c.fields.value(QStringLiteral("ToTime")));
        const std::optional<qint64> fp = storedMs(c.fields.value(QStringLiteral("FPTime")));
        const std::optional<qint64> ms = kind == ColumnKind::TakeOff  ? to
                                         : kind == ColumnKind::TimeAtFp ? fp
                                         : to ? std::optional<qint64>(*to + qint64(timeToRoute) * MsPerMinute)
                                              : std::nullopt;
        return ms ? defaultTimeText(*ms) : QString();
    };
    // The upper competitor of the move goes down, the lower one up.
    const RowChange& goingDown = move.changes[0];
    const RowChange& goingUp = move.changes[1];
    // Both rows are overwritten cell by cell, so the old texts must be kept for the crosswise
    // copy.
    const QStringList savedUpper = upper, savedLower = lower;
    for (int c = 0; c < columns.count() && c < upper.size() && c < lower.size(); ++c) {
        const ColumnKind kind = columns.at(c).kind;
        switch (kind) {
        case ColumnKind::StartNr:
        case ColumnKind::Locked:
        case ColumnKind::EstLanding:
            break;
        case ColumnKind::TakeOff:
        case ColumnKind::TimeAtSp:
        case ColumnKind::TimeAtFp:
            // Times are taken from the changes, not copied across, because the move shifted them.
            // With take-offs at 10:00 and 10:02 and a 2-minute interval, the competitor going up
            // now has 10:00 and the one going down 10:02.
            upper[c] = timeCell(goingUp, kind);
            lower[c] = timeCell(goingDown, kind);
            break;
        default:
            upper[c] = savedLower[c];
            lower[c] = savedUpper[c];
        }
    }
}

EditResult shiftTimes(const std::vector<StartListPlace>& places, int selRow, int minutes)
{
    EditResult r;
    if (selRow < 1) {
        r.status = EditStatus::SelectCompetitor;
        return r;
    }
    const qint64 d = qint64(minutes) * MsPerMinute;
    // A selRow beyond the list skips the loop and gives Done without changes. Negative minutes
    // shift the times earlier.
    for (size_t i = size_t(selRow) - 1; i < places.size(); ++i) {
        const StartListPlace& p = places[i];
        // One missing time anywhere from selRow down rejects the whole shift; the changes already
        // collected are dropped so that no part of it can be stored.
        if (!p.toTime || !p.fpTime) {
            r.status = EditStatus::Error;
            r.errorNumber = err::InvalidUseOfNull;
            r.changes.clear();
            return r;
        }
        RowChange c;
        c.compNr = p.compNr;
        c.position = int(i) + 1;
        c.fields.insert(QStringLiteral("ToTime"), msToDays(*p.toTime + d));
        c.fields.insert(QStringLiteral("FPTime"), msToDays(*p.fpTime + d));
        r.changes.push_back(c);
    }
    return r;
}

std::optional<qint64> editorTakeOffTime(QString& text, QChar separator)
{
    // Only untouched pairs are filled: "12:__:__" reads as 12:00:00, but "1_:__:__" keeps its "1_"
    // and is refused. The text stays altered even then.
    text.replace(QStringLiteral("__"), QStringLiteral("00"));
    return parseMaskedTime(text, separator);
}

QString editorTimeRefusal(QChar separator)
{
    // One arg() call fills both %1 markers.
    return QStringLiteral("Enter the take-off time as hh%1mm%1ss: hours from 00 to 23, minutes and seconds from 00 to "
                          "59.")
        .arg(separator);
}

EditResult setTakeOffTime(const std::vector<StartListPlace>& places, int position, qint64 toTime)
{
    // Position 0 must be caught here, as the index below is position - 1.
    if (position < 1 || size_t(position) > places.size()) {
        EditResult r;
        r.status = EditStatus::Error;
        r.errorNumber = err::NoCurrentRecord;
        return r;
    }
    EditResult r;
    RowChange c;
    c.compNr = places[size_t(position) - 1].compNr;
    c.position = position;
    // FPTime is left out, so the stored finish time does not follow the new take-off time.
    c.fields.insert(QStringLiteral("ToTime"), msToDays(toTime));
    r.changes.push_back(c);
    return r;
}

EditResult swapCompetitors(const std::vector<StartListPlace>& places, int firstStartNr, int secondStartNr)
{
    const int a = indexOfStartNr(places, firstStartNr);
    const int b = indexOfStartNr(places, secondStartNr);
    if (a < 0 || b < 0 || a == b)
        return nothing();
    EditResult r;
    // Reads the unchanged snapshot, so the second call still sees the original times. A missing
    // time is handed over as Null, unlike in moveRows. Wind and lock stay with the competitor.
    auto take = [&](int who, int from, int startNr) {
        RowChange c;
        c.compNr = places[size_t(who)].compNr;
        c.position = who + 1;
        c.fields.insert(QStringLiteral("StartNr"), startNr);
        c.fields.insert(QStringLiteral("ToTime"), days(places[size_t(from)].toTime));
        c.fields.insert(QStringLiteral("FPTime"), days(places[size_t(from)].fpTime));
        r.changes.push_back(c);
    };
    take(a, b, secondStartNr);
    take(b, a, firstStartNr);
    return r;
}

EditResult dropCompetitor(const std::vector<StartListPlace>& places, int from, int to)
{
    const int n = int(places.size());
    if (from < 1 || to < 1 || from > n || to > n || from == to)
        return nothing();
    // With locks running from row 1 down, as lockClick sets them, two unlocked ends mean that no
    // row between them is locked.
    if (places[size_t(from) - 1].locked || places[size_t(to) - 1].locked)
        return nothing();
    EditResult r;
    const int lo = std::min(from, to), hi = std::max(from, to);
    for (int row = lo; row <= hi; ++row) {
        // The competitor that lands on this place.
        int src;
        // Dragging 4 onto 2 puts competitor 4 on row 2, 2 on row 3 and 3 on row 4. Dragging 2 onto
        // 4 puts 3 on row 2, 4 on row 3 and 2 on row 4.
        if (row == to)
            src = from;
        else
            src = to < from ? row - 1 : row + 1;
        const StartListPlace& place = places[size_t(row) - 1];
        RowChange c;
        c.compNr = places[size_t(src) - 1].compNr;
        c.position = src;
        c.fields.insert(QStringLiteral("StartNr"), place.startNr);
        // Where the place has no value, the arriving competitor keeps its own.
        if (place.windDir)
            c.fields.insert(QStringLiteral("WindDir"), *place.windDir);
        if (place.windSpeed)
            c.fields.insert(QStringLiteral("WindSpeed"), *place.windSpeed);
        if (place.toTime)
            c.fields.insert(QStringLiteral("ToTime"), msToDays(*place.toTime));
        if (place.fpTime)
            c.fields.insert(QStringLiteral("FPTime"), msToDays(*place.fpTime));
        r.changes.push_back(c);
    }
    return r;
}

LockWalk lockClick(const std::vector<bool>& locked, int sel)
{
    LockWalk w;
    const int n = int(locked.size());
    if (sel < 1 || sel > n)
        return w;
    if (locked[size_t(sel) - 1]) {
        for (int row = sel; row <= n; ++row) {
            // The row is added before the test, so the unlocked row that ends the walk is written
            // too. With rows 1 to 4 of 6 locked, a click on 2 gives rows 2, 3, 4 and 5.
            w.rows.push_back(row);
            if (!locked[size_t(row) - 1])
                break;
            w.allLocked = false;
        }
    } else {
        w.locking = true;
        for (int row = 1; row <= sel; ++row)
            w.rows.push_back(row);
        // Locking up to the last row covers the whole list; a shorter walk leaves the flag unset,
        // meaning unchanged.
        if (sel == n)
            w.allLocked = true;
    }
    return w;
}

std::vector<RowChange> lockChanges(const std::vector<StartListPlace>& places, const LockWalk& walk)
{
    std::vector<RowChange> out;
    for (int row : walk.rows) {
        // The walk was built from a separate lock list, so a row without a place is skipped.
        if (row < 1 || size_t(row) > places.size())
            continue;
        RowChange c;
        c.compNr = places[size_t(row) - 1].compNr;
        c.position = row;
        c.fields.insert(QStringLiteral("Locked"), walk.locking);
        out.push_back(c);
    }
    return out;
}

NameClickResult nameClick(StartListPicks& picks, const std::vector<bool>& locked, int row, int startNr)
{
    NameClickResult r;
    const int n = int(locked.size());
    if (row < 1 || row > n)
        return r;
    if (locked[size_t(row) - 1]) {
        for (int next = row + 1; next <= n; ++next)
            if (!locked[size_t(next) - 1]) {
                r.markRow = next;
                break;
            }
        return r;
    }
    r.markRow = row;
    // Once a first pick exists, each further click sets the second one, so a third click replaces
    // it. Setting secondPicked here also keeps the next test from turning the click into a first
    // pick. The picks are not cleared in this function.
    if (picks.firstPicked) {
        picks.secondPicked = true;
        picks.secondStartNr = startNr;
        r.kind = NameClick::SecondPick;
    }
    if (!picks.secondPicked) {
        picks.firstPicked = true;
        picks.firstStartNr = startNr;
        r.kind = NameClick::FirstPick;
    }
    return r;
}

} // namespace orvane
