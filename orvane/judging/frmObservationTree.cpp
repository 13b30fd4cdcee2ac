#include "judging/frmObservationTree.h"
#include "common/DateText.h"
#include "ui/ErrorGuard.h"
#include "ui/FormRegistry.h"

#include <QApplication>
#include <QCollator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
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
    // Whole node texts: the tree scrolls sideways instead of cutting them.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
    // Names in the order of the user's alphabet ("Ąžuolas" beside "Anna",
    // not after "Z"); the C locale has no alphabet of its own, so names
    // follow the common one there.
    const QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    if (byName)
        std::stable_sort(children.begin(), children.end(), [&collator](QTreeWidgetItem* a, QTreeWidgetItem* b) {
            return collator.compare(a->text(0), b->text(0)) < 0;
        });
    else
        std::stable_sort(children.begin(), children.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
            return a->data(0, StartOrderRole).toInt() < b->data(0, StartOrderRole).toInt();
        });
    testNode->addChildren(children);
}

void expandTodaysTests(QTreeWidget* tree)
{
    const QString today = shownDate(clockToday());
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

QToolBar* observationToolBar(QWidget* owner, const QString& name, const std::vector<ObservationKey>& keys,
                             const QStringList& enabledAtStart, const std::function<void(const QString&)>& onKey)
{
    auto* bar = new QToolBar(owner);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const QString procedure = name + QStringLiteral("_ButtonClick");
    for (const auto& k : keys) {
        const QString key = QString::fromLatin1(k.key);
        QAction* a = bar->addAction(key);
        a->setObjectName(key);
        if (*k.tip)
            a->setToolTip(QString::fromLatin1(k.tip));
        a->setEnabled(enabledAtStart.contains(key));
        QObject::connect(a, &QAction::triggered, owner, [owner, procedure, key, onKey] {
            guard(owner, procedure, ErrorStyle::errorOn(QStringLiteral("Error on Button Click")), [&] { onKey(key); });
        });
    }
    return bar;
}

QAction* toolBarKey(const QToolBar* bar, const QString& key)
{
    return bar->findChild<QAction*>(key, Qt::FindDirectChildrenOnly);
}

void setKeyStates(const QToolBar* bar, const std::vector<const char*>& keys, const std::vector<int>& states, bool enabled)
{
    for (size_t i = 0; i < keys.size() && i < states.size(); ++i)
        if (states[i] >= 0)
            toolBarKey(bar, QString::fromLatin1(keys[i]))->setEnabled(states[i] == 1 ? enabled : !enabled);
}

void fitPathLabelFont(QLabel* label, int windowWidthPx)
{
    QFont f = label->font();
    f.setPointSize(pxToTwips(windowWidthPx) - 3300 >= 6500 ? 10 : 8);
    label->setFont(f);
}

namespace {

// A key that gives no answer: a modifier alone, or a key pressed while Ctrl,
// Alt or Meta is held (Ctrl+A selecting the field's text).
bool chordOrModifier(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    }
}

} // namespace

int keyReleasedInField(QWidget* field, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Whether the key counts is decided as it goes down: a chord's
        // letter released after its modifier (the modifier no longer held)
        // is still no key of its own.
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->isAutoRepeat())
            return 0;
        field->setProperty("pressedKey", chordOrModifier(ke) ? QVariant() : QVariant(ke->key()));
        return 0;
    }
    if (event->type() != QEvent::KeyRelease)
        return 0;
    auto* ke = static_cast<QKeyEvent*>(event);
    const QVariant pressed = field->property("pressedKey");
    if (ke->isAutoRepeat() || !pressed.isValid() || pressed.toInt() != ke->key())
        return 0;
    field->setProperty("pressedKey", QVariant());
    return ke->key();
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
    // A locked field still reads clearly on its colour.
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(64, 64, 64));
    field->setPalette(pal);
}

QColor fieldColour(const QLineEdit* field)
{
    return field->palette().color(QPalette::Active, QPalette::Base);
}

} // namespace orvane
