#pragma once
// The focus steps of a control (GotFocus / LostFocus), without the focus
// changes that are no user entering or leaving it: a window or box being
// activated or closed (Qt::ActiveWindowFocusReason) and a pop-up menu or
// list opening (Qt::PopupFocusReason) run nothing.
//
//   onFocusIn(txtRunway, [this] { txtRunway->selectAll(); });
//   onFocusOut(txtRunway, [this] { txtRunway_LostFocus(); });
//
// onFocusIn runs its step once the focus change is complete (queued), so a
// selection made there is not undone by the click that gave the focus;
// onFocusOut runs at once, before the next control gets the key or click.
// Both stop when the widget is deleted.

#include <functional>

class QWidget;

namespace orvane {

void onFocusIn(QWidget* widget, std::function<void()> fn);
void onFocusOut(QWidget* widget, std::function<void()> fn);

} // namespace orvane
