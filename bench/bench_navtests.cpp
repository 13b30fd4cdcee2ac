// Navigation-test speed: what the user waits for after "Optimize Takeoff
// Times" on 100 competitors and a route of nine points (reading the test,
// scheduling, writing the times back, the start-list checks and the runway
// choice), and deleting a test whose lists hold 100 start-list rows and
// 720 000 track rows.
#include "database/Connect.h"
#include "database/Database.h"
#include "database/Globals.h"
#include "database/Penalty.h"
#include "database/Schema.h"
#include "navtests/NavTestRecords.h"
#include "navtests/RunwayChoice.h"
#include "navtests/StartListChecks.h"
#include "navtests/StartListEdits.h"
#include "navtests/StartListGrid.h"
#include "navtests/TakeOffSchedule.h"

#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace orvane;

constexpr int Competitors = 100;

// A competition with 100 competitors in 40 aircraft, a route of nine points
// and test 1 with all of them on its start list, opened as the program's
// database.
struct BenchCompetition {
    QTemporaryDir dir;
    QString path;
    // With the default 0 the Track table gets no rows here. The delete benchmark passes 7200,
    // which gives 7200 × 100 = 720 000 rows.
    explicit BenchCompetition(int trackRowsPerCompetitor = 0)
    {
        // Set before the database calls, because setPath does not affect QSettings objects that
        // already exist. Where Qt honours the path, user settings go to the temporary folder
        // instead of the user's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        path = dir.filePath(QStringLiteral("Bench.mdb"));
        CreateDB(path);
        Connect(path);
        Load_Penalty();
        Database& db = gcnnDatabase;
        // One transaction for the whole fill, otherwise SQLite would commit after each insert.
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO Competition (CompName, Runway) VALUES ('Bench', 9)"));
            for (int a = 0; a < 40; ++a)
                db.execute(QStringLiteral("INSERT INTO Aircraft VALUES (?, 'C172', 'White')"),
                           {QStringLiteral("SE-%1").arg(a, 3, 10, QChar('0'))});
            db.execute(QStringLiteral("INSERT INTO Route (RouteNr, RouteName, MapScale) VALUES (1, 'R', 250000)"));
            // The first point has no leg leading to it, so its distance and track are null. Point
            // 2 gets distance 10 and track 80, point 9 gets 17 and 360.
            for (int k = 1; k <= 9; ++k)
                db.execute(QStringLiteral("INSERT INTO Waypoint (RouteNr, WpSortKey, Waypoint, Latitude, Longitude, "
                                          "LegDist, LegTT, Timed, Canvas, Description) "
                                          "VALUES (1, ?, ?, 59, 18, ?, ?, 1, ' ', '-')"),
                           {k, QStringLiteral("P%1").arg(k), k > 1 ? QVariant(8.0 + k) : QVariant(),
                            k > 1 ? QVariant(40.0 * k) : QVariant()});
            db.execute(QStringLiteral("INSERT INTO NavTest (NavTestNr, RouteNr, Date, FirstToT, TimeToRoute, "
                                      "TimeForHomerun, TimeForAircraftReUse, TimeDiffStart, TimeDiffGoal) "
                                      "VALUES (1, 1, 45000, 0.375, 5, 10, 30, 5, 3)"));
            for (int c = 1; c <= Competitors; ++c) {
                // The remainder by 40 makes competitors share aircraft: 1, 41 and 81 all fly
                // SE-001, and 40 and 80 fly SE-000. Sharers also get the same TAS, 81 for the
                // first three.
                db.execute(QStringLiteral("INSERT INTO Competitor (CompNr, FirstName, Surname, Country, AircraftReg, "
                                          "TAS) VALUES (?, 'F', 'S', 'SWE', ?, ?)"),
                           {c, QStringLiteral("SE-%1").arg(c % 40, 3, 10, QChar('0')), 80 + c % 40});
                // The winds differ from row to row but are the same on every run: competitor 10
                // gets direction 370 % 360 = 10 and speed 10. Order is an SQL keyword, hence the
                // quotes around the table name.
                db.execute(QStringLiteral("INSERT INTO \"Order\" (NavTestNr, CompNr, StartNr, WindDir, WindSpeed) "
                                          "VALUES (1, ?, ?, ?, ?)"),
                           {c, c, (c * 37) % 360, c % 25});
            }
            if (trackRowsPerCompetitor > 0) {
                // Prepared once and executed again for each row, so the SQL is not parsed 720 000
                // times.
                Statement track(db, QStringLiteral("INSERT INTO Track (NavTestNr, CompNr, Time, Latitude, "
                                                   "Longitude, Altitude) VALUES (1, ?, ?, 59, 18, 1500)"));
                for (int c = 1; c <= Competitors; ++c)
                    for (int t = 0; t < trackRowsPerCompetitor; ++t)
                        track.execute({c, double(1'000'000'000 + t)});
            }
        });
    }
    // The destructor body runs before the members are destroyed, so this call comes while dir and
    // the database file in it still exist.
    ~BenchCompetition() { Connect(0); }
};

// Argument 0: subsystem 8's window; 1: the window with the estimated landing
// times, which also rewrites each written row's "Est. landing" from the
// stored finish time and the test's home run.
void BM_OptimizeTakeoffTimes(benchmark::State& state)
{
    // Built outside the loop and shared by its iterations: from the second one on, the schedule is
    // read from rows that an earlier iteration has already written.
    BenchCompetition comp;
    const bool estLanding = state.range(0) == 1;
    const StartListColumns columns =
        estLanding ? StartListColumns::withEstimatedLanding() : StartListColumns::standard();
    for (auto _ : state) {
        const ScheduleInput in = readScheduleInput(gcnnDatabase, 1);
        const ScheduleResult r = computeSchedule(in, ScheduleMode::Optimise);
        if (r.status != ScheduleStatus::Ok)
            state.SkipWithError("the schedule failed");
        writeSchedule(gcnnDatabase, in, r);
        if (estLanding) {
            const std::optional<int> homerun = gcnnDatabase
                .scalar(QStringLiteral("SELECT TimeForHomerun FROM NavTest WHERE NavTestNr = 1"))
                .toInt();
            // Read after writeSchedule, so the estimates start from the finish times now stored.
            // The loop only computes them; DoNotOptimize keeps the unused results from being
            // dropped.
            for (const StartListPlace& p : readStartListPlaces(gcnnDatabase, 1))
                benchmark::DoNotOptimize(estimatedLanding(p.fpTime, homerun));
        }
        QStringList aircraft;
        // Collects one registration per grid row, in row order, for the checks below. It is taken
        // from the cell texts, so the cost of formatting the rows is timed too.
        for (const StartListGridRow& row : readStartListGrid(gcnnDatabase, 1))
            aircraft << startListCellTexts(row, columns, 5, 10).at(columns.index(ColumnKind::AcReg));
        benchmark::DoNotOptimize(
            checkStartList(readCheckRows(gcnnDatabase, 1, aircraft), readCheckConstants(gcnnDatabase, 1)));
        CalcRW(gcnnDatabase, 1);
    }
    // Counts competitors, not runs, so the reported rate is competitors per second.
    state.SetItemsProcessed(state.iterations() * Competitors);
}
BENCHMARK(BM_OptimizeTakeoffTimes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DeleteTestWithItsLists(benchmark::State& state)
{
    // The delete uses up its data, so each iteration needs a new competition. Filling it is kept
    // off the clock.
    for (auto _ : state) {
        state.PauseTiming();
        {
            BenchCompetition comp(7200);
            state.ResumeTiming();
            deleteNavTest(gcnnDatabase, 1, true);
            // Paused before the inner scope ends, so closing the database and removing the folder
            // are not timed. The timer is resumed after the scope because the library expects it
            // to be running when an iteration ends.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
// A fixed count, because the library otherwise repeats until enough timed seconds add up, and
// every repeat would insert 720 000 untimed rows first.
BENCHMARK(BM_DeleteTestWithItsLists)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
