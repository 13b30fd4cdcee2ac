// Competition database speed: a download's worth of Track rows written in one
// transaction, one competitor's track read back, and opening plus closing a
// competition file (which checks its access row).
#include "database/Database.h"
#include "database/Recordset.h"
#include "database/Schema.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace orvane;

// A competition file in a temporary folder with one route, one test and two
// competitors, under settings of its own.
struct BenchFile {
    QTemporaryDir dir;
    QString path;
    BenchFile()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        path = dir.filePath(QStringLiteral("Bench.mdb"));
        CreateDB(path);
        Database db;
        db.open(path);
        db.executeScript(QStringLiteral(
            "INSERT INTO Aircraft VALUES ('SE-AAA', 'C172', 'White');"
            "INSERT INTO Competitor (CompNr, FirstName, Surname, Country, AircraftReg) VALUES (1, 'A', 'B', 'S', 'SE-AAA');"
            "INSERT INTO Competitor (CompNr, FirstName, Surname, Country, AircraftReg) VALUES (2, 'C', 'D', 'S', 'SE-AAA');"
            "INSERT INTO Route (RouteNr, RouteName) VALUES (1, 'R');"
            "INSERT INTO NavTest (NavTestNr, RouteNr) VALUES (1, 1);"));
    }
};

void insertTrack(Database& db, int compNr, int rows, qint64 firstTime)
{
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
    qint64 t = 1'000'000'000;
    for (auto _ : state) {
        insertTrack(db, 1, rows, t);
        t += rows;
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations() * rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertTrackRowsInOneTransaction)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadOneCompetitorsTrack(benchmark::State& state)
{
    const int rows = int(state.range(0));
    BenchFile file;
    Database db;
    db.open(file.path);
    insertTrack(db, 1, rows, 1'000'000'000);
    insertTrack(db, 2, rows, 1'000'000'000); // another competitor's rows beside it
    for (auto _ : state) {
        Recordset rs(db, QStringLiteral("SELECT * FROM Track WHERE NavTestNr = ? AND CompNr = ? ORDER BY Time"), {1, 1});
        double sum = 0;
        for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
            sum += rs.value(3).toDouble();
        benchmark::DoNotOptimize(sum);
        if (rs.RecordCount() != rows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReadOneCompetitorsTrack)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OpenAndCloseConnection(benchmark::State& state)
{
    BenchFile file;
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
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneBench"));
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneBench"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
