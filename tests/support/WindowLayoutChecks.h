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

// What a user of the MDI area would miss of a child window: the toolbar keys
// that do not show whole on their bar (a key pushed into the bar's overflow
// included), and the part of the window's frame outside the area's viewport.
//
//   QVERIFY2(hiddenToolKeys(w).isEmpty(), qPrintable(hiddenToolKeys(w).join('\n')));
//   QVERIFY(frameOutsideArea(w).isEmpty());
QStringList hiddenToolKeys(QWidget* window);
QStringList frameOutsideArea(QWidget* window);
