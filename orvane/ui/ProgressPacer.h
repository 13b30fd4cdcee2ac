#pragma once
// Progress of a long run without a cost: the run reports every step, the
// window shows the newest values at most about 20 times a second, and always
// the last values when the run ends.
//
//   int left = 0;
//   ProgressPacer pace([&] { bar->setValue(left); line->setText(text(left)); line->repaint(); });
//   store.removeAll([&](int remaining) { left = remaining; pace.step(); });
//   pace.finish();                                   // or the pacer going away
//
//   PacedProgressBar paced(bar);                     // a bar alone
//   deleteNavTest(db, nr, onlyTest, [&](int left) { paced.setValue(left); });
//
// The show function sets the widgets and repaints those a synchronous run
// would leave unpainted (a label; a progress bar repaints itself when its
// value moves far enough). Nobody repaints per step. A run that hands
// control back to the event loop between steps (a logger's download) gets
// a step that is not yet shown shown by a timer within the same interval;
// inside a synchronous run it is shown by a later step once the interval
// has passed, or at the end.

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>

class QProgressBar;

namespace orvane {

class ProgressPacer {
public:
    // The least time between two showings.
    static constexpr int kIntervalMs = 50;

    explicit ProgressPacer(std::function<void()> show);
    // Shows the last values when a step is not shown yet.
    ~ProgressPacer();
    ProgressPacer(const ProgressPacer&) = delete;
    ProgressPacer& operator=(const ProgressPacer&) = delete;

    // The values changed: shown now when the last showing is an interval old
    // (the first step at once), else later.
    void step();
    // The run ended: shows the values now when a step is not shown yet.
    void finish();
    // Whether a step waits to be shown.
    bool pending() const { return m_pending; }
    // How many times the values were shown.
    int shownCount() const { return m_shownCount; }
    // The clock in milliseconds (a test's own).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

private:
    void show();
    qint64 now() const;

    std::function<void()> m_show;
    std::function<qint64()> m_clock;
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    qint64 m_lastShown = 0;
    bool m_everShown = false;
    bool m_pending = false;
    int m_shownCount = 0;
};

// One progress bar's range and value, shown through a pacer. The bar may go
// away during the run; then nothing is shown.
class PacedProgressBar {
public:
    explicit PacedProgressBar(QProgressBar* bar);

    void setRange(int minimum, int maximum);
    void setMaximum(int maximum);
    void setValue(int value);
    // The newest value, shown or not.
    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void finish() { m_pacer.finish(); }
    ProgressPacer& pacer() { return m_pacer; }

private:
    QPointer<QProgressBar> m_bar;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_value = 0;
    ProgressPacer m_pacer; // last: it shows the values above when it goes away
};

} // namespace orvane
