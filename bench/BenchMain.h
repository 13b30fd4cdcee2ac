#pragma once
// The main of a benchmark program whose data needs the Qt application
// object: the application first, the benchmarks, then `cleanup` (which drops
// the generated competition) before the application goes.
//
//   int main(int argc, char** argv) { return benchmain::run(argc, argv, [] { gBench.reset(); }); }
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <functional>

namespace benchmain {

inline int run(int argc, char** argv, const std::function<void()>& cleanup)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cleanup();
    return 0;
}

} // namespace benchmain
