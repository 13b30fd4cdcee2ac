#pragma once
// Layout checks for window tests: what a user would see cut off.
//
//   QVERIFY2(clippedCaptions(w).isEmpty(), qPrintable(clippedCaptions(w).join('\n')));
//
// clippedCaptions looks at every label, button, check box, option button and
// frame title the user can see in the window (the shown tab page only) and
// names those whose text does not fit the room they have: narrower or lower
// than the text needs, or reaching beyond an enclosing widget. Content that a
// scroll area scrolls is not counted as cut off.

#include <QStringList>

class QWidget;

QStringList clippedCaptions(QWidget* window);
