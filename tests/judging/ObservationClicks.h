#pragma once
// The clicks of the observation window tests on their trees and toolbars.

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace orvane::test {

inline QTreeWidgetItem* treeNode(QTreeWidget* tree, const QString& testPrefix, const QString& competitor = QString())
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* t = tree->topLevelItem(i);
        if (!t->text(0).startsWith(testPrefix))
            continue;
        if (competitor.isEmpty())
            return t;
        for (int k = 0; k < t->childCount(); ++k)
            if (t->child(k)->text(0) == competitor)
                return t->child(k);
    }
    return nullptr;
}

// A click on a node as the user does it (the node must be visible).
inline void clickNode(QTreeWidget* tree, QTreeWidgetItem* node)
{
    QVERIFY(node);
    tree->scrollToItem(node);
    const QRect r = tree->visualItemRect(node);
    QVERIFY(r.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
}

inline void clickToolKey(QToolBar* bar, const char* key)
{
    QAction* a = bar->findChild<QAction*>(QString::fromLatin1(key));
    QVERIFY2(a && a->isEnabled(), key);
    QTest::mouseClick(bar->widgetForAction(a), Qt::LeftButton);
}

} // namespace orvane::test
