/*
 * Picks a runway for each competitor of a test from the competition runway and that competitor's
 * wind direction, and stores it for both take-off and landing. CalcRW reads everything first, lets
 * chooseRunways work on plain values, then writes the results.
 */
#include "navtests/RunwayChoice.h"
#include "common/Error.h"
#include "database/Database.h"
#include "database/Recordset.h"
#include "database/ZentGlobal.h"

namespace orvane {

std::vector<RunwayOfRow> chooseRunways(const std::optional<int>& competitionRunway,
                                       const std::vector<RunwayRow>& rows)
{
    if (!competitionRunway)
        throw Error(err::InvalidUseOfNull);
    // Runway numbers are tens of degrees: runway 9 gives heading 90.
    const int heading = *competitionRunway * 10;
    std::vector<RunwayOfRow> out;
    out.reserve(rows.size());
    for (const RunwayRow& r : rows) {
        if (!r.windDir)
            throw Error(err::InvalidUseOfNull);
        out.push_back({r.compNr, RunwayInUse(heading, *r.windDir)});
    }
    return out;
}

void CalcRW(Database& db, int navTestNr)
{
    std::optional<int> runway;
    {
        Statement q(db, QStringLiteral("SELECT Runway FROM Competition LIMIT 1"));
        if (!q.step())
            throw Error(err::NoCurrentRecord);
        // A Null stays an empty optional, which chooseRunways turns into an error.
        if (!q.value(0).isNull())
            runway = q.value(0).toInt();
    }
    std::vector<RunwayRow> rows;
    {
        Statement q(db, QStringLiteral("SELECT CompNr, WindDir FROM \"Order\" WHERE NavTestNr = ? ORDER BY CompNr"));
        q.bind({navTestNr});
        while (q.step()) {
            RunwayRow r;
            r.compNr = q.value(0).toInt();
            if (!q.value(1).isNull())
                r.windDir = q.value(1).toInt();
            rows.push_back(r);
        }
    }
    // Computed before the transaction opens, so a Null wind direction in any row throws before the
    // first update.
    const std::vector<RunwayOfRow> chosen = chooseRunways(runway, rows);
    db.transaction([&] {
        Statement u(db, QStringLiteral(
            "UPDATE \"Order\" SET StartRW = ?, LandingRw = ? WHERE NavTestNr = ? AND CompNr = ?"));
        for (const RunwayOfRow& r : chosen)
            u.execute({r.runway, r.runway, navTestNr, r.compNr});
    });
}

} // namespace orvane
