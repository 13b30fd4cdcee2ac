// The progress pacer: a run's steps shown at most once an interval by the
// run's clock, the last values always shown at the end (finish or the pacer
// going away), a step left pending shown by the timer once the event loop
// runs, and a paced bar that ends on the run's last range and value.
#include "ui/ProgressPacer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orvane;

namespace {

// Steps at the given clock times (ms); which values the show function saw.
struct PacedRun {
    std::vector<int> shown;
    int pendingAtEnd = 0;
};

PacedRun runAt(const std::vector<qint64>& times, bool finish)
{
    PacedRun run;
    qint64 clock = 0;
    int value = 0;
    {
        ProgressPacer pacer([&] { run.shown.push_back(value); });
        pacer.setClock([&] { return clock; });
        for (std::size_t i = 0; i < times.size(); ++i) {
            clock = times[i];
            value = int(i) + 1;
            pacer.step();
        }
        run.pendingAtEnd = pacer.pending() ? 1 : 0;
        if (finish)
            pacer.finish();
    }
    return run;
}

} // namespace

TEST(ProgressPacer, ShowsAtMostOnceAnIntervalAndTheLastValuesAtTheEnd)
{
    struct Case {
        const char* what;
        std::vector<qint64> times;
        bool finish;
        std::vector<int> shown;
    };
    std::vector<qint64> thousandAtOnce(1000, 7);
    std::vector<qint64> everyMillisecond;
    for (int i = 0; i < 200; ++i)
        everyMillisecond.push_back(i);
    const Case cases[] = {
        {"a thousand steps within one interval: the first, then the last", thousandAtOnce, true, {1, 1000}},
        {"the pacer going away shows the last values as finish does", thousandAtOnce, false, {1, 1000}},
        {"one step a millisecond: one showing each 50 ms, then the last", everyMillisecond, true, {1, 51, 101, 151, 200}},
        {"steps an interval apart are each shown, nothing is left", {0, 50, 100, 150}, true, {1, 2, 3, 4}},
        {"49 ms is not yet an interval", {0, 49, 98}, true, {1, 3}},
        {"a single step is shown once", {5}, true, {1}},
        {"no step, nothing shown", {}, true, {}},
    };
    for (const Case& c : cases) {
        const PacedRun run = runAt(c.times, c.finish);
        EXPECT_EQ(run.shown, c.shown) << c.what;
    }
}

TEST(ProgressPacer, APendingStepIsShownByTheTimerWhenTheEventLoopRuns)
{
    int shown = 0;
    ProgressPacer pacer([&] { ++shown; });
    pacer.step();
    pacer.step(); // within the interval: waits
    ASSERT_EQ(shown, 1);
    ASSERT_TRUE(pacer.pending());
    QDeadlineTimer deadline(5000);
    while (pacer.pending() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(pacer.pending());
    pacer.finish(); // nothing left to show
    EXPECT_EQ(shown, 2);
}

TEST(ProgressPacer, APacedBarEndsOnTheRunsLastRangeAndValue)
{
    QProgressBar bar;
    bar.setRange(0, 1);
    bar.setValue(0);
    {
        PacedProgressBar paced(&bar);
        paced.pacer().setClock([] { return qint64(0); });
        paced.setRange(0, 5000);
        EXPECT_EQ(bar.maximum(), 5000); // the first step is shown at once
        for (int done = 1; done <= 4000; ++done)
            paced.setValue(done);
        EXPECT_EQ(bar.value(), 0); // the run's steps waited
        EXPECT_EQ(paced.value(), 4000);
    }
    EXPECT_EQ(bar.maximum(), 5000);
    EXPECT_EQ(bar.value(), 4000);

    // A bar that goes away during the run is not touched.
    auto gone = std::make_unique<QProgressBar>();
    PacedProgressBar paced(gone.get());
    paced.setValue(0);
    gone.reset();
    paced.setValue(1);
    paced.finish();
}
