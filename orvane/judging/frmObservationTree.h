#pragma once
// What the two observation windows share on screen: the tree of tests and
// their start lists (built by one builder; the test node's trailing comma is
// the only difference), its ticks, and the coloured answer fields.
//
//   trwObservations = new ObservationTree(this, "trwObservations");
//   fillObservationTree(trwObservations, readObservationTests(gcnnDatabase), false);
//   connect(trwObservations, &ObservationTree::nodeClicked, this, ...);   // a click, or Enter
//   sortTestChildren(node, boolSettingValue(settings.value("Properties/SortObs"), true));
//   applyObservationMarks(trwObservations, ObservationTable::Targets, gcnnDatabase);
//   setAnswerColour(txtObsWP[0], AnswerCorrect);

#include "judging/ObservationRecords.h"

#include <QColor>
#include <QTreeWidget>

#include <functional>
#include <vector>

class QAction;
class QEvent;
class QLabel;
class QLineEdit;
class QToolBar;

namespace orvane {

// A tree whose node "click" is a mouse click on a node or Enter on the
// current node; check marks are shown, never changed by the user.
class ObservationTree : public QTreeWidget {
    Q_OBJECT
public:
    ObservationTree(QWidget* parent, const QString& name);

signals:
    void nodeClicked(QTreeWidgetItem* node);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The node's key ("3  ID", "3 12  ID"), tag ("NavTest", "Competitors"),
// picture ("closed", "open", "Competitor"), test and competitor numbers.
QString nodeKey(const QTreeWidgetItem* node);
QString nodeTag(const QTreeWidgetItem* node);
QString nodeImage(const QTreeWidgetItem* node);
void setNodeImage(QTreeWidgetItem* node, const QString& image);
int nodeTestNr(const QTreeWidgetItem* node);
int nodeCompNr(const QTreeWidgetItem* node);   // 0 for a test node
// The full path: the test node's text, three blanks, the competitor's.
QString nodeFullPath(const QTreeWidgetItem* node);

// One test node per test, its competitors under it in start order.
void fillObservationTree(QTreeWidget* tree, const std::vector<ObsTreeTest>& tests, bool trailingComma);
// The competitors of a test node by text, or back in start order.
void sortTestChildren(QTreeWidgetItem* testNode, bool byName);
// Expands every test node whose text holds today's date (the tree's expand
// signal runs the window's expand step).
void expandTodaysTests(QTreeWidget* tree);
// Sets the ticks from the stored rows (SetTreeChBox of both windows).
void applyObservationMarks(QTreeWidget* tree, ObservationTable table, Database& db);

// ---- The windows' frame

struct ObservationKey {
    const char* key;        // also the caption and the action's objectName
    const char* tip;        // none when empty
};
// A text toolbar of the keys; a key runs onKey(key) under the window's
// "<toolbar>_ButtonClick" guard ("Error on Button Click"). Only the keys in
// enabledAtStart are enabled before the window sets its buttons.
QToolBar* observationToolBar(QWidget* owner, const QString& name, const std::vector<ObservationKey>& keys,
                             const QStringList& enabledAtStart, const std::function<void(const QString&)>& onKey);
QAction* toolBarKey(const QToolBar* bar, const QString& key);
// Sets keys by a row of states: 1 the Enabled argument, 0 its negation, -1
// unchanged.
void setKeyStates(const QToolBar* bar, const std::vector<const char*>& keys, const std::vector<int>& states, bool enabled);
// The path label's font after a resize: 10 points when the window is 9800
// twips wide or more, else 8.
void fitPathLabelFont(QLabel* label, int windowWidthPx);
// A key released in the field it was pressed in: its key code, else 0 (a Tab
// pressed in the field before is not one of the next field's keys). A key
// that went down as part of a chord (while Ctrl, Alt or Meta was held) or a
// modifier alone gives 0, whichever key of the chord is released first.
// Call it from the window's event filter for every key event of the field.
int keyReleasedInField(QWidget* field, QEvent* event);

// Answer colours of the fields.
enum AnswerColour { AnswerNone, AnswerCorrect, AnswerIncorrect, AnswerNotSeen, AnswerWithout };
QColor answerColour(AnswerColour c);
void setAnswerColour(QLineEdit* field, AnswerColour c);
// The field's background colour (for tests and the blink).
QColor fieldColour(const QLineEdit* field);

} // namespace orvane
