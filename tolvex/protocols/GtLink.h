#pragma once
// The GT-730 session: version, log status, one request per sector, close.

#include "tolvex/protocols/Gt730.h"

namespace tolvex {
struct VexlinkPrivate;

struct GtSession {
    bool acknowledged = false;
    int expectedId = 0;
    bool sectorMode = false;
    int sectorNo = 0;
    int resends = 0;
};

// Sends the first request of a new connection.
void GtStart(VexlinkPrivate& d);
// Handles one unit cut by the splitter.
void HandleGt(VexlinkPrivate& d, const GtUnit& unit);
}
