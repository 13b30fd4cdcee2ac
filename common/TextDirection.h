#pragma once
// Texts of both directions in one line. A name typed in Hebrew or Persian
// ("דנה כהן") put into a left-to-right line beside numbers and Latin texts
// ("4  דנה כהן  4X-DNA") would take the digits next to it into its own
// right-to-left run and draw them on its other side; set off as one unit,
// it keeps its place and so does everything around it.
//
//   item->setText(number + "  " + isolated(name) + "  " + registration);
//   label->setText(isolated(routeName) + ",  " + shownDate(date));

#include <QString>

namespace orvane {

// A text that holds right-to-left letters set off by the isolates U+2068
// (first strong isolate) ... U+2069 (pop directional isolate), so that it
// stays one unit inside the line around it; any other text as it is.
QString isolated(const QString& text);

} // namespace orvane
