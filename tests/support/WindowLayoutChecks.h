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

class QTableView;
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

// A child window's caption that its frame's title bar cuts (the bar shows
// it elided, "Print Juding Form…"): the title measured in the bar's bold
// face against the room the bar gives it beside its buttons.
QStringList cutWindowTitle(QWidget* window);

// The texts of a window a user would see cut, beyond the captions: tab
// captions narrower than their text or pushed off their bar, grid headers
// (a view's header sections and a FlexGrid's heading rows) narrower than
// their heading, and in every grid column that holds numbers or times
// (digits with their separators, a unit or AM/PM) a value wider than its
// column; in a grid's columns of other texts, a text wider than its column
// (or, where the grid breaks texts into lines, higher than its row). A
// tree's labels and a list box's entries are cut when they are wider than
// their column or reach past the view's right edge (the user would scroll
// across to read their end). A grid's cells are measured with its own
// delegate and font.
QStringList clippedTabs(QWidget* window);
QStringList clippedGridTexts(QWidget* window);
// The cells of a table whose text paints above or below its row, measured
// by its pixels: a capital with two marks ("Ễ") in a row only as high as
// the font's line loses its marks at the top.
QStringList inkOutsideTableRows(const QTableView* table);

// Text boxes and combo boxes whose text is wider than the room they give it,
// so that the user sees only a part of it. A combo box is measured with the
// widest of its entries, as the user may choose any of them; a combo box
// reaching past an enclosing widget hides its end and its arrow.
QStringList clippedBoxes(QWidget* window);

// Grids whose columns reach past their view, so that the user must scroll
// across to see the last of them.
QStringList gridsScrolledAcross(QWidget* window);

// A top-level window whose frame (title bar, edges) reaches beyond the
// screen's room for windows.
QStringList frameOutsideScreen(QWidget* window);

// Controls drawn over one another: every pair of visible sibling controls
// (labels, boxes, keys, grids, frames) whose rectangles overlap. The parts
// of a compound control (a scroll area's bars, a combo's box, a tab
// widget's bar and pages) and editors laid over a grid's cells are not
// counted.
QStringList overlappingControls(QWidget* window);

// Scroll areas of a window in the MDI area that hide part of their content
// while the window's frame could still grow in the area.
QStringList scrolledAway(QWidget* window);

// The parts of a text that a line drawn in the given direction does not
// show in the order they stand in the text, from left to right: each part
// (found after the one before it) must end at the left of where the next
// one begins. Qt::LayoutDirectionAuto draws every line of the text in the
// direction Qt finds for it, as a message box's paragraphs are drawn; a
// widget's line (a list's entry, a label) is drawn in the widget's
// direction. Empty when every part stands in its place.
//
//   QCOMPARE(partsOutOfOrder(item->text(), {"4", name, "4X-DNA"}, list->font(), Qt::LeftToRight), QString());
class QFont;
QString partsOutOfOrder(const QString& text, const QStringList& parts, const QFont& font,
                        Qt::LayoutDirection direction);

// Boxes whose text starts with a number followed by a right-to-left name
// ("4  דנה כהן") and that draw the number on the name's other side: a text
// box takes the direction of its first strong letter, so a name not set off
// as one unit turns the line.
QStringList numbersDrawnAfterNames(QWidget* window);

// Everything above in one list, empty when the window shows whole.
QStringList layoutFaults(QWidget* window);
