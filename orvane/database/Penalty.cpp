#include "database/Penalty.h"

#include "database/Globals.h"

#include <algorithm>

namespace orvane {

const std::array<int16_t, PenaltyTable::IndexCount>& defaultPenalties()
{
    // Indexes 11, 17, 19, 21, 23, 25, 27, 30, 32, 34 and 36 are maximums with
    // no default of their own: each gets the value of the allowance it caps
    // (the index before it). Index 28 (correct within 5 mm) is 0.
    static const std::array<int16_t, PenaltyTable::IndexCount> defaults = {
        2,   2,   5,   1,   200, 50,  50,  100, 100,           // 0-8 flight planning
        60,  200, 200, 2,   3,   100, 100, 200, 200, 500, 500, // 9-19
        200, 200, 200, 200, 200, 200, 100, 100,                // 20-27
        0,   20,  20,  30,  30,                                // 28-32 photos, en-route canvas
        50,  50,  100, 100,                                    // 33-36 turning-point canvas
        400, 200, 200, 400,                                    // 37-40 landing maximum per type
        300, 200, 200, 300,                                    // 41-44 outside the strip
        200, 200, 200, 200,                                    // 45-48 abnormal landing
        200, 150, 150, 200,                                    // 49-52 side of the strip
        50,  50,  50,  50,                                     // 53-56 power inside the strip
        200, 200, 200, 400,                                    // 57-60
        225, 135, 200, 120, 175, 105, 150, 90, 125, 75,        // 61-70 boxes H, G, F, E, D
        5,   3,   10,  6,   250, 150,                          // 71-76 boxes C, B, A
        30,  60,  15,  5,   1,                                 // 77-81
    };
    return defaults;
}

bool Add_Def_Penalty(Database& db)
{
    if (db.scalar(QStringLiteral("SELECT count(*) FROM Penalty")).toLongLong() > 0)
        return false;
    db.transaction([&] {
        Statement insert(db, QStringLiteral("INSERT INTO Penalty (\"Index\", HandiClass, Penalty) VALUES (?, 0, ?)"));
        const auto& defaults = defaultPenalties();
        for (int i = 0; i < PenaltyTable::IndexCount; ++i)
            insert.execute({i, defaults[i]});
    });
    return true;
}

PenaltyLoad readPenalties(Database& db, int highestClass)
{
    PenaltyLoad result;
    highestClass = std::max(0, highestClass);
    Statement st(db, QStringLiteral("SELECT \"Index\", HandiClass, Penalty FROM Penalty "
                                    "ORDER BY HandiClass, \"Index\""));
    struct Cell {
        int index;
        int cls;
        int16_t value;
    };
    std::vector<Cell> cells;
    bool any = false;
    while (st.step()) {
        any = true;
        const QVariant idx = st.value(0);
        const QVariant cls = st.value(1);
        if (idx.isNull() || cls.isNull())
            continue;
        const int i = idx.toInt();
        const int c = cls.toInt();
        if (i < 0 || i >= PenaltyTable::IndexCount || c < 0 || c > highestClass)
            continue;
        cells.push_back({i, c, int16_t(std::clamp(st.value(2).toLongLong(), -32768LL, 32767LL))});
    }
    if (!any && !db.isReadOnly())
        return result;

    result.loaded = 255;
    result.table.resize(highestClass);
    // A file that cannot be written keeps its empty table: the defaults
    // that Add_Def_Penalty would have stored are used in memory.
    if (!any)
        for (int c = 0; c <= highestClass; ++c)
            for (int i = 0; i < PenaltyTable::IndexCount; ++i)
                result.table.set(i, c, defaultPenalties()[std::size_t(i)]);
    std::vector<bool> own(std::size_t(highestClass + 1) * PenaltyTable::IndexCount, false);
    for (const Cell& c : cells) {
        result.table.set(c.index, c.cls, c.value);
        own[std::size_t(c.cls) * PenaltyTable::IndexCount + std::size_t(c.index)] = true;
    }
    // A class without its own value for an index takes the standard one.
    for (int c = 1; c <= highestClass; ++c)
        for (int i = 0; i < PenaltyTable::IndexCount; ++i)
            if (!own[std::size_t(c) * PenaltyTable::IndexCount + std::size_t(i)])
                result.table.set(i, c, result.table(i, 0));
    for (int c = 1; c <= highestClass; ++c)
        if (result.table(81, c) != result.table(81, 0))
            result.gateWidthClasses = true;
    return result;
}

void Load_Penalty()
{
    PenaltyLoad load = readPenalties(gcnnDatabase, gbolOptHandicap ? gintHandiClasses : 0);
    gintPenalty = std::move(load.table);
    gbytPenaltyLoaded = load.loaded;
    gbolGateWidthClasses = load.gateWidthClasses;
}

} // namespace orvane
