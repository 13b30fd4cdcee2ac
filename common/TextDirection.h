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

// A path as a label or message shows it: left to right from the root to the
// file, each folder and file name that holds right-to-left letters set off
// as one unit (isolated) inside a left-to-right isolate (U+2066 ... U+2069),
// so that "/home/טיסות/101.gpx" never shows as ".../home/101/טיסות.gpx".
// Any other path as it is. For showing only: the marks are no part of the
// path.
QString shownPath(const QString& path);

// A text as a message names it: each control character (U+0000 ... U+001F,
// U+007F ... U+009F) and each half of a surrogate pair without its other
// half, which would show as nothing or as a box, written as its code
// "<U+0001>"; any other text as it is.
QString shownControls(const QString& text);
// Whether the text holds such a character.
bool hasControls(const QString& text);

// The signs of a text an XML file cannot hold as they are (a control
// character but tab and line feed; U+FFFE, U+FFFF; half of a surrogate pair
// without its other half), each once in the form shownControls gives them
// ("<U+0001>"), "" when there is none. A carriage return is among them: an
// XML reader reads it as a line feed, so the name would come back changed; a
// lone surrogate half would be written as "?".
QString signsXmlLacks(const QString& text);
// Why a name cannot go into a KML file, "" when it can: "Export
// Unsuccessful: <what> "<text>" holds <U+0001>, a sign a KML file cannot
// hold. Correct it in <where>, then export again."
QString kmlNameRefusal(const QString& what, const QString& text, const QString& where);

} // namespace orvane
