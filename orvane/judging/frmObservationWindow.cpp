#include "judging/frmObservationWindow.h"

#include "database/Globals.h"
#include "ui/CommonWidgets.h"
#include "ui/ErrorGuard.h"
#include "ui/TreeSelection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvane {

ObservationWindow::ObservationWindow(const QString& name, int slot) : MdiForm(name, slot) {}

QVBoxLayout* ObservationWindow::buildFrame(const FrameParts& parts)
{
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    m_toolBar = observationToolBar(this, parts.toolBar, parts.keys, parts.enabledAtStart,
                                   [this](const QString& key) { keyClicked(key); });
    top->addWidget(m_toolBar);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(6, 4, 6, 6);
    top->addLayout(body, 1);
    m_tree = new ObservationTree(this, parts.tree);
    m_tree->setFixedWidth(twipsToPx(2805));
    showLabelsWhole(m_tree);
    body->addWidget(m_tree);
    auto* right = new QVBoxLayout;
    body->addLayout(right, 1);

    m_treeTimer = new QTimer(this);
    m_treeTimer->setObjectName(QStringLiteral("tmrTreeViewe"));
    m_treeTimer->setInterval(10);
    connect(m_treeTimer, &QTimer::timeout, this, [this] {
        guard(this, "tmrTreeViewe_Timer", [&] {
            m_treeTimer->stop();
            SetTreeChBox();
        });
    });
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* n) { treeExpand(n); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* n) { treeCollapse(n); });
    connect(m_tree, &ObservationTree::nodeClicked, this, [this](QTreeWidgetItem* n) { treeNodeClick(n); });
    // A competitor reached with the arrow keys is loaded as one clicked; on
    // a test folder no competitor's answers stay and no key acts on him
    // (the folder opens and closes with the keys that open and close it).
    onKeyboardChoice(m_tree, [this](QTreeWidgetItem* n) {
        if (nodeTag(n) == QLatin1String("Competitors")) {
            treeNodeClick(n);
        } else if (m_mode != 3) {
            ClearTextBox();
            SetButtons(true, 3);
            if (m_pathLabel)
                m_pathLabel->setText(nodeFullPath(n));
        }
    });
    return right;
}

QAction* ObservationWindow::toolKey(const QString& key) const
{
    return toolBarKey(m_toolBar, key);
}

void ObservationWindow::resizeEvent(QResizeEvent* event)
{
    MdiForm::resizeEvent(event);
    if (m_pathLabel)
        fitPathLabelFont(m_pathLabel, width());
}

bool ObservationWindow::fillTree(bool trailingComma)
{
    const std::vector<ObsTreeTest> tests = readObservationTests(gcnnDatabase);
    if (tests.empty())
        return false;
    fillObservationTree(m_tree, tests, trailingComma);
    return true;
}

void ObservationWindow::showTree()
{
    expandTodaysTests(m_tree);
    SetButtons(true, 3);
    SetFields(false);
    gbytFormOpen[size_t(formSlot())] = 1;
    m_treeTimer->start();
}

void ObservationWindow::stopTree()
{
    m_treeTimer->stop();
    gbytFormOpen[size_t(formSlot())] = 0;
}

void ObservationWindow::setPathLabel(QLabel* label)
{
    m_pathLabel = label;
    label->setWordWrap(true);
}

void ObservationWindow::closeTestNode(QTreeWidgetItem* node)
{
    if (nodeTag(node) == QLatin1String("NavTest")) {
        setNodeImage(node, QStringLiteral("closed"));
        if (m_pathLabel)
            m_pathLabel->clear();
    }
}

bool ObservationWindow::toggleTestNode(QTreeWidgetItem* node)
{
    if (nodeTag(node) != QLatin1String("NavTest"))
        return false;
    if (node->isExpanded())
        treeCollapse(node);
    else
        treeExpand(node);
    return true;
}

void ObservationWindow::markTree(ObservationTable table)
{
    applyObservationMarks(m_tree, table, gcnnDatabase);
}

bool ObservationWindow::recordKey(const QString& key)
{
    if (key == QLatin1String("Add")) {
        SetFields(true);
        SetButtons(true, 2);
        recordAdd();
    } else if (key == QLatin1String("Edit")) {
        SetFields(true);
        SetButtons(true, editMode());
        recordEdit();
    } else if (key == QLatin1String("Update")) {
        if (recordUpdate())
            reloadRecords();
    } else if (key == QLatin1String("Cancel")) {
        SetFields(false);
        recordCancel();
        SetButtons(true, hasRecords() ? 1 : 0);
        m_tree->setFocus(Qt::OtherFocusReason);
    } else if (key == QLatin1String("Delete")) {
        recordDelete();
        SetFields(false);
        SetButtons(true, 0);
    } else if (key == QLatin1String("Close")) {
        unloadForm();
    } else {
        return false;
    }
    return true;
}

void ObservationWindow::applyButtons(bool enabled, int mode, const std::vector<const char*>& keys,
                                     const std::vector<std::vector<int>>& states)
{
    if (mode < 0 || mode >= int(states.size()))
        return;
    const std::vector<int>& row = states[size_t(mode)];
    setKeyStates(m_toolBar, keys, row, enabled);
    m_tree->setEnabled(row.back() == 1 ? enabled : !enabled);
    m_mode = mode;
}

void ObservationWindow::deleteRows(ObservationTable table, int navTestNr, int compNr)
{
    deleteObservationRows(gcnnDatabase, table, navTestNr, compNr);
    SetTreeChBox();
    ClearTextBox();
}

QString ObservationWindow::penaltyLine(const QString& text, int total)
{
    QString line = text + QString::number(total);
    if (gbolHandicap)
        line += gintHandiClass == 0 ? QStringLiteral("         No handicap")
                                    : QStringLiteral("         Handicap class ") + QString::number(gintHandiClass);
    return line;
}

} // namespace orvane
