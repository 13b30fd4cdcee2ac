#pragma once
// The frame and the record keys the two observation windows share: the
// toolbar over the tree of tests and competitors, the column beside the tree,
// the timer that sets the tree's ticks after a load, the key states of each
// mode, and the record keys Add, Edit, Update, Cancel, Delete and Close,
// whose work each window does in its record steps.
//
//   class frmObservations : public Form<frmObservations, ObservationWindow> {
//       frmObservations() : Form("frmObservations", 19)
//       {
//           QVBoxLayout* right = buildFrame({"tbrObservations", kKeys, {"Close"}, "trwObservations"});
//           ...                                      // the window's own fields in right
//       }
//       void SetButtons(bool enabled, int mode) override;   // applyButtons(enabled, mode, keys, states)
//       void recordAdd() override; ...                      // what the keys do with the rows
//   };

#include "judging/frmObservationTree.h"
#include "ui/FormRegistry.h"

#include <QStringList>

#include <vector>

class QLabel;
class QTimer;
class QToolBar;
class QTreeWidgetItem;
class QVBoxLayout;

namespace orvane {

class ObservationWindow : public MdiForm {
    Q_OBJECT
public:
    ObservationWindow(const QString& name, int slot);

    // The toolbar key (by its key text) and the last SetButtons mode.
    QAction* toolKey(const QString& key) const;
    int buttonsMode() const { return m_mode; }

protected:
    struct FrameParts {
        QString toolBar;
        std::vector<ObservationKey> keys;
        QStringList enabledAtStart;
        QString tree;
    };
    // The toolbar (its keys run keyClicked), the tree (its signals run the
    // tree steps) and the tick timer; returns the column right of the tree.
    QVBoxLayout* buildFrame(const FrameParts& parts);
    QToolBar* toolBar() const { return m_toolBar; }
    ObservationTree* tree() const { return m_tree; }
    QTimer* treeTimer() const { return m_treeTimer; }
    // The label of the chosen node's path: its font follows the width.
    // The heading naming the chosen test and competitor; a long one breaks
    // into lines.
    void setPathLabel(QLabel* label);

    // Form_Load: fills the tree with the tests (false when there is none) ...
    bool fillTree(bool trailingComma);
    // ... then opens today's tests, sets the start state, the slot and the ticks.
    void showTree();
    // Form_Unload: the ticks stop, the slot is cleared.
    void stopTree();
    // A test node closes: its picture, the path label cleared.
    void closeTestNode(QTreeWidgetItem* node);
    // A click on a test node closes or opens it; false for any other node.
    bool toggleTestNode(QTreeWidgetItem* node);
    // Sets the ticks from the table's rows.
    void markTree(ObservationTable table);

    // Runs a record key or Close; false for any other key.
    bool recordKey(const QString& key);
    // Sets the keys by the mode's row of states (1 the argument, 0 its
    // negation, -1 unchanged); the row's last entry is the tree's.
    void applyButtons(bool enabled, int mode, const std::vector<const char*>& keys,
                      const std::vector<std::vector<int>>& states);
    // Delete: the competitor's rows of the table, then the ticks and the fields.
    void deleteRows(ObservationTable table, int navTestNr, int compNr);
    // The penalty line under the fields: the text, the total and the handicap class.
    static QString penaltyLine(const QString& text, int total);

    virtual void keyClicked(const QString& key) = 0;
    virtual void treeExpand(QTreeWidgetItem* node) = 0;
    virtual void treeCollapse(QTreeWidgetItem* node) = 0;
    virtual void treeNodeClick(QTreeWidgetItem* node) = 0;
    virtual void SetButtons(bool enabled, int mode) = 0;
    virtual void SetFields(bool enabled) = 0;
    virtual void SetTreeChBox() = 0;
    virtual void ClearTextBox() = 0;
    // The record steps of the keys, and the rows read again after Update.
    virtual void recordAdd() = 0;
    virtual void recordEdit() = 0;
    virtual bool recordUpdate() = 0;
    virtual void recordCancel() = 0;
    virtual void recordDelete() = 0;
    virtual void reloadRecords() = 0;
    virtual bool hasRecords() const = 0;
    // The mode Edit sets.
    virtual int editMode() const { return 2; }

    void resizeEvent(QResizeEvent* event) override;

private:
    QToolBar* m_toolBar = nullptr;
    ObservationTree* m_tree = nullptr;
    QTimer* m_treeTimer = nullptr;
    QLabel* m_pathLabel = nullptr;
    int m_mode = -1;
};

} // namespace orvane
