/*
 * Limits how often a progress display is redrawn. A step marks the values as changed and shows
 * them at once or leaves them to a timer, and finish shows what still waits. PacedProgressBar
 * keeps the newest range and value itself and writes them to the bar when its pacer shows.
 */
#include "ui/ProgressPacer.h"

#include <QProgressBar>

namespace orvane {

ProgressPacer::ProgressPacer(std::function<void()> showValues) : m_show(std::move(showValues))
{
    m_elapsed.start();
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_pending)
            show();
    });
}

ProgressPacer::~ProgressPacer() { finish(); }

qint64 ProgressPacer::now() const { return m_clock ? m_clock() : m_elapsed.elapsed(); }

void ProgressPacer::step()
{
    m_pending = true;
    const qint64 since = now() - m_lastShown;
    // After a showing at 100 ms, a step at 120 starts the timer for the remaining 30 ms; further
    // steps leave it running.
    if (!m_everShown || since >= kIntervalMs)
        show();
    else if (!m_timer.isActive())
        m_timer.start(int(kIntervalMs - since));
}

void ProgressPacer::finish()
{
    m_timer.stop();
    if (m_pending)
        show();
}

void ProgressPacer::show()
{
    // Cleared before m_show runs, so a step made inside it counts as new.
    m_pending = false;
    m_everShown = true;
    m_lastShown = now();
    ++m_shownCount;
    if (m_show)
        m_show();
}

PacedProgressBar::PacedProgressBar(QProgressBar* bar)
    : m_bar(bar),
      m_minimum(bar ? bar->minimum() : 0),
      m_maximum(bar ? bar->maximum() : 0),
      m_value(bar ? bar->value() : 0),
      m_pacer([this] {
          if (!m_bar)
              return;
          // The range goes first, because QProgressBar ignores a value outside its range.
          m_bar->setRange(m_minimum, m_maximum);
          m_bar->setValue(m_value);
      })
{
}

void PacedProgressBar::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = qMax(minimum, maximum);
    m_pacer.step();
}

// A maximum below the minimum pulls the minimum down: from 0..100, setMaximum(-5) gives -5..-5.
void PacedProgressBar::setMaximum(int maximum) { setRange(qMin(m_minimum, maximum), maximum); }

void PacedProgressBar::setValue(int value)
{
    m_value = value;
    m_pacer.step();
}

} // namespace orvane
