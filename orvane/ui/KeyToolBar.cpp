/*
 * Builds toolbars whose actions are found by object name, and the frame that puts such a bar above
 * a tree and a free layout. The name given to an action when it is added is what lookup and state
 * switching compare later, so it has to stay equal to the key.
 */
#include "ui/KeyToolBar.h"

#include "ui/CommonWidgets.h"
#include "ui/FormRegistry.h"

#include <QAction>
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvane {

KeyToolBar::KeyToolBar(QWidget* owner, const QString& name) : QToolBar(owner)
{
    setObjectName(name);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QAction* KeyToolBar::addKey(const QString& key, const QString& tip, std::function<void()> run)
{
    QAction* a = addAction(key);
    a->setObjectName(key);
    if (!tip.isEmpty())
        a->setToolTip(tip);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return a;
}

QAction* KeyToolBar::key(const QString& name) const
{
    for (QAction* a : actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void KeyToolBar::enableOnly(const QStringList& keys, bool enabled, const QStringList& untouched)
{
    // Unlisted keys are actively set to the opposite, not left alone: with "Edit" listed and
    // enabled false, Edit goes off and the others go on. Actions without a name, such as
    // separators, are skipped.
    for (QAction* a : actions()) {
        if (a->objectName().isEmpty() || untouched.contains(a->objectName()))
            continue;
        a->setEnabled(keys.contains(a->objectName()) ? enabled : !enabled);
    }
}

TreeWindowFrame buildTreeWindowFrame(QWidget* owner, const QString& toolbarName, const QString& treeName,
                                     std::initializer_list<std::pair<const char*, const char*>> keys,
                                     const std::function<void(const QString&)>& onKey)
{
    TreeWindowFrame f;
    // The layout installs itself on the owner, so the owner must not have a layout yet.
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    f.bar = new KeyToolBar(owner, toolbarName);
    for (const auto& [key, tip] : keys) {
        const QString k = QString::fromLatin1(key);
        // The handler is captured by copy because the click comes long after the caller's
        // reference may have ended.
        f.bar->addKey(k, QString::fromLatin1(tip), [onKey, k] { onKey(k); });
    }
    outer->addWidget(f.bar);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(6, 0, 6, 6);
    outer->addLayout(body, 1);
    f.tree = new QTreeWidget(owner);
    f.tree->setObjectName(treeName);
    f.tree->setHeaderHidden(true);
    f.tree->setFixedWidth(twipsToPx(2805));
    showLabelsWhole(f.tree);
    body->addWidget(f.tree);
    f.right = new QVBoxLayout;
    body->addLayout(f.right, 1);
    return f;
}

} // namespace orvane
