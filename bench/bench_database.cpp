// Competition database speed: a download's worth of Track rows written in one
// transaction, one competitor's track and a one-row query read through a
// Recordset (each beside the same read as a bare sqlite3 prepare/step loop,
// with the ratio), and opening plus closing a competition file (which checks
// its access row).
//   build/bench/bench_database --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/BenchRatio.h"
#include "database/Database.h"
#include "database/Recordset.h"
#include "database/Schema.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace orvane;

// A competition file in a temporary folder with one route, one test and two
// competitors, under settings of its own.
struct BenchFile {
    // The folder is deleted with this object. The benchmarks declare their BenchFile before their
    // Database, so the database object is destroyed first.
    QTemporaryDir dir;
    QString path;
    BenchFile()
    {
        // The path applies only to QSettings objects made afterwards, so it is set before CreateDB
        // and open.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        path = dir.filePath(QStringLiteral("Bench.mdb"));
        CreateDB(path);
        Database db;
        db.open(path);
        // Referenced rows go in first: the competitors name the aircraft and the test names the
        // route.
        db.executeScript(QStringLiteral(
            "INSERT INTO Aircraft VALUES ('SE-AAA', 'C172', 'White');"
            "INSERT INTO Competitor (CompNr, FirstName, Surname, Country, AircraftReg) VALUES (1, 'A', 'B', 'S', 'SE-AAA');"
            "INSERT INTO Competitor (CompNr, FirstName, Surname, Country, AircraftReg) VALUES (2, 'C', 'D', 'S', 'SE-AAA');"
            "INSERT INTO Route (RouteNr, RouteName) VALUES (1, 'R');"
            "INSERT INTO NavTest (NavTestNr, RouteNr) VALUES (1, 1);"));
    }
};

// Row i gets the time firstTime + i, always in test 1. Calls for the same competitor need time
// ranges that do not overlap if times are to stay unique.
void insertTrack(Database& db, int compNr, int rows, qint64 firstTime)
{
    // Outside a transaction SQLite commits after each INSERT, and the commits would outweigh the
    // writing. The statement is prepared once and executed with new values for each row.
    db.transaction([&] {
        Statement insert(db, QStringLiteral("INSERT INTO Track (NavTestNr, CompNr, Time, Latitude, Longitude, Altitude) "
                                            "VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < rows; ++i)
            insert.execute({1, compNr, double(firstTime + i), 59.0 + i * 1e-5, 18.0 + i * 1e-5, 1500 + i % 100});
    });
}

void BM_InsertTrackRowsInOneTransaction(benchmark::State& state)
{
    const int rows = int(state.range(0));
    BenchFile file;
    Database db;
    db.open(file.path);
    // Moves on by `rows` after each pass, so times never repeat: the second pass starts at 1 000
    // 100 000.
    qint64 t = 1'000'000'000;
    for (auto _ : state) {
        insertTrack(db, 1, rows, t);
        t += rows;
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations() * rows), benchmark::Counter::kIsRate);
}
// The rows of earlier passes stay in the table, so each pass writes into a larger one. A fixed
// count of three keeps that growth, up to 300 000 rows, the same from run to run.
BENCHMARK(BM_InsertTrackRowsInOneTransaction)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a reader does with every cell: the sum keeps the reads from being
// optimised away.
double readAllFields(Recordset& rs)
{
    double sum = 0;
    // MoveFirst makes the read cover the whole set wherever the recordset stood before.
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        for (int i = 0; i < rs.fieldCount(); ++i)
            sum += rs.value(i).toDouble();
    return sum;
}

// The same query through sqlite3 alone: prepare, bind, step, read each column
// by its type.
double bareReadAllColumns(Database& db, const char* sql, const std::vector<int>& params, int* rows)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr);
    // Parameters are numbered from 1 in sqlite3, columns from 0.
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_int(st, int(i) + 1, params[i]);
    double sum = 0;
    *rows = 0;
    // The column count is fixed once the statement is prepared, so it is read once, outside the
    // row loop.
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++*rows;
        for (int i = 0; i < n; ++i) {
            // Asking for the stored type first means each value is read without a conversion.
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                sum += double(sqlite3_column_int64(st, i));
                break;
            case SQLITE_FLOAT:
                sum += sqlite3_column_double(st, i);
                break;
            case SQLITE_TEXT:
                // Text adds its length to the sum, and DoNotOptimize keeps the fetch of the text
                // itself. NULLs and blobs add nothing.
                sum += sqlite3_column_bytes(st, i);
                benchmark::DoNotOptimize(sqlite3_column_text(st, i));
                break;
            default:
                break;
            }
        }
    }
    sqlite3_finalize(st);
    return sum;
}

void BM_ReadOneCompetitorsTrack(benchmark::State& state)
{
    const int rows = int(state.range(0));
    BenchFile file;
    Database db;
    db.open(file.path);
    // Both competitors get the same times, so the query has to pick by CompNr: 10 000 of the 20
    // 000 rows.
    insertTrack(db, 1, rows, 1'000'000'000);
    insertTrack(db, 2, rows, 1'000'000'000); // another competitor's rows beside it
    const char* sql = "SELECT * FROM Track WHERE NavTestNr = ? AND CompNr = ? ORDER BY Time";
    benchratio::alternate(
        state,
        [&] {
            Recordset rs(db, QString::fromLatin1(sql), {1, 1});
            benchmark::DoNotOptimize(readAllFields(rs));
            // A read that returns too few rows would look fast, so both sides check their count
            // and turn a mismatch into an error.
            if (rs.RecordCount() != rows)
                state.SkipWithError("wrong row count");
        },
        [&] {
            int n = 0;
            benchmark::DoNotOptimize(bareReadAllColumns(db, sql, {1, 1}, &n));
            if (n != rows)
                state.SkipWithError("wrong row count");
        });
    // Counts the rows of our read only, as the manual time is that of our half of each pass.
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReadOneCompetitorsTrack)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// With a single row to fetch, the cost of setting up the query weighs far more than in the track
// benchmark.
void BM_ReadOneRow(benchmark::State& state)
{
    BenchFile file;
    Database db;
    db.open(file.path);
    const char* sql = "SELECT * FROM Competitor WHERE CompNr = ?";
    benchratio::alternate(
        state,
        [&] {
            Recordset rs(db, QString::fromLatin1(sql), {2});
            benchmark::DoNotOptimize(readAllFields(rs));
        },
        [&] {
            int n = 0;
            benchmark::DoNotOptimize(bareReadAllColumns(db, sql, {2}, &n));
        });
}
BENCHMARK(BM_ReadOneRow)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OpenAndCloseConnection(benchmark::State& state)
{
    BenchFile file;
    // The file is made before the loop, so only constructing, opening, closing and destroying the
    // Database is timed.
    for (auto _ : state) {
        Database db;
        db.open(file.path);
        db.close();
    }
}
BENCHMARK(BM_OpenAndCloseConnection)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // QSettings objects made without names take them from the application, so both are set before
    // a benchmark runs.
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneBench"));
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneBench"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
