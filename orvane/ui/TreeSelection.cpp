/*
 * Calls a function when a tree's current node changes with no mouse button down: an event filter
 * keeps the button's state and the currentItemChanged handler reads it.
 */
#include "ui/TreeSelection.h"

#include <QEvent>

namespace orvane {

namespace {

// Watches the tree's viewport: while a mouse button is down, a change of the
// current node is the click's.
class MousePressWatch : public QObject {
public:
    explicit MousePressWatch(QObject* parent) : QObject(parent) {}
    bool pressed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // A double click's second press arrives under this type, not as MouseButtonPress.
        case QEvent::MouseButtonDblClick:
            pressed = true;
            break;
        case QEvent::MouseButtonRelease:
            pressed = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void onKeyboardChoice(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> chosen)
{
    // Child of the tree and context of the connection, so both end with the tree.
    auto* watch = new MousePressWatch(tree);
    // The filter sees a press before the view moves the current node.
    tree->viewport()->installEventFilter(watch);
    QObject::connect(tree, &QTreeWidget::currentItemChanged, watch,
                     [watch, chosen = std::move(chosen)](QTreeWidgetItem* current, QTreeWidgetItem*) {
                         if (current && !watch->pressed)
                             chosen(current);
                     });
}

} // namespace orvane
