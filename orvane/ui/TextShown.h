#pragma once
// The user's texts shown as typed: labels that never read a name as markup,
// and the room a line of text needs for the marks above its capitals.

#include <QString>

class QFontMetrics;

namespace orvane {

// Every label of the program (the windows', the message and input boxes')
// shows its text as plain text: a name stored as "<b>Anna</b>" shows its
// brackets, and its line breaks stay. Installed once for the application;
// every window and the prompt service install it.
void showLabelsAsTyped();

// How far the text's marks reach beyond the font's line (above its ascent,
// below its descent): the pixels a row showing it on one centred line needs
// above and below it, 0 for most texts ("NGUYỄN ĐẶNG" more).
int marksBeyondLine(const QFontMetrics& metrics, const QString& text);

} // namespace orvane
