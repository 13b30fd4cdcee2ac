#include "tolvex/VexlinkPrivate.h"

namespace tolvex {
bool AmodLoad(Vexlink*) { return false; }
}

void Vexlink::setFileName(int fileNumber) { tolvex::lib().amodFile = fileNumber - 1; }
int Vexlink::Records(int) { return 0; }
bool Vexlink::FindDisk(const QString&) { return false; }
void Vexlink::FileCount(int) {}
void Vexlink::SetFileName(int, const QString&) {}
void Vexlink::SetRecords(int, int) {}
void Vexlink::AmodOut(int Index, const QString& OutData) { emit AmodData(Index, OutData); }
