#pragma once
// A competitor's name in a list: surname and first name take up to 61
// characters, more than a name column holds on one line (so may another long
// text of a list, such as an aircraft type of 30 characters).
//
//   wrapName(rpt.addColumn("Section2", "Section1", "Competitor", 550, 2700, " Name", "Competitor"), rpt);
//
// The field wraps onto a second line within the detail line's height below
// its top, less half a line that keeps it apart from the next row (a blank
// the eye sees between two names, where a name's last line and the next
// name's first would otherwise read as one name),
// and prints smaller (down to minPointSize) where two lines still need it,
// the whole column in that size; it is never cut. The detail line grows,
// where it must, to hold two lines of the smallest size and that gap, or of
// rowPointSize where given: a list whose rows hold two lines of the name's
// own size prints a name of two lines in that size, and only a longer one
// smaller.
//
//   wrapName(field, rpt, 6.5, field.font.pointSizeF());   // two lines in the list's size

#include "platform/Report.h"

namespace orvane {

// lines: 3 where a name may carry a mark behind it (a crew who did not fly a
// test of a result list, "… (test 1 not flown)"). Where a bound text takes
// more lines than that in the rows' size (the most characters are not
// always the most lines: "WWW MMM" and names in capitals wrap before
// "Illi Lill"), the laid-out rows hold them all and still keep the gap.
ReportControl& wrapName(ReportControl& field, Report& rpt, double minPointSize = 6.5, double rowPointSize = 0,
                        int lines = 2);

} // namespace orvane
