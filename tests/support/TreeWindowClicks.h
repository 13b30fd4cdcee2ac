#pragma once
// The user's clicks on the tree windows (ui/KeyToolBar.h): a toolbar key, a
// tree node, and the keys a state offers.
//
//   clickToolKey(w->tbrLanding, "Update");
//   clickNode(w->trwLanding, node);
//   QCOMPARE(enabledKeys(w->tbrLanding), (QStringList{"Add", "Close"}));

#include "ui/KeyToolBar.h"

#include <QAction>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>

namespace orvane::testsupport {

// Clicks a toolbar key as the user does; the key must be enabled and shown.
inline void clickToolKey(KeyToolBar* bar, const char* key)
{
    QAction* a = bar->key(QString::fromLatin1(key));
    QVERIFY2(a && a->isEnabled() && a->isVisible(), key);
    QTest::mouseClick(bar->widgetForAction(a), Qt::LeftButton);
}

inline QStringList enabledKeys(KeyToolBar* bar)
{
    QStringList on;
    for (QAction* a : bar->actions())
        if (a->isEnabled() && !a->objectName().isEmpty())
            on << a->objectName();
    return on;
}

inline void clickNode(QTreeWidget* tree, QTreeWidgetItem* node)
{
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

} // namespace orvane::testsupport
