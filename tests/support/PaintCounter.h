#pragma once
// Counts the paint events a widget gets while the counter lives: how often a
// window drew a control during a run.
//
//   PaintCounter line(w->lblImpTrk[9]);
//   click(w->cmdImpTrk[2]);
//   QVERIFY(line.paints <= most);

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace orvane::testsupport {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override { m_widget->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget* m_widget;
};

} // namespace orvane::testsupport
