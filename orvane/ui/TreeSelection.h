#pragma once
// A tree node chosen with the keyboard is chosen as one clicked.
//
// The tree windows load a node on its click. The arrow keys, Home, End and
// a typed letter move the highlight without a click; without this the form
// would stay on the node clicked before while another one is highlighted.
//
//   onKeyboardChoice(trwLanding, guarded(this, "trwLanding_NodeClick", [this](QTreeWidgetItem* n) { ... }));
//
// The function runs when the tree's current node changes other than by a
// mouse press (a press is the click handler's): by a key, or by the
// program. It is not called for no node.

#include <QTreeWidget>

#include <functional>

namespace orvane {

void onKeyboardChoice(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> chosen);

} // namespace orvane
