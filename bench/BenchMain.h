#pragma once
// The main of a benchmark program whose data needs the Qt application
// object: the application first, the benchmarks, then `cleanup` (which drops
// the generated competition) before the application goes.
//
//   benchmain::Lazy<BenchCompetition> bench;   // built at the first bench()
//   int main(int argc, char** argv) { return benchmain::run(argc, argv, [] { bench.reset(); }); }
//
// A program without such data passes no cleanup.
//
// runPainting is the same with a GUI application on the offscreen platform
// (unless QT_QPA_PLATFORM says otherwise), for benchmarks that paint or lay
// out reports (a report measures its texts with their fonts).
#include <QCoreApplication>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace benchmain {

// The data of a benchmark program, built when it is first asked for and
// dropped by reset().
template <class Data>
class Lazy {
public:
    Data& operator()()
    {
        if (!m_data)
            m_data = std::make_unique<Data>();
        return *m_data;
    }
    void reset() { m_data.reset(); }

private:
    std::unique_ptr<Data> m_data;
};

template <class Application = QCoreApplication>
int run(int argc, char** argv, const std::function<void()>& cleanup = {})
{
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanup)
        cleanup();
    return 0;
}

inline int runPainting(int argc, char** argv, const std::function<void()>& cleanup)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return run<QGuiApplication>(argc, argv, cleanup);
}

} // namespace benchmain
