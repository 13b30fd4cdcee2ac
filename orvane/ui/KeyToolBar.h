#pragma once
// KeyToolBar: the toolbar of a window whose keys are switched by state
// tables (the tree-based entry windows): named keys (objectName = key, the
// caption the key), tool tips, and one call that enables the keys of a state
// and disables the others.
//
//   auto* bar = new KeyToolBar(this, "tbrGroundRes");
//   bar->addKey("Add", "Add flight planning information ...", [this] { ... });
//   bar->enableOnly({"Edit", "Delete", "Close"}, true);      // the others disabled
//   bar->enableOnly({"Update", "Cancel"}, true, {"Imp."});  // "Imp." keeps its state
//   bar->key("Update");                                      // the QAction
//
// A key's click runs its function; a window guards it where it needs to.
//
// The tree windows' frame: the toolbar along the top, under it the tree at
// the left (2805 twips wide) and the window's own controls at the right:
//
//   TreeWindowFrame f = buildTreeWindowFrame(this, "tbrLanding", "trwLanding",
//                                            {{"Add", "Add landing information ..."}, ...},
//                                            [this](const QString& key) { buttonClick(key); });
//   f.right->addWidget(...);

#include <QString>
#include <QStringList>
#include <QToolBar>

#include <functional>
#include <initializer_list>
#include <utility>

class QAction;
class QTreeWidget;
class QVBoxLayout;

namespace orvane {

class KeyToolBar : public QToolBar {
    Q_OBJECT
public:
    KeyToolBar(QWidget* owner, const QString& name);

    QAction* addKey(const QString& key, const QString& tip, std::function<void()> run);
    // The key's action, or nullptr.
    QAction* key(const QString& key) const;
    // The keys listed get `enabled`, every other key the opposite, except the
    // keys in `untouched`.
    void enableOnly(const QStringList& keys, bool enabled, const QStringList& untouched = {});
};

struct TreeWindowFrame {
    KeyToolBar* bar = nullptr;
    QTreeWidget* tree = nullptr;
    QVBoxLayout* right = nullptr;
};

// keys: (key, tool tip) in toolbar order; onKey runs with the key clicked.
TreeWindowFrame buildTreeWindowFrame(QWidget* owner, const QString& toolbarName, const QString& treeName,
                                     std::initializer_list<std::pair<const char*, const char*>> keys,
                                     const std::function<void(const QString&)>& onKey);

} // namespace orvane
