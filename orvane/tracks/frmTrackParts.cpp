/*
 * Builds the widgets that the logger windows share and shows how far a download has come. The
 * builders create named controls, lay them out and hand back plain pointers, while Qt parents own
 * the controls. The caller supplies the labels, and those for the UTC and leap corrections get no
 * text here. DownloadProgress keeps the latest status and count texts and lets one pacer decide
 * when they reach the labels, so texts in between may never show; finish() ends a run by flushing
 * the bars first and the texts after them.
 */
#include "tracks/frmTrackParts.h"

#include "ui/FormRegistry.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolBar>

namespace orvane {

void keepRoomWhenHidden(QWidget* control)
{
    // Changes a copy of the control's own policy, so its stretch settings stay as they were.
    QSizePolicy p = control->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    control->setSizePolicy(p);
}

QToolBar* closeToolBar(MdiForm* form, const QString& name)
{
    auto* bar = named(new QToolBar(form), name);
    auto* spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    QAction* close = bar->addAction(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("Close"));
    close->setToolTip(QStringLiteral("Close Form..."));
    // With the form as context object, the connection ends when the form is destroyed.
    QObject::connect(close, &QAction::triggered, form, [form] { form->unloadForm(); });
    return bar;
}

CorrectionFrames buildCorrectionFrames(QWidget* owner, const QString& suffix, const CorrectionLabels& labels)
{
    CorrectionFrames f;
    const char* frames[] = {"Time corrections", "", "", "Selected records"};
    for (int i = 0; i < 4; ++i)
        f.fra[i] = named(new QGroupBox(QLatin1String(frames[i]), owner), QStringLiteral("fra%1(%2)").arg(suffix).arg(i));
    const char* options[] = {"No", "Yes", "No", "Yes"};
    // Radio buttons exclude each other within one parent, so each pair needs its own frame: i = 0
    // and 1 go to frame 1, i = 2 and 3 to frame 2.
    for (int i = 0; i < 4; ++i)
        f.opt[i] = named(new QRadioButton(QLatin1String(options[i]), f.fra[1 + i / 2]),
                         QStringLiteral("opt%1(%2)").arg(suffix).arg(i));
    f.opt[1]->setChecked(true);
    f.opt[2]->setChecked(true);
    auto* corrections = new QGridLayout(f.fra[0]);
    QLabel* pairLabels[] = {labels.utc, labels.leap};
    // The labels get their texts after the window is laid out: room for the
    // longest from the start.
    const QFontMetrics fm(labels.utc->font());
    labels.utc->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("Add -12.75 hours local time correction.")));
    labels.leap->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("Add 18 leap seconds.")));
    keepRoomWhenHidden(f.fra[2]);
    keepRoomWhenHidden(labels.leap);
    for (int pair = 0; pair < 2; ++pair) {
        auto* l = new QHBoxLayout(f.fra[1 + pair]);
        l->addWidget(f.opt[2 * pair]);
        l->addWidget(f.opt[2 * pair + 1]);
        // Adding the frame to this layout moves it from owner into frame 0.
        corrections->addWidget(f.fra[1 + pair], pair, 0);
        corrections->addWidget(pairLabels[pair], pair, 1);
    }

    const char* tips[] = {"Limits the time before takeoff from which trackrecords are collected.",
                          "Limits the time after calculates time for landing to which trackrecords are collected."};
    for (int i = 0; i < 2; ++i) {
        f.txt[i] = named(new QLineEdit(owner), QStringLiteral("txt%1(%2)").arg(suffix).arg(i));
        f.txt[i]->setToolTip(QLatin1String(tips[i]));
    }
    labels.from->setText(QStringLiteral("From"));
    labels.before->setText(QStringLiteral("min. before T/O  to"));
    labels.after->setText(QStringLiteral("min. after calculated time at FP."));
    auto* selected = new QGridLayout(f.fra[3]);
    selected->addWidget(labels.from, 0, 0);
    selected->addWidget(f.txt[0], 0, 1);
    selected->addWidget(labels.before, 0, 2);
    selected->addWidget(f.txt[1], 0, 3);
    selected->addWidget(labels.after, 1, 0, 1, 4);
    return f;
}

// The pacer's callback holds this, so the object must stay at its address. It reads the labels and
// texts, which are declared before m_status and so exist before it.
DownloadProgress::DownloadProgress(const std::array<QProgressBar*, 2>& bars, QLabel* status, QLabel* count)
    : m_label(status),
      m_countLabel(count),
      m_status([this] {
          m_label->setText(m_text);
          m_label->repaint();
          // An empty count text leaves the label as it is, so setCount() with an empty string does
          // not clear it.
          if (m_countLabel && !m_countText.isEmpty() && m_countLabel->text() != m_countText) {
              m_countLabel->setText(m_countText);
              m_countLabel->repaint();
          }
      })
{
    for (std::size_t i = 0; i < bars.size(); ++i)
        m_bars[i] = std::make_unique<PacedProgressBar>(bars[i]);
}

void DownloadProgress::advance(PacedProgressBar& bar)
{
    if (bar.value() < bar.maximum())
        bar.setValue(bar.value() + 1);
}

void DownloadProgress::setBounded(PacedProgressBar& bar, int value)
{
    // For a range of 0 to 50, a value of 60 shows as 50.
    bar.setValue(qBound(bar.minimum(), value, bar.maximum()));
}

void DownloadProgress::setStatus(const QString& text)
{
    // The text is stored before the step, since the callback reads it from the member.
    m_text = text;
    m_status.step();
}

void DownloadProgress::setCount(const QString& text)
{
    m_countText = text;
    m_status.step();
}

void DownloadProgress::finish()
{
    for (auto& bar : m_bars)
        bar->finish();
    m_status.finish();
}

} // namespace orvane
