#pragma once
// Runs our code and a bare baseline alternately in every iteration, so both
// meet the same machine load, and reports them side by side: the iteration
// time is ours, the counters "bare_ms" and "ratio" give the baseline's time
// and ours divided by it. Register with ->UseManualTime().
//
// bareRead is the usual baseline: rows read with bare sqlite3 calls.
#include "database/Globals.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <initializer_list>

namespace benchratio {

//
// With `prepare`, that runs untimed before each of the two (the rows an
// import stored removed again, say).
template <class Ours, class Bare, class Prepare>
void alternate(benchmark::State& state, Ours&& ours, Bare&& bare, Prepare&& prepare)
{
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        prepare();
        const auto t0 = Clock::now();
        bare();
        const auto t1 = Clock::now();
        prepare();
        const auto t2 = Clock::now();
        ours();
        const auto t3 = Clock::now();
        const double o = std::chrono::duration<double>(t3 - t2).count();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += o;
        state.SetIterationTime(o);
    }
    if (state.iterations() > 0 && bareSeconds > 0) {
        state.counters["bare_ms"] = bareSeconds * 1e3 / double(state.iterations());
        state.counters["ratio"] = oursSeconds / bareSeconds;
    }
}

template <class Ours, class Bare>
void alternate(benchmark::State& state, Ours&& ours, Bare&& bare)
{
    alternate(state, ours, bare, [] {});
}

// Every row of `sql` read on the open competition, its ?s bound to `values`
// in order; the sum of all columns, so that no part of the read can be left out.
inline double bareRead(const char* sql, std::initializer_list<int> values)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(orvane::gcnnDatabase.handle(), sql, -1, &st, nullptr);
    int index = 0;
    for (int v : values)
        sqlite3_bind_int(st, ++index, v);
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sum += sqlite3_column_double(st, c);
    sqlite3_finalize(st);
    return sum;
}

} // namespace benchratio
