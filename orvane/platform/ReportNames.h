#pragma once
// A competitor's name in a list: surname and first name take up to 61
// characters, more than a name column holds on one line (so may another long
// text of a list, such as an aircraft type of 30 characters).
//
//   wrapName(rpt.addColumn("Section2", "Section1", "Competitor", 550, 2700, " Name", "Competitor"), rpt);
//
// The field wraps onto a second line within the detail line's height below
// its top, and prints smaller (down to minPointSize) where two lines still
// need it; it is never cut. The detail line must be high enough for two lines
// of the smallest size (330 twips for 6.5 points).

#include "platform/Report.h"

namespace orvane {

ReportControl& wrapName(ReportControl& field, const Report& rpt, double minPointSize = 6.5);

} // namespace orvane
