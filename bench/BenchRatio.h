#pragma once
// Runs our code and a bare baseline alternately in every iteration, so both
// meet the same machine load, and reports them side by side: the iteration
// time is ours, the counters "bare_ms" and "ratio" give the baseline's time
// and ours divided by it. Register with ->UseManualTime().
#include <benchmark/benchmark.h>

#include <chrono>

namespace benchratio {

template <class Ours, class Bare>
void alternate(benchmark::State& state, Ours&& ours, Bare&& bare)
{
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bare();
        const auto t1 = Clock::now();
        ours();
        const auto t2 = Clock::now();
        const double o = std::chrono::duration<double>(t2 - t1).count();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += o;
        state.SetIterationTime(o);
    }
    if (state.iterations() > 0 && bareSeconds > 0) {
        state.counters["bare_ms"] = bareSeconds * 1e3 / double(state.iterations());
        state.counters["ratio"] = oursSeconds / bareSeconds;
    }
}

} // namespace benchratio
