// Line-log throughput: how many stamped lines a second Quillet appends.
#include "quillet/Quillet.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_QuilletWriteLine(benchmark::State& state)
{
    // Declared before log and so destroyed after it: the folder is removed only once the logger is
    // gone.
    QTemporaryDir dir;
    Quillet log;
    log.setFilePath(dir.path());
    log.OpenFile("bench.log");
    // Built outside the loop, so only WriteLine is timed.
    const QString line = QStringLiteral("frmNavTest_Dll/Get_Data Err No: 3021 Descript: No current record");
    for (auto _ : state)
        log.WriteLine(line);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuilletWriteLine);

BENCHMARK_MAIN();
