#pragma once
// The parts the logger download and track import windows share: the close
// toolbar, the two frames of time corrections and selected records, and a
// download's progress.

#include "ui/FormRegistry.h"
#include "ui/ProgressPacer.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

// The controls both windows hold.
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolBar;
class QWidget;

namespace orvane {

template <class W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// Keeps a control's room in its layout while it is hidden, so that a window
// of fixed size has the room when the control shows.
void keepRoomWhenHidden(QWidget* control);

// A toolbar whose one button "Close" (kept at the right) closes the form.
QToolBar* closeToolBar(MdiForm* form, const QString& name);

// The frames "Time corrections" (fra 0, holding the UTC pair fra 1 with opt
// 0 "No" / 1 "Yes" (set) and the leap pair fra 2 with opt 2 "No" (set) / 3
// "Yes", each beside its label) and "Selected records" (fra 3: "From", the
// minute box txt 0, "min. before T/O  to", txt 1 and the after-label). The
// controls are named prefix + "(i)" ("fraGPS(0)", ...). The leap pair and its
// label keep their room while hidden.
struct CorrectionFrames {
    std::array<QGroupBox*, 4> fra{};
    std::array<QRadioButton*, 4> opt{};
    std::array<QLineEdit*, 2> txt{};
};
struct CorrectionLabels {
    QLabel* utc;
    QLabel* leap;
    QLabel* from;
    QLabel* before;
    QLabel* after;
};
CorrectionFrames buildCorrectionFrames(QWidget* owner, const QString& suffix, const CorrectionLabels& labels);

// A download's progress: its two bars (bar 0 the records received, bar 1
// the rows stored, both counted on the bars), its status line and the line
// of the competitor's stored rows (count, when given), shown at most about 20
// times a second. Whatever writes a line or a bar directly calls finish()
// first, so that no paced value comes after it.
class DownloadProgress {
public:
    DownloadProgress(const std::array<QProgressBar*, 2>& bars, QLabel* status, QLabel* count = nullptr);

    PacedProgressBar& bar(int i) { return *m_bars[std::size_t(i)]; }
    // The bar one higher, never beyond its maximum.
    static void advance(PacedProgressBar& bar);
    // The bar at value, held within its range.
    static void setBounded(PacedProgressBar& bar, int value);
    // The status line's text, paced.
    void setStatus(const QString& text);
    // The stored-rows line's text, paced with the status line.
    void setCount(const QString& text);
    // Shows the bars and the line now.
    void finish();

private:
    std::array<std::unique_ptr<PacedProgressBar>, 2> m_bars;
    QLabel* m_label;
    QLabel* m_countLabel;
    QString m_text;
    QString m_countText;
    ProgressPacer m_status;
};

} // namespace orvane
