#pragma once
// The Garmin conversation on top of the frame rules: dispatch of every
// received packet, its acknowledgement, and the transfer's end.

#include <QByteArray>

namespace tolvex {
struct VexlinkPrivate;

// Handles one complete packet (doubling removed), or the abort marker DLE 13.
void HandleGarmin(VexlinkPrivate& d, const QByteArray& packet);
}
