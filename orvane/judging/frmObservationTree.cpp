#include "judging/frmObservationTree.h"
#include "common/DateText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

namespace orvane {

namespace {

enum Roles {
    KeyRole = Qt::UserRole + 1,
    TagRole,
    ImageRole,
    TestRole,
    CompRole,
    StartOrderRole,
};

QIcon iconOf(const QString& image)
{
    QStyle* style = QApplication::style();
    if (image == QLatin1String("open"))
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    if (image == QLatin1String("closed"))
        return style->standardIcon(QStyle::SP_DirClosedIcon);
    return style->standardIcon(QStyle::SP_FileIcon);
}

} // namespace

ObservationTree::ObservationTree(QWidget* parent, const QString& name) : QTreeWidget(parent)
{
    setObjectName(name);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { emit nodeClicked(node); });
}

void ObservationTree::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        emit nodeClicked(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

QString nodeKey(const QTreeWidgetItem* node) { return node->data(0, KeyRole).toString(); }
QString nodeTag(const QTreeWidgetItem* node) { return node->data(0, TagRole).toString(); }
QString nodeImage(const QTreeWidgetItem* node) { return node->data(0, ImageRole).toString(); }
int nodeTestNr(const QTreeWidgetItem* node) { return node->data(0, TestRole).toInt(); }
int nodeCompNr(const QTreeWidgetItem* node) { return node->data(0, CompRole).toInt(); }

void setNodeImage(QTreeWidgetItem* node, const QString& image)
{
    node->setData(0, ImageRole, image);
    node->setIcon(0, iconOf(image));
}

QString nodeFullPath(const QTreeWidgetItem* node)
{
    if (const QTreeWidgetItem* parent = node->parent())
        return competitorNodePath(parent->text(0), node->text(0));
    return node->text(0);
}

void fillObservationTree(QTreeWidget* tree, const std::vector<ObsTreeTest>& tests, bool trailingComma)
{
    for (const auto& t : tests) {
        auto* testNode = new QTreeWidgetItem(tree, {testNodeText(t, trailingComma)});
        testNode->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        testNode->setData(0, KeyRole, testNodeKey(t.navTestNr));
        testNode->setData(0, TagRole, QStringLiteral("NavTest"));
        testNode->setData(0, TestRole, int(t.navTestNr));
        testNode->setData(0, CompRole, 0);
        testNode->setCheckState(0, Qt::Unchecked);
        setNodeImage(testNode, QStringLiteral("closed"));
        int order = 0;
        for (const auto& c : t.competitors) {
            auto* node = new QTreeWidgetItem(testNode, {c.text()});
            node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            node->setData(0, KeyRole, competitorNodeKey(t.navTestNr, c.compNr));
            node->setData(0, TagRole, QStringLiteral("Competitors"));
            node->setData(0, TestRole, int(t.navTestNr));
            node->setData(0, CompRole, int(c.compNr));
            node->setData(0, StartOrderRole, order++);
            node->setCheckState(0, Qt::Unchecked);
            setNodeImage(node, QStringLiteral("Competitor"));
        }
    }
}

void sortTestChildren(QTreeWidgetItem* testNode, bool byName)
{
    QList<QTreeWidgetItem*> children = testNode->takeChildren();
    if (byName)
        std::stable_sort(children.begin(), children.end(),
                         [](QTreeWidgetItem* a, QTreeWidgetItem* b) { return a->text(0) < b->text(0); });
    else
        std::stable_sort(children.begin(), children.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
            return a->data(0, StartOrderRole).toInt() < b->data(0, StartOrderRole).toInt();
        });
    testNode->addChildren(children);
}

void expandTodaysTests(QTreeWidget* tree)
{
    const QString today = shortDateText(clockToday());
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tree->topLevelItem(i);
        if (node->text(0).contains(today))
            tree->expandItem(node);
    }
}

void applyObservationMarks(QTreeWidget* tree, ObservationTable table, Database& db)
{
    std::vector<ObsMarkTest> tests;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tree->topLevelItem(i);
        ObsMarkTest t;
        t.navTestNr = int16_t(nodeTestNr(node));
        for (int k = 0; k < node->childCount(); ++k)
            t.compNrs.push_back(int16_t(nodeCompNr(node->child(k))));
        tests.push_back(std::move(t));
    }
    const std::vector<ObsMarks> marks = observationMarks(db, table, tests);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tree->topLevelItem(i);
        const ObsMarks& m = marks[size_t(i)];
        for (int k = 0; k < node->childCount(); ++k)
            node->child(k)->setCheckState(0, m.competitors[size_t(k)] ? Qt::Checked : Qt::Unchecked);
        node->setCheckState(0, m.test ? Qt::Checked : Qt::Unchecked);
    }
}

QColor answerColour(AnswerColour c)
{
    switch (c) {
    case AnswerCorrect: return QColor(128, 255, 128);
    case AnswerIncorrect: return QColor(255, 128, 128);
    case AnswerNotSeen: return QColor(255, 255, 128);
    case AnswerWithout: return QColor(0, 255, 255);
    case AnswerNone: break;
    }
    return QApplication::palette().color(QPalette::Button);
}

void setAnswerColour(QLineEdit* field, AnswerColour c)
{
    QPalette pal = field->palette();
    const QColor colour = answerColour(c);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Base, colour);
    field->setPalette(pal);
}

QColor fieldColour(const QLineEdit* field)
{
    return field->palette().color(QPalette::Active, QPalette::Base);
}

} // namespace orvane
