#include "ui/KeyToolBar.h"

#include <QAction>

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
    for (QAction* a : actions()) {
        if (a->objectName().isEmpty() || untouched.contains(a->objectName()))
            continue;
        a->setEnabled(keys.contains(a->objectName()) ? enabled : !enabled);
    }
}

} // namespace orvane
