#include "tolvex/Vexlink.h"
#include "tolvex/TrackSource.h"

namespace tolvex {
TrackSource::~TrackSource() = default;
}

void Vexlink::ExpTrk(tolvex::TrackSource&, const QString& strFile, int, const QString&)
{
    emit TrkExp(false, strFile);
}
