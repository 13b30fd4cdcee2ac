#pragma once
// The pentathlon navigation list of one test: every pentathlon competitor's
// planning, timing, other-observation and target penalties side by side,
// his total and his navigation points, placed by total penalty.
//
//   PentNavList list = pentNavigationRows(navTestNr, hooks);   // null rows after a message
//   if (list.rows) showReport(rptResPentNav(list, labels));
//
// Scored by the same core as CountNav, with the list's own rules: no
// planning, other or target rows read "?" and count 0, the photos of a
// competitor who flew without them read "Without", and the gate is compared
// in single precision. A competitor whose timing or planning could not be
// evaluated (a wind too strong for a leg) reads "?" there and has no total,
// points or place: he stands after every ranked competitor.

#include "pentathlon/rptPentResults.h"

namespace orvane {

struct PentNavList {
    std::unique_ptr<MemRecordset> rows; // null when the list ended
    bool withoutPhotos = false;         // some competitor's photos read "Without"
};

// Pos, CompNr, Competitor, Country, WindDir, WindSpeed, TAS, ToTime,
// PenPlanning, PenTiming, PenOtherObs, PenObsWP, PenObsCanv, PenObsPhoto,
// PenTot, Point. Its messages and its error box ("Report, View_Nav") go
// through the hooks; progress moves one step per listed competitor.
PentNavList pentNavigationRows(int16_t navTestNr, const PentListHooks& hooks);

Report rptResPentNav(const PentNavList& list, const PentReportLabels& labels);

} // namespace orvane
