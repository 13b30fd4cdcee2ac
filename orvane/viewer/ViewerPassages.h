#pragma once
// The viewer's own passage searches: FindWp for the altitude profiles, and
// the time deviation's 100 m samples with their passages, judging and
// summary. They read the loaded ViewerData and draw nothing.
#include "navigation/NavDiagnostic.h"
#include "viewer/ViewerData.h"

#include <QColor>

namespace orvane::viewer {

// The track row (from start on) at which the track passes route row index,
// 0 when none. circling: the "Circling" setting (decimals kept in the
// distances). A value that is no number (13) or below 0 (5) gives its box
// "frmResult/FindWp" in diag and 0.
qint32 FindWp(const ViewerData& d, int index, qint32 start, const QString& circling, Diagnostics* diag = nullptr);
// The same with the setting read from the settings store (default "1").
qint32 FindWp(const ViewerData& d, int index, qint32 start, Diagnostics* diag = nullptr);
QString circlingSetting();

// The passage rows of the altitude views: route rows 0 to the first "FP"
// (error 9 when there is none).
std::vector<qint32> altitudePassages(const ViewerData& d, Diagnostics* diag = nullptr);

// The time deviation of one judged passage.
enum class BarKind { Start, Near, Outside, Over, Counted };
struct TimeDiffBar {
    double position = 0;  // route axis units
    float deviation = 0;  // seconds, positive early
    BarKind kind = BarKind::Counted;
    int width = 1;        // line width in force
    QColor colour() const;
};
struct TimeDiffResult {
    std::vector<TimeDiffBar> bars;
    int counted = 0;
    double penaltySum = 0;
    double maxCrossTrack = 0;  // metres, signed
    bool penaltyLoaded = false;
    // The summary texts (empty when nothing was counted or no error).
    QString maxLine() const;
    QString penaltyLine() const;
};
// The penalty items 13, 14 and 15 at class 0; nullopt while no table is
// loaded (they count 0 and no cell is read).
struct TimeDiffItems {
    double perSecond = 0, maxPerPoint = 0, outside = 0;
};
std::optional<TimeDiffItems> timeDiffItems();
// The penalty of a deviation of e seconds beyond the fixed 2 s tolerance.
float secondsPenalty(float e, double perSecond);
TimeDiffResult timeDiffPassages(const ViewerData& d, const std::optional<TimeDiffItems>& items);

} // namespace orvane::viewer
